// Two rolling terrains over the same 1,000 m square, the input of the
// benchmarks that compare two surfaces (intersection lines, regions and
// volumes, height differences, section areas): jittered lattices of cells x
// cells squares, each square split into two clockwise triangles by a
// diagonal chosen at random, linked, with their clockwise outlines. The
// second surface has one cell more a side than the first, so that the two
// lattices never line up. Built once per size, outside every timing.
#pragma once

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "tin/tin.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace bench_pair {

using tarvik::f64;
using tarvik::i32;

inline constexpr f64 kSide = 1000.0;

// One surface: the point table PT[ld, n] (x, y, z, then rows of zeros), the
// triangles and their links T, NB[3, nt], and the outline (point numbers,
// clockwise, the first not repeated).
struct Terrain {
  std::vector<f64> pt;
  std::vector<i32> t, nb, ol;
  i32 n = 0, nt = 0;
};

// cells x cells squares over [0, kSide]^2, interior points moved by up to a
// fifth of a cell; z(x, y) gives the heights, seed the jitter and the
// diagonals.
template <class Z>
Terrain terrain(i32 cells, unsigned seed, Z z, i32 ld = 3) {
  Terrain s;
  std::mt19937_64 gen(seed);
  const f64 h = kSide / cells;
  std::uniform_real_distribution<f64> jit(-0.2 * h, 0.2 * h);
  std::bernoulli_distribution coin(0.5);
  for (i32 j = 0; j <= cells; ++j) {
    for (i32 i = 0; i <= cells; ++i) {
      f64 x = i * h, y = j * h;
      if (i > 0 && i < cells && j > 0 && j < cells) {
        x += jit(gen);
        y += jit(gen);
      }
      s.pt.insert(s.pt.end(), {x, y, z(x, y)});
      s.pt.insert(s.pt.end(), static_cast<size_t>(ld - 3), 0.0);
    }
  }
  s.n = (cells + 1) * (cells + 1);
  const auto id = [&](i32 i, i32 j) { return j * (cells + 1) + i + 1; };
  for (i32 j = 0; j < cells; ++j) {
    for (i32 i = 0; i < cells; ++i) {
      const i32 a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
      if (coin(gen)) {
        s.t.insert(s.t.end(), {a, c, d, a, d, b});
      } else {
        s.t.insert(s.t.end(), {a, c, b, b, c, d});
      }
    }
  }
  s.nt = 2 * cells * cells;
  s.nb.assign(s.t.size(), 0);
  tarvik::TIN_BUILD_NEIGHBOURS(s.t.data(), s.nt, s.nb.data());
  // Clockwise: up the left side, along the top, down the right, back.
  for (i32 j = 0; j <= cells; ++j) s.ol.push_back(id(0, j));
  for (i32 i = 1; i <= cells; ++i) s.ol.push_back(id(i, cells));
  for (i32 j = cells - 1; j >= 0; --j) s.ol.push_back(id(cells, j));
  for (i32 i = cells - 1; i >= 0; --i) s.ol.push_back(id(i, 0));
  return s;
}

// The rolling ground: hills of a few hundred metres with a shorter ripple.
inline f64 ground(f64 x, f64 y) {
  return 30.0 * std::sin(x / 90.0) * std::cos(y / 110.0) + 8.0 * std::sin(x / 23.0 + y / 31.0);
}
// A design surface that crosses the ground along many winding lines.
inline f64 design(f64 x, f64 y) { return 25.0 * std::cos(x / 130.0 + y / 70.0) + 0.01 * (x - y); }

struct Pair {
  Terrain a, b;
};

// A of about `tris` triangles (seed 7, heights za) and B with one cell more
// a side (seed 8, heights zb), both with ld rows.
template <class ZA, class ZB>
Pair terrain_pair(i32 tris, ZA za, ZB zb, i32 ld = 3) {
  const i32 cells = static_cast<i32>(std::lround(std::sqrt(tris / 2.0)));
  Pair p;
  p.a = terrain(cells, 7, za, ld);
  p.b = terrain(cells + 1, 8, zb, ld);
  return p;
}

// The pair of about `tris` triangles each, heights ZA and ZB, built at the
// first call for its size and kept for the rest of the run.
template <auto ZA, auto ZB, i32 Ld = 3>
const Pair& surfaces(i32 tris) {
  static std::map<i32, Pair> built;
  Pair& p = built[tris];
  if (p.a.nt == 0) p = terrain_pair(tris, ZA, ZB, Ld);
  return p;
}

#ifdef TARVIK_BENCH_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

// The same surface as a CGAL mesh (a three-row point table).
inline Mesh mesh_of(const Terrain& s) {
  Mesh m;
  std::vector<Mesh::Vertex_index> v(s.n);
  for (i32 i = 0; i < s.n; ++i)
    v[i] = m.add_vertex(Kernel::Point_3(s.pt[3 * i], s.pt[3 * i + 1], s.pt[3 * i + 2]));
  // CGAL's faces turn counter-clockwise seen from above.
  for (i32 k = 0; k < s.nt; ++k)
    m.add_face(v[s.t[3 * k] - 1], v[s.t[3 * k + 2] - 1], v[s.t[3 * k + 1] - 1]);
  return m;
}
#endif

}  // namespace bench_pair
