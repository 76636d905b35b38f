// Crossings of two profile lines: where, in the vertical plane of the first
// line's chord (the distance along the chord against the elevation), the
// elevation curves of the two lines cross, with the elevation and the plan
// position of each crossing on both lines; and the merge of two lines into
// one point table with the crossings entered into both.
//
// A profile line is f64[3, n]: x, y (plan), z per vertex. A crossing row is
// f64[5, *]: z, x1, y1 (on the first line), x2, y2 (on the second).
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the local copies of the lines and of the crossing records.
inline constexpr i32 kProfileVertices = 5000;
inline constexpr i32 kProfileCrossings = 5000;

// The similarity taking P1 to Q1 and P2 to Q2 (turning left of P2 -> P1 onto
// left of Q2 -> Q1; side != 0 mirrors), as X = a1 x + a2 y + a3,
// Y = b1 x + b2 y + b3; flag 1 (coefficients unset) when P1 and P2 (or Q1
// and Q2) are too close for a frame.
void PRX_LOCAL_FRAME(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 q1x, f64 q1y, f64 q2x, f64 q2y,
                     i32 side, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3, i32& flag);
// The crossings of the segments of table 1 (x row ix1, y row iy1, n1 points)
// with those of table 2, in the order of the segments of table 1 and within
// one of those of table 2: records[5, cap] (code, i, i + 1, k, k + 1) and the
// meeting points pts[2, cap]; overflow 1 when a crossing found no room (the
// search stops there). Segment pairs whose boxes lie apart are found through
// a grid of table 2's segments; the same as PRX_CROSSINGS_plain.
void PRX_CROSSINGS(const f64* t1, i32 ld1, i32 ix1, i32 iy1, i32 n1, const f64* t2, i32 ld2,
                   i32 ix2, i32 iy2, i32 n2, i32* records, f64* pts, i32& count, i32 cap,
                   i32& overflow);
void PRX_CROSSINGS_plain(const f64* t1, i32 ld1, i32 ix1, i32 iy1, i32 n1, const f64* t2, i32 ld2,
                         i32 ix2, i32 iy2, i32 n2, i32* records, f64* pts, i32& count, i32 cap,
                         i32& overflow);
// The meeting point (local x, y, z) of two overlapping segments A-B and C-D.
void PRX_CROSS_POINT(f64 ax, f64 ay, f64 az, f64 bx, f64 by, f64 bz, f64 cx, f64 cy, f64 cz, f64 dx,
                     f64 dy, f64 dz, f64& x, f64& y, f64& z);

}  // namespace tarvik
