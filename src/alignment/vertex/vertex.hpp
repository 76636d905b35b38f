// Vertex curves and single transitions: what the tangent-circle subsystem,
// the later vertex constructions and the entry points may call.
//
// The vertex figure is the back point X1, the vertex V and the ahead point X2
// (x1, y1, xv, yv, x2, y2): the back tangent runs through X1 and V, the ahead
// tangent through V and X2, the back segment is X1-V and the ahead segment
// V-X2. e is the interior angle at V (0 < e < pi); the route X1 -> V -> X2
// turns through pi - e. x to the right, y up, angles in radians. Radii are
// signed like the start radius of an element: positive when the route turns
// clockwise, negative counter-clockwise; a straight end is 1e20.
//
// The turn sense is the side of V against the directed line X1 -> X2 with
// the routine's tolerance: V left of it is a clockwise turn, V right of it a
// counter-clockwise one. V on that line within the tolerance (a deflection
// too small to tell) counts as counter-clockwise for the circular arcs and
// as clockwise for the clothoid pairs and the clothoid-arc-clothoid curves.
//
// Status: 0 to 3 is a curve built, every output written, with +1 when its
// point on the back tangent lies outside the back segment and +2 when its
// point on the ahead tangent lies outside the ahead segment (outside: beyond
// both ends in x or in y by more than the routine's tolerance). Codes from
// 4 up are failures and leave every output unwritten.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Failure codes shared by the vertex constructions.
namespace vtx {
// X1, V and X2 make no angle at V: X1 or X2 equals V per axis within
// 1e-5, the three lie on one line (a deflection below about 1e-7 rad
// counts as none), a coordinate is not finite, or (for the
// clothoid pairs) the angle measured in the turn sense the routine takes is
// not between 0 and pi.
inline constexpr i32 kNoAngle = 6;
// The size that defines the curve (radius, length or the distance of a
// given tangent point from V) gives no finite curve; for the clothoid pairs
// also a radius, total length or distance that is not positive.
inline constexpr i32 kBadSize = 7;
}  // namespace vtx

// ---- circular arc at a vertex -------------------------------------------
// One arc of radius |R| touching the back tangent at T1 and the ahead tangent
// at T2, both at the tangent length T = |R| / tan(e/2) from V; its centre C
// is placed from T1. Outputs: R signed by the turn, the centre (XC, YC), T1,
// T2 and the arc length LC. Tolerance 1e-5. Statuses 0 to 3 as above, 6 and
// 7; nothing is written for 6 and 7.

// By radius: R in (a negative R lays the tangent points beyond V), out R
// negated for a counter-clockwise turn; LC = R (pi - e) with R as given.
i32 VTX_ARC_BY_RADIUS(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                      f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64& LC);
// By arc length: R = LC / (pi - e); LC is read, not written.
i32 VTX_ARC_BY_LENGTH(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                      f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64 LC);
// By signed arc length: LC > 0 the short arc, R = LC / (pi - e); LC < 0 the
// long arc of the same kind of circle, R = |LC| / (pi + e), with T1 and T2
// exchanged on output (T1 on the ahead tangent, T2 on the back tangent, so
// that the arc run in the sense of R from T1 to T2 is |LC| long; the status
// bits keep referring to the back and ahead tangent points); LC = 0 puts
// everything at V with R = 0. LCabs = |LC|.
i32 VTX_ARC_BY_SIGNED_LENGTH(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 LC, f64& R,
                             f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64& LCabs);
// By the tangent point T1 (in, used unchanged, also for the centre):
// T = |T1 - V|, R = T tan(e/2), T2 laid at T from V and dropped onto the
// ahead tangent; LC = R (pi - e).
i32 VTX_ARC_BY_START_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                           f64 T1x, f64 T1y, f64& T2x, f64& T2y, f64& LC);
// By the tangent point T2 (in, used unchanged): T = |T2 - V|; T1 laid at T
// from V places the centre and is then dropped onto the back tangent.
i32 VTX_ARC_BY_END_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                         f64& T1x, f64& T1y, f64 T2x, f64 T2y, f64& LC);
// By a tangent point P on either tangent; (Ox, Oy) receives the other
// tangent point. P on the back tangent line: the short arc from P
// (VTX_ARC_BY_START_POINT). Otherwise P on the ahead tangent line: the long
// arc of the circle touching the ahead tangent at P, LC = |R| (pi + e),
// running in the sense of R from P to the other point on the back tangent.
// P at V (per axis within 1e-5): R = 0, the centre and the other point V,
// LC = 0, status 0. +1 refers to P, +2 to the other point. 4 (nothing
// written) when P lies on neither tangent line; 6 and 7 as above.
i32 VTX_ARC_BY_POINT_EITHER(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC,
                            f64& YC, f64 Px, f64 Py, f64& Ox, f64& Oy, f64& LC);
// The mirror of VTX_ARC_BY_POINT_EITHER: P on the ahead tangent (tested
// first) gives the short arc ending at P, P on the back tangent the long arc
// ending at P; (Ox, Oy) the other tangent point; +2 refers to P, +1 to the
// other point. Same codes.
i32 VTX_ARC_BY_POINT_EITHER_B(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC,
                              f64& YC, f64& Ox, f64& Oy, f64 Px, f64 Py, f64& LC);

// ---- arcs tangent to two lines through a point ---------------------------
// The circles that touch both tangent lines and pass through a point P
// inside the angle at V: at most two, the radii 40 -/+ 20 sqrt 2 at the
// right angle X1 = (0, 0), V = (100, 0), X2 = (100, -100) with P = (80, -20).
// They come as TangentCircleRecords of seven f64 (centre, R, T1, T2) in a
// caller list with room for two records (no capacity is passed). P on one
// tangent line gives the one circle touching that line at P. R is negative
// when the arc from T1 through P to T2 runs counter-clockwise, so the
// smaller circle, on which P lies beyond the tangent points, comes out
// negative.

// By a search over the radius, with the caller's tolerance tol for every
// test, as the first trial radius and as the bisections' stop. T1 lies on
// the tangent through X1 when V lies left of X1 -> X2, else on the one
// through X2 (the figure arranged to turn clockwise). Circles with centres
// equal within tol are listed once. Returns 0 with count 0 to 2; count 0
// when P lies outside the angle, equals X2, lies on both tangent lines or
// is not finite, when tol is not positive and finite, and when no circle
// of the family holds P within the search's reach; 2 when X1, V, X2 make
// no angle (V within tol of the line X1-X2, a point at V, a coordinate not
// finite). The search doubles the radius from tol; where the doubling
// steps over the solutions (P near a tangent line, a sharp angle) the
// minimum of |P - C| - r brackets them instead. Every search is bounded.
i32 VTX_ARCS_THROUGH_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py,
                           f64* list, i32& count, f64 tol);
// The larger circle with the outputs of a vertex arc: R (negated when P lies
// on the arc that runs counter-clockwise from T1 to T2 within 1e-7), the
// centre, T1 and T2 (the feet of the centre on the tangent lines, T1 on the
// one through X1 when V lies left of X1 -> X2, else through X2) and the arc
// length LC = |R| (pi - e). Its search uses the tolerance 0.003. Returns 0;
// 3 T1 outside its tangent's segment, 4 T2 outside, 5 both (everything
// written for 0 and 3 to 5, R not negated for 3 to 5); 1 no solution (P
// equals X2, lies outside the angle or on both tangent lines, is not
// finite, or the search finds no circle); 2 no angle at V (within 1e-7).
// Nothing is written on 1 and 2.
i32 VTX_ARC_THROUGH_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py, f64& R,
                          f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y, f64& LC);
// The same circles without a search, by scaling a reference circle about V;
// T1 always on the back tangent; the smaller circle first when its R is
// the negated one, else the larger first. Returns 0 with count 1 or 2;
// 1 P outside the angle, beyond V on a tangent's extension, equal to X2
// or not finite; 2 X1, V, X2 make no angle or P lies on both tangent lines
// (P at V). count 0 and nothing written on 1 and 2.
i32 VTX_ARCS_THROUGH_POINT_B(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py,
                             f64* list, i32& count);

// ---- symmetric clothoid pair at a vertex --------------------------------
// Two equal clothoids of parameter A, each turning tau = (pi - e) / 2 over
// the length L = A^2 / R = 2 tau R, meet at the apex on the bisector of the
// angle at V with the apex radius R. Outputs: the apex circle's centre, the
// shift of the apex circle off the tangents, the apex-to-vertex distance,
// element 1 (from the back tangent to the apex: R1 = 1e20, -1e20 for a
// counter-clockwise turn, R2 = R) and element 2 (from the apex to the ahead
// tangent: R1 = R, -R for a counter-clockwise turn, R2 = 1e20), each as
// R1, R2, L, X, Y and its start tangent vector DX, DY. Tolerances 1e-5 for
// the turn side, 1e-4 for the status. Statuses 0 to 3 as above (the end of
// element 2 is its computed end point), 6 and 7 with nothing written.

// The pair construction by radius (R > 0), without a status: as
// VTX_SPIRALS_BY_RADIUS, but element 1's (P1x, P1y) and element 2's
// (P2x, P2y) receive the tangent-intersection points themselves instead of
// the tangent vectors. Returns 0 when built, 6 or 7 (nothing written).
i32 VTX_SPIRALS_CORE_R(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64& XC, f64& YC,
                       f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                       f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                       f64& P2x, f64& P2y);
// By the apex radius R (> 0).
i32 VTX_SPIRALS_BY_RADIUS(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64& XC, f64& YC,
                          f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                          f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                          f64& E2DX, f64& E2DY);
// By the start tangent point (XT, YT), used unchanged as element 1's start;
// only its distance from V sizes the pair. Never sets +1.
i32 VTX_SPIRALS_BY_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                         f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                         f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                         f64& E2Y, f64& E2DX, f64& E2DY);
// By the end tangent point (XT, YT): only its distance from V sizes the pair
// (the point itself is not written anywhere). Never sets +2.
i32 VTX_SPIRALS_BY_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                       f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                       f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                       f64& E2Y, f64& E2DX, f64& E2DY);
// By the total length LT (> 0) of both clothoids; R receives the apex radius.
i32 VTX_SPIRALS_BY_LENGTH(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 LT, f64& R, f64& XC,
                          f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                          f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                          f64& E2Y, f64& E2DX, f64& E2DY);

// ---- asymmetric clothoid pair at a vertex -------------------------------
// Two clothoids without an arc between them: element 1 leaves the back
// tangent and turns tau1, element 2 turns tau2 onto the ahead tangent, with
// tau1 : tau2 = K and tau1 + tau2 = pi - e; both reach the apex radius R,
// where they share position, tangent and curvature. |tau1 - tau2| below two
// arc-minutes gives the symmetric pair. K = 0 or K = +infinity puts the
// whole deflection into one clothoid (possible below a deflection of pi/2):
// the other element is then a point element at the apex (length 0, tangent
// vector of length R along the route; element 1: R1 = +-1e20, R2 = R;
// element 2: R1 = +-R, R2 = R). Outputs after the defining arguments:
//   XC, YC                 out  centre of the apex circle
//   shift1, S1, shift2, S2 out  each clothoid's shift, and the apex's
//                               distance along its normal to where the
//                               normal crosses that clothoid's tangent line
//                               (symmetric pair: shift and apex-to-vertex
//                               distance, each twice)
//   E1R1 .. E1DY           out  element 1: R1 = 1e20 (-1e20 for a
//                               counter-clockwise turn), R2 = R, L, start,
//                               tangent vector
//   E2R1 .. E2DY           out  element 2 from the apex: R1 = R (-R), R2 =
//                               1e20, L, start, tangent vector
// Status 0 to 3 (tolerance 1e-4; the end of element 2 is its computed end);
// 4 (K < 1) or 5 (K >= 1) when the larger angle reaches pi/2 less one
// arc-minute; 6; 7 R not positive and finite, K negative or not a number.
// Nothing is written on 4 to 7.

// By the apex radius R and the ratio K.
i32 VTX_SPIRALS_RATIO(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64 K, f64& XC,
                      f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2,
                      f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                      f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// By the two lengths, read from E1L (L1) and E2L (L2): K = L1 / L2 (L1 = 0
// or L2 = 0: one clothoid). K within 1e-4 of 1 gives the symmetric pair of
// total length L1 + L2; otherwise R = L1 / (2 tau1) (L2 / (2 tau2) when
// L1 = 0) and the pair by ratio; the lengths come back unchanged unless
// the halves are within two arc-minutes of equal. R out. 4 for every split
// that cannot be built; 7 when a length is negative or not finite, or both
// are 0.
i32 VTX_SPIRALS_BY_L1_L2(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                         f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2, f64& E1L,
                         f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                         f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY);
// By the ratio K and a point P: element 1 starts |P - V| from V on the back
// tangent (P itself need not lie on a tangent). 7 also for P at V.
i32 VTX_SPIRALS_RATIO_BY_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 Px, f64 Py,
                               f64 K, f64& XC, f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2,
                               f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                               f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                               f64& E2DX, f64& E2DY);
// The same with element 2 ending |P - V| from V on the ahead tangent.
i32 VTX_SPIRALS_RATIO_BY_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 Px, f64 Py, f64 K,
                             f64& XC, f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2,
                             f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                             f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                             f64& E2DX, f64& E2DY);

// ---- clothoid pair between two lines -------------------------------------
// Pairs of VTX_SPIRALS_RATIO_BY_START between line 1 (P1, P2) and line 2
// (P3, P4), meeting at V where the lines cross: from line 1 a first pair
// starting at P1 and a second starting at P2 when P2 lies between P1 and V
// (tolerance 0.01); their ends on line 2 (A of the second, B of the first)
// are clipped to P3-P4 (A becomes P3, B becomes P4 when that lies between A
// and B, tolerance 0.001); then the pairs are built again from line 2,
// starting at B and (when A is a pair's end or P3) at A, with the ratio
// 1/K, and written:
//   K                     in   tau on line 1 : tau on line 2
//   L1a, L2a, L1b, L2b    out  lengths of the first (a) and second (b) pair's
//                              clothoid on line 1 and on line 2
//   Ra, Rb                out  their apex radii
//   E1x, E1y, E2x, E2y    out  their ends on line 1
//   Ax, Ay, Bx, By        out  their starts on line 2
// A missing second pair reads 0.01 in L1b, L2b and Rb, and E2 is then the
// point of line 1 0.01 from V towards P1. Returns 0; 1 the lines do not meet
// in one point (slopes within 1e-4), or a pair fails otherwise (no angle, K
// negative or not a number: the codes 5 to 7 of the pair); 4 a pair's split
// cannot be built with K < 1; 2 A and B have no overlap with P3-P4. A and B
// are written once the first pass has built its pairs (also with 2);
// nothing else is written on a failure.
i32 VTX_SPIRALS_TWO_LINES(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 K,
                          f64& L1a, f64& L2a, f64& L1b, f64& L2b, f64& Ra, f64& Rb, f64& E1x,
                          f64& E1y, f64& E2x, f64& E2y, f64& Ax, f64& Ay, f64& Bx, f64& By);

// ---- clothoid-arc-clothoid at a vertex ----------------------------------
// A clothoid of length L1 from the back tangent at T1 into the arc of radius
// |R| (from A1 to A2 about the centre C), and a clothoid of length L2 from
// the arc onto the ahead tangent at T2. A length within 1e-5 of 0 means no
// clothoid (T1 = A1, or A2 = T2). The same 32 arguments in every form:
//   x1, y1, xv, yv, x2, y2   in      the vertex figure
//   L1, L2                   in      the clothoid lengths
//   R                        in-out  in: the radius (its magnitude is used);
//                                    out: signed by the turn of the arc
//   XC, YC                   out     arc centre C
//   XA1, YA1, XA2, YA2       out     arc start A1 and arc end A2
//   LC                       out     arc length
//   C1R1 .. C1DY             out     clothoid 1 from T1: R1 = +-1e20 (the
//                                    turn's sign), R2 = |R|, L1, start T1,
//                                    tangent vector along the back tangent
//   P1                       out     shift of clothoid 1 (not written when L1 = 0)
//   C2R1 .. C2DY             out     clothoid 2 described from A2: R1 signed
//                                    by the turn, R2 = 1e20, L2, start A2,
//                                    tangent vector of travel there
//   P2                       out     shift of clothoid 2 (not written when L2 = 0)
// Returns 0 to 3 as above (tolerance 1e-5); 4 a clothoid cannot be built
// (L1 / (2|R|) above 3.13, or L2 / (2|R|) reaching pi); 5 (SAS_BY_LENGTHS
// only) the clothoids do not fit the deflection (L1 + L2 > 2 R (pi - e),
// so a negative R always fails) or they overlap; 6; 7 R is not finite. On
// 4 to 7 nothing is written. A clothoid from 1e-5 up to 0.1 long is laid as a
// zero-length element whose R1 is +-1e9 (SAS_BY_LENGTHS writes every radius
// above 999990 in magnitude as +-1e20).

// The ordinary curve inside the angle at V, with the length and overlap
// tests; LC = |R| times the arc's central angle (the deflection less both
// clothoids' tangent angles).
i32 SAS_BY_LENGTHS(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64& R, f64& XC,
                   f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                   f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                   f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// The same curve without the length and overlap tests and without writing
// large radii as 1e20: clothoids longer than the deflection allows overlap,
// the arc then runs against the turn and LC is the length of the arc between
// A1 and A2 (|R| times the angle at C, at most pi |R|).
i32 SAS_BY_LENGTHS_P(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64& R,
                     f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1,
                     f64& C1R2, f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1,
                     f64& C2R1, f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY,
                     f64& P2);
// The loop: clothoid 1 leaves T1 heading away from V (towards X1), the curve
// turns against the vertex's turn the long way about the circle and joins
// the ahead tangent heading towards V (R and clothoid 2's R1 carry the
// loop's own turn, opposite to the vertex's). LC is the arc swept from A1
// to A2 in the loop's sense, |R| times an angle up to 2 pi. No tests, no
// 1e20 normalisation.
i32 SAS_BY_LENGTHS_S(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64& R,
                     f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1,
                     f64& C1R2, f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1,
                     f64& C2R1, f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY,
                     f64& P2);

// ---- clothoid-arc-clothoid through a given circle -------------------------
// The arc's circle is given (centre M, radius |R|) inside the angle at V; a
// clothoid joins each tangent to it, its shift the circle's clearance from
// that tangent (the distance of M less |R|). A tangent the circle touches
// (within 1e-5) gets a point element at the touching point instead: R1 =
// R2 = 1e20, length 0, tangent vector 10 long along the route, shift 0.
// The same 30 arguments in every form:
//   x1, y1, xv, yv, x2, y2   in      the vertex figure
//   R                        in-out  in: the circle's radius (its magnitude
//                                    is used); out: signed by the arc's turn
//   XM, YM                   in      the circle's centre
//   XA1, YA1, XA2, YA2       out     arc start A1 and arc end A2
//   LC                       out     arc length
//   C1R1 .. C1DY             out     clothoid 1 from T1 on the back tangent
//   P1                       out     its shift
//   C2R1 .. C2DY             out     clothoid 2 from A2 to T2 on the ahead
//                                    tangent, described from the arc end
//   P2                       out     its shift
// Returns 0 to 3 (tolerance 1e-5); 4 a clothoid cannot be built (its
// tangent angle would reach 3.09 rad); 5 (SAS_THROUGH_POINT only) the
// clothoids overlap, the arc would run against the turn; 6 also when the
// circle cuts a tangent line or lies outside the angle at V; 7 R zero or
// not finite, M not finite. Nothing is written on 4 to 7.

// The curve inside the angle at V; straight ends written as +-1e20.
i32 SAS_THROUGH_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM, f64 YM,
                      f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                      f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                      f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// The same without the overlap test and without writing large radii as
// 1e20 (overlapping clothoids are built as they come).
i32 SAS_THROUGH_POINT_P(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM, f64 YM,
                        f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                        f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                        f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// The loop: clothoid 1 leaves T1 heading away from V, the curve turns
// against the vertex's turn the long way round the circle and joins the
// ahead tangent heading towards V; R carries the loop's turn; LC is the arc
// swept from A1 to A2 in that sense (up to 2 pi |R|). No overlap test.
i32 SAS_THROUGH_POINT_S(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM, f64 YM,
                        f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                        f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                        f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);

// ---- scaled clothoid-arc-clothoid from a tangent point -------------------
// The clothoid-arc-clothoid of the proportions L1 : R : L2 (only L1 / R and
// L2 / R count) built at the radius 10 by SAS_BY_LENGTHS (_S, _P) and
// scaled about V so that its first tangent point is the given (XT, YT) on
// the back tangent (FROM_START) or its second the given point on the ahead
// tangent (TO_END). The given point is expected on its tangent, on the side
// of V where the curve's tangent point lies (a point off its tangent
// distorts the curve by the affine map that takes the model's tangent
// points and V to the new ones). The same 35 arguments in every form:
//   x1, y1, xv, yv, x2, y2   in   the vertex figure
//   XT, YT                   in   the given tangent point
//   L1, L2, R                in   the proportions
//   XC, YC                   out  arc centre
//   XA1, YA1, XA2, YA2       out  arc start A1 and arc end A2
//   LC                       out  arc length
//   RF                       out  the fitted radius, signed by the arc's turn
//   C1R1 .. C1DY, P1         out  clothoid 1 from T1, its shift
//   C2R1 .. C2DY, P2         out  clothoid 2 from A2, its shift
// Returns 0; 2 (FROM_START) the computed T2 lies outside the ahead segment,
// 1 (TO_END) the computed T1 outside the back segment (tolerance 1e-5), all
// written; the model's failures 4 (a clothoid cannot be built), 5 (inside
// form: the clothoids do not fit the deflection or overlap), 6 (no angle
// at V), and 7 when a ratio L1 / R or L2 / R is negative or not finite (R =
// 0), or the given point lies at V, on the other side of V or is not
// finite; nothing written on 4 to 7. The inside and loop forms write radii
// above 999990 in magnitude as +-1e20; the P form keeps the scaled values.
// The curve inside the angle, from T1.
i32 SAS_SCALED_FROM_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1,
                          f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2,
                          f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y,
                          f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X,
                          f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// The loop, from T1.
i32 SAS_SCALED_FROM_START_S(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1,
                            f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2,
                            f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y,
                            f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X,
                            f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// Without the tests and the 1e20 writing, from T1.
i32 SAS_SCALED_FROM_START_P(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1,
                            f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2,
                            f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y,
                            f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X,
                            f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// The curve inside the angle, to T2.
i32 SAS_SCALED_TO_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1,
                      f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2,
                      f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y,
                      f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X,
                      f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// The loop, to T2.
i32 SAS_SCALED_TO_END_S(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1,
                        f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2,
                        f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y,
                        f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X,
                        f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);
// Without the tests and the 1e20 writing, to T2.
i32 SAS_SCALED_TO_END_P(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1,
                        f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2,
                        f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y,
                        f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X,
                        f64& C2Y, f64& C2DX, f64& C2DY, f64& P2);

// ---- single transitions from a straight into a circle -------------------
// One clothoid leaves the straight X1 -> X2 (its direction of travel) and
// runs into a circle of radius |R|; R > 0 turns clockwise (the circle right
// of the travel). The outputs of every form: the end circle's centre
// (XC, YC); the point (XN, YN) where the clothoid's normal at its circle end
// crosses its straight ((-1e9, -1e9) with K = -1e9 when that normal runs
// parallel to the straight, at a tangent angle of 90 degrees); the shift P,
// the end circle's distance from the straight less |R|; the normal's length
// K from the circle end to N; the element R1 = +-1e20 (the sign of the
// turn), R2 = |R|, L, start (X, Y), tangent vector (DX, DY) towards the
// point where the end tangent meets the straight. tau = L / (2 |R|) is the
// end tangent angle. A line with X1 = X2 has no direction: each form answers
// its code for a clothoid that cannot be built. On a failure code nothing is
// written (TRN_CIRCLE_BY_CLEARANCE's P excepted).

// By the end tangent angle ANG in degrees, from the start (XS, YS) on the
// line: 0; 1 (nothing written) when ANG is not between 0 and 179 (exclusive)
// or X1 = X2.
i32 TRN_BY_ANGLE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 XS, f64 YS, f64 ANG, f64 R, f64& XC, f64& YC,
                 f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                 f64& DX, f64& DY);

// Onto the given centre (CX, CY), built forwards: the clothoid is laid from
// X1 along the line, turning to the side the sign of R gives, and moved as a
// whole until its end circle's centre is C. It starts on the parallel to the
// line through (XS, YS) = (X, Y), (XQ, YQ) = XS + (X1 - X2) being a second
// point of it; on the line itself only when C lies |R| + P off the line on
// the side of the turn. 3 (nothing written) when the circle (C, |R|) cuts the
// line in two points (touching within 0.001 or apart goes on).
// By the length L: 2 when L is not positive or tau reaches 3.09.
i32 TRN_CIRCLE_BY_LENGTH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 L, f64 R, f64 CX, f64 CY, f64& XN,
                         f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& Lo, f64& X, f64& Y,
                         f64& DX, f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS);
// By the shift P (in: wanted, out: the shift built): 1 when P is not
// positive or no clothoid with that shift turns less than 3.09 rad. Also the
// clothoid of the clothoid-arc-clothoid curves through a given circle.
i32 SAS_SPIRAL_TO_POINT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 R, f64 CX, f64 CY, f64& XN, f64& YN,
                        f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY,
                        f64& XQ, f64& YQ, f64& XS, f64& YS);
// By the end tangent angle ANG in degrees: the circle is tested first (3),
// then 1 when ANG is not between 0 and 179 (exclusive).
i32 TRN_CIRCLE_BY_ANGLE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 ANG, f64 R, f64 CX, f64 CY, f64& XN,
                        f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                        f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS);

// Onto the given centre (CX, CY), built backwards and described from the
// circle end: the clothoid is laid from X2 towards X1, turning with R when C
// lies right of X2 -> X1 or on that line and with -R when it lies left, and
// moved until its end circle's centre is C. The element starts on the circle
// (R1 = -R2 of the model when the model turns clockwise, else +R2; R2 =
// 1e20) and runs to its straight end (XS, YS); (XQ, YQ) = XS + (X1 - X2).
// The circle is not tested against the line.
// By the shift P (in: wanted, out: built): 1 when P is not positive or no
// clothoid with that shift turns less than 3.09 rad.
i32 TRN_CENTRE_BY_SHIFT(f64 CX, f64 CY, f64 R, f64 X1, f64 Y1, f64 X2, f64 Y2, f64& XN, f64& YN,
                        f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY,
                        f64& XQ, f64& YQ, f64& XS, f64& YS);
// By the end tangent angle ANG in degrees: 1 when ANG is not between 0 and
// 179 (exclusive).
i32 TRN_CENTRE_BY_ANGLE(f64 CX, f64 CY, f64 R, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 ANG, f64& XN,
                        f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                        f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS);

// By the clearance of the given centre C from the line: P = D - |R|, D the
// distance of C from the line, written first; the clothoid turns towards C's
// side (right of X1 -> X2 or on it: clockwise) and is slid along the line
// until its end circle's centre is C. 0; 2 (nothing written) when D equals
// |R| within 1e-9 or is smaller (the circle touches or cuts the line); 1 (P
// written, nothing else) when no clothoid with that shift turns less than
// 3.13 rad. Also called by the transitions from an element.
i32 TRN_CIRCLE_BY_CLEARANCE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 R, f64 CX, f64 CY, f64& XN, f64& YN,
                            f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                            f64& DY);

// ---- single transitions through a point or from a circle -----------------

// From the start S = (XS, YS) with the start direction (DXS, DYS), by the
// end tangent angle ANG in degrees, scaled so that its chord is as long as
// |SE|: R (out) = |SE| / chord of the unit clothoid at that angle times its
// radius, negated when E lies left of the start direction; then
// TRN_BY_ANGLE from S. The clothoid ends at E when the direction S -> E
// makes the unit clothoid's chord angle with the start direction. Returns 0;
// 1 (nothing written) when ANG is not between 0 and 179 (exclusive) or the
// direction is the zero vector; 2 when E lies on the start tangent (within
// 1e-4): R and a straight record (R1 = R2 = 1e20, L = |SE|, start S, the
// given direction) are written, XC .. K are not.
i32 TRN_THROUGH_POINT_ANGLE(f64 XS, f64 YS, f64 DXS, f64 DYS, f64 XE, f64 YE, f64 ANG, f64& R,
                            f64& XC, f64& YC, f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2,
                            f64& L, f64& X, f64& Y, f64& DX, f64& DY);
// From S with the start direction through the end point E, its radius and
// length solved: the record's start and direction are S and the given one,
// R1 = 1e20 (-1e20 when E lies left of the direction). E equal to S per axis
// within 1e-5: a straight of length 0; E on the start tangent ahead of S
// (within 1e-5): a straight of length |SE|. Returns 0; 1 (start, direction
// and R1 written, R2 and L not) when E is out of reach: behind or abeam of
// S, too far off the tangent for a clothoid turning less than pi, or the
// direction is the zero vector.
i32 TRN_THROUGH_POINT(f64 XS, f64 YS, f64 DXS, f64 DYS, f64 XE, f64 YE, f64& R1, f64& R2, f64& L,
                      f64& X, f64& Y, f64& DX, f64& DY);
// From the point Q = (XP, YP) of the circle about (XC, YC) of radius R > 0
// into a straight running in the direction X1 -> X2: the clothoid starts at
// Q along the circle's tangent, turning with the circle (clockwise when the
// centre lies right of X1 -> X2 or on it: R1 = R, else R1 = -R), R2 = 1e20,
// and ends at (XF, YF) heading along X1 -> X2; (XG, YG) = XF + (X2 - X1).
// XC, YC (in-out) receive the centre of curvature at Q (the given centre
// when Q lies on the circle); (XN, YN) is where the normal at Q crosses the
// straight ((-1e9, -1e9), K = -1e9 when parallel), K its length from Q, P
// the shift of the circle off the straight; DX, DY the vector from Q to the
// point I where the start tangent crosses the line X1 X2. Returns 0; 1
// (nothing written) when the start tangent does not cross the line within
// 100000 of its points, the straight would need a turn against the circle's
// sense or beyond 3.14 rad, R is not positive, Q is the centre or X1 = X2.
i32 TRN_CIRCLE_TO_LINE(f64& XC, f64& YC, f64 R, f64 XP, f64 YP, f64 X1, f64 Y1, f64 X2, f64 Y2,
                       f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                       f64& DX, f64& DY, f64& XF, f64& YF, f64& XG, f64& YG);

// ---- spiral-arc-spiral chains placed on a line ---------------------------
// A chain joins line 1 (P1 -> P2, the direction of travel) to the circle of
// radius |R2| about P: spiral 1 (length L1) from line 1 into radius |R|, an
// arc of radius |R| (its angle found by the placement), spiral 2 (L2) from
// |R| back to a straight, and spiral 3 (L3) from that straight into |R2|.
// Built at the start of line 1 (spiral 2 leaving the arc's circle about M
// in line 1's direction again, so that spirals 1, 2 and the arc close a
// loop), then spirals 2 and 3 are turned about M and the whole chain is
// slid along line 1 until spiral 3's end circle is centred on P. The chain
// turns clockwise (RS = +|R|) when P lies right of line 1 or on it (within
// 0.001), counter-clockwise otherwise.
//   X1 .. Y2, PX, PY, R2, R    in   line 1, P, the final and the arc radius
//   E1R1 .. E1DY               out  spiral 1 (R1 = +-1e20, R2 = |R|, start on
//                                   line 1); L1 in, not written
//   E2R1 .. E2DY               out  spiral 2 (R1 = the signed arc radius at
//                                   the arc's end, R2 = 1e20); L2 in
//   E3R1 .. E3DY               out  spiral 3 (R1 = +-1e20, R2 = |R2|); L3 in
//   XA, YA                     out  arc start (end of spiral 1)
//   XB, YB                     out  arc end (start of spiral 2)
//   RS                         out  the signed arc radius
//   LA                         out  the arc length in the chain's sense (0
//                                   when its ends coincide within 0.001)
// The circle of radius |MC| about M (C spiral 3's end centre in the model)
// meets the parallel to line 1 through P in Q1 behind and Q2 ahead (in line
// 1's direction; one point when it touches). Returns 0; -1 the chain is
// complete but its start lies outside line 1's segment (beyond both ends
// in x or in y by more than 0.001); 1 spiral 1 cannot be built (L1 / (2|R|)
// above 3.13); 2 spiral 2 cannot (L2 / (2|R|) reaching pi); 3 spiral 3
// cannot (L3 / (2|R2|) above 3.13); 5 the circle does not reach the
// parallel. On 1, 2, 3 and 5 only RS and an intermediate XA, YA are
// written.

// The placement at Q2: its start lies further back along line 1.
i32 TRN_SAS_A(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64& E1R1, f64& E1R2,
              f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
              f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1, f64& E3R2, f64 L3, f64& E3X,
              f64& E3Y, f64& E3DX, f64& E3DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS, f64& LA);
// The placement at Q1: its start lies further ahead.
i32 TRN_SAS_B(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64& E1R1, f64& E1R2,
              f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
              f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1, f64& E3R2, f64 L3, f64& E3X,
              f64& E3Y, f64& E3DX, f64& E3DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS, f64& LA);
// TRN_SAS_A when FLAG is 1, TRN_SAS_B for any other value.
i32 TRN_SAS_SWITCH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, i32 FLAG,
                   f64& E1R1, f64& E1R2, f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                   f64& E2R1, f64& E2R2, f64 L2, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                   f64& E3R1, f64& E3R2, f64 L3, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& XA,
                   f64& YA, f64& XB, f64& YB, f64& RS, f64& LA);

// ---- spiral, arc and compound spiral placed on a line --------------------
// A chain joins line 1 (P1 -> P2, the direction of travel) to the circle of
// radius R2 about P: spiral 1 (length L1) from line 1 into radius |R1|, an
// arc of radius |R1| (its angle found by the placement), and a compound
// spiral (L2) from |R1| to R2. Built at the start of line 1 (the compound
// spiral leaving the arc's circle about M at its top point), then the
// compound spiral is turned about M and the whole chain is slid along line
// 1 until its end circle is centred on P. The chain turns clockwise
// (RS = +|R1|) when P lies right of line 1 or on it (within 1e-9),
// counter-clockwise otherwise.
//   X1 .. Y2, PX, PY, R2, R1   in   line 1, P, the final and the arc radius
//   E1R1 .. E1DY               out  spiral 1 (R1 = +-1e20, R2 = |R1|, start
//                                   on line 1); L1 in, not written
//   E2R1 .. E2DY               out  the compound spiral (R1 = the signed arc
//                                   radius, R2 = R2; for L2 below 0.1 a point
//                                   element with a tangent vector of length
//                                   10); L2 in
//   XA, YA                     out  arc start (end of spiral 1)
//   XB, YB                     out  arc end (start of the compound spiral)
//   RS                         out  the signed arc radius
//   LA                         out  the arc length in the chain's sense (0
//                                   when its ends coincide within 1e-9)
// The circle of radius |MC| about M (C the compound spiral's end centre in
// the model) meets the parallel to line 1 through P in Q1 behind and Q2
// ahead (in line 1's direction; one point when it touches). Returns 0; -1
// the chain is complete but its start lies outside line 1's segment (beyond
// both ends in x or in y by more than 1e-9); 1 spiral 1 cannot be built
// (L1 / (2|R1|) above 3.13, or P1 = P2); 2 the compound spiral cannot be
// built (L2 above the largest length for |R1| and R2, turning beyond the
// element evaluator's 3.14 rad, R2 not positive): no end circle to place;
// 5 the circle does not reach the parallel. On 1, 2 and 5 only RS and
// XA, YA = P1 are written.

// The placement at Q2: its start lies further back along line 1. The sign
// of R1 counts: R1 < 0 turns the chain the other way.
i32 TRN_SS_A(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R1, f64& E1R1, f64& E1R2,
             f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
             f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS,
             f64& LA);
// The placement at Q1: its start lies further ahead. R1 is taken as |R1|.
i32 TRN_SS_B(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R1, f64& E1R1, f64& E1R2,
             f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64 L2,
             f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RS,
             f64& LA);
// TRN_SS_A when FLAG is 1, TRN_SS_B for any other value.
i32 TRN_SS_SWITCH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R1, i32 FLAG,
                  f64& E1R1, f64& E1R2, f64 L1, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                  f64& E2R2, f64 L2, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XA, f64& YA,
                  f64& XB, f64& YB, f64& RS, f64& LA);

// ---- clothoid and arc from a line touching a circle ----------------------
// A route leaves line 1 (P1 -> P2) through a clothoid of length L into an
// arc of radius R > 0 whose circle touches the given circle (M, RM): the
// clothoid is laid from P1 along line 1 and slid along it until the arc's
// circle touches the given one; the arc ends at the touching point. A line
// with P1 = P2 has no direction: code 1.

// One placement. The kind of touching follows the given circle: apart from
// line 1 (tolerance 1e-9), the arc turns towards M and its circle touches
// the given one from inside (the given circle inside the arc's for R > RM,
// the arc's inside the given one for R < RM); touching or cut by line 1,
// the arc turns towards the side beyond line 1 from M and the circles touch
// from outside. Outputs: the clothoid R1 (+-1e20), R2, start (X, Y) and
// tangent vector (DX, DY) (L is read); the arc start (XE, YE) at the
// clothoid's end; the touching point (XT, YT); (TX, TY) of length 100 along
// the arc's travel at the touching point; RS the signed arc radius; LA the
// arc length in the turn's sense (0 when the ends coincide within 1e-9).
// Of the two placements, the one whose clothoid starts further back along
// line 1 (its arc centre taken from the point of the parallel to line 1
// through M that lies ahead).
// Returns 0; -1 the start lies outside line 1's segment (beyond both ends
// in x or y by more than 1e-9), everything written; 1 the clothoid cannot
// be built (L / (2R) above 3.13); 5 no placement (or the arc's circle would
// be the given circle). On 1 and 5 only XE, YE (= P1) and RS are written.
i32 TRN_LINE_CIRCLE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 XM, f64 YM, f64 RM, f64 R, f64& R1, f64& R2,
                    f64 L, f64& X, f64& Y, f64& DX, f64& DY, f64& XE, f64& YE, f64& XT, f64& YT,
                    f64& TX, f64& TY, f64& RS, f64& LA);

// LineCircleTransition: 15 f64, 1-based slots.
namespace lct {
inline constexpr i32 kSize = 15;
inline constexpr i32 kRecord = 1;  // 1-7 the placed clothoid (start on line 1)
inline constexpr i32 kXE = 8;      // its end, where the arc starts
inline constexpr i32 kYE = 9;
inline constexpr i32 kXT = 10;  // the touching point, where the arc ends
inline constexpr i32 kYT = 11;
inline constexpr i32 kTX = 12;  // vector of length 10 along the arc's travel there
inline constexpr i32 kTY = 13;
inline constexpr i32 kRA = 14;  // the signed arc radius
inline constexpr i32 kLA = 15;  // the arc length in its sense
}  // namespace lct

// Every placement: with line 1 cutting the circle (tolerance TOL) or M on
// line 1, the clockwise clothoid (+R) and then the counter-clockwise one
// (-R); with M right of line 1 the clockwise one only, left the
// counter-clockwise one. Each pass lists the candidates of LCT_CANDIDATES
// (touching from outside, and the arc's circle inside the given one when
// R <= RM) as LineCircleTransition records in LIST[lct::kSize, NMAX]; N is
// set to 0 first and counts them. RA is +R for a clockwise arc and -R for a
// counter-clockwise one. Returns 0; 1 when the clothoid cannot be built
// (L / (2R) above 3.13, or P1 = P2) or the list is full (the records
// written until then stay, N counts them). No placement: N = 0 and 0.
i32 LCT_LINE_CIRCLE_CLOTHOIDS(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 XM, f64 YM, f64 RM, f64 R, f64 L,
                              f64* LIST, i32& N, i32 NMAX, f64 TOL);

// ---- lists of spiral-arc-spiral chain placements -------------------------
// The chain of TRN_SAS_A listed for each turning sense and placement.
// SpiralChainEntry: 27 f64, 1-based slots.
namespace sce {
inline constexpr i32 kSize = 27;
inline constexpr i32 kSpiral1 = 1;   // 1-7 spiral 1 (R1 = +-1e20, start on line 1)
inline constexpr i32 kSpiral2 = 8;   // 8-14 spiral 2 (R1 = the signed arc radius)
inline constexpr i32 kSpiral3 = 15;  // 15-21 spiral 3 (R1 = +-1e20, R2 = |R2|)
inline constexpr i32 kXA = 22;       // the arc's start (end of spiral 1)
inline constexpr i32 kYA = 23;
inline constexpr i32 kXB = 24;  // the arc's end (start of spiral 2)
inline constexpr i32 kYB = 25;
inline constexpr i32 kRA = 26;  // the arc radius, signed like spiral 1's R1
inline constexpr i32 kLA = 27;  // the arc length in that sense
// The list routines V and W write at most this many entries.
inline constexpr i32 kListMax = 8;
}  // namespace sce
// StraightPiece: 4 f64, the end of spiral 2 and the start of spiral 3.
inline constexpr i32 kStraightPieceSize = 4;

// Both senses, each placement, and the mirror image of every entry in the
// normal to line 1 through the foot of P (which starts on line 1, runs
// against P1 -> P2 and ends on the circle about P again): LIST[27, 8], N
// out. The sense of +R is built first (the loop of TRN_SAS_A), then that of
// -R (the chain turning back: spiral 2 leaves the arc heading against line
// 1); a sense that fails adds nothing; the mirror images follow in the same
// order. Spiral 3 turns with the arc (V) or against it (W). The arc length
// is CIR_ARC_LENGTH_TO_END's (0 when the ends coincide within 1e-4).
// Returns 0.
i32 TRN_SAS_LIST_V(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64 L1, f64 L2,
                   f64 L3, f64* LIST, i32& N);
i32 TRN_SAS_LIST_W(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64 L1, f64 L2,
                   f64 L3, f64* LIST, i32& N);
// One sense, that of R (> 0 clockwise), spiral 3 turning against the arc
// and, unless T is 0 within 0.001, starting T further along the straight
// after spiral 2 (backwards for T < 0): both placements appended at
// N + 1 and N + 2 of LIST[27, *] and SLIST[4, *] (the same placement twice
// when the circle touches the parallel), N advanced by 2; the caller's
// lists have room for N + 2 entries. Returns 0; 1, 2, 3 or 5 as TRN_SAS_A
// with the lists and N unchanged.
i32 TRN_SAS_ALL(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64* LIST,
                f64* SLIST, i32& N, f64 L1, f64 L2, f64 L3, f64 T);

// ---- limits of single transitions ----------------------------------------
// In a private frame: the start tangent is the x axis from (0, 0) towards
// (100, 0). The largest admissible tangent angle of a clothoid from a
// straight is 3.13 rad: its length into R is 6.26 R.

// The shift P that a clothoid of length L leaves between the radii R1 and
// R2 (either order; above 999990 a straight): P = Rbig - Rsmall - (distance
// of the centres of the two nested circles it joins); from a straight, the
// distance of the circle from the straight less Rsmall. Returns 0 with P
// written (L below 0.1: P = 0); 1 no such clothoid (a tangent angle above
// 3.13 rad from a straight, L above the largest length between two radii,
// e.g. equal radii); 2 the clothoid turns through more than 3.14 rad; 4 a
// radius not positive, L at or below -0.1, or a value not a number. P is
// written on 0 only.
i32 TRN_SHIFT_FOR_LENGTH(f64 R1, f64 R2, f64 L, f64& P);

// The tightest turn made of clothoids at the largest tangent angle: from the
// x axis a clothoid of length L into radius R (clockwise), a clothoid of the
// same length from R straight back out, and at once the longest clothoid
// into RA (length L2 = 6.26 RA, its tangent angle 3.13 rad); D is the
// distance of the last circle's centre from the x axis. TRN_MAX_LENGTH is
// given R (>= RA) and takes L = L1 = 6.26 RA; TRN_MIN_RADIUS is given L and
// takes R = L / 6.26 (clothoid 1 then turns 3.13 rad too), L1 = L.
// Clothoids whose angle rounding puts a hair above 3.13 are laid by that
// angle. Returns 0 with the outputs written; 1 (nothing written) when RA or
// R is not a circle's radius (not positive, 999995 or above, or not a
// number), for TRN_MAX_LENGTH when R < RA (clothoid 1 would turn past 3.13
// rad).
i32 TRN_MAX_LENGTH(f64 RA, f64 R, f64& L, f64& L1, f64& L2, f64& D);
i32 TRN_MIN_RADIUS(f64 RA, f64& R, f64 L, f64& L1, f64& L2, f64& D);

}  // namespace tarvik
