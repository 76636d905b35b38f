// Section records: layer code pairs, the vertical scale, snapping of edge
// ends and the removal of points no edge uses.
#include <gtest/gtest.h>

#include <vector>

#include "sections/correlate/records.hpp"

namespace tarvik::test_sections_correlate_records {

namespace {

using tarvik::f64;
using tarvik::i32;

TEST(DecodeAttr, CodePairsSplitIntoTheLayersAboveAndBelow) {
  struct Case {
    i32 field3, above, below;
  };
  const Case cases[] = {{999999, 999, 999}, {5007, 5, 7}, {0, 0, 0}, {1000, 1, 0}, {999, 0, 999}};
  for (const Case& c : cases) {
    const std::vector<i32> attr = {1, 2, c.field3, 44, 5};
    i32 f4 = 0, above = -1, below = -1;
    tarvik::XSC_DECODE_ATTR(attr.data(), 1, f4, above, below);
    EXPECT_EQ(above, c.above) << c.field3;
    EXPECT_EQ(below, c.below) << c.field3;
    EXPECT_EQ(f4, 44);
  }
}

TEST(ScaleY, MissingElevationsStayAndTheThresholdIsScaled) {
  std::vector<f64> pts = {0, -999999, 0, -999989, 0, 10, 0, -999990};
  tarvik::XSC_SCALE_Y(pts.data(), 4, 2.0);
  EXPECT_EQ(pts[1], -999999);
  EXPECT_EQ(pts[3], -1999978);
  EXPECT_EQ(pts[5], 20);
  EXPECT_EQ(pts[7], -999990);
  tarvik::XSC_SCALE_Y(pts.data(), 3, 0.5);  // the scaled marker is not restored
  EXPECT_EQ(pts[1], -999999);
  EXPECT_EQ(pts[3], -1999978);
}

TEST(ScaleFactor, LargestGapOverMeanDepthWithAGuardForNoScale) {
  struct Case {
    const char* what;
    std::vector<f64> pts;  // station, elevation per point
    std::vector<i32> tab;  // id, first, last per row
    f64 factor;
  };
  const Case cases[] = {
      // 100 apart, 10 and 30 deep: 100 / 20.
      {"two boreholes", {0, 50, 0, 40, 100, 60, 100, 30}, {1, 1, 2, 2, 3, 4}, 5.0},
      // The largest of the gaps 40 and 60 over the depth 10.
      {"largest gap", {0, 10, 0, 0, 40, 10, 40, 0, 100, 10, 100, 0},
       {1, 1, 2, 2, 3, 4, 3, 5, 6}, 6.0},
      {"one station", {7, 50, 7, 40, 7, 60, 7, 30}, {1, 1, 2, 2, 3, 4}, 1.0},
      {"no depth", {0, 50, 0, 50, 100, 60, 100, 60}, {1, 1, 2, 2, 3, 4}, 1.0},
      {"one borehole", {0, 50, 0, 40}, {1, 1, 2}, 1.0},
  };
  for (const Case& c : cases) {
    f64 f = -1;
    tarvik::XSC_SCALE_FACTOR(c.pts.data(), c.tab.data(), 3, static_cast<i32>(c.tab.size() / 3), f);
    EXPECT_DOUBLE_EQ(f, c.factor) << c.what;
  }
  // A group table (ld 4) is read at fields 2 and 3: the real-bottom slot.
  const std::vector<f64> pts = {0, 50, 0, 40, 0, 0, 100, 60, 100, 30, 100, 0};
  const std::vector<i32> groups = {1, 1, 2, 3, 2, 4, 5, 6};
  f64 f = -1;
  tarvik::XSC_SCALE_FACTOR(pts.data(), groups.data(), 4, 2, f);
  EXPECT_DOUBLE_EQ(f, 5.0);
}

TEST(SnapEndpoints, LaterEdgesTakeTheEarlierNumberUnlessTheyShareAPoint) {
  // Points 1 and 3 coincide, 2 and 6 coincide within the tolerance.
  const std::vector<f64> pts = {0, 0, 10, 5, 0, 0.0005, 20, 5, 30, 5, 10.0005, 5};
  std::vector<i32> edges = {1, 2, 3, 4, 4, 6, 2, 3};
  tarvik::XSC_SNAP_ENDPOINTS(pts.data(), edges.data(), 4, 0.001);
  // (3, 4) -> (1, 4); (4, 6) -> (4, 2) by edge 1's second end; (2, 3) shares
  // point 2 with edge 1 and stays, but edge 2 (now (1, 4)) turns its 3 into 1.
  EXPECT_EQ(edges, (std::vector<i32>{1, 2, 1, 4, 4, 2, 2, 1}));

  // Two edges that already share a point are never snapped to each other.
  std::vector<i32> shared = {1, 2, 1, 6};
  tarvik::XSC_SNAP_ENDPOINTS(pts.data(), shared.data(), 2, 0.001);
  EXPECT_EQ(shared, (std::vector<i32>{1, 2, 1, 6}));
}

TEST(DropOrphanPoints, TheLastPointFillsTheGapAndTheEdgesFollowIt) {
  std::vector<f64> pts(2 * 12);
  for (i32 p = 1; p <= 12; ++p) pts[2 * (p - 1)] = p, pts[2 * (p - 1) + 1] = 100 + p;
  std::vector<i32> edges = {1, 12, -12, 2, 3, 10};
  i32 total = 12;
  tarvik::XSC_DROP_ORPHAN_POINTS(pts.data(), 10, total, edges.data(), 3);
  EXPECT_EQ(total, 11);
  EXPECT_EQ(edges, (std::vector<i32>{1, 11, -11, 2, 3, 10}));
  EXPECT_EQ(pts[20], 12);
  EXPECT_EQ(pts[21], 112);

  // Every added point unused: all go, the borehole points stay.
  i32 all = 12;
  std::vector<i32> none = {1, 2};
  tarvik::XSC_DROP_ORPHAN_POINTS(pts.data(), 10, all, none.data(), 1);
  EXPECT_EQ(all, 10);
}

}  // namespace

}  // namespace tarvik::test_sections_correlate_records
