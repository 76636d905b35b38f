// Face tracing of segment tables: walking segments into chains that always
// take the sharpest right turn, and closing those chains into rings with
// holes. The steps of the walk, for the planar folder and its tests; the
// routines other subsystems call are declared in planar/planar.hpp.
//
// A segment table holds (a, b) point numbers per segment. Walking segment k
// forward (+k) goes from a to b and negates a; walking it backward (-k) goes
// from b to a and negates b. An entry that is negative is no longer a start,
// so every segment is walked at most once in each direction.
#pragma once

#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// Candidates a walk may hold at one point (entries of CHAIN_EXTEND's list).
inline constexpr i32 kChainCandidateCap = 50;

// The first segment whose first entry is positive (s = +i); failing that the
// first whose second entry is positive (s = -i); 0 when every start is used.
void CHAIN_FIRST_FREE_SEG(const i32* segs, i32 nsegs, i32& s);
// k = |s|; from and to are segment k's absolute entries in walking direction.
void CHAIN_SEG_ENDS(const i32* segs, i32 s, i32& k, i32& from, i32& to);
// Walks one chain from the first free segment and appends its points to the
// list, followed by a 0; the walk ends closed or at a dead end (each
// direction is walked once, so within 2 * nsegs steps). flag: 0 chain written, -1 no free
// segment, -2 dead end (chain dropped, its segments stay walked), 1 the list
// is full (count and the list end where the walk stopped), 2 more than
// kChainCandidateCap segments leave one point.
void CHAIN_EXTEND(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs, i32* list, i32& count,
                  i32 capacity, i32& flag);
}  // namespace tarvik
