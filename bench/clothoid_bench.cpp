// Per-call cost of the clothoid coordinates and of the element evaluator.
//
// The coordinates are timed in their three regimes (the seven-term series,
// the series continued to convergence, the continued fraction); the
// evaluator on typical road elements and on elements between close radii,
// whose local tangent angles lie far from the clothoid origin, and a point at
// a station of each (QX_JCL_F3), of the same element again and of a new one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/kernel/element.hpp"
#include "alignment/kernel/kernel.hpp"

namespace {

using tarvik::f64;

void BM_ClothoidXY(benchmark::State& state) {
  const f64 A = 100.0;
  const f64 q = static_cast<f64>(state.range(0)) / 100.0;
  const f64 t = A * std::sqrt(q);
  f64 x = 0.0, y = 0.0;
  for (auto _ : state) {
    tarvik::CLO_XY_SERIES(A, t, x, y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
}
// q = t^2/A^2 = 0.5 (series), 3 and 6.5 (continued series), 8, 20 and 200
// (continued fraction).
BENCHMARK(BM_ClothoidXY)->Arg(50)->Arg(300)->Arg(650)->Arg(800)->Arg(2000)->Arg(20000);

struct Element {
  const char* name;
  f64 R1, R2, L;
};
const Element kElements[] = {
    {"straight_to_R100_L50", -1e20, 100.0, 50.0},  // local angle up to 0.25
    {"R100_to_straight_L80", 100.0, 1e20, 80.0},   // 0.4, orientation 2, mirrored
    {"R400_to_R250_L60", 400.0, 250.0, 60.0},      // 0.32
    {"R200_to_R100_L50", -200.0, 100.0, 50.0},     // 0.5
    {"R11_to_R10_L10", 11.0, 10.0, 10.0},          // 5.5
    {"R101_to_R100_L50", 101.0, 100.0, 50.0},      // 25.3
};

void BM_ElementEvaluate(benchmark::State& state) {
  const Element& e = kElements[state.range(0)];
  state.SetLabel(e.name);
  f64 ev[tarvik::ev::kSize];
  for (auto _ : state) {
    tarvik::CLO_ELEMENT(e.R1, e.R2, e.L, 10.0, 20.0, 13.0, 24.0, 0.0, ev);
    benchmark::DoNotOptimize(ev);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ElementEvaluate)->DenseRange(0, 5);

// 100,000 random elements walked in order (a straight or a larger radius
// into a smaller one of 50 to 5000 or back, either turn sense, lengths up to
// a quarter turn, offsets on both sides): the fast evaluation (arg 0) and
// the plain one (arg 1).
void BM_ElementEvaluateRandom(benchmark::State& state) {
  struct Rec {
    f64 R1, R2, L, X, Y, XD, YD, D;
  };
  static const std::vector<Rec> recs = [] {
    std::mt19937_64 g(25);
    std::uniform_real_distribution<f64> u(0.0, 1.0);
    std::vector<Rec> v;
    for (int n = 0; n < 100000; ++n) {
      const f64 rs = 50.0 * std::pow(100.0, u(g));
      const f64 rb = u(g) < 0.4 ? 1e20 : rs * (1.2 + 4.0 * u(g));
      const bool up = u(g) < 0.5;
      const f64 sign = u(g) < 0.5 ? -1.0 : 1.0;
      const f64 th = 6.28 * u(g), X = 1e4 * u(g), Y = 1e4 * u(g);
      v.push_back({sign * (up ? rs : rb), up ? rb : rs, 1.5 * rs * u(g) + 1.0, X, Y,
                   X + std::cos(th), Y + std::sin(th), (2.0 * u(g) - 1.0) * 20.0});
    }
    return v;
  }();
  auto* evaluate = state.range(0) == 0 ? tarvik::CLO_ELEMENT : tarvik::CLO_ELEMENT_plain;
  f64 ev[tarvik::ev::kSize];
  size_t i = 0;
  for (auto _ : state) {
    const Rec& r = recs[i];
    evaluate(r.R1, r.R2, r.L, r.X, r.Y, r.XD, r.YD, r.D, ev);
    benchmark::DoNotOptimize(ev);
    benchmark::ClobberMemory();
    i = i + 1 == recs.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_ElementEvaluateRandom)->Arg(0)->Arg(1);

void BM_ElementEndPoint(benchmark::State& state) {
  const Element& e = kElements[state.range(0)];
  state.SetLabel(e.name);
  f64 x = 0.0, y = 0.0;
  for (auto _ : state) {
    tarvik::CLO_END_POINT(e.R1, e.R2, e.L, 10.0, 20.0, 13.0, 24.0, 0.0, x, y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_ElementEndPoint)->DenseRange(0, 5);

// A point at the middle station of each element at offset D, as QX_JCL_F3
// answers it: the same element asked again and again (its record is reused:
// the point alone) or, Moved, the element moved by 0.5 between one call and
// the next (a different element every call, evaluated for the query, then
// the point).
template <bool Moved>
void point_at_station(benchmark::State& state, f64 D) {
  const Element& e = kElements[state.range(0)];
  state.SetLabel(e.name);
  f64 x = 0.0, y = 0.0;
  f64 x0 = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tarvik::CLO_STATION_AT(e.R1, e.R2, e.L, x0, 20.0, 3.0, 4.0, D, 0.5 * e.L, x, y));
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    if constexpr (Moved) x0 = x0 == 10.0 ? 10.5 : 10.0;
  }
}

// Offset 2.
void BM_PointAtStation(benchmark::State& state) { point_at_station<false>(state, 2.0); }
BENCHMARK(BM_PointAtStation)->DenseRange(0, 5);

void BM_PointAtStationNewElement(benchmark::State& state) { point_at_station<true>(state, 2.0); }
BENCHMARK(BM_PointAtStationNewElement)->DenseRange(0, 5);

// On the base curve (offset 0), where the point needs no centre of curvature.
void BM_PointAtStationOnBase(benchmark::State& state) { point_at_station<false>(state, 0.0); }
BENCHMARK(BM_PointAtStationOnBase)->DenseRange(0, 5);

void BM_PointAtStationNewElementOnBase(benchmark::State& state) {
  point_at_station<true>(state, 0.0);
}
BENCHMARK(BM_PointAtStationNewElementOnBase)->DenseRange(0, 5);

}  // namespace
