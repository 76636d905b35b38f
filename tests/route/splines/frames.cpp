// Conic arc frames and curvature helpers: the circle through three points.
#include "route/splines/frames.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

TEST(Circle3Pt, CentreAndRadius) {
  f64 cx = 1.0, cy = 1.0, R = 0.0;
  SPL_CIRCLE_3PT(0, 0, 1, 1, 2, 0, cx, cy, R, 999999.0);
  EXPECT_NEAR(cx, 1.0, 1e-12);
  EXPECT_NEAR(cy, 0.0, 1e-12);
  EXPECT_NEAR(R, 1.0, 1e-12);
  // Three points of the circle of radius 250 about (40, -30), in any order.
  const f64 a[3] = {0.3, 2.0, 4.4};
  f64 x[3], y[3];
  for (int i = 0; i < 3; ++i) x[i] = 40 + 250 * std::cos(a[i]), y[i] = -30 + 250 * std::sin(a[i]);
  SPL_CIRCLE_3PT(x[2], y[2], x[0], y[0], x[1], y[1], cx, cy, R, 999999.0);
  EXPECT_NEAR(cx, 40.0, 1e-9);
  EXPECT_NEAR(cy, -30.0, 1e-9);
  EXPECT_NEAR(R, 250.0, 1e-9);
}

TEST(Circle3Pt, DegenerateGivesTheCollinearRadius) {
  struct Case {
    f64 x1, y1, x2, y2, x3, y3;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 2, 2},      // on one line
      {5, 5, 5, 5, 9, 1},      // two points equal
      {3, 3, 3, 3, 3, 3},      // all equal
  };
  for (const Case& c : cases) {
    f64 cx = 7.0, cy = 7.0, R = 7.0;
    SPL_CIRCLE_3PT(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, R, -999999.0);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
    EXPECT_EQ(R, -999999.0);
  }
}

TEST(Circle3Pt, NationalGridKeepsPrecision) {
  // Points 1 degree apart on a circle of radius 100: at (5e5, 5e6) the
  // radius stays within what the rounding of the points themselves allows.
  const f64 d = 0.017453292519943295;
  f64 cx = 0, cy = 0, R0 = 0, R1 = 0;
  auto pts = [&](f64 ox, f64 oy, f64& R) {
    SPL_CIRCLE_3PT(ox + 100 * std::cos(-d), oy + 100 * std::sin(-d), ox + 100, oy,
                   ox + 100 * std::cos(d), oy + 100 * std::sin(d), cx, cy, R, 999999.0);
  };
  pts(0, 0, R0);
  pts(5e5, 5e6, R1);
  EXPECT_NEAR(R0, 100.0, 1e-9);
  EXPECT_NEAR(R1, 100.0, 1e-6);
  EXPECT_NEAR(cx, 5e5, 1e-6);
  EXPECT_NEAR(cy, 5e6, 1e-6);
}

}  // namespace
}  // namespace tarvik
