// Transition parameter limits and egg shapes. The egg values are checked
// against centres of curvature computed from the clothoid integrated
// numerically (support/clothoid_oracle.hpp).
#include "alignment/kernel/transition_limits.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_transition_limits {

namespace {

constexpr f64 kU = 12345.0;  // an output the routine must not write
const f64 kPiD = std::acos(-1.0);

// Centre of curvature of the clothoid of parameter a at station s.
void centre_at(f64 a, f64 s, f64& mx, f64& my) {
  f64 x = 0, y = 0;
  oracle::clothoid_xy(a, s, x, y);
  const f64 r = a * a / s, tau = s * s / (2.0 * a * a);
  mx = x - r * std::sin(tau);
  my = y + r * std::cos(tau);
}

// The egg ratio from the integrated clothoid of parameter 30.
f64 egg_ratio(f64 k) {
  const f64 a = 30.0, s0 = f32(2.5065f) * a, s1 = s0 / k;
  f64 m0x, m0y, m1x, m1y;
  centre_at(a, s0, m0x, m0y);
  centre_at(a, s1, m1x, m1y);
  return std::hypot(m1x - m0x, m1y - m0y) / (a * a / s1);
}

TEST(VertexFeasible, LengthsAgainstTheDeflection) {
  struct Case {
    f64 x1, y1, xv, yv, x2, y2, l1, l2, r;
    i32 code;
    f64 w;
  };
  const Case cases[] = {
      {-100, 0, 0, 0, 0, 100, 150, 150, 100, 0, 100 * kPiD},  // a right angle
      {-100, 0, 0, 0, 0, 100, 160, 160, 100, 1, 100 * kPiD},
      {-100, 0, 0, 0, 100, 100, 70, 80, 100, 0, 50 * kPiD},  // 45 degrees of deflection
      {-100, 0, 0, 0, 100, 0, 0.0, 0.0, 100, 0, 0.0},        // no deflection: nothing fits
      {-100, 0, 0, 0, 100, 0, 1.0, 0.0, 100, 1, 0.0},
  };
  for (const Case& k : cases) {
    f64 w = kU;
    EXPECT_EQ(ELM_VERTEX_FEASIBLE(k.x1, k.y1, k.xv, k.yv, k.x2, k.y2, k.l1, k.l2, k.r, w), k.code)
        << k.x2 << " " << k.l1;
    EXPECT_NEAR(w, k.w, 1e-9);
  }
}

TEST(CirclePairRanges, RangesByRelation) {
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
    i32 n;
    f64 lo[3], hi[3];
  };
  const Case cases[] = {
      {0, 0, 10, 100, 0, 20, 1, {65.015}, {1e20}},                         // apart
      {0, 0, 10, 30, 0, 20, 1, {30.015}, {1e20}},                          // touching outside
      {0, 0, 10, 15, 0, 10, 2, {17.51, 0.01}, {1e20, 2.49}},               // cutting
      {0, 0, 10, 5, 0, 50, 3, {25.03, 15.03, 0.03}, {1e20, 49.97, 9.97}},  // 1 inside 2
      {0, 0, 10, 5, 0, 15.02, 2, {7.51 + 0.0125100000590, 0.01251}, {1e20, 9.98749}},
      {5, 0, 50, 0, 0, 10, 3, {25.03, 15.03, 0.03}, {1e20, 49.97, 9.97}},  // 2 inside 1
      {0, 0, 10, 5, 0, 15, 2, {7.5 + 0.0125, 0.0125}, {1e20, 9.9875}},     // 1 touching 2 inside
  };
  for (const Case& k : cases) {
    f64 t[6];
    for (f64& v : t) v = kU;
    const i32 n = ELM_CIRCLE_PAIR_RANGES(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, t);
    ASSERT_EQ(n, k.n) << k.x2 << " " << k.r2;
    for (i32 j = 0; j < 3; ++j) {
      if (j < n) {
        EXPECT_NEAR(t[2 * j], k.lo[j], 1e-6) << k.x2 << " " << k.r2 << " range " << j + 1;
        EXPECT_NEAR(t[2 * j + 1], k.hi[j], 1e-6) << k.x2 << " " << k.r2 << " range " << j + 1;
      } else {
        EXPECT_EQ(t[2 * j], kU);
      }
    }
  }
  // Identical and concentric circles: nothing.
  for (f64 r2 : {10.0, 4.0}) {
    f64 t[6] = {kU, kU, kU, kU, kU, kU};
    EXPECT_EQ(ELM_CIRCLE_PAIR_RANGES(1, 1, 10, 1, 1, r2, t), 0);
    EXPECT_EQ(t[0], kU);
  }
}

TEST(EggWindow, AgainstTheIntegratedClothoid) {
  for (f64 k : {1.5, 2.0, 4.0, 25.0}) {
    f64 q = 0;
    CCT_EGG_RATIO(k, q);
    EXPECT_NEAR(q, egg_ratio(k), 1e-9) << k;
  }
  f64 q = kU;
  CCT_EGG_RATIO(1.0, q);
  EXPECT_EQ(q, 0.0);
  // Above a ratio of about 25000 the station s0 / k lies within A * 1e-4 of
  // the origin: the ratio still follows the clothoid and stays below
  // 1 - 1/k (about 1 - 2.158 / k), so the egg window stays open.
  for (f64 k : {3e4, 1e6, 1e9}) {
    CCT_EGG_RATIO(k, q);
    const f64 want = egg_ratio(k);
    EXPECT_NEAR(q, want, 1e-12) << k;
    EXPECT_NEAR((1.0 - q) * k, (1.0 - want) * k, 1e-6) << k;
    EXPECT_LT(q, 1.0 - 1.0 / k) << k;
  }
  // The window of radii 100 and 50: from 100 q(2) to the difference 50,
  // narrowed by a tenth of its width at each end; either order.
  for (const auto& r : {std::pair{100.0, 50.0}, std::pair{50.0, 100.0}}) {
    f64 hi = kU, lo = kU;
    EXPECT_EQ(ELM_EGG_WINDOW(r.first, r.second, hi, lo), 0);
    const f64 dmin = 100.0 * egg_ratio(2.0), dmax = 50.0, w = (dmax - dmin) * f32(0.1f);
    EXPECT_NEAR(hi, dmax - w, 1e-7);
    EXPECT_NEAR(lo, dmin + w, 1e-7);
    EXPECT_LT(lo, hi);
  }
  f64 hi = kU, lo = kU;
  EXPECT_NEAR(CCT_EGG_WINDOW(80.0, 80.0, hi, lo), 1.0, 0.0);
  EXPECT_EQ(hi, 0.0);
  EXPECT_EQ(lo, 0.0);
}

TEST(LengthLimits, BoundsAndBracket) {
  const f64 turn = f32(3.13f);
  struct Case {
    f64 ra, rb, lmin, lmax;
  };
  const Case cases[] = {
      {200, 500, 0.5, turn * 200 * 2 * 0.6},
      {500, 200, 0.5, turn * 200 * 2 * 0.6},
      {300, 300, 0.3, 0.0},
      {2e5, 100, 1.0, turn * 100 * 2 * (1 - 100 / 1e5)},  // the larger capped at 1e5
      {1e20, 40, 1.0, turn * 40 * 2 * (1 - 40 / 1e5)},    // a straight end
  };
  for (const Case& k : cases) {
    f64 lmin = kU, lmax = kU;
    EXPECT_EQ(ELM_CLOTHOID_LENGTH_BOUNDS(k.ra, k.rb, lmin, lmax), 0);
    EXPECT_NEAR(lmin, k.lmin, 1e-12) << k.ra << " " << k.rb;
    EXPECT_NEAR(lmax, k.lmax, 1e-9) << k.ra << " " << k.rb;
  }
  struct Bracket {
    f64 r, q, lo, hi;
  };
  const Bracket brackets[] = {
      {100, 0.001, 1.0, f32(3.12f) * 200},
      {1e6, 0.0, f32(1.04f) / 30000.0 * 1e6, f32(3.12f) * 2e6},
      {100, 5.0, 50.0, f32(3.12f) * 200},
  };
  for (const Bracket& b : brackets) {
    f64 lo = kU, hi = kU;
    EXPECT_EQ(ELM_LENGTH_BRACKET(b.r, b.q, lo, hi), 0);
    EXPECT_NEAR(lo, b.lo, 1e-9) << b.r;
    EXPECT_NEAR(hi, b.hi, 1e-9) << b.r;
  }
  EXPECT_NEAR(f32(1.04f) / 30000.0 * 1e6, 34.66666539510091, 1e-9);
}

TEST(FresnelEgg, SetupByWinding) {
  const f64 a = 20.0;
  for (const auto& c :
       {std::pair{-3, f32(2.5065f)}, std::pair{0, f32(2.5065f)}, std::pair{2, f32(5.605f)},
        std::pair{6, f32(9.0378f)}, std::pair{9, f32(9.0378f)}}) {
    f64 z[9];
    for (f64& v : z) v = kU;
    f64 es = kU, s = kU, h = kU, smax = kU;
    CLO_FRESNEL_SETUP(a, z[0], z[1], z[2], z[3], z[4], 0.5, es, s, z[5], z[6], z[7], z[8], c.first,
                      h, smax);
    for (f64 v : z) EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(s, std::sqrt(kPiD) * a, 1e-12);
    EXPECT_NEAR(es, 0.5 / (std::sqrt(kPiD) * a), 1e-15);
    EXPECT_EQ(h, f32(2.5065f) * a);
    EXPECT_EQ(smax, c.second * a) << c.first;
  }
}

TEST(FresnelEgg, FindsTheStationsOfAGivenRatio) {
  // The ratio of the stations 30 and 60 on the clothoid of parameter 30, k = 2,
  // computed from the integrated curve; the search must come back to them.
  const f64 a = 30.0, k = 2.0;
  f64 m1x, m1y, m2x, m2y;
  centre_at(a, 30.0, m1x, m1y);
  centre_at(a, 60.0, m2x, m2y);
  const f64 target = std::hypot(m2x - m1x, m2y - m1y) / (a * a / 30.0);
  f64 o[16];
  for (f64& v : o) v = kU;
  CLO_BY_FRESNEL(a, k, target, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10],
                 o[11], o[12], o[13], o[14], o[15]);
  const f64 s1 = o[8], s2 = o[9];
  EXPECT_NEAR(s1, 30.0, 1e-7);
  EXPECT_NEAR(s2, 60.0, 2e-7);
  EXPECT_NEAR(s2 / s1, k, 1e-12);
  EXPECT_NEAR(o[0], m1x, 1e-6);  // M1
  EXPECT_NEAR(o[1], m1y, 1e-6);
  EXPECT_NEAR(o[4], m2x, 1e-6);  // M2
  EXPECT_NEAR(o[5], m2y, 1e-6);
  f64 x = 0, y = 0;
  oracle::clothoid_xy(a, s2, x, y);
  EXPECT_NEAR(o[6], x, 1e-6);  // P2
  EXPECT_NEAR(o[7], y, 1e-6);
  EXPECT_EQ(o[10], o[2]);  // (c1x, c1y) = P1
  EXPECT_EQ(o[11], o[3]);
  // T lies on both tangents: perpendicular to the radii at P1 and P2.
  const f64 tx = o[14], ty = o[15];
  EXPECT_NEAR((tx - o[2]) * (o[0] - o[2]) + (ty - o[3]) * (o[1] - o[3]), 0.0, 1e-6);
  EXPECT_NEAR((tx - o[6]) * (o[4] - o[6]) + (ty - o[7]) * (o[5] - o[7]), 0.0, 1e-6);
  // A ratio of 40000 puts s1 within A * 1e-4 of the origin: the stations
  // are still those of the integrated clothoid.
  {
    const f64 kk = 4e4, sa = 0.0015;
    centre_at(a, sa, m1x, m1y);
    centre_at(a, kk * sa, m2x, m2y);
    const f64 t = std::hypot(m2x - m1x, m2y - m1y) / (a * a / sa);
    f64 p[16];
    CLO_BY_FRESNEL(a, kk, t, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10],
                   p[11], p[12], p[13], p[14], p[15]);
    EXPECT_NEAR(p[8], sa, 1e-9);
    EXPECT_NEAR(p[5], m2y, 1e-6);
    // About 6e5 from the origin, where the ratio's tolerance of 1e-12 leaves
    // s1 a few 1e-11 off and so the radius a hundredth.
    EXPECT_NEAR(p[1], m1y, 0.05);
  }
  // A target that is not a number still ends (the step runs out).
  CLO_BY_FRESNEL(a, k, std::nan(""), o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9],
                 o[10], o[11], o[12], o[13], o[14], o[15]);
  EXPECT_TRUE(std::isfinite(o[8]));
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_transition_limits
