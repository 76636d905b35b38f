// A clothoid leaving or reaching a circle, against the clothoid integrated
// numerically: it starts (ends) with its centre of curvature at the
// circle's centre, (XE, YE) is its centre of curvature at the other end,
// and LMAX is the stretch between the two radii of the clothoid that turns
// through 2.5065^2 / 2 rad from its straight origin.
#include "alignment/transitions/circle_clothoid.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "alignment/transitions/records.hpp"
#include "support/fast_plain.hpp"

namespace tarvik::test_alignment_transitions_circle_clothoid {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

constexpr f64 kHalfTurn = 2.506500005722046;  // station / A where the tangent has turned ~pi

// LMAX by hand: on a clothoid of parameter A the radius at station s is
// A^2 / s, so between Rbig and Rsmall it runs A^2 (1/Rsmall - 1/Rbig); with
// the smaller radius at station 2.5065 A, A = 2.5065 Rsmall.
f64 lmax_by_hand(f64 ra, f64 rb) {
  const f64 rs = std::fmin(ra, rb), rg = std::fmax(ra, rb);
  const f64 a = kHalfTurn * rs;
  return a * a * (1.0 / rs - 1.0 / rg);
}

struct Out {
  f64 lmax = kU, xe = kU, ye = kU;
  Element e;
};

i32 leave(f64 xc, f64 yc, f64 rc, f64 xs, f64 ys, i32 t, f64 r2, f64 l, Out& o) {
  return CCT_CLOTHOID_FROM_CIRCLE(xc, yc, rc, xs, ys, t, r2, l, o.lmax, o.xe, o.ye, o.e.r1, o.e.r2,
                                  o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy);
}
i32 reach(f64 xc, f64 yc, f64 rc, f64 xs, f64 ys, i32 t, f64 r2, f64 l, Out& o) {
  return CCT_CLOTHOID_TO_CIRCLE(xc, yc, rc, xs, ys, t, r2, l, o.lmax, o.xe, o.ye, o.e.r1, o.e.r2,
                                o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy);
}

struct Case {
  f64 xc, yc, rc, angle, r2, l;  // start at rc (cos, sin)(angle) from the centre
};
const Case kCases[] = {
    {0, 0, 100, 0.3, 400, 120},                // towards a flatter radius
    {1000, -500, 400, 2.0, 100, 300},          // towards a sharper one
    {-20, 35, 250, -1.2, 250.5, 0.2},          // nearly equal radii, a short one
    {0, 0, 100, 4.0, 999999, 600},             // into a straight
    {5, 5, 30, 1.0, 999999, 150},              // radius ratio above 25065
    {0, 0, 30, 0.5, 900000, 120},              // ... with a finite far radius
    {300, 200, 50, 3.0, 5000, 0.999 * 310.4},  // close to LMAX
};

TEST(ClothoidFromCircle, StartsOnTheCircleAndEndsOnItsEndCircle) {
  for (const Case& k : kCases) {
    const f64 xs = k.xc + k.rc * std::cos(k.angle), ys = k.yc + k.rc * std::sin(k.angle);
    for (i32 t : {1, 2, -1, -2}) {
      SCOPED_TRACE(testing::Message() << "rc " << k.rc << " r2 " << k.r2 << " t " << t);
      Out o;
      ASSERT_EQ(leave(k.xc, k.yc, k.rc, xs, ys, t, k.r2, k.l, o), 0);
      const f64 sense = (t == 1 || t == -1) ? 1.0 : -1.0;
      EXPECT_EQ(o.e.r1, sense * k.rc);
      EXPECT_EQ(o.e.r2, k.r2);
      EXPECT_EQ(o.e.l, k.l);
      EXPECT_EQ(o.e.x, xs);
      EXPECT_EQ(o.e.y, ys);
      EXPECT_NEAR(std::hypot(o.e.dx, o.e.dy), 1.0, 1e-12);
      EXPECT_NEAR(o.lmax, lmax_by_hand(k.rc, k.r2), 1e-9 * o.lmax);
      const f64 tol = 1e-9 * std::fmax(k.rc, 1.0) + 1e-9 * k.l;
      expect_centre(o.e, 0.0, k.xc, k.yc, tol);
      if (k.r2 > 999995.0) {
        // A straight end: its centre lies at the 1e20 of infinity.
        EXPECT_GT(std::hypot(o.xe - xs, o.ye - ys), 1e19);
      } else {
        expect_centre(o.e, k.l, o.xe, o.ye, 1e-9 * k.r2 + 1e-8);
      }
    }
  }
}

TEST(ClothoidFromCircle, LengthLimit) {
  // The figures: about 628 for 100 into 999999, 188.47 for 30 (a ratio
  // above 25065, where s1 lies within 1e-4 A of the clothoid's origin).
  Out o;
  EXPECT_EQ(leave(0, 0, 100, 100, 0, 1, 999999, 700, o), 1);
  EXPECT_NEAR(o.lmax, 628.19, 0.01);
  EXPECT_TRUE(o.e.untouched());
  EXPECT_EQ(o.xe, kU);
  o = Out{};
  EXPECT_EQ(leave(0, 0, 30, 0, 30, 1, 999999, 200, o), 1);
  EXPECT_NEAR(o.lmax, 188.47, 0.01);
  for (const f64 r2 : {1e20, 1e6, 3e5, 2e5}) {
    f64 f = 0.0;
    CCT_LENGTH_LIMIT_FACTOR(r2 / 30.0, f);
    EXPECT_NEAR(r2 * f, lmax_by_hand(30.0, r2), 1e-9) << r2;
  }
  f64 f = kU;
  CCT_LENGTH_LIMIT_FACTOR(1.0, f);
  EXPECT_EQ(f, 0.0);
  // Equal radii leave no length.
  o = Out{};
  EXPECT_EQ(leave(0, 0, 80, 0, -80, 2, 80, 0.2, o), 1);
  EXPECT_EQ(o.lmax, 0.0);
  // Just below LMAX into a straight the clothoid turns L / (2 R) = 3.1405
  // rad, more than the 3.14 the evaluator takes: LMAX and E, not the centre.
  o = Out{};
  EXPECT_EQ(leave(0, 0, 100, 100, 0, 1, 999999, 628.1, o), 2);
  EXPECT_NEAR(o.lmax, 628.19, 0.01);
  EXPECT_EQ(o.e.l, 628.1);
  EXPECT_EQ(o.e.r1, 100.0);
  EXPECT_EQ(o.xe, kU);
  EXPECT_EQ(o.ye, kU);
}

TEST(ClothoidFromCircle, ZeroLength) {
  for (const f64 l : {0.05, 0.0, -0.05}) {
    for (const i32 t : {1, -2}) {
      Out o;
      ASSERT_EQ(leave(10, 20, 50, 10, 70, t, 80, l, o), 0) << l;
      EXPECT_EQ(o.lmax, kU);  // not written
      EXPECT_EQ(o.e.r1, t == 1 ? 50.0 : -50.0);
      EXPECT_EQ(o.e.r2, 80.0);
      EXPECT_EQ(o.e.l, 0.0);
      EXPECT_EQ(o.e.x, 10.0);
      EXPECT_EQ(o.e.y, 70.0);
      // Tangent of length 10 at the top of the circle: +x clockwise, -x
      // counter-clockwise; the end circle's centre 80 from the start
      // towards the centre.
      EXPECT_NEAR(o.e.dx, t == 1 ? 10.0 : -10.0, 1e-12);
      EXPECT_NEAR(o.e.dy, 0.0, 1e-12);
      EXPECT_NEAR(o.xe, 10.0, 1e-12);
      EXPECT_NEAR(o.ye, -10.0, 1e-12);
    }
  }
}

TEST(ClothoidFromCircle, StartPoint) {
  // 0.002 off the circle: refused with a positive turn code, taken as it is
  // with a negative one (the tangent perpendicular to the radius there).
  Out o;
  EXPECT_EQ(leave(0, 0, 100, 100.002, 0, 1, 300, 50, o), -1);
  EXPECT_EQ(o.lmax, kU);
  EXPECT_TRUE(o.e.untouched());
  EXPECT_EQ(leave(0, 0, 100, 100.0005, 0, 2, 300, 50, o), 0);  // within 0.001
  o = Out{};
  ASSERT_EQ(leave(0, 0, 100, 100.002, 0, -1, 300, 50, o), 0);
  EXPECT_EQ(o.e.x, 100.002);
  EXPECT_NEAR(o.e.dx, 0.0, 1e-15);
  EXPECT_NEAR(o.e.dy, -1.0, 1e-15);  // clockwise about the centre
  // The element's centre of curvature at the start lies 100 right of it.
  expect_centre(o.e, 0.0, 0.002, 0.0, 1e-9);
}

TEST(ClothoidFromCircle, RefusedInput) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Bad {
    f64 xc, rc, xs, r2, l;
    i32 t;
  };
  const Bad bad[] = {
      {0, 100, 100, 300, 50, 0},         {0, 100, 100, 300, 50, 3},
      {0, 100, 100, 300, 50, -3},        {0, 100, 100, 300, 50, INT32_MIN},
      {0, 0, 0.0005, 300, 50, -1},       {0, -100, -100, 300, 50, -1},
      {0, 100, 100, 0, 50, 1},           {0, 100, 100, -300, 50, 1},
      {0, 100, 100, 300, f32(-0.1f), 1}, {0, 100, 100, 300, -50, 2},
      {nan, 100, 100, 300, 50, -1},      {0, nan, 100, 300, 50, -1},
      {0, 100, 100, nan, 50, 1},         {0, 100, 100, inf, 50, 1},
      {0, 100, 100, 300, nan, 1},        {0, 100, 0, 300, 50, -2},  // start at the centre
  };
  for (const Bad& b : bad) {
    Out o;
    EXPECT_EQ(leave(b.xc, 0, b.rc, b.xs, 0, b.t, b.r2, b.l, o), cct::kBadInput)
        << b.rc << " " << b.r2 << " " << b.l << " " << b.t;
    EXPECT_TRUE(o.e.untouched());
    EXPECT_EQ(o.lmax, kU);
    EXPECT_EQ(o.xe, kU);
  }
}

TEST(ClothoidFromCircle, FastEqualsPlain) {
  std::mt19937_64 g(27101);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (i32 n = 0; n < 3000; ++n) {
    const f64 xc = 1e4 * u(g), yc = 1e4 * u(g), rc = 5.0 * std::pow(1000.0, u(g));
    const f64 a = 7.0 * u(g), off = u(g) < 0.1 ? 0.01 : 0.0;
    const f64 xs = xc + (rc + off) * std::cos(a), ys = yc + rc * std::sin(a);
    const f64 r2 = u(g) < 0.2 ? 1e20 : rc * (0.1 + 10.0 * u(g));
    const f64 l = u(g) < 0.05 ? 0.05 : 7.0 * rc * u(g);  // beyond LMAX too
    const i32 t = static_cast<i32>(5.0 * u(g)) - 2;      // -2 .. 2
    Out f, p;
    const i32 cf = leave(xc, yc, rc, xs, ys, t, r2, l, f);
    const i32 cp =
        CCT_CLOTHOID_FROM_CIRCLE_plain(xc, yc, rc, xs, ys, t, r2, l, p.lmax, p.xe, p.ye, p.e.r1,
                                       p.e.r2, p.e.l, p.e.x, p.e.y, p.e.dx, p.e.dy);
    ASSERT_EQ(cf, cp);
    const std::vector<f64> fv{f.lmax, f.xe,  f.ye,  f.e.r1, f.e.r2,
                              f.e.l,  f.e.x, f.e.y, f.e.dx, f.e.dy};
    const std::vector<f64> pv{p.lmax, p.xe,  p.ye,  p.e.r1, p.e.r2,
                              p.e.l,  p.e.x, p.e.y, p.e.dx, p.e.dy};
    EXPECT_TRUE(support::same_bits(fv, pv)) << "case " << n << " code " << cf;
  }
}

TEST(ClothoidToCircle, ArrivesOnTheCircle) {
  const f64 xc = 40, yc = -10, rc = 120, a = 0.7;
  const f64 xs = xc + rc * std::cos(a), ys = yc + rc * std::sin(a);
  for (const f64 r2 : {999999.0, 500.0, 60.0}) {
    for (const i32 t : {1, 2, -1, 0}) {
      SCOPED_TRACE(testing::Message() << "r2 " << r2 << " t " << t);
      Out o;
      ASSERT_EQ(reach(xc, yc, rc, xs, ys, t, r2, 90, o), 0);
      // Only 1 arrives clockwise.
      const f64 sense = t == 1 ? 1.0 : -1.0;
      EXPECT_EQ(o.e.r1, sense * r2);
      EXPECT_EQ(o.e.r2, rc);
      EXPECT_EQ(o.e.l, 90.0);
      EXPECT_NEAR(o.lmax, lmax_by_hand(rc, r2), 1e-9);
      f64 ex = 0, ey = 0;
      transitions_test::end_point(o.e, ex, ey);
      EXPECT_NEAR(ex, xs, 1e-8);
      EXPECT_NEAR(ey, ys, 1e-8);
      expect_centre(o.e, o.e.l, xc, yc, 1e-8);
      if (r2 < 999995.0) expect_centre(o.e, 0.0, o.xe, o.ye, 1e-8);
    }
  }
  // Length 0: the element at the point, turning as asked, with the end
  // circle's centre towards the circle's.
  Out o;
  ASSERT_EQ(reach(0, 0, 100, 0, 100, 1, 50, 0.0, o), 0);
  EXPECT_EQ(o.e.r1, 50.0);
  EXPECT_EQ(o.e.r2, 100.0);
  EXPECT_EQ(o.e.x, 0.0);
  EXPECT_EQ(o.e.y, 100.0);
  EXPECT_NEAR(o.e.dx, 10.0, 1e-12);  // clockwise over the top
  EXPECT_NEAR(o.ye, 50.0, 1e-12);
  // The start is always tested; failures write no element.
  o = Out{};
  EXPECT_EQ(reach(0, 0, 100, 0, 100.002, -1, 50, 10, o), -1);
  EXPECT_EQ(reach(0, 0, 100, 0, 100, 1, 50, 400, o), 1);
  EXPECT_NEAR(o.lmax, lmax_by_hand(100, 50), 1e-9);
  EXPECT_TRUE(o.e.untouched());
  EXPECT_EQ(reach(0, 0, -100, 0, 100, 1, 50, 10, o), cct::kBadInput);
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_circle_clothoid
