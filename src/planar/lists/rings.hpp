// Ring areas, vertex means, orientation by nesting, holes and sense tests.
//
// Rings are closed parts of an index list over a point table: a ring repeats
// its first point number at its end. A positive signed area is
// counter-clockwise (x to the right, y up); outer rings are made clockwise
// and holes counter-clockwise.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// RING_AREA edge by edge through the general point view, the twin of its
// run-wise sum (the same value bit for bit).
f64 RING_AREA_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last);
// The sum of the signed areas of all parts of list(1..count).
f64 RING_AREA_B(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count);
// Vertex mean of list(first..last - 1) (the closing repeat left out).
void RING_SAMPLE_POINT(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last,
                       f64& x, f64& y);

}  // namespace tarvik
