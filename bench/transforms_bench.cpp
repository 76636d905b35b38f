// Point transformations: the rubber sheet of k random control pairs (bent by
// a smooth, gentle map) applied to 100,000 points over the controls' box and
// a margin around it; the location of the points among the control
// triangles through the grid and by the plain scan; the largest clockwise
// control triple by hull bounds and by trying every triple; and the
// projective fit and map of 50 pairs. Counters: per_point, the time per
// point moved.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "surface/largest_triple.hpp"
#include "surface/rubber_sheet.hpp"
#include "surface/surface.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr i32 kPoints = 100000;

std::vector<f64> controls(i32 k) {
  std::mt19937_64 gen(17);
  std::uniform_real_distribution<f64> u(0.0, 1000.0);
  std::vector<f64> cp;
  for (i32 i = 0; i < k; ++i) {
    const f64 x = u(gen), y = u(gen);
    cp.insert(cp.end(), {x, y, x + 2.0 * std::sin(y / 90.0), y + 2.0 * std::cos(x / 110.0)});
  }
  return cp;
}

std::vector<f64> points() {
  std::mt19937_64 gen(18);
  std::uniform_real_distribution<f64> u(-100.0, 1100.0);
  std::vector<f64> pt(2 * static_cast<size_t>(kPoints));
  for (f64& v : pt) v = u(gen);
  return pt;
}

struct Work {
  std::vector<f64> pairs, aff;
  std::vector<i32> tri, nb;
  std::vector<i8> flags;
  explicit Work(i32 n)
      : pairs(4 * (n + 4)),
        aff(6 * (2 * n + 2)),
        tri(3 * (2 * n + 2)),
        nb(3 * (2 * n + 2)),
        flags(n + 4, 0) {}
};

// The whole sheet: triangulation, maps and the 100,000 points (the copy of
// the points into the work table is inside the timing; it is about 0.1 ms).
void BM_RubberSheet(benchmark::State& state) {
  const i32 k = static_cast<i32>(state.range(0));
  const std::vector<f64> cp = controls(k);
  const std::vector<f64> base = points();
  Work w(k);
  std::vector<f64> pt;
  for (auto _ : state) {
    pt = base;
    const i32 r =
        tarvik::XFM_RUBBER_SHEET(pt.data(), 2, 1, 2, kPoints, cp.data(), k, w.pairs.data(),
                                 w.tri.data(), w.nb.data(), w.aff.data(), w.flags.data());
    benchmark::DoNotOptimize(r);
  }
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(kPoints),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RubberSheet)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Only the moving of the points, among the triangles of 1000 controls.
template <bool kGrid>
void BM_RubberApply(benchmark::State& state) {
  const i32 k = 1000;
  const std::vector<f64> cp = controls(k);
  const std::vector<f64> base = points();
  Work w(k);
  i32 kk = 0, nt = 0, status = 0, nsets = 0;
  tarvik::XFM_TRIANGULATE_CONTROL(cp.data(), k, w.pairs.data(), kk, w.tri.data(), w.nb.data(), nt,
                                  2 * k + 2, w.flags.data(), 0.001, status);
  tarvik::XFM_AFFINE_PER_TRIANGLE(w.pairs.data(), kk, w.tri.data(), nt, w.aff.data(), nsets);
  if (status != 0 || nsets != nt + 1) state.SkipWithError("the sheet folds");
  std::vector<f64> pt;
  for (auto _ : state) {
    pt = base;
    if (kGrid)
      tarvik::XFM_RUBBER_APPLY(pt.data(), 2, 1, 2, kPoints, w.pairs.data(), w.tri.data(), nt,
                               w.aff.data());
    else
      tarvik::XFM_RUBBER_APPLY_plain(pt.data(), 2, 1, 2, kPoints, w.pairs.data(), w.tri.data(), nt,
                                     w.aff.data());
    benchmark::DoNotOptimize(pt.data());
  }
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(kPoints),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RubberApply<true>)->Name("BM_RubberApply/grid")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberApply<false>)->Name("BM_RubberApply/plain")->Unit(benchmark::kMillisecond);

template <bool kFast>
void BM_LargestTriple(benchmark::State& state) {
  const i32 k = static_cast<i32>(state.range(0));
  const std::vector<f64> cp = controls(k);
  for (auto _ : state) {
    i32 a = 0, b = 0, c = 0;
    if (kFast)
      tarvik::XFM_LARGEST_CLOCKWISE_TRIPLE(cp.data(), 4, 1, 2, k, a, b, c);
    else
      tarvik::XFM_LARGEST_CLOCKWISE_TRIPLE_plain(cp.data(), 4, 1, 2, k, a, b, c);
    benchmark::DoNotOptimize(a + b + c);
  }
}
BENCHMARK(BM_LargestTriple<true>)
    ->Name("BM_LargestTriple/hull_bounds")
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestTriple<false>)
    ->Name("BM_LargestTriple/every_triple")
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

// The projective fit of 50 pairs and the map of the 100,000 points.
void BM_Projective(benchmark::State& state) {
  const i32 k = 50;
  std::vector<f64> cp;
  {
    std::mt19937_64 gen(19);
    std::uniform_real_distribution<f64> u(0.0, 1000.0);
    for (i32 i = 0; i < k; ++i) {
      const f64 x = u(gen), y = u(gen), w = 1.0 + 1e-5 * x - 2e-5 * y;
      cp.insert(cp.end(), {x, y, (1.01 * x + 0.02 * y + 5.0) / w, (-0.02 * x + 0.99 * y) / w});
    }
  }
  const std::vector<f64> base = points();
  std::vector<f64> w(4 * k), pt;
  for (auto _ : state) {
    pt = base;
    const i32 r =
        tarvik::XFM_PROJECTIVE_APPLY_ALL(pt.data(), 2, 1, 2, kPoints, cp.data(), k, w.data());
    benchmark::DoNotOptimize(r);
  }
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(kPoints),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Projective)->Unit(benchmark::kMillisecond);

}  // namespace
