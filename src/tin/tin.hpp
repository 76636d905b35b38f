// Triangulated surface model: what the other subsystems may call.
//
// A TIN is a TriangleTable T (i32 [3, capacity], column-major, vertex point
// numbers, clockwise triangles) with its parallel NeighbourTable NB (the
// triangle across the edge opposite each slot, 0 at the hull). Slot k's edge
// runs from slot k+1 to slot k+2 (cyclic). A deleted triangle has its first
// vertex negated.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- TIN tables and neighbour links -------------------------------------

// ---- point in triangle and one-step location ----------------------------

// ---- point insertion and Delaunay legalisation --------------------------

// ---- bucket grid and point index ----------------------------------------
// The triangulators insert points cell by cell over a grid of about k points
// per cell. G is the GridRecord f64[12]: box xmin, ymin, xmax, ymax (1-4),
// cell width and height (5, 6), nx and ny as reals (7, 8), xy tolerance (9),
// z tolerance (10, 0 without z), mean point spacing (11), -999999 (12).
// CELL[nx, ny] (ix fastest) holds the first point of each cell, NEXT the next
// point of its cell (888888888 at the end, 0 for a point in no cell).
//
// Index of the points 1..N with a flag of 0 or more: CELL (NCELL entries,
// zero on entry), NEXT and G. Always 0.
i32 TIN_BUILD_POINT_INDEX(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i8* FL,
                          i32* CELL, i32 NCELL, i32* NEXT, f64* G);
// Extremes of x, y (and z when IZ > 0) over the points first..last with a
// flag of 0 or more, with the first point attaining each; 1e9 / -1e9 and
// point 0 when there is none.
void TIN_POINTS_BBOX(const f64* PT, i32 LD, i32 first, i32 last, i32 IX, i32 IY, i32 IZ,
                     i32& ixmin, f64& xmin, i32& iymin, f64& ymin, i32& izmin, f64& zmin,
                     i32& ixmax, f64& xmax, i32& iymax, f64& ymax, i32& izmax, f64& zmax,
                     const i8* FL);
// 1e-5 of the larger extent of the box.
f64 TIN_XY_TOLERANCE(f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// 1e-4 of the height range; 0.001 for a range of 0.
f64 TIN_Z_TOLERANCE(f64 zmin, f64 zmax);
// Grid of about k points per cell with nearly square cells over the box;
// nx * ny never exceeds cap (when cap >= 1). A box of zero width or height
// gets one column or row.
void TIN_GRID_DIMS(i32 cap, i32 N, i32 k, f64 xmin, f64 ymin, f64 xmax, f64 ymax, i32& nx,
                   i32& ny);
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

// ---- filling missing heights --------------------------------------------
// A height is missing when z < nov + 10. Missing heights are filled with
// the inverse-distance (1/d) mean of up to 10 neighbours in the TIN that
// have one; a neighbour that coincides in plan gives its own height.
//
// One pass over the points 1..N with a flag of 0 or more (every point for
// the _B form): missing counts the points without height, filled those that
// got one. A filled height is used at once by later points. Nothing is done
// when IZ is 0.
void TIN_FILL_MISSING_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                        const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL);
void TIN_FILL_MISSING_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                          const i32* NB, i32 NT, i32& missing, i32& filled);
// The distinct neighbours of vertex v with a usable height, in star order,
// at most min(cap, 10).
void TIN_STAR_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, const i32* NB, i32 NT,
                     i32 v, i32* list, i32& k, i32 cap);
// The collecting step of TIN_STAR_WITH_Z over the triangles star(1..ns).
void TIN_STAR_NEIGHBOURS_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, i32 v,
                                const i32* star, i32 ns, i32* list, i32& k, i32 cap);
// Inverse-distance mean, seen from point v, of the heights of list(1..k).
// A listed point at plan distance 0 from v gives its height (the mean of
// such points when there are several); k <= 0 gives -999999.
void TIN_IDW_Z(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 v, const i32* list, i32 k,
               f64& z);

}  // namespace tarvik
