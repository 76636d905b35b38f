// Spline crossings with a segment and the point test: two crossings on one
// arc, crossings at nodes (listed once, also at a segment's end), the final
// box test, straights, curvatures at nodes and junctions, and the
// tolerance measured on the reference arc.
#include "route/splines/crossings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/spline_record.hpp"

namespace tarvik::test_route_splines_crossings {

namespace {

using Rec = support::SplineRecord;
constexpr f64 kNull = Rec::kNull;
constexpr f64 kU = 12345.0;

using support::quarter_circle;
using support::half_circle;

// An S from (0, 0) to (100, 20), inflection N4 = (50, 10).
Rec s_curve() {
  return Rec{0, 0, 1, 0, 100, 20, -1, 0, 25, 2, 1, 0.3, 50, 10, 1, 1, 75, 18, 1, 0.3};
}

struct Cross {
  f64 p[16];
  i32 count = -1;
  Cross(const Rec& r, f64 ax, f64 ay, f64 bx, f64 by, f64 tol = 1e-6) {
    for (f64& v : p) v = kU;
    SPL_SPR_ENTRY(r.v, ax, ay, bx, by, p, count, tol);
  }
};

TEST(Crossings, ArcsAndNodes) {
  const Cross a(quarter_circle(), 0, 50, 100, 50);
  ASSERT_EQ(a.count, 1);
  EXPECT_NEAR(a.p[0], 100 - std::sqrt(7500.0), 1e-9);  // 13.397460
  EXPECT_NEAR(a.p[1], 50.0, 1e-9);
  // y = x + 20 crosses arc 1 of the half circle twice: x = 40 -+ sqrt(1400).
  const Cross t(half_circle(), 0, 20, 90, 110);
  ASSERT_EQ(t.count, 2);
  const f64 r = std::sqrt(1400.0);
  EXPECT_NEAR(std::fmin(t.p[0], t.p[2]), 40 - r, 1e-9);
  EXPECT_NEAR(std::fmax(t.p[0], t.p[2]), 40 + r, 1e-9);
  // The line crosses beyond the segment's end: removed by the box test.
  EXPECT_EQ(Cross(half_circle(), 0, 20, 30, 50).count, 1);
  // Through the node shared by two arcs (the top of the half circle),
  // listed once; a segment ending at a node meets the curve there.
  const Cross n(half_circle(), 100, 50, 100, 150);
  ASSERT_EQ(n.count, 1);
  EXPECT_NEAR(n.p[0], 100.0, 1e-9);
  EXPECT_NEAR(n.p[1], 100.0, 1e-9);
  const Cross e(half_circle(), 100, 100, 100, 150);
  ASSERT_EQ(e.count, 1);
  EXPECT_EQ(e.p[1], 100.0);
  // Through the S's inflection N4, shared by arcs 2 and 3, at an angle.
  const Cross s(s_curve(), 40, 30, 60, -10);
  ASSERT_EQ(s.count, 1);
  EXPECT_NEAR(s.p[0], 50.0, 1e-9);
  EXPECT_NEAR(s.p[1], 10.0, 1e-9);
  // The half circle's chord: both end nodes.
  EXPECT_EQ(Cross(half_circle(), -10, 0, 210, 0).count, 2);
}

TEST(Crossings, StraightsAndHostileSegments) {
  const Rec st{0, 0, 1, 0, 10, 0, -1, 0};
  const Cross c(st, 4, -1, 6, 1);
  ASSERT_EQ(c.count, 1);
  EXPECT_NEAR(c.p[0], 5.0, 1e-12);
  EXPECT_EQ(Cross(st, 0, 1, 10, 1).count, 0);    // parallel
  EXPECT_EQ(Cross(st, 2, 0, 8, 0).count, 0);     // along the chord
  EXPECT_EQ(Cross(st, 14, -1, 16, 1).count, 0);  // beyond the chord
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  EXPECT_EQ(Cross(half_circle(), nan, 0, 100, 100).count, 0);
  EXPECT_EQ(Cross(half_circle(), 50, 50, 50, 50).count, 0);  // a point inside
}

f64 curvature_at(const Rec& r, f64 x, f64 y, f64 tol, i32& code) {
  f64 k = kU;
  code = SPL_SPRC_ENTRY(r.v, x, y, tol, k);
  return k;
}

TEST(PointCurvature, NodesJunctionsAndSigns) {
  i32 code = -1;
  const f64 h = 100 / std::sqrt(2.0);
  EXPECT_NEAR(curvature_at(quarter_circle(), 100 - h, h, 1e-6, code), 0.01, 1e-9);
  EXPECT_EQ(code, 0);
  const Rec m{0, 0, 0, -1, 100, -100, -1, 0, 0, -100, kNull};
  EXPECT_NEAR(curvature_at(m, 100 - h, -h, 1e-6, code), -0.01, 1e-9);
  // At the junction of arcs 1 and 2 of the half circle and mirrored.
  EXPECT_NEAR(curvature_at(half_circle(), 100, 100, 1e-6, code), 0.01, 1e-9);
  const Rec hm{0, 0, 0, -1, 200, 0, 0, -1, 100, -100, 1, 0};
  EXPECT_NEAR(curvature_at(hm, 100, -100, 1e-6, code), -0.01, 1e-9);
  // The last node: the last arc's curvature there; off the curve: 1.
  EXPECT_NEAR(curvature_at(half_circle(), 200, 0, 1e-6, code), 0.01, 1e-9);
  EXPECT_EQ(curvature_at(half_circle(), 100, 90, 1e-6, code), kU);
  EXPECT_EQ(code, 1);
  // The S: at N4 arc 2's curvature at its end (turning left: negative);
  // at N5 the junction of arcs 3 and 4 (turning right: positive).
  const f64 k4 = curvature_at(s_curve(), 50, 10, 1e-6, code);
  EXPECT_EQ(code, 0);
  EXPECT_LT(k4, 0.0);
  EXPECT_GT(curvature_at(s_curve(), 75, 18, 1e-6, code), 0.0);
  // A straight: 0 on the chord, 1 off it.
  const Rec st{0, 0, 1, 0, 10, 0, -1, 0};
  EXPECT_EQ(curvature_at(st, 5, 0.0000005, 1e-6, code), 0.0);
  EXPECT_EQ(curvature_at(st, 5, 0.1, 1e-6, code), kU);
  EXPECT_EQ(code, 1);
}

TEST(PointCurvature, GeneralConicAndScaledTolerance) {
  const f64 px = 10, py = 5, wx = 40, wy = 90, qx = 150, qy = 60;
  const Rec r{px, py, wx - px, wy - py, qx, qy, wx - qx, wy - qy, wx, wy, kNull};
  const f64 l11 = (qx - wx) / 100, l12 = (wx - px) / 100, l21 = (qy - wy) / 100,
            l22 = (wy - py) / 100;
  for (const f64 deg : {15.0, 45.0, 70.0}) {
    const f64 t = deg * 0.017453292519943295;
    const f64 rx = 100 - 100 * std::cos(t), ry = 100 * std::sin(t);
    const f64 ax = l11 * 100 * std::sin(t) + l12 * 100 * std::cos(t);
    const f64 ay = l21 * 100 * std::sin(t) + l22 * 100 * std::cos(t);
    const f64 bx = l11 * 100 * std::cos(t) - l12 * 100 * std::sin(t);
    const f64 by = l21 * 100 * std::cos(t) - l22 * 100 * std::sin(t);
    const f64 exact = -(ax * by - ay * bx) / std::pow(std::hypot(ax, ay), 3);
    i32 code = -1;
    const f64 k = curvature_at(r, px + l11 * rx + l12 * ry, py + l21 * rx + l22 * ry, 1e-6, code);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(k / exact, 1.0, 1e-4) << deg;
  }
  // A point 0.05 off a circle of radius 10 lies 0.5 off the radius-100
  // reference circle (off, with tol 0.1); 0.05 off a circle of radius 1000
  // only 0.005 (on).
  const Rec small{0, 0, 0, 1, 10, 10, -1, 0, 0, 10, kNull};
  const Rec large{0, 0, 0, 1, 1000, 1000, -1, 0, 0, 1000, kNull};
  const f64 a = 0.5;
  i32 c1 = -1, c2 = -1;
  curvature_at(small, 10 - 10.05 * std::cos(a), 10.05 * std::sin(a), 0.1, c1);
  curvature_at(large, 1000 - 1000.05 * std::cos(a), 1000.05 * std::sin(a), 0.1, c2);
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(c2, 0);
}

}  // namespace

}  // namespace tarvik::test_route_splines_crossings
