// Clothoids leaving a straight, against the clothoid integrated numerically
// (support/clothoid_oracle.hpp): the end point and heading of the curve
// whose curvature grows linearly from 0 to 1/|R| over L give the end
// circle's centre, the shift, the end normal's crossing with the straight
// and the tangent-intersection point.
#include "alignment/kernel/straight_clothoids.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_straight_clothoids {

namespace {

constexpr f64 kU = 12345.0;  // an output the routine must not write
const f64 kPiD = std::acos(-1.0);

// What a clothoid from a straight must be, from the integrated curve.
struct Expect {
  f64 cx, cy, nx, ny, p, n, vx, vy, ex, ey, the;
};

Expect expected(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 L, f64 R) {
  Expect e{};
  const f64 th0 = std::atan2(y2 - y1, x2 - x1);
  const f64 ar = std::fabs(R);
  oracle::element_end(R > 0.0 ? 1e20 : -1e20, ar, L, xs, ys, th0, e.ex, e.ey, e.the);
  // The centre lies |R| to the right of the end heading for R > 0.
  const f64 side = R > 0.0 ? -1.0 : 1.0;
  e.cx = e.ex - side * ar * std::sin(e.the);
  e.cy = e.ey + side * ar * std::cos(e.the);
  const f64 ux = std::cos(th0), uy = std::sin(th0);
  e.p = std::fabs(ux * (e.cy - ys) - uy * (e.cx - xs)) - ar;
  oracle::meet(e.ex, e.ey, e.the + kPiD / 2.0, xs, ys, th0, e.nx, e.ny);
  // The normal's length counts negative once the curve has turned past a
  // quarter and the crossing lies behind the end point.
  e.n = std::hypot(e.nx - e.ex, e.ny - e.ey) * (L / (2.0 * ar) > kPiD / 2.0 ? -1.0 : 1.0);
  oracle::meet(xs, ys, th0, e.ex, e.ey, e.the, e.vx, e.vy);
  return e;
}

struct Out {
  f64 cx = kU, cy = kU, nx = kU, ny = kU, p = kU, n = kU;
  f64 r1 = kU, r2 = kU, l = kU, x = kU, y = kU, dx = kU, dy = kU;
};

i32 by_length(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 L, f64 R, Out& o) {
  return CLO_BY_LENGTH_RADIUS(x1, y1, x2, y2, xs, ys, L, R, o.cx, o.cy, o.nx, o.ny, o.p, o.n, o.r1,
                              o.r2, o.l, o.x, o.y, o.dx, o.dy);
}

TEST(MainElements, UnitClothoidAgainstTheIntegral) {
  for (f64 tau : {1e-6, 0.1, 0.5, 1.0, 1.5, 2.2, 3.0}) {
    f64 t[me::kSize];
    CLO_MAIN_ELEMENTS(tau, t);
    const f64 L = std::sqrt(2.0 * tau), R = 1.0 / L;
    f64 x = 0, y = 0;
    oracle::clothoid_xy(1.0, L, x, y);
    const f64 xm = x - R * std::sin(tau), ym = y + R * std::cos(tau);
    const f64 tk = y / std::sin(tau);
    const f64 want[me::kSize] = {tau,
                                 std::atan(y / x),
                                 std::hypot(x, y),
                                 tk,
                                 x - tk * std::cos(tau),
                                 x + y * std::tan(tau),
                                 y / std::cos(tau),
                                 ym - R,
                                 x,
                                 y,
                                 L,
                                 R,
                                 xm,
                                 ym};
    for (i32 s = 0; s < me::kSize; ++s) {
      EXPECT_NEAR(t[s], want[s], 1e-9 * (1.0 + std::fabs(want[s])))
          << "tau " << tau << " slot " << s + 1;
    }
  }
}

TEST(ByLength, AgreesWithTheIntegratedCurve) {
  struct Case {
    f64 x1, y1, x2, y2, xs, ys, L, R;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 0, 10, 100},
      {0, 0, 1, 0, 0, 0, 10, -100},
      {-5, 2, 7, 11, 3, 8, 60, 45},
      {-5, 2, 7, 11, 3, 8, 60, -45},
      {10, 10, 10, -30, 10, 0, 120, 80},
      {0, 0, 1, 0, 0, 0, 2 * 3.12 * 50, 50},
      {1e5, 2e5, 1e5 + 3, 2e5 - 4, 1e5, 2e5, 35, 250},
      {0, 0, 1, 0, 0, 0, 1, 1e5},  // a slow turn: tau 5e-6
  };
  for (const Case& k : cases) {
    Out o;
    ASSERT_EQ(by_length(k.x1, k.y1, k.x2, k.y2, k.xs, k.ys, k.L, k.R, o), 0);
    const Expect e = expected(k.x1, k.y1, k.x2, k.y2, k.xs, k.ys, k.L, k.R);
    const f64 tol = 1e-8 * (1.0 + std::fabs(k.R) + std::fabs(k.xs) + std::fabs(k.ys));
    SCOPED_TRACE(k.L);
    SCOPED_TRACE(k.R);
    EXPECT_EQ(o.r1, k.R > 0 ? 1e20 : -1e20);
    EXPECT_EQ(o.r2, std::fabs(k.R));
    EXPECT_NEAR(o.l, k.L, 1e-9 * k.L);
    EXPECT_EQ(o.x, k.xs);
    EXPECT_EQ(o.y, k.ys);
    EXPECT_NEAR(o.cx, e.cx, tol);
    EXPECT_NEAR(o.cy, e.cy, tol);
    EXPECT_NEAR(o.p, e.p, tol);
    EXPECT_NEAR(o.nx, e.nx, 1e3 * tol);
    EXPECT_NEAR(o.ny, e.ny, 1e3 * tol);
    EXPECT_NEAR(o.n, e.n, 1e3 * tol);
    EXPECT_NEAR(o.x + o.dx, e.vx, 1e3 * tol);
    EXPECT_NEAR(o.y + o.dy, e.vy, 1e3 * tol);
  }
  // The figure of L = 10, R = 100: centre near (5, -100.04), shift L^2/24R.
  Out o;
  by_length(0, 0, 1, 0, 0, 0, 10, 100, o);
  EXPECT_NEAR(o.cx, 5.0, 0.01);
  EXPECT_NEAR(o.cy, -100.0 - 100.0 / 2400.0, 1e-4);
  EXPECT_NEAR(o.dx, 10.0 / 1.5, 0.01);
}

TEST(ByLength, ZeroLengthAndTooLong) {
  Out o;
  ASSERT_EQ(by_length(0, 0, 1, 0, 0, 0, 0.05, 100, o), 0);
  const f64 want[] = {0, -100, 0, 0, 0, 0, 1e9, 100, 0, 0, 0, 11, 0};
  const f64 got[] = {o.cx, o.cy, o.nx, o.ny, o.p, o.n, o.r1, o.r2, o.l, o.x, o.y, o.dx, o.dy};
  for (i32 i = 0; i < 13; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
  ASSERT_EQ(by_length(0, 0, 1, 0, 0, 0, 0.05, -100, o), 0);
  EXPECT_EQ(o.r1, -1e9);
  EXPECT_NEAR(o.cy, 100.0, 1e-12);
  // Beyond an end tangent angle of 3.13, or no angle at all: nothing written.
  for (f64 L : {2 * 3.14 * 100.0, std::nan("")}) {
    Out none;
    EXPECT_EQ(by_length(0, 0, 1, 0, 0, 0, L, 100, none), 1);
    EXPECT_EQ(none.cx, kU);
    EXPECT_EQ(none.r1, kU);
  }
}

TEST(ByAngle, QuarterTurnHasNoNormalCrossing) {
  // At tau = pi/2 the end normal runs along the straight.
  f64 cx, cy, nx, ny, p, n, r1, r2, l, x, y, tx, ty;
  CLO_BY_ANGLE(0, 0, 1, 0, 0, 0, kPiD / 2.0, 100, cx, cy, nx, ny, p, n, r1, r2, l, x, y, tx, ty);
  EXPECT_EQ(nx, -1e9);
  EXPECT_EQ(ny, -1e9);
  EXPECT_EQ(n, -1e9);
  const Expect e = expected(0, 0, 1, 0, 0, 0, kPiD * 100.0, 100.0);
  EXPECT_NEAR(l, kPiD * 100.0, 1e-9);
  EXPECT_NEAR(cx, e.cx, 1e-8);
  EXPECT_NEAR(cy, e.cy, 1e-8);
  EXPECT_NEAR(tx, e.vx, 1e-6);
  // tau = 0 is the zero-length element (R1 = 1e20 here).
  CLO_BY_ANGLE(0, 0, 1, 0, 2, 0, 0.0, -50, cx, cy, nx, ny, p, n, r1, r2, l, x, y, tx, ty);
  EXPECT_EQ(l, 0.0);
  EXPECT_EQ(r1, -1e20);
  EXPECT_NEAR(cx, 2.0, 1e-12);
  EXPECT_NEAR(cy, 50.0, 1e-12);
  EXPECT_GT(tx, 2.0);
  EXPECT_EQ(ty, 0.0);
}

TEST(ByRatio, InvertsTheShift) {
  struct Case {
    f64 L, R;
  };
  const Case cases[] = {{10, 100}, {60, -45}, {150, 30}, {0.5, 2000}, {2 * 3.0 * 20, 20}};
  for (const Case& k : cases) {
    Out a;
    ASSERT_EQ(by_length(3, 4, 9, -4, 6, 0, k.L, k.R, a), 0);
    Out b;
    b.p = a.p;
    ASSERT_EQ(ELM_CLOTHOID_BY_RATIO(3, 4, 9, -4, 6, 0, k.R, b.cx, b.cy, b.nx, b.ny, b.p, b.n, b.r1,
                                    b.r2, b.l, b.x, b.y, b.dx, b.dy),
              0);
    SCOPED_TRACE(k.L);
    // The search matches R / (R + p) within 1e-11: p within about 1e-11 R,
    // and the length (p grows with L^2) within half that share of p.
    const f64 ar = std::fabs(k.R);
    EXPECT_NEAR(b.p, a.p, 1e-9 * ar);
    const f64 dl = k.L * (1e-9 + 1e-11 * ar / a.p);
    EXPECT_NEAR(b.l, k.L, dl);
    EXPECT_NEAR(b.cx, a.cx, 1e-8 * ar + dl);
    EXPECT_NEAR(b.cy, a.cy, 1e-8 * ar + dl);
    EXPECT_EQ(b.r1, a.r1);
  }
  // No clothoid has a negative shift; the search is bounded and says so.
  EXPECT_EQ(ELM_TAU_FROM_RATIO(-1.0, 100.0), 10.0);
  EXPECT_EQ(ELM_TAU_FROM_RATIO(1.0, 0.0), 10.0);
  Out none;
  none.p = -1.0;
  EXPECT_EQ(
      ELM_CLOTHOID_BY_RATIO(0, 0, 1, 0, 0, 0, 100, none.cx, none.cy, none.nx, none.ny, none.p,
                            none.n, none.r1, none.r2, none.l, none.x, none.y, none.dx, none.dy),
      1);
  EXPECT_EQ(none.p, -1.0);
  EXPECT_EQ(none.cx, kU);
  // A shift of 0 (no clothoid) or no number is refused the same way.
  for (const f64 p : {0.0, std::nan("")}) {
    none.p = p;
    EXPECT_EQ(
        ELM_CLOTHOID_BY_RATIO(0, 0, 1, 0, 0, 0, 100, none.cx, none.cy, none.nx, none.ny, none.p,
                              none.n, none.r1, none.r2, none.l, none.x, none.y, none.dx, none.dy),
        1);
    EXPECT_EQ(none.cx, kU);
  }
}

TEST(AtRadius, EndCircleOnTheGivenCentre) {
  struct Case {
    f64 cx, cy, L, R, x1, y1, x2, y2;
  };
  const Case cases[] = {
      {50, 120, 40, 100, 100, 0, 0, 0},   // centre left of P2 -> P1: turning left
      {50, -120, 40, 100, 100, 0, 0, 0},  // right: turning right
      {-30, 7, 90, 35, 3, 4, 9, 12},
      {200, 300, 200, 70, 0, 0, 1, 1},  // end tangent angle 1.43
  };
  for (const Case& k : cases) {
    f64 nx = kU, ny = kU, p = kU, n = kU, r1 = kU, r2 = kU, l = kU, x = kU, y = kU, dx = kU,
        dy = kU, q1x = kU, q1y = kU, q2x = kU, q2y = kU;
    ASSERT_EQ(ELM_CLOTHOID_AT_RADIUS(k.cx, k.cy, k.L, k.R, k.x1, k.y1, k.x2, k.y2, nx, ny, p, n, r1,
                                     r2, l, x, y, dx, dy, q1x, q1y, q2x, q2y),
              0);
    SCOPED_TRACE(k.cy);
    // The line moved as a whole.
    EXPECT_NEAR(q2x - q1x, k.x2 - k.x1, 1e-9);
    EXPECT_NEAR(q2y - q1y, k.y2 - k.y1, 1e-9);
    // Described from the circle end: starting on the circle, along it.
    EXPECT_EQ(r2, 1e20);
    EXPECT_EQ(std::fabs(r1), k.R);
    EXPECT_NEAR(l, k.L, 1e-9 * k.L);
    EXPECT_NEAR(std::hypot(x - k.cx, y - k.cy), k.R, 1e-8 * k.R);
    EXPECT_NEAR((x - k.cx) * dx + (y - k.cy) * dy, 0.0, 1e-8 * k.R * std::hypot(dx, dy));
    // Integrated from there it ends on the moved line, heading along it
    // towards P2's side (the direction P1 -> P2).
    f64 ex = 0, ey = 0, the = 0;
    oracle::element_end(r1, r2, l, x, y, std::atan2(dy, dx), ex, ey, the);
    const f64 ux = k.x2 - k.x1, uy = k.y2 - k.y1, ul = std::hypot(ux, uy);
    EXPECT_NEAR((ux * (ey - q1y) - uy * (ex - q1x)) / ul, 0.0, 1e-7 * k.R);
    EXPECT_NEAR(std::cos(the) * ux / ul + std::sin(the) * uy / ul, 1.0, 1e-9);
    // The shift: the end circle's distance from the straight, less R.
    EXPECT_NEAR(std::fabs(ux * (k.cy - q1y) - uy * (k.cx - q1x)) / ul - k.R, p, 1e-7 * k.R);
  }
}

TEST(AtRadius, NegativeRadiusTurnsAwayFromTheCentre) {
  // Travelling from P2 = (0, 0) towards P1 = (100, 0), C above (left of the
  // travel): R = 40 turns counter-clockwise towards C, R = -40 clockwise
  // away from it; both end circles are moved onto C.
  for (const f64 R : {40.0, -40.0}) {
    f64 nx = kU, ny = kU, p = kU, n = kU, r1 = kU, r2 = kU, l = kU, x = kU, y = kU, dx = kU,
        dy = kU, q1x = kU, q1y = kU, q2x = kU, q2y = kU;
    ASSERT_EQ(ELM_CLOTHOID_AT_RADIUS(30, 200, 50, R, 100, 0, 0, 0, nx, ny, p, n, r1, r2, l, x, y,
                                     dx, dy, q1x, q1y, q2x, q2y),
              0);
    // The model turned counter-clockwise for R > 0, so its reverse clockwise.
    EXPECT_EQ(r1, R > 0 ? 40.0 : -40.0);
    EXPECT_NEAR(std::hypot(x - 30, y - 200), 40.0, 1e-9);
    // The straight lies below C for R > 0 and above it for R < 0, |R| + p off.
    EXPECT_NEAR(q1y - q2y, 0.0, 1e-12);
    EXPECT_NEAR(q2y, R > 0 ? 200 - 40 - p : 200 + 40 + p, 1e-9);
  }
}

TEST(AtRadius, TooLongIsRefused) {
  f64 v[15];
  for (f64& x : v) x = kU;
  // 2 pi R, and an end tangent angle of 3.141 that the evaluator rejects.
  for (f64 L : {2 * kPiD * 50.0, 2 * 3.141 * 50.0}) {
    EXPECT_EQ(
        ELM_CLOTHOID_AT_RADIUS(0, 100, L, 50, 100, 0, 0, 0, v[0], v[1], v[2], v[3], v[4], v[5],
                               v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]),
        21);
    for (f64 x : v) EXPECT_EQ(x, kU);
  }
}

TEST(MaxShift, LongestClothoidIntoARadius) {
  for (f64 R : {100.0, 250.0, 1234.5, 7.0}) {
    f64 lmax = 0, p = 0, rp = 0;
    EXPECT_EQ(ELM_MAX_CLOTHOID_SHIFT(R, lmax, p, rp), 0);
    EXPECT_EQ(lmax, f32(3.13f) * R * 2.0);
    // The shift from the integrated curve: it turns through 3.13 rad.
    const Expect e = expected(0, 0, 100, 0, 0, 0, lmax, R);
    EXPECT_NEAR(p, e.p, 1e-8 * R) << R;
    EXPECT_EQ(rp, R + p);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_straight_clothoids
