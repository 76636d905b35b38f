// The element evaluator: stations, local and global points, the frame maps
// and the two failure markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "alignment/kernel/clothoid.hpp"
#include "alignment/kernel/element.hpp"
#include "alignment/kernel/kernel.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_element {

namespace {

constexpr f64 kSentinel = 12345.0;

struct Eval {
  f64 s[ev::kSize];
  Eval() {
    for (f64& v : s) v = kSentinel;
  }
  f64 operator()(i32 slot) const { return s[slot - 1]; }
};

Eval evaluate(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D) {
  Eval e;
  CLO_ELEMENT(R1, R2, L, X, Y, X + DX, Y + DY, D, e.s);
  return e;
}

void apply(const Eval& e, i32 first, f64 x, f64 y, f64& X, f64& Y) {
  X = e(first) * x + e(first + 1) * y + e(first + 2);
  Y = e(first + 3) * x + e(first + 4) * y + e(first + 5);
}

// Elements with their start and end and tangent-intersection point checked
// against the curve integrated along the element itself. They cover both
// orientations, both turn senses, straight and finite ends, and local
// tangent angles far beyond the series boundary (radius 11 to 10: 5.5 rad;
// 101 to 100: 25 rad).
TEST(ElementEvaluator, PointsFollowTheIntegratedCurve) {
  struct Case {
    f64 R1, R2, L, X, Y, DX, DY;
  };
  const Case cases[] = {
      {-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0},    {1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0},
      {100.0, 1e20, 50.0, 0.0, 0.0, 1.0, 0.0},     {200.0, 100.0, 50.0, 0.0, 0.0, 0.0, 1.0},
      {-200.0, 100.0, 50.0, 10.0, -5.0, 3.0, 4.0}, {-100.0, 250.0, 80.0, 1e5, 2e5, -1.0, 2.0},
      {100.0, 250.0, 80.0, 0.0, 0.0, -1.0, -1.0},  {11.0, 10.0, 10.0, 0.0, 0.0, 1.0, 0.0},
      {-10.0, 11.0, 10.0, 5.0, 5.0, 0.0, -2.0},    {101.0, 100.0, 50.0, 0.0, 0.0, 1.0, 1.0},
      {-1e20, 30.0, 90.0, 0.0, 0.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    const Eval e = evaluate(c.R1, c.R2, c.L, c.X, c.Y, c.DX, c.DY, 0.0);
    ASSERT_GE(e(ev::kLe), 0.0);
    ASSERT_GE(e(ev::kOffsetStationLe), 0.0);
    const f64 th0 = std::atan2(c.DY, c.DX);
    f64 xe = 0, ye = 0, the = 0, vx = 0, vy = 0;
    oracle::element_end(c.R1, c.R2, c.L, c.X, c.Y, th0, xe, ye, the);
    oracle::meet(c.X, c.Y, th0, xe, ye, the, vx, vy);
    const f64 o = e(ev::kOrientation);
    EXPECT_EQ(o, c.R2 > std::fabs(c.R1) ? 2.0 : 1.0);
    const i32 s = ev::start_x_slot(o), f = ev::end_x_slot(o);
    const f64 tol = 1e-9 * (1.0 + 1e-3 * (std::fabs(c.X) + std::fabs(c.Y)));
    EXPECT_NEAR(e(s), c.X, tol) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(s + 1), c.Y, tol) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(f), xe, tol) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(f + 1), ye, tol) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(ev::kGlobalVX), vx, 1e-7) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(ev::kGlobalVY), vy, 1e-7) << c.R1 << " " << c.R2;
    // Stations: the Ls end at the larger radius, Le at the smaller.
    const f64 A = e(ev::kA);
    const f64 rsmall = std::fmin(std::fabs(c.R1), c.R2);
    EXPECT_NEAR(A * A / e(ev::kLe), rsmall, 1e-9 * rsmall);
    EXPECT_NEAR(e(ev::kLe) - e(ev::kLs), c.L, 1e-9 * c.L);
    // The maps carry the local end points onto the global ones and back.
    f64 X = 0, Y = 0;
    apply(e, ev::kToGlobal, e(ev::kLocalLeX), e(ev::kLocalLeY), X, Y);
    EXPECT_NEAR(X, e(ev::kGlobalLeX), tol);
    EXPECT_NEAR(Y, e(ev::kGlobalLeY), tol);
    apply(e, ev::kToLocal, e(ev::kGlobalLsX), e(ev::kGlobalLsY), X, Y);
    EXPECT_NEAR(X, e(ev::kLocalLsX), tol);
    EXPECT_NEAR(Y, e(ev::kLocalLsY), tol);
    // ... and are rigid.
    EXPECT_NEAR(std::hypot(e(ev::kToGlobal), e(ev::kToGlobal + 3)), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(e(ev::kToGlobal + 1), e(ev::kToGlobal + 4)), 1.0, 1e-12);
  }
}

TEST(ElementEvaluator, FiguresOfTheStraightToRadiusElement) {
  const Eval e = evaluate(-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  EXPECT_NEAR(e(ev::kA), std::sqrt(5000.0), 1e-12);
  EXPECT_EQ(e(ev::kLs), 0.0);
  EXPECT_EQ(e(ev::kLe), 50.0);
  EXPECT_EQ(e(ev::kHalfTurnStation), f32(2.5065f) * std::sqrt(5000.0));
  EXPECT_EQ(e(ev::kFarStation), f32(9.0378f) * std::sqrt(5000.0));
  EXPECT_EQ(e(ev::kOrientation), 1.0);
  EXPECT_NEAR(e(ev::kGlobalLeX), 49.7, 0.05);
  EXPECT_NEAR(e(ev::kGlobalLeY), 4.15, 0.05);
  EXPECT_NEAR(e(ev::kGlobalVX), 33.4, 0.05);
  EXPECT_NEAR(e(ev::kGlobalVY), 0.0, 1e-9);
  // Local frame: the Ls end is the origin, the Le end the curve point at 50.
  EXPECT_EQ(e(ev::kLocalLsX), 0.0);
  EXPECT_EQ(e(ev::kLocalLsY), 0.0);
  f64 x = 0, y = 0;
  CLO_XY_SERIES(std::sqrt(5000.0), 50.0, x, y);
  EXPECT_EQ(e(ev::kLocalLeX), x);
  EXPECT_EQ(e(ev::kLocalLeY), y);
  // The slots of the whole clothoid: largest x near tangent angle pi/2,
  // largest y near pi, smallest x near 3 pi/2, from the integrals.
  const f64 A = std::sqrt(5000.0);
  f64 qx = 0, qy = 0;
  oracle::clothoid_xy(A, f32(1.77f) * A, qx, qy);
  EXPECT_NEAR(e(ev::kXQuarterTurn), qx, 1e-12 * A);
  oracle::clothoid_xy(A, f32(2.5065f) * A, qx, qy);
  EXPECT_NEAR(e(ev::kYHalfTurn), qy, 1e-12 * A);
  oracle::clothoid_xy(A, f32(3.06f) * A, qx, qy);
  EXPECT_NEAR(e(ev::kXThreeQuarterTurn), qx, 1e-12 * A);
}

TEST(ElementEvaluator, FiguresOfOtherElements) {
  Eval e = evaluate(1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0);  // mirrored
  EXPECT_NEAR(e(ev::kGlobalLeX), 49.7, 0.05);
  EXPECT_NEAR(e(ev::kGlobalLeY), -4.15, 0.05);
  e = evaluate(100.0, 1e20, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0);  // from the radius to a straight
  EXPECT_EQ(e(ev::kOrientation), 2.0);
  EXPECT_NEAR(e(ev::kGlobalLeX), 0.0, 1e-12);
  EXPECT_NEAR(e(ev::kGlobalLeY), 0.0, 1e-12);
  EXPECT_NEAR(e(ev::kGlobalLsX), 49.2, 0.05);
  EXPECT_NEAR(e(ev::kGlobalLsY), -8.27, 0.05);
  EXPECT_NEAR(e(ev::kGlobalVX), 16.8, 0.05);
  e = evaluate(200.0, 100.0, 50.0, 0.0, 0.0, 0.0, 1.0, 0.0);  // between two radii
  EXPECT_NEAR(e(ev::kA), 100.0, 1e-12);
  EXPECT_NEAR(e(ev::kLs), 50.0, 1e-12);
  EXPECT_NEAR(e(ev::kLe), 100.0, 1e-12);
  EXPECT_EQ(e(ev::kOrientation), 1.0);
  EXPECT_NEAR(e(ev::kGlobalLeX), 8.24, 0.05);
  EXPECT_NEAR(e(ev::kGlobalLeY), 49.0, 0.05);
  EXPECT_NEAR(e(ev::kGlobalVX), 0.0, 1e-9);
  EXPECT_NEAR(e(ev::kGlobalVY), 28.1, 0.05);
}

TEST(ElementEvaluator, OffsetStations) {
  struct Case {
    f64 R1, D, e, s7, s8;
  };
  const Case cases[] = {
      {-1e20, 2.0, 2.0, 0.0, 50.5},
      {-1e20, -2.0, -2.0, 0.0, 49.5},
      {1e20, 2.0, -2.0, 0.0, 49.5},  // turning right: e = -D
      {-1e20, 0.0, 0.0, 0.0, 50.0},
  };
  for (const Case& c : cases) {
    const Eval e = evaluate(c.R1, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, c.D);
    EXPECT_EQ(e(ev::kOffset), c.e);
    EXPECT_EQ(e(ev::kOffsetStationLs), c.s7);
    EXPECT_NEAR(e(ev::kOffsetStationLe), c.s8, 1e-12);
  }
  // Between two radii: Ls = 50, Le = 100 on A = 100, e = -D = -3.
  const Eval e = evaluate(200.0, 100.0, 50.0, 0.0, 0.0, 0.0, 1.0, 3.0);
  EXPECT_NEAR(e(ev::kOffsetStationLs), 50.0 - 3.0 * 0.125, 1e-12);
  EXPECT_NEAR(e(ev::kOffsetStationLe), 100.0 - 3.0 * 0.5, 1e-12);
}

// The offset test: the offset may not reach past the centre of curvature of
// the sharper end; slots 1-6 are written, 7 and 9-36 left alone.
TEST(ElementEvaluator, OffsetPastTheCentre) {
  struct Case {
    f64 R1, D;
    bool fails;
  };
  const Case cases[] = {{-1e20, -150.0, true},
                        {-1e20, 150.0, false},
                        {1e20, 150.0, true},
                        {1e20, -150.0, false},
                        {-1e20, -100.0, false}};
  for (const Case& c : cases) {
    const Eval e = evaluate(c.R1, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, c.D);
    EXPECT_EQ(e(ev::kLe), 50.0);
    if (c.fails) {
      EXPECT_EQ(e(ev::kOffsetStationLe), ev::kFail) << c.R1 << " " << c.D;
      EXPECT_EQ(e(ev::kOffsetStationLs), kSentinel);
      for (i32 k = ev::kXQuarterTurn; k <= ev::kSize; ++k) EXPECT_EQ(e(k), kSentinel);
    } else {
      EXPECT_GT(e(ev::kOffsetStationLe), 0.0) << c.R1 << " " << c.D;
      EXPECT_NE(e(ev::kSize), kSentinel);
    }
  }
}

// The turning test: more than 3.14 rad between the ends fails with slot 3;
// slots 7-36 are left alone.
TEST(ElementEvaluator, TurningTooFar) {
  Eval e = evaluate(-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0);  // 3.15 rad
  EXPECT_EQ(e(ev::kLe), ev::kFail);
  EXPECT_EQ(e(ev::kLs), 0.0);
  EXPECT_NEAR(e(ev::kA), std::sqrt(630.0), 1e-12);
  for (i32 k = ev::kOffsetStationLs; k <= ev::kSize; ++k) EXPECT_EQ(e(k), kSentinel);
  e = evaluate(-1e20, 10.0, 62.8, 0.0, 0.0, 1.0, 0.0, 0.0);  // 3.14 rad
  EXPECT_EQ(e(ev::kLe), 62.8);
  // An element between two radii turning 3.15 rad fails too.
  e = evaluate(-20.0, 10.0, 42.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  EXPECT_EQ(e(ev::kLe), ev::kFail);
  // From a straight into radius 0, or out of radius 0 onto a straight: the
  // turn L / (2 R) is infinite (the clothoid's parameter is 0), so the
  // element turns too far; so does one whose A^2 all but underflows.
  for (const f64 r1 : {-999999.0, 999999.0, -1e20, 1e20}) {
    e = evaluate(r1, 0.0, 3000.0, -75.0, -75.0, -0.29, 0.96, 0.0);
    EXPECT_EQ(e(ev::kLe), ev::kFail) << r1;
    for (i32 k = ev::kOffsetStationLs; k <= ev::kSize; ++k) EXPECT_EQ(e(k), kSentinel) << k;
  }
  e = evaluate(0.0, 1e20, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  EXPECT_EQ(e(ev::kLe), ev::kFail);
  e = evaluate(-1e20, 1e-320, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  EXPECT_EQ(e(ev::kLe), ev::kFail);
}

// The end stations, the turning test and the offset stations as the turns
// between the ends and from the origin give them (CLO_TURN_BETWEEN), bit for
// bit, on random elements at national-grid coordinates: both orientations,
// straight ends, offsets on both sides, elements turning too far.
TEST(ElementEvaluator, StationsFromTheTurnsOfTheEnds) {
  std::mt19937_64 g(4610);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  auto same = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  i32 turning = 0;
  for (i32 n = 0; n < 3000; ++n) {
    const f64 rs = 5.0 * std::pow(1000.0, u(g));
    const f64 rb = u(g) < 0.4 ? 1e20 : rs * (1.0 + 5.0 * u(g));
    const bool up = u(g) < 0.5;
    const f64 r1 = (u(g) < 0.5 ? -1.0 : 1.0) * (up ? rs : rb), r2 = up ? rb : rs;
    const f64 L = 8.0 * rs * u(g);
    const f64 X = 5e5 + 1e4 * u(g), Y = 5e6 + 1e4 * u(g), th = 7.0 * u(g);
    const f64 D = u(g) < 0.3 ? 0.0 : (2.0 * u(g) - 1.0) * 0.9 * rs;
    const Eval e = evaluate(r1, r2, L, X, Y, std::cos(th), std::sin(th), D);
    const f64 A = e(ev::kA), ls = e(ev::kLs), off = e(ev::kOffset);
    const f64 le_ref = rb > 999995.0 ? L : (L / (1.0 / rs - 1.0 / rb)) / rs;
    f64 turn = 0.0;
    CLO_TURN_BETWEEN(A, ls, le_ref, turn);
    if (turn > f64(3.14f)) {
      ASSERT_EQ(e(ev::kLe), ev::kFail) << n;
      ++turning;
      continue;
    }
    const f64 le = e(ev::kLe);
    ASSERT_TRUE(same(le, le_ref)) << n;
    f64 tau_s = 0.0, tau_e = 0.0;
    CLO_TURN_BETWEEN(A, 0.0, ls, tau_s);
    CLO_TURN_BETWEEN(A, 0.0, le, tau_e);
    const f64 s7 = off == 0.0 ? ls : (ls == 0.0 ? 0.0 : tau_s * off + ls);
    const f64 s8 = off == 0.0 ? le : (le == 0.0 ? 0.0 : tau_e * off + le);
    ASSERT_TRUE(same(e(ev::kOffsetStationLs), s7)) << n << ": " << e(ev::kOffsetStationLs);
    ASSERT_TRUE(same(e(ev::kOffsetStationLe), s8)) << n << ": " << e(ev::kOffsetStationLe);
  }
  EXPECT_GT(turning, 100);
}

TEST(ElementEvaluator, EqualMagnitudesGiveOrientationOne) {
  const Eval e = evaluate(-100.0, 100.0, 10.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  EXPECT_EQ(e(ev::kOrientation), 1.0);
}

// Elements that turn less than about 1e-4 rad: their end tangents differ in
// slope by less than the slope-form meet resolves, yet they meet. The
// evaluator places them like any other element (both orientations, both
// senses, a turned start direction).
TEST(ElementEvaluator, ElementsTurningVeryLittle) {
  struct Case {
    f64 R1, R2, L, X, Y, DX, DY;
  };
  const Case cases[] = {
      {-1e20, 5000.0, 0.5, 0.0, 0.0, 1.0, 0.0},           // 5e-5 rad
      {1e20, 3000.0, 0.4, 10.0, 20.0, 3.0, 4.0},          // 6.7e-5 rad, right
      {4000.0, 1e20, 0.3, -5.0, 2.0, 0.0, -1.0},          // orientation 2
      {-90000.0, 80000.0, 2.0, 100.0, 100.0, -1.0, 1.0},  // between radii
      {-1e20, 1e5, 1e-3, 0.0, 0.0, 1.0, 1.0},             // 5e-9 rad
  };
  for (const Case& c : cases) {
    const Eval e = evaluate(c.R1, c.R2, c.L, c.X, c.Y, c.DX, c.DY, 0.0);
    ASSERT_GE(e(ev::kLe), 0.0);
    const f64 th0 = std::atan2(c.DY, c.DX);
    f64 xe = 0, ye = 0, the = 0;
    oracle::element_end(c.R1, c.R2, c.L, c.X, c.Y, th0, xe, ye, the);
    const i32 s = ev::start_x_slot(e(ev::kOrientation)), f = ev::end_x_slot(e(ev::kOrientation));
    EXPECT_NEAR(e(s), c.X, 1e-12) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(s + 1), c.Y, 1e-12) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(f), xe, 1e-10) << c.R1 << " " << c.R2;
    EXPECT_NEAR(e(f + 1), ye, 1e-10) << c.R1 << " " << c.R2;
    // V lies on the start tangent, ahead of the start.
    const f64 vx = e(ev::kGlobalVX) - c.X, vy = e(ev::kGlobalVY) - c.Y;
    EXPECT_NEAR(vx * std::sin(th0) - vy * std::cos(th0), 0.0, 1e-12) << c.R1 << " " << c.R2;
    EXPECT_GT(vx * std::cos(th0) + vy * std::sin(th0), 0.0) << c.R1 << " " << c.R2;
  }
}

// The evaluations for callers that only map into the plane, or only read
// the end points, write the same bits in every slot but the points at fixed
// turns (9 to 11) and the maps they do not need (31 to 36; 25 to 36), which
// they leave alone; failures included.
TEST(ElementEvaluator, ShorterEvaluationsAgreeWithTheFullOne) {
  std::mt19937_64 g(2710);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (i32 n = 0; n < 2000; ++n) {
    const f64 rs = 5.0 * std::pow(1000.0, u(g));
    const f64 rb = u(g) < 0.3 ? 1e20 : rs * (1.0 + 5.0 * u(g));
    const bool up = u(g) < 0.5;
    const f64 r1 = (u(g) < 0.5 ? -1.0 : 1.0) * (up ? rs : rb), r2 = up ? rb : rs;
    const f64 L = 8.0 * rs * u(g);  // also turning too far
    const f64 X = 1e4 * u(g), Y = -1e4 * u(g), th = 7.0 * u(g);
    const f64 D = u(g) < 0.3 ? 0.0 : (2.0 * u(g) - 1.0) * 1.5 * rs;  // also past the centre
    Eval full, lean, ends;
    CLO_ELEMENT(r1, r2, L, X, Y, X + std::cos(th), Y + std::sin(th), D, full.s);
    CLO_ELEMENT_TO_GLOBAL(r1, r2, L, X, Y, X + std::cos(th), Y + std::sin(th), D, lean.s);
    CLO_ELEMENT_ENDS(r1, r2, L, X, Y, X + std::cos(th), Y + std::sin(th), D, ends.s);
    for (i32 k = 1; k <= ev::kSize; ++k) {
      const bool turns = k >= 9 && k <= 11;
      if (turns || k >= ev::kToLocal) {
        EXPECT_EQ(lean(k), kSentinel) << k;
      } else {
        EXPECT_EQ(std::memcmp(&lean.s[k - 1], &full.s[k - 1], sizeof(f64)), 0)
            << "slot " << k << ": " << lean(k) << " against " << full(k);
      }
      if (turns || k >= ev::kToGlobal) {
        EXPECT_EQ(ends(k), kSentinel) << k;
      } else {
        EXPECT_EQ(std::memcmp(&ends.s[k - 1], &full.s[k - 1], sizeof(f64)), 0)
            << "slot " << k << ": " << ends(k) << " against " << full(k);
      }
    }
  }
}

// The evaluation callers use, bit for bit against the one that computes its
// points at fixed turns afresh: random elements (both orientations, straight
// ends, offsets, failures), each evaluated twice, and one element asked
// again after a thousand others.
TEST(ElementEvaluator, EqualsThePlainEvaluation) {
  std::mt19937_64 g(2512);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  auto check = [](f64 r1, f64 r2, f64 L, f64 X, f64 Y, f64 th, f64 D) {
    Eval fast, plain;
    CLO_ELEMENT(r1, r2, L, X, Y, X + std::cos(th), Y + std::sin(th), D, fast.s);
    CLO_ELEMENT_plain(r1, r2, L, X, Y, X + std::cos(th), Y + std::sin(th), D, plain.s);
    for (i32 k = 1; k <= ev::kSize; ++k)
      ASSERT_EQ(std::memcmp(&fast.s[k - 1], &plain.s[k - 1], sizeof(f64)), 0)
          << "slot " << k << ": " << fast(k) << " against " << plain(k) << " (" << r1 << ", " << r2
          << ", " << L << ")";
  };
  for (i32 n = 0; n < 3000; ++n) {
    const f64 rs = 5.0 * std::pow(1000.0, u(g));
    const f64 rb = u(g) < 0.3 ? 1e20 : rs * (1.0 + 5.0 * u(g));
    const bool up = u(g) < 0.5;
    const f64 r1 = (u(g) < 0.5 ? -1.0 : 1.0) * (up ? rs : rb), r2 = up ? rb : rs;
    const f64 L = 8.0 * rs * u(g);
    const f64 X = 1e4 * u(g), Y = -1e4 * u(g), th = 7.0 * u(g);
    const f64 D = u(g) < 0.3 ? 0.0 : (2.0 * u(g) - 1.0) * 1.5 * rs;
    check(r1, r2, L, X, Y, th, D);
    check(r1, r2, L, X, Y, th, D);
    if (n % 1000 == 999) check(11.0, 10.0, 10.0, 3.0, 4.0, 0.5, 0.0);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_element
