// Radius refinement of circles through a point: a circle of the right
// family near P is brought onto P by its radius; the circle through P is
// the closed-form one (r 10 at (0, 0) and (30, 0), P (15, 20): the circle
// outside both is centred at (15, 11.25) with radius 8.75).
#include "alignment/tangent/two_circles/radius_refine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"

namespace tarvik::test_alignment_tangent_two_circles_radius_refine {

namespace {

using test::Circle;

// The given-radius circle of radius R nearest (x, y), as a candidate.
std::vector<double> circle_of_radius(const Circle& a, const Circle& b, double R, double x,
                                     double y) {
  std::vector<double> t(7 * kRadiusCirclesMax, 0.0);
  const i32 n = TCC_BY_RADIUS(a.x, a.y, a.r, b.x, b.y, b.r, R, t.data(), 1e-9);
  i32 k = 0;
  TCC_NEAREST_CENTRE(t.data(), n, x, y, k);
  EXPECT_GT(k, 0);
  return std::vector<double>(t.begin() + 7 * (k - 1), t.begin() + 7 * k);
}

TEST(RadiusRefine, KeepBetterAndNearestCentre) {
  double bx = 0, by = 0, bR = 5;                                // P at (3, 4): error 0
  TCC_KEEP_BETTER(bx, by, bR, 1, 1, 3.6055512754639891, 3, 4);  // also error 0: a tie keeps
  EXPECT_EQ(bR, 5);
  TCC_KEEP_BETTER(bx, by, bR, 3, 0, 4.5, 3, 4);  // error 0.5 is worse
  EXPECT_EQ(bR, 5);
  bR = 6;  // error 1
  TCC_KEEP_BETTER(bx, by, bR, 3, 0, 4.5, 3, 4);
  EXPECT_EQ(bx, 3);
  EXPECT_EQ(bR, 4.5);

  const double recs[21] = {3, 4, 1, 0, 0, 0, 0, -3, -4, 1, 0, 0, 0, 0, 2e7, 0, 1, 0, 0, 0, 0};
  i32 k = -1;
  TCC_NEAREST_CENTRE(recs, 3, 0, 0, k);
  EXPECT_EQ(k, 1);  // the first of two equally near
  TCC_NEAREST_CENTRE(recs, 0, 0, 0, k);
  EXPECT_EQ(k, 0);
  TCC_NEAREST_CENTRE(recs + 14, 1, 0, 0, k);
  EXPECT_EQ(k, 0);  // 1e7 or farther is never chosen
}

TEST(RadiusRefine, StepsAndBisectsOntoThePoint) {
  const Circle a{0, 0, 10}, b{30, 0, 10};
  for (double start : {8.2, 9.6, 8.7499}) {
    SCOPED_TRACE(start);
    std::vector<double> c = circle_of_radius(a, b, start, 15, 11.25);
    TCC_REFINE_RADIUS(a.x, a.y, a.r, b.x, b.y, b.r, 15, 20, c.data(), 1e-7);
    EXPECT_NEAR(c[0], 15, 1e-6);
    EXPECT_NEAR(c[1], 11.25, 1e-6);
    EXPECT_NEAR(std::hypot(15 - c[0], 20 - c[1]), c[2], 1e-7);
    test::expect_touches(test::sol_of(c.data()), a, b, 1e-9);
  }
  // The bisection from a circle within 0.001 of P, down to a tolerance and,
  // with none, to its halving bound.
  for (double tol : {1e-10, 0.0, -1.0}) {
    SCOPED_TRACE(tol);
    std::vector<double> c = circle_of_radius(a, b, 8.7504, 15, 11.25);
    TCC_BISECT_RADIUS(a.x, a.y, a.r, b.x, b.y, b.r, 15, 20, c.data(), tol);
    EXPECT_NEAR(c[0], 15, 1e-6);
    EXPECT_NEAR(c[1], 11.25, 1e-6);
    EXPECT_NEAR(c[2], 8.75, 1e-6);
  }
  // A candidate through P stays as it is.
  std::vector<double> on = circle_of_radius(a, b, 8.75, 15, 11.25);
  const std::vector<double> before = on;
  TCC_REFINE_RADIUS(a.x, a.y, a.r, b.x, b.y, b.r, 15, 20, on.data(), 1e-6);
  TCC_BISECT_RADIUS(a.x, a.y, a.r, b.x, b.y, b.r, 15, 20, on.data(), 1e-6);
  EXPECT_EQ(on, before);
}

// Circle 1 inside circle 2: the circles taken from the given-radius
// construction keep circle 1's touching point first.
TEST(RadiusRefine, NestedCirclesKeepTheTouchingOrder) {
  const Circle inner{5, 0, 6}, outer{0, 0, 20};
  const double px = -8, py = 7;
  // A circle inside the outer one and around the inner one, near P.
  std::vector<double> c = circle_of_radius(inner, outer, 12.0, 3, 6);
  std::swap(c[3], c[5]);
  std::swap(c[4], c[6]);
  TCC_REFINE_RADIUS(inner.x, inner.y, inner.r, outer.x, outer.y, outer.r, px, py, c.data(), 1e-7);
  EXPECT_NEAR(std::hypot(px - c[0], py - c[1]), c[2], 1e-6);
  test::expect_touches(test::sol_of(c.data()), inner, outer, 1e-9);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_two_circles_radius_refine
