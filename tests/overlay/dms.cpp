// Decimal degrees to degrees, minutes and seconds.
#include "overlay/dms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik::test_overlay_dms {

namespace {
using tarvik::f64;
using tarvik::i32;

// Degrees, minutes and seconds back to decimal degrees: the sum of the
// magnitudes, negated when the degrees are negative.
f64 back(i32 d, i32 m, f64 s) {
  return ((std::abs(d) + m / 60.0) + s / 3600.0) * (d < 0 ? -1.0 : 1.0);
}
}  // namespace

TEST(DegreesMinutesSeconds, Splits) {
  struct Case {
    f64 a;
    i32 d, m;
    f64 s;
  };
  const Case cases[] = {
      {12.5, 12, 30, 0},
      {-12.5, -12, 30, 0},
      {15.0 / 60 + 15.0 / 3600, 0, 15, 15},
      {-0.5, 0, -30, 0},                  // the minutes carry the sign
      {-0.5 - 15.0 / 3600, 0, -30, -15},  // and the seconds
      {-10.0 / 3600, 0, 0, -10},
      {360 - 1e-5, 359, 59, 60 - 0.036},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    i32 d = 99, m = 99;
    f64 s = 99;
    ASSERT_EQ(tarvik::DMS_ENTRY(c.a, d, m, s), 0);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(m, c.m);
    EXPECT_NEAR(s, c.s, 1e-6);
  }
}

TEST(DegreesMinutesSeconds, RoundTripOverAFullTurnEachWay) {
  for (i32 k = -72000; k <= 72000; ++k) {
    const f64 a = k / 200.0 + 0.0001234 * ((k % 7) - 3);
    i32 d = 0, m = 0;
    f64 s = 0;
    ASSERT_EQ(tarvik::DMS_FROM_DEGREES(a, d, m, s), 0);
    ASSERT_NEAR(back(d, m, s), a, 1e-9) << a;
    ASSERT_GE(std::abs(m), 0);
    ASSERT_LE(std::abs(m), 59);
    ASSERT_LT(std::abs(s), 60.0);
  }
}

TEST(DegreesMinutesSeconds, RefusesWhatHasNoWholeDegrees) {
  const f64 bad[] = {std::nan(""), std::numeric_limits<f64>::infinity(), -2147483648.0, 3e9};
  for (const f64 a : bad) {
    i32 d = 99, m = 99;
    f64 s = 99;
    EXPECT_EQ(tarvik::DMS_FROM_DEGREES(a, d, m, s), 1) << a;
    EXPECT_EQ(d, 99);
    EXPECT_EQ(m, 99);
    EXPECT_EQ(s, 99);
  }
  i32 d = 0, m = 0;
  f64 s = 0;
  ASSERT_EQ(tarvik::DMS_FROM_DEGREES(-2147483647.75, d, m, s), 0);
  EXPECT_EQ(d, -2147483647);
  EXPECT_EQ(m, 45);
}

}  // namespace tarvik::test_overlay_dms
