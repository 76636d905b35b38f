// The hachures of every zone of a zone set, one call per zone as a host
// draws them: the set of the zone benchmark's driver (a sinusoid top line
// of n vertices with an arc on every tenth segment and a corner fan at
// every twentieth vertex, the bottom line 20 to its left), straight
// segments coded 1e6, in mode 2 and in mode 20; and in mode 2 with the
// first length a percentage of the widest zone, which measures the width
// of every zone of the set in each call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "slopes/hachures/strokes.hpp"
#include "slopes/hachures/zone_edges.hpp"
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
  const bool widest = state.range(2) != 0;
  const f64 l1 = widest ? -20.0 : 1.5;
  const i32 kind1 = widest ? 3 : 0;
  std::vector<f64> pt = set.pt, zf = set.zf;
  std::vector<i32> bb = set.bb;
  const i32 cap = 2000;
  std::vector<f64> s1(4 * cap), s2(4 * cap);
  tarvik::i64 strokes = 0;
  for (auto _ : state) {
    strokes = 0;
    for (i32 z = 1; z <= set.nz; ++z) {
      i32 n1 = 0, n2 = 0;
      tarvik::HCH_DRAW(pt.data(), 3, 1, 2, set.n, set.nmax, 2.0, mode, l1, kind1, 3.0, 0, 1, 1.0, 0,
                       set.zl.data(), set.zt.data(), zf.data(), z, set.nz, set.av.data(), set.nav,
                       bb.data(), set.nbb, set.av.data(), set.nav, set.sb.data(), s1.data(), n1,
                       cap, s2.data(), n2, cap);
      strokes += n1 + n2;
    }
  }
  state.counters["zones"] = set.nz;
  tarvik::i64 entries = 0;
  for (i32 z = 0; z < set.nz; ++z) entries += std::abs(set.zt[2 * z + 1]) - set.zt[2 * z] + 1;
  state.counters["entries"] = static_cast<f64>(entries) / set.nz;
  state.counters["strokes"] = static_cast<f64>(strokes);
}
BENCHMARK(BM_HachuresAllZones)
    ->Args({250, 2, 0})
    ->Args({500, 2, 0})
    ->Args({500, 20, 0})
    ->Args({1000, 2, 0})
    ->Args({1000, 20, 0})
    ->Args({250, 2, 1})
    ->Unit(benchmark::kMillisecond);

// The width pass of one arc zone of k entries (a half annulus between the
// radii 100 and 120, its points every 180 / (k / 2 - 1) degrees), through
// the zone's edge index and against every edge: about 80 chords, each
// clipped to the zone.
void BM_ZoneWidth(benchmark::State& state) {
  const i32 k = static_cast<i32>(state.range(0));
  const bool indexed = state.range(1) != 0;
  const i32 half = k / 2;
  std::vector<f64> pt;
  std::vector<i32> zl;
  for (i32 i = 0; i < half; ++i) {
    const f64 a = 3.141592653589793 * i / (half - 1);
    pt.push_back(100.0 * std::cos(a));
    pt.push_back(100.0 * std::sin(a));
  }
  for (i32 i = half - 1; i >= 0; --i) {
    const f64 a = 3.141592653589793 * i / (half - 1);
    pt.push_back(120.0 * std::cos(a));
    pt.push_back(120.0 * std::sin(a));
  }
  const i32 n = 2 * half;
  for (i32 i = 1; i <= n; ++i) zl.push_back(i);
  zl.push_back(1);
  const i32 nmax = n + 2 * k + 100;
  pt.resize(2 * static_cast<size_t>(nmax), 0.0);
  const std::vector<i32> zt = {1, static_cast<i32>(zl.size())};
  const std::vector<f64> record = {100.0, 0.0, 200.0, 0.0};
  f64 width = 0.0;
  for (auto _ : state) {
    if (indexed) {
      tarvik::detail::ZoneEdgeIndex index;
      tarvik::hch_zone_width_moved(pt.data(), 2, 1, 2, n, nmax, zl.data(), zt.data(),
                                   record.data(), 0.0, 0.0, 1, width);
    } else {
      tarvik::hch_zone_width_moved(pt.data(), 2, 1, 2, n, nmax, zl.data(), zt.data(),
                                   record.data(), 0.0, 0.0, 1, width);
    }
    benchmark::DoNotOptimize(width);
  }
  state.counters["width"] = width;
}
BENCHMARK(BM_ZoneWidth)
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({996, 0})
    ->Args({996, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
