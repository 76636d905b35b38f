// Cutting and merging along a polygon: only noding for mode 0, nothing for a
// polygon away from the TIN, the polygon's segments made edges (merge and
// cut), heights from the surface, degenerate triangles removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "support/tin.hpp"
#include "tin/construct/embed.hpp"
#include "tin/edit/cut_polygon.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_cut_polygon {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;

f64 plane(f64 x, f64 y) { return 2.0 * x + 3.0 * y + 1.0; }

// The sloped 4 x 4 grid of side 10 with its outline in A and a polygon B of
// new points.
struct Cut {
  Tin g = sloped_grid(4, 4, 10.0);
  i32 n = 25, nmax = 80;
  std::vector<i32> a = std::vector<i32>(200, 0), b = std::vector<i32>(200, 0),
                   wt = std::vector<i32>(2 * 2000, 0);
  i32 na = 0, nb = 0;
  Cut() {
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    g.reserve_tris(200);
    std::vector<i32> pairs(400, 0);
    EXPECT_EQ(TIN_BOUNDARY_PARTS(g.t.data(), g.nb.data(), g.nt, a.data(), na, 200, pairs.data()),
              0);
  }
  i32 add(f64 x, f64 y, f64 z) {
    ++n;
    g.x(n) = x;
    g.y(n) = y;
    g.z(n) = z;
    return n;
  }
  void polygon(const std::vector<std::pair<f64, f64>>& xy, f64 z) {
    nb = 0;
    for (const auto& p : xy) b[nb++] = add(p.first, p.second, z);
    b[nb++] = b[0];
  }
  i32 run(i32 mode) {
    return TIN_CUT_BY_POLYGON(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, n, nmax, g.t.data(),
                              g.nb.data(), g.nt, g.capacity(), a.data(), na, 200, b.data(), nb, 200,
                              wt.data(), 2000, kTol, mode);
  }
  bool edge(i32 p, i32 q) const {
    i32 found = 0;
    TIN_HAS_EDGE(p, q, g.t.data(), g.nt, found);
    return found == 1;
  }
};

}  // namespace

TEST(CutByPolygon, ModeZeroOnlyNodes) {
  Cut c;
  const std::vector<i32> t0 = c.g.t;
  // A square crossing the outline's left side x = 0 twice.
  c.polygon({{-5, 5}, {5, 5}, {5, 15}, {-5, 15}}, 0.0);
  EXPECT_EQ(c.run(0), 0);
  EXPECT_EQ(c.g.t, t0);
  EXPECT_EQ(c.n, 29 + 2);  // two crossing points
  EXPECT_EQ(c.nb, 5 + 2);
}

TEST(CutByPolygon, MergeAwayFromTheTinChangesNothing) {
  Cut c;
  const std::vector<i32> t0 = c.g.t;
  c.polygon({{100, 100}, {110, 100}, {110, 110}}, 0.0);
  c.b[1] = -c.b[1];
  EXPECT_EQ(c.run(2), 0);
  EXPECT_EQ(c.g.t, t0);
  EXPECT_EQ(c.n, 28);
  for (i32 i = 0; i < c.nb; ++i) EXPECT_GT(c.b[i], 0);
}

TEST(CutByPolygon, MergeMakesEverySegmentInsideAnEdge) {
  Cut c;
  const f64 area = total_area(c.g);
  // A triangle inside the surface, off the grid's lines, crossing many edges.
  c.polygon({{3, 4}, {33, 7}, {14, 36}}, kNoValue);
  EXPECT_EQ(c.run(2), 0);
  for (i32 i = 0; i + 1 < c.nb; ++i) EXPECT_TRUE(c.edge(c.b[i], c.b[i + 1])) << i;
  // The polygon's corners lie on the plane now.
  for (i32 i = 0; i + 1 < c.nb; ++i)
    EXPECT_NEAR(c.g.z(c.b[i]), plane(c.g.x(c.b[i]), c.g.y(c.b[i])), 1e-9);
  c.g.link();
  EXPECT_TRUE(valid_tin(c.g));
  EXPECT_NEAR(total_area(c.g), area, 1e-9 * area);
  EXPECT_TRUE(outline_matches(c.g.view(), c.a.data(), c.na));
}

TEST(CutByPolygon, CutInsertsWithSurfaceHeights) {
  Cut c;
  const f64 area = total_area(c.g);
  c.polygon({{3, 4}, {33, 7}, {14, 36}}, 5.0);
  EXPECT_EQ(c.run(-2), 0);
  for (i32 i = 0; i + 1 < c.nb; ++i) {
    EXPECT_TRUE(c.edge(c.b[i], c.b[i + 1])) << i;
    EXPECT_GT(c.b[i], 0);
    EXPECT_NEAR(c.g.z(c.b[i]), plane(c.g.x(c.b[i]), c.g.y(c.b[i])), 1e-9);
  }
  c.g.link();
  EXPECT_TRUE(valid_tin(c.g));
  EXPECT_NEAR(total_area(c.g), area, 1e-9 * area);
}

TEST(CutByPolygon, TooSmallAWorkArrayForTheMarksIsReported) {
  Cut c;
  c.polygon({{3, 4}, {33, 7}, {14, 36}}, 5.0);
  const std::vector<i32> t0 = c.g.t;
  EXPECT_EQ(TIN_CUT_BY_POLYGON(c.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, c.n, c.nmax,
                               c.g.t.data(), c.g.nb.data(), c.g.nt, c.g.capacity(), c.a.data(),
                               c.na, 200, c.b.data(), c.nb, 200, c.wt.data(), 10, kTol, -2),
            1);
  EXPECT_EQ(c.g.t, t0);
}

TEST(DropDegenerate, TheLastTriangleTakesTheColumn) {
  std::vector<i32> t = {1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 9, 9, 10, 11, 12};
  i32 nt = 5;
  EXPECT_EQ(TIN_DROP_DEGENERATE(t.data(), nt), 1);
  EXPECT_EQ(nt, 3);
  t.resize(9);
  EXPECT_EQ(t, (std::vector<i32>{1, 2, 3, 10, 11, 12, 6, 7, 8}));
  EXPECT_EQ(TIN_DROP_DEGENERATE(t.data(), nt), 0);
}

// The indexed edge noding steps over the edges far from the polygon and
// nodes the others as the plain one does: the same pieces, points, heights
// and polygon, for polygons crossing edges, running along them and through
// vertices, in every height mode.
TEST(NodeEdgesWithList, IndexedEqualsPlain) {
  const Tin g = sloped_grid(30, 30, 10.0);
  const i32 n0 = g.npoints(), nmax = n0 + 4000, cap = 20000, capb = 8000;
  // The distinct edges of the grid's triangles.
  std::vector<i32> edges;
  f64 xmin = -1, ymin = -1, xmax = 301, ymax = 301;
  i32 ne0 = 0;
  edges.assign(2 * static_cast<size_t>(cap), 0);
  ASSERT_EQ(TIN_TRIS_IN_BBOX(g.pt.data(), 3, 1, 2, xmin, ymin, xmax, ymax, g.t.data(), g.nt,
                             edges.data(), ne0, cap),
            0);
  ASSERT_GE(ne0, 256);
  struct Case {
    std::vector<std::pair<f64, f64>> poly;
  };
  const std::vector<Case> cases = {
      {{{3, 4}, {233, 7}, {114, 236}, {3, 4}}},           // crossing many edges
      {{{-5, 100}, {150, 100}, {150, 200}, {305, 200}}},  // along grid lines, out and in
      {{{10, 10}, {200, 200}, {200, 10}, {10, 10}}},      // along diagonals through vertices
      {{{40.00001, 40}, {80, 79.99999}, {120, 20}, {40.00001, 40}}},  // near vertices
  };
  for (const Case& k : cases) {
    for (const i32 mode : {1, 2, 3, 0}) {
      std::vector<f64> pf = g.pt, pp = g.pt;
      pf.resize(3 * static_cast<size_t>(nmax), 0.0);
      pp.resize(3 * static_cast<size_t>(nmax), 0.0);
      i32 nf = n0, np = n0;
      std::vector<i32> bf(capb, 0), bp(capb, 0);
      i32 nbf = 0;
      for (const auto& [x, y] : k.poly) {
        ++nf;
        pf[3 * nf - 3] = pp[3 * nf - 3] = x;
        pf[3 * nf - 2] = pp[3 * nf - 2] = y;
        pf[3 * nf - 1] = pp[3 * nf - 1] = kNoValue;
        bf[nbf++] = nf;
      }
      np = nf;
      if (k.poly.front() == k.poly.back()) bf[nbf - 1] = bf[0];
      bp = bf;
      i32 nbp = nbf;
      std::vector<i32> ef = edges, ep = edges;
      i32 nef = ne0, nep = ne0, sf = 9, sp = 9;
      TIN_NODE_EDGES_WITH_LIST(pf.data(), 3, 1, 2, 3, nf, nmax, bf.data(), nbf, capb, ef.data(),
                               nef, cap, mode, kTol, sf);
      TIN_NODE_EDGES_WITH_LIST_plain(pp.data(), 3, 1, 2, 3, np, nmax, bp.data(), nbp, capb,
                                     ep.data(), nep, cap, mode, kTol, sp);
      EXPECT_EQ(sf, 0);
      EXPECT_EQ(sf, sp);
      EXPECT_EQ(nf, np);
      EXPECT_GT(nbf, static_cast<i32>(k.poly.size()));
      EXPECT_EQ(nbf, nbp);
      EXPECT_EQ(bf, bp);
      EXPECT_EQ(nef, nep);
      EXPECT_EQ(ef, ep);
      EXPECT_EQ(std::memcmp(pf.data(), pp.data(), pf.size() * sizeof(f64)), 0);
    }
  }
}

// When the polygon's list, the point table or the edge list fills part way,
// the indexed noding stops where the plain one does, with the same status
// and the same lists and points left behind.
TEST(NodeEdgesWithList, IndexedStopsAsPlainWhenAListFills) {
  const Tin g = sloped_grid(30, 30, 10.0);
  const i32 n0 = g.npoints();
  std::vector<i32> edges(40000, 0);
  f64 xmin = -1, ymin = -1, xmax = 301, ymax = 301;
  i32 ne0 = 0;
  ASSERT_EQ(TIN_TRIS_IN_BBOX(g.pt.data(), 3, 1, 2, xmin, ymin, xmax, ymax, g.t.data(), g.nt,
                             edges.data(), ne0, 20000),
            0);
  // A star crossing many edges, with one vertex on a grid vertex.
  const std::vector<std::pair<f64, f64>> poly = {{150, 5},   {180, 120}, {295, 150},
                                                 {180, 180}, {150, 295}, {120, 180},
                                                 {5, 150},   {120, 120}, {150, 5}};
  struct Limits {
    i32 capb, extra_points, cap, status;
  };
  const std::vector<Limits> limits = {
      {40, 4000, 20000, 1},       // the polygon's list fills
      {8000, 25, 20000, 3},       // the point table fills
      {8000, 4000, ne0 + 30, 2},  // the edge list fills
      {8000, 4000, 20000, 0},     // everything fits
  };
  for (const Limits& l : limits) {
    for (const i32 mode : {1, 2}) {
      const i32 nmax = n0 + l.extra_points;
      std::vector<f64> pf = g.pt;
      pf.resize(3 * static_cast<size_t>(nmax), 0.0);
      i32 nf = n0;
      std::vector<i32> bf(l.capb, 0);
      i32 nbf = 0;
      for (const auto& [x, y] : poly) {
        ++nf;
        pf[3 * nf - 3] = x;
        pf[3 * nf - 2] = y;
        pf[3 * nf - 1] = 7.0;
        bf[nbf++] = nf;
      }
      bf[nbf - 1] = bf[0];
      std::vector<f64> pp = pf;
      std::vector<i32> bp = bf;
      i32 np = nf, nbp = nbf;
      std::vector<i32> ef(edges.begin(), edges.begin() + 2 * static_cast<size_t>(l.cap));
      std::vector<i32> ep = ef;
      i32 nef = ne0, nep = ne0, sf = 9, sp = 9;
      TIN_NODE_EDGES_WITH_LIST(pf.data(), 3, 1, 2, 3, nf, nmax, bf.data(), nbf, l.capb, ef.data(),
                               nef, l.cap, mode, kTol, sf);
      TIN_NODE_EDGES_WITH_LIST_plain(pp.data(), 3, 1, 2, 3, np, nmax, bp.data(), nbp, l.capb,
                                     ep.data(), nep, l.cap, mode, kTol, sp);
      EXPECT_EQ(sp, l.status) << l.capb << " " << l.extra_points << " " << l.cap;
      EXPECT_EQ(sf, sp);
      EXPECT_EQ(nf, np);
      EXPECT_EQ(nbf, nbp);
      EXPECT_EQ(bf, bp);
      EXPECT_EQ(nef, nep);
      EXPECT_EQ(ef, ep);
      EXPECT_EQ(std::memcmp(pf.data(), pp.data(), pf.size() * sizeof(f64)), 0);
    }
  }
}

// A polygon list that is exactly full, running along grid lines through the
// grid's own vertices: no edge needs a new entry, but the index has no node
// to spare, so every edge near the polygon hands over to the plain noding.
// The index is not built again and again past the list's capacity (its room
// once doubled without end), and the result is the plain one.
TEST(NodeEdgesWithList, FullPolygonListAlongGridLines) {
  const Tin g = sloped_grid(30, 30, 10.0);
  const i32 n0 = g.npoints(), cap = 20000;
  std::vector<i32> edges(2 * static_cast<size_t>(cap), 0);
  f64 xmin = -1, ymin = -1, xmax = 301, ymax = 301;
  i32 ne0 = 0;
  ASSERT_EQ(TIN_TRIS_IN_BBOX(g.pt.data(), 3, 1, 2, xmin, ymin, xmax, ymax, g.t.data(), g.nt,
                             edges.data(), ne0, cap),
            0);
  auto vertex_at = [&](f64 x, f64 y) {
    for (i32 v = 1; v <= n0; ++v)
      if (g.x(v) == x && g.y(v) == y) return v;
    return 0;
  };
  // The square from (50, 50) to (250, 250) through every grid vertex on it.
  std::vector<i32> ring;
  for (i32 k = 0; k < 20; ++k) ring.push_back(vertex_at(50.0 + 10.0 * k, 50.0));
  for (i32 k = 0; k < 20; ++k) ring.push_back(vertex_at(250.0, 50.0 + 10.0 * k));
  for (i32 k = 0; k < 20; ++k) ring.push_back(vertex_at(250.0 - 10.0 * k, 250.0));
  for (i32 k = 0; k < 20; ++k) ring.push_back(vertex_at(50.0, 250.0 - 10.0 * k));
  ring.push_back(ring.front());
  ASSERT_EQ(std::count(ring.begin(), ring.end(), 0), 0);
  const i32 capb = static_cast<i32>(ring.size());
  for (const i32 mode : {1, 2, 3}) {
    std::vector<f64> pf = g.pt, pp = g.pt;
    i32 nf = n0, np = n0;
    std::vector<i32> bf = ring, bp = ring;
    i32 nbf = capb, nbp = capb;
    std::vector<i32> ef = edges, ep = edges;
    i32 nef = ne0, nep = ne0, sf = 9, sp = 9;
    TIN_NODE_EDGES_WITH_LIST(pf.data(), 3, 1, 2, 3, nf, n0, bf.data(), nbf, capb, ef.data(), nef,
                             cap, mode, kTol, sf);
    TIN_NODE_EDGES_WITH_LIST_plain(pp.data(), 3, 1, 2, 3, np, n0, bp.data(), nbp, capb, ep.data(),
                                   nep, cap, mode, kTol, sp);
    EXPECT_EQ(sp, 0);
    EXPECT_EQ(sf, 0);
    EXPECT_EQ(nf, n0);
    EXPECT_EQ(np, n0);
    EXPECT_EQ(bf, ring);
    EXPECT_EQ(bp, ring);
    EXPECT_EQ(nef, nep);
    EXPECT_EQ(ef, ep);
    EXPECT_EQ(std::memcmp(pf.data(), pp.data(), pf.size() * sizeof(f64)), 0);
  }
}

}  // namespace tarvik::test_tin_edit_cut_polygon
