// Tables and ranges built on the ratio window of one intermediate radius
// RM (CCT_AUX_LIMITS and CCT_AUX_LIMITS_IN): the windows over a range of
// RM, the inner range of RM found by scanning, the range of RM whose window
// holds a given first length, and the second lengths of a first length at
// two radii.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// A table row: RM, L1A, L1B, L2B, L2A, QA, QB.
inline constexpr i32 kWindowRowSize = 7;
inline constexpr i32 kWindowRows = 11;

// Eleven windows (CCT_AUX_LIMITS) from RMA in steps of
// h = min(RMA, (RMB - RMA) / 10), one row each of TABLE[7, 11], and the
// extremes of their lengths: L1AMIN and L2BMIN the least L1A and L2B (1e6
// when no row), L1BMAX and L2AMAX the largest L1B and L2A (-1e6). Returns 0;
// the code of the first window that fails, with the rows before it written
// and the extremes over them.
i32 CCT_AUX_TABLE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64* TABLE,
                  f64& L1AMIN, f64& L1BMAX, f64& L2BMIN, f64& L2AMAX);

// The inner range of RM within [RMA, RMB]: the 101 radii RMA + k (RMB - RMA)
// / 100 are scanned for the first whose window (CCT_AUX_LIMITS_IN) succeeds,
// RMLO, and from there for the first that fails; RMHI is the radius before
// it, or the last radius scanned when none above RMLO fails. Then eleven
// rows evenly from RMLO to RMHI with their extremes as CCT_AUX_TABLE; a row
// whose window fails holds its RM and -999999 in the other six cells and
// takes no part in the extremes. Returns the code of the last row's window;
// 1 (nothing written) when no radius of the scan succeeds.
i32 CCT_AUX_TABLE_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64* TABLE,
                     f64& L1AMIN, f64& L1BMAX, f64& L2BMIN, f64& L2AMAX, f64& RMLO, f64& RMHI);

// The inner range of RM for two circles: range 2 of ELM_CIRCLE_PAIR_RANGES
// shrunk by 0.1 at each end and scanned by CCT_AUX_TABLE_IN: RMMIN = its
// RMLO, RMMAX = its RMHI. Returns 0; 1 (nothing written) when the circles
// have no inner range or the scan finds none.
i32 CCT_LIMITS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMMIN, f64& RMMAX);

// The range [RMA, RMB] of RM in which the length L of clothoid 1 lies in
// the window [L1A, L1B] of CCT_AUX_LIMITS: bisections (to |L1A - L| < 1 or
// |L1B - L| < 1) for the lower end from RMA and for the upper end towards
// RMB, the first below min(RMB, 999999). RMB is rewritten only with an upper
// end below 999999. L2BX and L2AX are the largest L2B and L2A met at the
// lower-end windows and at the upper-end windows. Returns 0; 1 (nothing
// written) when a window on the way fails or a bisection does not meet L in
// 200 halvings. CCT_AUX_ITERATE_REV takes the circles in the other order.
i32 CCT_AUX_ITERATE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMA, f64& RMB, f64 L,
                    f64& L2BX, f64& L2AX);
i32 CCT_AUX_ITERATE_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMA, f64& RMB, f64 L,
                        f64& L2BX, f64& L2AX);

// The length of clothoid 2 of the inner-range chain (CCT_VIA_RADIUS_IN,
// SIDE 1) with clothoid 1 of length L at RM = RMA and at RM = RMB: L2MIN the
// smaller, L2MAX the larger. Returns 0; 1 (nothing written) when either
// chain fails. CCT_AUX_ITERATE_IN_REV takes the circles in the other order.
i32 CCT_AUX_ITERATE_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64 L,
                       f64& L2MIN, f64& L2MAX);
i32 CCT_AUX_ITERATE_IN_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64 L,
                           f64& L2MIN, f64& L2MAX);

}  // namespace tarvik
