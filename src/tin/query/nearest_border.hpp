// The triangle of a TIN that holds a point, or the border triangle nearest
// to it.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// ok = 1 and d = the distance from (px, py) to the centroid of t when t has
// a neighbour entry 0; ok = 0 (d not written) otherwise.
void TIN_BORDER_TRI_DISTANCE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                             i32 t, f64 px, f64 py, f64& d, i32& ok);

}  // namespace tarvik
