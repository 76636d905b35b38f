// The single transitions and spiral chains of the JCL family through the
// public header: each argument in its place, checked against clothoids
// integrated from their definition.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/elements.hpp"
#include "tarvik.h"

namespace tarvik::test_api_vertex_transitions {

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

TEST(ApiSingleTransitions, ThroughAPointAndFromACircle) {
  // R11: the end 250 ahead on the start tangent gives the straight and 2.
  const double xs = 10, ys = 20, dxs = 0.6, dys = 0.8, xe = 160, ye = 220, ang = 30;
  Single a;
  double r = kU;
  EXPECT_EQ(QX_JCL_R11(&xs, &ys, &dxs, &dys, &xe, &ye, &ang, &r, &a.xc, &a.yc, &a.xn, &a.yn, &a.p,
                       &a.k, &a.e.r1, &a.e.r2, &a.e.l, &a.e.x, &a.e.y, &a.e.dx, &a.e.dy),
            2);
  EXPECT_NEAR(a.e.l, 250, 1e-12);
  EXPECT_EQ(a.e.r1, 1e20);
  EXPECT_GT(r, 0.0);
  EXPECT_EQ(a.xc, kU);
  // R12: through the end of an integrated clothoid (L 80 into 100, turning
  // counter-clockwise from (0, 0) along +x).
  double ex = 0, ey = 0, the = 0;
  oracle::element_end(-1e20, 100, 80, 0, 0, 0, ex, ey, the);
  const double zero = 0, one = 1;
  elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
  ASSERT_EQ(
      QX_JCL_R12(&zero, &zero, &one, &zero, &ex, &ey, &e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy),
      0);
  EXPECT_EQ(e.r1, -1e20);
  EXPECT_NEAR(e.r2, 100, 5e-4);
  EXPECT_NEAR(e.l, 80, 5e-4);
  // R7: from the circle about (0, -1000) of radius 100, at the polar angle
  // 150 degrees, into a straight along +x: clockwise, turning 60 degrees.
  const double kDeg = 0.0174532925199433;
  double xc = 0, yc = -1000;
  const double rr = 100, xp = 100 * std::cos(150 * kDeg), yp = -1000 + 100 * std::sin(150 * kDeg);
  const double lx1 = 500, ly1 = 0, lx2 = 501, ly2 = 0;
  Single c;
  ASSERT_EQ(
      QX_JCL_R7(&xc, &yc, &rr, &xp, &yp, &lx1, &ly1, &lx2, &ly2, &c.xn, &c.yn, &c.p, &c.k, &c.e.r1,
                &c.e.r2, &c.e.l, &c.e.x, &c.e.y, &c.e.dx, &c.e.dy, &c.xq, &c.yq, &c.xs, &c.ys),
      0);
  EXPECT_EQ(c.e.r1, 100.0);
  EXPECT_EQ(c.e.r2, 1e20);
  EXPECT_NEAR(c.e.l, 2 * 100 * 60 * kDeg, 1e-9);
  EXPECT_NEAR(xc, 0.0, 1e-8);
  EXPECT_NEAR(yc, -1000.0, 1e-8);
  const elem::Ends en = elem::ends(c.e);
  EXPECT_NEAR(en.th0, 60 * kDeg, 1e-12);
  EXPECT_NEAR(en.th1, 0.0, 1e-9);
  EXPECT_NEAR(en.x1, c.xq, 1e-8);  // xf, yf
  EXPECT_NEAR(en.y1, c.yq, 1e-8);
  EXPECT_NEAR(c.xs - c.xq, 1.0, 1e-12);  // xg - xf
}

TEST(ApiLineCircle, OneAndEveryPlacement) {
  const double far = 1000;  // line 1 long enough to hold the placements
  // The circle about (300, -150) of radius 50 right of the line: a
  // clockwise arc of radius 100 whose circle holds it.
  const double xm = 300, ym = -150, rm = 50, r = 100, l = 150;
  Single o;
  double xe = kU, ye = kU, xt = kU, yt = kU, tx = kU, ty = kU, rs = kU, la = kU;
  ASSERT_EQ(QX_JCL_R40(&x1, &y1, &far, &y2, &xm, &ym, &rm, &r, &o.e.r1, &o.e.r2, &l, &o.e.x, &o.e.y,
                       &o.e.dx, &o.e.dy, &xe, &ye, &xt, &yt, &tx, &ty, &rs, &la),
            0);
  o.e.l = l;
  EXPECT_EQ(o.e.r1, 1e20);
  EXPECT_EQ(rs, 100.0);
  EXPECT_NEAR(o.e.y, 0.0, 1e-9);
  const elem::Ends e = elem::ends(o.e);
  EXPECT_NEAR(e.x1, xe, 1e-8);
  EXPECT_NEAR(elem::dist(xt, yt, e.cx1, e.cy1), 100, 1e-8);
  EXPECT_NEAR(elem::dist(xt, yt, xm, ym), 50, 1e-8);
  EXPECT_NEAR(std::hypot(tx, ty), 100, 1e-9);
  EXPECT_NEAR(la, 100 * elem::swept(e.cx1, e.cy1, xe, ye, xt, yt, 1.0), 1e-7);

  // Every placement: four for a clockwise arc inside a larger circle.
  const double bm = -305, brm = 300, tol = 1e-6;
  double list[15 * 4];
  for (double& v : list) v = kU;
  int32_t n = -1;
  for (const int32_t bad : {-1, INT32_MIN}) {
    EXPECT_EQ(QX_JC_RA41(&x1, &y1, &far, &y2, &xm, &bm, &brm, &r, &l, list, &n, &bad, &tol),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(n, -1);
  }
  const int32_t none = 0, four = 4;
  EXPECT_EQ(QX_JC_RA41(&x1, &y1, &far, &y2, &xm, &bm, &brm, &r, &l, list, &n, &none, &tol), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list[0], kU);
  ASSERT_EQ(QX_JC_RA41(&x1, &y1, &far, &y2, &xm, &bm, &brm, &r, &l, list, &n, &four, &tol), 0);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < 4; ++i) {
    const double* rec = list + 15 * i;
    const elem::Rec c{rec[0], rec[1], rec[2], rec[3], rec[4], rec[5], rec[6]};
    const elem::Ends ce = elem::ends(c);
    EXPECT_NEAR(rec[4], 0.0, 1e-9);
    EXPECT_NEAR(ce.x1, rec[7], 1e-8);
    EXPECT_NEAR(elem::dist(rec[9], rec[10], ce.cx1, ce.cy1), 100, 1e-8);
    EXPECT_NEAR(elem::dist(rec[9], rec[10], xm, bm), 300, 1e-8);
    EXPECT_NEAR(std::hypot(rec[11], rec[12]), 10, 1e-9);
    EXPECT_EQ(rec[13], 100.0);
  }
}

// Spiral 3's end centre of curvature.
void final_centre(const double* rec7, double& cx, double& cy) {
  const elem::Ends e = elem::ends({rec7[0], rec7[1], rec7[2], rec7[3], rec7[4], rec7[5], rec7[6]});
  cx = e.cx1;
  cy = e.cy1;
}

TEST(ApiSpiralChains, PlacedOnALine) {
  const double far = 1000;
  const double px = 500, py = -130, r2 = 50, r = 100;
  struct Out {
    double a[7], b[7], c[7], xa, ya, xb, yb, rs, la;
  };
  auto init = [](Out& o) {
    for (int i = 0; i < 7; ++i) o.a[i] = o.b[i] = o.c[i] = kU;
    o.a[2] = 60;
    o.b[2] = 80;
    o.c[2] = 40;
    o.xa = o.ya = o.xb = o.yb = o.rs = o.la = kU;
  };
  Out a, b;
  init(a);
  init(b);
  ASSERT_EQ(QX_JCL_RA3A(&x1, &y1, &far, &y2, &px, &py, &r2, &r, &a.a[0], &a.a[1], &a.a[2], &a.a[3],
                        &a.a[4], &a.a[5], &a.a[6], &a.b[0], &a.b[1], &a.b[2], &a.b[3], &a.b[4],
                        &a.b[5], &a.b[6], &a.c[0], &a.c[1], &a.c[2], &a.c[3], &a.c[4], &a.c[5],
                        &a.c[6], &a.xa, &a.ya, &a.xb, &a.yb, &a.rs, &a.la),
            0);
  ASSERT_EQ(QX_JCL_RA3B(&x1, &y1, &far, &y2, &px, &py, &r2, &r, &b.a[0], &b.a[1], &b.a[2], &b.a[3],
                        &b.a[4], &b.a[5], &b.a[6], &b.b[0], &b.b[1], &b.b[2], &b.b[3], &b.b[4],
                        &b.b[5], &b.b[6], &b.c[0], &b.c[1], &b.c[2], &b.c[3], &b.c[4], &b.c[5],
                        &b.c[6], &b.xa, &b.ya, &b.xb, &b.yb, &b.rs, &b.la),
            0);
  for (const Out* o : {&a, &b}) {
    EXPECT_EQ(o->rs, 100.0);
    EXPECT_EQ(o->a[2], 60.0);  // lengths are inputs
    EXPECT_EQ(o->c[2], 40.0);
    double cx = 0, cy = 0;
    final_centre(o->c, cx, cy);
    EXPECT_NEAR(cx, px, 1e-7);
    EXPECT_NEAR(cy, py, 1e-7);
    EXPECT_NEAR(o->a[4], 0.0, 1e-9);
  }
  EXPECT_LT(a.a[3], b.a[3]);
  for (const int32_t flag : {1, 0}) {
    Out s;
    init(s);
    ASSERT_EQ(QX_JCL_RA3(&x1, &y1, &far, &y2, &px, &py, &r2, &r, &flag, &s.a[0], &s.a[1], &s.a[2],
                         &s.a[3], &s.a[4], &s.a[5], &s.a[6], &s.b[0], &s.b[1], &s.b[2], &s.b[3],
                         &s.b[4], &s.b[5], &s.b[6], &s.c[0], &s.c[1], &s.c[2], &s.c[3], &s.c[4],
                         &s.c[5], &s.c[6], &s.xa, &s.ya, &s.xb, &s.yb, &s.rs, &s.la),
              0);
    EXPECT_EQ(s.a[3], (flag == 1 ? a : b).a[3]);
    EXPECT_EQ(s.la, (flag == 1 ? a : b).la);
  }
}

TEST(ApiSpiralChains, Lists) {
  const double far = 1000;
  const double px = 500, py = -30, r2 = 50, r = 100, l1 = 60, l2 = 80, l3 = 40;
  double list[27 * 8];
  for (const bool w : {false, true}) {
    for (double& v : list) v = kU;
    int32_t n = -1;
    const auto f = w ? &QX_JCL_RA3W : &QX_JCL_RA3V;
    ASSERT_EQ(f(&x1, &y1, &far, &y2, &px, &py, &r2, &r, &l1, &l2, &l3, list, &n), 0);
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 8);
    for (int i = 0; i < n; ++i) {
      double cx = 0, cy = 0;
      final_centre(list + 27 * i + 14, cx, cy);
      EXPECT_NEAR(cx, px, 1e-7);
      EXPECT_NEAR(cy, py, 1e-7);
    }
  }
  // One sense with a straight: entries n + 1 and n + 2.
  double slist[4 * 3];
  for (double& v : list) v = kU;
  for (double& v : slist) v = kU;
  const double t = 20;
  int32_t n = 1;
  ASSERT_EQ(QX_JCL_RA3R(&x1, &y1, &far, &y2, &px, &py, &r2, &r, list, slist, &n, &l1, &l2, &l3, &t),
            0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(list[0], kU);
  EXPECT_EQ(slist[0], kU);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(std::hypot(slist[4 * i + 2] - slist[4 * i], slist[4 * i + 3] - slist[4 * i + 1]),
                20, 1e-8);
  }
  for (const int32_t bad : {-1, INT32_MAX - 1, INT32_MIN}) {
    n = bad;
    EXPECT_EQ(
        QX_JCL_RA3R(&x1, &y1, &far, &y2, &px, &py, &r2, &r, list, slist, &n, &l1, &l2, &l3, &t),
        QX_ARGUMENT_ERROR);
    EXPECT_EQ(n, bad);
  }
}

TEST(ApiSpiralChains, CompoundSpiralPlacedOnALine) {
  // Line 1 along +x, P right of it: clockwise; the compound spiral from 100
  // into 300 ends centred on P.
  const double far = 1000;
  const double px = 500, py = -100, r2 = 300, r1 = 100;
  struct Out {
    double a[7], b[7], xa, ya, xb, yb, rs, la;
  };
  auto init = [](Out& o, double l2) {
    for (int i = 0; i < 7; ++i) o.a[i] = o.b[i] = kU;
    o.a[2] = 60;
    o.b[2] = l2;
    o.xa = o.ya = o.xb = o.yb = o.rs = o.la = kU;
  };
  auto call = [&](int which, Out& o, int32_t flag) {
    if (which == 0)
      return QX_JCL_RA4A(&x1, &y1, &far, &y2, &px, &py, &r2, &r1, &o.a[0], &o.a[1], &o.a[2],
                         &o.a[3], &o.a[4], &o.a[5], &o.a[6], &o.b[0], &o.b[1], &o.b[2], &o.b[3],
                         &o.b[4], &o.b[5], &o.b[6], &o.xa, &o.ya, &o.xb, &o.yb, &o.rs, &o.la);
    if (which == 1)
      return QX_JCL_RA4B(&x1, &y1, &far, &y2, &px, &py, &r2, &r1, &o.a[0], &o.a[1], &o.a[2],
                         &o.a[3], &o.a[4], &o.a[5], &o.a[6], &o.b[0], &o.b[1], &o.b[2], &o.b[3],
                         &o.b[4], &o.b[5], &o.b[6], &o.xa, &o.ya, &o.xb, &o.yb, &o.rs, &o.la);
    return QX_JCL_RA4(&x1, &y1, &far, &y2, &px, &py, &r2, &r1, &flag, &o.a[0], &o.a[1], &o.a[2],
                      &o.a[3], &o.a[4], &o.a[5], &o.a[6], &o.b[0], &o.b[1], &o.b[2], &o.b[3],
                      &o.b[4], &o.b[5], &o.b[6], &o.xa, &o.ya, &o.xb, &o.yb, &o.rs, &o.la);
  };
  Out a, b;
  init(a, 80);
  init(b, 80);
  ASSERT_EQ(call(0, a, 0), 0);
  ASSERT_EQ(call(1, b, 0), 0);
  for (const Out* o : {&a, &b}) {
    EXPECT_EQ(o->rs, 100.0);
    EXPECT_EQ(o->a[2], 60.0);  // lengths are inputs
    EXPECT_EQ(o->b[2], 80.0);
    EXPECT_NEAR(o->b[0], 100.0, 1e-9);
    EXPECT_NEAR(o->b[1], 300.0, 1e-9);
    double cx = 0, cy = 0;
    final_centre(o->b, cx, cy);
    EXPECT_NEAR(cx, px, 1e-7);
    EXPECT_NEAR(cy, py, 1e-7);
    EXPECT_NEAR(o->a[4], 0.0, 1e-9);
    EXPECT_EQ(o->xb, o->b[3]);
    EXPECT_EQ(o->yb, o->b[4]);
  }
  EXPECT_LT(a.a[3], b.a[3]);
  for (const int32_t flag : {1, 0}) {
    Out s;
    init(s, 80);
    ASSERT_EQ(call(2, s, flag), 0);
    EXPECT_EQ(s.a[3], (flag == 1 ? a : b).a[3]);
    EXPECT_EQ(s.la, (flag == 1 ? a : b).la);
  }
  // Longer than 2.5065^2 * 100 * (1 - 1/3) = 418.8: 2, nothing but rs and
  // the arc's start (x1, y1) written.
  Out bad;
  init(bad, 420);
  EXPECT_EQ(call(1, bad, 0), 2);
  EXPECT_EQ(bad.rs, 100.0);
  EXPECT_EQ(bad.xa, x1);
  EXPECT_EQ(bad.b[3], kU);
  EXPECT_EQ(bad.la, kU);
}

TEST(ApiSpiralChains, SpiralArcSpiralEndingOnTheArcsOwnCircleHasNoPlacement) {
  // R2 = R and spirals 2 and 3 shorter than 0.1 (zero-length elements): the
  // final circle is the arc's own circle, centred on M, and the turn about M
  // had no direction (status -1 with radii of infinity and a chain at the
  // origin). No placement: 5, the spirals, the arc's end and its length
  // unwritten, rs written.
  const double x1 = -75, y1 = 75, x2 = 75, y2 = 75;
  for (const double r : {0.001, 100.0}) {
    for (const bool on_line : {true, false}) {
      const double px = 75, py = on_line ? 75 : 75 - r, r2 = r, r1 = r;
      for (int which = 0; which < 2; ++which) {
        double o[27];
        for (double& v : o) v = kU;
        o[2] = 0.001;
        o[9] = o[16] = 0.0;
        const int32_t rc = (which == 0 ? QX_JCL_RA3A : QX_JCL_RA3B)(
            &x1, &y1, &x2, &y2, &px, &py, &r2, &r1, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
            &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17],
            &o[18], &o[19], &o[20], &o[21], &o[22], &o[23], &o[24], &o[25], &o[26]);
        SCOPED_TRACE(::testing::Message() << r << (on_line ? " on line 1" : " at r") << which);
        EXPECT_EQ(rc, 5);
        EXPECT_EQ(o[25], r);  // clockwise: P on line 1 or right of it
        for (const int i :
             {0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 23, 24, 26})
          EXPECT_EQ(o[i], kU) << i;
      }
    }
  }
}

TEST(ApiSpiralChains, CompoundSpiralEndingOnTheArcsOwnCircleHasNoPlacement) {
  // R2 = R1 and a compound spiral shorter than 0.1 (a zero-length element):
  // its end circle is the arc's own circle, centred on M. The turn about M
  // that should carry that centre onto the parallel through P had no
  // direction (status -1 with radii of infinity and a chain at the origin).
  // No placement: 5, with nothing but rs and the arc's start written.
  const double x1 = -75, y1 = 75, x2 = 75, y2 = 75;
  for (const double r : {0.001, 100.0}) {
    for (const bool on_line : {true, false}) {
      // P on line 1's end, or on the parallel at r, where M lies.
      const double px = 75, py = on_line ? 75 : 75 - r, r2 = r, r1 = r, l = 0.0063;
      for (int which = 0; which < 2; ++which) {
        double o[20];
        for (double& v : o) v = kU;
        o[2] = o[9] = l;
        const int32_t rc = (which == 0 ? QX_JCL_RA4A : QX_JCL_RA4B)(
            &x1, &y1, &x2, &y2, &px, &py, &r2, &r1, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
            &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17],
            &o[18], &o[19]);
        SCOPED_TRACE(::testing::Message() << r << (on_line ? " on line 1" : " at r") << which);
        EXPECT_EQ(rc, 5);
        EXPECT_EQ(o[18], r);  // clockwise: P on line 1 or right of it
        EXPECT_EQ(o[14], x1);
        EXPECT_EQ(o[15], y1);
        for (const int i : {0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 16, 17, 19})
          EXPECT_EQ(o[i], kU) << i;
      }
    }
  }
}

}  // namespace

}  // namespace tarvik::test_api_vertex_transitions
