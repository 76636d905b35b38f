// Strip surfaces between two 3-D polylines: the preparation the strip
// builders share. The two coordinate polylines (f64[3, n] columns x, y, z; a
// column whose x is below -999990 ends a group) become one freshly built
// PointTable with one IndexList per line, thinned, noded with each other and
// oriented; the optional extra points and lines go into their own list and,
// once a strip is triangulated, into its triangulation.
#pragma once

#include "surface/surface.hpp"

namespace tarvik {

// The most parts a line being oriented may have.
inline constexpr i32 kStripOrientParts = 500;
// Thinning distance of the line reading: inner vertices nearer than this (in
// plan) to the vertex kept before them are dropped from groups of four or
// more columns.
inline constexpr f64 kStripThinning = 0.5;

// The preparation: STP_APPEND_LINES with the thinning distance kStripThinning,
// its status mapped 1 -> 1 (point table), 2 -> 2 (line 1's list), 3 -> 3
// (line 2's list), 4 -> 7 (more than kStripOrientParts parts). W is not read.
i32 STP_ADD_LINES(const f64* L1, i32 NL1, const f64* L2, i32 NL2, f64 TOL, f64* PT, i32 LD, i32 IX,
                  i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1, i32& NIL1, i32 MIL1, i32* IL2,
                  i32& NIL2, i32 MIL2, i32* W);

// Rebuilds PT from N = 0 with the two lines (point 1 the first vertex of L1),
// reads them into IL1 and IL2, drops repeats, nodes them with each other and
// orients them: an open line 2 along line 1; with a closed line 2, line 1
// along it and the two lists exchanged (contents and counts; the capacities
// stay with their arrays), so that line 1 is the closed one. status 0; 1 the
// point table is too small (NL1 + NL2 > NMAX) or full; 2 line 1's list too
// small (NL1 > MIL1) or full, or line 2 does not fit IL1 for the exchange;
// 3 the same for line 2; 4 more than kStripOrientParts parts to orient (the
// exchange is still made). fac is the thinning distance; W is not read.
void STP_APPEND_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* L1,
                      i32 NL1, const f64* L2, i32 NL2, i32* IL1, i32& NIL1, i32 MIL1, i32* IL2,
                      i32& NIL2, i32 MIL2, i32* W, f64 fac, f64 TOL, i32& status);

// Reads the line L[3, NL] group by group into IL (capacity MIL): each
// group's vertices entered by PTB_FIND_OR_ADD (TOL per axis), its inner
// vertices thinned by fac, a 0 after each group but the last. status 0; 1
// the point table full; 2 IL full (IL then holds what was written).
void STP_READ_LINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* L, i32 NL,
                   i32* IL, i32& NIL, i32 MIL, f64 TOL, f64 fac, i32& status);

// e = the last column of the group starting at column s: the column before
// the next marker column (x below -999990), or NL; closed = 1 when columns s
// and e are one point within TOL per axis.
void STP_GROUP_END(const f64* L, i32 NL, i32 s, i32& e, f64 TOL, i32& closed);

// Drops the one-entry parts of LIST and reverses every part that runs
// against REF (see STP_ORIENT_PART); REF may be turned and rotated when both
// are closed. status 0, or 4 when LIST has more than kStripOrientParts parts
// (nothing oriented). capacity and W are not read.
void STP_ORIENT_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* REF, i32 NREF, i32* LIST,
                      i32& NLIST, i32 capacity, i32* W, i32& status);

// For LIST(first..last): with the part and REF both closed, both are made
// clockwise, REF is rotated to start at its vertex nearest the part's first
// point, and i1 = 1, i2 = NREF. Otherwise i1 and i2 are the positions of the
// REF points nearest the part's first and last points (squared distance
// below 1e6, the first of equals; 0 when none).
void STP_ORIENT_PART(const f64* PT, i32 LD, i32 IX, i32 IY, i32* LIST, i32 first, i32 last,
                     i32* REF, i32 NREF, i32& i1, i32& i2);

// Enters the extra points XP[3, NXP] into PT and IXP: a marker column
// appends a 0, every other column its point number; a marker in the last
// column leaves no trailing 0; repeats are dropped. NXP = 0: nothing done,
// NIXP untouched. status 0; 1 N + NXP > NMAX; 2 NXP > MIXP (nothing entered
// on either).
void STP_ADD_EXTRA_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* XP,
                          i32 NXP, i32* IXP, i32& NIXP, i32 MIXP, f64 TOL, i32& status);

// Brings the extra lines IXP into the finished strip T/NB with outline IB:
// they are noded with the outline (new points in both lists), table points
// on them become their vertices, their points are inserted into the
// triangulation (W: one mark per point, N entries), their segments inside
// the outline are forced as edges, and NB is rebuilt. 0 done; 1 the outline
// list full, the extra list full while points are put on it, the triangle
// table full (NT then as before the split that found it full) or the
// forcing's crossing table full; 2 the extra list full while noding; 3 the
// point table full. IXP comes back with positive entries.
i32 STP_CUT_BY_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32* W, i32& N, i32 NMAX, i32* T,
                     i32* NB, i32& NT, i32 NTMAX, i32* IB, i32& NIB, i32 MIB, i32* IXP, i32& NIXP,
                     i32 MIXP, f64 TOL);

}  // namespace tarvik
