// Steps of the full region build: the frame's x factor, the test against the
// top line, and the side ends and borehole codes against their plain twins.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "sections/regions/full.hpp"
#include "support/fast_plain.hpp"

namespace tarvik::test_sections_regions_full {

namespace {

using tarvik::f64;
using tarvik::i32;
using I = std::vector<i32>;
using D = std::vector<f64>;

TEST(SectionFullBuild, XFactorBringsTheLeastGapToOne) {
  // Borehole tops at the stations given (one point per borehole).
  struct Case {
    D stations;
    f64 factor;
  };
  const Case cases[] = {
      {{0, 0.05, 1.05}, 100},  // least gap 0.05
      {{0, 1, 2}, 1},          // gaps of 1
      {{0, 0.5, 3}, 10},       // 0.5 -> 5
      {{3, 0.4, 7}, 1},        // gaps 2.6 and 6.6 (absolute)
      {{0, 0, 0.05}, 100},     // a shared station does not count
      {{5e5, 5e5}, 1},         // only a shared station: no loop for ever
      {{0, 1e-12, 2}, 1},      // below 1e-9: shared too
      {{7}, 1},                // one borehole
  };
  for (const Case& c : cases) {
    D pts;
    I btab;
    for (size_t k = 0; k < c.stations.size(); ++k) {
      pts.insert(pts.end(), {c.stations[k], 100.0});
      btab.insert(btab.end(), {1, static_cast<i32>(k + 1), static_cast<i32>(k + 1)});
    }
    f64 factor = 0;
    tarvik::CTR_SCALE_X_FACTOR(pts.data(), btab.data(), 3, static_cast<i32>(c.stations.size()),
                               factor);
    EXPECT_EQ(factor, c.factor) << c.stations[0] << " " << c.stations.back();
  }
}

TEST(SectionFullBuild, PointsAgainstTheTopLine) {
  // Top line (0, 100) - (50, 105) - (100, 100): points 1..3; the point
  // tested is point 4.
  const I top = {1, 2, 3};
  struct Case {
    f64 x, y;
    i32 k, answer;
  };
  const Case cases[] = {
      {25, 110, 3, 1},    {25, 95, 3, 2},  {25, 102.5, 3, 0}, {75, 102.5, 3, 0},
      {50, 106, 3, 1},    {50, 104, 3, 2}, {50, 105, 3, -1},  // level with the vertex
      {150, 100, 3, -1},  {-1, 100, 3, -1},                   // outside the line
      {25, 110, 1, -1},                                       // no segment
  };
  for (const Case& c : cases) {
    const D pts = {0, 100, 50, 105, 100, 100, c.x, c.y};
    EXPECT_EQ(tarvik::CTR_POINT_VS_TOP_LINE(pts.data(), 4, top.data(), c.k), c.answer)
        << c.x << " " << c.y;
  }
  const D pts = {0, 100, 50, 105, 100, 100};
  EXPECT_EQ(tarvik::CTR_POINT_VS_TOP_LINE(pts.data(), 2, top.data(), 3), -1);  // a vertex
}

TEST(SectionFullBuild, SideEndsAndBoreholeCodesAgreeWithTheirPlainTwins) {
  std::mt19937 rng(35);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 300; ++round) {
    // Edges between lattice points (stations 0..6), some entries marked.
    const int np = pick(2, 25), ne = pick(1, 40);
    D pts;
    for (int p = 0; p < np; ++p) pts.insert(pts.end(), {f64(pick(0, 6)), f64(pick(0, 9))});
    I edges;
    for (int e = 0; e < ne; ++e)
      for (int j = 0; j < 2; ++j) edges.push_back(pick(1, np) * (pick(0, 4) == 0 ? -1 : 1));
    const i32 cap = pick(0, 3) == 0 ? pick(0, 4) : 40;
    I l1(40, 0), r1(40, 0), l2(40, 0), r2(40, 0);
    i32 nl1 = 0, nr1 = 0, nl2 = 0, nr2 = 0, s1 = 0, s2 = 0;
    tarvik::CTR_DANGLING_SIDE_ENDS(pts.data(), 0, 6, edges.data(), ne, l1.data(), nl1, cap,
                                   r1.data(), nr1, cap, s1);
    tarvik::CTR_DANGLING_SIDE_ENDS_plain(pts.data(), 0, 6, edges.data(), ne, l2.data(), nl2, cap,
                                         r2.data(), nr2, cap, s2);
    ASSERT_EQ(s1, s2) << round;
    ASSERT_EQ(nl1, nl2) << round;
    ASSERT_EQ(nr1, nr2) << round;
    ASSERT_TRUE(support::same_bits(l1, l2)) << round;
    ASSERT_TRUE(support::same_bits(r1, r2)) << round;

    // Loops over those points, rows in list order, some coded already;
    // boreholes over runs of the points with random code pairs.
    I list, table;
    const int nloops = pick(1, 12);
    for (int r = 0; r < nloops; ++r) {
      const i32 first = static_cast<i32>(list.size()) + 1;
      const int len = pick(2, 7);
      for (int j = 0; j < len; ++j) list.push_back(pick(1, np));
      list.push_back(list[first - 1]);
      table.insert(table.end(), {pick(0, 3) == 0 ? pick(1, 4) : 0, first,
                                 static_cast<i32>(list.size())});
      list.push_back(0);
    }
    I btab, attr(5 * np, 0);
    for (int p = 0; p < np; ++p) attr[5 * p + 2] = pick(0, 5) * 1000 + pick(0, 5);
    for (i32 p = 1; p <= np;) {
      const i32 last = std::min<i32>(np, p + pick(0, 4));
      btab.insert(btab.end(), {1, p, last});
      p = last + 1;
    }
    const i32 nb = static_cast<i32>(btab.size() / 3);
    I t1 = table, t2 = table;
    tarvik::CTR_CODES_FROM_BOREHOLES(attr.data(), pts.data(), btab.data(), nb, list.data(),
                                     t1.data(), nloops);
    tarvik::CTR_CODES_FROM_BOREHOLES_plain(attr.data(), pts.data(), btab.data(), nb, list.data(),
                                           t2.data(), nloops);
    ASSERT_TRUE(support::same_bits(t1, t2)) << round;
  }
}

TEST(SectionFullBuild, FaceWalksAgreeWithTheTableScans) {
  // Layer cakes (boreholes 10 apart, some links missing or crossing, some
  // dead ends, the sides closed or not) and random lattice edges, some
  // directions walked already; small lists and many edges at a point now
  // and then.
  std::mt19937 rng(3535);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 400; ++round) {
    D pts;
    I edges;
    if (pick(0, 1) == 0) {
      const int nb = pick(2, 8), layers = pick(1, 5);
      auto id = [&](int b, int l) { return b * (layers + 1) + l + 1; };
      for (int b = 0; b < nb; ++b)
        for (int l = 0; l <= layers; ++l) pts.insert(pts.end(), {10.0 * b, 100.0 - 5.0 * l - pick(0, 3)});
      for (int b = 0; b + 1 < nb; ++b)
        for (int l = 0; l <= layers; ++l) {
          if (l > 0 && l < layers && pick(0, 5) == 0) continue;
          const int m = l > 0 && l < layers && pick(0, 7) == 0 ? l + 1 : l;
          edges.insert(edges.end(), {id(b, l), id(b + 1, m)});
        }
      if (pick(0, 1) == 0)
        for (int l = 0; l < layers; ++l)
          edges.insert(edges.end(), {id(0, l), id(0, l + 1), id(nb - 1, l), id(nb - 1, l + 1)});
      if (pick(0, 2) == 0) {
        pts.insert(pts.end(), {5.0, 90.0});
        edges.insert(edges.end(), {id(0, 1), static_cast<i32>(pts.size() / 2)});
      }
    } else {
      const int np = pick(2, 16), ne = pick(1, pick(0, 4) == 0 ? 80 : 30);
      for (int p = 0; p < np; ++p) pts.insert(pts.end(), {f64(pick(0, 5)), f64(pick(0, 5))});
      for (int e = 0; e < ne; ++e) edges.insert(edges.end(), {pick(1, np), pick(1, np)});
    }
    for (i32& v : edges)
      if (pick(0, 9) == 0) v = -v;
    const i32 ne = static_cast<i32>(edges.size() / 2);
    const i32 cap = pick(0, 3) == 0 ? pick(0, 12) : 4 * ne + 8;
    {
      I e1 = edges, e2 = edges, l1(cap + 1, 0), l2(cap + 1, 0);
      i32 n1 = 0, n2 = 0, f1 = 0, f2 = 0;
      tarvik::CHAIN_FROM_SEGS_INDEXED(pts.data(), 2, 1, 2, e1.data(), ne, l1.data(), n1, cap, f1);
      tarvik::CHAIN_FROM_SEGS(pts.data(), 2, 1, 2, e2.data(), ne, l2.data(), n2, cap, f2);
      ASSERT_EQ(f1, f2) << round;
      ASSERT_EQ(n1, n2) << round;
      ASSERT_TRUE(support::same_bits(l1, l2)) << round;
      ASSERT_TRUE(support::same_bits(e1, e2)) << round;
    }
    {
      const i32 start = std::abs(edges[2 * pick(0, ne - 1) + pick(0, 1)]);
      I e1 = edges, e2 = edges, r1(cap + 1, 0), r2(cap + 1, 0);
      i32 n1 = 0, n2 = 0, s1 = 0, s2 = 0;
      tarvik::CTR_OUTLINE_RING(pts.data(), 2, 1, 2, e1.data(), ne, r1.data(), n1, cap, start, s1);
      tarvik::CTR_OUTLINE_RING_plain(pts.data(), 2, 1, 2, e2.data(), ne, r2.data(), n2, cap, start,
                                     s2);
      ASSERT_EQ(s1, s2) << round;
      ASSERT_EQ(n1, n2) << round;
      ASSERT_TRUE(support::same_bits(r1, r2)) << round;
      ASSERT_TRUE(support::same_bits(e1, e2)) << round;
    }
  }
}

}  // namespace

}  // namespace tarvik::test_sections_regions_full
