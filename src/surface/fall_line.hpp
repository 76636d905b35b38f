// Contours of one triangle by a level step, and its fall line: the contour
// direction through the centroid, the side of higher ground and the
// inclination, for slope marks. CNT_TRI_SEGMENTS_STEP and CNT_FALL_LINE are
// declared in surface/surface.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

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
