// Deleting a point: the star, its hole and the renumbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "support/tin.hpp"
#include "tin/edit/crossing_tris.hpp"
#include "tin/edit/delete_point.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_delete_point {

using support::Tin;

namespace {

struct Result {
  i32 rc = -9;
  std::vector<i32> old = std::vector<i32>(3 * kStarCap, -5),
                   nw = std::vector<i32>(3 * kStarCap, -5),
                   moves = std::vector<i32>(2 * kStarCap, -5);
  i32 nold = -1, nnew = -1, nmoves = -1;
  std::vector<i32> old_cols() const { return {old.begin(), old.begin() + 3 * nold}; }
  std::vector<i32> new_cols() const { return {nw.begin(), nw.begin() + 3 * nnew}; }
  std::vector<i32> move_rows() const { return {moves.begin(), moves.begin() + 2 * nmoves}; }
};

Result del(Tin& g, i32 v) {
  Result r;
  i32 n = g.npoints(), nt = g.nt;
  r.rc = TIN_DELETE_POINT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n, g.t.data(), g.nb.data(), nt, v,
                          r.old.data(), r.nold, r.nw.data(), r.nnew, r.moves.data(), r.nmoves);
  g.nt = nt;
  g.pt.resize(3 * static_cast<size_t>(n));
  g.fl.resize(n);
  return r;
}

// v holds a closed star: each triangle at v is linked across both of its
// edges at v.
bool interior(const Tin& g, i32 v) {
  bool any = false;
  for (i32 t = 1; t <= g.nt; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (g.T(k, t) == v) {
        any = true;
        if (g.NB(k % 3 + 1, t) == 0 || g.NB((k + 1) % 3 + 1, t) == 0) return false;
      }
  return any;
}

// No edge of one triangle meets an edge of another apart from shared points.
i32 crossings(const Tin& g) {
  std::vector<i32> t(g.t.begin(), g.t.begin() + 3 * g.nt);
  return TED_MARK_CROSSING_TRIANGLES_plain(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, t.data(), g.nt);
}

}  // namespace

TEST(DeletePoint, InteriorVertexOfDegreeSix) {
  Tin g = support::grid3();
  g.link();
  const Tin before = g;
  const Result r = del(g, 5);
  ASSERT_EQ(r.rc, 0);
  // Six triangles out, four in; point 9 now numbered 5.
  EXPECT_EQ(r.nold, 6);
  EXPECT_EQ(r.nnew, 4);
  EXPECT_EQ(g.nt, 6);
  EXPECT_EQ(g.npoints(), 8);
  EXPECT_EQ(g.x(5), 20.0);
  EXPECT_EQ(g.y(5), 20.0);
  support::expect_valid_tin(g);
  EXPECT_EQ(crossings(g), 0);
  EXPECT_DOUBLE_EQ(support::total_area(g), 400.0);
  for (i32 k = 1; k <= 3 * g.nt; ++k) EXPECT_LE(g.t[k - 1], 8);
  // OLD is the star in table order (triangles 1, 2, 4, 5, 7, 8), naming the
  // deleted point by 9 and the former point 9 by 5.
  EXPECT_EQ(r.old_cols(), (std::vector<i32>{1, 9, 2, 1, 4, 9, 2, 9, 6, 4, 8, 9, 9, 5, 6, 9, 8, 5}));
  // The new triangles are the last four, as NEW lists them.
  EXPECT_EQ(r.new_cols(), std::vector<i32>(g.t.begin() + 6, g.t.begin() + 18));
  // The hexagon 1 2 6 5 8 4 is convex: its fill is Delaunay.
  Tin fill;
  fill.pt = g.pt;
  for (i32 i = 0; i < 4; ++i) fill.add_tri(r.nw[3 * i], r.nw[3 * i + 1], r.nw[3 * i + 2]);
  EXPECT_TRUE(support::empty_circles(fill));
  (void)before;
}

TEST(DeletePoint, MovesOfTheDeletedStar) {
  // A star {3, 7} in a table of 8: slot 3 holds the former triangle 8, slot
  // 7 no triangle of the former table.
  Tin g = support::grid3();
  g.link();
  std::vector<i32> list = {3, 7}, moves(4, -1);
  i32 nt = 8, nmoves = 0;
  TIN_DELETE_STAR(g.t.data(), nt, g.nb.data(), list.data(), 2, moves.data(), nmoves);
  EXPECT_EQ(nt, 6);
  EXPECT_EQ(nmoves, 2);
  EXPECT_EQ(moves, (std::vector<i32>{7, 0, 3, 8}));
  // Chains of moves: slot 5 took 9, slot 2 then took what lay in 9's place.
  std::vector<i32> chain = {9, 10, 5, 9, 2, 5};
  TIN_COLLAPSE_MOVES(chain.data(), 3);
  EXPECT_EQ(chain, (std::vector<i32>{9, 0, 5, 0, 2, 10}));
}

TEST(DeletePoint, CornersEdgesAndTheLastPoint) {
  // A convex corner with two triangles: one new triangle across the chord.
  {
    Tin g = support::grid3();
    g.link();
    const Result r = del(g, 1);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.nold, 2);
    EXPECT_EQ(r.nnew, 1);
    EXPECT_EQ(g.nt, 7);
    support::expect_valid_tin(g);
    EXPECT_DOUBLE_EQ(support::total_area(g), 350.0);
    // Point 9 took the number 1; the new triangle is 2 5 4 clockwise.
    std::vector<i32> nt3 = r.new_cols();
    std::rotate(nt3.begin(), std::find(nt3.begin(), nt3.end(), 2), nt3.end());
    EXPECT_EQ(nt3, (std::vector<i32>{2, 4, 5}));
  }
  // The last point of the table: no renumbering.
  {
    Tin g = support::grid3();
    g.link();
    const Result r = del(g, 9);
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(g.npoints(), 8);
    EXPECT_EQ(r.nnew, 1);
    support::expect_valid_tin(g);
    EXPECT_DOUBLE_EQ(support::total_area(g), 350.0);
  }
  // A point on a straight stretch of the outline: area kept.
  {
    Tin g = support::grid3();
    g.link();
    ASSERT_EQ(del(g, 2).rc, 0);
    support::expect_valid_tin(g);
    EXPECT_DOUBLE_EQ(support::total_area(g), 400.0);
  }
  // A point of no triangle: 1, nothing changed.
  {
    Tin g = support::grid3();
    g.add_point(50, 50);
    g.link();
    const Tin before = g;
    const Result r = del(g, 10);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(g.t, before.t);
    EXPECT_EQ(g.pt, before.pt);
    EXPECT_EQ(r.nold, 0);
  }
}

TEST(DeletePoint, InnerCornerOfAnLShapeFillsTheNotch) {
  // The 3 x 3 grid without its top right square: deleting the inner corner
  // 5 fills the pentagon 6 2 1 4 8 (area 250) where the star had 200.
  Tin g = support::grid3();
  g.nt = 6;
  g.link();
  const Result r = del(g, 5);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.nold, 4);
  EXPECT_EQ(r.nnew, 3);
  support::expect_valid_tin(g);
  EXPECT_DOUBLE_EQ(support::total_area(g), 350.0);
}

TEST(DeletePoint, OutlineVertexWithCollinearNeighbours) {
  // 1 (0,0) 2 (10,0) 3 (20,0) 4 (10,10) 5 (10,-5): deleting 5 leaves the
  // ring 1 2 3 of no area: its two triangles go without a fill.
  Tin g;
  for (const auto& p :
       std::vector<std::array<double, 2>>{{0, 0}, {10, 0}, {20, 0}, {10, 10}, {10, -5}})
    g.add_point(p[0], p[1]);
  g.add_tri(1, 4, 2);
  g.add_tri(2, 4, 3);
  g.add_tri(1, 2, 5);
  g.add_tri(2, 3, 5);
  g.link();
  const Result r = del(g, 5);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.nnew, 0);
  EXPECT_EQ(g.nt, 2);
  support::expect_valid_tin(g);
  EXPECT_DOUBLE_EQ(support::total_area(g), 100.0);
  // A corner whose neighbours bend towards it: the ring is not clockwise,
  // the corner's triangles go without a fill.
  Tin c;
  for (const auto& p : std::vector<std::array<double, 2>>{{0, 0}, {10, 0}, {2, 2}, {0, 10}})
    c.add_point(p[0], p[1]);
  c.add_tri(1, 4, 3);
  c.add_tri(1, 3, 2);
  c.link();
  EXPECT_EQ(del(c, 1).rc, 0);
  EXPECT_EQ(c.nt, 0);
}

TEST(DeletePoint, HoleTooLargeToFillChangesNothing) {
  // A wheel of 60 triangles: the hole would need more than 100 triangles
  // with its frame, so the deletion is refused with everything unchanged.
  Tin g;
  const i32 m = 60;
  g.add_point(0, 0);
  for (i32 i = 0; i < m; ++i)
    g.add_point(10 * std::cos(2 * M_PI * i / m), 10 * std::sin(2 * M_PI * i / m));
  for (i32 i = 0; i < m; ++i) g.add_tri(1, 2 + (i + 1) % m, 2 + i);
  g.link();
  support::expect_valid_tin(g);
  const Tin before = g;
  const Result r = del(g, 1);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(g.t, before.t);
  EXPECT_EQ(g.nb, before.nb);
  EXPECT_EQ(g.pt, before.pt);
  EXPECT_EQ(r.nold, 0);
}

TEST(DeletePoint, TinStaysValidAndKeepsInteriorArea) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> j(-2.0, 2.0);
  Tin g = support::grid(10, 8, 10.0);
  for (i32 v = 1; v <= g.npoints(); ++v) {
    const bool border = g.x(v) == 0 || g.x(v) == 100 || g.y(v) == 0 || g.y(v) == 80;
    if (!border) g.x(v) += j(rng), g.y(v) += j(rng);
  }
  g.link();
  for (i32 step = 0; step < 40; ++step) {
    const i32 v = 1 + static_cast<i32>(rng() % g.npoints());
    const bool inside = interior(g, v);
    const f64 area = support::total_area(g);
    const i32 n = g.npoints();
    const Result r = del(g, v);
    ASSERT_TRUE(r.rc == 0 || r.rc == 1) << "step " << step;
    if (inside) {
      EXPECT_EQ(r.rc, 0) << "step " << step;
    }
    ASSERT_TRUE(support::valid_tin(g)) << "step " << step;
    ASSERT_EQ(crossings(g), 0) << "step " << step;
    if (r.rc != 0) continue;
    EXPECT_EQ(g.npoints(), n - 1);
    for (i32 k = 1; k <= 3 * g.nt; ++k) ASSERT_LE(g.t[k - 1], n - 1);
    if (inside) {
      EXPECT_NEAR(support::total_area(g), area, 1e-9 * area) << "step " << step;
    }
  }
}

}  // namespace tarvik::test_tin_edit_delete_point
