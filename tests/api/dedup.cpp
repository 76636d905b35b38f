// Duplicate point flags through the public header.
#include <gtest/gtest.h>

#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_dedup {

namespace {

// The library's tolerance 0.0001 as a single-precision value widened.
const double kTol = static_cast<double>(0.0001f);

}  // namespace

TEST(DuplicatePoints, FlagsLaterPointsOfEachRun) {
  // Three rows per point (code, x, y); x in row 2, y in row 3.
  // Points 2 and 4 repeat points 1 and 3 within tol; point 5 is 2 tol away.
  const std::vector<double> pt{11, 0.0,     0.0,  //
                               12, 0.00005, 0.0,  //
                               13, 10.0,    5.0,  //
                               14, 10.0,    5.00009, 15, 0.0002, 0.0};
  std::vector<int8_t> fl(5, 0);
  std::vector<int32_t> w(5, 0);
  const int32_t ld = 3, ix = 2, iy = 3, n = 5;
  const double tol = kTol;
  EXPECT_EQ(QX_II_DENT(pt.data(), &ld, &ix, &iy, &n, &tol, fl.data(), w.data()), 2);
  EXPECT_EQ(fl, (std::vector<int8_t>{0, -9, 0, -9, 0}));
  // The index holds the points sorted by x, then y.
  EXPECT_EQ(w, (std::vector<int32_t>{1, 2, 5, 3, 4}));

  // A point flagged -1 is kept and not counted.
  std::vector<int8_t> keep{0, -1, 0, 0, 0};
  EXPECT_EQ(QX_II_DENT(pt.data(), &ld, &ix, &iy, &n, &tol, keep.data(), w.data()), 1);
  EXPECT_EQ(keep, (std::vector<int8_t>{0, -1, 0, -9, 0}));

  // No points: nothing flagged.
  const int32_t none = 0;
  EXPECT_EQ(QX_II_DENT(pt.data(), &ld, &ix, &iy, &none, &tol, fl.data(), w.data()), 0);
}

TEST(DuplicatePoints, RejectsRowsOutsideTheTable) {
  const std::vector<double> pt{0, 0, 0, 0};
  std::vector<int8_t> fl(2, 0);
  std::vector<int32_t> w(2, 0);
  const int32_t n = 2;
  const double tol = kTol;
  struct Case {
    int32_t ld, ix, iy;
  };
  const Case bad[] = {{0, 1, 1}, {2, 0, 2}, {2, 1, 3}, {2, 3, 1}, {-1, 1, 1}};
  for (const Case& c : bad) {
    EXPECT_EQ(QX_II_DENT(pt.data(), &c.ld, &c.ix, &c.iy, &n, &tol, fl.data(), w.data()),
              QX_ARGUMENT_ERROR)
        << c.ld << " " << c.ix << " " << c.iy;
    EXPECT_EQ(fl, (std::vector<int8_t>{0, 0}));
    EXPECT_EQ(w, (std::vector<int32_t>{0, 0}));
  }
}

}  // namespace tarvik::test_api_dedup
