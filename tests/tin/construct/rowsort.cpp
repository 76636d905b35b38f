// Row sorting of real tables, triangle storing, pair search by first entry and
// the vertex-use test.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tin/construct/rowsort.hpp"

namespace tarvik::test_tin_construct_rowsort {

TEST(ShellSortRows, SmallTables) {
  // One record: unchanged, its position written into X(1, .).
  {
    std::vector<f64> d = {5.0, 7.0};
    std::vector<i32> x = {0, 42};
    EXPECT_EQ(PTB_SHELL_SORT_ROWS(d.data(), 2, 1, 1, 1, x.data()), 0);
    EXPECT_EQ(d, (std::vector<f64>{5.0, 7.0}));
    EXPECT_EQ(x, (std::vector<i32>{1, 42}));
  }
  // Keys 3, 1, 2 in row 1, a tag in row 2: whole records move, X(2, .) with them.
  {
    std::vector<f64> d = {3.0, 30.0, 1.0, 10.0, 2.0, 20.0};
    std::vector<i32> x = {0, 100, 0, 200, 0, 300};
    PTB_SHELL_SORT_ROWS(d.data(), 2, 1, 3, 1, x.data());
    EXPECT_EQ(d, (std::vector<f64>{1.0, 10.0, 2.0, 20.0, 3.0, 30.0}));
    EXPECT_EQ(x, (std::vector<i32>{1, 200, 2, 300, 3, 100}));
  }
  // A range inside a larger table leaves the records outside it alone.
  {
    std::vector<f64> d = {9.0, 4.0, 8.0, 6.0, 0.0};
    std::vector<i32> x = {-1, 1, -1, 2, -1, 3, -1, 4, -1, 5};
    PTB_SHELL_SORT_ROWS(d.data(), 1, 2, 4, 1, x.data());
    EXPECT_EQ(d, (std::vector<f64>{9.0, 4.0, 6.0, 8.0, 0.0}));
    EXPECT_EQ(x, (std::vector<i32>{-1, 1, 2, 2, 3, 4, 4, 3, -1, 5}));
  }
  // An empty range writes nothing.
  {
    std::vector<f64> d = {2.0, 1.0};
    std::vector<i32> x = {-1, 7, -1, 8};
    PTB_SHELL_SORT_ROWS(d.data(), 1, 2, 1, 1, x.data());
    EXPECT_EQ(d, (std::vector<f64>{2.0, 1.0}));
    EXPECT_EQ(x, (std::vector<i32>{-1, 7, -1, 8}));
  }
}

TEST(ShellSortRows, LargeTablesKeepRecordsTogether) {
  // Every length around the gap boundaries (2^k - 1, 2^k, 2^k + 1) and one
  // long table; distinct keys, so the sorted order is unique.
  std::mt19937 rng(11);
  for (i32 len : {2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 1000}) {
    const i32 ld = 3, key = 2;
    std::vector<f64> d(ld * len);
    std::vector<i32> x(2 * len);
    std::vector<f64> keys(len);
    for (i32 i = 0; i < len; ++i) keys[i] = i * 0.5 - 7.0;
    std::shuffle(keys.begin(), keys.end(), rng);
    for (i32 i = 0; i < len; ++i) {
      d[ld * i + 0] = 3.0 * keys[i];  // row 1 and 3 follow the key
      d[ld * i + 1] = keys[i];
      d[ld * i + 2] = -keys[i];
      x[2 * i + 1] = static_cast<i32>(keys[i] * 2.0);  // the tag names the key
    }
    PTB_SHELL_SORT_ROWS(d.data(), ld, 1, len, key, x.data());
    for (i32 i = 0; i < len; ++i) {
      const f64 want = i * 0.5 - 7.0;
      ASSERT_EQ(d[ld * i + 1], want) << "len " << len << " record " << i + 1;
      EXPECT_EQ(d[ld * i + 0], 3.0 * want);
      EXPECT_EQ(d[ld * i + 2], -want);
      EXPECT_EQ(x[2 * i], i + 1);
      EXPECT_EQ(x[2 * i + 1], static_cast<i32>(want * 2.0));
    }
  }
}

TEST(PairSearch, FirstLivePairByFirstEntry) {
  // (-5, 1) is a used pair: it is skipped even though |-5| = 5.
  const std::vector<i32> pairs = {-5, 1, 3, 2, 5, 3, 5, 4};
  struct Case {
    i32 n, v, want;
  };
  const Case cases[] = {{4, 5, 3}, {4, 3, 2}, {4, 1, 0}, {4, -5, 0},
                        {2, 5, 0}, {0, 5, 0}, {-1, 5, 0}};
  for (const Case& c : cases) {
    i32 i = -9;
    LST_FIND_PAIR_FIRST(pairs.data(), c.n, c.v, i);
    EXPECT_EQ(i, c.want) << "n " << c.n << " v " << c.v;
  }
}

TEST(VertexUse, CountsDeletedTriangles) {
  // Triangle 1 is deleted: its vertex 4 is only its negated first entry.
  const std::vector<i32> t = {-4, 2, 3, 1, 2, 3};
  EXPECT_EQ(TIN_VERTEX_USED(t.data(), 2, 4), 1);
  EXPECT_EQ(TIN_VERTEX_USED(t.data(), 2, 1), 1);
  EXPECT_EQ(TIN_VERTEX_USED(t.data(), 2, 5), 0);
  EXPECT_EQ(TIN_VERTEX_USED(t.data(), 1, 1), 0);  // only triangle 1 is looked at
  EXPECT_EQ(TIN_VERTEX_USED(t.data(), 0, 2), 0);

  std::vector<i32> table(9, 0);
  const i32 v[3] = {7, 8, 9};
  TIN_STORE_TRIANGLE(v, table.data(), 2);
  EXPECT_EQ(table, (std::vector<i32>{0, 0, 0, 7, 8, 9, 0, 0, 0}));
}

}  // namespace tarvik::test_tin_construct_rowsort
