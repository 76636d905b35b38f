// Loops by strips: one strip without cuts, strips at the borehole stations,
// regions of one code merged, column rectangles removed, and the elevations
// given back exactly.
#include "sections/trace/strips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "planar/planar.hpp"
#include "sections/sections.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_trace_strips {

namespace {

using support::Boreholes;
using support::Section;
using tarvik::f64;
using tarvik::i32;

// A layer cake of three boreholes (layers 1..3) by the simple build.
Section cake() {
  Boreholes in;
  // Each boundary is an elevation, the layer above it and the layer below it, with 0 for no layer.
  // Here layer 1 runs from 100 down to 95 and layer 3 ends at 80.
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 3}, {80, 3, 0}}});
  in.add({2, 40, 0, {{101, 0, 1}, {97, 1, 2}, {91, 2, 3}, {79, 3, 0}}});
  in.add({3, 90, 0, {{99, 0, 1}, {96, 1, 2}, {89, 2, 3}, {78, 3, 0}}});
  Section s(60, 4, 60);
  const std::vector<i32> ids = {1, 2, 3};
  // Fills the points, edges and codes that strips() hands on to the loop calls, so it has to run
  // before them.
  tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 3,
                           s.attr.data(), s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(),
                           s.nsb, s.bcap, s.edges.data(), s.ecount, s.ecap, 2, s.tops.data(),
                           s.codes.data());
  return s;
}

// The starting values of -1 and -9 differ from an empty result, so a count of 0 or a status of 0
// must have been written by the call.
struct Strips {
  std::vector<i32> list = std::vector<i32>(400, -1), table = std::vector<i32>(300, -1);
  i32 lcount = -1, nloops = -1, status = -9;
};

// cuts holds x, y pairs, so its size is halved for the count. width is used only when columns is
// true. The capacities passed below repeat the sizes of these buffers (400 list entries, 100 table
// rows of three) and must change with them.
Strips strips(Section& s, std::vector<f64> cuts, bool columns = false, f64 width = 0) {
  Strips r;
  std::vector<i32> work(2 * 100), wlist(400), wtable(300);
  const i32 ncuts = static_cast<i32>(cuts.size() / 2);
  if (columns)
    r.status = tarvik::CTR_PROBE_LOOPS_EX(s.codes.data(), s.pts.data(), cuts.data(), ncuts,
                                          s.edges.data(), s.ecount, width, 0, 0, r.list.data(),
                                          r.lcount, 400, r.table.data(), r.nloops, 100,
                                          work.data(), 100, wlist.data(), 400, wtable.data(), 100);
  else
    r.status = tarvik::CTR_PROBE_LOOPS(s.codes.data(), s.pts.data(), cuts.data(), ncuts,
                                       s.edges.data(), s.ecount, r.list.data(), r.lcount, 400,
                                       r.table.data(), r.nloops, 100, work.data(), 100,
                                       wlist.data(), 400, wtable.data(), 100);
  return r;
}

// row counts from 1. The second and third entries of a table row bound the loop's part of the
// list; a clockwise loop gives a negative area.
double area(const Section& s, const Strips& r, i32 row) {
  return tarvik::RING_AREA_PARTS(s.pts.data(), 2, 1, 2, r.list.data(), r.table[3 * (row - 1) + 1],
                                 r.table[3 * (row - 1) + 2]);
}

TEST(Strips, WithoutCutsTheSectionIsOneStripWithOneLoopPerLayer) {
  Section s = cake();
  // Copied first because the call gets the section's own points to work on.
  const std::vector<f64> before = s.pts;
  const Strips r = strips(s, {});
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.nloops, 3);
  std::vector<i32> codes;
  for (i32 i = 1; i <= 3; ++i) {
    codes.push_back(r.table[3 * (i - 1)]);
    EXPECT_LT(area(s, r, i), 0);
  }
  // Sorted so that the test does not depend on the order in which the loops are found.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<i32>{1, 2, 3}));
  EXPECT_EQ(s.pts, before);  // the elevations come back exactly
}

TEST(Strips, CutsAtTheBoreholesGiveOneLoopPerLayerPerStrip) {
  Section s = cake();
  // Unordered cuts are taken in order.
  const Strips r = strips(s, {90, 0, 0, 0, 40, 0});
  EXPECT_EQ(r.status, 0);
  // Three cuts bound two strips, and each strip holds three layers.
  ASSERT_EQ(r.nloops, 6);
  double sum = 0;
  for (i32 i = 1; i <= 6; ++i) {
    EXPECT_NE(r.table[3 * (i - 1)], 0);
    sum -= area(s, r, i);
  }
  // The trapezoids between tops and bottoms are 40 * 42 / 2 = 840 and 50 * 43 / 2 = 1075, so 1915
  // in all; a lost or doubled loop would change the sum.
  EXPECT_NEAR(sum, 40 * (101 + 100 - 79 - 80) / 2.0 + 50 * (101 + 99 - 79 - 78) / 2.0, 1e-6);
}

TEST(Strips, ColumnRectanglesOfTheGivenWidthAreRemoved) {
  // Two flat layers 10 wide: with cuts at 0 and 10 the strip between is two
  // rectangles of width 10; a width of 7 removes nothing.
  Boreholes in;
  in.add({1, 0, 0, {{10, 0, 1}, {5, 1, 2}, {0, 2, 0}}});
  in.add({2, 10, 0, {{10, 0, 1}, {5, 1, 2}, {0, 2, 0}}});
  Section s(20, 4, 20);
  const std::vector<i32> ids = {1, 2};
  tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 2,
                           s.attr.data(), s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(),
                           s.nsb, s.bcap, s.edges.data(), s.ecount, s.ecap, 2, s.tops.data(),
                           s.codes.data());
  const Strips keep = strips(s, {0, 0, 10, 0}, true, 7);
  EXPECT_EQ(keep.status, 0);
  EXPECT_EQ(keep.nloops, 2);
  // Runs on the same section as the call before, now with the width equal to the strip's 10, so
  // both rectangles go.
  const Strips drop = strips(s, {0, 0, 10, 0}, true, 10);
  EXPECT_EQ(drop.status, 0);
  EXPECT_EQ(drop.nloops, 0);
  // The point list must be emptied too, not just the table.
  EXPECT_EQ(drop.lcount, 0);
}

}  // namespace

}  // namespace tarvik::test_sections_trace_strips
