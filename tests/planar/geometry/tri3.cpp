// 3-D triangles: the level crossing, the orientation of a cut segment, the
// box prefilter and the common segment of two triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "planar/geometry/tri3.hpp"
#include "planar/planar.hpp"

namespace tarvik::test_planar_geometry_tri3 {

namespace {

constexpr f64 kUnwritten = 777.0;  // what the caller left in the outputs

struct Cross {
  i32 result;
  f64 xa, ya, xb, yb;
  i32 ea, eb;
};

// P1 (0, 0), P2 (10, 0), P3 (0, 10) with the given heights.
Cross cross(f64 z1, f64 z2, f64 z3, f64 level) {
  Cross c{0, kUnwritten, kUnwritten, kUnwritten, kUnwritten, 0, 0};
  c.result = TRI3_LEVEL_CROSS_EDGES(0, 0, z1, 10, 0, z2, 0, 10, z3, level, c.xa, c.ya, c.xb, c.yb,
                                    c.ea, c.eb);
  f64 xa = kUnwritten, ya = kUnwritten, xb = kUnwritten, yb = kUnwritten;
  const i32 r = TRI3_LEVEL_CROSS(0, 0, z1, 10, 0, z2, 0, 10, z3, level, xa, ya, xb, yb);
  EXPECT_EQ(r, c.result);
  EXPECT_EQ(xa, c.xa);
  EXPECT_EQ(yb, c.yb);
  return c;
}

}  // namespace

TEST(Tri3LevelCross, CrossingsFollowTheEdgeOrder) {
  const f64 nudged = 20.0 + kLevelNudge;  // vertex 2 at the level counts above it
  const f64 t = (20.0 - nudged) / (10.0 - nudged);
  struct Case {
    f64 z1, z2, z3, level;
    f64 xa, ya, xb, yb;
    i32 ea, eb;
  } cases[] = {
      // Level 15 on heights 10, 20, 30: A halfway along P1P2, B a quarter up P3P1.
      {10, 20, 30, 15, 5, 0, 0, 2.5, 1, 3},
      // Level 25: P1P2 lies below, so A is on P2P3 and B on P3P1.
      {10, 20, 30, 25, 5, 5, 0, 7.5, 2, 3},
      // Heights 10, 30, 20 at 25: P1P2 and P2P3 both straddle.
      {10, 30, 20, 25, 7.5, 0, 5, 5, 1, 2},
      // A vertex exactly at the level is moved 0.001 above it.
      {10, 20, 30, 20, 10 - 10 * t, 0, 0, 5, 1, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    const Cross c = cross(k.z1, k.z2, k.z3, k.level);
    EXPECT_EQ(c.result, 0);
    EXPECT_NEAR(c.xa, k.xa, 1e-12);
    EXPECT_NEAR(c.ya, k.ya, 1e-12);
    EXPECT_NEAR(c.xb, k.xb, 1e-12);
    EXPECT_NEAR(c.yb, k.yb, 1e-12);
    EXPECT_EQ(c.ea, k.ea);
    EXPECT_EQ(c.eb, k.eb);
  }
}

TEST(Tri3LevelCross, NoCrossingWritesNothing) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 cases[][4] = {
      {10, 20, 30, 10},      // the lowest vertex at the level is nudged above it
      {10, 20, 30, 9.9995},  // within 0.001 below the lowest vertex: likewise
      {10, 20, 30, 30.5},    // above the triangle
      {5, 5, 5, 5},          // a flat triangle at its own height
      {10, 20, 30, 5},       // below it
      {10, nan, 30, 15},     // a height that is not a number
      {10, 20, 30, nan},     // a level that is not a number
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k[3]);
    const Cross c = cross(k[0], k[1], k[2], k[3]);
    EXPECT_EQ(c.result, 1);
    EXPECT_EQ(c.xa, kUnwritten);
    EXPECT_EQ(c.yb, kUnwritten);
    EXPECT_EQ(c.ea, 0);
  }
}

TEST(Tri3SegClip, HighestVertexEndsOnTheLeft) {
  struct Case {
    f64 h1, h2, h3;
    bool swapped;
  } cases[] = {
      {1, 2, 9, false},   // vertex 3 (5, 5) highest: left of A -> B already
      {9, 2, 1, true},    // vertex 1 (5, -5) highest: on the right, so exchanged
      {9, 9, 1, true},    // a tie goes to the earlier vertex, vertex 1
      {1, 9, 9, true},    // vertex 2 (20, -1) beats vertex 3 in a tie
      {1, 9, 10, false},  // and loses to it when lower
  };
  for (const Case& k : cases) {
    f64 xa = 0, ya = 0, xb = 10, yb = 0;
    TRI3_SEG_CLIP(xa, ya, xb, yb, 5, -5, k.h1, 20, -1, k.h2, 5, 5, k.h3);
    EXPECT_EQ(xa, k.swapped ? 10.0 : 0.0) << k.h1 << " " << k.h2 << " " << k.h3;
    EXPECT_EQ(xb, k.swapped ? 0.0 : 10.0);
  }
}

TEST(Tri3BoxesOverlap, TouchingCountsApartDoesNot) {
  // Triangle (0,0)-(4,0)-(0,4) against moved copies of (0,0)-(2,0)-(0,2).
  struct Case {
    f64 dx, dy;
    i32 expected;
  } cases[] = {
      {4, 4, 1},                    // shares only the corner (4, 4) of the boxes
      {4, 0, 1},                    // shares the vertex (4, 0)
      {4.01, 0, 0},                 // right of it
      {-2.01, 0, 0}, {0, 4.01, 0},  // above it
      {0, -2.01, 0}, {1, 1, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(TRI3_BOXES_OVERLAP(0, 0, 4, 0, 0, 4, k.dx, k.dy, 2 + k.dx, k.dy, k.dx, 2 + k.dy),
              k.expected)
        << k.dx << " " << k.dy;
    EXPECT_EQ(TRI3_BOXES_OVERLAP(k.dx, k.dy, 2 + k.dx, k.dy, k.dx, 2 + k.dy, 0, 0, 4, 0, 0, 4),
              k.expected);
  }
}

namespace {

struct Tri {
  f64 p[9];
  f64 a, b, c, d;
};

Tri tri(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3) {
  Tri t{{x1, y1, z1, x2, y2, z2, x3, y3, z3}, 0, 0, 0, 0};
  TRI3_PLANE(x1, y1, z1, x2, y2, z2, x3, y3, z3, t.a, t.b, t.c, t.d);
  return t;
}

struct Meet {
  i32 code;
  f64 xa, ya, xb, yb;
};

Meet intersect(const Tri& A, const Tri& B) {
  Meet m{-1, kUnwritten, kUnwritten, kUnwritten, kUnwritten};
  const f64* p = A.p;
  const f64* q = B.p;
  TRI3_INTERSECT(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], A.a, A.b, A.c, A.d, q[0],
                 q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], B.a, B.b, B.c, B.d, m.code, m.xa,
                 m.ya, m.xb, m.yb);
  return m;
}

// A: the clockwise triangle (0,0)-(0,10)-(10,0) at height 0. A triangle of
// the plane z = y - 4 meets it along y = 4, where A spans x = 0 .. 6 and A
// lies above the plane for y < 4.
const Tri kFlat = tri(0, 0, 0, 0, 10, 0, 10, 0, 0);
Tri tilted(f64 x0) {
  return tri(x0, 1, -3, x0, 7, 3, x0 + 6, 1, -3);
}  // spans x0 .. x0 + 3 at y = 4

}  // namespace

TEST(Tri3Intersect, CommonStretchOfTheTwoCuts) {
  struct Case {
    f64 x0;        // B's cut runs from x0 to x0 + 3 along y = 4
    f64 from, to;  // the expected result along y = 4
  } cases[] = {
      {1, 4, 1},   // B's cut lies inside A's: B's stretch, running west (A above B to the south)
      {4, 6, 4},   // partial overlap: from A's inner end to B's inner end
      {-2, 1, 0},  // the other side
      {-3, 0, 0},  // touching at A's end x = 0: a single point
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x0);
    const Meet m = intersect(kFlat, tilted(k.x0));
    EXPECT_EQ(m.code, 10);
    EXPECT_NEAR(m.xa, k.from, 1e-9);
    EXPECT_NEAR(m.ya, 4.0, 1e-9);
    EXPECT_NEAR(m.xb, k.to, 1e-9);
    EXPECT_NEAR(m.yb, 4.0, 1e-9);
  }
}

TEST(Tri3Intersect, WhollySpanningGivesTheFirstCutAndSwappingReversesIt) {
  // B's cut runs x = -5 .. 13 along y = 4 and spans A's (0 .. 6).
  const Tri wide = tri(-5, 1, -3, -5, 7, 3, 31, 1, -3);
  const Meet m = intersect(kFlat, wide);
  EXPECT_EQ(m.code, 10);
  EXPECT_NEAR(m.xa, 6.0, 1e-9);
  EXPECT_NEAR(m.xb, 0.0, 1e-9);
  // With B first, B lies above A to the north: the same stretch runs east.
  const Meet r = intersect(wide, kFlat);
  EXPECT_EQ(r.code, 10);
  EXPECT_NEAR(r.xa, 0.0, 1e-9);
  EXPECT_NEAR(r.ya, 4.0, 1e-9);
  EXPECT_NEAR(r.xb, 6.0, 1e-9);
  EXPECT_NEAR(r.yb, 4.0, 1e-9);
  const Meet p = intersect(tilted(4), kFlat);
  EXPECT_EQ(p.code, 10);
  EXPECT_NEAR(p.xa, 4.0, 1e-9);
  EXPECT_NEAR(p.xb, 6.0, 1e-9);
}

TEST(Tri3Intersect, NoCommonSegment) {
  // Cuts apart along the common line: code 0, the inner pair kept.
  const Meet apart = intersect(kFlat, tilted(7));
  EXPECT_EQ(apart.code, 0);
  EXPECT_NEAR(apart.xa, 6.0, 1e-9);
  EXPECT_NEAR(apart.xb, 7.0, 1e-9);
  // B wholly above A's plane, and A wholly off B's: nothing written.
  const Meet above = intersect(kFlat, tri(1, 1, 5, 1, 7, 6, 7, 1, 5));
  EXPECT_EQ(above.code, 0);
  EXPECT_EQ(above.xa, kUnwritten);
  const Meet off = intersect(tri(20, 1, 5, 20, 7, 6, 27, 1, 5), tilted(1));
  EXPECT_EQ(off.code, 0);
  EXPECT_EQ(off.xb, kUnwritten);
}

TEST(Tri3Intersect, TriangleWithoutPlanAreaHasNoCut) {
  // B stands vertically over the line y = x: its plane has c = 0, and its
  // heights over the plan do not exist.
  const Tri wall = tri(1, 1, -1, 5, 5, -1, 3, 3, 5);
  ASSERT_EQ(wall.c, 0.0);
  for (const Meet& m : {intersect(kFlat, wall), intersect(wall, kFlat)}) {
    EXPECT_EQ(m.code, 0);
    EXPECT_EQ(m.xa, kUnwritten);
    EXPECT_EQ(m.yb, kUnwritten);
  }
  // A height that is not a number gives no cut either.
  Tri bad = tilted(1);
  bad.p[2] = std::numeric_limits<f64>::quiet_NaN();
  const Meet n = intersect(kFlat, bad);
  EXPECT_EQ(n.code, 0);
  EXPECT_EQ(n.xa, kUnwritten);
}

}  // namespace tarvik::test_planar_geometry_tri3
