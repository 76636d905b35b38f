// Meeting point of two lines that the slope-form meet calls parallel.
//
// PLN_LINES_MEET_KB counts two lines whose slopes differ by less than 1e-4
// as parallel, and PLN_LINES_MEET_ABC does so below a determinant of 1e-6.
// The end tangents of an element that turns less than that still meet in
// one point; the kernel takes it from the parametric forms of the two lines
// wherever the slope-form meet finds none. Private to the kernel.
#pragma once

#include <cmath>

#include "base/table_view.hpp"

namespace tarvik::detail {

// The line through P1 along (d1x, d1y) against the line through P2 along
// (d2x, d2y): true with the meeting point, computed as P1 + u d1 so that it
// lies on line 1 to the last bit (anchor 1) or as P2 + v d2 on line 2
// (anchor 2); false, nothing written, for parallel directions or a
// non-finite point.
inline bool lines_meet_parametric(f64 p1x, f64 p1y, f64 d1x, f64 d1y, f64 p2x, f64 p2y, f64 d2x,
                                  f64 d2y, i32 anchor, f64& x, f64& y) {
  const f64 den = d1x * d2y - d1y * d2x;
  if (!(std::fabs(den) > 0.0)) return false;
  const f64 rx = p2x - p1x;
  const f64 ry = p2y - p1y;
  f64 mx = 0.0;
  f64 my = 0.0;
  if (anchor == 1) {
    const f64 u = (rx * d2y - ry * d2x) / den;
    mx = p1x + u * d1x;
    my = p1y + u * d1y;
  } else {
    const f64 v = (rx * d1y - ry * d1x) / den;
    mx = p2x + v * d2x;
    my = p2y + v * d2y;
  }
  if (!std::isfinite(mx) || !std::isfinite(my)) return false;
  x = mx;
  y = my;
  return true;
}

}  // namespace tarvik::detail
