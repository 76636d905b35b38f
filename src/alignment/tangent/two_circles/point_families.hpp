// Families of the circles through a point tangent to two circles: which arcs
// of circle 1 can hold a solution's touching point, their gates and order,
// and the two dispatch routines for circles lying apart. All in the
// two-circle local frame (circle 1 at the origin, circle 2 at (d, 0), P with
// y >= 0).
#pragma once

#include "alignment/tangent/records.hpp"
#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Family flags F1..F13 (i32[13]) and their arcs, brackets f64[52]: values
// 4k-3 .. 4k hold the arc's start A (x, y) and end B (x, y) of family k; a
// branch searches the arc running counter-clockwise from B to A.
inline constexpr i32 kFamilies = 13;
inline constexpr i32 kBracketSize = 4 * kFamilies;

// Sets the flags (all 0 first) and arcs of the through-point families from
// P's codes: U the between flag, Pvs1/Pvs2 P against each circle (0 outside,
// 1 on, 2 inside), So/Smi/Si/Smo P against each tangent (2 left, 3 right or
// on, 0 not computed), the circle class (0 apart, 1 crossing, 2 touching
// outside, 3 touching inside, 4 nested).
void TCC_CCP_FAMILIES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, i32 U, i32 Pvs1, i32 Pvs2,
                      i32 So, i32 cls, i32 Smi, i32 Si, i32 Smo, const f64* touch, i32* flags,
                      f64* brackets);

// Runs the families in order with their gates and branches; returns 1 when
// the list became full, else 0.
i32 TCC_CCP_RUN_FAMILIES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, i32 U,
                         i32 Pvs1, i32 Pvs2, i32 So, i32 cls, i32 Smi, i32 Si, i32 Smo,
                         const f64* touch, f64* records, i32& n, i32 capacity, f64 tol);

// Circles apart, P between the outer touching points and right of or on the
// outer tangent (BETWEEN), or beside them (APART): status 1 full, 0 done,
// -1 not applicable. Records of a branch run with the circles exchanged get
// their touching points exchanged back, so t1 always lies on circle 1.
void TCC_CCP_DISPATCH_BETWEEN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py,
                              const f64* touch, f64* records, i32& n, i32 capacity, f64 tol,
                              i32& status);
void TCC_CCP_DISPATCH_APART(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py,
                            const f64* touch, f64* records, i32& n, i32 capacity, f64 tol,
                            i32& status);

}  // namespace tarvik
