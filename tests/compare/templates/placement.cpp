// Placement of a template: the formula, the clockwise sense of a positive
// angle, the scale, and the rows that must not change.
#include "compare/templates/placement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvik::test_compare_templates_placement {

namespace {

using tarvik::f64;

TEST(Placement, QuarterTurnIsClockwise) {
  f64 c = 0.0, s = 0.0;
  tarvik::TPL_SINCOS_DEG(90.0, c, s);
  f64 X = 0.0, Y = 0.0;
  tarvik::TPL_TRANSFORM_POINT(0.0, 0.0, 1.0, 0.0, c, s, 1.0, 0.0, 0.0, X, Y);
  EXPECT_NEAR(X, 0.0, 1e-15);
  EXPECT_NEAR(Y, -1.0, 1e-15);
}

TEST(Placement, TableFollowsTheFormula) {
  // Points 1..3 of a table of four rows; the fourth row and point 4 stay.
  std::vector<f64> pt = {1.5,   -2.0,  9.0, 4.0,  //
                         7.25,  3.5,   8.0, 4.0,  //
                         -3.0,  0.0,   7.0, 4.0,  //
                         100.0, 200.0, 6.0, 4.0};
  const std::vector<f64> before = pt;
  struct Case {
    f64 x0, y0, tx, ty, a, s;
  } cases[] = {{2.0, 1.0, 500.0, -40.0, 33.0, 1.7}, {0.0, 0.0, 0.0, 0.0, -120.0, 0.5}};
  for (const Case& k : cases) {
    pt = before;
    f64 c = 0.0, s = 0.0;
    tarvik::TPL_SINCOS_DEG(k.a, c, s);
    tarvik::TPL_TRANSFORM_POINTS(k.x0, k.y0, pt.data(), 4, 1, 2, 3, c, s, k.s, k.tx, k.ty);
    const f64 r = k.a * M_PI / 180.0;
    for (int i = 0; i < 3; ++i) {
      // Turned clockwise by a about (x0, y0), scaled, moved to (tx, ty).
      const f64 u = (before[4 * i] - k.x0) * k.s, v = (before[4 * i + 1] - k.y0) * k.s;
      EXPECT_NEAR(pt[4 * i], k.tx + u * std::cos(r) + v * std::sin(r), 1e-12);
      EXPECT_NEAR(pt[4 * i + 1], k.ty - u * std::sin(r) + v * std::cos(r), 1e-12);
      EXPECT_EQ(pt[4 * i + 2], before[4 * i + 2]);
      EXPECT_EQ(pt[4 * i + 3], before[4 * i + 3]);
    }
    for (int r4 = 12; r4 < 16; ++r4) EXPECT_EQ(pt[r4], before[r4]);
  }
}

TEST(Placement, IdentityUpToRounding) {
  std::vector<f64> pt = {123456.789, 98765.4321};
  f64 c = 0.0, s = 0.0;
  tarvik::TPL_SINCOS_DEG(0.0, c, s);
  tarvik::TPL_TRANSFORM_POINTS(1000.0, 2000.0, pt.data(), 2, 1, 2, 1, c, s, 1.0, 1000.0, 2000.0);
  EXPECT_NEAR(pt[0], 123456.789, 1e-10);
  EXPECT_NEAR(pt[1], 98765.4321, 1e-10);
}

}  // namespace

}  // namespace tarvik::test_compare_templates_placement
