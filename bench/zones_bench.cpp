// The general zone construction between a top line A, a sinusoid of n
// vertices with an arc on every tenth segment, and its offset B 20 to the
// left, against n. The point table is rebuilt outside the timing before
// every run (the construction appends to it and edits A).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "planar/planar.hpp"
#include "slopes/slopes.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

// Built once per benchmark call and then held const. P, A and bulA serve as masters that are
// copied before each run, while B is handed to the construction directly.
struct Input {
  std::vector<f64> P;
  std::vector<i32> A, Bv, B;
  std::vector<f64> bulA, bulB;
  i32 n = 0, nmax = 0, nB = 0;

  explicit Input(i32 nv) {
    // P gets its full size up front because the library receives a raw pointer and cannot enlarge
    // the vector; 250 vertices give room for 11,000 points of three values.
    nmax = 40 * nv + 1000;
    P.assign(3 * static_cast<size_t>(nmax), 0.0);
    // The lambda works on the members P and n, so points of both lines go into one shared table
    // and the lines themselves store only the returned indices.
    const auto add = [&](f64 x, f64 y) {
      i32 idx = 0;
      tarvik::PTB_FIND_OR_ADD(P.data(), 3, 1, 2, 3, n, nmax, x, y, 0.0, tarvik::f32(0.001f), idx);
      return idx;
    };
    std::vector<f64> ax(nv), ay(nv);
    for (i32 i = 0; i < nv; ++i) {
      ax[i] = 10.0 * i;
      ay[i] = 5.0 * std::sin(ax[i] / 40.0);
    }
    for (i32 i = 0; i < nv; ++i) {
      // B: 20 to the left of A along the vertex normal.
      const i32 a = i > 0 ? i - 1 : i, b = i + 1 < nv ? i + 1 : i;
      // The direction at a vertex is the chord between its neighbours, or the single adjoining
      // segment at either end. Turning (dx, dy) left gives (-dy, dx), so a level chord puts B at y
      // + 20. At least two vertices are needed, otherwise len is zero.
      const f64 dx = ax[b] - ax[a], dy = ay[b] - ay[a], len = std::hypot(dx, dy);
      Bv.push_back(add(ax[i] - 20.0 * dy / len, ay[i] + 20.0 * dx / len));
      bulB.push_back(0.0);
    }
    for (i32 i = 0; i < nv; ++i) {
      A.push_back(add(ax[i], ay[i]));
      // The arcs alternate in sign: vertex 5 gets 0.05, vertex 15 gets -0.05, vertex 25 gets 0.05
      // again.
      bulA.push_back(i % 10 == 5 ? (i % 20 == 5 ? 0.05 : -0.05) : 0.0);
    }
    B.assign(8 * static_cast<size_t>(nv), 0);
    i32 st = 0;
    tarvik::SZN_CONVERT_SEGMENTS(P.data(), n, nmax, Bv.data(), bulB.data(), nv, B.data(), nB,
                                 static_cast<i32>(B.size()), st);
  }
};

void BM_ZonesGeneral(benchmark::State& state) {
  const i32 nv = static_cast<i32>(state.range(0));
  const Input in(nv);
  std::vector<f64> P;
  std::vector<i32> A;
  std::vector<f64> bul;
  // These capacities grow linearly with nv and are passed along with the raw pointers, so they
  // must stay in step with the vector sizes below, where pairs take 2 and frames 4 entries per
  // part.
  const i32 zcap = 200 * nv, pcap = 4 * nv, dcap = 4 * nv;
  std::vector<i32> zlist(zcap + 1), zparts(2 * pcap), wlist(zcap + 1), wparts(2 * pcap),
      divs(2 * dcap);
  std::vector<f64> frames(4 * pcap);
  i32 zones = 0;
  for (auto _ : state) {
    state.PauseTiming();
    P = in.P;
    A = in.A;
    bul = in.bulA;
    // Restarting n from the prepared count drops the points appended by the previous run; the
    // other counts must restart too, since they are carried in variables the call can update.
    i32 n = in.n, nA = nv, zcount = 0, nzones = 0, orient = 0, ndivs = 0;
    state.ResumeTiming();
    const i32 st = tarvik::SZN_ZONES_GENERAL(
        P.data(), n, in.nmax, A.data(), nA, nA, in.B.data(), in.nB, in.nB, 0.0, bul.data(),
        zlist.data(), zcount, zcap, zparts.data(), nzones, pcap, frames.data(), wparts.data(),
        wlist.data(), orient, divs.data(), ndivs, dcap);
    if (st != 0) state.SkipWithError("zone construction failed");
    // nzones lives only inside the iteration, so its value is carried out for the counter.
    zones = nzones;
  }
  state.counters["zones"] = zones;
}
BENCHMARK(BM_ZonesGeneral)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The whole zone entry (SZN_DRIVER, the body of QX_JS_F05W): the top line
// as above with every twentieth vertex flagged for a corner fan, B 20 off.
void BM_ZoneDriver(benchmark::State& state) {
  const i32 nv = static_cast<i32>(state.range(0));
  // Here a vertex is a triple of x, y and bulge, unlike the index lines above, and the driver
  // starts from an empty point table (n = 0).
  std::vector<f64> A0(3 * static_cast<size_t>(nv)), B0(3 * static_cast<size_t>(nv));
  for (i32 i = 0; i < nv; ++i) {
    const f64 x = 10.0 * i, y = 5.0 * std::sin(x / 40.0);
    A0[3 * i] = x;
    A0[3 * i + 1] = y;
    A0[3 * i + 2] = i % 10 == 5 ? (i % 20 == 5 ? 0.05 : -0.05) : 0.0;
  }
  for (i32 i = 0; i < nv; ++i) {
    const i32 a = i > 0 ? i - 1 : i, b = i + 1 < nv ? i + 1 : i;
    // The neighbours are read from A0, including vertex i + 1, which is why B0 needs a second loop
    // after A0 is complete.
    const f64 dx = A0[3 * b] - A0[3 * a], dy = A0[3 * b + 1] - A0[3 * a + 1];
    const f64 len = std::hypot(dx, dy);
    B0[3 * i] = A0[3 * i] - 20.0 * dy / len;
    B0[3 * i + 1] = A0[3 * i + 1] + 20.0 * dx / len;
    B0[3 * i + 2] = 0.0;
  }
  const i32 nmax = 60 * nv + 1000, cap = 2 * nv + 8, capb = 2000, zcap = 200 * nv;
  const i32 ztcap = 2 * nv + 8, dcap = 4 * nv + 8;
  std::vector<f64> A, B, pt(3 * static_cast<size_t>(nmax)), sb(cap), zf(4 * ztcap);
  std::vector<i32> av(cap), ab(cap), bb(capb), zl(zcap + 1), zt(2 * ztcap), w(zcap + 1),
      wt(2 * ztcap), dv(2 * dcap);
  std::vector<tarvik::i8> fl;
  i32 zones = 0;
  for (auto _ : state) {
    state.PauseTiming();
    A = A0;
    B = B0;
    fl.assign(cap, 0);
    // For nv = 250 this flags vertices 10, 30 and so on to 230, twelve in all. The end vertices
    // are left out, and none of the flagged ones carries a bulge, as those sit at indices ending
    // in 5.
    for (i32 i = 10; i < nv - 1; i += 20) fl[i] = 1;
    i32 nav = 0, n = 0, nab = 0, nbb = 0, nzl = 0, nz = 0, ndv = 0;
    state.ResumeTiming();
    const i32 st = tarvik::SZN_DRIVER(A.data(), nv, B.data(), nv, av.data(), nav, pt.data(), n,
                                      nmax, ab.data(), nab, cap, sb.data(), bb.data(), nbb, capb,
                                      0.001, zl.data(), nzl, zcap, zt.data(), nz, ztcap,
                                      zf.data(), w.data(), wt.data(), fl.data(), dv.data(), ndv,
                                      dcap);
    // Only a positive status counts as failure here, whereas the general construction above treats
    // any nonzero status as one.
    if (st > 0) state.SkipWithError("zone driver failed");
    zones = nz;
  }
  state.counters["zones"] = zones;
}
BENCHMARK(BM_ZoneDriver)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
