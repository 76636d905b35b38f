// Circles of a given radius tangent to two circles: the case routines behind
// TCC_BY_RADIUS, one per relation of the two circles.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Each case routine sets count to 0 and writes the circles of radius R
// tangent to the first circle passed (cx1, cy1, r1) and the second, records
// from 1 (t1 on the first circle passed, t2 on the second), family by family
// in the order of its relation; at most 8 records, no capacity test.
void TCC_R_CROSSING(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                    f64* records, f64 tol);
void TCC_R_APART(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                 f64* records, f64 tol);
void TCC_R_OUTER_TOUCH(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                       f64* records, f64 tol);
// The nested cases take the outer circle first.
void TCC_R_NESTED(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                  f64* records, f64 tol);
void TCC_R_INNER_TOUCH(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                       f64* records, f64 tol);

// Intersects the circle of radius ra about C1 with the one of radius rb about
// C2 and appends a record of radius R at each crossing (first the one left of
// C1 -> C2), touching points from TCC_TOUCH_POINT; nothing when they do not
// cross (touching included).
void TCC_OFFSET_CIRCLES_MEET(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, f64 ra,
                             f64 rb, f64* records, i32& count);

// Touching point of the circle (x, y, R) with the given circle (cx, cy, r): R
// from (x, y) towards C when the circles touch from outside (within 0.001)
// or R > r, else r from C towards (x, y).
void TCC_TOUCH_POINT(f64 x, f64 y, f64 R, f64 cx, f64 cy, f64 r, f64& tx, f64& ty);

}  // namespace tarvik
