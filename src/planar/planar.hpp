// Planar geometry base: what the other subsystems may call.
//
// Conventions: points are (x, y) pairs of doubles, x to the right and y up;
// a positive signed area is counter-clockwise. Comparisons with a tolerance
// are strict (|a - b| < tol), and point equality is a square, not a circle.
// Inputs are passed by value, outputs and in-out arguments by reference,
// caller arrays as pointers with their counts and capacities.
#pragma once

#include <cstdint>

#include "base/constants.hpp"
#include "base/grid_index.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- tolerance tests, distances and angle units -------------------------
// 1 when |a - b| < tol (strict), else 0; every tolerance test of the library is this one.
i32 PLN_EQ_TOL(f64 a, f64 b, f64 tol);
inline constexpr auto& PLN_EQ_TOL_B = PLN_EQ_TOL;  // the same test under a second name
// 1 when a < b and not PLN_EQ_TOL(a, b, tol), else 0.
i32 PLN_LT_TOL(f64 a, f64 b, f64 tol);
// 1 when a > b and not PLN_EQ_TOL(a, b, tol), else 0.
i32 PLN_GT_TOL(f64 a, f64 b, f64 tol);
// 1 when a > b or PLN_EQ_TOL(a, b, tol), else 0.
i32 PLN_GE_TOL(f64 a, f64 b, f64 tol);
// 1 when P1 and P2 agree within tolx in x and toly in y (a box, not a circle), else 0.
i32 PLN_SAME_POINT(f64 x1, f64 y1, f64 x2, f64 y2, f64 tolx, f64 toly);
// Squared distance of P1 and P2.
f64 PLN_DIST2(f64 x1, f64 y1, f64 x2, f64 y2);
// Distance of P1 and P2 (exactly 0 for equal points).
f64 PLN_DIST(f64 x1, f64 y1, f64 x2, f64 y2);
// a / b, unguarded.
f64 PLN_DIV(f64 a, f64 b);
// a degrees in radians: a * 0.0174532925199433 (kDegToRad).
f64 PLN_DEG_TO_RAD(f64 a);
// a radians in degrees: a / 0.0174532925199433.
f64 PLN_RAD_TO_DEG(f64 a);
// (pi * b * a) / 180: the angle a * b degrees in radians.
f64 PLN_DEG_TO_RAD_MUL(f64 a, f64 b);
// The angle in degrees [0, 360) with cosine cosa, on the side of sina: acos in degrees,
// or 360 minus it for sina < 0.
f64 PLN_ACOS_DEG(f64 cosa, f64 sina);
// The angle in radians [0, 2 pi) of the direction (cosa, sina); a component within 1e-7 of 0
// gives the exact axis angle (0, pi/2, pi, 3 pi/2).
f64 PLN_ANGLE_COS_SIN(f64 cosa, f64 sina);
// The same in degrees [0, 360), with the single-precision factor 57.2958 off the axes.
f64 PLN_ANGLE_COS_SIN_DEG(f64 cosa, f64 sina);
// 1 when xmin < px < xmax and ymin < py < ymax (the border is outside), else 0.
i32 PLN_IN_RECT_OPEN(f64 px, f64 py, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// P against the box of segment P1P2 (tolerance tol, strict): 0 outside the box grown by tol,
// 3 at P1 within tol on both axes, 4 at P2 (tested after P1), 2 elsewhere in the box.
i32 PLN_BBOX_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
// PLN_BBOX_TEST's code when not 0; outside the box -1 when P is nearer P1 than P2, else -2.
i32 PLN_BBOX_NEAREST_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
// Column and row (from 1) of the cell of P in the grid of steps dx, dy from (x0, y0): col = 0
// and row = 0 when px lies outside [x0, x1]; row = 0 when py lies outside [y0, y1]. No upper clamp;
// a coordinate that is not a number gives 0, a quotient beyond the i32 range saturates.
void PLN_GRID_INDEX(f64 x0, f64 y0, f64 x1, f64 y1, f64 px, f64 py, f64 dx, f64 dy, i32& col,
                    i32& row);

// ---- line forms, line intersections and angles between lines ------------
// Slope/intercept form y = k * x + b; a vertical line is k = kVerticalSlope
// (1000001) with b = its x. General form a * x + b * y + c = 0, never
// normalised.
// Slope form of the line P1P2: k = dy/dx, b = y1 - k x1; |x2 - x1| < 1e-6 gives the vertical
// k = 1000001 with b = the smaller x.
void PLN_LINE_KB(f64 x1, f64 y1, f64 x2, f64 y2, f64& k, f64& b);
// General form of P1P2 scaled by the larger coordinate difference (at least 1), (a, b) pointing
// to the right of P1 -> P2.
void PLN_LINE_ABC(f64 x1, f64 y1, f64 x2, f64 y2, f64& a, f64& b, f64& c);
// General form of P1P2 unscaled, (a, b) = (y1 - y2, x2 - x1) pointing to its left.
void LNX_LINE_COEFFS(f64 x1, f64 y1, f64 x2, f64 y2, f64& a, f64& b, f64& c);
// The general form of y = k x + b0; a vertical slope (k > 1e6) gives x - b0 = 0.
void PLN_KB_TO_ABC(f64& a, f64& b, f64& c, f64 k, f64 b0);
// The slope form of a x + b y + c = 0; |b| < 1e-7 gives the vertical code with b0 = -c / a.
void PLN_ABC_TO_KB(f64 a, f64 b, f64 c, f64& k, f64& b0);
// The intercept b of the line of slope k (in-out) through P; a vertical slope (k > 1e6)
// becomes 1000001 with b = px.
void PLN_KB_THROUGH(f64 px, f64 py, f64& k, f64& b);
// The perpendicular through P to the line of slope k: slope 0 for a vertical line, the vertical
// code for |k| < 1e-6, else -1/k; (kp, bp) through P.
void PLN_KB_PERP(f64 k, f64 px, f64 py, f64& kp, f64& bp);
// The perpendicular through P to the line a x + b y + c = 0, in general form (through the
// slope forms above).
void PLN_PERP_ABC(f64 a, f64 b, f64 c, f64 px, f64 py, f64& ap, f64& bp, f64& cp);
// flag: 1 one point, 2 the same line, 0 parallel (x, y written only for 1).
void PLN_LINES_MEET_KB(f64 k1, f64 b1, f64 k2, f64 b2, i32& flag, f64& x, f64& y);
// flag: 0 one point, 1 parallel, 2 the same line (x, y written only for 0).
void PLN_LINES_MEET_ABC(f64 a1, f64 b1, f64 c1, f64 a2, f64 b2, f64 c2, i32& flag, f64& x, f64& y);
// Distance of P from a x + b y + c = 0; a degenerate line (a^2 + b^2 < 1e-6) gives |py|.
void PLN_DIST_TO_ABC(f64 a, f64 b, f64 c, f64 px, f64 py, f64& d);
// Foot of P on the line P1P2; for P1 = P2 (no line) fx, fy keep what they held.
void PLN_FOOT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& fx, f64& fy);
// Mirror image of P across a x + b y + c = 0; P itself for a degenerate line.
void PLN_MIRROR(f64 px, f64 py, f64 a, f64 b, f64 c, f64& mx, f64& my);
// Cosine and sine of the angle from direction P1 -> P2 to P3 -> P4 (the sine 0 when the
// cross product is within 1e-7 of 0). Both directions must have a length.
void PLN_LINES_COS_SIN(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& c,
                       f64& s);
// Angle in radians at P1 from P1 -> P2 to P1 -> P3.
f64 PLN_LINES_ANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);
inline constexpr auto& PLN_LINES_ANGLE_B = PLN_LINES_ANGLE;  // a second name
// The same in degrees.
f64 PLN_LINES_ANGLE_DEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);

// ---- circles and arcs given by chord and bulge --------------------------
// Relation codes: PLN_CIRCLE_VS_LINE 0 apart, 1 secant, 2 tangent;
// PLN_POINT_VS_CIRCLE 0 outside, 1 inside, 2 at the centre, 3 on the circle;
// PLN_CIRCLE_VS_CIRCLE 0 identical, -1 concentric, 1 crossing, 10 apart,
// 11 touching outside, 20/21 circle 1 inside / touching inside circle 2,
// 30/31 circle 2 inside / touching inside circle 1.
i32 PLN_CIRCLE_VS_LINE(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol);
i32 PLN_POINT_VS_CIRCLE(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64 tol);
i32 PLN_CIRCLE_VS_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol);
// Circle against the line P1P2: flag 0 with A (farther along P1 -> P2) and
// B, flag 1 (nothing written) when they miss.
void PLN_CIRCLE_X_LINE(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& xa, f64& ya,
                       f64& xb, f64& yb, i32& flag);
// Frame of P1 -> P2 (origin P1, x towards P2, y to the left): the ends and P
// in the frame, and the affine map from the frame back to the plane.
void PLN_LINE_FRAME(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& X1, f64& Y1, f64& X2,
                    f64& Y2, f64& u, f64& v, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3);
// The two points (x0 +- sqrt|r^2 - h^2|, 0) where a circle of radius r meets the x axis of a
// frame whose centre lies at height h above x0.
void PLN_CHORD_HALF(f64 x0, f64 h, f64 r, f64& xa, f64& ya, f64& xb, f64& yb);
// Arc of a bulge segment: centre, radius and the ends S, E running clockwise
// about the centre (a counter-clockwise segment comes back with its ends
// exchanged). The bulge must not be 0.
void CIR_ARC_FROM_BULGE(f64 x1, f64 y1, f64 x2, f64 y2, f64 bulge, f64& cx, f64& cy, f64& r,
                        f64& xs, f64& ys, f64& xe, f64& ye);
// P against the arc running clockwise from S to E about C: -2 not one circle,
// -1 P off the circle, 1 P = S, 2 P = E, 3 on the arc, 0 otherwise.
i32 CIR_ON_ARC_TEST(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye, f64 px, f64 py, f64 tol);
// 1 when P lies in the sector about C swept clockwise from the ray C -> B to
// the ray C -> A; (ka, ba), (kb, bb) = PLN_LINE_KB(A, C), PLN_LINE_KB(B, C).
i32 CIR_ARC_CONTAINS(f64 xa, f64 ya, f64 cx, f64 cy, f64 xb, f64 yb, f64 ka, f64 ba, f64 kb, f64 bb,
                     f64 px, f64 py, f64 tol);
// CIR_ARC_CONTAINS for the sector at P2 from the ray P2 -> P3 clockwise to the ray P2 -> P1.
i32 PLN_POINT_IN_SECTOR(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);
// Centre of the circle through three points (sides horizontal within tol take the vertical
// bisector); three collinear points give a value that is not finite.
void PLN_CIRCUMCENTRE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& cx, f64& cy, f64 tol);
// Real roots of a x^2 + b x + c = 0: flag 0 with both roots, flag 1 (nothing
// written) when there is none or the equation has no determinate root.
void PLN_QUADRATIC(f64 a, f64 b, f64 c, f64& x1, f64& x2, i32& flag);

// ---- segment meet -------------------------------------------------------
// How two segments P1P2 and P3P4 meet, within tol. code: 0 apart, -1 on one
// line, 13/14/23/24 shared ends (point = P1 or P2), 1/2 an end of segment 1 on
// segment 2, 3/4 an end of segment 2 on segment 1 (point = that end), 10 a
// proper crossing (point = the crossing). (k1, b1), (k2, b2) from PLN_LINE_KB.
void OVL_SEG_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4, f64 y4,
                 f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y);
// The same codes for near-vertical segments, worked in the general line form.
void OVL_NEAR_VERTICAL(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                       i32& code, f64& x, f64& y);

// ---- areas, planes and triangle angles ----------------------------------
// Signed areas are positive counter-clockwise. xy holds n (x, y) pairs.
// Signed area of the closed polygon of n (x, y) pairs (the closing edge added).
f64 PLN_POLY_AREA_XY(const f64* xy, i32 n);
// Signed area of the triangle P1 P2 P3.
f64 PLN_TRI_AREA(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);
// PLN_TRI_AREA of points i1, i2, i3 of the point table P[n, *] (rows ix, iy).
f64 PLN_TRI_AREA_TABLE(const f64* P, i32 n, i32 ix, i32 iy, i32 i1, i32 i2, i32 i3);
// Plane a x + b y + c z + d = 0 through three points: normal (P2-P1)x(P3-P1)
// unscaled, or scaled so that its largest component is 1 in magnitude.
void PLN_PLANE_3PT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64& a,
                   f64& b, f64& c, f64& d);
// TRI3_PLANE: the scaled normal; the three points must not be collinear.
void TRI3_PLANE(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64& a,
                f64& b, f64& c, f64& d);
// Height of the plane at (x, y); a vertical plane (c = 0) is not guarded.
f64 PLN_PLANE_Z(f64 a, f64 b, f64 c, f64 d, f64 x, f64 y);
// Height at P of the plane through three 3-D points; a triangle edge-on in plan (|c| below the
// edge-on tolerance) interpolates along its longest side in plan instead.
f64 PLN_TRI_PLANE_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 px,
                    f64 py);
// Interior angles in degrees, each written after its vertex.
void PLN_TRI_ANGLES_DEG(f64 x1, f64 y1, f64& A1, f64 x2, f64 y2, f64& A2, f64 x3, f64 y3, f64& A3);
// Removes the triangles with a negative entry (the last one moves into each
// hole); ntri is updated.
void TIN_DROP_DELETED(i32* T, i32& ntri);

// ---- small linear systems and plane transforms --------------------------
// Matrices are passed entry by entry, row by row; the _B names are the same
// routines under a second name.
// clang-format off (matrices are written row by row)
// LIN_DETn: the determinant of the n-by-n matrix; from order 4 on by cofactor
// expansion along the first column (a zero entry's minor is skipped), the
// order of the operations fixing the result.
f64 LIN_DET3(f64 a11, f64 a12, f64 a13, f64 a21, f64 a22, f64 a23, f64 a31, f64 a32, f64 a33);
f64 LIN_DET4(f64 a11, f64 a12, f64 a13, f64 a14, f64 a21, f64 a22, f64 a23, f64 a24, f64 a31,
             f64 a32, f64 a33, f64 a34, f64 a41, f64 a42, f64 a43, f64 a44);
f64 LIN_DET5(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a21, f64 a22, f64 a23, f64 a24,
             f64 a25, f64 a31, f64 a32, f64 a33, f64 a34, f64 a35, f64 a41, f64 a42, f64 a43,
             f64 a44, f64 a45, f64 a51, f64 a52, f64 a53, f64 a54, f64 a55);
f64 LIN_DET6(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a21, f64 a22, f64 a23,
             f64 a24, f64 a25, f64 a26, f64 a31, f64 a32, f64 a33, f64 a34, f64 a35, f64 a36,
             f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46, f64 a51, f64 a52, f64 a53,
             f64 a54, f64 a55, f64 a56, f64 a61, f64 a62, f64 a63, f64 a64, f64 a65, f64 a66);
f64 LIN_DET7(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a17, f64 a21, f64 a22,
             f64 a23, f64 a24, f64 a25, f64 a26, f64 a27, f64 a31, f64 a32, f64 a33, f64 a34,
             f64 a35, f64 a36, f64 a37, f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46,
             f64 a47, f64 a51, f64 a52, f64 a53, f64 a54, f64 a55, f64 a56, f64 a57, f64 a61,
             f64 a62, f64 a63, f64 a64, f64 a65, f64 a66, f64 a67, f64 a71, f64 a72, f64 a73,
             f64 a74, f64 a75, f64 a76, f64 a77);
f64 LIN_DET8(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a17, f64 a18, f64 a21,
             f64 a22, f64 a23, f64 a24, f64 a25, f64 a26, f64 a27, f64 a28, f64 a31, f64 a32,
             f64 a33, f64 a34, f64 a35, f64 a36, f64 a37, f64 a38, f64 a41, f64 a42, f64 a43,
             f64 a44, f64 a45, f64 a46, f64 a47, f64 a48, f64 a51, f64 a52, f64 a53, f64 a54,
             f64 a55, f64 a56, f64 a57, f64 a58, f64 a61, f64 a62, f64 a63, f64 a64, f64 a65,
             f64 a66, f64 a67, f64 a68, f64 a71, f64 a72, f64 a73, f64 a74, f64 a75, f64 a76,
             f64 a77, f64 a78, f64 a81, f64 a82, f64 a83, f64 a84, f64 a85, f64 a86, f64 a87,
             f64 a88);
inline constexpr auto& LIN_DET3_B = LIN_DET3;
inline constexpr auto& LIN_DET4_B = LIN_DET4;
inline constexpr auto& LIN_DET5_B = LIN_DET5;
inline constexpr auto& LIN_DET6_B = LIN_DET6;
// LIN_SOLVEn: Cramer's rule for n unknowns, each row its n coefficients and
// then its right-hand side: flag 0 with x1..xn, or flag 1 with x1..xn
// untouched when the determinant is within 1e-7 (single precision) of zero.
void LIN_SOLVE6(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 r1, f64 a21, f64 a22,
                f64 a23, f64 a24, f64 a25, f64 a26, f64 r2, f64 a31, f64 a32, f64 a33, f64 a34,
                f64 a35, f64 a36, f64 r3, f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46,
                f64 r4, f64 a51, f64 a52, f64 a53, f64 a54, f64 a55, f64 a56, f64 r5, f64 a61,
                f64 a62, f64 a63, f64 a64, f64 a65, f64 a66, f64 r6, f64& x1, f64& x2, f64& x3,
                f64& x4, f64& x5, f64& x6, i32& flag);
void LIN_SOLVE8(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a17, f64 a18, f64 r1,
                f64 a21, f64 a22, f64 a23, f64 a24, f64 a25, f64 a26, f64 a27, f64 a28, f64 r2,
                f64 a31, f64 a32, f64 a33, f64 a34, f64 a35, f64 a36, f64 a37, f64 a38, f64 r3,
                f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46, f64 a47, f64 a48, f64 r4,
                f64 a51, f64 a52, f64 a53, f64 a54, f64 a55, f64 a56, f64 a57, f64 a58, f64 r5,
                f64 a61, f64 a62, f64 a63, f64 a64, f64 a65, f64 a66, f64 a67, f64 a68, f64 r6,
                f64 a71, f64 a72, f64 a73, f64 a74, f64 a75, f64 a76, f64 a77, f64 a78, f64 r7,
                f64 a81, f64 a82, f64 a83, f64 a84, f64 a85, f64 a86, f64 a87, f64 a88, f64 r8,
                f64& x1, f64& x2, f64& x3, f64& x4, f64& x5, f64& x6, f64& x7, f64& x8, i32& flag);
// clang-format on
// The affine map X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3 taking the three (x, y) points to
// the three (X, Y) points; flag 1 (coefficients untouched) when the source points are collinear.
void LIN_AFFINE_FROM_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                         f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                         f64& b3, i32& flag);
// The map (a) from the (x, y) points to the (X, Y) points and the map (c, d) back; a direction
// whose source points are collinear gets six zero coefficients.
void LIN_AFFINE_BOTH_WAYS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& a1, f64& a2, f64& a3,
                          f64& b1, f64& b2, f64& b3, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3,
                          f64& c1, f64& c2, f64& c3, f64& d1, f64& d2, f64& d3);
// (X, Y) = the affine map (a1, a2, a3, b1, b2, b3) applied to (x, y).
void LIN_AFFINE_APPLY(f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 x, f64 y, f64& X, f64& Y);
// (X, Y) = the projective map applied to (x, y); points with w = 0 have no image (unguarded).
void LIN_PROJECTIVE_APPLY(f64 x, f64 y, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 c1,
                          f64 c2, f64& X, f64& Y);

// ---- point in polygon ---------------------------------------------------
// A ring is list(first..last) over the point table P (leading dimension n,
// rows ix, iy); 0 entries split it into rings whose edges count together, so
// holes work. Tolerances below 0.0001 act as 0.0001.
// PIP_RING: 1 inside, 0 outside, 2 on the boundary, 3 crossing table full
// (undecided: callers must not read 3 as inside).
i32 PIP_RING(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
             f64 py, f64 tol);
// PIP_RING with a crossing table of its own, for a test made while PIP_RING's is in use.
i32 PIP_RING_ALT(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
                 f64 py, f64 tol);
// PIP_RING with a crossing table that grows past 500 entries (room for one
// crossing per edge, from scratch storage): the same answer wherever
// PIP_RING answers 0, 1 or 2, and the test carried to its end where PIP_RING
// gives up with 3, so a ring crossed more than 500 times by one level is
// decided. 3 only where that storage cannot be had.
i32 PIP_RING_WIDE(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
                  f64 py, f64 tol);
// PIP_RING over list(1..count) with tol raised to at least 0.0001.
i32 PIP_RING_ALL(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 px, f64 py,
                 f64 tol);
// The edge P1P2 against the horizontal line through P: flag 1 P is an end,
// 2 P on the edge, 0 crossing at abscissa x, -1 no crossing.
void PIP_EDGE_CROSSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& x, f64 tol, i32& flag);
// x where the line P1P2 reaches the height y (y1 = y2 unguarded).
void PIP_X_AT_LEVEL(f64 x1, f64 y1, f64 x2, f64 y2, f64& x, f64 y);
// Inserts x into the ascending table, or cancels an entry equal to it within
// tol; flag 1 (nothing done) when count >= capacity.
void PIP_ADD_CROSSING(f64* table, i32& count, i32 capacity, f64 x, f64 tol, i32& flag);
// Where ring B (list positions firstB..lastB) lies against ring A
// (firstA..lastA) of one list: tested at B's first vertex that A lacks, or at
// the midpoint of B's first edge that A does not run back along; 1 inside,
// 0 outside, 2 on A's boundary or no such point, 3 crossing table full.
i32 PIP_RING_PAIR(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, const f64* P,
                  i32 n, i32 ix, i32 iy);
// PIP_RING_PAIR by PIP_RING_WIDE: 3 only where its storage cannot be had.
i32 PIP_RING_PAIR_WIDE(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, const f64* P,
                       i32 n, i32 ix, i32 iy);
// Negate the entries of list that start an edge inside polygon(1..npolygon)
// or on its boundary: the edge's midpoint inside, or on the boundary with
// neither end outside (tolerance 0.0001; marked entries are passed over).
// Each point is decided by PIP_RING_WIDE, so a polygon crossed more than 500
// times by the level of an edge's midpoint still has that edge decided.
void PIP_MARK_SEGS_IN_OR_ON(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                            i32* list, i32 count);
// Tolerance of the inside test of polyline edges (raised to 0.0001 by the
// point tests' floor).
inline constexpr f64 kPipInsideTol = f32(0.00001f);
// Negate the entries of list that start an edge whose midpoint lies strictly
// inside polygon(1..npolygon) (PIP_RING_ALL gives 1 at tolerance 0.0001); an
// edge on the boundary is not marked.
void PIP_MARK_INSIDE_SEGS(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                          i32* list, i32 count);
// Keeps the inside runs of the polyline list as zero-separated parts; flag 1
// when the list filled (list left half walked).
void PIP_CLIP_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                       i32* list, i32& count, i32 capacity, i32& flag);
// The same clipping with the midpoints asked of `inside`, a RingIndex of
// polygon(1..npolygon) in P built at kPipInsideTol: the same list and flag.
class RingIndex;
void PIP_CLIP_POLYLINE_INDEXED(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon,
                               i32 npolygon, const RingIndex& inside, i32* list, i32& count,
                               i32 capacity, i32& flag);
// Removes every triangle of T/NB(1..NT) whose centroid PIP_RING_ALL places
// outside ring(1..nring) (tolerance 1e-8, raised to 0.0001; inside, on the
// ring and undecided keep it): the last triangle moves into the hole and the
// links follow, so NB stays consistent; NT shrinks. Links that do not name
// each other both ways are repaired as the plain scan does.
void PIP_DROP_TRIS_OUTSIDE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                           const i32* ring, i32 nring);

// PIP_RING_ALL(list, count, P, n, ix, iy, px, py, tol) for many points of one
// ring list: the ring edges are filed by bands of y once, and a test reads
// only the edges of its band, in list order, giving the same answer. Built
// over tables that stay unchanged while it is used; when its storage cannot
// be had every test runs PIP_RING_ALL itself.
class RingClearance;
class RingIndexTwins;
class RingReaches;
// The ways RingIndex files its edges: kFused reads the list and the points
// once to count the bands' entries and once to file them with their spans;
// kPasses, the reference for tests, counts and files in separate passes
// and writes the spans after. Both give the same index, unless storage
// runs short: then the fused filing gives up (no index, every test runs
// PIP_RING_ALL) where the passes may retry with fewer bands; the answers
// are the same either way. kNeeded counts the entries and builds the clear
// cells from the edges' spans first, and files only the bands the tests
// to come will read, once they are known (planar/geometry/pip.hpp);
// where the clear cells cannot be built it files every band at once, as
// kFused does.
enum class RingFiling { kFused, kPasses, kNeeded };
class RingIndex {
 public:
  RingIndex(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 tol)
      : RingIndex(list, count, P, n, ix, iy, tol, RingFiling::kFused, nullptr, 0) {}
  i32 test(f64 px, f64 py) const;
  // PIP_RING_WIDE(list, 1, count, P, n, ix, iy, px, py, tol): test() where
  // the crossings of the point's level are not held to the crossing table's
  // 500 (3 only where scratch storage for more cannot be had).
  i32 test_wide(f64 px, f64 py) const;
  // The bands of y the edges are filed in (0 when the index could not be
  // built), and the band (0 .. bands() - 1) a test at height py reads: many
  // tests taken band by band read each band's entries once.
  i32 bands() const;
  i32 band(f64 py) const;
  // Rows of y, each with an x range (lo, hi) within which test() answers 1
  // by its crossing parity alone: a point there lies beyond the reach of
  // every edge that comes near its row, exactly one edge crossing the whole
  // row lies left of it, and every other such edge lies right of it. A quick
  // answer for the many points of a call that lie well inside the ring.
  // build_inside_rows, for about `tests` tests to come, files the edges
  // into rows (fewer the fewer tests), once; it builds nothing when test()
  // would not take the parity (no storage for the spans, a part not closed,
  // coordinates too large beside the tolerance), when the rows' storage
  // cannot be had, or when the edges near the rows would cost more to file
  // than the rows are worth.
  void build_inside_rows(i64 tests);
  // Splits each band that holds far more entries than the bands do on
  // average (a run of nearly flat edges crowding a few bands) into finer
  // bands of y of its own, for about `tests` tests to come: a test in such
  // a band then reads only the entries of its finer band, which holds every
  // entry of the band that comes near the test's level (the only ones the
  // test looks at beyond their heights), in the band's order, so it answers
  // as before. Once, after build_inside_rows if that is asked for too;
  // nothing is built for few tests, for coordinates too large beside the
  // tolerance, or when the storage cannot be had.
  void split_crowded_bands(i64 tests);
  // True only where test(px, py) answers 1; false where the rows say
  // nothing (not built, a row near a vertex or with no such range, NaN).
  bool surely_inside(f64 px, f64 py) const {
    if (nrows_ == 0 || !(py >= y0_ && py <= y1_)) return false;
    const f64 c = (py - y0_) * row_scale_;
    if (!(c < nrows_)) return false;
    const f64* r = inside_.data() + 2 * static_cast<i64>(c);
    return r[0] < px && px < r[1];
  }

 private:
  // The planar subsystem's own uses (planar/geometry/pip.hpp): the clear
  // cells read the index, and the twins build it the reference way or
  // with its clear cells and compare two filings.
  friend class RingClearance;
  friend class RingIndexTwins;
  friend class RingReaches;
  // clear (with clear_tests > 0 and the fused or the needed filing): the
  // clear cells to build while, or before, the edges are filed.
  RingIndex(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 tol,
            RingFiling filing, RingClearance* clear, i64 clear_tests);
  const i32* list_;
  i32 count_;
  const f64* P_;
  i32 n_, ix_, iy_;
  f64 t_;
  bool ok_ = false;      // else every test takes the plain routine
  // The needed filing's bands counted and its clear cells built, its lists
  // not yet filed (file_needed): ok_ is false till then.
  bool pending_ = false;
  bool closed_ = false;  // every part of two or more entries ends where it starts
  // The edges (entries i, i + 1 both points), counted by the first pass.
  i32 nedge_ = 0;
  f64 y0_ = 0.0, y1_ = 0.0;
  // The least and largest x of the ring's points (NaN passed over).
  f64 xlo_ = HUGE_VAL, xhi_ = -HUGE_VAL;
  // The rounding slack of the edges' reach.
  f64 slack_ = 0.0;
  GridAxis bands_;
  // The needed filing's bands of each edge from the count (b0, b1 of edge
  // i at 2i - 2, 2i - 1; b1 < b0 for no edge), for the filing to pass over
  // the edges of no needed band at a look (empty when it cannot be had, or
  // in the other filings). Taken before the lists, so given back after.
  Scratch<i32> edge_bands_;
  CellLists edges_;
  // The lower and upper y of the edge of each band entry, in the entries'
  // order: the test passes over an edge away from its level without reading
  // the list and the points (empty when it cannot be had).
  Scratch<f64> spans_;
  // The grid of the clear cells built while the edges are filed
  // (RingClearance): taken after the spans, so given back before them.
  Scratch<std::uint64_t> clear_bits_;
  // Edge i's bands b0..b1 (its y range grown by twice the tolerance); false
  // when an end is 0 (no edge).
  inline bool band_range(i32 i, i32& b0, i32& b1) const;
  // The bands b0..b1 of the y range [ylo, yhi] grown by twice the tolerance.
  inline void bands_of(f64 ylo, f64 yhi, i32& b0, i32& b1) const;
  // The filings after the bands' count is chosen (want, at least 1).
  // needed: the needed filing (the clear cells first, the lists left
  // pending when they are built).
  void file_fused(f64 want, f64 slack, bool closed, RingClearance* clear, i64 clear_tests,
                  bool needed);
  // Files the pending lists: the bands whose bits need sets (band k at bit
  // k & 63 of need[k >> 6]; every band when need is null), the others left
  // unwritten, their places kept.
  void file_needed(const std::uint64_t* need);
  // The entries of band k (counted, while the lists are pending).
  i64 band_entries(i32 k) const {
    return pending_ ? edges_.counted(k) : edges_.end(k) - edges_.begin(k);
  }
  void file_in_passes(f64 want, f64 slack);
  // The inside rows: their count (0 when not built), rows per unit of y
  // from y0_, and lo, hi of each row.
  i32 nrows_ = 0;
  f64 row_scale_ = 0.0;
  Scratch<f64> inside_;
  // The split bands (split_crowded_bands; taken after the inside rows, so
  // given back before them): their count, the lower end and scale of each
  // one's finer bands, and, as i32, the split's number of each band (-1
  // for none), then per split its first finer band and their count, then
  // where each finer band's entries start (one more than the finer bands)
  // and the entries, each the place of an entry in its band.
  i32 nsplit_ = 0;
  Scratch<f64> split_axes_;
  Scratch<i32> split_;
  // The finer band (its place in split_, from which its entries' start and
  // end are read) of height py in band k, -1 when band k is not split.
  inline i32 split_cell(i32 k, f64 py) const;
  // test() with the split bands read (kSplit) or every band read whole;
  // kWide: test_wide(). reach (with kSplit): the bands it orders are read
  // by their reaches' order (RingReaches).
  template <bool kSplit, bool kWide = false>
  i32 test_in(f64 px, f64 py, const RingReaches* reach = nullptr) const;
};

// ---- segment clipping by a rectangle ------------------------------------
// Clips segment P1P2 to the box: visible 1 with the clipped ends (cx1, cy1), (cx2, cy2) when a
// part lies in it (an axis-parallel segment on the border counts), else 0 with the ends as given;
// moved1, moved2 1 where an end was moved onto the border.
void PLN_CLIP_SEG_BOX(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                      i32& visible, f64& cx1, f64& cy1, f64& cx2, f64& cy2, i32& moved1,
                      i32& moved2);
// 1 when the segment meets the square of half side max(tol, 1e-6) about P.
i32 PLN_POINT_ON_SEG(f64 px, f64 py, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol);

// ---- offsets, rotations, side tests and interpolation -------------------
// The point at distance d from P1 towards P2 (P1 when the points coincide).
void PLN_POINT_ALONG(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y);
// (x, y) + (t / s) (dx, dy).
void PLN_POINT_AT_RATIO(f64 x, f64 y, f64 dx, f64 dy, f64 s, f64 t, f64& xo, f64& yo);
// P1 moved d to the left of P1 -> P2 (P1 itself for a segment shorter than 1e-6).
void PLN_OFFSET_LEFT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y);
// P1 moved d to the right of P1 -> P2 (P1 itself for a segment shorter than 1e-6).
void PLN_OFFSET_RIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y);
// P3 moved d to the right of the direction P1 -> P2 (P3 itself when it is shorter than 1e-5).
void PLN_OFFSET_RIGHT_AT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y, f64 x3, f64 y3);
// P3 moved by P2 - P1.
void PLN_TRANSLATE_BY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& x, f64& y);
// P1 moved by P3 - P2.
void PLN_TRANSLATE_BY_B(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& x, f64& y);
// Length and unit vector of P1 -> P2; below 1e-5 only len is written.
void PLN_UNIT_DIR(f64 x1, f64 y1, f64 x2, f64 y2, f64& ux, f64& uy, f64& len);
// P turned clockwise by angle (radians) about P0.
void PLN_ROTATE_CW(f64 x0, f64 y0, f64 x, f64 y, f64 angle, f64& xo, f64& yo);
// P turned counter-clockwise by angle (radians) about P0.
void PLN_ROTATE_CCW(f64 x0, f64 y0, f64 x, f64 y, f64 angle, f64& xo, f64& yo);
// (u, v) = (x c + y s, y c - x s): (x, y) in the frame turned to the direction (c, s).
void PLN_ROT_COS_SIN(f64 x, f64 y, f64 c, f64 s, f64& u, f64& v);
// PLN_ROT_COS_SIN of P1 - P2.
void PLN_ROT_DIFF(f64 x1, f64 y1, f64 x2, f64 y2, f64 c, f64 s, f64& u, f64& v);
// (x, y) = P0 + (u, v) turned back from the frame of direction (c, s).
void PLN_ROT_ADD(f64& x, f64& y, f64 x0, f64 y0, f64 c, f64 s, f64 u, f64 v);
// y ux - x uy: positive when (x, y) lies to the right of the direction (ux, uy).
f64 PLN_CROSS_DIR(f64 x, f64 y, f64 ux, f64 uy);
// 1 when P3 -> P4 runs the way of P1 -> P2 along its dominant axis, else 2.
i32 PLN_SAME_DIRECTION(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4);
// 0 left of P1 -> P2, 1 right, 2 on the segment or its line; (k, b) from PLN_LINE_KB.
i32 PLN_SIDE_OF_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 k, f64 b, f64 px, f64 py, f64 tol);
// 1 P is P1, 2 P is P2, -1 short segment, 3 on within tol, 4 on within L/1000, 0 off.
i32 PLN_POINT_VS_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
// 1 P1P2 meets the line P3P4 (or an end lies on it), 0 one side, -1 P3P4 too short.
i32 PLN_SEG_STRADDLES_LINE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4);
// The value at P interpolated linearly between w1 at P1 and w2 at P2 along the segment's dominant
// axis (P not projected, not clamped); w1 for a segment shorter than 1e-7 on that axis.
f64 PLN_INTERP_ON_SEG(f64 x1, f64 y1, f64 w1, f64 x2, f64 y2, f64 w2, f64 px, f64 py);
// PLN_INTERP_ON_SEG of the heights; -999999 when either end has none (exactly -999999).
f64 PLN_INTERP_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 px, f64 py);
// The point of segment P1P2 at height level (linear in z); the midpoint when z1 and z2 agree
// within 0.001.
void PLN_INTERP_POINT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64& x, f64& y, f64 level);

// ---- intersection of two 3-D triangles ----------------------------------
// A triangle is three points (x, y, z) in vertex order; edge e runs from
// vertex e to vertex e + 1 (edge 3 is P3P1). A plane (a, b, c, d) is
// a x + b y + c z + d = 0, as TRI3_PLANE gives it.
//
// Heights within kLevelNudge of a level count as lying that much above it.
inline constexpr f64 kLevelNudge = f32(0.001f);
// The level against the triangle: 1, nothing written, when all three
// (nudged) heights are >= LEVEL or all are <= LEVEL, or one of them or the
// level is NaN; otherwise 0 with A and B, the crossings of the two
// straddling edges: A on P1P2 when it straddles (then B on P2P3 when that
// straddles, else on P3P1), else A on P2P3 and B on P3P1.
i32 TRI3_LEVEL_CROSS(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3,
                     f64 level, f64& xa, f64& ya, f64& xb, f64& yb);
// TRI3_LEVEL_CROSS that also names the edges (1, 2, 3) that A and B lie on;
// EA and EB are written only with the result 0.
i32 TRI3_LEVEL_CROSS_EDGES(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3,
                           f64 level, f64& xa, f64& ya, f64& xb, f64& yb, i32& ea, i32& eb);
// 1 when the plan boxes of the triangles (x, y) and (s, t) overlap or touch,
// else 0.
i32 TRI3_BOXES_OVERLAP(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 s1, f64 t1, f64 s2,
                       f64 t2, f64 s3, f64 t3);
// The plan segment triangles A and B (with their planes) share in 3-D: CODE
// 10 with its ends, running so that the part of A above B lies on its left.
// CODE 0 when there is none: nothing written when a triangle does not reach
// the other's plane, a plane is vertical (c = 0: no plan area) or a relative
// height is not finite; the inner pair of the four cut ends when the two cut
// segments lie apart along their common line.
void TRI3_INTERSECT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 aA,
                    f64 bA, f64 cA, f64 dA, f64 s1, f64 t1, f64 r1, f64 s2, f64 t2, f64 r2, f64 s3,
                    f64 t3, f64 r3, f64 aB, f64 bB, f64 cB, f64 dB, i32& code, f64& xa, f64& ya,
                    f64& xb, f64& yb);

// ---- index lists, part tables and record tables -------------------------
// Index lists: point numbers cut into parts by 0, a negative entry a
// temporary mark (its absolute value is the point). Positions count from 1.
// The record routines work on tables of count records of ncols values each
// (an index list has ncols 1, a part table of (first, last) pairs ncols 2);
// they trust the caller: an insertion needs count < capacity beforehand.
// First position 1..count - 1 holding value; the last entry (a ring's closing repeat) is not
// searched, so a list of fewer than two entries gives 0. 0 when not found.
void LST_FIND(i32 value, const i32* list, i32 count, i32& pos);
// The same from position from (below 1: from 1).
void LST_FIND_FROM(i32 value, const i32* list, i32 from, i32 count, i32& pos);
// First position 1..count holding value, the last entry included; 0 when none.
void LST_FIND_ALL(const i32* list, i32 count, i32 value, i32& pos);
// i = the first position of list(first..last - 1) whose entry comes again before last, j = its
// next occurrence; 0 and 0 when none. The entry at last (a closing repeat) takes no part, and
// negative (marked) entries are not looked for.
void LST_FIND_REPEAT(const i32* list, i32 first, i32 last, i32& i, i32& j);
// The same, marked entries included.
void LST_FIND_REPEAT_ANY(const i32* list, i32 first, i32 last, i32& i, i32& j);
// Reverses list(i..j) in place (nothing for j < i).
void LST_REVERSE_RANGE(i32* list, i32 i, i32 j);
// Reverses list(first..last) keeping each edge's mark on the edge: after the reversal every
// entry but the last takes the sign of its successor; the last becomes positive.
void LST_PART_SIGN_REVERSE(i32* list, i32 first, i32 last);
// LST_PART_SIGN_REVERSE of every zero-separated part of list(1..count).
void LST_PARTS_EACH(i32* list, i32 count);
// Rotates the closed ring list(1..count) (last entry repeating the first) so that the entry at
// k comes first, the closing repeat kept; nothing for k < 2.
void LST_ROTATE_RING(i32* list, i32 count, i32 k);
// The same for the closed ring list(i..count), bringing position j to i.
void LST_ROTATE_RANGE(i32* list, i32 i, i32 count, i32 j);
// Removes every entry equal to the entry before it; count shrinks.
void LST_DROP_REPEATS(i32* list, i32& count);
// Removes the negative entries, keeping the order; count shrinks.
void LST_DROP_NEGATIVE(i32* list, i32& count);
// Removes the parts of one entry, then normalises the separators (LST_NORMALISE_PARTS).
void LST_DROP_SINGLE_PARTS(i32* list, i32& count);
// Removes leading and trailing zeros and repeated separators; count shrinks.
void LST_NORMALISE_PARTS(i32* list, i32& count);
// Turns negative entries into separators, then LST_DROP_SINGLE_PARTS.
void LST_PARTS_CLEAN(i32* list, i32& count);
// The part table of list(1..count): (first, last) positions of each zero-separated part, an
// empty part included; flag 1 when the table (capacity pairs) overflowed.
void LST_SPLIT_PARTS(const i32* list, i32 count, i32* pairs, i32& nparts, i32 capacity, i32& flag);
// Rebuilds list from the live parts (first position >= 0) of the part table, in table order,
// separated by single zeros; the parts must be ascending and disjoint.
void LST_JOIN_PARTS(const i32* pairs, i32 nparts, i32* list, i32& count);
// Moves part list(first..last) behind the others (its separator moves along); count unchanged.
void LST_PART_TO_END(i32* list, i32 count, i32 first, i32 last);
// Opens a gap at record k of a table of count records of ncols values (k..count move up one;
// k = count + 1 appends); count grows. The caller checks count < capacity first; the gap keeps
// the old record k until the caller writes it.
void LST_INSERT_ROW(i32* T, i32 ncols, i32& count, i32 k);
// The same for an f64 table.
void LST_INSERT_ROW_F64(f64* T, i32 ncols, i32& count, i32 k);
// The same for an i8 table.
void LST_INSERT_ROW_BYTES(i8* T, i32 ncols, i32& count, i32 k);
// Deletes record k (records k + 1..count move down one); count shrinks. Nothing for k > count.
void LST_DELETE_ROW(i32* T, i32 ncols, i32& count, i32 k);
// The same for an f64 table.
void LST_DELETE_ROW_F64(f64* T, i32 ncols, i32& count, i32 k);
// Reverses the order of records first..last of a table of ncols values per record.
void LST_REVERSE_ROWS(i32* T, i32 ncols, i32 first, i32 last);
// map(k) for k not 0 (0 when it holds the empty mark 888888888), else T(i, j) of T[n, *].
i32 LST_CELL_OR_MAP(const i32* T, i32 n, const i32* map, i32 i, i32 j, i32 k);

// ---- point table sorting, search and duplicates -------------------------
// P is a point table with n rows per point (column-major, points from 1);
// the sorts permute an index array and leave P alone, except PTB_SORT_ROWS.
// Sorts index(first..last) by row key of the points it names (ascending; Shell sort with gaps
// 2^k - 1, which fix the order of equal keys). P is not changed.
void PTB_SHELL_SORT(const f64* P, i32 n, i32 first, i32 last, i32 key, i32* index);
// Sorts index(first..last) by keys(1), then each run equal within tol in the earlier keys by
// the next key.
void PTB_SORT_MULTIKEY(const f64* P, i32 n, const i32* keys, i32 nkeys, i32 first, i32 last,
                       f64 tol, i32* index);
// first = start, end = the last position from start whose points agree within tol with the point
// at start in every key (at most 10 keys).
void PTB_SORT_TIES(const f64* P, i32 n, i32 start, i32 last, const i32* keys, i32 nkeys, i32& first,
                   i32& end, f64 tol, const i32* index);
// Sorts the points 1..N by x, then by y within each run equal in x (tol),
// into the index W(1..N), and flags with -9 in FL every point equal within tol
// in x and y to the first point of its sorted run (a point flagged -1 is
// never flagged); returns the number of flags written, 0 for N < 2. Only W
// and FL are written.
i32 PTB_SORT_DEDUP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL, i32* W);
// Sorts records first..last of T[n, *] by row key ascending, exchanging rows r1..r2 of records.
void PTB_SORT_ROWS(f64* T, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key);
// Sorts records first..last of an i32 table by row key descending, exchanging rows r1..r2.
void LST_SORT_ROWS_DESC(i32* T, i32 ncols, i32 first, i32 last, i32 r1, i32 r2, i32 key);
// index = the first point 1..count within tol of (x, y) on both axes; else (x, y, z) is appended
// as point count + 1 (z only when iz >= 1) and count grows; index -1, nothing written, when
// count >= capacity.
void PTB_FIND_OR_ADD(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32& count, i32 capacity, f64 x, f64 y,
                     f64 z, f64 tol, i32& index);
// PTB_FIND_OR_ADD; spare is not read.
void PTB_FIND_OR_ADD_B(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 spare, i32& count, i32 capacity,
                       f64 x, f64 y, f64 z, f64 tol, i32& index);
// PTB_FIND_OR_ADD searching only the points from..count.
void PTB_FIND_OR_ADD_FROM(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 from, i32& count, i32 capacity,
                          f64 x, f64 y, f64 z, f64 tol, i32& index);
// Nearest point of a list: a position in the list, 0 when none qualifies.
// Entries below 1 are not points and are passed over.
// Position in list(from..count) of the point nearest (px, py) (the first of equally near ones,
// only points nearer than 1e9).
i32 PTB_NEAREST_IN_RANGE(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 from, i32 count,
                         f64 px, f64 py);
// pos = the position in list2(from..to) of the point nearest the point list1(k) (nearer than
// 1e6); 0 when none or when list1(k) is not a point.
void PTB_NEAREST_IN_RANGE_B(const f64* P, i32 n, i32 ix, i32 iy, const i32* list1, i32 k,
                            const i32* list2, i32 from, i32 to, i32& pos);
// Position in list(1..count) of the point nearest (px, py), by squared distance below 1e9.
i32 PTB_NEAREST_IN_LIST(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, f64 px,
                        f64 py);
// Least value of row `row` over the points 1..count; 1e9 when count <= 0.
f64 PTB_COLUMN_MIN(const f64* P, i32 n, i32 count, i32 row);
// Greatest value of row `row` over the points 1..count; -1e9 when count <= 0.
f64 PTB_COLUMN_MAX(const f64* P, i32 n, i32 count, i32 row);

// ---- ring areas, orientation and nesting --------------------------------
// Rings are parts of an IndexList over P (leading dimension n, rows ix, iy);
// a positive area is counter-clockwise. Outer rings are made clockwise,
// holes counter-clockwise.
// Signed area through list(first..last), no closing edge added; 0 when
// last <= first.
f64 RING_AREA(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last);
// The sum of RING_AREA over the parts of list(first..last), of any size.
f64 RING_AREA_PARTS(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last);
// Mean point spacing h of npoints triangulated inside the boundary
// list(1..nboundary): sqrt(|area| / m), m = trunc(inner + edge / 2) in single
// precision (inner = npoints - nboundary + 1, edge = nboundary - 1), at
// least 1.
void PTB_MEAN_SPACING(const f64* P, i32 n, i32 ix, i32 iy, i32 npoints, const i32* boundary,
                      i32 nboundary, f64& h);
// The mean of the RING_AREA of two parts.
f64 RING_PAIR_AREA_MEAN(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first1, i32 last1,
                        i32 first2, i32 last2);
// Orients the rings by nesting depth; 0, or 1 (nothing changed) for more
// than 500 parts.
i32 RING_ORIENT_NESTED(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32 count);
// How parts hole and outer of the PartTable nest: flag 1 hole inside outer,
// 2 outer inside hole, 0 neither, 3 undecided. The list is left as it was.
void RING_HOLE_CHECK(const f64* P, i32 n, i32 ix, i32 iy, i32* list, const i32* pairs, i32 hole,
                     i32 outer, f64 tol, i32& flag);
// Removes every counter-clockwise part that lies in no clockwise part (a hole
// of no region) and rebuilds the part table pairs(2, nparts) of the list
// (count, pairs and nparts updated; the former nparts is the capacity).
// Parts of 1500 entries or more have area 0 here and are never holes.
void RING_MARK_HOLES(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32* pairs,
                     i32& nparts, f64 tol);
// Remove the counter-clockwise (clockwise) parts; their separators stay.
void RING_DROP_CCW_PARTS(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count);
void RING_DROP_CW_PARTS(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count);
// Removes the parts of fewer than four entries, which close no area (a
// point, an edge, there and back: what a collapse to within a tolerance
// leaves of a ring), and the separators they leave doubled or at the ends.
void RING_DROP_PARTS_WITHOUT_AREA(i32* list, i32& count);
// Whether every zero-separated part of list(1..count) is a closed ring: four
// entries or more, the last repeating the first.
bool RING_PARTS_CLOSED(const i32* list, i32 count);
// 1 when the two lists run in the same sense, 2 when in opposite senses; an
// open list is measured as if closed by its first entry (nothing written),
// and an empty list gives 1.
i32 RING_SAME_SENSE(const f64* P, i32 n, i32 ix, i32 iy, const i32* list1, i32 count1,
                    const i32* list2, i32 count2);

// ---- ring validation, splitting and polygon assembly --------------------
// flag 1 when two edges of the list cross properly (0.001), else 0.
void RING_SELF_CROSS(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, i32& flag);
// Splits every part at its repeated points; flag 0, 1 list full, 2 part
// table full.
void RING_SPLIT_ALL(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
                    i32& flag);
// The same at any repeated entry, then drops the two-entry parts.
void RING_SPLIT_TOUCHING(i32* list, i32& count, i32 capacity, i32* pairs, i32 paircap, i32& flag);
// LST_JOIN_PARTS of the live parts, then the dead pairs leave the part table.
void RING_PARTS_REJOIN(i32* pairs, i32& nparts, i32* list, i32& count);
// Checks and repairs a boundary list (trailing zeros dropped first): 0 usable
// (split, de-duplicated, oriented), 1 the split list does not fit (more than
// 500 parts or no room in the list; the list is left part split), 2 two
// edges cross (nothing else changed).
i32 RING_VALIDATE(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity);
// Removes the loops of a list one after the other.
void CHAIN_CLOSE_LOOP(i32* list, i32& count);
// Reduces a ring list to its largest simple ring (mode 1 drops the
// counter-clockwise rings first, 2 the clockwise ones; the list ends empty
// when no ring of the wanted sense, or of non-zero area, remains); 0 done,
// 1 list capacity exceeded, 2 more than 1000 parts.
i32 RING_BUILD_POLYGON(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity,
                       i32 mode);

// ---- face tracing of segment tables into chains and rings ---------------
// Segment tables hold (a, b) point numbers per segment. Walking segment k
// forward (+k) goes from a to b and negates a, backward (-k) from b to a and
// negates b, so each segment is walked at most once in each direction. The
// walk keeps the region being traced on its right: bounded regions come out
// clockwise, the outline of each connected group counter-clockwise.
// The segments j != |seg| that can be walked away from point e, in increasing
// j: +j when j's first entry equals e, else -j when its second does (entries
// compared as stored, so a used start never matches). flag 1 when one more
// candidate than capacity was found (ncand = capacity, the rest not listed).
void CHAIN_NEXT_SEG(i32 seg, i32 e, const i32* segs, i32 nsegs, i32* cand, i32& ncand,
                    i32 capacity, i32& flag);
// The candidate that continues the walk along the signed segment current:
// 0 without candidates, the only one, or the sharpest right turn (x right,
// y up) among several.
void CHAIN_STEP(const f64* P, i32 n, i32 ix, i32 iy, const i32* segs, const i32* cand, i32 ncand,
                i32 current, i32& next);
// Walks every chain of the table into list (chains separated by single 0,
// no trailing 0). flag 0, 1 list capacity, 2 too many segments at a point.
void CHAIN_FROM_SEGS(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs, i32* list,
                     i32& count, i32 capacity, i32& flag);
// CHAIN_FROM_SEGS, the part table of the chains, and RING_MARK_HOLES (tol):
// the bounded regions remain clockwise with their holes counter-clockwise.
// flag 0, 1 list capacity, 2 part table full, 3 too many segments at a point;
// on a failure the rings are not marked.
void RING_FROM_SEGS(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs, i32* list,
                    i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap, f64 tol,
                    i32& flag);
// Rings from the edges of an index list: every pair of consecutive non-zero
// entries becomes a segment of segs (maxsegs entries, so maxsegs / 2
// segments), dangling segments are pruned, and the rest is traced into rings
// as RING_FROM_SEGS does. spare1..spare4 are not read. Returns 0; 2 when
// count > maxsegs / 2 (nothing written) or too many segments meet at a
// point; 5 part table full; 6 ring list full.
i32 RING_FROM_EDGE_LIST(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                        i32 spare1, i32 spare2, i32 spare3, i32 spare4, i32* segs, i32 maxsegs,
                        i32* rings, i32& nrings, i32 capacity, i32* pairs, i32& nparts,
                        i32 paircap, f64 tol);

// ---- part table upkeep and pair tables ----------------------------------
// Deleting or inserting record k of a table keeps its part table in step.
// LST_INSERT_AT needs count < capacity beforehand (it has no capacity).
// LST_DELETE_ROW of record k, keeping the part table in step: later part bounds move down (sign
// kept) and a part left empty leaves the table.
void LST_SEGS_RENUMBER(i32* T, i32 ncols, i32& count, i32 k, i32* pairs, i32& npairs);
// LST_INSERT_ROW of record k, keeping the part table in step: the new record joins the part that
// ends just before it.
void LST_INSERT_AT(i32* list, i32 ncols, i32& count, i32 k, i32* pairs, i32 npairs);
// Replaces the run of part k with src(1..m); flag 1, nothing changed, when
// the list would exceed its capacity or the run does not lie in the list.
void LST_SEG_COPY_IN(i32* pairs, i32& npairs, i32 k, i32* dst, i32& count, i32 capacity,
                     const i32* src, i32 m, i32& flag);
// The same, the part's bounds taken with their signs as they stand.
void LST_SEG_COPY_IN_B(i32* pairs, i32& npairs, i32 k, i32* dst, i32& count, i32 capacity,
                       const i32* src, i32 m, i32& flag);
// Deletes the negative entries of part k (LST_SEGS_RENUMBER for each); a part left empty
// leaves the table.
void LST_PART_DROP_NEGATIVE(i32* list, i32& count, i32* pairs, i32& nparts, i32 k);
// Removes the dead parts (first position <= 0) from the part table, moving later parts down by
// the entries and separator the dead ones held in the list.
void LST_PAIRS_REMOVE_DEAD(i32* pairs, i32& nparts);
// Pair tables of (a, b) point numbers; a pair is live while a > 0.
// Removes the dead pairs (first entry <= 0), the last pair filling each hole; order not kept.
void LST_PAIRS_COMPACT(i32* pairs, i32& npairs);
// i = the first pair whose first entry is positive; 0 when none.
void LST_FIRST_LIVE_PAIR(const i32* pairs, i32 npairs, i32& i);
// i = the first live pair starting with value, or minus the first ending with it, whichever comes
// first in the table; 0 when none.
void LST_PAIR_WITH_END(const i32* pairs, i32 npairs, i32 value, i32& i);
// flag 1 when live pair a has an end held by no other live pair, else 0 (also for a outside the
// table or dead).
void LST_PAIR_HAS_FREE_END(i32 a, const i32* pairs, i32 npairs, i32& flag);
// Kills (negates) live pairs with a free end until none is left; at most nsegs + 1 passes.
void LST_PAIRS_PRUNE_FREE(i32* segs, i32 nsegs);

// ---- chaining pairs, joining and ordering parts -------------------------
// Extends the chain ending at `end` through the live pairs holding its end point (in either
// direction), appending each next point and marking the pair used (first entry negated); flag 1
// when the list is full.
void LST_CHAIN_NEXT(i32* pairs, i32 npairs, i32 end, i32* list, i32& count, i32 capacity,
                    i32& flag);
// Links (from, to) pairs into zero-separated chains, each grown from its first pair at both
// ends; flag 1 when the list is full. The pairs come back unmarked in either case.
void LST_CHAIN_PAIRS(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag);
// LST_CHAIN_PAIRS for pairs that are directed edges of rings (a Boolean's
// result): while a chain grows from its first pair, at a point where a live
// pair starts it takes the first such pair in table order, and only where
// none does the pair LST_CHAIN_PAIRS would take (one arriving there, walked
// backwards); a chain that does not close is grown from its first point
// alike against its pairs (at a point where a live pair ends, the first
// such pair) and written in the direction of its first pair. Where rings
// touch at a point, LST_CHAIN_PAIRS can walk one of them backwards into
// another, and a ring met by a loose edge comes out in the edge's chain
// either way round; this keeps every ring in its pairs' direction.
// Otherwise the chains are LST_CHAIN_PAIRS's own.
void LST_CHAIN_PAIRS_DIRECTED(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                              i32& flag);
// flag 1: more than 500 parts, nothing joined.
void CHAIN_JOIN_PARTS(i32* list, i32& count, i32& flag);
// flag: 0, 1 list2 full, 2 more than 500 parts.
void LST_PARTS_ORDER(const i32* list, i32 count, i32* list2, i32& count2, i32 capacity, i32& flag);

// ---- edge clean-up of index lists ---------------------------------------
// flag 1 when the separators do not fit into the capacity.
// Cuts out every later copy of an edge, in either direction (entries by absolute value); flag 1
// (marks left in the list) when the separators do not fit.
void LST_CUT_REPEATED_EDGES(i32* list, i32& count, i32 capacity, i32& flag);
// Cuts out both copies of every edge that appears twice in opposite directions (the common side
// of two adjacent rings); flag as for LST_CUT_REPEATED_EDGES.
void LST_CUT_SHARED_EDGES(i32* list, i32& count, i32 capacity, i32& flag);
// Cuts out every marked edge (negative first entry): a 0 goes behind it, the mark is removed,
// and points left alone go; flag 1 (list as it stood) when a separator does not fit.
void LST_CUT_MARKED_EDGES(i32* list, i32& count, i32 capacity, i32& flag);
// Marks the first back-and-forth spike of part list(first..last) (A B A, or the ring ends
// A B .. B A) by negating the entries that go; flag 1 when one was found, else 0.
void LST_FIND_SPIKE(i32* list, i32 first, i32 last, i32& flag);
// Removes the spikes of every part of the list, round after round, until none is left; parts of
// fewer than three entries are left alone.
void CHAIN_SPLIT_REPEATS(i32* list, i32& count);

}  // namespace tarvik
