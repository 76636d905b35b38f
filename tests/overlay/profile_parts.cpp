// Profile noding and the cutting of two profiles into matching parts.
#include "overlay/profile_parts.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/tables.hpp"

namespace tarvik::test_overlay_profile_parts {

namespace {

using support::kIx;
using support::kIy;
using support::kLd;
using support::List;
using support::Table;
using tarvik::f64;
using tarvik::i32;

const f64 kTol = 0.001;

i32 node(Table& t, const std::vector<i32>& a, List& b) {
  i32 status = -99;
  tarvik::OVL_NODE_PROFILE(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, a.data(),
                           static_cast<i32>(a.size()), b.v.data(), b.n, b.cap, status, kTol);
  return status;
}

i32 parts(List& l1, List& l2) {
  i32 status = -99;
  tarvik::SEC_PROFILE_PARTS(l1.v.data(), l1.n, l1.cap, l2.v.data(), l2.n, l2.cap, status);
  return status;
}

}  // namespace

TEST(ProfileNoding, DesignLineCrossingTheGroundTwice) {
  Table t(10);
  // Ground 1-2-3 along y = 0 with a dip; design line 4-5 at y = 1 ... no:
  // the design line runs from (0, -1) up over the ground and down again.
  const i32 g1 = t.add(0, 0), g2 = t.add(10, 0), g3 = t.add(20, 0);
  const i32 d1 = t.add(0, -1), d2 = t.add(10, 1), d3 = t.add(20, -1);
  const std::vector<i32> design = {d1, d2, d3};
  List ground({g1, g2, g3}, 8);
  EXPECT_EQ(node(t, design, ground), 0);
  ASSERT_EQ(t.n, 8);
  EXPECT_EQ(ground.used(), (std::vector<i32>{g1, 7, g2, 8, g3}));
  EXPECT_NEAR(t.x(7), 5.0, 1e-12);
  EXPECT_NEAR(t.y(7), 0.0, 1e-12);
  EXPECT_NEAR(t.x(8), 15.0, 1e-12);
  EXPECT_EQ(design, (std::vector<i32>{d1, d2, d3}));
}

TEST(ProfileNoding, VertexOnASegmentAndOverlapEndsGoInUnderTheirNumbers) {
  Table t(10);
  const i32 b1 = t.add(0, 0), b2 = t.add(10, 0);
  {
    // A's vertex (4, 0) lies inside B's segment (code 2, then code 1).
    const i32 a1 = t.add(4, 5), a2 = t.add(4, 0), a3 = t.add(6, 5);
    List b({b1, b2}, 5);
    EXPECT_EQ(node(t, {a1, a2, a3}, b), 0);
    EXPECT_EQ(b.used(), (std::vector<i32>{b1, a2, b2}));
    EXPECT_EQ(t.n, 5);
  }
  {
    // A = (5, 0)-(15, 0) overlaps B's second half the other way round
    // (code -45 seen from A): A's end (5, 0) goes into B.
    const i32 a1 = t.add(5, 0), a2 = t.add(15, 0);
    List b({b1, b2}, 5);
    EXPECT_EQ(node(t, {a1, a2}, b), 0);
    EXPECT_EQ(b.used(), (std::vector<i32>{b1, a1, b2}));
  }
  {
    // B = (5, 0)-(15, 0) against A = (0, 0)-(10, 0): code -35, a2 into B.
    const i32 c1 = t.add(5, 0), c2 = t.add(15, 0);
    List b({c1, c2}, 5);
    EXPECT_EQ(node(t, {b1, b2}, b), 0);
    EXPECT_EQ(b.used(), (std::vector<i32>{c1, b2, c2}));
  }
}

TEST(ProfileNoding, ScanGoesOnWithTheSegmentAfterATouch) {
  // B starts on A (code 3: nothing to insert) and its second segment
  // crosses A at (5, 0); that crossing must not be skipped.
  Table t(10);
  const i32 a1 = t.add(0, 0), a2 = t.add(10, 0);
  const i32 b1 = t.add(2, 0), b2 = t.add(4, 5), b3 = t.add(6, -5);
  List b({b1, b2, b3}, 6);
  EXPECT_EQ(node(t, {a1, a2}, b), 0);
  ASSERT_EQ(t.n, 6);
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, b2, 6, b3}));
  EXPECT_NEAR(t.x(6), 5.0, 1e-12);
  EXPECT_NEAR(t.y(6), 0.0, 1e-12);
}

TEST(ProfileNoding, FullListOrTable) {
  Table t(6);
  const i32 a1 = t.add(0, -1), a2 = t.add(10, 1);
  const i32 b1 = t.add(0, 1), b2 = t.add(10, -1);
  List b({b1, b2}, 2);
  EXPECT_EQ(node(t, {a1, a2}, b), 2);
  EXPECT_EQ(t.n, 4);
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, b2}));
  List roomy({b1, b2}, 4);
  t.nmax = 4;
  EXPECT_EQ(node(t, {a1, a2}, roomy), 3);
  EXPECT_EQ(roomy.used(), (std::vector<i32>{b1, b2}));
}

TEST(ProfileInserters, CodesOutsideTheirTables) {
  std::vector<i32> a = {1, 2};
  std::vector<i32> b = {3, 4, 0, 0};
  Table t(4);
  i32 pos = 1, count = 2, status = 0;
  tarvik::OVL_PROFILE_INSERT(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, 0, 0, a.data(), 1, b.data(),
                             pos, count, 4, status, 5);
  EXPECT_EQ(status, -1);
  tarvik::OVL_PROFILE_INSERT_B(a.data(), 1, b.data(), pos, count, 4, status, -7);
  EXPECT_EQ(status, -1);
  tarvik::OVL_PROFILE_INSERT_B(a.data(), 1, b.data(), pos, count, 4, status, -26);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(b, (std::vector<i32>{3, 2, 1, 4}));
  tarvik::OVL_PROFILE_INSERT_B(a.data(), 1, b.data(), pos, count, 4, status, -25);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(count, 4);
}

TEST(ProfileParts, TwoCrossingsGiveThreeMatchingParts) {
  // 7 and 8 are the common points, as the noding left them.
  List l1({1, 7, 2, 8, 3}, 12);
  List l2({4, 7, 5, 8, 6}, 12);
  EXPECT_EQ(parts(l1, l2), 0);
  EXPECT_EQ(l1.used(), (std::vector<i32>{1, 7, 0, 7, 2, 8, 0, 8, 3}));
  EXPECT_EQ(l2.used(), (std::vector<i32>{4, 7, 0, 7, 5, 8, 0, 8, 6}));
}

TEST(ProfileParts, SharedSegmentIsAPartOfItsOwn) {
  // The profiles run together from 7 to 8: that stretch is a part in both.
  List l1({1, 7, 8, 3}, 12);
  List l2({4, 7, 8, 6}, 12);
  EXPECT_EQ(parts(l1, l2), 0);
  EXPECT_EQ(l1.used(), (std::vector<i32>{1, 7, 0, 7, 8, 0, 8, 3}));
  EXPECT_EQ(l2.used(), (std::vector<i32>{4, 7, 0, 7, 8, 0, 8, 6}));
}

TEST(ProfileParts, NothingInCommonAndFullLists) {
  List l1({1, 2, 2, 3}, 8);
  List l2({4, 5, 6}, 8);
  EXPECT_EQ(parts(l1, l2), 0);
  EXPECT_EQ(l1.used(), (std::vector<i32>{1, 2, 3}));  // the repeat collapses
  EXPECT_EQ(l2.used(), (std::vector<i32>{4, 5, 6}));
  // The common start is no cut; a common end splits off a one-point part,
  // which goes.
  List s1({7, 1, 8}, 8);
  List s2({7, 2, 8}, 8);
  EXPECT_EQ(parts(s1, s2), 0);
  EXPECT_EQ(s1.used(), (std::vector<i32>{7, 1, 8}));
  EXPECT_EQ(s2.used(), (std::vector<i32>{7, 2, 8}));
  List f1({1, 7, 3}, 4);
  List f2({4, 7, 6}, 8);
  EXPECT_EQ(parts(f1, f2), 1);
  List g1({1, 7, 3}, 8);
  List g2({4, 7, 6}, 4);
  EXPECT_EQ(parts(g1, g2), 2);
}

// The walk that passes over entries L2 never holds cuts exactly as the walk
// that searches L2 for every entry: random profile lists with shared
// columns, separators and repeats, roomy and tight capacities.
TEST(ProfileParts, FastWalkAgreesWithThePlainWalk) {
  std::mt19937 gen(5);
  for (int round = 0; round < 400; ++round) {
    std::uniform_int_distribution<int> len(0, 40), val(1, 60), pick(0, 9);
    std::vector<i32> a, b;
    for (int k = len(gen); k > 0; --k) a.push_back(pick(gen) == 0 ? 0 : val(gen));
    for (int k = len(gen); k > 0; --k) b.push_back(pick(gen) == 0 ? 0 : val(gen));
    const i32 slack = round % 3 == 0 ? 2 : 60;
    List f1(a, static_cast<i32>(a.size()) + slack), f2(b, static_cast<i32>(b.size()) + slack);
    List p1 = f1, p2 = f2;
    i32 sf = -9, sp = -9;
    tarvik::SEC_PROFILE_PARTS(f1.v.data(), f1.n, f1.cap, f2.v.data(), f2.n, f2.cap, sf);
    tarvik::SEC_PROFILE_PARTS_plain(p1.v.data(), p1.n, p1.cap, p2.v.data(), p2.n, p2.cap, sp);
    ASSERT_EQ(sf, sp) << round;
    ASSERT_EQ(f1.n, p1.n) << round;
    ASSERT_EQ(f2.n, p2.n) << round;
    ASSERT_EQ(f1.v, p1.v) << round;
    ASSERT_EQ(f2.v, p2.v) << round;
  }
}

}  // namespace tarvik::test_overlay_profile_parts
