// Single clothoids sampled as points through the public header: a piece of
// the clothoid of parameter 50, the egg of radii 100 and 50, the stations
// of two radii, and the argument checks of the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/clothoid_oracle.hpp"
#include "tarvik.h"

namespace tarvik::test_api_single_clothoids {

namespace {

constexpr double kUnset = -12345.0;

// The piece of the clothoid of parameter 50 from station 20 to 60 in its
// own frame: ends and the meeting point of their tangents.
struct Piece {
  double x1, y1, x2, y2, vx, vy;
  Piece() {
    oracle::clothoid_xy(50.0, 20.0, x1, y1);
    oracle::clothoid_xy(50.0, 60.0, x2, y2);
    oracle::meet(x1, y1, 20.0 * 20.0 / 5000.0, x2, y2, 60.0 * 60.0 / 5000.0, vx, vy);
  }
};

TEST(ApiSingleClothoid, TangentTriangle) {
  const Piece p;
  const double step = 5.0;
  std::vector<double> pts(2 * 20, kUnset);
  int32_t n = -1;
  const int32_t cap = 20;
  double a = 0, s1 = 0, s2 = 0, smax = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0;
  EXPECT_EQ(QX_JZ_CLO3(&p.x1, &p.y1, &p.x2, &p.y2, &p.vx, &p.vy, &step, pts.data(), &n, &cap, &a,
                       &s1, &s2, &smax, &t1x, &t1y, &t2x, &t2y),
            0);
  EXPECT_NEAR(a, 50.0, 0.1);
  EXPECT_NEAR(s1, 20.0, 0.15);
  EXPECT_NEAR(s2, 60.0, 0.15);
  ASSERT_GE(n, 9);
  ASSERT_LE(n, 10);
  EXPECT_EQ(pts[0], p.x1);
  EXPECT_EQ(pts[2 * n - 1], p.y2);

  // Offset rows 2 to the left of the travel; a side other than 1 or 2 is
  // refused. The segments: P1, a point beyond P2 on its tangent, the
  // vertex, P2.
  const double off = 2.0, q2x = 2 * p.x2 - p.vx, q2y = 2 * p.y2 - p.vy;
  for (const int32_t side : {1, 2, 3}) {
    n = -1;
    const int32_t code =
        QX_JZ_CLO3D(&p.x1, &p.y1, &q2x, &q2y, &p.vx, &p.vy, &p.x2, &p.y2, &off, &side, &step,
                    pts.data(), &n, &cap, &a, &s1, &s2, &smax, &t1x, &t1y, &t2x, &t2y);
    if (side == 3) {
      EXPECT_EQ(code, 3);
      EXPECT_EQ(n, -1);
      continue;
    }
    EXPECT_EQ(code, 0);
    // Row 1 is P1 moved 2 across its tangent (heading 0.08 rad).
    const double sg = side == 1 ? 1.0 : -1.0;
    EXPECT_NEAR(pts[0], p.x1 - sg * off * std::sin(0.08), 1e-3);
    EXPECT_NEAR(pts[1], p.y1 + sg * off * std::cos(0.08), 1e-3);
  }
  const int32_t side = 1;
  EXPECT_EQ(QX_JZ_CL3S(&p.x1, &p.y1, &q2x, &q2y, &p.vx, &p.vy, &p.x2, &p.y2, &off, &side, &step,
                       pts.data(), &n, &cap, &a, &s1, &s2, &smax, &t1x, &t1y, &t2x, &t2y),
            0);
}

TEST(ApiSingleClothoid, CapacityChecks) {
  const Piece p;
  const double step = 5.0, off = 1.0, r1 = 100, r2 = 50, x2 = 45, zero = 0;
  std::vector<double> pts(4, kUnset), ptsm(4, kUnset);
  int32_t n = -1;
  const int32_t side = 1;
  double v[12];
  for (const int32_t cap : {-1, INT32_MIN}) {
    EXPECT_EQ(QX_JZ_CLO3(&p.x1, &p.y1, &p.x2, &p.y2, &p.vx, &p.vy, &step, pts.data(), &n, &cap,
                         &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(
        QX_JZ_CLO3D(&p.x1, &p.y1, &p.vx, &p.vy, &p.vx, &p.vy, &p.x2, &p.y2, &off, &side, &step,
                    pts.data(), &n, &cap, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]),
        QX_ARGUMENT_ERROR);
    EXPECT_EQ(
        QX_JZ_CL3S(&p.x1, &p.y1, &p.vx, &p.vy, &p.vx, &p.vy, &p.x2, &p.y2, &off, &side, &step,
                   pts.data(), &n, &cap, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]),
        QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_JZ_CLO4(&zero, &zero, &r1, &x2, &zero, &r2, &step, &v[0], &v[1], &v[2], &v[3],
                         &v[4], pts.data(), ptsm.data(), &n, &cap, &v[5], &v[6], &v[7], &v[8],
                         &v[9], &v[10], &v[11], &v[11]),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(pts[0], kUnset);
  }
  // A table of no points is full at once: nothing written to it.
  const int32_t cap = 0;
  EXPECT_EQ(QX_JZ_CLO3(&p.x1, &p.y1, &p.x2, &p.y2, &p.vx, &p.vy, &step, pts.data(), &n, &cap, &v[0],
                       &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]),
            4);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(QX_JZ_CLO4(&zero, &zero, &r1, &x2, &zero, &r2, &step, &v[0], &v[1], &v[2], &v[3], &v[4],
                       pts.data(), ptsm.data(), &n, &cap, &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                       &v[11], &v[11]),
            2);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts[0], kUnset);
  EXPECT_EQ(ptsm[0], kUnset);
}

TEST(ApiSingleClothoid, EggOfNestedCircles) {
  const double x1 = 0, y1 = 0, r1 = 100, x2 = 45, y2 = 0, r2 = 50, step = 10;
  std::vector<double> pts(2 * 20, kUnset), ptsm(2 * 20, kUnset);
  int32_t n = -1;
  const int32_t cap = 20;
  double dmax = 0, dmin = 0, a = 0, s1 = 0, s2 = 0, t[8];
  EXPECT_EQ(
      QX_JZ_CLO4(&x1, &y1, &r1, &x2, &y2, &r2, &step, &dmax, &dmin, &a, &s1, &s2, pts.data(),
                 ptsm.data(), &n, &cap, &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7]),
      0);
  EXPECT_NEAR(a, 105.79468, 1e-4);
  EXPECT_NEAR(s1, 111.92514, 1e-4);
  EXPECT_NEAR(s2, 223.85027, 1e-4);
  EXPECT_DOUBLE_EQ(dmax, 50.0);
  EXPECT_NEAR(std::hypot(pts[0], pts[1]), 100.0, 1e-9);
  EXPECT_NEAR(std::hypot(pts[2 * n - 2] - 45.0, pts[2 * n - 1]), 50.0, 1e-9);
  for (int j = 0; j < n; ++j) EXPECT_NEAR(ptsm[2 * j + 1], -pts[2 * j + 1], 1e-9);
}

TEST(ApiSingleClothoid, StationsOfTwoRadii) {
  // P1 (0, 0), P2 (100, 0), both tangents through (50, -10): the vertex
  // lies right of P1 -> P2.
  const double a = 100, x1 = 0, y1 = 0, x2 = 100, y2 = 0, r1 = 200, r2 = 50, tx = 50, ty = -10;
  double vx = 0, vy = 0, l1 = 0, l2 = 0, dr = 0;
  EXPECT_EQ(
      QX_J_CLPA1(&a, &x1, &y1, &x2, &y2, &r1, &r2, &tx, &ty, &tx, &ty, &vx, &vy, &l1, &l2, &dr), 0);
  EXPECT_DOUBLE_EQ(vx, 50.0);
  EXPECT_DOUBLE_EQ(vy, -10.0);
  EXPECT_DOUBLE_EQ(l1, 50.0);
  EXPECT_DOUBLE_EQ(l2, 200.0);
  EXPECT_DOUBLE_EQ(dr, 150.0);
}

}  // namespace

}  // namespace tarvik::test_api_single_clothoids
