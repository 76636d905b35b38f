// The main triangulation (the body of QX_JZ_TRI) on uniform random points
// and on a square lattice, in its three modes: no boundary, convex hull,
// and a boundary ring (a regular 64-gon over the middle of the points).
// Next to it, when CGAL was found at configure time, CGAL's
// Delaunay_triangulation_2 on the same points in the same run.
//
// The counter per_point is the time per input point (printed with an SI
// prefix: 600ns is 0.6 us); the input tables are copied in outside the
// timing, everything the call does (duplicates, grid, insertion, forcing,
// outline) is inside it.
//
// BM_TarvikSizes and BM_CgalSizes run the no-boundary mode and CGAL on
// uniform points from 10k to 8M. Their first argument 1 makes one call
// before the timing (warm: the library's work storage reserved, CGAL's
// memory once taken from the system); 0 times the process's first call
// (cold), which holds only when it is the only benchmark the process runs:
//   for n in 10000 100000 1000000 2000000 4000000 8000000; do
//     bench_jz_tri_bench --benchmark_filter="Sizes/0/$n/"; done
//
// BM_TarvikVsCgal reads the library against CGAL in one process, call for
// call alternately, with glibc as it comes and then with CGAL kept warm
// (its freed memory kept by glibc); the label's hash identifies what the
// library's call wrote, so that a change meant to keep the results can be
// checked against the hash printed before it.
//
// BM_TarvikStaircase runs hull mode on a staircase of near-vertical steps:
// points (k, 100 - 1e-9 k^2) along the top, under each a point 5e-6 to the
// right and 1 lower, which the hull's near-vertical rule takes into the
// ring and its dent removal takes out again (none lies on a ring edge), and
// two far corners; the argument is the number of points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "base/scratch.hpp"
#include "peer_timing.hpp"
#include "tin/tin.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;
using tarvik::i64;

enum Kind { kUniform = 0, kLattice = 1, kStaircase = 2 };
enum Mode { kUnbounded = 0, kHull = 1, kRing = 2 };

// x, y pairs: n uniform points in [0, 1000)^2, a side x side lattice of
// unit spacing, or the staircase of BM_TarvikStaircase (2K + 4 points for
// K = (n - 4) / 2 steps).
const std::vector<f64>& points(Kind kind, i32 n) {
  static std::map<i32, std::vector<f64>> cache[3];
  std::vector<f64>& xy = cache[kind][n];
  if (!xy.empty()) return xy;
  if (kind == kStaircase) {
    const i32 steps = (n - 4) / 2;
    auto top = [](i32 k) { return 100.0 - 1e-9 * f64(k) * f64(k); };
    xy.insert(xy.end(), {0.0, 100.0});
    for (i32 k = 1; k <= steps; ++k) xy.insert(xy.end(), {f64(k), top(k)});
    for (i32 k = 0; k <= steps; ++k) xy.insert(xy.end(), {f64(k) + 5e-6, top(k) - 1.0});
    xy.insert(xy.end(), {f64(steps + 1), -1000.0, -1.0, 0.0});
  } else if (kind == kUniform) {
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<f64> u(0.0, 1000.0);
    xy.resize(2 * static_cast<size_t>(n));
    for (f64& v : xy) v = u(gen);
  } else {
    const i32 side = static_cast<i32>(std::lround(std::sqrt(static_cast<f64>(n))));
    for (i32 j = 0; j < side; ++j)
      for (i32 i = 0; i < side; ++i) xy.insert(xy.end(), {f64(i), f64(j)});
  }
  return xy;
}

// Clockwise regular 64-gon of radius 0.45 * extent about the middle, as
// (x, y, z) columns closed by the -999998 marker.
std::vector<f64> ring_of(f64 lo, f64 hi) {
  std::vector<f64> b;
  const f64 c = 0.5 * (lo + hi);
  const f64 r = 0.45 * (hi - lo);
  for (i32 k = 0; k < 64; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * (k + 0.37) / 64.0;
    b.insert(b.end(), {c + r * std::cos(a), c + r * std::sin(a), 0.0});
  }
  b.insert(b.end(), {-999998.0, 0.0, 0.0});
  return b;
}

// One triangulation job: the caller's tables for the points of kind and
// size in one mode, filled in afresh before each call.
struct Job {
  const std::vector<f64>& xy;
  i32 n0, nmax, nbmax, ncell, ntmax;
  std::vector<f64> bxy;
  i32 nbxy;
  std::vector<f64> pt;
  std::vector<i8> fl;
  std::vector<i32> bnd, cell, next, w, t, nb;
  f64 g[12] = {};
  i32 nt = 0, n = 0;

  Job(Kind kind, Mode mode, i32 size)
      : xy(points(kind, size)),
        n0(static_cast<i32>(xy.size() / 2)),
        nmax(n0 + 4 + 1000),
        nbmax(kind == kStaircase ? 2 * n0 + 20 : 20000),
        ncell(n0 / 5 + 10),
        ntmax(2 * nmax + 10) {
    const f64 hi = kind == kUniform ? 1000.0 : std::sqrt(static_cast<f64>(n0)) - 1.0;
    if (mode == kRing) bxy = ring_of(0.0, hi);
    nbxy = mode == kUnbounded ? 0 : mode == kHull ? -1 : static_cast<i32>(bxy.size() / 3);
    pt.resize(3 * static_cast<size_t>(nmax));
    fl.resize(nmax);
    bnd.resize(nbmax);
    cell.resize(ncell);
    next.resize(nmax);
    w.resize(2 * static_cast<size_t>(nbmax));
    t.resize(3 * static_cast<size_t>(ntmax));
    nb.resize(3 * static_cast<size_t>(ntmax));
  }
  void fill() {
    for (i32 i = 0; i < n0; ++i) {
      pt[3 * i] = xy[2 * i];
      pt[3 * i + 1] = xy[2 * i + 1];
      pt[3 * i + 2] = 0.0;
    }
    std::fill(fl.begin(), fl.end(), i8{0});
    n = n0;
  }
  i32 call() {
    i32 nbnd = 0;
    return tarvik::TIN_TRIANGULATE_FULL(pt.data(), 3, 1, 2, 3, n, nmax, fl.data(), bxy.data(), nbxy,
                                        bnd.data(), nbnd, nbmax, cell.data(), ncell, next.data(), g,
                                        0.001, nullptr, t.data(), nb.data(), nt, ntmax, w.data());
  }
  // A hash of what the call wrote: the triangle and neighbour tables, the
  // point count, the points and their flags.
  std::string hash() const {
    const i64 m = nt > 0 ? 3 * static_cast<i64>(nt) : 0;
    std::uint64_t h = peer_timing::hash_values(t.data(), m);
    h = peer_timing::hash_values(nb.data(), m, h);
    h = peer_timing::hash_values(&nt, 1, h);
    h = peer_timing::hash_values(&n, 1, h);
    h = peer_timing::hash_values(pt.data(), 3 * static_cast<i64>(n), h);
    h = peer_timing::hash_values(fl.data(), n, h);
    return peer_timing::hash_label(h);
  }
};

void run_tarvik(benchmark::State& state, Kind kind, Mode mode, i32 size, bool warm) {
  Job job(kind, mode, size);
  if (warm) {
    job.fill();
    job.call();
  }
  const i32 r = peer_timing::time_each_call(state, job);
  if (r != 0) state.SkipWithError("triangulation failed");
  state.counters["triangles"] = job.nt;
  state.SetLabel(job.hash());
  // What the library's scratch area holds after the call.
  state.counters["scratch_MB"] = static_cast<double>(tarvik::scratch_reserved_bytes()) / 1e6;
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(job.n0), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_Tarvik(benchmark::State& state) {
  run_tarvik(state, static_cast<Kind>(state.range(0)), static_cast<Mode>(state.range(1)),
             static_cast<i32>(state.range(2)), false);
}

void modes(benchmark::internal::Benchmark* b) {
  for (i32 mode : {kUnbounded, kHull, kRing}) {
    for (i32 n : {10000, 100000, 1000000}) b->Args({kUniform, mode, n});
    b->Args({kLattice, mode, 1000000});
  }
}
BENCHMARK(BM_Tarvik)->Apply(modes)->Unit(benchmark::kMillisecond);

void BM_TarvikStaircase(benchmark::State& state) {
  run_tarvik(state, kStaircase, kHull, static_cast<i32>(state.range(0)), false);
}
BENCHMARK(BM_TarvikStaircase)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(64000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void sizes(benchmark::internal::Benchmark* b) {
  for (i32 warm : {1, 0})
    for (i32 n : {10000, 100000, 1000000, 2000000, 4000000, 8000000}) b->Args({warm, n});
}

void BM_TarvikSizes(benchmark::State& state) {
  run_tarvik(state, kUniform, kUnbounded, static_cast<i32>(state.range(1)), state.range(0) == 1);
}
BENCHMARK(BM_TarvikSizes)->Apply(sizes)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef TARVIK_BENCH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using DT = CGAL::Delaunay_triangulation_2<K>;

void run_cgal(benchmark::State& state, Kind kind, i32 size, bool warm) {
  const std::vector<f64>& xy = points(kind, size);
  std::vector<K::Point_2> p;
  p.reserve(xy.size() / 2);
  for (size_t i = 0; i + 1 < xy.size(); i += 2) p.emplace_back(xy[i], xy[i + 1]);
  size_t faces = 0;
  if (warm) {
    DT dt(p.begin(), p.end());
    benchmark::DoNotOptimize(dt.number_of_faces());
  }
  for (auto _ : state) {
    DT dt(p.begin(), p.end());
    faces = dt.number_of_faces();
    benchmark::DoNotOptimize(faces);
  }
  state.counters["triangles"] = static_cast<double>(faces);
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(p.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_Cgal(benchmark::State& state) {
  run_cgal(state, static_cast<Kind>(state.range(0)), static_cast<i32>(state.range(2)), false);
}
BENCHMARK(BM_Cgal)
    ->Args({kUniform, 0, 10000})
    ->Args({kUniform, 0, 100000})
    ->Args({kUniform, 0, 1000000})
    ->Args({kLattice, 0, 1000000})
    ->Unit(benchmark::kMillisecond);

void BM_CgalSizes(benchmark::State& state) {
  run_cgal(state, kUniform, static_cast<i32>(state.range(1)), state.range(0) == 1);
}
BENCHMARK(BM_CgalSizes)->Apply(sizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The no-boundary call and CGAL on the same uniform points, alternately in
// one process: one call of each to warm up, then kRounds rounds of one call
// each; CPU microseconds per point, medians of the rounds. Arguments: the
// glibc setting (0 as it comes: CGAL's memory goes back to the system at
// every destruction and each call takes it again; 1 freed memory kept, see
// peer_timing.hpp: CGAL kept warm) and the number of points. The kept
// setting holds for the rest of the process, so the variants with 1 are
// registered after every other benchmark of this file; counter glibc_kept
// says which setting a row ran under. ratio = tarvik_us / cgal_us.
constexpr i32 kRounds = 5;

void BM_TarvikVsCgal(benchmark::State& state) {
  const bool keep = state.range(0) == 1;
  const i32 size = static_cast<i32>(state.range(1));
  if (keep) peer_timing::keep_freed_memory();
  Job job(kUniform, kUnbounded, size);
  std::vector<K::Point_2> p;
  p.reserve(job.xy.size() / 2);
  for (size_t i = 0; i + 1 < job.xy.size(); i += 2) p.emplace_back(job.xy[i], job.xy[i + 1]);
  auto cgal = [&] {
    DT dt(p.begin(), p.end());
    benchmark::DoNotOptimize(dt.number_of_faces());
  };
  i32 r = 0;
  peer_timing::report_alternate(state, kRounds, job, cgal, size, r);
  if (r != 0) state.SkipWithError("triangulation failed");
  state.SetLabel(job.hash());
}
BENCHMARK(BM_TarvikVsCgal)
    ->Args({0, 100000})
    ->Args({0, 1000000})
    ->Args({1, 100000})
    ->Args({1, 1000000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
