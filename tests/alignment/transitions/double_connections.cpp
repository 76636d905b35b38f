// The double U and S connections and their pair steps against clothoids
// integrated from their definition (support/clothoid_oracle.hpp): a pair
// step leaves a circle with its centre of curvature at the circle's centre,
// runs down to curvature 0 and at once up to the next radius, and the
// circle it reaches is centred at the centre of curvature of its end.
#include "alignment/transitions/double_connections.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/chain_oracle.hpp"
#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_double_connections {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

struct Pair {
  Element e1, e2;
  f64 x2 = kU, y2 = kU;
  bool untouched() const { return e1.untouched() && e2.untouched() && x2 == kU && y2 == kU; }
};

i32 straight_clothoids(f64 cx, f64 cy, f64 r1, f64 l1, f64 l2, f64 r2, f64 px, f64 py, Pair& p) {
  return SUC_STRAIGHT_CLOTHOIDS(cx, cy, r1, l1, l2, r2, px, py, p.e1.r1, p.e1.r2, p.e1.l, p.e1.x,
                                p.e1.y, p.e1.dx, p.e1.dy, p.e2.r1, p.e2.r2, p.e2.l, p.e2.x, p.e2.y,
                                p.e2.dx, p.e2.dy, p.x2, p.y2);
}

// The pair integrated from P: leaving the circle about C through P
// clockwise (heading a - pi/2, a the direction C -> P), curvature falling
// linearly to 0 over k l1 and then rising to 1 / (k |r2|) over k l2, turning
// the sense of r2; k = |CP| / r1. A second length below 0.1 is no clothoid:
// the circle of radius k |r2| then touches the straight where the first
// ends. Writes the end of the first clothoid with its heading, and the
// centre of curvature at the end.
void integrated_pair(f64 cx, f64 cy, f64 r1, f64 l1, f64 l2, f64 r2, f64 px, f64 py, f64& ex,
                     f64& ey, f64& eh, f64& qx, f64& qy) {
  const f64 k = std::hypot(px - cx, py - cy) / r1;
  const f64 h0 = std::atan2(py - cy, px - cx) - M_PI / 2.0;
  const oracle::Curve c1(k * r1, 1e20, k * l1, px, py, std::cos(h0), std::sin(h0), 0.0);
  c1.base(k * l1, ex, ey);
  eh = c1.heading(k * l1);
  if (l2 < 0.1) {
    const f64 side = r2 > 0 ? -1.0 : 1.0;  // right of travel for a clockwise turn
    qx = ex - side * k * std::fabs(r2) * std::sin(eh);
    qy = ey + side * k * std::fabs(r2) * std::cos(eh);
    return;
  }
  const oracle::Curve c2(r2 > 0 ? 1e20 : -1e20, k * std::fabs(r2), k * l2, ex, ey, std::cos(eh),
                         std::sin(eh), 0.0);
  c2.centre(k * l2, qx, qy);
}

TEST(DoubleConnections, PairLaidFromAPointOfACircle) {
  struct Case {
    f64 cx, cy, r1, l1, l2, r2, px, py;
  } cases[] = {
      {0, 0, 100, 60, 40, 50, 0, 100},                    // C shape from the top
      {0, 0, 100, 60, 40, -50, 0, 100},                   // S shape
      {1000, -200, 80, 120, 90, 150, 1050, -260},         // P inside the circle: scaled down
      {1000, -200, 80, 120, 90, -150, 1000 - 130, -100},  // P outside: scaled up
      {-5, 7, 300, 500, 700, 200, -5 - 300, 7},           // long clothoids, leaving at the west
      {0, 0, 50, 1.0, 30, 40, 30, 40},                    // the shortest first clothoid
      {0, 0, 50, 30, 0.05, -40, 30, 40},                  // second clothoid of length 0
  };
  for (const Case& c : cases) {
    Pair p;
    ASSERT_EQ(straight_clothoids(c.cx, c.cy, c.r1, c.l1, c.l2, c.r2, c.px, c.py, p), 0);
    const f64 k = std::hypot(c.px - c.cx, c.py - c.cy) / c.r1;
    const f64 tol = 1e-8 * k * (c.r1 + c.l1 + c.l2);
    // Radii, lengths and turning senses of the pair scaled by k.
    EXPECT_NEAR(p.e1.r1, k * c.r1, 1e-9 * k * c.r1);
    EXPECT_GT(p.e1.r2, 999995.0);
    EXPECT_NEAR(p.e1.l, k * c.l1, 1e-9 * k * c.l1);
    EXPECT_GT(std::fabs(p.e2.r1), 999995.0);
    EXPECT_EQ(p.e2.r1 > 0.0, c.r2 > 0.0);
    EXPECT_NEAR(p.e2.r2, k * std::fabs(c.r2), 1e-9 * k * std::fabs(c.r2));
    EXPECT_NEAR(p.e2.l, c.l2 < 0.1 ? 0.0 : k * c.l2, 1e-9 * k * c.l2);
    // Element 1 starts at P, along the circle's clockwise tangent there.
    EXPECT_NEAR(p.e1.x, c.px, tol);
    EXPECT_NEAR(p.e1.y, c.py, tol);
    const f64 h0 = std::atan2(c.py - c.cy, c.px - c.cx) - M_PI / 2.0;
    EXPECT_NEAR(std::remainder(std::atan2(p.e1.dy, p.e1.dx) - h0, 2.0 * M_PI), 0.0, 1e-9);
    expect_centre(p.e1, 0.0, c.cx, c.cy, tol);
    // Element 2 starts where element 1 ends, with its heading; the circle
    // reached is the integrated pair's end circle.
    f64 ex = 0, ey = 0, eh = 0, qx = 0, qy = 0;
    integrated_pair(c.cx, c.cy, c.r1, c.l1, c.l2, c.r2, c.px, c.py, ex, ey, eh, qx, qy);
    EXPECT_NEAR(p.e2.x, ex, tol);
    EXPECT_NEAR(p.e2.y, ey, tol);
    EXPECT_NEAR(std::remainder(std::atan2(p.e2.dy, p.e2.dx) - eh, 2.0 * M_PI), 0.0, 1e-9);
    EXPECT_NEAR(p.x2, qx, tol) << c.l1 << " " << c.r2;
    EXPECT_NEAR(p.y2, qy, tol) << c.l1 << " " << c.r2;
    if (c.l2 >= 0.1) expect_centre(p.e2, p.e2.l, p.x2, p.y2, tol);
  }
}

TEST(DoubleConnections, PairAtTheTurnLimitAndRefusedPairs) {
  // The longest second clothoid, 6.26 |R2| as the limits of single
  // transitions compute it, is built whatever the rounding of its angle,
  // and turns 3.13 rad from the straight.
  for (const f64 r : {0.7, 1.0, 3.0, 7.0, 33.3, 50.0, 123.4, 777.7, 2500.0, 99999.0}) {
    const f64 l2 = f32(3.13f) * r * 2.0;
    Pair p;
    ASSERT_EQ(straight_clothoids(0, 0, r, l2, l2, r, 0, r, p), 0) << r;
    EXPECT_NEAR(p.e2.l, l2, 1e-9 * l2);
    const oracle::Curve c2 = p.e2.curve();
    EXPECT_NEAR(c2.heading(0.0) - c2.heading(p.e2.l), f32(3.13f), 1e-9);
  }
  struct Case {
    f64 cx, r1, l1, l2, r2, px;
    i32 code;
  } cases[] = {
      {0, 100, 2 * M_PI * 100, 10, 50, 100, suc::kPairFirstNotLaid},
      {0, 100, 60, 6.27 * 50, 50, 100, suc::kPairSecondNotLaid},
      {0, 100, 60, 6.27 * 50, -50, 100, suc::kPairSecondNotLaid},
      {0, 100, 60, 40, 50, 0, suc::kPairAtCentre},
      {0, 100, 60, 40, 50, 5e-7, suc::kPairAtCentre},
      {0, 0, 60, 40, 50, 100, suc::kPairBadInput},
      {0, 1e6, 60, 40, 50, 100, suc::kPairBadInput},
      {0, 100, 60, 40, 0, 100, suc::kPairBadInput},
      {0, 100, -1, 40, 50, 100, suc::kPairBadInput},
      {0, 100, 60, NAN, 50, 100, suc::kPairBadInput},
      {NAN, 100, 60, 40, 50, 100, suc::kPairBadInput},
      {0, 100, 60, 40, 50, INFINITY, suc::kPairBadInput},
      {0, 100, 60, 40, 1e300, 100, suc::kPairBadInput},
  };
  for (const Case& c : cases) {
    Pair p;
    EXPECT_EQ(straight_clothoids(c.cx, 0, c.r1, c.l1, c.l2, c.r2, c.px, 0, p), c.code)
        << c.r1 << " " << c.l1 << " " << c.l2 << " " << c.r2 << " " << c.px;
    EXPECT_TRUE(p.untouched());
  }
}

// ---- double connections ---------------------------------------------------

struct Route {
  Element e[4];
  f64 xa = kU, ya = kU, xb = kU, yb = kU, ra = kU, la = kU;
  bool untouched() const {
    for (const Element& x : e) {
      if (!x.untouched()) return false;
    }
    return xa == kU && ya == kU && xb == kU && yb == kU && ra == kU && la == kU;
  }
};

i32 double_connection(bool s, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 l1, f64 l2,
                      f64 rm, f64 l3, f64 l4, i32 side, Route& o) {
  auto f = s ? SUC_SS : SUC_UU;
  Element* e = o.e;
  return f(x1, y1, r1, x2, y2, r2, l1, l2, rm, l3, l4, side, e[0].r1, e[0].r2, e[0].l, e[0].x,
           e[0].y, e[0].dx, e[0].dy, e[1].r1, e[1].r2, e[1].l, e[1].x, e[1].y, e[1].dx, e[1].dy,
           e[2].r1, e[2].r2, e[2].l, e[2].x, e[2].y, e[2].dx, e[2].dy, e[3].r1, e[3].r2, e[3].l,
           e[3].x, e[3].y, e[3].dx, e[3].dy, o.xa, o.ya, o.xb, o.yb, o.ra, o.la);
}

// The chain without an arc integrated from the top of circle 1 about the
// origin, leaving clockwise: clothoid R1 -> straight (l1), straight -> RM
// (l2), RM -> straight (l3), straight -> R2 (l4); S chains turn
// counter-clockwise from the second clothoid on. Writes the centre M of the
// intermediate circle and the end centre.
void integrated_chain(bool s, f64 r1, f64 l1, f64 l2, f64 rm, f64 l3, f64 l4, f64 r2, f64& mx,
                      f64& my, f64& ex, f64& ey) {
  const f64 sg = s ? -1.0 : 1.0;
  const oracle::Curve c1(r1, 1e20, l1, 0.0, r1, 1.0, 0.0, 0.0);
  f64 x = 0, y = 0;
  c1.base(l1, x, y);
  f64 h = c1.heading(l1);
  const oracle::Curve c2(sg * 1e20, rm, l2, x, y, std::cos(h), std::sin(h), 0.0);
  c2.centre(l2, mx, my);
  c2.base(l2, x, y);
  h = c2.heading(l2);
  const oracle::Curve c3(sg * rm, 1e20, l3, x, y, std::cos(h), std::sin(h), 0.0);
  c3.base(l3, x, y);
  h = c3.heading(l3);
  const oracle::Curve c4(sg * 1e20, r2, l4, x, y, std::cos(h), std::sin(h), 0.0);
  c4.centre(l4, ex, ey);
}

// The arc length that turns the end centre E about M, clockwise (U) or
// counter-clockwise (S) through the smallest angle, onto the circle of
// radius d about the origin: the two positions from the triangle origin, M,
// E* by the law of cosines.
f64 integrated_arc(bool s, f64 rm, f64 mx, f64 my, f64 ex, f64 ey, f64 d) {
  const f64 m = std::hypot(mx, my), rho = std::hypot(ex - mx, ey - my);
  const f64 psi = std::acos((m * m + rho * rho - d * d) / (2.0 * m * rho));
  const f64 alpha = std::atan2(-my, -mx), beta = std::atan2(ey - my, ex - mx);
  f64 best = 1e300;
  for (const f64 target : {alpha + psi, alpha - psi}) {
    // Counter-clockwise angle from the end centre to the target.
    f64 ccw = std::fmod(target - beta, 2.0 * M_PI);
    if (ccw < 0.0) ccw += 2.0 * M_PI;
    best = std::fmin(best, s ? ccw : 2.0 * M_PI - ccw);
  }
  return rm * best;
}

// e1 ends where e2 starts, with e2's heading (a joint on a straight of
// length 0: both curvatures are 0 there).
void expect_straight_joint(const Element& e1, const Element& e2, f64 tol) {
  f64 ex = 0, ey = 0;
  transitions_test::end_point(e1, ex, ey);
  EXPECT_NEAR(ex, e2.x, tol);
  EXPECT_NEAR(ey, e2.y, tol);
  EXPECT_NEAR(std::remainder(e1.curve().heading(e1.l) - e2.curve().heading(0.0), 2.0 * M_PI), 0.0,
              1e-9);
}

// A solved double connection: G2 at every joint, element 1 leaving circle
// 1 and element 4 reaching circle 2, A and B on the intermediate circle,
// the arc from A to B of radius |RA| turning with RA's sign over LA.
void expect_double(const Route& o, bool s, bool mirrored, f64 x1, f64 y1, f64 x2, f64 y2, f64 rm,
                   f64 tol) {
  const f64 k = mirrored ? -1.0 : 1.0;
  EXPECT_GT(k * o.e[0].r1, 0.0);
  for (i32 i = 1; i < 4; ++i) EXPECT_GT((s ? -k : k) * o.e[i].r1, 0.0) << i;
  EXPECT_NEAR(o.ra, (s ? -k : k) * rm, 1e-9 * rm);
  expect_centre(o.e[0], 0.0, x1, y1, tol);
  expect_straight_joint(o.e[0], o.e[1], tol);
  expect_straight_joint(o.e[2], o.e[3], tol);
  expect_centre(o.e[3], o.e[3].l, x2, y2, tol);
  // The intermediate circle: element 2 ends at A and element 3 starts at B
  // on it, with the same centre of curvature.
  f64 ax = 0, ay = 0, mx = 0, my = 0;
  transitions_test::end_point(o.e[1], ax, ay);
  EXPECT_NEAR(ax, o.xa, tol);
  EXPECT_NEAR(ay, o.ya, tol);
  EXPECT_NEAR(o.e[2].x, o.xb, 1e-12);
  EXPECT_NEAR(o.e[2].y, o.yb, 1e-12);
  o.e[1].curve().centre(o.e[1].l, mx, my);
  expect_centre(o.e[2], 0.0, mx, my, tol);
  // The arc turns from A to B clockwise for RA > 0.
  f64 turn = std::atan2(o.yb - my, o.xb - mx) - std::atan2(o.ya - my, o.xa - mx);
  if (o.ra > 0) turn = -turn;
  turn = std::fmod(turn, 2 * M_PI);
  if (turn < -1e-12) turn += 2 * M_PI;
  EXPECT_NEAR(o.la, rm * turn, 1e-7 * rm) << o.la;
}

TEST(DoubleConnections, DoubleConnectionThroughAnIntermediateCircle) {
  // Circle 1 (0, 0, 100), L 50, 60 into RM 200, L 60, 40 into circle 2 of
  // radius 50: the chain without an arc spans 149.43173; circle 2 30
  // farther away needs an arc of 57.80219, 30 nearer one of 860.32227.
  struct Case {
    bool s;
    f64 d, la;  // la > 0: the arc worked out by hand
  } cases[] = {
      {false, 179.43173, 57.80219},
      {false, 119.43173, 860.32227},
      {true, 260.0, -1},
      {true, 200.0, -1},
  };
  for (const Case& c : cases) {
    f64 mx = 0, my = 0, ex = 0, ey = 0;
    integrated_chain(c.s, 100, 50, 60, 200, 60, 40, 50, mx, my, ex, ey);
    if (!c.s) {
      EXPECT_NEAR(std::hypot(ex, ey), 149.43173, 5e-6);
    }
    const f64 la = integrated_arc(c.s, 200, mx, my, ex, ey, c.d);
    if (c.la > 0) {
      EXPECT_NEAR(la, c.la, 5e-5);
    }
    // Circle 2 placed anywhere at that distance.
    const f64 x1 = 500, y1 = -300, x2 = x1 + 0.6 * c.d, y2 = y1 - 0.8 * c.d;
    for (const i32 side : {1, 2, 0}) {
      Route o;
      ASSERT_EQ(double_connection(c.s, x1, y1, 100, x2, y2, 50, 50, 60, 200, 60, 40, side, o), 0)
          << c.s << " " << c.d << " " << side;
      EXPECT_NEAR(o.la, la, 1e-6) << c.s << " " << c.d << " " << side;
      expect_double(o, c.s, side != 1, x1, y1, x2, y2, 200, 1e-7);
      EXPECT_NEAR(o.e[0].l, 50, 1e-9);
      EXPECT_NEAR(o.e[1].l, 60, 1e-9);
      EXPECT_NEAR(o.e[2].l, 60, 1e-9);
      EXPECT_NEAR(o.e[3].l, 40, 1e-9);
    }
  }
}

TEST(DoubleConnections, MirroredDoubleConnectionAndNoArc) {
  // Across the line of centres y = 0 the mirror image is (x, -y).
  for (const bool s : {false, true}) {
    Route a, b;
    ASSERT_EQ(double_connection(s, 0, 0, 100, 230, 0, 50, 50, 60, 200, 60, 40, 1, a), 0);
    ASSERT_EQ(double_connection(s, 0, 0, 100, 230, 0, 50, 50, 60, 200, 60, 40, 2, b), 0);
    for (i32 i = 0; i < 4; ++i) {
      EXPECT_NEAR(b.e[i].r1, -a.e[i].r1, 1e-9 * std::fabs(a.e[i].r1));
      EXPECT_EQ(b.e[i].r2, a.e[i].r2);
      EXPECT_EQ(b.e[i].l, a.e[i].l);
      EXPECT_NEAR(b.e[i].x, a.e[i].x, 1e-9);
      EXPECT_NEAR(b.e[i].y, -a.e[i].y, 1e-9);
      EXPECT_NEAR(b.e[i].dx, a.e[i].dx, 1e-9);
      EXPECT_NEAR(b.e[i].dy, -a.e[i].dy, 1e-9);
    }
    EXPECT_NEAR(b.xa, a.xa, 1e-9);
    EXPECT_NEAR(b.ya, -a.ya, 1e-9);
    EXPECT_NEAR(b.xb, a.xb, 1e-9);
    EXPECT_NEAR(b.yb, -a.yb, 1e-9);
    EXPECT_EQ(b.ra, -a.ra);
    EXPECT_EQ(b.la, a.la);
    // Circle 2 where the chain ends without an arc: A = B and LA = 0.
    Element e[4];
    f64 mx = 0, my = 0, ex = 0, ey = 0;
    auto build = s ? SUC_SS_BUILD : SUC_UU_BUILD;
    ASSERT_EQ(build(0, 0, 100, 50, 60, 200, 60, 40, 50, e[0].r1, e[0].r2, e[0].l, e[0].x, e[0].y,
                    e[0].dx, e[0].dy, e[1].r1, e[1].r2, e[1].l, e[1].x, e[1].y, e[1].dx, e[1].dy,
                    mx, my, e[2].r1, e[2].r2, e[2].l, e[2].x, e[2].y, e[2].dx, e[2].dy, e[3].r1,
                    e[3].r2, e[3].l, e[3].x, e[3].y, e[3].dx, e[3].dy, ex, ey),
              0);
    Route n;
    ASSERT_EQ(double_connection(s, 0, 0, 100, std::hypot(ex, ey), 0, 50, 50, 60, 200, 60, 40, 1, n),
              0);
    EXPECT_EQ(n.la, 0.0);
    EXPECT_NEAR(n.xa, n.xb, 1e-9);
    EXPECT_NEAR(n.ya, n.yb, 1e-9);
    expect_double(n, s, false, 0, 0, std::hypot(ex, ey), 0, 200, 1e-7);
  }
}

TEST(DoubleConnections, RefusedDoubleConnections) {
  // The chains of the figure (L 50, 60, RM 200, L 60, 40): the U chain's
  // intermediate centre M lies 113.8 from C1 and its end centre 157.5 from
  // M, so circle 2 can lie between 43.7 and 271.4 from circle 1, the circle
  // about C1 lying inside the circle about M below and around it above;
  // the S chain's M lies 306.7 from C1 and its end centre 157.5 from M, so
  // below 149.2 the two circles lie apart.
  struct Case {
    bool s;
    f64 x2, r1, l1, l2, rm, r2;
    i32 code;
  } cases[] = {
      {true, 100, 100, 50, 60, 200, 50, 1},  // too near for the S chain to turn to
      {false, 1000, 100, 50, 60, 200, 50, 2},
      {false, 5, 100, 50, 60, 200, 50, 2},
      {false, 0, 100, 50, 60, 200, 50, 2},  // concentric circles
      {false, 230, 100, 2 * M_PI * 100, 60, 200, 50, suc::kChainNotLaid},
      {true, 230, 100, 50, 6.27 * 200, 200, 50, suc::kChainNotLaid},
      {false, 230, 100, 50, 60, 200, 50, 0},
      {false, 230, 0, 50, 60, 200, 50, suc::kChainBadInput},
      {false, 230, 100, 50, 60, 1e6, 50, suc::kChainBadInput},
      {true, 230, 100, -50, 60, 200, 50, suc::kChainBadInput},
      {false, NAN, 100, 50, 60, 200, 50, suc::kChainBadInput},
      {false, 230, 100, 50, 60, 200, INFINITY, suc::kChainBadInput},
  };
  for (const Case& c : cases) {
    Route o;
    EXPECT_EQ(double_connection(c.s, 0, 0, c.r1, c.x2, 0, c.r2, c.l1, c.l2, c.rm, 60, 40, 2, o),
              c.code)
        << c.s << " " << c.x2 << " " << c.r1 << " " << c.l1 << " " << c.l2 << " " << c.rm << " "
        << c.r2;
    EXPECT_EQ(o.untouched(), c.code != 0);
  }
}

TEST(DoubleConnections, TurningOntoACircleBothWays) {
  // Q = (7, 0) about M = (4, 0) onto the circle of radius 5 about the
  // origin: (4, 3) a quarter turn counter-clockwise, (4, -3) a quarter turn
  // clockwise.
  f64 x = kU, y = kU;
  i32 code = -1;
  SUC_ROTATE_TO_CENTRE_CCW(0, 0, 5, 4, 0, 7, 0, x, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
  CCT_ROTATE_TO_CENTRE(0, 0, 5, 4, 0, 7, 0, x, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(x, 4, 1e-12);
  EXPECT_NEAR(y, -3, 1e-12);
  // Already on the circle; circles apart; one inside the other.
  SUC_ROTATE_TO_CENTRE_CCW(0, 0, 5, 4, 0, 4, 3, x, y, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(x, 4.0);
  EXPECT_EQ(y, 3.0);
  x = y = kU;
  SUC_ROTATE_TO_CENTRE_CCW(0, 0, 5, 20, 0, 23, 0, x, y, code);
  EXPECT_EQ(code, 1);
  SUC_ROTATE_TO_CENTRE_CCW(0, 0, 50, 4, 0, 7, 0, x, y, code);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(x, kU);
}

TEST(DoubleConnections, LengthBoundsAndLargestDistance) {
  const auto longest = [](f64 r) { return 2.0 * f32(3.13f) * r * (1.0 - r / 1e5); };
  for (const bool s : {false, true}) {
    f64 b[9];
    for (f64& v : b) v = kU;
    auto lim = s ? SUC_SS_LIMIT : SUC_UU_LIMIT;
    ASSERT_EQ(lim(100, 50, 200, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]), 0);
    const f64 want[8] = {1, longest(100), 1, longest(200), 1, longest(200), 1, longest(50)};
    for (i32 i = 0; i < 8; ++i) EXPECT_NEAR(b[i], want[i], 1e-9 * want[i]) << i;
    EXPECT_EQ(b[2], b[4]);
    EXPECT_EQ(b[3], b[5]);
    f64 mx = 0, my = 0, ex = 0, ey = 0;
    integrated_chain(s, 100, b[1], b[3], 200, b[5], b[7], 50, mx, my, ex, ey);
    EXPECT_NEAR(b[8], std::hypot(ex, ey), 1e-6) << s;
    for (f64& v : b) v = kU;
    EXPECT_EQ(lim(100, 50, 1e5, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]),
              usw::kNoLengths);
    EXPECT_EQ(lim(100, NAN, 200, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]),
              usw::kNoLengths);
    for (const f64 v : b) EXPECT_EQ(v, kU);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_double_connections
