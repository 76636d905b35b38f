// Chain corners: the points where an ordered chain turns by more than an
// angle.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The first column j > k of table[4, n] whose row 3 lies strictly above
// marker + 10 (a point that is there); 0 when there is none.
i32 PCH_NEXT_VALID(const f64* table, i32 n, i32 k, f64 marker);

// 180 minus the interior angle at B of the triangle A, B, C, in degrees
// (PLN_TRI_ANGLES_DEG): 0 where the chain runs straight on through B, 180
// where it turns back or B repeats A.
f64 PCH_DEFLECTION_DEG(f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy);

// The corners of the chain of the points (rows 3, 4) of the columns 1..n of
// table[4, n] whose row 3 is not null against the marker (PCH_NEXT_VALID):
// every such point B between two others A and C deflecting the chain by
// more than angle degrees appends labels(B) to corners (count out). code 0;
// 1 when the list reached its capacity (the corners found stay).
void PCH_FIND_CORNERS(const f64* table, const i32* labels, i32 n, f64 marker, f64 angle,
                      i32* corners, i32& count, i32 capacity, i32& code);

// The routine of the corner export: PCH_FIND_CORNERS with the marker
// -999999; returns its code.
i32 PCH_ANCR_ENTRY(const f64* table, const i32* labels, i32 n, f64 angle, i32* corners, i32& count,
                   i32 capacity);

}  // namespace tarvik
