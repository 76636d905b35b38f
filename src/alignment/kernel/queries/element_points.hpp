// Points, stations and radii on one element with its parallel offset: the
// routines that only the kernel itself and the entry points call. Those the
// transition, vertex-curve, tangent-circle and route subsystems call are
// declared in alignment/kernel/kernel.hpp, which this header includes.
//
// A station s on an element is the distance along its offset curve from the
// element's start. On the local clothoid it is the offset station
// r = slot 7 + s (orientation 1) or r = slot 8 - s (orientation 2).
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// ---- on an evaluation record EV[36] -------------------------------------

// Base point, offset point and centre of curvature at station s, in the
// caller's frame, and the base radius A^2/t (1e20 near the clothoid's
// origin). status 0, or 1 (nothing else written) when s lies outside the
// element by 1e-5 or more, or is not a number.
void CLO_POSITION_AT(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                     f64& R, i32& status);
// The same without the range test: a station beyond the element gives the
// point of the continued clothoid; status 0.
void CLO_POSITION_ANY(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                      f64& R, i32& status);
// Local base point, offset point, centre and radius at station s (no range
// test), with (ux, uy) the point 10 ahead of the offset point and (vx, vy)
// the point 10 ahead of the base point along the direction of travel.
void CLO_OFFSET_POINT_LR(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                         f64& R, f64& ux, f64& uy, f64& vx, f64& vy);
// CLO_OFFSET_POINT_LR in the caller's frame (R local, positive), with
// (tx, ty) the point 10 ahead of the base point; status 0.
void CLO_OFFSET_POINT(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                      f64& R, i32& status, f64& tx, f64& ty);
// Offset station s' = t + e tau(t) of the base station t.
void CLO_OFFSET_STATION(f64 A, f64 e, f64& sp, f64 t);

// ---- on an element R1, R2, L, X, Y, DX, DY with offset D ----------------

// Offset point (xo, yo) at station s with the base radius there, negated
// when R1 < 0: 0; 1 station outside the element; 2 the element turns
// through more than 3.14 rad; 3 its offset reaches past the centre of
// curvature. Nothing is written on 1 to 3.
i32 ELM_POINT_RADIUS_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                        f64& yo, f64& R);
// Length of the offset curve: 0; 1 turning; 2 offset (len not written).
i32 ELM_OFFSET_LENGTH(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& len);
// Station at which the base radius is |R| (the sign of R is ignored): 0; 1
// the radius lies outside the element's two end radii (or is not a
// number); 2 turning; 3 offset. s is written on 0 only.
i32 ELM_STATION_OF_RADIUS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 R,
                          f64& s);
// Validity of the parameters: 0 valid; 1 the element turns through more
// than 3.14 rad or its sharper end lies beyond the half turn of the
// clothoid; 2 |R1|, R2 or L below 0.001, a tangent vector shorter than that
// on both axes, or a value that is not a number (an infinite length, start,
// tangent or offset); 3 the offset reaches past the centre of curvature.
i32 ELM_VALIDATE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D);

}  // namespace tarvik
