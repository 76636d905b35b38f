// Edge lines into points: arcs, transitions, straights.
#include "slopes/zones/convert.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "planar/planar.hpp"

namespace tarvik::test_slopes_zones_convert {

namespace {

// A line of vertices (x, y, bulge) entered into a point table and converted.
struct Converted {
  std::vector<f64> P = std::vector<f64>(3 * 2000, 0.0);
  i32 n = 0, count = 0, status = -1;
  std::vector<i32> list, out = std::vector<i32>(2000, 0);
  std::vector<f64> bulges;

  Converted(const std::vector<std::array<f64, 3>>& line, i32 cap = 2000) {
    for (const auto& v : line) {
      i32 idx = 0;
      PTB_FIND_OR_ADD(P.data(), 3, 1, 2, 3, n, 2000, v[0], v[1], 0.0, f32(0.001f), idx);
      list.push_back(idx);
      bulges.push_back(v[2]);
    }
    SZN_CONVERT_SEGMENTS(P.data(), n, 2000, list.data(), bulges.data(),
                         static_cast<i32>(list.size()), out.data(), count, cap, status);
  }
  f64 x(i32 k) const { return P[3 * (out[k - 1] - 1)]; }
  f64 y(i32 k) const { return P[3 * (out[k - 1] - 1) + 1]; }
};

}  // namespace

TEST(ZoneConvert, ArcsGetAtLeastTenStepsOfAtMostFiveDegrees) {
  // {central angle in degrees, steps}: below 50 degrees ten equal steps,
  // beyond that 5-degree steps.
  const f64 cases[][2] = {{45.0, 10}, {30.0, 10}, {180.0, 36}, {90.0, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    const f64 b = std::tan(c[0] * kDegToRad / 4.0);
    Converted cv({{0, 0, b}, {10, 0, 0}});
    ASSERT_EQ(cv.status, 0);
    ASSERT_EQ(cv.count, static_cast<i32>(c[1]) + 1);
    // Every step subtends the same angle about the centre.
    const f64 r = 5.0 / std::sin(c[0] * kDegToRad / 2.0);
    const f64 cy = r * std::cos(c[0] * kDegToRad / 2.0);  // the arc runs below the chord
    const f64 step = c[0] / c[1] * kDegToRad;
    for (i32 k = 1; k <= cv.count; ++k)
      EXPECT_NEAR(std::hypot(cv.x(k) - 5.0, cv.y(k) - cy), r, 1e-9 * r);
    for (i32 k = 1; k < cv.count; ++k)
      EXPECT_NEAR(std::hypot(cv.x(k + 1) - cv.x(k), cv.y(k + 1) - cv.y(k)),
                  2.0 * r * std::sin(step / 2.0), 1e-9 * r);
  }
}

TEST(ZoneConvert, StraightsAndMarkersAreCopied) {
  // Within 0.001 of 0 and the no-value marker are straights.
  Converted cv({{0, 0, 0.0005}, {10, 0, -999999.0}, {10, 10, 0.0}, {0, 10, 0.0}});
  ASSERT_EQ(cv.status, 0);
  EXPECT_EQ(cv.out[0], 1);
  EXPECT_EQ(std::vector<i32>(cv.out.begin(), cv.out.begin() + cv.count), cv.list);
}

TEST(ZoneConvert, FullOutputAndNoRoom) {
  Converted none({{0, 0, 0}, {10, 0, 0}}, 0);
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.count, 0);
  Converted arc({{0, 0, 1.0}, {10, 0, 0}}, 5);
  EXPECT_EQ(arc.status, 2);
  EXPECT_EQ(arc.count, 5);
}

TEST(ZoneConvert, ArcPointNearAnExistingPointReusesIt) {
  // The semicircle's first inner point, 5 degrees on from (0, 0) about (5, 0).
  const f64 a = 5.0 * kDegToRad;
  const f64 px = 5.0 - 5.0 * std::cos(a), py = -5.0 * std::sin(a);
  Converted cv({{0, 0, 1.0}, {10, 0, 0}, {px + 0.0004, py - 0.0004, 0}});
  ASSERT_EQ(cv.status, 0);
  EXPECT_EQ(cv.out[1], 3);
}

TEST(ZoneConvert, TransitionsJoinTheirNeighbours) {
  const f64 T = 1e6;
  {
    // Straights meeting ahead of both ends at (20, 0): a curve inside the
    // corner triangle, leaving (10, 0) along y = 0.
    Converted cv({{0, 0, 0}, {10, 0, T}, {20, 10, 0}, {20, 20, 0}});
    ASSERT_EQ(cv.status, 0);
    ASSERT_EQ(cv.count, 4 + 17);
    for (i32 k = 3; k <= 19; ++k) {
      EXPECT_GT(cv.y(k), 0.0);
      EXPECT_LT(cv.x(k), 20.0);
      EXPECT_GT(cv.x(k) - cv.y(k), 10.0);  // beyond the chord, towards (20, 0)
    }
    EXPECT_LT(cv.y(3) / (cv.x(3) - 10.0), 0.2);  // leaves nearly along y = 0
  }
  {
    // A U-turn between two parallel straights: a half circle bulging on.
    Converted cv({{0, 0, 0}, {10, 0, T}, {10, 6, 0}, {0, 6, 0}});
    ASSERT_EQ(cv.status, 0);
    ASSERT_EQ(cv.count, 4 + 35);
    for (i32 k = 3; k <= 37; ++k) EXPECT_GT(cv.x(k), 10.0);
    EXPECT_NEAR(cv.x(20), 13.0, 1e-9);  // the half circle's apex
  }
  {
    // At an open end, or in an S shape, the segment stays straight.
    Converted end({{0, 0, T}, {10, 0, 0}, {20, 5, 0}});
    EXPECT_EQ(end.count, 3);
    Converted s({{0, 0, 0}, {10, 0, T}, {20, 10, 0}, {30, 10, 0}});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.count, 4);
  }
}

TEST(ZoneNormalise, TinyInputScalesAndComesBack) {
  // A of extent 3 by 0: k = min(100 / 3, 100 / 10).
  std::vector<f64> A = {2, 1, 0, 5, 1, 0.3, -999999, -999999, 0};
  f64 x0 = 0, y0 = 0, k = 0;
  SZN_NORMALISE(A.data(), 3, 1, 2, 3, x0, y0, k);
  EXPECT_EQ(x0, 2.0);
  EXPECT_EQ(y0, 1.0);
  EXPECT_EQ(k, 10.0);
  EXPECT_EQ(A[3], 30.0);
  EXPECT_EQ(A[5], 0.3);         // bulges stay
  EXPECT_EQ(A[6], -999999.0);  // markers stay
  std::vector<f64> B = {2.1, 1.1, 0, 2.5, 1.3, 0};
  EXPECT_LT(SZN_COLUMN_MAX(B.data(), 3, 2, 1) - SZN_COLUMN_MIN(B.data(), 3, 2, 1), 1.0);
  SZN_NORMALISE_APPLY(B.data(), 3, 1, 2, 2, x0, y0, k);
  EXPECT_NEAR(B[3], 5.0, 1e-12);
  SZN_DENORMALISE(B.data(), 3, 1, 2, 2, x0, y0, k);
  SZN_DENORMALISE(A.data(), 3, 1, 2, 3, x0, y0, k);
  EXPECT_NEAR(B[3], 2.5, 1e-15);
  EXPECT_NEAR(A[3], 5.0, 1e-15);
  EXPECT_EQ(SZN_COLUMN_MIN(B.data(), 3, 0, 1), 1e9);
  EXPECT_EQ(SZN_COLUMN_MAX(B.data(), 3, 0, 1), -1e9);
}

}  // namespace tarvik::test_slopes_zones_convert
