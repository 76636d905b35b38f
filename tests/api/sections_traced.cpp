// Traced section builds and loops by strips through the public header, with
// their argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/sections.hpp"
#include "tarvik.h"

namespace tarvik::test_api_sections_traced {

namespace {

using support::Boreholes;
using support::Section;

// Three boreholes, layers 1..3 everywhere.
Boreholes cake(double dx = 0, double dy = 0) {
  Boreholes in;
  in.add({1, dx, dy, {{100, 0, 1}, {95, 1, 2}, {90, 2, 3}, {80, 3, 0}}});
  // The offsets keep the ratio 3 : 4, so distances come out whole: (24, 32) is 40 from the start
  // and (54, 72) is 90. Whole offsets also stay exact after adding 5e5 and 5e6, which lets the
  // moved build be compared without a tolerance.
  in.add({2, dx + 24, dy + 32, {{101, 0, 1}, {97, 1, 2}, {91, 2, 3}, {79, 3, 0}}});
  in.add({3, dx + 54, dy + 72, {{99, 0, 1}, {96, 1, 2}, {89, 2, 3}, {78, 3, 0}}});
  return in;
}

// Holds the output tables of one traced build. Sizes go with the edge capacity of 100: two codes
// per edge, and 101 table rows of three so that an end row still fits after 100 loops. The
// negative fill values make entries that were not written stand out.
struct Traced {
  Section s{400, 6, 100};
  std::vector<int32_t> ecodes = std::vector<int32_t>(200, -7);
  std::vector<int32_t> list = std::vector<int32_t>(400, -7);
  std::vector<int32_t> table = std::vector<int32_t>(303, -7);
  int32_t status = -9;
};

// Runs one build and returns its status without checking it, so tests can also ask for refused
// arguments. The pointer selects the entry point: null means the plain build, while an empty list
// still means the listed build, with a count of 0.
Traced g3g(const Boreholes& in, int32_t mode, const std::vector<int32_t>* listed = nullptr) {
  Traced t;
  Section& s = t.s;
  // These numbers are fixed whatever boreholes come in. The strip test below passes only boreholes
  // 1 and 2, so its build relies on number 3 being accepted without a match.
  const std::vector<int32_t> ids = {1, 2, 3};
  const int32_t m = 3;
  if (listed == nullptr) {
    t.status = QX_IG_G3G(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &m,
                         s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap,
                         s.stab.data(), &s.nsb, &s.bcap, s.edges.data(), t.ecodes.data(),
                         &s.ecount, &s.ecap, &mode, s.tops.data(), s.codes.data(), t.list.data(),
                         t.table.data());
  } else {
    const int32_t k = static_cast<int32_t>(listed->size());
    t.status = QX_IG_G3GG(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &m,
                          s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap,
                          s.stab.data(), &s.nsb, &s.bcap, s.edges.data(), t.ecodes.data(),
                          &s.ecount, &s.ecap, &mode, s.tops.data(), s.codes.data(),
                          t.list.data(), t.table.data(), listed->data(), &k);
  }
  return t;
}

TEST(SectionsApi, TracedBuildGivesOneLoopPerLayerAlsoInSurveyCoordinates) {
  for (const int32_t mode : {2, 3, 4}) {
    const Traced a = g3g(cake(), mode), b = g3g(cake(5e5, 5e6), mode);
    ASSERT_EQ(a.status, 0) << mode;
    ASSERT_EQ(b.status, 0) << mode;
    // Three clockwise loops coded 1, 2, 3, then the end row.
    std::vector<int32_t> codes;
    // The code is the first value of a row of three. The codes are sorted before comparing, so the
    // test does not depend on the order in which loops are traced.
    for (int32_t r = 0; r < 3; ++r) codes.push_back(a.table[3 * r]);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 2, 3})) << mode;
    // Index 9 is the start of the fourth row, right after three loops; a code of 0 there ends the
    // table.
    EXPECT_EQ(a.table[9], 0) << mode;
    // Stations run along the line (0, 40, 90), so the moved build is the same.
    EXPECT_EQ(a.s.edges, b.s.edges) << mode;
    EXPECT_EQ(a.list, b.list) << mode;
    EXPECT_EQ(a.table, b.table) << mode;
    EXPECT_EQ(a.s.pts, b.s.pts) << mode;
  }
}

TEST(SectionsApi, TracedBuildArgumentsAndTheListedEndRow) {
  const Boreholes in = cake();
  // These values lie just outside the modes 2, 3 and 4 that the test above builds with.
  for (const int32_t mode : {0, 5}) EXPECT_EQ(g3g(in, mode).status, QX_ARGUMENT_ERROR) << mode;
  // Listed build: the edge list ends with a (0, 0) row after the edges.
  const std::vector<int32_t> none;
  // The list is empty but its address is not null, so this goes through the listed build.
  const Traced t = g3g(in, 2, &none);
  ASSERT_EQ(t.status, 0);
  // Edges are stored as pairs, so 2 * ecount is the first value after the last edge. The edge
  // table therefore needs room for one pair more than the count.
  EXPECT_EQ(t.s.edges[2 * t.s.ecount], 0);
  EXPECT_EQ(t.s.edges[2 * t.s.ecount + 1], 0);
  // A fresh set of tables is needed here: the final check compares npoints with its starting
  // value, which an earlier build would have replaced.
  Traced bad;
  const std::vector<int32_t> ids = {1, 2, 3};
  const int32_t m = 3, mode = 2, k = -1;
  Section& s = bad.s;
  EXPECT_EQ(QX_IG_G3GG(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &m,
                       s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap, s.stab.data(),
                       &s.nsb, &s.bcap, s.edges.data(), bad.ecodes.data(), &s.ecount, &s.ecap,
                       &mode, s.tops.data(), s.codes.data(), bad.list.data(), bad.table.data(),
                       none.data(), &k),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(s.npoints, -5);  // nothing written
}

TEST(SectionsApi, StripLoopsAndColumnRectangles) {
  // Two flat layers between stations 0 and 10, cut at 0 and 10: one strip of
  // two 10 x 5 rectangles; L40 with widths 4 + 4 + 2 removes both.
  Boreholes in;
  // The step (6, 8) is 10 long, so the section runs from station 0 to 10 with boundaries at 10, 5
  // and 0.
  in.add({1, 0, 0, {{10, 0, 1}, {5, 1, 2}, {0, 2, 0}}});
  in.add({2, 6, 8, {{10, 0, 1}, {5, 1, 2}, {0, 2, 0}}});
  Traced t = g3g(in, 2);
  ASSERT_EQ(t.status, 0);
  Section& s = t.s;
  // The cuts are given with station 10 before station 0, so this input is not in ascending order.
  std::vector<double> cuts = {10, 0, 0, 0};
  std::vector<int32_t> list(100, -1), table(60, -1), work(200), wlist(100), wtable(60);
  int32_t ncuts = 2, lcount = -1, nloops = -1, lcap = 100, tcap = 20, wcap = 100, wlcap = 100,
          wtcap = 20;
  // The points go to both strip calls as a writable table; this copy shows that they come back
  // unchanged.
  const std::vector<double> before = s.pts;
  ASSERT_EQ(QX_IG_L36(s.codes.data(), s.pts.data(), cuts.data(), &ncuts, s.edges.data(),
                      &s.ecount, list.data(), &lcount, &lcap, table.data(), &nloops, &tcap,
                      work.data(), &wcap, wlist.data(), &wlcap, wtable.data(), &wtcap),
            0);
  EXPECT_EQ(nloops, 2);
  EXPECT_EQ(s.pts, before);
  // The widths add up to the full strip, 4 + 4 + 2 = 10. The second call reuses the same list and
  // table, so the loop count has to drop from 2 to 0.
  const double w1 = 4, w2 = 4, w3 = 2;
  ASSERT_EQ(QX_IG_L40(s.codes.data(), s.pts.data(), cuts.data(), &ncuts, s.edges.data(),
                      &s.ecount, &w1, &w2, &w3, list.data(), &lcount, &lcap, table.data(),
                      &nloops, &tcap, work.data(), &wcap, wlist.data(), &wlcap, wtable.data(),
                      &wtcap),
            0);
  EXPECT_EQ(nloops, 0);
  EXPECT_EQ(s.pts, before);
  // Only the number of cuts is wrong here; the other arguments are those of the successful call.
  const int32_t negative = -1;
  EXPECT_EQ(QX_IG_L36(s.codes.data(), s.pts.data(), cuts.data(), &negative, s.edges.data(),
                      &s.ecount, list.data(), &lcount, &lcap, table.data(), &nloops, &tcap,
                      work.data(), &wcap, wlist.data(), &wlcap, wtable.data(), &wtcap),
            QX_ARGUMENT_ERROR);
}

}  // namespace

}  // namespace tarvik::test_api_sections_traced
