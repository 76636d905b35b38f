// Edge marks and pair tables of the contour Booleans, and their hash twins
// against the plain scans.
#include "overlay/contours/edge_marks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/lattice_lists.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_contours_edge_marks {

using namespace support;

namespace {

// Runs f(seed) for seeds 1..n.
template <class F>
void for_seeds(F f, std::uint32_t n = 40) {
  for (std::uint32_t seed = 1; seed <= n; ++seed) f(seed);
}

}  // namespace

TEST(EdgeMarks, SharedCommonAndDoubleEdges) {
  // A: 1 2 3 4 1; B holds 3 2 (A's 2-3 reversed) and 4 1 (the same way).
  std::vector<i32> a{1, 2, 3, 4, 1}, b{5, 3, 2, 6, 0, 4, 1};
  OVL_MARK_SHARED(a.data(), 5, b.data(), 7);
  EXPECT_EQ(a, (std::vector<i32>{1, -2, 3, 4, 1}));
  EXPECT_EQ(b, (std::vector<i32>{5, -3, 2, 6, 0, -4, 1}));

  std::vector<i32> c{1, -2, 3, 0, 5}, d{3, 2, 7};
  CB_FLIP_EDGE_MARKS(c.data(), 5);
  EXPECT_EQ(c, (std::vector<i32>{-1, 2, 3, 0, 5}));
  CB_MARK_COMMON_EDGES(c.data(), 5, d.data(), 3);  // 2-3 against 3-2
  EXPECT_EQ(c, (std::vector<i32>{-1, -2, 3, 0, 5}));
  EXPECT_EQ(d, (std::vector<i32>{-3, 2, 7}));

  std::vector<i32> e{1, 2, 3, 2, 1};
  i32 n = 0;
  CB_MARK_DOUBLE_EDGES(e.data(), 5, n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(e, (std::vector<i32>{-1, -2, -3, -2, 1}));
}

TEST(EdgeMarks, PairsDeduplicationAndTrailingZeros) {
  std::vector<i32> list{1, 2, 3, 0, 3, 2, 0, 1, 2, 4};
  std::vector<i32> pairs(2 * 10);
  i32 np = 0, flag = -1;
  OVL_SEGS_TO_PAIRS(list.data(), 10, pairs.data(), np, 9, flag);
  EXPECT_EQ(flag, 1);  // 0 + 10 > 9: nothing appended
  EXPECT_EQ(np, 0);
  OVL_SEGS_TO_PAIRS(list.data(), 10, pairs.data(), np, 10, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(np, 5);  // (1,2) (2,3) (3,2) (1,2) (2,4)
  OVL_DEDUP_PAIRS(pairs.data(), np);
  // (3,2) runs back along (2,3), the second (1,2) repeats the first.
  ASSERT_EQ(np, 3);
  std::vector<std::pair<i32, i32>> got;
  for (i32 k = 0; k < np; ++k) got.emplace_back(pairs[2 * k], pairs[2 * k + 1]);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::pair<i32, i32>>{{1, 2}, {2, 3}, {2, 4}}));

  std::vector<i32> z{4, 0, 5, 0, 0};
  i32 count = 5;
  CB_TRIM_TRAILING_ZEROS(z.data(), count);
  EXPECT_EQ(count, 3);
  std::vector<i32> zeros{0, 0};
  count = 2;
  CB_TRIM_TRAILING_ZEROS(zeros.data(), count);
  EXPECT_EQ(count, 0);
}

TEST(EdgeMarks, EdgeMarksAndPairsEqualThePlainScans) {
  for_seeds([](std::uint32_t seed) {
    LatticeScene s(seed, 300, 280);
    std::mt19937 rng(seed);
    // Some entries carry marks already.
    for (auto* l : {&s.a, &s.b}) {
      for (auto& e : *l)
        if (e != 0 && rng() % 7 == 0) e = -e;
    }
    const i32 na = static_cast<i32>(s.a.size()), nb = static_cast<i32>(s.b.size());
    // The lists as they are, and with point numbers far beyond their
    // lengths.
    auto far = [](std::vector<i32> l) {
      for (auto& e : l)
        if (e != 0) e = e > 0 ? e + 1500000000 : e - 1500000000;
      return l;
    };
    using Marks = void (*)(i32*, i32, i32*, i32);
    // The common marking's count: the same from both.
    static i32 common_found[2];
    const std::pair<Marks, Marks> twins[] = {
        {OVL_MARK_SHARED, OVL_MARK_SHARED_plain},
        {[](i32* a, i32 n, i32* b, i32 m) { common_found[0] = CB_MARK_COMMON_EDGES(a, n, b, m); },
         [](i32* a, i32 n, i32* b, i32 m) {
           common_found[1] = CB_MARK_COMMON_EDGES_plain(a, n, b, m);
         }}};
    std::vector<i32> a1, a2, b1, b2;
    for (const auto& [fast, plain] : twins) {
      for (const bool wide : {false, true}) {
        a1 = a2 = wide ? far(s.a) : s.a;
        b1 = b2 = wide ? far(s.b) : s.b;
        fast(a1.data(), na, b1.data(), nb);
        plain(a2.data(), na, b2.data(), nb);
        ASSERT_EQ(a1, a2) << seed << (wide ? ", far numbers" : "");
        ASSERT_EQ(b1, b2) << seed << (wide ? ", far numbers" : "");
        ASSERT_EQ(common_found[0], common_found[1]) << seed;
      }
    }

    a1 = a2 = s.a;
    i32 n1 = 0, n2 = 0;
    CB_MARK_DOUBLE_EDGES(a1.data(), na, n1);
    CB_MARK_DOUBLE_EDGES_plain(a2.data(), na, n2);
    ASSERT_EQ(n1, n2) << seed;
    ASSERT_EQ(a1, a2) << seed;

    std::vector<i32> p1(2 * static_cast<size_t>(na + nb)), p2;
    i32 np1 = 0, flag = 0;
    OVL_SEGS_TO_PAIRS(s.a.data(), na, p1.data(), np1, na + nb, flag);
    OVL_SEGS_TO_PAIRS(s.b.data(), nb, p1.data(), np1, na + nb, flag);
    p2 = p1;
    i32 np2 = np1;
    OVL_DEDUP_PAIRS(p1.data(), np1);
    OVL_DEDUP_PAIRS_plain(p2.data(), np2);
    ASSERT_EQ(np1, np2) << seed;
    ASSERT_EQ(p1, p2) << seed;

    // The pairs of the far numbers (spread too wide to bucket by point), and
    // pairs round a hub point held by a hundred of them, its spokes repeated
    // or reversed at random.
    const std::vector<i32> fa = far(s.a), fb = far(s.b);
    np1 = 0;
    OVL_SEGS_TO_PAIRS(fa.data(), na, p1.data(), np1, na + nb, flag);
    OVL_SEGS_TO_PAIRS(fb.data(), nb, p1.data(), np1, na + nb, flag);
    std::vector<i32> hub;
    for (i32 k = 0; k < 300; ++k) {
      const i32 spoke = 2 + static_cast<i32>(rng() % 100);
      if (rng() % 2 == 0) {
        hub.insert(hub.end(), {1, spoke});
      } else {
        hub.insert(hub.end(), {spoke, 1});
      }
    }
    for (std::vector<i32>* q : {&p1, &hub}) {
      std::vector<i32> q2 = *q;
      i32 nq1 = q == &p1 ? np1 : static_cast<i32>(hub.size() / 2), nq2 = nq1;
      OVL_DEDUP_PAIRS(q->data(), nq1);
      OVL_DEDUP_PAIRS_plain(q2.data(), nq2);
      ASSERT_EQ(nq1, nq2) << seed;
      ASSERT_EQ(*q, q2) << seed;
    }
  });
}

// The shared and common marks on lists of long runs of numbers stepping
// one up or down (the points of A set a range at a time), marked at random
// or in stretches, zeros between parts, runs across 64-number words or
// within one; B holds stretches of A's edges run the same way or back, its
// own numbers and single points of A: against the plain scans.
TEST(EdgeMarks, SharedMarksOfListsOfNumberRunsEqualThePlainScans) {
  i32 marked = 0;
  for_seeds(
      [&](std::uint32_t seed) {
        std::mt19937 rng(seed);
        auto run = [&](std::vector<i32>& l, i32 from, i32 len, bool down) {
          const bool stretch_marked = rng() % 4 == 0;
          for (i32 k = 0; k < len; ++k) {
            const i32 v = down ? from - k : from + k;
            l.push_back(stretch_marked || rng() % 9 == 0 ? -v : v);
          }
        };
        std::vector<i32> a, b;
        i32 next = 1 + static_cast<i32>(rng() % 200);
        for (i32 r = 0; r < 12; ++r) {
          if (!a.empty() && rng() % 3 == 0) a.push_back(0);
          const i32 len = 1 + static_cast<i32>(rng() % (rng() % 2 == 0 ? 6 : 150));
          const bool down = rng() % 3 == 0;
          run(a, down ? next + len - 1 : next, len, down);
          next += len + static_cast<i32>(rng() % 3);
        }
        const i32 top = next;
        for (i32 r = 0; r < 12; ++r) {
          if (!b.empty() && rng() % 3 == 0) b.push_back(0);
          const i32 kind = static_cast<i32>(rng() % 3);
          if (kind == 0) {
            // B's own numbers.
            run(b, top + 1 + static_cast<i32>(rng() % 500), 1 + static_cast<i32>(rng() % 40),
                false);
          } else {
            // A stretch of A's entries, as A runs it or back.
            const size_t at = rng() % a.size();
            const size_t len = std::min<size_t>(a.size() - at, 1 + rng() % 30);
            std::vector<i32> piece(a.begin() + static_cast<std::ptrdiff_t>(at),
                                   a.begin() + static_cast<std::ptrdiff_t>(at + len));
            for (auto& e : piece) e = rng() % 5 == 0 ? -std::abs(e) : std::abs(e);
            if (kind == 2) std::reverse(piece.begin(), piece.end());
            b.insert(b.end(), piece.begin(), piece.end());
          }
        }
        if (a.size() < 2 || b.size() < 64) return;
        const i32 na = static_cast<i32>(a.size()), nb = static_cast<i32>(b.size());
        std::vector<i32> a1 = a, a2 = a, b1 = b, b2 = b;
        OVL_MARK_SHARED(a1.data(), na, b1.data(), nb);
        OVL_MARK_SHARED_plain(a2.data(), na, b2.data(), nb);
        ASSERT_EQ(a1, a2) << seed;
        ASSERT_EQ(b1, b2) << seed;
        marked += a1 != a || b1 != b ? 1 : 0;
        a1 = a2 = a;
        b1 = b2 = b;
        const i32 n1 = CB_MARK_COMMON_EDGES(a1.data(), na, b1.data(), nb);
        const i32 n2 = CB_MARK_COMMON_EDGES_plain(a2.data(), na, b2.data(), nb);
        ASSERT_EQ(n1, n2) << seed;
        ASSERT_EQ(a1, a2) << seed;
        ASSERT_EQ(b1, b2) << seed;
      },
      400);
  EXPECT_GT(marked, 200);
}

// The flip negates exactly the entries that start an edge (a point or a
// mark followed by one): lists of every length up to 40 and longer ones,
// entries 0, points and marks at random, in runs, and the largest numbers,
// against the entry-by-entry reading.
TEST(EdgeMarks, FlipOfEdgeMarksEqualsTheEntryByEntryReading) {
  for_seeds(
      [](std::uint32_t seed) {
        std::mt19937 rng(seed);
        const i32 count = seed <= 40 ? static_cast<i32>(seed) : static_cast<i32>(rng() % 3000);
        std::vector<i32> l(static_cast<size_t>(count) + 1);
        for (i32 i = 0; i < count;) {
          // A run of one kind: 0, points, marks, or either at random.
          const i32 len = 1 + static_cast<i32>(rng() % 12), kind = static_cast<i32>(rng() % 4);
          for (i32 k = 0; k < len && i < count; ++k, ++i) {
            i32 v = rng() % 50 == 0 ? INT32_MAX : 1 + static_cast<i32>(rng() % 1000);
            const bool mark = kind == 2 || (kind == 3 && rng() % 2 == 0);
            l[static_cast<size_t>(i)] = kind == 0 ? 0 : mark ? -v : v;
          }
        }
        // Past the count: never read nor written.
        l[static_cast<size_t>(count)] = 12345;
        std::vector<i32> want = l;
        for (i32 i = 0; i + 1 < count; ++i)
          if (l[static_cast<size_t>(i)] != 0 && l[static_cast<size_t>(i) + 1] != 0)
            want[static_cast<size_t>(i)] = -l[static_cast<size_t>(i)];
        CB_FLIP_EDGE_MARKS(l.data(), count);
        ASSERT_EQ(l, want) << seed;
      },
      400);
}

// The pair table the unbalanced-edge test leaves ready is that of the kept
// edges of A, then of B, in list order, deduplicated: lists of runs of
// consecutive numbers, kept or marked, of every length, parts between 0s
// (doubled, or at the ends), all points at one place so that no edge is
// decided by its side. Where the pair room runs out, or an entry INT32_MIN
// follows a kept point, no table is left and the pairs before are those
// written in order, nothing past them.
TEST(EdgeMarks, KeptPairsOfLongRunsAreTheKeptEdgesInListOrder) {
  i32 ready_seen = 0, full_seen = 0;
  for_seeds(
      [&](std::uint32_t seed) {
        std::mt19937 rng(seed);
        i32 next = 1;
        auto list = [&] {
          std::vector<i32> l;
          if (rng() % 4 == 0) l.push_back(0);
          const i32 parts = 1 + static_cast<i32>(rng() % 5);
          for (i32 p = 0; p < parts; ++p) {
            if (p > 0) {
              l.push_back(0);
              if (rng() % 4 == 0) l.push_back(0);
            }
            const i32 first = next;
            const i32 runs = 1 + static_cast<i32>(rng() % 8);
            for (i32 r = 0; r < runs; ++r) {
              const i32 len = 1 + static_cast<i32>(rng() % (rng() % 2 == 0 ? 5 : 40));
              const bool mark = rng() % 2 == 0;
              for (i32 k = 0; k < len; ++k) {
                const i32 v = next++;
                l.push_back(mark || rng() % 30 == 0 ? -v : v);
              }
            }
            // Closed or open, its last entry marked or not.
            if (rng() % 3 != 0) l.push_back(rng() % 2 == 0 ? first : -first);
          }
          if (rng() % 4 == 0) l.push_back(0);
          return l;
        };
        std::vector<i32> a = list(), b = list();
        if (seed % 5 == 0) {
          // An entry without an absolute value after a kept point.
          std::vector<i32>& l = seed % 10 == 0 ? a : b;
          for (size_t k = l.size() / 2; k + 1 < l.size(); ++k) {
            if (l[k] > 0) {
              l[k + 1] = INT32_MIN;
              break;
            }
          }
        }
        const i32 na = static_cast<i32>(a.size()), nb = static_cast<i32>(b.size());
        if (na < 2 || nb < 2 || na + nb < 64) return;
        // The kept edges in order, up to the first INT32_MIN after a point.
        std::vector<i32> want;
        i32 want_a = 0;
        bool stops = false;
        for (const std::vector<i32>* l : {&a, &b}) {
          for (size_t i = 0; i + 1 < l->size() && !stops; ++i) {
            const i32 s = (*l)[i], t = (*l)[i + 1];
            if (s <= 0 || t == 0) continue;
            if (t == INT32_MIN) {
              stops = true;
              break;
            }
            want.insert(want.end(), {s, std::abs(t)});
          }
          if (l == &a) want_a = static_cast<i32>(want.size() / 2);
        }
        const i32 nwant = static_cast<i32>(want.size() / 2);
        PlanePoints pt;
        for (i32 k = 1; k < next; ++k) pt.add(seed % 2 == 0 ? 0.0 : 5e5, seed % 2 == 0 ? 0.0 : 5e6);
        for (const i32 cap : {nwant + 3, nwant, nwant - 1, nwant / 2, 3}) {
          if (cap < 0) continue;
          std::vector<i32> a1 = a, b1 = b, pairs(2 * static_cast<size_t>(cap) + 8, 7777777);
          i32 ready = 0, ready_a = 0;
          CB_DROP_UNBALANCED_EDGES(pt.p(), 2, 1, 2, next - 1, a1.data(), na, b1.data(), nb, -1,
                                   pairs.data(), cap, ready, ready_a);
          ASSERT_EQ(a1, a) << seed;
          ASSERT_EQ(b1, b) << seed;
          if (stops || nwant > cap) {
            ++full_seen;
            ASSERT_EQ(ready, -1) << seed << " " << cap;
            const i32 written = std::min(nwant, cap);
            ASSERT_TRUE(std::equal(want.begin(), want.begin() + 2 * written, pairs.begin()))
                << seed << " " << cap;
            ASSERT_TRUE(std::all_of(pairs.begin() + 2 * written, pairs.end(),
                                    [](i32 e) { return e == 7777777; }))
                << seed << " " << cap;
          } else {
            ++ready_seen;
            std::vector<i32> d = want;
            i32 nd = nwant;
            OVL_DEDUP_PAIRS_plain(d.data(), nd);
            ASSERT_EQ(ready, nd) << seed;
            ASSERT_EQ(ready_a, want_a) << seed;
            ASSERT_TRUE(std::equal(d.begin(), d.begin() + 2 * nd, pairs.begin())) << seed;
          }
        }
      },
      300);
  EXPECT_GT(ready_seen, 100);
  EXPECT_GT(full_seen, 100);
}

// An edge that its own list runs back along: both copies marked, each
// copy paired once, in list order; marked edges, breaks and edges of one
// point take no part. Then lists long enough for the key groups, of few
// point numbers so that edges come back often, some entries marked and some
// zero, against the plain scan.
TEST(EdgeMarks, BackEdgesOfOneList) {
  struct Case {
    std::vector<i32> in, want;
  };
  const Case cases[] = {
      // A spike 2 -> 3 -> 2 on a ring: both of its edges.
      {{1, 2, 3, 2, 4, 1}, {1, -2, -3, 2, 4, 1}},
      // 2 -> 3 three times and 3 -> 2 once: the first 2 -> 3 with the 3 -> 2.
      {{2, 3, 0, 2, 3, 2, 3}, {-2, 3, 0, 2, -3, 2, 3}},
      // The reverse marked already, or across a break: nothing.
      {{2, 3, -3, 2}, {2, 3, -3, 2}},
      {{2, 3, 0, 3, 0, 2}, {2, 3, 0, 3, 0, 2}},
      // A marked edge does not pair; an edge whose end is marked (the next
      // edge's mark) does.
      {{3, 2, 0, -2, 3}, {3, 2, 0, -2, 3}},
      {{2, -3, 0, 3, 2}, {-2, -3, 0, -3, 2}},
      // An edge of one point is its own reverse: left.
      {{4, 4, 4}, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    for (const bool plain : {false, true}) {
      std::vector<i32> l = c.in;
      const i32 pairs = (plain ? CB_MARK_BACK_EDGES_plain : CB_MARK_BACK_EDGES)(
          l.data(), static_cast<i32>(l.size()));
      EXPECT_EQ(l, c.want) << (plain ? "plain" : "fast");
      // Each pair marked turns two entries.
      i32 turned = 0;
      for (size_t k = 0; k < l.size(); ++k) turned += l[k] != c.in[k] ? 1 : 0;
      EXPECT_EQ(2 * pairs, turned) << (plain ? "plain" : "fast");
    }
  }
  for_seeds([](std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<i32> l;
    const i32 m = 64 + static_cast<i32>(rng() % 400);
    for (i32 k = 0; k < m; ++k) {
      const std::uint32_t u = rng() % 40;
      i32 e = u == 0 ? 0 : 1 + static_cast<i32>(rng() % 12);
      if (e != 0 && rng() % 6 == 0) e = -e;
      l.push_back(e);
    }
    std::vector<i32> plain = l;
    CB_MARK_BACK_EDGES(l.data(), m);
    CB_MARK_BACK_EDGES_plain(plain.data(), m);
    ASSERT_EQ(l, plain) << seed;
  });
}

// Lists as the noding leaves them: rings of points held once, closed by
// their first point, with here and there a spike there and back, a ring of
// two points, a spike across a ring's closing point, or an edge run back
// along far later, some entries marked: the fast marking (which groups only
// the edges with a point held twice) equals the plain scan.
TEST(EdgeMarks, BackEdgesOfRingListsEqualThePlainScan) {
  i32 marked_total = 0;
  for_seeds([&](std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<i32> l;
    i32 next = 1 + static_cast<i32>(rng() % 1000);
    const i32 parts = 1 + static_cast<i32>(rng() % 6);
    for (i32 p = 0; p < parts; ++p) {
      if (p > 0) l.push_back(0);
      const std::uint32_t kind = rng() % 5;
      if (kind == 0) {
        // A ring of two points: a, c, a.
        l.insert(l.end(), {next, next + 1, next});
        next += 2;
        continue;
      }
      const i32 first = next++;
      const i32 len = 3 + static_cast<i32>(rng() % 120);
      l.push_back(first);
      for (i32 k = 1; k < len; ++k) {
        const i32 v = next++;
        l.push_back(v);
        if (rng() % 17 == 0) l.insert(l.end(), {next++, v});  // a spike v -> t -> v
        if (rng() % 29 == 0 && l.size() > 4) {
          // A back edge of an earlier edge of the list, later on.
          const size_t at = rng() % (l.size() - 2);
          if (l[at] != 0 && l[at + 1] != 0) {
            l.insert(l.end(), {std::abs(l[at + 1]), std::abs(l[at])});
            l.push_back(next++);
          }
        }
      }
      if (kind == 1) {
        // A spike across the closing point: ... s, first, s, ... as the
        // first and last edges.
        l.insert(l.end(), {l[l.size() - len + 1]});
      }
      l.push_back(first);
    }
    for (i32& e : l)
      if (e != 0 && rng() % 11 == 0) e = -e;
    const i32 m = static_cast<i32>(l.size());
    const std::vector<i32> before = l;
    std::vector<i32> plain = l;
    const i32 pairs = CB_MARK_BACK_EDGES(l.data(), m);
    const i32 plain_pairs = CB_MARK_BACK_EDGES_plain(plain.data(), m);
    ASSERT_EQ(l, plain) << seed;
    i32 turned = 0;
    for (size_t k = 0; k < l.size(); ++k) turned += l[k] != before[k] ? 1 : 0;
    ASSERT_EQ(pairs, plain_pairs) << seed;
    ASSERT_EQ(2 * pairs, turned) << seed;
    marked_total += turned;
  });
  EXPECT_GT(marked_total, 0);
}

// Lists of runs of point numbers stepping one up or one down (a ring's
// points in number order, either way round), long and short, some closed by
// their first point, some running down to point 1 before a 0, with single
// points between, rings of two points, zeros doubled or at the ends, some
// entries marked. The runs' numbers spread apart, every point held once or
// with a spike or two there and back from a point of a run (often at a
// point whose number starts or ends a 64-bit word, or at a run's end), or
// over a few hundred (points held twice within runs and at the parts'
// ends): the fast marking (whose test of points held twice takes such runs
// as ranges) equals the plain scan, marking in some lists and not in others.
TEST(EdgeMarks, BackEdgesOfListsOfNumberRunsEqualThePlainScan) {
  i32 lists_marked = 0, lists_unmarked = 0;
  for_seeds(
      [&](std::uint32_t seed) {
        std::mt19937 rng(seed);
        const bool spread = rng() % 3 != 0;
        std::vector<i32> l;
        if (rng() % 4 == 0) l.push_back(0);
        i32 base = 1;
        const size_t target = 64 + rng() % 300;
        while (l.size() < target) {
          if (!l.empty() && l.back() != 0) l.push_back(0);
          if (rng() % 8 == 0) l.push_back(0);
          const std::uint32_t kind = rng() % 6;
          const i32 len = kind == 0 ? 1 + static_cast<i32>(rng() % 8)
                          : rng() % 4 == 0
                              ? 60 + static_cast<i32>(rng() % 150)
                              : static_cast<i32>(rng() % 40) + (rng() % 3 == 0 ? 14 : 1);
          const i32 start = spread ? base + len : 1 + static_cast<i32>(rng() % 300) + len;
          base = start + len + 1;
          const size_t part = l.size();
          if (kind == 1) {
            l.insert(l.end(), {start, start + 1, start});  // a ring of two points
            continue;
          }
          const bool down = rng() % 2 == 0;
          for (i32 k = 0; k < len; ++k) {
            l.push_back(down ? start - k : start + k);
            if (!spread && rng() % 25 == 0) l.push_back(1 + static_cast<i32>(rng() % 300));
          }
          if (kind == 2 && down) {
            // On down to point 1, the part's last entry.
            for (i32 v = start - len; v >= 1; --v) l.push_back(v);
          } else if (kind >= 3 && l.size() - part >= 3) {
            l.push_back(l[part]);  // closed by its first point
          }
        }
        if (rng() % 4 == 0) l.push_back(0);
        if (spread) {
          // Spikes v -> t -> v of fresh points t after entries v followed by
          // a point: at a word's first or last number, or a run's end, or
          // anywhere.
          const i32 spikes = static_cast<i32>(rng() % 3);
          for (i32 k = 0; k < spikes; ++k) {
            std::vector<size_t> at, edge_of_word, run_end;
            for (size_t t = 0; t + 1 < l.size(); ++t) {
              if (l[t] == 0 || l[t + 1] == 0) continue;
              at.push_back(t);
              if (l[t] % 64 == 63 || l[t] % 64 == 0) edge_of_word.push_back(t);
              if (t == 0 || l[t - 1] == 0 || t + 2 >= l.size() || l[t + 2] == 0 ||
                  std::abs(l[t + 1] - l[t]) != 1 || std::abs(l[t] - l[t - 1]) != 1)
                run_end.push_back(t);
            }
            const std::uint32_t how = rng() % 3;
            const std::vector<size_t>& from = how == 0 && !edge_of_word.empty() ? edge_of_word
                                              : how == 1 && !run_end.empty()    ? run_end
                                                                                : at;
            if (from.empty()) break;
            const size_t t = from[rng() % from.size()];
            const i32 v = l[t];
            l.insert(l.begin() + static_cast<std::ptrdiff_t>(t) + 1, {base++, v});
          }
        }
        for (i32& e : l)
          if (e != 0 && rng() % 5 == 0) e = -e;
        const i32 m = static_cast<i32>(l.size());
        std::vector<i32> plain = l;
        const i32 pairs = CB_MARK_BACK_EDGES(l.data(), m);
        const i32 plain_pairs = CB_MARK_BACK_EDGES_plain(plain.data(), m);
        ASSERT_EQ(l, plain) << seed;
        ASSERT_EQ(pairs, plain_pairs) << seed;
        (pairs > 0 ? lists_marked : lists_unmarked) += 1;
      },
      600);
  EXPECT_GT(lists_marked, 0);
  EXPECT_GT(lists_unmarked, 0);
}

// Entries INT32_MIN are no point numbers and pair with nothing, in a short
// list and in one long enough (2^25 entries) that its largest magnitude
// would pass the bit table's bound.
TEST(EdgeMarks, BackEdgesPassOverEntriesWithoutAMagnitude) {
  constexpr i32 kMin = std::numeric_limits<i32>::min();
  for (const i32 count : {70, 1 << 25}) {
    std::vector<i32> l(static_cast<size_t>(count), 0);
    const std::vector<i32> head = {5, 6, 5, 0, 7, kMin, 7, 0, kMin, 8, kMin};
    std::copy(head.begin(), head.end(), l.begin());
    l[static_cast<size_t>(count) - 3] = 9;
    l[static_cast<size_t>(count) - 2] = kMin;
    l[static_cast<size_t>(count) - 1] = 9;
    std::vector<i32> want = l;
    want[0] = -5;
    want[1] = -6;
    for (const bool plain : {false, true}) {
      std::vector<i32> got = l;
      (plain ? CB_MARK_BACK_EDGES_plain : CB_MARK_BACK_EDGES)(got.data(), count);
      EXPECT_TRUE(got == want) << count << (plain ? " plain" : " fast");
    }
  }
}

// The kept edges of a difference that do not close: A is the clockwise
// ring 1 (0,0), 2 (0,10), 3 (4,10), 8 (4.4,8), 4 (5,5), 9 (5.6,8), 5
// (6,10), 6 (10,10), 7 (10,0) with a notch down to 4, keeping only the
// notch's tip 8 -> 4 -> 9; B's reversed list keeps 8 -> 9 -> 10 (5,12) -> 8.
// Points 8 and 9 are held by three edges each: B's 8 -> 9 runs across the
// notch, outside A by the side test at both of its ends (A's edges 3 -> 8
// -> 4 and 4 -> 9 -> 5), and goes; so it does with A given anticlockwise
// (its inside then on the left). Where A's notch is kept whole instead of
// B's edge, nothing is held oddly and nothing goes; B running along A's 8
// -> 4 -> 9 holds those edges twice, which the pair table keeps once:
// nothing goes either. The intersection (A's edges dropped outside B):
// with B the clockwise triangle 8 -> 9 -> 11 (5,2), whose edges 9 -> 11 ->
// 8 lie inside A about the notch's tip that lies inside B, B's 8 -> 9
// across the notch goes as before; with the two swapped (the triangle as
// A), A's 8 -> 9 goes, outside B, where the difference's side (inside B)
// keeps it and drops nothing. Two squares 1 2 6 7 and 7 6 12 (20,10) 13
// (20,0) sharing the side 6 - 7, each keeping its copy of it (the
// intersection's open chain): held twice, nothing goes. Then random lists
// over a few points at random places, some entries marked, some zero,
// every ring closed, the point numbers small or spread, fast against plain.
TEST(EdgeMarks, UnbalancedEdgesDecidedByTheirSideAtTheirEnds) {
  PlanePoints pt;
  for (const auto& [x, y] : {std::pair{0.0, 0.0},
                             {0.0, 10.0},
                             {4.0, 10.0},
                             {5.0, 5.0},
                             {6.0, 10.0},
                             {10.0, 10.0},
                             {10.0, 0.0},
                             {4.4, 8.0},
                             {5.6, 8.0},
                             {5.0, 12.0},
                             {5.0, 2.0},
                             {20.0, 10.0},
                             {20.0, 0.0}})
    pt.add(x, y);
  struct Case {
    i32 drop_a;  // 1 the difference, -1 the intersection
    std::vector<i32> a, b, want_a, want_b;
  };
  const std::vector<i32> a_tip = {-1, -2, -3, 8, 4, -9, -5, -6, -7, 1};
  const std::vector<i32> a_tip_anticlockwise = {-1, -7, -6, -5, 9, 4, -8, -3, -2, 1};
  const std::vector<i32> triangle = {8, 9, 11, 8}, triangle_cut = {-8, 9, 11, 8};
  const std::vector<i32> square_a = {-1, -2, 6, -7, 1}, square_b = {7, -6, -12, -13, 7};
  const Case cases[] = {
      {1, a_tip, {8, 9, 10, 8}, a_tip, {-8, 9, 10, 8}},
      {1, a_tip_anticlockwise, {8, 9, 10, 8}, a_tip_anticlockwise, {-8, 9, 10, 8}},
      {1, a_tip, {-8, 9, 10, 8}, a_tip, {-8, 9, 10, 8}},
      {1, a_tip, {8, 4, 9, 10, 8}, a_tip, {8, 4, 9, 10, 8}},
      {-1, a_tip, triangle, a_tip, triangle_cut},
      {-1, a_tip_anticlockwise, triangle, a_tip_anticlockwise, triangle_cut},
      {-1, triangle, a_tip, triangle_cut, a_tip},
      {1, triangle, a_tip, triangle, a_tip},
      {-1, square_a, square_b, square_a, square_b},
  };
  for (const Case& c : cases) {
    for (const bool plain : {false, true}) {
      std::vector<i32> a = c.a, b = c.b, pairs(64);
      i32 ready = 0, ready_a = 0;
      if (plain) {
        CB_DROP_UNBALANCED_EDGES_plain(pt.p(), 2, 1, 2, a.data(), static_cast<i32>(a.size()),
                                       b.data(), static_cast<i32>(b.size()), c.drop_a, pairs.data(),
                                       32, ready, ready_a);
      } else {
        CB_DROP_UNBALANCED_EDGES(pt.p(), 2, 1, 2, 13, a.data(), static_cast<i32>(a.size()),
                                 b.data(), static_cast<i32>(b.size()), c.drop_a, pairs.data(), 32,
                                 ready, ready_a);
      }
      EXPECT_EQ(a, c.want_a) << (plain ? "plain" : "fast");
      EXPECT_EQ(b, c.want_b) << (plain ? "plain" : "fast");
    }
  }
  i32 changed_by[2] = {0, 0}, left_ready = 0;
  for_seeds([&](std::uint32_t seed) {
    std::mt19937 rng(seed);
    // Odd seeds number the points from 100,001 on: too spread for the bit
    // per point number, the ends are grouped instead.
    const i32 base = seed % 2 == 1 ? 100000 : 0;
    PlanePoints rp;
    for (i32 k = 0; k < base; ++k) rp.add(0.0, 0.0);
    for (i32 k = 0; k < 16; ++k)
      rp.add(static_cast<f64>(rng() % 1000) / 100.0, static_cast<f64>(rng() % 1000) / 100.0);
    auto list = [&] {
      std::vector<i32> l;
      const i32 rings = 4 + static_cast<i32>(rng() % 8);
      for (i32 r = 0; r < rings; ++r) {
        if (!l.empty()) l.push_back(0);
        const i32 first = base + 1 + static_cast<i32>(rng() % 16);
        l.push_back(first);
        for (i32 k = 2 + static_cast<i32>(rng() % 12); k > 0; --k) {
          i32 v = 1 + static_cast<i32>(rng() % 16);
          if (base + v == std::abs(l.back())) v = v % 16 + 1;
          l.push_back(rng() % 3 == 0 ? -(base + v) : base + v);
        }
        l.push_back(first);
      }
      return l;
    };
    const std::vector<i32> a0 = list(), b0 = list();
    std::vector<i32> a = a0, b = b0, pa = a0, pb = b0;
    const i32 cap = static_cast<i32>(a0.size() + b0.size());
    std::vector<i32> pairs(4 * static_cast<size_t>(cap)), plain_pairs = pairs;
    i32 ready = 0, ready_a = 0, plain_ready = 0, plain_ready_a = 0;
    // The difference's side for A's edges, or the intersection's.
    const i32 drop_a = (seed / 2) % 2 == 0 ? 1 : -1;
    CB_DROP_UNBALANCED_EDGES(rp.p(), 2, 1, 2, base + 16, a.data(), static_cast<i32>(a.size()),
                             b.data(), static_cast<i32>(b.size()), drop_a, pairs.data(), cap, ready,
                             ready_a);
    CB_DROP_UNBALANCED_EDGES_plain(rp.p(), 2, 1, 2, pa.data(), static_cast<i32>(pa.size()),
                                   pb.data(), static_cast<i32>(pb.size()), drop_a,
                                   plain_pairs.data(), cap, plain_ready, plain_ready_a);
    ASSERT_EQ(a, pa) << seed;
    ASSERT_EQ(b, pb) << seed;
    // A table left ready is the same from both, and the one the assembly
    // makes of the lists as cut.
    ASSERT_EQ(ready, plain_ready) << seed;
    if (ready >= 0) {
      ++left_ready;
      ASSERT_EQ(ready_a, plain_ready_a) << seed;
      ASSERT_TRUE(std::equal(pairs.begin(), pairs.begin() + 2 * ready, plain_pairs.begin()))
          << seed;
      std::vector<i32> ca = a, cb = b, own(pairs.size());
      i32 na = static_cast<i32>(ca.size()), nb = static_cast<i32>(cb.size()), flag = 0, nown = 0;
      ca.resize(3 * ca.size());
      cb.resize(3 * cb.size());
      LST_CUT_MARKED_EDGES(ca.data(), na, static_cast<i32>(ca.size()), flag);
      ASSERT_EQ(flag, 0);
      LST_CUT_MARKED_EDGES(cb.data(), nb, static_cast<i32>(cb.size()), flag);
      ASSERT_EQ(flag, 0);
      OVL_SEGS_TO_PAIRS(ca.data(), na, own.data(), nown, 2 * cap, flag);
      ASSERT_EQ(nown, ready_a) << seed;
      OVL_SEGS_TO_PAIRS(cb.data(), nb, own.data(), nown, 2 * cap, flag);
      ASSERT_EQ(flag, 0);
      OVL_DEDUP_PAIRS(own.data(), nown);
      ASSERT_EQ(nown, ready) << seed;
      ASSERT_TRUE(std::equal(own.begin(), own.begin() + 2 * ready, pairs.begin())) << seed;
    }
    changed_by[drop_a > 0 ? 0 : 1] += a != a0 || b != b0 ? 1 : 0;
  });
  EXPECT_GT(changed_by[0], 0);
  EXPECT_GT(changed_by[1], 0);
  EXPECT_GT(left_ready, 0);
}

// The other list's copy of an edge a list runs there and back, its two
// copies marked as a pair. Points: 1 (0,0), 2 (0,1), 3 (0,2), 4 (0,4),
// 5 (4,4), 6 (4,0), 7 (1,1), 8 (1,2), 9 (-1,1), 10 (-1,2), 11 (2,0),
// 12 (2,4), 13 (-1,0), 14 (-1,3), 15 (-0.5,1), at the origin and moved to
// national-grid coordinates.
// - X the square 1 2 3 4 5 6 with the anticlockwise hole 2 7 8 3 on its
//   left side x = 0 (its 2 -> 3 and the hole's 3 -> 2 marked): beside
//   x = 0 lie the outside (x < 0) and the hole, no part of X, at both ends
//   (at 2 the edges 1 -> 2 and 2 -> 7 leave it between south and east, at
//   3 the edges 8 -> 3 and 3 -> 4 between north and east). Y the hole as a
//   clockwise ring: its copy 2 -> 3 goes. The same with X's rings the
//   other way round (its inside on the left, by its signed area).
// - X two clockwise rectangles [0,2]x[0,4] and [2,4]x[0,4] sharing the
//   side x = 2 (11 - 12), each copy marked: X on both sides (at 11 the
//   edges 6 -> 11 -> 1 run straight west, 12 north of it on the right).
//   Y the right rectangle: its copy stays.
// - X the square with a spike 2 -> 9 -> 2 out of its left side: at 2 the
//   edges 1 -> 2 -> 3 run north, 9 west of them on the left, outside; at
//   the tip 9 no other edge, undecided. Y [-1,0]x[1,2] (9 10 3 2, its
//   side 2 -> 9 along the spike): that copy goes. The spike noded at 15
//   (-0.5,1), Y the triangle 9 13 15 along its outer piece 15 -> 9: at 15
//   the spike goes on to 2 and back, the reading moves on to 2: it goes.
// - The hole case with a triangle 2 13 9 touching X at 2: 2 undecided
//   (four other edges), 3 still decides, the copy goes; with a second
//   triangle 3 10 14 touching at 3 too, neither end decides: it stays.
// - Nothing where one of X's copies is not marked, where X runs the edge a
//   third time, where Y's copy is marked already, or where X names a point
//   beyond the table (99, or an entry without a point number) elsewhere.
TEST(EdgeMarks, CopiesAlongAnEdgeRunThereAndBackGoWhereTheListLiesOnNeitherSide) {
  struct Case {
    std::vector<i32> x, y, want_y;
  };
  const std::vector<i32> hole = {1, -2, 3, 4, 5, 6, 1, 0, 2, 7, 8, -3, 2};
  const std::vector<i32> hole_back = {1, 6, 5, 4, -3, 2, 1, 0, -2, 3, 8, 7, 2};
  const std::vector<i32> hole_y = {2, 3, 8, 7, 2}, hole_y_cut = {-2, 3, 8, 7, 2};
  auto with = [](std::vector<i32> l, const std::vector<i32>& ring) {
    l.push_back(0);
    l.insert(l.end(), ring.begin(), ring.end());
    return l;
  };
  const Case cases[] = {
      {hole, hole_y, hole_y_cut},
      {hole_back, hole_y, hole_y_cut},
      {{1, 4, -12, 11, 1, 0, -11, 12, 5, 6, 11}, {11, 12, 5, 6, 11}, {11, 12, 5, 6, 11}},
      {{1, -2, -9, 2, 3, 4, 5, 6, 1}, {9, 10, 3, 2, 9}, {9, 10, 3, -2, 9}},
      {{1, -2, -15, -9, -15, 2, 3, 4, 5, 6, 1}, {9, 13, 15, 9}, {9, 13, -15, 9}},
      {with(hole, {2, 13, 9, 2}), hole_y, hole_y_cut},
      {with(with(hole, {2, 13, 9, 2}), {3, 10, 14, 3}), hole_y, hole_y},
      {{1, 2, 3, 4, 5, 6, 1, 0, 2, 7, 8, -3, 2}, hole_y, hole_y},
      {with(hole, {9, 10, 3, 2, 9}), hole_y, hole_y},
      {hole, hole_y_cut, hole_y_cut},
      {with(hole, {9, 99, 10, 9}), hole_y, hole_y},
      {with(hole, {9, std::numeric_limits<i32>::min(), 10, 9}), hole_y, hole_y},
  };
  const f64 xy[][2] = {{0, 0},  {0, 1},  {0, 2}, {0, 4}, {4, 4},  {4, 0},  {1, 1},   {1, 2},
                       {-1, 1}, {-1, 2}, {2, 0}, {2, 4}, {-1, 0}, {-1, 3}, {-0.5, 1}};
  for (const bool national : {false, true}) {
    PlanePoints pt;
    for (const auto& [x, y] : xy) pt.add(x + (national ? 5e5 : 0.0), y + (national ? 5e6 : 0.0));
    for (size_t c = 0; c < std::size(cases); ++c) {
      for (const bool plain : {false, true}) {
        std::vector<i32> y = cases[c].y;
        const i32 nx = static_cast<i32>(cases[c].x.size()), ny = static_cast<i32>(y.size());
        const i32 dropped =
            (plain ? CB_DROP_COPIES_ALONG_BACK_EDGES_plain : CB_DROP_COPIES_ALONG_BACK_EDGES)(
                pt.p(), 2, 1, 2, 15, cases[c].x.data(), nx, y.data(), ny);
        EXPECT_EQ(y, cases[c].want_y) << c << (plain ? " plain" : " fast") << national;
        EXPECT_EQ(dropped, y == cases[c].y ? 0 : 1) << c << (plain ? " plain" : " fast");
      }
    }
  }
}

// A spike of k pieces out of the left side of the square [0,4]^2 (from
// (0,1) to the left, points 1 unit apart along y = 1), every edge of it
// marked, and a copy of its outermost piece in Y: the reading moves along
// the spike to its base, where the square's side decides (outside: the
// copy goes), for a spike of 10 pieces; past 64 points it stops, the copy
// stays (a spike of 70 pieces).
TEST(EdgeMarks, CopiesAlongAPathRunThereAndBackAreReadAtItsBase) {
  for (const i32 k : {10, 70}) {
    PlanePoints pt;
    const i32 p0 = pt.add(0, 0), p1 = pt.add(0, 1), p2 = pt.add(0, 4), p3 = pt.add(4, 4),
              p4 = pt.add(4, 0);
    std::vector<i32> spike;
    for (i32 i = 1; i <= k; ++i) spike.push_back(pt.add(-static_cast<f64>(i), 1.0));
    std::vector<i32> x = {p0, -p1};
    for (i32 i = 0; i < k; ++i) x.push_back(-spike[static_cast<size_t>(i)]);
    for (i32 i = k - 2; i >= 0; --i) x.push_back(-spike[static_cast<size_t>(i)]);
    x.insert(x.end(), {p1, p2, p3, p4, p0});
    const i32 tip = spike[static_cast<size_t>(k) - 1], last = spike[static_cast<size_t>(k) - 2];
    const i32 c = pt.add(-static_cast<f64>(k), 2.0);
    const std::vector<i32> y0 = {last, tip, c, last};
    for (const bool plain : {false, true}) {
      std::vector<i32> y = y0;
      const i32 n = static_cast<i32>(pt.xy.size() / 2);
      const i32 dropped =
          (plain ? CB_DROP_COPIES_ALONG_BACK_EDGES_plain : CB_DROP_COPIES_ALONG_BACK_EDGES)(
              pt.p(), 2, 1, 2, n, x.data(), static_cast<i32>(x.size()), y.data(),
              static_cast<i32>(y.size()));
      EXPECT_EQ(dropped, k == 10 ? 1 : 0) << k << (plain ? " plain" : " fast");
      EXPECT_EQ(y[0], k == 10 ? -last : last) << k << (plain ? " plain" : " fast");
    }
  }
}

// The difference's copies along a side a contour runs there and back with
// its area on both sides, after the common marking (B reversed). Points as
// above: 1 (0,0), 4 (0,4), 5 (4,4), 6 (4,0), 11 (2,0), 12 (2,4).
// - A the two rectangles [0,2]x[0,4] and [2,4]x[0,4] sharing x = 2, all
//   but the left one's outer sides marked (on B); B = [2,4]x[0,4] reversed,
//   11 6 5 12, every edge marked with A's opposite copy: B's 12 -> 11
//   bounds A minus B (at 12 A's edges 4 -> 12 -> 5 run east, 11 south of
//   them inside A) and is kept again.
// - The two swapped: A = [2,4]x[0,4] with its edges marked, B the two
//   rectangles reversed (1 11 12 4 and 11 6 5 12), keeping 11 -> 12 of the
//   left one (on A) while the right one's went with A's: B lies on both
//   sides of x = 2 (at 11 its edges 1 -> 11 -> 6 run east, 12 north of them
//   on B's inside, the left of its reversed rings): marked.
// - The hole touching the square's side (A on neither side of x = 0): B's
//   marked copy 3 -> 2 stays marked. A's copies not both marked, or B's
//   copy alone (not held by A): nothing.
TEST(EdgeMarks, DifferenceKeepsCopiesAlongSlitsAndDropsThoseOfItsOwnSlits) {
  struct Case {
    std::vector<i32> a, b, want_b;
  };
  const std::vector<i32> halves_on_b = {1, 4, -12, 11, 1, 0, -11, -12, -5, -6, 11};
  const std::vector<i32> right_marked = {-11, -12, -5, -6, 11};
  const std::vector<i32> halves_b = {-1, 11, -12, -4, 1, 0, -11, -6, -5, -12, 11};
  const Case cases[] = {
      {halves_on_b, {-11, -6, -5, -12, 11}, {-11, -6, -5, 12, 11}},
      {right_marked, halves_b, {-1, -11, -12, -4, 1, 0, -11, -6, -5, -12, 11}},
      {{1, -2, 3, 4, 5, 6, 1, 0, -2, -7, -8, -3, 2}, {2, 7, 8, -3, 2}, {2, 7, 8, -3, 2}},
      {{1, 4, 12, 11, 1, 0, -11, -12, -5, -6, 11}, {-11, -6, -5, -12, 11}, {-11, -6, -5, -12, 11}},
      {{-1, 2, 3, 4, 1}, halves_b, halves_b},
  };
  const f64 xy[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {4, 4}, {4, 0},
                       {1, 1}, {1, 2}, {-1, 1}, {-1, 2}, {2, 0}, {2, 4}};
  for (const bool national : {false, true}) {
    PlanePoints pt;
    for (const auto& [x, y] : xy) pt.add(x + (national ? 5e5 : 0.0), y + (national ? 5e6 : 0.0));
    for (size_t c = 0; c < std::size(cases); ++c) {
      for (const bool plain : {false, true}) {
        std::vector<i32> b = cases[c].b;
        const i32 na = static_cast<i32>(cases[c].a.size()), nb = static_cast<i32>(b.size());
        const i32 changed = (plain ? CB_KEEP_SLIT_COPIES_plain : CB_KEEP_SLIT_COPIES)(
            pt.p(), 2, 1, 2, 12, cases[c].a.data(), na, b.data(), nb);
        EXPECT_EQ(b, cases[c].want_b) << c << (plain ? " plain" : " fast") << national;
        EXPECT_EQ(changed, b == cases[c].b ? 0 : 1) << c << (plain ? " plain" : " fast");
      }
    }
  }
}

// Random lists long enough for the grouped lookups: X rings of fresh points
// on a small grid (so that sides run straight on and signs are not sure
// here and there), some with a spike there and back, some running back
// along an edge of an earlier ring (two rings sharing a side), entries
// marked at random; Y rings each holding one of X's edges (either way)
// and two fresh points. Fast against plain, and some copies go; the same
// for the difference's keeping along slits (X as A, Y as B, and Y with X's
// rings as B).
TEST(EdgeMarks, CopiesAlongEdgesRunThereAndBackEqualThePlainScans) {
  i32 dropped_total = 0, kept_total = 0, slit_total = 0;
  for_seeds([&](std::uint32_t seed) {
    std::mt19937 rng(seed);
    // Odd seeds number the points from 100,001 on.
    const i32 base = seed % 2 == 1 ? 100000 : 0;
    PlanePoints pt;
    for (i32 k = 0; k < base; ++k) pt.add(0.0, 0.0);
    auto fresh = [&] {
      return pt.add(static_cast<f64>(rng() % 6) + 5e5, static_cast<f64>(rng() % 6) + 5e6);
    };
    std::vector<i32> x;
    const i32 rings = 8 + static_cast<i32>(rng() % 8);
    for (i32 r = 0; r < rings; ++r) {
      const size_t start = x.size() + (x.empty() ? 0 : 1);
      if (!x.empty()) x.push_back(0);
      std::vector<i32> ring;
      if (r > 0 && rng() % 3 == 0) {
        // Back along an edge of an earlier ring.
        const size_t at = rng() % (start - 2);
        if (x[at] != 0 && x[at + 1] != 0) ring = {std::abs(x[at + 1]), std::abs(x[at])};
      }
      for (i32 k = 3 + static_cast<i32>(rng() % 5) - static_cast<i32>(ring.size()); k > 0; --k)
        ring.push_back(fresh());
      if (rng() % 3 == 0) {
        // A spike out of one of its points.
        const size_t at = 1 + rng() % (ring.size() - 1);
        ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(at), {fresh(), ring[at - 1]});
      }
      ring.push_back(ring[0]);
      x.insert(x.end(), ring.begin(), ring.end());
    }
    for (i32& e : x)
      if (e != 0 && rng() % 4 != 0) e = -e;
    std::vector<i32> y0;
    for (i32 r = 0; r < 6; ++r) {
      if (!y0.empty()) y0.push_back(0);
      size_t at = rng() % (x.size() - 1);
      while (x[at] == 0 || x[at + 1] == 0) at = (at + 1) % (x.size() - 1);
      i32 a = std::abs(x[at]), b = std::abs(x[at + 1]);
      if (rng() % 2 == 0) std::swap(a, b);
      const i32 c = fresh(), d = fresh();
      y0.insert(y0.end(), {rng() % 5 == 0 ? -a : a, b, c, d, a});
    }
    const i32 n = static_cast<i32>(pt.xy.size() / 2);
    std::vector<i32> y = y0, plain_y = y0;
    const i32 nx = static_cast<i32>(x.size()), ny = static_cast<i32>(y.size());
    ASSERT_GE(nx + ny, 64) << seed;
    const i32 fast = CB_DROP_COPIES_ALONG_BACK_EDGES(pt.p(), 2, 1, 2, n, x.data(), nx, y.data(), ny);
    const i32 plain =
        CB_DROP_COPIES_ALONG_BACK_EDGES_plain(pt.p(), 2, 1, 2, n, x.data(), nx, plain_y.data(), ny);
    ASSERT_EQ(y, plain_y) << seed;
    ASSERT_EQ(fast, plain) << seed;
    i32 turned = 0;
    for (size_t k = 0; k < y.size(); ++k) turned += y[k] != y0[k] ? 1 : 0;
    ASSERT_EQ(turned, fast) << seed;
    dropped_total += fast;
    kept_total += fast == 0 ? 1 : 0;
    // The difference's keeping and dropping on the same lists (X as A, Y
    // as B), and on Y with X's rings after it as B.
    for (const bool joined : {false, true}) {
      std::vector<i32> b = y0;
      if (joined) {
        b.push_back(0);
        b.insert(b.end(), x.begin(), x.end());
      }
      std::vector<i32> plain_b = b;
      const i32 nb = static_cast<i32>(b.size());
      const i32 k = CB_KEEP_SLIT_COPIES(pt.p(), 2, 1, 2, n, x.data(), nx, b.data(), nb);
      const i32 kp = CB_KEEP_SLIT_COPIES_plain(pt.p(), 2, 1, 2, n, x.data(), nx, plain_b.data(), nb);
      ASSERT_EQ(b, plain_b) << seed;
      ASSERT_EQ(k, kp) << seed;
      slit_total += k;
    }
  });
  EXPECT_GT(dropped_total, 0);
  EXPECT_GT(kept_total, 0);
  EXPECT_GT(slit_total, 0);
}

// An edge held several times, in both directions, among enough pairs for
// the bucketed deduplication: the first pair of each bucket kills the
// first later reverse, then the first later copy, one pass after the
// other. (5,3) (3,5) (3,5) keeps (5,3) and the second (3,5): the reverse
// pass kills the first (3,5), the copy pass finds no live copy of (5,3).
// (7,8) (7,8) (7,8) keeps the first and the third (a pair kills one copy).
// (9,10) (10,9) (9,10) (10,9) keeps the first alone: the reverse pass
// kills the second for the first and the fourth for the third, the copy
// pass the third for the first.
// A chain 100..160 around them keeps all its pairs. And tables of such
// edges repeated one to four times each way at random, in shuffled order,
// against the plain passes.
TEST(EdgeMarks, DedupOfEdgesHeldSeveralTimesEqualsThePlainPasses) {
  using P = std::pair<i32, i32>;
  std::vector<i32> pairs{5, 3, 3, 5, 3, 5, 7, 8, 7, 8, 7, 8, 9, 10, 10, 9, 9, 10, 10, 9};
  std::vector<P> want{{5, 3}, {3, 5}, {7, 8}, {7, 8}, {9, 10}};
  for (i32 k = 100; k < 160; ++k) {
    pairs.insert(pairs.end(), {k, k + 1});
    want.emplace_back(k, k + 1);
  }
  i32 np = static_cast<i32>(pairs.size() / 2);
  ASSERT_GE(np, 64);
  std::vector<i32> plain = pairs;
  i32 nplain = np;
  OVL_DEDUP_PAIRS(pairs.data(), np);
  OVL_DEDUP_PAIRS_plain(plain.data(), nplain);
  auto sorted = [](const std::vector<i32>& t, i32 n) {
    std::vector<P> got;
    for (i32 k = 0; k < n; ++k) got.emplace_back(t[2 * k], t[2 * k + 1]);
    std::sort(got.begin(), got.end());
    return got;
  };
  std::sort(want.begin(), want.end());
  EXPECT_EQ(sorted(pairs, np), want);
  EXPECT_EQ(sorted(plain, nplain), want);
  for_seeds([](std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<i32> t;
    for (i32 a = 1; a <= 60; ++a) {
      const i32 b = a + 1 + static_cast<i32>(rng() % 3);
      for (i32 c = static_cast<i32>(rng() % 4); c >= 0; --c) {
        if (rng() % 2 == 0) {
          t.insert(t.end(), {a, b});
        } else {
          t.insert(t.end(), {b, a});
        }
      }
    }
    const i32 n = static_cast<i32>(t.size() / 2);
    for (i32 k = n - 1; k > 0; --k) {
      const i32 j = static_cast<i32>(rng() % static_cast<std::uint32_t>(k + 1));
      std::swap(t[2 * k], t[2 * j]);
      std::swap(t[2 * k + 1], t[2 * j + 1]);
    }
    std::vector<i32> t2 = t;
    i32 n1 = n, n2 = n;
    ASSERT_GE(n, 64) << seed;
    OVL_DEDUP_PAIRS(t.data(), n1);
    OVL_DEDUP_PAIRS_plain(t2.data(), n2);
    ASSERT_EQ(n1, n2) << seed;
    ASSERT_EQ(t, t2) << seed;
  });
}


// The bucketed deduplication's two ways: buckets met more than once
// gathered alone, or every bucket filed in a table. A chain of 150 pairs
// (k, k + 1) with d of its edges held again (copy or reverse, alternately,
// appended) has 2d pairs in shared buckets among 150 + d: d = 10 gives
// 20 <= 160 / 8, so the chooser gathers; d = 11 gives 22 > 161 / 8, so it
// counts. A ring held twice (once each way, shuffled) has every pair in a
// shared bucket. Each way must kill what the plain passes kill (150 pairs
// left for the chains, the ring's n), at small point numbers and at
// numbers near 1.5e9, and a bucket of more than 32 pairs (a hub) is
// refused by both with the table unchanged.
TEST(EdgeMarks, DedupGatheredAndCountedEqualThePlainPasses) {
  struct Case {
    const char* name;
    std::vector<i32> pairs;
    DedupBuckets chosen;
    i32 kept;
  };
  auto chain = [](i32 d) {
    std::vector<i32> t;
    for (i32 k = 1; k <= 150; ++k) t.insert(t.end(), {k, k + 1});
    for (i32 e = 0; e < d; ++e) {
      const i32 k = 3 + 13 * e;
      if (e % 2 == 0) {
        t.insert(t.end(), {k, k + 1});
      } else {
        t.insert(t.end(), {k + 1, k});
      }
    }
    return t;
  };
  auto ring_twice = [](std::uint32_t seed, i32 n) {
    std::mt19937 rng(seed);
    std::vector<i32> t;
    for (i32 k = 1; k <= n; ++k) t.insert(t.end(), {k, k % n + 1});
    for (i32 k = 1; k <= n; ++k) t.insert(t.end(), {k % n + 1, k});
    for (i32 k = n * 2 - 1; k > 0; --k) {
      const i32 j = static_cast<i32>(rng() % static_cast<std::uint32_t>(k + 1));
      std::swap(t[2 * k], t[2 * j]);
      std::swap(t[2 * k + 1], t[2 * j + 1]);
    }
    return t;
  };
  std::vector<Case> cases{{"chain, 10 held again", chain(10), DedupBuckets::kGathered, 150},
                          {"chain, 11 held again", chain(11), DedupBuckets::kCounted, 150}};
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    cases.push_back({"ring held twice", ring_twice(seed, 90 + 7 * static_cast<i32>(seed)),
                     DedupBuckets::kCounted, 90 + 7 * static_cast<i32>(seed)});
  }
  for (const Case& c : cases) {
    for (const i32 shift : {0, 1500000000}) {
      std::vector<i32> base = c.pairs;
      for (auto& e : base) e += shift;
      const i32 n = static_cast<i32>(base.size() / 2);
      std::vector<i32> plain = base;
      i32 nplain = n;
      OVL_DEDUP_PAIRS_plain(plain.data(), nplain);
      ASSERT_EQ(nplain, c.kept) << c.name;
      plain.resize(2 * static_cast<size_t>(nplain));
      for (const DedupBuckets how :
           {DedupBuckets::kChoose, DedupBuckets::kGathered, DedupBuckets::kCounted}) {
        std::vector<i32> t = base;
        i32 m = n;
        const DedupBuckets took = OVL_DEDUP_PAIRS_bucketed(t.data(), m, how);
        EXPECT_EQ(took, how == DedupBuckets::kChoose ? c.chosen : how) << c.name << " " << shift;
        t.resize(2 * static_cast<size_t>(m));
        EXPECT_EQ(t, plain) << c.name << " " << shift << " " << static_cast<int>(how);
      }
      std::vector<i32> t = base;
      i32 m = n;
      OVL_DEDUP_PAIRS(t.data(), m);
      t.resize(2 * static_cast<size_t>(m));
      EXPECT_EQ(t, plain) << c.name << " " << shift;
    }
  }
  // Pairs dead on entry (first entry below 0) leave the table with the
  // pairs killed: a chain of 150 with pairs 2 and 100 dead, (-2, 3) and
  // (-100, 101), keeps 148 when nothing repeats and 148 again with 10 of
  // its edges held again (the repeats killed); with none dead and none
  // held again all 150 stay. Every way gives the plain passes' table.
  for (const i32 d : {0, 10}) {
    for (const bool dead : {false, true}) {
      std::vector<i32> base = chain(d);
      if (dead) {
        base[2 * 1] = -base[2 * 1];
        base[2 * 99] = -base[2 * 99];
      }
      const i32 n = static_cast<i32>(base.size() / 2);
      std::vector<i32> plain = base;
      i32 nplain = n;
      OVL_DEDUP_PAIRS_plain(plain.data(), nplain);
      ASSERT_EQ(nplain, dead ? 148 : 150) << d;
      plain.resize(2 * static_cast<size_t>(nplain));
      for (const DedupBuckets how : {DedupBuckets::kGathered, DedupBuckets::kCounted}) {
        std::vector<i32> t = base;
        i32 m = n;
        EXPECT_EQ(OVL_DEDUP_PAIRS_bucketed(t.data(), m, how), how) << d << " " << dead;
        t.resize(2 * static_cast<size_t>(m));
        EXPECT_EQ(t, plain) << d << " " << dead << " " << static_cast<int>(how);
      }
    }
  }
  std::vector<i32> hub = chain(0);
  for (i32 k = 2; k <= 40; ++k) hub.insert(hub.end(), {k % 2 == 0 ? 1 : k, k % 2 == 0 ? k : 1});
  for (const DedupBuckets how :
       {DedupBuckets::kChoose, DedupBuckets::kGathered, DedupBuckets::kCounted}) {
    std::vector<i32> t = hub;
    i32 m = static_cast<i32>(t.size() / 2);
    EXPECT_EQ(OVL_DEDUP_PAIRS_bucketed(t.data(), m, how), DedupBuckets::kRefused);
    EXPECT_EQ(m, static_cast<i32>(hub.size() / 2));
    EXPECT_EQ(t, hub);
  }
}

// A line run there and back, one copy split at points on it (the snapping
// puts a point into the first copy only), the other whole: the whole copy
// takes the points in its own direction. Points: 1 (0,0), 2 (0,4), 3 (4,4),
// 4 (4,0), 5 (2,0), 6 (2,-2), 7 (2,-1), 8 (2,-0.5), 9 (2.00015,-1) (off the
// line by 1.5 tol), 10 (2.00005,-1) (off by 0.5 tol), 11 (2,-1.5). Expected
// lists by hand from the geometry; tol 1e-4, both frames, the routine and
// its plain scan alike (lists of 64 entries and more go through the
// filter: the cases are padded by a long ring of their own).
TEST(EdgeMarks, WholeCopyOfALineRunBackTakesThePointsOfTheSplitOne) {
  const f64 xy[][2] = {{0, 0},  {0, 4},  {4, 4},     {4, 0},      {2, 0},   {2, -2},
                       {2, -1}, {2, -0.5}, {2.00015, -1}, {2.00005, -1}, {2, -1.5}};
  struct Case {
    const char* name;
    std::vector<i32> in, out;
    f64 tol = 1e-4;
    i32 spare = 8;  // room beyond the entries
    // The other contour's points (empty: all eleven).
    std::vector<i32> other = {};
  };
  const Case cases[] = {
      {"split out, whole back", {1, 2, 3, 4, 5, 7, 6, 5, 1}, {1, 2, 3, 4, 5, 7, 6, 7, 5, 1}},
      {"whole out, split back", {1, 2, 3, 4, 5, 6, 7, 5, 1}, {1, 2, 3, 4, 5, 7, 6, 7, 5, 1}},
      {"two points", {1, 2, 3, 4, 5, 8, 7, 6, 5, 1}, {1, 2, 3, 4, 5, 8, 7, 6, 7, 8, 5, 1}},
      {"a part of its own", {1, 2, 3, 4, 5, 1, 0, 5, 7, 6, 5},
       {1, 2, 3, 4, 5, 1, 0, 5, 7, 6, 7, 5}},
      {"the line alone, split out", {1, 2, 3, 4, 1, 0, 5, 7, 6, 5},
       {1, 2, 3, 4, 1, 0, 5, 7, 6, 7, 5}},
      {"the line alone, split back", {1, 2, 3, 4, 1, 0, 5, 6, 7, 5},
       {1, 2, 3, 4, 1, 0, 5, 7, 6, 7, 5}},
      {"copies in two parts", {1, 5, 7, 6, 1, 0, 6, 5, 3, 6},
       {1, 5, 7, 6, 1, 0, 6, 7, 5, 3, 6}},
      {"a point split in part", {1, 2, 3, 4, 5, 7, 6, 11, 7, 5, 1},
       {1, 2, 3, 4, 5, 7, 11, 6, 11, 7, 5, 1}},
      {"within tol", {1, 2, 3, 4, 5, 10, 6, 5, 1}, {1, 2, 3, 4, 5, 10, 6, 10, 5, 1}},
      {"beyond tol", {1, 2, 3, 4, 5, 9, 6, 5, 1}, {1, 2, 3, 4, 5, 9, 6, 5, 1}},
      {"not in order along the line", {1, 2, 3, 4, 5, 7, 8, 6, 5, 1},
       {1, 2, 3, 4, 5, 7, 8, 6, 5, 1}},
      {"both copies whole", {1, 2, 3, 4, 5, 6, 5, 1}, {1, 2, 3, 4, 5, 6, 5, 1}},
      {"tol 0", {1, 2, 3, 4, 5, 7, 6, 5, 1}, {1, 2, 3, 4, 5, 7, 6, 5, 1}, 0.0},
      {"no room", {1, 2, 3, 4, 5, 8, 7, 6, 5, 1}, {1, 2, 3, 4, 5, 8, 7, 6, 5, 1}, 1e-4, 1},
      // A sliver of the list's own, narrower than tol: not the other's point.
      {"within tol, the list's own point", {1, 2, 3, 4, 5, 6, 10, 5, 1},
       {1, 2, 3, 4, 5, 6, 10, 5, 1}, 1e-4, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
      {"the other's point among the list's own", {1, 2, 3, 4, 5, 8, 7, 6, 5, 1},
       {1, 2, 3, 4, 5, 8, 7, 6, 5, 1}, 1e-4, 8, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    for (const bool national : {false, true}) {
      for (const bool padded : {false, true}) {
        for (const bool plain : {false, true}) {
          const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
          Table t(200);
          for (const auto& [x, y] : xy) t.add(x + ox, y + oy);
          // The padding: a ring of 70 points far off, after the case.
          std::vector<i32> in = c.in, out = c.out;
          if (padded) {
            std::vector<i32> ring;
            for (i32 k = 0; k < 70; ++k)
              ring.push_back(t.add(ox + 100.0 + std::cos(k * 0.0897), oy + std::sin(k * 0.0897)));
            ring.push_back(ring.front());
            for (auto* l : {&in, &out}) {
              l->push_back(0);
              l->insert(l->end(), ring.begin(), ring.end());
            }
          }
          const i32 cap = static_cast<i32>(in.size()) + c.spare;
          List l(in, cap);
          std::vector<i32> other = c.other;
          if (other.empty())
            for (i32 q = 1; q <= 11; ++q) other.push_back(q);
          const i32 split = (plain ? CB_SPLIT_WHOLE_COPIES_plain : CB_SPLIT_WHOLE_COPIES)(
              t.pt.data(), kLd, kIx, kIy, t.n, l.v.data(), l.n, l.cap, other.data(),
              static_cast<i32>(other.size()), c.tol);
          const std::string where = std::string(c.name) + (national ? " national" : " origin") +
                                    (padded ? " padded" : "") + (plain ? " plain" : "");
          EXPECT_EQ(l.used(), out) << where;
          EXPECT_EQ(split, out.size() > in.size() ? 1 : 0) << where;
          for (i32 k = l.n; k < l.cap; ++k) EXPECT_EQ(l.v[static_cast<size_t>(k)], -777) << where;
        }
      }
    }
  }
}

namespace {

// Random walks along the rows and columns of a lattice of (side + 1)^2
// points numbered as LatticeLists does (steps of one to three, turning back
// often, so that lines run there and back whole or split), in parts closed
// or not, at least n entries, some negated.
std::vector<i32> lattice_walks(std::mt19937& rng, int side, i32 n) {
  std::uniform_int_distribution<int> coin(0, 9), step(1, 3), at(0, side);
  std::vector<i32> base;
  while (static_cast<i32>(base.size()) < n) {
    int i = at(rng), j = at(rng);
    const size_t start = base.size();
    const int len = 3 + coin(rng) * 2;
    for (int k = 0; k < len; ++k) {
      base.push_back((side + 1) * i + j + 1);
      const int d = coin(rng) < 5 ? step(rng) : -step(rng);
      if (coin(rng) < 5) {
        i = std::clamp(i + d, 0, side);
      } else {
        j = std::clamp(j + d, 0, side);
      }
    }
    if (coin(rng) < 6) base.push_back(base[start]);
    base.push_back(0);
  }
  base.pop_back();
  for (auto& e : base)
    if (e != 0 && coin(rng) == 0) e = -e;
  return base;
}

// CB_SPLIT_WHOLE_COPIES and its plain scan on copies of `base` with room
// for `spare` more entries: the same returns, counts and lists, the spare
// entries included. Returns the count of edges split.
i32 expect_split_twins(const LatticeLists& lat, const std::vector<i32>& base, i32 spare,
                       const std::string& where) {
  const i32 cap = static_cast<i32>(base.size()) + spare;
  // The other contour holding every point, then only those whose number is
  // no multiple of three (a copy run back through one of those stays whole).
  i32 first = 0;
  for (const i32 skip : {0, 3}) {
    std::vector<i32> other;
    for (i32 q = 1; q <= lat.npoints(); ++q)
      if (skip == 0 || q % skip != 0) other.push_back(q);
    std::vector<i32> l1 = base, l2 = base;
    l1.resize(static_cast<size_t>(cap), -777);
    l2.resize(static_cast<size_t>(cap), -777);
    i32 n1 = static_cast<i32>(base.size()), n2 = n1;
    const i32 no = static_cast<i32>(other.size());
    const i32 s1 = CB_SPLIT_WHOLE_COPIES(lat.pt.p(), 2, 1, 2, lat.npoints(), l1.data(), n1, cap,
                                         other.data(), no, 1e-4);
    const i32 s2 = CB_SPLIT_WHOLE_COPIES_plain(lat.pt.p(), 2, 1, 2, lat.npoints(), l2.data(), n2,
                                               cap, other.data(), no, 1e-4);
    EXPECT_EQ(s1, s2) << where << " skip " << skip;
    EXPECT_EQ(n1, n2) << where << " skip " << skip;
    EXPECT_EQ(l1, l2) << where << " skip " << skip;
    if (skip == 0) first = s2;
  }
  return first;
}

}  // namespace

// CB_SPLIT_WHOLE_COPIES (filtered by an index of the points' positions)
// equals its plain scan: random walks along the rows and columns of a small
// lattice, every fifth point moved by less than the tolerance; room for
// all, some or none of the insertions.
TEST(EdgeMarks, SplitWholeCopiesEqualsItsPlainScan) {
  for_seeds(
      [](std::uint32_t seed) {
        std::mt19937 rng(seed);
        LatticeLists lat(seed, 4);
        const i32 n = 64 + static_cast<i32>(seed % 4) * 60;
        const std::vector<i32> base = lattice_walks(rng, 4, n);
        for (const i32 spare : {0, 3, 400}) {
          expect_split_twins(lat, base, spare, std::to_string(seed) + " " + std::to_string(spare));
        }
      },
      400);
}

// The same on long lists where many points are held twice or more and many
// edges split: long walks over a larger lattice; and runs of lines there and
// back along one row (a -> b whole, b back to a through the row's points
// between, in either order and part), with entries that are no point
// number (0, INT32_MIN, above N) between them.
TEST(EdgeMarks, SplitWholeCopiesEqualsItsPlainScanOnLongLists) {
  i64 splits = 0;
  for_seeds(
      [&](std::uint32_t seed) {
        std::mt19937 rng(seed);
        const int side = 6 + static_cast<int>(seed % 3) * 4;
        LatticeLists lat(seed, side);
        const i32 n = 1500 + static_cast<i32>(seed % 5) * 700;
        const std::vector<i32> base = lattice_walks(rng, side, n);
        for (const i32 spare : {0, 7, 120, 4 * n}) {
          splits += expect_split_twins(lat, base, spare,
                                       "walks " + std::to_string(seed) + " " +
                                           std::to_string(spare));
        }
      },
      30);
  for_seeds(
      [&](std::uint32_t seed) {
        std::mt19937 rng(seed);
        const int side = 12;
        LatticeLists lat(seed, side);
        std::uniform_int_distribution<int> coin(0, 9), at(0, side);
        auto number = [&](int i, int j) { return (side + 1) * i + j + 1; };
        std::vector<i32> base;
        const i32 n = 800 + static_cast<i32>(seed % 4) * 900;
        while (static_cast<i32>(base.size()) < n) {
          const int i = at(rng);
          int j1 = at(rng), j2 = at(rng);
          if (j1 == j2) continue;
          const bool up = coin(rng) < 5;
          if (!up) std::swap(j1, j2);
          const int dir = j2 > j1 ? 1 : -1;
          // Whole: a b; split: b .. a through the row's points between
          // (some left out, which still leaves a run along the line).
          std::vector<i32> whole{number(i, j1), number(i, j2)}, back;
          for (int j = j2; j != j1; j -= dir)
            if (j == j2 || coin(rng) < 8) back.push_back(number(i, j));
          back.push_back(number(i, j1));
          auto put = [&](const std::vector<i32>& part) {
            base.insert(base.end(), part.begin(), part.end());
          };
          if (coin(rng) < 5) {
            put(whole);
            if (coin(rng) < 5) base.push_back(0);
            put(back);
          } else {
            put(back);
            if (coin(rng) < 5) base.push_back(0);
            put(whole);
          }
          switch (coin(rng)) {
            case 0: base.push_back(0); break;
            case 1: base.push_back(std::numeric_limits<i32>::min()); break;
            case 2: base.push_back(lat.npoints() + 3); break;
            case 3: base.back() = -base.back(); break;
            default: break;
          }
        }
        for (const i32 spare : {0, 5, 60, 4 * n}) {
          splits += expect_split_twins(lat, base, spare,
                                       "lines " + std::to_string(seed) + " " +
                                           std::to_string(spare));
        }
      },
      40);
  // The lists exercise the splitting itself, not only the scan.
  EXPECT_GT(splits, 20000);
}

}  // namespace tarvik::test_overlay_contours_edge_marks
