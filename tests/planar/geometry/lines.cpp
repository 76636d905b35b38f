// Line forms, line intersections, feet, mirrors and angles between lines.
#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_lines {

namespace {
const double kUnset = -12345.0;  // sentinel for outputs that must stay unwritten
}  // namespace

TEST(LineForms, SlopeInterceptThroughTwoPoints) {
  struct Case {
    double x1, y1, x2, y2, k, b;
  };
  const Case cases[] = {
      {2.0, 0.0, 2.0 + 5e-7, 5.0, 1000001.0, 2.0},  // |dx| < 1e-6: vertical, b = smaller x
      {2.0 + 5e-7, 5.0, 2.0, 0.0, 1000001.0, 2.0},
      {3.0, 0.0, 2.0, 5.0, -5.0, 15.0},
      {0.0, 1.0, 2.0, 5.0, 2.0, 1.0},
      {-4.0, 3.0, 6.0, 3.0, 0.0, 3.0},
  };
  for (const Case& c : cases) {
    double k = kUnset, b = kUnset;
    PLN_LINE_KB(c.x1, c.y1, c.x2, c.y2, k, b);
    EXPECT_EQ(k, c.k) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    EXPECT_EQ(b, c.b) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  }
}

TEST(LineForms, GeneralFormScalingAndOrientation) {
  double a = 0, b = 0, c = 0;
  // Long line: scaled by the larger difference; (a, b) points right of P1 -> P2.
  PLN_LINE_ABC(1.0, 1.0, 4.0, 5.0, a, b, c);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, -0.75);
  EXPECT_EQ(c, -0.25);
  EXPECT_EQ(a * 4.0 + b * 5.0 + c, 0.0);
  PLN_LINE_ABC(0.0, 0.0, 10.0, 0.0, a, b, c);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, -1.0);  // right of +x is -y
  EXPECT_EQ(c, 0.0);
  // Short line: raw differences.
  PLN_LINE_ABC(0.0, 0.0, 0.25, 0.5, a, b, c);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(b, -0.25);
  // Coincident points: all zero.
  PLN_LINE_ABC(3.0, 7.0, 3.0, 7.0, a, b, c);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 0.0);
  // Unscaled, (a, b) pointing left.
  LNX_LINE_COEFFS(1.0, 1.0, 4.0, 5.0, a, b, c);
  EXPECT_EQ(a, -4.0);
  EXPECT_EQ(b, 3.0);
  EXPECT_EQ(c, 1.0);
}

TEST(LineForms, ConversionsReadSteepSlopesAsVertical) {
  double a = 0, b = 0, c = 0;
  PLN_KB_TO_ABC(a, b, c, 2.0, 1.0);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 1.0);
  PLN_KB_TO_ABC(a, b, c, 1000001.0, 3.0);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, -3.0);
  PLN_KB_TO_ABC(a, b, c, 1e6, 3.0);  // strictly above 1e6 only
  EXPECT_EQ(a, 1e6);
  EXPECT_EQ(b, -1.0);

  double k = 0, b0 = 0;
  PLN_ABC_TO_KB(2.0, -1.0, 1.0, k, b0);
  EXPECT_EQ(k, 2.0);
  EXPECT_EQ(b0, 1.0);
  PLN_ABC_TO_KB(2.0, 5e-8, -6.0, k, b0);  // |b| < 1e-7: vertical x = 3
  EXPECT_EQ(k, 1000001.0);
  EXPECT_EQ(b0, 3.0);
  PLN_ABC_TO_KB(1.0, 2e-7, -3.0, k, b0);
  EXPECT_DOUBLE_EQ(k, -5e6);

  k = 5000000.0;
  PLN_KB_THROUGH(4.0, 7.0, k, b0);
  EXPECT_EQ(k, 1000001.0);  // rewritten to the vertical code
  EXPECT_EQ(b0, 4.0);
  k = 2.0;
  PLN_KB_THROUGH(4.0, 7.0, k, b0);
  EXPECT_EQ(k, 2.0);
  EXPECT_EQ(b0, -1.0);
}

TEST(LineForms, Perpendiculars) {
  double kp = 0, bp = 0;
  PLN_KB_PERP(2.0, 4.0, 7.0, kp, bp);
  EXPECT_EQ(kp, -0.5);
  EXPECT_EQ(bp, 9.0);
  PLN_KB_PERP(0.0, 4.0, 7.0, kp, bp);  // horizontal: vertical through P
  EXPECT_EQ(kp, 1000001.0);
  EXPECT_EQ(bp, 4.0);
  PLN_KB_PERP(1000001.0, 4.0, 7.0, kp, bp);  // vertical: horizontal through P
  EXPECT_EQ(kp, 0.0);
  EXPECT_EQ(bp, 7.0);

  double a = 0, b = 0, c = 0;
  PLN_PERP_ABC(1.0, 0.0, -3.0, 5.0, 7.0, a, b, c);  // x = 3
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 7.0);
  PLN_PERP_ABC(0.0, -1.0, 2.0, 5.0, 7.0, a, b, c);  // y = 2
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, -5.0);
  PLN_PERP_ABC(1.0, -1.0, 0.0, 3.0, 4.0, a, b, c);  // y = x: y = -x + 7
  EXPECT_EQ(a, -1.0);
  EXPECT_EQ(b, -1.0);
  EXPECT_EQ(c, 7.0);
}

TEST(LinesMeetKB, OrdinaryAndParallelLines) {
  i32 flag = -1;
  double x = kUnset, y = kUnset;
  PLN_LINES_MEET_KB(2.0, 1.0, -1.0, 4.0, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 3.0);

  // Slopes and intercepts within 0.0001: the same line; x, y untouched.
  x = y = kUnset;
  PLN_LINES_MEET_KB(1.0, 1.0, 1.0 + 5e-5, 1.0 + 2e-5, flag, x, y);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(x, kUnset);
  EXPECT_EQ(y, kUnset);
  PLN_LINES_MEET_KB(1.0, 1.0, 1.0, 2.0, flag, x, y);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(x, kUnset);
}

TEST(LinesMeetKB, VerticalLines) {
  i32 flag = -1;
  double x = 0, y = 0;
  // A slope of 1e9 or more is the vertical line x = b.
  PLN_LINES_MEET_KB(1e9, 2.0, 0.5, 1.0, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 2.0);

  // The vertical code of the line builders is met as x = b too, in either
  // position: x = 2 against y = 0.5 x + 1 meets at (2, 2).
  double kv = 0, bv = 0;
  PLN_LINE_KB(2.0, 0.0, 2.0, 5.0, kv, bv);
  ASSERT_EQ(kv, 1000001.0);
  PLN_LINES_MEET_KB(kv, bv, 0.5, 1.0, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 2.0);
  x = y = 0;
  PLN_LINES_MEET_KB(0.5, 1.0, kv, bv, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 2.0);
  double kh = 0, bh = 0;
  PLN_ABC_TO_KB(1.0, 0.0, -7.0, kh, bh);  // x = 7 from the general form
  PLN_LINES_MEET_KB(kh, bh, -1.0, 10.0, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 3.0);

  // Two vertical lines: the same line within 0.0001, else parallel.
  x = y = kUnset;
  PLN_LINES_MEET_KB(1000001.0, 2.0, 1e9, 2.0 + 5e-5, flag, x, y);
  EXPECT_EQ(flag, 2);
  PLN_LINES_MEET_KB(1000001.0, 2.0, 1000001.0, 3.0, flag, x, y);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(x, kUnset);
}

TEST(LinesMeetKB, GenuineSteepSlopesStaySlopes) {
  i32 flag = -1;
  double x = 0, y = 0;
  // Steep segment through (100, 0) and (100 + 1.1e-3, 2000): k about 1.82e6.
  double k = 0, b = 0;
  PLN_LINE_KB(100.0, 0.0, 100.0 + 1.1e-3, 2000.0, k, b);
  ASSERT_GT(k, 1.8e6);
  PLN_LINES_MEET_KB(k, b, 0.0, 1000.0, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_NEAR(x, 100.0 + 5.5e-4, 1e-9);
  EXPECT_NEAR(y, 1000.0, 1e-6);

  // Two steep lines through (100, 0) with slopes 1.5e6 and 2e6 meet there
  // (read as vertical they would be parallel).
  PLN_LINES_MEET_KB(1.5e6, -1.5e8, 2e6, -2e8, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_NEAR(x, 100.0, 1e-9);
  EXPECT_NEAR(y, 0.0, 1e-3);

  // A steep slope against the vertical code: the vertical line x = 100.0001
  // cuts y = 2e6 x - 2e8 at y = 200.
  PLN_LINES_MEET_KB(2e6, -2e8, 1000001.0, 100.0001, flag, x, y);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 100.0001);
  EXPECT_NEAR(y, 200.0, 1e-4);
}

TEST(LinesMeetABC, IntersectionParallelAndSame) {
  i32 flag = -1;
  double x = kUnset, y = kUnset;
  PLN_LINES_MEET_ABC(1.0, -1.0, 0.0, 1.0, 1.0, -2.0, flag, x, y);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 1.0);

  struct Case {
    double a1, b1, c1, a2, b2, c2;
    i32 flag;
  };
  const Case cases[] = {
      {1, -1, 0, 2, -2, 0, 2},  // x - y = 0 twice
      {1, -1, 0, 2, -2, 1, 1},  // shifted
      {0, 1, 0, 0, 2, 0, 2},    // y = 0 twice: only b1 / b2 is formed
      {0, 1, 0, 0, 2, 1, 1},
      {1, 0, -3, 3, 0, -9, 2},  // x = 3 twice
      // A near-zero coefficient of the second line with a non-zero one in
      // the first: the lines differ, though fewer than two ratios agree.
      {0, -1, 3, 0, -1, 0, 1},  // y = 3 and y = 0
      {0, -1, 0, 0, -1, 3, 1},
      {1, 0, -5, 1, 0, 0, 1},   // x = 5 and x = 0
      {1, -1, 1, 2, -2, 0, 1},  // x - y + 1 = 0 and x - y = 0
  };
  for (const Case& c : cases) {
    x = y = kUnset;
    PLN_LINES_MEET_ABC(c.a1, c.b1, c.c1, c.a2, c.b2, c.c2, flag, x, y);
    EXPECT_EQ(flag, c.flag) << c.a1 << " " << c.b1 << " " << c.c1 << " / " << c.a2 << " " << c.b2
                            << " " << c.c2;
    EXPECT_EQ(x, kUnset);
    EXPECT_EQ(y, kUnset);
  }
}

TEST(LinePoint, DistanceFootAndMirror) {
  double d = 0;
  PLN_DIST_TO_ABC(0.0, 0.0, 4.0, 3.0, -2.0, d);  // degenerate: |py|
  EXPECT_EQ(d, 2.0);
  PLN_DIST_TO_ABC(3.0, 4.0, -25.0, 0.0, 0.0, d);
  EXPECT_EQ(d, 5.0);
  PLN_DIST_TO_ABC(-6.0, -8.0, 50.0, 3.0, 4.0, d);  // on the line
  EXPECT_EQ(d, 0.0);

  double fx = 0, fy = 0;
  PLN_FOOT(0.0, 0.0, 10.0, 0.0, 3.0, 4.0, fx, fy);
  EXPECT_EQ(fx, 3.0);
  EXPECT_EQ(fy, 0.0);
  PLN_FOOT(0.0, 0.0, 10.0, 10.0, 0.0, 2.0, fx, fy);
  EXPECT_DOUBLE_EQ(fx, 1.0);
  EXPECT_DOUBLE_EQ(fy, 1.0);
  PLN_FOOT(5.0, 0.0, 5.0, 10.0, 1.0, 3.0, fx, fy);
  EXPECT_EQ(fx, 5.0);
  EXPECT_EQ(fy, 3.0);
  fx = fy = kUnset;  // no line: the foot is not written
  PLN_FOOT(2.0, 2.0, 2.0, 2.0, 1.0, 3.0, fx, fy);
  EXPECT_EQ(fx, kUnset);
  EXPECT_EQ(fy, kUnset);

  double mx = 0, my = 0;
  PLN_MIRROR(3.0, 4.0, 0.0, 1.0, 0.0, mx, my);
  EXPECT_EQ(mx, 3.0);
  EXPECT_EQ(my, -4.0);
  PLN_MIRROR(3.0, 4.0, 1.0, -1.0, 0.0, mx, my);  // in y = x
  EXPECT_DOUBLE_EQ(mx, 4.0);
  EXPECT_DOUBLE_EQ(my, 3.0);
  PLN_MIRROR(5.0, 7.0, 1.0, 0.0, -3.0, mx, my);  // in x = 3
  EXPECT_EQ(mx, 1.0);
  EXPECT_EQ(my, 7.0);
  PLN_MIRROR(5.0, 7.0, 0.0, 0.0, 4.0, mx, my);  // degenerate line: P itself
  EXPECT_EQ(mx, 5.0);
  EXPECT_EQ(my, 7.0);
}

TEST(LineAngles, CosineAndSineOfTheTurn) {
  const double h = std::sqrt(0.5);
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4, c, s;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 5, 5, 9, 0.0, 1.0},  // +x to +y: a quarter turn left
      {0, 0, 10, 0, 5, 5, 5, 1, 0.0, -1.0},  {0, 0, 10, 0, 1, 1, 4, 4, h, h},
      {0, 0, 10, 0, 0, 0, 0.5, 0.5, h, h},  // a short direction: unscaled normal
      {0, 0, 0.3, 0, 7, 7, 7, 0, 0.0, -1.0}, {0, 0, 10, 0, 10, 1, -10, 1, -1.0, 0.0},
  };
  for (const Case& k : cases) {
    double c = kUnset, s = kUnset;
    PLN_LINES_COS_SIN(k.x1, k.y1, k.x2, k.y2, k.x3, k.y3, k.x4, k.y4, c, s);
    EXPECT_NEAR(c, k.c, 1e-15) << k.x3 << " " << k.y3 << " " << k.x4 << " " << k.y4;
    EXPECT_NEAR(s, k.s, 1e-15) << k.x3 << " " << k.y3 << " " << k.x4 << " " << k.y4;
  }
  // Nearly parallel directions: a cross product below 1e-7 gives a sine of exactly 0.
  double c = 0, s = 1;
  PLN_LINES_COS_SIN(0, 0, 10, 0, 0, 0, 10, 5e-7, c, s);
  EXPECT_EQ(s, 0.0);
  PLN_LINES_COS_SIN(0, 0, 10, 0, 0, 0, 10, 5e-6, c, s);
  EXPECT_GT(s, 0.0);
}

TEST(LineAngles, AngleFromThreePoints) {
  struct Case {
    double x3, y3, rad, deg;
  };
  const Case cases[] = {
      {0.0, 1.0, kPi / 2, 90.0},
      {0.0, -1.0, 4.71238898038469, 270.0},
      {2.0, 0.0, 0.0, 0.0},
      {-3.0, 0.0, kPi, 180.0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(PLN_LINES_ANGLE(0.0, 0.0, 1.0, 0.0, k.x3, k.y3), k.rad) << k.x3 << " " << k.y3;
    EXPECT_EQ(PLN_LINES_ANGLE_B(0.0, 0.0, 1.0, 0.0, k.x3, k.y3), k.rad) << k.x3 << " " << k.y3;
    EXPECT_EQ(PLN_LINES_ANGLE_DEG(0.0, 0.0, 1.0, 0.0, k.x3, k.y3), k.deg) << k.x3 << " " << k.y3;
  }
  // From the direction (1, 1) to (-1, 0) is 135 degrees, to (0, -1) 225.
  EXPECT_NEAR(PLN_LINES_ANGLE(1.0, 1.0, 2.0, 2.0, 0.0, 1.0), 3.0 * kPi / 4, 1e-15);
  EXPECT_NEAR(PLN_LINES_ANGLE(1.0, 1.0, 2.0, 2.0, 1.0, 0.0), 5.0 * kPi / 4, 1e-15);
}

}  // namespace tarvik::test_planar_geometry_lines
