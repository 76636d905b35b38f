// The whole-table checks and repairs of hand-edited triangle lists on a TIN
// of about 200,000 triangles (a jittered lattice) with a few overlapping
// triangles added: marking crossing triangles, turning and checking every
// pair for overlaps, the windowed overlap repair, and purging unused points.
// The plain pair scans run on 5,000 triangles beside the fast ones. The last
// range of the windowed repair runs fast and plain on 900 to 7,200
// triangles.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "tin/edit/crossing_tris.hpp"
#include "tin/edit/overlaps.hpp"
#include "tin/edit/purge_points.hpp"
#include "tin/edit/windowed_repair.hpp"
#include "tin/tin.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

struct Soup {
  std::vector<f64> pt;  // x, y, z per point, with room for crossings
  std::vector<i32> t;   // with room for new triangles
  i32 n = 0, nmax = 0, nt = 0, ntmax = 0;
};

// A lattice of nx by ny squares (side 10, corners jittered by up to 2),
// each split into two clockwise triangles, plus `extra` triangles of side
// about 8 laid over it at random, and 1,000 points that nothing uses.
Soup make(i32 nx, i32 ny, i32 extra) {
  Soup s;
  std::mt19937 rng(15);
  std::uniform_real_distribution<double> j(-2.0, 2.0), u(0.0, 1.0);
  for (i32 b = 0; b <= ny; ++b)
    for (i32 a = 0; a <= nx; ++a)
      s.pt.insert(s.pt.end(), {10.0 * a + j(rng), 10.0 * b + j(rng), u(rng)});
  for (i32 b = 0; b < ny; ++b)
    for (i32 a = 0; a < nx; ++a) {
      const i32 p = b * (nx + 1) + a + 1, q = p + 1, d = p + nx + 1, c = d + 1;
      s.t.insert(s.t.end(), {p, c, q, p, d, c});
    }
  s.n = (nx + 1) * (ny + 1);
  for (i32 e = 0; e < extra; ++e) {
    const double x = 20 + (10.0 * nx - 40) * u(rng), y = 20 + (10.0 * ny - 40) * u(rng);
    s.pt.insert(s.pt.end(), {x, y, 1.0, x + 8, y + 1, 1.0, x + 1, y + 8, 1.0});
    s.t.insert(s.t.end(), {s.n + 1, s.n + 3, s.n + 2});
    s.n += 3;
  }
  for (i32 e = 0; e < 1000; ++e) s.pt.insert(s.pt.end(), {-5.0 - e, -5.0, 0.0});
  s.n += 1000;
  s.nt = static_cast<i32>(s.t.size() / 3);
  s.nmax = s.n + 20000;
  s.ntmax = s.nt + 20000;
  s.pt.resize(3 * static_cast<size_t>(s.nmax), 0.0);
  s.t.resize(3 * static_cast<size_t>(s.ntmax), 0);
  return s;
}

const Soup& large() {
  static const Soup s = make(400, 250, 10);
  return s;
}
const Soup& small() {
  static const Soup s = make(50, 50, 4);
  return s;
}

void BM_MarkCrossings(benchmark::State& st, bool plain, const Soup& (*input)()) {
  for (auto _ : st) {
    st.PauseTiming();
    Soup s = input();
    st.ResumeTiming();
    const i32 r =
        plain ? tarvik::TED_MARK_CROSSING_TRIANGLES_plain(s.pt.data(), 3, 1, 2, s.t.data(), s.nt)
              : tarvik::TED_MARK_CROSSING_TRIANGLES(s.pt.data(), 3, 1, 2, s.t.data(), s.nt);
    benchmark::DoNotOptimize(r);
  }
  st.counters["triangles"] = input().nt;
}

void BM_FixOverlaps(benchmark::State& st, bool plain, const Soup& (*input)()) {
  for (auto _ : st) {
    st.PauseTiming();
    Soup s = input();
    st.ResumeTiming();
    const i32 r = plain ? tarvik::TIN_FIX_OVERLAPS_plain(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax,
                                                         s.t.data(), s.nt, 0, 0.001)
                        : tarvik::TIN_FIX_OVERLAPS(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.t.data(),
                                                   s.nt, 0, 0.001);
    benchmark::DoNotOptimize(r);
  }
  st.counters["triangles"] = input().nt;
}

void BM_WindowedRepair(benchmark::State& st, bool plain, const Soup& (*input)()) {
  for (auto _ : st) {
    st.PauseTiming();
    Soup s = input();
    std::vector<i32> w(2 * static_cast<size_t>(s.nmax));
    st.ResumeTiming();
    const i32 r =
        plain ? tarvik::TIN_FIX_OVERLAPS_WINDOWED_plain(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax,
                                                        s.t.data(), s.nt, s.ntmax, 0.001, w.data())
              : tarvik::TIN_FIX_OVERLAPS_WINDOWED(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.t.data(),
                                                  s.nt, s.ntmax, 0.001, w.data());
    benchmark::DoNotOptimize(r);
  }
  st.counters["triangles"] = input().nt;
}

void BM_Purge(benchmark::State& st, bool plain, const Soup& (*input)()) {
  for (auto _ : st) {
    st.PauseTiming();
    Soup s = input();
    i32 npa = 0, npb = 0, status = 0;
    st.ResumeTiming();
    if (plain)
      tarvik::TIN_PURGE_POINTS_plain(s.pt.data(), 3, s.n, s.t.data(), s.nt, nullptr, 0, nullptr,
                                     npa, nullptr, 0, nullptr, npb, status);
    else
      tarvik::TIN_PURGE_POINTS(s.pt.data(), 3, s.n, s.t.data(), s.nt, nullptr, 0, nullptr, npa,
                               nullptr, 0, nullptr, npb, status);
    benchmark::DoNotOptimize(s.n);
  }
  st.counters["triangles"] = input().nt;
}

// The last range of the windowed repair (the rest of the table in one
// range once the rebuilds have added more than 200 triangles): a lattice of
// nx by 15 squares with one triangle of side about 8 laid over it per 70,
// from the first triangle, fast (through the boxes kept current) and plain.
void BM_LastRange(benchmark::State& st, bool plain) {
  const Soup input = make(static_cast<i32>(st.range(0)), 15, static_cast<i32>(st.range(0)) * 30 / 70);
  for (auto _ : st) {
    st.PauseTiming();
    Soup s = input;
    st.ResumeTiming();
    const i32 r =
        plain ? tarvik::TIN_WINDOW_LAST_plain(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.t.data(), 1,
                                              s.nt, s.ntmax, 0.001)
              : tarvik::TIN_WINDOW_LAST(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.t.data(), 1, s.nt,
                                        s.ntmax, 0.001);
    benchmark::DoNotOptimize(r);
  }
  st.counters["triangles"] = input.nt;
}

}  // namespace

BENCHMARK_CAPTURE(BM_LastRange, fast, false)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastRange, plain, true)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MarkCrossings, fast_200k, false, large)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_MarkCrossings, fast_5k, false, small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkCrossings, plain_5k, true, small)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FixOverlaps, fast_200k, false, large)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FixOverlaps, fast_5k, false, small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FixOverlaps, plain_5k, true, small)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowedRepair, fast_200k, false, large)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WindowedRepair, fast_5k, false, small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowedRepair, plain_5k, true, small)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Purge, fast_200k, false, large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Purge, fast_5k, false, small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Purge, plain_5k, true, small)->Unit(benchmark::kMillisecond)->Iterations(1);
