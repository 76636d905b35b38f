// Point insertion into an existing TIN, without Delaunay swaps: a point goes
// into the triangle that holds it (split into three) or onto the edge it lies
// on (the triangles of the edge split into two each); an edge split that would
// turn a triangle over or leave one flat is refused. A point without height
// takes the height of its triangle's plane.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Points enter without Delaunay swaps. A point without height (z below
// marker + 9) takes the plane height of its triangle. A full table sets
// NT = -1 and leaves T and NB as they were.
//
// Splits edge e of t (and the triangle across it) at point k. touched lists
// the changed and new triangles (at most 4). refused = 1 and both tables as
// before when a triangle would turn counter-clockwise or fall flat (a point
// that the tolerant test puts on an edge but that lies on the line of
// another: no TIN holds a triangle of zero area).
void TIN_SPLIT_CHECKED(i32 t, i32 e, i32 k, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* touched,
                       i32& ntouched, const f64* PT, i32 LD, i32 IX, i32 IY, i32& refused);

// TIN_ADD_LIST_POINTS offering each point to the triangles in table order
// and locating its surface height by the walk: the reference of the fast
// routine.
void TIN_ADD_LIST_POINTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                               f64 tol, f64 marker, i32 mode);

}  // namespace tarvik
