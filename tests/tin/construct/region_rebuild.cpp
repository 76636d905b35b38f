// Forcing a segment by rebuilding the region of the triangles it crosses:
// the new triangles take the old ones' columns, the segment becomes an edge
// that the swap passes keep, and a region that cannot be rebuilt is left as
// it was.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/tin.hpp"
#include "tin/construct/region_rebuild.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_region_rebuild {

using namespace support;

namespace {

struct Crossed {
  std::vector<i32> pairs = std::vector<i32>(1000, 0), tris = std::vector<i32>(501, 0);
  i32 np = 0, ntris = 0, status = -1;
};

Crossed crossings(const Tin& g, i32 p, i32 q) {
  Crossed c;
  TIN_EDGE_CROSSINGS(g.t.data(), g.nt, p, q, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, c.pairs.data(),
                     c.np, c.tris.data(), c.ntris, 500, c.status, 0.0001);
  return c;
}

i32 rebuild(Tin& g, i32 p, i32 q, const Crossed& c, bool& written) {
  std::vector<i32> t2(3 * 501, 0), nb2(3 * 501, 0);
  i32 outcome = 0;
  const i32 r = TIN_REBUILD_REGION_B(g.t.data(), g.nt, p, q, g.pt.data(), Tin::LD, Tin::IX,
                                     Tin::IY, c.tris.data(), c.ntris, t2.data(), nb2.data(),
                                     0.0001, 1, outcome);
  written = outcome == 1;
  return r;
}

bool has_edge(const Tin& g, i32 a, i32 b) {
  for (i32 t = 1; t <= g.nt; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = g.T(k, t), v = g.T(k % 3 + 1, t);
      if ((u == a && v == b) || (u == b && v == a)) return true;
    }
  return false;
}

i32 triangles_with_edge(const Tin& g, i32 a, i32 b) {
  i32 n = 0;
  for (i32 t = 1; t <= g.nt; ++t) {
    std::set<i32> s = {g.T(1, t), g.T(2, t), g.T(3, t)};
    n += s.count(a) && s.count(b);
  }
  return n;
}

}  // namespace

TEST(RegionRebuild, OneCrossedEdgeIsAFlipInTheSameColumns) {
  // The square 1 (0,0), 2 (10,0), 3 (0,10), 4 (10,10) split along 1-4;
  // forcing 2-3 swaps the diagonal.
  Tin g = grid(1, 1, 10.0);
  g.link();
  const Crossed c = crossings(g, 2, 3);
  ASSERT_EQ(c.status, 0);
  ASSERT_EQ(c.ntris, 2);
  bool written = false;
  EXPECT_EQ(rebuild(g, 2, 3, c, written), 0);
  EXPECT_TRUE(written);
  EXPECT_EQ(g.nt, 2);
  EXPECT_TRUE(has_edge(g, 2, 3));
  EXPECT_FALSE(has_edge(g, 1, 4));
  g.link();
  expect_valid_tin(g);
  EXPECT_DOUBLE_EQ(total_area(g), 100.0);
}

TEST(RegionRebuild, ThreeCrossedEdgesGiveFourTrianglesWithTheChord) {
  // Three squares in a row; 1 (0,0) to 8 (30,10) crosses 2-6, 2-7 and 3-7.
  Tin g = grid(3, 1, 10.0);
  g.link();
  const Crossed c = crossings(g, 1, 8);
  ASSERT_EQ(c.status, 0);
  ASSERT_EQ(c.np, 3);
  ASSERT_EQ(c.ntris, 4);
  const std::vector<i32> untouched = [&] {
    std::vector<i32> cols;
    for (i32 t = 1; t <= g.nt; ++t)
      if (std::find(c.tris.begin(), c.tris.begin() + c.ntris, t) == c.tris.begin() + c.ntris)
        cols.insert(cols.end(), {g.T(1, t), g.T(2, t), g.T(3, t)});
    return cols;
  }();
  bool written = false;
  rebuild(g, 1, 8, c, written);
  EXPECT_TRUE(written);
  EXPECT_EQ(g.nt, 6);
  EXPECT_EQ(triangles_with_edge(g, 1, 8), 2);
  // The other columns are as they were.
  std::vector<i32> after;
  for (i32 t = 1; t <= g.nt; ++t)
    if (std::find(c.tris.begin(), c.tris.begin() + c.ntris, t) == c.tris.begin() + c.ntris)
      after.insert(after.end(), {g.T(1, t), g.T(2, t), g.T(3, t)});
  EXPECT_EQ(after, untouched);
  g.link();
  expect_valid_tin(g);
  EXPECT_DOUBLE_EQ(total_area(g), 300.0);
}

TEST(RegionRebuild, TheChordSurvivesTheSwapPasses) {
  // A flat kite: p (0,0), q (10,0), u (5,1), d (5,-1). The short diagonal
  // u-d is the Delaunay one; p-q must stay once forced.
  Tin g;
  g.add_point(0, 0);
  g.add_point(10, 0);
  g.add_point(5, 1);
  g.add_point(5, -1);
  g.add_tri(1, 3, 4);
  g.add_tri(3, 2, 4);
  g.link();
  const Crossed c = crossings(g, 1, 2);
  ASSERT_EQ(c.ntris, 2);
  bool written = false;
  rebuild(g, 1, 2, c, written);
  EXPECT_TRUE(written);
  EXPECT_TRUE(has_edge(g, 1, 2));
  EXPECT_FALSE(has_edge(g, 3, 4));
}

TEST(RegionRebuild, NothingChangesWithoutARegion) {
  Tin g = grid(1, 1, 10.0);
  g.link();
  const std::vector<i32> before = g.t;
  Crossed c = crossings(g, 2, 3);
  c.ntris = 1;
  bool written = true;
  EXPECT_EQ(rebuild(g, 2, 3, c, written), 0);
  EXPECT_FALSE(written);
  EXPECT_EQ(g.t, before);
  // p and q neighbours on the region's outline: no chord.
  c = crossings(g, 2, 3);
  written = true;
  rebuild(g, 1, 2, c, written);
  EXPECT_FALSE(written);
  EXPECT_EQ(g.t, before);
}

TEST(RegionRebuild, ARegionOfRepeatedTrianglesIsLeftAsItWas) {
  // The same two triangles listed twice make a region that cannot be
  // rebuilt with as many triangles: nothing is written.
  Tin g = grid(1, 1, 10.0);
  g.add_tri(1, 4, 2);
  g.add_tri(1, 3, 4);
  const std::vector<i32> before = g.t;
  Crossed c;
  c.tris = {1, 2, 3, 4};
  c.ntris = 4;
  bool written = true;
  rebuild(g, 2, 3, c, written);
  EXPECT_FALSE(written);
  EXPECT_EQ(g.t, before);
}

TEST(RingCut, ChordCutsARingIntoTwoClosedPieces) {
  std::vector<i32> r = {1, 2, 3, 4, 5, 6, 1, 0, 0, 0, 0};
  i32 n = 7, rec[4] = {}, np = 0;
  TIN_RING_CUT_AT_CHORD(r.data(), n, 2, 5, rec, np);
  ASSERT_EQ(np, 2);
  r.resize(n);
  EXPECT_EQ(r, (std::vector<i32>{2, 3, 4, 5, 2, 0, 2, 5, 6, 1, 2}));
  EXPECT_EQ(rec[0], 1);
  EXPECT_EQ(rec[1], 5);
  EXPECT_EQ(rec[2], 7);
  EXPECT_EQ(rec[3], 11);
  // Neighbours on the ring, also across its closing entry, are no chord.
  for (const auto& pq : {std::pair<i32, i32>{2, 3}, {6, 1}, {1, 6}}) {
    std::vector<i32> s = {1, 2, 3, 4, 5, 6, 1, 0, 0, 0, 0};
    i32 m = 7;
    TIN_RING_CUT_AT_CHORD(s.data(), m, pq.first, pq.second, rec, np);
    EXPECT_EQ(np, 1);
    EXPECT_EQ(m, 7);
  }
}

}  // namespace tarvik::test_tin_construct_region_rebuild
