// The walk's point location read off a grid of the triangles: wherever the
// grid decides, the triangle TIN_WALK_LOCATE gives (0 where it finds none or
// names the nearest triangle outside the surface); points of cells not
// marked, or outside the grid's region, are left to the walk.
#include "tin/query/walk_grid.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/delaunay_tin.hpp"
#include "support/tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_walk_grid {

using namespace support;

namespace {

TEST(WalkGrid, AgreesWithTheWalk) {
  // A Delaunay TIN of jittered lattice points (some exactly on edges and
  // vertices), queried at its vertices, edge midpoints, random points and
  // points outside it, at the origin and on the national grid.
  std::mt19937 gen(17);
  for (const f64 o : {0.0, 1.0}) {
    std::vector<f64> xy;
    std::uniform_real_distribution<f64> jit(-0.3, 0.3);
    for (i32 j = 0; j < 30; ++j)
      for (i32 i = 0; i < 30; ++i)
        xy.insert(xy.end(), {o * 5e5 + i + (i % 3 == 0 ? 0.0 : jit(gen)),
                             o * 5e6 + j + (j % 4 == 0 ? 0.0 : jit(gen))});
    const Tin tin = delaunay_tin(
        xy, [](f64, f64) { return 0.0; }, 0, 0);
    std::vector<std::array<f64, 2>> queries;
    std::uniform_real_distribution<f64> u(-3.0, 32.0);
    for (i32 k = 0; k < 2000; ++k) queries.push_back({o * 5e5 + u(gen), o * 5e6 + u(gen)});
    for (i32 t = 1; t <= tin.nt; ++t) {
      const i32 a = tin.T(1, t), b = tin.T(2, t);
      queries.push_back({tin.x(a), tin.y(a)});
      queries.push_back({(tin.x(a) + tin.x(b)) / 2, (tin.y(a) + tin.y(b)) / 2});
    }
    TriGrid grid;
    ASSERT_TRUE(grid.begin(tin.pt.data(), 3, 1, 2, tin.t.data(), tin.nt, o * 5e5 - 2, o * 5e6 - 2,
                           o * 5e5 + 31, o * 5e6 + 31, 0.001, 0));
    // Every query's cell marked but the last hundred's.
    for (size_t k = 0; k + 100 < queries.size(); ++k) grid.occupy(queries[k][0], queries[k][1]);
    ASSERT_TRUE(grid.file_all());
    i32 decided = 0;
    for (size_t k = 0; k < queries.size(); ++k) {
      const f64 x = queries[k][0], y = queries[k][1];
      const i32 g = walk_locate_by_grid(grid, tin.pt.data(), 3, 1, 2, tin.t.data(), x, y, 0.001);
      i32 code = 0;
      const i32 w = TIN_WALK_LOCATE(tin.pt.data(), 3, 1, 2, tin.t.data(), tin.nb.data(), tin.nt, x,
                                    y, code, 0.001);
      if (g < 0) continue;
      if (k < 1900) ++decided;
      EXPECT_EQ(g, w > 0 ? w : 0) << k;
    }
    // Points at vertices and on edges may have several triangles a walk can
    // end in; the grid decides nearly all other marked points.
    EXPECT_GT(decided, 1500);
  }
}

}  // namespace

}  // namespace tarvik::test_tin_query_walk_grid
