// Draping plan polylines over a TIN against a set of area rings: the
// line's vertices are appended to the point table, noded with the rings,
// marked where they lie outside them, and the segments inside are draped
// with their triangle-edge crossings and surface heights.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Builds LIST from the two-row polyline LINE (x below -999999990 ends a
// part; above -999999998.5 among those closes it first), appending the
// vertices to the point table (rows IX, IY), nodes it with the rings at tol,
// marks the outside vertices and inserts the gap value -(NMAX + 1) into each
// segment whose midpoint lies outside the rings. status 0; 1 the point table
// is too small; 2 the list is too small. NA = N after the vertices were
// appended.
void DRZ_APPEND_POLYLINES_2D(const f64* LINE, i32 NLINE, f64* P, i32 LD, i32 IX, i32 IY, i32& N,
                             i32 NMAX, const i32* RINGS, i32 NRINGS, i32* LIST, i32& NLIST,
                             i32 CAPL, i32& status, f64 tol, i32& NA);
// The winding term of the ring segment A-B for the point X (tolerance t):
// 11 X is A, 12 X is B, 13 X on the segment's line (or on a level segment),
// 0 the segment does not span X's level, +-2 X right / left of a segment
// spanning it, +-1 when the level passes through one of its ends.
void DRZ_WINDING_TERM(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol, i32& term);
// Inserts the gap value into every segment of two positive entries whose
// midpoint lies outside the rings; status 1 when the list is full.
void DRZ_MIDPOINT_RING_TEST(const f64* P, i32 LD, i32 IX, i32 IY, const i32* RINGS, i32 NRINGS,
                            i32* LIST, i32& NLIST, i32 CAPL, i32 gap, i32& status);

namespace detail {

// The body of the two appenders: LINE[rows, NLINE] with x in row 1 and y in
// row 2; a column with x below end_below ends a part, and closes it first
// when x is also above close_above. With gaps the midpoint test inserts
// the gap entries; without, only the outside vertices are marked.
void append_polylines(const f64* LINE, i32 rows, i32 NLINE, f64 end_below, f64 close_above,
                      f64* P, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* RINGS,
                      i32 NRINGS, i32* LIST, i32& NLIST, i32 CAPL, i32& status, f64 tol, i32& NA,
                      bool gaps);

}  // namespace detail

}  // namespace tarvik
