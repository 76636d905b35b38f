// Plane polygons for the trimming tests, computed here independently of the
// library: the shoelace area, the clip of a polygon by a rectangle
// (Sutherland-Hodgman, exact in area for a convex window whatever the
// polygon), an even-odd point test, and the region polylines handed to the
// routines as coordinate columns.
#pragma once

#include <vector>

#include "base/table_view.hpp"

namespace support {

using tarvik::f64;
using tarvik::i32;

struct XY {
  f64 x, y;
};
using Poly = std::vector<XY>;  // vertices in order, the first not repeated

// Signed area, positive counter-clockwise.
inline f64 shoelace(const Poly& p) {
  f64 s = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const XY& a = p[i];
    const XY& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2.0;
}

// The polygon clipped to the rectangle [x0, x1] x [y0, y1], one side after
// the other.
inline Poly clip_to_box(const Poly& poly, f64 x0, f64 y0, f64 x1, f64 y1) {
  Poly out = poly;
  for (int side = 0; side < 4 && !out.empty(); ++side) {
    auto in = [&](const XY& q) {
      return side == 0 ? q.x >= x0 : side == 1 ? q.x <= x1 : side == 2 ? q.y >= y0 : q.y <= y1;
    };
    auto cut = [&](const XY& a, const XY& b) {
      const f64 t = side == 0   ? (x0 - a.x) / (b.x - a.x)
                    : side == 1 ? (x1 - a.x) / (b.x - a.x)
                    : side == 2 ? (y0 - a.y) / (b.y - a.y)
                                : (y1 - a.y) / (b.y - a.y);
      return XY{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    const Poly src = out;
    out.clear();
    for (size_t i = 0; i < src.size(); ++i) {
      const XY& a = src[i];
      const XY& b = src[(i + 1) % src.size()];
      if (in(b)) {
        if (!in(a)) out.push_back(cut(a, b));
        out.push_back(b);
      } else if (in(a)) {
        out.push_back(cut(a, b));
      }
    }
  }
  return out;
}

// Even-odd test of a point that lies on no edge.
inline bool inside(const Poly& p, f64 px, f64 py) {
  bool in = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const XY& a = p[i];
    const XY& b = p[(i + 1) % p.size()];
    if ((a.y > py) != (b.y > py) && a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y) < px) in = !in;
  }
  return in;
}

// The polygon as columns (x, y) of a region polyline closed by a marker
// column whose x is `closed`.
inline std::vector<f64> closed_columns(const Poly& p, f64 closed) {
  std::vector<f64> r;
  for (const XY& q : p) r.insert(r.end(), {q.x, q.y});
  r.insert(r.end(), {closed, 0.0});
  return r;
}

}  // namespace support
