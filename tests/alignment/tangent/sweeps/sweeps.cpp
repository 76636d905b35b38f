// The sweep constructions: circles tangent to two circles with a given arc
// length, of a given radius and through a point, checked against the
// closed forms and the touching property.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"
#include "alignment/tangent/sweeps/sweep_length.hpp"
#include "alignment/tangent/sweeps/sweep_touch.hpp"

namespace tarvik::test_alignment_tangent_sweeps_sweeps {

namespace {

using test::Circle;
using test::Sol;

// The sweeps accept a touch within half a step (0.018 degree) of crossing.
double sweep_eps(double R) { return 5e-3 * (1.0 + R); }

// ---- given arc length ----------------------------------------------------

std::vector<Sol> by_length(const Circle& a, const Circle& b, double L, i32& n) {
  std::vector<double> t(7 * kSweepLengthMax, 12345.0);
  n = CIR_TANGENT_BY_LENGTH(L, a.x, a.y, a.r, b.x, b.y, b.r, t.data());
  for (i32 j = std::max(n, 0); j < kSweepLengthMax; ++j) EXPECT_EQ(t[7 * j], 12345.0);
  return test::sols_of(t, std::max(n, 0));
}

TEST(SweepLength, EveryCircleTouchesBothAndHasAnArcL) {
  struct Case {
    const char* what;
    Circle a, b;
  };
  const Case cases[] = {
      {"apart", {0, 0, 10}, {30, 0, 10}},
      {"apart, turned", {3, 4, 6}, {20, 30, 9}},
      {"crossing", {0, 0, 10}, {15, 0, 8}},
      {"touching outside", {0, 0, 10}, {15, 0, 5}},
      {"circle 2 inside circle 1", {0, 0, 20}, {5, 0, 6}},
      {"circle 1 inside circle 2", {5, 0, 6}, {0, 0, 20}},
      {"circle 2 touches circle 1 inside", {0, 0, 20}, {12, 0, 8}},
      {"circle 1 touches circle 2 inside", {12, 0, 8}, {0, 0, 20}},
  };
  for (const Case& c : cases) {
    for (double L : {6.0, 10.0, 20.0, 30.0, 45.0, 70.0}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", L " << L);
      i32 n = 0;
      const std::vector<Sol> got = by_length(c.a, c.b, L, n);
      ASSERT_GE(n, 0);
      for (const Sol& s : got) {
        test::expect_touches(s, c.a, c.b, 1e-9);
        const double a1 = test::clockwise_arc(s), a2 = 2 * test::kPi * s.R - a1;
        EXPECT_LT(std::min(std::fabs(a1 - L), std::fabs(a2 - L)), 1e-3 * L);
      }
    }
  }
}

TEST(SweepLength, SolutionsComeWithTheirMirrorImages) {
  const Circle a{0, 0, 10}, b{30, 0, 10};
  i32 n = 0;
  const std::vector<Sol> got = by_length(a, b, 20, n);
  ASSERT_EQ(n, 4);  // outside both: one on its larger arc, one on its smaller
  for (int j = 0; j < n; j += 2) {
    EXPECT_NEAR(got[j + 1].cx, got[j].cx, 1e-9);
    EXPECT_NEAR(got[j + 1].cy, -got[j].cy, 1e-9);
    EXPECT_NEAR(got[j + 1].R, got[j].R, 1e-12);
    EXPECT_NEAR(got[j + 1].t1y, -got[j].t1y, 1e-9);
  }
}

TEST(SweepLength, HalfCircleOnTheGapAndEqualCentres) {
  // L the half circle on the gap between the near points: that one circle.
  i32 n = 0;
  const std::vector<Sol> half = by_length({0, 0, 10}, {30, 0, 10}, 1.5707963265 * 10, n);
  ASSERT_GE(n, 1);
  EXPECT_NEAR(half[0].cx, 15, 1e-12);
  EXPECT_NEAR(half[0].cy, 0, 1e-12);
  EXPECT_NEAR(half[0].R, 5, 1e-12);
  EXPECT_NEAR(half[0].t1x, 10, 1e-12);
  EXPECT_NEAR(half[0].t2x, 20, 1e-12);
  by_length({1, 1, 5}, {1, 1 + 5e-6, 9}, 10, n);
  EXPECT_EQ(n, -1);
}

// ---- given radius ---------------------------------------------------------

TEST(SweepRadius, TheClosedFormCircles) {
  struct Case {
    const char* what;
    Circle a, b;
    double R;
  };
  const Case cases[] = {
      {"apart", {0, 0, 10}, {30, 0, 10}, 20},
      {"apart, larger", {0, 0, 10}, {30, 0, 10}, 26.5},
      {"crossing", {0, 0, 10}, {12, 0, 8}, 4},
      {"crossing, large", {0, 0, 10}, {12, 0, 8}, 16.5},
      {"nested", {0, 0, 20}, {5, 3, 6}, 4},
      {"nested, circle 1 inner", {5, 3, 6}, {0, 0, 20}, 8},
      {"survey coordinates", {512345.6, 5123456.7, 10}, {512370.6, 5123466.7, 12}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> t(7 * kSweepRadiusMax, 12345.0);
    const i32 n = CIR_TANGENT_R_ENTRY(c.R, c.a.x, c.a.y, c.a.r, c.b.x, c.b.y, c.b.r, t.data());
    ASSERT_GE(n, 0);
    const std::vector<Sol> got = test::sols_of(t, n);
    for (const Sol& s : got) {
      EXPECT_EQ(s.R, c.R);
      // First the touch point on circle 2, then on circle 1.
      EXPECT_NE(test::touch({s.cx, s.cy, s.R, 0, 0, 0, 0}, c.b, s.t1x, s.t1y, 1e-3), 0);
      EXPECT_NEAR(test::dist(c.a.x, c.a.y, s.t2x, s.t2y), c.a.r, sweep_eps(c.R));
    }
    test::expect_same_circles(got, test::radius_closed_form(c.a, c.b, c.R), sweep_eps(c.R));
  }
}

TEST(SweepRadius, RepeatsOnceEqualCentresNothingFits) {
  // Circle 1 straight below circle 2: the circle between them touches
  // circle 2 at its lowest point, where the sweep starts and ends.
  std::vector<double> t(7 * kSweepRadiusMax, 0.0);
  const i32 n = CIR_TANGENT_R_ENTRY(5, 0, -30, 10, 0, 0, 10, t.data());
  int between = 0;
  for (const Sol& s : test::sols_of(t, n)) {
    between += (std::fabs(s.cx) < 1e-2 && std::fabs(s.cy + 15) < 1e-2) ? 1 : 0;
  }
  EXPECT_EQ(between, 1);
  EXPECT_EQ(CIR_TANGENT_R_ENTRY(5, 0, 0, 10, 5e-6, 0, 3, t.data()), -1);
  // Apart circles 30 apart: a radius below half the gap fits nowhere.
  EXPECT_EQ(CIR_TANGENT_R_ENTRY(2, 0, 0, 10, 30, 0, 10, t.data()), 0);
}

// ---- through a point -------------------------------------------------------

TEST(SweepPoint, TheClosedFormCircles) {
  struct Case {
    const char* what;
    Circle a, b;
    double px, py;
  };
  const Case cases[] = {
      {"the figure", {0, 0, 10}, {30, 0, 10}, 15, 20},
      {"crossing", {0, 0, 10}, {12, 0, 8}, 6, 20},
      {"nested", {0, 0, 20}, {5, 0, 6}, -8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> t(7 * kSweepPointMax, 0.0);
    const i32 n =
        CIR_TANGENT_THROUGH_POINT(c.px, c.py, c.a.x, c.a.y, c.a.r, c.b.x, c.b.y, c.b.r, t.data());
    const std::vector<Sol> got = test::sols_of(t, n);
    for (const Sol& s : got) {
      EXPECT_NEAR(test::dist(s.cx, s.cy, c.px, c.py), s.R, sweep_eps(s.R));
      EXPECT_NEAR(test::dist(c.b.x, c.b.y, s.t1x, s.t1y), c.b.r, 1e-9);  // on circle 2 first
    }
    test::expect_same_circles(got, test::point_closed_form(c.a, c.b, c.px, c.py), 5e-3 * 30);
    // The same call again gives the same records.
    std::vector<double> again(7 * kSweepPointMax, 0.0);
    EXPECT_EQ(CIR_TANGENT_THROUGH_POINT(c.px, c.py, c.a.x, c.a.y, c.a.r, c.b.x, c.b.y, c.b.r,
                                        again.data()),
              n);
    EXPECT_EQ(again, t);
  }
}

TEST(SweepPoint, PointOnCircle2AndRefusals) {
  const Circle a{0, 0, 10}, b{12, 0, 8};
  std::vector<double> t(7 * kSweepPointMax, 0.0);
  const double px = 12 + 8 * std::cos(1.2), py = 8 * std::sin(1.2);
  const i32 n = CIR_TANGENT_THROUGH_POINT(px, py, a.x, a.y, a.r, b.x, b.y, b.r, t.data());
  ASSERT_GE(n, 1);
  for (const Sol& s : test::sols_of(t, n)) {
    EXPECT_NEAR(test::dist(b.x, b.y, s.t1x, s.t1y), b.r, 1e-2);
    EXPECT_NEAR(test::dist(a.x, a.y, s.t2x, s.t2y), a.r, 1e-2);
  }
  // P inside circle 1 of apart circles, and P on both crossing circles.
  EXPECT_EQ(CIR_TANGENT_THROUGH_POINT(2, 1, 0, 0, 10, 30, 0, 10, t.data()), 0);
  const double cx = 7.5, cy = std::sqrt(100.0 - 56.25);  // a crossing point of a and b
  EXPECT_EQ(CIR_TANGENT_THROUGH_POINT(cx, cy, a.x, a.y, a.r, b.x, b.y, b.r, t.data()), 0);
}

TEST(SweepPoint, TouchCircleThroughPoint) {
  double x = 0, y = 0, r = 0;
  CIR_THROUGH_POINT_AT_TOUCH(0, 2, 0, 0, 0, -5, x, y, r);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 1, 1e-15);
  EXPECT_NEAR(r, 1, 1e-15);
  // P on the tangent at Q: the line y = 0 (slope 0, intercept 0).
  CIR_THROUGH_POINT_AT_TOUCH(3, 0, 0, 0, 0, -5, x, y, r);
  EXPECT_EQ(r, -999999.0);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 0, 1e-15);
  double c = 0, s = 0;
  CIR_STEP_SETUP(200, 0, 0, c, s);  // capped at 180
  EXPECT_NEAR(c, -1, 1e-15);
  EXPECT_NEAR(CIR_DMS_TO_RAD(-30, 30, 0), -(30.5 / 180.0) * test::kPi, 1e-15);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_sweeps_sweeps
