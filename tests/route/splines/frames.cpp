// Conic arc frames and curvature helpers: the circle through three points,
// the arcs as rational quadratic Bezier curves, and the one-degree curvature
// of arcs whose true curvature is known.
#include "route/splines/frames.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_route_splines_frames {

namespace {

constexpr f64 kU = 12345.0;
constexpr f64 kDeg = 0.017453292519943295;

TEST(Circle3Pt, CentreAndRadius) {
  f64 cx = 1.0, cy = 1.0, R = 0.0;
  SPL_CIRCLE_3PT(0, 0, 1, 1, 2, 0, cx, cy, R, 999999.0);
  EXPECT_NEAR(cx, 1.0, 1e-12);
  EXPECT_NEAR(cy, 0.0, 1e-12);
  EXPECT_NEAR(R, 1.0, 1e-12);
  // Three points of the circle of radius 250 about (40, -30), in any order.
  const f64 a[3] = {0.3, 2.0, 4.4};
  f64 x[3], y[3];
  for (int i = 0; i < 3; ++i) x[i] = 40 + 250 * std::cos(a[i]), y[i] = -30 + 250 * std::sin(a[i]);
  SPL_CIRCLE_3PT(x[2], y[2], x[0], y[0], x[1], y[1], cx, cy, R, 999999.0);
  EXPECT_NEAR(cx, 40.0, 1e-9);
  EXPECT_NEAR(cy, -30.0, 1e-9);
  EXPECT_NEAR(R, 250.0, 1e-9);
}

TEST(Circle3Pt, DegenerateGivesTheCollinearRadius) {
  struct Case {
    f64 x1, y1, x2, y2, x3, y3;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 2, 2},  // on one line
      {5, 5, 5, 5, 9, 1},  // two points equal
      {3, 3, 3, 3, 3, 3},  // all equal
  };
  for (const Case& c : cases) {
    f64 cx = 7.0, cy = 7.0, R = 7.0;
    SPL_CIRCLE_3PT(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, R, -999999.0);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
    EXPECT_EQ(R, -999999.0);
  }
}

TEST(Circle3Pt, NationalGridKeepsPrecision) {
  // Points 1 degree apart on a circle of radius 100: at (5e5, 5e6) the
  // radius stays within what the rounding of the points themselves allows.
  f64 cx = 0, cy = 0, R0 = 0, R1 = 0;
  auto pts = [&](f64 ox, f64 oy, f64& R) {
    SPL_CIRCLE_3PT(ox + 100 * std::cos(-kDeg), oy + 100 * std::sin(-kDeg), ox + 100, oy,
                   ox + 100 * std::cos(kDeg), oy + 100 * std::sin(kDeg), cx, cy, R, 999999.0);
  };
  pts(0, 0, R0);
  pts(5e5, 5e6, R1);
  EXPECT_NEAR(R0, 100.0, 1e-9);
  EXPECT_NEAR(R1, 100.0, 1e-6);
  EXPECT_NEAR(cx, 5e5, 1e-6);
  EXPECT_NEAR(cy, 5e6, 1e-6);
}

// The reference quarter circle and the maps of an arc.
struct Ref {
  f64 sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy;
  Ref() { SPL_REF_QUARTER_CIRCLE(sx, sy, vx, vy, ex, ey, s2x, s2y, e2x, e2y, cx, cy); }
};

// The point of the arc P, W, Q at reference angle t (degrees).
void arc_point(const f64* t3, f64 t, f64& x, f64& y) {
  const Ref r;
  f64 a[6];
  SPL_CONIC_FRAME(t3[0], t3[1], t3[2], t3[3], t3[4], t3[5], r.sx, r.sy, r.vx, r.vy, r.ex, r.ey, a[0],
                  a[1], a[2], a[3], a[4], a[5]);
  f64 yx = 0, yy = 0;
  PLN_ROTATE_CW(r.cx, r.cy, r.sx, r.sy, t * kDeg, yx, yy);
  LIN_AFFINE_APPLY(a[0], a[1], a[2], a[3], a[4], a[5], yx, yy, x, y);
}

TEST(ConicFrame, ReferenceQuarterCircle) {
  const Ref r;
  EXPECT_EQ(r.vy, 100.0);
  EXPECT_EQ(r.ex, 100.0);
  EXPECT_EQ(r.ey, 100.0);
  EXPECT_EQ(r.cx, 100.0);
  EXPECT_EQ(r.cy, 0.0);
  EXPECT_EQ(r.s2x, r.sx);
  EXPECT_EQ(r.e2y, r.ey);
}

TEST(ConicFrame, ArcsAreRationalBezierOfWeightHalfRootTwo) {
  // In barycentric coordinates (b0, b1, b2) over P, W, Q a rational
  // quadratic Bezier curve of weight w satisfies b1^2 = 4 w^2 b0 b2: with
  // w = sqrt(2)/2, b1^2 = 2 b0 b2, and every point is inside the triangle.
  const f64 tri[3][6] = {{0, 0, 30, 80, 140, 10}, {5, 5, -20, 40, 60, 70}, {0, 0, 0, 100, 100, 100}};
  for (const auto& t : tri) {
    const f64 area = PLN_TRI_AREA(t[0], t[1], t[2], t[3], t[4], t[5]);
    for (f64 ang : {0.0, 7.0, 30.0, 45.0, 81.0, 90.0}) {
      f64 x = 0, y = 0;
      arc_point(t, ang, x, y);
      const f64 b0 = PLN_TRI_AREA(x, y, t[2], t[3], t[4], t[5]) / area;
      const f64 b1 = PLN_TRI_AREA(t[0], t[1], x, y, t[4], t[5]) / area;
      const f64 b2 = PLN_TRI_AREA(t[0], t[1], t[2], t[3], x, y) / area;
      EXPECT_NEAR(b1 * b1, 2 * b0 * b2, 1e-12) << ang;
      EXPECT_GE(b0, -1e-12);
      EXPECT_GE(b1, -1e-12);
      EXPECT_GE(b2, -1e-12);
    }
  }
  // A collinear source triangle gives the zero map, not stale values.
  f64 a[6] = {kU, kU, kU, kU, kU, kU};
  SPL_CONIC_FRAME(0, 0, 0, 100, 100, 100, 0, 0, 1, 1, 2, 2, a[0], a[1], a[2], a[3], a[4], a[5]);
  for (f64 v : a) EXPECT_EQ(v, 0.0);
}

TEST(OneDegreeCurvature, CircularArcs) {
  const Ref r;
  // Circular arcs made as conics (equal legs, right angle at W) of radius
  // rho, turned and moved: the curvature is 1 / rho everywhere on the arc.
  struct Arc {
    f64 rho, turn, ox, oy;
  };
  for (const Arc& c : {Arc{100, 0, 0, 0}, Arc{37.5, 0.7, 12, -40}, Arc{2500, 2.9, -300, 80}}) {
    const f64 cs = std::cos(c.turn), sn = std::sin(c.turn);
    auto at = [&](f64 x, f64 y, f64& X, f64& Y) {
      X = c.ox + cs * x * c.rho / 100 - sn * y * c.rho / 100;
      Y = c.oy + sn * x * c.rho / 100 + cs * y * c.rho / 100;
    };
    f64 t[6];
    at(r.sx, r.sy, t[0], t[1]);
    at(r.vx, r.vy, t[2], t[3]);
    at(r.ex, r.ey, t[4], t[5]);
    for (f64 ang : {0.0, 20.0, 45.0, 89.0, 90.0}) {
      f64 x = 0, y = 0, k = 0;
      arc_point(t, ang, x, y);
      SPL_CONIC_CURVATURE(t[0], t[1], t[2], t[3], t[4], t[5], r.sx, r.sy, r.vx, r.vy, r.ex, r.ey,
                          r.cx, r.cy, x, y, k);
      EXPECT_NEAR(k * c.rho, 1.0, 1e-9) << c.rho << " " << ang;
      i32 code = -1;
      f64 ks = kU;
      SPL_SAMPLE_CURVATURE(t[0], t[1], t[2], t[3], t[4], t[5], r.sx, r.sy, r.vx, r.vy, r.ex, r.ey,
                           r.s2x, r.s2y, r.e2x, r.e2y, r.cx, r.cy, x, y, ks, code);
      EXPECT_EQ(code, 0);
      EXPECT_EQ(ks, k);
    }
    // Off the arc: code 1, curvature unwritten.
    i32 code = -1;
    f64 ks = kU;
    SPL_SAMPLE_CURVATURE(t[0], t[1], t[2], t[3], t[4], t[5], r.sx, r.sy, r.vx, r.vy, r.ex, r.ey,
                         r.s2x, r.s2y, r.e2x, r.e2y, r.cx, r.cy, t[2], t[3], ks, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ks, kU);
  }
}

TEST(OneDegreeCurvature, RadiusAtReferencePointAndJunction) {
  const Ref r;
  // The reference arc itself: the map is the identity, every radius 100.
  f64 x = 0, y = 0, R = 0;
  SPL_RADIUS_AT_REF_POINT(r.sx, r.sy, 1, 0, 0, 0, 1, 0, r.cx, r.cy, x, y, R);
  EXPECT_EQ(x, 0.0);
  EXPECT_NEAR(R, 100.0, 1e-9);
  // A half circle of radius 100 over (100, 100) as two quarter arcs, turning
  // clockwise: +0.01 at the junction; mirrored in y (counter-clockwise): -0.01.
  for (f64 m : {1.0, -1.0}) {
    f64 k = 0;
    SPL_JUNCTION_CURVATURE(0, 0, 0, 100 * m, 100, 100 * m, 100, 100 * m, 200, 100 * m, 200, 0, r.sx,
                           r.sy, r.vx, r.vy, r.ex, r.ey, r.cx, r.cy, 100, 100 * m, k);
    EXPECT_NEAR(k, 0.01 * m, 1e-11) << m;
  }
  // Arcs of radii 100 and 50 meeting at a common tangent: the one-degree
  // circle through both sides lies between the two curvatures.
  f64 k = 0;
  SPL_JUNCTION_CURVATURE(0, 0, 0, 100, 100, 100, 100, 100, 150, 100, 150, 50, r.sx, r.sy, r.vx, r.vy,
                         r.ex, r.ey, r.cx, r.cy, 100, 100, k);
  EXPECT_GT(k, 0.01);
  EXPECT_LT(k, 0.02);
}

}  // namespace

}  // namespace tarvik::test_route_splines_frames
