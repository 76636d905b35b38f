// Two circles joined through an intermediate radius by clothoids of a given
// length ratio, and the window of one radius, against the integrated
// chains: E1 leaves circle 1 with its centre of curvature at C1, E2 starts
// where E1 ends with the same heading and curvature 1 / RM, and ends with
// its centre of curvature at C2.
#include "alignment/transitions/radius_ratio.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_radius_ratio {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

void expect_chain(const Element& e1, const Element& e2, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2,
                  f64 r2, f64 rm, f64 sense, f64 tol) {
  EXPECT_NEAR(e1.r1, sense * r1, 1e-6 * r1);
  EXPECT_NEAR(e2.r2, r2, 1e-6 * r2);
  expect_centre(e1, 0.0, x1, y1, tol);
  f64 ex = 0, ey = 0;
  transitions_test::end_point(e1, ex, ey);
  EXPECT_NEAR(e2.x, ex, tol);
  EXPECT_NEAR(e2.y, ey, tol);
  EXPECT_NEAR(std::sin(e2.curve().heading(0.0) - e1.curve().heading(e1.l)), 0.0, 1e-9);
  EXPECT_NEAR(e1.curve().kappa(e1.l), e2.curve().kappa(0.0), 1e-9);
  if (rm < 999999.0) {
    EXPECT_NEAR(std::fabs(e1.curve().kappa(e1.l)), 1.0 / rm, 1e-6 / rm);
  }
  expect_centre(e2, e2.l, x2, y2, tol);
}

struct Win {
  f64 qa = kU, qb = kU, l1a = kU, l1b = kU, l2b = kU, l2a = kU;
};

i32 window(bool inner, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 rm, Win& w) {
  return (inner ? CCT_AUX_LIMITS_IN : CCT_AUX_LIMITS)(x1, y1, r1, x2, y2, r2, rm, w.qa, w.qb, w.l1a,
                                                      w.l1b, w.l2b, w.l2a);
}

struct Pair {
  Element e1, e2;
};

i32 chain(bool inner, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 l, f64 rm, i32 side,
          Pair& p) {
  return (inner ? CCT_VIA_RADIUS_IN : CCT_VIA_RADIUS)(
      x1, y1, r1, x2, y2, r2, l, rm, side, p.e1.r1, p.e1.r2, p.e1.l, p.e1.x, p.e1.y, p.e1.dx,
      p.e1.dy, p.e2.r1, p.e2.r2, p.e2.l, p.e2.x, p.e2.y, p.e2.dx, p.e2.dy);
}

i32 by_ratio(bool inner, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 q, f64 rm, i32 side,
             Pair& p) {
  return (inner ? CCT_VIA_RADIUS_RATIO_IN : CCT_VIA_RADIUS_RATIO)(
      x1, y1, r1, x2, y2, r2, q, rm, side, p.e1.r1, p.e1.r2, p.e1.l, p.e1.x, p.e1.y, p.e1.dx,
      p.e1.dy, p.e2.r1, p.e2.r2, p.e2.l, p.e2.x, p.e2.y, p.e2.dx, p.e2.dy);
}

struct Figure {
  bool inner;
  f64 x1, y1, r1, x2, y2, r2, rm;
};
// Outer: circles apart (range 1 from (d + R1 + R2) / 2); inner: circles
// crossing, RM inside range 2 ([a, (R1 + R2 - d) / 2 - a]).
const Figure kFigures[] = {
    {false, 0.0, 0.0, 80.0, 230.0, 0.0, 140.0, 400.0},
    {false, 1000.0, 500.0, 100.0, 1000.0 - 102.0, 500.0 + 136.0, 50.0, 1000.0},
    {true, 0.0, 0.0, 200.0, 150.0, 0.0, 120.0, 40.0},
    {true, 50.0, -20.0, 90.0, 50.0, -20.0 + 140.0, 150.0, 20.0},
};

// The window's ends are fitting pairs: the chain with L1A has its first
// clothoid within 0.1 of L1A and its second of length L2A; the same for B.
TEST(RadiusRatio, WindowEndsAreFittingPairs) {
  for (const Figure& f : kFigures) {
    Win w;
    ASSERT_EQ(window(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, f.rm, w), 0) << f.r1;
    EXPECT_LT(w.l1a, w.l1b);
    EXPECT_DOUBLE_EQ(w.qa, w.l1a / w.l2a);
    EXPECT_DOUBLE_EQ(w.qb, w.l1b / w.l2b);
    for (const bool b : {false, true}) {
      Pair p;
      ASSERT_EQ(chain(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, b ? w.l1b : w.l1a, f.rm, 1, p),
                0);
      EXPECT_NEAR(p.e1.l, b ? w.l1b : w.l1a, f32(0.1f));
      // Exactly the window's length when the window was searched in this
      // order; from the other circle the pair fits within 0.1 each way.
      EXPECT_NEAR(p.e2.l, b ? w.l2b : w.l2a, 0.2);
      expect_chain(p.e1, p.e2, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, f.rm, 1.0, 1e-5);
    }
    // In the other order: the inverse ratios in exchanged order, the
    // lengths of the caller's circle 1 being the other circle's.
    Win v;
    ASSERT_EQ(window(f.inner, f.x2, f.y2, f.r2, f.x1, f.y1, f.r1, f.rm, v), 0);
    EXPECT_DOUBLE_EQ(v.qa, 1.0 / w.qb);
    EXPECT_DOUBLE_EQ(v.qb, 1.0 / w.qa);
    EXPECT_EQ(v.l1a, w.l2b);
    EXPECT_EQ(v.l1b, w.l2a);
    EXPECT_EQ(v.l2b, w.l1a);
    EXPECT_EQ(v.l2a, w.l1b);
  }
}

TEST(RadiusRatio, WindowFailures) {
  Win w;
  // RM not strictly inside the outer range (lower end (d + R1 + R2) / 2 +
  // margin for circles apart).
  EXPECT_EQ(window(false, 0, 0, 80, 260, 0, 140, 200.0, w), ccq::kFailed);
  // Inner range: circles apart have one range, nested circles with a gap
  // three, RM outside range 2.
  EXPECT_EQ(window(true, 0, 0, 80, 260, 0, 140, 40.0, w), ccq::kBelow);
  EXPECT_EQ(window(true, 0, 0, 300, 50, 0, 100, 40.0, w), ccq::kAbove);
  EXPECT_EQ(window(true, 0, 0, 200, 150, 0, 120, 90.0, w), ccq::kFailed);
  EXPECT_EQ(w.qa, kU);
}

TEST(RadiusRatio, ChainWithALengthRatio) {
  for (const Figure& f : kFigures) {
    Win w;
    ASSERT_EQ(window(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, f.rm, w), 0);
    const f64 tol = f.inner ? f32(0.001f) : 1e-9;
    // The window's ends and a ratio between: a chain with that ratio (the
    // ends: the fitting pairs' chains), or 1 where the ratio jumps across
    // Q (never a chain of another ratio).
    i32 built = 0;
    for (const f64 q : {w.qa, 0.7 * w.qa + 0.3 * w.qb, w.qb}) {
      Pair p1, p2, rev;
      const i32 c = by_ratio(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, q, f.rm, 1, p1);
      ASSERT_TRUE(c == 0 || c == ccq::kFailed) << c << " " << q;
      if (c != 0) continue;
      ++built;
      expect_chain(p1.e1, p1.e2, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, f.rm, 1.0, 1e-5);
      // The ratio is met in the order the circles are solved in (the
      // smaller radius first, inner: the larger).
      const bool swapped = f.inner ? f.r2 > f.r1 : f.r1 > f.r2;
      if (swapped) {
        EXPECT_NEAR(p1.e2.l / p1.e1.l, 1.0 / q, tol);
      } else {
        EXPECT_NEAR(p1.e1.l / p1.e2.l, q, tol);
      }
      ASSERT_EQ(by_ratio(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, q, f.rm, 2, p2), 0);
      expect_chain(p2.e1, p2.e2, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, f.rm, -1.0, 1e-5);
      // The circles in the other order with 1 / Q and SIDE 2: the same chain
      // travelled the other way (leaving circle 2 counter-clockwise).
      ASSERT_EQ(by_ratio(f.inner, f.x2, f.y2, f.r2, f.x1, f.y1, f.r1, 1.0 / q, f.rm, 2, rev), 0);
      expect_chain(rev.e1, rev.e2, f.x2, f.y2, f.r2, f.x1, f.y1, f.r1, f.rm, -1.0, 1e-5);
      EXPECT_NEAR(rev.e1.l, p1.e2.l, 1e-6);
      EXPECT_NEAR(rev.e2.l, p1.e1.l, 1e-6);
    }
    EXPECT_GE(built, 1);
    Pair p;
    EXPECT_EQ(by_ratio(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, w.qa * 0.999, f.rm, 1, p),
              ccq::kBelow);
    EXPECT_EQ(by_ratio(f.inner, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, w.qb * 1.001, f.rm, 1, p),
              ccq::kAbove);
    if (f.inner) {  // RM above the inner range: no window
      EXPECT_EQ(by_ratio(true, f.x1, f.y1, f.r1, f.x2, f.y2, f.r2, 1.0, 1e7, 1, p), ccq::kNoWindow);
    }
    EXPECT_TRUE(p.e1.untouched());
  }
}

// RM of 999999 or more: the U connection through a straight with the ratio
// Q; its straight ends read RM with their turning sign.
TEST(RadiusRatio, StraightIntermediate) {
  const f64 x1 = 0, y1 = 0, r1 = 120, x2 = -150, y2 = 260, r2 = 70;
  for (const i32 side : {1, 2}) {
    Pair p;
    ASSERT_EQ(by_ratio(false, x1, y1, r1, x2, y2, r2, 1.2, 999999.0, side, p), 0);
    EXPECT_EQ(p.e1.r2, 999999.0);
    EXPECT_EQ(p.e2.r1, side == 1 ? 999999.0 : -999999.0);
    EXPECT_NEAR(p.e1.l / p.e2.l, 1.2, f32(0.0001f));
    expect_chain(p.e1, p.e2, x1, y1, r1, x2, y2, r2, 1e20, side == 1 ? 1.0 : -1.0, 1e-5);
  }
  Pair p;
  EXPECT_EQ(by_ratio(false, 0, 0, 100, 0, 500, 50, 1.0, 1e20, 1, p), 4);   // too far: window's 2
  EXPECT_EQ(by_ratio(false, 0, 0, 100, 0, 30, 50, 1.0, 1e20, 1, p), 5);    // too close: its 1
  EXPECT_EQ(by_ratio(false, x1, y1, r1, x2, y2, r2, 1e6, 1e20, 1, p), 1);  // Q outside
  EXPECT_EQ(by_ratio(false, x1, y1, r1, x2, y2, r2, 1.2, 1e20, 0, p), 0);  // status only
  EXPECT_TRUE(p.e1.untouched());
  EXPECT_TRUE(p.e2.untouched());
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_radius_ratio
