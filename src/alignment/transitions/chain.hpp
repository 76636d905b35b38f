// Element records held by value and the steps that the two-circle chains
// share: the similarity that turns and scales a chain about centre 1 so that
// its end centre falls on centre 2, the mirror image across the line of
// centres, reversal and end points. Private to the transitions folder.
#pragma once

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/transitions.hpp"
#include "base/constants.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

// An ElementRecord held by value.
struct Element {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
};

inline void put(const Element& e, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY) {
  R1 = e.r1;
  R2 = e.r2;
  L = e.l;
  X = e.x;
  Y = e.y;
  DX = e.dx;
  DY = e.dy;
}

inline Element get(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY) {
  return {R1, R2, L, X, Y, DX, DY};
}

// The image of e under the similarity (no reflection) that carries A onto C
// and B onto D.
inline Element carried(const Element& e, f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy, f64 dx,
                       f64 dy) {
  Element t;
  f64 c[6] = {};
  CRV_ELEMENT_TRANSFORM(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, ax, ay, bx, by, cx, cy, dx, dy, 0,
                        c[0], c[1], c[2], c[3], c[4], c[5], t.r1, t.r2, t.l, t.x, t.y, t.dx, t.dy);
  return t;
}

// The mirror image of e across the line through A and B.
inline Element mirrored(const Element& e, f64 ax, f64 ay, f64 bx, f64 by) {
  Element m;
  ELM_MIRROR(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, ax, ay, bx, by, m.r1, m.r2, m.l, m.x, m.y, m.dx,
             m.dy);
  return m;
}

// e travelled backwards (offset 0). An element of length 0 keeps its point
// and turns its tangent round, its radii exchanged as for any other.
inline Element reversed(const Element& e) {
  Element r;
  if (e.l == 0.0) {
    return {e.r1 > 0.0 ? 0.0 - e.r2 : e.r2, std::fabs(e.r1), 0.0, e.x, e.y, 0.0 - e.dx, 0.0 - e.dy};
  }
  f64 d = 0.0;
  CLO_REVERSE(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, r.r1, r.r2, r.l, r.x, r.y, r.dx, r.dy, d);
  return r;
}

// End point of e (offset 0).
inline void end_point(const Element& e, f64& x, f64& y) {
  CLO_END_POINT(e.r1, e.r2, e.l, e.x, e.y, e.x + e.dx, e.y + e.dy, 0.0, x, y);
}

inline bool finite(f64 v) { return std::isfinite(v); }

inline bool finite(const Element& e) {
  return finite(e.r1) && finite(e.r2) && finite(e.l) && finite(e.x) && finite(e.y) &&
         finite(e.dx) && finite(e.dy);
}

// A circle's radius: positive and below the straight marker (999995).
inline bool circle_radius(f64 r) { return r > 0.0 && r < 999995.0; }

// The chain circle 1 - clothoid (R1 to RM, length L1) - clothoid (RM to R2,
// length L2) as the two-circle constructions lay it before it is placed:
// clothoid 1 leaves circle 1 at S turning clockwise and reaches the circle
// of radius RM about M at P; clothoid 2 leaves that circle at P, clockwise
// too, and reaches the circle of radius R2 about Q; dist = |C1 Q|.
struct Chain {
  Element e1, e2;
  f64 mx = 0.0, my = 0.0, px = 0.0, py = 0.0, qx = 0.0, qy = 0.0, dist = 0.0;
};

// Clothoid 1 of the chain, with M and P; false (the chain unchanged) when
// it cannot be built (longer than the limit between R1 and RM, turning too
// far, or refused input).
inline bool lay_first(f64 X1, f64 Y1, f64 R1, f64 SX, f64 SY, f64 RM, f64 L1, Chain& c) {
  Element e;
  f64 lmax = 0.0, mx = 0.0, my = 0.0;
  if (CCT_CLOTHOID_FROM_CIRCLE(X1, Y1, R1, SX, SY, -1, RM, L1, lmax, mx, my, e.r1, e.r2, e.l, e.x,
                               e.y, e.dx, e.dy) != 0)
    return false;
  c.e1 = e;
  c.mx = mx;
  c.my = my;
  end_point(e, c.px, c.py);
  return true;
}

// Clothoid 2 of the chain, with Q and dist; false (the chain unchanged) when
// it cannot be built.
inline bool lay_second(f64 X1, f64 Y1, f64 RM, f64 R2, f64 L2, Chain& c) {
  Element e;
  f64 lmax = 0.0, qx = 0.0, qy = 0.0;
  if (CCT_CLOTHOID_FROM_CIRCLE(c.mx, c.my, RM, c.px, c.py, -1, R2, L2, lmax, qx, qy, e.r1, e.r2,
                               e.l, e.x, e.y, e.dx, e.dy) != 0)
    return false;
  c.e2 = e;
  c.qx = qx;
  c.qy = qy;
  c.dist = PLN_DIST(X1, Y1, qx, qy);
  return true;
}

// Turns Q about M onto the circle of radius D about C, through the smallest
// clockwise angle (ccw false) or counter-clockwise one. CODE 0, Q2 written
// (Q itself when it lies on that circle already, within tol); 1 the circle
// about M through Q and the target circle lie apart or touch outside; 2 one
// lies inside the other, touches it inside, they are identical or
// concentric, or they have no meeting points. Nothing is written unless 0.
inline void rotate_to_centre(bool ccw, f64 tol, f64 XC, f64 YC, f64 D, f64 XM, f64 YM, f64 XQ,
                             f64 YQ, f64& XQ2, f64& YQ2, i32& CODE) {
  CODE = 0;
  if (PLN_EQ_TOL(PLN_DIST(XC, YC, XQ, YQ), D, tol) == 1) {
    XQ2 = XQ;
    YQ2 = YQ;
    return;
  }
  const f64 rho = PLN_DIST(XM, YM, XQ, YQ);
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(XC, YC, D, XM, YM, rho, tol);
  if (rel == 10 || rel == 11) {
    CODE = 1;
    return;
  }
  if (rel != 1) {
    CODE = 2;
    return;
  }
  f64 p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
  i32 flag = 0;
  CIR_CIRCLES_MEET(XC, YC, D, XM, YM, rho, p1x, p1y, p2x, p2y, flag);
  if (flag != 0) {
    CODE = 2;
    return;
  }
  // a1, a2: the counter-clockwise angles from M -> P1 and M -> P2 to M -> Q,
  // i.e. the clockwise turns of Q onto each point; the counter-clockwise
  // turns are their complements.
  const f64 a1 = PLN_LINES_ANGLE_B(XM, YM, p1x, p1y, XQ, YQ);
  const f64 a2 = PLN_LINES_ANGLE_B(XM, YM, p2x, p2y, XQ, YQ);
  const bool second = ccw ? a1 < a2 : a1 > a2;
  XQ2 = second ? p2x : p1x;
  YQ2 = second ? p2y : p1y;
}

}  // namespace tarvik::detail
