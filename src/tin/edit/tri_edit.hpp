// Adding one triangle to a TIN and deleting one, with the triangle-table
// utilities that the editing routines share: the segment crossing test, the
// search for a triangle by its vertices and the signed area of a triangle.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// First triangle 1..NT holding a, b, c in this cyclic order; 0 when none.
i32 TIN_FIND_TRIANGLE(const i32* T, i32 NT, i32 a, i32 b, i32 c);
// flag = 1 when the clockwise triangle (a, b, c) shares a directed edge with
// a triangle of the table or an edge of the table crosses one of its edges.
void TIN_EDGES_CROSS_ANY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 a, i32 b,
                         i32 c, i32& flag);
// Crossing of segments P1P2 and P3P4: 0 none, -1 one line, 1 interior
// crossing, 10 at P1 inside P3P4, 30 inside P1P2 at P3, -2 any other touch.
// (x, y) is the meeting point of the lines when it was computed.
void TIN_SEGMENTS_CROSS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& code,
                        f64& x, f64& y);
// P on the line of P1P2: 0 beyond the segment, 3 exactly P1, 4 exactly P2,
// 2 elsewhere within it.
i32 TIN_CROSS_AT_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py);

}  // namespace tarvik
