// Crossings of a line with straight and bulge polylines.
#include "overlay/line_crossings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/constants.hpp"

namespace tarvik::test_overlay_line_crossings {

namespace {

using tarvik::f64;
using tarvik::i32;

// Points with rows (x, y, z or bulge): leading dimension 3.
struct Poly {
  std::vector<f64> v;
  Poly& add(f64 x, f64 y, f64 w = 0.0) {
    v.insert(v.end(), {x, y, w});
    return *this;
  }
  i32 n() const { return static_cast<i32>(v.size() / 3); }
};

Poly square() {
  Poly p;
  p.add(0, 0).add(10, 0).add(10, 10).add(0, 10).add(0, 0);
  return p;
}

struct Result {
  i32 status = 0;
  i32 count = -1;
  std::vector<f64> r;  // three reals per crossing
};

Result line(const Poly& p, f64 xa, f64 ya, f64 xb, f64 yb, i32 mode, i32 iz = 0, i32 cap = 20,
            f64 tol = 0.001) {
  Result res;
  res.r.assign(static_cast<size_t>(3 * (cap > 0 ? cap : 1)), -7.0);
  res.status = tarvik::LNX_LINE_POLYLINE_ENTRY(p.v.data(), 3, 1, 2, iz, p.n(), xa, ya, xb, yb, mode,
                                               res.r.data(), res.count, cap, tol);
  return res;
}

Result bulge_line(const Poly& p, f64 xa, f64 ya, f64 xb, f64 yb, i32 cap = 20) {
  Result res;
  res.r.assign(static_cast<size_t>(2 * cap), -7.0);
  res.status = tarvik::LNX_LINE_BULGE_ENTRY(p.v.data(), 3, 1, 2, 3, p.n(), xa, ya, xb, yb,
                                            res.r.data(), res.count, cap);
  return res;
}

}  // namespace

TEST(LinePolyline, SquareAgainstAHorizontalLineInEachMode) {
  const Poly sq = square();
  struct Case {
    f64 xa, ya, xb, yb;
    i32 mode;
    std::vector<f64> xs;  // x of the crossings in order (all at y = 5)
  };
  const Case cases[] = {
      {-5, 5, 15, 5, 0, {0, 10}}, {15, 5, -5, 5, 0, {10, 0}},  // from A towards B
      {-5, 5, 5, 5, 2, {0}},                                   // the segment AB
      {5, 5, 15, 5, 1, {10}},                                  // the ray from A
      {5, 5, 15, 5, 2, {10}},     {5, 5, 6, 5, 2, {}},  // a segment inside the square meets nothing
  };
  for (const Case& c : cases) {
    const Result r = line(sq, c.xa, c.ya, c.xb, c.yb, c.mode);
    SCOPED_TRACE(testing::Message() << "A (" << c.xa << ", " << c.ya << ") mode " << c.mode);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.count, static_cast<i32>(c.xs.size()));
    for (size_t k = 0; k < c.xs.size(); ++k) {
      EXPECT_NEAR(r.r[3 * k], c.xs[k], 1e-12);
      EXPECT_NEAR(r.r[3 * k + 1], 5.0, 1e-12);
    }
  }
}

TEST(LinePolyline, RayAndSegmentTestTheCrossingNotTheEnds) {
  // The slanted segment (-2, -1)-(4, 1) has its ends on both sides of A =
  // (3, 0), but meets the line y = 0 at (1, 0), behind A: not on the ray.
  Poly p;
  p.add(-2, -1).add(4, 1);
  EXPECT_EQ(line(p, 3, 0, 10, 0, 1).count, 0);
  EXPECT_EQ(line(p, 3, 0, 10, 0, 2).count, 0);
  const Result whole = line(p, 3, 0, 10, 0, 0);
  ASSERT_EQ(whole.count, 1);
  EXPECT_NEAR(whole.r[0], 1.0, 1e-12);
  // Likewise past B = (-1, 0) of the segment from A = (-10, 0).
  EXPECT_EQ(line(p, -10, 0, -1, 0, 2).count, 0);
  EXPECT_EQ(line(p, -10, 0, 1.0005, 0, 2).count, 1);  // B within tol of it
}

TEST(LinePolyline, VertexOnTheLineEntersOnceWithItsOwnHeight) {
  Poly p;
  p.add(0, 0, 1).add(10, 0, 7).add(10, 10, 3).add(0, 10, 4).add(0, 0, 1);
  // y = x - 10 passes the square only at its vertex (10, 0).
  const Result r = line(p, 5, -5, 15, 5, 0, 3);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_NEAR(r.r[0], 10.0, 1e-12);
  EXPECT_NEAR(r.r[1], 0.0, 1e-12);
  EXPECT_EQ(r.r[2], 7.0);
  // The vertex enters in the ray and segment modes too, wherever it lies.
  EXPECT_EQ(line(p, 20, 10, 30, 20, 2, 3).count, 1);
}

TEST(LinePolyline, HeightsAlongTheCrossedSegment) {
  Poly p;
  p.add(0, -1, 10).add(0, 1, 20).add(4, 1, tarvik::kNoValue).add(4, -1, 50);
  const Result r = line(p, -5, 0, 5, 0, 0, 3);
  ASSERT_EQ(r.count, 2);
  EXPECT_NEAR(r.r[2], 15.0, 1e-12);  // halfway from 10 to 20
  // An end without height gives the crossing none.
  EXPECT_EQ(r.r[5], tarvik::kNoValue);
  // Without a z row the third value is not written.
  EXPECT_EQ(line(p, -5, 0, 5, 0, 0, 0).r[2], -7.0);
}

TEST(LinePolyline, LastPointOnTheLineIsEntered) {
  // The last two points lie on the line y = 0: both are crossings.
  Poly p;
  p.add(0, 5).add(2, 0).add(6, 0);
  const Result r = line(p, -1, 0, 1, 0, 0);
  ASSERT_EQ(r.count, 2);
  EXPECT_EQ(r.r[0], 2.0);
  EXPECT_EQ(r.r[3], 6.0);
}

TEST(LinePolyline, Failures) {
  // A zigzag crossing y = 0 at 1001 places fills the table of 1000.
  Poly zig;
  for (i32 i = 0; i <= 1001; ++i) zig.add(i, i % 2 == 0 ? -1.0 : 1.0);
  Result r = line(zig, -1, 0, 1, 0, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.count, 0);
  // Three crossings, room for two.
  Poly three;
  three.add(0, -1).add(1, 1).add(2, -1).add(3, 1);
  r = line(three, -1, 0, 1, 0, 0, 0, 2);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.r[0], -7.0);
  // A and B too close for a direction, or not numbers.
  r = line(three, 0, 0, 0.000001, 0, 0);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(line(three, 0, 0, std::nan(""), 0, 0).status, 3);
  // Fewer than two points: nothing, status 0.
  Poly one;
  one.add(0, 0);
  r = line(one, -1, 0, 1, 0, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(bulge_line(one, -1, 0, 1, 0).status, 0);
  EXPECT_EQ(bulge_line(three, 1, 1, 1, 1).status, 3);
}

TEST(LineBulgePolyline, HalfCircleAgainstThreeLevels) {
  // From (0, 0) to (2, 0), bulge 1: a half circle through (1, -1).
  Poly p;
  p.add(0, 0, 1).add(2, 0, 0);
  Result r = bulge_line(p, -5, -0.5, 5, -0.5);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 2);
  EXPECT_NEAR(r.r[0], 1 - std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(r.r[2], 1 + std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(r.r[1], -0.5, 1e-12);
  r = bulge_line(p, -5, -1, 5, -1);  // tangent
  ASSERT_EQ(r.count, 1);
  EXPECT_NEAR(r.r[0], 1.0, 1e-12);
  EXPECT_NEAR(r.r[1], -1.0, 1e-12);
  EXPECT_EQ(bulge_line(p, -5, 1, 5, 1).count, 0);
  // Travelled the other way the same points come in the other order.
  r = bulge_line(p, 5, -0.5, -5, -0.5);
  ASSERT_EQ(r.count, 2);
  EXPECT_NEAR(r.r[0], 1 + std::sqrt(0.75), 1e-12);
}

TEST(LineBulgePolyline, StraightSegmentsAndVerticesOnTheLine) {
  Poly up;
  up.add(0, -1, 0).add(0, 0, 0);
  Result r = bulge_line(up, -5, 0, 5, 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_NEAR(r.r[0], 0.0, 1e-12);
  // A polyline that only touches the line at its middle vertex: the vertex
  // counts 0.0001 to the left, so both segments cross just beside it.
  Poly vee;
  vee.add(-1, -1).add(0, 0).add(1, -1);
  r = bulge_line(vee, -5, 0, 5, 0);
  ASSERT_EQ(r.count, 2);
  const f64 nudge = tarvik::f32(0.0001f);
  EXPECT_NEAR(r.r[0], -nudge / (1 + nudge), 1e-12);
  EXPECT_NEAR(r.r[2], nudge / (1 + nudge), 1e-12);
  // The no-value bulge is a straight segment, not an arc.
  Poly marked;
  marked.add(0, -1, tarvik::kNoValue).add(2, 1, 0);
  r = bulge_line(marked, -5, 0, 5, 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_NEAR(r.r[0], 1.0, 1e-12);
}

}  // namespace tarvik::test_overlay_line_crossings
