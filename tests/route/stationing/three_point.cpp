// Three-point elements: list lengths, the circle and length of an arc
// through three points, the bulge of an arc about a centre, and where an arc
// meets a point or a segment.
#include "route/stationing/three_point.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvik::test_route_stationing_three_point {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kPi = 3.141592653589793;
const f64 kS = std::sqrt(0.5) * 10.0;  // 7.0710678...

TEST(ElementsLength, LineArcAndDegenerateElements) {
  // (0, 0)-(3, 4), then the quarter circle about the origin from (10, 0)
  // through (7.07, 7.07) to (0, 10).
  const f64 e[] = {0, 0, 3, 4, 9, 9, 10, 0, 0, 10, kS, kS};
  const i32 kinds[] = {1, 2};
  EXPECT_NEAR(RTE_ELEMENTS_LENGTH(e, kinds, 2, kNull), 5.0 + 5.0 * kPi, 1e-9);
  EXPECT_EQ(RTE_ELEMENTS_LENGTH(e, kinds, 0, kNull), 0.0);
  // An arc through three points on a line is its chord; a clothoid that
  // cannot be fitted (its tangent point on the chord) adds nothing; a kind
  // that is none adds nothing.
  const f64 d[] = {0, 0, 6, 8, 3, 4, 0, 0, 6, 8, 3, 4, 0, 0, 6, 8, 3, 4};
  const i32 dk[] = {2, 3, 7};
  EXPECT_EQ(RTE_ELEMENTS_LENGTH(d, dk, 3, kNull), 10.0);
  // A clothoid adds its fitted length, more than its chord.
  const f64 c[] = {0, 0, 60, 20, 40, 0};
  const i32 ck[] = {3};
  const f64 lc = RTE_ELEMENTS_LENGTH(c, ck, 1, kNull);
  EXPECT_GT(lc, std::hypot(60.0, 20.0));
  EXPECT_LT(lc, 40.0 + std::hypot(20.0, 20.0));
}

TEST(Arc3ptLength, CentreSignAndMajorArcs) {
  struct Case {
    f64 x1, y1, xm, ym, x2, y2, cx, cy, R, len;
  };
  const Case cases[] = {
      {10, 0, kS, kS, 0, 10, 0, 0, -10, 5 * kPi},          // counter-clockwise quarter
      {0, 10, kS, kS, 10, 0, 0, 0, 10, 5 * kPi},           // clockwise quarter
      {10, 0, -10, 0, 0, -10, 0, 0, -10, 15 * kPi},        // three quarters through (-10, 0)
      {10, 0, 0, 10, -10, 0, 0, 0, -10, 10 * kPi},         // half a circle
      {5e5 + 10, 5e6, 5e5 - 10, 5e6, 5e5, 5e6 - 10, 5e5, 5e6, -10, 15 * kPi},  // moved
      {0, 0, 1, 1e-5, 2, 0, kNull, kNull, kNull, 2.0},     // collinear within 0.001
  };
  for (const Case& k : cases) {
    f64 cx = 7, cy = 7, R = 7, len = 7;
    RTE_ARC_3PT_LENGTH(k.x1, k.y1, k.xm, k.ym, k.x2, k.y2, cx, cy, R, len, kNull);
    EXPECT_NEAR(cx, k.cx, 1e-7) << k.xm;
    EXPECT_NEAR(cy, k.cy, 1e-7) << k.xm;
    EXPECT_NEAR(R, k.R, 1e-7) << k.xm;
    EXPECT_NEAR(len, k.len, 1e-7) << k.xm;
  }
}

TEST(ArcBulge, QuarterAndThreeQuarterArcs) {
  f64 b = 7;
  PCH_ARC_BULGE(0, 0, 5, 1, 0, 0, 1, b);
  EXPECT_NEAR(b, std::tan(kPi / 8), 1e-12);
  PCH_ARC_BULGE(0, 0, -5, 1, 0, 0, 1, b);
  EXPECT_NEAR(b, -std::tan(3 * kPi / 8), 1e-12);
  PCH_ARC_BULGE(0, 0, 5, 1, 0, 1.0005, 0.0005, b);  // ends equal within 0.001
  EXPECT_EQ(b, 0.0);
}

TEST(ArcInteriorTest, EndsAndSector) {
  // The quarter about the origin running clockwise from (0, 10) to (10, 0).
  const struct {
    f64 px, py;
    i32 code;
  } cases[] = {{0, 10, 1}, {10, 0, 2}, {kS, kS, 3}, {30, 30, 3}, {-kS, kS, 0}, {kS, -kS, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GPR_ARC_INTERIOR_TEST(0, 0, 0, 10, 10, 0, c.px, c.py, 1e-6), c.code) << c.px;
  EXPECT_EQ(GPR_ARC_INTERIOR_TEST(0, 0, 0, 10, 0, 10, 5, 5, 1e-6), 0);  // S = E
}

TEST(CircleSegCross, CrossingsInsideTheSpan) {
  // The same quarter, at the origin and moved to national-grid coordinates.
  for (const f64 m : {0.0, 1.0}) {
    const f64 ox = 5e5 * m, oy = 5e6 * m;
    const f64 t = std::sqrt(200.0);
    const f64 h = std::sqrt(31.0);
    const struct {
      f64 xa, ya, xb, yb;
      i32 n;
      f64 x1, y1, x2, y2;
    } cases[] = {
        {0, 0, 20, 20, 1, kS, kS, 0, 0},                      // one crossing
        {-20, 5, 20, 5, 1, std::sqrt(75.0), 5, 0, 0},         // the other one off the arc
        {-5, 18, 18, -5, 2, (13 + h) / 2, (13 - h) / 2, (13 - h) / 2, (13 + h) / 2},
        {t, 0, 0, t, 1, kS, kS, 0, 0},                        // touching: once
        {0, 20, 0, 10, 0, 0, 0, 0, 0},                        // ends at S: not reported
        {20, 20, 30, 30, 0, 0, 0, 0, 0},                      // no crossing in the box
    };
    for (const auto& c : cases) {
      i32 n = -1;
      f64 x1 = 7, y1 = 7, x2 = 7, y2 = 7;
      GPR_CIRCLE_SEG_CROSS(ox, oy, ox, oy + 10, ox + 10, oy, ox + c.xa, oy + c.ya, ox + c.xb,
                           oy + c.yb, 1e-6, n, x1, y1, x2, y2);
      EXPECT_EQ(n, c.n) << c.xa << " " << c.ya;
      if (n >= 1) {
        EXPECT_NEAR(x1 - ox, c.x1, 1e-6) << c.xa;
        EXPECT_NEAR(y1 - oy, c.y1, 1e-6) << c.xa;
      }
      if (n == 2) {
        EXPECT_NEAR(x2 - ox, c.x2, 1e-6) << c.xa;
        EXPECT_NEAR(y2 - oy, c.y2, 1e-6) << c.xa;
      }
    }
  }
}

}  // namespace

}  // namespace tarvik::test_route_stationing_three_point
