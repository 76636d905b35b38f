// Loops of a section by strips: the network cut at cut stations into
// vertical strips, each strip's regions traced between closing lines along
// its sides and coded from per-point layer codes; neighbouring regions of
// one code merged once, uncoded regions coded from a coded region above a
// collinear piece of the same boundary.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// The codes above and below of point p (code above * 1000 + below), divided
// in single precision.
void CTR_POINT_CODES(const i32* codes, i32 p, i32& above, i32& below);
// The edges whose midpoint station lies strictly between a and b into
// work[2, wcap]; flag 1 when it is full.
void CTR_EDGES_IN_STRIP(const f64* pts, const i32* edges, i32 ecount, f64 a, f64 b, i32* work,
                        i32& nwork, i32 wcap, i32& flag);
// The sides closed and every face traced: status 0; 1 the sides could not be
// closed or a direction was left unwalked; 2, 3, 4 a loop cannot be closed,
// the list or the table is full. The edges come back unmarked.
void CTR_TRACE_ALL_LOOPS(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32* list, i32& lcount,
                         i32 lcap, i32* table, i32& nloops, i32 tcap, i32& status);
// The code of a row from the codes of its points along its first step that
// gives one (a vertical step decides at once).
void CTR_CODE_LOOP_FROM_POINTS(const i32* codes, const f64* pts, const i32* list, i32* table,
                               i32 row);
// Uncoded rows take the code of the first coded row that runs westward along
// a collinear piece of one of their westward steps.
void CTR_CODE_FROM_NEIGHBOURS(const f64* pts, i32* list, i32* table, i32 nloops);
// One strip on the work tables (see CTR_PROBE_LOOPS); status as
// CTR_TRACE_ALL_LOOPS.
void CTR_STRIP_LOOPS(const i32* codes, const f64* pts, i32* edges, i32& ecount, i32 ecap,
                     i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops, i32 tcap,
                     i32& status);
// Removes the loops that are rectangles of width w1 + w2 + w3 (within 0.001)
// with their four corners among their points, in one pass over the list.
void CTR_DROP_COLUMN_LOOPS(const f64* pts, i32* list, i32& lcount, i32* table, i32& nloops,
                           f64 w1, f64 w2, f64 w3);

}  // namespace tarvik
