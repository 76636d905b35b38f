// Clothoid - arc - clothoid and clothoid - arc routes between two circles,
// the arc's central angle solved: the routines of this topic that only the
// transitions subsystem and the entry points call. CCT_ROTATE_TO_CENTRE is
// declared in alignment/transitions/transitions.hpp, which this header
// includes.
//
// Codes of every routine here: 0 solution written; 1 identical or concentric
// circles, or a radius (|R2| in the clothoid - arc forms) not positive or
// 999995 and above (a straight, not a circle), or no finite route
// (coordinates near the end of the double range); 2 and 3 (outer forms) RM
// below or above the outer range of the pair; 4 no angle of the arc turns the
// route onto circle 2 (the circle the end centre sweeps about the arc's
// centre and the circle of radius |C1C2| about C1 lie apart or touch
// outside), and in the inner forms also two circles that lie apart or touch
// outside; 5 one of those two circles lies inside the other, touches it
// inside, or they coincide; 6 the clothoid at circle 1 cannot be built
// (longer than the limit between R1 and RM, or turning too far), 7 the same
// for the clothoid at circle 2; 8 (A81 and E81 forms) SIDE is not 1 or 2.
// Nothing is written unless 0. SIDE = 1 turns clockwise (RA > 0); any other
// value mirrors across the line through the two centres (RA < 0, LA
// unchanged).
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The solvers (clockwise route): circle 1 - clothoid L1 (R1 to RM) - arc of
// radius RM - clothoid L2 (RM to R2) - circle 2. (XA, YA) is the arc's
// start (E1's end), (XB, YB) its end (E2's start), RA = E2.R1, LA its
// length. Outer: RM in the outer range, start (X1 - R1, Y1), closure within
// 0.001; inner: start (X1, Y1 + R1).
void CCT_ARC_BETWEEN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                           f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                           f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& E2R1,
                           f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                           i32& CODE);
void CCT_ARC_BETWEEN_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                              f64 RM, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                              f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA,
                              f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                              f64& E2DY, i32& CODE);
// The same with the arc meeting circle 2 directly (L2 = 0 from the callers;
// closure within 1e-6): R2 < 0 makes the arc touch circle 2 (radius |R2|)
// from outside, turning the other way.
void CCT_CLOTHOID_ARC_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA,
                            f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                            f64& E2DY, i32& CODE);
void CCT_CLOTHOID_ARC_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                               f64 RM, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                               f64& E1DX, f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA,
                               f64& LA, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                               f64& E2DX, f64& E2DY, i32& CODE);

// Clothoid - arc - clothoid with the arc solved (outer and inner range).
i32 CCT_ARC_BETWEEN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                    i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                    f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& E2R1,
                    f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 CCT_ARC_BETWEEN_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                       i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                       f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& E2R1,
                       f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// Circle 1 - clothoid L (R1 to RM) - arc of radius RM - circle 2: E the
// clothoid, (XA, YA) to (XB, YB) the arc (XB, YB on circle 2), (TX, TY) the
// tangent at the arc's end in the direction of travel (length 10). R2 < 0:
// the arc touches circle 2 from outside.
i32 CCT_CLOTHOID_ARC(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                     f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                     f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& TX, f64& TY);
i32 CCT_CLOTHOID_ARC_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                        f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                        f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& TX, f64& TY);
// Circle 1 - arc of radius RM - clothoid L (RM to R2) - circle 2: (XA, YA)
// on circle 1 to (XB, YB) the arc, E the clothoid from the arc's end to
// circle 2. R1 < 0: the arc touches circle 1 (radius |R1|) from outside.
// SIDE must be 1 or 2 (code 8 otherwise).
i32 CCT_ARC_CLOTHOID(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                     f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                     f64& YA, f64& XB, f64& YB, f64& RA, f64& LA);
i32 CCT_ARC_CLOTHOID_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                        f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                        f64& YA, f64& XB, f64& YB, f64& RA, f64& LA);

}  // namespace tarvik
