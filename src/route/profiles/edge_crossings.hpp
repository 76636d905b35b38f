// Crossings of one route element (a straight, an arc given by its bulge, a
// clothoid) with the edges of a TIN: a walk over the triangle table lists
// the edges of the triangles near the element and finds the triangles that
// hold its ends, and a crossing step appends one profile row (x, y, z,
// station from the element's start) per crossing, the height interpolated
// along the crossed edge.
//
// Walks: EW[2, EWCAP] gets the edges (a, b) of every triangle whose box
// meets the element's box grown by TOL, each edge once (the reverse of an
// edge already listed is not added); t1, t2 are the first triangles in
// table order holding P1 and P2 (0 for none). When the first such triangle
// holds the whole element the walk ends with NE = 0. fail = 1 when EW is
// full. With a grid of the table's triangles the walk reads only the
// triangles it hands over (the same result); without one it scans.
//
// Crossing steps: rows are appended to ROWS[4, CAP] at NPROF + 1; fail = 1
// when the table is full (the rows before stay). The element's points are
// given relative to an origin (ox, oy), whose coordinates the edge ends lose
// and the rows get back, so that line forms and fits work with small values.
#pragma once

#include "route/profiles/tri_grid.hpp"
#include "route/route.hpp"

namespace tarvik {

void GPR_LINE_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1,
                             f64 y1, f64 x2, f64 y2, f64 TOL, i32* EW, i32& NE, i32 EWCAP, i32& t1,
                             i32& t2, i32& fail, ProfileTriGrid* grid = nullptr);
// R signed (negative counter-clockwise); the box takes the circle's extreme
// points that lie on the arc.
void GPR_ARC_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1,
                            f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64 TOL, i32* EW, i32& NE,
                            i32 EWCAP, i32& t1, i32& t2, i32& fail, ProfileTriGrid* grid = nullptr);
// (xv, yv) the meeting point of the end tangents.
void GPR_CLOTHOID_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1,
                                 f64 y1, f64 x2, f64 y2, f64 xv, f64 yv, f64 TOL, i32* EW, i32& NE,
                                 i32 EWCAP, i32& t1, i32& t2, i32& fail, ProfileTriGrid* grid = nullptr);
// The walks scanning every triangle and searching EW for every edge: the
// references of the indexed walks.
void GPR_LINE_EDGE_CROSSINGS_plain(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                                   f64 x1, f64 y1, f64 x2, f64 y2, f64 TOL, i32* EW, i32& NE,
                                   i32 EWCAP, i32& t1, i32& t2, i32& fail);
void GPR_ARC_EDGE_CROSSINGS_plain(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                                  f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64 TOL,
                                  i32* EW, i32& NE, i32 EWCAP, i32& t1, i32& t2, i32& fail);
void GPR_CLOTHOID_EDGE_CROSSINGS_plain(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                                       f64 x1, f64 y1, f64 x2, f64 y2, f64 xv, f64 yv, f64 TOL,
                                       i32* EW, i32& NE, i32 EWCAP, i32& t1, i32& t2, i32& fail);

// One edge a-b against the straight P1 P2 ((k, b) its PLN_LINE_KB form,
// (la, lb, lc) its PLN_LINE_ABC form): edge ends on the line within the
// element's box, or the crossing of the two lines within it.
void GPR_LINE_CROSS_SEGMENT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 x1,
                            f64 y1, f64 x2, f64 y2, f64 TOL, f64 k, f64 kb, f64 la, f64 lb, f64 lc,
                            f64* ROWS, i32& NPROF, i32 CAP, i32& fail, f64 ox = 0.0, f64 oy = 0.0);
void GPR_LINE_CROSSING_ROWS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* EW, i32 NE,
                            f64 x1, f64 y1, f64 x2, f64 y2, f64 TOL, f64 k, f64 kb, f64 la, f64 lb,
                            f64 lc, f64* ROWS, i32& NPROF, i32 CAP, i32& fail, f64 ox = 0.0, f64 oy = 0.0);
// The points of the arc P1 -> P2 of bulge A3 on the segment A-B strictly on
// the arc's circle and span: n = 0, 1 or 2 (two equal within TOL give one).
void GPR_ARC_CROSS_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 A3, f64 xa, f64 ya, f64 xb, f64 yb,
                           f64 TOL, i32& n, f64& X1, f64& Y1, f64& X2, f64& Y2);
void GPR_ARC_CROSS_EDGE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 x1, f64 y1,
                        f64 x2, f64 y2, f64 A3, f64 R, f64* ROWS, i32& NPROF, i32 CAP, f64 TOL,
                        i32& fail, f64 ox = 0.0, f64 oy = 0.0);
void GPR_ARC_CROSSING_ROWS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* EW, i32 NE,
                           f64 x1, f64 y1, f64 x2, f64 y2, f64 A3, f64 R, f64* ROWS, i32& NPROF,
                           i32 CAP, f64 TOL, i32& fail, f64 ox = 0.0, f64 oy = 0.0);
// Needs two free rows before it looks at the edge.
void GPR_CLOTHOID_CROSS_SEGMENT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 x1,
                                f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                                f64 DY, f64* ROWS, i32& NPROF, i32 CAP, f64 TOL, i32& fail, f64 ox = 0.0, f64 oy = 0.0);
void GPR_CLOTHOID_CROSSING_ROWS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* EW, i32 NE,
                                f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y,
                                f64 DX, f64 DY, f64* ROWS, i32& NPROF, i32 CAP, f64 TOL, i32& fail, f64 ox = 0.0, f64 oy = 0.0);

}  // namespace tarvik
