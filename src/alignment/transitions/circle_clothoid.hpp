// A clothoid leaving or reaching a circle: the routines of this topic that
// only the transitions subsystem itself calls. Those that other subsystems
// and the entry points call are declared in
// alignment/transitions/transitions.hpp, which this header includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The zero-length element at the point (XS, YS) of the circle about
// (XC, YC): R1 = R1s (signed), R2, L = 0, start (XS, YS) and a tangent
// vector of length 10 perpendicular to the radius, pointing so that the
// centre lies right of it for R1s > 0 and left of it for R1s < 0.
void CCT_ZERO_LENGTH_ELEMENT(f64 XC, f64 YC, f64 R1s, f64 R2, f64 XS, f64 YS, f64& ER1, f64& ER2,
                             f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY);

// CCT_CLOTHOID_FROM_CIRCLE evaluating its element with the full CLO_ELEMENT:
// the plain reference of the routine, which evaluates it without the map
// back into the local frame; both give the same bits.
i32 CCT_CLOTHOID_FROM_CIRCLE_plain(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L,
                                   f64& LMAX, f64& XE, f64& YE, f64& ER1, f64& ER2, f64& EL,
                                   f64& EX, f64& EY, f64& EDX, f64& EDY);

}  // namespace tarvik
