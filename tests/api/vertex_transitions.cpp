// The single transitions and spiral chains of the JCL family through the
// public header: each argument in its place, checked against clothoids
// integrated from their definition.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/elements.hpp"
#include "tarvik.h"

namespace {

constexpr double kU = 12345.0;  // an output the entry must not write
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The line y = 0 from (0, 0) towards (100, 0); the clothoids turn
// counter-clockwise (r < 0) into the circle above it.
const double x1 = 0, y1 = 0, x2 = 100, y2 = 0;

struct Single {
  double xc = kU, yc = kU, xn = kU, yn = kU, p = kU, k = kU;
  elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
  double xq = kU, yq = kU, xs = kU, ys = kU;
  double* r() { return &e.r1; }
  bool untouched() const {
    for (const double v :
         {xc, yc, xn, yn, p, k, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, xq, yq, xs, ys})
      if (v != kU) return false;
    return true;
  }
};

// The clothoid of s leaves (x0, 0) along +x, turns counter-clockwise into
// 100 with its end circle about (cx, cy) and has the shift p.
void expect_ccw(const Single& s, double x0, double L, double cx, double cy) {
  EXPECT_EQ(s.e.r1, -1e20);
  EXPECT_EQ(s.e.r2, 100.0);
  EXPECT_NEAR(s.e.l, L, 1e-7 * L);
  EXPECT_NEAR(s.e.x, x0, 1e-8);
  EXPECT_NEAR(s.e.y, 0.0, 1e-8);
  const elem::Ends e = elem::ends(s.e);
  EXPECT_NEAR(e.th0, 0.0, 1e-12);
  EXPECT_NEAR(e.cx1, cx, 1e-7);
  EXPECT_NEAR(e.cy1, cy, 1e-7);
  EXPECT_NEAR(s.p, cy - 100.0, 1e-7);
  EXPECT_NEAR(s.yn, 0.0, 1e-8);
  EXPECT_NEAR(std::fabs(s.k), elem::dist(e.x1, e.y1, s.xn, s.yn), 1e-7);
}

TEST(ApiSingleTransitions, FromAStartPointByLengthShiftAndAngle) {
  const double L = 40, r = -100, xs = 10, ys = 0;
  const double p = elem::shift_of(L, r);
  Single a;
  ASSERT_EQ(QX_JCL_R1(&x1, &y1, &x2, &y2, &xs, &ys, &L, &r, &a.xc, &a.yc, &a.xn, &a.yn, &a.p, &a.k,
                      &a.e.r1, &a.e.r2, &a.e.l, &a.e.x, &a.e.y, &a.e.dx, &a.e.dy),
            0);
  expect_ccw(a, 10, L, a.xc, 100 + p);
  Single b;
  b.p = p;
  ASSERT_EQ(QX_JCL_R2(&x1, &y1, &x2, &y2, &xs, &ys, &r, &b.xc, &b.yc, &b.xn, &b.yn, &b.p, &b.k,
                      &b.e.r1, &b.e.r2, &b.e.l, &b.e.x, &b.e.y, &b.e.dx, &b.e.dy),
            0);
  expect_ccw(b, 10, L, a.xc, a.yc);
  Single c;
  const double ang = L / 200.0 / 0.0174532925199433;
  ASSERT_EQ(QX_JCL_R3(&x1, &y1, &x2, &y2, &xs, &ys, &ang, &r, &c.xc, &c.yc, &c.xn, &c.yn, &c.p,
                      &c.k, &c.e.r1, &c.e.r2, &c.e.l, &c.e.x, &c.e.y, &c.e.dx, &c.e.dy),
            0);
  expect_ccw(c, 10, L, a.xc, a.yc);
  // Refusals write nothing: a shift that is not positive or no number, an
  // angle of 179 or not positive, a length turning beyond 3.13 rad.
  for (const double bad : {0.0, -3.0, kNaN}) {
    Single s;
    s.p = bad;
    EXPECT_EQ(QX_JCL_R2(&x1, &y1, &x2, &y2, &xs, &ys, &r, &s.xc, &s.yc, &s.xn, &s.yn, &s.p, &s.k,
                        &s.e.r1, &s.e.r2, &s.e.l, &s.e.x, &s.e.y, &s.e.dx, &s.e.dy),
              1);
    s.p = kU;
    EXPECT_TRUE(s.untouched());
  }
  for (const double bad : {179.0, 0.0, -1.0}) {
    Single s;
    EXPECT_EQ(QX_JCL_R3(&x1, &y1, &x2, &y2, &xs, &ys, &bad, &r, &s.xc, &s.yc, &s.xn, &s.yn, &s.p,
                        &s.k, &s.e.r1, &s.e.r2, &s.e.l, &s.e.x, &s.e.y, &s.e.dx, &s.e.dy),
              1);
    EXPECT_TRUE(s.untouched());
  }
  const double too_long = 2 * 100 * 3.1301;
  Single s;
  EXPECT_EQ(QX_JCL_R1(&x1, &y1, &x2, &y2, &xs, &ys, &too_long, &r, &s.xc, &s.yc, &s.xn, &s.yn, &s.p,
                      &s.k, &s.e.r1, &s.e.r2, &s.e.l, &s.e.x, &s.e.y, &s.e.dx, &s.e.dy),
            1);
  EXPECT_TRUE(s.untouched());
}

TEST(ApiSingleTransitions, OntoAGivenCentre) {
  const double L = 40, r = -100, cx = 500, cy = 300;
  const double p = elem::shift_of(L, r);
  // Forwards: starting on the parallel through the start, 300 - 100 - p
  // above the line.
  auto expect_forward = [&](const Single& s) {
    expect_ccw(Single{s.xc, s.yc, s.xn, s.yn - s.ys, s.p, s.k,
                      elem::Rec{s.e.r1, s.e.r2, s.e.l, s.e.x, s.e.y - s.ys, s.e.dx, s.e.dy}},
               s.xs, L, cx, cy - s.ys);
    EXPECT_NEAR(s.ys, 200 - p, 1e-7);
    EXPECT_EQ(s.xs, s.e.x);
    EXPECT_NEAR(s.xq, s.xs - 100, 1e-9);
    EXPECT_NEAR(s.yq, s.ys, 1e-9);
  };
  Single a;
  ASSERT_EQ(
      QX_JCL_R4(&x1, &y1, &x2, &y2, &L, &r, &cx, &cy, &a.xn, &a.yn, &a.p, &a.k, &a.e.r1, &a.e.r2,
                &a.e.l, &a.e.x, &a.e.y, &a.e.dx, &a.e.dy, &a.xq, &a.yq, &a.xs, &a.ys),
      0);
  expect_forward(a);
  Single b;
  b.p = p;
  ASSERT_EQ(QX_JCL_R5(&x1, &y1, &x2, &y2, &r, &cx, &cy, &b.xn, &b.yn, &b.p, &b.k, &b.e.r1, &b.e.r2,
                      &b.e.l, &b.e.x, &b.e.y, &b.e.dx, &b.e.dy, &b.xq, &b.yq, &b.xs, &b.ys),
            0);
  expect_forward(b);
  Single c;
  const double ang = L / 200.0 / 0.0174532925199433;
  ASSERT_EQ(
      QX_JCL_R6(&x1, &y1, &x2, &y2, &ang, &r, &cx, &cy, &c.xn, &c.yn, &c.p, &c.k, &c.e.r1, &c.e.r2,
                &c.e.l, &c.e.x, &c.e.y, &c.e.dx, &c.e.dy, &c.xq, &c.yq, &c.xs, &c.ys),
      0);
  expect_forward(c);
  // The circle cutting the line: 3.
  const double low = 50;
  Single s;
  EXPECT_EQ(
      QX_JCL_R4(&x1, &y1, &x2, &y2, &L, &r, &cx, &low, &s.xn, &s.yn, &s.p, &s.k, &s.e.r1, &s.e.r2,
                &s.e.l, &s.e.x, &s.e.y, &s.e.dx, &s.e.dy, &s.xq, &s.yq, &s.xs, &s.ys),
      3);
  EXPECT_TRUE(s.untouched());

  // Backwards and reversed: laid from (100, 0) towards (0, 0), the centre
  // right of that travel, so the model turns clockwise with r = 100 and the
  // record counter-clockwise from the circle to the straight end.
  const double rp = 100;
  auto expect_reversed = [&](const Single& s) {
    EXPECT_EQ(s.e.r1, -100.0);
    EXPECT_EQ(s.e.r2, 1e20);
    EXPECT_NEAR(s.e.l, L, 1e-7 * L);
    const elem::Ends e = elem::ends(s.e);
    EXPECT_NEAR(e.cx0, cx, 1e-7);
    EXPECT_NEAR(e.cy0, cy, 1e-7);
    EXPECT_NEAR(e.x1, s.xs, 1e-7);
    EXPECT_NEAR(e.y1, s.ys, 1e-7);
    EXPECT_NEAR(s.ys, 200 - p, 1e-7);
    EXPECT_NEAR(e.th1, 0.0, 1e-9);
    EXPECT_NEAR(s.p, p, 1e-7);
    EXPECT_NEAR(s.xq, s.xs - 100, 1e-9);
  };
  Single d;
  d.p = p;
  ASSERT_EQ(QX_JCL_R8(&cx, &cy, &rp, &x1, &y1, &x2, &y2, &d.xn, &d.yn, &d.p, &d.k, &d.e.r1, &d.e.r2,
                      &d.e.l, &d.e.x, &d.e.y, &d.e.dx, &d.e.dy, &d.xq, &d.yq, &d.xs, &d.ys),
            0);
  expect_reversed(d);
  Single f;
  ASSERT_EQ(
      QX_JCL_R9(&cx, &cy, &rp, &x1, &y1, &x2, &y2, &ang, &f.xn, &f.yn, &f.p, &f.k, &f.e.r1, &f.e.r2,
                &f.e.l, &f.e.x, &f.e.y, &f.e.dx, &f.e.dy, &f.xq, &f.yq, &f.xs, &f.ys),
      0);
  expect_reversed(f);
  Single g;
  ASSERT_EQ(
      QX_JCL_R10(&cx, &cy, &L, &rp, &x1, &y1, &x2, &y2, &g.xn, &g.yn, &g.p, &g.k, &g.e.r1, &g.e.r2,
                 &g.e.l, &g.e.x, &g.e.y, &g.e.dx, &g.e.dy, &g.xq, &g.yq, &g.xs, &g.ys),
      0);
  expect_reversed(g);
  for (const double bad : {0.0, kNaN}) {
    Single t;
    t.p = bad;
    EXPECT_EQ(
        QX_JCL_R8(&cx, &cy, &rp, &x1, &y1, &x2, &y2, &t.xn, &t.yn, &t.p, &t.k, &t.e.r1, &t.e.r2,
                  &t.e.l, &t.e.x, &t.e.y, &t.e.dx, &t.e.dy, &t.xq, &t.yq, &t.xs, &t.ys),
        1);
    Single u;
    u.p = bad;
    EXPECT_EQ(
        QX_JCL_R5(&x1, &y1, &x2, &y2, &r, &cx, &cy, &u.xn, &u.yn, &u.p, &u.k, &u.e.r1, &u.e.r2,
                  &u.e.l, &u.e.x, &u.e.y, &u.e.dx, &u.e.dy, &u.xq, &u.yq, &u.xs, &u.ys),
        1);
  }
}

TEST(ApiSingleTransitions, ByClearance) {
  // The centre 150 above the line: the shift 50, the clothoid starts on the
  // line, turning counter-clockwise whatever the sign of r.
  const double r = 100, cx = 500, cy = 150;
  Single s;
  ASSERT_EQ(QX_JCL_R13(&x1, &y1, &x2, &y2, &r, &cx, &cy, &s.xn, &s.yn, &s.p, &s.k, &s.e.r1, &s.e.r2,
                       &s.e.l, &s.e.x, &s.e.y, &s.e.dx, &s.e.dy),
            0);
  EXPECT_NEAR(s.p, 50.0, 1e-8);
  expect_ccw(s, s.e.x, s.e.l, cx, cy);
  EXPECT_NEAR(s.p, elem::shift_of(s.e.l, r), 1e-8);
  // Touching: 2, nothing written.
  const double touching = 100;
  Single t;
  EXPECT_EQ(QX_JCL_R13(&x1, &y1, &x2, &y2, &r, &cx, &touching, &t.xn, &t.yn, &t.p, &t.k, &t.e.r1,
                       &t.e.r2, &t.e.l, &t.e.x, &t.e.y, &t.e.dx, &t.e.dy),
            2);
  EXPECT_TRUE(t.untouched());
}

}  // namespace
