// Self-crossing contours turned into simple loops, and regions split by cut
// lines. The entry routines are declared in overlay/overlay.hpp.
#pragma once

#include "overlay/overlay.hpp"

namespace tarvik {

// Segments the ring tracing of a region split holds (its own table).
inline constexpr i32 kRegionSegCap = 500;

// Turns the contour list into simple clockwise loops (see
// CB_RESOLVE_SELF_CROSSINGS for the statuses).
void CB_SPLIT_INTO_SIMPLE_LOOPS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                i32* list, i32& count, i32 capacity, i32* pairs, i32 pairCap,
                                f64 tol, i32& status);
// Nodes the cut lines L against each other and against the contour C (a
// crossing reuses a table point within tol), then keeps the stretches of the
// cut lines inside C. Returns 0; 1 the point table is full; 2 C full; 3 L
// full (noding or clipping); -1 a relation code outside the inserters'
// tables.
i32 CB_NODE_CONTOUR_AND_CUTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C,
                             i32& countC, i32 capC, i32* L, i32& countL, i32 capL, f64 tol);
// Appends the cut lines to the contour list behind a 0 and cuts every edge
// that occurs a second time; flag 0, or 1 (C unchanged) when countC + countL
// >= capC or the cuts do not fit.
void CB_APPEND_CUT_LINES(i32* C, i32& countC, i32 capC, const i32* L, i32 countL, i32& flag);
// Gives every later entry at the place of an earlier one (within tol per
// axis) the earlier entry's number; no entry is removed.
void CB_MERGE_COINCIDENT(const f64* PT, i32 LD, i32 IX, i32 IY, i32* C, i32 countC, f64 tol);
// The closed rings of the edges of C (at most kRegionSegCap entries), with
// the holes kept inside their regions and the part table filled. Returns
// 0; 2 more than kRegionSegCap entries, more than 50 segments at one point,
// or the part table full; 3 R full.
i32 CB_BUILD_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* C, i32 countC, i32 capC,
                   i32* R, i32& countR, i32 capR, i32* parts, i32& nparts, i32 partCap, f64 tol);
// Kills the dangling segments (repeatedly, LST_PAIRS_PRUNE_FREE) and removes
// them from the table.
void LST_PAIRS_PRUNE_COMPACT(i32* segs, i32& nsegs);

}  // namespace tarvik
