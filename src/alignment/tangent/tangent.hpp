// Tangent-circle constructions: what the entry points and the later
// constructions of this subsystem call.
//
// Circles are (centre x, centre y, radius) with positive radii; x to the
// right, y up. Results are TangentCircleRecord lists f64[7, *] (tc:: slots of
// alignment/kernel/kernel.hpp): centre, radius, touching point on the first
// given object, touching point on the second.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Largest number of records the given-radius construction writes (its
// callers pass tables of this many records).
inline constexpr i32 kRadiusCirclesMax = 10;
// Fixed list sizes of the sweep constructions (no capacity is passed).
inline constexpr i32 kSweepLengthMax = 20;  // CIR_TANGENT_BY_LENGTH
inline constexpr i32 kSweepRadiusMax = 10;  // CIR_TANGENT_R_ENTRY
inline constexpr i32 kSweepPointMax = 5;    // CIR_TANGENT_THROUGH_POINT

// ---- given radius ---------------------------------------------------------

// Every circle of radius R tangent to circle 1 and circle 2 (touching each
// from outside, lying inside it or enclosing it), written to records[7, 10]
// from record 1; returns their number, 0 to 8 (0 for identical or concentric
// circles and when nothing fits). A family whose centre circles only touch
// at this R (R within tol of the radius where the family shrinks to one
// circle on the line of centres) gives that one circle in its place. When
// circle 1 lies inside circle 2 (touching or not) t1 lies on circle 2 and t2
// on circle 1; otherwise t1 on circle 1. No capacity test beyond the 10.
i32 TCC_BY_RADIUS(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, f64* records, f64 tol);

// ---- two-circle local frame -----------------------------------------------

// Maps the centre and both touching points of records 1..n by
// X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3; radii untouched; n <= 0 does
// nothing.
void TCC_RECORDS_TO_WORLD(i32 n, f64* records, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3);

// Length of the arc of the circle about (cx, cy) from P1 to P2: clockwise for
// R > 0, counter-clockwise for R < 0 (radius |R|); 0 for R = 0 and when the
// points agree within 1e-4 per axis (not a full turn).
f64 TCC_ARC_LENGTH(f64 cx, f64 cy, f64 R, f64 x1, f64 y1, f64 x2, f64 y2);

// ---- circles tangent to a line and a circle --------------------------------
// The line is given by two points P1, P2 (directed P1 -> P2); a line shorter
// than kLineMinLength has no direction and gives no circle.
inline constexpr f64 kLineMinLength = kTol1e6f;

// FilletContact: six f64 per row, one circle of a given radius touching a
// line and a circle (the radius is not stored); 1-based slot numbers.
namespace fc {
inline constexpr i32 kSize = 6;
inline constexpr i32 kCX = 1;  // centre
inline constexpr i32 kCY = 2;
inline constexpr i32 kLX = 3;  // touching point on the line (foot of the centre)
inline constexpr i32 kLY = 4;
inline constexpr i32 kTX = 5;  // touching point on the circle
inline constexpr i32 kTY = 6;
}  // namespace fc
// Rows TLC_BY_RADIUS can write (two per parallel and concentric circle).
inline constexpr i32 kFilletRowsMax = 8;

// The circles touching the circle (cx, cy, cr) at P and touching the line:
// their centres lie on the line through P and C (only that direction is
// used; P need not lie on the circle). Solution 1 touches the line on the
// ray from V (where the circle's tangent at P meets the line) towards P1,
// solution 2 on the ray towards P2; each is written as centre, radius
// (positive) and touching point on the line. Returns 0 (nothing written)
// when the line touches the circle at P, when P lies at C or the line has
// no direction; 1 when only solution 1 exists (the tangent at P runs
// parallel to the line: the circle on the diameter from P to its foot) or
// both are written with centres equal per axis within tol (P on the line);
// 2 for two different circles.
i32 TARC_LINE_DIR(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 px, f64 py, f64& xc1,
                  f64& yc1, f64& r1, f64& xt1, f64& yt1, f64& xc2, f64& yc2, f64& r2, f64& xt2,
                  f64& yt2, f64 tol);

// The circles of radius r touching the line and the circle (cx, cy, cr)
// from outside (centre at cr + r from C) or from inside (cr - r), written
// from row 1 of rows[6, kFilletRowsMax]: those on the left parallel of the
// line before those on the right one, outside before inside touching, and
// of each pair the centre farther along P1 -> P2 first (one row when the
// parallel touches that circle). tol is raised to 1e-7. Returns the number
// of rows, 0 to 8 (0 for a line without direction).
i32 TLC_BY_RADIUS(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 r, f64* rows,
                  f64 tol);

// ---- constructions behind the entry points -------------------------------

// Circles through P tangent to circle 1 and circle 2, found by bisection of
// their touching point on circle 1. records[7, capacity] gets them from
// record 1 and n their number (set to 0 first); t1 lies on circle 1, t2 on
// circle 2, R is negative when P lies on the arc running counter-clockwise
// from t1 to t2. Solutions that miss P by max(tol, 0.001), with |R| above
// 10000, or repeating an earlier centre within 0.005 are not delivered.
// Returns 0 (n may be 0); 1 when the list is full (records written so far
// stay, in the construction's local frame); 2 when no circle is possible
// (identical circles, P inside a circle of an apart or outside-touching pair,
// P at the touching point, P inside the smaller or outside both of nested
// circles), n = 0.
i32 TCC_THROUGH_POINT(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py,
                      f64* records, i32& n, i32 capacity, f64 tol);

// Circles tangent to circle 1 and circle 2 whose arc running clockwise from
// t1 to t2 has the length L (within max(tol, 0.001)), each solution off the
// line of centres followed, after all of them, by its mirror image in that
// line; a common tangent of length L is a straight record (R = 999999). n is
// set to 0 first. Returns 0 (identical or concentric circles: n = 0); 1 when
// the list is full or cannot take the mirror images (records so far stay in
// the local frame).
i32 TCC_BY_ARC_LENGTH(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 L, f64* records,
                      i32& n, i32 capacity, f64 tol);

// Circles through P tangent to the line and the circle (cx, cy, cr),
// written to records[7, capacity] from record 1 with n their number (set to
// 0 first): touching point on the line in t1, on the circle in t2, R
// negative when P lies on the arc running counter-clockwise from t1 to t2
// (tolerance 0.001). tol is raised to 1e-7. P on the circle or on the line
// gives the circles touching there; otherwise each solution is found by
// bisection and delivered only when it passes through P within
// max(tol, 0.001). Returns 0 (n may be
// 0: P beyond a line that misses the circle, P inside a circle the line
// misses or touches, P where a touching line meets it, a line without
// direction); 1 when the list is full (n records stay; those of the
// bisections in the construction's normalised frame, none oriented).
i32 TLC_THROUGH_POINT(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 px, f64 py,
                      f64* records, i32& n, i32 capacity, f64 tol);

// Circles tangent to the line and the circle (cx, cy, cr) whose arc running
// clockwise from t1 to t2 has the length L within max(tol, 0.001), written
// to records[7, capacity] from record 1 with n their number (set to 0
// first); one of t1, t2 is the touching point on the line, the other on the
// circle. The circles found, left of the circle's centre along the line,
// come first, then the mirror image in the perpendicular from the centre to
// the line of each one off it (its touching points changing places).
// Returns 0 (n may be 0; also for a line without direction); 1 when the
// list is full or cannot take the mirror images (the records written stay,
// in the line's local frame).
i32 TLC_BY_ARC_LENGTH(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 L, f64* records,
                      i32& n, i32 capacity, f64 tol);

// ---- circles tangent to an element, common tangent lines ----------------
// Elements are ElementRecords (R1, R2, L, X, Y, DX, DY), always evaluated
// with offset 0. The scans refuse an element longer than kElementLengthMax
// (100 km: their lists grow with the length, four records a metre).
inline constexpr f64 kElementLengthMax = 1e5;
// Records the located-point constructions write at most.
inline constexpr i32 kElementPointMax = 2;
// Segments the two-circle common tangents write at most.
inline constexpr i32 kCommonTangentsMax = 4;

// The circles touching the element at Q, the foot of P on it (its first
// foot), and touching the line: those of TARC_LINE_DIR at Q with the
// element's osculating circle, into records[7, 2] as (centre, radius,
// touching point on the line, Q); n their number, 0 to 2. Returns 0; 1
// (n not written) when P has no foot on the element or the element cannot
// be evaluated.
i32 TARC_AT_POINT_LINE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 px, f64 py, f64 x1,
                       f64 y1, f64 x2, f64 y2, f64 tol, f64* records, i32& n);
// The same touching the circle (cx, cy, cr): records (centre, radius, Q,
// touching point on the circle) as CIR_TANGENT_CIRCLE_PT_CIRCLE writes them
// with the osculating circle (for a straight: the circles touching its
// tangent at Q).
i32 TARC_AT_POINT_CIRCLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 px, f64 py,
                         f64 cx, f64 cy, f64 cr, f64 tol, f64* records, i32& n);

// Records the given-radius scans may write for an element of length L:
// 4 (floor(L) + 2); -1 for a length that is not a number in
// [0, kElementLengthMax].
i32 TARC_RADIUS_RECORDS_NEEDED(f64 L);
// The circles of radius R touching the element and the line (the circle
// (cx, cy, cr)), found by a scan of the stations 0, 1, 2, ... and L, into
// records[7, TARC_RADIUS_RECORDS_NEEDED(L)] as (centre, R, the element's
// touching point, touching point on the line or circle), each once; n their
// number (0 also for a refused length). Returns 0.
i32 TARC_RADIUS_LINE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                     f64 DY, f64 R, f64 tol, f64* records, i32& n);
i32 TARC_RADIUS_POINT(f64 cx, f64 cy, f64 cr, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                      f64 R, f64 tol, f64* records, i32& n);

// ---- transitions from an element through a circle of given radius -------
// Clothoid 1 leaves the element at Q, the foot of P on it, with the length
// Lc into the circle of radius R about M; from that circle a second
// clothoid reaches a line (circle transition) or an egg clothoid a second
// circle (egg transition). Each construction gives two records, one per
// turn side, each with its own status. Records are f64 arrays, 1-based
// slots as named below; a point is x then y.
namespace ctr {
inline constexpr i32 kSize = 21;     // CircleTransitionRecord
inline constexpr i32 kEggSize = 23;  // EggTransitionRecord
inline constexpr i32 kFirst = 1;     // ElementRecord of clothoid 1 (slots 1-7)
inline constexpr i32 kSecond = 8;    // ElementRecord of clothoid 2 or the egg (8-14)
inline constexpr i32 kMX = 15;       // centre M of the circle of radius R
inline constexpr i32 kMY = 16;
inline constexpr i32 kEndX = 17;  // end point of clothoid 1 (on the circle)
inline constexpr i32 kEndY = 18;
inline constexpr i32 kStartX = 19;  // start point of the element of slots 8-14
inline constexpr i32 kStartY = 20;
inline constexpr i32 kLMax = 21;  // largest length of clothoid 1, or -999999
inline constexpr i32 kDMax = 22;  // egg window (egg records only)
inline constexpr i32 kDMin = 23;
// Statuses of one record.
inline constexpr i32 kBuilt = 0;
inline constexpr i32 kNotLocated = 1;   // P has no foot on the element, or it cannot be evaluated
inline constexpr i32 kFirstFailed = 2;  // clothoid 1 cannot be built (also R not positive)
inline constexpr i32 kLineAngle = 3;    // clothoid 2 would turn 3.13 rad or more
inline constexpr i32 kLineCuts = 4;     // the circle touches or cuts the line
inline constexpr i32 kNoEgg = 5;        // the circles admit no egg
// Results of the circle transition.
inline constexpr i32 kDone = 0;
inline constexpr i32 kOnLine = 1;       // P lies on the line (within 0.001)
inline constexpr i32 kNoDirection = 2;  // the line's two points coincide, or a value is NaN
}  // namespace ctr

// Element - clothoid 1 - arc of radius R - clothoid 2 - line (x1, y1)-(x2,
// y2). The line is oriented the way the element advances along it; an
// element turning counter-clockwise at its start is solved as its mirror
// image in the line and its records mirrored back. With P (mirrored as the
// element) left of the oriented line, clothoid 1 leaves the osculating
// circle at Q with curvature and heading continuous, forwards for record 1
// (turning as the element) and backwards for record 2; with P right of it,
// clothoid 1 leaves the tangent at Q from a straight end (backwards turning
// clockwise for record 1, forwards counter-clockwise for record 2) and slot
// 21 is -999999. Clothoid 2 is laid from the line into the circle about M
// (slid along the line to M) and stored from its circle end. A record is
// written only with status 0 (every slot; slot 3 is the length built, 0 for
// |Lc| < 0.1); otherwise it keeps the caller's values. Returns
// ctr::kDone with both statuses set; kOnLine or kNoDirection with nothing
// written.
i32 TARC_RADIUS_LINE_B(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 x1, f64 y1, f64 x2,
                       f64 y2, f64 R, f64 px, f64 py, f64 Lc, f64* rec1, i32& status1, f64* rec2,
                       i32& status2);
// Element - clothoid 1 - arc of radius R - egg clothoid - the circle
// (cx, cy, cr). Clothoid 1 leaves the osculating circle at Q with curvature
// and heading continuous, forwards for record 1 and backwards for record 2;
// the egg (CCT_EGG from the circle about M to the given one) is the one
// turning the same way as clothoid 1. Slot 21 (the largest length of
// clothoid 1 between the element's radius at Q and R, -999999 when a radius
// is not positive) is written with statuses 0, 2 and 5; M and the egg window
// (slots 15-16, 22-23; the window 0 and 0 for a target radius that is not
// positive) with 0 and 5; the rest with 0 only. Returns 0 with both
// statuses set.
i32 TARC_EGG_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 cx, f64 cy, f64 cr,
                     f64 R, f64 px, f64 py, f64 Lc, f64* rec1, i32& status1, f64* rec2,
                     i32& status2);

// Segments the element scans may write for a scanned element of length L:
// floor(L) + 2; -1 for a length that is not a number in
// [0, kElementLengthMax].
i32 CTL_SEGMENTS_NEEDED(f64 L);
// Common tangents of two circles into segments[4, 4] as (touching point on
// circle 1, on circle 2): four for circles apart (outer, inner, each
// followed after both by its mirror image in the line of centres, the
// inner one first mirrored), two outer ones for circles that cut or touch
// from outside, none for nested, identical or concentric circles. n their
// number. Returns 0.
i32 CTL_CIRCLE_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64* segments,
                      i32& n);
// Common tangents of the element and the circle, found by a scan of the
// element's stations 0, 1, ... and L, into segments[4, CTL_SEGMENTS_NEEDED(L)]
// as (touching point on the element, on the circle); n their number (0
// also for tol <= 0 or a refused length). Returns 0.
i32 CTL_SPIRAL_CIRCLE(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                      f64 tol, f64* segments, i32& n);
// The same for element 1 and element 2 (scanning element 1; its length
// fixes the list).
i32 CTL_SPIRAL_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 R1b, f64 R2b, f64 Lb,
                      f64 Xb, f64 Yb, f64 DXb, f64 DYb, f64 tol, f64* segments, i32& n);

// Sweep constructions: fixed tolerances and angular steps, no capacity.
// Circles tangent to both whose arc between the touch points has the length
// L, each solution followed by its mirror image in the line of centres;
// records[7, 20], t1 on circle 1. Returns their number, -1 (nothing written)
// when the centres agree within 1e-5 per axis.
i32 CIR_TANGENT_BY_LENGTH(f64 L, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64* records);
// Circles of radius R tangent to both; records[7, 10], t1 on circle 2, t2 on
// circle 1, repeats (both touch points within R/1000) removed. Returns their
// number, -1 (nothing written) when the centres agree within 1e-5 per axis.
i32 CIR_TANGENT_R_ENTRY(f64 R, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64* records);
// Circles through P tangent to both; records[7, 5], t1 on circle 2, t2 on
// circle 1, repeats removed. Returns their number; 0 (nothing written) when
// the position of P excludes every circle.
i32 CIR_TANGENT_THROUGH_POINT(f64 px, f64 py, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2,
                              f64* records);

// ---- single clothoids sampled as points ---------------------------------
// A single clothoid from its point of infinite radius is fitted into the
// tangent triangle P1, P2, P3 (P3 where the end tangents meet) by the shape
// of the triangle's angles at P1 and P2, and written as points into
// PTS[2, CAP] from P1 to P2: P1, a point each time the curve has run STEP
// since the last one, then P2. A is its parameter, S1 and S2 the stations of
// P1 and P2 from its point of infinite radius (S2 one marching step, 0.001 A
// / 10, short of P2), SMAX = 2.5065 A; T1, T2 points close to P1 and P2 on
// their tangents, towards the curve.
namespace sc {
inline constexpr i32 kDone = 0;
inline constexpr i32 kEqualAngles = 1;  // angles at P1 and P2 within 0.01 degree
inline constexpr i32 kStartNotMet = 2;  // built; the angle at the start end is not met
                                        // (CL3S: placed by the fallback)
inline constexpr i32 kBadSide = 3;      // side code not 1 or 2
inline constexpr i32 kTableFull = 4;    // N = CAP, rows written so far stay
inline constexpr i32 kNoClothoid = 5;   // the march found no triangle of these angles
}  // namespace sc

// Returns sc::kDone, kStartNotMet, kTableFull (only N and the rows written),
// kEqualAngles or kNoClothoid (nothing written). CAP < 1 is a full table.
i32 CLO_SINGLE_BY_TANGENTS(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 STEP, f64* PTS,
                           i32& N, i32 CAP, f64& A, f64& S1, f64& S2, f64& SMAX, f64& T1X, f64& T1Y,
                           f64& T2X, f64& T2Y);
// The start tangent is the line P1-Q1, the end tangent P2-Q2; the rows are
// offset by OFF, left of the travel from P1 to P2 for CASE 1, right for 2.
// Codes of CLO_SINGLE_BY_TANGENTS, and sc::kBadSide (nothing written) for a
// CASE other than 1 or 2.
i32 CLO_SINGLE_FROM_SEGMENTS(f64 P1x, f64 P1y, f64 Q2x, f64 Q2y, f64 Q1x, f64 Q1y, f64 P2x, f64 P2y,
                             f64 OFF, i32 CASE, f64 STEP, f64* PTS, i32& N, i32 CAP, f64& A,
                             f64& S1, f64& S2, f64& SMAX, f64& T1X, f64& T1Y, f64& T2X, f64& T2Y);
// Both tangent lines shifted by OFF before the clothoid is fitted (side c =
// CASE, turned over (1 <-> 2) when the angle at P1 exceeds the one at P2; c
// = 1 shifts the start line left of P1 -> Q1 and the end line right of
// Q2 -> P2, c = 2 the other way). When the shifted triangle has no clothoid
// the shape of the unshifted one is placed onto it: sc::kStartNotMet, or the
// failure code of that placement (kEqualAngles, kTableFull, kNoClothoid).
// Otherwise the codes of CLO_SINGLE_BY_TANGENTS; sc::kBadSide (nothing
// written) for a CASE other than 1 or 2.
i32 CLO_SINGLE_OFFSET_LINES(f64 P1x, f64 P1y, f64 Q2x, f64 Q2y, f64 Q1x, f64 Q1y, f64 P2x, f64 P2y,
                            f64 OFF, i32 CASE, f64 STEP, f64* PTS, i32& N, i32 CAP, f64& A, f64& S1,
                            f64& S2, f64& SMAX, f64& T1X, f64& T1Y, f64& T2X, f64& T2Y);
// The vertex V of the tangents P1-T1 and P2-T2 ((-1e9, -1e9) when parallel)
// and the stations L1 = A^2 / R1, L2 = A^2 / R2 on the clothoid of parameter
// A (1e9 for a radius within 0.001 of 0), L1 negated when V lies left of
// P1 -> P2; DR = |R2 - R1|. Returns 0.
i32 CLO_LENGTHS_FROM_A(f64 A, f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 R1, f64 R2, f64 T1x, f64 T1y,
                       f64 T2x, f64 T2y, f64& Vx, f64& Vy, f64& L1, f64& L2, f64& DR);

// The egg clothoid joining two nested circles, sampled from circle 1 to
// circle 2 into PTS[2, CAP] (spacing STEP) and mirrored in the line of the
// centres into PTSM, both with N rows; A its parameter, S1 and S2 the
// stations of its ends on circle 1 and 2, T1, T2 tangent points near them
// and T1M, T2M their mirror images. DMAX = (1 - 1/k) Rbig and DMIN (the
// window of centre distances; DMIN = DMAX when the ratio k of the radii is
// not solved) are always written. Returns 0; 1 no such clothoid (centre
// distance not strictly inside the window, or the ratio not solved; nothing
// else written); 2 the tables are full (N = CAP, the rows written so far
// and their mirror images stay). CAP < 1 is a full table.
i32 CLO_BETWEEN_CIRCLES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 STEP, f64& DMAX,
                        f64& DMIN, f64& A, f64& S1, f64& S2, f64* PTS, f64* PTSM, i32& N, i32 CAP,
                        f64& T1X, f64& T1Y, f64& T2X, f64& T2Y, f64& T1MX, f64& T1MY, f64& T2MX,
                        f64& T2MY);

}  // namespace tarvik
