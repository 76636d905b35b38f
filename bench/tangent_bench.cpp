// Circles tangent to two circles: the direct given-radius construction, the
// bisection searches through a point and for an arc length, and the three
// angular sweeps, on circles r 10 at (0, 0) and (30, 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "alignment/tangent/tangent.hpp"

namespace {

using namespace tarvik;

// A circle of radius 20 touching both from outside has its centre 30 from each, so at (15, 25.98)
// or (15, -25.98). The table is allocated once before the loop, which keeps the allocation out of
// the timing.
void BM_ByRadius(benchmark::State& state) {
  std::vector<f64> t(7 * kRadiusCirclesMax);
  for (auto _ : state) {
    benchmark::DoNotOptimize(TCC_BY_RADIUS(0, 0, 10, 30, 0, 10, 20, t.data(), 1e-6));
  }
}
BENCHMARK(BM_ByRadius);

// The point (15, 20) lies 25 from both centres, so 15 outside each circle. The 10 passed after n
// has to agree with the ten rows of 7 doubles in t.
void BM_ThroughPoint(benchmark::State& state) {
  std::vector<f64> t(7 * 10);
  i32 n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TCC_THROUGH_POINT(0, 0, 10, 30, 0, 10, 15, 20, t.data(), n, 10, 1e-6));
  }
}
BENCHMARK(BM_ThroughPoint)->Unit(benchmark::kMicrosecond);

void BM_ByArcLength(benchmark::State& state) {
  std::vector<f64> t(7 * 20);
  i32 n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TCC_BY_ARC_LENGTH(0, 0, 10, 30, 0, 10, 60, t.data(), n, 20, 1e-6));
  }
}
BENCHMARK(BM_ByArcLength)->Unit(benchmark::kMicrosecond);

void BM_SweepLength(benchmark::State& state) {
  // The sweeps are given no capacity, so the table must be sized by the constant belonging to the
  // sweep called.
  std::vector<f64> t(7 * kSweepLengthMax);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CIR_TANGENT_BY_LENGTH(60, 0, 0, 10, 30, 0, 10, t.data()));
  }
}
BENCHMARK(BM_SweepLength)->Unit(benchmark::kMicrosecond);

void BM_SweepRadius(benchmark::State& state) {
  std::vector<f64> t(7 * kSweepRadiusMax);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CIR_TANGENT_R_ENTRY(20, 0, 0, 10, 30, 0, 10, t.data()));
  }
}
BENCHMARK(BM_SweepRadius)->Unit(benchmark::kMicrosecond);

// Here the point comes before the circles, while TCC_THROUGH_POINT takes it after them.
void BM_SweepPoint(benchmark::State& state) {
  std::vector<f64> t(7 * kSweepPointMax);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CIR_TANGENT_THROUGH_POINT(15, 20, 0, 0, 10, 30, 0, 10, t.data()));
  }
}
BENCHMARK(BM_SweepPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
