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

// The signed squared cosine of the angle at a corner V over the chord
// P1-P2, from the squared lengths d12 = |P1 P2|^2, d1v = |P1 V|^2 and
// d2v = |P2 V|^2 (law of cosines, without the factor 4).
inline f64 signed_cos2(f64 d12, f64 d1v, f64 d2v) {
  const f64 a = d1v + d2v - d12;
  return a * std::fabs(a) / (d1v * d2v);
}

// The signed squared cosines of the angles at P3 (cos3) and P4 (cos4) over
// the chord P1-P2.
inline void swap_cosines(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& cos3,
                         f64& cos4) {
  const f64 d12 = dist2(x1, y1, x2, y2);
  const f64 d13 = dist2(x1, y1, x3, y3);
  const f64 d23 = dist2(x2, y2, x3, y3);
  const f64 d14 = dist2(x1, y1, x4, y4);
  const f64 d24 = dist2(x2, y2, x4, y4);
  cos3 = signed_cos2(d12, d13, d23);
  cos4 = signed_cos2(d12, d14, d24);
}

// P1 is the apex of t, P2 -> P3 its side shared with the neighbour, whose
// apex is P4 (1 swap, 0 none). The swap must leave two strictly clockwise
// triangles, and is made when P4 lies inside the circle through P1, P2, P3:
// compared through the signed squared cosines of the angles at P3 and P4
// over the chord P1-P2. Four points on one circle give no swap.
inline i32 swap_test(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  if (area2(x1, y1, x2, y2, x4, y4) >= 0.0) return 0;
  if (area2(x1, y1, x4, y4, x3, y3) >= 0.0) return 0;
  f64 cos3 = 0.0, cos4 = 0.0;
  swap_cosines(x1, y1, x2, y2, x3, y3, x4, y4, cos3, cos4);
  return cos3 > cos4 ? 1 : 0;
}

// The answer of swap_test from its parts: the areas of (P1, P2, P4) and
// (P1, P4, P3) and the cosines at P3 and P4 over the chord P1-P2, all
// computed whatever the areas are, and joined without a branch. The swap
// decision is a coin toss to a branch predictor; testing the areas first,
// as swap_test does, adds two more branches that mispredict on their own
// (a quadrilateral that is not convex is rare but unforeseeable). The same
// answer as swap_test for every input: it computes the same values, and a
// NaN area passes its check there as here.
inline i32 swap_decision(f64 s124, f64 s143, f64 cos3, f64 cos4) {
#if defined(__GNUC__) && defined(__x86_64__)
  // The cosines are finished before the answer is formed: otherwise the
  // compiler tests the areas first and skips the divisions, by a branch.
  asm("" : "+x"(cos3), "+x"(cos4));
#endif
  i32 r = static_cast<i32>(!(s124 >= 0.0)) & static_cast<i32>(!(s143 >= 0.0)) &
          static_cast<i32>(cos3 > cos4);
#if defined(__GNUC__)
  asm("" : "+r"(r));  // one answer, one branch for the caller
#endif
  return r;
}

// swap_test with every part computed and joined by swap_decision, for the
// legalisation of the insertion's hot loop.
inline i32 swap_test_joined(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  f64 cos3 = 0.0, cos4 = 0.0;
  swap_cosines(x1, y1, x2, y2, x3, y3, x4, y4, cos3, cos4);
  return swap_decision(area2(x1, y1, x2, y2, x4, y4), area2(x1, y1, x4, y4, x3, y3), cos3, cos4);
}

}  // namespace tarvik::detail
