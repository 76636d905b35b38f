// Picks and tests shared by the editing operations of a section network:
// the point or edge at a picked position, and whether a new segment meets a
// borehole column.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Built-in tolerances of the editing operations (single precision).
inline constexpr f64 kEditTol = f32(0.001f);    // point comparisons, crossings
inline constexpr f64 kEditRatio = f32(0.01f);   // length ratio of the foot test
inline constexpr f64 kEditPick = f32(0.1f);     // picks of an edge or a point

// The last point of the last borehole row (0 without rows): points 1..L are
// borehole points.
i32 EDT_LAST_BOREHOLE_POINT(const i32* btab, i32 nb);
// 1 when a < b or |a - b| < tol, else 0.
i32 EDT_LE_TOL(f64 a, f64 b, f64 tol);
// The first point 1..count of the table PT[ld, *] (rows ix, iy) equal to
// (x, y) within tol per axis; 0 when none.
i32 EDT_FIND_POINT(const f64* pts, i32 ld, i32 ix, i32 iy, i32 count, f64 x, f64 y, f64 tol);
// The first edge (in table order, entries by absolute value) whose interior
// the foot of (x, y) falls in within tol (not at either end); (fx, fy) the
// foot on it. 0 when none (fx, fy not written).
i32 EDT_EDGE_THROUGH_POINT(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* edges, i32 ecount,
                           f64 x, f64 y, f64& fx, f64& fy, f64 tol);
// result 1 when the segment S-E meets a borehole column (from its first to
// its last point) properly or runs along its line; touching at an end is
// not meeting. Else 0.
void EDT_LINE_CROSSES_COLUMN(const f64* pts, const i32* btab, i32 nb, f64 sx, f64 sy, f64 ex,
                             f64 ey, i32& result, f64 tol);
// The relation code of OVL_SEG_SEG of S-E and the segment between points a
// and b (absolute values) at tol.
i32 EDT_SEG_CODE(const f64* pts, f64 sx, f64 sy, f64 ex, f64 ey, i32 a, i32 b, f64 tol);

}  // namespace tarvik
