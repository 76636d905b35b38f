// Point chain ordering: the columns of a point table put into chain order
// from a start point, and the running chain length.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Sorts the columns first..last of table[ld, *] ascending by row `key`
// (Shell sort with the gaps 2^j - 1, whole columns exchanged with their
// companion entries); equal keys are never exchanged within a pass.
void PCH_SHELL_SORT_ROWS(f64* table, i32 ld, i32 first, i32 last, i32 key, i32* companion);

// Puts the columns 1..n of table[ld, n] (x row 1, y row 2, row 3 the sort
// key; ld >= 3) into chain order from the start S = (x0, y0), moving each
// companion entry with its column: the remaining columns are taken in order
// of their distance from the reference (S, then the last column taken before
// a gap) while consecutive ones lie at most gap apart; where the next one
// lies farther, the reference moves on to the last column taken (or, when
// that is the reference itself, to the next column, taken across the gap).
// Row 3 holds the keys as the sweeps left them. Columns at equal distance
// from the reference may come in either order. The fast routine takes the
// columns in distance order from a grid of the points; PCH_NEAREST_CHAIN_plain
// re-sorts the remaining columns at every gap (at most n sweeps).
void PCH_NEAREST_CHAIN(f64* table, i32 ld, i32* companion, i32 n, f64 gap, f64 x0, f64 y0);
void PCH_NEAREST_CHAIN_plain(f64* table, i32 ld, i32* companion, i32 n, f64 gap, f64 x0, f64 y0);

// Row 3 of table[3, n] becomes the running length along the columns: 0 at
// column 1 (whose point is (x1, y1)), then the sum of the distances between
// consecutive columns.
void PCH_CHAIN_LENGTHS(f64* table, i32 n, f64 x1, f64 y1);

// PCH_NEAREST_CHAIN of table[3, n], then PCH_CHAIN_LENGTHS. Nothing for n < 1.
void PCH_CHAIN_BY_DISTANCE(f64* table, i32* companion, i32 n, f64 x0, f64 y0, f64 gap);

// The routine of the chain-ordering export: PCH_CHAIN_BY_DISTANCE; returns 0.
i32 PCH_SRTL_ENTRY(f64* table, i32* companion, i32 n, f64 x0, f64 y0, f64 gap);

}  // namespace tarvik
