// Two clothoids of given lengths through a solved intermediate radius,
// against the clothoids integrated numerically (G2 at circle 1, at the
// joint and at circle 2), against the chain of the given intermediate
// radius (a length taken from that chain gives its radius back), and the
// bounds of every search.
#include "alignment/transitions/two_clothoids.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "alignment/transitions/chain_oracle.hpp"
#include "alignment/transitions/records.hpp"
#include "alignment/transitions/via_radius.hpp"

namespace tarvik::test_alignment_transitions_two_clothoids {

namespace {

using transitions_test::chain_distance;
using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::expect_g2_joint;

i32 two(bool inner, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2, i32 side,
        Element& a, Element& b) {
  return inner ? CCT_TWO_CLOTHOIDS_IN(x1, y1, R1, x2, y2, R2, L1, L2, side, a.r1, a.r2, a.l, a.x,
                                      a.y, a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy)
               : CCT_TWO_CLOTHOIDS(x1, y1, R1, x2, y2, R2, L1, L2, side, a.r1, a.r2, a.l, a.x, a.y,
                                   a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
}

struct Case {
  f64 x1, y1, R1, x2, y2, R2, L1, RM;
};

// The radius solved for the lengths of a chain through a given radius comes
// back as that radius, and the chain joins the circles with G2.
TEST(TwoClothoids, GivesBackTheRadiusOfTheChainThroughIt) {
  const Case outer[] = {
      {0.0, 0.0, 100.0, 120.0, 0.0, 80.0, 80.0, 600.0},
      {-30.0, 40.0, 100.0, 90.0, 200.0, 250.0, 120.0, 1000.0},
  };
  const Case inner[] = {
      {0.0, 0.0, 100.0, 0.0, 80.0, 120.0, 30.0, 40.0},
      {10.0, 10.0, 200.0, 130.0, 100.0, 150.0, 40.0, 50.0},
  };
  for (const bool in : {false, true}) {
    for (const Case& c : in ? inner : outer) {
      // The chain through RM with L1 given: its second length.
      Element v1, v2;
      const i32 cv = in ? CCT_VIA_RADIUS_IN(c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L1, c.RM, 1,
                                            v1.r1, v1.r2, v1.l, v1.x, v1.y, v1.dx, v1.dy, v2.r1,
                                            v2.r2, v2.l, v2.x, v2.y, v2.dx, v2.dy)
                        : CCT_VIA_RADIUS(c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L1, c.RM, 1, v1.r1,
                                         v1.r2, v1.l, v1.x, v1.y, v1.dx, v1.dy, v2.r1, v2.r2, v2.l,
                                         v2.x, v2.y, v2.dx, v2.dy);
      ASSERT_EQ(cv, 0);
      const f64 D = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
      // The same length by the test's own root search of the integrated
      // chain, so the round trip stands on independent ground.
      const f64 L2 = transitions_test::bisect(
          [&](f64 l) { return chain_distance(c.R1, c.RM, c.L1, c.R2, l); }, D, 1e-3, v2.l * 1.5);
      EXPECT_NEAR(v2.l, L2, 1e-6 * L2);
      for (const i32 side : {1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << (in ? "inner" : "outer") << " RM " << c.RM << " side " << side);
        Element a, b;
        ASSERT_EQ(two(in, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L1, L2, side, a, b), 0);
        const f64 sign = side == 1 ? 1.0 : -1.0;
        EXPECT_NEAR(a.r1, sign * c.R1, 1e-6 * c.R1);
        EXPECT_NEAR(a.r2, c.RM, 1e-5 * c.RM);
        EXPECT_NEAR(b.r1, sign * c.RM, 1e-5 * c.RM);
        EXPECT_NEAR(b.r2, c.R2, 1e-6 * c.R2);
        EXPECT_NEAR(a.l, c.L1, 1e-6 * c.L1);
        EXPECT_NEAR(b.l, L2, 1e-6 * L2);
        const f64 tol = 1e-6 * (1.0 + D);
        expect_centre(a, 0.0, c.x1, c.y1, tol);
        expect_g2_joint(a, b, tol);
        expect_centre(b, b.l, c.x2, c.y2, tol);
      }
    }
  }
}

// Every code, nothing written; each search ends quickly.
TEST(TwoClothoids, Codes) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Code {
    const char* what;
    bool inner;
    f64 x1, y1, R1, x2, y2, R2, L1, L2;
    i32 code;
  };
  const Code cases[] = {
      {"concentric A4", false, 0, 0, 100, 0, 0, 80, 80, 50, 1},
      {"concentric E4", true, 0, 0, 100, 0, 0, 80, 30, 30, 1},
      {"short at the largest RM", false, 0, 0, 100, 5000, 0, 80, 80, 50, 2},
      {"beyond at the smallest RM", false, 0, 0, 100, 10, 0, 80, 150, 200, 3},
      // L1 beyond 6.28 R1: no intermediate radius lets it be built.
      {"L1 never buildable A4", false, 0, 0, 100, 120, 0, 80, 700, 50, 3},
      {"L2 never buildable A4", false, 0, 0, 100, 120, 0, 80, 80, 600, 3},
      {"apart E4", true, 0, 0, 100, 400, 0, 80, 30, 30, 4},
      {"nested with room E4", true, 0, 0, 500, 50, 0, 80, 30, 30, 5},
      {"L1 above the inner bound", true, 0, 0, 100, 0, 80, 120, 500, 30, 6},
      {"L1 below its bound", true, 0, 0, 100, 0, 80, 120, 1e-4, 30, 8},
      {"L2 below its bound", true, 0, 0, 100, 0, 80, 120, 30, 1e-4, 8},
      {"L2 above its bound", true, 0, 0, 100, 0, 80, 120, 30, 500, 8},
      {"NaN A4", false, 0, 0, 100, nan, 0, 80, 80, 50, -1},
      {"NaN E4", true, 0, 0, 100, 0, 80, 120, nan, 30, -1},
  };
  for (const Code& k : cases) {
    Element a, b;
    const auto t0 = std::chrono::steady_clock::now();
    const i32 got = two(k.inner, k.x1, k.y1, k.R1, k.x2, k.y2, k.R2, k.L1, k.L2, 1, a, b);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1)) << k.what;
    if (k.code >= 0) {
      EXPECT_EQ(got, k.code) << k.what;
    } else {
      EXPECT_NE(got, 0) << k.what;
    }
    EXPECT_TRUE(a.untouched() && b.untouched()) << k.what;
  }
}

// The bracket searches: the smallest and largest radius at which a clothoid
// of length L leaves the circle towards it, within 0.1, against the hand
// limit L = 2.5065^2 Rsmall (1 - Rsmall / Rbig); and their bounds when the
// far end cannot be built either.
TEST(TwoClothoids, BracketSearches) {
  const f64 k = 2.506500005722046 * 2.506500005722046;
  // R = 100, L = 400: from a radius RM above 100, buildable when
  // 400 <= k 100 (1 - 100 / RM), RM >= 100 / (1 - 4 / k) = 276.1...
  const f64 edge = 100.0 / (1.0 - 400.0 / (k * 100.0));
  f64 rm = 0.0;
  EXPECT_EQ(CCT_BRACKET_LOW(0, 0, 100, 150, 5000, 400, rm), 0);
  EXPECT_GE(rm, edge - 1e-9);
  EXPECT_LT(rm - edge, 0.1);
  // Below 100: buildable when 400 <= k RM (1 - RM / 100), never (the
  // largest, at RM = 50, is k 25 = 157): the far end 1 fails as well.
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(CCT_BRACKET_HIGH(0, 0, 100, 1.0, 99.0, 400, rm), 1);
  EXPECT_EQ(CCT_BRACKET_LOW(0, 0, 100, 1.0, 99.0, 400, rm), 1);
  // A single radius that fails.
  EXPECT_EQ(CCT_BRACKET_HIGH(0, 0, 100, 60.0, 60.0, 400, rm), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
  // The largest radius below 100 for L = 100: k RM (1 - RM / 100) = 100 at
  // RM = 50 + sqrt(2500 - 10000 / k) (the larger root).
  const f64 top = 50.0 + std::sqrt(2500.0 - 10000.0 / k);
  EXPECT_EQ(CCT_BRACKET_HIGH(0, 0, 100, 50.0, 99.0, 100, rm), 0);
  EXPECT_LE(rm, top + 1e-9);
  EXPECT_LT(top - rm, 0.1);
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_two_clothoids
