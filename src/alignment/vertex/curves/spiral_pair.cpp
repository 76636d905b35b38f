// Symmetric clothoid pair at a vertex: two equal clothoids without an arc
// between them, the first leaving the back tangent, the second joining the
// ahead tangent, meeting at the apex on the bisector of the angle at V with
// the apex radius R. The pair is sized by R, by a tangent point or by its
// total length.
//
// Each clothoid turns through tau = (pi - e) / 2. Its shape is the unit
// clothoid whose end tangent angle is tau (CLO_MAIN_ELEMENTS), scaled by the
// parameter A: the normal at the apex is the bisector and passes through V,
// so the tangent points lie at T = U6 A from V; the long tangent is
// H = U5 A, the apex-to-vertex distance U7 A, the shift U8 A, the apex
// radius U12 A.
#include "alignment/vertex/curves/spiral_pair.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kSideTol = f32(1e-5f);     // turn side and coincidence with V
constexpr f64 kSegmentTol = f32(1e-4f);  // status: tangent points beyond their segments

// The figure as the pair reads it: the turn side and the unit main values
// at half the deflection.
struct PairFigure {
  i32 side = 0;
  f64 tau = 0.0;
  f64 unit[me::kSize] = {};
};

// One pair, each element with its tangent-intersection point (px, py) in
// place of the tangent vector.
struct Element {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, px = 0.0, py = 0.0;
};
struct Pair {
  f64 xc = 0.0, yc = 0.0, shift = 0.0, apex = 0.0;
  Element e1, e2;
};

// The angle at V in the turn sense the pair takes (counter-clockwise from
// X1 -> V to X2 -> V for a clockwise turn, from V -> X2 to V -> X1 for a
// counter-clockwise one) must lie strictly between 0 and pi. A vertex on
// the line X1 -> X2 within the tolerance is taken as clockwise, for its
// angle as for its signs: a deflection too small to tell the side by that
// turns the other way gives no pair.
bool pair_figure(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, PairFigure& f) {
  if (!detail::tangents_have_direction(x1, y1, xv, yv, x2, y2, kSideTol)) return false;
  f.side = detail::vertex_side(x1, y1, xv, yv, x2, y2, kSideTol);
  f64 c = 0.0, s = 0.0;
  if (f.side != 1) {
    PLN_LINES_COS_SIN(x1, y1, xv, yv, x2, y2, xv, yv, c, s);
  } else {
    PLN_LINES_COS_SIN(xv, yv, x2, y2, xv, yv, x1, y1, c, s);
  }
  const f64 e = PLN_ANGLE_COS_SIN(c, s);
  if (!(e > 0.0 && e < kPi)) return false;
  f.tau = (kPi - e) * 0.5;
  CLO_MAIN_ELEMENTS(f.tau, f.unit);
  return true;
}

bool positive_finite(f64 v) { return v > 0.0 && std::isfinite(v); }

// Lays the pair of parameter A and apex radius R; element 1 starts at
// (sx, sy) when start_given, else at T from V on the back tangent.
i32 lay_pair(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, const PairFigure& f, f64 A, f64 R,
             bool start_given, f64 sx, f64 sy, Pair& p) {
  const f64 L = A * A / R;
  if (!positive_finite(A) || !positive_finite(R) || !positive_finite(L)) return vtx::kBadSize;
  const Vec<const f64> u(f.unit, me::kSize);
  p.apex = u(me::kNormalLength) * A;
  const f64 T = u(me::kNormalX) * A;
  p.shift = u(me::kShift) * A;
  const f64 H = u(me::kLongTangent) * A;
  if (!start_given) PLN_POINT_ALONG(xv, yv, x1, y1, T, sx, sy);
  Element& a = p.e1;
  PLN_POINT_ALONG(xv, yv, x1, y1, T - H, a.px, a.py);
  a.r1 = f.side == 1 ? -kInfiniteRadius : kInfiniteRadius;
  a.r2 = R;
  a.l = L;
  a.x = sx;
  a.y = sy;
  // The apex is the midpoint of the two tangent-intersection points.
  Element& b = p.e2;
  PLN_POINT_ALONG(xv, yv, x2, y2, T - H, b.px, b.py);
  b.x = (a.px + b.px) * 0.5;
  b.y = (a.py + b.py) * 0.5;
  b.r1 = f.side == 1 ? 0.0 - R : R;
  b.r2 = kInfiniteRadius;
  b.l = L;
  // The apex circle's centre: the unit clothoid's end centre carried into
  // the plane by element 1's evaluation.
  f64 rec[ev::kSize] = {};
  CLO_ELEMENT(a.r1, a.r2, a.l, a.x, a.y, a.px, a.py, 0.0, rec);
  const Vec<const f64> r(rec, ev::kSize);
  const i32 g = ev::kToGlobal;
  LIN_AFFINE_APPLY(r(g), r(g + 1), r(g + 2), r(g + 3), r(g + 4), r(g + 5), u(me::kCentreX) * A,
                   u(me::kCentreY) * A, p.xc, p.yc);
  return 0;
}

i32 pair_by_radius(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, Pair& p) {
  PairFigure f;
  if (!pair_figure(x1, y1, xv, yv, x2, y2, f)) return vtx::kNoAngle;
  const f64 A = VTX_CLOTHOID_A_FROM_TAU_R(f.tau, R);
  return lay_pair(x1, y1, xv, yv, x2, y2, f, A, R, false, 0.0, 0.0, p);
}

i32 pair_by_start(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, Pair& p) {
  PairFigure f;
  if (!pair_figure(x1, y1, xv, yv, x2, y2, f)) return vtx::kNoAngle;
  const Vec<const f64> u(f.unit, me::kSize);
  const f64 A = PLN_DIST(XT, YT, xv, yv) / u(me::kNormalX);
  const f64 R = u(me::kRadius) * A;
  return lay_pair(x1, y1, xv, yv, x2, y2, f, A, R, true, XT, YT, p);
}

i32 pair_by_end(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, Pair& p) {
  PairFigure f;
  if (!pair_figure(x1, y1, xv, yv, x2, y2, f)) return vtx::kNoAngle;
  const Vec<const f64> u(f.unit, me::kSize);
  f64 sx = 0.0, sy = 0.0;
  PLN_POINT_ALONG(xv, yv, x1, y1, PLN_DIST(XT, YT, xv, yv), sx, sy);
  const f64 A = PLN_DIST(sx, sy, xv, yv) / u(me::kNormalX);
  const f64 R = u(me::kRadius) * A;
  return lay_pair(x1, y1, xv, yv, x2, y2, f, A, R, true, sx, sy, p);
}

i32 pair_by_length(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L, f64& R, Pair& p) {
  PairFigure f;
  if (!pair_figure(x1, y1, xv, yv, x2, y2, f)) return vtx::kNoAngle;
  const f64 A = VTX_CLOTHOID_A_FROM_TAU_L(f.tau, L);
  const f64 r = A * A / L;
  const i32 code = lay_pair(x1, y1, xv, yv, x2, y2, f, A, r, false, 0.0, 0.0, p);
  if (code == 0) R = r;
  return code;
}

// The core form: the tangent-intersection points themselves.
void write_with_points(const Pair& p, f64& XC, f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2,
                       f64& E1L, f64& E1X, f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2,
                       f64& E2L, f64& E2X, f64& E2Y, f64& P2x, f64& P2y) {
  XC = p.xc;
  YC = p.yc;
  shift = p.shift;
  apex = p.apex;
  E1R1 = p.e1.r1;
  E1R2 = p.e1.r2;
  E1L = p.e1.l;
  E1X = p.e1.x;
  E1Y = p.e1.y;
  P1x = p.e1.px;
  P1y = p.e1.py;
  E2R1 = p.e2.r1;
  E2R2 = p.e2.r2;
  E2L = p.e2.l;
  E2X = p.e2.x;
  E2Y = p.e2.y;
  P2x = p.e2.px;
  P2y = p.e2.py;
}

// The exported form: each element's tangent vector (its tangent-intersection
// point minus its start) and the status.
i32 write_with_vectors(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, const Pair& p,
                       bool test_start, bool test_end, f64& XC, f64& YC, f64& shift, f64& apex,
                       f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                       f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  i32 status = 0;
  if (test_start && PLN_BBOX_TEST(x1, y1, xv, yv, p.e1.x, p.e1.y, kSegmentTol) == 0) status += 1;
  if (test_end) {
    f64 ex = 0.0, ey = 0.0;
    CLO_END_POINT(p.e2.r1, p.e2.r2, p.e2.l, p.e2.x, p.e2.y, p.e2.px, p.e2.py, 0.0, ex, ey);
    if (PLN_BBOX_TEST(xv, yv, x2, y2, ex, ey, kSegmentTol) == 0) status += 2;
  }
  f64 p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
  write_with_points(p, XC, YC, shift, apex, E1R1, E1R2, E1L, E1X, E1Y, p1x, p1y, E2R1, E2R2, E2L,
                    E2X, E2Y, p2x, p2y);
  E1DX = p.e1.px - p.e1.x;
  E1DY = p.e1.py - p.e1.y;
  E2DX = p.e2.px - p.e2.x;
  E2DY = p.e2.py - p.e2.y;
  return status;
}

}  // namespace

f64 VTX_CLOTHOID_A_FROM_TAU_R(f64 tau, f64 R) { return std::sqrt(2.0 * tau) * R; }

f64 VTX_CLOTHOID_A_FROM_TAU_L(f64 tau, f64 L) { return L / std::sqrt(2.0 * tau); }

i32 VTX_SPIRALS_CORE_R(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64& XC, f64& YC,
                       f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                       f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                       f64& P2x, f64& P2y) {
  Pair p;
  const i32 code = pair_by_radius(x1, y1, xv, yv, x2, y2, R, p);
  if (code != 0) return code;
  write_with_points(p, XC, YC, shift, apex, E1R1, E1R2, E1L, E1X, E1Y, P1x, P1y, E2R1, E2R2, E2L,
                    E2X, E2Y, P2x, P2y);
  return 0;
}

i32 VTX_SPIRALS_CORE_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                           f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                           f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                           f64& E2Y, f64& P2x, f64& P2y) {
  Pair p;
  const i32 code = pair_by_start(x1, y1, xv, yv, x2, y2, XT, YT, p);
  if (code != 0) return code;
  write_with_points(p, XC, YC, shift, apex, E1R1, E1R2, E1L, E1X, E1Y, P1x, P1y, E2R1, E2R2, E2L,
                    E2X, E2Y, P2x, P2y);
  return 0;
}

i32 VTX_SPIRALS_CORE_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                         f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                         f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                         f64& E2Y, f64& P2x, f64& P2y) {
  Pair p;
  const i32 code = pair_by_end(x1, y1, xv, yv, x2, y2, XT, YT, p);
  if (code != 0) return code;
  write_with_points(p, XC, YC, shift, apex, E1R1, E1R2, E1L, E1X, E1Y, P1x, P1y, E2R1, E2R2, E2L,
                    E2X, E2Y, P2x, P2y);
  return 0;
}

i32 VTX_SPIRALS_CORE_L(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L, f64& R, f64& XC,
                       f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                       f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                       f64& E2Y, f64& P2x, f64& P2y) {
  Pair p;
  const i32 code = pair_by_length(x1, y1, xv, yv, x2, y2, L, R, p);
  if (code != 0) return code;
  write_with_points(p, XC, YC, shift, apex, E1R1, E1R2, E1L, E1X, E1Y, P1x, P1y, E2R1, E2R2, E2L,
                    E2X, E2Y, P2x, P2y);
  return 0;
}

i32 VTX_SPIRALS_BY_RADIUS(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64& XC, f64& YC,
                          f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                          f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                          f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_radius(x1, y1, xv, yv, x2, y2, R, p);
  if (code != 0) return code;
  return write_with_vectors(x1, y1, xv, yv, x2, y2, p, true, true, XC, YC, shift, apex, E1R1, E1R2,
                            E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 VTX_SPIRALS_BY_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                         f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                         f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                         f64& E2Y, f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_start(x1, y1, xv, yv, x2, y2, XT, YT, p);
  if (code != 0) return code;
  return write_with_vectors(x1, y1, xv, yv, x2, y2, p, false, true, XC, YC, shift, apex, E1R1, E1R2,
                            E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 VTX_SPIRALS_BY_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                       f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                       f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                       f64& E2Y, f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_end(x1, y1, xv, yv, x2, y2, XT, YT, p);
  if (code != 0) return code;
  return write_with_vectors(x1, y1, xv, yv, x2, y2, p, true, false, XC, YC, shift, apex, E1R1, E1R2,
                            E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 VTX_SPIRALS_BY_LENGTH(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 LT, f64& R, f64& XC,
                          f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                          f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                          f64& E2Y, f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_length(x1, y1, xv, yv, x2, y2, LT * 0.5, R, p);
  if (code != 0) return code;
  return write_with_vectors(x1, y1, xv, yv, x2, y2, p, true, true, XC, YC, shift, apex, E1R1, E1R2,
                            E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

}  // namespace tarvik
