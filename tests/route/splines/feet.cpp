// Spline feet, nearest foot, tangent and normal: feet on arcs as stationary
// points of the distance, on straights, at shared nodes, beyond the ends,
// equidistant feet, the vectors at a point, and hostile points.
#include "route/splines/feet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/spline_record.hpp"

namespace tarvik::test_route_splines_feet {

namespace {

using Rec = support::SplineRecord;
constexpr f64 kNull = Rec::kNull;
constexpr f64 kU = 12345.0;

using support::quarter_circle;
using support::half_circle;

struct Feet {
  f64 f[20];
  i32 count = -1;
  Feet(const Rec& r, f64 x, f64 y, f64 tol) {
    for (f64& v : f) v = kU;
    SPL_SPNO_ENTRY(r.v, x, y, f, count, tol);
  }
};

TEST(Feet, OnAnArcTheRayFromTheCentre) {
  // The foot of (20, 20) lies where the ray from (100, 0) through it meets
  // the circle: (2.9857500, 24.2535625); with tol 0 the halving runs to its
  // bound and still ends there.
  for (const f64 tol : {1e-7, 0.0}) {
    const Feet f(quarter_circle(), 20, 20, tol);
    ASSERT_EQ(f.count, 1) << tol;
    EXPECT_NEAR(f.f[0], 2.9857500, 1e-6) << tol;
    EXPECT_NEAR(f.f[1], 24.2535625, 1e-6) << tol;
  }
  // A point of the curve is its own foot; a point outside the circle too
  // finds the nearest point of the arc (the side tests count a point within
  // 1e-6 of a normal as on it, whatever smaller tol).
  const f64 a = 0.6;
  const Feet on(quarter_circle(), 100 - 100 * std::cos(a), 100 * std::sin(a), 1e-9);
  ASSERT_EQ(on.count, 1);
  EXPECT_NEAR(on.f[0], 100 - 100 * std::cos(a), 1e-6);
  const Feet out(quarter_circle(), 100 - 150 * std::cos(a), 150 * std::sin(a), 1e-9);
  ASSERT_EQ(out.count, 1);
  EXPECT_NEAR(out.f[1], 100 * std::sin(a), 1e-6);
  // Beyond the arc's ends: no foot.
  EXPECT_EQ(Feet(quarter_circle(), -10, -5, 1e-6).count, 0);
  EXPECT_EQ(Feet(quarter_circle(), 120, 130, 1e-6).count, 0);
}

TEST(Feet, GeneralConicStationaryDistance) {
  // On a conic the foot F is where X - F is normal to the curve: the
  // distance is stationary along the arc (checked against the points of the
  // arc a hundredth of a degree of reference angle either side).
  const f64 px = 10, py = 5, wx = 40, wy = 90, qx = 150, qy = 60;
  const Rec r{px, py, wx - px, wy - py, qx, qy, wx - qx, wy - qy, wx, wy, kNull};
  const f64 l11 = (qx - wx) / 100, l12 = (wx - px) / 100, l21 = (qy - wy) / 100,
            l22 = (wy - py) / 100;
  auto at = [&](f64 t, f64& x, f64& y) {
    const f64 rx = 100 - 100 * std::cos(t), ry = 100 * std::sin(t);
    x = px + l11 * rx + l12 * ry;
    y = py + l21 * rx + l22 * ry;
  };
  const f64 qx0 = 80, qy0 = 40;
  const Feet f(r, qx0, qy0, 1e-9);
  ASSERT_EQ(f.count, 1);
  // Its reference angle: scan for the nearest arc point.
  f64 best = 1e9, bt = 0;
  for (int i = 0; i <= 90000; ++i) {
    f64 x = 0, y = 0;
    at(i * 1e-3 * 0.017453292519943295, x, y);
    const f64 d = std::hypot(x - f.f[0], y - f.f[1]);
    if (d < best) best = d, bt = i * 1e-3 * 0.017453292519943295;
  }
  EXPECT_LT(best, 1e-3);
  f64 x1, y1, x2, y2;
  at(bt - 1.7e-4, x1, y1);
  at(bt + 1.7e-4, x2, y2);
  const f64 d0 = std::hypot(f.f[0] - qx0, f.f[1] - qy0);
  EXPECT_GT(std::hypot(x1 - qx0, y1 - qy0), d0 - 1e-6);
  EXPECT_GT(std::hypot(x2 - qx0, y2 - qy0), d0 - 1e-6);
}

TEST(Feet, StraightsAndSharedNodes) {
  const Rec st{0, 0, 1, 0, 10, 0, -1, 0};
  const Feet a(st, 4, 3, 1e-6);
  ASSERT_EQ(a.count, 1);
  EXPECT_EQ(a.f[0], 4.0);
  EXPECT_EQ(a.f[1], 0.0);
  EXPECT_EQ(Feet(st, 12, 1, 1e-6).count, 0);
  const Feet n1(st, 0, 5, 1e-6);  // on the normal at N1
  ASSERT_EQ(n1.count, 1);
  EXPECT_EQ(n1.f[0], 0.0);
  // (100, 50) lies on the common normal of the two arcs at N3: found on
  // both, listed once.
  const Feet s(half_circle(), 100, 50, 1e-6);
  ASSERT_EQ(s.count, 1);
  EXPECT_NEAR(s.f[0], 100.0, 1e-9);
  EXPECT_NEAR(s.f[1], 100.0, 1e-9);
  // The centre is on every normal: a foot on each arc, its start.
  const Feet c(half_circle(), 100, 0, 1e-6);
  ASSERT_EQ(c.count, 2);
  EXPECT_EQ(c.f[0], 0.0);
  EXPECT_EQ(c.f[3], 100.0);
}

TEST(NearestFoot, FeetEndsAndTies) {
  f64 fx = kU, fy = kU;
  // No foot: the nearer end node.
  SPL_SPNX_ENTRY(Rec{0, 0, 1, 0, 10, 0, -1, 0}.v, 12, 1, fx, fy, 1e-6);
  EXPECT_EQ(fx, 10.0);
  EXPECT_EQ(fy, 0.0);
  // Equidistant feet (the centre of the half circle): the earlier arc's.
  SPL_SPNX_ENTRY(half_circle().v, 100, 0, fx, fy, 1e-6);
  EXPECT_EQ(fx, 0.0);
  EXPECT_EQ(fy, 0.0);
  // The nearest of two feet.
  SPL_SPNX_ENTRY(half_circle().v, 150, 30, fx, fy, 1e-9);
  EXPECT_NEAR(std::hypot(fx - 100, fy), 100.0, 1e-6);
  EXPECT_GT(fx, 100.0);
  // Not a number: no foot, N1.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  SPL_SPNX_ENTRY(half_circle().v, nan, 3, fx, fy, 1e-6);
  EXPECT_EQ(fx, 0.0);
  const Feet f(half_circle(), 3, nan, 0.0);
  EXPECT_EQ(f.count, 0);
}

TEST(TangentNormal, ArcsStraightsAndNodes) {
  f64 t[4] = {kU, kU, kU, kU};
  const f64 h = 100 / std::sqrt(2.0);
  EXPECT_EQ(SPL_SPWW_ENTRY(quarter_circle().v, 100 - h, h, 10, t[0], t[1], t[2], t[3]), 0);
  EXPECT_NEAR(t[0], 7.0710678, 1e-6);
  EXPECT_NEAR(t[1], 7.0710678, 1e-6);
  EXPECT_NEAR(t[2], -7.0710678, 1e-6);
  EXPECT_NEAR(t[3], 7.0710678, 1e-6);
  // Mirrored (turning counter-clockwise): the normal is still to the left.
  const Rec m{0, 0, 0, -1, 100, -100, -1, 0, 0, -100, kNull};
  EXPECT_EQ(SPL_SPWW_ENTRY(m.v, 100 - h, -h, 10, t[0], t[1], t[2], t[3]), 0);
  EXPECT_NEAR(t[0], 7.0710678, 1e-6);
  EXPECT_NEAR(t[1], -7.0710678, 1e-6);
  EXPECT_NEAR(t[2], 7.0710678, 1e-6);
  EXPECT_NEAR(t[3], 7.0710678, 1e-6);
  // At the node shared by two arcs: the earlier arc's vectors at its end.
  EXPECT_EQ(SPL_SPWW_ENTRY(half_circle().v, 100, 100, 4, t[0], t[1], t[2], t[3]), 0);
  EXPECT_NEAR(t[0], 4.0, 1e-9);
  EXPECT_NEAR(t[1], 0.0, 1e-9);
  EXPECT_NEAR(t[3], 4.0, 1e-9);
  // A straight: along the chord, the normal to its left; 0.002 off the
  // chord is off the curve (untouched), 0.0005 off is on it.
  const Rec st{0, 0, 1, 0, 10, 0, -1, 0};
  EXPECT_EQ(SPL_SPWW_ENTRY(st.v, 3, 0.0005, 2, t[0], t[1], t[2], t[3]), 0);
  EXPECT_NEAR(t[0], 2.0, 1e-6);
  EXPECT_NEAR(t[3], 2.0, 1e-6);
  f64 u[4] = {kU, kU, kU, kU};
  EXPECT_EQ(SPL_SPWW_ENTRY(st.v, 3, 0.002, 2, u[0], u[1], u[2], u[3]), 1);
  EXPECT_EQ(SPL_SPWW_ENTRY(quarter_circle().v, 50, 50, 2, u[0], u[1], u[2], u[3]), 1);
  // A record that is not valid: its code, nothing written.
  const Rec bad{0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 0, 1};
  EXPECT_EQ(SPL_SPWW_ENTRY(bad.v, 0, 0, 2, u[0], u[1], u[2], u[3]), 1);
  const Rec bad6{0, 0, 1, 0, 100, 20, -1, -0.2, 25, 2, 1, 0.3, 50, 10, 1, 1, 75, 18, 1, 0.3};
  EXPECT_EQ(SPL_SPWW_ENTRY(bad6.v, 0, 0, 2, u[0], u[1], u[2], u[3]), 6);
  for (f64 v : u) EXPECT_EQ(v, kU);
}

TEST(Feet, NationalGrid) {
  const f64 gx = 5e5, gy = 5e6;
  Rec g = quarter_circle();
  g.v[0] += gx, g.v[1] += gy, g.v[4] += gx, g.v[5] += gy, g.v[8] += gx, g.v[9] += gy;
  const Feet f(g, 20 + gx, 20 + gy, 1e-7);
  ASSERT_EQ(f.count, 1);
  EXPECT_NEAR(f.f[0] - gx, 2.9857500, 1e-6);
  EXPECT_NEAR(f.f[1] - gy, 24.2535625, 1e-6);
  f64 t[4];
  const f64 h = 100 / std::sqrt(2.0);
  EXPECT_EQ(SPL_SPWW_ENTRY(g.v, 100 - h + gx, h + gy, 10, t[0], t[1], t[2], t[3]), 0);
  EXPECT_NEAR(t[0], 7.0710678, 1e-6);
  EXPECT_NEAR(t[3], 7.0710678, 1e-6);
}

}  // namespace

}  // namespace tarvik::test_route_splines_feet
