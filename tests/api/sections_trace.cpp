// The correlated section, edge codes, edge lists and chains, and profile
// crossings through the public header, with their argument checks.
#include <gtest/gtest.h>

#include <vector>

#include "support/sections.hpp"
#include "tarvik.h"

namespace tarvik::test_api_sections_trace {

namespace {

using support::Boreholes;
using support::Section;

// The boreholes lie on one line in plan: steps of (30, 40) put them at stations 0, 50 and 100. The
// middle one stops at 85 while its neighbours go on to 80 and 70, so the build has to supply
// points below it.
TEST(SectionsApi, TheCorrelatedSectionCarriesDeepLayersBelowAShortBorehole) {
  Boreholes in;
  in.add({1, 5e5, 5e6, {{100, 0, 1}, {90, 1, 2}, {80, 2, 3}, {70, 3, 0}}});
  in.add({2, 5e5 + 30, 5e6 + 40, {{100, 0, 1}, {90, 1, 2}, {85, 2, 0}}});
  in.add({3, 5e5 + 60, 5e6 + 80, {{100, 0, 1}, {90, 1, 2}, {80, 2, 3}, {70, 3, 0}}});
  // The work tables follow these capacities: two edge codes per edge (2 * 60 = 120) and four group
  // entries per unit of the second capacity (4 * 6 = 24). Change them together.
  Section s(300, 6, 60);
  std::vector<int32_t> groups(24), ecodes(120);
  const std::vector<int32_t> ids = {1, 2, 3};
  const int32_t k = 3, mode = 2;
  ASSERT_EQ(QX_IG_G3Q(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &k,
                      s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap, s.stab.data(),
                      &s.nsb, &s.bcap, groups.data(), s.edges.data(), ecodes.data(), &s.ecount,
                      &s.ecap, &mode, s.tops.data(), s.codes.data()),
            0);
  // 4 + 3 + 4 boundaries were put in. Numbers up to npoints belong to the boreholes, so a larger
  // number at station 50 marks a point the build added, here at the neighbours' levels 80 and 70.
  EXPECT_EQ(s.npoints, 11);
  EXPECT_GT(s.point_at(50, 80), s.npoints);
  EXPECT_GT(s.point_at(50, 70), s.npoints);
  EXPECT_TRUE(support::edges_meet_at_ends(s));
  // Only the edge capacity differs from the call above, so the refusal can come from nothing else.
  const int32_t bad = -1;
  EXPECT_EQ(QX_IG_G3Q(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &k,
                      s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap, s.stab.data(),
                      &s.nsb, &s.bcap, groups.data(), s.edges.data(), ecodes.data(), &s.ecount,
                      &bad, &mode, s.tops.data(), s.codes.data()),
            QX_ARGUMENT_ERROR);
}

TEST(SectionsApi, AWedgeWhoseSidesComeInTheWrongOrderStaysInItsTables) {
  // Two boreholes at one plan point (boundaries 103 and 101) and a one-point
  // borehole 440 to the west, correlated in changing groups with an edge
  // table of 4: a wedge was sized by the boundaries between its sides
  // counted negative and wrote its third edge past the table.
  const std::vector<int32_t> attr = {-2, -1, 2, 7, 3, 2, 0, 1001, -1, 7, 4, 6, 0, 1, 1};
  const std::vector<double> pts = {500, 10, 103.0000003, 500, 10, 101.0000003, 60, 10, 101};
  // Rows of three: borehole number, first point, last point, counted from 1. Borehole 5 owns
  // points 1 to 2 and borehole 8 owns point 3 alone.
  const std::vector<int32_t> tab = {5, 1, 2, 8, 3, 3};
  const std::vector<int32_t> ids = {-5, -2, 9, -6, 2, -2, 2, -8};
  const int32_t nb = 2, k = 8, mode = 2;
  Section s(307, 9, 4);
  std::vector<int32_t> groups(36), ecodes(8);
  const int32_t rc = QX_IG_G3Q(attr.data(), pts.data(), tab.data(), &nb, ids.data(), &k,
                               s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap,
                               s.stab.data(), &s.nsb, &s.bcap, groups.data(), s.edges.data(),
                               ecodes.data(), &s.ecount, &s.ecap, &mode, s.tops.data(),
                               s.codes.data());
  // The test does not pin one outcome; what matters is that the tables stay consistent under any
  // of these codes.
  EXPECT_TRUE(rc == 0 || rc == 3 || rc == 4) << rc;
  if (rc == 0 || rc == 4) {
    // This must stop the test on failure, because the loop below would otherwise read past the
    // four edges of the table.
    ASSERT_LE(s.ecount, 4);
    for (int32_t e = 1; e <= s.ecount; ++e) {
      // Ends are checked against total and not npoints, since an edge may also end at a point the
      // build added.
      EXPECT_TRUE(s.a(e) >= 1 && s.a(e) <= s.total) << e;
      EXPECT_TRUE(s.b(e) >= 1 && s.b(e) <= s.total) << e;
    }
  }
}

TEST(SectionsApi, EdgeCodesListsAndChains) {
  // Two loops of a rectangle split in two (clockwise): the upper (code 1)
  // 1-2-4-3, the lower (code 2) 3-4-6-5.
  const std::vector<int32_t> list = {1, 2, 4, 3, 1, 0, 3, 4, 6, 5, 3, 0};
  // Rows of code, first and last position in the list, counted from 1. Positions 1 to 5 hold the
  // upper loop with its first point repeated, position 6 is the 0 between loops, and 7 to 11 hold
  // the lower loop.
  const std::vector<int32_t> table = {1, 1, 5, 2, 7, 11};
  // Three cases as point pairs: 3-4 is shared by both loops, 1-2 lies on the upper loop only, and
  // 7-8 is on neither, which gives code 0.
  const std::vector<int32_t> edges = {3, 4, 1, 2, 7, 8};
  const int32_t nloops = 2, ne = 3;
  std::vector<int32_t> codes(3, -1);
  ASSERT_EQ(QX_IG_L37(list.data(), table.data(), &nloops, edges.data(), &ne, codes.data()), 0);
  // 3 -> 4 runs along the lower loop, 4 -> 3 along the upper one.
  EXPECT_EQ(codes, (std::vector<int32_t>{2 + 1000 * 1, 1, 0}));
  // Positions start at 1, so a loop beginning at 0 is refused.
  const std::vector<int32_t> bad_table = {1, 0, 5};
  const int32_t one = 1;
  EXPECT_EQ(QX_IG_L37(list.data(), bad_table.data(), &one, edges.data(), &ne, codes.data()),
            QX_ARGUMENT_ERROR);

  // The 0 breaks the polyline: 1-2, 3-4 and 4-5 become edges, but 2-3 does not, hence three edges.
  // Chaining those edges again must give back this same list.
  const std::vector<int32_t> poly = {1, 2, 0, 3, 4, 5};
  std::vector<int32_t> e(8, 0);
  int32_t count = 6, n = -1, cap = 4;
  ASSERT_EQ(QX_IG_L21(poly.data(), &count, e.data(), &n, &cap), 0);
  EXPECT_EQ(n, 3);
  const std::vector<double> pts = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0};
  std::vector<int32_t> chains(16), work(8), tab(12);
  int32_t cc = -1, nt = -1, ccap = 16, wcap = 8, tcap = 4;
  ASSERT_EQ(QX_IG_L22(pts.data(), e.data(), &n, chains.data(), &cc, &ccap, work.data(), &wcap,
                      tab.data(), &nt, &tcap),
            0);
  EXPECT_EQ(nt, 2);
  EXPECT_EQ(std::vector<int32_t>(chains.begin(), chains.begin() + cc),
            (std::vector<int32_t>{1, 2, 0, 3, 4, 5}));
  // Point numbers start at 1, so an edge end of 0 is an argument error and not a separator as it
  // is in the lists.
  e[0] = 0;
  EXPECT_EQ(QX_IG_L22(pts.data(), e.data(), &n, chains.data(), &cc, &ccap, work.data(), &wcap,
                      tab.data(), &nt, &tcap),
            QX_ARGUMENT_ERROR);
}

TEST(SectionsApi, ProfileCrossingsAndTheirMerge) {
  // In plan the lines cross at their midpoints, 50 along a length of 100. One rises from 0 to 10
  // and the other falls from 10 to 0, so both are at elevation 5 there, the first value of the
  // row.
  const std::vector<double> l1 = {5e5, 5e6, 0, 5e5 + 100, 5e6, 10};
  const std::vector<double> l2 = {5e5 + 50, 5e6 - 50, 10, 5e5 + 50, 5e6 + 50, 0};
  std::vector<double> rows(10, -1);
  int32_t two = 2, count = -1, cap = 2;
  ASSERT_EQ(QX_IG_PR1(l1.data(), &two, l2.data(), &two, rows.data(), &count, &cap), 0);
  ASSERT_EQ(count, 1);
  EXPECT_NEAR(rows[0], 5, 1e-9);
  // The tolerance is wider than for the elevation because doubles near 5e6 are already about 1e-9
  // apart.
  EXPECT_NEAR(rows[1], 5e5 + 50, 1e-7);
  EXPECT_NEAR(rows[2], 5e6, 1e-7);
  std::vector<double> pt(3 * 10);
  std::vector<int32_t> a(10), b(10), pairs(4);
  // The pair table starts with no room, so the first merge must report 4; the same call with room
  // for two pairs then succeeds and finds the single crossing.
  int32_t ld = 3, ix = 1, iy = 2, iz = 3, n = -1, nmax = 10, nc = 1, ca = -1, cb = -1, c10 = 10,
          np = -1, pcap = 0;
  EXPECT_EQ(QX_IG_PR2(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, l1.data(), &two, l2.data(), &two,
                      rows.data(), &nc, a.data(), &ca, &c10, b.data(), &cb, &c10, pairs.data(),
                      &np, &pcap),
            4);
  pcap = 2;
  EXPECT_EQ(QX_IG_PR2(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, l1.data(), &two, l2.data(), &two,
                      rows.data(), &nc, a.data(), &ca, &c10, b.data(), &cb, &c10, pairs.data(),
                      &np, &pcap),
            0);
  EXPECT_EQ(np, 1);
  // Columns count from 1 and a point has ld = 3 values, so column 4 would lie outside the row.
  iz = 4;
  EXPECT_EQ(QX_IG_PR2(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, l1.data(), &two, l2.data(), &two,
                      rows.data(), &nc, a.data(), &ca, &c10, b.data(), &cb, &c10, pairs.data(),
                      &np, &pcap),
            QX_ARGUMENT_ERROR);
}

}  // namespace

}  // namespace tarvik::test_api_sections_trace
