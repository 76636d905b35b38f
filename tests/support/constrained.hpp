// The constrained Delaunay property of a TIN: no triangle's circumcircle
// holds a vertex that is visible from the triangle's inside, a vertex being
// hidden when the sight line from the triangle's centroid to it crosses a
// constraint segment. With no constraints it is the Delaunay property over
// every vertex (not only across the links). The check compares every
// triangle with every vertex and every constraint: for small TINs.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/tin.hpp"

namespace support {

// d strictly inside the circle through the clockwise triangle (a, b, c),
// beyond a relative allowance of 1e-12 (long double).
inline bool strictly_in_circle(const TinView& g, i32 a, i32 b, i32 c, i32 d) {
  const long double ax = g.x(a) - g.x(d), ay = g.y(a) - g.y(d);
  const long double bx = g.x(b) - g.x(d), by = g.y(b) - g.y(d);
  const long double cx = g.x(c) - g.x(d), cy = g.y(c) - g.y(d);
  const long double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const long double det =
      ax * (by * c2 - b2 * cy) - ay * (bx * c2 - b2 * cx) + a2 * (bx * cy - by * cx);
  const long double scale = (a2 + b2 + c2) * (a2 + b2 + c2);
  return det < -1e-12L * scale;
}

// The segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) cross at a point
// inside both.
inline bool segments_cross_properly(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4,
                                    f64 y4) {
  auto o = [](f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  const f64 d1 = o(x1, y1, x2, y2, x3, y3), d2 = o(x1, y1, x2, y2, x4, y4);
  const f64 d3 = o(x3, y3, x4, y4, x1, y1), d4 = o(x3, y3, x4, y4, x2, y2);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

inline ::testing::AssertionResult constrained_delaunay(
    const TinView& g, const std::vector<std::pair<i32, i32>>& constraints) {
  std::set<i32> vs;
  for (i32 t = 1; t <= g.nt; ++t)
    if (g.T(1, t) >= 0)
      for (i32 k = 1; k <= 3; ++k) vs.insert(g.T(k, t));
  for (i32 t = 1; t <= g.nt; ++t) {
    if (g.T(1, t) < 0) continue;
    const i32 a = g.T(1, t), b = g.T(2, t), c = g.T(3, t);
    const f64 cx = (g.x(a) + g.x(b) + g.x(c)) / 3.0, cy = (g.y(a) + g.y(b) + g.y(c)) / 3.0;
    for (const i32 d : vs) {
      if (d == a || d == b || d == c || !strictly_in_circle(g, a, b, c, d)) continue;
      bool hidden = false;
      for (const auto& [p, q] : constraints) {
        if (p == d || q == d) continue;
        hidden = hidden ||
                 segments_cross_properly(cx, cy, g.x(d), g.y(d), g.x(p), g.y(p), g.x(q), g.y(q));
      }
      if (!hidden)
        return ::testing::AssertionFailure()
               << "vertex " << d << " lies in the circle of triangle " << t << " and sees it";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace support
