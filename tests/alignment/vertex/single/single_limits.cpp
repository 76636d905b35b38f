// Limits of single transitions: the shift of a clothoid of given length
// against the clothoid integrated independently (support/clothoid_oracle.hpp)
// on its local frame: from a straight the end circle's distance from the
// start tangent less R; between two radii Rbig - Rsmall less the distance of
// the centres of curvature at the two ends.
#include "alignment/vertex/single/single_limits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "alignment/transitions/transitions.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_vertex_single_single_limits {

namespace {

// Centre of curvature at station t of the clothoid of parameter A (origin
// at infinite radius, turning left).
void centre_at(double A, double t, double& cx, double& cy) {
  double x = 0, y = 0;
  oracle::clothoid_xy(A, t, x, y);
  const double th = t * t / (2.0 * A * A), r = A * A / t;
  cx = x - r * std::sin(th);
  cy = y + r * std::cos(th);
}

double shift_from_straight(double R, double L) {
  const double A = std::sqrt(R * L);
  double cx = 0, cy = 0;
  centre_at(A, L, cx, cy);
  return cy - R;
}

double shift_between(double rbig, double rsmall, double L) {
  const double A = std::sqrt(L / (1.0 / rsmall - 1.0 / rbig));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  centre_at(A, A * A / rbig, x1, y1);
  centre_at(A, A * A / rsmall, x2, y2);
  return rbig - rsmall - std::hypot(x2 - x1, y2 - y1);
}

TEST(ShiftForLength, TheShiftOfTheClothoid) {
  struct Case {
    double rbig, rsmall, L, figure;  // figure 0: none given
  };
  const Case cases[] = {
      {1e6, 100.0, 50.0, 1.0393446}, {400.0, 100.0, 60.0, 1.1217025}, {1e20, 250.0, 120.0, 0.0},
      {999991.0, 80.0, 400.0, 0.0},  {300.0, 30.0, 150.0, 0.0},       {5000.0, 4000.0, 10.0, 0.0},
      {1000.0, 100.0, 500.0, 0.0},
  };
  for (const Case& c : cases) {
    const double expected = c.rbig > 999990.0 ? shift_from_straight(c.rsmall, c.L)
                                              : shift_between(c.rbig, c.rsmall, c.L);
    if (c.figure != 0.0) {
      EXPECT_NEAR(expected, c.figure, 5e-8);
    }
    // Either order of the radii.
    for (const bool swap : {false, true}) {
      double P = -1.0;
      const double r1 = swap ? c.rsmall : c.rbig, r2 = swap ? c.rbig : c.rsmall;
      ASSERT_EQ(TRN_SHIFT_FOR_LENGTH(r1, r2, c.L, P), 0) << c.rbig << " " << c.rsmall;
      EXPECT_NEAR(P, expected, 1e-9 * (1.0 + (c.rbig > 999990.0 ? c.rsmall : c.rbig)))
          << c.rbig << " " << c.rsmall << " " << c.L;
    }
  }
  // Short clothoids from a straight: about L^2 / (24 R).
  double P = 0;
  ASSERT_EQ(TRN_SHIFT_FOR_LENGTH(1e6, 100.0, 50.0, P), 0);
  EXPECT_NEAR(P, 50.0 * 50.0 / 2400.0, 0.005);
}

TEST(ShiftForLength, InverseOfTheLengthForAShift) {
  for (const auto& [r1, r2, L] : {std::tuple{1e20, 150.0, 90.0}, std::tuple{600.0, 150.0, 200.0},
                                  std::tuple{150.0, 600.0, 40.0}}) {
    double P = 0, back = 0;
    ASSERT_EQ(TRN_SHIFT_FOR_LENGTH(r1, r2, L, P), 0);
    double p = P;
    ASSERT_EQ(CCT_LENGTH_FOR_SHIFT(r1, r2, back, p), 0);
    EXPECT_NEAR(back, L, 1e-6 * L) << r1 << " " << r2;
  }
}

TEST(ShiftForLength, ZeroLengthAndFailures) {
  struct Case {
    double r1, r2, L;
    i32 code;
    double P;  // P after the call (-1: untouched)
  };
  const Case cases[] = {
      {1e6, 100.0, 0.05, 0, 0.0},      // below 0.1: no clothoid, no shift
      {400.0, 100.0, 0.05, 0, 0.0},    // the circles touch inside
      {200.0, 200.0, 30.0, 1, -1.0},   // equal radii: the largest length is 0
      {1e20, 100.0, 700.0, 1, -1.0},   // 3.5 rad from a straight
      {400.0, 100.0, 500.0, 1, -1.0},  // above 6.28 * 100 * (1 - 1/4) = 471
      {-400.0, 100.0, 60.0, 4, -1.0},  // radius not positive
      {400.0, 0.0, 60.0, 4, -1.0},     //
      {1e20, 100.0, -5.0, 4, -1.0},    // a negative length
      {400.0, 100.0, NAN, 4, -1.0},    //
      {NAN, 100.0, 60.0, 4, -1.0},     //
  };
  for (const Case& c : cases) {
    double P = -1.0;
    EXPECT_EQ(TRN_SHIFT_FOR_LENGTH(c.r1, c.r2, c.L, P), c.code)
        << c.r1 << " " << c.r2 << " " << c.L;
    EXPECT_NEAR(P, c.P, 1e-12) << c.r1 << " " << c.r2 << " " << c.L;
  }
}

// ---- turns of maximal clothoids --------------------------------------------

constexpr double kTurnLimit = 3.130000114440918;

// The distance from the x axis of the centre of the final circle: from
// (0, 0) along +x, clockwise, a clothoid of length L from a straight into
// R, one of length L from R to a straight, one of length L2 into RA, each
// integrated from its curvature.
double turn_distance(double RA, double R, double L, double L2) {
  double x = 0, y = 0, th = 0;
  oracle::element_end(1e20, R, L, 0.0, 0.0, 0.0, x, y, th);
  oracle::element_end(R, 1e20, L, x, y, th, x, y, th);
  oracle::element_end(1e20, RA, L2, x, y, th, x, y, th);
  return std::fabs(y - RA * std::cos(th));
}

TEST(MaximalTurn, LengthForAGivenRadius) {
  for (const auto& [RA, R] : {std::pair{100.0, 100.0}, std::pair{100.0, 150.0},
                              std::pair{60.0, 500.0}, std::pair{2500.0, 2500.0}}) {
    double L = -1, L1 = -1, L2 = -1, D = -1;
    ASSERT_EQ(TRN_MAX_LENGTH(RA, R, L, L1, L2, D), 0) << RA << " " << R;
    EXPECT_NEAR(L, 2.0 * kTurnLimit * RA, 1e-12 * RA);
    EXPECT_EQ(L1, L);
    EXPECT_NEAR(L2, 2.0 * kTurnLimit * RA, 1e-12 * RA);
    EXPECT_NEAR(D, turn_distance(RA, R, L, L2), 1e-8 * RA) << RA << " " << R;
  }
  // Three maximal clothoids of radius 100.
  double L = 0, L1 = 0, L2 = 0, D = 0;
  ASSERT_EQ(TRN_MAX_LENGTH(100.0, 100.0, L, L1, L2, D), 0);
  EXPECT_NEAR(D, 205.74878, 5e-6);
}

TEST(MaximalTurn, RadiusForAGivenLength) {
  // Lengths 57 and 14.25 put L / (2 (L / 6.26)) a hair above 3.13 in
  // floating point: the clothoid is built at the limit all the same.
  for (const auto& [RA, L] : {std::pair{100.0, 2.0 * kTurnLimit * 100.0}, std::pair{100.0, 400.0},
                              std::pair{30.0, 57.0}, std::pair{80.0, 14.25}}) {
    if (L < 100.0) {
      EXPECT_GT(L / (2.0 * (L / kTurnLimit * 0.5)), kTurnLimit);
    }
    double R = -1, L1 = -1, L2 = -1, D = -1;
    ASSERT_EQ(TRN_MIN_RADIUS(RA, R, L, L1, L2, D), 0) << RA << " " << L;
    EXPECT_NEAR(R, L / (2.0 * kTurnLimit), 1e-12 * R);
    EXPECT_EQ(L1, L);
    EXPECT_NEAR(L2, 2.0 * kTurnLimit * RA, 1e-12 * RA);
    EXPECT_NEAR(D, turn_distance(RA, R, L, L2), 1e-8 * (RA + R)) << RA << " " << L;
  }
}

TEST(MaximalTurn, RadiiOutsideTheFigure) {
  const double nan = std::nan("");
  struct Case {
    double RA, R;
  };
  // R below RA; radii not positive, of a straight or not numbers.
  for (const Case& c : {Case{100.0, 90.0}, Case{0.0, 100.0}, Case{-100.0, 100.0}, Case{100.0, 1e20},
                        Case{999995.0, 1e6}, Case{nan, 100.0}, Case{100.0, nan}}) {
    double o[4] = {-1, -1, -1, -1};
    EXPECT_EQ(TRN_MAX_LENGTH(c.RA, c.R, o[0], o[1], o[2], o[3]), 1) << c.RA << " " << c.R;
    for (const double v : o) EXPECT_EQ(v, -1.0);
  }
  for (const Case& c : {Case{100.0, 0.0}, Case{100.0, -50.0}, Case{0.0, 300.0}, Case{100.0, 1e7},
                        Case{100.0, nan}}) {
    double o[4] = {-1, -1, -1, -1};
    EXPECT_EQ(TRN_MIN_RADIUS(c.RA, o[0], c.R, o[1], o[2], o[3]), 1) << c.RA << " " << c.R;
    for (const double v : o) EXPECT_EQ(v, -1.0);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_single_limits
