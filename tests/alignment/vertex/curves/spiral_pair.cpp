// Symmetric clothoid pair at a vertex, against clothoids integrated
// numerically (support/clothoid_oracle.hpp): each clothoid turns
// (pi - e) / 2 over 2 tau R, the first leaves the back tangent along it, the
// two meet at the apex on the bisector with equal position, heading and
// curvature 1/R, and the second ends on the ahead tangent along it.
#include "alignment/vertex/curves/spiral_pair.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/figures.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_vertex_curves_spiral_pair {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write

struct Pair {
  f64 xc = kU, yc = kU, shift = kU, apex = kU;
  f64 e1[7] = {kU, kU, kU, kU, kU, kU, kU};
  f64 e2[7] = {kU, kU, kU, kU, kU, kU, kU};
  bool untouched() const {
    for (const f64 v : e1)
      if (v != kU) return false;
    for (const f64 v : e2)
      if (v != kU) return false;
    return xc == kU && yc == kU && shift == kU && apex == kU;
  }
};

i32 by_radius(const Figure& f, f64 R, Pair& p) {
  return VTX_SPIRALS_BY_RADIUS(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, R, p.xc, p.yc, p.shift, p.apex,
                               p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5], p.e1[6],
                               p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], p.e2[5], p.e2[6]);
}
i32 by_start(const Figure& f, f64 x, f64 y, Pair& p) {
  return VTX_SPIRALS_BY_START(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, x, y, p.xc, p.yc, p.shift, p.apex,
                              p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5], p.e1[6],
                              p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], p.e2[5], p.e2[6]);
}
i32 by_end(const Figure& f, f64 x, f64 y, Pair& p) {
  return VTX_SPIRALS_BY_END(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, x, y, p.xc, p.yc, p.shift, p.apex,
                            p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5], p.e1[6], p.e2[0],
                            p.e2[1], p.e2[2], p.e2[3], p.e2[4], p.e2[5], p.e2[6]);
}
i32 by_length(const Figure& f, f64 LT, f64& R, Pair& p) {
  return VTX_SPIRALS_BY_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, LT, R, p.xc, p.yc, p.shift,
                               p.apex, p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5],
                               p.e1[6], p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], p.e2[5],
                               p.e2[6]);
}

void expect_same(const Pair& a, const Pair& b, f64 tol) {
  EXPECT_NEAR(a.xc, b.xc, tol);
  EXPECT_NEAR(a.yc, b.yc, tol);
  EXPECT_NEAR(a.shift, b.shift, tol);
  EXPECT_NEAR(a.apex, b.apex, tol);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(a.e1[i], b.e1[i], tol * (1.0 + std::fabs(b.e1[i]))) << "element 1 value " << i + 1;
    EXPECT_NEAR(a.e2[i], b.e2[i], tol * (1.0 + std::fabs(b.e2[i]))) << "element 2 value " << i + 1;
  }
}

// The pair of apex radius R at the figure, checked by integrating both
// clothoids from where they start.
void expect_pair(const Figure& f, const Pair& p, f64 R) {
  const f64 tol = 1e-8 * (1.0 + R);
  const f64 turn = fig::turn(f);
  const f64 tau = (kPi - fig::interior_angle(f)) / 2.0;
  const f64 L = 2.0 * tau * R;
  EXPECT_EQ(p.e1[0], turn * 1e20);
  EXPECT_EQ(p.e1[1], R);
  EXPECT_NEAR(p.e1[2], L, tol);
  EXPECT_EQ(p.e2[0], turn * R);
  EXPECT_EQ(p.e2[1], 1e20);
  EXPECT_NEAR(p.e2[2], L, tol);
  // Clothoid 1 leaves the back tangent along it, at T from V where the
  // normal at the apex crosses it (x + y tan tau of the clothoid's end).
  f64 x = 0.0, y = 0.0;
  oracle::clothoid_xy(std::sqrt(L * R), L, x, y);
  const f64 T = x + y * std::tan(tau);
  EXPECT_NEAR(fig::back_offset(f, p.e1[3], p.e1[4]), 0.0, tol);
  EXPECT_NEAR(std::hypot(p.e1[3] - f.xv, p.e1[4] - f.yv), T, tol);
  const f64 h0 = fig::heading(f.xv - f.x1, f.yv - f.y1);
  EXPECT_NEAR(fig::angle_diff(fig::heading(p.e1[5], p.e1[6]), h0), 0.0, 1e-10);
  // It turns tau into the apex, where clothoid 2 starts with the same heading.
  f64 ax = 0.0, ay = 0.0, ha = 0.0;
  oracle::element_end(p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], h0, ax, ay, ha);
  EXPECT_NEAR(fig::angle_diff(ha, h0), -turn * tau, 1e-10);
  EXPECT_NEAR(p.e2[3], ax, tol);
  EXPECT_NEAR(p.e2[4], ay, tol);
  EXPECT_NEAR(fig::angle_diff(fig::heading(p.e2[5], p.e2[6]), ha), 0.0, 1e-10);
  // The apex lies on the bisector, p.apex from V; the apex circle's centre R
  // off it to the side of the turn, shift + R off both tangents.
  EXPECT_NEAR(std::fabs(fig::back_offset(f, ax, ay)), std::fabs(fig::ahead_offset(f, ax, ay)), tol);
  EXPECT_NEAR(p.apex, std::hypot(ax - f.xv, ay - f.yv), tol);
  EXPECT_NEAR(p.xc, ax + turn * R * std::sin(ha), tol);
  EXPECT_NEAR(p.yc, ay - turn * R * std::cos(ha), tol);
  EXPECT_NEAR(std::fabs(fig::back_offset(f, p.xc, p.yc)), R + p.shift, tol);
  EXPECT_NEAR(std::fabs(fig::ahead_offset(f, p.xc, p.yc)), R + p.shift, tol);
  // Clothoid 2 ends on the ahead tangent along it, T from V.
  f64 ex = 0.0, ey = 0.0, he = 0.0;
  oracle::element_end(p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], ha, ex, ey, he);
  EXPECT_NEAR(fig::ahead_offset(f, ex, ey), 0.0, tol);
  EXPECT_NEAR(std::hypot(ex - f.xv, ey - f.yv), T, tol);
  EXPECT_NEAR(fig::angle_diff(he, fig::heading(f.x2 - f.xv, f.y2 - f.yv)), 0.0, 1e-10);
}

TEST(SpiralPair, WorkedRightAngle) {
  const Figure f = fig::right_angle();
  Pair p;
  EXPECT_EQ(by_radius(f, 50.0, p), 0);
  expect_pair(f, p, 50.0);
  // The rounded figures of the worked example.
  EXPECT_NEAR(p.e1[2], 25 * kPi, 1e-9);
  EXPECT_NEAR(p.e1[3], 6.50, 0.01);
  EXPECT_NEAR(p.e1[5], 54.2, 0.05);
  EXPECT_NEAR(p.e2[3], 80.3, 0.05);
  EXPECT_NEAR(p.e2[4], -19.7, 0.05);
  EXPECT_NEAR(p.e2[5], 19.7, 0.05);
  EXPECT_NEAR(p.e2[6], -19.7, 0.05);
  EXPECT_NEAR(p.apex, 27.8, 0.05);
  EXPECT_NEAR(p.shift, 5.03, 0.005);
  EXPECT_NEAR(p.xc, 45.0, 0.05);
  EXPECT_NEAR(p.yc, -55.0, 0.05);
  // Tangent points beyond both segments: status 3, all written.
  Pair q;
  EXPECT_EQ(by_radius(f, 60.0, q), 3);
  expect_pair(f, q, 60.0);
  // The total length, the start point or the end point give the same pair.
  const f64 T = 100.0 - p.e1[3];
  Pair a, b, c;
  f64 R = kU;
  EXPECT_EQ(by_length(f, 50 * kPi, R, a), 0);
  EXPECT_NEAR(R, 50.0, 1e-9);
  expect_same(a, p, 1e-9);
  EXPECT_EQ(by_start(f, p.e1[3], p.e1[4], b), 0);
  expect_same(b, p, 1e-9);
  EXPECT_EQ(by_end(f, 100.0, -T, c), 0);
  expect_same(c, p, 1e-9);
  // Run backwards the figure turns counter-clockwise.
  Pair r;
  EXPECT_EQ(by_radius(fig::reversed(f), 50.0, r), 0);
  EXPECT_EQ(r.e1[0], -1e20);
  EXPECT_EQ(r.e2[0], -50.0);
  expect_pair(fig::reversed(f), r, 50.0);
}

TEST(SpiralPair, FitsEveryFigure) {
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      for (const f64 R : {3.0, 75.0, 400.0}) {
        Pair p;
        ASSERT_LE(by_radius(f, R, p), 3);
        expect_pair(f, p, R);
        // The pair of the mapped figure is the mapped pair.
        Pair p0;
        ASSERT_LE(by_radius(base, R, p0), 3);
        const fig::Point c = m.pt(p0.xc, p0.yc), s1 = m.pt(p0.e1[3], p0.e1[4]),
                         s2 = m.pt(p0.e2[3], p0.e2[4]);
        const f64 tol = 1e-8 * (1.0 + R);
        EXPECT_NEAR(p.xc, c.x, tol);
        EXPECT_NEAR(p.yc, c.y, tol);
        EXPECT_NEAR(p.e1[3], s1.x, tol);
        EXPECT_NEAR(p.e1[4], s1.y, tol);
        EXPECT_NEAR(p.e2[3], s2.x, tol);
        EXPECT_NEAR(p.e2[4], s2.y, tol);
        EXPECT_EQ(p.e2[0], m.sense(p0.e2[0]));
        // The other defining quantities rebuild it.
        Pair a, b;
        f64 RL = kU;
        ASSERT_LE(by_length(f, 2.0 * p.e1[2], RL, a), 3);
        EXPECT_NEAR(RL, R, 1e-9 * R);
        expect_same(a, p, 1e-8);
        ASSERT_LE(by_start(f, p.e1[3], p.e1[4], b), 3);
        expect_same(b, p, 1e-8);
      }
    }
  }
}

// The point-driven forms test only the computed tangent point, however far
// the given one lies.
TEST(SpiralPair, StatusOfThePointForms) {
  const Figure f = fig::right_angle();
  Pair p;
  EXPECT_EQ(by_start(f, -400.0, 0.0, p), 2);  // the start far beyond X1
  EXPECT_EQ(by_end(f, 100.0, -400.0, p), 1);  // the end far beyond X2
  EXPECT_EQ(by_start(f, 90.0, 0.0, p), 0);
  EXPECT_EQ(by_end(f, 100.0, -10.0, p), 0);
}

// The construction routines write the tangent-intersection points in place
// of the tangent vectors.
TEST(SpiralPair, CoresGiveTangentIntersectionPoints) {
  const Figure f = fig::figures()[5];
  Pair p, q;
  ASSERT_EQ(by_radius(f, 75.0, p), 0);
  ASSERT_EQ(
      VTX_SPIRALS_CORE_R(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, 75.0, q.xc, q.yc, q.shift, q.apex,
                         q.e1[0], q.e1[1], q.e1[2], q.e1[3], q.e1[4], q.e1[5], q.e1[6], q.e2[0],
                         q.e2[1], q.e2[2], q.e2[3], q.e2[4], q.e2[5], q.e2[6]),
      0);
  Pair want = p;
  want.e1[5] = p.e1[3] + p.e1[5];
  want.e1[6] = p.e1[4] + p.e1[6];
  want.e2[5] = p.e2[3] + p.e2[5];
  want.e2[6] = p.e2[4] + p.e2[6];
  expect_same(q, want, 1e-12);
  Pair s, e, l;
  f64 R = kU;
  ASSERT_EQ(VTX_SPIRALS_CORE_START(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, p.e1[3], p.e1[4], s.xc, s.yc,
                                   s.shift, s.apex, s.e1[0], s.e1[1], s.e1[2], s.e1[3], s.e1[4],
                                   s.e1[5], s.e1[6], s.e2[0], s.e2[1], s.e2[2], s.e2[3], s.e2[4],
                                   s.e2[5], s.e2[6]),
            0);
  expect_same(s, want, 1e-9);
  const f64 T = std::hypot(p.e1[3] - f.xv, p.e1[4] - f.yv);
  ASSERT_EQ(
      VTX_SPIRALS_CORE_END(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, f.xv + T, f.yv, e.xc, e.yc, e.shift,
                           e.apex, e.e1[0], e.e1[1], e.e1[2], e.e1[3], e.e1[4], e.e1[5], e.e1[6],
                           e.e2[0], e.e2[1], e.e2[2], e.e2[3], e.e2[4], e.e2[5], e.e2[6]),
      0);
  expect_same(e, want, 1e-9);
  ASSERT_EQ(
      VTX_SPIRALS_CORE_L(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, p.e1[2], R, l.xc, l.yc, l.shift,
                         l.apex, l.e1[0], l.e1[1], l.e1[2], l.e1[3], l.e1[4], l.e1[5], l.e1[6],
                         l.e2[0], l.e2[1], l.e2[2], l.e2[3], l.e2[4], l.e2[5], l.e2[6]),
      0);
  EXPECT_NEAR(R, 75.0, 1e-9);
  expect_same(l, want, 1e-9);
}

// A vertex within 1e-5 of the line X1 -> X2 counts as clockwise, when the
// angle measured that way exists.
TEST(SpiralPair, VertexOnTheChordTurnsClockwise) {
  const Figure f{0, 0, 0.01, 5e-6, 0.02, 0, "flat, clockwise"};
  Pair p;
  ASSERT_LE(by_radius(f, 50.0, p), 3);
  EXPECT_EQ(p.e1[0], 1e20);
  EXPECT_EQ(p.e2[0], 50.0);
  expect_pair(f, p, 50.0);
  // Turning the other way by less than the tolerance, the clockwise angle
  // exceeds pi: no pair.
  const Figure g{0, 0, 0.01, -5e-6, 0.02, 0, "flat, counter-clockwise"};
  Pair q;
  EXPECT_EQ(by_radius(g, 50.0, q), vtx::kNoAngle);
  EXPECT_TRUE(q.untouched());
}

TEST(SpiralPair, NoAngleOrNoSize) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const Figure no_angle[] = {{0, 0, 100, 0, 200, 0, "straight on"},
                             {0, 0, 100, 0, 50, 0, "doubling back"},
                             {100, 0, 100, 0, 100, -100, "X1 at V"},
                             {0, 0, 100, 0, 100, 0.000001, "X2 at V"},
                             {0, 0, 100, nan, 100, -100, "V not a number"}};
  for (const Figure& f : no_angle) {
    SCOPED_TRACE(f.name);
    Pair p;
    f64 R = kU;
    EXPECT_EQ(by_radius(f, 50.0, p), vtx::kNoAngle);
    EXPECT_EQ(by_start(f, 50.0, 0.0, p), vtx::kNoAngle);
    EXPECT_EQ(by_end(f, 100.0, -50.0, p), vtx::kNoAngle);
    EXPECT_EQ(by_length(f, 100.0, R, p), vtx::kNoAngle);
    EXPECT_TRUE(p.untouched());
    EXPECT_EQ(R, kU);
  }
  const Figure f = fig::right_angle();
  for (const f64 bad : {0.0, -50.0, nan, inf}) {
    SCOPED_TRACE(bad);
    Pair p;
    f64 R = kU;
    EXPECT_EQ(by_radius(f, bad, p), vtx::kBadSize);
    EXPECT_EQ(by_length(f, bad, R, p), vtx::kBadSize);
    EXPECT_TRUE(p.untouched());
    EXPECT_EQ(R, kU);
  }
  // A given tangent point at V, or not a number, sizes no pair.
  Pair p;
  EXPECT_EQ(by_start(f, 100.0, 0.0, p), vtx::kBadSize);
  EXPECT_EQ(by_end(f, 100.0, 0.0, p), vtx::kBadSize);
  EXPECT_EQ(by_start(f, nan, 0.0, p), vtx::kBadSize);
  EXPECT_EQ(by_end(f, 100.0, inf, p), vtx::kBadSize);
  EXPECT_TRUE(p.untouched());
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_spiral_pair
