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
// FL need room for N + 4 points. W is not read.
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

// Locates P from triangle t: exact box test of t (code 0, u unwritten, when
// P lies outside it), then the sides of t in the order 1->2, 2->3, 3->1; a
// point beyond a side is tested once against the neighbour u across it with
// TIN_POINT_IN_TRI (code 0 at the hull); a point on a side's line takes the
// vertex or edge code of PLN_BBOX_TEST (tolerance tol). code is a location
// code 0-7 of triangle u (t or its neighbour).
void TIN_LOCATE_BY_WALK(f64 px, f64 py, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY,
                        const i32* T, const i32* NB, i32 t, i32& code, i32& u);

}  // namespace tarvik
