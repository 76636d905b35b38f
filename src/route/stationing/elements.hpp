// Route elements: the kind and the geometry of the elements of a vertex
// route (declared in route.hpp).
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The origin of a route's local frame: its first vertex, or (0, 0) when
// there is none or its point is not finite.
void RTE_LOCAL_ORIGIN(const f64* V, i32 NV, f64& ox, f64& oy);

}  // namespace tarvik
