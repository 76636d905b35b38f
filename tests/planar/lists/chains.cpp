// Chaining pairs, joining parts that meet and ordering parts into chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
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

// 64 + 4 seed random pairs over the numbers 1..40 (many held by several
// entries), a few dead on entry (first entry negated).
L random_pairs(std::uint32_t seed) {
  support::LatticeLists s(seed);
  std::uniform_int_distribution<i32> p(1, 40), coin(0, 19);
  L pairs;
  const i32 np = 64 + static_cast<i32>(seed) * 4;
  for (i32 k = 0; k < np; ++k) {
    const i32 a = p(s.rng), b = p(s.rng);
    pairs.push_back(coin(s.rng) == 0 ? -a : a);
    pairs.push_back(coin(s.rng) == 0 ? -b : b);
  }
  return pairs;
}

// The indexed chaining of pairs gives what the scans of the pair table give.
TEST(ChainPairs, ChainingOfPairsEqualsThePlainScans) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const L pairs = random_pairs(seed);
    const i32 np = static_cast<i32>(pairs.size() / 2);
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

// Pair tables of ring edges, each point number held by at most two
// entries: rings and open runs over distinct numbers from `first` (some
// numbers skipped, `gap` apart at most), their edges in shuffled order,
// a third of them reversed, with `dead` one in sixty dead on entry (first
// entry negated); a two-point ring (a pair and its reverse) and a loop
// (a, a).
L ring_edge_pairs(std::mt19937& rng, i32 first, i32 gap, i32 nparts, bool dead) {
  std::uniform_int_distribution<i32> len(1, 40), skip(1, gap), coin(0, 59);
  L pairs;
  i32 next = first;
  auto number = [&]() {
    const i32 v = next;
    next += skip(rng);
    return v;
  };
  for (i32 k = 0; k < nparts; ++k) {
    const i32 m = len(rng);
    const bool closed = coin(rng) < 45 && m >= 3;
    L pts;
    for (i32 q = 0; q < m + 1; ++q) pts.push_back(number());
    if (closed) pts.back() = pts.front();
    for (size_t q = 0; q + 1 < pts.size(); ++q) pairs.insert(pairs.end(), {pts[q], pts[q + 1]});
  }
  const i32 a = number(), b = number(), c = number();
  pairs.insert(pairs.end(), {a, b, b, a, c, c});
  // Shuffle the pairs, reverse some, kill a few.
  const size_t np = pairs.size() / 2;
  for (size_t k = np - 1; k > 0; --k) {
    const size_t j = std::uniform_int_distribution<size_t>(0, k)(rng);
    std::swap(pairs[2 * k], pairs[2 * j]);
    std::swap(pairs[2 * k + 1], pairs[2 * j + 1]);
  }
  for (size_t k = 0; k < np; ++k) {
    const i32 r = coin(rng);
    if (r < 20) std::swap(pairs[2 * k], pairs[2 * k + 1]);
    if (dead && r == 59) pairs[2 * k] = -pairs[2 * k];
  }
  return pairs;
}

// The chaining through two slots per point number gives what the scans of
// the pair table give, and so does the chaining through the groups of
// numbers, on tables of ring edges (numbers from 1, with pairs dead on
// entry, and from far up, packed or spread, with full and short lists). Where a number is held
// three times or the numbers spread too wide the slots refuse, and the chaining still gives the
// scans' answer.
TEST(ChainPairs, ChainingThroughTwoSlotsPerNumberEqualsThePlainScans) {
  i32 refused = 0;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    std::mt19937 rng(seed);
    for (const i32 first : {1, 1000000}) {
      for (const i32 gap : {1, 3, 40}) {
        L pairs = ring_edge_pairs(rng, first, gap, 8 + static_cast<i32>(seed % 7) * 6, first == 1);
        // Wide spread (gap 40: numbers over about 20 times the entries)
        // and, every third seed, a number held by a third entry.
        const bool third = seed % 3 == 0;
        if (third) {
          const i32 v = *std::find_if(pairs.begin(), pairs.end(), [&](i32 e) {
            return std::count(pairs.begin(), pairs.end(), e) == 2;
          });
          pairs.insert(pairs.end(), {first - 7, v});
        }
        const bool usable = gap < 40 && !third;
        const i32 np = static_cast<i32>(pairs.size() / 2);
        ASSERT_GE(np, 64) << seed;
        for (const i32 cap : {4 * np, np + np / 3, 5}) {
          L p1 = pairs, p2 = pairs, p3 = pairs, p4 = pairs, l1(static_cast<size_t>(cap), 9),
            l2 = l1, l3 = l1, l4 = l1;
          i32 c1 = -1, c2 = -1, c3 = -1, c4 = -1, f1 = -1, f2 = -1, f3 = -1, f4 = -1;
          const bool slots = LST_CHAIN_PAIRS_slots(p1.data(), np, l1.data(), c1, cap, f1);
          ASSERT_EQ(slots, usable) << seed << " " << first << " " << gap;
          ASSERT_TRUE(LST_CHAIN_PAIRS_grouped(p2.data(), np, l2.data(), c2, cap, f2));
          LST_CHAIN_PAIRS(p3.data(), np, l3.data(), c3, cap, f3);
          LST_CHAIN_PAIRS_plain(p4.data(), np, l4.data(), c4, cap, f4);
          refused += !slots;
          const auto what = std::to_string(seed) + " " + std::to_string(first) + " " +
                            std::to_string(gap) + " " + std::to_string(cap);
          if (slots) {
            ASSERT_EQ(f1, f4) << what;
            ASSERT_EQ(c1, c4) << what;
            ASSERT_EQ(l1, l4) << what;
            ASSERT_EQ(p1, p4) << what;
          } else {
            // Refused: nothing written.
            ASSERT_EQ(c1, -1) << what;
            ASSERT_EQ(f1, -1) << what;
            ASSERT_EQ(l1, L(static_cast<size_t>(cap), 9)) << what;
            ASSERT_EQ(p1, pairs) << what;
          }
          for (const auto& [f, c, l, p] : {std::tie(f2, c2, l2, p2), std::tie(f3, c3, l3, p3)}) {
            ASSERT_EQ(f, f4) << what;
            ASSERT_EQ(c, c4) << what;
            ASSERT_EQ(l, l4) << what;
            ASSERT_EQ(p, p4) << what;
          }
        }
      }
    }
  }
  EXPECT_GT(refused, 100);
}

// The directed chaining takes, at a point where rings touch, a pair that
// starts there: two triangles 1 2 3 and 1 4 5 touching at 1, the second's
// pairs listed with its arriving pair (5, 1) first. LST_CHAIN_PAIRS walks it
// backwards (1 5 4 1), the directed chaining forwards (1 4 5 1). Where no
// pair starts at the point it takes LST_CHAIN_PAIRS's pair, and a chain that
// does not close is written as its first pair runs: LST_CHAIN_PAIRS's own
// cases give their chains turned back (4 3 2 1 becomes 1 2 3 4, 2 1 0 6 5
// becomes 1 2 0 5 6). A triangle 1 2 3 with a loose edge 3 6 listed first
// comes out as its pairs run, not turned round (3 2 1 3). So does it where
// the triangle's pair leaving 3 is listed before the one arriving there: the
// chain turned round at 6 grows from 3 against its pairs, so it takes the
// pair arriving at 3 (LST_CHAIN_PAIRS takes the first holding 3, and the
// triangle, turned back with the chain, would run backwards); and so do two
// triangles touching at 3 with the loose edge there.
TEST(ChainPairs, DirectedChainingWalksTouchingRingsForward) {
  struct Case {
    const char* what;
    L pairs;
    L want;
  };
  const Case cases[] = {
      {"touching triangles", {1, 2, 2, 3, 3, 1, 5, 1, 1, 4, 4, 5}, {1, 2, 3, 1, 4, 5, 1}},
      // 3 6 is open: turned round to 6 3 and grown from 3 back along the
      // triangle (6 3 2 1 3, LST_CHAIN_PAIRS's chain), then turned back.
      {"loose edge", {3, 6, 1, 2, 2, 3, 3, 1}, {3, 1, 2, 3, 6}},
      {"loose edge, ring leaving first", {3, 6, 3, 1, 1, 2, 2, 3}, {3, 1, 2, 3, 6}},
      {"loose edge, two rings",
       {3, 6, 3, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 3},
       {3, 4, 5, 3, 1, 2, 3, 6}},
      {"grown at both ends", {2, 3, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {"closed, not reversed", {1, 2, 2, 3, 3, 1}, {1, 2, 3, 1}},
      {"open chains", {1, 2, 5, 6}, {1, 2, 0, 5, 6}},
      {"branch", {1, 2, 2, 3, 2, 4}, {1, 2, 3, 0, 2, 4}},
      {"reversed pair", {1, 2, 3, 2}, {1, 2, 3}},
  };
  using Chain = void (*)(i32*, i32, i32*, i32&, i32, i32&);
  const Chain grouped = [](i32* p, i32 np, i32* l, i32& n, i32 cap, i32& f) {
    ASSERT_TRUE(LST_CHAIN_PAIRS_DIRECTED_grouped(p, np, l, n, cap, f));
  };
  for (const Case& c : cases) {
    for (const Chain chain :
         {Chain{LST_CHAIN_PAIRS_DIRECTED}, Chain{LST_CHAIN_PAIRS_DIRECTED_plain}, grouped}) {
      L pairs = c.pairs;
      L list(20, -77);
      i32 n = -1, flag = -1;
      chain(pairs.data(), static_cast<i32>(pairs.size() / 2), list.data(), n, 20, flag);
      EXPECT_EQ(flag, 0) << c.what;
      EXPECT_EQ(L(list.begin(), list.begin() + n), c.want) << c.what;
      EXPECT_EQ(pairs, c.pairs) << c.what;
    }
  }
  // LST_CHAIN_PAIRS's chains of the first two.
  for (const auto& [k, want] :
       {std::pair<i32, L>{0, {1, 2, 3, 1, 5, 4, 1}}, std::pair<i32, L>{1, {6, 3, 2, 1, 3}}}) {
    L pairs = cases[k].pairs;
    L list(20, -77);
    i32 n = -1, flag = -1;
    LST_CHAIN_PAIRS(pairs.data(), static_cast<i32>(pairs.size() / 2), list.data(), n, 20, flag);
    EXPECT_EQ(L(list.begin(), list.begin() + n), want) << k;
  }
}

// The directed chaining through the groups of numbers gives what its scans
// give, on tables where numbers are held many times (random pairs over 40
// numbers, some dead on entry) and with short lists; so does it through the
// slots, on tables of ring edges and open runs whose numbers are held twice
// at most.
TEST(ChainPairs, DirectedChainingEqualsItsPlainScans) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const L pairs = random_pairs(seed);
    const i32 np = static_cast<i32>(pairs.size() / 2);
    for (const i32 cap : {4 * np, np + np / 3, 5}) {
      L p1 = pairs, p2 = pairs, p3 = pairs, l1(static_cast<size_t>(cap), 9), l2 = l1, l3 = l1;
      i32 c1 = -1, c2 = -1, c3 = -1, f1 = -1, f2 = -1, f3 = -1;
      LST_CHAIN_PAIRS_DIRECTED(p1.data(), np, l1.data(), c1, cap, f1);
      ASSERT_TRUE(LST_CHAIN_PAIRS_DIRECTED_grouped(p2.data(), np, l2.data(), c2, cap, f2));
      LST_CHAIN_PAIRS_DIRECTED_plain(p3.data(), np, l3.data(), c3, cap, f3);
      for (const auto& [f, c, l, q] : {std::tie(f1, c1, l1, p1), std::tie(f2, c2, l2, p2)}) {
        ASSERT_EQ(f, f3) << seed << " " << cap;
        ASSERT_EQ(c, c3) << seed << " " << cap;
        ASSERT_EQ(l, l3) << seed << " " << cap;
        ASSERT_EQ(q, p3) << seed << " " << cap;
      }
    }
  }
  // A fan: 600 triangles touching at point 1, the edges out of the point
  // listed after every edge into it, so that the search for a pair starting
  // at the point passes many entries that end there or are used up.
  {
    L pairs;
    const i32 k = 600;
    for (i32 t = 0; t < k; ++t) pairs.insert(pairs.end(), {2 + 2 * t, 3 + 2 * t});
    for (i32 t = 0; t < k; ++t) pairs.insert(pairs.end(), {3 + 2 * t, 1});
    for (i32 t = 0; t < k; ++t) pairs.insert(pairs.end(), {1, 2 + 2 * t});
    const i32 np = static_cast<i32>(pairs.size() / 2);
    const i32 cap = 4 * np;
    L p1 = pairs, p2 = pairs, l1(static_cast<size_t>(cap), 9), l2 = l1;
    i32 c1 = -1, c2 = -1, f1 = -1, f2 = -1;
    ASSERT_TRUE(LST_CHAIN_PAIRS_DIRECTED_grouped(p1.data(), np, l1.data(), c1, cap, f1));
    LST_CHAIN_PAIRS_DIRECTED_plain(p2.data(), np, l2.data(), c2, cap, f2);
    ASSERT_EQ(f1, f2);
    ASSERT_EQ(c1, c2);
    ASSERT_EQ(l1, l2);
    ASSERT_EQ(p1, p2);
    // Every triangle comes out whole and forward: 2t+2, 2t+3, 1, and back.
    ASSERT_EQ(f1, 0);
    ASSERT_EQ(c1, 5 * k - 1);
    for (i32 t = 0; t < k; ++t) {
      const L want = {2 + 2 * t, 3 + 2 * t, 1, 2 + 2 * t};
      ASSERT_EQ(L(l1.begin() + 5 * t, l1.begin() + 5 * t + 4), want) << t;
    }
  }
  std::mt19937 rng(77);
  for (i32 round = 0; round < 24; ++round) {
    const L pairs = ring_edge_pairs(rng, 1, 1 + round % 3, 10 + round, round % 2 == 0);
    const i32 np = static_cast<i32>(pairs.size() / 2);
    const i32 cap = 4 * np;
    L p1 = pairs, p2 = pairs, p3 = pairs, l1(static_cast<size_t>(cap), 9), l2 = l1, l3 = l1;
    i32 c1 = -1, c2 = -1, c3 = -1, f1 = -1, f2 = -1, f3 = -1;
    ASSERT_TRUE(LST_CHAIN_PAIRS_DIRECTED_slots(p1.data(), np, l1.data(), c1, cap, f1)) << round;
    LST_CHAIN_PAIRS_DIRECTED(p2.data(), np, l2.data(), c2, cap, f2);
    LST_CHAIN_PAIRS_DIRECTED_plain(p3.data(), np, l3.data(), c3, cap, f3);
    for (const auto& [f, c, l, q] : {std::tie(f1, c1, l1, p1), std::tie(f2, c2, l2, p2)}) {
      ASSERT_EQ(f, f3) << round;
      ASSERT_EQ(c, c3) << round;
      ASSERT_EQ(l, l3) << round;
      ASSERT_EQ(q, p3) << round;
    }
  }
}

// The directed chaining through a slot per number and role gives what the
// scans give, on tables of rings and open runs whose numbers each start one
// pair and end one (shuffled, a ring of two and a pair of one point among
// them, some pairs used up on entry, numbers from 1 or from 1,000,000,
// spaced out or not), and refuses, with nothing changed, the same tables
// with a pair turned round (a number then starts two pairs and another ends
// two) or a number spread too wide. Lists too short stop the chaining.
TEST(ChainPairs, DirectedChainingThroughRoleSlotsEqualsThePlainScans) {
  i32 refused = 0, taken = 0;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    std::mt19937 rng(seed);
    const i32 first = seed % 2 == 0 ? 1 : 1000000, gap = 1 + static_cast<i32>(seed % 3);
    L pairs;
    i32 next = first;
    for (i32 part = 0; part < 6 + static_cast<i32>(seed % 9); ++part) {
      const i32 m = 1 + static_cast<i32>(rng() % 40);
      const bool closed = m >= 3 && rng() % 4 != 0;
      L pts;
      for (i32 q = 0; q <= m; ++q, next += gap) pts.push_back(next);
      if (closed) pts.back() = pts.front();
      for (size_t q = 0; q + 1 < pts.size(); ++q) pairs.insert(pairs.end(), {pts[q], pts[q + 1]});
    }
    pairs.insert(pairs.end(), {next, next + 1, next + 1, next, next + 2, next + 2});
    const size_t n = pairs.size() / 2;
    for (size_t k = n - 1; k > 0; --k) {
      const size_t j = rng() % (k + 1);
      std::swap(pairs[2 * k], pairs[2 * j]);
      std::swap(pairs[2 * k + 1], pairs[2 * j + 1]);
    }
    if (seed % 3 == 0) {
      for (size_t k = 0; k < n; ++k)
        if (rng() % 20 == 0) pairs[2 * k] = -pairs[2 * k];
    }
    // A pair turned round, or a number far beyond the others.
    if (seed % 4 == 1) {
      const size_t k = rng() % n;
      std::swap(pairs[2 * k], pairs[2 * k + 1]);
    }
    if (seed % 8 == 6) pairs.insert(pairs.end(), {next + 3, next + 3 + 100000000});
    const i32 np = static_cast<i32>(pairs.size() / 2);
    // Refused: a number (as written, marks included) first in two pairs or
    // second in two, or the numbers spread over more than 4 np + 1024.
    bool refuse = false;
    for (i32 r = 0; r < 2; ++r) {
      L ends;
      for (i32 k = 0; k < np; ++k) ends.push_back(pairs[2 * static_cast<size_t>(k) + r]);
      std::sort(ends.begin(), ends.end());
      refuse = refuse || std::adjacent_find(ends.begin(), ends.end()) != ends.end();
    }
    const auto [lo, hi] = std::minmax_element(pairs.begin(), pairs.end());
    refuse = refuse || static_cast<i64>(*hi) - *lo + 1 > 4 * static_cast<i64>(np) + 1024;
    ASSERT_GE(np, 64) << seed;
    for (const i32 cap : {4 * np, np + np / 3, 5}) {
      L p1 = pairs, p2 = pairs, p3 = pairs, l1(static_cast<size_t>(cap), 9), l2 = l1, l3 = l1;
      i32 c1 = -1, c2 = -1, c3 = -1, f1 = -1, f2 = -1, f3 = -1;
      const bool roles = LST_CHAIN_PAIRS_DIRECTED_roles(p1.data(), np, l1.data(), c1, cap, f1);
      LST_CHAIN_PAIRS_DIRECTED(p2.data(), np, l2.data(), c2, cap, f2);
      LST_CHAIN_PAIRS_DIRECTED_plain(p3.data(), np, l3.data(), c3, cap, f3);
      const auto what = std::to_string(seed) + " " + std::to_string(cap);
      ASSERT_EQ(roles, !refuse) << what;
      if (roles) {
        ++taken;
        ASSERT_EQ(f1, f3) << what;
        ASSERT_EQ(c1, c3) << what;
        ASSERT_EQ(l1, l3) << what;
        ASSERT_EQ(p1, p3) << what;
      } else {
        ++refused;
        ASSERT_EQ(c1, -1) << what;
        ASSERT_EQ(f1, -1) << what;
        ASSERT_EQ(l1, L(static_cast<size_t>(cap), 9)) << what;
        ASSERT_EQ(p1, pairs) << what;
      }
      ASSERT_EQ(f2, f3) << what;
      ASSERT_EQ(c2, c3) << what;
      ASSERT_EQ(l2, l3) << what;
      ASSERT_EQ(p2, p3) << what;
    }
  }
  EXPECT_GT(taken, 100);
  EXPECT_GT(refused, 40);
}

// The slots of one chaining are the storage the next one reuses: a number
// held twice by the first table (a ring through it) and once by the second
// (an open run ending there) must not find the first table's entry in its
// second slot. Each table is chained twice; the run comes out whole,
// however the ring before left the slots: chained from its first pair to
// its end, turned round and carried on from its start, so from its last
// number down to its first.
TEST(ChainPairs, SlotsOfAnEarlierTableAreNotRead) {
  const i32 n = 400;
  L ring, run;
  for (i32 k = 1; k <= n; ++k) ring.insert(ring.end(), {k, k < n ? k + 1 : 1});
  for (i32 k = 1; k < n; ++k) run.insert(run.end(), {k, k + 1});
  L want_ring, want_run;
  for (i32 k = 1; k <= n; ++k) {
    want_ring.push_back(k);
    want_run.push_back(n + 1 - k);
  }
  want_ring.push_back(1);
  for (int round = 0; round < 2; ++round) {
    for (const auto& [pairs, want] : {std::tie(ring, want_ring), std::tie(run, want_run)}) {
      L p = pairs, l(static_cast<size_t>(n + 8), 9);
      const i32 np = static_cast<i32>(p.size() / 2);
      i32 count = -1, flag = -1;
      ASSERT_TRUE(LST_CHAIN_PAIRS_slots(p.data(), np, l.data(), count, n + 8, flag));
      ASSERT_EQ(flag, 0) << round << " " << np;
      l.resize(static_cast<size_t>(count));
      EXPECT_EQ(l, want) << round << " " << np;
      EXPECT_EQ(p, pairs) << round << " " << np;
    }
  }
}

}  // namespace tarvik::test_planar_lists_chains
