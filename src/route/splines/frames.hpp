// Conic arc frames and curvature helpers: the reference quarter circle, the
// affine frame of an arc and the curvature of an arc measured by the circle
// through a point and its one-degree neighbours. Routines other subsystems
// call are declared in route/route.hpp, which this header includes.
#pragma once

#include "route/route.hpp"

namespace tarvik {

}  // namespace tarvik
