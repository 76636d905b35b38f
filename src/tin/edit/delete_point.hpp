// Deleting one point from a TIN and its point table: the triangles around it
// are replaced by a constrained Delaunay triangulation of the hole they
// leave, and the last point of the table takes its number.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Capacity of the star of a deleted point (and of OLD, MOVES and the ring),
// and of the triangulation of its hole.
inline constexpr i32 kStarCap = 1000;
inline constexpr i32 kHoleTriCap = 100;

// Deletes the listed triangles (list(1..count) is sorted descending) from
// the highest number down; MOVES(1..2, i) = (slot, former number of the
// triangle now in it, 0 when none), collapsed by TIN_COLLAPSE_MOVES.
void TIN_DELETE_STAR(i32* T, i32& NT, i32* NB, i32* list, i32 count, i32* MOVES, i32& NMOVES);
// Follows chains of moves so that each former triangle number stands at most
// once, in the row of the slot where it finally lies.
void TIN_COLLAPSE_MOVES(i32* MOVES, i32 NMOVES);
// 0 when the ring R(1..n) is simple enough to fill; 1 when two of its
// segments that share no point number meet (an end within tol on both axes
// of an end of the other, or a touching or crossing relation). Collinear
// overlaps do not fail.
i32 TIN_CHECK_HOLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, f64 tol);
// Triangulates the closed ring R(1..n) (constrained Delaunay, every ring
// segment an edge) into S(1..NS) (point numbers of PT, room for 100); flag 0
// done, 1 failed (more than 100 triangles needed, or a ring segment that did
// not become an edge).
void TIN_FILL_HOLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, i32* S, i32& NS,
                   i32& flag);
// The triangulation of the n points of LP (room for n + 4, the frame
// corners) inside the ring LR(1..m) of local numbers: 0 done, 1 failed.
i32 TIN_FILL_HOLE_CDT(f64* LP, i32 LD, i32 IX, i32 IY, i32& n, f64 tol, i32* S, i32* NBS, i32& NS,
                      i32 NSMAX, const i32* LR, i32 m);
// Appends the triangle (a, b, c) as NT + 1 and links it (no capacity check).
void TIN_ADD_TRIANGLE_LINKED(i32* T, i32& NT, i32* NB, i32 a, i32 b, i32 c);
// Links triangle NT to the triangles that hold one of its edges reversed
// and have no neighbour there.
void TIN_LINK_LAST_TRIANGLE(i32* T, i32 NT, i32* NB);

}  // namespace tarvik
