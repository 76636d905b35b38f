// Two circles joined by two clothoids through an intermediate radius RM
// whose lengths have a given ratio Q = L1 / L2, and the window of ratios
// and lengths that one RM admits: the outer range of RM with
// CCT_VIA_RADIUS, the inner range (names ending _IN) with
// CCT_VIA_RADIUS_IN. A length pair (L1, L2) fits when the construction with
// L1 succeeds and its clothoid 1 comes out within 0.1 of L1.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// Status codes of the ratio constructions and the window.
namespace ccq {
inline constexpr i32 kFailed = 1;    // no window / no connection found (see each routine)
inline constexpr i32 kNoWindow = 2;  // the ratio routines: the window failed
inline constexpr i32 kBelow = 4;     // Q below the window; EF03: one range only
inline constexpr i32 kAbove = 5;     // Q above the window; EF03: three ranges
}  // namespace ccq

// The chain through RM (SIDE as CCT_VIA_RADIUS) whose clothoid lengths have
// the ratio Q = L1 / L2: E1 leaves circle 1, E2 reaches circle 2. The
// circles are taken with the smaller radius first (CCT_VIA_RADIUS_RATIO_IN:
// the larger first), exchanging them with Q inverted and the result
// reversed, so the answer does not depend on their order. Returns 0; 2 the
// window of RM fails; 4 Q below it, 5 above it; 1 a construction of the
// search fails or the search meets no ratio in 200 steps. RM >= 999999 is
// the U connection through a straight with the ratio Q (SUC_U3): E1's end
// radius and E2's start radius are written as RM with their turning sign;
// its window codes map 1 (circles too close) to 5 and 2 (too far) to 4, any
// other failure (Q outside its window, a solver failure) to 1, and a SIDE
// other than 1 and 2 writes nothing there. Elements unwritten unless 0.
i32 CCT_VIA_RADIUS_RATIO(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM, i32 SIDE,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 CCT_VIA_RADIUS_RATIO_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM, i32 SIDE,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                            f64& E2DX, f64& E2DY);

// The ratio search for circles already ordered: code as
// CCT_VIA_RADIUS_RATIO without the straight case.
void CCT_VIA_RADIUS_RATIO_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM,
                                i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                                f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                                f64& E2Y, f64& E2DX, f64& E2DY, i32& code);
void CCT_VIA_RADIUS_RATIO_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM,
                                   i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                                   f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                                   f64& E2Y, f64& E2DX, f64& E2DY, i32& code);

// The window of one RM in the caller's order of the circles: the fitting
// pairs (L1A, L2A) with the shortest clothoid 1 and (L1B, L2B) with the
// longest, QA = L1A / L2A and QB = L1B / L2B. Returns 0 (all written); 1 RM
// not strictly inside range 1 (CCT_AUX_LIMITS_IN: range 2) or no fitting
// pair found; the inner form also 4 when the circles have one range only
// (apart or touching outside) and 5 when they have three (nested with a
// gap). Nothing is written unless 0.
i32 CCT_AUX_LIMITS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                   f64& L1A, f64& L1B, f64& L2B, f64& L2A);
i32 CCT_AUX_LIMITS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                      f64& L1A, f64& L1B, f64& L2B, f64& L2A);

// The window for circles already ordered (code as CCT_AUX_LIMITS).
void CCT_RATIO_WINDOW(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                      f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code);
void CCT_RATIO_WINDOW_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                         f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code);

// The two fitting pairs in the bracket [LO, HI] of L1: the lowest by
// CCT_FIT_SEARCH_UP, then the highest above it by CCT_FIT_SEARCH_DOWN.
// code 0, or 1 when either search fails.
void CCT_LENGTH_PAIR_SEARCH(f64 RM, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 LO, f64 HI,
                            f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code);
void CCT_LENGTH_PAIR_SEARCH_IN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 LO,
                               f64 HI, f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code);

// One fit search by halving over [LO, HI]: UP raises LO past failing
// lengths and lowers HI to successes that do not fit; DOWN the other way.
// code 0 with L1 (the length asked) and L2 (clothoid 2 of that call); 1
// (nothing written) when the midpoint and both ends fail, or no fitting
// pair turns up within 200 halvings or before the bracket closes.
void CCT_FIT_SEARCH_UP(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                       f64& L1, f64& L2, i32& code);
void CCT_FIT_SEARCH_DOWN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                         f64& L1, f64& L2, i32& code);
void CCT_FIT_SEARCH_UP_IN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                          f64& L1, f64& L2, i32& code);
void CCT_FIT_SEARCH_DOWN_IN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                            f64& L1, f64& L2, i32& code);

}  // namespace tarvik
