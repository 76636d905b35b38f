// Sweeps of the circles tangent to two circles of a given radius or through a
// given point (CIR_TANGENT_R_ENTRY and CIR_TANGENT_THROUGH_POINT, in
// tangent.hpp). A point Q walks clockwise around circle 2 from its lowest
// point in steps of 0.036 degree; the candidate circle touches circle 2 at Q
// and meets the other condition, and a step in which it changes between
// crossing circle 1 and missing it is halved down to 1e-7 rad: there it
// touches circle 1. Records: centre, radius, the touch point Q on circle 2
// (values 4-5), the touch point on circle 1 (values 6-7).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Circles of radius R touching circle 2 from outside (first, at most 5),
// then from inside or enclosing it (at most 5), into list[7, 10]; returns
// their number, -1 (nothing written) when the centres agree within 1e-5.
i32 CIR_TANGENT_BY_RADIUS(f64 R, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64* list);

// Circles through P touching circle 2 and circle 1, into list[7, 5] (radius
// -999999 marks a step accepted where the circle is the tangent line of
// circle 2); returns their number. P must not lie on circle 2.
i32 CIR_THROUGH_POINT_SWEEP(f64 px, f64 py, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2,
                            f64* list);

// The lowest point S = (cx, cy - r) of a circle and the cosine and sine of
// the step (degrees).
void CIR_START_DIRECTION(f64 cx, f64 cy, f64 r, f64 step, f64& sx, f64& sy, f64& c, f64& s);
// Cosine and sine of deg + min/60 + sec/3600 degrees, capped at 180.
void CIR_STEP_SETUP(f64 deg, f64 min, f64 sec, f64& c, f64& s);
// Degrees, minutes and seconds in radians, negative when d < 0.
f64 CIR_DMS_TO_RAD(f64 d, f64 m, f64 s);

// The point at distance |CQ| + d (BEYOND), |CQ| - d (BEYOND_B) from C along
// C -> Q, and at distance d from Q towards C (TOWARDS).
void CIR_POINT_BEYOND(f64 cx, f64 cy, f64 qx, f64 qy, f64& x, f64& y, f64 d);
void CIR_POINT_BEYOND_B(f64 cx, f64 cy, f64 qx, f64 qy, f64& x, f64& y, f64 d);
void CIR_POINT_TOWARDS(f64 cx, f64 cy, f64 qx, f64 qy, f64& x, f64& y, f64 d);

// The circle through P touching at Q the circle about C through Q: centre
// (x, y) and radius; when P lies on the tangent at Q (within 1e-5) the
// radius is -999999 and (x, y) the slope and intercept of that tangent
// (PLN_LINE_KB form).
void CIR_THROUGH_POINT_AT_TOUCH(f64 px, f64 py, f64 qx, f64 qy, f64 cx, f64 cy, f64& x, f64& y,
                                f64& radius);

// CIR_X_CIRCLE_ANGLE with the angle in radians (-999999 when the circles do
// not cross).
void CIR_CROSS_ANGLE_RAD(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& x1,
                         f64& y1, f64& x2, f64& y2, f64& angle, i32& code);

}  // namespace tarvik
