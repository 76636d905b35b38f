// Clothoids in chain gaps: points on a clothoid leaving a straight give one
// candidate between the tangents of their end circles; the signs of the
// circle rows; runs of radii; touching ranges and straight gaps; the
// failure codes; and the refit of clothoids between straights and arcs.
#include "route/chains/gap_clothoids.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/clothoid_oracle.hpp"

namespace tarvik::test_route_chains_gap_clothoids {

namespace {

constexpr f64 kR0 = 999999.0;
constexpr f64 kPi = 3.141592653589793;

// The centre of the circle through three points, by the perpendicular
// bisectors written out.
void centre3(f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy, f64& ux, f64& uy) {
  const f64 d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const f64 a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
}

// The meeting point of the tangents at P of the circle about C and at Q of
// the circle about D.
void tangents_meet(f64 px, f64 py, f64 cx, f64 cy, f64 qx, f64 qy, f64 dx, f64 dy, f64& x, f64& y) {
  // Tangent at P: (X - P) . (P - C) = 0; likewise at Q.
  const f64 a1 = px - cx, b1 = py - cy, c1 = a1 * px + b1 * py;
  const f64 a2 = qx - dx, b2 = qy - dy, c2 = a2 * qx + b2 * qy;
  const f64 det = a1 * b2 - a2 * b1;
  x = (c1 * b2 - c2 * b1) / det;
  y = (a1 * c2 - a2 * c1) / det;
}

// Points 1..11 on the clothoid of parameter 30 at the stations 5, 9, ...,
// 45, mirrored in y = 0 when asked, moved by (ox, oy).
std::vector<f64> clothoid_points(bool mirror, f64 ox, f64 oy) {
  std::vector<f64> p;
  for (i32 k = 0; k < 11; ++k) {
    f64 x = 0, y = 0;
    oracle::clothoid_xy(30.0, 5.0 + 4.0 * k, x, y);
    p.insert(p.end(), {x + ox, (mirror ? -y : y) + oy});
  }
  return p;
}

TEST(GapClothoids, ClothoidLeavingAStraight) {
  for (const bool mirror : {false, true}) {
    for (const f64 m : {0.0, 1.0}) {
      const f64 ox = 5e5 * m, oy = 5e6 * m;
      const auto p = clothoid_points(mirror, ox, oy);
      std::vector<i32> gaps(2 * 4), labels(20), cand(2 * 20);
      std::vector<f64> circles(3 * 20), data(6 * 4, 7.0);
      i32 count = -1;
      const i32 code = PCH_CLO_ENTRY(p.data(), 2, 1, 2, 11, nullptr, 0, gaps.data(), 4, circles.data(),
                                     labels.data(), cand.data(), 20, kR0, data.data(), count, 4);
      ASSERT_EQ(code, 0);
      ASSERT_EQ(count, 1);
      EXPECT_EQ(cand[0], 2);
      EXPECT_EQ(cand[1], 10);
      // Every row of the gap turns one way: negative counter-clockwise.
      for (i32 r = 0; r < 9; ++r) EXPECT_EQ(circles[3 * r] < 0.0, !mirror) << r;
      // S and E the candidate's ends, V where the tangents of the circles
      // through points 2-4 and 8-10 meet.
      const auto P = [&](i32 k, i32 c) { return p[2 * (k - 1) + c] - (c == 0 ? ox : oy); };
      f64 c1x = 0, c1y = 0, c2x = 0, c2y = 0, vx = 0, vy = 0;
      centre3(P(2, 0), P(2, 1), P(3, 0), P(3, 1), P(4, 0), P(4, 1), c1x, c1y);
      centre3(P(8, 0), P(8, 1), P(9, 0), P(9, 1), P(10, 0), P(10, 1), c2x, c2y);
      tangents_meet(P(2, 0), P(2, 1), c1x, c1y, P(10, 0), P(10, 1), c2x, c2y, vx, vy);
      EXPECT_EQ(data[0], p[2]);
      EXPECT_EQ(data[1], p[3]);
      EXPECT_EQ(data[2], p[18]);
      EXPECT_EQ(data[3], p[19]);
      EXPECT_NEAR(data[4] - ox, vx, 1e-6);
      EXPECT_NEAR(data[5] - oy, vy, 1e-6);
    }
  }
}

TEST(GapClothoids, RadiusRuns) {
  // Rows (R, 0, 0) labelled 11, 12, ...
  const auto runs = [](const std::vector<f64>& radii) {
    std::vector<f64> c;
    std::vector<i32> labels;
    for (size_t k = 0; k < radii.size(); ++k) {
      c.insert(c.end(), {radii[k], 0.0, 0.0});
      labels.push_back(11 + static_cast<i32>(k));
    }
    std::vector<i32> cand(2 * 8, 0);
    i32 count = 0, flag = -1;
    PCH_GAP_RUNS(c.data(), labels.data(), static_cast<i32>(radii.size()), kR0, cand.data(), count, 8, flag);
    cand.resize(2 * count);
    return cand;
  };
  // Growing radii: one run of five rows, the second to the sixth point.
  EXPECT_EQ(runs({10, 12, 14, 16, 18}), std::vector<i32>({11, 15}));
  // 10, 12, 11: the run ends at the third row.
  const std::vector<f64> r3 = {10, 12, 11, 9, 8};
  const std::vector<i32> l3 = {1, 2, 3, 4, 5};
  std::vector<f64> c3;
  for (const f64 r : r3) c3.insert(c3.end(), {r, 0.0, 0.0});
  i32 k = 1, first = 0, last = 0;
  PCH_RADIUS_RUN(k, 5, c3.data(), l3.data(), kR0, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(k, 4);
  // A change of the turning ends a run; the row that ended it starts none.
  EXPECT_EQ(runs({-10, -12, -14, -16, 18, 20, 22, 24, 26}), std::vector<i32>({11, 14, 16, 19}));
  // A null radius ends a run; shrinking radii make runs too.
  EXPECT_EQ(runs({30, 25, 20, kR0, 30, 25, 20, 15, 10}), std::vector<i32>({15, 19}));
}

TEST(GapClothoids, GapsAndFailures) {
  // Twelve points on a line: every row (r0, r0, r0), no candidate.
  std::vector<f64> line;
  for (i32 k = 0; k < 12; ++k) line.insert(line.end(), {3.0 * k, 2.0 * k});
  std::vector<i32> gaps(2 * 8), labels(20), cand(2 * 20);
  std::vector<f64> circles(3 * 20), data(6 * 4);
  i32 count = -1;
  EXPECT_EQ(PCH_CLO_ENTRY(line.data(), 2, 1, 2, 12, nullptr, 0, gaps.data(), 8, circles.data(),
                          labels.data(), cand.data(), 20, kR0, data.data(), count, 4),
            0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(circles[0], kR0);
  EXPECT_EQ(circles[2], kR0);
  // Ranges that touch leave a gap of one point (no rows); the gaps are the
  // stretches before, between and after the ranges.
  const i32 ranges[] = {3, 5, 5, 8};
  i32 rows = -1, flag = -1, ncand = 0;
  PCH_GAP_RANGES(line.data(), 2, 1, 2, 12, ranges, 2, gaps.data(), 4, circles.data(), labels.data(), 20,
                 kR0, cand.data(), ncand, 20, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(std::vector<i32>(gaps.begin(), gaps.begin() + 6), std::vector<i32>({1, 3, 5, 5, 8, 12}));
  PCH_GAP_CIRCLES(line.data(), 2, 1, 2, 5, 5, circles.data(), labels.data(), rows, 20, flag, kR0);
  EXPECT_EQ(rows, 0);
  // The clothoid points: gap list too small, circle rows too few, output
  // too small; the candidate list full.
  const auto p = clothoid_points(false, 0, 0);
  EXPECT_EQ(PCH_CLO_ENTRY(p.data(), 2, 1, 2, 11, ranges, 2, gaps.data(), 3, circles.data(),
                          labels.data(), cand.data(), 20, kR0, data.data(), count, 4),
            2);
  EXPECT_EQ(PCH_CLO_ENTRY(p.data(), 2, 1, 2, 11, nullptr, 0, gaps.data(), 2, circles.data(),
                          labels.data(), cand.data(), 9, kR0, data.data(), count, 4),
            2);
  EXPECT_EQ(PCH_CLO_ENTRY(p.data(), 2, 1, 2, 11, nullptr, 0, gaps.data(), 2, circles.data(),
                          labels.data(), cand.data(), 10, kR0, data.data(), count, 0),
            1);
  EXPECT_EQ(count, 0);
  std::vector<f64> c;
  std::vector<i32> l;
  for (i32 r = 0; r < 9; ++r) {
    c.insert(c.end(), {r % 5 == 4 ? -10.0 : 10.0 + r % 5, 0.0, 0.0});
    l.push_back(r + 1);
  }
  ncand = 0;
  PCH_GAP_RUNS(c.data(), l.data(), 9, kR0, cand.data(), ncand, 0, flag);
  EXPECT_EQ(flag, 1);
}

// Points (x, y) in a two-row table.
std::vector<f64> table(const std::vector<std::pair<f64, f64>>& pts) {
  std::vector<f64> t;
  for (const auto& [x, y] : pts) t.insert(t.end(), {x, y});
  return t;
}

TEST(GapClothoids, RefitBetweenStraightAndArc) {
  // A straight along y = 0 (points 1-3), then an arc about (60, 45) of
  // radius 40 from its point at -70 degrees (4) over -40 (5) to -10 (6); the
  // clothoid between them (3 to 4) starts with a rough tangent point.
  const auto on_arc = [](f64 deg) {
    return std::pair<f64, f64>{60.0 + 40.0 * std::cos(deg * kPi / 180.0),
                               45.0 + 40.0 * std::sin(deg * kPi / 180.0)};
  };
  auto p = table({{0, 0}, {10, 0}, {20, 0}, on_arc(-70), on_arc(-40), on_arc(-10)});
  std::vector<i32> el = {1, 3, 1, 3, 4, 3, 4, 6, 2};
  std::vector<f64> d = {0, 0, 0, 0, 0, 0,  //
                        20, 0, p[6], p[7], 50, 3,  //
                        p[6], p[7], p[10], p[11], p[8], p[9]};
  EXPECT_EQ(PCH_CL1_ENTRY(p.data(), 2, 1, 2, el.data(), d.data(), 3, kR0), 0);
  EXPECT_EQ(el[3], 3);
  EXPECT_EQ(el[4], 4);
  EXPECT_EQ(d[6], 20.0);
  EXPECT_EQ(d[9], p[7]);
  // The new tangent point lies on the straight's line and on the arc's
  // tangent at its first point.
  const f64 vx = d[10], vy = d[11];
  EXPECT_NEAR(vy, 0.0, 1e-9);
  const f64 ex = p[6] - 60.0, ey = p[7] - 45.0;  // the radius at the arc's start
  EXPECT_NEAR((vx - p[6]) * ex + (vy - p[7]) * ey, 0.0, 1e-6);
  // The straight and the arc are not changed.
  EXPECT_EQ(el[0], 1);
  EXPECT_EQ(el[8], 2);
  EXPECT_EQ(d[12], p[6]);
  // A clothoid last in the list keeps its own end and the tangent there.
  auto q = table({{0, 0}, {10, 0}, {20, 0}, {45, 5}});
  std::vector<i32> el2 = {1, 3, 1, 3, 4, 3};
  std::vector<f64> d2 = {0, 0, 0, 0, 0, 0, 20, 0, 45, 5, 35, 0.5};
  PCH_CL1_ENTRY(q.data(), 2, 1, 2, el2.data(), d2.data(), 2, kR0);
  EXPECT_EQ(d2[8], 45.0);
  EXPECT_EQ(d2[9], 5.0);
  // V on y = 0 and on the line from (45, 5) through the old V (35, 0.5).
  EXPECT_NEAR(d2[11], 0.0, 1e-9);
  EXPECT_NEAR(d2[10], 45.0 - 10.0 * 5.0 / 4.5, 1e-9);
}

}  // namespace

}  // namespace tarvik::test_route_chains_gap_clothoids
