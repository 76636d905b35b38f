// Point against one triangle, and the one-step location in a TIN.
#include <gtest/gtest.h>

#include "support/tin.hpp"
#include "tin/query/locate.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_locate {

using support::grid3;
using support::kGrid3Nb;
using support::Tin;

TEST(PointInTriangle, Codes) {
  // Clockwise triangle v1 (0,0), v2 (0,10), v3 (10,0): edge 3 on x = 0,
  // edge 1 on x + y = 10, edge 2 on y = 0. tol 0.01, so points within 0.02 snap.
  struct Case {
    f64 px, py;
    i32 code;
    const char* what;
  };
  const Case cases[] = {
      {2, 2, 7, "inside"},
      {0, 5, 6, "on edge 3"},
      {5, 5, 4, "on edge 1"},
      {5, 0, 5, "on edge 2"},
      {0, 10, 2, "vertex 2"},
      {10, 0, 3, "vertex 3"},
      {0.015, 0.015, 1, "within 2 tol of vertex 1"},
      {-0.015, -0.015, 1, "within 2 tol of vertex 1, outside"},
      {-0.015, 5, 6, "within 2 tol of edge 3, outside"},
      {5.012, 5.0, 4, "within 2 tol of edge 1, outside"},
      {-1, 5, 0, "left of edge 3"},
      {6, 6, 0, "beyond edge 1"},
      {3, -0.5, 0, "below edge 2"},
      {20, 20, 0, "outside the box"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TIN_POINT_IN_TRI(0, 0, 0, 10, 10, 0, c.px, c.py, 0.01), c.code) << c.what;

  // On the line of an edge but beyond both its ends, inside the triangle's box:
  // (6, 6) on the line of edge 3 of (0,0), (5,5), (10,8).
  EXPECT_EQ(TIN_POINT_IN_TRI(0, 0, 5, 5, 10, 8, 6, 6, 0.01), 0);
  EXPECT_EQ(TIN_POINT_IN_TRI(0, 0, 5, 5, 10, 8, 2.5, 2.5, 0.01), 6);
}

TEST(PointInTriangle, CounterClockwiseNeverInside) {
  // The same corners in counter-clockwise order: interior points are not
  // inside, points on the border are still recognised.
  for (f64 px = 0.5; px < 10; px += 0.5)
    for (f64 py = 0.5; px + py < 10; py += 0.5)
      EXPECT_NE(TIN_POINT_IN_TRI(0, 0, 10, 0, 0, 10, px, py, 0.01), 7) << px << ", " << py;
  EXPECT_EQ(TIN_POINT_IN_TRI(0, 0, 10, 0, 0, 10, 5, 0, 0.01), 6);
  EXPECT_EQ(TIN_POINT_IN_TRI(0, 0, 10, 0, 0, 10, 0, 10, 0.01), 3);
}

// The 3 x 3 grid with side 10: T1 (0,0)-(10,10)-(10,0), T4 (10,0)-(10,10)-(20,10),
// T7 (10,10)-(20,20)-(20,10), T8 (10,10)-(10,20)-(20,20), T5 (0,10)-(10,20)-(10,10).
TEST(WalkFromTriangle, CodesAndOneStep) {
  Tin g = grid3();
  g.nb = kGrid3Nb;
  const f64 tol = 0.01;
  struct Case {
    f64 px, py;
    i32 start, code, u;
    const char* what;
  };
  const Case cases[] = {
      {10, 4, 1, 4, 1, "shared edge seen from T1: its edge 1"},
      {10, 4, 4, 6, 4, "shared edge seen from T4: its edge 3"},
      {5, 2, 1, 7, 1, "inside the start triangle"},
      {5, -0.006, 1, 5, 1, "0.6 tol outside a hull edge snaps onto it"},
      {0.004, 0.001, 1, 1, 1, "near a hull corner snaps onto the vertex"},
      {9.994, 4, 1, 7, 1, "0.6 tol from an interior edge, own side"},
      {9.994, 4, 4, 7, 1, "0.6 tol from an interior edge, one step over"},
      {18, 2, 4, 7, 3, "one step across edge 2 of T4"},
      {9.995, 15, 7, 0, 8, "two triangles away (in T5): no second step"},
      {5, -1, 1, 0, 1, "below the hull: outside the box"},
  };
  for (const Case& c : cases) {
    i32 code = -1, u = -1;
    TIN_WALK_FROM_TRIANGLE(c.px, c.py, tol, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(),
                           g.nb.data(), c.start, code, u);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(u, c.u) << c.what;
  }

  // Beyond a hull edge inside the triangle's box: there is nothing to step to.
  Tin one;
  one.add_point(0, 0);
  one.add_point(0, 10);
  one.add_point(10, 0);
  one.add_tri(1, 2, 3);
  i32 code = -1, u = -1;
  TIN_WALK_FROM_TRIANGLE(6, 6, tol, one.pt.data(), Tin::LD, Tin::IX, Tin::IY, one.t.data(),
                         one.nb.data(), 1, code, u);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(u, 0);
  // Within tol of that hull edge it snaps on (code 4, edge 1).
  TIN_WALK_FROM_TRIANGLE(5.006, 5, tol, one.pt.data(), Tin::LD, Tin::IX, Tin::IY, one.t.data(),
                         one.nb.data(), 1, code, u);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(u, 1);
}

}  // namespace tarvik::test_tin_query_locate
