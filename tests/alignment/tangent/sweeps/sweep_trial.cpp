// Trial circles of the angular sweeps: the turn of a point, the arcs of a
// circle, the trial circle of each configuration (it touches both circles
// in that configuration's way) and the gap midpoint.
#include "alignment/tangent/sweeps/sweep_trial.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"

namespace tarvik::test_alignment_tangent_sweeps_sweep_trial {

namespace {

using test::Circle;

TEST(SweepTrial, TurnAndArcs) {
  double x = 0, y = 0;
  CIR_ROTATE_SCALE_POINT(0, 0, 1, 0, std::cos(test::kPi / 2), std::sin(test::kPi / 2), x, y);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, -1, 1e-15);  // clockwise

  double a1 = 0, a2 = 0;
  CIR_ARC_LENGTHS(0, 0, 2, 2, 0, -2, 0, a1, a2);
  EXPECT_NEAR(a1, 2 * test::kPi, 1e-12);
  EXPECT_NEAR(a2, 2 * test::kPi, 1e-12);
  CIR_ARC_LENGTHS(0, 0, 2, 0, 2, 0, 2, a1, a2);
  EXPECT_NEAR(a1, 0, 1e-12);
  EXPECT_NEAR(a2, 4 * test::kPi, 1e-12);
  CIR_ARC_LENGTHS(0, 0, 2, 2, 0, 0, 2, a1, a2);  // counter-clockwise a quarter
  EXPECT_NEAR(a1, test::kPi, 1e-12);
}

// Each configuration, from a touch point and a rough radius guess: the
// settled trial circle touches circle 1 at that point and both circles in
// the configuration's way (+1 from outside, -1 inside or around).
TEST(SweepTrial, EachConfigurationTouchesBothCircles) {
  struct Case {
    i32 code;
    Circle a, b;
    double angle;  // of the touch point on circle 1, degrees
    double h;
    int how1, how2;
    bool encloses1, encloses2;
  };
  const Case cases[] = {
      {1, {0, 0, 10}, {30, 0, 10}, 30, 5, 1, 1, false, false},
      {2, {0, 0, 10}, {30, 0, 10}, 160, 15, -1, 1, true, false},
      {3, {0, 0, 10}, {30, 0, 10}, 170, 25, -1, -1, true, true},
      {4, {0, 0, 30}, {5, 0, 6}, 150, 8, -1, 1, false, false},
      {5, {0, 0, 30}, {5, 0, 6}, 30, 14, -1, -1, false, true},
      {6, {0, 0, 30}, {5, 0, 6}, 20, 8, -1, 1, false, false},
      {7, {0, 0, 30}, {5, 0, 6}, 170, 16, -1, -1, false, true},
      {8, {0, 0, 10}, {15, 0, 8}, 20, 2, -1, -1, false, false},
      {9, {0, 0, 10}, {15, 0, 8}, 10, 2, 1, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const double t = c.angle * test::kPi / 180.0;
    double h = c.h;
    std::vector<double> out(7, 0.0);
    const i32 met =
        CIR_TRIAL_CIRCLE_SETTLED(c.a.x, c.a.y, c.a.r, c.a.r * std::cos(t), c.a.r * std::sin(t), h,
                                 c.b.x, c.b.y, c.b.r, c.code, out.data());
    ASSERT_EQ(met, 1);
    const test::Sol s = test::sol_of(out.data());
    EXPECT_EQ(test::touch(s, c.a, s.t1x, s.t1y, 1e-9), c.how1);
    EXPECT_EQ(test::touch(s, c.b, s.t2x, s.t2y, 1e-9), c.how2);
    EXPECT_EQ(s.R > c.a.r && c.how1 < 0, c.encloses1);
    EXPECT_EQ(s.R > c.b.r && c.how2 < 0, c.encloses2);
    EXPECT_NEAR(s.t1x, c.a.r * std::cos(t), 1e-9);
    EXPECT_NEAR(s.t1y, c.a.r * std::sin(t), 1e-9);
  }
  // A code outside 1..9 writes nothing.
  std::vector<double> out(7, 5.0);
  double h = 1;
  EXPECT_EQ(CIR_TRIAL_CIRCLE(0, 0, 10, 10, 0, h, 30, 0, 10, 10, out.data()), -1);
  EXPECT_EQ(out, std::vector<double>(7, 5.0));
}

TEST(SweepTrial, NearCrossingAndGapMidpoint) {
  double x = 1, y = 2;
  CIR_MEET_NEAR(0, 0, 1, 10, 0, -3, x, y);  // no crossing: unchanged
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  CIR_MEET_NEAR(0, 0, 5, 8, 0, 5, x, y);  // crossings (4, 3) and (4, -3)
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);

  CIR_TOUCH_MIDPOINT(0, 0, 10, 30, 0, 10, x, y);  // apart: the gap between facing points
  EXPECT_NEAR(x, 15, 1e-12);
  CIR_TOUCH_MIDPOINT(0, 0, 20, 5, 0, 6, x, y);  // circle 2 inside: its far side and circle 1's
  EXPECT_NEAR(x, 15.5, 1e-12);
  x = y = 7;
  CIR_TOUCH_MIDPOINT(0, 0, 20, 5e-6, 0, 6, x, y);  // centres closer than 1e-5
  EXPECT_EQ(x, 7);

  std::vector<double> list(7 * kSweepLengthMax, 0.0);
  i32 count = 3;
  CIR_STORE_SOLUTION(list.data(), count, 15, 4, 5, 10, 1, 20, 1, 0, 0, 30, 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(list[7 * 3 + 2], 5);
  EXPECT_NEAR(list[7 * 4 + 1], -4, 1e-12);  // the mirror image in the line of centres
  EXPECT_EQ(list[7 * 4 + 2], 5);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_sweeps_sweep_trial
