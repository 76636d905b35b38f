// Clipping polylines by closed rings into inside and outside pieces.
#include "overlay/contours/clip_rings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/tables.hpp"

namespace tarvik::test_overlay_contours_clip_rings {

using namespace support;

namespace {

using Pts = std::vector<std::pair<f64, f64>>;
using Parts = std::vector<Pts>;

// The square (0, 0)-(10, 10) as a clockwise ring of points 1..4.
std::vector<i32> square(Table& t) {
  const i32 p1 = t.add(0, 0), p2 = t.add(0, 10), p3 = t.add(10, 10), p4 = t.add(10, 0);
  return {p1, p2, p3, p4, p1};
}

// Appends the points as one part of list (0 before it when not the first).
void add_part(Table& t, std::vector<i32>& list, const Pts& pts) {
  if (!list.empty()) list.push_back(0);
  for (const auto& [x, y] : pts) list.push_back(t.add(x, y));
}

struct Clip {
  i32 status = -99;
  List r1, r2;
};

Clip clip(Table& t, const std::vector<i32>& a, const std::vector<i32>& b, i32 cap1, i32 cap2,
          i32 iz = kIz) {
  Clip c{-99, List({}, cap1 + 4), List({}, cap2 + 4)};
  CLIP_RINGS(t.pt.data(), kLd, kIx, kIy, iz, t.n, t.nmax, a.data(), static_cast<i32>(a.size()),
             b.data(), static_cast<i32>(b.size()), c.r1.v.data(), c.r1.n, cap1, c.r2.v.data(),
             c.r2.n, cap2, c.status);
  // Nothing beyond the capacities the routine was told.
  for (i32 k = cap1; k < cap1 + 4; ++k) EXPECT_EQ(c.r1.v[static_cast<size_t>(k)], -777);
  for (i32 k = cap2; k < cap2 + 4; ++k) EXPECT_EQ(c.r2.v[static_cast<size_t>(k)], -777);
  return c;
}

// The parts of a list as coordinates.
Parts parts_of(Table& t, const List& l) {
  Parts out;
  Pts cur;
  for (i32 e : l.used()) {
    if (e == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.emplace_back(t.x(e), t.y(e));
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

void expect_parts(Table& t, const List& l, const Parts& want, const std::string& what) {
  const Parts got = parts_of(t, l);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].size(), want[i].size()) << what << ", part " << i;
    for (size_t k = 0; k < got[i].size(); ++k) {
      EXPECT_NEAR(got[i][k].first, want[i][k].first, 1e-9) << what << ", part " << i;
      EXPECT_NEAR(got[i][k].second, want[i][k].second, 1e-9) << what << ", part " << i;
    }
  }
}

}  // namespace

TEST(ClipRings, LineCrossingTheSquareTwice) {
  Table t(20);
  const std::vector<i32> a = square(t);
  const i32 b1 = t.add(-5, 5, 100), b2 = t.add(15, 5, 300);
  const Clip c = clip(t, a, {b1, b2}, 20, 20);
  ASSERT_EQ(c.status, 0);
  // The left side is met first: (0, 5) is point 7, (10, 5) point 8, each
  // with the height along B (linear in x from 100 at -5 to 300 at 15).
  ASSERT_EQ(t.n, 8);
  EXPECT_EQ(t.x(7), 0.0);
  EXPECT_EQ(t.y(7), 5.0);
  EXPECT_EQ(t.x(8), 10.0);
  EXPECT_EQ(t.y(8), 5.0);
  EXPECT_NEAR(t.z(7), 150.0, 1e-9);
  EXPECT_NEAR(t.z(8), 250.0, 1e-9);
  EXPECT_EQ(c.r1.used(), (std::vector<i32>{7, 8}));
  EXPECT_EQ(c.r2.used(), (std::vector<i32>{b1, 7, 0, 8, b2}));
}

TEST(ClipRings, WhereTheLinesLie) {
  struct Case {
    std::string name;
    bool hole;         // A is the square with the hole (3, 3)-(7, 7)
    Parts b, in, out;  // B, then the expected inside and outside pieces
  };
  const std::vector<Case> cases = {
      {"wholly inside", false, {{{2, 3}, {8, 7}, {5, 9}}}, {{{2, 3}, {8, 7}, {5, 9}}}, {}},
      {"wholly outside", false, {{{12, 3}, {20, 20}}}, {}, {{{12, 3}, {20, 20}}}},
      // Midpoints on the boundary count as outside.
      {"along a side", false, {{{2, 0}, {8, 0}}}, {}, {{{2, 0}, {8, 0}}}},
      {"along a side and beyond both corners",
       false,
       {{{-5, 0}, {15, 0}}},
       {},
       {{{-5, 0}, {0, 0}, {10, 0}, {15, 0}}}},
      {"a ring around A",
       false,
       {{{-1, -1}, {-1, 11}, {11, 11}, {11, -1}, {-1, -1}}},
       {},
       {{{-1, -1}, {-1, 11}, {11, 11}, {11, -1}, {-1, -1}}}},
      {"in the hole", true, {{{4, 4}, {6, 6}}}, {}, {{{4, 4}, {6, 6}}}},
      {"across the hole",
       true,
       {{{1, 5}, {9, 5}}},
       {{{1, 5}, {3, 5}}, {{7, 5}, {9, 5}}},
       {{{3, 5}, {7, 5}}}},
      {"two lines, one inside, one touching a corner",
       false,
       {{{1, 1}, {2, 2}}, {{5, 15}, {15, 5}}},
       {{{1, 1}, {2, 2}}},
       {{{5, 15}, {10, 10}, {15, 5}}}},
      {"in, out and in again",
       false,
       {{{5, 5}, {5, 12}, {8, 12}, {8, 5}}},
       {{{5, 5}, {5, 10}}, {{8, 10}, {8, 5}}},
       {{{5, 10}, {5, 12}, {8, 12}, {8, 10}}}},
  };
  for (const Case& k : cases) {
    Table t(40);
    std::vector<i32> a = square(t);
    if (k.hole) {
      add_part(t, a, {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
      a.push_back(a[6]);
    }
    std::vector<i32> b;
    for (const Pts& part : k.b) add_part(t, b, part);
    const Clip c = clip(t, a, b, 40, 40);
    ASSERT_EQ(c.status, 0) << k.name;
    expect_parts(t, c.r1, k.in, k.name + ", inside");
    expect_parts(t, c.r2, k.out, k.name + ", outside");
  }
}

TEST(ClipRings, InsideEdgeAtTheStartLeavesNoPointOutside) {
  // The first line lies wholly inside: cutting it out of the outside copy
  // must not leave its end point behind as a part of its own.
  Table t(20);
  const std::vector<i32> a = square(t);
  std::vector<i32> b;
  add_part(t, b, {{2, 5}, {8, 5}});
  add_part(t, b, {{20, 0}, {30, 0}});
  const Clip c = clip(t, a, b, 20, 20);
  ASSERT_EQ(c.status, 0);
  expect_parts(t, c.r1, {{{2, 5}, {8, 5}}}, "inside");
  expect_parts(t, c.r2, {{{20, 0}, {30, 0}}}, "outside");
}

TEST(ClipRings, ListsTooSmall) {
  // A is the square; B crosses it from (-5, 5) to (15, 5). Noded: A gets 7
  // entries, B 4 (two crossings).
  struct Case {
    std::string name;
    i32 cap1, cap2, nmax_spare, status;
  };
  const std::vector<Case> cases = {
      {"R1 below A", 4, 20, 5, 2},
      {"R2 below B", 20, 1, 5, 3},
      {"R1 full while noding", 6, 20, 5, 2},
      {"R2 full while noding", 20, 3, 5, 3},
      {"table full", 20, 20, 1, 1},
      // R2 has just the room for the noded B; the cut needs a separator.
      {"R2 full while cutting", 20, 4, 5, 3},
  };
  for (const Case& k : cases) {
    Table t(20);
    const std::vector<i32> a = square(t);
    const i32 b1 = t.add(-5, 5), b2 = t.add(15, 5);
    t.nmax = t.n + k.nmax_spare;
    const Clip c = clip(t, a, {b1, b2}, k.cap1, k.cap2);
    EXPECT_EQ(c.status, k.status) << k.name;
    if (k.cap1 < 5) {
      // Refused before anything changes.
      EXPECT_EQ(c.r1.n, 0) << k.name;
      EXPECT_EQ(c.r1.v[0], -777) << k.name;
      EXPECT_EQ(t.n, 6) << k.name;
    }
    if (k.cap2 < 2) {
      EXPECT_EQ(c.r1.used(), a) << k.name;
      EXPECT_EQ(c.r2.v[0], -777) << k.name;
    }
  }
}

TEST(ClipRings, NodedLinesLongerThanR1) {
  // R1 holds A (5 entries) and its noding, but not B's 9 points: the copy of
  // the noded B must be refused, not written past R1's capacity.
  Table t(20);
  const std::vector<i32> a = square(t);
  std::vector<i32> b;
  add_part(t, b, {{12, 0}, {13, 1}, {14, 0}, {15, 1}, {16, 0}, {17, 1}, {18, 0}, {19, 1}, {20, 0}});
  EXPECT_EQ(clip(t, a, b, 5, 20).status, 2);

  // The separated inside pieces need one entry more than the noded B: B =
  // nine points outside, then a line from inside the first square over a
  // gap into a second square. Noded, B has 14 entries (two crossings), A 13.
  const auto fixture = [](Table& u, std::vector<i32>& two, std::vector<i32>& lines) {
    two = square(u);
    add_part(u, two, {{15, 0}, {15, 10}, {25, 10}, {25, 0}});
    two.push_back(two[6]);
    add_part(u, lines,
             {{0, 20}, {1, 21}, {2, 20}, {3, 21}, {4, 20}, {5, 21}, {6, 20}, {7, 21}, {8, 20}});
    add_part(u, lines, {{5, 5}, {20, 5}});
  };
  Table u(40), w(40);
  std::vector<i32> two, lines;
  fixture(u, two, lines);
  EXPECT_EQ(clip(u, two, lines, 14, 40).status, 2);
  lines.clear();
  fixture(w, two, lines);
  const Clip ok = clip(w, two, lines, 15, 40);
  ASSERT_EQ(ok.status, 0);
  expect_parts(w, ok.r1, {{{5, 5}, {10, 5}}, {{15, 5}, {20, 5}}}, "inside");
}

TEST(ClipRings, UndecidedInsideTestIsReported) {
  // A row of unit squares (2i, 0)-(2i + 1, 1) and a short line inside the
  // first: the level y = 0.5 of its midpoint crosses two sides per square.
  // 250 squares give 500 crossings, which the inside test holds; 251 give
  // 502, which it cannot.
  for (const i32 squares : {250, 251}) {
    Table t(6 * squares + 10);
    std::vector<i32> a;
    for (i32 i = 0; i < squares; ++i) {
      const f64 x = 2.0 * i;
      add_part(t, a, {{x, 0}, {x, 1}, {x + 1, 1}, {x + 1, 0}});
      a.push_back(a[a.size() - 4]);
    }
    const i32 b1 = t.add(0.2, 0.5), b2 = t.add(0.8, 0.5);
    const i32 cap = static_cast<i32>(a.size()) + 10;
    const Clip c = clip(t, a, {b1, b2}, cap, cap);
    if (squares == 250) {
      EXPECT_EQ(c.status, 0);
      EXPECT_EQ(c.r1.used(), (std::vector<i32>{b1, b2}));
      EXPECT_EQ(c.r2.n, 0);
    } else {
      EXPECT_EQ(c.status, 4);
    }
  }
}

}  // namespace tarvik::test_overlay_contours_clip_rings
