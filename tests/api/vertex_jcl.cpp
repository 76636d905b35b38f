// The vertex-curve entries of the JCL family through the public header, on
// the right-angled figure X1 = (0, 0), V = (100, 0), X2 = (100, -100) (a
// clothoid turn of 90 degrees): each argument in its place.
#include <gtest/gtest.h>

#include <cmath>

#include "tarvik.h"

namespace tarvik::test_api_vertex_jcl {

namespace {

constexpr double kU = 12345.0;  // an output the entry must not write
const double kPi = std::acos(-1.0);
const double x1 = 0, y1 = 0, xv = 100, yv = 0, x2 = 100, y2 = -100;

TEST(ApiVertexArcs, ByRadiusLengthAndTangentPoints) {
  double r = 50, xc = kU, yc = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = kU;
  EXPECT_EQ(QX_JCL_C1(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 0);
  const double want[] = {50, 50, -50, 50, 0, 100, -50, 25 * kPi};
  auto expect = [&](const char* what) {
    const double got[] = {r, xc, yc, t1x, t1y, t2x, t2y, lc};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " value " << i;
  };
  expect("C1");
  r = xc = yc = t1x = t1y = t2x = t2y = kU;
  EXPECT_EQ(QX_JCL_C2(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 0);
  expect("C2");
  r = xc = yc = t2x = t2y = lc = kU;
  EXPECT_EQ(QX_JCL_C3(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 0);
  expect("C3");
  r = xc = yc = t1x = t1y = lc = kU;
  EXPECT_EQ(QX_JCL_C4(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 0);
  expect("C4");
  // Tangent points beyond both segments.
  r = 150;
  EXPECT_EQ(QX_JCL_C1(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 3);
}

TEST(ApiVertexArcs, SignedLengthAndEitherTangent) {
  double r = kU, xc = kU, yc = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = -100, la = kU;
  EXPECT_EQ(
      QX_JCL_C2P(&x1, &y1, &xv, &yv, &x2, &y2, &lc, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &la), 0);
  const double rl = 200 / (3 * kPi);  // the long arc: |lc| / (pi + e)
  EXPECT_NEAR(r, rl, 1e-12);
  EXPECT_NEAR(t1x, 100, 1e-12);  // the ahead tangent's point first
  EXPECT_NEAR(t1y, -rl, 1e-12);
  EXPECT_NEAR(t2x, 100 - rl, 1e-12);
  EXPECT_NEAR(t2y, 0, 1e-12);
  EXPECT_EQ(la, 100.0);

  // P on the ahead tangent: the long arc from it; C4P the short arc to it.
  const double px = 100, py = -50;
  double ox = kU, oy = kU;
  lc = kU;
  EXPECT_EQ(QX_JCL_C3P(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &px, &py, &ox, &oy, &lc), 0);
  EXPECT_NEAR(r, 50, 1e-9);
  EXPECT_NEAR(ox, 50, 1e-9);
  EXPECT_NEAR(oy, 0, 1e-9);
  EXPECT_NEAR(lc, 75 * kPi, 1e-9);
  ox = oy = lc = kU;
  EXPECT_EQ(QX_JCL_C4P(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &ox, &oy, &px, &py, &lc), 0);
  EXPECT_NEAR(ox, 50, 1e-9);
  EXPECT_NEAR(lc, 25 * kPi, 1e-9);
  // P at the vertex: everything at V; P off both tangents: 4, nothing written.
  const double vx = 100, vy = 0, qx = 30, qy = 20;
  EXPECT_EQ(QX_JCL_C3P(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &vx, &vy, &ox, &oy, &lc), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(xc, 100.0);
  EXPECT_EQ(lc, 0.0);
  r = xc = yc = ox = oy = lc = kU;
  EXPECT_EQ(QX_JCL_C4P(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &ox, &oy, &qx, &qy, &lc), 4);
  EXPECT_EQ(r, kU);
  EXPECT_EQ(lc, kU);
  // Three points on one line: 6, nothing written.
  const double x3 = 200, y3 = 0;
  r = 50;
  EXPECT_EQ(QX_JCL_C1(&x1, &y1, &xv, &yv, &x3, &y3, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 6);
  EXPECT_EQ(r, 50.0);
  EXPECT_EQ(xc, kU);
}

struct PairOut {
  double r = kU, xc = kU, yc = kU, shift = kU, apex = kU;
  double e1[7] = {kU, kU, kU, kU, kU, kU, kU}, e2[7] = {kU, kU, kU, kU, kU, kU, kU};
};

TEST(ApiVertexSpirals, FourWaysToTheSamePair) {
  PairOut a, b, c, d;
  const double r = 50;
  EXPECT_EQ(QX_JCL_B1(&x1, &y1, &xv, &yv, &x2, &y2, &r, &a.xc, &a.yc, &a.shift, &a.apex, &a.e1[0],
                      &a.e1[1], &a.e1[2], &a.e1[3], &a.e1[4], &a.e1[5], &a.e1[6], &a.e2[0],
                      &a.e2[1], &a.e2[2], &a.e2[3], &a.e2[4], &a.e2[5], &a.e2[6]),
            0);
  EXPECT_EQ(a.e1[0], 1e20);
  EXPECT_EQ(a.e1[1], 50.0);
  EXPECT_NEAR(a.e1[2], 25 * kPi, 1e-9);
  EXPECT_EQ(a.e2[0], 50.0);
  EXPECT_EQ(a.e2[1], 1e20);
  EXPECT_NEAR(a.e1[3], 6.50, 0.01);  // T about 93.5
  EXPECT_NEAR(a.e2[3], 80.3, 0.05);  // the apex
  EXPECT_NEAR(a.e2[4], -19.7, 0.05);
  EXPECT_NEAR(a.apex, 27.8, 0.05);
  EXPECT_NEAR(a.shift, 5.03, 0.005);
  EXPECT_NEAR(a.xc, 45.0, 0.05);
  EXPECT_NEAR(a.yc, -55.0, 0.05);
  const double xt = a.e1[3], yt = a.e1[4], xe = 100, ye = a.e1[3] - 100, lt = 50 * kPi;
  EXPECT_EQ(QX_JCL_B2(&x1, &y1, &xv, &yv, &x2, &y2, &xt, &yt, &b.xc, &b.yc, &b.shift, &b.apex,
                      &b.e1[0], &b.e1[1], &b.e1[2], &b.e1[3], &b.e1[4], &b.e1[5], &b.e1[6],
                      &b.e2[0], &b.e2[1], &b.e2[2], &b.e2[3], &b.e2[4], &b.e2[5], &b.e2[6]),
            0);
  EXPECT_EQ(QX_JCL_B3(&x1, &y1, &xv, &yv, &x2, &y2, &xe, &ye, &c.xc, &c.yc, &c.shift, &c.apex,
                      &c.e1[0], &c.e1[1], &c.e1[2], &c.e1[3], &c.e1[4], &c.e1[5], &c.e1[6],
                      &c.e2[0], &c.e2[1], &c.e2[2], &c.e2[3], &c.e2[4], &c.e2[5], &c.e2[6]),
            0);
  EXPECT_EQ(QX_JCL_B4(&x1, &y1, &xv, &yv, &x2, &y2, &lt, &d.r, &d.xc, &d.yc, &d.shift, &d.apex,
                      &d.e1[0], &d.e1[1], &d.e1[2], &d.e1[3], &d.e1[4], &d.e1[5], &d.e1[6],
                      &d.e2[0], &d.e2[1], &d.e2[2], &d.e2[3], &d.e2[4], &d.e2[5], &d.e2[6]),
            0);
  EXPECT_NEAR(d.r, 50, 1e-9);
  for (const PairOut* o : {&b, &c, &d}) {
    EXPECT_NEAR(o->xc, a.xc, 1e-9);
    EXPECT_NEAR(o->yc, a.yc, 1e-9);
    EXPECT_NEAR(o->shift, a.shift, 1e-9);
    EXPECT_NEAR(o->apex, a.apex, 1e-9);
    for (int i = 0; i < 7; ++i) {
      EXPECT_NEAR(o->e1[i], a.e1[i], 1e-9);
      EXPECT_NEAR(o->e2[i], a.e2[i], 1e-9);
    }
  }
  // No pair of radius 0: 7, nothing written.
  PairOut z;
  const double zero = 0;
  EXPECT_EQ(QX_JCL_B1(&x1, &y1, &xv, &yv, &x2, &y2, &zero, &z.xc, &z.yc, &z.shift, &z.apex,
                      &z.e1[0], &z.e1[1], &z.e1[2], &z.e1[3], &z.e1[4], &z.e1[5], &z.e1[6],
                      &z.e2[0], &z.e2[1], &z.e2[2], &z.e2[3], &z.e2[4], &z.e2[5], &z.e2[6]),
            7);
  EXPECT_EQ(z.xc, kU);
  EXPECT_EQ(z.e1[0], kU);
}

struct SasOut {
  double r, xc = kU, yc = kU, xa1 = kU, ya1 = kU, xa2 = kU, ya2 = kU, lc = kU, p1 = kU, p2 = kU;
  double c1[7] = {kU, kU, kU, kU, kU, kU, kU}, c2[7] = {kU, kU, kU, kU, kU, kU, kU};
  explicit SasOut(double radius) : r(radius) {}
};

using SasEntry = int32_t (*)(const double*, const double*, const double*, const double*,
                             const double*, const double*, const double*, const double*, double*,
                             double*, double*, double*, double*, double*, double*, double*, double*,
                             double*, double*, double*, double*, double*, double*, double*, double*,
                             double*, double*, double*, double*, double*, double*, double*);

int32_t call(SasEntry entry, double l1, double l2, SasOut& o) {
  return entry(&x1, &y1, &xv, &yv, &x2, &y2, &l1, &l2, &o.r, &o.xc, &o.yc, &o.xa1, &o.ya1, &o.xa2,
               &o.ya2, &o.lc, &o.c1[0], &o.c1[1], &o.c1[2], &o.c1[3], &o.c1[4], &o.c1[5], &o.c1[6],
               &o.p1, &o.c2[0], &o.c2[1], &o.c2[2], &o.c2[3], &o.c2[4], &o.c2[5], &o.c2[6], &o.p2);
}

TEST(ApiVertexSpiralArcSpiral, ThreeForms) {
  // Without clothoids: the arc of QX_JCL_C1, the short way or (loop) the
  // long way round.
  SasOut d(50), s(50), p(50);
  EXPECT_EQ(call(QX_JCL_D1, 0, 0, d), 0);
  EXPECT_EQ(call(QX_JCL_D1S, 0, 0, s), 0);
  EXPECT_EQ(call(QX_JCL_D1P, 0, 0, p), 0);
  EXPECT_EQ(d.r, 50.0);
  EXPECT_EQ(s.r, -50.0);
  EXPECT_NEAR(d.lc, 25 * kPi, 1e-9);
  EXPECT_NEAR(s.lc, 75 * kPi, 1e-9);
  EXPECT_NEAR(p.lc, 25 * kPi, 1e-9);
  for (const SasOut* o : {&d, &s, &p}) {
    EXPECT_NEAR(o->xc, 50, 1e-9);
    EXPECT_NEAR(o->yc, -50, 1e-9);
    EXPECT_NEAR(o->xa1, 50, 1e-9);
    EXPECT_NEAR(o->ya2, -50, 1e-9);
    EXPECT_EQ(o->p1, kU);
    EXPECT_EQ(o->p2, kU);
  }
  // With clothoids: their records and shifts in place.
  SasOut c(50);
  EXPECT_EQ(call(QX_JCL_D1, 20, 30, c), 0);
  EXPECT_EQ(c.c1[0], 1e20);
  EXPECT_EQ(c.c1[1], 50.0);
  EXPECT_NEAR(c.c1[2], 20.0, 1e-12);
  EXPECT_EQ(c.c2[0], 50.0);
  EXPECT_EQ(c.c2[1], 1e20);
  EXPECT_NEAR(c.c2[2], 30.0, 1e-12);
  EXPECT_EQ(c.c2[3], c.xa2);
  EXPECT_EQ(c.c2[4], c.ya2);
  EXPECT_NEAR(c.p1, 20.0 * 20.0 / (24.0 * 50.0), 1e-3);  // about L^2 / 24 R
  EXPECT_NEAR(c.p2, 30.0 * 30.0 / (24.0 * 50.0), 1e-2);
  EXPECT_NEAR(c.lc, 50 * kPi / 2 - 25, 1e-9);  // the deflection less both tangent angles
  // Too long for the deflection: 5 from D1, built by D1P; nothing written on 5.
  SasOut f(50), g(50);
  EXPECT_EQ(call(QX_JCL_D1, 90, 90, f), 5);
  EXPECT_EQ(f.xc, kU);
  EXPECT_EQ(f.r, 50.0);
  EXPECT_LE(call(QX_JCL_D1P, 90, 90, g), 3);
}

struct RatioOut {
  double xc = kU, yc = kU, v[4] = {kU, kU, kU, kU};
  double e1[7] = {kU, kU, kU, kU, kU, kU, kU}, e2[7] = {kU, kU, kU, kU, kU, kU, kU};
};

// K = 2 at the right angle: 60 then 30 degrees, each clothoid 2 tau r long;
// the lengths, the start distance and the end distance rebuild the pair.
TEST(ApiVertexSpirals, AsymmetricPairs) {
  const double r = 20, k = 2;
  RatioOut a, b, c, d;
  EXPECT_EQ(QX_JCL_B7(&x1, &y1, &xv, &yv, &x2, &y2, &r, &k, &a.xc, &a.yc, &a.v[0], &a.v[1], &a.v[2],
                      &a.v[3], &a.e1[0], &a.e1[1], &a.e1[2], &a.e1[3], &a.e1[4], &a.e1[5], &a.e1[6],
                      &a.e2[0], &a.e2[1], &a.e2[2], &a.e2[3], &a.e2[4], &a.e2[5], &a.e2[6]),
            0);
  EXPECT_EQ(a.e1[0], 1e20);
  EXPECT_NEAR(a.e1[2], 2 * (kPi / 3) * r, 1e-9);
  EXPECT_NEAR(a.e2[2], 2 * (kPi / 6) * r, 1e-9);
  EXPECT_EQ(a.e2[0], 20.0);
  EXPECT_NEAR(a.e1[4], 0.0, 1e-9);  // starts on the back tangent
  double rr = kU;
  b.e1[2] = a.e1[2];
  b.e2[2] = a.e2[2];
  EXPECT_EQ(QX_JCL_B8(&x1, &y1, &xv, &yv, &x2, &y2, &rr, &b.xc, &b.yc, &b.v[0], &b.v[1], &b.v[2],
                      &b.v[3], &b.e1[0], &b.e1[1], &b.e1[2], &b.e1[3], &b.e1[4], &b.e1[5], &b.e1[6],
                      &b.e2[0], &b.e2[1], &b.e2[2], &b.e2[3], &b.e2[4], &b.e2[5], &b.e2[6]),
            0);
  EXPECT_NEAR(rr, 20, 1e-9);
  // B5 from a point above V at the start's distance: only the distance counts.
  const double sx = xv, sy = xv - a.e1[3];
  EXPECT_EQ(
      QX_JCL_B5(&x1, &y1, &xv, &yv, &x2, &y2, &sx, &sy, &k, &c.xc, &c.yc, &c.v[0], &c.v[1], &c.v[2],
                &c.v[3], &c.e1[0], &c.e1[1], &c.e1[2], &c.e1[3], &c.e1[4], &c.e1[5], &c.e1[6],
                &c.e2[0], &c.e2[1], &c.e2[2], &c.e2[3], &c.e2[4], &c.e2[5], &c.e2[6]),
      0);
  for (const RatioOut* o : {&b, &c}) {
    EXPECT_NEAR(o->xc, a.xc, 1e-8);
    EXPECT_NEAR(o->yc, a.yc, 1e-8);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(o->v[i], a.v[i], 1e-8);
    for (int i = 0; i < 7; ++i) {
      EXPECT_NEAR(o->e1[i], a.e1[i], 1e-8 * (1 + std::fabs(a.e1[i])));
      EXPECT_NEAR(o->e2[i], a.e2[i], 1e-8 * (1 + std::fabs(a.e2[i])));
    }
  }
  // B9 from a point 40 below V: the pair ends on the ahead tangent there.
  const double qx = 100, qy = -40;
  EXPECT_EQ(
      QX_JCL_B9(&x1, &y1, &xv, &yv, &x2, &y2, &qx, &qy, &k, &d.xc, &d.yc, &d.v[0], &d.v[1], &d.v[2],
                &d.v[3], &d.e1[0], &d.e1[1], &d.e1[2], &d.e1[3], &d.e1[4], &d.e1[5], &d.e1[6],
                &d.e2[0], &d.e2[1], &d.e2[2], &d.e2[3], &d.e2[4], &d.e2[5], &d.e2[6]),
      0);
  EXPECT_NEAR(d.e1[2] / d.e2[2], 2.0, 1e-9);
  EXPECT_EQ(d.e1[0], 1e20);
  // K = 5 asks for 75 and 15 degrees, K = 1/5 the same the other way round;
  // 90 degrees split 1 : 10000 cannot be built.
  const double big = 10000, small = 1e-4;
  RatioOut z;
  EXPECT_EQ(
      QX_JCL_B7(&x1, &y1, &xv, &yv, &x2, &y2, &r, &big, &z.xc, &z.yc, &z.v[0], &z.v[1], &z.v[2],
                &z.v[3], &z.e1[0], &z.e1[1], &z.e1[2], &z.e1[3], &z.e1[4], &z.e1[5], &z.e1[6],
                &z.e2[0], &z.e2[1], &z.e2[2], &z.e2[3], &z.e2[4], &z.e2[5], &z.e2[6]),
      5);
  EXPECT_EQ(
      QX_JCL_B7(&x1, &y1, &xv, &yv, &x2, &y2, &r, &small, &z.xc, &z.yc, &z.v[0], &z.v[1], &z.v[2],
                &z.v[3], &z.e1[0], &z.e1[1], &z.e1[2], &z.e1[3], &z.e1[4], &z.e1[5], &z.e1[6],
                &z.e2[0], &z.e2[1], &z.e2[2], &z.e2[3], &z.e2[4], &z.e2[5], &z.e2[6]),
      4);
  EXPECT_EQ(z.xc, kU);
  EXPECT_EQ(z.e1[0], kU);
}

// Two lines meeting at (100, 0): pairs from (0, 0) and (40, 0) onto the line
// x = 100 and back end where they started.
TEST(ApiVertexSpirals, PairsBetweenTwoLines) {
  const double p1x = 0, p1y = 0, p2x = 40, p2y = 0, p3x = 100, p3y = 10, p4x = 100, p4y = -500;
  const double k = 1.5;
  double l1a = kU, l2a = kU, l1b = kU, l2b = kU, ra = kU, rb = kU, e1x = kU, e1y = kU, e2x = kU,
         e2y = kU, ax = kU, ay = kU, bx = kU, by = kU;
  EXPECT_EQ(QX_JCL_FB2(&p1x, &p1y, &p2x, &p2y, &p3x, &p3y, &p4x, &p4y, &k, &l1a, &l2a, &l1b, &l2b,
                       &ra, &rb, &e1x, &e1y, &e2x, &e2y, &ax, &ay, &bx, &by),
            0);
  EXPECT_NEAR(e1x, 0, 1e-8);
  EXPECT_NEAR(e2x, 40, 1e-8);
  EXPECT_NEAR(l1a / l2a, 1.5, 1e-9);
  EXPECT_NEAR(l1b / l2b, 1.5, 1e-9);
  EXPECT_NEAR(l1a + l2a, ra * kPi, 1e-9);  // 2 r (tau1 + tau2), a right angle
  EXPECT_NEAR(ax, 100.0, 1e-9);
  EXPECT_NEAR(bx, 100.0, 1e-9);
  EXPECT_LT(by, ay);
  const double q3x = 0, q3y = 10, q4x = 50, q4y = 10;  // parallel to line 1
  l1a = kU;
  EXPECT_EQ(QX_JCL_FB2(&p1x, &p1y, &p2x, &p2y, &q3x, &q3y, &q4x, &q4y, &k, &l1a, &l2a, &l1b, &l2b,
                       &ra, &rb, &e1x, &e1y, &e2x, &e2y, &ax, &ay, &bx, &by),
            1);
  EXPECT_EQ(l1a, kU);
}

// The circles through (80, -20) at the right angle: radii 40 -/+ 20 sqrt 2.
TEST(ApiVertexArcs, ThroughAPoint) {
  const double px = 80, py = -20, tol = 1e-6;
  const double small = 40 - 20 * std::sqrt(2.0), large = 40 + 20 * std::sqrt(2.0);
  double rec[14], scaled[14];
  for (int i = 0; i < 14; ++i) rec[i] = scaled[i] = kU;
  int32_t n = -7, m = -7;
  EXPECT_EQ(QX_JCL_C5S(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, rec, &n, &tol), 0);
  EXPECT_EQ(QX_JCL_C6(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, scaled, &m), 0);
  ASSERT_EQ(n, 2);
  ASSERT_EQ(m, 2);
  for (const double* l : {rec, scaled}) {
    EXPECT_NEAR(l[2], -small, 1e-5);
    EXPECT_NEAR(l[0], 100 - small, 1e-5);
    EXPECT_NEAR(l[9], large, 1e-5);
    EXPECT_NEAR(l[8], -large, 1e-5);
  }
  double r = kU, xc = kU, yc = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = kU;
  EXPECT_EQ(
      QX_JCL_C5(&x1, &y1, &xv, &yv, &x2, &y2, &px, &py, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc),
      0);
  EXPECT_NEAR(r, large, 0.01);
  EXPECT_NEAR(t1x, 100 - r, 1e-9);
  EXPECT_NEAR(t2y, -r, 1e-9);
  EXPECT_NEAR(lc, kPi / 2 * r, 1e-9);
  // Outside the angle: no circle.
  const double qx = 50, qy = 20;
  r = kU;
  n = m = -7;
  EXPECT_EQ(
      QX_JCL_C5(&x1, &y1, &xv, &yv, &x2, &y2, &qx, &qy, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc),
      1);
  EXPECT_EQ(r, kU);
  EXPECT_EQ(QX_JCL_C5S(&x1, &y1, &xv, &yv, &x2, &y2, &qx, &qy, rec, &n, &tol), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(QX_JCL_C6(&x1, &y1, &xv, &yv, &x2, &y2, &qx, &qy, scaled, &m), 1);
  EXPECT_EQ(m, 0);
}

struct ThroughOut {
  double r, xa1 = kU, ya1 = kU, xa2 = kU, ya2 = kU, lc = kU, p1 = kU, p2 = kU;
  double c1[7] = {kU, kU, kU, kU, kU, kU, kU}, c2[7] = {kU, kU, kU, kU, kU, kU, kU};
  explicit ThroughOut(double radius) : r(radius) {}
};

using ThroughEntry = int32_t (*)(const double*, const double*, const double*, const double*,
                                 const double*, const double*, double*, const double*,
                                 const double*, double*, double*, double*, double*, double*,
                                 double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*, double*, double*, double*, double*, double*,
                                 double*, double*);

int32_t call(ThroughEntry entry, double xm, double ym, ThroughOut& o) {
  return entry(&x1, &y1, &xv, &yv, &x2, &y2, &o.r, &xm, &ym, &o.xa1, &o.ya1, &o.xa2, &o.ya2, &o.lc,
               &o.c1[0], &o.c1[1], &o.c1[2], &o.c1[3], &o.c1[4], &o.c1[5], &o.c1[6], &o.p1,
               &o.c2[0], &o.c2[1], &o.c2[2], &o.c2[3], &o.c2[4], &o.c2[5], &o.c2[6], &o.p2);
}

// The circle of radius 50 about (45, -55) stands 5 off both tangents: two
// equal clothoids of shift 5; about (50, -50) it touches both: the arc.
TEST(ApiVertexSpiralArcSpiral, ThroughAGivenCircle) {
  for (const ThroughEntry entry : {QX_JCL_D2, QX_JCL_D2P}) {
    ThroughOut o(50);
    EXPECT_EQ(call(entry, 45, -55, o), 0);
    EXPECT_EQ(o.r, 50.0);
    EXPECT_NEAR(o.p1, 5, 1e-9);
    EXPECT_NEAR(o.p2, 5, 1e-9);
    EXPECT_NEAR(o.c1[2], o.c2[2], 1e-9);
    EXPECT_NEAR(o.c1[4], 0, 1e-9);  // clothoid 1 starts on the back tangent
    EXPECT_NEAR(std::hypot(o.xa1 - 45, o.ya1 + 55), 50, 1e-9);
    ThroughOut a(50);
    EXPECT_EQ(call(entry, 50, -50, a), 0);
    EXPECT_NEAR(a.lc, 25 * kPi, 1e-9);
    EXPECT_EQ(a.c1[2], 0.0);
    EXPECT_EQ(a.c2[1], 1e20);
  }
  ThroughOut s(50);
  EXPECT_EQ(call(QX_JCL_D2S, 50, -50, s), 0);
  EXPECT_EQ(s.r, -50.0);
  EXPECT_NEAR(s.lc, 75 * kPi, 1e-9);
  ThroughOut c(50);
  EXPECT_EQ(call(QX_JCL_D2, 40, -40, c), 6);  // cuts both tangents
  EXPECT_EQ(c.xa1, kU);
}

using ScaledEntry = int32_t (*)(const double*, const double*, const double*, const double*,
                                const double*, const double*, const double*, const double*,
                                const double*, const double*, const double*, double*, double*,
                                double*, double*, double*, double*, double*, double*, double*,
                                double*, double*, double*, double*, double*, double*, double*,
                                double*, double*, double*, double*, double*, double*, double*,
                                double*);

// Without clothoids the tangent point (50, 0), or (100, -50) at the end,
// gives the arc of radius 50; with them the proportions are kept.
TEST(ApiVertexSpiralArcSpiral, ScaledFromATangentPoint) {
  const struct {
    ScaledEntry entry;
    double xt, yt;
  } cases[] = {{QX_JCL_D3, 50, 0},    {QX_JCL_D3S, 50, 0},    {QX_JCL_D3P, 50, 0},
               {QX_JCL_D4, 100, -50}, {QX_JCL_D4S, 100, -50}, {QX_JCL_D4P, 100, -50}};
  for (const auto& c : cases) {
    const double l0 = 0, r = 7;
    double o[24];
    for (double& v : o) v = kU;
    EXPECT_EQ(
        c.entry(&x1, &y1, &xv, &yv, &x2, &y2, &c.xt, &c.yt, &l0, &l0, &r, &o[0], &o[1], &o[2],
                &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13],
                &o[14], &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23]),
        0);
    EXPECT_NEAR(std::fabs(o[7]), 50, 1e-9);  // rf
    EXPECT_NEAR(o[0], 50, 1e-9);             // centre
    EXPECT_NEAR(o[1], -50, 1e-9);
  }
  const double xt = 30, yt = 0, l1 = 20, l2 = 10, r = 40;
  double o[24];
  EXPECT_EQ(
      QX_JCL_D3(&x1, &y1, &xv, &yv, &x2, &y2, &xt, &yt, &l1, &l2, &r, &o[0], &o[1], &o[2], &o[3],
                &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23]),
      0);
  EXPECT_NEAR(o[10] / o[7], 0.5, 1e-12);   // l1 : rf
  EXPECT_NEAR(o[18] / o[7], 0.25, 1e-12);  // l2 : rf
  EXPECT_EQ(o[11], 30.0);                  // clothoid 1 starts at the given point
  const double at_v = 100;
  o[7] = kU;
  EXPECT_EQ(
      QX_JCL_D3(&x1, &y1, &xv, &yv, &x2, &y2, &at_v, &yt, &l1, &l2, &r, &o[0], &o[1], &o[2], &o[3],
                &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12], &o[13], &o[14],
                &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23]),
      7);
  EXPECT_EQ(o[7], kU);
}

// The shift of a clothoid of length 50 from a straight into 100 (the
// radii in either order), and its inverse through QX_JCL_FA2.
TEST(ApiVertexLimits, ShiftForALength) {
  const double straight = 1e6, r = 100, l = 50;
  double p = kU, q = kU;
  EXPECT_EQ(QX_JCL_FA1(&straight, &r, &l, &p), 0);
  EXPECT_EQ(QX_JCL_FA1(&r, &straight, &l, &q), 0);
  EXPECT_EQ(p, q);
  EXPECT_NEAR(p, 1.0393446, 5e-8);
  double back = kU;
  EXPECT_EQ(QX_JCL_FA2(&straight, &r, &back, &p), 0);
  EXPECT_NEAR(back, 50.0, 1e-6);
  // Equal radii: no clothoid, p untouched.
  const double a = 200;
  q = kU;
  EXPECT_EQ(QX_JCL_FA1(&a, &a, &l, &q), 1);
  EXPECT_EQ(q, kU);
}

// Three maximal clothoids of radius 100 (length 6.26 * 100 each) turn
// through 9.39 rad; the final centre lies 205.74878 off the straight. The
// same figure by its length.
TEST(ApiVertexLimits, TurnsOfMaximalClothoids) {
  const double ra = 100, r = 100;
  double l = kU, l1 = kU, l2 = kU, d = kU;
  ASSERT_EQ(QX_JCL_FRA1(&ra, &r, &l, &l1, &l2, &d), 0);
  EXPECT_NEAR(l, 626.0, 1e-4);
  EXPECT_EQ(l1, l);
  EXPECT_EQ(l2, l);
  EXPECT_NEAR(d, 205.74878, 5e-6);
  double r2 = kU, m1 = kU, m2 = kU, e = kU;
  ASSERT_EQ(QX_JCL_FRA2(&ra, &r2, &l, &m1, &m2, &e), 0);
  EXPECT_NEAR(r2, 100.0, 1e-12);
  EXPECT_EQ(m1, l);
  EXPECT_NEAR(e, d, 1e-9);
  // A first radius below the final one cannot be turned at 3.13 rad.
  const double small = 90;
  l = l1 = l2 = d = kU;
  EXPECT_EQ(QX_JCL_FRA1(&ra, &small, &l, &l1, &l2, &d), 1);
  EXPECT_EQ(l, kU);
  EXPECT_EQ(d, kU);
}

}  // namespace

}  // namespace tarvik::test_api_vertex_jcl
