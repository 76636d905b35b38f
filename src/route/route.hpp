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
// A SplineRecord is f64[22]: N1 x, y, tx, ty (tangent into the curve); N2 x,
// y, tx, ty (tangent pointing back into the curve); the pass-through nodes
// N3, N4, N5 (x, y, tx, ty each; absent when x is null, N3 without tangent
// when its tx is null); the end values at N1 and N2 (values 21, 22).

// 1 when x is null for the marker: x >= marker - 10 for a positive marker,
// x <= marker + 10 for a negative one; never for a marker of 0 (or not a
// number).
i32 NJ_IS_NULL(f64 x, f64 marker);

// The circle through P1, P2, P3: centre (cx, cy) as the mean of the three
// pairwise meets of the perpendicular bisectors, R its distance from P1.
// Computed relative to P1 (national-grid coordinates keep their precision).
// Collinear or coincident points (a bisector pair parallel or on one line)
// give the centre (0, 0) and R = collinear_radius.
void SPL_CIRCLE_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& cx, f64& cy, f64& R,
                    f64 collinear_radius);

// ---- route elements and stationing ----------------------------------------

// ---- point chains ---------------------------------------------------------

// ---- ground profiles, draping and zoning ------------------------------------

}  // namespace tarvik
