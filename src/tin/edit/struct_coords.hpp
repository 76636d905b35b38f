// Structure lines given as coordinates, put into an existing TIN: the
// coordinates become points and lines, the lines are noded against the
// outline and cut to it, joined with the table points on them, noded
// against themselves, merged and densified, then embedded.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Prepares the lines of C (D rows: x, y[, z]; |nC| columns, a column whose
// x is below -999990 ends a part, closing it when x lies above -999999) as
// the IndexList L against the outline A. P (N entries) receives the sort of
// the points on entry. Points added get the flag 0. status 0; 1 the point
// table is full; 2 L is full; 3 A is full; -1 D is neither 2 nor 3.
void TED_PREPARE_LINES(f64* C, i32 D, i32 nC, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                       i32 NMAX, i32* A, i32& nA, i32 capA, i32* L, i32& nL, i32 capL, i32& status,
                       f64 tol, i32* P, i8* FL, f64 z0);
// Reads the columns 1..n of C into L (points found within tol or appended,
// flag 0); a trailing 0 is dropped. status 0; 1 the point table is full; 2
// L is full; -1 D is neither 2 nor 3.
void TED_READ_LINES(const f64* C, i32 D, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                    i32 NMAX, i32* L, i32& nL, i32 capL, i32& status, f64 tol, i32* P, i8* FL);
// m = the median (W(k / 2) of the ascending squared lengths, W(1) for one)
// of the segments of L; W needs one entry per segment. 0 without segments.
void TED_MEDIAN_SQUARED_LENGTH(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L, i32 nL, f64* W,
                               f64& m);
// Negates L(i) for every segment whose midpoint lies inside A (PIP_RING_ALL
// gives 1; on the boundary does not count).
void TED_MARK_INSIDE_SEGMENTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 nA, i32* L,
                              i32 nL, f64 tol);
// Keeps only the runs of inside segments, each a part of its own. status 1
// when a separator does not fit, else 0.
void TED_CLIP_LINES_TO_OUTLINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 nA, i32* L,
                               i32& nL, i32 capL, i32& status, f64 tol);
// The self-noding of the lines without merging of coincident ends; a
// crossing point is found within tol or appended with the mean of the
// heights along both segments (those that have one). Returns the status it
// writes: 0, 1 L full, 3 the point table full.
i32 TED_LINE_THROUGH_TRIANGLES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* L,
                               i32& nL, i32 capL, i32& status, f64 z0, i32* P, f64 tol);
// One insertion of the self-noding (OVL_NODE_SELF_INSERT's table, a crossing
// found or added by tolerance with height z, codes of 13 or more inserting
// nothing). status 0; 1 L full; 3 the point table full; -1 a code outside
// the table.
void TED_INSERT_CROSSING(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                         i32* L, i32& pos1, i32& nL, i32 capL, i32& pos2, i32& status, i32 code,
                         f64 z, i32* P, f64 tol);
// Halves every segment between two positive entries that is longer than d
// at its midpoint (found within tol or appended; height the mean of the
// ends' when both have one, else z0; flag 0), until none is. 0; 1 L full; 2
// the point table full.
i32 TED_DENSIFY_LINES(i32* L, i32& nL, i32 capL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                      i32 NMAX, i8* FL, f64 d, f64 z0, i32* P, f64 tol);

// The embedding of the prepared lines: TIN_EMBED_BREAKLINES.
i32 TED_INSERT_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i8* FL, i32& N, i32 NMAX, i32* T,
                     i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* L, i32& nL,
                     i32 capL, f64 tol);

}  // namespace tarvik
