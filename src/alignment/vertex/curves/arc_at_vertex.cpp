// Circular arc at a vertex: the arc that touches the back tangent X1-V at T1
// and the ahead tangent V-X2 at T2, defined by its radius, its arc length, a
// signed arc length or one of its tangent points.
//
// With e the interior angle at V, the tangent length is T = |VT1| = |VT2| =
// R / tan(e/2) and the short arc between T1 and T2 has the central angle
// pi - e (the route's deflection); the rest of the circle, pi + e, is the
// long arc. The centre is always placed from T1, |R| across the back tangent
// on the side of the turn.
#include "alignment/vertex/curves/arc_at_vertex.hpp"

#include <cmath>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-5f);  // turn side, point tests and segment tests

// The figure's angle at V, or the failure code: 0 when usable.
i32 figure_angle(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& e) {
  return detail::vertex_angle(x1, y1, xv, yv, x2, y2, kTol, e) ? 0 : vtx::kNoAngle;
}

// Whether the route turns counter-clockwise; V on the line X1 -> X2 counts
// as counter-clockwise.
bool turns_ccw(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2) {
  return detail::vertex_side(x1, y1, xv, yv, x2, y2, kTol) != 0;
}

// Centre of the circle of radius r touching the back tangent at T1: left of
// V -> X1 for a clockwise turn, left of X1 -> V for a counter-clockwise one
// (a negative r crosses over).
void centre_from_t1(f64 x1, f64 y1, f64 xv, f64 yv, bool ccw, f64 r, f64 t1x, f64 t1y, f64& cx,
                    f64& cy) {
  if (ccw) {
    VTX_ARC_CENTRE(x1, y1, xv, yv, r, cx, cy, t1x, t1y);
  } else {
    VTX_ARC_CENTRE(xv, yv, x1, y1, r, cx, cy, t1x, t1y);
  }
}

// The arc of tangent length T whose centre is placed with r: T1, T2 at T
// from V along each tangent. Returns the status, or 7 when T or r is not a
// finite number (nothing written then).
i32 arc_by_tangent_length(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 T, f64 r, bool& ccw,
                          f64& cx, f64& cy, f64& t1x, f64& t1y, f64& t2x, f64& t2y) {
  if (!detail::finite_all({T, r})) return vtx::kBadSize;
  PLN_POINT_ALONG(xv, yv, x1, y1, T, t1x, t1y);
  PLN_POINT_ALONG(xv, yv, x2, y2, T, t2x, t2y);
  ccw = turns_ccw(x1, y1, xv, yv, x2, y2);
  centre_from_t1(x1, y1, xv, yv, ccw, r, t1x, t1y, cx, cy);
  return detail::tangent_point_status(x1, y1, xv, yv, x2, y2, t1x, t1y, t2x, t2y, kTol);
}

// Negation that gives +0 for a zero radius.
f64 negated(f64 v) { return 0.0 - v; }

// Writes an arc: its radius r signed by the turn (negative counter-
// clockwise), its centre and its tangent points.
void put_arc(bool ccw, f64 r, f64 cx, f64 cy, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64& R, f64& XC,
             f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y) {
  R = ccw ? negated(r) : r;
  XC = cx;
  YC = cy;
  T1x = t1x;
  T1y = t1y;
  T2x = t2x;
  T2y = t2y;
}

}  // namespace

void VTX_FOOT_ON_TANGENT(f64 x1, f64 y1, f64 x2, f64 y2, f64& px, f64& py) {
  f64 fx = px, fy = py;
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  px = fx;
  py = fy;
}

i32 VTX_ARC_BY_RADIUS(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                      f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64& LC) {
  f64 e = 0.0;
  if (const i32 code = figure_angle(x1, y1, xv, yv, x2, y2, e); code != 0) return code;
  const f64 r = R;
  const f64 T = r / std::tan(e / 2.0);
  const f64 lc = r * (kPi - e);
  bool ccw = false;
  f64 cx = 0.0, cy = 0.0, t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
  const i32 status = arc_by_tangent_length(x1, y1, xv, yv, x2, y2, T, std::fabs(r), ccw, cx, cy,
                                           t1x, t1y, t2x, t2y);
  if (status > 3) return status;
  put_arc(ccw, r, cx, cy, t1x, t1y, t2x, t2y, R, XC, YC, T1x, T1y, T2x, T2y);
  LC = lc;
  return status;
}

i32 VTX_ARC_BY_LENGTH(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                      f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64 LC) {
  f64 e = 0.0;
  if (const i32 code = figure_angle(x1, y1, xv, yv, x2, y2, e); code != 0) return code;
  const f64 r = LC / (kPi - e);
  const f64 T = r / std::tan(e / 2.0);
  bool ccw = false;
  f64 cx = 0.0, cy = 0.0, t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
  const i32 status =
      arc_by_tangent_length(x1, y1, xv, yv, x2, y2, T, r, ccw, cx, cy, t1x, t1y, t2x, t2y);
  if (status > 3) return status;
  put_arc(ccw, r, cx, cy, t1x, t1y, t2x, t2y, R, XC, YC, T1x, T1y, T2x, T2y);
  return status;
}

i32 VTX_ARC_BY_SIGNED_LENGTH(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 LC, f64& R,
                             f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64& LCabs) {
  f64 e = 0.0;
  if (const i32 code = figure_angle(x1, y1, xv, yv, x2, y2, e); code != 0) return code;
  // A negative length asks for the long arc of the circle, the part outside
  // the angle at V: central angle pi + e.
  const f64 length = std::fabs(LC);
  const f64 r = LC > 0.0 ? length / (kPi - e) : length / (kPi + e);
  const f64 T = r / std::tan(e / 2.0);
  bool ccw = false;
  f64 cx = 0.0, cy = 0.0, t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
  const i32 status =
      arc_by_tangent_length(x1, y1, xv, yv, x2, y2, T, r, ccw, cx, cy, t1x, t1y, t2x, t2y);
  if (status > 3) return status;
  // The long arc runs, in the sense of the turn, from the ahead tangent's
  // point round to the back tangent's.
  if (LC < 0.0) {
    std::swap(t1x, t2x);
    std::swap(t1y, t2y);
  }
  put_arc(ccw, r, cx, cy, t1x, t1y, t2x, t2y, R, XC, YC, T1x, T1y, T2x, T2y);
  LCabs = length;
  return status;
}

i32 VTX_ARC_BY_START_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                           f64 T1x, f64 T1y, f64& T2x, f64& T2y, f64& LC) {
  f64 e = 0.0;
  if (const i32 code = figure_angle(x1, y1, xv, yv, x2, y2, e); code != 0) return code;
  const f64 T = PLN_DIST(T1x, T1y, xv, yv);
  const f64 r = T * std::tan(e / 2.0);
  if (!detail::finite_all({T, r})) return vtx::kBadSize;
  f64 t2x = 0.0, t2y = 0.0;
  PLN_POINT_ALONG(xv, yv, x2, y2, T, t2x, t2y);
  VTX_FOOT_ON_TANGENT(xv, yv, x2, y2, t2x, t2y);
  const bool ccw = turns_ccw(x1, y1, xv, yv, x2, y2);
  f64 cx = 0.0, cy = 0.0;
  centre_from_t1(x1, y1, xv, yv, ccw, r, T1x, T1y, cx, cy);
  R = ccw ? negated(r) : r;
  XC = cx;
  YC = cy;
  T2x = t2x;
  T2y = t2y;
  LC = r * (kPi - e);
  return detail::tangent_point_status(x1, y1, xv, yv, x2, y2, T1x, T1y, t2x, t2y, kTol);
}

i32 VTX_ARC_BY_END_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                         f64& T1x, f64& T1y, f64 T2x, f64 T2y, f64& LC) {
  f64 e = 0.0;
  if (const i32 code = figure_angle(x1, y1, xv, yv, x2, y2, e); code != 0) return code;
  const f64 T = PLN_DIST(T2x, T2y, xv, yv);
  const f64 r = T * std::tan(e / 2.0);
  if (!detail::finite_all({T, r})) return vtx::kBadSize;
  f64 t1x = 0.0, t1y = 0.0;
  PLN_POINT_ALONG(xv, yv, x1, y1, T, t1x, t1y);
  const bool ccw = turns_ccw(x1, y1, xv, yv, x2, y2);
  f64 cx = 0.0, cy = 0.0;
  centre_from_t1(x1, y1, xv, yv, ccw, r, t1x, t1y, cx, cy);
  VTX_FOOT_ON_TANGENT(x1, y1, xv, yv, t1x, t1y);
  R = ccw ? negated(r) : r;
  XC = cx;
  YC = cy;
  T1x = t1x;
  T1y = t1y;
  LC = r * (kPi - e);
  return detail::tangent_point_status(x1, y1, xv, yv, x2, y2, t1x, t1y, T2x, T2y, kTol);
}

i32 VTX_ARC_BY_POINT_EITHER(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC,
                            f64& YC, f64 Px, f64 Py, f64& Ox, f64& Oy, f64& LC) {
  f64 e = 0.0;
  if (const i32 code = figure_angle(x1, y1, xv, yv, x2, y2, e); code != 0) return code;
  if (PLN_SAME_POINT(Px, Py, xv, yv, kTol, kTol) == 1) {
    // The arc shrinks to the vertex: a circle of radius 0 about P.
    Ox = Px;
    Oy = Py;
    R = 0.0;
    XC = Px;
    YC = Py;
    LC = 0.0;
    return 0;
  }
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, xv, yv, k, b);
  if (PLN_SIDE_OF_SEG(x1, y1, xv, yv, k, b, Px, Py, kTol) == 2) {
    return VTX_ARC_BY_START_POINT(x1, y1, xv, yv, x2, y2, R, XC, YC, Px, Py, Ox, Oy, LC);
  }
  PLN_LINE_KB(xv, yv, x2, y2, k, b);
  if (PLN_SIDE_OF_SEG(xv, yv, x2, y2, k, b, Px, Py, kTol) != 2) return 4;
  // P on the ahead tangent: the circle touching it at P, from the figure run
  // backwards, whose turn is the opposite one; the arc from P on round to
  // the back tangent is the rest of the circle.
  f64 r = 0.0, cx = 0.0, cy = 0.0, ox = 0.0, oy = 0.0, lc = 0.0;
  const i32 status = VTX_ARC_BY_START_POINT(x2, y2, xv, yv, x1, y1, r, cx, cy, Px, Py, ox, oy, lc);
  if (status > 3) return status;
  R = negated(r);
  XC = cx;
  YC = cy;
  Ox = ox;
  Oy = oy;
  LC = kTwoPi * std::fabs(r) - lc;
  return status;
}

i32 VTX_ARC_BY_POINT_EITHER_B(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC,
                              f64& YC, f64& Ox, f64& Oy, f64 Px, f64 Py, f64& LC) {
  f64 r = 0.0, cx = 0.0, cy = 0.0, ox = 0.0, oy = 0.0, lc = 0.0;
  const i32 status = VTX_ARC_BY_POINT_EITHER(x2, y2, xv, yv, x1, y1, r, cx, cy, Px, Py, ox, oy, lc);
  if (status > 3) return status;
  R = negated(r);
  XC = cx;
  YC = cy;
  Ox = ox;
  Oy = oy;
  LC = lc;
  // Seen from the figure run forwards, the given point is the ahead one.
  return (status & 1) * 2 + (status & 2) / 2;
}

}  // namespace tarvik
