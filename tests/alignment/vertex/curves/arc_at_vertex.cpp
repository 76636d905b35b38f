// Circular arc at a vertex: the worked right-angled figure, and on figures at
// many angles, both senses, turned, mirrored and moved, the defining property
// of the arc: it touches the back tangent at T1 and the ahead tangent at T2
// (|C - T1| = |C - T2| = |R|, each radius perpendicular to its tangent), and
// its length is |R| (pi - e), or |R| (pi + e) for the long arcs.
#include "alignment/vertex/curves/arc_at_vertex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/figures.hpp"

namespace tarvik::test_alignment_vertex_curves_arc_at_vertex {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write

struct Arc {
  f64 r = kU, cx = kU, cy = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = kU;
  bool untouched() const {
    return r == kU && cx == kU && cy == kU && t1x == kU && t1y == kU && t2x == kU && t2y == kU &&
           lc == kU;
  }
};

i32 by_radius(const Figure& f, f64 R, Arc& a) {
  a.r = R;
  return VTX_ARC_BY_RADIUS(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y, a.t2x,
                           a.t2y, a.lc);
}
i32 by_length(const Figure& f, f64 LC, Arc& a) {
  a.lc = LC;
  return VTX_ARC_BY_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y, a.t2x,
                           a.t2y, LC);
}
i32 by_signed_length(const Figure& f, f64 LC, Arc& a) {
  return VTX_ARC_BY_SIGNED_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, LC, a.r, a.cx, a.cy, a.t1x,
                                  a.t1y, a.t2x, a.t2y, a.lc);
}
i32 by_start(const Figure& f, f64 x, f64 y, Arc& a) {
  a.t1x = x;
  a.t1y = y;
  return VTX_ARC_BY_START_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, x, y, a.t2x,
                                a.t2y, a.lc);
}
i32 by_end(const Figure& f, f64 x, f64 y, Arc& a) {
  a.t2x = x;
  a.t2y = y;
  return VTX_ARC_BY_END_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y, x,
                              y, a.lc);
}
// Either form: t1 receives the other point, t2 the given one.
i32 by_point_either(const Figure& f, f64 x, f64 y, Arc& a) {
  a.t2x = x;
  a.t2y = y;
  return VTX_ARC_BY_POINT_EITHER(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, x, y, a.t1x,
                                 a.t1y, a.lc);
}
i32 by_point_either_b(const Figure& f, f64 x, f64 y, Arc& a) {
  a.t2x = x;
  a.t2y = y;
  return VTX_ARC_BY_POINT_EITHER_B(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x,
                                   a.t1y, x, y, a.lc);
}

void expect_arc(const Arc& a, f64 r, f64 cx, f64 cy, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64 lc,
                f64 tol = 1e-9) {
  EXPECT_NEAR(a.r, r, tol);
  EXPECT_NEAR(a.cx, cx, tol);
  EXPECT_NEAR(a.cy, cy, tol);
  EXPECT_NEAR(a.t1x, t1x, tol);
  EXPECT_NEAR(a.t1y, t1y, tol);
  EXPECT_NEAR(a.t2x, t2x, tol);
  EXPECT_NEAR(a.t2y, t2y, tol);
  EXPECT_NEAR(a.lc, lc, tol);
}

// The arc of radius |r| about C touches the back tangent at T1 and the ahead
// tangent at T2, on the side of the figure's turn, with r signed by it.
void expect_touches(const Figure& f, const Arc& a, f64 radius) {
  const f64 tol = 1e-9 * (1.0 + radius);
  EXPECT_NEAR(fig::back_offset(f, a.t1x, a.t1y), 0.0, tol);
  EXPECT_NEAR(fig::ahead_offset(f, a.t2x, a.t2y), 0.0, tol);
  EXPECT_NEAR(std::hypot(a.cx - a.t1x, a.cy - a.t1y), radius, tol);
  EXPECT_NEAR(std::hypot(a.cx - a.t2x, a.cy - a.t2y), radius, tol);
  // Each radius is perpendicular to its tangent: C lies |r| off each line,
  // right of the travel for a clockwise turn.
  EXPECT_NEAR(fig::back_offset(f, a.cx, a.cy), -fig::turn(f) * radius, tol);
  EXPECT_NEAR(fig::ahead_offset(f, a.cx, a.cy), -fig::turn(f) * radius, tol);
  EXPECT_EQ(a.r > 0.0 ? 1.0 : -1.0, fig::turn(f));
  // Both tangent points lie on the tangents' sides of V, equally far.
  const f64 T = radius / std::tan(fig::interior_angle(f) / 2.0);
  EXPECT_NEAR(std::hypot(a.t1x - f.xv, a.t1y - f.yv), T, tol);
  EXPECT_NEAR(std::hypot(a.t2x - f.xv, a.t2y - f.yv), T, tol);
  EXPECT_GT((a.t1x - f.xv) * (f.x1 - f.xv) + (a.t1y - f.yv) * (f.y1 - f.yv), 0.0);
  EXPECT_GT((a.t2x - f.xv) * (f.x2 - f.xv) + (a.t2y - f.yv) * (f.y2 - f.yv), 0.0);
}

TEST(ArcAtVertex, WorkedRightAngle) {
  const Figure f = fig::right_angle();
  Arc a;
  EXPECT_EQ(by_radius(f, 50.0, a), 0);
  expect_arc(a, 50, 50, -50, 50, 0, 100, -50, 25 * kPi);
  // Tangent points beyond both segments: status 3, everything written.
  EXPECT_EQ(by_radius(f, 150.0, a), 3);
  expect_arc(a, 150, -50, -150, -50, 0, 100, -150, 75 * kPi);
  // A negative radius lays the tangent points beyond V; the centre keeps |R|
  // on the side of the turn, the given value stays for a clockwise turn.
  EXPECT_EQ(by_radius(f, -50.0, a), 3);
  expect_arc(a, -50, 150, -50, 150, 0, 100, 50, -25 * kPi);
  // Run backwards the figure turns counter-clockwise: the same circle.
  EXPECT_EQ(by_radius(fig::reversed(f), 50.0, a), 0);
  expect_arc(a, -50, 50, -50, 100, -50, 50, 0, 25 * kPi);

  Arc b;
  EXPECT_EQ(by_length(f, 25 * kPi, b), 0);
  expect_arc(b, 50, 50, -50, 50, 0, 100, -50, 25 * kPi);
  Arc c;
  EXPECT_EQ(by_start(f, 50, 0, c), 0);
  expect_arc(c, 50, 50, -50, 50, 0, 100, -50, 25 * kPi);
  Arc d;
  EXPECT_EQ(by_end(f, 100, -50, d), 0);
  expect_arc(d, 50, 50, -50, 50, 0, 100, -50, 25 * kPi);
}

TEST(ArcAtVertex, TouchesBothTangentsOnEveryFigure) {
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      const f64 e = fig::interior_angle(f);
      for (const f64 R : {2.5, 40.0, 333.0}) {
        Arc a;
        ASSERT_LE(by_radius(f, R, a), 3);
        expect_touches(f, a, R);
        EXPECT_NEAR(a.lc, R * (kPi - e), 1e-9 * R);
        // The arc of the mapped figure is the mapped arc.
        Arc a0;
        ASSERT_LE(by_radius(base, R, a0), 3);
        const fig::Point mc = m.pt(a0.cx, a0.cy), t1 = m.pt(a0.t1x, a0.t1y),
                         t2 = m.pt(a0.t2x, a0.t2y);
        expect_arc(a, m.sense(a0.r), mc.x, mc.y, t1.x, t1.y, t2.x, t2.y, a0.lc, 1e-8 * (1.0 + R));
        // The length, either tangent point, or the tangent point on either
        // tangent rebuild the same arc.
        Arc b, c, d, g;
        ASSERT_LE(by_length(f, a.lc, b), 3);
        ASSERT_LE(by_start(f, a.t1x, a.t1y, c), 3);
        ASSERT_LE(by_end(f, a.t2x, a.t2y, d), 3);
        ASSERT_LE(by_point_either(f, a.t1x, a.t1y, g), 3);
        for (const Arc* o : {&b, &c, &d}) {
          expect_arc(*o, a.r, a.cx, a.cy, a.t1x, a.t1y, a.t2x, a.t2y, a.lc, 1e-8 * (1.0 + R));
        }
        expect_arc(g, a.r, a.cx, a.cy, a.t2x, a.t2y, a.t1x, a.t1y, a.lc, 1e-8 * (1.0 + R));
      }
    }
  }
}

// The arcs through a given tangent point: on the back tangent the short arc
// from it, on the ahead tangent the long arc (pi + e) from it round to the
// back tangent; the mirrored routine the other way about.
TEST(ArcAtVertex, TangentPointOnEitherTangent) {
  const Figure f = fig::right_angle();
  Arc a;
  EXPECT_EQ(by_point_either(f, 100, -50, a), 0);
  expect_arc(a, 50, 50, -50, 50, 0, 100, -50, 75 * kPi);
  EXPECT_EQ(by_point_either(f, 50, 0, a), 0);
  expect_arc(a, 50, 50, -50, 100, -50, 50, 0, 25 * kPi);
  EXPECT_EQ(by_point_either_b(f, 50, 0, a), 0);
  expect_arc(a, 50, 50, -50, 100, -50, 50, 0, 75 * kPi);
  EXPECT_EQ(by_point_either_b(f, 100, -50, a), 0);
  expect_arc(a, 50, 50, -50, 50, 0, 100, -50, 25 * kPi);

  // The long arc on every figure: the arc run in the sense of R from P to
  // the other point sweeps pi + e.
  for (const Figure& g : fig::figures()) {
    SCOPED_TRACE(g.name);
    const f64 e = fig::interior_angle(g);
    const f64 T = 80.0;
    const f64 d2 = std::hypot(g.x2 - g.xv, g.y2 - g.yv);
    const f64 px = g.xv + T * (g.x2 - g.xv) / d2, py = g.yv + T * (g.y2 - g.yv) / d2;
    Arc b;
    ASSERT_LE(by_point_either(g, px, py, b), 3);
    const f64 radius = T * std::tan(e / 2.0);
    expect_touches(g, {b.r, b.cx, b.cy, b.t1x, b.t1y, px, py, b.lc}, radius);
    EXPECT_NEAR(b.lc, radius * (kPi + e), 1e-9 * radius);
    EXPECT_NEAR(fig::swept(b.cx, b.cy, px, py, b.t1x, b.t1y, b.r), kPi + e, 1e-9);
  }

  // +1 names the given point, +2 the computed one; the mirrored routine
  // exchanges them. P lies on the ahead tangent beyond X2, the computed point
  // inside the long back segment.
  const Figure h{-200, 0, 100, 0, 100, -100, "long back segment"};
  EXPECT_EQ(by_point_either(h, 100, -150, a), 1);
  EXPECT_EQ(by_point_either_b(h, 100, -150, a), 2);
  expect_arc(a, 150, -50, -150, -50, 0, 100, -150, 150 * 0.5 * kPi);
}

TEST(ArcAtVertex, TangentPointAtTheVertexOrOffTheTangents) {
  const Figure f = fig::right_angle();
  // P at V: the arc of radius 0 at V, centre and length written too.
  Arc a;
  EXPECT_EQ(by_point_either(f, 100, 0, a), 0);
  expect_arc(a, 0, 100, 0, 100, 0, 100, 0, 0, 0.0);
  Arc b;
  EXPECT_EQ(by_point_either_b(f, 100, 0, b), 0);
  expect_arc(b, 0, 100, 0, 100, 0, 100, 0, 0, 0.0);
  EXPECT_FALSE(std::signbit(b.r));
  // P on neither tangent: 4, nothing written.
  Arc c;
  EXPECT_EQ(VTX_ARC_BY_POINT_EITHER(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, c.r, c.cx, c.cy, 30, 20,
                                    c.t1x, c.t1y, c.lc),
            4);
  EXPECT_EQ(VTX_ARC_BY_POINT_EITHER_B(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, c.r, c.cx, c.cy, c.t1x,
                                      c.t1y, 30, 20, c.lc),
            4);
  EXPECT_TRUE(c.untouched());
}

// A negative signed length asks for the long arc, R = |LC| / (pi + e), run
// from the ahead tangent's point (returned first) to the back tangent's.
TEST(ArcAtVertex, SignedLength) {
  const Figure f = fig::right_angle();
  Arc a;
  EXPECT_EQ(by_signed_length(f, 100.0, a), 0);
  const f64 r = 200.0 / kPi;
  expect_arc(a, r, 100 - r, -r, 100 - r, 0, 100, -r, 100);
  EXPECT_EQ(by_signed_length(f, -100.0, a), 0);
  const f64 rl = 200.0 / (3.0 * kPi);
  expect_arc(a, rl, 100 - rl, -rl, 100, -rl, 100 - rl, 0, 100);
  EXPECT_EQ(by_signed_length(f, 0.0, a), 0);
  expect_arc(a, 0, 100, 0, 100, 0, 100, 0, 0, 0.0);

  for (const Figure& g : fig::figures()) {
    SCOPED_TRACE(g.name);
    const f64 e = fig::interior_angle(g);
    Arc b;
    ASSERT_LE(by_signed_length(g, -500.0, b), 3);
    const f64 radius = 500.0 / (kPi + e);
    EXPECT_NEAR(std::fabs(b.r), radius, 1e-9 * radius);
    expect_touches(g, {b.r, b.cx, b.cy, b.t2x, b.t2y, b.t1x, b.t1y, b.lc}, radius);
    EXPECT_NEAR(radius * fig::swept(b.cx, b.cy, b.t1x, b.t1y, b.t2x, b.t2y, b.r), 500.0, 1e-8);
    EXPECT_EQ(b.lc, 500.0);
  }
}

// A vertex within the tolerance of the line X1 -> X2 counts as a
// counter-clockwise turn, whatever the side it lies on.
TEST(ArcAtVertex, VertexOnTheChordTurnsCounterClockwise) {
  for (const f64 dy : {5e-6, -5e-6}) {
    const Figure f{0, 0, 0.01, dy, 0.02, 0, "flat"};
    Arc a;
    ASSERT_LE(by_radius(f, 50.0, a), 3);
    EXPECT_EQ(a.r, -50.0);
  }
}

// Figures without an angle at V and sizes without a finite arc: 6 and 7,
// nothing written.
TEST(ArcAtVertex, NoAngleOrNoSize) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const Figure no_angle[] = {
      {0, 0, 100, 0, 200, 0, "straight on"},       {0, 0, 100, 0, 50, 0, "doubling back"},
      {100, 0, 100, 0, 100, -100, "X1 at V"},      {0, 0, 100, 0, 100, 0.000001, "X2 at V"},
      {0, 0, nan, 0, 100, -100, "V not a number"}, {0, 0, 100, 0, inf, -100, "X2 infinite"}};
  for (const Figure& f : no_angle) {
    SCOPED_TRACE(f.name);
    Arc a;
    EXPECT_EQ(VTX_ARC_BY_RADIUS(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y,
                                a.t2x, a.t2y, a.lc),
              vtx::kNoAngle);
    EXPECT_EQ(VTX_ARC_BY_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y,
                                a.t2x, a.t2y, 10.0),
              vtx::kNoAngle);
    EXPECT_EQ(VTX_ARC_BY_SIGNED_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, -10.0, a.r, a.cx, a.cy,
                                       a.t1x, a.t1y, a.t2x, a.t2y, a.lc),
              vtx::kNoAngle);
    EXPECT_EQ(VTX_ARC_BY_START_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, 50, 0,
                                     a.t2x, a.t2y, a.lc),
              vtx::kNoAngle);
    EXPECT_EQ(VTX_ARC_BY_END_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x,
                                   a.t1y, 100, -50, a.lc),
              vtx::kNoAngle);
    EXPECT_EQ(VTX_ARC_BY_POINT_EITHER(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, 100, 0,
                                      a.t1x, a.t1y, a.lc),
              vtx::kNoAngle);
    EXPECT_EQ(VTX_ARC_BY_POINT_EITHER_B(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x,
                                        a.t1y, 100, 0, a.lc),
              vtx::kNoAngle);
    EXPECT_TRUE(a.untouched());
  }
  const Figure f = fig::right_angle();
  for (const f64 bad : {nan, inf, -inf}) {
    Arc a;
    a.r = bad;
    EXPECT_EQ(VTX_ARC_BY_RADIUS(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y,
                                a.t2x, a.t2y, a.lc),
              vtx::kBadSize);
    a.r = kU;
    EXPECT_EQ(VTX_ARC_BY_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x, a.t1y,
                                a.t2x, a.t2y, bad),
              vtx::kBadSize);
    EXPECT_EQ(VTX_ARC_BY_SIGNED_LENGTH(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, bad, a.r, a.cx, a.cy,
                                       a.t1x, a.t1y, a.t2x, a.t2y, a.lc),
              vtx::kBadSize);
    EXPECT_EQ(VTX_ARC_BY_START_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, bad, 0,
                                     a.t2x, a.t2y, a.lc),
              vtx::kBadSize);
    EXPECT_EQ(VTX_ARC_BY_END_POINT(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, a.r, a.cx, a.cy, a.t1x,
                                   a.t1y, 100, bad, a.lc),
              vtx::kBadSize);
    EXPECT_TRUE(a.untouched());
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_arc_at_vertex
