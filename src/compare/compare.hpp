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

// ---- common area of two surfaces ----------------------------------------
// Reduces surfaces A and B to the area both cover by exchanged outlines:
// both are welded (vertices of a triangle equal within tol per axis merged,
// collapsed triangles removed), their outlines built (A's first outline
// copied to COPYA), B trimmed to A's outline and then A to B's new outline
// (RGN_INSERT_AND_KEEP_INSIDE with height mode 2: new vertices take the
// height of the surface they enter). C (CAPOLB entries) and W[2, WCAP] are
// scratch; the 22nd argument is not read. When B loses every triangle, A is
// emptied too. Returns 0 (also when A or B has no triangle after welding);
// 1 a point table is full; 2 a triangle table is full; 3 B's first outline
// does not fit; 5 A's first outline does not fit, or an outline or contour
// list overflowed in a trim; 6 the translated outline does not fit C; 7 a
// trim failed (edge list full, a segment not forced, the final outline too
// long, C full while noding); 8 a translated outline is no valid region
// (more than 500 parts or crossing edges: that surface is left untrimmed);
// 9 W is too small for a trim (that surface unchanged). Points appended
// stay on failure.
i32 SJ_CLIP_TO_COMMON_AREA(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                           i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, i32* OLA, i32& NOLA, i32 CAPOLA,
                           f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB, i32 NMAXB,
                           i32* UNUSED, i32* COPYA, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
                           i32* OLB, i32& NOLB, i32 CAPOLB, f64 tol, i32* C, i32* W, i32 WCAP);
// Reduces surfaces A and B to the area both cover by one common outline, the
// intersection of their outlines: both are welded (vertices of a triangle
// equal within tol per axis merged, collapsed triangles removed), their
// outlines built, the common outline computed in B's numbering, inserted
// into B (vertices, then its segments as edges, crossings appended with the
// height along the crossed edge) and B's triangles outside it removed; then
// the same for A. MK (i8, one per point of the larger table), CA, CB (the
// outline capacities of A and B), R (B's outline capacity) and W[2, WCAP]
// are scratch. On success each outline describes its TIN; outlines that do
// not overlap leave both surfaces empty. Returns 0 (also when A or B has no
// triangle after welding); 1 a point table full, or more than 500 crossed
// edges or triangles on one segment; 2 a triangle table full or a segment
// leaves the surface across a hull edge; 3 B's first outline does not fit,
// the translated outline overflowed, or an outline list has no room for the
// crossing points; 5 A's first outline does not fit or a surface's own
// outline overflowed in the intersection, or the common outline does not
// fit A's outline list; 6 the translated outline does not fit R, or the
// intersection's chaining or the split at table points overflowed; 7 the
// intersection's pair table is full; 8 the corridor of one segment holds
// more than 166 triangles, or 9 a piece of the common outline could not be
// made an edge (in both cases that surface is left unclipped, with the
// outline's vertices inserted). Points appended stay on failure.
i32 SJ_CLIP_TO_COMMON_OUTLINE(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                              i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, i32* OLA, i32& NOLA,
                              i32 CAPOLA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB,
                              i32 NMAXB, i8* MK, i32* CA, i32* CB, i32* TB, i32* NBB, i32& NTB,
                              i32 NTMAXB, i32* OLB, i32& NOLB, i32 CAPOLB, f64 tol, i32* R, i32* W,
                              i32 WCAP);

// ---- template insertion -------------------------------------------------
// Inserts a template TIN (PT2 with rows IX2, IY2 and the required IZ2, M
// points; T2, NB2, NT2 of capacity NTMAX2; its outline OL2(1..NOL2), at most
// 5000 entries, only read) into the base TIN (PT, N of NMAX; T, NB, NT of
// NTMAX; outline OL, NOL of OLCAP, describing the base on entry). The
// template is placed first (x0, y0 goes to tx, ty, turned clockwise by a
// degrees, scaled by s: its x and y rows are overwritten); its outline is
// mapped into the base (points within 1e-6 per axis reused) and cut to the
// runs inside or on the base outline (variant 3: strictly inside); the base
// is cut along that seam, its triangles whose centroid lies inside or on the
// template outline removed, the template's other points appended, its
// triangles renumbered, given the seam points and appended; NB and OL are
// rebuilt. Variant 3 then gives every base point on the template outline
// the outline's height there (a missing height is not written). W holds
// 2 * WCAP integers: the edge pairs of the cut (WCAP pairs), one mark per
// base point, the slot table of the neighbour rebuild and the pairs of the
// outline rebuild. Returns 0; 1 the base point table is full; 2 the base
// outline is full or cannot be rebuilt; 3 the seam list is full, the
// template outline is longer than 5000, or W is too small for the edge
// pairs or the point marks; 4 a triangle table is full; 5 a seam segment
// could not be made an edge of the base. On failure what was done stays.
i32 TPL_INSERT_1(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                 i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                 i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
                 const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s);
i32 TPL_INSERT_3(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                 i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                 i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
                 const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s);

// Inserts a template TIN as TPL_INSERT_1 does, but with a band of width d
// >= 0 between it and the base: all template points are appended (N0 = N on
// entry is added to its triangles and to the entries of its outline OL2,
// which is rewritten), a line at distance d outside the template outline
// is built, the base is cut along the part of it inside the base and its
// triangles inside it removed, and the band between that line and the
// template outline is filled with triangles (its vertices on the offset line
// take the base's height). Returns 0; 1 the base point table is full; 2 the
// base outline is full or cannot be rebuilt; 3 a work list is full (seam,
// offset line, parts), the offset line failed, the template outline is
// longer than 5000, or W is too small; 4 a triangle table is full or the
// band's part tables overflow; 5 a seam part found no offset part within
// 1.5 d, so its band is missing (the rest is done); 6 d is negative or not
// a number (nothing done).
i32 TPL_INSERT_2(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                 i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64 d,
                 f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                 i32 NTMAX2, i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s);

// ---- joining a second surface into a base surface ------------------------
// The second surface (PT2 rows IX2, IY2, IZ2 (0: none), M points, moved in
// place by the placement of TPL_INSERT_1; T2, NB2, NT2 of NTMAX2; outline
// OL2(1..NOL2) of OLCAP2 in its own numbers, rewritten) is joined into the
// base (PT, N of NMAX; T, NB, NT of NTMAX; outline OL of OLCAP, rewritten):
// its points are found or appended in the base table (the second surface's
// height wins where points coincide, MAP(i) the base number of point i), its
// outline is inserted into the base as structural lines, the base triangles
// whose centroid lies strictly inside it are replaced by the second
// surface's triangles, and the base links and outline are rebuilt. MAP needs
// max(M, base points, 2 OLCAP) entries (it is also the mark array and the
// outline's pair list); W[2, WCAP] is the edge-pair list of the insertion
// and one mark per base point. Returns 0; 1 the base table is full or the
// base outline full while noding; 2 the insertion failed with its code 3,
// or the base outline does not fit at the end; 3 the insertion failed with
// its code 4 or 5; 4 the insertion failed with its code 2, or the base
// triangle table is full; 5 the second triangle table is full; 6 the second
// outline is full while noding.
i32 TPL_JOIN_3(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB, i32& NT,
               i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2, i32 LD2,
               i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
               i32* OL2, i32& NOL2, i32 OLCAP2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s,
               f64 tol);
// The join through a band: with N' = max(0.0001, tol), the band width is N'
// (0.1 in coordinates scaled by 0.1 / N' about the first base point when N'
// < 0.1, that is N' in the caller's units) and the small tolerance
// min(0.001, N' / 10, tol2). The placement is applied in the caller's units;
// points that existed before the call come back exactly as they were. OFF
// (OFFCAP) is the offset-line list and BT[3, BTCAP] the band's triangles;
// NB2 serves as the band's link table. Returns 0; 1 the base table is full;
// 2 the base outline is full while noding, a triangle table full while
// vertices enter, or the outline does not fit at the end; 3 the seam list
// full, the offset line or the insertion failed on a list, the band's parts
// overflow, or W cannot hold a band ring or the point marks; 4 the offset
// line found the table full, the insertion's triangle table full, the band
// triangle list full, or the base triangle table full at the end; 5 the
// second triangle capacity cannot take the band; 6 a list full while noding
// with the base outline or joining parts.
i32 TPL_JOIN_2(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB, i32& NT,
               i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2, i32 LD2,
               i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
               i32* OL2, i32& NOL2, i32 OLCAP2, i32* OFF, i32 OFFCAP, i32* BT, i32 BTCAP, f64 tx,
               f64 ty, f64 x0, f64 y0, f64 a, f64 s, f64 tol2, f64 tol);

// ---- inserting points and lines into a surface -----------------------------
// Inserts point p of the table into triangle t of the TIN (T, NB, NT, NTMAX)
// when TIN_POINT_IN_TRI_EXACT (tol) places it on an edge of t or inside:
// inside, t splits into three; on an edge, t and the triangle across it
// split into four (two at the hull). No edge is swapped afterwards, so the
// surface keeps its heights everywhere (p takes the height of t's plane or
// its own). With IZ >= 1, a height of p below noValue + 9 is taken from t's
// plane when its three corners have heights of at least noValue + 9.
// status 0: p lies outside t, or the links of t are broken (nothing done);
// 1: inserted, or p lies at a corner of t (nothing done); 2: the triangle
// table has no room for the split (NT and the tables as on entry; only p's
// height may have been filled in).
void SJ_INSERT_POINT_IN_TRIANGLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB,
                                 i32& NT, i32 NTMAX, i32 p, i32 t, i32& status, f64 noValue);

// ---- regions between two surfaces -------------------------------------------
// Groups the closed rings of list (parts table(1..2, 1..nparts), rings
// separated by zeros) into regions: each part of signed area not above 0
// (clockwise) is an outer ring, followed by every other part of area not
// below 0 lying inside it (RING_HOLE_CHECK, tolerance 1e-6), in part order.
// The regions go to out (cap entries: rings separated by single zeros, no
// trailing zero) and outT (outTcap parts: first and last position of each
// region in out), nout and nOutT their lengths; a counter-clockwise ring
// inside no outer ring belongs to no region. status 0; 1 out full; 2 outT
// full; 3 a region of more than 100 rings (out and outT hold the regions
// before it).
void SJ_GROUP_RINGS_BY_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, const i32* table,
                             i32 nparts, i32* out, i32& nout, i32 cap, i32* outT, i32& nOutT,
                             i32 outTcap, i32& status);

// The comparison by the intersection line (QX_JJ_BR30): both surfaces are
// clipped to the region polyline R[2, n] (SJ_CLIP_BOTH_TO_REGION, with
// tolC, SCRATCH, W and cap), their intersection line (tolerance 0.0001) is
// made edges of both, and B's area is cut into regions by that line and
// B's outline. RL (capRL, nRL entries) and RT[2, capRT] receive the regions
// (one clockwise outer ring and its counter-clockwise holes, B's point
// numbers; every region within RL(1..nRL)),
// AV[2, capRT] their plan area and the volume of B above A (negative where
// B lies below A; where B extends beyond A, B's triangles count against
// height 0 and A's triangles outside B's outline count nowhere), IL
// (capRL) the intersection line chained. Regions of area below 0.01 are
// dropped; volumes within 0.01 of 0 are written as 0. PA holds NTMAXA
// pairs and PB NTMAXB pairs (and cap pairs for the clip stage). Status: 0
// done (also when a surface has or is left with no triangles: nRL = nR =
// 0); 1 A's point table full; 2 A's triangle table or pair list A full; 3
// B's point table full (clip stage); 4 B's triangle table full; 5, 6 the
// clip stage's region contour failures; 8 pair list B or B's output
// outline full; 9 B's output outline too small (clip stage); 11 the
// intersection line or region list full, or a region of more than 100
// rings; 12 the region table full; 13 B's point table full while
// intersection points are entered, or A's output outline full; 14 a segment
// of the intersection line could not be made an edge of A or B (both
// surfaces keep their links; no regions). Points appended and triangles
// split stay on failure.
i32 SJ_REGIONS_BY_INTERSECTION(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                               i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, const i32* OLA, i32 nOLA,
                               f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                               i32* C, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, const i32* OLB,
                               i32 nOLB, f64 tolC, i32* SCRATCH, i32* PA, i32 cap, i32* PB,
                               const f64* R, i32 n, i32* OA, i32& nOA, i32 capOA, i32* OB, i32& nOB,
                               i32 capOB, i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR, i32 capRT,
                               f64* AV, i32* IL, i32& nIL);
// Code of SJ_REGIONS_BY_INTERSECTION for an intersection segment that could
// not be made an edge.
inline constexpr i32 kUnforcedLineCode = 14;

// ---- section areas between two surfaces ------------------------------------
// Measures the signed areas between two surfaces along the plan polyline
// SEC[2, n]: its vertices are appended to PT1 (points N1 + 1 ..) and to PT2,
// each copy noded with and cut to both outlines (OUT1, and OUT2 copied into
// PT1 through MAP; mirrored for PT2), draped on its surface (new points take
// the surface height), turned into the profiles PL1 and PL2 of (station,
// height) columns of PF (stations run on across gaps by the straight
// distance), and the profiles noded with each other and cut at their shared
// columns. Part p runs from one crossing to the next: RANGES(1..4, p) =
// (first, last) positions in PL1 and in PL2, AREAS(p) = the trapezoid area
// under profile 2 minus that under profile 1 (positive where surface 2 lies
// above surface 1). At most 100 parts are written (RANGES[4, 100], AREAS[100]
// suffice); lists that split into different numbers of parts are paired by
// overlapping station ranges and unpaired parts left out. MAP holds 2 CMAP
// entries (outline maps, then CMAP edge pairs of the draping). Status: 0
// (also when the section misses the common area: NPARTS = 0); 1 PT1 full; 2
// PT2 full; 3 SL1 too small; 4 SL2 too small; 5 MAP too small (CMAP below an
// outline's length, or the draping's edge list full); 6 PF full; 7 PL1 full;
// 8 PL2 full; 9 a profile splits into more than 100 parts. NPARTS is 0 on
// failure; the list counts are 0 until their step writes them; points
// appended stay. The triangles are not changed. IZ1 and IZ2 must be rows.
i32 SEC_AREAS(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1, const i32* TRI1,
              const i32* NB1, i32 NT1, const i32* OUT1, i32 NOUT1, f64* PT2, i32 LD2, i32 IX2,
              i32 IY2, i32 IZ2, i32& N2, i32 NMAX2, const i32* TRI2, const i32* NB2, i32 NT2,
              const i32* OUT2, i32 NOUT2, const f64* SEC, i32 n, i32* MAP, i32 CMAP, i32* SL1,
              i32& NSL1, i32 CSL1, i32* SL2, i32& NSL2, i32 CSL2, f64* PF, i32& NPF, i32 CPF,
              i32* PL1, i32& NPL1, i32 CPL1, i32* PL2, i32& NPL2, i32 CPL2, i32& NPARTS,
              i32* RANGES, f64* AREAS, f64 TOL);

// ---- regions by the height difference of two surfaces ----------------------
// The comparison by height difference (QX_JJ_BR03). Both surfaces are
// clipped to the region polyline R[2, n] (SJ_CLIP_BOTH_TO_REGION with S24
// as its contour, S33, W34 and cap); every vertex of A lying in B (tol)
// gives its height to the B vertex it meets or becomes a point of B (A's
// vertices within 0.5 per axis of a corner of their B triangle are appended
// but not inserted), B's links and its outline OLB (capOLB) are rebuilt,
// and row ID of every B point becomes B's height minus A's (A's plane, or
// the nearest-centroid plane where A does not reach). B is then cut along
// the line where that difference is 0 (differences within 0.01 of 0 count
// as 0; crossing points are appended with difference 0 and B's height along
// their edge): RL (capRL) and RT[2, capRT] receive the regions (one
// clockwise outer ring and its counter-clockwise holes, B's point
// numbers), RV[3, capRT] per region its plan area, the volume of the mode
// (mode 1: the prism volume; else the mean difference over its vertices
// times its area, a negative mode letting at most -mode vertices of zero
// difference enter the mean, other modes 10000) and the prism volume of the
// difference, ZL (capRL) the zero line chained. Scratch sizes: S24 and S33
// cap entries (S24 also max(points of A, points of B) and B's triangle
// count), PL max(2 cap, capOLB) pairs, W34 cap pairs, FLA one per point of
// A (NMAXA), A's TA and NBA hold B's sub-triangulations and one flag per
// point of B (so NTMAXA bounds them): A's TIN is lost once the zero stage
// starts. On return B's triangles are unmarked and its links rebuilt.
// Status: 0 done (also when a surface has or is left with no triangles:
// nRL = nR = 0, nothing else written); 1 A's point table full (clip), B's
// point table full (A's vertices or crossing points added); 2 A's triangle
// table full (clip), B's triangle table full (A's vertices or crossing
// points inserted; the count stays that of the last complete insertion);
// 3 B's point table full (clip), or B's rebuilt outline does not fit
// capOLB; 4 B's triangle table full (clip); 5, 6 the clip's region contour
// failures; 7 the pair list is full (merge pairs of coinciding corners or
// zero-line segments), or a class outline has more than 1000 parts; 8, 9
// A's, B's output outline too small (clip); 10 the outline of a class of
// triangles has more than 500 rings or does not fit min(cap, capRL);
// kDifferenceScratchCode S24 too small for the point map or B's triangles,
// S33 too small for the grouped regions, or A's tables too small for B's
// sub-triangulations or flags; 12 B's outline, the zero line, a class
// outline or the regions do not fit capRL, or a region of more than 100
// rings; 13 the region table is full (capRT, or more than 1000 regions).
// Points appended stay on failure.
i32 SJ_REGIONS_BY_DIFFERENCE(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                             i8* FLA, i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, const i32* OLA,
                             i32 nOLA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32 ID,
                             i32& NB_, i32 NMAXB, i32* S24, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
                             i32* OLB, i32& nOLB, i32 capOLB, f64 tol, i32* S33, i32* W34, i32 cap,
                             i32* PL, const f64* R, i32 n, i32* OA, i32& nOA, i32 capOA, i32* OB,
                             i32& nOB, i32 capOB, i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR,
                             i32 capRT, f64* RV, i32* ZL, i32& nZL, i32 mode);
// Code of SJ_REGIONS_BY_DIFFERENCE for a scratch array that is too small.
inline constexpr i32 kDifferenceScratchCode = 11;

}  // namespace tarvik
