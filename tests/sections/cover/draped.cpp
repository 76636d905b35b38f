// Steps of the cover-layer fit: repeated ground points, the chain positions
// of a station, the draping at a chain station, and the faster paths
// (halving, flags, use counts) against their scans.
#include "sections/cover/draped.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tarvik::test_sections_cover_draped {

namespace {

using tarvik::f64;
using tarvik::i32;

TEST(CoverFit, RepeatedGroundPointsAreComparedWithTheOneKept) {
  // 0.0005 and 0.0009 repeat the first point; 0.0011 does not (0.001 per
  // axis); the last repeats in station only.
  std::vector<f64> g = {0, 0, 0.0005, 0, 0.0009, 0.0002, 0.0011, 0, 0.0011, 5};
  i32 ng = 5;
  tarvik::SRF_DROP_NEAR_GROUND_POINTS(g.data(), ng);
  ASSERT_EQ(ng, 3);
  EXPECT_EQ(std::vector<f64>(g.begin(), g.begin() + 6), (std::vector<f64>{0, 0, 0.0011, 0, 0.0011, 5}));
}

TEST(CoverFit, ChainPositionsOfAStation) {
  // Chain points 1..4 at stations 0, 10, 20, 30.
  const std::vector<f64> pts = {0, 0, 10, 1, 20, 2, 30, 3};
  const std::vector<i32> chain = {1, 2, 3, 4};
  struct Case {
    f64 x;
    i32 i1, i2;
  };
  for (const Case& c : std::vector<Case>{{-1, 0, 0},
                                         {0.0009, 1, 1},
                                         {5, 1, 2},
                                         {9.9995, 2, 2},
                                         {10.0011, 2, 3},
                                         {30, 4, 4},
                                         {30.002, 0, 0}}) {
    i32 a = -1, b = -1;
    tarvik::SRF_POINT_VS_RANGE(pts.data(), chain.data(), 4, c.x, a, b);
    EXPECT_EQ(a, c.i1) << c.x;
    EXPECT_EQ(b, c.i2) << c.x;
  }
}

TEST(CoverFit, ChainStationsByHalvingAgreeWithTheScan) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<f64> u(-5, 105);
  for (i32 round = 0; round < 30; ++round) {
    // Rising chains with steps of 0 to 10 (some within the tolerance), and
    // now and then one that falls.
    const i32 n = 1 + static_cast<i32>(rng() % 30);
    std::vector<f64> pts;
    std::vector<i32> chain;
    f64 x = 0;
    for (i32 k = 1; k <= n; ++k) {
      pts.insert(pts.end(), {x, 0.0});
      chain.push_back(k);
      x += k % 5 == 0 ? 0.0006 : 10 * u(rng) / 105;
      if (round % 7 == 6 && k == n / 2) x -= 20;
    }
    for (i32 t = 0; t < 200; ++t) {
      f64 q = u(rng);
      if (t % 4 == 0) q = pts[2 * (rng() % static_cast<unsigned>(n))] + (t % 9 - 4) * 0.0003;
      i32 a1 = 0, a2 = 0, b1 = 0, b2 = 0;
      tarvik::SRF_POINT_VS_RANGE(pts.data(), chain.data(), n, q, a1, a2);
      tarvik::SRF_POINT_VS_RANGE_plain(pts.data(), chain.data(), n, q, b1, b2);
      ASSERT_EQ(a1, b1) << q;
      ASSERT_EQ(a2, b2) << q;
    }
  }
}

// Random marked pairs over borehole points 1..L and added points after
// them, on a point table with room for the chain's new points.
struct Layer {
  std::vector<f64> pts;
  std::vector<i32> marked, chain;
  i32 total = 0, L = 0, m = 0, n = 0;
};

Layer random_layer(std::mt19937& rng, i32 L, i32 added, i32 pairs, i32 nchain) {
  std::uniform_real_distribution<f64> u(0, 100);
  Layer s;
  s.L = L;
  for (i32 p = 1; p <= L + added; ++p) {
    // Some added points at a chain station or within the tolerance of one.
    f64 x = u(rng);
    if (p % 5 == 0) x = 10.0 * static_cast<f64>(rng() % 11) + (p % 3) * 0.0004;
    s.pts.insert(s.pts.end(), {x, u(rng)});
  }
  s.total = L + added;
  for (i32 k = 0; k < pairs; ++k) {
    s.marked.push_back(1 + static_cast<i32>(rng() % static_cast<unsigned>(s.total)));
    s.marked.push_back(1 + static_cast<i32>(rng() % static_cast<unsigned>(s.total)));
  }
  s.m = pairs;
  for (i32 k = 0; k <= nchain; ++k) {
    s.pts.insert(s.pts.end(), {100.0 * k / nchain, 50 + u(rng) / 10});
    s.chain.push_back(++s.total);
  }
  s.n = nchain + 1;
  return s;
}

TEST(CoverFit, ChainAtEdgeEndsByFlagsAgreesWithTheScan) {
  std::mt19937 rng(21);
  i32 inserted = 0;
  for (i32 round = 0; round < 40; ++round) {
    Layer a = random_layer(rng, 10, 5 + round, 3 + 2 * round, 1 + round % 9);
    // Room: the point table and the chain a few entries short now and then.
    const i32 extra = round % 5 == 4 ? 2 : 200;
    a.pts.resize(2 * static_cast<size_t>(a.total + extra), -1.0);
    a.chain.resize(static_cast<size_t>(a.n + (round % 3 == 2 ? 3 : 200)), -1);
    Layer b = a;
    const i32 n0 = a.n;
    i32 sa = -1, sb = -1;
    tarvik::SRF_CHAIN_AT_EDGE_ENDS(a.pts.data(), a.total, a.total + extra, a.L, a.marked.data(),
                                   a.m, a.chain.data(), a.n, static_cast<i32>(a.chain.size()), sa);
    tarvik::SRF_CHAIN_AT_EDGE_ENDS_plain(b.pts.data(), b.total, b.total + extra, b.L,
                                         b.marked.data(), b.m, b.chain.data(), b.n,
                                         static_cast<i32>(b.chain.size()), sb);
    ASSERT_EQ(sa, sb);
    inserted += a.n - n0;
    ASSERT_EQ(a.total, b.total);
    ASSERT_EQ(a.n, b.n);
    EXPECT_EQ(a.pts, b.pts);
    EXPECT_EQ(a.chain, b.chain);
    EXPECT_EQ(a.marked, b.marked);
  }
  EXPECT_GT(inserted, 40);  // the rounds do insert stations
}

TEST(CoverFit, DrapingRaisesEveryLayerPointAtAStationByTheLeastGap) {
  // Chain points 6, 7, 8 at (0, 10), (50, 12), (100, 11); layer points
  // 1, 3 at station 0 (10 and 1), 2, 4 at 50 (10.5 and 0.5), 5 at 100 (12).
  std::vector<f64> pts = {0, 10, 50, 10.5, 0, 1, 50, 0.5, 100, 12, 0, 10, 50, 12, 100, 11};
  std::vector<i32> marked = {1, 2, 3, 4, 2, 5}, chain = {6, 7, 8};
  tarvik::SRF_DRAPE_MARKED(pts.data(), marked.data(), 3, chain.data(), 3);
  // At 0: gap 0 (point 1 on the chain) for both; at 50: 1.5 for both; at
  // 100: -1 (the layer above the ground comes down).
  EXPECT_EQ(pts[1], 10);
  EXPECT_EQ(pts[5], 1);
  EXPECT_EQ(pts[3], 12);
  EXPECT_EQ(pts[7], 2);
  EXPECT_EQ(pts[9], 11);
  EXPECT_EQ(marked, (std::vector<i32>{1, 2, 3, 4, 2, 5}));
}

TEST(CoverFit, DrapingByStationsAgreesWithTheScan) {
  std::mt19937 rng(51);
  for (i32 round = 0; round < 40; ++round) {
    // Layer points at or near the chain's stations (within the tolerance
    // now and then), the chain rising or not.
    Layer a = random_layer(rng, 0, 10 + round, 5 + 3 * round, 1 + round % 12);
    if (round % 5 == 4) std::swap(a.chain[0], a.chain[a.n - 1]);
    i32 at_vertex = 0;
    for (i32 q = 1; q <= 10 + round; q += 2) {
      const i32 v = a.chain[static_cast<size_t>(q) % static_cast<size_t>(a.n)];
      a.pts[2 * (q - 1)] = a.pts[2 * (v - 1)] + (q % 3) * 0.0004;
      ++at_vertex;
    }
    ASSERT_GT(at_vertex, 0);
    Layer b = a;
    tarvik::SRF_DRAPE_MARKED(a.pts.data(), a.marked.data(), a.m, a.chain.data(), a.n);
    tarvik::SRF_DRAPE_MARKED_plain(b.pts.data(), b.marked.data(), b.m, b.chain.data(), b.n);
    EXPECT_EQ(a.pts, b.pts) << round;
    EXPECT_EQ(a.marked, b.marked);
  }
}

TEST(CoverFit, DanglingEdgesByCountsAgreeWithTheScan) {
  std::mt19937 rng(31);
  i32 removed = 0;
  for (i32 round = 0; round < 60; ++round) {
    // nb boreholes 10 apart (some sharing a station), points 1..L on them,
    // added points between; edges among them, with chains that dangle.
    const i32 nb = 2 + static_cast<i32>(rng() % 6), per = 3;
    std::vector<f64> pts;
    std::vector<i32> btab;
    f64 x = 0;
    for (i32 k = 0; k < nb; ++k) {
      btab.insert(btab.end(), {k + 1, per * k + 1, per * k + per});
      for (i32 j = 0; j < per; ++j) pts.insert(pts.end(), {x, 10.0 - j});
      if (round % 4 != 3 || k % 2 == 1) x += 10;
    }
    const i32 L = per * nb, added = 4 + static_cast<i32>(rng() % 20);
    std::uniform_real_distribution<f64> u(-3, x + 3);
    for (i32 j = 0; j < added; ++j) {
      f64 ax = u(rng);
      if (j % 3 == 0) ax = 10.0 * static_cast<f64>(rng() % static_cast<unsigned>(nb));
      pts.insert(pts.end(), {ax, 5.0});
    }
    const i32 n = L + added, ne = 3 + static_cast<i32>(rng() % 40);
    std::vector<i32> edges;
    for (i32 k = 0; k < ne; ++k) {
      const i32 a = 1 + static_cast<i32>(rng() % static_cast<unsigned>(n));
      const i32 b = k % 4 == 0 ? a : 1 + static_cast<i32>(rng() % static_cast<unsigned>(n));
      edges.insert(edges.end(), {k % 5 == 0 ? -a : a, b});
    }
    std::vector<i32> e2 = edges;
    i32 c1 = ne, c2 = ne;
    tarvik::SRF_DROP_DANGLING_EDGES(pts.data(), btab.data(), nb, edges.data(), c1);
    tarvik::SRF_DROP_DANGLING_EDGES_plain(pts.data(), btab.data(), nb, e2.data(), c2);
    ASSERT_EQ(c1, c2) << round;
    removed += ne - c1;
    EXPECT_EQ(std::vector<i32>(edges.begin(), edges.begin() + 2 * c1),
              std::vector<i32>(e2.begin(), e2.begin() + 2 * c2))
        << round;
  }
  EXPECT_GT(removed, 60);  // the rounds do remove edges
}

TEST(CoverFit, NodingWithTheLineAgreesWithTheScan) {
  std::mt19937 rng(41);
  std::uniform_real_distribution<f64> u(0, 100);
  i32 split = 0;
  for (i32 round = 0; round < 40; ++round) {
    // A line of 2 to 30 vertices across [0, 100] near elevation 50, edges
    // anywhere (many far below it, some crossing it, some ending on its
    // vertices or within the tolerance of them).
    std::vector<f64> pts;
    std::vector<i32> line, edges;
    const i32 nl = 2 + static_cast<i32>(rng() % 29);
    for (i32 j = 0; j < nl; ++j) {
      pts.insert(pts.end(), {100.0 * j / (nl - 1), 50 + u(rng) / 20});
      line.push_back(j + 1);
    }
    const i32 ne = 1 + static_cast<i32>(rng() % 60);
    for (i32 k = 0; k < ne; ++k) {
      const i32 kind = static_cast<i32>(rng() % 4);
      const f64 x = u(rng), y = kind == 0 ? 45 + u(rng) / 10 : u(rng) / 3;
      f64 x2 = x + u(rng) / 10 - 5, y2 = y + (kind == 0 ? 10 : u(rng) / 50);
      if (kind == 3) {  // from a line vertex, or within the tolerance of one
        const i32 v = static_cast<i32>(rng() % static_cast<unsigned>(nl));
        x2 = pts[2 * v] + (k % 2) * 0.0004;
        y2 = pts[2 * v + 1];
      }
      pts.insert(pts.end(), {x, y, x2, y2});
      const i32 n = static_cast<i32>(pts.size() / 2);
      edges.insert(edges.end(), {n - 1, n});
    }
    const i32 n = static_cast<i32>(pts.size() / 2);
    const i32 pcap = n + (round % 6 == 5 ? 2 : 400), ecap = ne + (round % 7 == 6 ? 1 : 400);
    const i32 lcap = nl + (round % 5 == 4 ? 2 : 400);
    pts.resize(2 * static_cast<size_t>(pcap), -1.0);
    edges.resize(2 * static_cast<size_t>(ecap), -1);
    line.resize(static_cast<size_t>(lcap), -1);
    auto p2 = pts;
    auto e2 = edges;
    auto l2 = line;
    i32 t1 = n, t2 = n, c1 = ne, c2 = ne, m1 = nl, m2 = nl, s1 = -1, s2 = -1;
    tarvik::SRF_NODE_WITH_LINE(pts.data(), t1, pcap, edges.data(), c1, ecap, line.data(), m1, lcap,
                               s1);
    tarvik::SRF_NODE_WITH_LINE_plain(p2.data(), t2, pcap, e2.data(), c2, ecap, l2.data(), m2, lcap,
                                     s2);
    ASSERT_EQ(s1, s2) << round;
    ASSERT_EQ(t1, t2);
    ASSERT_EQ(c1, c2);
    ASSERT_EQ(m1, m2);
    split += c1 - ne;
    EXPECT_EQ(pts, p2);
    EXPECT_EQ(edges, e2);
    EXPECT_EQ(line, l2);
  }
  EXPECT_GT(split, 20);  // edges were split at the line
}

}  // namespace

}  // namespace tarvik::test_sections_cover_draped
