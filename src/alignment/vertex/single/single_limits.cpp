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

}  // namespace tarvik
