// The column graph and the moved edge ends: lines squeezed between the
// column edges, outlines down the right side and up the left, the codes,
// the statuses, and the faster paths (rows by halving, points by a grid,
// orphans by counts) against their scans.
#include "sections/columns/graph.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "sections/columns/point_cells.hpp"

namespace tarvik::test_sections_columns_graph {

namespace {

using tarvik::f64;
using tarvik::i32;

// Boreholes at the given stations, each with boundaries at the elevations
// zs (top first), field 3 of point p = 1000 + p; added points after them.
struct Net {
  std::vector<f64> pts;
  std::vector<i32> attr, btab, edges;
  i32 nb = 0, plast = 0;
  Net(const std::vector<f64>& stations, const std::vector<f64>& zs) {
    for (const f64 s : stations) {
      btab.insert(btab.end(), {nb + 1, plast + 1, plast + static_cast<i32>(zs.size())});
      for (const f64 z : zs) add(s, z);
      plast += static_cast<i32>(zs.size());
      ++nb;
    }
  }
  i32 add(f64 x, f64 y) {
    pts.insert(pts.end(), {x, y});
    const i32 p = static_cast<i32>(pts.size() / 2);
    attr.insert(attr.end(), {0, 0, 1000 + p, 0, 0});
    return p;
  }
  void edge(i32 a, i32 b) { edges.insert(edges.end(), {a, b}); }
  i32 ne() const { return static_cast<i32>(edges.size() / 2); }
};

struct Graph {
  std::vector<f64> out;
  std::vector<i32> codes, edges, work = std::vector<i32>(4, -9);
  i32 n = -1, ne = -1, ocap, ecap;
  Graph(i32 oc, i32 ec)
      : out(2 * static_cast<size_t>(oc), -9.0),
        codes(static_cast<size_t>(oc), -9),
        edges(2 * static_cast<size_t>(ec), -9),
        ocap(oc),
        ecap(ec) {}
  f64 x(i32 p) const { return out[2 * (p - 1)]; }
  f64 y(i32 p) const { return out[2 * (p - 1) + 1]; }
  // The point at (x, y) within 1e-9; 0 when none.
  i32 at(f64 px, f64 py) const {
    for (i32 p = 1; p <= n; ++p)
      if (std::abs(x(p) - px) < 1e-9 && std::abs(y(p) - py) < 1e-9) return p;
    return 0;
  }
  bool has_edge(i32 a, i32 b) const {
    for (i32 k = 0; k < ne; ++k)
      if (edges[2 * k] == a && edges[2 * k + 1] == b) return true;
    return false;
  }
};

i32 g5(const Net& s, Graph& g, f64 w, f64 gl, f64 gr, i32 pcount = 0) {
  const i32 plist[1] = {0};
  return tarvik::COL_GRAPH_BUILD(s.attr.data(), s.pts.data(), s.btab.data(), s.nb, s.edges.data(),
                                 s.ne(), w, gl, gr, plist, pcount, g.work.data(), 4, g.out.data(),
                                 g.codes.data(), g.n, g.ocap, g.edges.data(), g.ne, g.ecap);
}

TEST(ColumnGraph, LinesEndAtTheColumnEdgesAndOutlinesRunDownRightUpLeft) {
  // Boreholes at 0 and 100, boundaries 100, 90, 80, joined boundary by
  // boundary; w 2 and gaps 1 put every line end on an outline side.
  Net s({0, 100}, {100, 90, 80});
  for (i32 k = 1; k <= 3; ++k) s.edge(k, k + 3);
  Graph g(40, 40);
  ASSERT_EQ(g5(s, g, 2, 1, 1), 0);
  EXPECT_EQ(g.n, 12);
  EXPECT_EQ(g.ne, 13);
  for (i32 k = 1; k <= 3; ++k) {
    const f64 z = 110 - 10 * k;
    const i32 a = g.at(2, z), b = g.at(98, z);
    ASSERT_TRUE(a != 0 && b != 0);
    EXPECT_TRUE(g.has_edge(a, b));
    EXPECT_EQ(g.codes[a - 1], 1000 + k);
    EXPECT_EQ(g.codes[b - 1], 1003 + k);
    const i32 l = g.at(-2, z), r = g.at(102, z);
    ASSERT_TRUE(l != 0 && r != 0);
    EXPECT_EQ(g.codes[l - 1], 0);
    EXPECT_EQ(g.codes[r - 1], 0);
  }
  // Column 1: down the right side, across the bottom, up the left; no edge
  // over the top.
  const i32 r1 = g.at(2, 100), r2 = g.at(2, 90), r3 = g.at(2, 80);
  const i32 l3 = g.at(-2, 80), l2 = g.at(-2, 90), l1 = g.at(-2, 100);
  EXPECT_TRUE(g.has_edge(r1, r2) && g.has_edge(r2, r3) && g.has_edge(r3, l3) &&
              g.has_edge(l3, l2) && g.has_edge(l2, l1));
  EXPECT_FALSE(g.has_edge(l1, r1) || g.has_edge(r1, l1));
}

TEST(ColumnGraph, MovedEnds) {
  // Boreholes at 0 and 100 (tops 100, bottoms 80); dL = dR = 2. The gap
  // [0, 100] is squeezed into [2, 98]: X = 2 + 0.96 x.
  struct Case {
    f64 x, y;  // an added point
    bool first;
    f64 X, Y;
  };
  const std::vector<Case> cases = {
      {25, 95, true, 26, 95},          // inside the gap, either end
      {25, 95, false, 26, 95},         //
      {99.9995, 90, true, 99.9995, 90},  // at a station within 0.001: kept
      {100.0005, 90, true, 102.0005, 90},  // above the last station: beyond it
      {-10, 90, true, -12, 90},        // before the first borehole
      {-10, 90, false, -12, 90},       //
      {130, 90, false, 132, 90},       // after the last
      {130, 90, true, 132, 90},        //
  };
  for (const Case& c : cases) {
    Net s({0, 100}, {100, 80});
    const i32 q = s.add(c.x, c.y);
    if (c.first)
      s.edge(q, 1);
    else
      s.edge(1, q);
    std::vector<f64> out(8, -9.0);
    std::vector<i32> codes(4, -9), pairs(2, -9);
    i32 n = -1, np = -1;
    ASSERT_EQ(tarvik::COL_EDGE_POINTS(s.attr.data(), s.pts.data(), s.btab.data(), s.nb,
                                      s.edges.data(), 1, 2, 1, 1, out.data(), codes.data(), n, 4,
                                      pairs.data(), np, 1),
              0);
    ASSERT_EQ(np, 1);
    const i32 p = pairs[c.first ? 0 : 1];
    EXPECT_NEAR(out[2 * (p - 1)], c.X, 1e-9) << c.x << " " << c.first;
    EXPECT_NEAR(out[2 * (p - 1) + 1], c.Y, 1e-9);
    // The first end takes field 3 even for an added point; the second end
    // only for a borehole point.
    EXPECT_EQ(codes[p - 1], c.first ? 1000 + q : 0);
  }
  // An edge of one borehole: its first end to the right edge, its second to
  // the left.
  Net s({0, 100}, {100, 80});
  s.edge(1, 2);
  Graph g(20, 20);
  ASSERT_EQ(g5(s, g, 2, 1, 1), 0);
  EXPECT_TRUE(g.has_edge(g.at(2, 100), g.at(-2, 80)));
}

TEST(ColumnGraph, Statuses) {
  Net s({0, 100}, {100, 90, 80});
  for (i32 k = 1; k <= 3; ++k) s.edge(k, k + 3);
  struct Case {
    i32 ocap, ecap, pcount, status;
  };
  // 12 points and 13 edges: the lines take 6 and 3, the first outline 9;
  // an outline of c entries adds c - 1 edges but asks room for c.
  for (const Case& c : std::vector<Case>{{12, 13, 1, 1},  // a point list
                                         {5, 13, 0, 1},   // points full on the lines
                                         {8, 13, 0, 1},   // ... on the first outline
                                         {12, 2, 0, 2},   // edges full on the lines
                                         {12, 8, 0, 2},   // ... before an outline
                                         {12, 13, 0, 2},  // ... before the last one
                                         {12, 14, 0, 0}}) {
    Graph g(c.ocap, c.ecap);
    EXPECT_EQ(g5(s, g, 2, 1, 1, c.pcount), c.status) << c.ocap << " " << c.ecap;
    EXPECT_LE(g.n, c.ocap);
    EXPECT_LE(g.ne, c.ecap);
  }
  // A column of 50 points has no room in the outline list; 49 have.
  for (const i32 npts : {49, 50}) {
    std::vector<f64> zs;
    for (i32 k = 0; k < npts; ++k) zs.push_back(100 - k);
    Net t({0}, zs);
    Graph g(200, 200);
    EXPECT_EQ(g5(t, g, 2, 1, 1), npts == 50 ? 3 : 0);
    if (npts == 49) {
      EXPECT_EQ(g.ne, 2 * 49 - 1);
    }
  }
}

// COL_EDGE_POINTS written with the scans: the rows of each added end by
// COL_POINT_COLUMN_SIDE, each point by PTB_FIND_OR_ADD over the whole table.
void plain_edge_points(const Net& s, f64 dL, f64 dR, std::vector<f64>& out, i32& n,
                       std::vector<i32>& pairs) {
  n = 0;
  for (i32 e = 1; e <= s.ne(); ++e)
    for (i32 j = 0; j < 2; ++j) {
      const i32 q = s.edges[2 * (e - 1) + j];
      const f64 x = s.pts[2 * (q - 1)], y = s.pts[2 * (q - 1) + 1];
      f64 X = x, Y = y;
      if (q <= s.plast) {
        X = j == 0 ? x + dR : x - dL;
      } else {
        i32 L = 0, R = 0;
        tarvik::COL_POINT_COLUMN_SIDE(s.pts.data(), s.btab.data(), s.nb, x, L, R);
        if (L != 0 && R != 0)
          tarvik::COL_MAP_TO_COLUMN_EDGE(s.pts.data(), s.btab.data(), L, R, dL, dR, q, X, Y);
        else if (L == 0 && R != 0)
          X = x - dL;
        else if (L != 0)
          X = x + dR;
      }
      i32 id = 0;
      tarvik::PTB_FIND_OR_ADD(out.data(), 2, 1, 2, 0, n, static_cast<i32>(out.size() / 2), X, Y,
                              0.0, tarvik::kColumnTol, id);
      pairs[2 * (e - 1) + j] = id;
    }
}

TEST(ColumnGraph, RowsByHalvingAndPointsByGridAgreeWithTheScans) {
  std::mt19937 rng(66);
  std::uniform_real_distribution<f64> u(-50, 1050), z(-20, 120);
  // Stations in row order, some within the tolerance of each other, one
  // row alone, and rows out of order (the scan's answer then holds).
  for (const std::vector<f64>& st : std::vector<std::vector<f64>>{
           {0, 100, 200, 200.0004, 300, 400, 700, 1000},
           {0, 0.0005, 100, 100, 100.0009, 1000},
           {500},
           {0, 600, 300, 1000}}) {
    Net s(st, {100, 50, 0});
    for (i32 t = 0; t < 1500; ++t) {
      f64 x = u(rng);
      if (t % 3 == 0) x = st[static_cast<size_t>(t) % st.size()] + (t % 7 - 3) * 0.0004;
      // Some added points share places, so that ends meet.
      const i32 q = s.add(x, t % 4 == 0 ? 50.0 : z(rng));
      s.edge(q, t % 2 == 0 ? 1 : q);
    }
    std::vector<f64> o1(2 * 3000), o2(2 * 3000);
    std::vector<i32> c1(3000), p1(3000), p2(3000);
    i32 n1 = 0, n2 = 0, m1 = 0;
    ASSERT_EQ(tarvik::COL_EDGE_POINTS(s.attr.data(), s.pts.data(), s.btab.data(), s.nb,
                                      s.edges.data(), s.ne(), 2, 0.5, 1.5, o1.data(), c1.data(),
                                      n1, 3000, p1.data(), m1, 1500),
              0);
    plain_edge_points(s, 0.5 + 1.0, 1.5 + 1.0, o2, n2, p2);
    ASSERT_EQ(n1, n2);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(o1, o2);
  }
}

TEST(ColumnGraph, TheGraphAgreesWithItsPlainTwin) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<f64> u(0, 1);
  for (i32 round = 0; round < 20; ++round) {
    // Boreholes of 2 to 8 points, 5 to 50 apart (now and then 0.0005),
    // joined top to top, bottom to bottom and between, some edges through
    // an added point, some added points shared, a few beyond the ends.
    std::vector<f64> st;
    f64 x = 500000.0;
    const i32 nb = 1 + static_cast<i32>(rng() % 12);
    for (i32 k = 0; k < nb; ++k) {
      st.push_back(x);
      x += round % 3 == 0 && k % 4 == 1 ? 0.0005 : 5 + 45 * u(rng);
    }
    Net s(st, {100, 90, 75, 70});
    for (i32 k = 1; k < nb; ++k)
      for (i32 j = 0; j < 4; ++j) {
        const i32 a = 4 * (k - 1) + 1 + j, b = 4 * k + 1 + static_cast<i32>(rng() % 4);
        if (u(rng) < 0.4) {
          const f64 t = u(rng);
          const i32 q = s.add(s.pts[2 * (a - 1)] * (1 - t) + s.pts[2 * (b - 1)] * t,
                              s.pts[2 * a - 1] * (1 - t) + s.pts[2 * b - 1] * t);
          s.edge(a, q);
          s.edge(q, b);
          if (u(rng) < 0.3) s.edge(q, b > 1 ? b - 1 : b);
        } else {
          s.edge(a, b);
        }
      }
    s.edge(s.add(st[0] - 10, 95), 1);
    s.edge(s.plast, s.add(st.back() + 10, 80));
    for (const i32 cap : {1000, 25}) {
      Graph g1(cap, cap), g2(cap, cap);
      const i32 r1 = g5(s, g1, 2, 0.5, 1.5);
      const i32 plist[1] = {0};
      const i32 r2 = tarvik::COL_GRAPH_BUILD_plain(
          s.attr.data(), s.pts.data(), s.btab.data(), s.nb, s.edges.data(), s.ne(), 2, 0.5, 1.5,
          plist, 0, g2.work.data(), 4, g2.out.data(), g2.codes.data(), g2.n, g2.ocap,
          g2.edges.data(), g2.ne, g2.ecap);
      ASSERT_EQ(r1, r2);
      ASSERT_EQ(g1.n, g2.n);
      ASSERT_EQ(g1.ne, g2.ne);
      EXPECT_EQ(g1.out, g2.out);
      EXPECT_EQ(g1.codes, g2.codes);
      EXPECT_EQ(g1.edges, g2.edges);
    }
  }
}

TEST(ColumnGraph, OrphanPointsByCountsAgreeWithTheScan) {
  std::mt19937 rng(3);
  for (i32 round = 0; round < 50; ++round) {
    const i32 n = 1 + static_cast<i32>(rng() % 40), ne = static_cast<i32>(rng() % 30);
    std::vector<f64> pts(2 * static_cast<size_t>(n));
    std::vector<i32> codes(static_cast<size_t>(n)), edges(2 * static_cast<size_t>(ne));
    for (i32 p = 0; p < n; ++p) {
      pts[2 * p] = p;
      pts[2 * p + 1] = -p;
      codes[p] = 100 + p;
    }
    for (i32& v : edges) v = 1 + static_cast<i32>(rng() % static_cast<unsigned>(n));
    auto p2 = pts;
    auto c2 = codes;
    auto e2 = edges;
    i32 n1 = n, n2 = n;
    tarvik::COL_DROP_ORPHAN_POINTS(pts.data(), codes.data(), n1, edges.data(), ne);
    tarvik::COL_DROP_ORPHAN_POINTS_plain(p2.data(), c2.data(), n2, e2.data(), ne);
    ASSERT_EQ(n1, n2);
    EXPECT_EQ(edges, e2);
    EXPECT_EQ(std::vector<f64>(pts.begin(), pts.begin() + 2 * n1),
              std::vector<f64>(p2.begin(), p2.begin() + 2 * n2));
    EXPECT_EQ(std::vector<i32>(codes.begin(), codes.begin() + n1),
              std::vector<i32>(c2.begin(), c2.begin() + n2));
  }
}

}  // namespace

}  // namespace tarvik::test_sections_columns_graph
