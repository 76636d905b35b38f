// The double U and S connections and their pair steps against clothoids
// integrated from their definition (support/clothoid_oracle.hpp): a pair
// step leaves a circle with its centre of curvature at the circle's centre,
// runs down to curvature 0 and at once up to the next radius, and the
// circle it reaches is centred at the centre of curvature of its end.
#include "alignment/transitions/double_connections.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/records.hpp"

namespace tarvik {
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

}  // namespace
}  // namespace tarvik
