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

}  // namespace tarvik
