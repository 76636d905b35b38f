// The vertex figure X1, V, X2 as the vertex constructions read it: the turn
// side of V, whether the figure makes an angle at V, and the tangent-point
// status bits. Private to the vertex-curve topics.
#pragma once

#include <cmath>
#include <initializer_list>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/vertex.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

// Side of V against the directed line X1 -> X2 (PLN_SIDE_OF_SEG with the line
// in slope form): 0 left (the route turns clockwise), 1 right
// (counter-clockwise), 2 on the segment or its line.
inline i32 vertex_side(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 tol) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  return PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, xv, yv, tol);
}

// Side of P against the directed line X1 -> X2, by the same test: 0 left,
// 1 right, 2 on the segment or its line.
inline i32 side_of(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol) {
  return vertex_side(x1, y1, px, py, x2, y2, tol);
}

// Whether X1 and X2 both differ from V (per axis within tol); without that
// neither tangent has a direction.
inline bool tangents_have_direction(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 tol) {
  return PLN_SAME_POINT(x1, y1, xv, yv, tol, tol) == 0 &&
         PLN_SAME_POINT(x2, y2, xv, yv, tol, tol) == 0;
}

// Whether the figure makes an angle at V: both tangents have a direction and
// the interior angle e at V (ELM_VERTEX_ANGLE, written) lies strictly
// between 0 and pi. Three points on one line get 0 or pi there, a figure
// with a coordinate that is not finite gets no number.
inline bool vertex_angle(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 tol, f64& e) {
  if (!tangents_have_direction(x1, y1, xv, yv, x2, y2, tol)) return false;
  f64 a1 = 0.0, a3 = 0.0;
  ELM_VERTEX_ANGLE(x1, y1, a1, xv, yv, e, x2, y2, a3);
  return e > 0.0 && e < kPi;
}

// The tangent-point bits of a vertex status: +1 when T1 lies outside the back
// segment X1-V, +2 when T2 lies outside the ahead segment V-X2.
inline i32 tangent_point_status(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 t1x, f64 t1y,
                                f64 t2x, f64 t2y, f64 tol) {
  i32 status = 0;
  if (PLN_BBOX_TEST(x1, y1, xv, yv, t1x, t1y, tol) == 0) status += 1;
  if (PLN_BBOX_TEST(xv, yv, x2, y2, t2x, t2y, tol) == 0) status += 2;
  return status;
}

// Meeting point of the lines P + t u and Q + s v; false when they are
// parallel (or the point is not finite). The slope-form meet calls lines
// parallel whose slopes differ by less than 1e-4; this one does not.
inline bool meet_directions(f64 px, f64 py, f64 ux, f64 uy, f64 qx, f64 qy, f64 vx, f64 vy, f64& x,
                            f64& y) {
  const f64 det = ux * vy - uy * vx;
  if (det == 0.0) return false;
  const f64 t = ((qx - px) * vy - (qy - py) * vx) / det;
  x = px + t * ux;
  y = py + t * uy;
  return std::isfinite(x) && std::isfinite(y);
}

inline bool finite_all(std::initializer_list<f64> values) {
  for (const f64 v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Radii beyond this are written as the straight's 1e20 (sign kept) in the
// records of the clothoid-arc-clothoid curves.
inline constexpr f64 kStraightRadiusAbove = 999990.0;

inline f64 straight_as_1e20(f64 r) {
  if (r > kStraightRadiusAbove) return kInfiniteRadius;
  if (r < -kStraightRadiusAbove) return -kInfiniteRadius;
  return r;
}

// One element of a clothoid-arc-clothoid curve as its entries write it:
// radius at the start and at the end, length, start point, tangent vector.
struct ElementRecord {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;

  void write(f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY) const {
    R1 = r1;
    R2 = r2;
    L = l;
    X = x;
    Y = y;
    DX = dx;
    DY = dy;
  }
};

// What every clothoid-arc-clothoid entry writes of its curve: the arc's
// start A1 and end A2, its length, the two clothoid records and their
// shifts.
struct SasCurve {
  f64 xa1 = 0.0, ya1 = 0.0, xa2 = 0.0, ya2 = 0.0, lc = 0.0;
  ElementRecord c1, c2;
  f64 p1 = 0.0, p2 = 0.0;  // a clothoid of length 0 has the shift 0

  // A shift whose flag is false is left unwritten.
  void write(f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2, f64& C1L,
             f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L,
             f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2, bool with_p1 = true,
             bool with_p2 = true) const {
    XA1 = xa1;
    YA1 = ya1;
    XA2 = xa2;
    YA2 = ya2;
    LC = lc;
    c1.write(C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY);
    if (with_p1) P1 = p1;
    c2.write(C2R1, C2R2, C2L, C2X, C2Y, C2DX, C2DY);
    if (with_p2) P2 = p2;
  }
};

// The arc touching one tangent at P, P lying on the back tangent line
// (on_back) or on the ahead one: the vertex arc by that tangent point, with
// P as the tangent point it names. The routine's status (above 3: no arc).
inline i32 arc_touching_at(bool on_back, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px,
                           f64 py, f64& R, f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y,
                           f64& LC) {
  if (on_back) {
    T1x = px;
    T1y = py;
    return VTX_ARC_BY_START_POINT(x1, y1, xv, yv, x2, y2, R, XC, YC, px, py, T2x, T2y, LC);
  }
  T2x = px;
  T2y = py;
  return VTX_ARC_BY_END_POINT(x1, y1, xv, yv, x2, y2, R, XC, YC, T1x, T1y, px, py, LC);
}

}  // namespace tarvik::detail
