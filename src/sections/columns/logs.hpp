// Borehole points from layer logs, and the layer statistics.
//
// A log is a run of layer rows (id, code A, code B) of one borehole from the
// top down, each with a thickness. Every borehole gets a top row (id, 0, 0) of
// thickness 0 before its first row; the listed boreholes become points at
// their plan position, the top at the given elevation and each further point
// at the bottom of its layer.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Runs of equal field `field` over rows first..last of table[ld, *] as rows
// (value, first row, last row) of runs[3, cap]; flag 1 when the table is full.
void COL_ID_RUNS(const i32* table, i32 ld, i32 field, i32 first, i32 last, i32* runs, i32& nruns,
                 i32 cap, i32& flag);
// The run of value from row start on: the first row from start whose field
// holds value and the last of the rows that follow it with the same value;
// both 0 when no row from start to end holds it.
void COL_RUN_AT(const i32* table, i32 ld, i32 field, i32 value, i32 start, i32 end, i32& first,
                i32& last);
// Opens the top row of borehole k (rows(1..3, first(k)) = (id, 0, 0),
// thickness 0) and moves the later positions of the borehole table down one.
void COL_INSERT_TOP_ROW(i32* rows, f64* thick, i32& n, i32* btab, i32 nb, i32 k);
// Rewrites fields 2 and 3 of the points first..last of one borehole into the
// code pairs of the layers above and below each point.
void COL_CODE_PAIRS(i32* attr, i32 first, i32 last);
// The points, attributes and borehole table of the listed boreholes. status 0,
// 1 the output point table cannot take a borehole, 2 the borehole table is
// full. All top rows are opened in one pass and listed ids found by a hash;
// the same as COL_LOG_POINTS_plain (one insertion per borehole, a search of
// the list per id).
void COL_LOG_POINTS(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                    i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb, i32 bcap,
                    i32& status);
void COL_LOG_POINTS_plain(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                          i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb, i32 bcap,
                          i32& status);
// For each code 1..greatest (the greatest field 3 over the layer rows), the
// number of rows of btab whose layer rows hold it, sorted by that number
// descending (exchange sort). status 1 when greatest exceeds cap. Counts each
// borehole's codes once through a mark per code; the same as
// COL_CODE_COUNTS_plain.
void COL_CODE_COUNTS(const i32* rows, i32 n, const i32* btab, i32 nb, i32* stats, i32& greatest,
                     i32 cap, i32& status);
void COL_CODE_COUNTS_plain(const i32* rows, i32 n, const i32* btab, i32 nb, i32* stats,
                           i32& greatest, i32 cap, i32& status);

}  // namespace tarvik
