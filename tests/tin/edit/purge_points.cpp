// Purging the points that no triangle and no line uses.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/fast_plain.hpp"
#include "tin/edit/purge_points.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_purge_points {

namespace {

// Tables of one purge call; point p has the coordinates (p, 10 p).
struct Tables {
  std::vector<f64> pt;
  i32 n = 0;
  std::vector<i32> t;
  std::vector<i32> la, pa, lb, pb;
  i32 npa = 0, npb = 0, status = -7;

  explicit Tables(i32 points) : n(points) {
    for (i32 p = 1; p <= points; ++p) pt.insert(pt.end(), {f64(p), 10.0 * p});
  }
  i32 nt() const { return static_cast<i32>(t.size() / 3); }
  void purge(bool plain = false) {
    npa = static_cast<i32>(pa.size() / 2);
    npb = static_cast<i32>(pb.size() / 2);
    auto run = plain ? TIN_PURGE_POINTS_plain : TIN_PURGE_POINTS;
    run(pt.data(), 2, n, t.data(), nt(), la.data(), static_cast<i32>(la.size()), pa.data(), npa,
        lb.data(), static_cast<i32>(lb.size()), pb.data(), npb, status);
  }
  f64 x(i32 p) const { return pt[2 * (p - 1)]; }
};

}  // namespace

TEST(PurgePoints, UnusedPointsTakeTheLastOne) {
  // Points 2 and 5 of 6 are used by nothing: 6 moves to 2, then 5 (the last
  // one by then) is dropped.
  Tables g(6);
  g.t = {1, 6, 3, 3, 6, 4};
  g.la = {6, 1, 0, 4, 6};
  g.pa = {1, 2, 4, 5};
  g.lb = {3, 6};
  g.pb = {1, 2};
  g.purge();
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.n, 4);
  EXPECT_EQ(g.t, (std::vector<i32>{1, 2, 3, 3, 2, 4}));
  EXPECT_EQ(g.la, (std::vector<i32>{2, 1, 0, 4, 2}));
  EXPECT_EQ(g.lb, (std::vector<i32>{3, 2}));
  EXPECT_EQ(g.x(2), 6.0);  // the column of point 6, both rows
  EXPECT_EQ(g.pt[3], 60.0);
  EXPECT_EQ(g.pa, (std::vector<i32>{1, 2, 4, 5}));
  EXPECT_EQ(g.npa, 2);
}

TEST(PurgePoints, UsedPointsStay) {
  // Every point used (3 only by a line list): nothing moves, the part
  // tables are not rebuilt even when they are stale.
  Tables g(4);
  g.t = {1, 2, 4};
  g.la = {3};
  g.pa = {7, 9};
  g.purge();
  EXPECT_EQ(g.status, 0);
  EXPECT_EQ(g.n, 4);
  EXPECT_EQ(g.pa, (std::vector<i32>{7, 9}));
  // A point named only by a negated mark in a list is not used; the last
  // point, used by nothing, is dropped without a copy.
  Tables h(5);
  h.t = {1, 2, 3};
  h.la = {-4, 3};
  h.purge();
  EXPECT_EQ(h.n, 3);
  EXPECT_EQ(h.la, (std::vector<i32>{-4, 3}));
  EXPECT_EQ(h.x(3), 3.0);
}

TEST(PurgePoints, NegatedReferencesFollowTheMovedPoint) {
  // Point 1 is unused; the last point 4 moves into it. Its references in a
  // deleted triangle (-4) and as a list mark (-4) follow it, so that no
  // reference is left beyond the shrunken table.
  Tables g(4);
  g.t = {2, 3, 4, -4, 2, 3};
  g.la = {-4, 2, 3};
  g.purge();
  EXPECT_EQ(g.n, 3);
  EXPECT_EQ(g.t, (std::vector<i32>{2, 3, 1, -1, 2, 3}));
  EXPECT_EQ(g.la, (std::vector<i32>{-1, 2, 3}));
}

TEST(PurgePoints, PartTableThatNoLongerFits) {
  // The part table of LA had one part but the list holds two: rebuilding it
  // with room for one fails with 1; LB's table fits.
  Tables g(5);
  g.t = {1, 2, 3};
  g.la = {1, 2, 0, 3, 4};
  g.pa = {1, 2};
  g.purge();
  EXPECT_EQ(g.n, 4);
  EXPECT_EQ(g.status, 1);
  Tables h(5);
  h.t = {1, 2, 3};
  h.lb = {1, 2, 0, 3, 4};
  h.pb = {1, 2};
  h.purge();
  EXPECT_EQ(h.status, 2);
}

TEST(PurgePoints, UseCountsAgreeWithThePlainScan) {
  std::mt19937 rng(15);
  for (i32 round = 0; round < 40; ++round) {
    const i32 n = 1 + static_cast<i32>(rng() % 60);
    Tables g(n);
    std::uniform_int_distribution<i32> pick(1, n);
    const i32 nt = static_cast<i32>(rng() % 12);
    for (i32 i = 0; i < 3 * nt; ++i) g.t.push_back(pick(rng));
    if (nt > 0 && rng() % 2) g.t[0] = -g.t[0];
    for (i32 i = static_cast<i32>(rng() % 10); i > 0; --i) {
      const i32 e = pick(rng);
      g.la.push_back(rng() % 4 == 0 ? -e : (rng() % 5 == 0 ? 0 : e));
    }
    for (i32 i = static_cast<i32>(rng() % 6); i > 0; --i) g.lb.push_back(pick(rng));
    g.pa = {1, static_cast<i32>(g.la.size()), 0, 0, 0, 0};
    Tables h = g;
    g.purge(false);
    h.purge(true);
    EXPECT_EQ(g.n, h.n);
    EXPECT_EQ(g.status, h.status);
    EXPECT_EQ(g.t, h.t);
    EXPECT_EQ(g.la, h.la);
    EXPECT_EQ(g.lb, h.lb);
    EXPECT_EQ(g.pa, h.pa);
    EXPECT_EQ(g.npa, h.npa);
    EXPECT_TRUE(support::same_bits(g.pt, h.pt));
  }
}

}  // namespace tarvik::test_tin_edit_purge_points
