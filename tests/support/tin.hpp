// The TIN holder of the tests and the invariants every TIN routine must keep:
// clockwise triangles, symmetric links equal to edge matching, the Delaunay
// condition, the outline and the covered area. The checks are written here
// independently of the library (edge maps, long-double in-circle tests), so
// that they can judge it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "base/table_view.hpp"

namespace support {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

// A TIN read in place: the point table PT[LD, *] (rows IX, IY) and the
// triangle and neighbour tables T, NB[3, NT] (NB may be null for checks that
// do not read it).
struct TinView {
  const f64* pt;
  i32 ld, ix, iy;
  const i32* t;
  const i32* nb;
  i32 nt;
  f64 x(i32 v) const { return pt[static_cast<size_t>(ld) * (std::abs(v) - 1) + (ix - 1)]; }
  f64 y(i32 v) const { return pt[static_cast<size_t>(ld) * (std::abs(v) - 1) + (iy - 1)]; }
  i32 T(i32 k, i32 tri) const { return t[3 * (tri - 1) + (k - 1)]; }
  i32 NB(i32 k, i32 tri) const { return nb[3 * (tri - 1) + (k - 1)]; }
};

// A TIN over a point table of three rows (x, y, z) with one flag per point,
// its tables sized to a capacity: columns nt + 1 .. capacity() are spare
// (zero).
struct Tin {
  static constexpr i32 LD = 3, IX = 1, IY = 2, IZ = 3;
  std::vector<f64> pt;  // 3 values per point
  std::vector<i8> fl;   // one flag per point added by add_point
  std::vector<i32> t;   // 3 per triangle column of the capacity
  std::vector<i32> nb;
  i32 nt = 0;

  i32 npoints() const { return static_cast<i32>(pt.size() / 3); }
  i32 add_point(f64 x, f64 y, f64 z = 0.0, i8 flag = 0) {
    pt.insert(pt.end(), {x, y, z});
    fl.push_back(flag);
    return npoints();
  }
  // Appends triangle (a, b, c) as column nt + 1, using a spare column when
  // there is one; its links stay 0.
  void add_tri(i32 a, i32 b, i32 c) {
    if (nt == capacity()) {
      t.insert(t.end(), {0, 0, 0});
      nb.insert(nb.end(), {0, 0, 0});
    }
    ++nt;
    T(1, nt) = a;
    T(2, nt) = b;
    T(3, nt) = c;
  }
  // Room for `extra` more triangles (zero columns).
  void reserve_tris(i32 extra) {
    t.resize(t.size() + 3 * extra, 0);
    nb.resize(nb.size() + 3 * extra, 0);
  }
  i32 capacity() const { return static_cast<i32>(t.size() / 3); }
  i32& T(i32 k, i32 tri) { return t[3 * (tri - 1) + (k - 1)]; }
  i32& NB(i32 k, i32 tri) { return nb[3 * (tri - 1) + (k - 1)]; }
  i32 T(i32 k, i32 tri) const { return t[3 * (tri - 1) + (k - 1)]; }
  i32 NB(i32 k, i32 tri) const { return nb[3 * (tri - 1) + (k - 1)]; }
  f64& x(i32 v) { return pt[3 * (v - 1)]; }
  f64& y(i32 v) { return pt[3 * (v - 1) + 1]; }
  f64& z(i32 v) { return pt[3 * (v - 1) + 2]; }
  f64 x(i32 v) const { return pt[3 * (v - 1)]; }
  f64 y(i32 v) const { return pt[3 * (v - 1) + 1]; }
  f64 z(i32 v) const { return pt[3 * (v - 1) + 2]; }
  std::vector<i32> tri(i32 k) const { return {T(1, k), T(2, k), T(3, k)}; }
  std::vector<i32> nbr(i32 k) const { return {NB(1, k), NB(2, k), NB(3, k)}; }
  TinView view() const { return {pt.data(), LD, IX, IY, t.data(), nb.data(), nt}; }
  // Links of the live triangles found by edge matching (map_neighbours).
  void link();
};

// Neighbour table of a manifold, consistently oriented triangle table t of nt
// columns from a map of directed edges: entry (k, u) is the triangle holding
// edge k of u reversed. Deleted columns (negative first vertex) stay zero and
// are never named.
inline std::vector<i32> map_neighbours(const std::vector<i32>& t, i32 nt) {
  std::map<std::pair<i32, i32>, std::pair<i32, i32>> edge;  // (from, to) -> (tri, slot)
  for (i32 u = 1; u <= nt; ++u) {
    if (t[3 * (u - 1)] < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 a = t[3 * (u - 1) + (k % 3)], b = t[3 * (u - 1) + ((k + 1) % 3)];
      edge[{a, b}] = {u, k};
    }
  }
  std::vector<i32> nb(3 * nt, 0);
  for (const auto& [ab, tk] : edge) {
    const auto it = edge.find({ab.second, ab.first});
    if (it != edge.end()) nb[3 * (tk.first - 1) + (tk.second - 1)] = it->second.first;
  }
  return nb;
}

inline void Tin::link() {
  const std::vector<i32> live(t.begin(), t.begin() + 3 * nt);
  const std::vector<i32> m = map_neighbours(live, nt);
  std::copy(m.begin(), m.end(), nb.begin());
}

// Twice the signed area of triangle k (vertex numbers by absolute value;
// negative = clockwise).
inline f64 area2(const TinView& g, i32 k) {
  const i32 a = g.T(1, k), b = g.T(2, k), c = g.T(3, k);
  return (g.x(b) - g.x(a)) * (g.y(c) - g.y(a)) - (g.y(b) - g.y(a)) * (g.x(c) - g.x(a));
}
inline f64 area2(const Tin& g, i32 k) { return area2(g.view(), k); }

// Sum of the live triangles' areas (positive for clockwise triangles).
inline f64 total_area(const TinView& g) {
  f64 s = 0.0;
  for (i32 k = 1; k <= g.nt; ++k)
    if (g.T(1, k) >= 0) s -= area2(g, k) / 2.0;
  return s;
}
inline f64 total_area(const Tin& g) { return total_area(g.view()); }

// Every live triangle clockwise, and the links exactly those of edge
// matching (so symmetric, and 0 exactly on the hull).
inline ::testing::AssertionResult valid_tin(const TinView& g) {
  for (i32 k = 1; k <= g.nt; ++k)
    if (g.T(1, k) >= 0 && !(area2(g, k) < 0.0))
      return ::testing::AssertionFailure() << "triangle " << k << " not clockwise";
  const std::vector<i32> t(g.t, g.t + 3 * g.nt);
  const std::vector<i32> nb(g.nb, g.nb + 3 * g.nt);
  const std::vector<i32> m = map_neighbours(t, g.nt);
  for (i32 i = 0; i < 3 * g.nt; ++i)
    if (nb[i] != m[i])
      return ::testing::AssertionFailure() << "link (" << i % 3 + 1 << ", " << i / 3 + 1 << ") is "
                                           << nb[i] << ", edge matching gives " << m[i];
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult valid_tin(const Tin& g) { return valid_tin(g.view()); }

// The in-circle determinant of point d against the triangle (a, b, c), in
// long double: negative when d lies inside the circle of a clockwise
// triangle. mag bounds the size of its terms and scale is the square of the
// summed squared distances to d, the two yardsticks of the checks below.
struct InCircle {
  long double det, mag, scale;
};
inline InCircle in_circle(const TinView& g, i32 a, i32 b, i32 c, i32 d) {
  const long double ax = g.x(a) - g.x(d), ay = g.y(a) - g.y(d);
  const long double bx = g.x(b) - g.x(d), by = g.y(b) - g.y(d);
  const long double cx = g.x(c) - g.x(d), cy = g.y(c) - g.y(d);
  const long double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const long double det =
      ax * (by * c2 - b2 * cy) - ay * (bx * c2 - b2 * cx) + a2 * (bx * cy - by * cx);
  const long double mag = a2 * (std::fabs(bx * cy) + std::fabs(by * cx)) +
                          b2 * (std::fabs(ax * cy) + std::fabs(ay * cx)) +
                          c2 * (std::fabs(ax * by) + std::fabs(ay * bx));
  return {det, mag, (a2 + b2 + c2) * (a2 + b2 + c2)};
}

// The first linked pair whose far vertex lies strictly inside the
// circumcircle of the near triangle (relative tolerance 1e-12): 0 when the
// TIN is Delaunay, else the near triangle.
inline i32 first_illegal_edge(const TinView& g) {
  for (i32 t = 1; t <= g.nt; ++t) {
    if (g.T(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = g.NB(k, t);
      if (u == 0) continue;
      i32 d = 0;
      for (i32 j = 1; j <= 3; ++j) {
        const i32 v = g.T(j, u);
        if (v != g.T(1, t) && v != g.T(2, t) && v != g.T(3, t)) d = v;
      }
      const InCircle ic = in_circle(g, g.T(1, t), g.T(2, t), g.T(3, t), d);
      if (ic.det < -1e-12L * ic.scale) return t;
    }
  }
  return 0;
}
inline bool has_illegal_edge(const TinView& g) { return first_illegal_edge(g) != 0; }
inline bool has_illegal_edge(const Tin& g) { return has_illegal_edge(g.view()); }

inline ::testing::AssertionResult delaunay(const TinView& g) {
  const i32 t = first_illegal_edge(g);
  if (t == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "an edge of triangle " << t << " is not Delaunay";
}
inline ::testing::AssertionResult delaunay(const Tin& g) { return delaunay(g.view()); }

// No vertex of the TIN lies strictly inside the circumcircle of a live
// triangle: the TIN is the Delaunay triangulation of its vertices, which
// the edge test above only shows locally. The in-circle determinant is taken
// in long double, with an allowance of 1e-10 of its magnitude for
// cocircular points. Every vertex against every triangle: for small TINs.
inline ::testing::AssertionResult empty_circles(const TinView& g) {
  std::vector<i32> vertices;
  for (i32 t = 1; t <= g.nt; ++t)
    if (g.T(1, t) >= 0)
      for (i32 k = 1; k <= 3; ++k) vertices.push_back(g.T(k, t));
  std::sort(vertices.begin(), vertices.end());
  vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
  for (i32 t = 1; t <= g.nt; ++t) {
    const i32 a = g.T(1, t), b = g.T(2, t), c = g.T(3, t);
    if (a < 0) continue;
    for (const i32 d : vertices) {
      if (d == a || d == b || d == c) continue;
      const InCircle ic = in_circle(g, a, b, c, d);
      if (-ic.det > 1e-10L * ic.mag)
        return ::testing::AssertionFailure()
               << "vertex " << d << " inside the circumcircle of triangle " << t;
    }
  }
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult empty_circles(const Tin& g) { return empty_circles(g.view()); }

// EXPECT forms of the two invariants.
inline void expect_valid_tin(const TinView& g) { EXPECT_TRUE(valid_tin(g)); }
inline void expect_valid_tin(const Tin& g) { EXPECT_TRUE(valid_tin(g)); }
inline void expect_delaunay(const TinView& g) { EXPECT_TRUE(delaunay(g)); }
inline void expect_delaunay(const Tin& g) { EXPECT_TRUE(delaunay(g)); }

// The outline list(1..count) (closed rings separated by single zeros) runs
// through exactly the hull edges of the TIN, each once and in the direction
// its triangle holds it: clockwise around the surface, counter-clockwise
// around holes.
inline ::testing::AssertionResult outline_matches(const TinView& g, const i32* list, i32 count) {
  std::map<std::pair<i32, i32>, i32> hull;  // directed hull edge -> uses left
  for (i32 t = 1; t <= g.nt; ++t) {
    if (g.T(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k)
      if (g.NB(k, t) == 0) ++hull[{g.T(k % 3 + 1, t), g.T((k + 1) % 3 + 1, t)}];
  }
  i32 edges = 0;
  for (i32 i = 1; i < count; ++i) {
    const i32 a = list[i - 1], b = list[i];
    if (a == 0 || b == 0) continue;
    auto it = hull.find({a, b});
    if (it == hull.end() || it->second == 0)
      return ::testing::AssertionFailure()
             << "outline edge " << a << "-" << b << " at " << i << " is no hull edge left";
    --it->second;
    ++edges;
  }
  for (const auto& [e, left] : hull)
    if (left != 0)
      return ::testing::AssertionFailure()
             << "hull edge " << e.first << "-" << e.second << " is missing from the outline";
  return ::testing::AssertionSuccess() << edges << " edges";
}

// Signed area of the closed ring list(first..last) (first point repeated at
// the end) over the TIN's points: positive counter-clockwise.
inline f64 ring_area(const TinView& g, const i32* list, i32 first, i32 last) {
  f64 s = 0.0;
  for (i32 i = first; i < last; ++i) {
    const i32 a = list[i - 1], b = list[i];
    s += g.x(a) * g.y(b) - g.x(b) * g.y(a);
  }
  return s / 2.0;
}

// Grid of nx by ny squares of side h; point (i, j) is number j (nx + 1) + i + 1
// at (i h, j h) with z = 0. Each square gives two clockwise triangles split
// along its rising diagonal, (a, c, b) below and (a, d, c) above it, unless
// `falling` picks the other diagonal for it. The links are left 0.
inline Tin grid(i32 nx, i32 ny, f64 h, const std::vector<bool>& falling = {}) {
  Tin g;
  for (i32 j = 0; j <= ny; ++j)
    for (i32 i = 0; i <= nx; ++i) g.add_point(i * h, j * h);
  for (i32 j = 0; j < ny; ++j) {
    for (i32 i = 0; i < nx; ++i) {
      const i32 a = j * (nx + 1) + i + 1, b = a + 1, d = a + nx + 1, c = d + 1;
      if (!falling.empty() && falling[j * nx + i]) {
        g.add_tri(a, d, b);
        g.add_tri(b, d, c);
      } else {
        g.add_tri(a, c, b);
        g.add_tri(a, d, c);
      }
    }
  }
  return g;
}

// The same grid on the plane z = 2 x + 3 y + 1, linked by edge matching.
inline Tin sloped_grid(i32 nx, i32 ny, f64 h) {
  Tin g = grid(nx, ny, h);
  for (i32 v = 1; v <= g.npoints(); ++v) g.z(v) = 2.0 * g.x(v) + 3.0 * g.y(v) + 1.0;
  g.link();
  return g;
}

// The 3 x 3 point grid with side 10 (points 1..9, 8 triangles); vertex 5 at
// (10, 10) is interior with degree 6, the others lie on the hull.
//   T1 (1,5,2)  T2 (1,4,5)  T3 (2,6,3)  T4 (2,5,6)
//   T5 (4,8,5)  T6 (4,7,8)  T7 (5,9,6)  T8 (5,8,9)
inline Tin grid3() { return grid(2, 2, 10.0); }
// Its neighbour table, worked out edge by edge.
inline const std::vector<i32> kGrid3Nb = {4, 0, 2, 5, 1, 0, 0, 0, 4, 7, 3, 1,
                                          8, 2, 6, 0, 5, 0, 0, 4, 8, 0, 7, 5};

}  // namespace support
