// Intersection of a straight line with one element: the routines that only
// the kernel itself and the entry points call. CLO_LINE_MEET (also called
// CLO_PROJECT_EXACT) and CLO_POINT_RELATION are declared in
// alignment/kernel/kernel.hpp, which this header includes.
//
// In the element's local frame its offset curve from the offset station lo
// to hi lies in the triangle of its chord P_lo P_hi and its end tangents,
// which meet in V: sides 1 (P_lo -> P_hi), 2 (P_hi -> V), 3 (V -> P_lo).
// Side codes against a directed line: 0 left, 1 right, 2 on it.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Offset points at lo, hi and (lo + hi)/2, and V where the tangents at lo
// and hi meet ((-1e9, -1e9) when they are parallel).
void CLO_CHORD_POINTS(const f64* EV, f64 lo, f64 hi, f64& x_lo, f64& y_lo, f64& x_hi, f64& y_hi,
                      f64& x_mid, f64& y_mid, f64& xv, f64& yv);
// How the line A-B passes the triangle: code 0 it misses; 12 the chord lies
// on it (Q1, Q2 = P_lo, P_hi); 23 side 2 lies on it (Q1 = Q2 = P_hi); 31
// side 3 (Q1 = Q2 = P_lo); 10 it crosses two sides, at Q1 and Q2. With
// code 12 or 10, Q1 is the one nearer A. When it meets one side only, Q1
// and Q2 are not written.
void CLO_LINE_MEET_TRIANGLE(f64 x_lo, f64 y_lo, f64 x_hi, f64 y_hi, f64 xv, f64 yv, f64 ax, f64 ay,
                            f64 bx, f64 by, f64 tol, f64& qx1, f64& qy1, f64& qx2, f64& qy2,
                            i32& code);
// The line a x + b y + c = 0 against the side (x1, y1)-(x2, y2) on the line
// a2 x + b2 y + c2 = 0: 10 they meet in (x, y) within the side's box widened
// by tol; 2 the lines coincide; 0 otherwise ((x, y) written only with 10,
// or when the lines meet outside the box).
void CLO_CHORD_MEET(f64 a, f64 b, f64 c, f64 x1, f64 y1, f64 x2, f64 y2, f64 a2, f64 b2, f64 c2,
                    i32& code, f64& x, f64& y, f64 tol);
// Two lines in a, b, c form met through their slope forms: flag 1 one point,
// 2 the same line, 0 parallel.
void CLO_CHORD_MEET_KB(f64 a, f64 b, f64 c, f64 a2, f64 b2, f64 c2, i32& flag, f64& x, f64& y);
// The offset-curve point (x, y) where the local tangent angle is tau, and
// its base station t = sqrt(2 tau) A.
void CLO_POINT_AT_ANGLE(f64 A, f64 tau, f64 e, f64& x, f64& y, f64& t);
// One crossing of the offset curve with the directed line Qa -> Qb by
// bisection of the offset station: BEFORE on [lo, hi] from the left side at
// lo to the right side at hi, AFTER from the right at lo to the left at hi,
// RISING and FALLING over the element's range, its slot-7 end left (RISING)
// or right (FALLING) of the line. The point (x, y) and station s of the last
// evaluation are written; flag 0 or 2 when the end hi (BEFORE) or lo
// (AFTER) already decides, else 1.
void CLO_LINE_ROOT_BEFORE(const f64* EV, f64 lo, f64 hi, f64 qax, f64 qay, f64 qbx, f64 qby,
                          i32& flag, f64& x, f64& y, f64& s, f64 tol);
void CLO_LINE_ROOT_AFTER(const f64* EV, f64 lo, f64 hi, f64 qax, f64 qay, f64 qbx, f64 qby,
                         i32& flag, f64& x, f64& y, f64& s, f64 tol);
void CLO_LINE_ROOT_RISING(const f64* EV, f64 qax, f64 qay, f64 qbx, f64 qby, i32& flag, f64& x,
                          f64& y, f64& s, f64 tol);
void CLO_LINE_ROOT_FALLING(const f64* EV, f64 qax, f64 qay, f64 qbx, f64 qby, i32& flag, f64& x,
                           f64& y, f64& s, f64 tol);

}  // namespace tarvik
