// Edge lists and chains: polylines to edges, chains cut at junctions, the
// statuses with the edges given back, and the tables against the scans.
#include "sections/trace/chains.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sections/sections.hpp"

namespace tarvik::test_sections_trace_chains {

namespace {

using tarvik::f64;
using tarvik::i32;

TEST(Chains, PolylinesBecomeEdges) {
  struct Case {
    std::vector<i32> list;
    i32 cap, status;
    std::vector<i32> edges;
  };
  // A 0 splits the list, and neighbours between zeros form an edge: 3, 4, 5 gives (3, 4) and (4,
  // 5). A second 0 or a lone point adds nothing. With room for two edges the first two stay and
  // the status is 1.
  const Case cases[] = {
      {{1, 2, 0, 3, 4, 5}, 5, 0, {1, 2, 3, 4, 4, 5}},
      {{1, 2, 0, 0, 3, 4}, 5, 0, {1, 2, 3, 4}},
      {{7}, 5, 0, {}},
      {{1, 2, 0, 3, 4, 5}, 2, 1, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<i32> e(2 * c.cap, 0);
    i32 n = -1;
    EXPECT_EQ(tarvik::CTR_SEGS_FROM_LIST(c.list.data(), static_cast<i32>(c.list.size()), e.data(),
                                         n, c.cap),
              c.status);
    EXPECT_EQ(std::vector<i32>(e.begin(), e.begin() + 2 * n), c.edges);
  }
}

struct Cut {
  std::vector<i32> chains = std::vector<i32>(64, -1), work = std::vector<i32>(16, -1),
                   table = std::vector<i32>(48, -1);
  i32 ccount = -1, ntab = -1, status = -9;
};

// Runs one of the two cutters over e. The default capacities equal the buffer sizes in Cut (three
// table entries a row), so a test may lower them but not raise them. e comes by reference so that
// a test can check the edges afterwards.
Cut cut(const std::vector<f64>& pts, std::vector<i32>& e, i32 ccap = 64, i32 wcap = 16,
        i32 tcap = 16, bool plain = false) {
  Cut c;
  c.status = (plain ? tarvik::CTR_SPLIT_CHAINS_plain : tarvik::CTR_SPLIT_CHAINS)(
      pts.data(), e.data(), static_cast<i32>(e.size() / 2), c.chains.data(), c.ccount, ccap,
      c.work.data(), wcap, c.table.data(), c.ntab, tcap);
  return c;
}

TEST(Chains, APolylineIsOneChainAndAJunctionEndsOne) {
  // Points 1..5 at stations 0..4.
  const std::vector<f64> pts = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 2, 5};
  std::vector<i32> line = {1, 2, 2, 3, 3, 4, 4, 5};
  const Cut a = cut(pts, line);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.ccount, 5);
  EXPECT_EQ(std::vector<i32>(a.chains.begin(), a.chains.begin() + 5),
            (std::vector<i32>{1, 2, 3, 4, 5}));
  EXPECT_EQ(std::vector<i32>(a.table.begin(), a.table.begin() + 3), (std::vector<i32>{1, 1, 5}));
  EXPECT_EQ(line, (std::vector<i32>{1, 2, 2, 3, 3, 4, 4, 5}));
  // A later edge (6, 3) also names point 3: the first chain ends there.
  std::vector<i32> junction = {1, 2, 2, 3, 3, 4, 6, 3};
  // Point 3 is now an end of three edges. A 0 stands between chains but is not counted after the
  // last one: 3 + 1 + 2 + 1 + 2 = 9 entries.
  const Cut b = cut(pts, junction);
  EXPECT_EQ(b.status, 0);
  ASSERT_EQ(b.ntab, 3);
  EXPECT_EQ(std::vector<i32>(b.chains.begin(), b.chains.begin() + b.ccount),
            (std::vector<i32>{1, 2, 3, 0, 3, 4, 0, 6, 3}));
}

TEST(Chains, FailuresKeepTheChainsWrittenAndGiveTheEdgesBack) {
  const std::vector<f64> pts = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 2, 5};
  const std::vector<i32> junction = {1, 2, 2, 3, 3, 4, 6, 3};
  struct Case {
    i32 ccap, wcap, tcap, status, ntab;
  };
  // Two work entries, or one, cannot take the first chain's three points. In 6 list entries 1, 2,
  // 3, 0 fit, but 3, 4 would fill the last place with none left for a 0, so one chain counts. Two
  // table rows leave the third chain without one.
  for (const Case c : {Case{64, 2, 16, 1, 0}, Case{6, 16, 16, 2, 1}, Case{64, 16, 2, 3, 2},
                       Case{64, 1, 16, 1, 0}}) {
    std::vector<i32> e = junction;
    const Cut r = cut(pts, e, c.ccap, c.wcap, c.tcap);
    EXPECT_EQ(r.status, c.status) << c.ccap << " " << c.wcap << " " << c.tcap;
    EXPECT_EQ(r.ntab, c.ntab);
    EXPECT_EQ(e, junction);
  }
}

TEST(Chains, TablesOfTheEdgesGiveTheScansResults) {
  std::mt19937 rng(8);
  for (i32 it = 0; it < 500; ++it) {
    const i32 np = 2 + static_cast<i32>(rng() % 10), ne = 1 + static_cast<i32>(rng() % 14);
    std::vector<f64> pts(2 * np);
    for (f64& v : pts) v = rng() % 4;  // ties in station
    if (rng() % 5 == 0) pts[0] = 2e6;  // beyond the old search start
    std::vector<i32> e(2 * ne);
    for (i32& v : e) v = 1 + static_cast<i32>(rng() % np);
    std::vector<i32> ea = e, eb = e;
    // One time in four each of these capacities is drawn small, down to 0, so that failing cuts
    // are compared too. The table keeps its 16 rows, enough for at most 14 edges.
    const i32 cc = rng() % 4 == 0 ? static_cast<i32>(rng() % 20) : 64;
    const i32 wc = rng() % 4 == 0 ? static_cast<i32>(rng() % 6) : 16;
    const Cut a = cut(pts, ea, cc, wc, 16, false), b = cut(pts, eb, cc, wc, 16, true);
    ASSERT_EQ(a.status, b.status) << it;
    // Whole buffers are compared, so the -1 fill behind the results must match as well.
    ASSERT_EQ(a.chains, b.chains) << it;
    ASSERT_EQ(a.table, b.table) << it;
    ASSERT_EQ(ea, e) << it;
    ASSERT_EQ(eb, e) << it;
    // A complete cut uses every edge once: each chain of c points is c - 1 edges.
    if (a.status == 0) {
      i32 used = 0;
      // Last less first position is the chain's number of edges: positions 1 to 5 hold 4 edges.
      for (i32 r = 0; r < a.ntab; ++r) used += a.table[3 * r + 2] - a.table[3 * r + 1];
      EXPECT_EQ(used, ne) << it;
    }
  }
}

}  // namespace

}  // namespace tarvik::test_sections_trace_chains
