// Structural lines and boundaries before forcing: clean-up, points on
// segments, noding and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "support/tables.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/construct/struct_lines.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_struct_lines {

namespace {

using support::Points;

std::vector<i32> check_lines(const Points& p, std::vector<i32> l, i32 cap, f64 tol, i32& r) {
  i32 n = static_cast<i32>(l.size());
  l.resize(cap, -5);
  r = TIN_CHECK_LINES(l.data(), n, cap, p.pt.data(), 3, 1, 2, p.n, tol, p.fl.data());
  l.resize(n);
  return l;
}

TEST(FootOnSegment, WhereTheFootFalls) {
  struct Case {
    f64 px, py;
    i32 want;
  };
  const f64 tol = 0.01;
  const std::vector<Case> cases = {
      {5.0, 0.005, 3},    // inside, within tol of the line
      {5.0, 0.02, 0},     // too far from the line
      {0.005, 0.0, 1},    // at the first end
      {10.0, -0.005, 2},  // at the second end
      {10.5, 0.0, 0},     // beyond the second end
      {-0.5, 0.0, 0},     // before the first end
  };
  for (const Case& c : cases)
    EXPECT_EQ(TIN_FOOT_ON_SEGMENT(0, 0, 10, 0, 0, 0, 0, c.px, c.py, tol), c.want)
        << c.px << " " << c.py;
  EXPECT_EQ(TIN_FOOT_ON_SEGMENT(3, 3, 3, 3, 0, 0, 0, 3, 3, 0.0), 0);  // no line
}

TEST(CheckLines, DropsFlaggedVerticesAndZeroSegments) {
  Points p;
  p.add(0, 0);
  p.add(0, 10);
  p.add(10, 10, 0, -9);  // a duplicate: leaves the list
  p.add(10, 0);
  p.add(10, 0.00001);  // 5: the same place as 4
  i32 r = -1;
  EXPECT_EQ(check_lines(p, {1, 2, 3, 4, 5, 1}, 20, 0.0001, r), (std::vector<i32>{1, 2, 5, 1}));
  EXPECT_EQ(r, 0);
}

// Removing a flagged-out vertex from a closed part leaves a ring of the
// vertices that remain: when the closing vertex goes, the part is closed on
// its new first vertex. Open parts just lose the vertex.
TEST(CheckLines, RingsLosingTheirClosingVertexStayClosed) {
  Points p;
  p.add(0, 0, 0, -1);    // 1: excluded
  p.add(0, 10);          // 2
  p.add(10, 10);         // 3
  p.add(10, 0);          // 4
  p.add(20, 0);          // 5
  p.add(20, 10);         // 6
  p.add(30, 10, 0, -1);  // 7: excluded
  struct Case {
    std::vector<i32> in, want;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 1}, {2, 3, 4, 2}},                                // closing vertex out
      {{2, 3, 1, 4, 2}, {2, 3, 4, 2}},                                // a middle vertex out
      {{1, 2, 3, 4}, {2, 3, 4}},                                      // an open part stays open
      {{5, 6, 3, 5, 0, 1, 2, 3, 4, 1}, {5, 6, 3, 5, 0, 2, 3, 4, 2}},  // second ring
      {{1, 2, 3, 4, 1, 0, 5, 6, 7, 5}, {2, 3, 4, 2, 0, 5, 6, 5}},     // both rings
      {{7, 2, 1, 3, 7, 0, 5, 6}, {2, 3, 2, 0, 5, 6}},                 // one edge is left
      {{1, 2, 1, 0, 5, 6}, {2, 0, 5, 6}},                             // one vertex is left
  };
  for (const Case& c : cases) {
    i32 r = -1;
    EXPECT_EQ(check_lines(p, c.in, 30, 0.0001, r), c.want) << ::testing::PrintToString(c.in);
    EXPECT_EQ(r, 0);
  }
}

// tol 0.1: 1 and 2 are the same point, and so are 2 and 6, but not 1 and 6.
// A segment of zero length loses its first entry; a closed part whose first
// segment it is stays closed on the entry it starts with afterwards.
TEST(CheckLines, RingsWhoseFirstSegmentIsOfZeroLengthStayClosed) {
  Points p;
  p.add(0, 0);        // 1
  p.add(0, 0.09);     // 2
  p.add(0, 10);       // 3
  p.add(10, 10);      // 4
  p.add(10, 0);       // 5
  p.add(0.05, 0.15);  // 6
  struct Case {
    std::vector<i32> in, want;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 1}, {2, 3, 4, 5, 2}},     // closed again on 2
      {{2, 3, 4, 5, 1, 2}, {2, 3, 4, 5, 2}},     // closing segment of zero length: as before
      {{1, 2, 3, 4, 5}, {2, 3, 4, 5}},           // an open part stays open
      {{1, 2, 3, 4, 5, 6, 1}, {2, 3, 4, 5, 2}},  // the new seam 6-2 of zero length goes too
      {{1, 2, 3, 4, 1, 0, 3, 4, 5, 3}, {2, 3, 4, 2, 0, 3, 4, 5, 3}},        // first of two rings
      {{3, 4, 5, 3, 0, 1, 2, 3, 4, 5, 1}, {3, 4, 5, 3, 0, 2, 3, 4, 5, 2}},  // second ring
      {{1, 2, 3, 1}, {2, 3, 2}},                                            // one edge is left
      {{1, 2, 1}, {1}},  // one vertex is left: as before
  };
  for (const Case& c : cases) {
    i32 r = -1;
    EXPECT_EQ(check_lines(p, c.in, 30, 0.1, r), c.want) << ::testing::PrintToString(c.in);
    EXPECT_EQ(r, 0);
  }
}

TEST(CheckLines, ActivePointsOnASegmentBecomeVerticesInOrderAlongIt) {
  Points p;
  p.add(0, 0);
  p.add(10, 0);
  p.add(7, 0.00005);   // 3: half a tolerance off the line
  p.add(2, 0);         // 4
  p.add(5, 0, 0, -1);  // excluded
  p.add(5, 0.0003);    // farther than tol
  i32 r = -1;
  EXPECT_EQ(check_lines(p, {1, 2}, 20, 0.0001, r), (std::vector<i32>{1, 4, 3, 2}));
  EXPECT_EQ(r, 0);
  // Nine entries in a list of ten: the first point found fills it.
  std::vector<i32> nine = {1, 2, 0, 1, 2, 0, 1, 2, 0};
  nine.resize(9);
  check_lines(p, nine, 10, 0.0001, r);
  EXPECT_EQ(r, 1);
}

// The plain scan: every active point tested against every segment.
std::vector<i32> check_segments_plain(const Points& p, std::vector<i32> l, f64 tol) {
  size_t b = 0;
  while (b + 1 < l.size()) {
    const i32 c = l[b], d = l[b + 1];
    if (c <= 0 || d <= 0 || c == d ||
        PLN_SAME_POINT(p.x(c), p.y(c), p.x(d), p.y(d), tol, tol) != 0) {
      ++b;
      continue;
    }
    i32 found = 0;
    for (i32 i = 1; i <= p.n && found == 0; ++i) {
      if (i == c || i == d || p.fl[i - 1] < 0) continue;
      if (PLN_SAME_POINT(p.x(i), p.y(i), p.x(c), p.y(c), tol, tol) != 0) continue;
      if (PLN_SAME_POINT(p.x(i), p.y(i), p.x(d), p.y(d), tol, tol) != 0) continue;
      if (TIN_FOOT_ON_SEGMENT(p.x(c), p.y(c), p.x(d), p.y(d), 0, 0, 0, p.x(i), p.y(i), tol) == 3)
        found = i;
    }
    if (found == 0) {
      ++b;
      continue;
    }
    l.insert(l.begin() + static_cast<long>(b) + 1, found);
  }
  return l;
}

TEST(CheckLines, AgreesWithThePlainScan) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<i32> cell(0, 20);
  for (i32 round = 0; round < 20; ++round) {
    // Lattice points (many of them on the lines) plus noise points near them.
    Points p;
    for (i32 i = 0; i < 300; ++i) {
      const f64 jitter = (i % 3 == 0) ? 0.00004 * (i % 7 - 3) : 0.0;
      p.add(cell(gen) + jitter, cell(gen) - jitter, 0.0, i % 11 == 0 ? -1 : 0);
    }
    std::vector<i32> l;
    for (i32 k = 0; k < 12; ++k) l.push_back(1 + (k * 37 + round * 5) % p.n);
    l[5] = 0;
    i32 r = -1;
    i32 n = static_cast<i32>(l.size());
    std::vector<i32> fast = l;
    fast.resize(4000, -5);
    r = TIN_CHECK_LINE_SEGMENTS(fast.data(), n, 4000, p.pt.data(), 3, 1, 2, p.n, 0.0001,
                                p.fl.data());
    EXPECT_EQ(r, 0);
    fast.resize(n);
    EXPECT_EQ(fast, check_segments_plain(p, l, 0.0001)) << round;
  }
}

// ---- structural lines against a boundary ---------------------------------

struct Lines {
  Points p;
  std::vector<i32> b, sl;
  i32 nb = 0, nsl = 0;
};

// The clockwise square (0,0)-(0,10)-(10,10)-(10,0) as points 1..4.
Lines square_with_lines(const std::vector<std::vector<f64>>& pts, std::vector<i32> sl,
                        i32 nmax = 50, i32 slmax = 50, i32 bmax = 50) {
  Lines s;
  s.p.add(0, 0);
  s.p.add(0, 10);
  s.p.add(10, 10);
  s.p.add(10, 0);
  for (const auto& q : pts) s.p.add(q[0], q[1], 0.0, -1);  // inactive until listed
  s.p.reserve(nmax);
  s.b = {1, 2, 3, 4, 1};
  s.nb = 5;
  s.b.resize(bmax, -5);
  s.nsl = static_cast<i32>(sl.size());
  s.sl = sl;
  s.sl.resize(slmax, -5);
  return s;
}

i32 node(Lines& s, i32 nmax) {
  return TIN_NODE_STRUCT_LINES(s.p.pt.data(), 3, 1, 2, 3, s.p.n, nmax, s.p.fl.data(), 0.0001,
                               s.b.data(), s.nb, static_cast<i32>(s.b.size()), s.sl.data(), s.nsl,
                               static_cast<i32>(s.sl.size()));
}

TEST(NodeStructLines, CrossingLinesShareANewPoint) {
  Lines s = square_with_lines({{2, 2}, {8, 8}, {2, 8}, {8, 2}}, {5, 6, 0, 7, 8});
  EXPECT_EQ(node(s, 50), 0);
  ASSERT_EQ(s.p.n, 9);
  EXPECT_NEAR(s.p.x(9), 5.0, 1e-12);
  EXPECT_NEAR(s.p.y(9), 5.0, 1e-12);
  s.sl.resize(s.nsl);
  EXPECT_EQ(s.sl, (std::vector<i32>{5, 9, 6, 0, 7, 9, 8}));
  for (i32 i = 5; i <= 9; ++i) EXPECT_EQ(s.p.fl[i - 1], 0) << i;
}

TEST(NodeStructLines, ALineLeavingTheBoundaryKeepsItsInsidePart) {
  Lines s = square_with_lines({{2, 5}, {15, 5}}, {5, 6});
  EXPECT_EQ(node(s, 50), 0);
  ASSERT_EQ(s.p.n, 7);  // the crossing with the right side
  EXPECT_NEAR(s.p.x(7), 10.0, 1e-12);
  s.sl.resize(s.nsl);
  EXPECT_EQ(s.sl, (std::vector<i32>{5, 7}));
  s.b.resize(s.nb);
  EXPECT_NE(std::find(s.b.begin(), s.b.end(), 7), s.b.end());
}

TEST(NodeStructLines, NoBoundaryClipsEverything) {
  Lines s = square_with_lines({{2, 2}, {8, 8}}, {5, 6});
  s.nb = 0;
  EXPECT_EQ(node(s, 50), 0);
  EXPECT_EQ(s.nsl, 0);
}

TEST(NodeStructLines, FailureCodes) {
  const std::vector<std::vector<f64>> crossing = {{2, 2}, {8, 8}, {2, 8}, {8, 2}};
  {
    Lines s = square_with_lines(crossing, {5, 6, 0, 7, 8}, 8);  // no room for the crossing
    EXPECT_EQ(node(s, 8), 4);
  }
  {
    Lines s = square_with_lines(crossing, {5, 6, 0, 7, 8}, 50, 5);  // lines list full
    EXPECT_EQ(node(s, 50), 2);
  }
  {
    // An active terrain point on a line, and no spare entry for it.
    Lines s = square_with_lines({{2, 2}, {8, 8}, {5, 5}}, {5, 6}, 50, 3);
    s.p.fl[6] = 0;
    EXPECT_EQ(node(s, 50), 3);
  }
}

// The check of a boundary's segments through the bucket grid gives the list
// of the plain scan.
TEST(CheckLinesGrid, AgreesWithThePlainScan) {
  std::mt19937 gen(5);
  std::uniform_int_distribution<i32> cellpos(0, 30);
  for (i32 round = 0; round < 10; ++round) {
    // Lattice points (many on the lines) with small offsets, some excluded.
    std::vector<f64> pt;
    std::vector<i8> fl;
    for (i32 i = 0; i < 600; ++i) {
      const f64 jitter = (i % 3 == 0) ? 0.00004 * (i % 7 - 3) : 0.0;
      pt.insert(pt.end(), {cellpos(gen) + jitter, cellpos(gen) - jitter});
      fl.push_back(i % 11 == 0 ? -1 : 0);
    }
    // Three long lines across the rows 5 and 12 and the column 7.
    pt.insert(pt.end(), {0, 5, 30, 5, 0, 12, 30, 12, 7, 0, 7, 30});
    fl.insert(fl.end(), 6, 0);
    const i32 n = static_cast<i32>(fl.size());
    const i32 ncell = n / 5 + 10;
    std::vector<i32> cell(ncell, 0), next(n, 0);
    f64 g[12];
    TIN_BUILD_POINT_INDEX(pt.data(), 2, 1, 2, 0, n, fl.data(), cell.data(), ncell, next.data(), g);
    if (round == 9) next[4] = 0;  // an active point in no cell: the scan decides
    std::vector<i32> l = {n - 5, n - 4, 0, n - 3, n - 2, 0, n - 1, n, 0};
    for (i32 k = 0; k < 14; ++k) l.push_back(1 + (k * 41 + round * 7) % (n - 6));
    l[15] = 0;
    i32 na = static_cast<i32>(l.size()), nb = na;
    std::vector<i32> la = l, lb = l;
    la.resize(5000, -5);
    lb.resize(5000, -5);
    const i32 ra = TIN_CHECK_LINES(la.data(), na, 5000, pt.data(), 2, 1, 2, n, 0.0001, fl.data());
    const i32 rb = TIN_CHECK_LINES_GRID(lb.data(), nb, 5000, pt.data(), 2, 1, 2, n, 0.0001,
                                        fl.data(), cell.data(), next.data(), g);
    EXPECT_EQ(rb, ra);
    ASSERT_EQ(nb, na) << round;
    EXPECT_GT(na, 40) << round;  // points were found on the segments
    la.resize(na);
    lb.resize(nb);
    EXPECT_EQ(lb, la) << round;
  }
}

// Points 3 (x 7) and 4 (x 2) lie on the segment 1 -> 2 along y = 0. The
// first in table order, 3, splits it; 4 then splits 1 -> 3. Each insertion
// needs n + 1 < cap, so a list of three entries takes neither point and one
// of four takes 3 and then reports that it filled.
TEST(CheckLinesGrid, FullListStopsAsThePlainScan) {
  const std::vector<f64> pt = {0, 0, 10, 0, 7, 0, 2, 0, 5, 5, 0, 10};
  const std::vector<i8> fl(6, 0);
  const i32 n = 6;
  std::vector<i32> cell(n / 5 + 10, 0), next(n, 0);
  f64 g[12];
  ASSERT_EQ(TIN_BUILD_POINT_INDEX(pt.data(), 2, 1, 2, 0, n, fl.data(), cell.data(),
                                  static_cast<i32>(cell.size()), next.data(), g),
            0);
  for (const i32 v : next) ASSERT_NE(v, 0);  // every point in a cell: the grid answers
  struct Case {
    i32 cap;
    i32 want_r;
    std::vector<i32> want;
  };
  const std::vector<Case> cases = {{3, 1, {1, 2}}, {4, 1, {1, 3, 2}}, {5, 0, {1, 4, 3, 2}}};
  for (const Case& c : cases) {
    std::vector<i32> la = {1, 2}, lb = {1, 2};
    la.resize(c.cap, -5);
    lb.resize(c.cap, -5);
    i32 na = 2, nb = 2;
    const i32 ra = TIN_CHECK_LINES(la.data(), na, c.cap, pt.data(), 2, 1, 2, n, 0.0001, fl.data());
    const i32 rb = TIN_CHECK_LINES_GRID(lb.data(), nb, c.cap, pt.data(), 2, 1, 2, n, 0.0001,
                                        fl.data(), cell.data(), next.data(), g);
    EXPECT_EQ(ra, c.want_r) << "cap " << c.cap;
    EXPECT_EQ(rb, c.want_r) << "cap " << c.cap;
    la.resize(na);
    lb.resize(nb);
    EXPECT_EQ(la, c.want) << "cap " << c.cap;
    EXPECT_EQ(lb, c.want) << "cap " << c.cap;
  }
}

}  // namespace

}  // namespace tarvik::test_tin_construct_struct_lines
