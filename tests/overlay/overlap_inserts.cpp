// What the overlap inserters put into the two segments for each collinear
// relation code: the ends that the relation's piece chain places strictly
// inside a segment, in chain order. The one-list and the two-list inserter
// must agree.
#include <gtest/gtest.h>

#include <vector>

#include "overlay/node_self.hpp"
#include "overlay/overlay.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_overlap_inserts {

using namespace support;

namespace {

// Segment 1 is points (1, 2), segment 2 points (3, 4): a point number is its
// end label.
struct OverlapCase {
  i32 code;
  std::vector<i32> into1, into2;
  i32 pos1_after, pos2_after;  // one-list inserter, segments at positions 1 and 3
};

const OverlapCase kOverlaps[] = {
    {-5, {}, {}, 1, 4},      {-6, {}, {}, 1, 4},      {-10, {}, {}, 1, 4},
    {-20, {}, {}, 1, 4},     {-30, {}, {}, 1, 4},     {-40, {}, {}, 1, 4},
    {-11, {4}, {}, 0, 5},    {-21, {3}, {}, 0, 5},    {-31, {4}, {}, 0, 5},
    {-42, {3}, {}, 0, 4},    {-12, {}, {2}, 1, 5},    {-41, {}, {2}, 1, 5},
    {-22, {}, {1}, 1, 5},    {-32, {}, {1}, 1, 5},    {-15, {3, 4}, {}, 0, 5},
    {-16, {4, 3}, {}, 0, 5}, {-25, {}, {1, 2}, 1, 6}, {-26, {}, {2, 1}, 1, 6},
    {-35, {3}, {2}, 0, 6},   {-36, {4}, {2}, 0, 6},   {-45, {4}, {1}, 0, 6},
    {-46, {3}, {1}, 0, 6},
};

std::vector<i32> seg(i32 a, const std::vector<i32>& inside, i32 b) {
  std::vector<i32> s{a};
  s.insert(s.end(), inside.begin(), inside.end());
  s.push_back(b);
  return s;
}

}  // namespace

TEST(OverlapInserters, OneListAndTwoListsInsertTheChainEnds) {
  for (const OverlapCase& c : kOverlaps) {
    SCOPED_TRACE(c.code);
    // One list holding both segments.
    List l({1, 2, 3, 4}, 10);
    i32 pos1 = 1, pos2 = 3, status = -99;
    OVL_NODE_SELF_OVERLAP(l.v.data(), pos1, l.n, l.cap, pos2, status, c.code);
    EXPECT_EQ(status, 0);
    std::vector<i32> want = seg(1, c.into1, 2);
    const std::vector<i32> s2 = seg(3, c.into2, 4);
    want.insert(want.end(), s2.begin(), s2.end());
    EXPECT_EQ(l.used(), want);
    EXPECT_EQ(pos1, c.pos1_after);
    EXPECT_EQ(pos2, c.pos2_after);

    // Two lists.
    List a({1, 2}, 6), b({3, 4}, 6);
    status = -99;
    OVL_NODE_LIST_OVERLAP(a.v.data(), 1, a.n, a.cap, b.v.data(), 1, b.n, b.cap, status, c.code);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a.used(), seg(1, c.into1, 2));
    EXPECT_EQ(b.used(), seg(3, c.into2, 4));
  }
}

TEST(OverlapInserters, CapacityFailures) {
  // Two ends for segment 1 with room for one: nothing is inserted.
  List l({1, 2, 3, 4}, 5);
  i32 pos1 = 1, pos2 = 3, status = 0;
  OVL_NODE_SELF_OVERLAP(l.v.data(), pos1, l.n, l.cap, pos2, status, -15);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4}));

  // A partial overlap with room for one: segment 1 gets its end, then the
  // list is full.
  OVL_NODE_SELF_OVERLAP(l.v.data(), pos1, l.n, l.cap, pos2, status, -35);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 3, 2, 3, 4}));

  // Two lists, B full: A has already taken B's end (a genuine vertex of A's
  // segment), B is unchanged.
  List a({1, 2}, 6), b({3, 4}, 2);
  OVL_NODE_LIST_OVERLAP(a.v.data(), 1, a.n, a.cap, b.v.data(), 1, b.n, b.cap, status, -35);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{3, 4}));
  // A full: nothing changes.
  List c({1, 2}, 2), d({3, 4}, 6);
  OVL_NODE_LIST_OVERLAP(c.v.data(), 1, c.n, c.cap, d.v.data(), 1, d.n, d.cap, status, -35);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(c.used(), (std::vector<i32>{1, 2}));
  EXPECT_EQ(d.used(), (std::vector<i32>{3, 4}));
  // A code outside the table.
  OVL_NODE_LIST_OVERLAP(d.v.data(), 1, d.n, d.cap, a.v.data(), 1, a.n, a.cap, status, 35);
  EXPECT_EQ(status, -1);
}

}  // namespace tarvik::test_overlay_overlap_inserts
