// Offset points of a flagged chain: the inner common tangent of two points
// flagged to opposite sides, parallel offsets of a straight chain, the
// numbering of the flags, runs of equal points and the close list,
// neighbours nearer than the radius, and a move to national-grid
// coordinates.
#include "route/chains/offset_points.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvik::test_route_chains_offset_points {

namespace {

constexpr f64 kNull = -999999.0;

struct Flagged {
  std::vector<f64> t;
  std::vector<i32> flags;
  std::vector<i32> close = std::vector<i32>(16, 0);
  i32 count = 0;
  void add(f64 x, f64 y, i32 flag) {
    t.insert(t.end(), {x, y, 7.0, 7.0});
    flags.push_back(flag);
  }
  i32 n() const { return static_cast<i32>(flags.size()); }
  i32 run(f64 x0, f64 y0, f64 closeness, f64 r, i32 capacity = 16) {
    return PCH_SORT_ENTRY(t.data(), flags.data(), n(), x0, y0, closeness, r, close.data(), count,
                          capacity);
  }
  f64 ox(i32 k) const { return t[4 * (k - 1) + 2]; }
  f64 oy(i32 k) const { return t[4 * (k - 1) + 3]; }
};

TEST(OffsetPoints, TwoPointsFlaggedApart) {
  for (const f64 m : {0.0, 1.0}) {
    const f64 x0 = 5e5 * m, y0 = 5e6 * m;
    Flagged a;
    a.add(x0 + 10, y0, -1);
    a.add(x0, y0, 1);
    ASSERT_EQ(a.run(x0 - 1, y0, 0.5, 2.0), 0);
    EXPECT_EQ(a.flags, std::vector<i32>({2, -1}));  // numbered, then ordered
    EXPECT_NEAR(a.ox(1) - x0, 0.8, 1e-7);
    EXPECT_NEAR(a.oy(1) - y0, 1.8330303, 1e-7);
    EXPECT_NEAR(a.ox(2) - x0, 9.2, 1e-7);
    EXPECT_NEAR(a.oy(2) - y0, -1.8330303, 1e-7);
    // The other way round: the other inner tangent.
    Flagged b;
    b.add(x0, y0, -1);
    b.add(x0 + 10, y0, 1);
    b.run(x0 - 1, y0, 0.5, 2.0);
    EXPECT_NEAR(b.ox(1) - x0, 0.8, 1e-7);
    EXPECT_NEAR(b.oy(1) - y0, -1.8330303, 1e-7);
    EXPECT_NEAR(b.ox(2) - x0, 9.2, 1e-7);
    EXPECT_NEAR(b.oy(2) - y0, 1.8330303, 1e-7);
  }
}

TEST(OffsetPoints, StraightChainsAndNumbering) {
  for (const i32 side : {1, -1}) {
    Flagged a;
    const i32 order[] = {4, 0, 7, 2, 9, 1, 5, 3, 8, 6};  // x = 5 * order
    for (const i32 k : order) a.add(5.0 * k, 0.0, side);
    ASSERT_EQ(a.run(-1, 0, 0.5, 2.0), 0);
    for (i32 k = 1; k <= 10; ++k) {
      EXPECT_EQ(a.t[4 * (k - 1)], 5.0 * (k - 1));
      // Every offset 2 to the side the flag names.
      EXPECT_NEAR(a.ox(k), 5.0 * (k - 1), 1e-9) << k;
      EXPECT_NEAR(a.oy(k), 2.0 * side, 1e-9) << k;
      // The flag is the input position of its point, signed.
      EXPECT_EQ(order[std::abs(a.flags[k - 1]) - 1], k - 1);
      EXPECT_EQ(a.flags[k - 1] > 0, side > 0);
    }
    EXPECT_EQ(a.count, 0);
  }
  // Flags already numbered are only moved.
  Flagged b;
  b.add(10, 0, 7);
  b.add(0, 0, -3);
  b.add(5, 0, 0);
  b.run(-1, 0, 0.5, 2.0);
  EXPECT_EQ(b.flags, std::vector<i32>({-3, 0, 7}));
}

TEST(OffsetPoints, RunsCloseListAndNearNeighbours) {
  // A repeated point: the later copy is listed as too close and gets no
  // offset point of its own.
  Flagged a;
  for (const f64 x : {0.0, 5.0, 5.0, 10.0}) a.add(x, 0.0, 1);
  a.count = 1;  // entries are appended after the caller's
  ASSERT_EQ(a.run(-1, 0, 0.5, 2.0), 0);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.close[1], a.flags[2]);
  EXPECT_NEAR(a.oy(2), 2.0, 1e-9);
  EXPECT_EQ(a.ox(3), kNull);
  EXPECT_EQ(a.oy(3), kNull);
  EXPECT_NEAR(a.oy(4), 2.0, 1e-9);
  // A full close list: code 1, no offset point written.
  Flagged f;
  for (const f64 x : {0.0, 0.2, 0.4}) f.add(x, 0.0, 1);
  EXPECT_EQ(f.run(-1, 0, 0.5, 2.0, 1), 1);
  EXPECT_EQ(f.count, 1);
  EXPECT_NEAR(f.ox(1), 1.0, 1e-12);  // row 3 keeps its key, the distance from (-1, 0)
  // One point: ordered, no offset point.
  Flagged one;
  one.add(3, 4, 1);
  EXPECT_EQ(one.run(0, 0, 0.5, 2.0), 0);
  EXPECT_EQ(one.ox(1), kNull);
  // Neighbours nearer than the radius, flagged alike and apart: every
  // offset point a number at the radius from its point.
  for (const i32 other : {1, -1}) {
    Flagged c;
    for (const f64 x : {0.0, 1.0, 2.0, 3.0}) c.add(x, 0.3 * x * x, x == 1.0 ? other : 1);
    ASSERT_EQ(c.run(-1, 0, 0.1, 2.0), 0);
    for (i32 k = 1; k <= 4; ++k)
      EXPECT_NEAR(std::hypot(c.ox(k) - c.t[4 * (k - 1)], c.oy(k) - c.t[4 * (k - 1) + 1]), 2.0, 1e-9)
          << other << " " << k;
    Flagged d;
    d.add(0, 0, 1);
    d.add(3, 0, other);
    ASSERT_EQ(d.run(-1, 0, 0.1, 2.0), 0);
    EXPECT_NEAR(d.oy(1), 2.0, 1e-9);
    EXPECT_NEAR(d.oy(2), 2.0 * other, 1e-9);
  }
}

TEST(OffsetPoints, MiddleRunsOnTheirFlagsSide) {
  // A bent chain flagged alternately: each middle offset lies at the radius
  // from its point, left of the chord from its neighbours for a flag above 0
  // and right of it for one below.
  Flagged a;
  const f64 pts[][2] = {{0, 0}, {10, 1}, {20, 4}, {30, 9}, {40, 16}, {50, 25}};
  const i32 fl[] = {1, -1, -1, 1, 1, -1};
  for (i32 k = 0; k < 6; ++k) a.add(pts[k][0], pts[k][1], fl[k]);
  ASSERT_EQ(a.run(-1, 0, 0.1, 1.5), 0);
  for (i32 k = 2; k <= 5; ++k) {
    const f64 ax = pts[k - 2][0], ay = pts[k - 2][1], bx = pts[k][0], by = pts[k][1];
    const f64 px = pts[k - 1][0], py = pts[k - 1][1];
    EXPECT_NEAR(std::hypot(a.ox(k) - px, a.oy(k) - py), 1.5, 1e-9) << k;
    const f64 cross = (bx - ax) * (a.oy(k) - py) - (by - ay) * (a.ox(k) - px);
    EXPECT_EQ(cross > 0.0, a.flags[k - 1] > 0) << k;
  }
}

}  // namespace

}  // namespace tarvik::test_route_chains_offset_points
