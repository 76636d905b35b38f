// Rubber-sheet transformation: a piecewise affine map over a triangulation of
// the control points.
//
// The control pairs become the columns of a pair table PAIRS[4, *]: rows 1-2
// hold (x, y), rows 3-4 (X, Y). The triangulation is built on rows 1-2 and
// must keep its orientation on rows 3-4; each triangle's map takes rows-3-4
// coordinates to rows-1-2 coordinates, so a point is located among the
// triangles on rows 3-4. AFF[6, NT + 1] holds (a1, a2, a3, b1, b2, b3) per
// triangle, (p, q) -> (a1 p + a2 q + a3, b1 p + b2 q + b3), and in column
// NT + 1 the map of the points that lie in no triangle.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// Largest number of control pairs whose work tables (2n + 2 triangles) can
// be counted in an i32.
inline constexpr i32 kXfmRubberMaxPairs = (INT32_MAX - 4) / 2;
// Triangles the insertion of n control points inside four corners can reach:
// two to start with and at most two more per point.
inline constexpr i32 XFM_RUBBER_TRI_CAPACITY(i32 n) { return n < 1 ? 2 : 2 * n + 2; }

// Pair table and triangulation of the n control pairs. n = 1: the pair and
// two points 10 to the right and 10 below it (in both frames); n = 2: the
// pairs and a point 10 (10 r on rows 3-4, r the length ratio rows 3-4 over
// rows 1-2) left of the first; n = 3: the pairs. These give k = 3 and the one
// triangle (1, 2, 3), neighbours 0. n >= 4: the pairs copied (k = n) and
// triangulated on rows 1-2 (XFM_TRIANGULATE_POINTS), then checked on rows
// 3-4. STATUS 0 done; 1 TRI overflowed (NT < 0); 2 a triangle is
// counter-clockwise on rows 3-4 (a zero area passes); 3 n <= 0 (nothing
// written, k = NT = 0).
void XFM_TRIANGULATE_CONTROL(const f64* CP, i32 n, f64* PAIRS, i32& k, i32* TRI, i32* NB, i32& NT,
                             i32 NTMAX, i8* FLAGS, f64 TOL, i32& STATUS);
// Triangulation of the points 1..N of P (flag not negative) inside four
// corner points written as N + 1..N + 4 (flag -1) at half the points' extent
// beyond their box: two corner triangles, the points inserted with Delaunay
// swaps (XFM_CONTROL_INSERT), then every triangle on a corner removed. P
// needs N + 4 columns, FLAGS N + 4 entries. NT = -1 when more than NTMAX
// triangles were needed. TOL is not used.
void XFM_TRIANGULATE_POINTS(f64* P, i32 LD, i32 IX, i32 IY, i32 N, i8* FLAGS, f64 TOL, i32 COLS,
                            i32 ROWS, i32* TRI, i32* NB, i32& NT, i32 NTMAX);
// Inserts the points 1..NP whose flag is not negative into the triangulation
// TRI/NB (NT triangles), cell by cell of a COLS x ROWS division of the box
// (at most 102 cells), in table order within a cell. A point is searched in
// the triangles present at the start, then in the later ones newest first;
// inside a triangle it splits it in three, on an edge it splits the edge,
// at a vertex it is left out. Flags end 0 (negative ones unchanged). NT = -1
// and the insertion stops when more than NTMAX triangles are needed. TOL is
// not used.
void XFM_CONTROL_INSERT(const f64* P, i32 LD, i32 IX, i32 IY, i32 NP, i8* FLAGS, f64 TOL, f64 XMIN,
                        f64 YMIN, f64 XMAX, f64 YMAX, i32 COLS, i32 ROWS, i32* TRI, i32* NB,
                        i32& NT, i32 NTMAX);
// Position of P against the clockwise triangle T, exactly: CODE 7 inside, 1-3
// at that vertex, 6, 4, 5 on the edge V1-V2, V2-V3, V3-V1 (TFOUND the
// triangle), 0 outside. A point beyond an edge is tried once more in the
// neighbour across it; a point still outside gives CODE 0 with TFOUND the
// triangle beyond (0 at the hull), a point outside a triangle's box CODE 0
// with TFOUND that triangle.
void XFM_POINT_IN_TRI_STEP(f64 PX, f64 PY, const f64* P, i32 LD, i32 IX, i32 IY, const i32* TRI,
                           const i32* NB, i32 T, i32& CODE, i32& TFOUND);
// The maps: one per triangle (XFM_TRIANGLE_AFFINES), then in column NT + 1
// the outside map (a copy of the single map when NT = 1, else that of
// XFM_LARGEST_CLOCKWISE_TRIPLE over columns 1..k, or when no triple is
// clockwise of XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE). NSETS = the number of
// leading columns written: NT + 1 when every map exists.
void XFM_AFFINE_PER_TRIANGLE(const f64* PAIRS, i32 k, const i32* TRI, i32 NT, f64* AFF, i32& NSETS);
// AFF(., t) = the map taking rows 3-4 of the corners of triangle t to their
// rows 1-2, t = 1..NT, fitted in offsets from the first corner. FLAG 0 when
// all are written, else the first triangle whose rows-3-4 corners are
// collinear (its column and the later ones unwritten).
void XFM_TRIANGLE_AFFINES(const f64* PAIRS, const i32* TRI, i32 NT, f64* AFF, i32& FLAG);
// Moves the points 1..N of PT (rows IX, IY) by XFM_RUBBER_POINT; the triangle
// of each point is found through a grid of the triangles' boxes.
void XFM_RUBBER_APPLY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* PAIRS, const i32* TRI,
                      i32 NT, const f64* AFF);
// The same by XFM_RUBBER_POINT, a scan of all triangles per point: the
// reference of XFM_RUBBER_APPLY.
void XFM_RUBBER_APPLY_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* PAIRS,
                            const i32* TRI, i32 NT, const f64* AFF);
// (X, Y) of (x, y): the map of the first triangle that holds the point on
// rows 3-4 (TIN_LOCATE, tolerance 0.0001), else the outside map NT + 1;
// X = (a1 x + a2 y) + a3, Y = (b1 x + b2 y) + b3.
void XFM_RUBBER_POINT(const f64* PAIRS, const i32* TRI, i32 NT, const f64* AFF, f64 x, f64 y,
                      f64& X, f64& Y);

}  // namespace tarvik
