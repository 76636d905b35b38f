// Point chains through the public header: ordering, corners, merged range
// lists, gap clothoids and their refit, fillets and offset points, each on a
// figure, and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_point_chains {

namespace {

constexpr double kNull = -999999.0;

TEST(ApiPointChains, OrderingCornersAndMerge) {
  // Points on y = 2x given out of order, start before the first.
  std::vector<double> t;
  std::vector<int32_t> id;
  for (const double x : {3.0, 7.0, 1.0, 0.0}) {
    t.insert(t.end(), {x, 2 * x, 0});
    id.push_back(static_cast<int32_t>(id.size()) + 1);
  }
  const int32_t n = 4;
  const double x0 = -1, y0 = -2, gap = 10;
  ASSERT_EQ(QX_NJ_SRTL(t.data(), id.data(), &n, &x0, &y0, &gap), 0);
  EXPECT_EQ(id, std::vector<int32_t>({4, 3, 1, 2}));
  EXPECT_NEAR(t[11], 7 * std::sqrt(5.0), 1e-12);
  // A right angle at the second of four points: one corner.
  const double c[] = {0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 10, 0, 0, 10, 20};
  const int32_t labels[] = {11, 12, 13, 14}, cap = 4;
  int32_t corners[4] = {}, count = -1;
  const double angle = 45;
  ASSERT_EQ(QX_NJ_ANCR(c, labels, &n, &angle, corners, &count, &cap), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(corners[0], 12);
  // Straights [1, 10] and [20, 30], an arc [10, 20], a clothoid [30, 40].
  std::vector<double> p(2 * 40);
  for (int k = 0; k < 40; ++k) p[2 * k] = k + 1, p[2 * k + 1] = 0.5 * (k + 1);
  const int32_t s[] = {1, 10, 20, 30}, cl[] = {30, 40}, ar[] = {10, 20};
  const double cd[6] = {1, 2, 3, 4, 5, 6}, ad[6] = {7, 8, 9, 10, 11, 12};
  const int32_t ld = 2, ix = 1, iy = 2, ns = 2, nc = 1, na = 1, ecap = 4;
  int32_t el[12] = {}, ecount = -1;
  double ed[24] = {};
  const double fill = -1;
  ASSERT_EQ(QX_NJ_LTS(p.data(), &ld, &ix, &iy, s, &ns, cl, cd, &nc, ar, ad, &na, el, ed, &ecount,
                      &ecap, &fill),
            0);
  ASSERT_EQ(ecount, 4);
  EXPECT_EQ(std::vector<int32_t>(el, el + 12),
            std::vector<int32_t>({1, 10, 1, 10, 20, 2, 20, 30, 1, 30, 40, 3}));
  EXPECT_EQ(ed[0], 10.0);
  EXPECT_EQ(ed[1], 5.0);
  EXPECT_EQ(ed[5], -1.0);
}

TEST(ApiPointChains, GapClothoidsFilletAndOffsets) {
  // Eleven points on the clothoid of parameter 30 at stations 5, 9, ..., 45
  // (its local frame, by the series of its Fresnel integrals).
  std::vector<double> p;
  for (int k = 0; k < 11; ++k) {
    const double s = 5.0 + 4.0 * k, a2 = 900.0;
    double x = 0, y = 0, term_x = s, term_y = s * s * s / (6 * a2);
    for (int m = 0; m < 12; ++m) {
      x += term_x;
      y += term_y;
      const double q = s * s / (2 * a2);
      term_x *= -q * q * (4.0 * m + 1) / ((4.0 * m + 5) * (2.0 * m + 1) * (2.0 * m + 2));
      term_y *= -q * q * (4.0 * m + 3) / ((4.0 * m + 7) * (2.0 * m + 2) * (2.0 * m + 3));
    }
    p.insert(p.end(), {x, y});
  }
  const int32_t ld = 2, ix = 1, iy = 2, np = 11, nr = 0, gapcap = 2, cap = 12, outcap = 2;
  std::vector<int32_t> gaps(4), labels(12), cand(24);
  std::vector<double> circles(36), cdata(12);
  const double r0 = 999999.0;
  int32_t count = -1;
  ASSERT_EQ(QX_NJ_CLO(p.data(), &ld, &ix, &iy, &np, nullptr, &nr, gaps.data(), &gapcap,
                      circles.data(), labels.data(), cand.data(), &cap, &r0, cdata.data(), &count,
                      &outcap),
            0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(cand[0], 2);
  EXPECT_EQ(cand[1], 10);
  // The fillet from the straight (-100, 0)-(0, 0) into the arc to (60, 60)
  // of bulge 0.2: T1 on the straight, the fillet's centre |R| above it.
  const double x1 = -100, y1 = 0, x2 = 0, y2 = 0, x3 = 60, y3 = 60, b1 = 0, b2 = 0.2, spare = 0,
               least = 0.1;
  double t1x = 0, t1y = 0, t2x = 0, t2y = 0, bulge = 0, dist = 0, len = 0;
  ASSERT_EQ(QX_NJ_BI(&x1, &y1, &x2, &y2, &x3, &y3, &b1, &b2, &spare, &least, &t1x, &t1y, &t2x, &t2y,
                     &bulge, &dist, &len, &kNull),
            0);
  EXPECT_NEAR(t1y, 0.0, 1e-9);
  const double theta = 4 * std::atan(bulge), chord = std::hypot(t2x - t1x, t2y - t1y);
  const double R = chord / (2 * std::sin(theta / 2));
  EXPECT_NEAR(len, R * theta, 1e-6);
  EXPECT_GT(bulge, 0.0);
  // Offset points: (0, 0) flagged +1 and (10, 0) flagged -1, radius 2.
  std::vector<double> t = {0, 0, 0, 0, 10, 0, 0, 0};
  std::vector<int32_t> flags = {1, -1}, close(2);
  const int32_t two = 2, ccap = 2;
  int32_t ccount = 0;
  const double sx = -1, sy = 0, closeness = 0.5, radius = 2;
  ASSERT_EQ(QX_NJ_SORT(t.data(), flags.data(), &two, &sx, &sy, &closeness, &radius, close.data(),
                       &ccount, &ccap),
            0);
  EXPECT_NEAR(t[2], 0.8, 1e-9);
  EXPECT_NEAR(t[3], 1.8330303, 1e-7);
  EXPECT_NEAR(t[6], 9.2, 1e-9);
  EXPECT_NEAR(t[7], -1.8330303, 1e-7);
  EXPECT_EQ(flags, std::vector<int32_t>({1, -2}));
}

TEST(ApiPointChains, ArgumentChecks) {
  double t[8] = {};
  int32_t id[2] = {}, out[2] = {7, 7}, count = 0;
  const int32_t bad = -1, one = 1, ld = 2, ix = 1, iy = 2, zero = 0;
  const double v = 0;
  EXPECT_EQ(QX_NJ_SRTL(t, id, &bad, &v, &v, &v), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_ANCR(t, id, &one, &v, out, &count, &bad), QX_ARGUMENT_ERROR);
  // A straight's point number 0; a range outside the points.
  const int32_t s0[] = {1, 0}, r3[] = {1, 3};
  int32_t el[6] = {};
  double ed[12] = {};
  EXPECT_EQ(QX_NJ_LTS(t, &ld, &ix, &iy, s0, &one, nullptr, nullptr, &zero, nullptr, nullptr, &zero,
                      el, ed, &count, &one, &v),
            QX_ARGUMENT_ERROR);
  const int32_t two = 2;
  int32_t gaps[4] = {}, labels[2] = {}, cand[4] = {};
  double circles[6] = {}, cdata[6] = {};
  EXPECT_EQ(QX_NJ_CLO(t, &ld, &ix, &iy, &two, r3, &one, gaps, &two, circles, labels, cand, &two, &v,
                      cdata, &count, &one),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_CLO(t, &zero, &ix, &iy, &two, r3, &zero, gaps, &two, circles, labels, cand, &two,
                      &v, cdata, &count, &one),
            QX_ARGUMENT_ERROR);
  int32_t e0[3] = {0, 1, 3};
  EXPECT_EQ(QX_NJ_CL1(t, &ld, &ix, &iy, e0, ed, &one, &v), QX_ARGUMENT_ERROR);
  int32_t c3 = 3;
  EXPECT_EQ(QX_NJ_SORT(t, id, &two, &v, &v, &v, &v, out, &c3, &two), QX_ARGUMENT_ERROR);
  EXPECT_EQ(out[0], 7);
}

}  // namespace

}  // namespace tarvik::test_api_point_chains
