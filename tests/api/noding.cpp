// Noding entries through the public header.
#include <gtest/gtest.h>

#include <vector>

#include "support/tables.hpp"
#include "tarvik.h"

namespace tarvik::test_api_noding {

namespace {

using support::kIx;
using support::kIy;
using support::kIz;
using support::kLd;
using support::Table;

// Larger than the gap of about 0.00036 between points 2 and 5 in the clean-up test, so those two
// count as one place.
const double kTol = 0.001;

// A figure-eight 1-2-3-4-1 whose segments 1-2 and 3-4 cross at (5, 5).
Table figure_eight() {
  // Room for 8 points, four of them free for crossings. Heights run from 0 to 10 along 1-2 and
  // from 20 to 40 along 3-4, so the two segments differ at their crossing.
  Table t(8);
  t.add(0, 0, 0);
  t.add(10, 10, 10);
  t.add(10, 0, 20);
  t.add(0, 10, 40);
  return t;
}

// Drops the spare entries after the count, which a comparison of whole vectors would include.
std::vector<int32_t> used(const std::vector<int32_t>& l, int32_t n) {
  return std::vector<int32_t>(l.begin(), l.begin() + n);
}

}  // namespace

TEST(NodingEntries, SelfNodingOfAFigureEight) {
  Table t = figure_eight();
  // The zeros are room, not entries: the crossing goes into both segments, so the list grows from
  // 5 to 7.
  std::vector<int32_t> list{1, 2, 3, 4, 1, 0, 0, 0, 0, 0};
  int32_t count = 5;
  const int32_t cap = 10;
  EXPECT_EQ(QX_JJ_SLJ(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, list.data(), &count, &cap,
                      &kTol),
            0);
  ASSERT_EQ(t.n, 5);
  // The new point 5 stands between 1 and 2 and again between 3 and 4; the closing 1 stays last.
  EXPECT_EQ(used(list, count), (std::vector<int32_t>{1, 5, 2, 3, 5, 4, 1}));
  EXPECT_DOUBLE_EQ(t.at(kIx, 5), 5.0);
  EXPECT_DOUBLE_EQ(t.at(kIy, 5), 5.0);
  EXPECT_DOUBLE_EQ(t.at(kIz, 5), 17.5);  // mean of 5 along 1-2 and 30 along 3-4

  // No room for the crossing point.
  Table full = figure_eight();
  // Equal to n, so no column is free. The list has its full 7 places, which leaves the point table
  // as the only cause of status 3.
  full.nmax = 4;
  std::vector<int32_t> l2{1, 2, 3, 4, 1, 0, 0};
  int32_t c2 = 5;
  const int32_t cap2 = 7;
  EXPECT_EQ(QX_JJ_SLJ(full.pt.data(), &kLd, &kIx, &kIy, &kIz, &full.n, &full.nmax, l2.data(), &c2,
                      &cap2, &kTol),
            3);
  // The list comes back as it went in, without a half-made insertion.
  EXPECT_EQ(used(l2, c2), (std::vector<int32_t>{1, 2, 3, 4, 1}));
}

TEST(NodingEntries, CleanMergesRepeatedPlacesFirst) {
  Table t = figure_eight();
  // About 0.00036 from point 2, within kTol.
  t.add(10.0003, 9.9998, 10);  // 5: the place of 2
  std::vector<int32_t> list{1, 2, 5, 3, 4, 1, 0, 0, 0, 0};
  int32_t count = 6;
  const int32_t cap = 10;
  EXPECT_EQ(QX_JJ_CRLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, list.data(), &count,
                       &cap, &kTol),
            0);
  ASSERT_EQ(t.n, 6);
  // Entry 5 is gone and the crossing, now point 6, is in twice: 6 - 1 + 2 = 7 entries. Point 5
  // keeps its column in the table, so n is 6.
  EXPECT_EQ(used(list, count), (std::vector<int32_t>{1, 6, 2, 3, 6, 4, 1}));
}

TEST(NodingEntries, TwoListsShareTheirCrossing) {
  Table t(8);
  t.add(-5, 5, 100);
  t.add(5, 5, 200);
  t.add(0, 0, 10);
  t.add(10, 0, 10);
  t.add(10, 10, 10);
  t.add(0, 10, 30);
  // List a runs from (-5, 5) to (5, 5) and ends inside the square of list b, so it crosses only
  // the left side 6-3, at (0, 5).
  std::vector<int32_t> a{1, 2, 0, 0};
  std::vector<int32_t> b{3, 4, 5, 6, 3, 0, 0};
  int32_t na = 2, nb = 5;
  const int32_t capa = 4, capb = 7;
  EXPECT_EQ(QX_JJ_SLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, a.data(), &na, &capa,
                      b.data(), &nb, &capb, &kTol),
            0);
  ASSERT_EQ(t.n, 7);
  EXPECT_EQ(used(a, na), (std::vector<int32_t>{1, 7, 2}));
  // Both lists name the same new point 7; it is not added once for each list.
  EXPECT_EQ(used(b, nb), (std::vector<int32_t>{3, 4, 5, 6, 7, 3}));
  EXPECT_DOUBLE_EQ(t.at(kIz, 7), 85.0);  // mean of 150 along a and 20 along b
}

TEST(NodingEntries, ArgumentsThatCannotIndexTheTablesAreRefused) {
  Table t = figure_eight();
  const std::vector<int32_t> start{1, 2, 3, 4, 1, 0, 0, 0};
  std::vector<int32_t> list = start;
  const int32_t cap = 8;
  struct Bad {
    const char* what;
    int32_t ld, ix, iy, iz, n, nmax, count;
    int32_t entry;  // written at position 2 when not 0
  };
  // After the first case, each one departs from a valid call (3, 1, 2, 3, 4, 8, 5) in a single
  // value. The last entry, 5, is within nmax but beyond n = 4, so the check has to be against n.
  const Bad bad[] = {
      {"ld 0", 0, 1, 2, 0, 4, 8, 5, 0},
      {"ix beyond ld", 3, 4, 2, 3, 4, 8, 5, 0},
      {"iy 0", 3, 1, 0, 3, 4, 8, 5, 0},
      {"iz beyond ld", 3, 1, 2, 4, 4, 8, 5, 0},
      {"n beyond nmax", 3, 1, 2, 3, 9, 8, 5, 0},
      {"n negative", 3, 1, 2, 3, -1, 8, 5, 0},
      {"count beyond cap", 3, 1, 2, 3, 4, 8, 9, 0},
      {"count negative", 3, 1, 2, 3, 4, 8, -1, 0},
      {"entry beyond n", 3, 1, 2, 3, 4, 8, 5, 5},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.what);
    list = start;
    if (c.entry != 0) list[1] = c.entry;
    // Taken after the bad entry is written, so the comparison below shows what the calls changed
    // and not what the test did.
    const std::vector<int32_t> before = list;
    // The entries take both counts by writable pointer; copies let the test see that neither call
    // altered them.
    int32_t n = c.n, count = c.count;
    EXPECT_EQ(QX_JJ_SLJ(t.pt.data(), &c.ld, &c.ix, &c.iy, &c.iz, &n, &c.nmax, list.data(), &count,
                        &cap, &kTol),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(QX_JJ_CRLI(t.pt.data(), &c.ld, &c.ix, &c.iy, &c.iz, &n, &c.nmax, list.data(), &count,
                         &cap, &kTol),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(list, before);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(count, c.count);
  }

  // Either list of the two-list entry is checked.
  std::vector<int32_t> a{1, 2, 0}, b{3, 9, 0};
  int32_t na = 2, nb = 2;
  const int32_t capa = 3, capb = 3;
  EXPECT_EQ(QX_JJ_SLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, a.data(), &na, &capa,
                      b.data(), &nb, &capb, &kTol),
            QX_ARGUMENT_ERROR);
  // Point 9 is replaced by a valid 4 below, so the count of 4 over a capacity of 3 is now the only
  // fault in the arguments.
  nb = 4;
  b[1] = 4;
  EXPECT_EQ(QX_JJ_SLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, a.data(), &na, &capa,
                      b.data(), &nb, &capb, &kTol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(t.n, 4);

  // Marks (negative entries) are allowed and never read as points.
  std::vector<int32_t> marked{1, 2, 3, -4, 1, 0, 0, 0, 0, 0};
  int32_t count = 5, n = t.n;
  const int32_t cap10 = 10;
  EXPECT_EQ(QX_JJ_CRLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &n, &t.nmax, marked.data(), &count,
                       &cap10, &kTol),
            0);
  EXPECT_EQ(used(marked, count), (std::vector<int32_t>{1, 2, 3, -4, 1}));
}

}  // namespace tarvik::test_api_noding
