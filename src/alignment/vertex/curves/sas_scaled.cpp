// Scaled clothoid-arc-clothoid from a tangent point. A clothoid-arc-clothoid
// curve at a vertex scaled about V by f is again one, with L1, R and L2
// multiplied by f. The curve of the given proportions L1 : R : L2 is built
// once at the radius 10 and scaled about V so that its first tangent point
// falls on the given T1 (or its second on the given T2): the line through
// the given point parallel to the model's chord T1m -> T2m meets the other
// tangent in the other tangent point, and the map taking T1m, V, T2m to the
// new points carries the model into place.
#include "alignment/vertex/curves/sas_scaled.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-5f);  // the given point at V; status
constexpr f64 kModelRadius = 10.0;

enum class Form { kInside, kUnchecked, kLoop };

using Record = detail::ElementRecord;
using detail::straight_as_1e20;

struct Curve : detail::SasCurve {
  f64 r = 0.0, xc = 0.0, yc = 0.0;
};

i32 model(Form form, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, Curve& m) {
  auto* fn = form == Form::kInside      ? SAS_BY_LENGTHS
             : form == Form::kUnchecked ? SAS_BY_LENGTHS_P
                                        : SAS_BY_LENGTHS_S;
  m.r = kModelRadius;
  Record& a = m.c1;
  Record& b = m.c2;
  return fn(x1, y1, xv, yv, x2, y2, L1, L2, m.r, m.xc, m.yc, m.xa1, m.ya1, m.xa2, m.ya2, m.lc, a.r1,
            a.r2, a.l, a.x, a.y, a.dx, a.dy, m.p1, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy, m.p2);
}

// Where the line through P along (ux, uy) meets the line A -> B: the slope
// form first, the directions where that finds no single point.
bool meet(f64 px, f64 py, f64 ux, f64 uy, f64 ax, f64 ay, f64 bx, f64 by, f64& x, f64& y) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, qx = 0.0, qy = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k1, b1);
  PLN_TRANSLATE_BY(0.0, 0.0, ux, uy, px, py, qx, qy);
  PLN_LINE_KB(px, py, qx, qy, k2, b2);
  i32 flag = 0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, x, y);
  if (flag == 1) return true;
  return detail::meet_directions(px, py, ux, uy, ax, ay, bx - ax, by - ay, x, y);
}

struct Affine {
  f64 a1 = 0.0, a2 = 0.0, a3 = 0.0, b1 = 0.0, b2 = 0.0, b3 = 0.0;
  void apply(f64 x, f64 y, f64& X, f64& Y) const {
    LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, x, y, X, Y);
  }
  // The image of a vector (the linear part alone).
  void apply_vector(f64 dx, f64 dy, f64& DX, f64& DY) const {
    DX = a1 * dx + a2 * dy;
    DY = b1 * dx + b2 * dy;
  }
};

// The curve of the proportions L1 : R : L2 whose first (from_start) or
// second tangent point is (XT, YT).
i32 scaled(Form form, bool from_start, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT,
           f64 YT, f64 L1, f64 L2, f64 R, Curve& c) {
  const f64 q1 = kModelRadius * L1 / R, q2 = kModelRadius * L2 / R;
  if (!(q1 >= 0.0) || !(q2 >= 0.0) || !std::isfinite(q1 + q2)) return vtx::kBadSize;
  Curve m;
  const i32 code = model(form, x1, y1, xv, yv, x2, y2, q1, q2, m);
  if (code > 3) return code;
  if (!std::isfinite(XT) || !std::isfinite(YT) || PLN_SAME_POINT(XT, YT, xv, yv, kTol, kTol) == 1) {
    return vtx::kBadSize;
  }
  const f64 t1x = m.c1.x, t1y = m.c1.y;
  f64 t2x = 0.0, t2y = 0.0;
  CLO_END_POINT(m.c2.r1, m.c2.r2, m.c2.l, m.c2.x, m.c2.y, m.c2.x + m.c2.dx, m.c2.y + m.c2.dy, 0.0,
                t2x, t2y);
  // The given point must lie on the model's side of V: the scaling is then
  // one with a positive factor.
  const f64 mx = from_start ? t1x : t2x, my = from_start ? t1y : t2y;
  if (!((XT - xv) * (mx - xv) + (YT - yv) * (my - yv) > 0.0)) return vtx::kBadSize;
  // The other tangent point: the parallel to the model's chord through the
  // given point meets the other tangent.
  f64 qx = 0.0, qy = 0.0;
  const bool met = from_start ? meet(XT, YT, t2x - t1x, t2y - t1y, xv, yv, x2, y2, qx, qy)
                              : meet(XT, YT, t1x - t2x, t1y - t2y, x1, y1, xv, yv, qx, qy);
  if (!met) return vtx::kBadSize;
  const f64 n1x = from_start ? XT : qx, n1y = from_start ? YT : qy;
  const f64 n2x = from_start ? qx : XT, n2y = from_start ? qy : YT;
  const f64 f = PLN_DIST(xv, yv, n1x, n1y) / PLN_DIST(xv, yv, t1x, t1y);
  if (!(f > 0.0) || !std::isfinite(f)) return vtx::kBadSize;
  Affine A;
  i32 flag = 1;
  LIN_AFFINE_FROM_3PT(t1x, t1y, xv, yv, t2x, t2y, n1x, n1y, xv, yv, n2x, n2y, A.a1, A.a2, A.a3,
                      A.b1, A.b2, A.b3, flag);
  if (flag != 0) {
    // A model too small to span the system (a nearly straight vertex: its
    // tangent points lie within 1e-3 of V): the map it stands for, the
    // scaling about V by f.
    A = {f, 0.0, xv - f * xv, 0.0, f, yv - f * yv};
  }
  A.apply(m.xc, m.yc, c.xc, c.yc);
  A.apply(m.xa1, m.ya1, c.xa1, c.ya1);
  A.apply(m.xa2, m.ya2, c.xa2, c.ya2);
  // Record 1 from the new T1, record 2 from the new A2; the tangent vectors
  // are the images of the model's (the map's linear part: the image of the
  // model's start plus its vector, less the image of the start).
  c.c1 = m.c1;
  c.c1.x = n1x;
  c.c1.y = n1y;
  A.apply_vector(m.c1.dx, m.c1.dy, c.c1.dx, c.c1.dy);
  c.c2 = m.c2;
  c.c2.x = c.xa2;
  c.c2.y = c.ya2;
  A.apply_vector(m.c2.dx, m.c2.dy, c.c2.dx, c.c2.dy);
  c.lc = m.lc * f;
  c.r = m.r * f;
  for (Record* r : {&c.c1, &c.c2}) {
    r->l *= f;
    r->r1 *= f;
    r->r2 *= f;
    if (form != Form::kUnchecked) {
      r->r1 = straight_as_1e20(r->r1);
      r->r2 = straight_as_1e20(r->r2);
    }
  }
  c.p1 = m.p1 * f;
  c.p2 = m.p2 * f;
  if (from_start) return PLN_BBOX_TEST(xv, yv, x2, y2, qx, qy, kTol) == 0 ? 2 : 0;
  return PLN_BBOX_TEST(x1, y1, xv, yv, qx, qy, kTol) == 0 ? 1 : 0;
}

i32 scaled_and_written(Form form, bool from_start, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2,
                       f64 XT, f64 YT, f64 L1, f64 L2, f64 R, f64& XC, f64& YC, f64& XA1, f64& YA1,
                       f64& XA2, f64& YA2, f64& LC, f64& RF, f64& C1R1, f64& C1R2, f64& C1L,
                       f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1, f64& C2R2,
                       f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {
  Curve c;
  const i32 status = scaled(form, from_start, x1, y1, xv, yv, x2, y2, XT, YT, L1, L2, R, c);
  if (status > 3) return status;
  XC = c.xc;
  YC = c.yc;
  RF = c.r;
  c.write(XA1, YA1, XA2, YA2, LC, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY, P1, C2R1, C2R2, C2L, C2X,
          C2Y, C2DX, C2DY, P2);
  return status;
}

}  // namespace

#define TARVIK_SAS_SCALED(NAME, FORM, FROM_START)                                                  \
  i32 NAME(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64 L1, f64 L2, f64 R,  \
           f64& XC, f64& YC, f64& XA1, f64& YA1, f64& XA2, f64& YA2, f64& LC, f64& RF, f64& C1R1,  \
           f64& C1R2, f64& C1L, f64& C1X, f64& C1Y, f64& C1DX, f64& C1DY, f64& P1, f64& C2R1,      \
           f64& C2R2, f64& C2L, f64& C2X, f64& C2Y, f64& C2DX, f64& C2DY, f64& P2) {               \
    return scaled_and_written(FORM, FROM_START, x1, y1, xv, yv, x2, y2, XT, YT, L1, L2, R, XC, YC, \
                              XA1, YA1, XA2, YA2, LC, RF, C1R1, C1R2, C1L, C1X, C1Y, C1DX, C1DY,   \
                              P1, C2R1, C2R2, C2L, C2X, C2Y, C2DX, C2DY, P2);                      \
  }

TARVIK_SAS_SCALED(SAS_SCALED_FROM_START, Form::kInside, true)
TARVIK_SAS_SCALED(SAS_SCALED_FROM_START_S, Form::kLoop, true)
TARVIK_SAS_SCALED(SAS_SCALED_FROM_START_P, Form::kUnchecked, true)
TARVIK_SAS_SCALED(SAS_SCALED_TO_END, Form::kInside, false)
TARVIK_SAS_SCALED(SAS_SCALED_TO_END_S, Form::kLoop, false)
TARVIK_SAS_SCALED(SAS_SCALED_TO_END_P, Form::kUnchecked, false)

#undef TARVIK_SAS_SCALED

}  // namespace tarvik
