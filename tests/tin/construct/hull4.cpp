// Convex hull ring by four chains and the extreme-point search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/tables.hpp"
#include "tin/construct/hull4.hpp"

namespace tarvik::test_tin_construct_hull4 {

namespace {

using Pts = std::vector<std::pair<f64, f64>>;

// The points moved by (dx, dy).
Pts moved(Pts p, f64 dx, f64 dy) {
  for (auto& q : p) q = {q.first + dx, q.second + dy};
  return p;
}

// A point given by its coordinates and a count of rounding steps of x
// (units in the last place), and such a set moved by (dx, dy) with the
// steps taken after the move, so that both frames hold the same
// near-coincidences.
struct StepPt {
  f64 x, y;
  int steps;
};
Pts moved_stepped(const std::vector<StepPt>& set, f64 dx, f64 dy) {
  Pts p;
  for (const StepPt& q : set) p.push_back({support::stepped(q.x + dx, q.steps), q.y + dy});
  return p;
}

// A set of stepped points, the ring expected of it and twice its area.
struct StepRingCase {
  std::vector<StepPt> p;
  std::vector<i32> ring;
  f64 area2;
};

// Twice the area of the ring r of the points p (shoelace, clockwise
// negative), relative to (dx, dy) so that moved sets keep their digits.
f64 ring_area2(const Pts& p, const std::vector<i32>& r, f64 dx, f64 dy) {
  f64 a2 = 0.0;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto& [xa, ya] = p[r[i] - 1];
    const auto& [xb, yb] = p[r[(i + 1) % r.size()] - 1];
    a2 += (xa - dx) * (yb - dy) - (xb - dx) * (ya - dy);
  }
  return a2;
}

// Point table of 3 rows (a code, x, y), so that IX = 2 and IY = 3.
std::vector<f64> table(const Pts& p) {
  std::vector<f64> t;
  for (const auto& [x, y] : p) t.insert(t.end(), {-1.0, x, y});
  return t;
}

// Both variants must agree; returns the ring.
std::vector<i32> hull(const Pts& p) {
  const std::vector<f64> t = table(p);
  const i32 n = static_cast<i32>(p.size());
  std::vector<i32> r(n + 1, -7), rb(n + 1, -7);
  std::vector<i8> m(n + 1, 5);
  std::vector<i32> mb(n + 1, 5);
  i32 nr = -1, nrb = -1;
  TIN_CONVEX_HULL_RING(t.data(), 3, 2, 3, n, r.data(), nr, m.data());
  TIN_CONVEX_HULL_RING_B(t.data(), 3, 2, 3, n, rb.data(), nrb, mb.data());
  EXPECT_EQ(r.back(), -7);
  EXPECT_EQ(m.back(), 5);
  EXPECT_EQ(nr, nrb);
  r.resize(std::max(nr, 0));
  rb.resize(std::max(nrb, 0));
  EXPECT_EQ(r, rb);
  return r;
}

// Strict hull vertices, clockwise from the leftmost (lowest on a tie), by
// the monotone chain method.
std::vector<i32> reference_hull(const Pts& p) {
  std::vector<i32> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<i32>(i + 1);
  std::sort(idx.begin(), idx.end(), [&](i32 a, i32 b) { return p[a - 1] < p[b - 1]; });
  auto cross = [&](i32 o, i32 a, i32 b) {
    return (p[a - 1].first - p[o - 1].first) * (p[b - 1].second - p[o - 1].second) -
           (p[a - 1].second - p[o - 1].second) * (p[b - 1].first - p[o - 1].first);
  };
  std::vector<i32> h;
  for (int pass = 0; pass < 2; ++pass) {  // upper chain left to right, then lower back
    const size_t start = h.size();
    for (i32 i : idx) {
      while (h.size() >= start + 2 && cross(h[h.size() - 2], h.back(), i) >= 0) h.pop_back();
      h.push_back(i);
    }
    h.pop_back();
    std::reverse(idx.begin(), idx.end());
  }
  return h;
}

}  // namespace

TEST(HullRing, SmallSets) {
  struct Case {
    Pts p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 1}, {2, 0}}, {1, 2, 3}},                       // leftmost, highest, rightmost
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {1, 4}},                  // collinear: the ends only
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5, 1}}, {1, 2, 3, 4}},  // 5 on chain 2's box border
      {{{0, 0}, {1, 1}, {2, 2}, {3, 0}}, {1, 2, 3, 4}},  // 2 on the line from 1 to 3: tie rule
      {{{1, 1}, {0, 2}, {0, 0}, {2, 1}}, {2, 4, 3}},     // two least x: the first is L
      {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {1, 3}}, {1, 4, 3, 2}},  // inner points left out
  };
  for (const Case& c : cases) EXPECT_EQ(hull(c.p), c.ring);
}

TEST(HullRing, FewerThanThreePointsLeaveMarksAlone) {
  const std::vector<f64> t = table({{0, 0}, {1, 1}});
  std::vector<i32> r(2, -7);
  std::vector<i8> m = {5, 6};
  i32 nr = -1;
  TIN_CONVEX_HULL_RING(t.data(), 3, 2, 3, 2, r.data(), nr, m.data());
  EXPECT_EQ(nr, 0);
  EXPECT_EQ(m, (std::vector<i8>{5, 6}));
  EXPECT_EQ(r, (std::vector<i32>{-7, -7}));
}

TEST(HullRing, RandomSetsGiveTheConvexHull) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<f64> u(-1000.0, 1000.0);
  for (int round = 0; round < 200; ++round) {
    Pts p(3 + rng() % 60);
    for (auto& q : p) q = {u(rng), u(rng)};
    if (round % 2 == 1) {  // points on a circle: every point is a hull vertex
      for (size_t i = 0; i < p.size(); ++i) {
        const f64 a = 6.283185307179586 * i / p.size() + 0.1;
        p[i] = {500.0 * std::cos(a), 500.0 * std::sin(a)};
      }
      std::shuffle(p.begin(), p.end(), rng);
    }
    EXPECT_EQ(hull(p), reference_hull(p)) << "round " << round;
  }
}

TEST(ExtremePoints, RangeTiesAndEmpty) {
  const std::vector<f64> t = table({{5, 1}, {0, 3}, {0, -2}, {7, 3}, {7, 9}});
  i32 il = 0, ib = 0, ir = 0, it = 0;
  f64 xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  TIN_EXTREME_POINTS(t.data(), 3, 1, 5, 2, 3, il, xmin, ib, ymin, ir, xmax, it, ymax);
  EXPECT_EQ((std::vector<i32>{il, ib, ir, it}), (std::vector<i32>{2, 3, 4, 5}));
  EXPECT_EQ((std::vector<f64>{xmin, ymin, xmax, ymax}), (std::vector<f64>{0, -2, 7, 9}));
  // Points 4..5 only.
  TIN_EXTREME_POINTS(t.data(), 3, 4, 5, 2, 3, il, xmin, ib, ymin, ir, xmax, it, ymax);
  EXPECT_EQ((std::vector<i32>{il, ib, ir, it}), (std::vector<i32>{4, 4, 4, 5}));
  // N < k: indices 0 and the start values.
  TIN_EXTREME_POINTS(t.data(), 3, 3, 2, 2, 3, il, xmin, ib, ymin, ir, xmax, it, ymax);
  EXPECT_EQ((std::vector<i32>{il, ib, ir, it}), (std::vector<i32>{0, 0, 0, 0}));
  EXPECT_EQ((std::vector<f64>{xmin, ymin, xmax, ymax}), (std::vector<f64>{1e9, 1e9, -1e9, -1e9}));
  // A coordinate beyond the start values is never reported.
  const std::vector<f64> far = table({{2e9, 0}});
  TIN_EXTREME_POINTS(far.data(), 3, 1, 1, 2, 3, il, xmin, ib, ymin, ir, xmax, it, ymax);
  EXPECT_EQ(il, 0);
  EXPECT_EQ(ir, 1);
}

TEST(HullRing, PointsNotFiniteAreLeftOut) {
  // A square with one inner point, and a point whose x or y is infinite or
  // not a number put first, in the middle or last: the ring is the square's,
  // clockwise from its lowest left corner, in the numbers the table gives;
  // the point's mark is 1. (An infinite y made it the highest point and a
  // vertex of the ring.)
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const std::pair<f64, f64> bad[] = {{2, inf},  {2, -inf}, {inf, 2},
                                     {-inf, 2}, {2, nan},  {nan, nan}};
  const Pts square = {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {1, 2}};
  for (const auto& b : bad) {
    for (size_t at = 0; at <= square.size(); at += 2) {
      Pts p = square;
      p.insert(p.begin() + static_cast<std::ptrdiff_t>(at), b);
      const i32 q = static_cast<i32>(at) + 1;  // its number
      auto num = [&](i32 i) { return i >= q ? i + 1 : i; };
      EXPECT_EQ(hull(p), (std::vector<i32>{num(1), num(2), num(3), num(4)}))
          << b.first << " " << b.second << " at " << q;
      const std::vector<f64> t = table(p);
      std::vector<i32> r(p.size(), 0);
      std::vector<i8> m(p.size(), 5);
      i32 nr = 0;
      TIN_CONVEX_HULL_RING(t.data(), 3, 2, 3, static_cast<i32>(p.size()), r.data(), nr, m.data());
      EXPECT_EQ(m[q - 1], 1);
    }
  }
  // Two finite points give their two ends (as a collinear set does), one
  // gives none.
  EXPECT_EQ(hull({{0, 0}, {inf, inf}, {1, 1}, {nan, 0}}), (std::vector<i32>{1, 3}));
  EXPECT_EQ(hull({{inf, 0}, {1, 1}, {nan, 0}}), std::vector<i32>{});
}

TEST(HullRing, NearVerticalStepInsideTheHullIsNoVertex) {
  // A chain's near-vertical rule takes a point a few rounding steps right of
  // the current one at once, also where the hull goes on far from it: the
  // ring turned inwards there. The rings expected are the hulls by hand
  // (corners named; the points a few steps off a hull edge lie inside).
  // Each set at the origin and moved to (5e5, 5e6), the steps (units in
  // the last place of x) applied after the move.
  struct Case {
    std::vector<StepPt> p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      // Square, and a point 3 steps right of its left side at y = 58, taken
      // after the highest corner (0, 60): it cut the corner's triangle
      // (0, 60) (0, 58) (60, 60) out of the ring.
      {{{0, 0, 0}, {0, 60, 0}, {60, 0, 0}, {60, 60, 0}, {0, 58, 3}}, {1, 2, 4, 3}},
      // A sliver 0.003 wide: (20, 80) 2 steps right of the line from the
      // leftmost point (20 - 3 steps, 80) up to (20, 90) lies inside the
      // edge from (20, 90) down to (20.003, 50).
      {{{20, 80, -3}, {20, 90, 0}, {20, 80, 2}, {20.003, 50, 0}, {20, 50, 0}}, {1, 2, 4, 5}},
      // Two such points in a row, 2 and 4 steps right of x = 10 at y = 80
      // and 60: both inside the edge from (10, 90) to (10.003, 50).
      {{{10, 50, 0}, {10, 90, 0}, {10, 80, 2}, {10, 60, 4}, {10.003, 50, 0}, {10, 40, 2}},
       {1, 2, 5, 6}},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (const Case& c : cases) {
      EXPECT_EQ(hull(moved_stepped(c.p, dx, dy)), c.ring)
          << "frame " << dx << ", first point " << c.p[0].y;
    }
  }
}

TEST(HullRing, PointOnTheLineOfTheLastChainDoesNotHideOneBeyondIt) {
  // The last chain (lowest point to leftmost) takes, of the points on the
  // line at its slope bound, the first in table order; a later point
  // strictly below that line is a hull corner and wins. It was passed
  // over: the scan stopped at the point on the line, and the ring went
  // past the corner, leaving it outside. Rings by hand (the hull's
  // corners; points on an edge only where the chain reaches them), at the
  // origin and at (5e5, 5e6) (integers: exact there too).
  struct Case {
    Pts p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      // From (4, 0): (0, 4) lies on the line of slope 1 that (2, 2) set
      // first; (2, 1) below it is the corner between (4, 0) and (0, 4).
      {{{0, 19}, {10, 30}, {20, 10}, {4, 0}, {2, 2}, {0, 4}, {2, 1}}, {1, 2, 3, 4, 7, 6}},
      // From (2, 1): (1, 4) lies on the line to the leftmost point (0, 7);
      // (1, 2) below it is the corner.
      {{{0, 7}, {6, 8}, {8, 3}, {2, 1}, {1, 4}, {1, 2}}, {1, 2, 3, 4, 6}},
      // (1, 2) and (2, 1) both on the line from (3, 0) to (0, 3), nothing
      // below it: the first in table order is taken, and from it the chain
      // reaches the leftmost point (2, 1 on the edge, for the callers).
      {{{0, 3}, {2, 5}, {5, 2}, {3, 0}, {1, 2}, {2, 1}}, {1, 2, 3, 4, 5}},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (const Case& c : cases) {
      EXPECT_EQ(hull(moved(c.p, dx, dy)), c.ring)
          << "frame " << dx << ", first point " << c.p[0].second;
    }
  }
}

TEST(HullRing, PointStraightAboveHeldBackByATieIsNotPassed) {
  // Chain 1 from (0, 0) to the highest point (4, 4): (1, 1) lies on the
  // line to it and becomes the choice at its height 1; (1, 3) has a steeper
  // slope and replaces it, but the near-vertical rule still holds back
  // (0, 2), straight above (0, 0) and higher than the tie. From (1, 3) the
  // chain looks only above y = 3, so the ring (0, 0) (1, 3) ... left (0, 2)
  // outside. Whether (0, 2) comes before or after (1, 3) in the table, the
  // ring is the hull by hand, (0, 0) (0, 2) (1, 3) (4, 4) (5, -1). The same
  // set turned half a turn runs through chain 3 (rightmost to lowest): ring
  // (-5, 1) (0, 0) (0, -2) (-1, -3) (-4, -4). Twice the area, clockwise,
  // -34 by the shoelace formula. At the origin and at (5e5, 5e6).
  struct Case {
    Pts p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      {{{0, 0}, {4, 4}, {1, 1}, {1, 3}, {0, 2}, {5, -1}}, {1, 5, 4, 2, 6}},
      {{{0, 0}, {4, 4}, {1, 1}, {0, 2}, {1, 3}, {5, -1}}, {1, 4, 5, 2, 6}},
      {{{0, 0}, {-4, -4}, {-1, -1}, {-1, -3}, {0, -2}, {-5, 1}}, {6, 1, 5, 4, 2}},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (size_t k = 0; k < std::size(cases); ++k) {
      const std::vector<i32> r = hull(moved(cases[k].p, dx, dy));
      EXPECT_EQ(r, cases[k].ring) << "frame " << dx << ", case " << k;
      // Integers relative to the frame: exact.
      EXPECT_EQ(ring_area2(cases[k].p, r, 0.0, 0.0), -34.0) << "frame " << dx << ", case " << k;
    }
  }
}

TEST(HullRing, LatticeWithRepeatsLeavesNoPointOutside) {
  // Integer points on a 0..100 lattice, many on one line and repeated: no
  // point lies outside the ring (exact signs: integers), the ring turns
  // clockwise or runs straight at every corner and names no point twice.
  // At the origin and at (5e5, 5e6).
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (unsigned seed = 1; seed <= 12; ++seed) {
      std::mt19937 rng(seed);
      std::uniform_int_distribution<int> u(0, seed % 2 == 0 ? 100 : 20);
      Pts p(seed % 3 == 0 ? 3000 : 400);
      for (auto& q : p) q = {u(rng) + dx, u(rng) + dy};
      const std::vector<i32> r = hull(p);
      ASSERT_GE(r.size(), 3U) << seed;
      const size_t nr = r.size();
      auto cross = [&](i32 a, i32 b, size_t c) {  // c: 0-based point
        const f64 ax = p[a - 1].first - dx, ay = p[a - 1].second - dy;
        const f64 bx = p[b - 1].first - dx, by = p[b - 1].second - dy;
        const f64 cx = p[c].first - dx, cy = p[c].second - dy;
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
      };
      std::vector<int> named(p.size() + 1, 0);
      for (size_t i = 0; i < nr; ++i) {
        const i32 a = r[i], b = r[(i + 1) % nr], c = r[(i + 2) % nr];
        EXPECT_EQ(named[a]++, 0) << "seed " << seed << " frame " << dx << " vertex " << a;
        EXPECT_LE(cross(a, b, c - 1), 0.0) << "seed " << seed << " frame " << dx << " at " << b;
        for (size_t k = 0; k < p.size(); ++k) {
          if (cross(a, b, k) > 0.0) {
            ADD_FAILURE() << "seed " << seed << " frame " << dx << ": point " << k + 1
                          << " outside the edge " << a << " " << b;
            break;
          }
        }
      }
    }
  }
}

TEST(HullRing, ChainThatTakesAPointAgainLeavesTheTrueHull) {
  // A triangle (11, 75), (30, 64), (30 + u, 2) with (24, 64) inside it, u
  // one rounding step. Chain 2 takes 2; chain 4, from the lowest point 3,
  // takes 2 again by its near-vertical rule, so the ring 1 2 3 2 fills up
  // and runs out and back along the right side. Its inward corner taken
  // out, the ring is the hull 1 2 3 (clockwise), in both frames.
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    const Pts p = {{11 + dx, 75 + dy},
                   {30 + dx, 64 + dy},
                   {std::nextafter(30 + dx, HUGE_VAL), 2 + dy},
                   {24 + dx, 64 + dy}};
    EXPECT_EQ(hull(p), (std::vector<i32>{1, 2, 3})) << "frame " << dx;
  }
}

TEST(HullRing, LastChainDoesNotTurnBackUpAColumnPastACorner) {
  // Chain 4, from the lowest point up to the leftmost, chose a corner by its
  // slope; a later point one or two rounding steps left of the current
  // point and above it, already on the ring (chain 2 came down that
  // column), then became the choice by the near-vertical rule. The ring ran
  // back up the column, and taking that fold out took the corner out too:
  // it was left outside, 0.83 and 0.56 from the ring. (A) (36, 2),
  // (34 - 1 step, 3), (36 - 2 steps, 4), (32 - 2 steps, 6.5): hull by hand
  // 4 3 1 2. (B) (2, 3), (1 + 2 steps, 6.5), (3 + 3 steps, 2.5),
  // (6 + 2 steps, 2), (3 + 2 steps, 5.5), (2 + 3 steps, 4) (inside): hull
  // 2 5 4 3 1. At the origin and at (5e5, 5e6), the steps (units in the
  // last place of x) after the move; twice the area by the shoelace
  // formula, relative to the frame, -13 and -18.
  const StepRingCase cases[] = {
      {{{36, 2, 0}, {34, 3, -1}, {36, 4, -2}, {32, 6.5, -2}}, {4, 3, 1, 2}, -13},
      {{{2, 3, 0}, {1, 6.5, 2}, {3, 2.5, 3}, {6, 2, 2}, {3, 5.5, 2}, {2, 4, 3}},
       {2, 5, 4, 3, 1},
       -18},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Pts p = moved_stepped(cases[k].p, dx, dy);
      const std::vector<i32> r = hull(p);
      EXPECT_EQ(r, cases[k].ring) << "frame " << dx << ", case " << k;
      EXPECT_NEAR(ring_area2(p, r, dx, dy), cases[k].area2, 1e-9)
          << "frame " << dx << ", case " << k;
    }
  }
}

TEST(HullRing, RingThatFillsUpStillReachesEveryCorner) {
  // A chain takes a point that an earlier chain took (a near-vertical step
  // into a pair of near-duplicates), the N places of the ring fill up before
  // the last chain reaches its target, and the corners still to come were
  // left out. (A) (10, 60), (50, 0), (10 + 1 step, 30), (30, 30) on the edge
  // from the first to the second: chain 2 steps down to point 3 and chain 4
  // takes it again; the ring was 1 4 2 (no area), point 3 16.6 outside.
  // Hull by hand 1 4 2 3, twice the area -1200. (B) Two pairs of
  // near-duplicates (0, 0), (1e-7, 5e-8) and (30, 40), (30 - 1e-8, 40 -
  // 2e-9) and a point (20, 10): chains 1 and 3 both take point 5; the ring
  // was 1 5 2, point 4 6.0 outside. Point 4 is a corner, twice the area by
  // hand -500 (the triangle (0, 0), (30, 40), (20, 10)) within the pairs'
  // spread. (C) The pair (2.287313753631099, -68.111521702828725),
  // (2.287313752128596, -68.111521701508693), 1.5e-10 outside the line from
  // (-96.87322932942358, 6.5860396217636961) to the first of them, and
  // (-58.515081670670924, -54.44240745139048): hull by hand 1 4 2 3 (the
  // last chain keeps 3, chosen by slope, in place of 4 straight above 2).
  // Every point inside or within 1e-9 of every edge's line. At the origin
  // and at (5e5, 5e6), the steps after the move; area relative to the frame.
  struct Case {
    std::vector<StepPt> p;
    std::vector<i32> ring;  // empty: not fixed by hand
    i32 corner;
    f64 area2, near;
  };
  const Case cases[] = {
      {{{10, 60, 0}, {50, 0, 0}, {10, 30, 1}, {30, 30, 0}}, {1, 4, 2, 3}, 3, -1200, 1e-6},
      {{{0, 0, 0}, {30, 40, 0}, {1e-7, 5e-8, 0}, {20, 10, 0}, {30 - 1e-8, 40 - 2e-9, 0}},
       {},
       4,
       -500,
       1e-5},
      {{{-96.87322932942358, 6.5860396217636961, 0},
        {2.287313753631099, -68.111521702828725, 0},
        {-58.515081670670924, -54.44240745139048, 0},
        {2.287313752128596, -68.111521701508693, 0}},
       {1, 4, 2, 3},
       3,
       // the triangle 1 2 3: -((x2 - x1)(y1 - y3) - (y1 - y2)(x3 - x1))
       -((2.287313753631099 + 96.87322932942358) * (6.5860396217636961 + 54.44240745139048) -
         (6.5860396217636961 + 68.111521702828725) * (-58.515081670670924 + 96.87322932942358)),
       1e-6},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Pts p = moved_stepped(cases[k].p, dx, dy);
      const std::vector<i32> r = hull(p);
      if (!cases[k].ring.empty()) {
        EXPECT_EQ(r, cases[k].ring) << "frame " << dx << ", case " << k;
      }
      EXPECT_NE(std::find(r.begin(), r.end(), cases[k].corner), r.end())
          << "frame " << dx << ", case " << k;
      f64 a2 = 0.0;
      for (size_t i = 0; i < r.size(); ++i) {
        const f64 xa = p[r[i] - 1].first - dx, ya = p[r[i] - 1].second - dy;
        const f64 xb = p[r[(i + 1) % r.size()] - 1].first - dx;
        const f64 yb = p[r[(i + 1) % r.size()] - 1].second - dy;
        a2 += xa * yb - xb * ya;
        for (size_t j = 0; j < p.size(); ++j) {
          const f64 xj = p[j].first - dx, yj = p[j].second - dy;
          const f64 out =
              ((xb - xa) * (yj - ya) - (yb - ya) * (xj - xa)) / std::hypot(xb - xa, yb - ya);
          EXPECT_LE(out, 1e-9) << "frame " << dx << ", case " << k << ": point " << j + 1
                               << " outside the edge " << r[i];
        }
      }
      EXPECT_NEAR(a2, cases[k].area2, cases[k].near) << "frame " << dx << ", case " << k;
    }
  }
}

TEST(HullRing, RingThatFillsUpBesideAnArcKeepsEveryPointWithin) {
  // The set (A) above, (10, 60), (50, 0), (10 + 1 step, 30), (30, 30), and K
  // points on the arc x = 50 - 40 sin t, y = 30 - 30 cos t, t = (pi / 2) i /
  // (K + 1), from the second point round to the third: every arc point is a
  // hull corner and the ring fills up as in (A). For K = 3 the hull by hand
  // is 1 4 2 5 6 7 3. For every K and frame: no point twice, no anticlockwise
  // corner, and every point not in the ring inside it or within 1e-5 of an
  // edge (for large K the last arc point comes within 1e-5 of the edge 3-1,
  // and point 3 may then be left out).
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (const int K : {3, 2000, 2500, 10000}) {
      std::vector<StepPt> set = {{10, 60, 0}, {50, 0, 0}, {10, 30, 1}, {30, 30, 0}};
      for (int i = 1; i <= K; ++i) {
        const f64 t = std::acos(-1.0) / 2 * i / (K + 1);
        set.push_back({50 - 40 * std::sin(t), 30 - 30 * std::cos(t), 0});
      }
      const Pts p = moved_stepped(set, dx, dy);
      const std::vector<i32> r = hull(p);
      const std::string at = "frame " + std::to_string(dx) + ", K " + std::to_string(K);
      if (K == 3) {
        EXPECT_EQ(r, (std::vector<i32>{1, 4, 2, 5, 6, 7, 3})) << at;
      }
      ASSERT_GE(r.size(), 3u) << at;
      std::vector<char> on(p.size(), 0);
      const size_t nr = r.size();
      auto at_ring = [&](size_t i) {
        const auto& [x, y] = p[r[i % nr] - 1];
        return std::pair<f64, f64>{x - dx, y - dy};
      };
      for (size_t i = 0; i < nr; ++i) {
        EXPECT_EQ(on[r[i] - 1], 0) << at << ": point " << r[i] << " twice";
        on[r[i] - 1] = 1;
        const auto [xa, ya] = at_ring(i);
        const auto [xb, yb] = at_ring(i + 1);
        const auto [xc, yc] = at_ring(i + 2);
        const f64 turn = ((xb - xa) * (yc - yb) - (yb - ya) * (xc - xb)) /
                         (std::hypot(xb - xa, yb - ya) * std::hypot(xc - xb, yc - yb));
        EXPECT_LE(turn, 1e-6) << at << ": anticlockwise at " << r[(i + 1) % nr];
      }
      for (size_t j = 0; j < p.size(); ++j) {
        if (on[j] != 0) continue;
        const f64 xj = p[j].first - dx, yj = p[j].second - dy;
        bool outside = false;
        f64 near = std::numeric_limits<f64>::infinity();
        for (size_t i = 0; i < nr; ++i) {
          const auto [xa, ya] = at_ring(i);
          const auto [xb, yb] = at_ring(i + 1);
          const f64 ex = xb - xa, ey = yb - ya, ux = xj - xa, uy = yj - ya;
          outside = outside || ex * uy - ey * ux > 0.0;
          const f64 s = std::clamp((ux * ex + uy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
          near = std::min(near, std::hypot(ux - s * ex, uy - s * ey));
        }
        if (outside) {
          EXPECT_LE(near, 1e-5) << at << ": point " << j + 1 << " outside";
        }
      }
    }
  }
}

TEST(HullRing, PointADenormalStepBesideIsNotPassed) {
  // The sets of PointStraightAboveHeldBackByATieIsNotPassed with the point
  // the tie held back one rounding step beside the column, at the origin:
  // (5e-324, 2) or (-5e-324, -2). Its side of the edge from (0, 0) to the
  // choice has no exact sign there (products below the range of doubles),
  // and it was passed: ring 1 4 2 6, the point 2 from the edge. Hull by hand
  // as there; moved to (5e5, 5e6) the step is 1.2e-10 and the same ring
  // comes. (A set of 12 integer points with one such step was left 57 from
  // its ring.)
  struct Case {
    std::vector<StepPt> p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {4, 4, 0}, {1, 1, 0}, {1, 3, 0}, {0, 2, 1}, {5, -1, 0}}, {1, 5, 4, 2, 6}},
      {{{0, 0, 0}, {4, 4, 0}, {1, 1, 0}, {0, 2, 1}, {1, 3, 0}, {5, -1, 0}}, {1, 4, 5, 2, 6}},
      {{{0, 0, 0}, {-4, -4, 0}, {-1, -1, 0}, {-1, -3, 0}, {0, -2, -1}, {-5, 1, 0}},
       {6, 1, 5, 4, 2}},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (size_t k = 0; k < std::size(cases); ++k) {
      EXPECT_EQ(hull(moved_stepped(cases[k].p, dx, dy)), cases[k].ring)
          << "frame " << dx << ", case " << k;
    }
  }
}

TEST(HullRing, CornerADenormalStepInwardsIsTakenOut) {
  // At the origin a point one rounding step left of the column through 0
  // is the highest, and the chain down from it takes the point straight
  // below it at once; that point goes again as a dent, but the next corner
  // turns inwards by one rounding step of the vertex after it only, and
  // with a coordinate of the size of denormals its sign was not had: the
  // ring cut off the triangle between the top and the hull's next corner.
  // s the smallest denormal at the origin (the step after the move
  // elsewhere). Rings and twice the areas by hand (shoelace over the
  // hull's corners, relative to the frame).
  // (C) (0, 1), (3, 0), (0 - s, 2), (3, 1), (2, 1), (2 + 1 step, 1): ring 3
  // 5 6 4 2 1 (-5: the triangle (0, 2) (2, 1) (3, 1) of area 1/2 cut off);
  // the hull 3 4 2 1: -6 - 3 + 3 + 0 = -6.
  // (D) (0 - s, 2), (2, 0), (2 - 3 steps, 1), (1 + 2 steps, 1), (1, 1),
  // (0, 1): ring 1 5 4 3 2 6 (-3: the triangle (0, 2) (1, 1) (2, 1) cut
  // off); the hull 1 3 2 6: -4 - 2 + 2 + 0 = -4.
  const StepRingCase cases[] = {
      {{{0, 1, 0}, {3, 0, 0}, {0, 2, -1}, {3, 1, 0}, {2, 1, 0}, {2, 1, 1}}, {3, 4, 2, 1}, -6},
      {{{0, 2, -1}, {2, 0, 0}, {2, 1, -3}, {1, 1, 2}, {1, 1, 0}, {0, 1, 0}}, {1, 3, 2, 6}, -4},
  };
  const f64 frames[3][2] = {{0.0, 0.0}, {5e5, 5e6}, {123456.789, 4567890.123}};
  for (const auto& [dx, dy] : frames) {
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Pts p = moved_stepped(cases[k].p, dx, dy);
      const std::vector<i32> ring = hull(p);
      const std::string at = "frame " + std::to_string(dx) + ", case " + std::to_string(k);
      EXPECT_EQ(ring, cases[k].ring) << at;
      EXPECT_NEAR(ring_area2(p, ring, dx, dy), cases[k].area2, 1e-6) << at;
    }
  }
}

TEST(ExtremePoints, PointsNotFiniteArePassedOver) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<f64> t = table({{5, 1}, {-inf, 3}, {0, inf}, {7, -2}, {std::nan(""), 9}});
  i32 il = 0, ib = 0, ir = 0, it = 0;
  f64 xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  TIN_EXTREME_POINTS(t.data(), 3, 1, 5, 2, 3, il, xmin, ib, ymin, ir, xmax, it, ymax);
  EXPECT_EQ((std::vector<i32>{il, ib, ir, it}), (std::vector<i32>{1, 4, 4, 1}));
  EXPECT_EQ((std::vector<f64>{xmin, ymin, xmax, ymax}), (std::vector<f64>{5, -2, 7, 1}));
}

}  // namespace tarvik::test_tin_construct_hull4
