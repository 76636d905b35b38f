// Regular grids sampled from a TIN.
//
// A grid may be turned: its first axis (u) points in the direction a
// (degrees, counter-clockwise, x right and y up), its second (v) at a + 90.
// A plan point (x, y) has the grid coordinates u = c(x - x0) + s(y - y0),
// v = c(y - y0) - s(x - x0) with c = cos a, s = sin a; node (i, j) lies at
// u = (i - 1) dx, v = (j - 1) dy. Each triangle writes the nodes of its own
// box in the grid frame, so the cost is the number of triangles plus the
// number of covered nodes.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// A grid has its node (1, 1) at (x0, y0), nx nodes a step dx apart along the
// direction a (degrees, counter-clockwise) and ny nodes dy apart across it;
// Z[nx, ny] holds the node heights, packed.
//
// cos a, sin a and the node counts trunc(extent / step + 1.5) per axis
// (saturated to the i32 range, so each is at least 1); STATUS 3 when a step
// is not a finite positive number or an extent is not a number, else 1 for
// a negative extent, else 0 (counts written only on 0).
void DEM_GRID_SIZE(f64 x0, f64 y0, f64 x1, f64 y1, f64 a, f64 dx, f64 dy, f64& COS, f64& SIN,
                   i32& nx, i32& ny, i32& STATUS);
// Sets every node to NOVALUE, then writes the nodes of each triangle in
// table order (a node shared by several keeps the last one's height).
void DEM_RASTERISE_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT, f64 x0,
                       f64 y0, f64 COS, f64 SIN, f64* Z, i32 nx, i32 ny, f64 dx, f64 dy,
                       f64 NOVALUE);
// Writes the plane height of triangle ABC at the nodes it covers within
// 0.001 (grid frame).
void DEM_RASTERISE_TRIANGLE(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC, f64 zC,
                            f64 x0, f64 y0, f64 dx, f64 dy, f64* Z, i32 nx, i32 ny, f64 COS,
                            f64 SIN);
// The same with the full point-in-triangle test at every node of the
// triangle's box (DEM_RASTERISE_TRIANGLE decides nodes far from the edges
// without it): the reference the quick decision must agree with.
void DEM_RASTERISE_TRIANGLE_plain(f64 xA, f64 yA, f64 zA, f64 xB, f64 yB, f64 zB, f64 xC, f64 yC,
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

}  // namespace tarvik
