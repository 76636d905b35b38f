// Two clothoids through a given intermediate radius, against the clothoids
// integrated numerically: the chain leaves circle 1 with its centre of
// curvature at C1, the two clothoids meet with position, heading and the
// centre of curvature of radius RM in common, and the chain ends with its
// centre of curvature at C2. The solved length is compared with a root
// search of the test's own over the integrated chain.
#include "alignment/transitions/via_radius.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "alignment/transitions/chain_oracle.hpp"
#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_via_radius {

namespace {

using transitions_test::chain_distance;
using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::expect_g2_joint;
using transitions_test::kU;

enum class Form { A5, E5, A6, E6 };

i32 run(Form f, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L, f64 RM, i32 side, Element& a,
        Element& b) {
  switch (f) {
    case Form::A5:
      return CCT_VIA_RADIUS(x1, y1, R1, x2, y2, R2, L, RM, side, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                            a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
    case Form::E5:
      return CCT_VIA_RADIUS_IN(x1, y1, R1, x2, y2, R2, L, RM, side, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                               a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
    case Form::A6:
      return CCT_VIA_RADIUS_REV(x1, y1, R1, x2, y2, R2, L, RM, side, a.r1, a.r2, a.l, a.x, a.y,
                                a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
    case Form::E6:
      return CCT_VIA_RADIUS_IN_REV(x1, y1, R1, x2, y2, R2, L, RM, side, a.r1, a.r2, a.l, a.x, a.y,
                                   a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
  }
  return -1;
}

// Largest clothoid length between two radii by the hand formula of the
// length bounds: 6.26 Rmin (1 - Rmin / Rmax), Rmax capped at 1e5.
f64 length_bound(f64 a, f64 b) {
  const f64 mn = std::fmin(a, b), mx = std::fmin(std::fmax(a, b), 1e5);
  return 2.0 * 3.130000114440918 * mn * (1.0 - mn / mx);
}

struct Case {
  f64 x1, y1, R1, x2, y2, R2, L, RM;
};

// Crossing circles for both ranges: outer RM above both radii, inner below.
const std::vector<Case> kOuter = {
    {0.0, 0.0, 100.0, 120.0, 0.0, 80.0, 80.0, 600.0},
    {-30.0, 40.0, 100.0, 90.0, 200.0, 250.0, 120.0, 1000.0},
};
const std::vector<Case> kInner = {
    {0.0, 0.0, 100.0, 0.0, 80.0, 120.0, 30.0, 40.0},
    {10.0, 10.0, 200.0, 130.0, 100.0, 150.0, 40.0, 50.0},
};

void expect_chain(Form f, const Case& c, i32 side, const Element& a, const Element& b) {
  const f64 D = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
  const f64 tol = 1e-6 * (1.0 + D);
  const f64 sign = side == 1 ? 1.0 : -1.0;
  EXPECT_NEAR(a.r1, sign * c.R1, 1e-6 * c.R1);
  EXPECT_NEAR(a.r2, c.RM, 1e-6 * c.RM);
  EXPECT_NEAR(b.r1, sign * c.RM, 1e-6 * c.RM);
  EXPECT_NEAR(b.r2, c.R2, 1e-6 * c.R2);
  expect_centre(a, 0.0, c.x1, c.y1, tol);
  expect_g2_joint(a, b, tol);
  expect_centre(b, b.l, c.x2, c.y2, tol);
  // The given length, and the solved one against the test's own root.
  const bool at1 = f == Form::A5 || f == Form::E5;
  const f64 ra = at1 ? c.R1 : c.R2, rb = at1 ? c.R2 : c.R1;
  const f64 root = transitions_test::bisect(
      [&](f64 l) { return chain_distance(ra, c.RM, c.L, rb, l); }, D, 1e-3, length_bound(c.RM, rb));
  EXPECT_NEAR(at1 ? a.l : b.l, c.L, 1e-6 * c.L);
  EXPECT_NEAR(at1 ? b.l : a.l, root, 1e-6 * root);
}

TEST(ViaRadius, JoinsTheCirclesWithG2) {
  for (const Form f : {Form::A5, Form::E5, Form::A6, Form::E6}) {
    const bool outer = f == Form::A5 || f == Form::A6;
    for (const Case& c : outer ? kOuter : kInner) {
      for (const i32 side : {1, 2, 0}) {
        SCOPED_TRACE(testing::Message()
                     << "form " << static_cast<int>(f) << " R1 " << c.R1 << " side " << side);
        Element a, b;
        ASSERT_EQ(run(f, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L, c.RM, side, a, b), 0);
        expect_chain(f, c, side, a, b);
      }
    }
  }
}

// RM at 999999 or above: the U connection, its radii at the inflection set
// to RM (signed by the turn of element 2).
TEST(ViaRadius, InfiniteRadiusIsTheUConnection) {
  const f64 x1 = 0, y1 = 0, R1 = 100, x2 = 262, y2 = 0, R2 = 150, L = 60;
  for (const f64 RM : {999999.0, 1e20}) {
    for (const i32 side : {1, 2}) {
      Element a, b;
      ASSERT_EQ(CCT_VIA_RADIUS(x1, y1, R1, x2, y2, R2, L, RM, side, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                               a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy),
                0);
      EXPECT_EQ(a.r2, RM);
      EXPECT_EQ(b.r1, side == 1 ? RM : -RM);
      expect_centre(a, 0.0, x1, y1, 1e-6);
      expect_centre(b, b.l, x2, y2, 1e-6);
    }
  }
  // No U connection: code 1.
  Element a, b;
  EXPECT_EQ(CCT_VIA_RADIUS(x1, y1, R1, 1e5, y2, R2, L, 1e6, 1, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                           a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy),
            1);
  EXPECT_TRUE(a.untouched() && b.untouched());
}

// A vanishing first clothoid: the egg after a placeholder of length 0.
TEST(ViaRadius, VanishingFirstClothoidIsTheEgg) {
  // Circle 2 (R 40) inside circle 1 (R 100), 55 apart: inside the egg window
  // (about 47.4 to 60 for the ratio 2.5).
  const f64 x1 = 0, y1 = 0, R1 = 100, x2 = 55, y2 = 0, R2 = 40;
  for (const f64 L : {0.0, 0.001, -3.0}) {
    for (const i32 side : {1, 2}) {
      Element a, b;
      ASSERT_EQ(CCT_VIA_RADIUS(x1, y1, R1, x2, y2, R2, L, 70.0, side, a.r1, a.r2, a.l, a.x, a.y,
                               a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy),
                0);
      EXPECT_EQ(a.r1, 1e20);
      EXPECT_EQ(a.r2, 1e20);
      EXPECT_EQ(a.l, 0.0);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.dy, b.dy);
      EXPECT_EQ(b.r1 > 0.0, side == 1);
      expect_centre(b, 0.0, x1, y1, 1e-6);
      expect_centre(b, b.l, x2, y2, 1e-6);
    }
  }
  // Outside the window (and cutting circles): no egg, code 1.
  for (const f64 d : {20.0, 70.0, 150.0}) {
    Element a, b;
    EXPECT_EQ(CCT_VIA_RADIUS(x1, y1, R1, d, y2, R2, 0.0, 70.0, 1, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                             a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy),
              1)
        << d;
    EXPECT_TRUE(a.untouched() && b.untouched());
  }
}

// Every code; nothing written on any of them.
TEST(ViaRadius, Codes) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Code {
    const char* what;
    Form f;
    Case c;
    i32 code;
  };
  const Code cases[] = {
      {"concentric A5", Form::A5, {0, 0, 100, 0, 0, 80, 80, 600}, 1},
      {"concentric E5", Form::E5, {0, 0, 100, 0, 0, 80, 30, 40}, 1},
      {"RM below outer", Form::A5, {0, 0, 100, 120, 0, 80, 80, 100}, 2},
      {"short at the longest", Form::A5, {0, 0, 100, 400, 0, 80, 80, 600}, 2},
      {"beyond at the shortest", Form::A5, {0, 0, 100, 30, 0, 80, 80, 600}, 3},
      {"L1 below bound", Form::A5, {0, 0, 100, 120, 0, 80, 0.05, 600}, 4},
      {"L1 above bound", Form::A5, {0, 0, 100, 120, 0, 80, 600, 600}, 5},
      {"apart E5", Form::E5, {0, 0, 100, 400, 0, 80, 30, 40}, 4},
      {"nested with room E5", Form::E5, {0, 0, 500, 50, 0, 80, 30, 40}, 5},
      {"RM below inner", Form::E5, {0, 0, 100, 0, 80, 120, 30, 0.01}, 2},
      {"RM above inner", Form::E5, {0, 0, 100, 0, 80, 120, 30, 90}, 3},
      // L1 against the bounds of R1 and RM (not R2 and RM): 40 passes those
      // of 100 and 9 but not those of 20 and 9 (about 31).
      {"L1 above its own bound E5", Form::E5, {0, 0, 20, 90, 0, 100, 40, 9}, 5},
      {"L2 above bound E6", Form::E6, {0, 90, 100, 0, 0, 20, 40, 9}, 5},
      {"NaN centre", Form::A5, {0, 0, 100, nan, 0, 80, 80, 600}, -1},
      {"straight circle A5", Form::A5, {0, 0, 1e20, 120, 0, 80, 80, 600}, 1},
      {"straight circle E6", Form::E6, {0, 0, 100, 0, 80, 999995, 30, 40}, 1},
      {"huge coordinates A6", Form::A6, {1.7e308, -25, 50, 1.7e308, 103, 100, 200, 1.7e308}, -1},
      {"NaN RM", Form::E5, {0, 0, 100, 0, 80, 120, 30, nan}, -1},
  };
  for (const Code& k : cases) {
    for (const i32 side : {1, 2}) {
      Element a, b;
      const auto t0 = std::chrono::steady_clock::now();
      const i32 got =
          run(k.f, k.c.x1, k.c.y1, k.c.R1, k.c.x2, k.c.y2, k.c.R2, k.c.L, k.c.RM, side, a, b);
      EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1)) << k.what;
      if (k.code >= 0) {
        EXPECT_EQ(got, k.code) << k.what;
      } else {
        EXPECT_NE(got, 0) << k.what;
      }
      EXPECT_TRUE(a.untouched() && b.untouched()) << k.what;
    }
  }
}

// A first clothoid within the length bounds that the construction still
// refuses (radius ratio above about 25000: 30 into 800000) answers 5 with
// nothing written, or a chain that joins the circles; it is never placed
// unwritten.
TEST(ViaRadius, FirstClothoidRefusedByTheConstruction) {
  Element a, b;
  const i32 c = CCT_VIA_RADIUS(0, 0, 30, 50, 0, 40, 100, 800000, 1, a.r1, a.r2, a.l, a.x, a.y, a.dx,
                               a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
  if (c == 0) {
    expect_centre(a, 0.0, 0.0, 0.0, 1e-5);
    expect_centre(b, b.l, 50.0, 0.0, 1e-5);
  } else {
    EXPECT_TRUE(c == 5 || c == 2 || c == 3) << c;
    EXPECT_TRUE(a.untouched() && b.untouched());
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_via_radius
