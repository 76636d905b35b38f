// A segment split by a rectangle into three pieces.
#include "overlay/clip_segment.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tarvik::test_overlay_clip_segment {

namespace {
using tarvik::f64;
using tarvik::i32;
using Seg = std::array<f64, 4>;
// No case uses this coordinate, so it marks a piece the call must leave unwritten.
constexpr f64 kUnset = -7;
}  // namespace

TEST(ClipSegment, PiecesAgainstTheSquare) {
  struct Case {
    Seg s;
    // Flags for the pieces before, within and after the square; a segment that misses it counts
    // wholly as the first, giving 1, 0, 0.
    i32 f1, f2, f3;
    Seg p1, p2, p3;  // the pieces that exist
  };
  const Seg none{kUnset, kUnset, kUnset, kUnset};
  // Pieces keep the segment's direction: from (15, 5) to (-5, 5) the cuts come at x = 10, then x =
  // 0.
  const Case cases[] = {
      {{-5, 5, 15, 5}, 1, 1, 1, {-5, 5, 0, 5}, {0, 5, 10, 5}, {10, 5, 15, 5}},
      {{15, 5, -5, 5}, 1, 1, 1, {15, 5, 10, 5}, {10, 5, 0, 5}, {0, 5, -5, 5}},
      {{2, 2, 20, 2}, 0, 1, 1, none, {2, 2, 10, 2}, {10, 2, 20, 2}},
      {{-5, -5, 15, 15}, 1, 1, 1, {-5, -5, 0, 0}, {0, 0, 10, 10}, {10, 10, 15, 15}},
      {{12, 0, 20, 5}, 1, 0, 0, {12, 0, 20, 5}, none, none},  // outside
      {{-5, 5, 5, 15}, 1, 0, 0, {-5, 5, 5, 15}, none, none},  // a corner only
      {{2, 3, 8, 7}, 0, 1, 0, none, {2, 3, 8, 7}, none},      // inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.s[0] << ", " << c.s[1] << " - " << c.s[2] << ", " << c.s[3]);
    // Neither 0 nor 1, so a flag the call fails to set is caught.
    i32 f1 = -1, f2 = -1, f3 = -1;
    Seg a = none, b = none, d = none;
    EXPECT_EQ(tarvik::CLIP_SEGMENT_BOX_ENTRY(0, 0, 10, 10, c.s[0], c.s[1], c.s[2], c.s[3], f1, a[0],
                                             a[1], a[2], a[3], f2, b[0], b[1], b[2], b[3], f3, d[0],
                                             d[1], d[2], d[3]),
              0);
    EXPECT_EQ(f1, c.f1);
    EXPECT_EQ(f2, c.f2);
    EXPECT_EQ(f3, c.f3);
    for (int k = 0; k < 4; ++k) {
      // All four coordinates are compared even for absent pieces, where both sides must still hold
      // kUnset.
      EXPECT_NEAR(a[k], c.p1[k], 1e-12);
      EXPECT_NEAR(b[k], c.p2[k], 1e-12);
      EXPECT_NEAR(d[k], c.p3[k], 1e-12);
    }
  }
}

}  // namespace tarvik::test_overlay_clip_segment
