// Making intersection lines edges of a surface: the new points become
// vertices, each segment a chain of triangle edges.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Tolerance of the forcing of one segment and of the points entered into it.
inline const f64 kForcePairTol = f32(0.00001f);
// Capacities of the forcing's segment list and crossing tables, and of the
// walk's crossing tables.
inline constexpr i32 kForcePairListCap = 500;
inline constexpr i32 kForcePairWorkCap = 1000;
inline constexpr i32 kWalkPairWorkCap = 200;

// Inserts the points N0 + 1 .. N (those a pair list brought into the table)
// into the TIN and forces every pair (from, to) of P(1..nP) as a chain of
// edges. A point in no triangle, or equal (per axis within tol) to a corner
// of the first triangle in table order that holds it, is not inserted. The
// points are located through a grid of the triangles' boxes kept in step
// with the insertions, and NB is rebuilt once after all pairs are forced:
// the results are those of SJ_INSERT_LINES_INTO_SURFACE_plain. status 0; 1
// the triangle table is full (NT as before that insertion, the later points
// not inserted, nothing forced).
void SJ_INSERT_LINES_INTO_SURFACE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB,
                                  i32& NT, i32 NTMAX, const i32* P, i32 nP, f64 tol, i32& status);
// SJ_INSERT_LINES_INTO_SURFACE for a caller that rebuilds NB itself before
// it reads the links: forced is true when pairs were forced and NB is left
// stale for the triangles the forcing rewrote (TIN_BUILD_NEIGHBOURS then
// gives what SJ_INSERT_LINES_INTO_SURFACE writes); false when NB is valid
// (no pair forced, the table full, or the plain insertion ran).
void SJ_INSERT_LINES_LINKS_LEFT(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB,
                                i32& NT, i32 NTMAX, const i32* P, i32 nP, f64 tol, i32& status,
                                bool& forced);
// The same with a scan of the table for every point and a rebuild of NB
// after every forced pair.
void SJ_INSERT_LINES_INTO_SURFACE_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T,
                                        i32* NB, i32& NT, i32 NTMAX, const i32* P, i32 nP, f64 tol,
                                        i32& status);

// Splits the segment from-to at every point 1 .. (largest vertex number in
// use) lying on it (kForcePairTol) and forces its pieces as edges, then
// rebuilds NB. 0, 1 the piece list is full or a crossing search failed.
i32 SJ_FORCE_PAIR_EDGE(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 from,
                       i32 to);

// Walks the segment S(1)-S(2) into the TIN by edge swaps (NB not kept).
// TIN_WALK_SEGMENT_B's status.
i32 SJ_WALK_PAIR_EDGE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                      f64 tol);
// SJ_WALK_PAIR_EDGE for every pair of P(1..nP); the statuses are not kept.
// NB is not kept current: the caller rebuilds it. The crossings of each
// pair start from an index of the triangles of each vertex.
void SJ_WALK_LINES_INTO_SURFACE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* P,
                                i32 nP, f64 tol);
// The same, each pair's crossings found by a scan of the table: the
// reference of the indexed walk (the same tables, bit for bit).
void SJ_WALK_LINES_INTO_SURFACE_plain(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                                      const i32* P, i32 nP, f64 tol);

// The pairs of P(1..nP) that are not chains of edges of the TIN: a pair
// whose two ends are vertices counts as unforced when an edge of a triangle
// crosses it properly, each end of either lying farther than tol from the
// other's line. A pair with an end that no triangle uses is not counted. Returns their
// number (0: every segment separates triangles, none straddles it).
i32 SJ_COUNT_UNFORCED_PAIRS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                            const i32* P, i32 nP, f64 tol);

}  // namespace tarvik
