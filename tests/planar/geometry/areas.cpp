// Signed areas, planes, heights on triangles, triangle angles and the removal
// of deleted triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_areas {

TEST(Areas, PolygonSignedArea) {
  const f64 square[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const f64 reversed[] = {0, 1, 1, 1, 1, 0, 0, 0};
  const f64 closed[] = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
  EXPECT_EQ(PLN_POLY_AREA_XY(square, 4), 1.0);
  EXPECT_EQ(PLN_POLY_AREA_XY(reversed, 4), -1.0);
  EXPECT_EQ(PLN_POLY_AREA_XY(closed, 5), 1.0);  // a repeated first point adds nothing
  EXPECT_EQ(PLN_POLY_AREA_XY(square, 1), 0.0);
  EXPECT_EQ(PLN_POLY_AREA_XY(square, 0), 0.0);  // no points: nothing read
}

TEST(Areas, FarFromTheOriginKeepsPrecision) {
  // An L of area 3, and the same moved to about (1e6, 1e6).
  f64 L[] = {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2};
  EXPECT_EQ(PLN_POLY_AREA_XY(L, 6), 3.0);
  for (int i = 0; i < 12; ++i) L[i] += 1e6 + 0.37;
  EXPECT_NEAR(PLN_POLY_AREA_XY(L, 6), 3.0, 1e-9);
}

TEST(Areas, TriangleFromPointsAndTable) {
  EXPECT_EQ(PLN_TRI_AREA(0, 0, 4, 0, 0, 3), 6.0);
  EXPECT_EQ(PLN_TRI_AREA(0, 0, 0, 3, 4, 0), -6.0);
  // A point table of 3 rows (x, z, y): points 2, 4 and 1 form the triangle.
  const f64 P[] = {0, 50, 3,  //
                   0, 50, 0,  //
                   9, 9,  9,  //
                   4, 50, 0};
  EXPECT_EQ(PLN_TRI_AREA_TABLE(P, 3, 1, 3, 2, 4, 1), 6.0);
  EXPECT_EQ(PLN_TRI_AREA_TABLE(P, 3, 1, 3, 2, 1, 4), -6.0);
}

TEST(Planes, ThroughThreePoints) {
  f64 a, b, c, d;
  PLN_PLANE_3PT(0, 0, 0, 1, 0, 0, 0, 1, 1, a, b, c, d);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(d, 0.0);
  TRI3_PLANE(0, 0, 0, 1, 0, 0, 0, 1, 1, a, b, c, d);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(d, 0.0);
  PLN_PLANE_3PT(0, 0, 0, 2, 0, 0, 0, 2, 2, a, b, c, d);
  EXPECT_EQ(b, -4.0);
  EXPECT_EQ(c, 4.0);
  TRI3_PLANE(0, 0, 0, 2, 0, 0, 0, 2, 2, a, b, c, d);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 1.0);

  // z = 1 + 2x + 3y through three points: normal (-2, -3, 1) times 2 * area
  // = 100; clockwise in plan the normal points down.
  PLN_PLANE_3PT(10, 20, 81, 20, 20, 101, 10, 30, 111, a, b, c, d);
  EXPECT_EQ(a, -200.0);
  EXPECT_EQ(b, -300.0);
  EXPECT_EQ(c, 100.0);
  EXPECT_EQ(d, -100.0);
  TRI3_PLANE(10, 20, 81, 10, 30, 111, 20, 20, 101, a, b, c, d);
  EXPECT_NEAR(a, 2.0 / 3, 1e-12);
  EXPECT_EQ(b, 1.0);
  EXPECT_NEAR(c, -1.0 / 3, 1e-12);
  EXPECT_NEAR(d, 1.0 / 3, 1e-12);
  EXPECT_NEAR(PLN_PLANE_Z(a, b, c, d, 2, 3), 14.0, 1e-12);
}

TEST(Planes, HeightOnTriangle) {
  // z = 1 + 2x + 3y.
  EXPECT_DOUBLE_EQ(PLN_TRI_PLANE_Z(0, 0, 1, 10, 0, 21, 0, 10, 31, 2, 3), 14.0);
  // Vertical triangles: along the longest side in plan, whichever it is.
  EXPECT_DOUBLE_EQ(PLN_TRI_PLANE_Z(0, 0, 0, 10, 0, 10, 5, 0, 20, 4, 0), 4.0);
  EXPECT_DOUBLE_EQ(PLN_TRI_PLANE_Z(5, 0, 20, 0, 0, 0, 10, 0, 10, 4, 0), 4.0);
  EXPECT_DOUBLE_EQ(PLN_TRI_PLANE_Z(0, 0, 10, 0, 5, 20, 0, 10, 0, 0, 4), 6.0);
}

TEST(TriangleAngles, ProperTrianglesEitherOrientation) {
  struct Case {
    f64 x1, y1, x2, y2, x3, y3, A1, A2, A3;
  };
  const f64 a34 = std::atan(0.75) * 180 / kPi;  // 36.87 degrees
  const Case cases[] = {
      {0, 0, 1, 0, 0, 1, 90, 45, 45},
      {0, 0, 0, 1, 1, 0, 90, 45, 45},
      {0, 0, 4, 0, 0, 3, 90, a34, 90 - a34},
      {0, 0, 0, 3, 4, 0, 90, 90 - a34, a34},
      {0, 0, 10, 0, 1, 1, 45, 6.34019174590991, 128.6598082540901},
      {0, 0, 1, 1, 10, 0, 45, 128.6598082540901, 6.34019174590991},
      // The first side is horizontal only within the tolerance and the second
      // exactly: a thin but proper triangle.
      {0, 0.0009, 10, 0, 20, 0, 0.0025783100659061893, 179.99484337985777, 0.002578310076348345},
  };
  for (const Case& c : cases) {
    f64 A1 = -1, A2 = -1, A3 = -1;
    PLN_TRI_ANGLES_DEG(c.x1, c.y1, A1, c.x2, c.y2, A2, c.x3, c.y3, A3);
    EXPECT_NEAR(A1, c.A1, 1e-4) << c.x2 << "," << c.y2 << " " << c.x3 << "," << c.y3;
    EXPECT_NEAR(A2, c.A2, 1e-4) << c.x2 << "," << c.y2 << " " << c.x3 << "," << c.y3;
    EXPECT_NEAR(A3, c.A3, 1e-4) << c.x2 << "," << c.y2 << " " << c.x3 << "," << c.y3;
  }
}

TEST(TriangleAngles, DegenerateTriangles) {
  struct Case {
    f64 x1, y1, x2, y2, x3, y3, A1, A2, A3;
  };
  const Case cases[] = {
      {0, 0, 0.0005, 0, 10, 0, 90, 0, 90},   // P2 is P1
      {0, 0, 10, 0, 10.0005, 0, 0, 90, 90},  // P2 is P3
      {0, 0, 5, 0, 10, 0, 0, 180, 0},        // P2 between
      {0, 0, 10, 0, 5, 0, 0, 0, 180},        // P3 between
      {5, 0, 0, 0, 10, 0, 180, 0, 0},        // P1 between
  };
  for (const Case& c : cases) {
    f64 A1 = -1, A2 = -1, A3 = -1;
    PLN_TRI_ANGLES_DEG(c.x1, c.y1, A1, c.x2, c.y2, A2, c.x3, c.y3, A3);
    EXPECT_EQ(A1, c.A1) << c.x1 << " " << c.x2 << " " << c.x3;
    EXPECT_EQ(A2, c.A2) << c.x1 << " " << c.x2 << " " << c.x3;
    EXPECT_EQ(A3, c.A3) << c.x1 << " " << c.x2 << " " << c.x3;
  }
}

TEST(DropDeleted, LastTriangleFillsEachHole) {
  // A, B (deleted), C, D (deleted): D moves into B's place and is dropped in
  // turn, then C moves in.
  i32 T[] = {1, 2, 3, -4, 5, 6, 7, 8, 9, 10, 11, -12};
  i32 n = 4;
  TIN_DROP_DELETED(T, n);
  ASSERT_EQ(n, 2);
  const i32 want[] = {1, 2, 3, 7, 8, 9};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(T[i], want[i]) << i;

  // A negative entry in any slot deletes; every triangle deleted leaves none.
  i32 U[] = {1, -2, 3, 4, 5, -6, -7, 8, 9};
  n = 3;
  TIN_DROP_DELETED(U, n);
  EXPECT_EQ(n, 0);

  i32 V[] = {1, 2, 3};
  n = 1;
  TIN_DROP_DELETED(V, n);
  EXPECT_EQ(n, 1);
  n = 0;
  TIN_DROP_DELETED(V, n);
  EXPECT_EQ(n, 0);
}

}  // namespace tarvik::test_planar_geometry_areas
