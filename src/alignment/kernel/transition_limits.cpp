// Transition parameter limits and egg shapes: whether two clothoids fit a
// vertex, the admissible intermediate radii between two circles, the window
// of centre distances of an egg-shaped clothoid between two radii, the range
// of clothoid lengths between two radii, the bracket of a length search, and
// the egg construction on one clothoid.
//
// Clothoid terms: parameter A, station s from the point of infinite radius,
// radius A^2/s there; the centre of curvature lies left of the local curve.
#include "alignment/kernel/transition_limits.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kEggA = 30.0;  // reference clothoid of the egg ratio
constexpr f64 kOpenEnd = 1e20;
// Station factors (times A) where the tangent angle reaches (2u + 1) pi.
constexpr i32 kWindings = 7;
constexpr f64 kWindingFactor[kWindings] = {f32(2.5065f), f32(4.3416f), f32(5.605f), f32(6.6319f),
                                           f32(7.5199f), f32(8.3136f), f32(9.0378f)};
constexpr f64 kSqrtPi = 1.772453850905516;

}  // namespace

i32 ELM_VERTEX_FEASIBLE(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L1, f64 L2, f64 R,
                        f64& W) {
  // Two clothoids meeting without an arc each turn through half the
  // deflection pi - e, so together they are at most 2 R (pi - e) long.
  f64 a1 = 0.0, e = 0.0, a3 = 0.0;
  ELM_VERTEX_ANGLE(x1, y1, a1, xv, yv, e, x2, y2, a3);
  W = 2.0 * R * (kPi - e);
  return W >= L1 + L2 ? 0 : 1;
}

i32 ELM_CIRCLE_PAIR_RANGES(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64* ranges) {
  constexpr f64 kTol = f32(0.001f);
  const f64 d = PLN_DIST(x1, y1, x2, y2);
  const i32 c = PLN_CIRCLE_VS_CIRCLE(x1, y1, R1, x2, y2, R2, kTol);
  // Identical or concentric circles have no intermediate radius.
  if (c == 0 || c == -1 || std::fabs(d) < kTol) return 0;
  const Mat<f64> r(ranges, 2, 3);
  const f64 a = (R1 + R2) * kTol * 0.5;  // margin at each end of a range
  const f64 g = c < 20 ? d + R1 + R2 : std::fmax(R1, R2);
  r(1, 1) = g / 2.0 + a;
  r(2, 1) = kOpenEnd;
  switch (c) {
    case 10:  // apart
    case 11:  // touching from outside
      return 1;
    case 1:   // cutting
    case 21:  // circle 1 touching circle 2 from inside
    case 31:  // circle 2 touching circle 1 from inside
      r(1, 2) = a;
      r(2, 2) = (R1 + R2 - d) / 2.0 - a;
      return 2;
    case 30:  // circle 2 inside circle 1
      if (2.0 * a < R1 - d - R2) {
        r(1, 2) = d + R2 + a;
        r(2, 2) = R1 - a;
        r(1, 3) = a;
        r(2, 3) = R2 - a;
        return 3;
      }
      r(1, 2) = a;
      r(2, 2) = R2 - a;
      return 2;
    case 20:  // circle 1 inside circle 2
      if (R2 - d - R1 > 2.0 * a) {
        r(1, 2) = d + R1 + a;
        r(2, 2) = R2 - a;
        r(1, 3) = a;
        r(2, 3) = R1 - a;
        return 3;
      }
      r(1, 2) = a;
      r(2, 2) = R1 - a;
      return 2;
    default:
      return 1;
  }
}

i32 ELM_EGG_WINDOW(f64 R1, f64 R2, f64& Dhigh, f64& Dlow) {
  CCT_EGG_WINDOW(R1, R2, Dhigh, Dlow);
  return 0;
}

f64 CCT_EGG_WINDOW(f64 R1, f64 R2, f64& Dhigh, f64& Dlow) {
  constexpr f64 kNarrow = f32(0.1f);
  const f64 rbig = std::fmax(R1, R2);
  const f64 k = rbig / std::fmin(R1, R2);
  f64 q = 0.0;
  CCT_EGG_RATIO(k, q);
  // The centres may lie at most the difference of the radii apart (the small
  // circle touching the big one from inside) and at least Rbig q.
  const f64 dmax = (1.0 - 1.0 / k) * rbig;
  const f64 dmin = rbig * q;
  const f64 w = (dmax - dmin) * kNarrow;
  Dhigh = dmax - w;
  Dlow = dmin + w;
  return 1.0 / k;
}

void CCT_EGG_RATIO(f64 k, f64& q) {
  constexpr f64 kStep = f32(0.001f);
  constexpr i32 kFarWinding = 6;
  f64 z[9] = {};
  f64 es = 0.0, s = 0.0, h = 0.0, smax = 0.0;
  CLO_FRESNEL_SETUP(kEggA, z[0], z[1], z[2], z[3], z[4], kStep, es, s, z[5], z[6], z[7], z[8],
                    kFarWinding, h, smax);
  // The centre at h / k is the clothoid's own also for ratios above about
  // 25000, where h / k lies within a ten-thousandth of A of the origin.
  f64 x = 0.0, y = 0.0;
  f64 m1x = 0.0, m1y = 0.0, r1 = 0.0, m2x = 0.0, m2y = 0.0, r2 = 0.0;
  CLO_CENTRE_AT_STATION(kEggA, h, x, y, m1x, m1y, r1);
  CLO_CENTRE_AT_STATION(kEggA, h / k, x, y, m2x, m2y, r2);
  q = PLN_DIST(m1x, m1y, m2x, m2y) / r2;
}

i32 ELM_CLOTHOID_LENGTH_BOUNDS(f64 RA, f64 RB, f64& LMIN, f64& LMAX) {
  constexpr f64 kRadiusCap = 1e5;
  const f64 rmin = std::fmin(RA, RB);
  f64 rmax = std::fmax(RA, RB);
  if (rmax > kRadiusCap) rmax = kRadiusCap;
  LMIN = rmax / 1000.0 < 1.0 ? rmax / 1000.0 : 1.0;
  f64 lmax = 0.0;
  ELM_MAX_LENGTH_BETWEEN_RADII(rmax, rmin, lmax);
  LMAX = lmax;
  return 0;
}

i32 ELM_MAX_LENGTH_BETWEEN_RADII(f64 Ra, f64 Rb, f64& LMAX) {
  const f64 r = std::fmin(Ra, Rb);
  const f64 m = std::fmax(Ra, Rb);
  f64 lmax = 0.0, p = 0.0, rp = 0.0;
  ELM_MAX_CLOTHOID_SHIFT(r, lmax, p, rp);
  const f64 A = std::sqrt(r * lmax);
  LMAX = lmax - A * A / m;
  return 0;
}

i32 ELM_LENGTH_BRACKET(f64 R, f64 Q, f64& LO, f64& HI) {
  constexpr f64 kRadiusShare = f32(1.04f) / 30000.0;
  constexpr f64 kTurnLimit = f32(3.12f);
  LO = std::fmax(10.0 * Q, kRadiusShare * R);
  if (LO < 1.0) LO = 1.0;
  HI = kTurnLimit * R * 2.0;
  return 0;
}

void CLO_FRESNEL_SETUP(f64 A, f64& z1, f64& z2, f64& z3, f64& z4, f64& z5, f64 e, f64& eS, f64& S,
                       f64& z6, f64& z7, f64& z8, f64& z9, i32 u, f64& H, f64& Smax) {
  z1 = z2 = z3 = z4 = z5 = 0.0;
  z6 = z7 = z8 = z9 = 0.0;
  S = kSqrtPi * A;
  eS = e / S;
  H = kWindingFactor[0] * A;
  const i32 w = u < 0 ? 0 : (u > kWindings - 1 ? kWindings - 1 : u);
  Smax = kWindingFactor[w] * A;
}

void CLO_BY_FRESNEL(f64 A, f64 k, f64 target, f64& M1x, f64& M1y, f64& P1x, f64& P1y, f64& M2x,
                    f64& M2y, f64& P2x, f64& P2y, f64& s1, f64& s2, f64& c1x, f64& c1y, f64& c2x,
                    f64& c2y, f64& Tx, f64& Ty) {
  constexpr f64 kTol = 1e-12;
  constexpr i32 kFarWinding = 6;
  // The step halves every round, so after about 1100 rounds it can no longer
  // move s1 and nothing changes any more; that is where the search stops.
  // The bound only matters for inputs that are not numbers.
  constexpr i32 kMaxRounds = 2200;
  constexpr f64 kAside = 1.0;
  f64 z[9] = {};
  f64 es = 0.0, sc = 0.0, h = 0.0, smax = 0.0;
  CLO_FRESNEL_SETUP(A, z[0], z[1], z[2], z[3], z[4], kTol, es, sc, z[5], z[6], z[7], z[8],
                    kFarWinding, h, smax);
  f64 sb = h;                 // s2
  const f64 rh = A * A / sb;  // the radius at s2
  f64 sa = A * A / (k * rh);  // s1 = s2 / k
  // Centres of curvature with the clothoid's own radius at every station:
  // eggs between radii in a ratio above about 25000, and eggs whose centre
  // distance lies a hair below the difference of the radii, have s1 within
  // a ten-thousandth of A of the origin.
  f64 x = 0.0, y = 0.0, m1x = 0.0, m1y = 0.0, r1 = 0.0;
  f64 x2 = 0.0, y2 = 0.0, m2x = 0.0, m2y = 0.0, r2 = 0.0;
  CLO_CENTRE_AT_STATION(A, sa, x, y, m1x, m1y, r1);
  CLO_CENTRE_AT_STATION(A, sb, x2, y2, m2x, m2y, r2);
  f64 t = sa / 2.0;
  for (i32 i = 0; i < kMaxRounds; ++i) {
    const f64 ratio = PLN_DIST(m1x, m1y, m2x, m2y) / r1;
    if (std::fabs(ratio - target) < kTol) break;
    // From the second round on s2 follows from s1, so a step that moves s1
    // neither way repeats the last round exactly.
    if (i > 0 && sa + t == sa && sa - t == sa) break;
    if (ratio < target) sa = sa - t;
    if (ratio > target) sa = sa + t;
    r1 = A * A / sa;
    r2 = r1 / k;
    sb = A * A / r2;
    f64 rr = 0.0;  // the radii are the ones just computed
    CLO_CENTRE_AT_STATION(A, sa, x, y, m1x, m1y, rr);
    CLO_CENTRE_AT_STATION(A, sb, x2, y2, m2x, m2y, rr);
    t = t / 2.0;
  }
  // Tangent lines: 1 to the left of the direction point -> centre.
  f64 q1x = x, q1y = y, q2x = x2, q2y = y2;
  PLN_OFFSET_LEFT(x, y, m1x, m1y, kAside, q1x, q1y);
  PLN_OFFSET_LEFT(x2, y2, m2x, m2y, kAside, q2x, q2y);
  PLN_SEGS_LINE_MEET(x, y, q1x, q1y, q2x, q2y, x2, y2, c1x, c1y, c2x, c2y, Tx, Ty);
  M1x = m1x;
  M1y = m1y;
  P1x = x;
  P1y = y;
  M2x = m2x;
  M2y = m2y;
  P2x = x2;
  P2y = y2;
  s1 = sa;
  s2 = sb;
}

}  // namespace tarvik
