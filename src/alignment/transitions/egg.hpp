// The egg joining two nested circles, the clothoid length for a shift, and
// the clothoid leaving a circle with a length given by a shift: the routines
// of this topic that only the transitions subsystem and the entry points
// call. Those that other subsystems call are declared in
// alignment/transitions/transitions.hpp, which this header includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The reference egg on the clothoid of parameter 30 (origin at infinite
// radius, +x start tangent, turning left): the stations s1 < s0 = k s1 whose
// centres of curvature c1, c0 satisfy |c1 c0| / R(s1) = target within
// 1e-12 (CLO_BY_FRESNEL), the points p1, p0 there, the meeting point of
// their tangents (tx, ty) and the centres c1, c0.
void CCT_EGG_PLACE(f64 k, f64 target, f64& s1, f64& s0, f64& p1x, f64& p1y, f64& p0x, f64& p0y,
                   f64& tx, f64& ty, f64& c1x, f64& c1y, f64& c0x, f64& c0y);

// The clothoid that leaves the circle (XC, YC, RC) at (XS, YS) with turn code
// T (as CCT_CLOTHOID_FROM_CIRCLE) towards the end radius R2, its length the
// one that leaves the shift P between RC and R2 (CCT_LENGTH_FOR_SHIFT; P is
// rewritten with the shift built when R2 or RC is a straight). (XE, YE) is
// the centre of the circle of radius R2 at its end. Returns 0 with every
// output written; -1 the start is off the circle (T > 0); 1 any other
// failure: no clothoid has that shift, or the clothoid cannot be built (its
// length, turn, turn code or inputs refused). Nothing is written unless 0.
i32 CCT_CLOTHOID_BY_SHIFT(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64& P, f64& XE,
                          f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX,
                          f64& EDY);

}  // namespace tarvik
