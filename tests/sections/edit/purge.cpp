// Removing the added points of a section network that no edge uses.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sections/edit/purge.hpp"
#include "support/fast_plain.hpp"

namespace tarvik::test_sections_edit_purge {

namespace {

using tarvik::f64;
using tarvik::i32;

// Points i = 1..n at (i, 10 i), so a point's number can be read off its
// coordinates after it moved.
std::vector<f64> numbered_points(i32 n) {
  std::vector<f64> pts;
  for (i32 i = 1; i <= n; ++i) {
    pts.push_back(i);
    pts.push_back(10.0 * i);
  }
  return pts;
}

TEST(DeleteOrphansAbove, UnusedAddedPointsAreFilledByTheLast) {
  struct Case {
    const char* what;
    i32 L, count;
    std::vector<i32> edges;
    i32 count_after;
    std::vector<i32> edges_after;
    std::vector<f64> first_x;  // stations of points L + 1.. after the call
  };
  const Case cases[] = {
      {"every added point used", 2, 4, {1, 3, 3, 4, 4, 2}, 4, {1, 3, 3, 4, 4, 2}, {3, 4}},
      {"only the last unused", 2, 4, {1, 3, 3, 2}, 3, {1, 3, 3, 2}, {3}},
      // 3 is free: 5 takes its place and the edges follow; then 4 is free and
      // is the last point.
      {"gap filled by the last", 2, 5, {1, 5, 5, 2}, 3, {1, 3, 3, 2}, {5}},
      // Borehole points are never removed, used or not.
      {"borehole points stay", 3, 3, {}, 3, {}, {}},
      // The filled place is tested again: 5 is free too, 4 takes 3's place.
      {"filler free as well", 2, 5, {1, 4, 4, 2}, 3, {1, 3, 3, 2}, {4}},
      // A marked entry counts as a use; only an entry stored as the last
      // point's number follows it.
      {"marks", 2, 4, {-4, 1, 3, 2}, 4, {-4, 1, 3, 2}, {3, 4}},
      // An edge naming the last point twice follows it with its first entry.
      {"twice", 2, 4, {4, 4}, 3, {3, 4}, {4}},
  };
  for (const Case& c : cases) {
    for (int plain = 0; plain < 2; ++plain) {
      std::vector<f64> pts = numbered_points(c.count);
      std::vector<i32> edges = c.edges;
      i32 count = c.count;
      const i32 ne = static_cast<i32>(edges.size() / 2);
      if (plain)
        tarvik::EDT_DELETE_ORPHANS_ABOVE_plain(pts.data(), c.L, count, edges.data(), ne);
      else
        tarvik::EDT_DELETE_ORPHANS_ABOVE(pts.data(), c.L, count, edges.data(), ne);
      EXPECT_EQ(count, c.count_after) << c.what << plain;
      EXPECT_EQ(edges, c.edges_after) << c.what << plain;
      for (i32 i = 1; i <= c.L; ++i) EXPECT_EQ(pts[2 * (i - 1)], i) << c.what;
      for (size_t i = 0; i < c.first_x.size(); ++i)
        EXPECT_EQ(pts[2 * (c.L + i)], c.first_x[i]) << c.what << plain << " point " << c.L + i + 1;
    }
  }
}

TEST(MovePointIndex, TheLastPointTakesTheNumber) {
  std::vector<f64> pts = numbered_points(5);
  // Edges naming 5 as stored: first entry, second entry, both (the first
  // follows), marked (stays).
  std::vector<i32> edges = {5, 1, 2, 5, 5, 5, -5, 3, 4, 1};
  i32 count = 5;
  tarvik::EDT_MOVE_POINT_INDEX(pts.data(), count, 3, edges.data(), 5);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(pts[4], 5);
  EXPECT_EQ(pts[5], 50);
  EXPECT_EQ(edges, (std::vector<i32>{3, 1, 2, 3, 3, 5, -5, 3, 4, 1}));
  // A number outside the table changes nothing.
  tarvik::EDT_MOVE_POINT_INDEX(pts.data(), count, 5, edges.data(), 5);
  tarvik::EDT_MOVE_POINT_INDEX(pts.data(), count, 0, edges.data(), 5);
  EXPECT_EQ(count, 4);
  i32 used = -1;
  tarvik::EDT_POINT_USED(edges.data(), 5, 5, used);
  EXPECT_EQ(used, 1);  // the mark -5
  tarvik::EDT_POINT_USED(edges.data(), 5, 6, used);
  EXPECT_EQ(used, 0);
}

TEST(DeleteOrphansAbove, IndexedEqualsPlain) {
  struct State {
    std::vector<f64> pts;
    std::vector<i32> edges;
    i32 count = 0;
  };
  std::mt19937 rng(65);
  for (int round = 0; round < 300; ++round) {
    const i32 L = static_cast<i32>(rng() % 6);
    const i32 n = L + static_cast<i32>(rng() % 40);
    const i32 ne = static_cast<i32>(rng() % 30);
    State s;
    s.pts = numbered_points(n);
    s.count = n;
    for (i32 k = 0; k < 2 * ne; ++k) {
      // Entries over all points, now and then a mark or a repeated end.
      i32 v = 1 + static_cast<i32>(rng() % (n > 0 ? n : 1));
      if (rng() % 10 == 0) v = -v;
      if (k % 2 == 1 && rng() % 12 == 0) v = s.edges.back();
      s.edges.push_back(v);
    }
    const auto fast = [&](State& t) {
      tarvik::EDT_DELETE_ORPHANS_ABOVE(t.pts.data(), L, t.count, t.edges.data(), ne);
    };
    const auto plain = [&](State& t) {
      tarvik::EDT_DELETE_ORPHANS_ABOVE_plain(t.pts.data(), L, t.count, t.edges.data(), ne);
    };
    const auto same = [](const State& a, const State& b) -> ::testing::AssertionResult {
      if (a.count != b.count) return ::testing::AssertionFailure() << "counts differ";
      if (auto r = support::same_bits(a.edges, b.edges); !r) return r;
      return support::same_bits(a.pts, b.pts);
    };
    EXPECT_TRUE(support::fast_equals_plain(s, fast, plain, same)) << "round " << round;
  }
}

TEST(FindEdgeEnd, FirstEdgeStartingAtThePoint) {
  const std::vector<i32> edges = {2, 3, 3, 2, 3, 4, -3, 5};
  i32 e = -1;
  tarvik::CTR_FIND_EDGE_END(3, edges.data(), 4, e);
  EXPECT_EQ(e, 2);
  tarvik::CTR_FIND_EDGE_END(5, edges.data(), 4, e);
  EXPECT_EQ(e, 0);
}

}  // namespace

}  // namespace tarvik::test_sections_edit_purge
