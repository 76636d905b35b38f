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
i32 DEM_GRID_FROM_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT, f64 x0,
                      f64 y0, f64 x1, f64 y1, f64 a, f64 NOVALUE, f64 dx, f64 dy, f64* Z, i32& nx,
                      i32& ny, i32 CAP);
// The same over the box of the surface turned by a (corners written back).
i32 DEM_GRID_FROM_TIN_AUTO(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT,
                           f64& x0, f64& y0, f64& x1, f64& y1, f64 a, f64 NOVALUE, f64 dx, f64 dy,
                           f64* Z, i32& nx, i32& ny, i32 CAP);
// DEM_GRID_NODE; always 0.
i32 DEM_GRID_NODE_ENTRY(f64 x0, f64 y0, f64 dx, f64 dy, f64 a, const f64* Z, i32 nx, i32 ny, i32 i,
                        i32 j, f64& X, f64& Y, f64& ZN);

}  // namespace tarvik
