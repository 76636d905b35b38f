// U- and S-shaped connections of two circles through a straight: circle 1 -
// clothoid into the straight - straight of length T - clothoid out of it -
// circle 2, one clothoid length given and the other solved. The core
// solvers SUC_U_SOLVE and SUC_S_SOLVE are declared in
// alignment/transitions/transitions.hpp, which this header includes.
//
// SIDE = 1 leaves circle 1 turning clockwise (E1.R1 > 0); any other value
// gives the mirror image across the line through the two centres. In every
// form element 1 is the clothoid at circle 1 and element 2 the one at
// circle 2, both in the direction of travel from circle 1 to circle 2, and
// the centre distance is matched within 1e-10. Codes as SUC_U_SOLVE; the
// outputs are written on 0 only.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The core solvers, then both elements mirrored across the line through the
// two centres.
i32 SUC_U_SOLVE_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S_SOLVE_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// Given L1 at circle 1 and a straight of length T: (xe1, ye1) is the end of
// element 1 (the start of the straight), (xs2, ys2) the start of element 2
// (its end). Codes 0, 1, 5, 6.
i32 SUC_U_WITH_STRAIGHT(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, i32 SIDE,
                        f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                        f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L,
                        f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S_WITH_STRAIGHT(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, i32 SIDE,
                        f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                        f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L,
                        f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// Given L2 at circle 2 and a straight of length T: the problem solved from
// circle 2 and travelled backwards. Codes 0, 2 (L2 + T >= 6.28 R2 or
// clothoid 2 cannot be laid), 5, 6.
i32 SUC_U_WITH_STRAIGHT_REV(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 L2, i32 SIDE,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2,
                            f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S_WITH_STRAIGHT_REV(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 L2, i32 SIDE,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2,
                            f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// The forms without a straight (T = 0): L1 given (codes 0, 1, 5, 6).
i32 SUC_U1(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S1(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// L2 given (codes 0, 2, 5, 6).
i32 SUC_U2(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S2(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

}  // namespace tarvik
