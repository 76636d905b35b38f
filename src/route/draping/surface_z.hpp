// Heights of many points on one TIN by the rule of TIN_Z_AT (the first live
// triangle in table order that holds the point or has a vertex on it, else
// the triangle with the nearest centroid), found through a grid of the
// triangles' boxes instead of a scan of the table for every point.
#pragma once

#include "route/profiles/tri_grid.hpp"
#include "route/route.hpp"

namespace tarvik {

class SurfaceZ {
 public:
  // The TIN must stay unchanged while heights are asked (its point table may
  // grow). Without a height row (IZ < 1) nothing is built. When the grid cannot be had every height is TIN_Z_AT's own.
  SurfaceZ(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ);
  // TIN_Z_AT(T, NT, PT, LD, IX, IY, IZ, x, y, t) without its t.
  f64 at(f64 x, f64 y) const;

 private:
  const i32* T_;
  i32 NT_;
  const f64* PT_;
  i32 LD_, IX_, IY_, IZ_;
  ProfileTriGrid grid_;
  bool ok_ = false;
};

}  // namespace tarvik
