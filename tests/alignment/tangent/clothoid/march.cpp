// Marching along the unit clothoid: steps, the trapezoid sums against the
// integrated curve, the march to a tangent triangle of given angles (near
// the origin, further out and beyond the series range), and the point
// output, plain and offset, with its table limits.
#include "alignment/tangent/clothoid/march.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/clothoid/piece.hpp"

namespace tarvik::test_alignment_tangent_clothoid_march {

namespace {

using test::foot;
using test::piece;

constexpr f64 kDs = f32(0.001f);
constexpr f64 kTol = f32(0.01f);
constexpr f64 kUnset = -12345.0;

TEST(ClothoidMarch, StepsPastTheirRangeKeepThePoint) {
  f64 s = 0.999, xp = 0, yp = 0, x = 7, y = 8;
  i32 flag = 0;
  CLO_STEP_LENGTH(10.0, s, 0.002, xp, yp, x, y, 1.0, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 8.0);
  EXPECT_EQ(xp, 7.0);
  EXPECT_EQ(yp, 8.0);

  s = 0.001;
  CLO_STEP_BACK(10.0, s, 0.002, xp, yp, x, y, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(x, 7.0);

  f64 t = 5.0, X = 1, Y = 2, pc = 0.5, ps = 0.25;
  CLO_FRESNEL_STEP(t, X, Y, pc, ps, 0.01, 0.001, 17.7, xp, yp, x, y, 5.005, flag);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(t, 5.0);
  EXPECT_EQ(X, 1.0);
  EXPECT_EQ(Y, 2.0);
  EXPECT_EQ(pc, 0.5);
  EXPECT_EQ(ps, 0.25);
  EXPECT_EQ(x, 7.0);
}

// The trapezoid sums walked from the origin follow the integrated curve
// well past the series range; a walk that started its first trapezoid
// with cosine 0 instead of cos 0 = 1 would lie ds/2 short in x.
TEST(ClothoidMarch, TrapezoidSumsFollowTheCurve) {
  const f64 A = 10.0, scale = 1.772453850905516 * A, h = kDs / scale;
  for (const f64 target : {5.0, 25.0, 40.0, 90.0}) {
    SCOPED_TRACE(target);
    f64 t = 0, X = 0, Y = 0, pc = 1, ps = 0, xp = 0, yp = 0, x = 0, y = 0;
    i32 flag = 0, count = 0;
    CLO_FRESNEL_WALK(t, X, Y, pc, ps, kDs, h, scale, xp, yp, x, y, target, flag, count);
    EXPECT_EQ(flag, 2);
    EXPECT_LE(t, target);
    EXPECT_GT(t + kDs, target);
    f64 ex = 0, ey = 0;
    oracle::clothoid_xy(A, t, ex, ey);
    EXPECT_NEAR(x, ex, 2e-5);
    EXPECT_NEAR(y, ey, 2e-5);
  }
}

TEST(ClothoidMarch, ReverseRows) {
  std::vector<f64> t = {1, 10, 2, 20, 3, 30, 4, 40, 5, 50};
  CLO_REVERSE_ROWS(t.data(), 2, 1, 5);
  EXPECT_EQ(t, (std::vector<f64>{5, 50, 4, 40, 3, 30, 2, 20, 1, 10}));
  t.resize(8);
  CLO_REVERSE_ROWS(t.data(), 2, 1, 4);
  EXPECT_EQ(t, (std::vector<f64>{2, 20, 3, 30, 4, 40, 5, 50}));
  CLO_REVERSE_ROWS(t.data(), 2, 1, 0);  // no rows
  CLO_REVERSE_ROWS(t.data(), 2, 1, 1);
  EXPECT_EQ(t[0], 2.0);
}

struct Marched {
  f64 s1 = kUnset, s2 = kUnset, smax = kUnset, ox = kUnset, oy = kUnset, px = kUnset, py = kUnset,
      vx = kUnset, vy = kUnset;
  i32 status = -1;
};

Marched march(f64 a1, f64 a2) {
  Marched m;
  CLO_MARCH_TO_ANGLE(a1, a2, kTol, 10.0, kDs, m.s1, m.s2, m.smax, m.ox, m.oy, m.px, m.py, m.vx,
                     m.vy, m.status);
  return m;
}

// The march finds the tangent triangle of a piece of the clothoid from its
// angles alone: pieces from the origin (phase 1), further out, and past the
// series range at 25.065 (trapezoid sums). Its angles are taken on one-step
// chords, which lie half a step's turning (s ds / (2 A^2)) off the
// tangents, so the true angles of the piece found agree within the
// tolerance plus that, and its stations within the spread such angles
// allow (large where the two angles differ by little: their difference
// grows with the square of the piece's length alone).
TEST(ClothoidMarch, FindsThePieceOfItsAngles) {
  struct Case {
    f64 sa, sb;
  };
  const Case cases[] = {{0.0, 10.0},  {0.0, 20.0},  {4.0, 12.0},  {15.0, 23.0}, {22.0, 30.0},
                        {30.0, 38.0}, {40.0, 48.0}, {28.0, 30.0}, {15.0, 17.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sa);
    SCOPED_TRACE(c.sb);
    const test::Piece p = piece(10.0, c.sa, c.sb);
    const Marched m = march(p.angle_a, p.angle_b);
    ASSERT_EQ(m.status, march::kFound);
    EXPECT_EQ(m.smax, f32(2.5065f) * 10.0);
    // O', P on the curve at their lengths.
    f64 d = 0.0;
    const f64 fo = foot(10.0, m.ox, m.oy, m.s1 + 0.5, d);
    EXPECT_NEAR(fo, m.s1, 1e-6);
    EXPECT_NEAR(d, 0.0, 1e-6);
    const f64 fp = foot(10.0, m.px, m.py, m.s2, d);
    EXPECT_NEAR(fp, m.s2 + kDs, 1e-6);
    EXPECT_NEAR(d, 0.0, 1e-6);
    const test::Piece f = piece(10.0, fo, fp);
    const f64 bias = 0.6 * fp * kDs / 100.0 * test::kDeg;
    EXPECT_NEAR(f.angle_a, p.angle_a, kTol + bias);
    EXPECT_NEAR(f.angle_b, p.angle_b, kTol + bias);
    // Each chord turning off its tangent moves V along the other tangent by
    // that turn times its side over the sine of the angle at V.
    const f64 sides = std::hypot(f.vx - f.ax, f.vy - f.ay) + std::hypot(f.vx - f.bx, f.vy - f.by);
    const f64 at_v = std::fabs(std::sin((f.angle_a + f.angle_b) / test::kDeg));
    const f64 vtol = 1.5 * (bias / test::kDeg) * sides / at_v + 1e-4;
    EXPECT_NEAR(m.vx, f.vx, vtol);
    EXPECT_NEAR(m.vy, f.vy, vtol);
    const f64 spread = test::station_spread(10.0, c.sa, c.sb, kTol + bias) + 2 * kDs;
    EXPECT_NEAR(m.s1, c.sa, spread);
    EXPECT_NEAR(m.s2 + kDs, c.sb, spread);
  }
}

// At s = 10 the tangent angle is 0.5 rad: the two angles add up to it, the
// one at P about twice the one at the origin.
TEST(ClothoidMarch, AnglesOfThePieceFromTheOrigin) {
  const test::Piece p = piece(10.0, 0.0, 10.0);
  EXPECT_NEAR(p.angle_a + p.angle_b, 0.5 * test::kDeg, 1e-9);
  EXPECT_NEAR(p.angle_b / p.angle_a, 2.0, 0.02);
  const Marched m = march(p.angle_a, p.angle_b);
  EXPECT_EQ(m.status, march::kFound);
  EXPECT_EQ(m.s1, 0.0);
  EXPECT_EQ(m.ox, 0.0);
  EXPECT_EQ(m.oy, 0.0);
}

TEST(ClothoidMarch, StartOnlyAndFailures) {
  // Too small an angle at the start: no piece of the curve is that
  // lopsided, the origin's triangle is taken.
  const test::Piece p = piece(10.0, 0.0, 12.0);
  Marched m = march(p.angle_a / 2.0, p.angle_b);
  EXPECT_EQ(m.status, march::kStartOnly);
  EXPECT_EQ(m.s1, 0.0);
  EXPECT_NEAR(m.s2 + kDs, 12.0, 0.003);

  // Angles no tangent triangle within the range has, or not numbers:
  // nothing written.
  const f64 nan = std::nan("");
  for (const auto& ab : {std::pair{100.0, 100.5}, std::pair{nan, 30.0}, std::pair{30.0, nan},
                         std::pair{40.0, 40.004}}) {
    m = march(ab.first, ab.second);
    EXPECT_EQ(m.status, march::kFailed);
    EXPECT_EQ(m.s1, kUnset);
    EXPECT_EQ(m.px, kUnset);
  }
}

// ---- point output -------------------------------------------------------

struct Output {
  std::vector<f64> t;
  i32 count = -1, overflow = -1;
  f64 sx = kUnset, sy = kUnset, ex = kUnset, ey = kUnset;
  explicit Output(i32 cap) : t(2 * static_cast<size_t>(cap > 0 ? cap : 0) + 2, kUnset) {}
};

// The identity map: rows are unit-clothoid points.
Output output(f64 sa, f64 sb, f64 spacing, i32 cap) {
  Output o(cap);
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  oracle::clothoid_xy(10.0, sa, x1, y1);
  oracle::clothoid_xy(10.0, sb, x2, y2);
  CLO_OUTPUT_POINTS(10.0, sa, sb, kDs, 1, 0, 0, 0, 1, 0, spacing, o.t.data(), o.count, cap,
                    o.overflow, x1, y1, x2, y2, o.sx, o.sy, o.ex, o.ey);
  return o;
}

// Rows lie on the curve between the ends, consecutive rows about spacing
// apart along it; S and E lie on the end tangents, three steps in.
TEST(ClothoidOutput, RowsOnTheCurve) {
  struct Case {
    f64 sa, sb, spacing;
  };
  // The second case walks the trapezoid sums (its end lies past 25.065).
  for (const Case c : {Case{3.0, 14.0, 0.5}, Case{20.0, 30.0, 1.0}}) {
    SCOPED_TRACE(c.sb);
    const Output o = output(c.sa, c.sb, c.spacing, 1000);
    ASSERT_EQ(o.overflow, 0);
    const i32 rows = static_cast<i32>((c.sb - c.sa) / c.spacing);
    EXPECT_GE(o.count, rows);
    EXPECT_LE(o.count, rows + 2);
    f64 last = c.sa;
    for (i32 j = 1; j <= o.count; ++j) {
      f64 d = 0.0;
      const f64 s = foot(10.0, o.t[2 * (j - 1)], o.t[2 * j - 1], last, d);
      EXPECT_NEAR(d, 0.0, 2e-5) << j;
      if (j > 1 && j < o.count) {
        EXPECT_NEAR(s - last, c.spacing, 2 * kDs) << j;
      }
      if (j > 1) {
        EXPECT_GT(s, last);
      }
      last = s;
    }
    EXPECT_NEAR(last, c.sb, 1e-9);
    f64 d = 0.0;
    const f64 ss = foot(10.0, o.sx, o.sy, c.sa, d);
    EXPECT_NEAR(ss, c.sa + 3 * kDs, 2 * kDs);
    EXPECT_NEAR(d, 0.0, 1e-5);
    const f64 se = foot(10.0, o.ex, o.ey, c.sb, d);
    EXPECT_NEAR(se, c.sb - 2 * kDs, 2 * kDs);
    EXPECT_NEAR(d, 0.0, 1e-5);
  }
}

TEST(ClothoidOutput, TableLimits) {
  // Spacing beyond the curve: exactly the two ends.
  Output o = output(2.0, 6.0, 100.0, 2);
  EXPECT_EQ(o.overflow, 0);
  EXPECT_EQ(o.count, 2);
  // Capacity 1: the first row, then a full table.
  o = output(2.0, 6.0, 0.5, 1);
  EXPECT_EQ(o.overflow, 1);
  EXPECT_EQ(o.count, 1);
  EXPECT_EQ(o.t[2], kUnset);
  EXPECT_EQ(o.sx, kUnset);
  o = output(2.0, 6.0, 100.0, 1);
  EXPECT_EQ(o.overflow, 1);
  EXPECT_EQ(o.count, 1);
  // Capacity 0: no row at all.
  o = output(2.0, 6.0, 0.5, 0);
  EXPECT_EQ(o.overflow, 1);
  EXPECT_EQ(o.count, 0);
  EXPECT_EQ(o.t[0], kUnset);
  // A full table in the middle keeps the rows written.
  o = output(2.0, 6.0, 0.5, 4);
  EXPECT_EQ(o.overflow, 1);
  EXPECT_EQ(o.count, 4);
  EXPECT_NE(o.t[7], kUnset);
  EXPECT_EQ(o.t[8], kUnset);
}

// Offset rows lie at the offset from the curve, on the side asked for
// (side 1 left of the travel, 2 right); S' and E' too.
TEST(ClothoidOutput, OffsetRows) {
  const f64 sa = 3.0, sb = 14.0, off = 0.75;
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  oracle::clothoid_xy(10.0, sa, x1, y1);
  oracle::clothoid_xy(10.0, sb, x2, y2);
  for (const i32 side : {1, 2}) {
    SCOPED_TRACE(side);
    const f64 want = side == 1 ? off : -off;
    Output o(100);
    CLO_OUTPUT_OFFSET_POINTS(10.0, sa, sb, kDs, 1, 0, 0, 0, 1, 0, 0.5, o.t.data(), o.count, 100,
                             o.overflow, x1, y1, x2, y2, o.sx, o.sy, o.ex, o.ey, off, side);
    ASSERT_EQ(o.overflow, 0);
    EXPECT_GE(o.count, 22);
    EXPECT_LE(o.count, 24);
    f64 last = sa;
    for (i32 j = 1; j <= o.count; ++j) {
      f64 d = 0.0;
      last = foot(10.0, o.t[2 * (j - 1)], o.t[2 * j - 1], last, d);
      EXPECT_NEAR(d, want, 1e-4) << j;
    }
    EXPECT_NEAR(last, sb, 1e-3);
    f64 d = 0.0;
    EXPECT_NEAR(foot(10.0, o.sx, o.sy, sa, d), sa, 0.01);
    EXPECT_NEAR(d, want, 1e-3);
    EXPECT_NEAR(foot(10.0, o.ex, o.ey, sb, d), sb, 0.01);
    EXPECT_NEAR(d, want, 1e-3);

    Output full(0);
    CLO_OUTPUT_OFFSET_POINTS(10.0, sa, sb, kDs, 1, 0, 0, 0, 1, 0, 0.5, full.t.data(), full.count, 0,
                             full.overflow, x1, y1, x2, y2, full.sx, full.sy, full.ex, full.ey, off,
                             side);
    EXPECT_EQ(full.overflow, 1);
    EXPECT_EQ(full.count, 0);
    EXPECT_EQ(full.t[0], kUnset);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_clothoid_march
