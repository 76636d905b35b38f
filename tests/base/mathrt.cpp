// Degree trigonometry and the combined sine/cosine of the math-runtime layer.
#include "base/mathrt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik::test_base_mathrt {

namespace {
// The exact comparisons below repeat the conversion with this constant, so a factor differing in
// its last bit could fail them.
const double kRuntimeDegToRad = 3.141592653589793 / 180.0;  // pi / 180 rounded once
}

TEST(DegreeTrig, ExactAtMultiplesOfNinetyDegrees) {
  struct Case {
    double deg, cos, sin;
  };
  // Converting to radians would leave about 6e-17 for the cosine of 90, so these need exact
  // handling. Whole turns drop out: 9000090 is 25000 * 360 + 90 and must act as 90. EXPECT_EQ
  // compares with ==, so -0.0 passes for 0.0.
  const Case cases[] = {
      {0.0, 1.0, 0.0},   {90.0, 0.0, 1.0},   {180.0, -1.0, 0.0},  {270.0, 0.0, -1.0},
      {360.0, 1.0, 0.0}, {-90.0, 0.0, -1.0}, {-180.0, -1.0, 0.0}, {-270.0, 0.0, 1.0},
      {450.0, 0.0, 1.0}, {810.0, 0.0, 1.0},  {-720.0, 1.0, 0.0},  {9000090.0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cosd(c.deg), c.cos) << c.deg;
    EXPECT_EQ(sind(c.deg), c.sin) << c.deg;
  }
}

TEST(DegreeTrig, ElsewhereTheRadianFunctionsOfTheConvertedAngle) {
  const double angles[] = {30.0, 45.0,    60.0,       123.4, -200.0,
                           1e-3, 89.9999, 90.0000001, 359.5, -0.25};
  for (const double a : angles) {
    EXPECT_EQ(cosd(a), std::cos(a * kRuntimeDegToRad)) << a;
    EXPECT_EQ(sind(a), std::sin(a * kRuntimeDegToRad)) << a;
  }
  // And the values are the familiar ones.
  EXPECT_NEAR(cosd(60.0), 0.5, 1e-15);
  EXPECT_NEAR(sind(30.0), 0.5, 1e-15);
  // -200 + 360 = 160, whose sine is that of 180 - 160 = 20; the two routes round differently,
  // hence a tolerance.
  EXPECT_NEAR(sind(-200.0), std::sin(20.0 * kRuntimeDegToRad), 1e-15);
  // Close to a multiple of 90 is not one: the result is small, not zero.
  EXPECT_NE(cosd(90.0000001), 0.0);
  // Just past 90 the cosine is minus the excess in radians, here about -1.7e-9, far above the
  // tolerance.
  EXPECT_NEAR(cosd(90.0000001), -1e-7 * kRuntimeDegToRad, 1e-15);
  EXPECT_TRUE(std::isnan(cosd(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(sind(std::numeric_limits<double>::quiet_NaN())));
}

TEST(DegreeTrig, ArcCosineInDegrees) {
  EXPECT_EQ(acosd(1.0), 0.0);
  EXPECT_EQ(acosd(0.0), 90.0);
  EXPECT_EQ(acosd(-1.0), 180.0);
  const double xs[] = {0.5, -0.5, 0.123, -0.999, 1e-9};
  for (const double x : xs) {
    // Dividing by the factor and multiplying by its reciprocal can round differently, so the exact
    // check fixes the division.
    EXPECT_EQ(acosd(x), std::acos(x) / kRuntimeDegToRad) << x;
  }
  EXPECT_NEAR(acosd(0.5), 60.0, 1e-12);
  EXPECT_NEAR(acosd(-0.5), 120.0, 1e-12);
  // Arguments outside [-1, 1] give NaN and are not clamped.
  EXPECT_TRUE(std::isnan(acosd(1.5)));
  EXPECT_TRUE(std::isnan(acosd(-2.0)));
}

TEST(SinCos, BothOfOneAngle) {
  const double angles[] = {0.0, 0.5, -1.25, 3.141592653589793, 100.0};
  for (const double a : angles) {
    // No sine or cosine is 7, so an output left unwritten fails.
    double s = 7.0, c = 7.0;
    sincos(a, s, c);
    EXPECT_EQ(s, std::sin(a)) << a;
    EXPECT_EQ(c, std::cos(a)) << a;
  }
  double s = 7.0, c = 7.0;
  sincos(0.0, s, c);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, 1.0);
}

}  // namespace tarvik::test_base_mathrt
