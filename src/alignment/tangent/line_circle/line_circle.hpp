// Circles tangent to a line and a circle, built directly: touching the
// circle at a given point (TARC_LINE_DIR, in tangent.hpp) or of a given
// radius (TLC_BY_RADIUS, in tangent.hpp), and the helpers of the given-radius
// construction.
//
// A line is given by two distinct points P1, P2 and directed P1 -> P2; a
// circle by its centre and radius. FilletContact rows (fc:: slots) hold one
// circle of the given radius: its centre, its touching point on the line
// (the foot of the centre) and its touching point on the circle.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// The points at distance d right (rx, ry) and left (lx, ly) of the direction
// P1 -> P2, taken at P1; both P1 when |P1P2| <= 1e-6.
void TLC_BOTH_NORMALS(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& rx, f64& ry, f64& lx, f64& ly);

// Appends to rows[6, kFilletRowsMax] the FilletContact of the candidate
// centre A and, unless B equals A per axis within tol, of B (circles of
// radius R touching the line P1P2 and the circle (cx, cy, cr)). Nothing when
// miss = 1 or when the list is full.
void TLC_STORE_BY_RADIUS(f64 x1, f64 y1, f64 x2, f64 y2, f64 ax, f64 ay, f64 bx, f64 by, f64 cx,
                         f64 cy, f64 cr, f64 R, i32 miss, f64* rows, i32& n, f64 tol);

// The touching point of the circle (cx, cy, cr) and the circle of radius R
// about A: the common point of their crossings with the line of centres
// (pairs compared per axis within tol). fail = 1 and (tx, ty) not written
// when the centres coincide within tol or no pair agrees.
void TLC_CIRCLE_TOUCH_BY_RADIUS(f64 cx, f64 cy, f64 cr, f64 ax, f64 ay, f64 R, f64& tx, f64& ty,
                                f64 tol, i32& fail);

// The circles of radius r > cr touching the line and enclosing the circle
// (cx, cy, cr) (centre at r - cr from C), in the order of TLC_BY_RADIUS: the
// left parallel before the right one, of each pair the centre farther along
// P1 -> P2 first. Returns the number of rows, 0 to 4 (0 for r <= cr or a
// line without direction).
i32 TLC_BY_RADIUS_ENCLOSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 r,
                            f64* rows, f64 tol);

}  // namespace tarvik
