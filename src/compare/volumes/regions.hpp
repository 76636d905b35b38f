// Regions, areas and volumes between two surfaces by their intersection
// line: the intersection stage of the comparison and its region records.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Fixed tolerance of the intersection stage.
inline const f64 kIntersectionTol = f32(0.0001f);
// Tolerance of the nesting test of the grouping, of the centroid lookups and
// of the zero tests of areas and volumes.
inline const f64 kGroupNestTol = f32(1e-6f);
inline const f64 kCentroidTol = f32(0.00001f);
inline const f64 kZeroAreaVolume = f32(0.01f);
// Rings of one region while regions are grouped.
inline constexpr i32 kRegionRingCap = 100;

// Stage statuses beyond those the comparison entry translates by its table:
// a segment of the intersection line could not be made an edge of A (12) or
// of B (13); the entry answers kUnforcedLineCode for both.
inline constexpr i32 kStageUnforcedA = 12;
inline constexpr i32 kStageUnforcedB = 13;

// The intersection stage. Status 0; 1 A's point table full; 2 pair list A
// full or A's triangle table full; 3 A's output outline full; 5 B's
// triangle table full; 6 pair list B or B's output outline full (also when
// B's outline segments do not fit pair list B); 9 the intersection line or
// the region list full, or a region of more than kRegionRingCap rings; 10
// the region table full; 11 too many segments at a point of the rings; 12,
// 13 a segment not made an edge of A, of B (links rebuilt, no regions).
void SJ_INTERSECTION_REGIONS(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                             i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, i32* OA, i32& nOA, i32 capOA,
                             f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                             i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, i32* OB, i32& nOB, i32 capOB,
                             i32* PA, i32* PB, i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR,
                             i32 capRT, f64* AV, i32* IL, i32& nIL, f64 tol, i32& status);

// Removes from P(1..nP) every pair whose two points are those of a segment
// of the outline OL(1..nOL) (consecutive nonzero entries, either order); the
// last pair moves into each gap.
void SJ_DROP_OUTLINE_PAIRS(i32* P, i32& nP, const i32* OL, i32 nOL);

// Parts c of the table whose rings lie inside part `outer`, after it.
void SJ_RINGS_INSIDE_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, const i32* table,
                           i32 nparts, i32 outer, i32* out, i32& nout, i32 cap, f64 tol,
                           i32& status);

// Area and volume of every region (AV[2, nR]): the plan area of B's
// triangles whose centroid lies inside the region, and the sum of mean
// height times plan area of those triangles less the same sum over A's
// triangles whose centroid lies inside it; volumes within 0.01 of 0 become
// 0. The centroids are tested region by region through a ring index.
void SJ_REGION_AREA_VOLUME(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA,
                           i32 NTA, const f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB,
                           const i32* TB, i32 NTB, const i32* RL, const i32* RT, i32 nR, f64* AV);
// The same with SJ_REGION_OF_POINT for every centroid.
void SJ_REGION_AREA_VOLUME_plain(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA,
                                 i32 NTA, const f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB,
                                 const i32* TB, i32 NTB, const i32* RL, const i32* RT, i32 nR,
                                 f64* AV);
// The first region (table order) whose rings hold (x, y) strictly inside
// (PIP_RING answers 1); 0 when none.
i32 SJ_REGION_OF_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* RL, const i32* RT, i32 nR,
                       f64 x, f64 y, f64 tol);
// Removes the regions whose area is within 0.01 of 0 from AV and RT, later
// ones moving down; the region list is not compacted.
void SJ_DROP_EMPTY_REGIONS(f64* AV, i32* RT, i32& nR);

}  // namespace tarvik
