// Contours of one triangle by a level step, and its fall line: the contour
// direction through the centroid, the side of higher ground and the
// inclination, for slope marks.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Codes of CNT_TRI_SEGMENTS_STEP.
inline constexpr i32 kStepSegmentsFull = 1;  // SEG is full (the segments so far stay)
inline constexpr i32 kStepNotPositive = 2;   // H <= 0 or not finite
inline constexpr i32 kStepTooManyLevels = 3; // the level count is not finite or above the limit
// The most levels the step contours try over one triangle.
inline constexpr i64 kStepMaxLevels = 10000000;

// The level segments of the triangle at every multiple of H from zmin
// rounded towards zero (levels accumulated by repeated addition), one record
// (xA, yA, level, xB, yB, level) per crossing level in SEG[6, CAP], by
// TRI3_LEVEL_CROSS at the stored heights. Returns 0, or a code above; N is
// the number of records (0 on codes 2 and 3).
i32 CNT_TRI_SEGMENTS_STEP(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                          f64 H, i32& N, f64* SEG, i32 CAP);

// The fall line: a segment A -> B along the contour direction at height ZL,
// moved to start at its own midpoint, with the higher ground on its right
// for a clockwise triangle (on its left for a counter-clockwise one); P 100
// units to the right of it at A; ANGLE the bearing of A -> P (radians
// clockwise from the y axis, [0, 2 pi)); SLOPE the inclination (radians,
// [0, pi / 2]). A = B gives P = A and ANGLE 0. Returns 0, or 1 for a
// triangle without plan area or with two vertices at one plan position (the
// centroid, midpoint or vertical-edge answers, ZL the mean vertex height).
i32 CNT_FALL_LINE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3, f64& ZL,
                  f64& XA, f64& YA, f64& XB, f64& YB, f64& X, f64& Y, f64& ANGLE, f64& SLOPE);

// The segment of the fall line before its move, its height and the
// inclination; the same result codes.
i32 CNT_MID_LEVEL_SEGMENT(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                          f64& ZL, f64& XA, f64& YA, f64& XB, f64& YB, f64& SLOPE);
// No two heights equal: the chord at the middle height, lengthened and moved
// to start at the centroid, ZL the centroid's height.
void CNT_MID_LEVEL_GENERAL(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                           f64& ZL, f64& XA, f64& YA, f64& XB, f64& YB);
// SLOPE from the vertex farthest in height from ZL, and A -> B turned so that
// the higher ground lies on its right.
void CNT_SLOPE_AND_SIDE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                        f64 ZL, f64& XA, f64& YA, f64& XB, f64& YB, f64& SLOPE);
// Vertices a and b at one plan position, c the third: a repeated vertex
// (equal heights) gives A = B = the midpoint of a and c with SLOPE 0; a
// vertical edge gives A = b, B = c with SLOPE pi / 2 (0 when b and c meet).
void CNT_COINCIDENT_SEGMENT(f64 XA1, f64 YA1, f64 ZA1, f64 XB1, f64 YB1, f64 ZB1, f64 XC1, f64 YC1,
                            f64& XA, f64& YA, f64& XB, f64& YB, f64& SLOPE);
void CNT_SWAP_REALS(f64& A, f64& B);

}  // namespace tarvik
