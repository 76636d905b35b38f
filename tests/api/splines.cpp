// Tangent-node splines through the public header: the builders, the chain,
// the argument checks, and the same answers at national-grid coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace {

constexpr double kNull = QX_NO_VALUE;
constexpr double kU = 12345.0;
constexpr double kGx = 5e5, kGy = 5e6;  // a national-grid origin

struct Two {
  double x1, y1, tx1, ty1, l1, x2, y2, tx2, ty2, l2;
};

void spl0(const Two& t, double dx, double dy, double e, double* r) {
  const double x1 = t.x1 + dx, y1 = t.y1 + dy, x2 = t.x2 + dx, y2 = t.y2 + dy;
  ASSERT_EQ(QX_NJ_SPL0(&x1, &y1, &t.tx1, &t.ty1, &t.l1, &x2, &y2, &t.tx2, &t.ty2, &t.l2, r, &e), 0);
}

// Points of present nodes moved by (dx, dy), everything else equal.
void expect_moved(const double* a, const double* b, double dx, double dy, double tol) {
  for (int k = 0; k < 5; ++k) {
    const bool present = k < 2 || a[4 * k] != kNull;
    EXPECT_EQ(present, k < 2 || b[4 * k] != kNull) << k;
    if (!present) continue;
    EXPECT_NEAR(b[4 * k] - dx, a[4 * k], tol) << k;
    EXPECT_NEAR(b[4 * k + 1] - dy, a[4 * k + 1], tol) << k;
    if (a[4 * k + 2] == kNull) {
      EXPECT_EQ(b[4 * k + 2], kNull) << k;
      continue;
    }
    EXPECT_NEAR(b[4 * k + 2], a[4 * k + 2], tol) << k;
    EXPECT_NEAR(b[4 * k + 3], a[4 * k + 3], tol) << k;
  }
  EXPECT_EQ(a[20], b[20]);
  EXPECT_EQ(a[21], b[21]);
}

TEST(ApiSplines, TwoPointRecords) {
  // One bend: the figures of a record whose first handle is capped at 0.9
  // of the chord; end values land in 21 and 22.
  double r[22];
  spl0({0, 0, 1, 0.1, 200, 100, 0, -1, 1, 5}, 0, 0, 250.0, r);
  EXPECT_NEAR(r[2], 89.553345, 1e-6);
  EXPECT_NEAR(r[3], 8.955334, 1e-6);
  EXPECT_NEAR(r[8], 96.100723, 1e-6);
  EXPECT_NEAR(r[9], 3.820787, 1e-6);
  EXPECT_NEAR(r[10], 0.363743, 1e-6);
  EXPECT_NEAR(r[11], -0.285253, 1e-6);
  EXPECT_EQ(r[12], kNull);
  EXPECT_EQ(r[20], 250.0);
  EXPECT_EQ(r[21], 250.0);
  // Separate end values, also on a straight.
  const double x1 = 0, y1 = 0, tx1 = 1, ty1 = 0, e1 = -80, x2 = 50, y2 = 0, tx2 = -1, ty2 = 0,
               e2 = kNull, l = 10;
  EXPECT_EQ(QX_NJ_SP00(&x1, &y1, &tx1, &ty1, &e1, &x2, &y2, &tx2, &ty2, &e2, &l, &l, r), 0);
  EXPECT_EQ(r[8], kNull);
  EXPECT_EQ(r[20], -80.0);
  EXPECT_EQ(r[21], kNull);
}

TEST(ApiSplines, RecordsMoveWithTheirNodes) {
  const Two cases[] = {
      {0, 0, 1, 0.1, 200, 100, 0, -1, 1, 5},   // one bend
      {0, 0, 1, 0.1, 200, 100, 0, -1, 1, 30},  // one bend, second handle capped
      {0, 0, 1, 0, 20, 100, 10, -1, 0, 30},    // S (lane shift)
      {0, 0, 1, 1, 20, 100, 0, -1, -2, 20},    // S, meeting tangents
      {0, 0, 1, 0, 10, 100, 0, -1, 0, 10},     // straight
  };
  for (const Two& t : cases) {
    double a[22], b[22];
    spl0(t, 0, 0, 9.0, a);
    spl0(t, kGx, kGy, 9.0, b);
    expect_moved(a, b, kGx, kGy, 1e-6);
  }
  // A chain moved: its records move with it.
  std::vector<double> n0 = {0,   0,  1,  0, 20, 20,  100, 100, 0, 1, 30, 30,
                            200, 60, kNull, 0, 10, 10, 260, 0, 0, -1, 5, 5};
  std::vector<double> n1 = n0;
  for (int k = 0; k < 4; ++k) n1[6 * k] += kGx, n1[6 * k + 1] += kGy;
  std::vector<double> r0(64, kU), r1(64, kU);
  const int32_t n = 4;
  ASSERT_EQ(QX_NJ_SPL5(n0.data(), &n, r0.data()), 0);
  ASSERT_EQ(QX_NJ_SPL5(n1.data(), &n, r1.data()), 0);
  for (int k = 0; k < 3; ++k) {
    double a[22], b[22];
    for (int v = 0; v < 22; ++v) a[v] = b[v] = 0.0;
    // Span k as a record of points (the chain's end node is the next start).
    for (int v = 0; v < 4; ++v) a[v] = r0[16 * k + v], b[v] = r1[16 * k + v];
    for (int v = 0; v < 4; ++v) a[4 + v] = r0[16 * (k + 1) + v], b[4 + v] = r1[16 * (k + 1) + v];
    for (int v = 4; v < 16; ++v) a[v + 4] = r0[16 * k + v], b[v + 4] = r1[16 * k + v];
    expect_moved(a, b, kGx, kGy, 1e-6);
  }
  for (int v = 0; v < 4; ++v) EXPECT_NE(r0[48 + v], kU);  // record n's node
  EXPECT_EQ(r0[52], kU);
}

TEST(ApiSplines, ChainArgumentChecks) {
  double nodes[12] = {0, 0, 1, 0, 5, 5, 10, 0, 1, 0, 5, 5};
  double rec[32];
  for (double& v : rec) v = kU;
  const int32_t bad[] = {-1, INT32_MIN};
  for (const int32_t n : bad) EXPECT_EQ(QX_NJ_SPL5(nodes, &n, rec), QX_ARGUMENT_ERROR);
  const int32_t one = 1;
  EXPECT_EQ(QX_NJ_SPL5(nodes, &one, rec), 0);
  for (double v : rec) EXPECT_EQ(v, kU);
  const int32_t two = 2;
  EXPECT_EQ(QX_NJ_SPL5(nodes, &two, rec), 0);
  EXPECT_EQ(rec[4], kNull);  // a straight span
  EXPECT_EQ(rec[16], 10.0);
}

}  // namespace
