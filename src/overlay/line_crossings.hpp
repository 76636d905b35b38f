// Crossings of a straight line with a polyline of a point table, of straight
// segments (with heights) or of straight and bulge-arc segments.
//
// Both work in the frame of the line A -> B: u along it, v across it
// (positive on the left). Crossings come back sorted by u, from A towards B.
// Status: 0 done; 1 more than 1000 crossings (count 0); 2 more crossings
// than the caller's capacity (count 0); 3 A and B less than 0.00001 apart
// (no direction; count 0). np < 2 gives 0 with count 0.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// Crossings of the line A -> B with the polyline of points 1..np of P[n, *]
// (rows ix, iy, and iz for heights, 0 = none), segment i from point i to
// point i + 1. mode 0 takes the whole line, 1 the ray from A through B, 2 the
// segment AB: crossings outside the ray or segment are dropped, while a
// polyline vertex lying on the line (within tol of it) is entered in every
// mode, once per place along the line. R[3, capacity] receives x, y and,
// with a z row, the height interpolated along the crossed segment (-999999
// when an end of that segment has none; a vertex keeps its own).
void LNX_LINE_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 np, f64 xa, f64 ya, f64 xb,
                       f64 yb, i32 mode, f64* R, i32& count, i32 capacity, f64 tol, i32& status);
// LNX_LINE_POLYLINE with a status of its own, which it returns.
i32 LNX_LINE_POLYLINE_ENTRY(const f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 np, f64 xa, f64 ya,
                            f64 xb, f64 yb, i32 mode, f64* R, i32& count, i32 capacity, f64 tol);

// Crossings of the whole line A -> B with the polyline of points 1..np of
// P[n, *] whose row ib holds each vertex's bulge for the segment that starts
// there (|bulge| below 0.00001 or the no-value marker -999999: straight).
// A vertex within 0.0001 of the line counts as lying 0.0001 to its left;
// an arc touching the line within 0.001 gives one crossing. R[2, capacity]
// receives x and y.
void LNX_LINE_BULGE_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, i32 ib, i32 np, f64 xa, f64 ya,
                             f64 xb, f64 yb, f64* R, i32& count, i32 capacity, i32& status);
// LNX_LINE_BULGE_POLYLINE with a status of its own, which it returns.
i32 LNX_LINE_BULGE_ENTRY(const f64* P, i32 n, i32 ix, i32 iy, i32 ib, i32 np, f64 xa, f64 ya,
                         f64 xb, f64 yb, f64* R, i32& count, i32 capacity);

// Where the circle (centre (cx, cy), radius r) meets the horizontal line
// y = yl: k = 1 with both points (cx, yl) when it touches within tol, k = 0
// (nothing written) when it misses, else k = 2 with (cx + s, yl) and
// (cx - s, yl).
void LNX_CIRCLE_X_LEVEL(f64 cx, f64 cy, f64 r, f64 yl, f64& x1, f64& y1, f64& x2, f64& y2, f64 tol,
                        i32& k);

}  // namespace tarvik
