// Single transitions through a point or from a circle: the routines of this
// topic that only the vertex subsystem itself calls. The exported forms are
// declared in alignment/vertex/vertex.hpp, which this header includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The station s of the unit clothoid (parameter 1, from its straight origin)
// whose point (x, y) has y / x = q within 1e-7, by halving s on
// [0, 2.5065] (tangent angle just below pi; y / x grows with s there).
// flag 0 found; 1 (s, x, y not written) when q exceeds y / x at 2.5065, is
// not a number, or the halving (bounded at 200 steps) does not reach the
// tolerance.
void TRN_UNIT_RATIO_SEARCH(f64 q, f64& s, f64& x, f64& y, i32& flag);

// TRN_CIRCLE_TO_LINE with the end tangent angle TAU and the point I where
// the clothoid's start tangent crosses the line (in place of the tangent
// vector), and the status as an output; outputs written on status 0 only.
void TRN_CIRCLE_TO_LINE_WORK(f64& XC, f64& YC, f64 R, f64 XP, f64 YP, f64 X1, f64 Y1, f64 X2,
                             f64 Y2, f64& TAU, f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2,
                             f64& L, f64& X, f64& Y, f64& XI, f64& YI, i32& status, f64& XF,
                             f64& YF, f64& XG, f64& YG);

}  // namespace tarvik
