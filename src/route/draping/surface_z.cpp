#include "route/draping/surface_z.hpp"

#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// The vertex and containment tolerance of the location behind TIN_Z_AT.
constexpr f64 kLocateTol = f32(0.0001f);

}  // namespace

SurfaceZ::SurfaceZ(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ)
    : T_(T), NT_(NT), PT_(PT), LD_(LD), IX_(IX), IY_(IY), IZ_(IZ) {
  // The containment test reaches 2 tol beyond a triangle's box.
  ok_ = IZ >= 1 && NT > 0 && grid_.build(PT, LD, IX, IY, T, NT, 3.0 * kLocateTol);
}

f64 SurfaceZ::at(f64 x, f64 y) const {
  if (ok_) {
    const Mat<const i32> tt(T_, 3, NT_);
    const PointView<const f64> p(PT_, LD_, IX_, IY_);
    const f64 w = kLocateTol;
    const i32 t = grid_.first_at(x, y, [&](i32 j) {
      const i32 a = tt(1, j), b = tt(2, j), c = tt(3, j);
      return PLN_SAME_POINT(x, y, p.x(a), p.y(a), w, w) || PLN_SAME_POINT(x, y, p.x(b), p.y(b), w, w) ||
             PLN_SAME_POINT(x, y, p.x(c), p.y(c), w, w) ||
             TIN_POINT_IN_TRI(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c), x, y, w) != 0;
    });
    if (t != 0) return TIN_TRI_PLANE_Z(T_, PT_, LD_, IX_, IY_, IZ_, x, y, t);
  }
  // Off the surface (the nearest centroid) or without the grid.
  i32 t = 0;
  return TIN_Z_AT(T_, NT_, PT_, LD_, IX_, IY_, IZ_, x, y, t);
}

}  // namespace tarvik
