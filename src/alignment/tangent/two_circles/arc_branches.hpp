// Bisection branches of the circles tangent to two circles with a given arc
// length, in the local frame of TCC_ARC_LOCAL_FRAME.
//
// A branch halves the arc of circle 1 running counter-clockwise from B to A:
// at its midpoint it builds the circles touching circle 1 there and touching
// circle 2, takes its family's circle, measures the arc running clockwise
// from the circle's first touching point to its second (the _REV branches
// first exchange the two, so the record starts on circle 2) and keeps the
// half in which that arc passes L. It stops when the arc equals L within
// tol, when the bracket chord is 1e-7 or shorter, or after kArcHalvingsMax
// halvings, and appends the circle only when it is of its family and its arc
// equals L within max(tol, 0.001). Arguments: (circle 1, circle 2, L, A, B,
// records[7, capacity], n, capacity, tol, status); a full list sets
// status = 1 and writes nothing.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

inline constexpr i32 kArcHalvingsMax = 200;

#define TARVIK_ARC_BRANCH(name)                                                                    \
  void name(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 L, f64 Ax, f64 Ay, f64 Bx, f64 By, \
            f64* records, i32& n, i32 capacity, f64 tol, i32& status)

// Outside both, on the arc facing away from circle 2 (record 1 unless centre
// 2 lies outside it).
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_A);
// Outside both circles.
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_OUT_OUT);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_OUT_OUT_REV);
// Circles apart, families beside the inner tangents.
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_INNER_BACK);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_INNER_FRONT);
// Crossing circles: in the lens (nothing for L > 1.57 (r1 + r2 - d)), inside
// circle 1 only (nothing for L > 1.57 (r1 - r2 + d)), inside circle 2 only.
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_LENS);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_LENS_REV);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_IN_OUT);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_IN_OUT_REV);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_OUT_IN);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_OUT_IN_REV);
// Nested circles (bracket moved the other way: a shorter arc moves A).
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_NESTED);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_NESTED_B);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_NESTED_REV);
TARVIK_ARC_BRANCH(TCC_ARC_SEARCH_NESTED_C_REV);

#undef TARVIK_ARC_BRANCH

}  // namespace tarvik
