// Edges split where other edges end on them.
#include "slopes/zones/outlines.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tarvik;

namespace {
struct Edges {
  std::vector<f64> P;
  std::vector<i32> e = std::vector<i32>(kEdgeFields * kZoneWork, 0);
  i32 count = 0;
  void point(f64 x, f64 y, f64 z) { P.insert(P.end(), {x, y, z}); }
  void edge(i32 s, i32 t, i32 l, i32 r, i32 kind) {
    const i32 v[kEdgeFields] = {s, t, l, r, kind, 0, t};
    for (i32 f = 0; f < kEdgeFields; ++f) e[kEdgeFields * count + f] = v[f];
    ++count;
  }
  std::vector<i32> rec(i32 j) const {
    return std::vector<i32>(e.begin() + kEdgeFields * (j - 1), e.begin() + kEdgeFields * j);
  }
};
}  // namespace

TEST(ZoneOutlines, AnEdgeEndingOnAnotherSplitsIt) {
  // Edge 1 along y = 0 (face 1 above); edge 2 comes down from above and ends
  // at (5, 0); edge 3 starts at (7, 0) and runs below; edge 4 ends at point
  // 7, which lies at point 1's place.
  Edges t;
  t.point(0, 0, 7);    // 1
  t.point(10, 0, 0);   // 2
  t.point(5, 5, 0);    // 3
  t.point(5, 0, 0);    // 4
  t.point(7, 0, 0);    // 5
  t.point(7, -5, 0);   // 6
  t.point(0, 0, 0);    // 7
  t.point(-5, 5, 0);   // 8
  t.edge(1, 2, 1, 0, kKindA);
  t.edge(3, 4, 2, 3, kKindDividing);
  t.edge(5, 6, 4, 5, kKindDividing);
  t.edge(8, 7, 6, 7, kKindDividing);
  ASSERT_EQ(SZN_SPLIT_AT_TOUCHES(t.P.data(), BandEdges{t.e.data(), t.count}, f32(0.001f)), 0);
  ASSERT_EQ(t.count, 6);
  // Above edge 1: edge 2's right face before (5, 0), its left face after;
  // below: edge 3's right face before (7, 0), its left face after.
  EXPECT_EQ(t.rec(1), (std::vector<i32>{1, 4, 3, 0, kKindA, 0, 4}));
  EXPECT_EQ(t.rec(2), (std::vector<i32>{4, 5, 2, 5, kKindA, 0, 5}));
  EXPECT_EQ(t.rec(3), (std::vector<i32>{5, 2, 2, 4, kKindA, 0, 2}));
  EXPECT_EQ(t.rec(4), (std::vector<i32>{3, 4, 2, 3, kKindDividing, 0, 4}));
  // The end at point 1's place takes point 1's height.
  EXPECT_EQ(t.P[3 * 6 + 2], 7.0);
}
