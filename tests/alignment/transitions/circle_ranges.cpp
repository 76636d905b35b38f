// Ranges of the connections through an intermediate radius RM against
// chains integrated from their definition: from the top of circle 1 a
// clothoid runs clockwise from R1 into RM and a second from RM into R2; the
// centre of curvature at its end is the centre of the circle it reaches.
// R1 100, R2 50 through RM 300 bridge 50.00046 (shortest clothoids) and
// 180.90133 (longest).
#include "alignment/transitions/circle_ranges.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_circle_ranges {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

// Length bounds of a clothoid between two radii (the larger counted as at
// most 1e5).
void bounds(f64 ra, f64 rb, f64& lmin, f64& lmax) {
  const f64 rmin = std::fmin(ra, rb), rmax = std::fmin(std::fmax(ra, rb), 100000.0);
  lmin = std::fmin(1.0, rmax / 1000.0);
  lmax = 2.0 * f32(3.13f) * rmin * (1.0 - rmin / rmax);
}

// Distance from C1 = (0, 0) to the end centre of the integrated chain. A
// clothoid shorter than 0.1 is one of length 0 (the radius changes at a
// point).
f64 chain_distance(f64 r1, f64 r2, f64 rm, f64 l1, f64 l2) {
  f64 x = 0.0, y = r1, th = 0.0;
  if (l1 >= 0.1) {
    const oracle::Curve a(r1, rm, l1, 0.0, r1, 1.0, 0.0, 0.0);
    a.base(l1, x, y);
    th = a.heading(l1);
  }
  if (l2 < 0.1) return std::hypot(x + r2 * std::sin(th), y - r2 * std::cos(th));
  const oracle::Curve b(rm, r2, l2, x, y, std::cos(th), std::sin(th), 0.0);
  f64 cx = 0, cy = 0;
  b.centre(l2, cx, cy);
  return std::hypot(cx, cy);
}

f64 reach(f64 r1, f64 r2, f64 rm) {
  f64 a = 0, b = 0, c = 0, d = 0;
  bounds(rm, r1, a, b);
  bounds(rm, r2, c, d);
  return chain_distance(r1, r2, rm, b, d);
}

TEST(CircleRanges, ChainFromTheTopOfCircleOne) {
  Element e1, e2;
  f64 xm = kU, ym = kU, xe = kU, ye = kU;
  ASSERT_EQ(CCT_LIMIT_GEOMETRY(3.0, -4.0, 100.0, 50.0, 120.0, 90.0, 300.0, e1.r1, e1.r2, e1.l, e1.x,
                               e1.y, e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy, xm,
                               ym, xe, ye),
            0);
  EXPECT_EQ(e1.x, 3.0);
  EXPECT_EQ(e1.y, 96.0);
  EXPECT_GT(e1.r1, 0.0);  // clockwise
  expect_centre(e1, 0.0, 3.0, -4.0, 1e-7);
  expect_centre(e1, e1.l, xm, ym, 1e-7);
  expect_centre(e2, 0.0, xm, ym, 1e-7);  // G2 at the joint
  expect_centre(e2, e2.l, xe, ye, 1e-7);
  EXPECT_NEAR(std::hypot(xe - 3.0, ye + 4.0), chain_distance(100.0, 50.0, 300.0, 120.0, 90.0),
              1e-7);
  // A first clothoid longer than it can be: its code, nothing further.
  Element f1, f2;
  f64 a = kU, b = kU, c = kU, d = kU;
  EXPECT_NE(
      CCT_LIMIT_GEOMETRY(0, 0, 100.0, 50.0, 5000.0, 90.0, 300.0, f1.r1, f1.r2, f1.l, f1.x, f1.y,
                         f1.dx, f1.dy, f2.r1, f2.r2, f2.l, f2.x, f2.y, f2.dx, f2.dy, a, b, c, d),
      0);
  EXPECT_TRUE(f2.untouched());
  EXPECT_EQ(c, kU);
}

TEST(CircleRanges, DistancesBridgedThroughOneRadius) {
  struct Case {
    f64 r1, r2, rm, dmin, dmax;  // dmin < 0: from the integrated chains only
  } cases[] = {
      {100, 50, 300, 50.00046, 180.90133},
      {50, 100, 300, -1, -1},
      {400, 60, 900, -1, -1},
      {30, 45, 20, -1, -1},
  };
  for (const Case& c : cases) {
    f64 lmin1, lmax1, lmin2, lmax2;
    bounds(c.rm, c.r1, lmin1, lmax1);
    bounds(c.rm, c.r2, lmin2, lmax2);
    for (const bool inner : {false, true}) {
      const f64 pull = inner ? c.rm / 100.0 : 0.0;
      const f64 da = chain_distance(c.r1, c.r2, c.rm, lmin1 + pull, lmin2 + pull);
      const f64 db = chain_distance(c.r1, c.r2, c.rm, lmax1 - pull, lmax2 - pull);
      f64 dmin = kU, dmax = kU;
      ASSERT_EQ((inner ? CCT_RADII_LIMITS_IN : CCT_RADII_LIMITS)(c.r1, c.r2, c.rm, dmin, dmax), 0);
      EXPECT_NEAR(dmin, std::fmin(da, db), 1e-7) << c.r1 << " " << c.rm << " " << inner;
      EXPECT_NEAR(dmax, std::fmax(da, db), 1e-7);
      if (c.dmin > 0 && !inner) {
        EXPECT_NEAR(dmin, c.dmin, 1e-5);
        EXPECT_NEAR(dmax, c.dmax, 1e-5);
      }
    }
  }
  // A radius that is not positive or not a number: no chain, nothing
  // written.
  f64 dmin = kU, dmax = kU;
  EXPECT_EQ(CCT_RADII_LIMITS(100.0, -50.0, 300.0, dmin, dmax), ccr::kNoChain);
  EXPECT_EQ(CCT_RADII_LIMITS_IN(NAN, 50.0, 300.0, dmin, dmax), ccr::kNoChain);
  EXPECT_EQ(dmin, kU);
  EXPECT_EQ(dmax, kU);
}

TEST(CircleRanges, SmallestOuterRadiusThatReaches) {
  // Nested circles: the longest clothoids already reach at the first
  // radius, the range's lower end (half the larger radius + margin) + 0.1,
  // and RMMIN is that + 0.1.
  {
    const f64 d = 20.0, r1 = 100.0, r2 = 20.0;
    const f64 lo1 = r1 / 2.0 + (r1 + r2) * f32(0.001f) * 0.5;
    ASSERT_GE(reach(r1, r2, lo1 + f32(0.1f)), d);
    f64 rmmin = kU, rmmax = kU;
    ASSERT_EQ(CCT_LIMITS(0.0, 0.0, r1, d, 0.0, r2, rmmin, rmmax), 0);
    EXPECT_DOUBLE_EQ(rmmin, lo1 + f32(0.1f) + f32(0.1f));
    EXPECT_EQ(rmmax, 1e20);
  }
  // Farther circles: steps and a bisection; the radius found (RMMIN - 0.1)
  // bridges the distance within 0.1, in any position of the circles.
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
  } cases[] = {
      {0, 0, 100, 250, 0, 50},
      {2500000.0, 1200000.0, 60, 2500000.0 - 150.0, 1200000.0 + 200.0, 80},
      {10, 10, 20, 10, 110, 25},
  };
  for (const Case& c : cases) {
    const f64 d = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
    f64 rmmin = kU, rmmax = kU;
    ASSERT_EQ(CCT_LIMITS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, rmmin, rmmax), 0) << d;
    const f64 rm = rmmin - f32(0.1f);
    EXPECT_NEAR(reach(c.r1, c.r2, rm), d, 0.1 + 1e-6) << d;
    EXPECT_EQ(rmmax, 1e20);
  }
  // Concentric circles have no range; far circles are out of reach at once.
  f64 rmmin = kU, rmmax = kU;
  EXPECT_EQ(CCT_LIMITS(5, 5, 100, 5, 5, 50, rmmin, rmmax), ccr::kNoRange);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(CCT_LIMITS(0, 0, 100, 2000, 0, 50, rmmin, rmmax), ccr::kNotFound);
  EXPECT_EQ(CCT_LIMITS(0, 0, 100, NAN, 0, 50, rmmin, rmmax), ccr::kNotFound);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
  EXPECT_EQ(rmmin, kU);
  EXPECT_EQ(rmmax, kU);
}

// Once the lengths stop changing, a reach that cannot come within 0.1 of
// the distance ends the search at once; the answers are those of the
// search that steps on to its end (circles 4 times the sum of the radii
// apart: no chain reaches, 1e6 steps).
TEST(CircleRanges, EarlyEndAgreesWithTheFullSearch) {
  struct Case {
    f64 r1, r2, d;
  } cases[] = {{100, 50, 250}, {100, 20, 20}, {60, 80, 250}, {20, 25, 100}, {100, 50, 600}};
  for (const Case& c : cases) {
    f64 a = kU, b = kU, pa = kU, pb = kU;
    const auto t0 = std::chrono::steady_clock::now();
    const i32 fast = CCT_LIMITS(0.0, 0.0, c.r1, c.d, 0.0, c.r2, a, b);
    const f64 secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(fast, CCT_LIMITS_plain(0.0, 0.0, c.r1, c.d, 0.0, c.r2, pa, pb)) << c.d;
    EXPECT_EQ(a, pa);
    EXPECT_EQ(b, pb);
    EXPECT_LT(secs, 1.0) << c.d;
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_circle_ranges
