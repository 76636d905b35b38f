// Bucket index of a point table through the public header.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_bucket_index {

namespace {

const int32_t kEnd = 888888888;

TEST(BucketIndex, LatticeOfHundredPoints) {
  // Rows (code, x, y, z); a 10 x 10 lattice over [0, 9]^2 with z = x + y,
  // point 100 flagged -1.
  std::vector<double> pt;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) pt.insert(pt.end(), {0.0, double(i), double(j), double(i + j)});
  std::vector<int8_t> fl(100, 0);
  fl[99] = -1;
  std::vector<int32_t> cell(9, 0), next(100, 0);
  double g[12] = {};
  const int32_t ld = 4, ix = 2, iy = 3, iz = 4, n = 100, ncell = 9;
  ASSERT_EQ(
      QX_JI_NDX(pt.data(), &ld, &ix, &iy, &iz, &n, fl.data(), cell.data(), &ncell, next.data(), g),
      0);
  // The box of the 99 active points, [0, 9]^2, widened by a tenth on each
  // side: n = 100 gives b = sqrt(10) = 3.16, so 3 x 3 cells.
  const double w = static_cast<double>(0.1f);
  const double x0 = -w * 9.0, x1 = 9.0 + w * (9.0 - x0);
  EXPECT_EQ(g[0], x0);
  EXPECT_EQ(g[3], x1);
  EXPECT_EQ(g[6], 3.0);
  EXPECT_EQ(g[7], 3.0);
  EXPECT_EQ(g[11], -999999.0);
  // Columns of (x1 - x0) / 3 = 3.63 from -0.9 hold x = 0-2, 3-6 and 7-9.
  EXPECT_EQ(cell[0], 1);  // (0, 0), then (1, 0), (2, 0), (0, 1)
  EXPECT_EQ(next[0], 2);
  EXPECT_EQ(next[2], 11);
  EXPECT_EQ(cell[4], 34);  // cell (2, 2) starts at (3, 3)
  EXPECT_EQ(cell[8], 78);  // cell (3, 3) starts at (7, 7) and ends at (8, 9)
  EXPECT_EQ(next[98], kEnd);
  EXPECT_EQ(next[99], 0);  // the flagged point is in no cell
  int linked = 0;
  for (int32_t c = 0; c < 9; ++c)
    for (int32_t q = cell[c]; q != kEnd; q = next[q - 1]) ++linked;
  EXPECT_EQ(linked, 99);
}

TEST(BucketIndex, GridNeverExceedsTheCellTable) {
  // 200 points on a strip 1600 times higher than wide would take 180 rows of
  // one column; 5 cells are given.
  std::vector<double> pt;
  for (int i = 0; i < 200; ++i) pt.insert(pt.end(), {0.01 * (i % 7), 0.5 * i});
  std::vector<int8_t> fl(200, 0);
  std::vector<int32_t> cell(5, 0), next(200, 0);
  double g[12];
  const int32_t ld = 2, ix = 1, iy = 2, iz = 0, n = 200, ncell = 5;
  ASSERT_EQ(
      QX_JI_NDX(pt.data(), &ld, &ix, &iy, &iz, &n, fl.data(), cell.data(), &ncell, next.data(), g),
      0);
  EXPECT_EQ(g[6] * g[7], 5.0);
  EXPECT_EQ(g[9], 0.0);  // no z row
}

TEST(BucketIndex, PointsWithoutACoordinateLieInNoCell) {
  // A 3 x 3 lattice over [0, 2]^2 (points 1..9), then points whose x or y is
  // not a number and, in the second case, two far points at x = +-1e300.
  // The box is that of the points with coordinates (comparisons with NaN are
  // false); every point with coordinates lies strictly inside the widened
  // box and so in a cell, the others in none.
  const double nan = std::nan("");
  for (const bool far : {false, true}) {
    std::vector<double> pt;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) pt.insert(pt.end(), {double(i), double(j)});
    pt.insert(pt.end(), {nan, 1.0, 1.0, nan, nan, nan});
    if (far) pt.insert(pt.end(), {1e300, 1.0, -1e300, 1.0});
    const int32_t n = static_cast<int32_t>(pt.size() / 2);
    const std::vector<int8_t> fl(n, 0);
    std::vector<int32_t> cell(16, 0), next(n, -5);
    double g[12] = {};
    const int32_t ld = 2, ix = 1, iy = 2, iz = 0, ncell = 16;
    ASSERT_EQ(QX_JI_NDX(pt.data(), &ld, &ix, &iy, &iz, &n, fl.data(), cell.data(), &ncell,
                        next.data(), g),
              0)
        << far;
    EXPECT_EQ(g[0],
              far ? -1e300 - static_cast<double>(0.1f) * 2e300 : -static_cast<double>(0.1f) * 2.0)
        << far;
    EXPECT_EQ(next[9], 0) << far;
    EXPECT_EQ(next[10], 0) << far;
    EXPECT_EQ(next[11], 0) << far;
    // Each point with coordinates is linked once, and only those.
    const int32_t cells = static_cast<int32_t>(g[6] * g[7]);
    ASSERT_LE(cells, ncell);
    std::vector<int> seen(n + 1, 0);
    for (int32_t c = 0; c < cells; ++c)
      for (int32_t q = cell[c]; q != 0 && q != kEnd; q = next[q - 1]) {
        ASSERT_GE(q, 1);
        ASSERT_LE(q, n);
        ASSERT_EQ(seen[q]++, 0) << q;
      }
    for (int32_t p = 1; p <= n; ++p)
      EXPECT_EQ(seen[p], p <= 9 || p >= 13 ? 1 : 0) << far << " " << p;
  }
}

TEST(BucketIndex, RowsOutsideThePointTableAreRefused) {
  const std::vector<double> pt = {0, 0, 1, 1, 2, 0};
  const std::vector<int8_t> fl(3, 0);
  std::vector<int32_t> cell(4, 0), next(3, 77);
  double g[12] = {};
  const int32_t n = 3, ncell = 4;
  struct Rows {
    int32_t ld, ix, iy, iz;
  } bad[] = {{0, 1, 1, 0}, {2, 3, 2, 0}, {2, 1, 0, 0}, {2, 1, 2, 3}, {2, 1, 2, -1}};
  for (const Rows& r : bad) {
    EXPECT_EQ(QX_JI_NDX(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, fl.data(), cell.data(), &ncell,
                        next.data(), g),
              QX_ARGUMENT_ERROR);
  }
  EXPECT_EQ(next, (std::vector<int32_t>{77, 77, 77}));
  EXPECT_EQ(cell, (std::vector<int32_t>{0, 0, 0, 0}));
}

}  // namespace

}  // namespace tarvik::test_api_bucket_index
