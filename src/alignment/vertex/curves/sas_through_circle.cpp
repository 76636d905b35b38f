// Clothoid-arc-clothoid through a given circle: the designer fixes the arc's
// circle (centre M, radius R) inside the angle at V, and a clothoid joins
// each tangent to it. A clothoid from a straight into a circle moves the
// circle off the straight by its shift, so each clothoid is the one whose
// shift equals the circle's clearance from its tangent (distance less R);
// laid from the tangent and moved onto M, it slides along the tangent. A
// tangent the circle touches needs no clothoid.
//
// Three forms: the ordinary curve inside the angle (with an overlap test
// and straight ends written as 1e20), the same without the test and the
// 1e20 writing, and the loop, which leaves the back tangent heading away
// from V, turns against the vertex's turn the long way round the circle and
// joins the ahead tangent heading towards V.
#include "alignment/vertex/curves/sas_through_circle.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-5f);    // touching, turn side, A1 = A2, status
constexpr f64 kPointVector = 10.0;  // tangent vector of a point element
constexpr i32 kNoClothoid = 4;      // a clothoid's tangent angle would reach 3.09
constexpr i32 kOverlap = 5;
constexpr i32 kCircleCuts = 6;  // the circle cuts a tangent line or lies outside the angle

enum class Form { kInside, kUnchecked, kLoop };

using Record = detail::ElementRecord;
using detail::straight_as_1e20;

struct Curve : detail::SasCurve {
  f64 rs = 0.0;
};

// A point element at the foot of M on the line P -> Q, its tangent vector
// 10 long along P -> Q.
Record point_element(f64 px, f64 py, f64 qx, f64 qy, f64 xm, f64 ym) {
  Record r;
  r.r1 = r.r2 = kInfiniteRadius;
  PLN_FOOT(px, py, qx, qy, xm, ym, r.x, r.y);
  const f64 len = PLN_DIST(px, py, qx, qy);
  r.dx = kPointVector * (qx - px) / len;
  r.dy = kPointVector * (qy - py) / len;
  return r;
}

// The clothoid from the line P -> Q into the circle about M with the shift
// p, laid from P turning with rs and moved onto M. False when it cannot be
// built.
bool spiral_onto(f64 px, f64 py, f64 qx, f64 qy, f64 rs, f64 xm, f64 ym, f64& p, Record& r) {
  f64 xn = 0.0, yn = 0.0, k = 0.0, xq = 0.0, yq = 0.0, xs = 0.0, ys = 0.0;
  return SAS_SPIRAL_TO_POINT(px, py, qx, qy, rs, xm, ym, xn, yn, p, k, r.r1, r.r2, r.l, r.x, r.y,
                             r.dx, r.dy, xq, yq, xs, ys) == 0;
}

// Signed distance of P from the line A -> B, positive on its left.
f64 left_offset(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  return ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / PLN_DIST(ax, ay, bx, by);
}

i32 build(Form form, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64 xm, f64 ym,
          Curve& c) {
  f64 e = 0.0;
  if (!detail::vertex_angle(x1, y1, xv, yv, x2, y2, kTol, e)) return vtx::kNoAngle;
  const f64 ar = std::fabs(R);
  if (!(ar > 0.0) || !std::isfinite(ar) || !std::isfinite(xm) || !std::isfinite(ym)) {
    return vtx::kBadSize;
  }
  f64 d1 = 0.0, d2 = 0.0;
  const i32 rel1 = SAS_POINT_POSITION(x1, y1, xv, yv, xm, ym, ar, kTol, d1);
  const i32 rel2 = SAS_POINT_POSITION(xv, yv, x2, y2, xm, ym, ar, kTol, d2);
  if (rel1 == 1 || rel2 == 1) return kCircleCuts;
  // The vertex turns clockwise unless V lies right of X1 -> X2; the circle
  // must lie inside the angle, on the turn's side of both tangents.
  const bool cw = detail::vertex_side(x1, y1, xv, yv, x2, y2, kTol) != 1;
  const f64 o1 = left_offset(x1, y1, xv, yv, xm, ym), o2 = left_offset(xv, yv, x2, y2, xm, ym);
  if (cw ? !(o1 < 0.0 && o2 < 0.0) : !(o1 > 0.0 && o2 > 0.0)) return kCircleCuts;
  const bool loop = form == Form::kLoop;
  // The loop turns against the vertex.
  const bool arc_cw = loop ? detail::vertex_side(x2, y2, xv, yv, x1, y1, kTol) != 1 : cw;
  c.rs = arc_cw ? ar : 0.0 - ar;

  // Clothoid 1 on the back tangent, travelled towards V (away from it in
  // the loop).
  const f64 b1x = loop ? xv : x1, b1y = loop ? yv : y1, b2x = loop ? x1 : xv, b2y = loop ? y1 : yv;
  f64 a1x = 0.0, a1y = 0.0;
  if (rel1 == 2) {
    c.c1 = point_element(b1x, b1y, b2x, b2y, xm, ym);
    c.p1 = 0.0;
    a1x = c.c1.x;
    a1y = c.c1.y;
  } else {
    c.p1 = d1 - ar;
    if (!spiral_onto(b1x, b1y, b2x, b2y, c.rs, xm, ym, c.p1, c.c1)) return kNoClothoid;
    const Record& r = c.c1;
    CLO_END_POINT(r.r1, r.r2, r.l, r.x, r.y, r.x + r.dx, r.y + r.dy, 0.0, a1x, a1y);
  }

  // Clothoid 2 on the ahead tangent, laid from its far end against the
  // route's travel and described from the arc end.
  const f64 f1x = loop ? xv : x2, f1y = loop ? yv : y2, f2x = loop ? x2 : xv, f2y = loop ? y2 : yv;
  f64 a2x = 0.0, a2y = 0.0, t2x = 0.0, t2y = 0.0;
  if (rel2 == 2) {
    c.c2 = point_element(f2x, f2y, f1x, f1y, xm, ym);
    c.p2 = 0.0;
    a2x = t2x = c.c2.x;
    a2y = t2y = c.c2.y;
  } else {
    c.p2 = d2 - ar;
    Record m;
    if (!spiral_onto(f1x, f1y, f2x, f2y, 0.0 - c.rs, xm, ym, c.p2, m)) return kNoClothoid;
    Record& r = c.c2;
    f64 dr = 0.0;
    CLO_REVERSE(m.r1, m.r2, m.l, m.x, m.y, m.dx, m.dy, 0.0, r.r1, r.r2, r.l, r.x, r.y, r.dx, r.dy,
                dr);
    a2x = r.x;
    a2y = r.y;
    CLO_END_POINT(r.r1, r.r2, r.l, r.x, r.y, r.x + r.dx, r.y + r.dy, 0.0, t2x, t2y);
  }
  c.xa1 = a1x;
  c.ya1 = a1y;
  c.xa2 = a2x;
  c.ya2 = a2y;

  const bool same = PLN_SAME_POINT(a1x, a1y, a2x, a2y, kTol, kTol) == 1;
  if (form == Form::kInside && !same) {
    // The arc must run from A1 to A2 in the sense of the turn; without an
    // arc (the clothoids meet on the circle) the area's sign is rounding.
    const f64 area = PLN_TRI_AREA(xm, ym, a1x, a1y, a2x, a2y);
    if (cw ? area > 0.0 : area < 0.0) return kOverlap;
  }
  if (same) {
    c.lc = 0.0;
  } else {
    f64 angle = 0.0, a1 = 0.0, a2 = 0.0;
    ELM_VERTEX_ANGLE(a1x, a1y, a1, xm, ym, angle, a2x, a2y, a2);
    if (loop) {  // the loop sweeps the way of its turn, past half a circle
      const f64 turn = (a1x - xm) * (a2y - ym) - (a1y - ym) * (a2x - xm);
      const bool short_way = arc_cw ? turn <= 0.0 : turn >= 0.0;
      if (!short_way) angle = kTwoPi - angle;
    }
    c.lc = ar * angle;
  }
  const i32 status =
      detail::tangent_point_status(x1, y1, xv, yv, x2, y2, c.c1.x, c.c1.y, t2x, t2y, kTol);
  if (form != Form::kUnchecked) {
    for (Record* r : {&c.c1, &c.c2}) {
      r->r1 = straight_as_1e20(r->r1);
      r->r2 = straight_as_1e20(r->r2);
    }
  }
  return status;
}

i32 build_and_write(Form form, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM,
                    f64 YM, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                    f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                    f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {
  Curve c;
  const i32 status = build(form, x1, y1, xv, yv, x2, y2, R, XM, YM, c);
  if (status > 3) return status;
  R = c.rs;
  c.write(XA1, YA1, XA2, YA2, LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X,
          C2Y, C2DX, C2DY, P2);
  return status;
}

}  // namespace

i32 SAS_POINT_POSITION(f64 x1, f64 y1, f64 x2, f64 y2, f64 xm, f64 ym, f64 r, f64 tol, f64& d) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, xm, ym, d);
  if (std::fabs(d - r) < tol) return 2;
  return d < r ? 1 : 0;
}

i32 SAS_THROUGH_POINT(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM, f64 YM,
                      f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                      f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                      f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {
  return build_and_write(Form::kInside, x1, y1, xv, yv, x2, y2, R, XM, YM, XA1, YA1, XA2, YA2, LC,
                         C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X, C2Y, C2DX,
                         C2DY, P2);
}

i32 SAS_THROUGH_POINT_P(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM, f64 YM,
                        f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                        f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                        f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {
  return build_and_write(Form::kUnchecked, x1, y1, xv, yv, x2, y2, R, XM, YM, XA1, YA1, XA2, YA2,
                         LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X, C2Y,
                         C2DX, C2DY, P2);
}

i32 SAS_THROUGH_POINT_S(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64 XM, f64 YM,
                        f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                        f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                        f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {
  return build_and_write(Form::kLoop, x1, y1, xv, yv, x2, y2, R, XM, YM, XA1, YA1, XA2, YA2, LC,
                         C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X, C2Y, C2DX,
                         C2DY, P2);
}

}  // namespace tarvik
