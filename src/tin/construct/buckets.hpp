// Bucket grid over a point table: the insertion order of the triangulators
// and the point index of a TIN.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// The triangulators insert points cell by cell over a grid of about k points
// per cell. G is the GridRecord f64[gr::kSize] of tin/grid_record.hpp: box
// xmin, ymin, xmax, ymax, cell width and height, nx and ny as reals, xy
// tolerance, z tolerance (0 without z), mean point spacing, -999999.
// CELL[nx, ny] (ix fastest) holds the first point of each cell, NEXT the next
// point of its cell (kEndOfCell at the end, 0 for a point in no cell).
//
// Extremes of x, y (and z when IZ > 0) over the points first..last with a
// flag of 0 or more, with the first point attaining each; 1e9 / -1e9 and
// point 0 when there is none.
void TIN_POINTS_BBOX(const f64* PT, i32 LD, i32 first, i32 last, i32 IX, i32 IY, i32 IZ, i32& ixmin,
                     f64& xmin, i32& iymin, f64& ymin, i32& izmin, f64& zmin, i32& ixmax, f64& xmax,
                     i32& iymax, f64& ymax, i32& izmax, f64& zmax, const i8* FL);
// 1e-5 of the larger extent of the box.
f64 TIN_XY_TOLERANCE(f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// 1e-4 of the height range; 0.001 for a range of 0.
f64 TIN_Z_TOLERANCE(f64 zmin, f64 zmax);
// Grid of about k points per cell with nearly square cells over the box;
// nx * ny never exceeds cap (when cap >= 1). A box of zero width or height
// gets one column or row.
void TIN_GRID_DIMS(i32 cap, i32 N, i32 k, f64 xmin, f64 ymin, f64 xmax, f64 ymax, i32& nx, i32& ny);
// Links the points 1..N whose NEXT entry is not negative into the cells of
// the nx-by-ny grid over the box (ascending point numbers per cell) and
// writes G(1..8). CELL must be zero on entry.
void TIN_GRID_ASSIGN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 nx, i32 ny, i32* CELL,
                     i32* NEXT, f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64* G);
// Side of the square each of N points would occupy in the box G(1..4).
f64 TIN_MEAN_SPACING(const f64* G, i32 N);
// Appends point p to the list of cell (ix, iy); a point whose NEXT entry is
// negative is put in no cell (NEXT = 0).
void TIN_GRID_LINK_POINT(i32* CELL, i32 nx, i32* NEXT, i32 p, i32 ix, i32 iy);

}  // namespace tarvik
