// Circles tangent to two circles through the public header: the figures of
// circles r 10 at (0, 0) and (30, 0) (and (40, 0)), in tables of exactly the
// size each routine is documented to fill.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "support/clothoid_oracle.hpp"
#include "tarvik.h"

namespace tarvik::test_api_tangent {

namespace {

const double x1 = 0, y1 = 0, r1 = 10, x2 = 30, y2 = 0, r2 = 10;

bool has_centre(const std::vector<double>& t, int n, double cx, double cy, double eps) {
  for (int j = 0; j < n; ++j) {
    if (std::hypot(t[7 * j] - cx, t[7 * j + 1] - cy) < eps) return true;
  }
  return false;
}

TEST(ApiTangent, GivenRadius) {
  std::vector<double> t(7 * 10, 0.0);
  const double R = 25, tol = 1e-6;
  // Three families of two, and the one circle around both at (15, 0).
  EXPECT_EQ(QX_JCL_OK1(&x1, &y1, &r1, &x2, &y2, &r2, &R, t.data(), &tol), 7);
  EXPECT_TRUE(has_centre(t, 7, 15, 0, 1e-12));
  EXPECT_TRUE(has_centre(t, 7, 15, std::sqrt(35.0 * 35.0 - 225.0), 1e-9));
  // R = 20: six circles, the same by the sweep.
  const double R20 = 20;
  EXPECT_EQ(QX_JCL_OK1(&x1, &y1, &r1, &x2, &y2, &r2, &R20, t.data(), &tol), 6);
  std::vector<double> s(7 * 10, 0.0);
  EXPECT_EQ(QX_J_OKR3R(&R20, &x1, &y1, &r1, &x2, &y2, &r2, s.data()), 6);
  for (int j = 0; j < 6; ++j) {
    EXPECT_TRUE(has_centre(t, 6, s[7 * j], s[7 * j + 1], 0.1)) << j;
    EXPECT_EQ(s[7 * j + 2], R20);
  }
  const double same = 0;
  EXPECT_EQ(QX_J_OKR3R(&R20, &x1, &y1, &r1, &x1, &same, &r2, s.data()), -1);
}

TEST(ApiTangent, TouchingCircle1AtAPoint) {
  std::vector<double> t(7 * 2, 0.0);
  const double px = 15, py = 20, tol = 1e-9;
  EXPECT_EQ(QX_JCL_OK2(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, t.data(), &tol), 2);
  for (int j = 0; j < 2; ++j) {
    EXPECT_NEAR(t[7 * j + 3], 6, 1e-12);  // where the ray towards P meets circle 1
    EXPECT_NEAR(t[7 * j + 4], 8, 1e-12);
  }
}

TEST(ApiTangent, ThroughAPoint) {
  const double px = 15, py = 20, tol = 1e-6;
  const double want[4][2] = {{15, 11.25}, {26.739, 6.875}, {3.261, 6.875}, {15, -6.25}};
  std::vector<double> t(7 * 4, 0.0);
  int32_t n = -1;
  const int32_t cap = 4;
  EXPECT_EQ(QX_JCL_OK4(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, t.data(), &n, &cap, &tol), 0);
  ASSERT_EQ(n, 4);
  std::vector<double> s(7 * 5, 0.0);
  const int32_t m = QX_J_OKR3U(&px, &py, &x1, &y1, &r1, &x2, &y2, &r2, s.data());
  ASSERT_EQ(m, 4);
  for (const auto& w : want) {
    EXPECT_TRUE(has_centre(t, n, w[0], w[1], 2e-3)) << w[0] << ", " << w[1];
    EXPECT_TRUE(has_centre(s, m, w[0], w[1], 5e-3)) << w[0] << ", " << w[1];
  }
  const int32_t bad = -1;
  n = 77;
  EXPECT_EQ(QX_JCL_OK4(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, t.data(), &n, &bad, &tol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, 77);
}

TEST(ApiTangent, GivenArcLength) {
  const double x3 = 40, L = 40, tol = 1e-6;
  std::vector<double> t(7 * 10, 0.0);
  int32_t n = -1;
  const int32_t cap = 10;
  EXPECT_EQ(QX_JCL_OK5(&x1, &y1, &r1, &x3, &y2, &r2, &L, t.data(), &n, &cap, &tol), 0);
  EXPECT_EQ(t[2], 999999.0);  // the outer tangent, 40 long
  EXPECT_TRUE(has_centre(t, n, 20, 5.743, 1e-3));
  EXPECT_TRUE(has_centre(t, n, 20, -5.743, 1e-3));
  const int32_t bad = -5;
  EXPECT_EQ(QX_JCL_OK5(&x1, &y1, &r1, &x3, &y2, &r2, &L, t.data(), &n, &bad, &tol),
            QX_ARGUMENT_ERROR);

  std::vector<double> s(7 * 20, 0.0);
  const double l2 = 20;
  const int32_t m = QX_J_OKR3L(&l2, &x1, &y1, &r1, &x2, &y2, &r2, s.data());
  ASSERT_GT(m, 0);
  ASSERT_LE(m, 20);
  for (int j = 0; j < m; ++j) {  // each touches circle 1 at its first point
    EXPECT_NEAR(std::hypot(s[7 * j + 3] - x1, s[7 * j + 4] - y1), r1, 1e-9);
  }
}

// Crossing circles (0, 0, 10) and (12, 0, 8) and P = (5, 1): two circles
// through P lie inside both and touch both, R = |CP|, |C C1| = 10 - R,
// |C C2| = 8 - R; the family's largest circle (R 3) lies between them.
TEST(ApiTangent, ThroughAPointInsideCrossingCircles) {
  const double c1x = 0, c1y = 0, c1r = 10, c2x = 12, c2y = 0, c2r = 8, px = 5, py = 1, tol = 1e-9;
  std::vector<double> t(7 * 10, 0.0);
  int32_t n = -1;
  const int32_t cap = 10;
  ASSERT_EQ(QX_JCL_OK4(&c1x, &c1y, &c1r, &c2x, &c2y, &c2r, &px, &py, t.data(), &n, &cap, &tol), 0);
  ASSERT_EQ(n, 2);
  for (int j = 0; j < n; ++j) {
    const double cx = t[7 * j], cy = t[7 * j + 1], R = std::fabs(t[7 * j + 2]);
    EXPECT_NEAR(std::hypot(cx - px, cy - py), R, 1e-6) << j;
    EXPECT_NEAR(std::hypot(cx - c1x, cy - c1y), c1r - R, 1e-6) << j;
    EXPECT_NEAR(std::hypot(cx - c2x, cy - c2y), c2r - R, 1e-6) << j;
  }
  EXPECT_TRUE(has_centre(t, n, 7.0803, 2.4186, 1e-4));
  EXPECT_TRUE(has_centre(t, n, 7.0167, -1.0841, 1e-4));
}

// Circles r 10 at (0, 0) and (40, 0), arc length L near the common
// tangent's 40: the figure is symmetric about x = 20, so every solution has
// its image there (within the search's stop), among them the circles enclosing circle 1 and those
// enclosing circle 2 (L 40: centres (5.4990, +-18.1890) and (34.5010,
// +-18.1890), R 29.0021, |C C1| = R - 10 and |C C2| = R + 10 for the first).
TEST(ApiTangent, GivenArcLengthNearTheCommonTangent) {
  const double x3 = 40, tol = 1e-6;
  for (const double L : {37.5, 40.0, 42.5}) {
    std::vector<double> t(7 * 10, 0.0);
    int32_t n = -1;
    const int32_t cap = 10;
    ASSERT_EQ(QX_JCL_OK5(&x1, &y1, &r1, &x3, &y2, &r2, &L, t.data(), &n, &cap, &tol), 0);
    EXPECT_EQ(n, 8) << L;
    int enclosing_1 = 0;
    for (int j = 0; j < n; ++j) {
      const double cx = t[7 * j], cy = t[7 * j + 1], R = t[7 * j + 2];
      EXPECT_TRUE(has_centre(t, n, 40 - cx, cy, 1e-4)) << L << ": " << cx << ", " << cy;
      if (R < 999999 && std::fabs(std::hypot(cx, cy) - (R - 10)) < 1e-4 &&
          std::fabs(std::hypot(cx - 40, cy) - (R + 10)) < 1e-4) {
        ++enclosing_1;
      }
    }
    EXPECT_EQ(enclosing_1, 2) << L;
  }
  std::vector<double> t(7 * 10, 0.0);
  int32_t n = -1;
  const int32_t cap = 10;
  const double L = 40;
  ASSERT_EQ(QX_JCL_OK5(&x1, &y1, &r1, &x3, &y2, &r2, &L, t.data(), &n, &cap, &tol), 0);
  EXPECT_TRUE(has_centre(t, n, 5.4990, 18.1890, 1e-4));
  EXPECT_TRUE(has_centre(t, n, 5.4990, -18.1890, 1e-4));
}

// The line y = 0 from (0, 0) to (100, 0) and the circle (50, 30, 10).
const double lx1 = 0, ly1 = 0, lx2 = 100, ly2 = 0, ccx = 50, ccy = 30, ccr = 10;

TEST(ApiTangentLineCircle, AtAPointOfTheLineOrOfTheCircle) {
  const double tol = 1e-6;
  // Touching y = 0 at (20, 0): centres (20, R) with (R - 30)^2 + 900 equal
  // to (R - 10)^2 (enclosing, R = 42.5) or (R + 10)^2 (outside, R = 21.25).
  const double px = 20, py = 0;
  double s1[5] = {0}, s2[5] = {0};
  EXPECT_EQ(QX_JCL_RC1(&lx1, &ly1, &lx2, &ly2, &px, &py, &ccx, &ccy, &ccr, &s1[0], &s1[1], &s1[2],
                       &s1[3], &s1[4], &s2[0], &s2[1], &s2[2], &s2[3], &s2[4], &tol),
            2);
  EXPECT_NEAR(s1[2], 20.0, 1e-9);
  EXPECT_NEAR(s1[4], 42.5, 1e-9);
  EXPECT_NEAR(s2[4], 21.25, 1e-9);
  EXPECT_NEAR(std::hypot(s2[0] - ccx, s2[1] - ccy), ccr, 1e-9);
  // Touching the circle at (56, 22): V = (80/3, 0), radii 110 and 110/9.
  const double qx = 56, qy = 22;
  double c1[5] = {0}, c2[5] = {0};
  EXPECT_EQ(QX_JCL_RC2(&lx1, &ly1, &lx2, &ly2, &ccx, &ccy, &ccr, &qx, &qy, &c1[0], &c1[1], &c1[2],
                       &c1[3], &c1[4], &c2[0], &c2[1], &c2[2], &c2[3], &c2[4], &tol),
            2);
  EXPECT_NEAR(c1[0], -10.0, 1e-9);
  EXPECT_NEAR(c1[2], 110.0, 1e-9);
  EXPECT_NEAR(c2[0], 190.0 / 3.0, 1e-9);
  EXPECT_NEAR(c2[2], 110.0 / 9.0, 1e-9);
}

TEST(ApiTangentLineCircle, GivenRadiusAndThroughAPoint) {
  const double tol = 1e-6;
  // Radius 1 against (0, 3, 2): centres (+-sqrt(5), 1), 3 from (0, 3).
  const double zx = 0, zy = 3, zr = 2, r = 1;
  std::vector<double> rows(6 * 8, 0.0);
  ASSERT_EQ(QX_JCL_RC3(&lx1, &ly1, &lx2, &ly2, &zx, &zy, &zr, &r, rows.data(), &tol), 2);
  EXPECT_NEAR(rows[0], std::sqrt(5.0), 1e-9);
  EXPECT_NEAR(rows[1], 1.0, 1e-9);
  EXPECT_NEAR(rows[6], -std::sqrt(5.0), 1e-9);

  // Through (-3, 2) tangent to y = 0 and the unit circle about (0, 3).
  const double ux = 0, uy = 3, ur = 1, px = -3, py = 2;
  std::vector<double> t(7 * 4, 0.0);
  int32_t n = -1;
  const int32_t cap = 4;
  EXPECT_EQ(QX_JCL_RC4(&lx1, &ly1, &lx2, &ly2, &ux, &uy, &ur, &px, &py, t.data(), &n, &cap, &tol),
            0);
  ASSERT_EQ(n, 3);
  EXPECT_TRUE(has_centre(t, n, -1.7574, 1.3860, 1e-4));
  EXPECT_TRUE(has_centre(t, n, -10.2426, 14.1140, 1e-4));
  EXPECT_TRUE(has_centre(t, n, -0.8333, 2.1736, 1e-4));
  for (int j = 0; j < n; ++j) {
    EXPECT_NEAR(std::hypot(t[7 * j] - px, t[7 * j + 1] - py), std::fabs(t[7 * j + 2]), 1e-6);
    EXPECT_NEAR(t[7 * j + 4], 0.0, 1e-12);  // first point on the line
  }
  const int32_t bad = -1;
  n = 77;
  EXPECT_EQ(QX_JCL_RC4(&lx1, &ly1, &lx2, &ly2, &ux, &uy, &ur, &px, &py, t.data(), &n, &bad, &tol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, 77);
}

TEST(ApiTangentLineCircle, GivenArcLength) {
  // y = 0 and the unit circle about (0, 3), arcs of 7: four circles left of
  // the centre and their mirror images.
  const double ux = 0, uy = 3, ur = 1, L = 7, tol = 1e-9;
  const double ax1 = -100, ax2 = 100;
  std::vector<double> t(7 * 8, 0.0);
  int32_t n = -1;
  const int32_t cap = 8;
  EXPECT_EQ(QX_JCL_RC5(&ax1, &ly1, &ax2, &ly2, &ux, &uy, &ur, &L, t.data(), &n, &cap, &tol), 0);
  ASSERT_EQ(n, 8);
  for (int j = 0; j < n; ++j) {
    const double* r = &t[7 * j];
    // Clockwise from the first touching point to the second: L.
    const double a1 = std::atan2(r[4] - r[1], r[3] - r[0]);
    const double a2 = std::atan2(r[6] - r[1], r[5] - r[0]);
    const double turn = std::fmod(a1 - a2 + 8.0 * std::atan(1.0) * 2.0, 8.0 * std::atan(1.0));
    EXPECT_NEAR(turn * r[2], L, 1e-6) << j;
    if (j < 4) {
      EXPECT_TRUE(has_centre(t, n, -r[0], r[1], 1e-9)) << j;
    }
  }
  const int32_t seven = 7;
  EXPECT_EQ(QX_JCL_RC5(&ax1, &ly1, &ax2, &ly2, &ux, &uy, &ur, &L, t.data(), &n, &seven, &tol), 1);
  EXPECT_EQ(n, 4);
  const int32_t bad = -3;
  EXPECT_EQ(QX_JCL_RC5(&ax1, &ly1, &ax2, &ly2, &ux, &uy, &ur, &L, t.data(), &n, &bad, &tol),
            QX_ARGUMENT_ERROR);
}

// The clothoid from a straight into radius 100 turning right, from
// (10, -5) along (3, 4), 50 long.
const double er1 = 1e20, er2 = 100, el = 50, ex = 10, ey = -5, edx = 3, edy = 4;

TEST(ApiTangentElement, AtALocatedPoint) {
  // A straight along y = 0: the circles touching it at (5, 0) (the foot of
  // (5, 1)) and the line y = 6 parallel to it: one, of diameter 6.
  const double sr = 1e20, sl = 20, s0 = 0, sdx = 1, px = 5, py = 1, tol = 1e-9;
  const double a1 = -10, b1 = 6, a2 = 30, b2 = 6;
  std::vector<double> t(7 * 2, 0.0);
  int32_t n = -1;
  EXPECT_EQ(QX_JCL_CA1(&sr, &sr, &sl, &s0, &s0, &sdx, &s0, &px, &py, &a1, &b1, &a2, &b2, &tol,
                       t.data(), &n),
            0);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(t[0], 5.0, 1e-9);
  EXPECT_NEAR(t[1], 3.0, 1e-9);
  EXPECT_NEAR(t[2], 3.0, 1e-9);
  EXPECT_NEAR(t[5], 5.0, 1e-9);  // the touching point on the element
  // The circle (5, 10, 2): the circles on x = 5 of diameters 8 and 12.
  const double cx = 5, cy = 10, cr = 2;
  EXPECT_EQ(
      QX_JCL_CA2(&sr, &sr, &sl, &s0, &s0, &sdx, &s0, &px, &py, &cx, &cy, &cr, &tol, t.data(), &n),
      0);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(std::fabs(t[2]) + std::fabs(t[9]), 10.0, 1e-9);
  // On the arc about (0, 50) of radius 50 (from (0, 0) along +x, turning
  // left), P (36, 2) lies 60 from the centre on the ray through
  // Q = (0, 50) + 50 (0.6, -0.8) = (30, 10). With the line y = -20 the
  // circles touching the arc's circle at Q have centres Q + s R (0.6, -0.8):
  // outside, 30 - 0.8 R = R gives R = 50/3, centre (40, -10/3); enclosing,
  // 30 + 0.8 R = R gives R = 150, centre (-60, 130). Q in slots 6-7 of both.
  {
    const double ar1 = -50, ar2 = 50.000001, al = 60, ax = 0, ay = 0, adx = 1, ady = 0;
    const double qx = 36, qy = 2, lx1 = -100, ly = -20, lx2 = 100;
    std::vector<double> q(7 * 2, 0.0);
    n = -1;
    EXPECT_EQ(QX_JCL_CA1(&ar1, &ar2, &al, &ax, &ay, &adx, &ady, &qx, &qy, &lx1, &ly, &lx2, &ly,
                         &tol, q.data(), &n),
              0);
    ASSERT_EQ(n, 2);
    const double want[2][3] = {{40.0, -10.0 / 3.0, 50.0 / 3.0}, {-60.0, 130.0, 150.0}};
    for (const auto& w : want) {
      bool found = false;
      for (int j = 0; j < 2; ++j) {
        const double* r = &q[7 * j];
        if (std::hypot(r[0] - w[0], r[1] - w[1]) < 1e-4 &&
            std::fabs(std::fabs(r[2]) - w[2]) < 1e-4) {
          found = true;
          EXPECT_NEAR(r[3], w[0], 1e-4);  // foot of the centre on y = -20
          EXPECT_NEAR(r[4], -20.0, 1e-9);
          EXPECT_NEAR(r[5], 30.0, 1e-5);  // Q, not P
          EXPECT_NEAR(r[6], 10.0, 1e-5);
        }
      }
      EXPECT_TRUE(found) << "circle (" << w[0] << ", " << w[1] << ")";
    }
  }
  // No foot: 1, n untouched.
  const double far = 40;
  n = 77;
  EXPECT_EQ(QX_JCL_CA1(&sr, &sr, &sl, &s0, &s0, &sdx, &s0, &far, &py, &a1, &b1, &a2, &b2, &tol,
                       t.data(), &n),
            1);
  EXPECT_EQ(n, 77);
}

TEST(ApiTangentElement, GivenRadiusAlongTheElement) {
  // Circles of radius 8 touching the clothoid and the circle (40, 40, 6)
  // or the line through (0, 20) and (60, 10), in tables of 4 (floor(50) +
  // 2) records.
  const double R = 8, tol = 1e-9;
  std::vector<double> t(7 * 4 * 52, 0.0);
  int32_t n = -1;
  const double cx = 40, cy = 40, cr = 6;
  EXPECT_EQ(
      QX_JCL_CA4(&cx, &cy, &cr, &er1, &er2, &el, &ex, &ey, &edx, &edy, &R, &tol, t.data(), &n), 0);
  ASSERT_GT(n, 0);
  for (int j = 0; j < n; ++j) {
    const double* r = &t[7 * j];
    EXPECT_EQ(r[2], R);
    EXPECT_NEAR(std::hypot(r[0] - r[3], r[1] - r[4]), R, 1e-6);  // through the element's point
    const double d = std::hypot(r[0] - cx, r[1] - cy);
    EXPECT_TRUE(std::fabs(d - (R + cr)) < 1e-6 || std::fabs(d - std::fabs(R - cr)) < 1e-6);
  }
  const double x1 = 0, y1 = 20, x2 = 60, y2 = 10;
  EXPECT_EQ(
      QX_JCL_CA3(&x1, &y1, &x2, &y2, &er1, &er2, &el, &ex, &ey, &edx, &edy, &R, &tol, t.data(), &n),
      0);
  for (int j = 0; j < n; ++j) {
    const double* r = &t[7 * j];
    // The second touching point is the centre's foot on the line.
    EXPECT_NEAR(std::hypot(r[0] - r[5], r[1] - r[6]), R, 1e-6);
    EXPECT_NEAR((r[5] - x1) * (y2 - y1) - (r[6] - y1) * (x2 - x1), 0.0, 1e-6);
  }
  // A length that is not one, or beyond 100 km (its list would take four
  // records a metre): refused.
  for (const double bad : {std::nan(""), -1.0, 999999.0}) {
    n = 77;
    EXPECT_EQ(QX_JCL_CA3(&x1, &y1, &x2, &y2, &er1, &er2, &bad, &ex, &ey, &edx, &edy, &R, &tol,
                         t.data(), &n),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(n, 77);
  }
}

TEST(ApiTangentElement, CircularArcElementsAreNotEvaluated) {
  // Equal finite radii (a circular arc) are refused by the element
  // evaluator: the scans report no circle and no tangent and write nothing
  // else.
  const double ar = 50, al = 20, a0 = 0, adx = 1, R = 8, tol = 1e-9;
  const double x1 = -10, y1 = 20, x2 = 60, y2 = 20, cx = 10, cy = 30, cr = 4;
  constexpr double kSentinel = 4321.0;
  std::vector<double> t(7 * 4 * 22, kSentinel);
  auto untouched = [&] {
    for (const double v : t) {
      if (v != kSentinel) return false;
    }
    return true;
  };
  int32_t n = -1;
  EXPECT_EQ(
      QX_JCL_CA3(&x1, &y1, &x2, &y2, &ar, &ar, &al, &a0, &a0, &adx, &a0, &R, &tol, t.data(), &n),
      0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(untouched());
  n = -1;
  EXPECT_EQ(QX_JCL_CA4(&cx, &cy, &cr, &ar, &ar, &al, &a0, &a0, &adx, &a0, &R, &tol, t.data(), &n),
            0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(untouched());
  n = -1;
  EXPECT_EQ(QX_JCL_RR2(&cx, &cy, &cr, &ar, &ar, &al, &a0, &a0, &adx, &a0, &tol, t.data(), &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(untouched());
  // Element 1 or element 2 an arc (the other the clothoid of these tests).
  n = -1;
  EXPECT_EQ(QX_JCL_RR3(&ar, &ar, &al, &a0, &a0, &adx, &a0, &er1, &er2, &el, &ex, &ey, &edx, &edy,
                       &tol, t.data(), &n),
            0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(untouched());
  n = -1;
  EXPECT_EQ(QX_JCL_RR3(&er1, &er2, &el, &ex, &ey, &edx, &edy, &ar, &ar, &al, &a0, &a0, &adx, &a0,
                       &tol, t.data(), &n),
            0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(untouched());
}

TEST(ApiTangentElement, CommonTangents) {
  const double tol = 1e-9;
  // Two circles apart: four, the outer one sqrt(40^2 - 5^2) long.
  const double c1x = 0, c1y = 0, c1r = 10, c2x = 40, c2y = 0, c2r = 5;
  std::vector<double> s(4 * 4, 0.0);
  int32_t n = -1;
  EXPECT_EQ(QX_JCL_RR4(&c1x, &c1y, &c1r, &c2x, &c2y, &c2r, &tol, s.data(), &n), 0);
  ASSERT_EQ(n, 4);
  EXPECT_NEAR(std::hypot(s[2] - s[0], s[3] - s[1]), std::sqrt(1575.0), 1e-9);
  EXPECT_NEAR(std::hypot(s[0], s[1]), 10.0, 1e-9);
  // A straight along y = 0 from (0, 0), 6 long, touching the circle
  // (5, 3, 3): the tangent at stations 0, 2, 4 and 6, each touching at
  // (5, 0), in a table of floor(6) + 2 segments.
  const double sr = 1e20, sl = 6, s0 = 0, sdx = 1, cx = 5, cy = 3, cr = 3;
  std::vector<double> g(4 * 8, 0.0);
  EXPECT_EQ(QX_JCL_RR2(&cx, &cy, &cr, &sr, &sr, &sl, &s0, &s0, &sdx, &s0, &tol, g.data(), &n), 0);
  ASSERT_EQ(n, 4);
  EXPECT_NEAR(g[12], 6.0, 1e-12);
  EXPECT_NEAR(g[14], 5.0, 1e-12);
  const double zero = 0;
  n = 77;
  EXPECT_EQ(QX_JCL_RR2(&cx, &cy, &cr, &sr, &sr, &sl, &s0, &s0, &sdx, &s0, &zero, g.data(), &n),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, 77);
  // The straight against the clothoid moved 100 up: its tangent line, y = 0,
  // never meets it.
  std::vector<double> h(4 * 8, 0.0);
  const double fy = ey + 100.0;
  EXPECT_EQ(QX_JCL_RR3(&sr, &sr, &sl, &s0, &s0, &sdx, &s0, &er1, &er2, &el, &ex, &fy, &edx, &edy,
                       &tol, h.data(), &n),
            0);
  EXPECT_EQ(n, 0);
}

// A clothoid from radius 100 (clockwise) to a straight over 80 from the
// origin along +x, and one from a straight into radius 30
// (counter-clockwise) over 60 from (-50, 40) along (1, -1): one common
// tangent, from (63.9899, -5.5434) to (-14.7806, 15.3596). Each end lies on
// its element (by the curves integrated here), the segment along the
// element's heading there; no segment ends at element 2's start, which a
// line crossing element 2 at 24 degrees would.
TEST(ApiTangentElement, CommonTangentOfTwoClothoids) {
  const double a[7] = {1e20, 100, 80, 0, 0, 1, 0}, b[7] = {-1e20, 30, 60, -50, 40, 1, -1};
  const double tol = 1e-6;
  std::vector<double> seg(4 * 82, 0.0);
  int32_t n = -1;
  ASSERT_EQ(QX_JCL_RR3(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &b[0], &b[1], &b[2], &b[3],
                       &b[4], &b[5], &b[6], &tol, seg.data(), &n),
            0);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(seg[0], 63.9899, 1e-4);
  EXPECT_NEAR(seg[1], -5.5434, 1e-4);
  EXPECT_NEAR(seg[2], -14.7806, 1e-4);
  EXPECT_NEAR(seg[3], 15.3596, 1e-4);
  const double along = std::atan2(seg[3] - seg[1], seg[2] - seg[0]);
  const oracle::Curve c1(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0.0);
  const oracle::Curve c2(b[0], b[1], b[2], b[3], b[4], b[5], b[6], 0.0);
  for (int e = 0; e < 2; ++e) {
    const oracle::Curve& c = e == 0 ? c1 : c2;
    const double px = seg[2 * e], py = seg[2 * e + 1];
    const double u = c.nearest(px, py, 0.0, c.len);
    double x = 0, y = 0;
    c.point(u, x, y);
    EXPECT_NEAR(std::hypot(x - px, y - py), 0.0, 1e-4) << "element " << e + 1;
    EXPECT_NEAR(std::sin(c.heading(u) - along), 0.0, 1e-4) << "element " << e + 1;
  }
}

constexpr double kU = 12345.0;  // an output the entry must not write

// A straight along y = 100 (from (0, 100), 200 long) and the line y = 0:
// clothoid 1 of length 20 into radius 40 leaves the straight at (70, 100),
// the foot of (70, 104). Its end circle's centre lies
// xm = L/2 - L^3 / (240 R^2) + L^5 / (34560 R^4) ahead of the start and
// R + p below the straight, the shift
// p = L^2 / (24 R) - L^4 / (2688 R^3) + L^6 / (506880 R^5) (series, error
// below 1e-7 here).
TEST(ApiTangentElementTransitions, ToALineAndByAnEgg) {
  const double r1 = 1e20, el = 200, ex = 0, ey = 100, edx = 1, edy = 0;
  const double x1 = -500, ly = 0, x2 = 700, R = 40, px = 70, py = 104, lc = 20;
  const double xm = 10.0 - 8000.0 / (240.0 * 1600.0) + 3.2e6 / (34560.0 * 2.56e6);
  const double p = 400.0 / 960.0 - 160000.0 / (2688.0 * 64000.0) + 6.4e7 / (506880.0 * 1.024e8);
  std::vector<double> a(21, kU), b(21, kU);
  int32_t sa = -9, sb = -9;
  ASSERT_EQ(QX_JCL_CA5(&r1, &r1, &el, &ex, &ey, &edx, &edy, &x1, &ly, &x2, &ly, &R, &px, &py, &lc,
                       a.data(), &sa, b.data(), &sb),
            0);
  ASSERT_EQ(sa, 0);
  ASSERT_EQ(sb, 0);
  // Record 1 runs on along +x, record 2 back along -x; both turn towards the
  // line.
  EXPECT_EQ(a[2], 20.0);
  EXPECT_EQ(a[3], 70.0);
  EXPECT_EQ(a[4], 100.0);
  EXPECT_NEAR(a[14], 70.0 + xm, 1e-6);
  EXPECT_NEAR(a[15], 100.0 - R - p, 1e-6);
  EXPECT_NEAR(b[14], 70.0 - xm, 1e-6);
  EXPECT_NEAR(b[15], 100.0 - R - p, 1e-6);
  EXPECT_NEAR(a[20], 2.506500005722046 * 2.506500005722046 * R, 1e-9);
  // Clothoid 2 starts on the circle about M.
  EXPECT_NEAR(std::hypot(a[18] - a[14], a[19] - a[15]), R, 1e-9);
  // P on the line, a line of one point: nothing written.
  const double on = 0.0005, same = 3;
  EXPECT_EQ(QX_JCL_CA5(&r1, &r1, &el, &ex, &ey, &edx, &edy, &x1, &ly, &x2, &ly, &R, &px, &on, &lc,
                       a.data(), &sa, b.data(), &sb),
            1);
  EXPECT_EQ(QX_JCL_CA5(&r1, &r1, &el, &ex, &ey, &edx, &edy, &same, &same, &same, &same, &R, &px,
                       &py, &lc, a.data(), &sa, b.data(), &sb),
            2);
  EXPECT_EQ(sa, 0);
  // The egg into the circle of radius 20 about M + (18, 0) (window 16.2 to
  // 20 for radii 40 and 20).
  const double cx = 70.0 + xm + 18.0, cy = 100.0 - R - p, cr = 20;
  std::vector<double> e(23, kU), f(23, kU);
  ASSERT_EQ(QX_JCL_CA6(&r1, &r1, &el, &ex, &ey, &edx, &edy, &cx, &cy, &cr, &R, &px, &py, &lc,
                       e.data(), &sa, f.data(), &sb),
            0);
  EXPECT_EQ(sa, 0);
  EXPECT_EQ(sb, 5);  // M of record 2 lies 2 xm + 18 from the target
  EXPECT_NEAR(e[14], a[14], 1e-12);
  EXPECT_NEAR(e[21], 20.0, 1e-12);
  EXPECT_NEAR(e[22], 40.0 * 0.40565651, 1e-5);
  EXPECT_NEAR(std::hypot(e[18] - e[14], e[19] - e[15]), R, 1e-9);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(f[i], kU) << i;
  EXPECT_NEAR(f[21], 20.0, 1e-12);
}

}  // namespace

}  // namespace tarvik::test_api_tangent
