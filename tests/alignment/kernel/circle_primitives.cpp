// Circle, line and arc primitives: circles against lines and circles, arc
// centres, arc lengths and middle points, a point against an arc, triangle
// angles and the corner of two offset directions.
#include "alignment/kernel/circle_primitives.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::test_alignment_kernel_circle_primitives {

namespace {

constexpr f64 kU = 12345.0;  // an output the routine must not write

f64 dist(f64 x1, f64 y1, f64 x2, f64 y2) { return std::hypot(x2 - x1, y2 - y1); }

// Cross product of P1 -> P2 with P1 -> P: > 0 when P lies left of P1 -> P2.
f64 cross(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py) {
  return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
}

// ---- circle against a line ----------------------------------------------

TEST(CircleLine, TouchingMissingAndCuttingLines) {
  // The x axis as a x + b y + c = 0.
  struct Case {
    f64 cx, cy, r, a, b, c;
    i32 code;
  };
  const Case cases[] = {
      {0.0, 5.0009, 5.0, 0.0, 1.0, 0.0, 2},  // 0.0009 beyond the radius: touching
      {0.0, 5.0011, 5.0, 0.0, 1.0, 0.0, 1},  // 0.0011 beyond: missing
      {3.0, 2.0, 5.0, 0.0, 1.0, 0.0, 0},     // cutting y = 0
      {3.0, 2.0, 5.0, 1.0, 0.0, -2.0, 0},    // cutting x = 2
      {3.0, 2.0, 5.0, 1.0, -1.0, 0.5, 0},    // cutting y = x + 0.5
      {3.0, 2.0, 5.0, 0.0, 0.0, 1.0, 1},     // a = b = 0 is no line
  };
  for (const Case& k : cases) {
    f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU;
    i32 code = -7;
    CIR_X_LINE_ABC(k.cx, k.cy, k.r, k.a, k.b, k.c, x1, y1, x2, y2, code);
    ASSERT_EQ(code, k.code) << k.cx << " " << k.cy << " " << k.a << " " << k.b;
    if (code == 1) {
      EXPECT_EQ(x1, kU);
      EXPECT_EQ(y2, kU);
      continue;
    }
    const f64 pts[2][2] = {{x1, y1}, {x2, y2}};
    for (const auto& q : pts) {
      EXPECT_NEAR(k.a * q[0] + k.b * q[1] + k.c, 0.0, 1e-9);
      if (code == 0) {
        EXPECT_NEAR(dist(k.cx, k.cy, q[0], q[1]), k.r, 1e-9);
      }
    }
    if (code == 2) {  // both points the foot of the centre
      EXPECT_NEAR(x1, k.cx, 1e-12);
      EXPECT_NEAR(y1, 0.0, 1e-12);
      EXPECT_EQ(x1, x2);
      EXPECT_EQ(y1, y2);
    }
  }
  // Order: the first point lies farther along the line as its two reference
  // points run: +x on a horizontal line (x = 0 to x = 100), -y on a vertical
  // one (y = 100 to y = 0).
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  i32 code = 0;
  CIR_X_LINE_ABC(3.0, 2.0, 5.0, 0.0, 1.0, 0.0, x1, y1, x2, y2, code);
  EXPECT_NEAR(x1, 3.0 + std::sqrt(21.0), 1e-9);
  EXPECT_NEAR(x2, 3.0 - std::sqrt(21.0), 1e-9);
  CIR_X_LINE_ABC(3.0, 2.0, 5.0, 1.0, 0.0, -2.0, x1, y1, x2, y2, code);
  EXPECT_NEAR(y1, 2.0 - std::sqrt(24.0), 1e-9);
  EXPECT_NEAR(y2, 2.0 + std::sqrt(24.0), 1e-9);
}

// The same crossings about a centre at national-grid coordinates: a line
// through (cx + 3, cy + 4) along (1, -2), given in a, b, c form, meets the
// circle of radius 10 where it does about the origin, moved (the line
// rebuilt where it meets y = 0 and y = 100 would be 5e6 m away).
TEST(CircleLine, CrossingsAtNationalGridCoordinates) {
  const f64 a = 2.0, b = 1.0;  // a x + b y + c = 0 through the point, normal (2, 1)
  f64 u1 = 0, v1 = 0, u2 = 0, v2 = 0;
  i32 code = -7;
  CIR_X_LINE_ABC(0.0, 0.0, 10.0, a, b, -(a * 3 + b * 4), u1, v1, u2, v2, code);
  ASSERT_EQ(code, 0);
  for (const f64 cx : {5e5, 3.5e6}) {
    const f64 cy = cx == 5e5 ? 5e6 : 5.8e6;
    f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU;
    CIR_X_LINE_ABC(cx, cy, 10.0, a, b, -(a * (cx + 3) + b * (cy + 4)), x1, y1, x2, y2, code);
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(x1 - cx, u1, 1e-8);
    EXPECT_NEAR(y1 - cy, v1, 1e-8);
    EXPECT_NEAR(x2 - cx, u2, 1e-8);
    EXPECT_NEAR(y2 - cy, v2, 1e-8);
  }
}

TEST(CircleLine, TwoPointsOfALine) {
  struct Case {
    f64 a, b, c, x1, y1, x2, y2;
  };
  const Case cases[] = {
      {1.0, -1.0, 0.0, 100.0, 100.0, 0.0, 0.0},  // y = x: equal pairs, y = 100 and y = 0
      {0.0, 1.0, -5.0, 0.0, 5.0, 100.0, 5.0},    // horizontal: x = 0 and x = 100
      {1.0, 0.0, -7.0, 7.0, 100.0, 7.0, 0.0},    // vertical: y = 100 and y = 0
      {10.0, -1.0, 0.0, 10.0, 100.0, 0.0, 0.0},  // steep: the y pair is closer
      {0.1, -1.0, 0.0, 0.0, 0.0, 100.0, 10.0},   // flat: the x pair is closer
  };
  for (const Case& k : cases) {
    f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU;
    PLN_ABC_TWO_POINTS(k.a, k.b, k.c, x1, y1, x2, y2);
    EXPECT_NEAR(x1, k.x1, 1e-9) << k.a << " " << k.b;
    EXPECT_NEAR(y1, k.y1, 1e-9) << k.a << " " << k.b;
    EXPECT_NEAR(x2, k.x2, 1e-9) << k.a << " " << k.b;
    EXPECT_NEAR(y2, k.y2, 1e-9) << k.a << " " << k.b;
  }
  f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU;
  PLN_ABC_TWO_POINTS(0.0, 0.0, 3.0, x1, y1, x2, y2);
  EXPECT_EQ(x1, kU);
  EXPECT_EQ(y2, kU);
}

TEST(CircleLine, MeetingOfTwoLines) {
  struct Case {
    f64 a1, b1, c1, a2, b2, c2;
    i32 flag;
    f64 x, y;
  };
  const Case cases[] = {
      {1, -1, 0, 1, 1, -2, 1, 1.0, 1.0},                 // x = y meets x + y = 2 at (1, 1)
      {1, 1, -2, 2, 2, -5, 0, kU, kU},                   // parallel, apart
      {1, 0, -3, 2, 0, -6, 2, kU, kU},                   // x = 3 twice
      {0, 1, -1, 0, 2, -2, 2, kU, kU},                   // y = 1 twice
      {1, 1, -2, 2, 2, -4, 2, kU, kU},                   // the same line through (1, 1)
      {1, 1, 0, 2, 2, 0, 2, kU, kU},                     // the same line through the origin
      {0, 1, -1, 0, 1, -2, 0, kU, kU},                   // y = 1 and y = 2: apart, no point
      {1, 0, -1, 1, 0, -4, 0, kU, kU},                   // x = 1 and x = 4: apart, no point
      {1e-3, 1e-3, 0, 1e-3, -1e-3, 2e-3, 1, -1.0, 1.0},  // tiny coefficients, they meet
  };
  for (const Case& k : cases) {
    i32 flag = -7;
    f64 x = kU, y = kU;
    PLN_LINES_MEET_ABC_B(k.a1, k.b1, k.c1, k.a2, k.b2, k.c2, flag, x, y);
    EXPECT_EQ(flag, k.flag) << k.a1 << " " << k.b1 << " " << k.c1 << " / " << k.a2 << " " << k.b2
                            << " " << k.c2;
    EXPECT_NEAR(x, k.x, 1e-9);
    EXPECT_NEAR(y, k.y, 1e-9);
  }
}

TEST(CircleLine, CrossingAngleOfALine) {
  // Unit circle about (1, 2); the crossing angle is the angle between the
  // line and the circle's tangent at the crossing point.
  struct Case {
    f64 a, b, c;
    i32 code;
    f64 angle;
  };
  const Case cases[] = {
      {0.0, 1.0, -2.5, 0, 60.0},       // y = 2.5: chord at half the radius
      {1.0, 0.0, -1.5, 0, 60.0},       // x = 1.5, the other elimination
      {1.0, -1.0, 1.0, 0, 90.0},       // y = x + 1 through the centre
      {0.0, 1.0, -3.0, 1, 0.0},        // y = 3 touches
      {0.0, 1.0, -4.0, 2, -999999.0},  // y = 4 misses
      {0.0, 0.0, 1.0, 2, -999999.0},   // no line
  };
  for (const Case& k : cases) {
    f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU, angle = kU;
    i32 code = -7;
    CIR_X_LINE_ANGLE(1.0, 2.0, 1.0, k.a, k.b, k.c, x1, y1, x2, y2, angle, 1e-6, code);
    ASSERT_EQ(code, k.code) << k.a << " " << k.b << " " << k.c;
    EXPECT_NEAR(angle, k.angle, 1e-4);
    if (code != 0) {
      EXPECT_EQ(x1, kU);
      continue;
    }
    const f64 pts[2][2] = {{x1, y1}, {x2, y2}};
    for (const auto& q : pts) {
      EXPECT_NEAR(dist(1.0, 2.0, q[0], q[1]), 1.0, 1e-9);
      EXPECT_NEAR(k.a * q[0] + k.b * q[1] + k.c, 0.0, 1e-9);
    }
    EXPECT_GT(dist(x1, y1, x2, y2), 0.1);
  }
}

TEST(CircleLine, CircleAgainstASegment) {
  // Unit circle about the origin; the line y = 0 meets it at (1, 0) and
  // (-1, 0), (1, 0) being the first along a segment running +x.
  struct Case {
    f64 x1, y1, x2, y2;
    i32 n;
    f64 xa, ya, xb, yb;
  };
  const Case cases[] = {
      {-2, 0, 2, 0, 2, 1, 0, -1, 0},          // both in the segment
      {0, 0, 2, 0, 1, 1, 0, -1, 0},           // from the centre out: the first only
      {-2, 0, 0, 0, 1, -1, 0, 1e9, 1e9},      // only the second: moved to the first
      {2, 0, 3, 0, 0, 1, 0, -1, 0},           // neither: both discarded points kept
      {0, 2, 1, 2, 0, -1e9, -1e9, 1e9, 1e9},  // the line misses: the markers
  };
  for (const Case& k : cases) {
    f64 xa = kU, ya = kU, xb = kU, yb = kU;
    i32 n = -7;
    CIR_X_LINE_IN_SEG(0.0, 0.0, 1.0, k.x1, k.y1, k.x2, k.y2, xa, ya, xb, yb, n, 1e-6);
    EXPECT_EQ(n, k.n) << k.x1 << " " << k.x2;
    EXPECT_NEAR(xa, k.xa, 1e-9);
    EXPECT_NEAR(ya, k.ya, 1e-9);
    EXPECT_NEAR(xb, k.xb, 1e-9);
    EXPECT_NEAR(yb, k.yb, 1e-9);
  }
}

// ---- two circles ---------------------------------------------------------

TEST(TwoCircles, CrossingPointsLieOnBothAndLeftFirst) {
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
    i32 flag;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 0, 1, 0},  {3, -2, 5, 7, 4, 3, 0},
      {0, 0, 10, 2, 1, 9, 0}, {0, 0, 1, 2, 0, 1, 1},  // touching from outside
      {0, 0, 3, 1, 0, 2, 1},                          // touching from inside
      {0, 0, 1, 5, 0, 1, 1},                          // apart
      {0, 0, 5, 1, 0, 1, 1},                          // nested
      {0, 0, 2, 0, 0, 1, 1},                          // one centre
  };
  for (const Case& k : cases) {
    f64 xa = kU, ya = kU, xb = kU, yb = kU;
    i32 flag = -7;
    CIR_CIRCLES_MEET(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, xa, ya, xb, yb, flag);
    ASSERT_EQ(flag, k.flag) << k.x2 << " " << k.r2;
    if (flag == 1) {
      EXPECT_EQ(xa, kU);
      continue;
    }
    EXPECT_NEAR(dist(k.x1, k.y1, xa, ya), k.r1, 1e-9);
    EXPECT_NEAR(dist(k.x2, k.y2, xa, ya), k.r2, 1e-9);
    EXPECT_NEAR(dist(k.x1, k.y1, xb, yb), k.r1, 1e-9);
    EXPECT_NEAR(dist(k.x2, k.y2, xb, yb), k.r2, 1e-9);
    EXPECT_GT(cross(k.x1, k.y1, k.x2, k.y2, xa, ya), 0.0);
    EXPECT_LT(cross(k.x1, k.y1, k.x2, k.y2, xb, yb), 0.0);
  }
  f64 xa = 0, ya = 0, xb = 0, yb = 0;
  i32 flag = 0;
  CIR_CIRCLES_MEET(0, 0, 1, 1, 0, 1, xa, ya, xb, yb, flag);
  EXPECT_NEAR(xa, 0.5, 1e-12);
  EXPECT_NEAR(ya, std::sqrt(3.0) / 2.0, 1e-12);
  EXPECT_NEAR(yb, -std::sqrt(3.0) / 2.0, 1e-12);
}

TEST(TwoCircles, CrossingAngleAndTouching) {
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
    i32 code;
    f64 angle;
    f64 px, py;  // the contact point of code 1
  };
  const f64 s2 = std::sqrt(2.0);
  const Case cases[] = {
      {0, 0, 1, s2, 0, 1, 0, 90.0, 0, 0},        // radii at right angles
      {0, 0, 1, 1, 0, 1, 0, 60.0, 0, 0},         // radii at 120 degrees
      {0, 0, 1, 2, 0, 3, 1, 0.0, -1, 0},         // circle 1 touching circle 2 inside
      {0, 0, 3, 2, 0, 1, 1, 0.0, 3, 0},          // circle 2 touching circle 1 inside
      {0, 0, 1, 3, 0, 2, 1, 0.0, 1, 0},          // touching from outside
      {0, 0, 1, 3.0000005, 0, 2, 1, 0.0, 1, 0},  // within tol of touching outside
      {0, 0, 1, 0.5, 0, 3, 3, -999999.0, 0, 0},  // circle 1 inside circle 2
      {0, 0, 3, 0.5, 0, 1, 4, -999999.0, 0, 0},  // circle 2 inside circle 1
      {0, 0, 1, 5, 0, 1, 2, -999999.0, 0, 0},    // apart
      {1, 1, 2, 1, 1, 2, 3, -999999.0, 0, 0},    // the same circle
  };
  for (const Case& k : cases) {
    f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU, angle = kU;
    i32 code = -7;
    CIR_X_CIRCLE_ANGLE(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, 1e-6, x1, y1, x2, y2, angle, code);
    ASSERT_EQ(code, k.code) << k.x2 << " " << k.r1 << " " << k.r2;
    EXPECT_NEAR(angle, k.angle, 1e-4);
    if (code == 1) {
      EXPECT_NEAR(x1, k.px, 1e-6);
      EXPECT_NEAR(y1, k.py, 1e-6);
      EXPECT_NEAR(x2, k.px, 1e-6);
      EXPECT_NEAR(y2, k.py, 1e-6);
    } else if (code == 0) {
      EXPECT_NEAR(dist(k.x1, k.y1, x1, y1), k.r1, 1e-9);
      EXPECT_NEAR(dist(k.x2, k.y2, x1, y1), k.r2, 1e-9);
      EXPECT_NEAR(dist(k.x2, k.y2, x2, y2), k.r2, 1e-9);
    } else {
      EXPECT_EQ(x1, kU);
      EXPECT_EQ(y2, kU);
    }
  }
  // r2 < 0: the circle against the line y = 0.5 x + 1 given by its slope and
  // intercept; a line through the centre crosses at 90 degrees.
  f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU, angle = kU;
  i32 code = -7;
  CIR_X_CIRCLE_ANGLE(2.0, 2.0, 1.5, 0.5, 1.0, -1.0, 1e-6, x1, y1, x2, y2, angle, code);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(angle, 90.0, 1e-6);
  EXPECT_NEAR(y1, 0.5 * x1 + 1.0, 1e-9);
  EXPECT_NEAR(dist(2.0, 2.0, x2, y2), 1.5, 1e-9);
}

// ---- centres from a signed radius ----------------------------------------

TEST(ArcCentres, EachRuleKeepsItsSide) {
  f64 cx = kU, cy = kU;
  CIR_CENTRE_FROM_TANGENT(kU, kU, 0.0, 0.0, 5.0, 1.0, 0.0, cx, cy);
  EXPECT_NEAR(cx, 0.0, 1e-12);
  EXPECT_NEAR(cy, -5.0, 1e-12);  // right of +x
  CIR_CENTRE_FROM_TANGENT(kU, kU, 1.0, 1.0, -2.0, 0.0, 3.0, cx, cy);
  EXPECT_NEAR(cx, -1.0, 1e-12);  // left of +y
  EXPECT_NEAR(cy, 1.0, 1e-12);
  cx = cy = kU;
  CIR_CENTRE_FROM_TANGENT(kU, kU, 1.0, 1.0, 0.0, 0.0, 3.0, cx, cy);
  EXPECT_EQ(cx, kU);

  VTX_ARC_CENTRE(0.0, 0.0, 1.0, 0.0, 5.0, cx, cy, 0.0, 0.0);
  EXPECT_NEAR(cx, 0.0, 1e-12);
  EXPECT_NEAR(cy, 5.0, 1e-12);  // left of +x
  VTX_ARC_CENTRE(0.0, 0.0, 0.0, 2.0, 5.0, cx, cy, 3.0, 4.0);
  EXPECT_NEAR(cx, -2.0, 1e-12);  // left of +y, taken at P
  EXPECT_NEAR(cy, 4.0, 1e-12);
  VTX_ARC_CENTRE(1.0, 1.0, 1.0, 1.0 + 1e-6, 5.0, cx, cy, 3.0, 4.0);
  EXPECT_EQ(cx, 3.0);  // no direction: P itself
  EXPECT_EQ(cy, 4.0);
}

TEST(ArcCentres, CentreFromAChord) {
  struct Case {
    f64 R, x1, y1, x2, y2, cx, cy;
  };
  const Case cases[] = {
      {5.0, 0, 0, 6, 0, 3, 4},    // left of the chord for R > 0
      {-5.0, 0, 0, 6, 0, 3, -4},  // right for R < 0
      {5.0, 0, 0, 0, 6, -4, 3},
      {5.0, 0, 0, 10, 0, 5, 0},                    // a half circle: the midpoint
      {-5.0, 0, 0, 10.0000001, 0, 5.00000005, 0},  // a hair longer: still the midpoint
      {5.0, 0, 0, 12, 0, 6, 0},                    // longer than the diameter: the midpoint
      {0.0, 0, 0, 6, 0, kU, kU},                   // R = 0: nothing
      {5.0, 1, 1, 1, 1, kU, kU},                   // one point: nothing
  };
  for (const Case& k : cases) {
    f64 cx = kU, cy = kU;
    CIR_CENTRE_FROM_CHORD(k.R, k.x1, k.y1, k.x2, k.y2, cx, cy);
    EXPECT_NEAR(cx, k.cx, 1e-9) << k.R << " " << k.x2 << " " << k.y2;
    EXPECT_NEAR(cy, k.cy, 1e-9) << k.R << " " << k.x2 << " " << k.y2;
  }
}

// ---- arc lengths and middle points ---------------------------------------

TEST(ArcLengths, ShorterArcOverAChord) {
  const f64 pi = std::acos(-1.0);
  EXPECT_NEAR(CIR_ARC_LENGTH_CHORD(1.0, 1.0, 0.0, 0.0, 1.0), pi / 2.0, 1e-12);
  EXPECT_NEAR(CIR_ARC_LENGTH_CHORD(-1.0, 1.0, 0.0, 0.0, 1.0), pi / 2.0, 1e-12);
  EXPECT_EQ(CIR_ARC_LENGTH_CHORD(5.0, 1.0, 1.0, 1.0005, 1.0), 0.0);  // one point within 0.001
  EXPECT_EQ(CIR_ARC_LENGTH_CHORD(0.0, 1.0, 1.0, 3.0, 1.0), 0.0);
  // The shorter arc 2 R asin(c / 2R) for chords up to the diameter, both signs.
  for (f64 c : {0.01, 1.0, 5.0, 9.0, 9.999}) {
    for (f64 R : {5.0, -5.0}) {
      EXPECT_NEAR(CIR_ARC_LENGTH_CHORD(R, 2.0, 3.0, 2.0 + c * 0.6, 3.0 + c * 0.8),
                  2.0 * 5.0 * std::asin(c / 10.0), 1e-9)
          << c << " " << R;
    }
  }
}

TEST(ArcLengths, HalfCirclesAreFiniteWhateverTheRounding) {
  // Half circles in every direction and at several scales: the chord comes
  // out a hair above or below the diameter, and the cosine a hair beyond -1.
  const f64 pi = std::acos(-1.0);
  for (i32 i = 0; i < 720; ++i) {
    const f64 a = 0.0087 * i + 0.001;
    for (f64 R : {0.7, 3.0, 137.25, 5000.0}) {
      const f64 cx = 1234.5, cy = -678.25;
      const f64 x1 = cx + R * std::cos(a), y1 = cy + R * std::sin(a);
      const f64 x2 = cx - R * std::cos(a), y2 = cy - R * std::sin(a);
      for (f64 s : {1.0, -1.0}) {
        const f64 len = CIR_ARC_LENGTH_CHORD(s * R, x1, y1, x2, y2);
        ASSERT_TRUE(std::isfinite(len)) << a << " " << R;
        EXPECT_NEAR(len, pi * R, 1e-6 * R) << a << " " << R;
      }
    }
  }
}

TEST(ArcLengths, ArcToAnEndWithItsTangent) {
  const f64 pi = std::acos(-1.0);
  // Centre (0, 0): clockwise from (1, 0) to (0, 1) is three quarters.
  EXPECT_NEAR(CIR_ARC_LENGTH_TO_END(1.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0.0), 1.5 * pi, 1e-12);
  EXPECT_NEAR(CIR_ARC_LENGTH_TO_END(-1.0, 1.0, 0.0, 0.0, 1.0, -1.0, 0.0), 0.5 * pi, 1e-12);
  // A half circle, and a radius of 3 reached after 60 degrees.
  EXPECT_NEAR(CIR_ARC_LENGTH_TO_END(-2.0, 2.0, 0.0, -2.0, 0.0, 0.0, -1.0), 2.0 * pi, 1e-9);
  const f64 a = pi / 3.0;
  EXPECT_NEAR(CIR_ARC_LENGTH_TO_END(-3.0, 3.0, 0.0, 3.0 * std::cos(a), 3.0 * std::sin(a),
                                    -std::sin(a), std::cos(a)),
              pi, 1e-9);
  EXPECT_EQ(CIR_ARC_LENGTH_TO_END(1.0, 1.0, 0.0, 1.00005, 0.0, 0.0, 1.0), 0.0);
}

TEST(ArcLengths, MiddlePointRightOfTheChord) {
  struct Case {
    f64 x1, y1, x2, y2, xm, ym;
  };
  const f64 h = std::sqrt(0.5);
  const Case cases[] = {
      {1, 0, -1, 0, 0, 1},   // counter-clockwise from (1, 0) to (-1, 0)
      {-1, 0, 1, 0, 0, -1},  // the other half
      {1, 0, 0, 1, h, h},    // a quarter
      {0, 1, 1, 0, -h, -h},  // three quarters
      {1, 0, std::cos(0.01), std::sin(0.01), std::cos(0.005), std::sin(0.005)},  // short chord
      {0, 1, 0, 1, 0, 1},                                                        // one point
  };
  for (const Case& k : cases) {
    f64 xm = kU, ym = kU;
    CIR_ARC_MIDPOINT(0.0, 0.0, k.x1, k.y1, k.x2, k.y2, xm, ym);
    EXPECT_NEAR(xm, k.xm, 1e-9) << k.x1 << " " << k.y1 << " " << k.x2 << " " << k.y2;
    EXPECT_NEAR(ym, k.ym, 1e-9) << k.x1 << " " << k.y1 << " " << k.x2 << " " << k.y2;
  }
}

TEST(ArcLengths, PointAgainstACounterClockwiseArc) {
  const f64 h = std::sqrt(0.5);
  struct Case {
    f64 t1x, t1y, t2x, t2y, px, py;
    i32 code;
  };
  const Case cases[] = {
      {1, 0, 0, 1, h, h, 3},   // inside the quarter
      {1, 0, 0, 1, 0, -1, 0},  // on the circle, outside the arc
      {1, 0, 0, 1, 2, 0, -1},  // off the circle
      {1, 0, 0, 1, 1, 0, 1},   // T1
      {1, 0, 0, 1, 0, 1, 2},   // T2
      {1, 0, 0, 2, h, h, -2},  // T1, T2 at different radii
      {1, 0, 1, 0, 0, 1, 0},   // T1 = T2
      {0, 1, 1, 0, -1, 0, 3},  // three quarters from (0, 1) round to (1, 0)
      {0, 1, 1, 0, h, h, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(CIR_ON_ARC_TEST_B(0.0, 0.0, k.t1x, k.t1y, k.t2x, k.t2y, k.px, k.py, 1e-6), k.code)
        << k.t1x << " " << k.t1y << " " << k.px << " " << k.py;
  }
}

// ---- triangle angles and the corner construction -------------------------

TEST(TriangleAngles, InteriorAnglesInEitherOrder) {
  const f64 pi = std::acos(-1.0);
  const f64 t = std::atan(0.5);
  f64 a1 = 0, a2 = 0, a3 = 0;
  ELM_VERTEX_ANGLE(0, 0, a1, 2, 0, a2, 0, 1, a3);
  EXPECT_NEAR(a1, pi / 2.0, 1e-12);
  EXPECT_NEAR(a2, t, 1e-12);
  EXPECT_NEAR(a3, pi / 2.0 - t, 1e-12);
  ELM_VERTEX_ANGLE(0, 0, a1, 0, 1, a2, 2, 0, a3);  // clockwise
  EXPECT_NEAR(a1, pi / 2.0, 1e-12);
  EXPECT_NEAR(a2, pi / 2.0 - t, 1e-12);
  EXPECT_NEAR(a3, t, 1e-12);
  // Against the law of cosines on a few scalene triangles.
  const f64 tri[][6] = {{3, 1, -2, 5, 7, 4}, {0, 0, 10, 0.5, 4, 9}, {100, 100, 101, 130, 60, 90}};
  for (const auto& p : tri) {
    ELM_VERTEX_ANGLE(p[0], p[1], a1, p[2], p[3], a2, p[4], p[5], a3);
    const f64 a = dist(p[2], p[3], p[4], p[5]), b = dist(p[0], p[1], p[4], p[5]),
              c = dist(p[0], p[1], p[2], p[3]);
    EXPECT_NEAR(a1, std::acos((b * b + c * c - a * a) / (2 * b * c)), 1e-9);
    EXPECT_NEAR(a2, std::acos((a * a + c * c - b * b) / (2 * a * c)), 1e-9);
    EXPECT_NEAR(a1 + a2 + a3, pi, 1e-12);
  }
  // Three points on one line: the angles by position, no NaN.
  ELM_VERTEX_ANGLE(-100, 0, a1, 0, 0, a2, 100, 0, a3);  // P2 between
  EXPECT_NEAR(a1, 0.0, 1e-12);
  EXPECT_NEAR(a2, pi, 1e-12);
  EXPECT_NEAR(a3, 0.0, 1e-12);
  ELM_VERTEX_ANGLE(100, 0, a1, 0, 0, a2, 50, 0, a3);  // P3 between
  EXPECT_NEAR(a3, pi, 1e-12);
  EXPECT_NEAR(a1 + a2, 0.0, 1e-12);
}

TEST(TriangleAngles, CornerOfTwoOffsetDirections) {
  // V -> A along +x and V -> B at 45 degrees: Q1 lies 1 from P1 at 45
  // degrees; B -> F along +y and B -> V at 225 degrees: Q2 lies 2 from P2 at
  // 180 + 135 degrees. The lines through Q1 and Q2 across those directions
  // are x + y = sqrt(2) and x - y = 10 + 2 sqrt(2).
  const f64 h = std::sqrt(0.5), s2 = std::sqrt(2.0);
  f64 q1x, q1y, r1x, r1y, q2x, q2y, r2x, r2y, sx, sy;
  PLN_CORNER_OFFSETS(0, 0, 1, 10, 0, 2, 0, 0, 1, 0, 1, 1, 1, 2, q1x, q1y, r1x, r1y, q2x, q2y, r2x,
                     r2y, sx, sy);
  EXPECT_NEAR(q1x, h, 1e-12);
  EXPECT_NEAR(q1y, h, 1e-12);
  EXPECT_NEAR(q2x, 10.0 + 2.0 * h, 1e-12);
  EXPECT_NEAR(q2y, -2.0 * h, 1e-12);
  const f64 d = 0.9999999776482582;
  EXPECT_NEAR(r1x, h - d * h, 1e-12);  // right of Q1 -> P1
  EXPECT_NEAR(r1y, h + d * h, 1e-12);
  EXPECT_NEAR(r2x, q2x - d * h, 1e-12);  // left of Q2 -> P2
  EXPECT_NEAR(r2y, q2y - d * h, 1e-12);
  EXPECT_NEAR(sx, 5.0 + 1.5 * s2, 1e-9);
  EXPECT_NEAR(sy, s2 - (5.0 + 1.5 * s2), 1e-9);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_circle_primitives
