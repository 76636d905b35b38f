// Neighbour tables, edge search, deletion with relinking, and the walks
// around a vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/tin.hpp"
#include "tin/query/links.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_links {

using support::grid3;
using support::kGrid3Nb;
using support::Tin;

namespace {

using Builder = i32 (*)(const i32*, i32, i32*);
constexpr Builder kBuilders[] = {TIN_BUILD_NEIGHBOURS, TIN_BUILD_NEIGHBOURS_plain};

// Builds with both versions into tables pre-filled with junk plus one sentinel
// column, checks that they agree and wrote nothing past NT, returns the table.
std::vector<i32> build_both(const std::vector<i32>& t, i32 nt) {
  std::vector<i32> out[2];
  for (int v = 0; v < 2; ++v) {
    out[v].assign(3 * nt + 3, -77);
    EXPECT_EQ(kBuilders[v](t.data(), nt, out[v].data()), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[v][3 * nt + i], -77) << "wrote past NT";
    out[v].resize(3 * nt);
  }
  EXPECT_EQ(out[0], out[1]);
  return out[0];
}

}  // namespace

TEST(BuildNeighbours, GridAndSquares) {
  Tin g = grid3();
  EXPECT_EQ(build_both(g.t, g.nt), kGrid3Nb);

  // Square (0,0), (0,1), (1,1), (1,0) as points 1..4, split along 1-3.
  struct Case {
    std::vector<i32> t;
    std::vector<i32> nb;
  };
  const Case cases[] = {
      {{1, 2, 3, 1, 3, 4}, {0, 2, 0, 0, 0, 1}},  // diagonal in opposite directions: linked
      {{1, 2, 3, 3, 1, 4}, {0, 0, 0, 0, 0, 0}},  // same direction: not linked
      {{}, {}},                                  // empty table
  };
  for (const Case& c : cases) EXPECT_EQ(build_both(c.t, static_cast<i32>(c.t.size() / 3)), c.nb);
}

TEST(BuildNeighbours, DeletedAndNonManifold) {
  // A deleted triangle gets a zero column and nobody names it.
  Tin g = grid3();
  g.T(1, 4) = -g.T(1, 4);
  std::vector<i32> want = kGrid3Nb;
  for (i32 k = 0; k < 3; ++k) want[3 * 3 + k] = 0;
  want[0] = 0;          // T1 across 5-2
  want[3 * 2 + 2] = 0;  // T3 across 2-6
  want[3 * 6 + 1] = 0;  // T7 across 6-5
  EXPECT_EQ(build_both(g.t, g.nt), want);

  // Three triangles on the edge 1-2: the later one with the edge 2 -> 1 links
  // to the first with 1 -> 2 and takes over that triangle's entry.
  EXPECT_EQ(build_both({1, 2, 3, 2, 1, 4, 2, 1, 5}, 3),
            (std::vector<i32>{0, 0, 3, 0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(build_both({2, 1, 4, 1, 2, 3, 1, 2, 5}, 3),
            (std::vector<i32>{0, 0, 3, 0, 0, 1, 0, 0, 1}));
  // A triangle with a repeated vertex holds both directions of its edges and
  // links to itself.
  EXPECT_EQ(build_both({1, 2, 1}, 1), (std::vector<i32>{1, 1, 1}));
}

TEST(BuildNeighbours, FastAgreesWithScanOnRandomTables) {
  std::mt19937 rng(20240611);
  // Arbitrary small tables: repeated vertices, zero and negative entries,
  // edges held by many triangles in either direction.
  for (int iter = 0; iter < 3000; ++iter) {
    const i32 nt = static_cast<i32>(rng() % 40);
    const i32 vmax = 1 + static_cast<i32>(rng() % 7);
    std::vector<i32> t(3 * nt);
    for (i32& v : t) v = static_cast<i32>(rng() % (vmax + 2)) - 1;
    for (i32 k = 0; k < nt; ++k)
      if (rng() % 6 == 0) t[3 * k] = -1 - static_cast<i32>(rng() % vmax);
    build_both(t, nt);
    // The same with vertex numbers far above the triangle count (the fast
    // build then sorts instead of grouping by vertex).
    for (i32& v : t)
      if (v > 0) v *= 100003;
    build_both(t, nt);
  }
  // Grids with shuffled triangles and slots, some deleted, reversed or repeated.
  for (int iter = 0; iter < 200; ++iter) {
    const i32 nx = 1 + static_cast<i32>(rng() % 7), ny = 1 + static_cast<i32>(rng() % 7);
    std::vector<bool> falling(nx * ny);
    for (size_t i = 0; i < falling.size(); ++i) falling[i] = rng() % 2;
    Tin g = support::grid(nx, ny, 1.0, falling);
    std::vector<std::vector<i32>> tris;
    for (i32 k = 1; k <= g.nt; ++k) tris.push_back(g.tri(k));
    for (size_t i = 0, n = tris.size(); i < n / 4; ++i) tris.push_back(tris[rng() % n]);
    std::shuffle(tris.begin(), tris.end(), rng);
    std::vector<i32> t;
    for (auto& tr : tris) {
      std::rotate(tr.begin(), tr.begin() + rng() % 3, tr.end());
      if (rng() % 10 == 0) std::swap(tr[1], tr[2]);
      if (rng() % 10 == 0) tr[0] = -tr[0];
      t.insert(t.end(), tr.begin(), tr.end());
    }
    build_both(t, static_cast<i32>(tris.size()));
  }
  // Past the small tables (up to 1,024 triangles, matched through a table of
  // their edges): grouped by start vertex, and sorted when the vertex
  // numbers run far above the triangle count.
  for (const i32 scale : {1, 100003}) {
    std::vector<bool> falling(24 * 24);
    for (size_t i = 0; i < falling.size(); ++i) falling[i] = rng() % 2;
    Tin g = support::grid(24, 24, 1.0, falling);  // 1,152 triangles
    for (i32 k = 1; k <= g.nt; k += 37) g.T(1, k) = -g.T(1, k);
    for (i32& v : g.t) v *= scale;
    for (const i32 nt : {1024, 1025, g.nt}) build_both(g.t, nt);
  }
}

// Past 500,000 triangles too (where the fast build once gave way to the
// quadratic search).
TEST(BuildNeighbours, LargeTinMatchesEdgeMap) {
  std::mt19937 rng(7);
  const i32 n = 560;  // 627,200 triangles
  std::vector<bool> falling(n * n);
  for (size_t i = 0; i < falling.size(); ++i) falling[i] = rng() % 2;
  Tin g = support::grid(n, n, 1.0, falling);
  for (i32 k = 1; k <= g.nt; k += 97) g.T(1, k) = -g.T(1, k);
  std::vector<i32> nb(3 * g.nt, -1);
  EXPECT_EQ(TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, nb.data()), 0);
  EXPECT_EQ(nb, support::map_neighbours(g.t, g.nt));
}

TEST(FindEdge, SearchOrderRangeAndDeleted) {
  Tin g = grid3();
  i32 which = -1, t = -1;
  TIN_FIND_EDGE(5, 2, g.t.data(), 1, 8, which, t);  // 2 -> 5 lies in T4 (2,5,6)
  EXPECT_EQ(t, 4);
  EXPECT_EQ(which, 3);
  TIN_FIND_EDGE(6, 5, g.t.data(), 1, 8, which, t);  // 5 -> 6: edge 1 of T4
  EXPECT_EQ(t, 4);
  EXPECT_EQ(which, 1);
  TIN_FIND_EDGE(2, 4, g.t.data(), 1, 8, which, t);  // 4 -> 2: no triangle
  EXPECT_EQ(t, 0);
  EXPECT_EQ(which, 0);
  TIN_FIND_EDGE(5, 2, g.t.data(), 5, 8, which, t);  // outside the range
  EXPECT_EQ(t, 0);

  // The first triangle in table order wins, whichever slots hold the edge.
  const std::vector<i32> tw = {1, 2, 9, 2, 9, 1, 9, 1, 2};  // 1 -> 2 in all three
  TIN_FIND_EDGE(2, 1, tw.data(), 1, 3, which, t);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(which, 3);
  TIN_FIND_EDGE(2, 1, tw.data(), 2, 3, which, t);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(which, 2);
  TIN_FIND_EDGE(2, 1, tw.data(), 3, 3, which, t);
  EXPECT_EQ(t, 3);
  EXPECT_EQ(which, 1);

  // A deleted triangle is skipped by the range search, not by the list search.
  g.T(1, 4) = -2;
  TIN_FIND_EDGE(6, 5, g.t.data(), 1, 8, which, t);
  EXPECT_EQ(t, 0);
  const std::vector<i32> list = {3, 4, 7};
  TIN_FIND_EDGE_IN(6, 5, g.t.data(), list.data(), 3, which, t);
  EXPECT_EQ(t, 4);
  EXPECT_EQ(which, 1);
  TIN_FIND_EDGE_IN(6, 5, g.t.data(), list.data(), 1, which, t);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(which, 0);
}

TEST(Links, WhichNeighbourAndNeighbourAcross) {
  Tin g = grid3();
  g.nb = kGrid3Nb;
  i32 k = -1;
  TIN_WHICH_NEIGHBOUR(1, 4, g.nb.data(), k);
  EXPECT_EQ(k, 3);
  TIN_WHICH_NEIGHBOUR(6, 4, g.nb.data(), k);
  EXPECT_EQ(k, 0);
  TIN_WHICH_NEIGHBOUR(1, 0, g.nb.data(), k);
  EXPECT_EQ(k, 0);

  // Marked (negated) links are read by their absolute value.
  std::vector<i32> nb(3 * 7, 0);
  nb[3 * 2 + 1] = -7;  // NB(2, 3)
  nb[3 * 6 + 0] = 5;   // NB(1, 7)
  nb[3 * 6 + 1] = -3;  // NB(2, 7)
  i32 u = -1, j = -1;
  TIN_NEIGHBOUR_ACROSS(nb.data(), 3, 2, u, j);
  EXPECT_EQ(u, 7);
  EXPECT_EQ(j, 2);
  TIN_NEIGHBOUR_ACROSS(nb.data(), 3, 1, u, j);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(j, 0);
}

TEST(Links, DeleteTriangleRelinks) {
  // Deleting the last triangle only clears its neighbours' entries.
  Tin g = grid3();
  g.nb = kGrid3Nb;
  i32 nt = g.nt;
  TIN_DELETE_TRI_RELINK(g.t.data(), g.nb.data(), nt, 8);
  EXPECT_EQ(nt, 7);
  std::vector<i32> want(kGrid3Nb.begin(), kGrid3Nb.begin() + 21);
  want[3 * 4 + 0] = 0;  // T5 across 8-5
  want[3 * 6 + 2] = 0;  // T7 across 5-9
  EXPECT_EQ(std::vector<i32>(g.nb.begin(), g.nb.begin() + 21), want);

  // Deleting triangle 1 moves triangle 8 (5,8,9) into column 1.
  g = grid3();
  g.nb = kGrid3Nb;
  nt = g.nt;
  TIN_DELETE_TRI_RELINK(g.t.data(), g.nb.data(), nt, 1);
  EXPECT_EQ(nt, 7);
  EXPECT_EQ(g.tri(1), (std::vector<i32>{5, 8, 9}));
  const std::vector<i32> want1 = {0, 7, 5, 5, 0, 0, 0, 0, 4, 7, 3, 0, 1, 2, 6, 0, 5, 0, 0, 4, 1};
  EXPECT_EQ(std::vector<i32>(g.nb.begin(), g.nb.begin() + 21), want1);
  std::vector<i32> rebuilt(21);
  TIN_BUILD_NEIGHBOURS(g.t.data(), 7, rebuilt.data());
  EXPECT_EQ(rebuilt, want1);

  // A number that names no triangle changes nothing.
  nt = 7;
  TIN_DELETE_TRI_RELINK(g.t.data(), g.nb.data(), nt, 9);
  EXPECT_EQ(nt, 7);
}

// Around vertex 5 of the grid, counter-clockwise from T1: T1, T4, T7, T8, T5, T2.
// Vertex 2 lies on the hull in T1, T3 and T4 (fan order T3, T4, T1 counter-clockwise).
TEST(Links, TurnsAndStars) {
  Tin g = grid3();
  g.nb = kGrid3Nb;
  i32 u = -1, k2 = -1;
  TIN_TURN_PREV(g.t.data(), g.nb.data(), 1, 2, u, k2);
  EXPECT_EQ(u, 4);
  EXPECT_EQ(k2, 2);
  TIN_TURN_NEXT(g.t.data(), g.nb.data(), 1, 2, u, k2);
  EXPECT_EQ(u, 2);
  EXPECT_EQ(k2, 3);
  TIN_TURN_PREV(g.t.data(), g.nb.data(), 1, 3, u, k2);  // across the hull
  EXPECT_EQ(u, 0);
  EXPECT_EQ(k2, 0);

  struct Case {
    i32 v, cap, result;
    std::vector<i32> list;
  };
  const Case cases[] = {
      {5, 7, 0, {1, 4, 7, 8, 5, 2}},   // closed star, counter-clockwise
      {5, 6, -1, {1, 4, 7, 8, 5, 2}},  // no room left over
      {2, 8, 0, {1, 3, 4}},            // hull vertex: table order
      {42, 8, 0, {}},                  // not a vertex
      {5, 0, -1, {}},
  };
  for (const Case& c : cases) {
    std::vector<i32> list(c.cap + 1, -5);
    i32 count = -1;
    EXPECT_EQ(TIN_STAR_OF_VERTEX(g.t.data(), g.nb.data(), g.nt, c.v, list.data(), count, c.cap),
              c.result)
        << "v " << c.v << " cap " << c.cap;
    ASSERT_EQ(count, static_cast<i32>(c.list.size()));
    EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count), c.list);
    EXPECT_EQ(list[c.cap], -5);
  }

  std::vector<i32> list(3, -5);
  i32 count = -1;
  EXPECT_EQ(TIN_TRIS_OF_VERTEX(g.t.data(), g.nt, 2, list.data(), count, 2), -1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list, (std::vector<i32>{1, 3, -5}));
  EXPECT_EQ(TIN_TRIS_OF_VERTEX(g.t.data(), g.nt, 5, list.data(), count, 0), -1);
  EXPECT_EQ(count, 0);
}

TEST(Links, FanWalks) {
  Tin g = grid3();
  g.nb = kGrid3Nb;
  struct Case {
    const char* what;
    i32 t, k, cap, result;
    std::vector<i32> before, list;
  };
  // TIN_FAN_BOTH_WAYS cases; the walk starts from (t, k) and appends.
  const Case both[] = {
      {"interior", 1, 2, 7, 0, {}, {1, 4, 7, 8, 5, 2}},
      {"interior, list too small", 1, 2, 6, -1, {}, {1, 4, 7, 8, 5, 2}},
      {"hull: counter-clockwise, then clockwise", 4, 1, 7, 1, {}, {4, 1, 3}},
      {"listed triangles are not repeated", 1, 2, 10, 0, {8}, {8, 1, 4, 7, 5, 2}},
      {"t already listed", 4, 1, 7, 1, {3, 4}, {3, 4, 1}},
  };
  for (const Case& c : both) {
    std::vector<i32> list(c.cap + 1, -5);
    std::copy(c.before.begin(), c.before.end(), list.begin());
    i32 count = static_cast<i32>(c.before.size());
    EXPECT_EQ(TIN_FAN_BOTH_WAYS(g.t.data(), g.nb.data(), c.t, c.k, list.data(), count, c.cap),
              c.result)
        << c.what;
    EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count), c.list) << c.what;
    EXPECT_EQ(list[c.cap], -5) << c.what;
  }

  // TIN_FAN_WALK always starts afresh and keeps one entry free on success.
  const Case walk[] = {
      {"interior", 1, 2, 7, 0, {}, {1, 4, 7, 8, 5, 2}},
      {"interior, no free entry", 1, 2, 6, -1, {}, {1, 4, 7, 8, 5, 2}},
      {"hull", 4, 1, 4, 1, {}, {4, 1, 3}},
      {"hull, no free entry", 4, 1, 3, -1, {}, {4, 1, 3}},
      {"room for t only", 4, 1, 1, -1, {}, {4}},
      {"no room at all", 4, 1, 0, -1, {}, {}},
  };
  for (const Case& c : walk) {
    std::vector<i32> list(c.cap + 1, -5);
    i32 count = -1;
    EXPECT_EQ(TIN_FAN_WALK(g.t.data(), g.nb.data(), c.t, c.k, list.data(), count, c.cap), c.result)
        << c.what;
    ASSERT_EQ(count, static_cast<i32>(c.list.size())) << c.what;
    EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count), c.list) << c.what;
    EXPECT_EQ(list[c.cap], -5) << c.what;
  }

  // Both ends of the edge 2-5 of T4: the hull fan of 2, then the closed fan of 5.
  std::vector<i32> list(10, -5);
  i32 count = -1;
  EXPECT_EQ(TIN_FAN_FROM(g.t.data(), g.nb.data(), 4, 2, 5, list.data(), count, 10), 0);
  EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count),
            (std::vector<i32>{4, 1, 3, 7, 8, 5, 2}));
  EXPECT_EQ(TIN_FAN_FROM(g.t.data(), g.nb.data(), 4, 2, 5, list.data(), count, 3), -1);
}

TEST(Links, BrokenLinksEndTheWalks) {
  // T7 no longer holds vertex 5 although T4 and T8 link to it around 5: the
  // walk lists T7 on both sides and stops there, as at the hull.
  Tin g = grid3();
  g.nb = kGrid3Nb;
  g.T(1, 7) = 99;
  std::vector<i32> list(11, -5);
  i32 count = -1;
  EXPECT_EQ(TIN_FAN_WALK(g.t.data(), g.nb.data(), 1, 2, list.data(), count, 10), 1);
  EXPECT_EQ(std::vector<i32>(list.begin(), list.begin() + count),
            (std::vector<i32>{1, 4, 7, 2, 5, 8, 7}));
  EXPECT_EQ(list[10], -5);
}

}  // namespace tarvik::test_tin_query_links
