// Structural lines and boundaries before they are forced into a TIN:
// flagged-out vertices and zero-length segments go, active points lying on
// a segment become its vertices, and the lines are noded against each other
// and clipped to the boundary.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Cleans a list for forcing into a TIN: drops the vertices whose flag is
// negative and the zero-length segments, then makes every active point
// within tol of a segment's interior a vertex of it. 0, or 1 when the list
// filled (an insertion needs n + 1 < cap).
i32 TIN_CHECK_LINES(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol,
                    const i8* FL);
// TIN_DROP_FLAGGED_ENTRIES, then (n not 0) OVL_DROP_ZERO_SEGS_RINGS: zero-length
// segments dropped, a closed part whose first entry goes (its first segment
// of zero length) closed again on the entry it then starts with.
void TIN_COPY_LINES(i32* L, i32& n, const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, const i8* FL);
// Removes every entry v >= 1 with FL(v) < 0; zeros and marks stay. 0.
i32 TIN_DROP_FLAGGED_ENTRIES(i32* L, i32& n, const i8* FL);
// Inserts the active points 1..N lying within tol of a segment's interior,
// in order along it. 0, or 1 when the list filled.
i32 TIN_CHECK_LINE_SEGMENTS(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                            f64 tol, const i8* FL);
// Foot of P on segment P1P2: 0 farther than tol from the line or beyond the
// segment's box, 1 at P1, 2 at P2, 3 between them. A, B, C are not read.
i32 TIN_FOOT_ON_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 A, f64 B, f64 C, f64 px, f64 py,
                        f64 tol);

// TIN_CHECK_LINES (the same list and result) finding the points on each
// segment through the bucket grid CELL/NEXT/G of the points 1..N, which must
// hold every point with a flag of 0 or more in the cell the grid assignment
// gives it (a table in which an active point is in no cell takes the scan).
i32 TIN_CHECK_LINES_GRID(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                         f64 tol, const i8* FL, const i32* CELL, const i32* NEXT, const f64* G);

}  // namespace tarvik
