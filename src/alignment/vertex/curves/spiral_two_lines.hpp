// Clothoid pair between two lines: the routines of this topic that only the
// subsystem itself calls. Those that other subsystems and the entry points
// call are declared in alignment/vertex/vertex.hpp, which this header
// includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The pairs of ratio K (VTX_SPIRALS_RATIO_BY_START) that start on the line
// Q1 Q2 and end on the line Q3 Q4, at the vertex figure (Q1, V, Q4), V the
// lines' meeting point: the first from Q1, the second from Q2 when Q2 lies
// between Q1 and V (box test, tolerance 0.01, equal to neither). Outputs:
// each pair's length on the first line and on the other line and its apex
// radius, then the end point on the other line of the second pair and of
// the first pair. Without a second pair its lengths and radius read 0.01
// and its end point is the point of the other line 0.01 from V towards Q4.
// Returns 0; 1 the lines do not meet in one point (slopes within 1e-4);
// a code of VTX_SPIRALS_RATIO_BY_START above 3 as it comes (the outputs are
// then not written).
i32 VTX_SPIRALS_TWO_LINES_SOLVE(f64 q1x, f64 q1y, f64 q2x, f64 q2y, f64 q3x, f64 q3y, f64 q4x,
                                f64 q4y, f64 K, f64& La1, f64& La2, f64& Lb1, f64& Lb2, f64& Ra,
                                f64& Rb, f64& E2x, f64& E2y, f64& E1x, f64& E1y);

}  // namespace tarvik
