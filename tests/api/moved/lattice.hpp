// The figure the surface families share: a jittered lattice of 6 x 6 points
// 10 apart with rolling heights, and its TIN, triangulated once at the
// origin. Its hull holds thin triangles (three boundary points nearly on
// one line) that a copy moving each point by up to 0.5 may turn over: every
// TIN made here is kept turning (harness.hpp), its copies drawn again until
// none does.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "api/moved/harness.hpp"

namespace moved {

constexpr int kSide = 6;
constexpr int kN = kSide * kSide;
constexpr int kCap = kN + 4;  // room for the triangulation's corner points

// The points as pt[3, kCap] (x, y, z), the last four columns free.
inline std::vector<double> lattice() {
  std::vector<double> pt(3 * kCap, 0.0);
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      const int k = j * kSide + i;
      const double x = 10.0 * i + 0.37 * std::sin(1.3 * k), y = 10.0 * j + 0.41 * std::cos(0.7 * k);
      pt[3 * k] = x;
      pt[3 * k + 1] = y;
      pt[3 * k + 2] = 20.0 + 0.3 * x - 0.2 * y + 4.0 * std::sin(x / 17.0) * std::cos(y / 13.0);
    }
  return pt;
}

// A TIN: triangles and neighbours [3, nt] and its hull as one closed ring
// of point numbers.
struct Tin {
  std::vector<int32_t> t, nb, hull;
  int32_t nt = 0;
};

// The Delaunay TIN of the n points of pt[3, *] over their hull (the table
// needs room for four more points).
inline Tin triangulate(std::vector<double> pt, int32_t n) {
  Tin r;
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nmax = int32_t(pt.size() / 3), nbxy = -1,
                nbmax = 200, ncell = 64, ntmax = 200;
  int32_t nbnd = 0, nt = 0;
  const std::size_t cap = pt.size() / 3;
  std::vector<int8_t> fl(cap, 0);
  std::vector<int32_t> bnd(nbmax), cell(ncell), next(cap), t(3 * ntmax), nb(3 * ntmax),
      w(2 * nbmax);
  std::vector<double> g(12);
  const double bxy = 0, tol = 1e-6;
  if (QX_JZ_TRI(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, fl.data(), &bxy, &nbxy, bnd.data(), &nbnd,
                &nbmax, cell.data(), &ncell, next.data(), g.data(), &tol, nullptr, t.data(),
                nb.data(), &nt, &ntmax, w.data()) != 0) {
    ADD_FAILURE() << "a figure does not triangulate";
  }
  r.t.assign(t.begin(), t.begin() + 3 * nt);
  r.nb.assign(nb.begin(), nb.begin() + 3 * nt);
  r.hull.assign(bnd.begin(), bnd.begin() + nbnd);
  r.nt = nt;
  // Its jittered copies keep every triangle turning as here.
  Figure f;
  for (int32_t k = 0; k < n; ++k)
    f.xy.insert(f.xy.end(), {pt[3 * std::size_t(k)], pt[3 * std::size_t(k) + 1]});
  f.t = r.t;
  keep_turning(std::move(f));
  return r;
}

// The lattice's TIN.
inline const Tin& tin() {
  static const Tin k = triangulate(lattice(), kN);
  return k;
}

// A point table of 3 values a point, x and y first; count as in Records.
inline Records table(int at, int count) { return {at, 3, {{1, 2}}, count}; }

}  // namespace moved
