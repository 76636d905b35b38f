// Trial circles of the angular sweeps: a touch point walks around circle 1
// in fixed steps and, for each step, one circle touching both circles in a
// given configuration is built from the previous step's radius (a
// continuation), its two arcs between the touch points measured, and a step
// in which an arc passes the wanted length refined by halving the angle.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Q turned clockwise about P by the angle of cosine c and sine s.
void CIR_ROTATE_SCALE_POINT(f64 px, f64 py, f64 qx, f64 qy, f64 c, f64 s, f64& x, f64& y);

// (x, y) becomes the crossing of the circles (x1, y1; a1) and (x2, y2; a2)
// nearer to it (the right-hand one on a tie); unchanged when they do not
// cross (radii tested as passed, signed).
void CIR_MEET_NEAR(f64 x1, f64 y1, f64 a1, f64 x2, f64 y2, f64 a2, f64& x, f64& y);

// The trial circle of configuration code for the touch point P on circle 1
// and the radius guess h, into out[7] (centre, radius, T1 on circle 1, T2 on
// circle 2): 1 outside both, 2 enclosing circle 1 and outside circle 2, 3
// enclosing both, 4 and 6 inside circle 1 and outside circle 2, 5 and 7
// inside circle 1 and enclosing circle 2, 8 inside both, 9 outside circle 1
// and inside circle 2. Returns 1 when the circle touches both (its centre is
// the crossing of the two offset circles), 0 when the offset circles do not
// cross (the centre stays at the candidate and the circle only nears circle
// 2), -1 for a code outside 1..9 (nothing written).
i32 CIR_TRIAL_CIRCLE(f64 c1x, f64 c1y, f64 r1, f64 px, f64 py, f64& h, f64 c2x, f64 c2y, f64 r2,
                     i32 code, f64* out);

// The trial circle repeated with its own radius as the guess until the
// radius no longer changes (at most 64 passes): the circle of the
// configuration touching circle 1 at P itself, whatever the first guess h
// (which stays the caller's). The sweeps measure settled circles, so that
// the arc they test is a function of the touch point alone and a step's
// refinement brackets the same arc the sweep saw pass L.
i32 CIR_TRIAL_CIRCLE_SETTLED(f64 c1x, f64 c1y, f64 r1, f64 px, f64 py, f64& h, f64 c2x, f64 c2y,
                             f64 r2, i32 code, f64* out);

// The two arcs into which T1 and T2 cut the circle: a1 counter-clockwise
// from T1 to T2, a2 = 2 pi R - a1.
void CIR_ARC_LENGTHS(f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64& a1, f64& a2);

// Refinement of one sweep step in which the measured arc passed L: from the
// point B of circle 1, clockwise by step degrees, the angle is halved down
// to 1/3600 degree or until the arc is within 1e-4 of L. The arc measured is
// the larger one for index 0, else the smaller (the one the sweep tested).
// _A serves arcs falling through L (the base moves on while the arc exceeds
// L), _B arcs rising through it. h is the radius guess (updated as the base
// moves); out[7] gets the last trial circle. Returns that trial circle's
// CIR_TRIAL_CIRCLE result.
i32 CIR_REFINE_A(f64 c1x, f64 c1y, f64 r1, f64 bx, f64 by, f64 c2x, f64 c2y, f64 r2, f64 step,
                 f64 L, i32 index, i32 code, f64& h, f64* out);
i32 CIR_REFINE_B(f64 c1x, f64 c1y, f64 r1, f64 bx, f64 by, f64 c2x, f64 c2y, f64 r2, f64 step,
                 f64 L, i32 index, i32 code, f64& h, f64* out);

// Appends the circle as record count + 1 of list[7, kSweepLengthMax] and its
// mirror image in the line C1 C2 as record count + 2 (nothing when the list
// cannot take both).
void CIR_STORE_SOLUTION(f64* list, i32& count, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x,
                        f64 t2y, f64 c1x, f64 c1y, f64 c2x, f64 c2y);

// The midpoint of the gap between the two circles on their line of centres:
// between their far points when circle 2's centre lies inside circle 1,
// between the near sides otherwise (tests at 1e-5); unchanged when the
// centres coincide.
void CIR_TOUCH_MIDPOINT(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64& x, f64& y);

}  // namespace tarvik
