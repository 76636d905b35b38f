// Tangent circles and common tangents: circles touching a line at a given
// point and a circle, circles touching a circle at a given point and a
// second circle, the outer and inner common tangents of two circles, a few
// measures of a circle pair, and two operations on lists of
// TangentCircleRecord (orientation against a point, duplicate removal).
//
// x to the right, y up; the radii of the solutions are positive.
#include "alignment/kernel/tangent_circles.hpp"

#include <cmath>

#include "alignment/kernel/circle_primitives.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kAside = 1000.0;  // length of the tangent of circle 1 at T

// One solution of CIR_TANGENT_LINE_PT_CIRCLE: touching point on the given
// circle, centre, radius.
struct Solution {
  f64 tx = 0.0, ty = 0.0, xx = 0.0, xy = 0.0, R = 0.0;
};

// The line L with the point P on it and the given circle, prepared once.
struct Setting {
  f64 px, py, cx, cy, r, tol;
  f64 lx1, ly1, lx2, ly2;  // L through two points, its direction P1 -> P2
  f64 la, lb, lc;          // L in a, b, c form
  f64 lk, lkb;             // L in slope form, for the side tests
  f64 na, nb, nc;          // the normal N_P of L at P
  f64 fx, fy;              // foot F of the centre on L
  bool p_at_foot;
};

// The point circle at P (radius 0): the limit of every solution when P lies
// on the given circle.
Solution point_circle(const Setting& s) { return {s.px, s.py, s.px, s.py, 0.0}; }

// A solution on the line PC (P is the foot of the centre): the circle on the
// diameter from P to the point T at distance k from P towards C.
Solution on_centre_line(const Setting& s, f64 k) {
  Solution o;
  PLN_POINT_ALONG(s.px, s.py, s.cx, s.cy, k, o.tx, o.ty);
  o.xx = (s.px + o.tx) / 2.0;
  o.xy = (s.py + o.ty) / 2.0;
  o.R = k / 2.0;
  return o;
}

// The circle on the diameter from P to the point U of the given circle.
Solution on_diameter(const Setting& s, f64 ux, f64 uy) {
  return {ux, uy, (s.px + ux) / 2.0, (s.py + uy) / 2.0, PLN_DIST(s.px, s.py, ux, uy) / 2.0};
}

// The two points Q1, Q2 of N_P at distance r from P.
void normal_points(const Setting& s, f64& q1x, f64& q1y, f64& q2x, f64& q2y) {
  q1x = q2x = s.px;
  q1y = q2y = s.py;
  i32 code = 1;
  CIR_X_LINE_ABC(s.px, s.py, s.r, s.na, s.nb, s.nc, q1x, q1y, q2x, q2y, code);
}

// The solution built from Q: its centre X is where N_P meets the
// perpendicular bisector of Q and C (so |XQ| = |XC|), its radius |XP|, and
// its touching point the farther or the nearer (from X) of the two points
// where the line XC meets the given circle (the first on a tie). When N_P
// and the bisector are parallel the circle has grown into L itself: radius
// 999999 at the foot of the centre.
Solution from_q(const Setting& s, f64 qx, f64 qy, bool farther) {
  Solution o;
  f64 qa = 0.0, qb = 0.0, qc = 0.0;
  PLN_LINE_ABC(qx, qy, s.cx, s.cy, qa, qb, qc);
  f64 ba = 0.0, bb = 0.0, bc = 0.0;
  PLN_PERP_ABC(qa, qb, qc, (qx + s.cx) / 2.0, (qy + s.cy) / 2.0, ba, bb, bc);
  i32 flag = 0;
  PLN_LINES_MEET_ABC_B(s.na, s.nb, s.nc, ba, bb, bc, flag, o.xx, o.xy);
  if (flag != 1) return {s.fx, s.fy, s.fx, s.fy, kStraightRadius};
  o.R = PLN_DIST(o.xx, o.xy, s.px, s.py);
  f64 xa = 0.0, xb = 0.0, xc = 0.0;
  PLN_LINE_ABC(o.xx, o.xy, s.cx, s.cy, xa, xb, xc);
  f64 p1x = s.px, p1y = s.py, p2x = s.px, p2y = s.py;
  i32 code = 1;
  CIR_X_LINE_ABC(s.cx, s.cy, s.r, xa, xb, xc, p1x, p1y, p2x, p2y, code);
  const f64 d1 = PLN_DIST2(o.xx, o.xy, p1x, p1y);
  const f64 d2 = PLN_DIST2(o.xx, o.xy, p2x, p2y);
  const bool second = farther ? d2 > d1 : d2 < d1;
  o.tx = second ? p2x : p1x;
  o.ty = second ? p2y : p1y;
  return o;
}

// The enclosing circle (the given circle inside it) of the apart case.
Solution CIR_TANGENT_CASE_APART(const Setting& s) {
  if (s.p_at_foot) return on_centre_line(s, PLN_DIST(s.px, s.py, s.cx, s.cy) + s.r);
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  normal_points(s, q1x, q1y, q2x, q2y);
  // Q on the same side of L as the centre.
  const i32 side_c = PLN_SIDE_OF_SEG(s.lx1, s.ly1, s.lx2, s.ly2, s.lk, s.lkb, s.cx, s.cy, s.tol);
  const i32 side_q = PLN_SIDE_OF_SEG(s.lx1, s.ly1, s.lx2, s.ly2, s.lk, s.lkb, q1x, q1y, s.tol);
  return side_q == side_c ? from_q(s, q1x, q1y, true) : from_q(s, q2x, q2y, true);
}

// The circle touching the given one from outside, on the far side of L from
// the enclosing one (apart and touching cases).
Solution CIR_TANGENT_CASE_TOUCH(const Setting& s) {
  if (s.p_at_foot) return on_centre_line(s, PLN_DIST(s.px, s.py, s.cx, s.cy) - s.r);
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  normal_points(s, q1x, q1y, q2x, q2y);
  const i32 side_c = PLN_SIDE_OF_SEG(s.lx1, s.ly1, s.lx2, s.ly2, s.lk, s.lkb, s.cx, s.cy, s.tol);
  const i32 side_q = PLN_SIDE_OF_SEG(s.lx1, s.ly1, s.lx2, s.ly2, s.lk, s.lkb, q1x, q1y, s.tol);
  return side_q == side_c ? from_q(s, q2x, q2y, false) : from_q(s, q1x, q1y, false);
}

// L cuts the circle and P is inside it or at its centre: the two circles
// inside the given one, one on each side of L. Returns 0 when built, 1 when
// P lies outside the circle, 2 when it lies on it (nothing built).
i32 CIR_TANGENT_CASE_CUT(const Setting& s, Solution& s1, Solution& s2) {
  const i32 pos = PLN_POINT_VS_CIRCLE(s.cx, s.cy, s.r, s.px, s.py, s.tol);
  if (pos == 0) return 1;
  if (pos == 3) return 2;
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  if (pos == 2) {  // P at the centre: radius r/2 on either side
    normal_points(s, q1x, q1y, q2x, q2y);
    s1 = {q1x, q1y, (s.px + q1x) / 2.0, (s.py + q1y) / 2.0, s.r / 2.0};
    s2 = {q2x, q2y, (s.px + q2x) / 2.0, (s.py + q2y) / 2.0, s.r / 2.0};
    return 0;
  }
  if (s.p_at_foot) {
    // The given circle's points on the normal through its centre.
    f64 ma = 0.0, mb = 0.0, mc = 0.0;
    PLN_PERP_ABC(s.la, s.lb, s.lc, s.cx, s.cy, ma, mb, mc);
    f64 u1x = s.px, u1y = s.py, u2x = s.px, u2y = s.py;
    i32 code = 1;
    CIR_X_LINE_ABC(s.cx, s.cy, s.r, ma, mb, mc, u1x, u1y, u2x, u2y, code);
    s1 = on_diameter(s, u1x, u1y);
    s2 = on_diameter(s, u2x, u2y);
    return 0;
  }
  normal_points(s, q1x, q1y, q2x, q2y);
  s1 = from_q(s, q1x, q1y, false);
  s2 = from_q(s, q2x, q2y, false);
  return 0;
}

// L cuts the circle and P lies outside it: two circles touching the given
// one from outside, one on each side of L.
void CIR_TANGENT_CASE_CUT2(const Setting& s, Solution& s1, Solution& s2) {
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  normal_points(s, q1x, q1y, q2x, q2y);
  s1 = from_q(s, q1x, q1y, false);
  s2 = from_q(s, q2x, q2y, false);
}

// Outer tangent of a small and a large circle; false (nothing written) when
// there is none. A touching point is a crossing of its circle with the circle
// about the centre of similitude H whose radius is the tangent length from H;
// where that length is 0 (H on the circle, the circles touching) it is H.
bool outer_tangent(f64 csx, f64 csy, f64 rs, f64 clx, f64 cly, f64 rl, f64& tsx, f64& tsy, f64& tlx,
                   f64& tly, f64 tol) {
  const f64 d = PLN_DIST(csx, csy, clx, cly);
  const f64 e = d * rl / std::fabs(rl - rs);
  f64 hx = clx, hy = cly;
  if (rl - rs > 0.0) PLN_POINT_ALONG(clx, cly, csx, csy, e, hx, hy);
  const f64 ls = std::sqrt((e - d) * (e - d) - rs * rs);
  const f64 ll = std::sqrt(e * e - rl * rl);
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(csx, csy, clx, cly, k, b);
  auto touch = [&](f64 cx, f64 cy, f64 r, f64 l, f64& tx, f64& ty) {
    f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    i32 flag = 1;
    CIR_CIRCLES_MEET(cx, cy, r, hx, hy, l, ax, ay, bx, by, flag);
    if (flag != 0) {
      if (!(std::fabs(PLN_DIST(cx, cy, hx, hy) - r) < tol)) return false;
      tx = hx;
      ty = hy;
      return true;
    }
    const bool right = PLN_SIDE_OF_SEG(csx, csy, clx, cly, k, b, ax, ay, tol) == 1;
    tx = right ? bx : ax;
    ty = right ? by : ay;
    return true;
  };
  f64 sx = 0.0, sy = 0.0, lx = 0.0, ly = 0.0;
  if (!touch(csx, csy, rs, ls, sx, sy) || !touch(clx, cly, rl, ll, lx, ly)) return false;
  tsx = sx;
  tsy = sy;
  tlx = lx;
  tly = ly;
  return true;
}

// CIR_TANGENT_LINES with a report whether the tangent exists.
bool tangent_lines(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& t1x, f64& t1y, f64& t2x,
                   f64& t2y, f64 tol) {
  if (std::fabs(r1 - r2) < tol) {
    PLN_OFFSET_LEFT(cx1, cy1, cx2, cy2, r1, t1x, t1y);
    PLN_OFFSET_RIGHT(cx2, cy2, cx1, cy1, r2, t2x, t2y);
    return true;
  }
  if (r1 <= r2) return outer_tangent(cx1, cy1, r1, cx2, cy2, r2, t1x, t1y, t2x, t2y, tol);
  // Built from the smaller circle, C2, then mirrored in the line of centres
  // so that it lies left of C1 -> C2.
  f64 sx = 0.0, sy = 0.0, lx = 0.0, ly = 0.0;
  if (!outer_tangent(cx2, cy2, r2, cx1, cy1, r1, sx, sy, lx, ly, tol)) return false;
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(cx1, cy1, cx2, cy2, a, b, c);
  PLN_MIRROR(sx, sy, a, b, c, t2x, t2y);
  PLN_MIRROR(lx, ly, a, b, c, t1x, t1y);
  return true;
}

}  // namespace

i32 CIR_TANGENT_LINE_PT_CIRCLE(f64 lx1, f64 ly1, f64 lx2, f64 ly2, f64 px, f64 py, f64 cx, f64 cy,
                               f64 r, f64& tx1, f64& ty1, f64& xx1, f64& xy1, f64& R1, f64& tx2,
                               f64& ty2, f64& xx2, f64& xy2, f64& R2, f64 tol) {
  // Everything in the frame of P: the lines in a, b, c form and their
  // meets would otherwise carry constants of millions at national-grid
  // coordinates, whose cancellation costs the near-parallel meets of large
  // circles their digits. The solutions are moved back by P at the end.
  const f64 ox = px, oy = py;
  lx1 -= ox;
  ly1 -= oy;
  lx2 -= ox;
  ly2 -= oy;
  cx -= ox;
  cy -= oy;
  px = 0.0;
  py = 0.0;
  Setting s{};
  s.px = px;
  s.py = py;
  s.cx = cx;
  s.cy = cy;
  s.r = r;
  s.tol = tol;
  s.lx1 = lx1;
  s.ly1 = ly1;
  s.lx2 = lx2;
  s.ly2 = ly2;
  PLN_LINE_ABC(lx1, ly1, lx2, ly2, s.la, s.lb, s.lc);
  if (s.la == 0.0 && s.lb == 0.0) return 0;  // P1 = P2: no line
  PLN_LINE_KB(lx1, ly1, lx2, ly2, s.lk, s.lkb);
  PLN_PERP_ABC(s.la, s.lb, s.lc, px, py, s.na, s.nb, s.nc);
  f64 ma = 0.0, mb = 0.0, mc = 0.0;
  PLN_PERP_ABC(s.la, s.lb, s.lc, cx, cy, ma, mb, mc);
  s.fx = px;
  s.fy = py;
  i32 flag = 0;
  PLN_LINES_MEET_ABC_B(ma, mb, mc, s.la, s.lb, s.lc, flag, s.fx, s.fy);
  s.p_at_foot = PLN_SAME_POINT(px, py, s.fx, s.fy, tol, tol) == 1;

  Solution s1, s2;
  i32 n = 2;
  switch (PLN_CIRCLE_VS_LINE(cx, cy, r, lx1, ly1, lx2, ly2, tol)) {
    case 0:  // apart
      s1 = CIR_TANGENT_CASE_APART(s);
      s2 = CIR_TANGENT_CASE_TOUCH(s);
      break;
    case 2:  // touching
      s1 = CIR_TANGENT_CASE_TOUCH(s);
      n = 1;
      break;
    default:  // cutting
      switch (CIR_TANGENT_CASE_CUT(s, s1, s2)) {
        case 1:
          CIR_TANGENT_CASE_CUT2(s, s1, s2);
          break;
        case 2:  // P on the circle: both solutions shrink to P
          s1 = point_circle(s);
          s2 = s1;
          break;
        default:
          break;
      }
      break;
  }
  tx1 = s1.tx + ox;
  ty1 = s1.ty + oy;
  xx1 = s1.xx + ox;
  xy1 = s1.xy + oy;
  R1 = s1.R;
  if (n == 2) {
    tx2 = s2.tx + ox;
    ty2 = s2.ty + oy;
    xx2 = s2.xx + ox;
    xy2 = s2.xy + oy;
    R2 = s2.R;
  }
  return n;
}

i32 CIR_TANGENT_CIRCLE_PT_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py,
                                 f64* rec, f64 tol) {
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, tol);
  if (rel == 0) return 0;
  // The circles touch circle 1 where the ray from C1 through P meets it. A
  // P off circle 1 (beyond tol) is taken there first: the constructions
  // below take their P as the touching point itself, and from a P off the
  // circle they would build circles through P that touch neither the
  // tangent at that point nor, in general, circle 1.
  if (std::fabs(PLN_DIST(cx1, cy1, px, py) - r1) > tol) {
    f64 tx = px, ty = py;
    PLN_POINT_ALONG(cx1, cy1, px, py, r1, tx, ty);
    px = tx;
    py = ty;
  }
  const Mat<f64> out(rec, tc::kSize, 2);
  // Records from (centre, radius, touching point on circle 2) with t1 given.
  auto put = [&](i32 j, f64 x, f64 y, f64 R, f64 t1x, f64 t1y, f64 t2x, f64 t2y) {
    out(tc::kCX, j) = x;
    out(tc::kCY, j) = y;
    out(tc::kR, j) = R;
    out(tc::kT1X, j) = t1x;
    out(tc::kT1Y, j) = t1y;
    out(tc::kT2X, j) = t2x;
    out(tc::kT2Y, j) = t2y;
  };
  f64 a[5] = {}, b[5] = {};
  if (rel == -1) {           // concentric
    if (r1 == r2) return 0;  // the same circle after all (tol <= 0)
    CIR_TANGENT_SAME_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, px, py, a[0], a[1], a[2], a[3], a[4], b[0],
                            b[1], b[2], b[3], b[4]);
    put(1, a[0], a[1], a[2], px, py, a[3], a[4]);
    put(2, b[0], b[1], b[2], px, py, b[3], b[4]);
    return 2;
  }
  f64 k = 0.0, kb = 0.0;
  PLN_LINE_KB(cx1, cy1, cx2, cy2, k, kb);
  if (PLN_SIDE_OF_SEG(cx1, cy1, cx2, cy2, k, kb, px, py, tol) == 2) {
    i32 count = 0;
    CIR_TANGENT_ON_CENTRE_LINE(cx1, cy1, r1, cx2, cy2, r2, px, py, a[0], a[1], a[2], a[3], a[4],
                               b[0], b[1], b[2], b[3], b[4], tol, count);
    if (count >= 1) put(1, a[0], a[1], a[2], px, py, a[3], a[4]);
    if (count == 2) put(2, b[0], b[1], b[2], px, py, b[3], b[4]);
    return count;
  }
  // The tangent of circle 1 at T, the radial projection of P.
  f64 tx = 0.0, ty = 0.0, ux = 0.0, uy = 0.0;
  PLN_POINT_ALONG(cx1, cy1, px, py, r1, tx, ty);
  PLN_OFFSET_LEFT(tx, ty, cx1, cy1, kAside, ux, uy);
  Solution s1, s2;
  const i32 n =
      CIR_TANGENT_LINE_PT_CIRCLE(tx, ty, ux, uy, px, py, cx2, cy2, r2, s1.tx, s1.ty, s1.xx, s1.xy,
                                 s1.R, s2.tx, s2.ty, s2.xx, s2.xy, s2.R, tol);
  if (n >= 1) put(1, s1.xx, s1.xy, s1.R, tx, ty, s1.tx, s1.ty);
  if (n == 2) put(2, s2.xx, s2.xy, s2.R, tx, ty, s2.tx, s2.ty);
  return n;
}

void CIR_TANGENT_ON_CENTRE_LINE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py,
                                f64& acx, f64& acy, f64& aR, f64& at2x, f64& at2y, f64& bcx,
                                f64& bcy, f64& bR, f64& bt2x, f64& bt2y, f64 tol, i32& count) {
  count = 0;
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, tol);
  if (rel == 0) return;
  count = 2;
  if (rel == -1) {
    CIR_TANGENT_SAME_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, px, py, acx, acy, aR, at2x, at2y, bcx, bcy,
                            bR, bt2x, bt2y);
    return;
  }
  // U1, U2: circle 2 on the line of centres, U1 the farther along C1 -> C2.
  f64 u1x = cx2, u1y = cy2, u2x = cx2, u2y = cy2;
  i32 flag = 1;
  PLN_CIRCLE_X_LINE(cx2, cy2, r2, cx1, cy1, cx2, cy2, u1x, u1y, u2x, u2y, flag);
  const f64 ra = PLN_DIST(px, py, u1x, u1y) / 2.0;
  const f64 rb = PLN_DIST(px, py, u2x, u2y) / 2.0;
  const f64 m1x = (px + u1x) / 2.0, m1y = (py + u1y) / 2.0;
  const f64 m2x = (px + u2x) / 2.0, m2y = (py + u2y) / 2.0;
  if (PLN_EQ_TOL(ra, 0.0, tol) == 1) {  // P is U1: only the circle on P U2
    count = 1;
    acx = bcx = m2x;
    acy = bcy = m2y;
    aR = bR = rb;
    at2x = bt2x = u2x;
    at2y = bt2y = u2y;
    return;
  }
  if (PLN_EQ_TOL(rb, 0.0, tol) == 1) {  // P is U2: only the circle on P U1
    count = 1;
    acx = bcx = m1x;
    acy = bcy = m1y;
    aR = bR = ra;
    at2x = bt2x = u1x;
    at2y = bt2y = u1y;
    return;
  }
  acx = m1x;
  acy = m1y;
  aR = ra;
  at2x = u1x;
  at2y = u1y;
  bcx = m2x;
  bcy = m2y;
  bR = rb;
  bt2x = u2x;
  bt2y = u2y;
}

void CIR_TANGENT_SAME_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 /*unused1*/, f64 /*unused2*/, f64 r2,
                             f64 px, f64 py, f64& acx, f64& acy, f64& aR, f64& at2x, f64& at2y,
                             f64& bcx, f64& bcy, f64& bR, f64& bt2x, f64& bt2y) {
  if (r1 == r2) return;
  // u: unit direction from the common centre towards P (+x when P is the
  // centre: every direction serves then).
  f64 ux = 1.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(cx1, cy1, px, py, ux, uy, len);
  // A fills the ring between the circles: from radius min(r1, r2) to
  // max(r1, r2) along u, touching circle 2 at C1 + r2 u.
  const f64 ra = std::fabs(r1 - r2) / 2.0;
  const f64 inner = r1 > r2 ? r2 : r1;
  acx = cx1 + (inner + ra) * ux;
  acy = cy1 + (inner + ra) * uy;
  aR = ra;
  at2x = cx1 + r2 * ux;
  at2y = cy1 + r2 * uy;
  // B: the circle on the diameter from P to the point r1 + r2 from P
  // towards the centre, which lies on circle 2 across the centre.
  f64 qx = 0.0, qy = 0.0;
  if (len >= f32(1e-5f)) {
    PLN_POINT_ALONG(px, py, cx1, cy1, r1 + r2, qx, qy);
  } else {
    qx = px - (r1 + r2) * ux;
    qy = py - (r1 + r2) * uy;
  }
  bcx = (px + qx) / 2.0;
  bcy = (py + qy) / 2.0;
  bR = (r1 + r2) / 2.0;
  bt2x = qx;
  bt2y = qy;
}

void CIR_TANGENT_LINES(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& t1x, f64& t1y,
                       f64& t2x, f64& t2y, f64 tol) {
  tangent_lines(cx1, cy1, r1, cx2, cy2, r2, t1x, t1y, t2x, t2y, tol);
}

void CIR_TANGENT_LINES_CORE(f64 csx, f64 csy, f64 rs, f64 clx, f64 cly, f64 rl, f64& tsx, f64& tsy,
                            f64& tlx, f64& tly, f64 tol) {
  outer_tangent(csx, csy, rs, clx, cly, rl, tsx, tsy, tlx, tly, tol);
}

void CIR_TANGENT_INNER(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& t1x, f64& t1y,
                       f64& t2x, f64& t2y, f64 tol) {
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  // H: the inner centre of similitude, dividing C1C2 in the ratio r1 : r2.
  const f64 c = d * r1 / (r1 + r2);
  f64 hx = cx1, hy = cy1;
  PLN_POINT_ALONG(cx1, cy1, cx2, cy2, c, hx, hy);
  const f64 l1 = std::sqrt(c * c - r1 * r1);
  const f64 l2 = std::sqrt((d - c) * (d - c) - r2 * r2);
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(cx1, cy1, cx2, cy2, k, b);
  // want: the side of C1 -> C2 (0 left, 1 right) the touching point keeps.
  auto touch = [&](f64 cx, f64 cy, f64 r, f64 l, i32 want, f64& tx, f64& ty) {
    f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    i32 flag = 1;
    CIR_CIRCLES_MEET(cx, cy, r, hx, hy, l, ax, ay, bx, by, flag);
    if (flag != 0) {  // H on the circle (touching circles), or no tangent
      if (!(std::fabs(PLN_DIST(cx, cy, hx, hy) - r) < tol)) return false;
      tx = hx;
      ty = hy;
      return true;
    }
    const bool other = PLN_SIDE_OF_SEG(cx1, cy1, cx2, cy2, k, b, ax, ay, tol) == 1 - want;
    tx = other ? bx : ax;
    ty = other ? by : ay;
    return true;
  };
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  if (!touch(cx1, cy1, r1, l1, 1, ax, ay) || !touch(cx2, cy2, r2, l2, 0, bx, by)) return;
  t1x = ax;
  t1y = ay;
  t2x = bx;
  t2y = by;
}

void CIR_TRIANGLE_RADII(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& e1,
                        f64& e2, f64& e3, f64& e4, f64& tlen, f64& d) {
  d = PLN_DIST(cx1, cy1, cx2, cy2);
  e3 = r1 + r2 - d;
  e1 = 2.0 * r1 - e3;
  e2 = 2.0 * r2 - e3;
  e4 = r1 + r2 + d;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  tlen = tangent_lines(cx1, cy1, r1, cx2, cy2, r2, ax, ay, bx, by, tol) ? PLN_DIST(ax, ay, bx, by)
                                                                        : kNoValue;
}

void VTX_ARCS_ORIENT(f64 px, f64 py, f64* list, i32 count) {
  constexpr f64 kTol = f32(0.001f);
  if (count <= 0) return;
  const Mat<f64> t(list, tc::kSize, count);
  for (i32 j = 1; j <= count; ++j) {
    if (CIR_ON_ARC_TEST_B(t(tc::kCX, j), t(tc::kCY, j), t(tc::kT1X, j), t(tc::kT1Y, j),
                          t(tc::kT2X, j), t(tc::kT2Y, j), px, py, kTol) == 3) {
      t(tc::kR, j) = 0.0 - t(tc::kR, j);
    }
  }
}

i32 VTX_ARCS_DEDUP(f64* list, i32& count, f64 tol) {
  // Each pass over j either deletes record j (count drops) or moves on, so
  // the loops end after at most count^2 / 2 steps.
  for (i32 i = 1; i < count; ++i) {
    i32 j = i + 1;
    while (j <= count) {
      const Mat<f64> t(list, tc::kSize, count);
      if (PLN_SAME_POINT(t(tc::kCX, i), t(tc::kCY, i), t(tc::kCX, j), t(tc::kCY, j), tol, tol) ==
          1) {
        LST_DELETE_ROW_F64(list, tc::kSize, count, j);
      } else {
        ++j;
      }
    }
  }
  return count;
}

}  // namespace tarvik
