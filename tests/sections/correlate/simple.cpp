// The simple section: placement along the section line, the join of two
// columns, the build's statuses and its gathering steps.
#include "sections/correlate/simple.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sections/sections.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_correlate_simple {

namespace {

using support::Borehole;
using support::Boreholes;
using support::Section;
using tarvik::i32;

struct Built {
  Section s;
  i32 status;
};

Built build(const Boreholes& in, std::vector<i32> ids, i32 mode = 2, i32 pcap = 200,
            i32 bcap = 20, i32 ecap = 400) {
  Built r{Section(pcap, bcap, ecap), 0};
  Section& s = r.s;
  r.status = tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb,
                                      ids.data(), static_cast<i32>(ids.size()), s.attr.data(),
                                      s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(),
                                      s.nsb, s.bcap, s.edges.data(), s.ecount, s.ecap, mode,
                                      s.tops.data(), s.codes.data());
  return r;
}

Boreholes holes(const std::vector<Borehole>& hs) {
  Boreholes in;
  for (const Borehole& h : hs) in.add(h);
  return in;
}

TEST(Placement, StationsAddPlanDistancesAlongTheListAndSkipUnknownIds) {
  // Boreholes 7, 3, 9 double back in plan; 5 is not in the table.
  const Boreholes in = holes({{3, 30, 40, {{10, 0, 1}, {0, 1, 0}}},
                              {7, 0, 0, {{12, 0, 1}, {2, 1, 0}}},
                              {9, 6, 8, {{11, 0, 1}, {1, 1, 0}}}});
  const Built b = build(in, {7, 5, -3, 9}, 1);
  ASSERT_EQ(b.status, 0);
  const Section& s = b.s;
  ASSERT_EQ(s.nsb, 3);
  EXPECT_EQ(s.stab[0], 7);
  EXPECT_EQ(s.stab[3], 3);
  EXPECT_EQ(s.stab[6], 9);
  // d(7, 3) = 50, d(3, 9) = hypot(24, 32) = 40.
  EXPECT_DOUBLE_EQ(s.st(s.first(1)), 0);
  EXPECT_DOUBLE_EQ(s.st(s.first(2)), 50);
  EXPECT_DOUBLE_EQ(s.st(s.first(3)), 90);
  EXPECT_DOUBLE_EQ(s.tops[5], 11);
  EXPECT_DOUBLE_EQ(s.tops[4], 90);
}

TEST(Placement, InteriorBoundariesWithoutAChangeOfLayerAreDropped) {
  // An interior 4/4 boundary goes; top and bottom stay whatever their codes.
  const Boreholes in =
      holes({{1, 0, 0, {{10, 4, 4}, {8, 4, 4}, {6, 4, 5}, {3, 5, 5}, {0, 5, 5}}}});
  const Built b = build(in, {1});
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(b.s.npoints, 3);
  EXPECT_EQ(b.s.total, 3);
  EXPECT_EQ(b.s.ecount, 0);
  const std::vector<double> want = {10, 6, 0};
  for (i32 p = 1; p <= 3; ++p) EXPECT_EQ(b.s.el(p), want[p - 1]);
  // Attributes travel along: the dropped point 2 is missing from the copies.
  EXPECT_EQ(b.s.attr[5 * 1 + 1], 3);
  EXPECT_EQ(b.s.codes[1], 4005);
  // One point makes a top and a bottom (and needs room for two).
  const Boreholes one = holes({{2, 0, 0, {{7, 0, 1}}}});
  const Built c = build(one, {2}, 2, 2);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(c.s.npoints, 2);
  EXPECT_EQ(build(one, {2}, 2, 1).status, 1);
}

TEST(Placement, HashedIdsPlaceAsTheTableSearchDoes) {
  // Repeated ids in the table: the first row wins either way.
  Boreholes in;
  for (i32 k = 0; k < 40; ++k)
    in.add({(k * 7) % 23 + 1, k * 3.0, k * 1.0, {{10.0 + k, 0, 1}, {k * 0.5, 1, 2}, {-5, 2, 0}}});
  const std::vector<i32> ids = {5, -17, 99, 5, 23, 1, -2, 12, 0};
  for (const double factor : {1.0, 2.5}) {
    Section a(80, 12, 1), b(80, 12, 1);
    i32 sa = -1, sb = -1;
    tarvik::XSC_PLACE_LIST(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 9,
                           factor, a.attr.data(), a.pts.data(), a.npoints, a.pcap, a.stab.data(),
                           a.nsb, a.bcap, sa);
    tarvik::XSC_PLACE_LIST_plain(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(),
                                 9, factor, b.attr.data(), b.pts.data(), b.npoints, b.pcap,
                                 b.stab.data(), b.nsb, b.bcap, sb);
    EXPECT_EQ(sa, sb);
    EXPECT_EQ(a.npoints, b.npoints);
    EXPECT_EQ(a.nsb, b.nsb);
    EXPECT_EQ(a.pts, b.pts);
    EXPECT_EQ(a.attr, b.attr);
    EXPECT_EQ(a.stab, b.stab);
  }
}

TEST(Join, BoundariesOfOneLayerAreJoinedWithoutCrossing) {
  struct Case {
    const char* what;
    std::vector<Borehole> hs;
    std::vector<std::pair<i32, i32>> edges;  // beside the tops and bottoms
  };
  const Case cases[] = {
      {"one interior pair",
       {{1, 0, 0, {{10, 0, 1}, {5, 1, 2}, {0, 2, 0}}},
        {2, 10, 0, {{10, 0, 1}, {4, 1, 2}, {0, 2, 0}}}},
       {{2, 5}}},
      // Layers 2, 3 on the left and 3, 2 on the right: the pair of the least
      // difference (3 at 6 and 6.5) is drawn, the other would cross it.
      {"crossing candidates",
       {{1, 0, 0, {{10, 0, 1}, {8, 2, 5}, {6, 3, 5}, {0, 5, 0}}},
        {2, 10, 0, {{10, 0, 1}, {6.5, 3, 5}, {4, 2, 5}, {0, 5, 0}}}},
       {{3, 6}}},
      // Two partners at the same difference: the upper right one wins.
      {"tie",
       {{1, 0, 0, {{10, 0, 1}, {5, 2, 3}, {0, 3, 0}}},
        {2, 10, 0, {{10, 0, 1}, {6, 2, 3}, {4, 2, 3}, {0, 3, 0}}}},
       {{2, 5}}},
  };
  for (const Case& c : cases) {
    const Built b = build(holes(c.hs), {1, 2}, 1);
    ASSERT_EQ(b.status, 0) << c.what;
    const Section& s = b.s;
    ASSERT_EQ(s.ecount, 2 + static_cast<i32>(c.edges.size())) << c.what;
    EXPECT_EQ(s.find(s.first(1), s.first(2)), 1) << c.what;
    EXPECT_EQ(s.find(s.last(1), s.last(2)), 2) << c.what;
    for (const auto& [p, q] : c.edges) {
      EXPECT_GT(s.find(p, q), 0) << c.what << " " << p << "-" << q;
      EXPECT_EQ(s.a(s.find(p, q)), p) << c.what;
    }
    EXPECT_TRUE(support::edges_meet_at_ends(s)) << c.what;
  }
}

TEST(Join, AFullWorkListLeavesTheRestUnjoinedAndSaysSo) {
  // 110 boundaries of one layer code each: every interior pair joins, one
  // more interval each time, until the work list of 100 is full.
  std::vector<support::Boundary> b;
  for (i32 i = 0; i < 110; ++i) b.push_back({100.0 - i, 1, 1});
  b.front() = {100, 0, 1};
  b.back() = {-9, 1, 0};
  // Interior boundaries 1/1 would be dropped: make them change layer.
  for (i32 i = 1; i < 109; ++i) b[i] = {100.0 - i, i % 2 ? 1 : 2, i % 2 ? 2 : 1};
  const Boreholes in = holes({{1, 0, 0, b}, {2, 10, 0, b}});
  const Built r = build(in, {1, 2}, 1, 400, 4, 400);
  EXPECT_EQ(r.status, 4);
  // The tops, the bottoms, and the pair found when the list was full.
  EXPECT_EQ(r.s.ecount, 2 + 100);
  EXPECT_TRUE(support::edges_meet_at_ends(r.s));
  const Built m = build(in, {1, 2}, 2, 400, 4, 400);
  EXPECT_EQ(m.status, 4);
}

TEST(Build, FailuresKeepWhatTheyDocument) {
  const Boreholes in = holes({{1, 0, 0, {{10, 0, 1}, {5, 1, 2}, {0, 2, 0}}},
                              {2, 10, 0, {{12, 0, 1}, {4, 1, 2}, {-2, 2, 0}}},
                              {3, 30, 0, {{11, 0, 1}, {0, 1, 0}}}});
  // The point table takes the first two boreholes only.
  Built p = build(in, {1, 2, 3}, 2, 7);
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.s.npoints, 6);
  EXPECT_EQ(p.s.nsb, 2);
  EXPECT_EQ(p.s.el(4), 12);  // unscaled
  EXPECT_EQ(p.s.total, -5);  // not written
  EXPECT_EQ(p.s.tops[0], -7);
  // The borehole table takes one.
  Built t = build(in, {1, 2, 3}, 2, 20, 1);
  EXPECT_EQ(t.status, 2);
  EXPECT_EQ(t.s.nsb, 1);
  EXPECT_EQ(t.s.npoints, 3);
  // The edge list takes four of the five joins: the elevations come back.
  Built e = build(in, {1, 2, 3}, 2, 20, 4, 4);
  EXPECT_EQ(e.status, 3);
  EXPECT_EQ(e.s.total, e.s.npoints);
  EXPECT_EQ(e.s.ecount, 3);
  EXPECT_EQ(e.s.el(5), 4);
  EXPECT_EQ(e.s.el(8), 0);
  EXPECT_EQ(e.s.tops[0], -7);
  // Mode 2 with room for the joins but not for the pinch-out of layer 2 at
  // borehole 3: built, and reported incomplete.
  Built q = build(in, {1, 2, 3}, 2, 20, 4, 5);
  EXPECT_EQ(q.status, 4);
  EXPECT_EQ(q.s.ecount, 5);
  EXPECT_DOUBLE_EQ(q.s.tops[1], 10);
  const Built ok = build(in, {1, 2, 3});
  EXPECT_EQ(ok.status, 0);
}

TEST(Build, MovingTheBoreholesInPlanChangesNothingAndRaisingThemRaisesTheSection) {
  Boreholes in = holes({{1, 0, 0, {{100, 0, 1}, {96, 1, 2}, {93, 2, 3}, {90, 3, 0}}},
                        {2, 60, 80, {{101, 0, 1}, {95, 1, 4}, {91, 4, 3}, {88, 3, 0}}},
                        {3, 60, 130, {{99, 0, 1}, {97, 1, 2}, {96, 2, 7}, {94, 7, 2},
                                      {92, 2, 3}, {89, 3, 0}}}});
  const Built base = build(in, {1, 2, 3});
  ASSERT_EQ(base.status, 0);
  ASSERT_GT(base.s.total, base.s.npoints);
  in.shift(5e5, 5e6, 250);
  const Built moved = build(in, {1, 2, 3});
  ASSERT_EQ(moved.status, 0);
  ASSERT_EQ(moved.s.total, base.s.total);
  ASSERT_EQ(moved.s.ecount, base.s.ecount);
  for (i32 p = 1; p <= base.s.total; ++p) {
    EXPECT_NEAR(moved.s.st(p), base.s.st(p), 1e-8) << p;
    EXPECT_NEAR(moved.s.el(p), base.s.el(p) + 250, 1e-8) << p;
  }
  EXPECT_EQ(moved.s.edges, base.s.edges);
}

TEST(Gather, CodesOfTheColumnsAndZerosAfterThem) {
  // A table of 12 points whose last borehole ends at point 10.
  std::vector<i32> attr(5 * 12);
  for (i32 p = 1; p <= 12; ++p) attr[5 * (p - 1) + 2] = 1000 * p + 1;
  const std::vector<i32> stab = {4, 1, 6, 8, 7, 10};
  std::vector<i32> codes(12, -1);
  i32 written = 0;
  EXPECT_EQ(tarvik::XSC_GATHER_CODES(attr.data(), 12, stab.data(), 2, codes.data(), written), 0);
  EXPECT_EQ(written, 12);
  for (i32 p = 1; p <= 10; ++p) EXPECT_EQ(codes[p - 1], 1000 * p + 1);
  EXPECT_EQ(codes[10], 0);
  EXPECT_EQ(codes[11], 0);
  const std::vector<double> pts = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 5, 10, 6, 11};
  std::vector<double> tops(4);
  EXPECT_EQ(tarvik::XSC_GATHER_POINTS(pts.data(), stab.data(), 2, tops.data()), 0);
  EXPECT_EQ(tops, (std::vector<double>{0, 5, 6, 11}));
}

}  // namespace

}  // namespace tarvik::test_sections_correlate_simple
