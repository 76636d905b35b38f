// Points along and beside a direction, rotations, side and position tests,
// interpolation along a segment.
#include <gtest/gtest.h>

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_offsets {

namespace {
const double kUnset = -12345.0;
}  // namespace

TEST(PointsAlong, DistanceAlongADirection) {
  struct Case {
    double d, x, y;
  };
  // From (0, 0) towards (3, 4), a direction of length 5.
  const Case cases[] = {{10.0, 6.0, 8.0}, {2.5, 1.5, 2.0}, {-5.0, -3.0, -4.0}, {0.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    double x = kUnset, y = kUnset;
    PLN_POINT_ALONG(0.0, 0.0, 3.0, 4.0, c.d, x, y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.d;
    EXPECT_DOUBLE_EQ(y, c.y) << c.d;
  }
  double x = 0, y = 0;
  PLN_POINT_ALONG(10.0, 20.0, 10.0, 15.0, 2.0, x, y);
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 18.0);
  // Coincident points have no direction: P1, not NaN.
  PLN_POINT_ALONG(7.0, -2.0, 7.0, -2.0, 3.0, x, y);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, -2.0);

  PLN_POINT_AT_RATIO(1.0, 1.0, 3.0, 4.0, 5.0, 10.0, x, y);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 9.0);
}

TEST(PointsAlong, OffsetsToEitherSide) {
  struct Case {
    double x1, y1, x2, y2, d, lx, ly, rx, ry;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 2, 0, 2, 0, -2},
      {0, 0, 10, 0, -2, 0, -2, 0, 2},      // a negative distance swaps the sides
      {0, 0, 10, 0, 0, 0, 0, 0, 0},        // zero distance: P1
      {1, 1, 4, 5, 5, -3, 4, 5, -2},       // unit normal (-0.8, 0.6) on the left
      {3, 3, 3, 3 + 5e-7, 2, 3, 3, 3, 3},  // shorter than 1e-6: P1
  };
  for (const Case& c : cases) {
    double x = kUnset, y = kUnset;
    PLN_OFFSET_LEFT(c.x1, c.y1, c.x2, c.y2, c.d, x, y);
    EXPECT_DOUBLE_EQ(x, c.lx) << "left " << c.x2 << " " << c.y2 << " " << c.d;
    EXPECT_DOUBLE_EQ(y, c.ly) << "left " << c.x2 << " " << c.y2 << " " << c.d;
    PLN_OFFSET_RIGHT(c.x1, c.y1, c.x2, c.y2, c.d, x, y);
    EXPECT_DOUBLE_EQ(x, c.rx) << "right " << c.x2 << " " << c.y2 << " " << c.d;
    EXPECT_DOUBLE_EQ(y, c.ry) << "right " << c.x2 << " " << c.y2 << " " << c.d;
  }
  double x = 0, y = 0;
  PLN_OFFSET_RIGHT_AT(0.0, 0.0, 10.0, 0.0, 2.0, x, y, 7.0, 1.0);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, -1.0);
  PLN_OFFSET_RIGHT_AT(1.0, 1.0, 4.0, 5.0, 5.0, x, y, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(x, 4.0);
  EXPECT_DOUBLE_EQ(y, -3.0);
  // A direction shorter than 0.00001 leaves P3 where it is.
  PLN_OFFSET_RIGHT_AT(0.0, 0.0, 5e-6, 0.0, 2.0, x, y, 7.0, 1.0);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 1.0);
}

TEST(PointsAlong, TranslationsAndUnitDirection) {
  double x = 0, y = 0;
  PLN_TRANSLATE_BY(1.0, 1.0, 4.0, 5.0, 10.0, 10.0, x, y);  // P3 + (P2 - P1)
  EXPECT_EQ(x, 13.0);
  EXPECT_EQ(y, 14.0);
  PLN_TRANSLATE_BY_B(1.0, 1.0, 4.0, 5.0, 10.0, 10.0, x, y);  // P1 + (P3 - P2)
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 6.0);

  double ux = kUnset, uy = kUnset, len = kUnset;
  PLN_UNIT_DIR(1.0, 1.0, 4.0, 5.0, ux, uy, len);
  EXPECT_EQ(len, 5.0);
  EXPECT_DOUBLE_EQ(ux, 0.6);
  EXPECT_DOUBLE_EQ(uy, 0.8);
  // Too short: the length is written, the direction keeps its old value.
  PLN_UNIT_DIR(2.0, 2.0, 2.0, 2.0, ux, uy, len);
  EXPECT_EQ(len, 0.0);
  EXPECT_DOUBLE_EQ(ux, 0.6);
  EXPECT_DOUBLE_EQ(uy, 0.8);
  PLN_UNIT_DIR(0.0, 0.0, 0.0, 5e-6, ux, uy, len);
  EXPECT_EQ(len, 5e-6);
  EXPECT_DOUBLE_EQ(ux, 0.6);
}

TEST(Rotations, TurnsAboutAPoint) {
  double x = 0, y = 0;
  PLN_ROTATE_CCW(0.0, 0.0, 1.0, 0.0, kPi / 2, x, y);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_NEAR(y, 1.0, 1e-15);
  PLN_ROTATE_CW(0.0, 0.0, 1.0, 0.0, kPi / 2, x, y);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_NEAR(y, -1.0, 1e-15);
  PLN_ROTATE_CCW(1.0, 1.0, 2.0, 1.0, kPi, x, y);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_NEAR(y, 1.0, 1e-15);
  // A third of a turn about (2, -1): (3, -1) goes to (1.5, -1 + sqrt(3) / 2).
  PLN_ROTATE_CCW(2.0, -1.0, 3.0, -1.0, 2.0 * kPi / 3, x, y);
  EXPECT_NEAR(x, 1.5, 1e-15);
  EXPECT_NEAR(y, -1.0 + std::sqrt(3.0) / 2, 1e-15);
  PLN_ROTATE_CW(2.0, -1.0, 3.0, -1.0, 2.0 * kPi / 3, x, y);
  EXPECT_NEAR(x, 1.5, 1e-15);
  EXPECT_NEAR(y, -1.0 - std::sqrt(3.0) / 2, 1e-15);
}

TEST(Rotations, FrameOfADirection) {
  // Along and across the unit direction (0.6, 0.8), the left side positive.
  double u = 0, v = 0;
  PLN_ROT_COS_SIN(3.0, 4.0, 0.6, 0.8, u, v);
  EXPECT_DOUBLE_EQ(u, 5.0);
  EXPECT_NEAR(v, 0.0, 1e-15);
  PLN_ROT_COS_SIN(-4.0, 3.0, 0.6, 0.8, u, v);
  EXPECT_NEAR(u, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(v, 5.0);
  PLN_ROT_DIFF(4.0, 5.0, 1.0, 1.0, 0.6, 0.8, u, v);
  EXPECT_DOUBLE_EQ(u, 5.0);
  EXPECT_NEAR(v, 0.0, 1e-15);

  // ROT_ADD undoes ROT_DIFF.
  const double c = std::cos(0.7), s = std::sin(0.7);
  PLN_ROT_DIFF(-3.25, 8.5, 100.0, 200.0, c, s, u, v);
  double x = 0, y = 0;
  PLN_ROT_ADD(x, y, 100.0, 200.0, c, s, u, v);
  EXPECT_NEAR(x, -3.25, 1e-12);
  EXPECT_NEAR(y, 8.5, 1e-12);

  EXPECT_EQ(PLN_CROSS_DIR(0.0, 1.0, 1.0, 0.0), 1.0);  // left of +x
  EXPECT_EQ(PLN_CROSS_DIR(0.0, -2.0, 1.0, 0.0), -2.0);
  EXPECT_DOUBLE_EQ(PLN_CROSS_DIR(-4.0, 3.0, 0.6, 0.8), 5.0);
}

TEST(SideTests, SameDirectionAlongTheDominantAxis) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    i32 r;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 5, 5, 6, 4, 2},      // a tie: y decides, and y goes down
      {0, 0, 1, 1, 5, 5, 4, 6, 1},      // tie, y goes up
      {0, 0, 10, 1, 5, 5, 6, -100, 1},  // x decides
      {0, 0, 10, 1, 5, 5, 4, 100, 2},  {0, 0, -10, 1, 5, 5, 4, 100, 1},
      {0, 0, 1, 10, 0, 0, 100, 1, 1},  // y decides
      {0, 0, 1, 10, 0, 0, 100, 0, 2},  // no extent along y
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_SAME_DIRECTION(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.r)
        << c.x2 << " " << c.y2 << " / " << c.x3 << " " << c.y3 << " " << c.x4 << " " << c.y4;
  }
}

TEST(SideTests, SideOfADirectedSegment) {
  struct Case {
    double x1, y1, x2, y2, px, py;
    i32 side;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 1, 0},         {0, 0, 10, 0, 5, -1, 1},
      {0, 0, 10, 0, 20, 0.0005, 2},                             // on the line beyond the segment
      {0, 0, 10, 0, 5, 0.0005, 2},                              // on the segment
      {10, 0, 0, 0, 5, 1, 1},                                   // reversed
      {10, 0, 0, 0, 5, -1, 0},        {0, 0, 0, 10, -1, 5, 0},  // vertical, going up
      {0, 0, 0, 10, 1, 5, 1},         {0, 0, 0, 10, 0.0005, 50, 2},
      {0, 10, 0, 0, -1, 5, 1},                                  // vertical, going down
      {0, 10, 0, 0, 1, 5, 0},         {0, 0, 10, 10, 2, 5, 0},  // slanted
      {0, 0, 10, 10, 5, 2, 1},        {10, 10, 0, 0, 2, 5, 1},
      {0, 0, 10, 10, -7, -7.0005, 2},
  };
  const double tol = 0.001;
  for (const Case& c : cases) {
    double k = 0, b = 0;
    PLN_LINE_KB(c.x1, c.y1, c.x2, c.y2, k, b);
    EXPECT_EQ(PLN_SIDE_OF_SEG(c.x1, c.y1, c.x2, c.y2, k, b, c.px, c.py, tol), c.side)
        << c.x1 << " " << c.y1 << " -> " << c.x2 << " " << c.y2 << " P " << c.px << " " << c.py;
  }
}

// With the tolerance 0 an exactly vertical segment is still vertical (the
// slope of its line form is then a code, not a slope): a point 7.9e-6 right
// of the segment going up is right of it, one left is left, at the origin
// and at national-grid coordinates.
TEST(SideTests, SideOfAnExactlyVerticalSegmentWithToleranceZero) {
  for (const double ox : {10.9, 500010.9}) {
    double k = 0, b = 0;
    PLN_LINE_KB(ox, 142.8, ox, 183.5, k, b);
    EXPECT_EQ(PLN_SIDE_OF_SEG(ox, 142.8, ox, 183.5, k, b, ox + 7.9e-6, 177.27, 0.0), 1) << ox;
    EXPECT_EQ(PLN_SIDE_OF_SEG(ox, 142.8, ox, 183.5, k, b, ox - 7.9e-6, 177.27, 0.0), 0) << ox;
    EXPECT_EQ(PLN_SIDE_OF_SEG(ox, 183.5, ox, 142.8, k, b, ox + 7.9e-6, 177.27, 0.0), 0) << ox;
  }
}

TEST(SideTests, PointAgainstSegment) {
  struct Case {
    double px, py;
    i32 r;
  };
  // Segment (0, 0)-(100, 0), tol 0.01: a thousandth of its length is 0.1.
  const Case cases[] = {
      {50, 0.005, 3}, {50, -0.005, 3},   {50, 0.05, 4},    {50, -0.05, 4}, {50, 0.5, 0}, {-1, 0, 0},
      {100.5, 0, 0},  {0.005, 0.005, 1}, {100, -0.005, 2}, {0, 0.05, 4},  // u = 0 is on the segment
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_POINT_VS_SEG(0.0, 0.0, 100.0, 0.0, c.px, c.py, 0.01), c.r) << c.px << " " << c.py;
  }
  // Slanted segment (1, 1)-(4, 5), length 5: (2.5, 3) lies on it, (2.5 + 0.8 * 0.003,
  // 3 - 0.6 * 0.003) is 0.003 to its right.
  EXPECT_EQ(PLN_POINT_VS_SEG(1.0, 1.0, 4.0, 5.0, 2.5, 3.0, 0.001), 3);
  EXPECT_EQ(PLN_POINT_VS_SEG(1.0, 1.0, 4.0, 5.0, 2.5 + 0.0024, 3.0 - 0.0018, 0.001), 4);
  // Too short to have a direction, and P not at its ends.
  EXPECT_EQ(PLN_POINT_VS_SEG(0.0, 0.0, 5e-6, 0.0, 1.0, 1.0, 0.001), -1);
}

TEST(SideTests, SegmentAgainstLine) {
  struct Case {
    double x1, y1, x2, y2;
    i32 r;
  };
  // The line through (0, 5) and (10, 5).
  const Case cases[] = {
      {0, 0, 10, 1, 0},  // both below
      {0, 6, 10, 9, 0},  // both above
      {0, 0, 3, 9, 1},   // across
      {2, 5, 3, 9, 1},   // one end on the line
      {2, 5, 8, 5, 1},   // on the line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PLN_SEG_STRADDLES_LINE(c.x1, c.y1, c.x2, c.y2, 0.0, 5.0, 10.0, 5.0), c.r)
        << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  }
  // A slanted line, y = x: (0, 1) is left of it and (1, 0) right.
  EXPECT_EQ(PLN_SEG_STRADDLES_LINE(0.0, 1.0, 1.0, 0.0, 2.0, 2.0, 7.0, 7.0), 1);
  EXPECT_EQ(PLN_SEG_STRADDLES_LINE(0.0, 1.0, 3.0, 4.5, 2.0, 2.0, 7.0, 7.0), 0);
  EXPECT_EQ(PLN_SEG_STRADDLES_LINE(0.0, 0.0, 1.0, 1.0, 3.0, 3.0, 3.0, 3.0 + 5e-6), -1);
}

TEST(Interpolation, ValueAlongTheDominantAxis) {
  struct Case {
    double x1, y1, w1, x2, y2, w2, px, py, w;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 1, 20, 2.5, 100, 12.5},  // x decides, y ignored
      {0, 0, 10, 1, 10, 20, 100, 2.5, 12.5},  // y decides, x ignored
      {0, 0, 10, 10, 0, 20, 20, 0, 30},       // beyond P2: not clamped
      {0, 0, 10, 10, 10, 20, 5, 0, 15},       // tie: x decides
      {3, 3, 10, 3, 3, 20, 9, 9, 10},         // coincident ends: w1
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(PLN_INTERP_ON_SEG(c.x1, c.y1, c.w1, c.x2, c.y2, c.w2, c.px, c.py), c.w)
        << c.x2 << " " << c.y2 << " P " << c.px << " " << c.py;
  }
  EXPECT_EQ(PLN_INTERP_Z(0, 0, 10, 10, 1, -999999.0, 2.5, 0), -999999.0);
  EXPECT_EQ(PLN_INTERP_Z(0, 0, -999999.0, 10, 1, 20, 2.5, 0), -999999.0);
  EXPECT_DOUBLE_EQ(PLN_INTERP_Z(0, 0, 10, 10, 1, 20, 2.5, 0), 12.5);
  // Only the exact marker counts as no height.
  EXPECT_DOUBLE_EQ(PLN_INTERP_Z(0, 0, -999998.0, 10, 0, -999998.0, 5, 0), -999998.0);
}

TEST(Interpolation, PointAtALevel) {
  double x = 0, y = 0;
  PLN_INTERP_POINT(0, 0, 100, 10, 20, 110, x, y, 105);
  EXPECT_DOUBLE_EQ(x, 5.0);
  EXPECT_DOUBLE_EQ(y, 10.0);
  PLN_INTERP_POINT(0, 0, 100, 10, 20, 110, x, y, 102.5);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_DOUBLE_EQ(y, 5.0);
  PLN_INTERP_POINT(0, 0, 100, 10, 0, 110, x, y, 120);  // beyond P2: not clamped
  EXPECT_DOUBLE_EQ(x, 20.0);
  EXPECT_DOUBLE_EQ(y, 0.0);
  // Heights within 0.001: the midpoint whatever the level.
  PLN_INTERP_POINT(0, 0, 100, 10, 4, 100 + 5e-4, x, y, 250);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 2.0);
}

}  // namespace tarvik::test_planar_geometry_offsets
