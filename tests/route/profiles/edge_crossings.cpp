// Crossings of route elements with triangle edges: the indexed walks give
// the scans' edge lists and end triangles, on random Delaunay TINs and on a
// lattice where elements run along edges and through vertices; the profile
// rows' sort by station agrees with the exchange sort, ties included; the
// crossing rows lie on the element and carry the plane's height.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "route/profiles/edge_crossings.hpp"
#include "route/profiles/route_profile.hpp"
#include "route/profiles/tri_grid.hpp"
#include "support/corpus.hpp"
#include "support/delaunay_tin.hpp"
#include "support/tin.hpp"

namespace tarvik::test_route_profiles_edge_crossings {

namespace {

using tarvik::f64;
using tarvik::i32;

f64 plane(f64 x, f64 y) { return 0.5 * x - 0.25 * y + 3.0; }

struct Walked {
  std::vector<i32> ew;
  i32 ne = 0, t1 = 0, t2 = 0, fail = 0;
  bool operator==(const Walked& o) const {
    return ne == o.ne && t1 == o.t1 && t2 == o.t2 && fail == o.fail &&
           std::equal(ew.begin(), ew.begin() + 2 * ne, o.ew.begin());
  }
};

TEST(route_profiles, indexed_walks_equal_the_scans) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<f64> u(-10.0, 110.0);
  for (const bool lattice : {false, true}) {
    std::vector<f64> xy;
    if (lattice) {
      for (i32 i = 0; i <= 20; ++i)
        for (i32 j = 0; j <= 20; ++j) xy.insert(xy.end(), {5.0 * i, 5.0 * j});
    } else {
      xy = support::uniform_cloud(800, 100.0, 3).xy;
    }
    const support::Tin g = support::delaunay_tin(xy, plane, 0, 0);
    tarvik::ProfileTriGrid grid;
    ASSERT_TRUE(grid.build(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, 0.0));
    for (i32 k = 0; k < 120; ++k) {
      // On the lattice, ends on lattice points: elements along edges and
      // through vertices.
      f64 x1 = u(gen), y1 = u(gen), x2 = u(gen), y2 = u(gen), xv = u(gen), yv = u(gen);
      if (lattice) {
        for (f64* c : {&x1, &y1, &x2, &y2}) *c = 5.0 * std::round(*c / 5.0);
        if (k % 3 == 0) y2 = y1;
      }
      const i32 cap = k % 10 == 0 ? 7 : 20000;
      for (i32 kind = 1; kind <= 3; ++kind) {
        Walked a, b;
        a.ew.assign(2 * cap, 0), b.ew.assign(2 * cap, 0);
        const f64 cx = (x1 + x2) / 2 + (y2 - y1), cy = (y1 + y2) / 2 - (x2 - x1);
        const f64 R = (k % 2 ? 1.0 : -1.0) * tarvik::PLN_DIST(cx, cy, x1, y1);
        if (kind == 1) {
          tarvik::GPR_LINE_EDGE_CROSSINGS(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1, y1, x2, y2,
                                          0.001, a.ew.data(), a.ne, cap, a.t1, a.t2, a.fail, &grid);
          tarvik::GPR_LINE_EDGE_CROSSINGS_plain(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1, y1, x2,
                                                y2, 0.001, b.ew.data(), b.ne, cap, b.t1, b.t2,
                                                b.fail);
        } else if (kind == 2) {
          tarvik::GPR_ARC_EDGE_CROSSINGS(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1, y1, x2, y2, cx,
                                         cy, R, 0.001, a.ew.data(), a.ne, cap, a.t1, a.t2, a.fail,
                                         &grid);
          tarvik::GPR_ARC_EDGE_CROSSINGS_plain(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1, y1, x2,
                                               y2, cx, cy, R, 0.001, b.ew.data(), b.ne, cap, b.t1,
                                               b.t2, b.fail);
        } else {
          tarvik::GPR_CLOTHOID_EDGE_CROSSINGS(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1, y1, x2,
                                              y2, xv, yv, 0.001, a.ew.data(), a.ne, cap, a.t1,
                                              a.t2, a.fail, &grid);
          tarvik::GPR_CLOTHOID_EDGE_CROSSINGS_plain(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1,
                                                    y1, x2, y2, xv, yv, 0.001, b.ew.data(), b.ne,
                                                    cap, b.t1, b.t2, b.fail);
        }
        EXPECT_TRUE(a == b) << "element " << k << " kind " << kind;
      }
    }
  }
}

// The grid must take a surveyed terrain's triangles (a jittered lattice,
// whose boxes straddle cell borders), or every walk and height falls back
// to scanning the whole table.
TEST(route_profiles, triangle_grid_takes_a_jittered_lattice) {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<f64> jit(-0.3, 0.3);
  std::vector<f64> xy;
  for (i32 j = 0; j < 80; ++j)
    for (i32 i = 0; i < 80; ++i) xy.insert(xy.end(), {10.0 * (i + jit(gen)), 10.0 * (j + jit(gen))});
  const support::Tin g = support::delaunay_tin(xy, plane, 0, 0);
  for (const f64 margin : {0.0, 3e-4}) {
    tarvik::ProfileTriGrid grid;
    ASSERT_TRUE(grid.build(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, margin)) << margin;
    // A box of one square metre meets a handful of triangles, not the table.
    const i32 n = grid.in_box(400.0, 400.0, 401.0, 401.0);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 40);
  }
}

TEST(route_profiles, line_crossing_rows_lie_on_the_line_with_the_plane_height) {
  const support::Tin g = support::delaunay_tin(support::uniform_cloud(400, 100.0, 5).xy, plane, 0, 0);
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<f64> u(5.0, 95.0);
  for (i32 k = 0; k < 50; ++k) {
    const f64 x1 = u(gen), y1 = u(gen), x2 = u(gen), y2 = u(gen);
    std::vector<i32> ew(2 * 4000);
    i32 ne = 0, t1 = 0, t2 = 0, fail = 0;
    tarvik::GPR_LINE_EDGE_CROSSINGS_plain(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, x1, y1, x2, y2,
                                          0.001, ew.data(), ne, 4000, t1, t2, fail);
    ASSERT_EQ(fail, 0);
    EXPECT_GT(t1, 0);
    EXPECT_GT(t2, 0);
    // Relative to P1, as the profile works.
    f64 k1 = 0, kb = 0, la = 0, lb = 0, lc = 0;
    tarvik::PLN_LINE_KB(0, 0, x2 - x1, y2 - y1, k1, kb);
    tarvik::PLN_LINE_ABC(0, 0, x2 - x1, y2 - y1, la, lb, lc);
    std::vector<f64> rows(4 * 4000);
    i32 nprof = 0;
    tarvik::GPR_LINE_CROSSING_ROWS(g.pt.data(), 3, 1, 2, 3, ew.data(), ne, 0, 0, x2 - x1, y2 - y1,
                                   0.001, k1, kb, la, lb, lc, rows.data(), nprof, 4000, fail, x1, y1);
    ASSERT_EQ(fail, 0);
    const f64 len = std::hypot(x2 - x1, y2 - y1);
    for (i32 r = 0; r < nprof; ++r) {
      const f64 x = rows[4 * r], y = rows[4 * r + 1], s = rows[4 * r + 3];
      EXPECT_NEAR(x, x1 + (x2 - x1) * s / len, 1e-6);
      EXPECT_NEAR(y, y1 + (y2 - y1) * s / len, 1e-6);
      EXPECT_NEAR(rows[4 * r + 2], plane(x, y), 1e-6);
    }
  }
}

TEST(route_profiles, station_sort_equals_the_exchange_sort) {
  std::mt19937_64 gen(3);
  for (const i32 n : {5, 60, 400}) {
    for (const bool ties : {false, true}) {
      std::vector<f64> rows(4 * n);
      for (i32 k = 0; k < n; ++k) {
        const f64 s = ties ? static_cast<f64>(gen() % 20) : static_cast<f64>(gen() % 100000) / 7.0;
        // Equal stations with equal rows (a vertex met through several
        // edges), and now and then with different ones.
        rows[4 * k] = ties && gen() % 4 == 0 ? static_cast<f64>(k) : s;
        rows[4 * k + 1] = 2 * s;
        rows[4 * k + 2] = 3 * s;
        rows[4 * k + 3] = s;
      }
      std::vector<f64> a = rows, b = rows;
      tarvik::GPR_SORT_ROWS_BY_STATION(a.data(), 1, n);
      tarvik::PTB_SORT_ROWS(b.data(), 4, 1, n, 1, 4, 4);
      EXPECT_EQ(a, b) << n << " " << ties;
    }
  }
}

TEST(route_profiles, drop_equal_stations_keeps_the_first_of_a_run) {
  std::vector<f64> rows;
  for (const f64 s : {0.0, 1.0, 1.0005, 1.0009, 2.0, 2.0})
    rows.insert(rows.end(), {s, 0.0, 0.0, s});
  i32 nprof = 6;
  tarvik::GPR_DROP_EQUAL_STATIONS(rows.data(), 1, 6, nprof, 0.001);
  ASSERT_EQ(nprof, 3);
  EXPECT_EQ(rows[3], 0.0);
  EXPECT_EQ(rows[7], 1.0);
  EXPECT_EQ(rows[11], 2.0);
}

}  // namespace

}  // namespace tarvik::test_route_profiles_edge_crossings
