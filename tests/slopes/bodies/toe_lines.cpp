// Toe lines of a slope pass: the toe line of a segment at the level, toe
// corners, side lines kept from crossing, the toe list of open and closed
// edges, the untangled toe line and the face polygons.
#include "slopes/bodies/toe_lines.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "slopes/bodies/pass.hpp"
#include "support/steep_crossing.hpp"

namespace tarvik::test_slopes_bodies_toe_lines {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;
using B = std::vector<i8>;

TEST(SlopeToeLines, ToeLineAndCorners) {
  // Edge (0, 0, 10) -> (100, 0, 10) at 45 degrees to level 0: the toe line
  // runs 10 to the left. A vertex at the level (within 0.001) is its own
  // level point; a face that does not fall puts the line halfway along the
  // reference distance, 500 away.
  struct Case {
    f64 z, angle, level, y;
  };
  for (const Case c : {Case{10, 45, 0, 10}, Case{0, 45, 0.0005, 0}, Case{10, 0, 0, 500}}) {
    f64 l1x = 0, l1y = 0, l1z = 0, l2x = 0, l2y = 0, l2z = 0;
    SLB_OFFSET_AT_LEVEL(0, 0, c.z, 100, 0, c.z, c.angle, c.level, l1x, l1y, l1z, l2x, l2y, l2z);
    EXPECT_NEAR(l1x, 0.0, 1e-9);
    EXPECT_NEAR(l1y, c.y, 1e-9);
    EXPECT_NEAR(l2x, 100.0, 1e-9);
    EXPECT_NEAR(l2y, c.y, 1e-9);
    EXPECT_EQ(l1z, c.level);
  }
  // A left turn (0, 0) -> (100, 0) -> (100, 100): the mitre (90, 10); three
  // collinear vertices: the middle of the coinciding toe lines (50, 10).
  f64 cx = 0, cy = 0, cz = 0;
  SLB_CORNER_AT_LEVEL(0, 0, 10, 45, 100, 0, 10, 45, 100, 100, 10, 0, cx, cy, cz);
  EXPECT_NEAR(cx, 90.0, 1e-9);
  EXPECT_NEAR(cy, 10.0, 1e-9);
  SLB_CORNER_AT_LEVEL(0, 0, 10, 45, 50, 0, 10, 45, 100, 0, 10, 0, cx, cy, cz);
  EXPECT_NEAR(cx, 50.0, 1e-9);
  EXPECT_NEAR(cy, 10.0, 1e-9);
  EXPECT_EQ(cz, 0.0);
}

// At the origin and at national-grid coordinates: a toe corner of a sharp
// left turn (0, 0) -> (100, 0) -> (0, 1) at 45 degrees from 10 to level 0
// (toe lines y = 10 and x + 100 y = 100 - 10 sqrt(10001): the corner
// (-900 - 10 sqrt(10001), 10)), and side lines crossing as a steep and a
// flat segment: both move with the figure.
TEST(SlopeToeLines, MovedToNationalGridCoordinates) {
  for (const auto& f : support::kGridFrames) {
    SCOPED_TRACE(f[0]);
    const f64 sx = f[0], sy = f[1];
    f64 cx = 0, cy = 0, cz = 0;
    SLB_CORNER_AT_LEVEL(sx, sy, 10, 45, sx + 100, sy, 10, 45, sx, sy + 1, 10, 0, cx, cy, cz);
    EXPECT_NEAR(cx - sx, -900.0 - 10.0 * std::sqrt(10001.0), 1e-6);
    EXPECT_NEAR(cy - sy, 10.0, 1e-6);
    const support::SteepCrossing c = support::steep_crossing(sx, sy);
    f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0, x = 0, y = 0;
    PLN_LINE_KB(c.x1, c.y1, c.x2, c.y2, k1, b1);
    PLN_LINE_KB(c.x3, c.y3, c.x4, c.y4, k2, b2);
    i32 code = 0;
    SLB_SEGMENT_CROSSING(c.x1, c.y1, c.x2, c.y2, k1, b1, c.x3, c.y3, c.x4, c.y4, k2, b2, 1e-4, code,
                         x, y);
    EXPECT_EQ(code, 10);
    EXPECT_NEAR(x, c.x, 1e-8);
    EXPECT_NEAR(y, c.y, 1e-8);
  }
}

TEST(SlopeToeLines, CrossingSideLinesPulledBack) {
  // Side lines (0, 0, 10) -> (10, 10, 0) and (10, 0, 10) -> (0, 10, 0) cross
  // at (5, 5): each toe end goes to 19/20 of the way to the crossing, with
  // the height along its side line. Side lines that end at one toe point
  // keep it; side lines that do not cross are left alone.
  struct Case {
    std::array<f64, 3> c1, c2, w1, w2;
  };
  const Case cases[] = {
      {{10, 10, 0}, {0, 10, 0}, {4.75, 4.75, 5.25}, {5.25, 4.75, 5.25}},
      {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}},
      {{-10, 10, 0}, {20, 10, 0}, {-10, 10, 0}, {20, 10, 0}},
  };
  for (const Case& c : cases) {
    std::array<f64, 3> c1 = c.c1, c2 = c.c2;
    SLB_CLIP_SLOPE_LINES(0, 0, 10, c1[0], c1[1], c1[2], 10, 0, 10, c2[0], c2[1], c2[2],
                         kSideLineTol);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(c1[k], c.w1[k], 1e-9);
      EXPECT_NEAR(c2[k], c.w2[k], 1e-9);
    }
  }
}

// A pass's work stores with an edge of the given vertices (x, y, z).
struct Pass {
  PassWork w;
  I vlist;
  i32 nv = 0;
  V angles;
  i32 status = -1;
  Pass(std::initializer_list<std::array<f64, 3>> pts, f64 angle) {
    for (const auto& p : pts) {
      ++nv;
      w.pt[3 * (nv - 1)] = p[0];
      w.pt[3 * (nv - 1) + 1] = p[1];
      w.pt[3 * (nv - 1) + 2] = p[2];
    }
    w.npt = nv;
    vlist.resize(nv + 1);
    for (i32 k = 1; k <= nv; ++k) vlist[k - 1] = k;
    angles.assign(nv, angle);
  }
  void close() {
    vlist[nv - 1] = 1;
    --w.npt;
  }
  void toe(f64 level) {
    SLB_TOE_POLYGON(w.pt, w.npt, kPassPoints, vlist.data(), nv, angles.data(), kEdgeSameTol, level,
                    w.toe, w.ntoe, kToeEntries, w.ranges, w.nranges, kPassRanges, w.list, w.nlist,
                    kPassList, w.codes, status);
  }
  std::array<f64, 3> point(i32 k) const {
    return {w.pt[3 * (k - 1)], w.pt[3 * (k - 1) + 1], w.pt[3 * (k - 1) + 2]};
  }
};

TEST(SlopeToeLines, ZeroAngleToesOfAnOpenEdge) {
  // A face that never reaches the level: the ends' toe points lie 50 from
  // the end vertices, the inner toe corner 500 from the edge.
  Pass p({{{0, 0, 10}}, {{50, 0, 10}}, {{100, 0, 10}}}, 0.0);
  i32 ntoe = 0;
  I toe(10);
  ASSERT_EQ(SLB_CORNER_POINTS(p.w.pt, p.w.npt, kPassPoints, p.vlist.data(), 3, p.angles.data(),
                              kEdgeSameTol, 0.0, toe.data(), ntoe, 10),
            0);
  ASSERT_EQ(ntoe, 3);
  const std::array<f64, 2> want[] = {{0, 50}, {50, 500}, {100, 50}};
  for (i32 k = 0; k < 3; ++k) {
    EXPECT_NEAR(p.point(toe[k])[0], want[k][0], 1e-9);
    EXPECT_NEAR(p.point(toe[k])[1], want[k][1], 1e-9);
  }
}

TEST(SlopeToeLines, TwoVerticesGiveOneFace) {
  Pass p({{{0, 0, 10}}, {{100, 0, 10}}}, 45.0);
  p.toe(0.0);
  ASSERT_EQ(p.status, 0);
  ASSERT_EQ(p.w.nranges, 1);
  ASSERT_EQ(p.w.nlist, 5);
  EXPECT_EQ(I(p.w.list, p.w.list + 5), (I{2, 1, 3, 4, 2}));
  EXPECT_EQ(B(p.w.codes, p.w.codes + 5), (B{1, 2, 4, 2, 0}));
}

TEST(SlopeToeLines, PyramidOverATriangle) {
  // A counter-clockwise equilateral triangle with its faces inside, falling
  // at 45 degrees exactly as far as its inradius (10): the three toe corners
  // meet at the centre, and the faces are three triangles meeting there
  // (no hole where the side lines end at one point).
  const f64 a = 20.0 * std::sqrt(3.0);
  Pass p({{{0, 0, 10}}, {{a, 0, 10}}, {{a / 2, 30, 10}}, {{0, 0, 10}}}, 45.0);
  p.close();
  p.toe(0.0);
  ASSERT_EQ(p.status, 0);
  ASSERT_EQ(p.w.nranges, 3);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 first = p.w.ranges[2 * (k - 1)], last = p.w.ranges[2 * k - 1];
    ASSERT_EQ(last - first + 1, 4) << k;  // P(k + 1), P(k), the apex, P(k + 1)
    const auto apex = p.point(p.w.list[first + 1]);
    EXPECT_NEAR(apex[0], a / 2, 1e-9);
    EXPECT_NEAR(apex[1], 10.0, 1e-9);
    EXPECT_NEAR(apex[2], 0.0, 1e-9);
  }
}

TEST(SlopeToeLines, SwallowtailCutOut) {
  // The toe line A (0, 10) -> B (95, 10) -> C (92, 6) -> D (92, 100) loops
  // clockwise about X (92, 10), where C-D crosses A-B: the loop goes, the
  // toe copy names X for B and C. Run the other way the loop is
  // counter-clockwise and stays.
  for (const bool forward : {true, false}) {
    V pt(3 * 20, 0.0);
    const f64 pts[4][2] = {{0, 10}, {95, 10}, {92, 6}, {92, 100}};
    for (i32 k = 0; k < 4; ++k) {
      pt[3 * k] = pts[k][0];
      pt[3 * k + 1] = pts[k][1];
    }
    i32 npt = 4, ntoe = 4;
    I toe = forward ? I{1, 2, 3, 4} : I{4, 3, 2, 1};
    toe.resize(20);
    I copy(20);
    ASSERT_EQ(SLB_UNTANGLE_TOE(pt.data(), npt, 20, toe.data(), ntoe, 20, copy.data(), 0.01), 0);
    ASSERT_EQ(npt, 5);
    EXPECT_NEAR(pt[12], 92.0, 1e-9);
    EXPECT_NEAR(pt[13], 10.0, 1e-9);
    if (forward) {
      EXPECT_EQ(I(toe.begin(), toe.begin() + ntoe), (I{1, 5, 4}));
      EXPECT_EQ(I(copy.begin(), copy.begin() + 4), (I{1, 5, 5, 4}));
    } else {
      EXPECT_EQ(ntoe, 6);
      EXPECT_EQ(I(copy.begin(), copy.begin() + 4), (I{4, 3, 2, 1}));
    }
  }
}

TEST(SlopeToeLines, MarkRepeatsCountedAgreesWithScan) {
  // Open and closed lists with repeats, marks left from an earlier sweep,
  // and numbers past the work points.
  std::mt19937 rng(11);
  std::uniform_int_distribution<i32> pick(1, 30), sign(0, 3);
  for (i32 round = 0; round < 200; ++round) {
    I list(1 + round % 60);
    for (i32& e : list) e = (round % 7 == 0 ? 5000 : 0) + pick(rng) * (sign(rng) == 0 ? -1 : 1);
    if (round % 2 == 0) list.back() = list.front();
    I a = list, b = list;
    SLB_MARK_REPEATS(a.data(), static_cast<i32>(a.size()));
    SLB_MARK_REPEATS_plain(b.data(), static_cast<i32>(b.size()));
    ASSERT_EQ(a, b) << round;
  }
}

TEST(SlopeToeLines, CornerRecordLimit) {
  // A straight open edge of 100 vertices has 98 inner vertices and two ends:
  // 100 side lines, the most; one vertex more fails. A closed one takes 100.
  for (const i32 n : {100, 101}) {
    std::vector<std::array<f64, 3>> pts;
    Pass p({}, 45.0);
    for (i32 k = 0; k < n; ++k) {
      p.w.pt[3 * k] = 10.0 * k;
      p.w.pt[3 * k + 1] = 0.0;
      p.w.pt[3 * k + 2] = 10.0;
    }
    p.nv = p.w.npt = n;
    p.vlist.resize(n + 1);
    for (i32 k = 1; k <= n; ++k) p.vlist[k - 1] = k;
    p.angles.assign(n, 45.0);
    p.toe(0.0);
    EXPECT_EQ(p.status, n == 100 ? 0 : kToeFailed) << n;
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_bodies_toe_lines
