// Segment clipping, degrees-minutes-seconds, polyline thinning and station
// bands through the public header.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_line_utilities {

TEST(LineUtilityEntries, SegmentThroughAWindow) {
  const double xmin = 0, ymin = 0, xmax = 10, ymax = 10, x1 = -5, y1 = 5, x2 = 15, y2 = 5;
  int32_t f1 = -1, f2 = -1, f3 = -1;
  double a[4], b[4], c[4];
  EXPECT_EQ(QX_J_CLP1(&xmin, &ymin, &xmax, &ymax, &x1, &y1, &x2, &y2, &f1, &a[0], &a[1], &a[2],
                      &a[3], &f2, &b[0], &b[1], &b[2], &b[3], &f3, &c[0], &c[1], &c[2], &c[3]),
            0);
  EXPECT_EQ(f1 + f2 + f3, 3);
  EXPECT_EQ(a[2], 0.0);
  EXPECT_EQ(b[0], 0.0);
  EXPECT_EQ(b[2], 10.0);
  EXPECT_EQ(c[0], 10.0);
  EXPECT_EQ(c[2], 15.0);
}

TEST(LineUtilityEntries, DegreesMinutesSecondsComeBack) {
  // Back to decimal degrees by the rule of the conversion the other way:
  // the sum of the magnitudes, negated when the degrees are negative.
  for (int k = -3600; k <= 3600; ++k) {
    const double a = k / 10.0 + 0.000123;
    int32_t d = 0, m = 0;
    double s = 0;
    ASSERT_EQ(QX_JM_GRMS(&a, &d, &m, &s), 0);
    const double back = ((std::abs(d) + m / 60.0) + s / 3600.0) * (d < 0 ? -1 : 1);
    ASSERT_NEAR(back, a, 1e-9);
  }
  const double nan = std::nan("");
  int32_t d = 7, m = 7;
  double s = 7;
  EXPECT_EQ(QX_JM_GRMS(&nan, &d, &m, &s), 1);
  EXPECT_EQ(d, 7);
}

TEST(LineUtilityEntries, ThinningKeepsEveryThirdOfEvenPoints) {
  std::vector<double> xy;
  for (int x = 0; x <= 6; ++x) xy.insert(xy.end(), {double(x), 0.0});
  int32_t n = 7;
  const int32_t open = 0;
  const double tol = 2.5;
  EXPECT_EQ(QX_JJ_GEN0(xy.data(), &n, &open, &tol), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<double>(xy.begin(), xy.begin() + 6),
            (std::vector<double>{0, 0, 3, 0, 6, 0}));
}

TEST(LineUtilityEntries, StationBandNumberComesBack) {
  // Stations along x every 10; record i bounds the stretch from its second
  // point (station i - 1) to its base point (station i).
  std::vector<double> r;
  for (int i = 0; i <= 4; ++i) r.insert(r.end(), {10.0 * i, 0, 1, 0, 10.0 * i - 10, 0, 1, 0});
  const int32_t n = 4;
  const double x = 25, y = -3, d = 5, tol = 0.001, far = 1000;
  EXPECT_EQ(QX_NN_XYW(r.data(), &n, &x, &y, &d, &tol), 4);
  EXPECT_EQ(QX_NN_XYW(r.data(), &n, &far, &y, &d, &tol), 0);
  const int32_t neg = -1;
  EXPECT_EQ(QX_NN_XYW(r.data(), &neg, &x, &y, &d, &tol), QX_ARGUMENT_ERROR);
}

}  // namespace tarvik::test_api_line_utilities
