// Arcs tangent to two lines through a point, by scaling. Every circle that
// touches both tangents of a vertex is the image of one of them under a
// homothety about V; the ray from V through P crosses a reference circle
// (the incircle of V and the points 100 along each tangent) twice, and the
// homothety that takes the nearer crossing to P gives the larger solution,
// the one that takes the farther crossing of that solution to P the
// smaller. No search.
#include "alignment/vertex/curves/arcs_by_scaling.hpp"

#include <cmath>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-5f);        // side, box and point tests
constexpr f64 kOrientTol = f32(0.01f);  // orientation step
constexpr f64 kReference = 100.0;       // reference points along the tangents
// The layout is centre in 0 and 1, radius in 2, T1 in 3 and 4, T2 in 5 and 6, and the indexing of
// rec and list below relies on it.
constexpr i32 kRecord = 7;
constexpr i32 kNoSolution = 1;
constexpr i32 kCollinear = 2;

using detail::side_of;

// Maps the circle by the factor s = |VP| / d, with d the distance from V to the chosen crossing.
// Distances from V and the radius all grow by s, so tangency to both lines is kept. For a right
// angle, the reference circle has R = 29.29 and |VC| = 41.42; with P on the bisector 50 from V,
// the near crossing is at 12.13, so s = 4.12 and R becomes 120.7.
void scale(bool far, f64 xv, f64 yv, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
           f64 px, f64 py, f64& cxo, f64& cyo, f64& Ro, f64& t1xo, f64& t1yo, f64& t2xo,
           f64& t2yo) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(xv, yv, px, py, a, b, c);
  f64 ax = 0.0, ay = 0.0;
  PLN_FOOT(xv, yv, px, py, cx, cy, ax, ay);
  // Both crossings start at the foot of C, so d is still defined when the line misses the circle.
  f64 bx = ax, by = ay;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, R, a, b, c, ax, ay, bx, by, code);
  const f64 da = PLN_DIST(xv, yv, ax, ay), db = PLN_DIST(xv, yv, bx, by);
  const f64 d = far ? std::fmax(da, db) : std::fmin(da, db);
  const f64 s = PLN_DIST(xv, yv, px, py) / d;
  PLN_POINT_ALONG(xv, yv, cx, cy, s * PLN_DIST(xv, yv, cx, cy), cxo, cyo);
  Ro = s * R;
  PLN_POINT_ALONG(xv, yv, t1x, t1y, s * PLN_DIST(xv, yv, t1x, t1y), t1xo, t1yo);
  PLN_POINT_ALONG(xv, yv, t2x, t2y, s * PLN_DIST(xv, yv, t2x, t2y), t2xo, t2yo);
}

}  // namespace

i32 VTX_WEDGE_TEST(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64 px, f64 py) {
  const i32 s_av = side_of(ax, ay, xv, yv, px, py, kTol);
  const i32 s_vb = side_of(xv, yv, bx, by, px, py, kTol);
  if (s_av == 1 && s_vb == 1) return 1;
  // The second box test accepts P beyond A on the same ray. The extension of the line past V fails
  // both tests and falls through.
  if (s_av == 2 && (PLN_BBOX_TEST(ax, ay, xv, yv, px, py, kTol) != 0 ||
                    PLN_BBOX_TEST(px, py, xv, yv, ax, ay, kTol) != 0)) {
    return 2;
  }
  if (s_vb == 2 && (PLN_BBOX_TEST(xv, yv, bx, by, px, py, kTol) != 0 ||
                    PLN_BBOX_TEST(px, py, xv, yv, bx, by, kTol) != 0)) {
    return 3;
  }
  return 0;
}

// Equal steps from V give an isosceles triangle, whose base midpoint lies on the bisector. When A
// and B lie in opposite directions from V, M falls on V and gives no direction.
void VTX_BISECTOR_POINT(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64& mx, f64& my) {
  f64 p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
  PLN_POINT_ALONG(xv, yv, ax, ay, kReference, p1x, p1y);
  PLN_POINT_ALONG(xv, yv, bx, by, kReference, p2x, p2y);
  mx = (p1x + p2x) * 0.5;
  my = (p1y + p2y) * 0.5;
}

void VTX_INCIRCLE(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64& cx, f64& cy, f64& R,
                  f64& t1x, f64& t1y, f64& t2x, f64& t2y, f64& t3x, f64& t3y) {
  f64 mvx = 0.0, mvy = 0.0, max = 0.0, may = 0.0;
  VTX_BISECTOR_POINT(ax, ay, xv, yv, bx, by, mvx, mvy);
  // The middle point passed is the corner being bisected, here A.
  VTX_BISECTOR_POINT(bx, by, ax, ay, xv, yv, max, may);
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(xv, yv, mvx, mvy, a1, b1, c1);
  PLN_LINE_ABC(ax, ay, max, may, a2, b2, c2);
  i32 flag = 1;
  cx = xv;
  cy = yv;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, cx, cy);
  PLN_FOOT(ax, ay, xv, yv, cx, cy, t1x, t1y);
  PLN_FOOT(xv, yv, bx, by, cx, cy, t2x, t2y);
  PLN_FOOT(bx, by, ax, ay, cx, cy, t3x, t3y);
  R = PLN_DIST(cx, cy, t1x, t1y);
}

void VTX_ARC_SCALE_NEAR(f64 xv, f64 yv, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
                        f64 px, f64 py, f64& cxo, f64& cyo, f64& Ro, f64& t1xo, f64& t1yo,
                        f64& t2xo, f64& t2yo) {
  scale(false, xv, yv, cx, cy, R, t1x, t1y, t2x, t2y, px, py, cxo, cyo, Ro, t1xo, t1yo, t2xo, t2yo);
}

void VTX_ARC_SCALE_FAR(f64 xv, f64 yv, f64 cx, f64 cy, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
                       f64 px, f64 py, f64& cxo, f64& cyo, f64& Ro, f64& t1xo, f64& t1yo, f64& t2xo,
                       f64& t2yo) {
  scale(true, xv, yv, cx, cy, R, t1x, t1y, t2x, t2y, px, py, cxo, cyo, Ro, t1xo, t1yo, t2xo, t2yo);
}

i32 VTX_ARCS_THROUGH_B_SOLVE(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py, f64& R,
                             f64& XC, f64& YC, f64& T1x, f64& T1y, f64& T2x, f64& T2y) {
  const f64 area = PLN_TRI_AREA(x1, y1, xv, yv, x2, y2);
  if (area == 0.0) return kCollinear;
  const bool cw = area < 0.0;
  // VTX_WEDGE_TEST expects a clockwise angle, so a counter-clockwise figure is passed with its
  // ends exchanged; otherwise a P inside would lie left of both sides and be refused.
  if (VTX_WEDGE_TEST(cw ? x1 : x2, cw ? y1 : y2, xv, yv, cw ? x2 : x1, cw ? y2 : y1, px, py) == 0) {
    return kNoSolution;
  }
  // The area test above stops only an exact zero; this one also stops a figure that is straight
  // within kTol.
  if (detail::vertex_side(x1, y1, xv, yv, x2, y2, kTol) == 2) return kCollinear;
  if (PLN_SAME_POINT(px, py, x2, y2, kTol, kTol) == 1) return kNoSolution;
  const i32 s1 = side_of(x1, y1, xv, yv, px, py, kTol);
  const i32 s2 = side_of(xv, yv, x2, y2, px, py, kTol);
  if (s1 == 2 && s2 == 2) return kCollinear;
  // A circle through P that touches the line P lies on must touch it at P, so there is one
  // solution and no scaling. The locals keep the outputs unwritten if that arc fails.
  if (s1 == 2 || s2 == 2) {
    f64 r = 0.0, cx = 0.0, cy = 0.0, ax = px, ay = py, bx = px, by = py, lc = 0.0;
    if (detail::arc_touching_at(s1 == 2, x1, y1, xv, yv, x2, y2, px, py, r, cx, cy, ax, ay, bx, by,
                                lc) > 3) {
      return kCollinear;
    }
    R = r;
    XC = cx;
    YC = cy;
    T1x = ax;
    T1y = ay;
    T2x = bx;
    T2y = by;
    return -1;
  }
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  // The size of the reference triangle does not affect the result beyond rounding, since the
  // scaling cancels it.
  PLN_POINT_ALONG(xv, yv, x1, y1, kReference, ax, ay);
  PLN_POINT_ALONG(xv, yv, x2, y2, kReference, bx, by);
  f64 cx = 0.0, cy = 0.0, r = 0.0, t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0, t3x = 0.0, t3y = 0.0;
  VTX_INCIRCLE(ax, ay, xv, yv, bx, by, cx, cy, r, t1x, t1y, t2x, t2y, t3x, t3y);
  VTX_ARC_SCALE_NEAR(xv, yv, cx, cy, r, t1x, t1y, t2x, t2y, px, py, XC, YC, R, T1x, T1y, T2x, T2y);
  return 0;
}

// Radii must come in positive, because the loop only ever negates them. For a clockwise right
// angle with P on the bisector 50 from V, the radii 120.7 and 20.7 come in; P is on the long arc
// of the smaller circle, so that one turns negative and the list leaves as -20.7, 120.7.
void VTX_ARCS_ORIENT_B(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py, f64* list,
                       i32 count) {
  const f64 area = PLN_TRI_AREA(x1, y1, xv, yv, x2, y2);
  i32 last = 0;
  for (i32 i = 0; i < count; ++i) {
    f64* r = list + i * kRecord;
    if (side_of(x1, y1, xv, yv, r[3], r[4], kOrientTol) != 2) {
      std::swap(r[3], r[5]);
      std::swap(r[4], r[6]);
    }
    // The tangent points are passed in the opposite order for the two turns, so code 3 calls for a
    // negative radius in one case and a positive one in the other.
    const i32 code =
        area > 0.0 ? CIR_ON_ARC_TEST_B(r[0], r[1], r[3], r[4], r[5], r[6], px, py, kOrientTol)
                   : CIR_ON_ARC_TEST_B(r[0], r[1], r[5], r[6], r[3], r[4], px, py, kOrientTol);
    if (area > 0.0 ? code == 3 : code != 3) {
      r[2] = 0.0 - r[2];
      last = i + 1;
    }
  }
  // This also holds when both records were negated. With a count of 1, last cannot reach 2, so no
  // second record is touched.
  if (last == 2) {
    for (i32 k = 0; k < kRecord; ++k) std::swap(list[k], list[kRecord + k]);
  }
}

// Builds the circles in a local buffer and copies them out at the end, so a failure leaves list
// untouched and count 0. The caller's list needs room for 14 values, as two circles may be
// returned.
i32 VTX_ARCS_THROUGH_POINT_B(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 px, f64 py,
                             f64* list, i32& count) {
  count = 0;
  f64 e = 0.0;
  if (PLN_TRI_AREA(x1, y1, xv, yv, x2, y2) == 0.0 ||
      !detail::vertex_angle(x1, y1, xv, yv, x2, y2, kTol, e)) {
    return kCollinear;
  }
  if (!std::isfinite(px) || !std::isfinite(py)) return kNoSolution;
  f64 rec[2 * kRecord] = {};
  const i32 code = VTX_ARCS_THROUGH_B_SOLVE(x1, y1, xv, yv, x2, y2, px, py, rec[2], rec[0], rec[1],
                                            rec[3], rec[4], rec[5], rec[6]);
  if (code == kNoSolution || code == kCollinear) return code;
  // The radius comes back signed when P is on a tangent, while VTX_ARCS_ORIENT_B needs it
  // positive.
  rec[2] = std::fabs(rec[2]);
  i32 n = 1;
  if (code == 0) {
    // The first circle already passes through P at its nearer crossing, so scaling its farther
    // crossing to P gives the other solution. With R = 120.7 and P 50 from V, that crossing is at
    // 291.4, so s = 0.172 and the second radius is 20.7.
    VTX_ARC_SCALE_FAR(xv, yv, rec[0], rec[1], rec[2], rec[3], rec[4], rec[5], rec[6], px, py,
                      rec[7], rec[8], rec[9], rec[10], rec[11], rec[12], rec[13]);
    n = 2;
  }
  VTX_ARCS_ORIENT_B(x1, y1, xv, yv, x2, y2, px, py, rec, n);
  for (i32 k = 0; k < n * kRecord; ++k) list[k] = rec[k];
  count = n;
  return 0;
}

}  // namespace tarvik
