// Ring validation, splitting at repeated points, loop removal and polygon
// assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/scratch.hpp"
#include "planar/lists/ring_depth.hpp"
#include "planar/lists/ringvalid.hpp"
#include "planar/planar.hpp"
#include "support/lattice_lists.hpp"
#include "support/polylines.hpp"
#include "support/tables.hpp"
#include "support/wavy_rings.hpp"

namespace tarvik::test_planar_lists_ringvalid {

using support::area;
using support::corners;
using Points = support::PlanePoints;

namespace {

std::vector<i32> head(const std::vector<i32>& l, i32 n) {
  return std::vector<i32>(l.begin(), l.begin() + n);
}

}  // namespace

TEST(RingSelfCross, ProperCrossingsOnly) {
  const Points pt = corners();
  i32 flag = -1;
  // 1 3 2 4 1 is a bow tie: the edges 1-3 and 2-4 are the diagonals.
  const std::vector<i32> bow = {1, 3, 2, 4, 1};
  RING_SELF_CROSS(pt.p(), 2, 1, 2, bow.data(), 5, flag);
  EXPECT_EQ(flag, 1);
  const std::vector<i32> sq = {1, 2, 3, 4, 1};
  RING_SELF_CROSS(pt.p(), 2, 1, 2, sq.data(), 5, flag);
  EXPECT_EQ(flag, 0);
  RING_SELF_CROSS(pt.p(), 2, 1, 2, bow.data(), 2, flag);
  EXPECT_EQ(flag, 0);
}

TEST(RingSplit, AtOneRepeat) {
  std::vector<i32> l = {1, 2, 3, 4, 2, 5, 1, 0, 0};
  i32 count = 7, i = 2, j = 5, flag = -1;
  RING_SPLIT_AT_REPEAT(l.data(), count, 9, i, j, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(count, 9);
  EXPECT_EQ(l, (std::vector<i32>{1, 2, 5, 1, 0, 2, 3, 4, 2}));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 6);
  // Without room for two more entries nothing changes.
  std::vector<i32> tight = {1, 2, 3, 4, 2, 5, 1, 0};
  count = 7;
  i = 2;
  j = 5;
  RING_SPLIT_AT_REPEAT(tight.data(), count, 8, i, j, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(tight, (std::vector<i32>{1, 2, 3, 4, 2, 5, 1, 0}));
}

TEST(RingSplit, AllRepeatsAndItsLimits) {
  std::vector<i32> l = {1, 2, 3, 4, 2, 5, 1, 0, 0, 0};
  std::vector<i32> pairs(8);
  i32 count = 7, nparts = 0, flag = -1;
  RING_SPLIT_ALL(l.data(), count, 10, pairs.data(), nparts, 4, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(count, 9);
  EXPECT_EQ(head(l, 9), (std::vector<i32>{1, 2, 5, 1, 0, 2, 3, 4, 2}));
  ASSERT_EQ(nparts, 2);
  EXPECT_EQ(head(pairs, 4), (std::vector<i32>{1, 4, 6, 9}));

  l = {1, 2, 3, 4, 2, 5, 1, 0};
  count = 7;
  RING_SPLIT_ALL(l.data(), count, 8, pairs.data(), nparts, 4, flag);
  EXPECT_EQ(flag, 1);  // the list has no room
  l = {1, 2, 3, 4, 2, 5, 1, 0, 0, 0};
  count = 7;
  RING_SPLIT_ALL(l.data(), count, 10, pairs.data(), nparts, 1, flag);
  EXPECT_EQ(flag, 2);  // the second part does not fit the table
}

TEST(RingSplit, TouchingDropsTwoEntryParts) {
  std::vector<i32> l = {1, 2, 7, 7, 3, 1, 0, 0};
  std::vector<i32> pairs(8);
  i32 count = 6, flag = -1;
  RING_SPLIT_TOUCHING(l.data(), count, 8, pairs.data(), 4, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(head(l, 5), (std::vector<i32>{1, 2, 7, 3, 1}));
}

TEST(RingDuplicates, SameRingEitherWayIsDroppedNeighboursStay) {
  Points pt = corners();
  {
    std::vector<i32> l = {1, 2, 3, 4, 1, 0, 1, 4, 3, 2, 1};
    std::vector<i32> pairs = {1, 5, 7, 11};
    i32 nparts = 2;
    RING_DROP_DUPLICATES(pt.p(), 2, 1, 2, pairs.data(), nparts, l.data());
    ASSERT_EQ(nparts, 1);
    EXPECT_EQ(pairs[0], 1);
    EXPECT_EQ(pairs[1], 5);
    EXPECT_LT(area(pt, l, 1, 5), 0.0);  // the kept one is clockwise
  }
  {
    // Equal squares whose vertex means are 2 apart.
    const i32 a = pt.add(2, 0), b = pt.add(12, 0), c = pt.add(12, 10), d = pt.add(2, 10);
    std::vector<i32> l = {1, 2, 3, 4, 1, 0, a, b, c, d, a};
    std::vector<i32> pairs = {1, 5, 7, 11};
    i32 nparts = 2;
    RING_DROP_DUPLICATES(pt.p(), 2, 1, 2, pairs.data(), nparts, l.data());
    EXPECT_EQ(nparts, 2);
  }
}

TEST(RingValidate, OrientsSplitsAndRejects) {
  Points pt = corners();
  {
    std::vector<i32> l = {1, 2, 3, 4, 1, 0, 0};
    i32 count = 7;
    EXPECT_EQ(RING_VALIDATE(pt.p(), 2, 1, 2, l.data(), count, 7), 0);
    EXPECT_EQ(count, 5);  // trailing zeros dropped
    EXPECT_LT(area(pt, l, 1, 5), 0.0);
  }
  {
    // Outer ring and a hole, both counter-clockwise on entry.
    const i32 a = pt.add(3, 3), b = pt.add(7, 3), c = pt.add(7, 7), d = pt.add(3, 7);
    std::vector<i32> l = {1, 2, 3, 4, 1, 0, a, b, c, d, a};
    i32 count = 11;
    EXPECT_EQ(RING_VALIDATE(pt.p(), 2, 1, 2, l.data(), count, 11), 0);
    ASSERT_EQ(count, 11);
    EXPECT_LT(area(pt, l, 1, 5), 0.0);
    EXPECT_GT(area(pt, l, 7, 11), 0.0);
  }
  {
    std::vector<i32> l = {1, 3, 2, 4, 1};
    const auto before = l;
    i32 count = 5;
    EXPECT_EQ(RING_VALIDATE(pt.p(), 2, 1, 2, l.data(), count, 5), 2);
    EXPECT_EQ(l, before);
  }
}

TEST(RingValidate, FailedSplitIsNotReportedUsable) {
  // A square that touches itself at corner 3 through a small loop needs two
  // more entries to be split; with none to spare the list is not usable.
  Points pt = corners();
  const i32 e = pt.add(12, 12), f = pt.add(10, 12);
  std::vector<i32> l = {1, 2, 3, e, f, 3, 4, 1};
  i32 count = 8;
  EXPECT_EQ(RING_VALIDATE(pt.p(), 2, 1, 2, l.data(), count, 8), 1);
  // With room it is split and accepted.
  std::vector<i32> roomy = {1, 2, 3, e, f, 3, 4, 1, 0, 0};
  count = 8;
  EXPECT_EQ(RING_VALIDATE(pt.p(), 2, 1, 2, roomy.data(), count, 10), 0);
  EXPECT_EQ(count, 10);
  // The loop 3 e f 3 moves behind a separator; the square and the loop lie
  // outside each other, so both come out clockwise.
  EXPECT_EQ(roomy, (std::vector<i32>{1, 4, 3, 2, 1, 0, 3, f, e, 3}));
}

TEST(ChainLoops, FindCutAndClose) {
  i32 i = -1, j = -1;
  const std::vector<i32> looped = {1, 2, 3, 4, 2, 5, 1};
  LST_FIND_LOOP(looped.data(), 7, i, j);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(j, 5);
  // A part boundary (0) ends the search: the 2 beyond it is another part.
  const std::vector<i32> parted = {1, 2, 3, 4, 0, 2, 5, 6};
  LST_FIND_LOOP(parted.data(), 8, i, j);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(j, 0);

  std::vector<i32> l = looped;
  i32 count = 7;
  CHAIN_CLOSE_LOOP(l.data(), count);
  EXPECT_EQ(head(l, count), (std::vector<i32>{1, 2, 5, 1}));

  l = {1, 2, 1};
  count = 3;
  CHAIN_CLOSE_LOOP(l.data(), count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(l, (std::vector<i32>{1, 2, 1}));

  l = {1, 2, 3, 2, 1};
  count = 5;
  CHAIN_CLOSE_LOOP(l.data(), count);
  EXPECT_EQ(count, 0);
}

TEST(RingInner, InsideMarksDeadButAFullTableDecidesNothing) {
  Points pt = corners();
  // The small square's vertex mean (2, 2) lies in the large one, whose own
  // mean (5, 5) lies outside the small one.
  const i32 a = pt.add(1, 1), b = pt.add(3, 1), c = pt.add(3, 3), d = pt.add(1, 3);
  {
    const std::vector<i32> l = {1, 2, 3, 4, 1, 0, a, b, c, d, a};
    std::vector<i32> pairs = {1, 5, 7, 11};
    RING_DROP_INNER(pt.p(), 2, 1, 2, l.data(), pairs.data(), 1, 2, 1);
    EXPECT_EQ(pairs, (std::vector<i32>{1, 5, -7, 11}));
    pairs = {1, 5, 7, 11};
    RING_DROP_INNER(pt.p(), 2, 1, 2, l.data(), pairs.data(), 2, 1, 2);
    EXPECT_EQ(pairs, (std::vector<i32>{1, 5, -7, 11}));
  }
  {
    // A comb of 522 crossings on y = 0.5 and, left of it, a small square
    // whose vertex mean is (-5, 0.5): testing that mean against the comb
    // fills the crossing table. Neither ring lies in the other.
    std::vector<i32> l;
    l.push_back(pt.add(0, -1));
    l.push_back(pt.add(260, -1));
    for (i32 t = 260; t >= 1; --t) {
      l.push_back(pt.add(t, 1));
      l.push_back(pt.add(t - 0.5, 0));
    }
    l.push_back(pt.add(0, 1));
    l.push_back(l.front());
    const i32 comb_last = static_cast<i32>(l.size());
    ASSERT_EQ(PIP_RING(l.data(), 1, comb_last, pt.p(), 2, 1, 2, -5, 0.5, 0.001), 3);
    l.push_back(0);
    const i32 s = pt.add(-6, -0.5);
    l.push_back(s);
    l.push_back(pt.add(-4, -0.5));
    l.push_back(pt.add(-4, 1.5));
    l.push_back(pt.add(-6, 1.5));
    l.push_back(s);
    const i32 last = static_cast<i32>(l.size());
    std::vector<i32> pairs = {comb_last + 2, last, 1, comb_last};
    RING_DROP_INNER(pt.p(), 2, 1, 2, l.data(), pairs.data(), 1, 2, 1);
    EXPECT_GT(pairs[0], 0);
    EXPECT_GT(pairs[2], 0);
  }
}

TEST(RingPolygon, KeepsTheLargestSimpleRing) {
  Points pt = corners();
  // Clockwise square 1 4 3 2 1 and, from corner 1, a clockwise square
  // inside it: the inner one goes, the outer one stays.
  const i32 a = pt.add(0, 3), b = pt.add(3, 3), c = pt.add(3, 0);
  {
    std::vector<i32> l = {1, 4, 3, 2, 1, a, b, c, 1, 0, 0};
    i32 count = 9;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 11, 0), 0);
    EXPECT_EQ(head(l, count), (std::vector<i32>{1, 4, 3, 2, 1}));
  }
  {
    // Mode 1 removes a counter-clockwise loop first.
    const i32 e = pt.add(-5, 0), f = pt.add(-5, -5), g = pt.add(0, -5);
    std::vector<i32> l = {1, 4, 3, 2, 1, e, f, g, 1, 0, 0};
    ASSERT_GT(area(pt, {1, e, f, g, 1}, 1, 5), 0.0);
    i32 count = 9;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 11, 1), 0);
    EXPECT_EQ(head(l, count), (std::vector<i32>{1, 4, 3, 2, 1}));
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 11, 9), 0);
  }
  {
    // Ends 0.004 apart are joined; 0.006 apart the list stays open as it was.
    const i32 near = pt.add(0.004, 0), far = pt.add(0.006, 0);
    std::vector<i32> l = {1, 4, 3, 2, near};
    i32 count = 5;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 5, 0), 0);
    EXPECT_EQ(head(l, count), (std::vector<i32>{1, 4, 3, 2, 1}));
    l = {1, 4, 3, 2, far};
    count = 5;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 5, 0), 0);
    EXPECT_EQ(head(l, count), (std::vector<i32>{1, 4, 3, 2, far}));
  }
  {
    // No room to split: 1; the list as far as it had come.
    std::vector<i32> l = {1, 4, 3, 2, 1, a, b, c, 1};
    i32 count = 9;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 9, 0), 1);
  }
}

TEST(RingPolygon, UnwantedSenseEverywhereLeavesAnEmptyList) {
  Points pt = corners();
  // Two counter-clockwise rings joined at corner 1 (areas 100 and 25).
  const i32 e = pt.add(-5, 0), f = pt.add(-5, -5), g = pt.add(0, -5);
  const std::vector<i32> ccw = {1, 2, 3, 4, 1, e, f, g, 1, 0, 0};
  ASSERT_GT(area(pt, ccw, 1, 5), 0.0);
  ASSERT_GT(area(pt, ccw, 5, 9), 0.0);
  {
    // Mode 1 drops every counter-clockwise ring: nothing is left, result 0.
    std::vector<i32> l = ccw;
    i32 count = 9;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 11, 1), 0);
    EXPECT_EQ(count, 0);
  }
  {
    // Mode 2 drops the clockwise ones: both stay, the larger is the polygon.
    std::vector<i32> l = ccw;
    i32 count = 9;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 11, 2), 0);
    EXPECT_EQ(head(l, count), (std::vector<i32>{1, 2, 3, 4, 1}));
  }
  {
    // The mirror image: clockwise rings and mode 2 leave nothing.
    std::vector<i32> l = {1, 4, 3, 2, 1, g, f, e, 1, 0, 0};
    i32 count = 9;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, 11, 2), 0);
    EXPECT_EQ(count, 0);
  }
}

TEST(RingPolygon, LongRingKeepsItsArea) {
  Points pt = corners();
  {
    // A ring of more than 1500 entries still has its area: it is kept over
    // a smaller one that touches it at a corner.
    std::vector<i32> l = {1, 4, 3};
    for (i32 k = 1; k < 1600; ++k) l.push_back(pt.add(10, 10 - k * (10.0 / 1600)));
    l.push_back(2);
    l.push_back(1);
    const i32 e = pt.add(0, -1), f = pt.add(-1, -1), g = pt.add(-1, 0);
    l.insert(l.end(), {e, f, g, 1});
    const i32 big = static_cast<i32>(l.size()) - 4;
    l.push_back(0);
    l.push_back(0);
    i32 count = static_cast<i32>(l.size()) - 2;
    EXPECT_EQ(RING_BUILD_POLYGON(pt.p(), 2, 1, 2, l.data(), count, count + 2, 0), 0);
    EXPECT_EQ(count, big);
    EXPECT_EQ(l[0], 1);
    EXPECT_EQ(l[1], 4);
  }
}

namespace {

// Lists of point numbers drawn from a small pool, so that points repeat
// often, nearby and far apart; with separators, marks (negative entries),
// closed parts and, now and then, too little room for every split.
struct RandomList {
  std::vector<i32> list;  // the whole array, capacity entries
  i32 count = 0;
  i32 paircap = 0;
};

RandomList random_list(std::mt19937& gen) {
  std::uniform_int_distribution<i32> len(1, 400), any(0, 99);
  RandomList r;
  r.count = len(gen);
  const i32 pool = std::uniform_int_distribution<i32>(2, r.count + 2)(gen);
  const i32 zeros = any(gen) % 3 == 0 ? 8 : 0;  // percent
  const i32 marks = any(gen) % 3 == 0 ? 5 : 0;
  // Now and then the numbers lie far apart (a wide range of values).
  const i32 spread = any(gen) % 4 == 0 ? 100003 : 1;
  std::uniform_int_distribution<i32> point(1, pool);
  for (i32 k = 0; k < r.count; ++k) {
    const i32 u = any(gen);
    i32 v = u < zeros ? 0 : spread * point(gen);
    if (v != 0 && any(gen) < marks) v = -v;
    r.list.push_back(v);
  }
  // Close every other part back to its first entry.
  if (any(gen) % 2 == 0) r.list.back() = r.list.front();
  const i32 room = any(gen) % 4 == 0 ? any(gen) % 7 : 3 * r.count + 10;
  const i32 cap = r.count + room;
  for (i32 k = r.count; k < cap; ++k) r.list.push_back(1000 + k);  // what lies behind
  r.paircap = any(gen) % 5 == 0 ? 1 + any(gen) % 12 : cap;
  return r;
}

}  // namespace

// The indexed splitting and loop removal leave lists, counts, part tables
// and flags exactly as the repeated searches over all pairs do, failures
// (no room in the list or the part table) included.
TEST(RingSplit, IndexedEqualsPlain) {
  std::mt19937 gen(2025);
  for (i32 trial = 0; trial < 400; ++trial) {
    const RandomList in = random_list(gen);
    const i32 cap = static_cast<i32>(in.list.size());
    for (i32 which = 0; which < 3; ++which) {
      std::vector<i32> fast = in.list, plain = in.list;
      std::vector<i32> pf(2 * in.paircap, -7), pp(2 * in.paircap, -7);
      i32 cf = in.count, cp = in.count, nf = -1, np = -1, ff = -1, fp = -1;
      if (which == 0) {
        RING_SPLIT_ALL(fast.data(), cf, cap, pf.data(), nf, in.paircap, ff);
        RING_SPLIT_ALL_plain(plain.data(), cp, cap, pp.data(), np, in.paircap, fp);
      } else if (which == 1) {
        RING_SPLIT_TOUCHING(fast.data(), cf, cap, pf.data(), in.paircap, ff);
        RING_SPLIT_TOUCHING_plain(plain.data(), cp, cap, pp.data(), in.paircap, fp);
      } else {
        CHAIN_CLOSE_LOOP(fast.data(), cf);
        CHAIN_CLOSE_LOOP_plain(plain.data(), cp);
      }
      SCOPED_TRACE(::testing::Message() << "trial " << trial << ", routine " << which);
      ASSERT_EQ(cf, cp);
      ASSERT_EQ(ff, fp);
      ASSERT_EQ(nf, np);
      ASSERT_EQ(fast, plain);
      ASSERT_EQ(pf, pp);
    }
  }
}

// Lists in which no point stands twice, the closing repeat of a ring aside:
// rings of distinct point numbers closed back to their first, open chains,
// two-entry parts (which go), zeros before, between and behind the parts,
// marked entries, numbers near 0 or far apart. Such lists are left as they
// are but for the two-entry parts, as the plain search leaves them; and with
// one entry made a copy of another (in its own part or in another, at a
// part's first or last entry, marked or not) the splitting still agrees with
// the plain search, failures (no room in the part table) included.
TEST(RingSplit, TouchingWithoutRepeatsEqualsPlain) {
  {
    // A ring of 40 points, a two-entry part and a ring of 11, by hand.
    std::vector<i32> l;
    for (i32 k = 1; k <= 40; ++k) l.push_back(k);
    l.push_back(1);
    l.insert(l.end(), {0, 50, 51, 0});
    for (i32 k = 60; k <= 70; ++k) l.push_back(k);
    l.push_back(60);
    std::vector<i32> expect = l;
    expect.erase(expect.begin() + 42, expect.begin() + 45);  // 50 51 0
    const i32 n = static_cast<i32>(l.size());
    l.resize(n + 10, 0);
    std::vector<i32> pairs(16);
    i32 count = n, flag = -1;
    RING_SPLIT_TOUCHING(l.data(), count, n + 10, pairs.data(), 8, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(count, n - 3);
    EXPECT_EQ(head(l, count), expect);
  }
  std::mt19937 gen(4242);
  std::uniform_int_distribution<i32> any(0, 99);
  i32 untouched = 0, split = 0;
  for (i32 trial = 0; trial < 600; ++trial) {
    const i32 parts = 1 + any(gen) % 5;
    const i32 spread = any(gen) % 5 == 0 ? 100003 : 1;
    const bool marks = any(gen) % 3 == 0;
    // Distinct numbers, shuffled, handed out part by part.
    std::vector<i32> pool(400);
    for (i32 k = 0; k < 400; ++k) pool[k] = spread * (k + 1);
    std::shuffle(pool.begin(), pool.end(), gen);
    std::vector<i32> list;
    if (any(gen) < 20) list.push_back(0);
    size_t next = 0;
    std::vector<std::pair<i32, i32>> at;  // first and last position of each part
    for (i32 k = 0; k < parts; ++k) {
      if (k > 0) {
        list.push_back(0);
        if (any(gen) < 15) list.push_back(0);
      }
      const i32 len = any(gen) < 20 ? 2 : 1 + std::uniform_int_distribution<i32>(0, 70)(gen);
      const i32 first = static_cast<i32>(list.size());
      for (i32 j = 0; j < len; ++j) {
        i32 v = pool[next++];
        if (marks && any(gen) < 10) v = -v;
        list.push_back(v);
      }
      if (len > 2 && any(gen) < 70) list.push_back(list[first]);  // closed
      at.emplace_back(first, static_cast<i32>(list.size()) - 1);
    }
    if (any(gen) < 20) list.push_back(0);
    // Half the lists: one entry becomes a copy of another.
    if (trial % 2 == 1) {
      const auto& [f0, l0] = at[std::uniform_int_distribution<size_t>(0, at.size() - 1)(gen)];
      const auto& [f1, l1] = at[std::uniform_int_distribution<size_t>(0, at.size() - 1)(gen)];
      const i32 from = any(gen) < 30 ? f0 : std::uniform_int_distribution<i32>(f0, l0)(gen);
      const i32 to = any(gen) < 20 ? l1 : std::uniform_int_distribution<i32>(f1, l1)(gen);
      list[to] = any(gen) < 10 ? -list[from] : list[from];
    }
    const i32 count = static_cast<i32>(list.size());
    const i32 cap = count + (any(gen) < 20 ? 0 : 2 * count);
    const i32 paircap = any(gen) < 15 ? 1 + any(gen) % 4 : 2 * cap;
    list.resize(cap, 777);  // what lies behind
    std::vector<i32> fast = list, plain = list;
    std::vector<i32> pf(2 * paircap, -7), pp(2 * paircap, -7);
    i32 cf = count, cp = count, ff = -1, fp = -1;
    RING_SPLIT_TOUCHING(fast.data(), cf, cap, pf.data(), paircap, ff);
    RING_SPLIT_TOUCHING_plain(plain.data(), cp, cap, pp.data(), paircap, fp);
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ", " << count << " entries");
    ASSERT_EQ(ff, fp);
    ASSERT_EQ(cf, cp);
    ASSERT_EQ(fast, plain);
    ASSERT_EQ(pf, pp);
    // Both kinds occur: lists left as they were, lists split (longer).
    untouched += fast == list ? 1 : 0;
    split += cf > count ? 1 : 0;
  }
  EXPECT_GT(untouched, 100);
  EXPECT_GT(split, 20);
}

// Lists of rings listed in point order, either way round: stretches of
// numbers stepping by one, up or down, 1 to 150 entries long, so that they
// begin and end all over a word of the table of seen numbers (numbers from
// -150, whose stretches hold a 0, from 1 and from 1000003). By hand: two
// rings of 100 consecutive numbers each, one up, one down, no number twice;
// then one number of the second made the first ring's first (touching
// rings, nothing split), or made a number of its own ring (a loop). Then
// random lists; half of them get one entry made a copy of another (a
// stretch's first or last number or any other). The splitting agrees with
// the plain search, and with the hand figures.
TEST(RingSplit, StretchesOfNumbersEqualPlain) {
  auto both = [](std::vector<i32> list, i32 paircap, i32 room) {
    const i32 count = static_cast<i32>(list.size());
    const i32 cap = count + room;
    list.resize(cap, 777);
    std::vector<i32> fast = list, plain = list;
    std::vector<i32> pf(2 * paircap, -7), pp(2 * paircap, -7);
    i32 cf = count, cp = count, ff = -1, fp = -1;
    RING_SPLIT_TOUCHING(fast.data(), cf, cap, pf.data(), paircap, ff);
    RING_SPLIT_TOUCHING_plain(plain.data(), cp, cap, pp.data(), paircap, fp);
    EXPECT_EQ(ff, fp);
    EXPECT_EQ(cf, cp);
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(pf, pp);
    return std::make_pair(cf, head(fast, cf));
  };
  {
    // 101..200 101, 0, 300..201 300: no number twice, left as it is.
    std::vector<i32> l;
    for (i32 k = 101; k <= 200; ++k) l.push_back(k);
    l.push_back(101);
    l.push_back(0);
    for (i32 k = 300; k >= 201; --k) l.push_back(k);
    l.push_back(300);
    EXPECT_EQ(both(l, 8, 20).second, l);
    // 202 (the second ring's last but one) made 101, the first ring's first:
    // the rings touch, but neither holds a number twice, and nothing splits.
    std::vector<i32> t = l;
    t[200] = 101;
    EXPECT_EQ(both(t, 8, 20).second, t);
    // 250 (inside the second ring's stretch) made 280: the loop
    // 280 279 ... 251 280 leaves the ring (280 stays once) and follows it
    // behind a 0, two entries more.
    t = l;
    t[152] = 280;
    std::vector<i32> expect;
    for (i32 k = 0; k <= 122; ++k) expect.push_back(t[k]);    // ... 101 0 300 ... 280
    for (i32 k = 153; k <= 202; ++k) expect.push_back(t[k]);  // 249 ... 201 300
    expect.push_back(0);
    for (i32 k = 280; k >= 251; --k) expect.push_back(k);
    expect.push_back(280);
    EXPECT_EQ(both(t, 8, 20).second, expect);
    EXPECT_EQ(expect.size(), 205u);
  }
  std::mt19937 gen(2246);
  i32 untouched = 0, split = 0;
  for (i32 trial = 0; trial < 400; ++trial) {
    const i32 total = 40 + static_cast<i32>(gen() % 360);
    const i32 base = trial % 3 == 0 ? -150 : trial % 3 == 1 ? 1 : 1000003;
    std::vector<std::vector<i32>> blocks;
    for (i32 v = 0; v < total;) {
      const i32 len = std::min<i32>(1 + static_cast<i32>(gen() % 150), total - v);
      std::vector<i32> b;
      for (i32 k = 0; k < len; ++k) b.push_back(base + v + k);
      if (gen() % 2 == 0) std::reverse(b.begin(), b.end());
      blocks.push_back(b);
      v += len;
    }
    std::shuffle(blocks.begin(), blocks.end(), gen);
    std::vector<i32> nums, ends;  // ends: positions in nums of a block's first or last
    for (const auto& b : blocks) {
      ends.push_back(static_cast<i32>(nums.size()));
      nums.insert(nums.end(), b.begin(), b.end());
      ends.push_back(static_cast<i32>(nums.size()) - 1);
    }
    // Cut into one to three rings, each closed back to its first.
    std::vector<i32> list, at;  // at[k]: position in list of nums[k]
    const i32 rings = 1 + static_cast<i32>(gen() % 3);
    size_t k = 0;
    for (i32 r = 0; r < rings && k < nums.size(); ++r) {
      if (r > 0) list.push_back(0);
      const size_t len = r + 1 == rings ? nums.size() - k : 1 + gen() % (nums.size() - k);
      const size_t first = list.size();
      for (size_t j = 0; j < len; ++j, ++k) {
        at.push_back(static_cast<i32>(list.size()));
        list.push_back(nums[k]);
      }
      if (len > 2) list.push_back(list[first]);
    }
    if (trial % 2 == 1) {
      auto pick = [&]() {
        return gen() % 2 == 0 ? at[ends[gen() % ends.size()]] : at[gen() % at.size()];
      };
      const i32 from = pick(), to = pick();
      list[to] = list[from];
    }
    const i32 count = static_cast<i32>(list.size());
    const auto [n, out] = both(list, gen() % 8 == 0 ? 2 : 64, gen() % 8 == 0 ? 0 : 2 * count);
    untouched += out == list ? 1 : 0;
    split += n > count ? 1 : 0;
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "trial " << trial << ", " << count << " entries";
      return;
    }
  }
  EXPECT_GT(untouched, 100);
  EXPECT_GT(split, 50);
}

// A ring that runs round nested loops splits into all of them, the outer
// loop first: in 100 ... 129 1 2 3 4 5 3 6 2 7 1 100 the loop 1 ... 1 goes,
// then from it the loop 2 ... 2, then from that the loop 3 4 5 3.
TEST(RingSplit, NestedLoopsComeOutInOrder) {
  std::vector<i32> l(64, 0);
  std::vector<i32> ring;
  for (i32 k = 100; k < 130; ++k) ring.push_back(k);
  ring.insert(ring.end(), {1, 2, 3, 4, 5, 3, 6, 2, 7, 1, 100});
  std::copy(ring.begin(), ring.end(), l.begin());
  i32 count = static_cast<i32>(ring.size()), nparts = 0, flag = -1;
  std::vector<i32> pairs(16);
  RING_SPLIT_ALL(l.data(), count, 64, pairs.data(), nparts, 8, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(nparts, 4);
  std::vector<i32> expect;
  for (i32 k = 100; k < 130; ++k) expect.push_back(k);
  expect.insert(expect.end(), {1, 100, 0, 1, 2, 7, 1, 0, 2, 3, 6, 2, 0, 3, 4, 5, 3});
  EXPECT_EQ(head(l, count), expect);
}

// The grid twin of the crossing test gives what the pair scan gives.
TEST(RingValidation, SelfCrossingTestEqualsThePairScan) {
  i32 crossings = 0;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    support::LatticeLists s(seed);
    // Short lists cross rarely, long ones nearly always: both answers occur.
    std::vector<i32> l = s.list(66 + static_cast<i32>(seed % 8) * 10, true);
    if (seed % 2 == 0) {
      // A ring along the lattice border: never crosses itself.
      l.clear();
      for (i32 k = 0; k < 40; ++k) l.push_back(1 + k % 10);
      for (i32 k = 0; k < 40; ++k) l.push_back(11 * (1 + k % 10));
    }
    i32 f1 = -1, f2 = -1;
    RING_SELF_CROSS(s.pt.p(), 2, 1, 2, l.data(), static_cast<i32>(l.size()), f1);
    RING_SELF_CROSS_plain(s.pt.p(), 2, 1, 2, l.data(), static_cast<i32>(l.size()), f2);
    ASSERT_EQ(f1, f2) << seed;
    crossings += f1;
  }
  EXPECT_GT(crossings, 0);
  EXPECT_LT(crossings, 80);
}

// The grid of the crossing test answers as the test of every pair of edges:
// on stretches of spirals (no crossing, turns close together), zigzags,
// figure eights, lattice walks (shared and touching vertices, overlaps,
// marked entries) and survey coordinates, whole and cut at many places, so
// that the one crossing pair is now in, now out. So does the search through
// groups of edges alone.
TEST(RingSelfCross, GridAgreesWithEveryPair) {
  std::mt19937 gen(41);
  i32 crossing = 0, clear = 0;
  for (const support::Polyline& pl : support::polylines(900)) {
    const i32 n = static_cast<i32>(pl.list.size());
    std::uniform_int_distribution<i32> at(0, n - 1);
    for (i32 trial = 0; trial < 12; ++trial) {
      const i32 s = trial == 0 ? 0 : at(gen);
      const i32 len = trial == 0 ? n : std::min(n - s, 64 + at(gen));
      std::vector<i32> sub(pl.list.begin() + s, pl.list.begin() + s + len);
      if (trial % 3 == 1)
        for (size_t k = 0; k < sub.size(); k += 7) sub[k] = -std::abs(sub[k]);  // marks
      i32 ff = -1, fp = -1, ft = -1;
      RING_SELF_CROSS(pl.xy.data(), 2, 1, 2, sub.data(), len, ff);
      RING_SELF_CROSS_plain(pl.xy.data(), 2, 1, 2, sub.data(), len, fp);
      RING_SELF_CROSS_tree(pl.xy.data(), 2, 1, 2, sub.data(), len, ft);
      i32 fc = -1;
      RING_SELF_CROSS_chains(pl.xy.data(), 2, 1, 2, sub.data(), len, fc);
      ASSERT_EQ(ff, fp) << pl.name << " from " << s << ", " << len << " entries";
      ASSERT_EQ(ft, fp) << pl.name << " from " << s << ", " << len << " entries (groups)";
      ASSERT_EQ(fc, fp) << pl.name << " from " << s << ", " << len << " entries (chains)";
      (fp != 0 ? crossing : clear) += 1;
    }
  }
  EXPECT_GT(crossing, 20);
  EXPECT_GT(clear, 20);
}

// The grids of the crossing test answer as the test of every pair on
// star-shaped rings with steep waves, rings sharing a stretch of points,
// touching at one vertex, and two rings in one list (which cross), each at
// the origin and at national-grid coordinates; with one ring moved far
// away, the edges crowd into few cells, each searched by a sweep. The
// search through groups of edges alone answers alike.
TEST(RingSelfCross, GridsAgreeWithEveryPairOnWavyRings) {
  using support::WavyKind;
  i32 crossing = 0, clear = 0;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    for (const WavyKind kind :
         {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared, WavyKind::kTouching}) {
      for (const f64 x0 : {0.0, 5e5}) {
        support::WavyPair w = support::wavy_pair(seed, kind, 300, x0, 10.0 * x0);
        // A's ring with two neighbouring vertices exchanged: a small crossing.
        std::vector<i32> swapped = w.a;
        std::swap(swapped[40], swapped[41]);
        std::vector<i32> both = w.a;
        both.push_back(0);
        both.insert(both.end(), w.b.begin(), w.b.end());
        // B moved far off (its points appended), after A in one list.
        std::vector<i32> far = w.a;
        far.push_back(0);
        for (const i32 v : w.b)
          far.push_back(w.pt.add(w.pt.xy[2 * (v - 1)] + 1e5, w.pt.xy[2 * (v - 1) + 1]));
        // The same with the crossing in the crowded cells.
        std::vector<i32> far_swapped = swapped;
        far_swapped.push_back(0);
        far_swapped.insert(far_swapped.end(), far.begin() + static_cast<long>(w.a.size()) + 1,
                           far.end());
        for (const std::vector<i32>* l : {&w.a, &w.b, &swapped, &both, &far, &far_swapped}) {
          const i32 len = static_cast<i32>(l->size());
          i32 ff = -1, fp = -1, ft = -1;
          RING_SELF_CROSS(w.pt.p(), 2, 1, 2, l->data(), len, ff);
          RING_SELF_CROSS_plain(w.pt.p(), 2, 1, 2, l->data(), len, fp);
          RING_SELF_CROSS_tree(w.pt.p(), 2, 1, 2, l->data(), len, ft);
          i32 fc = -1;
          RING_SELF_CROSS_chains(w.pt.p(), 2, 1, 2, l->data(), len, fc);
          ASSERT_EQ(fc, fp) << "seed " << seed << ", kind " << static_cast<int>(kind) << ", x0 "
                            << x0 << ", list of " << len << " (chains)";
          ASSERT_EQ(ff, fp) << "seed " << seed << ", kind " << static_cast<int>(kind) << ", x0 "
                            << x0 << ", list of " << len;
          ASSERT_EQ(ft, fp) << "seed " << seed << ", kind " << static_cast<int>(kind) << ", x0 "
                            << x0 << ", list of " << len << " (groups)";
          (fp != 0 ? crossing : clear) += 1;
        }
      }
    }
  }
  EXPECT_GT(crossing, 20);
  EXPECT_GT(clear, 20);
}

// A list with a coordinate that is not finite (NaN, +inf or -inf, in x or
// in y) at its first entry, its second, its middle or its last but one goes
// the plain way, told only after the first pass over the points: the answer
// is the test of every pair's, for a wavy ring and the same ring with two
// neighbouring vertices exchanged (a small crossing), at the origin and at
// national-grid coordinates.
TEST(RingSelfCross, ACoordinateNotFiniteAnswersAsEveryPair) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN(), inf = HUGE_VAL;
  i32 cases = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    support::WavyPair w = support::wavy_pair(7, support::WavyKind::kWavy, 200, x0, 10.0 * x0);
    std::vector<i32> swapped = w.a;
    std::swap(swapped[40], swapped[41]);
    for (const std::vector<i32>* ring : {&w.a, &swapped}) {
      const i32 len = static_cast<i32>(ring->size());
      for (const i32 at : {0, 1, len / 2, len - 2})
        for (const f64 bad : {nan, inf, -inf})
          for (const bool in_x : {true, false}) {
            // The entry at `at` names a new point with the bad coordinate.
            const i32 v = (*ring)[static_cast<size_t>(at)];
            const f64 x = w.pt.xy[2 * (v - 1)], y = w.pt.xy[2 * (v - 1) + 1];
            std::vector<i32> l = *ring;
            l[static_cast<size_t>(at)] = w.pt.add(in_x ? bad : x, in_x ? y : bad);
            i32 ff = -1, fp = -1;
            RING_SELF_CROSS(w.pt.p(), 2, 1, 2, l.data(), len, ff);
            RING_SELF_CROSS_plain(w.pt.p(), 2, 1, 2, l.data(), len, fp);
            ASSERT_EQ(ff, fp) << "x0 " << x0 << ", entry " << at << ", value " << bad
                              << (in_x ? " in x" : " in y");
            ++cases;
          }
    }
  }
  EXPECT_EQ(cases, 2 * 2 * 4 * 3 * 2);
}

// A zigzag whose long edges all overlap a few hundred others in x and in y
// (strokes 100 across, stepping 0.5 along the diagonal): no sweep axis
// separates them, the pairs outgrow the cells' budget and the sparse grid
// answers. The zigzag is simple; with two of its far vertices exchanged, the
// two strokes between them cross. At the origin and at national-grid
// coordinates, against the test of every pair.
TEST(RingSelfCross, OverlappingStrokesAnswerThroughTheSparseGrid) {
  for (const f64 x0 : {0.0, 5e5}) {
    Points pt;
    std::vector<i32> zig;
    const f64 step = 0.5 / std::sqrt(2.0), across = 100.0 / std::sqrt(2.0);
    for (i32 k = 0; k < 900; ++k) {
      const f64 off = k % 2 == 1 ? across : 0.0;
      zig.push_back(pt.add(x0 + k * step + off, 10.0 * x0 + k * step - off));
    }
    std::vector<i32> crossed = zig;
    std::swap(crossed[401], crossed[403]);
    const i32 len = static_cast<i32>(zig.size());
    for (const auto& [list, expect] : {std::pair{&zig, 0}, std::pair{&crossed, 1}}) {
      i32 ff = -1, fp = -1;
      RING_SELF_CROSS(pt.p(), 2, 1, 2, list->data(), len, ff);
      RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, list->data(), len, fp);
      EXPECT_EQ(fp, expect) << "x0 " << x0;
      EXPECT_EQ(ff, expect) << "x0 " << x0;
    }
  }
}

// The grid works out each point's cells once and carries them along the
// list to the next edge, but never across a 0: a straight run of 201 points
// along y = 0 (x 0 to 100, step 0.5) ends at (100, 0); the part behind the 0
// starts at (20, y0) and goes to (99.5, 0.5), beside the run's end. From
// y0 = -0.5 that long edge crosses the run at x = 59.75, midway between two
// of its points and 0.003 clear of both; from y0 = 0.5 it keeps 0.5 above
// it. At the origin and at national-grid coordinates.
TEST(RingSelfCross, CellsAreNotCarriedAcrossParts) {
  for (const f64 x0 : {0.0, 5e5}) {
    for (const auto& [y0, expect] : {std::pair{-0.5, 1}, std::pair{0.5, 0}}) {
      Points pt;
      std::vector<i32> list;
      for (i32 k = 0; k <= 200; ++k) list.push_back(pt.add(x0 + 0.5 * k, 10.0 * x0));
      list.push_back(0);
      list.push_back(pt.add(x0 + 20.0, 10.0 * x0 + y0));
      list.push_back(pt.add(x0 + 99.5, 10.0 * x0 + 0.5));
      list.push_back(pt.add(x0 + 99.5, 10.0 * x0 + 1.0));
      const i32 len = static_cast<i32>(list.size());
      i32 ff = -1, fp = -1;
      RING_SELF_CROSS(pt.p(), 2, 1, 2, list.data(), len, ff);
      RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, list.data(), len, fp);
      EXPECT_EQ(fp, expect) << "x0 " << x0 << ", y0 " << y0;
      EXPECT_EQ(ff, expect) << "x0 " << x0 << ", y0 " << y0;
    }
  }
}

// The crossing test's runs are grouped by cell through a stable radix sort,
// 11 bits of the cell number a pass: the same order as a stable sort by
// cell, for grids of one cell, of a cell either side of one pass's 2048 and
// of two and three passes, with the cells drawn from the whole grid or
// from a few values that differ only in their higher bits.
TEST(RingSelfCross, RunsOrderedByCellAsAStableSort) {
  std::mt19937 gen(97);
  for (const i64 ncells : {i64{1}, i64{2}, i64{2047}, i64{2048}, i64{2049}, i64{5000}, i64{1} << 22,
                           (i64{1} << 22) + 1, i64{2147483647}}) {
    for (const i32 n : {1, 2, 7, 3000}) {
      for (const bool high : {false, true}) {
        std::vector<i32> cell(n);
        std::uniform_int_distribution<i64> any(0, ncells - 1);
        for (i32& c : cell) {
          const i64 v = any(gen);
          // Cells 2048 apart (the same low bits) where the grid is that large.
          c = static_cast<i32>(high ? ((v % 3) * 2048 + (v % 2) * (ncells / 2)) % ncells : v);
        }
        std::vector<i32> a(n), b(n), expect(n);
        for (i32 k = 0; k < n; ++k) expect[k] = k + 1;
        std::stable_sort(expect.begin(), expect.end(),
                         [&](i32 p, i32 q) { return cell[p - 1] < cell[q - 1]; });
        const i32* got = detail::order_by_cell(
            n, ncells, [&](i32 i) { return cell[i - 1]; }, a.data(), b.data());
        ASSERT_EQ(std::vector<i32>(got, got + n), expect)
            << ncells << " cells, " << n << " runs" << (high ? ", high bits" : "");
      }
    }
  }
}

// Without work storage for its grid (some or every depth of the scratch area
// held), the crossing test answers through its sparse grid or the pair scan,
// as the test of every pair does; so does the search through groups of
// edges alone, which has storage of its own. A comb at national-grid coordinates
// (strokes 1 high every 0.1, closed below) is simple; with the top vertices
// of two neighbouring strokes exchanged, the strokes cross at mid-height.
TEST(RingSelfCross, AnswersWithoutWorkStorage) {
  Points pt;
  std::vector<i32> comb;
  for (i32 k = 0; k <= 150; ++k) {
    const bool rising = k % 2 == 0;
    comb.push_back(pt.add(5e5 + 0.1 * k, 5e6 + (rising ? 0.0 : 1.0)));
    comb.push_back(pt.add(5e5 + 0.1 * k, 5e6 + (rising ? 1.0 : 0.0)));
  }
  comb.push_back(pt.add(5e5 + 15.5, 5e6 - 1.0));
  comb.push_back(pt.add(5e5, 5e6 - 1.0));
  comb.push_back(comb.front());
  std::vector<i32> crossed = comb;
  std::swap(crossed[81], crossed[82]);  // the tops of strokes 40 and 41
  const i32 len = static_cast<i32>(comb.size());
  for (i32 held_depths = 0; held_depths <= kScratchDepth; ++held_depths) {
    std::vector<std::unique_ptr<Scratch<char>>> held;
    for (i32 k = 0; k < held_depths; ++k) held.push_back(std::make_unique<Scratch<char>>(1));
    for (const auto& [l, expect] : {std::pair{&comb, 0}, std::pair{&crossed, 1}}) {
      i32 ff = -1, fp = -1, ft = -1;
      RING_SELF_CROSS(pt.p(), 2, 1, 2, l->data(), len, ff);
      RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, l->data(), len, fp);
      RING_SELF_CROSS_tree(pt.p(), 2, 1, 2, l->data(), len, ft);
      i32 fc = -1;
      RING_SELF_CROSS_chains(pt.p(), 2, 1, 2, l->data(), len, fc);
      EXPECT_EQ(fc, expect) << held_depths << " depths held (chains)";
      EXPECT_EQ(fp, expect) << held_depths << " depths held";
      EXPECT_EQ(ff, expect) << held_depths << " depths held";
      EXPECT_EQ(ft, expect) << held_depths << " depths held (groups)";
    }
    while (!held.empty()) held.pop_back();  // given back deepest first
  }
}

// Sawteeth: each tooth rises along a diagonal 10 across and 10 up, then
// comes down its right side in steps of 0.1 (100 short edges); the ring
// closes 1 below the teeth. The short edges make the cells small, and each
// diagonal lies over the cells of its whole box: there are more runs than
// edges, so the grid's runs are counted first and filed in a second pass.
// One point of a right side moved 3 left, 8 up (left of the diagonal, which
// is at x - 2 there): its two edges cross the diagonal of their own tooth.
// At the origin and at national-grid coordinates, against the test of every
// pair.
TEST(RingSelfCross, EdgesOverManyCellsAgreeWithEveryPair) {
  for (const f64 x0 : {0.0, 5e5}) {
    for (const i32 teeth : {8, 10}) {
      for (const bool moved : {false, true}) {
        Points pt;
        std::vector<i32> ring;
        auto add = [&](f64 x, f64 y) { return pt.add(x0 + x, 10.0 * x0 + y); };
        for (i32 k = 0; k < teeth; ++k) {
          ring.push_back(add(10.0 * k, 0.0));
          ring.push_back(add(10.0 * (k + 1), 10.0));
          for (i32 j = 99; j >= 1; --j) {
            const bool here = moved && k == teeth / 2 && j == 80;
            ring.push_back(add(10.0 * (k + 1) - (here ? 3.0 : 0.0), 0.1 * j));
          }
        }
        ring.push_back(add(10.0 * teeth, 0.0));
        ring.push_back(add(10.0 * teeth, -1.0));
        ring.push_back(add(0.0, -1.0));
        ring.push_back(ring.front());
        const i32 len = static_cast<i32>(ring.size());
        i32 ff = -1, fp = -1;
        RING_SELF_CROSS(pt.p(), 2, 1, 2, ring.data(), len, ff);
        RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, ring.data(), len, fp);
        SCOPED_TRACE(::testing::Message()
                     << "x0 " << x0 << ", " << teeth << " teeth" << (moved ? ", moved" : ""));
        EXPECT_EQ(fp, moved ? 1 : 0);
        EXPECT_EQ(ff, moved ? 1 : 0);
      }
    }
  }
}

// Along a ring the grid keeps runs of consecutive edges of one cell, and a
// crowded cell is swept in the order its edges come when that order is
// already sorted along the sweep axis, forwards or backwards. Hairpins: an
// up leg and a down leg (80 edges each, jittered across by up to 0.02, the
// down leg's vertices half a step above the up leg's) 0.05 to 3 apart, so
// that a cell holds the two legs, one rising and one falling, or one leg
// only; the hairpins 60 apart joined by long edges at the foot (over many
// cells). A comb: strokes 1 high every 0.1 (a cell holds many strokes in
// list order along x, with equal starts). The trials widen the figure by up
// to 5, so that the cell sides fall at other places, and plant one change
// at a random place: a down-leg vertex moved 0.1, 0.7 or 1.9 beyond the up
// leg, or an up-leg vertex beyond the down leg (level with the middle of an
// edge of the other leg, so that its two edges cross that leg clear of its
// vertices, near the moved vertex or near the other end), a down-leg vertex
// moved onto the up leg (a touch), or a comb's two top vertices exchanged
// (the strokes cross at mid-height). Each figure also turned a quarter (x
// and y exchanged: legs across the rows); at the origin and at
// national-grid coordinates, against the test of every pair.
TEST(RingSelfCross, RunsOfOneCellAgreeWithEveryPair) {
  std::mt19937 gen(73);
  std::uniform_real_distribution<f64> jitter(-0.02, 0.02), widen(0.0, 5.0);
  const f64 gaps[] = {3.0, 0.5, 0.05, 1.2, 0.2};
  const f64 moves[] = {0.1, 0.7, 1.9};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (i32 trial = 0; trial < 40; ++trial) {
      // 0 hairpins, 1 and 4 crossing, 2 touching, 3 comb
      const i32 kind = trial % 5;
      const bool turned = (trial / 5) % 2 == 1;
      const f64 extra = widen(gen);
      const f64 move = moves[(trial / 10) % 3];
      Points pt;
      // A point at u along and v up the figure.
      auto add = [&](f64 u, f64 v) {
        return turned ? pt.add(x0 + v, y0 + u) : pt.add(x0 + u, y0 + v);
      };
      std::vector<i32> ring;
      i32 planted = -1;            // the entry to move or exchange
      f64 to_u = 0.0, to_v = 0.0;  // where it moves
      if (kind != 3) {
        // Per hairpin and step j: the entries and u of the up leg's vertex
        // at 0.25 j up and of the down leg's at 0.25 j - 0.125.
        std::vector<std::vector<i32>> up_at, down_at;
        std::vector<std::vector<f64>> up_us, down_us;
        for (i32 k = 0; k < 5; ++k) {
          up_at.emplace_back(81);
          down_at.emplace_back(81);
          up_us.emplace_back(81);
          down_us.emplace_back(81);
          for (i32 j = 0; j <= 80; ++j) {
            up_us.back()[j] = 60.0 * k + jitter(gen);
            up_at.back()[j] = static_cast<i32>(ring.size());
            ring.push_back(add(up_us.back()[j], 0.25 * j));
          }
          for (i32 j = 80; j >= 0; --j) {
            down_us.back()[j] = 60.0 * k + gaps[k] + jitter(gen);
            down_at.back()[j] = static_cast<i32>(ring.size());
            ring.push_back(add(down_us.back()[j], j > 0 ? 0.25 * j - 0.125 : 0.0));
          }
        }
        ring.push_back(add(240.0 + extra, -2.0));
        ring.push_back(add(-extra, -2.0));
        ring.push_back(ring.front());
        const i32 k = std::uniform_int_distribution<i32>(0, 4)(gen);
        const i32 j = std::uniform_int_distribution<i32>(1, 79)(gen);
        if (kind == 4) {
          planted = up_at[k][j];
          to_u = 0.5 * (down_us[k][j] + down_us[k][j + 1]) + move;
          to_v = 0.25 * j;
        } else {
          planted = down_at[k][j];
          to_u = 0.5 * (up_us[k][j - 1] + up_us[k][j]) - (kind == 2 ? 0.0 : move);
          to_v = 0.25 * j - 0.125;
        }
      } else {
        for (i32 k = 0; k <= 150; ++k) {
          const bool rising = k % 2 == 0;
          ring.push_back(add(0.1 * k, rising ? 0.0 : 1.0));
          ring.push_back(add(0.1 * k, rising ? 1.0 : 0.0));
        }
        ring.push_back(add(15.0 + extra, -1.0));
        ring.push_back(add(-extra, -1.0));
        ring.push_back(ring.front());
        // A top vertex: the second of a rising stroke.
        planted = 4 * std::uniform_int_distribution<i32>(0, 74)(gen) + 1;
      }
      std::vector<i32> changed = ring;
      const size_t at = static_cast<size_t>(planted);
      if (kind == 3)
        std::swap(changed[at], changed[at + 1]);
      else if (kind != 0)
        changed[at] = add(to_u, to_v);
      for (const auto* l : {&ring, &changed}) {
        const i32 len = static_cast<i32>(l->size());
        i32 ff = -1, fp = -1;
        RING_SELF_CROSS(pt.p(), 2, 1, 2, l->data(), len, ff);
        RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, l->data(), len, fp);
        SCOPED_TRACE(::testing::Message() << "x0 " << x0 << ", trial " << trial << ", entry "
                                          << planted << (l == &ring ? ", as made" : ", changed"));
        ASSERT_EQ(ff, fp);
        // The figures as made are simple; a vertex moved across a leg or two
        // top vertices exchanged make a crossing.
        if (l == &ring || kind == 0) {
          EXPECT_EQ(fp, 0);
        } else if (kind != 2) {
          EXPECT_EQ(fp, 1);
        }
      }
    }
  }
}

namespace {

// A ring whose first stretch runs along one axis in `steps` steps of
// (0.0005 .. 0.005) * scale, either way (now within, now beyond twice the
// crossing tolerance of 0.001), zigzagging across by up to 0.01 * amp,
// closed by a loop of long edges 1 to the side; coordinates swapped for the
// y axis, moved by (x0, y0). With `swaps`, every 23rd vertex of the stretch
// changes place with the next: a short step back, and the edges on either
// side of it cross where the zigzag sets their ends apart.
std::vector<i32> comb_ring(Points& pt, std::mt19937& gen, i32 steps, bool along_y, bool backwards,
                           f64 scale, f64 amp, bool swaps, f64 x0, f64 y0) {
  std::uniform_real_distribution<f64> step(0.0005 * scale, 0.005 * scale), side(-0.01, 0.01);
  auto add = [&](f64 a, f64 b) {
    return along_y ? pt.add(x0 + b, y0 + a) : pt.add(x0 + a, y0 + b);
  };
  std::vector<i32> l;
  f64 a = 0.0;
  for (i32 k = 0; k <= steps; ++k) {
    l.push_back(add(a, amp * side(gen)));
    a += backwards ? -step(gen) : step(gen);
  }
  a -= backwards ? -step(gen) : step(gen);
  l.push_back(add(a, 1.0));
  l.push_back(add(0.0, 1.0));
  l.push_back(l.front());
  if (swaps)
    for (i32 k = 20; k + 1 < steps; k += 23) std::swap(l[k], l[k + 1]);
  return l;
}

// The self-crossing flag of list l over the (x, y) pairs P by the test as
// called, with every cell searched, by the pair scan, by the group search and
// by the chains alone.
struct EveryWay {
  i32 ff = -1, fs = -1, fp = -1, ft = -1, fc = -1;
};
EveryWay cross_every_way(const f64* P, const std::vector<i32>& l) {
  const i32 len = static_cast<i32>(l.size());
  EveryWay w;
  RING_SELF_CROSS(P, 2, 1, 2, l.data(), len, w.ff);
  RING_SELF_CROSS_searched(P, 2, 1, 2, l.data(), len, w.fs);
  RING_SELF_CROSS_plain(P, 2, 1, 2, l.data(), len, w.fp);
  RING_SELF_CROSS_tree(P, 2, 1, 2, l.data(), len, w.ft);
  RING_SELF_CROSS_chains(P, 2, 1, 2, l.data(), len, w.fc);
  return w;
}

}  // namespace

// The proof that passes over a cell whose edges step apart along an axis
// answers as every cell searched and as every pair: on combs whose steps
// are now beyond, now within the reach of the segment meet's box test
// (twice the tolerance), along x and y, either way, with and without short
// steps back that cross, at the origin and at national-grid coordinates,
// whole and with breaks, repeats and marks; and on the wavy rings (long
// stretches of one cell that the proof settles). The search through groups
// of edges answers alike on the combs, whose close steps sit within the
// reach of its side test.
TEST(RingSelfCross, CellsProvedApartAnswerAsEveryCellSearched) {
  std::mt19937 gen(2027);
  i32 crossing = 0, clear = 0;
  for (const f64 scale : {0.3, 1.0, 3.0}) {
    for (const f64 amp : {0.0, 0.3, 1.0}) {
      for (i32 trial = 0; trial < 64; ++trial) {
        Points pt;
        const f64 x0 = trial % 2 == 0 ? 0.0 : 5e5, y0 = 10.0 * x0;
        std::vector<i32> l = comb_ring(pt, gen, 200 + 17 * trial, trial % 4 >= 2, trial % 8 >= 4,
                                       scale, amp, trial % 16 >= 8, x0, y0);
        if (trial % 3 == 1) {
          l.insert(l.begin() + 90, 0);        // a break
          l.insert(l.begin() + 120, l[119]);  // a repeated entry
        }
        if (trial % 5 == 2)
          for (size_t k = 0; k < l.size(); k += 9) l[k] = -std::abs(l[k]);  // marks
        const auto [ff, fs, fp, ft, fc] = cross_every_way(pt.p(), l);
        ASSERT_EQ(ff, fp) << "scale " << scale << ", amp " << amp << ", trial " << trial;
        ASSERT_EQ(fs, fp) << "scale " << scale << ", amp " << amp << ", trial " << trial;
        ASSERT_EQ(ft, fp) << "scale " << scale << ", amp " << amp << ", trial " << trial;
        ASSERT_EQ(fc, fp) << "scale " << scale << ", amp " << amp << ", trial " << trial;
        (fp != 0 ? crossing : clear) += 1;
      }
    }
  }
  EXPECT_GT(crossing, 10);
  EXPECT_GT(clear, 10);
  for (std::uint32_t seed = 1; seed <= 3; ++seed)
    for (const support::WavyKind kind :
         {support::WavyKind::kSmooth, support::WavyKind::kWavy, support::WavyKind::kTouching})
      for (const f64 x0 : {0.0, 5e5}) {
        support::WavyPair w = support::wavy_pair(seed, kind, 2000, x0, 10.0 * x0);
        std::vector<i32> swapped = w.a;
        std::swap(swapped[700], swapped[701]);
        for (const std::vector<i32>* l : {&w.a, &w.b, &swapped}) {
          const i32 len = static_cast<i32>(l->size());
          i32 ff = -1, fs = -1, fp = -1;
          RING_SELF_CROSS(w.pt.p(), 2, 1, 2, l->data(), len, ff);
          RING_SELF_CROSS_searched(w.pt.p(), 2, 1, 2, l->data(), len, fs);
          RING_SELF_CROSS_plain(w.pt.p(), 2, 1, 2, l->data(), len, fp);
          ASSERT_EQ(ff, fp) << "seed " << seed << ", x0 " << x0;
          ASSERT_EQ(fs, fp) << "seed " << seed << ", x0 " << x0;
        }
      }
}

// A zigzag along x, 0.0115 a step, between y = -0.1 and 0.015 (slopes near
// 10), entered from (-1, -10) and left to (x_end + 1, -10), closed along
// y = -10: its points step along x all one way, beyond the reach (twice
// the tolerance, 0.002) of each other. In its middle, after a low point q0
// at x0: q1 (x0 + 0.01, 0.015), q2 (x0 + 0.0115, 0.015), q3 (x0 + 0.0215,
// -0.1). Listed q0 q2 q1 q3, the edges q0-q2 and q1-q3 (slopes +10 and -10)
// cross at (x0 + 0.01075, 0.0075), 0.0075 from every end, each end 0.0015
// (more than the tolerance) off the other line: a crossing, behind a step
// back of 0.0015, within the reach. Listed q0 q1 q2 q3, nothing crosses.
// Mirrored in x and with x and y exchanged, so that each of the four ways a
// stretch may step is met; at the origin and at national-grid coordinates.
// The search through groups of edges alone finds the same.
TEST(RingSelfCross, AShortStepBackWithinTheReachIsSearched) {
  for (const bool swapped : {true, false})
    for (const f64 sx : {1.0, -1.0})
      for (const bool along_y : {false, true})
        for (const f64 x0 : {0.0, 5e5}) {
          Points pt;
          auto add = [&](f64 a, f64 b) {
            return along_y ? pt.add(x0 + b, 10.0 * x0 + sx * a)
                           : pt.add(x0 + sx * a, 10.0 * x0 + b);
          };
          std::vector<i32> l;
          l.push_back(add(-1.0, -10.0));
          f64 a = 0.0;
          for (i32 j = 0; j <= 34; ++j, a += 0.0115) l.push_back(add(a, j % 2 == 0 ? -0.1 : 0.015));
          a -= 0.0115;  // q0
          const i32 q1 = add(a + 0.01, 0.015), q2 = add(a + 0.0115, 0.015);
          l.push_back(swapped ? q2 : q1);
          l.push_back(swapped ? q1 : q2);
          a += 0.0215;
          for (i32 j = 0; j <= 34; ++j, a += 0.0115) l.push_back(add(a, j % 2 == 0 ? -0.1 : 0.015));
          l.push_back(add(a + 1.0, -10.0));
          l.push_back(l.front());
          const auto [ff, fs, fp, ft, fc] = cross_every_way(pt.p(), l);
          const i32 expected = swapped ? 1 : 0;
          EXPECT_EQ(fp, expected) << swapped << " " << sx << " " << along_y << " " << x0;
          EXPECT_EQ(ft, expected) << swapped << " " << sx << " " << along_y << " " << x0;
          EXPECT_EQ(fc, expected) << swapped << " " << sx << " " << along_y << " " << x0;
          EXPECT_EQ(fs, expected) << swapped << " " << sx << " " << along_y << " " << x0;
          EXPECT_EQ(ff, expected) << swapped << " " << sx << " " << along_y << " " << x0;
        }
}

// Zigzags whose points step along x (or y), either way, by the reach of the
// segment meet's box test (twice the tolerance) give or take a few units in
// the last place, at the origin, at national-grid coordinates and at 3e7:
// the filing's sure steps cannot settle their cells, and the step-by-step
// proof behind them must; with two points of the middle exchanged (edges
// q0-q3 and q2-q1 crossing at their middles) a crossing the search finds.
// The answers are those of every cell searched, of every pair and of the
// search through groups of edges alone.
TEST(RingSelfCross, StepsAtTheReachAnswerAsEveryCellSearched) {
  const f64 g = 2.0 * static_cast<f64>(0.001f);
  std::mt19937 gen(4650);
  i32 crossing = 0, clear = 0;
  for (const f64 x0 : {0.0, 5e5, 3e7})
    for (const bool along_y : {false, true})
      for (const f64 sx : {1.0, -1.0})
        for (const bool exchanged : {false, true}) {
          Points pt;
          auto add = [&](f64 a, f64 b) {
            return along_y ? pt.add(x0 + b, a) : pt.add(a, 3.0 * x0 + b);
          };
          std::vector<i32> l;
          const f64 a0 = along_y ? 3.0 * x0 : x0;
          l.push_back(add(a0 - sx, -10.0));
          f64 a = a0;
          for (i32 k = 0; k < 400; ++k) {
            l.push_back(add(a, k % 2 == 0 ? -0.1 : 0.015));
            f64 next = a + sx * g;
            for (i32 m = static_cast<i32>(gen() % 5) - 2; m != 0; m += m > 0 ? -1 : 1)
              next = std::nextafter(next, (m > 0) == (sx > 0) ? HUGE_VAL : -HUGE_VAL);
            a = next;
          }
          l.push_back(add(a + sx, -10.0));
          l.push_back(l.front());
          if (exchanged) std::swap(l[202], l[204]);  // q1 and q3 after q0 = l[201]
          const auto [ff, fs, fp, ft, fc] = cross_every_way(pt.p(), l);
          ASSERT_EQ(fs, fp) << x0 << " " << along_y << " " << sx << " " << exchanged;
          ASSERT_EQ(ft, fp) << x0 << " " << along_y << " " << sx << " " << exchanged;
          ASSERT_EQ(fc, fp) << x0 << " " << along_y << " " << sx << " " << exchanged;
          ASSERT_EQ(ff, fp) << x0 << " " << along_y << " " << sx << " " << exchanged;
          (fp != 0 ? crossing : clear) += 1;
        }
  EXPECT_GT(crossing, 4);
  EXPECT_GT(clear, 4);
}

// The crossing test and the validation read a table of (x, y) pairs (LD 2,
// IX 1, IY 2) by a pass of their own; any other layout goes the general way.
// Both answer alike, and as the test of every pair: the same points in a
// table of three rows (x in row 3, y in row 1) give the same flag, the same
// ring area to the bit and the same validated list, for spirals, zigzags,
// figure eights, lattice walks and survey coordinates (whole and cut), wavy
// rings of four kinds with a small crossing swapped in, stars, squares with
// collinear runs and repeated points, rings of 3 points, coordinates of 1e12
// and a coordinate not finite, at the origin and at national-grid
// coordinates. The search through groups of edges alone answers alike in
// both layouts.
TEST(RingSelfCross, PairsLayoutAnswersAsTheGeneralLayout) {
  struct Case {
    std::string what;
    std::vector<f64> xy;
    std::vector<i32> list;
  };
  std::vector<Case> cases;
  std::mt19937 gen(45);
  for (const support::Polyline& pl : support::polylines(700)) {
    const i32 n = static_cast<i32>(pl.list.size());
    cases.push_back({pl.name, pl.xy, pl.list});
    const i32 s = n / 3, len = std::min(n - s, 80);
    cases.push_back({pl.name + " cut", pl.xy,
                     std::vector<i32>(pl.list.begin() + s, pl.list.begin() + s + len)});
  }
  for (const f64 x0 : {0.0, 5e5}) {
    for (const support::WavyKind kind : {support::WavyKind::kSmooth, support::WavyKind::kWavy,
                                         support::WavyKind::kShared, support::WavyKind::kTouching}) {
      support::WavyPair w = support::wavy_pair(5, kind, 400, x0, 10.0 * x0);
      std::vector<i32> swapped = w.a;
      std::swap(swapped[40], swapped[41]);
      std::vector<i32> both = w.a;
      both.push_back(0);
      both.insert(both.end(), w.b.begin(), w.b.end());
      const std::string at = " at " + std::to_string(x0);
      cases.push_back({"wavy a" + at, w.pt.xy, w.a});
      cases.push_back({"wavy swapped" + at, w.pt.xy, swapped});
      cases.push_back({"wavy both" + at, w.pt.xy, both});
      std::vector<i32> bad = w.a;
      support::WavyPair wb = w;
      bad[100] = wb.pt.add(std::numeric_limits<f64>::quiet_NaN(), 0.0);
      cases.push_back({"wavy with a NaN" + at, wb.pt.xy, bad});
    }
    for (const f64 scale : {1.0, 1e12}) {
      const std::string at = " at " + std::to_string(x0) + " scale " + std::to_string(scale);
      // A star of 160 points, its 160 points again with every third repeated,
      // a square of 100 collinear points a side, and a ring of 3 points.
      Case star{"star" + at, {}, {}}, rep{"star with repeats" + at, {}, {}};
      for (i32 k = 0; k < 160; ++k) {
        const f64 t = -2.0 * 3.141592653589793 * k / 160, r = (k % 2 != 0 ? 30.0 : 100.0) * scale;
        star.xy.insert(star.xy.end(), {x0 + r * std::cos(t), 10.0 * x0 + r * std::sin(t)});
        star.list.push_back(k + 1);
        rep.list.push_back(k + 1);
        if (k % 3 == 0) rep.list.push_back(k + 1);
      }
      star.list.push_back(1);
      rep.list.push_back(1);
      rep.xy = star.xy;
      Case square{"square of collinear runs" + at, {}, {}};
      for (i32 k = 0; k < 400; ++k) {
        const i32 side = k / 100, t = k % 100;
        const f64 u = scale * t, corner[4][2] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
        const f64 dir[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        square.xy.insert(square.xy.end(), {x0 + scale * corner[side][0] + u * dir[side][0],
                                           10.0 * x0 + scale * corner[side][1] + u * dir[side][1]});
        square.list.push_back(k + 1);
      }
      square.list.push_back(1);
      Case bent = square;  // one side's middle point pushed across the opposite side
      bent.what = "square folded across" + at;
      bent.xy[2 * 50] = x0 + scale * 150.0;
      Case three{"ring of 3 points" + at, {x0, 10.0 * x0, x0, 10.0 * x0 + scale, x0 + scale, 10.0 * x0},
                 {1, 2, 3, 1}};
      for (Case* c : {&star, &rep, &square, &bent, &three}) cases.push_back(*c);
    }
  }
  i32 crossing = 0, clear = 0;
  for (const Case& c : cases) {
    const i32 np = static_cast<i32>(c.xy.size() / 2), len = static_cast<i32>(c.list.size());
    // The same points with x in row 3 and y in row 1 of three rows.
    std::vector<f64> rows(3 * static_cast<size_t>(np), -7.5);
    for (i32 i = 0; i < np; ++i) {
      rows[3 * static_cast<size_t>(i) + 2] = c.xy[2 * static_cast<size_t>(i)];
      rows[3 * static_cast<size_t>(i)] = c.xy[2 * static_cast<size_t>(i) + 1];
    }
    i32 f_pairs = -1, f_rows = -1, f_plain = -1, t_pairs = -1, t_rows = -1;
    RING_SELF_CROSS(c.xy.data(), 2, 1, 2, c.list.data(), len, f_pairs);
    RING_SELF_CROSS(rows.data(), 3, 3, 1, c.list.data(), len, f_rows);
    RING_SELF_CROSS_plain(c.xy.data(), 2, 1, 2, c.list.data(), len, f_plain);
    RING_SELF_CROSS_tree(c.xy.data(), 2, 1, 2, c.list.data(), len, t_pairs);
    RING_SELF_CROSS_tree(rows.data(), 3, 3, 1, c.list.data(), len, t_rows);
    i32 c_pairs = -1, c_rows = -1;
    RING_SELF_CROSS_chains(c.xy.data(), 2, 1, 2, c.list.data(), len, c_pairs);
    RING_SELF_CROSS_chains(rows.data(), 3, 3, 1, c.list.data(), len, c_rows);
    ASSERT_EQ(c_pairs, f_plain) << c.what << " (chains)";
    ASSERT_EQ(c_rows, f_plain) << c.what << " (chains)";
    ASSERT_EQ(f_pairs, f_plain) << c.what;
    ASSERT_EQ(f_rows, f_plain) << c.what;
    ASSERT_EQ(t_pairs, f_plain) << c.what << " (groups)";
    ASSERT_EQ(t_rows, f_plain) << c.what << " (groups)";
    (f_plain != 0 ? crossing : clear) += 1;
    const f64 a_pairs = RING_AREA(c.xy.data(), 2, 1, 2, c.list.data(), 1, len);
    const f64 a_rows = RING_AREA(rows.data(), 3, 3, 1, c.list.data(), 1, len);
    ASSERT_TRUE(std::memcmp(&a_pairs, &a_rows, sizeof(f64)) == 0) << c.what;
    std::vector<i32> l_pairs = c.list, l_rows = c.list;
    l_pairs.resize(3 * c.list.size() + 16, -3);
    l_rows.resize(3 * c.list.size() + 16, -3);
    i32 n_pairs = len, n_rows = len;
    const i32 cap = static_cast<i32>(l_pairs.size());
    const i32 r_pairs = RING_VALIDATE(c.xy.data(), 2, 1, 2, l_pairs.data(), n_pairs, cap);
    const i32 r_rows = RING_VALIDATE(rows.data(), 3, 3, 1, l_rows.data(), n_rows, cap);
    ASSERT_EQ(r_pairs, r_rows) << c.what;
    ASSERT_EQ(n_pairs, n_rows) << c.what;
    ASSERT_EQ(l_pairs, l_rows) << c.what;
  }
  EXPECT_GT(crossing, 20);
  EXPECT_GT(clear, 20);
}



// RING_VALIDATE against its steps taken one by one through their plain
// references (the pair scan, the repeated search of repeats, the area of
// each part formed anew), on rings of one part and of several, clockwise
// and counter-clockwise, crossing, touching, with repeated and collinear
// points, open, with a point not finite, short of room, in both frames:
// status, count and every entry of the list (the room behind it included).
namespace {
i32 validate_by_steps(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity) {
  while (count > 0 && list[count - 1] == 0) --count;
  i32 flag = 0;
  RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
  if (flag != 0) return 2;
  std::vector<i32> pairs(2 * 500, 0), depth(500, 0);
  RING_SPLIT_TOUCHING_plain(list, count, capacity, pairs.data(), 500, flag);
  if (flag != 0) return 1;
  i32 nparts = 0;
  LST_SPLIT_PARTS(list, count, pairs.data(), nparts, 500, flag);
  if (flag != 0) return 1;
  if (nparts == 0) return 0;
  auto closed = [&](i32 f, i32 l) { return l >= f && f >= 1 && list[f - 1] == list[l - 1]; };
  for (i32 k = 0; k < nparts; ++k) {
    const i32 f = pairs[2 * k], l = pairs[2 * k + 1];
    if (closed(f, l) && RING_AREA(P, n, ix, iy, list, f, l) > 0.0) LST_REVERSE_RANGE(list, f, l);
  }
  if (nparts == 1) return 0;
  RING_DROP_DUPLICATES(P, n, ix, iy, pairs.data(), nparts, list);
  count = pairs[2 * nparts - 1];
  detail::ring_nesting_depths(P, n, ix, iy, list, pairs.data(), nparts, 0.0, depth.data());
  for (i32 k = 0; k < nparts; ++k) {
    const i32 f = pairs[2 * k], l = pairs[2 * k + 1];
    if (closed(f, l)) detail::orient_part(P, n, ix, iy, list, f, l, depth[k] % 2 != 0);
  }
  return 0;
}
}  // namespace

TEST(RingValidate, OnePartAreaFromTheCrossingPassAsEachStepGivesIt) {
  struct Case {
    std::string what;
    std::vector<f64> xy;  // points 1.. as (x, y), relative to the frame's corner
    std::vector<i32> list;
    i32 room;  // entries of room beyond the list
  };
  std::vector<Case> base;
  const f64 pi = 3.141592653589793;
  // A wavy ring of m points, clockwise (sense -1) or counter-clockwise.
  auto wavy = [&](i32 m, f64 sense) {
    Case c{"", {}, {}, 64};
    for (i32 k = 0; k < m; ++k) {
      const f64 t = sense * 2.0 * pi * k / m, r = 100.0 * (1.0 + 0.2 * std::sin(9.0 * t));
      c.xy.insert(c.xy.end(), {r * std::cos(t), r * std::sin(t)});
      c.list.push_back(k + 1);
    }
    c.list.push_back(1);
    return c;
  };
  for (i32 m : {40, 200, 1500}) {
    Case cw = wavy(m, -1.0), ccw = wavy(m, 1.0);
    cw.what = "clockwise wavy ring of " + std::to_string(m);
    ccw.what = "counter-clockwise wavy ring of " + std::to_string(m);
    Case dup = ccw;  // a point listed twice in a row
    dup.what = "counter-clockwise ring with a repeated vertex, " + std::to_string(m);
    dup.list.insert(dup.list.begin() + m / 2, dup.list[m / 2]);
    Case touch = ccw;  // a vertex met again further on: two loops touching
    touch.what = "ring touching itself, " + std::to_string(m);
    touch.list[3 * m / 4] = touch.list[m / 4];
    Case cross = ccw;  // two neighbours exchanged
    cross.what = "ring crossing itself, " + std::to_string(m);
    std::swap(cross.list[m / 3], cross.list[m / 3 + 1]);
    Case open = ccw;
    open.what = "open counter-clockwise chain, " + std::to_string(m);
    open.list.pop_back();
    Case trailing = ccw;
    trailing.what = "counter-clockwise ring and trailing zeros, " + std::to_string(m);
    trailing.list.insert(trailing.list.end(), {0, 0});
    Case lead = ccw;
    lead.what = "counter-clockwise ring behind a leading zero, " + std::to_string(m);
    lead.list.insert(lead.list.begin(), 0);
    Case two = ccw;  // a clockwise ring inside, a second part
    two.what = "two rings, " + std::to_string(m);
    const i32 base_n = m;
    for (i32 k = 0; k < 40; ++k) {
      const f64 t = -2.0 * pi * k / 40;
      two.xy.insert(two.xy.end(), {20.0 * std::cos(t), 20.0 * std::sin(t)});
    }
    two.list.push_back(0);
    for (i32 k = 0; k < 40; ++k) two.list.push_back(base_n + k + 1);
    two.list.push_back(base_n + 1);
    Case nan = ccw;
    nan.what = "counter-clockwise ring with a point not finite, " + std::to_string(m);
    nan.xy[2 * (m / 2)] = std::numeric_limits<f64>::quiet_NaN();
    Case tight = dup;
    tight.what = "ring with a repeated vertex and no room, " + std::to_string(m);
    tight.room = 0;
    for (Case* c : {&cw, &ccw, &dup, &touch, &cross, &open, &trailing, &lead, &two, &nan, &tight})
      base.push_back(*c);
  }
  // A counter-clockwise square of collinear runs (100 points a side).
  Case square{"counter-clockwise square of collinear runs", {}, {}, 16};
  for (i32 k = 0; k < 400; ++k) {
    const i32 side = k / 100;
    const f64 t = k % 100;
    const f64 corner[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const f64 dir[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    square.xy.insert(square.xy.end(),
                     {corner[side][0] + t * dir[side][0], corner[side][1] + t * dir[side][1]});
    square.list.push_back(k + 1);
  }
  square.list.push_back(1);
  base.push_back(square);
  Case flat = square;  // every point on one line: area 0, never reversed
  flat.what = "ring folded onto a line";
  for (size_t k = 1; k < flat.xy.size(); k += 2) flat.xy[k] = 0.0;
  base.push_back(flat);

  i32 reversed = 0, kept = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    for (const Case& c : base) {
      std::vector<f64> xy = c.xy;
      for (size_t k = 0; k < xy.size(); k += 2) {
        xy[k] += x0;
        xy[k + 1] += 10.0 * x0;
      }
      const i32 np = static_cast<i32>(xy.size() / 2), len = static_cast<i32>(c.list.size());
      const i32 cap = len + c.room;
      std::vector<i32> fast = c.list, plain = c.list;
      fast.resize(static_cast<size_t>(cap) + 8, -3);
      plain.resize(static_cast<size_t>(cap) + 8, -3);
      i32 n_fast = len, n_plain = len;
      const i32 r_fast = RING_VALIDATE(xy.data(), 2, 1, 2, fast.data(), n_fast, cap);
      const i32 r_plain = validate_by_steps(xy.data(), 2, 1, 2, plain.data(), n_plain, cap);
      const std::string what = c.what + (x0 != 0.0 ? " (national grid)" : "");
      ASSERT_EQ(r_fast, r_plain) << what;
      ASSERT_EQ(n_fast, n_plain) << what;
      ASSERT_EQ(fast, plain) << what;
      // The same through a table of three rows (the general layout).
      std::vector<f64> rows(3 * static_cast<size_t>(np), -7.5);
      for (i32 i = 0; i < np; ++i) {
        rows[3 * static_cast<size_t>(i) + 2] = xy[2 * static_cast<size_t>(i)];
        rows[3 * static_cast<size_t>(i)] = xy[2 * static_cast<size_t>(i) + 1];
      }
      std::vector<i32> by_rows = c.list;
      by_rows.resize(static_cast<size_t>(cap) + 8, -3);
      i32 n_rows = len;
      ASSERT_EQ(RING_VALIDATE(rows.data(), 3, 3, 1, by_rows.data(), n_rows, cap), r_plain) << what;
      ASSERT_EQ(n_rows, n_plain) << what;
      ASSERT_EQ(by_rows, plain) << what;
      if (r_plain == 0 && len > 2 && n_plain == len) (fast[1] != c.list[1] ? reversed : kept) += 1;
    }
  }
  // Both outcomes of the orientation are met.
  EXPECT_GT(reversed, 6);
  EXPECT_GT(kept, 4);
}

// Star-shaped outlines whose flanks are long chains of edges stepping one
// way (a few waves of 100 points a flank: runs of blocks; many waves of 10
// points: chains of one block each) answer through the chains alone and as
// called as the test of every pair. Planted: a vertex of a rising flank moved
// onto the falling flank of its wave, short of it by 3, 1.5 and 0.5 tolerances
// (near, within the reach, within the tolerance), onto it, and past it by
// 1 unit (the flanks cross); a vertex moved across to the next wave's flank
// (crossing); two neighbouring vertices exchanged (crossing); steps exactly
// at the reach (twice the tolerance, not sure) and a unit in the last place
// past it along a flank's tip. At the origin and at national-grid
// coordinates, with marks, and with a copy of the outline far off after it in
// one list.
TEST(RingSelfCross, ChainsOfWavyOutlinesAnswerAsEveryPair) {
  const f64 tol = static_cast<f64>(0.001f);
  i32 crossing = 0, clear = 0;
  struct Shape {
    i32 waves, per_flank;
  };
  for (const Shape shape : {Shape{4, 100}, Shape{30, 10}})
    for (const f64 x0 : {0.0, 5e5}) {
      const f64 y0 = 10.0 * x0;
      const i32 n = 2 * shape.waves * shape.per_flank;
      Points pt;
      // Radius 100 at the troughs, 200 at the tips; the flanks run straight
      // from trough to tip (points evenly along them).
      std::vector<f64> xs(n), ys(n);
      for (i32 i = 0; i < n; ++i) {
        const i32 w = i / (2 * shape.per_flank), k = i % (2 * shape.per_flank);
        const f64 u = k <= shape.per_flank ? static_cast<f64>(k) / shape.per_flank
                                           : static_cast<f64>(2 * shape.per_flank - k) /
                                                 shape.per_flank;
        const f64 t = 6.283185307179586 * (w + 0.5 * k / shape.per_flank) / shape.waves;
        const f64 r = 100.0 + 100.0 * u;
        xs[i] = r * std::cos(t);
        ys[i] = r * std::sin(t);
      }
      std::vector<i32> ring;
      for (i32 i = 0; i < n; ++i) ring.push_back(pt.add(x0 + xs[i], y0 + ys[i]));
      ring.push_back(ring.front());
      auto check = [&](const std::vector<i32>& l, i32 expect, const std::string& what) {
        const i32 len = static_cast<i32>(l.size());
        i32 ff = -1, fp = -1, fc = -1;
        RING_SELF_CROSS(pt.p(), 2, 1, 2, l.data(), len, ff);
        RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, l.data(), len, fp);
        RING_SELF_CROSS_chains(pt.p(), 2, 1, 2, l.data(), len, fc);
        SCOPED_TRACE(::testing::Message() << shape.waves << " waves, x0 " << x0 << ", " << what);
        ASSERT_EQ(fc, fp);
        ASSERT_EQ(ff, fp);
        if (expect >= 0) {
          EXPECT_EQ(fp, expect);
        }
        (fp != 0 ? crossing : clear) += 1;
      };
      check(ring, 0, "as drawn");
      // Vertex a on the rising flank of wave 1, b its partner at the same
      // radius on the falling flank; the falling flank's direction there
      // and the way across it towards a.
      const i32 a = 2 * shape.per_flank + shape.per_flank / 2;
      const i32 b = 2 * shape.per_flank + 2 * shape.per_flank - shape.per_flank / 2;
      const f64 ex = xs[b + 1] - xs[b - 1], ey = ys[b + 1] - ys[b - 1];
      const f64 len = std::hypot(ex, ey);
      f64 nx = -ey / len, ny = ex / len;
      if (nx * (xs[a] - xs[b]) + ny * (ys[a] - ys[b]) < 0.0) {
        nx = -nx;
        ny = -ny;
      }
      for (const f64 off : {3.0, 1.5, 0.5, 0.0, -1000.0}) {
        std::vector<i32> l = ring;
        l[a] = pt.add(x0 + xs[b] + off * tol * nx, y0 + ys[b] + off * tol * ny);
        check(l, off > 2.5 ? 0 : off < -1.0 ? 1 : -1, "moved onto the other flank, " +
                                                          std::to_string(off) + " tolerances off");
        // Marks and a far copy after it.
        std::vector<i32> both = l;
        for (size_t k = 0; k < both.size(); k += 5) both[k] = -std::abs(both[k]);
        both.push_back(0);
        for (i32 i = 0; i < n; ++i) both.push_back(pt.add(x0 + 1e4 + xs[i], y0 + ys[i]));
        both.push_back(both[both.size() - static_cast<size_t>(n)]);
        check(both, -1, "with marks and a far copy, " + std::to_string(off) + " tolerances off");
      }
      {
        // A tip's vertex moved onto the next wave's rising flank: its edges
        // cross that flank.
        std::vector<i32> l = ring;
        const i32 tip = 2 * shape.per_flank + shape.per_flank;
        const i32 next = 4 * shape.per_flank + shape.per_flank / 2;
        l[tip] = pt.add(x0 + 0.5 * (xs[next] + xs[next + 1]) + 0.5 * (xs[next] - xs[tip]),
                        y0 + 0.5 * (ys[next] + ys[next + 1]) + 0.5 * (ys[next] - ys[tip]));
        check(l, 1, "tip moved across the next wave's flank");
      }
      {
        std::vector<i32> l = ring;
        std::swap(l[a], l[a + 1]);
        check(l, 1, "two neighbours exchanged");
      }
      for (const i32 ulps : {0, 1, -1}) {
        // The first flank's last steps along x at the reach: three points
        // stepping by exactly twice the tolerance (a unit in the last place
        // more or less) beside the tip, level with it.
        std::vector<i32> l = ring;
        const i32 tip = shape.per_flank;
        const f64 g = 2.0 * tol;
        f64 x = x0 + xs[tip];
        for (i32 k = 1; k <= 3; ++k) {
          f64 next = x + g;
          if (ulps != 0) next = std::nextafter(next, ulps > 0 ? HUGE_VAL : -HUGE_VAL);
          x = next;
          l.insert(l.begin() + tip + k, pt.add(x, y0 + ys[tip] + (k % 2 == 0 ? 0.0 : 1e-4)));
        }
        check(l, -1, "steps at the reach, " + std::to_string(ulps) + " ulps");
      }
    }
  EXPECT_GT(crossing, 8);
  EXPECT_GT(clear, 8);
}

// A star of 20 waves of 100 points, r = 1000 (1 + 0.2 sin(20 t + 0.3)): the
// two flanks of each tip run slanted side by side, so the boxes of their
// blocks of edges overlap along most of their length and the chains are
// searched edge against edge there. Planted: each of nine consecutive
// vertices of a flank (every place within a block of edges) moved onto its
// mirror about the tip, the vertex of the other flank at about the same
// radius: short of it by 3, 1.5 and 0.5 tolerances, onto it, and past it by
// 0.3 (its edges cross that flank); also a vertex of the other flank moved
// so. At the origin and
// at national-grid coordinates, the points as (x, y) pairs and as rows
// (y, -, x): the chains alone and the crossing test answer as the test of
// every pair.
TEST(RingSelfCross, SlantedFlanksSideBySideAnswerAsEveryPair) {
  const f64 tol = static_cast<f64>(0.001f), pi = 3.141592653589793;
  const i32 n = 2000, waves = 20;
  auto radius = [&](f64 t) { return 1000.0 * (1.0 + 0.2 * std::sin(waves * t + 0.3)); };
  i32 crossing = 0, clear = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    std::vector<f64> xy;
    auto add = [&](f64 x, f64 y) {
      xy.push_back(x0 + x);
      xy.push_back(y0 + y);
      return static_cast<i32>(xy.size() / 2);
    };
    std::vector<i32> ring;
    for (i32 i = 0; i < n; ++i) {
      const f64 t = -2.0 * pi * i / n, r = radius(t);
      ring.push_back(add(r * std::cos(t), r * std::sin(t)));
    }
    ring.push_back(ring.front());
    auto check = [&](const std::vector<i32>& l, i32 expect, const std::string& what) {
      const i32 np = static_cast<i32>(xy.size() / 2), len = static_cast<i32>(l.size());
      std::vector<f64> rows(3 * static_cast<size_t>(np), -7.5);
      for (i32 i = 0; i < np; ++i) {
        rows[3 * static_cast<size_t>(i) + 2] = xy[2 * static_cast<size_t>(i)];
        rows[3 * static_cast<size_t>(i)] = xy[2 * static_cast<size_t>(i) + 1];
      }
      i32 fp = -1, fc = -1, fcr = -1, ff = -1, ffr = -1;
      RING_SELF_CROSS_plain(xy.data(), 2, 1, 2, l.data(), len, fp);
      RING_SELF_CROSS_chains(xy.data(), 2, 1, 2, l.data(), len, fc);
      RING_SELF_CROSS_chains(rows.data(), 3, 3, 1, l.data(), len, fcr);
      RING_SELF_CROSS(xy.data(), 2, 1, 2, l.data(), len, ff);
      RING_SELF_CROSS(rows.data(), 3, 3, 1, l.data(), len, ffr);
      SCOPED_TRACE(::testing::Message() << "x0 " << x0 << ", " << what);
      ASSERT_EQ(fc, fp);
      ASSERT_EQ(fcr, fp);
      ASSERT_EQ(ff, fp);
      ASSERT_EQ(ffr, fp);
      if (expect >= 0) {
        EXPECT_EQ(fp, expect);
      }
      (fp != 0 ? crossing : clear) += 1;
    };
    check(ring, 0, "as drawn");
    // The vertex at the tip of wave 5 (going round as the list does, t
    // falling), and for a vertex i of one flank its mirror about the tip,
    // the vertex of the other flank at about the same radius.
    const f64 tc = (0.5 * pi - 0.3 - 2.0 * pi * 5.0) / waves;
    const i32 ic = static_cast<i32>(std::lround(-tc * n / (2.0 * pi)));
    for (const i32 side : {1, -1})
      for (i32 s = 5; s <= 13; ++s) {
        if (side < 0 && s != 9) continue;
        const i32 i = ic + side * s, m = ic - side * s;
        const f64 xi = xy[2 * static_cast<size_t>(i)] - x0,
                  yi = xy[2 * static_cast<size_t>(i) + 1] - y0;
        const f64 xm = xy[2 * static_cast<size_t>(m)] - x0,
                  ym = xy[2 * static_cast<size_t>(m) + 1] - y0;
        // The way across, from the mirror vertex towards vertex i.
        const f64 d = std::hypot(xi - xm, yi - ym), ux = (xi - xm) / d, uy = (yi - ym) / d;
        for (const f64 off : {3.0, 1.5, 0.5, 0.0, -300.0}) {
          std::vector<i32> l = ring;
          l[i] = add(xm + off * tol * ux, ym + off * tol * uy);
          check(l, off < -1.0 ? 1 : -1,
                "vertex " + std::to_string(i) + " " + std::to_string(off) + " tolerances off");
        }
      }
  }
  EXPECT_GT(crossing, 15);
  EXPECT_GT(clear, 15);
}

// A comb of 150 spikes 100 long standing on a circle of radius 100 (vertex
// i at -2 pi i / 300, bases on even i, tips on odd i): every spike's box
// overlaps those of many others, and the crossing test searches it through
// groups of edges, passing over the groups that lie across a spike's line.
// Spikes set upright at a quarter turn (the tip's x that of the base: the
// side test's vertical case), at three quarters (the tip half the tolerance
// off: vertical within the tolerance) and two spikes on (1.5 times the
// tolerance off: steep), besides one at an eighth (slanted) and one at a
// half turn (nearly level). Against each, a part of one edge: across its
// middle (ends 1.5 and 2.5 times the tolerance and 0.02 off its line: a
// crossing), beyond its tip at 0.5 to 2.5 times the tolerance (a touch or
// nothing, never a crossing), or along it, 1 long, crossing its line at a
// shallow angle from 1.5 to 5 times the tolerance off on either side (a
// crossing whose ends lie within and beyond the side test's reach); before
// or after the comb in the list. Also two tips exchanged (their spikes
// cross). At the origin and at national-grid coordinates; the answer is the
// test of every pair's, by both the crossing test and the groups alone.
TEST(RingSelfCross, SpikesSideBySideAnswerAsEveryPair) {
  const f64 tol = static_cast<f64>(0.001f), pi = 3.141592653589793;
  const i32 nv = 300;
  i32 crossing = 0, clear = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    Points pt;
    std::vector<i32> comb;
    for (i32 i = 0; i < nv; ++i) {
      const f64 t = -2.0 * pi * i / nv, r = i % 2 == 0 ? 100.0 : 200.0;
      comb.push_back(pt.add(x0 + r * std::cos(t), y0 + r * std::sin(t)));
    }
    comb.push_back(comb.front());
    auto x = [&](i32 i) -> f64& { return pt.xy[2 * static_cast<size_t>(comb[i] - 1)]; };
    auto y = [&](i32 i) { return pt.xy[2 * static_cast<size_t>(comb[i] - 1) + 1]; };
    const i32 quarter = nv / 4, three = 3 * nv / 4, steep = nv / 4 + 2;
    x(quarter + 1) = x(quarter);
    x(three + 1) = x(three) + 0.5 * tol;
    x(steep + 1) = x(steep) + 1.5 * tol;
    ASSERT_EQ(x(quarter + 1), x(quarter));
    // The spikes (base entry) planted against.
    const i32 spikes[] = {quarter, three, steep, nv / 8, nv / 2};
    struct Plant {
      i32 kind;  // 0 across the middle, 1 beyond the tip, 2 along
      f64 off;   // in tolerances (0 for 0.02 across)
    };
    const Plant plants[] = {{0, 1.5}, {0, 2.5}, {0, 0.0}, {1, 0.5}, {1, 1.2}, {1, 1.5},
                            {1, 2.5}, {2, 1.5}, {2, 2.5}, {2, 3.5}, {2, 5.0}};
    auto check = [&](const std::vector<i32>& l, i32 expect, const std::string& what) {
      const i32 len = static_cast<i32>(l.size());
      i32 ff = -1, fp = -1, ft = -1;
      RING_SELF_CROSS(pt.p(), 2, 1, 2, l.data(), len, ff);
      RING_SELF_CROSS_plain(pt.p(), 2, 1, 2, l.data(), len, fp);
      RING_SELF_CROSS_tree(pt.p(), 2, 1, 2, l.data(), len, ft);
      i32 fc = -1;
      RING_SELF_CROSS_chains(pt.p(), 2, 1, 2, l.data(), len, fc);
      SCOPED_TRACE(::testing::Message() << "x0 " << x0 << ", " << what);
      ASSERT_EQ(fc, fp);
      ASSERT_EQ(ff, fp);
      ASSERT_EQ(ft, fp);
      if (expect >= 0) {
        EXPECT_EQ(fp, expect);
      }
      (fp != 0 ? crossing : clear) += 1;
    };
    check(comb, 0, "the comb");
    for (const i32 sp : spikes) {
      const f64 bx = x(sp), by = y(sp), tx = x(sp + 1), ty = y(sp + 1);
      const f64 len = std::hypot(tx - bx, ty - by), ux = (tx - bx) / len, uy = (ty - by) / len;
      for (const Plant& pl : plants) {
        // The edge's ends at a along the spike from its base and b across.
        auto at = [&](f64 a, f64 b) { return pt.add(bx + a * ux - b * uy, by + a * uy + b * ux); };
        i32 p = 0, q = 0, expect = -1;
        if (pl.kind == 0) {
          const f64 w = pl.off > 0.0 ? pl.off * tol : 0.02;
          p = at(0.5 * len, -w);
          q = at(0.5 * len, w);
          expect = 1;
        } else if (pl.kind == 1) {
          p = at(len + pl.off * tol, -0.02);
          q = at(len + pl.off * tol, 0.02);
          expect = 0;
        } else {
          p = at(0.5 * len - 0.5, -pl.off * tol);
          q = at(0.5 * len + 0.5, pl.off * tol);
          expect = 1;
        }
        for (const bool after : {true, false}) {
          std::vector<i32> l;
          if (!after) l = {p, q, 0};
          l.insert(l.end(), comb.begin(), comb.end());
          if (after) l.insert(l.end(), {0, q, p});
          check(l, expect,
                "spike " + std::to_string(sp) + ", kind " + std::to_string(pl.kind) + ", off " +
                    std::to_string(pl.off) + (after ? ", after" : ", before"));
        }
      }
    }
    std::vector<i32> swapped = comb;
    std::swap(swapped[41], swapped[43]);
    check(swapped, 1, "two tips exchanged");
  }
  EXPECT_GT(crossing, 50);
  EXPECT_GT(clear, 50);
}

// The chain cut made in the first pass over the points is the cut of a pass
// of its own, chain by chain and block by block, and leaves the pass's sums
// as they are without it; the pass gives up where that cut does (a zigzag),
// and on a list of more than 32768 edges it leaves off where the list does
// not look wavy (a smooth outline), the separate cut then made.
TEST(RingSelfCross, ChainCutOfTheFirstPassAsInAPassOfItsOwn) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    Points pt;
    std::mt19937 gen(88);
    struct Case {
      std::string what;
      std::vector<i32> list;
      i32 expect;  // RING_CHAIN_CUT_twins' answer; -1: 1 or 2
    };
    std::vector<Case> cases;
    const std::vector<i32> wavy = support::wavy_ring(pt, gen, 3000, x0, y0, 100.0, 0.2, 20, 0.3);
    const std::vector<i32> smooth =
        support::wavy_ring(pt, gen, 3000, x0 + 500.0, y0, 100.0, 0.05, 3, 0.3);
    cases.push_back({"wavy", wavy, 1});
    cases.push_back({"smooth", smooth, 1});
    cases.push_back(
        {"long wavy", support::wavy_ring(pt, gen, 40000, x0, y0 + 500.0, 1000.0, 0.2, 60, 0.3), 1});
    cases.push_back({"long smooth",
                     support::wavy_ring(pt, gen, 40000, x0, y0 - 500.0, 1000.0, 0.05, 7, 0.3), 3});
    {
      // Teeth of alternate radii: every edge a chain of its own.
      std::vector<i32> zig;
      for (i32 k = 0; k < 2000; ++k) {
        const f64 t = -6.283185307179586 * k / 2000, r = k % 2 != 0 ? 450.0 : 400.0;
        zig.push_back(pt.add(x0 + r * std::cos(t), y0 + 2000.0 + r * std::sin(t)));
      }
      zig.push_back(zig.front());
      cases.push_back({"zigzag", zig, 2});
    }
    {
      // Parts behind zeros (before, between and after), a part of one point,
      // marks, points repeated in place and a part of the zigzag's kind.
      std::vector<i32> parts = {0, 0};
      parts.insert(parts.end(), wavy.begin(), wavy.end());
      parts.insert(parts.end(), {0, wavy[7], 0, 0});
      for (size_t k = 0; k < smooth.size(); ++k) {
        parts.push_back(k % 7 == 0 ? -smooth[k] : smooth[k]);
        if (k % 11 == 0) parts.push_back(smooth[k]);
      }
      parts.push_back(0);
      cases.push_back({"parts", parts, 1});
      std::vector<i32> few = {wavy[0], 0, wavy[1], wavy[2], 0};
      for (i32 k = 0; k < 80; ++k) few.push_back(k % 2 == 0 ? wavy[3] : wavy[4]);
      cases.push_back({"steps to and fro", few, -1});
    }
    for (const f64 bad : {nan, inf, -inf}) {
      for (const i32 at : {0, 1, 1500}) {
        std::vector<i32> l = wavy;
        l[static_cast<size_t>(at)] = pt.add(at == 1 ? x0 : bad, at == 1 ? bad : y0);
        if (at == 0) l.back() = l.front();
        cases.push_back({"not finite at " + std::to_string(at), l, -1});
      }
    }
    // The same points in the general layout: x in row 3, y in row 1.
    std::vector<f64> rows;
    const i32 npt = static_cast<i32>(pt.xy.size() / 2);
    for (i32 k = 0; k < npt; ++k) rows.insert(rows.end(), {pt.xy[2 * k + 1], 0.0, pt.xy[2 * k]});
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << ", x0 " << x0);
      const i32 len = static_cast<i32>(c.list.size());
      const i32 pairs = RING_CHAIN_CUT_twins(pt.p(), 2, 1, 2, c.list.data(), len);
      const i32 general = RING_CHAIN_CUT_twins(rows.data(), 3, 3, 1, c.list.data(), len);
      EXPECT_EQ(general, pairs);
      if (c.expect >= 0) {
        EXPECT_EQ(pairs, c.expect);
      } else {
        EXPECT_TRUE(pairs == 1 || pairs == 2) << pairs;
      }
    }
  }
}

// Rings of more than 32768 edges: a wavy one, cut into chains in the first
// pass, and a smooth one, whose cut the pass leaves off, each as drawn (a
// star about its centre: no crossing) and with one vertex moved out beyond
// the far side of the ring (its two edges cross the ring there), answer as
// the grid with every cell searched and the chains alone.
TEST(RingSelfCross, LongRingsAnswerAsEveryCellSearched) {
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (const f64 amp : {0.2, 0.05}) {
      Points pt;
      std::mt19937 gen(1088);
      const std::vector<i32> ring =
          support::wavy_ring(pt, gen, 40000, x0, y0, 1000.0, amp, amp > 0.1 ? 80 : 7, 0.3);
      std::vector<i32> moved = ring;
      const f64 t = -6.283185307179586 * 30000 / 40000;
      moved[30000] = pt.add(x0 - 1500.0 * std::cos(t), y0 - 1500.0 * std::sin(t));
      for (const auto& [l, expect] : {std::pair{&ring, 0}, std::pair{&std::as_const(moved), 1}}) {
        SCOPED_TRACE(::testing::Message() << "amplitude " << amp << ", x0 " << x0
                                          << (expect != 0 ? ", moved" : ", as drawn"));
        const i32 len = static_cast<i32>(l->size());
        i32 ff = -1, fs = -1, fc = -1;
        RING_SELF_CROSS(pt.p(), 2, 1, 2, l->data(), len, ff);
        RING_SELF_CROSS_searched(pt.p(), 2, 1, 2, l->data(), len, fs);
        RING_SELF_CROSS_chains(pt.p(), 2, 1, 2, l->data(), len, fc);
        EXPECT_EQ(fs, expect);
        EXPECT_EQ(fc, expect);
        EXPECT_EQ(ff, expect);
      }
    }
  }
}

}  // namespace tarvik::test_planar_lists_ringvalid
