// Marching along the unit clothoid and writing it as points: the steps of
// the two point evaluators, the march that finds the tangent triangle of
// given angles, and the output of the mapped curve (plain or offset).
//
// The unit clothoid has the parameter A, its origin at the point of zero
// curvature, x along the tangent there, and turns counter-clockwise as the
// length s grows. Up to smax = 2.5065 A (tangent angle pi) points come from
// CLO_XY_SERIES; beyond it, up to lmax = 9.0378 A (tangent angle 13 pi),
// from running trapezoid sums of the Fresnel integrals in u = s / (sqrt(pi) A).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Step bounds: the march shares one counter over all its walks, each point
// output counts its own steps; re-establishing a running sum stops after
// kFresnelWalkMax steps.
inline constexpr i32 kMarchMaxSteps = 200000;
inline constexpr i32 kOutputMaxSteps = 400000;
inline constexpr i32 kFresnelWalkMax = 1000000;

// Status of CLO_MARCH_TO_ANGLE.
namespace march {
inline constexpr i32 kFound = 0;      // both angles met
inline constexpr i32 kStartOnly = 1;  // the angle at the origin already exceeds A1
inline constexpr i32 kFailed = 2;     // no triangle within the range or the step bound
}  // namespace march

// One series step forward: (xp, yp) = (x, y), s = s + ds; flag 1 with (x, y)
// kept when s > smax, else flag 0 and (x, y) the point at s.
void CLO_STEP_LENGTH(f64 A, f64& s, f64 ds, f64& xp, f64& yp, f64& x, f64& y, f64 smax, i32& flag);
// One series step back: (xp, yp) = (x, y), s = s - ds; flag 1 with (x, y)
// kept when s <= 0, else flag 0 and (x, y) the point at s.
void CLO_STEP_BACK(f64 A, f64& s, f64 ds, f64& xp, f64& yp, f64& x, f64& y, i32& flag);
// One trapezoid step of the running Fresnel sums X, Y (pc, ps the cosine and
// sine at the previous length; a walk from the origin starts them at 1 and
// 0): (xp, yp) = (x, y); when t + dt > tmax, flag 2 and nothing else changes
// (t included); otherwise t = t + dt, the sums grow by the trapezoid over the
// step h in u, (x, y) = scale (X, Y), flag 1.
void CLO_FRESNEL_STEP(f64& t, f64& X, f64& Y, f64& pc, f64& ps, f64 dt, f64 h, f64 scale, f64& xp,
                      f64& yp, f64& x, f64& y, f64 tmax, i32& flag);
// Repeats CLO_FRESNEL_STEP until its flag is 2 (t then the last length not
// beyond tmax), at most kFresnelWalkMax times; count is the number of calls.
void CLO_FRESNEL_WALK(f64& t, f64& X, f64& Y, f64& pc, f64& ps, f64 dt, f64 h, f64 scale, f64& xp,
                      f64& yp, f64& x, f64& y, f64 tmax, i32& flag, i32& count);

// The tangent triangle O', P, V on the clothoid of parameter A with the
// angle A1 (degrees) at O' and A2 at P within tol, marching in steps ds
// (A1 < A2 expected). s1 is the length of O', s2 the length of P less one
// step, smax = 2.5065 A; V the meeting point of the tangents ((-1e9, -1e9)
// when parallel). Past smax the march goes on with the trapezoid sums up to
// 9.0378 A. status march::kFound, kStartOnly (O' at the origin, only A2
// met) or kFailed (nothing else written then).
void CLO_MARCH_TO_ANGLE(f64 A1, f64 A2, f64 tol, f64 A, f64 ds, f64& s1, f64& s2, f64& smax,
                        f64& Ox, f64& Oy, f64& Px, f64& Py, f64& Vx, f64& Vy, i32& status);

// The clothoid of parameter A between the lengths s_start and s_end, walked
// in steps ds and mapped by X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3, as
// rows of table[2, capacity]: P1, then a point each time the mapped chords
// since the last row reach spacing, then P2. S and E are mapped points three
// steps from the ends on the end tangents. A full table sets overflow = 1
// and returns with count = capacity (S, E not written); capacity < 1 writes
// no row. The trapezoid sums are walked when s_end > 2.5065 A.
void CLO_OUTPUT_POINTS(f64 A, f64 s_start, f64 s_end, f64 ds, f64 a1, f64 a2, f64 a3, f64 b1,
                       f64 b2, f64 b3, f64 spacing, f64* table, i32& count, i32 capacity,
                       i32& overflow, f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64& Sx, f64& Sy, f64& Ex,
                       f64& Ey);
// The same curve offset by the distance offset, left of the direction of
// travel for side 1, right for any other side; S', E' are points of the
// offset curve on its end tangents, close to its ends. Same table rules.
void CLO_OUTPUT_OFFSET_POINTS(f64 A, f64 s_start, f64 s_end, f64 ds, f64 a1, f64 a2, f64 a3, f64 b1,
                              f64 b2, f64 b3, f64 spacing, f64* table, i32& count, i32 capacity,
                              i32& overflow, f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64& Sx, f64& Sy,
                              f64& Ex, f64& Ey, f64 offset, i32 side);

// Reverses the order of the columns first..last of table[ld, *].
void CLO_REVERSE_ROWS(f64* table, i32 ld, i32 first, i32 last);

}  // namespace tarvik
