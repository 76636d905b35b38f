// A Delaunay TIN of a point cloud in the three-row holder support::Tin, made
// by the library's grid-ordered triangulation (the tests that use it judge
// what is done to the TIN afterwards, not the triangulation), with spare
// room for points and triangles. Needs the tin subsystem.
#pragma once

#include <vector>

#include "support/corpus.hpp"
#include "support/tin.hpp"
#include "tin/construct/grid_tri.hpp"

namespace support {

// The TIN of the points xy (x, y pairs) with heights z(x, y), room for
// extra_points more points and extra_tris more triangles, linked. The four
// corner points of the triangulation stay beyond the points (not counted).
template <class Height>
Tin delaunay_tin(const std::vector<f64>& xy, Height z, i32 extra_points, i32 extra_tris) {
  Tin g;
  const i32 n = static_cast<i32>(xy.size() / 2);
  for (i32 i = 0; i < n; ++i) g.add_point(xy[2 * i], xy[2 * i + 1], z(xy[2 * i], xy[2 * i + 1]));
  std::vector<i8> fl(n + 4 + extra_points, 0);
  g.pt.resize(3 * static_cast<size_t>(n + 4 + extra_points), 0.0);
  g.reserve_tris(2 * n + 10 + extra_tris);
  tarvik::TIN_TRIANGULATE_SIMPLE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n, fl.data(), 0.0001, 5, 3,
                                 g.t.data(), g.nb.data(), g.nt, g.capacity(), nullptr);
  // The corner points are not part of the cloud: the table ends at n again,
  // with room behind it.
  for (i32 i = n + 1; i <= n + 4; ++i) g.x(i) = g.y(i) = g.z(i) = 0.0;
  g.pt.resize(3 * static_cast<size_t>(n));
  g.pt.resize(3 * static_cast<size_t>(n + extra_points), 0.0);
  return g;
}

}  // namespace support
