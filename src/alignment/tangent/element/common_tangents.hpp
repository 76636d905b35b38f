// Common tangent lines of a circle and an element and of two elements
// (CTL_SPIRAL_CIRCLE, CTL_SPIRAL_SPIRAL, in tangent.hpp): the station scans
// along the (first) element and their tests and bisections.
//
// Each tangent is a TangentSegment, four f64 (x1, y1, x2, y2): the touching
// point on the scanned element, then the touching point on the other
// object. Lists are segments[4, capacity] with their count n; nothing is
// written past the capacity.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Halvings a station bisection makes at most: a bracket of one station step
// halves below 1e-15 within 50, and no tolerance the scans accept is finer.
inline constexpr i32 kStationHalvingsMax = 200;

// Two points of the line a x + b y + c = 0 on either side of its point F:
// where it crosses y = fy -+ d (lines steeper than 45 degrees) or
// x = fx -+ d, each moved d further out; (x1, y1) the lower or left one.
void CTL_LINE_FAR_POINTS(f64 a, f64 b, f64 c, f64 fx, f64 fy, f64 d, f64& x1, f64& y1, f64& x2,
                         f64& y2);

// The line a x + b y + c = 0 against the circle: state 2 touching within
// tol (both points the foot F of the centre), 1 missing it (points not
// written), 0 cutting it (the two crossings, the first towards the lower or
// left far point).
void CTL_LINE_VS_CIRCLE(f64 cx, f64 cy, f64 r, f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2,
                        f64& y2, f64 tol, i32& state);

// The element's tangent line at station s (offset D) against the circle:
// the state of CTL_LINE_VS_CIRCLE, (x1, y1) the element's point and
// (x2, y2) the midpoint of the two points (the touching point for state 2);
// -1 (nothing written) when the element cannot be evaluated or gives no
// finite point and tangent there (an element of length 0 or close to it).
i32 CTL_TEST_STATION_SC(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                        f64 D, f64 s, f64 tol, f64& x1, f64& y1, f64& x2, f64& y2);

// Bisects the stations [sa, sb] (state sa at sa, 0 or 1) for the tangent
// station: appends the segment of a touching midpoint, or, once the bracket
// is shorter than tol with the midpoint cutting, the element's point there
// and the midpoint of the two crossings. At most one segment (full = 1 when
// it was due with n = capacity); kStationHalvingsMax halvings.
void CTL_REFINE_SC(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                   f64 D, f64 sa, f64 sb, i32 statea, i32 stateb, f64 tol, f64* segments, i32& n,
                   i32 capacity, i32& full);

// The scan of the element from station s0 to send in steps of step (the
// last station clamped to send): appends the segment of every touching
// station and of every tangent between a missing and a cutting station.
// The station after a touching one or a bisection is only classified, and
// is clamped to send like every other. n is set to 0 first; returns 1 when
// a segment was due with n = capacity (the scan stops), else 0.
i32 CTL_SCAN_SPIRAL_CIRCLE(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                           f64 DY, f64 D, f64 s0, f64 send, f64 step, f64 tol, f64* segments,
                           i32& n, i32 capacity);

// The line through (x1, y1) and (x2, y2) against element 2 (offset D2):
// 0 no common point, 1 touching (both points the touching point), 2 one
// crossing (both points it), 3 two common points; -1 (nothing written)
// when element 2 cannot be evaluated or its meeting points are not numbers
// (an element of length 0). Points written for states 1 to 3.
i32 CTL_LINE_VS_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D2, f64 x1, f64 y1,
                        f64 x2, f64 y2, f64& px1, f64& py1, f64& px2, f64& py2, f64 tol);

// Element 1's tangent line at station s against element 2: the state of
// CTL_LINE_VS_ELEMENT, (x1, y1) element 1's point, (x2, y2) the midpoint
// of the two points (not written for state 0); -1 when an element cannot be
// evaluated or element 1 gives no finite point and tangent at s.
i32 CTL_TEST_STATION_SS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D1, f64 s, f64 R1b,
                        f64 R2b, f64 Lb, f64 Xb, f64 Yb, f64 DXb, f64 DYb, f64 D2, f64 tol, f64& x1,
                        f64& y1, f64& x2, f64& y2);

// Bisects [sa, sb] (states sa, sb) for a touching station of element 1's
// tangent line against element 2: appends it when a midpoint touches, or,
// once the bracket is shorter than tol between a station missing element 2
// and one meeting it twice, the element's point at the midpoint with the
// nearest meeting point on element 2. A reference station that touches
// itself (sa = 1) is appended as it is. At most one segment (full = 1 when
// it was due with n = capacity); kStationHalvingsMax halvings.
void CTL_REFINE_SS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D1, f64 sa, f64 sb,
                   i32 statea, i32 stateb, f64 R1b, f64 R2b, f64 Lb, f64 Xb, f64 Yb, f64 DXb,
                   f64 DYb, f64 D2, f64 tol, f64* segments, i32& n, i32 capacity, i32& full);

// The scan of element 1 (offset 0) from s0 to send against element 2 (offset
// 0), as CTL_SCAN_SPIRAL_CIRCLE with the touching state 1 as its hit and a
// bisection wherever the states of two stations add up to 1, 2 or 3. n is
// set to 0 first; returns 1 when a segment was due with n = capacity.
i32 CTL_SCAN_SPIRAL_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 s0, f64 send,
                           f64 step, f64 R1b, f64 R2b, f64 Lb, f64 Xb, f64 Yb, f64 DXb, f64 DYb,
                           f64 tol, f64* segments, i32& n, i32 capacity);

}  // namespace tarvik
