// The fillet arc at the vertex of two bulge segments, one of them an arc.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// A segment P -> Q of bulge b counts as straight when |b| < 1e-4 or |b| is
// null against |marker|.

// Where X lies on the segment P -> Q: a straight, X against its box
// (PLN_BBOX_TEST less one: 0 outside, 1 inside, 2 at P, 3 at Q); an arc,
// GPR_ARC_INTERIOR_TEST of X against it (1 at its clockwise start, 2 at its
// end, 3 within its sector, else 0).
i32 PCH_POINT_ON_BULGE_SEG(f64 px, f64 py, f64 qx, f64 qy, f64 bulge, f64 x, f64 y, f64 tol,
                           f64 marker);

// The length of the arc P -> Q of the bulge (CIR_ARC_LENGTH_CHORD, the
// shorter arc over the chord).
f64 PCH_BULGE_ARC_LENGTH(f64 px, f64 py, f64 qx, f64 qy, f64 bulge);

// 1 when the segments P1 -> V and V -> P3 continue each other at V (the
// second's direction point on the line of the first's), else 0.
i32 PCH_ALREADY_TANGENT(f64 x1, f64 y1, f64 vx, f64 vy, f64 x3, f64 y3, f64 b1, f64 b2, f64 marker,
                        f64 tol);

// The fillet of P1 -> V (bulge b1) and V -> P3 (b2): T1 on the first
// segment, T2 on the second, the fillet's bulge from T1 to T2, its signed
// distance from V and its length; T1 is the touching point nearer P1. A
// bulge below 1e-4 in magnitude is a straight. code 0 found; 1 the leg fell
// below half the least leg (least leg at least 0.1), or both segments are
// straights (no fillet of two straights is built here); -1 the segments
// continue each other at V, or no circle touches the straight at the leg's
// point and the arc. The outputs are written only for code 0.
void PCH_FILLET(f64 x1, f64 y1, f64 vx, f64 vy, f64 x3, f64 y3, f64 b1, f64 b2, f64 spare,
                f64 least, f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64& distance,
                f64& length, f64 marker, f64 tol, i32& code);

// The routine of the fillet export: PCH_FILLET relative to V with the
// tolerance 1e-5; V is added back to T1 and T2. Returns the code; the
// outputs are written only for code 0.
i32 PCH_FILLET_ENTRY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 b1, f64 b2, f64 spare,
                     f64 least, f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64& distance,
                     f64& length, f64 marker);

}  // namespace tarvik
