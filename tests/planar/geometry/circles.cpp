// Circles, circle/line crossings, circumcentres, quadratics and bulge arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_circles {

namespace {
constexpr f64 kTol = 0.001;

// Clockwise sweep in radians from the direction C -> S to C -> E, in (0, 2 pi].
f64 clockwise_sweep(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye) {
  f64 d = std::atan2(ys - cy, xs - cx) - std::atan2(ye - cy, xe - cx);
  while (d <= 0) d += 2 * kPi;
  while (d > 2 * kPi) d -= 2 * kPi;
  return d;
}
}  // namespace

TEST(CircleRelations, CircleVsCircle) {
  struct Case {
    f64 cx1, cy1, r1, cx2, cy2, r2;
    i32 want;
  };
  const Case cases[] = {
      {0, 0, 5, 0, 0, 5 + 1e-5, 0},  // identical within tol
      {0, 0, 5, 0, 0, 3, -1},        // concentric
      {0, 0, 5, 8, 0, 3, 11},        // touching from outside
      {0, 0, 5, 8, 0, 2.5, 10},      // apart
      {0, 0, 3, 2, 0, 5, 21},        // circle 1 touches circle 2 inside
      {0, 0, 5, 2, 0, 3, 31},        // circle 2 touches circle 1 inside
      {1, 0, 2, 0, 0, 5, 20},        // circle 1 inside circle 2
      {0, 0, 5, 1, 0, 2, 30},        // circle 2 inside circle 1
      {0, 0, 5, 6, 0, 3, 1},         // two crossing points
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_CIRCLE_VS_CIRCLE(c.cx1, c.cy1, c.r1, c.cx2, c.cy2, c.r2, kTol), c.want)
        << c.cx2 << " " << c.r2;
  }
}

TEST(CircleRelations, PointAndLine) {
  // The centre wins even for a radius below the tolerance.
  EXPECT_EQ(PLN_POINT_VS_CIRCLE(3, 4, 0.0005, 3, 4, kTol), 2);
  EXPECT_EQ(PLN_POINT_VS_CIRCLE(0, 0, 5, 3, 4, kTol), 3);
  EXPECT_EQ(PLN_POINT_VS_CIRCLE(0, 0, 5, 1, 1, kTol), 1);
  EXPECT_EQ(PLN_POINT_VS_CIRCLE(0, 0, 5, 4, 4, kTol), 0);

  EXPECT_EQ(PLN_CIRCLE_VS_LINE(0, 0, 1, -5, 0.5, 5, 0.5, kTol), 1);
  EXPECT_EQ(PLN_CIRCLE_VS_LINE(0, 0, 1, -5, 1.0005, 5, 1.0005, kTol), 2);
  EXPECT_EQ(PLN_CIRCLE_VS_LINE(0, 0, 1, 3, -5, 3, 5, kTol), 0);
}

TEST(CircleCrossLine, CrossingPointsOrderedAlongTheLine) {
  f64 xa = 0, ya = 0, xb = 0, yb = 0;
  i32 flag = -1;
  PLN_CIRCLE_X_LINE(0, 0, 1, -5, 0, 5, 0, xa, ya, xb, yb, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(xa, 1, 1e-12);
  EXPECT_NEAR(ya, 0, 1e-12);
  EXPECT_NEAR(xb, -1, 1e-12);
  EXPECT_NEAR(yb, 0, 1e-12);

  // A slanted line, run downwards: A is the farther point along it.
  const f64 r = std::sqrt(2.0);
  PLN_CIRCLE_X_LINE(1, 1, 2, 4, 4, 3, 3, xa, ya, xb, yb, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(xa, 1 - r, 1e-12);
  EXPECT_NEAR(ya, 1 - r, 1e-12);
  EXPECT_NEAR(xb, 1 + r, 1e-12);
  EXPECT_NEAR(yb, 1 + r, 1e-12);
}

// The slanted figure moved to national-grid coordinates: the crossings move
// with it to the last digits (the frame fitted through absolute points
// would leave them micrometres off).
TEST(CircleCrossLine, MovedToNationalGridCoordinates) {
  const f64 r = std::sqrt(2.0);
  for (const f64 ox : {5e5, 3.5e6}) {
    const f64 oy = ox == 5e5 ? 5e6 : 5.8e6;
    f64 xa = 0, ya = 0, xb = 0, yb = 0;
    i32 flag = -1;
    PLN_CIRCLE_X_LINE(ox + 1, oy + 1, 2, ox + 4, oy + 4, ox + 3, oy + 3, xa, ya, xb, yb, flag);
    ASSERT_EQ(flag, 0);
    EXPECT_NEAR(xa - ox, 1 - r, 1e-9);
    EXPECT_NEAR(ya - oy, 1 - r, 1e-9);
    EXPECT_NEAR(xb - ox, 1 + r, 1e-9);
    EXPECT_NEAR(yb - oy, 1 + r, 1e-9);
  }
}

TEST(CircleCrossLine, NearTangentDependsOnTheSideOfTheCentre) {
  const f64 h = 1 + 5e-6;
  f64 xa = 0, ya = 0, xb = 0, yb = 0;
  i32 flag = -1;
  // Centre on the right of the line: the chord of |r^2 - h^2|.
  PLN_CIRCLE_X_LINE(0, 0, 1, -5, h, 5, h, xa, ya, xb, yb, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(xa, std::sqrt(1e-5), 1e-8);
  EXPECT_NEAR(xb, -std::sqrt(1e-5), 1e-8);
  EXPECT_NEAR(ya, h, 1e-12);
  EXPECT_NEAR(yb, h, 1e-12);
  // Centre on the left: the foot, twice.
  PLN_CIRCLE_X_LINE(0, 0, 1, 5, h, -5, h, xa, ya, xb, yb, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(xa, 0, 1e-12);
  EXPECT_NEAR(xb, 0, 1e-12);
  EXPECT_NEAR(ya, h, 1e-12);
  EXPECT_NEAR(yb, h, 1e-12);
}

TEST(CircleCrossLine, MissLeavesOutputs) {
  f64 xa = 7, ya = 7, xb = 7, yb = 7;
  i32 flag = -1;
  PLN_CIRCLE_X_LINE(0, 0, 1, -5, 2, 5, 2, xa, ya, xb, yb, flag);
  EXPECT_EQ(flag, 1);
  for (f64 v : {xa, ya, xb, yb}) EXPECT_EQ(v, 7.0);
}

TEST(LineFrame, PointInFrameAndMapBack) {
  // P1 = (1, 2) -> P2 = (4, 6), L = 5, unit direction (0.6, 0.8), left normal
  // (-0.8, 0.6): P = P1 + 3 * dir + 2 * normal = (1.2, 5.6) is (3, 2).
  f64 X1 = 9, Y1 = 9, X2 = 9, Y2 = 9, u = 0, v = 0, a1, a2, a3, b1, b2, b3;
  PLN_LINE_FRAME(1, 2, 4, 6, 1.2, 5.6, X1, Y1, X2, Y2, u, v, a1, a2, a3, b1, b2, b3);
  EXPECT_EQ(X1, 0.0);
  EXPECT_EQ(Y1, 0.0);
  EXPECT_DOUBLE_EQ(X2, 5.0);
  EXPECT_EQ(Y2, 0.0);
  EXPECT_NEAR(u, 3, 1e-12);
  EXPECT_NEAR(v, 2, 1e-12);
  f64 x = 0, y = 0;
  LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, 3, 2, x, y);
  EXPECT_NEAR(x, 1.2, 1e-12);
  EXPECT_NEAR(y, 5.6, 1e-12);
  EXPECT_NEAR(a1, 0.6, 1e-12);  // the frame's x axis in the plane
  EXPECT_NEAR(b1, 0.8, 1e-12);
}

TEST(LineFrame, ChordHalf) {
  f64 xa, ya, xb, yb;
  PLN_CHORD_HALF(1, 3, 5, xa, ya, xb, yb);
  EXPECT_DOUBLE_EQ(xa, 5);
  EXPECT_DOUBLE_EQ(xb, -3);
  EXPECT_EQ(ya, 0.0);
  EXPECT_EQ(yb, 0.0);
  PLN_CHORD_HALF(1, 5, 3, xa, ya, xb, yb);  // |r^2 - h^2|
  EXPECT_DOUBLE_EQ(xa, 5);
  EXPECT_DOUBLE_EQ(xb, -3);
}

TEST(Circumcentre, EachBranchAndNearHorizontalSides) {
  struct Case {
    f64 x1, y1, x2, y2, x3, y3, tol, cx, cy;
  };
  const Case cases[] = {
      {0, 0, 4, 2, 1, 5, kTol, 4.0 / 3, 7.0 / 3},  // general
      {0, 0, 4, 0, 1, 3, kTol, 2, 1},              // P1P2 horizontal
      {0, 0, 4, 2, 6, 2, kTol, 5, -5},             // P2P3 horizontal
      {0, 0, 2, 0, 1, 1, 0.0, 1, 0},               // P1P2 horizontal, zero tolerance
      // P1P2 horizontal only within tol while P2P3 is exactly horizontal:
      // the centre lies far up on the bisector x = 15 (hand calculation).
      {0, 0.0009, 10, 0, 20, 0, kTol, 15, (200 + 0.0009 * 0.0009) / 0.0018},
  };
  for (const Case& c : cases) {
    f64 cx = 0, cy = 0;
    PLN_CIRCUMCENTRE(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, c.tol);
    EXPECT_NEAR(cx, c.cx, 1e-9 * (1 + std::fabs(c.cx))) << c.x3 << " " << c.y3;
    EXPECT_NEAR(cy, c.cy, 1e-9 * (1 + std::fabs(c.cy))) << c.x3 << " " << c.y3;
  }
}

TEST(Quadratic, RootsAndNoRoots) {
  struct Case {
    f64 a, b, c;
    i32 flag;
    f64 x1, x2;
  };
  const Case cases[] = {
      {1, -3, 2, 0, 2, 1},   {1, -2, 1, 0, 1, 1},  // double root
      {0, 2, -4, 0, 2, 2},                         // linear
      {1, 0, 0.01, 0, 0, 0},                       // discriminant -0.04 clamped to 0
      {100, 0, 1, 0, 0, 0},                        // the same after scaling
      {1, 0, 1, 1, 7, 7},                          // no real root: outputs untouched
      {0, 0, 3, 1, 7, 7},                          // 3 = 0: no root
      {0, 0, 0, 1, 7, 7},                          // 0 = 0: no determinate root
      {1e-7, 0, 1, 1, 7, 7},                       // nearly linear without a linear term
  };
  for (const Case& c : cases) {
    f64 x1 = 7, x2 = 7;
    i32 flag = -1;
    PLN_QUADRATIC(c.a, c.b, c.c, x1, x2, flag);
    EXPECT_EQ(flag, c.flag) << c.a << " " << c.b << " " << c.c;
    EXPECT_NEAR(x1, c.x1, 1e-12) << c.a << " " << c.b << " " << c.c;
    EXPECT_NEAR(x2, c.x2, 1e-12) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(BulgeArc, CentreRadiusAndClockwiseEnds) {
  struct Case {
    f64 bulge, cx, cy, r;
    bool ends_swapped;
  };
  const f64 q = std::tan(kPi / 8);
  const Case cases[] = {
      {1, 1, 0, 1, true},                  // counter-clockwise half circle
      {-1, 1, 0, 1, false},                // clockwise half circle
      {q, 1, 1, std::sqrt(2.0), true},     // counter-clockwise quarter
      {-q, 1, -1, std::sqrt(2.0), false},  // clockwise quarter
      {2, 1, -0.75, 1.25, true},           // more than a half circle
      {-2, 1, 0.75, 1.25, false},
  };
  for (const Case& c : cases) {
    f64 cx, cy, r, xs, ys, xe, ye;
    CIR_ARC_FROM_BULGE(0, 0, 2, 0, c.bulge, cx, cy, r, xs, ys, xe, ye);
    EXPECT_NEAR(cx, c.cx, 1e-12) << c.bulge;
    EXPECT_NEAR(cy, c.cy, 1e-12) << c.bulge;
    EXPECT_NEAR(r, c.r, 1e-12) << c.bulge;
    EXPECT_EQ(xs, c.ends_swapped ? 2.0 : 0.0) << c.bulge;
    EXPECT_EQ(xe, c.ends_swapped ? 0.0 : 2.0) << c.bulge;
    EXPECT_EQ(ys, 0.0);
    EXPECT_EQ(ye, 0.0);
  }
}

TEST(BulgeArc, SweepsTheCentralAngleClockwise) {
  for (f64 bulge : {0.3, -0.3, 1.7, -1.7, 0.999, -1.001}) {
    f64 cx, cy, r, xs, ys, xe, ye;
    CIR_ARC_FROM_BULGE(3, 1, 7, 4, bulge, cx, cy, r, xs, ys, xe, ye);
    EXPECT_NEAR(PLN_DIST(cx, cy, 3, 1), r, 1e-9) << bulge;
    EXPECT_NEAR(PLN_DIST(cx, cy, 7, 4), r, 1e-9) << bulge;
    EXPECT_NEAR(clockwise_sweep(cx, cy, xs, ys, xe, ye), 4 * std::atan(std::fabs(bulge)), 1e-9)
        << bulge;
  }
}

TEST(ArcTests, OnArc) {
  // The quarter arc about the origin running clockwise from (0, 1) to (1, 0).
  const f64 c = std::sqrt(0.5);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 1, 0, c, c, kTol), 3);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 1, 0, -c, c, kTol), 0);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 1, 0, -c, -c, kTol), 0);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 1, 0, 0, 1, kTol), 1);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 1, 0, 1, 0, kTol), 2);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 1, 0, 0, 2, kTol), -1);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 2, 0, 0, 1, kTol), -2);  // ends on two circles
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 0, 1, 0, 1, 1, 0, kTol), 0);   // S = E
  // The long way round: clockwise from (1, 0) to (0, 1) is three quarters.
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 1, 0, 0, 1, -c, -c, kTol), 3);
  EXPECT_EQ(CIR_ON_ARC_TEST(0, 0, 1, 0, 0, 1, c, c, kTol), 0);
}

TEST(ArcTests, SectorsNarrowWideAndHalfPlane) {
  // Sector at P2 = (0, 0) swept clockwise from the ray to P3 to the ray to P1.
  struct Case {
    f64 x1, y1, x3, y3, px, py;
    i32 want;
  };
  const Case cases[] = {
      // North to east: the first quadrant.
      {10, 0, 0, 10, 1, 1, 1},
      {10, 0, 0, 10, -1, 1, 0},
      {10, 0, 0, 10, 1, -1, 0},
      // East to north: everything but the first quadrant.
      {0, 10, 10, 0, 1, 1, 0},
      {0, 10, 10, 0, -1, 1, 1},
      {0, 10, 10, 0, 1, -1, 1},
      {0, 10, 10, 0, -1, -1, 1},
      // East to west: the lower half plane, the points right of P1 -> P2.
      {-5, 0, 5, 0, 1, -1, 1},
      {-5, 0, 5, 0, -3, -2, 1},
      {-5, 0, 5, 0, 1, 1, 0},
      // The apex is never inside.
      {10, 0, 0, 10, 0, 0, 0},
      {0, 10, 10, 0, 0, 0, 0},
      {-5, 0, 5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_POINT_IN_SECTOR(c.x1, c.y1, 0, 0, c.x3, c.y3, c.px, c.py, kTol), c.want)
        << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3 << " P " << c.px << "," << c.py;
  }
}

}  // namespace tarvik::test_planar_geometry_circles
