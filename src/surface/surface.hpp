// Contours, grids, strip surfaces and coordinate transformations: what the
// entry points and other code may call.
//
// Surfaces are TINs as in tin/tin.hpp: a PointTable PT[LD, *] with the rows
// IX, IY, IZ of x, y and z, a TriangleTable TR[3, NT] of clockwise triangles
// and its NeighbourTable NB[3, NT] (NB(k, t) is the triangle across the edge
// of t from slot k+1 to slot k+2, 0 at the border).
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- contour tracing of one level ---------------------------------------
// The contour lines of the level L as one stream of (x, y) pairs OUT[2, CAP]:
// each line is a header (-999999997, n) for an open line or (-999999998, n)
// for a closed one, then its n points in the order of travel (a closed line
// repeats its first point); open lines first, the higher ground on the left.
// The end pair (-999999999, -999999999) follows when two positions are free.
// A vertex within EPS of L counts EPS/2 lower (DOWN) or higher (UP).
// Triangles are marked as visited in the sign of TR(1, t) during the call;
// every live first vertex number is restored, and a triangle deleted on entry
// (negative first vertex) is kept deleted and never entered. First vertex
// numbers must lie below 2^30. Returns the number of positions written, or
// its negation when OUT overflowed.
i32 CNT_TRACE_LEVEL_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64* OUT, i32 CAP);
i32 CNT_TRACE_LEVEL_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                       const i32* NB, i32 NT, f64* OUT, i32 CAP);
// The open lines (those that start on a border edge rising in vertex order)
// and the closed lines, appended at COUNT; OVERFLOW 1 when OUT is full.
void CNT_TRACE_OPEN_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                         i32& OVERFLOW);
void CNT_TRACE_OPEN_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                       const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                       i32& OVERFLOW);
void CNT_TRACE_CLOSED_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                           const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                           i32& OVERFLOW);
void CNT_TRACE_CLOSED_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                         i32& OVERFLOW);
// Walks one line from triangle T through falling exit edges, marking each
// triangle it leaves and appending its exit crossings (NPTS counts them),
// until the border, a visited triangle or a triangle without an exit edge.
void CNT_FOLLOW_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR,
                     const i32* NB, i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP,
                     f64 EPS, i32& OVERFLOW);
void CNT_FOLLOW_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR,
                   const i32* NB, i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP,
                   f64 EPS, i32& OVERFLOW);
// The first edge i -> i+1 of triangle T that falls through the level
// (z'(i) > L > z'(i+1)): its crossing (X, Y), the triangle NEXT beyond it
// (0 at the border) and BACK, the slot of NEXT that names T. FOUND 0 when
// the level only touches T.
void CNT_CROSSING_EDGE_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                            const i32* TR, const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y,
                            i32& NEXT, i32& BACK);
void CNT_CROSSING_EDGE_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                          const i32* TR, const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y,
                          i32& NEXT, i32& BACK);
// SPANS 1 when min z' <= L <= max z' over the corners of triangle T.
void CNT_TRI_SPANS_DOWN(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
                        i32& SPANS);
void CNT_TRI_SPANS_UP(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
                      i32& SPANS);

// ---- regular grid from a surface ----------------------------------------
// A grid has its node (1, 1) at (x0, y0), nx nodes a step dx apart along the
// direction a (degrees, counter-clockwise) and ny nodes dy apart across it;
// Z[nx, ny] holds the node heights, packed.
//
// Samples the surface on the grid over the rectangle from (x0, y0) to the
// opposite corner (x1, y1) (both in plan; the extent is measured in the turned
// frame): nodes on no triangle hold NOVALUE. 0 done; 1 the corner lies before
// the origin on an axis (nothing written); 2 nx * ny > CAP (nx, ny written,
// Z untouched). Deleted triangles and triangles that are flat in plan are
// skipped.
i32 DEM_GRID_FROM_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT,
                      f64 x0, f64 y0, f64 x1, f64 y1, f64 a, f64 NOVALUE, f64 dx, f64 dy, f64* Z,
                      i32& nx, i32& ny, i32 CAP);
// The same over the box of the surface turned by a (corners written back).
i32 DEM_GRID_FROM_TIN_AUTO(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT,
                           f64& x0, f64& y0, f64& x1, f64& y1, f64 a, f64 NOVALUE, f64 dx, f64 dy,
                           f64* Z, i32& nx, i32& ny, i32 CAP);
// cos a, sin a and the node counts trunc(extent / step + 1.5) per axis
// (saturated to the i32 range); STATUS 1 for a negative extent (counts not
// written), else 0.
void DEM_GRID_SIZE(f64 x0, f64 y0, f64 x1, f64 y1, f64 a, f64 dx, f64 dy, f64& COS, f64& SIN,
                   i32& nx, i32& ny, i32& STATUS);
// Sets every node to NOVALUE, then writes the nodes of each triangle in
// table order (a node shared by several keeps the last one's height).
void DEM_RASTERISE_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT,
                       f64 x0, f64 y0, f64 COS, f64 SIN, f64* Z, i32 nx, i32 ny, f64 dx, f64 dy,
                       f64 NOVALUE);
// Writes the plane height of triangle ABC at the nodes it covers within
// 0.001 (grid frame).
void DEM_RASTERISE_TRIANGLE(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC, f64 zC,
                            f64 x0, f64 y0, f64 dx, f64 dy, f64* Z, i32 nx, i32 ny, f64 COS,
                            f64 SIN);
// The same with the full point-in-triangle test at every node of the
// triangle's box (DEM_RASTERISE_TRIANGLE decides nodes far from the edges
// without it): the reference the quick decision must agree with.
void DEM_RASTERISE_TRIANGLE_PLAIN(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC,
                                  f64 zC, f64 x0, f64 y0, f64 dx, f64 dy, f64* Z, i32 nx, i32 ny,
                                  f64 COS, f64 SIN);
// Origin and opposite corner of a grid turned by a that holds every vertex
// of the live triangles 1..NT.
void DEM_TIN_EXTENT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* TR, i32 NT, f64 a, f64& x0,
                    f64& y0, f64& x1, f64& y1);
// Plan position and height of node (i, j); -999999 three times outside the
// grid.
void DEM_GRID_NODE(f64 x0, f64 y0, f64 dx, f64 dy, f64 a, const f64* Z, i32 nx, i32 ny, i32 i,
                   i32 j, f64& X, f64& Y, f64& ZN);
// DEM_GRID_NODE; always 0.
i32 DEM_GRID_NODE_ENTRY(f64 x0, f64 y0, f64 dx, f64 dy, f64 a, const f64* Z, i32 nx, i32 ny, i32 i,
                        i32 j, f64& X, f64& Y, f64& ZN);

}  // namespace tarvik
