// Routes with an arc of given radius between two circles, against the
// clothoids integrated numerically: the clothoid at circle 1 starts with
// its centre of curvature at C1 and ends on the arc with its centre of
// curvature at the arc's centre M; the arc runs clockwise (SIDE 1) from
// (XA, YA) to (XB, YB) about M, its length the radius times the angle; the
// clothoid at circle 2 leaves the arc with centre M and ends with centre
// C2 (or the arc itself touches circle 2). The turning step, and its choice
// of the smaller clockwise turn, checked on figures worked out by hand.
#include "alignment/transitions/arc_between.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "alignment/transitions/chain_oracle.hpp"
#include "alignment/transitions/records.hpp"
#include "alignment/transitions/via_radius.hpp"

namespace tarvik::test_alignment_transitions_arc_between {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

struct Arc {
  Element e1, e2;
  f64 xa = kU, ya = kU, xb = kU, yb = kU, ra = kU, la = kU, tx = kU, ty = kU;
  bool untouched() const {
    return e1.untouched() && e2.untouched() && xa == kU && ya == kU && xb == kU && yb == kU &&
           ra == kU && la == kU && tx == kU && ty == kU;
  }
};

enum class Form { A8, E8, A80, E80, A81, E81 };

i32 run(Form f, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2, f64 RM, i32 side,
        Arc& o) {
  Element& a = o.e1;
  Element& b = o.e2;
  switch (f) {
    case Form::A8:
      return CCT_ARC_BETWEEN(x1, y1, R1, x2, y2, R2, L1, L2, RM, side, a.r1, a.r2, a.l, a.x, a.y,
                             a.dx, a.dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la, b.r1, b.r2, b.l, b.x,
                             b.y, b.dx, b.dy);
    case Form::E8:
      return CCT_ARC_BETWEEN_IN(x1, y1, R1, x2, y2, R2, L1, L2, RM, side, a.r1, a.r2, a.l, a.x, a.y,
                                a.dx, a.dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la, b.r1, b.r2, b.l,
                                b.x, b.y, b.dx, b.dy);
    case Form::A80:
      return CCT_CLOTHOID_ARC(x1, y1, R1, x2, y2, R2, L1, RM, side, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                              a.dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la, o.tx, o.ty);
    case Form::E80:
      return CCT_CLOTHOID_ARC_IN(x1, y1, R1, x2, y2, R2, L1, RM, side, a.r1, a.r2, a.l, a.x, a.y,
                                 a.dx, a.dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la, o.tx, o.ty);
    case Form::A81:
      return CCT_ARC_CLOTHOID(x1, y1, R1, x2, y2, R2, L2, RM, side, b.r1, b.r2, b.l, b.x, b.y, b.dx,
                              b.dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la);
    case Form::E81:
      return CCT_ARC_CLOTHOID_IN(x1, y1, R1, x2, y2, R2, L2, RM, side, b.r1, b.r2, b.l, b.x, b.y,
                                 b.dx, b.dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la);
  }
  return -1;
}

// The arc from A to B about M of radius |ra|, clockwise for ra > 0: both
// points on it and la the radius times the turn.
void expect_arc(const Arc& o, f64 mx, f64 my, f64 tol) {
  const f64 r = std::fabs(o.ra);
  EXPECT_NEAR(std::hypot(o.xa - mx, o.ya - my), r, tol);
  EXPECT_NEAR(std::hypot(o.xb - mx, o.yb - my), r, tol);
  const f64 aa = std::atan2(o.ya - my, o.xa - mx), ab = std::atan2(o.yb - my, o.xb - mx);
  f64 turn = o.ra > 0 ? aa - ab : ab - aa;  // clockwise for ra > 0
  while (turn < 0) turn += 2.0 * M_PI;
  if (o.la < tol) turn = 0.0;
  EXPECT_NEAR(o.la, r * turn, 1e-6 * (1.0 + r));
}

struct Case {
  f64 x1, y1, R1, x2, y2, R2, L1, L2, RM;
};

// Clothoid - arc - clothoid: G2 everywhere, arcs of both senses.
TEST(ArcBetween, JoinsTheCirclesWithG2) {
  const std::vector<Case> outer = {
      {0.0, 0.0, 100.0, 150.0, 0.0, 80.0, 60.0, 50.0, 600.0},
      {20.0, -10.0, 100.0, 80.0, 200.0, 120.0, 40.0, 70.0, 900.0},
  };
  const std::vector<Case> inner = {
      {0.0, 0.0, 100.0, 0.0, 80.0, 120.0, 20.0, 25.0, 40.0},
  };
  for (const Form f : {Form::A8, Form::E8}) {
    for (const Case& c : f == Form::A8 ? outer : inner) {
      for (const i32 side : {1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << "form " << static_cast<int>(f) << " RM " << c.RM << " side " << side);
        Arc o;
        ASSERT_EQ(run(f, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L1, c.L2, c.RM, side, o), 0);
        const f64 tol = 1e-6 * (1.0 + c.RM);
        const f64 sign = side == 1 ? 1.0 : -1.0;
        EXPECT_NEAR(o.e1.r1, sign * c.R1, 1e-3 * c.R1);
        EXPECT_NEAR(o.ra, sign * c.RM, 1e-3 * c.RM);
        expect_centre(o.e1, 0.0, c.x1, c.y1, tol);
        f64 mx = 0, my = 0, ex = 0, ey = 0;
        o.e1.curve().centre(o.e1.l, mx, my);
        transitions_test::end_point(o.e1, ex, ey);
        EXPECT_NEAR(o.xa, ex, tol);
        EXPECT_NEAR(o.ya, ey, tol);
        EXPECT_NEAR(o.xb, o.e2.x, tol);
        EXPECT_NEAR(o.yb, o.e2.y, tol);
        expect_centre(o.e2, 0.0, mx, my, tol);
        expect_arc(o, mx, my, tol);
        expect_centre(o.e2, o.e2.l, c.x2, c.y2, tol);
      }
    }
  }
}

// Lengths whose clothoids alone close the route (the second length solved
// by the chain through the same radius): no arc.
TEST(ArcBetween, ClothoidsAloneCloseTheRoute) {
  const f64 x1 = 0, y1 = 0, R1 = 100, x2 = 120, y2 = 0, R2 = 80, L1 = 80, RM = 600;
  Element a, b;
  ASSERT_EQ(CCT_VIA_RADIUS(x1, y1, R1, x2, y2, R2, L1, RM, 1, a.r1, a.r2, a.l, a.x, a.y, a.dx, a.dy,
                           b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy),
            0);
  // The same length by the test's own root search of the integrated chain.
  const f64 L2 = transitions_test::bisect(
      [&](f64 l) { return transitions_test::chain_distance(R1, RM, L1, R2, l); }, 120.0, 1e-3,
      400.0);
  EXPECT_NEAR(b.l, L2, 1e-6 * L2);
  for (const i32 side : {1, 2}) {
    Arc o;
    ASSERT_EQ(run(Form::A8, x1, y1, R1, x2, y2, R2, L1, L2, RM, side, o), 0);
    EXPECT_EQ(o.la, 0.0);
    EXPECT_NEAR(o.xa, o.xb, 1e-3);
    EXPECT_NEAR(o.ya, o.yb, 1e-3);
    EXPECT_NEAR(o.ra, side == 1 ? RM : -RM, 1e-3);
    expect_centre(o.e1, 0.0, x1, y1, 1e-6);
    expect_centre(o.e2, o.e2.l, x2, y2, 1e-6);
  }
}

// Clothoid - arc with the arc meeting circle 2: from inside (R2 > 0, the
// same sense) or from outside (R2 < 0, circle 2 turning the other way);
// and the arc first, clothoid last.
TEST(ArcBetween, ClothoidAndArc) {
  struct Direct {
    f64 x1, y1, R1, x2, y2, R2, L, RM;
  };
  const Direct cases[] = {
      {0.0, 0.0, 100.0, 250.0, 100.0, 60.0, 60.0, 400.0},   // circle 2 inside the arc's circle
      {0.0, 0.0, 100.0, 250.0, 100.0, -60.0, 60.0, 400.0},  // touching it from outside
  };
  for (const Direct& c : cases) {
    for (const Form f : {Form::A80, Form::A81}) {
      for (const i32 side : {1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << "form " << static_cast<int>(f) << " R2 " << c.R2 << " side " << side);
        Arc o;
        // A81 runs the same figure the other way: the arc touches circle 1.
        const bool first = f == Form::A80;
        const i32 got = first ? run(f, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L, 0, c.RM, side, o)
                              : run(f, c.x2, c.y2, c.R2, c.x1, c.y1, c.R1, 0, c.L, c.RM, side, o);
        ASSERT_EQ(got, 0);
        const f64 tol = 1e-6 * (1.0 + c.RM);
        const f64 sign = side == 1 ? 1.0 : -1.0;
        EXPECT_NEAR(o.ra, sign * c.RM, 1e-3 * c.RM);
        const f64 r2 = std::fabs(c.R2);
        f64 mx = 0, my = 0;
        if (first) {
          expect_centre(o.e1, 0.0, c.x1, c.y1, tol);
          o.e1.curve().centre(o.e1.l, mx, my);
          // The arc's end on circle 2, the arc's circle touching it there.
          EXPECT_NEAR(std::hypot(o.xb - c.x2, o.yb - c.y2), r2, tol);
          EXPECT_NEAR(std::hypot(mx - c.x2, my - c.y2), c.R2 > 0 ? c.RM - r2 : c.RM + r2, tol);
          // The tangent at the arc's end is perpendicular to its radius.
          EXPECT_NEAR((o.xb - mx) * o.tx + (o.yb - my) * o.ty, 0.0, 1e-6 * c.RM);
          EXPECT_NEAR(std::hypot(o.tx, o.ty), 10.0, 1e-9);
        } else {
          // The clothoid leaves the arc (centre M) and ends on circle 1 of
          // the call (the figure's C1).
          o.e2.curve().centre(0.0, mx, my);
          EXPECT_NEAR(o.xb, o.e2.x, tol);
          EXPECT_NEAR(o.yb, o.e2.y, tol);
          expect_centre(o.e2, o.e2.l, c.x1, c.y1, tol);
          EXPECT_NEAR(std::hypot(o.xa - c.x2, o.ya - c.y2), r2, tol);
          EXPECT_NEAR(std::hypot(mx - c.x2, my - c.y2), c.R2 > 0 ? c.RM - r2 : c.RM + r2, tol);
          EXPECT_NEAR(o.e2.r2, c.R1, 1e-3 * c.R1);
        }
        expect_arc(o, mx, my, tol);
      }
    }
  }
}

// Every code, nothing written.
TEST(ArcBetween, Codes) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Code {
    const char* what;
    Form f;
    Case c;
    i32 code;
  };
  const Code cases[] = {
      {"concentric A8", Form::A8, {0, 0, 100, 0, 0, 80, 60, 50, 600}, 1},
      {"concentric E80", Form::E80, {0, 0, 100, 0, 0, 80, 60, 0, 600}, 1},
      {"RM below outer A8", Form::A8, {0, 0, 100, 150, 0, 80, 60, 50, 50}, 2},
      {"RM below outer A80", Form::A80, {0, 0, 100, 150, 0, 80, 60, 0, 50}, 2},
      {"apart E8", Form::E8, {0, 0, 100, 400, 0, 80, 20, 25, 40}, 4},
      {"apart E80", Form::E80, {0, 0, 100, 400, 0, 80, 20, 0, 40}, 4},
      {"apart E81", Form::E81, {0, 0, 100, 400, 0, 80, 0, 20, 40}, 4},
      {"first clothoid too long A8", Form::A8, {0, 0, 100, 150, 0, 80, 700, 50, 600}, 6},
      {"second clothoid too long A8", Form::A8, {0, 0, 100, 150, 0, 80, 60, 600, 600}, 7},
      {"clothoid too long A81", Form::A81, {0, 0, 100, 150, 0, 80, 0, 600, 600}, 6},
      {"side 0 A81", Form::A81, {0, 0, 100, 150, 0, 80, 0, 50, 600}, 8},
      // A radius of the straight marker is no circle.
      {"straight circle A80",
       Form::A80,
       {0, -100, 1e20, -2.4e19, 7.5e18, 1000, 5e19, 0, 5.6e19},
       1},
      {"straight circle 2 E8", Form::E8, {0, 0, 100, 50, 0, 1e6, 20, 25, 40}, 1},
      // Coordinates at the end of the double range: no finite route.
      {"huge coordinates A8", Form::A8, {1e300, 0, 100, 1e300, 150, 80, 60, 50, 600}, -1},
      {"NaN A8", Form::A8, {0, 0, 100, nan, 0, 80, 60, 50, 600}, -1},
  };
  for (const Code& k : cases) {
    Arc o;
    const i32 side = std::string(k.what).find("side 0") == 0 ? 0 : 1;
    const i32 got =
        run(k.f, k.c.x1, k.c.y1, k.c.R1, k.c.x2, k.c.y2, k.c.R2, k.c.L1, k.c.L2, k.c.RM, side, o);
    if (k.code >= 0) {
      EXPECT_EQ(got, k.code) << k.what;
    } else {
      EXPECT_NE(got, 0) << k.what;
    }
    EXPECT_TRUE(o.untouched()) << k.what;
  }
}

// The turning step: Q turned clockwise about M onto the circle of radius D
// about C, by the smaller turn; Q kept only when it already lies on that
// circle. Figures by hand: C = (0, 0), D = 100, M = (50, 0); the circles
// meet at (25, +-96.824...).
TEST(RotateToCentre, TurnsClockwiseByTheSmallerAngle) {
  const f64 h = std::sqrt(100.0 * 100.0 - 25.0 * 25.0);
  struct Turn {
    f64 qx, qy, ex, ey;
  };
  // |MQ| = 100 = D although Q is off the circle about C: still turned.
  const Turn turns[] = {
      {50.0, 100.0, 25.0, -h},   // Q above M: the lower point is 194.5 degrees away
      {50.0, -100.0, 25.0, -h},  // below: the lower point after 14.5 degrees
      {150.0, 0.0, 25.0, -h},    // to the right: the lower point after 104.5 degrees
      {-50.0, 0.0, 25.0, h},     // to the left: the upper point after 75.5 degrees
  };
  for (const Turn& t : turns) {
    f64 x = kU, y = kU;
    i32 code = -1;
    CCT_ROTATE_TO_CENTRE(0.0, 0.0, 100.0, 50.0, 0.0, t.qx, t.qy, x, y, code);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(x, t.ex, 1e-9);
    EXPECT_NEAR(y, t.ey, 1e-9);
  }
  // Already at distance D from C: kept.
  f64 x = kU, y = kU;
  i32 code = -1;
  CCT_ROTATE_TO_CENTRE(0.0, 0.0, 100.0, 50.0, 0.0, 0.0, 100.0, x, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 100.0);
  // Apart (1), inside (2), concentric (2): nothing written.
  struct Fail {
    f64 mx, qx, qy;
    i32 code;
  };
  const Fail fails[] = {{300.0, 350.0, 0.0, 1}, {10.0, 20.0, 0.0, 2}, {0.0, 30.0, 0.0, 2}};
  for (const Fail& f : fails) {
    f64 fx = kU, fy = kU;
    CCT_ROTATE_TO_CENTRE(0.0, 0.0, 100.0, f.mx, 0.0, f.qx, f.qy, fx, fy, code);
    EXPECT_EQ(code, f.code);
    EXPECT_EQ(fx, kU);
    EXPECT_EQ(fy, kU);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_arc_between
