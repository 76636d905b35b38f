// Clothoids leaving a straight: one clothoid from a straight line (infinite
// radius) into a circle of radius R, given its end tangent angle, its length,
// the shift of its end circle, or its length and the centre its end circle
// must have; and the longest such clothoid.
//
// The shape comes from the main values of the unit clothoid (parameter 1),
// scaled by s = |R| / R_unit, which is the clothoid parameter A of the
// result. The element is placed with the element evaluator. x to the right,
// y up; R > 0 turns clockwise (the end circle right of the straight).
#include "alignment/kernel/straight_clothoids.hpp"

#include <cmath>

#include "alignment/kernel/clothoid.hpp"
#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kFarAhead = 100000.0;      // the straight's far point beyond P1P2
constexpr f64 kSmallFarAhead = 1000.0;   // the same for the zero-length element
constexpr f64 kSmallTangent = 10.0;      // tangent vector of the zero-length element
constexpr f64 kTurnLimit = f32(3.13f);   // largest end tangent angle built (rad)
constexpr f64 kZeroLength = f32(0.1f);   // shorter clothoids have length 0
constexpr f64 kUnitStraight = 999990.0;  // a larger unit radius is the clothoid origin
constexpr f64 kSmallR1 = 1e9;            // R1 of the zero-length element of a length
constexpr f64 kParallelCos = 1e-9;       // end normal parallel to the straight
constexpr f64 kNoMeet = -1e9;            // missing meeting point
constexpr f64 kRatioA = 30.0;            // reference clothoid of the shift search
constexpr f64 kHalfTurnFactor = f32(2.5065f);
constexpr f64 kRatioTol = 1e-11;
constexpr i32 kMaxHalvings = 100;  // far below the tolerance long before
constexpr f64 kNoTau = 10.0;       // the shift search found nothing
constexpr i32 kTooLong = 21;       // code of ELM_CLOTHOID_AT_RADIUS

// CLO_BY_ANGLE with a report whether the element evaluator accepts the
// element (it does not for end tangent angles beyond 3.14 rad).
bool lay_by_angle(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 tau, f64 R, f64& cx, f64& cy,
                  f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                  f64& tix, f64& tiy) {
  const f64 ar = std::fabs(R);
  f64 tab[me::kSize] = {};
  CLO_MAIN_ELEMENTS(tau, tab);
  const Vec<f64> t(tab, me::kSize);
  if (!(tau > 0.0) || ar == 0.0 || !(t(me::kRadius) <= kUnitStraight)) {
    // No turn to lay out (or a radius of 0): the zero-length element.
    if (ar == 0.0) {
      cx = xs;
      cy = ys;
    }
    f64 dx = 0.0, dy = 0.0;
    CLO_BY_ANGLE_SMALL(x1, y1, x2, y2, R, xs, ys, kInfiniteRadius, cx, cy, nx, ny, p, n, R1, R2, L,
                       X, Y, dx, dy);
    tix = xs + dx;
    tiy = ys + dy;
    return true;
  }
  // Every point along the straight is taken from S towards F.
  f64 fx = 0.0, fy = 0.0;
  PLN_POINT_ALONG(x1, y1, x2, y2, kFarAhead + PLN_DIST(x1, y1, x2, y2), fx, fy);
  const f64 s = ar / t(me::kRadius);
  n = t(me::kNormalLength) * s;
  p = t(me::kShift) * s;
  R1 = R < 0.0 ? -kInfiniteRadius : kInfiniteRadius;
  R2 = ar;
  L = t(me::kLength) * s;
  X = xs;
  Y = ys;
  if (std::fabs(std::cos(tau)) < kParallelCos) {
    // At a tangent angle of pi/2 the end normal runs parallel to the straight.
    nx = kNoMeet;
    ny = kNoMeet;
    n = kNoMeet;
  } else {
    PLN_POINT_ALONG(xs, ys, fx, fy, t(me::kNormalX) * s, nx, ny);
  }
  PLN_POINT_ALONG(xs, ys, fx, fy, t(me::kLongTangent) * s, tix, tiy);
  // The end circle's centre: the unit centre scaled and carried into place
  // by the evaluator's local-to-global map (mirrored for R > 0).
  f64 rec[ev::kSize] = {};
  CLO_ELEMENT_TO_GLOBAL(R1, R2, L, X, Y, tix, tiy, 0.0, rec);
  const Vec<f64> e(rec, ev::kSize);
  const f64 lx = t(me::kCentreX) * s;
  const f64 ly = t(me::kCentreY) * s;
  const bool accepted = e(ev::kLe) >= 0.0;
  if (accepted && e(ev::kLocalVX) != kNoMeet) {
    const i32 g = ev::kToGlobal;
    LIN_AFFINE_APPLY(e(g), e(g + 1), e(g + 2), e(g + 3), e(g + 4), e(g + 5), lx, ly, cx, cy);
    return true;
  }
  // The evaluator rejects the element (it turns beyond 3.14 rad), or cannot
  // orient it (it turns so little that its end tangents count as parallel):
  // the same map from the start frame, origin S, x towards F, y to the side
  // of the turn.
  f64 ux = 1.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(xs, ys, fx, fy, ux, uy, len);
  const f64 side = R < 0.0 ? 1.0 : -1.0;
  cx = xs + lx * ux - side * ly * uy;
  cy = ys + lx * uy + side * ly * ux;
  return accepted;
}

}  // namespace

void CLO_MAIN_ELEMENTS(f64 tau, f64* table) {
  const Vec<f64> t(table, me::kSize);
  f64 L = 0.0;
  f64 Rl = 0.0;
  CLO_LENGTH_RADIUS(1.0, tau, L, Rl);
  if (tau > 0.0 && L == 0.0) {
    // Below the zero tolerance of CLO_LENGTH_RADIUS the clothoid turns a
    // little, not at all: a long clothoid into a large radius keeps its
    // length.
    L = std::sqrt(2.0 * tau) * 1.0;
  }
  f64 x = 0.0, y = 0.0;
  CLO_XY_SERIES(1.0, L, x, y);
  f64 sn = 0.0, cs = 0.0;
  sincos(tau, sn, cs);
  const bool turns = L > 0.0;
  const f64 tk = turns ? y / sn : 0.0;
  const f64 sigma = turns ? std::atan(y / x) : 0.0;
  // Centre of curvature at the end (the clothoid origin's for L = 0).
  f64 tc = 0.0, R = 0.0, xm = 0.0, ym = 0.0;
  CLO_CENTRE_AT(1.0, L, x, y, tc, R, xm, ym);
  t(me::kTau) = tau;
  t(me::kSigma) = sigma;
  t(me::kChord) = std::sqrt(x * x + y * y);
  t(me::kShortTangent) = tk;
  t(me::kLongTangent) = x - tk * cs;
  t(me::kNormalX) = turns ? x + y * std::tan(tau) : 0.0;
  t(me::kNormalLength) = turns ? y / cs : 0.0;
  t(me::kShift) = ym - R;
  t(me::kX) = x;
  t(me::kY) = y;
  t(me::kLength) = L;
  t(me::kRadius) = R;
  t(me::kCentreX) = xm;
  t(me::kCentreY) = ym;
}

void CLO_BY_ANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 tau, f64 R, f64& cx, f64& cy,
                  f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                  f64& tix, f64& tiy) {
  lay_by_angle(x1, y1, x2, y2, xs, ys, tau, R, cx, cy, nx, ny, p, n, R1, R2, L, X, Y, tix, tiy);
}

void CLO_BY_ANGLE_SMALL(f64 x1, f64 y1, f64 x2, f64 y2, f64 R, f64 xs, f64 ys, f64 R1value, f64& cx,
                        f64& cy, f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X,
                        f64& Y, f64& DX, f64& DY) {
  const f64 len12 = PLN_DIST(x1, y1, x2, y2);
  R2 = std::fabs(R);
  R1 = R < 0.0 ? 0.0 - R1value : R1value;
  L = 0.0;
  X = xs;
  Y = ys;
  nx = xs;
  ny = ys;
  p = 0.0;
  n = 0.0;
  f64 fx = 0.0, fy = 0.0;
  PLN_POINT_ALONG(x1, y1, x2, y2, kSmallFarAhead + len12, fx, fy);
  if (R < 0.0) {
    PLN_OFFSET_LEFT(xs, ys, fx, fy, R2, cx, cy);
  } else if (R > 0.0) {
    PLN_OFFSET_RIGHT(xs, ys, fx, fy, R2, cx, cy);
  }
  f64 ax = 0.0, ay = 0.0;
  PLN_POINT_ALONG(xs, ys, fx, fy, kSmallTangent + len12, ax, ay);
  DX = ax - xs;
  DY = ay - ys;
}

i32 CLO_BY_LENGTH_RADIUS(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 L, f64 R, f64& cx,
                         f64& cy, f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& Lo,
                         f64& X, f64& Y, f64& DX, f64& DY) {
  if (L < kZeroLength) {
    CLO_BY_ANGLE_SMALL(x1, y1, x2, y2, R, xs, ys, kSmallR1, cx, cy, nx, ny, p, n, R1, R2, Lo, X, Y,
                       DX, DY);
    return 0;
  }
  const f64 tau = L / (2.0 * std::fabs(R));
  if (!(tau <= kTurnLimit)) return 1;
  f64 tix = 0.0, tiy = 0.0;
  CLO_BY_ANGLE(x1, y1, x2, y2, xs, ys, tau, R, cx, cy, nx, ny, p, n, R1, R2, Lo, X, Y, tix, tiy);
  DX = tix - X;
  DY = tiy - Y;
  return 0;
}

i32 ELM_CLOTHOID_BY_RATIO(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 R, f64& cx, f64& cy,
                          f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X,
                          f64& Y, f64& DX, f64& DY) {
  // A clothoid from a straight stands its end circle off by a positive
  // shift; none (and no number) gives no clothoid.
  if (!(p > 0.0)) return 1;
  const f64 tau = ELM_TAU_FROM_RATIO(p, std::fabs(R));
  if (!(tau < kTurnLimit)) return 1;
  f64 tix = 0.0, tiy = 0.0;
  CLO_BY_ANGLE(x1, y1, x2, y2, xs, ys, tau, R, cx, cy, nx, ny, p, n, R1, R2, L, X, Y, tix, tiy);
  DX = tix - X;
  DY = tiy - Y;
  return 0;
}

// The shift of the end circle grows with the station: the ratio R/(R + p) at
// station s of the reference clothoid falls from 1 at its origin. Halving the
// station bracket finds the station whose ratio is the wanted one.
f64 ELM_TAU_FROM_RATIO(f64 p, f64 R) {
  const f64 q = R / (R + p);
  const f64 H = kHalfTurnFactor * kRatioA;
  f64 lo = 0.0;
  f64 hi = H;
  f64 s = H / 2.0;
  for (i32 i = 0; i < kMaxHalvings && std::fabs(s - H) >= kRatioTol; ++i) {
    f64 x = 0.0, y = 0.0, xo = 0.0, yo = 0.0, mx = 0.0, my = 0.0, Rs = 0.0;
    CLO_POINT_AT(kRatioA, s, 0.0, x, y, xo, yo, mx, my, Rs);
    const f64 ratio = Rs / my;
    if (std::fabs(ratio - q) < kRatioTol) return CLO_TANGENT_TERM(kRatioA, Rs);
    if (q > ratio) hi = s;
    if (q < ratio) lo = s;
    s = (lo + hi) / 2.0;
  }
  return kNoTau;
}

i32 ELM_CLOTHOID_AT_RADIUS(f64 cx, f64 cy, f64 L, f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64& nx,
                           f64& ny, f64& p, f64& n, f64& R1r, f64& R2r, f64& Lr, f64& Xr, f64& Yr,
                           f64& DXr, f64& DYr, f64& q1x, f64& q1y, f64& q2x, f64& q2y) {
  constexpr f64 kSideTol = f32(1e-5f);
  const f64 tau = L / (2.0 * std::fabs(R));
  if (!(tau < kPi)) return kTooLong;
  // Travelling P2 -> P1, the signed radius is R when C lies right of the line
  // or on it, -R when left: a positive R turns towards C's side, a negative
  // one away from it.
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  const f64 rs = PLN_SIDE_OF_SEG(x2, y2, x1, y1, k, b, cx, cy, kSideTol) == 0 ? 0.0 - R : R;
  f64 ccx = 0.0, ccy = 0.0, mx = 0.0, my = 0.0, pl = 0.0, nl = 0.0;
  f64 r1 = 0.0, r2 = 0.0, ll = 0.0, xl = 0.0, yl = 0.0, tix = 0.0, tiy = 0.0;
  // An element the evaluator rejects (turning beyond 3.14 rad) cannot be
  // described from its circle end: too long as well.
  if (!lay_by_angle(x2, y2, x1, y1, x2, y2, tau, rs, ccx, ccy, mx, my, pl, nl, r1, r2, ll, xl, yl,
                    tix, tiy)) {
    return kTooLong;
  }
  // Move the construction so that its end circle's centre falls on C.
  f64 xm = 0.0, ym = 0.0;
  PLN_TRANSLATE_BY(ccx, ccy, cx, cy, xl, yl, xm, ym);
  if (mx != kNoMeet || my != kNoMeet) {
    PLN_TRANSLATE_BY(ccx, ccy, cx, cy, mx, my, mx, my);
  }
  f64 m1x = 0.0, m1y = 0.0, m2x = 0.0, m2y = 0.0;
  PLN_TRANSLATE_BY(ccx, ccy, cx, cy, x1, y1, m1x, m1y);
  PLN_TRANSLATE_BY(ccx, ccy, cx, cy, x2, y2, m2x, m2y);
  // Described from its circle end.
  f64 dr = 0.0;
  CLO_REVERSE(r1, r2, ll, xm, ym, tix - xl, tiy - yl, 0.0, R1r, R2r, Lr, Xr, Yr, DXr, DYr, dr);
  nx = mx;
  ny = my;
  p = pl;
  n = nl;
  q1x = m1x;
  q1y = m1y;
  q2x = m2x;
  q2y = m2y;
  return 0;
}

i32 ELM_MAX_CLOTHOID_SHIFT(f64 R, f64& Lmax, f64& p, f64& Rp) {
  const f64 lmax = kTurnLimit * R * 2.0;
  f64 cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0, pl = 0.0, n = 0.0;
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  if (CLO_BY_LENGTH_RADIUS(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, lmax, R, cx, cy, nx, ny, pl, n, r1, r2,
                           l, x, y, dx, dy) != 0) {
    // Rounding put lmax / (2 R) a hair above 3.13: the same clothoid by its
    // tangent angle.
    CLO_BY_ANGLE(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, kTurnLimit, R, cx, cy, nx, ny, pl, n, r1, r2, l, x,
                 y, dx, dy);
  }
  Lmax = lmax;
  p = pl;
  Rp = R + p;
  return 0;
}

}  // namespace tarvik
