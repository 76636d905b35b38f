// Part tables kept in step with their lists, and pair tables.
#include <gtest/gtest.h>

#include <vector>

#include "planar/planar.hpp"

namespace tarvik::test_planar_lists_parts {

using L = std::vector<i32>;

namespace {

// A list with its part table, both with room to grow.
struct Listed {
  L list;
  L pairs;
  i32 count() const { return static_cast<i32>(list.size()); }
  i32 npairs() const { return static_cast<i32>(pairs.size() / 2); }
};

}  // namespace

TEST(PartTables, DeleteAndInsertKeepPairsInStep) {
  enum Op { Delete, Insert };
  struct Case {
    const char* what;
    Op op;
    Listed in;
    i32 k;
    Listed want;
  };
  const Case cases[] = {
      {"delete inside a part",
       Delete,
       {{1, 2, 3, 0, 4, 5}, {1, 3, 5, 6}},
       2,
       {{1, 3, 0, 4, 5}, {1, 2, 4, 5}}},
      {"delete a one-entry part", Delete, {{1, 2, 0, 4}, {1, 2, 4, 4}}, 4, {{1, 2, 0}, {1, 2}}},
      {"delete keeps dead and hole marks",
       Delete,
       {{1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11}, {1, 3, -5, 7, 9, -11}},
       6,
       {{1, 2, 3, 0, 5, 7, 0, 9, 10, 11}, {1, 3, -5, 6, 8, -10}}},
      {"delete the first entry of a part",
       Delete,
       {{1, 2, 0, 4, 5}, {1, 2, 4, 5}},
       4,
       {{1, 2, 0, 5}, {1, 2, 4, 4}}},
      {"delete keeps the sign of a first entry",
       Delete,
       {{1, 2, 3, 0, 5, 6, 7}, {1, 3, -5, 7}},
       2,
       {{1, 3, 0, 5, 6, 7}, {1, 2, -4, 6}}},
      // The gap at 4 joins the part that ends at 3; the new record keeps the
      // value that was there until the caller fills it.
      {"insert behind a part",
       Insert,
       {{1, 2, 3, 0, 4, 5}, {1, 3, 5, 6}},
       4,
       {{1, 2, 3, 0, 0, 4, 5}, {1, 4, 6, 7}}},
      {"insert at a part's start",
       Insert,
       {{1, 2, 0, 4, 5}, {1, 2, 4, 5}},
       4,
       {{1, 2, 0, 4, 4, 5}, {1, 2, 5, 6}}},
      {"insert shifts dead and hole marks by magnitude",
       Insert,
       {{1, 2, 0, 4, 5, 6, 0, 8}, {1, 2, -4, 6, 8, -8}},
       5,
       {{1, 2, 0, 4, 5, 5, 6, 0, 8}, {1, 2, -4, 7, 9, -9}}},
      {"insert into an empty first part",
       Insert,
       {{0, 5, 6}, {1, 0, 2, 3}},
       1,
       {{0, 0, 5, 6}, {2, 1, 3, 4}}},
  };
  for (const Case& c : cases) {
    L list = c.in.list;
    list.resize(list.size() + 2, -77);
    L pairs = c.in.pairs;
    i32 n = c.in.count(), np = c.in.npairs();
    if (c.op == Delete)
      LST_SEGS_RENUMBER(list.data(), 1, n, c.k, pairs.data(), np);
    else
      LST_INSERT_AT(list.data(), 1, n, c.k, pairs.data(), np);
    list.resize(static_cast<size_t>(n));
    pairs.resize(static_cast<size_t>(2 * np));
    EXPECT_EQ(list, c.want.list) << c.what;
    EXPECT_EQ(pairs, c.want.pairs) << c.what;
  }

  // Records of two values: record 2 goes, the pairs count records.
  L t{1, 1, 2, 2, 3, 3, 4, 4};
  L p{1, 2, 3, 4};
  i32 n = 4, np = 2;
  LST_SEGS_RENUMBER(t.data(), 2, n, 2, p.data(), np);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(L(t.begin(), t.begin() + 6), (L{1, 1, 3, 3, 4, 4}));
  EXPECT_EQ(np, 2);
  EXPECT_EQ(p, (L{1, 1, 2, 3}));
}

TEST(PartTables, ReplacingTheRunOfAPart) {
  // Parts 1 2 | 3 4 5 | 6 7; the middle part is replaced.
  const L base{1, 2, 0, 3, 4, 5, 0, 6, 7};
  const L base_pairs{1, 2, 4, 6, 8, 9};
  struct Case {
    const char* what;
    L src;
    i32 capacity;
    bool b_variant;
    L pairs_in;
    i32 flag;
    L want_list, want_pairs;
  };
  const Case cases[] = {
      {"longer",
       {10, 11, 12, 13, 14},
       12,
       false,
       base_pairs,
       0,
       {1, 2, 0, 10, 11, 12, 13, 14, 0, 6, 7},
       {1, 2, 4, 8, 10, 11}},
      {"just fits",
       {10, 11, 12, 13, 14},
       11,
       false,
       base_pairs,
       0,
       {1, 2, 0, 10, 11, 12, 13, 14, 0, 6, 7},
       {1, 2, 4, 8, 10, 11}},
      {"shorter", {10}, 12, false, base_pairs, 0, {1, 2, 0, 10, 0, 6, 7}, {1, 2, 4, 4, 6, 7}},
      {"same length",
       {10, 11, 12},
       9,
       false,
       base_pairs,
       0,
       {1, 2, 0, 10, 11, 12, 0, 6, 7},
       base_pairs},
      {"empty source removes the part",
       {},
       12,
       false,
       base_pairs,
       0,
       {1, 2, 0, 0, 6, 7},
       {1, 2, 5, 6}},
      {"over the capacity", {10, 11, 12, 13, 14}, 10, false, base_pairs, 1, base, base_pairs},
      // Positions are absolute values, so a hole keeps its mark.
      {"hole",
       {10, 11, 12, 13, 14},
       12,
       false,
       {1, 2, 4, -6, 8, 9},
       0,
       {1, 2, 0, 10, 11, 12, 13, 14, 0, 6, 7},
       {1, 2, 4, -8, 10, 11}},
      {"B variant", {10}, 12, true, base_pairs, 0, {1, 2, 0, 10, 0, 6, 7}, {1, 2, 4, 4, 6, 7}},
      // Taken as they stand, a dead first entry is no position in the list.
      {"B variant, dead part", {10}, 12, true, {1, 2, -4, 6, 8, 9}, 1, base, {1, 2, -4, 6, 8, 9}},
  };
  for (const Case& c : cases) {
    L list = base;
    list.resize(static_cast<size_t>(c.capacity), -77);
    L pairs = c.pairs_in;
    i32 n = 9, np = 3, flag = -1;
    const i32 m = static_cast<i32>(c.src.size());
    if (c.b_variant)
      LST_SEG_COPY_IN_B(pairs.data(), np, 2, list.data(), n, c.capacity, c.src.data(), m, flag);
    else
      LST_SEG_COPY_IN(pairs.data(), np, 2, list.data(), n, c.capacity, c.src.data(), m, flag);
    EXPECT_EQ(flag, c.flag) << c.what;
    list.resize(static_cast<size_t>(n));
    pairs.resize(static_cast<size_t>(2 * np));
    EXPECT_EQ(list, c.want_list) << c.what;
    EXPECT_EQ(pairs, c.want_pairs) << c.what;
  }

  // An empty run (from a leading 0) takes the new entries as its own.
  L list{0, 5, 6, -77, -77, -77};
  L pairs{1, 0, 2, 3};
  i32 n = 3, np = 2, flag = -1;
  const L src{8, 9};
  LST_SEG_COPY_IN(pairs.data(), np, 1, list.data(), n, 6, src.data(), 2, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(L(list.begin(), list.begin() + n), (L{8, 9, 0, 5, 6}));
  EXPECT_EQ(pairs, (L{1, 2, 4, 5}));
}

TEST(PartTables, DroppingNegativeEntriesAndDeadParts) {
  // Only part 2 loses its negative entries; part 1 keeps its mark.
  L list{1, -2, 3, 0, -4, 5, -6, 0, 7};
  L pairs{1, 3, 5, 7, 9, 9};
  i32 n = 9, np = 3;
  LST_PART_DROP_NEGATIVE(list.data(), n, pairs.data(), np, 2);
  EXPECT_EQ(L(list.begin(), list.begin() + n), (L{1, -2, 3, 0, 5, 0, 7}));
  EXPECT_EQ(np, 3);
  EXPECT_EQ(pairs, (L{1, 3, 5, 5, 7, 7}));
  // A part of marks only disappears from the table; the next part stays.
  L l2{1, 0, -2, -3, 0, 4};
  L p2{1, 1, 3, 4, 6, 6};
  n = 6;
  np = 3;
  LST_PART_DROP_NEGATIVE(l2.data(), n, p2.data(), np, 2);
  EXPECT_EQ(L(l2.begin(), l2.begin() + n), (L{1, 0, 0, 4}));
  ASSERT_EQ(np, 2);
  EXPECT_EQ(L(p2.begin(), p2.begin() + 4), (L{1, 1, 4, 4}));

  // Dead parts leave the table and later parts move down by the dead part's
  // length and separator: (-5, 6) frees 6 - 5 + 2 = 3 positions.
  L d{1, 3, -5, 6, 8, 9};
  np = 3;
  LST_PAIRS_REMOVE_DEAD(d.data(), np);
  ASSERT_EQ(np, 2);
  EXPECT_EQ(L(d.begin(), d.begin() + 4), (L{1, 3, 5, 6}));
  // Two dead parts in a row: 1 2 | 4 5 | 7 | 9 10 keeps 1 2 | 9 10.
  L e{1, 2, -4, 5, -7, 7, 9, 10};
  np = 4;
  LST_PAIRS_REMOVE_DEAD(e.data(), np);
  ASSERT_EQ(np, 2);
  EXPECT_EQ(L(e.begin(), e.begin() + 4), (L{1, 2, 4, 5}));
}

TEST(PairTables, Queries) {
  L c{3, 4, -1, 2, 0, 5, 6, 7};
  i32 np = 4;
  LST_PAIRS_COMPACT(c.data(), np);
  ASSERT_EQ(np, 2);
  EXPECT_EQ(L(c.begin(), c.begin() + 4), (L{3, 4, 6, 7}));
  L none{-1, 2, 0, 3};
  np = 2;
  LST_PAIRS_COMPACT(none.data(), np);
  EXPECT_EQ(np, 0);

  i32 i = -1;
  const L live{-1, 2, 0, 3, 4, 5};
  LST_FIRST_LIVE_PAIR(live.data(), 3, i);
  EXPECT_EQ(i, 3);
  LST_FIRST_LIVE_PAIR(live.data(), 2, i);
  EXPECT_EQ(i, 0);

  struct End {
    L pairs;
    i32 value, want;
  };
  const End ends[] = {
      {{4, 9, 2, 4}, 4, 1},    // first entry of pair 1
      {{-4, 9, 2, 4}, 4, -2},  // pair 1 is used; second entry of pair 2
      {{4, 4}, 4, -1},         // both entries: the second wins
      {{1, 2, 3, 4}, 9, 0},   {{2, 9, 9, 3}, 9, -1},
  };
  for (const End& e : ends) {
    LST_PAIR_WITH_END(e.pairs.data(), static_cast<i32>(e.pairs.size() / 2), e.value, i);
    EXPECT_EQ(i, e.want) << e.value;
  }

  struct Free {
    L pairs;
    i32 a, want;
  };
  const Free frees[] = {
      {{1, 2, 2, 3, 3, 1}, 1, 0},                                 // a triangle has no free end
      {{1, 2, 2, 3}, 1, 1},                                       // 1 is held by no other pair
      {{1, 2, 2, 3}, 2, 1},         {{-1, 2, 2, 3, 1, 5}, 1, 0},  // a dead pair is never free
      {{0, 2, 2, 3}, 1, 1},                                       // a first entry 0 counts as live
      {{1, 2, 2, 3, -1, -3}, 1, 1},                               // negated entries match nothing
      {{1, 2, 2, 3, 1, 5}, 1, 0},                                 // other pairs count live or dead
  };
  for (const Free& f : frees) {
    i32 flag = -1;
    LST_PAIR_HAS_FREE_END(f.a, f.pairs.data(), static_cast<i32>(f.pairs.size() / 2), flag);
    EXPECT_EQ(flag, f.want) << "pair " << f.a << " of " << f.pairs.size() / 2;
  }
}

TEST(PairTables, PruningDanglingSegments) {
  // A triangle with a tail 3-4-5: the tail dies over two passes.
  L s{1, 2, 2, 3, 3, 1, 3, 4, 4, 5};
  LST_PAIRS_PRUNE_FREE(s.data(), 5);
  EXPECT_EQ(s, (L{1, 2, 2, 3, 3, 1, -3, -4, -4, -5}));
  // An open chain dies completely; a closed one survives.
  L chain{1, 2, 2, 3, 3, 4};
  LST_PAIRS_PRUNE_FREE(chain.data(), 3);
  EXPECT_EQ(chain, (L{-1, -2, -2, -3, -3, -4}));
  L two{1, 2, 2, 1};
  LST_PAIRS_PRUNE_FREE(two.data(), 2);
  EXPECT_EQ(two, (L{1, 2, 2, 1}));
  // A segment whose first entry is 0 cannot be killed by negation; the
  // pruning still ends and leaves the others alone.
  L zero{0, 7, 1, 2, 2, 1};
  LST_PAIRS_PRUNE_FREE(zero.data(), 3);
  EXPECT_EQ(L(zero.begin() + 2, zero.end()), (L{1, 2, 2, 1}));
}

}  // namespace tarvik::test_planar_lists_parts
