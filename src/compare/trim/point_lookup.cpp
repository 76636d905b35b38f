// The grid of the point lookup: about four points per cell; a lookup reads
// the cells that the box of side 2 tol around the point meets.
#include "compare/trim/point_lookup.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Below this many points the plain scan is as fast as the grid.
constexpr i32 kLookupMin = 256;
// Points per cell.
constexpr i32 kPointsPerCell = 4;

}  // namespace

PointLookup::PointLookup(const f64* P, i32 n, i32 ix, i32 iy, i32 n0, f64 tol)
    : P_(P), n_(n), ix_(ix), iy_(iy), n0_(n0), tol_(tol) {
  if (n0 < kLookupMin || !std::isfinite(tol) || !(tol >= 0.0)) return;
  const Mat<const f64> pt(P, n, n0);
  f64 xmin = pt(ix, 1), xmax = xmin, ymin = pt(iy, 1), ymax = ymin;
  for (i32 i = 1; i <= n0; ++i) {
    const f64 x = pt(ix, i), y = pt(iy, i);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    xmin = std::fmin(xmin, x);
    xmax = std::fmax(xmax, x);
    ymin = std::fmin(ymin, y);
    ymax = std::fmax(ymax, y);
  }
  const f64 w = xmax - xmin, h = ymax - ymin;
  if (!std::isfinite(w) || !std::isfinite(h)) return;
  const i32 ncells = n0 / kPointsPerCell;
  grid_axes(xmin, ymin, w, h, ncells, ax_, ay_);
  const i32 ncx = ax_.cells;
  ok_ = cells_.build(ncx * ay_.cells, n0, n0, [&](i32 i, auto emit) {
    emit(ay_.cell(pt(iy, i)) * ncx + ax_.cell(pt(ix, i)));
  });
}

void PointLookup::find_or_add(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32& count, i32 capacity,
                              f64 x, f64 y, f64 z, f64 tol, i32& index) const {
  // Only the table, rows and tolerance the grid was built for are indexed.
  if (!ok_ || P != P_ || n != n_ || ix != ix_ || iy != iy_ || tol != tol_ || count < n0_ ||
      capacity < n0_) {
    PTB_FIND_OR_ADD(P, n, ix, iy, iz, count, capacity, x, y, z, tol, index);
    return;
  }
  const Mat<const f64> pt(P, n, count);
  // A point within tol on both axes lies in the box [x - tol, x + tol] x
  // [y - tol, y + tol]; its cells hold every candidate, ascending per cell.
  i32 best = 0;
  const i32 c0 = ax_.cell(x - tol), c1 = ax_.cell(x + tol);
  const i32 r0 = ay_.cell(y - tol), r1 = ay_.cell(y + tol);
  for (i32 r = r0; r <= r1; ++r)
    for (i32 c = c0; c <= c1; ++c) {
      const i32 cell = r * ax_.cells + c;
      for (const i32* e = cells_.begin(cell); e != cells_.end(cell); ++e) {
        if (best != 0 && *e >= best) break;
        if (PLN_SAME_POINT(pt(ix, *e), pt(iy, *e), x, y, tol, tol) == 1) {
          best = *e;
          break;
        }
      }
    }
  if (best != 0) {
    index = best;
    return;
  }
  PTB_FIND_OR_ADD_FROM(P, n, ix, iy, iz, n0_ + 1, count, capacity, x, y, z, tol, index);
}

}  // namespace tarvik
