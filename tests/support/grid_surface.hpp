// A square grid surface as the two-surface exports take one (regions and
// volumes, height differences, section areas): k x k square cells over
// [0, 10]^2, each cut by a diagonal into two clockwise triangles, linked by
// edge matching, with its clockwise outline, in plain arrays with room to
// grow. The row numbers, counts and capacities are members, so that a call
// passes them by address and an argument check can spoil any one of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/table_view.hpp"
#include "support/tin.hpp"

namespace support {

struct GridSurface {
  std::vector<f64> pt;         // PT[rows, nmax]: x, y, z, then rows of zeros
  std::vector<i32> t, nb, ol;  // T, NB[3, ntmax]; the outline, olcap entries
  i32 k = 0, rows = 3;
  bool other_diagonal = false;
  i32 n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, olcap = 0, ld = 3, ix = 1, iy = 2, iz = 3;

  // Point (i, j), 0 <= i, j <= k, is (10 i / k, 10 j / k, z(x, y)), number
  // j (k + 1) + i + 1. Cell (i, j) holds two triangles, in the order of the
  // cells (i first): cut from point (i, j) to (i + 1, j + 1), or with
  // other_diagonal from (i + 1, j) to (i, j + 1). The point table has `rows`
  // rows (3 or more) and room for extra_points more points, the triangle
  // and link tables room for extra_tris more triangles, the outline list
  // outline_cap entries (at least the outline's own).
  template <class Z>
  GridSurface(i32 cells, const Z& z, bool other, i32 table_rows, i32 extra_points, i32 extra_tris,
              i32 outline_cap = 0)
      : k(cells), rows(table_rows), other_diagonal(other), ld(table_rows) {
    const f64 h = 10.0 / k;
    n = (k + 1) * (k + 1);
    nmax = n + extra_points;
    pt.assign(static_cast<size_t>(rows) * nmax, 0.0);
    const auto p = points();
    for (i32 j = 0; j <= k; ++j) {
      for (i32 i = 0; i <= k; ++i) {
        const i32 v = id(i, j);
        p.x(v) = i * h;
        p.y(v) = j * h;
        p.z(v) = z(i * h, j * h);
      }
    }
    nt = 2 * k * k;
    ntmax = nt + extra_tris;
    t.assign(3 * static_cast<size_t>(ntmax), 0);
    const tarvik::Mat<i32> T(t.data(), 3, ntmax);
    i32 u = 0;
    const auto put = [&](i32 a, i32 b, i32 c) {
      ++u;
      T(1, u) = a;
      T(2, u) = b;
      T(3, u) = c;
    };
    for (i32 j = 0; j < k; ++j) {
      for (i32 i = 0; i < k; ++i) {
        const i32 a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
        if (other_diagonal) {
          put(a, c, b);
          put(b, c, d);
        } else {
          put(a, c, d);
          put(a, d, b);
        }
      }
    }
    const std::vector<i32> links = map_neighbours(t, nt);
    nb.assign(3 * static_cast<size_t>(ntmax), 0);
    std::copy(links.begin(), links.end(), nb.begin());
    // Clockwise: up the left side, along the top, down the right, back.
    for (i32 j = 0; j <= k; ++j) ol.push_back(id(0, j));
    for (i32 i = 1; i <= k; ++i) ol.push_back(id(i, k));
    for (i32 j = k - 1; j >= 0; --j) ol.push_back(id(k, j));
    for (i32 i = k - 1; i >= 0; --i) ol.push_back(id(i, 0));
    nol = static_cast<i32>(ol.size());
    olcap = std::max(outline_cap, nol);
    ol.resize(static_cast<size_t>(olcap), 0);
  }

  i32 id(i32 i, i32 j) const { return j * (k + 1) + i + 1; }
  // The point table over its whole storage (whatever a test has set ld,
  // n or nmax to).
  tarvik::PointView<f64> points() {
    return {pt.data(), rows, 1, 2, 3, static_cast<tarvik::i64>(pt.size() / rows)};
  }
  tarvik::PointView<const f64> points() const {
    return {pt.data(), rows, 1, 2, 3, static_cast<tarvik::i64>(pt.size() / rows)};
  }
  f64 x(i32 v) const { return points().x(v); }
  f64 y(i32 v) const { return points().y(v); }
  f64 z(i32 v) const { return points().z(v); }
  // Row r of point v, for the rows past z.
  f64 row(i32 r, i32 v) const { return points()(r, v); }
  // Vertex s and link s of triangle u, over the whole triangle table.
  i32 T(i32 s, i32 u) const { return tarvik::Mat<const i32>(t.data(), 3, capacity())(s, u); }
  i32 NB(i32 s, i32 u) const { return tarvik::Mat<const i32>(nb.data(), 3, capacity())(s, u); }
  i32 capacity() const { return static_cast<i32>(t.size() / 3); }
};

}  // namespace support
