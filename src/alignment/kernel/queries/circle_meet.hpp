// Intersections of one element with a circle, and a line against a circle
// as two intervals of radii.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Points where the element's offset curve meets the circle (cx, cy, r),
// into points[3, n] (x, y, station along the offset curve from the
// element's start) with flags[n] (1 when the point lies on the arc running
// counter-clockwise from (xs, ys) to (xe, ye), else 0). The caller sizes
// both lists for (length of the offset curve) / 0.1 + 6 points. Returns n;
// -1 the element turns through more than 3.14 rad; -2 its offset reaches
// past the centre of curvature.
i32 ELM_X_CIRCLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 cx, f64 cy, f64 r,
                 f64 xs, f64 ys, f64 xe, f64 ye, f64* points, i32* flags);
// The search in the element's local frame, the centre local: the curve is
// scanned only when the circle meets an edge of the quadrilateral of its
// start, middle point, end and tangent-intersection point, or its centre
// lies in the triangle of start, end and tangent-intersection point. Points
// (local x, y and offset station) are appended to list[3, *] from n + 1.
void ELM_X_CIRCLE_LOCAL(const f64* EV, f64 cx, f64 cy, f64 r, i32& n, f64* list, f64 tol);
// Whether the circle meets the segment P1P2 (a point of the line's meeting
// within the segment's box widened by tol): flag 0 yes, 1 no; the line's
// meeting points in (xa, ya), (xb, yb) as CIR_X_LINE_ABC writes them.
void ELM_X_CIRCLE_EDGE(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& xa, f64& ya,
                       f64& xb, f64& yb, i32& flag, f64 tol);
// Scan of the offset curve from slot 7 to slot 8 in steps of 0.1 for points
// on the circle and changes between inside and outside; each appended to
// list[3, *] from n + 1.
void ELM_X_CIRCLE_SCAN(const f64* EV, f64 cx, f64 cy, f64 r, i32& n, f64* list, f64 tol);
// From the station s to the next event: kind 1 a point on the circle at s1,
// 2 a point at s2, 3 a change of side between s1 and s2; 0 none up to the
// end. Stations too far from the circle for the side to change are not
// evaluated; the _plain scan evaluates every one and gives the same results.
void ELM_X_CIRCLE_STEP(const f64* EV, f64 cx, f64 cy, f64 r, f64 s, f64 end, f64 step, f64 tol,
                       f64& s1, f64& s2, i32& kind);
void ELM_X_CIRCLE_STEP_plain(const f64* EV, f64 cx, f64 cy, f64 r, f64 s, f64 end, f64 step,
                             f64 tol, f64& s1, f64& s2, i32& kind);
// Halving between s1 and s2 to a point on the circle within tol, stopped
// when a halved step no longer moves the station: the last point and its
// station.
void ELM_X_CIRCLE_HALVE(const f64* EV, f64 cx, f64 cy, f64 r, f64 s1, f64 s2, f64 tol, f64& x,
                        f64& y, f64& s);
// The line through P1, P2 against the circle: 1 it touches (within 0.1),
// both intervals [0.1 r, 0.9 r]; 2 it misses, [0.1 r, 0.9 r] and
// [1.1 r, d - 0.1 (d - r)], d the centre's distance; 3 it cuts the circle
// into two segments of heights g and 2r - g, [0.05 g, 0.45 g] and
// [0.05 (2r - g), 0.45 (2r - g)], g the height on the right of P1 -> P2
// (g = r for P1, P2 closer than 1e-5, which define no line).
i32 ELM_LINE_CIRCLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64& lo1, f64& hi1,
                    f64& lo2, f64& hi2);
// The circle against the line through P1 and P2, the points in the order of
// P1 -> P2: flag 2 two points, 1 touching (both the foot of the centre), 0
// none, or P1, P2 closer than 1e-5.
void CIR_X_LINE_ORDERED(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& ax, f64& ay,
                        f64& bx, f64& by, i32& flag);
// Middle point Q of the arc about C through A (radius |CA|) that lies left
// of the chord A -> B.
void CIR_CHORD_ARC_MID(f64 cx, f64 cy, f64 ax, f64 ay, f64 bx, f64 by, f64& qx, f64& qy);

}  // namespace tarvik
