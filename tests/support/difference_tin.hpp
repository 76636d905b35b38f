// A TIN with a difference row, as the comparison by height difference
// works on it: rows x, y, z and D of a four-row point table, with room for
// points and triangles to be added; and the small TIN of coinciding
// corners that the zero-line and zero-region tests collapse.
#pragma once

#include <vector>

#include "support/tin.hpp"

namespace support {

struct DiffTin {
  static constexpr i32 LD = 4, IX = 1, IY = 2, IZ = 3, ID = 4;
  std::vector<f64> pt;
  std::vector<i32> t, nb;
  i32 n = 0, nmax = 0, nt = 0, ntmax = 0;

  // The points and linked triangles of g (its heights as z), row D from
  // d(x, y, z), with room for extra points and triangles.
  template <class F>
  DiffTin(const Tin& g, F d, i32 extra_points, i32 extra_tris) {
    Tin h = g;
    h.link();
    n = h.npoints();
    nmax = n + extra_points;
    pt.assign(4 * static_cast<size_t>(nmax), 0.0);
    for (i32 v = 1; v <= n; ++v) {
      x(v) = h.x(v), y(v) = h.y(v), z(v) = h.z(v);
      D(v) = d(h.x(v), h.y(v), h.z(v));
    }
    nt = h.nt;
    ntmax = nt + extra_tris;
    t.assign(h.t.begin(), h.t.begin() + 3 * nt);
    nb.assign(h.nb.begin(), h.nb.begin() + 3 * nt);
    t.resize(3 * static_cast<size_t>(ntmax), 0);
    nb.resize(3 * static_cast<size_t>(ntmax), 0);
  }
  f64& x(i32 v) { return pt[4 * (v - 1)]; }
  f64& y(i32 v) { return pt[4 * (v - 1) + 1]; }
  f64& z(i32 v) { return pt[4 * (v - 1) + 2]; }
  f64& D(i32 v) { return pt[4 * (v - 1) + 3]; }
  f64 x(i32 v) const { return pt[4 * (v - 1)]; }
  f64 y(i32 v) const { return pt[4 * (v - 1) + 1]; }
  f64 z(i32 v) const { return pt[4 * (v - 1) + 2]; }
  f64 D(i32 v) const { return pt[4 * (v - 1) + 3]; }
  i32 T(i32 k, i32 tri) const { return t[3 * (tri - 1) + (k - 1)]; }
  TinView view() const { return TinView{pt.data(), LD, IX, IY, t.data(), nb.data(), nt}; }
};

// A tiny triangle (5, 6, 7) about the centre of the unit square 1, 2, 3, 4
// (corners 6 and 7 within 1e-5 of 5), ringed by triangles that each have two
// of its corners; not linked.
inline Tin tiny_triangle_in_square() {
  Tin t;
  t.add_point(0, 0);
  t.add_point(0, 1);
  t.add_point(1, 1);
  t.add_point(1, 0);
  t.add_point(0.5, 0.5);
  t.add_point(0.5, 0.50001);
  t.add_point(0.50001, 0.5);
  for (const auto& c : std::vector<std::vector<i32>>{
           {5, 6, 7}, {1, 2, 6}, {1, 6, 5}, {2, 3, 6}, {3, 7, 6}, {3, 4, 7}, {4, 5, 7}, {4, 1, 5}})
    t.add_tri(c[0], c[1], c[2]);
  return t;
}

}  // namespace support
