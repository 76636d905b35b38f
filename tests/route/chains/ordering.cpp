// Chain ordering: points along a line and a U taken in path order, a gap
// crossed to the nearest point, the chain lengths, a shuffled meander, and
// the grid ordering against the plain sweeps.
#include "route/chains/ordering.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace tarvik::test_route_chains_ordering {

namespace {

// Columns (x, y, 0) of the points, in the order given, and their companion
// numbers 1..n.
struct Chain {
  std::vector<f64> t;
  std::vector<i32> id;
  void add(f64 x, f64 y, i32 ld = 3) {
    t.insert(t.end(), {x, y});
    for (i32 r = 3; r <= ld; ++r) t.push_back(r == 4 ? 40.0 + static_cast<f64>(id.size()) : 0.0);
    id.push_back(static_cast<i32>(id.size()) + 1);
  }
  i32 n() const { return static_cast<i32>(id.size()); }
  void shuffle(std::mt19937& rng, i32 ld = 3) {
    std::vector<i32> p(id.size());
    for (size_t k = 0; k < p.size(); ++k) p[k] = static_cast<i32>(k);
    std::shuffle(p.begin(), p.end(), rng);
    Chain c;
    for (const i32 k : p) {
      c.t.insert(c.t.end(), t.begin() + ld * k, t.begin() + ld * (k + 1));
      c.id.push_back(id[k]);
    }
    *this = c;
  }
};

TEST(ChainOrdering, LineInOrderWithLengths) {
  Chain c;
  for (const f64 x : {3.0, 7.0, 1.0, 4.0, 0.0, 9.0}) c.add(x, 2.0 * x);
  ASSERT_EQ(PCH_SRTL_ENTRY(c.t.data(), c.id.data(), c.n(), -1.0, -2.0, 5.0), 0);
  const f64 xs[] = {0, 1, 3, 4, 7, 9};
  const i32 ids[] = {5, 3, 1, 4, 2, 6};
  for (i32 k = 0; k < 6; ++k) {
    EXPECT_EQ(c.t[3 * k], xs[k]);
    EXPECT_EQ(c.id[k], ids[k]);
    // The length starts at 0, whatever the start point's distance.
    EXPECT_NEAR(c.t[3 * k + 2], std::sqrt(5.0) * xs[k], 1e-12);
  }
  // One column: length 0; none: nothing read or written.
  Chain one;
  one.add(5, 5);
  one.t[2] = 7;
  PCH_SRTL_ENTRY(one.t.data(), one.id.data(), 1, 0, 0, 1);
  EXPECT_EQ(one.t[2], 0.0);
  PCH_SRTL_ENTRY(nullptr, nullptr, 0, 0, 0, 1);
}

TEST(ChainOrdering, GapsMoveTheReference) {
  // A U: along y = 0 from x = 0 to 10, up x = 10 to y = 4, back along
  // y = 4.5 from x = 9 to 0. From (0, 0) the arm y = 4.5 comes nearer than
  // the far end of the bottom, so the sweeps stop at the gaps and go on from
  // the last point taken.
  Chain c;
  std::vector<std::pair<f64, f64>> path;
  for (i32 x = 0; x <= 10; ++x) path.emplace_back(x, 0);
  for (i32 y = 1; y <= 4; ++y) path.emplace_back(10, y);
  for (i32 x = 9; x >= 0; --x) path.emplace_back(x, 4.5);
  for (const auto& [x, y] : path) c.add(x, y);
  std::mt19937 rng(53);
  c.shuffle(rng);
  PCH_NEAREST_CHAIN_plain(c.t.data(), 3, c.id.data(), c.n(), 1.5, 0.0, 0.0);
  for (i32 k = 0; k < c.n(); ++k) {
    EXPECT_EQ(c.t[3 * k], path[k].first) << k;
    EXPECT_EQ(c.t[3 * k + 1], path[k].second) << k;
  }
  // A point beyond the gap from everything is taken when it is the nearest
  // one left: (50, 0) after the line, (20, 0) before it.
  Chain far;
  for (const f64 x : {50.0, 2.0, 20.0, 0.0, 1.0}) far.add(x, 0);
  PCH_NEAREST_CHAIN_plain(far.t.data(), 3, far.id.data(), far.n(), 1.5, 0.0, 0.0);
  const f64 want[] = {0, 1, 2, 20, 50};
  for (i32 k = 0; k < 5; ++k) EXPECT_EQ(far.t[3 * k], want[k]);
}

// A meander: rows of points `step` apart along x, joined at alternate ends,
// the rows 3 step apart (farther than the gap of 2 step). Returns the path.
std::vector<std::pair<f64, f64>> meander(i32 rows, i32 per_row, f64 step, f64 x0, f64 y0) {
  std::vector<std::pair<f64, f64>> path;
  for (i32 r = 0; r < rows; ++r) {
    for (i32 k = 0; k < per_row; ++k) {
      const i32 i = r % 2 == 0 ? k : per_row - 1 - k;
      path.emplace_back(x0 + step * i, y0 + 3.0 * step * r);
    }
    if (r + 1 < rows) {  // the bend
      const f64 x = r % 2 == 0 ? x0 + step * per_row : x0 - step;
      path.emplace_back(x, y0 + 3.0 * step * r + step);
      path.emplace_back(x, y0 + 3.0 * step * r + 2.0 * step);
    }
  }
  return path;
}

TEST(ChainOrdering, ShuffledMeanderInPathOrder) {
  for (const f64 shift : {0.0, 1.0}) {
    const auto path = meander(20, 100, 1.0, 5e5 * shift, 5e6 * shift);
    Chain c;
    for (const auto& [x, y] : path) c.add(x, y);
    std::mt19937 rng(531);
    c.shuffle(rng);
    PCH_NEAREST_CHAIN(c.t.data(), 3, c.id.data(), c.n(), 2.0, path[0].first, path[0].second);
    for (i32 k = 0; k < c.n(); ++k) {
      ASSERT_EQ(c.t[3 * k], path[k].first) << k;
      ASSERT_EQ(c.t[3 * k + 1], path[k].second) << k;
      ASSERT_EQ(c.id[k], k + 1) << k;
    }
  }
}

TEST(ChainOrdering, GridEqualsPlainSweeps) {
  std::mt19937 rng(532);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  for (i32 trial = 0; trial < 24; ++trial) {
    const i32 ld = 3 + trial % 2;
    const i32 n = 48 + trial * 40;
    // Jittered meander points (no two at one distance), or a random cloud.
    Chain c;
    if (trial % 3 == 2) {
      for (i32 k = 0; k < n; ++k) c.add(1000 * u(rng), 1000 * u(rng), ld);
    } else {
      const auto path = meander(4 + trial % 5, n / (4 + trial % 5) + 1, 2.0, 0, 0);
      for (i32 k = 0; k < n; ++k) c.add(path[k].first + 0.3 * u(rng), path[k].second + 0.3 * u(rng), ld);
    }
    c.shuffle(rng, ld);
    const f64 gaps[] = {2.0 * 2.0, 0.5, -1.0, 1e9, nan};
    const f64 gap = gaps[trial % 5];
    const f64 x0 = trial % 4 == 1 ? 500 : -20, y0 = trial % 4 == 1 ? 500 : -20;
    Chain plain = c;
    PCH_NEAREST_CHAIN(c.t.data(), ld, c.id.data(), n, gap, x0, y0);
    PCH_NEAREST_CHAIN_plain(plain.t.data(), ld, plain.id.data(), n, gap, x0, y0);
    ASSERT_EQ(c.id, plain.id) << trial;
    for (size_t k = 0; k < c.t.size(); ++k)
      ASSERT_EQ(std::memcmp(&c.t[k], &plain.t[k], sizeof(f64)), 0) << trial << " " << k << " " << c.t[k] << " " << plain.t[k] << " " << c.t[k + ld] << " " << plain.t[k + ld];
  }
}

}  // namespace

}  // namespace tarvik::test_route_chains_ordering
