// Arc and segment point queries: the nearest point of a bulge arc lies on
// the arc, on the radial line through the point, at the distance stated and
// on the side its sign says; the foot on a segment; a radius interval.
#include "alignment/kernel/arc_queries.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::test_alignment_kernel_arc_queries {

namespace {

constexpr f64 kU = 12345.0;  // an output the routine must not write

TEST(ArcNearest, HalfCircleFigures) {
  // P1 = (1, 0), P2 = (-1, 0), bulge 1: counter-clockwise through (0, 1);
  // bulge -1: clockwise through (0, -1).
  struct Case {
    f64 b, px, py;
    i32 res;
    f64 xn, yn, dist;
  };
  const Case cases[] = {
      {1, 0, 2, 1, 0, 1, 1.0},       // outside, right of travel
      {1, 0, 0.5, 1, 0, 1, -0.5},    // inside, left
      {1, 0, -2, 1, 0, 1, -3.0},     // outside beyond the centre
      {1, 0, 0, 1, 1, 0, -1.0},      // the centre: P1 at the radius, left
      {1, 0, 1, 1, 0, 1, 0.0},       // on the arc
      {1, 0, -1, 0, 0, -1, 0.0},     // on the circle, off the arc: P itself
      {1, 1, 0, 1, 1, 0, 0.0},       // at the start
      {-1, 0, -0.5, 1, 0, -1, 0.5},  // clockwise, inside: right
      {-1, 0, -3, 1, 0, -1, -2.0},   // clockwise, outside: left
      {-1, 0, 0, 1, 1, 0, 1.0},      // clockwise, the centre: right
  };
  for (const Case& k : cases) {
    f64 xn = kU, yn = kU, d = kU;
    EXPECT_EQ(CIR_ARC_NEAREST(1, 0, -1, 0, k.b, k.px, k.py, xn, yn, d), k.res)
        << k.b << " " << k.px << " " << k.py;
    EXPECT_NEAR(xn, k.xn, 1e-9) << k.b << " " << k.px << " " << k.py;
    EXPECT_NEAR(yn, k.yn, 1e-9) << k.b << " " << k.px << " " << k.py;
    EXPECT_NEAR(d, k.dist, 1e-9) << k.b << " " << k.px << " " << k.py;
  }
  // A quarter arc from (1, 0) to (0, 1): the radial line of (2, -2) meets
  // the circle at two points off the arc, so nothing is written.
  f64 xn = kU, yn = kU, d = kU;
  EXPECT_EQ(CIR_ARC_NEAREST(1, 0, 0, 1, std::tan(std::acos(-1.0) / 8.0), 2, -2, xn, yn, d), 0);
  EXPECT_EQ(xn, kU);
  EXPECT_EQ(d, kU);
}

TEST(ArcNearest, NearestPointByItsDefinition) {
  // Arcs of either sense and up to three quarters of a circle, points all
  // around them.
  const f64 arcs[][5] = {
      {3, 1, 9, 4, 0.4}, {3, 1, 9, 4, -0.4}, {0, 0, 0, 10, 2.0}, {-5, 2, 5, 2, -0.15}};
  for (const auto& a : arcs) {
    // The circle of the arc, found independently: centre on the chord's
    // bisector, the central angle 4 atan |b|, counter-clockwise for b > 0.
    const f64 th = 4.0 * std::atan(std::fabs(a[4]));
    const f64 c = std::hypot(a[2] - a[0], a[3] - a[1]);
    const f64 r = c / 2.0 / std::sin(th / 2.0);
    const f64 mx = (a[0] + a[2]) / 2.0, my = (a[1] + a[3]) / 2.0;
    const f64 ux = (a[2] - a[0]) / c, uy = (a[3] - a[1]) / c;
    const f64 h = r * std::cos(th / 2.0) * (a[4] > 0 ? 1.0 : -1.0);  // towards the left
    const f64 cx = mx - uy * h, cy = my + ux * h;
    for (i32 i = 0; i < 24; ++i) {
      for (f64 f : {0.3, 0.9, 1.4, 3.0}) {
        const f64 ang = 0.26 * i + 0.1;
        const f64 px = cx + f * r * std::cos(ang), py = cy + f * r * std::sin(ang);
        f64 xn = kU, yn = kU, d = kU;
        const i32 res = CIR_ARC_NEAREST(a[0], a[1], a[2], a[3], a[4], px, py, xn, yn, d);
        if (res == 0) {
          EXPECT_EQ(xn, kU);
          continue;
        }
        SCOPED_TRACE(ang);
        SCOPED_TRACE(f);
        EXPECT_NEAR(std::hypot(xn - cx, yn - cy), r, 1e-9 * r);  // on the circle
        EXPECT_NEAR((xn - cx) * (py - cy) - (yn - cy) * (px - cx), 0.0, 1e-8 * r * r);  // radial
        EXPECT_NEAR(std::fabs(d), std::hypot(px - xn, py - yn), 1e-9 * r);
        // The side: travel at N runs counter-clockwise about C for b > 0.
        const f64 s = a[4] > 0 ? 1.0 : -1.0;
        const f64 tx = -s * (yn - cy), ty = s * (xn - cx);
        const f64 right = tx * (py - yn) - ty * (px - xn) < 0.0 ? 1.0 : -1.0;
        EXPECT_EQ(d > 0 ? 1.0 : -1.0, right);
      }
    }
  }
}

TEST(ArcNearest, ZeroBulgeIsTheSegment) {
  f64 xn = kU, yn = kU, d = kU;
  EXPECT_EQ(CIR_ARC_NEAREST(0, 0, 10, 0, 0.0, 4, 3, xn, yn, d), 1);
  EXPECT_EQ(xn, 4.0);
  EXPECT_EQ(yn, 0.0);
  EXPECT_EQ(d, -3.0);
  xn = yn = d = kU;
  EXPECT_EQ(CIR_ARC_NEAREST(0, 0, 10, 0, 0.0, 14, 3, xn, yn, d), 0);
  EXPECT_EQ(xn, kU);
}

TEST(FootOnSegment, FootSideAndEnds) {
  struct Case {
    f64 x1, y1, x2, y2, px, py;
    i32 res;
    f64 fx, fy, d;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 3, 1, 5, 0, -3},    // left
      {0, 0, 10, 0, 5, -3, 1, 5, 0, 3},    // right
      {0, 0, 10, 0, 12, 1, 0, 12, 0, -1},  // beyond the end
      {0, 0, 10, 0, 5, 0, 1, 5, 0, 0},     // on it
      {0, 0, 10, 0, 10, 2, 1, 10, 0, -2},  // at the end
      {0, 0, 0, 10, 2, 4, 1, 0, 4, 2},     // vertical, right
      {1, 1, 4, 5, 5, -2, 1, 1, 1, 5},     // the foot is the start
  };
  for (const Case& k : cases) {
    f64 fx = kU, fy = kU, d = kU;
    EXPECT_EQ(ELM_FOOT_ON_SEGMENT(k.x1, k.y1, k.x2, k.y2, k.px, k.py, fx, fy, d), k.res)
        << k.px << " " << k.py;
    EXPECT_NEAR(fx, k.fx, 1e-12) << k.px << " " << k.py;
    EXPECT_NEAR(fy, k.fy, 1e-12) << k.px << " " << k.py;
    EXPECT_NEAR(d, k.d, 1e-12) << k.px << " " << k.py;
  }
  // A segment of one point is its own foot; the side has no meaning there.
  f64 fx = kU, fy = kU, d = kU;
  EXPECT_EQ(ELM_FOOT_ON_SEGMENT(2, 2, 2, 2, 5, 6, fx, fy, d), 1);
  EXPECT_EQ(fx, 2.0);
  EXPECT_EQ(fy, 2.0);
  EXPECT_NEAR(std::fabs(d), 5.0, 1e-12);
}

TEST(PointLineDistance, RadiusInterval) {
  f64 lo = kU, hi = kU;
  EXPECT_EQ(ELM_POINT_LINE_DIST(0, 0, 10, 0, 3, 4, 2, lo, hi), 0);
  EXPECT_NEAR(lo, 0.2, 1e-8);
  EXPECT_NEAR(hi, 5.8, 1e-8);
  EXPECT_EQ(ELM_POINT_LINE_DIST(0, 0, 3, 4, 4, -3, 10, lo, hi), 0);  // distance 5
  EXPECT_NEAR(lo, 1.0, 1e-7);
  EXPECT_NEAR(hi, 14.0, 1e-7);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_arc_queries
