// Sampling an element's offset curve into rows of points and radii, and the
// three-point clothoid fit: the routines that only the kernel itself and the
// entry points call. CLO_FIT_3PT, which the transition, tangent-circle and
// route subsystems call, is declared in alignment/kernel/kernel.hpp, which
// this header includes.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Samples of the offset curve every step of the base curve, from the
// element's start, into rows[3, capacity + 1] (x, y, w; w the signed radius
// of the offset curve at the middle of the step to the next row, at the
// last point for the last row; negative when R1 < 0); n the rows written.
// Returns 0 done; 1 the end lies beyond capacity steps (capacity + 1 rows
// written, one when capacity < 1); -1 the element turns through more than
// 3.14 rad; -2 its offset reaches past the centre of curvature (nothing
// written). capacity must lie in 0 .. INT32_MAX - 1.
i32 ELM_SAMPLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 step, f64* rows,
               i32& n, i32 capacity);
// ELM_SAMPLE with the direction given as the point (XD, YD).
void ELM_SAMPLE_CORE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64 step,
                     f64* rows, i32& n, i32 capacity, i32& status);
// The offset curve replaced by one clothoid element through its two end
// points, whose end tangents meet where the offset curve's do; the element
// runs in the direction of travel. 0 fitted; 1 no clothoid fits (nothing
// written); 2 the element turns through more than 3.14 rad; 3 its offset
// reaches past the centre of curvature.
i32 ELM_FIT_OFFSET(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1f, f64& R2f,
                   f64& Lf, f64& Xf, f64& Yf, f64& DXf, f64& DYf);
// End points and tangent-intersection point of the offset curve: for
// |D| < 0.001 the Ls end, the Le end and V; otherwise the moved Le end, the
// moved Ls end and the meeting point of the moved end tangents. The
// evaluator's markers are not tested.
void ELM_OFFSET_TRIANGLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& x1,
                         f64& y1, f64& x2, f64& y2, f64& x3, f64& y3);
// Interior angles (radians) of the triangle P1 P2 P3, the largest one as pi
// minus the other two.
void CRV_FIT_PREPARE(f64 x1, f64 y1, f64& a1, f64 x2, f64 y2, f64& a2, f64 x3, f64 y3, f64& a3);
// Angles of the triangle Q R S with RS its longest side, from the height h
// of Q over RS: ar = asin(h/|QR|), as = asin(h/|QS|), aq = pi - ar - as.
// The third argument is not read.
void CRV_FIT_FOOT(f64 qx, f64 qy, f64 unused, f64& aq, f64 rx, f64 ry, f64 dqs, f64& ar, f64 sx,
                  f64 sy, f64 dqr, f64& as);
// Shape search on the clothoid of parameter A for the angle a3 at the
// tangent-intersection point and the chord-to-long-tangent ratio r: fail 1
// when no candidate reaches r.
void CRV_FIT_SOLVE(f64 A, f64 a3, f64 r, f64& t1, f64& R1, f64& t2, f64& R2, f64& x1, f64& y1,
                   f64& x2, f64& y2, f64& xv, f64& yv, i32& fail);
// The first of n grid candidates (tangent angles tau1, tau1 + pi - a3, tau1
// in steps of pi/n) whose ratio reaches r within tol: flag 1 with its
// stations, radii, points and tangent meeting point; flag 2 none.
void CRV_FIT_CASE_A(f64 A, f64 a3, f64 r, i32 n, f64& tau_lo, f64& tau_hi, f64& t1, f64& R1,
                    f64& t2, f64& R2, f64& x1, f64& y1, f64& x2, f64& y2, f64& xv, f64& yv,
                    i32& flag, f64 tol);
// Points of the clothoid of parameter A at the tangent angles tau1 and
// tau2, their stations and radii, and the meeting point of their tangents
// ((-1e9, -1e9) when parallel).
void CLO_TANGENTS_MEET(f64 A, f64 tau1, f64 tau2, f64& t1, f64& R1, f64& t2, f64& R2, f64& x1,
                       f64& y1, f64& x2, f64& y2, f64& xv, f64& yv);

}  // namespace tarvik
