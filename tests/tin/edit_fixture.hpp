// Small TINs and independent checks for the editing, exact location, height
// and insertion tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "tin/tin.hpp"

namespace edittest {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

// A TIN over a point table of 3 rows (x, y, z), tables sized to a capacity.
struct Tin {
  static constexpr i32 LD = 3, IX = 1, IY = 2, IZ = 3;
  std::vector<f64> pt;  // 3 values per point
  std::vector<i32> t;   // 3 per triangle column of the capacity
  std::vector<i32> nb;
  i32 nt = 0;

  i32 npoints() const { return static_cast<i32>(pt.size() / 3); }
  i32 add_point(f64 x, f64 y, f64 z = 0.0) {
    pt.insert(pt.end(), {x, y, z});
    return npoints();
  }
  void add_tri(i32 a, i32 b, i32 c) {
    // Keep spare capacity columns after the live ones.
    const i32 cap = capacity();
    if (nt == cap) {
      t.insert(t.end(), {0, 0, 0});
      nb.insert(nb.end(), {0, 0, 0});
    }
    ++nt;
    T(1, nt) = a;
    T(2, nt) = b;
    T(3, nt) = c;
  }
  void reserve_tris(i32 extra) {
    t.resize(t.size() + 3 * extra, 0);
    nb.resize(nb.size() + 3 * extra, 0);
  }
  i32 capacity() const { return static_cast<i32>(t.size() / 3); }
  i32& T(i32 k, i32 tri) { return t[3 * (tri - 1) + (k - 1)]; }
  i32& NB(i32 k, i32 tri) { return nb[3 * (tri - 1) + (k - 1)]; }
  f64& x(i32 v) { return pt[3 * (v - 1)]; }
  f64& y(i32 v) { return pt[3 * (v - 1) + 1]; }
  f64& z(i32 v) { return pt[3 * (v - 1) + 2]; }
  std::vector<i32> tri(i32 k) { return {T(1, k), T(2, k), T(3, k)}; }
  std::vector<i32> nbr(i32 k) { return {NB(1, k), NB(2, k), NB(3, k)}; }
  // Links of the live triangles found by edge matching.
  void link();
};

// Neighbour table of a manifold, consistently oriented table, from a map of
// directed edges: entry (k, u) is the triangle holding edge k of u reversed.
inline std::vector<i32> map_neighbours(const std::vector<i32>& t, i32 nt) {
  std::map<std::pair<i32, i32>, i32> owner;  // directed edge -> triangle
  for (i32 u = 1; u <= nt; ++u)
    for (i32 k = 0; k < 3; ++k) owner[{t[3 * (u - 1) + k], t[3 * (u - 1) + (k + 1) % 3]}] = u;
  std::vector<i32> nb(3 * nt, 0);
  for (i32 u = 1; u <= nt; ++u) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 a = t[3 * (u - 1) + k % 3], b = t[3 * (u - 1) + (k + 1) % 3];
      const auto it = owner.find({b, a});
      if (it != owner.end()) nb[3 * (u - 1) + (k - 1)] = it->second;
    }
  }
  return nb;
}

inline void Tin::link() {
  const std::vector<i32> live(t.begin(), t.begin() + 3 * nt);
  const std::vector<i32> m = map_neighbours(live, nt);
  std::copy(m.begin(), m.end(), nb.begin());
}

// Twice the signed area of triangle k (negative = clockwise).
inline f64 area2(Tin& g, i32 k) {
  const i32 a = g.T(1, k), b = g.T(2, k), c = g.T(3, k);
  return (g.x(b) - g.x(a)) * (g.y(c) - g.y(a)) - (g.y(b) - g.y(a)) * (g.x(c) - g.x(a));
}

// Every triangle clockwise and the links exactly those of edge matching.
inline ::testing::AssertionResult valid_tin(Tin& g) {
  for (i32 k = 1; k <= g.nt; ++k)
    if (!(area2(g, k) < 0.0)) return ::testing::AssertionFailure() << "triangle " << k << " not clockwise";
  const std::vector<i32> live(g.t.begin(), g.t.begin() + 3 * g.nt);
  const std::vector<i32> nb(g.nb.begin(), g.nb.begin() + 3 * g.nt);
  if (nb != map_neighbours(live, g.nt)) return ::testing::AssertionFailure() << "links differ from edge matching";
  return ::testing::AssertionSuccess();
}

// Sum of the triangles' areas (positive).
inline f64 total_area(Tin& g) {
  f64 s = 0.0;
  for (i32 k = 1; k <= g.nt; ++k) s -= area2(g, k) / 2.0;
  return s;
}

// Grid of nx by ny squares of side h; point (i, j) is number j (nx + 1) + i + 1
// at (i h, j h), with z = 2 x + 3 y + 1. Each square gives two clockwise
// triangles split along its rising diagonal, (a, c, b) below and (a, d, c)
// above it. Links by edge matching.
inline Tin grid(i32 nx, i32 ny, f64 h) {
  Tin g;
  for (i32 j = 0; j <= ny; ++j)
    for (i32 i = 0; i <= nx; ++i) g.add_point(i * h, j * h, 2.0 * i * h + 3.0 * j * h + 1.0);
  for (i32 j = 0; j < ny; ++j) {
    for (i32 i = 0; i < nx; ++i) {
      const i32 a = j * (nx + 1) + i + 1, b = a + 1, d = a + nx + 1, c = d + 1;
      g.add_tri(a, c, b);
      g.add_tri(a, d, c);
    }
  }
  g.link();
  return g;
}

}  // namespace edittest
