// Crossings of a straight line with one element's offset curve.
#include "alignment/kernel/queries/line_meet.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_queries_line_meet {

namespace {

using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;

struct Meet {
  i32 code;
  f64 x1 = kU, y1 = kU, x2 = kU, y2 = kU;
  i32 in1 = -7, in2 = -7;
};

Meet relation(const Element& e, f64 ax, f64 ay, f64 bx, f64 by) {
  Meet m{};
  m.code = CLO_POINT_RELATION(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, ax, ay, bx, by, m.x1,
                              m.y1, m.in1, m.x2, m.y2, m.in2);
  return m;
}

f64 line_distance(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  return std::fabs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
}

TEST(LineMeet, FiguresOfTheStraightToRadiusClothoid) {
  // The vertical x = 30 crosses the chord and the start tangent; the curve
  // once, at about (30, 0.902).
  Meet m = relation(kK, 30.0, -10.0, 30.0, 10.0);
  EXPECT_EQ(m.code, 2);
  EXPECT_NEAR(m.x1, 30.0, 1e-6);
  EXPECT_NEAR(m.y1, 0.902, 0.001);
  EXPECT_EQ(m.x2, m.x1);
  EXPECT_EQ(m.y2, m.y1);
  EXPECT_EQ(m.in1, 1);
  EXPECT_EQ(m.in2, 1);
  // The same line given by two points above the crossing.
  m = relation(kK, 30.0, 5.0, 30.0, 10.0);
  EXPECT_EQ(m.code, 2);
  EXPECT_NEAR(m.y1, 0.902, 0.001);
  EXPECT_EQ(m.in1, 0);
  EXPECT_EQ(m.in2, 0);
  // A level line above the curve's triangle: nothing, nothing written.
  m = relation(kK, -10.0, 20.0, 60.0, 20.0);
  EXPECT_EQ(m.code, 0);
  EXPECT_EQ(m.x1, kU);
  EXPECT_EQ(m.in1, -7);
}

// Lines through two points of the curve, through one point and beyond, and
// tangent lines, for every element: each point returned lies on the line and
// on the curve, and their number is the number of crossings.
TEST(LineMeet, CrossingsLieOnTheLineAndTheCurve) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    auto on_curve = [&](f64 x, f64 y) { return c.distance(x, y, -1.0, e.L + 1.0); };
    f64 p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    // A secant through the points at 0.2 L and 0.7 L: two crossings.
    c.point(0.2 * e.L, p1x, p1y);
    c.point(0.7 * e.L, p2x, p2y);
    // Given by points a tenth beyond both crossings, so that both lie in
    // the segment's box.
    const f64 gx = 0.1 * (p2x - p1x), gy = 0.1 * (p2y - p1y);
    Meet m = relation(e, p1x - gx, p1y - gy, p2x + gx, p2y + gy);
    ASSERT_EQ(m.code, 3) << e.name();
    for (const auto& q : {std::pair{m.x1, m.y1}, std::pair{m.x2, m.y2}}) {
      // Within the side test's square of half side 1e-6 of the line.
      EXPECT_LT(line_distance(p1x, p1y, p2x, p2y, q.first, q.second), 1.5e-6) << e.name();
      EXPECT_LT(on_curve(q.first, q.second), 1e-6) << e.name();
    }
    EXPECT_GT(std::hypot(m.x1 - m.x2, m.y1 - m.y2), 0.4 * e.L) << e.name();
    EXPECT_EQ(m.in1, 1);
    EXPECT_EQ(m.in2, 1);
    // The normal at 0.4 L: one crossing, at its foot.
    f64 fx = 0, fy = 0;
    c.point(0.4 * e.L, fx, fy);
    const f64 th = c.heading(0.4 * e.L);
    m = relation(e, fx - 20.0 * std::sin(th), fy + 20.0 * std::cos(th), fx + std::sin(th),
                 fy - std::cos(th));
    ASSERT_EQ(m.code, 2) << e.name();
    EXPECT_NEAR(m.x1, fx, 1e-5) << e.name();
    EXPECT_NEAR(m.y1, fy, 1e-5) << e.name();
    // The tangent at 0.6 L (moved a hair off the curve): it touches there.
    c.point(0.6 * e.L, fx, fy);
    const f64 tt = c.heading(0.6 * e.L);
    m = relation(e, fx - 10.0 * std::cos(tt), fy - 10.0 * std::sin(tt), fx + 10.0 * std::cos(tt),
                 fy + 10.0 * std::sin(tt));
    ASSERT_EQ(m.code, 1) << e.name();
    EXPECT_NEAR(m.x1, fx, 1e-3) << e.name();
    EXPECT_NEAR(m.y1, fy, 1e-3) << e.name();
    EXPECT_EQ(m.x2, m.x1);
    // The same tangent moved 1 to the outside (away from the centre) misses.
    const f64 side = c.kappa(0.6 * e.L) > 0.0 ? 1.0 : -1.0;  // centre to the left
    const f64 ox = side * std::sin(tt), oy = -side * std::cos(tt);
    m = relation(e, fx + ox - 10.0 * std::cos(tt), fy + oy - 10.0 * std::sin(tt),
                 fx + ox + 10.0 * std::cos(tt), fy + oy + 10.0 * std::sin(tt));
    EXPECT_EQ(m.code, 0) << e.name();
  }
}

// Lines through an end of the curve. Through the end and another point of
// the curve: both meetings. Through the end across the curve's triangle
// corner only: the end alone.
TEST(LineMeet, LinesThroughAnEnd) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    f64 sx = 0, sy = 0, ex = 0, ey = 0, mx = 0, my = 0;
    c.point(0.0, sx, sy);
    c.point(e.L, ex, ey);
    c.point(0.5 * e.L, mx, my);
    for (const auto& end : {std::pair{sx, sy}, std::pair{ex, ey}}) {
      // Through the end and the middle point, extended past both.
      const f64 dx = mx - end.first, dy = my - end.second;
      Meet m = relation(e, end.first - dx, end.second - dy, mx + dx, my + dy);
      ASSERT_EQ(m.code, 3) << e.name();
      // Both on the line and on the curve; the crossing at a shallow angle
      // is placed along the line only to 1e-6 / sin(angle).
      for (const auto& q : {std::pair{m.x1, m.y1}, std::pair{m.x2, m.y2}}) {
        EXPECT_LT(line_distance(end.first, end.second, mx, my, q.first, q.second), 1.5e-6);
        EXPECT_LT(c.distance(q.first, q.second, -1.0, e.L + 1.0), 1e-6) << e.name();
      }
      const bool first_is_end = std::hypot(m.x1 - end.first, m.y1 - end.second) < 1e-4;
      const bool second_is_end = std::hypot(m.x2 - end.first, m.y2 - end.second) < 1e-4;
      EXPECT_NE(first_is_end, second_is_end) << e.name();
      const f64 ox = first_is_end ? m.x2 : m.x1, oy = first_is_end ? m.y2 : m.y1;
      EXPECT_NEAR(ox, mx, 1e-4) << e.name();
      EXPECT_NEAR(oy, my, 1e-4) << e.name();
    }
    // Through the end along its own normal: the end alone (reported twice).
    const f64 th = c.heading(e.L);
    Meet m = relation(e, ex + 30.0 * std::sin(th), ey - 30.0 * std::cos(th),
                      ex - 30.0 * std::sin(th), ey + 30.0 * std::cos(th));
    ASSERT_GE(m.code, 1) << e.name();
    EXPECT_NEAR(m.x1, ex, 1e-5) << e.name();
    EXPECT_NEAR(m.y1, ey, 1e-5) << e.name();
    EXPECT_NEAR(m.x2, ex, 1e-5) << e.name();
    EXPECT_NEAR(m.y2, ey, 1e-5) << e.name();
  }
}

// A line through a corner of the curve's triangle: through the end point
// and crossing the curve once more, given by points away from both.
TEST(LineMeet, LineThroughTheTriangleCorner) {
  const oracle::Curve c = kK.curve();
  f64 ex = 0, ey = 0, px = 0, py = 0;
  c.point(50.0, ex, ey);
  c.point(10.0, px, py);
  const f64 dx = ex - px, dy = ey - py;
  const Meet m = relation(kK, px - 0.5 * dx, py - 0.5 * dy, ex + 0.5 * dx, ey + 0.5 * dy);
  ASSERT_EQ(m.code, 3);
  EXPECT_NEAR(m.x1, px, 1e-4);
  EXPECT_NEAR(m.y1, py, 1e-4);
  EXPECT_NEAR(m.x2, ex, 1e-4);
  EXPECT_NEAR(m.y2, ey, 1e-4);
}

// A bisection whose line the curve never reaches (it lies wholly on one
// side) cannot end on the line: it stops once its step no longer moves the
// station, at the end of the range.
TEST(LineMeet, RootBisectionsAreBounded) {
  f64 ev[ev::kSize];
  CLO_ELEMENT(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.X + kK.DX, kK.Y + kK.DY, 0.0, ev);
  i32 flag = 0;
  f64 x = 0, y = 0, s = 0;
  // The line y = -10 run towards +x: the whole curve lies left of it.
  CLO_LINE_ROOT_RISING(ev, 0.0, -10.0, 100.0, -10.0, flag, x, y, s, 1e-9);
  EXPECT_NEAR(s, 50.0, 1e-9);
  CLO_LINE_ROOT_FALLING(ev, 0.0, -10.0, 100.0, -10.0, flag, x, y, s, 1e-9);
  EXPECT_NEAR(s, 0.0, 1e-9);
  CLO_LINE_ROOT_BEFORE(ev, 10.0, 30.0, 0.0, -10.0, 100.0, -10.0, flag, x, y, s, 1e-9);
  EXPECT_EQ(flag, 0);  // the end hi already lies left
}

TEST(LineMeet, TriangleClassification) {
  // Chord (0,0)-(10,0), V = (5,-5): the triangle lies below the chord.
  f64 q1x = kU, q1y = kU, q2x = kU, q2y = kU;
  i32 code = -1;
  const struct {
    f64 ax, ay, bx, by;
    i32 code;
  } cases[] = {
      {-5.0, 0.0, 20.0, 0.0, 12},  // the chord's line
      {12.0, 2.0, 3.0, -7.0, 23},  // side 2's line, y = x - 10
      {-2.0, 2.0, 8.0, -8.0, 31},  // side 3's line, y = -x
      {-5.0, 3.0, 20.0, 3.0, 0},   // above everything
      {5.0, 5.0, 5.0, -10.0, 10},  // crossing the chord and V
      {2.0, 5.0, 2.0, -10.0, 10},  // crossing the chord and side 3
  };
  for (const auto& c : cases) {
    CLO_LINE_MEET_TRIANGLE(0.0, 0.0, 10.0, 0.0, 5.0, -5.0, c.ax, c.ay, c.bx, c.by, 1e-9, q1x, q1y,
                           q2x, q2y, code);
    EXPECT_EQ(code, c.code) << c.ax << " " << c.ay;
  }
  CLO_LINE_MEET_TRIANGLE(0.0, 0.0, 10.0, 0.0, 5.0, -5.0, 2.0, 5.0, 2.0, -10.0, 1e-9, q1x, q1y, q2x,
                         q2y, code);
  EXPECT_NEAR(q1x, 2.0, 1e-12);  // the one nearer A first
  EXPECT_NEAR(q1y, 0.0, 1e-12);
  EXPECT_NEAR(q2x, 2.0, 1e-12);
  EXPECT_NEAR(q2y, -2.0, 1e-12);
}

TEST(LineMeet, RejectedElements) {
  const Element turning{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  const Element inner{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0};
  Meet m = relation(turning, 30.0, -10.0, 30.0, 10.0);
  EXPECT_EQ(m.code, -1);
  m = relation(inner, 30.0, -10.0, 30.0, 10.0);
  EXPECT_EQ(m.code, -2);
  EXPECT_EQ(m.x1, kU);
  EXPECT_EQ(m.in1, -7);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_line_meet
