// A TIN with a difference row, as the comparison by height difference
// works on it: rows x, y, z and D of a four-row point table, with room for
// points and triangles to be added.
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

}  // namespace support
