// TIN tables and neighbour links: building the neighbour table, edge search,
// deleting a triangle with relinking, and walking the triangles around a vertex.
//
// Slot k of a triangle is the position of a vertex in its column; edge k is
// opposite slot k and runs from slot k+1 to slot k+2 (cyclic). NB(k, t) is the
// triangle across edge k of t, 0 at the hull.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// The same table by a plain edge search per unmatched edge (quadratic cost):
// the reference for TIN_BUILD_NEIGHBOURS and its fallback for tables larger
// than its work storage.
i32 TIN_BUILD_NEIGHBOURS_plain(const i32* T, i32 NT, i32* NB);
// First live triangle t in first..last holding the directed edge b -> a;
// which = the slot opposite it. Both 0 when none.
void TIN_FIND_EDGE(i32 a, i32 b, const i32* T, i32 first, i32 last, i32& which, i32& t);
// The same search over the triangles of list(1..count), deleted ones included.
void TIN_FIND_EDGE_IN(i32 a, i32 b, const i32* T, const i32* list, i32 count, i32& which, i32& t);
// Fans around both ends a and b of an edge of t, each triangle once.
// -1 list too small, else the result of the fan around b (0 or 1).
i32 TIN_FAN_FROM(const i32* T, const i32* NB, i32 t, i32 a, i32 b, i32* list, i32& count, i32 cap);
// One step counter-clockwise (PREV) or clockwise (NEXT) around the vertex v
// in slot k of t: u = the next triangle, k2 = the slot of v in u (0 if none).
void TIN_TURN_PREV(const i32* T, const i32* NB, i32 t, i32 k, i32& u, i32& k2);
void TIN_TURN_NEXT(const i32* T, const i32* NB, i32 t, i32 k, i32& u, i32& k2);
// Appends t and the fan around the vertex in slot k of t to a list, without
// repeats. 0 closed, 1 open at the hull, -1 list full.
i32 TIN_FAN_BOTH_WAYS(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap);
// Every triangle 1..NT holding v, in table order. 0, or -1 when the list is full.
i32 TIN_TRIS_OF_VERTEX(const i32* T, i32 NT, i32 v, i32* list, i32& count, i32 cap);

}  // namespace tarvik
