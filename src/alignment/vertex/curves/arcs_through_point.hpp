// Arcs tangent to two lines through a point, by a search over the radius:
// the routines of this topic that only the subsystem itself calls. Those
// that other subsystems and the entry points call are declared in
// alignment/vertex/vertex.hpp, which this header includes.
//
// The searches run on the arranged figure (Q1, V, Q2), which turns
// clockwise: the circle of radius r touching both tangents is that of
// VTX_ARC_BY_RADIUS. A circle is written as a TangentCircleRecord of seven
// f64: centre, radius, T1 (on the line Q1-V), T2 (on the line V-Q2).
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The solutions on an arranged figure: P on one tangent line gives the one
// circle touching that line at P; P inside the angle the two circles found
// by the doubling search and the bisections, the smaller first. Writes
// list[7, 2] and count (0 to 2). Returns 0, or 2 when V lies on the line
// Q1-Q2 (within tol).
i32 VTX_ARCS_THROUGH_SOLVE(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                           f64* list, i32& count, f64 tol);

// The single solution of the arc through P on an arranged figure (its own
// tolerance 0.003): the largest circle of VTX_ARCS_THROUGH_SOLVE, its
// tangent points the feet of its centre on the two lines and LC = R (pi - e).
// Returns 0, 3 (T1 outside the segment Q1-V), 4 (T2 outside V-Q2), 5 (both
// outside), every output written; 1 no solution (P equals Q2, lies on both
// lines or outside the angle, or the search finds no circle); 2 V on the
// line Q1-Q2. Nothing is written on 1 and 2.
i32 VTX_ARC_THROUGH_SOLVE(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                          f64& R, f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y,
                          f64& LC);

// The doubling search over the radius, from r = tol: search 1 doubles r
// while P lies outside the circle (bracket [lo1, hi1] of the smaller
// solution), search 2 then doubles while P lies inside (bracket [lo2, hi2]
// of the larger). A circle on which P lies (within tol) is written to
// small (exact1 = 1) or large (exact2 = 1) and needs no bisection. Returns
// 0 with both brackets. When search 1 reaches a circle that keeps farther
// from V than P (so does every larger one) without having held P, the
// doubling has stepped over the solutions: the minimum of |P - C| - r
// below that radius (golden sections) brackets them. Returns 1 when no
// circle holds P, when r stops growing (tol not positive) or after
// 1,000,000 steps.
i32 VTX_THROUGH_BRACKETS(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                         f64& lo1, f64& hi1, f64& lo2, f64& hi2, i32& exact1, f64* small,
                         i32& exact2, f64* large, f64 tol);

// Bisection of the radius in [lo, hi] until P lies on the circle (within
// tol): for the smaller solution P inside moves hi down, for the larger
// it moves lo up. Stops at 1,000,000 steps or when the middle no longer
// moves; the circle of the last middle is written to circle[7].
void VTX_THROUGH_BISECT_SMALL(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                              f64 lo, f64 hi, f64* circle, f64 tol);
void VTX_THROUGH_BISECT_LARGE(f64 q1x, f64 q1y, f64 xv, f64 yv, f64 q2x, f64 q2y, f64 px, f64 py,
                              f64 lo, f64 hi, f64* circle, f64 tol);

}  // namespace tarvik
