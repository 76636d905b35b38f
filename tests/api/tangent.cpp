// Circles tangent to two circles through the public header: the figures of
// circles r 10 at (0, 0) and (30, 0) (and (40, 0)), in tables of exactly the
// size each routine is documented to fill.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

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

}  // namespace
