// Circles touching both tangents of a vertex through a point, by scaling a
// reference circle about V, against the closed-form circles
// (circles_through.hpp) and the radius search.
#include "alignment/vertex/curves/arcs_by_scaling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/circles_through.hpp"
#include "alignment/vertex/figures.hpp"

namespace tarvik::test_alignment_vertex_curves_arcs_by_scaling {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = fig::kUnwritten;
const f64 kSqrt2 = std::sqrt(2.0);

using List = fig::CircleRecords;

i32 scaled(const Figure& f, f64 px, f64 py, List& l) {
  return VTX_ARCS_THROUGH_POINT_B(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, px, py, l.rec, l.count);
}

// A record is the circle c (to rounding: radii reach 3e4 at the flattest
// figure): T1 on the back tangent, T2 on the ahead one, both R from the
// centre.
void expect_circle(const Figure& f, const f64* rec, const fig::Circle& c) {
  const f64 tol = 1e-8 * (1.0 + c.r);
  EXPECT_NEAR(std::fabs(rec[2]), c.r, tol);
  EXPECT_NEAR(rec[0], c.cx, tol);
  EXPECT_NEAR(rec[1], c.cy, tol);
  EXPECT_NEAR(fig::back_offset(f, rec[3], rec[4]), 0.0, tol);
  EXPECT_NEAR(fig::ahead_offset(f, rec[5], rec[6]), 0.0, tol);
  EXPECT_NEAR(std::hypot(rec[3] - rec[0], rec[4] - rec[1]), c.r, tol);
  EXPECT_NEAR(std::hypot(rec[5] - rec[0], rec[6] - rec[1]), c.r, tol);
}

// The arc from T1 through P to T2 turns clockwise exactly when R > 0.
void expect_sign(const f64* rec, f64 px, f64 py) {
  const f64 a1 = std::atan2(rec[4] - rec[1], rec[3] - rec[0]);
  const f64 ap = std::atan2(py - rec[1], px - rec[0]);
  const f64 a2 = std::atan2(rec[6] - rec[1], rec[5] - rec[0]);
  auto ccw = [](f64 from, f64 to) {
    f64 d = std::fmod(to - from, 2.0 * kPi);
    return d < 0.0 ? d + 2.0 * kPi : d;
  };
  const bool clockwise = ccw(a1, ap) > ccw(a1, a2);  // P not on the ccw way from T1 to T2
  EXPECT_EQ(rec[2] > 0.0, clockwise);
}

TEST(ArcsByScaling, WorkedRightAngle) {
  const Figure f = fig::right_angle();
  const f64 small = 40.0 - 20.0 * kSqrt2, large = 40.0 + 20.0 * kSqrt2;
  List l;
  ASSERT_EQ(scaled(f, 80.0, -20.0, l), 0);
  ASSERT_EQ(l.count, 2);
  EXPECT_NEAR(l[0][2], -small, 1e-12);
  EXPECT_NEAR(l[0][0], 100.0 - small, 1e-12);
  EXPECT_NEAR(l[0][1], -small, 1e-12);
  EXPECT_NEAR(l[1][2], large, 1e-12);
  EXPECT_NEAR(l[1][0], 100.0 - large, 1e-12);
  EXPECT_NEAR(l[1][1], -large, 1e-12);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(l[i][4], 0.0, 1e-12);  // T1 on y = 0
    EXPECT_NEAR(l[i][5], 100.0, 1e-12);
  }
  // Run backwards: the larger first, negative; T1 on x = 100, now the back
  // tangent.
  List b;
  ASSERT_EQ(scaled(fig::reversed(f), 80.0, -20.0, b), 0);
  ASSERT_EQ(b.count, 2);
  EXPECT_NEAR(b[0][2], -large, 1e-12);
  EXPECT_NEAR(b[1][2], small, 1e-12);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(b[i][3], 100.0, 1e-12);
    EXPECT_NEAR(b[i][6], 0.0, 1e-12);
  }
  // P = (50, 0) on the back tangent: the arc of the start point, R = -50.
  List t;
  ASSERT_EQ(scaled(f, 50.0, 0.0, t), 0);
  ASSERT_EQ(t.count, 1);
  EXPECT_NEAR(t[0][2], -50.0, 1e-12);
  EXPECT_NEAR(t[0][0], 50.0, 1e-12);
  EXPECT_NEAR(t[0][1], -50.0, 1e-12);
  EXPECT_EQ(t.rec[7], kU);
  // The same point on the ahead tangent of the reversed figure: positive.
  List u;
  ASSERT_EQ(scaled(fig::reversed(f), 50.0, 0.0, u), 0);
  ASSERT_EQ(u.count, 1);
  EXPECT_NEAR(u[0][2], 50.0, 1e-12);
}

// Every figure and sense, turned, mirrored and moved: the closed-form
// circles, signed by the turn of the arc through P, and the same circles as
// the radius search lists.
TEST(ArcsByScaling, AgainstClosedFormAndTheSearch) {
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      const f64 la = std::hypot(f.x1 - f.xv, f.y1 - f.yv);
      const f64 lb = std::hypot(f.x2 - f.xv, f.y2 - f.yv);
      const f64 ha = std::atan2((f.y1 - f.yv) / la, (f.x1 - f.xv) / la);
      const f64 hb = std::atan2((f.y2 - f.yv) / lb, (f.x2 - f.xv) / lb);
      for (const f64 t : {0.5, 0.15, 0.9}) {
        const f64 ang = ha + t * fig::angle_diff(hb, ha);
        const f64 px = f.xv + 120.0 * std::cos(ang), py = f.yv + 120.0 * std::sin(ang);
        const auto want = fig::circles_through(f, px, py);
        ASSERT_EQ(want.size(), 2u);
        List l;
        ASSERT_EQ(scaled(f, px, py, l), 0);
        ASSERT_EQ(l.count, 2);
        const bool small_first = std::fabs(l[0][2]) < std::fabs(l[1][2]);
        expect_circle(f, l[0], want[small_first ? 0 : 1]);
        expect_circle(f, l[1], want[small_first ? 1 : 0]);
        expect_sign(l[0], px, py);
        expect_sign(l[1], px, py);
        EXPECT_LT(l[0][2], 0.0);  // the negated record comes first
        List s;
        ASSERT_EQ(VTX_ARCS_THROUGH_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, px, py, s.rec, s.count,
                                         1e-9),
                  0);
        ASSERT_EQ(s.count, 2);
        for (int i = 0; i < 2; ++i) {  // both lists smaller first, by |R|
          const f64* a = s[std::fabs(s[0][2]) < std::fabs(s[1][2]) ? i : 1 - i];
          const f64* b = l[small_first ? i : 1 - i];
          const f64 tol = 1e-7 * (1.0 + std::fabs(b[2]));
          EXPECT_NEAR(std::fabs(a[2]), std::fabs(b[2]), tol);
          EXPECT_NEAR(a[0], b[0], tol);
          EXPECT_NEAR(a[1], b[1], tol);
        }
      }
    }
  }
}

TEST(ArcsByScaling, Codes) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Figure f = fig::right_angle();
  const struct {
    f64 x, y;
    i32 code;
  } cases[] = {{100, 0, 2},     // P at V: on both tangent lines
               {150, 0, 1},     // beyond V on the back tangent's extension
               {100, 30, 1},    // beyond V on the ahead tangent's extension
               {50, 20, 1},     // outside the angle
               {100, -100, 1},  // X2
               {nan, -20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    List l;
    EXPECT_EQ(scaled(f, c.x, c.y, l), c.code);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.rec[0], kU);
  }
  for (const Figure& g :
       {Figure{0, 0, 100, 0, 200, 0, "straight on"}, Figure{0, 0, 100, 0, 100, 0, "X2 at V"},
        Figure{0, 0, 100, 0, 100, nan, "X2 not a number"}}) {
    SCOPED_TRACE(g.name);
    List l;
    EXPECT_EQ(scaled(g, 80.0, -20.0, l), 2);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.rec[0], kU);
  }
}

// The wedge test and the incircle on the right angle.
TEST(ArcsByScaling, WedgeAndIncircle) {
  EXPECT_EQ(VTX_WEDGE_TEST(0, 0, 100, 0, 100, -100, 80, -20), 1);
  EXPECT_EQ(VTX_WEDGE_TEST(0, 0, 100, 0, 100, -100, 50, 0), 2);
  EXPECT_EQ(VTX_WEDGE_TEST(0, 0, 100, 0, 100, -100, -50, 0), 2);  // beyond A
  EXPECT_EQ(VTX_WEDGE_TEST(0, 0, 100, 0, 100, -100, 100, -50), 3);
  EXPECT_EQ(VTX_WEDGE_TEST(0, 0, 100, 0, 100, -100, 150, 0), 0);
  EXPECT_EQ(VTX_WEDGE_TEST(0, 0, 100, 0, 100, -100, 50, 10), 0);
  // The triangle (0, 0), (100, 0), (100, -100): inradius 100 - 50 sqrt 2.
  f64 cx = 0, cy = 0, r = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, t3x = 0, t3y = 0;
  VTX_INCIRCLE(0, 0, 100, 0, 100, -100, cx, cy, r, t1x, t1y, t2x, t2y, t3x, t3y);
  const f64 ri = 100.0 - 50.0 * kSqrt2;
  EXPECT_NEAR(r, ri, 1e-12);
  EXPECT_NEAR(cx, 100.0 - ri, 1e-12);
  EXPECT_NEAR(cy, -ri, 1e-12);
  EXPECT_NEAR(t1y, 0.0, 1e-12);
  EXPECT_NEAR(t2x, 100.0, 1e-12);
  EXPECT_NEAR(std::hypot(t3x - cx, t3y - cy), ri, 1e-12);
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_arcs_by_scaling
