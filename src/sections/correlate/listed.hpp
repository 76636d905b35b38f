// Pinch-outs with listed codes: which boundaries count as listed, and the
// tidy step of the simple build with listed codes, which merges the regions
// of one layer on either side of an edge between two boreholes.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the tidy step's local tables.
inline constexpr i32 kTidyEdges = 500;
inline constexpr i32 kTidyLoopList = 500;
inline constexpr i32 kTidyLoops = 100;

// 1 when value is one of list(1..count), else 0.
void XSC_IN_LIST(i32 value, const i32* list, i32 count, i32& found);
// 1 when count is not 0, the boundary point bp lies at or before last, code
// is listed and every point first..bp has a listed code below; else 0.
i32 XSC_PINCH_LISTED_AT(const i32* attr, i32 first, i32 last, i32 code, i32 bp,
                        const i32* listed, i32 count);
// Copies the edges whose midpoint station lies strictly between the stations
// of the first points of rows left and right into local[2, lcap] with their
// numbers in global; flag 1 when the local table is full.
void XSC_EDGES_BETWEEN(const f64* pts, const i32* stab, i32 left, i32 right, const i32* edges,
                       i32 ecount, i32* local, i32* global, i32& nlocal, i32 lcap, i32& flag);
// Traces the local edges between the two rows of tab2 (sides closed):
// status 0, 1 the sides cannot be closed or a point of the two rows or an
// edge end is left loose, 2 a loop cannot be closed, 3 the list or 4 the
// table is full.
void XSC_TRACE_LOCAL(const i32* attr, const f64* pts, const i32* tab2, i32 nrows, i32* local,
                     i32& nlocal, i32 lcap, i32* list, i32& lcount, i32 listcap, i32* table,
                     i32& nloops, i32 tcap, i32& status);
// Removes the edges between rows left and right of stab whose two sides are
// regions of one code. status as XSC_TRACE_LOCAL, 2 also when the local
// table is full; the edges are changed only on status 0.
void XSC_PINCH_TIDY_PAIR(const i32* attr, const f64* pts, const i32* stab, i32 left, i32 right,
                         i32* edges, i32& ecount, i32* local, i32* global, i32 lcap, i32* list,
                         i32 listcap, i32* table, i32 tcap, i32& status);

}  // namespace tarvik
