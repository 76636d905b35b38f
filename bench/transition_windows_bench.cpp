// Per-call cost of the range queries of the circle-to-circle connections:
// the smallest outer intermediate radius (QX_JCL_AF01), the inner range and
// its table (QX_JCL_EF01, EF04), and of the connections by a length ratio
// (QX_JCL_U3, A7, the latter timed with the window it needs), as their
// entries run them.
//
// 1,000 random cases, walked in order: circles of radius 20 to 2000
// anywhere in a 10 km square, the second circle's centre 0.1 to 1.3 times
// the sum of the radii away (nested, crossing and apart circles). The
// out-of-reach set puts them 3 to 5 times that sum apart, where no chain
// reaches but the bound 7.3 (R1 + R2) does not rule it out: the search runs
// its full 1e6 steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/transitions/circle_ranges.hpp"
#include "alignment/transitions/radius_ratio.hpp"
#include "alignment/transitions/us_window.hpp"
#include "alignment/transitions/window_tables.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kCount = 1000;

struct Pair {
  f64 x1, y1, r1, x2, y2, r2;
};

// n circle pairs from the generator seeded with `seed`: radii from rmin to
// rmin * span (evenly in their logarithm), centres lo to hi times the sum
// of the radii apart in a random direction.
std::vector<Pair> pairs(unsigned seed, f64 lo, f64 hi, i32 n, f64 rmin = 20.0, f64 span = 100.0) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  std::vector<Pair> out(n);
  for (Pair& c : out) {
    c.r1 = rmin * std::pow(span, u(g));
    c.r2 = rmin * std::pow(span, u(g));
    const f64 d = (lo + (hi - lo) * u(g)) * (c.r1 + c.r2), a = 2.0 * M_PI * u(g);
    c.x1 = 1e4 * u(g);
    c.y1 = 1e4 * u(g);
    c.x2 = c.x1 + d * std::cos(a);
    c.y2 = c.y1 + d * std::sin(a);
  }
  return out;
}

void run_limits(benchmark::State& state, const std::vector<Pair>& v) {
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Pair& c = v[i];
    f64 rmmin = 0.0, rmmax = 0.0;
    ok += tarvik::CCT_LIMITS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, rmmin, rmmax) == 0;
    benchmark::DoNotOptimize(rmmin);
    if (++i == v.size()) i = 0;
  }
  state.counters["found"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}

void BM_AF01_SmallestOuterRadius(benchmark::State& state) {
  static const std::vector<Pair> v = pairs(34121, 0.1, 1.3, kCount);
  run_limits(state, v);
}
BENCHMARK(BM_AF01_SmallestOuterRadius)->Unit(benchmark::kMicrosecond);

void BM_AF01_OutOfReach(benchmark::State& state) {
  static const std::vector<Pair> v = pairs(34122, 3.0, 5.0, 4);
  run_limits(state, v);
}
BENCHMARK(BM_AF01_OutOfReach)->Unit(benchmark::kMillisecond)->Iterations(4);

// U connections by a length ratio: circles of radius 20 to 2000, centres
// 0.6 to 1.4 times the sum of the radii apart (inside the window of the
// U routes without a straight), the ratio the geometric mean of the
// window's ends (the window itself is part of the call).
struct Ratio {
  Pair c;
  f64 q;
};

const std::vector<Ratio>& ratio_cases() {
  static const std::vector<Ratio> v = [] {
    std::vector<Ratio> out;
    for (const Pair& c : pairs(34123, 0.6, 1.4, 200)) {
      f64 w[14];
      if (tarvik::SUC_U_ALL(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, 0.0, 1, w[0], w[1], w[2], w[3],
                            w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13]) == 0) {
        out.push_back({c, std::sqrt(w[12] * w[13])});
      }
    }
    return out;
  }();
  return v;
}

void BM_U3_RatioConnection(benchmark::State& state) {
  const auto& v = ratio_cases();
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Ratio& r = v[i];
    f64 e[14];
    ok += tarvik::SUC_U3(r.c.x1, r.c.y1, r.c.r1, r.c.x2, r.c.y2, r.c.r2, r.q, 1, e[0], e[1], e[2],
                         e[3], e[4], e[5], e[6], e[7], e[8], e[9], e[10], e[11], e[12], e[13]) == 0;
    benchmark::DoNotOptimize(e[2]);
    if (++i == v.size()) i = 0;
  }
  state.counters["built"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_U3_RatioConnection)->Unit(benchmark::kMicrosecond);

// Chains through an intermediate radius: crossing circles of radius 50 to
// 500 (centres 0.3 to 0.9 times the sum of the radii apart) with RM a
// fifth of the inner range (QX_JCL_EF01 and QX_JCL_EF04 over that range),
// and circles apart (1.05 to 1.3 times the sum) with RM twice the outer
// range's lower end for QX_JCL_A7, the ratio the window's middle.
std::vector<Pair> crossing(unsigned seed, f64 lo, f64 hi, i32 n) {
  return pairs(seed, lo, hi, n, 50.0, 10.0);
}

void BM_EF01_InnerRange(benchmark::State& state) {
  static const std::vector<Pair> v = crossing(34124, 0.3, 0.9, 20);
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Pair& c = v[i];
    f64 a = 0.0, b = 0.0;
    ok += tarvik::CCT_LIMITS_IN(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, a, b) == 0;
    benchmark::DoNotOptimize(a);
    if (++i == v.size()) i = 0;
  }
  state.counters["found"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EF01_InnerRange)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EF04_InnerTable(benchmark::State& state) {
  static const std::vector<Pair> v = crossing(34125, 0.3, 0.9, 20);
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Pair& c = v[i];
    const f64 top = (c.r1 + c.r2 - std::hypot(c.x2 - c.x1, c.y2 - c.y1)) / 2.0;
    f64 t[7 * 11], e[6];
    ok += tarvik::CCT_AUX_TABLE_IN(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, 0.01 * top, 0.99 * top, t,
                                   e[0], e[1], e[2], e[3], e[4], e[5]) == 0;
    benchmark::DoNotOptimize(t[0]);
    if (++i == v.size()) i = 0;
  }
  state.counters["ok"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EF04_InnerTable)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_A7_RatioThroughRadius(benchmark::State& state) {
  static const std::vector<Pair> v = crossing(34126, 1.05, 1.3, 50);
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Pair& c = v[i];
    const f64 rm = std::hypot(c.x2 - c.x1, c.y2 - c.y1) + c.r1 + c.r2;
    f64 w[6], e[14];
    if (tarvik::CCT_AUX_LIMITS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, rm, w[0], w[1], w[2], w[3], w[4],
                               w[5]) == 0) {
      ok += tarvik::CCT_VIA_RADIUS_RATIO(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, 0.5 * (w[0] + w[1]),
                                         rm, 1, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7],
                                         e[8], e[9], e[10], e[11], e[12], e[13]) == 0;
    }
    benchmark::DoNotOptimize(e[2]);
    if (++i == v.size()) i = 0;
  }
  state.counters["built"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_A7_RatioThroughRadius)->Unit(benchmark::kMillisecond);

}  // namespace
