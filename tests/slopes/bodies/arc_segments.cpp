// Arc points at the 5-degree step, segment neighbours, segment arcs and the
// frame of a transition segment.
#include "slopes/bodies/arc_segments.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planar/planar.hpp"
#include "slopes/bodies/records.hpp"

namespace tarvik::test_slopes_bodies_arc_segments {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;

// The builder's step: 5 degrees through the chord measure and back.
f64 step5() { return SLB_CHORD_TO_ANGLE(SLB_ANGLE_TO_CHORD(kArcStepDeg)); }

TEST(SlopeArcSegments, HalfCircleAtFiveDegrees) {
  // Bulge 1 over (0, 0)-(100, 0): centre (50, 0), radius 50, counter-
  // clockwise from 180 degrees (below the chord). 36 steps of 5 degrees: the
  // 35 inner points, then the end itself.
  for (const f64 o : {0.0, 1.0}) {
    const f64 ox = o * 5e5, oy = o * 5e6;
    V pts(2 * 1000);
    i32 n = 0;
    f64 cx = 0, cy = 0, r = 0;
    SLB_ARC_POINTS(ox, oy, ox + 100, oy, 1.0, step5(), pts.data(), n, 1000, cx, cy, r);
    ASSERT_EQ(n, 37);
    EXPECT_NEAR(cx - ox, 50.0, 1e-9);
    EXPECT_NEAR(cy - oy, 0.0, 1e-9);
    EXPECT_NEAR(r, 50.0, 1e-9);
    for (i32 k = 1; k <= 36; ++k) {
      const f64 a = (180.0 + 5.0 * (k - 1)) * kPi / 180.0;
      EXPECT_NEAR(pts[2 * (k - 1)] - ox, 50.0 + 50.0 * std::cos(a), 1e-7) << k;
      EXPECT_NEAR(pts[2 * (k - 1) + 1] - oy, 50.0 * std::sin(a), 1e-7) << k;
    }
    EXPECT_EQ(pts[72], ox + 100.0);
    EXPECT_EQ(pts[73], oy);
  }
}

TEST(SlopeArcSegments, ArcStepsAndCapacity) {
  // Clockwise quarter (bulge -tan(22.5)) at 5 degrees: 18 steps, 17 inner
  // points above the chord; with room for 10 points: 9 equal steps of 10
  // degrees; room for 1: nothing.
  const f64 b = -std::tan(22.5 * kPi / 180.0);
  struct Case {
    i32 cap, n;
    f64 step;
  };
  for (const Case c : {Case{1000, 19, 5.0}, Case{10, 10, 10.0}, Case{1, 0, 0.0}}) {
    V pts(2 * 1000);
    i32 n = -1;
    f64 cx = 0, cy = 0, r = 0;
    SLB_ARC_POINTS(0, 0, 100, 100, b, step5(), pts.data(), n, c.cap, cx, cy, r);
    ASSERT_EQ(n, c.n) << c.cap;
    if (n == 0) continue;
    // Centre (100, 0): the arc from (0, 0) turns clockwise about it.
    EXPECT_NEAR(cx, 100.0, 1e-9);
    EXPECT_NEAR(cy, 0.0, 1e-9);
    for (i32 k = 1; k <= n; ++k) {
      const f64 a = (180.0 - c.step * (k - 1)) * kPi / 180.0;
      EXPECT_NEAR(pts[2 * (k - 1)], 100.0 + 100.0 * std::cos(a), 1e-7);
      EXPECT_NEAR(pts[2 * (k - 1) + 1], 100.0 * std::sin(a), 1e-7);
    }
  }
}

TEST(SlopeArcSegments, DegenerateBulgesGiveTheChord) {
  for (const f64 b : {0.0, std::nan(""), HUGE_VAL}) {
    V pts(20);
    i32 n = 0;
    f64 cx = 0, cy = 0, r = 0;
    SLB_ARC_POINTS(0, 0, 10, 0, b, 5.0, pts.data(), n, 10, cx, cy, r);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pts[2], 10.0);
  }
}

TEST(SlopeArcSegments, NeighbourIndex) {
  const I open{7, 8, 9, 6}, closed{7, 8, 9, 7};
  struct Case {
    const I* list;
    i32 k, prev, next;
  };
  for (const Case c : {Case{&open, 1, 0, 2}, Case{&open, 2, 1, 3}, Case{&open, 3, 2, 0},
                       Case{&closed, 1, 3, 2}, Case{&closed, 2, 1, 3}, Case{&closed, 3, 2, 1}}) {
    i32 prev = -5, next = -5;
    SLB_NEIGHBOUR_INDEX(c.list->data(), 4, prev, c.k, next);
    EXPECT_EQ(prev, c.prev) << c.k;
    EXPECT_EQ(next, c.next) << c.k;
  }
}

// An edge of five points: A (-50, -50), S (0, 0), E (100, 100), B and B'
// after E; the segment S-E is the transition.
struct Edge {
  V pt;
  I list{1, 2, 3, 4};
  V values;
  Edge(f64 prev_value, f64 next_value, f64 qx, f64 qy, f64 o = 0.0) {
    const f64 ox = o * 5e5, oy = o * 5e6;
    pt = {-50 + ox, -50 + oy, 0, ox, oy, 0, 100 + ox, 100 + oy, 0, qx + ox, qy + oy, 0};
    values = {prev_value, 999999.0, next_value, 0.0};
  }
};

TEST(SlopeArcSegments, TransitionFrame) {
  // The tangent leaving S runs along +x (the straight from (-50, 0), or the
  // clockwise quarter from (-50, -50) about (0, -50)); the tangent arriving
  // at E runs along +y (the straight to (100, 200), or the counter-clockwise
  // quarter to (50, 150) about (50, 100)). They meet at (100, 0), 100 from
  // both ends.
  const f64 q = std::tan(22.5 * kPi / 180.0);
  struct Case {
    f64 prev, next, px, py, qx, qy;
  };
  for (const Case c : {Case{0.0, 0.0, -50, 0, 100, 200}, Case{-q, 0.0, -50, -50, 100, 200},
                       Case{0.0, q, -50, 0, 50, 150}, Case{-q, q, -50, -50, 50, 150}}) {
    for (const f64 o : {0.0, 1.0}) {
      Edge e(c.prev, c.next, c.qx, c.qy, o);
      e.pt[0] = c.px + o * 5e5;
      e.pt[1] = c.py + o * 5e6;
      f64 sx = 0, sy = 0, ex = 0, ey = 0, xx = 0, xy = 0;
      i32 fail = -1;
      SLB_SEGMENT_FRAME(e.pt.data(), e.list.data(), 4, 1, 2, 3, e.values.data(), sx, sy, ex, ey, xx,
                        xy, fail);
      ASSERT_EQ(fail, 0) << c.prev << " " << c.next;
      EXPECT_NEAR(xx - o * 5e5, 100.0, 1e-6);
      EXPECT_NEAR(xy - o * 5e6, 0.0, 1e-6);
      EXPECT_EQ(ex - o * 5e5, 100.0);
    }
  }
}

TEST(SlopeArcSegments, TransitionFrameFailures) {
  f64 sx = 0, sy = 0, ex = 0, ey = 0, xx = 7, xy = 7;
  i32 fail = -1;
  // Tangent at E turned back (the next straight runs to (100, 0)): they
  // meet behind E.
  Edge back(0.0, 0.0, 100, 0);
  back.pt[0] = -50;
  back.pt[1] = 0;
  SLB_SEGMENT_FRAME(back.pt.data(), back.list.data(), 4, 1, 2, 3, back.values.data(), sx, sy, ex,
                    ey, xx, xy, fail);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(xx, 7.0);
  // No neighbour, a neighbour past the list, a segment value of 0.
  Edge e(0.0, 0.0, 100, 200);
  for (const i32 prev : {0, 1}) {
    for (const i32 next : {3, 4}) {
      if (prev == 1 && next == 3) continue;
      SLB_SEGMENT_FRAME(e.pt.data(), e.list.data(), 4, prev, 2, next, e.values.data(), sx, sy, ex,
                        ey, xx, xy, fail);
      EXPECT_EQ(fail, 1);
    }
  }
  e.values[1] = 0.00005;
  SLB_SEGMENT_FRAME(e.pt.data(), e.list.data(), 4, 1, 2, 3, e.values.data(), sx, sy, ex, ey, xx, xy,
                    fail);
  EXPECT_EQ(fail, 1);
}

TEST(SlopeArcSegments, SegmentArc) {
  // Straight for 0, values within 0.001 of it, transitions and the no-value
  // marker; an arc otherwise.
  V pt{0, 0, 0, 100, 0, 0};
  I list{1, 2};
  for (const f64 v : {0.0, 0.0009, -0.0009, 999999.0, -999999.0, 1.0}) {
    V values{v};
    f64 cx = 0, cy = 0, r = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    i32 straight = -1;
    SLB_SEGMENT_ARC(pt.data(), list.data(), values.data(), 1, cx, cy, r, sx, sy, ex, ey, straight);
    EXPECT_EQ(straight, v == 1.0 ? 0 : 1) << v;
    EXPECT_EQ(ex, 100.0);
    if (v == 1.0) {
      EXPECT_NEAR(cx, 50.0, 1e-9);
      EXPECT_NEAR(r, 50.0, 1e-9);
    }
  }
}

TEST(SlopeArcSegments, SegmentCrossing) {
  // Rays from P1 along P1P2 and from P3 along P3P4.
  struct Case {
    f64 x1, y1, x2, y2, x3, y3, x4, y4;
    i32 code;
    f64 x, y;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, -5, 5, 5, 10, 5, 0},       // crossing ahead of both
      {0, 0, 10, 0, 50, -5, 50, 5, 10, 50, 0},    // ahead of both, beyond the segments
      {0, 0, 10, 0, -50, -5, -50, 5, 0, 0, 0},    // behind P1
      {0, 0, 10, 0, 5, 5, 5, 10, 0, 0, 0},        // behind P3
      {0, 0, 10, 0, 0, 5, 10, 5, 0, 0, 0},        // parallel
      {0, 0, 10, 0, 20, 0, 30, 0, -1, 0, 0},      // one line
      {0, 0, 10, 0, 0, 0, 3, 7, 0, 0, 0},         // P1 = P3
      {0, 0, 10, 0, 10, 0, 3, 7, 0, 0, 0},        // P2 = P3
      {0, 0, 10, 10, 10, 0, 10, 10, 10, 10, 10},  // P2 = P4: a meeting at both far ends
      {5, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0},       // P1 on P3P4
  };
  for (const Case& c : cases) {
    f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0, x = -1, y = -1;
    PLN_LINE_KB(c.x1, c.y1, c.x2, c.y2, k1, b1);
    PLN_LINE_KB(c.x3, c.y3, c.x4, c.y4, k2, b2);
    i32 code = 99;
    SLB_SEGMENT_CROSSING(c.x1, c.y1, c.x2, c.y2, k1, b1, c.x3, c.y3, c.x4, c.y4, k2, b2, 0.01, code,
                         x, y);
    EXPECT_EQ(code, c.code) << c.x3 << " " << c.y3;
    if (c.code == 10) {
      EXPECT_NEAR(x, c.x, 1e-9);
      EXPECT_NEAR(y, c.y, 1e-9);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_bodies_arc_segments
