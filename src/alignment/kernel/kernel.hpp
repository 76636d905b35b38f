// Alignment element kernel: what the transition, vertex-curve, tangent-circle,
// route and slope subsystems may call.
//
// An alignment element is one piece of a clothoid between two radii (one of
// them may be infinite) with a parallel offset. Conventions: x to the right,
// y up, angles in radians. A positive start radius R1 turns clockwise (centre
// of curvature right of the direction of travel), a negative one
// counter-clockwise; R2 is a magnitude; a radius above 999995 is a straight
// end, written as 1e20. The offset D is positive to the right of travel.
//
// The local clothoid of parameter A has its origin at the point of infinite
// radius, its x axis along the tangent there, and turns left as the station t
// (arc length from the origin) grows: radius A^2/t, tangent angle
// t^2/(2 A^2).
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- element record and evaluation layout -------------------------------

// ElementRecord: seven f64, 1-based slot numbers.
namespace er {
inline constexpr i32 kSize = 7;
inline constexpr i32 kR1 = 1;  // start radius, signed by the turn
inline constexpr i32 kR2 = 2;  // end radius, a magnitude
inline constexpr i32 kL = 3;   // length of the base curve
inline constexpr i32 kX = 4;   // start point
inline constexpr i32 kY = 5;
inline constexpr i32 kDX = 6;  // start tangent vector
inline constexpr i32 kDY = 7;
}  // namespace er

// ClothoidEvaluation: 36 f64 written by CLO_ELEMENT, 1-based slot numbers.
// The "Ls end" is the element end of larger radius (nearer the clothoid
// origin), the "Le end" the end of smaller radius.
namespace ev {
inline constexpr i32 kSize = 36;
inline constexpr i32 kA = 1;                   // clothoid parameter
inline constexpr i32 kLs = 2;                  // station of the Ls end
inline constexpr i32 kLe = 3;                  // station of the Le end; kFail: turns too far
inline constexpr i32 kHalfTurnStation = 4;     // 2.5065 A, tangent turned through about pi
inline constexpr i32 kFarStation = 5;          // 9.0378 A
inline constexpr i32 kOffset = 6;              // local offset e (> 0 away from the centre)
inline constexpr i32 kOffsetStationLs = 7;     // Ls + e tau(Ls)
inline constexpr i32 kOffsetStationLe = 8;     // Le + e tau(Le); kFail: offset past the centre
inline constexpr i32 kXQuarterTurn = 9;        // local x at station 1.77 A
inline constexpr i32 kYHalfTurn = 10;          // local y at station 2.5065 A
inline constexpr i32 kXThreeQuarterTurn = 11;  // local x at station 3.06 A
inline constexpr i32 kOrientation = 12;        // 1: element runs Ls -> Le, 2: Le -> Ls
inline constexpr i32 kLocalLsX = 13;           // local points (x, then y in the next slot)
inline constexpr i32 kLocalLsY = 14;
inline constexpr i32 kLocalLeX = 15;
inline constexpr i32 kLocalLeY = 16;
inline constexpr i32 kLocalVX = 17;  // tangent-intersection point; -1e9 when none
inline constexpr i32 kLocalVY = 18;
inline constexpr i32 kGlobalLsX = 19;  // the same points in the caller's frame
inline constexpr i32 kGlobalLsY = 20;
inline constexpr i32 kGlobalLeX = 21;
inline constexpr i32 kGlobalLeY = 22;
inline constexpr i32 kGlobalVX = 23;
inline constexpr i32 kGlobalVY = 24;
inline constexpr i32 kToGlobal = 25;     // c1..c6 in slots 25..30 (LIN_AFFINE_APPLY order)
inline constexpr i32 kToLocal = 31;      // c1..c6 in slots 31..36
inline constexpr f64 kFail = -999999.0;  // failure marker of slots 3 and 8

// Slot of the global x of the element's start and of its end (y follows).
inline constexpr i32 start_x_slot(f64 orientation) {
  return orientation == 2.0 ? kGlobalLeX : kGlobalLsX;
}
inline constexpr i32 end_x_slot(f64 orientation) {
  return orientation == 2.0 ? kGlobalLsX : kGlobalLeX;
}
}  // namespace ev

// ---- local clothoid series, points and offset stations ------------------

// Stations with q = t^2/A^2 up to this bound are evaluated by the seven-term
// series alone: there its first omitted term stays below half an ulp of x
// (the bound is reached at q = 1.059). Beyond it the series is continued to
// convergence, and for q > kCloPowerMaxQ the Fresnel integrals are evaluated
// by a continued fraction.
inline constexpr f64 kCloSeriesMaxQ = 1.05;
inline constexpr f64 kCloPowerMaxQ = 7.0;

void CLO_XY_SERIES(f64 A, f64 t, f64& x, f64& y);
void CLO_POINT_AT(f64 A, f64 s, f64 e, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy, f64& R);
void PLN_SEGS_LINE_MEET(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& xa,
                        f64& ya, f64& xb, f64& yb, f64& x, f64& y);

// ---- element record and evaluator ---------------------------------------

// Fills the ClothoidEvaluation EV[36] of an element; the direction is given
// as the point (XD, YD) = (X + DX, Y + DY). Failures are reported in the
// record only (ev::kLe, then ev::kOffsetStationLe, equal to ev::kFail).
void CLO_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV);

// ---- element reversal, mirror, similarity transform and end point -------

// End point of the base curve; the direction is the point (XD, YD). An
// element turning through more than 3.14 rad gets (-999999, -999999); an
// offset past the centre does not matter here.
void CLO_END_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64& x, f64& y);
// The element travelled backwards (D' = -D); returns 0. For an element
// turning through more than 3.14 rad the start and tangent vector are
// written as -999999. ELM_REVERSE keeps D and returns 1 (turning) or 2
// (offset past the centre) without writing anything.
i32 CLO_REVERSE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1r, f64& R2r,
                f64& Lr, f64& Xr, f64& Yr, f64& DXr, f64& DYr, f64& Dr);
i32 ELM_REVERSE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1r, f64& R2r,
                f64& Lr, f64& Xr, f64& Yr, f64& DXr, f64& DYr, f64& Dr);
// Mirror image across the line through two distinct points (ax, ay), (bx, by).
void ELM_MIRROR(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 ax, f64 ay, f64 bx, f64 by,
                f64& R1m, f64& R2m, f64& Lm, f64& Xm, f64& Ym, f64& DXm, f64& DYm);
// Image under the similarity taking segment A-B onto C-D, reflected when
// mirror is not 0; c1..c6 are the map in LIN_AFFINE_APPLY order.
void CRV_ELEMENT_TRANSFORM(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 ax, f64 ay,
                           f64 bx, f64 by, f64 cx, f64 cy, f64 dx, f64 dy, i32 mirror, f64& c1,
                           f64& c2, f64& c3, f64& c4, f64& c5, f64& c6, f64& R1t, f64& R2t, f64& Lt,
                           f64& Xt, f64& Yt, f64& DXt, f64& DYt);

}  // namespace tarvik
