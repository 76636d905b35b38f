// Reading and moving the pass-through nodes of a spline record and of one
// span of a chain, and the point at a distance towards another point.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The routines of this topic are declared in route/route.hpp: the entry
// points call them directly.

}  // namespace tarvik
