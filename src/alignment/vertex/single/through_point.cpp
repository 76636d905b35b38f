// Single transitions through a point or from a circle: a clothoid from a
// start point and direction scaled by its tangent angle to the distance of
// an end point, the clothoid from a start point and direction through an
// end point (radius and length solved on the unit clothoid), and the
// clothoid from a point of a circle into a straight of a given direction.
//
// The unit clothoid has parameter 1, its origin at the straight end, x along
// the start tangent, and turns left; a clothoid of radius |R| at the same
// tangent angle is the unit clothoid scaled by |R| / R_unit.
#include "alignment/vertex/single/through_point.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kMaxAngleDeg = 179.0;
constexpr f64 kOnTangentTol = f32(1e-4f);      // E on the start tangent (by angle)
constexpr f64 kPointTol = f32(1e-5f);          // E at S, E on the tangent, turn side
constexpr f64 kUnitMaxStation = f32(2.5065f);  // tangent angle just below pi
constexpr f64 kRatioTol = f32(1e-7f);
constexpr i32 kRatioSteps = 200;  // s stops moving after about 55 halvings
constexpr f64 kFar = 100000.0;    // reach of the start tangent and of the line
constexpr f64 kMaxTurn = 3.14;    // the element evaluator turns no further
constexpr f64 kParallelCos = 1e-9;
constexpr f64 kNoMeet = -1e9;

}  // namespace

i32 TRN_THROUGH_POINT_ANGLE(f64 XS, f64 YS, f64 DXS, f64 DYS, f64 XE, f64 YE, f64 ANG, f64& R,
                            f64& XC, f64& YC, f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2,
                            f64& L, f64& X, f64& Y, f64& DX, f64& DY) {
  if (!(ANG > 0.0 && ANG < kMaxAngleDeg) || (DXS == 0.0 && DYS == 0.0)) return 1;
  f64 tab[me::kSize] = {};
  CLO_MAIN_ELEMENTS(PLN_DEG_TO_RAD(ANG), tab);
  const Vec<f64> t(tab, me::kSize);
  const f64 d = PLN_DIST(XS, YS, XE, YE);
  // The radius at which the clothoid's chord is d long.
  f64 r = d / t(me::kChord) * t(me::kRadius);
  const f64 xa = XS + DXS, ya = YS + DYS;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(XS, YS, xa, ya, k, b);
  const i32 side = PLN_SIDE_OF_SEG(XS, YS, xa, ya, k, b, XE, YE, kOnTangentTol);
  if (side == 2) {
    R = r;
    R1 = kInfiniteRadius;
    R2 = kInfiniteRadius;
    L = d;
    X = XS;
    Y = YS;
    DX = DXS;
    DY = DYS;
    return 2;
  }
  if (side == 0) r = 0.0 - r;
  const i32 status =
      TRN_BY_ANGLE(XS, YS, xa, ya, XS, YS, ANG, r, XC, YC, XN, YN, P, K, R1, R2, L, X, Y, DX, DY);
  if (status == 0) R = r;
  return status;
}

void TRN_UNIT_RATIO_SEARCH(f64 q, f64& s, f64& x, f64& y, i32& flag) {
  flag = 1;
  f64 xm = 0.0, ym = 0.0;
  CLO_XY_SERIES(1.0, kUnitMaxStation, xm, ym);
  if (!(q <= ym / xm)) return;  // beyond the reach, or no number
  f64 st = kUnitMaxStation / 2.0;
  f64 h = kUnitMaxStation / 2.0;
  for (i32 i = 0; i < kRatioSteps; ++i) {
    f64 xs = 0.0, ys = 0.0;
    CLO_XY_SERIES(1.0, st, xs, ys);
    const f64 ratio = ys / xs;
    if (std::fabs(ratio - q) < kRatioTol) {
      s = st;
      x = xs;
      y = ys;
      flag = 0;
      return;
    }
    h /= 2.0;
    if (ratio > q) st -= h;
    if (ratio < q) st += h;
  }
}

i32 TRN_THROUGH_POINT(f64 XS, f64 YS, f64 DXS, f64 DYS, f64 XE, f64 YE, f64& R1, f64& R2, f64& L,
                      f64& X, f64& Y, f64& DX, f64& DY) {
  X = XS;
  Y = YS;
  DX = DXS;
  DY = DYS;
  R1 = kInfiniteRadius;
  if (PLN_SAME_POINT(XE, YE, XS, YS, kPointTol, kPointTol) == 1) {
    R2 = kInfiniteRadius;
    L = 0.0;
    return 0;
  }
  // A clothoid from a straight never comes back behind the normal at its
  // start (its x grows while it turns less than pi): such an E is out of
  // reach, on the tangent or off it.
  if (!((XE - XS) * DXS + (YE - YS) * DYS > 0.0)) return 1;
  const f64 xa = XS + DXS, ya = YS + DYS;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(XS, YS, xa, ya, k, b);
  const i32 side = PLN_SIDE_OF_SEG(XS, YS, xa, ya, k, b, XE, YE, kPointTol);
  if (side == 2) {
    R2 = kInfiniteRadius;
    L = PLN_DIST(XS, YS, XE, YE);
    return 0;
  }
  f64 fx = 0.0, fy = 0.0;
  PLN_FOOT(XS, YS, xa, ya, XE, YE, fx, fy);
  const f64 m = PLN_DIST(XS, YS, fx, fy);
  const f64 q = PLN_DIST(XE, YE, fx, fy) / m;
  f64 s = 0.0, x = 0.0, y = 0.0;
  i32 flag = 1;
  TRN_UNIT_RATIO_SEARCH(q, s, x, y, flag);
  if (flag != 0) return 1;
  // Scaled so that the end's distance along the tangent is m.
  const f64 A = m / x;
  L = s * A;
  R2 = A * A / L;
  if (side == 0) R1 = -kInfiniteRadius;
  return 0;
}

void TRN_CIRCLE_TO_LINE_WORK(f64& XC, f64& YC, f64 R, f64 XP, f64 YP, f64 X1, f64 Y1, f64 X2,
                             f64 Y2, f64& TAU, f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2,
                             f64& L, f64& X, f64& Y, f64& XI, f64& YI, i32& status, f64& XF,
                             f64& YF, f64& XG, f64& YG) {
  status = 1;
  if (!(R > 0.0) || (X1 == X2 && Y1 == Y2) || (XP == XC && YP == YC)) return;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(X1, Y1, X2, Y2, k, b);
  // The circle's side of the line gives the turn: right of it (or on it)
  // clockwise.
  const bool cw = PLN_SIDE_OF_SEG(X1, Y1, X2, Y2, k, b, XC, YC, kPointTol) != 0;
  // Start direction: the circle's tangent at Q in the circle's sense (left of
  // Q -> C for a clockwise turn), towards W far along it.
  f64 wx = 0.0, wy = 0.0;
  if (cw) {
    PLN_OFFSET_LEFT(XP, YP, XC, YC, kFar, wx, wy);
  } else {
    PLN_OFFSET_RIGHT(XP, YP, XC, YC, kFar, wx, wy);
  }
  // The line extended 100000 beyond both of its points.
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  PLN_POINT_ALONG(X1, Y1, X2, Y2, kFar, ax, ay);
  PLN_POINT_ALONG(X2, Y2, X1, Y1, kFar, bx, by);
  f64 kq = 0.0, bq = 0.0, kl = 0.0, bl = 0.0;
  PLN_LINE_KB(XP, YP, wx, wy, kq, bq);
  PLN_LINE_KB(ax, ay, bx, by, kl, bl);
  i32 code = 0;
  f64 ix = 0.0, iy = 0.0;
  OVL_SEG_SEG(XP, YP, wx, wy, kq, bq, ax, ay, bx, by, kl, bl, kPointTol, code, ix, iy);
  if (code != 10) return;
  // The turn from the start direction Q -> I to the line's direction X1 -> X2:
  // the angle at I between I -> Q and the ray back along the line. It must
  // run in the circle's sense.
  const f64 ux = X2 - X1, uy = Y2 - Y1;
  const f64 turn_cross = (ix - XP) * uy - (iy - YP) * ux;  // < 0: X1 -> X2 clockwise from Q -> I
  if (cw ? !(turn_cross < 0.0) : !(turn_cross > 0.0)) return;
  f64 a1 = 0.0, tau = 0.0, a3 = 0.0;
  ELM_VERTEX_ANGLE(ix - ux, iy - uy, a1, ix, iy, tau, XP, YP, a3);
  if (!(tau > 0.0 && tau < kMaxTurn)) return;
  f64 tab[me::kSize] = {};
  CLO_MAIN_ELEMENTS(tau, tab);
  const Vec<f64> t(tab, me::kSize);
  const f64 f = R / t(me::kRadius);
  const f64 r1 = cw ? R : 0.0 - R;
  const f64 len = f * t(me::kLength);
  f64 ev[ev::kSize] = {};
  CLO_ELEMENT(r1, kInfiniteRadius, len, XP, YP, ix, iy, 0.0, ev);
  const Vec<f64> e(ev, ev::kSize);
  if (e(ev::kLe) < 0.0) return;
  // The centre of curvature at Q: the unit clothoid's end centre, scaled and
  // carried into place by the evaluation.
  f64 cx = 0.0, cy = 0.0;
  const i32 g = ev::kToGlobal;
  LIN_AFFINE_APPLY(e(g), e(g + 1), e(g + 2), e(g + 3), e(g + 4), e(g + 5), f * t(me::kCentreX),
                   f * t(me::kCentreY), cx, cy);
  f64 fx = 0.0, fy = 0.0;
  CLO_END_POINT(r1, kInfiniteRadius, len, XP, YP, ix, iy, 0.0, fx, fy);
  // N lies on the clothoid's own straight through F, the unit distance
  // x + y tan(tau) scaled, back from F along the clothoid.
  f64 nx = kNoMeet, ny = kNoMeet, kk = kNoMeet;
  if (!(std::fabs(std::cos(tau)) < kParallelCos)) {
    PLN_POINT_ALONG(fx, fy, fx - ux, fy - uy, f * t(me::kNormalX), nx, ny);
    kk = f * t(me::kNormalLength);
  }
  status = 0;
  XC = cx;
  YC = cy;
  TAU = tau;
  XN = nx;
  YN = ny;
  P = f * t(me::kShift);
  K = kk;
  R1 = r1;
  R2 = kInfiniteRadius;
  L = len;
  X = XP;
  Y = YP;
  XI = ix;
  YI = iy;
  XF = fx;
  YF = fy;
  XG = fx + ux;
  YG = fy + uy;
}

i32 TRN_CIRCLE_TO_LINE(f64& XC, f64& YC, f64 R, f64 XP, f64 YP, f64 X1, f64 Y1, f64 X2, f64 Y2,
                       f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                       f64& DX, f64& DY, f64& XF, f64& YF, f64& XG, f64& YG) {
  f64 tau = 0.0, ix = 0.0, iy = 0.0;
  i32 status = 1;
  TRN_CIRCLE_TO_LINE_WORK(XC, YC, R, XP, YP, X1, Y1, X2, Y2, tau, XN, YN, P, K, R1, R2, L, X, Y, ix,
                          iy, status, XF, YF, XG, YG);
  if (status == 0) {
    DX = ix - X;
    DY = iy - Y;
  }
  return status;
}

}  // namespace tarvik
