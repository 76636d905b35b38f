// Heights on a TIN, the triangle searches behind them and the small triangle
// helpers.
#include <gtest/gtest.h>

#include <vector>

#include "support/tin.hpp"
#include "tin/query/heights.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_heights {

using support::Tin;

namespace {

// 2 x 2 squares of side 10 on the plane z = 2x + 3y + 1, except that the
// far corner (20, 20), point 9, is lowered to 0 so that the top right
// square's planes differ from the rest.
//   T1 (1,5,2) T2 (1,4,5) T3 (2,6,3) T4 (2,5,6) T5 (4,8,5) T6 (4,7,8)
//   T7 (5,9,6) T8 (5,8,9)
Tin surface() {
  Tin g = support::sloped_grid(2, 2, 10.0);
  g.z(9) = 0.0;
  return g;
}

double z_on(Tin& g, i32 t, double x, double y) {
  return TIN_TRI_PLANE_Z(g.t.data(), g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, x, y, t);
}
double z_linear(Tin& g, double x, double y) {
  return UT_Z_FROM_TRIANGLES(g.t.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, x,
                             y);
}
double z_at(Tin& g, double x, double y, i32& t) {
  return TIN_Z_AT(g.t.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, x, y, t);
}
i32 find_linear(Tin& g, double x, double y, double tol) {
  return UT_FIND_TRIANGLE_LINEAR(g.t.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, x, y,
                                 tol);
}
i32 locate(Tin& g, double x, double y) {
  return TIN_LOCATE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nt, x, y);
}

}  // namespace

TEST(Heights, OnTheSurface) {
  Tin g = surface();
  i32 t = 0;
  // Inside triangle 2 and at the interior vertex 5 (10, 10), z = 51.
  EXPECT_DOUBLE_EQ(z_on(g, 2, 3.0, 7.0), 28.0);
  EXPECT_DOUBLE_EQ(z_linear(g, 3.0, 7.0), 28.0);
  EXPECT_DOUBLE_EQ(z_at(g, 3.0, 7.0, t), 28.0);
  EXPECT_EQ(t, 2);
  EXPECT_DOUBLE_EQ(z_on(g, 7, 10.0, 10.0), 51.0);
  EXPECT_DOUBLE_EQ(z_linear(g, 10.0, 10.0), 51.0);
  EXPECT_DOUBLE_EQ(z_at(g, 10.0, 10.0, t), 51.0);
  // On the lowered triangle 7, (10,10,51) (20,20,0) (20,10,71), the plane is
  // z = 2 x - 7.1 y + 102: 46.8 at (15, 12).
  EXPECT_NEAR(z_linear(g, 15.0, 12.0), 46.8, 1e-9);
  // The plane is extrapolated beyond the triangle.
  EXPECT_DOUBLE_EQ(z_on(g, 1, 30.0, 0.0), 61.0);
}

TEST(Heights, NoTriangle) {
  Tin g = surface();
  // t < 1: no height, and the tables are not read.
  EXPECT_EQ(TIN_TRI_PLANE_Z(nullptr, nullptr, 3, 1, 2, 3, 1.0, 1.0, 0), -999999.0);
  // Outside: the linear search finds nothing; the located height is that of
  // the plane of the triangle with the nearest centroid, triangle 3
  // ((10,0) (20,10) (20,0), centroid (16.67, 3.33)), with t negative.
  EXPECT_EQ(z_linear(g, 25.0, 5.0), -999999.0);
  i32 t = 0;
  EXPECT_DOUBLE_EQ(z_at(g, 25.0, 5.0, t), 66.0);
  EXPECT_EQ(t, -3);
  // No live triangle at all.
  for (i32 k = 1; k <= g.nt; ++k) g.T(1, k) = -g.T(1, k);
  EXPECT_EQ(locate(g, 3.0, 7.0), 0);
  EXPECT_EQ(z_at(g, 3.0, 7.0, t), -999999.0);
  EXPECT_EQ(t, 0);
  g.nt = 0;
  EXPECT_EQ(z_at(g, 3.0, 7.0, t), -999999.0);
  EXPECT_EQ(z_linear(g, 3.0, 7.0), -999999.0);
}

TEST(Heights, SearchOrderAndDeletedTriangles) {
  Tin g = surface();
  // (5, 5) lies on the diagonal shared by triangles 1 and 2: the first wins.
  EXPECT_EQ(find_linear(g, 5.0, 5.0, 1e-5), 1);
  EXPECT_EQ(locate(g, 5.0, 5.0), 1);
  // With triangle 1 deleted, (7, 3) inside it is outside every live one; the
  // nearest live centroid is triangle 2's (3.33, 6.67).
  g.T(1, 1) = -g.T(1, 1);
  EXPECT_EQ(locate(g, 7.0, 3.0), -2);
  EXPECT_EQ(find_linear(g, 7.0, 3.0, 1e-5), 0);
}

TEST(Heights, CounterClockwiseTriangleHoldsOnlyItsBorder) {
  Tin g;
  g.add_point(0, 0, 1);
  g.add_point(10, 0, 1);
  g.add_point(0, 10, 1);
  g.add_tri(1, 2, 3);  // counter-clockwise
  EXPECT_EQ(find_linear(g, 2.0, 2.0, 1e-5), 0);
  EXPECT_EQ(locate(g, 2.0, 2.0), -1);
  EXPECT_EQ(find_linear(g, 0.00001, 0.0, 1e-5), 1);
  EXPECT_EQ(locate(g, 5.0, 0.0), 1);
}

TEST(TriangleHelpers, PointTestRingAndArea) {
  Tin g = surface();
  // (5, 5) on the edge from slot 1 to slot 2 of triangle 1 (1,5,2): edge 3.
  EXPECT_EQ(TIN_TEST_POINT_IN_TRIANGLE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), 1, 5.0,
                                       5.0, 0.0001),
            6);
  EXPECT_EQ(TIN_TEST_POINT_IN_TRIANGLE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), 1, 7.0,
                                       3.0, 0.0001),
            7);

  const i32 t[] = {0, 0, 0, 4, 9, 2};
  i32 ring[4] = {0, 0, 0, 0};
  i32 n = 0;
  TIN_TRIANGLE_RING(t, 2, ring, n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(std::vector<i32>(ring, ring + 4), (std::vector<i32>{4, 9, 2, 4}));

  EXPECT_EQ(PLN_TRI_AREA_XY(0, 0, 1, 0, 0, 1), 0.5);
  EXPECT_EQ(PLN_TRI_AREA_XY(0, 0, 0, 1, 1, 0), -0.5);
  // Offsets from the first vertex: survey coordinates lose nothing here.
  EXPECT_EQ(PLN_TRI_AREA_XY(5e6, 6e6, 5e6 + 1, 6e6, 5e6, 6e6 + 1), 0.5);
}

}  // namespace tarvik::test_tin_query_heights
