// Asymmetric clothoid pair at a vertex: two clothoids without an arc between
// them, the first turning tau1 off the back tangent, the second tau2 onto
// the ahead tangent, with tau1 : tau2 = K and tau1 + tau2 = pi - e; both
// reach the apex radius R, where they share position, tangent and normal.
//
// Clothoid i is the unit clothoid whose end tangent angle is tau_i, scaled
// to the apex radius (A_i = R / U12). The common normal at the apex crosses
// the back line at N1, S1 from the apex, and the ahead line at N2, S2 from
// it; the triangle V, N1, N2 (angle pi - e at V, side S1 - S2) places both
// crossings, and from N1 the first clothoid's start and tangent-intersection
// point follow at T1 and T1 - H1 back along the back line. The larger angle
// is always built on the side of the first point given to the builder: a
// pair with tau1 < tau2 is built from X2 on the exchanged figure and then
// described from its ends. Nearly equal halves (|tau1 - tau2| below two
// arc-minutes) are the symmetric pair.
#include "alignment/vertex/curves/spiral_ratio.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/curves/figure.hpp"
#include "alignment/vertex/curves/spiral_pair.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kArcMinute = 0.0002908882086657216;  // radians
constexpr f64 kHalfPi = 1.5707963267948966;
constexpr f64 kRatioTol = f32(1e-4f);  // K = 1; status: tangent points beyond their segments
constexpr f64 kSideTol = f32(1e-5f);   // turn side, coincidence with V
constexpr f64 kFirstRadius = 100.0;    // apex radius of the first solve of the point forms
// Slack for the rounding of b + |d| = pi/2 when the whole deflection goes to
// one clothoid (K = 0 or infinite); only a negative K could exceed it.
constexpr f64 kAngleSlack = 1e-12;
constexpr i32 kFailBelowOne = 4;  // the pair cannot be built, K < 1
constexpr i32 kFailFromOne = 5;   // the pair cannot be built, K >= 1

// One element with its tangent-intersection point (px, py) in place of the
// tangent vector.
struct Element {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, px = 0.0, py = 0.0;

  void write(f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& PX, f64& PY) const {
    R1 = r1;
    R2 = r2;
    L = l;
    X = x;
    Y = y;
    PX = px;
    PY = py;
  }
  // With its tangent vector: the tangent-intersection point less the start.
  void write_vector(f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY) const {
    R1 = r1;
    R2 = r2;
    L = l;
    X = x;
    Y = y;
    DX = px - x;
    DY = py - y;
  }
};
struct Pair {
  f64 xc = 0.0, yc = 0.0, shift1 = 0.0, s1 = 0.0, shift2 = 0.0, s2 = 0.0;
  Element e1, e2;
};

bool radius_ok(f64 R) { return R > 0.0 && std::isfinite(R); }

// The symmetric pair by radius: both halves of the four values are its
// shift and its apex-to-vertex distance.
i32 symmetric_pair(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, Pair& p) {
  f64 shift = 0.0, apex = 0.0;
  Element& a = p.e1;
  Element& b = p.e2;
  const i32 code =
      VTX_SPIRALS_CORE_R(x1, y1, xv, yv, x2, y2, R, p.xc, p.yc, shift, apex, a.r1, a.r2, a.l, a.x,
                         a.y, a.px, a.py, b.r1, b.r2, b.l, b.x, b.y, b.px, b.py);
  if (code != 0) return code;
  p.shift1 = p.shift2 = shift;
  p.s1 = p.s2 = apex;
  return 0;
}

// The pair with the split d (|d| at least one arc-minute): built from X1 for
// d > 0, from X2 and turned round for d < 0. Returns 0 or fail_code.
i32 asymmetric_pair(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64 d, i32 fail_code,
                    Pair& p) {
  const bool exchanged = d < 0.0;
  i32 fail = 0;
  Element& a = p.e1;
  Element& b = p.e2;
  VTX_SPIRALS_ASYM_BUILD(exchanged ? x2 : x1, exchanged ? y2 : y1, xv, yv, exchanged ? x1 : x2,
                         exchanged ? y1 : y2, R, std::fabs(d), fail, p.xc, p.yc, p.shift1, p.s1,
                         p.shift2, p.s2, a.r1, a.r2, a.l, a.x, a.y, a.px, a.py, b.r1, b.r2, b.l,
                         b.x, b.y, b.px, b.py);
  if (fail != 0) return fail_code;
  if (exchanged) {
    VTX_SPIRALS_ASYM_FINISH(p.shift1, p.s1, p.shift2, p.s2, a.r1, a.r2, a.l, a.x, a.y, a.px, a.py,
                            b.r1, b.r2, b.l, b.x, b.y, b.px, b.py);
  }
  return 0;
}

// The pair of apex radius R and ratio K: 0, 4 (K < 1) or 5 (K >= 1) when
// the split cannot be built, 6 no angle at V, 7 R not positive and finite
// or K negative or not a number.
i32 pair_by_ratio(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64 K, Pair& p) {
  f64 e = 0.0;
  if (!detail::vertex_angle(x1, y1, xv, yv, x2, y2, kSideTol, e)) return vtx::kNoAngle;
  if (!radius_ok(R) || !(K >= 0.0)) return vtx::kBadSize;
  f64 tau1 = 0.0, tau2 = 0.0, d = 0.0;
  if (VTX_SPIRAL_ANGLE_SPLIT(K, e, tau1, tau2, d) == 1 || std::fabs(d) < kArcMinute) {
    return symmetric_pair(x1, y1, xv, yv, x2, y2, R, p);
  }
  return asymmetric_pair(x1, y1, xv, yv, x2, y2, R, d, K < 1.0 ? kFailBelowOne : kFailFromOne, p);
}

// The pair whose start (end_given false) or end (true) lies |P - V| from V:
// solved at the apex radius 100, then at the radius that scales it there.
i32 pair_by_distance(bool end_given, f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 Px, f64 Py,
                     f64 K, Pair& p) {
  Pair first;
  const i32 code = pair_by_ratio(x1, y1, xv, yv, x2, y2, kFirstRadius, K, first);
  if (code != 0) return code;
  f64 qx = first.e1.x, qy = first.e1.y;
  if (end_given) {
    const Element& b = first.e2;
    CLO_END_POINT(b.r1, b.r2, b.l, b.x, b.y, b.px, b.py, 0.0, qx, qy);
  }
  const f64 R = kFirstRadius * PLN_DIST(Px, Py, xv, yv) / PLN_DIST(qx, qy, xv, yv);
  return pair_by_ratio(x1, y1, xv, yv, x2, y2, R, K, p);
}

// Writes the pair with each element's tangent vector (its tangent-
// intersection point minus its start) and returns the status: +1 element 1
// starts outside the back segment, +2 element 2 ends outside the ahead one.
i32 write_pair(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, const Pair& p, f64& XC, f64& YC,
               f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
               f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
               f64& E2DX, f64& E2DY) {
  const Element& a = p.e1;
  const Element& b = p.e2;
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(b.r1, b.r2, b.l, b.x, b.y, b.px, b.py, 0.0, ex, ey);
  i32 status = 0;
  if (PLN_BBOX_TEST(x1, y1, xv, yv, a.x, a.y, kRatioTol) == 0) status += 1;
  if (PLN_BBOX_TEST(xv, yv, x2, y2, ex, ey, kRatioTol) == 0) status += 2;
  XC = p.xc;
  YC = p.yc;
  shift1 = p.shift1;
  S1 = p.s1;
  shift2 = p.shift2;
  S2 = p.s2;
  a.write_vector(E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  b.write_vector(E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return status;
}

// An element described from its end. A point element is turned round in
// place (the reversal copies it unchanged): its far end is the straight of
// the clothoid that vanished, so R1 takes the reversed sign rule with 1e20.
Element reversed(const Element& e) {
  Element r = e;
  if (e.l == 0.0) {
    r.r1 = e.r1 > 0.0 ? -kInfiniteRadius : kInfiniteRadius;
    r.r2 = std::fabs(e.r1);
    r.px = e.x - (e.px - e.x);
    r.py = e.y - (e.py - e.y);
    return r;
  }
  f64 dx = 0.0, dy = 0.0, dr = 0.0;
  CLO_REVERSE(e.r1, e.r2, e.l, e.x, e.y, e.px - e.x, e.py - e.y, 0.0, r.r1, r.r2, r.l, r.x, r.y, dx,
              dy, dr);
  r.px = r.x + dx;
  r.py = r.y + dy;
  return r;
}

}  // namespace

i32 VTX_SPIRAL_ANGLE_SPLIT(f64 K, f64 e, f64& tau1, f64& tau2, f64& d) {
  if (PLN_EQ_TOL(K, 1.0, kRatioTol) == 1) {
    d = 0.0;
    return 1;
  }
  const f64 b = (kPi - e) * 0.5;
  // K = +infinity: the whole deflection goes to the first clothoid.
  d = std::isinf(K) ? b : (K - 1.0) * b / (K + 1.0);
  tau1 = b + d;
  tau2 = b - d;
  return 0;
}

void VTX_SPIRALS_ASYM_BUILD(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64 R, f64 dabs,
                            i32& fail, f64& XC, f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1PX,
                            f64& E1PY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                            f64& E2PX, f64& E2PY) {
  f64 a1 = 0.0, e = 0.0, a3 = 0.0;
  ELM_VERTEX_ANGLE(ax, ay, a1, xv, yv, e, bx, by, a3);
  const f64 he = e * 0.5;
  // The larger angle must stay below pi/2 by an arc-minute (its end normal
  // must cross the back line), and the smaller one must not be negative.
  fail = 1;
  if (!(dabs < he - kArcMinute) || !(dabs + he <= kHalfPi + kAngleSlack) || !radius_ok(R)) return;
  fail = 0;
  const i32 s = detail::vertex_side(ax, ay, xv, yv, bx, by, kSideTol);
  const f64 tau1 = kHalfPi - (he - dabs);
  const f64 tau2 = std::fmax(0.0, kHalfPi - (he + dabs));
  const bool second = PLN_EQ_TOL(dabs + he, kHalfPi, kArcMinute) == 0;

  f64 unit1[me::kSize] = {};
  CLO_MAIN_ELEMENTS(tau1, unit1);
  const Vec<const f64> u1(unit1, me::kSize);
  const f64 A1 = R / u1(me::kRadius);
  shift1 = u1(me::kShift) * A1;
  S1 = u1(me::kNormalLength) * A1;
  const f64 T1 = u1(me::kNormalX) * A1;
  const f64 H1 = u1(me::kLongTangent) * A1;
  E1L = u1(me::kLength) * A1;
  f64 L2 = 0.0;
  shift2 = 0.0;
  S2 = 0.0;
  if (second) {
    f64 unit2[me::kSize] = {};
    CLO_MAIN_ELEMENTS(tau2, unit2);
    const Vec<const f64> u2(unit2, me::kSize);
    const f64 A2 = R / u2(me::kRadius);
    shift2 = u2(me::kShift) * A2;
    S2 = u2(me::kNormalLength) * A2;
    L2 = u2(me::kLength) * A2;
  }

  // N1 on the back line beyond V, N2 on the ahead line: the triangle V, N1,
  // N2 has the angle pi - e at V and the side S1 - S2 on the apex normal.
  const f64 c = (S1 - S2) / std::sin(kPi - e);
  f64 n1x = 0.0, n1y = 0.0, n2x = 0.0, n2y = 0.0;
  PLN_POINT_ALONG(ax, ay, xv, yv, PLN_DIST(ax, ay, xv, yv) + c * std::sin(he + dabs), n1x, n1y);
  PLN_POINT_ALONG(xv, yv, bx, by, c * std::sin(he - dabs), n2x, n2y);

  PLN_POINT_ALONG(n1x, n1y, ax, ay, T1, E1X, E1Y);
  PLN_POINT_ALONG(n1x, n1y, ax, ay, T1 - H1, E1PX, E1PY);
  E1R1 = s == 1 ? -kInfiniteRadius : kInfiniteRadius;
  E1R2 = R;
  f64 rec[ev::kSize] = {};
  CLO_ELEMENT(E1R1, E1R2, E1L, E1X, E1Y, E1PX, E1PY, 0.0, rec);
  const Vec<const f64> r(rec, ev::kSize);

  if (second) {
    // The apex on the common normal; element 2's tangent-intersection point
    // where the apex tangent meets the ahead line (they differ by tau2).
    PLN_POINT_ALONG(n1x, n1y, n2x, n2y, S1, E2X, E2Y);
    E2PX = E2X;
    E2PY = E2Y;
    detail::meet_directions(E1PX, E1PY, E2X - E1PX, E2Y - E1PY, xv, yv, bx - xv, by - yv, E2PX,
                            E2PY);
    E2R2 = kInfiniteRadius;
    E2L = L2;
  } else {
    // The first clothoid turns through the whole deflection and ends on the
    // ahead line heading along it: a point element there, its tangent
    // pointing R along the ahead tangent's travel.
    const i32 end = ev::end_x_slot(r(ev::kOrientation));
    E2X = r(end);
    E2Y = r(end + 1);
    const f64 len = PLN_DIST(xv, yv, bx, by);
    E2PX = E2X + R * (bx - xv) / len;
    E2PY = E2Y + R * (by - yv) / len;
    E2R2 = R;
    E2L = 0.0;
  }
  E2R1 = s == 1 ? 0.0 - R : R;
  const i32 g = ev::kToGlobal;
  LIN_AFFINE_APPLY(r(g), r(g + 1), r(g + 2), r(g + 3), r(g + 4), r(g + 5), u1(me::kCentreX) * A1,
                   u1(me::kCentreY) * A1, XC, YC);
}

void VTX_SPIRALS_ASYM_FINISH(f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2,
                             f64& E1L, f64& E1X, f64& E1Y, f64& E1PX, f64& E1PY, f64& E2R1,
                             f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2PX, f64& E2PY) {
  const Element a = reversed({E1R1, E1R2, E1L, E1X, E1Y, E1PX, E1PY});
  const Element b = reversed({E2R1, E2R2, E2L, E2X, E2Y, E2PX, E2PY});
  b.write(E1R1, E1R2, E1L, E1X, E1Y, E1PX, E1PY);
  a.write(E2R1, E2R2, E2L, E2X, E2Y, E2PX, E2PY);
  std::swap(shift1, shift2);
  std::swap(S1, S2);
}

i32 VTX_SPIRALS_RATIO(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 R, f64 K, f64& XC,
                      f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2,
                      f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                      f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_ratio(x1, y1, xv, yv, x2, y2, R, K, p);
  if (code != 0) return code;
  return write_pair(x1, y1, xv, yv, x2, y2, p, XC, YC, shift1, S1, shift2, S2, E1R1, E1R2, E1L, E1X,
                    E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 VTX_SPIRALS_BY_L1_L2(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64& R, f64& XC, f64& YC,
                         f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2, f64& E1L,
                         f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                         f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  const f64 L1 = E1L, L2 = E2L;
  f64 e = 0.0;
  if (!detail::vertex_angle(x1, y1, xv, yv, x2, y2, kSideTol, e)) return vtx::kNoAngle;
  if (!(L1 >= 0.0 && L2 >= 0.0 && L1 + L2 > 0.0 && std::isfinite(L1 + L2))) return vtx::kBadSize;
  // L2 = 0: one clothoid through the whole deflection (K infinite).
  const f64 K = L2 == 0.0 ? std::numeric_limits<f64>::infinity() : L1 / L2;
  Pair p;
  f64 r = 0.0;
  f64 tau1 = 0.0, tau2 = 0.0, d = 0.0;
  if (VTX_SPIRAL_ANGLE_SPLIT(K, e, tau1, tau2, d) == 1) {
    f64 shift = 0.0, apex = 0.0;
    Element& a = p.e1;
    Element& b = p.e2;
    const i32 code = VTX_SPIRALS_CORE_L(x1, y1, xv, yv, x2, y2, (L1 + L2) * 0.5, r, p.xc, p.yc,
                                        shift, apex, a.r1, a.r2, a.l, a.x, a.y, a.px, a.py, b.r1,
                                        b.r2, b.l, b.x, b.y, b.px, b.py);
    if (code != 0) return code;
    p.shift1 = p.shift2 = shift;
    p.s1 = p.s2 = apex;
  } else {
    // Each clothoid is 2 tau R long; the radius comes from the one that
    // turns (L1 = 0 leaves tau1 = 0).
    r = L1 > 0.0 ? L1 / (2.0 * tau1) : L2 / (2.0 * tau2);
    if (!radius_ok(r)) return vtx::kBadSize;
    const i32 code = std::fabs(d) < kArcMinute
                         ? symmetric_pair(x1, y1, xv, yv, x2, y2, r, p)
                         : asymmetric_pair(x1, y1, xv, yv, x2, y2, r, d, kFailBelowOne, p);
    if (code != 0) return code;
  }
  R = r;
  return write_pair(x1, y1, xv, yv, x2, y2, p, XC, YC, shift1, S1, shift2, S2, E1R1, E1R2, E1L, E1X,
                    E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 VTX_SPIRALS_RATIO_BY_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 Px, f64 Py,
                               f64 K, f64& XC, f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2,
                               f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                               f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                               f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_distance(false, x1, y1, xv, yv, x2, y2, Px, Py, K, p);
  if (code != 0) return code;
  return write_pair(x1, y1, xv, yv, x2, y2, p, XC, YC, shift1, S1, shift2, S2, E1R1, E1R2, E1L, E1X,
                    E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 VTX_SPIRALS_RATIO_BY_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 Px, f64 Py, f64 K,
                             f64& XC, f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2,
                             f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                             f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                             f64& E2DX, f64& E2DY) {
  Pair p;
  const i32 code = pair_by_distance(true, x1, y1, xv, yv, x2, y2, Px, Py, K, p);
  if (code != 0) return code;
  return write_pair(x1, y1, xv, yv, x2, y2, p, XC, YC, shift1, S1, shift2, S2, E1R1, E1R2, E1L, E1X,
                    E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

}  // namespace tarvik
