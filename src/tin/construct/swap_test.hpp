// The swap test of the point insertion, inline for the legalisations that
// run it in their inner loops (on the caller's tables and on the packed
// records of the insertion from the corner rectangle). Private to the
// construct folder.
#pragma once

#include <cmath>

#include "base/table_view.hpp"

namespace tarvik::detail {

// Places in the queue of one legalisation: its triangle, then one per swap;
// the swap that finds no place left is the last.
inline constexpr i32 kLegaliseQueue = 100;

// Twice the signed area of (a, b, c), negative for a clockwise triple.
inline f64 area2(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  return (xa - xb) * (ya + yb) + (xb - xc) * (yb + yc) + (xc - xa) * (yc + ya);
}

// Squared distance of two points, as PLN_DIST2 computes it.
inline f64 dist2(f64 x1, f64 y1, f64 x2, f64 y2) {
  const f64 dx = x1 - x2;
  const f64 dy = y1 - y2;
  return dx * dx + dy * dy;
}

// P1 is the apex of t, P2 -> P3 its side shared with the neighbour, whose
// apex is P4 (1 swap, 0 none). The swap must leave two strictly clockwise
// triangles, and is made when P4 lies inside the circle through P1, P2, P3:
// compared through the signed squared cosines of the angles at P3 and P4
// over the chord P1-P2. Four points on one circle give no swap.
inline i32 swap_test(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  if (area2(x1, y1, x2, y2, x4, y4) >= 0.0) return 0;
  if (area2(x1, y1, x4, y4, x3, y3) >= 0.0) return 0;
  const f64 d12 = dist2(x1, y1, x2, y2);
  const f64 d13 = dist2(x1, y1, x3, y3);
  const f64 d23 = dist2(x2, y2, x3, y3);
  const f64 d14 = dist2(x1, y1, x4, y4);
  const f64 d24 = dist2(x2, y2, x4, y4);
  const f64 a = d13 + d23 - d12;
  const f64 b = d14 + d24 - d12;
  return a * std::fabs(a) / (d13 * d23) > b * std::fabs(b) / (d14 * d24) ? 1 : 0;
}

}  // namespace tarvik::detail
