// Circular arc at a vertex: the routines of this topic that only the
// subsystem itself calls. Those that other subsystems and the entry points
// call are declared in alignment/vertex/vertex.hpp, which this header
// includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// Replaces P by the foot of the perpendicular from P on the line through P1
// and P2 (left as it is when P1 = P2).
void VTX_FOOT_ON_TANGENT(f64 x1, f64 y1, f64 x2, f64 y2, f64& px, f64& py);

}  // namespace tarvik
