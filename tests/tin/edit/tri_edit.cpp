// Adding and deleting single triangles, the segment crossing test and the
// signed area of a table triangle.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/steep_crossing.hpp"
#include "support/tin.hpp"
#include "tin/edit/tri_edit.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_tri_edit {

using support::Tin;

namespace {

// Points of the add-triangle cases:
//   1 (0,0)  2 (10,0)  3 (10,10)  4 (0,10)  5 (20,0)  6 (5,0) on 1-2
//   7 (10,20)  8 (9,1)  9 (3,-2)  10 (5,3)  11 (7,-2)
Tin add_points(i32 capacity) {
  Tin g;
  const double xy[][2] = {{0, 0},   {10, 0}, {10, 10}, {0, 10}, {20, 0}, {5, 0},
                          {10, 20}, {9, 1},  {3, -2},  {5, 3},  {7, -2}};
  for (const auto& p : xy) g.add_point(p[0], p[1]);
  g.reserve_tris(capacity);
  return g;
}

i32 add(Tin& g, i32 a, i32 b, i32 c) {
  std::vector<i8> w(g.npoints() + 1, 77);
  return TIN_ADD_TRIANGLE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), g.nt,
                          g.capacity(), a, b, c, w.data());
}

// The deletion by scanning every neighbour entry: the reference that the
// link-following deletion must match on consistent tables.
i32 delete_by_scan(std::vector<i32>& t, i32& nt, std::vector<i32>& nb, i32 k) {
  const i32 last = nt;
  if (k < 1 || k > last) return 1;
  for (i32 i = 0; i < 3 * last; ++i)
    if (nb[i] == k) nb[i] = 0;
  for (i32 i = 0; i < 3 * last; ++i)
    if (nb[i] == last) nb[i] = k;
  nt = last - 1;
  for (i32 s = 0; s < 3; ++s) {
    t[3 * (k - 1) + s] = t[3 * (last - 1) + s];
    nb[3 * (k - 1) + s] = nb[3 * (last - 1) + s];
  }
  return 0;
}

}  // namespace

TEST(AddTriangle, OrientsClockwiseAndLinksBothWays) {
  Tin g = add_points(4);
  // Counter-clockwise input is stored as (a, c, b), into an empty table.
  EXPECT_EQ(add(g, 1, 2, 3), 1);
  EXPECT_EQ(g.tri(1), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(g.nbr(1), (std::vector<i32>{0, 0, 0}));
  // Clockwise input is stored unchanged; it shares 1-3 with triangle 1.
  EXPECT_EQ(add(g, 1, 4, 3), 2);
  EXPECT_EQ(g.tri(2), (std::vector<i32>{1, 4, 3}));
  EXPECT_EQ(g.nbr(2), (std::vector<i32>{0, 1, 0}));  // across 3-1, opposite vertex 4
  EXPECT_EQ(g.nbr(1), (std::vector<i32>{0, 0, 2}));  // across 1-3, opposite vertex 2
  // (2, 3, 5) is clockwise; its edge 2-3 (opposite 5) meets triangle 1's 3-2.
  EXPECT_EQ(add(g, 2, 3, 5), 3);
  EXPECT_EQ(g.tri(3), (std::vector<i32>{2, 3, 5}));
  EXPECT_EQ(g.nbr(3), (std::vector<i32>{0, 0, 1}));
  EXPECT_EQ(g.nbr(1), (std::vector<i32>{3, 0, 2}));
  EXPECT_EQ(g.nt, 3);
  EXPECT_TRUE(support::valid_tin(g));
}

TEST(AddTriangle, RejectsWithoutTouchingTheTables) {
  struct Case {
    i32 a, b, c;
    const char* why;
  };
  const Case cases[] = {
      {1, 3, 2, "repeats triangle 1"},
      {3, 1, 2, "repeats triangle 1 (counter-clockwise input)"},
      {1, 3, 8, "shares the directed edge 1-3 with triangle 1"},
      {1, 5, 7, "vertex 3 inside, vertex 2 on an edge"},
      {9, 10, 11, "its edges cross edge 1-2 of triangle 1"},
      {1, 6, 2, "three collinear points"},
      {1, 1, 3, "a repeated point number"},
  };
  for (const Case& c : cases) {
    Tin g = add_points(3);
    ASSERT_EQ(add(g, 1, 3, 2), 1);
    ASSERT_EQ(add(g, 1, 4, 3), 2);
    const std::vector<i32> t0 = g.t, nb0 = g.nb;
    EXPECT_EQ(add(g, c.a, c.b, c.c), 0) << c.why;
    EXPECT_EQ(g.nt, 2) << c.why;
    EXPECT_EQ(g.t, t0) << c.why;
    EXPECT_EQ(g.nb, nb0) << c.why;
  }
}

TEST(AddTriangle, FullTableReturnsMinusOneUntouched) {
  Tin g = add_points(1);
  ASSERT_EQ(add(g, 1, 3, 2), 1);
  const std::vector<i32> t0 = g.t, nb0 = g.nb;
  EXPECT_EQ(add(g, 2, 3, 5), -1);
  EXPECT_EQ(g.nt, 1);
  EXPECT_EQ(g.t, t0);
  EXPECT_EQ(g.nb, nb0);
}

TEST(DeleteTriangle, OutOfRangeChangesNothing) {
  Tin g = support::sloped_grid(2, 1, 10.0);
  const std::vector<i32> t0 = g.t, nb0 = g.nb;
  for (i32 k : {0, -1, g.nt + 1}) {
    EXPECT_EQ(TIN_DELETE_TRIANGLE(g.t.data(), g.nt, g.nb.data(), k), 1);
    EXPECT_EQ(g.nt, 4);
    EXPECT_EQ(g.t, t0);
    EXPECT_EQ(g.nb, nb0);
  }
}

TEST(DeleteTriangle, LastMovesIntoTheHoleAndLinksFollow) {
  // Two squares: T1 (1,5,2) T2 (1,4,5) T3 (2,6,3) T4 (2,5,6), links
  // T1 (4,0,2) T2 (0,1,0) T3 (0,0,4) T4 (0,3,1).
  Tin g = support::sloped_grid(2, 1, 10.0);
  ASSERT_EQ(g.nb, (std::vector<i32>{4, 0, 2, 0, 1, 0, 0, 0, 4, 0, 3, 1}));
  EXPECT_EQ(TIN_DELETE_TRIANGLE(g.t.data(), g.nt, g.nb.data(), 1), 0);
  EXPECT_EQ(g.nt, 3);
  EXPECT_EQ(g.tri(1), (std::vector<i32>{2, 5, 6}));
  EXPECT_EQ(g.nbr(1), (std::vector<i32>{0, 3, 0}));  // its link to the deleted T1 is cleared
  EXPECT_EQ(g.nbr(2), (std::vector<i32>{0, 0, 0}));
  EXPECT_EQ(g.nbr(3), (std::vector<i32>{0, 0, 1}));  // named 4, now 1
  EXPECT_TRUE(support::valid_tin(g));
  // Deleting the last triangle only clears the entries that named it.
  EXPECT_EQ(TIN_DELETE_TRIANGLE(g.t.data(), g.nt, g.nb.data(), 3), 0);
  EXPECT_EQ(g.nt, 2);
  EXPECT_EQ(g.nbr(1), (std::vector<i32>{0, 0, 0}));
  EXPECT_EQ(g.tri(1), (std::vector<i32>{2, 5, 6}));
}

TEST(DeleteTriangle, FollowingLinksMatchesTheFullScan) {
  Tin g = support::sloped_grid(6, 5, 1.0);
  std::vector<i32> t = g.t, nb = g.nb;
  i32 nt = g.nt;
  std::mt19937 rng(12345);
  while (g.nt > 0) {
    const i32 k = static_cast<i32>(rng() % static_cast<unsigned>(g.nt)) + 1;
    ASSERT_EQ(TIN_DELETE_TRIANGLE(g.t.data(), g.nt, g.nb.data(), k), 0);
    ASSERT_EQ(delete_by_scan(t, nt, nb, k), 0);
    ASSERT_EQ(g.nt, nt);
    ASSERT_EQ(std::vector<i32>(g.t.begin(), g.t.begin() + 3 * nt),
              std::vector<i32>(t.begin(), t.begin() + 3 * nt));
    ASSERT_EQ(std::vector<i32>(g.nb.begin(), g.nb.begin() + 3 * nt),
              std::vector<i32>(nb.begin(), nb.begin() + 3 * nt));
    ASSERT_TRUE(support::valid_tin(g)) << "after deleting " << k;
  }
}

TEST(SegmentsCross, Codes) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    i32 code;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 0, 10, 10, 0, 1},  // interiors cross at (5, 5)
      {5, 0, 7, 4, 0, 0, 10, 0, 10},    // P1 inside segment 2
      {0, 0, 10, 0, 5, 0, 7, 4, 30},    // P3 inside segment 1
      {0, 0, 10, 0, 10, 0, 12, 5, -2},  // shared end point
      {0, 0, 10, 0, 5, 0, 15, 0, -1},   // collinear overlap
      {0, 0, 10, 0, 0, 1, 10, 1, 0},    // parallel
      {0, 0, 1, 1, 5, 5, 6, 7, 0},      // boxes apart
      {0, 0, 4, 0, 6, -1, 4, 1, 0},     // lines meet beyond segment 1
  };
  for (const Case& c : cases) {
    i32 code = 99;
    double x = 0, y = 0;
    TIN_SEGMENTS_CROSS(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, code, x, y);
    EXPECT_EQ(code, c.code) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " / " << c.x3
                            << "," << c.y3 << " " << c.x4 << "," << c.y4;
  }
  i32 code = 0;
  double x = 0, y = 0;
  TIN_SEGMENTS_CROSS(0, 0, 10, 10, 0, 10, 10, 0, code, x, y);
  EXPECT_DOUBLE_EQ(x, 5.0);
  EXPECT_DOUBLE_EQ(y, 5.0);
}

// A steep segment crossing a flat one, at the origin and at national-grid
// coordinates: an interior crossing that moves with the figure.
TEST(SegmentsCross, AtNationalGridCoordinates) {
  for (const auto& f : support::kGridFrames) {
    SCOPED_TRACE(f[0]);
    const support::SteepCrossing c = support::steep_crossing(f[0], f[1]);
    i32 code = 99;
    double x = 0, y = 0;
    TIN_SEGMENTS_CROSS(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, code, x, y);
    EXPECT_EQ(code, 1);
    EXPECT_NEAR(x, c.x, 1e-8);
    EXPECT_NEAR(y, c.y, 1e-8);
  }
}

TEST(SegmentsCross, PositionOnTheSegment) {
  // Ordinary segment: the range is checked on x.
  EXPECT_EQ(TIN_CROSS_AT_END(0, 0, 10, 0, 11, 0), 0);
  EXPECT_EQ(TIN_CROSS_AT_END(0, 0, 10, 0, 0, 0), 3);
  EXPECT_EQ(TIN_CROSS_AT_END(0, 0, 10, 0, 10, 0), 4);
  EXPECT_EQ(TIN_CROSS_AT_END(0, 0, 10, 0, 4, 0), 2);
  // Near-vertical (|dx| < 0.0001): the range is checked on y.
  EXPECT_EQ(TIN_CROSS_AT_END(5, 0, 5.00005, 10, 5, 12), 0);
  EXPECT_EQ(TIN_CROSS_AT_END(5, 0, 5.00005, 10, 5, 5), 2);
  EXPECT_EQ(TIN_CROSS_AT_END(5, 0, 5.00005, 10, 5.00005, 10), 4);
}

TEST(TriArea, SignedAndReadThroughAMark) {
  Tin g = add_points(0);
  g.add_tri(1, 3, 2);  // (0,0) (10,10) (10,0): clockwise, area 50
  EXPECT_DOUBLE_EQ(TIN_TRI_AREA(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), 1), -50.0);
  g.T(1, 1) = -1;
  EXPECT_DOUBLE_EQ(TIN_TRI_AREA(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), 1), -50.0);
}

}  // namespace tarvik::test_tin_edit_tri_edit
