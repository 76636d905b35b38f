// Two clothoids through a given intermediate radius: the solvers and the
// forms given the length at circle 2. CCT_VIA_RADIUS and CCT_VIA_RADIUS_IN
// are declared in alignment/transitions/transitions.hpp, which this header
// includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The solvers of CCT_VIA_RADIUS (outer range, clockwise chain from
// (X1 - R1, Y1)) and CCT_VIA_RADIUS_IN (inner range, from (X1, Y1 + R1)):
// the codes of those routines in CODE (no U or egg case); E1 and E2 are
// written on 0 only.
void CCT_VIA_RADIUS_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 RM, f64& E1R1,
                          f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                          f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, i32& CODE);
void CCT_VIA_RADIUS_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 RM,
                             f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                             f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                             f64& E2DX, f64& E2DY, i32& CODE);

// CCT_VIA_RADIUS and CCT_VIA_RADIUS_IN with L the length of the clothoid at
// circle 2: the chain solved from circle 2 and travelled backwards, so that
// E1 still runs from circle 1 and SIDE = 1 still turns clockwise. The codes
// of the routine called (also 1 when an egg turning beyond 3.14 rad cannot
// be travelled backwards); E1 and E2 are written on 0 only.
i32 CCT_VIA_RADIUS_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                       f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                       f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 CCT_VIA_RADIUS_IN_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                          f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                          f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

}  // namespace tarvik
