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

// Local point (x, y) of the clothoid of parameter A at station t: the seven-term series of the
// Fresnel integrals up to q = t^2/A^2 = kCloSeriesMaxQ, beyond it the series continued to
// convergence and, past kCloPowerMaxQ, a continued fraction.
void CLO_XY_SERIES(f64 A, f64 t, f64& x, f64& y);
// The point of the offset curve (local offset e) at offset station s: the base point (x, y) at
// the matching base station, the offset point (xo, yo) e away from the centre of curvature
// (cx, cy) (towards it for e < 0), and the radius R there.
void CLO_POINT_AT(f64 A, f64 s, f64 e, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy, f64& R);
// Point (x, y), centre of curvature (cx, cy) and radius R of the clothoid of
// parameter A at station s, as CLO_POINT_AT with offset 0 gives them, but
// with the true radius A^2/s and its centre also within A * 1e-4 of the
// origin (where CLO_POINT_AT reports the straight's 1e20); s <= 0 gives the
// origin with radius 1e20.
void CLO_CENTRE_AT_STATION(f64 A, f64 s, f64& x, f64& y, f64& cx, f64& cy, f64& R);
// Meeting point (x, y) of the line P1P2 with the line P3P4; (-1e9, -1e9) when they are parallel
// or the same line. P1 and P3 are copied to (xa, ya) and (xb, yb).
void PLN_SEGS_LINE_MEET(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& xa,
                        f64& ya, f64& xb, f64& yb, f64& x, f64& y);

// ---- element record and evaluator ---------------------------------------

// Fills the ClothoidEvaluation EV[36] of an element; the direction is given
// as the point (XD, YD) = (X + DX, Y + DY). Failures are reported in the
// record only (ev::kLe, then ev::kOffsetStationLe, equal to ev::kFail).
void CLO_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV);
// CLO_ELEMENT for a caller that carries local points into the plane only:
// the same values in every slot but 9 to 11 and 31 to 36 (the map back into
// the local frame), which are not written: one of the two 6 x 6 systems of
// the maps, about half the cost, is not solved.
void CLO_ELEMENT_TO_GLOBAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV);
// CLO_ELEMENT for a caller that reads only the stations, the flags and the
// end and tangent-intersection points (slots 1 to 8 and 12 to 24, the same
// values); slots 9 to 11 and 25 to 36 are not written, and the two 6 x 6
// systems of the maps, most of the cost, are not solved.
void CLO_ELEMENT_ENDS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV);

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

// ---- queries on one element ---------------------------------------------
// An element is R1, R2, L, X, Y, DX, DY with the parallel offset D. A
// station s is the distance along the offset curve from the element's start
// (along the element itself for D = 0). Each routine evaluates its element
// itself; codes 2 / 3 (or -1 / -2) say that the element turns through more
// than 3.14 rad / that its offset reaches past the centre of curvature, and
// then nothing is written. Outputs not written keep the caller's values.

// Tangent-intersection point of the element, or for |D| >= 1e-4 of its
// offset curve (the end tangents moved parallel by |D|): 0; 1 turning; 2
// offset (nothing written).
i32 ELM_TANGENT_VERTEX(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& xt,
                       f64& yt);
// Offset point at station s: 0; 1 s lies outside the element by 1e-5 or
// more (or is not a number), or the element is shorter than 1e-4 (its start
// point) and s is not 0 within 1e-4; 2 turning; 3 offset. Written on 0 only.
i32 CLO_STATION_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                   f64& yo);
// Offset point, base radius (negated when R1 < 0; 1e20 near a straight end)
// and centre of curvature at station s: 0; 1 s outside the element (by
// 1e-5 or more); 2 turning; 3 offset. Written on 0 only. An element shorter
// than 1e-4 is its start point: s must be 0 within 1e-4 (else 1), the
// radius is R1's (1e20 for a straight), the centre |R1| beside the start on
// the side of the turn; 2 when its tangent vector is zero, 3 when the offset
// reaches that centre. The same holds for CLO_OFFSET_AT and
// CLO_OFFSET_AT_B.
i32 ELM_POINT_FRAME_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                       f64& yo, f64& R, f64& cx, f64& cy);
// Offset point (xo, yo), base point (x, y) and tangent vector (tx, ty) of
// length 10 along the direction of travel at station s, without a range
// test (beyond the element: the continued clothoid): 0; 2 turning; 3 offset;
// 1 only for an element shorter than 1e-4 and s not 0 within 1e-4.
i32 CLO_OFFSET_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                  f64& yo, f64& x, f64& y, f64& tx, f64& ty);
// Offset point, base radius signed like R1, centre of curvature and tangent
// vector of length 10 at station s, without a range test: 0; 2 turning; 3
// offset (nothing written); 1 as CLO_OFFSET_AT.
i32 CLO_OFFSET_AT_B(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                    f64& yo, f64& R, f64& cx, f64& cy, f64& tx, f64& ty);
// Station of the foot of the perpendicular from P on the offset curve (the
// first foot, from the start of the clothoid's range): 0; 1 no foot (P
// beyond the normals at both ends); 2 turning; 3 offset. s written on 0.
i32 CLO_STATION_OF_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px, f64 py,
                         f64& s);
// All feet of the perpendiculars from P on the offset curve into F[2, 3]
// (x, y; at most three, in the clothoid's station order): returns their
// number 0 to 3; -1 turning; -2 offset. Columns beyond the count are not
// written.
i32 CLO_NEAREST_TO(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px, f64 py,
                   f64* F);
// Meeting of the line through A and B (local coordinates of the evaluation
// EV[36]) with the element's local offset curve, by code: 0 none; 1 one
// point at the curve's slot-7 end and 2 at its slot-8 end (slot 1, stations
// not written for a side of the enclosing triangle on the line); 3 two
// points (both ends when the chord lies on the line); 4 one crossing, in
// both slots; 5 two crossings, or a crossing and the end on the line; 6 the
// line touches the curve, the touching point in both slots. Each point
// comes with its local offset station; tol is the side tolerance.
void CLO_LINE_MEET(const f64* EV, f64 ax, f64 ay, f64 bx, f64 by, i32& code, f64& x1, f64& y1,
                   f64& s1, f64& x2, f64& y2, f64& s2, f64 tol);
inline constexpr auto& CLO_PROJECT_EXACT = CLO_LINE_MEET;  // the name the tangent searches use
// Where the offset curve meets the line through A and B: 0 nowhere; 1 one
// point (x1, y1) (a touch, a curve end or A or B on the element; copied to
// point 2 for a touch); 2 one point reported in both (a crossing or a
// corner), or two points found at the ends and A, B; 3 two crossing points.
// in1, in2 = 1 when the point lies in the box of A-B (within 1e-9);
// -1 turning; -2 offset (nothing written). Points not named keep their
// values.
i32 CLO_POINT_RELATION(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 ax, f64 ay,
                       f64 bx, f64 by, f64& x1, f64& y1, i32& in1, f64& x2, f64& y2, i32& in2);
// The clothoid element from P1 to P2 whose end tangents meet near P3: its
// larger radius at the end of the longer tangent (a straight end there when
// a clothoid from a straight fits), its shape the first on a grid of pi/100
// in the tangent angle at that end whose chord-to-tangent ratio reaches the
// triangle's. 0 fitted: it starts at P1, ends at P2 and turns through pi
// minus the angle at P3; 1 (nothing written) the end angles are equal within
// 1e-6 (only an arc fits), the points are collinear, or no grid shape fits.
i32 CLO_FIT_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& R1, f64& R2, f64& L, f64& X,
                f64& Y, f64& DX, f64& DY);

// ---- circle, line and arc primitives ------------------------------------
// Lines in a, b, c form are a x + b y + c = 0 as PLN_LINE_ABC builds them.
// Outputs that a code says are not written keep the caller's values.

// Circle (cx, cy, r) against a line: code 0 with two points, the first the
// one farther along the line (as PLN_ABC_TWO_POINTS runs); 2 when the
// centre's distance equals r within 0.001 (both points the foot of the
// centre); 1 when the line misses or a = b = 0 (points not written).
void CIR_X_LINE_ABC(f64 cx, f64 cy, f64 r, f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2, f64& y2,
                    i32& code);
// Meeting point of two lines: flag 1 with (x, y); 0 parallel and apart, 2 the
// same line (x, y not written). |det| < 1e-6 counts as parallel unless the
// coefficient ratios disagree, when the point is computed after all; two
// distinct lines parallel to one axis give 0.
void PLN_LINES_MEET_ABC_B(f64 a1, f64 b1, f64 c1, f64 a2, f64 b2, f64 c2, i32& flag, f64& x,
                          f64& y);
// Circle against the segment P1P2: A = (xa, ya) starts as (-1e9, -1e9) and
// B as (1e9, 1e9); the line's points (A the one farther along P1 -> P2) are
// kept when they lie in the segment's box widened by tol: n = 2 both, n = 1
// only A (B keeps the discarded point) or only B (moved to A, B reset to
// (1e9, 1e9)), n = 0 neither (both keep the discarded points, or the
// markers when the line misses).
void CIR_X_LINE_IN_SEG(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& xa, f64& ya,
                       f64& xb, f64& yb, i32& n, f64 tol);
// Crossing points of two circles, the first left and the second right of
// C1 -> C2: flag 0 with both; 1 (nothing written) when the centres are equal
// within 1e-5 per axis or the circles do not cut (touching included, tested
// on the radii as passed, so negative radii are allowed).
void CIR_CIRCLES_MEET(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& x1, f64& y1, f64& x2,
                      f64& y2, i32& flag);
// Two circles with their crossing angle (degrees, 0 to 90, between the radii
// to the first point): code 0 two points and the angle; 1 touching from
// inside or outside within tol, or cutting in points closer than tol (angle
// 0, both points the contact point); 2 apart; 3 circle 1 inside circle 2 (or
// the same circle); 4 circle 2 inside circle 1 (angle -999999, points not
// written for 2 to 4). r2 < 0: (cx2, cy2) are the slope k and intercept b of
// the line y = k x + b (k above 1e6: the line x = b), answered as the circle
// against that line (codes 0 cut, 1 touch, 2 miss).
void CIR_X_CIRCLE_ANGLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& x1,
                        f64& y1, f64& x2, f64& y2, f64& angle, i32& code);
// Centre P + R * (unit left normal of P1 -> P2), R > 0 left, R < 0 right; P
// itself when |P1P2| <= 1e-5.
void VTX_ARC_CENTRE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R, f64& cx, f64& cy, f64 px, f64 py);
// Length of the arc of radius |R| from P1 to P2 whose centre lies left of
// P1 -> P2 for R > 0 and right for R < 0: the shorter arc, at most half the
// circle (a chord of 2|R| or longer gives the half circle pi |R|); 0 when the
// points are equal within 0.001 per axis or R = 0.
f64 CIR_ARC_LENGTH_CHORD(f64 R, f64 x1, f64 y1, f64 x2, f64 y2);
// Length of the arc that leaves P1 and reaches P2 with tangent (dx, dy),
// turning clockwise for R > 0 and counter-clockwise for R < 0 about the
// centre |R| right (R > 0) or left (R < 0) of that tangent: up to a full
// circle; 0 when the points are equal within 1e-4 per axis or R = 0.
f64 CIR_ARC_LENGTH_TO_END(f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64 dx, f64 dy);
// Middle point of the arc about C (radius |CP1|) that lies right of the chord
// P1 -> P2, i.e. runs counter-clockwise from P1 to P2; for a squared chord
// below 0.001 the point of the line through the chord's midpoint and C
// nearer that midpoint. Not written when that line misses the circle (P2
// far off it).
void CIR_ARC_MIDPOINT(f64 cx, f64 cy, f64 x1, f64 y1, f64 x2, f64 y2, f64& xm, f64& ym);
// P against the arc about C running counter-clockwise from T1 to T2: -2 T1
// and T2 not equidistant from C (within tol), -1 P off the circle, 1 P = T1,
// 2 P = T2 (per axis within tol), 0 T1 = T2 or P outside the arc, 3 P on it.
i32 CIR_ON_ARC_TEST_B(f64 cx, f64 cy, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64 px, f64 py, f64 tol);
// Interior angles in radians of the triangle P1 P2 P3, each written after
// its point; a1 + a2 + a3 = pi. Three points on one line get the answers of
// PLN_TRI_ANGLES_DEG by position (0, pi, 0 for P2 between the others).
void ELM_VERTEX_ANGLE(f64 x1, f64 y1, f64& a1, f64 x2, f64 y2, f64& a2, f64 x3, f64 y3, f64& a3);
// Corner of two offset directions: theta1 = the counter-clockwise angle from
// V -> A to V -> B, theta2 = the one from B -> F to B -> V; Q1 = P1 + d1 along
// P1 -> P2 turned counter-clockwise by theta1, Q2 = P2 + d2 along P2 -> P1
// turned by theta2; R1 is 0.9999999776482582 right of Q1 -> P1 at Q1, R2 the
// same distance left of Q2 -> P2 at Q2; S the meeting point of the lines
// Q1R1 and R2Q2, (-1e9, -1e9) when they are parallel.
void PLN_CORNER_OFFSETS(f64 x1, f64 y1, f64 d1, f64 x2, f64 y2, f64 d2, f64 vx, f64 vy, f64 ax,
                        f64 ay, f64 bx, f64 by, f64 fx, f64 fy, f64& q1x, f64& q1y, f64& r1x,
                        f64& r1y, f64& q2x, f64& q2y, f64& r2x, f64& r2y, f64& sx, f64& sy);

// ---- tangent circles and common tangents --------------------------------
// TangentCircleRecord: seven f64 cx, cy (centre), R (radius), t1x, t1y and
// t2x, t2y (the touching points on the first and the second given object);
// a list is f64 [7, count], records from 1. Radii come out positive.
namespace tc {
inline constexpr i32 kSize = 7;
inline constexpr i32 kCX = 1;
inline constexpr i32 kCY = 2;
inline constexpr i32 kR = 3;
inline constexpr i32 kT1X = 4;
inline constexpr i32 kT1Y = 5;
inline constexpr i32 kT2X = 6;
inline constexpr i32 kT2Y = 7;
}  // namespace tc

// Circles touching the line L (through P1, P2) at its point P and touching
// the circle (cx, cy, r); each solution is (touching point on the circle,
// centre, radius). L misses the circle: 2 (solution 1 encloses the circle,
// solution 2 touches it from outside); L touches it: 1 (solution 1 only,
// the outside circle); L cuts it: 2 (P outside: two outside circles, one on
// each side of L; P inside: two circles inside the given one; P on the
// circle: both are the point circle of radius 0 at P). A solution whose
// circle degenerates into L itself (only for tol <= 0) gets radius 999999
// at the foot of the centre. Solutions not counted are not written.
i32 CIR_TANGENT_LINE_PT_CIRCLE(f64 lx1, f64 ly1, f64 lx2, f64 ly2, f64 px, f64 py, f64 cx, f64 cy,
                               f64 r, f64& tx1, f64& ty1, f64& xx1, f64& xy1, f64& R1, f64& tx2,
                               f64& ty2, f64& xx2, f64& xy2, f64& R2, f64 tol);
// Circles touching circle 1 at T (the point where the ray from C1 through P
// meets it) and touching circle 2, written to rec[7, 2]; returns their count.
// 0 for identical circles (nothing written); concentric circles: the two
// circles of CIR_TANGENT_SAME_CIRCLE, 2; P on the line of centres (within
// tol): those of CIR_TANGENT_ON_CENTRE_LINE; otherwise those of
// CIR_TANGENT_LINE_PT_CIRCLE on the tangent of circle 1 at T. In the first
// two cases t1 is P itself. Record 2 is written only for a count of 2.
i32 CIR_TANGENT_CIRCLE_PT_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py,
                                 f64* rec, f64 tol);
// The case of P on the line of centres: the circles on the diameters from P
// to U1, U2, where that line meets circle 2 (U1 the farther along C1 -> C2),
// as (centre, radius, touching point on circle 2) in A and B. count 0 for
// identical circles (nothing written), 2 normally, 1 when one diameter is 0
// within tol (A and B then both hold the other circle). Concentric circles
// are answered by CIR_TANGENT_SAME_CIRCLE.
void CIR_TANGENT_ON_CENTRE_LINE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py,
                                f64& acx, f64& acy, f64& aR, f64& at2x, f64& at2y, f64& bcx,
                                f64& bcy, f64& bR, f64& bt2x, f64& bt2y, f64 tol, i32& count);
// Concentric circles: the two circles centred on the ray from C1 through P
// (+x when P is the centre) that fill the ring between them, radius
// |r1 - r2|/2 (A) and (r1 + r2)/2 reaching across the centre (B), each with
// its touching point on circle 2. Nothing written for r1 = r2. Arguments 4
// and 5 (the second centre) are not read.
void CIR_TANGENT_SAME_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 unused1, f64 unused2, f64 r2, f64 px,
                             f64 py, f64& acx, f64& acy, f64& aR, f64& at2x, f64& at2y, f64& bcx,
                             f64& bcy, f64& bR, f64& bt2x, f64& bt2y);
// Outer common tangent of two circles lying left of C1 -> C2, as its touching
// points t1 on circle 1 and t2 on circle 2; radii equal within tol give the
// tangent parallel to C1C2. Not written when one circle lies inside the
// other (no outer tangent).
void CIR_TANGENT_LINES(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& t1x, f64& t1y,
                       f64& t2x, f64& t2y, f64 tol);
// Inner common tangent through the point dividing C1C2 in the ratio r1 : r2:
// t1 on circle 1 right of C1 -> C2, t2 on circle 2 left of it. Not written
// when the circles overlap (no inner tangent).
void CIR_TANGENT_INNER(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& t1x, f64& t1y,
                       f64& t2x, f64& t2y, f64 tol);
// Measures of a circle pair: d = |C1C2|, e3 = r1 + r2 - d, e1 = 2 r1 - e3,
// e2 = 2 r2 - e3, e4 = r1 + r2 + d, and the length of the outer common
// tangent between its touching points (-999999 when one circle lies inside
// the other).
void CIR_TRIANGLE_RADII(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& e1,
                        f64& e2, f64& e3, f64& e4, f64& tlen, f64& d);
// Negates R of every record of list[7, count] whose arc running
// counter-clockwise from t1 to t2 contains P (CIR_ON_ARC_TEST_B answers 3,
// tolerance 0.001). Nothing for count <= 0.
void VTX_ARCS_ORIENT(f64 px, f64 py, f64* list, i32 count);
// Deletes every record whose centre equals an earlier record's centre per
// axis within tol (later records move down); count updated and returned.
i32 VTX_ARCS_DEDUP(f64* list, i32& count, f64 tol);

// ---- clothoids leaving a straight ---------------------------------------
// A clothoid from a straight (the line P1 -> P2, travelled that way, start S
// on it) into a circle of signed radius R (> 0 turning clockwise, the centre
// right of the straight). The outputs of every construction, in order: the
// end-circle centre (cx, cy); the point (nx, ny) where the end normal crosses
// the straight ((-1e9, -1e9), with n = -1e9, when the normal runs parallel to
// it, at a tangent angle of pi/2); the shift p of the end circle off the
// straight; the length n of the end normal from the end point to (nx, ny),
// negative past pi/2 where the crossing lies behind; the element
// R1 = +-1e20 (sign of R), R2 = |R|, L, X, Y = S and either the
// tangent-intersection point (tix, tiy) or the tangent vector DX, DY towards
// it. P1 and P2 must be distinct.

// Main values of the unit clothoid (A = 1) whose end tangent angle is tau,
// in table[14]: slots as named in namespace me. Every length scales with A.
namespace me {
inline constexpr i32 kSize = 14;
inline constexpr i32 kTau = 1;           // tau
inline constexpr i32 kSigma = 2;         // atan(y/x), direction of the chord
inline constexpr i32 kChord = 3;         // sqrt(x^2 + y^2)
inline constexpr i32 kShortTangent = 4;  // y / sin(tau)
inline constexpr i32 kLongTangent = 5;   // start to the tangent-intersection point
inline constexpr i32 kNormalX = 6;       // where the end normal crosses the start tangent
inline constexpr i32 kNormalLength = 7;  // y / cos(tau)
inline constexpr i32 kShift = 8;         // yM - R
inline constexpr i32 kX = 9;             // end point
inline constexpr i32 kY = 10;
inline constexpr i32 kLength = 11;   // sqrt(2 tau)
inline constexpr i32 kRadius = 12;   // 1 / L
inline constexpr i32 kCentreX = 13;  // centre of the end circle
inline constexpr i32 kCentreY = 14;
}  // namespace me
// tau <= 0 gives L = 0 and the radius of the clothoid's origin (1e20).
void CLO_MAIN_ELEMENTS(f64 tau, f64* table);
// The clothoid from S with end tangent angle tau into radius R, laid by the
// main values scaled to |R|. tau <= 0, R = 0, or an angle so small that the
// unit clothoid's end cannot leave its origin give the zero-length element
// (L = 0, p = n = 0, (nx, ny) = S, the centre |R| beside S, (tix, tiy) the
// point 10 + |P1P2| ahead of S on the straight).
void CLO_BY_ANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 tau, f64 R, f64& cx, f64& cy,
                  f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                  f64& tix, f64& tiy);
// The clothoid of length L from S into radius R: 0 built; 1 (nothing
// written) when tau = L/(2|R|) exceeds 3.13 or is not a number. L < 0.1
// gives the zero-length element R1 = +-1e9, L = 0, centre |R| beside S,
// DX, DY = (10 + |P1P2|) along the straight.
i32 CLO_BY_LENGTH_RADIUS(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 L, f64 R, f64& cx,
                         f64& cy, f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& Lo,
                         f64& X, f64& Y, f64& DX, f64& DY);
// The clothoid from S into radius R whose end circle stands off the straight
// by the shift p (in: wanted, out: built): 0 built; 1 (nothing written) when
// p is not positive (or not a number) or no tangent angle below 3.13 has
// that shift (R = 0).
i32 ELM_CLOTHOID_BY_RATIO(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 R, f64& cx, f64& cy,
                          f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X,
                          f64& Y, f64& DX, f64& DY);
// Tangent angle of the clothoid from a straight into radius R whose shift is
// p, by halving the station of the clothoid of parameter 30 (at most 100
// halvings, ratio tolerance 1e-11); 10 when none is found.
f64 ELM_TAU_FROM_RATIO(f64 p, f64 R);
// The clothoid of length L into radius |R| laid from P2 towards P1, turning
// to the side of the line where C lies for R > 0 (clockwise when C is right
// of P2 -> P1 or on the line) and away from it for R < 0, moved so that its
// end circle's centre is C.
// Returns 21 (nothing written) when L/(2|R|) >= pi; otherwise 0 with the
// moved element described from its circle end (CLO_REVERSE: R2' = 1e20),
// the moved crossing (nx, ny), shift and normal length, and the line's
// points moved the same way (q1 from P1, q2 from P2).
i32 ELM_CLOTHOID_AT_RADIUS(f64 cx, f64 cy, f64 L, f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64& nx,
                           f64& ny, f64& p, f64& n, f64& R1r, f64& R2r, f64& Lr, f64& Xr, f64& Yr,
                           f64& DXr, f64& DYr, f64& q1x, f64& q1y, f64& q2x, f64& q2y);
// The longest clothoid from a straight into radius R > 0 (end tangent angle
// 3.13): Lmax = 6.26 R, its shift p and Rp = R + p. Returns 0.
i32 ELM_MAX_CLOTHOID_SHIFT(f64 R, f64& Lmax, f64& p, f64& Rp);

// ---- transition parameter limits and egg shapes -------------------------

// Whether two clothoids of lengths L1, L2 meeting without an arc fit the
// vertex V between the back point P1 and the ahead point P2 at radius R:
// W = 2 R (pi - e), e the interior angle at V, is written; returns 1 when
// W < L1 + L2 (or W is not a number), else 0.
i32 ELM_VERTEX_FEASIBLE(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64 R,
                        f64& W);
// The admissible intermediate radii joining circle 1 and circle 2, as up to
// three (low, high) columns of ranges[2, 3] (an open end is 1e20), margins
// a = (R1 + R2) 0.0005; returns their count. 0 (nothing written) for
// identical or concentric circles.
i32 ELM_CIRCLE_PAIR_RANGES(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64* ranges);
// Bounds of a clothoid length between the radii RA and RB (the larger capped
// at 1e5, so a straight 1e20 counts as 1e5): LMIN = min(1, Rmax / 1000),
// LMAX = 6.26 Rmin (1 - Rmin / Rmax). Returns 0; the radii must be positive.
i32 ELM_CLOTHOID_LENGTH_BOUNDS(f64 RA, f64 RB, f64& LMIN, f64& LMAX);
// Bracket of a search on a clothoid length into radius R: LO = max(10 Q,
// 3.466666539510091e-5 R), at least 1; HI = 6.24 R. Returns 0.
i32 ELM_LENGTH_BRACKET(f64 R, f64 Q, f64& LO, f64& HI);
// Egg ratio of a radius ratio k = Rbig / Rsmall >= 1: on the clothoid of
// parameter 30, the distance between the centres of curvature at station
// s0 = 2.5065 * 30 and at s0 / k, divided by the radius at s0 / k (the
// clothoid's own radius and centre at every ratio, CLO_CENTRE_AT_STATION:
// q(k) stays below 1 - 1/k, about 1 - 2.158 / k for large k).
void CCT_EGG_RATIO(f64 k, f64& q);
// Set-up of a march along the clothoid of parameter A: z1 to z9 are written
// as 0, S = sqrt(pi) A, eS = e / S, H = 2.5065 A (tangent angle pi) and Smax
// the station where the tangent angle reaches (2u + 1) pi (u clamped to 0..6;
// 9.0378 A for u = 6).
void CLO_FRESNEL_SETUP(f64 A, f64& z1, f64& z2, f64& z3, f64& z4, f64& z5, f64 e, f64& eS, f64& S,
                       f64& z6, f64& z7, f64& z8, f64& z9, i32 u, f64& H, f64& Smax);
// Stations s1 and s2 = k s1 on the clothoid of parameter A with
// |M1 M2| / R(s1) = target within 1e-12 (M the centres of curvature, from
// CLO_CENTRE_AT_STATION, so also near the origin), by
// halving steps from s2 = 2.5065 A; the step sequence ends when it can no
// longer move s1 (about 1100 steps). Writes the centres M1, M2, the points
// P1, P2, the stations, (c1x, c1y) = P1, (c2x, c2y) = the point on the
// tangent at P2 1 to the left of P2 -> M2, and T, where the tangents at P1
// and P2 meet ((-1e9, -1e9) when parallel).
void CLO_BY_FRESNEL(f64 A, f64 k, f64 target, f64& M1x, f64& M1y, f64& P1x, f64& P1y, f64& M2x,
                    f64& M2y, f64& P2x, f64& P2y, f64& s1, f64& s2, f64& c1x, f64& c1y, f64& c2x,
                    f64& c2y, f64& Tx, f64& Ty);

// ---- arc and segment point queries --------------------------------------

// The point of the arc over the chord P1 -> P2 with bulge b (counter-clockwise
// for b > 0) nearest to P, and its signed distance (positive right of the
// direction of travel P1 -> P2, tolerance 0.001): 1 with the point on the
// arc; P at the centre gives P1 at distance |R| (negative for b > 0); P on
// the circle gives P itself at distance 0, result 1 on the arc and 0 off it.
// Otherwise 0 (nothing written) when neither point of the line PC on the
// circle lies on the arc. b = 0 is the straight segment: its foot, 1 when on
// the segment, else 0 (nothing written).
i32 CIR_ARC_NEAREST(f64 x1, f64 y1, f64 x2, f64 y2, f64 b, f64 px, f64 py, f64& xn, f64& yn,
                    f64& dist);

}  // namespace tarvik
