// Splitting a section outline into its top line and the rest.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sections/regions/ground.hpp"

namespace tarvik::test_sections_regions_ground {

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

TEST(SectionRegions, MovingToTheTopsAnswersTheSameAtSurveyCoordinates) {
  // Two boreholes at stations 0 and 100 (tops 100, bottoms 80) move to new
  // tops (10, 102) and (120, 103): the interval's corners go by the affine
  // map x' = 10 + 1.1 x, y' = y + 2 + x / 100. Added points inside it follow
  // that map, one beyond the last borehole keeps its distance, stretched by
  // 110 / 100, and its elevation.
  const std::array<std::array<f64, 2>, 3> added = {{{50, 90}, {25, 95}, {130, 90}}};
  const std::array<std::array<f64, 2>, 3> want = {{{65, 92.5}, {37.5, 97.25}, {153, 90}}};
  const I btab = {1, 1, 2, 2, 3, 4};
  for (const auto& [sx, sy] : {std::array<f64, 2>{0, 0}, {5e5, 5e6}, {3.5e6, 5.8e6}}) {
    SCOPED_TRACE(testing::Message() << "at (" << sx << ", " << sy << ")");
    std::vector<f64> pts = {0, 100, 0, 80, 100, 100, 100, 80};
    for (const auto& a : added) pts.insert(pts.end(), {a[0], a[1]});
    for (std::size_t k = 0; k < pts.size(); k += 2) pts[k] += sx, pts[k + 1] += sy;
    const std::vector<f64> tops = {10 + sx, 102 + sy, 120 + sx, 103 + sy};
    tarvik::SRF_MOVE_TO_TOPS(pts.data(), 7, btab.data(), 2, tops.data());
    const std::vector<f64> columns = {10, 102, 10, 82, 120, 103, 120, 83};
    for (std::size_t k = 0; k < columns.size(); k += 2) {
      EXPECT_EQ(pts[k] - sx, columns[k]) << k / 2 + 1;
      EXPECT_EQ(pts[k + 1] - sy, columns[k + 1]) << k / 2 + 1;
    }
    // Within two units in the last place of the survey coordinates.
    for (std::size_t j = 0; j < added.size(); ++j) {
      EXPECT_NEAR(pts[8 + 2 * j] - sx, want[j][0], 2e-9) << j + 5;
      EXPECT_NEAR(pts[9 + 2 * j] - sy, want[j][1], 2e-9) << j + 5;
    }
  }
}

}  // namespace

}  // namespace tarvik::test_sections_regions_ground
