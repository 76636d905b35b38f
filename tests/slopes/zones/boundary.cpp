// The zone boundary: wide arcs split, points pushed off the other line,
// end links, repeated vertices.
#include "slopes/zones/boundary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace tarvik::test_slopes_zones_boundary {

namespace {
struct Table {
  std::vector<f64> P = std::vector<f64>(3 * 100, 0.0);
  i32 n = 0;
  i32 add(f64 x, f64 y) {
    P[3 * n] = x;
    P[3 * n + 1] = y;
    return ++n;
  }
  f64 x(i32 v) const { return P[3 * (v - 1)]; }
  f64 y(i32 v) const { return P[3 * (v - 1) + 1]; }
};
}  // namespace

TEST(ZoneBoundary, WideArcsAreClampedAndSplit) {
  Table t;
  std::vector<i32> A = {t.add(0, 0), t.add(10, 0), t.add(20, 0), 0, 0};
  // bulge 3 (beyond the 270-degree arc), then a 120-degree arc.
  std::vector<f64> b = {3.0, std::tan(30.0 * kDegToRad), 0.0, 0.0, 0.0};
  i32 nA = 3, st = -1;
  SZN_SPLIT_WIDE_ARCS(t.P.data(), 3, 1, 2, t.n, 100, A.data(), b.data(), nA, 5, 270.0, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(nA, 4);
  EXPECT_EQ(A[1], -4);
  const f64 half = std::tan(67.5 / 2.0 * kDegToRad);
  EXPECT_NEAR(b[0], half, 1e-12);
  EXPECT_NEAR(b[1], half, 1e-12);
  EXPECT_NEAR(b[2], std::tan(30.0 * kDegToRad), 1e-15);
  // The midpoint of the 270-degree counter-clockwise arc over (0,0)-(10,0):
  // centre (5, -5), radius 5 sqrt 2, the middle straight below the centre.
  EXPECT_NEAR(t.x(4), 5.0, 1e-9);
  EXPECT_NEAR(t.y(4), -5.0 - 5.0 * std::sqrt(2.0), 1e-9);
  // A full list gives 2.
  std::vector<i32> A2 = {1, 2};
  std::vector<f64> b2 = {3.0, 0.0};
  i32 n2 = 2;
  SZN_SPLIT_WIDE_ARCS(t.P.data(), 3, 1, 2, t.n, 100, A2.data(), b2.data(), n2, 2, 270.0, st);
  EXPECT_EQ(st, 2);
}

TEST(ZoneBoundary, PointsOnTheOtherLineArePushedOff) {
  Table t;
  const i32 a1 = t.add(0, 0), a2 = t.add(10, 0);
  const i32 q = t.add(4, 0), r = t.add(6, 3);  // B: a vertex on A, its successor above
  const std::vector<i32> A = {a1, a2}, B = {q, r};
  SZN_PUSH_OFF_SEGMENTS(t.P.data(), 3, 1, 2, A.data(), 2, B.data(), 2, 0.001);
  EXPECT_NEAR(t.x(q), 4.0, 1e-12);
  EXPECT_NEAR(t.y(q), f32(0.003f), 1e-12);
  EXPECT_EQ(t.y(a1), 0.0);  // the line itself stays

  // On a counter-clockwise arc of A with B to its right (o = 1): outwards.
  Table u;
  const i32 b1 = u.add(0, 0), b2 = u.add(10, 0);
  // The semicircle below the chord: its lowest point (5, -5).
  const i32 p = u.add(5, -5), s = u.add(8, -9);
  const std::vector<i32> A3 = {b1, b2}, B3 = {p, s};
  const std::vector<f64> bul = {1.0, 0.0};
  SZN_PUSH_OFF_ARCS(u.P.data(), 3, 1, 2, A3.data(), bul.data(), 2, B3.data(), 2, 1, 5.0);
  EXPECT_NEAR(u.x(p), 5.0, 1e-12);
  EXPECT_NEAR(u.y(p), -5.0 - f32(0.003f), 1e-12);
}

TEST(ZoneBoundary, EndLinkAcrossTheOtherLineIsFound) {
  Table t;
  const std::vector<i32> A = {t.add(0, 0), t.add(10, 0)};
  // B starts above A's start, then comes back across the link.
  const std::vector<i32> B = {t.add(0, 5), t.add(10, 5), t.add(-3, 2), t.add(3, 2)};
  i32 flag = 0;
  SZN_CHECK_END_LINKS(t.P.data(), 3, 1, 2, A.data(), 2, B.data(), 4, 0.001, flag);
  EXPECT_EQ(flag, 1);
  const std::vector<i32> B2 = {3, 4};
  SZN_CHECK_END_LINKS(t.P.data(), 3, 1, 2, A.data(), 2, B2.data(), 2, 0.001, flag);
  EXPECT_EQ(flag, 0);
}

TEST(ZoneBoundary, RepeatedVertexGivesItsBulgeToTheSegmentOn) {
  Table t;
  const std::vector<f64> L = {0, 0, 0.0, 10, 0, 0.5, 10, 0, 0.2, 20, 0, 0.0};
  std::vector<i32> list(4, 0);
  std::vector<f64> b(4, 0.0);
  i32 count = 0, st = -1;
  SZN_ADD_LINE(t.P.data(), 3, 1, 2, L.data(), 4, t.n, 100, list.data(), count, 4, b.data(), st,
               0.001);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(b[1], 0.2);
}

TEST(ZoneBoundary, PushOffsThroughTheGridEqualThePlainScan) {
  // A zigzag line and a second line whose points lie on its segments, near
  // them, on its vertices or shared with it (pushed points then move the
  // first line too), points repeated (a closed line), separators, some at
  // national-grid coordinates: both lines pushed off each other as the
  // driver does, the point table bit for bit as the plain scan leaves it.
  std::mt19937 rng(5859);
  std::uniform_real_distribution<f64> unit(0.0, 1.0);
  i32 moved = 0;
  for (i32 rep = 0; rep < 150; ++rep) {
    SCOPED_TRACE(rep);
    const f64 ox = rep % 4 == 3 ? 5e5 : 0.0, oy = rep % 4 == 3 ? 5e6 : 0.0;
    const i32 n1 = 3 + rep % 40, n2 = 2 + (rep * 7) % 60;
    std::vector<f64> P;
    const auto add = [&](f64 x, f64 y) {
      P.insert(P.end(), {x + ox, y + oy, 0.0});
      return static_cast<i32>(P.size() / 3);
    };
    std::vector<i32> l1, l2;
    for (i32 i = 0; i < n1; ++i) l1.push_back(add(3.0 * i, i % 2 == 0 ? 0.0 : 2.0 * unit(rng)));
    for (i32 j = 0; j < n2; ++j) {
      const i32 kind = static_cast<i32>(rng() % 6);
      if (kind == 0) {
        l2.push_back(l1[rng() % n1]);  // a shared vertex
      } else if (kind == 1 && j > 0) {
        l2.push_back(l2[rng() % j]);  // a repeat
      } else if (kind == 2 && j > 0 && l2.back() != 0) {
        l2.push_back(0);
      } else {
        // On or near a segment of the first line (within a few thousandths).
        const i32 s = static_cast<i32>(rng() % (n1 - 1));
        const f64 t = unit(rng), off = (unit(rng) - 0.5) * 0.004 * (kind % 3);
        const f64 x = P[3 * (l1[s] - 1)] - ox, y = P[3 * (l1[s] - 1) + 1] - oy;
        const f64 x2 = P[3 * (l1[s + 1] - 1)] - ox, y2 = P[3 * (l1[s + 1] - 1) + 1] - oy;
        l2.push_back(add(x + t * (x2 - x), y + t * (y2 - y) + off));
      }
    }
    if (rep % 5 == 0) l2.push_back(l2.front());
    std::vector<f64> Q = P;
    const i32 m1 = static_cast<i32>(l1.size()), m2 = static_cast<i32>(l2.size());
    SZN_PUSH_OFF_SEGMENTS(P.data(), 3, 1, 2, l1.data(), m1, l2.data(), m2, 0.001);
    SZN_PUSH_OFF_SEGMENTS(P.data(), 3, 1, 2, l2.data(), m2, l1.data(), m1, 0.001);
    std::vector<f64> R = Q;
    SZN_PUSH_OFF_SEGMENTS_plain(Q.data(), 3, 1, 2, l1.data(), m1, l2.data(), m2, 0.001);
    SZN_PUSH_OFF_SEGMENTS_plain(Q.data(), 3, 1, 2, l2.data(), m2, l1.data(), m1, 0.001);
    ASSERT_TRUE(P == Q);
    if (Q != R) ++moved;
  }
  EXPECT_GT(moved, 100);
}

}  // namespace tarvik::test_slopes_zones_boundary
