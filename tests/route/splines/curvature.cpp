// End curvatures and curvature extremes: a straight joining a circle, arcs
// continuing circles of their own radius, end values against the turn or
// absent, and the extremes of quarter-circle records and of a general conic.
#include "route/splines/curvature.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/spline_record.hpp"

namespace tarvik::test_route_splines_curvature {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kPosMarker = 999999.0;

using Rec = support::SplineRecord;

struct Extremes {
  f64 xmin = 0, ymin = 0, kmin = 0, xmax = 0, ymax = 0, kmax = 0;
  i32 code = -1;
  Extremes(const Rec& r, f64 marker) {
    code = SPL_CURVATURE_EXTREMES(r.v, xmin, ymin, kmin, xmax, ymax, kmax, marker);
  }
};

TEST(EndCurvature, StraightJoiningACircle) {
  // (0, 0) to (100, 0) with e1 = 100: the circle through a point of the
  // radius-100 circle one degree before N1, N1 and the chord point one arc
  // length on has radius 199.9993654; e2 absent (positive marker).
  const Rec r({0, 0, 1, 0, 100, 0, -1, 0}, 100, kPosMarker);
  f64 R1 = 0, R2 = 0;
  SPL_END_CURVATURES(r.v, R1, R2, kPosMarker, 1.0);
  EXPECT_NEAR(R1, 199.9993654, 1e-6);
  EXPECT_EQ(R2, kPosMarker);
  const Extremes e(r, kPosMarker);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.kmin, 0.0);
  EXPECT_NEAR(e.kmax, 0.0050000159, 1e-10);
  EXPECT_EQ(e.xmin, 0.0);
  EXPECT_EQ(e.xmax, 0.0);
  // Both end values absent: kmin = kmax = 0, both at N1.
  const Extremes z(Rec({0, 0, 1, 0, 100, 0, -1, 0}, kPosMarker, 999990.0), kPosMarker);
  EXPECT_EQ(z.kmin, 0.0);
  EXPECT_EQ(z.kmax, 0.0);
  EXPECT_EQ(z.xmax, 0.0);
  // Absence is tested on the magnitude: e1 = -999999 is absent for the
  // positive marker; with a negative marker every end value counts, e1 =
  // 999999 as a huge circle (a tiny positive curvature) and e1 = -300 as a
  // circle turning counter-clockwise (about -1/600 at a straight).
  const Extremes pos(Rec({0, 0, 1, 0, 100, 0, -1, 0}, kNull, kNull), kPosMarker);
  EXPECT_EQ(pos.kmin, 0.0);
  EXPECT_EQ(pos.kmax, 0.0);
  const Extremes huge(Rec({0, 0, 1, 0, 100, 0, -1, 0}, kPosMarker, 0.0), kNull);
  EXPECT_GT(huge.kmax, 0.0);
  EXPECT_LT(huge.kmax, 1e-6);
  const Extremes neg(Rec({0, 0, 1, 0, 100, 0, -1, 0}, -300, 0.0), kNull);
  EXPECT_NEAR(neg.kmin, -1.0 / 600.0, 1e-6);
}

TEST(EndCurvature, ArcsContinuingTheirCircles) {
  struct Case {
    f64 m, e1, e2, k1, k2;
  };
  const Case cases[] = {
      {1, 100, 100, 0.01, 0.01},                // the circle continues at both ends
      {1, -100, 100, 0.0, 0.01},                // against the turn at N1: 0
      {1, 0.0, kPosMarker, 0.01, 0.01},         // absent (0, and null): the arc's own
      {-1, -100, -100, -0.01, -0.01},           // mirrored: counter-clockwise
      {-1, 100, kPosMarker, 0.0, -0.01},        //
  };
  for (const Case& c : cases) {
    const Rec r({0, 0, 0, c.m, 200, 0, 0, c.m, 100, 100 * c.m, 1, 0}, c.e1, c.e2);
    f64 R1 = 0, R2 = 0;
    SPL_END_CURVATURES(r.v, R1, R2, kPosMarker, 10.0);
    EXPECT_NEAR(detail::end_curvature(R1, kPosMarker), c.k1, 1e-9) << c.m << " " << c.e1;
    EXPECT_NEAR(detail::end_curvature(R2, kPosMarker), c.k2, 1e-9) << c.m << " " << c.e2;
  }
}

TEST(CurvatureExtremes, QuarterCircleRecords) {
  // Every candidate of a record of quarter circles of radius 100 is 0.01
  // (or -0.01 turning counter-clockwise), ends included.
  for (f64 m : {1.0, -1.0}) {
    const Rec r({0, 0, 0, m, 200, 0, 0, m, 100, 100 * m, 1, 0}, 100 * m, 100 * m);
    const Extremes e(r, kPosMarker);
    EXPECT_EQ(e.code, 0);
    EXPECT_NEAR(e.kmin, 0.01 * m, 1e-9);
    EXPECT_NEAR(e.kmax, 0.01 * m, 1e-9);
  }
  // One arc (N3 a tangent vertex): the same.
  const Extremes one(Rec({0, 0, 0, 1, 100, 100, -1, 0, 0, 100, kNull}, kPosMarker, kPosMarker),
                     kPosMarker);
  EXPECT_NEAR(one.kmin, 0.01, 1e-9);
  EXPECT_NEAR(one.kmax, 0.01, 1e-9);
  // A record that is not valid: its code, nothing written.
  Extremes bad(Rec({0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 0, 1}, 100, 100), kPosMarker);
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.kmin, 0.0);
}

TEST(CurvatureExtremes, GreatestCurvatureOfAConic) {
  // A flat conic (P, W, Q) = ((0, 0), (0, 30), (100, 30)): its curvature
  // peaks inside the arc, near the shoulder. The exact curvature of the
  // affine image of the reference circle, sampled densely, gives the peak.
  const f64 px = 0, py = 0, wx = 0, wy = 30, qx = 100, qy = 30;
  // Linear part of the map from the reference triangle: S -> P, V -> W, E -> Q.
  const f64 l11 = (qx - wx) / 100, l12 = (wx - px) / 100, l21 = (qy - wy) / 100, l22 = (wy - py) / 100;
  f64 peak = 0, peak_t = 0;
  for (int i = 0; i <= 9000; ++i) {
    const f64 t = i * 0.01 * 0.017453292519943295;
    const f64 d1x = 100 * std::sin(t), d1y = 100 * std::cos(t);
    const f64 d2x = 100 * std::cos(t), d2y = -100 * std::sin(t);
    const f64 ax = l11 * d1x + l12 * d1y, ay = l21 * d1x + l22 * d1y;
    const f64 bx = l11 * d2x + l12 * d2y, by = l21 * d2x + l22 * d2y;
    const f64 k = std::fabs(ax * by - ay * bx) / std::pow(std::hypot(ax, ay), 3);
    if (k > peak) peak = k, peak_t = t;
  }
  f64 x = 0, y = 0, k = 0;
  SPL_ARC_CURVATURE_CANDIDATES(px, py, wx, wy, qx, qy, 0, 0, 0, 100, 100, 100, 100, 0, x, y, k);
  EXPECT_NEAR(k / peak, 1.0, 2e-3);
  // Its point lies on the arc at the reference angle of the peak.
  const f64 rx = 100 - 100 * std::cos(peak_t), ry = 100 * std::sin(peak_t);
  EXPECT_NEAR(x, l11 * rx + l12 * ry, 0.5);
  EXPECT_NEAR(y, l21 * rx + l22 * ry, 0.5);
  const Extremes e(Rec({px, py, wx - px, wy - py, qx, qy, wx - qx, wy - qy, wx, wy, kNull},
                       kPosMarker, kPosMarker),
                   kPosMarker);
  EXPECT_NEAR(e.kmax / peak, 1.0, 2e-3);
}

}  // namespace

}  // namespace tarvik::test_route_splines_curvature
