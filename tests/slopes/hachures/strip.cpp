// Start points of strip zones: spaced along the run from its first vertex,
// the end vertex once, and runs of 999 or more whole steps spaced at a
// 997th of their length so that every point fits.
#include "slopes/hachures/strip.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_slopes_hachures_strip {

namespace {

using tarvik::f64;
using tarvik::i32;

// The narrowing zone over the top segment (0,0)-(L,0): points 1 (0,0),
// 2 (L,0), 3 (L - 1, 5), 4 (1, 5); outline 3 2 1 4 3; V = 1 2.
struct Strip {
  std::vector<f64> pt;
  std::vector<i32> Z = {3, 2, 1, 4, 3}, V = {1, 2};
  explicit Strip(f64 L) : pt{0.0, 0.0, L, 0.0, L - 1.0, 5.0, 1.0, 5.0} {}
};

TEST(HachureStrip, StartPointsAlongTheRun) {
  struct Case {
    f64 L, step;
    std::vector<f64> xs;  // start points along the run from (L, 0)
  };
  const Case cases[] = {
      {10.0, 3.0, {10.0, 7.0, 4.0, 1.0, 0.0}},
      {9.0, 3.0, {9.0, 6.0, 3.0, 0.0}},  // a whole multiple: the end vertex once
  };
  for (const Case& c : cases) {
    Strip s(c.L);
    std::vector<f64> sp(2 * tarvik::kHchStartPoints);
    i32 count = 0, flag = 0, status = -1;
    f64 scratch = 0.0, mx = 0.0, my = 0.0, ux = 0.0, uy = 0.0;
    tarvik::HCH_STRAIGHT_SETUP(s.pt.data(), 2, 1, 2, s.V.data(), 2, s.Z.data(), 5, scratch, c.step,
                               sp.data(), count, tarvik::kHchStartPoints, mx, my, flag, status, ux,
                               uy);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(count, static_cast<i32>(c.xs.size()));
    for (i32 i = 0; i < count; ++i) {
      EXPECT_NEAR(sp[2 * i], c.xs[i], 1e-9);
      EXPECT_EQ(sp[2 * i + 1], 0.0);
    }
    // The side lines (L,0)-(L-1,5) and (0,0)-(1,5) meet at (L/2, 2.5 L).
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(mx, c.L / 2.0, 1e-9);
    EXPECT_NEAR(my, 2.5 * c.L, 1e-9);
  }
}

TEST(HachureStrip, LongRunsFitTheStartPoints) {
  struct Case {
    f64 L;
    i32 count;
  };
  // 998.5 whole steps of 1 and a half: 999 points and the end vertex; from
  // 999 whole steps on, 997 spacings of L / 997 and the end vertex.
  const Case cases[] = {{998.5, 1000}, {999.5, 998}, {1000.0, 998}, {5000.0, 998}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.L);
    Strip s(c.L);
    std::vector<f64> sp(2 * tarvik::kHchStartPoints);
    i32 count = 0, flag = 0, status = -1;
    f64 scratch = 0.0, mx = 0.0, my = 0.0, ux = 0.0, uy = 0.0;
    tarvik::HCH_STRAIGHT_SETUP(s.pt.data(), 2, 1, 2, s.V.data(), 2, s.Z.data(), 5, scratch, 1.0,
                               sp.data(), count, tarvik::kHchStartPoints, mx, my, flag, status, ux,
                               uy);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, c.count);
    EXPECT_NEAR(sp[2 * (count - 1)], 0.0, 1e-6);
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_hachures_strip
