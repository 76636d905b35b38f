// Edge clean-up of index lists: repeated, shared and marked edges, spikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "planar/lists/cleanup.hpp"
#include "planar/planar.hpp"
#include "support/lattice_lists.hpp"

namespace tarvik::test_planar_lists_cleanup {

using L = std::vector<i32>;

namespace {

enum Cut { Repeated, Shared, Marked };

// Runs a cutting routine on a list held in an array of exactly capacity
// entries, so that a write past it shows under the address sanitizer.
L cut(Cut op, const L& in, i32 capacity, i32& flag) {
  L list = in;
  list.resize(static_cast<size_t>(capacity), -77);
  i32 n = static_cast<i32>(in.size());
  flag = -1;
  switch (op) {
    case Repeated:
      LST_CUT_REPEATED_EDGES(list.data(), n, capacity, flag);
      break;
    case Shared:
      LST_CUT_SHARED_EDGES(list.data(), n, capacity, flag);
      break;
    case Marked:
      LST_CUT_MARKED_EDGES(list.data(), n, capacity, flag);
      break;
  }
  list.resize(static_cast<size_t>(n));
  return list;
}

}  // namespace

TEST(EdgeCleanup, CuttingEdges) {
  struct Case {
    const char* what;
    Cut op;
    L in;
    i32 capacity;
    i32 flag;
    L want;
  };
  const Case cases[] = {
      // The second 1-2 is cut off; its point 2, left alone, is dropped.
      {"repeat", Repeated, {1, 2, 3, 1, 2}, 10, 0, {1, 2, 3, 1}},
      {"repeat reversed", Repeated, {1, 2, 3, 2}, 10, 0, {1, 2, 3}},
      {"repeat across parts", Repeated, {1, 2, 3, 0, 3, 2, 5}, 10, 0, {1, 2, 3, 0, 2, 5}},
      {"no repeat", Repeated, {1, 2, 3, 1}, 4, 0, {1, 2, 3, 1}},
      // One separator does not fit: the mark stays, nothing is cut.
      {"repeat, no room", Repeated, {1, 2, 3, 1, 2}, 5, 1, {1, 2, 3, -1, 2}},
      // A mark the list had before is cut as well, so it needs room too.
      {"older mark, no room", Repeated, {5, -6, 7, 0, 1, 2, 1}, 8, 1, {5, -6, 7, 0, 1, -2, 1}},
      {"older mark", Repeated, {5, -6, 7, 0, 1, 2, 1}, 9, 0, {5, 6, 0, 1, 2}},

      // Two squares sharing the side 2-3 (2-3 in one, 3-2 in the other).
      {"shared side",
       Shared,
       {1, 2, 3, 4, 1, 0, 2, 5, 6, 3, 2},
       13,
       0,
       {1, 2, 0, 3, 4, 1, 0, 2, 5, 6, 3}},
      {"same direction is kept", Shared, {1, 2, 3, 0, 1, 2, 4}, 7, 0, {1, 2, 3, 0, 1, 2, 4}},
      {"shared, no room",
       Shared,
       {1, 2, 3, 4, 1, 0, 2, 5, 6, 3, 2},
       12,
       1,
       {1, -2, 3, 4, 1, 0, 2, 5, 6, -3, 2}},

      {"marked middle", Marked, {1, -2, 3}, 5, 0, {1, 2}},
      {"marked first", Marked, {-1, 2, 3}, 5, 0, {2, 3}},
      {"two marked", Marked, {1, -2, 3, -4, 5}, 8, 0, {1, 2, 0, 3, 4}},
      {"marked last edge", Marked, {1, 2, -3, 4}, 6, 0, {1, 2, 3}},
      {"one entry", Marked, {7}, 3, 0, {}},
      // A point left alone at the second position is not removed.
      {"alone at two", Marked, {-1, 2, 0, 3, 4}, 7, 0, {2, 0, 3, 4}},
      // Further in, a point left alone before a separator goes.
      {"alone before a separator", Marked, {1, 2, 3, -4, 5, 0, 6, 7}, 10, 0, {1, 2, 3, 4, 0, 6, 7}},
      {"nothing marked", Marked, {1, 2, 0, 3, 4}, 5, 0, {1, 2, 0, 3, 4}},
      // No room for the first separator: stopped, rewritten from the end.
      {"marked, no room", Marked, {1, -2, 3, -4, 5}, 5, 1, {1, -2, 3, -4, 0}},
      // A ring with its edge 3-4 marked: a 0 after 3 and one before 4, the
      // doubled 0 dropped. With room for one only, the first one found (the
      // one before 4) is put in and the scan stops.
      {"marked in a ring", Marked, {1, 2, -3, 4, 5, 1}, 8, 0, {1, 2, 3, 0, 4, 5, 1}},
      {"marked in a ring, room for one", Marked, {1, 2, -3, 4, 5, 1}, 7, 1, {1, 2, -3, 0, 4, 5, 1}},
      // Three marked edges, a 0 on each side of each (the doubles dropped):
      // room for the six at once is needed.
      {"three cuts",
       Marked,
       {1, -2, 3, 4, -5, 6, 7, 8, -9, 10, 11},
       17,
       0,
       {1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 9, 0, 10, 11}},
  };
  for (const Case& c : cases) {
    i32 flag = -1;
    const L got = cut(c.op, c.in, c.capacity, flag);
    EXPECT_EQ(flag, c.flag) << c.what;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

// Long kept runs between long cut runs, as a Boolean leaves its contours:
// each cut run of edges leaves one 0, none at the ends, and the one-pass cut
// agrees with the insertions one by one.
TEST(EdgeCleanup, CutOfLongMarkedRuns) {
  // Entries first..last; a ring closes with its first number again.
  auto seq = [](L& l, i32 first, i32 last) {
    for (i32 v = first; v <= last; ++v) l.push_back(v);
  };
  struct Range {
    i32 first, last;
  };
  struct Case {
    const char* what;
    std::vector<Range> rings;              // the input's rings, one after the other
    std::vector<Range> marked;             // edges starting at these numbers are marked
    std::vector<std::vector<Range>> want;  // the kept runs, each of ranges
  };
  const Case cases[] = {
      // Edges 100..399, 600..649 and 990..1000 (the closing edge) cut.
      {"three cuts",
       {{1, 1000}},
       {{100, 399}, {600, 649}, {990, 1000}},
       {{{1, 100}}, {{400, 600}}, {{650, 990}}}},
      // The first 250 edges and the single edge 700-701 cut: the last run
      // goes on round to 1.
      {"cut at the start",
       {{1, 1000}},
       {{1, 250}, {700, 700}},
       {{{251, 700}}, {{701, 1000}, {1, 1}}}},
      // A ring cut all round but one edge keeps that edge.
      {"one edge kept", {{1, 300}}, {{1, 149}, {151, 300}}, {{{150, 151}}}},
      // Two rings, the second cut from its start and at its end: the runs of
      // both, one 0 between each.
      {"two rings",
       {{1, 500}, {501, 900}},
       {{40, 59}, {501, 620}, {850, 900}},
       {{{1, 40}}, {{60, 500}, {1, 1}}, {{621, 850}}}},
      // Every edge cut: nothing is left.
      {"all cut", {{1, 400}}, {{1, 400}}, {}},
  };
  for (const Case& c : cases) {
    L in;
    for (const Range& r : c.rings) {
      if (!in.empty()) in.push_back(0);
      seq(in, r.first, r.last);
      in.push_back(r.first);
    }
    // The edge starting at v is marked at v's first entry in its ring.
    for (const Range& m : c.marked)
      for (i32 v = m.first; v <= m.last; ++v) {
        auto at = std::find(in.begin(), in.end(), v);
        ASSERT_NE(at, in.end()) << c.what;
        *at = -v;
      }
    L want;
    for (const auto& run : c.want) {
      if (!want.empty()) want.push_back(0);
      for (const Range& r : run) seq(want, r.first, r.last);
    }
    const i32 n = static_cast<i32>(in.size());
    for (const i32 capacity : {n + n, n + 8}) {
      i32 flag = -1;
      EXPECT_EQ(cut(Marked, in, capacity, flag), want) << c.what << " " << capacity;
      EXPECT_EQ(flag, 0) << c.what;
      // The plain cut gives the same, behind the new end too.
      L fast = in, plain = in;
      fast.resize(static_cast<size_t>(capacity), -77);
      plain.resize(static_cast<size_t>(capacity), -77);
      i32 m1 = n, m2 = n, f1 = -1, f2 = -1;
      LST_CUT_MARKED_EDGES(fast.data(), m1, capacity, f1);
      LST_CUT_MARKED_EDGES_plain(plain.data(), m2, capacity, f2);
      EXPECT_EQ(m2, static_cast<i32>(want.size())) << c.what;
      EXPECT_EQ(m1, m2) << c.what;
      EXPECT_EQ(fast, plain) << c.what << " " << capacity;
    }
  }
}

TEST(EdgeCleanup, FindingSpikes) {
  struct Case {
    L in;
    i32 first, last;
    i32 flag;
    L want;
  };
  const Case cases[] = {
      // Three entries: the second and the second-to-last are one entry.
      {{1, 2, 1}, 1, 3, 1, {-1, 2, -1}},
      // Read as a ring the part runs 5 1 ... 1 5: its ends go.
      {{5, 1, 2, 3, 1, 5}, 1, 6, 1, {-5, 1, 2, 3, 1, -5}},
      // ... 2 3 2 ...: the 3 and the second 2 go.
      {{1, 2, 3, 2, 4, 1}, 1, 6, 1, {1, 2, -3, -2, 4, 1}},
      {{1, 2, 3, 4, 1}, 1, 5, 0, {1, 2, 3, 4, 1}},
      // Only the part first..last is read.
      {{9, 9, 0, 1, 2, 1, 0, 4}, 4, 6, 1, {9, 9, 0, -1, 2, -1, 0, 4}},
      {{3, 3}, 2, 2, 0, {3, 3}},
  };
  for (const Case& c : cases) {
    L list = c.in;
    i32 flag = -1;
    LST_FIND_SPIKE(list.data(), c.first, c.last, flag);
    EXPECT_EQ(flag, c.flag) << c.first << ".." << c.last;
    EXPECT_EQ(list, c.want) << c.first << ".." << c.last;
  }
}

TEST(EdgeCleanup, RemovingSpikes) {
  struct Case {
    L in, want;
  };
  const Case cases[] = {
      {{1, 2, 3, 2, 4, 1}, {1, 2, 4, 1}},
      {{5, 1, 2, 3, 1, 5}, {1, 2, 3, 1}},
      {{7, 1, 2, 3, 1, 8}, {1, 2, 3, 1}},
      {{1, 2, 3, 4, 1}, {1, 2, 3, 4, 1}},
      // Every part on its own.
      {{1, 2, 3, 2, 4, 1, 0, 5, 1, 2, 3, 1, 5}, {1, 2, 4, 1, 0, 1, 2, 3, 1}},
      // Spike after spike until the part would fall below three entries.
      {{1, 2, 1, 2, 1}, {1}},
      {{1, 2, 3, 4, 3, 2, 5, 1}, {1, 2, 5, 1}},
      // Parts of two entries are not looked at.
      {{4, 4, 0, 1, 2, 3, 2, 4, 1}, {4, 4, 0, 1, 2, 4, 1}},
  };
  for (const Case& c : cases) {
    L list = c.in;
    i32 n = static_cast<i32>(list.size());
    CHAIN_SPLIT_REPEATS(list.data(), n);
    EXPECT_EQ(L(list.begin(), list.begin() + n), c.want);
  }

  // Any number of parts is cleaned, not only the first hundred.
  L many, want;
  for (int i = 0; i < 150; ++i) {
    if (i > 0) {
      many.push_back(0);
      want.push_back(0);
    }
    for (i32 e : {1, 2, 3, 2, 4, 1}) many.push_back(e);
    for (i32 e : {1, 2, 4, 1}) want.push_back(e);
  }
  i32 n = static_cast<i32>(many.size());
  CHAIN_SPLIT_REPEATS(many.data(), n);
  EXPECT_EQ(L(many.begin(), many.begin() + n), want);
}

// The one-pass cut of marked edges on list l with `extra` entries of room
// (filled with 55) against the insertions one by one: the same flag, count
// and entries, those behind the new end included. Returns the flag.
i32 cut_equals_plain(const L& l, i32 extra) {
  const i32 n = static_cast<i32>(l.size());
  L fast = l, plain = l;
  fast.resize(static_cast<size_t>(n + extra), 55);
  plain.resize(static_cast<size_t>(n + extra), 55);
  i32 c1 = n, c2 = n, f1 = -1, f2 = -1;
  LST_CUT_MARKED_EDGES(fast.data(), c1, n + extra, f1);
  LST_CUT_MARKED_EDGES_plain(plain.data(), c2, n + extra, f2);
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(fast, plain);
  return f2;
}

// The one-pass cut of marked edges gives what the insertions one by one give,
// also when the list fills.
TEST(EdgeCleanup, CutOfMarkedEdgesEqualsTheInsertions) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    support::LatticeLists s(seed);
    const std::vector<i32> l = s.list(70 + static_cast<i32>(seed) * 5, true);
    const i32 n = static_cast<i32>(l.size());
    for (const i32 extra : {n, 6, 1, 0}) {
      SCOPED_TRACE(testing::Message() << seed << " " << extra);
      cut_equals_plain(l, extra);
      if (HasFailure()) return;
    }
  }
}

// The cut passes over blocks of eight entries all kept or all marked at
// once: lists of runs of kept entries, marked entries and zeros whose
// lengths lie about the block's (1..20 entries, so that blocks start and end
// on every side of a run's ends, next to a zero, at the list's first entries
// and at its last), with one-entry parts and a marked last edge, give what
// the insertions one by one give, the entries behind the new end included,
// also when the list fills.
TEST(EdgeCleanup, CutOfMarkedRunsAboutTheBlockEqualsTheInsertions) {
  std::mt19937 gen(4646);
  i32 filled = 0;
  for (i32 trial = 0; trial < 400; ++trial) {
    L l;
    i32 v = 1;
    const i32 runs = 1 + trial % 13;
    for (i32 r = 0; r < runs; ++r) {
      const i32 kind = static_cast<i32>(gen() % 5);  // kept, marked (twice as often), zeros
      const i32 len = 1 + static_cast<i32>(gen() % 20);
      for (i32 k = 0; k < len; ++k)
        l.push_back(kind == 4 ? 0 : (kind == 0 || kind == 3 ? v++ : -(v++)));
    }
    const i32 n = static_cast<i32>(l.size());
    if (n < 2) continue;
    for (const i32 extra : {n + 2, 3, 1, 0}) {
      SCOPED_TRACE(testing::Message() << trial << " " << extra);
      filled += cut_equals_plain(l, extra);
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(filled, 10);
}

}  // namespace tarvik::test_planar_lists_cleanup
