// Chaining pairs, joining parts that meet and ordering parts into chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "planar/lists/chains.hpp"
#include "planar/planar.hpp"
#include "support/lattice_lists.hpp"

namespace tarvik::test_planar_lists_chains {

using L = std::vector<i32>;

TEST(Chains, LinkingPairs) {
  struct Case {
    const char* what;
    L pairs;
    L want;
  };
  const Case cases[] = {
      // 2 3, grown to 2 3 4, reversed to 4 3 2 and grown to 4 3 2 1.
      {"grown at both ends", {2, 3, 1, 2, 3, 4}, {4, 3, 2, 1}},
      {"closed, not reversed", {1, 2, 2, 3, 3, 1}, {1, 2, 3, 1}},
      {"open chains end reversed", {1, 2, 5, 6}, {2, 1, 0, 6, 5}},
      // At point 2 the first live pair in table order continues the chain;
      // the branch 2-4 becomes a chain of its own.
      {"branch", {1, 2, 2, 3, 2, 4}, {3, 2, 1, 0, 4, 2}},
      // A pair may be walked against its direction.
      {"reversed pair", {1, 2, 3, 2}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    L pairs = c.pairs;
    const i32 np = static_cast<i32>(pairs.size() / 2);
    L list(20, -77);
    i32 n = -1, flag = -1;
    LST_CHAIN_PAIRS(pairs.data(), np, list.data(), n, 20, flag);
    EXPECT_EQ(flag, 0) << c.what;
    EXPECT_EQ(L(list.begin(), list.begin() + n), c.want) << c.what;
    EXPECT_EQ(pairs, c.pairs) << c.what << ": the pairs come back unmarked";
  }
  L none;
  L list(2, -77);
  i32 n = -1, flag = -1;
  LST_CHAIN_PAIRS(none.data(), 0, list.data(), n, 2, flag);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(flag, 0);
}

TEST(Chains, LinkingPairsIntoAFullList) {
  struct Case {
    L pairs;
    i32 capacity;
    L want;  // what was written before the list filled up
  };
  const Case cases[] = {
      {{1, 2, 5, 6}, 3, {2, 1, 0}},        // no room for the second chain
      {{1, 2, 5, 6}, 2, {2, 1}},           // no room for the separator
      {{1, 2, 2, 3, 3, 4}, 3, {1, 2, 3}},  // full while growing
      {{1, 2}, 1, {}},
  };
  for (const Case& c : cases) {
    L pairs = c.pairs;
    L list(static_cast<size_t>(c.capacity), -77);
    i32 n = -1, flag = -1;
    LST_CHAIN_PAIRS(pairs.data(), static_cast<i32>(pairs.size() / 2), list.data(), n, c.capacity,
                    flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(L(list.begin(), list.begin() + n), c.want) << "capacity " << c.capacity;
    // The caller's pairs are not left marked as used.
    EXPECT_EQ(pairs, c.pairs) << "capacity " << c.capacity;
  }
}

TEST(Chains, JoiningPartsThatMeet) {
  struct Case {
    L in, want;
  };
  const Case cases[] = {
      {{1, 2, 3, 0, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {{7, 8, 0, 1, 2, 3, 0, 3, 4}, {7, 8, 0, 1, 2, 3, 4}},
      {{3, 4, 5, 0, 1, 2, 3}, {1, 2, 3, 4, 5}},
      // A closed part is never the one tested, but a later closed part that
      // starts at an open part's end is joined to it.
      {{1, 2, 3, 0, 3, 4, 3}, {1, 2, 3, 4, 3}},
      {{5, 5, 0, 1, 2}, {5, 5, 0, 1, 2}},
      // Five pieces of one line in scrambled order.
      {{5, 6, 0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}, {1, 2, 3, 4, 5, 6}},
      {{1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    L list = c.in;
    i32 n = static_cast<i32>(list.size()), flag = -1;
    CHAIN_JOIN_PARTS(list.data(), n, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(L(list.begin(), list.begin() + n), c.want);
  }

  // More than 500 parts: nothing is joined.
  L many;
  for (i32 i = 0; i < 501; ++i) {
    if (i > 0) many.push_back(0);
    many.push_back(i + 1);
    many.push_back(i + 2);  // each part would join the next
  }
  L list = many;
  i32 n = static_cast<i32>(list.size()), flag = -1;
  CHAIN_JOIN_PARTS(list.data(), n, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(n, static_cast<i32>(many.size()));
  EXPECT_EQ(list, many);
}

TEST(Chains, JoinTest) {
  const L list{1, 2, 3, 0, 3, 4, 5, 0, 9, 9, 0, 7, 1};
  const L pairs{1, 3, 5, 7, 9, 10, 12, 13};
  struct Case {
    i32 a, j, how;
  };
  const Case cases[] = {
      {1, 2, 1},   // 3 ends part 1 and starts part 2
      {2, 0, -1},  // no later part meets 3 ... 5
      {3, 0, 0},   // closed
      {4, 0, -1},  // the last part has no later one
      {5, 0, -2},
  };
  for (const Case& c : cases) {
    i32 j = -1, how = -9;
    CHAIN_JOIN_TEST(list.data(), pairs.data(), 4, c.a, j, how);
    EXPECT_EQ(how, c.how) << "part " << c.a;
    EXPECT_EQ(j, c.j) << "part " << c.a;
  }
  // Part 1 starts where part 2 ends.
  const L l2{7, 1, 0, 4, 7};
  const L p2{1, 2, 4, 5};
  i32 j = -1, how = -9;
  CHAIN_JOIN_TEST(l2.data(), p2.data(), 2, 1, j, how);
  EXPECT_EQ(how, 2);
  EXPECT_EQ(j, 2);
}

TEST(Chains, OrderingParts) {
  struct Case {
    const char* what;
    L in;
    i32 capacity;
    i32 flag;
    L want;
  };
  const Case cases[] = {
      {"closed first, then the chain", {3, 4, 0, 9, 9, 0, 1, 2, 3}, 20, 0, {9, 9, 0, 1, 2, 3, 4}},
      {"a cycle starts at the last part", {1, 2, 0, 2, 3, 0, 3, 1}, 20, 0, {3, 1, 2, 3}},
      {"two chains", {5, 6, 0, 1, 2, 0, 6, 7, 0, 2, 3}, 20, 0, {5, 6, 7, 0, 1, 2, 3}},
      {"a loose part", {1, 2, 0, 8, 9, 0, 2, 3}, 20, 0, {8, 9, 0, 1, 2, 3}},
      {"one part is copied", {4, 5, 6}, 3, 0, {4, 5, 6}},
      {"one part, no room", {4, 5, 6}, 2, 1, {}},
      // The second chain's 0 and first point fit, its next part does not.
      {"list2 full", {5, 6, 0, 1, 2, 0, 6, 7, 0, 2, 3}, 5, 1, {5, 6, 7, 0, 1}},
  };
  for (const Case& c : cases) {
    L out(static_cast<size_t>(c.capacity), -77);
    i32 n2 = -1, flag = -1;
    LST_PARTS_ORDER(c.in.data(), static_cast<i32>(c.in.size()), out.data(), n2, c.capacity, flag);
    EXPECT_EQ(flag, c.flag) << c.what;
    EXPECT_EQ(L(out.begin(), out.begin() + n2), c.want) << c.what;
  }

  L many;
  for (i32 i = 0; i < 501; ++i) {
    if (i > 0) many.push_back(0);
    many.push_back(2 * i + 1);
    many.push_back(2 * i + 2);
  }
  L out(2000);
  i32 n2 = -1, flag = -1;
  LST_PARTS_ORDER(many.data(), static_cast<i32>(many.size()), out.data(), n2, 2000, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(n2, 0);
}

TEST(Chains, PartLinks) {
  // Three parts in a cycle and a closed one: each open part's predecessor
  // ends where it starts, its successor starts where it ends.
  const L list{1, 2, 0, 2, 3, 0, 5, 6, 5, 0, 3, 1};
  L pairs(8), links(8);
  i32 np = -1, flag = -1;
  LST_PARTS_LINKS(list.data(), 12, pairs.data(), links.data(), np, 4, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(np, 4);
  EXPECT_EQ(links, (L{4, 2, 1, 4, 0, 0, 2, 1}));
  i32 s = -1;
  LST_PARTS_CHAIN_START(pairs.data(), links.data(), 4, s);
  EXPECT_EQ(s, 3);  // the closed part is the first without a predecessor
  // With the closed part used, every live part has a predecessor: the last
  // live part starts.
  pairs[4] = -pairs[4];
  LST_PARTS_CHAIN_START(pairs.data(), links.data(), 4, s);
  EXPECT_EQ(s, 4);
  pairs[6] = -pairs[6];
  LST_PARTS_CHAIN_START(pairs.data(), links.data(), 4, s);
  EXPECT_EQ(s, 2);
  for (i32 k = 0; k < 8; k += 2) pairs[k] = -std::abs(pairs[k]);
  LST_PARTS_CHAIN_START(pairs.data(), links.data(), 4, s);
  EXPECT_EQ(s, 0);
  // Overflowing part table.
  LST_PARTS_LINKS(list.data(), 12, pairs.data(), links.data(), np, 3, flag);
  EXPECT_EQ(flag, 1);
}

// The indexed chaining of pairs gives what the scans of the pair table give.
TEST(ChainPairs, ChainingOfPairsEqualsThePlainScans) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    support::LatticeLists s(seed);
    std::uniform_int_distribution<i32> p(1, 40), coin(0, 19);
    std::vector<i32> pairs;
    const i32 np = 64 + static_cast<i32>(seed) * 4;
    for (i32 k = 0; k < np; ++k) {
      const i32 a = p(s.rng), b = p(s.rng);
      pairs.push_back(coin(s.rng) == 0 ? -a : a);  // a few dead on entry
      pairs.push_back(coin(s.rng) == 0 ? -b : b);
    }
    for (const i32 cap : {4 * np, np + np / 3, 5}) {
      std::vector<i32> p1 = pairs, p2 = pairs, l1(static_cast<size_t>(cap), 9),
                       l2(static_cast<size_t>(cap), 9);
      i32 c1 = -1, c2 = -1, f1 = -1, f2 = -1;
      LST_CHAIN_PAIRS(p1.data(), np, l1.data(), c1, cap, f1);
      LST_CHAIN_PAIRS_plain(p2.data(), np, l2.data(), c2, cap, f2);
      ASSERT_EQ(f1, f2) << seed << " " << cap;
      ASSERT_EQ(c1, c2) << seed << " " << cap;
      ASSERT_EQ(l1, l2) << seed << " " << cap;
      ASSERT_EQ(p1, p2) << seed << " " << cap;
    }
  }
}

}  // namespace tarvik::test_planar_lists_chains
