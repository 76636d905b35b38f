// The egg (ovoid): one clothoid joining two nested circles, its radius
// running from the larger radius to the smaller. It is solved on a
// reference clothoid of parameter 30, as the pair of stations whose centres
// of curvature stand in the ratio of the real centre distance to the larger
// radius, and that figure is carried onto the real circles, mirrored so that
// it turns clockwise from the big circle. From it: the clothoid length that
// leaves a given shift between two radii, and the clothoid leaving a circle
// with that length.
#include "alignment/transitions/egg.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "alignment/transitions/circle_clothoid.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;
using detail::put;

constexpr f64 kRelTol = 9.999999974752427e-7;  // circle relation and touching point
constexpr f64 kRefA = 30.0;                    // reference clothoid of the egg
constexpr f64 kZeroTangent = 10.0;             // tangent of a zero-length element
constexpr f64 kStraight = 999990.0;            // a larger radius is a straight here

// The egg element travelled from its small-circle end K0, whose tangent
// meets the start tangent at I. An egg near the lower end of its window
// turns through up to about 3.1413 rad, more than the 3.14 the element
// evaluator takes; such an element is reversed from its own figure (the
// same curve: its end lies at K0 on the small circle and its end tangent
// runs through I).
Element reversed(const Element& e, f64 k0x, f64 k0y, f64 ix, f64 iy) {
  f64 rec[ev::kSize] = {};
  CLO_ELEMENT_ENDS(e.r1, e.r2, e.l, e.x, e.y, e.x + e.dx, e.y + e.dy, 0.0, rec);
  Element r;
  if (Vec<const f64>(rec, ev::kSize)(ev::kLe) < 0.0) {
    r.r1 = e.r1 > 0.0 ? -e.r2 : e.r2;
    r.r2 = std::fabs(e.r1);
    r.l = e.l;
    r.x = k0x;
    r.y = k0y;
    r.dx = ix - k0x;
    r.dy = iy - k0y;
    return r;
  }
  f64 d = 0.0;
  CLO_REVERSE(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, r.r1, r.r2, r.l, r.x, r.y, r.dx, r.dy, d);
  return r;
}

bool radius_ok(f64 r) { return r > 0.0 && std::isfinite(r); }

}  // namespace

void CCT_EGG_PLACE(f64 k, f64 target, f64& s1, f64& s0, f64& p1x, f64& p1y, f64& p0x, f64& p0y,
                   f64& tx, f64& ty, f64& c1x, f64& c1y, f64& c0x, f64& c0y) {
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  CLO_BY_FRESNEL(kRefA, k, target, c1x, c1y, p1x, p1y, c0x, c0y, p0x, p0y, s1, s0, q1x, q1y, q2x,
                 q2y, tx, ty);
}

i32 CCT_EGG(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& DMAX, f64& DMIN, f64& E1R1,
            f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
            f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  if (!radius_ok(R1) || !radius_ok(R2)) return cct::kBadRadius;
  DMAX = 0.0;
  DMIN = 0.0;
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(X1, Y1, R1, X2, Y2, R2, kRelTol);

  // Touching inside: a connection of length 0 at the touching point.
  if (rel == 21 || rel == 31) {
    f64 a = 0.0, b = 0.0, c = 0.0;
    PLN_LINE_ABC(X1, Y1, X2, Y2, a, b, c);
    f64 p1x = X1, p1y = Y1, p2x = X1, p2y = Y1, q1x = X2, q1y = Y2, q2x = X2, q2y = Y2;
    i32 code = 0;
    CIR_X_LINE_ABC(X1, Y1, R1, a, b, c, p1x, p1y, p2x, p2y, code);
    CIR_X_LINE_ABC(X2, Y2, R2, a, b, c, q1x, q1y, q2x, q2y, code);
    f64 kx = p2x, ky = p2y;
    if (PLN_SAME_POINT(p1x, p1y, q1x, q1y, kRelTol, kRelTol) == 1 ||
        PLN_SAME_POINT(p1x, p1y, q2x, q2y, kRelTol, kRelTol) == 1) {
      kx = p1x;
      ky = p1y;
    }
    f64 tx = kx, ty = ky;
    PLN_OFFSET_LEFT(kx, ky, X1, Y1, kZeroTangent, tx, ty);
    const f64 dx = tx - kx, dy = ty - ky;
    put({R1, R2, 0.0, kx, ky, dx, dy}, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
    put({-R1, R2, 0.0, kx, ky, 0.0 - dx, 0.0 - dy}, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
    return 0;
  }

  // The window of centre distances (equal radii count circle 1 as big).
  const bool big2 = R2 > R1;
  const f64 bx = big2 ? X2 : X1, by = big2 ? Y2 : Y1, rbig = big2 ? R2 : R1;
  const f64 sx = big2 ? X1 : X2, sy = big2 ? Y1 : Y2, rsmall = big2 ? R1 : R2;
  const f64 k = rbig / rsmall;
  f64 q = 0.0;
  CCT_EGG_RATIO(k, q);
  const f64 dmax = (1.0 - 1.0 / k) * rbig;
  const f64 dmin = rbig * q;
  DMAX = dmax;
  DMIN = dmin;
  const f64 d = PLN_DIST(bx, by, sx, sy);
  if (!(dmin < d && d < dmax)) return cct::kNoEgg;

  // The reference egg, and its figure reflected onto the real circles: the
  // contact points K1 on the big circle and K0 on the small one, and I where
  // their tangents meet.
  const f64 dd = PLN_DIST(X1, Y1, X2, Y2);
  f64 s1 = 0.0, s0 = 0.0, p1x = 0.0, p1y = 0.0, p0x = 0.0, p0y = 0.0, tx = 0.0, ty = 0.0;
  f64 c1x = 0.0, c1y = 0.0, c0x = 0.0, c0y = 0.0;
  CCT_EGG_PLACE(k, dd / rbig, s1, s0, p1x, p1y, p0x, p0y, tx, ty, c1x, c1y, c0x, c0y);
  f64 k1x = 0.0, k1y = 0.0, b1x = 0.0, b1y = 0.0, k0x = 0.0, k0y = 0.0, a0x = 0.0, a0y = 0.0;
  f64 ix = 0.0, iy = 0.0;
  PLN_CORNER_OFFSETS(bx, by, rbig, sx, sy, rsmall, c1x, c1y, p1x, p1y, c0x, c0y, p0x, p0y, k1x, k1y,
                     b1x, b1y, k0x, k0y, a0x, a0y, ix, iy);
  // The reference length scaled by the real over the reference centre
  // distance.
  const f64 len = (s0 - s1) * dd / PLN_DIST(c1x, c1y, c0x, c0y);

  Element e1{rbig, rsmall, len, k1x, k1y, ix - k1x, iy - k1y};
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(bx, by, sx, sy, a, b, c);
  f64 m1x = 0.0, m1y = 0.0, mix = 0.0, miy = 0.0, m0x = 0.0, m0y = 0.0;
  PLN_MIRROR(k1x, k1y, a, b, c, m1x, m1y);
  PLN_MIRROR(ix, iy, a, b, c, mix, miy);
  Element e2{-rbig, rsmall, len, m1x, m1y, mix - m1x, miy - m1y};
  if (big2) {
    // Both run from circle 1, the small one.
    PLN_MIRROR(k0x, k0y, a, b, c, m0x, m0y);
    e1 = reversed(e1, k0x, k0y, ix, iy);
    e2 = reversed(e2, m0x, m0y, mix, miy);
  }
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_LENGTH_FOR_SHIFT(f64 R1, f64 R2, f64& L, f64& P) {
  if (!(R1 > 0.0) || !(R2 > 0.0)) return cct::kBadRadius;
  const f64 rsmall = R2 > R1 ? R1 : R2;
  const f64 rbig = R2 > R1 ? R2 : R1;
  if (!std::isfinite(rsmall)) return cct::kBadRadius;

  // From a straight: the clothoid on the x axis from the origin, towards
  // (100, 0), into the smaller radius with that shift.
  if (rbig > kStraight) {
    f64 cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0, n = 0.0;
    Element e;
    const i32 c = ELM_CLOTHOID_BY_RATIO(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, rsmall, cx, cy, nx, ny, P,
                                        n, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy);
    if (c != 0) return c;
    L = e.l;
    return 0;
  }

  // Between two circles: the egg of the big circle about the origin and the
  // small one P inside it on the x axis. A shift above Rbig - Rsmall would
  // put the small centre beyond the big one, where the egg found has the
  // shift 2 (Rbig - Rsmall) - P instead.
  if (!(P <= rbig - rsmall)) return cct::kNoEgg;
  f64 dmax = 0.0, dmin = 0.0;
  Element e1, e2;
  const i32 c =
      CCT_EGG(0.0, 0.0, rbig, rbig - rsmall - P, 0.0, rsmall, dmax, dmin, e1.r1, e1.r2, e1.l, e1.x,
              e1.y, e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy);
  if (c != 0) return c;
  L = e1.l;
  return 0;
}

i32 CCT_CLOTHOID_BY_SHIFT(f64 XC, f64 YC, f64 RC, f64 XS, f64 YS, i32 T, f64 R2, f64& P, f64& XE,
                          f64& YE, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX,
                          f64& EDY) {
  // No length for the shift: nothing to build.
  f64 p = P, l = 0.0;
  if (CCT_LENGTH_FOR_SHIFT(RC, R2, l, p) != 0) return 1;
  f64 lmax = 0.0, xe = 0.0, ye = 0.0;
  Element e;
  const i32 c = CCT_CLOTHOID_FROM_CIRCLE(XC, YC, RC, XS, YS, T, R2, l, lmax, xe, ye, e.r1, e.r2,
                                         e.l, e.x, e.y, e.dx, e.dy);
  if (c == cct::kOffCircle) return cct::kOffCircle;
  if (c != 0) return 1;
  P = p;
  XE = xe;
  YE = ye;
  put(e, ER1, ER2, EL, EX, EY, EDX, EDY);
  return 0;
}

}  // namespace tarvik
