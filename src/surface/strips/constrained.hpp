// Strip surface through constrained triangulation: for two lines that meet,
// the region between them as region rings (one list per part of line 2),
// handed with both lines to the constrained triangulation.
#pragma once

#include "surface/surface.hpp"

namespace tarvik {

// The most parts of line 2, and of the region ring list.
inline constexpr i32 kStripConstrainedParts = 50;
// The least point-table capacity this variant accepts.
inline constexpr i32 kStripConstrainedMinPoints = 10000;

// Builds the strip of two lines that meet: region rings into IB, then the
// constrained triangulation of the points inside them (T, NB, NT), the
// rings forced as edges. 0 done; 1 NMAX below kStripConstrainedMinPoints,
// line 1's list full while the lines are noded, the point table or triangle
// table full in the triangulation, or no work storage for NMAX point flags;
// 2 line 2's list full while noding, the shared-edge cut failed, noding the
// rings with line 1 failed, or the ring list filled in the triangulation;
// 3 the point table full while noding, noding the rings with line 2 failed,
// or the forcing failed; 5 a ring does not fit IB or fails validation; 7
// more than kStripConstrainedParts parts in line 2 or in IB; -1 a closed
// line of zero area; -2 two closed lines that do not nest. W holds MIB
// entries.
i32 STP_STRIP_CONSTRAINED(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1,
                          i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* T, i32* NB,
                          i32& NT, i32 NTMAX, i32* IB, i32& NIB, i32 MIB, i32* W, f64 TOL);

// Appends the region ring list of part j of B (pairs[2, nparts]) with line
// A, and a 0, to IB. status 0, or 2 (IB too small, the ring fails
// validation, or the shared-edge cut or the ordering of parts failed).
void STP_PART_RING(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 NA, i32* B, const i32* pairs,
                   i32 nparts, i32 j, i32* IB, i32& NIB, i32 MIB, i32* W, i32& status);

// A closed, part B(first..last) open: the part, then A from its vertex
// nearest B(last) back to its start (rotated to be nearest B(first)), back
// to B(first), and a 0. status 0; 1 IB too small; 2 the case does not apply
// or IB filled while copying.
void STP_RING_CLOSED_OPEN(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 NA, const i32* B,
                          i32 first, i32 last, i32* IB, i32& NIB, i32 MIB, i32& status);
// A open, part B(first..last) closed: the part rotated to start nearest
// A(1), then A backwards, closed back to the part's start, and a 0. Status
// as STP_RING_CLOSED_OPEN.
void STP_RING_OPEN_CLOSED(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 NA, i32* B,
                          i32 first, i32 last, i32* IB, i32& NIB, i32 MIB, i32& status);

// Position in A of the point nearest (px, py) (squared distance below 1e9)
// whose segment to (px, py) meets no part of B; 0 when none.
i32 STP_NEAREST_VISIBLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 NA, const i32* B,
                        const i32* pairs, i32 nparts, f64 px, f64 py, f64 tol);
// flag 1 when the segment meets a part of B (STP_SEG_CROSSES_LINE); 0 for
// a segment whose ends are one point within tol.
void STP_RUNG_CROSSES_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, const i32* pairs,
                            i32 nparts, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol, i32& flag);

// Every ring of IB clockwise. status 0, or 1 when IB has more than capacity
// parts.
void STP_ORIENT_RINGS_CW(const f64* PT, i32 LD, i32 IX, i32 IY, i32* IB, i32 NIB, i32* pairs,
                         i32& nparts, i32 capacity, i32& status);

}  // namespace tarvik
