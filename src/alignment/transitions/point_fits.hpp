// Clothoids fitted between two points: the routines of this topic that only
// the transitions subsystem itself calls. CCT_CIRCLE_CLOTHOID_SIDE and
// CCT_AUX_SEARCH are declared in alignment/transitions/transitions.hpp.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The bisection of CCT_AUX_SEARCH: the vertex is halved between QL (where
// the fit's |R1| lies below V) and QU (where it lies above) until the two
// are closer than 1e-7 or |R1| is within tol of V (at most 200 halvings).
// E is the last fit that succeeded, unwritten when none did. Returns 0 when
// a fit was written (|E.R1| within tol of V, or the fit at a jump of the
// fitted radius over V), 1 when none was.
i32 CCT_AUX_SEARCH_BISECT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 QLX, f64 QLY, f64 QUX, f64 QUY, f64 V,
                          f64 tol, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX,
                          f64& EDY);

}  // namespace tarvik
