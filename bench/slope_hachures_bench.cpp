// The hachures of every zone of a zone set, one call per zone as a host
// draws them: the set of the zone benchmark's driver (a sinusoid top line
// of n vertices with an arc on every tenth segment and a corner fan at
// every twentieth vertex, the bottom line 20 to its left), straight
// segments coded 1e6, in mode 2 and in mode 20.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "slopes/slopes.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

struct ZoneSet {
  std::vector<f64> pt, sb, zf;
  std::vector<i32> av, bb, zl, zt;
  i32 n = 0, nav = 0, nbb = 0, nz = 0, nmax = 0;

  explicit ZoneSet(i32 nv) {
    std::vector<f64> A(3 * static_cast<size_t>(nv)), B(3 * static_cast<size_t>(nv));
    for (i32 i = 0; i < nv; ++i) {
      const f64 x = 10.0 * i, y = 5.0 * std::sin(x / 40.0);
      A[3 * i] = x;
      A[3 * i + 1] = y;
      A[3 * i + 2] = i % 10 == 5 ? (i % 20 == 5 ? 0.05 : -0.05) : 0.0;
    }
    for (i32 i = 0; i < nv; ++i) {
      const i32 a = i > 0 ? i - 1 : i, b = i + 1 < nv ? i + 1 : i;
      const f64 dx = A[3 * b] - A[3 * a], dy = A[3 * b + 1] - A[3 * a + 1];
      const f64 len = std::hypot(dx, dy);
      B[3 * i] = A[3 * i] - 20.0 * dy / len;
      B[3 * i + 1] = A[3 * i + 1] + 20.0 * dx / len;
    }
    nmax = 60 * nv + 1000;
    const i32 cap = 2 * nv + 8, capb = 2000, zcap = 200 * nv, ztcap = 2 * nv + 8,
              dcap = 4 * nv + 8;
    pt.assign(3 * static_cast<size_t>(nmax), 0.0);
    sb.assign(cap, 0.0);
    zf.assign(4 * static_cast<size_t>(ztcap), 0.0);
    av.assign(cap, 0);
    bb.assign(capb, 0);
    zl.assign(zcap + 1, 0);
    zt.assign(2 * static_cast<size_t>(ztcap), 0);
    std::vector<i32> ab(cap), w(zcap + 1), wt(2 * ztcap), dv(2 * dcap);
    std::vector<tarvik::i8> fl(cap, 0);
    for (i32 i = 10; i < nv - 1; i += 20) fl[i] = 1;
    i32 nab = 0, nzl = 0, ndv = 0;
    tarvik::SZN_DRIVER(A.data(), nv, B.data(), nv, av.data(), nav, pt.data(), n, nmax, ab.data(),
                       nab, cap, sb.data(), bb.data(), nbb, capb, 0.001, zl.data(), nzl, zcap,
                       zt.data(), nz, ztcap, zf.data(), w.data(), wt.data(), fl.data(), dv.data(),
                       ndv, dcap);
    for (i32 k = 0; k < nav; ++k)
      if (sb[k] == 0.0) sb[k] = 1e6;
  }
};

void BM_HachuresAllZones(benchmark::State& state) {
  const ZoneSet set(static_cast<i32>(state.range(0)));
  const i32 mode = static_cast<i32>(state.range(1));
  std::vector<f64> pt = set.pt, zf = set.zf;
  std::vector<i32> bb = set.bb;
  const i32 cap = 2000;
  std::vector<f64> s1(4 * cap), s2(4 * cap);
  tarvik::i64 strokes = 0;
  for (auto _ : state) {
    strokes = 0;
    for (i32 z = 1; z <= set.nz; ++z) {
      i32 n1 = 0, n2 = 0;
      tarvik::HCH_DRAW(pt.data(), 3, 1, 2, set.n, set.nmax, 2.0, mode, 1.5, 0, 3.0, 0, 1, 1.0, 0,
                       set.zl.data(), set.zt.data(), zf.data(), z, set.nz, set.av.data(), set.nav,
                       bb.data(), set.nbb, set.av.data(), set.nav, set.sb.data(), s1.data(), n1,
                       cap, s2.data(), n2, cap);
      strokes += n1 + n2;
    }
  }
  state.counters["zones"] = set.nz;
  state.counters["strokes"] = static_cast<f64>(strokes);
}
BENCHMARK(BM_HachuresAllZones)
    ->Args({250, 2})
    ->Args({500, 2})
    ->Args({500, 20})
    ->Args({1000, 2})
    ->Args({1000, 20})
    ->Unit(benchmark::kMillisecond);

}  // namespace
