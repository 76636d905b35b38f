// The grid index: cells of a uniform axis, the items of each cell in the
// order they were offered, and the inline minimum and maximum of the boxes.
#include "base/grid_index.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvik::test_base_grid_index {

namespace {

TEST(GridAxis, CellsFromTheLowEndAndClampedAtBothEnds) {
  const GridAxis a{10.0, 0.5, 4};  // cells of width 2 from 10: [10, 12) [12, 14) [14, 16) [16, 18)
  const struct {
    f64 v;
    i32 cell;
  } cases[] = {{10.0, 0}, {9.0, 0},   {11.9, 0},
               {12.0, 1}, {15.0, 2},  {17.9, 3},
               {18.0, 3}, {1e300, 3}, {std::numeric_limits<f64>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(a.cell(c.v), c.cell) << c.v;
  // A distance from the low end that overflows lands in the last cell.
  const GridAxis wide{-1e308, 0.0, 5};
  EXPECT_EQ(wide.cell(1e308), 4);
}

TEST(CellLists, ItemsKeepTheirOrderInEachCellAndSpanRanges) {
  // Items 1..6 over 3 cells; item 4 covers cells 0..2, item 6 none.
  const std::vector<std::vector<i32>> of = {{2}, {0}, {2}, {0, 1, 2}, {1}, {}};
  CellLists lists;
  ASSERT_TRUE(lists.build(3, 6, 100, [&](i32 i, auto emit) {
    for (i32 c : of[i - 1]) emit(c);
  }));
  const std::vector<std::vector<i32>> want = {{2, 4}, {4, 5}, {1, 3, 4}};
  for (i32 c = 0; c < 3; ++c)
    EXPECT_EQ(std::vector<i32>(lists.begin(c), lists.end(c)), want[c]) << c;
  EXPECT_EQ(lists.cells(), 3);
}

TEST(CellLists, TooManyEntriesOrNoCellsGiveNoLists) {
  CellLists full;
  EXPECT_FALSE(full.build(2, 10, 9, [](i32, auto emit) { emit(0); }));  // 10 entries, 9 allowed
  EXPECT_EQ(full.cells(), 0);
  CellLists none;
  EXPECT_FALSE(none.build(0, 3, 10, [](i32, auto emit) { emit(0); }));
}

// The inline minimum and maximum give what std::fmin and std::fmax give: a
// NaN on either side loses to the number, both NaN give a NaN; of +0 and -0
// either may come back (compilers inline fmin with either order), a zero.
TEST(MinMaxNum, AsTheLibraryFminAndFmax) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN(), inf = HUGE_VAL;
  const f64 values[] = {0.0, -0.0, 1.0, -2.5, 5e6, 1e-300, inf, -inf, nan};
  auto same = [](f64 u, f64 v) { return u == v || (u != u && v != v); };
  for (const f64 a : values)
    for (const f64 b : values) {
      EXPECT_TRUE(same(min_num(a, b), std::fmin(a, b))) << a << " " << b;
      EXPECT_TRUE(same(max_num(a, b), std::fmax(a, b))) << a << " " << b;
    }
}

// Where the second argument is a number, the one-comparison forms give
// min_num's and max_num's values bit for bit, the sign of a zero too (the
// second of two equal arguments), and a NaN first argument loses to it.
TEST(MinMaxNum, OfANumberBitForBitAsMinNumAndMaxNum) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN(), inf = HUGE_VAL;
  const f64 firsts[] = {0.0, -0.0, 1.0, -2.5, 5e6, 1e-300, inf, -inf, nan};
  const f64 numbers[] = {0.0, -0.0, 1.0, -2.5, 5e6, 1e-300, inf, -inf};
  auto bits = [](f64 v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  for (const f64 a : firsts)
    for (const f64 b : numbers) {
      EXPECT_EQ(bits(min_num_of_number(a, b)), bits(min_num(a, b))) << a << " " << b;
      EXPECT_EQ(bits(max_num_of_number(a, b)), bits(max_num(a, b))) << a << " " << b;
    }
  // The box of points, widened by numbers: of +0 and -0, the later one.
  PointExtent e;
  ASSERT_TRUE(e.add(0.0, -0.0));
  ASSERT_TRUE(e.add(-0.0, 0.0));
  EXPECT_EQ(bits(e.xmin), bits(-0.0));
  EXPECT_EQ(bits(e.ymax), bits(0.0));
  EXPECT_FALSE(e.add(nan, 1.0));
  EXPECT_FALSE(e.add(1.0, inf));
  EXPECT_EQ(e.xmax, 0.0);
  EXPECT_EQ(e.amax, 0.0);
}

}  // namespace

}  // namespace tarvik::test_base_grid_index
