// Outline of a TIN: hull edges chained into closed rings in three ways, and the
// indexed chaining checked against the plain scans.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/tin.hpp"
#include "tin/query/outline.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_outline {

using support::grid;
using support::Tin;

namespace {

struct Outline {
  i32 result = -9;
  std::vector<i32> list;  // list(1..count)
};

enum Variant { kParts, kRings, kSurface };
constexpr Variant kVariants[] = {kParts, kRings, kSurface};

// Runs one outline routine with capacity cap; NB is taken as given (for the
// surface variant it is rebuilt from T over the points 1..N).
Outline outline(Variant v, Tin& g, i32 cap, i32 n_points = 0) {
  std::vector<i32> list(std::max(cap, 0) + 1, -55);
  std::vector<i32> pairs(2 * std::max(cap, 0) + 2, -66);
  i32 count = -99;
  Outline o;
  switch (v) {
    case kParts:
      o.result =
          TIN_BOUNDARY_PARTS(g.t.data(), g.nb.data(), g.nt, list.data(), count, cap, pairs.data());
      break;
    case kRings:
      o.result =
          TIN_BOUNDARY_RINGS(g.t.data(), g.nt, g.nb.data(), list.data(), count, cap, pairs.data());
      break;
    case kSurface:
      o.result = UT_SURFACE_OUTLINE(n_points > 0 ? n_points : g.npoints(), g.t.data(), g.nb.data(),
                                    g.nt, list.data(), count, cap, pairs.data());
      break;
  }
  EXPECT_EQ(list.back(), -55) << "wrote past cap";
  EXPECT_EQ(pairs[2 * std::max(cap, 0)], -66) << "wrote past the pair table";
  if (count == -99) return o;  // count not written
  EXPECT_GE(count, 0);
  EXPECT_LE(count, cap);
  o.list.assign(list.begin(), list.begin() + std::max(count, 0));
  return o;
}

// The parts of a zero-separated list.
std::vector<std::vector<i32>> parts_of(const std::vector<i32>& l) {
  std::vector<std::vector<i32>> parts(1);
  for (i32 v : l) {
    if (v == 0)
      parts.emplace_back();
    else
      parts.back().push_back(v);
  }
  if (l.empty()) parts.clear();
  return parts;
}

// Twice the signed area of a closed ring of point numbers (negative = clockwise).
double ring_area2(Tin& g, const std::vector<i32>& r) {
  double s = 0.0;
  for (size_t i = 0; i + 1 < r.size(); ++i)
    s += g.x(r[i]) * g.y(r[i + 1]) - g.x(r[i + 1]) * g.y(r[i]);
  return s;
}

// The directed hull edges of a TIN, as a multiset.
std::multiset<std::pair<i32, i32>> hull_edges(Tin& g) {
  std::multiset<std::pair<i32, i32>> e;
  for (i32 t = 1; t <= g.nt; ++t) {
    if (g.T(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k)
      if (g.NB(k, t) == 0) e.insert({g.T(k % 3 + 1, t), g.T((k + 1) % 3 + 1, t)});
  }
  return e;
}

// Every part is a closed ring without a repeated point inside it, and the
// rings use every hull edge once in its own direction.
void expect_simple_rings_of_hull(Tin& g, const std::vector<i32>& list) {
  std::multiset<std::pair<i32, i32>> used;
  for (const auto& p : parts_of(list)) {
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p.front(), p.back());
    std::vector<i32> inner(p.begin(), p.end() - 1);
    std::sort(inner.begin(), inner.end());
    EXPECT_EQ(std::adjacent_find(inner.begin(), inner.end()), inner.end()) << "a point repeats";
    for (size_t i = 0; i + 1 < p.size(); ++i) used.insert({p[i], p[i + 1]});
  }
  EXPECT_EQ(used, hull_edges(g));
}

Tin single_triangle() {
  Tin g;
  g.add_point(0.0, 0.0);  // p
  g.add_point(0.0, 1.0);  // q
  g.add_point(1.0, 0.0);  // r
  g.add_tri(1, 2, 3);     // clockwise
  return g;
}

// 3 x 3 squares of side 1 with the middle square's two triangles deleted.
Tin grid_with_hole() {
  Tin g = grid(3, 3, 1.0);
  g.T(1, 9) = -g.T(1, 9);
  g.T(1, 10) = -g.T(1, 10);
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  return g;
}

}  // namespace

TEST(Outline, SingleTriangleAndSquare) {
  // One clockwise triangle (p, q, r): hull pairs (q, r), (r, p), (p, q).
  for (Variant v : kVariants) {
    Tin g = single_triangle();
    const Outline o = outline(v, g, 10);
    EXPECT_EQ(o.result, 0) << v;
    EXPECT_EQ(o.list, (std::vector<i32>{2, 3, 1, 2})) << v;
  }
  // Two triangles of a square sharing the diagonal 1-4: one clockwise ring
  // of five entries, starting with the first hull pair (4, 2).
  for (Variant v : kVariants) {
    Tin g = grid(1, 1, 1.0);
    TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
    const Outline o = outline(v, g, 10);
    EXPECT_EQ(o.result, 0) << v;
    EXPECT_EQ(o.list, (std::vector<i32>{4, 2, 1, 3, 4})) << v;
  }
}

TEST(Outline, HoleRunsCounterClockwise) {
  for (Variant v : kVariants) {
    Tin g = grid_with_hole();
    const Outline o = outline(v, g, 100);
    ASSERT_EQ(o.result, 0) << v;
    EXPECT_EQ(std::count(o.list.begin(), o.list.end(), 0), 1) << v;
    expect_simple_rings_of_hull(g, o.list);
    // The outer border (area 9) clockwise, the hole (area 1) counter-clockwise.
    std::vector<double> areas;
    for (const auto& p : parts_of(o.list)) areas.push_back(ring_area2(g, p));
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, (std::vector<double>{-18.0, 2.0})) << v;
  }
}

TEST(Outline, BoundaryTouchingItselfIsSplitIntoSimpleRings) {
  // A square (points 2..4 and p = 1, triangles A1, A2) and a triangle B that
  // touches it only at p. With B between A1 and A2 in the table, the directed
  // chain from A1's first pair reaches p, takes B's pair first, runs round B
  // back to p and on round the square: one chain through p twice, split into
  // two rings. In every table order each ring passes p once. (The undirected
  // chaining keeps such a chain whole.)
  Tin base;
  for (auto [x, y] :
       {std::pair{0.0, 0.0}, {-1.0, 0.0}, {-1.0, 1.0}, {0.0, 1.0}, {1.0, 0.0}, {1.0, -1.0}})
    base.add_point(x, y);
  const std::vector<std::vector<i32>> tris = {{2, 3, 4}, {1, 5, 6}, {2, 4, 1}};  // A1, B, A2
  std::vector<int> order = {0, 1, 2};
  do {
    Tin g = base;
    for (int i : order) g.add_tri(tris[i][0], tris[i][1], tris[i][2]);
    TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
    const Outline o = outline(kParts, g, 20);
    ASSERT_EQ(o.result, 0);
    const auto parts = parts_of(o.list);
    ASSERT_EQ(parts.size(), 2u);
    expect_simple_rings_of_hull(g, o.list);
    for (const auto& p : parts)
      EXPECT_EQ(std::count(p.begin(), p.end() - 1, 1), 1);  // p once per ring
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Outline, EmptyDeletedAndNegativeNeighbours) {
  for (Variant v : {kParts, kRings}) {
    // NT = 0.
    Tin empty;
    Outline o = outline(v, empty, 10);
    EXPECT_EQ(o.result, 0);
    EXPECT_TRUE(o.list.empty());
    // A deleted triangle with zero neighbour entries gives no hull pair; a
    // negative neighbour entry is no hull edge.
    Tin g = single_triangle();
    g.T(1, 1) = -1;
    o = outline(v, g, 10);
    EXPECT_EQ(o.result, 0);
    EXPECT_TRUE(o.list.empty());
    g = single_triangle();
    g.NB(2, 1) = -5;  // edge r -> p
    o = outline(v, g, 10);
    EXPECT_EQ(o.result, 0);
    // Hull pairs (q, r), (p, q): two open directed chains, or one chain turned
    // to run with its first pair when the ends are linked either way.
    const std::vector<i32> want =
        v == kParts ? std::vector<i32>{2, 3, 0, 1, 2} : std::vector<i32>{1, 2, 3};
    EXPECT_EQ(o.list, want) << v;
  }
  Tin empty;
  EXPECT_EQ(outline(kSurface, empty, 10).result, 0);
}

TEST(Outline, CapacityOverflow) {
  for (Variant v : kVariants) {
    // Three hull edges and room for two pairs: 1, list and count not written.
    Tin g = single_triangle();
    Outline o = outline(v, g, 2);
    EXPECT_EQ(o.result, 1) << v;
    EXPECT_TRUE(o.list.empty()) << v;
    // Room for the three pairs but not for the closing point of the ring.
    o = outline(v, g, 3);
    EXPECT_EQ(o.result, 1) << v;
  }
}

TEST(Outline, MoreThan500Parts) {
  // 501 separate clockwise triangles.
  Tin g;
  for (i32 i = 0; i < 501; ++i) {
    const i32 a = g.add_point(2.0 * i, 0.0);
    const i32 b = g.add_point(2.0 * i, 1.0);
    const i32 c = g.add_point(2.0 * i + 1.0, 0.0);
    g.add_tri(a, b, c);
  }
  const i32 cap = 501 * 5;
  EXPECT_EQ(outline(kParts, g, cap).result, 2);
  const Outline rings = outline(kRings, g, cap);
  EXPECT_EQ(rings.result, 1);  // the list is complete all the same
  EXPECT_EQ(rings.list.size(), 501u * 5 - 1);
  const Outline surf = outline(kSurface, g, cap);
  EXPECT_EQ(surf.result, 0);
  expect_simple_rings_of_hull(g, surf.list);
}

TEST(Outline, SurfaceOutlineWritesTheNeighbourTable) {
  Tin g = grid_with_hole();
  std::vector<i32> want = g.nb;
  std::fill(g.nb.begin(), g.nb.end(), -3);
  const Outline o = outline(kSurface, g, 100);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(g.nb, want);
  // Beyond the private slot table (more than 500,000 points) the neighbours
  // come from edge matching: the same table.
  std::fill(g.nb.begin(), g.nb.end(), -3);
  const Outline big = outline(kSurface, g, 100, 600000);
  EXPECT_EQ(big.result, 0);
  EXPECT_EQ(g.nb, want);
  EXPECT_EQ(big.list, o.list);
}

namespace {

using Grouper = void (*)(i32*, i32, i32*, i32&, i32, i32&);

// Runs a chaining routine on a copy of the pairs; returns list + flag.
std::pair<std::vector<i32>, i32> chain(Grouper f, std::vector<i32> pairs, i32 cap,
                                       std::vector<i32>* pairs_after = nullptr) {
  const i32 n = static_cast<i32>(pairs.size() / 2);
  std::vector<i32> list(std::max(cap, 0) + 1, -55);
  i32 count = -1, flag = -1;
  f(pairs.data(), n, list.data(), count, cap, flag);
  EXPECT_EQ(list.back(), -55);
  if (pairs_after) *pairs_after = pairs;
  list.resize(std::max(count, 0));
  return {list, flag};
}

void expect_index_matches_scan(const std::vector<i32>& pairs, i32 cap, const std::string& what) {
  std::vector<i32> after_fast, after_scan;
  EXPECT_EQ(chain(TIN_GROUP_DIRECTED_CHAINS, pairs, cap, &after_fast),
            chain(TIN_GROUP_DIRECTED_CHAINS_plain, pairs, cap, &after_scan))
      << "directed " << what;
  EXPECT_EQ(after_fast, after_scan) << what;
  EXPECT_EQ(chain(UT_CHAIN_BOUNDARY_EDGES, pairs, cap, &after_fast),
            chain(UT_CHAIN_BOUNDARY_EDGES_plain, pairs, cap, &after_scan))
      << "ends " << what;
  EXPECT_EQ(after_fast, after_scan) << what;
}

}  // namespace

TEST(OutlineChaining, IndexedSearchAgreesWithScans) {
  std::mt19937 rng(5);
  // Pair tables over few points: shared ends, pairs (v, v), used pairs
  // (negative first entry) and zero entries; capacities that run out.
  for (int round = 0; round < 300; ++round) {
    const i32 n = 1 + rng() % 40;
    const i32 pts = 1 + rng() % 12;
    std::vector<i32> pairs(2 * n);
    for (auto& e : pairs) e = static_cast<i32>(rng() % (pts + 1));
    for (i32 i = 0; i < n; ++i)
      if (rng() % 7 == 0) pairs[2 * i] = -pairs[2 * i];
    for (i32 cap : {0, 3, n, 2 * n + 5})
      expect_index_matches_scan(pairs, cap,
                                "round " + std::to_string(round) + " cap " + std::to_string(cap));
  }
  // Hull pairs of grids with many holes and pinch points, in table order.
  for (int round = 0; round < 20; ++round) {
    Tin g = grid(12, 12, 1.0);
    for (i32 t = 1; t <= g.nt; ++t)
      if (rng() % 3 == 0) g.T(1, t) = -g.T(1, t);
    TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
    std::vector<i32> pairs(2 * 3 * g.nt);
    i32 n = 0;
    TIN_HULL_EDGES(g.t.data(), g.nt, g.nb.data(), pairs.data(), n, 3 * g.nt);
    pairs.resize(2 * n);
    expect_index_matches_scan(pairs, 3 * n, "grid round " + std::to_string(round));
  }
}

TEST(OutlineHullEdges, BlockScanAgreesWithTheScanOfEveryTriangle) {
  // Grids of nx x ny squares (2 nx ny triangles: table lengths below, at
  // and across the scan's blocks) with triangles deleted, the hull edges a
  // grid has by its geometry, and every capacity up to one past the pairs.
  std::mt19937 rng(11);
  struct Case {
    i32 nx, ny;
    i32 deleted_one_in;  // 0: none deleted
  };
  const Case cases[] = {{1, 1, 0}, {1, 3, 0}, {2, 2, 0}, {4, 1, 0},   {3, 3, 0},   {5, 4, 0},
                        {9, 7, 0}, {5, 4, 3}, {9, 7, 5}, {13, 11, 2}, {16, 16, 9}, {40, 3, 4}};
  for (const Case& c : cases) {
    Tin g = grid(c.nx, c.ny, 1.0);
    if (c.deleted_one_in > 0)
      for (i32 t = 1; t <= g.nt; ++t)
        if (rng() % c.deleted_one_in == 0) g.T(1, t) = -g.T(1, t);
    TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
    const std::string what = std::to_string(c.nx) + " x " + std::to_string(c.ny) + " one in " +
                             std::to_string(c.deleted_one_in);
    std::vector<i32> all(2 * 3 * g.nt + 2);
    i32 n_all = 0;
    TIN_HULL_EDGES_plain(g.t.data(), g.nt, g.nb.data(), all.data(), n_all, 3 * g.nt);
    // Nothing deleted: the outline of the rectangle, one edge per square
    // along each side.
    if (c.deleted_one_in == 0) {
      EXPECT_EQ(n_all, 2 * (c.nx + c.ny)) << what;
    }
    for (i32 cap = 0; cap <= n_all + 1; ++cap) {
      std::vector<i32> fast(2 * cap + 2, -66), plain(2 * cap + 2, -66);
      i32 nf = -7, np = -7;
      const i32 rf = TIN_HULL_EDGES(g.t.data(), g.nt, g.nb.data(), fast.data(), nf, cap);
      const i32 rp = TIN_HULL_EDGES_plain(g.t.data(), g.nt, g.nb.data(), plain.data(), np, cap);
      ASSERT_EQ(nf, np) << what << " cap " << cap;
      EXPECT_EQ(rf, rp) << what << " cap " << cap;
      EXPECT_EQ(np, cap < n_all ? -(cap + 1) : n_all) << what << " cap " << cap;
      EXPECT_EQ(fast, plain) << what << " cap " << cap;
    }
  }
}

TEST(OutlineChaining, ManyHolesStayFast) {
  // 300 x 300 squares with the squares of odd column and row 1..297 removed:
  // 22,201 separate holes, 90,004 hull edges. The directed chains close every
  // hole on its own; the plain scans would take minutes here.
  Tin g = grid(300, 300, 1.0);
  for (i32 j = 1; j < 298; j += 2)
    for (i32 i = 1; i < 298; i += 2) {
      const i32 t = 2 * (j * 300 + i) + 1;
      g.T(1, t) = -g.T(1, t);
      g.T(1, t + 1) = -g.T(1, t + 1);
    }
  TIN_BUILD_NEIGHBOURS(g.t.data(), g.nt, g.nb.data());
  const i32 cap = 200000;
  std::vector<i32> pairs(2 * cap), list(cap);
  i32 n = 0;
  TIN_HULL_EDGES(g.t.data(), g.nt, g.nb.data(), pairs.data(), n, cap);
  ASSERT_EQ(n, 1200 + 149 * 149 * 4);
  i32 count = 0, flag = -1;
  TIN_GROUP_DIRECTED_CHAINS(pairs.data(), n, list.data(), count, cap, flag);
  EXPECT_EQ(flag, 0);
  std::vector<i32> l(list.begin(), list.begin() + count);
  EXPECT_EQ(count, n + 2 * (1 + 149 * 149) - 1);  // n points, a closing point and a 0 per ring
  expect_simple_rings_of_hull(g, l);
  UT_CHAIN_BOUNDARY_EDGES(pairs.data(), n, list.data(), count, cap, flag);
  EXPECT_EQ(flag, 0);
  expect_simple_rings_of_hull(g, std::vector<i32>(list.begin(), list.begin() + count));
}

}  // namespace tarvik::test_tin_query_outline
