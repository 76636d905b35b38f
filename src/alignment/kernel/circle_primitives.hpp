// Circle, line and arc primitives: the routines of this topic that only the
// kernel itself and the entry points call. Those that the transition,
// vertex-curve, tangent-circle, route and slope subsystems call are declared
// in alignment/kernel/kernel.hpp, which this header includes.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Two points of the line a x + b y + c = 0: its meetings with y = 100 and
// y = 0, or with x = 0 and x = 100, whichever pair lies closer together (the
// first pair on a tie; the y pair for a vertical line, the x pair for a
// horizontal one). Nothing is written for a = b = 0.
void PLN_ABC_TWO_POINTS(f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2, f64& y2);

// Circle against a line with their crossing angle in [0, 90] degrees: code 0
// with both points and the angle; 1 the line touches within tol, the two
// roots coincide or there are none (angle 0, points not written); 2 the line
// misses, or a = b = 0 (angle -999999, points not written).
void CIR_X_LINE_ANGLE(f64 cx, f64 cy, f64 r, f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2,
                      f64& y2, f64& angle, f64 tol, i32& code);

// The crossing points of two circles known to cut: the first left, the
// second right of the direction C1 -> C2.
void CIR_CIRCLES_MEET_CORE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& x1, f64& y1,
                           f64& x2, f64& y2);

// Centre of the circle of radius |R| touching the direction (dx, dy) at P:
// right of the direction for R > 0, left for R < 0; nothing written for
// R = 0; P itself for a direction shorter than 1e-6. The first two
// arguments are not read.
void CIR_CENTRE_FROM_TANGENT(f64 unused1, f64 unused2, f64 px, f64 py, f64 R, f64 dx, f64 dy,
                             f64& cx, f64& cy);

// Centre of the circle of radius |R| through P1 and P2: left of the chord
// P1 -> P2 for R > 0, right for R < 0. A chord of 2|R| or longer (a half
// circle, or no circle at all) gives the chord's midpoint. Nothing is
// written for R = 0 or for P1 equal to P2 within 1e-5 per axis.
void CIR_CENTRE_FROM_CHORD(f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64& cx, f64& cy);

}  // namespace tarvik
