// Splitting a section outline into its top line and the rest.
#include <gtest/gtest.h>

#include <vector>

#include "sections/regions/ground.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using I = std::vector<i32>;

TEST(SectionRegions, ClippingTheTopOfAnOutline) {
  // Two boreholes (0 and 100) of points at 100, 90, 80: the outline ring
  // runs along the top, down the right side, back along the bottom and up.
  const std::vector<f64> pts = {0, 100, 0, 90, 0, 80, 100, 100, 100, 90, 100, 80, 50, 60};
  I ring = {1, 4, 5, 6, 3, 2, 1, 0, 0, 0, 0, 0};
  I d(8, -1);
  i32 count = 7, dcount = -1, status = -9;
  tarvik::SRF_CLIP_TOP(pts.data(), ring.data(), count, 12, d.data(), dcount, 8, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(I(ring.begin(), ring.begin() + count), (I{1, 4}));
  EXPECT_EQ(I(d.begin(), d.begin() + dcount), (I{3, 6}));
  // Too small a second list.
  ring = {1, 4, 5, 6, 3, 2, 1, 0, 0, 0, 0, 0};
  count = 7;
  tarvik::SRF_CLIP_TOP(pts.data(), ring.data(), count, 12, d.data(), dcount, 1, status);
  EXPECT_EQ(status, 1);
  // No vertical edge: nothing to split at.
  ring = {1, 4, 7, 1, 0, 0};
  count = 4;
  tarvik::SRF_CLIP_TOP(pts.data(), ring.data(), count, 6, d.data(), dcount, 8, status);
  EXPECT_EQ(status, -1);
}

}  // namespace
