// Band polygons from noded edges: faces traced with the sharpest right turn,
// nested rings assembled into polygons with holes, dead ends, junction cuts
// and every capacity code.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "surface/band_polygons.hpp"

namespace tarvik::test_surface_band_polygons {

namespace {

using tarvik::f64;
using tarvik::i32;
using I = std::vector<i32>;
using V = std::vector<f64>;

constexpr i32 kUnwritten = -77;

struct Built {
  i32 code = 0;
  I l;      // L(1..NL)
  I parts;  // (first, last) per polygon
  i32 nl = kUnwritten, nparts = kUnwritten;
  I e;  // E after the call
};

struct Caps {
  i32 cape = 200, capp = 200, capr = 200, capw = 200, lmax = 200, partmax = 50;
};

// Points as (x, y) pairs numbered from 1; E a zero-separated chain list.
Built build(const V& xy, I e, Caps c = {}) {
  Built b;
  e.resize(std::max<size_t>(e.size(), c.cape), 0);
  i32 ne = 0;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i] != 0 || (i + 1 < e.size() && e[i + 1] != 0)) ne = static_cast<i32>(i + 1);
  I t(2 * c.capp), d(c.capp), r(c.capr), w(c.capw), l(c.lmax, kUnwritten), parts(2 * c.partmax);
  b.code = tarvik::CNT_BAND_POLYGONS(xy.data(), 2, 1, 2, e.data(), ne, c.cape, t.data(), d.data(),
                                     c.capp, r.data(), c.capr, w.data(), c.capw, l.data(), b.nl,
                                     c.lmax, parts.data(), b.nparts, c.partmax);
  if (b.nl > 0) b.l.assign(l.begin(), l.begin() + b.nl);
  if (b.nparts > 0) b.parts.assign(parts.begin(), parts.begin() + 2 * b.nparts);
  b.e.assign(e.begin(), e.begin() + ne);
  return b;
}

// Two-point chains from (a, b) pairs.
I chains(std::initializer_list<std::pair<i32, i32>> edges) {
  I e;
  for (auto [a, b] : edges) {
    if (!e.empty()) e.push_back(0);
    e.push_back(a);
    e.push_back(b);
  }
  return e;
}

// The rings of one closed square chain a, b, c, d as two-point chains.
void add_square(I& e, i32 a, i32 b, i32 c, i32 d) {
  for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) {
    if (!e.empty()) e.push_back(0);
    e.push_back(p);
    e.push_back(q);
  }
}

// Signed area of a closed ring of point numbers (positive counter-clockwise).
f64 area(const V& xy, const I& ring) {
  f64 s = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    const f64 x1 = xy[2 * (ring[i] - 1)], y1 = xy[2 * (ring[i] - 1) + 1];
    const f64 x2 = xy[2 * (ring[i + 1] - 1)], y2 = xy[2 * (ring[i + 1] - 1) + 1];
    s += x1 * y2 - x2 * y1;
  }
  return 0.5 * s;
}

// The polygons of a result as lists of rings.
std::vector<std::vector<I>> polygons(const Built& b) {
  std::vector<std::vector<I>> out;
  for (size_t k = 0; k < b.parts.size(); k += 2) {
    std::vector<I> rings(1);
    for (i32 p = b.parts[k]; p <= b.parts[k + 1]; ++p) {
      const i32 v = b.l[p - 1];
      if (v == 0) {
        rings.emplace_back();
      } else {
        rings.back().push_back(v);
      }
    }
    out.push_back(rings);
  }
  return out;
}

// A ring as a set of points, for comparisons that do not depend on where the
// ring starts.
I point_set(I ring) {
  ring.pop_back();
  std::sort(ring.begin(), ring.end());
  return ring;
}

// Clockwise triangle (0,0), (0,10), (10,0) with the chord from (0,5) to (5,0).
const V kChordTriangle = {0, 0, 0, 10, 10, 0, 0, 5, 5, 0};

}  // namespace

TEST(BandPolygons, ChordAcrossATriangleGivesTwoClockwiseBands) {
  const Built b = build(kChordTriangle, chains({{1, 4}, {4, 2}, {2, 3}, {3, 5}, {5, 1}, {4, 5}}));
  EXPECT_EQ(b.code, 0);
  // The band at vertex 1 is traced from the first chain forwards, the other
  // from the second; the outline's own ring is counter-clockwise and dropped.
  EXPECT_EQ(b.l, (I{1, 4, 5, 1, 0, 4, 2, 3, 5, 4}));
  EXPECT_EQ(b.parts, (I{1, 4, 6, 10}));
  for (const auto& poly : polygons(b)) {
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_LT(area(kChordTriangle, poly[0]), 0.0);
  }
}

TEST(BandPolygons, CounterClockwiseOutlineGivesTheSameBands) {
  // The same triangle listed the other way round (2 and 3 exchanged).
  const V xy = {0, 0, 10, 0, 0, 10, 5, 0, 0, 5};
  const Built b = build(xy, chains({{1, 4}, {4, 2}, {2, 3}, {3, 5}, {5, 1}, {4, 5}}));
  EXPECT_EQ(b.code, 0);
  ASSERT_EQ(b.nparts, 2);
  const auto polys = polygons(b);
  EXPECT_EQ(point_set(polys[0][0]), (I{1, 4, 5}));
  EXPECT_EQ(point_set(polys[1][0]), (I{2, 3, 4, 5}));
  for (const auto& poly : polys) EXPECT_LT(area(xy, poly[0]), 0.0);
}

namespace {

// Squares about (5, 5) of half sides 5, 3.5 and 2, clockwise, points 1-4,
// 5-8 and 9-12.
const V kSquares = {0,   0,   0,   10,  10,  10,  10,  0,    //
                    1.5, 1.5, 1.5, 8.5, 8.5, 8.5, 8.5, 1.5,  //
                    3,   3,   3,   7,   7,   7,   7,   3};

}  // namespace

TEST(BandPolygons, SquareInsideASquare) {
  I e;
  add_square(e, 1, 2, 3, 4);
  add_square(e, 9, 10, 11, 12);
  const Built b = build(kSquares, e);
  EXPECT_EQ(b.code, 0);
  // The outer square with the inner one as a counter-clockwise hole, then the
  // inner square on its own, clockwise.
  EXPECT_EQ(b.l, (I{1, 2, 3, 4, 1, 0, 9, 12, 11, 10, 9, 0, 9, 10, 11, 12, 9}));
  EXPECT_EQ(b.parts, (I{1, 11, 13, 17}));
}

TEST(BandPolygons, ThreeNestedSquaresInEitherOrder) {
  for (bool inner_first : {false, true}) {
    SCOPED_TRACE(inner_first);
    I e;
    if (inner_first) {
      add_square(e, 9, 10, 11, 12);
      add_square(e, 5, 6, 7, 8);
      add_square(e, 1, 2, 3, 4);
    } else {
      add_square(e, 1, 2, 3, 4);
      add_square(e, 5, 6, 7, 8);
      add_square(e, 9, 10, 11, 12);
    }
    const Built b = build(kSquares, e);
    EXPECT_EQ(b.code, 0);
    auto polys = polygons(b);
    ASSERT_EQ(polys.size(), 3u);
    // Each square is the outer ring of one polygon, with only the next square
    // inside it as its hole.
    std::sort(polys.begin(), polys.end(),
              [](const auto& a, const auto& b) { return point_set(a[0]) < point_set(b[0]); });
    EXPECT_EQ(point_set(polys[0][0]), (I{1, 2, 3, 4}));
    ASSERT_EQ(polys[0].size(), 2u);
    EXPECT_EQ(point_set(polys[0][1]), (I{5, 6, 7, 8}));
    EXPECT_EQ(point_set(polys[1][0]), (I{5, 6, 7, 8}));
    ASSERT_EQ(polys[1].size(), 2u);
    EXPECT_EQ(point_set(polys[1][1]), (I{9, 10, 11, 12}));
    EXPECT_EQ(point_set(polys[2][0]), (I{9, 10, 11, 12}));
    EXPECT_EQ(polys[2].size(), 1u);
    for (const auto& poly : polys) {
      EXPECT_LT(area(kSquares, poly[0]), 0.0);
      for (size_t h = 1; h < poly.size(); ++h) EXPECT_GT(area(kSquares, poly[h]), 0.0);
    }
  }
}

TEST(BandPolygons, DeadEndDropsItsFaceOnly) {
  // The square (0,0), (0,10), (10,10), (10,0) with the diagonal 1-3 and a
  // dangling edge from vertex 2 to (2, 7) inside the left triangle. The walk
  // from vertex 1 turns into the dangling edge and dies there; the marks it
  // left cost the left triangle its ring, while the right triangle 3, 4, 1
  // is built.
  const V xy = {0, 0, 0, 10, 10, 10, 10, 0, 2, 7};
  const Built b = build(xy, chains({{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {2, 5}}));
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(b.l, (I{3, 4, 1, 3}));
  EXPECT_EQ(b.parts, (I{1, 4}));
}

TEST(BandPolygons, ChainsAreCutWhereTheyMeet) {
  // Chain 1-2-3 and chain 4-2-5 meet at 2: both become chain ends there.
  I e = {1, 2, 3, 0, 4, 2, 5, 0, 0, 0, 0, 0};
  i32 ne = 7, status = -1;
  tarvik::CNT_SPLIT_AT_JUNCTIONS(e.data(), ne, 12, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(I(e.begin(), e.begin() + ne), (I{1, 2, 0, 2, 3, 0, 4, 2, 0, 2, 5}));
  // Without room for the second cut: code 3.
  I f = {1, 2, 3, 0, 4, 2, 5, 0, 0};
  ne = 7;
  tarvik::CNT_SPLIT_AT_JUNCTIONS(f.data(), ne, 9, status);
  EXPECT_EQ(status, tarvik::kBandEdgeListFull);
  // Two-point chains are never cut.
  I g = {1, 2, 0, 2, 3};
  ne = 5;
  tarvik::CNT_SPLIT_AT_JUNCTIONS(g.data(), ne, 5, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ne, 5);
}

TEST(BandPolygons, LongChainsAroundASharedPoint) {
  // Two closed three-point chains sharing point 1: the triangles
  // (0,0)-(0,10)-(10,0) and (0,0)-(0,-10)-(-10,0), both clockwise. The cut at
  // the junction makes them ordinary chains; each triangle is one polygon.
  const V xy = {0, 0, 0, 10, 10, 0, 0, -10, -10, 0};
  const Built b = build(xy, I{1, 2, 3, 1, 0, 1, 4, 5, 1});
  EXPECT_EQ(b.code, 0);
  auto polys = polygons(b);
  ASSERT_EQ(polys.size(), 2u);
  std::sort(polys.begin(), polys.end(),
            [](const auto& a, const auto& b) { return point_set(a[0]) < point_set(b[0]); });
  EXPECT_EQ(point_set(polys[0][0]), (I{1, 2, 3}));
  EXPECT_EQ(point_set(polys[1][0]), (I{1, 4, 5}));
}

TEST(BandPolygons, ExactOutputRoomIsEnough) {
  const I e = chains({{1, 4}, {4, 2}, {2, 3}, {3, 5}, {5, 1}, {4, 5}});
  // The two bands need 10 entries and 2 parts.
  struct Case {
    i32 lmax, partmax, code, nl, nparts;
  } cases[] = {
      {10, 2, 0, 10, 2}, {4, 2, 6, 4, 1},  // room for the first band only: it stays
      {3, 2, 6, 0, 0},                     // not even for the first
      {10, 1, 7, 4, 1},  {10, 0, 7, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lmax * 10 + k.partmax);
    Caps c;
    c.lmax = k.lmax;
    c.partmax = k.partmax;
    const Built b = build(kChordTriangle, e, c);
    EXPECT_EQ(b.code, k.code);
    EXPECT_EQ(b.nl, k.nl);
    EXPECT_EQ(b.nparts, k.nparts);
  }
}

TEST(BandPolygons, WorkTablesTooSmall) {
  // Failures before the assembly leave the outputs as passed.
  const I e = chains({{1, 4}, {4, 2}, {2, 3}, {3, 5}, {5, 1}, {4, 5}});
  struct Case {
    i32 capp, capr, capw, code;
  } cases[] = {
      {5, 200, 200, tarvik::kBandPartTableFull},    // six chains
      {200, 16, 200, tarvik::kBandRingListFull},    // the ring records need 17 entries
      {200, 200, 16, tarvik::kBandPointRingsFull},  // the point rings too
  };
  for (const Case& k : cases) {
    Caps c;
    c.capp = k.capp;
    c.capr = k.capr;
    c.capw = k.capw;
    const Built b = build(kChordTriangle, e, c);
    EXPECT_EQ(b.code, k.code);
    EXPECT_EQ(b.nl, kUnwritten);
    EXPECT_EQ(b.nparts, kUnwritten);
  }
}

}  // namespace tarvik::test_surface_band_polygons
