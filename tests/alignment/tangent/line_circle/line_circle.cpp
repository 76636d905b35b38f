// Circles tangent to a line and a circle built directly: at a given point of
// the circle (TARC_LINE_DIR) and of a given radius (TLC_BY_RADIUS), against
// figures worked by hand and against the touching properties.
#include "alignment/tangent/line_circle/line_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"

namespace tarvik::test_alignment_tangent_line_circle_line_circle {

namespace {

using test::Circle;
using test::Line;

constexpr double kUnset = 12345.0;

struct Dir {
  i32 k;
  double c1x, c1y, r1, t1x, t1y, c2x, c2y, r2, t2x, t2y;
};

Dir line_dir(const Line& l, const Circle& c, double px, double py, double tol) {
  Dir d{0, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
  d.k = TARC_LINE_DIR(l.x1, l.y1, l.x2, l.y2, c.x, c.y, c.r, px, py, d.c1x, d.c1y, d.r1, d.t1x,
                      d.t1y, d.c2x, d.c2y, d.r2, d.t2x, d.t2y, tol);
  return d;
}

// A circle of TARC_LINE_DIR touches the line at its point, passes through P
// with its centre on the line PC (so it touches the circle's tangent at P).
void expect_line_dir_circle(const Line& l, const Circle& c, double px, double py, double ox,
                            double oy, double R, double tx, double ty) {
  EXPECT_GT(R, 0.0);
  EXPECT_TRUE(test::touches_line(l, ox, oy, R, tx, ty, 1e-9))
      << "centre (" << ox << ", " << oy << ") R " << R;
  EXPECT_NEAR(test::dist(ox, oy, px, py), R, 1e-9 * (1.0 + R));
  const double cross = (ox - px) * (c.y - py) - (oy - py) * (c.x - px);
  EXPECT_NEAR(cross / test::dist(px, py, c.x, c.y), 0.0, 1e-9 * (1.0 + R));
}

TEST(LineDir, TwoCirclesOfTheWorkedFigure) {
  // V = (80/3, 0), |PV| = 110/3: one circle encloses the given circle, the
  // other touches it from outside; the radii multiply to |PV|^2.
  const Line l{0, 0, 100, 0};
  const Circle c{50, 30, 10};
  const Dir d = line_dir(l, c, 56, 22, 1e-6);
  ASSERT_EQ(d.k, 2);
  EXPECT_NEAR(d.c1x, -10.0, 1e-9);
  EXPECT_NEAR(d.c1y, 110.0, 1e-9);
  EXPECT_NEAR(d.r1, 110.0, 1e-9);
  EXPECT_NEAR(d.t1x, -10.0, 1e-9);
  EXPECT_NEAR(d.t1y, 0.0, 1e-9);
  EXPECT_NEAR(d.c2x, 190.0 / 3.0, 1e-9);
  EXPECT_NEAR(d.c2y, 110.0 / 9.0, 1e-9);
  EXPECT_NEAR(d.r2, 110.0 / 9.0, 1e-9);
  EXPECT_NEAR(d.t2x, 190.0 / 3.0, 1e-9);
  EXPECT_NEAR(d.r1 * d.r2, (110.0 / 3.0) * (110.0 / 3.0), 1e-7);
  // The line run the other way: the same circles, in the other order.
  const Dir e = line_dir({100, 0, 0, 0}, c, 56, 22, 1e-6);
  ASSERT_EQ(e.k, 2);
  EXPECT_NEAR(e.c1x, 190.0 / 3.0, 1e-9);
  EXPECT_NEAR(e.r1, 110.0 / 9.0, 1e-9);
  EXPECT_NEAR(e.c2x, -10.0, 1e-9);
  EXPECT_NEAR(e.r2, 110.0, 1e-9);
}

TEST(LineDir, SpecialPositionsOfP) {
  // The tangent at P parallel to the line: one circle on the diameter from
  // P to its foot; solution 2 stays unwritten.
  const Dir par = line_dir({0, 0, 100, 0}, {0, 10, 5}, 0, 5, 1e-6);
  EXPECT_EQ(par.k, 1);
  EXPECT_NEAR(par.c1x, 0.0, 1e-12);
  EXPECT_NEAR(par.c1y, 2.5, 1e-12);
  EXPECT_NEAR(par.r1, 2.5, 1e-12);
  EXPECT_NEAR(par.t1x, 0.0, 1e-12);
  EXPECT_NEAR(par.t1y, 0.0, 1e-12);
  EXPECT_EQ(par.c2x, kUnset);
  EXPECT_EQ(par.r2, kUnset);

  // P where a touching line meets the circle: no circle, nothing written.
  const Dir touch = line_dir({0, 0, 100, 0}, {50, 10, 10}, 50, 0, 1e-6);
  EXPECT_EQ(touch.k, 0);
  EXPECT_EQ(touch.c1x, kUnset);
  EXPECT_EQ(touch.r1, kUnset);

  // P at a crossing of line and circle: a circle of radius 0 at P.
  const double x = 50.0 + std::sqrt(75.0);
  const Dir on = line_dir({0, 0, 100, 0}, {50, 5, 10}, x, 0, 1e-6);
  EXPECT_EQ(on.k, 1);
  EXPECT_NEAR(on.c1x, x, 1e-9);
  EXPECT_NEAR(on.c1y, 0.0, 1e-9);
  EXPECT_LE(on.r1, 0.5e-6);

  // P at the centre or a line without direction: no circle.
  EXPECT_EQ(line_dir({0, 0, 100, 0}, {50, 30, 10}, 50, 30, 1e-6).k, 0);
  EXPECT_EQ(line_dir({7, 7, 7, 7}, {50, 30, 10}, 56, 22, 1e-6).k, 0);
}

TEST(LineDir, VertexFarBeyondTheGivenPointsStillGivesBothCircles) {
  // The tangent at P meets the line about 50000 left of the short segment
  // (0, 0)-(1, 0): the two circles touch the line on either side of V.
  const Line l{0, 0, 1, 0};
  const Circle c{0, 100, 50};
  const double phi = 0.001;
  const double px = 50.0 * std::sin(phi), py = 100.0 - 50.0 * std::cos(phi);
  const Dir d = line_dir(l, c, px, py, 1e-6);
  ASSERT_EQ(d.k, 2);
  expect_line_dir_circle(l, c, px, py, d.c1x, d.c1y, d.r1, d.t1x, d.t1y);
  expect_line_dir_circle(l, c, px, py, d.c2x, d.c2y, d.r2, d.t2x, d.t2y);
  // Solution 1 on the ray towards P1 (left of V), solution 2 towards P2.
  const double vx = px - py / std::tan(phi);
  EXPECT_LT(d.t1x, vx);
  EXPECT_GT(d.t2x, vx);
  EXPECT_NEAR(d.r1 * d.r2, test::dist(px, py, vx, 0.0) * test::dist(px, py, vx, 0.0),
              1e-6 * d.r1 * d.r2);
}

TEST(LineDir, EveryTurnOfTheFigureGivesPositiveTouchingCircles) {
  const Line lines[] = {{0, 0, 100, 0}, {100, 0, 0, 0}, {3, -40, 3, 90}, {-20, 10, 60, 50}};
  const Circle c{40, 60, 15};
  for (const Line& l : lines) {
    for (double a : {0.3, 1.4, 2.2, 3.5, 4.4, 5.9}) {
      const double px = c.x + c.r * std::cos(a), py = c.y + c.r * std::sin(a);
      SCOPED_TRACE(::testing::Message() << "line (" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", "
                                        << l.y2 << "), angle " << a);
      const Dir d = line_dir(l, c, px, py, 1e-9);
      ASSERT_EQ(d.k, 2);
      expect_line_dir_circle(l, c, px, py, d.c1x, d.c1y, d.r1, d.t1x, d.t1y);
      expect_line_dir_circle(l, c, px, py, d.c2x, d.c2y, d.r2, d.t2x, d.t2y);
      // The two touch the circle from opposite sides of its tangent at P.
      const double s1 = (d.c1x - px) * (c.x - px) + (d.c1y - py) * (c.y - py);
      const double s2 = (d.c2x - px) * (c.x - px) + (d.c2y - py) * (c.y - py);
      EXPECT_LT(s1 * s2, 0.0);
    }
  }
}

struct Row {
  double cx, cy, lx, ly, tx, ty;
};

std::vector<Row> by_radius(const Line& l, const Circle& c, double r, double tol = 1e-6) {
  std::vector<double> t(fc::kSize * kFilletRowsMax, kUnset);
  const i32 n = TLC_BY_RADIUS(l.x1, l.y1, l.x2, l.y2, c.x, c.y, c.r, r, t.data(), tol);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, kFilletRowsMax);
  std::vector<Row> rows;
  for (i32 j = 0; j < n; ++j) {
    const double* p = &t[fc::kSize * j];
    rows.push_back({p[0], p[1], p[2], p[3], p[4], p[5]});
  }
  return rows;
}

void expect_row(const Row& got, double cx, double cy, double lx, double ly, double tx, double ty) {
  EXPECT_NEAR(got.cx, cx, 1e-9);
  EXPECT_NEAR(got.cy, cy, 1e-9);
  EXPECT_NEAR(got.lx, lx, 1e-9);
  EXPECT_NEAR(got.ly, ly, 1e-9);
  EXPECT_NEAR(got.tx, tx, 1e-9);
  EXPECT_NEAR(got.ty, ty, 1e-9);
}

TEST(ByRadius, RowsInTheOrderOfParallelsAndFamilies) {
  // The circle (0, 0, 5) cut by y = 0, r = 1: the parallels y = +-1 meet
  // the circles of radius 6 and 4 in x = +-sqrt(35) and +-sqrt(15).
  const std::vector<Row> rows = by_radius({-10, 0, 10, 0}, {0, 0, 5}, 1.0);
  ASSERT_EQ(rows.size(), 8u);
  const double a = std::sqrt(35.0), b = std::sqrt(15.0);
  const double want[8][2] = {{a, 1},  {-a, 1},  {b, 1},  {-b, 1},
                             {a, -1}, {-a, -1}, {b, -1}, {-b, -1}};
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(j + 1);
    const double x = want[j][0], y = want[j][1];
    const double d = std::hypot(x, y);
    expect_row(rows[j], x, y, x, 0.0, 5.0 * x / d, 5.0 * y / d);
  }
}

TEST(ByRadius, OutsideOnlyTouchingParallelAndMiss) {
  const Line l{0, 0, 10, 0};
  // r > cr: only the outside family; (0, 3, 2), r = 1 meets y = 1 at
  // x = +-sqrt(5), the touching point 2/3 of the way to the centre.
  const std::vector<Row> two = by_radius(l, {0, 3, 2}, 1.0);
  ASSERT_EQ(two.size(), 2u);
  const double s5 = std::sqrt(5.0);
  expect_row(two[0], s5, 1, s5, 0, 2.0 * s5 / 3.0, 5.0 / 3.0);
  expect_row(two[1], -s5, 1, -s5, 0, -2.0 * s5 / 3.0, 5.0 / 3.0);
  EXPECT_LE(by_radius(l, {0, 30, 2}, 5.0).size(), 4u);
  // A parallel touching the circle of radius cr + r gives one row, also
  // with a tolerance of 0 (raised to 1e-7).
  for (double tol : {1e-6, 0.0}) {
    const std::vector<Row> one = by_radius(l, {0, 3, 1}, 1.0, tol);
    ASSERT_EQ(one.size(), 1u) << "tol " << tol;
    expect_row(one[0], 0, 1, 0, 0, 0, 2);
  }
  // Farther than cr + 2r from the line: nothing.
  EXPECT_TRUE(by_radius(l, {0, 5, 2}, 1.0).empty());
  EXPECT_TRUE(by_radius({4, 4, 4, 4}, {0, 5, 2}, 1.0).empty());
}

TEST(ByRadius, EveryRowTouchesLineAndCircle) {
  const Line lines[] = {{0, 0, 100, 0}, {30, -50, -10, 70}, {-5, 12, 40, 12.5}};
  const Circle circles[] = {{20, 15, 8}, {0, 0, 30}, {55, -20, 3}};
  for (const Line& l : lines) {
    for (const Circle& c : circles) {
      for (double r : {0.5, 4.0, 11.0, 45.0}) {
        SCOPED_TRACE(::testing::Message()
                     << "circle (" << c.x << ", " << c.y << ", " << c.r << "), r " << r);
        for (const Row& w : by_radius(l, c, r)) {
          EXPECT_TRUE(test::touches_line(l, w.cx, w.cy, r, w.lx, w.ly, 1e-9));
          const test::Sol s{w.cx, w.cy, r, w.tx, w.ty, w.tx, w.ty};
          EXPECT_NE(test::touch(s, c, w.tx, w.ty, 1e-9), 0)
              << "centre (" << w.cx << ", " << w.cy << ")";
          // Touching from outside or lying inside; never enclosing.
          const double d = test::dist(w.cx, w.cy, c.x, c.y);
          EXPECT_TRUE(std::fabs(d - (c.r + r)) < 1e-9 ||
                      (c.r >= r && std::fabs(d - (c.r - r)) < 1e-9));
        }
      }
    }
  }
}

TEST(TouchByRadius, CommonPointOnTheLineOfCentres) {
  double tx = kUnset, ty = kUnset;
  i32 fail = -1;
  TLC_CIRCLE_TOUCH_BY_RADIUS(0, 0, 1, 3, 0, 2, tx, ty, 1e-6, fail);
  EXPECT_EQ(fail, 0);
  EXPECT_NEAR(tx, 1.0, 1e-12);
  EXPECT_NEAR(ty, 0.0, 1e-12);
  tx = ty = kUnset;
  TLC_CIRCLE_TOUCH_BY_RADIUS(0, 0, 1, 0, 0, 2, tx, ty, 1e-6, fail);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(tx, kUnset);
  double rx = 0, ry = 0, lx = 0, ly = 0;
  TLC_BOTH_NORMALS(0, 0, 10, 0, 2, rx, ry, lx, ly);
  EXPECT_EQ(rx, 0.0);
  EXPECT_EQ(ry, -2.0);
  EXPECT_EQ(lx, 0.0);
  EXPECT_EQ(ly, 2.0);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_line_circle_line_circle
