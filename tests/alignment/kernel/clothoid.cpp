// The local clothoid: coordinates against the Fresnel integrals, tangent
// angles, centres, offset stations and the two planar helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "alignment/kernel/clothoid.hpp"
#include "alignment/kernel/kernel.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_clothoid {

namespace {

// The seven-term series written out term by term, as the plain reference
// for the stations where it is exact to rounding.
void seven_term_series(f64 A, f64 t, f64& x, f64& y) {
  const f64 dx[7] = {1.0, 40.0, 3456.0, 599040.0, 175472640.0, 78033715200.0, 49049763840000.0};
  const f64 dy[7] = {6.0,          336.0,           42240.0,           9676800.0,
                     3530096640.0, 1880240947200.0, 1377317368627200.0};
  const f64 q = (t * t) / (A * A);
  const f64 c = 0.0 - q * q;
  f64 u = t;
  x = u / dx[0];
  y = (u * q) / dy[0];
  for (int n = 1; n < 7; ++n) {
    u = u * c;
    x = x + u / dx[n];
    y = y + (u * q) / dy[n];
  }
}

// The seven-term series and then its continuation term by term with each
// factor divided out in place until a term changes neither sum (at most 40
// more terms): the reference where the series is continued (1.05 < q <= 7).
void continued_reference(f64 A, f64 t, f64& x, f64& y) {
  const f64 q = (t * t) / (A * A);
  const f64 c = 0.0 - q * q;
  seven_term_series(A, t, x, y);
  f64 u = t;
  for (int n = 1; n < 7; ++n) u = u * c;
  f64 tx = u / 49049763840000.0, ty = (u * q) / 1377317368627200.0;
  for (int n = 7; n < 47; ++n) {
    const f64 m = n;
    tx = tx * c * ((4.0 * m - 3.0) / ((4.0 * m + 1.0) * (2.0 * m - 1.0) * (2.0 * m) * 4.0));
    ty = ty * c * ((4.0 * m - 1.0) / ((4.0 * m + 3.0) * (2.0 * m) * (2.0 * m + 1.0) * 4.0));
    x = x + tx;
    y = y + ty;
    const f64 half_ulp = 0x1p-54;
    if (std::fabs(tx) <= half_ulp * std::fabs(x) && std::fabs(ty) <= half_ulp * std::fabs(y)) break;
  }
}

bool same_bits(f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ClothoidSeries, HandFiguresAndOrigin) {
  f64 x = 1.0, y = 1.0;
  CLO_XY_SERIES(100.0, 100.0, x, y);  // tangent angle 0.5
  EXPECT_NEAR(x, 97.5, 0.05);
  EXPECT_NEAR(y, 16.4, 0.05);
  CLO_XY_SERIES(100.0, 0.0, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  // At the origin the result is the series' own sum, zeros of the sign of t
  // included, for parameters from nearly 0 (A^2 = 1e-300) to A^2 infinite;
  // with A = 0 or NaN both are NaN.
  auto same = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const f64 A : {1e-150, 0.5, 100.0, 1e200, 0.0, std::nan("")}) {
    for (const f64 t : {0.0, -0.0}) {
      f64 sx = 0.0, sy = 0.0, px = 0.0, py = 0.0;
      CLO_XY_SERIES(A, t, x, y);
      seven_term_series(A, t, sx, sy);
      CLO_XY_SERIES_plain(A, t, px, py);
      EXPECT_TRUE(same(x, sx) && same(y, sy)) << A << " " << t << ": " << x << " " << sx;
      EXPECT_TRUE(same(px, sx) && same(py, sy)) << A << " " << t;
    }
  }
}

// Up to the boundary the result is the seven-term series itself, and it
// matches the integrals to rounding.
TEST(ClothoidSeries, SeriesRegionIsTheSeriesAndExact) {
  const f64 A = 100.0;
  for (f64 q : {0.01, 0.3, 0.7, 1.0, 1.049}) {
    for (f64 sign : {1.0, -1.0}) {
      const f64 t = sign * A * std::sqrt(q);
      ASSERT_LE((t * t) / (A * A), kCloSeriesMaxQ);
      f64 x = 0.0, y = 0.0, sx = 0.0, sy = 0.0, qx = 0.0, qy = 0.0;
      CLO_XY_SERIES(A, t, x, y);
      seven_term_series(A, t, sx, sy);
      EXPECT_EQ(x, sx) << "q = " << q;
      EXPECT_EQ(y, sy) << "q = " << q;
      oracle::clothoid_xy(A, t, qx, qy);
      EXPECT_NEAR(x, qx, 1e-14 * A) << "q = " << q;
      EXPECT_NEAR(y, qy, 1e-14 * A) << "q = " << q;
    }
  }
}

// Beyond the boundary the truncated series drifts away (0.9 m on an element
// from radius 11 to 10); the result follows the integrals instead, through
// the continued series and the continued fraction, for either sign of t and
// any parameter.
TEST(ClothoidSeries, BeyondTheBoundaryFollowsTheIntegrals) {
  struct Case {
    f64 A, q;
  };
  const Case cases[] = {{100.0, 1.06},    {100.0, 2.0},  {100.0, 4.0},    {100.0, 6.2832},
                        {100.0, 7.0},     {100.0, 7.01}, {33.1662, 11.0}, {33.1662, 9.0909},
                        {710.6335, 50.0}, {2.0, 200.0},  {100.0, 2000.0}};
  for (const Case& c : cases) {
    for (f64 sign : {1.0, -1.0}) {
      const f64 t = sign * c.A * std::sqrt(c.q);
      f64 x = 0.0, y = 0.0, qx = 0.0, qy = 0.0;
      CLO_XY_SERIES(c.A, t, x, y);
      oracle::clothoid_xy(c.A, t, qx, qy);
      const f64 tol = (c.q <= kCloPowerMaxQ ? 1e-14 : 1e-13) * c.A;
      EXPECT_NEAR(x, qx, tol) << "A = " << c.A << " q = " << c.q << " sign " << sign;
      EXPECT_NEAR(y, qy, tol) << "A = " << c.A << " q = " << c.q << " sign " << sign;
    }
  }
  // The case that motivates it: at tangent angle 5.5 the seven terms are
  // far off.
  f64 sx = 0.0, sy = 0.0, qx = 0.0, qy = 0.0;
  seven_term_series(33.1662, 33.1662 * std::sqrt(11.0), sx, sy);
  oracle::clothoid_xy(33.1662, 33.1662 * std::sqrt(11.0), qx, qy);
  EXPECT_GT(std::hypot(sx - qx, sy - qy), 0.1);
}

TEST(ClothoidSeries, HalfTurnStationPointsBackwards) {
  const f64 A = 50.0;
  f64 R = 0, x = 0, y = 0, tx = 0, ty = 0, cx = 0, cy = 0;
  CLO_POINT_AND_TANGENT(A, 2.5066282746310002 * A, R, x, y, tx, ty, cx, cy);  // sqrt(2 pi) A
  EXPECT_NEAR(tx - x, -f32(0.1f), 1e-12);
  EXPECT_NEAR(ty - y, 0.0, 1e-12);
  EXPECT_NEAR(R, A / 2.5066282746310002, 1e-12);
}

TEST(ClothoidAngles, TangentTermAndTurn) {
  EXPECT_EQ(CLO_TANGENT_TERM(100.0, 999990.5), 0.0);
  EXPECT_NEAR(CLO_TANGENT_TERM(100.0, 100.0), 0.5, 1e-15);
  EXPECT_GT(CLO_TANGENT_TERM(1000.0, 999990.0), 0.0);
  f64 d = -1.0;
  CLO_TURN_BETWEEN(100.0, 0.0, 60.0, d);
  EXPECT_NEAR(d, 60.0 * 60.0 / (2.0 * 100.0 * 100.0), 1e-15);
  CLO_TURN_BETWEEN(100.0, 0.00005, 60.0, d);  // a station of 5e-5 counts as 0
  EXPECT_NEAR(d, 0.18, 1e-15);
  CLO_TURN_BETWEEN(100.0, 40.0, 60.0, d);
  EXPECT_NEAR(d, 0.18 - 0.08, 1e-15);
  CLO_TURN_BETWEEN(1e6, 0.0, 1.0, d);  // radius 1e12 there: a straight
  EXPECT_EQ(d, 0.0);
  // Radius 0 turns the tangent infinitely fast: the clothoid of parameter 0
  // has turned infinitely far at every station past its origin.
  EXPECT_EQ(CLO_TANGENT_TERM(0.0, 0.0), std::numeric_limits<f64>::infinity());
  EXPECT_EQ(CLO_TANGENT_TERM(1.0, 0.0), std::numeric_limits<f64>::infinity());
  CLO_TURN_BETWEEN(0.0, 0.0, 3000.0, d);
  EXPECT_EQ(d, std::numeric_limits<f64>::infinity());
}

TEST(ClothoidAngles, LengthRadius) {
  f64 t = -1.0, R = -1.0;
  CLO_LENGTH_RADIUS(100.0, 0.5, t, R);
  EXPECT_NEAR(t, 100.0, 1e-12);
  EXPECT_NEAR(R, 100.0, 1e-12);
  CLO_LENGTH_RADIUS(100.0, 5e-6, t, R);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(R, -1e20);
}

TEST(ClothoidPoints, CentreOfCurvature) {
  f64 tau = -1, R = -1, cx = -1, cy = -1;
  CLO_CENTRE_AT(100.0, 5e-6, 5e-6, 0.0, tau, R, cx, cy);
  EXPECT_EQ(R, 1e20);
  EXPECT_EQ(tau, 0.0);
  EXPECT_EQ(cx, 0.0);
  EXPECT_EQ(cy, 1e20);
  // At t = 100 on A = 100: radius 100, tangent angle 0.5, centre on the left
  // normal at distance R.
  f64 x = 0, y = 0;
  CLO_XY_SERIES(100.0, 100.0, x, y);
  CLO_CENTRE_AT(100.0, 100.0, x, y, tau, R, cx, cy);
  EXPECT_NEAR(R, 100.0, 1e-12);
  EXPECT_NEAR(tau, 0.5, 1e-15);
  EXPECT_NEAR(cx, x - std::sin(0.5) * 100.0, 1e-12);
  EXPECT_NEAR(cy, y + std::cos(0.5) * 100.0, 1e-12);
}

TEST(ClothoidPoints, PointAndTangent) {
  f64 R = 0, x = 0, y = 0, tx = 0, ty = 0, cx = 0, cy = 0;
  CLO_POINT_AND_TANGENT(100.0, 0.0005, R, x, y, tx, ty, cx, cy);  // at the origin
  EXPECT_EQ(R, 1e9);
  EXPECT_EQ(tx, f32(0.1f));
  EXPECT_EQ(ty, 0.0);
  EXPECT_EQ(cx, 0.0);
  EXPECT_EQ(cy, 1e9);
  EXPECT_NEAR(x, 0.0005, 1e-15);
  CLO_POINT_AND_TANGENT(100.0, 100.0, R, x, y, tx, ty, cx, cy);
  EXPECT_NEAR(R, 100.0, 1e-12);
  EXPECT_NEAR(tx - x, f32(0.1f) * std::cos(0.5), 1e-12);
  EXPECT_NEAR(ty - y, f32(0.1f) * std::sin(0.5), 1e-12);
}

// Both ends at once give the bits of two single calls: stations in the
// seven-term series, in the continued series (one or both, the pair taking
// different numbers of terms), past it in the continued fraction, at and
// near the origin, negative, infinite and not a number; A from 1e-3 to 1e6.
TEST(ClothoidPoints, PointAndTangentOfTwoStationsEqualsTwoCalls) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  // Stations as multiples of A: q = f^2 (series up to 1.05, continued up to 7).
  const f64 f[] = {0.0,  1e-9, 0.3,  0.9,  1.0246, 1.0247, 1.03, 1.5,  2.0, 2.5,
                   2.64, 2.65, 2.66, 3.06, 5.0,    -0.7,   -2.0, 1e-6, nan, inf};
  const f64 As[] = {1e-3, 0.7, 100.0, 316.2277660168379, 1e6};
  auto same = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const f64 A : As) {
    for (const f64 fa : f) {
      for (const f64 fb : f) {
        const f64 ta = fa * A, tb = fb * A;
        f64 R = 0, cx = 0, cy = 0;
        f64 xa = 0, ya = 0, txa = 0, tya = 0, xb = 0, yb = 0, txb = 0, tyb = 0;
        CLO_POINT_AND_TANGENT(A, ta, R, xa, ya, txa, tya, cx, cy);
        CLO_POINT_AND_TANGENT(A, tb, R, xb, yb, txb, tyb, cx, cy);
        f64 p[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        CLO_POINT_AND_TANGENT_2(A, ta, tb, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        const f64 want[8] = {xa, ya, txa, tya, xb, yb, txb, tyb};
        for (int k = 0; k < 8; ++k) {
          ASSERT_TRUE(same(p[k], want[k]))
              << "A " << A << " ta " << ta << " tb " << tb << " value " << k << ": " << p[k]
              << " against " << want[k];
        }
      }
    }
  }
}

// The offset point alone (what a point query passes on) is the offset point
// of the full routine, which on the base curve also works out the centre of
// curvature: stations at and near the origin (within A/10000, within 1e-4
// where a small A puts them on the curve, behind it), in the seven-term
// series, the continued series and the continued fraction; no offset (both
// zeros), offsets on both sides and not a number.
TEST(ClothoidPoints, OffsetPointAloneIsTheFullRoutines) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const f64 As[] = {1e-3, 0.05, 0.7, 100.0, 1e6};
  const f64 absolute[] = {0.0, -0.0, 1e-9, -3e-6, 5e-5, 1e-4, 2e-4, nan, inf};
  const f64 per_A[] = {-0.5, 1e-5, 0.3, 1.5, 2.65, 3.5};  // q = 0.09 .. 12.25
  const f64 offsets[] = {0.0, -0.0, 2.0, -1.5, nan};
  auto same = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const f64 A : As) {
    std::vector<f64> ts(std::begin(absolute), std::end(absolute));
    for (const f64 f : per_A) ts.push_back(f * A);
    for (const f64 t : ts) {
      for (const f64 e : offsets) {
        f64 x = 0, y = 0, xo = -1, yo = -1, cx = 0, cy = 0, R = 0;
        CLO_POINT_AT_BASE(A, t, e, x, y, xo, yo, cx, cy, R);
        f64 px = -2, py = -2;
        detail::clo_offset_point_at_base(A, t, e, px, py);
        EXPECT_TRUE(same(px, xo) && same(py, yo))
            << "A " << A << " t " << t << " e " << e << ": " << px << ", " << py << " against "
            << xo << ", " << yo;
      }
    }
  }
}

TEST(ClothoidPoints, PointLocalBranches) {
  const f64 h = f32(1e-4f);
  f64 R = 0, xb = 0, yb = 0, x = 0, y = 0, xa = 0, ya = 0, cx = 0, cy = 0;
  // Within A*h of the origin: on the x axis.
  CLO_POINT_LOCAL(100.0, 0.005, R, xb, yb, x, y, xa, ya, cx, cy);
  EXPECT_EQ(x, 0.005);
  EXPECT_EQ(xb, 0.005 - h);
  EXPECT_EQ(xa, 0.005 + h);
  EXPECT_EQ(cx, 0.005);
  EXPECT_EQ(cy, 1e20);
  EXPECT_EQ(R, 1e20);
  // Ordinary station: the neighbours are the curve points h behind and ahead.
  CLO_POINT_LOCAL(100.0, 80.0, R, xb, yb, x, y, xa, ya, cx, cy);
  f64 ex = 0, ey = 0;
  CLO_XY_SERIES(100.0, 80.0 - h, ex, ey);
  EXPECT_EQ(xb, ex);
  EXPECT_EQ(yb, ey);
  CLO_XY_SERIES(100.0, 80.0 + h, ex, ey);
  EXPECT_EQ(xa, ex);
  EXPECT_EQ(ya, ey);
  EXPECT_NEAR(R, 125.0, 1e-12);
  EXPECT_NEAR(std::hypot(cx - x, cy - y), 125.0, 1e-9);
  // A parameter below 1 and a station between A*h and h.
  CLO_POINT_LOCAL(0.5, 0.00008, R, xb, yb, x, y, xa, ya, cx, cy);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(xa, h);
  EXPECT_EQ(cy, 1e20);
  EXPECT_EQ(R, 1e20);
}

TEST(ClothoidOffset, SolveLocal) {
  f64 t = -1.0;
  // s' = 50 + 2 * 0.125 on the outer offset 2 of A = 100.
  f64 tau = CLO_SOLVE_LOCAL(100.0, 50.25, 2.0, t);
  EXPECT_NEAR(t, 50.0, 1e-9);
  EXPECT_NEAR(tau, 0.125, 1e-12);
  tau = CLO_SOLVE_LOCAL(100.0, 50.0 - 2.0 * 0.125, -2.0, t);  // inner offset
  EXPECT_NEAR(t, 50.0, 1e-9);
  EXPECT_NEAR(tau, 0.125, 1e-12);
  tau = CLO_SOLVE_LOCAL(100.0, 70.0, 0.0, t);
  EXPECT_EQ(t, 70.0);
  EXPECT_NEAR(tau, 70.0 * 70.0 / 20000.0, 1e-15);
  tau = CLO_SOLVE_LOCAL(100.0, 0.0005, 2.0, t);
  EXPECT_EQ(t, 0.0005);
  EXPECT_EQ(tau, 0.0);
}

// An inner offset curve (e < 0) has a cusp at t = A^2/|e|, offset station
// A^2/(2|e|); an offset station beyond it has no base station, and the cusp
// is answered.
TEST(ClothoidOffset, SolveLocalBeyondTheCusp) {
  const f64 A = 100.0, e = -50.0;  // cusp at t = 200, s' = 100
  f64 t = -1.0;
  f64 tau = CLO_SOLVE_LOCAL(A, 99.0, e, t);  // before the cusp: a true root
  EXPECT_NEAR(t + e * t * t / (2.0 * A * A), 99.0, 1e-9);
  EXPECT_LT(t, 200.0);
  tau = CLO_SOLVE_LOCAL(A, 150.0, e, t);
  EXPECT_NEAR(t, 200.0, 1e-9);
  EXPECT_NEAR(tau, 2.0, 1e-12);
}

TEST(ClothoidOffset, SpanAndPointAt) {
  f64 dtau = 0, t1 = 0, t2 = 0;
  CLO_LOCAL_SPAN(100.0, 50.25, 70.0 + 2.0 * 0.245, 2.0, dtau, t1, t2);
  EXPECT_NEAR(t1, 50.0, 1e-9);
  EXPECT_NEAR(t2, 70.0, 1e-9);
  EXPECT_NEAR(dtau, 0.245 - 0.125, 1e-12);

  f64 x = 1, y = 1, xo = 1, yo = 1, cx = 1, cy = 1, R = 1;
  CLO_POINT_AT(100.0, 0.0, 3.0, x, y, xo, yo, cx, cy, R);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_NEAR(xo, 0.0, 1e-12);
  EXPECT_NEAR(yo, -3.0, 1e-12);
  EXPECT_EQ(R, 1e20);

  // Offset station 50.25 at e = 2: base station 50 (radius 200), the offset
  // point 2 farther from the centre on the same normal.
  CLO_POINT_AT(100.0, 50.25, 2.0, x, y, xo, yo, cx, cy, R);
  f64 bx = 0, by = 0;
  CLO_XY_SERIES(100.0, 50.0, bx, by);
  EXPECT_NEAR(x, bx, 1e-9);
  EXPECT_NEAR(y, by, 1e-9);
  EXPECT_NEAR(R, 200.0, 1e-7);
  EXPECT_NEAR(std::hypot(xo - cx, yo - cy), 202.0, 1e-7);
  EXPECT_NEAR(std::hypot(xo - x, yo - y), 2.0, 1e-12);
  CLO_POINT_AT(100.0, 50.0, 0.0, x, y, xo, yo, cx, cy, R);
  EXPECT_EQ(xo, x);
  EXPECT_EQ(yo, y);
}

// CLO_POINT_AT skips the points behind and ahead of CLO_POINT_LOCAL, which
// it does not pass on: its base point, centre and radius are those of
// CLO_POINT_LOCAL at the base station, bit for bit, in all three branches.
TEST(ClothoidOffset, PointAtTakesThePointLocalValues) {
  for (const f64 A : {0.5, 70.0}) {
    for (const f64 t : {0.0, 2e-5, 3e-3, 0.9e-4 * A, 1.0, 37.5, 180.0}) {
      f64 x = 0, y = 0, xo = 0, yo = 0, cx = 0, cy = 0, R = 0;
      CLO_POINT_AT(A, t, 0.0, x, y, xo, yo, cx, cy, R);
      f64 lx = 0, ly = 0, xb = 0, yb = 0, xa = 0, ya = 0, lcx = 0, lcy = 0, lR = 0;
      CLO_POINT_LOCAL(A, t, lR, xb, yb, lx, ly, xa, ya, lcx, lcy);
      EXPECT_EQ(std::memcmp(&x, &lx, sizeof x), 0) << A << " " << t;
      EXPECT_EQ(std::memcmp(&y, &ly, sizeof y), 0) << A << " " << t;
      EXPECT_EQ(std::memcmp(&cx, &lcx, sizeof cx), 0) << A << " " << t;
      EXPECT_EQ(std::memcmp(&cy, &lcy, sizeof cy), 0) << A << " " << t;
      EXPECT_EQ(std::memcmp(&R, &lR, sizeof R), 0) << A << " " << t;
    }
  }
}

TEST(PlanarHelpers, SegsLineMeet) {
  f64 xa = 0, ya = 0, xb = 0, yb = 0, x = 0, y = 0;
  PLN_SEGS_LINE_MEET(0, 0, 1, 0, 2, 1, 3, 2, xa, ya, xb, yb, x, y);
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 0.0, 1e-12);
  EXPECT_EQ(xa, 0.0);
  EXPECT_EQ(ya, 0.0);
  EXPECT_EQ(xb, 2.0);
  EXPECT_EQ(yb, 1.0);
  PLN_SEGS_LINE_MEET(0, 0, 1, 1, 0, 1, 2, 3, xa, ya, xb, yb, x, y);  // parallel
  EXPECT_EQ(x, -1e9);
  EXPECT_EQ(y, -1e9);
  PLN_SEGS_LINE_MEET(0, 0, 1, 1, 2, 2, 3, 3, xa, ya, xb, yb, x, y);  // the same line
  EXPECT_EQ(x, -1e9);
  EXPECT_EQ(y, -1e9);
}

TEST(PlanarHelpers, RotAboutTurnsClockwiseForPlusSine) {
  f64 x = 0, y = 0;
  PLN_ROT_ABOUT(2.0, 1.0, 1.0, 1.0, 0.0, 1.0, x, y);  // 90 degrees clockwise
  EXPECT_NEAR(x, 1.0, 1e-15);
  EXPECT_NEAR(y, 0.0, 1e-15);
  PLN_ROT_ABOUT(2.0, 1.0, 1.0, 1.0, 0.0, -1.0, x, y);  // counter-clockwise
  EXPECT_NEAR(x, 1.0, 1e-15);
  EXPECT_NEAR(y, 2.0, 1e-15);
}

// The coordinates as callers get them, bit for bit: against the series
// continued term by term with each factor divided out in place, where it
// continues (1.05 < q <= 7), and against the evaluation that computes every
// continued fraction afresh beyond, on random stations, on the stations of
// the element evaluator's fixed turns for many parameters (whose fractions
// are mostly read back), each asked twice, and on both signs of t.
TEST(ClothoidSeries, CoordinatesAsCallersGetThem) {
  auto same = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::mt19937_64 g(2511);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 turns[3] = {f32(1.77f), f32(2.5065f), f32(3.06f)};
  i32 continued = 0, fractions = 0;
  for (i32 n = 0; n < 20000; ++n) {
    const f64 A = std::pow(10.0, 4.0 * u(g));
    const f64 k = n % 2 == 0 ? turns[n / 2 % 3] : 6.0 * u(g);
    const f64 t = (u(g) < 0.2 ? -1.0 : 1.0) * k * A;
    const f64 q = (t * t) / (A * A);
    for (i32 again = 0; again < 2; ++again) {
      f64 x = 0.0, y = 0.0, xr = 0.0, yr = 0.0;
      CLO_XY_SERIES(A, t, x, y);
      if (q > kCloSeriesMaxQ && q <= kCloPowerMaxQ) {
        continued_reference(A, t, xr, yr);
        continued += again == 0;
      } else {
        CLO_XY_SERIES_plain(A, t, xr, yr);
        fractions += again == 0 && q > kCloPowerMaxQ;
      }
      ASSERT_TRUE(same(x, xr) && same(y, yr)) << "A " << A << ", t " << t << ": (" << x << ", " << y
                                              << ") against (" << xr << ", " << yr << ")";
    }
  }
  EXPECT_GT(continued, 5000);
  EXPECT_GT(fractions, 5000);
}

// The continued series as a run of a length fixed in advance gives the
// loop's sums whatever the length: too short (0 to 3 terms where up to 9 are
// needed) the loop takes over, longer than needed the extra terms are below
// half an ulp; and the coordinates, with the run's length taken from q, on a
// dense sweep of q (every step of the term count crossed) at parameters from
// 1e-3 to 1e6, both signs, and at both stations of CLO_POINT_AND_TANGENT_2.
TEST(ClothoidSeries, ContinuedRunOfAnyLengthIsTheLoop) {
  std::mt19937_64 g(46);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  i32 compared = 0;
  for (i32 i = 0; i <= 12000; ++i) {
    const f64 A = std::pow(10.0, -3.0 + 9.0 * u(g));
    const f64 q0 = kCloSeriesMaxQ + (kCloPowerMaxQ - kCloSeriesMaxQ) * i / 12000.0;
    const f64 t = (i % 3 == 0 ? -1.0 : 1.0) * A * std::sqrt(q0);
    const f64 q = (t * t) / (A * A);
    if (!(q > kCloSeriesMaxQ && q <= kCloPowerMaxQ)) continue;
    f64 xr = 0.0, yr = 0.0;
    continued_reference(A, t, xr, yr);
    // The state after seven terms, as the series leaves it.
    const f64 c = 0.0 - q * q;
    f64 x7 = 0.0, y7 = 0.0;
    seven_term_series(A, t, x7, y7);
    f64 un = t;
    for (int n = 1; n < 7; ++n) un = un * c;
    const f64 tx = un / 49049763840000.0, ty = (un * q) / 1377317368627200.0;
    for (const i32 m : {0, 1, 2, 3, 9, 12, 40, 60}) {
      f64 x = x7, y = y7;
      detail::clo_continue_series_run(c, m, tx, ty, x, y);
      ASSERT_TRUE(same_bits(x, xr) && same_bits(y, yr)) << "q " << q << ", A " << A << ", m " << m;
    }
    f64 x = 0.0, y = 0.0;
    CLO_XY_SERIES(A, t, x, y);
    ASSERT_TRUE(same_bits(x, xr) && same_bits(y, yr)) << "q " << q << ", A " << A;
    // Both ends of an element together: this station paired with one of
    // another q, each against the reference (points only; the tangent
    // points are compared with single calls above).
    const f64 tb = A * std::sqrt(kCloSeriesMaxQ + (kCloPowerMaxQ - kCloSeriesMaxQ) * u(g));
    f64 xb = 0.0, yb = 0.0;
    continued_reference(A, tb, xb, yb);
    f64 p[8] = {};
    CLO_POINT_AND_TANGENT_2(A, std::fabs(t), tb, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    f64 xa = 0.0, ya = 0.0;
    continued_reference(A, std::fabs(t), xa, ya);
    ASSERT_TRUE(same_bits(p[0], xa) && same_bits(p[1], ya) && same_bits(p[4], xb) &&
                same_bits(p[5], yb))
        << "A " << A << ", ta " << std::fabs(t) << ", tb " << tb;
    ++compared;
  }
  EXPECT_GT(compared, 11000);
}

// One coordinate alone (the element evaluator's points at fixed turns) is
// that coordinate of the pair: across the seven-term series, every step of
// the continued run's length (1.05 < q <= 7), the fraction beyond, both
// signs, parameters from 1e-3 to 1e6, and the origin, -0 and stations or
// parameters that are not finite.
TEST(ClothoidSeries, OneCoordinateIsThatOfThePair) {
  auto check = [](f64 A, f64 t) {
    const f64 q = (t * t) / (A * A);
    f64 xr = 0.0, yr = 0.0;
    if (q > kCloSeriesMaxQ && q <= kCloPowerMaxQ) {
      continued_reference(A, t, xr, yr);
    } else {
      CLO_XY_SERIES_plain(A, t, xr, yr);
    }
    const f64 x = detail::clo_x_series(A, t), y = detail::clo_y_series(A, t);
    ASSERT_TRUE(same_bits(x, xr) && same_bits(y, yr))
        << "A " << A << ", t " << t << ": (" << x << ", " << y << ") against (" << xr << ", " << yr
        << ")";
  };
  std::mt19937_64 g(4646);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (i32 i = 0; i <= 12000; ++i) {
    const f64 A = std::pow(10.0, -3.0 + 9.0 * u(g));
    const f64 q0 = 9.0 * i / 12000.0;  // up to q = 9, past the continued series
    check(A, (i % 3 == 0 ? -1.0 : 1.0) * A * std::sqrt(q0));
  }
  const f64 inf = std::numeric_limits<f64>::infinity();
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 odd[][2] = {{1.0, 0.0},  {1.0, -0.0}, {0.0, 0.0},  {0.0, 1.0}, {1.0, inf},
                        {1.0, -inf}, {1.0, nan},  {inf, 1.0},  {nan, 1.0}, {1e-300, 1e-300},
                        {1e150, 2e150}};
  for (const auto& c : odd) check(c[0], c[1]);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_clothoid
