// Per-call cost of the clothoid leaving a circle (QX_JCL_A2), the egg of two
// nested circles (QX_JCL_A1), the clothoid by shift (QX_JCL_A2F), the U
// connection (QX_JCL_U1), the clothoid pairs (QX_JCL_A5, A4, E4) and the
// clothoid - arc - clothoid route (QX_JCL_A8), as their entries run them.
//
// 10,000 random cases each, walked in order: circles of radius 20 to 2000
// anywhere in a 10 km square; for A2 an end radius 0.2 to 5 times the
// circle's or a straight, a length up to LMAX, either turn sense; for A1 a
// radius ratio 1.05 to 50 and a centre distance spread over the egg window
// (and, for the near-DMAX set, within 1e-6 of its width below DMAX); for
// A2F a shift up to 0.9 of the largest between the two radii, half of them
// from a straight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/arc_between.hpp"
#include "alignment/transitions/egg.hpp"
#include "alignment/transitions/transitions.hpp"
#include "alignment/transitions/two_clothoids.hpp"
#include "alignment/transitions/u_s_connections.hpp"
#include "alignment/transitions/via_radius.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kCount = 10000;
constexpr f64 kHalfTurn2 = 2.506500005722046 * 2.506500005722046;

struct Leave {
  f64 xc, yc, rc, xs, ys, r2, l;
  i32 t;
};

struct Egg {
  f64 x1, y1, r1, x2, y2, r2;
};

struct Shift {
  f64 xc, yc, rc, xs, ys, r2, p;
  i32 t;
};

const std::vector<Leave>& leave_cases() {
  static const std::vector<Leave> v = [] {
    std::mt19937_64 g(27101);
    std::uniform_real_distribution<f64> u(0.0, 1.0);
    std::vector<Leave> out(kCount);
    for (Leave& c : out) {
      c.xc = 1e4 * u(g);
      c.yc = 1e4 * u(g);
      c.rc = 20.0 * std::pow(100.0, u(g));
      const f64 a = 2.0 * M_PI * u(g);
      c.xs = c.xc + c.rc * std::cos(a);
      c.ys = c.yc + c.rc * std::sin(a);
      c.r2 = u(g) < 0.2 ? 1e20 : c.rc * (0.2 + 4.8 * u(g));
      const f64 rs = std::fmin(c.rc, c.r2), rb = std::fmax(c.rc, c.r2);
      c.l = 0.95 * u(g) * kHalfTurn2 * rs * (1.0 - rs / rb) + 0.2;
      c.t = u(g) < 0.5 ? 1 : 2;
    }
    return out;
  }();
  return v;
}

// Egg windows from the library's own window (the benchmark times, it does
// not check): share 0..1 of the window, or 1 - 1e-6 for the near-DMAX set.
std::vector<Egg> egg_cases(bool near_dmax) {
  std::mt19937_64 g(near_dmax ? 27102 : 27103);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  std::vector<Egg> out(kCount);
  for (Egg& c : out) {
    const f64 rs = 20.0 * std::pow(100.0, u(g));
    const f64 k = 1.05 * std::pow(50.0 / 1.05, u(g));
    const f64 rb = k * rs;
    f64 q = 0.0;
    tarvik::CCT_EGG_RATIO(k, q);
    const f64 dmin = rb * q, dmax = rb - rs;
    const f64 share = near_dmax ? 1.0 - 1e-6 : 0.02 + 0.96 * u(g);
    const f64 d = dmin + share * (dmax - dmin);
    const f64 a = 2.0 * M_PI * u(g);
    const bool big_first = u(g) < 0.5;
    const f64 x = 1e4 * u(g), y = 1e4 * u(g);
    if (big_first) {
      c = {x, y, rb, x + d * std::cos(a), y + d * std::sin(a), rs};
    } else {
      c = {x + d * std::cos(a), y + d * std::sin(a), rs, x, y, rb};
    }
  }
  return out;
}

const std::vector<Shift>& shift_cases() {
  static const std::vector<Shift> v = [] {
    std::mt19937_64 g(27104);
    std::uniform_real_distribution<f64> u(0.0, 1.0);
    std::vector<Shift> out(kCount);
    for (Shift& c : out) {
      c.xc = 1e4 * u(g);
      c.yc = 1e4 * u(g);
      c.rc = 20.0 * std::pow(100.0, u(g));
      const f64 a = 2.0 * M_PI * u(g);
      c.xs = c.xc + c.rc * std::cos(a);
      c.ys = c.yc + c.rc * std::sin(a);
      if (u(g) < 0.5) {
        // Into a straight: shifts up to 0.9 of the one at 3 rad (about
        // 1.1 R there).
        c.r2 = 1e20;
        c.p = 0.9 * u(g) * c.rc;
      } else {
        const f64 k = 1.05 * std::pow(50.0 / 1.05, u(g));
        c.r2 = u(g) < 0.5 ? c.rc * k : c.rc / k;
        const f64 rs = std::fmin(c.rc, c.r2), rb = std::fmax(c.rc, c.r2);
        f64 q = 0.0;
        tarvik::CCT_EGG_RATIO(k, q);
        c.p = (0.02 + 0.88 * u(g)) * (rb - rs - rb * q);
      }
      c.t = u(g) < 0.5 ? 1 : 2;
    }
    return out;
  }();
  return v;
}

void BM_A2_ClothoidFromCircle(benchmark::State& state) {
  const auto& v = leave_cases();
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Leave& c = v[i];
    f64 lmax, xe, ye, e[7];
    const i32 r =
        tarvik::CCT_CLOTHOID_FROM_CIRCLE(c.xc, c.yc, c.rc, c.xs, c.ys, c.t, c.r2, c.l, lmax, xe, ye,
                                         e[0], e[1], e[2], e[3], e[4], e[5], e[6]);
    ok += r == 0;
    benchmark::DoNotOptimize(xe);
    if (++i == v.size()) i = 0;
  }
  state.counters["built"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_A2_ClothoidFromCircle);

void run_eggs(benchmark::State& state, const std::vector<Egg>& v) {
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Egg& c = v[i];
    f64 dmax, dmin, e1[7], e2[7];
    const i32 r =
        tarvik::CCT_EGG(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, dmax, dmin, e1[0], e1[1], e1[2], e1[3],
                        e1[4], e1[5], e1[6], e2[0], e2[1], e2[2], e2[3], e2[4], e2[5], e2[6]);
    ok += r == 0;
    benchmark::DoNotOptimize(e1[2]);
    if (++i == v.size()) i = 0;
  }
  state.counters["built"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}

void BM_A1_Egg(benchmark::State& state) {
  static const std::vector<Egg> v = egg_cases(false);
  run_eggs(state, v);
}
BENCHMARK(BM_A1_Egg);

void BM_A1_EggNearDmax(benchmark::State& state) {
  static const std::vector<Egg> v = egg_cases(true);
  run_eggs(state, v);
}
BENCHMARK(BM_A1_EggNearDmax);

void BM_A2F_ClothoidByShift(benchmark::State& state) {
  const auto& v = shift_cases();
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    const Shift& c = v[i];
    f64 p = c.p, xe, ye, e[7];
    const i32 r = tarvik::CCT_CLOTHOID_BY_SHIFT(c.xc, c.yc, c.rc, c.xs, c.ys, c.t, c.r2, p, xe, ye,
                                                e[0], e[1], e[2], e[3], e[4], e[5], e[6]);
    ok += r == 0;
    benchmark::DoNotOptimize(xe);
    if (++i == v.size()) i = 0;
  }
  state.counters["built"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_A2F_ClothoidByShift);

// ---- two circles joined: U connection, clothoid pairs, arc routes -------
//
// 10,000 random circle pairs each: radii 20 to 2000, anywhere in a 10 km
// square. U1: the centre distance spread from touching outside to three
// times the sum of the radii, the given length up to 3 R1 (some cases fall
// outside the window and answer 5 or 6 after their trials at the bracket
// ends). A5 and A8: circles crossing or apart, RM 1.2 to 4 times the lower
// end of the outer range, lengths up to a third of their bound. A4 and E4:
// the lengths of an A5 / E5 solution, so every case solves.

struct Pair {
  f64 x1, y1, r1, x2, y2, r2, l, l2, rm;
};

std::vector<Pair> pair_cases(std::uint64_t seed, f64 dmin, f64 dmax) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  std::vector<Pair> out(kCount);
  for (Pair& c : out) {
    c.x1 = 1e4 * u(g);
    c.y1 = 1e4 * u(g);
    c.r1 = 20.0 * std::pow(100.0, u(g));
    c.r2 = c.r1 * (0.3 + 2.7 * u(g));
    const f64 d = (c.r1 + c.r2) * (dmin + (dmax - dmin) * u(g));
    const f64 a = 2.0 * M_PI * u(g);
    c.x2 = c.x1 + d * std::cos(a);
    c.y2 = c.y1 + d * std::sin(a);
    c.rm = (d + c.r1 + c.r2) / 2.0 * (1.2 + 2.8 * u(g));
    const f64 rs = std::fmin(c.r1, c.rm), rb = std::fmax(c.r1, c.rm);
    c.l = (0.02 + 0.3 * u(g)) * 6.26 * rs * (1.0 - rs / rb);
    const f64 ss = std::fmin(c.r2, c.rm), sb = std::fmax(c.r2, c.rm);
    c.l2 = (0.02 + 0.3 * u(g)) * 6.26 * ss * (1.0 - ss / sb);
  }
  return out;
}

template <class F>
void run_pairs(benchmark::State& state, const std::vector<Pair>& v, F call) {
  size_t i = 0;
  i32 ok = 0;
  for (auto _ : state) {
    ok += call(v[i]) == 0;
    if (++i == v.size()) i = 0;
  }
  state.counters["solved"] = benchmark::Counter(ok, benchmark::Counter::kAvgIterations);
}

void BM_U1_UConnection(benchmark::State& state) {
  static const std::vector<Pair> v = [] {
    auto w = pair_cases(29140, 1.0, 3.0);
    std::mt19937_64 g(29141);
    std::uniform_real_distribution<f64> u(0.0, 1.0);
    for (Pair& c : w) c.l = c.r1 * 3.0 * u(g);
    return w;
  }();
  run_pairs(state, v, [](const Pair& c) {
    f64 e1[7], e2[7];
    const i32 r =
        tarvik::SUC_U1(c.x1, c.y1, c.r1, c.l, c.x2, c.y2, c.r2, 1, e1[0], e1[1], e1[2], e1[3],
                       e1[4], e1[5], e1[6], e2[0], e2[1], e2[2], e2[3], e2[4], e2[5], e2[6]);
    benchmark::DoNotOptimize(e2[2]);
    return r;
  });
}
BENCHMARK(BM_U1_UConnection);

void BM_A5_ViaRadius(benchmark::State& state) {
  static const std::vector<Pair> v = pair_cases(29104, 0.3, 2.0);
  run_pairs(state, v, [](const Pair& c) {
    f64 e1[7], e2[7];
    const i32 r = tarvik::CCT_VIA_RADIUS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.l, c.rm, 1, e1[0],
                                         e1[1], e1[2], e1[3], e1[4], e1[5], e1[6], e2[0], e2[1],
                                         e2[2], e2[3], e2[4], e2[5], e2[6]);
    benchmark::DoNotOptimize(e2[2]);
    return r;
  });
}
BENCHMARK(BM_A5_ViaRadius);

// Cases of A4 (E4): an A5 (E5) solution's second length; only solved ones.
std::vector<Pair> solved_pairs(bool inner) {
  std::vector<Pair> out;
  std::mt19937_64 g(inner ? 29105 : 29106);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (std::uint64_t seed = 1; out.size() < static_cast<size_t>(kCount) && seed < 100; ++seed) {
    for (Pair c : pair_cases(29100 + seed, inner ? 0.2 : 0.3, inner ? 0.9 : 2.0)) {
      if (inner) {
        // An intermediate radius below both: a share of the inner range.
        const f64 d = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        c.rm = (0.1 + 0.6 * u(g)) * std::fmin((c.r1 + c.r2 - d) / 2.0, std::fmin(c.r1, c.r2));
        const f64 rs = c.rm, rb = c.r1;
        c.l = (0.05 + 0.3 * u(g)) * 6.26 * rs * (1.0 - rs / rb);
      }
      f64 e1[7], e2[7];
      const i32 r =
          inner ? tarvik::CCT_VIA_RADIUS_IN(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.l, c.rm, 1, e1[0],
                                            e1[1], e1[2], e1[3], e1[4], e1[5], e1[6], e2[0], e2[1],
                                            e2[2], e2[3], e2[4], e2[5], e2[6])
                : tarvik::CCT_VIA_RADIUS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.l, c.rm, 1, e1[0],
                                         e1[1], e1[2], e1[3], e1[4], e1[5], e1[6], e2[0], e2[1],
                                         e2[2], e2[3], e2[4], e2[5], e2[6]);
      if (r != 0) continue;
      c.l2 = e2[2];
      out.push_back(c);
      if (out.size() == static_cast<size_t>(kCount)) break;
    }
  }
  return out;
}

void BM_A4_TwoClothoids(benchmark::State& state) {
  static const std::vector<Pair> v = solved_pairs(false);
  run_pairs(state, v, [](const Pair& c) {
    f64 e1[7], e2[7];
    const i32 r = tarvik::CCT_TWO_CLOTHOIDS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.l, c.l2, 1, e1[0],
                                            e1[1], e1[2], e1[3], e1[4], e1[5], e1[6], e2[0], e2[1],
                                            e2[2], e2[3], e2[4], e2[5], e2[6]);
    benchmark::DoNotOptimize(e2[2]);
    return r;
  });
  state.counters["cases"] = static_cast<f64>(v.size());
}
BENCHMARK(BM_A4_TwoClothoids);

void BM_E4_TwoClothoidsInner(benchmark::State& state) {
  static const std::vector<Pair> v = solved_pairs(true);
  run_pairs(state, v, [](const Pair& c) {
    f64 e1[7], e2[7];
    const i32 r = tarvik::CCT_TWO_CLOTHOIDS_IN(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.l, c.l2, 1,
                                               e1[0], e1[1], e1[2], e1[3], e1[4], e1[5], e1[6],
                                               e2[0], e2[1], e2[2], e2[3], e2[4], e2[5], e2[6]);
    benchmark::DoNotOptimize(e2[2]);
    return r;
  });
  state.counters["cases"] = static_cast<f64>(v.size());
}
BENCHMARK(BM_E4_TwoClothoidsInner);

void BM_A8_ArcBetween(benchmark::State& state) {
  static const std::vector<Pair> v = pair_cases(29105, 0.3, 2.0);
  run_pairs(state, v, [](const Pair& c) {
    f64 e1[7], e2[7], xa, ya, xb, yb, ra, la;
    const i32 r = tarvik::CCT_ARC_BETWEEN(
        c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.l, c.l2, c.rm, 1, e1[0], e1[1], e1[2], e1[3], e1[4],
        e1[5], e1[6], xa, ya, xb, yb, ra, la, e2[0], e2[1], e2[2], e2[3], e2[4], e2[5], e2[6]);
    benchmark::DoNotOptimize(la);
    return r;
  });
}
BENCHMARK(BM_A8_ArcBetween);

}  // namespace
