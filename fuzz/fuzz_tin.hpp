// A valid TIN made by the library itself from byte-derived points, and the
// ways a caller might corrupt its tables afterwards.
#pragma once

#include <cstdint>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace fuzz {

struct Tin {
  Input::Rows r{};
  int32_t n = 0;        // points in the table (the triangulation may add none)
  Array<double> pt{0};  // [stride, n]
  int32_t nt = 0;
  Array<int32_t> t{0};     // [3, nt], exactly
  Array<int32_t> nb{0};    // [3, nt], exactly
  bool corrupted = false;  // corrupt() has changed the tables

  int32_t& v(int32_t k, int32_t j) { return at(t, 3, k, j); }
  int32_t& link(int32_t k, int32_t j) { return at(nb, 3, k, j); }
};

// Triangulates up to `most` points (no boundary, the hull or all of them)
// with QX_JZ_TRI. The point table keeps its exact size n afterwards (the
// corner points the triangulation writes past the last point are cut off,
// and no triangle uses them); t and nb have exactly nt columns.
inline Tin make_tin(Input& in, bool with_z, int32_t most) {
  Tin tin;
  Input::Rows r = in.rows(with_z, false);
  const int32_t n0 = in.range(0, most);
  const int32_t nmax = n0 + 4;
  Array<double> pt(static_cast<int64_t>(r.stride) * nmax);
  fill_points(in, pt, r, 1, n0, false);
  Array<int8_t> fl(nmax);
  const int32_t nbmax = 2 * n0 + 16, ncell = n0 / 5 + 4, ntmax = 2 * nmax + 8;
  Array<int32_t> bnd(nbmax), cell(ncell), next(nmax), w(2 * nbmax);
  Array<int32_t> t(3 * ntmax), nb(3 * ntmax);
  Array<double> g(12);
  const int32_t nbxy = in.coin() ? 0 : -1;
  const double tol = 0.001;
  int32_t n = n0, nbnd = 0, nt = 0;
  const int32_t rc = QX_JZ_TRI(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, &nmax, fl.data(), nullptr,
                               &nbxy, bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(),
                               g.data(), &tol, nullptr, t.data(), nb.data(), &nt, &ntmax, w.data());
  if (rc != 0 || nt < 0) nt = 0;
  tin.r = r;
  tin.n = n;
  tin.pt = Array<double>(static_cast<int64_t>(r.stride) * n);
  for (size_t i = 0; i < tin.pt.size(); ++i) tin.pt[i] = pt[i];
  tin.nt = nt;
  tin.t = Array<int32_t>(3 * static_cast<int64_t>(nt));
  tin.nb = Array<int32_t>(3 * static_cast<int64_t>(nt));
  for (size_t i = 0; i < tin.t.size(); ++i) {
    tin.t[i] = t[i];
    tin.nb[i] = nb[i];
  }
  return tin;
}

// Corrupts a few entries of the triangle and neighbour tables. Vertex
// numbers stay within the point table unless `any_vertex` (for routines
// that read no coordinates or are given the point count): a routine cannot
// know how many points a table of unknown length holds.
inline void corrupt(Input& in, Tin& tin, bool any_vertex) {
  if (tin.nt < 1) return;
  tin.corrupted = true;
  const int32_t times = in.range(1, 4);
  for (int32_t k = 0; k < times; ++k) {
    const int32_t j = in.range(1, tin.nt);
    const int32_t s = in.range(1, 3);
    switch (in.range(0, 7)) {
      case 0:  // deleted triangle
        if (tin.v(1, j) != INT32_MIN) tin.v(1, j) = -tin.v(1, j);
        break;
      case 1:  // repeated vertex
        tin.v(s, j) = tin.v(s % 3 + 1, j);
        break;
      case 2: {  // turned counter-clockwise
        const int32_t a = tin.v(2, j);
        tin.v(2, j) = tin.v(3, j);
        tin.v(3, j) = a;
        break;
      }
      case 3:  // a vertex that names no point
        tin.v(s, j) = any_vertex ? in.hostile_int() : in.pick<int32_t>({0, -1, INT32_MIN});
        break;
      case 4:  // a link past the table
        tin.link(s, j) = in.pick<int32_t>({tin.nt + 1, -tin.nt - 1, INT32_MAX, INT32_MIN, 1 << 30});
        break;
      case 5:  // a self link
        tin.link(s, j) = j;
        break;
      case 6:  // a link to some other triangle, or a negative one
        tin.link(s, j) = in.range(-tin.nt, tin.nt);
        break;
      default:  // another point of the table
        tin.v(s, j) = tin.n >= 1 ? in.range(1, tin.n) : 0;
        break;
    }
  }
}

}  // namespace fuzz
