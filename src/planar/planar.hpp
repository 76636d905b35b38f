// Planar geometry base: what the other subsystems may call.
//
// Conventions: points are (x, y) pairs of doubles, x to the right and y up;
// a positive signed area is counter-clockwise. Comparisons with a tolerance
// are strict (|a - b| < tol), and point equality is a square, not a circle.
// Inputs are passed by value, outputs and in-out arguments by reference,
// caller arrays as pointers with their counts and capacities.
#pragma once

#include "base/constants.hpp"
#include "base/grid_index.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- tolerance tests, distances and angle units -------------------------
i32 PLN_EQ_TOL(f64 a, f64 b, f64 tol);
inline constexpr auto& PLN_EQ_TOL_B = PLN_EQ_TOL;  // the same test under a second name
i32 PLN_LT_TOL(f64 a, f64 b, f64 tol);
i32 PLN_GT_TOL(f64 a, f64 b, f64 tol);
i32 PLN_GE_TOL(f64 a, f64 b, f64 tol);
i32 PLN_SAME_POINT(f64 x1, f64 y1, f64 x2, f64 y2, f64 tolx, f64 toly);
f64 PLN_DIST2(f64 x1, f64 y1, f64 x2, f64 y2);
f64 PLN_DIST(f64 x1, f64 y1, f64 x2, f64 y2);
f64 PLN_DIV(f64 a, f64 b);
f64 PLN_DEG_TO_RAD(f64 a);
f64 PLN_RAD_TO_DEG(f64 a);
f64 PLN_DEG_TO_RAD_MUL(f64 a, f64 b);
f64 PLN_ACOS_DEG(f64 cosa, f64 sina);
f64 PLN_ANGLE_COS_SIN(f64 cosa, f64 sina);
f64 PLN_ANGLE_COS_SIN_DEG(f64 cosa, f64 sina);
i32 PLN_IN_RECT_OPEN(f64 px, f64 py, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
i32 PLN_BBOX_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
i32 PLN_BBOX_NEAREST_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
void PLN_GRID_INDEX(f64 x0, f64 y0, f64 x1, f64 y1, f64 px, f64 py, f64 dx, f64 dy, i32& col,
                    i32& row);

// ---- line forms, line intersections and angles between lines ------------
// Slope/intercept form y = k * x + b; a vertical line is k = kVerticalSlope
// (1000001) with b = its x. General form a * x + b * y + c = 0, never
// normalised.
void PLN_LINE_KB(f64 x1, f64 y1, f64 x2, f64 y2, f64& k, f64& b);
void PLN_LINE_ABC(f64 x1, f64 y1, f64 x2, f64 y2, f64& a, f64& b, f64& c);
void LNX_LINE_COEFFS(f64 x1, f64 y1, f64 x2, f64 y2, f64& a, f64& b, f64& c);
void PLN_KB_TO_ABC(f64& a, f64& b, f64& c, f64 k, f64 b0);
void PLN_ABC_TO_KB(f64 a, f64 b, f64 c, f64& k, f64& b0);
void PLN_KB_THROUGH(f64 px, f64 py, f64& k, f64& b);
void PLN_KB_PERP(f64 k, f64 px, f64 py, f64& kp, f64& bp);
void PLN_PERP_ABC(f64 a, f64 b, f64 c, f64 px, f64 py, f64& ap, f64& bp, f64& cp);
// flag: 1 one point, 2 the same line, 0 parallel (x, y written only for 1).
void PLN_LINES_MEET_KB(f64 k1, f64 b1, f64 k2, f64 b2, i32& flag, f64& x, f64& y);
// flag: 0 one point, 1 parallel, 2 the same line (x, y written only for 0).
void PLN_LINES_MEET_ABC(f64 a1, f64 b1, f64 c1, f64 a2, f64 b2, f64 c2, i32& flag, f64& x, f64& y);
void PLN_DIST_TO_ABC(f64 a, f64 b, f64 c, f64 px, f64 py, f64& d);
void PLN_FOOT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& fx, f64& fy);
void PLN_MIRROR(f64 px, f64 py, f64 a, f64 b, f64 c, f64& mx, f64& my);
void PLN_LINES_COS_SIN(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& c,
                       f64& s);
f64 PLN_LINES_ANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);
inline constexpr auto& PLN_LINES_ANGLE_B = PLN_LINES_ANGLE;  // a second name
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
i32 PLN_POINT_IN_SECTOR(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);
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
f64 PLN_POLY_AREA_XY(const f64* xy, i32 n);
f64 PLN_TRI_AREA(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);
f64 PLN_TRI_AREA_TABLE(const f64* P, i32 n, i32 ix, i32 iy, i32 i1, i32 i2, i32 i3);
// Plane a x + b y + c z + d = 0 through three points: normal (P2-P1)x(P3-P1)
// unscaled, or scaled so that its largest component is 1 in magnitude.
void PLN_PLANE_3PT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64& a,
                   f64& b, f64& c, f64& d);
void TRI3_PLANE(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64& a,
                f64& b, f64& c, f64& d);
f64 PLN_PLANE_Z(f64 a, f64 b, f64 c, f64 d, f64 x, f64 y);
f64 PLN_TRI_PLANE_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 px,
                    f64 py);
// Interior angles in degrees, each written after its vertex.
void PLN_TRI_ANGLES_DEG(f64 x1, f64 y1, f64& A1, f64 x2, f64 y2, f64& A2, f64 x3, f64 y3, f64& A3);
// Removes the triangles with a negative entry (the last one moves into each
// hole); ntri is updated.
void TIN_DROP_DELETED(i32* T, i32& ntri);

// ---- small linear systems and plane transforms --------------------------
// Entries row by row; the _B names are the same routines under a second name.
// The solvers take rows of coefficients and right-hand side; flag 1 (solution
// untouched) when the determinant is within 1e-7 of zero.
// clang-format off (matrices are written row by row)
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
void LIN_AFFINE_FROM_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                         f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                         f64& b3, i32& flag);
void LIN_AFFINE_BOTH_WAYS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& a1, f64& a2, f64& a3,
                          f64& b1, f64& b2, f64& b3, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3,
                          f64& c1, f64& c2, f64& c3, f64& d1, f64& d2, f64& d3);
void LIN_AFFINE_APPLY(f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 x, f64 y, f64& X, f64& Y);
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
i32 PIP_RING_ALT(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
                 f64 py, f64 tol);
i32 PIP_RING_ALL(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 px, f64 py,
                 f64 tol);
// The edge P1P2 against the horizontal line through P: flag 1 P is an end,
// 2 P on the edge, 0 crossing at abscissa x, -1 no crossing.
void PIP_EDGE_CROSSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& x, f64 tol, i32& flag);
void PIP_X_AT_LEVEL(f64 x1, f64 y1, f64 x2, f64 y2, f64& x, f64 y);
// Inserts x into the ascending table, or cancels an entry equal to it within
// tol; flag 1 (nothing done) when count >= capacity.
void PIP_ADD_CROSSING(f64* table, i32& count, i32 capacity, f64 x, f64 tol, i32& flag);
// Negate the entries of list that start an edge inside polygon(1..npolygon)
// or lying wholly on its boundary.
void PIP_MARK_SEGS_IN_OR_ON(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                            i32* list, i32 count);
// Keeps the inside runs of the polyline list as zero-separated parts; flag 1
// when the list filled (list left half walked).
void PIP_CLIP_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                       i32* list, i32& count, i32 capacity, i32& flag);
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
class RingIndex {
 public:
  RingIndex(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 tol);
  i32 test(f64 px, f64 py) const;

 private:
  const i32* list_;
  i32 count_;
  const f64* P_;
  i32 n_, ix_, iy_;
  f64 t_;
  bool ok_ = false;  // else every test takes the plain routine
  f64 y0_ = 0.0, y1_ = 0.0;
  GridAxis bands_;
  CellLists edges_;
};

// ---- segment clipping by a rectangle ------------------------------------
void PLN_CLIP_SEG_BOX(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                      i32& visible, f64& cx1, f64& cy1, f64& cx2, f64& cy2, i32& moved1,
                      i32& moved2);
// 1 when the segment meets the square of half side max(tol, 1e-6) about P.
i32 PLN_POINT_ON_SEG(f64 px, f64 py, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol);

// ---- offsets, rotations, side tests and interpolation -------------------
void PLN_POINT_ALONG(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y);
void PLN_POINT_AT_RATIO(f64 x, f64 y, f64 dx, f64 dy, f64 s, f64 t, f64& xo, f64& yo);
void PLN_OFFSET_LEFT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y);
void PLN_OFFSET_RIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y);
void PLN_OFFSET_RIGHT_AT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y, f64 x3, f64 y3);
void PLN_TRANSLATE_BY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& x, f64& y);
void PLN_TRANSLATE_BY_B(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& x, f64& y);
void PLN_UNIT_DIR(f64 x1, f64 y1, f64 x2, f64 y2, f64& ux, f64& uy, f64& len);
void PLN_ROTATE_CW(f64 x0, f64 y0, f64 x, f64 y, f64 angle, f64& xo, f64& yo);
void PLN_ROTATE_CCW(f64 x0, f64 y0, f64 x, f64 y, f64 angle, f64& xo, f64& yo);
void PLN_ROT_COS_SIN(f64 x, f64 y, f64 c, f64 s, f64& u, f64& v);
void PLN_ROT_DIFF(f64 x1, f64 y1, f64 x2, f64 y2, f64 c, f64 s, f64& u, f64& v);
void PLN_ROT_ADD(f64& x, f64& y, f64 x0, f64 y0, f64 c, f64 s, f64 u, f64 v);
f64 PLN_CROSS_DIR(f64 x, f64 y, f64 ux, f64 uy);
// 1 when P3 -> P4 runs the way of P1 -> P2 along its dominant axis, else 2.
i32 PLN_SAME_DIRECTION(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4);
// 0 left of P1 -> P2, 1 right, 2 on the segment or its line; (k, b) from PLN_LINE_KB.
i32 PLN_SIDE_OF_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 k, f64 b, f64 px, f64 py, f64 tol);
// 1 P is P1, 2 P is P2, -1 short segment, 3 on within tol, 4 on within L/1000, 0 off.
i32 PLN_POINT_VS_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
// 1 P1P2 meets the line P3P4 (or an end lies on it), 0 one side, -1 P3P4 too short.
i32 PLN_SEG_STRADDLES_LINE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4);
f64 PLN_INTERP_ON_SEG(f64 x1, f64 y1, f64 w1, f64 x2, f64 y2, f64 w2, f64 px, f64 py);
f64 PLN_INTERP_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 px, f64 py);
void PLN_INTERP_POINT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64& x, f64& y, f64 level);

// ---- index lists, part tables and record tables -------------------------
// Index lists: point numbers cut into parts by 0, a negative entry a
// temporary mark (its absolute value is the point). Positions count from 1.
// The record routines work on tables of count records of ncols values each
// (an index list has ncols 1, a part table of (first, last) pairs ncols 2);
// they trust the caller: an insertion needs count < capacity beforehand.
void LST_FIND(i32 value, const i32* list, i32 count, i32& pos);
void LST_FIND_FROM(i32 value, const i32* list, i32 from, i32 count, i32& pos);
void LST_FIND_ALL(const i32* list, i32 count, i32 value, i32& pos);
void LST_FIND_REPEAT(const i32* list, i32 first, i32 last, i32& i, i32& j);
void LST_FIND_REPEAT_ANY(const i32* list, i32 first, i32 last, i32& i, i32& j);
void LST_REVERSE_RANGE(i32* list, i32 i, i32 j);
void LST_PART_SIGN_REVERSE(i32* list, i32 first, i32 last);
void LST_PARTS_EACH(i32* list, i32 count);
void LST_ROTATE_RING(i32* list, i32 count, i32 k);
void LST_ROTATE_RANGE(i32* list, i32 i, i32 count, i32 j);
void LST_DROP_REPEATS(i32* list, i32& count);
void LST_DROP_NEGATIVE(i32* list, i32& count);
void LST_DROP_SINGLE_PARTS(i32* list, i32& count);
void LST_NORMALISE_PARTS(i32* list, i32& count);
void LST_PARTS_CLEAN(i32* list, i32& count);
// flag 1 when the part table (capacity pairs) overflowed.
void LST_SPLIT_PARTS(const i32* list, i32 count, i32* pairs, i32& nparts, i32 capacity, i32& flag);
void LST_JOIN_PARTS(const i32* pairs, i32 nparts, i32* list, i32& count);
void LST_PART_TO_END(i32* list, i32 count, i32 first, i32 last);
void LST_INSERT_ROW(i32* T, i32 ncols, i32& count, i32 k);
void LST_INSERT_ROW_F64(f64* T, i32 ncols, i32& count, i32 k);
void LST_INSERT_ROW_BYTES(i8* T, i32 ncols, i32& count, i32 k);
void LST_DELETE_ROW(i32* T, i32 ncols, i32& count, i32 k);
void LST_DELETE_ROW_F64(f64* T, i32 ncols, i32& count, i32 k);
void LST_REVERSE_ROWS(i32* T, i32 ncols, i32 first, i32 last);
i32 LST_CELL_OR_MAP(const i32* T, i32 n, const i32* map, i32 i, i32 j, i32 k);

// ---- point table sorting, search and duplicates -------------------------
// P is a point table with n rows per point (column-major, points from 1);
// the sorts permute an index array and leave P alone, except PTB_SORT_ROWS.
void PTB_SHELL_SORT(const f64* P, i32 n, i32 first, i32 last, i32 key, i32* index);
void PTB_SORT_MULTIKEY(const f64* P, i32 n, const i32* keys, i32 nkeys, i32 first, i32 last,
                       f64 tol, i32* index);
void PTB_SORT_TIES(const f64* P, i32 n, i32 start, i32 last, const i32* keys, i32 nkeys, i32& first,
                   i32& end, f64 tol, const i32* index);
// Sorts the points 1..N by x, then by y within each run equal in x (tol),
// into the index W(1..N), and flags with -9 in FL every point equal within tol
// in x and y to the first point of its sorted run (a point flagged -1 is
// never flagged); returns the number of flags written, 0 for N < 2. Only W
// and FL are written.
i32 PTB_SORT_DEDUP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL, i32* W);
void PTB_SORT_ROWS(f64* T, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key);
void LST_SORT_ROWS_DESC(i32* T, i32 ncols, i32 first, i32 last, i32 r1, i32 r2, i32 key);
// index: the matching or appended point, -1 when the table is full.
void PTB_FIND_OR_ADD(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32& count, i32 capacity, f64 x, f64 y,
                     f64 z, f64 tol, i32& index);
void PTB_FIND_OR_ADD_B(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 spare, i32& count, i32 capacity,
                       f64 x, f64 y, f64 z, f64 tol, i32& index);
void PTB_FIND_OR_ADD_FROM(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 from, i32& count, i32 capacity,
                          f64 x, f64 y, f64 z, f64 tol, i32& index);
// Nearest point of a list: a position in the list, 0 when none qualifies.
// Entries below 1 are not points and are passed over.
i32 PTB_NEAREST_IN_RANGE(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 from, i32 count,
                         f64 px, f64 py);
void PTB_NEAREST_IN_RANGE_B(const f64* P, i32 n, i32 ix, i32 iy, const i32* list1, i32 k,
                            const i32* list2, i32 from, i32 to, i32& pos);
i32 PTB_NEAREST_IN_LIST(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, f64 px,
                        f64 py);
f64 PTB_COLUMN_MIN(const f64* P, i32 n, i32 count, i32 row);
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
f64 RING_PAIR_AREA_MEAN(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first1, i32 last1,
                        i32 first2, i32 last2);
// Orients the rings by nesting depth; 0, or 1 (nothing changed) for more
// than 500 parts.
i32 RING_ORIENT_NESTED(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32 count);
// How parts hole and outer of the PartTable nest: flag 1 hole inside outer,
// 2 outer inside hole, 0 neither, 3 undecided. The list is left as it was.
void RING_HOLE_CHECK(const f64* P, i32 n, i32 ix, i32 iy, i32* list, const i32* pairs, i32 hole,
                     i32 outer, f64 tol, i32& flag);
// Remove the counter-clockwise (clockwise) parts; their separators stay.
void RING_DROP_CCW_PARTS(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count);
void RING_DROP_CW_PARTS(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count);
// 1 when the two lists run in the same sense, 2 when in opposite senses; an
// open list is measured as if closed by its first entry (nothing written).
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
void RING_PARTS_REJOIN(i32* pairs, i32& nparts, i32* list, i32& count);
// Checks and repairs a boundary list: 0 usable (split, de-duplicated,
// oriented), 1 the split list does not fit (more than 500 parts or no room
// in the list), 2 two edges cross.
i32 RING_VALIDATE(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity);
// Removes the loops of a list one after the other.
void CHAIN_CLOSE_LOOP(i32* list, i32& count);
// Reduces a ring list to its largest simple ring (mode 1 drops the
// counter-clockwise rings first, 2 the clockwise ones); 0 done, 1 list
// capacity exceeded, 2 more than 1000 parts.
i32 RING_BUILD_POLYGON(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity,
                       i32 mode);

// ---- part table upkeep and pair tables ----------------------------------
// Deleting or inserting record k of a table keeps its part table in step.
// LST_INSERT_AT needs count < capacity beforehand (it has no capacity).
void LST_SEGS_RENUMBER(i32* T, i32 ncols, i32& count, i32 k, i32* pairs, i32& npairs);
void LST_INSERT_AT(i32* list, i32 ncols, i32& count, i32 k, i32* pairs, i32 npairs);
// Replaces the run of part k with src(1..m); flag 1, nothing changed, when
// the list would exceed its capacity or the run does not lie in the list.
void LST_SEG_COPY_IN(i32* pairs, i32& npairs, i32 k, i32* dst, i32& count, i32 capacity,
                     const i32* src, i32 m, i32& flag);
void LST_SEG_COPY_IN_B(i32* pairs, i32& npairs, i32 k, i32* dst, i32& count, i32 capacity,
                       const i32* src, i32 m, i32& flag);
void LST_PART_DROP_NEGATIVE(i32* list, i32& count, i32* pairs, i32& nparts, i32 k);
void LST_PAIRS_REMOVE_DEAD(i32* pairs, i32& nparts);
// Pair tables of (a, b) point numbers; a pair is live while a > 0.
void LST_PAIRS_COMPACT(i32* pairs, i32& npairs);
void LST_FIRST_LIVE_PAIR(const i32* pairs, i32 npairs, i32& i);
void LST_PAIR_WITH_END(const i32* pairs, i32 npairs, i32 value, i32& i);
void LST_PAIR_HAS_FREE_END(i32 a, const i32* pairs, i32 npairs, i32& flag);
void LST_PAIRS_PRUNE_FREE(i32* segs, i32 nsegs);

// ---- chaining pairs, joining and ordering parts -------------------------
// Links (from, to) pairs into zero-separated chains; flag 1 when the list is
// full. The pairs come back unmarked in either case.
void LST_CHAIN_NEXT(i32* pairs, i32 npairs, i32 end, i32* list, i32& count, i32 capacity,
                    i32& flag);
void LST_CHAIN_PAIRS(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag);
// flag 1: more than 500 parts, nothing joined.
void CHAIN_JOIN_PARTS(i32* list, i32& count, i32& flag);
// flag: 0, 1 list2 full, 2 more than 500 parts.
void LST_PARTS_ORDER(const i32* list, i32 count, i32* list2, i32& count2, i32 capacity, i32& flag);

// ---- edge clean-up of index lists ---------------------------------------
// flag 1 when the separators do not fit into the capacity.
void LST_CUT_REPEATED_EDGES(i32* list, i32& count, i32 capacity, i32& flag);
void LST_CUT_SHARED_EDGES(i32* list, i32& count, i32 capacity, i32& flag);
void LST_CUT_MARKED_EDGES(i32* list, i32& count, i32 capacity, i32& flag);
void LST_FIND_SPIKE(i32* list, i32 first, i32 last, i32& flag);
void CHAIN_SPLIT_REPEATS(i32* list, i32& count);

}  // namespace tarvik
