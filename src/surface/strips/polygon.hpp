// Strip surface as polygons: line 2 cut into ranges at the vertices it
// shares with line 1, each range paired with the stretch of line 1 facing
// it, each pair's polygon triangulated by ear clipping; Delaunay swaps, the
// outline and rungs forced at the bends of both lines complete it.
#pragma once

#include "surface/surface.hpp"

namespace tarvik {

// Capacity of the two range-pair tables, and the most ranges of line 2.
inline constexpr i32 kStripRangePairs = 1000;
inline constexpr i32 kStripRanges = 100;

// Range matching of the two prepared lines: feet of the open ends inserted
// into the other line, the lines noded, line 2 cut into ranges at shared
// vertices (table B, positions in IL2) and line 1's facing stretches (table
// A, positions in IL1; with line 2 one closed part, the parts of IL1).
// status 0; -1 a vertex of line 2 and another of line 1 share a height
// within 0.001; 1 point table full; 2 or 3 a line's list full; 5 more than
// kStripRanges ranges; 6 or 7 a part table full.
void STP_STRIP_INDEX_CORE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1,
                          i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* A, i32& na,
                          i32 capA, i32* B, i32& nb, i32 capB, f64 TOL, i32& status);

// The position k of the first segment list(k)-list(k+1) (k = from ..
// count - 1) inside which the foot of P falls (STP_FOOT_INSIDE_SEG gives 2),
// with the foot and, when IZ > 0, its height along the segment; 0 when none.
i32 STP_FOOT_ON_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* list, i32 from,
                     i32 count, f64 px, f64 py, f64 TOL, f64 factor, f64& fx, f64& fy, f64& fz);
// The PLN_BBOX_TEST code of P's foot on the segment's line (2 inside, 0
// outside, 3 or 4 at an end), the inside case tested again with the
// tolerance grown to factor times the distance of P from the foot.
i32 STP_FOOT_INSIDE_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol, f64 factor,
                        f64& fx, f64& fy);

// flag 1 when a vertex of line 2 and a different vertex of line 1 (up to its
// first 0) have heights equal within tol, else 0.
void STP_SAME_HEIGHT_CHECK(const f64* PT, i32 LD, i32 IZ, const i32* IL1, i32 NIL1, const i32* IL2,
                           i32 NIL2, f64 tol, i32& flag);

// First position i in from..count with list(i) = value; 0 when none.
i32 STP_FIND_IN_LIST(const i32* list, i32 from, i32 count, i32 value);

// The clockwise closed polygon IL1(a1..a2), IL2(b2 down to b1) into W
// (capacity cap; shared ends written once). status 0, or 1 when W is full.
void STP_PAIR_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 a1, i32 a2,
                      const i32* IL2, i32 b1, i32 b2, i32* W, i32& count, i32 cap, i32& status);

// Forces, for each bend of either line, the rung to the nearest vertex of
// the other line as an edge when it lies inside the outline IB. NB is not
// kept current.
void STP_FORCE_BEND_RUNGS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT, const i32* IB,
                          i32 NIB, const i32* IL1, i32 NIL1, const i32* IL2, i32 NIL2);
// The next bend of list(from..to) after from (the vertex before the first
// one off the base line by 0.5 or more); 0 when none.
void STP_NEXT_BEND(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 from, i32 to,
                   i32& position);
// Position in list(from..count) of the point nearest point v; 0 when none
// nearer than 1e9.
void STP_NEAREST_VERTEX(const f64* PT, i32 LD, i32 IX, i32 IY, i32 v, const i32* list, i32 from,
                        i32 count, i32& position);

}  // namespace tarvik
