// The vertex-to-triangle index kept current through rewrites, and the
// neighbour table of a table too large for the sorted edges, against an
// independent edge matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "support/tin.hpp"
#include "tin/query/vertex_tris.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_vertex_tris {

using namespace support;

namespace {

std::vector<i32> scan_triangles_of(const Tin& g, i32 v) {
  std::vector<i32> s;
  for (i32 t = 1; t <= g.nt; ++t)
    if (g.T(1, t) == v || g.T(2, t) == v || g.T(3, t) == v) s.push_back(t);
  return s;
}

std::vector<i32> indexed_triangles_of(const VertexTris& x, i32 v) {
  std::vector<i32> s(64, 0);
  s.resize(x.triangles_of(v, s.data(), 64));
  return s;
}

}  // namespace

TEST(VertexTris, FollowsRewrittenColumns) {
  Tin g = grid(6, 5, 1.0);
  VertexTris x;
  ASSERT_TRUE(x.build(g.t.data(), g.nt, g.npoints()));
  for (i32 v = 1; v <= g.npoints(); ++v)
    EXPECT_EQ(indexed_triangles_of(x, v), scan_triangles_of(g, v)) << v;
  // Rewrite a few columns (a flip of each square's diagonal) as a rebuild
  // would: out of the index before, back in after.
  std::mt19937 gen(1);
  for (i32 r = 0; r < 20; ++r) {
    const i32 sq = static_cast<i32>(gen() % 30);
    const i32 t1 = 2 * sq + 1, t2 = 2 * sq + 2;
    const i32 a = g.T(1, t1), c = g.T(2, t1), b = g.T(3, t1), d = g.T(2, t2);
    x.remove(t1);
    x.remove(t2);
    g.T(1, t1) = a;
    g.T(2, t1) = d;
    g.T(3, t1) = b;
    g.T(1, t2) = b;
    g.T(2, t2) = d;
    g.T(3, t2) = c;
    x.add(t1);
    x.add(t2);
  }
  for (i32 v = 1; v <= g.npoints(); ++v)
    EXPECT_EQ(indexed_triangles_of(x, v), scan_triangles_of(g, v)) << v;
  // A vertex outside the range given cannot be indexed.
  VertexTris y;
  EXPECT_FALSE(y.build(g.t.data(), g.nt, 3));
}

TEST(BuildNeighbours, LargeTablesMatchTheEdgeMatching) {
  // 2 x 500 x 501 triangles, beyond the sorted edges' storage, with some
  // columns deleted.
  Tin g = grid(500, 501, 1.0);
  ASSERT_GT(g.nt, 500000);
  for (i32 t = 7; t <= g.nt; t += 1013) g.T(1, t) = -g.T(1, t);
  // The reference: each directed edge of a live triangle looked up reversed
  // in the sorted list of all of them.
  std::vector<std::array<i32, 4>> e;  // from, to, triangle, slot opposite
  for (i32 t = 1; t <= g.nt; ++t) {
    if (g.T(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) e.push_back({g.T(k % 3 + 1, t), g.T((k + 1) % 3 + 1, t), t, k});
  }
  std::sort(e.begin(), e.end());
  std::vector<i32> want(3 * static_cast<size_t>(g.nt), 0);
  for (const auto& d : e) {
    const std::array<i32, 4> probe = {d[1], d[0], 0, 0};
    const auto it = std::lower_bound(e.begin(), e.end(), probe);
    if (it != e.end() && (*it)[0] == d[1] && (*it)[1] == d[0])
      want[3 * (d[2] - 1) + d[3] - 1] = (*it)[2];
  }
  std::vector<i32> nb(3 * static_cast<size_t>(g.nt), -1);
  EXPECT_EQ(TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, nb.data()), 0);
  EXPECT_EQ(nb, want);
}

}  // namespace tarvik::test_tin_query_vertex_tris
