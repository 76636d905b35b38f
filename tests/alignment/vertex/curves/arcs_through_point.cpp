// Circles touching both tangents of a vertex and passing through a point,
// found by the radius search, against the closed-form circles
// (circles_through.hpp): radii 40 -/+ 20 sqrt 2 on the right-angled figure.
#include "alignment/vertex/curves/arcs_through_point.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/circles_through.hpp"
#include "alignment/vertex/figures.hpp"

namespace tarvik::test_alignment_vertex_curves_arcs_through_point {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = fig::kUnwritten;
const f64 kSqrt2 = std::sqrt(2.0);

using List = fig::CircleRecords;

i32 through(const Figure& f, f64 px, f64 py, List& l, f64 tol) {
  return VTX_ARCS_THROUGH_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, px, py, l.rec, l.count, tol);
}

struct Arc {
  f64 r = kU, xc = kU, yc = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = kU;
};

i32 single(const Figure& f, f64 px, f64 py, Arc& a) {
  return VTX_ARC_THROUGH_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, px, py, a.r, a.xc, a.yc, a.t1x,
                               a.t1y, a.t2x, a.t2y, a.lc);
}

// T1 lies on the tangent through X1 for a clockwise vertex, through X2 for
// a counter-clockwise one.
f64 q1_offset(const Figure& f, f64 x, f64 y) {
  return fig::turn(f) > 0 ? fig::back_offset(f, x, y) : -fig::ahead_offset(f, x, y);
}
f64 q2_offset(const Figure& f, f64 x, f64 y) {
  return fig::turn(f) > 0 ? fig::ahead_offset(f, x, y) : -fig::back_offset(f, x, y);
}

// A record is the circle c: it touches both tangents at T1 and T2, P lies
// on it within tol, and its radius is within the search's reach of c's.
void expect_circle(const Figure& f, const f64* rec, const fig::Circle& c, f64 px, f64 py, f64 tol) {
  const f64 r = std::fabs(rec[2]);
  EXPECT_NEAR(r, c.r, 2.0 * tol / std::fabs(c.slope) + 1e-9 * c.r);
  EXPECT_LT(std::fabs(std::hypot(px - rec[0], py - rec[1]) - r), tol);
  const f64 exact = 1e-9 * (1.0 + r);
  EXPECT_NEAR(std::hypot(rec[3] - rec[0], rec[4] - rec[1]), r, exact);
  EXPECT_NEAR(std::hypot(rec[5] - rec[0], rec[6] - rec[1]), r, exact);
  EXPECT_NEAR(q1_offset(f, rec[3], rec[4]), 0.0, exact);
  EXPECT_NEAR(q2_offset(f, rec[5], rec[6]), 0.0, exact);
  EXPECT_NEAR(std::fabs(fig::back_offset(f, rec[0], rec[1])), r, exact);
  EXPECT_NEAR(std::fabs(fig::ahead_offset(f, rec[0], rec[1])), r, exact);
}

TEST(ArcsThroughPoint, WorkedRightAngle) {
  const Figure f = fig::right_angle();
  for (const Figure& g : {f, fig::reversed(f)}) {
    SCOPED_TRACE(g.name);
    List l;
    ASSERT_EQ(through(g, 80.0, -20.0, l, 0.001), 0);
    ASSERT_EQ(l.count, 2);
    // P on the circle within 0.001 puts the radius within 0.001 / (1 / sin 45
    // -/+ 1) of the exact one.
    const f64 small = 40.0 - 20.0 * kSqrt2, large = 40.0 + 20.0 * kSqrt2;
    EXPECT_NEAR(l[0][2], -small, 0.001 / (kSqrt2 + 1.0));
    EXPECT_NEAR(l[0][0], 100.0 - small, 0.001);
    EXPECT_NEAR(l[0][1], -small, 0.001);
    EXPECT_NEAR(l[1][2], large, 0.001 / (kSqrt2 - 1.0));
    EXPECT_NEAR(l[1][0], 100.0 - large, 0.003);
    EXPECT_NEAR(l[1][1], -large, 0.003);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(l[i][4], 0.0, 1e-9);  // T1 on y = 0 in both senses
      EXPECT_NEAR(l[i][5], 100.0, 1e-9);
    }
    Arc a;
    ASSERT_EQ(single(g, 80.0, -20.0, a), 0);
    EXPECT_NEAR(a.r, large, 0.003 / (kSqrt2 - 1.0));
    EXPECT_NEAR(a.xc, 100.0 - a.r, 1e-9);
    EXPECT_NEAR(a.yc, -a.r, 1e-9);
    EXPECT_NEAR(a.t1x, 100.0 - a.r, 1e-9);
    EXPECT_NEAR(a.t1y, 0.0, 1e-9);
    EXPECT_NEAR(a.t2x, 100.0, 1e-9);
    EXPECT_NEAR(a.t2y, -a.r, 1e-9);
    EXPECT_NEAR(a.lc, kPi / 2 * a.r, 1e-9);
  }
}

// Every figure, both senses, turned, mirrored and moved; points inside the
// angle near the bisector and off it; a coarse and a fine tolerance.
TEST(ArcsThroughPoint, AgainstClosedFormCircles) {
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      const f64 e = fig::interior_angle(f);
      const f64 la = std::hypot(f.x1 - f.xv, f.y1 - f.yv);
      const f64 lb = std::hypot(f.x2 - f.xv, f.y2 - f.yv);
      for (const f64 t : {0.5, 0.2, 0.8}) {  // where P lies between the tangents
        for (const f64 d : {40.0, 300.0}) {
          // P = V + d (cos, sin) of the direction t of the way from the back
          // tangent to the ahead tangent.
          const f64 ax = (f.x1 - f.xv) / la, ay = (f.y1 - f.yv) / la;
          const f64 bx = (f.x2 - f.xv) / lb, by = (f.y2 - f.yv) / lb;
          const f64 ang =
              std::atan2(ay, ax) + t * fig::angle_diff(std::atan2(by, bx), std::atan2(ay, ax));
          const f64 px = f.xv + d * std::cos(ang), py = f.yv + d * std::sin(ang);
          const auto want = fig::circles_through(f, px, py);
          ASSERT_EQ(want.size(), 2u);
          (void)e;
          for (const f64 tol : {1e-3, 1e-7}) {
            SCOPED_TRACE(tol);
            List l;
            ASSERT_EQ(through(f, px, py, l, tol), 0);
            ASSERT_EQ(l.count, 2);
            expect_circle(f, l[0], want[0], px, py, tol);
            expect_circle(f, l[1], want[1], px, py, tol);
            EXPECT_LT(l[0][2], 0.0);  // P beyond the tangent points
            EXPECT_GT(l[1][2], 0.0);  // P between them
            Arc a;
            const i32 code = single(f, px, py, a);
            ASSERT_TRUE(code == 0 || code >= 3) << code;
            const f64 rec[7] = {a.xc, a.yc, a.r, a.t1x, a.t1y, a.t2x, a.t2y};
            expect_circle(f, rec, want[1], px, py, 0.003);
            EXPECT_NEAR(a.lc, (kPi - e) * std::fabs(a.r), 1e-9 * a.lc);
          }
        }
      }
    }
  }
}

// P on one tangent line: the one circle touching that line at P.
TEST(ArcsThroughPoint, PointOnATangent) {
  const Figure f = fig::right_angle();
  for (const Figure& g : {f, fig::reversed(f)}) {
    SCOPED_TRACE(g.name);
    List l;
    ASSERT_EQ(through(g, 50.0, 0.0, l, 0.001), 0);
    ASSERT_EQ(l.count, 1);
    EXPECT_NEAR(std::fabs(l[0][2]), 50.0, 1e-9);
    EXPECT_NEAR(l[0][0], 50.0, 1e-9);
    EXPECT_NEAR(l[0][1], -50.0, 1e-9);
    EXPECT_EQ(l.rec[7], kU);
    Arc a;
    ASSERT_EQ(single(g, 50.0, 0.0, a), 0);
    EXPECT_NEAR(a.r, 50.0, 1e-9);
    EXPECT_NEAR(a.xc, 50.0, 1e-9);
    EXPECT_NEAR(a.yc, -50.0, 1e-9);
    EXPECT_NEAR(a.lc, 25.0 * kPi, 1e-9);
  }
  // On the back line beyond V: the circle touching it there and the ahead
  // line, in the neighbouring angle.
  List l;
  ASSERT_EQ(through(f, 150.0, 0.0, l, 0.001), 0);
  ASSERT_EQ(l.count, 1);
  EXPECT_NEAR(l[0][0], 150.0, 1e-9);
  EXPECT_NEAR(l[0][1], -50.0, 1e-9);
}

// The single routine reports tangent points beyond their segments.
TEST(ArcsThroughPoint, SingleStatus) {
  // On the bisector 150 (sqrt 2 - 1) from V the larger circle has R = 150:
  // T1 = (-50, 0), T2 = (100, -150).
  const f64 q = 150.0 * (kSqrt2 - 1.0) / kSqrt2;
  const struct {
    Figure f;
    i32 code;
  } cases[] = {{{0, 0, 100, 0, 100, -1000, "long ahead"}, 3},
               {{-1000, 0, 100, 0, 100, -100, "long back"}, 4},
               {{0, 0, 100, 0, 100, -100, "short both"}, 5},
               {{-1000, 0, 100, 0, 100, -1000, "long both"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f.name);
    Arc a;
    EXPECT_EQ(single(c.f, 100.0 - q, -q, a), c.code);
    EXPECT_NEAR(a.r, 150.0, 0.01);
    EXPECT_NEAR(a.t1x, 100.0 - a.r, 1e-9);
    EXPECT_NEAR(a.t2y, -a.r, 1e-9);
  }
}

// No circle: P outside the angle, beyond V, at X2, on both lines; a figure
// without an angle; a tolerance that cannot stop a search.
TEST(ArcsThroughPoint, NoCircle) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Figure f = fig::right_angle();
  const struct { f64 x, y; } outside[] = {{50, 20}, {150, -20}, {100, -100}, {100, 0}, {nan, -20}};
  for (const auto& p : outside) {
    SCOPED_TRACE(p.x);
    List l;
    EXPECT_EQ(through(f, p.x, p.y, l, 0.001), 0);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.rec[0], kU);
    Arc a;
    EXPECT_EQ(single(f, p.x, p.y, a), 1);
    EXPECT_EQ(a.r, kU);
  }
  for (const f64 tol : {0.0, -0.001, nan}) {
    List l;
    EXPECT_EQ(through(f, 80.0, -20.0, l, tol), 0);
    EXPECT_EQ(l.count, 0);
  }
  for (const Figure& g :
       {Figure{0, 0, 100, 0, 200, 0, "straight on"}, Figure{100, 0, 100, 0, 100, -100, "X1 at V"},
        Figure{0, 0, nan, 0, 100, -100, "V not a number"}}) {
    SCOPED_TRACE(g.name);
    List l;
    EXPECT_EQ(through(g, 80.0, -20.0, l, 0.001), 2);
    EXPECT_EQ(l.count, 0);
    Arc a;
    EXPECT_EQ(single(g, 80.0, -20.0, a), 2);
    EXPECT_EQ(a.r, kU);
  }
}

// P 0.01 off the back tangent at (50, -0.01): its circles have the radii
// 50.01 -/+ 1, a window the doubling radii 32.768 and 65.536 straddle; on
// the bisector of a 30 degree angle the two radii differ by a factor 1.7.
// Once the doubling passes circles that keep farther from V than P, the
// minimum of |P - C| - r below them brackets both solutions.
TEST(ArcsThroughPoint, DoublingPastTheSolutions) {
  const f64 e = 30.0 * kPi / 180.0;
  const Figure sharp{0.0, 0.0, 100.0, 0.0, 100.0 - 80.0 * std::cos(e), -80.0 * std::sin(e), "30"};
  const f64 h = e / 2.0;
  const struct {
    Figure f;
    f64 px, py;
  } cases[] = {{fig::right_angle(), 50.0, -0.01},
               {sharp, 100.0 - 40.0 * std::cos(h), -40.0 * std::sin(h)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f.name);
    const auto want = fig::circles_through(c.f, c.px, c.py);
    ASSERT_EQ(want.size(), 2u);
    EXPECT_LT(want[1].r / want[0].r, 2.0);
    for (const Figure& f : {c.f, fig::reversed(c.f)}) {
      List l;
      ASSERT_EQ(through(f, c.px, c.py, l, 0.001), 0);
      ASSERT_EQ(l.count, 2);
      expect_circle(f, l[0], want[0], c.px, c.py, 0.001);
      expect_circle(f, l[1], want[1], c.px, c.py, 0.001);
      Arc a;
      ASSERT_EQ(single(f, c.px, c.py, a), 0);
      const f64 rec[7] = {a.xc, a.yc, a.r, a.t1x, a.t1y, a.t2x, a.t2y};
      expect_circle(f, rec, want[1], c.px, c.py, 0.003);
    }
  }
  EXPECT_NEAR(fig::circles_through(fig::right_angle(), 50.0, -0.01)[0].r, 49.01, 1e-9);
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_arcs_through_point
