// Circles tangent to two circles with a given arc length: every circle
// touches both circles and its arc running clockwise from its first
// touching point to its second has the length L (measured here by atan2);
// the figures of the family tests are worked by hand.
#include "alignment/tangent/two_circles/arc_length.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"
#include "alignment/tangent/two_circles/arc_branches.hpp"

namespace tarvik::test_alignment_tangent_two_circles_arc_length {

namespace {

using test::Circle;
using test::Sol;

constexpr double kStraight = 999999.0;

struct Result {
  i32 code;
  std::vector<double> t;
  i32 n;
};

Result by_length(const Circle& a, const Circle& b, double L, i32 capacity = 40, double tol = 1e-6) {
  Result r{0, std::vector<double>(7 * static_cast<size_t>(capacity), 0.0), -1};
  r.code = TCC_BY_ARC_LENGTH(a.x, a.y, a.r, b.x, b.y, b.r, L, r.t.data(), r.n, capacity, tol);
  return r;
}

// Every circle record touches both circles (its first point on circle 1,
// or, for a mirror image or a branch measured from circle 2, on circle 2)
// and has the clockwise arc L; straight records lie on a common tangent of
// length L.
void expect_valid(const Result& r, const Circle& a, const Circle& b, double L) {
  for (i32 j = 0; j < r.n; ++j) {
    SCOPED_TRACE(j + 1);
    const Sol s = test::sol_of(&r.t[7 * j]);
    if (s.R == kStraight) {
      EXPECT_NEAR(test::dist(s.t1x, s.t1y, s.t2x, s.t2y), L, 1e-6);
      continue;
    }
    EXPECT_GT(r.t[7 * j + 2], 0.0);
    if (test::touch(s, a, s.t1x, s.t1y, 1e-9) != 0) {
      test::expect_touches(s, a, b, 1e-9);
    } else {
      test::expect_touches(s, b, a, 1e-9);
    }
    EXPECT_NEAR(test::clockwise_arc(s), L, 1e-3);
  }
}

TEST(ArcLength, MeasuredClockwiseOrCounterClockwise) {
  EXPECT_EQ(TCC_ARC_LENGTH(0, 0, 0, 2, 0, 0, -2), 0.0);
  EXPECT_EQ(TCC_ARC_LENGTH(0, 0, 2, 2, 0, 2.00005, 0), 0.0);  // equal points: not a full turn
  EXPECT_NEAR(TCC_ARC_LENGTH(0, 0, 2, 2, 0, 0, -2), test::kPi, 1e-12);
  EXPECT_NEAR(TCC_ARC_LENGTH(0, 0, -2, 2, 0, 0, -2), 3 * test::kPi, 1e-12);
}

TEST(ArcLength, FamiliesOfSeparateAndNestedCircles) {
  auto flags_of = [](const Circle& a, const Circle& b, i32 cls, double L) {
    f64 X1 = 0, Y1 = 0, R1 = 0, X2 = 0, Y2 = 0, R2 = 0, m[6] = {};
    TCC_ARC_LOCAL_FRAME(a.x, a.y, a.r, b.x, b.y, b.r, X1, Y1, R1, X2, Y2, R2, m[0], m[1], m[2],
                        m[3], m[4], m[5]);
    f64 touch[16] = {};
    i32 count = 0;
    TCC_ARC_TANGENTS(X1, Y1, R1, X2, Y2, R2, cls, 1e-9, touch, count);
    i32 f[13] = {};
    f64 br[52] = {};
    TCC_ARC_FAMILIES(X1, Y1, R1, X2, Y2, R2, cls, L, touch, f, br);
    return std::vector<i32>(f, f + 13);
  };
  // r 1 at distance 10: outer tangent 10, inner sqrt(96), gap (10 - 2) pi/2.
  EXPECT_EQ(flags_of({0, 0, 1}, {10, 0, 1}, 0, 20),
            (std::vector<i32>{1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(flags_of({0, 0, 1}, {10, 0, 1}, 0, 5), std::vector<i32>(13, 0));
  // r 4.5: outer 10, inner sqrt(19), gap pi/2.
  EXPECT_EQ(flags_of({0, 0, 4.5}, {10, 0, 4.5}, 0, 5),
            (std::vector<i32>{0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  // Nested r 20 about the origin, r 6 at (5, 0): end gaps 9 pi/2 and 19 pi/2;
  // strictly between them the branch pair of circle 2 inside circle 1.
  EXPECT_EQ(flags_of({0, 0, 20}, {5, 0, 6}, 4, 20)[11], 1);
  EXPECT_EQ(flags_of({0, 0, 20}, {5, 0, 6}, 4, 9 * test::kPi / 2)[11], 0);
  EXPECT_EQ(flags_of({5, 0, 6}, {0, 0, 20}, 4, 20)[11], -2);
}

// r 10 at 0 and 40 with L the outer tangent's length: the tangent (and its
// mirror) as straight records, and the circle outside both centred at
// (20, +-5.743) whose long arc is 40.
TEST(ArcLength, OuterTangentLengthKeepsTheCircleOutsideBoth) {
  const Circle a{0, 0, 10}, b{40, 0, 10};
  const Result r = by_length(a, b, 40);
  ASSERT_EQ(r.code, 0);
  expect_valid(r, a, b, 40);
  ASSERT_GE(r.n, 4);
  EXPECT_EQ(r.t[2], kStraight);  // the straight record first
  EXPECT_NEAR(r.t[3], 0, 1e-12);
  EXPECT_NEAR(r.t[4], 10, 1e-12);
  int outside = 0, straight = 0;
  for (const Sol& s : test::sols_of(r.t, r.n)) {
    if (s.R == kStraight) {
      ++straight;
    } else if (std::fabs(s.cx - 20) < 1e-3 && std::fabs(std::fabs(s.cy) - 5.743) < 1e-3) {
      ++outside;
    }
  }
  EXPECT_EQ(straight, 2);
  EXPECT_EQ(outside, 2);
}

// L the inner tangents' length: each inner tangent once (one straight record
// and its mirror image).
TEST(ArcLength, InnerTangentsOnce) {
  const Circle a{0, 0, 10}, b{40, 0, 10};
  const double v = std::sqrt(40.0 * 40.0 - 20.0 * 20.0);
  const Result r = by_length(a, b, v);
  ASSERT_EQ(r.code, 0);
  expect_valid(r, a, b, v);
  int straight = 0;
  for (const Sol& s : test::sols_of(r.t, r.n)) straight += s.R == kStraight ? 1 : 0;
  EXPECT_EQ(straight, 2);
}

TEST(ArcLength, EveryRelationAndLength) {
  struct Case {
    const char* what;
    Circle a, b;
  };
  const Case cases[] = {
      {"apart", {0, 0, 10}, {40, 0, 10}},
      {"apart, unequal, turned", {100, 50, 4}, {130, 90, 11}},
      {"crossing", {0, 0, 10}, {15, 0, 8}},
      {"crossing, equal", {0, 0, 10}, {10, 0, 10}},
      {"touching outside", {0, 0, 10}, {15, 0, 5}},
      {"nested", {0, 0, 20}, {5, 0, 6}},
      {"nested, circle 1 inner", {5, 0, 6}, {0, 0, 20}},
      {"survey coordinates", {512345.6, 5123456.7, 10}, {512365.6, 5123486.7, 15}},
  };
  for (const Case& c : cases) {
    for (double L : {5.0, 12.0, 20.0, 33.0, 47.0, 80.0}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", L " << L);
      const Result r = by_length(c.a, c.b, L);
      ASSERT_EQ(r.code, 0);
      expect_valid(r, c.a, c.b, L);
    }
  }
}

TEST(ArcLength, MirrorImagesAndCapacity) {
  const Circle a{0, 0, 10}, b{40, 0, 10};
  const Result r = by_length(a, b, 60);
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(r.n % 2, 0);
  // The mirror images follow all the originals in the same order, their
  // touching points exchanged.
  const i32 half = r.n / 2;
  for (i32 j = 0; j < half; ++j) {
    const double* o = &r.t[7 * j];
    const double* m = &r.t[7 * (j + half)];
    EXPECT_NEAR(m[0], o[0], 1e-9);
    EXPECT_NEAR(m[1], -o[1], 1e-9);
    EXPECT_NEAR(m[3], o[5], 1e-9);
    EXPECT_NEAR(m[4], -o[6], 1e-9);
  }
  // Room for exactly the originals and their images, and one less.
  EXPECT_EQ(by_length(a, b, 60, r.n).code, 0);
  const Result small = by_length(a, b, 60, r.n - 1);
  EXPECT_EQ(small.code, 1);
  EXPECT_EQ(small.n, half);
  // Identical and concentric circles: nothing.
  EXPECT_EQ(by_length(a, a, 60).n, 0);
  EXPECT_EQ(by_length(a, {0, 0, 20}, 60).n, 0);
}

// The fine chord limit cannot be reached with coordinates of 1e9; the
// searches end on their bounds.
TEST(ArcLength, LargeRadiiEnd) {
  const Circle a{0, 0, 1e9}, b{3e9, 0, 1e9};
  const Result r = by_length(a, b, 4e9);
  EXPECT_EQ(r.code, 0);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_two_circles_arc_length
