// Circle-to-circle transitions: what the vertex-curve and tangent-circle
// subsystems and the entry points may call.
//
// Conventions: x to the right, y up, angles in radians. Elements are
// ElementRecords (alignment/kernel/kernel.hpp): R1 signed (> 0 turning
// clockwise, the centre of curvature right of the direction of travel),
// R2 a magnitude, L, the start point X, Y and a start tangent vector DX, DY
// whose length means nothing (1 for a clothoid leaving a circle, 10 for a
// zero-length element, the distance to the tangent-intersection point for a
// reversed one). A radius above 999995 is a straight end.
//
// Radius ratios: the largest length of a clothoid between two radii and the
// egg window use the clothoid's own radius at every ratio
// Rbig / Rsmall, also above about 25000 (a circle into a straight or a very
// flat circle): LMAX = 2.5065^2 Rsmall (1 - Rsmall / Rbig) throughout.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Status codes of the clothoid leaving or reaching a circle.
namespace cct {
inline constexpr i32 kOffCircle = -1;      // the start point is not on the circle
inline constexpr i32 kTooLong = 1;         // L > LMAX
inline constexpr i32 kTurnsTooFar = 2;     // the element turns through more than 3.14 rad
inline constexpr i32 kOffsetRejected = 3;  // the evaluator refuses the offset (never at offset 0)
inline constexpr i32 kBadInput = 4;        // turn code, radius, length or a value refused
// Status codes of the egg.
inline constexpr i32 kNoEgg = 1;      // the centre distance lies outside the open window
inline constexpr i32 kBadRadius = 2;  // a radius not positive or not finite
// Status codes of a clothoid shape carried onto a chord.
inline constexpr i32 kFitBothStraight = 1;  // both ends straight: no shape
inline constexpr i32 kFitNotBuilt = 2;      // the shape cannot be built (too long, turns too far)
inline constexpr i32 kFitNoChord = 3;       // P1 = P2, or the shape spans no chord (L below 0.1)
inline constexpr i32 kFitBadInput = 4;      // T, a radius, L or a value refused
// Status codes of the clothoid with a given start radius between two points.
inline constexpr i32 kAuxFitFailed = 1;  // a three-point fit failed, or no vertex within the bound
inline constexpr i32 kAuxBadInput = 2;  // P1 = P2, no direction, V not positive, a value not finite
}  // namespace cct

// The clothoid of length L that leaves the circle (XC, YC, RC) at the start
// point (XS, YS) and runs towards the end radius R2. Turn code T: 1 or -1
// clockwise (the circle's centre right of the direction of travel,
// E.R1 = +RC), 2 or -2 counter-clockwise (E.R1 = -RC); T > 0 also demands
// that the start lies on the circle within 0.001, T < 0 takes the tangent
// perpendicular to the line start -> centre wherever the start lies.
// |L| < 0.1 gives the zero-length element at the start (tangent vector of
// length 10, (XE, YE) R2 from the start towards the centre; LMAX not
// written). Otherwise LMAX = 2.5065^2 Rsmall (1 - Rsmall / Rbig) of the two
// radii is written, and E is the clothoid with a unit start tangent and
// (XE, YE) the centre of curvature at its end (the circle of radius R2 it
// reaches; about 1e20 away for a straight end).
// Returns 0; -1 the start is off the circle (T > 0 only; nothing written);
// 1 L > LMAX (only LMAX written); 2 the element turns through more than
// 3.14 rad and 3 the evaluator refuses its offset (LMAX and E written, not
// (XE, YE)); 4 (nothing written) T is not 1, -1, 2 or -2, RC or R2 is not
// positive, L <= -0.1, a value is not finite, or the start lies within 1e-6
// of the centre.
i32 CCT_CLOTHOID_FROM_CIRCLE(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L,
                             f64& LMAX, f64& XE, f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX,
                             f64& EY, f64& EDX, f64& EDY);

// The factor F that turns the larger radius into the largest length of a
// clothoid between two radii in the ratio K = Rbig / Rsmall >= 1 (the LMAX
// of CCT_CLOTHOID_FROM_CIRCLE is Rbig F): on the clothoid of parameter 30,
// s0 = 2.5065 * 30 (tangent angle about pi) and s1 = s0 / K,
// F = (s0 - s1) / R(s1) with the clothoid's radius R(s1) = 900 / s1 (1e20
// for s1 = 0). Rbig F = 2.5065^2 Rsmall (1 - 1/K). No status.
void CCT_LENGTH_LIMIT_FACTOR(f64 K, f64& F);

// The clothoid of length L that ARRIVES on the circle (XC, YC, RC) at
// (XS, YS): T = 1 arrives turning clockwise, every other value (-1, 2, 0
// ...) counter-clockwise, so that T = -1 turns the other way from
// CCT_CLOTHOID_FROM_CIRCLE's -1. The start is always tested. E starts at the
// far end, where its radius is R2 (E.R1 = +R2 arriving clockwise, -R2
// counter-clockwise; E.R2 = RC), and ends at (XS, YS); (XE, YE) is the centre
// of curvature at that far end. The codes of CCT_CLOTHOID_FROM_CIRCLE (4
// never for the turn code); E is written on 0 only, LMAX and (XE, YE) as
// there.
i32 CCT_CLOTHOID_TO_CIRCLE(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64 L, f64& LMAX,
                           f64& XE, f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY,
                           f64& EDX, f64& EDY);

// The egg: one clothoid joining circle 1 (X1, Y1, R1) and circle 2
// (X2, Y2, R2) when one lies inside the other, its radius running from the
// larger radius to the smaller. With k = Rbig / Rsmall the egg exists for
// centre distances d in the open window DMIN < d < DMAX, DMAX = (1 - 1/k)
// Rbig (touching inside) and DMIN = Rbig q(k) (CCT_EGG_RATIO; the clothoid
// at its longest turns through about 3.1413 rad, beyond the 3.14 rad the
// element evaluator accepts once k exceeds about 50). E1 runs from circle 1
// to circle 2, E2 is its mirror image across the line of centres (also
// from circle 1 to circle 2): with circle 1 the larger, E1.R1 = +Rbig
// (clockwise), E1.R2 = Rsmall; with circle 2 the larger, E1.R1 = -Rsmall,
// E1.R2 = Rbig; E2.R1 has the other sign. Both start with their centre of
// curvature at circle 1's centre and end with it at circle 2's, so that
// position, heading and curvature agree with the circles at both joints.
// Circles touching inside (within 1e-6): two zero-length elements at the
// touching point with opposite tangent vectors of length 10, E1.R1 = +R1,
// E2.R1 = -R1, both R2 = R2, and DMAX = DMIN = 0.
// Returns 0; 1 no egg (concentric, equal radii, cutting, apart, touching
// outside, or d outside the window): DMAX and DMIN written, E1 and E2 not;
// 2 (nothing written) a radius is not positive or not finite.
i32 CCT_EGG(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& DMAX, f64& DMIN, f64& E1R1,
            f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
            f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// The length L of the clothoid that leaves the shift (clearance) P between
// the radii R1 and R2 (either order): P = Rbig - Rsmall - (distance of the
// centres) of the two nested circles it joins. Rbig above 999990 is a
// straight: the clothoid from a straight into Rsmall whose circle stands P
// off the straight, and P is rewritten with the shift of the clothoid built
// (equal to the given one within its tangent-angle search). Returns 0 with
// L written (P within 1e-6 of 0 between two circles: L = 0); 1 (L
// untouched) no such clothoid: a shift at or beyond the longest admissible
// clothoid (tangent angle 3.13 rad from a straight, the egg window between
// circles), a negative shift, or one above Rbig - Rsmall; 2 (nothing
// written) a radius is not positive or not a number, or the smaller one is
// infinite.
i32 CCT_LENGTH_FOR_SHIFT(f64 R1, f64 R2, f64& L, f64& P);

// Status codes of the U and S connections through a straight.
namespace suc {
inline constexpr i32 kFirstTooLong = 1;   // L1 + T >= 6.28 R1, or clothoid 1 cannot be laid
inline constexpr i32 kSecondTooLong = 2;  // (reversed forms) L2 + T >= 6.28 R2
inline constexpr i32 kOvershoot = 5;      // the shortest trial clothoid carries the centre beyond
inline constexpr i32 kShortfall = 6;      // the longest trial clothoid leaves the centre short
}  // namespace suc

// The U connection with SIDE = 1: circle 1 (x1, y1, R1) - clothoid of the
// given length L1 from R1 to a straight - the straight of length T (none for
// T <= 0) - clothoid from the straight to R2, of the length solved - circle 2
// (x2, y2, R2). Both clothoids turn clockwise (E1.R1 = +R1, E1.R2 = 1e20;
// E2.R1 = +1e20, E2.R2 = R2). The second length is halved in the bracket
// [max(1, 3.4667e-5 R2), 6.24 R2] until the end centre lies within tol of
// C2's distance from C1, or until the bracket cannot be halved further; the
// route is then turned and scaled about C1 so that it ends exactly on
// circle 2 (lengths and radii carry the factor d12 / |C1 C|, within
// tol / d12 of 1). Returns 0; 1 L1 + T >= 6.28 R1 (also a negative T), or
// clothoid 1 cannot be laid (it would turn through pi or more); 5 even the
// shortest trial clothoid carries the end centre beyond C2's distance (for
// instance one circle inside the other, or coincident centres); 6 even the
// longest leaves it short, the bracket is empty (R2 below 1 / 6.24), or a
// value is not a finite number or a radius not positive (also: no finite
// route, coordinates near the end of the double range). E1 and E2 are
// written on 0 only.
i32 SUC_U_SOLVE(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol, f64& E1R1,
                f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// The S connection with SIDE = 1: as SUC_U_SOLVE, but the second clothoid
// turns counter-clockwise (E2.R1 = -1e20), so the route inflects on the
// straight. The same codes; 5 is tested at the shortest trial before the
// tolerance (an end centre beyond C2's distance by less than tol gives 5).
i32 SUC_S_SOLVE(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol, f64& E1R1,
                f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// ---- length windows of the U and S connections ---------------------------
// A U route is circle 1 - clothoid 1 - straight of length T - clothoid 2 -
// circle 2 with both clothoids turning the same way; an S route turns the
// other way at circle 2. Lengths of a clothoid from a straight into R lie in
// [1, 6.26 R (1 - R / 1e5)] (ELM_CLOTHOID_LENGTH_BOUNDS).

// Status codes of the window routines, beside those of the U and S solvers.
namespace usw {
inline constexpr i32 kTooClose = 1;      // the centre distance lies below the window
inline constexpr i32 kTooFar = 2;        // the centre distance lies above the window
inline constexpr i32 kNoLengths = 4;     // a radius admits no clothoid length (not
                                         // positive, not a number, below about 0.16 or
                                         // so near 1e5 that the length bounds close)
inline constexpr i32 kSearchFailed = 8;  // a search met no solution within its bound
}  // namespace usw

// The U route with the lengths L1, L2 laid along the line P1 -> P2: clothoid
// 1 leaves circle 1 clockwise and ends at P1 heading towards P2, the straight
// runs T from P1 (none for T <= 0), clothoid 2 turns clockwise into R2
// (SUC_S_RANGE_EDGE: counter-clockwise). (c1x, c1y) and (c2x, c2y) are the
// centres of the two circles. Returns 0; 1 (nothing written) when a
// clothoid cannot be laid (it would turn more than 3.13 rad, or a value is
// not a number).
i32 SUC_U_RANGE_EDGE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L1, f64 L2, f64 T,
                     f64& c1x, f64& c1y, f64& c2x, f64& c2y, f64& E1R1, f64& E1R2, f64& E1L,
                     f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                     f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S_RANGE_EDGE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L1, f64 L2, f64 T,
                     f64& c1x, f64& c1y, f64& c2x, f64& c2y, f64& E1R1, f64& E1R2, f64& E1L,
                     f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                     f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// The per-circle length bounds (LMIN1, LMAX1) of R1 and (LMIN2, LMAX2) of R2,
// and the centre distances dmin of the U route of the shortest clothoids and
// dmax of the route of the longest (SUC_S_L1_RANGE: S routes), with the
// straight T. Returns 0; usw::kNoLengths (nothing written) when a radius
// admits no length or a route cannot be laid.
i32 SUC_U_L1_RANGE(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax, f64& LMIN1, f64& LMAX1, f64& LMIN2,
                   f64& LMAX2);
i32 SUC_S_L1_RANGE(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax, f64& LMIN1, f64& LMAX1, f64& LMIN2,
                   f64& LMAX2);

// Status codes of the clothoid pair laid from a point of a circle.
namespace suc {
inline constexpr i32 kPairFirstNotLaid = 1;   // clothoid 1 turns through pi or more
inline constexpr i32 kPairSecondNotLaid = 2;  // clothoid 2 turns through more than 3.13 rad
inline constexpr i32 kPairAtCentre = 3;       // P within 1e-6 of the circle's centre
inline constexpr i32 kPairBadInput = 4;       // a radius, a length or a value refused
}  // namespace suc

// The clothoid pair laid from the point of circle 1 (cx, cy, R1) in the
// direction of P: element 1 leaves the circle clockwise (E1.R1 = +R1) at
// C + R1 (P - C) / |CP| and runs down to a straight (E1.R2 = 1e20, length
// L1); element 2 starts where it ends, without a straight, and runs into
// radius |R2| (length L2), clockwise for R2 > 0 (a C-shaped pair,
// E2.R1 = +1e20) and counter-clockwise for R2 < 0 (an S-shaped pair,
// E2.R1 = -1e20). (x2, y2) is the centre of the circle of radius |R2| that
// element 2 reaches. When P lies off circle 1 the whole pair is scaled by
// |CP| / R1 about C, so element 1 always starts at P. A second length below
// 0.1 gives element 2 length 0 (circle 2 then touches the straight where
// element 1 ends). A second clothoid at the 3.13 rad limit itself is built
// (one over it by rounding only is laid by that angle).
// Returns 0; 1 clothoid 1 cannot be laid (L1 / (2 R1) >= pi); 2 clothoid 2
// cannot be laid (L2 / (2 |R2|) above 3.13); 3 P lies within 1e-6 of the
// centre; 4 R1 or |R2| not a circle's radius (not positive, or 999995 and
// above), a negative length, or a value (or a result) not finite. Nothing
// is written unless 0.
i32 SUC_STRAIGHT_CLOTHOIDS(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64 px, f64 py,
                           f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                           f64& x2, f64& y2);

// Two clothoids through a given intermediate radius RM: circle 1 (X1, Y1, R1)
// - clothoid from R1 to RM of the given length L - clothoid from RM to R2 of
// the length solved (halved until the chain's end centre lies within 1e-9 of
// C2's distance from C1, or the bracket is narrower than 1e-9) - circle 2
// (X2, Y2, R2). The chain is then turned and scaled about C1 onto C2. SIDE =
// 1 turns clockwise (E1.R1 > 0), any other value mirrors both elements across
// the line of centres. E1 runs from circle 1, E2 to circle 2. RM in the outer
// range of the pair (ELM_CIRCLE_PAIR_RANGES range 1). Special cases: RM >=
// 999999 is the U connection (SUC_U1; E1.R2 = RM, E2.R1 = +-RM with its
// turning sense); L <= 0.001 is the egg (CCT_EGG): E1 is a placeholder of
// length 0 with both radii 1e20 at the egg's start, E2 the egg turning
// clockwise for SIDE 1, counter-clockwise for SIDE 2 (any other value: the
// egg's second element). Returns 0; 1 identical or concentric circles, a
// radius not positive or 999995 and above (a straight, not a circle), no
// finite chain (coordinates near the end of the double range), or no U
// connection or egg; 2 RM below the outer range, or even the longest second
// clothoid leaves the chain short of circle 2; 3 RM above it, or even the
// shortest carries the chain beyond (also: RM so much larger than R2 that the
// second clothoid cannot be built); 4 L below its lower length bound
// (ELM_CLOTHOID_LENGTH_BOUNDS of RM and R1); 5 L above its upper bound, or
// the first clothoid cannot be built. E1 and E2 are written on 0 only.
i32 CCT_VIA_RADIUS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                   f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                   f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// The inner twin of CCT_VIA_RADIUS: RM in the inner range of two circles that
// cross or lie one inside the other (range 2 of ELM_CIRCLE_PAIR_RANGES),
// tolerance 1e-10, no U or egg case. Returns 0; 1 identical or concentric
// circles, a radius that is not a circle's, or no finite chain; 2 RM below
// the inner range or the chain short of circle 2 even at the longest second
// clothoid (also: the second clothoid cannot be built); 3 RM above it or
// beyond circle 2 at the shortest; 4 the circles lie apart or touch outside,
// or L below its lower bound (of R1 and RM); 5 nested circles with room
// between them, L above its upper bound (of R1 and RM), or the first clothoid
// cannot be built. E1 and E2 are written on 0 only.
i32 CCT_VIA_RADIUS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// Turns Q clockwise about M, through the smallest angle, onto the circle of
// radius D about C: (XQ', YQ') is the turned point. CODE 0 turned point
// written (Q itself when |CQ| already equals D within 1e-9); 1 the circle
// of radius |MQ| about M and the circle of radius D about C lie apart or
// touch outside; 2 one lies inside the other, touches it inside, or they
// are identical or concentric. Nothing is written unless CODE is 0.
void CCT_ROTATE_TO_CENTRE(f64 XC, f64 YC, f64 D, f64 XM, f64 YM, f64 XQ, f64 YQ, f64& XQ2, f64& YQ2,
                          i32& CODE);

// The U connection without a straight whose clothoid lengths have the
// ratio Q = L1 / L2 (within 1e-4): L1 is halved over the length window of
// the circles (SUC_U_ALL, T = 0), each step solved with SUC_U_SOLVE to
// 1e-10. SIDE 1 writes the route leaving circle 1 clockwise, SIDE 2 its
// mirror image across the line of centres; any other SIDE runs the search
// and writes nothing (a status-only call). Returns 0; 3 Q outside the
// window [Qmin, Qmax]; the window's 1 (circles too close), 2 (too far), 4
// (a radius admits no length) and 8 (an end not found or solved); the
// solver's 1, 5 and 6; 8 when the ratio is not met within 200 steps (also
// for a Q next to a window end that no route meets within 1e-4). Elements
// unwritten unless 0.
i32 SUC_U3(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 Q, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);

// The clothoid shape given by its start radius R1 and end radius R2 (above
// 1e9: a straight end), its length L and turn code T (1 clockwise, 2
// counter-clockwise), built in a local frame and carried by a similarity
// onto the chord P1 -> P2: E starts at P1, ends at P2, and its length and
// finite radii are the shape's scaled by |P1P2| over the shape's chord.
// (XC1, YC1) and (XC2, YC2) are the centres of its finite end circles.
// LMAX, the largest length between two finite radii, is written when both
// are finite and L >= 0.1, also with code 2 when L exceeds it.
// Returns 0 (E and the finite ends' centres written); 1 both ends straight;
// 2 the shape cannot be built (L above LMAX, or it turns too far); 3 P1 = P2
// or the shape spans no chord (L below 0.1); 4 T not 1 or 2, a radius not
// positive, L negative, a value not a number or a point not finite. Nothing but LMAX is
// written unless 0.
i32 CCT_CIRCLE_CLOTHOID_SIDE(f64 R1, f64 X1, f64 Y1, f64 R2, f64 X2, f64 Y2, i32 T, f64 L,
                             f64& LMAX, f64& XC1, f64& YC1, f64& XC2, f64& YC2, f64& ER1, f64& ER2,
                             f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY);

// The clothoid from P1 to P2 that leaves P1 along (DX, DY) (any length) with
// the start radius |E.R1| = V within 0.005: the tangents' intersection point
// is stepped by 1 along the start tangent from 0.625 |P1P2| (at most 100000
// steps) until the three-point fit's |R1| reaches V or passes it, and then
// halved between the two brackets. The three-point fit picks its shape from
// a grid, so E's start tangent follows (DX, DY) only to the fit's accuracy
// (hundredths of a radian) and its |R1| jumps where the shape changes.
// Where the fitted radius jumps over V, the halving closes on the jump and E
// is the last fit there, |R1| off V by at most the jump.
// Returns 0 (E written); 1 a three-point fit failed while stepping, or V was
// not passed within the steps; 2 P1 = P2, DX = DY = 0, V not positive or a
// value not finite. Nothing is written unless 0.
i32 CCT_AUX_SEARCH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 DX, f64 DY, f64 V, f64& ER1, f64& ER2,
                   f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY);

// ---- clothoid-arc solutions between two circles --------------------------
namespace cct {
// A ClothoidArcRecord: 1-7 the clothoid (ElementRecord), 8-9 its end (the
// arc's start), 10-11 the point K where the arc touches circle 2, 12-13 the
// tangent of travel at K (length 10), 14 the arc's radius signed like the
// clothoid's R1, 15 the arc's length from 8-9 to K (0 when they coincide
// within 0.001 per axis).
inline constexpr i32 kClothoidArcRecord = 15;
// Status codes of the solution list.
inline constexpr i32 kListNoSolution = 1;  // nothing can be built (N = 0, LIST untouched)
inline constexpr i32 kListFull = 2;        // the solutions or their mirror images do not fit
}  // namespace cct

// Every clothoid of length L that leaves circle 1 (X1, Y1, R1) tangent to it
// and runs into the radius RM, followed by an arc of radius RM that touches
// circle 2 (X2, Y2, |R2|), as ClothoidArcRecords in LIST[15, CAP]. The
// clothoid leaves (X1 - R1, Y1) clockwise (R1 of the record = +R1, R2 = RM)
// and is turned about (X1, Y1) until its arc's circle touches circle 2. With
// RM >= |R2|: the position where the arc's circle encloses circle 2 and, when
// that exists, the one where it touches circle 2 from outside, each at the
// turning nearer the clothoid as built; otherwise (and for RM < |R2|) the
// positions touching circle 2 from outside and from inside it, each the
// crossing left of C1 -> C2. The arc runs clockwise from the clothoid's end
// to K. The mirror images of these records across the line through the two
// centres (the counter-clockwise solutions, arc radius negated) follow them.
// RM is in-out: written with the arc radius of the last solution record
// written (RM up to rounding), untouched when none is.
// Returns 0 (N records, 0 when no position touches circle 2); 1 (N = 0,
// LIST and RM untouched) no solution can be built: identical or concentric
// circles, R1 or RM not positive or 999995 and above (a straight, not a
// circle), |R2| 999995 and above, a value not finite, the clothoid cannot
// be built (L above its limit between R1 and RM, or L <= -0.1), or no finite
// solution; 2 LIST is full: solutions beyond CAP are not written (N = CAP),
// and when all solutions fit but CAP is below twice their number, no mirror
// image is written (N = the number of solutions). A circle 2 of radius
// below 0.001 (a point) is touched where the line from its centre to the
// arc's centre meets it.
i32 CCT_SOLUTION_LIST(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64& RM, f64* LIST,
                      i32& N, i32 CAP);

}  // namespace tarvik
