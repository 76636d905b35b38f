// The length window of the U and S connections of two circles for a
// straight T, and the two constructions built on it: the connection without
// a straight whose clothoid lengths have a given ratio, and the connection
// that leaves circle 1 in the direction of a given point. SUC_U3 is declared
// in alignment/transitions/transitions.hpp, which this header includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The length window of the U connections of circle 1 (x1, y1, R1) and
// circle 2 (x2, y2, R2) with the straight T (SUC_S_ALL: S connections): the
// family runs from the end (L1min, L2max) to the end (L1max, L2min), each end
// moved (R1 + R2) / 200 into the window. Qmin = L1min / L2max and
// Qmax = L1max / L2min. The points are where the connections of the ends
// leave circle 1 ((xa, ya) the L1max end, (xb, yb) the L1min end) and reach
// circle 2 ((xc, yc) the L2min end, (xd, yd) the L2max end), on the route
// that leaves circle 1 clockwise for SIDE = 1, on its mirror image across
// the line of centres for SIDE = 2; any other SIDE writes no point. Each
// point comes from the end's route solved (to 0.001) from its own circle
// with its own length; where the solver refuses that (the length and the
// straight reach 6.28 times the radius), from the far end of the route
// solved from the other circle with the end's other length.
// Returns 0; 1 the centre distance lies below the window (closer than the
// route of the shortest clothoids), 2 above it (farther than the route of
// the longest); 4 a radius admits no length; 8 an end search fails or both
// routes of an end are refused. Nothing is written unless 0.
i32 SUC_U_ALL(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, i32 SIDE, f64& xa, f64& ya,
              f64& xb, f64& yb, f64& L1min, f64& L1max, f64& xc, f64& yc, f64& xd, f64& yd,
              f64& L2min, f64& L2max, f64& Qmin, f64& Qmax);
i32 SUC_S_ALL(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, i32 SIDE, f64& xa, f64& ya,
              f64& xb, f64& yb, f64& L1min, f64& L1max, f64& xc, f64& yc, f64& xd, f64& yd,
              f64& L2min, f64& L2max, f64& Qmin, f64& Qmax);

// The U connection without a straight (SIDE = 1 route) whose length ratio
// L1 / L2 meets Q within tolQ: halving of L1 over [lo, hi], each step solved
// with SUC_U_SOLVE to the centre distance tolD. status: 0 with both
// elements written; the solver's code when a step fails; 8 when the ratio is
// not met within 200 steps or the bracket closes. Elements unwritten unless
// 0.
void SUC_U_RATIO_SOLVE(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 lo, f64 hi, f64 Q,
                       f64 tolQ, f64 tolD, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                       f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                       f64& E2DX, f64& E2DY, i32& status);
void SUC_S_RATIO_SOLVE(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 lo, f64 hi, f64 Q,
                       f64 tolQ, f64 tolD, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                       f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                       f64& E2DX, f64& E2DY, i32& status);

// The S twin of SUC_U3: ratio window and solver of the S connections; a Q
// outside [Qmin, Qmax] gives 5, the solver 1, 5 or 6, the window 1, 2, 4 or
// 8.
i32 SUC_S3(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 Q, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// The U connection with the straight T that leaves circle 1 on the ray from
// its centre towards (px, py) (SUC_S_THROUGH: the S connection); for
// SIDE = 2 the mirrored route, P mirrored with it across the line of
// centres. (xe1, ye1) is the end of element 1 (start of the straight),
// (xs2, ys2) the start of element 2. Returns 0; 6 the ray lies beyond the
// leaving point of the L1max end of the window, 7 beyond that of the L1min
// end; the window's 1, 2, 4, 8; the solver's 1, 5 and 6; 8 when the
// halving of L1 ends without a match in 200 steps. The halving ends when the
// leaving point equals P within 1e-10 per axis, when the triangle of C1, P
// and it has an area below 1e-10, or when a halved step no longer moves L1.
// Any SIDE other than 1 and 2 writes nothing but returns the status of the
// search. Nothing is written unless 0.
i32 SUC_U_THROUGH(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 px, f64 py, f64 T, i32 SIDE,
                  f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                  f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                  f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S_THROUGH(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 px, f64 py, f64 T, i32 SIDE,
                  f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                  f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                  f64& E2Y, f64& E2DX, f64& E2DY);

}  // namespace tarvik
