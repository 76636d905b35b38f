// Clothoids fitted between two points, against the clothoid integrated
// numerically: the carried shape starts at P1, ends at P2 and is the shape
// scaled by |P1P2| over the shape's own chord; the searched clothoid leaves
// P1 along the given tangent with the wanted start radius and ends at P2.
#include "alignment/transitions/point_fits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_point_fits {

namespace {

using transitions_test::Element;
using transitions_test::end_point;
using transitions_test::expect_centre;
using transitions_test::kU;

constexpr f64 kStraightR = 1e20;

// The shape's own chord: the distance from start to end of the clothoid
// whose curvature runs linearly from 1/r1 to 1/r2 over l.
f64 chord_of(f64 r1, f64 r2, f64 l) {
  f64 x = 0.0, y = 0.0, th = 0.0;
  oracle::element_end(r1 > 1e9 ? kStraightR : r1, r2 > 1e9 ? kStraightR : r2, l, 0.0, 0.0, 0.0, x,
                      y, th);
  return std::hypot(x, y);
}

struct Fit {
  f64 lmax = kU, xc1 = kU, yc1 = kU, xc2 = kU, yc2 = kU;
  Element e;
};

i32 carry(f64 r1, f64 x1, f64 y1, f64 r2, f64 x2, f64 y2, i32 t, f64 l, Fit& f) {
  return CCT_CIRCLE_CLOTHOID_SIDE(r1, x1, y1, r2, x2, y2, t, l, f.lmax, f.xc1, f.yc1, f.xc2, f.yc2,
                                  f.e.r1, f.e.r2, f.e.l, f.e.x, f.e.y, f.e.dx, f.e.dy);
}

struct CarryCase {
  f64 r1, r2, l;
  i32 t;
  f64 x1, y1, x2, y2;
};
const CarryCase kCarry[] = {
    {200, 100, 60, 1, 1000, 2000, 1100, 1950},  // sharper end, clockwise
    {200, 100, 60, 2, 1000, 2000, 1100, 1950},  // the same counter-clockwise
    {150, 600, 90, 1, -50, 30, -10, -200},      // flatter end
    {2e9, 250, 80, 1, 0, 0, 300, 40},           // from a straight
    {2e9, 250, 80, 2, 0, 0, 300, 40},
    {400, 5e9, 120, 1, 7, 7, -60, 90},  // into a straight
    {400, 5e9, 120, 2, 7, 7, -60, 90},
};

TEST(PointFits, ShapeCarriedOntoTheChord) {
  for (const CarryCase& c : kCarry) {
    SCOPED_TRACE(c.r1);
    SCOPED_TRACE(c.t);
    Fit f;
    ASSERT_EQ(carry(c.r1, c.x1, c.y1, c.r2, c.x2, c.y2, c.t, c.l, f), 0);
    const f64 k = std::hypot(c.x2 - c.x1, c.y2 - c.y1) / chord_of(c.r1, c.r2, c.l);
    EXPECT_NEAR(f.e.l, c.l * k, 1e-9 * c.l * k);
    EXPECT_NEAR(f.e.x, c.x1, 1e-9);
    EXPECT_NEAR(f.e.y, c.y1, 1e-9);
    f64 ex = 0.0, ey = 0.0;
    end_point(f.e, ex, ey);
    EXPECT_NEAR(ex, c.x2, 1e-6);
    EXPECT_NEAR(ey, c.y2, 1e-6);
    // Turn sense: clockwise turns the heading down.
    const oracle::Curve cv = f.e.curve();
    const f64 turn = cv.heading(f.e.l) - cv.heading(0.0);
    if (c.t == 1) {
      EXPECT_LT(turn, 0.0);
    } else {
      EXPECT_GT(turn, 0.0);
    }
    if (c.r1 > 1e9 || c.r2 > 1e9) {
      EXPECT_EQ(f.lmax, kU);
    }
    if (c.r1 < 1e9) {
      EXPECT_NEAR(std::fabs(f.e.r1), c.r1 * k, 1e-9 * c.r1 * k);
      expect_centre(f.e, 0.0, f.xc1, f.yc1, 1e-6);
    } else {
      EXPECT_GT(std::fabs(f.e.r1), 1e9);
      EXPECT_EQ(f.xc1, kU);
      EXPECT_EQ(f.yc1, kU);
    }
    if (c.r2 < 1e9) {
      EXPECT_NEAR(f.e.r2, c.r2 * k, 1e-9 * c.r2 * k);
      expect_centre(f.e, f.e.l, f.xc2, f.yc2, 1e-6);
    } else {
      EXPECT_GT(f.e.r2, 1e9);
      EXPECT_EQ(f.xc2, kU);
      EXPECT_EQ(f.yc2, kU);
    }
  }
}

TEST(PointFits, WorkedFigureAndChordScale) {
  // R1 200, R2 100, L 60 clockwise spans a chord of 59.49133; carried onto
  // (1000, 2000) -> (1100, 1950), |P1P2| = 111.80340, the length becomes
  // 60 * 111.80340 / 59.49133.
  EXPECT_NEAR(chord_of(200, 100, 60), 59.49133, 5e-6);
  Fit f;
  ASSERT_EQ(carry(200, 1000, 2000, 100, 1100, 1950, 1, 60, f), 0);
  EXPECT_NEAR(f.e.l, 112.75935, 5e-6);
  // LMAX between 200 and 100: 2.5065^2 * 100 * (1 - 100 / 200).
  EXPECT_NEAR(f.lmax, 2.5065 * 2.5065 * 100 * 0.5, 1e-3);

  // A chord as long as the shape's keeps L and the radii; twice as long
  // doubles them.
  const f64 ch = chord_of(300, 120, 100);
  for (const f64 scale : {1.0, 2.0}) {
    Fit g;
    ASSERT_EQ(carry(300, 5, 5, 120, 5 + 0.6 * ch * scale, 5 - 0.8 * ch * scale, 1, 100, g), 0);
    EXPECT_NEAR(g.e.l, 100 * scale, 1e-9);
    EXPECT_NEAR(g.e.r1, 300 * scale, 1e-9);
    EXPECT_NEAR(g.e.r2, 120 * scale, 1e-9);
  }
}

TEST(PointFits, ShapesThatCannotBeCarried) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Bad {
    f64 r1, r2, l, x2;
    i32 code;
    bool lmax;  // LMAX written
    i32 t = 1;
  };
  const Bad cases[] = {
      {2e9, 3e9, 50, 100, cct::kFitBothStraight, false},
      {200, 100, 400, 100, cct::kFitNotBuilt, true},   // above LMAX = 314.13
      {200, 100, 0.05, 100, cct::kFitNoChord, false},  // no chord to scale
      {2e9, 100, 0.05, 100, cct::kFitNoChord, false},
      {200, 100, 60, 0, cct::kFitNoChord, false},  // P1 = P2
      {-200, 100, 60, 100, cct::kFitBadInput, false},
      {200, 100, -1, 100, cct::kFitBadInput, false},
      {200, nan, 60, 100, cct::kFitBadInput, false},
      {200, 100, 60, nan, cct::kFitBadInput, false},
      {200, 100, 60, 100, cct::kFitBadInput, false, 0},  // no turn sense
      {2e9, 100, 60, 100, cct::kFitBadInput, false, -2},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.l);
    Fit f;
    EXPECT_EQ(carry(b.r1, 0, 0, b.r2, b.x2, 0, b.t, b.l, f), b.code);
    EXPECT_TRUE(f.e.untouched());
    EXPECT_EQ(f.xc1, kU);
    EXPECT_EQ(f.xc2, kU);
    if (b.lmax) {
      EXPECT_NEAR(f.lmax, 2.5065 * 2.5065 * 50, 1e-3);
    } else {
      EXPECT_EQ(f.lmax, kU);
    }
  }
}

i32 search(f64 x1, f64 y1, f64 x2, f64 y2, f64 dx, f64 dy, f64 v, Element& e) {
  return CCT_AUX_SEARCH(x1, y1, x2, y2, dx, dy, v, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy);
}

TEST(PointFits, StartRadiusSearch) {
  // P2 is the end of the clothoid leaving (0, 0) at heading 0.3 with radius
  // 400 and tightening to 150 over 120. The fit picks its shape from a grid:
  // its start tangent follows the given one only to about 0.01 rad, and its
  // start radius runs with the vertex in teeth, falling along each and
  // jumping upwards between them by up to a few per cent (about 11 per cent
  // between 72 and 74 along the tangent, where the fit changes its kind of
  // shape). The halving closes on the jump over the wanted radius, met
  // within 0.005 only when a trial lands on it; the fit there is the answer.
  const f64 th0 = 0.3;
  f64 x2 = 0.0, y2 = 0.0, th = 0.0;
  oracle::element_end(400, 150, 120, 0, 0, th0, x2, y2, th);
  const f64 dx = 3 * std::cos(th0), dy = 3 * std::sin(th0);
  for (const f64 v : {270.0, 280.0, 300.0, 320.0, 350.0, 400.0}) {
    SCOPED_TRACE(v);
    Element e;
    ASSERT_EQ(search(0, 0, x2, y2, dx, dy, v, e), 0);
    EXPECT_NEAR(std::fabs(e.r1), v, 0.05 * v);
    EXPECT_GT(e.r1, 0.0);  // clockwise, as the given clothoid
    EXPECT_NEAR(e.x, 0.0, 1e-9);
    EXPECT_NEAR(e.y, 0.0, 1e-9);
    EXPECT_NEAR(std::atan2(e.dy, e.dx), th0, 0.01);
    f64 ex = 0.0, ey = 0.0;
    end_point(e, ex, ey);
    EXPECT_NEAR(ex, x2, 1e-6);
    EXPECT_NEAR(ey, y2, 1e-6);
  }
}

TEST(PointFits, StartRadiusSearchFirstFitAndFailures) {
  // The fit at the first vertex, 0.625 |P1P2| along the tangent, already
  // has the wanted radius: it is the answer.
  const f64 x2 = 100, y2 = 0, dx = 1, dy = 0.4;
  const f64 d = 100, u = 0.625 * d / std::hypot(dx, dy);
  Element first;
  ASSERT_EQ(CLO_FIT_3PT(0, 0, x2, y2, u * dx, u * dy, first.r1, first.r2, first.l, first.x, first.y,
                        first.dx, first.dy),
            0);
  Element e;
  ASSERT_EQ(search(0, 0, x2, y2, dx, dy, std::fabs(first.r1), e), 0);
  EXPECT_NEAR(e.r1, first.r1, 1e-9 * first.r1);
  EXPECT_NEAR(e.l, first.l, 1e-9 * first.l);

  // Direction (4, 3): the first vertex (50, 37.5) has equal tangents, only
  // an arc fits.
  Element f;
  EXPECT_EQ(search(0, 0, 100, 0, 4, 3, 200, f), cct::kAuxFitFailed);
  EXPECT_TRUE(f.untouched());

  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Bad {
    f64 x2, dx, dy, v;
  };
  for (const Bad& b : {Bad{0, 1, 0, 100}, Bad{100, 0, 0, 100}, Bad{100, 1, 0.2, 0},
                       Bad{100, nan, 0.2, 100}, Bad{100, 1, 0.2, nan}}) {
    Element g;
    EXPECT_EQ(search(0, 0, b.x2, 0, b.dx, b.dy, b.v, g), cct::kAuxBadInput);
    EXPECT_TRUE(g.untouched());
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_point_fits
