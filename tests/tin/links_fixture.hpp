// Small TINs and independent checks shared by the TIN link, location and
// insertion tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "tin/tin.hpp"

namespace tintest {

using tarvik::f64;
using tarvik::i32;

// A TIN with its point table (3 rows: x, y, z) and tables sized to a capacity.
struct Tin {
  static constexpr i32 LD = 3, IX = 1, IY = 2;
  std::vector<f64> pt;  // 3 values per point
  std::vector<i32> t;   // 3 per triangle slot of the capacity
  std::vector<i32> nb;
  i32 nt = 0;

  i32 npoints() const { return static_cast<i32>(pt.size() / 3); }
  i32 add_point(f64 x, f64 y) {
    pt.insert(pt.end(), {x, y, 0.0});
    return npoints();
  }
  void add_tri(i32 a, i32 b, i32 c) {
    t.insert(t.end(), {a, b, c});
    nb.insert(nb.end(), {0, 0, 0});
    ++nt;
  }
  i32& T(i32 k, i32 tri) { return t[3 * (tri - 1) + (k - 1)]; }
  i32& NB(i32 k, i32 tri) { return nb[3 * (tri - 1) + (k - 1)]; }
  f64 x(i32 v) const { return pt[3 * (v - 1)]; }
  f64 y(i32 v) const { return pt[3 * (v - 1) + 1]; }
  // Room for `extra` more triangles (zero columns).
  void reserve_tris(i32 extra) {
    t.resize(t.size() + 3 * extra, 0);
    nb.resize(nb.size() + 3 * extra, 0);
  }
  i32 capacity() const { return static_cast<i32>(t.size() / 3); }
  std::vector<i32> tri(i32 k) { return {T(1, k), T(2, k), T(3, k)}; }
  std::vector<i32> nbr(i32 k) { return {NB(1, k), NB(2, k), NB(3, k)}; }
};

// Grid of nx by ny squares of side h; point (i, j) is number j * (nx + 1) + i + 1
// at (i h, j h). Each square gives two clockwise triangles, split along its
// rising diagonal unless `falling` picks the other one.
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

// The 3 x 3 point grid with side 10 (points 1..9, 8 triangles); vertex 5 at
// (10, 10) is interior with degree 6, the others lie on the hull.
//   T1 (1,5,2)  T2 (1,4,5)  T3 (2,6,3)  T4 (2,5,6)
//   T5 (4,8,5)  T6 (4,7,8)  T7 (5,9,6)  T8 (5,8,9)
inline Tin grid3() { return grid(2, 2, 10.0); }
// Its neighbour table, worked out edge by edge.
inline const std::vector<i32> kGrid3Nb = {4, 0, 2, 5, 1, 0, 0, 0, 4, 7, 3, 1,
                                          8, 2, 6, 0, 5, 0, 0, 4, 8, 0, 7, 5};

// Neighbour table of a manifold, consistently oriented table from a map of
// directed edges (deleted columns stay zero).
inline std::vector<i32> map_neighbours(const std::vector<i32>& t, i32 nt) {
  std::map<std::pair<i32, i32>, std::pair<i32, i32>> edge;  // (from, to) -> (tri, edge)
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

// Twice the signed area of triangle k (negative = clockwise).
inline f64 area2(Tin& g, i32 k) {
  const i32 a = std::abs(g.T(1, k)), b = std::abs(g.T(2, k)), c = std::abs(g.T(3, k));
  return (g.x(b) - g.x(a)) * (g.y(c) - g.y(a)) - (g.y(b) - g.y(a)) * (g.x(c) - g.x(a));
}

// Every triangle clockwise, links symmetric and as edge matching finds them.
inline ::testing::AssertionResult valid_tin(Tin& g) {
  for (i32 k = 1; k <= g.nt; ++k)
    if (!(area2(g, k) < 0.0)) return ::testing::AssertionFailure() << "triangle " << k << " not clockwise";
  std::vector<i32> t(g.t.begin(), g.t.begin() + 3 * g.nt);
  std::vector<i32> nb(g.nb.begin(), g.nb.begin() + 3 * g.nt);
  if (nb != map_neighbours(t, g.nt)) return ::testing::AssertionFailure() << "links differ from edge matching";
  return ::testing::AssertionSuccess();
}

// True when the vertex of u opposite the common edge lies strictly inside the
// circumcircle of t (relative tolerance), for some linked pair: the TIN is not
// Delaunay there.
inline bool has_illegal_edge(Tin& g) {
  for (i32 t = 1; t <= g.nt; ++t) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = g.NB(k, t);
      if (u == 0) continue;
      i32 d = 0;
      for (i32 j = 1; j <= 3; ++j) {
        const i32 v = g.T(j, u);
        if (v != g.T(1, t) && v != g.T(2, t) && v != g.T(3, t)) d = v;
      }
      // Clockwise (a, b, c): d is inside when the in-circle determinant is negative.
      const i32 a = g.T(1, t), b = g.T(2, t), c = g.T(3, t);
      const long double ax = g.x(a) - g.x(d), ay = g.y(a) - g.y(d);
      const long double bx = g.x(b) - g.x(d), by = g.y(b) - g.y(d);
      const long double cx = g.x(c) - g.x(d), cy = g.y(c) - g.y(d);
      const long double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
      const long double det = ax * (by * c2 - b2 * cy) - ay * (bx * c2 - b2 * cx) + a2 * (bx * cy - by * cx);
      const long double scale = (a2 + b2 + c2) * (a2 + b2 + c2);
      if (det < -1e-12L * scale) return true;
    }
  }
  return false;
}

}  // namespace tintest
