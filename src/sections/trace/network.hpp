// Tracing of a finished section network into coded regions: the outer
// boundary is walked first (down the leftmost borehole, the network on the
// left), the remaining directions are chained into the bounded faces, one
// loop each, and every loop takes the code of a borehole interval inside it
// or on its boundary.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the candidate list of the outer walk.
inline constexpr i32 kOuterCandidates = 50;

// flag 1 when an edge n + 1..ecount has an end strictly between the stations
// of the first and the last borehole, else 0.
void XSC_CHECK_CLOSING_SEGS(const f64* pts, const i32* edges, i32 n, i32 ecount, const i32* stab,
                            i32 nb, i32& flag);
// Walks the outer boundary (marking its directions), writing its points into
// list from position 1. flag 0; 1 the list is full or there is no vertical
// edge to start on; 2 more than 50 edges at a node; -1 a dead end.
void XSC_MARK_OUTER_LOOP(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount, i32* list,
                         i32& lcount, i32 lcap, i32& flag);
// CHAIN_FROM_SEGS on the section's edges (points [2, *]): the same chains,
// marks and flags, with the edges at a node found through an index of the
// edges by their points and the first free direction by a cursor (the landed
// routine scans the edge table at every step).
void XSC_CHAINS_FROM_EDGES(const f64* pts, i32* edges, i32 ecount, i32* list, i32& lcount,
                           i32 lcap, i32& flag);
// Codes the loops: each borehole interval in turn gives the code below its
// upper point to the first uncoded loop (in row order) that holds its
// midpoint inside or on its boundary.
// The loops that can hold a midpoint are found through a grid of the loops'
// boxes; the same as XSC_CODE_LOOPS_plain.
void XSC_CODE_LOOPS(const i32* attr, const f64* pts, const i32* stab, i32 nb, const i32* list,
                    i32* table, i32 nloops);
void XSC_CODE_LOOPS_plain(const i32* attr, const f64* pts, const i32* stab, i32 nb,
                          const i32* list, i32* table, i32 nloops);

}  // namespace tarvik
