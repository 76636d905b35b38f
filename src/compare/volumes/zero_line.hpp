// The zero line of a difference surface: a TIN whose row D holds, per
// point, the height of one surface minus the height of another. Triangles
// whose corners coincide are collapsed, each triangle is turned so that its
// first corner carries its largest D, edges between two triangles with a
// zero edge each are flipped where the quadrilateral is convex, and every
// triangle contributes the pieces of the line D = 0 that run through it or
// along its edges, as a pair list of point numbers.
//
// A value of D is zero when it equals the level within the zero tolerance
// (kZeroDiffTol). Classes of a value: 1 above the level, 2 below, 0 zero.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Zero tolerance of the difference values.
inline const f64 kZeroDiffTol = f32(0.001f);
// Tolerance of the convexity test of a flip.
inline const f64 kFlipCrossTol = f32(0.001f);

// The survivor of a merge of point P (px, py) into point Q (qx, qy): -1 when
// P equals (per axis within tol) the first point of a pair recorded in
// pairs(1..2, 1..npairs) (P was merged before); else the second point of the
// first pair whose second point equals Q; else 0 (Q itself survives).
void SJ_MERGE_TARGET(const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py, f64 qx, f64 qy,
                     const i32* pairs, i32 npairs, f64 tol, i32& number);
// Marks (first vertex negated) every triangle of T(1..NT) with two corners
// equal per axis within tol and records the merges (merged point, survivor)
// in pairs (capacity cap pairs). status 1 when the pair list is full (the
// marking stops there), else 0.
void SJ_MARK_DEGENERATE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT, f64 tol,
                                  i32& npairs, i32* pairs, i32 cap, i32& status);
// Removes the triangles with coinciding corners, renumbers the corners of
// the others that were merged into a survivor and rebuilds NB (the pair
// list, 2 cap entries, as the slot table). status 1 when the merge pairs
// exceed cap: the triangles marked so far keep their negated first vertex
// and nothing else is done.
void SJ_COLLAPSE_DEGENERATE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32* NB,
                                      i32& NT, i32* pairs, i32 cap, i32& status, f64 tol);
// Turns every triangle (first entry not negative) so that corner 1 carries
// its largest D, the links turning with the corners; dmin and dmax receive
// the smallest and largest D over the corners (from 1e6 and -1e6).
void SJ_ROTATE_TO_HIGHEST_VERTEX(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 ID, f64& dmin,
                                 f64& dmax);

// The two corner slots k1 < k2 of triangle t whose D is zero, when exactly
// two are; 0 and 0 otherwise.
void SJ_ZERO_EDGE_OF_TRIANGLE(const f64* PT, i32 LD, i32 ID, const i32* T, i32 t, i32& k1, i32& k2,
                              f64 ztol);
// 1 when the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) cross properly.
void SJ_QUAD_IS_CONVEX(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& flag);
// Replaces the edge shared by t and u with the other diagonal of their
// quadrilateral when it is convex; both new triangles start at their corner
// of largest D (row ID; ID < 1: at t's and u's far corners). result 1
// flipped, 0 not, -1 u does not name t or t does not name u.
void SJ_FLIP_SHARED_EDGE(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                         i32& result, i32 ID);
// Passes over the triangles (at most NT passes, until a pass flips nothing)
// flipping the edge between two triangles that have exactly two zero
// corners each.
void SJ_FLIP_ZERO_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32* T, i32* NB, i32 NT,
                        f64 ztol);

// Finds the zero-line point (x, y) among the first (..._FIRST) or second
// (..._SECOND) entries of the segments pairs(1..npairs), in order, per axis
// within tol, or appends it to the table (x, y, D = 0; row IZ >= 1 gets
// zval) and answers its number. status 1, before any search, when N has
// reached NMAX.
void SJ_ZERO_POINT_BY_FIRST(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, f64 x, f64 y,
                            f64 value, const i32* pairs, i32 npairs, i32& number, f64 tol,
                            i32& status, i32 IZ, f64 zval);
void SJ_ZERO_POINT_BY_SECOND(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, f64 x,
                             f64 y, f64 value, const i32* pairs, i32 npairs, i32& number, f64 tol,
                             i32& status, i32 IZ, f64 zval);
// Appends the edge of t opposite corner k as a zero-line segment when the
// classes of t's corner k and of the neighbour's corner across the edge are
// (0, 2), (2, 1) or (1, 0); status 2 when the pair list is full.
void SJ_ZERO_EDGE_PAIR(const f64* PT, i32 LD, i32 ID, const i32* T, const i32* NB, i32 t, i32 k,
                       f64 level, f64 ztol, i32* pairs, i32& npairs, i32 cap, i32& status);

// The zero line: SJ_FLIP_ZERO_EDGES, then every triangle's segments
// (SJ_TRACE_ZERO_LINE) appended to pairs (npairs from 0, capacity cap);
// crossing points are appended to the table with x, y, D = level and, with
// IZ >= 1, the height of row IZ interpolated along their edge. status 0; 1
// the point table is full; 2 the pair list is full (the first failing
// triangle ends the loop). The crossing points are found among the
// segments' ends through a grid of the ends; the answers are the plain
// scan's (SJ_BUILD_ZERO_LINE_plain).
void SJ_BUILD_ZERO_LINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, f64 level, f64 ztol, i32& N,
                        i32 NMAX, i32* T, i32* NB, i32 NT, f64 tol, i32* pairs, i32& npairs,
                        i32 cap, i32& status, i32 IZ);
void SJ_BUILD_ZERO_LINE_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, f64 level, f64 ztol, i32& N,
                              i32 NMAX, i32* T, i32* NB, i32 NT, f64 tol, i32* pairs, i32& npairs,
                              i32 cap, i32& status, i32 IZ);

}  // namespace tarvik
