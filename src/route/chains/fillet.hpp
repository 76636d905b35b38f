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

// The search for a straight A -> V and an arc V -> B of bulge b: the leg
// point Ts on the straight, starting at the middle of A V and halved towards
// V, until a circle touching the straight at Ts and the arc's circle touches
// the arc within its span at Ta. The fillet's bulge from Ts to Ta (the
// shorter arc), its distance from V and its length. code 0 found; 1 the leg
// fell below m / 2 (also when a single circle misses the arc at every leg);
// -1 no circle touches the straight at Ts and the arc's circle. The outputs
// are written only for code 0.
void PCH_FILLET_ITERATE(f64 ax, f64 ay, f64 vx, f64 vy, f64 bx, f64 by, f64 b, f64 m, f64& tsx,
                        f64& tsy, f64& tax, f64& tay, f64& bulge, f64& distance, f64& length,
                        f64 tol, i32& code);

// The fillet among n tangent-circle records (rec[7, 2], first touching
// point on the first segment's circle): the first record whose radius is at
// least the chord of the segment it is picked on, whose arc ends on the
// second segment V -> P3 (its ends exchanged past half a circle) or, on the
// first segment P1 -> V, starts on it (else its ends exchanged). T1, T2 and
// the bulge from T1 to T2 (the shorter arc, positive when the centre lies
// left of T1 -> T2). code 0 taken, 1 none (nothing written).
void PCH_FILLET_PICK_ON_SECOND(f64 vx, f64 vy, f64 x3, f64 y3, f64 b2, const f64* recs, i32 n,
                               f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64 marker,
                               f64 tol, i32& code);
void PCH_FILLET_PICK_ON_FIRST(f64 x1, f64 y1, f64 vx, f64 vy, f64 b1, const f64* recs, i32 n,
                              f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& bulge, f64 marker,
                              f64 tol, i32& code);

// The circles touching circle 2 at the point where the ray from C2 through
// P meets it and touching circle 1 (CIR_TANGENT_CIRCLE_PT_CIRCLE with the
// circles exchanged), written to rec[7, 2] with each record's touching
// points exchanged so that the first lies on circle 1. Returns their count.
i32 PCH_TANGENT_CIRCLES_SWAPPED(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64 px,
                                f64 py, f64* recs, f64 tol);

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
