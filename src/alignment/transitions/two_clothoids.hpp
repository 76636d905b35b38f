// Two clothoids of given lengths meeting in an intermediate radius that is
// solved: the routines of this topic that only the transitions subsystem
// and the entry points call.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The smallest (LOW) or largest (HIGH) radius RM in [LO, HI], within 0.1,
// at which a clothoid of length L leaving the circle (XC, YC, R) towards RM
// can be built (CCT_CLOTHOID_FROM_CIRCLE from the circle's top, turning
// clockwise). The search halves towards the far end of the interval, taken
// as buildable. Returns 0 with RMOUT written; 1 when no radius it tries can
// be built (the far end cannot either: it stops once it has tried it, or
// after 2100 halvings); RMOUT then holds the last radius tried.
i32 CCT_BRACKET_LOW(f64 XC, f64 YC, f64 R, f64 LO, f64 HI, f64 L, f64& RMOUT);
i32 CCT_BRACKET_HIGH(f64 XC, f64 YC, f64 R, f64 LO, f64 HI, f64 L, f64& RMOUT);

// The solvers of CCT_TWO_CLOTHOIDS and CCT_TWO_CLOTHOIDS_IN (clockwise
// chain): their codes in CODE; E1 and E2 are written on 0 only.
void CCT_TWO_CLOTHOIDS_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                             f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                             f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                             f64& E2DX, f64& E2DY, i32& CODE);
void CCT_TWO_CLOTHOIDS_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                                f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                                f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                                f64& E2DX, f64& E2DY, i32& CODE);

// Circle 1 (X1, Y1, R1) - clothoid of length L1 from R1 to RM - clothoid of
// length L2 from RM to R2 - circle 2 (X2, Y2, R2), with RM solved by halving
// in the outer range of the pair (radii enclosing both circles) until the
// chain's end centre lies within 1e-9 of C2's distance from C1; the chain is
// then turned and scaled about C1 onto C2. SIDE = 1 turns clockwise (E1.R1 =
// R1 > 0, E2.R1 = RM), any other value mirrors across the line of centres.
// Returns 0; 1 identical or concentric circles, or a radius not positive or
// 999995 and above (a straight, not a circle), or no finite chain
// (coordinates near the end of the double range); 2 at the largest radius of
// the search the chain still ends short of circle 2, or no radius in the
// upper half of the search lets a clothoid of its length be built; 3 at the
// smallest the chain already ends beyond circle 2, or no radius in the lower
// half lets one be built. E1 and E2 are written on 0 only.
i32 CCT_TWO_CLOTHOIDS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, i32 SIDE,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// The inner twin: RM smaller than both radii, for circles that cross, touch
// inside or are nested without room between them; tolerance 1e-10. Returns 0;
// 1 identical or concentric circles, a radius that is not a circle's, or no
// finite chain; 2 at the largest radius the chain ends beyond circle 2; 3 at
// the smallest it still ends short; 4 the circles lie apart or touch outside;
// 5 nested with room between them; 6 L1 above its upper bound for the inner
// range, or the first clothoid cannot be built at a radius of the search; 7
// the same for the second clothoid; 8 L1 or L2 below its lower bound, or L2
// above its upper bound. E1 and E2 are written on 0 only.
i32 CCT_TWO_CLOTHOIDS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, i32 SIDE,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

}  // namespace tarvik
