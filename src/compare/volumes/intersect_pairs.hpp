// Intersection segments of two surfaces: for every pair of a triangle of A
// and a triangle of B whose plan boxes touch, the plan overlap of the two
// triangles, the heights of both planes over it and the line where they meet,
// entered into both point tables and appended to a pair list of each surface.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Capacity of the pair table of one triangle pair and of its lists.
inline constexpr i32 kPairTableCap = 20;
// Rows of the pair table: x, y, height on A's plane, on B's plane, A - B.
inline constexpr i32 kPairTableLd = 5;

// Every intersection segment of A's triangles 1..NTA with B's 1..NTB, pair by
// pair in table order (A outer, B inner): its points are entered into A's
// table at their height on A's plane and into B's at their height on B's
// plane (PTB_FIND_OR_ADD, tol; an existing point keeps its height), its
// segments appended to PA and PB. nPA, nPB and status start at 0; status 1
// A's point table full, 2 B's, 3 PA full, 4 PB full: the first failing pair
// ends the loops, earlier segments and points stay. B's triangles are taken
// from a grid of their boxes in ascending number, and a pair whose planes
// SJ_PAIR_PLANES_APART keeps apart is passed over; the results are those of
// the plain loops.
void SJ_INTERSECT_TRIANGLE_PAIRS(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                                 const i32* TA, i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                                 i32 IZB, i32& NB_, i32 NMAXB, const i32* TB, i32 NTB, i32* PA,
                                 i32& nPA, i32 capPA, i32* PB, i32& nPB, i32 capPB, f64 tol,
                                 f64 tolz, i32& status);

// The same loops over every pair of triangles, A outer and B inner, with
// PTB_FIND_OR_ADD scans of the point tables: the reference of the indexed
// SJ_INTERSECT_TRIANGLE_PAIRS.
void SJ_INTERSECT_TRIANGLE_PAIRS_plain(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA,
                                       i32 NMAXA, const i32* TA, i32 NTA, f64* PTB, i32 LDB,
                                       i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                                       const i32* TB, i32 NTB, i32* PA, i32& nPA, i32 capPA,
                                       i32* PB, i32& nPB, i32 capPB, f64 tol, f64 tolz,
                                       i32& status);

// One pair: A's triangle i and B's triangle j. Status as above.
void SJ_INTERSECT_TWO_TRIANGLES(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                                const i32* TA, i32 NTA, i32 i, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                                i32 IZB, i32& NB_, i32 NMAXB, const i32* TB, i32 NTB, i32 j,
                                i32* PA, i32& nPA, i32 capPA, i32* PB, i32& nPB, i32 capPB, f64 tol,
                                f64 tolz, i32& status);

// The intersection of two 3-D triangles (A's corners a*, B's corners b*,
// both clockwise in plan) over their plan overlap, as a chain of points of
// the pair table P[kPairTableLd, kPairTableCap] written into chain (capacity
// kPairTableCap): one segment (two points), the closed overlap ring where
// the planes agree over all of it, the run of points where they agree along
// the ring, or nothing (nchain 0). tol: lookups of B's corners among A's;
// tolz: the zero test of A - B.
void SJ_TRIANGLE_PAIR_ZERO_LINE(f64 ax1, f64 ay1, f64 az1, f64 ax2, f64 ay2, f64 az2, f64 ax3,
                                f64 ay3, f64 az3, f64 bx1, f64 by1, f64 bz1, f64 bx2, f64 by2,
                                f64 bz2, f64 bx3, f64 by3, f64 bz3, f64 tol, f64 tolz, f64* P,
                                i32* chain, i32& nchain);

// True when SJ_TRIANGLE_PAIR_ZERO_LINE on the corners a[9] (x, y, z of A's
// three corners) and b[9] (B's) is sure to find no zero line: the
// difference of the two planes stays on one side of the zero band tolz,
// with room for the rounding of the heights the routine computes, over a
// box that holds every point its overlap ring can have (the intersection of
// both triangles' boxes, grown by four times tol). False when unsure (a
// plane edge-on in plan, anything not finite): the routine then decides.
bool SJ_PAIR_PLANES_APART(const f64* a, const f64* b, f64 tol, f64 tolz);

// The plan overlap of the triangle lists L1 and L2 (closed rings of points of
// P) as a closed ring R. Status 0 (also with no overlap), the noding's
// nonzero status (no ring), 1 or 2 list 1 or 2 full while its outside edges
// were cut, 3 + the assembly's status, 4 R full while closed.
i32 SJ_TRIANGLE_OVERLAP_POLYGON(f64* P, i32 LD, i32 IX, i32 IY, i32& np, i32 npcap, i32* L1,
                                i32& c1, i32 cap1, i32* L2, i32& c2, i32 cap2, i32* R, i32& cR,
                                i32 capR, f64 tol, i32* W, i32 wcap);

// Marks (negates the start of) every unmarked edge of list whose midpoint
// lies on or inside the clockwise triangle (x1, y1) (x2, y2) (x3, y3).
void SJ_MARK_EDGES_IN_TRIANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, const f64* P, i32 LD,
                               i32 IX, i32 IY, i32* list, i32 count, f64 tol);

// Appends the segments of chain(1..nchain) to the pair list (capacity cap
// pairs) in the surface's point numbers, its points looked up or appended
// with the height of row hrow of the pair table. status 0; 1 the point
// table is full; 2 the pair list has no room for the chain (nothing added).
void SJ_ADD_CHAIN_PAIRS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* pairs,
                        i32& npairs, i32 cap, const f64* P, i32 hrow, const i32* chain, i32 nchain,
                        f64 tol, i32& status);

}  // namespace tarvik
