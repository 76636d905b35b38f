// Adding one point to a TIN: inside, the triangle or edge that holds it is
// split; outside, the TIN is extended by a fan of triangles from the point
// to the outline edges that face it.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// TIN_ADD_POINT with one i32 flag per point in W (at least N + 1 entries).
i32 TIN_ADD_POINT_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* W, f64 tol,
                         i32* T, i32* NB, i32& NT, i32 NTMAX, f64 x, f64 y, f64 z);
// Extends the TIN by the fan of TIN_FAN_OUTSIDE_POINT, then rebuilds NB and
// the outline OL (W: the part table of OL, then the outline's pair work,
// 2 OLMAX entries). status 0; 1 N >= NMAX; 2 the TriangleTable filled (N
// and NT back); -1 nothing to join (N back); 3 OL has more than OLMAX parts
// (nothing changed) or cannot be rebuilt (the extension stays).
void TIN_EXTEND_TO_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* OL, i32& OLN, i32 OLMAX, i32* W, f64 x, f64 y,
                         f64 z, f64 dmax, i32& status);
// Appends (x, y, z) as point N + 1 and the triangles (p, B, A) over the
// outline edges A-B that face it, walking both ways from the outline vertex
// nearest to it (closer than dmax) while the far vertex lies within dmax,
// the edge faces the point and the new triangle overlaps nothing (its sides
// from the point cross no outline edge and it holds no outline vertex);
// each outline edge is used once. NB is not touched. status as
// TIN_EXTEND_TO_POINT (no 3).
void TIN_FAN_OUTSIDE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                           i32& NT, i32 NTMAX, const i32* OL, const i32* PARTS, i32 nparts, f64 x,
                           f64 y, f64 z, f64 dmax, i32& status);
// The position in OL of the outline vertex nearest to (x, y) and strictly
// closer than dmax (the first of equally near ones), with its part; both 0
// when there is none.
void TIN_NEAREST_OUTLINE_VERTEX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* OL,
                                const i32* PARTS, i32 nparts, f64 x, f64 y, f64 dmax, i32& pos,
                                i32& part);
// The position after (before) pos within its closed part, the closing entry
// skipped: after the last position comes first + 1, before the first comes
// last - 1.
i32 TIN_OUTLINE_NEXT(const i32* PARTS, i32 pos, i32 part);
i32 TIN_OUTLINE_PREV(const i32* PARTS, i32 pos, i32 part);
// Inserts every point whose flag is 0 or more into the triangulation in
// cell order over an nx by ny grid of the points' extent (the flags get
// their cell numbers): each into the first triangle that holds it
// (TIN_POINT_IN_TRI at tol; the triangles made during the call last), split
// inside or on its edge; a point at a vertex, or in no triangle, is left
// out. Stops when the table fills (NT = -1).
void TIN_INSERT_FLAGGED(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 nx,
                        i32 ny, i32* T, i32* NB, i32& NT, i32 NTMAX);
void TIN_INSERT_FLAGGED_WIDE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* FL, f64 tol, i32 nx,
                             i32 ny, i32* T, i32* NB, i32& NT, i32 NTMAX);

}  // namespace tarvik
