// Picking an edge of a TIN at a position and swapping it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/tin.hpp"
#include "tin/edit/flip_edge.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_flip_edge {

using support::grid;
using support::grid3;
using support::Tin;
using support::valid_tin;

namespace {

struct Flip {
  i32 result = -9;
  i32 t1 = 0, t2 = 0;
  std::vector<i32> A, B, C, D, e, p;
};

Flip flip(Tin& g, f64 x, f64 y, f64 tol) {
  Flip f;
  i32 a[3] = {0, 0, 0}, b[3] = {0, 0, 0}, c[3] = {0, 0, 0}, d[3] = {0, 0, 0};
  i32 e1 = 0, e2 = 0, p1 = 0, p2 = 0;
  f.result = TED_FLIP_PICKED_EDGE(x, y, tol, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(),
                                  g.nt, g.nb.data(), f.t1, a[0], a[1], a[2], b[0], b[1], b[2], f.t2,
                                  c[0], c[1], c[2], d[0], d[1], d[2], e1, e2, p1, p2);
  f.A = {a[0], a[1], a[2]};
  f.B = {b[0], b[1], b[2]};
  f.C = {c[0], c[1], c[2]};
  f.D = {d[0], d[1], d[2]};
  f.e = {e1, e2};
  f.p = {p1, p2};
  return f;
}

// A triangle up to the slot its first corner sits in.
std::vector<i32> rotated(std::vector<i32> v) {
  std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
  return v;
}

// Quadrilateral f (0,0), g (4,0), p (2,3) and a fourth corner q below the
// edge f-g: triangles (f, p, g) and (g, q, f).
Tin kite(f64 qx, f64 qy) {
  Tin g;
  g.add_point(0.0, 0.0);
  g.add_point(4.0, 0.0);
  g.add_point(2.0, 3.0);
  g.add_point(qx, qy);
  g.add_tri(1, 3, 2);
  g.add_tri(2, 4, 1);
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  return g;
}

}  // namespace

TEST(FlipPickedEdge, SwapsTheDiagonalOfASquare) {
  // Square 1 (0,0), 2 (10,0), 3 (0,10), 4 (10,10) with diagonal 1-4:
  // T1 (1,4,2), T2 (1,3,4). A pick on the diagonal swaps it to 3-2.
  Tin g = grid(1, 1, 10.0);
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  const Flip f = flip(g, 5.0, 5.0, 0.01);
  EXPECT_EQ(f.result, 2);
  EXPECT_EQ(f.p, (std::vector<i32>{1, 4}));  // as T1 holds it
  EXPECT_EQ(f.t1, 2);                        // the triangle holding 4 -> 1
  EXPECT_EQ(f.B, (std::vector<i32>{1, 3, 4}));
  EXPECT_EQ(f.A, (std::vector<i32>{3, 2, 1}));
  EXPECT_EQ(f.t2, 1);
  EXPECT_EQ(f.D, (std::vector<i32>{1, 4, 2}));
  EXPECT_EQ(f.C, (std::vector<i32>{3, 4, 2}));
  EXPECT_EQ(f.e, (std::vector<i32>{3, 2}));
  // Both triangles keep their numbers; their columns hold the new triangles.
  EXPECT_EQ(g.tri(2), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(g.tri(1), (std::vector<i32>{3, 4, 2}));
  EXPECT_TRUE(valid_tin(g));

  // Swapping again gives back the first pair of triangles.
  const Flip back = flip(g, 5.0, 5.0, 0.01);
  EXPECT_EQ(back.result, 2);
  std::vector<std::vector<i32>> tris = {rotated(g.tri(1)), rotated(g.tri(2))};
  std::sort(tris.begin(), tris.end());
  EXPECT_EQ(tris, (std::vector<std::vector<i32>>{{1, 3, 4}, {1, 4, 2}}));
  EXPECT_TRUE(valid_tin(g));
}

TEST(FlipPickedEdge, PickNearAnInteriorEdgeOfTheGrid) {
  // (6, 5.8) lies in T1 (1,5,2), 0.14 from its diagonal 1-5: within tol / 2.
  // The quadrilateral 1, 4, 5, 2 is a square: the diagonal becomes 4-2.
  Tin g = grid3();
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  const Flip f = flip(g, 6.0, 5.8, 0.4);
  EXPECT_EQ(f.result, 2);
  EXPECT_EQ(f.p, (std::vector<i32>{1, 5}));
  EXPECT_EQ(f.t1, 2);
  EXPECT_EQ(f.t2, 1);
  EXPECT_EQ(f.A, (std::vector<i32>{4, 2, 1}));
  EXPECT_EQ(f.C, (std::vector<i32>{4, 5, 2}));
  EXPECT_EQ(f.e, (std::vector<i32>{4, 2}));
  EXPECT_TRUE(valid_tin(g));
}

TEST(FlipPickedEdge, NothingChanges) {
  Tin g = grid3();
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  const std::vector<i32> t0 = g.t, nb0 = g.nb;
  // Within tol of vertex 5 (10, 10) per axis: no edge.
  EXPECT_EQ(flip(g, 10.3, 9.8, 0.5).result, 0);
  // Outside the TIN.
  EXPECT_EQ(flip(g, 25.0, 5.0, 0.5).result, 0);
  // On the outline edge 2 -> 1 of T1: one triangle only.
  const Flip hull = flip(g, 5.0, 0.0, 0.01);
  EXPECT_EQ(hull.result, 1);
  EXPECT_EQ(hull.t1, 1);
  EXPECT_EQ(hull.A, (std::vector<i32>{1, 5, 2}));
  EXPECT_EQ(hull.B, hull.A);
  EXPECT_EQ(hull.p, (std::vector<i32>{2, 1}));
  EXPECT_EQ(hull.e, hull.p);
  EXPECT_EQ(g.t, t0);
  EXPECT_EQ(g.nb, nb0);
  // No triangles at all.
  Tin empty;
  EXPECT_EQ(flip(empty, 0.0, 0.0, 1.0).result, 0);
}

TEST(FlipPickedEdge, RefusesQuadrilateralsThatAreNotStrictlyConvex) {
  // q (6, -1): the line p-q passes beside the edge (reflex corner at g);
  // q (6, -3): p, g and q on one line (a straight angle at g).
  for (auto [qx, qy] : {std::pair{6.0, -1.0}, {6.0, -3.0}}) {
    Tin g = kite(qx, qy);
    const std::vector<i32> t0 = g.t, nb0 = g.nb;
    const Flip f = flip(g, 2.0, 0.0, 0.01);
    EXPECT_EQ(f.result, -2) << qy;
    EXPECT_EQ(f.p, (std::vector<i32>{2, 1}));
    EXPECT_EQ(f.t1, 2);
    EXPECT_EQ(f.A, (std::vector<i32>{2, 4, 1}));
    EXPECT_EQ(f.B, f.A);
    EXPECT_EQ(f.t2, 1);
    EXPECT_EQ(f.C, (std::vector<i32>{1, 3, 2}));
    EXPECT_EQ(f.D, f.C);
    EXPECT_EQ(f.e, f.p);
    EXPECT_EQ(g.t, t0);
    EXPECT_EQ(g.nb, nb0);
  }
  // The same kite with a convex corner q (2, -3) swaps.
  Tin g = kite(2.0, -3.0);
  EXPECT_EQ(flip(g, 2.0, 0.0, 0.01).result, 2);
  EXPECT_TRUE(valid_tin(g));
}

TEST(FlipPickedEdge, UnlinkedTrianglesAreNotReportedAsSwapped) {
  // The two triangles of the diagonal are found by their vertices, but the
  // neighbour table does not join them: nothing is swapped, result -1.
  Tin g = grid(1, 1, 10.0);
  const std::vector<i32> t0 = g.t;
  const Flip f = flip(g, 5.0, 5.0, 0.01);
  EXPECT_EQ(f.result, -1);
  EXPECT_EQ(f.A, f.B);
  EXPECT_EQ(f.C, f.D);
  EXPECT_EQ(f.e, f.p);
  EXPECT_EQ(g.t, t0);
  EXPECT_EQ(g.nb, (std::vector<i32>(6, 0)));
}

TEST(FlipEdge, NotNeighbours) {
  Tin g = grid3();
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  const std::vector<i32> t0 = g.t, nb0 = g.nb;
  i32 status = 9;
  TIN_FLIP_EDGE(1, 8, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(g.t, t0);
  EXPECT_EQ(g.nb, nb0);
  // Linked triangles 1 and 4 (across 5-2): the swap keeps every outer link.
  TIN_FLIP_EDGE(1, 4, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g.nb, support::map_neighbours(g.t, g.nt));
}

TEST(SegMeetsBox, Cases) {
  struct Case {
    f64 x1, y1, x2, y2;
    i32 want;
  };
  // Box [0, 1] x [0, 1].
  const Case cases[] = {
      {-1.0, 0.5, 2.0, 0.5, 1},  // through left and right
      {0.5, 0.5, 0.5, 3.0, 1},   // from inside out through the top
      {0.5, 1.0, 0.5, 2.0, 1},   // ends on the top side
      {0.2, 0.2, 0.8, 0.7, 0},   // wholly inside
      {2.0, 2.0, 3.0, 3.5, 0},   // apart
      {2.0, 0.0, 3.0, 0.0, 0},   // on the line of the bottom side, beyond it
  };
  for (const Case& c : cases)
    EXPECT_EQ(TED_SEG_MEETS_BOX(c.x1, c.y1, c.x2, c.y2, 0.0, 0.0, 1.0, 1.0), c.want)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

}  // namespace tarvik::test_tin_edit_flip_edge
