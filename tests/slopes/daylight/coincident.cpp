// Coincident points of a list named by one number.
#include "slopes/daylight/coincident.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace tarvik::test_slopes_daylight_coincident {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;

TEST(SlopeCoincident, FirstEntryNamesItsMatches) {
  // Points a (0, 0), b (0.0008, 0), c (0.0016, 0), d (10, 10), e (10.0005, 10)
  // with the tolerance 0.001: each entry hands its number to the later
  // entries whose points equal its own, in list order, so the order decides
  // across a chain of near points.
  const V pt{0, 0, 0.0008, 0, 0.0016, 0, 10, 10, 10.0005, 10};
  struct Case {
    I list, want;
  };
  const Case cases[] = {
      {{2, 1, 3}, {2, 2, 2}},  // b first: a and c both near b
      {{1, 3, 2}, {1, 3, 1}},  // a first: c is not near a, b is
      {{1, 4, 0, 2, 5, 1, 0}, {1, 4, 0, 1, 4, 1, 0}},
      {{5, 5, 4}, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    for (const bool fast : {true, false}) {
      I list = c.list;
      const i32 n = static_cast<i32>(list.size());
      if (fast) {
        DAY_DROP_COINCIDENT(pt.data(), 2, 1, 2, list.data(), n, f32(0.001f));
      } else {
        DAY_DROP_COINCIDENT_plain(pt.data(), 2, 1, 2, list.data(), n, f32(0.001f));
      }
      EXPECT_EQ(list, c.want) << fast;
    }
  }
}

TEST(SlopeCoincident, IndexedAgreesWithScan) {
  // Clusters of near points (on a lattice of the tolerance, so that chains
  // and cell borders are common), now and then a point that is not a number,
  // at the origin and on the national grid.
  std::mt19937 rng(3);
  for (const f64 o : {0.0, 1.0}) {
    for (i32 round = 0; round < 20; ++round) {
      const i32 np = 300;
      V pt(3 * np);
      std::uniform_int_distribution<i32> cell(0, 40), pick(0, np);
      for (i32 i = 0; i < np; ++i) {
        pt[3 * i] = o * 5e5 + 0.0004 * cell(rng);
        pt[3 * i + 1] = o * 5e6 + 0.0004 * cell(rng);
        pt[3 * i + 2] = 0.0;
        if (i % 97 == 5) pt[3 * i] = std::nan("");
      }
      I list(800);
      for (i32& e : list) e = pick(rng);
      I a = list, b = list;
      DAY_DROP_COINCIDENT(pt.data(), 3, 1, 2, a.data(), 800, f32(0.001f));
      DAY_DROP_COINCIDENT_plain(pt.data(), 3, 1, 2, b.data(), 800, f32(0.001f));
      ASSERT_EQ(a, b) << round;
    }
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_daylight_coincident
