// Projection of a point onto one element: the station of its foot, all
// feet, and the nearest point, against the curve from the element's
// definition.
#include "alignment/kernel/queries/projection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_queries_projection {

namespace {

using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;

i32 station_of(const Element& e, f64 px, f64 py, f64& s) {
  return CLO_STATION_OF_POINT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, px, py, s);
}
i32 feet_of(const Element& e, f64 px, f64 py, f64* F) {
  return CLO_NEAREST_TO(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, px, py, F);
}
i32 nearest_of(const Element& e, f64 px, f64 py, f64& x, f64& y) {
  return CLO_NEAREST_POINT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, px, py, x, y);
}

// A point on the normal of the offset curve at a station, on either side
// and at several distances, projects back to that station and that point
// (the side test places a point within 1e-6 of a normal on it).
TEST(Projection, PointsOnANormalProjectToItsFoot) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    const f64 len = c.station(e.L);
    for (const f64 f : {0.13, 0.5, 0.92}) {
      const f64 s0 = f * len;
      const f64 u = c.arc_of_station(s0);
      f64 fx = 0, fy = 0;
      c.point(u, fx, fy);
      const f64 th = c.heading(u);
      for (const f64 h : {-7.0, -0.5, 0.0, 2.5, 20.0}) {
        // h > 0 to the left of travel.
        const f64 px = fx - h * std::sin(th), py = fy + h * std::cos(th);
        f64 s = kU;
        ASSERT_EQ(station_of(e, px, py, s), 0) << e.name() << " s0=" << s0 << " h=" << h;
        EXPECT_NEAR(s, s0, 1e-5) << e.name() << " s0=" << s0 << " h=" << h;
        f64 F[6] = {kU, kU, kU, kU, kU, kU};
        ASSERT_EQ(feet_of(e, px, py, F), 1) << e.name() << " s0=" << s0 << " h=" << h;
        EXPECT_NEAR(F[0], fx, 1e-5) << e.name();
        EXPECT_NEAR(F[1], fy, 1e-5) << e.name();
        EXPECT_EQ(F[2], kU);
        f64 x = kU, y = kU;
        ASSERT_EQ(nearest_of(e, px, py, x, y), 0);
        EXPECT_NEAR(x, fx, 1e-5) << e.name();
        EXPECT_NEAR(y, fy, 1e-5) << e.name();
      }
    }
  }
}

// A straight has equal radii at both ends; its stations run from its start
// like every other element's, whatever the sign of its radius marker.
TEST(Projection, StationsAlongAStraight) {
  for (const f64 r1 : {1e20, -1e20}) {
    for (const f64 d : {0.0, 3.0}) {
      const Element e{r1, 1e20, 20.0, 100.0, 50.0, 0.6, 0.8, d};
      for (const f64 s0 : {0.0, 5.0, 17.5}) {
        // 4 to the left of the base line at s0.
        const f64 px = 100.0 + 0.6 * s0 - 0.8 * 4.0, py = 50.0 + 0.8 * s0 + 0.6 * 4.0;
        f64 s = kU;
        ASSERT_EQ(station_of(e, px, py, s), 0) << e.name();
        EXPECT_NEAR(s, s0, 1e-9) << e.name();
      }
    }
  }
}

TEST(Projection, FiguresOfTheStraightToRadiusClothoid) {
  f64 s = kU, x = kU, y = kU;
  f64 F[6] = {kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(station_of(kK, 20.0, -5.0, s), 0);
  EXPECT_NEAR(s, 19.8, 0.05);
  EXPECT_EQ(feet_of(kK, 20.0, -5.0, F), 1);
  EXPECT_NEAR(F[0], 19.8, 0.05);
  EXPECT_NEAR(F[1], 0.26, 0.005);
  EXPECT_EQ(station_of(kK, 20.0, 5.0, s), 0);
  EXPECT_NEAR(s, 20.2, 0.05);
  // Behind the start normal: no foot, and the start is the nearest point.
  s = kU;
  EXPECT_EQ(station_of(kK, -10.0, 0.0, s), 1);
  EXPECT_EQ(s, kU);
  EXPECT_EQ(feet_of(kK, -10.0, 0.0, F), 0);
  EXPECT_EQ(nearest_of(kK, -10.0, 0.0, x, y), 0);
  EXPECT_NEAR(x, 0.0, 1e-12);
  EXPECT_NEAR(y, 0.0, 1e-12);
  // Its end point: station 50, one foot there.
  f64 ex = 0, ey = 0;
  CLO_STATION_AT(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.DX, kK.DY, 0.0, 50.0, ex, ey);
  EXPECT_EQ(station_of(kK, ex, ey, s), 0);
  EXPECT_NEAR(s, 50.0, 1e-9);
  EXPECT_EQ(feet_of(kK, ex, ey, F), 1);
  EXPECT_NEAR(F[0], ex, 1e-9);
  EXPECT_NEAR(F[1], ey, 1e-9);
  // Beyond the end normal the end is nearest.
  EXPECT_EQ(nearest_of(kK, 70.0, 0.0, x, y), 0);
  EXPECT_NEAR(x, ex, 1e-12);
  EXPECT_NEAR(y, ey, 1e-12);
}

// On the concave side of a long element several normals pass through a
// point: the feet are where the tangent component of P - point(u) changes
// sign, found on a fine grid of the curve itself. Every foot has its normal
// through P, they come in station order, and the nearest point is the
// nearest of them and the ends.
TEST(Projection, SeveralFeet) {
  const Element e{-1e20, 20.0, 80.0, 0.0, 0.0, 1.0, 0.0, 0.0};  // turns 2 rad
  const oracle::Curve c = e.curve();
  const f64 px = 15.0, py = 30.0;
  std::vector<f64> want;
  f64 prev_g = 0.0;
  for (i32 i = 0; i <= 8000; ++i) {
    const f64 u = e.L * i / 8000.0;
    f64 x = 0, y = 0;
    c.point(u, x, y);
    const f64 g = (px - x) * std::cos(c.heading(u)) + (py - y) * std::sin(c.heading(u));
    if (i > 0 && (g > 0.0) != (prev_g > 0.0)) want.push_back(u);
    prev_g = g;
  }
  ASSERT_EQ(want.size(), 2u);
  f64 F[6] = {};
  ASSERT_EQ(feet_of(e, px, py, F), 2);
  for (i32 i = 0; i < 2; ++i) {
    EXPECT_LT(c.distance(F[2 * i], F[2 * i + 1], 0.0, e.L), 1e-6);
    const f64 u = c.nearest(F[2 * i], F[2 * i + 1], 0.0, e.L);
    EXPECT_NEAR(u, want[i], 0.02);
    const f64 th = c.heading(u);
    EXPECT_NEAR((px - F[2 * i]) * std::cos(th) + (py - F[2 * i + 1]) * std::sin(th), 0.0, 1e-5);
  }
  f64 x = 0, y = 0;
  ASSERT_EQ(nearest_of(e, px, py, x, y), 0);
  f64 best = 1e300;
  for (const f64 u : {0.0, e.L}) {
    f64 qx = 0, qy = 0;
    c.point(u, qx, qy);
    best = std::fmin(best, std::hypot(qx - px, qy - py));
  }
  for (i32 i = 0; i < 2; ++i) best = std::fmin(best, std::hypot(F[2 * i] - px, F[2 * i + 1] - py));
  EXPECT_NEAR(std::hypot(x - px, y - py), best, 1e-9);
}

// A point so far out on a normal that the side test can never place it on
// the normal within its tolerance: the bisection stops once its step no
// longer moves the station, at the foot.
TEST(Projection, FarPointEndsAtTheFoot) {
  const oracle::Curve c = kK.curve();
  f64 fx = 0, fy = 0;
  c.point(22.0, fx, fy);
  const f64 th = c.heading(22.0);
  for (const f64 h : {-1e9, -1e12}) {  // on the outer side
    f64 s = kU;
    ASSERT_EQ(station_of(kK, fx - h * std::sin(th), fy + h * std::cos(th), s), 0) << h;
    EXPECT_NEAR(s, 22.0, 1e-6) << h;
  }
}

TEST(Projection, RejectedElements) {
  const Element turning{-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  const Element inner{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0};
  f64 s = kU, x = kU, y = kU;
  f64 F[6] = {kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(station_of(turning, 1.0, 1.0, s), 2);
  EXPECT_EQ(station_of(inner, 1.0, 1.0, s), 3);
  EXPECT_EQ(feet_of(turning, 1.0, 1.0, F), -1);
  EXPECT_EQ(feet_of(inner, 1.0, 1.0, F), -2);
  EXPECT_EQ(nearest_of(turning, 1.0, 1.0, x, y), -1);
  EXPECT_EQ(nearest_of(inner, 1.0, 1.0, x, y), -2);
  for (const f64 v : {s, x, y, F[0], F[5]}) EXPECT_EQ(v, kU);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_projection
