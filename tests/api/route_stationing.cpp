// Route stationing and element lists through the public header: the figures
// of a straight and a quarter arc both ways, the argument checks, and a
// route at national-grid coordinates answering as at the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/routes.hpp"
#include "tarvik.h"

namespace tarvik::test_api_route_stationing {

namespace {

// Passed by address to the station, chainage and length calls; it fills the two spare fields of a
// vertex row and comes back as the chainage of a skipped list entry.
constexpr double kNull = -999999.0;
constexpr double kPi = 3.141592653589793;

TEST(ApiRouteStationing, StraightAndQuarterArc) {
  // The second pass moves the route to (5e5, 5e6). Stations and offsets must stay the same, so
  // only coordinates have ox and oy taken off.
  for (const double m : {0.0, 1.0}) {
    const double ox = 5e5 * m, oy = 5e6 * m;
    support::RouteBuilder r(ox, oy, 0);
    r.straight(100);
    r.arc(100, kPi / 2);
    r.finish();
    const int32_t nv = 3;
    double st[3];
    const double tol = 1e-6;
    ASSERT_EQ(QX_NJ_OSJ(r.data(), &nv, st, &kNull), 0);
    EXPECT_NEAR(st[1], 100.0, 1e-9);
    // 100 of straight plus a quarter circle of radius 100, 50 pi = 157.0796327.
    EXPECT_NEAR(st[2], 257.0796327, 1e-7);
    // Station 178.54 at offsets -10 and +10, then back.
    const double s = 178.5398163, left = -10.0, right = 10.0;
    double x = 0, y = 0;
    ASSERT_EQ(QX_NJ_MC1(r.data(), &nv, st, &s, &left, &x, &y, &kNull, &tol), 0);
    // The station lies 78.54 into the arc, which is 45 degrees. A negative offset is to the left,
    // towards the centre (100, 100), so the radius is 90: x = 100 + 90 sin 45, y = 100 - 90 cos
    // 45.
    EXPECT_NEAR(x - ox, 163.6396103, 1e-6);
    EXPECT_NEAR(y - oy, 36.3603897, 1e-6);
    // Each row is x, y, station, offset. QX_NJ_MC fills the first pair from the second, and
    // QX_NJ_LC below does the reverse on the same rows.
    std::vector<double> rows = {0, 0, s, left, 0, 0, s, right, 0, 0, 50, 0};
    const int32_t n = 3;
    ASSERT_EQ(QX_NJ_MC(r.data(), &nv, st, rows.data(), &n, &kNull, &tol), 0);
    EXPECT_NEAR(rows[0], x, 1e-9);
    EXPECT_NEAR(rows[4] - ox, 177.7817459, 1e-6);
    EXPECT_NEAR(rows[5] - oy, 22.2182541, 1e-6);
    EXPECT_NEAR(rows[8] - ox, 50.0, 1e-9);
    // Station and offset of those points, of (300, 0) and of the centre.
    rows.insert(rows.end(), {ox + 300, oy, 0, 0, ox + 100, oy + 100, 0, 0});
    const int32_t n5 = 5;
    ASSERT_EQ(QX_NJ_LC(r.data(), &nv, rows.data(), &n5, &kNull, &tol), 0);
    // (300, 0) is (200, -100) from the centre: the angle atan(2) = 1.1071487 gives station 210.71,
    // and the distance 223.61 less the radius gives 123.61. The centre is equally far from the
    // whole arc; the arc's start, station 100, is expected.
    const double want[5][2] = {{s, -10}, {s, 10}, {50, 0}, {210.7148718, 123.6067977}, {100, -100}};
    for (int j = 0; j < 5; ++j) {
      EXPECT_NEAR(rows[4 * j + 2], want[j][0], 1e-6) << m << " " << j;
      EXPECT_NEAR(rows[4 * j + 3], want[j][1], 1e-6) << m << " " << j;
    }
  }
}

TEST(ApiRouteStationing, ChainageAndElementLists) {
  const double p[] = {0, 0, 3, 4, 6, 8};
  // The negative entry gets the null value and adds no length: point 2 is measured straight from
  // point 1, hypot(3, 4) = 5, not by way of point 3.
  const int32_t ld = 2, ix = 1, iy = 2, list[] = {1, -3, 2}, n = 3;
  double ch[3];
  ASSERT_EQ(QX_JV_SS(p, &ld, &ix, &iy, list, &n, ch, &kNull), 0);
  EXPECT_EQ(ch[0], 0.0);
  EXPECT_EQ(ch[1], kNull);
  EXPECT_EQ(ch[2], 5.0);
  const double s = std::sqrt(50.0);
  // Six numbers per element: start, end and, for the arc, a point on it, which picks the quarter
  // of radius 10 (15.708) over the other three. The line adds 5; the gap between the two elements
  // is not counted.
  const double e[] = {0, 0, 3, 4, 0, 0, 10, 0, 0, 10, s, s};
  const int32_t kind[] = {1, 2}, ne = 2, none = 0;
  EXPECT_NEAR(QX_SS_PRFC(e, kind, &ne, &kNull), 20.7079633, 1e-7);
  EXPECT_EQ(QX_SS_PRFC(e, kind, &none, &kNull), 0.0);
}

TEST(ApiRouteStationing, ArgumentChecks) {
  const double v[] = {0, 0, kNull, kNull, 10, 0, kNull, kNull};
  // The sevens show whether a refused call wrote to its outputs.
  double st[2] = {7, 7}, rows[4] = {7, 7, 7, 7}, x = 7, y = 7;
  const double s = 1, off = 0, tol = 1e-6;
  const int32_t bad = -1, one = 1, two = 2;
  EXPECT_EQ(QX_NJ_OSJ(v, &bad, st, &kNull), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_MC1(v, &bad, st, &s, &off, &x, &y, &kNull, &tol), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_MC(v, &two, st, rows, &bad, &kNull, &tol), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_LC(v, &bad, rows, &one, &kNull, &tol), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_NJ_LC(v, &two, rows, &bad, &kNull, &tol), QX_ARGUMENT_ERROR);
  EXPECT_EQ(st[0], 7.0);
  EXPECT_EQ(rows[2], 7.0);
  EXPECT_EQ(x, 7.0);
  const double p[] = {0, 0, 3, 4};
  const int32_t ld = 2, ix = 1, iy = 2, zero_row = 0, list[] = {1, 0}, n = 2;
  double ch[2] = {7, 7};
  EXPECT_EQ(QX_JV_SS(p, &zero_row, &ix, &iy, list, &n, ch, &kNull), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_JV_SS(p, &ld, &ix, &ld + 0, list, &bad, ch, &kNull), QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_JV_SS(p, &ld, &ix, &iy, list, &n, ch, &kNull), QX_ARGUMENT_ERROR);  // entry 0
  EXPECT_EQ(ch[0], 7.0);
  const double e[6] = {0, 0, 1, 0, 0, 0};
  const int32_t kind4[] = {4};
  // The result is a length and leaves no room for a status, so a refusal is NaN.
  EXPECT_TRUE(std::isnan(QX_SS_PRFC(e, kind4, &one, &kNull)));
  EXPECT_TRUE(std::isnan(QX_SS_PRFC(e, kind4, &bad, &kNull)));
}

}  // namespace

}  // namespace tarvik::test_api_route_stationing
