// Operations on a whole element: its end point, the same element travelled
// backwards, its mirror image, and its image under a similarity.
#include "alignment/kernel/transforms.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Radii above this are straight ends and are not scaled.
constexpr f64 kScaleLimit = 999990.0;

// Evaluates an element for its end points and tangent-intersection point
// (the evaluation without its frame maps, CLO_ELEMENT_ENDS). Those do not
// depend on the offset, which only decides whether the offset curve exists:
// when it does not, the base curve is evaluated instead. Returns false when
// the element turns through more than the evaluator accepts.
bool evaluate_base(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV) {
  const Vec<f64> r(EV, ev::kSize);
  CLO_ELEMENT_ENDS(R1, R2, L, X, Y, XD, YD, D, EV);
  if (r(ev::kLe) < 0.0) return false;
  if (r(ev::kOffsetStationLe) < 0.0) {
    CLO_ELEMENT_ENDS(R1, R2, L, X, Y, XD, YD, 0.0, EV);
    if (r(ev::kLe) < 0.0) return false;
  }
  return true;
}

// Start, tangent vector and radii of the reversed element from an
// evaluation: the old end becomes the start and the new tangent vector runs
// to the tangent-intersection point; the turn sense flips.
void reverse_from(const Vec<f64>& r, f64 R1, f64 R2, f64& R1r, f64& R2r, f64& Xr, f64& Yr, f64& DXr,
                  f64& DYr) {
  const i32 k = ev::end_x_slot(r(ev::kOrientation));
  const f64 x = r(k);
  const f64 y = r(k + 1);
  Xr = x;
  Yr = y;
  DXr = r(ev::kGlobalVX) - x;
  DYr = r(ev::kGlobalVY) - y;
  R1r = R1 > 0.0 ? -R2 : R2;
  R2r = std::fabs(R1);
}

}  // namespace

// End point of the base curve. An element turning through more than the
// evaluator accepts has none: (-999999, -999999) is written.
void CLO_END_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64& x, f64& y) {
  constexpr f64 kZeroLength = f32(1e-4f);
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    x = X;
    y = Y;
    return;
  }
  f64 rec[ev::kSize] = {};
  if (!evaluate_base(R1, R2, L, X, Y, XD, YD, D, rec)) {
    x = kNoValue;
    y = kNoValue;
    return;
  }
  const Vec<f64> r(rec, ev::kSize);
  const i32 k = ev::end_x_slot(r(ev::kOrientation));
  x = r(k);
  y = r(k + 1);
}

// The element travelled backwards, with D' = -D so that the offset curve
// stays the same physical curve. Elements shorter than 0.1 only turn round.
// For an element turning through more than the evaluator accepts the start
// and tangent vector are written as -999999. Returns 0.
i32 CLO_REVERSE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1r, f64& R2r,
                f64& Lr, f64& Xr, f64& Yr, f64& DXr, f64& DYr, f64& Dr) {
  constexpr f64 kZeroLength = f32(0.1f);
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    CLO_REVERSE_ZERO(R1, R2, L, X, Y, DX, DY, D, R1r, R2r, Lr, Xr, Yr, DXr, DYr, Dr);
    return 0;
  }
  f64 rec[ev::kSize] = {};
  const bool ok = evaluate_base(R1, R2, L, X, Y, X + DX, Y + DY, D, rec);
  f64 r1 = 0.0, r2 = 0.0, x = kNoValue, y = kNoValue, dx = kNoValue, dy = kNoValue;
  const Vec<f64> r(rec, ev::kSize);
  reverse_from(r, R1, R2, r1, r2, x, y, dx, dy);
  if (!ok) {
    x = kNoValue;
    y = kNoValue;
    dx = kNoValue;
    dy = kNoValue;
  }
  R1r = r1;
  R2r = r2;
  Lr = L;
  Xr = x;
  Yr = y;
  DXr = dx;
  DYr = dy;
  Dr = 0.0 - D;
  return 0;
}

// Reversal of an element of (about) zero length: the start stays and the
// direction and offset turn round.
void CLO_REVERSE_ZERO(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1r,
                      f64& R2r, f64& Lr, f64& Xr, f64& Yr, f64& DXr, f64& DYr, f64& Dr) {
  const f64 r1 = R1 > 0.0 ? -R2 : R2;
  const f64 r2 = std::fabs(R1);
  Xr = X;
  Yr = Y;
  DXr = 0.0 - DX;
  DYr = 0.0 - DY;
  Dr = 0.0 - D;
  Lr = L;
  R1r = r1;
  R2r = r2;
}

// The element travelled backwards with the offset passed through unchanged.
// Returns 0; 1 when it turns through more than 3.14 rad, 2 when its offset
// reaches past the centre of curvature; on 1 and 2 nothing is written.
i32 ELM_REVERSE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1r, f64& R2r,
                f64& Lr, f64& Xr, f64& Yr, f64& DXr, f64& DYr, f64& Dr) {
  f64 rec[ev::kSize] = {};
  CLO_ELEMENT_ENDS(R1, R2, L, X, Y, X + DX, Y + DY, D, rec);
  const Vec<f64> r(rec, ev::kSize);
  if (r(ev::kLe) < 0.0) return 1;
  if (r(ev::kOffsetStationLe) < 0.0) return 2;
  f64 r1 = 0.0, r2 = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  reverse_from(r, R1, R2, r1, r2, x, y, dx, dy);
  R1r = r1;
  R2r = r2;
  Lr = L;
  Xr = x;
  Yr = y;
  DXr = dx;
  DYr = dy;
  Dr = D;
  return 0;
}

// Mirror image across the line through (ax, ay) and (bx, by), two distinct
// points; the turn sense flips.
void ELM_MIRROR(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 ax, f64 ay, f64 bx, f64 by,
                f64& R1m, f64& R2m, f64& Lm, f64& Xm, f64& Ym, f64& DXm, f64& DYm) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(ax, ay, bx, by, a, b, c);
  f64 x = X, y = Y;
  PLN_MIRROR(X, Y, a, b, c, x, y);
  f64 dx = X + DX, dy = Y + DY;
  PLN_MIRROR(X + DX, Y + DY, a, b, c, dx, dy);
  R1m = 0.0 - R1;
  R2m = R2;
  Lm = L;
  Xm = x;
  Ym = y;
  DXm = dx - x;
  DYm = dy - y;
}

// Image of an element under the similarity that carries the segment A-B onto
// C-D (A and B distinct), with a reflection when mirror is not 0. The map's
// coefficients c1..c6 (LIN_AFFINE_APPLY order) are written for the caller's
// further points; radii of straight ends stay as they are.
void CRV_ELEMENT_TRANSFORM(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 ax, f64 ay,
                           f64 bx, f64 by, f64 cx, f64 cy, f64 dx, f64 dy, i32 mirror, f64& c1,
                           f64& c2, f64& c3, f64& c4, f64& c5, f64& c6, f64& R1t, f64& R2t, f64& Lt,
                           f64& Xt, f64& Yt, f64& DXt, f64& DYt) {
  const f64 dab = PLN_DIST(ax, ay, bx, by);
  const f64 dcd = PLN_DIST(cx, cy, dx, dy);
  const f64 k = dcd / dab;
  f64 tx = bx, ty = by;
  PLN_OFFSET_LEFT(bx, by, ax, ay, dab, tx, ty);
  f64 ux = dx, uy = dy;
  if (mirror == 0) {
    PLN_OFFSET_LEFT(dx, dy, cx, cy, dcd, ux, uy);
  } else {
    PLN_OFFSET_RIGHT(dx, dy, cx, cy, dcd, ux, uy);
  }
  i32 flag = 0;
  LIN_AFFINE_FROM_3PT(ax, ay, bx, by, tx, ty, cx, cy, dx, dy, ux, uy, c1, c2, c3, c4, c5, c6, flag);
  f64 r1 = std::fabs(R1) < kScaleLimit ? R1 * k : R1;
  if (mirror != 0) r1 = 0.0 - r1;
  const f64 r2 = R2 < kScaleLimit ? R2 * k : R2;
  f64 x = 0.0, y = 0.0, px = 0.0, py = 0.0;
  LIN_AFFINE_APPLY(c1, c2, c3, c4, c5, c6, X, Y, x, y);
  LIN_AFFINE_APPLY(c1, c2, c3, c4, c5, c6, X + DX, Y + DY, px, py);
  R1t = r1;
  R2t = r2;
  Lt = L * k;
  Xt = x;
  Yt = y;
  DXt = px - x;
  DYt = py - y;
}

}  // namespace tarvik
