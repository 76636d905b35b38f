// The zoning's run finders on class lists (a run above or below starts at
// the point on the ground before it and ends with the first point of
// another class after it, one point of another class inside does not break
// it, a part's end does; a run outside takes the inside point on each
// side; runs on the ground need two points) and the zero crossing.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "route/zoning/zone_outline.hpp"

namespace tarvik::test_route_zoning_zone_outline {

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

using Runs = std::vector<std::pair<i32, i32>>;

// The runs of one pass: cls 0 outside, 1 on the ground, 2 or 3 a class.
Runs runs_of(const std::vector<i8>& c, i32 cls) {
  std::vector<i32> r(2 * tarvik::kZoneRuns);
  i32 n = 0, status = 0;
  const i32 count = static_cast<i32>(c.size());
  if (cls == 0) {
    tarvik::DRZ_OUTSIDE_RUNS(c.data(), count, r.data(), n, tarvik::kZoneRuns, status);
  } else if (cls == 1) {
    tarvik::DRZ_EQUAL_RUNS(c.data(), count, r.data(), n, tarvik::kZoneRuns, status);
  } else {
    tarvik::DRZ_CLASS_RUNS(c.data(), count, cls, r.data(), n, tarvik::kZoneRuns, status);
  }
  EXPECT_EQ(status, 0);
  Runs out;
  for (i32 k = 0; k < n; ++k) out.emplace_back(r[2 * k], r[2 * k + 1]);
  return out;
}

TEST(route_zoning, run_finders) {
  struct Case {
    std::vector<i8> cls;
    i32 pass;
    Runs want;
  };
  const std::vector<Case> cases = {
      // Above, a zero crossing, below: the crossing ends one run and starts the next.
      {{2, 1, 3, 3}, 2, {{1, 2}}},
      {{2, 1, 3, 3}, 3, {{2, 4}}},
      // One point below inside a stretch above does not break it.
      {{2, 2, 3, 2, 2}, 2, {{1, 5}}},
      // The run ends with the first point of another class after it; a
      // last point of another class is left out.
      {{2, 2, 1, 1}, 2, {{1, 3}}},
      {{2, 2, 2, 3}, 2, {{1, 3}}},
      // A part's end ends the run, whatever the next part holds.
      {{2, 2, 0, 2, 2}, 2, {{1, 3}, {4, 5}}},
      // Outside: the inside point on each side is taken.
      {{2, -1, -1, 2, 2}, 0, {{1, 4}}},
      {{-1, -1, 2}, 0, {{1, 3}}},
      {{2, 2, -1}, 0, {{2, 3}}},
      // On the ground: two points or more.
      {{1, 2, 1, 1, 1, 3, 1}, 1, {{3, 5}}},
      {{1, 2, 1, 3, 1}, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<i32> shown(c.cls.begin(), c.cls.end());
    EXPECT_EQ(runs_of(c.cls, c.pass), c.want) << ::testing::PrintToString(shown) << " pass "
                                              << c.pass;
  }
}

TEST(route_zoning, too_many_runs) {
  // 501 runs above the ground, each one point between two below.
  std::vector<i8> c;
  for (i32 k = 0; k <= tarvik::kZoneRuns; ++k) c.insert(c.end(), {3, 0, 2, 0});
  std::vector<i32> r(2 * tarvik::kZoneRuns);
  i32 n = 0, status = 0;
  tarvik::DRZ_CLASS_RUNS(c.data(), static_cast<i32>(c.size()), 2, r.data(), n, tarvik::kZoneRuns,
                         status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(n, tarvik::kZoneRuns);
}

TEST(route_zoning, zero_crossing) {
  // Design 1 above ground 0 at (0, 0), design 2 below ground 5 at (8, 6):
  // the differences 1 and 3 put the crossing a quarter of the way along.
  f64 x = 0.0, y = 0.0, z = 0.0;
  tarvik::DRZ_ZERO_CROSSING(0.0, 0.0, 0.0, 1.0, 8.0, 6.0, 5.0, 2.0, x, y, z);
  EXPECT_NEAR(x, 2.0, 1e-12);
  EXPECT_NEAR(y, 1.5, 1e-12);
  EXPECT_NEAR(z, 1.25, 1e-12);
  // One plan position (a vertical step of the design): the point itself.
  tarvik::DRZ_ZERO_CROSSING(3.0, 4.0, 0.0, 1.0, 3.0, 4.0, 0.0, -1.0, x, y, z);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  EXPECT_EQ(z, 0.0);
}

}  // namespace

}  // namespace tarvik::test_route_zoning_zone_outline
