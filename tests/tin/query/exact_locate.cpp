// Point location by walking the neighbour links with a scan as fallback, and
// the exact point test in the frame of a corner.
#include <gtest/gtest.h>

#include <vector>

#include "support/tin.hpp"
#include "tin/query/exact_locate.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_exact_locate {

using support::Tin;

namespace {

constexpr i32 kUnset = 99;

i32 walk(Tin& g, double x, double y, i32& code, double tol = 0.01) {
  return TIN_WALK_LOCATE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), g.nt, x,
                         y, code, tol);
}
i32 walk_exact(Tin& g, double x, double y, i32& code, double tol = 0.01) {
  return TIN_WALK_LOCATE_EXACT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(),
                               g.nt, x, y, code, tol);
}

}  // namespace

// 4 x 4 squares of side 10: square (i, j) holds triangles 8j + 2i + 1 (below
// its rising diagonal) and 8j + 2i + 2 (above it).
TEST(WalkLocate, ReachesAFarTriangleByTheLinks) {
  Tin g = support::sloped_grid(4, 4, 10.0);
  i32 code = kUnset;
  EXPECT_EQ(walk(g, 36.0, 33.0, code), 31);
  EXPECT_EQ(code, 7);  // written only by a successful walk
  code = kUnset;
  EXPECT_EQ(walk_exact(g, 36.0, 33.0, code), 31);
  EXPECT_EQ(code, 7);
}

TEST(WalkLocate, PointNearAVertexGetsThatVertexCode) {
  Tin g = support::sloped_grid(4, 4, 10.0);
  // Within 2 tol per axis of the corner (40, 40), point 25.
  i32 code = kUnset;
  const i32 t = walk(g, 40.0 - 0.015, 40.0 - 0.012, code, 0.01);
  ASSERT_GE(t, 1);
  ASSERT_GE(code, 1);
  ASSERT_LE(code, 3);
  EXPECT_EQ(g.T(code, t), 25);
}

TEST(WalkLocate, OutsideTheHull) {
  Tin g = support::sloped_grid(4, 4, 10.0);
  // Left of the hull; the nearest centroid is that of triangle 10,
  // (0,10) (0,20) (10,20), at (3.33, 16.67).
  i32 code = kUnset;
  EXPECT_EQ(walk(g, -5.0, 15.0, code), -10);
  EXPECT_EQ(code, kUnset);
  EXPECT_EQ(walk_exact(g, -5.0, 15.0, code), 0);
  EXPECT_EQ(code, 0);
  // Every centroid 1e9 or more away (squared): nothing at all.
  code = kUnset;
  EXPECT_EQ(walk(g, 1e5, 1e5, code), 0);
  EXPECT_EQ(
      TIN_SCAN_LOCATE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nt, 1e5, 1e5, 0.01), 0);
}

TEST(WalkLocate, StepBackToTheStartTriangleEndsTheWalk) {
  // A strip of three squares; (27, 3) lies in triangle 5. From triangle 1 the
  // walk goes to 4, which points on (wrongly) to triangle 1 again.
  Tin g = support::sloped_grid(3, 1, 10.0);
  i32 code = kUnset;
  EXPECT_EQ(walk(g, 27.0, 3.0, code), 5);
  EXPECT_EQ(code, 7);
  ASSERT_EQ(g.NB(2, 4), 3);
  g.NB(2, 4) = 1;
  code = kUnset;
  EXPECT_EQ(walk(g, 27.0, 3.0, code), 5);  // found by the scan
  EXPECT_EQ(code, kUnset);
}

TEST(WalkLocate, UndecidedStepLeavesItToTheScan) {
  // (0,0) (0,10) (10,10): P lies on the line of edge 2 (y = x) within
  // 2 tol, beyond its end (0, 0), and passes the other edges' tests.
  EXPECT_EQ(TIN_SEG_END_TEST(0, 0, 0, 10, 10, 10, -0.1, -0.25, 0.1), 0);
  Tin g;
  g.add_point(0, 0);
  g.add_point(0, 10);
  g.add_point(10, 10);
  g.add_tri(1, 2, 3);
  i32 code = kUnset;
  EXPECT_EQ(walk(g, -0.1, -0.25, code, 0.1), -1);
  EXPECT_EQ(code, kUnset);
}

TEST(SegEndTest, Codes) {
  // Clockwise (0,0) (0,10) (10,10), tolerance 0.01 (doubled inside).
  struct Case {
    double px, py;
    i32 code;
  };
  const Case cases[] = {
      {0.015, 0.0, 1}, {0.0, 10.0, 2},  {10.0, 9.99, 3},  // vertices
      {3.0, 10.0, 4},  {5.0, 5.0, 5},   {0.0, 4.0, 6},    // edges 1, 2, 3
      {2.0, 8.0, 7},                                      // inside
      {-1.0, 5.0, -1}, {5.0, 11.0, -2}, {6.0, 3.0, -3},   // beyond edges 3, 1, 2
  };
  for (const Case& c : cases)
    EXPECT_EQ(TIN_SEG_END_TEST(0, 0, 0, 10, 10, 10, c.px, c.py, 0.01), c.code)
        << c.px << ", " << c.py;
}

TEST(ExactTest, CornerOfASliverIsDecidedInItsFrame) {
  // Clockwise sliver (100,-1) (0,0) (100,0) with a sharp corner at vertex 2:
  // near it the tolerant test puts every point on edge 3. In the corner the
  // line of edge 3 (y = -x/100) gives 4, the line of edge 1 (y = 0) gives 6,
  // a point between them is inside (1), a point above both outside (0).
  struct Case {
    double px, py;
    i32 exact;
  };
  const Case cases[] = {{0.5, -0.005, 4}, {0.5, 0.0, 6}, {0.5, -0.003, 1}, {0.5, 0.003, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TIN_POINT_IN_TRI(100, -1, 0, 0, 100, 0, c.px, c.py, 0.01), 6) << c.py;
    EXPECT_EQ(TIN_EDGE_CASE(100, -1, 0, 0, 100, 0, c.px, c.py, 0.01, 6), 31) << c.py;
    EXPECT_EQ(TIN_POINT_IN_TRI_EXACT(100, -1, 0, 0, 100, 0, c.px, c.py, 0.01), c.exact) << c.py;
  }
  // An edge point far from the other lines keeps its code.
  EXPECT_EQ(TIN_POINT_IN_TRI_EXACT(0, 0, 0, 10, 10, 10, 5.0, 10.0, 0.01), 4);
  EXPECT_EQ(TIN_EDGE_CASE(0, 0, 0, 10, 10, 10, 5.0, 10.0, 0.01, 4), 1);
}

TEST(ExactTest, FlatCornerKeepsTheEdgeThatHoldsThePoint) {
  // Clockwise sliver (10, -0.002) (0, 0) (14, 0): its edges 2 (vertex 3 to
  // 1) and 3 (vertex 1 to 2) run on nearly one line through vertex 1. A
  // point on edge 2, 0.03 past vertex 1, lies on the line of edge 3 too but
  // beyond that edge's end: it stays on edge 2 (splitting edge 3 there would
  // fold the TIN). A point on edge 3, 0.03 before vertex 1, stays on edge 3.
  EXPECT_EQ(TIN_POINT_IN_TRI(10, -0.002, 0, 0, 14, 0, 10.03, -0.001985, 1e-4), 5);
  EXPECT_EQ(TIN_POINT_IN_TRI_EXACT(10, -0.002, 0, 0, 14, 0, 10.03, -0.001985, 1e-4), 5);
  EXPECT_EQ(TIN_POINT_IN_TRI_EXACT(10, -0.002, 0, 0, 14, 0, 9.97, -0.001994, 1e-4), 6);
}

TEST(ExactTest, EdgeFrames) {
  double Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F;
  // a-b along x with length 10, |ac| = 5: across distances doubled.
  TIN_EDGE_FRAME_R(0, 0, 10, 0, 0, 5, Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F);
  EXPECT_EQ(std::vector<double>({Xa, Ya, Xb, Yb, Xc, Yc}),
            std::vector<double>({0, 0, 10, 0, 0, -10}));
  const double r[] = {A, B, C, D, E, F}, r_want[] = {1, 0, 0, 0, 2, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], r_want[i], 1e-12) << i;
  // c-b along x with length 10, |ac| = 5: the left side goes up, doubled.
  TIN_EDGE_FRAME_L(0, -5, 10, 0, 0, 0, Xa, Ya, Xb, Yb, Xc, Yc, A, B, C, D, E, F);
  EXPECT_EQ(std::vector<double>({Xa, Ya, Xb, Yb, Xc, Yc}),
            std::vector<double>({0, 10, 10, 0, 0, 0}));
  const double l[] = {A, B, C, D, E, F}, l_want[] = {1, 0, 0, 0, 2, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(l[i], l_want[i], 1e-12) << i;
  // Coincident corners give a singular frame: the point counts as on the line.
  EXPECT_EQ(TIN_EDGE_FRAME_TEST(0, 0, 0, 0, 5, 5, 1, 1, 0.01), 12);
}

TEST(ScanLocateExact, SkipsADeletedColumn) {
  // Triangle 1 is a deleted copy of triangle 2, which holds the point.
  Tin g;
  g.add_point(0, 0);
  g.add_point(0, 10);
  g.add_point(10, 10);
  g.add_tri(-1, 2, 3);
  g.add_tri(1, 2, 3);
  i32 code = kUnset;
  EXPECT_EQ(TIN_SCAN_LOCATE_EXACT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nt, 2.0,
                                  8.0, code, 0.01),
            2);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(
      TIN_SCAN_LOCATE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nt, 2.0, 8.0, 0.01), 2);
}

}  // namespace tarvik::test_tin_query_exact_locate
