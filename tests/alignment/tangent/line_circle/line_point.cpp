// Circles through a point tangent to a line and a circle: the figure of
// the line y = 0, the circle (0, 3, 1) and P (-3, 2), the special positions
// of P, capacities, and every delivered circle checked by its defining
// properties against the closed form of the point-line-circle problem.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/tangent/geometry.hpp"
#include "alignment/tangent/line_circle/line_point.hpp"
#include "alignment/tangent/line_circle/line_point_search.hpp"
#include "alignment/tangent/line_circle/line_point_start.hpp"

namespace tarvik::test_alignment_tangent_line_circle_line_point {

namespace {

using test::Circle;
using test::Line;
using test::Sol;

constexpr double kUnset = 12345.0;

// The searches stop once P lies on the circle within 1e-7: a centre then
// agrees with the exact one to about 1e-7 times its radius.
void expect_closed_form(const std::vector<Sol>& got, const std::vector<Sol>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (const Sol& w : want) {
    bool found = false;
    for (const Sol& g : got) {
      const double eps = 1e-6 * (1.0 + w.R + std::fabs(w.cx) + std::fabs(w.cy));
      found = found || (test::dist(g.cx, g.cy, w.cx, w.cy) < eps && std::fabs(g.R - w.R) < eps);
    }
    EXPECT_TRUE(found) << "missing circle (" << w.cx << ", " << w.cy << ") R " << w.R;
  }
}

// The closed form less the circle touching line and circle at their common
// point (a touching line): that circle is not searched for.
std::vector<Sol> closed_form(const Line& l, const Circle& c, double px, double py) {
  std::vector<Sol> out;
  for (const Sol& s : test::point_line_closed_form(l, c, px, py)) {
    double fx = 0, fy = 0;
    test::foot(l, s.cx, s.cy, fx, fy);
    if (std::fabs(test::dist(fx, fy, c.x, c.y) - c.r) > 1e-9) out.push_back(s);
  }
  return out;
}

struct Result {
  i32 status = -1;
  i32 n = -1;
  std::vector<double> t;
};

Result through(const Line& l, const Circle& c, double px, double py, i32 capacity = 8,
               double tol = 1e-9) {
  Result r;
  r.t.assign(7 * static_cast<size_t>(capacity > 0 ? capacity : 1), kUnset);
  r.status = TLC_THROUGH_POINT(l.x1, l.y1, l.x2, l.y2, c.x, c.y, c.r, px, py, r.t.data(), r.n,
                               capacity, tol);
  return r;
}

// Whether P lies strictly inside the arc running counter-clockwise from t1
// to t2 (angles by atan2, a margin of 1e-6 radians at either end).
bool on_ccw_arc(const Sol& s, double px, double py) {
  const double a1 = std::atan2(s.t1y - s.cy, s.t1x - s.cx);
  const double a2 = std::atan2(s.t2y - s.cy, s.t2x - s.cx);
  const double ap = std::atan2(py - s.cy, px - s.cx);
  const double two = 2.0 * test::kPi;
  const double span = std::fmod(a2 - a1 + 2.0 * two, two);
  const double at = std::fmod(ap - a1 + 2.0 * two, two);
  return at > 1e-6 && at < span - 1e-6;
}

// A delivered record: touches the line at the foot of its centre (t1), the
// circle at t2, passes through P, and its radius is negative exactly when P
// lies on the counter-clockwise arc from t1 to t2.
void expect_solution(const Line& l, const Circle& c, double px, double py, const double* rec,
                     double eps) {
  const Sol s = test::sol_of(rec);
  EXPECT_TRUE(test::touches_line(l, s.cx, s.cy, s.R, s.t1x, s.t1y, eps))
      << "centre (" << s.cx << ", " << s.cy << ") R " << s.R;
  EXPECT_NE(test::touch(s, c, s.t2x, s.t2y, eps), 0)
      << "centre (" << s.cx << ", " << s.cy << ") R " << s.R;
  EXPECT_NEAR(test::dist(s.cx, s.cy, px, py), s.R, 1e-3);
  EXPECT_EQ(rec[2] < 0.0, on_ccw_arc(s, px, py))
      << "centre (" << s.cx << ", " << s.cy << ") R " << rec[2];
}

TEST(ThroughPoint, FigureOfTheLineTheUnitCircleAndP) {
  // y = 0, circle (0, 3, 1), P (-3, 2): three circles.
  const Line l{0, 0, 10, 0};
  const Circle c{0, 3, 1};
  const Result r = through(l, c, -3, 2);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n, 3);
  const std::vector<Sol> got = test::sols_of(r.t, r.n);
  test::expect_same_circles(got,
                            {{-1.7574, 1.3860, 1.3860, 0, 0, 0, 0},
                             {-10.2426, 14.1140, 14.1140, 0, 0, 0, 0},
                             {-0.8333, 2.1736, 2.1736, 0, 0, 0, 0}},
                            1e-4);
  expect_closed_form(got, test::point_line_closed_form(l, c, -3, 2));
  for (i32 j = 0; j < r.n; ++j) expect_solution(l, c, -3, 2, &r.t[7 * j], 1e-9);

  // The same figure turned by 37 degrees, moved to survey coordinates and
  // with the line run the other way: the same circles, moved with it.
  const double a = 37.0 * test::kPi / 180.0, ox = 512345.25, oy = 6712345.75;
  auto map = [&](double x, double y, double& X, double& Y) {
    X = ox + x * std::cos(a) - y * std::sin(a);
    Y = oy + x * std::sin(a) + y * std::cos(a);
  };
  Line m{};
  map(10, 0, m.x1, m.y1);
  map(0, 0, m.x2, m.y2);
  Circle mc{0, 0, 1};
  map(0, 3, mc.x, mc.y);
  double mpx = 0, mpy = 0;
  map(-3, 2, mpx, mpy);
  const Result w = through(m, mc, mpx, mpy);
  EXPECT_EQ(w.status, 0);
  ASSERT_EQ(w.n, 3);
  std::vector<Sol> want;
  for (const Sol& s : got) {
    Sol t = s;
    map(s.cx, s.cy, t.cx, t.cy);
    want.push_back(t);
  }
  expect_closed_form(test::sols_of(w.t, w.n), want);
  for (i32 j = 0; j < w.n; ++j) expect_solution(m, mc, mpx, mpy, &w.t[7 * j], 1e-9);
}

TEST(ThroughPoint, EachRelationOfLineCircleAndPoint) {
  struct Case {
    const char* what;
    Line l;
    Circle c;
    double px, py;
  };
  const Case cases[] = {
      {"apart, P beside the circle", {0, 0, 10, 0}, {0, 3, 1}, -3, 2},
      {"apart, P below the circle", {0, 0, 10, 0}, {0, 3, 1}, -2, 0.5},
      {"apart, P at the height of the top, left", {0, 0, 10, 0}, {0, 3, 1}, -3, 4},
      {"apart, P at the height of the top, right", {0, 0, 10, 0}, {0, 3, 1}, 3, 4},
      {"apart, P at the height of the bottom, right", {0, 0, 10, 0}, {0, 3, 1}, 3, 2},
      {"cut, P at the height of the top", {0, 0, 10, 0}, {0, 0.5, 2}, -3, 2.5},
      {"apart, P above the circle", {0, 0, 10, 0}, {0, 3, 1}, -1, 5},
      {"apart, P right of the centre and below the line", {0, 0, 10, 0}, {4, -3, 1}, 6, -1},
      {"apart, far from the origin", {1000, 2000, 1040, 2030}, {1000, 2010, 2}, 990, 2000},
      {"cut, P outside above the cap", {0, 0, 10, 0}, {0, -0.5, 1}, -2, 1},
      {"cut, P outside low beside", {0, 0, 10, 0}, {0, -0.5, 1}, -2, 0.3},
      {"cut, P outside above the circle", {0, 0, 10, 0}, {0, 0.5, 2}, -1, 4},
      {"cut, P inside left", {0, 0, 10, 0}, {0, 0.5, 1}, -0.3, 0.6},
      {"cut, P inside right", {0, 0, 10, 0}, {0, 0.5, 1}, 0.3, 0.6},
      {"touching, P beside", {0, 0, 10, 0}, {0, 1, 1}, -3, 1.5},
      {"touching, P above", {-5, 0, 5, 0}, {0, 1, 1}, 0.5, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Result r = through(k.l, k.c, k.px, k.py);
    EXPECT_EQ(r.status, 0);
    const std::vector<Sol> want = closed_form(k.l, k.c, k.px, k.py);
    ASSERT_GT(want.size(), 0u);
    expect_closed_form(test::sols_of(r.t, r.n), want);
    for (i32 j = 0; j < r.n; ++j) expect_solution(k.l, k.c, k.px, k.py, &r.t[7 * j], 1e-9);
  }
}

TEST(ThroughPoint, EveryDeliveredCircleIsASolution) {
  // Random figures: a circle is left out where a family's search closes
  // elsewhere, but whatever is delivered touches both, passes through P and
  // is one of the closed-form circles, listed once.
  std::mt19937 gen(20260117);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  i32 delivered = 0, exact = 0;
  for (int it = 0; it < 3000; ++it) {
    const Line l{u(gen), u(gen), u(gen), u(gen)};
    const Circle c{u(gen), u(gen), std::fabs(u(gen)) / 2.0 + 0.2};
    const double px = u(gen), py = u(gen);
    SCOPED_TRACE(it);
    const Result r = through(l, c, px, py);
    ASSERT_EQ(r.status, 0);
    const std::vector<Sol> want = test::point_line_closed_form(l, c, px, py);
    for (i32 j = 0; j < r.n; ++j) {
      const Sol s = test::sol_of(&r.t[7 * j]);
      ++delivered;
      EXPECT_NEAR(test::dist(s.cx, s.cy, px, py), s.R, 1e-3);
      EXPECT_TRUE(test::touches_line(l, s.cx, s.cy, s.R, s.t1x, s.t1y, 1e-6));
      EXPECT_NE(test::touch(s, c, s.t2x, s.t2y, 1e-6), 0);
      for (const Sol& w : want) {
        if (test::dist(w.cx, w.cy, s.cx, s.cy) < 1e-4 * (1.0 + w.R)) {
          ++exact;
          break;
        }
      }
      for (i32 i = 0; i < j; ++i) {
        EXPECT_GT(test::dist(r.t[7 * i], r.t[7 * i + 1], s.cx, s.cy), 1e-3) << "repeated circle";
      }
    }
  }
  // Near-merging pairs of solutions may differ from the closed form by more
  // than 1e-4 relative; nearly all match.
  EXPECT_GE(exact, delivered - 3);
}

TEST(ThroughPoint, PointOnTheCircleOrOnTheLine) {
  const Line l{0, 0, 100, 0};
  const Circle c{50, 30, 10};
  // P on the circle: the two circles touching it at P, P in slots 6-7.
  const Result on = through(l, c, 56, 22);
  EXPECT_EQ(on.status, 0);
  ASSERT_EQ(on.n, 2);
  test::expect_same_circles(
      test::sols_of(on.t, 2),
      {{-10, 110, 110, 0, 0, 0, 0}, {190.0 / 3, 110.0 / 9, 110.0 / 9, 0, 0, 0, 0}}, 1e-9);
  for (i32 j = 0; j < 2; ++j) {
    EXPECT_EQ(on.t[7 * j + 5], 56.0);
    EXPECT_EQ(on.t[7 * j + 6], 22.0);
    expect_solution(l, c, 56, 22, &on.t[7 * j], 1e-9);
  }
  // Capacity 1 takes the first, capacity 0 none.
  const Result one = through(l, c, 56, 22, 1);
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.n, 1);
  const Result none = through(l, c, 56, 22, 0);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.n, 0);
  EXPECT_EQ(none.t[0], kUnset);

  // P on the line: the circles touching the line at P, P in slots 4-5.
  const Result pl = through(l, c, 20, 0);
  EXPECT_EQ(pl.status, 0);
  ASSERT_EQ(pl.n, 2);
  for (i32 j = 0; j < 2; ++j) {
    const Sol s = test::sol_of(&pl.t[7 * j]);
    EXPECT_EQ(s.t1x, 20.0);
    EXPECT_EQ(s.t1y, 0.0);
    EXPECT_NEAR(s.cx, 20.0, 1e-9);
    EXPECT_NE(test::touch(s, c, s.t2x, s.t2y, 1e-9), 0);
  }
  // A touching line: one circle at P on the line, none at the touching
  // point itself.
  const Circle t{50, 10, 10};
  const Result tl = through(l, t, 20, 0);
  EXPECT_EQ(tl.status, 0);
  ASSERT_EQ(tl.n, 1);
  // The circle on x = 20 touching (50, 10, 10) from outside: R = 22.5.
  EXPECT_NEAR(tl.t[1], 22.5, 1e-9);
  EXPECT_NEAR(std::fabs(tl.t[2]), 22.5, 1e-9);
  const Result at = through(l, t, 50, 0);
  EXPECT_EQ(at.status, 0);
  EXPECT_EQ(at.n, 0);
}

TEST(ThroughPoint, NoCircleAndFullLists) {
  const Line l{0, 0, 10, 0};
  const Circle c{0, 3, 1};
  // P beyond a line that misses the circle, P inside a circle the line
  // misses or touches, a line without direction.
  for (const auto& [line, circle, px, py] :
       {std::tuple{l, c, -3.0, -2.0}, std::tuple{l, c, 0.2, 3.1},
        std::tuple{l, Circle{0, 1, 1}, 0.1, 1.2}, std::tuple{Line{2, 2, 2, 2}, c, -3.0, 2.0}}) {
    const Result r = through(line, circle, px, py);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.n, 0);
  }
  // A full list in the searches: status 1 and the records written stay.
  const Result r = through(l, c, -3, 2, 2);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.n, 2);
  // A tolerance below 1e-7 works as 1e-7.
  const Result z = through(l, c, -3, 2, 8, 0.0);
  EXPECT_EQ(z.status, 0);
  EXPECT_EQ(z.n, 3);
}

TEST(ThroughPointSearch, BranchAndScanOfTheFigure) {
  // Search A over the left half of the unit circle about (0, 3) finds the
  // outer circle through (-3, 2).
  double ox = kUnset, oy = kUnset, R = kUnset, lx = kUnset, ly = kUnset, mx = kUnset, my = kUnset;
  TLC_LCP_SEARCH_A(-3, 2, 0, 3, 1, 0, 2, 0, 4, 0, 0, 10, 0, ox, oy, R, lx, ly, mx, my, 1e-7);
  const Sol s{ox, oy, R, lx, ly, mx, my};
  EXPECT_TRUE(test::touches_line({0, 0, 10, 0}, ox, oy, R, lx, ly, 1e-9));
  EXPECT_EQ(test::touch(s, {0, 3, 1}, mx, my, 1e-9), 1);
  EXPECT_NEAR(test::dist(ox, oy, -3, 2), R, 1e-6);

  // The upper-left limiting scan closes on the top point: the largest
  // outer circle it met touches the circle less than 0.002 left of (0, 4).
  ox = oy = R = lx = ly = mx = my = kUnset;
  TLC_LCP_SCAN_UPPER_LEFT(0, 0, 10, 0, 0, 3, 1, 0.0010000000474974513, ox, oy, R, lx, ly, mx, my);
  EXPECT_LT(mx, 0.0);
  EXPECT_LT(test::dist(mx, my, 0, 4), 0.002);
  EXPECT_GT(R, 1e5);
  EXPECT_EQ(test::touch({ox, oy, R, lx, ly, mx, my}, {0, 3, 1}, mx, my, 1e-6), 1);
}

TEST(ThroughPointStart, StartCirclesOfTheFigures) {
  double ox = kUnset, oy = kUnset, R = kUnset, sx = kUnset, sy = kUnset;
  double e1x = kUnset, e1y = kUnset, e2x = kUnset, e2y = kUnset;
  i32 single = -1;
  // P at the centre of the circle touching y = 0 under C and the circle at
  // its bottom: that circle starts the outer family.
  TLC_LCP_START_APART(0, 0, 10, 0, 0, 3, 1, 0, 1, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y, single,
                      1e-7);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 1.0);
  EXPECT_EQ(R, 1.0);
  EXPECT_EQ(sx, 0.0);
  EXPECT_EQ(sy, 2.0);
  EXPECT_EQ(e1x, 1.0);
  EXPECT_EQ(e1y, 3.0);
  // P outside the circle but inside the enclosing circle about (0, 2).
  TLC_LCP_START_APART_B(0, 0, 10, 0, 0, 3, 1, -1.5, 2, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y,
                        single, 1e-7);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 2.0);
  EXPECT_EQ(R, 2.0);
  EXPECT_EQ(sy, 4.0);
  EXPECT_EQ(e1y, 2.0);
  EXPECT_EQ(e2y, 2.0);
  // P inside a cut circle right of the first crossing: the circle touching
  // the line under P and the circle from inside, which holds P.
  const double h = std::sqrt(0.75);
  ox = oy = R = sx = sy = kUnset;
  TLC_LCP_INSIDE_WORK(0, 1, 0, 0.5, 1, -h, 0, h, 0, ox, oy, R, sx, sy, 1e-7);
  EXPECT_NEAR(ox, 0.0, 1e-12);
  EXPECT_NEAR(oy, 0.75, 1e-12);
  EXPECT_NEAR(R, 0.75, 1e-12);
  EXPECT_NEAR(sx, 0.0, 1e-12);
  EXPECT_NEAR(sy, 1.5, 1e-12);
  // P exactly above the first crossing is served too.
  ox = oy = R = kUnset;
  TLC_LCP_INSIDE_WORK(-h, 0.4, 0, 0.5, 1, -h, 0, h, 0, ox, oy, R, sx, sy, 1e-7);
  EXPECT_NE(R, kUnset);
  EXPECT_LT(test::dist(ox, oy, -h, 0.4), R);

  // P exactly at the height of the bottom (cy - r) and of the top (cy + r)
  // of the circle (0, 3, 1): every output is written; the outer family's
  // bracket runs from the right point to the top when P is level with the
  // bottom, and closes on the upper-left limit (just left of the top) when
  // P is level with the top; the enclosing family's second end is the top,
  // or its lower-right limit (just right of the bottom).
  for (const double py : {2.0, 4.0}) {
    SCOPED_TRACE(py);
    ox = oy = R = sx = sy = e1x = e1y = e2x = e2y = kUnset;
    TLC_LCP_START_APART(0, 0, 10, 0, 0, 3, 1, -3, py, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y, single,
                        1e-7);
    for (const double v : {ox, oy, R, sx, sy, e1x, e1y, e2x, e2y}) EXPECT_NE(v, kUnset);
    EXPECT_NEAR(test::dist(sx, sy, 0, 3), 1.0, 1e-9);
    EXPECT_NEAR(oy, R, 1e-9);  // touches y = 0
    EXPECT_LT(test::dist(ox, oy, -3, py), R);
    if (py == 2.0) {
      EXPECT_EQ(e1x, 1.0);
      EXPECT_EQ(e1y, 3.0);
      EXPECT_EQ(e2x, 0.0);
      EXPECT_EQ(e2y, 4.0);
    } else {
      EXPECT_EQ(e1x, e2x);
      EXPECT_EQ(e1y, e2y);
      EXPECT_LT(e1x, 0.0);
      EXPECT_LT(test::dist(e1x, e1y, 0, 4), 0.002);
    }
    ox = oy = R = sx = sy = e1x = e1y = e2x = e2y = kUnset;
    TLC_LCP_START_APART_B(0, 0, 10, 0, 0, 3, 1, -3, py, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y,
                          single, 1e-7);
    for (const double v : {ox, oy, R, sx, sy, e1x, e1y, e2x, e2y}) EXPECT_NE(v, kUnset);
    EXPECT_NEAR(test::dist(ox, oy, 0, 3), R - 1.0, 1e-9);  // encloses the circle
    EXPECT_NEAR(oy, R, 1e-9);
    EXPECT_LT(test::dist(ox, oy, -3, py), R);
    EXPECT_LT(e1x, 0.0);
    EXPECT_LT(test::dist(e1x, e1y, 0, 2), 0.002);
    if (py == 2.0) {
      EXPECT_EQ(e2x, 0.0);
      EXPECT_EQ(e2y, 4.0);
    } else {
      EXPECT_GT(e2x, 0.0);
      EXPECT_LT(test::dist(e2x, e2y, 0, 2), 0.002);
    }
  }

  double qx = 0, qy = 0;
  for (double px : {3.0, 0.5}) {
    TLC_CIRCLE_POINT_NEAR(0, 0, 1, px, 0, qx, qy);
    EXPECT_NEAR(qx, 1.0, 1e-15);
    TLC_CIRCLE_POINT_FAR(0, 0, 1, px, 0, qx, qy);
    EXPECT_NEAR(qx, -1.0, 1e-15);
  }
}

TEST(ThroughPointStart, EnclosingSearchGrowsEnclosingCircles) {
  // y = 0, circle (0, 3, 1), P (0, 5) above it. The enclosing family's first
  // circle touches the circle at its bottom: centre (0, 1), radius 1; P lies
  // 4 from it, so the search runs towards 4.4. Its circles of radius R
  // enclose the circle (centre R - 1 from C) and touch y = 0 (centre height
  // R): at R = 2.7 the left one, centre (-sqrt(1.7^2 - 0.3^2), 2.7), is
  // 2.84 from P; at R = 3.55, centre (-sqrt(6.2), 3.55), 2.88 from P: P
  // inside.
  double ox = 0, oy = 1, R = 1, mx = 0, my = 2;
  EXPECT_EQ(TLC_RADIUS_SEARCH_INNER(0, 5, 0, 3, 1, 0, 0, 10, 0, ox, oy, R, 4.4, mx, my, 1e-7), 1);
  EXPECT_NEAR(R, 3.55, 1e-12);
  EXPECT_NEAR(ox, -std::sqrt(6.2), 1e-12);
  EXPECT_NEAR(oy, 3.55, 1e-12);
  // It touches the circle on the far side of C from its centre.
  EXPECT_NEAR(test::dist(mx, my, 0, 3), 1.0, 1e-12);
  EXPECT_NEAR(test::dist(mx, my, ox, oy), R, 1e-12);
  // The circles of a radius above 1 that touch the circle from outside or
  // inside all have their centres outside it (R + 1 from C): none of them
  // could serve this family.
  std::vector<double> rows(fc::kSize * kFilletRowsMax, kUnset);
  for (const double r : {2.7, 3.55}) {
    const i32 k = TLC_BY_RADIUS(0, 0, 10, 0, 0, 3, 1, r, rows.data(), 1e-7);
    ASSERT_GT(k, 0);
    for (i32 j = 0; j < k; ++j) {
      EXPECT_NEAR(test::dist(rows[fc::kSize * j], rows[fc::kSize * j + 1], 0, 3), r + 1.0, 1e-9);
    }
  }
  // The whole construction: the outer circles (+-sqrt(60), 8.5), radius 8.5
  // (u^2 + 8 = 8 rho with rho = (u^2 + 25)/10) and the enclosing ones
  // (+-sqrt(10/3), 17/6), radius 17/6 (u^2 + 8 = 4 rho).
  const Result all = through({0, 0, 10, 0}, {0, 3, 1}, 0, 5);
  EXPECT_EQ(all.status, 0);
  const double a = std::sqrt(60.0), b = std::sqrt(10.0 / 3.0), e = 17.0 / 6.0;
  test::expect_same_circles(test::sols_of(all.t, all.n),
                            {{-a, 8.5, 8.5, 0, 0, 0, 0},
                             {a, 8.5, 8.5, 0, 0, 0, 0},
                             {-b, e, e, 0, 0, 0, 0},
                             {b, e, e, 0, 0, 0, 0}},
                            1e-6);
}

TEST(ThroughPointStart, AFailedSearchStillBracketsItsFamily) {
  // y = 0, circle (0, 1.5, 1), P (-10, 2): the enclosing search from the
  // circle touching y = 0 under P ends without P inside its circle, yet the
  // bracket it leaves holds an enclosing circle through P. Enclosing
  // circles through P: centre (u, rho), rho = ((u + 10)^2 + 4)/4 and
  // u^2 + (rho - 1.5)^2 = (rho - 1)^2, so rho = u^2 + 1.25 and
  // 3 u^2 - 20 u - 99 = 0: u = (20 +- sqrt(1588))/6.
  double ox = 0, oy = 0, R = 0, sx = 0, sy = 0;
  TLC_LCP_LIMITS_B(-10, 2, 0, 1.5, 1, 0, 0, 10, 0, ox, oy, R, sx, sy, 1e-9);
  EXPECT_GT(test::dist(ox, oy, -10, 2), R);
  const Result r = through({0, 0, 10, 0}, {0, 1.5, 1}, -10, 2);
  EXPECT_EQ(r.status, 0);
  const double u = (20.0 + std::sqrt(1588.0)) / 6.0, rho = u * u + 1.25;
  bool found = false;
  for (const Sol& s : test::sols_of(r.t, r.n)) {
    found =
        found || (test::dist(s.cx, s.cy, u, rho) < 1e-6 * rho && std::fabs(s.R - rho) < 1e-6 * rho);
  }
  EXPECT_TRUE(found) << "enclosing circle (" << u << ", " << rho << ")";
  for (i32 j = 0; j < r.n; ++j)
    expect_solution({0, 0, 10, 0}, {0, 1.5, 1}, -10, 2, &r.t[7 * j], 1e-9);
}

TEST(ThroughPointStart, RadiusSearchesAndPicks) {
  // B equal to R0 and P never inside: the search ends (the radius cannot
  // move) and reports it.
  double ox = kUnset, oy = kUnset, R = 0.5, mx = kUnset, my = kUnset;
  EXPECT_EQ(TLC_RADIUS_SEARCH_OUTER(-100, 50, 0, 3, 1, 0, 0, 10, 0, ox, oy, R, 0.5, mx, my, 1e-7),
            0);
  EXPECT_EQ(R, 0.5);
  // P inside the first step's circle: one step, R halfway to the bound.
  R = 1.0;
  EXPECT_EQ(TLC_RADIUS_SEARCH_OUTER(-2.2, 1.2, 0, 3, 1, 0, 0, 10, 0, ox, oy, R, 2.0, mx, my, 1e-7),
            1);
  EXPECT_EQ(R, 1.5);
  EXPECT_LT(ox, 0.0);
  EXPECT_NEAR(test::dist(ox, oy, 0, 3), 2.5, 1e-12);
  EXPECT_NEAR(oy, 1.5, 1e-12);

  // Picks: two rows with the same leftmost touching x give the earlier; a
  // touching point at 10000 or beyond is not picked.
  std::vector<double> rows(fc::kSize * kFilletRowsMax, 0.0);
  auto set = [&](int j, double cx, double cy, double lx) {
    rows[fc::kSize * (j - 1)] = cx;
    rows[fc::kSize * (j - 1) + 1] = cy;
    rows[fc::kSize * (j - 1) + 2] = lx;
  };
  set(1, 0.5, 3, 2.0);
  set(2, -0.5, 3, -1.0);
  set(3, -0.4, 3, -1.0);
  i32 j = -1;
  TLC_PICK_WITHIN_LEFTMOST(rows.data(), 3, 0, 3, 1, 0, j, 1e-7);
  EXPECT_EQ(j, 2);
  set(1, 0, 3, 10000.0);
  TLC_PICK_WITHIN_LEFTMOST(rows.data(), 1, 0, 3, 1, 0, j, 1e-7);
  EXPECT_EQ(j, 0);
  // Inside-left: strictly inside, left of the centre, above the line.
  set(1, 0.2, 3, 0);   // right of the centre
  set(2, -0.2, 3, 0);  // inside, left
  TLC_PICK_INSIDE_LEFT(rows.data(), 2, 0, 3, 1, 0, j, 1e-7);
  EXPECT_EQ(j, 2);
  set(2, -3.0, 3, 0);  // outside, left
  TLC_PICK_INSIDE_LEFT(rows.data(), 2, 0, 3, 1, 0, j, 1e-7);
  EXPECT_EQ(j, 0);
  TLC_PICK_OUTSIDE_LEFT(rows.data(), 2, 0, 3, 1, 0, j, 1e-7);
  EXPECT_EQ(j, 2);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_line_circle_line_point
