// Circles tangent to an alignment element and a line or a circle: each
// circle checked by its defining properties against the element integrated
// independently (support/clothoid_oracle.hpp): it touches the element at
// its first touching point with its centre on the element's normal there,
// at |R -+ rho| from the centre of curvature, and touches the line or
// circle at its second. The given-radius scans against the closed form of
// the circles touching the element's circle and the other object.
#include "alignment/tangent/element/element_circles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_tangent_element_element_circles {

namespace {

using test::Circle;
using test::Line;
using test::Sol;

constexpr double kUnset = 12345.0;

struct Elem {
  double R1, R2, L, X, Y, DX, DY;
  oracle::Curve curve() const { return oracle::Curve(R1, R2, L, X, Y, DX, DY, 0.0); }
};

// An arc of radius 50 turning left from (0, 0) along +x (centre (0, 50)),
// 60 long; the clothoid from a straight into radius 100 turning right; a
// straight along +x.
const Elem kArc{-50.0, 50.000001, 60.0, 0.0, 0.0, 1.0, 0.0};
const Elem kSpiral{1e20, 100.0, 50.0, 10.0, -5.0, 3.0, 4.0};
const Elem kStraight{1e20, 1e20, 20.0, 0.0, 0.0, 1.0, 0.0};

// The station of the element point nearest (x, y), and whether the point
// lies on the element there (within eps).
double station_of(const Elem& e, double x, double y, double eps, bool& on) {
  const oracle::Curve c = e.curve();
  const double u = c.nearest(x, y, -1.0, e.L + 1.0);
  double qx = 0, qy = 0;
  c.point(u, qx, qy);
  on = test::dist(qx, qy, x, y) < eps && u > -eps && u < e.L + eps;
  return u;
}

// The circle (cx, cy, R) touches the element at (qx, qy): the point lies on
// the element, on the circle, and the centre lies on the element's normal
// there at |R -+ rho| from the centre of curvature.
void expect_touches_element(const Elem& e, double cx, double cy, double R, double qx, double qy,
                            double eps) {
  bool on = false;
  const double u = station_of(e, qx, qy, eps, on);
  EXPECT_TRUE(on) << "(" << qx << ", " << qy << ") off the element";
  EXPECT_NEAR(test::dist(cx, cy, qx, qy), R, eps * (1.0 + R));
  const oracle::Curve c = e.curve();
  const double th = c.heading(u);
  // The radius at Q is normal to the element's tangent.
  const double along = (cx - qx) * std::cos(th) + (cy - qy) * std::sin(th);
  EXPECT_NEAR(along, 0.0, eps * (1.0 + R)) << "centre (" << cx << ", " << cy << ")";
  if (std::fabs(c.kappa(u)) > 1e-9) {
    double kx = 0, ky = 0;
    c.centre(u, kx, ky);
    const double rho = c.radius(u), d = test::dist(cx, cy, kx, ky);
    EXPECT_TRUE(std::fabs(d - (R + rho)) < eps * (1.0 + R + rho) ||
                std::fabs(d - std::fabs(R - rho)) < eps * (1.0 + R + rho))
        << "centre (" << cx << ", " << cy << ") R " << R;
  }
}

struct Out {
  i32 status = -1;
  i32 n = -1;
  std::vector<double> t;
};

TEST(ElementAtPoint, LineAndCircleAtTheLocatedPoint) {
  // P 2 outside the arc at station 20: Q is the arc's point there.
  const oracle::Curve c = kArc.curve();
  double qx = 0, qy = 0, kx = 0, ky = 0;
  c.point(20.0, qx, qy);
  c.centre(20.0, kx, ky);
  const double px = qx + (qx - kx) * 2.0 / 50.0, py = qy + (qy - ky) * 2.0 / 50.0;
  const Line l{-30, 40, 80, 70};
  Out o;
  o.t.assign(7 * 2, kUnset);
  o.status = TARC_AT_POINT_LINE(kArc.R1, kArc.R2, kArc.L, kArc.X, kArc.Y, kArc.DX, kArc.DY, px, py,
                                l.x1, l.y1, l.x2, l.y2, 1e-9, o.t.data(), o.n);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.n, 2);
  for (i32 j = 0; j < 2; ++j) {
    const Sol s = test::sol_of(&o.t[7 * j]);
    EXPECT_TRUE(test::touches_line(l, s.cx, s.cy, s.R, s.t1x, s.t1y, 1e-9));
    EXPECT_NEAR(s.t2x, qx, 1e-6);  // the touching point Q on the element
    EXPECT_NEAR(s.t2y, qy, 1e-6);
    expect_touches_element(kArc, s.cx, s.cy, s.R, s.t2x, s.t2y, 1e-6);
  }

  // The same point with a circle.
  const Circle k{30, 20, 4};
  o.t.assign(7 * 2, kUnset);
  o.status = TARC_AT_POINT_CIRCLE(kArc.R1, kArc.R2, kArc.L, kArc.X, kArc.Y, kArc.DX, kArc.DY, px,
                                  py, k.x, k.y, k.r, 1e-9, o.t.data(), o.n);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.n, 2);
  for (i32 j = 0; j < 2; ++j) {
    const Sol s = test::sol_of(&o.t[7 * j]);
    EXPECT_NE(test::touch(s, k, s.t2x, s.t2y, 1e-9), 0);
    expect_touches_element(kArc, s.cx, s.cy, s.R, s.t1x, s.t1y, 1e-6);
  }
}

TEST(ElementAtPoint, SpecialPositionsAndFailures) {
  // A straight at Q = (5, 0) and a line parallel to it: one circle, of
  // diameter 6.
  Out o;
  o.t.assign(7 * 2, kUnset);
  const Elem& e = kStraight;
  o.status = TARC_AT_POINT_LINE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 5, 1, -10, 6, 30, 6, 1e-9,
                                o.t.data(), o.n);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.n, 1);
  EXPECT_NEAR(o.t[0], 5.0, 1e-9);
  EXPECT_NEAR(o.t[1], 3.0, 1e-9);
  EXPECT_NEAR(o.t[2], 3.0, 1e-9);
  EXPECT_EQ(o.t[7], kUnset);
  // Q on the line: one circle of radius 0.
  o.status = TARC_AT_POINT_LINE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 5, 1, 2, -3, 8, 3, 1e-9,
                                o.t.data(), o.n);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.n, 1);
  EXPECT_LE(o.t[2], 1e-9);
  // A straight and a circle: the circles touching y = 0 at (5, 0) and the
  // circle (5, 10, 2): diameters 8 and 12.
  o.status = TARC_AT_POINT_CIRCLE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 5, 1, 5, 10, 2, 1e-9,
                                  o.t.data(), o.n);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.n, 2);
  EXPECT_NEAR(std::fabs(o.t[2]) + std::fabs(o.t[9]), 4.0 + 6.0, 1e-9);
  // No foot: status 1, n untouched.
  o.n = 77;
  EXPECT_EQ(TARC_AT_POINT_LINE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 40, 1, -10, 6, 30, 6, 1e-9,
                               o.t.data(), o.n),
            1);
  EXPECT_EQ(o.n, 77);
}

// The circles of radius R touching the circle k and the line (or circle)
// other, whose touching point on k lies on the arc element: the closed form
// filtered by the arc's range. (The element's end radius is 50.000001, the
// evaluator taking only elements whose curvature changes: it departs from
// the circle by a few 1e-7 at its end.)
std::vector<Sol> arc_radius_closed_form(const Elem& arc, const Circle& k, double R,
                                        const std::vector<Sol>& centres) {
  std::vector<Sol> out;
  for (const Sol& c : centres) {
    // The touching point on k: along the line of centres.
    const double d = test::dist(c.cx, c.cy, k.x, k.y);
    const double sgn = std::fabs(d - (R + k.r)) < 1e-9 ? 1.0 : (R > k.r ? -1.0 : 1.0);
    const double tx = k.x + sgn * k.r * (c.cx - k.x) / d, ty = k.y + sgn * k.r * (c.cy - k.y) / d;
    bool on = false;
    station_of(arc, tx, ty, 1e-5, on);
    if (on) out.push_back({c.cx, c.cy, R, tx, ty, 0, 0});
  }
  return out;
}

TEST(ElementRadius, ScanOfALineFindsTheClosedForm) {
  // The arc's circle (0, 50, 50) and a slanted line: the circles of radius
  // 6 touching both, kept where they touch the arc itself.
  const Line l{-20, -10, 70, 30};
  const Circle k{0, 50, 50};
  const double R = 6.0;
  std::vector<Sol> centres;
  const double len = test::dist(l.x1, l.y1, l.x2, l.y2);
  const double nx = -(l.y2 - l.y1) / len, ny = (l.x2 - l.x1) / len;
  for (double side : {1.0, -1.0}) {
    for (double rad : {k.r + R, k.r - R}) {
      // The parallel at distance R against the circle about K of radius rad.
      const double ax = l.x1 + side * R * nx, ay = l.y1 + side * R * ny;
      const double ux = (l.x2 - l.x1) / len, uy = (l.y2 - l.y1) / len;
      const double t0 = (k.x - ax) * ux + (k.y - ay) * uy;
      const double fx = ax + t0 * ux, fy = ay + t0 * uy;
      const double h2 = rad * rad - test::dist(fx, fy, k.x, k.y) * test::dist(fx, fy, k.x, k.y);
      if (h2 < 0) continue;
      for (double sg : {1.0, -1.0}) {
        centres.push_back(
            {fx + sg * std::sqrt(h2) * ux, fy + sg * std::sqrt(h2) * uy, R, 0, 0, 0, 0});
      }
    }
  }
  const std::vector<Sol> want = arc_radius_closed_form(kArc, k, R, centres);
  ASSERT_GT(want.size(), 0u);
  const i32 cap = TARC_RADIUS_RECORDS_NEEDED(kArc.L);
  EXPECT_EQ(cap, 4 * 62);
  std::vector<double> t(7 * static_cast<size_t>(cap), kUnset);
  i32 n = -1;
  EXPECT_EQ(TARC_RADIUS_LINE(l.x1, l.y1, l.x2, l.y2, kArc.R1, kArc.R2, kArc.L, kArc.X, kArc.Y,
                             kArc.DX, kArc.DY, R, 1e-9, t.data(), n),
            0);
  const std::vector<Sol> got = test::sols_of(t, n);
  ASSERT_EQ(got.size(), want.size());
  for (const Sol& w : want) {
    bool found = false;
    for (const Sol& g : got) found = found || test::dist(g.cx, g.cy, w.cx, w.cy) < 1e-4;
    EXPECT_TRUE(found) << "missing (" << w.cx << ", " << w.cy << ")";
  }
  for (const Sol& g : got) {
    EXPECT_EQ(g.R, R);
    expect_touches_element(kArc, g.cx, g.cy, R, g.t1x, g.t1y, 1e-6);
    EXPECT_TRUE(test::touches_line(l, g.cx, g.cy, R, g.t2x, g.t2y, 1e-6));
  }
}

TEST(ElementRadius, ScanOfACircleFindsTheClosedForm) {
  const Circle k{0, 50, 50};
  const Circle other{40, 10, 5};
  const double R = 7.0;
  const std::vector<Sol> want =
      arc_radius_closed_form(kArc, k, R, test::radius_closed_form(k, other, R));
  ASSERT_GT(want.size(), 0u);
  std::vector<double> t(7 * static_cast<size_t>(TARC_RADIUS_RECORDS_NEEDED(kArc.L)), kUnset);
  i32 n = -1;
  EXPECT_EQ(TARC_RADIUS_POINT(other.x, other.y, other.r, kArc.R1, kArc.R2, kArc.L, kArc.X, kArc.Y,
                              kArc.DX, kArc.DY, R, 1e-9, t.data(), n),
            0);
  const std::vector<Sol> got = test::sols_of(t, n);
  ASSERT_EQ(got.size(), want.size());
  for (const Sol& w : want) {
    bool found = false;
    for (const Sol& g : got) found = found || test::dist(g.cx, g.cy, w.cx, w.cy) < 1e-4;
    EXPECT_TRUE(found) << "missing (" << w.cx << ", " << w.cy << ")";
  }
  for (const Sol& g : got) {
    expect_touches_element(kArc, g.cx, g.cy, R, g.t1x, g.t1y, 1e-6);
    EXPECT_NE(test::touch(g, other, g.t2x, g.t2y, 1e-6), 0);
  }
}

TEST(ElementRadius, ClothoidScansGiveTouchingCircles) {
  // On a clothoid the circles found touch the integrated curve with their
  // centres on its normal; none is listed twice.
  const Line l{0, 20, 60, 10};
  const Circle other{40, 40, 6};
  for (double R : {3.0, 8.0, 15.0}) {
    SCOPED_TRACE(R);
    std::vector<double> t(7 * static_cast<size_t>(TARC_RADIUS_RECORDS_NEEDED(kSpiral.L)), kUnset);
    i32 n = -1;
    const Elem& e = kSpiral;
    TARC_RADIUS_LINE(l.x1, l.y1, l.x2, l.y2, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, R, 1e-9,
                     t.data(), n);
    for (const Sol& g : test::sols_of(t, n)) {
      expect_touches_element(e, g.cx, g.cy, R, g.t1x, g.t1y, 1e-6);
      EXPECT_TRUE(test::touches_line(l, g.cx, g.cy, R, g.t2x, g.t2y, 1e-6));
    }
    TARC_RADIUS_POINT(other.x, other.y, other.r, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, R, 1e-9,
                      t.data(), n);
    EXPECT_GT(n, 0);
    for (const Sol& g : test::sols_of(t, n)) {
      expect_touches_element(e, g.cx, g.cy, R, g.t1x, g.t1y, 1e-6);
      EXPECT_NE(test::touch(g, other, g.t2x, g.t2y, 1e-6), 0);
    }
  }
}

TEST(ElementRadius, RepeatsOrderAndLimits) {
  // Three records of one radius: the third repeats the first.
  double rec[7 * 3] = {1, 1, 5, 0, 0, 0, 0, 2, 2, 5, 0, 0, 0, 0, 1, 1, 5, 9, 9, 9, 9};
  i32 n = 3;
  TARC_DROP_REPEATS(rec, n, 1e-6);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(rec[7], 2.0);
  // Many records (beyond any fixed mark table): every second one repeats.
  std::vector<double> many;
  for (int j = 0; j < 100; ++j) {
    const double x = j / 2;
    many.insert(many.end(), {x, 0, 5, 0, 0, 0, 0});
  }
  n = 100;
  TARC_DROP_REPEATS(many.data(), n, 1e-6);
  EXPECT_EQ(n, 50);
  for (int j = 0; j < 50; ++j) EXPECT_EQ(many[7 * j], j);

  // Two circles of a station: the one on the side of the centre of
  // curvature first, on one side the smaller first.
  double c1x = 0, c1y = -3, r1 = 3, t1x = 0, t1y = 0, c2x = 0, c2y = 4, r2 = 4, t2x = 0, t2y = 0;
  TARC_ORDER_SOLUTIONS(0, 0, 0, 10, c1x, c1y, r1, t1x, t1y, c2x, c2y, r2, t2x, t2y, 2);
  EXPECT_EQ(c1y, 4.0);
  c1y = 8;
  r1 = 8;
  c2y = 4;
  r2 = 4;
  TARC_ORDER_SOLUTIONS(0, 0, 0, 10, c1x, c1y, r1, t1x, t1y, c2x, c2y, r2, t2x, t2y, 2);
  EXPECT_EQ(r1, 4.0);
  TARC_ORDER_SOLUTIONS(0, 0, 0, 10, c1x, c1y, r1, t1x, t1y, c2x, c2y, r2, t2x, t2y, 1);
  EXPECT_EQ(r2, 0.0);

  // A radius no circle reaches, an element shorter than tol, and a refused
  // length.
  std::vector<double> t(7 * 16, kUnset);
  n = -1;
  const Elem& e = kStraight;
  TARC_RADIUS_LINE(-10, 6, 30, 6, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 50.0, 1e-9, t.data(), n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(TARC_RADIUS_RECORDS_NEEDED(-1.0), -1);
  EXPECT_EQ(TARC_RADIUS_RECORDS_NEEDED(std::nan("")), -1);
  EXPECT_EQ(TARC_RADIUS_RECORDS_NEEDED(2.5), 16);
}

TEST(ElementRadius, StationsOfAShortElementAndTheListBound) {
  // Length 2.5: stations 0, 1, 2 and 2.5. The slanted line through (1.2, 0)
  // at 45 degrees: at station s the two circles have radii
  // |1.2 - s| tan(22.5) and |1.2 - s| tan(67.5); R = 0.5 is met between
  // stations by both families, on both sides of the crossing.
  const Elem e{1e20, 1e20, 2.5, 0.0, 0.0, 1.0, 0.0};
  const double R = 0.5;
  std::vector<double> t(7 * static_cast<size_t>(TARC_RADIUS_RECORDS_NEEDED(e.L)), kUnset);
  i32 n = -1;
  TARC_RADIUS_LINE(1.2, 0, 11.2, 10, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, R, 1e-9, t.data(), n);
  const double a = R / std::tan(22.5 * test::kPi / 180.0),
               b = R / std::tan(67.5 * test::kPi / 180.0);
  std::vector<double> want;
  for (double s : {1.2 - a, 1.2 - b, 1.2 + b, 1.2 + a}) {
    if (s >= 0.0 && s <= 2.5) want.push_back(s);
  }
  ASSERT_EQ(n, static_cast<i32>(want.size()));
  for (double s : want) {
    bool found = false;
    for (i32 j = 0; j < n; ++j) found = found || std::fabs(t[7 * j + 3] - s) < 1e-6;
    EXPECT_TRUE(found) << "station " << s;
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_element_element_circles
