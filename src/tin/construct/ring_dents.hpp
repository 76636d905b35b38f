// The stack that takes the inward corners out of a hull ring, shared by the
// gift-wrapping ring and the four-chain ring (each with its own test of a
// corner), the distance from a segment both rings measure a point left
// outside with, and the area and perimeter they compare rings by. Private
// to the build folder.
#pragma once

#include <cmath>

#include "base/table_view.hpp"

namespace tarvik::detail {

// Takes out of the closed ring r(1..n) (its first vertex not repeated) each
// vertex b for which dent(a, b, c) holds between its neighbours a and c: a
// stack over the ring in order, where a vertex goes while it stands at a
// dent between the one below it and the next one (the corners beside it
// are then looked at again), and then the closing corners (the last vertex
// before the first, the first before the second) rounded the same way. The
// vertices kept stay in ring order in r(1..n); each vertex taken out is
// handed to dropped(v), in the order taken out.
template <class Dent, class Dropped>
void drop_ring_dents(const Vec<i32>& r, i32& n, Dent dent, Dropped dropped) {
  i32 m = 0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 v = r(i);
    while (m >= 2 && dent(r(m - 1), r(m), v)) dropped(r(m--));
    r(++m) = v;
  }
  i32 f = 1;
  bool again = true;
  while (again && m - f + 1 >= 3) {
    again = false;
    if (dent(r(m - 1), r(m), r(f))) {
      dropped(r(m--));
      again = true;
    } else if (dent(r(m), r(f), r(f + 1))) {
      dropped(r(f++));
      again = true;
    }
  }
  n = 0;
  for (i32 i = f; i <= m; ++i) r(++n) = r(i);
}

// Distance of point j from the segment a-b (a point where a == b), worked
// relative to a, so that national-grid coordinates answer as at the origin.
inline f64 segment_distance(const Mat<const f64>& pt, i32 IX, i32 IY, i32 j, i32 a, i32 b) {
  const f64 dx = pt(IX, b) - pt(IX, a), dy = pt(IY, b) - pt(IY, a);
  const f64 ux = pt(IX, j) - pt(IX, a), uy = pt(IY, j) - pt(IY, a);
  const f64 len2 = dx * dx + dy * dy;
  f64 t = len2 > 0.0 ? (ux * dx + uy * dy) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return std::hypot(ux - t * dx, uy - t * dy);
}

// Twice the signed area of the closed ring r(1..n) (its first vertex not
// repeated; negative clockwise) and its perimeter, worked relative to the
// point a, so that national-grid coordinates answer as at the origin.
inline void ring_measures(const Mat<const f64>& pt, i32 IX, i32 IY, const i32* r, i32 n, i32 a,
                          f64& area2, f64& perimeter) {
  area2 = 0.0;
  perimeter = 0.0;
  const f64 x0 = pt(IX, a), y0 = pt(IY, a);
  const Vec<const i32> ring(r, n);
  for (i32 i = 1; i <= n; ++i) {
    const i32 u = ring(i), v = ring(i == n ? 1 : i + 1);
    const f64 xu = pt(IX, u) - x0, yu = pt(IY, u) - y0, xv = pt(IX, v) - x0, yv = pt(IY, v) - y0;
    area2 += xu * yv - xv * yu;
    perimeter += std::hypot(xv - xu, yv - yu);
  }
}

}  // namespace tarvik::detail
