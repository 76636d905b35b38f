// The pieces of the length window of the U and S connections (circle 1,
// clothoid, straight of length T, clothoid, circle 2): the routes laid
// forward from given lengths, the centre distances of the shortest and of
// the longest routes, and one end of the window found by halving. U routes
// turn the same way at both circles, S routes the other way at circle 2.
// SUC_U_RANGE_EDGE, SUC_S_RANGE_EDGE, SUC_U_L1_RANGE and SUC_S_L1_RANGE are
// declared in alignment/transitions/transitions.hpp, which this header
// includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The route with the lengths L1, L2 and the straight T laid from the circle
// about (cx, cy) of radius R1: element 1 leaves the circle clockwise and
// ends on a straight 2 R1 above the centre heading +x; clothoid 2 starts T
// further on (behind for T < 0) and runs into +R2 (U, clockwise) or -R2 (S,
// counter-clockwise); (c2x, c2y) is the centre of the circle it ends on.
// Returns 0; 1 (nothing written) when a clothoid cannot be laid (clothoid 1
// turning pi or more, clothoid 2 more than 3.13 rad).
i32 SUC_U_FORWARD(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 T, f64 R2, f64& E1R1, f64& E1R2,
                  f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                  f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& c2x, f64& c2y);
i32 SUC_S_FORWARD(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 T, f64 R2, f64& E1R1, f64& E1R2,
                  f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                  f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& c2x, f64& c2y);

// One end of the length window seen from the first circle (the "own"
// circle (x1, y1, R1); lo1..hi1 bound its clothoid, lo2..hi2 the clothoid at
// the other circle): the end with the shorter own clothoid. The route
// (lo1, hi2) is laid forward; when it falls short of the other centre the
// own length is halved up from lo1 until the route's centre distance meets
// |C1C2| within 0.1, and L1 is that length + 0.1 (L2 = hi2); when it
// overshoots, the other length is halved down and L2 is that length - 0.1
// (L1 = lo1). Returns 0 with L1 and L2 written; 8 (nothing written) when a
// route cannot be laid or the halving ends without a match (the bracket
// closes, or 200 halvings).
i32 SUC_U_L1_PICK(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 lo1, f64 hi1, f64 lo2,
                  f64 hi2, f64& L1, f64& L2);
i32 SUC_S_L1_PICK(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 lo1, f64 hi1, f64 lo2,
                  f64 hi2, f64& L1, f64& L2);

}  // namespace tarvik
