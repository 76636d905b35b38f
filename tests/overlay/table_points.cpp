// Table points on polylines: splitting segments at the points that lie on
// them, the snapping band, zero-length segments and the foot test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "overlay/overlay.hpp"
#include "overlay/table_points.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_table_points {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

// Segment 1-2 from (0,0) to (10,0); 3 at (2,0) and 7 at (5,0) lie on it,
// 5 on its line beyond it, the others off it.
struct Boundary {
  Table t{12};
  Boundary() {
    t.add(0, 0, 10);     // 1
    t.add(10, 0, 20);    // 2
    t.add(2, 0, 99);     // 3
    t.add(5, 5, 99);     // 4
    t.add(20, 0, 99);    // 5
    t.add(6, 0.01, 99);  // 6
    t.add(5, 0, 99);     // 7
  }
  i32 split(List& l) {
    return OVL_SPLIT_AT_POINTS(l.v.data(), l.n, l.cap, t.pt.data(), kLd, kIx, kIy, t.n, kTol);
  }
  i32 node(List& l, i32 mode) {
    return OVL_NODE_POINTS(l.v.data(), l.n, l.cap, t.pt.data(), kLd, kIx, kIy, kIz, t.n, kTol,
                           mode);
  }
};

}  // namespace

TEST(SplitAtPoints, PointsEnterInTheirOrderAlongTheSegment) {
  Boundary b;
  List l({1, 2}, 10);
  EXPECT_EQ(b.split(l), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 7, 2}));
  List r({2, 1}, 10);
  EXPECT_EQ(b.split(r), 0);
  EXPECT_EQ(r.used(), (std::vector<i32>{2, 7, 3, 1}));
}

TEST(SplitAtPoints, MembershipSetsTheTwoFlavoursApart) {
  // 7 is already a vertex of the second part.
  Boundary b;
  List l({1, 2, 0, 7, 4}, 10);
  EXPECT_EQ(b.split(l), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 2, 0, 7, 4}));
  List m({1, 2, 0, 7, 4}, 10);
  EXPECT_EQ(b.node(m, 0), 0);
  EXPECT_EQ(m.used(), (std::vector<i32>{1, 3, 7, 2, 0, 7, 4}));
}

TEST(SplitAtPoints, ToleranceBand) {
  Boundary b;
  b.t.at(kIy, 7) = 0.0005;  // within tol of the line
  b.t.at(kIy, 6) = 0.002;   // beyond tol (at x = 6)
  List l({1, 2}, 10);
  EXPECT_EQ(b.split(l), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 7, 2}));
}

TEST(SplitAtPoints, PointsNotFiniteLieOnNoSegment) {
  // Point 6 moved to NaN or infinity on the segment's line or across it:
  // the side and box tests let a NaN through as "on the segment" (it was
  // inserted into every segment), and it is on none, with or without the
  // membership test.
  const f64 inf = std::numeric_limits<f64>::infinity(), nan = std::nan("");
  const f64 bad[][2] = {{nan, 0}, {6, nan}, {nan, nan}, {inf, 0}, {-inf, 0}, {6, inf}, {6, -inf}};
  for (const auto& c : bad) {
    Boundary b;
    b.t.at(kIx, 6) = c[0];
    b.t.at(kIy, 6) = c[1];
    List l({1, 2}, 10);
    EXPECT_EQ(b.split(l), 0);
    EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 7, 2})) << c[0] << " " << c[1];
    List m({1, 2}, 10);
    EXPECT_EQ(b.node(m, 0), 0);
    EXPECT_EQ(m.used(), (std::vector<i32>{1, 3, 7, 2})) << c[0] << " " << c[1];
  }
}

TEST(SplitAtPoints, LastEntryOfTheCapacityStaysFree) {
  Boundary b;
  b.t.at(kIx, 3) = 30;  // leaves only 7 on the segment
  List l({1, 2}, 3);
  EXPECT_EQ(b.split(l), 1);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2}));
  List m({1, 2}, 4);
  EXPECT_EQ(b.split(m), 0);
  EXPECT_EQ(m.used(), (std::vector<i32>{1, 7, 2}));
}

TEST(SplitAtPoints, ZeroLengthSegmentsGoFirstInTheBVariant) {
  Boundary b;
  b.t.add(10.0004, 0);  // 8: the place of 2
  List l({1, 1, 2, 8}, 10);
  EXPECT_EQ(
      OVL_SPLIT_AT_POINTS_B(l.v.data(), l.n, l.cap, b.t.pt.data(), kLd, kIx, kIy, b.t.n, kTol), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 7, 8}));
}

// A ring whose first segment is of zero length: 8 goes, and the ring closes
// again on 1 (the old closing entry 8 lies within tol of it), then 3 and 7
// are entered on 1-2. An open list keeps its ends.
TEST(SplitAtPoints, RingsStayClosedInTheBVariant) {
  struct Case {
    std::vector<i32> in, want;
  };
  const std::vector<Case> cases = {
      {{8, 1, 2, 4, 8}, {1, 3, 7, 2, 4, 1}},
      {{4, 8, 1, 2, 4}, {4, 1, 3, 7, 2, 4}},  // zero-length segment inside: as before
      {{8, 1, 2, 4}, {1, 3, 7, 2, 4}},        // open
      {{2, 4, 2, 0, 8, 1, 2, 4, 8}, {2, 4, 2, 0, 1, 3, 7, 2, 4, 1}},  // second ring
  };
  for (const Case& c : cases) {
    Boundary b;
    b.t.add(0.0004, 0);  // 8: the place of 1
    List l(c.in, 12);
    EXPECT_EQ(
        OVL_SPLIT_AT_POINTS_B(l.v.data(), l.n, l.cap, b.t.pt.data(), kLd, kIx, kIy, b.t.n, kTol),
        0);
    EXPECT_EQ(l.used(), c.want) << ::testing::PrintToString(c.in);
  }
}

TEST(NodePoints, ModeOneSetsInterpolatedHeights) {
  Boundary b;
  List l({1, 2}, 10);
  EXPECT_EQ(b.node(l, 0), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 7, 2}));
  EXPECT_DOUBLE_EQ(b.t.z(7), 99.0);

  Boundary c;
  List m({1, 2}, 10);
  EXPECT_EQ(c.node(m, 1), 0);
  EXPECT_DOUBLE_EQ(c.t.z(3), 12.0);
  EXPECT_DOUBLE_EQ(c.t.z(7), 15.0);
  EXPECT_DOUBLE_EQ(c.t.z(6), 99.0);  // off the segment
}

TEST(DropZeroSegs, SecondEntrySurvives) {
  Table t(8);
  for (int i = 0; i < 4; ++i) t.add(i, 0);
  t.add(7, 7);       // 5
  t.add(7, 7.0005);  // 6: the place of 5
  List l({4, 5, 5, 6}, 6);
  EXPECT_EQ(OVL_DROP_ZERO_SEGS(l.v.data(), l.n, t.pt.data(), kLd, kIx, kIy, kTol), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{4, 6}));

  // Separators and marks are not points.
  List m({5, 0, 6, -5, 6}, 6);
  EXPECT_EQ(OVL_DROP_ZERO_SEGS(m.v.data(), m.n, t.pt.data(), kLd, kIx, kIy, kTol), 0);
  EXPECT_EQ(m.used(), (std::vector<i32>{5, 0, 6, -5, 6}));
}

TEST(DropZeroSegs, EmptyAndSingleEntryListsEndAtOnce) {
  Table t(2);
  t.add(0, 0);
  List empty({}, 4);
  EXPECT_EQ(OVL_DROP_ZERO_SEGS(empty.v.data(), empty.n, t.pt.data(), kLd, kIx, kIy, kTol), 0);
  EXPECT_EQ(empty.n, 0);
  List one({1}, 4);
  EXPECT_EQ(OVL_DROP_ZERO_SEGS(one.v.data(), one.n, t.pt.data(), kLd, kIx, kIy, kTol), 0);
  EXPECT_EQ(one.used(), (std::vector<i32>{1}));
}

TEST(FindAllFrom, FirstPositionFromTheStart) {
  const std::vector<i32> l = {4, 0, 7, -4, 4, 7};
  struct Row {
    i32 start, count, v, pos;
  };
  const Row rows[] = {
      {1, 6, 4, 1},                  // the first entry
      {2, 6, 4, 5},                  // an earlier hit before the start does not count
      {1, 6, 7, 3},  {4, 6, 7, 6},   // the last entry is searched
      {1, 6, -4, 4},                 // marks and separators are plain values
      {1, 6, 0, 2},  {1, 6, 9, 0},   // absent
      {1, 5, 7, 3},  {4, 5, 7, 0},   // only up to count
      {-3, 6, 4, 1}, {0, 6, 7, 3},   // a start below 1 searches from 1
      {7, 6, 4, 0},  {6, 5, 7, 0},   // a start beyond count finds nothing
      {1, 0, 4, 0},  {1, -2, 4, 0},  // an empty list
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.start << ", " << r.count << ", " << r.v);
    EXPECT_EQ(LST_FIND_ALL_FROM(l.data(), r.start, r.count, r.v), r.pos);
  }
}

TEST(FootInSeg, WhereTheFootFalls) {
  // Segment (0,0)-(10,0), tol 0.001, ratio 0.005: band 0.05.
  struct Row {
    f64 px, py;
    i32 code;
    f64 fx, fy;
  };
  const Row rows[] = {
      {5, 0.0005, 3, 5, 0}, {0.0002, 0.0005, 1, 0.0002, 0}, {10, -0.0005, 2, 10, 0},
      {5, 0.02, -3, 5, 0},  {0.01, 0.02, -1, 0.01, 0},      {9.99, -0.02, -2, 9.99, 0},
      {5, 0.1, 0, 5, 0},    {10.01, 0.0001, 0, 10.01, 0},   {-3, 4, 0, -3, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.px << ", " << r.py);
    f64 fx = -1, fy = -1;
    EXPECT_EQ(OVL_FOOT_IN_SEG(0, 0, 10, 0, r.px, r.py, kTol, 0.005, fx, fy), r.code);
    EXPECT_NEAR(fx, r.fx, 1e-12);
    EXPECT_NEAR(fy, r.fy, 1e-12);
  }
}

namespace {

struct SnapFixture {
  Table t{8};
  std::vector<i8> flags = std::vector<i8>(8, 0);
  i32 run(List& l) {
    return OVL_NODE_POINT_ON(l.v.data(), l.n, l.cap, t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax,
                             kTol, flags.data(), 0);
  }
};

// ---- indexed point-on-segment noding --------------------------------------

// A zig-zag of points 1..8, 3000 random points, and points placed on and
// near each of its segments (on, within tol, beyond it), drawn from a
// generator seeded with `seed`.
support::Points zigzag_cloud(unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0), t01(0.05, 0.95);
  support::Points base;
  for (i32 k = 0; k < 8; ++k) base.add(10.0 + 11.0 * k, k % 2 == 0 ? 20.0 : 80.0, 1.0 * k);
  for (i32 i = 0; i < 3000; ++i) base.add(u(gen), u(gen), 5.0);
  for (i32 k = 1; k < 8; ++k) {
    const f64 ax = base.x(k), ay = base.y(k), bx = base.x(k + 1), by = base.y(k + 1);
    const f64 len = std::hypot(bx - ax, by - ay);
    const f64 nx = -(by - ay) / len, ny = (bx - ax) / len;
    for (const f64 off : {0.0, 0.00003, -0.00004, 0.0005}) {
      const f64 t = t01(gen);
      base.add(ax + t * (bx - ax) + off * nx, ay + t * (by - ay) + off * ny, 2.0);
    }
  }
  return base;
}

// The indexed noding gives the list, table, flags and result of the plain
// scan: points within tol of a segment, points in the band whose feet become
// vertices (found or appended), excluded points, full list or table.
TEST(NodePointOnGrid, AgreesWithThePlainScan) {
  std::mt19937 gen(9);
  std::uniform_real_distribution<f64> u(0.0, 100.0), t01(0.05, 0.95);
  // Ring of points 1..6 (a hexagon), random points, and points placed near
  // its edges: within tol, in the band, beyond it, and on an earlier foot.
  support::Points base;
  for (i32 k = 0; k < 6; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * k / 6.0;
    base.add(50 + 40 * std::cos(a), 50 + 40 * std::sin(a), 1.0 * k);
  }
  for (i32 i = 0; i < 3000; ++i) base.add(u(gen), u(gen), 5.0, i % 17 == 0 ? -1 : 0);
  for (i32 k = 0; k < 6; ++k) {
    const f64 ax = base.x(k + 1), ay = base.y(k + 1);
    const f64 bx = base.x((k + 1) % 6 + 1), by = base.y((k + 1) % 6 + 1);
    const f64 len = std::hypot(bx - ax, by - ay);
    const f64 nx = -(by - ay) / len, ny = (bx - ax) / len;
    for (const f64 off : {0.00005, -0.003, 0.004, 0.05}) {
      const f64 t = t01(gen);
      base.add(ax + t * (bx - ax) + off * nx, ay + t * (by - ay) + off * ny, 2.0);
    }
  }
  const std::vector<i32> ring = {1, 2, 3, 4, 5, 6, 1};
  struct Case {
    const char* what;
    i32 cap, extra, iz, result;
  };
  const std::vector<Case> cases = {{"room", 200, 100, 3, 0},
                                   {"no z row", 200, 100, 0, 0},
                                   {"list full", 12, 100, 3, 1},
                                   {"table full", 200, 2, 3, 2}};
  for (const Case& c : cases) {
    support::Points a = base, b = base;
    const i32 nmax = base.n + c.extra;
    a.reserve(nmax);
    b.reserve(nmax);
    std::vector<i32> la = ring, lb = ring;
    la.resize(c.cap, -5);
    lb.resize(c.cap, -5);
    i32 na = 7, nb = 7;
    const i32 ra = OVL_NODE_POINT_ON_plain(la.data(), na, c.cap, a.pt.data(), 3, 1, 2, c.iz, a.n,
                                           nmax, 0.0001, a.fl.data(), 0);
    const i32 rb = OVL_NODE_POINT_ON(lb.data(), nb, c.cap, b.pt.data(), 3, 1, 2, c.iz, b.n, nmax,
                                     0.0001, b.fl.data(), 0);
    EXPECT_EQ(ra, c.result) << c.what;
    EXPECT_EQ(rb, ra) << c.what;
    EXPECT_EQ(nb, na) << c.what;
    EXPECT_EQ(lb, la) << c.what;
    EXPECT_EQ(b.n, a.n) << c.what;
    EXPECT_EQ(b.pt, a.pt) << c.what;
    EXPECT_EQ(b.fl, a.fl) << c.what;
    if (c.cap == 200 && c.extra == 100) {
      EXPECT_GT(na, 7 + 12) << c.what;
    }
  }
}

}  // namespace

TEST(NodePointOn, NearPointInsertedFartherOneGivesItsFoot) {
  SnapFixture f;
  f.t.add(0, 0, 10);
  f.t.add(10, 0, 20);
  f.t.add(2, 0, 12);     // 3: on the segment
  f.t.add(5, 0.002, 0);  // 4: beyond tol, inside the band 10 * 5 * 0.001
  f.flags[4] = 5;        // the slot of the point to come
  List l({1, 2}, 10);
  EXPECT_EQ(f.run(l), 0);
  ASSERT_EQ(f.t.n, 5);
  EXPECT_NEAR(f.t.x(5), 5.0, 1e-12);
  EXPECT_NEAR(f.t.y(5), 0.0, 1e-12);
  EXPECT_NEAR(f.t.z(5), 15.0, 1e-9);
  EXPECT_EQ(f.flags[4], 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 5, 2}));
}

TEST(NodePointOn, PointOnTheSegmentNeedsTwoFreeEntries) {
  // 3 lies within tol of the segment: it goes in only while one entry of the
  // capacity stays free after it.
  for (i32 cap : {3, 4}) {
    SCOPED_TRACE(cap);
    SnapFixture f;
    f.t.add(0, 0);
    f.t.add(10, 0);
    f.t.add(5, 0.0004);
    List l({1, 2}, cap);
    EXPECT_EQ(f.run(l), cap == 3 ? 1 : 0);
    EXPECT_EQ(l.used(), cap == 3 ? (std::vector<i32>{1, 2}) : (std::vector<i32>{1, 3, 2}));
    EXPECT_EQ(f.t.n, 3);
  }
}

TEST(NodePointOn, BandGrowsWithTheSegmentLength) {
  // The same 0.3 offset is inside the band of a 100-long segment (0.5) and
  // outside that of a 10-long one (0.05).
  SnapFixture f;
  f.t.add(0, 0);
  f.t.add(100, 0);
  f.t.add(50, 0.3);
  List l({1, 2}, 10);
  EXPECT_EQ(f.run(l), 0);
  EXPECT_EQ(f.t.n, 4);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 4, 2}));

  SnapFixture g;
  g.t.add(0, 0);
  g.t.add(10, 0);
  g.t.add(5, 0.3);
  List m({1, 2}, 10);
  EXPECT_EQ(g.run(m), 0);
  EXPECT_EQ(g.t.n, 3);
  EXPECT_EQ(m.used(), (std::vector<i32>{1, 2}));
}

TEST(NodePointOn, FlagsReuseAndFullTable) {
  SnapFixture f;
  f.t.add(0, 0);
  f.t.add(10, 0);
  f.t.add(5, 0.0004);  // 3: on the segment but skipped
  f.t.add(7, 0.02);    // 4: its foot (7, 0) is point 5
  f.t.add(7.0002, 0);  // 5: not yet taken
  f.flags[2] = -1;
  f.flags[4] = -1;
  List l({1, 2}, 10);
  EXPECT_EQ(f.run(l), 0);
  EXPECT_EQ(f.t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 5, 2}));
  EXPECT_EQ(f.flags[4], 0);  // the reused point is active now
  EXPECT_EQ(f.flags[2], -1);

  SnapFixture g;
  g.t.add(0, 0);
  g.t.add(10, 0);
  g.t.add(5, 0.02);
  g.t.nmax = 3;
  List m({1, 2}, 10);
  EXPECT_EQ(g.run(m), 2);
  EXPECT_EQ(m.used(), (std::vector<i32>{1, 2}));
  List full({1, 2}, 3);
  g.t.nmax = 8;
  EXPECT_EQ(g.run(full), 1);
}

TEST(NodePointsGrid, AgreesWithThePlainScan) {
  const support::Points base = zigzag_cloud(19);
  const std::vector<i32> line = {1, 2, 3, 4, 0, 5, 6, 7, 8};
  for (const i32 cap : {200, 14}) {
    for (const i32 mode : {1, 2}) {
      support::Points a = base, b = base;
      std::vector<i32> la = line, lb = line;
      la.resize(cap, -5);
      lb.resize(cap, -5);
      i32 na = 9, nb = 9;
      const i32 ra =
          OVL_NODE_POINTS_plain(la.data(), na, cap, a.pt.data(), 3, 1, 2, 3, a.n, 0.0001, mode);
      const i32 rb =
          OVL_NODE_POINTS(lb.data(), nb, cap, b.pt.data(), 3, 1, 2, 3, b.n, 0.0001, mode);
      EXPECT_EQ(ra, cap == 200 ? 0 : 1);
      EXPECT_EQ(rb, ra);
      EXPECT_EQ(nb, na);
      EXPECT_EQ(lb, la);
      EXPECT_EQ(b.pt, a.pt);
      if (cap == 200) {
        EXPECT_GE(na, 9 + 12);
      }
    }
  }
}

// The indexed split gives the plain scan's list and result, also with a
// point on a segment already in the list (not entered again) and with the
// list full at the first point found on a segment.
TEST(SplitAtPointsGrid, AgreesWithThePlainScan) {
  const support::Points base = zigzag_cloud(23);
  // Points 3009 and 3013 lie on segments 1-2 and 2-3 and are in the list.
  const std::vector<i32> line = {1, 2, 3, 4, 0, 5, 6, 7, 8, 0, 3009, 3013};
  for (const i32 cap : {200, 16, 13}) {
    SCOPED_TRACE(cap);
    std::vector<i32> la = line, lb = line;
    la.resize(cap, -5);
    lb.resize(cap, -5);
    i32 na = 12, nb = 12;
    const i32 ra =
        OVL_SPLIT_AT_POINTS_plain(la.data(), na, cap, base.pt.data(), 3, 1, 2, base.n, 0.0001);
    const i32 rb = OVL_SPLIT_AT_POINTS(lb.data(), nb, cap, base.pt.data(), 3, 1, 2, base.n, 0.0001);
    EXPECT_EQ(ra, cap == 200 ? 0 : 1);
    EXPECT_EQ(rb, ra);
    EXPECT_EQ(nb, na);
    EXPECT_EQ(lb, la);
    if (cap == 200) {
      EXPECT_EQ(na, 12 + 16);  // three points on each of six segments, two of them members
      EXPECT_EQ(std::count(la.begin(), la.begin() + na, 3009), 1);
    }
  }
}

}  // namespace tarvik::test_overlay_table_points
