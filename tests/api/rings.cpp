// Ring orientation, loop removal and polygon assembly through the public header.
#include <gtest/gtest.h>

#include <vector>

#include "support/tables.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_rings {

namespace {

// Three rows per point (code, x, y): x in row 2, y in row 3, so that the
// entries must read the rows they are told.
const int32_t kLd = 3, kIx = 2, kIy = 3;

int32_t add(support::Points& t, double x, double y) {
  t.add(0.0, x, y);
  return t.n;
}

// Shoelace area of the ring list[first..last] (1-based), positive
// counter-clockwise.
double area(const support::Points& t, const std::vector<int32_t>& l, int first, int last) {
  const support::TinView v{t.pt.data(), kLd, kIx, kIy, nullptr, nullptr, 0};
  return support::ring_area(v, l.data(), first, last);
}

}  // namespace

TEST(RingEntries, OrientByNesting) {
  support::Points t;
  const int32_t a = add(t, 0, 0), b = add(t, 10, 0), c = add(t, 10, 10), d = add(t, 0, 10);
  const int32_t e = add(t, 3, 3), f = add(t, 7, 3), g = add(t, 7, 7), h = add(t, 3, 7);
  // Both rings counter-clockwise on entry.
  std::vector<int32_t> list{a, b, c, d, a, 0, e, f, g, h, e};
  const int32_t count = 11;
  EXPECT_EQ(QX_JJ_CRI(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count), 0);
  EXPECT_LT(area(t, list, 1, 5), 0.0);   // outer clockwise
  EXPECT_GT(area(t, list, 7, 11), 0.0);  // hole counter-clockwise

  // A row outside the table is refused before anything is read.
  const auto before = list;
  const int32_t bad_row = 4;
  EXPECT_EQ(QX_JJ_CRI(t.pt.data(), &kLd, &bad_row, &kIy, list.data(), &count), QX_ARGUMENT_ERROR);
  const int32_t no_rows = 0;
  EXPECT_EQ(QX_JJ_CRI(t.pt.data(), &no_rows, &kIx, &kIy, list.data(), &count), QX_ARGUMENT_ERROR);
  EXPECT_EQ(list, before);
}

TEST(RingEntries, CloseLoopsOfAChain) {
  std::vector<int32_t> list{1, 2, 3, 4, 2, 5, 1};
  int32_t count = 7;
  EXPECT_EQ(QX_J_DLOO(list.data(), &count), 0);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + 4),
            (std::vector<int32_t>{1, 2, 5, 1}));

  std::vector<int32_t> collapse{1, 2, 3, 2, 1};
  count = 5;
  EXPECT_EQ(QX_J_DLOO(collapse.data(), &count), 0);
  EXPECT_EQ(count, 0);
}

TEST(RingEntries, BuildPolygon) {
  support::Points t;
  const int32_t p1 = add(t, 0, 0), p2 = add(t, 10, 0), p3 = add(t, 10, 10), p4 = add(t, 0, 10);
  const int32_t a = add(t, 0, 3), b = add(t, 3, 3), c = add(t, 3, 0);
  const int32_t e = add(t, -5, 0), f = add(t, -5, -5), g = add(t, 0, -5);
  const int32_t cap = 11, keep_all = 0, drop_ccw = 1;

  // A clockwise square running, from its corner p1, round a smaller square
  // inside it: the outer square remains.
  std::vector<int32_t> list{p1, p4, p3, p2, p1, a, b, c, p1, 0, 0};
  int32_t count = 9;
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count, &cap, &keep_all), 0);
  EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + count),
            (std::vector<int32_t>{p1, p4, p3, p2, p1}));

  // Mode 1 drops the counter-clockwise loop p1 e f g p1.
  list = {p1, p4, p3, p2, p1, e, f, g, p1, 0, 0};
  count = 9;
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count, &cap, &drop_ccw), 0);
  EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + count),
            (std::vector<int32_t>{p1, p4, p3, p2, p1}));

  // No room to split the list: 1.
  list = {p1, p4, p3, p2, p1, a, b, c, p1};
  count = 9;
  const int32_t tight = 9;
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count, &tight, &keep_all), 1);
}

TEST(RingEntries, BuildPolygonRefusesArgumentsOutOfRange) {
  support::Points t;
  const int32_t p1 = add(t, 0, 0), p2 = add(t, 10, 0), p3 = add(t, 10, 10), p4 = add(t, 0, 10);
  std::vector<int32_t> list{p1, p4, p3, p2, p1};
  const auto before = list;
  const int32_t mode = 0, cap = 5, small_cap = 4, zero = 0, bad_row = 4;
  int32_t count = 5;
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count, &small_cap, &mode),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &zero, &kIx, &kIy, list.data(), &count, &cap, &mode),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &bad_row, list.data(), &count, &cap, &mode),
            QX_ARGUMENT_ERROR);
  count = -1;
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count, &cap, &mode),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(list, before);
  // An empty list is nothing to do.
  count = 0;
  EXPECT_EQ(QX_J_DLOO5(t.pt.data(), &kLd, &kIx, &kIy, list.data(), &count, &cap, &mode), 0);
  EXPECT_EQ(count, 0);
}

}  // namespace tarvik::test_api_rings
