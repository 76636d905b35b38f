// Slope faces against the terrain: plane heights.
#include "slopes/daylight/face_cut.hpp"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(SlopeFaceCut, PlaneHeight) {
  // z = 2x + 3y + 5 as 2x + 3y - z + 5 = 0; scaled by C it stays the plane
  // until C drops below 1e-5 (single precision), a vertical plane.
  EXPECT_DOUBLE_EQ(DAY_PLANE_Z(2, 3, -1, 5, 1, 1), 10.0);
  EXPECT_DOUBLE_EQ(DAY_PLANE_Z(2e-5, 3e-5, -1e-5, 5e-5, 1, 1), 10.0);
  for (const f64 c : {0.0, 9e-6, -9.9e-6}) EXPECT_EQ(DAY_PLANE_Z(2, 3, c, 5, 1, 1), -999999.0);
}

}  // namespace
}  // namespace tarvik
