// The pieces of the U and S length window against routes integrated from
// their definition: a route of the lengths L1, L2 leaves circle 1 with its
// centre of curvature at C1, runs tangent into a straight of length T and
// on into circle 2, whose centre is the centre of curvature at its end. The
// centre distances of the shortest and of the longest routes of R1 100,
// R2 50, T 30 are U [58.8299, 396.7092] and S [153.1711, 501.1257].
#include "alignment/transitions/us_range.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_us_range {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

// The length bounds of a clothoid from a straight into R (the larger radius
// counted as 1e5).
f64 longest(f64 r) { return 2.0 * f32(3.13f) * r * (1.0 - r / 100000.0); }

// Centre distance of the route laid from the end of clothoid 1 on the x
// axis: clothoid 1 of length l1 comes from circle 1 and ends at the origin
// heading +x, the straight runs to (t, 0), clothoid 2 turns clockwise (U)
// or counter-clockwise (S) into r2.
f64 route_distance(f64 r1, f64 r2, f64 l1, f64 l2, f64 t, bool s_shape) {
  // Clothoid 1 travelled backwards from the origin: heading -x, turning
  // counter-clockwise into r1.
  const oracle::Curve back(-1e20, r1, l1, 0.0, 0.0, -1.0, 0.0, 0.0);
  const oracle::Curve c2(s_shape ? -1e20 : 1e20, r2, l2, t > 0.0 ? t : 0.0, 0.0, 1.0, 0.0, 0.0);
  f64 ax = 0, ay = 0, bx = 0, by = 0;
  back.centre(l1, ax, ay);
  c2.centre(l2, bx, by);
  return std::hypot(bx - ax, by - ay);
}

struct Range {
  f64 dmin = kU, dmax = kU, lmin1 = kU, lmax1 = kU, lmin2 = kU, lmax2 = kU;
};

i32 l1_range(bool s_shape, f64 r1, f64 r2, f64 t, Range& g) {
  return s_shape ? SUC_S_L1_RANGE(r1, r2, t, g.dmin, g.dmax, g.lmin1, g.lmax1, g.lmin2, g.lmax2)
                 : SUC_U_L1_RANGE(r1, r2, t, g.dmin, g.dmax, g.lmin1, g.lmax1, g.lmin2, g.lmax2);
}

TEST(UsRange, DistanceWindowOfTheShortestAndLongestRoutes) {
  struct Case {
    bool s;
    f64 r1, r2, t, dmin, dmax;  // dmin, dmax < 0: from the integrated routes only
  } cases[] = {
      {false, 100, 50, 30, 58.8299, 396.7092},
      {true, 100, 50, 30, 153.1711, 501.1257},
      {false, 40, 400, 0, -1, -1},
      {true, 40, 400, -5, -1, -1},
      {false, 250, 250, 120, -1, -1},
  };
  for (const Case& c : cases) {
    Range g;
    ASSERT_EQ(l1_range(c.s, c.r1, c.r2, c.t, g), 0);
    EXPECT_EQ(g.lmin1, 1.0);
    EXPECT_EQ(g.lmin2, 1.0);
    EXPECT_NEAR(g.lmax1, longest(c.r1), 1e-9 * c.r1);
    EXPECT_NEAR(g.lmax2, longest(c.r2), 1e-9 * c.r2);
    EXPECT_NEAR(g.dmin, route_distance(c.r1, c.r2, 1.0, 1.0, c.t, c.s), 1e-7) << c.r1 << " " << c.s;
    EXPECT_NEAR(g.dmax, route_distance(c.r1, c.r2, g.lmax1, g.lmax2, c.t, c.s), 1e-7);
    if (c.dmin > 0) {
      EXPECT_NEAR(g.dmin, c.dmin, 1e-4);
      EXPECT_NEAR(g.dmax, c.dmax, 1e-4);
    }
  }
  // A radius near the cap of the length bounds admits no length.
  Range g;
  EXPECT_EQ(l1_range(false, 100000.0, 50.0, 0.0, g), usw::kNoLengths);
  EXPECT_EQ(l1_range(true, 50.0, -3.0, 0.0, g), usw::kNoLengths);
  EXPECT_EQ(g.dmin, kU);
}

// The route along P1 -> P2 (not on an axis): clothoid 1 leaves circle 1
// with its centre of curvature at c1 and ends at P1 heading towards P2;
// clothoid 2 starts T further on and ends with its centre at c2.
TEST(UsRange, RangeEdgeRoutesAlongAnyLine) {
  const f64 x1 = 1200.5, y1 = -340.25, x2 = 900.0, y2 = 60.0;
  const f64 len = std::hypot(x2 - x1, y2 - y1), ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  for (const bool s : {false, true}) {
    for (const f64 t : {0.0, 25.0, -10.0}) {
      f64 c1x = kU, c1y = kU, c2x = kU, c2y = kU;
      Element e1, e2;
      auto edge = s ? SUC_S_RANGE_EDGE : SUC_U_RANGE_EDGE;
      ASSERT_EQ(edge(x1, y1, x2, y2, 80.0, 35.0, 60.0, 45.0, t, c1x, c1y, c2x, c2y, e1.r1, e1.r2,
                     e1.l, e1.x, e1.y, e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy),
                0);
      EXPECT_NEAR(e1.r1, 80.0, 1e-9);  // leaves circle 1 clockwise
      EXPECT_NEAR(e1.l, 60.0, 1e-9);
      expect_centre(e1, 0.0, c1x, c1y, 1e-7);
      f64 ex = 0, ey = 0;
      transitions_test::end_point(e1, ex, ey);
      EXPECT_NEAR(ex, x1, 1e-7);
      EXPECT_NEAR(ey, y1, 1e-7);
      EXPECT_NEAR(std::cos(e1.curve().heading(e1.l)), ux, 1e-9);
      EXPECT_NEAR(std::sin(e1.curve().heading(e1.l)), uy, 1e-9);
      const f64 run = t > 0.0 ? t : 0.0;
      EXPECT_NEAR(e2.x, x1 + run * ux, 1e-9);
      EXPECT_NEAR(e2.y, y1 + run * uy, 1e-9);
      EXPECT_EQ(e2.r1 > 0.0, !s);  // U clockwise, S counter-clockwise
      expect_centre(e2, e2.l, c2x, c2y, 1e-7);
      // The centres lie on the same side of the line (U) or on both sides (S).
      const f64 side1 = (c1x - x1) * uy - (c1y - y1) * ux,
                side2 = (c2x - x1) * uy - (c2y - y1) * ux;
      EXPECT_EQ(side1 * side2 > 0.0, !s);
    }
  }
  // A clothoid 2 that would turn more than 3.13 rad: nothing written.
  f64 c1x = kU, c1y = kU, c2x = kU, c2y = kU;
  Element e1, e2;
  EXPECT_EQ(SUC_U_RANGE_EDGE(0, 0, 500, 0, 80.0, 10.0, 60.0, 70.0, 0.0, c1x, c1y, c2x, c2y, e1.r1,
                             e1.r2, e1.l, e1.x, e1.y, e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y,
                             e2.dx, e2.dy),
            1);
  EXPECT_EQ(c1x, kU);
  EXPECT_TRUE(e1.untouched());
}

// The forward route from a circle and the end search: the end found has a
// route whose centre distance meets |C1C2| within 0.1 once the 0.1 margin
// is taken off the halved length.
TEST(UsRange, ForwardRouteAndOneEndOfTheWindow) {
  for (const bool s : {false, true}) {
    Element e1, e2;
    f64 cx = kU, cy = kU;
    auto fwd = s ? SUC_S_FORWARD : SUC_U_FORWARD;
    ASSERT_EQ(fwd(10.0, 20.0, 90.0, 70.0, 55.0, 15.0, 40.0, e1.r1, e1.r2, e1.l, e1.x, e1.y, e1.dx,
                  e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy, cx, cy),
              0);
    expect_centre(e1, 0.0, 10.0, 20.0, 1e-7);
    EXPECT_NEAR(std::cos(e1.curve().heading(e1.l)), 1.0, 1e-12);  // ends heading +x
    f64 ex = 0, ey = 0;
    transitions_test::end_point(e1, ex, ey);
    EXPECT_NEAR(e2.x, ex + 15.0, 1e-7);
    EXPECT_NEAR(e2.y, ey, 1e-7);
    expect_centre(e2, e2.l, cx, cy, 1e-7);
    EXPECT_NEAR(std::hypot(cx - 10.0, cy - 20.0), route_distance(90.0, 40.0, 70.0, 55.0, 15.0, s),
                1e-7);
  }

  // Circles 300 apart, R1 100, R2 50, T 30: within [dmin, dmax] of both
  // shapes; the end with the shortest clothoid at circle 1.
  struct Case {
    bool s;
    f64 d;
  } cases[] = {{false, 300.0}, {true, 300.0}, {false, 80.0}, {true, 480.0}};
  for (const Case& c : cases) {
    Range g;
    ASSERT_EQ(l1_range(c.s, 100.0, 50.0, 30.0, g), 0);
    f64 l1 = kU, l2 = kU;
    auto pick = c.s ? SUC_S_L1_PICK : SUC_U_L1_PICK;
    const f64 x2 = 5.0 + c.d * 0.6, y2 = -7.0 + c.d * 0.8;
    ASSERT_EQ(
        pick(5.0, -7.0, 100.0, x2, y2, 50.0, 30.0, g.lmin1, g.lmax1, g.lmin2, g.lmax2, l1, l2), 0);
    const f64 first = route_distance(100.0, 50.0, 1.0, g.lmax2, 30.0, c.s);
    if (first < c.d) {
      EXPECT_EQ(l2, g.lmax2);
      EXPECT_NEAR(route_distance(100.0, 50.0, l1 - f32(0.1f), l2, 30.0, c.s), c.d, 0.1 + 1e-6);
    } else {
      EXPECT_EQ(l1, 1.0);
      EXPECT_NEAR(route_distance(100.0, 50.0, l1, l2 + f32(0.1f), 30.0, c.s), c.d, 0.1 + 1e-6);
    }
  }
  // Out of reach: the halving closes its bracket without a match.
  f64 l1 = kU, l2 = kU;
  EXPECT_EQ(SUC_U_L1_PICK(0, 0, 100.0, 5000.0, 0, 50.0, 30.0, 1.0, 600.0, 1.0, 300.0, l1, l2),
            usw::kSearchFailed);
  EXPECT_EQ(l1, kU);
  EXPECT_EQ(SUC_S_L1_PICK(0, 0, 100.0, 1e300, 0, 50.0, 30.0, 1.0, 600.0, 1.0, 300.0, l1, l2),
            usw::kSearchFailed);
  EXPECT_EQ(SUC_U_L1_PICK(0, 0, 100.0, NAN, 0, 50.0, 30.0, 1.0, 600.0, 1.0, 300.0, l1, l2),
            usw::kSearchFailed);
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_us_range
