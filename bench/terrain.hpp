// The terrain TIN of the contour and band benchmarks: 100,489 jittered
// lattice points (317 x 317, 10 units apart), Delaunay-triangulated without
// a boundary (about 200,000 triangles), heights from a rolling analytic
// surface. Built once, outside every timing. Its builder makes the
// trimming benchmark's TINs too.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "tin/construct/aux_insert.hpp"
#include "tin/tin.hpp"

namespace bench_terrain {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

inline constexpr i32 kSide = 317;  // 317^2 = 100,489 points

struct Terrain {
  std::vector<f64> pt;  // [3, n + 4]
  std::vector<i32> tr, nb;
  i32 n = 0, nt = 0;
  f64 zmin = 0, zmax = 0;
  f64 width = 0, height = 0;  // of the box of the points
};

inline f64 height(f64 x, f64 y) {
  return 50.0 * std::sin(x / 150.0) * std::cos(y / 170.0) + 20.0 * std::sin(x / 37.0 + y / 53.0) +
         0.01 * x;
}

// side x side lattice points `spacing` apart, each coordinate moved by up
// to 0.3 of a spacing drawn from gen, Delaunay-triangulated without a
// boundary; heights z(x, y), the triangulator's four frame points
// included.
template <class Z>
Terrain delaunay_terrain(i32 side, f64 spacing, Z z, std::mt19937_64& gen) {
  Terrain s;
  s.n = side * side;
  std::uniform_real_distribution<f64> jit(-0.3, 0.3);
  s.pt.assign(3 * (static_cast<size_t>(s.n) + 4), 0.0);
  i32 p = 0;
  for (i32 j = 0; j < side; ++j) {
    for (i32 i = 0; i < side; ++i, ++p) {
      s.pt[3 * p] = spacing * (i + jit(gen));
      s.pt[3 * p + 1] = spacing * (j + jit(gen));
    }
  }
  std::vector<i8> fl(s.n + 4, 0);
  const i32 ncell = s.n / 5 + 10;
  std::vector<i32> cell(ncell, 0), next(s.n);
  f64 g[12];
  tarvik::TIN_BUILD_POINT_INDEX(s.pt.data(), 3, 1, 2, 0, s.n, fl.data(), cell.data(), ncell,
                                next.data(), g);
  const i32 ntmax = 2 * s.n + 10;
  s.tr.assign(3 * static_cast<size_t>(ntmax), 0);
  s.nb.assign(3 * static_cast<size_t>(ntmax), 0);
  tarvik::TIN_TRIANGULATE_NO_BOUNDARY(s.pt.data(), 3, 1, 2, s.n, fl.data(), s.tr.data(),
                                      s.nb.data(), s.nt, ntmax, cell.data(), next.data(), g);
  s.zmin = 1e300;
  s.zmax = -1e300;
  f64 xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (i32 q = 0; q < s.n + 4; ++q) {
    s.pt[3 * q + 2] = z(s.pt[3 * q], s.pt[3 * q + 1]);
    if (q < s.n) {
      s.zmin = std::fmin(s.zmin, s.pt[3 * q + 2]);
      s.zmax = std::fmax(s.zmax, s.pt[3 * q + 2]);
      xmin = std::fmin(xmin, s.pt[3 * q]);
      xmax = std::fmax(xmax, s.pt[3 * q]);
      ymin = std::fmin(ymin, s.pt[3 * q + 1]);
      ymax = std::fmax(ymax, s.pt[3 * q + 1]);
    }
  }
  s.width = xmax - xmin;
  s.height = ymax - ymin;
  return s;
}

inline const Terrain& terrain() {
  static const Terrain t = [] {
    std::mt19937_64 gen(99);
    return delaunay_terrain(kSide, 10.0, height, gen);
  }();
  return t;
}

}  // namespace bench_terrain
