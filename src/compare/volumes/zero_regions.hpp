// Zero-difference regions of a difference surface: the line D = 0 made a
// chain of edges, the triangles sorted into those below (D < 0), above
// (D > 0) and on the other surface (D zero at all corners), each sort
// outlined into regions, and per region its plan area and two volumes.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Differences within this distance of 0 are set to exactly 0 first.
inline const f64 kDiffSnap = f32(0.01f);
// Tolerance of the centroid lookups among the regions.
inline const f64 kRegionCentroidTol = f32(0.0001f);
// Parts of one class outline, and regions after the grouping.
inline constexpr i32 kClassPartCap = 1000;
inline constexpr i32 kGroupedRegionCap = 1000;
// Zero-difference vertices that enter a region's mean in modes 0 and >= 2.
inline constexpr i32 kMeanZeroQuota = 10000;

// Status of SJ_SPLIT_AT_ZERO_DIFFERENCE when a scratch array is too small.
inline constexpr i32 kZeroScratchTooSmall = 4;

// The zero-difference stage of the comparison by height difference. B (PT
// rows IX, IY, N of NMAX; T, NB, NT of NTMAX) carries in row ID the height of
// B minus the height of A. Triangles with coinciding corners (tol) are
// collapsed, differences within kDiffSnap of 0 set to 0, the zero line
// built (crossing points appended with D = 0 and, for IZ >= 1, B's height
// along their edge) and inserted, and the triangles of each class (below,
// above, on) outlined into regions: RL (capRL) and RT[2, capRT] receive one
// clockwise outer ring with its counter-clockwise holes per region, RV[3,
// capRT] the plan area, the volume of the mode (1: the prism volume; else
// the mean D over the region's vertices times its area, at most -mode zero
// vertices entering for a negative mode) and the prism volume; ZL (capRL)
// the zero line chained. Scratch: TREG (cap entries, one per triangle of
// B), OS (cap entries), PL (pairs: 2 cap for the merges, cap for the zero
// line, min(cap, capRL) for the outlines), TS and NBS [3, NTMAXS] (the
// class sub-triangulations; NBS also one flag per point of B). On return
// B's links are rebuilt and its triangles unmarked. Status: 0 done; 1 B's
// point table full; 2 B's triangle table full (NT kept at the last
// complete insertion); 3 a class outline has more than 500 rings or does
// not fit min(cap, capRL); kZeroScratchTooSmall TS/NBS, TREG or OS too small (or
// no room for the outline check); 5 B's outline, the zero line, a class
// outline or the grouped regions do not fit capRL, or a region of more
// than 100 rings; 6 the region table is full (capRT, or more than
// kGroupedRegionCap regions); 7 the pair list is full (merges or zero-line
// segments) or a class outline has more than kClassPartCap parts.
i32 SJ_SPLIT_AT_ZERO_DIFFERENCE(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, i32* T,
                                i32* NB, i32& NT, i32 NTMAX, f64 tol, i32* TREG, i32* PL, i32 cap,
                                i32* TS, i32* NBS, i32* RL, i32& nRL, i32 capRL, i32* OS, i32* RT,
                                i32& nR, i32 capRT, f64* RV, i32* ZL, i32& nZL, i32 mode, i32 IZ,
                                i32 NTMAXS);

// Sets to 0 every neighbour entry of an edge whose two ends have D zero.
void SJ_CUT_ZERO_EDGE_LINKS(const f64* PT, i32 LD, i32 ID, const i32* T, i32* NB, i32 NT);
// Marks each triangle by the first corner (order 1, 2, 3) whose D is not
// zero: below zero negates slot 1, above zero slot 2; all three zero slot 3.
void SJ_MARK_TRIANGLE_SIGN(const f64* PT, i32 LD, i32 ID, i32* T, i32 NT);
// Appends the outline OL(1..nOL) (its parts P(1..2, 1..nP)) to the region
// list RL and the region table RT. status 0 (also for an empty outline); 1
// nOL + nRL is not below capRL; 2 capRT is below nR + nP.
void SJ_APPEND_CLASS_OUTLINE(i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR, i32 capRT,
                             const i32* OL, i32 nOL, const i32* P, i32 nP, i32& status);
// The region of every triangle (TREG, one entry per triangle: the first
// region whose rings hold its centroid strictly inside, 0 when none), and
// per region r: RV(1, r) the plan area of its triangles, RV(3, r) the sum
// of plan area times mean D (0 for a triangle with three zero corners),
// RV(2, r) = RV(3, r) in mode 1, else 0. The centroids are tested region by
// region through a ring index; _plain tests each against every region.
void SJ_BR03_CLASSIFY_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N, const i32* T,
                            i32 NT, const i32* RL, const i32* RT, i32 nR, f64* RV, i32* TREG,
                            i32 mode);
void SJ_BR03_CLASSIFY_PARTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N,
                                  const i32* T, i32 NT, const i32* RL, const i32* RT, i32 nR,
                                  f64* RV, i32* TREG, i32 mode);
// Nothing in mode 1. Else per region: RV(1, r) = minus the signed area of
// its rings and RV(2, r) = (mean D over its triangles' corners) x RV(1, r),
// where at most q corners with D zero enter the mean (q = -mode for a
// negative mode, else kMeanZeroQuota), counted in ascending point number.
// FLAGS holds one flag per point of the table (N). The corners of each
// region are gathered from its triangles; _plain scans every triangle and
// every point per region.
void SJ_REGION_MEAN_DIFFERENCE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N, const i32* T,
                               i32 NT, const i32* RL, const i32* RT, i32 nR, const i32* TREG,
                               f64* RV, i32* FLAGS, i32 mode, f64 ztol);
void SJ_REGION_MEAN_DIFFERENCE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N,
                                     const i32* T, i32 NT, const i32* RL, const i32* RT, i32 nR,
                                     const i32* TREG, f64* RV, i32* FLAGS, i32 mode, f64 ztol);

}  // namespace tarvik
