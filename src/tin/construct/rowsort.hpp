// Small table helpers of the TIN routines: a Shell sort that moves whole
// records of a real table with an index carried along, storing one triangle,
// the search of a pair list by its first entry, and the vertex-use test.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Shell sort of the records first..last of D[LD, *] by row key, moving whole
// records and X(2, .) with them; afterwards X(1, k) = k. Equal keys keep no
// particular order. Returns 0.
i32 PTB_SHELL_SORT_ROWS(f64* D, i32 LD, i32 first, i32 last, i32 key, i32* X);
// T(1..3, k) = v(1..3).
void TIN_STORE_TRIANGLE(const i32* v, i32* T, i32 k);
// First i in 1..n with pairs(1, i) > 0 and pairs(1, i) = v; 0 when none.
void LST_FIND_PAIR_FIRST(const i32* pairs, i32 n, i32 v, i32& i);
// 1 when v is a vertex (by absolute value) of any triangle 1..NT, deleted
// ones included, else 0.
i32 TIN_VERTEX_USED(const i32* T, i32 NT, i32 v);

}  // namespace tarvik
