// Tolerance comparisons, distances, angle units and box tests.
#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_tolerance {

namespace {
const double kTol4 = f32(0.0001f);
}

TEST(ToleranceCompare, EqualityIsStrictAndZeroToleranceNeverMatches) {
  struct Case {
    double a, b, tol;
    i32 eq;
  };
  const Case cases[] = {
      {1.0, 1.0, 0.0, 0},    // zero tolerance: not even equal numbers
      {0.0, 1e-7, 1e-7, 0},  // |a - b| == tol is not inside
      {0.0, 0.5e-7, 1e-7, 1}, {-3.0, -3.0 + 9e-5, kTol4, 1}, {5.0, 4.0, 0.5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_EQ_TOL(c.a, c.b, c.tol), c.eq) << c.a << " " << c.b << " " << c.tol;
    EXPECT_EQ(PLN_EQ_TOL_B(c.a, c.b, c.tol), c.eq) << c.a << " " << c.b << " " << c.tol;
  }
}

TEST(ToleranceCompare, OrderTestsGiveWayToEquality) {
  // Within the tolerance less-than fails and greater-or-equal holds.
  EXPECT_EQ(PLN_LT_TOL(1.0, 1.0 + 5e-5, kTol4), 0);
  EXPECT_EQ(PLN_GE_TOL(1.0, 1.0 + 5e-5, kTol4), 1);
  EXPECT_EQ(PLN_GT_TOL(1.0 + 5e-5, 1.0, kTol4), 0);
  // Beyond it they follow the plain order.
  EXPECT_EQ(PLN_LT_TOL(1.0, 1.001, kTol4), 1);
  EXPECT_EQ(PLN_GE_TOL(1.0, 1.001, kTol4), 0);
  EXPECT_EQ(PLN_GT_TOL(1.001, 1.0, kTol4), 1);
  EXPECT_EQ(PLN_GE_TOL(1.001, 1.0, kTol4), 1);
  EXPECT_EQ(PLN_LT_TOL(1.001, 1.0, kTol4), 0);
}

TEST(ToleranceCompare, SamePointIsASquarePerAxis) {
  // (0.9, 0.9) is 1.27 away from the origin but inside the square of half side 1.
  EXPECT_EQ(PLN_SAME_POINT(0.0, 0.0, 0.9, 0.9, 1.0, 1.0), 1);
  EXPECT_EQ(PLN_SAME_POINT(0.0, 0.0, 0.9, 1.0, 1.0, 1.0), 0);
  EXPECT_EQ(PLN_SAME_POINT(0.0, 0.0, 1.0, 0.0, 1.0, 1.0), 0);
  // Each axis has its own tolerance.
  EXPECT_EQ(PLN_SAME_POINT(0.0, 0.0, 0.5, 2.0, 1.0, 3.0), 1);
  EXPECT_EQ(PLN_SAME_POINT(0.0, 0.0, 0.5, 2.0, 3.0, 1.0), 0);
}

TEST(Distances, SquaredAndPlainDistance) {
  EXPECT_EQ(PLN_DIST2(1.0, 2.0, 4.0, 6.0), 25.0);
  EXPECT_EQ(PLN_DIST(1.0, 2.0, 4.0, 6.0), 5.0);
  EXPECT_EQ(PLN_DIST(-7.5, 3.0, -7.5, 3.0), 0.0);
  EXPECT_EQ(PLN_DIV(1.0, 4.0), 0.25);
}

TEST(AngleUnits, DegreeFactorIsTheLibrarysConstant) {
  // 180 * 0.0174532925199433 rounds one unit above pi.
  EXPECT_EQ(PLN_DEG_TO_RAD(180.0), 3.141592653589794);
  EXPECT_EQ(PLN_DEG_TO_RAD(-90.0), -90.0 * 0.0174532925199433);
  // A division by the factor, not a multiplication by its inverse
  // (which would give 179.99999999999994).
  EXPECT_EQ(PLN_RAD_TO_DEG(3.141592653589793), 179.99999999999997);
  EXPECT_EQ(PLN_RAD_TO_DEG(1.0), 57.29577951308231);
  // Arc of radius 10 over 90 degrees: 5 pi.
  EXPECT_EQ(PLN_DEG_TO_RAD_MUL(10.0, 90.0), 15.707963267948966);
}

TEST(AngleUnits, AcosInDegreesHasNoAxisCases) {
  EXPECT_NEAR(PLN_ACOS_DEG(0.5, 1.0), 60.0, 1e-12);
  EXPECT_NEAR(PLN_ACOS_DEG(0.5, -1.0), 300.0, 1e-12);
  EXPECT_EQ(PLN_ACOS_DEG(-1.0, 0.0), 180.0);
  EXPECT_EQ(PLN_ACOS_DEG(1.0, -0.5), 360.0);  // no reduction to [0, 360)
  EXPECT_NEAR(PLN_ACOS_DEG(2e-7, 1.0), 90.0 - 1.15e-5, 5e-8);
}

TEST(AngleUnits, AngleFromCosineAndSine) {
  struct Case {
    double c, s, rad;
  };
  // Axis cases are exact.
  const Case exact[] = {
      {-1.0, 5e-8, 3.141592653589793},  {1.0, 0.0, 0.0},
      {0.0, -1.0, 4.71238898038469},    {5e-8, 1.0, 1.5707963267948966},
      {-1.0, -5e-8, 3.141592653589793}, {0.9999999999, 9e-8, 0.0},
  };
  for (const Case& k : exact) {
    EXPECT_EQ(PLN_ANGLE_COS_SIN(k.c, k.s), k.rad) << k.c << " " << k.s;
  }
  EXPECT_NEAR(PLN_ANGLE_COS_SIN(0.6, -0.8), 2.0 * 3.141592653589793 - std::acos(0.6), 1e-15);
  EXPECT_NEAR(PLN_ANGLE_COS_SIN(0.6, 0.8), 0.9272952180016122, 1e-15);
  EXPECT_NEAR(PLN_ANGLE_COS_SIN(-0.6, -0.8), 3.141592653589793 + 0.9272952180016122, 1e-15);
}

TEST(AngleUnits, AngleFromCosineAndSineInDegrees) {
  EXPECT_EQ(PLN_ANGLE_COS_SIN_DEG(-1.0, 5e-8), 180.0);
  EXPECT_EQ(PLN_ANGLE_COS_SIN_DEG(1.0, -5e-8), 0.0);
  EXPECT_EQ(PLN_ANGLE_COS_SIN_DEG(0.0, 1.0), 90.0);
  EXPECT_EQ(PLN_ANGLE_COS_SIN_DEG(5e-8, -1.0), 270.0);
  // Off the axes the single-precision factor 57.295799255371094 shows.
  EXPECT_NEAR(PLN_ANGLE_COS_SIN_DEG(2e-7, 1.0), 90.0 + 1.96e-5, 5e-8);
  EXPECT_NEAR(PLN_ANGLE_COS_SIN_DEG(0.5, -1.0), 299.9999793259235, 1e-10);
}

TEST(BoxTests, OpenRectangleExcludesItsBorder) {
  EXPECT_EQ(PLN_IN_RECT_OPEN(5.0, 5.0, 0.0, 0.0, 10.0, 10.0), 1);
  EXPECT_EQ(PLN_IN_RECT_OPEN(0.0, 5.0, 0.0, 0.0, 10.0, 10.0), 0);
  EXPECT_EQ(PLN_IN_RECT_OPEN(5.0, 10.0, 0.0, 0.0, 10.0, 10.0), 0);
  EXPECT_EQ(PLN_IN_RECT_OPEN(10.0, 10.0, 0.0, 0.0, 10.0, 10.0), 0);
  EXPECT_EQ(PLN_IN_RECT_OPEN(11.0, 5.0, 0.0, 0.0, 10.0, 10.0), 0);
}

TEST(BoxTests, SegmentBoxWithToleranceAndEnds) {
  struct Case {
    double x1, y1, x2, y2, px, py;
    i32 box, nearest;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 0.005, 2, 2},    // inside the grown box
      {0, 0, 10, 0, 5, 0.02, 0, -2},    // above it; equidistant ends give -2
      {0, 0, 10, 0, 0.005, 0, 3, 3},    // P1
      {0, 0, 10, 0, 10, -0.005, 4, 4},  // P2
      {0, 0, 10, 0, -0.02, 0, 0, -1},   // left of both ends, nearer P1
      {0, 0, 10, 0, 10.02, 0, 0, -2},   // right of both ends, nearer P2
      {3, 3, 3, 3, 3, 3, 3, 3},         // both ends coincide: P1 wins
      {0, 0, 0, 10, -1, 5, 0, -2},      // equidistant
      {0, 0, 0, 10, -1, 4, 0, -1},
  };
  const double tol = 0.01;
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_BBOX_TEST(c.x1, c.y1, c.x2, c.y2, c.px, c.py, tol), c.box) << c.px << " " << c.py;
    EXPECT_EQ(PLN_BBOX_NEAREST_END(c.x1, c.y1, c.x2, c.y2, c.px, c.py, tol), c.nearest)
        << c.px << " " << c.py;
  }
}

TEST(BoxTests, GridIndexBoundsAreInclusive) {
  struct Case {
    double px, py;
    i32 col, row;
  };
  const Case cases[] = {
      {10.0, 10.0, 11, 11},  // far border: one past the last full cell
      {3.5, 11.0, 4, 0},     // x inside, y above
      {-0.1, 5.0, 0, 0},     // x outside: both 0
      {0.0, 0.0, 1, 1},     {9.99, 0.5, 10, 1}, {4.0, -0.5, 5, 0},
  };
  for (const Case& c : cases) {
    i32 col = -77;
    i32 row = -77;
    PLN_GRID_INDEX(0.0, 0.0, 10.0, 10.0, c.px, c.py, 1.0, 1.0, col, row);
    EXPECT_EQ(col, c.col) << c.px << " " << c.py;
    EXPECT_EQ(row, c.row) << c.px << " " << c.py;
  }
  // Cells of 2.5 by 0.5 over an offset grid.
  i32 col = 0, row = 0;
  PLN_GRID_INDEX(100.0, 50.0, 110.0, 52.0, 106.0, 51.2, 2.5, 0.5, col, row);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 3);
}

}  // namespace tarvik::test_planar_geometry_tolerance
