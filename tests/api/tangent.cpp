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

}  // namespace
