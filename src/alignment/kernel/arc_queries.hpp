// Arc and segment point queries: the routines of this topic that only the
// entry points call. CIR_ARC_NEAREST, which the route constructions call, is
// declared in alignment/kernel/kernel.hpp, which this header includes.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Foot F of the perpendicular from P on the line P1P2, and the signed
// distance |PF| (negative when P lies left of P1 -> P2, 0 below 1e-7); F
// within 1e-7 per axis of an end is that end. Returns 1 when F lies in the
// segment's box widened by 1e-7, else 0; both are always written (a segment
// of one point has that point as its foot).
i32 ELM_FOOT_ON_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& fx, f64& fy,
                        f64& dist);
// Interval of radii from the distance d of P from the line P1P2:
// lo = 0.1 r, hi = d + r - 0.1 r (0.1 in single precision). Returns 0.
i32 ELM_POINT_LINE_DIST(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 r, f64& lo, f64& hi);

}  // namespace tarvik
