// Edge crossings of a segment between two vertices: the crossed edges and
// triangles in order, by table scans and by the neighbour walk, their
// capacities and failure codes, and the cavity forcing of a polyline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tin/construct/edge_crossings.hpp"
#include "tin/construct/grid_tri.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_construct_edge_crossings {

namespace {

using tritest::Tin;
using tritest::V;

Tin random_tin(i32 n, unsigned seed) {
  Tin tr;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  for (i32 i = 0; i < n; ++i) tr.add(u(gen), u(gen));
  tr.reserve(4, 3 * n);
  TIN_TRIANGULATE_SIMPLE(tr.pt.data(), 2, 1, 2, tr.n, tr.fl.data(), 0.0001, 5, 3, tr.t.data(),
                         tr.nb.data(), tr.nt, tr.ntmax(), nullptr);
  return tr;
}

struct Crossings {
  V pairs, tris;
  i32 np = 0, ntris = 0, status = -1;
};

Crossings scan(const Tin& tr, i32 p, i32 q, i32 cap = 500) {
  Crossings c;
  c.pairs.assign(2 * cap, 0);
  c.tris.assign(cap + 1, 0);
  TIN_EDGE_CROSSINGS(tr.t.data(), tr.nt, p, q, tr.pt.data(), 2, 1, 2, c.pairs.data(), c.np,
                     c.tris.data(), c.ntris, cap, c.status, 0.0001);
  return c;
}

Crossings walk(const Tin& tr, i32 p, i32 q, i32 cap = 500) {
  Crossings c;
  c.pairs.assign(2 * cap, 0);
  c.tris.assign(cap + 1, 0);
  TIN_EDGE_CROSSINGS_B(tr.t.data(), tr.nb.data(), tr.nt, p, q, tr.pt.data(), 2, 1, 2,
                       c.pairs.data(), c.np, c.tris.data(), c.ntris, cap, c.status);
  return c;
}

// Brute force: the edges of the TIN that cross p-q properly, ordered along
// p -> q, each once (undirected); hull says whether one is a hull edge.
std::vector<std::pair<i32, i32>> crossed_edges(const Tin& tr, i32 p, i32 q, bool& hull) {
  std::vector<std::pair<f64, std::pair<i32, i32>>> e;
  hull = false;
  for (i32 j = 1; j <= tr.nt; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 a = tr.v(k % 3 + 1, j), b = tr.v((k + 1) % 3 + 1, j);
      if (tr.nbr(k, j) != 0 && a > b) continue;  // interior edges once
      if (!tritest::cross_properly(tr, p, q, a, b)) continue;
      if (tr.nbr(k, j) == 0) hull = true;
      const f64 dx = tr.x(q) - tr.x(p), dy = tr.y(q) - tr.y(p);
      const f64 ex = tr.x(b) - tr.x(a), ey = tr.y(b) - tr.y(a);
      const f64 s = ((tr.x(a) - tr.x(p)) * ey - (tr.y(a) - tr.y(p)) * ex) / (dx * ey - dy * ex);
      e.push_back({s, {std::min(a, b), std::max(a, b)}});
    }
  std::sort(e.begin(), e.end());
  std::vector<std::pair<i32, i32>> out;
  for (const auto& x : e) out.push_back(x.second);
  return out;
}

void expect_lists(const Tin& tr, i32 p, i32 q, const Crossings& c,
                  const std::vector<std::pair<i32, i32>>& want) {
  ASSERT_EQ(c.np, static_cast<i32>(want.size()));
  ASSERT_EQ(c.ntris, c.np == 0 ? 0 : c.np + 1);
  for (i32 i = 0; i < c.np; ++i) {
    const i32 a = c.pairs[2 * i], b = c.pairs[2 * i + 1];
    EXPECT_EQ(std::make_pair(std::min(a, b), std::max(a, b)), want[i]);
    // Triangle i holds the edge, as does triangle i + 1 the other way.
    auto holds = [&](i32 t, i32 u, i32 w) {
      for (i32 k = 1; k <= 3; ++k)
        if (tr.v(k, t) == u && tr.v(k % 3 + 1, t) == w) return true;
      return false;
    };
    EXPECT_TRUE(holds(c.tris[i], a, b) || holds(c.tris[i], b, a));
    EXPECT_TRUE(holds(c.tris[i + 1], b, a) || holds(c.tris[i + 1], a, b));
  }
  if (c.ntris > 0) {
    auto has = [&](i32 t, i32 v) { return tr.v(1, t) == v || tr.v(2, t) == v || tr.v(3, t) == v; };
    EXPECT_TRUE(has(c.tris[0], p));
    EXPECT_TRUE(has(c.tris[c.ntris - 1], q));
  }
}

// Random vertex pairs of a random TIN: both searches list exactly the edges
// that cross the segment, in order, with the triangles between them; a
// segment that leaves the TIN is reported (4) by both.
TEST(EdgeCrossings, ListsTheCrossedEdgesInOrder) {
  Tin tr = random_tin(300, 7);
  // A hole in the middle, so that some segments leave the TIN.
  for (i32 j = 1; j <= tr.nt;) {
    const f64 cx = (tr.x(tr.v(1, j)) + tr.x(tr.v(2, j)) + tr.x(tr.v(3, j))) / 3;
    const f64 cy = (tr.y(tr.v(1, j)) + tr.y(tr.v(2, j)) + tr.y(tr.v(3, j))) / 3;
    if (std::hypot(cx - 50, cy - 50) < 15)
      TIN_DELETE_TRIANGLE(tr.t.data(), tr.nt, tr.nb.data(), j);
    else
      ++j;
  }
  std::mt19937 gen(8);
  std::uniform_int_distribution<i32> pick(1, tr.n);
  i32 inside = 0, left = 0;
  const std::set<i32> vs = tr.vertices();
  for (i32 k = 0; k < 300; ++k) {
    const i32 p = pick(gen), q = pick(gen);
    if (p == q) continue;
    if (vs.count(p) == 0) {  // in the hole
      EXPECT_EQ(scan(tr, p, q).status, 2);
      EXPECT_EQ(walk(tr, p, q).status, 2);
      continue;
    }
    bool hull = false;
    const auto want = crossed_edges(tr, p, q, hull);
    for (const Crossings& c : {scan(tr, p, q), walk(tr, p, q)}) {
      if (hull) {
        EXPECT_EQ(c.status, 4) << p << "-" << q;
      } else {
        ASSERT_EQ(c.status, 0) << p << "-" << q;
        expect_lists(tr, p, q, c, want);
      }
    }
    (hull ? left : inside) += 1;
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(left, 5);
}

// A fan over the lower side of a regular 12-gon: the segment from vertex 1
// (bottom) to the top vertex crosses the chords in order.
TEST(EdgeCrossings, EdgeAlreadyThereOneEdgeAndCapacity) {
  const Tin tr = random_tin(300, 9);
  // An edge of the TIN: nothing listed.
  const i32 a = tr.v(1, 5), b = tr.v(2, 5);
  for (const Crossings& c : {scan(tr, a, b), scan(tr, b, a), walk(tr, a, b)}) {
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.np, 0);
    EXPECT_EQ(c.ntris, 0);
  }
  // Across one edge: the two apexes of an interior edge.
  i32 t1 = 0, k1 = 0;
  for (i32 j = 1; j <= tr.nt && t1 == 0; ++j)
    for (i32 k = 1; k <= 3 && t1 == 0; ++k)
      if (tr.nbr(k, j) != 0) t1 = j, k1 = k;
  const i32 t2 = tr.nbr(k1, t1);
  i32 apex2 = 0;
  for (i32 k = 1; k <= 3; ++k)
    if (tr.nbr(k, t2) == t1) apex2 = tr.v(k, t2);
  const Crossings one = scan(tr, tr.v(k1, t1), apex2);
  if (one.status == 0) {  // the quadrilateral may be non-convex: then 4
    EXPECT_EQ(one.np, 1);
    EXPECT_EQ(one.ntris, 2);
  }
  // Two or more crossings with room for one pair: 1, with the first pair
  // and up to two triangles listed.
  std::mt19937 gen(10);
  std::uniform_int_distribution<i32> pick(1, tr.n);
  for (i32 k = 0; k < 200; ++k) {
    const i32 p = pick(gen), q = pick(gen);
    bool hull = false;
    const auto want = crossed_edges(tr, p, q, hull);
    if (hull || want.size() < 2) continue;
    const Crossings c = scan(tr, p, q, 1);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.np, 1);
    EXPECT_LE(c.ntris, 2);
    break;
  }
}

TEST(EdgeCrossings, NoTriangleAtTheStartAndAVertexOnTheWay) {
  Tin tr = random_tin(50, 11);
  tr.add(500, 500);  // a point of no triangle
  EXPECT_EQ(scan(tr, tr.n, 1).status, 2);
  EXPECT_EQ(walk(tr, tr.n, 1).status, 2);
  // A lattice row: the segment from (0, 0) to (4, 0) runs through the
  // vertices between; the search stops with 4 before reaching (4, 0) unless
  // it is an edge.
  Tin g;
  for (i32 j = 0; j < 3; ++j)
    for (i32 i = 0; i < 5; ++i) g.add(i + 0.1 * j, j + 0.05 * i);
  g.reserve(4, 40);
  TIN_TRIANGULATE_SIMPLE(g.pt.data(), 2, 1, 2, g.n, g.fl.data(), 0.0001, 5, 3, g.t.data(),
                         g.nb.data(), g.nt, g.ntmax(), nullptr);
  // Points 1 and 11: (0, 0) and (0.2, 2) with point 6 = (0.1, 1) between.
  EXPECT_EQ(scan(g, 1, 11).status, 4);
}

TEST(EdgeCrossings, TrianglesOfTwoVerticesListRepeatsOnce) {
  const V t = {1, 2, 3, 2, 3, 1, 4, 5, 6, 3, 2, 7, 1, 3, 2};
  V list(10, 0);
  i32 count = 0;
  EXPECT_EQ(TIN_TRIS_OF_TWO_VERTICES(t.data(), 5, 1, 7, list.data(), count, 10), 0);
  EXPECT_EQ(count, 2);  // triangle 1 (and its repeats 2, 5 left out) and 4
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 4);
  EXPECT_EQ(TIN_TRIS_OF_TWO_VERTICES(t.data(), 5, 1, 7, list.data(), count, 1), -1);
}

TEST(EdgeCrossings, EdgeVsTrisIsThePointInRingTest) {
  Tin tr;
  tr.add(0, 0);
  tr.add(0, 10);
  tr.add(10, 10);
  tr.add(10, 0);
  const V ring = {1, 2, 3, 4, 1};
  struct Case {
    f64 x, y;
    i32 want;
  };
  for (const Case& c : {Case{5, 5, 1}, Case{15, 5, 0}, Case{10, 5, 2}, Case{0, 0, 2},
                        Case{10.00005, 5, 2}, Case{10.001, 5, 0}})
    EXPECT_EQ(TIN_EDGE_VS_TRIS(ring.data(), 5, tr.pt.data(), 2, 1, 2, c.x, c.y, 0.0), c.want)
        << c.x << " " << c.y;
}

// A polyline forced through cavities: every segment inside the TIN becomes
// an edge, a segment to a point outside it is skipped, the TIN stays valid
// over the same area.
TEST(EdgeCrossings, ForceSegmentsByCavity) {
  Tin tr = random_tin(400, 12);
  const f64 area = tr.total_area2();
  // A zigzag between vertices near the middle.
  V line;
  std::vector<std::pair<f64, f64>> targets = {{30, 30}, {45, 70}, {60, 30}, {75, 70}};
  for (const auto& [x, y] : targets) {
    i32 best = 1;
    for (i32 i = 1; i <= tr.n; ++i)
      if (std::hypot(tr.x(i) - x, tr.y(i) - y) < std::hypot(tr.x(best) - x, tr.y(best) - y))
        best = i;
    line.push_back(best);
  }
  tr.add(300, 300);  // no vertex: its segment is skipped
  line.push_back(tr.n);
  V pairs(2 * 500), tris(501), w1(1500), w2(1500), w3(500);
  i32 status = -1;
  TIN_FORCE_SEGS_BY_CAVITY(tr.t.data(), tr.nb.data(), tr.nt, tr.pt.data(), 2, 1, 2, line.data(),
                           static_cast<i32>(line.size()), pairs.data(), tris.data(), 500, status,
                           w1.data(), w2.data(), w3.data());
  EXPECT_EQ(status, 0);
  for (size_t i = 0; i + 2 < line.size(); ++i) EXPECT_TRUE(tr.has_edge(line[i], line[i + 1]));
  tritest::expect_valid_tin(tr);
  EXPECT_NEAR(tr.total_area2(), area, 1e-9 * area);
}

}  // namespace

}  // namespace tarvik::test_tin_construct_edge_crossings
