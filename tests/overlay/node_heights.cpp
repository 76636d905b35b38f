// Noding two 3-D lists with a height rule: crossing heights, shared ends
// renumbered, overlap heights, failures.
#include <gtest/gtest.h>

#include <vector>

#include "overlay/node_heights.hpp"
#include "overlay/overlay.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_node_heights {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

i32 node(Table& t, List& a, List& b, i32 mode, i32 iz = kIz) {
  i32 status = -99;
  OVL_NODE_TWO(t.pt.data(), kLd, kIx, kIy, iz, t.n, t.nmax, a.v.data(), a.n, a.cap, b.v.data(), b.n,
               b.cap, kTol, mode, status);
  return status;
}

// A = 1-2 from (0, 5) to (10, 5) at height 10; B = 3-4 from (5, 0) to
// (5, 10) at height bz: they cross at (5, 5).
struct Cross {
  Table t{8};
  List a{{1, 2}, 6};
  List b{{3, 4}, 6};
  explicit Cross(f64 bz) {
    t.add(0, 5, 10);
    t.add(10, 5, 10);
    t.add(5, 0, bz);
    t.add(5, 10, bz);
  }
};

}  // namespace

TEST(NodeTwo, CrossingHeightFollowsTheMode) {
  struct Case {
    i32 mode;
    f64 bz, z;
  };
  // A at 10, B at 20: A's, B's, the mean; B without heights: always A's.
  const Case cases[] = {{1, 20, 10}, {2, 20, 20},       {3, 20, 15},       {0, 20, 10},
                        {4, 20, 10}, {1, kNoValue, 10}, {2, kNoValue, 10}, {3, kNoValue, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Cross f(c.bz);
    EXPECT_EQ(node(f.t, f.a, f.b, c.mode), 0);
    ASSERT_EQ(f.t.n, 5);
    EXPECT_DOUBLE_EQ(f.t.x(5), 5.0);
    EXPECT_DOUBLE_EQ(f.t.y(5), 5.0);
    EXPECT_DOUBLE_EQ(f.t.z(5), c.z);
    EXPECT_EQ(f.a.used(), (std::vector<i32>{1, 5, 2}));
    EXPECT_EQ(f.b.used(), (std::vector<i32>{3, 5, 4}));
  }
}

TEST(NodeTwo, CoincidingEndsTakeOneNumber) {
  // A = 1-2 (0,0)-(10,0); B = 3-4 (0,0)-(0,10): A's start and B's start are
  // one place under two numbers (code 13).
  for (i32 mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    Table t(6);
    t.add(0, 0, 1);
    t.add(10, 0, 1);
    t.add(0, 0, 2);
    t.add(0, 10, 2);
    List a({1, 2}, 4), b({3, 4}, 4);
    EXPECT_EQ(node(t, a, b, mode), 0);
    EXPECT_EQ(t.n, 4);
    const std::vector<i32> a_after = mode == 2 ? std::vector<i32>{3, 2} : std::vector<i32>{1, 2};
    const std::vector<i32> b_after = mode == 1 ? std::vector<i32>{1, 4} : std::vector<i32>{3, 4};
    EXPECT_EQ(a.used(), a_after);
    EXPECT_EQ(b.used(), b_after);
    // No height changes at a shared end.
    EXPECT_DOUBLE_EQ(t.z(1), 1.0);
    EXPECT_DOUBLE_EQ(t.z(3), 2.0);
  }
}

TEST(NodeTwo, OverlapHeightsByMode) {
  // A (0,0)-(10,0) at 50, 50; B (5,0)-(15,0) at 0 and 100: B's start goes
  // into A, A's end into B.
  struct Case {
    i32 mode;
    f64 b_start, a_end;
  };
  // Mode 1: B's start takes A's 50; A's end is A's own. Mode 2: A's end
  // takes 50 interpolated on B at x = 10; B's start keeps 0. Mode 3: means.
  const Case cases[] = {{1, 50, 50}, {2, 0, 50}, {3, 25, 50}, {0, 0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Table t(6);
    t.add(0, 0, 50);
    t.add(10, 0, 50);
    t.add(5, 0, 0);
    t.add(15, 0, 100);
    List a({1, 2}, 4), b({3, 4}, 4);
    EXPECT_EQ(node(t, a, b, c.mode), 0);
    EXPECT_EQ(a.used(), (std::vector<i32>{1, 3, 2}));
    EXPECT_EQ(b.used(), (std::vector<i32>{3, 2, 4}));
    EXPECT_DOUBLE_EQ(t.z(3), c.b_start);
    EXPECT_DOUBLE_EQ(t.z(2), c.a_end);
    EXPECT_DOUBLE_EQ(t.z(4), 100.0);
  }
}

TEST(NodeTwo, EqualSegmentsMeanGoesToTheFirstList) {
  // Two segments over the same two places under four numbers (code -5).
  Table t(6);
  t.add(0, 0, 10);
  t.add(10, 0, 20);
  t.add(0, 0, 30);
  t.add(10, 0, 40);
  List a({1, 2}, 4), b({3, 4}, 4);
  EXPECT_EQ(node(t, a, b, 3), 0);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{3, 4}));
  EXPECT_DOUBLE_EQ(t.z(1), 20.0);
  EXPECT_DOUBLE_EQ(t.z(2), 30.0);
  EXPECT_DOUBLE_EQ(t.z(3), 30.0);
  EXPECT_DOUBLE_EQ(t.z(4), 40.0);
}

TEST(NodeTwo, WithoutHeightRowOnlyInsertsAndRenumbers) {
  Cross f(20);
  EXPECT_EQ(node(f.t, f.a, f.b, 3, 0), 0);
  ASSERT_EQ(f.t.n, 5);
  EXPECT_DOUBLE_EQ(f.t.z(5), 0.0);  // the spare row stays as it was
  EXPECT_EQ(f.a.used(), (std::vector<i32>{1, 5, 2}));
}

TEST(NodeTwo, FullListsAndTableStopWithWhatWasDone) {
  {
    Cross f(20);
    f.t.nmax = f.t.n;
    EXPECT_EQ(node(f.t, f.a, f.b, 1), 3);
    EXPECT_EQ(f.t.n, 4);
    EXPECT_EQ(f.a.used(), (std::vector<i32>{1, 2}));
  }
  {
    Cross f(20);
    f.a.cap = 2;
    EXPECT_EQ(node(f.t, f.a, f.b, 1), 1);
    EXPECT_EQ(f.t.n, 4);
  }
  {
    Cross f(20);
    f.b.cap = 2;
    EXPECT_EQ(node(f.t, f.a, f.b, 1), 2);
    EXPECT_EQ(f.b.used(), (std::vector<i32>{3, 4}));
  }
}

TEST(NodeTwo, LinesCrossingARingTwice) {
  // A = 1-2 from (-5, 5) to (15, 5) through the square ring 3-4-5-6-3 of
  // side 10 at height 20: two crossings, in order along A.
  Table t(10);
  t.add(-5, 5, 10);
  t.add(15, 5, 10);
  t.add(0, 0, 20);
  t.add(10, 0, 20);
  t.add(10, 10, 20);
  t.add(0, 10, 20);
  List a({1, 2}, 6), b({3, 4, 5, 6, 3}, 10);
  EXPECT_EQ(node(t, a, b, 2), 0);
  ASSERT_EQ(t.n, 8);
  // The first crossing found is with the ring's right side (4-5) at x = 10.
  EXPECT_DOUBLE_EQ(t.x(7), 10.0);
  EXPECT_DOUBLE_EQ(t.x(8), 0.0);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 8, 7, 2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{3, 4, 7, 5, 6, 8, 3}));
  EXPECT_DOUBLE_EQ(t.z(7), 20.0);
  EXPECT_DOUBLE_EQ(t.z(8), 20.0);
}

}  // namespace tarvik::test_overlay_node_heights
