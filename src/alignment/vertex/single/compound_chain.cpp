// Spiral, arc and compound spiral placed on a line: spiral 1 leaves line 1
// into the arc's radius R1, the arc, and a compound spiral from R1 to R2
// that ends on the circle of radius R2 about P.
//
// The chain is built at the start of line 1: spiral 1 from P1 gives the
// arc's centre M; the compound spiral leaves the circle about M at its top
// point (M + (0, R1)) in the chain's sense, its end circle's centre C lying
// at d = |MC| from M. Turning the compound spiral about M carries C onto a
// point Q of the parallel to line 1 through P (the circle of radius d about
// M meets it in up to two points); sliding the whole chain along line 1 by
// P - Q then puts C on P.
#include "alignment/vertex/single/compound_chain.hpp"

#include <cmath>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/transitions.hpp"
#include "alignment/vertex/single/placed_chain.hpp"
#include "alignment/vertex/single/spiral_chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Rec;
using detail::transformed;
using detail::write_but_length;

constexpr f64 kTol = 1e-9;  // side of P, ordering, arc ends, start test

// `signed_sense`: the chain's sense follows R1's own sign (TRN_SS_A) rather
// than its magnitude (TRN_SS_B).
i32 place_chain(bool at_q2, bool signed_sense, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY,
                f64 R2, f64 R1, f64& E1R1, f64& E1R2, f64 L1, f64& E1X, f64& E1Y, f64& E1DX,
                f64& E1DY, f64& E2R1, f64& E2R2, f64 L2, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                f64& XA, f64& YA, f64& XB, f64& YB, f64& RS, f64& LA) {
  const f64 ar = std::fabs(R1);
  const f64 r = signed_sense ? R1 : ar;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(X1, Y1, X2, Y2, k, b);
  const bool left = PLN_SIDE_OF_SEG(X1, Y1, X2, Y2, k, b, PX, PY, kTol) == 0;
  const f64 rs = left ? 0.0 - r : r;
  RS = rs;
  XA = X1;
  YA = Y1;
  if (X1 == X2 && Y1 == Y2) return 1;  // line 1 has no direction

  // Spiral 1 from P1 along line 1: the arc's centre M.
  Rec s1, s2;
  f64 mx = 0.0, my = 0.0, nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  if (CLO_BY_LENGTH_RADIUS(X1, Y1, X2, Y2, X1, Y1, L1, rs, mx, my, nx, ny, p, n, s1.r1, s1.r2, s1.l,
                           s1.x, s1.y, s1.dx, s1.dy) != 0) {
    return 1;
  }
  // The compound spiral leaving the circle about M at its top point, turning
  // with spiral 1 (its start placed here, not tested). Any refusal (longer
  // than its limit, turning too far for the evaluator, a radius the
  // construction does not take) leaves no end centre to place.
  f64 lmax = 0.0, cx = 0.0, cy = 0.0;
  if (CCT_CLOTHOID_FROM_CIRCLE(mx, my, ar, mx, my + ar, rs > 0.0 ? -1 : -2, R2, L2, lmax, cx, cy,
                               s2.r1, s2.r2, s2.l, s2.x, s2.y, s2.dx, s2.dy) != 0) {
    return 2;
  }

  // An end circle centred on M (R2 = R1 and a compound spiral of no
  // length) is the arc's own circle: no turn about M carries C anywhere, and
  // nothing fixes where the arc ends. No placement (the turn of C onto a
  // touching point a tolerance away scaled the spiral without bound: radii
  // of infinity and a chain at the origin).
  const f64 d = PLN_DIST(mx, my, cx, cy);
  if (!(d > kTol)) return 5;
  // The point of the parallel through P at M's distance from C.
  f64 qx = 0.0, qy = 0.0;
  if (TRN_CHAIN_TOUCH_POINT(X1, Y1, X2, Y2, PX, PY, mx, my, d, at_q2, kTol, qx, qy) != 0) {
    return 5;
  }

  // Turn the compound spiral about M (C onto Q), then slide by P - Q.
  const Rec t2 = transformed(s2, cx, cy, mx, my, qx, qy, mx, my);
  f64 mpx = 0.0, mpy = 0.0;
  PLN_TRANSLATE_BY(qx, qy, mx, my, PX, PY, mpx, mpy);
  const Rec e1 = transformed(s1, qx, qy, mx, my, PX, PY, mpx, mpy);
  const Rec e2 = transformed(t2, qx, qy, mx, my, PX, PY, mpx, mpy);
  write_but_length(e1, E1R1, E1R2, E1X, E1Y, E1DX, E1DY);
  write_but_length(e2, E2R1, E2R2, E2X, E2Y, E2DX, E2DY);

  // The arc from the end of spiral 1 to the start of the compound spiral.
  CLO_END_POINT(e1.r1, e1.r2, e1.l, e1.x, e1.y, e1.x + e1.dx, e1.y + e1.dy, 0.0, XA, YA);
  XB = e2.x;
  YB = e2.y;
  LA = PLN_SAME_POINT(XA, YA, XB, YB, kTol, kTol) == 1
           ? 0.0
           : CIR_ARC_LENGTH_TO_END(rs, XA, YA, XB, YB, e2.dx, e2.dy);
  return PLN_BBOX_TEST(X1, Y1, X2, Y2, e1.x, e1.y, kTol) == 0 ? -1 : 0;
}

}  // namespace

i32 TRN_SS_A(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R1, f64& E1R1, f64& E1R2,
             f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
             f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS,
             f64& LA) {
  return place_chain(true, true, X1, Y1, X2, Y2, PX, PY, R2, R1, E1R1, E1R2, L1, E1X, E1Y, E1DX,
                     E1DY, E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, XA, YA, XB, YB, RS, LA);
}

i32 TRN_SS_B(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R1, f64& E1R1, f64& E1R2,
             f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
             f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS,
             f64& LA) {
  return place_chain(false, false, X1, Y1, X2, Y2, PX, PY, R2, R1, E1R1, E1R2, L1, E1X, E1Y, E1DX,
                     E1DY, E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, XA, YA, XB, YB, RS, LA);
}

i32 TRN_SS_SWITCH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R1, i32 FLAG,
                  f64& E1R1, f64& E1R2, f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                  f64& E2R2, f64 L2, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XA, f64& YA,
                  f64& XB, f64& YB, f64& RS, f64& LA) {
  return FLAG == 1 ? TRN_SS_A(X1, Y1, X2, Y2, PX, PY, R2, R1, E1R1, E1R2, L1, E1X, E1Y, E1DX, E1DY,
                              E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, XA, YA, XB, YB, RS, LA)
                   : TRN_SS_B(X1, Y1, X2, Y2, PX, PY, R2, R1, E1R1, E1R2, L1, E1X, E1Y, E1DX, E1DY,
                              E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, XA, YA, XB, YB, RS, LA);
}

}  // namespace tarvik
