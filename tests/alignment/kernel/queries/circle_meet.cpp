// Crossings of one element with a circle, and a line against a circle.
#include "alignment/kernel/queries/circle_meet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"
#include "support/fast_plain.hpp"

namespace tarvik::test_alignment_kernel_queries_circle_meet {

namespace {

using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;

struct Found {
  i32 n;
  std::vector<f64> p;
  std::vector<i32> flag;
};

Found meet(const Element& e, f64 cx, f64 cy, f64 r, f64 xs, f64 ys, f64 xe, f64 ye) {
  Found f;
  f.p.assign(3 * 1000, kU);
  f.flag.assign(1000, -7);
  f.n = ELM_X_CIRCLE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, cx, cy, r, xs, ys, xe, ye,
                     f.p.data(), f.flag.data());
  return f;
}

TEST(CircleMeet, FiguresOfTheStraightToRadiusClothoid) {
  f64 ex = 0, ey = 0;
  CLO_STATION_AT(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.DX, kK.DY, 0.0, 50.0, ex, ey);
  const f64 r = std::hypot(ex, ey);
  // The circle about the start through the end: the end, station 50.
  Found f = meet(kK, 0.0, 0.0, r, 0.0, -r, 0.0, r);  // the right half
  ASSERT_EQ(f.n, 1);
  EXPECT_NEAR(f.p[0], ex, 1e-9);
  EXPECT_NEAR(f.p[1], ey, 1e-9);
  EXPECT_NEAR(f.p[2], 50.0, 1e-9);
  EXPECT_EQ(f.flag[0], 1);
  EXPECT_EQ(f.p[3], kU);
  f = meet(kK, 0.0, 0.0, r, 0.0, r, 0.0, -r);  // the left half
  ASSERT_EQ(f.n, 1);
  EXPECT_EQ(f.flag[0], 0);
  // A circle touching the curve: the touching point alone.
  const oracle::Curve c = kK.curve();
  f64 tx = 0, ty = 0;
  c.point(30.0, tx, ty);
  const f64 th = c.heading(30.0);
  f = meet(kK, tx + 10.0 * std::sin(th), ty - 10.0 * std::cos(th), 10.0, 0.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(f.n, 1);
  EXPECT_NEAR(f.p[0], tx, 1e-6);
  EXPECT_NEAR(f.p[1], ty, 1e-6);
  EXPECT_NEAR(f.p[2], 30.0, 1e-5);
  // An element turning through more than 3.14 rad.
  f = meet({-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(f.n, -1);
  f = meet({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(f.n, -2);
  EXPECT_EQ(f.p[0], kU);
}

// Circles about points off every element, cutting it: each point found lies
// on the circle and on the curve, at the station given; the count is that
// of the changes between inside and outside along the curve itself.
TEST(CircleMeet, PointsLieOnBothAndCarryTheirStation) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    f64 mx = 0, my = 0;
    c.point(0.45 * e.L, mx, my);
    const f64 th = c.heading(0.45 * e.L);
    const struct { f64 h, r; } circles[] = {{3.0, 0.3 * e.L}, {-5.0, 0.2 * e.L}, {0.0, 0.6 * e.L}};
    for (const auto& cc : circles) {
      const f64 cx = mx - cc.h * std::sin(th), cy = my + cc.h * std::cos(th);
      i32 want = 0;
      f64 prev = 0.0;
      for (i32 i = 0; i <= 400; ++i) {
        f64 x = 0, y = 0;
        c.point(e.L * i / 400.0, x, y);
        const f64 g = std::hypot(x - cx, y - cy) - cc.r;
        if (i > 0 && (g > 0.0) != (prev > 0.0)) ++want;
        prev = g;
      }
      const Found f = meet(e, cx, cy, cc.r, cx + cc.r, cy, cx - cc.r, cy);  // the upper half
      ASSERT_EQ(f.n, want) << e.name() << " h=" << cc.h;
      for (i32 i = 0; i < f.n; ++i) {
        const f64 x = f.p[3 * i], y = f.p[3 * i + 1];
        EXPECT_NEAR(std::hypot(x - cx, y - cy), cc.r, 1e-8) << e.name();
        const f64 u = c.nearest(x, y, 0.0, e.L);
        EXPECT_LT(c.distance(x, y, 0.0, e.L), 1e-8) << e.name();
        EXPECT_NEAR(f.p[3 * i + 2], c.station(u), 1e-5) << e.name();
        EXPECT_EQ(f.flag[i], y > cy ? 1 : 0) << e.name();
      }
    }
  }
}

// A small circle that cuts the curve well inside the quadrilateral of its
// start, middle point, end and tangent point meets none of its edges: its
// points are found all the same.
TEST(CircleMeet, SmallCircleInsideTheQuadrilateral) {
  const Element e{-1e20, 100.0, 200.0, 0.0, 0.0, 1.0, 0.0, 0.0};  // turns 1 rad
  const oracle::Curve c = e.curve();
  f64 x = 0, y = 0;
  c.point(50.0, x, y);
  const f64 th = c.heading(50.0);
  const f64 cx = x - 0.2 * std::sin(th), cy = y + 0.2 * std::cos(th);
  const Found f = meet(e, cx, cy, 0.8, 0.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(f.n, 2);
  for (i32 i = 0; i < 2; ++i) {
    EXPECT_NEAR(std::hypot(f.p[3 * i] - cx, f.p[3 * i + 1] - cy), 0.8, 1e-8);
    EXPECT_LT(c.distance(f.p[3 * i], f.p[3 * i + 1], 0.0, e.L), 1e-8);
  }
}

// The halving refines a crossing to the circle; with a tolerance of 0 it can
// only stop once its step no longer moves the station, at the crossing.
TEST(CircleMeet, HalvingIsBounded) {
  f64 ev[ev::kSize];
  CLO_ELEMENT(kK.R1, kK.R2, kK.L, kK.X, kK.Y, kK.X + kK.DX, kK.Y + kK.DY, 0.0, ev);
  // The circle about the start of radius 20 crosses the curve near 20.
  f64 x = 0, y = 0, s = 0;
  ELM_X_CIRCLE_HALVE(ev, 0.0, 0.0, 20.0, 19.0, 21.0, 0.0, x, y, s);
  EXPECT_NEAR(std::hypot(x, y), 20.0, 1e-12);
  ELM_X_CIRCLE_HALVE(ev, 0.0, 0.0, 20.0, 19.0, 21.0, 1e-9, x, y, s);
  EXPECT_NEAR(std::hypot(x, y), 20.0, 1e-9);
}

TEST(LineCircle, Intervals) {
  f64 lo1 = kU, hi1 = kU, lo2 = kU, hi2 = kU;
  const f64 t = f32(0.1f), n = f32(0.9f);
  // Touching within 0.1: [0.1 r, 0.9 r] twice.
  EXPECT_EQ(ELM_LINE_CIRCLE(0.0, 0.0, 10.0, 0.0, 5.0, 5.05, 5.0, lo1, hi1, lo2, hi2), 1);
  EXPECT_NEAR(lo1, 0.5, 1e-7);
  EXPECT_NEAR(hi1, 4.5, 1e-7);
  EXPECT_EQ(lo2, lo1);
  EXPECT_EQ(hi2, hi1);
  // Missing it at distance 20: [0.5, 4.5] and [5.5, 18.5].
  EXPECT_EQ(ELM_LINE_CIRCLE(0.0, 0.0, 10.0, 0.0, 5.0, 20.0, 5.0, lo1, hi1, lo2, hi2), 2);
  EXPECT_NEAR(lo2, 5.5, 1e-6);
  EXPECT_NEAR(hi2, 18.5, 1e-6);
  // Cutting it: the segment right of the line (below y = 0) is 3 high for
  // the centre (5, 2) of radius 5, the one on the left 7.
  const struct {
    f64 x1, y1, x2, y2, cx, cy, g;
  } cases[] = {
      {0.0, 0.0, 10.0, 0.0, 5.0, 2.0, 3.0},                        // centre left of the line
      {10.0, 0.0, 0.0, 0.0, 5.0, 2.0, 7.0},                        // the line the other way
      {0.0, 0.0, 10.0, 0.0, 5.0, -2.0, 7.0},                       // centre right of it
      {0.0, 0.0, 0.5, 0.5, 3.0, 0.0, 5.0 + 3.0 / std::sqrt(2.0)},  // short, slanted, centre right
      {0.0, 0.0, 10.0, 0.0, 5.0, 0.0, 5.0},                        // through the centre
  };
  for (const auto& c : cases) {
    ASSERT_EQ(ELM_LINE_CIRCLE(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, 5.0, lo1, hi1, lo2, hi2), 3);
    EXPECT_NEAR(lo1, t * c.g / 2.0, 1e-12) << c.g;
    EXPECT_NEAR(hi1, n * c.g / 2.0, 1e-12) << c.g;
    EXPECT_NEAR(lo2, t * (10.0 - c.g) / 2.0, 1e-12) << c.g;
    EXPECT_NEAR(hi2, n * (10.0 - c.g) / 2.0, 1e-12) << c.g;
  }
  // Two points that define no line: g = r.
  ASSERT_EQ(ELM_LINE_CIRCLE(5.0, 2.0, 5.0, 2.0, 5.0, 2.0, 5.0, lo1, hi1, lo2, hi2), 3);
  EXPECT_NEAR(lo1, t * 2.5, 1e-12);
  EXPECT_NEAR(hi2, n * 2.5, 1e-12);
}

TEST(LineCircle, OrderedCrossingsAndArcMidpoint) {
  f64 ax = kU, ay = kU, bx = kU, by = kU;
  i32 flag = -1;
  CIR_X_LINE_ORDERED(0.0, 0.0, 5.0, 10.0, 3.0, -10.0, 3.0, ax, ay, bx, by, flag);
  EXPECT_EQ(flag, 2);  // A first along P1 -> P2 (towards -x)
  EXPECT_NEAR(ax, 4.0, 1e-12);
  EXPECT_NEAR(ay, 3.0, 1e-12);
  EXPECT_NEAR(bx, -4.0, 1e-12);
  CIR_X_LINE_ORDERED(0.0, 0.0, 5.0, -10.0, 5.0, 10.0, 5.0, ax, ay, bx, by, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_NEAR(ax, 0.0, 1e-12);
  EXPECT_NEAR(ay, 5.0, 1e-12);
  CIR_X_LINE_ORDERED(0.0, 0.0, 5.0, -10.0, 6.0, 10.0, 6.0, ax, ay, bx, by, flag);
  EXPECT_EQ(flag, 0);
  f64 qx = kU, qy = kU;
  CIR_CHORD_ARC_MID(0.0, 0.0, 4.0, 3.0, -4.0, 3.0, qx, qy);  // left of A -> B: the lower arc
  EXPECT_NEAR(qx, 0.0, 1e-12);
  EXPECT_NEAR(qy, -5.0, 1e-12);
  CIR_CHORD_ARC_MID(0.0, 0.0, -4.0, 3.0, 4.0, 3.0, qx, qy);
  EXPECT_NEAR(qy, 5.0, 1e-12);
}

// The scan steps pass over the stations too far from the circle to change
// side; from any start they stop at the same stations with the same event as
// the steps that test every station.
TEST(CircleMeet, StepsEqualTheirPlainReferences) {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  i32 events = 0;
  for (const Element& e : elements_with_offsets()) {
    f64 ev[ev::kSize];
    CLO_ELEMENT(e.R1, e.R2, e.L, e.X, e.Y, e.X + e.DX, e.Y + e.DY, e.D, ev);
    const f64 lo = ev[ev::kOffsetStationLs - 1], hi = ev[ev::kOffsetStationLe - 1];
    for (i32 i = 0; i < 25; ++i) {
      f64 bx = 0, by = 0, x = 0, y = 0, qx = 0, qy = 0, R = 0;
      CLO_POINT_AT(ev[ev::kA - 1], lo + (hi - lo) * u(gen), ev[ev::kOffset - 1], bx, by, x, y, qx,
                   qy, R);
      const f64 cx = x + e.L * (u(gen) - 0.5), cy = y + e.L * (u(gen) - 0.5);
      f64 r = e.L * (0.02 + 0.6 * u(gen));
      // Some circles through the curve point, or within a few tolerances.
      if (i >= 15) r = std::hypot(x - cx, y - cy) + 1e-9 * (i % 5 - 2) * 0.75;
      for (f64 s = lo; s <= hi; s += 0.37 * e.L) {
        f64 a1 = 0, b1 = 0, a2 = 0, b2 = 0;
        i32 k1 = -1, k2 = -2;
        ELM_X_CIRCLE_STEP(ev, cx, cy, r, s, hi, f32(0.1f), 1e-9, a1, b1, k1);
        ELM_X_CIRCLE_STEP_plain(ev, cx, cy, r, s, hi, f32(0.1f), 1e-9, a2, b2, k2);
        ASSERT_EQ(k1, k2) << e.name();
        EXPECT_TRUE(support::same_bits(std::vector<f64>{a1, b1}, std::vector<f64>{a2, b2}))
            << e.name();
        if (k1 != 0) ++events;
      }
    }
  }
  EXPECT_GT(events, 100);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_circle_meet
