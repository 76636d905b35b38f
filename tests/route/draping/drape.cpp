// The winding test of the draping against clockwise and counter-clockwise
// rings (inside, outside, on an edge, at a vertex, level with a horizontal
// edge inside and beyond it), and the grid heights against TIN_Z_AT.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "route/draping/surface_z.hpp"
#include "route/route.hpp"
#include "support/corpus.hpp"
#include "support/delaunay_tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_route_draping_drape {

namespace {

using tarvik::f64;
using tarvik::i32;

TEST(route_draping, ring_winding_test) {
  // Points 1..4: the square (-1,-1), (-1,11), (11,11), (11,-1).
  const std::vector<f64> p = {-1, -1, -1, 11, 11, 11, 11, -1};
  const std::vector<i32> cw = {1, 2, 3, 4, 1}, ccw = {1, 4, 3, 2, 1};
  struct Case {
    f64 x, y;
    i32 cw, ccw;
  };
  const Case cases[] = {
      {5, 5, 1, 0},    // inside: only a clockwise ring holds it
      {20, 5, 0, 0},   // outside
      {5, 11, 2, 2},   // on the top edge
      {11, 3, 2, 2},   // on the right edge
      {11, 11, 2, 2},  // at a vertex
      {20, 11, 0, 0},  // level with the top edge, beyond it
      {-5, -1, 0, 0},  // level with the bottom edge, before it
      {5, 11.00005, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tarvik::DRZ_RING_WINDING_TEST(cw.data(), 1, 5, p.data(), 2, 1, 2, c.x, c.y, 0.0),
              c.cw)
        << c.x << " " << c.y;
    EXPECT_EQ(tarvik::DRZ_RING_WINDING_TEST(ccw.data(), 1, 5, p.data(), 2, 1, 2, c.x, c.y, 0.0),
              c.ccw)
        << c.x << " " << c.y;
  }
  // A hole: a counter-clockwise ring inside the clockwise one.
  std::vector<f64> q = p;
  q.insert(q.end(), {4, 4, 6, 4, 6, 6, 4, 6});
  const std::vector<i32> holed = {1, 2, 3, 4, 1, 0, 5, 6, 7, 8, 5};
  EXPECT_EQ(tarvik::DRZ_RING_WINDING_TEST(holed.data(), 1, 11, q.data(), 2, 1, 2, 5, 5, 0.0), 0);
  EXPECT_EQ(tarvik::DRZ_RING_WINDING_TEST(holed.data(), 1, 11, q.data(), 2, 1, 2, 2, 5, 0.0), 1);
}

TEST(route_draping, grid_heights_equal_tin_z_at) {
  const support::Tin g = support::delaunay_tin(
      support::uniform_cloud(600, 100.0, 9).xy, [](f64 x, f64 y) { return x * y / 50.0; }, 0, 0);
  const tarvik::SurfaceZ s(g.t.data(), g.nt, g.pt.data(), 3, 1, 2, 3);
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<f64> u(-20.0, 120.0);
  for (i32 k = 0; k < 2000; ++k) {
    // Now and then exactly at a vertex.
    f64 x = u(gen), y = u(gen);
    if (k % 5 == 0) x = g.x(1 + k % g.npoints()), y = g.y(1 + k % g.npoints());
    i32 t = 0;
    const f64 plain = tarvik::TIN_Z_AT(g.t.data(), g.nt, g.pt.data(), 3, 1, 2, 3, x, y, t);
    EXPECT_EQ(s.at(x, y), plain) << x << " " << y;
  }
}

}  // namespace

}  // namespace tarvik::test_route_draping_drape
