// Spiral-arc-spiral chains placed on a line: spiral 1 from line 1 into the
// arc's radius, the arc, spiral 2 back to a straight and spiral 3 into the
// final circle about P.
//
// The chain is built at the start of line 1: spiral 1 from P1 gives the
// arc's centre M; spiral 2 is laid from line 1 (P2 towards P1) into the same
// radius and moved onto M, so that it leaves the circle about M heading
// along line 1 again; spiral 3 continues from its straight end into the
// final radius, whose centre C lies at d = |MC| from M. Turning spirals 2
// and 3 about M carries C onto a point Q of the parallel to line 1 through
// P (the circle of radius d about M meets it in up to two points); sliding
// the whole chain along line 1 by P - Q then puts C on P.
#include "alignment/vertex/single/spiral_chain.hpp"

#include <cmath>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/single/placed_chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Rec;
using detail::transformed;
using detail::write_but_length;

constexpr f64 kTol = f32(0.001f);  // side of P, ordering, arc ends, start test
constexpr f64 kSameCentre = 1e-9;  // C this near M: the final circle is centred on the arc's

i32 place_chain(bool at_q2, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2in, f64 Rin,
                f64& E1R1, f64& E1R2, f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                f64& E2R2, f64 L2, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1, f64& E3R2,
                f64 L3, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& XA, f64& YA, f64& XB,
                f64& YB, f64& RS, f64& LA) {
  const f64 R = std::fabs(Rin), R2 = std::fabs(R2in);
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(X1, Y1, X2, Y2, k, b);
  const bool left = PLN_SIDE_OF_SEG(X1, Y1, X2, Y2, k, b, PX, PY, kTol) == 0;
  const f64 rs = left ? 0.0 - R : R;
  RS = rs;
  XA = X1;
  YA = Y1;

  // Spiral 1 from P1 along line 1: the arc's centre M.
  Rec s1, s2, s3;
  f64 mx = 0.0, my = 0.0, nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  if (CLO_BY_LENGTH_RADIUS(X1, Y1, X2, Y2, X1, Y1, L1, rs, mx, my, nx, ny, p, n, s1.r1, s1.r2, s1.l,
                           s1.x, s1.y, s1.dx, s1.dy) != 0) {
    return 1;
  }
  // Spiral 2 laid from P2 towards P1 into the circle about M, described from
  // the circle: it ends at S heading along line 1, S' = S + (P1 - P2).
  f64 spx = 0.0, spy = 0.0, sx = 0.0, sy = 0.0;
  if (ELM_CLOTHOID_AT_RADIUS(mx, my, L2, R, X1, Y1, X2, Y2, nx, ny, p, n, s2.r1, s2.r2, s2.l, s2.x,
                             s2.y, s2.dx, s2.dy, spx, spy, sx, sy) != 0) {
    return 2;
  }
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(s2.r1, s2.r2, s2.l, s2.x, s2.y, s2.x + s2.dx, s2.y + s2.dy, 0.0, ex, ey);
  XA = ex;
  YA = ey;
  // Spiral 3 from there into the final radius, turning with the arc.
  const f64 r2s = left ? 0.0 - R2 : R2;
  f64 cx = 0.0, cy = 0.0;
  if (CLO_BY_LENGTH_RADIUS(spx, spy, sx, sy, ex, ey, L3, r2s, cx, cy, nx, ny, p, n, s3.r1, s3.r2,
                           s3.l, s3.x, s3.y, s3.dx, s3.dy) != 0) {
    return 3;
  }

  // A final circle centred on M (R2 = R, spirals 2 and 3 of no length) is
  // concentric with the arc: no turn about M carries C anywhere, and nothing
  // fixes where the arc ends. No placement (the turn of C onto a touching
  // point a tolerance away scaled the spirals without bound: radii of
  // infinity and a chain at the origin).
  const f64 d = PLN_DIST(mx, my, cx, cy);
  if (!(d > kSameCentre)) return 5;
  // The point of the parallel through P at M's distance from C.
  f64 qx = 0.0, qy = 0.0;
  if (TRN_CHAIN_TOUCH_POINT(X1, Y1, X2, Y2, PX, PY, mx, my, d, at_q2, kTol, qx, qy) != 0) return 5;

  // Turn spirals 2 and 3 about M (C onto Q), then slide by P - Q.
  const Rec t2 = transformed(s2, cx, cy, mx, my, qx, qy, mx, my);
  const Rec t3 = transformed(s3, cx, cy, mx, my, qx, qy, mx, my);
  f64 mpx = 0.0, mpy = 0.0;
  PLN_TRANSLATE_BY(qx, qy, mx, my, PX, PY, mpx, mpy);
  const Rec e1 = transformed(s1, qx, qy, mx, my, PX, PY, mpx, mpy);
  const Rec e2 = transformed(t2, qx, qy, mx, my, PX, PY, mpx, mpy);
  const Rec e3 = transformed(t3, qx, qy, mx, my, PX, PY, mpx, mpy);
  write_but_length(e1, E1R1, E1R2, E1X, E1Y, E1DX, E1DY);
  write_but_length(e2, E2R1, E2R2, E2X, E2Y, E2DX, E2DY);
  write_but_length(e3, E3R1, E3R2, E3X, E3Y, E3DX, E3DY);

  // The arc from the end of spiral 1 to the start of spiral 2 about M'.
  CLO_END_POINT(e1.r1, e1.r2, e1.l, e1.x, e1.y, e1.x + e1.dx, e1.y + e1.dy, 0.0, XA, YA);
  XB = e2.x;
  YB = e2.y;
  if (PLN_SAME_POINT(XA, YA, XB, YB, kTol, kTol) == 1) {
    LA = 0.0;
  } else {
    f64 a1 = 0.0, a = 0.0, a3 = 0.0;
    ELM_VERTEX_ANGLE(XA, YA, a1, mpx, mpy, a, XB, YB, a3);
    f64 len = R * a;
    // The short way runs counter-clockwise from A to B when the triangle
    // M', A, B does: a clockwise chain then takes the long way (and the
    // other way round).
    const f64 w = PLN_TRI_AREA(mpx, mpy, XA, YA, XB, YB);
    if ((e1.r1 > 0.0 && w > 0.0) || (e1.r1 <= 0.0 && w < 0.0)) len = kTwoPi * R - len;
    LA = len;
  }
  return PLN_BBOX_TEST(X1, Y1, X2, Y2, e1.x, e1.y, kTol) == 0 ? -1 : 0;
}

}  // namespace

void TRN_PARALLEL_AT_POINT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64& AX, f64& AY,
                           f64& BX, f64& BY) {
  PLN_TRANSLATE_BY(X2, Y2, X1, Y1, PX, PY, AX, AY);
  PLN_TRANSLATE_BY(X1, Y1, X2, Y2, PX, PY, BX, BY);
}

i32 TRN_SAS_A(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64& E1R1, f64& E1R2,
              f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
              f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1, f64& E3R2, f64 L3, f64& E3X,
              f64& E3Y, f64& E3DX, f64& E3DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS,
              f64& LA) {
  return place_chain(true, X1, Y1, X2, Y2, PX, PY, R2, R, E1R1, E1R2, L1, E1X, E1Y, E1DX, E1DY,
                     E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, E3R1, E3R2, L3, E3X, E3Y, E3DX, E3DY, XA,
                     YA, XB, YB, RS, LA);
}

i32 TRN_SAS_B(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64& E1R1, f64& E1R2,
              f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
              f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1, f64& E3R2, f64 L3, f64& E3X,
              f64& E3Y, f64& E3DX, f64& E3DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS,
              f64& LA) {
  return place_chain(false, X1, Y1, X2, Y2, PX, PY, R2, R, E1R1, E1R2, L1, E1X, E1Y, E1DX, E1DY,
                     E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, E3R1, E3R2, L3, E3X, E3Y, E3DX, E3DY, XA,
                     YA, XB, YB, RS, LA);
}

i32 TRN_SAS_SWITCH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, i32 FLAG,
                   f64& E1R1, f64& E1R2, f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                   f64& E2R1, f64& E2R2, f64 L2, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                   f64& E3R1, f64& E3R2, f64 L3, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& XA,
                   f64& YA, f64& XB, f64& YB, f64& RS, f64& LA) {
  return place_chain(FLAG == 1, X1, Y1, X2, Y2, PX, PY, R2, R, E1R1, E1R2, L1, E1X, E1Y, E1DX, E1DY,
                     E2R1, E2R2, L2, E2X, E2Y, E2DX, E2DY, E3R1, E3R2, L3, E3X, E3Y, E3DX, E3DY, XA,
                     YA, XB, YB, RS, LA);
}

i32 TRN_CHAIN_TOUCH_POINT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 mx, f64 my, f64 d,
                          bool at_q2, f64 tol, f64& qx, f64& qy) {
  // The points of the parallel through P at d from M.
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  TRN_PARALLEL_AT_POINT(X1, Y1, X2, Y2, PX, PY, ax, ay, bx, by);
  f64 la = 0.0, lb = 0.0, lc = 0.0;
  PLN_LINE_ABC(ax, ay, bx, by, la, lb, lc);
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  i32 code = 1;
  CIR_X_LINE_ABC(mx, my, d, la, lb, lc, q1x, q1y, q2x, q2y, code);
  if (code == 1) return 5;
  if (code == 0) {
    // Q1 behind Q2 in line 1's direction: the segments P1 Q1 and P2 Q2 do
    // not cross.
    f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, xx = 0.0, xy = 0.0;
    i32 rel = 0;
    PLN_LINE_KB(X1, Y1, q1x, q1y, k1, b1);
    PLN_LINE_KB(X2, Y2, q2x, q2y, k2, b2);
    OVL_SEG_SEG(X1, Y1, q1x, q1y, k1, b1, X2, Y2, q2x, q2y, k2, b2, tol, rel, xx, xy);
    if (rel == 10) {
      std::swap(q1x, q2x);
      std::swap(q1y, q2y);
    }
  }
  qx = at_q2 ? q2x : q1x;
  qy = at_q2 ? q2y : q1y;
  return 0;
}

}  // namespace tarvik
