// Bisection branches of the circles through a point, in the local frame of
// the construction: circles r 10 at (0, 0) and (30, 0) and P (15, 20), whose
// circle outside both touches circle 1 at (8, 6) on its right half and is
// centred at (15, 11.25) with radius 8.75.
#include "alignment/tangent/two_circles/point_branches.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"

namespace tarvik::test_alignment_tangent_two_circles_point_branches {

namespace {

using test::Circle;
using Branch = void (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64*, i32&, i32,
                        f64, i32&);

const Circle kA{0, 0, 10}, kB{30, 0, 10};

struct Outcome {
  std::vector<double> t;
  i32 n = 0, full = 0;
};

// Runs a branch over the arc counter-clockwise from (bx, by) to (ax, ay).
Outcome run(Branch f, double px, double py, double ax, double ay, double bx, double by,
            i32 capacity = 1, double tol = 1e-6, const Circle& a = kA, const Circle& b = kB) {
  Outcome r;
  r.t.assign(7 * static_cast<size_t>(capacity), 0.0);
  f(a.x, a.y, a.r, b.x, b.y, b.r, px, py, ax, ay, bx, by, r.t.data(), r.n, capacity, tol, r.full);
  return r;
}

TEST(PointBranches, FindsTheCircleOfItsArc) {
  // The right half of circle 1, searched by the family outside both.
  for (Branch f : {TCC_CCP_SEARCH_E, TCC_CCP_SEARCH_RFIX}) {
    const Outcome r = run(f, 15, 20, 0, 10, 0, -10);
    ASSERT_EQ(r.n, 1);
    const test::Sol s = test::sol_of(r.t.data());
    EXPECT_NEAR(s.cx, 15, 1e-4);
    EXPECT_NEAR(s.cy, 11.25, 1e-4);
    EXPECT_NEAR(s.R, 8.75, 1e-4);
    EXPECT_NEAR(s.t1x, 8, 1e-4);
    EXPECT_NEAR(s.t1y, 6, 1e-4);
    test::expect_touches(s, kA, kB, 1e-9);
  }
}

TEST(PointBranches, AFullListIsLeftAsItIs) {
  Outcome r;
  r.t.assign(7, 7.0);
  r.n = 1;
  TCC_CCP_SEARCH_E(0, 0, 10, 30, 0, 10, 15, 20, 0, 10, 0, -10, r.t.data(), r.n, 1, 1e-6, r.full);
  EXPECT_EQ(r.full, 1);
  EXPECT_EQ(r.n, 1);
  EXPECT_EQ(r.t, std::vector<double>(7, 7.0));
}

// An arc already shorter than the chord limit: the best circle, refined by
// its radius, with its own touching points.
TEST(PointBranches, ChordStopKeepsTheBestCirclesOwnPoints) {
  const double a0 = std::atan2(6.0005, 8.0), b0 = std::atan2(5.9995, 8.0);
  const Outcome r = run(TCC_CCP_SEARCH_E, 15, 20, 10 * std::cos(a0 + 3e-5),
                        10 * std::sin(a0 + 3e-5), 10 * std::cos(b0), 10 * std::sin(b0));
  ASSERT_EQ(r.n, 1);
  const test::Sol s = test::sol_of(r.t.data());
  test::expect_touches(s, kA, kB, 1e-9);
  EXPECT_NEAR(std::hypot(15 - s.cx, 20 - s.cy), s.R, 1e-5);
}

TEST(PointBranches, EverySearchEnds) {
  // No trial circle passes through P and no tolerance: the searches end on
  // their chord limits or their halving bound.
  for (Branch f : {TCC_CCP_SEARCH_X3, TCC_CCP_SEARCH_X1, TCC_CCP_SEARCH_L, TCC_CCP_SEARCH_A,
                   TCC_CCP_SEARCH_N, TCC_CCP_SEARCH_O}) {
    const Outcome r = run(f, 15, 20, 0, 10, 0, -10, 1, 0.0);
    EXPECT_LE(r.n, 1);
  }
  // P on the line from centre 1 through the first midpoint (the ray at 0
  // degrees) and outside the candidate: the branch stops there.
  const Outcome on_line = run(TCC_CCP_SEARCH_X1, 25, 0, 0, 10, 0, -10);
  EXPECT_EQ(on_line.n, 1);
  // P at centre 1 gives no ray point; the caller's end is kept.
  const Outcome centre = run(TCC_CCP_SEARCH_X4, 0, 0, 0, 10, 0, -10);
  EXPECT_EQ(centre.n, 1);
}

TEST(PointBranches, RadiusLimitGivesNothing) {
  // Circles of radius 1 and 2: a trial circle above 30 ends F without a
  // record. Over the arc facing away from circle 2 the circles enclosing it
  // grow without bound towards the outer tangent.
  const Circle a{0, 0, 1}, b{10, 0, 2};
  const Outcome r = run(TCC_CCP_SEARCH_F, -500, 3, 0.0, -1.0, -0.1, 0.995, 1, 1e-6, a, b);
  EXPECT_EQ(r.n, 0);
  EXPECT_EQ(r.full, 0);
}

TEST(PointBranches, LimitSearchesStopAtAThousandTimesTheRadius) {
  // Towards the touching point of the outer tangent the family of circles
  // enclosing circle 2 grows without bound.
  std::vector<double> out(7, 0.0);
  TCC_CCP_LIMIT_SEARCH(0, 0, 10, 30, 0, 10, 0, 10, 0, -10, 1e-12, out.data());
  EXPECT_TRUE(std::isfinite(out[2]));
  TCC_CCP_LIMIT_SEARCH_B(0, 0, 10, 30, 0, 10, 0, 10, -10, 0, 0.0, out.data());
  EXPECT_TRUE(std::isfinite(out[2]));
  TCC_CCP_LIMIT_SEARCH_X1(0, 0, 10, 30, 0, 10, 6.6667, 7.4536, 6.6667, -7.4536, 1e-9, out.data());
  EXPECT_GT(out[2], 10000.0);  // the inner tangent line, reached as a circle above 1000 r
  // Start and target within tol: one step.
  TCC_CCP_LIMIT_SEARCH_X1(0, 0, 10, 30, 0, 10, 0, 10, 0, 10, 1e-3, out.data());
  EXPECT_TRUE(std::isfinite(out[0]));
}

TEST(PointBranches, TangentSidesAndMirror) {
  i32 flag = -1;
  // Beyond either end by more than 0.1: 1 for both.
  TCC_CCP_LEFT_OF_TANGENT(0, 10, 30, 10, -1, 0, flag);
  EXPECT_EQ(flag, 1);
  TCC_CCP_RIGHT_OF_TANGENT(0, 10, 30, 10, 31, 20, flag);
  EXPECT_EQ(flag, 1);
  // Below the segment (right of it): 0 for LEFT_OF (right or on), 1 for RIGHT_OF.
  TCC_CCP_LEFT_OF_TANGENT(0, 10, 30, 10, 15, 5, flag);
  EXPECT_EQ(flag, 0);
  TCC_CCP_RIGHT_OF_TANGENT(0, 10, 30, 10, 15, 5, flag);
  EXPECT_EQ(flag, 1);
  // On the line within 0.1: 0 for both.
  TCC_CCP_RIGHT_OF_TANGENT(0, 10, 30, 10, 15, 10.05, flag);
  EXPECT_EQ(flag, 0);
  TCC_CCP_LEFT_OF_TANGENT(0, 10, 30, 10, 15, 10.05, flag);
  EXPECT_EQ(flag, 0);

  double x = 3, y = 4;
  TCC_MIRROR_IN_LINE(x, y, 0, 0, 30, 0);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, -4, 1e-12);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_two_circles_point_branches
