// Draping polylines over a TIN: every crossing of a line segment with a
// triangle edge becomes a vertex of the line, with the height interpolated
// along the edge, and the line's vertices without height take the surface
// height below them.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// TIN_DRAPE_POLYLINE pairing every segment with every collected edge: the
// reference of the indexed routine.
void TIN_DRAPE_POLYLINE_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX,
                              const i32* T, const i32* NB, i32 NT, i32* edges, i32 ecap, i32* list,
                              i32& count, i32 cap, i32& status, f64 tol);
// TIN_TRIS_IN_BBOX testing each edge against every edge listed before it:
// the reference of the hashed routine.
i32 TIN_TRIS_IN_BBOX_plain(const f64* PT, i32 LD, i32 IX, i32 IY, f64 xmin, f64 ymin, f64 xmax,
                           f64 ymax, const i32* T, i32 NT, i32* edges, i32& ne, i32 ecap);
// The points to add for one relation of the segment 1-2 with the edge 3-4
// (code, meeting point (mx, my)): n = 0, 1 or 2 of them in pts[2, 2], in the
// order they are inserted.
void TIN_DRAPE_PICK_POINTS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32 code,
                           f64 mx, f64 my, i32& n, f64* pts);
// Inserts (px, py, pz) between list positions i and e, ordered by its
// distance from the point at i; nothing when a point there already lies at
// that distance within tol or the point lies beyond e. The point is found
// among from..N within tol or appended. status 1 the point table is full,
// 2 the list is full (the point then stays appended), else 0.
void TIN_DRAPE_ADD(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX, i32* list,
                   i32& count, i32 cap, i32 i, i32& e, f64 px, f64 py, f64 pz, f64 tol,
                   i32& status);
// Height of the surface at (x, y): t = TIN_WALK_LOCATE, the plane height of
// triangle |t| (outside the surface the nearest one extrapolated); -999999
// when no triangle is found.
f64 TIN_Z_AT_WALK(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32 IZ, f64 x, f64 y, i32& t, f64 tol);

}  // namespace tarvik
