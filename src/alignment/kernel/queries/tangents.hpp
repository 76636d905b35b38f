// Tangents from a point to one element: the contact points of the tangent
// lines through a point, on the element's offset curve.
//
// The tangent line at a local offset station s runs from the offset-curve
// point at s to the point 10 behind it on its tangent; sides against it are
// 0 left, 1 right, 2 on it.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Contact points C[2, 2] of the tangents from P (at most two, the rest not
// written): returns their number 0, 1 or 2; -1 the element turns through
// more than 3.14 rad; -2 its offset reaches past the centre of curvature.
// A point on the curve is its own contact; a point on the concave side has
// none.
i32 ELM_TANGENTS_FROM_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px,
                            f64 py, f64* C);
// Class G of the local point P (3 on the curve, 1 on the concave side, else
// 0 or 2) and its sides H, I against the tangent lines at slots 7 and 8,
// with the two points of each of those lines.
void ELM_TANGENT_SIDES(const f64* EV, f64 lx, f64 ly, f64& xs, f64& ys, f64& ts_x, f64& ts_y,
                       f64& xe, f64& ye, f64& te_x, f64& te_y, f64 tol, i32& G, i32& H, i32& I);
// Class of P against the base clothoid, split where its tangent turns
// vertical (tangent angle pi/2): G1 on the part before, G2 on the part after
// (0 when that part is empty), each with the point the class used.
void CLO_POINT_CLASS(const f64* EV, f64 lx, f64 ly, f64& x1, f64& y1, i32& G1, f64& x2, f64& y2,
                     i32& G2);
// Class of P against the piece of the base clothoid between the stations
// t_lo and t_hi: 3 P on the (offset) curve, 1 P on the concave side near
// it, 2 otherwise; (x, y) the point used. The bisection for the foot leaves
// its last station in t_lo.
void CLO_FOOT_CLASS(f64 A, f64& t_lo, f64 t_hi, f64 e, f64 lx, f64 ly, f64& x, f64& y, i32& code);
// Walks in steps of step from hi back towards lo (BACK) or from lo forward
// (FORWARD) until P changes side of the tangent line: flag 0 with the
// bracket of stations, (x, y) the offset point at the station where the side
// changed; 1 (back) or 2 (forward) P on the tangent line at the station
// reached, whose offset point is (x, y); 3 no change up to the other end
// ((x, y) then not meaningful). Both walks end on the range's
// other end exactly. The stations where P lies too far from the tangent
// line for its side to change are not evaluated; the _plain walks evaluate
// every station and give the same results.
void CLO_TANGENT_WALK_BACK(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly, f64& t,
                           f64& c, i32& flag, f64& x, f64& y);
void CLO_TANGENT_WALK_BACK_plain(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly,
                                 f64& t, f64& c, i32& flag, f64& x, f64& y);
void CLO_TANGENT_WALK_FORWARD(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly,
                              f64& a, f64& b, i32& flag, f64& x, f64& y);
void CLO_TANGENT_WALK_FORWARD_plain(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx,
                                    f64 ly, f64& a, f64& b, i32& flag, f64& x, f64& y);
// Bisection of a walk's bracket [a, b] until P lies on the tangent line or
// the half step falls below tol: the offset point of the last station.
void CLO_TANGENT_REFINE_BACK(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, f64& x, f64& y);
void CLO_TANGENT_REFINE_FORWARD(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, f64& x,
                                f64& y);

}  // namespace tarvik
