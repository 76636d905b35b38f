// Delaunay triangulation of point sets without a boundary: uniform random
// points and a square lattice. The counter per_point is the time of the
// triangulation per point (the bucket index is built outside the timing).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "tin/construct/aux_insert.hpp"
#include "tin/tin.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

// The fixed seed makes a given n yield the same points on each call, so the timings with and
// without the ordered search are taken on equal input. Values are interleaved: point k has x at 2k
// and y at 2k + 1.
std::vector<f64> uniform_points(i32 n) {
  std::mt19937_64 gen(12345);
  std::uniform_real_distribution<f64> u(0.0, 1000.0);
  std::vector<f64> xy(2 * static_cast<size_t>(n));
  for (f64& v : xy) v = u(gen);
  return xy;
}

std::vector<f64> lattice_points(i32 side) {
  std::vector<f64> xy;
  // The cast comes first so that the whole product is computed in size_t; side 1000 reserves
  // 2,000,000 values.
  xy.reserve(2 * static_cast<size_t>(side) * side);
  for (i32 j = 0; j < side; ++j)
    for (i32 i = 0; i < side; ++i) {
      // The four corners of a lattice cell lie on one circle, so either diagonal is Delaunay. This
      // input is therefore full of ties, which random points hardly ever produce.
      xy.push_back(i);
      xy.push_back(j);
    }
  return xy;
}

// ordered = true: every point located by the plain ordered search.
void triangulate(benchmark::State& state, const std::vector<f64>& xy, bool ordered) {
  const i32 n = static_cast<i32>(xy.size() / 2);
  std::vector<f64> pt(2 * (static_cast<size_t>(n) + 4));
  std::vector<i8> fl(n + 4);
  // About five points share a bucket, and the added 10 keeps the count positive for tiny inputs: n
  // = 10000 gives 2010 cells.
  const i32 ncell = n / 5 + 10;
  std::vector<i32> cell(ncell), next(n);
  // A planar triangulation of n points has fewer than 2n triangles, so this bound leaves some
  // slack. Both t and nb hold three entries per triangle.
  const i32 ntmax = 2 * n + 10;
  std::vector<i32> t(3 * static_cast<size_t>(ntmax)), nb(3 * static_cast<size_t>(ntmax));
  f64 g[12];
  i32 nt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(xy.begin(), xy.end(), pt.begin());
    std::fill(fl.begin(), fl.end(), i8{0});
    std::fill(cell.begin(), cell.end(), 0);
    tarvik::TIN_BUILD_POINT_INDEX(pt.data(), 2, 1, 2, 0, n, fl.data(), cell.data(), ncell,
                                  next.data(), g);
    state.ResumeTiming();
    if (ordered) {
      i32 n4 = n;
      // The flags left by the index build are saved here, because the start call is to see -1 for
      // the n input points while the insertion needs the built flags back. The four flags past n
      // are not touched by either step.
      std::vector<i8> keep(fl);
      std::fill(fl.begin(), fl.begin() + n, i8{-1});
      tarvik::TIN_TRIANGULATE_START(pt.data(), 2, 1, 2, n4, fl.data(), t.data(), nb.data(), nt,
                                    ntmax, cell.data(), next.data(), g);
      std::copy(keep.begin(), keep.begin() + n, fl.begin());
      tarvik::TIN_INSERT_ALL_POINTS_plain(pt.data(), 2, 1, 2, n, fl.data(), t.data(),
                                                    nb.data(), nt, ntmax, cell.data(), next.data(),
                                                    g);
    } else {
      tarvik::TIN_TRIANGULATE_NO_BOUNDARY(pt.data(), 2, 1, 2, n, fl.data(), t.data(), nb.data(), nt,
                                          ntmax, cell.data(), next.data(), g);
    }
    benchmark::DoNotOptimize(nt);
  }
  // A negative nt is the overflow signal. It is tested once after the loop, so the value from the
  // last iteration decides.
  if (nt < 0) state.SkipWithError("triangle table overflow");
  state.counters["triangles"] = nt;
  // Seconds per point (printed with an SI prefix: 600ns is 0.6 us).
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_Uniform(benchmark::State& state) {
  const std::vector<f64> xy = uniform_points(static_cast<i32>(state.range(0)));
  triangulate(state, xy, false);
}
BENCHMARK(BM_Uniform)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Lattice(benchmark::State& state) {
  // The argument is the side, not the point count: 1000 means 1,000,000 points, as many as the
  // largest uniform case.
  const std::vector<f64> xy = lattice_points(static_cast<i32>(state.range(0)));
  triangulate(state, xy, false);
}
BENCHMARK(BM_Lattice)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same triangulations with the plain ordered search, for comparison.
void BM_UniformOrderedSearch(benchmark::State& state) {
  const std::vector<f64> xy = uniform_points(static_cast<i32>(state.range(0)));
  triangulate(state, xy, true);
}
BENCHMARK(BM_UniformOrderedSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LatticeOrderedSearch(benchmark::State& state) {
  const std::vector<f64> xy = lattice_points(static_cast<i32>(state.range(0)));
  triangulate(state, xy, true);
}
BENCHMARK(BM_LatticeOrderedSearch)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
