// Single transitions from a straight into a circle, against clothoids
// integrated from their definition (support/clothoid_oracle.hpp): each
// clothoid leaves its straight along it, turns through tau = L / (2|R|)
// into |R|, its end circle's centre is the returned or given centre, the
// shift is that centre's distance from the straight less |R|, N lies on the
// straight and on the end normal, K is the normal's length, and the tangent
// vector reaches the end tangent. The reversed forms describe the same kind
// of curve from the circle end. Both turning senses.
#include "alignment/vertex/single/single_transition.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/elements.hpp"

namespace tarvik::test_alignment_vertex_single_single_transition {

namespace {

using elem::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write
const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
constexpr f64 kDeg = 0.0174532925199433;

struct Line {
  f64 x1, y1, x2, y2;
  f64 heading() const { return std::atan2(y2 - y1, x2 - x1); }
};

struct Out {
  f64 xc = kU, yc = kU, xn = kU, yn = kU, p = kU, k = kU;
  elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
  f64 xq = kU, yq = kU, xs = kU, ys = kU;
  bool untouched() const {
    for (const f64 v :
         {xc, yc, xn, yn, p, k, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, xq, yq, xs, ys})
      if (v != kU) return false;
    return true;
  }
};

// A clothoid from the straight of heading th, turning through tau into R,
// with its end circle about (cx, cy); o holds N, P, K and the element.
void expect_from_straight(const Out& o, f64 th, f64 tau, f64 R, f64 cx, f64 cy) {
  const f64 ar = std::fabs(R), sgn = R > 0 ? 1.0 : -1.0;
  const f64 tol = 1e-8 * (ar + 2.0 * tau * ar);
  EXPECT_EQ(o.e.r1, sgn * 1e20);
  EXPECT_EQ(o.e.r2, ar);
  EXPECT_NEAR(o.e.l, 2.0 * tau * ar, 1e-12 * ar);
  const elem::Ends e = elem::ends(o.e);
  EXPECT_NEAR(elem::angle_diff(e.th0, th), 0.0, 1e-12);
  EXPECT_NEAR(elem::angle_diff(e.th1, th - sgn * tau), 0.0, 1e-10);
  EXPECT_NEAR(e.cx1, cx, tol);
  EXPECT_NEAR(e.cy1, cy, tol);
  // The shift: the centre's distance from the straight, on the turn's side.
  EXPECT_NEAR(-sgn * elem::offset(o.e.x, o.e.y, th, cx, cy) - ar, o.p, tol);
  EXPECT_NEAR(o.p, elem::shift_of(o.e.l, R), tol);
  // N on the straight and on the end normal; K from the end to N.
  if (std::fabs(std::cos(tau)) < 1e-9) {
    EXPECT_EQ(o.xn, -1e9);
    EXPECT_EQ(o.yn, -1e9);
    EXPECT_EQ(o.k, -1e9);
  } else {
    EXPECT_NEAR(elem::offset(o.e.x, o.e.y, th, o.xn, o.yn), 0.0, tol);
    EXPECT_NEAR(elem::offset(cx, cy, e.th1 + kPi / 2, o.xn, o.yn), 0.0, tol);
    EXPECT_NEAR(std::fabs(o.k), elem::dist(e.x1, e.y1, o.xn, o.yn), tol);
  }
  // The tangent vector reaches the end tangent.
  EXPECT_NEAR(elem::offset(e.x1, e.y1, e.th1, o.e.x + o.e.dx, o.e.y + o.e.dy), 0.0, tol);
}

i32 by_angle(const Line& g, f64 xs, f64 ys, f64 ang, f64 R, Out& o) {
  return TRN_BY_ANGLE(g.x1, g.y1, g.x2, g.y2, xs, ys, ang, R, o.xc, o.yc, o.xn, o.yn, o.p, o.k,
                      o.e.r1, o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy);
}

TEST(SingleTransition, ByAngleFromAStartPoint) {
  const Line lines[] = {{3, 4, 9, -4}, {0, 0, 0, 1}, {-500, 200, 1500, 900}};
  for (const Line& g : lines) {
    // A start on the line, a third of the way.
    const f64 xs = g.x1 + (g.x2 - g.x1) / 3.0, ys = g.y1 + (g.y2 - g.y1) / 3.0;
    for (const f64 ang : {0.5, 30.0, 90.0, 100.0, 178.0}) {
      for (const f64 R : {150.0, -150.0, 2.5}) {
        SCOPED_TRACE(testing::Message() << g.x2 << " " << ang << " " << R);
        Out o;
        ASSERT_EQ(by_angle(g, xs, ys, ang, R, o), 0);
        EXPECT_EQ(o.e.x, xs);
        EXPECT_EQ(o.e.y, ys);
        expect_from_straight(o, g.heading(), ang * kDeg, R, o.xc, o.yc);
      }
    }
  }
}

TEST(SingleTransition, AngleOutsideItsRangeWritesNothing) {
  const Line g{0, 0, 100, 0};
  for (const f64 ang : {179.0, 179.5, 0.0, -10.0, kNaN}) {
    Out o;
    EXPECT_EQ(by_angle(g, 0, 0, ang, 100, o), 1) << ang;
    EXPECT_TRUE(o.untouched());
  }
  // A line without a direction.
  Out o;
  EXPECT_EQ(by_angle({5, 5, 5, 5}, 5, 5, 30, 100, o), 1);
  EXPECT_TRUE(o.untouched());
}

// ---- onto a given centre, forwards ----------------------------------------

enum class By { kLength, kShift, kAngle };

i32 onto_centre(By by, const Line& g, f64 v, f64 R, f64 cx, f64 cy, Out& o) {
  switch (by) {
    case By::kLength:
      return TRN_CIRCLE_BY_LENGTH(g.x1, g.y1, g.x2, g.y2, v, R, cx, cy, o.xn, o.yn, o.p, o.k,
                                  o.e.r1, o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy, o.xq, o.yq,
                                  o.xs, o.ys);
    case By::kShift:
      o.p = v;
      return SAS_SPIRAL_TO_POINT(g.x1, g.y1, g.x2, g.y2, R, cx, cy, o.xn, o.yn, o.p, o.k, o.e.r1,
                                 o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy, o.xq, o.yq, o.xs,
                                 o.ys);
    case By::kAngle:
      return TRN_CIRCLE_BY_ANGLE(g.x1, g.y1, g.x2, g.y2, v, R, cx, cy, o.xn, o.yn, o.p, o.k, o.e.r1,
                                 o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy, o.xq, o.yq, o.xs,
                                 o.ys);
  }
  return -1;
}

// The point at offset d left of the line (d < 0: right), a along it from X1.
void beside(const Line& g, f64 a, f64 d, f64& x, f64& y) {
  const f64 th = g.heading();
  x = g.x1 + a * std::cos(th) - d * std::sin(th);
  y = g.y1 + a * std::sin(th) + d * std::cos(th);
}

TEST(SingleTransition, OntoAGivenCentre) {
  const Line lines[] = {{3, 4, 9, -4}, {-500, 200, 1500, 900}};
  // Length L = 2 tau |R| of each case; the shift of that clothoid and its
  // angle in degrees give the same curve by the other two forms.
  struct Case {
    f64 tau, R, along, off;  // off: the centre's offset left of the line
  };
  const Case cases[] = {{0.3, 120, 40, -400},
                        {0.3, -120, 40, 400},
                        {1.2, 80, -300, -90},
                        {2.5, -60, 700, 150},
                        {0.05, 900, 0, -2000}};
  for (const Line& g : lines) {
    for (const Case& k : cases) {
      f64 cx = 0, cy = 0;
      beside(g, k.along, k.off, cx, cy);
      const f64 L = 2 * k.tau * std::fabs(k.R);
      const f64 values[] = {L, elem::shift_of(L, k.R), k.tau / kDeg};
      for (const By by : {By::kLength, By::kShift, By::kAngle}) {
        SCOPED_TRACE(testing::Message()
                     << g.x2 << " tau " << k.tau << " R " << k.R << " by " << static_cast<int>(by));
        Out o;
        ASSERT_EQ(onto_centre(by, g, values[static_cast<int>(by)], k.R, cx, cy, o), 0);
        // The shift search matches its ratio within 1e-11: the angle within
        // a few 1e-10 of tau for these shifts.
        const f64 tau = by == By::kShift ? o.e.l / (2 * std::fabs(k.R)) : k.tau;
        if (by == By::kShift) {
          EXPECT_NEAR(tau, k.tau, 1e-8);
        }
        expect_from_straight(o, g.heading(), tau, k.R, cx, cy);
        // It starts on the parallel through (XS, YS), XQ a second point of it.
        EXPECT_EQ(o.xs, o.e.x);
        EXPECT_EQ(o.ys, o.e.y);
        EXPECT_NEAR(o.xq - o.xs, g.x1 - g.x2, 1e-9);
        EXPECT_NEAR(o.yq - o.ys, g.y1 - g.y2, 1e-9);
      }
    }
  }
}

TEST(SingleTransition, OntoACentreAtShiftPlusRadiusStartsOnTheLine) {
  const Line g{-500, 200, 1500, 900};
  for (const f64 R : {75.0, -75.0}) {
    const f64 L = 90, p = elem::shift_of(L, R);
    f64 cx = 0, cy = 0;
    beside(g, 350, (R > 0 ? -1.0 : 1.0) * (std::fabs(R) + p), cx, cy);
    Out o;
    ASSERT_EQ(onto_centre(By::kLength, g, L, R, cx, cy, o), 0);
    EXPECT_NEAR(elem::offset(g.x1, g.y1, g.heading(), o.xs, o.ys), 0.0, 1e-9);
    // Any other centre starts off the line.
    beside(g, 350, (R > 0 ? -1.0 : 1.0) * (std::fabs(R) + p + 10), cx, cy);
    ASSERT_EQ(onto_centre(By::kLength, g, L, R, cx, cy, o), 0);
    EXPECT_NEAR(std::fabs(elem::offset(g.x1, g.y1, g.heading(), o.xs, o.ys)), 10.0, 1e-9);
  }
}

TEST(SingleTransition, OntoACentreRefusals) {
  const Line g{0, 0, 100, 0};
  const f64 R = 100;
  // The circle cutting the line: 3 before the size is looked at; touching
  // within 0.001 goes on.
  for (const By by : {By::kLength, By::kShift, By::kAngle}) {
    Out o;
    EXPECT_EQ(onto_centre(by, g, by == By::kAngle ? 500.0 : 10.0, R, 50, -(R - 0.01), o), 3);
    if (by == By::kShift) {
      EXPECT_EQ(o.p, 10.0);
      o.p = kU;
    }
    EXPECT_TRUE(o.untouched());
    const f64 v = by == By::kLength ? 10.0 : by == By::kShift ? 0.1 : 5.0;
    EXPECT_EQ(onto_centre(by, g, v, R, 50, -(R - 0.0005), o), 0);
    EXPECT_EQ(onto_centre(by, g, v, -R, 50, R - 0.0005, o), 0);
  }
  struct Bad {
    By by;
    f64 v;
    i32 code;
  };
  const f64 limit = f32(3.09f);
  const Bad bad[] = {{By::kLength, 2 * R * limit, 2},
                     {By::kLength, 0.0, 2},
                     {By::kLength, -5.0, 2},
                     {By::kLength, kNaN, 2},
                     {By::kShift, 0.0, 1},
                     {By::kShift, -1.0, 1},
                     {By::kShift, kNaN, 1},
                     {By::kShift, 1e6, 1},
                     {By::kAngle, 179.0, 1},
                     {By::kAngle, 0.0, 1},
                     {By::kAngle, -3.0, 1},
                     {By::kAngle, kNaN, 1}};
  for (const Bad& b : bad) {
    Out o;
    const f64 p_in = b.by == By::kShift ? b.v : kU;
    EXPECT_EQ(onto_centre(b.by, g, b.v, R, 50, -500, o), b.code)
        << static_cast<int>(b.by) << " " << b.v;
    o.p = o.p == p_in || (std::isnan(o.p) && std::isnan(p_in)) ? kU : o.p;
    EXPECT_TRUE(o.untouched());
  }
  // Just below the length limit the clothoid turns through 3.08 rad.
  Out o;
  EXPECT_EQ(onto_centre(By::kLength, g, 2 * R * 3.08, R, 50, -500, o), 0);
  expect_from_straight(o, 0.0, 3.08, R, 50, -500);
}

// ---- onto a given centre, backwards and reversed --------------------------

i32 reversed(bool by_shift, const Line& g, f64 v, f64 R, f64 cx, f64 cy, Out& o) {
  if (by_shift) {
    o.p = v;
    return TRN_CENTRE_BY_SHIFT(cx, cy, R, g.x1, g.y1, g.x2, g.y2, o.xn, o.yn, o.p, o.k, o.e.r1,
                               o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy, o.xq, o.yq, o.xs, o.ys);
  }
  return TRN_CENTRE_BY_ANGLE(cx, cy, R, g.x1, g.y1, g.x2, g.y2, v, o.xn, o.yn, o.p, o.k, o.e.r1,
                             o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy, o.xq, o.yq, o.xs, o.ys);
}

TEST(SingleTransition, ReversedOntoAGivenCentre) {
  const Line lines[] = {{3, 4, 9, -4}, {1500, 900, -500, 200}};
  struct Case {
    f64 tau, R, along, off;
  };
  // The centre left of X1 -> X2 is right of X2 -> X1: the model turns
  // clockwise and the reversed clothoid counter-clockwise (R1 = -|R|).
  const Case cases[] = {
      {0.4, 100, 60, 300}, {0.4, 100, 60, -300}, {1.9, 45, -200, 20}, {3.0, 45, 400, -20}};
  for (const Line& g : lines) {
    for (const Case& k : cases) {
      f64 cx = 0, cy = 0;
      beside(g, k.along, k.off, cx, cy);
      const f64 sense = k.off > 0 ? -1.0 : 1.0;  // of the reversed clothoid, > 0 clockwise
      for (const bool by_shift : {false, true}) {
        SCOPED_TRACE(testing::Message() << g.x1 << " tau " << k.tau << " off " << k.off
                                        << (by_shift ? " by shift" : " by angle"));
        const f64 L = 2 * k.tau * k.R, p = elem::shift_of(L, k.R);
        Out o;
        ASSERT_EQ(reversed(by_shift, g, by_shift ? p : k.tau / kDeg, k.R, cx, cy, o), 0);
        EXPECT_EQ(o.e.r1, sense * k.R);
        EXPECT_EQ(o.e.r2, 1e20);
        const f64 tol = 1e-8 * (k.R + L);
        EXPECT_NEAR(o.e.l, L, by_shift ? 1e-7 * L : 1e-12 * L);
        EXPECT_NEAR(o.p, p, tol);
        // From the circle: starting on it, its centre of curvature C.
        const elem::Ends e = elem::ends(o.e);
        EXPECT_NEAR(e.cx0, cx, tol);
        EXPECT_NEAR(e.cy0, cy, tol);
        // To the straight end (XS, YS), heading along X1 -> X2 there.
        EXPECT_NEAR(e.x1, o.xs, tol);
        EXPECT_NEAR(e.y1, o.ys, tol);
        EXPECT_NEAR(elem::angle_diff(e.th1, g.heading()), 0.0, 1e-9);
        EXPECT_NEAR(e.k1, 0.0, 1e-15);
        EXPECT_NEAR(o.xq - o.xs, g.x1 - g.x2, 1e-9);
        EXPECT_NEAR(o.yq - o.ys, g.y1 - g.y2, 1e-9);
        // The shift off the straight through XS, N on it and on the normal
        // at the circle end.
        EXPECT_NEAR(std::fabs(elem::offset(o.xs, o.ys, g.heading(), cx, cy)) - k.R, o.p, tol);
        EXPECT_NEAR(elem::offset(o.xs, o.ys, g.heading(), o.xn, o.yn), 0.0, tol);
        EXPECT_NEAR(elem::offset(cx, cy, std::atan2(o.e.y - cy, o.e.x - cx), o.xn, o.yn), 0.0, tol);
        EXPECT_NEAR(std::fabs(o.k), elem::dist(o.e.x, o.e.y, o.xn, o.yn), tol);
      }
    }
  }
  // Refusals: nothing written.
  const Line g{0, 0, 100, 0};
  for (const f64 ang : {179.0, 0.0, kNaN}) {
    Out o;
    EXPECT_EQ(reversed(false, g, ang, 50, 0, 300, o), 1);
    EXPECT_TRUE(o.untouched());
  }
  for (const f64 p : {0.0, -2.0, 1e7}) {
    Out o;
    EXPECT_EQ(reversed(true, g, p, 50, 0, 300, o), 1);
    o.p = kU;
    EXPECT_TRUE(o.untouched());
  }
}

// ---- by the clearance of the centre ---------------------------------------

i32 by_clearance(const Line& g, f64 R, f64 cx, f64 cy, Out& o) {
  return TRN_CIRCLE_BY_CLEARANCE(g.x1, g.y1, g.x2, g.y2, R, cx, cy, o.xn, o.yn, o.p, o.k, o.e.r1,
                                 o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy);
}

TEST(SingleTransition, ByClearanceSlidesAlongTheLine) {
  const Line g{-500, 200, 1500, 900};
  for (const f64 side : {1.0, -1.0}) {  // the centre left, then right of the line
    for (const f64 R : {60.0, -60.0}) {
      for (const f64 clear : {2.0 * 60.0, 60.0 + 0.5, 60.0 + 40.0}) {
        f64 cx = 0, cy = 0;
        beside(g, 800, side * clear, cx, cy);
        Out o;
        SCOPED_TRACE(testing::Message() << side << " " << R << " " << clear);
        ASSERT_EQ(by_clearance(g, R, cx, cy, o), 0);
        // The turn follows the centre, whatever the sign of R.
        const f64 rs = side > 0 ? -60.0 : 60.0;
        // The shift is the clearance less |R|, and the clothoid has it.
        // (The shift search matches R / (R + P) within 1e-11.)
        const f64 tol = 1e-8 * (1.0 + clear);
        EXPECT_NEAR(o.p, clear - 60.0, tol);
        const f64 tau = o.e.l / (2 * 60.0);
        expect_from_straight(o, g.heading(), tau, rs, cx, cy);
        // It starts on the line itself.
        EXPECT_NEAR(elem::offset(g.x1, g.y1, g.heading(), o.e.x, o.e.y), 0.0, tol);
      }
    }
  }
  // A clearance of 2|R| gives a shift of |R|.
  Out o;
  ASSERT_EQ(by_clearance({0, 0, 100, 0}, 50, 400, -100, o), 0);
  EXPECT_NEAR(o.p, 50.0, 1e-8);
  // Touching or cutting: 2 with nothing written.
  for (const f64 cy : {-50.0, -50.0 + 1e-10, -30.0, 0.0}) {
    Out t;
    EXPECT_EQ(by_clearance({0, 0, 100, 0}, 50, 400, cy, t), 2);
    EXPECT_TRUE(t.untouched());
  }
  // No clothoid has the shift (it would turn past 3.13 rad): P alone written.
  Out far;
  EXPECT_EQ(by_clearance({0, 0, 100, 0}, 50, 400, -1e6, far), 1);
  EXPECT_EQ(far.p, 1e6 - 50);
  far.p = kU;
  EXPECT_TRUE(far.untouched());
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_single_transition
