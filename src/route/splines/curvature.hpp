// End curvatures and curvature extremes of a spline record. An end value
// (record values 21, 22) is the signed radius of the curve adjoining the
// spline at N1 or N2; the end curvature is that of the circle through a
// point of the adjoining circle, the node and a point of the spline, one
// angular step either side of the node.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// End radii R1 at N1 and R2 at N2 (signed, negative for a negative end
// value) for an angular step in degrees. The marker (null when |e| is null
// for it, or e is 0) stands for: no end value at a straight record; an end
// arc that turns against its adjoining circle; three collinear points. An
// absent end value at an arc takes the arc's own radius at the node
// (negative when it turns counter-clockwise). A record whose polygon fails
// gives the marker at both ends.
void SPL_END_CURVATURES(const f64* record, f64& R1, f64& R2, f64 marker, f64 step);
// The point P' of the circle adjoining N one step before it: the circle of
// radius |e| right of the direction N -> N + T for e > 0 (P' = N turned
// counter-clockwise about its centre), left for e < 0 (turned clockwise);
// the arc length from P' to N.
void SPL_END_CIRCLE_POINT_START(f64 nx, f64 ny, f64 tx, f64 ty, f64 e, f64 step, f64& px, f64& py,
                                f64& cx, f64& cy, f64& len);
// Its mirror at the end node: direction N -> N - T, P' one step after N.
void SPL_END_CIRCLE_POINT_END(f64 nx, f64 ny, f64 tx, f64 ty, f64 e, f64 step, f64& px, f64& py,
                              f64& cx, f64& cy, f64& len);
// The point A of the spline's first arc one step after its start P (or of
// its last arc one step before its end Q), B the image of the reference
// centre, m = |AB| negated when the arc turns counter-clockwise, and the
// arc length from P to A (A to Q).
void SPL_FIRST_ARC_STEP_POINT(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy,
                              f64 vx, f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64 step, f64& ax,
                              f64& ay, f64& bx, f64& by, f64& m, f64& len);
void SPL_LAST_ARC_STEP_POINT(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                             f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64 step, f64& ax, f64& ay,
                             f64& bx, f64& by, f64& m, f64& len);
// The point of greatest curvature of one arc, by halving the reference
// angle between the two ends (at most 17 halvings), and its signed
// curvature.
void SPL_ARC_CURVATURE_CANDIDATES(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy,
                                  f64 vx, f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64& x, f64& y,
                                  f64& curvature);
// The smallest and largest curvature of the rows (x, y, curvature) of
// list[3, count], the first of equal rows winning; 999999 and -999999 at
// row 1's point when no row is smaller or larger.
void SPL_MIN_MAX_SCAN(const f64* list, i32 count, f64& xmin, f64& ymin, f64& kmin, f64& xmax,
                      f64& ymax, f64& kmax);
// The curvature extremes of a record (the contract of QX_NJ_SPLM, relative
// to the record's own coordinates): 0, or the polygon's failure code with
// nothing written.
i32 SPL_CURVATURE_EXTREMES(const f64* record, f64& xmin, f64& ymin, f64& kmin, f64& xmax, f64& ymax,
                           f64& kmax, f64 marker);

namespace detail {
// The curvature 1 / R of an end radius, 0 when R is null for the marker, 0
// or not finite.
f64 end_curvature(f64 R, f64 marker);
}  // namespace detail

}  // namespace tarvik
