// Arcs tangent to two lines through a point, by scaling: the routines of
// this topic that only the subsystem itself calls. Those that other
// subsystems and the entry points call are declared in
// alignment/vertex/vertex.hpp, which this header includes.
//
// A circle is a TangentCircleRecord of seven f64: centre, radius, T1 (on
// the back tangent), T2 (on the ahead tangent).
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The larger circle through P touching both tangents, by scaling the
// incircle of the triangle V, A', B' (A', B' 100 from V towards X1 and X2)
// about V: 0 with the circle; -1 P on one tangent line only, the circle
// touching that line at P (VTX_ARC_BY_START_POINT or _BY_END_POINT, R
// signed by the turn); 1 P outside the angle or equal to X2 (tolerance
// 1e-5); 2 X1, V, X2 make no angle or P lies on both tangent lines.
// Nothing is written on 1 and 2.
i32 VTX_ARCS_THROUGH_B_SOLVE(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py, f64& R,
                             f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y);

// P against the angle A -> V -> B, which turns clockwise (tolerance 1e-5):
// 1 right of both A -> V and V -> B (inside); 2 on the line A-V on A's side
// of V (inside the box of A-V, or A inside the box of P-V); 3 likewise on
// the line V-B on B's side; 0 otherwise.
i32 VTX_WEDGE_TEST(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64 px, f64 py);

// M: the midpoint of the points 100 from V towards A and towards B, a point
// of the bisector of the angle at V.
void VTX_BISECTOR_POINT(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64& mx, f64& my);

// The incircle of the triangle A, V, B: its centre where the bisectors at V
// and at A meet, its radius and its touching points T1 on A-V, T2 on V-B,
// T3 on B-A (the feet of the centre).
void VTX_INCIRCLE(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64& cx, f64& cy, f64& R,
                  f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& t3x, f64& t3y);

// The image of the circle (C, R, T1, T2) touching both tangents under the
// homothety about V that takes the nearer (NEAR) or the farther (FAR)
// crossing of the line V-P with the circle to P. A line V-P that misses
// the circle (by rounding, P on a tangent) takes the foot of C on it.
void VTX_ARC_SCALE_NEAR(f64 xv, f64 yv, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
                        f64 px, f64 py, f64& cxo, f64& cyo, f64& Ro, f64& t1xo, f64& t1yo,
                        f64& t2xo, f64& t2yo);
void VTX_ARC_SCALE_FAR(f64 xv, f64 yv, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
                       f64 px, f64 py, f64& cxo, f64& cyo, f64& Ro, f64& t1xo, f64& t1yo, f64& t2xo,
                       f64& t2yo);

// Signs the records of list[7, count] with P: T1 is put on the back
// tangent (tolerance 0.01), R is made positive exactly when the arc from T1
// through P to T2 turns clockwise, and when the last record negated is the
// second, the two records are exchanged.
void VTX_ARCS_ORIENT_B(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py, f64* list,
                       i32 count);

}  // namespace tarvik
