// Zoning a design outline against the ground: the outline (x, y, design
// height per vertex) is laid onto a TIN in plan, every point of the draped
// outline gets its design height (linear along the outline) and its ground
// height, and is classed on, above or below the ground or outside the area
// rings; where the design passes from above to below the ground the point
// where it meets the ground is inserted; the runs of one class are written
// to three sets of 3-D polylines (above and on the ground, below, outside).
//
// The working list holds at most kZoneList entries: point numbers, 0
// between parts, negative entries marks (outside the rings, or a design
// height interpolated between outline vertices). Classes per entry: 0
// separator, -1 outside the rings, 1 on the ground (heights equal within
// 0.0001), 2 design above the ground, 3 below.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The working list's capacity and the runs one pass of the set writer holds.
inline constexpr i32 kZoneList = 100000;
inline constexpr i32 kZoneRuns = 500;

// Appends the vertices of OUTLINE[3, NOUTLINE] (x, y, design height; x below
// -999990 ends a part, above -999998.5 among those closes it first) to the
// point table (rows IX, IY only), builds LIST from them, nodes it with the
// rings at tol and marks the vertices outside them. status 0; 1 the point
// table cannot take every column; 2 the list is full. NA = N after the
// vertices were appended (they are points NA - k + 1..NA for k vertices).
void DRZ_APPEND_POLYLINES_3D(const f64* OUTLINE, i32 NOUTLINE, f64* P, i32 LD, i32 IX, i32 IY,
                             i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS, i32* LIST, i32& NLIST,
                             i32 CAPL, i32& status, f64 tol, i32& NA);
// Design heights D(1..count) of the list's points: an outline vertex takes
// its own height (V0 + k is the outline's k-th vertex; V0 < 0 when the list
// was not built from this outline: every point then takes the first outline
// vertex at its plan position within 0.001), other points matching a vertex
// in plan take that vertex's height, and the points between two matched
// positions are interpolated linearly in plan (their entries negated).
// Outside marks are made positive and their points listed in OUTSIDE.
void DRZ_DESIGN_Z(const f64* P, i32 LD, i32 IX, i32 IY, const f64* OUTLINE, i32 NOUTLINE,
                  i32* LIST, i32 count, f64* D, i32* OUTSIDE, i32& NOUT, i32 V0 = -1);
// Classes of the list's points against the ground heights (row IZ), the
// zero crossings inserted (appended as points N + 1.., class 1, design
// height = ground height), and the interpolation marks cleared outside the
// stretches above or below the ground. status 0; 1 the point table is full;
// 2 the list is full (N then does not count the crossings appended).
void DRZ_CLASS_VS_GROUND(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* LIST,
                         f64* D, i32& count, i32 CAPL, const i32* OUTSIDE, i32 NOUT, i8* CLS,
                         i32& status);
// Where the design line meets the ground between A and B (ground heights
// gA, gB, design dA, dB): at the ratio of the two height differences along
// A-B, z the ground height there. A and B at one plan position give A.
void DRZ_ZERO_CROSSING(f64 x1, f64 y1, f64 g1, f64 d1, f64 x2, f64 y2, f64 g2, f64 d2, f64& x,
                       f64& y, f64& z);
// Writes the runs: outside the rings to SET3, above the ground to SET1,
// below to SET2, on the ground (two positions or more) to SET1, each run as
// its rows (x, y, design height) of positive entries and a closing row of
// -999999. status 0; 1 SET1 full; 2 SET2 full; 3 SET3 full; 4 more than
// kZoneRuns runs in one pass.
void DRZ_WRITE_ZONE_SETS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* LIST, const f64* D,
                         const i8* CLS, i32 count, f64* SET1, i32& NSET1, i32 CAP1, f64* SET2,
                         i32& NSET2, i32 CAP2, f64* SET3, i32& NSET3, i32 CAP3, i32& status);

// Run collectors: RUNS[2, MAXRUNS] (first, last) from scan start 1; status
// 1 when one more run does not fit.
void DRZ_OUTSIDE_RUNS(const i8* CLS, i32 count, i32* RUNS, i32& nruns, i32 MAXRUNS, i32& status);
void DRZ_CLASS_RUNS(const i8* CLS, i32 count, i32 cls, i32* RUNS, i32& nruns, i32 MAXRUNS,
                    i32& status);
void DRZ_EQUAL_RUNS(const i8* CLS, i32 count, i32* RUNS, i32& nruns, i32 MAXRUNS, i32& status);
// Run finders from scan start s; first = 0 when there is none.
void DRZ_NEXT_OUTSIDE_RUN(const i8* CLS, i32 s, i32 count, i32& first, i32& last);
void DRZ_NEXT_CLASS_RUN(const i8* CLS, i32 s, i32 count, i32 cls, i32& first, i32& last);
void DRZ_NEXT_EQUAL_RUN(const i8* CLS, i32 s, i32 count, i32& first, i32& last);
// One row, or one closing row of three -999999, appended to SET[3, cap];
// status 1 (nothing written) when the set is full.
void DRZ_SET_APPEND(f64* SET, i32& count, i32 cap, f64 x, f64 y, f64 z, i32& status);
void DRZ_SET_SEPARATOR(f64* SET, i32& count, i32 cap, i32& status);

}  // namespace tarvik
