// Offset line of a ring list: mitred corners at distance d, closed rings
// staying closed, open ends perpendicular, collapsed short segments, reuse
// of existing points and the height row of new points.
#include "compare/templates/offset_line.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/steep_crossing.hpp"

namespace tarvik::test_compare_templates_offset_line {

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr f64 kTol = 1e-6;

struct Table {
  std::vector<f64> pt;  // x, y, z per point
  i32 n = 0, nmax = 100;
  Table() { pt.assign(3 * nmax, 7.0); }
  i32 add(f64 x, f64 y) {
    ++n;
    pt[3 * (n - 1)] = x;
    pt[3 * (n - 1) + 1] = y;
    pt[3 * (n - 1) + 2] = 5.0;
    return n;
  }
  f64 x(i32 v) const { return pt[3 * (v - 1)]; }
  f64 y(i32 v) const { return pt[3 * (v - 1) + 1]; }
  f64 z(i32 v) const { return pt[3 * (v - 1) + 2]; }
};

// The offset of `ring` at distance d (its list has room for 50 entries),
// after the ring clean-up (closed rings), or of its parts as they are.
std::vector<i32> parts_offset(Table& t, const std::vector<i32>& ring, f64 d, i32& status) {
  const i32 cap = 50;
  std::vector<i32> off(cap, 0);
  i32 noff = 0;
  tarvik::TPL_OFFSET_PARTS(t.pt.data(), 3, 1, 2, 3, t.n, t.nmax, ring.data(),
                           static_cast<i32>(ring.size()), d, off.data(), noff, cap, status, kTol);
  off.resize(noff);
  return off;
}

std::vector<i32> offset_of(Table& t, const std::vector<i32>& ring, f64 d, i32& status) {
  const i32 cap = 50;
  std::vector<i32> r(ring);
  r.resize(cap, 0);
  std::vector<i32> off(cap, 0);
  i32 nr = static_cast<i32>(ring.size()), noff = 0;
  tarvik::TPL_OFFSET_BOUNDARY(t.pt.data(), 3, 1, 2, 3, t.n, t.nmax, r.data(), nr, cap, d,
                              off.data(), noff, status, kTol);
  off.resize(noff);
  return off;
}

void expect_points(const Table& t, const std::vector<i32>& off,
                   const std::vector<std::pair<f64, f64>>& want) {
  ASSERT_EQ(off.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_GE(off[i], 1) << i;
    EXPECT_NEAR(t.x(off[i]), want[i].first, 1e-9) << i;
    EXPECT_NEAR(t.y(off[i]), want[i].second, 1e-9) << i;
  }
}

TEST(OffsetLine, SquareRingInsideAndOutside) {
  // Counter-clockwise the left side is inside: the square of side 8; run
  // clockwise the square of side 12. Every corner lies d sqrt 2 from its
  // vertex along the bisector, and the ring closes on its first point.
  struct Case {
    bool ccw;
    std::vector<std::pair<f64, f64>> want;
  } cases[] = {
      {true, {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}},
      {false, {{-1, -1}, {-1, 11}, {11, 11}, {11, -1}, {-1, -1}}},
  };
  for (const Case& c : cases) {
    Table t;
    const i32 a = t.add(0, 0), b = t.add(10, 0), e = t.add(10, 10), f = t.add(0, 10);
    const std::vector<i32> ring =
        c.ccw ? std::vector<i32>{a, b, e, f, a} : std::vector<i32>{a, f, e, b, a};
    i32 status = -1;
    const std::vector<i32> off = offset_of(t, ring, 1.0, status);
    EXPECT_EQ(status, 0);
    expect_points(t, off, c.want);
    EXPECT_EQ(off.front(), off.back());
    EXPECT_EQ(t.n, 8);
  }
}

TEST(OffsetLine, OpenPartsAndStraightRuns) {
  Table t;
  const i32 a = t.add(0, 0), b = t.add(5, 0), c = t.add(10, 0);
  const i32 p = t.add(20, 0), q = t.add(20, 4);
  i32 status = -1;
  // Two parts: a straight run of three points and a part of two entries,
  // offset 2 to the left; one zero between the parts.
  const std::vector<i32> off = parts_offset(t, {a, b, c, 0, p, q}, 2.0, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(off.size(), 6u);
  EXPECT_EQ(off[3], 0);
  expect_points(t, {off[0], off[1], off[2]}, {{0, 2}, {5, 2}, {10, 2}});
  expect_points(t, {off[4], off[5]}, {{18, 0}, {18, 4}});
  // New points carry the no-height value.
  for (i32 v : {off[0], off[1], off[2], off[4], off[5]}) EXPECT_EQ(t.z(v), -999999.0);
}

TEST(OffsetLine, ZeroDistanceReusesTheRingPoints) {
  Table t;
  const i32 a = t.add(0, 0), b = t.add(10, 0), e = t.add(10, 10);
  i32 status = -1;
  const std::vector<i32> off = offset_of(t, {a, e, b, a}, 0.0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(off, (std::vector<i32>{a, e, b, a}));
  EXPECT_EQ(t.n, 3);
}

TEST(OffsetLine, ShortSegmentCollapsesToOnePoint) {
  // A U open to the left, offset 2 into it: the bisectors at the ends of the
  // short side (10, 0)-(10, 1) cross at (9.5, 0.5), before the offset line
  // x = 8; the side's offset collapses to where the bisector at that
  // crossing (pointing along -x) meets x = 8, (8, 0.5), which replaces the
  // first side's end point (8, 2).
  Table t;
  const i32 a = t.add(0, 0), b = t.add(10, 0), c = t.add(10, 1), d = t.add(0, 1);
  i32 status = -1;
  const std::vector<i32> off = parts_offset(t, {a, b, c, d}, 2.0, status);
  EXPECT_EQ(status, 0);
  expect_points(t, off, {{0, 2}, {8, 0.5}, {0, -1}});
}

// The collapsing U above and a steep segment met by a flat one, at the
// origin and at national-grid coordinates: the points move with the figure.
TEST(OffsetLine, MovedToNationalGridCoordinates) {
  for (const auto& f : support::kGridFrames) {
    SCOPED_TRACE(f[0]);
    const f64 sx = f[0], sy = f[1];
    Table t;
    const i32 a = t.add(sx, sy), b = t.add(sx + 10, sy), c = t.add(sx + 10, sy + 1),
              d = t.add(sx, sy + 1);
    i32 status = -1;
    const std::vector<i32> off = parts_offset(t, {a, b, c, d}, 2.0, status);
    EXPECT_EQ(status, 0);
    const f64 want[][2] = {{0, 2}, {8, 0.5}, {0, -1}};
    ASSERT_EQ(off.size(), 3u);
    for (size_t i = 0; i < off.size(); ++i) {
      EXPECT_NEAR(t.x(off[i]) - sx, want[i][0], 1e-8) << i;
      EXPECT_NEAR(t.y(off[i]) - sy, want[i][1], 1e-8) << i;
    }
    const support::SteepCrossing m = support::steep_crossing(sx, sy);
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    tarvik::TPL_SEGMENTS_MEET(m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4, code, x, y);
    EXPECT_EQ(code, 10);
    EXPECT_NEAR(x, m.x, 1e-8);
    EXPECT_NEAR(y, m.y, 1e-8);
  }
}

TEST(OffsetLine, SpikeAndEmptyList) {
  Table t;
  const i32 a = t.add(0, 0), b = t.add(10, 0);
  i32 status = -1;
  // The part turns back on itself at b: the offset stays finite there.
  const std::vector<i32> off = parts_offset(t, {a, b, a}, 1.0, status);
  EXPECT_EQ(status, 0);
  for (i32 v : off) {
    EXPECT_TRUE(std::isfinite(t.x(v)));
    EXPECT_TRUE(std::isfinite(t.y(v)));
  }
  EXPECT_TRUE(offset_of(t, {}, 1.0, status).empty());
  EXPECT_EQ(status, 0);
}

TEST(OffsetLine, FullTables) {
  Table t;
  const i32 a = t.add(0, 0), b = t.add(10, 0), e = t.add(10, 10), f = t.add(0, 10);
  t.nmax = 6;
  i32 status = -1;
  offset_of(t, {a, b, e, f, a}, 1.0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(t.n, 6);
  Table u;
  const i32 p = u.add(0, 0), q = u.add(10, 0), r = u.add(10, 10);
  std::vector<i32> ring = {p, q, r, p, 0, 0};
  std::vector<i32> off(6, 0);
  i32 nr = 4, noff = 0;
  // An offset list of three entries cannot take the four of the ring's
  // offset.
  tarvik::TPL_OFFSET_PARTS(u.pt.data(), 3, 1, 2, 3, u.n, u.nmax, ring.data(), nr, 1.0, off.data(),
                           noff, 3, status, kTol);
  EXPECT_EQ(status, 2);
  EXPECT_LE(noff, 3);
}

}  // namespace

}  // namespace tarvik::test_compare_templates_offset_line
