// Clothoid-arc-clothoid through a given circle: the routines of this topic
// that only the subsystem itself calls. Those that other subsystems and the
// entry points call are declared in alignment/vertex/vertex.hpp, which this
// header includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The circle (M, r) against the line through P1 and P2: d = the distance of
// M from the line; returns 2 touching (|d - r| < tol), 1 cutting (d < r
// otherwise), 0 apart.
i32 SAS_POINT_POSITION(f64 x1, f64 y1, f64 x2, f64 y2, f64 xm, f64 ym, f64 r, f64 tol, f64& d);

}  // namespace tarvik
