// Radius refinement of circles through a point tangent to two circles: a
// candidate circle of the right family that almost passes through P is
// brought onto P by changing its radius and taking, for each trial radius,
// the circle of TCC_BY_RADIUS nearest the current one.
//
// A candidate is seven cells laid out as a TangentCircleRecord, updated in
// place; position codes are those of PLN_POINT_VS_CIRCLE (0 outside, 1
// inside, 2 at the centre, 3 on the circle).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Passes of TCC_REFINE_RADIUS and increments of one TCC_STEP_RADIUS pass.
inline constexpr i32 kRefinePasses = 100;
inline constexpr i32 kStepIncrements = 100;
// Halvings of the radius bracket of TCC_BISECT_RADIUS.
inline constexpr i32 kBisectRadiusMax = 200;

// The best circle (b) takes the candidate's centre and radius when its error
// | |P B| - bR | is strictly larger than the candidate's.
void TCC_KEEP_BETTER(f64& bx, f64& by, f64& bR, f64 cx, f64 cy, f64 cR, f64 px, f64 py);

// Index (from 1) of the record whose centre lies strictly nearest (x, y),
// nothing 1e7 or farther; 0 when none.
void TCC_NEAREST_CENTRE(const f64* records, i32 n, f64 x, f64 y, i32& k);

// Nothing when P lies within tol of the candidate; otherwise passes of
// TCC_STEP_RADIUS with steps |d - R|/10, /100, ... until one reports done.
void TCC_REFINE_RADIUS(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64* cand,
                       f64 tol);

// One pass of stepping the radius by a fixed step towards P: done = 1 when
// P ends on the candidate; done = 0 when P changed sides (the candidate is
// the circle beyond P) or after kStepIncrements increments.
void TCC_STEP_RADIUS(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64 step,
                     f64* cand, f64 tol, i32& done);

// 2 when a larger radius moves the candidate's boundary near P outwards, 1
// when inwards (also when P is at its centre or no circle of 1.05 R exists).
void TCC_STEP_DIRECTION(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64 cx,
                        f64 cy, f64 R, i32& direction, f64 tol);

// Bisection of the radius in [d - 0.001, d + 0.001] (d = |P C|) until the
// bracket is narrower than tol, P lies on the circle, no circle is found or
// kBisectRadiusMax halvings have run. The radius grows while P lies inside
// the circle where TCC_STEP_DIRECTION answers 1, shrinks where it answers 2.
void TCC_BISECT_RADIUS(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64* cand,
                       f64 tol);

// The bracket of TCC_BISECT_RADIUS: returns P's position code against the
// circle; low = high = R when P is on it.
i32 TCC_RADIUS_BRACKET(f64 cx, f64 cy, f64 R, f64 px, f64 py, f64& low, f64& high, f64& refx,
                       f64& refy, f64 tol);

}  // namespace tarvik
