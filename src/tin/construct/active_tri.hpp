// Triangulation of the active points of a point table, without a boundary,
// inside their convex hull or inside a caller's polygon.
//
// TIN_WALK_SEGMENT_B is declared in tin/tin.hpp.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// Flags -1 every point j with a flag of 0 or more that equals (within tol on
// both axes) an earlier point i whose flag was still 0 or more at its turn;
// the first point of each group stays. Returns the number of points flagged.
i32 TIN_MARK_DUPLICATES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL);
// The same by comparing every pair (quadratic): the reference of the
// sorted-window search of TIN_MARK_DUPLICATES.
i32 TIN_MARK_DUPLICATES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL);

// Triangulation inside the convex hull of the points with a flag of 0 or
// more: the hull ring (with the points on its edges) into BND, the grid
// triangulation with 5 by 5 cells, the hull edges forced by swaps, the
// triangles outside the hull deleted and NB rebuilt. Where the hull edges
// cannot be forced so, or the result is refused, the build's triangles are
// made a TIN of the exact convex hull of their vertices instead, under the
// same checks. N comes back as on entry. status 0 done; 1 the hull ring or
// its edge points did not fit into BND, neither way gave a TIN of the hull,
// or NT < 0 after an overflow. Where a point has a coordinate of the size of
// denormals (detail::has_tiny_coordinates) and a done result holds a
// triangle exactly flat or turned over, the whole is made again from the
// flags as given with the grid build's insertions checked
// (TIN_BUILD_GRID_guarded); that result is kept only where it is done, has
// no such triangle and every vertex of the first is one of it; else the
// first stands (T, NB, BND, NBND and FL as it left them).
void TIN_TRIANGULATE_HULL(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32* T, i32* NB,
                          i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, i32& status);

// Forces the segment a-b into the triangles T(1..NT) by exact signs (the
// hull mode's forcing of a hull edge that the tolerant forcing could not
// make): a vertex exactly on the open segment cuts it there and the pieces
// are forced in turn, each by a walk from its start across the sides it
// crosses exactly and swaps of strictly convex quadrilaterals. E(1..2,
// 1..cap) and TL(1..cap + 1) are work; where cap <= NT the walks run in
// lists of the scratch area instead, and a star of more than 500 triangles
// is listed there too (without scratch storage a list that fills fails the
// forcing). True when a-b, or its pieces through the vertices exactly on it,
// are edges; false (the triangles clockwise as the swaps left them) when an
// end has no triangle, a sign cannot be had exactly, a list fills or the
// swaps stop before a piece is an edge. NB is not read or written.
bool force_edge_exact(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b, i32* E,
                      i32* TL, i32 cap);
// The same within the given lists alone: no list is taken from the scratch
// area, so that a walk longer than cap or a star of more than 500 triangles
// fails the forcing (the hull modes of the main triangulation, which force
// each ring edge apart and keep their tolerant result where this fails).
bool force_edge_exact_in_lists(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                               i32* E, i32* TL, i32 cap);
// The pieces R(i)-R(i + 1), i = 1 .. NR - 1, of a chain or closed ring
// forced in turn as force_edge_exact_in_lists forces each (pieces with an
// end outside 1..N, or both ends one point, passed over), up to the first
// that fails: the same triangles, and false there; true when every piece was
// made. The links between the triangles are built once (from the scratch
// area) and kept through the swaps of all the pieces, so that many short
// pieces cost about their walks, not a search of the whole table each.
// Where every piece was made and the links were kept through every swap,
// linked is set and NB (if not null) holds them: NB(k, t) the triangle
// across the side of t facing its slot k, 0 where none, as
// TIN_BUILD_NEIGHBOURS would build it; else linked is false and NB is not
// written.
bool force_edges_exact_in_lists(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                                const i32* R, i32 NR, i32* E, i32* TL, i32 cap, i32* NB,
                                bool& linked);
// The same with every star and every triangle across a side found by a scan
// of the whole table, and the two triangles of a side to swap by a scan of
// the crossed triangles: the reference of force_edge_exact, which turns to
// links between the triangles after a few such scans and keeps an index of
// the crossed triangles' sides through its swaps.
bool force_edge_exact_plain(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                            i32* E, i32* TL, i32 cap);
// The same with the links built before the first lookup (for the tests).
bool force_edge_exact_linked(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                             i32* E, i32* TL, i32 cap);

// Deletes every triangle whose centroid lies outside the closed ring
// R(1..NR) (TIN_EDGE_VS_TRIS, tolerance 0.0001): the last triangle's
// vertices move into its column. NB is not updated.
void TIN_CHECK_HULL_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, const i32* R,
                          i32 NR);

// FL(1..N) = -1, then 0 for every vertex of the triangles 1..NT.
void TIN_RESET_FLAGS(const i32* T, i32 NT, i8* FL, i32 N);

}  // namespace tarvik
