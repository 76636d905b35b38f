// Surface comparison, trimming and template insertion: what the entry points
// and other code may call.
//
// Surfaces are TINs as in tin/tin.hpp: a PointTable PT[LD, *] with the rows
// IX, IY, IZ of x, y and z (IZ = 0: no heights), a TriangleTable T[3, NT] of
// clockwise triangles, its NeighbourTable NB[3, NT] and its outline, an
// IndexList of closed rings separated by single zeros as TIN_BOUNDARY_RINGS
// writes it. A region contour is an IndexList of point numbers of the same
// table: parts separated by one 0, a closed part repeating its first point.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- trimming a surface to a region -----------------------------------------
// Status of the trimming routines beyond the per-step codes: the work array
// W (2 capW entries) is too small. It serves as the edge-pair list of the
// insertion (capW pairs), as one mark per point (mode != 0: 2 capW >= NMAX)
// and as the pair list of the outline rebuild (capW >= capOL). Nothing is
// changed when it is reported.
inline constexpr i32 kTrimWorkTooSmall = 8;

// Inserts the region contour C(1..nC) into the TIN and keeps the triangles
// whose centroid lies inside it or on it (..._INSIDE), or those whose
// centroid lies outside it (..._OUTSIDE). The contour is noded with the
// outline OL first (crossings become points N + 1, ... and vertices of
// both lists; height mode |mode| as OVL_NODE_TWO, C first) and validated
// (RING_VALIDATE). mode > 0 embeds it as breaklines (TIN_EMBED_BREAKLINES_B
// with mode, |mode| = 4 without a height rule); mode < 0 adds its vertices
// (table points on it become its vertices) and forces its segments inside
// the outline; mode = 0 inserts nothing, whole triangles go by their
// centroids. A centroid whose even-odd count overflows the point-in-ring
// crossing table is decided by a plain parity count. On success NB and OL
// describe the result and C holds positive point numbers. Status: 0 done;
// 1 the point table filled (noding or insertion), or with mode < 0 C
// filled while table points were entered; 2 OL filled; 3 the edge list of
// the insertion filled, a segment could not be forced, or the final outline
// does not fit capOL; 4 the triangle table filled (NT left at the last
// complete insertion); 6 C filled while it was noded; 7 the contour is
// invalid (more than 500 parts, crossing edges, or no room to split it);
// kTrimWorkTooSmall. Points appended stay on failure; the tables are left
// as the failing step left them. No triangle may be marked deleted on entry.
void RGN_INSERT_AND_KEEP_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                                i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W,
                                i32 capW, i32* C, i32& nC, i32 capC, f64 tol, i32 mode,
                                i32& status);
void RGN_INSERT_AND_KEEP_OUTSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W,
                                 i32 capW, i32* C, i32& nC, i32 capC, f64 tol, i32 mode,
                                 i32& status);

// The region polyline R[dim, n] (dim 2: x, y; 3: x, y, z) becomes the
// contour C and the surface is trimmed to it in place (..._INSIDE) or has it
// cut out (..._OUTSIDE). A column whose x is -999999999 ends a part open,
// -999999998 ends it closed; a marker in the first column or right after
// another marker ends nothing more and is skipped. Region vertices are found
// among the table points within tol per axis (their heights unchanged) or
// appended (height row 3 with dim 3, else -999999). ORDER(1..N on entry)
// receives the entry points sorted by x, y, z (UT_SORT_POINTS). Status: -1
// dim not 2 or 3 (nothing written); kTrimWorkTooSmall (nothing written);
// 1 the point table filled; 2 C filled while it was built or split at table
// points lying on it; then RGN_INSERT_AND_KEEP_INSIDE's (OUTSIDE's) status.
i32 RGN_TRIM_KEEP_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W, i32 capW,
                         const f64* R, i32 dim, i32 n, i32* C, i32& nC, i32 capC, i32* ORDER,
                         f64 tol, i32 mode);
i32 RGN_TRIM_KEEP_OUTSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                          i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W,
                          i32 capW, const f64* R, i32 dim, i32 n, i32* C, i32& nC, i32 capC,
                          i32* ORDER, f64 tol, i32 mode);

// As RGN_TRIM_KEEP_INSIDE (OUTSIDE), leaving the source triangles S(1..nS)
// untouched: the triangles of S that meet the contour's box are copied to
// TN (capacity capN), linked in NBN, their outline written to OL, and TN is
// trimmed. Status as RGN_TRIM_KEEP_INSIDE, and 7 also when TN filled (it
// holds the first capN triangles selected), 2 also when the outline of the
// copy does not fit capOL.
i32 RGN_COPY_AND_TRIM_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                             const i32* S, i32 nS, i32* W, i32 capW, const f64* R, i32 dim, i32 n,
                             i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol, i32 mode, i32* TN,
                             i32* NBN, i32& nTN, i32 capN, i32* OL, i32& nOL, i32 capOL);
i32 RGN_COPY_AND_TRIM_OUTSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                              const i32* S, i32 nS, i32* W, i32 capW, const f64* R, i32 dim, i32 n,
                              i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol, i32 mode, i32* TN,
                              i32* NBN, i32& nTN, i32 capN, i32* OL, i32& nOL, i32 capOL);

// ---- clipping two surfaces to a region --------------------------------------
// The first stage of the two-surface comparisons. With n = 0 each input
// outline (A: OLA(1..nOLA), B: OLB(1..nOLB)) is copied to its output outline
// (OA, OB); with a region polyline R[2, n] (x -999999 ends a part open,
// -999998 closes it; a marker first or right after a marker is skipped)
// surface A, then B, is trimmed to the region: its NB and outline rebuilt
// into the output outline, the region turned into the contour C (capacity
// cap; entries of A's, then B's table), cleaned (vertices lying on earlier
// segments inserted, repeated segments cut out) and validated, and the
// contour inserted as breaklines with surface heights (mode 2), keeping the
// triangles inside. W is a pair list of cap pairs; it needs 2 cap entries
// for each table's point capacity and cap pairs for each output outline
// capacity. When a surface is left without triangles both are emptied
// (triangle counts 0). SCRATCH is not used. Status: 0 done (also when the
// surfaces were emptied); 1 A's point table full; 2 A's triangle table
// full; 3 B's point table full; 4 B's triangle table full; 5 C or W too
// small for the region or the insertion (also W below the point or outline
// capacities, checked before the surface is touched), or a region segment
// could not be forced; 6 the region is invalid (crossing edges, more than
// 500 parts); 8 A's output outline too small (n = 0: checked before
// anything is copied; else it filled while rebuilt); 9 the same for B.
// Points appended stay; a surface is left as its failing step left it.
i32 SJ_CLIP_BOTH_TO_REGION(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                           i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, const i32* OLA, i32 nOLA,
                           f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                           i32* C, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, const i32* OLB,
                           i32 nOLB, f64 tol, i32* SCRATCH, i32* W, i32 cap, const f64* R, i32 n,
                           i32* OA, i32& nOA, i32 capOA, i32* OB, i32& nOB, i32 capOB);

}  // namespace tarvik
