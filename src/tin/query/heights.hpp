// Heights on a TIN and the triangle that holds a point: on a known triangle,
// by a linear search with a fixed tolerance, and by a search that falls back
// to the triangle with the nearest centroid. Plus small triangle helpers.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// First triangle 1..NT holding (x, y) by TIN_POINT_IN_TRI; 0 when none.
// Columns with a vertex number below 1 are skipped.
i32 UT_FIND_TRIANGLE_LINEAR(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x,
                            f64 y, f64 tol);
// ring = (T(1,t), T(2,t), T(3,t), T(1,t)), n = 4.
void TIN_TRIANGLE_RING(const i32* T, i32 t, i32* ring, i32& n);

}  // namespace tarvik
