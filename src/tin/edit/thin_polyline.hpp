// Thinning of a polyline so that its vertices keep a minimum spacing.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Thins the polyline xy[2, n] in place (n updated) to a spacing of about
// tol: a line not longer than tol keeps its two ends; vertices within tol / 2
// (along the line) of the last point, and of the first (summing the
// distances from the first point to each vertex examined), go; then each
// vertex gathers the following vertices whose path length from it stays
// within tol and moves to the middle of the gathered points (the middle one,
// or the midpoint of the middle two; the first 100 of a gathering count).
// The first and last points never move; with closed != 0 a last point
// closer than tol to the first is dropped. Returns 0.
i32 UT_THIN_POLYLINE(f64* xy, i32& n, i32 closed, f64 tol);
// UT_THIN_POLYLINE deleting one vertex at a time (each deletion moves the
// rest of the line down).
i32 UT_THIN_POLYLINE_plain(f64* xy, i32& n, i32 closed, f64 tol);

}  // namespace tarvik
