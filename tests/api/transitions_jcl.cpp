// The circle-to-circle transition entries of the JCL family through the
// public header: each argument in its place, against geometry worked out
// here (clothoids integrated numerically by support/clothoid_oracle.hpp).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "support/clothoid_oracle.hpp"
#include "tarvik.h"

namespace tarvik::test_api_transitions_jcl {

namespace {

constexpr double kU = 12345.0;  // an output the entry must not write

struct Element {
  double r1 = kU, r2 = kU, l = kU, x = kU, y = kU, dx = kU, dy = kU;
  oracle::Curve curve() const { return oracle::Curve(r1, r2, l, x, y, dx, dy, 0.0); }
};

void expect_centre(const Element& e, double u, double cx, double cy, double tol) {
  double x = 0, y = 0;
  e.curve().centre(u, x, y);
  EXPECT_NEAR(x, cx, tol);
  EXPECT_NEAR(y, cy, tol);
}

TEST(ApiTransitions, ClothoidLeavingAndReachingACircle) {
  // The circle about (10, 20) of radius 100, left at its top clockwise
  // towards radius 300 over 80.
  const double xc = 10, yc = 20, rc = 100, xs = 10, ys = 120, r2 = 300, l = 80;
  const int32_t t = 1;
  double lmax = kU, xe = kU, ye = kU;
  Element e;
  ASSERT_EQ(QX_JCL_A2(&xc, &yc, &rc, &xs, &ys, &t, &r2, &l, &lmax, &xe, &ye, &e.r1, &e.r2, &e.l,
                      &e.x, &e.y, &e.dx, &e.dy),
            0);
  EXPECT_NEAR(lmax, 2.506500005722046 * 2.506500005722046 * 100 * (1 - 100.0 / 300), 1e-9);
  EXPECT_EQ(e.r1, 100.0);
  EXPECT_EQ(e.r2, 300.0);
  EXPECT_EQ(e.l, 80.0);
  EXPECT_EQ(e.x, 10.0);
  EXPECT_EQ(e.y, 120.0);
  EXPECT_NEAR(e.dx, 1.0, 1e-15);
  expect_centre(e, 0.0, xc, yc, 1e-9);
  expect_centre(e, l, xe, ye, 1e-8);
  // Arriving at the top clockwise: the element ends there.
  Element a;
  ASSERT_EQ(QX_JCL_A3(&xc, &yc, &rc, &xs, &ys, &t, &r2, &l, &lmax, &xe, &ye, &a.r1, &a.r2, &a.l,
                      &a.x, &a.y, &a.dx, &a.dy),
            0);
  EXPECT_EQ(a.r1, 300.0);
  EXPECT_EQ(a.r2, 100.0);
  double ex = 0, ey = 0;
  a.curve().base(a.l, ex, ey);
  EXPECT_NEAR(ex, xs, 1e-8);
  EXPECT_NEAR(ey, ys, 1e-8);
  expect_centre(a, a.l, xc, yc, 1e-8);
  // A turn code without a sense, and a length above LMAX.
  const int32_t none = 0;
  Element n;
  EXPECT_EQ(QX_JCL_A2(&xc, &yc, &rc, &xs, &ys, &none, &r2, &l, &lmax, &xe, &ye, &n.r1, &n.r2, &n.l,
                      &n.x, &n.y, &n.dx, &n.dy),
            4);
  EXPECT_EQ(n.r1, kU);
  const double too_long = 500;
  EXPECT_EQ(QX_JCL_A2(&xc, &yc, &rc, &xs, &ys, &t, &r2, &too_long, &lmax, &xe, &ye, &n.r1, &n.r2,
                      &n.l, &n.x, &n.y, &n.dx, &n.dy),
            1);
  EXPECT_EQ(n.r1, kU);
}

TEST(ApiTransitions, ClothoidOfATangentTriangle) {
  // A clothoid from a straight into 150 over 90, turning counter-clockwise
  // from the origin along +x: its ends and tangent point give it back.
  const Element k{-1e20, 150, 90, 0, 0, 1, 0};
  double x2 = 0, y2 = 0, th = 0, x3 = 0, y3 = 0;
  oracle::element_end(k.r1, k.r2, k.l, 0, 0, 0, x2, y2, th);
  oracle::meet(0, 0, 0, x2, y2, th, x3, y3);
  const double x1 = 0, y1 = 0;
  Element f;
  ASSERT_EQ(QX_JCL_A10(&x1, &y1, &x2, &y2, &x3, &y3, &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy),
            0);
  EXPECT_EQ(f.r1, -1e20);
  EXPECT_NEAR(f.r2, 150.0, 1e-7);
  EXPECT_NEAR(f.l, 90.0, 1e-7);
  EXPECT_EQ(f.x, 0.0);
  EXPECT_EQ(f.y, 0.0);
  EXPECT_NEAR(f.dy / f.dx, 0.0, 1e-12);
  EXPECT_GT(f.dx, 0.0);
}

TEST(ApiTransitions, EggAndShifts) {
  // Radii 100 and 50 with centres 45 apart: the window is (100 q(2), 50),
  // q(2) = 0.40565651.
  const double x1 = 0, y1 = 0, r1 = 100, x2 = 0, y2 = -45, r2 = 50;
  double dmax = kU, dmin = kU;
  Element e1, e2;
  ASSERT_EQ(QX_JCL_A1(&x1, &y1, &r1, &x2, &y2, &r2, &dmax, &dmin, &e1.r1, &e1.r2, &e1.l, &e1.x,
                      &e1.y, &e1.dx, &e1.dy, &e2.r1, &e2.r2, &e2.l, &e2.x, &e2.y, &e2.dx, &e2.dy),
            0);
  EXPECT_NEAR(dmax, 50.0, 1e-12);
  EXPECT_NEAR(dmin, 40.565651, 5e-7);
  EXPECT_EQ(e1.r1, 100.0);
  EXPECT_EQ(e2.r1, -100.0);
  for (const Element* e : {&e1, &e2}) {
    expect_centre(*e, 0.0, x1, y1, 1e-8);
    expect_centre(*e, e->l, x2, y2, 1e-8);
  }
  EXPECT_NEAR(e2.x, -e1.x, 1e-9);  // mirrored across the y axis
  EXPECT_NEAR(e2.y, e1.y, 1e-9);
  // The shift of that egg is 100 - 50 - 45 = 5: its length comes back.
  double l = kU, p = 5;
  ASSERT_EQ(QX_JCL_FA2(&r1, &r2, &l, &p), 0);
  EXPECT_NEAR(l, e1.l, 1e-9);
  p = 0;
  ASSERT_EQ(QX_JCL_FA2(&r1, &r2, &l, &p), 0);
  EXPECT_EQ(l, 0.0);
  // The clothoid leaving circle 1 at its top with that shift ends on circle
  // 2's centre distance.
  const int32_t t = 1;
  const double ys = 100;
  double xe = kU, ye = kU;
  Element s;
  p = 5;
  ASSERT_EQ(QX_JCL_A2F(&x1, &y1, &r1, &x1, &ys, &t, &r2, &p, &xe, &ye, &s.r1, &s.r2, &s.l, &s.x,
                       &s.y, &s.dx, &s.dy),
            0);
  EXPECT_NEAR(std::hypot(xe, ye), 45.0, 1e-8);
  EXPECT_NEAR(s.l, e1.l, 1e-9);
  expect_centre(s, s.l, xe, ye, 1e-8);
  const double off = 100.002;
  EXPECT_EQ(QX_JCL_A2F(&x1, &y1, &r1, &x1, &off, &t, &r2, &p, &xe, &ye, &s.r1, &s.r2, &s.l, &s.x,
                       &s.y, &s.dx, &s.dy),
            -1);
}

// The U and S entries: each argument in its place. A U route with a
// straight of 20 between circles 262 apart, the length at circle 1 given
// (U4) or at circle 2 (U5), and the S twins; the forms without a straight
// equal the with-straight forms at T = 0.
TEST(ApiTransitions, UAndSConnections) {
  const double x1 = 5, y1 = -3, r1 = 100, x2 = 5, y2 = 259, r2 = 150, l = 60, t = 20, t0 = 0;
  for (const int32_t side : {1, 2}) {
    Element a, b, a0, b0, a1, b1;
    double xe = kU, ye = kU, xs = kU, ys = kU;
    ASSERT_EQ(
        QX_JCL_U4(&x1, &y1, &r1, &l, &t, &x2, &y2, &r2, &side, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                  &a.dx, &a.dy, &xe, &ye, &xs, &ys, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
        0);
    EXPECT_EQ(a.r1 > 0, side == 1);
    EXPECT_EQ(b.r1 > 0, side == 1);
    expect_centre(a, 0.0, x1, y1, 1e-7);
    expect_centre(b, b.l, x2, y2, 1e-7);
    EXPECT_NEAR(std::hypot(xs - xe, ys - ye), t, 1e-7);
    EXPECT_EQ(xs, b.x);
    EXPECT_EQ(ys, b.y);
    // S: the second clothoid turns the other way.
    ASSERT_EQ(
        QX_JCL_S4(&x1, &y1, &r1, &l, &t, &x2, &y2, &r2, &side, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                  &a.dx, &a.dy, &xe, &ye, &xs, &ys, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
        0);
    EXPECT_EQ(a.r1 > 0, side == 1);
    EXPECT_EQ(b.r1 > 0, side != 1);
    expect_centre(b, b.l, x2, y2, 1e-7);
    // Length given at circle 2.
    ASSERT_EQ(
        QX_JCL_U5(&x1, &y1, &r1, &x2, &y2, &r2, &t, &l, &side, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                  &a.dx, &a.dy, &xe, &ye, &xs, &ys, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
        0);
    EXPECT_EQ(a.r1 > 0, side == 1);
    EXPECT_NEAR(b.l, l, 1e-9);
    expect_centre(a, 0.0, x1, y1, 1e-7);
    expect_centre(b, b.l, x2, y2, 1e-7);
    ASSERT_EQ(
        QX_JCL_S5(&x1, &y1, &r1, &x2, &y2, &r2, &t, &l, &side, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                  &a.dx, &a.dy, &xe, &ye, &xs, &ys, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
        0);
    EXPECT_EQ(b.r1 > 0, side != 1);
    expect_centre(b, b.l, x2, y2, 1e-7);
    // Without a straight.
    ASSERT_EQ(QX_JCL_U1(&x1, &y1, &r1, &l, &x2, &y2, &r2, &side, &a1.r1, &a1.r2, &a1.l, &a1.x,
                        &a1.y, &a1.dx, &a1.dy, &b1.r1, &b1.r2, &b1.l, &b1.x, &b1.y, &b1.dx, &b1.dy),
              0);
    ASSERT_EQ(QX_JCL_U4(&x1, &y1, &r1, &l, &t0, &x2, &y2, &r2, &side, &a0.r1, &a0.r2, &a0.l, &a0.x,
                        &a0.y, &a0.dx, &a0.dy, &xe, &ye, &xs, &ys, &b0.r1, &b0.r2, &b0.l, &b0.x,
                        &b0.y, &b0.dx, &b0.dy),
              0);
    EXPECT_EQ(b1.l, b0.l);
    EXPECT_EQ(b1.x, b0.x);
    ASSERT_EQ(QX_JCL_S1(&x1, &y1, &r1, &l, &x2, &y2, &r2, &side, &a1.r1, &a1.r2, &a1.l, &a1.x,
                        &a1.y, &a1.dx, &a1.dy, &b1.r1, &b1.r2, &b1.l, &b1.x, &b1.y, &b1.dx, &b1.dy),
              0);
    expect_centre(b1, b1.l, x2, y2, 1e-7);
    ASSERT_EQ(QX_JCL_U2(&x1, &y1, &r1, &x2, &y2, &r2, &l, &side, &a1.r1, &a1.r2, &a1.l, &a1.x,
                        &a1.y, &a1.dx, &a1.dy, &b1.r1, &b1.r2, &b1.l, &b1.x, &b1.y, &b1.dx, &b1.dy),
              0);
    ASSERT_EQ(QX_JCL_U5(&x1, &y1, &r1, &x2, &y2, &r2, &t0, &l, &side, &a0.r1, &a0.r2, &a0.l, &a0.x,
                        &a0.y, &a0.dx, &a0.dy, &xe, &ye, &xs, &ys, &b0.r1, &b0.r2, &b0.l, &b0.x,
                        &b0.y, &b0.dx, &b0.dy),
              0);
    EXPECT_EQ(a1.l, a0.l);
    EXPECT_EQ(a1.x, a0.x);
    ASSERT_EQ(QX_JCL_S2(&x1, &y1, &r1, &x2, &y2, &r2, &l, &side, &a1.r1, &a1.r2, &a1.l, &a1.x,
                        &a1.y, &a1.dx, &a1.dy, &b1.r1, &b1.r2, &b1.l, &b1.x, &b1.y, &b1.dx, &b1.dy),
              0);
    expect_centre(a1, 0.0, x1, y1, 1e-7);
  }
  // Codes through the header: too long at circle 1 (1) and at circle 2 (2),
  // nothing written.
  const double longer = 700;
  const int32_t one = 1;
  Element a, b;
  EXPECT_EQ(QX_JCL_U1(&x1, &y1, &r1, &longer, &x2, &y2, &r2, &one, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                      &a.dx, &a.dy, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
            1);
  const double longer2 = 1000;
  EXPECT_EQ(QX_JCL_S2(&x1, &y1, &r1, &x2, &y2, &r2, &longer2, &one, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                      &a.dx, &a.dy, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
            2);
  EXPECT_EQ(a.r1, kU);
  EXPECT_EQ(b.dy, kU);
}

// The clothoid-pair entries: each argument in its place. A5 joins the
// circles through RM = 600; A6 the same with the length at circle 2; A4
// given both lengths of the A5 chain gives RM back; the inner twins on
// crossing circles; a failing case writes nothing.
TEST(ApiTransitions, ClothoidPairs) {
  const double x1 = 0, y1 = 0, r1 = 100, x2 = 120, y2 = 0, r2 = 80, l = 80, rm = 600;
  const int32_t one = 1;
  Element a, b;
  ASSERT_EQ(QX_JCL_A5(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, &one, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                      &a.dx, &a.dy, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
            0);
  expect_centre(a, 0.0, x1, y1, 1e-6);
  expect_centre(b, b.l, x2, y2, 1e-6);
  EXPECT_NEAR(a.r2, rm, 1e-6);
  Element c, d;
  const double l2 = b.l;
  ASSERT_EQ(QX_JCL_A4(&x1, &y1, &r1, &x2, &y2, &r2, &l, &l2, &one, &c.r1, &c.r2, &c.l, &c.x, &c.y,
                      &c.dx, &c.dy, &d.r1, &d.r2, &d.l, &d.x, &d.y, &d.dx, &d.dy),
            0);
  EXPECT_NEAR(c.r2, rm, 1e-4);
  ASSERT_EQ(QX_JCL_A6(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, &one, &c.r1, &c.r2, &c.l, &c.x, &c.y,
                      &c.dx, &c.dy, &d.r1, &d.r2, &d.l, &d.x, &d.y, &d.dx, &d.dy),
            0);
  EXPECT_NEAR(d.l, l, 1e-6);
  EXPECT_GT(c.r1, 0.0);
  expect_centre(c, 0.0, x1, y1, 1e-6);
  expect_centre(d, d.l, x2, y2, 1e-6);
  // Inner: crossing circles, RM = 40 below both radii.
  const double ix2 = 0, iy2 = 80, ir2 = 120, il = 30, irm = 40;
  const int32_t two = 2;
  ASSERT_EQ(QX_JCL_E5(&x1, &y1, &r1, &ix2, &iy2, &ir2, &il, &irm, &two, &a.r1, &a.r2, &a.l, &a.x,
                      &a.y, &a.dx, &a.dy, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
            0);
  EXPECT_LT(a.r1, 0.0);
  expect_centre(a, 0.0, x1, y1, 1e-6);
  expect_centre(b, b.l, ix2, iy2, 1e-6);
  const double il2 = b.l;
  ASSERT_EQ(QX_JCL_E4(&x1, &y1, &r1, &ix2, &iy2, &ir2, &il, &il2, &two, &c.r1, &c.r2, &c.l, &c.x,
                      &c.y, &c.dx, &c.dy, &d.r1, &d.r2, &d.l, &d.x, &d.y, &d.dx, &d.dy),
            0);
  EXPECT_NEAR(c.r2, irm, 1e-4);
  ASSERT_EQ(QX_JCL_E6(&x1, &y1, &r1, &ix2, &iy2, &ir2, &il, &irm, &one, &c.r1, &c.r2, &c.l, &c.x,
                      &c.y, &c.dx, &c.dy, &d.r1, &d.r2, &d.l, &d.x, &d.y, &d.dx, &d.dy),
            0);
  EXPECT_NEAR(d.l, il, 1e-6);
  expect_centre(d, d.l, ix2, iy2, 1e-6);
  // Circles that lie apart have no inner range (E5: 4; E4: 4).
  const double far = 400;
  Element e, f;
  EXPECT_EQ(QX_JCL_E5(&x1, &y1, &r1, &far, &y2, &r2, &il, &irm, &one, &e.r1, &e.r2, &e.l, &e.x,
                      &e.y, &e.dx, &e.dy, &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy),
            4);
  EXPECT_EQ(QX_JCL_E4(&x1, &y1, &r1, &far, &y2, &r2, &il, &il, &one, &e.r1, &e.r2, &e.l, &e.x, &e.y,
                      &e.dx, &e.dy, &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy),
            4);
  EXPECT_EQ(e.r1, kU);
  EXPECT_EQ(f.dy, kU);
}

// The arc entries: A8 clothoid - arc - clothoid; A80 / A81 clothoid - arc
// and arc - clothoid of one figure; the E twins; codes through the header.
TEST(ApiTransitions, ArcRoutes) {
  const double x1 = 0, y1 = 0, r1 = 100, x2 = 150, y2 = 0, r2 = 80, l1 = 60, l2 = 50, rm = 600;
  const int32_t one = 1;
  Element a, b;
  double xa = kU, ya = kU, xb = kU, yb = kU, ra = kU, la = kU, tx = kU, ty = kU;
  ASSERT_EQ(QX_JCL_A8(&x1, &y1, &r1, &x2, &y2, &r2, &l1, &l2, &rm, &one, &a.r1, &a.r2, &a.l, &a.x,
                      &a.y, &a.dx, &a.dy, &xa, &ya, &xb, &yb, &ra, &la, &b.r1, &b.r2, &b.l, &b.x,
                      &b.y, &b.dx, &b.dy),
            0);
  EXPECT_NEAR(ra, rm, 0.6);
  EXPECT_GT(la, 0.0);
  expect_centre(a, 0.0, x1, y1, 1e-6);
  expect_centre(b, b.l, x2, y2, 1e-6);
  // Inner twin on crossing circles.
  const double ix2 = 0, iy2 = 80, ir2 = 120, il1 = 20, il2 = 25, irm = 40;
  ASSERT_EQ(QX_JCL_E8(&x1, &y1, &r1, &ix2, &iy2, &ir2, &il1, &il2, &irm, &one, &a.r1, &a.r2, &a.l,
                      &a.x, &a.y, &a.dx, &a.dy, &xa, &ya, &xb, &yb, &ra, &la, &b.r1, &b.r2, &b.l,
                      &b.x, &b.y, &b.dx, &b.dy),
            0);
  expect_centre(b, b.l, ix2, iy2, 1e-6);
  // Clothoid - arc: the arc ends on circle 2 (radius 60, about (250, 100)).
  const double cx2 = 250, cy2 = 100, cr2 = 60, cl = 60, crm = 400;
  ASSERT_EQ(QX_JCL_A80(&x1, &y1, &r1, &cx2, &cy2, &cr2, &cl, &crm, &one, &a.r1, &a.r2, &a.l, &a.x,
                       &a.y, &a.dx, &a.dy, &xa, &ya, &xb, &yb, &ra, &la, &tx, &ty),
            0);
  EXPECT_NEAR(std::hypot(xb - cx2, yb - cy2), cr2, 1e-6);
  EXPECT_NEAR(std::hypot(tx, ty), 10.0, 1e-9);
  expect_centre(a, 0.0, x1, y1, 1e-6);
  // Arc - clothoid: the same figure run from circle 2's side.
  Element e;
  double xa2 = kU, ya2 = kU, xb2 = kU, yb2 = kU, ra2 = kU, la2 = kU;
  ASSERT_EQ(QX_JCL_A81(&cx2, &cy2, &cr2, &x1, &y1, &r1, &cl, &crm, &one, &e.r1, &e.r2, &e.l, &e.x,
                       &e.y, &e.dx, &e.dy, &xa2, &ya2, &xb2, &yb2, &ra2, &la2),
            0);
  EXPECT_GT(ra2, 0.0);
  EXPECT_NEAR(std::hypot(xa2 - cx2, ya2 - cy2), cr2, 1e-6);
  expect_centre(e, e.l, x1, y1, 1e-6);
  // E80 / E81 on circles that lie apart: 4; A81 with side 0: 8.
  const double far = 400, irm2 = 40;
  Element g;
  double o[8] = {kU, kU, kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(QX_JCL_E80(&x1, &y1, &r1, &far, &y2, &r2, &cl, &irm2, &one, &g.r1, &g.r2, &g.l, &g.x,
                       &g.y, &g.dx, &g.dy, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]),
            4);
  EXPECT_EQ(QX_JCL_E81(&x1, &y1, &r1, &far, &y2, &r2, &cl, &irm2, &one, &g.r1, &g.r2, &g.l, &g.x,
                       &g.y, &g.dx, &g.dy, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]),
            4);
  const int32_t zero = 0;
  EXPECT_EQ(QX_JCL_A81(&cx2, &cy2, &cr2, &x1, &y1, &r1, &cl, &crm, &zero, &g.r1, &g.r2, &g.l, &g.x,
                       &g.y, &g.dx, &g.dy, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]),
            8);
  EXPECT_EQ(g.r1, kU);
  for (const double v : o) EXPECT_EQ(v, kU);
}

}  // namespace

namespace {

// Ranges of the connections through an intermediate radius: each argument
// in its place (R1 100 and R2 50 through RM 300 bridge 50.00046 and
// 180.90133; the inner form pulls the lengths in and bridges a narrower
// band), and the codes with nothing written.
TEST(ApiTransitions, RangesThroughAnIntermediateRadius) {
  const double r1 = 100, r2 = 50, rm = 300;
  double dmin = kU, dmax = kU, imin = kU, imax = kU;
  ASSERT_EQ(QX_JCL_AF02(&r1, &r2, &rm, &dmin, &dmax), 0);
  EXPECT_NEAR(dmin, 50.00046, 1e-5);
  EXPECT_NEAR(dmax, 180.90133, 1e-5);
  ASSERT_EQ(QX_JCL_EF02(&r1, &r2, &rm, &imin, &imax), 0);
  EXPECT_GT(imin, dmin);
  EXPECT_LT(imax, dmax);
  const double bad = -1.0;
  double u = kU, v = kU;
  EXPECT_EQ(QX_JCL_AF02(&r1, &bad, &rm, &u, &v), 1);
  EXPECT_EQ(u, kU);
  EXPECT_EQ(v, kU);

  // Circle 2 of radius 20 inside circle 1 of radius 100, 20 off its
  // centre: the outer range starts at 50 + margin 0.06, where the longest
  // clothoids already reach, so RMMIN is 50.06 + 0.1 + 0.1.
  const double x1 = 7, y1 = -3, x2 = 7, y2 = 17, s2 = 20;
  double rmmin = kU, rmmax = kU;
  ASSERT_EQ(QX_JCL_AF01(&x1, &y1, &r1, &x2, &y2, &s2, &rmmin, &rmmax), 0);
  EXPECT_NEAR(rmmin, 50.0 + 120 * 0.0010000000474974513 * 0.5 + 2 * 0.10000000149011612, 1e-12);
  EXPECT_EQ(rmmax, 1e20);
  double a = kU, b = kU;
  EXPECT_EQ(QX_JCL_AF01(&x1, &y1, &r1, &x1, &y1, &s2, &a, &b), 1);  // concentric
  const double far = 5000;
  EXPECT_EQ(QX_JCL_AF01(&x1, &y1, &r1, &far, &y1, &s2, &a, &b), 2);  // out of reach
  EXPECT_EQ(a, kU);
  EXPECT_EQ(b, kU);
}

// A circle of radius 1e300 around one of radius 0.001, 1 m off its centre:
// the search starts at RM = 5e299, where the chain's centres overflow and
// its end is not a number, so no chain can be laid (2, nothing written).
// The steps must stop there, not run through their million chains.
TEST(ApiTransitions, RangeSearchStopsOnAChainThatIsNotANumber) {
  const double x1 = 0, y1 = 0, r1 = 0.001, x2 = -0.99956115682300151, y2 = -0.029622521342097988;
  const double r2 = 1e300;
  double rmmin = kU, rmmax = kU;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(QX_JCL_AF01(&x1, &y1, &r1, &x2, &y2, &r2, &rmmin, &rmmax), 2);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
  EXPECT_EQ(rmmin, kU);
  EXPECT_EQ(rmmax, kU);
}

}  // namespace

namespace {

// The U and S length windows, ratios and leaving points through the header:
// circles R1 100 and R2 50, 300 apart, a straight of 30. Distances outside
// [58.8299, 396.7092] (U) and [153.1711, 501.1257] (S) have no window.
TEST(ApiTransitions, LengthWindowsRatiosAndLeavingPoints) {
  const double x1 = 10, y1 = 20, r1 = 100, x2 = 10 + 180, y2 = 20 + 240, r2 = 50, t = 30;
  const int32_t side = 1;
  double w[14];
  for (double& v : w) v = kU;
  ASSERT_EQ(QX_JCL_UF0(&x1, &y1, &r1, &x2, &y2, &r2, &t, &side, &w[0], &w[1], &w[2], &w[3], &w[4],
                       &w[5], &w[6], &w[7], &w[8], &w[9], &w[10], &w[11], &w[12], &w[13]),
            0);
  EXPECT_NEAR(std::hypot(w[0] - x1, w[1] - y1), r1, 1e-3);  // leaving points on circle 1
  EXPECT_NEAR(std::hypot(w[2] - x1, w[3] - y1), r1, 1e-3);
  EXPECT_NEAR(std::hypot(w[6] - x2, w[7] - y2), r2, 1e-3);  // arrival points on circle 2
  EXPECT_NEAR(std::hypot(w[8] - x2, w[9] - y2), r2, 1e-3);
  EXPECT_LT(w[4], w[5]);
  EXPECT_LT(w[10], w[11]);
  EXPECT_EQ(w[12], w[4] / w[11]);
  EXPECT_EQ(w[13], w[5] / w[10]);
  const double near = 58.7, far = 501.3;
  double v[14];
  for (double& e : v) e = kU;
  const double yn = y1 + near, yf = y1 + far;
  EXPECT_EQ(QX_JCL_UF0(&x1, &y1, &r1, &x1, &yn, &r2, &t, &side, &v[0], &v[1], &v[2], &v[3], &v[4],
                       &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13]),
            1);
  EXPECT_EQ(QX_JCL_SF0(&x1, &y1, &r1, &x1, &yf, &r2, &t, &side, &v[0], &v[1], &v[2], &v[3], &v[4],
                       &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13]),
            2);
  EXPECT_EQ(v[4], kU);

  // The ratio 2 without a straight, inside the window of t = 0 (about 1.1
  // to 300).
  double q = 2.0;
  Element a, b;
  ASSERT_EQ(QX_JCL_U3(&x1, &y1, &r1, &x2, &y2, &r2, &q, &side, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                      &a.dx, &a.dy, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
            0);
  EXPECT_NEAR(a.l / b.l, 2.0, 1e-4);
  expect_centre(a, 0.0, x1, y1, 1e-6);
  expect_centre(b, b.l, x2, y2, 1e-6);
  q = 1e6;
  Element c, d;
  EXPECT_EQ(QX_JCL_S3(&x1, &y1, &r1, &x2, &y2, &r2, &q, &side, &c.r1, &c.r2, &c.l, &c.x, &c.y,
                      &c.dx, &c.dy, &d.r1, &d.r2, &d.l, &d.x, &d.y, &d.dx, &d.dy),
            5);
  EXPECT_EQ(c.l, kU);

  // Leaving circle 1 towards the point half-way (by angle) between the
  // leaving points of the window's ends.
  const double ang = std::atan2(w[1] + w[3] - 2 * y1, w[0] + w[2] - 2 * x1);
  const double px = x1 + 500 * std::cos(ang), py = y1 + 500 * std::sin(ang);
  double p[4] = {kU, kU, kU, kU};
  Element e, f;
  ASSERT_EQ(QX_JCL_U7(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, &t, &side, &e.r1, &e.r2, &e.l, &e.x,
                      &e.y, &e.dx, &e.dy, &p[0], &p[1], &p[2], &p[3], &f.r1, &f.r2, &f.l, &f.x,
                      &f.y, &f.dx, &f.dy),
            0);
  EXPECT_NEAR(std::atan2(e.y - y1, e.x - x1), ang, 1e-9);
  expect_centre(e, 0.0, x1, y1, 1e-6);
  expect_centre(f, f.l, x2, y2, 1e-6);
  EXPECT_NEAR(std::hypot(p[2] - p[0], p[3] - p[1]), t, 1e-6);  // the straight
  EXPECT_EQ(p[2], f.x);
  EXPECT_EQ(p[3], f.y);
}

TEST(ApiTransitions, ClothoidsBetweenTwoPoints) {
  // R1 200, R2 100, L 60 clockwise spans a chord of 59.49133 (by
  // quadrature); carried onto (1000, 2000) -> (1100, 1950) the length is
  // 60 * |P1P2| / 59.49133 = 112.75935, ending at P2.
  const double r1 = 200, x1 = 1000, y1 = 2000, r2 = 100, x2 = 1100, y2 = 1950, l = 60;
  const int32_t t = 1;
  double lmax = kU, c[4] = {kU, kU, kU, kU};
  Element e;
  ASSERT_EQ(QX_JCL_A9(&r1, &x1, &y1, &r2, &x2, &y2, &t, &l, &lmax, &c[0], &c[1], &c[2], &c[3],
                      &e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy),
            0);
  EXPECT_NEAR(e.l, 112.75935, 5e-6);
  EXPECT_NEAR(e.x, x1, 1e-9);
  EXPECT_NEAR(e.y, y1, 1e-9);
  double ex = 0, ey = 0;
  e.curve().base(e.l, ex, ey);
  EXPECT_NEAR(ex, x2, 1e-6);
  EXPECT_NEAR(ey, y2, 1e-6);
  expect_centre(e, 0.0, c[0], c[1], 1e-6);
  expect_centre(e, e.l, c[2], c[3], 1e-6);
  const double straight = 2e9;
  Element f;
  EXPECT_EQ(QX_JCL_A9(&straight, &x1, &y1, &straight, &x2, &y2, &t, &l, &lmax, &c[0], &c[1], &c[2],
                      &c[3], &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy),
            1);
  EXPECT_EQ(f.l, kU);

  // Along the start tangent of that element with its start radius: the fit
  // ends at P2 and leaves P1 along the tangent (to the fit's grid), its
  // start radius that of the element to the fit's jumps.
  const double v = std::fabs(e.r1);
  Element g;
  ASSERT_EQ(QX_JCL_A11(&x1, &y1, &x2, &y2, &e.dx, &e.dy, &v, &g.r1, &g.r2, &g.l, &g.x, &g.y, &g.dx,
                       &g.dy),
            0);
  EXPECT_NEAR(std::fabs(g.r1), v, 0.05 * v);
  EXPECT_NEAR(std::atan2(g.dy, g.dx), std::atan2(e.dy, e.dx), 0.01);
  g.curve().base(g.l, ex, ey);
  EXPECT_NEAR(ex, x2, 1e-6);
  EXPECT_NEAR(ey, y2, 1e-6);
  const double zero = 0;
  Element h;
  EXPECT_EQ(QX_JCL_A11(&x1, &y1, &x2, &y2, &zero, &zero, &v, &h.r1, &h.r2, &h.l, &h.x, &h.y, &h.dx,
                       &h.dy),
            2);
  EXPECT_EQ(h.l, kU);
}

TEST(ApiTransitions, ClothoidArcSolutionLists) {
  // A clothoid of length 0 (l < 0.1): the arc of radius 150 leaves circle 1
  // (0, 0, 100) and runs round it, its centre 50 from C1. Circle 2 (150, 0,
  // 20): the arc's circle encloses it with its centre at x = (150^2 + 50^2 -
  // 130^2) / 300 = 27 and touches it from outside at x = (150^2 + 50^2 -
  // 170^2) / 300 = -13, both above the line of centres; the start lies
  // opposite, at -2 G. Then the two mirror images.
  const double x1 = 0, y1 = 0, r1 = 100, x2 = 150, y2 = 0, r2 = 20, l = 0;
  double rm = 150, list[15 * 5];
  for (double& v : list) v = kU;
  int32_t n = -7;
  int32_t cap = 5;
  ASSERT_EQ(QX_JCL_A83(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, list, &n, &cap), 0);
  ASSERT_EQ(n, 4);
  const double ga[2] = {27, std::sqrt(2500.0 - 27 * 27)}, gb[2] = {-13, std::sqrt(2500.0 - 169)};
  EXPECT_EQ(list[0], 100.0);
  EXPECT_NEAR(list[1], 150.0, 1e-9);
  EXPECT_NEAR(list[3], -2 * ga[0], 1e-9);
  EXPECT_NEAR(list[4], -2 * ga[1], 1e-9);
  EXPECT_NEAR(list[15 + 3], -2 * gb[0], 1e-9);
  EXPECT_NEAR(list[15 + 4], -2 * gb[1], 1e-9);
  for (int j = 0; j < 4; ++j) {
    const double* r = list + 15 * j;
    EXPECT_NEAR(std::hypot(r[9] - x2, r[10] - y2), r2, 1e-9);  // contact on circle 2
    EXPECT_NEAR(std::hypot(r[11], r[12]), 10.0, 1e-12);        // tangent length
    EXPECT_NEAR(r[13], j < 2 ? 150.0 : -150.0, 1e-9);          // arc radius, signed
    if (j >= 2) {                                              // the mirror image in the x axis
      EXPECT_NEAR(r[3], list[15 * (j - 2) + 3], 1e-9);
      EXPECT_NEAR(r[4], -list[15 * (j - 2) + 4], 1e-9);
    }
  }
  EXPECT_EQ(list[15 * 4], kU);
  EXPECT_NEAR(rm, 150.0, 1e-9);

  // Room for the two solutions only: status 2 without mirror images.
  cap = 3;
  ASSERT_EQ(QX_JCL_A83(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, list, &n, &cap), 2);
  EXPECT_EQ(n, 2);
  // Concentric circles: 1, nothing written; a negative capacity is refused.
  const double x0 = 0, y0 = 0;
  n = -7;
  cap = 5;
  EXPECT_EQ(QX_JCL_A83(&x1, &y1, &r1, &x0, &y0, &r2, &l, &rm, list, &n, &cap), 1);
  EXPECT_EQ(n, 0);
  n = -7;
  cap = -1;
  EXPECT_EQ(QX_JCL_A83(&x1, &y1, &r1, &x2, &y2, &r2, &l, &rm, list, &n, &cap), QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, -7);

  // A clothoid of length 60 into 250 near (1000, 2000): each solution starts
  // on circle 1 with its centre of curvature there and ends with the arc's
  // centre 250 - 40 or 250 + 40 from circle 2's centre.
  const double cx1 = 1000, cy1 = 2000, cx2 = 1300, cy2 = 2050, cr2 = 40, cl = 60;
  rm = 250;
  cap = 5;
  ASSERT_EQ(QX_JCL_A83(&cx1, &cy1, &r1, &cx2, &cy2, &cr2, &cl, &rm, list, &n, &cap), 0);
  ASSERT_EQ(n, 4);
  for (int j = 0; j < 4; ++j) {
    Element e;
    const double* r = list + 15 * j;
    e.r1 = r[0], e.r2 = r[1], e.l = r[2], e.x = r[3], e.y = r[4], e.dx = r[5], e.dy = r[6];
    expect_centre(e, 0.0, cx1, cy1, 1e-6);
    double gx = 0, gy = 0;
    e.curve().centre(e.l, gx, gy);
    EXPECT_NEAR(std::hypot(gx - cx2, gy - cy2), j % 2 == 0 ? 210.0 : 290.0, 1e-6);
    EXPECT_NEAR(std::hypot(r[9] - gx, r[10] - gy), 250.0, 1e-6);
  }
}

TEST(ApiTransitions, USConnectionsWithBothLengths) {
  // R1 100, R2 50, L1 60, L2 40 and circles 200 apart: the U route needs a
  // straight of 143.80131, and the forward problem with it gives 200 back.
  const double x1 = 0, y1 = 0, r1 = 100, l1 = 60, x2 = 120, y2 = 160, r2 = 50, l2 = 40;
  const int32_t side = 1;
  Element a, b;
  double xe1 = kU, ye1 = kU, xs2 = kU, ys2 = kU;
  ASSERT_EQ(
      QX_JCL_U6(&x1, &y1, &r1, &l1, &x2, &y2, &r2, &l2, &side, &a.r1, &a.r2, &a.l, &a.x, &a.y,
                &a.dx, &a.dy, &xe1, &ye1, &xs2, &ys2, &b.r1, &b.r2, &b.l, &b.x, &b.y, &b.dx, &b.dy),
      0);
  double t = std::hypot(xs2 - xe1, ys2 - ye1);
  EXPECT_NEAR(t, 143.80131, 5e-6);
  expect_centre(a, 0.0, x1, y1, 1e-7);
  expect_centre(b, b.l, x2, y2, 1e-7);
  double d = kU;
  ASSERT_EQ(QX_JCL_UF1(&r1, &r2, &l1, &l2, &t, &d), 0);
  EXPECT_NEAR(d, 200.0, 1e-7);
  // The S route of the same lengths needs a shorter straight; closer
  // circles than the route without a straight cannot be joined.
  Element c, e;
  ASSERT_EQ(
      QX_JCL_S6(&x1, &y1, &r1, &l1, &x2, &y2, &r2, &l2, &side, &c.r1, &c.r2, &c.l, &c.x, &c.y,
                &c.dx, &c.dy, &xe1, &ye1, &xs2, &ys2, &e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy),
      0);
  EXPECT_LT(e.r1, 0.0);
  t = std::hypot(xs2 - xe1, ys2 - ye1);
  ASSERT_EQ(QX_JCL_SF1(&r1, &r2, &l1, &l2, &t, &d), 0);
  EXPECT_NEAR(d, 200.0, 1e-7);
  const double near = 20;
  Element f;
  EXPECT_EQ(
      QX_JCL_U6(&x1, &y1, &r1, &l1, &near, &y1, &r2, &l2, &side, &f.r1, &f.r2, &f.l, &f.x, &f.y,
                &f.dx, &f.dy, &xe1, &ye1, &xs2, &ys2, &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy),
      5);
  EXPECT_EQ(f.l, kU);
  EXPECT_EQ(f.r1, kU);
  // Second lengths 20 to 60: the straights of both, 60 given back.
  double l2s = 20, l2l = 60, tmin = kU, tmax = kU;
  ASSERT_EQ(QX_JCL_UF2(&x1, &y1, &r1, &l1, &x2, &y2, &r2, &l2s, &l2l, &tmin, &tmax), 0);
  EXPECT_GT(tmax, 143.80131);
  EXPECT_LT(tmin, 143.80131);
  EXPECT_NEAR(l2l, 60.0, 1e-6);
  ASSERT_EQ(QX_JCL_SF2(&x1, &y1, &r1, &l1, &x2, &y2, &r2, &l2s, &l2l, &tmin, &tmax), 0);
  // The window of distances: R1 100, R2 50, T 30 spans U [58.8299,
  // 396.7092] and S [153.1711, 501.1257].
  const double t30 = 30;
  double dmin = kU, dmax = kU;
  ASSERT_EQ(QX_JCL_UF3(&r1, &r2, &t30, &dmin, &dmax), 0);
  EXPECT_NEAR(dmin, 58.8299, 1e-4);
  EXPECT_NEAR(dmax, 396.7092, 1e-4);
  ASSERT_EQ(QX_JCL_SF3(&r1, &r2, &t30, &dmin, &dmax), 0);
  EXPECT_NEAR(dmin, 153.1711, 1e-4);
  EXPECT_NEAR(dmax, 501.1257, 1e-4);
}

TEST(ApiTransitions, DoubleConnectionsThroughAnIntermediateCircle) {
  // Circle 1 (0, 0, 100), L 50, 60 into RM 200, L 60, 40 into circle 2 of
  // radius 50: the chain without an arc spans 149.43173 (by quadrature);
  // circle 2 30 farther away needs a clockwise arc of 57.80219 (law of
  // cosines on the centres), 30 nearer one of 860.32227.
  const double x1 = 0, y1 = 0, r1 = 100, y2 = 0, r2 = 50, l1 = 50, l2 = 60, rm = 200, l3 = 60,
               l4 = 40;
  const int32_t side = 1;
  for (const auto& [x2, la] : {std::pair{179.43173, 57.80219}, std::pair{119.43173, 860.32227}}) {
    Element e[4];
    double o[6] = {kU, kU, kU, kU, kU, kU};
    ASSERT_EQ(
        QX_JCL_UU1(&x1, &y1, &r1, &x2, &y2, &r2, &l1, &l2, &rm, &l3, &l4, &side, &e[0].r1, &e[0].r2,
                   &e[0].l, &e[0].x, &e[0].y, &e[0].dx, &e[0].dy, &e[1].r1, &e[1].r2, &e[1].l,
                   &e[1].x, &e[1].y, &e[1].dx, &e[1].dy, &e[2].r1, &e[2].r2, &e[2].l, &e[2].x,
                   &e[2].y, &e[2].dx, &e[2].dy, &e[3].r1, &e[3].r2, &e[3].l, &e[3].x, &e[3].y,
                   &e[3].dx, &e[3].dy, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]),
        0);
    EXPECT_NEAR(o[5], la, 5e-5);
    EXPECT_NEAR(o[4], rm, 1e-9);
    expect_centre(e[0], 0.0, x1, y1, 1e-7);
    expect_centre(e[3], e[3].l, x2, y2, 1e-7);
    for (const Element& f : e) EXPECT_GT(f.r1, 0.0);
  }
  // The S form turns counter-clockwise from clothoid 2 on.
  const double x2 = 260;
  Element e[4];
  double o[6];
  ASSERT_EQ(QX_JCL_SS1(&x1, &y1, &r1, &x2, &y2, &r2, &l1, &l2, &rm, &l3, &l4, &side, &e[0].r1,
                       &e[0].r2, &e[0].l, &e[0].x, &e[0].y, &e[0].dx, &e[0].dy, &e[1].r1, &e[1].r2,
                       &e[1].l, &e[1].x, &e[1].y, &e[1].dx, &e[1].dy, &e[2].r1, &e[2].r2, &e[2].l,
                       &e[2].x, &e[2].y, &e[2].dx, &e[2].dy, &e[3].r1, &e[3].r2, &e[3].l, &e[3].x,
                       &e[3].y, &e[3].dx, &e[3].dy, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]),
            0);
  EXPECT_GT(e[0].r1, 0.0);
  EXPECT_LT(e[1].r1, 0.0);
  EXPECT_NEAR(o[4], -rm, 1e-9);
  expect_centre(e[3], e[3].l, x2, y2, 1e-7);
  // Too far for the chain (the circle its end centre sweeps lies inside
  // the circle of radius 1000 about circle 1's centre): nothing written.
  const double far = 1000;
  Element f;
  double p[6] = {kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(QX_JCL_UU1(&x1, &y1, &r1, &far, &y2, &r2, &l1, &l2, &rm, &l3, &l4, &side, &f.r1, &f.r2,
                       &f.l, &f.x, &f.y, &f.dx, &f.dy, &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy,
                       &f.r1, &f.r2, &f.l, &f.x, &f.y, &f.dx, &f.dy, &f.r1, &f.r2, &f.l, &f.x, &f.y,
                       &f.dx, &f.dy, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]),
            2);
  EXPECT_EQ(f.l, kU);
  EXPECT_EQ(p[5], kU);
  // Length bounds: L2 and L3 both those of RM.
  double b[9];
  ASSERT_EQ(
      QX_JCL_UUF2(&r1, &r2, &rm, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8]), 0);
  EXPECT_EQ(b[2], b[4]);
  EXPECT_EQ(b[3], b[5]);
  EXPECT_NEAR(b[1], 2 * 3.130000114440918 * 100 * (1 - 100 / 1e5), 1e-9);
  ASSERT_EQ(
      QX_JCL_SSF2(&r1, &r2, &rm, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8]), 0);
  EXPECT_NEAR(b[7], 2 * 3.130000114440918 * 50 * (1 - 50 / 1e5), 1e-9);
}

}  // namespace

}  // namespace tarvik::test_api_transitions_jcl
