// Step contours of one triangle and its fall line: the levels tried, bad
// steps, the segment cases of the fall line in both orientations, the
// bearing, and plane geometry over random triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "surface/fall_line.hpp"

namespace tarvik::test_surface_fall_line {

namespace {

using tarvik::f64;
using tarvik::i32;
using V = std::vector<f64>;

constexpr f64 kPi = 3.141592653589793;
constexpr f64 kUnwritten = -77.0;

struct Steps {
  i32 code;
  i32 n;
  V seg;
};

Steps steps(const V& t, f64 h, i32 cap) {
  Steps s{0, -1, V(6 * static_cast<size_t>(cap < 0 ? 0 : cap) + 6, kUnwritten)};
  s.code = tarvik::CNT_TRI_SEGMENTS_STEP(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], h,
                                         s.n, s.seg.data(), cap);
  return s;
}

}  // namespace

TEST(StepContours, LevelsFromTheLowestHeightRoundedTowardsZero) {
  // Heights 2.5, 4.5, 3.5 with step 1: levels 2, 3 and 4 are tried; 2 lies
  // below the triangle. Level 3 cuts P1P2 three quarters of the way from P2
  // and P3P1 halfway; level 4 cuts P1P2 a quarter from P2 and P2P3 halfway.
  const Steps s = steps({0, 0, 2.5, 10, 0, 4.5, 0, 10, 3.5}, 1.0, 5);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(s.n, 2);
  const V expected = {2.5, 0, 3, 0, 5, 3, 7.5, 0, 4, 5, 5, 4};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(s.seg[i], expected[i], 1e-12) << i;
  EXPECT_EQ(s.seg[12], kUnwritten);
  // Below zero the first level is rounded up (towards zero): -2, then -1.
  const Steps m = steps({0, 0, -2.5, 10, 0, -0.5, 0, 10, -1.5}, 1.0, 5);
  EXPECT_EQ(m.code, 0);
  ASSERT_EQ(m.n, 2);
  EXPECT_EQ(m.seg[2], -2.0);
  EXPECT_EQ(m.seg[8], -1.0);
}

TEST(StepContours, LevelAtAVertexCountsItAbove) {
  // Heights 3, 5, 4 and levels 3, 4, 5. Level 3 touches vertex 1 only, which
  // counts as above it: no segment. Level 4 runs from halfway along P1P2 to
  // (beside) vertex 3. Level 5 at the top vertex 2 leaves a short segment
  // just below it, since vertex 2 counts 0.001 above.
  const Steps s = steps({0, 0, 3, 10, 0, 5, 0, 10, 4}, 1.0, 5);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(s.n, 2);
  EXPECT_NEAR(s.seg[0], 5.0, 1e-12);
  EXPECT_NEAR(s.seg[1], 0.0, 1e-12);
  EXPECT_EQ(s.seg[2], 4.0);
  EXPECT_NEAR(s.seg[3], 0.0, 0.01);
  EXPECT_NEAR(s.seg[4], 10.0, 0.01);
  EXPECT_EQ(s.seg[8], 5.0);
  for (int end : {6, 9}) {
    EXPECT_NEAR(s.seg[end], 10.0, 0.01);
    EXPECT_NEAR(s.seg[end + 1], 0.0, 0.01);
  }
}

TEST(StepContours, FullTableAndBadSteps) {
  const V t = {0, 0, 2.5, 10, 0, 4.5, 0, 10, 3.5};
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Case {
    V tri;
    f64 h;
    i32 cap, code, n;
  } cases[] = {
      {t, 1.0, 1, tarvik::kStepSegmentsFull, 1},
      {t, 1.0, 0, tarvik::kStepSegmentsFull, 0},
      {t, 0.0, 5, tarvik::kStepNotPositive, 0},
      {t, -1.0, 5, tarvik::kStepNotPositive, 0},
      {t, nan, 5, tarvik::kStepNotPositive, 0},
      {t, inf, 5, tarvik::kStepNotPositive, 0},
      {t, 1e-7, 5, tarvik::kStepTooManyLevels, 0},  // 2e7 levels to try
      {{0, 0, 2.5, 10, 0, inf, 0, 10, 3.5}, 1.0, 5, tarvik::kStepTooManyLevels, 0},
      {{0, 0, 1e300, 10, 0, -1e300, 0, 10, 0}, 1e-300, 5, tarvik::kStepTooManyLevels, 0},
      {t, 100.0, 5, 0, 0},  // one level (0) tried, below the triangle
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.h);
    const Steps s = steps(k.tri, k.h, k.cap);
    EXPECT_EQ(s.code, k.code);
    EXPECT_EQ(s.n, k.n);
    EXPECT_EQ(s.seg[6 * k.n], kUnwritten);
  }
}

TEST(StepContours, SegmentsLieOnThePlaneAtTheirLevel) {
  std::mt19937_64 g(3);
  std::uniform_real_distribution<f64> u(-50.0, 50.0);
  for (int n = 0; n < 300; ++n) {
    const V t = {u(g), u(g), u(g), u(g), u(g), u(g), u(g), u(g), u(g)};
    const f64 det = (t[3] - t[0]) * (t[7] - t[1]) - (t[6] - t[0]) * (t[4] - t[1]);
    if (std::fabs(det) < 10.0) continue;
    const Steps s = steps(t, 2.5, 100);
    ASSERT_EQ(s.code, 0);
    // Height of the plane at (x, y) by barycentric weights.
    auto z = [&](f64 x, f64 y) {
      const f64 w2 = ((x - t[0]) * (t[7] - t[1]) - (t[6] - t[0]) * (y - t[1])) / det;
      const f64 w3 = ((t[3] - t[0]) * (y - t[1]) - (x - t[0]) * (t[4] - t[1])) / det;
      return t[2] + w2 * (t[5] - t[2]) + w3 * (t[8] - t[2]);
    };
    for (i32 k = 0; k < s.n; ++k) {
      const f64 level = s.seg[6 * k + 2];
      EXPECT_EQ(std::fmod(level, 2.5), 0.0);
      bool near_vertex = false;
      for (int v = 0; v < 3; ++v)
        near_vertex = near_vertex || std::fabs(t[3 * v + 2] - level) < 0.002;
      if (near_vertex) continue;
      EXPECT_NEAR(z(s.seg[6 * k], s.seg[6 * k + 1]), level, 1e-9);
      EXPECT_NEAR(z(s.seg[6 * k + 3], s.seg[6 * k + 4]), level, 1e-9);
    }
  }
}

namespace {

struct Fall {
  i32 code;
  f64 zl = kUnwritten, xa, ya, xb, yb, x, y, angle, slope;
};

Fall fall(const V& t) {
  Fall f{};
  f.code = tarvik::CNT_FALL_LINE(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], f.zl, f.xa,
                                 f.ya, f.xb, f.yb, f.x, f.y, f.angle, f.slope);
  return f;
}

}  // namespace

TEST(FallLine, SegmentCasesAndOrientation) {
  const f64 q = std::atan(1.0);  // 10 up over 10 across
  struct Case {
    const char* what;
    V tri;
    i32 code;
    f64 zl, xa, ya, xb, yb, x, y, angle, slope;
  } cases[] = {
      // P1P2 level at 0, vertex 3 east of it and 10 higher: the segment runs
      // north with the high ground on its right; moved to start at (0, 5).
      {"clockwise, level edge along an axis",
       {0, 0, 0, 0, 10, 0, 10, 0, 10},
       0,
       0,
       0,
       5,
       0,
       15,
       100,
       5,
       kPi / 2,
       q},
      // The same turned: P1P2 along (0.6, 0.8); P 100 along (0.8, -0.6).
      {"clockwise, level edge turned",
       {0, 0, 0, 6, 8, 0, 8, -6, 10},
       0,
       0,
       3,
       4,
       9,
       12,
       83,
       -56,
       std::atan2(0.8, -0.6),
       q},
      // Higher ground due north of a westward segment: bearing 0.
      {"bearing north", {10, 0, 0, 0, 0, 0, 5, 10, 10}, 0, 0, 5, 0, -5, 0, 5, 100, 0, q},
      // Counter-clockwise: the segment runs the other way, P towards lower
      // ground (west of the level edge P3P1).
      {"counter-clockwise",
       {0, 0, 0, 10, 0, 10, 0, 10, 0},
       0,
       0,
       0,
       5,
       0,
       -5,
       -100,
       5,
       3 * kPi / 2,
       q},
      // Vertices 1 and 2 at one plan position, 5 apart in height: the
      // vertical edge, from there to vertex 3.
      {"vertical edge",
       {0, 0, 0, 0, 0, 5, 10, 0, 3},
       1,
       8.0 / 3,
       5,
       0,
       15,
       0,
       5,
       -100,
       kPi,
       kPi / 2},
      // A repeated vertex: the midpoint of it and vertex 3.
      {"repeated vertex", {0, 0, 0, 0, 0, 0, 10, 0, 3}, 1, 1, 5, 0, 5, 0, 5, 0, 0, 0},
      // No plan area: the centroid.
      {"collinear", {0, 0, 0, 5, 5, 3, 10, 10, 6}, 1, 3, 5, 5, 5, 5, 5, 5, 0, 0},
      // Horizontal: the centroid at the common height.
      {"horizontal", {0, 0, 7, 0, 9, 7, 9, 0, 7}, 0, 7, 3, 3, 3, 3, 3, 3, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Fall f = fall(k.tri);
    EXPECT_EQ(f.code, k.code);
    EXPECT_NEAR(f.zl, k.zl, 1e-12);
    EXPECT_NEAR(f.xa, k.xa, 1e-9);
    EXPECT_NEAR(f.ya, k.ya, 1e-9);
    EXPECT_NEAR(f.xb, k.xb, 1e-9);
    EXPECT_NEAR(f.yb, k.yb, 1e-9);
    EXPECT_NEAR(f.x, k.x, 1e-9);
    EXPECT_NEAR(f.y, k.y, 1e-9);
    EXPECT_NEAR(f.angle, k.angle, 1e-12);
    EXPECT_NEAR(f.slope, k.slope, 1e-12);
  }
}

TEST(FallLine, PlaneGeometryOfGeneralTriangles) {
  // Random clockwise triangles with three different heights, some nearly
  // flat (a height range below 0.002): SLOPE is atan |grad z|, A and B lie on
  // the contour through the centroid, P - A is 100 long, square to A -> B and
  // points uphill, and ANGLE is its bearing.
  std::mt19937_64 g(11);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (int n = 0; n < 400; ++n) {
    V t = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      t[3 * k] = 100 * u(g);
      t[3 * k + 1] = 100 * u(g);
      t[3 * k + 2] = (n % 4 == 0 ? 0.0019 : 30.0) * u(g);
    }
    f64 det = (t[3] - t[0]) * (t[7] - t[1]) - (t[6] - t[0]) * (t[4] - t[1]);
    if (std::fabs(det) < 100.0) continue;
    if (det > 0) {  // make it clockwise
      std::swap(t[3], t[6]);
      std::swap(t[4], t[7]);
      std::swap(t[5], t[8]);
      det = -det;
    }
    // The plane z = z1 + gx (x - x1) + gy (y - y1).
    const f64 gx = ((t[5] - t[2]) * (t[7] - t[1]) - (t[8] - t[2]) * (t[4] - t[1])) / det;
    const f64 gy = ((t[3] - t[0]) * (t[8] - t[2]) - (t[6] - t[0]) * (t[5] - t[2])) / det;
    auto z = [&](f64 x, f64 y) { return t[2] + gx * (x - t[0]) + gy * (y - t[1]); };
    const f64 grad = std::hypot(gx, gy);
    const Fall f = fall(t);
    SCOPED_TRACE(n);
    EXPECT_EQ(f.code, 0);
    EXPECT_NEAR(f.slope, std::atan(grad), 1e-9);
    EXPECT_NEAR(f.zl, (t[2] + t[5] + t[8]) / 3, 1e-12);
    EXPECT_NEAR(z(f.xa, f.ya), f.zl, 1e-9);
    EXPECT_NEAR(z(f.xb, f.yb), f.zl, 1e-9);
    const f64 px = f.x - f.xa, py = f.y - f.ya;
    EXPECT_NEAR(std::hypot(px, py), 100.0, 1e-9);
    EXPECT_NEAR(px * (f.xb - f.xa) + py * (f.yb - f.ya), 0.0, 1e-6);
    EXPECT_GT(px * gx + py * gy, 0.0);
    f64 bearing = std::atan2(px, py);
    if (bearing < 0) bearing += 2 * kPi;
    EXPECT_NEAR(f.angle, bearing, 1e-9);
  }
}

}  // namespace tarvik::test_surface_fall_line
