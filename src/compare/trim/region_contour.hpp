// The region contour of the trimming: a coordinate polyline read into an
// IndexList of points of the surface's table, split at the table points
// lying on its segments.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Marker values of the trimming's region polyline.
inline constexpr f64 kRegionEndOpen = -999999999.0;
inline constexpr f64 kRegionEndClosed = -999999998.0;

// The contour C of the region polyline R[dim, n], as RGN_TRIM_KEEP_INSIDE
// describes it; ORDER(1..N on entry) the sorted entry points. Then, when the
// table held points on entry, every table point lying strictly inside a
// contour segment becomes its vertex (OVL_SPLIT_AT_POINTS at tol). status
// -1 dim not 2 or 3 (nothing written), 0, 1 the point table full, 2 C full.
void RGN_POLYLINE_TO_CONTOUR(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                             i32& N, i32 NMAX, i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol,
                             i32& status);
// The same with every vertex looked up by a scan of the whole table: the
// reference of the indexed lookup.
void RGN_POLYLINE_TO_CONTOUR_plain(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY,
                                   i32 IZ, i32& N, i32 NMAX, i32* C, i32& nC, i32 capC, i32* ORDER,
                                   f64 tol, i32& status);

}  // namespace tarvik
