// Sampling of an element's offset curve and the three-point clothoid fit,
// against the curve from the element's definition.
#include "alignment/kernel/queries/sample_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/elements.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_kernel_queries_sample_fit {

namespace {

using fixtures::base_elements;
using fixtures::Element;
using fixtures::elements_with_offsets;
using fixtures::kK;

constexpr f64 kU = 12345.0;

struct Rows {
  std::vector<f64> r;
  i32 n = -1;
  i32 status = 0;
  f64 operator()(i32 row, i32 col) const { return r[3 * (row - 1) + col - 1]; }
};

Rows sample(const Element& e, f64 step, i32 capacity) {
  Rows s;
  s.r.assign(3 * (capacity + 1), kU);
  s.status =
      ELM_SAMPLE(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, step, s.r.data(), s.n, capacity);
  return s;
}

TEST(Sampling, FiguresOfTheStraightToRadiusClothoid) {
  Rows s = sample(kK, 20.0, 10);
  ASSERT_EQ(s.status, 0);
  ASSERT_EQ(s.n, 4);
  const f64 A = std::sqrt(5000.0);
  const f64 at[4] = {0.0, 20.0, 40.0, 50.0};
  const f64 w[4] = {-500.0, -5000.0 / 30.0, -5000.0 / 45.0, -100.0};
  for (i32 i = 1; i <= 4; ++i) {
    f64 x = 0, y = 0;
    oracle::clothoid_xy(A, at[i - 1], x, y);
    EXPECT_NEAR(s(i, 1), x, 1e-9) << i;
    EXPECT_NEAR(s(i, 2), y, 1e-9) << i;
    EXPECT_NEAR(s(i, 3), w[i - 1], 1e-9) << i;
  }
  EXPECT_EQ(s(5, 1), kU);
  // A step that lands on the end exactly.
  s = sample(kK, 50.0, 10);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.n, 2);
  EXPECT_NEAR(s(1, 3), -200.0, 1e-9);
  EXPECT_NEAR(s(2, 3), -100.0, 1e-9);
  // Capacity 1: the start and one step, then the status says more is left.
  s = sample(kK, 20.0, 1);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.n, 2);
  // Capacity 0: the start row only.
  s = sample(kK, 20.0, 0);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.n, 1);
  // A step of 0 never gets anywhere: the capacity ends it.
  s = sample(kK, 0.0, 5);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.n, 6);
  EXPECT_EQ(s(6, 1), 0.0);
}

// Rows every step along the element from its start, in both orientations,
// with offsets: each row the offset point at that arc length, w the signed
// radius of the offset curve at the middle of the step to the next row.
TEST(Sampling, RowsFollowTheCurve) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    const f64 step = e.L / 7.3;
    const Rows s = sample(e, step, 20);
    ASSERT_EQ(s.status, 0) << e.name();
    ASSERT_EQ(s.n, 9) << e.name();
    const f64 sign = e.R1 < 0.0 ? -1.0 : 1.0;
    // The offset curve's radius: the base radius plus the offset on the
    // outer side (right of travel when the element turns left).
    const f64 outer = c.sense() > 0.0 ? e.D : -e.D;
    for (i32 i = 1; i <= s.n; ++i) {
      const f64 u = std::fmin(e.L, (i - 1) * step);
      const f64 next = std::fmin(e.L, i * step);
      f64 x = 0, y = 0;
      c.point(u, x, y);
      EXPECT_NEAR(s(i, 1), x, 1e-8) << e.name() << " row " << i;
      EXPECT_NEAR(s(i, 2), y, 1e-8) << e.name() << " row " << i;
      const f64 um = i == s.n ? u : 0.5 * (u + next);
      const f64 rm = c.radius(um);
      if (rm < 1e9) {
        EXPECT_NEAR(s(i, 3), sign * (rm + outer), 1e-8 * rm) << e.name() << " row " << i;
      }
    }
  }
}

TEST(Sampling, RejectedElements) {
  Rows s = sample({-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 5.0, 4);
  EXPECT_EQ(s.status, -1);
  EXPECT_EQ(s.n, -1);
  s = sample({-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0}, 5.0, 4);
  EXPECT_EQ(s.status, -2);
  EXPECT_EQ(s(1, 1), kU);
}

Element fit(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, i32& code) {
  Element f{kU, kU, kU, kU, kU, kU, kU, 0.0};
  code = CLO_FIT_3PT(x1, y1, x2, y2, x3, y3, f.R1, f.R2, f.L, f.X, f.Y, f.DX, f.DY);
  return f;
}

// The fitted element starts at P1, ends at P2 and turns through the
// deflection pi minus the angle at P3, its turn sense following the points.
void expect_fits(const Element& f, f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3) {
  const oracle::Curve c = f.curve();
  EXPECT_NEAR(f.X, x1, 1e-9);
  EXPECT_NEAR(f.Y, y1, 1e-9);
  f64 ex = 0, ey = 0;
  c.base(f.L, ex, ey);
  EXPECT_NEAR(ex, x2, 1e-7);
  EXPECT_NEAR(ey, y2, 1e-7);
  const f64 a1 = std::atan2(y3 - y1, x3 - x1), a2 = std::atan2(y2 - y3, x2 - x3);
  const f64 deflection = std::remainder(a2 - a1, 2.0 * M_PI);
  EXPECT_NEAR(c.heading(f.L) - c.heading(0.0), deflection, 1e-9);
}

TEST(ClothoidFit, ThroughTheTriangleOfAnElement) {
  // The element from a straight comes back exactly.
  f64 ex = 0, ey = 0, the = 0, vx = 0, vy = 0;
  oracle::element_end(kK.R1, kK.R2, kK.L, 0.0, 0.0, 0.0, ex, ey, the);
  oracle::meet(0.0, 0.0, 0.0, ex, ey, the, vx, vy);
  i32 code = -1;
  Element f = fit(0.0, 0.0, ex, ey, vx, vy, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(f.R1, -1e20);
  EXPECT_NEAR(f.R2, 100.0, 1e-7);
  EXPECT_NEAR(f.L, 50.0, 1e-7);
  expect_fits(f, 0.0, 0.0, ex, ey, vx, vy);
  // Given from the sharp end first, it starts there and is travelled back.
  f = fit(ex, ey, 0.0, 0.0, vx, vy, code);
  ASSERT_EQ(code, 0);
  EXPECT_NEAR(f.R1, 100.0, 1e-7);  // clockwise seen from that end
  EXPECT_EQ(f.R2, 1e20);
  expect_fits(f, ex, ey, 0.0, 0.0, vx, vy);
  // Mirrored points turn the other way.
  f = fit(0.0, 0.0, ex, -ey, vx, -vy, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(f.R1, 1e20);
  expect_fits(f, 0.0, 0.0, ex, -ey, vx, -vy);
  // Between two radii, in a turned frame.
  const Element e{-200.0, 100.0, 50.0, 10.0, 20.0, -3.0, 4.0, 0.0};
  const f64 th0 = std::atan2(e.DY, e.DX);
  oracle::element_end(e.R1, e.R2, e.L, e.X, e.Y, th0, ex, ey, the);
  oracle::meet(e.X, e.Y, th0, ex, ey, the, vx, vy);
  f = fit(e.X, e.Y, ex, ey, vx, vy, code);
  ASSERT_EQ(code, 0);
  expect_fits(f, e.X, e.Y, ex, ey, vx, vy);
  EXPECT_LT(f.R1, 0.0);
}

TEST(ClothoidFit, NoFit) {
  const struct {
    f64 x1, y1, x2, y2, x3, y3;
  } cases[] = {
      {0.0, 0.0, 10.0, 0.0, 5.0, 3.0},   // isosceles: only an arc fits
      {0.0, 0.0, 10.0, 0.0, 4.0, 0.0},   // collinear
      {0.0, 0.0, 10.0, 0.0, 20.0, 0.0},  // collinear, P3 beyond
  };
  for (const auto& c : cases) {
    i32 code = -1;
    const Element f = fit(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(f.R1, kU);
    EXPECT_EQ(f.X, kU);
  }
}

// The offset curve replaced by one clothoid: it runs from the offset
// curve's start to its end, in the element's direction of travel, and
// turns as much as the element.
TEST(ClothoidFit, OffsetCurveOfEveryElement) {
  for (const Element& e : elements_with_offsets()) {
    const oracle::Curve c = e.curve();
    Element f{kU, kU, kU, kU, kU, kU, kU, 0.0};
    ASSERT_EQ(ELM_FIT_OFFSET(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, f.R1, f.R2, f.L, f.X, f.Y,
                             f.DX, f.DY),
              0)
        << e.name();
    f64 sx = 0, sy = 0, ex = 0, ey = 0;
    c.point(0.0, sx, sy);
    c.point(e.L, ex, ey);
    EXPECT_NEAR(f.X, sx, 1e-8) << e.name();
    EXPECT_NEAR(f.Y, sy, 1e-8) << e.name();
    const oracle::Curve fc = f.curve();
    f64 fx = 0, fy = 0;
    fc.base(f.L, fx, fy);
    EXPECT_NEAR(fx, ex, 1e-7) << e.name();
    EXPECT_NEAR(fy, ey, 1e-7) << e.name();
    EXPECT_NEAR(fc.heading(f.L) - fc.heading(0.0), e.turn(), 1e-9) << e.name();
  }
  Element f{kU, kU, kU, kU, kU, kU, kU, 0.0};
  EXPECT_EQ(ELM_FIT_OFFSET(-1e20, 10.0, 63.0, 0.0, 0.0, 1.0, 0.0, 0.0, f.R1, f.R2, f.L, f.X, f.Y,
                           f.DX, f.DY),
            2);
  EXPECT_EQ(ELM_FIT_OFFSET(-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, -150.0, f.R1, f.R2, f.L, f.X,
                           f.Y, f.DX, f.DY),
            3);
  EXPECT_EQ(f.R1, kU);
}

}  // namespace

}  // namespace tarvik::test_alignment_kernel_queries_sample_fit
