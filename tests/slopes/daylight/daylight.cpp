// The daylight step's list work: chaining a pass's daylight segments,
// emptying a face, the chain ends put onto the outline, the chains turned to
// join the trimmed outline, codes of unchanged segments.
#include "slopes/daylight/daylight.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_slopes_daylight_daylight {

namespace {

using I = std::vector<i32>;
using V = std::vector<f64>;
using B = std::vector<i8>;

TEST(SlopeDaylightSteps, ChainCountsAndLimits) {
  // Face 1 (1 2 3 4 1) has 2-3 and 3-4 coded 6, face 2 (5 6 7 5) has 6-7:
  // two chains (an open chain comes out from its last point). 1000 segments
  // chain; 1001 leave the list empty with 2; a short list gives 1 with what
  // fitted.
  I list{1, 2, 3, 4, 1, 0, 5, 6, 7, 5};
  B codes{1, 6, 6, 3, 0, 0, 3, 6, 3, 0};
  I parts{1, 5, 7, 10};
  I day(20, -1);
  i32 nd = -1, status = -1;
  DAY_CHAIN(parts.data(), 2, list.data(), codes.data(), 6, day.data(), nd, 20, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(I(day.begin(), day.begin() + nd), (I{4, 3, 2, 0, 7, 6}));
  DAY_CHAIN(parts.data(), 2, list.data(), codes.data(), 6, day.data(), nd, 4, status);
  EXPECT_EQ(status, 1);
  for (const i32 segs : {1000, 1001}) {
    I big(segs + 1);
    B bc(segs + 1, 6);
    for (i32 k = 0; k <= segs; ++k) big[k] = k + 1;
    I bp{1, segs + 1};
    I bd(segs + 2);
    DAY_CHAIN(bp.data(), 1, big.data(), bc.data(), 6, bd.data(), nd, segs + 2, status);
    EXPECT_EQ(status, segs == 1000 ? 0 : 2);
    EXPECT_EQ(nd, segs == 1000 ? 1001 : 0);
  }
}

TEST(SlopeDaylightSteps, EmptyPart) {
  // Face 2 of three becomes one entry 0; the marked positions of face 3
  // move down by the four entries removed, their marks kept.
  I list{1, 2, 3, 1, 0, 4, 5, 6, 7, 4, 0, 8, 9, 10, 8};
  B codes(15, 3);
  I parts{1, 4, 6, 10, -12, -15};
  i32 nl = 15;
  DAY_EMPTY_PART(parts.data(), 3, 2, list.data(), codes.data(), nl);
  EXPECT_EQ(nl, 11);
  EXPECT_EQ(I(list.begin(), list.begin() + nl), (I{1, 2, 3, 1, 0, 0, 0, 8, 9, 10, 8}));
  EXPECT_EQ(codes[5], 0);
  EXPECT_EQ(parts, (I{1, 4, 6, 6, -8, -11}));
}

TEST(SlopeDaylightSteps, AttachEnds) {
  // The outline 1 (0, 0) 2 (10, 0) 3 (10, 10) 4 (0, 10) 1 and the chain
  // 5 (2, 1) 6 (5, 5) 7 (3, 9.5): 5 goes to the foot (2, 0) on 1-2, 7 to
  // (3, 10) on 3-4; a chain whose ends are nearest one segment puts its
  // last end between the segment's start and its first end.
  V w(4 * 10, 0.0);
  const f64 xy[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2, 1}, {5, 5}, {3, 9.5}, {6, 1}};
  for (i32 k = 0; k < 8; ++k) {
    w[4 * k] = xy[k][0];
    w[4 * k + 1] = xy[k][1];
  }
  I outline{1, 2, 3, 4, 1, 0, 0, 0, 0, 0};
  i32 no = 5, flag = -1;
  const I cut{5, 6, 7};
  DAY_ATTACH_ENDS(w.data(), 4, 1, 2, outline.data(), no, 10, cut.data(), 3, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(I(outline.begin(), outline.begin() + no), (I{1, 5, 2, 3, 7, 4, 1}));
  EXPECT_EQ(w[16], 2.0);
  EXPECT_EQ(w[17], 0.0);
  EXPECT_EQ(w[25], 10.0);
  I outline2{1, 2, 3, 4, 1, 0, 0, 0};
  no = 5;
  const I cut2{8, 6, 5};
  DAY_ATTACH_ENDS(w.data(), 4, 1, 2, outline2.data(), no, 8, cut2.data(), 3, flag);
  EXPECT_EQ(I(outline2.begin(), outline2.begin() + no), (I{1, 5, 8, 2, 3, 4, 1}));
  // No room: flag 1.
  no = 5;
  DAY_ATTACH_ENDS(w.data(), 4, 1, 2, outline2.data(), no, 5, cut.data(), 3, flag);
  EXPECT_EQ(flag, 1);
}

TEST(SlopeDaylightSteps, ChainsTurnedToJoinTheOutline) {
  // The trimmed outline pieces 4 1 5 and 7 3: the chain from 7 to 5 runs
  // from a piece's start to another's end and is turned; 5 .. 7 stays.
  const I outline{4, 1, 5, 0, 7, 3};
  I cut{7, 6, 5, 0, 8, 9, 8};
  day_orient_chains(outline.data(), 6, cut.data(), 7);
  EXPECT_EQ(cut, (I{5, 6, 7, 0, 8, 9, 8}));
  day_orient_chains(outline.data(), 6, cut.data(), 7);
  EXPECT_EQ(cut, (I{5, 6, 7, 0, 8, 9, 8}));
}

TEST(SlopeDaylightSteps, ChainsSplicedIntoTheirSegment) {
  // The trimmed outline 1 2 3 4 1 with 5 and 6 attached on 1-2: the chain
  // 6 7 5 bites out of that segment and takes its place, turned to run
  // 5 7 6; the chain 8 9 stays to be joined.
  I outline{1, 5, 6, 2, 3, 4, 1, 0, 0, 0};
  i32 no = 7;
  I cut{6, 7, 5, 0, 8, 9};
  I join = cut;
  ASSERT_TRUE(day_splice_bites(outline.data(), no, 10, cut.data(), 6, join.data()));
  EXPECT_EQ(I(outline.begin(), outline.begin() + no), (I{1, 5, 7, 6, 2, 3, 4, 1}));
  EXPECT_EQ(cut, (I{5, 7, 6, 0, 8, 9}));
  EXPECT_EQ(join, (I{0, 0, 0, 0, 8, 9}));
  no = 7;
  I outline2{1, 5, 6, 2, 3, 4, 1};
  EXPECT_FALSE(day_splice_bites(outline2.data(), no, 7, cut.data(), 6, join.data()));
}

TEST(SlopeDaylightSteps, MarkSameSegment) {
  const I rebuilt{1, 2, 9, 3, 1};
  B codes{0, 6, 0, 0, 0};
  const I untrimmed{1, 2, 3, 1};
  const B ucodes{1, 3, 4, 0};
  DAY_MARK_SAME_SEGMENT(rebuilt.data(), 5, codes.data(), untrimmed.data(), 4, ucodes.data());
  EXPECT_EQ(codes, (B{1, 6, 0, 4, 0}));
}

}  // namespace

}  // namespace tarvik::test_slopes_daylight_daylight
