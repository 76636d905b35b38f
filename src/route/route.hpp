// Splines, route stationing and profiles: what other subsystems and the
// entry points call.
//
// Conventions: x to the right and y up; offsets along a route are negative
// left of the direction of travel and positive right; a bulge is positive for
// a counter-clockwise arc; a signed radius or curvature is positive for a
// clockwise turn. Null values are tested against the marker each routine is
// given (NJ_IS_NULL); records built here use -999999.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- tangent-node splines -----------------------------------------------

// ---- route elements and stationing ----------------------------------------

// ---- point chains ---------------------------------------------------------

// ---- ground profiles, draping and zoning ------------------------------------

}  // namespace tarvik
