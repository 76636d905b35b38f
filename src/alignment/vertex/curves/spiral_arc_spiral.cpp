// Clothoid-arc-clothoid at a vertex: a clothoid of length L1 leaving the back
// tangent, a circular arc of radius |R| and a clothoid of length L2 joining
// the ahead tangent, with L1, L2 and R given.
//
// The curve is first built in a model position whose first clothoid starts
// at X1: clothoid 1 from the back tangent into the circle gives the centre C
// and the arc start A1; clothoid 2 is laid backwards from a line parallel to
// the ahead tangent into the same circle about C, which gives the arc end A2
// and the model's ahead line. Sliding the model along the back tangent until
// that line passes through V puts the curve in place.
//
// Three forms share the construction: the ordinary curve inside the angle at
// V (with a length test and an overlap test, and straight ends written as
// 1e20), the same without the tests, and the loop, which leaves the back
// tangent heading away from V, turns against the vertex's turn the long way
// round the circle and joins the ahead tangent heading towards V.
#include "alignment/vertex/curves/spiral_arc_spiral.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-5f);  // turn side, zero lengths, A1 = A2, status
constexpr i32 kNoClothoid = 4;    // a clothoid turns too far to be built
constexpr i32 kNoFit = 5;         // the clothoids do not fit the deflection, or overlap

enum class Form { kInside, kUnchecked, kLoop };

using Record = detail::ElementRecord;
using detail::straight_as_1e20;

struct Curve : detail::SasCurve {
  f64 R = 0.0, xc = 0.0, yc = 0.0;
  bool has1 = false, has2 = false;  // whether the clothoid exists (its shift is written)
};

i32 build(Form form, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64 R,
          Curve& c) {
  f64 e = 0.0;
  if (!detail::vertex_angle(x1, y1, xv, yv, x2, y2, kTol, e)) return vtx::kNoAngle;
  if (!std::isfinite(R)) return vtx::kBadSize;
  if (form == Form::kInside) {
    // Two clothoids without an arc turn through the whole deflection pi - e.
    f64 W = 0.0;
    if (ELM_VERTEX_FEASIBLE(x1, y1, xv, yv, x2, y2, L1, L2, R, W) == 1) return kNoFit;
  }
  const bool loop = form == Form::kLoop;
  // V on the line X1 -> X2 counts as a clockwise vertex; the loop turns the
  // other way.
  const i32 side = detail::vertex_side(x1, y1, xv, yv, x2, y2, kTol);
  const f64 ar = std::fabs(R);
  const f64 rs = (loop ? side == 0 : side == 1) ? 0.0 - ar : ar;
  c.has1 = PLN_EQ_TOL(L1, 0.0, kTol) == 0;
  c.has2 = PLN_EQ_TOL(L2, 0.0, kTol) == 0;

  // Clothoid 1 from X1 along the back tangent, in the direction of travel
  // (towards V, or away from it in the loop).
  f64 cx = x1, cy = y1, a1x = x1, a1y = y1;
  Record& r1 = c.c1;
  if (c.has1) {
    const f64 sx = loop ? xv : x1, sy = loop ? yv : y1;
    const f64 ex = loop ? x1 : xv, ey = loop ? y1 : yv;
    f64 nx = 0.0, ny = 0.0, n = 0.0;
    if (CLO_BY_LENGTH_RADIUS(sx, sy, ex, ey, x1, y1, L1, rs, cx, cy, nx, ny, c.p1, n, r1.r1, r1.r2,
                             r1.l, r1.x, r1.y, r1.dx, r1.dy) == 1) {
      return kNoClothoid;
    }
    CLO_END_POINT(r1.r1, r1.r2, r1.l, r1.x, r1.y, r1.x + r1.dx, r1.y + r1.dy, 0.0, a1x, a1y);
  } else {
    r1.r1 = rs < 0.0 ? -kInfiniteRadius : kInfiniteRadius;
    r1.r2 = ar;
    r1.l = 0.0;
    r1.x = x1;
    r1.y = y1;
    r1.dx = loop ? x1 - xv : xv - x1;
    r1.dy = loop ? y1 - yv : yv - y1;
    // The circle touches the back tangent at X1, on the side of the arc's
    // turn: right of the travel for a clockwise arc.
    const bool right_of_x1v = (rs > 0.0) != loop;
    if (right_of_x1v) {
      PLN_OFFSET_RIGHT(x1, y1, xv, yv, ar, cx, cy);
    } else {
      PLN_OFFSET_LEFT(x1, y1, xv, yv, ar, cx, cy);
    }
  }

  // Clothoid 2, laid backwards from the ahead tangent into the circle about
  // C. (p1, p2) is the line handed over: the clothoid is built from p2
  // towards p1, against the route's travel along the ahead tangent.
  const f64 p1x = loop ? x2 : xv, p1y = loop ? y2 : yv;
  const f64 p2x = loop ? xv : x2, p2y = loop ? yv : y2;
  const f64 tx = p2x - p1x, ty = p2y - p1y;  // the route's travel
  // The arc lies right of the ahead travel for a clockwise arc, left for a
  // counter-clockwise one. A model whose centre falls on the other side of
  // the ahead tangent (its circle reaches past it) would turn clothoid 2
  // the wrong way: the line is then moved, parallel, to the side where the
  // arc will meet it, |R| from C, which changes nothing else.
  const f64 cross = tx * (cy - yv) - ty * (cx - xv);  // > 0: C left of the travel
  const bool centre_side_ok = rs > 0.0 ? cross < 0.0 : cross > 0.0;
  f64 fx = cx, fy = cy;
  PLN_FOOT(xv, yv, x2, y2, cx, cy, fx, fy);
  f64 mvx = 0.0, mvy = 0.0, wx = cx, wy = cy;
  if (!centre_side_ok) {
    const f64 len = std::hypot(tx, ty);
    const f64 ux = rs > 0.0 ? -ty / len : ty / len;  // from C towards the tangent
    const f64 uy = rs > 0.0 ? tx / len : -tx / len;
    wx = cx + ar * ux;
    wy = cy + ar * uy;
    mvx = wx - fx;
    mvy = wy - fy;
  }
  f64 a2x = 0.0, a2y = 0.0, qx = 0.0, qy = 0.0, t2x = 0.0, t2y = 0.0;
  Record& r2 = c.c2;
  if (c.has2) {
    f64 nx = 0.0, ny = 0.0, n = 0.0;
    if (ELM_CLOTHOID_AT_RADIUS(cx, cy, L2, ar, p1x + mvx, p1y + mvy, p2x + mvx, p2y + mvy, nx, ny,
                               c.p2, n, r2.r1, r2.r2, r2.l, r2.x, r2.y, r2.dx, r2.dy, qx, qy, t2x,
                               t2y) != 0) {
      return kNoClothoid;
    }
    a2x = r2.x;
    a2y = r2.y;
  } else {
    r2.r1 = rs;
    r2.r2 = kInfiniteRadius;
    r2.l = 0.0;
    if (centre_side_ok) {
      PLN_POINT_ALONG(cx, cy, fx, fy, ar, a2x, a2y);
    } else {
      a2x = wx;
      a2y = wy;
    }
    PLN_TRANSLATE_BY(p2x, p2y, p1x, p1y, a2x, a2y, qx, qy);
    t2x = a2x;
    t2y = a2y;
  }

  if (form == Form::kInside && PLN_SAME_POINT(a1x, a1y, a2x, a2y, kTol, kTol) == 0) {
    // The arc must run from A1 to A2 in the sense of the turn. Without an
    // arc (the clothoids fill the deflection) there is nothing to test: the
    // sign of a vanishing area is rounding.
    const f64 area = PLN_TRI_AREA(cx, cy, a1x, a1y, a2x, a2y);
    if (rs > 0.0 ? area > 0.0 : area < 0.0) return kNoFit;
  }

  // Slide the model along the back tangent until its ahead line passes
  // through V. The slope form loses lines whose slopes agree within 1e-4
  // (small deflections): the meeting point then comes from the directions.
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, mx = 0.0, my = 0.0;
  PLN_LINE_KB(x1, y1, xv, yv, k1, b1);
  PLN_LINE_KB(qx, qy, t2x, t2y, k2, b2);
  i32 flag = 0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, mx, my);
  if (flag != 1 &&
      !detail::meet_directions(x1, y1, xv - x1, yv - y1, t2x, t2y, qx - t2x, qy - t2y, mx, my))
    return vtx::kNoAngle;
  const f64 dx = xv - mx, dy = yv - my;
  r1.x += dx;
  r1.y += dy;
  c.xc = cx + dx;
  c.yc = cy + dy;
  c.xa1 = a1x + dx;
  c.ya1 = a1y + dy;
  c.xa2 = a2x + dx;
  c.ya2 = a2y + dy;
  r2.x = c.xa2;
  r2.y = c.ya2;

  // The arc's length: the angle at C between A1 and A2; the loop sweeps the
  // way of its turn, which can pass half a circle.
  if (PLN_SAME_POINT(c.xa1, c.ya1, c.xa2, c.ya2, kTol, kTol) == 1) {
    c.lc = 0.0;
  } else {
    f64 angle = 0.0, a1 = 0.0, a2 = 0.0;
    ELM_VERTEX_ANGLE(c.xa1, c.ya1, a1, c.xc, c.yc, angle, c.xa2, c.ya2, a2);
    if (loop) {
      const f64 turn = (c.xa1 - c.xc) * (c.ya2 - c.yc) - (c.ya1 - c.yc) * (c.xa2 - c.xc);
      const bool short_way = rs > 0.0 ? turn <= 0.0 : turn >= 0.0;
      if (!short_way) angle = kTwoPi - angle;
    }
    c.lc = ar * angle;
  }
  c.R = r1.r1 < 0.0 ? 0.0 - r1.r2 : r1.r2;

  if (c.has2) {
    CLO_END_POINT(r2.r1, r2.r2, r2.l, r2.x, r2.y, r2.x + r2.dx, r2.y + r2.dy, 0.0, t2x, t2y);
  } else {
    t2x = c.xa2;
    t2y = c.ya2;
    r2.dx = loop ? xv - c.xa2 : c.xa2 - xv;
    r2.dy = loop ? yv - c.ya2 : c.ya2 - yv;
  }
  const i32 status =
      detail::tangent_point_status(x1, y1, xv, yv, x2, y2, r1.x, r1.y, t2x, t2y, kTol);
  if (form == Form::kInside) {
    r1.r1 = straight_as_1e20(r1.r1);
    r1.r2 = straight_as_1e20(r1.r2);
    r2.r1 = straight_as_1e20(r2.r1);
    r2.r2 = straight_as_1e20(r2.r2);
  }
  return status;
}

// Builds the curve and writes it on the codes 0 to 3; nothing on a failure.
i32 build_and_write(Form form, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2,
                    f64& R, f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC,
                    f64& C1R1, f64& C1R2, f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY,
                    f64& P1, f64& C2R1, f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX,
                    f64& C2DY, f64& P2) {
  Curve c;
  const i32 status = build(form, x1, y1, xv, yv, x2, y2, L1, L2, R, c);
  if (status > 3) return status;
  R = c.R;
  XC = c.xc;
  YC = c.yc;
  c.write(XA1, YA1, XA2, YA2, LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X,
          C2Y, C2DX, C2DY, P2, c.has1, c.has2);
  return status;
}

}  // namespace

i32 SAS_BY_LENGTHS(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64& R, f64& XC,
                   f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1, f64& C1R2,
                   f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,
                   f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {
  return build_and_write(Form::kInside, x1, y1, xv, yv, x2, y2, L1, L2, R, XC, YC, XA1, YA1, XA2,
                         YA2, LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X,
                         C2Y, C2DX, C2DY, P2);
}

i32 SAS_BY_LENGTHS_P(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64& R,
                     f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1,
                     f64& C1R2, f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1,
                     f64& C2R1, f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY,
                     f64& P2) {
  return build_and_write(Form::kUnchecked, x1, y1, xv, yv, x2, y2, L1, L2, R, XC, YC, XA1, YA1, XA2,
                         YA2, LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X,
                         C2Y, C2DX, C2DY, P2);
}

i32 SAS_BY_LENGTHS_S(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64& R,
                     f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& C1R1,
                     f64& C1R2, f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1,
                     f64& C2R1, f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY,
                     f64& P2) {
  return build_and_write(Form::kLoop, x1, y1, xv, yv, x2, y2, L1, L2, R, XC, YC, XA1, YA1, XA2, YA2,
                         LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X, C2Y,
                         C2DX, C2DY, P2);
}

}  // namespace tarvik
