// Tracing a finished section network into coded regions: the layer cake,
// statuses of networks it cannot trace, and the elevations coming back.
#include "sections/trace/network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "sections/sections.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_trace_network {

namespace {

using support::Boreholes;
using support::Section;
using tarvik::i32;

Section simple(const Boreholes& in, i32 mode) {
  Section s(60, 4, 60);
  std::vector<i32> ids;
  for (i32 k = 1; k <= in.nb; ++k) ids.push_back(in.tab[3 * (k - 1)]);
  tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), in.nb,
                           s.attr.data(), s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(),
                           s.nsb, s.bcap, s.edges.data(), s.ecount, s.ecap, mode, s.tops.data(),
                           s.codes.data());
  return s;
}

struct Traced {
  std::vector<i32> list, table;
  i32 lcount = -1, nloops = -1, status = -9;
};

Traced trace(Section& s) {
  Traced t{std::vector<i32>(200, -1), std::vector<i32>(60, -1)};
  t.status = tarvik::XSC_TRACE_NETWORK(s.attr.data(), s.pts.data(), s.stab.data(), s.nsb,
                                       s.edges.data(), s.ecount, s.ecap, t.list.data(), t.lcount,
                                       200, t.table.data(), t.nloops, 20);
  return t;
}

TEST(Network, ALayerCakeTracesIntoOneCodedClockwiseLoopPerLayer) {
  Boreholes in;
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 3}, {80, 3, 0}}});
  in.add({2, 40, 0, {{101, 0, 1}, {97, 1, 2}, {91, 2, 3}, {79, 3, 0}}});
  in.add({3, 90, 0, {{99, 0, 1}, {96, 1, 2}, {89, 2, 3}, {78, 3, 0}}});
  Section s = simple(in, 2);
  const std::vector<double> before = s.pts;
  const i32 n = s.ecount;
  const Traced t = trace(s);
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(s.ecount, n + 6);  // the closing segments of both sides (3 + 3)
  ASSERT_EQ(t.nloops, 3);
  std::vector<i32> codes;
  for (i32 r = 1; r <= 3; ++r) {
    codes.push_back(t.table[3 * (r - 1)]);
    const double a = tarvik::RING_AREA_PARTS(s.pts.data(), 2, 1, 2, t.list.data(),
                                             t.table[3 * (r - 1) + 1], t.table[3 * (r - 1) + 2]);
    EXPECT_LT(a, 0);
  }
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<i32>{1, 2, 3}));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(s.pts[i], before[i], 1e-9);
  for (i32 k = 1; k <= s.ecount; ++k) EXPECT_GT(s.a(k), 0);
}

TEST(Network, AnIslandsFaceTakesTheBoreholeCodeAndItsHoleTheCodeAroundIt) {
  // Three boreholes at 0, 50, 100 with layers 1 (100 to 90) and 2 (90 to
  // 80); a lens of layer 3 crosses the middle borehole (points 6 and 7, at
  // 87 and 83) and pinches out at (30, 85) and (70, 85), touching nothing
  // else: an island. Its lower edges come first, so that its outline (the
  // hole of layer 2, counter-clockwise) is traced before its face.
  Section s(20, 4, 30);
  const std::vector<double> pts = {0,   100, 0,  90,  0,  80,  50, 100, 50, 90, 50, 87, 50,
                                   83,  50,  80, 100, 100, 100, 90, 100, 80, 30, 85, 70, 85};
  const std::vector<i32> codes = {1, 1002, 2000, 1, 1002, 2003, 3002, 2000, 1, 1002, 2000, 0, 0};
  std::copy(pts.begin(), pts.end(), s.pts.begin());
  for (size_t p = 0; p < codes.size(); ++p) s.attr[5 * p + 2] = codes[p];
  const std::vector<i32> stab = {1, 1, 3, 2, 4, 8, 3, 9, 11};
  std::copy(stab.begin(), stab.end(), s.stab.begin());
  s.nsb = 3;
  s.npoints = 11;
  s.total = 13;
  const std::vector<i32> edges = {1, 4, 4, 9, 2, 5, 5, 10, 3, 8, 8, 11, 12, 7, 7, 13, 12, 6, 6, 13};
  std::copy(edges.begin(), edges.end(), s.edges.begin());
  s.ecount = 10;
  const Traced t = trace(s);
  ASSERT_EQ(t.status, 0);
  // (code, signed area) of the loops: layer 1 (1000), layer 2 around the
  // lens (1000), the lens (a rhombus of diagonals 40 and 4: 80) and its
  // outline as a hole of layer 2.
  std::vector<std::pair<i32, double>> got;
  for (i32 r = 1; r <= t.nloops; ++r)
    got.emplace_back(t.table[3 * (r - 1)],
                     tarvik::RING_AREA_PARTS(s.pts.data(), 2, 1, 2, t.list.data(),
                                             t.table[3 * (r - 1) + 1], t.table[3 * (r - 1) + 2]));
  std::sort(got.begin(), got.end());
  const std::vector<std::pair<i32, double>> want = {{1, -1000}, {2, -1000}, {2, 80}, {3, -80}};
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].first, want[k].first) << k;
    EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << k;
  }
}

TEST(Network, NetworksItCannotTrace) {
  // A boundary that ends at the middle borehole (no pinch-outs): a closing
  // segment inside the section.
  Boreholes mid;
  mid.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}});
  mid.add({2, 40, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}});
  mid.add({3, 90, 0, {{100, 0, 1}, {90, 1, 0}}});
  Section a = simple(mid, 1);
  EXPECT_EQ(trace(a).status, 1);
  for (i32 k = 1; k <= a.ecount; ++k) EXPECT_GT(a.a(k), 0);  // no marks left
  // One edge: no side has two loose ends, so no vertical edge to start on.
  Section b(10, 2, 10);
  b.pts = {0, 10, 0, 0, 50, 10, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  b.stab = {1, 1, 2, 2, 3, 4};
  b.nsb = 2;
  b.edges = {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  b.ecount = 1;
  std::vector<i32> attr(50, 0);
  b.attr = attr;
  EXPECT_EQ(trace(b).status, 3);
}

}  // namespace

namespace {

TEST(Network, ChainsThroughTheIndexAreTheLandedChains) {
  // Random edge sets on a 5 x 5 lattice (dead ends, bridges, nodes of many
  // edges, directions already walked), list rooms tight now and then: the
  // same list, count, flag and marks as CHAIN_FROM_SEGS.
  std::mt19937 rng(5);
  std::vector<double> pts;
  for (i32 j = 0; j < 5; ++j)
    for (i32 i = 0; i < 5; ++i) pts.insert(pts.end(), {10.0 * i, 10.0 * j + (i % 2)});
  for (i32 it = 0; it < 400; ++it) {
    std::vector<i32> edges;
    const i32 n = 1 + static_cast<i32>(rng() % 40);
    for (i32 k = 0; k < n; ++k) {
      const i32 a = 1 + static_cast<i32>(rng() % 25);
      const i32 step = std::vector<i32>{1, 5, 6, 4}[rng() % 4];
      const i32 b = a + step <= 25 ? a + step : a - step;
      if (b < 1 || b == a) continue;
      i32 u = a, v = b;
      if (rng() % 7 == 0) u = -u;  // walked already
      edges.insert(edges.end(), {u, v});
    }
    const i32 ne = static_cast<i32>(edges.size() / 2);
    if (ne == 0) continue;
    const i32 cap = rng() % 3 == 0 ? static_cast<i32>(rng() % 12) : 200;
    std::vector<i32> e1 = edges, e2 = edges, l1(200, -3), l2(200, -3);
    i32 c1 = -1, c2 = -1, f1 = -9, f2 = -9;
    tarvik::CHAIN_FROM_SEGS(pts.data(), 2, 1, 2, e1.data(), ne, l1.data(), c1, cap, f1);
    tarvik::XSC_CHAINS_FROM_EDGES(pts.data(), e2.data(), ne, l2.data(), c2, cap, f2);
    ASSERT_EQ(f1, f2) << it;
    ASSERT_EQ(c1, c2) << it;
    ASSERT_EQ(l1, l2) << it;
    ASSERT_EQ(e1, e2) << it;
  }
}

}  // namespace

}  // namespace tarvik::test_sections_trace_network
