// Turning triangle tables clockwise, and the neighbour table through a
// vertex-slot index: for every point the triangles that use it, so that each
// edge is matched by looking at the few triangles of one of its ends instead
// of searching the whole table.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// W(1..s, v): the live triangles using v in table order, 0 ending the list;
// a column with more than s triangles gets W(s, v) negated once. m = the
// number of such points. Vertices outside 1..N are not recorded.
void TIN_INDEX_COUNT(const i32* T, i32 NT, i32 N, i32* W, i32 s, i32& m);
// NB from the vertex-slot table W[s, *].
void TIN_INDEX_FILL(const i32* T, i32 NT, i32* NB, const i32* W, i32 s);
// The triangle u holding the edge b -> a (across a -> b of t) and its slot
// k2 opposite that edge, through the columns of a and b; both 0 when none.
void TIN_ACROSS_EDGE_BY_SLOTS(i32 t, i32 a, i32 b, const i32* T, i32 NT, const i32* W, i32 s,
                              i32& k2, i32& u);

}  // namespace tarvik
