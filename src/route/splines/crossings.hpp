// A spline record against plain geometry: its crossings with a segment, and
// whether a point lies on it, with the signed curvature there.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The crossings of one arc (P, W, Q) with the segment A-B: the arc's
// interior crossings (those of the reference arc with the mapped segment,
// tolerance 0.001 in reference units) and its end nodes where the segment
// passes through them within that tolerance; n = 0, 1 or 2.
void SPL_CONIC_SEGMENT_CROSS(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                             f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 cx,
                             f64 cy, i32& n, f64& x1, f64& y1, f64& x2, f64& y2, f64 ax, f64 ay,
                             f64 bx, f64 by);
// The crossings of the curve with the line through A and B (for a straight
// record: the meet within the chord's box), crossings equal within tol per
// axis listed once, into work[2, 10].
void SPL_LINE_CROSSINGS(const f64* record, f64 ax, f64 ay, f64 bx, f64 by, f64* work, i32& count,
                        f64 tol);
// The contracts of QX_NJ_SPR and QX_NJ_SPRC, in the record's coordinates.
void SPL_SEGMENT_CROSSINGS(const f64* record, f64 ax, f64 ay, f64 bx, f64 by, f64* points,
                           i32& count, f64 tol);
void SPL_POINT_CURVATURE(const f64* record, f64 x, f64 y, f64 tol, f64& curvature, i32& code);

}  // namespace tarvik
