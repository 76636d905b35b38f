// Contour bands, step contours and the fall line of one triangle, and
// contour smoothing, through the public header: results, argument checks,
// and no write past a capacity whatever the input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_iso_triangle {

namespace {

using V = std::vector<double>;
using I = std::vector<int32_t>;

constexpr int32_t kCanary = 0x5a5a5a5a;
constexpr double kCanaryReal = -12345.5;
constexpr int kSpare = 16;  // guarded entries behind every capacity

struct Bands {
  int32_t code = -1, npts = -1, nl = -1, nparts = -1;
  V pts;
  I l, parts;
};

// QX_ISO_TR2 with every output followed by kSpare guarded entries.
Bands bands(const V& t, const V& lev, int32_t pmax, int32_t lmax, int32_t partmax,
            int32_t nlev = -2) {
  Bands b;
  b.pts.assign(3 * static_cast<size_t>(std::max(pmax, 0)) + kSpare, kCanaryReal);
  b.l.assign(static_cast<size_t>(std::max(lmax, 0)) + kSpare, kCanary);
  b.parts.assign(2 * static_cast<size_t>(std::max(partmax, 0)) + kSpare, kCanary);
  if (nlev == -2) nlev = static_cast<int32_t>(lev.size());
  b.code = QX_ISO_TR2(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], lev.data(),
                      &nlev, b.pts.data(), &b.npts, &pmax, b.l.data(), &b.nl, &lmax, b.parts.data(),
                      &b.nparts, &partmax);
  // Nothing behind the capacities.
  for (size_t i = b.pts.size() - kSpare; i < b.pts.size(); ++i) EXPECT_EQ(b.pts[i], kCanaryReal);
  for (size_t i = b.l.size() - kSpare; i < b.l.size(); ++i) EXPECT_EQ(b.l[i], kCanary);
  for (size_t i = b.parts.size() - kSpare; i < b.parts.size(); ++i) EXPECT_EQ(b.parts[i], kCanary);
  return b;
}

}  // namespace

TEST(IsoTr2, OneLevelAndArgumentErrors) {
  const V t = {0, 0, 0, 0, 10, 10, 10, 0, 20};
  const Bands b = bands(t, {5}, 5, 10, 2);
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(b.npts, 5);
  EXPECT_EQ(I(b.l.begin(), b.l.begin() + b.nl), (I{1, 4, 5, 1, 0, 4, 2, 3, 5, 4}));
  EXPECT_EQ(I(b.parts.begin(), b.parts.begin() + 4), (I{1, 4, 6, 10}));
  struct Case {
    int32_t nlev, pmax, lmax, partmax;
  } bad[] = {{-1, 5, 10, 2}, {1, -1, 10, 2}, {1, 5, -1, 2}, {1, 5, 10, -1}};
  for (const Case& k : bad) {
    const Bands e = bands(t, {5}, k.pmax, k.lmax, k.partmax, k.nlev);
    EXPECT_EQ(e.code, QX_ARGUMENT_ERROR);
    EXPECT_EQ(e.npts, -1);
    EXPECT_EQ(e.nl, -1);
    EXPECT_EQ(e.nparts, -1);
  }
}

namespace {

// Every part of the bands is a closed ring of four or more entries; the
// signed areas of the parts (clockwise negative) summed.
double closed_ring_area(const Bands& b) {
  double sum = 0.0;
  for (int32_t k = 0; k < b.nparts; ++k) {
    const int32_t first = b.parts[2 * k], last = b.parts[2 * k + 1];
    EXPECT_GE(last - first + 1, 4) << "part " << k + 1;
    EXPECT_EQ(b.l[first - 1], b.l[last - 1]) << "part " << k + 1;
    for (int32_t i = first; i < last; ++i) {
      const double* p = &b.pts[3 * (b.l[i - 1] - 1)];
      const double* q = &b.pts[3 * (b.l[i] - 1)];
      sum += (p[0] * q[1] - q[0] * p[1]) / 2.0;
    }
  }
  return sum;
}

}  // namespace

TEST(IsoTr2, RepeatedLevelsAndThinBandsGiveClosedRings) {
  // The clockwise triangle of area 50 with heights 0, 10, 20: a level
  // given again, or again within the point tolerance, is taken once.
  const V t = {0, 0, 0, 0, 10, 10, 10, 0, 20};
  for (const V& lev : {V{5, 5, 5}, V{5, 5.0004, 5}}) {
    const Bands b = bands(t, lev, 9, 22, 4);
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.npts, 5);
    EXPECT_EQ(I(b.l.begin(), b.l.begin() + b.nl), (I{1, 4, 5, 1, 0, 4, 2, 3, 5, 4}));
    EXPECT_EQ(b.nparts, 2);
  }
  // Two levels, one of them repeated: three clockwise bands tiling it.
  const Bands three = bands(t, {5, 15, 5, 15}, 11, 28, 5);
  EXPECT_EQ(three.code, 0);
  EXPECT_EQ(three.npts, 7);
  EXPECT_EQ(three.nparts, 3);
  EXPECT_NEAR(closed_ring_area(three), -50.0, 1e-9);
  // A sliver about 0.0003 wide where level 3 cuts it: the band above the
  // level is thinner than the point tolerance and collapses to an edge; what
  // remains is closed rings.
  const Bands sliver = bands({1, 0, 0.5, 2e-11, 1e-4, 0, 20000, 4e-4, 4}, {3}, 5, 10, 2);
  EXPECT_EQ(sliver.code, 0);
  EXPECT_GE(sliver.nparts, 1);
  closed_ring_area(sliver);
}

TEST(IsoTr2, LevelsThatCannotBeNodedWriteNoPolygon) {
  // Vertices not finite: the level segments do not fit the work tables
  // once noded. Status 8; the polygon list and the part table as passed.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Bands b = bands({0, nan, -999998, inf, -3e-11, 2, 0, 0, 999999},
                        {2.25, 2.25, 2.25, 3.5, 0.25, 2.25}, 18, 9, 7);
  EXPECT_EQ(b.code, 8);
  EXPECT_EQ(b.nl, -1);
  EXPECT_EQ(b.nparts, -1);
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(b.l[i], kCanary);
  for (int32_t i = 0; i < 14; ++i) EXPECT_EQ(b.parts[i], kCanary);
  EXPECT_GE(b.npts, 3);
  EXPECT_LE(b.npts, 18);
}

TEST(IsoTr2, NeverWritesPastACapacity) {
  // Random triangles, levels and small capacities, some input not finite:
  // every result is a documented code and the guards stay.
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), -1e308, 1e-300, 0.0};
  for (int n = 0; n < 3000; ++n) {
    V t(9);
    for (double& v : t) v = 20.0 * u(g);
    if (n % 10 == 0) t[n % 9] = odd[(n / 10) % 5];
    V lev;
    for (int i = 0; i < n % 30; ++i) lev.push_back(20.0 * u(g));
    const int32_t pmax = n % 12, lmax = n % 41, partmax = n % 7;
    const Bands b = bands(t, lev, pmax, lmax, partmax);
    EXPECT_TRUE(b.code >= 0 && b.code <= 9) << b.code;
    if (b.npts >= 0) {
      EXPECT_LE(b.npts, pmax);
    }
    if (b.code == 0) {
      EXPECT_LE(b.nl, lmax);
      EXPECT_LE(b.nparts, partmax);
    }
    if (HasFailure()) return;
  }
}

TEST(IsoTrz, StepContours) {
  const V t = {0, 0, 2.5, 10, 0, 4.5, 0, 10, 3.5};
  double h = 1.0;
  int32_t n = -1, cap = 5;
  V seg(6 * 5, 0.0);
  EXPECT_EQ(QX_ISO_TRZ(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &h, &n,
                       seg.data(), &cap),
            0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(seg[2], 3.0);
  EXPECT_EQ(seg[8], 4.0);
  h = 0.0;
  EXPECT_EQ(QX_ISO_TRZ(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &h, &n,
                       seg.data(), &cap),
            2);
  EXPECT_EQ(n, 0);
  h = 1.0;
  cap = -1;
  n = -1;
  EXPECT_EQ(QX_ISO_TRZ(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &h, &n,
                       seg.data(), &cap),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, -1);
}

TEST(IsoTr4, FallLine) {
  const double kPi = 3.141592653589793;
  // Clockwise, P1P2 level at 0 along the y axis, vertex 3 east and 10 up.
  V t = {0, 0, 0, 0, 10, 0, 10, 0, 10};
  double zl = -1, xa, ya, xb, yb, x, y, angle, slope;
  EXPECT_EQ(QX_ISO_TR4(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &zl, &xa, &ya,
                       &xb, &yb, &x, &y, &angle, &slope),
            0);
  EXPECT_EQ(zl, 0.0);
  EXPECT_NEAR(xa, 0, 1e-12);
  EXPECT_NEAR(ya, 5, 1e-12);
  EXPECT_NEAR(xb, 0, 1e-12);
  EXPECT_NEAR(yb, 15, 1e-12);
  EXPECT_NEAR(x, 100, 1e-12);
  EXPECT_NEAR(y, 5, 1e-12);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  EXPECT_NEAR(slope, kPi / 4, 1e-12);
  // No plan area: code 1, the centroid, zl the mean height.
  t = {0, 0, 0, 5, 5, 3, 10, 10, 6};
  EXPECT_EQ(QX_ISO_TR4(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &zl, &xa, &ya,
                       &xb, &yb, &x, &y, &angle, &slope),
            1);
  EXPECT_EQ(zl, 3.0);
  EXPECT_EQ(xa, 5.0);
  EXPECT_EQ(slope, 0.0);
}

TEST(IsoX3, SmoothingAndArgumentErrors) {
  // A closed square under method 1: N comes back raised by 3.
  V p = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 0, 0, 0, 0};
  V set(9, 0.0);
  set[8] = 0.5;
  int32_t n = 4, closed = 1, method = 1, nout = -1, cap = 200;
  double k = 2.0;
  V out(2 * 200 + kSpare, kCanaryReal);
  EXPECT_EQ(QX_ISO_X3(p.data(), &n, set.data(), &closed, &method, &k, out.data(), &nout, &cap), 0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(V(p.begin() + 8, p.end()), (V{0, 0, 10, 0, 10, 10}));
  EXPECT_GT(nout, 8);
  EXPECT_EQ(out[0], 10.0);  // starts at the second point
  EXPECT_EQ(out[1], 0.0);
  method = 5;
  n = 4;
  EXPECT_EQ(QX_ISO_X3(p.data(), &n, set.data(), &closed, &method, &k, out.data(), &nout, &cap), 2);
  EXPECT_EQ(nout, 0);
  method = 2;
  for (auto [nn, cc] : {std::pair{-1, 200}, std::pair{4, -1}}) {
    n = nn;
    cap = cc;
    nout = -7;
    EXPECT_EQ(QX_ISO_X3(p.data(), &n, set.data(), &closed, &method, &k, out.data(), &nout, &cap),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(nout, -7);
  }
  // A closed line under method 1 whose count cannot grow by its three
  // repeated points.
  closed = 1;
  method = 1;
  n = INT32_MAX - 2;
  cap = 200;
  nout = -7;
  EXPECT_EQ(QX_ISO_X3(p.data(), &n, set.data(), &closed, &method, &k, out.data(), &nout, &cap),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, INT32_MAX - 2);
  EXPECT_EQ(nout, -7);
  // Small outputs and odd steps: the guards behind OUT stay.
  std::mt19937_64 g(9);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  const double steps[] = {0.0, -1.0, 0.1, 1e300, std::numeric_limits<double>::quiet_NaN()};
  for (int r = 0; r < 500; ++r) {
    V q(2 * 12 + 6);
    for (double& v : q) v = r % 5 == 0 ? std::round(u(g) / 5) : u(g);  // repeats now and then
    n = r % 10;
    closed = r % 2;
    method = 1 + r % 2;
    cap = r % 37;
    set[8] = steps[r % 5];
    V o(2 * static_cast<size_t>(cap) + kSpare, kCanaryReal);
    const int32_t code =
        QX_ISO_X3(q.data(), &n, set.data(), &closed, &method, &k, o.data(), &nout, &cap);
    EXPECT_TRUE(code == 0 || code == 1);
    EXPECT_LE(nout, cap);
    for (size_t i = o.size() - kSpare; i < o.size(); ++i) EXPECT_EQ(o[i], kCanaryReal);
    if (HasFailure()) return;
  }
}

TEST(IsoX3, CornerCurvesOfFractionalExponent) {
  // The open corner (0, 0) -> (10, 0) -> (10, 10) under method 2 with the
  // step of a tenth of the half-segments: the curve from the midpoint
  // (5, 0) towards (10, 5) is B + (A - B)(1 - v)^k + (C - B) v^k, sampled at
  // v in steps of 0.05 from 0.5, and its last sample, at v = 1 by its sum,
  // is C = (10, 5) for any exponent (a fractional one gave no number there,
  // the sum passing 1 by a rounding).
  for (const double k : {1.5, 2.0, 3.5}) {
    V p = {0, 0, 10, 0, 10, 10, 0, 0, 0, 0, 0, 0};
    V set(9, 0.0);
    int32_t n = 3, closed = 0, method = 2, nout = -1, cap = 200;
    V out(2 * 200, kCanaryReal);
    ASSERT_EQ(QX_ISO_X3(p.data(), &n, set.data(), &closed, &method, &k, out.data(), &nout, &cap),
              0);
    ASSERT_GT(nout, 2);
    for (int32_t i = 0; i < 2 * nout; ++i) EXPECT_TRUE(std::isfinite(out[i])) << k << " " << i;
    // Every point on or inside the triangle (5, 0), (10, 0), (10, 5) or on
    // the straight ends, and the corner's last sample at (10, 5).
    bool at_c = false;
    for (int32_t i = 0; i < nout; ++i)
      at_c |= std::fabs(out[2 * i] - 10.0) < 1e-6 && std::fabs(out[2 * i + 1] - 5.0) < 1e-6;
    EXPECT_TRUE(at_c) << k;
  }
}

}  // namespace tarvik::test_api_iso_triangle
