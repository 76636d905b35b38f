// Intersections of two elements: element 2 is sampled along its offset
// curve in element 1's local frame and each sample classified against
// element 1 (outside a band around it, on its centre side, on its outer
// side, on it); changes of side are refined by bisection on element 2's
// station, and points found close together are merged.
//
// Stations here are local offset stations of element 2 (from its slot 7 to
// its slot 8). A band is f64[6, 3]: per edge of element 1's widened
// triangle its two points and its slope form (x1, y1, x2, y2, k, b). A foot
// record is f64[8]: the foot on the offset curve, the base point, the
// centre of curvature and the unit forward tangent.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Crossing points of element 1 (R1 .. D1) and element 2 (R1b .. D2) into
// points[3, capacity] (x, y, local offset station on element 2), points
// equal within 1e-4 per axis stored once and the rest dropped when the list
// is full. Returns their number; -1 / -2 element 1 turns through more than
// 3.14 rad / has its offset past the centre of curvature; -3 / -4 element 2
// likewise. Coinciding elements give 0.
i32 ELM_X_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D1, f64 R1b, f64 R2b,
                  f64 Lb, f64 Xb, f64 Yb, f64 DXb, f64 DYb, f64 D2, f64* points, i32 capacity);
// The search in element 1's frame into work[3, cap]: count the points
// found, -1 when the two elements coincide.
void ELM_X_ELEMENT_SEARCH(const f64* EV1, const f64* EV2, i32& count, f64* work, i32 cap, f64 tol);
// Element 1's triangle (offset-curve ends S, E and the meeting point T of
// their tangents), each edge moved by widen to its left (the outside).
void ELM_X_BAND(const f64* EV1, f64 widen, f64* band);
// A local point of element 2 in element 1's frame.
void ELM_X_TO_FIRST_FRAME(const f64* EV1, const f64* EV2, f64 x, f64 y, f64& x1, f64& y1);
// Relation of two triangles: 3 the same corners (per axis within tol); 2
// the same two ends, in either order; 1 a corner of one on or in the other,
// or crossing edges; 11, 12, 21, 22 only an end shared (S1 = S2, S1 = E2,
// E1 = S2, E1 = E2); 0 apart.
i32 ELM_X_TRIANGLES(f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 t1x, f64 t1y, f64 s2x, f64 s2y, f64 e2x,
                    f64 e2y, f64 t2x, f64 t2y, f64 tol);
// Class of P (element 1's frame) against element 1: 0 outside the band or
// without a foot, 1 on the centre side, 2 on the outer side, 3 on it.
i32 ELM_X_EVAL(const f64* EV1, const f64* band, f64 px, f64 py, f64 tol);
// The nearest of up to three feet from P on element 1's offset curve, as a
// foot record; found false when there is none.
void ELM_X_FOOT(const f64* EV1, f64 px, f64 py, f64 tol, f64* rec, bool& found);
// The first foot from P at or after the station start, scanning the normals
// in steps of step up to hi.
void ELM_X_NORMAL_SCAN(const f64* EV1, f64 start, f64 hi, f64 step, f64 px, f64 py, f64 tol, f64& s,
                       bool& found);
// Halving of [a, b] to the normal through P, stopped when the half step
// falls below tol: the station s.
void ELM_X_NORMAL_HALVE(const f64* EV1, f64 a, f64 b, f64 px, f64 py, f64 tol, f64& s);
// Foot record of element 1 at the offset station s.
void ELM_LINE_RECORD(const f64* EV1, f64 s, f64* rec);
// Keeps in best the record whose foot is nearer to P (best first on a tie;
// cand when have is false).
void ELM_X_KEEP_NEAREST(f64* best, const f64* cand, f64 px, f64 py, bool& have);
// Appends (x, y, value) to list[3, cap] unless a stored point equals it per
// axis within tol; overflow 1 when it is new and the list is full.
void ELM_X_STORE(f64* list, i32& count, i32 cap, f64 x, f64 y, f64 value, f64 tol, i32& overflow);
// Joins points whose stations on element 2 lie less than 5 apart into one,
// element 2's point at their mean station.
void ELM_X_MERGE(const f64* EV1, const f64* EV2, f64* list, i32& count);
// The next event of the scan of element 2 from its station s: kind 1 a
// point on element 1 at sa; 2 a change of side between sa (class ca) and sb
// (class cb); 0 the end reached.
void ELM_X_SCAN(const f64* EV1, const f64* EV2, const f64* band, f64 s, f64 tol, f64& sa, i32& ca,
                f64& sb, i32& cb, i32& kind);
// Bisection of element 2's station between s (class c1) and s2 (class c2)
// to element 1: found with the point (element 1's frame) and its station m.
// Where the middle falls outside the band or has no foot, the bracket is
// searched again in finer steps for neighbouring samples on the two sides;
// found is false when none are left.
void ELM_X_BISECT(const f64* EV1, const f64* EV2, const f64* band, f64 s, i32 c1, f64 s2, i32 c2,
                  f64 tol, f64& x, f64& y, f64& m, bool& found);

}  // namespace tarvik
