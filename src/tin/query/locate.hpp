// Point against a triangle, and the one-step location of the incremental
// triangulation.
//
// Location codes: 0 outside (or not decided), 1-3 at vertex 1-3, 4-6 on edge
// 1-3 (edge k is opposite vertex k), 7 strictly inside. Triangles are
// clockwise, so a point to the left of a directed edge lies outside across it.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Locates P in triangle t of a TIN or, one step on, in the neighbour beyond
// the edge it lies past: code as above, u = the triangle it refers to.
void TIN_WALK_FROM_TRIANGLE(f64 px, f64 py, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY,
                            const i32* T, const i32* NB, i32 t, i32& code, i32& u);

}  // namespace tarvik
