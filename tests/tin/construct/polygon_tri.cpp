// Ear clipping of rings, swap passes, point insertion by search, and the
// triangulation of the points inside a polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/tables.hpp"
#include "support/tin.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/construct/polygon_tri.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_polygon_tri {

using support::Tin;

namespace {

using V = std::vector<i32>;
constexpr f64 kTol = 0.001;

Tin points(const std::vector<std::pair<f64, f64>>& xy) {
  Tin g;
  for (const auto& p : xy) g.add_point(p.first, p.second);
  return g;
}

// Twice the signed area of a closed ring of points (positive counter-clockwise).
f64 ring_area2(Tin& g, const V& ring) {
  f64 s = 0.0;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    s += g.x(ring[i]) * g.y(ring[i + 1]) - g.x(ring[i + 1]) * g.y(ring[i]);
  return s;
}

f64 total_area2(Tin& g) {
  f64 s = 0.0;
  for (i32 k = 1; k <= g.nt; ++k) s += support::area2(g, k);
  return s;
}

// Ear-clips ring (closed) into g's triangle table; returns NR on exit.
i32 clip(Tin& g, V ring) {
  g.t.assign(3 * ring.size(), 0);
  g.nb.assign(3 * ring.size(), 0);
  g.nt = 0;
  i32 nr = static_cast<i32>(ring.size());
  TIN_EAR_CLIP_POLYGON(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, ring.data(), nr, g.t.data(), g.nt,
                       kTol);
  return nr;
}

// A star-shaped ring of n points turning clockwise round the origin (at
// radii drawn from radius), added to g and cut into ears, the triangle
// table trimmed to its triangles: what clip returns (0: cut whole).
i32 star_cut_into_ears(Tin& g, i32 n, std::mt19937& rng,
                       std::uniform_real_distribution<f64>& radius) {
  V ring;
  for (i32 i = 0; i < n; ++i) {
    const f64 a = -2.0 * M_PI * i / n, r = radius(rng);
    g.add_point(r * std::cos(a), r * std::sin(a));
    ring.push_back(i + 1);
  }
  ring.push_back(1);
  const i32 left = clip(g, ring);
  g.t.resize(3 * static_cast<size_t>(g.nt));
  return left;
}

i32 swap_passes(Tin& g) {
  return TIN_SWAP_PASSES(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY);
}

// No vertex of the table lies strictly inside a triangle of it.
bool no_point_inside(Tin& g) {
  for (i32 k = 1; k <= g.nt; ++k) {
    const i32 a = g.T(1, k), b = g.T(2, k), c = g.T(3, k);
    for (i32 p = 1; p <= g.npoints(); ++p) {
      if (p == a || p == b || p == c) continue;
      const i32 code =
          TIN_POINT_IN_TRI(g.x(a), g.y(a), g.x(b), g.y(b), g.x(c), g.y(c), g.x(p), g.y(p), 0.0);
      if (code == 7) return false;
    }
  }
  return true;
}

// Runs the swap passes (which skip tests made before) on g and the plain
// passes on a copy: same answer, same settled flag, same tables.
void expect_passes_as_plain(Tin& g) {
  Tin plain = g;
  bool settled = false, settled_plain = false;
  const i32 r = TIN_SWAP_PASSES(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX,
                                Tin::IY, settled);
  const i32 r_plain =
      TIN_SWAP_PASSES_plain(plain.t.data(), plain.nb.data(), plain.nt, plain.pt.data(), Tin::LD,
                            Tin::IX, Tin::IY, settled_plain);
  EXPECT_EQ(r, r_plain);
  EXPECT_EQ(settled, settled_plain);
  EXPECT_EQ(g.t, plain.t);
  EXPECT_EQ(g.nb, plain.nb);
}

}  // namespace

TEST(EarClip, SquareCutsTheFirstCornerFirst) {
  Tin g = points({{0, 0}, {0, 10}, {10, 10}, {10, 0}});  // clockwise
  EXPECT_EQ(clip(g, {1, 2, 3, 4, 1}), 0);
  ASSERT_EQ(g.nt, 2);
  EXPECT_EQ(g.tri(1), (V{4, 1, 2}));
  EXPECT_EQ(g.tri(2), (V{2, 3, 4}));
}

TEST(EarClip, ConcaveRingsAreCoveredWithoutOverlap) {
  // An arrow whose convex corners at the tail hold the reflex notch vertex:
  // cutting them would cover the notch.
  const std::vector<std::vector<std::pair<f64, f64>>> rings = {
      {{0, 0}, {4, 5}, {0, 10}, {10, 5}},  // arrow, notch at (4, 5)
      {{0, 0}, {0, 10}, {3, 10}, {3, 3}, {7, 3}, {7, 10}, {10, 10}, {10, 0}},            // U shape
      {{0, 0}, {0, 8}, {2, 8}, {2, 2}, {4, 2}, {4, 8}, {6, 8}, {6, 2}, {8, 2}, {8, 0}},  // comb
  };
  for (const auto& xy : rings) {
    // The lists are given counter-clockwise above where that reads easier;
    // turn each clockwise.
    Tin g = points(xy);
    V ring;
    for (i32 i = 1; i <= g.npoints(); ++i) ring.push_back(i);
    ring.push_back(1);
    if (ring_area2(g, ring) > 0) std::reverse(ring.begin(), ring.end());
    const f64 want = -ring_area2(g, ring);
    EXPECT_EQ(clip(g, ring), 0);
    EXPECT_EQ(g.nt, g.npoints() - 2);
    for (i32 k = 1; k <= g.nt; ++k) EXPECT_LT(support::area2(g, k), 0.0) << k;
    EXPECT_NEAR(-total_area2(g), want, 1e-9);
    EXPECT_TRUE(no_point_inside(g));
  }
}

TEST(EarClip, DegenerateAndWrongWayRings) {
  // A vertex on the line of its neighbours encloses nothing: it goes without
  // a triangle and the rest is covered.
  Tin g = points({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 0}});
  EXPECT_EQ(clip(g, {1, 2, 3, 4, 5, 1}), 0);
  EXPECT_NEAR(-total_area2(g), 200.0, 1e-9);
  for (i32 k = 1; k <= g.nt; ++k) EXPECT_LT(support::area2(g, k), 0.0);

  // All points on one line: nothing to cover, no flat triangle.
  Tin line = points({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(clip(line, {1, 2, 3, 4, 1}), 0);
  EXPECT_EQ(line.nt, 0);

  // A counter-clockwise square has no ear: no turned-over triangle is
  // written and the ring stays in the list.
  Tin ccw = points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_GT(clip(ccw, {1, 2, 3, 4, 1}), 0);
  for (i32 k = 1; k <= ccw.nt; ++k) EXPECT_LT(support::area2(ccw, k), 0.0);

  // Fewer than four entries: nothing.
  Tin tri = points({{0, 0}, {0, 1}, {1, 0}});
  EXPECT_EQ(clip(tri, {1, 2, 3}), 3);
  EXPECT_EQ(tri.nt, 0);
}

TEST(SwapPasses, MakesATableDelaunayAndLeavesADelaunayOneAlone) {
  // The flat diamond split along its long diagonal: one swap.
  Tin g = points({{0, 1}, {3, 0}, {0, -1}, {-3, 0}});
  g.add_tri(3, 4, 2);
  g.add_tri(1, 2, 4);
  g.nb = support::map_neighbours(g.t, g.nt);
  EXPECT_TRUE(support::has_illegal_edge(g));
  EXPECT_EQ(swap_passes(g), 0);
  EXPECT_FALSE(support::has_illegal_edge(g));
  EXPECT_TRUE(support::valid_tin(g));
  const V after = g.t;
  EXPECT_EQ(swap_passes(g), 0);
  EXPECT_EQ(g.t, after);

  // A fan from one corner of a convex polygon of 12 points on an ellipse:
  // the passes end Delaunay with every entry positive.
  Tin f;
  for (int i = 0; i < 12; ++i)
    f.add_point(10 * std::cos(-i * M_PI / 6), 3 * std::sin(-i * M_PI / 6));
  for (i32 i = 2; i <= 11; ++i) f.add_tri(1, i, i + 1);
  f.nb = support::map_neighbours(f.t, f.nt);
  ASSERT_TRUE(support::valid_tin(f));
  EXPECT_EQ(swap_passes(f), 0);
  EXPECT_FALSE(support::has_illegal_edge(f));
  EXPECT_TRUE(support::valid_tin(f));
}

// The passes say they settled only when their last pass swapped nothing over
// links that name each other: then legalising every corner once more (the
// cavity refill's second legalisation) changes nothing. Over a link that is
// not returned the swap test cannot be made, the passes do not settle, and
// the second legalisation fails on it.
TEST(SwapPasses, SettledOnlyWhenTheLastPassSwappedNothingOverLinksThatAgree) {
  struct Case {
    const char* what;
    bool long_diagonal, one_way_link, settled;
  };
  for (const Case& c : {Case{"one swap, then none", true, false, true},
                        Case{"Delaunay already", false, false, true},
                        Case{"link not returned", true, true, false}}) {
    SCOPED_TRACE(c.what);
    // The flat diamond, split along its long diagonal 2-4 or its short one 1-3.
    Tin g = points({{0, 1}, {3, 0}, {0, -1}, {-3, 0}});
    if (c.long_diagonal) {
      g.add_tri(3, 4, 2);
      g.add_tri(1, 2, 4);
    } else {
      g.add_tri(1, 2, 3);
      g.add_tri(1, 3, 4);
    }
    g.nb = support::map_neighbours(g.t, g.nt);
    if (c.one_way_link)
      for (i32 k = 1; k <= 3; ++k)
        if (g.NB(k, 2) == 1) g.NB(k, 2) = 0;
    bool settled = !c.settled;
    EXPECT_EQ(TIN_SWAP_PASSES(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                              settled),
              0);
    EXPECT_EQ(settled, c.settled);
    if (!c.one_way_link) {
      // The short diagonal 1-3 in both triangles.
      for (i32 t = 1; t <= 2; ++t) {
        const std::set<i32> s{g.T(1, t), g.T(2, t), g.T(3, t)};
        EXPECT_TRUE(s.count(1) && s.count(3)) << t;
      }
    }
    const V t = g.t, nb = g.nb;
    i32 status = -1;
    TIN_CAVITY_SWAP(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, status);
    EXPECT_EQ(status == 0, c.settled);
    if (c.settled) {
      EXPECT_EQ(g.t, t);
      EXPECT_EQ(g.nb, nb);
    }
  }
}

// The passes skip a swap test whose two triangles were not written since it
// answered "no swap"; they must leave the same tables, status and settled
// flag as the passes that make every test. Fans and ear-clipped star-shaped
// polygons take several passes of swaps that move links between triangles
// next to ones already tested (the links a swap moves change those
// triangles' rows, which the skipped tests must not depend on); some tables
// have a broken link.
TEST(SwapPasses, SkippedTestsLeaveWhatEveryTestLeaves) {
  std::mt19937 rng(46);
  std::uniform_real_distribution<f64> radius(0.3, 1.0);
  i32 cases = 0, changed = 0;
  for (const i32 n : {6, 17, 60, 250}) {
    for (i32 round = 0; round < 12; ++round) {
      SCOPED_TRACE(testing::Message() << n << " vertices, round " << round);
      Tin g;
      if (round % 3 == 0) {
        // A fan from the first vertex of a convex polygon on an ellipse.
        for (i32 i = 0; i < n; ++i) {
          const f64 a = -2.0 * M_PI * (i + 0.3 * radius(rng)) / n;
          g.add_point(5e5 + 10.0 * std::cos(a), 5e6 + 3.0 * std::sin(a));
        }
        for (i32 i = 2; i <= n - 1; ++i) g.add_tri(1, i, i + 1);
      } else {
        ASSERT_EQ(star_cut_into_ears(g, n, rng, radius), 0);
      }
      g.nb = support::map_neighbours(g.t, g.nt);
      if (round % 4 == 3) {
        // One broken link at a middle triangle: cleared one way, sent to a
        // triangle that is no neighbour, or naming a neighbour a second time
        // (the swaps' link searches then take the first slot naming it).
        const i32 t = g.nt / 2 + 1;
        for (i32 k = 1; k <= 3; ++k) {
          const i32 other = g.NB(k == 3 ? 1 : k + 1, t);
          if (g.NB(k, t) == 0 || (round == 11 && other == 0)) continue;
          g.NB(k, t) = round == 3 ? 0 : round == 7 ? (t + g.nt / 3) % g.nt + 1 : other;
          break;
        }
      }
      const V input = g.t;
      expect_passes_as_plain(g);
      // A table that the passes changed took a second pass, over triangles
      // tested before: there the skipped tests matter.
      if (g.t != input) ++changed;
      ++cases;
    }
  }
  EXPECT_GT(changed, cases / 2);
}

// The passes with their skipped tests against the plain passes on tables
// where the swap test is a close call nearly everywhere:
// lattices (every square on one circle) with either diagonal at random,
// lattices whose points moved by a rounding step or two, fans over points of
// one circle, and fans over a rectangle's outline (three points on a line at
// every corner along a side), at the origin and at national-grid coordinates.
TEST(SwapPasses, CloseCallsLeaveWhatThePlainPassesLeave) {
  std::mt19937 rng(1646);
  i32 fans = 0, fans_changed = 0;
  for (const f64 ox : {0.0, 5e5}) {
    for (i32 round = 0; round < 16; ++round) {
      SCOPED_TRACE(testing::Message() << ox << ", round " << round);
      const i32 kind = round % 4;
      Tin g;
      if (kind <= 1) {
        const i32 k = 3 + round;
        std::vector<bool> falling(static_cast<size_t>(k) * k);
        for (size_t i = 0; i < falling.size(); ++i) falling[i] = rng() % 2 == 0;
        g = support::grid(k, k, 0.5, falling);
        if (kind == 1)
          for (i32 v = 1; v <= (k + 1) * (k + 1); ++v) {
            g.x(v) = std::nextafter(g.x(v), rng() % 2 == 0 ? 1e9 : -1e9);
            if (rng() % 2 == 0) g.y(v) = std::nextafter(g.y(v), 1e9);
          }
      } else if (kind == 2) {
        const i32 n = 8 + 4 * round;
        for (i32 i = 0; i < n; ++i) {
          const f64 a = -2.0 * M_PI * i / n;
          g.add_point(7.0 * std::cos(a), 7.0 * std::sin(a));
        }
        for (i32 i = 2; i <= n - 1; ++i) g.add_tri(1, i, i + 1);
      } else {
        // The outline of a 3 x 2 rectangle at steps of 0.5, clockwise from
        // a point in the middle of the lower side; the fan from that point.
        // Its thin triangles are not Delaunay: (0, 1.5) lies inside the
        // circle through (1.5, 0), (0, 2) and (0.5, 2).
        const f64 xy[][2] = {{1.5, 0}, {1, 0},   {0.5, 0}, {0, 0},   {0, 0.5}, {0, 1},   {0, 1.5},
                             {0, 2},   {0.5, 2}, {1, 2},   {1.5, 2}, {2, 2},   {2.5, 2}, {3, 2},
                             {3, 1.5}, {3, 1},   {3, 0.5}, {3, 0},   {2.5, 0}, {2, 0}};
        for (const auto& p : xy) g.add_point(p[0], p[1]);
        for (i32 i = 4; i <= 17; ++i) g.add_tri(1, i, i + 1);
      }
      for (i32 v = 1; v <= static_cast<i32>(g.pt.size() / 3); ++v) {
        g.x(v) += ox;
        g.y(v) += 10 * ox;
      }
      g.nb = support::map_neighbours(g.t, g.nt);
      const V input = g.t;
      expect_passes_as_plain(g);
      if (kind == 3) {
        ++fans;
        if (g.t != input) ++fans_changed;
      }
    }
  }
  EXPECT_EQ(fans_changed, fans);
}

// One corner whose legalisation runs round a vertex of high degree: the
// centre of a circular arc of points, at first joined only to the arc's two
// ends (the arc cut as a fan from its first point). The Delaunay table is
// the fan from the centre (the circle through the centre and two
// neighbours on the arc leaves every other arc point outside), so
// legalising the centre's corner swaps once for every arc point between the
// ends (arc - 2 of them), and each swap queues one triangle. Up to 999
// swaps the queue of 1000 holds them: the passes end Delaunay with every
// triangle at the centre; one more and the pass stops with status 1. Both the passes that
// skip tests and the plain ones, at the origin and at national-grid
// coordinates.
TEST(SwapPasses, LongLegalisationRoundOneVertexFillsTheQueueAtItsCapacity) {
  struct Case {
    i32 arc;  // points on the arc
    i32 status;
  };
  for (const f64 ox : {0.0, 5e5}) {
    for (const Case c : {Case{900, 0}, Case{1001, 0}, Case{1002, 1}, Case{1200, 1}}) {
      SCOPED_TRACE(testing::Message() << ox << ", " << c.arc << " arc points");
      // Arc points 1..arc clockwise over a quarter circle of radius 100,
      // the centre last.
      Tin g;
      for (i32 i = 0; i < c.arc; ++i) {
        const f64 a = M_PI / 2 - (M_PI / 2) * i / (c.arc - 1);
        g.add_point(ox + 100 * std::cos(a), 10 * ox + 100 * std::sin(a));
      }
      g.add_point(ox, 10 * ox);
      const i32 centre = c.arc + 1;
      g.add_tri(centre, 1, c.arc);
      for (i32 i = 2; i <= c.arc - 1; ++i) g.add_tri(1, i, i + 1);
      g.nb = support::map_neighbours(g.t, g.nt);
      ASSERT_TRUE(support::valid_tin(g));
      Tin plain = g;
      bool settled = false, settled_plain = false;
      EXPECT_EQ(TIN_SWAP_PASSES(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX,
                                Tin::IY, settled),
                c.status);
      EXPECT_EQ(TIN_SWAP_PASSES_plain(plain.t.data(), plain.nb.data(), plain.nt, plain.pt.data(),
                                      Tin::LD, Tin::IX, Tin::IY, settled_plain),
                c.status);
      EXPECT_EQ(settled, c.status == 0);
      EXPECT_EQ(settled_plain, c.status == 0);
      EXPECT_EQ(g.t, plain.t);
      EXPECT_EQ(g.nb, plain.nb);
      EXPECT_TRUE(support::valid_tin(g));
      if (c.status == 0) {
        EXPECT_FALSE(support::has_illegal_edge(g));
        for (i32 t = 1; t <= g.nt; ++t) {
          const V tri = g.tri(t);
          EXPECT_NE(std::find(tri.begin(), tri.end(), centre), tri.end()) << t;
        }
      }
    }
  }
}

// A link naming a triangle beyond the table (NT triangles; the neighbour
// table holds no more columns) is a link not returned: no test is made
// over it, nothing is read beyond the table, and the passes do not settle;
// the rest of the table is legalised as before. The flat diamond along its
// long diagonal, with one outer link of a triangle sent beyond the table.
TEST(SwapPasses, LinkBeyondTheTableIsNotFollowed) {
  for (const f64 ox : {0.0, 5e5}) {
    SCOPED_TRACE(ox);
    Tin g = points({{ox, 10 * ox + 1}, {ox + 3, 10 * ox}, {ox, 10 * ox - 1}, {ox - 3, 10 * ox}});
    g.add_tri(3, 4, 2);
    g.add_tri(1, 2, 4);
    g.nb = support::map_neighbours(g.t, g.nt);
    g.nb.resize(3 * static_cast<size_t>(g.nt));
    for (i32 k = 1; k <= 3; ++k)
      if (g.NB(k, 2) == 0) {
        g.NB(k, 2) = 3;
        break;
      }
    bool settled = true;
    EXPECT_EQ(TIN_SWAP_PASSES(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                              settled),
              0);
    EXPECT_FALSE(settled);
    // The short diagonal 1-3 in both triangles.
    for (i32 t = 1; t <= 2; ++t) {
      const std::set<i32> s{g.T(1, t), g.T(2, t), g.T(3, t)};
      EXPECT_TRUE(s.count(1) && s.count(3)) << t;
    }
  }
}

// The swap test of the cavity passes answers as the plain test for any
// doubles, and a "no swap" it calls sure holds for the reverse test of the
// same edge (from the other triangle: P4, P3, P2 with P1 across), plain and
// paired. Quadrilaterals with P4 anywhere (many not convex), with P4 or P3
// within a few rounding steps of a line through two other corners (rounded
// areas a few units from zero, of either sign), at the origin, at
// national-grid coordinates, and scaled down and up to where the area terms
// underflow or overflow.
TEST(SwapPasses, SureNoSwapHoldsForTheReverseTest) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Frame {
    f64 scale, ox, oy;
    bool sure;  // sure answers expected among the random quadrilaterals
  };
  const Frame frames[] = {{1, 0, 0, true},        {1, 5e5, 5e6, true},     {0x1p-430, 0, 0, true},
                          {0x1p420, 0, 0, true},  {0x1p-540, 0, 0, false}, {0x1p-1000, 0, 0, false},
                          {0x1p1000, 0, 0, false}};
  std::mt19937_64 gen(3346);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  auto check = [&](const f64* p, i32& sure_count) {
    bool sure = true;
    const i32 r =
        detail::swap_test_paired_sure(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], sure);
    ASSERT_EQ(r, detail::swap_test(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
    if (!sure) return;
    ++sure_count;
    ASSERT_EQ(r, 0);
    ASSERT_EQ(detail::swap_test(p[6], p[7], p[4], p[5], p[2], p[3], p[0], p[1]), 0);
    ASSERT_EQ(detail::swap_test_paired(p[6], p[7], p[4], p[5], p[2], p[3], p[0], p[1]), 0);
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << f.scale << " " << f.ox);
    i32 sure = 0, near_sure = 0;
    for (i32 k = 0; k < 20000; ++k) {
      f64 q[8];
      for (f64& v : q) v = u(gen);
      // P4 (kinds 1, 2) or P3 (kind 3) on the line through two other
      // corners, or P1 on the side P4-P2 of a clockwise triangle (P4, P3,
      // P2), inside its circle: the reverse test swaps wherever its area
      // of (P4, P1, P2) is clockwise (kind 4); then moved by a few rounding
      // steps in the frame.
      const i32 kind = k % 5;
      const f64 t = u(gen);
      if (kind == 1 || kind == 2) {
        const i32 b = kind == 1 ? 2 : 4;  // P2 or P3
        q[6] = q[0] + t * (q[b] - q[0]);
        q[7] = q[1] + t * (q[b + 1] - q[1]);
      } else if (kind == 3) {
        q[4] = q[0] + t * (q[2] - q[0]);
        q[5] = q[1] + t * (q[3] - q[1]);
      } else if (kind == 4) {
        if (detail::area2(q[6], q[7], q[4], q[5], q[2], q[3]) > 0) {
          std::swap(q[2], q[4]);
          std::swap(q[3], q[5]);
        }
        const f64 a = 0.55 + 0.45 * t;
        q[0] = q[6] + a * (q[2] - q[6]);
        q[1] = q[7] + a * (q[3] - q[7]);
      }
      f64 p[8];
      for (i32 i = 0; i < 8; i += 2) {
        p[i] = f.ox + f.scale * q[i];
        p[i + 1] = f.oy + f.scale * q[i + 1];
      }
      if (kind != 0) {
        const i32 i = kind == 4 ? 0 : kind == 3 ? 4 : 6;
        for (i32 j = i; j < i + 2; ++j)
          for (i32 step = static_cast<i32>(gen() % 7); step > 3; --step)
            p[j] = std::nextafter(p[j], (gen() % 2 == 0 ? 1.0 : -1.0) * inf);
      }
      i32& count = kind == 0 ? sure : near_sure;
      check(p, count);
      if (HasFatalFailure()) {
        ADD_FAILURE() << p[0] << " " << p[1] << " " << p[2] << " " << p[3] << " " << p[4] << " "
                      << p[5] << " " << p[6] << " " << p[7];
        return;
      }
    }
    // Random quadrilaterals: about half fail an area check, nearly all of
    // those by far; none where the area terms underflow or overflow.
    if (f.sure) {
      EXPECT_GT(sure, 4000 * 3 / 10);
      EXPECT_GT(near_sure, 0);
    } else {
      EXPECT_EQ(sure + near_sure, 0);
    }
  }
  // Not numbers, and infinities: never sure, the plain test's answer.
  const f64 bad[][8] = {{0, -1, -3, 0, 3, 0, nan, 1},
                        {nan, -1, -3, 0, 3, 0, 0, 1},
                        {0, -1, -3, 0, 3, 0, inf, 1},
                        {0, -1, -3, 0, 3, 0, 0, -inf},
                        {0, 0, 10, 1, 20, 0, 9, inf}};
  i32 none = 0;
  for (const auto& p : bad) check(p, none);
  EXPECT_EQ(none, 0);
}

// The swap passes that skip the reverse test of an edge tested "no swap"
// with a sure answer against the passes that make every test: star-shaped
// rings (many quadrilaterals not convex) cut into ears, some with a broken
// link, at the origin, at national-grid coordinates, and scaled far down
// and up (at 2^-540 the area terms underflow: no sure answer there).
TEST(SwapPasses, SureAnswersLeaveWhatEveryTestLeaves) {
  std::mt19937 rng(3346);
  std::uniform_real_distribution<f64> radius(0.1, 1.0);
  struct Frame {
    f64 scale, ox, oy;
  };
  for (const Frame f : {Frame{1, 0, 0}, Frame{1, 5e5, 5e6}, Frame{0x1p-440, 0, 0},
                        Frame{0x1p-540, 0, 0}, Frame{0x1p430, 0, 0}}) {
    for (const i32 n : {7, 40, 300}) {
      for (i32 round = 0; round < 8; ++round) {
        SCOPED_TRACE(testing::Message()
                     << f.scale << " " << f.ox << ", " << n << " vertices, round " << round);
        Tin g;
        ASSERT_EQ(star_cut_into_ears(g, n, rng, radius), 0);
        for (i32 v = 1; v <= g.npoints(); ++v) {
          g.x(v) = f.ox + f.scale * g.x(v);
          g.y(v) = f.oy + f.scale * g.y(v);
        }
        g.nb = support::map_neighbours(g.t, g.nt);
        if (round % 4 == 3) {
          // One link of a middle triangle sent to a triangle that is no
          // neighbour, or naming a neighbour a second time.
          const i32 t = g.nt / 2 + 1;
          for (i32 k = 1; k <= 3; ++k) {
            const i32 other = g.NB(k == 3 ? 1 : k + 1, t);
            if (g.NB(k, t) == 0 || other == 0) continue;
            g.NB(k, t) = round == 3 ? (t + g.nt / 3) % g.nt + 1 : other;
            break;
          }
        }
        expect_passes_as_plain(g);
      }
    }
  }
}

TEST(InsertPoint, InsideOnEdgeAtVertexAndOutside) {
  // Two triangles of the unit square (x 10), then points offered by search.
  Tin g = points({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {3, 2}, {5, 5}, {10, 10.0001}, {20, 20}});
  g.add_tri(1, 2, 3);
  g.add_tri(1, 3, 4);
  g.nb = support::map_neighbours(g.t, g.nt);
  g.reserve_tris(10);
  auto reswap = [&](i32 p) {
    TIN_RESWAP_AROUND(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, kTol, g.t.data(), g.nb.data(), g.nt,
                      g.capacity(), p);
  };
  reswap(5);  // inside triangle 2: two more
  EXPECT_EQ(g.nt, 4);
  reswap(6);  // on the diagonal 1-3: an interior edge split, two more
  EXPECT_EQ(g.nt, 6);
  reswap(7);  // within the tolerance of vertex 3: nothing
  reswap(8);  // outside: nothing
  EXPECT_EQ(g.nt, 6);
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_FALSE(support::has_illegal_edge(g));
  std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
  EXPECT_EQ(used, (std::set<i32>{1, 2, 3, 4, 5, 6}));

  // A full table: NT = -1.
  Tin h = points({{0, 0}, {0, 10}, {10, 0}, {2, 2}});
  h.add_tri(1, 2, 3);
  h.reserve_tris(1);
  TIN_RESWAP_AROUND(h.pt.data(), Tin::LD, Tin::IX, Tin::IY, kTol, h.t.data(), h.nb.data(), h.nt,
                    h.capacity(), 4);
  EXPECT_EQ(h.nt, -1);
}

TEST(InsertPoint, EdgeSplitsNeverTurnATriangleOver) {
  // Points near the edges of slivers: an edge split that would turn a
  // triangle over is undone and the search goes on; whatever happens, the
  // table stays a valid TIN.
  std::mt19937 rng(7);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  for (int rep = 0; rep < 400; ++rep) {
    const f64 h = 0.0005 * (1.0 + u(rng));
    Tin g = points({{0, 0}, {10, 0}, {5, -h}, {5, 6}, {5 + 4 * u(rng), 1.5 * kTol * u(rng)}});
    g.add_tri(3, 1, 2);  // the sliver below the edge 1-2
    g.add_tri(1, 4, 2);
    g.nb = support::map_neighbours(g.t, g.nt);
    ASSERT_TRUE(support::valid_tin(g));
    g.reserve_tris(4);
    TIN_RESWAP_AROUND(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, kTol, g.t.data(), g.nb.data(), g.nt,
                      g.capacity(), 5);
    ASSERT_GE(g.nt, 2);
    for (i32 k = 1; k <= g.nt; ++k) ASSERT_LT(support::area2(g, k), 0.0) << rep << " " << k;
    std::vector<i32> t(g.t.begin(), g.t.begin() + 3 * g.nt);
    std::vector<i32> nb(g.nb.begin(), g.nb.begin() + 3 * g.nt);
    ASSERT_EQ(nb, support::map_neighbours(t, g.nt)) << rep;
  }
}

TEST(InsertPoint, VertexNearAnEdgeOfItsOwnSliverIsNotInsertedAgain) {
  // Triangles (4 1 2) and (2 3 4) share the edge 2-4 along y = 0; vertex 3
  // lies 0.001 above its middle (within twice the tolerance of the edge), so
  // the search meets it on the edge of triangle 1 before it reaches its own
  // triangle. Split there, the halves of (2 3 4) would be (2 3 3) and
  // (3 3 4). Point 3 is a vertex already: the tables stay as they were.
  for (const auto& [x0, y0] : {std::pair{0.0, 0.0}, std::pair{512345.6789, 5412345.6789}}) {
    Tin g = points({{x0 + 5, y0 - 3}, {x0, y0}, {x0 + 5, y0 + 0.001}, {x0 + 10, y0}});
    g.add_tri(4, 1, 2);
    g.add_tri(2, 3, 4);
    g.nb = support::map_neighbours(g.t, g.nt);
    ASSERT_TRUE(support::valid_tin(g));
    ASSERT_EQ(
        TIN_POINT_IN_TRI(g.x(4), g.y(4), g.x(1), g.y(1), g.x(2), g.y(2), g.x(3), g.y(3), kTol),
        5);  // on edge 2 (2-4) of triangle 1
    g.reserve_tris(6);
    const V t0(g.t.begin(), g.t.begin() + 6), nb0(g.nb.begin(), g.nb.begin() + 6);
    for (i32 p = 1; p <= 4; ++p) {
      TIN_RESWAP_AROUND(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, kTol, g.t.data(), g.nb.data(), g.nt,
                        g.capacity(), p);
      ASSERT_EQ(g.nt, 2) << x0 << " point " << p;
    }
    EXPECT_EQ(V(g.t.begin(), g.t.begin() + 6), t0) << x0;
    EXPECT_EQ(V(g.nb.begin(), g.nb.begin() + 6), nb0) << x0;

    // Offered to triangle 1 alone, point 3 is dealt with, nothing written.
    i32 done = 0;
    TIN_INSERT_POINT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, kTol, g.t.data(), g.nb.data(), g.nt,
                     g.capacity(), 3, 1, done);
    EXPECT_EQ(done, 1) << x0;
    EXPECT_EQ(g.nt, 2) << x0;
    EXPECT_EQ(V(g.t.begin(), g.t.begin() + 6), t0) << x0;
  }
}

namespace {

struct PolyRun {
  Tin g;
  std::vector<i8> fl;
  V bnd;
  V pw;
  i32 nbnd = 0;
  i32 result = -99;
};

PolyRun triangulate(const std::vector<std::pair<f64, f64>>& xy, V polygon, i32 ntmax = 0,
                    i32 bndmax = 0, f64 tol = kTol) {
  PolyRun r;
  r.g = points(xy);
  const i32 n = r.g.npoints();
  if (ntmax == 0) ntmax = 2 * n + 10;
  if (bndmax == 0) bndmax = 2 * n + 20;
  r.g.t.assign(3 * ntmax, 0);
  r.g.nb.assign(3 * ntmax, 0);
  r.fl.assign(n, 0);
  r.bnd = polygon;
  r.nbnd = static_cast<i32>(polygon.size());
  r.bnd.resize(bndmax, 0);
  r.pw.assign(2 * bndmax, 0);
  r.result = TIN_TRIANGULATE_IN_POLYGON(r.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n, r.fl.data(),
                                        r.g.t.data(), r.g.nb.data(), r.g.nt, ntmax, r.bnd.data(),
                                        r.nbnd, bndmax, r.pw.data(), tol);
  return r;
}

std::multiset<std::set<i32>> tri_sets(Tin& g) {
  std::multiset<std::set<i32>> s;
  for (i32 k = 1; k <= g.nt; ++k) s.insert({g.T(1, k), g.T(2, k), g.T(3, k)});
  return s;
}

}  // namespace

namespace {

// A point given near the origin, with rounding steps applied after the move.
struct Stepped {
  f64 x, y;
  int sx, sy;
};

std::vector<std::pair<f64, f64>> placed(const std::vector<Stepped>& pts, f64 x0, f64 y0) {
  std::vector<std::pair<f64, f64>> xy;
  for (const Stepped& p : pts)
    xy.push_back({support::stepped(p.x + x0, p.sx), support::stepped(p.y + y0, p.sy)});
  return xy;
}

// The triangles' area (positive for clockwise ones), each formed about its
// first vertex so that national-grid coordinates keep their digits.
f64 local_area(Tin& g) {
  f64 s = 0.0;
  for (i32 k = 1; k <= g.nt; ++k) {
    const i32 a = g.T(1, k), b = g.T(2, k), c = g.T(3, k);
    s -= 0.5 * ((g.x(b) - g.x(a)) * (g.y(c) - g.y(a)) - (g.y(b) - g.y(a)) * (g.x(c) - g.x(a)));
  }
  return s;
}

// The area of a clockwise ring of points, formed about its first point.
f64 local_ring_area(Tin& g, const V& ring) {
  f64 s = 0.0;
  const i32 o = ring[0];
  for (size_t i = 1; i + 1 < ring.size(); ++i) {
    const i32 b = ring[i], c = ring[i + 1];
    s -= 0.5 * ((g.x(b) - g.x(o)) * (g.y(c) - g.y(o)) - (g.y(b) - g.y(o)) * (g.x(c) - g.x(o)));
  }
  return s;
}

// Every triangle exactly clockwise and the links those of edge matching.
void expect_exact_tin(Tin& g, const std::string& what) {
  for (i32 k = 1; k <= g.nt; ++k) {
    const i32 a = g.T(1, k), b = g.T(2, k), d = g.T(3, k);
    EXPECT_EQ(detail::area2_exact_sign(g.x(a), g.y(a), g.x(b), g.y(b), g.x(d), g.y(d)), -1)
        << what << " triangle " << k << " (" << a << " " << b << " " << d << ")";
  }
  const V t(g.t.begin(), g.t.begin() + 3 * g.nt), nb(g.nb.begin(), g.nb.begin() + 3 * g.nt);
  EXPECT_EQ(nb, support::map_neighbours(t, g.nt)) << what;
}

// Each point 1..n a vertex of the TIN or within twice the tolerance of one
// (on both axes).
void expect_each_point_near_a_vertex(Tin& g, i32 n, const std::string& what) {
  const std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
  for (i32 p = 1; p <= n; ++p) {
    bool near = false;
    for (const i32 v : used)
      near = near ||
             (std::fabs(g.x(p) - g.x(v)) <= 2 * kTol && std::fabs(g.y(p) - g.y(v)) <= 2 * kTol);
    EXPECT_TRUE(near) << what << " point " << p;
  }
}

// A hull-mode case: points with rounding steps, the hull's corners
// (clockwise, closed) and the points that must be vertices (none checked
// where empty).
struct HullCase {
  std::vector<Stepped> pts;
  V hull;
  V vertices;
};

// Triangulates the case's points in hull mode at the origin and at national
// grid (steps applied after the move): status 0, an exact TIN, the vertex
// set as listed, the hull's area covered.
void expect_hull_covered(const HullCase& c) {
  for (const auto& [x0, y0] : {std::pair{0.0, 0.0}, std::pair{500000.0, 5000000.0}}) {
    const std::string what =
        std::to_string(c.pts.size()) + " points" + (x0 > 0 ? " moved" : " origin");
    PolyRun r = triangulate(placed(c.pts, x0, y0), {});
    ASSERT_EQ(r.result, 0) << what;
    Tin& g = r.g;
    expect_exact_tin(g, what);
    const std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
    if (!c.vertices.empty()) {
      EXPECT_EQ(used, std::set<i32>(c.vertices.begin(), c.vertices.end())) << what;
    }
    const f64 hull_area = local_ring_area(g, c.hull);
    EXPECT_NEAR(local_area(g), hull_area, 1e-6 * hull_area) << what;
  }
}

}  // namespace

TEST(TriangulateInPolygon, SmallSetsAndTheHull) {
  // Three points, no polygon: one clockwise triangle, an outline of three
  // edges, marks 0 and 1 only.
  PolyRun r = triangulate({{0, 0}, {1, 1}, {2, 0}}, {});
  EXPECT_EQ(r.result, 0);
  ASSERT_EQ(r.g.nt, 1);
  EXPECT_LT(support::area2(r.g, 1), 0.0);
  EXPECT_EQ(r.nbnd, 4);
  EXPECT_EQ(r.bnd[0], r.bnd[3]);
  for (const i8 f : r.fl) EXPECT_TRUE(f == 0 || f == 1);

  // Four collinear points: no area.
  r = triangulate({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {});
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.g.nt, 0);
  EXPECT_EQ(r.nbnd, 0);

  // Random points: their hull is covered by a Delaunay TIN that uses every point.
  std::mt19937 rng(3);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  std::vector<std::pair<f64, f64>> xy;
  for (int i = 0; i < 60; ++i) xy.push_back({u(rng), u(rng)});
  r = triangulate(xy, {});
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(support::valid_tin(r.g));
  EXPECT_FALSE(support::has_illegal_edge(r.g));
  EXPECT_EQ(r.g.nt, 2 * 60 - (r.nbnd - 1) - 2);  // Euler, hull vertices = outline edges
  std::set<i32> used(r.g.t.begin(), r.g.t.begin() + 3 * r.g.nt);
  EXPECT_EQ(used.size(), 60u);

  // The hull needs room for every point and the closing entry.
  r = triangulate(xy, {}, 0, 60);
  EXPECT_EQ(r.result, 2);
}

TEST(TriangulateInPolygon, CallersPolygon) {
  // Square 1..4, a point on its bottom edge (5), one inside (6), one outside (7).
  const std::vector<std::pair<f64, f64>> xy = {{0, 0}, {0, 10}, {10, 10}, {10, 0},
                                               {5, 0}, {4, 6},  {20, 5}};
  PolyRun cw = triangulate(xy, {1, 2, 3, 4, 1});
  EXPECT_EQ(cw.result, 0);
  EXPECT_TRUE(support::valid_tin(cw.g));
  EXPECT_NEAR(-total_area2(cw.g), 200.0, 1e-9);
  std::set<i32> used(cw.g.t.begin(), cw.g.t.begin() + 3 * cw.g.nt);
  EXPECT_EQ(used, (std::set<i32>{1, 2, 3, 4, 5, 6}));
  V outline(cw.bnd.begin(), cw.bnd.begin() + cw.nbnd - 1);      // without the closing entry
  EXPECT_EQ(std::count(outline.begin(), outline.end(), 5), 1);  // the edge point is on the outline
  EXPECT_EQ(std::count(outline.begin(), outline.end(), 7), 0);
  EXPECT_EQ(cw.nbnd, 6);

  // The same polygon counter-clockwise gives the same triangles.
  PolyRun ccw = triangulate(xy, {1, 4, 3, 2, 1});
  EXPECT_EQ(ccw.result, 0);
  EXPECT_EQ(tri_sets(ccw.g), tri_sets(cw.g));

  // A polygon of zero area.
  PolyRun flat = triangulate(xy, {1, 5, 4, 1});
  EXPECT_EQ(flat.result, 0);
  EXPECT_EQ(flat.g.nt, 0);
  EXPECT_EQ(flat.nbnd, 0);

  // Too small a table: 1, before (NTMAX < 2N - NBND - 2) or during the
  // insertion. Without the outside point, 2N - NBND - 2 = 12 - 6 - 2 = 4 is
  // one short of the 5 triangles needed.
  const std::vector<std::pair<f64, f64>> xy6(xy.begin(), xy.begin() + 6);
  EXPECT_EQ(triangulate(xy6, {1, 2, 3, 4, 1}, 3).result, 1);
  PolyRun small = triangulate(xy6, {1, 2, 3, 4, 1}, 4);
  EXPECT_EQ(small.result, 1);
  EXPECT_EQ(small.g.nt, -1);
  EXPECT_EQ(triangulate(xy6, {1, 2, 3, 4, 1}, 5).result, 0);
}

TEST(TriangulateInPolygon, SeveralPartsAreCutOneByOne) {
  // Two separate squares in one list: each is cut as a ring of its own and
  // no separator is read as a point.
  const std::vector<std::pair<f64, f64>> xy = {{0, 0},   {0, 10},  {10, 10}, {10, 0}, {20, 0},
                                               {20, 10}, {30, 10}, {30, 0},  {25, 5}};
  PolyRun r = triangulate(xy, {1, 2, 3, 4, 1, 0, 5, 6, 7, 8, 5});
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(support::valid_tin(r.g));
  EXPECT_NEAR(-total_area2(r.g), 400.0, 1e-9);
  EXPECT_EQ(r.g.nt, 2 + 4);  // the second square holds point 9
  // The outline: two closed rings.
  EXPECT_EQ(r.nbnd, 5 + 1 + 5);
  // Without point 9, 2N - NBND - 2 = 16 - 11 - 2 = 3 passes the first check
  // but the two squares need 4 triangles: the room is checked per ring.
  const std::vector<std::pair<f64, f64>> xy8(xy.begin(), xy.begin() + 8);
  PolyRun small = triangulate(xy8, {1, 2, 3, 4, 1, 0, 5, 6, 7, 8, 5}, 3);
  EXPECT_EQ(small.result, 1);
  EXPECT_EQ(small.g.nt, -1);
  // A hole (a counter-clockwise part) is not cut on its own.
  const std::vector<std::pair<f64, f64>> holed = {{0, 0}, {0, 10}, {10, 10}, {10, 0},
                                                  {4, 4}, {6, 4},  {6, 6},   {4, 6}};
  PolyRun h = triangulate(holed, {1, 2, 3, 4, 1, 0, 5, 6, 7, 8, 5});
  EXPECT_EQ(h.result, 0);
  EXPECT_TRUE(support::valid_tin(h.g));
  EXPECT_NEAR(-total_area2(h.g), 200.0, 1e-9);
}

TEST(TriangulateInPolygon, PointsNotFiniteAreNotInserted) {
  // Square 1..4 (side 10) with two inner points; a point with an infinite or
  // undefined coordinate before, between or after them. Inside the square
  // and inside the hull alike: the TIN of the six finite points,
  // 2 * 6 - 4 - 2 = 6 triangles over the area 100, Delaunay, none naming
  // the point.
  const f64 inf = std::numeric_limits<f64>::infinity(), nan = std::nan("");
  const std::pair<f64, f64> bad[] = {{3, inf}, {3, -inf}, {inf, 3}, {nan, 3}, {3, nan}};
  for (const auto& b : bad) {
    for (i32 at = 4; at <= 6; ++at) {
      std::vector<std::pair<f64, f64>> xy = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {3, 4}, {7, 5}};
      xy.insert(xy.begin() + at, b);
      const i32 q = at + 1;
      for (const bool hull : {false, true}) {
        PolyRun r = triangulate(xy, hull ? V{} : V{1, 2, 3, 4, 1});
        SCOPED_TRACE(::testing::Message() << b.first << " " << b.second << " as point " << q
                                          << (hull ? " hull" : " square"));
        EXPECT_EQ(r.result, 0);
        ASSERT_EQ(r.g.nt, 6);
        EXPECT_TRUE(support::valid_tin(r.g));
        EXPECT_FALSE(support::has_illegal_edge(r.g));
        EXPECT_NEAR(-total_area2(r.g), 200.0, 1e-9);
        std::set<i32> used(r.g.t.begin(), r.g.t.begin() + 3 * r.g.nt);
        EXPECT_EQ(used.size(), 6u);
        EXPECT_EQ(used.count(q), 0u);
        EXPECT_EQ(r.nbnd, 5);
      }
    }
  }
}

TEST(TriangulateInPolygon, PolygonNamingAPointNotFiniteEnclosesNothing) {
  // The square's corner 3 moved to infinity or NaN: no area can be cut.
  // The answer is that of a polygon of zero area (status 0, no triangles,
  // no outline).
  const f64 inf = std::numeric_limits<f64>::infinity();
  for (const std::pair<f64, f64>& c :
       {std::pair<f64, f64>{10, inf}, {inf, 10}, {-inf, -inf}, {std::nan(""), 10}}) {
    PolyRun r = triangulate({{0, 0}, {0, 10}, c, {10, 0}, {4, 5}}, {1, 2, 3, 4, 1});
    EXPECT_EQ(r.result, 0) << c.first << " " << c.second;
    EXPECT_EQ(r.g.nt, 0);
    EXPECT_EQ(r.nbnd, 0);
  }
}

TEST(TriangulateInPolygon, PointsOnOrNearSideLinesLeaveNoFlatOrTurnedTriangle) {
  // Points on one line at steps of the tolerance's order, with a far point
  // on the line: the location test takes a point within twice the tolerance
  // of a side as on it, and the edge split then put it exactly on the line
  // of another side (a triangle of no area) or a rounding step beyond it (a
  // turned one). Each set is taken as found and moved to the other frame
  // (origin <-> national grid). Expected: every triangle exactly clockwise,
  // links those of edge matching, every point a vertex (no two lie within
  // twice the tolerance of each other on both axes) and the triangles'
  // areas adding up to that of the hull, whose corners are named by hand.
  struct Case {
    std::vector<std::pair<f64, f64>> xy;
    V hull;  // clockwise
  };
  const Case cases[] = {
      // x = 0 from y = 0 to y = 2^20, two points beside it and one 0.0001 off.
      {{{0, 0.40000000000000002},
        {0.001, 0.97999999999999998},
        {0, 0.10000000000000001},
        {0, 1048576},
        {0, 0.20000000000000001},
        {0, 0.5},
        {0, 0},
        {-0.10000000000000001, 0.27999999999999997},
        {0, 0.30000000000000004},
        {0.0001, 0.27999999999999997}},
       {7, 8, 4, 2}},
      // y = 5412345.6789 from x = 512345.6789 to 2^20 beyond, one point
      // 10,000 above and one 0.001 below.
      {{{512345.6789, 5412345.6788999997},
        {512345.87890000001, 5412345.6788999997},
        {512345.60889999999, 5422345.6788999997},
        {1560921.6788999999, 5412345.6788999997},
        {512346.44890000002, 5412345.6778999995},
        {512345.97889999999, 5412345.6788999997},
        {512345.77889999998, 5412345.6788999997}},
       {1, 3, 4, 5}},
  };
  constexpr f64 kFine = 0.0001;
  for (const Case& c : cases) {
    const bool national = c.xy[0].first > 1e5;
    for (const bool moved : {false, true}) {
      std::vector<std::pair<f64, f64>> xy = c.xy;
      if (moved)
        for (auto& [x, y] : xy) {
          x += national ? -500000.0 : 500000.0;
          y += national ? -5000000.0 : 5000000.0;
        }
      PolyRun r = triangulate(xy, {}, 0, 0, kFine);
      ASSERT_EQ(r.result, 0) << national << moved;
      Tin& g = r.g;
      for (i32 k = 1; k <= g.nt; ++k) {
        const i32 a = g.T(1, k), b = g.T(2, k), d = g.T(3, k);
        EXPECT_EQ(detail::area2_exact_sign(g.x(a), g.y(a), g.x(b), g.y(b), g.x(d), g.y(d)), -1)
            << national << moved << " triangle " << k << " (" << a << " " << b << " " << d << ")";
      }
      const V t(g.t.begin(), g.t.begin() + 3 * g.nt), nb(g.nb.begin(), g.nb.begin() + 3 * g.nt);
      EXPECT_EQ(nb, support::map_neighbours(t, g.nt)) << national << moved;
      EXPECT_EQ(std::set<i32>(t.begin(), t.end()).size(), xy.size()) << national << moved;
      V ring = c.hull;
      ring.push_back(ring.front());
      const f64 hull_area = -ring_area2(g, ring) / 2.0;
      EXPECT_NEAR(support::total_area(g), hull_area, 1e-8 * hull_area) << national << moved;
    }
  }
}

TEST(TriangulateInPolygon, HullThinnerThanTheToleranceIsCoveredWhole) {
  // Points on x + y = 60, some a few rounding steps off it, and one point
  // 0.003 to the right of (20, 40): a hull thinner than the tolerance, whose
  // long edge from that point takes the points on the line as lying on it.
  // The ring split at them ran out along the line and back, enclosed a
  // third of the hull and cut into a turned triangle; a point went onto the
  // far edge, denting the hull. Expected by hand: the hull (its corners
  // named) covered whole, every triangle exactly clockwise, links of edge
  // matching, the points within twice the tolerance of another one (on
  // both axes) left out as at a vertex and every other point a vertex;
  // both frames, rounding steps applied after the move.
  const HullCase cases[] = {
      // (30, 30) and the point 2 steps above it are one vertex.
      {{{25, 35, 0, 0}, {30, 30, 0, 0}, {30, 30, 0, 2}, {40, 20, 0, -4}, {20.003, 40, 0, 0}},
       {1, 5, 4, 1},
       {1, 2, 4, 5}},
      // 4 and 10 lie 3 and 4 steps below the line, outside the hull's edge
      // from 2 to 1 by the exact signs: 10 is the corner there, and 6, 8, 9
      // go with it; 7 goes with 5.
      {{{20, 40, 0, 0},
        {50, 10, 0, 0},
        {25, 35, 0, 0},
        {31.25, 28.75, -3, 0},
        {30, 30, 0, 0},
        {40, 20, 0, 0},
        {30, 30, 0, 2},
        {40, 20, -1, 0},
        {40, 20, 3, 0},
        {40, 20, 0, -4},
        {20.003, 40, 0, 0}},
       {1, 11, 2, 1},
       {1, 2, 3, 4, 5, 10, 11}},
      // On x + y = 80; 3 lies 2 steps below 2, outside the edge from 4 to 1
      // by the exact signs: 3 is the corner there, and 2 goes with it.
      {{{37.5, 42.5, 0, 0},
        {70, 10, 0, 0},
        {70, 10, 0, -2},
        {80, 0, 0, 0},
        {40, 40, 0, 0},
        {60, 20, 0, 0},
        {37.503, 42.5, 0, 0}},
       {1, 7, 4, 1},
       {1, 3, 4, 5, 6, 7}},
  };
  for (const HullCase& c : cases) expect_hull_covered(c);
}

TEST(TriangulateInPolygon, SliverHullBesideAVerticalLineIsCoveredWhole) {
  // Points on a vertical line, some a few rounding steps right of it, and
  // one point 0.003 to the right: a hull 0.003 wide whose long edge lies
  // within the tolerance of the points on the line. The ring split at them
  // ran up the line and back; its triangulation held a triangle of no area
  // (three points of the line) or left the hull's upper part uncovered and
  // its points out of the TIN (status 0). Expected by hand: the hull (its corners
  // named) covered whole, every triangle exactly clockwise, links of edge
  // matching, the points within twice the tolerance of an earlier one (on
  // both axes) left out as at a vertex and every other point a vertex;
  // both frames, rounding steps applied after the move.
  const HullCase cases[] = {
      // x = 10: 9 goes with 3, 10 with 4, 11 with 2, 12 with 1.
      {{{10, 50, 0, 0},
        {10, 90, 0, 0},
        {10, 80, 0, 0},
        {10, 70, 0, 0},
        {10, 77.5, 0, 4},
        {10, 60, 4, 0},
        {10, 40, 2, 0},
        {10, 53.75, 0, -2},
        {10, 80, 2, 0},
        {10, 70, 0, 0},
        {10, 90, 0, 0},
        {10, 50, 0, 0},
        {10.003, 50, 0, 0}},
       {1, 2, 13, 7, 1},
       {1, 2, 3, 4, 5, 6, 7, 8, 13}},
      // The same on the line exactly: no triangle of no area, but the
      // hull's upper part was left uncovered and (10, 80), (10, 77.5) and
      // (10, 90) out of the TIN.
      {{{10, 50, 0, 0},
        {10, 90, 0, 0},
        {10, 80, 0, 0},
        {10, 70, 0, 0},
        {10, 77.5, 0, 0},
        {10, 60, 0, 0},
        {10, 40, 0, 0},
        {10, 53.75, 0, 0},
        {10, 80, 0, 0},
        {10, 70, 0, 0},
        {10, 90, 0, 0},
        {10, 50, 0, 0},
        {10.003, 50, 0, 0}},
       {7, 2, 13, 7},
       {1, 2, 3, 4, 5, 6, 7, 8, 13}},
      // x = 20: 3, 5 and 7 go with 1, 8 with 4.
      {{{20, 50, 0, 0},
        {20, 90, 0, 0},
        {20, 50, 0, 0},
        {20, 80, -3, 0},
        {20, 50, 3, 0},
        {20, 85, 0, 0},
        {20, 50, 0, 0},
        {20, 80, 2, 0},
        {20, 73.75, 0, 0},
        {20, 60, 0, 0},
        {20.003, 50, 0, 0}},
       {4, 2, 11, 1, 4},
       {1, 2, 4, 6, 9, 10, 11}},
      // On x + y = 90, (50, 40) 3 and (48.75, 41.25) 4 steps left of the
      // line and (40, 50) with a point 1 step below it: the hull (40, 50)
      // (40.003, 50) (80, 10), 0.06, was cut to a quarter of it with every
      // triangle clockwise and every point kept (the TIN in two pieces).
      // Which point of the pair at (40, 50) stays differs by frame: the
      // vertex set is not checked.
      {{{40, 50, 0, 0},
        {50, 40, 0, 0},
        {70, 20, 0, 0},
        {50, 40, -3, 0},
        {80, 10, 0, -3},
        {50, 40, 0, 0},
        {40, 50, 0, -1},
        {50, 40, -3, 0},
        {48.75, 41.25, -4, 0},
        {56.25, 33.75, 0, 0},
        {40.003, 50, 0, 0}},
       {1, 11, 5, 1},
       {}},
      // On x + y = 160, (80, 80) 4 steps above the line, (60, 100) with a
      // point 1 step below it: (71.25, 88.75) lies within the tolerance of
      // the edge (60.003, 100) (80, 80) and, a hair inside, of the edge
      // (78.75, 81.25) (60, 100): made a vertex of both, it pinched the ring,
      // and the TIN fell into two pieces with the hull between them
      // (0.013 of 0.06) uncovered. (60, 100) goes with the point below it.
      {{{60, 100, 0, 0},
        {78.75, 81.25, 0, 0},
        {71.25, 88.75, 0, 0},
        {80, 80, 0, 4},
        {40, 120, 1, 0},
        {60, 100, 0, -1},
        {60.003, 100, 0, 0}},
       {5, 7, 4, 2, 6, 5},
       {2, 3, 4, 5, 6, 7}},
  };
  for (const HullCase& c : cases) expect_hull_covered(c);
}

TEST(TriangulateInPolygon, SplitRingOfNoAreaInAHullOfSomeIsCoveredWhole) {
  // The hull (0, 0.0002) (12, 6.0002) (5, 2.5) encloses 0.0012 (half of
  // |12 * 2.4998 - 6 * 5|), more than the tolerance. (5, 2.5002) lies on
  // the line from (0, 0.0002) to (12, 6.0002) (a hair inside it, by the
  // exact sign, at the origin) and the corner (5, 2.5) has a twin:
  // split at the points, the ring ran out along the long edge and back,
  // enclosed nothing, and the whole set was answered as one of zero area
  // (no triangle, every point left out). Expected by hand: status 0, the
  // hull covered, every triangle exactly clockwise, each point a vertex or
  // within twice the tolerance of one (on both axes); both frames.
  const std::vector<Stepped> pts = {
      {5, 2.5, 0, 0}, {12, 6.0002, 0, 0}, {5, 2.5002, 0, 0}, {0, 0.0002, 0, 0}, {5, 2.5, 0, 0}};
  for (const auto& [x0, y0] : {std::pair{0.0, 0.0}, std::pair{500000.0, 5000000.0}}) {
    const std::string what = x0 > 0 ? "moved" : "origin";
    PolyRun r = triangulate(placed(pts, x0, y0), {});
    ASSERT_EQ(r.result, 0) << what;
    Tin& g = r.g;
    ASSERT_GE(g.nt, 1) << what;
    expect_exact_tin(g, what);
    // At national grid the coordinates round by up to 4.7e-10 (half a step
    // at 5e6): the hull's area by up to about its perimeter (27) times that.
    EXPECT_NEAR(local_area(g), 0.0012, 2e-8) << what;
    const std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
    for (const i32 v : {2, 4}) EXPECT_EQ(used.count(v), 1U) << what << " corner " << v;
    expect_each_point_near_a_vertex(g, 5, what);
  }
}

TEST(TriangulateInPolygon, HullCutToUnderHalfIsMadeAgain) {
  // Points on y = x / 2, some 0.0002 off it: hulls 0.0045 and 0.0048 (by
  // the shoelace formula over the corners named), thinner than the
  // tolerance. The ring split at the points ran out along the long edges
  // and back; its triangles, every one clockwise and in one piece with no
  // point lost, covered under half the hull (0.0022 of 0.0045 at the
  // origin, 0.00235 of 0.0048 moved). Points moved onto the hull's edges
  // within the tolerance may dent it, but such a cover is the folded ring,
  // and the hull ring as built is cut instead. Expected: status 0, an exact
  // TIN, at least half the hull covered, each point a vertex or within
  // twice the tolerance of one (on both axes); both frames.
  struct Case {
    std::vector<Stepped> pts;
    V hull;
  };
  const Case cases[] = {
      {{{16, 8.0002, 0, 0},
        {4, 2, 0, 0},
        {3, 1.5002, 0, 0},
        {11, 5.4998, 0, 0},
        {11, 5.5, 0, 0},
        {15, 7.5, 0, 0},
        {5, 2.5, 0, 0},
        {20, 10, 0, 0},
        {20, 10, 0, 0}},
       {3, 1, 8, 4, 2, 3}},
      {{{11, 5.5, 0, 0},
        {17, 8.4998, 0, 0},
        {9, 4.5, 0, 0},
        {18, 8.9999, 0, 0},
        {0, 0.0002, 0, 0},
        {5, 2.4998, 0, 0},
        {14, 7, 0, 0},
        {9, 4.5002, 0, 0}},
       {5, 8, 4, 2, 6, 5}},
  };
  for (const Case& c : cases) {
    for (const auto& [x0, y0] : {std::pair{0.0, 0.0}, std::pair{500000.0, 5000000.0}}) {
      const std::string what =
          std::to_string(c.pts.size()) + " points" + (x0 > 0 ? " moved" : " origin");
      PolyRun r = triangulate(placed(c.pts, x0, y0), {});
      ASSERT_EQ(r.result, 0) << what;
      Tin& g = r.g;
      expect_exact_tin(g, what);
      const f64 hull_area = local_ring_area(g, c.hull);
      EXPECT_GE(local_area(g), 0.5 * hull_area) << what;
      expect_each_point_near_a_vertex(g, g.npoints(), what);
    }
  }
}

}  // namespace tarvik::test_tin_construct_polygon_tri
