// Projection of a point onto one element: feet of the perpendiculars from a
// point on the offset curve, searched along the local clothoid by side tests
// on its normals. The routines that only the kernel itself and the entry
// points call; CLO_STATION_OF_POINT and CLO_NEAREST_TO are declared in
// alignment/kernel/kernel.hpp, which this header includes.
//
// Side of P against a normal: looking from the centre of curvature towards
// the curve point, left is ahead (towards larger local stations).
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// ---- on an evaluation record EV[36]; stations are local offset stations --

// Local offset station s' of the first foot from P (caller's frame), the
// range cut in ten sub-intervals; flag 1 when none brackets a foot.
void CLO_FOOT_STATION(const f64* EV, f64 px, f64 py, f64& sp, i32& flag);
// The foot from the local point (lx, ly) inside [t0, t1] (cut to the
// element's range): flag 0 with s', 1 when P lies behind the normal at the
// lower end or ahead of the one at the upper end. Bisection to the normal
// (tolerance 1e-7), stopped when a halved step no longer moves the station.
void CLO_FOOT_IN_SPAN(const f64* EV, f64 t0, f64 t1, f64 lx, f64 ly, f64& sp, i32& flag);
// All feet from the local point (lx, ly), up to three, in increasing
// station, into the local list F[2, 3]; n their number.
void CLO_PROJECT(const f64* EV, f64 lx, f64 ly, f64* F, i32& n, f64 tol);
// From lo towards hi in steps of step: code 1 foot at lo, 2 foot at the
// station b reached, both with the foot in (x, y); 0 a change of side
// between a and b; 3 none up to hi.
void CLO_PROJECT_SCAN(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly, f64& a,
                      f64& b, i32& code, f64& x, f64& y);
// Bisection inside the bracket [a, b] until the half step falls below tol
// (or no longer moves the station): the offset point of the last station.
void CLO_PROJECT_REFINE(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, f64& x, f64& y);
// Local base point, offset point, centre and radius at the offset station
// s', and (tx, ty) the point 10 behind the offset point on its tangent.
void CLO_NORMAL_AT(const f64* EV, f64 sp, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                   f64& R, f64& tx, f64& ty);

// The queries above on an element already evaluated (EV passed its marker
// tests), for the routines that ask several of them of one element: the
// station of the first foot from P (0, or 1 with s not written), all feet
// into F[2, 3] (their number), and the nearest point.
namespace detail {
i32 station_of_point(const f64* EV, f64 R1, f64 R2, f64 px, f64 py, f64& s);
i32 feet_of_point(const f64* EV, f64 px, f64 py, f64* F);
void nearest_point(const f64* EV, f64 px, f64 py, f64& x, f64& y);
}  // namespace detail

// ---- on an element R1, R2, L, X, Y, DX, DY with offset D ----------------

// The offset-curve point nearest to P: the nearer end (the start side on a
// tie) or a foot. 0; -1 the element turns through more than 3.14 rad; -2 its
// offset reaches past the centre of curvature (nothing written).
i32 CLO_NEAREST_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px, f64 py,
                      f64& x, f64& y);

}  // namespace tarvik
