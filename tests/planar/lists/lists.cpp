// Index lists, part tables and record tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "planar/lists/lists.hpp"
#include "planar/planar.hpp"
#include "support/lattice_lists.hpp"

namespace tarvik::test_planar_lists_lists {

using L = std::vector<i32>;

namespace {

// Runs an in-place list routine on a copy with room to spare and returns the
// list cut to its new count.
template <class F>
L run(L in, F f) {
  i32 n = static_cast<i32>(in.size());
  in.resize(in.size() + 4, 777);
  f(in.data(), n);
  in.resize(static_cast<size_t>(n < 0 ? 0 : n));
  return in;
}

// The rotation of a closed ring as the step-by-step rule states it: j - i
// times, drop list(i), move the rest down, copy the new list(i) to the end.
void rotate_plain(L& v, i32 i, i32 count, i32 j) {
  for (i32 s = 0; s < j - i; ++s) {
    for (i32 p = i; p < count; ++p) v[p - 1] = v[p];
    v[count - 1] = v[i - 1];
  }
}

// Moving a part to the end entry by entry, as the rule states it.
void part_to_end_plain(L& v, i32 count, i32 first, i32 last) {
  if (last == count) return;
  if (last < count - 1) {
    for (i32 p = last + 2; p <= count; ++p) v[p - 2] = v[p - 1];
  }
  v[count - 1] = 0;
  for (i32 t = 0; t < last - first + 1; ++t) {
    const i32 e = v[first - 1];
    i32 c = count;
    LST_DELETE_ROW(v.data(), 1, c, first);
    v[count - 1] = e;
  }
}

}  // namespace

TEST(Lists, Searches) {
  i32 pos = -1;
  const L ring{5, 8, 9, 5};
  LST_FIND(5, ring.data(), 4, pos);
  EXPECT_EQ(pos, 1);
  LST_FIND(7, ring.data(), 4, pos);
  EXPECT_EQ(pos, 0);
  // A list of one entry is not searched at all.
  const L one{5};
  LST_FIND(5, one.data(), 1, pos);
  EXPECT_EQ(pos, 0);
  // The closing entry is excluded by LST_FIND and LST_FIND_FROM, not by
  // LST_FIND_ALL.
  const L tail{1, 2, 3, 4};
  LST_FIND(4, tail.data(), 4, pos);
  EXPECT_EQ(pos, 0);
  LST_FIND_FROM(4, tail.data(), 2, 4, pos);
  EXPECT_EQ(pos, 0);
  LST_FIND_ALL(tail.data(), 4, 4, pos);
  EXPECT_EQ(pos, 4);
  const L again{3, 1, 3, 1, 3};
  LST_FIND_FROM(3, again.data(), 2, 5, pos);
  EXPECT_EQ(pos, 3);
  LST_FIND_FROM(1, again.data(), 5, 5, pos);
  EXPECT_EQ(pos, 0);
  LST_FIND_ALL(again.data(), 0, 3, pos);
  EXPECT_EQ(pos, 0);
}

TEST(Lists, RepeatSearches) {
  struct Case {
    L list;
    i32 first, last;
    bool any;
    i32 wi, wj;
  };
  const Case cases[] = {
      // The ring's closing 4 is excluded, so the first repeat is 7 at 2 and 4.
      {{4, 7, 9, 7, 4}, 1, 5, false, 2, 4},
      {{4, 7, 9, 6, 4}, 1, 5, false, 0, 0},
      // Negative entries never count as repeats, unless the sign is ignored.
      {{-3, 5, -3, 8, 1}, 1, 5, false, 0, 0},
      {{-3, 5, -3, 8, 1}, 1, 5, true, 1, 3},
      // Only first..last - 1 is searched.
      {{1, 2, 1, 2, 9}, 2, 4, false, 0, 0},
      {{1, 2, 1, 2, 9}, 2, 5, false, 2, 4},
  };
  for (const Case& c : cases) {
    i32 i = -1, j = -1;
    if (c.any)
      LST_FIND_REPEAT_ANY(c.list.data(), c.first, c.last, i, j);
    else
      LST_FIND_REPEAT(c.list.data(), c.first, c.last, i, j);
    EXPECT_EQ(i, c.wi) << c.first << ".." << c.last;
    EXPECT_EQ(j, c.wj) << c.first << ".." << c.last;
  }
}

TEST(Lists, RemovingEntries) {
  enum Op { Repeats, Negative, Normalise, Singles, Clean };
  struct Case {
    Op op;
    L in, want;
  };
  const Case cases[] = {
      {Repeats, {3, 3, 3, 5, 5, 3}, {3, 5, 3}},
      {Repeats, {}, {}},
      {Repeats, {4}, {4}},
      {Repeats, {1, 0, 0, 2, 2}, {1, 0, 2}},
      {Negative, {4, -2, 6, -7}, {4, 6}},
      {Negative, {-7}, {}},
      {Negative, {}, {}},
      {Normalise, {0, 0, 4, 5, 0, 0, 0, 6, 0}, {4, 5, 0, 6}},
      {Normalise, {0, 0}, {}},
      {Normalise, {4, -1, 0, 0, 5}, {4, -1, 0, 5}},
      {Normalise, {4, 5}, {4, 5}},
      {Singles, {7, 0, 4, 5, 0, 9}, {4, 5}},
      {Singles, {1, 2, 0, 3, 0, 4, 5}, {1, 2, 0, 4, 5}},
      {Singles, {1, 2}, {1, 2}},
      {Singles, {6}, {}},
      // Marks become separators first, so the points they isolate go too.
      {Clean, {1, 2, -3, 4, 5, 6}, {1, 2, 0, 4, 5, 6}},
      {Clean, {1, -2, 3, 4, -5, 6}, {3, 4}},
  };
  for (const Case& c : cases) {
    const L got = run(c.in, [&](i32* l, i32& n) {
      switch (c.op) {
        case Repeats:
          LST_DROP_REPEATS(l, n);
          break;
        case Negative:
          LST_DROP_NEGATIVE(l, n);
          break;
        case Normalise:
          LST_NORMALISE_PARTS(l, n);
          break;
        case Singles:
          LST_DROP_SINGLE_PARTS(l, n);
          break;
        case Clean:
          LST_PARTS_CLEAN(l, n);
          break;
      }
    });
    EXPECT_EQ(got, c.want) << "op " << c.op << ", case of " << c.in.size() << " entries";
  }
}

// Repeats are dropped wherever they fall: lists of n distinct entries
// (n = 1 .. 40) with one entry standing two or three times in a row, at
// every position (so before, across and after each stretch of sixteen pairs
// the scan reads at once, and at both ends), come back as the n entries; a
// list with no repeat comes back as it was. Then lists with repeats at two
// places far apart, of zeros and of marks.
TEST(Lists, RepeatsAreDroppedWhereverTheyFall) {
  auto drop = [](i32* l, i32& n) { LST_DROP_REPEATS(l, n); };
  for (i32 n = 1; n <= 40; ++n) {
    L plain;
    for (i32 k = 0; k < n; ++k) plain.push_back(k % 2 == 0 ? 100 + k : -100 - k);
    EXPECT_EQ(run(plain, drop), plain) << n;
    for (i32 q = 0; q < n; ++q)
      for (const i32 more : {1, 2}) {
        L in = plain;
        in.insert(in.begin() + q, static_cast<size_t>(more), plain[static_cast<size_t>(q)]);
        EXPECT_EQ(run(in, drop), plain) << n << " entries, position " << q << ", " << more;
      }
  }
  struct Case {
    L in, want;
  };
  const Case cases[] = {
      {{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 17, 18,
        19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 35, 36},
       {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
        19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}},
      {{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0, 0, 0, 4},
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0, 4}},
      {{-3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3, -3}, {-3}},
      {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2},
       {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.in, drop), c.want) << c.in.size() << " entries";
}

TEST(Lists, ReversingKeepsEdgeMarks) {
  L a{9, 1, 2, 3, 4, 5, 9};
  LST_REVERSE_RANGE(a.data(), 2, 6);
  EXPECT_EQ(a, (L{9, 5, 4, 3, 2, 1, 9}));
  LST_REVERSE_RANGE(a.data(), 4, 3);  // j < i: nothing
  EXPECT_EQ(a, (L{9, 5, 4, 3, 2, 1, 9}));

  // The edge 2-3 is marked on entry 2; reversed, the edge 3-2 is marked on
  // entry 3, and the last entry is positive.
  L b{1, -2, 3, 4};
  LST_PART_SIGN_REVERSE(b.data(), 1, 4);
  EXPECT_EQ(b, (L{4, -3, 2, 1}));
  // Marks on the first and last edges, and one on the closing entry, which
  // starts no edge and so marks nothing.
  L c{-1, 2, 3, -4, -5};
  LST_PART_SIGN_REVERSE(c.data(), 1, 5);
  EXPECT_EQ(c, (L{-5, 4, 3, -2, 1}));
  L d{7, -6};
  LST_PART_SIGN_REVERSE(d.data(), 2, 2);
  EXPECT_EQ(d, (L{7, 6}));

  // Every part on its own; an empty first part touches nothing.
  L e{1, -2, 3, 0, -4, 5, 0, 6};
  LST_PARTS_EACH(e.data(), 8);
  EXPECT_EQ(e, (L{-3, 2, 1, 0, -5, 4, 0, 6}));
  L f{0, 1, -2, 3};
  LST_PARTS_EACH(f.data(), 4);
  EXPECT_EQ(f, (L{0, -3, 2, 1}));
}

TEST(Lists, RotatingRings) {
  L a{1, 2, 3, 4, 1};
  LST_ROTATE_RING(a.data(), 5, 3);
  EXPECT_EQ(a, (L{3, 4, 1, 2, 3}));
  L b{1, 2, 3, 4, 1};
  LST_ROTATE_RING(b.data(), 5, 1);
  EXPECT_EQ(b, (L{1, 2, 3, 4, 1}));
  // The ring in positions 3..7 of a longer list; position 6 comes first.
  L c{8, 0, 5, 6, 7, 8, 5, 0, 9};
  LST_ROTATE_RANGE(c.data(), 3, 7, 6);
  EXPECT_EQ(c, (L{8, 0, 8, 5, 6, 7, 8, 0, 9}));

  // The rotation by reversals agrees with the rule's step-by-step shifting
  // for every start, every count and turns past a full round, also when the
  // range does not close.
  std::mt19937 rng(7);
  for (i32 count = 1; count <= 9; ++count) {
    for (i32 i = 1; i <= count; ++i) {
      for (i32 j = i - 1; j <= i + 2 * count + 1; ++j) {
        L v(static_cast<size_t>(count));
        for (i32& e : v) e = static_cast<i32>(rng() % 20) - 5;
        L want = v;
        if (j > i) rotate_plain(want, i, count, j);
        L got = v;
        if (i == 1 && rng() % 2 == 0)
          LST_ROTATE_RING(got.data(), count, j);
        else
          LST_ROTATE_RANGE(got.data(), i, count, j);
        ASSERT_EQ(got, want) << "count " << count << " i " << i << " j " << j;
      }
    }
  }
}

TEST(Lists, SplitAndJoinParts) {
  const L list{0, 4, 5, 0, 0, 6};
  i32 pairs[8] = {};
  i32 np = -1, flag = -1;
  LST_SPLIT_PARTS(list.data(), 6, pairs, np, 4, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(np, 4);
  EXPECT_EQ(L(pairs, pairs + 8), (L{1, 0, 2, 3, 5, 4, 6, 6}));
  // Room for two pairs only: the two first stay.
  i32 two[4] = {};
  LST_SPLIT_PARTS(list.data(), 6, two, np, 2, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(np, 2);
  EXPECT_EQ(L(two, two + 4), (L{1, 0, 2, 3}));
  // A trailing 0 closes the part before it and opens none.
  const L trail{3, 4, 0};
  LST_SPLIT_PARTS(trail.data(), 3, pairs, np, 4, flag);
  EXPECT_EQ(np, 1);
  EXPECT_EQ(pairs[0], 1);
  EXPECT_EQ(pairs[1], 2);
  LST_SPLIT_PARTS(trail.data(), 0, pairs, np, 4, flag);
  EXPECT_EQ(np, 0);
  EXPECT_EQ(flag, 0);

  // A dead first part leaves a leading 0 that the normalisation removes.
  L j1{4, 5, 6, 0, 7, 8};
  const i32 p1[4] = {-1, 3, 5, 6};
  i32 n = 0;
  LST_JOIN_PARTS(p1, 2, j1.data(), n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(L(j1.begin(), j1.begin() + 2), (L{7, 8}));
  // A dead middle part and an empty part.
  L j2{1, 2, 0, 3, 4, 0, 0, 5, 6};
  const i32 p2[8] = {1, 2, -4, 5, 7, 6, 8, 9};
  LST_JOIN_PARTS(p2, 4, j2.data(), n);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(L(j2.begin(), j2.begin() + 5), (L{1, 2, 0, 5, 6}));
}

// Parts that stand where the join puts them stay; the others move down.
// Hand cases: every part live (the list unchanged), a part after a dead one
// (moved), an empty part between two zeros, a part cut short at its end (the
// separator written over its last entry), a last part ending before the
// list does. Then random tables against the join written out part by part:
// the live parts' entries, one 0 between two parts, no 0 at either end nor
// two together.
TEST(Lists, JoinKeepsPartsInPlaceAndMovesTheRest) {
  struct Case {
    L list;
    L pairs;
    L expect;
  };
  const Case cases[] = {
      {{1, 2, 3, 0, 4, 5, 0, 6, 7, 8}, {1, 3, 5, 6, 8, 10}, {1, 2, 3, 0, 4, 5, 0, 6, 7, 8}},
      {{1, 2, 0, 3, 4, 0, 5, 6}, {1, 2, -4, 5, 7, 8}, {1, 2, 0, 5, 6}},
      {{1, 2, 0, 0, 3, 4}, {1, 2, 4, 3, 5, 6}, {1, 2, 0, 3, 4}},
      {{1, 2, 9, 0, 3, 4, 5}, {1, 2, 5, 7}, {1, 2, 0, 3, 4, 5}},
      {{1, 2, 3, 0, 4}, {1, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    L list = c.list;
    i32 n = -1;
    LST_JOIN_PARTS(c.pairs.data(), static_cast<i32>(c.pairs.size() / 2), list.data(), n);
    ASSERT_GE(n, 0);
    EXPECT_EQ(L(list.begin(), list.begin() + n), c.expect);
  }

  std::mt19937 rng(23);
  i32 in_place = 0, moved = 0;
  for (int trial = 0; trial < 400; ++trial) {
    L list;
    L pairs;
    const int parts = 1 + static_cast<int>(rng() % 6);
    for (int p = 0; p < parts; ++p) {
      if (p > 0) {
        list.push_back(0);
        if (rng() % 4 == 0) list.push_back(0);  // an empty part between
      }
      const i32 first = static_cast<i32>(list.size()) + 1;
      const int len = static_cast<int>(rng() % 5);
      for (int e = 0; e < len; ++e) list.push_back(1 + static_cast<i32>(rng() % 50));
      i32 f = first, l = static_cast<i32>(list.size());
      // Some parts are cut short at either end, some dead.
      if (rng() % 5 == 0 && l >= f) --l;
      if (rng() % 5 == 0 && l >= f) ++f;
      if (rng() % 4 == 0) f = -f;
      pairs.push_back(f);
      pairs.push_back(l);
    }
    if (list.empty()) continue;
    L expect;
    for (size_t k = 0; k < pairs.size(); k += 2) {
      if (pairs[k] < 0) continue;
      if (!expect.empty()) expect.push_back(0);
      for (i32 p = pairs[k]; p <= pairs[k + 1]; ++p) expect.push_back(list[p - 1]);
    }
    L tidy;
    for (const i32 v : expect)
      if (v != 0 || (!tidy.empty() && tidy.back() != 0)) tidy.push_back(v);
    while (!tidy.empty() && tidy.back() == 0) tidy.pop_back();
    const bool first_in_place = pairs[0] == 1;
    (first_in_place ? in_place : moved) += 1;
    L got = list;
    i32 n = -1;
    LST_JOIN_PARTS(pairs.data(), static_cast<i32>(pairs.size() / 2), got.data(), n);
    ASSERT_GE(n, 0) << trial;
    ASSERT_EQ(L(got.begin(), got.begin() + n), tidy) << trial;
  }
  EXPECT_GT(in_place, 50);
  EXPECT_GT(moved, 50);
}

// The part split and the normalisation pass over blocks of entries holding
// no 0. Hand cases with zeros at a block's edges and in the tail after the
// last whole block (the list v(p) = p with some entries set to 0), then
// random lists, zeros sparse to dense, against the entry-by-entry twins,
// including part tables too small (the pairs written up to the capacity).
TEST(Lists, PartsFoundByBlocksAsEntryByEntry) {
  struct Case {
    i32 count;
    L zeros;        // positions set to 0
    L pairs;        // the part table
    L normal_drop;  // positions the normalisation removes
  };
  const Case cases[] = {
      // 0 ending block 1 and opening block 2, 0 at the end.
      {40, {16, 17, 40}, {1, 15, 17, 16, 18, 39}, {17, 40}},
      {33, {}, {1, 33}, {}},
      // The only 0 in the tail behind two whole blocks, at the end.
      {33, {33}, {1, 32}, {33}},
      // A leading 0 and a 0 closing block 2.
      {50, {1, 32}, {1, 0, 2, 31, 33, 50}, {1}},
      // Zeros one behind the other across a block's edge.
      {48, {31, 32, 33}, {1, 30, 32, 31, 33, 32, 34, 48}, {32, 33}},
  };
  for (const Case& c : cases) {
    L list(static_cast<size_t>(c.count));
    for (i32 p = 1; p <= c.count; ++p) list[p - 1] = p;
    for (const i32 z : c.zeros) list[z - 1] = 0;
    i32 pairs[16] = {};
    i32 np = -1, flag = -1;
    LST_SPLIT_PARTS(list.data(), c.count, pairs, np, 8, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(L(pairs, pairs + 2 * np), c.pairs) << c.count;
    L expect;
    for (i32 p = 1; p <= c.count; ++p)
      if (std::find(c.normal_drop.begin(), c.normal_drop.end(), p) == c.normal_drop.end())
        expect.push_back(list[p - 1]);
    EXPECT_EQ(run(list, [](i32* l, i32& n) { LST_NORMALISE_PARTS(l, n); }), expect) << c.count;
  }

  std::mt19937 rng(46);
  const int zero_in[] = {1000, 40, 9, 2};  // one entry in so many is 0
  for (int trial = 0; trial < 3000; ++trial) {
    const i32 count = static_cast<i32>(rng() % 90);
    const int every = zero_in[trial % 4];
    L list(static_cast<size_t>(count));
    for (i32& v : list) v = rng() % every == 0 ? 0 : static_cast<i32>(rng() % 200) - 20;
    const i32 cap = trial % 3 == 0 ? static_cast<i32>(rng() % 6) - 1 : 100;
    L fast(2 * 100 + 2, -7), plain(2 * 100 + 2, -7);
    i32 nf = -1, np = -1, ff = -1, fp = -1;
    LST_SPLIT_PARTS(list.data(), count, fast.data(), nf, cap, ff);
    LST_SPLIT_PARTS_plain(list.data(), count, plain.data(), np, cap, fp);
    ASSERT_EQ(nf, np) << trial;
    ASSERT_EQ(ff, fp) << trial;
    ASSERT_EQ(fast, plain) << trial;
    ASSERT_EQ(run(list, [](i32* l, i32& n) { LST_NORMALISE_PARTS(l, n); }),
              run(list, [](i32* l, i32& n) { LST_NORMALISE_PARTS_plain(l, n); }))
        << trial;
  }
}

TEST(Lists, PartToEnd) {
  L a{1, 2, 0, 3, 4, 0, 5};
  LST_PART_TO_END(a.data(), 7, 1, 2);
  EXPECT_EQ(a, (L{3, 4, 0, 5, 0, 1, 2}));
  L b{1, 2, 0, 3, 4, 0, 5};
  LST_PART_TO_END(b.data(), 7, 7, 7);  // already last
  EXPECT_EQ(b, (L{1, 2, 0, 3, 4, 0, 5}));
  L c{1, 2, 0, 3, 4, 0, 5};
  LST_PART_TO_END(c.data(), 7, 4, 5);
  EXPECT_EQ(c, (L{1, 2, 0, 5, 0, 3, 4}));

  // The rotation agrees with the entry-by-entry rule on every part of
  // random lists in normal form.
  std::mt19937 rng(11);
  for (int trial = 0; trial < 300; ++trial) {
    L v;
    const int parts = 1 + static_cast<int>(rng() % 5);
    for (int p = 0; p < parts; ++p) {
      if (p > 0) v.push_back(0);
      const int len = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < len; ++e) v.push_back(1 + static_cast<i32>(rng() % 30));
    }
    const i32 count = static_cast<i32>(v.size());
    i32 pairs[20];
    i32 np = 0, flag = 0;
    LST_SPLIT_PARTS(v.data(), count, pairs, np, 10, flag);
    const i32 k = 1 + static_cast<i32>(rng() % static_cast<unsigned>(np));
    L want = v, got = v;
    part_to_end_plain(want, count, pairs[2 * k - 2], pairs[2 * k - 1]);
    LST_PART_TO_END(got.data(), count, pairs[2 * k - 2], pairs[2 * k - 1]);
    ASSERT_EQ(got, want) << "trial " << trial << " part " << k;
  }
}

TEST(Lists, RecordTables) {
  // Records of two values; insert at 2 opens a gap, at count + 1 appends.
  L t{1, 10, 2, 20, 3, 30, 0, 0, 0, 0};
  i32 n = 3;
  LST_INSERT_ROW(t.data(), 2, n, 2);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(L(t.begin(), t.begin() + 8), (L{1, 10, 2, 20, 2, 20, 3, 30}));
  LST_INSERT_ROW(t.data(), 2, n, 5);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(L(t.begin(), t.begin() + 8), (L{1, 10, 2, 20, 2, 20, 3, 30}));
  LST_DELETE_ROW(t.data(), 2, n, 1);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(L(t.begin(), t.begin() + 6), (L{2, 20, 2, 20, 3, 30}));
  LST_DELETE_ROW(t.data(), 2, n, 4);  // the last record only decrements
  EXPECT_EQ(n, 3);
  LST_DELETE_ROW(t.data(), 2, n, 5);  // past the count: nothing
  EXPECT_EQ(n, 3);

  std::vector<f64> r{1.5, 2.5, 3.5, 0.0};
  n = 3;
  LST_INSERT_ROW_F64(r.data(), 1, n, 1);
  EXPECT_EQ(r, (std::vector<f64>{1.5, 1.5, 2.5, 3.5}));
  LST_DELETE_ROW_F64(r.data(), 1, n, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::vector<f64>(r.begin(), r.begin() + 3), (std::vector<f64>{1.5, 2.5, 3.5}));

  std::vector<i8> b{1, 2, 3, 4, 0, 0, 0};
  n = 2;  // two records of two bytes
  LST_INSERT_ROW_BYTES(b.data(), 2, n, 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::vector<i8>(b.begin(), b.begin() + 6), (std::vector<i8>{1, 2, 1, 2, 3, 4}));

  L rv{1, 10, 2, 20, 3, 30, 4, 40};
  LST_REVERSE_ROWS(rv.data(), 2, 2, 4);
  EXPECT_EQ(rv, (L{1, 10, 4, 40, 3, 30, 2, 20}));
  LST_REVERSE_ROWS(rv.data(), 2, 3, 2);
  EXPECT_EQ(rv, (L{1, 10, 4, 40, 3, 30, 2, 20}));

  // Table entry T(2, 3) of a 3-row table, or the map entry; the empty mark
  // of a map reads as 0.
  const L tab{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const L map{55, 888888888};
  EXPECT_EQ(LST_CELL_OR_MAP(tab.data(), 3, map.data(), 2, 3, 0), 8);
  EXPECT_EQ(LST_CELL_OR_MAP(tab.data(), 3, map.data(), 2, 3, 1), 55);
  EXPECT_EQ(LST_CELL_OR_MAP(tab.data(), 3, map.data(), 2, 3, 2), 0);
}

// The grouped twins of the repeat searches give what the pair scans give.
TEST(ListSearch, RepeatSearchesEqualThePairScans) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    support::LatticeLists s(seed);
    const std::vector<i32> l = s.list(80 + static_cast<i32>(seed) * 9, true);
    const i32 n = static_cast<i32>(l.size());
    for (const i32 first : {1, 2, 7}) {
      for (const i32 last : {n, n - 1, std::min(n, n / 2 + 70)}) {
        i32 i1 = -1, j1 = -1, i2 = -1, j2 = -1;
        LST_FIND_REPEAT(l.data(), first, last, i1, j1);
        LST_FIND_REPEAT_plain(l.data(), first, last, i2, j2);
        ASSERT_EQ(i1, i2) << seed;
        ASSERT_EQ(j1, j2) << seed;
        LST_FIND_REPEAT_ANY(l.data(), first, last, i1, j1);
        LST_FIND_REPEAT_ANY_plain(l.data(), first, last, i2, j2);
        ASSERT_EQ(i1, i2) << seed;
        ASSERT_EQ(j1, j2) << seed;
      }
    }
    // A list without repeats: both find none.
    std::vector<i32> simple;
    for (i32 k = 1; k <= 100; ++k) simple.push_back(k);
    i32 i1 = -1, j1 = -1;
    LST_FIND_REPEAT_ANY(simple.data(), 1, 100, i1, j1);
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(j1, 0);
  }
}

}  // namespace tarvik::test_planar_lists_lists
