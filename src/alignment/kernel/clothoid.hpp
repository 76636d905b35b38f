// The local clothoid: coordinates, tangent angles, centres of curvature,
// offset stations, and two small planar helpers of the element evaluator.
//
// Local frame: origin at the point of infinite radius, x along the tangent
// there, turning left as the station t grows; radius A^2/t, tangent angle
// tau(t) = t^2/(2 A^2). An offset e > 0 lies away from the centre of
// curvature (right of the local curve); the offset station of t is
// t + e*tau(t).
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// CLO_XY_SERIES computing every continued fraction afresh: the reference of
// the one that reads back the part that depends on q alone.
void CLO_XY_SERIES_plain(f64 A, f64 t, f64& x, f64& y);
// Tangent angle A^2 / (2 R^2) where the clothoid of parameter A has radius
// R; 0 for a radius above 999990 (a straight), infinite for a radius of 0.
f64 CLO_TANGENT_TERM(f64 A, f64 R);
void CLO_TURN_BETWEEN(f64 A, f64 t1, f64 t2, f64& d);
void CLO_CENTRE_AT(f64 A, f64 t, f64 x, f64 y, f64& tau, f64& R, f64& cx, f64& cy);
void CLO_POINT_AND_TANGENT(f64 A, f64 t, f64& R, f64& x, f64& y, f64& tx, f64& ty, f64& cx,
                           f64& cy);
// CLO_POINT_AND_TANGENT at two stations (points and tangent points only),
// the same values as two calls; the element evaluator's two ends.
void CLO_POINT_AND_TANGENT_2(f64 A, f64 ta, f64 tb, f64& xa, f64& ya, f64& txa, f64& tya, f64& xb,
                             f64& yb, f64& txb, f64& tyb);
void CLO_POINT_LOCAL(f64 A, f64 t, f64& R, f64& xb, f64& yb, f64& x, f64& y, f64& xa, f64& ya,
                     f64& cx, f64& cy);
// Base station t of the offset station s at local offset e; returns tau(t).
// Past the cusp of an inner offset curve the cusp (t = A^2/|e|) is answered.
f64 CLO_SOLVE_LOCAL(f64 A, f64 s, f64 e, f64& t);
// CLO_POINT_AT from the base station t that CLO_SOLVE_LOCAL gives for the
// offset station.
void CLO_POINT_AT_BASE(f64 A, f64 t, f64 e, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                       f64& R);
void CLO_LOCAL_SPAN(f64 A, f64 s1, f64 s2, f64 e, f64& dtau, f64& t1, f64& t2);
namespace detail {
// The clothoid series continued past its seventh term (the last terms added
// (tx, ty), c = -q^2, 1.05 < q <= 7) by a run of m terms, then the
// convergence loop from the start should the run stop short of it: the
// loop's sums whatever m.
void clo_continue_series_run(f64 c, i32 m, f64 tx, f64 ty, f64& sx, f64& sy);
// The x (the y) of CLO_XY_SERIES alone, without the other coordinate's
// sum: the same bits.
f64 clo_x_series(f64 A, f64 t);
f64 clo_y_series(f64 A, f64 t);
// The offset point (xo, yo) of CLO_POINT_AT_BASE alone: on the base curve
// (e = 0) without the centre of curvature, whose sine-cosine is a good part
// of the cost.
void clo_offset_point_at_base(f64 A, f64 t, f64 e, f64& xo, f64& yo);
}  // namespace detail

void CLO_LENGTH_RADIUS(f64 A, f64 tau, f64& t, f64& R);
void PLN_ROT_ABOUT(f64 x, f64 y, f64 cx, f64 cy, f64 c, f64 s, f64& xr, f64& yr);

}  // namespace tarvik
