// Spline records: the null test against positive, negative and zero markers.
#include "route/splines/records.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(NullMarker, BandsPerSign) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 x, marker;
    i32 null;
  };
  const Case cases[] = {
      {-999989.0, -999999.0, 1},        // exactly m + 10
      {-999988.9, -999999.0, 0},        // just above the band
      {-999999.0, -999999.0, 1},        // the marker itself
      {-1e300, -999999.0, 1},           // far below
      {999989.0, 999999.0, 1},          // exactly m - 10
      {999988.9, 999999.0, 0},          //
      {-999999.0, 999999.0, 0},         // a negative value against a positive marker
      {0.0, 0.0, 0},                    // a zero marker makes nothing null
      {-1e300, 0.0, 0},                 //
      {-999999.0, nan, 0},              // nor does a marker that is not a number
      {nan, -999999.0, 0},              // a value that is not a number is not null
  };
  for (const Case& c : cases) EXPECT_EQ(NJ_IS_NULL(c.x, c.marker), c.null) << c.x << " " << c.marker;
}

}  // namespace
}  // namespace tarvik
