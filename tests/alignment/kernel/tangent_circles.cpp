// Tangent circles and common tangents, checked by what defines them: a
// solution circle touches the line at the given point (centre on the normal
// there) and touches the circle (centre distance R + r from outside, |R - r|
// from inside, the touching point on both); a common tangent is
// perpendicular to both radii at its touching points.
#include "alignment/kernel/tangent_circles.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::test_alignment_kernel_tangent_circles {

namespace {

constexpr f64 kU = 12345.0;  // an output the routine must not write

f64 dist(f64 x1, f64 y1, f64 x2, f64 y2) { return std::hypot(x2 - x1, y2 - y1); }
f64 cross(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py) {
  return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
}
f64 dot(f64 ax, f64 ay, f64 bx, f64 by) { return ax * bx + ay * by; }

struct Sol {
  f64 tx = kU, ty = kU, xx = kU, xy = kU, R = kU;
};

i32 line_pt_circle(f64 lx1, f64 ly1, f64 lx2, f64 ly2, f64 px, f64 py, f64 cx, f64 cy, f64 r,
                   Sol& a, Sol& b) {
  return CIR_TANGENT_LINE_PT_CIRCLE(lx1, ly1, lx2, ly2, px, py, cx, cy, r, a.tx, a.ty, a.xx, a.xy,
                                    a.R, b.tx, b.ty, b.xx, b.xy, b.R, 1e-6);
}

// How a solution touches the circle: +1 from outside, -1 from inside
// (either encloses the other); 0 when it does not touch it at its point.
i32 touching(const Sol& s, f64 cx, f64 cy, f64 r) {
  const f64 d = dist(s.xx, s.xy, cx, cy);
  const f64 tol = 1e-8 * (1.0 + s.R + r);
  if (std::fabs(dist(cx, cy, s.tx, s.ty) - r) > tol) return 0;        // T on the circle
  if (std::fabs(dist(s.xx, s.xy, s.tx, s.ty) - s.R) > tol) return 0;  // T on the solution
  if (std::fabs(d - (s.R + r)) < tol) return 1;
  if (std::fabs(d - std::fabs(s.R - r)) < tol) return -1;
  return 0;
}

// The solution touches the line through L1, L2 at P: radius |XP| and XP
// perpendicular to the line.
void expect_touches_line_at(const Sol& s, f64 lx1, f64 ly1, f64 lx2, f64 ly2, f64 px, f64 py) {
  EXPECT_NEAR(dist(s.xx, s.xy, px, py), s.R, 1e-8 * (1.0 + s.R));
  EXPECT_NEAR(dot(s.xx - px, s.xy - py, lx2 - lx1, ly2 - ly1), 0.0,
              1e-8 * (1.0 + s.R) * dist(lx1, ly1, lx2, ly2));
}

// ---- circles touching a line at a point and a circle ----------------------

TEST(TangentLinePoint, PointAtTheFootOfTheCentre) {
  Sol a, b;
  EXPECT_EQ(line_pt_circle(0, 0, 10, 0, 0, 0, 0, 5, 1, a, b), 2);
  EXPECT_NEAR(a.xx, 0.0, 1e-12);  // enclosing
  EXPECT_NEAR(a.xy, 3.0, 1e-12);
  EXPECT_NEAR(a.R, 3.0, 1e-12);
  EXPECT_NEAR(a.ty, 6.0, 1e-12);
  EXPECT_NEAR(b.xy, 2.0, 1e-12);  // outside
  EXPECT_NEAR(b.R, 2.0, 1e-12);
  EXPECT_NEAR(b.ty, 4.0, 1e-12);
  // The line touches the circle at P: one point circle at P.
  Sol c, d;
  EXPECT_EQ(line_pt_circle(0, 0, 10, 0, 0, 0, 0, 1, 1, c, d), 1);
  EXPECT_NEAR(c.R, 0.0, 1e-12);
  EXPECT_NEAR(c.xx, 0.0, 1e-12);
  EXPECT_NEAR(c.xy, 0.0, 1e-12);
  EXPECT_EQ(d.R, kU);
}

TEST(TangentLinePoint, SolutionsTouchTheLineAndTheCircle) {
  // (line, P, circle, expected count, how solutions 1 and 2 touch the circle,
  // whether they lie on opposite sides of the line).
  struct Case {
    f64 lx1, ly1, lx2, ly2, px, py, cx, cy, r;
    i32 n, how1, how2;
    bool opposite;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 3, 0, 1, 5, 2, 2, -1, 1, false},     // apart: enclosing, then outside
      {-2, 1, 8, 6, 0, 2, 6, -3, 2.5, 2, -1, 1, false},  // apart, slanted line
      {0, 0, 10, 0, 4, 0, 1, 2, 2, 1, 1, 0, false},      // touching at (1, 0), P elsewhere
      {0, 0, 10, 0, 6, 0, 1, 1, 2, 2, 1, 1, true},       // cutting, P outside
      {0, 0, 0, 10, 0, -7, 0.5, 0, 3, 2, 1, 1, true},    // cutting a vertical line, P outside
      {0, 0, 10, 0, 1.5, 0, 1, 1, 2, 2, -1, -1, true},   // cutting, P inside
      {0, 0, 10, 0, 1, 0, 1, 1, 2, 2, -1, -1, true},     // cutting, P inside at the foot
      {0, 0, 10, 0, 1, 0, 1, 0, 2, 2, -1, -1, true},     // the line through the centre at P
  };
  for (const Case& k : cases) {
    Sol s[2];
    const i32 n =
        line_pt_circle(k.lx1, k.ly1, k.lx2, k.ly2, k.px, k.py, k.cx, k.cy, k.r, s[0], s[1]);
    ASSERT_EQ(n, k.n) << k.px << " " << k.cx << " " << k.cy;
    const i32 how[2] = {k.how1, k.how2};
    for (i32 i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_GT(s[i].R, 0.0);
      expect_touches_line_at(s[i], k.lx1, k.ly1, k.lx2, k.ly2, k.px, k.py);
      EXPECT_EQ(touching(s[i], k.cx, k.cy, k.r), how[i]) << k.px << " " << k.cx << " " << k.cy;
    }
    if (n == 2 && k.opposite) {
      EXPECT_LT(cross(k.lx1, k.ly1, k.lx2, k.ly2, s[0].xx, s[0].xy) *
                    cross(k.lx1, k.ly1, k.lx2, k.ly2, s[1].xx, s[1].xy),
                0.0);
    }
    if (n == 1) {
      EXPECT_EQ(s[1].R, kU);
    }
  }
}

TEST(TangentLinePoint, PointOnTheCircleGivesThePointCircles) {
  // The line y = 0 cuts the circle about (1, 1) of radius sqrt(2) at (0, 0)
  // and (2, 0); every circle touching it at (0, 0) crosses the circle there,
  // so only the point circle at P remains, twice.
  Sol a, b;
  EXPECT_EQ(line_pt_circle(-5, 0, 5, 0, 0, 0, 1, 1, std::sqrt(2.0), a, b), 2);
  for (const Sol& s : {a, b}) {
    EXPECT_EQ(s.R, 0.0);
    EXPECT_EQ(s.xx, 0.0);
    EXPECT_EQ(s.xy, 0.0);
    EXPECT_EQ(s.tx, 0.0);
    EXPECT_EQ(s.ty, 0.0);
  }
  // No line at all.
  Sol c, d;
  EXPECT_EQ(line_pt_circle(1, 1, 1, 1, 1, 1, 5, 5, 1, c, d), 0);
  EXPECT_EQ(c.R, kU);
}

// ---- circles touching a circle at a point and a second circle -------------

struct Rec {
  f64 v[14];
  Rec() {
    for (f64& x : v) x = kU;
  }
  f64 operator()(i32 slot, i32 j) const { return v[(j - 1) * 7 + slot - 1]; }
};

TEST(TangentCirclePoint, IdenticalAndConcentricCircles) {
  Rec rec;
  EXPECT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(0, 0, 3, 0, 0, 3, 3, 0, rec.v, 1e-6), 0);
  EXPECT_EQ(rec(1, 1), kU);
  // Radii 3 and 1 about the origin, P = (3, 0): the ring filled from (1, 0)
  // to (3, 0), and the circle across the centre from (3, 0) to (-1, 0).
  EXPECT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(0, 0, 3, 0, 0, 1, 3, 0, rec.v, 1e-6), 2);
  const f64 want[2][7] = {{2, 0, 1, 3, 0, 1, 0}, {1, 0, 2, 3, 0, -1, 0}};
  for (i32 j = 1; j <= 2; ++j) {
    for (i32 s = 1; s <= 7; ++s) {
      EXPECT_NEAR(rec(s, j), want[j - 1][s - 1], 1e-12) << "record " << j << " slot " << s;
    }
  }
  // The same with the inner circle first.
  EXPECT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(0, 0, 1, 0, 0, 3, 0, 1, rec.v, 1e-6), 2);
  EXPECT_NEAR(rec(2, 1), 2.0, 1e-12);  // centre (0, 2), radius 1, touching (0, 3)
  EXPECT_NEAR(rec(3, 1), 1.0, 1e-12);
  EXPECT_NEAR(rec(7, 1), 3.0, 1e-12);
  EXPECT_NEAR(rec(2, 2), -1.0, 1e-12);  // centre (0, -1), radius 2, touching (0, -3)
  EXPECT_NEAR(rec(3, 2), 2.0, 1e-12);
  EXPECT_NEAR(rec(7, 2), -3.0, 1e-12);
}

TEST(TangentCirclePoint, PointOnTheLineOfCentres) {
  Rec rec;
  // Circle 2 about (10, 0) of radius 3 meets the line at (13, 0) and (7, 0).
  EXPECT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(0, 0, 2, 10, 0, 3, 2, 0, rec.v, 1e-6), 2);
  const f64 want[2][7] = {{7.5, 0, 5.5, 2, 0, 13, 0}, {4.5, 0, 2.5, 2, 0, 7, 0}};
  for (i32 j = 1; j <= 2; ++j) {
    for (i32 s = 1; s <= 7; ++s) EXPECT_NEAR(rec(s, j), want[j - 1][s - 1], 1e-12);
  }
  // Touching circles at their contact point: one diameter is 0, one record.
  Rec one;
  EXPECT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(0, 0, 2, 5, 0, 3, 2, 0, one.v, 1e-6), 1);
  EXPECT_NEAR(one(1, 1), 5.0, 1e-12);
  EXPECT_NEAR(one(3, 1), 3.0, 1e-12);
  EXPECT_EQ(one(1, 2), kU);
}

TEST(TangentCirclePoint, SolutionsTouchBothCircles) {
  struct Case {
    f64 x1, y1, r1, x2, y2, r2, angle;  // P on circle 1 at this angle
  };
  const Case cases[] = {
      {0, 0, 5, 12, 3, 2, 0.7},  // apart
      {0, 0, 5, 12, 3, 2, 2.5},  // apart, P on the far side
      {0, 0, 5, 6, 1, 3, 1.2},   // cutting
      {0, 0, 8, 2, 1, 3, -0.4},  // circle 2 inside circle 1
      {1, -2, 2, 3, 4, 9, 2.0},  // circle 1 inside circle 2
  };
  for (const Case& k : cases) {
    const f64 px = k.x1 + k.r1 * std::cos(k.angle), py = k.y1 + k.r1 * std::sin(k.angle);
    Rec rec;
    const i32 n =
        CIR_TANGENT_CIRCLE_PT_CIRCLE(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, px, py, rec.v, 1e-6);
    ASSERT_EQ(n, 2) << k.x2 << " " << k.angle;
    for (i32 j = 1; j <= 2; ++j) {
      SCOPED_TRACE(j);
      EXPECT_NEAR(rec(4, j), px, 1e-9);  // touching circle 1 at P
      EXPECT_NEAR(rec(5, j), py, 1e-9);
      Sol on1{rec(4, j), rec(5, j), rec(1, j), rec(2, j), rec(3, j)};
      Sol on2{rec(6, j), rec(7, j), rec(1, j), rec(2, j), rec(3, j)};
      EXPECT_NE(touching(on1, k.x1, k.y1, k.r1), 0);
      EXPECT_NE(touching(on2, k.x2, k.y2, k.r2), 0);
      EXPECT_GT(rec(3, j), 0.0);
    }
  }
}

// P off circle 1: the circles touch circle 1 where the ray from C1 through
// P meets it. Circle 1 about (30, 0) of radius 5, circle 2 about the origin
// of radius 10, P = (30, 10): the touching point is T = (30, 5) and the
// centres (30, c) lie on x = 30 with radius |c - 5|. Touching circle 2 from
// outside, 900 + c^2 = (|c - 5| + 10)^2: c = 87.5 (radius 82.5, touching
// circle 2 at (30, 87.5) * 10 / 92.5) and c = -22.5 (radius 27.5, at
// (8, -6)). P on the line of centres beyond circle 1, (8, 0) for circles
// (0, 0, 2) and (10, 0, 3), answers as T = (2, 0) does.
TEST(TangentCirclePoint, PointOffTheFirstCircle) {
  Rec rec;
  ASSERT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(30, 0, 5, 0, 0, 10, 30, 10, rec.v, 1e-6), 2);
  const f64 want[2][7] = {{30, 87.5, 82.5, 30, 5, 300 / 92.5, 875 / 92.5},
                          {30, -22.5, 27.5, 30, 5, 8, -6}};
  for (i32 j = 1; j <= 2; ++j) {
    // Either order: match by the centre's side.
    const i32 w = rec(2, j) > 0 ? 0 : 1;
    for (i32 s = 1; s <= 7; ++s)
      EXPECT_NEAR(rec(s, j), want[w][s - 1], 1e-9) << "record " << j << " slot " << s;
  }
  ASSERT_EQ(CIR_TANGENT_CIRCLE_PT_CIRCLE(0, 0, 2, 10, 0, 3, 8, 0, rec.v, 1e-6), 2);
  const f64 line[2][7] = {{7.5, 0, 5.5, 2, 0, 13, 0}, {4.5, 0, 2.5, 2, 0, 7, 0}};
  for (i32 j = 1; j <= 2; ++j)
    for (i32 s = 1; s <= 7; ++s) EXPECT_NEAR(rec(s, j), line[j - 1][s - 1], 1e-12);
}

// ---- common tangents -----------------------------------------------------

// t1 on circle 1, t2 on circle 2, and the line t1 t2 perpendicular to both
// radii.
void expect_common_tangent(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 t1x, f64 t1y,
                           f64 t2x, f64 t2y) {
  EXPECT_NEAR(dist(x1, y1, t1x, t1y), r1, 1e-9);
  EXPECT_NEAR(dist(x2, y2, t2x, t2y), r2, 1e-9);
  const f64 len = dist(t1x, t1y, t2x, t2y);
  EXPECT_NEAR(dot(t1x - x1, t1y - y1, t2x - t1x, t2y - t1y) / len, 0.0, 1e-9);
  EXPECT_NEAR(dot(t2x - x2, t2y - y2, t2x - t1x, t2y - t1y) / len, 0.0, 1e-9);
}

TEST(CommonTangents, OuterTangentLiesLeftOfTheCentreLine) {
  f64 t1x = kU, t1y = kU, t2x = kU, t2y = kU;
  CIR_TANGENT_LINES(0, 0, 2, 10, 0, 2, t1x, t1y, t2x, t2y, 1e-6);
  EXPECT_NEAR(t1x, 0.0, 1e-12);
  EXPECT_NEAR(t1y, 2.0, 1e-12);
  EXPECT_NEAR(t2x, 10.0, 1e-12);
  EXPECT_NEAR(t2y, 2.0, 1e-12);
  CIR_TANGENT_LINES(10, 0, 2, 0, 0, 2, t1x, t1y, t2x, t2y, 1e-6);
  EXPECT_NEAR(t1x, 10.0, 1e-12);
  EXPECT_NEAR(t1y, -2.0, 1e-12);
  EXPECT_NEAR(t2x, 0.0, 1e-12);
  EXPECT_NEAR(t2y, -2.0, 1e-12);
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
  };
  const Case cases[] = {{0, 0, 1, 10, 0, 3},   {0, 0, 3, 10, 0, 1}, {2, 5, 1, -4, 9, 2.5},
                        {2, 5, 4, -4, 9, 0.5}, {0, 0, 1, 3, 0, 2},  // touching from outside
                        {0, 0, 3, 4, 0, 1.5}};                      // cutting
  for (const Case& k : cases) {
    CIR_TANGENT_LINES(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, t1x, t1y, t2x, t2y, 1e-6);
    SCOPED_TRACE(k.r1);
    expect_common_tangent(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, t1x, t1y, t2x, t2y);
    EXPECT_GT(cross(k.x1, k.y1, k.x2, k.y2, t1x, t1y), 0.0);
    EXPECT_GT(cross(k.x1, k.y1, k.x2, k.y2, t2x, t2y), 0.0);
  }
  // Nested circles have no outer tangent: nothing written.
  t1x = t1y = t2x = t2y = kU;
  CIR_TANGENT_LINES(0, 0, 5, 1, 0, 1, t1x, t1y, t2x, t2y, 1e-6);
  EXPECT_EQ(t1x, kU);
  EXPECT_EQ(t2y, kU);
}

TEST(CommonTangents, InnerTangentCrossesTheCentreLine) {
  struct Case {
    f64 x1, y1, r1, x2, y2, r2;
  };
  const Case cases[] = {{0, 0, 2, 10, 0, 2}, {0, 0, 1, 10, 0, 3}, {2, 5, 4, -7, 12, 1.5}};
  for (const Case& k : cases) {
    f64 t1x = kU, t1y = kU, t2x = kU, t2y = kU;
    CIR_TANGENT_INNER(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, t1x, t1y, t2x, t2y, 1e-6);
    SCOPED_TRACE(k.r2);
    expect_common_tangent(k.x1, k.y1, k.r1, k.x2, k.y2, k.r2, t1x, t1y, t2x, t2y);
    EXPECT_LT(cross(k.x1, k.y1, k.x2, k.y2, t1x, t1y), 0.0);  // t1 right of C1 -> C2
    EXPECT_GT(cross(k.x1, k.y1, k.x2, k.y2, t2x, t2y), 0.0);  // t2 left of it
    // Through the point dividing C1C2 in the ratio r1 : r2.
    const f64 w = k.r1 / (k.r1 + k.r2);
    const f64 hx = k.x1 + w * (k.x2 - k.x1), hy = k.y1 + w * (k.y2 - k.y1);
    EXPECT_NEAR(cross(t1x, t1y, t2x, t2y, hx, hy) / dist(t1x, t1y, t2x, t2y), 0.0, 1e-9);
  }
  f64 t1x = kU, t1y = kU, t2x = kU, t2y = kU;
  CIR_TANGENT_INNER(0, 0, 2, 3, 0, 2, t1x, t1y, t2x, t2y, 1e-6);  // overlapping: none
  EXPECT_EQ(t1x, kU);
  CIR_TANGENT_INNER(0, 0, 2, 5, 0, 3, t1x, t1y, t2x, t2y, 1e-6);  // touching: the contact
  EXPECT_NEAR(t1x, 2.0, 1e-9);
  EXPECT_NEAR(t1y, 0.0, 1e-9);
  EXPECT_NEAR(t2x, 2.0, 1e-9);
}

TEST(CommonTangents, MeasuresOfACirclePair) {
  f64 e1, e2, e3, e4, t, d;
  CIR_TRIANGLE_RADII(0, 0, 2, 6, 8, 3, 1e-6, e1, e2, e3, e4, t, d);
  EXPECT_NEAR(d, 10.0, 1e-12);
  EXPECT_NEAR(e1, 9.0, 1e-12);
  EXPECT_NEAR(e2, 11.0, 1e-12);
  EXPECT_NEAR(e3, -5.0, 1e-12);
  EXPECT_NEAR(e4, 15.0, 1e-12);
  EXPECT_NEAR(t, std::sqrt(99.0), 1e-9);  // sqrt(d^2 - (r1 - r2)^2)
  CIR_TRIANGLE_RADII(0, 0, 5, 1, 0, 1, 1e-6, e1, e2, e3, e4, t, d);
  EXPECT_EQ(t, -999999.0);  // nested: no outer tangent
}

// ---- solution lists --------------------------------------------------------

TEST(SolutionLists, OrientNegatesArcsThatHoldThePoint) {
  const f64 h = std::sqrt(0.5);
  // Quarter arcs of the unit circle, counter-clockwise from t1 to t2.
  f64 list[3 * 7] = {0, 0, 1, 1, 0, 0, 1,   // (1, 0) to (0, 1): holds P
                     0, 0, 2, 0, 1, 1, 0,   // (0, 1) round to (1, 0): does not
                     5, 5, 3, 6, 5, 5, 6};  // another circle: P is off it
  VTX_ARCS_ORIENT(h, h, list, 3);
  EXPECT_EQ(list[2], -1.0);
  EXPECT_EQ(list[9], 2.0);
  EXPECT_EQ(list[16], 3.0);
  VTX_ARCS_ORIENT(h, h, list, 0);
  EXPECT_EQ(list[2], -1.0);
}

TEST(SolutionLists, DedupKeepsTheFirstOfEqualCentres) {
  f64 list[5 * 7] = {};
  const f64 xs[5] = {0.0, 0.001, 0.004, 0.5, 0.503};
  for (i32 j = 0; j < 5; ++j) {
    list[j * 7] = xs[j];
    list[j * 7 + 1] = 7.0;
    list[j * 7 + 2] = j + 1.0;  // a radius to tell the records apart
  }
  i32 count = 5;
  EXPECT_EQ(VTX_ARCS_DEDUP(list, count, f32(0.005f)), 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list[0], 0.0);
  EXPECT_EQ(list[2], 1.0);
  EXPECT_EQ(list[7], 0.5);
  EXPECT_EQ(list[9], 4.0);
  i32 none = 0;
  EXPECT_EQ(VTX_ARCS_DEDUP(list, none, 0.005), 0);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_tangent_circles
