// Circles of a given radius tangent to two circles, checked against the
// closed form (the crossings of the circles about each centre whose radii
// are r + R, r - R or R - r) and against the touching property, with the
// figures of the given-radius cases worked by hand.
#include "alignment/tangent/two_circles/radius_circles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"

namespace tarvik::test_alignment_tangent_two_circles_radius_circles {

namespace {

using test::Circle;
using test::Sol;

std::vector<Sol> by_radius(const Circle& a, const Circle& b, double R, double tol = 1e-6) {
  std::vector<double> t(7 * kRadiusCirclesMax, 12345.0);
  const i32 n = TCC_BY_RADIUS(a.x, a.y, a.r, b.x, b.y, b.r, R, t.data(), tol);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 8);
  for (i32 j = n; j < kRadiusCirclesMax; ++j) EXPECT_EQ(t[7 * j], 12345.0) << "record " << j + 1;
  return test::sols_of(t, n);
}

void expect_record(const Sol& s, double cx, double cy, double R, double t1x, double t1y, double t2x,
                   double t2y) {
  EXPECT_NEAR(s.cx, cx, 1e-9);
  EXPECT_NEAR(s.cy, cy, 1e-9);
  EXPECT_NEAR(s.R, R, 1e-12);
  EXPECT_NEAR(s.t1x, t1x, 1e-9);
  EXPECT_NEAR(s.t1y, t1y, 1e-9);
  EXPECT_NEAR(s.t2x, t2x, 1e-9);
  EXPECT_NEAR(s.t2y, t2y, 1e-9);
}

// Every relation of the two circles, at radii away from those where a family
// shrinks to one circle: the records are the closed-form circles, each
// touching the first circle passed at t1 and the second at t2 (circle 2
// first when circle 1 lies inside it).
TEST(ByRadius, EveryRelationGivesTheClosedFormCircles) {
  struct Case {
    const char* what;
    Circle a, b;
    bool swapped;
  };
  const Case cases[] = {
      {"apart", {0, 0, 10}, {30, 0, 10}, false},
      {"apart, unequal, turned", {100, 200, 4}, {130, 240, 11}, false},
      {"crossing", {0, 0, 10}, {12, 0, 8}, false},
      {"touching outside", {0, 0, 10}, {15, 0, 5}, false},
      {"circle 2 inside circle 1", {0, 0, 20}, {5, 3, 6}, false},
      {"circle 1 inside circle 2", {5, 3, 6}, {0, 0, 20}, true},
      {"circle 2 touches circle 1 inside", {0, 0, 20}, {12, 0, 8}, false},
      {"circle 1 touches circle 2 inside", {12, 0, 8}, {0, 0, 20}, true},
  };
  for (const Case& c : cases) {
    for (double R : {1.3, 3.7, 7.1, 9.4, 16.6, 23.9, 41.2}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", R " << R);
      const std::vector<Sol> got = by_radius(c.a, c.b, R);
      for (const Sol& s : got) {
        if (c.swapped) {
          test::expect_touches(s, c.b, c.a, 1e-9);
        } else {
          test::expect_touches(s, c.a, c.b, 1e-9);
        }
      }
      test::expect_same_circles(got, test::radius_closed_form(c.a, c.b, R), 1e-9);
    }
  }
}

TEST(ByRadius, ApartCirclesOfTheFigures) {
  const Circle a{0, 0, 10}, b{30, 0, 10};
  // Half the gap: the one circle between the near points.
  const std::vector<Sol> half = by_radius(a, b, 5);
  ASSERT_EQ(half.size(), 1u);
  expect_record(half[0], 15, 0, 5, 10, 0, 20, 0);
  // R = 20: the offset pairs (30, 30), (10, 10) (separate, nothing), (30, 10)
  // and (10, 30), the crossing left of C1 -> C2 first.
  const double h = std::sqrt(900.0 - 225.0);                         // (30, 30)
  const double x3 = 1700.0 / 60.0, h3 = std::sqrt(900.0 - x3 * x3);  // (30, 10)
  const std::vector<Sol> six = by_radius(a, b, 20);
  ASSERT_EQ(six.size(), 6u);
  const double want[6][2] = {{15, h}, {15, -h}, {x3, h3}, {x3, -h3}, {30 - x3, h3}, {30 - x3, -h3}};
  for (int j = 0; j < 6; ++j) {
    EXPECT_NEAR(six[j].cx, want[j][0], 1e-9) << j;
    EXPECT_NEAR(six[j].cy, want[j][1], 1e-9) << j;
  }
}

// R within tol of the radius where one family's centre circles only touch:
// that family gives its one circle on the line of centres in its own place,
// and the other families keep theirs.
TEST(ByRadius, AShrinkingFamilyKeepsTheOthers) {
  const Circle a{0, 0, 10}, b{30, 0, 10};
  for (double R : {25.0, 25.0 + 4e-7, 25.0 - 4e-7}) {
    SCOPED_TRACE(R);
    const std::vector<Sol> seven = by_radius(a, b, R);
    ASSERT_EQ(seven.size(), 7u);
    // Outside both (35, 35) first, then the enclosing circle from the far
    // point of circle 1 to the far point of circle 2, then (35, 15), (15, 35).
    EXPECT_NEAR(seven[0].cy, std::sqrt(35.0 * 35.0 - 225.0), 1e-5);
    expect_record(seven[2], 15, 0, R, -10, 0, 40, 0);
    for (const Sol& s : seven) test::expect_touches(s, a, b, 1e-6);
    EXPECT_NEAR(seven[3].cx, (1225.0 - 225.0 + 900.0) / 60.0, 1e-5);
    EXPECT_NEAR(seven[5].cx, (225.0 - 1225.0 + 900.0) / 60.0, 1e-5);
  }
  // The circle enclosing circle 2 and touching circle 1 from outside shrinks
  // at (d - r1 + r2) / 2 = 15: from the near point of 1 to the far point of 2.
  const std::vector<Sol> at15 = by_radius(a, b, 15);
  int centre_line = 0;
  for (const Sol& s : at15) {
    test::expect_touches(s, a, b, 1e-9);
    if (std::fabs(s.cy) < 1e-12) {
      ++centre_line;
      EXPECT_TRUE(std::fabs(s.cx - 25) < 1e-12 || std::fabs(s.cx - 5) < 1e-12) << s.cx;
    }
  }
  EXPECT_EQ(centre_line, 2);  // (d + r1 - r2) / 2 is the same radius here
}

TEST(ByRadius, CrossingAndNestedCentreLineCircles) {
  // Crossing: r 2 at the origin, r 1 at (1.5, 0).
  const Circle a{0, 0, 2}, b{1.5, 0, 1};
  bool enclosing = false, lens = false;
  for (const Sol& s : by_radius(a, b, 2.25)) {
    test::expect_touches(s, a, b, 1e-9);
    enclosing = enclosing || (std::fabs(s.cx - 0.25) < 1e-12 && std::fabs(s.cy) < 1e-12 &&
                              std::fabs(s.t1x + 2) < 1e-12 && std::fabs(s.t2x - 2.5) < 1e-12);
  }
  for (const Sol& s : by_radius(a, b, 0.75)) {
    test::expect_touches(s, a, b, 1e-9);
    lens = lens || (std::fabs(s.cx - 1.25) < 1e-12 && std::fabs(s.t1x - 2) < 1e-12 &&
                    std::fabs(s.t2x - 0.5) < 1e-12);
  }
  EXPECT_TRUE(enclosing);
  EXPECT_TRUE(lens);
  // Nested: r 30 about the origin around r 10 at (5, 0). At (r1 - r2 + d)/2
  // = 12.5 the circle from (-30, 0) to (-5, 0), inside 1 and outside 2; at
  // (r1 + r2 - d)/2 = 17.5 the one from (30, 0) to (-5, 0), inside 1 and
  // around 2.
  const Circle big{0, 0, 30}, small{5, 0, 10};
  const std::vector<Sol> ring = by_radius(big, small, 12.5);
  ASSERT_EQ(ring.size(), 1u);
  expect_record(ring[0], -17.5, 0, 12.5, -30, 0, -5, 0);
  bool around = false;
  for (const Sol& s : by_radius(big, small, 17.5)) {
    test::expect_touches(s, big, small, 1e-9);
    around = around || (std::fabs(s.cx - 12.5) < 1e-12 && std::fabs(s.cy) < 1e-12);
  }
  EXPECT_TRUE(around);
  // Touching inside: r 20 about the origin, r 10 at (10, 0); at r1 - r2 the
  // circle opposite the contact point.
  const std::vector<Sol> opposite = by_radius({0, 0, 20}, {10, 0, 10}, 10);
  ASSERT_EQ(opposite.size(), 1u);
  expect_record(opposite[0], -10, 0, 10, -20, 0, 0, 0);
}

TEST(ByRadius, IdenticalAndConcentricCirclesGiveNothing) {
  EXPECT_TRUE(by_radius({1, 2, 5}, {1, 2, 5}, 3).empty());
  EXPECT_TRUE(by_radius({1, 2, 5}, {1, 2, 9}, 2).empty());
}

TEST(ByRadius, TouchPointRule) {
  double x = 0, y = 0;
  // Touching from outside: R from the solution's centre towards the circle.
  TCC_TOUCH_POINT(0, 0, 3, 5, 0, 2, x, y);
  EXPECT_DOUBLE_EQ(x, 3);
  // Inside the given circle (R < r): r from its centre towards the solution.
  TCC_TOUCH_POINT(1, 0, 2, 0, 0, 3, x, y);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 0);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_two_circles_radius_circles
