// Traced section builds: layer cakes in the four modes, the top-aligned
// frame, the listed-code build's marks and end row, the merge of uncoded
// loops, and the indexed checks against the plain ones.
#include "sections/trace/traced.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "sections/correlate/aligned.hpp"
#include "sections/sections.hpp"
#include "sections/trace/loops.hpp"
#include "sections/trace/network.hpp"
#include "sections/trace/traced.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_trace_traced {

namespace {

using support::Boreholes;
using support::Section;
using tarvik::i32;

struct Traced {
  Section s;
  std::vector<i32> ecodes, list, table;
  i32 status = -9;
  i32 nloops() const {
    i32 n = 0;
    while (3 * n + 2 < static_cast<i32>(table.size()) && table[3 * n + 1] != 0) ++n;
    return n;
  }
};

Traced traced(const Boreholes& in, std::vector<i32> ids, i32 mode, i32 ecap = 200,
              const std::vector<i32>* listed = nullptr) {
  const i32 pcap = 600, bcap = 8;
  Traced t{Section(pcap, bcap, ecap), std::vector<i32>(2 * ecap, -7),
           std::vector<i32>(4 * ecap, -7), std::vector<i32>(std::max(4 * bcap, 3 * (ecap + 1)), -7)};
  Section& s = t.s;
  const i32 m = static_cast<i32>(ids.size());
  if (listed == nullptr)
    t.status = tarvik::XSC_BUILD_TRACED(in.attr.data(), in.pts.data(), in.tab.data(), in.nb,
                                        ids.data(), m, s.attr.data(), s.pts.data(), s.npoints,
                                        s.total, s.pcap, s.stab.data(), s.nsb, s.bcap,
                                        s.edges.data(), t.ecodes.data(), s.ecount, s.ecap, mode,
                                        s.tops.data(), s.codes.data(), t.list.data(),
                                        t.table.data());
  else
    t.status = tarvik::XSC_BUILD_TRACED_EX(
        in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), m, s.attr.data(),
        s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(), s.nsb, s.bcap, s.edges.data(),
        t.ecodes.data(), s.ecount, s.ecap, mode, s.tops.data(), s.codes.data(), t.list.data(),
        t.table.data(), listed->data(), static_cast<i32>(listed->size()));
  return t;
}

// Three boreholes, layers 1..4 everywhere; tops at 100 + dz(i).
Boreholes cake(double d2 = 0, double d3 = 0) {
  Boreholes in;
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 3}, {85, 3, 4}, {80, 4, 0}}});
  in.add({2, 40, 0, {{101 + d2, 0, 1}, {97 + d2, 1, 2}, {91 + d2, 2, 3}, {84 + d2, 3, 4},
                     {79 + d2, 4, 0}}});
  in.add({3, 90, 0, {{99 + d3, 0, 1}, {96 + d3, 1, 2}, {89 + d3, 2, 3}, {86 + d3, 3, 4},
                     {78 + d3, 4, 0}}});
  return in;
}

TEST(Traced, ALayerCakeGivesOneCodedClockwiseLoopPerLayer) {
  for (const i32 mode : {2, 3, 4}) {
    const Traced t = traced(cake(), {1, 2, 3}, mode);
    ASSERT_EQ(t.status, 0) << mode;
    ASSERT_EQ(t.nloops(), 4) << mode;
    std::vector<i32> codes;
    double sum = 0;
    for (i32 r = 1; r <= 4; ++r) {
      codes.push_back(t.table[3 * (r - 1)]);
      const double a = tarvik::RING_AREA_PARTS(t.s.pts.data(), 2, 1, 2, t.list.data(),
                                               t.table[3 * (r - 1) + 1], t.table[3 * (r - 1) + 2]);
      EXPECT_LT(a, 0) << mode;
      sum += -a;
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<i32>{1, 2, 3, 4})) << mode;
    // The section's area: trapezoids under the tops above the bottoms.
    EXPECT_NEAR(sum, 40 * (101 + 100 - 79 - 80) / 2.0 + 50 * (101 + 99 - 79 - 78) / 2.0, 1e-6);
    // The edge codes of the boundaries are their field 3.
    for (i32 k = 1; k <= t.s.ecount; ++k) {
      const i32 a = t.s.a(k), code = t.s.code(a);
      if (code / 1000 != 0 && code % 1000 != 0) {
        EXPECT_EQ(t.ecodes[k - 1], code) << mode << " " << k;
      }
    }
  }
}

TEST(Traced, EqualTopsMakeModeThreeModeTwoAndDepthsJoinOtherwise) {
  // Tops all at 100.
  const Traced two = traced(cake(-1, 1), {1, 2, 3}, 2);
  const Traced three = traced(cake(-1, 1), {1, 2, 3}, 3);
  ASSERT_EQ(two.status, 0);
  ASSERT_EQ(three.status, 0);
  EXPECT_EQ(two.s.edges, three.s.edges);
  // Tops 100, 110, 105, layers 1, 2, 1, 2, 3 at equal depths: the depth frame
  // joins equal depths; the elevation frame pairs by elevation.
  Boreholes in;
  const std::vector<support::Boundary> logs = {
      {0, 0, 1}, {-4, 1, 2}, {-8, 2, 1}, {-12, 1, 2}, {-16, 2, 3}, {-20, 3, 0}};
  for (const auto& [id, x, top] : {std::tuple{1, 0.0, 100.0}, std::tuple{2, 50.0, 110.0},
                                   std::tuple{3, 100.0, 105.0}}) {
    std::vector<support::Boundary> b = logs;
    for (auto& v : b) v.z += top;
    in.add({id, x, 0, b});
  }
  const Traced depth = traced(in, {1, 2, 3}, 3);
  const Traced level = traced(in, {1, 2, 3}, 1);
  ASSERT_EQ(depth.status, 0);
  // By elevation the layers do not meet their like: points may stay loose
  // (-1, the section written all the same).
  ASSERT_TRUE(level.status == 0 || level.status == -1) << level.status;
  auto joins_equal_depths = [&](const Section& s) {
    // Every edge between columns 1 and 2 joins points of equal depth below
    // their tops.
    for (i32 k = 1; k <= s.ecount; ++k) {
      const i32 a = s.a(k), b = s.b(k);
      if (a > s.last(1) || b < s.first(2) || b > s.last(2)) continue;
      if (s.el(s.first(1)) - s.el(a) != s.el(s.first(2)) - s.el(b)) return false;
    }
    return true;
  };
  EXPECT_TRUE(joins_equal_depths(depth.s));
  EXPECT_FALSE(joins_equal_depths(level.s));
}

TEST(Traced, ListedBuildEndsTheEdgeListAndCountsNothingWithoutIds) {
  const std::vector<i32> none = {};
  const Traced empty = traced(cake(), {}, 2, 200, &none);
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.s.nsb, 0);
  EXPECT_EQ(empty.s.total, 0);
  const Traced one = traced(cake(), {2}, 2, 200, &none);
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.s.nsb, 1);
  EXPECT_EQ(one.s.total, one.s.npoints);
  EXPECT_EQ(one.s.edges[0], -7);  // no end row
  for (const i32 mode : {1, 2, 3, 4}) {
    const Traced t = traced(cake(), {1, 2, 3}, mode, 200, &none);
    ASSERT_EQ(t.status, 0) << mode;
    EXPECT_EQ(t.s.edges[2 * t.s.ecount], 0) << mode;
    EXPECT_EQ(t.s.edges[2 * t.s.ecount + 1], 0) << mode;
    // Modes 1 and 3 are not traced: the loop list stays unwritten.
    EXPECT_EQ(t.list[0] == -7, mode == 1 || mode == 3) << mode;
  }
  // An edge list filled exactly: no room for the end row.
  const Traced full = traced(cake(), {1, 2, 3}, 1, 10, &none);
  EXPECT_EQ(full.s.ecount, 10);
  EXPECT_EQ(full.status, 3);
}

TEST(Traced, ListedLayersAreMarkedWhereATopRunReachesThem) {
  // Layer 1 (listed) on top everywhere: its loop is marked, with its edges.
  const std::vector<i32> listed = {1};
  const Traced t = traced(cake(), {1, 2, 3}, 2, 200, &listed);
  ASSERT_EQ(t.status, 0);
  i32 marked = 0;
  for (i32 r = 1; r <= t.nloops(); ++r)
    if (t.table[3 * (r - 1)] < 0) {
      ++marked;
      EXPECT_EQ(t.table[3 * (r - 1)], -1);
    }
  EXPECT_EQ(marked, 1);
  i32 marked_edges = 0;
  for (i32 k = 1; k <= t.s.ecount; ++k) marked_edges += t.s.a(k) < 0 ? 1 : 0;
  EXPECT_EQ(marked_edges, 4);  // the tops and the 1/2 boundaries of two gaps
}

TEST(Traced, AnUncodedLoopIsMergedIntoItsNeighbour) {
  // A wedge leaves triangles no borehole interval codes; merging removes
  // their boundary edges until every loop is coded.
  Boreholes in;
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}});
  in.add({2, 100, 0, {{100, 0, 3}, {95, 3, 4}, {90, 4, 0}}});
  const Traced t = traced(in, {1, 2}, 2);
  EXPECT_EQ(t.status, 0);
  for (i32 r = 1; r <= t.nloops(); ++r) EXPECT_NE(t.table[3 * (r - 1)], 0) << r;
  EXPECT_TRUE(support::edges_meet_at_ends(t.s));
}

TEST(Traced, MarksAndCodesByIndexGiveThePlainResults) {
  std::mt19937 rng(21);
  for (i32 it = 0; it < 100; ++it) {
    const Boreholes in = support::random_logs(rng, 6, 6);
    const i32 nh = in.nb;
    std::vector<i32> ids;
    for (i32 h = 1; h <= nh; ++h) ids.push_back(h);
    Traced t = traced(in, ids, 1);
    i32 a = -1, b = -2;
    tarvik::XSC_CHECK_CONNECTED(t.s.stab.data(), t.s.nsb, t.s.edges.data(), t.s.ecount, a);
    tarvik::XSC_CHECK_CONNECTED_plain(t.s.stab.data(), t.s.nsb, t.s.edges.data(), t.s.ecount, b);
    ASSERT_EQ(a, b) << it;
    // Codes of the traced loops by the grid and by the scan.
    Traced u = traced(in, ids, 2);
    if (u.status != 0) continue;
    std::vector<i32> ta = u.table, tb = u.table;
    tarvik::XSC_CODE_LOOPS(u.s.attr.data(), u.s.pts.data(), u.s.stab.data(), u.s.nsb,
                           u.list.data(), ta.data(), u.nloops());
    tarvik::XSC_CODE_LOOPS_plain(u.s.attr.data(), u.s.pts.data(), u.s.stab.data(), u.s.nsb,
                                 u.list.data(), tb.data(), u.nloops());
    ASSERT_EQ(ta, tb) << it;
  }
}

TEST(Aligned, TheRemapShiftsByTheTopsInterpolatedBetweenTheBoreholes) {
  // Two columns at stations 0 and 10 (points 1-2, 3-4), tops 6 and 26, and
  // added points between them and beyond.
  std::vector<double> pts = {0, 0, 0, -5, 10, 0, 10, -5, 5, -2, 2.5, -1, 10, -3, 20, -1, 0, 0};
  const std::vector<i32> stab = {1, 1, 2, 2, 3, 4};
  const std::vector<double> tops = {6, 26};
  std::vector<double> plain = pts;
  tarvik::XSC_REMAP_INTERVAL(pts.data(), 8, stab.data(), 2, tops.data());
  tarvik::XSC_REMAP_INTERVAL_plain(plain.data(), 8, stab.data(), 2, tops.data());
  EXPECT_EQ(pts, plain);
  const std::vector<double> want = {0, 6, 0, 1, 10, 26, 10, 21, 5, 14, 2.5, 10, 10, 23, 20, -1};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(pts[i], want[i], 1e-9) << i;
  // A borehole of one point: the four-point system is singular and the tops
  // are interpolated all the same.
  std::vector<double> one = {0, 0, 0, 0, 10, 0, 10, -5, 5, -2, 0, 0};
  const std::vector<i32> stab1 = {1, 1, 2, 2, 3, 4};
  tarvik::XSC_REMAP_INTERVAL(one.data(), 5, stab1.data(), 2, tops.data());
  EXPECT_NEAR(one[9], -2 + 16, 1e-9);
}

}  // namespace

namespace {

// A long layer cake: 120 boreholes 20 to 60 apart, layers 1..30, tops 300
// to 302, thicknesses 1 to 5 drawn once per layer (same) or per borehole
// (varying), in groups of 100 (the 100th entry negative: it ends the first
// group and starts the second).
Boreholes long_cake(bool varying, std::vector<i32>& ids) {
  Boreholes in;
  std::mt19937 rng(11);
  double x = 0;
  std::vector<double> thick;
  for (i32 l = 0; l <= 30; ++l) thick.push_back(1 + rng() % 5);
  ids.clear();
  for (i32 h = 1; h <= 120; ++h) {
    std::vector<support::Boundary> b;
    double z = 300.0 + rng() % 3;
    for (i32 l = 0; l <= 30; ++l) {
      b.push_back({z, l, l < 30 ? l + 1 : 0});
      z -= varying ? 1 + rng() % 5 : thick[l];
    }
    in.add({h, x, 0, b});
    x += 20 + rng() % 40;
    ids.push_back(h == 100 ? -h : h);
  }
  return in;
}

// The borehole points (all but each column's last) that no edge names.
std::vector<i32> edgeless(const Section& s) {
  std::vector<char> named(static_cast<size_t>(s.total) + 1, 0);
  for (i32 k = 1; k <= s.ecount; ++k) named[s.a(k)] = named[s.b(k)] = 1;
  std::vector<i32> out;
  for (i32 b = 1; b <= s.nsb; ++b)
    for (i32 p = s.first(b); p < s.last(b); ++p)
      if (named[p] == 0) out.push_back(p);
  return out;
}

TEST(Traced, ALongLayerCakeInGroupsTracesIntoOneLoopPerLayer) {
  const i32 pcap = 50 * 120 + 6000, bcap = 130, ecap = 12000;
  {
    std::vector<i32> ids;
    const Boreholes in = long_cake(false, ids);
    Section s(pcap, bcap, ecap);
    std::vector<i32> ecodes(2 * ecap), list(4 * ecap), table(3 * (ecap + 1));
    const i32 status = tarvik::XSC_BUILD_TRACED(
        in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 120, s.attr.data(),
        s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(), s.nsb, s.bcap, s.edges.data(),
        ecodes.data(), s.ecount, s.ecap, 2, s.tops.data(), s.codes.data(), list.data(),
        table.data());
    ASSERT_EQ(status, 0);
    i32 n = 0;
    while (table[3 * n + 1] != 0) ++n;
    EXPECT_EQ(n, 30);
  }
  {
    // Thicknesses drawn per borehole: the correlation leaves lenses of layers
    // floating inside others (islands) and thin uncoded lenses off the
    // boreholes. The islands' faces take the borehole codes and their
    // outlines the code around them; merging an uncoded lens into the region
    // on one side leaves no edge loose (the tracing refused the section with
    // 1 before). What stays loose are the borehole points the correlation
    // itself left without an edge (-1), which the correlated build reports
    // as incomplete (4).
    std::vector<i32> ids;
    const Boreholes in = long_cake(true, ids);
    Section c(pcap, bcap, ecap);
    std::vector<i32> groups(4 * bcap), ecodes(2 * ecap);
    const i32 built = tarvik::XSC_BUILD_CORRELATED(
        in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 120, c.attr.data(),
        c.pts.data(), c.npoints, c.total, c.pcap, c.stab.data(), c.nsb, c.bcap, groups.data(),
        c.edges.data(), ecodes.data(), c.ecount, c.ecap, 2, c.tops.data(), c.codes.data());
    ASSERT_EQ(built, edgeless(c).empty() ? 0 : 4);
    Section s(pcap, bcap, ecap);
    std::vector<i32> list(4 * ecap), table(3 * (ecap + 1));
    const i32 status = tarvik::XSC_BUILD_TRACED(
        in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 120, s.attr.data(),
        s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(), s.nsb, s.bcap, s.edges.data(),
        ecodes.data(), s.ecount, s.ecap, 2, s.tops.data(), s.codes.data(), list.data(),
        table.data());
    EXPECT_EQ(status, edgeless(c).empty() ? 0 : -1);
    EXPECT_EQ(edgeless(s), edgeless(c));
    // No edge end is loose inside the section.
    const double x1 = s.st(s.first(1)), x2 = s.st(s.first(s.nsb));
    std::map<i32, i32> uses;
    for (i32 k = 1; k <= s.ecount; ++k) {
      ++uses[s.a(k)];
      ++uses[s.b(k)];
    }
    for (i32 k = 1; k <= s.ecount; ++k)
      for (const i32 p : {s.a(k), s.b(k)})
        EXPECT_TRUE(uses[p] >= 2 || s.st(p) <= x1 || s.st(p) >= x2) << "edge " << k << " at " << p;
  }
}

}  // namespace

}  // namespace tarvik::test_sections_trace_traced
