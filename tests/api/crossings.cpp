// Line/polyline crossings through the public header, against the analytic
// intersections of a line with segments and with circular arcs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_crossings {

namespace {

constexpr double kPi = std::numbers::pi;

// Polyline vertices with a third row (height or bulge).
struct Poly {
  std::vector<double> v;
  void add(double x, double y, double w) { v.insert(v.end(), {x, y, w}); }
  int32_t n() const { return static_cast<int32_t>(v.size() / 3); }
  double x(int i) const { return v[3 * i]; }
  double y(int i) const { return v[3 * i + 1]; }
  double w(int i) const { return v[3 * i + 2]; }
};

struct Line {
  double xa, ya, xb, yb;
  double ux() const { return (xb - xa) / std::hypot(xb - xa, yb - ya); }
  double uy() const { return (yb - ya) / std::hypot(xb - xa, yb - ya); }
  // Signed distance of (x, y) from the line, positive on the left.
  double across(double x, double y) const { return ux() * (y - ya) - uy() * (x - xa); }
  double along(double x, double y) const { return ux() * (x - xa) + uy() * (y - ya); }
};

const int32_t kLd = 3, kIx = 1, kIy = 2, kRow3 = 3;

// Crossings of the line with the straight segments, each as (t along the
// line, height), sorted by t.
std::vector<std::pair<double, double>> segment_crossings(const Poly& p, const Line& l) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i + 1 < p.n(); ++i) {
    const double s1 = l.across(p.x(i), p.y(i)), s2 = l.across(p.x(i + 1), p.y(i + 1));
    if ((s1 > 0) == (s2 > 0)) continue;
    const double f = s1 / (s1 - s2);  // fraction along the segment
    const double x = p.x(i) + f * (p.x(i + 1) - p.x(i)), y = p.y(i) + f * (p.y(i + 1) - p.y(i));
    out.push_back({l.along(x, y), p.w(i) + f * (p.w(i + 1) - p.w(i))});
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Crossings of the line with the arcs (bulge in the third row), as t.
std::vector<double> arc_crossings(const Poly& p, const Line& l) {
  std::vector<double> out;
  for (int i = 0; i + 1 < p.n(); ++i) {
    const double x1 = p.x(i), y1 = p.y(i), x2 = p.x(i + 1), y2 = p.y(i + 1), b = p.w(i);
    const double theta = 4 * std::atan(b);  // signed: > 0 counter-clockwise
    const double c = std::hypot(x2 - x1, y2 - y1) / 2;
    const double r = c / std::abs(std::sin(theta / 2));
    const double d = c / std::tan(theta / 2);  // centre left of the chord by d
    const double nx = -(y2 - y1) / (2 * c), ny = (x2 - x1) / (2 * c);
    const double cx = (x1 + x2) / 2 + d * nx, cy = (y1 + y2) / 2 + d * ny;
    // |A + t u - C|^2 = r^2.
    const double ax = l.xa - cx, ay = l.ya - cy;
    const double q = l.ux() * ax + l.uy() * ay, disc = q * q - (ax * ax + ay * ay - r * r);
    if (disc < 0) continue;
    const double start = std::atan2(y1 - cy, x1 - cx);
    for (const double t : {-q - std::sqrt(disc), -q + std::sqrt(disc)}) {
      const double x = l.xa + t * l.ux(), y = l.ya + t * l.uy();
      double phi = std::atan2(y - cy, x - cx) - start;  // counter-clockwise from the start
      phi = std::fmod(phi + 4 * kPi, 2 * kPi);
      const bool on = theta > 0 ? phi <= theta : (phi == 0 ? 0 : 2 * kPi - phi) <= -theta;
      if (on) out.push_back(t);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

namespace {

// Random polylines and lines within 100 of (sx, sy) against the analytic
// crossings.
void check_straight_crossings(double sx, double sy) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> c(-100, 100), h(0, 50);
  int checked = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Poly p;
    const int np = 2 + trial % 30;
    for (int i = 0; i < np; ++i) p.add(sx + c(rng), sy + c(rng), h(rng));
    const double xa = sx + c(rng), ya = sy + c(rng);
    const Line l{xa, ya, sx + c(rng), sy + c(rng)};
    if (std::hypot(l.xb - l.xa, l.yb - l.ya) < 1) continue;
    // Keep clear of the tolerance: no vertex within 1e-3 of the line.
    bool clear = true;
    for (int i = 0; i < np; ++i) clear = clear && std::abs(l.across(p.x(i), p.y(i))) > 1e-3;
    if (!clear) continue;
    const auto expect = segment_crossings(p, l);
    std::vector<double> r(3 * 64, -7);
    int32_t count = -1;
    const int32_t mode = 0, cap = 64;
    const double tol = 1e-6;
    ASSERT_EQ(QX_JM_LINP(p.v.data(), &kLd, &kIx, &kIy, &kRow3, &np, &l.xa, &l.ya, &l.xb, &l.yb,
                         &mode, r.data(), &count, &cap, &tol),
              0);
    ASSERT_EQ(count, static_cast<int32_t>(expect.size()));
    for (int k = 0; k < count; ++k) {
      const double t = expect[k].first;
      EXPECT_NEAR(r[3 * k], l.xa + t * l.ux(), 1e-8);
      EXPECT_NEAR(r[3 * k + 1], l.ya + t * l.uy(), 1e-8);
      EXPECT_NEAR(r[3 * k + 2], expect[k].second, 1e-6);
    }
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

}  // namespace

TEST(CrossingEntries, StraightSegmentsMeetTheLineWhereTheyCross) { check_straight_crossings(0, 0); }

// At national-grid coordinates the crossings keep the same precision (the
// line's frame is taken about A, not about the origin).
TEST(CrossingEntries, StraightCrossingsAtNationalGridCoordinates) {
  check_straight_crossings(5e5, 5e6);
  check_straight_crossings(3.5e6, 5.8e6);
}

TEST(CrossingEntries, ArcsMeetTheLineWhereTheirCirclesDo) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> c(-50, 50), bulge(-2.5, 2.5);
  int checked = 0;
  for (int trial = 0; trial < 300; ++trial) {
    Poly p;
    const int np = 2 + trial % 12;
    for (int i = 0; i < np; ++i) {
      double b = bulge(rng);
      if (std::abs(b) < 0.05) b = 0.05;
      p.add(c(rng), c(rng), b);
    }
    const Line l{c(rng), c(rng), c(rng), c(rng)};
    if (std::hypot(l.xb - l.xa, l.yb - l.ya) < 1) continue;
    // Keep clear of the built-in tolerances: vertices off the line, circles
    // not near tangency, ends not near a crossing.
    bool clear = true;
    for (int i = 0; i < np; ++i) clear = clear && std::abs(l.across(p.x(i), p.y(i))) > 0.01;
    for (int i = 0; i + 1 < np && clear; ++i) {
      const double theta = 4 * std::atan(p.w(i));
      const double cc = std::hypot(p.x(i + 1) - p.x(i), p.y(i + 1) - p.y(i)) / 2;
      const double r = cc / std::abs(std::sin(theta / 2)), d = cc / std::tan(theta / 2);
      const double nx = -(p.y(i + 1) - p.y(i)) / (2 * cc), ny = (p.x(i + 1) - p.x(i)) / (2 * cc);
      const double cx = (p.x(i) + p.x(i + 1)) / 2 + d * nx, cy = (p.y(i) + p.y(i + 1)) / 2 + d * ny;
      clear = std::abs(std::abs(l.across(cx, cy)) - r) > 0.05;
    }
    if (!clear) continue;
    const auto expect = arc_crossings(p, l);
    std::vector<double> r(2 * 64, -7);
    int32_t count = -1;
    const int32_t cap = 64;
    ASSERT_EQ(QX_JM_LJNP(p.v.data(), &kLd, &kIx, &kIy, &kRow3, &np, &l.xa, &l.ya, &l.xb, &l.yb,
                         r.data(), &count, &cap),
              0);
    ASSERT_EQ(count, static_cast<int32_t>(expect.size())) << trial;
    for (int k = 0; k < count; ++k) {
      EXPECT_NEAR(r[2 * k], l.xa + expect[k] * l.ux(), 1e-7);
      EXPECT_NEAR(r[2 * k + 1], l.ya + expect[k] * l.uy(), 1e-7);
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST(CrossingEntries, RefuseRowsAndCapacitiesOutOfRange) {
  Poly p;
  p.add(0, -1, 0);
  p.add(0, 1, 0);
  const int32_t np = 2, mode = 0, cap = 4, bad_cap = -1, zero = 0, four = 4, ld1 = 1;
  const double xa = -1, ya = 0, xb = 1, yb = 0, tol = 0.001;
  std::vector<double> r(12, -7);
  int32_t count = -5;
  EXPECT_EQ(QX_JM_LINP(p.v.data(), &kLd, &kIx, &kIy, &four, &np, &xa, &ya, &xb, &yb, &mode,
                       r.data(), &count, &cap, &tol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_JM_LINP(p.v.data(), &ld1, &kIx, &kIy, &zero, &np, &xa, &ya, &xb, &yb, &mode,
                       r.data(), &count, &cap, &tol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_JM_LINP(p.v.data(), &kLd, &kIx, &kIy, &zero, &np, &xa, &ya, &xb, &yb, &mode,
                       r.data(), &count, &bad_cap, &tol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_JM_LJNP(p.v.data(), &kLd, &kIx, &kIy, &zero, &np, &xa, &ya, &xb, &yb, r.data(),
                       &count, &cap),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(count, -5);
  EXPECT_EQ(r[0], -7);
  // And answer with the row in range.
  EXPECT_EQ(QX_JM_LJNP(p.v.data(), &kLd, &kIx, &kIy, &kRow3, &np, &xa, &ya, &xb, &yb, r.data(),
                       &count, &cap),
            0);
  EXPECT_EQ(count, 1);
}

}  // namespace tarvik::test_api_crossings
