// Spiral-arc-spiral chains placed on a line: the routines of this topic that
// only the vertex subsystem itself calls. The chain constructions are
// declared in alignment/vertex/vertex.hpp, which this header includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The segment through P parallel to P1 -> P2 and twice as long:
// A = P - (P2 - P1), B = P + (P2 - P1).
void TRN_PARALLEL_AT_POINT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64& AX, f64& AY,
                           f64& BX, f64& BY);

// The point Q where the parallel through P (see TRN_PARALLEL_AT_POINT) meets
// the circle of radius d about M: the first crossing, or the second when
// at_q2, the two ordered so that P1 Q1 and P2 Q2 do not cross (tol for that test).
// Returns 0 with Q written, 5 when the parallel misses the circle (Q unwritten).
i32 TRN_CHAIN_TOUCH_POINT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 mx, f64 my, f64 d,
                          bool at_q2, f64 tol, f64& qx, f64& qy);

}  // namespace tarvik
