// Point table sorting, runs of ties, duplicate flags, find-or-append,
// nearest points and row extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/scratch.hpp"
#include "planar/lists/ptable.hpp"
#include "planar/planar.hpp"

namespace tarvik::test_planar_lists_ptable {

using L = std::vector<i32>;
using R = std::vector<f64>;

namespace {

constexpr f64 kTol = f32(0.0001f);

// Point table of (x, y) columns, two rows per point.
R xy(std::initializer_list<std::pair<f64, f64>> pts) {
  R t;
  for (const auto& p : pts) {
    t.push_back(p.first);
    t.push_back(p.second);
  }
  return t;
}

L iota(i32 n) {
  L v(static_cast<size_t>(n));
  for (i32 i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i + 1;
  return v;
}

// The fast duplicate search on the table t of n points (flags fb on entry)
// at each split of the Shell sort's passes between the records and the
// runs, with both builds of the rank sort: the plain sort's count ra, flags
// fa and order wa, and the plain sort itself not run.
void expect_plain_order_at_splits(const R& t, i32 n, const std::vector<i8>& fb,
                                  const std::vector<i32>& splits, i32 ra, const std::vector<i8>& fa,
                                  const L& wa, const std::string& what) {
  for (const bool avx2 : {true, false}) {
    if (!detail::allow_sort_avx2(avx2)) continue;
    for (const i32 split : splits) {
      const i32 before = detail::force_shell_tie_split(split);
      std::vector<i8> f = fb;
      L w(n, -5);
      const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
      const i32 r = PTB_SORT_DEDUP(t.data(), 2, 1, 2, n, kTol, f.data(), w.data());
      detail::force_shell_tie_split(before);
      const std::string at =
          what + (avx2 ? " AVX2" : " baseline") + " split " + std::to_string(split);
      EXPECT_EQ(PTB_SORT_DEDUP_plain_runs(), plain_runs) << at;
      EXPECT_EQ(r, ra) << at;
      EXPECT_EQ(f, fa) << at;
      EXPECT_EQ(w, wa) << at;
    }
    detail::allow_sort_avx2(true);
  }
}

// The splits 0 .. npass + 1 of a table of n points (npass: the Shell
// sort's passes): every split, past the last pass too.
std::vector<i32> every_split(i32 n) {
  i32 npass = 0;
  for (i32 d = 1; d < n; d = 2 * d + 1) ++npass;
  std::vector<i32> splits;
  for (i32 split = 0; split <= npass + 1; ++split) splits.push_back(split);
  return splits;
}

// The points (x(i), y(i)) at the origin and moved to (5e5, 5e6), each
// frame at every split against the plain sort; check(ra) tests the plain
// sort's count first.
template <class Check>
void expect_frames_at_every_split(const std::vector<f64>& x, const std::vector<f64>& y,
                                  const std::string& what, Check check) {
  const i32 n = static_cast<i32>(x.size());
  for (const f64 x0 : {0.0, 500000.0}) {
    std::vector<f64> t;
    for (i32 i = 0; i < n; ++i) t.insert(t.end(), {x[i] + x0, y[i] + 10 * x0});
    std::vector<i8> fa(n, 0);
    L wa(n, -5);
    const i32 ra = PTB_SORT_DEDUP_plain(t.data(), 2, 1, 2, n, kTol, fa.data(), wa.data());
    check(ra);
    expect_plain_order_at_splits(t, n, std::vector<i8>(n, 0), every_split(n), ra, fa, wa,
                                 what + " x0 " + std::to_string(x0));
  }
}

// The fast duplicate search gives the flags, the count and the order of the
// plain sort on every kind of table.
TEST(SortDedupFast, AgreesWithThePlainSort) {
  struct Table {
    const char* what;
    std::vector<f64> xy;
    std::vector<i8> fl;
  };
  std::mt19937 gen(3);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  std::vector<Table> tables;
  auto add = [&](const char* what) {
    tables.push_back({what, {}, {}});
    return &tables.back();
  };
  {
    Table* t = add("uniform");
    for (i32 i = 0; i < 3000; ++i) t->xy.insert(t->xy.end(), {u(gen), u(gen)});
  }
  {
    Table* t = add("lattice: equal x in every column");
    for (i32 j = 0; j < 40; ++j)
      for (i32 i = 0; i < 40; ++i) t->xy.insert(t->xy.end(), {f64(i), f64(j)});
  }
  {
    Table* t = add("near duplicates within and across runs");
    for (i32 i = 0; i < 2000; ++i) {
      const f64 x = std::floor(u(gen)) + 0.00006 * (i % 4);
      const f64 y = std::floor(u(gen) / 10) + 0.00003 * (i % 3);
      t->xy.insert(t->xy.end(), {x, y});
    }
  }
  {
    Table* t = add("clusters within tol, no equal keys");
    std::uniform_real_distribution<f64> jitter(-0.00007, 0.00007);
    for (i32 i = 0; i < 1500; ++i) {
      const f64 x = u(gen), y = u(gen);
      for (i32 k = 0; k < 3; ++k) t->xy.insert(t->xy.end(), {x + jitter(gen), y + jitter(gen)});
    }
  }
  {
    Table* t = add("exact duplicates, some flagged -1");
    for (i32 i = 0; i < 1500; ++i) {
      const f64 x = u(gen), y = u(gen);
      t->xy.insert(t->xy.end(), {x, y, x, y});
      if (i % 3 == 0) t->xy.insert(t->xy.end(), {x, y + 0.00002});
    }
    t->fl.assign(t->xy.size() / 2, 0);
    for (size_t i = 0; i < t->fl.size(); i += 7) t->fl[i] = -1;
  }
  {
    // Survey points in rows, as a total station writes them: a sawtooth in
    // x, one point in ten repeating an earlier one exactly, x and y in mm.
    Table* t = add("survey rows, exact repeats");
    std::uniform_real_distribution<f64> jit(-0.3, 0.3);
    for (i32 i = 0; i < 6000; ++i) {
      if (i % 10 == 9) {
        const i32 k = static_cast<i32>(gen() % static_cast<unsigned>(i));
        t->xy.insert(t->xy.end(), {t->xy[2 * k], t->xy[2 * k + 1]});
        continue;
      }
      const f64 x = 2500000.0 + (i % 77) + jit(gen), y = 5600000.0 + (i / 77) + jit(gen);
      t->xy.insert(t->xy.end(), {std::round(x * 1000) / 1000, std::round(y * 1000) / 1000});
    }
  }
  {
    // Few distinct values: long runs of equal keys in x and in y, and zeros
    // of both signs, which the sort takes as equal.
    Table* t = add("many exact duplicates of few values");
    std::uniform_int_distribution<i32> v(-3, 3);
    for (i32 i = 0; i < 5000; ++i) {
      const f64 x = v(gen) == 0 ? -0.0 : f64(v(gen)), y = f64(v(gen)) * 0.5;
      t->xy.insert(t->xy.end(), {x, y == 0.0 && i % 2 == 1 ? -0.0 : y});
    }
  }
  {
    // Points rounded to the mm over 2 m at national-grid coordinates: about
    // ten points share each x, so most buckets of the x sort hold runs of
    // equal keys (one or two values each, about 16 points).
    Table* t = add("mm-rounded at national grid, many equal keys");
    std::uniform_int_distribution<i32> mm(0, 1999);
    for (i32 i = 0; i < 20000; ++i)
      t->xy.insert(t->xy.end(), {500000.0 + mm(gen) / 1000.0, 5000000.0 + mm(gen) / 1000.0});
  }
  {
    Table* t = add("one x for all");
    for (i32 i = 0; i < 500; ++i) t->xy.insert(t->xy.end(), {5.0, std::floor(u(gen))});
  }
  {
    // 18 buckets over a span of 1e-310: 18 / span overflows to infinity.
    Table* t = add("x range below the reciprocal of the largest double");
    for (i32 i = 0; i < 300; ++i) t->xy.insert(t->xy.end(), {(i % 2) * 1e-310, std::floor(u(gen))});
  }
  {
    Table* t = add("a value that is not a number");
    for (i32 i = 0; i < 100; ++i) t->xy.insert(t->xy.end(), {u(gen), u(gen)});
    t->xy[10] = std::numeric_limits<f64>::quiet_NaN();
  }
  // Both builds of the rank sort of small buckets, where the processor has
  // the AVX2 one.
  for (const bool avx2 : {true, false}) {
    if (!detail::allow_sort_avx2(avx2)) continue;
    SCOPED_TRACE(avx2 ? "AVX2 rank sort" : "baseline rank sort");
    for (Table& t : tables) {
      const i32 n = static_cast<i32>(t.xy.size() / 2);
      if (t.fl.empty()) t.fl.assign(n, 0);
      std::vector<i8> fa = t.fl, fb = t.fl;
      std::vector<i32> wa(n, -5), wb(n, -5);
      const i32 ra = PTB_SORT_DEDUP_plain(t.xy.data(), 2, 1, 2, n, 0.0001, fa.data(), wa.data());
      const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
      const i32 rb = PTB_SORT_DEDUP(t.xy.data(), 2, 1, 2, n, 0.0001, fb.data(), wb.data());
      const bool finite =
          std::all_of(t.xy.begin(), t.xy.end(), [](f64 v) { return std::isfinite(v); });
      // Finite tables take the fast path; the NaN table the plain one.
      EXPECT_EQ(PTB_SORT_DEDUP_plain_runs() - plain_runs, finite ? 0 : 1) << t.what;
      EXPECT_EQ(rb, ra) << t.what;
      EXPECT_EQ(fb, fa) << t.what;
      EXPECT_EQ(wb, wa) << t.what;
      const std::string what = t.what;
      if (what.find("dupl") != std::string::npos || what.find("clusters") != std::string::npos) {
        EXPECT_GT(ra, 100) << what;
      }
    }
  }
  detail::allow_sort_avx2(true);
}

// Larger tables with many equal keys, at sizes around powers of two: the
// order of equal keys after the large gaps (where the fast search works on
// the table of places) and after the small ones must be the plain sort's.
TEST(SortDedupFast, AgreesWithThePlainSortOnManyTies) {
  std::mt19937 gen(11);
  const i32 sizes[] = {4095, 4096, 4097, 12345, 33000};
  for (const bool avx2 : {true, false}) {
    if (!detail::allow_sort_avx2(avx2)) continue;
    SCOPED_TRACE(avx2 ? "AVX2 rank sort" : "baseline rank sort");
    for (const i32 n : sizes) {
      for (i32 kind = 0; kind < 5; ++kind) {
        std::vector<f64> t;
        std::uniform_int_distribution<i32> few(0, 9), many(0, n / 3);
        for (i32 i = 0; i < n; ++i) {
          f64 x = 0.0, y = 0.0;
          switch (kind) {
            case 0:  // ten x values, ten y values
              x = few(gen);
              y = few(gen);
              break;
            case 1:  // about three points per value, in x and y apart
              x = many(gen);
              y = many(gen) % 17;
              break;
            case 2:  // a lattice written column by column, backwards, each point twice
              x = f64((n - 1 - i) / 64);
              y = f64((n - 1 - i) % 64 / 2);
              break;
            case 3:  // sawtooth rows, every fifth point a repeat of the row before
              x = f64(i % 101);
              y = f64(i / 101 - (i % 5 == 0 ? 1 : 0));
              break;
            default:  // one x for all, y from few values
              x = 7.0;
              y = few(gen) * 0.25;
              break;
          }
          t.insert(t.end(), {x, y});
        }
        std::vector<i8> fa(n, 0), fb(n, 0);
        for (i32 i = 0; i < n; i += 13) fa[i] = fb[i] = -1;
        std::vector<i32> wa(n, -5), wb(n, -5);
        const i32 ra = PTB_SORT_DEDUP_plain(t.data(), 2, 1, 2, n, 0.0001, fa.data(), wa.data());
        const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
        const i32 rb = PTB_SORT_DEDUP(t.data(), 2, 1, 2, n, 0.0001, fb.data(), wb.data());
        EXPECT_EQ(PTB_SORT_DEDUP_plain_runs(), plain_runs)
            << n << " " << kind;  // the fast path ran
        EXPECT_EQ(rb, ra) << n << " " << kind;
        EXPECT_EQ(fb, fa) << n << " " << kind;
        EXPECT_EQ(wb, wa) << n << " " << kind;
        EXPECT_GT(ra, n / 20) << n << " " << kind;
      }
    }
  }
  detail::allow_sort_avx2(true);
}

// Points 1..4 at (1, 5), (0, 2), (1, 5), (0, 2): the pass of gap 3 exchanges
// points 1 and 4 (4 2 3 1) and the pass of gap 1 moves nothing, so each
// pair's later point comes first and is kept; points 2 and 1 are the
// duplicates. The same wherever the passes are split between the records
// and the runs, at the origin and at national-grid coordinates.
TEST(SortDedupFast, KeepsThePointTheShellSortPutsFirst) {
  for (const f64 x0 : {0.0, 500000.0}) {
    for (const i32 split : {0, 1, 2}) {
      const i32 before = detail::force_shell_tie_split(split);
      const f64 y0 = x0 * 10;
      R t = xy({{x0 + 1, y0 + 5}, {x0, y0 + 2}, {x0 + 1, y0 + 5}, {x0, y0 + 2}});
      std::vector<i8> fl(4, 0);
      L w(4, 0);
      const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
      EXPECT_EQ(PTB_SORT_DEDUP(t.data(), 2, 1, 2, 4, kTol, fl.data(), w.data()), 2);
      EXPECT_EQ(PTB_SORT_DEDUP_plain_runs(), plain_runs);
      EXPECT_EQ(w, (L{4, 2, 3, 1})) << x0 << " " << split;
      EXPECT_EQ(fl, (std::vector<i8>{-9, -9, 0, 0})) << x0 << " " << split;
      detail::force_shell_tie_split(before);
    }
  }
}

// Seven points, a run of three equal ones (x 5) among x 1, 9, 10, 11, worked
// by hand. The gaps are 3 and 1. Gap 3 sorts the chains of places {0, 3, 6}
// (5, 1, 11), {1, 4} (5, 10) and {2, 5} (9, 5): point 1 goes behind point 4
// and point 6 before point 3, leaving 4 2 6 1 5 3 7; gap 1 then puts 3
// before 5. So the run is 2, 6, 1 and point 2 is kept.
TEST(SortDedupFast, RunOfThreeTakesTheShellSortsOrder) {
  for (const f64 x0 : {0.0, 500000.0}) {
    const f64 y0 = x0 * 10;
    const R t = xy({{x0 + 5, y0 + 2},
                    {x0 + 5, y0 + 2},
                    {x0 + 9, y0 + 2},
                    {x0 + 1, y0 + 2},
                    {x0 + 10, y0 + 2},
                    {x0 + 5, y0 + 2},
                    {x0 + 11, y0 + 2}});
    for (const i32 split : {0, 1, 2, 3}) {
      const i32 before = detail::force_shell_tie_split(split);
      std::vector<i8> fl(7, 0);
      L w(7, 0);
      const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
      EXPECT_EQ(PTB_SORT_DEDUP(t.data(), 2, 1, 2, 7, kTol, fl.data(), w.data()), 2);
      detail::force_shell_tie_split(before);
      EXPECT_EQ(PTB_SORT_DEDUP_plain_runs(), plain_runs);
      EXPECT_EQ(w, (L{4, 2, 6, 1, 3, 5, 7})) << x0 << " " << split;
      EXPECT_EQ(fl, (std::vector<i8>{-9, 0, 0, 0, 0, -9, 0})) << x0 << " " << split;
    }
  }
}

// Dense data, survey points rounded to the millimetre: runs of 2 and 3 equal
// x everywhere (the runs take most passes themselves, and the pass of gap 1
// needs no counts). Every split from 1 to past the last pass gives the
// plain sort's flags and order, at sizes where the first gap's chains hold
// 2 or 3 records (2046, 2047, 2048) and at 3001; both frames, both builds
// of the rank sort.
TEST(SortDedupFast, DenseRunsAtEverySplit) {
  std::mt19937 gen(31);
  for (const i32 n : {2046, 2047, 2048, 3001}) {
    // About n / 2 distinct x in mm: most points share their x with 1 or 2.
    std::uniform_int_distribution<i32> mm(0, n / 2), ymm(0, 3);
    std::vector<f64> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (i32 i = 0; i < n; ++i) x[i] = mm(gen) / 1000.0, y[i] = ymm(gen) / 1000.0;
    expect_frames_at_every_split(x, y, "n " + std::to_string(n), [](i32) {});
  }
}

// A run of equal x above every other point: before it, every chain of every
// gap is full. At these sizes the chains of one gap (7, 15 or 31) hold as
// many points as the next gap (3, 7, 15) has chains: their slots wrap
// round that gap's chains exactly once, n = 16..21 with gaps 15 7 3 1, n =
// 99 and 105 with 63 31 15 7 3 1, n = 450 and 465 with 255 .. 1 (a chain of
// gap 31 holds 15 points from n = 435 on; 465 = 31 x 15). The run of 2 or
// 3 sits at the front, at the back or spread; every split, both frames,
// both builds of the rank sort and of the chain steps: the plain sort's
// flags and order.
TEST(SortDedupFast, FullChainsWrapTheNextGapOnce) {
  struct Case {
    i32 n;
    std::vector<i32> run;  // the points (from 0) of the run of equal x
  };
  const std::vector<Case> cases = {
      {16, {0, 1}},        {16, {14, 15}},    {18, {0, 9, 17}},   {21, {2, 9}},
      {21, {0, 7, 14}},    {99, {0, 98}},     {99, {31, 62, 93}}, {105, {7, 22}},
      {105, {104, 0, 52}}, {450, {0, 1, 2}},  {450, {31, 449}},   {465, {0, 464}},
      {465, {15, 46, 77}}, {465, {230, 231}},
  };
  for (const Case& cs : cases) {
    const i32 n = cs.n;
    // Distinct x below the run's, in an order of its own.
    std::vector<f64> x(static_cast<size_t>(n));
    for (i32 i = 0; i < n; ++i) x[i] = static_cast<f64>((i * 37) % n);
    for (const i32 at : cs.run) x[at] = 2.0 * n;
    expect_frames_at_every_split(
        x, std::vector<f64>(static_cast<size_t>(n), 7.0),
        "n " + std::to_string(n) + " run at " + std::to_string(cs.run[0]),
        [&](i32 ra) { EXPECT_EQ(ra, static_cast<i32>(cs.run.size()) - 1); });
  }
}

// The order of equal keys does not depend on how many of the Shell sort's
// passes every record takes before the rest are worked out for each run of
// equal keys from the counts of the chains: every split gives the plain
// sort's flags and order. Runs of 2 to 50 equal x at densities from one
// point in a thousand to all of them (half of the copies repeat y too), a
// single x, a lattice, zeros of both signs; at the origin and at
// national-grid coordinates; both builds of the rank sort.
TEST(SortDedupFast, TieOrderAtEverySplit) {
  struct Kind {
    const char* what;
    f64 share;  // of the points copied into runs; below 0: a layout of its own
    i32 longest;
  };
  const Kind kinds[] = {
      {"runs of 2, one point in 1000", 0.001, 2},  {"runs of 2..4, one point in 100", 0.01, 4},
      {"runs of 2..50, one point in 10", 0.1, 50}, {"runs of 2..4, half the points", 0.5, 4},
      {"runs of 2..50, every point", 1.0, 50},     {"one x for all", -1.0, 0},
      {"lattice of 37 columns", -2.0, 0},          {"zeros of both signs and two more x", -3.0, 0}};
  const std::vector<i32> splits = {0, 1, 2, 3, 5, 8, 11, 14};
  std::mt19937 gen(29);
  std::uniform_real_distribution<f64> u(0.0, 1000.0);
  for (const i32 n : {1500, 9000}) {
    for (const Kind& kind : kinds) {
      std::vector<f64> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
      for (i32 i = 0; i < n; ++i) {
        x[i] = u(gen);
        y[i] = u(gen);
        if (kind.share == -1.0) x[i] = 7.0, y[i] = std::floor(y[i] / 100);
        if (kind.share == -2.0) x[i] = f64(i % 37), y[i] = f64(i / 37);
        if (kind.share == -3.0)
          x[i] = (i % 4 == 0 ? -0.0 : i % 4 == 1 ? 0.0 : f64(i % 4)), y[i] = std::floor(y[i]);
      }
      if (kind.share > 0.0) {
        std::uniform_int_distribution<i32> len(2, kind.longest), any(0, n - 1);
        for (i32 copied = 0; copied < kind.share * n;) {
          const i32 from = any(gen), g = len(gen);
          for (i32 k = 1; k < g; ++k, ++copied) {
            const i32 to = any(gen);
            x[to] = x[from];
            if (gen() % 2 == 0) y[to] = y[from];
          }
        }
      }
      for (const f64 x0 : {0.0, 500000.0}) {
        std::vector<f64> t;
        for (i32 i = 0; i < n; ++i) t.insert(t.end(), {x[i] + x0, y[i] + 10 * x0});
        std::vector<i8> fa(n, 0);
        for (i32 i = 0; i < n; i += 17) fa[i] = -1;
        std::vector<i8> fb = fa;
        L wa(n, -5);
        const i32 ra = PTB_SORT_DEDUP_plain(t.data(), 2, 1, 2, n, kTol, fa.data(), wa.data());
        expect_plain_order_at_splits(
            t, n, fb, splits, ra, fa, wa,
            std::string(kind.what) + " n " + std::to_string(n) + " x0 " + std::to_string(x0));
      }
    }
  }
}

// The passes of the largest gaps with their chains' counters packed, 2 bits
// each where a chain holds at most 3 records and 4 bits where at most 15,
// here from the smallest gap up (the library packs only gaps of a million
// and more). At 3001 points the gaps 2047 and 1023 take 2 bits, 511 and
// 255 take 4; at 3825 the 255 chains of gap 255 hold 15 points each (every
// 4-bit counter full); at 4095 chain 0 of gap 2047 holds 3 (a 2-bit counter
// full); at 4096 and 4100 only the first 1 and 5 chains of gap 4095 hold
// two places, the others one (those records pass by the counters). Dense runs of equal x in mm and sparse exact repeats, every split,
// both frames, both builds of the rank sort and of the chain steps: the
// plain sort's flags and order.
TEST(SortDedupFast, PackedCountersAtEverySplit) {
  const i32 before = detail::pack_tie_counters_from(1);
  std::mt19937 gen(47);
  for (const i32 n : {3001, 3825, 4095, 4096, 4100}) {
    std::uniform_int_distribution<i32> mm(0, n / 3), ymm(0, 3), any(0, n - 1);
    std::uniform_real_distribution<f64> u(0.0, 1000.0);
    std::vector<f64> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (i32 i = 0; i < n; ++i) x[i] = mm(gen) / 1000.0, y[i] = ymm(gen) / 1000.0;
    expect_frames_at_every_split(x, y, "dense n " + std::to_string(n), [](i32) {});
    for (i32 i = 0; i < n; ++i) x[i] = u(gen), y[i] = u(gen);
    for (i32 k = 0; k < n / 50; ++k) {
      const i32 from = any(gen), to = any(gen);
      x[to] = x[from], y[to] = y[from];
    }
    expect_frames_at_every_split(x, y, "sparse n " + std::to_string(n), [](i32) {});
  }
  detail::pack_tie_counters_from(before);
}

// Runs of every length from 2 to 40 equal x (one run of each, twice over,
// the copies scattered), so that runs up to 32 and past it, of one row of
// eight records and of several, share chains in the passes of every gap:
// every split, both builds of the rank sort and of the chain steps (the
// shared chains found and ordered by rows of eight or pair by pair) give
// the plain sort's flags and order. The y take three values, so most runs
// hold duplicates and points apart in y.
TEST(SortDedupFast, RunsOfTwoToFortyAtEverySplit) {
  std::mt19937 gen(43);
  std::vector<i32> runs;
  for (i32 rep = 0; rep < 2; ++rep)
    for (i32 g = 2; g <= 40; ++g) runs.push_back(g);
  i32 in_runs = 0;
  for (const i32 g : runs) in_runs += g;
  for (const i32 n : {in_runs, in_runs + 517}) {
    // Distinct x for the points outside the runs, each run an x of its own.
    std::vector<i32> at(static_cast<size_t>(n)), rank(static_cast<size_t>(n));
    for (i32 i = 0; i < n; ++i) at[i] = rank[i] = i;
    std::shuffle(at.begin(), at.end(), gen);
    std::shuffle(rank.begin(), rank.end(), gen);
    std::vector<f64> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    std::uniform_int_distribution<i32> ymm(0, 2);
    for (i32 i = 0; i < n; ++i) x[i] = 0.001 * rank[i], y[i] = ymm(gen) * 0.5;
    i32 next = 0;
    for (size_t r = 0; r < runs.size(); ++r)
      for (i32 k = 0; k < runs[r]; ++k) x[at[next++]] = 1000.0 + 0.25 * f64(r);
    expect_frames_at_every_split(x, y, "n " + std::to_string(n),
                                 [](i32 ra) { EXPECT_GT(ra, 0); });
  }
}

}  // namespace

// Survey rows of 64 points, x in mm from a few offsets per column, one
// point in ten repeating an earlier one: equal x recur 64 points apart (or
// a multiple), 64 = 63 + 1 = 2 x 31 + 2 = ..., so the runs of 2 to about
// 20 share chains in the passes of every gap, large ones too, with their
// places before the pass in every order. Every split, both frames, both
// builds of the rank sort and of the chain steps (a run's shared chains
// found and ordered in line for runs up to 8 records, by rows past that):
// the plain sort's flags and order.
TEST(SortDedupFast, SurveyRowsShareChainsAtEveryGap) {
  std::mt19937 gen(53);
  for (const i32 n : {4113, 8187}) {
    std::vector<f64> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    std::vector<i32> offsets(64);
    for (i32& k : offsets) k = 1 + static_cast<i32>(gen() % 24);  // offsets of a column
    for (i32 i = 0; i < n; ++i) {
      if (i % 10 == 9) {
        const i32 k = static_cast<i32>(gen() % static_cast<unsigned>(i));
        x[i] = x[k], y[i] = y[k];
        continue;
      }
      const i32 col = i % 64;
      x[i] = col + 0.001 * static_cast<f64>(gen() % static_cast<unsigned>(offsets[col]));
      y[i] = (i / 64) + 0.001 * static_cast<f64>(gen() % 3);
    }
    expect_frames_at_every_split(x, y, "n " + std::to_string(n),
                                 [](i32 ra) { EXPECT_GT(ra, 0); });
  }
}

// A run of the flags may start inside a run of x and reach into the next
// one, which must be in y order first. Points A (0, 0), B (6e-5, 5),
// C (1.2e-4, 9), D (1.3e-4, 5), tol 1e-4: the runs of x are {A, B} (C is
// 1.2e-4 from A) and {C, D}, the latter sorted by y to D, C. A keeps
// nothing (B is 5 away in y); B keeps D (7e-5 and 0 away), not C (9 - 5).
// So the order is A B D C and D alone is a duplicate; both frames.
TEST(SortDedupFast, FlagRunReachesIntoTheNextRunOfX) {
  for (const f64 x0 : {0.0, 500000.0}) {
    const f64 y0 = x0 * 10;
    const R t = xy({{x0, y0}, {x0 + 6e-5, y0 + 5}, {x0 + 1.2e-4, y0 + 9}, {x0 + 1.3e-4, y0 + 5}});
    for (const bool fast : {false, true}) {
      std::vector<i8> fl(4, 0);
      L w(4, 0);
      const i32 r = fast ? PTB_SORT_DEDUP(t.data(), 2, 1, 2, 4, 0.0001, fl.data(), w.data())
                         : PTB_SORT_DEDUP_plain(t.data(), 2, 1, 2, 4, 0.0001, fl.data(), w.data());
      EXPECT_EQ(r, 1) << x0 << " " << fast;
      EXPECT_EQ(w, (L{1, 2, 4, 3})) << x0 << " " << fast;
      EXPECT_EQ(fl, (std::vector<i8>{0, 0, 0, -9})) << x0 << " " << fast;
    }
  }
}

// Generated tables of three rows (x, y, height), the heights NaN, infinite
// or finite (never read): exact repeats, repeats one unit in the last place
// inside and outside the tolerance in x and in y, chains of x stepping by
// just under the tolerance (runs of x that the runs of the flags cross),
// and runs of x longer than the Shell sort's own work on short runs, with
// equal y among them. Both frames, flags -1 on some points: the fast search
// gives the plain sort's count, flags and order, and takes the fast path.
TEST(SortDedupFast, GeneratedSetsAgreeWithThePlainSort) {
  const f64 tol = 0.0001;
  const f64 heights[] = {std::numeric_limits<f64>::quiet_NaN(),
                         std::numeric_limits<f64>::infinity(),
                         -std::numeric_limits<f64>::infinity(), 12.5};
  // b beside a at about distance d, moved by units in the last place so that
  // |b - a| < tol holds (inside) or not (outside), with b at the edge.
  auto edge = [&](f64 a, bool inside) {
    f64 b = a + tol;
    while (!(std::fabs(b - a) < tol)) b = std::nextafter(b, a);
    while (std::fabs(std::nextafter(b, a + 1.0) - a) < tol) b = std::nextafter(b, a + 1.0);
    return inside ? b : std::nextafter(b, a + 1.0);
  };
  std::mt19937 gen(61);
  for (const i32 n : {997, 4096, 6001}) {
    for (const f64 x0 : {0.0, 500000.0}) {
      std::uniform_real_distribution<f64> u(0.0, 50.0);
      std::vector<f64> x, y;
      auto add = [&](f64 px, f64 py) {
        x.push_back(px);
        y.push_back(py);
      };
      while (static_cast<i32>(x.size()) < n) {
        const f64 px = x0 + std::round(u(gen) * 1000.0) / 1000.0;
        const f64 py = 10 * x0 + std::round(u(gen) * 1000.0) / 1000.0;
        switch (gen() % 8) {
          case 0:  // an exact repeat of an earlier point
            if (!x.empty()) {
              const size_t k = gen() % x.size();
              add(x[k], y[k]);
            }
            break;
          case 1:  // in x one unit inside and one outside the tolerance
            add(px, py);
            add(edge(px, true), py);
            add(edge(px, false), py);
            break;
          case 2:  // the same in y
            add(px, py);
            add(px, edge(py, true));
            add(px, edge(py, false));
            break;
          case 3:  // a chain of x 0.9 tol apart, y alike or 5 apart
            for (i32 k = 0; k < 6; ++k) add(px + 0.9 * tol * k, py + (gen() % 3 == 0 ? 5.0 : 0.0));
            break;
          case 4:  // a long run of x within tol, y from three values
            for (i32 k = 0; k < 60; ++k)
              add(px + 0.3 * tol * static_cast<f64>(gen() % 3), py + static_cast<f64>(gen() % 3));
            break;
          default:
            add(px, py);
            break;
        }
      }
      x.resize(static_cast<size_t>(n));
      y.resize(static_cast<size_t>(n));
      std::vector<f64> t;
      for (i32 i = 0; i < n; ++i) t.insert(t.end(), {x[i], y[i], heights[i % 4]});
      std::vector<i8> fa(n, 0);
      for (i32 i = 0; i < n; i += 19) fa[i] = -1;
      std::vector<i8> fb = fa;
      L wa(n, -5), wb(n, -5);
      const std::string at = "n " + std::to_string(n) + " x0 " + std::to_string(x0);
      const i32 ra = PTB_SORT_DEDUP_plain(t.data(), 3, 1, 2, n, tol, fa.data(), wa.data());
      const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
      const i32 rb = PTB_SORT_DEDUP(t.data(), 3, 1, 2, n, tol, fb.data(), wb.data());
      EXPECT_EQ(PTB_SORT_DEDUP_plain_runs(), plain_runs) << at;
      EXPECT_EQ(rb, ra) << at;
      EXPECT_EQ(fb, fa) << at;
      EXPECT_EQ(wb, wa) << at;
      EXPECT_GT(ra, n / 10) << at;
    }
  }
}

// Flags written before a long run of x finds no work storage for its order
// of equal y: the search then runs the plain sort, which gives its own
// result all the same. Duplicates at small x come first, then a run of 80
// points within tol in x with y from four values; with every number of
// scratch depths held, the result is the plain sort's, and the plain sort
// runs for some of them but not for all.
TEST(SortDedupFast, LongRunWithoutStorageGivesThePlainResult) {
  const i32 n = 400;
  std::vector<f64> t;
  for (i32 i = 0; i < n; ++i) {
    const bool in_run = i % 5 == 0;
    const f64 x = in_run ? 1000.0 + 0.00001 * (i % 7) : std::floor(i / 3.0);
    t.insert(t.end(), {x, in_run ? f64(i % 4) : 2.0});
  }
  std::vector<i8> fa(n, 0);
  L wa(n, -5);
  const i32 ra = PTB_SORT_DEDUP_plain(t.data(), 2, 1, 2, n, 0.0001, fa.data(), wa.data());
  ASSERT_GT(ra, 100);
  bool plain_seen = false, fast_seen = false;
  for (i32 held = 0; held < kScratchDepth; ++held) {
    std::vector<std::unique_ptr<Scratch<char>>> hold;
    for (i32 k = 0; k < held; ++k) hold.push_back(std::make_unique<Scratch<char>>(1));
    std::vector<i8> fb(n, 0);
    L wb(n, -5);
    const i64 plain_runs = PTB_SORT_DEDUP_plain_runs();
    const i32 rb = PTB_SORT_DEDUP(t.data(), 2, 1, 2, n, 0.0001, fb.data(), wb.data());
    (PTB_SORT_DEDUP_plain_runs() == plain_runs ? fast_seen : plain_seen) = true;
    EXPECT_EQ(rb, ra) << held;
    EXPECT_EQ(fb, fa) << held;
    EXPECT_EQ(wb, wa) << held;
    while (!hold.empty()) hold.pop_back();  // given back in reverse order
  }
  EXPECT_TRUE(plain_seen);
  EXPECT_TRUE(fast_seen);
}

TEST(PointTable, ShellSortUsesItsGapSequence) {
  // One row per point: the keys themselves.
  const R keys{3, 1, 2};
  L idx = iota(3);
  PTB_SHELL_SORT(keys.data(), 1, 1, 3, 1, idx.data());
  EXPECT_EQ(idx, (L{2, 3, 1}));
  L one{2};
  PTB_SHELL_SORT(keys.data(), 1, 1, 1, 1, one.data());
  EXPECT_EQ(one, (L{2}));

  // Four keys 2 1 2 1: gap 3 exchanges positions 1 and 4, gap 1 then finds
  // nothing out of order, so equal keys come out as 4 2 and 3 1 (a stable
  // sort would give 2 4 1 3).
  const R k4{2, 1, 2, 1};
  L i4 = iota(4);
  PTB_SHELL_SORT(k4.data(), 1, 1, 4, 1, i4.data());
  EXPECT_EQ(i4, (L{4, 2, 3, 1}));

  // A sub-range in the middle of the index, keys in row 2 of 2.
  const R t = xy({{0, 9}, {0, 5}, {0, 7}, {0, 1}, {0, 0}});
  L i5 = iota(5);
  PTB_SHELL_SORT(t.data(), 2, 2, 4, 2, i5.data());
  EXPECT_EQ(i5, (L{1, 4, 2, 3, 5}));
}

TEST(PointTable, MultiKeySortComparesWithTheRunsFirstPoint) {
  // B is within tol of A in x, C is within tol of B but not of A: the runs
  // by x are {A, B} and {C}; {A, B} is then sorted by y.
  const R t = xy({{0.0, 5.0}, {6e-5, 1.0}, {1.2e-4, 0.0}});
  const i32 keys[2] = {1, 2};
  L idx = iota(3);
  PTB_SORT_MULTIKEY(t.data(), 2, keys, 2, 1, 3, kTol, idx.data());
  EXPECT_EQ(idx, (L{2, 1, 3}));

  // Three keys: the third sorts only within runs equal in the first two.
  const R t3{1, 1, 9, 0, 5, 5, 1, 1, 2, 1, 1, 5};
  const i32 k3[3] = {1, 2, 3};
  L i3 = iota(4);
  PTB_SORT_MULTIKEY(t3.data(), 3, k3, 3, 1, 4, kTol, i3.data());
  EXPECT_EQ(i3, (L{2, 3, 4, 1}));
}

TEST(PointTable, RunsOfTies) {
  // Twelve rows per point; the points agree in rows 1..10 and differ in 11
  // and 12, which a run never looks at.
  R t(36, 0.0);
  t[10] = 1.0;
  t[11] = 2.0;
  t[12 + 10] = 7.0;
  t[24 + 0] = 5.0;  // the third point differs in row 1
  L keys(12);
  for (i32 k = 0; k < 12; ++k) keys[static_cast<size_t>(k)] = k + 1;
  const L idx = iota(3);
  struct Case {
    i32 start, last, nkeys;
    f64 tol;
    i32 want_end;
  };
  const Case cases[] = {
      {1, 3, 12, kTol, 2},  // rows 11 and 12 are beyond the first ten keys
      {1, 2, 12, kTol, 2},  // every position matches: end = last
      {2, 3, 12, kTol, 2}, {3, 3, 12, kTol, 3},
      {1, 3, 12, 0.0, 0},   // tol 0: not even the start matches
      {3, 2, 12, kTol, 2},  // last < start: end = last
  };
  for (const Case& c : cases) {
    i32 first = -1, end = -1;
    PTB_SORT_TIES(t.data(), 12, c.start, c.last, keys.data(), c.nkeys, first, end, c.tol,
                  idx.data());
    EXPECT_EQ(first, c.start);
    EXPECT_EQ(end, c.want_end) << c.start << ".." << c.last << " tol " << c.tol;
  }
}

TEST(PointTable, DuplicateFlags) {
  struct Case {
    const char* what;
    R pts;
    std::vector<i8> flags;
    i32 want;
    std::vector<i8> want_flags;
  };
  const Case cases[] = {
      {"near pair", xy({{0, 0}, {0.00005, 0}, {5, 5}}), {0, 0, 0}, 1, {0, -9, 0}},
      {"kept flag -1", xy({{0, 0}, {0.00005, 0}, {5, 5}}), {0, -1, 0}, 0, {0, -1, 0}},
      {"-9 counted again", xy({{0, 0}, {0.00005, 0}, {5, 5}}), {0, -9, 0}, 1, {0, -9, 0}},
      // Each point is compared with the run's first: 1.2e-4 starts a new run.
      {"chain", xy({{0, 0}, {6e-5, 0}, {1.2e-4, 0}}), {0, 0, 0}, 1, {0, -9, 0}},
      // Equal in x only, or equal in x within tol and y beyond it.
      {"x only", xy({{1, 0}, {1, 1}, {1.00005, 0.0002}}), {0, 0, 0}, 0, {0, 0, 0}},
      // The gap sequence puts point 4 before 2 and point 3 before 1 (see the
      // sort test), so the points kept are 4 and 3.
      {"which is kept", xy({{2, 0}, {1, 0}, {2, 0}, {1, 0}}), {0, 0, 0, 0}, 2, {-9, -9, 0, 0}},
      {"triple", xy({{3, 3}, {3, 3}, {3, 3}}), {0, 0, 0}, 2, {0, -9, -9}},
  };
  for (const Case& c : cases) {
    const i32 n = static_cast<i32>(c.flags.size());
    std::vector<i8> fl = c.flags;
    L idx(static_cast<size_t>(n), 0);
    EXPECT_EQ(PTB_SORT_DEDUP(c.pts.data(), 2, 1, 2, n, kTol, fl.data(), idx.data()), c.want)
        << c.what;
    EXPECT_EQ(fl, c.want_flags) << c.what;
  }
  // Nothing to do for an empty table.
  EXPECT_EQ(PTB_SORT_DEDUP(nullptr, 2, 1, 2, 0, kTol, nullptr, nullptr), 0);
  // x and y may be any rows: here rows 3 and 1 of three.
  const R t{0, 9, 4, 0.00002, 8, 4, 7, 7, 4};
  std::vector<i8> fl(3, 0);
  L idx(3);
  EXPECT_EQ(PTB_SORT_DEDUP(t.data(), 3, 3, 1, 3, kTol, fl.data(), idx.data()), 1);
  EXPECT_EQ(fl, (std::vector<i8>{0, -9, 0}));
}

TEST(PointTable, ExchangeSortsOfColumnsAndRecords) {
  // Three rows per column; sort columns by row 2 exchanging rows 1..3, then
  // a sort that exchanges only rows 2..3 leaves row 1 where it was.
  R t{1, 30, 100, 2, 10, 200, 3, 20, 300};
  PTB_SORT_ROWS(t.data(), 3, 1, 3, 1, 3, 2);
  EXPECT_EQ(t, (R{2, 10, 200, 3, 20, 300, 1, 30, 100}));
  R u{1, 30, 100, 2, 10, 200, 3, 20, 300};
  PTB_SORT_ROWS(u.data(), 3, 1, 3, 2, 3, 2);
  EXPECT_EQ(u, (R{1, 10, 200, 2, 20, 300, 3, 30, 100}));

  // Descending by entry 1 of records of two; record 1 is outside the range.
  L r{99, 0, 1, 10, 3, 30, 2, 20};
  LST_SORT_ROWS_DESC(r.data(), 2, 2, 4, 1, 2, 1);
  EXPECT_EQ(r, (L{99, 0, 3, 30, 2, 20, 1, 10}));
  // r2 < r1 exchanges nothing.
  L s{1, 10, 3, 30};
  LST_SORT_ROWS_DESC(s.data(), 2, 1, 2, 2, 1, 1);
  EXPECT_EQ(s, (L{1, 10, 3, 30}));
}

TEST(PointTable, FindOrAdd) {
  // Three rows per point (x, y, z), room for three points, two in use.
  R t{0, 0, 7, 10, 10, 8, -1, -1, -1};
  i32 n = 2, idx = 0;
  // Within tol in x and in y (a square): 0.9 tol in each is 1.27 tol away.
  PTB_FIND_OR_ADD(t.data(), 3, 1, 2, 3, n, 3, 10 + 0.9 * kTol, 10 - 0.9 * kTol, 0, kTol, idx);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(n, 2);
  // Not found: appended with z.
  PTB_FIND_OR_ADD(t.data(), 3, 1, 2, 3, n, 3, 5, 6, 4.5, kTol, idx);
  EXPECT_EQ(idx, 3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t, (R{0, 0, 7, 10, 10, 8, 5, 6, 4.5}));
  // Full: -1 and nothing changes.
  PTB_FIND_OR_ADD(t.data(), 3, 1, 2, 3, n, 3, 50, 60, 1, kTol, idx);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t, (R{0, 0, 7, 10, 10, 8, 5, 6, 4.5}));
  // The variant with a spare argument behaves alike.
  PTB_FIND_OR_ADD_B(t.data(), 3, 1, 2, 3, 12345, n, 3, 5, 6, 0, kTol, idx);
  EXPECT_EQ(idx, 3);

  // Without a z row the z argument is ignored and the other rows stay.
  R u{1, 1, 9, -1, -1, -1};
  n = 1;
  PTB_FIND_OR_ADD(u.data(), 3, 1, 2, 0, n, 2, 4, 5, 77, kTol, idx);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(u, (R{1, 1, 9, 4, 5, -1}));

  // From point 2 on, point 1 is not seen: an equal point is appended.
  R w{1, 1, 2, 2, 0, 0};
  n = 2;
  PTB_FIND_OR_ADD_FROM(w.data(), 2, 1, 2, 0, 2, n, 3, 1, 1, 0, kTol, idx);
  EXPECT_EQ(idx, 3);
  EXPECT_EQ(n, 3);
  PTB_FIND_OR_ADD_FROM(w.data(), 2, 1, 2, 0, 2, n, 3, 2, 2, 0, kTol, idx);
  EXPECT_EQ(idx, 2);
}

TEST(PointTable, NearestPoints) {
  const R t = xy({{0, 0}, {3, 4}, {30000, 0}, {40000, 0}, {6, 8}, {2e6, 0}, {-3, -4}});
  // Nearest to the origin by distance; 0 entries are passed over; among the
  // equally near points 2 and 7 the first position wins.
  const L list{0, 5, 2, 0, 7, 3};
  EXPECT_EQ(PTB_NEAREST_IN_RANGE(t.data(), 2, 1, 2, list.data(), 1, 6, 0, 0), 3);
  EXPECT_EQ(PTB_NEAREST_IN_RANGE(t.data(), 2, 1, 2, list.data(), 4, 6, 0, 0), 5);
  EXPECT_EQ(PTB_NEAREST_IN_LIST(t.data(), 2, 1, 2, list.data(), 6, 0, 0), 3);
  // Squared distances must stay below 1e9: 30000 away is found, 40000 is not.
  const L far1{3}, far2{4};
  EXPECT_EQ(PTB_NEAREST_IN_LIST(t.data(), 2, 1, 2, far1.data(), 1, 0, 0), 1);
  EXPECT_EQ(PTB_NEAREST_IN_LIST(t.data(), 2, 1, 2, far2.data(), 1, 0, 0), 0);
  EXPECT_EQ(PTB_NEAREST_IN_RANGE(t.data(), 2, 1, 2, far2.data(), 1, 1, 0, 0), 1);
  const L zeros{0, 0, 0};
  EXPECT_EQ(PTB_NEAREST_IN_LIST(t.data(), 2, 1, 2, zeros.data(), 3, 0, 0), 0);
  EXPECT_EQ(PTB_NEAREST_IN_RANGE(t.data(), 2, 1, 2, zeros.data(), 1, 3, 0, 0), 0);

  // Nearest to a point of another list, distances below 1e6. A 0 in the
  // range is a separator, not point 0: it is passed over.
  const L l1{9, 1};
  const L l2{5, 0, 7, 6, 2};
  i32 pos = -1;
  PTB_NEAREST_IN_RANGE_B(t.data(), 2, 1, 2, l1.data(), 2, l2.data(), 1, 5, pos);
  EXPECT_EQ(pos, 3);
  PTB_NEAREST_IN_RANGE_B(t.data(), 2, 1, 2, l1.data(), 2, l2.data(), 4, 5, pos);
  EXPECT_EQ(pos, 5);
  PTB_NEAREST_IN_RANGE_B(t.data(), 2, 1, 2, l1.data(), 2, l2.data(), 4, 4, pos);
  EXPECT_EQ(pos, 0);  // point 6 is 2e6 away
  PTB_NEAREST_IN_RANGE_B(t.data(), 2, 1, 2, l1.data(), 2, l2.data(), 3, 2, pos);
  EXPECT_EQ(pos, 0);  // to < from
  PTB_NEAREST_IN_RANGE_B(t.data(), 2, 1, 2, l2.data(), 2, l2.data(), 1, 5, pos);
  EXPECT_EQ(pos, 0);  // the reference entry is a separator
}

TEST(PointTable, RowExtremes) {
  const R t{5, 1e9, -2, 2e9, 7, 3e9};
  EXPECT_EQ(PTB_COLUMN_MIN(t.data(), 2, 3, 1), -2.0);
  EXPECT_EQ(PTB_COLUMN_MAX(t.data(), 2, 3, 1), 7.0);
  // Values at or above 1e9 never beat the start value.
  EXPECT_EQ(PTB_COLUMN_MIN(t.data(), 2, 3, 2), 1e9);
  EXPECT_EQ(PTB_COLUMN_MAX(t.data(), 2, 3, 2), 3e9);
  EXPECT_EQ(PTB_COLUMN_MIN(t.data(), 2, 0, 1), 1e9);
  EXPECT_EQ(PTB_COLUMN_MAX(t.data(), 2, 0, 1), -1e9);
  const R low{-5e9, -2e9};
  EXPECT_EQ(PTB_COLUMN_MAX(low.data(), 1, 2, 1), -1e9);
}

}  // namespace tarvik::test_planar_lists_ptable
