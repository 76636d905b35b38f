// Grid-ordered incremental triangulation: a Delaunay triangulation of the
// active points inside a frame of four corner points, the points inserted in
// the order of a coarse grid of at most 102 cells.
//
// The insertion loops overwrite the flag of every point whose flag is 0 or
// more with its cell number (1 to 102) and leave negative flags alone; such
// points are not inserted. Candidate triangles are tried in a fixed order:
// triangles 1..m (m = NT on entry), then NT, NT - 1, ..., m + 1; the first
// that places the point decides which triangle or edge is split. A point on
// a vertex (within the tolerance) is left out. NT = -1 after an overflow of
// the triangle table (the tables then hold no usable triangulation).
//
// TIN_BUILD_GRID is declared in tin/tin.hpp.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// Corner frame over the points 1..N and TIN_INSERT_ONE_BY_ONE, then every
// triangle on a corner point deleted (TIN_DELETE_TRI_RELINK). N is
// unchanged; the corners stay in PT(N+1..N+4) with the flag -1, so PT and
// FL need room for N + 4 points. W is not read. Where a point has a
// coordinate of the size of denormals (detail::has_tiny_coordinates) and a
// triangle of the result is exactly flat or turned over, the whole is made
// again with the insertions checked (as TIN_BUILD_GRID_guarded), and that
// result is kept only where it has no such triangle and every vertex of the
// first is one of it; else the first stands.
void TIN_TRIANGULATE_SIMPLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
                            i32* T, i32* NB, i32& NT, i32 NTMAX, i32* W);

// Inserts every point 1..N with a flag of 0 or more into the triangulation
// T/NB (normally the two frame triangles) over the grid of NX by NY cells
// (capped at 102 cells) laid over the extent of all points 1..N; each
// candidate is tested with TIN_POINT_IN_TRI. The flags keep the cell numbers.
void TIN_BUILD(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
               i32* T, i32* NB, i32& NT, i32 NTMAX);
// The same by the plain candidate scan: the reference of TIN_BUILD, which
// finds the same triangle by a walk wherever that gives the same answer.
void TIN_BUILD_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
                     i32* T, i32* NB, i32& NT, i32 NTMAX);

// TIN_BUILD with each candidate tested by TIN_LOCATE_BY_WALK; afterwards
// every flag of points 1..N that is 0 or more is 0.
void TIN_INSERT_ONE_BY_ONE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX,
                           i32 NY, i32* T, i32* NB, i32& NT, i32 NTMAX);
void TIN_INSERT_ONE_BY_ONE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol,
                                 i32 NX, i32 NY, i32* T, i32* NB, i32& NT, i32 NTMAX);

// TIN_BUILD over the grid laid on the caller's extent xmin..xmax, ymin..ymax
// instead of the points' extent.
void TIN_INSERT_LINE_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, f64 xmin,
                            f64 ymin, f64 xmax, f64 ymax, i32 NX, i32 NY, i32* T, i32* NB, i32& NT,
                            i32 NTMAX);
void TIN_INSERT_LINE_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol,
                                  f64 xmin, f64 ymin, f64 xmax, f64 ymax, i32 NX, i32 NY, i32* T,
                                  i32* NB, i32& NT, i32 NTMAX);

// TIN_BUILD_GRID with every insertion checked: the tables are saved before
// it and, where it leaves a triangle that is not exactly clockwise (exact
// signs of any finite size) or links that do not agree, put back, and the
// point is inserted where an exact walk finds it (left out where that too
// leaves such a triangle, or at a vertex exactly). The build made again over
// points with coordinates of the size of denormals, where the rounded tests'
// bounds underflow. Without room for a copy (a build's guard room spent) an
// insertion stands as made.
i32 TIN_BUILD_GRID_guarded(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32 NX, i32 NY,
                           i32* T, i32* NB, i32& NT, i32 NTMAX);

namespace detail {
// Whether a coordinate of the points 1..N is not 0 but below 2^-400 in
// size: the rounded area forms' bounds may underflow there.
bool has_tiny_coordinates(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N);
// Whether a triangle of T(1..NT) is exactly flat or anticlockwise, by the
// exact sign at any finite size (a triangle with an entry below 1 or a
// coordinate not finite is passed over).
bool has_flat_or_turned(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY);
// Whether every point 1..N that is a vertex of T0(1..NT0) is a vertex of
// T1(1..NT1). false where the scratch for the marks cannot be had.
bool keeps_vertices(const i32* T0, i32 NT0, const i32* T1, i32 NT1, i32 N);
}  // namespace detail

// Locates P from triangle t: exact box test of t (code 0, u unwritten, when
// P lies outside it), then the sides of t in the order 1->2, 2->3, 3->1; a
// point beyond a side is tested once against the neighbour u across it with
// TIN_POINT_IN_TRI (code 0 at the hull); a point on a side's line takes the
// vertex or edge code of PLN_BBOX_TEST (tolerance tol). code is a location
// code 0-7 of triangle u (t or its neighbour).
void TIN_LOCATE_BY_WALK(f64 px, f64 py, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY,
                        const i32* T, const i32* NB, i32 t, i32& code, i32& u);

}  // namespace tarvik
