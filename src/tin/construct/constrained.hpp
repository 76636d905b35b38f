// Constrained triangulation inside boundary rings: a strip of auxiliary
// cells over the widened extent, guide points half a station spacing outside
// the boundary, optional splitting of long boundary segments, insertion in
// cell order, the boundary forced edge by edge, and every auxiliary point and
// outside triangle removed again.
//
// TIN_TRIANGULATE_CONSTRAINED is declared in tin/tin.hpp.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// Halves every segment L(j)-L(j+1) (both entries positive) longer than len
// until no piece is longer: the midpoint (z the mean of the ends when
// IZ > 0) is found or appended within tol (PTB_FIND_OR_ADD) and inserted
// into the list. A midpoint that is one of the segment's own ends within tol
// leaves that segment as it is; a len that is not positive splits nothing.
// 0 done, 1 the list is full (n >= cap), 2 the point table is full; the
// points and entries added before a failure stay.
i32 TIN_DENSIFY_LINES(i32* L, i32& n, i32 cap, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                      i32 NMAX, f64 len, f64 tol);

// Guide points along the list L (count |n|, K the divisor of the station
// count): about a = |n| / K stations (a = |n| when that is below 10) at equal
// spacing along the lines, each moved half a spacing to the left of its
// segment. With n >= 1 a moved point is found or appended within 0.001 only
// when it lies outside the rings of L; with n < 1 it is appended. Lines too
// short for stations 0.001 apart get none. status 0 done, 1 the point table
// filled (the points added until then stay). Flags are not written.
void TIN_NODE_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* L, i32 n, i32 K,
                    i32& status);

// One step of the station walker of TIN_NODE_LINES at position e of
// L(1..n): rest is the distance from L(e) to the next station, step the
// spacing. flag 1 with the station (x, y), 0 when the walker only moved on,
// 2 or -2 when it ran past the end (with or without a station).
void TIN_NEXT_STATION_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L, i32 n, i32& e,
                            f64& rest, f64 step, f64& x, f64& y, i32& flag);

// TIN_STRIP_FRAME, then TIN_INSERT_LINE_POINTS over the widened extent with
// NX by NY cells. A = minus the number of strip points. status 0 done, 1 the
// point table has no room for the strip, 2 the triangle table is too small
// for the strip or overflowed during the insertion.
void TIN_INSERT_LINE_EDGES(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i8* FL, f64 tol,
                           i32 NX, i32 NY, f64& xmin, f64& ymin, f64& xmax, f64& ymax, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, i32& A, i32& status);

// Widens the extent by a tenth on every side (written back) and covers it
// with a strip of k = trunc(L / S) cells along its longer side L (along x
// from the left, or along y from the top when it is higher than wide), two
// clockwise triangles per cell over the strip points N+1..N+2k+2 (flag -1).
// A side of zero length is first made as long as the other (a unit square
// when both are 0). status 0 (NT = 2k, N = N + 2k + 2), 1 the point table
// has no room for N + 2k + 2 points or the extent is not finite, 2 the
// triangle table has no room for 2k triangles.
void TIN_STRIP_FRAME(f64* PT, i32 LD, i32 IX, i32 IY, i8* FL, i32& N, i32 NMAX, i32* T, i32* NB,
                     i32& NT, i32 NTMAX, f64& xmin, f64& ymin, f64& xmax, f64& ymax, i32& status);

}  // namespace tarvik
