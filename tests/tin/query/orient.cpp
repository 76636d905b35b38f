// Turning triangle tables clockwise, and the neighbour table through the
// vertex-slot index, checked against edge matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/tin.hpp"
#include "tin/query/links.hpp"
#include "tin/query/orient.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_orient {

using support::grid;
using support::grid3;
using support::kGrid3Nb;
using support::Tin;

namespace {

// Neighbours through the vertex index with a work table of wsize entries
// (plus a guard entry that must stay untouched).
std::vector<i32> by_vertex(const std::vector<i32>& t, i32 nt, i32 n, i32 wsize) {
  std::vector<i32> nb(3 * nt + 1, -77);
  std::vector<i32> w(std::max(wsize, 0) + 1, -55);
  EXPECT_EQ(TIN_NEIGHBOURS_BY_VERTEX(t.data(), nt, n, nb.data(), w.data(), wsize), 0);
  EXPECT_EQ(nb.back(), -77) << "wrote past NT";
  EXPECT_EQ(w.back(), -55) << "wrote past WSIZE";
  nb.pop_back();
  return nb;
}

std::vector<i32> by_scan(const std::vector<i32>& t, i32 nt) {
  std::vector<i32> nb(3 * nt, -77);
  TIN_BUILD_NEIGHBOURS_plain(t.data(), nt, nb.data());
  return nb;
}

}  // namespace

TEST(OrientAndLink, TurnsCounterClockwiseTriangles) {
  // Square (0,0), (0,1), (1,1), (1,0) as points 1..4; triangle 2 arrives
  // counter-clockwise. Points 5..7 lie on a line; point 8 is above it.
  Tin g;
  for (auto [x, y] : {std::pair{0.0, 0.0},
                      {0.0, 1.0},
                      {1.0, 1.0},
                      {1.0, 0.0},
                      {2.0, 0.0},
                      {3.0, 0.0},
                      {4.0, 0.0},
                      {3.0, 5.0}})
    g.add_point(x, y);
  g.add_tri(1, 2, 3);
  g.add_tri(1, 4, 3);
  g.add_tri(5, 6, 7);   // zero area: stays as it is
  g.add_tri(-5, 6, 8);  // deleted, counter-clockwise: turned, sign kept
  EXPECT_EQ(
      TIN_ORIENT_AND_LINK(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), g.nt),
      0);
  EXPECT_EQ(g.tri(1), (std::vector<i32>{1, 2, 3}));
  EXPECT_EQ(g.tri(2), (std::vector<i32>{1, 3, 4}));
  EXPECT_EQ(g.tri(3), (std::vector<i32>{5, 6, 7}));
  EXPECT_EQ(g.tri(4), (std::vector<i32>{-5, 8, 6}));
  // Each square triangle names the other across the diagonal 1-3.
  EXPECT_EQ(g.nbr(1), (std::vector<i32>{0, 2, 0}));
  EXPECT_EQ(g.nbr(2), (std::vector<i32>{0, 0, 1}));
  EXPECT_EQ(g.nbr(3), (std::vector<i32>{0, 0, 0}));
  EXPECT_EQ(g.nbr(4), (std::vector<i32>{0, 0, 0}));
}

TEST(VertexIndex, ColumnsAndOverflowMarks) {
  // Vertex 5 of the 3 x 3 grid is used by triangles 1, 2, 4, 5, 7, 8.
  Tin g = grid3();
  const i32 n = 9;
  for (i32 s : {6, 5, 1}) {
    std::vector<i32> w(s * n, -1);
    i32 m = -1;
    TIN_INDEX_COUNT(g.t.data(), g.nt, n, w.data(), s, m);
    std::vector<i32> col5(w.begin() + 4 * s, w.begin() + 5 * s);
    std::vector<i32> want = {1, 2, 4, 5, 7, 8};
    want.resize(s);
    if (s < 6) want[s - 1] = -want[s - 1];  // incomplete: the last slot negated once
    EXPECT_EQ(col5, want) << "s " << s;
    // Points 1 and 9 have two triangles, 3 and 7 one, 2, 4, 6, 8 three.
    const i32 want_m = s == 6 ? 0 : s == 5 ? 1 : 7;
    EXPECT_EQ(m, want_m) << "s " << s;
  }
  // A point with exactly s triangles has a full, complete column.
  std::vector<i32> w(2 * n);
  i32 m = 0;
  TIN_INDEX_COUNT(g.t.data(), g.nt, n, w.data(), 2, m);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[1], 2);  // point 1: triangles 1 and 2, slot 2 positive
  EXPECT_EQ(w[2 * 8 + 0], 7);
  EXPECT_EQ(w[2 * 8 + 1], 8);  // point 9
}

TEST(VertexIndex, AgreesWithEdgeMatchingForEverySlotCount) {
  Tin g = grid3();
  const i32 n = 9;
  // One slot per point makes every column but two overflow; large tables
  // find each edge through its first end.
  for (i32 wsize : {n, n + 1, 2 * n, 3 * n, 5 * n, 6 * n, 7 * n, 1000})
    EXPECT_EQ(by_vertex(g.t, g.nt, n, wsize), kGrid3Nb) << "wsize " << wsize;
}

TEST(VertexIndex, NoSlotPerPointFallsBackToEdgeMatching) {
  // Fewer work entries than points (or no points, or a vertex beyond N) leave
  // the index without a column for some point: the table is then matched by
  // edges, the same result.
  Tin g = grid3();
  for (i32 wsize : {0, 1, 8}) EXPECT_EQ(by_vertex(g.t, g.nt, 9, wsize), kGrid3Nb) << wsize;
  EXPECT_EQ(by_vertex(g.t, g.nt, 0, 100), kGrid3Nb);
  EXPECT_EQ(by_vertex(g.t, g.nt, 8, 100), kGrid3Nb);  // vertex 9 > N
  // No triangles: nothing to do.
  EXPECT_EQ(by_vertex({}, 0, 9, 90), std::vector<i32>{});
}

TEST(VertexIndex, RandomTablesAgreeWithEdgeMatching) {
  // Grids with random diagonals, shuffled triangles and slot rotations,
  // deleted triangles, triangles turned the wrong way (their edges run in the
  // same direction as the neighbour's) and extra triangles on existing edges.
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    const i32 nx = 1 + rng() % 7, ny = 1 + rng() % 7;
    std::vector<bool> falling(nx * ny);
    for (auto&& f : falling) f = rng() % 2;
    Tin g = grid(nx, ny, 1.0, falling);
    const i32 n = g.npoints();
    std::vector<std::vector<i32>> tris;
    for (i32 k = 1; k <= g.nt; ++k) tris.push_back(g.tri(k));
    const i32 extra = rng() % 3;
    for (i32 e = 0; e < extra; ++e) {
      auto tr = tris[rng() % tris.size()];
      tris.push_back({tr[1], tr[0], 1 + static_cast<i32>((tr[2] + 1 + rng() % (n - 1)) % n)});
      if (tris.back()[2] == tr[0] || tris.back()[2] == tr[1]) tris.pop_back();
    }
    std::shuffle(tris.begin(), tris.end(), rng);
    std::vector<i32> t;
    for (auto& tr : tris) {
      std::rotate(tr.begin(), tr.begin() + rng() % 3, tr.end());
      if (rng() % 9 == 0) std::swap(tr[1], tr[2]);  // wrong way round
      if (rng() % 11 == 0) tr[0] = -tr[0];          // deleted
      t.insert(t.end(), tr.begin(), tr.end());
    }
    const i32 nt = static_cast<i32>(tris.size());
    const std::vector<i32> want = by_scan(t, nt);
    for (i32 wsize : {n, 2 * n, 3 * n, 4 * n, 10 * n})
      ASSERT_EQ(by_vertex(t, nt, n, wsize), want) << "round " << round << " wsize " << wsize;
  }
}

TEST(VertexIndex, LargeGrid) {
  // 200 x 200 squares: 80,000 triangles, linked through a table of 8 slots
  // per point, against the map of directed edges.
  Tin g = grid(200, 200, 1.0);
  const i32 n = g.npoints();
  EXPECT_EQ(by_vertex(g.t, g.nt, n, 8 * n), support::map_neighbours(g.t, g.nt));
}

}  // namespace tarvik::test_tin_query_orient
