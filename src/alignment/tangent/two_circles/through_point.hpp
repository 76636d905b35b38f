// Circles through a point tangent to two circles (TCC_THROUGH_POINT, in
// tangent.hpp): the relation of the circles, the local frame, the analysis
// of P against the circles and their common tangents, the concentric case
// and the validation of the results.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// The relation of two circles as a class (0 apart, 1 crossing, 2 touching
// outside, 3 one touching the other inside, 4 one inside the other) and a
// flag (2 identical, -1 concentric, class not written then; 0 otherwise);
// returns the PLN_CIRCLE_VS_CIRCLE code.
i32 TCC_CIRCLE_RELATION(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, i32& cls,
                        i32& flag);

// The two-circle local frame: circle 1 at (0, 0), circle 2 at (d, 0) (x from
// centre 1 to centre 2, y to its left), radii unchanged; P mapped and, when
// its y is negative, mirrored in the x axis (mirrored = 1). a1..b3 map local
// points back to the plane. Built as the rotation and translation it is, so
// that survey coordinates keep their digits.
void TCC_LOCAL_FRAME(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py, f64& X1,
                     f64& Y1, f64& R1, f64& X2, f64& Y2, f64& R2, f64& Px, f64& Py, f64& a1,
                     f64& a2, f64& a3, f64& b1, f64& b2, f64& b3, i32& mirrored);

// P against the circles (Pvs1, Pvs2: 0 outside, 1 on, 2 inside) and the
// common tangents of the local frame (So, Smi, Si, Smo: 2 left, 3 right or
// on, 0 not computed), U = 1 when the outer tangent exists and To.x < Px <
// T2o.x; the touching points in touch[16] (point_families.hpp, tp::).
void TCC_CCP_ANALYSE(f64 Px, f64 Py, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 tol,
                     i32 cls, i32& U, i32& Pvs1, i32& Pvs2, i32& So, i32& Smi, i32& Si, i32& Smo,
                     f64* touch);

// Concentric circles A (the larger) and B about one centre, P between them
// or on one of them (PvsA, PvsB: 0 outside, 1 on, 2 inside): the circles of
// radius (rA - rB)/2 through P filling the ring, sol1 left and sol2 right of
// the direction from P to the centre (one circle, copied, for P on a
// circle), each as centre, radius, touching point on A, touching point on B.
void TCC_CCP_CONCENTRIC(f64 cxA, f64 cyA, f64 rA, f64 cxB, f64 cyB, f64 rB, f64 px, f64 py,
                        i32 PvsA, i32 PvsB, f64* sol1, f64* sol2);

// Deletes every record with |R| above 10000 or not passing through P within
// max(0.001, tol); later records move down.
void TCC_CCP_VALIDATE(f64* records, i32& n, f64 px, f64 py, f64 tol);

// Appends the straight record of the chord P1 P2 (centre 999999 left of the
// chord's midpoint looking towards P1, R = 999999, touching points P1, P2);
// full = 1 and nothing written when n >= capacity, else full = 0.
void TCC_ADD_STRAIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64* records, i32& n, i32 capacity,
                      i32& full);

}  // namespace tarvik
