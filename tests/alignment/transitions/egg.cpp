// The egg of two nested circles, the clothoid length for a shift and the
// clothoid by shift, against the clothoid integrated numerically: an egg
// element starts with its centre of curvature at circle 1's centre and ends
// with it at circle 2's (G2 at both joints), the second element is the
// first's mirror image across the line of centres, and the window's lower
// end is Rbig q(k) with q from the integrated clothoid (q(2) = 0.40565651).
#include "alignment/transitions/egg.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_egg {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

struct Egg {
  f64 dmax = kU, dmin = kU;
  Element e1, e2;
};

i32 egg(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, Egg& g) {
  return CCT_EGG(x1, y1, r1, x2, y2, r2, g.dmax, g.dmin, g.e1.r1, g.e1.r2, g.e1.l, g.e1.x, g.e1.y,
                 g.e1.dx, g.e1.dy, g.e2.r1, g.e2.r2, g.e2.l, g.e2.x, g.e2.y, g.e2.dx, g.e2.dy);
}

// Centre of curvature of the clothoid of parameter a at station s, and the
// egg ratio of the stations s0 / k and s0 (the centre distance over the
// radius at s0 / k), from the integrated clothoid.
void centre_at(f64 a, f64 s, f64& mx, f64& my) {
  f64 x = 0, y = 0;
  oracle::clothoid_xy(a, s, x, y);
  const f64 r = a * a / s, tau = s * s / (2.0 * a * a);
  mx = x - r * std::sin(tau);
  my = y + r * std::cos(tau);
}
f64 ratio_at(f64 k, f64 s0) {
  const f64 a = 30.0, s1 = s0 / k;
  f64 m0x, m0y, m1x, m1y;
  centre_at(a, s0, m0x, m0y);
  centre_at(a, s1, m1x, m1y);
  return std::hypot(m1x - m0x, m1y - m0y) / (a * a / s1);
}
constexpr f64 kS0 = f32(2.5065f) * 30.0;  // the longest egg's smaller-radius station

// Mirror image of P in the line through A and B.
void mirror(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py, f64& mx, f64& my) {
  const f64 ux = bx - ax, uy = by - ay, t = ((px - ax) * ux + (py - ay) * uy) / (ux * ux + uy * uy);
  mx = 2.0 * (ax + t * ux) - px;
  my = 2.0 * (ay + t * uy) - py;
}

// Both elements join circle 1 to circle 2 with G2, are mirror images across
// the line of centres, and have the radii of the circle order.
void expect_egg(const Egg& g, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 tol) {
  const f64 rbig = std::fmax(r1, r2), rsmall = std::fmin(r1, r2);
  const bool one_big = r1 >= r2;
  EXPECT_EQ(g.e1.r1, one_big ? rbig : -rsmall);
  EXPECT_EQ(g.e1.r2, one_big ? rsmall : rbig);
  EXPECT_EQ(g.e2.r1, -g.e1.r1);
  EXPECT_EQ(g.e2.r2, g.e1.r2);
  EXPECT_EQ(g.e2.l, g.e1.l);
  EXPECT_GT(g.e1.l, 0.0);
  for (const Element* e : {&g.e1, &g.e2}) {
    EXPECT_NEAR(std::hypot(e->x - x1, e->y - y1), r1, tol);  // starts on circle 1
    expect_centre(*e, 0.0, x1, y1, tol);
    expect_centre(*e, e->l, x2, y2, tol);
  }
  f64 mx = 0, my = 0;
  mirror(x1, y1, x2, y2, g.e1.x, g.e1.y, mx, my);
  EXPECT_NEAR(g.e2.x, mx, tol);
  EXPECT_NEAR(g.e2.y, my, tol);
}

TEST(Egg, WindowFigures) {
  // q(2) = 0.40565651: circles of radii 100 and 50 have eggs for centre
  // distances between 40.565651 and 50.
  EXPECT_NEAR(ratio_at(2.0, kS0), 0.40565651, 5e-9);
  Egg g;
  ASSERT_EQ(egg(0, 0, 100, 45, 0, 50, g), 0);
  EXPECT_NEAR(g.dmax, 50.0, 1e-12);
  EXPECT_NEAR(g.dmin, 40.565651, 5e-7);
  expect_egg(g, 0, 0, 100, 45, 0, 50, 1e-8);
  // E1 turns clockwise from the big circle, E2 counter-clockwise.
  EXPECT_EQ(g.e1.r1, 100.0);
  EXPECT_EQ(g.e2.r1, -100.0);
  // The other order: from the small circle, E1 counter-clockwise.
  Egg h;
  ASSERT_EQ(egg(45, 0, 50, 0, 0, 100, h), 0);
  EXPECT_NEAR(h.dmax, 50.0, 1e-12);
  EXPECT_NEAR(h.dmin, 40.565651, 5e-7);
  EXPECT_EQ(h.e1.r1, -50.0);
  EXPECT_EQ(h.e1.r2, 100.0);
  EXPECT_EQ(h.e2.r1, 50.0);
  expect_egg(h, 45, 0, 50, 0, 0, 100, 1e-8);
  EXPECT_NEAR(h.e1.l, g.e1.l, 1e-9);
  // Centres 30 apart lie below the window.
  Egg n;
  EXPECT_EQ(egg(0, 0, 100, 30, 0, 50, n), cct::kNoEgg);
  EXPECT_NEAR(n.dmax, 50.0, 1e-12);
  EXPECT_NEAR(n.dmin, 40.565651, 5e-7);
  EXPECT_TRUE(n.e1.untouched());
  EXPECT_TRUE(n.e2.untouched());
}

TEST(Egg, JoinsTheCirclesWithG2) {
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
    f64 share;  // the centre distance: dmin + share (dmax - dmin)
    f64 tol;
  };
  const Case cases[] = {
      {0, 0, 100, 0, 0, 50, 0.5, 1e-8},
      {10, 20, 300, 0, 0, 60, 0.02, 1e-8},        // near the window's lower end
      {-50, 80, 80, 0, 0, 400, 0.97, 1e-8},       // small circle first, near dmax
      {1000, 2000, 2500, 0, 0, 2000, 0.3, 1e-7},  // k = 1.25
      {0, 0, 900000, 0, 0, 30, 0.4, 1e-3},        // k = 30000: the mended ratio
      {0, 0, 30, 0, 0, 900000, 0.6, 1e-3},
  };
  const f64 dirs[] = {0.0, 2.2, -1.0};
  for (const Case& c : cases) {
    for (const f64 a : dirs) {
      SCOPED_TRACE(testing::Message() << "r1 " << c.r1 << " r2 " << c.r2 << " dir " << a);
      const f64 rbig = std::fmax(c.r1, c.r2), k = rbig / std::fmin(c.r1, c.r2);
      const f64 dmin = rbig * ratio_at(k, kS0), dmax = (1.0 - 1.0 / k) * rbig;
      const f64 d = dmin + c.share * (dmax - dmin);
      const f64 x2 = c.x1 + d * std::cos(a), y2 = c.y1 + d * std::sin(a);
      Egg g;
      ASSERT_EQ(egg(c.x1, c.y1, c.r1, x2, y2, c.r2, g), 0);
      EXPECT_NEAR(g.dmax, dmax, 1e-12 * rbig);
      EXPECT_NEAR(g.dmin, dmin, 1e-9 * rbig);
      expect_egg(g, c.x1, c.y1, c.r1, x2, y2, c.r2, c.tol);
    }
  }
}

TEST(Egg, LongestEggsTurnBeyondTheEvaluatorsLimit) {
  // k = 100 with the smaller-radius end at station 75.19 of the reference
  // clothoid: the egg turns (75.19^2 - 0.7519^2) / 1800 = 3.1405 rad. From
  // the small circle it is the big-circle egg travelled back, which the
  // element evaluator cannot reverse; it still starts on circle 1.
  const f64 d = 200.0 * ratio_at(100.0, 75.19);
  for (const bool small_first : {true, false}) {
    Egg g;
    const f64 r1 = small_first ? 2.0 : 200.0, r2 = small_first ? 200.0 : 2.0;
    ASSERT_EQ(egg(0, 0, r1, d, 0, r2, g), 0);
    EXPECT_NEAR(g.e1.l * (1.0 / 2.0 + 1.0 / 200.0) / 2.0, 3.1405, 1e-4);
    expect_egg(g, 0, 0, r1, d, 0, r2, 1e-7);
  }
}

TEST(Egg, TouchingInside) {
  // Circle 2 (50) touches circle 1 (100) from inside at (-100, 0), and the
  // same the other way round.
  for (const bool big_first : {true, false}) {
    Egg g;
    const f64 x1 = big_first ? 0 : -50, r1 = big_first ? 100 : 50;
    const f64 x2 = big_first ? -50 : 0, r2 = big_first ? 50 : 100;
    ASSERT_EQ(egg(x1, 0, r1, x2, 0, r2, g), 0);
    EXPECT_EQ(g.dmax, 0.0);
    EXPECT_EQ(g.dmin, 0.0);
    EXPECT_EQ(g.e1.r1, r1);
    EXPECT_EQ(g.e2.r1, -r1);
    EXPECT_EQ(g.e1.r2, r2);
    EXPECT_EQ(g.e2.r2, r2);
    for (const Element* e : {&g.e1, &g.e2}) {
      EXPECT_EQ(e->l, 0.0);
      EXPECT_NEAR(e->x, -100.0, 1e-12);
      EXPECT_NEAR(e->y, 0.0, 1e-12);
      EXPECT_NEAR(std::hypot(e->dx, e->dy), 10.0, 1e-12);
    }
    // Clockwise about circle 1's centre at the touching point: heading +y.
    EXPECT_NEAR(g.e1.dy, 10.0, 1e-12);
    EXPECT_EQ(g.e2.dx, -g.e1.dx);
    EXPECT_EQ(g.e2.dy, -g.e1.dy);
  }
}

TEST(Egg, NoEgg) {
  struct Case {
    f64 x2, y2, r2;
  };
  const Case cases[] = {
      {0, 0, 50},    // concentric
      {30, 0, 100},  // equal radii
      {80, 0, 50},   // cutting
      {500, 0, 50},  // apart
      {150, 0, 50},  // touching outside
      {2, 0, 55},    // nested, below the window
  };
  for (const Case& c : cases) {
    Egg g;
    EXPECT_EQ(egg(0, 0, 100, c.x2, c.y2, c.r2, g), cct::kNoEgg) << c.x2 << " " << c.r2;
    const f64 k = 100.0 / std::fmin(100.0, c.r2);
    EXPECT_NEAR(g.dmax, (1.0 - 1.0 / k) * 100.0, 1e-12);
    EXPECT_NEAR(g.dmin, 100.0 * ratio_at(k, kS0), 1e-9);
    EXPECT_TRUE(g.e1.untouched());
    EXPECT_TRUE(g.e2.untouched());
  }
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  for (const f64 bad : {0.0, -50.0, nan, inf}) {
    Egg g;
    EXPECT_EQ(egg(0, 0, 100, 10, 0, bad, g), cct::kBadRadius);
    EXPECT_EQ(egg(0, 0, bad, 10, 0, 50, g), cct::kBadRadius);
    EXPECT_EQ(g.dmax, kU);
    EXPECT_TRUE(g.e1.untouched());
  }
}

TEST(Egg, AHairBelowTheDifferenceOfTheRadii) {
  // A centre distance 1e-8 Rbig short of touching: the reference stations
  // lie near the clothoid's origin; the solve ends at once and the short egg
  // still joins the circles.
  const f64 rbig = 1e4, rsmall = 5e3, d = rbig - rsmall - 1e-4;
  Egg g;
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(egg(0, 0, rbig, d, 0, rsmall, g), 0);
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0);
  EXPECT_LT(ms.count(), 1000.0);
  expect_egg(g, 0, 0, rbig, d, 0, rsmall, 1e-6);
  // Shift p = L^2 (1/Rsmall - 1/Rbig) / 24 for a short clothoid.
  EXPECT_NEAR(g.e1.l, std::sqrt(24.0 * 1e-4 / (1.0 / rsmall - 1.0 / rbig)), 1e-3);
}

// The length for a shift, checked by the clothoid it names: leaving the big
// circle about the origin at (0, Rbig) with that length, the integrated
// clothoid's end centre lies Rbig - Rsmall - P from the origin (from a
// straight: Rsmall + P from it).
f64 shift_of(f64 r1, f64 r2, f64 l) {
  const f64 rbig = std::fmax(r1, r2), rsmall = std::fmin(r1, r2);
  f64 cx = 0, cy = 0;
  if (rbig > 999990.0) {
    Element e{1e20, rsmall, l, 0, 0, 1, 0};
    e.curve().centre(l, cx, cy);
    return std::fabs(cy) - rsmall;
  }
  Element e{rbig, rsmall, l, 0, rbig, 1, 0};
  e.curve().centre(l, cx, cy);
  return rbig - rsmall - std::hypot(cx, cy);
}

TEST(LengthForShift, GivesTheClothoidOfThatShift) {
  struct Case {
    f64 r1, r2, p;
  };
  const Case cases[] = {
      {100, 50, 3.0}, {50, 100, 3.0}, {400, 80, 40.0}, {1e6, 100, 1.04}, {100, 1e20, 20.0},
  };
  for (const Case& c : cases) {
    f64 l = kU, p = c.p;
    ASSERT_EQ(CCT_LENGTH_FOR_SHIFT(c.r1, c.r2, l, p), 0) << c.r1 << " " << c.r2;
    EXPECT_NEAR(p, c.p, 1e-6);
    EXPECT_NEAR(shift_of(c.r1, c.r2, l), c.p, 1e-6) << c.r1 << " " << c.r2;
  }
  // From a straight into 100 with the shift 1.04: about 50 (p = L^2 / 24 R).
  f64 l = kU, p = 1.04;
  ASSERT_EQ(CCT_LENGTH_FOR_SHIFT(1e6, 100, l, p), 0);
  EXPECT_NEAR(l, 50.0, 0.05);
  // Touching circles: length 0.
  for (const f64 zero : {0.0, 5e-7, -5e-7}) {
    l = kU;
    p = zero;
    EXPECT_EQ(CCT_LENGTH_FOR_SHIFT(100, 50, l, p), 0);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(p, zero);
  }
}

TEST(LengthForShift, NoSuchClothoid) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 r1, r2, p;
    i32 code;
  };
  const Case cases[] = {
      {100, 50, 9.5, 1},    // beyond the window (max shift 50 - 40.57)
      {100, 50, -1.0, 1},   // negative
      {100, 50, 95.0, 1},   // above Rbig - Rsmall: the small centre past the big one
      {100, 50, 50.0, 1},   // concentric
      {100, 100, 1.0, 1},   // equal radii
      {1e20, 100, 200, 1},  // from a straight: tangent angle above 3.13
      {1e20, 100, -1, 1},  {100, 1e20, nan, 1}, {0, 50, 1.0, 2},
      {100, -5, 1.0, 2},   {nan, 50, 1.0, 2},
  };
  for (const Case& c : cases) {
    f64 l = kU, p = c.p;
    EXPECT_EQ(CCT_LENGTH_FOR_SHIFT(c.r1, c.r2, l, p), c.code) << c.r1 << " " << c.r2 << " " << c.p;
    EXPECT_EQ(l, kU);
    if (!std::isnan(c.p)) {
      EXPECT_EQ(p, c.p);
    }
  }
}

struct ByShift {
  f64 xe = kU, ye = kU;
  Element e;
};

i32 by_shift(f64 xc, f64 yc, f64 rc, f64 xs, f64 ys, i32 t, f64 r2, f64& p, ByShift& o) {
  return CCT_CLOTHOID_BY_SHIFT(xc, yc, rc, xs, ys, t, r2, p, o.xe, o.ye, o.e.r1, o.e.r2, o.e.l,
                               o.e.x, o.e.y, o.e.dx, o.e.dy);
}

TEST(ClothoidByShift, ReachesTheCentreAtTheShift) {
  // Leaving the circle about C, the end circle's centre lies
  // Rbig - Rsmall - P from C, either way round.
  const f64 xc = 100, yc = -40;
  for (const auto& [rc, r2] : {std::pair{100.0, 50.0}, std::pair{50.0, 100.0}}) {
    for (const i32 t : {1, 2}) {
      f64 p = 3.0;
      ByShift o;
      ASSERT_EQ(by_shift(xc, yc, rc, xc, yc + rc, t, r2, p, o), 0) << rc << " " << t;
      EXPECT_NEAR(std::hypot(o.xe - xc, o.ye - yc), 50.0 - 3.0, 1e-7);
      EXPECT_EQ(o.e.r1, t == 1 ? rc : -rc);
      expect_centre(o.e, 0.0, xc, yc, 1e-8);
      expect_centre(o.e, o.e.l, o.xe, o.ye, 1e-7);
      EXPECT_EQ(p, 3.0);
    }
  }
  // Into a straight: the shift built is written back.
  f64 p = 20.0;
  ByShift o;
  ASSERT_EQ(by_shift(0, 0, 100, 0, 100, 1, 999999, p, o), 0);
  EXPECT_NEAR(p, 20.0, 1e-6);
  EXPECT_NEAR(shift_of(100, 1e20, o.e.l), 20.0, 1e-6);
  // Failures write nothing: off the circle, no length for the shift, a turn
  // code without a sense.
  const struct {
    f64 ys, p;
    i32 t, code;
  } bad[] = {{100.002, 3.0, 1, -1}, {100.0, 30.0, 1, 1}, {100.0, 3.0, 0, 1}, {100.002, 30.0, 1, 1}};
  for (const auto& b : bad) {
    f64 q = b.p;
    ByShift n;
    EXPECT_EQ(by_shift(0, 0, 100, 0, b.ys, b.t, 50, q, n), b.code) << b.ys << " " << b.p;
    EXPECT_TRUE(n.e.untouched());
    EXPECT_EQ(n.xe, kU);
    EXPECT_EQ(q, b.p);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_egg
