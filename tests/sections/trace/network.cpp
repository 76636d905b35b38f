// Tracing a finished section network into coded regions: the layer cake,
// statuses of networks it cannot trace, and the elevations coming back.
#include "sections/trace/network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "planar/planar.hpp"
#include "sections/sections.hpp"
#include "support/sections.hpp"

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
