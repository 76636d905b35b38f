// Clothoids fitted between two points: a given clothoid shape carried by a
// similarity onto the chord P1 -> P2, and the clothoid leaving P1 along a
// given tangent with a given start radius that ends at P2, found by moving
// the tangents' intersection point along the start tangent.
#include "alignment/transitions/point_fits.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;

constexpr f64 kStraight = 1e9;                       // a radius above it is a straight end
constexpr f64 kLocalTangent = 100.0;                 // the local start tangent (0, 0) -> (0, 100)
constexpr f64 kVertexStart = 0.625;                  // first vertex at this share of |P1P2|
constexpr f64 kVertexStep = 1.0;                     // step of the vertex along the tangent
constexpr f64 kRadiusTol = 0.005;                    // wanted start radius reached
constexpr f64 kBracketStop = 1.0000000116860974e-7;  // bisection bracket (1e-7 as a float)
constexpr i32 kMaxSteps = 100000;                    // vertex steps before giving up
constexpr i32 kMaxHalvings = 200;                    // far more than the bracket stop needs

bool finite(f64 v) { return std::isfinite(v); }

}  // namespace

i32 CCT_CIRCLE_CLOTHOID_SIDE(f64 R1, f64 X1, f64 Y1, f64 R2, f64 X2, f64 Y2, i32 T, f64 L,
                             f64& LMAX, f64& XC1, f64& YC1, f64& XC2, f64& YC2, f64& ER1, f64& ER2,
                             f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY) {
  if (!finite(X1) || !finite(Y1) || !finite(X2) || !finite(Y2) || !finite(L) || std::isnan(R1) ||
      std::isnan(R2) || !(R1 > 0.0) || !(R2 > 0.0) || L < 0.0 || (T != 1 && T != 2))
    return cct::kFitBadInput;
  const bool straight1 = R1 > kStraight;
  const bool straight2 = R2 > kStraight;
  if (straight1 && straight2) return cct::kFitBothStraight;
  if (!(PLN_DIST(X1, Y1, X2, Y2) > 0.0)) return cct::kFitNoChord;

  // The shape in a local frame, with the local chord A -> B it spans and the
  // centres of its finite end circles.
  Element s;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  f64 c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0;
  f64 lmax = std::nan("");
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  if (straight1) {
    const f64 r = T == 2 ? 0.0 - R2 : R2;
    if (CLO_BY_LENGTH_RADIUS(0.0, 0.0, 0.0, kLocalTangent, 0.0, 0.0, L, r, c2x, c2y, nx, ny, p, n,
                             s.r1, s.r2, s.l, s.x, s.y, s.dx, s.dy) != 0)
      return cct::kFitNotBuilt;
    detail::end_point(s, bx, by);
  } else if (straight2) {
    const f64 r = T == 1 ? 0.0 - R1 : R1;
    Element b;
    if (CLO_BY_LENGTH_RADIUS(0.0, 0.0, 0.0, kLocalTangent, 0.0, 0.0, L, r, c1x, c1y, nx, ny, p, n,
                             b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy) != 0)
      return cct::kFitNotBuilt;
    s = detail::reversed(b);
    detail::end_point(b, ax, ay);
  } else {
    ay = R1;
    const i32 code = CCT_CLOTHOID_FROM_CIRCLE(0.0, 0.0, R1, 0.0, R1, T, R2, L, lmax, c2x, c2y, s.r1,
                                              s.r2, s.l, s.x, s.y, s.dx, s.dy);
    // LMAX is passed on whenever the limit was computed, also for a refused
    // length, so that the caller sees why.
    if (!std::isnan(lmax)) LMAX = lmax;
    if (code != 0) return code == cct::kBadInput ? cct::kFitBadInput : cct::kFitNotBuilt;
    detail::end_point(s, bx, by);
  }
  // A zero-length shape spans no chord to scale.
  if (!(PLN_DIST(ax, ay, bx, by) > 0.0)) return cct::kFitNoChord;

  Element e;
  f64 c[6] = {};
  CRV_ELEMENT_TRANSFORM(s.r1, s.r2, s.l, s.x, s.y, s.dx, s.dy, ax, ay, bx, by, X1, Y1, X2, Y2, 0,
                        c[0], c[1], c[2], c[3], c[4], c[5], e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy);
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (!straight1) LIN_AFFINE_APPLY(c[0], c[1], c[2], c[3], c[4], c[5], c1x, c1y, x1, y1);
  if (!straight2) LIN_AFFINE_APPLY(c[0], c[1], c[2], c[3], c[4], c[5], c2x, c2y, x2, y2);
  if (!detail::finite(e) || !finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
    return cct::kFitNoChord;
  if (!straight1) {
    XC1 = x1;
    YC1 = y1;
  }
  if (!straight2) {
    XC2 = x2;
    YC2 = y2;
  }
  detail::put(e, ER1, ER2, EL, EX, EY, EDX, EDY);
  return 0;
}

i32 CCT_AUX_SEARCH_BISECT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 QLX, f64 QLY, f64 QUX, f64 QUY, f64 V,
                          f64 tol, f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX,
                          f64& EDY) {
  f64 lx = QLX, ly = QLY, ux = QUX, uy = QUY;
  Element last;
  bool any = false;
  // The fitted radius jumps where the fit changes its shape; a bracket that
  // closes on such a jump ends the search short of V.
  for (i32 k = 0; k < kMaxHalvings; ++k) {
    const f64 qx = (lx + ux) / 2.0;
    const f64 qy = (ly + uy) / 2.0;
    Element e;
    if (CLO_FIT_3PT(X1, Y1, X2, Y2, qx, qy, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy) == 0) {
      last = e;
      any = true;
    }
    // A failed fit leaves the radius of the last one that succeeded.
    const f64 r = std::fabs(last.r1);
    if (PLN_DIST(lx, ly, ux, uy) < kBracketStop || std::fabs(r - V) < tol) break;
    if (r < V) {
      lx = qx;
      ly = qy;
    } else if (r > V) {
      ux = qx;
      uy = qy;
    }
  }
  if (!any) return 1;
  detail::put(last, ER1, ER2, EL, EX, EY, EDX, EDY);
  return 0;
}

i32 CCT_AUX_SEARCH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 DX, f64 DY, f64 V, f64& ER1, f64& ER2,
                   f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY) {
  if (!finite(X1) || !finite(Y1) || !finite(X2) || !finite(Y2) || !finite(DX) || !finite(DY) ||
      !finite(V) || !(V > 0.0))
    return cct::kAuxBadInput;
  const f64 d = PLN_DIST(X1, Y1, X2, Y2);
  if (!(d > 0.0) || (DX == 0.0 && DY == 0.0)) return cct::kAuxBadInput;
  const f64 tx = X1 + DX, ty = Y1 + DY;
  auto along = [&](f64 t, f64& x, f64& y) { PLN_POINT_ALONG(X1, Y1, tx, ty, t, x, y); };

  f64 lx = X1, ly = Y1, ux = 0.0, uy = 0.0;
  along(d, ux, uy);
  f64 t = kVertexStart * d;
  f64 prev = V;
  for (i32 k = 0; k < kMaxSteps; ++k) {
    f64 qx = 0.0, qy = 0.0;
    along(t, qx, qy);
    Element e;
    if (CLO_FIT_3PT(X1, Y1, X2, Y2, qx, qy, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy) != 0)
      return cct::kAuxFitFailed;
    const f64 r = std::fabs(e.r1);
    if (std::fabs(r - V) < kRadiusTol) {
      detail::put(e, ER1, ER2, EL, EX, EY, EDX, EDY);
      return 0;
    }
    if ((prev < V && V < r) || (prev > V && r < V)) {
      // Passed over V: the last two brackets hold it.
      if (CCT_AUX_SEARCH_BISECT(X1, Y1, X2, Y2, lx, ly, ux, uy, V, kRadiusTol, ER1, ER2, EL, EX, EY,
                                EDX, EDY) != 0)
        return cct::kAuxFitFailed;
      return 0;
    }
    if (V > r) {
      lx = qx;
      ly = qy;
      t = t + kVertexStep;
    } else if (V < r) {
      ux = qx;
      uy = qy;
      t = t - kVertexStep;
    }
    prev = r;
  }
  return cct::kAuxFitFailed;
}

}  // namespace tarvik
