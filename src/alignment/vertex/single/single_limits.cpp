// Limits of single transitions.
//
// The shift of a clothoid between two radii is read off the clothoid
// itself: from a straight its end circle's distance from the straight, and
// from a circle the gap that the circle it reaches leaves inside the one it
// leaves, on their common normal.
#include "alignment/vertex/single/single_limits.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/transitions.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kStraightAbove = 999990.0;     // a radius above this is a straight
constexpr f64 kFrameAhead = 100.0;           // second point of the start tangent
constexpr f64 kNegativeLength = -f32(0.1f);  // lengths at or below this are refused
constexpr f64 kTurnLimit = f32(3.13f);       // largest tangent angle from a straight, rad
constexpr f64 kCircleBelow = 999995.0;       // a circle's radius lies below this

bool circle_radius(f64 r) { return r > 0.0 && r < kCircleBelow; }

// The turn of maximal clothoids: clothoid 1 of length L from (0, 0) along
// +x into radius R (clockwise), the clothoid of the same length from R back
// to a straight and at once the longest clothoid into RA; D the distance of
// the last circle's centre from the x axis, L2 the last clothoid's length.
// L / (2 R) is 3.13 at most in exact arithmetic; when rounding puts it a
// hair above, clothoid 1 is laid by that angle. False (nothing written)
// when the pair cannot be laid.
bool maximal_turn(f64 RA, f64 R, f64 L, f64& L2, f64& D) {
  f64 cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0, p = 0.0, k = 0.0;
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  if (CLO_BY_LENGTH_RADIUS(0.0, 0.0, kFrameAhead, 0.0, 0.0, 0.0, L, R, cx, cy, nx, ny, p, k, r1, r2,
                           l, x, y, dx, dy) != 0) {
    f64 tx = 0.0, ty = 0.0;
    CLO_BY_ANGLE(0.0, 0.0, kFrameAhead, 0.0, 0.0, 0.0, kTurnLimit, R, cx, cy, nx, ny, p, k, r1, r2,
                 l, x, y, tx, ty);
    dx = tx - x;
    dy = ty - y;
  }
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(r1, r2, l, x, y, x + dx, y + dy, 0.0, ex, ey);
  f64 l2 = 0.0, shift = 0.0, rp = 0.0;
  ELM_MAX_CLOTHOID_SHIFT(RA, l2, shift, rp);
  f64 e[14] = {};
  f64 x2 = 0.0, y2 = 0.0;
  if (SUC_STRAIGHT_CLOTHOIDS(cx, cy, R, L, l2, RA, ex, ey, e[0], e[1], e[2], e[3], e[4], e[5], e[6],
                             e[7], e[8], e[9], e[10], e[11], e[12], e[13], x2, y2) != 0) {
    return false;
  }
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  PLN_LINE_ABC(0.0, 0.0, kFrameAhead, 0.0, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, x2, y2, d);
  if (!std::isfinite(d)) return false;
  L2 = l2;
  D = d;
  return true;
}

}  // namespace

i32 TRN_SHIFT_FOR_LENGTH(f64 R1, f64 R2, f64 L, f64& P) {
  // Radii must be positive and the length no negative one (as the clothoid
  // from a circle refuses it).
  if (!(R1 > 0.0) || !(R2 > 0.0) || !(L > kNegativeLength)) return 4;
  const f64 rbig = R2 > R1 ? R2 : R1;
  const f64 rsmall = R2 > R1 ? R1 : R2;
  if (rbig > kStraightAbove) {
    f64 cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0, p = 0.0, k = 0.0;
    f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
    const i32 code = CLO_BY_LENGTH_RADIUS(0.0, 0.0, kFrameAhead, 0.0, 0.0, 0.0, L, rsmall, cx, cy,
                                          nx, ny, p, k, r1, r2, l, x, y, dx, dy);
    if (code == 0) P = p;
    return code;
  }
  f64 lmax = 0.0, cx = 0.0, cy = 0.0;
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  const i32 code = CCT_CLOTHOID_FROM_CIRCLE(0.0, 0.0, rbig, rbig, 0.0, 1, rsmall, L, lmax, cx, cy,
                                            r1, r2, l, x, y, dx, dy);
  if (code != 0) return code;
  P = rbig - rsmall - PLN_DIST(0.0, 0.0, cx, cy);
  return 0;
}

i32 TRN_MAX_LENGTH(f64 RA, f64 R, f64& L, f64& L1, f64& L2, f64& D) {
  // Clothoid 1 has the length of the longest clothoid into RA: into a
  // smaller radius it would turn past 3.13 rad.
  if (!circle_radius(RA) || !circle_radius(R) || !(R >= RA)) return 1;
  const f64 len = kTurnLimit * RA * 2.0;
  f64 l2 = 0.0, d = 0.0;
  if (!maximal_turn(RA, R, len, l2, d)) return 1;
  L = len;
  L1 = len;
  L2 = l2;
  D = d;
  return 0;
}

i32 TRN_MIN_RADIUS(f64 RA, f64& R, f64 L, f64& L1, f64& L2, f64& D) {
  const f64 r = L / kTurnLimit * 0.5;
  if (!circle_radius(RA) || !circle_radius(r)) return 1;
  f64 l2 = 0.0, d = 0.0;
  if (!maximal_turn(RA, r, L, l2, d)) return 1;
  R = r;
  L1 = L;
  L2 = l2;
  D = d;
  return 0;
}

}  // namespace tarvik
