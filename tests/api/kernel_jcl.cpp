// Transition limits, egg windows and the arc and segment point queries of
// the JCL family through the public header.
#include <gtest/gtest.h>

#include <cmath>

#include "tarvik.h"

namespace tarvik::test_api_kernel_jcl {

namespace {

constexpr double kU = 12345.0;  // an output the entry must not write
const double kPi = std::acos(-1.0);

// The turn at (0, 0) is a right angle, so with r = 100 the limit written to w is 2 * 100 * pi / 2
// = 314.16, twice the radius times the deflection. Lengths of 150 + 150 = 300 stay under it and
// give 0; 160 + 160 = 320 do not and give 1.
TEST(ApiTransitionLimits, VertexFeasibility) {
  const double x1 = -100, y1 = 0, xv = 0, yv = 0, x2 = 0, y2 = 100, r = 100;
  double l1 = 150, l2 = 150, w = kU;
  EXPECT_EQ(QX_JCL_F17(&x1, &y1, &xv, &yv, &x2, &y2, &l1, &l2, &r, &w), 0);
  EXPECT_NEAR(w, 100 * kPi, 1e-9);
  l1 = l2 = 160;
  EXPECT_EQ(QX_JCL_F17(&x1, &y1, &xv, &yv, &x2, &y2, &l1, &l2, &r, &w), 1);
  // Three points on one line: no deflection, no room for clothoids.
  const double x3 = 100, y3 = 0;
  l1 = l2 = 1;
  EXPECT_EQ(QX_JCL_F17(&x1, &y1, &xv, &yv, &x3, &y3, &l1, &l2, &r, &w), 1);
  EXPECT_NEAR(w, 0.0, 1e-9);
}

TEST(ApiTransitionLimits, IntermediateRadii) {
  const double x1 = 0, y1 = 0, r1 = 10, x2 = 5, y2 = 0, r2 = 50;
  double t[6] = {kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(QX_JCL_F18(&x1, &y1, &r1, &x2, &y2, &r2, t), 3);
  const double want[6] = {25.03, 1e20, 15.03, 49.97, 0.03, 9.97};
  // Neighbouring doubles near 1e20 are 16384 apart, so the bound of 1e-6 asks t[1] to equal 1e20
  // exactly.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(t[i], want[i], 1e-6) << i;
  double u[6] = {kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(QX_JCL_F18(&x1, &y1, &r1, &x1, &y1, &r2, u), 0);  // concentric
  EXPECT_EQ(u[0], kU);
}

TEST(ApiTransitionLimits, RadiiMustBePositive) {
  double a = kU, b = kU;
  const double r1 = 100, r2 = 100, zero = 0, neg = -50, nan = std::nan("");
  EXPECT_EQ(QX_JCL_F21(&r1, &r2, &a, &b), 0);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  const double q = 0.001;
  for (const double* bad : {&zero, &neg, &nan}) {
    a = b = kU;
    EXPECT_EQ(QX_JCL_F21(&r1, bad, &a, &b), QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_JCL_F21(bad, &r1, &a, &b), QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_JCL_F22(bad, &r1, &a, &b), QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_JCL_F22(&r1, bad, &a, &b), QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_JCL_F40(bad, &q, &a, &b), QX_ARGUMENT_ERROR);
    // The outputs are reset once per bad radius and read after all five calls, so a write by any
    // one of them shows here.
    EXPECT_EQ(a, kU);
    EXPECT_EQ(b, kU);
  }
  EXPECT_EQ(QX_ARGUMENT_ERROR, INT32_MIN);
}

TEST(ApiTransitionLimits, EggWindowBoundsAndBracket) {
  const double big = 100, small = 50;
  double hi = kU, lo = kU;
  // F21 hands back the upper bound before the lower one; F22 and F40 below hand back the lower one
  // first.
  EXPECT_EQ(QX_JCL_F21(&big, &small, &hi, &lo), 0);
  EXPECT_GT(lo, 0.0);
  EXPECT_LT(lo, hi);
  EXPECT_LT(hi, 50.0);  // below the difference of the radii
  const double ra = 200, rb = 500;
  double lmin = kU, lmax = kU;
  EXPECT_EQ(QX_JCL_F22(&ra, &rb, &lmin, &lmax), 0);
  EXPECT_NEAR(lmin, 0.5, 1e-12);
  // The factor 0.6 is 1 - 200 / 500, which puts lmax near 751.2. The long decimals matter: a plain
  // 3.13 would move the expected value by about 2.7e-5, far beyond the 1e-9 allowed.
  EXPECT_NEAR(lmax, 0.6 * 2 * 200 * 3.130000114440918, 1e-9);
  const double r = 100, q = 0.001;
  EXPECT_EQ(QX_JCL_F40(&r, &q, &lo, &hi), 0);
  EXPECT_EQ(lo, 1.0);
  EXPECT_NEAR(hi, 200 * 3.119999885559082, 1e-9);
}

TEST(ApiPointQueries, ArcSegmentAndInterval) {
  const double x1 = 1, y1 = 0, x2 = -1, y2 = 0, b = 1, px = 0, py = -2;
  double xn = kU, yn = kU, d = kU;
  // The arc runs counter-clockwise from (1, 0) over (0, 1) to (-1, 0). The full circle comes
  // closest to (0, -2) at (0, -1), which is off the arc, so the foot is (0, 1). The point lies 3
  // to the left of the direction there, hence d = -3.
  EXPECT_EQ(QX_JCL_F46(&x1, &y1, &x2, &y2, &b, &px, &py, &xn, &yn, &d), 1);
  EXPECT_NEAR(xn, 0.0, 1e-12);
  EXPECT_NEAR(yn, 1.0, 1e-12);
  EXPECT_NEAR(d, -3.0, 1e-12);
  const double zero = 0, sx = 3, sy = 5;  // bulge 0: the segment
  EXPECT_EQ(QX_JCL_F46(&x1, &y1, &x2, &y2, &zero, &zero, &sy, &xn, &yn, &d), 1);
  EXPECT_EQ(xn, 0.0);
  EXPECT_EQ(d, 5.0);  // right of the direction -x
  xn = yn = d = kU;
  // The foot (3, 0) lies past the segment's ends at x = 1 and x = -1: the answer is 0 and the
  // outputs stay as they were.
  EXPECT_EQ(QX_JCL_F46(&x1, &y1, &x2, &y2, &zero, &sx, &sy, &xn, &yn, &d), 0);
  EXPECT_EQ(xn, kU);

  const double a1 = 0, a2 = 0, b1 = 10, b2 = 0, qx = 12, qy = 1;
  double fx = kU, fy = kU;
  // Unlike F46, this query works on the unbounded line: x = 12 is past the end at 10 and still
  // gets its foot. Its 0 means success, where F46 reports a foot with 1.
  EXPECT_EQ(QX_JCL_F47(&a1, &a2, &b1, &b2, &qx, &qy, &fx, &fy, &d), 0);
  EXPECT_EQ(fx, 12.0);
  EXPECT_EQ(fy, 0.0);
  EXPECT_EQ(d, -1.0);

  const double tx = 3, ty = 4, rr = 2;
  double lo = kU, hi = kU;
  EXPECT_EQ(QX_JCL_F27(&a1, &a2, &b1, &b2, &tx, &ty, &rr, &lo, &hi), 0);
  EXPECT_NEAR(lo, 0.2, 1e-8);
  EXPECT_NEAR(hi, 5.8, 1e-8);
}

}  // namespace

}  // namespace tarvik::test_api_kernel_jcl
