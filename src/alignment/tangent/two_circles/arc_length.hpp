// Circles tangent to two circles with a given arc length between their
// touching points (TCC_BY_ARC_LENGTH, in tangent.hpp): the local frame, the
// common tangents, the solution families with their brackets and the picks
// of a family's trial circle.
#pragma once

#include "alignment/tangent/records.hpp"
#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// The local frame without a point: circle 1 at (0, 0), circle 2 at (d, 0),
// radii unchanged; a1..b3 map local points back to the plane.
void TCC_ARC_LOCAL_FRAME(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& X1, f64& Y1,
                         f64& R1, f64& X2, f64& Y2, f64& R2, f64& a1, f64& a2, f64& a3, f64& b1,
                         f64& b2, f64& b3);

// The common tangents of the local circles into touch[16] (tp:: layout):
// count 0 for classes 3 and 4, 2 (outer and its mirror) for classes 0 to 2,
// 4 (also the inner tangent and its mirror) for class 0.
void TCC_ARC_TANGENTS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, i32 cls, f64 tol, f64* touch,
                      i32& count);

// Flags 1..13 (i32[13], all 0 first) of the families that can hold circles
// of arc length L, and their brackets (f64[52]; values 4k-3 .. 4k: the end A
// (x, y), then the start B; a family's touching points on circle 1 lie on
// the arc running counter-clockwise from B to A). Flags 12 and 13 carry the
// branch pair of nested circles (1, 2, -1, -2).
void TCC_ARC_FAMILIES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, i32 cls, f64 L,
                      const f64* touch, i32* flags, f64* brackets);

// Picks of a family's trial circle among records[7, count]: the first record
// outside circle 1 and inside circle 2 (OUT_IN), inside 1 and outside 2
// (IN_OUT) or outside both (OUT_OUT), each touching; out[7] gets it and the
// result is 1; with no match out holds the last record and the result is 0;
// with count 0 out is not written.
i32 TCC_PICK_OUT_IN(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count,
                    f64* out);
i32 TCC_PICK_IN_OUT(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count,
                    f64* out);
i32 TCC_PICK_OUT_OUT(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count,
                     f64* out);

}  // namespace tarvik
