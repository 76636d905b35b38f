// The egg clothoid between two nested circles sampled as points: the ratio
// solve against the centres of curvature of the integrated clothoid, the
// egg of radii 100 and 50 with centres 45 apart (both orders), its mirror
// image, the window and the full tables.
#include "alignment/tangent/clothoid/nested.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/clothoid/piece.hpp"

namespace tarvik::test_alignment_tangent_clothoid_nested {

namespace {

constexpr f64 kUnset = -12345.0;

// q(k) of the clothoid of parameter 30: the distance of the centres of
// curvature at s0 = 2.5065 * 30 and at s0 / k over the radius at s0 / k,
// from the integrated curve.
f64 egg_ratio(f64 k) {
  const f64 a = 30.0, s0 = f32(2.5065f) * a, s1 = s0 / k;
  auto centre = [&](f64 s, f64& x, f64& y) {
    oracle::clothoid_xy(a, s, x, y);
    const f64 th = test::heading(a, s), r = a * a / s;
    x -= r * std::sin(th);
    y += r * std::cos(th);
  };
  f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  centre(s0, x0, y0);
  centre(s1, x1, y1);
  return std::hypot(x1 - x0, y1 - y0) / (a * a / s1);
}

TEST(EggPoints, RatioSolve) {
  // The match is taken within 0.001 of the ratio, one step inside the far
  // end: q within a few thousandths of its own size.
  for (const f64 k : {1.5, 2.0, 4.0, 8.0}) {
    SCOPED_TRACE(k);
    f64 q = kUnset;
    i32 flag = -1;
    CLO_SOLVE_RATIO(k, q, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(q, egg_ratio(k), 3e-3 * egg_ratio(k));
  }
  f64 q = kUnset;
  i32 flag = -1;
  CLO_SOLVE_RATIO(1.0, q, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_LT(q, 1e-3);
  q = kUnset;
  CLO_SOLVE_RATIO(1e6, q, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(q, kUnset);
}

struct Egg {
  std::vector<f64> pts, ptsm;
  i32 n = kUnset, code = -1;
  f64 dmax = kUnset, dmin = kUnset, a = kUnset, s1 = kUnset, s2 = kUnset;
  f64 t[8] = {kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
  f64 x(i32 j) const { return pts[2 * (j - 1)]; }
  f64 y(i32 j) const { return pts[2 * j - 1]; }
};

Egg egg(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 step, i32 cap) {
  Egg e;
  e.pts.assign(2 * static_cast<size_t>(cap > 0 ? cap : 0) + 2, kUnset);
  e.ptsm = e.pts;
  e.code = CLO_BETWEEN_CIRCLES(x1, y1, r1, x2, y2, r2, step, e.dmax, e.dmin, e.a, e.s1, e.s2,
                               e.pts.data(), e.ptsm.data(), e.n, cap, e.t[0], e.t[1], e.t[2],
                               e.t[3], e.t[4], e.t[5], e.t[6], e.t[7]);
  return e;
}

// Circle 1 of radius 100 at the origin, circle 2 of radius 50 at (45, 0),
// given in either order: the clothoid of parameter 105.79468 between the
// stations 111.92514 (radius 100) and 223.85027 (radius 50), its rows from
// circle 1 to circle 2 on the integrated curve leaving circle 1 tangent to
// it, and the mirror image in the x axis.
TEST(EggPoints, EggOfTwoNestedCircles) {
  for (const bool big_first : {true, false}) {
    SCOPED_TRACE(big_first);
    const f64 c1x = big_first ? 0.0 : 45.0, r1 = big_first ? 100.0 : 50.0;
    const f64 c2x = big_first ? 45.0 : 0.0, r2 = big_first ? 50.0 : 100.0;
    const Egg e = egg(c1x, 0.0, r1, c2x, 0.0, r2, 10.0, 50);
    ASSERT_EQ(e.code, 0);
    EXPECT_NEAR(e.dmax, 50.0, 1e-12);
    EXPECT_NEAR(e.dmin, 100.0 * egg_ratio(2.0), 0.3 * egg_ratio(2.0));
    EXPECT_NEAR(e.a, 105.79468, 1e-4);
    EXPECT_NEAR(big_first ? e.s1 : e.s2, 111.92514, 1e-4);
    EXPECT_NEAR(big_first ? e.s2 : e.s1, 223.85027, 1e-4);
    ASSERT_GE(e.n, 12);
    ASSERT_LE(e.n, 13);
    EXPECT_NEAR(std::hypot(e.x(1) - c1x, e.y(1)), r1, 1e-9);
    EXPECT_NEAR(std::hypot(e.x(e.n) - c2x, e.y(e.n)), r2, 1e-9);
    // T1 on the tangent of circle 1 at the first row, T2 of circle 2 at the
    // last, each a little way along the curve.
    const f64 u1x = e.t[0] - e.x(1), u1y = e.t[1] - e.y(1);
    EXPECT_NEAR((u1x * (e.x(1) - c1x) + u1y * e.y(1)) / r1, 0.0, 1e-4);
    const f64 u2x = e.x(e.n) - e.t[2], u2y = e.y(e.n) - e.t[3];
    EXPECT_NEAR((u2x * (e.x(e.n) - c2x) + u2y * e.y(e.n)) / r2, 0.0, 1e-4);
    // The curve from circle 1 along T1 with its curvature running linearly
    // from 1 / r1 to 1 / r2 over S2 - S1, turning towards the centre. T1
    // is taken on a chord three steps of the reference clothoid long, off
    // its tangent by up to one step's turning (75.2 * 0.001 / 30^2 rad),
    // which moves the far end of this curve by up to its length times that.
    const f64 len = std::fabs(e.s2 - e.s1);
    const f64 tol = len * 75.2 * 0.001 / 900.0;
    const bool ccw = u1x * (0.0 - e.y(1)) - u1y * (c1x - e.x(1)) > 0.0;  // centre on the left
    const oracle::Curve c(ccw ? -r1 : r1, r2, len, e.x(1), e.y(1), u1x, u1y, 0.0);
    f64 ex = 0, ey = 0;
    c.point(len, ex, ey);
    EXPECT_NEAR(ex, e.x(e.n), tol);
    EXPECT_NEAR(ey, e.y(e.n), tol);
    // Body rows on it, 10 apart along it (the gap next to the far end of
    // the sampling may be shorter).
    f64 prev = 0.0;
    for (i32 j = 2; j < e.n; ++j) {
      const f64 u = c.nearest(e.x(j), e.y(j), 0.0, len);
      f64 px = 0, py = 0;
      c.point(u, px, py);
      EXPECT_NEAR(std::hypot(px - e.x(j), py - e.y(j)), 0.0, tol) << j;
      if (j > 2) {
        EXPECT_NEAR(u - prev, 10.0, 0.01) << j;
      }
      prev = u;
    }
    for (i32 j = 1; j <= e.n; ++j) {
      EXPECT_NEAR(e.ptsm[2 * (j - 1)], e.x(j), 1e-9);
      EXPECT_NEAR(e.ptsm[2 * j - 1], -e.y(j), 1e-9);
    }
    EXPECT_NEAR(e.t[4], e.t[0], 1e-9);
    EXPECT_NEAR(e.t[5], -e.t[1], 1e-9);
    EXPECT_NEAR(e.t[6], e.t[2], 1e-9);
    EXPECT_NEAR(e.t[7], -e.t[3], 1e-9);
  }
}

// No egg: only the window is written.
TEST(EggPoints, OutsideTheWindow) {
  struct Case {
    f64 r1, x2, r2;
  };
  for (const Case c : {Case{100, 30, 50}, Case{100, 60, 50}, Case{100, 10, 100}, Case{100, 200, 50},
                       Case{1000, 500, 1}, Case{-100, 10, 50}, Case{100, std::nan(""), 50}}) {
    SCOPED_TRACE(c.x2);
    const Egg e = egg(0, 0, c.r1, c.x2, 0, c.r2, 10.0, 50);
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.dmax, kUnset);
    EXPECT_NE(e.dmin, kUnset);
    EXPECT_EQ(e.n, kUnset);
    EXPECT_EQ(e.a, kUnset);
    EXPECT_EQ(e.pts[0], kUnset);
    EXPECT_EQ(e.t[0], kUnset);
  }
  const Egg e = egg(0, 0, 100, 30, 0, 50, 10.0, 50);
  EXPECT_NEAR(e.dmax, 50.0, 1e-12);
  EXPECT_NEAR(e.dmin, 100.0 * egg_ratio(2.0), 0.3 * egg_ratio(2.0));
  // Radii 1000 and 1: the ratio is not solved, the window is empty.
  const Egg f = egg(0, 0, 1000, 500, 0, 1, 10.0, 50);
  EXPECT_EQ(f.dmin, f.dmax);
}

TEST(EggPoints, FullTables) {
  Egg e = egg(0, 0, 100, 45, 0, 50, 1.0, 2);
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.n, 2);
  EXPECT_EQ(e.pts[4], kUnset);
  for (i32 j = 1; j <= 2; ++j) EXPECT_NEAR(e.ptsm[2 * j - 1], -e.y(j), 1e-9);
  EXPECT_EQ(e.a, kUnset);
  e = egg(0, 0, 100, 45, 0, 50, 1.0, 0);
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.n, 0);
  EXPECT_EQ(e.pts[0], kUnset);
  EXPECT_EQ(e.ptsm[0], kUnset);
  // A spacing beyond the curve: both ends alone.
  e = egg(0, 0, 100, 45, 0, 50, 1000.0, 2);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.n, 2);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_clothoid_nested
