// Forcing a segment between two vertices by swaps: the segment becomes an
// edge, the triangles stay clockwise over the same area with the links of
// edge matching, the changed triangles are reported, and the local relink
// agrees with the full rebuild.
#include "tin/edit/swap_force.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tin/construct/grid_tri.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_edit_swap_force {

namespace {

using tritest::Tin;
using tritest::V;

// The triangulation of tr's points.
void triangulate(Tin& tr) {
  tr.reserve(4, 3 * tr.n);
  TIN_TRIANGULATE_SIMPLE(tr.pt.data(), 2, 1, 2, tr.n, tr.fl.data(), 0.0001, 5, 3, tr.t.data(),
                         tr.nb.data(), tr.nt, tr.ntmax(), nullptr);
}

Tin random_tin(i32 n, unsigned seed) {
  Tin tr;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  for (i32 i = 0; i < n; ++i) tr.add(u(gen), u(gen));
  triangulate(tr);
  return tr;
}

struct Forced {
  V tris = V(500, 0), before = V(1500, 0), after = V(1500, 0);
  i32 n = -1, result = -9;
};

Forced force(Tin& tr, i32 a, i32 b, bool plain = false) {
  Forced f;
  auto fn = plain ? TIN_FLPG_WALK_plain : TIN_FLPG_WALK;
  f.result = fn(tr.t.data(), tr.nb.data(), tr.nt, tr.pt.data(), 2, 1, 2, a, b, f.tris.data(), f.n,
                f.before.data(), f.after.data());
  return f;
}

// Two triangles over the convex quadrilateral a (0,0), c (5,-3), b (10,0),
// d (5,4) with the diagonal c-d: one swap makes a-b the shared edge.
TEST(SwapForce, OneSwapInAConvexQuadrilateral) {
  Tin tr;
  tr.add(0, 0);   // 1 = a
  tr.add(10, 0);  // 2 = b
  tr.add(5, -3);  // 3 = c
  tr.add(5, 4);   // 4 = d
  tr.t = {1, 4, 3, 4, 2, 3};
  tr.nb = {2, 0, 0, 0, 1, 0};
  tr.nt = 2;
  Forced f = force(tr, 1, 2);
  ASSERT_EQ(f.result, 0);
  ASSERT_EQ(f.n, 2);
  EXPECT_EQ(std::vector<i32>(f.tris.begin(), f.tris.begin() + 2), (V{1, 2}));
  EXPECT_EQ(std::vector<i32>(f.before.begin(), f.before.begin() + 6), (V{1, 4, 3, 4, 2, 3}));
  EXPECT_EQ(std::vector<i32>(f.after.begin(), f.after.begin() + 6),
            std::vector<i32>(tr.t.begin(), tr.t.begin() + 6));
  EXPECT_TRUE(tr.has_edge(1, 2));
  EXPECT_FALSE(tr.has_edge(3, 4));
  tritest::expect_valid_tin(tr);
  EXPECT_NEAR(tr.total_area2(), 2 * 35.0, 1e-12);
  // Once more: already an edge, nothing changes.
  const V t0 = tr.t, nb0 = tr.nb;
  Forced g = force(tr, 2, 1);
  EXPECT_EQ(g.result, 0);
  EXPECT_EQ(g.n, 0);
  EXPECT_EQ(tr.t, t0);
  EXPECT_EQ(tr.nb, nb0);
}

// Random segments in a random TIN: each becomes an edge, the TIN stays
// valid over the same area with the links of edge matching, the report
// lists exactly the triangles that changed, and the local relink gives the
// tables of the full rebuild.
TEST(SwapForce, RandomSegmentsBecomeEdges) {
  Tin tr = random_tin(400, 21);
  Tin ref = tr;
  const f64 area = tr.total_area2();
  std::mt19937 gen(22);
  std::uniform_int_distribution<i32> pick(1, tr.n);
  i32 forced = 0;
  for (i32 k = 0; k < 60; ++k) {
    const i32 a = pick(gen), b = pick(gen);
    if (a == b) continue;
    const V t0 = tr.t;
    Forced f = force(tr, a, b);
    Forced g = force(ref, a, b, true);
    ASSERT_EQ(f.result, g.result) << a << "-" << b;
    ASSERT_EQ(f.n, g.n);
    EXPECT_EQ(tr.t, ref.t);
    EXPECT_EQ(tr.nb, ref.nb);
    if (f.result != 0) continue;
    ++forced;
    EXPECT_TRUE(tr.has_edge(a, b)) << a << "-" << b;
    tritest::expect_valid_tin(tr);
    EXPECT_NEAR(tr.total_area2(), area, 1e-9 * area);
    // Every changed triangle is reported, with its old and new vertices.
    std::set<i32> changed;
    for (i32 j = 1; j <= tr.nt; ++j)
      for (i32 s = 0; s < 3; ++s)
        if (t0[3 * (j - 1) + s] != tr.t[3 * (j - 1) + s]) changed.insert(j);
    std::set<i32> reported(f.tris.begin(), f.tris.begin() + f.n);
    for (i32 j : changed) EXPECT_EQ(reported.count(j), 1u) << j;
    for (i32 i = 0; i < f.n; ++i)
      for (i32 s = 0; s < 3; ++s) {
        const i32 j = f.tris[i];
        EXPECT_EQ(f.after[3 * i + s], tr.t[3 * (j - 1) + s]);
      }
  }
  EXPECT_GT(forced, 40);
}

// Long segments across a slightly jittered lattice cross many edges whose
// quadrilaterals are nearly flat, so the walk needs many forced swaps (and
// its kept lookups are forgotten and refilled many times): the walk that
// keeps them gives the triangles, links, report and status of the plain walk
// that scans the crossed triangles for every lookup.
TEST(SwapForce, KeptLookupsAgreeWithTheScanOnALattice) {
  for (const unsigned seed : {3u, 4u, 5u}) {
    Tin tr;
    std::mt19937 gen(seed);
    std::uniform_real_distribution<f64> jitter(-1e-3, 1e-3);
    const i32 side = 40;
    for (i32 i = 0; i < side; ++i)
      for (i32 j = 0; j < side; ++j) tr.add(i + jitter(gen), j + jitter(gen));
    triangulate(tr);
    Tin ref = tr;
    const f64 area = tr.total_area2();
    std::uniform_int_distribution<i32> row(0, side - 1);
    i32 built = 0;
    for (i32 k = 0; k < 12; ++k) {
      // From the left column to the right one, at a shallow slope.
      const i32 a = row(gen) + 1, b = (side - 1) * side + row(gen) + 1;
      Forced f = force(tr, a, b);
      Forced g = force(ref, a, b, true);
      ASSERT_EQ(f.result, g.result) << a << "-" << b;
      ASSERT_EQ(f.n, g.n);
      EXPECT_EQ(f.tris, g.tris);
      EXPECT_EQ(f.before, g.before);
      EXPECT_EQ(f.after, g.after);
      EXPECT_EQ(tr.t, ref.t);
      EXPECT_EQ(tr.nb, ref.nb);
      if (f.result != 0) continue;
      ++built;
      tritest::expect_valid_tin(tr);
      EXPECT_NEAR(tr.total_area2(), area, 1e-9 * area);
    }
    EXPECT_GT(built, 0);
  }
}

// A segment through a third vertex c is forced as a-c and c-b; a point on
// the segment that no triangle uses is no end of a piece.
TEST(SwapForce, PiecesAtVerticesOnTheSegment) {
  Tin tr;
  std::mt19937 gen(23);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  tr.add(10, 50);  // 1 = a
  tr.add(50, 50);  // 2 = c, on the segment
  tr.add(90, 50);  // 3 = b
  for (i32 i = 0; i < 200; ++i) tr.add(u(gen), u(gen));
  tr.add(70, 50, -1);  // on the segment, left out of the triangulation
  tr.reserve(4, 3 * tr.n);
  TIN_TRIANGULATE_SIMPLE(tr.pt.data(), 2, 1, 2, tr.n, tr.fl.data(), 0.0001, 5, 3, tr.t.data(),
                         tr.nb.data(), tr.nt, tr.ntmax(), nullptr);
  Forced f = force(tr, 1, 3);
  ASSERT_EQ(f.result, 0);
  EXPECT_TRUE(tr.has_edge(1, 2));
  EXPECT_TRUE(tr.has_edge(2, 3));
  EXPECT_GT(f.n, 0);
  tritest::expect_valid_tin(tr);
  // a-c already an edge now: c-b alone is forced again (nothing to do).
  Forced g = force(tr, 1, 3);
  EXPECT_EQ(g.result, 0);
  EXPECT_EQ(g.n, 0);
}

TEST(SwapForce, EndsThatAreNoVerticesChangeNothing) {
  Tin tr = random_tin(100, 24);
  tr.add(40, 40, -1);  // no triangle uses it
  const V t0 = tr.t, nb0 = tr.nb;
  for (const auto& [a, b] : std::vector<std::pair<i32, i32>>{{tr.n, 5}, {5, tr.n}, {0, 5}}) {
    Forced f = force(tr, a, b);
    EXPECT_EQ(f.result, 2);
    EXPECT_EQ(f.n, 0);
    EXPECT_EQ(tr.t, t0);
    EXPECT_EQ(tr.nb, nb0);
  }
}

// The swap test: strictly convex quadrilaterals only, -1 without a shared
// edge; the diagonal's new ends and the slots that receive them.
TEST(SwapForce, ConvexTestAndDiagonal) {
  Tin tr;
  tr.add(0, 0);
  tr.add(10, 0);
  tr.add(5, -3);
  tr.add(5, 4);
  tr.add(5, -0.5);  // 5: makes 1, 5, 2, 3 a non-convex quadrilateral
  tr.t = {1, 4, 3, 4, 2, 3, 1, 5, 3, 5, 2, 3};
  i32 k1 = 0, k2 = 0;
  EXPECT_EQ(TIN_SWAP_CONVEX(1, 2, tr.t.data(), tr.pt.data(), 2, 1, 2, k1, k2), 1);
  EXPECT_EQ(tr.t[k1 - 1], 1);      // the apex e of triangle 1
  EXPECT_EQ(tr.t[3 + k2 - 1], 2);  // the apex f of triangle 2
  i32 h = 0, g = 0;
  EXPECT_EQ(TIN_SWAP_DIAGONAL(1, k1, 2, k2, tr.t.data(), h, g), 2);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(tr.t[k1 - 1], 4);  // slot after the apex: receives h
  EXPECT_EQ(TIN_SWAP_CONVEX(3, 4, tr.t.data(), tr.pt.data(), 2, 1, 2, k1, k2), 0);
  EXPECT_EQ(TIN_SWAP_CONVEX(1, 4, tr.t.data(), tr.pt.data(), 2, 1, 2, k1, k2), -1);
  EXPECT_EQ(TIN_SWAP_CONVEX(0, 4, tr.t.data(), tr.pt.data(), 2, 1, 2, k1, k2), 0);
}

}  // namespace

namespace {

// a (25, 19) - b (95, 4.5) with c at 0.2 of the way 3e-5 to its left and d
// at 0.99999 of the way 1.01e-5 to its left, among (6.38, 15.84) and
// (43.67, 15.65): 1 = (6.38, 15.84), 2 = b, 3 = a, 4 = (43.67, 15.65),
// 5 = c, 6 = d. The segment is cut at d (within the cut tolerance of it by
// the split's measure), and the swaps use up the edges a-d crosses with a-d
// still no edge (they happen to make a-b, which passes d 1.01e-5 away). The
// TIN is that of the convex hull.
Tin near_line_figure(f64 ox, f64 oy) {
  const f64 ax = 25, ay = 19, bx = 95, by = 4.5, len = std::hypot(bx - ax, by - ay);
  const f64 nx = -(by - ay) / len, ny = (bx - ax) / len;  // unit normal, left of a-b
  Tin tr;
  tr.add(ox + 6.38, oy + 15.84);
  tr.add(ox + bx, oy + by);
  tr.add(ox + ax, oy + ay);
  tr.add(ox + 43.67, oy + 15.65);
  tr.add(ox + ax + 0.2 * (bx - ax) + 3e-5 * nx, oy + ay + 0.2 * (by - ay) + 3e-5 * ny);
  tr.add(ox + ax + 0.99999 * (bx - ax) + 1.01e-5 * nx, oy + ay + 0.99999 * (by - ay) + 1.01e-5 * ny);
  const i32 n0 = tr.n;
  tr.reserve(4, 3 * (n0 + 4) + 10);
  V bnd(2 * n0 + 50), pw(2 * bnd.size());
  i32 nbnd = -1;
  EXPECT_EQ(TIN_TRIANGULATE_POINTS(tr.pt.data(), 2, 1, 2, tr.n, n0 + 4, tr.fl.data(), tr.t.data(),
                                   tr.nb.data(), tr.nt, tr.ntmax(), bnd.data(), nbnd,
                                   static_cast<i32>(bnd.size()), pw.data(), 1e-9),
            0);
  return tr;
}

}  // namespace

// A segment is done (0) only when its pieces are edges: where the swaps use
// up the crossed edges of a piece with it still no edge, the answer is 3,
// the swaps made reported, the TIN valid over the same area and NB current;
// both walks and both frames.
TEST(SwapForce, PieceLeftNoEdgeWhenTheCrossedEdgesRunOutIsNotDone) {
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    for (const bool plain : {false, true}) {
      SCOPED_TRACE(testing::Message() << "frame " << ox << " plain " << plain);
      Tin tr = near_line_figure(ox, oy);
      ASSERT_EQ(tr.vertices().size(), 6u);
      ASSERT_FALSE(tr.has_edge(3, 2));
      const f64 area = tr.total_area2();
      const V t0 = tr.t;
      Forced f = force(tr, 3, 2, plain);
      // The figure: its first piece a-d is not made.
      ASSERT_FALSE(tr.has_edge(3, 6));
      EXPECT_EQ(f.result, 3);
      ASSERT_GE(f.n, 2);
      for (i32 i = 0; i < f.n; ++i)
        for (i32 s = 0; s < 3; ++s) {
          const i32 j = f.tris[i];
          EXPECT_EQ(f.before[3 * i + s], t0[3 * (j - 1) + s]);
          EXPECT_EQ(f.after[3 * i + s], tr.t[3 * (j - 1) + s]);
        }
      tritest::expect_valid_tin(tr);
      EXPECT_NEAR(tr.total_area2(), area, 1e-9 * area);
      V nb = tr.nb;
      TIN_BUILD_NEIGHBOURS(tr.t.data(), tr.nt, nb.data());
      EXPECT_EQ(nb, tr.nb);
    }
  }
}

}  // namespace tarvik::test_tin_edit_swap_force
