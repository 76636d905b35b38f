// Delaunay triangulation from an auxiliary rectangle in bucket order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/tin.hpp"
#include "tin/construct/aux_insert.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/grid_record.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_aux_insert {

namespace {

using support::Tin;

// The points of xy (x, y pairs) in the TIN holder with room for the four
// corners, the triangle tables sized to ntmax, and the bucket index.
struct Tri {
  Tin g;
  std::vector<i32> cell, next;
  f64 G[12] = {};
  i32 n = 0, ntmax = 0;

  explicit Tri(const std::vector<f64>& xy, i32 cap = -1) {
    n = static_cast<i32>(xy.size() / 2);
    for (i32 i = 0; i < n; ++i) g.add_point(xy[2 * i], xy[2 * i + 1]);
    for (i32 i = 0; i < 4; ++i) g.add_point(0.0, 0.0);
    ntmax = cap >= 0 ? cap : 2 * n + 10;
    g.reserve_tris(std::max(ntmax, 1));
  }
  void index() {
    const i32 ncell = n + 10;
    cell.assign(ncell, 0);
    next.assign(n, 0);
    TIN_BUILD_POINT_INDEX(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, 0, n, g.fl.data(), cell.data(),
                          ncell, next.data(), G);
  }
  void no_boundary() {
    TIN_TRIANGULATE_NO_BOUNDARY(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n, g.fl.data(), g.t.data(),
                                g.nb.data(), g.nt, ntmax, cell.data(), next.data(), G);
  }
  // The corners and start triangles with every point taking part; returns
  // the point count after the call.
  i32 start() {
    i32 n4 = n;
    TIN_TRIANGULATE_START(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n4, g.fl.data(), g.t.data(),
                          g.nb.data(), g.nt, ntmax, cell.data(), next.data(), G);
    return n4;
  }
  // Corners and start triangles only (every point held back for the call).
  void start_only() {
    std::vector<i8> keep = g.fl;
    std::fill(g.fl.begin(), g.fl.begin() + n, i8{-1});
    start();
    std::copy(keep.begin(), keep.begin() + n, g.fl.begin());
  }
  // The insertion of every point, by the fast location or by the ordered
  // search of the plain reference.
  void insert_all(bool fast) {
    if (fast)
      TIN_INSERT_ALL_POINTS(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n, g.fl.data(), g.t.data(),
                            g.nb.data(), g.nt, ntmax, cell.data(), next.data(), G);
    else
      TIN_INSERT_ALL_POINTS_plain(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, n, g.fl.data(),
                                  g.t.data(), g.nb.data(), g.nt, ntmax, cell.data(), next.data(),
                                  G);
  }
};

std::vector<f64> uniform(i32 n, unsigned seed, f64 w = 1000.0, f64 h = 1000.0) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> ux(0.0, w), uy(0.0, h);
  std::vector<f64> xy;
  for (i32 i = 0; i < n; ++i) {
    const f64 x = ux(gen);
    xy.push_back(x);
    xy.push_back(uy(gen));
  }
  return xy;
}

std::vector<f64> lattice(i32 nx, i32 ny, f64 step) {
  std::vector<f64> xy;
  for (i32 j = 0; j < ny; ++j)
    for (i32 i = 0; i < nx; ++i) {
      xy.push_back(i * step);
      xy.push_back(j * step);
    }
  return xy;
}

// Every point with a flag of 0 is a vertex of the result, and no other point.
void expect_covers_active_points(const Tri& r) {
  std::vector<char> vertex(r.n + 5, 0);
  for (i32 a = 1; a <= r.g.nt; ++a)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 p = r.g.T(k, a);
      ASSERT_GE(p, 1);
      ASSERT_LE(p, r.n) << "corner point left in the result";
      vertex[p] = 1;
    }
  for (i32 p = 1; p <= r.n; ++p) EXPECT_EQ(vertex[p] != 0, r.g.fl[p - 1] >= 0) << "point " << p;
}

TEST(TriangulateNoBoundary, RandomPointsGiveADelaunayTinOfEveryPoint) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Tri r(uniform(1500, seed));
    r.index();
    r.no_boundary();
    ASSERT_GT(r.g.nt, 0);
    support::expect_valid_tin(r.g);
    EXPECT_TRUE(support::empty_circles(r.g));
    expect_covers_active_points(r);
    // The corners stay beyond N with the flag -1.
    for (i32 i = 1; i <= 4; ++i) EXPECT_EQ(r.g.fl[r.n + i - 1], -1);
  }
  // A strip far from the origin (survey coordinates).
  std::vector<f64> xy = uniform(800, 9, 200.0, 20.0);
  for (size_t i = 0; i < xy.size(); i += 2) {
    xy[i] += 512000.0;
    xy[i + 1] += 5412000.0;
  }
  Tri s(xy);
  s.index();
  s.no_boundary();
  support::expect_valid_tin(s.g);
  EXPECT_TRUE(support::empty_circles(s.g));
  expect_covers_active_points(s);
}

TEST(TriangulateNoBoundary, LatticeWithDuplicatesAndSkippedPoints) {
  // Points on a lattice lie on edges and circles of each other; repeated
  // points get -11 and flagged points stay out.
  std::vector<f64> xy = lattice(23, 17, 2.5);
  xy.insert(xy.end(), {5.0, 5.0, 20.0, 12.5, 5.0, 5.0});
  Tri r(xy);
  r.g.fl[7] = -1;
  r.g.fl[100] = -9;
  r.index();
  r.no_boundary();
  ASSERT_GT(r.g.nt, 0);
  const i32 n0 = 23 * 17;
  EXPECT_EQ(r.g.fl[n0], -11);
  EXPECT_EQ(r.g.fl[n0 + 1], -11);
  EXPECT_EQ(r.g.fl[n0 + 2], -11);
  EXPECT_EQ(r.g.fl[7], -1);
  EXPECT_EQ(r.g.fl[100], -9);
  support::expect_valid_tin(r.g);
  EXPECT_TRUE(support::empty_circles(r.g));
  expect_covers_active_points(r);
}

// TIN_INSERT_ALL_POINTS on a copy of r's points as (x, y) pairs (the
// layout of the driver's renumbered copy, which the insertion reads through
// its own arithmetic), into r's tables.
void insert_all_from_pairs(Tri& r) {
  const i32 n4 = r.n + 4;
  std::vector<f64> xy(2 * static_cast<size_t>(n4));
  for (i32 i = 1; i <= n4; ++i) {
    xy[2 * i - 2] = r.g.x(i);
    xy[2 * i - 1] = r.g.y(i);
  }
  TIN_INSERT_ALL_POINTS(xy.data(), 2, 1, 2, r.n, r.g.fl.data(), r.g.t.data(), r.g.nb.data(), r.g.nt,
                        r.ntmax, r.cell.data(), r.next.data(), r.G);
}

// Both tables whole (spare columns included), and the flags.
void expect_same_tables(const Tri& a, const Tri& b) {
  ASSERT_EQ(a.g.nt, b.g.nt);
  EXPECT_EQ(a.g.t, b.g.t);
  EXPECT_EQ(a.g.nb, b.g.nb);
  EXPECT_EQ(a.g.fl, b.g.fl);
}

// The fast location (and the insertion on packed records while the points
// fall clearly inside triangles) must give exactly the tables of the ordered
// search, in the caller's layout and in (x, y) pairs. Whole tables are
// compared, so that a run stopped by a full table leaves the same columns.
void expect_same_as_search_order(const std::vector<f64>& xy, const std::vector<i8>& flags = {},
                                 i32 cap = -1) {
  Tri fast(xy, cap), pairs(xy, cap), plain(xy, cap);
  for (Tri* r : {&fast, &pairs, &plain}) {
    if (!flags.empty()) std::copy(flags.begin(), flags.end(), r->g.fl.begin());
    r->index();
    r->start_only();
  }
  fast.insert_all(true);
  insert_all_from_pairs(pairs);
  plain.insert_all(false);
  expect_same_tables(fast, plain);
  expect_same_tables(pairs, plain);
  if (cap < 0) {
    ASSERT_GT(plain.g.nt, 2);
  }
}

TEST(InsertAllPoints, FastLocationAgreesWithTheOrderedSearch) {
  // Random points lie clearly inside triangles: nearly all of them are
  // split on the packed records, in the caller's layout and in pairs (the
  // ordered search's run places none there), not sent to the ordered
  // search by a walk that misreads the coordinates.
  const i64 on_records = detail::insert_record_points();
  expect_same_as_search_order(uniform(2000, 21));
  EXPECT_GT(detail::insert_record_points() - on_records, 2 * 1900);
  expect_same_as_search_order(lattice(31, 29, 1.0));
  // Clusters with exact repeats and points on shared lines.
  std::vector<f64> xy = uniform(600, 5, 10.0, 10.0);
  const std::vector<f64> far = uniform(300, 6, 1000.0, 3.0);
  xy.insert(xy.end(), far.begin(), far.end());
  for (i32 i = 0; i < 100; ++i) xy.insert(xy.end(), {xy[2 * i], xy[2 * i + 1]});
  for (i32 i = 0; i < 100; ++i) xy.insert(xy.end(), {i * 0.1, 5.0});
  std::vector<i8> flags(xy.size() / 2, 0);
  for (size_t i = 0; i < flags.size(); i += 13) flags[i] = -1;
  expect_same_as_search_order(xy, flags);
  // Points on one circle with its centre; a lattice of decimal steps (not
  // exact in binary) turned by a small angle, so that many points lie within
  // rounding of the lines through others.
  std::vector<f64> ring;
  for (i32 i = 0; i < 360; ++i) {
    ring.push_back(100.0 * std::cos(i * kTwoPi / 360));
    ring.push_back(100.0 * std::sin(i * kTwoPi / 360));
  }
  ring.insert(ring.end(), {0.0, 0.0});
  expect_same_as_search_order(ring);
  std::vector<f64> turned;
  const f64 c = std::cos(1e-9), s = std::sin(1e-9);
  for (i32 j = 0; j < 40; ++j)
    for (i32 i = 0; i < 40; ++i) {
      const f64 x = 1000.1 + i * 0.1, y = 2000.3 + j * 0.1;
      turned.push_back(c * x - s * y);
      turned.push_back(s * x + c * y);
    }
  expect_same_as_search_order(turned);
}

TEST(InsertAllPoints, BaselineAndAvx2LegalisationsGiveTheSameTables) {
  // The insertion's loop and the legalisation on the packed records run in
  // AVX2 builds where the processor has one: the same operations, and so
  // the same tables as the baseline builds, whatever the points. Random
  // points (at the origin and at national-grid coordinates), points on one
  // circle with its centre, a turned lattice of decimal steps (many points
  // within rounding of the lines through others: the close calls of the
  // swap test), and a square lattice at national grid whose every cell is
  // four points on one circle, with every seventh point repeated.
  std::vector<std::vector<f64>> sets;
  sets.push_back(uniform(20000, 2146));
  std::vector<f64> grid = uniform(20000, 2147);
  for (size_t i = 0; i < grid.size(); i += 2) {
    grid[i] += 5e5;
    grid[i + 1] += 5e6;
  }
  sets.push_back(grid);
  std::vector<f64> ring;
  for (i32 i = 0; i < 720; ++i) {
    ring.push_back(100.0 * std::cos(i * kTwoPi / 720));
    ring.push_back(100.0 * std::sin(i * kTwoPi / 720));
  }
  ring.insert(ring.end(), {0.0, 0.0});
  sets.push_back(ring);
  std::vector<f64> turned;
  const f64 c = std::cos(1e-9), s = std::sin(1e-9);
  for (i32 j = 0; j < 120; ++j)
    for (i32 i = 0; i < 120; ++i) {
      const f64 x = 5e5 + 0.1 + i * 0.1, y = 5e6 + 0.3 + j * 0.1;
      turned.push_back(c * x - s * y);
      turned.push_back(s * x + c * y);
    }
  sets.push_back(turned);
  std::vector<f64> lattice;
  for (i32 j = 0; j < 90; ++j)
    for (i32 i = 0; i < 90; ++i) {
      const i32 copies = (90 * j + i) % 7 == 0 ? 2 : 1;
      for (i32 k = 0; k < copies; ++k) lattice.insert(lattice.end(), {5e5 + i, 5e6 + j});
    }
  sets.push_back(lattice);
  // Without an AVX2 build (another compiler or processor) there is nothing
  // to compare.
  if (!detail::allow_records_avx2(true)) GTEST_SKIP() << "no AVX2 build of the legalisation here";
  for (const std::vector<f64>& xy : sets) {
    Tri base(xy), wide(xy), pairs_base(xy), pairs_wide(xy);
    for (Tri* r : {&base, &wide, &pairs_base, &pairs_wide}) {
      r->index();
      r->start_only();
    }
    detail::allow_records_avx2(false);
    base.insert_all(true);
    insert_all_from_pairs(pairs_base);
    ASSERT_TRUE(detail::allow_records_avx2(true));
    // The records, and so the AVX2 build, place points of each set.
    const i64 placed = detail::insert_record_points();
    wide.insert_all(true);
    EXPECT_GT(detail::insert_record_points(), placed);
    insert_all_from_pairs(pairs_wide);
    expect_same_tables(wide, base);
    expect_same_tables(pairs_wide, pairs_base);
    ASSERT_GT(base.g.nt, static_cast<i32>(xy.size() / 2));
  }
}

TEST(InsertAllPoints, GoesBackToTheRecordsAfterPointsOffThem) {
  // The corners of a square box (its auxiliary rectangle square too, so
  // that two of them lie on the rectangle's diagonal) and exact copies of
  // points (a copy is never clearly inside a triangle): each such point is
  // placed on the caller's tables, and the insertion then goes back to the
  // records; the tables must be those of the ordered search throughout.
  std::vector<f64> xy = {0.0, 0.0, 1000.0, 1000.0, 0.0, 1000.0, 1000.0, 0.0};
  const std::vector<f64> inner = uniform(3000, 77);
  xy.insert(xy.end(), inner.begin(), inner.end());
  for (const i32 i : {5, 400, 1200, 2100, 2999})
    xy.insert(xy.end(), {inner[2 * i], inner[2 * i + 1]});
  const i64 returns = detail::insert_record_returns();
  expect_same_as_search_order(xy);
  EXPECT_GT(detail::insert_record_returns(), returns);
  // The same with the table running full after a return to the records.
  expect_same_as_search_order(xy, {}, 4000);
}

TEST(InsertAllPoints, StreamedCopyBackGivesTheTablesOfTheOrderedSearch) {
  // The last copy-back from the records streams its stores past the caches
  // for large tables; with the bound at 0 every table goes that way and
  // must hold what the ordered search writes: random points, a run that
  // leaves the records and goes back to them (corners of a square box and
  // exact copies of points), and runs stopped by a full table.
  const i32 bound = detail::stream_copy_back_from(0);
  expect_same_as_search_order(uniform(2000, 23));
  std::vector<f64> xy = {0.0, 0.0, 500.0, 500.0, 0.0, 500.0, 500.0, 0.0};
  const std::vector<f64> inner = uniform(1500, 78, 500.0, 500.0);
  xy.insert(xy.end(), inner.begin(), inner.end());
  for (const i32 i : {3, 700, 1499}) xy.insert(xy.end(), {inner[2 * i], inner[2 * i + 1]});
  expect_same_as_search_order(xy);
  for (i32 cap : {3, 400}) expect_same_as_search_order(uniform(300, 41), {}, cap);
  EXPECT_EQ(detail::stream_copy_back_from(bound), 0);
}

TEST(InsertAllPoints, FullTableStopsBothPathsAtTheSameColumns) {
  // 300 points inside triangles need 602 triangles: the table runs full in
  // the middle of the insertion (and for 1 and 2 columns at the start).
  for (i32 cap : {1, 2, 3, 301, 400, 601}) expect_same_as_search_order(uniform(300, 41), {}, cap);
}

TEST(InsertAllPoints, LongLegalisationStopsAfterTheQueueInBothPaths) {
  // One cell, its points in list order: 701 points on a circle of radius
  // 100, then a point near its centre. That point is joined to every circle
  // point in a Delaunay triangulation; its split gives it 3 neighbours and
  // each swap one more. Each of the legalisations from its three triangles
  // has a queue of 100 places (the first its triangle, one more per swap)
  // and stops at the swap whose neighbour would take place 101: at most 100
  // swaps each, so the point ends with more than 3 and at most 3 + 3 * 100
  // neighbours, far fewer than 701.
  std::vector<f64> xy;
  for (i32 k = 0; k < 701; ++k) {
    const f64 a = kTwoPi * (k + 0.3) / 701.0;
    xy.insert(xy.end(), {100.0 * std::cos(a), 100.0 * std::sin(a)});
  }
  xy.insert(xy.end(), {0.31, 0.17});
  const i32 n = static_cast<i32>(xy.size() / 2);
  auto one_cell = [&](Tri& r) {
    r.cell = {1};
    r.next.resize(n);
    for (i32 i = 1; i < n; ++i) r.next[i - 1] = i + 1;
    r.next[n - 1] = kEndOfCell;
    const f64 g[12] = {-110, -110, 110, 110, 220, 220, 1, 1, 1e-5, 0, 1, -999999};
    std::copy(g, g + 12, r.G);
    r.start_only();
  };
  Tri fast(xy), pairs(xy), plain(xy);
  for (Tri* r : {&fast, &pairs, &plain}) one_cell(*r);
  fast.insert_all(true);
  insert_all_from_pairs(pairs);
  plain.insert_all(false);
  expect_same_tables(fast, plain);
  expect_same_tables(pairs, plain);
  i32 degree = 0;
  for (i32 a = 1; a <= plain.g.nt; ++a)
    for (i32 k = 1; k <= 3; ++k) degree += plain.g.T(k, a) == n ? 1 : 0;
  EXPECT_GT(degree, 3);
  EXPECT_LE(degree, 3 + 3 * 100);
}

TEST(InsertAllPoints, FirstPointOnTheDiagonalSplitsItIntoFour) {
  // Grid box (0, 0)-(10, 10) of one cell: h = 5, corners (-5, 15), (15, 15),
  // (15, -5), (-5, -5); the diagonal from (15, 15) to (-5, -5) is y = x.
  Tri r({3.0, 3.0});
  r.cell = {1};
  r.next = {888888888};
  const f64 g[12] = {0, 0, 10, 10, 10, 10, 1, 1, 1e-5, 0, 1, -999999};
  std::copy(g, g + 12, r.G);
  EXPECT_EQ(r.start(), 5);
  EXPECT_EQ(r.g.x(2), -5.0);
  EXPECT_EQ(r.g.y(2), 15.0);
  EXPECT_EQ(r.g.x(4), 15.0);
  EXPECT_EQ(r.g.y(4), -5.0);
  ASSERT_EQ(r.g.nt, 4);
  for (i32 a = 1; a <= 4; ++a) {
    EXPECT_TRUE(r.g.T(1, a) == 1 || r.g.T(2, a) == 1 || r.g.T(3, a) == 1) << a;
  }
  r.n = 5;  // the corners now count as points
  support::expect_valid_tin(r.g);
}

TEST(InsertAllPoints, OverflowNeedsTwoNewTrianglesPerPoint) {
  // N points strictly inside triangles need 2 + 2N triangles with the corners.
  const std::vector<f64> xy = uniform(50, 17);
  for (i32 cap : {2 * 50 + 2, 2 * 50 + 1}) {
    Tri r(xy, cap);
    r.index();
    EXPECT_EQ(r.start(), 54);
    EXPECT_EQ(r.g.nt, cap == 102 ? 102 : -1);
  }
  Tri r(xy, 101);
  r.index();
  r.no_boundary();
  EXPECT_EQ(r.g.nt, -1);
  Tri none(xy, 1);
  none.index();
  none.no_boundary();
  EXPECT_EQ(none.g.nt, -1);
}

TEST(InsertAllPoints, PointThatNoTriangleHoldsIsFlagged) {
  // Point 7 moves outside the rectangle after indexing: no start triangle
  // places it, and it must not pass for a vertex (flag -11).
  Tri r(uniform(40, 4, 10.0, 10.0));
  r.index();
  r.g.x(7) = 1e6;
  r.no_boundary();
  EXPECT_EQ(r.g.fl[6], -11);
  support::expect_valid_tin(r.g);
  expect_covers_active_points(r);
}

TEST(InsertAllPoints, CollinearPointsLeaveNoTriangle) {
  // Every triangle of points on one line uses a corner.
  std::vector<f64> xy;
  for (i32 i = 0; i < 30; ++i) xy.insert(xy.end(), {i * 1.5, 4.0});
  Tri r(xy);
  r.index();
  r.no_boundary();
  EXPECT_EQ(r.g.nt, 0);
  for (i32 i = 0; i < 30; ++i) EXPECT_EQ(r.g.fl[i], 0);
}

// Points on one line at steps of 0.0003 to 0.9 (each coordinate the nearest
// double, so the points lie on the line or a rounding step beside it), a
// point far out along the line and a few near it: sets where the walk's
// rounded side test placed a point inside a triangle while it lay exactly
// on an edge line, or a rounding step beyond it, and the split left a
// triangle of no area or of the wrong turn.
const std::vector<std::vector<f64>> kOnALine = {
    {0.0027000000000000001,
     -0.00090000000000000008,
     0.0012000000000000001,
     -0.00040000000000000002,
     0.0024000000000000002,
     -0.00080000000000000004,
     0.0030000000000000001,
     -0.001,
     0.00073622776601683796,
     0.00080868329805051388,
     0.00090000000000000008,
     -0.00030000000000000003,
     0.0033000000000000004,
     -0.0011000000000000001,
     0.00030000000000000003,
     -0.0001,
     0.0021000000000000003,
     -0.00069999999999999999,
     0.0,
     0.0,
     0.0015,
     -0.00050000000000000001,
     0.0036000000000000003,
     -0.0012000000000000001,
     0.0017116227766016837,
     -0.00046513167019494856,
     0.00060000000000000006,
     -0.00020000000000000001,
     0.0018000000000000002,
     -0.00060000000000000006,
     786432.0,
     -262144.0},
    {0.00060000000000000006,
     -0.0012000000000000001,
     0.0012000000000000001,
     -0.00040000000000000002,
     0.00090000000000000008,
     -0.00030000000000000003,
     0.0,
     -0.001,
     0.0012000000000000001,
     -0.0014000000000000002,
     0.0026999999999999997,
     -0.00090000000000000019,
     0.0018,
     -0.00060000000000000006,
     0.0015,
     -0.00050000000000000001,
     25165823.999699999,
     -8388608.0009000003,
     0.00030000000000000003,
     -0.0001,
     0.0023999999999999998,
     -0.00080000000000000015,
     0.00090000000000000008,
     -0.0013000000000000002,
     0.00060000000000000006,
     -0.00020000000000000001,
     0.00030000000000000003,
     -0.0011000000000000001,
     0.0020999999999999999,
     -0.0007000000000000001,
     0.0029999999999999996,
     -0.0010000000000000002,
     0.0,
     0.0,
     -0.00030000000000000003,
     -0.00090000000000000008},
    {0.00064000000000000005, 0.00064000000000000005, 0.0, 0.0, 2147483648.0, 2147483648.0,
     0.0012800000000000001, 0.0012800000000000001, 0.00032000000000000003, 0.00032000000000000003,
     0.00096000000000000013, 0.00096000000000000013, 0.0025347106781186549, 0.0023932893218813452},
    {512345.68030000001, 5412345.6788999997, 512345.67959999997, 5412345.6788999997,
     1036633.6788999999, 5412345.6788999997, 512345.68239999999, 5412345.6788999997,
     512345.68170000002, 5412345.6788999997, 512345.6789, 5412345.6788999997, 512345.68099999998,
     5412345.6788999997},
    {500000.0, 5000000.0, 500000.90000000002, 4999999.7000000002, 500000.59999999998,
     4999999.7999999998, 500000.29999999999, 4999999.9000000004, 50831648.000000007, -11777216.0},
    // Points the tolerant walk puts on an edge, split there beside a flat
    // or turned piece.
    {512347.1789,        5412345.1788999997, 322634892.87890005, -101961836.7211,
     512345.6789,        5412345.6788999997, 512347.47889999999, 5412345.0789000001,
     512346.87890000001, 5412345.2788999993, 512346.57890000002, 5412345.3788999999,
     512346.27889999998, 5412345.4788999995, 512348.37890000001, 5412344.7788999993,
     512348.6789,        5412344.6788999997, 512347.77889999998, 5412344.9788999995,
     512345.97889999999, 5412345.5789000001, 512348.07890000002, 5412344.8788999999},
    {500000.02309999999, 4999999.9923,       500000.00420000002, 4999999.9985999996,
     500000.02519999997, 4999999.9916000003, 500000.00022227771, 5000000.0104668327,
     500000.00839999999, 4999999.9972000001, 500000.00209999998, 4999999.9993000003,
     500000.01049999997, 4999999.9965000004, 500000.0147,        4999999.9950999999,
     500000.01679999998, 4999999.9944000002, 500000.0,           5000000.0,
     403153184.0,        -129217728.0,       500000.01890000002, 4999999.9937000005,
     500000.02100000001, 4999999.9929999998, 500000.01260000002, 4999999.9957999997,
     500000.00703377224, 4999999.9966013171, 500000.00630000001, 4999999.9978999998},
    // Points whose turned piece cannot be flipped with the one triangle
    // across its edge (the new pair would be flat or turned as well): the
    // point lies exactly in a triangle further out.
    {512345.97889999999, 5412345.9788999995, 512345.87890000001, 5412345.8788999999, 512345.6789,
     5412345.6788999997, 2147995993.6788998, 2152895993.6788998, 512345.77889999998,
     5412345.7788999993},
    {0.10000000000000001, 0.29999999999999999, 0.30000000000000004, 0.5, 107374182.5, 107374182.7,
     0.40000000000000002, 0.60000000000000009, 0.59999999999999998, 0.80000000000000004,
     0.17070710678118653, 0.36929289321881342, 0.5, 0.69999999999999996, 0.20000000000000001,
     0.40000000000000002},
    // A point on the line beyond a vertex of the chosen triangle: the flat
    // piece has that vertex in its middle.
    {0.00030000000000000003,
     -0.50009999999999999,
     0.00060000000000000006,
     -0.50019999999999998,
     0.0020999999999999999,
     -0.50069999999999992,
     0.0018,
     -0.50059999999999993,
     0.0,
     -0.5,
     0.0015,
     -0.50049999999999994,
     0.034562776601683796,
     -0.40611167019494859,
     98304.0,
     -32768.5,
     3162.2799701683794,
     9486.3322105051375,
     0.00090000000000000008,
     -0.50029999999999997,
     0.0012000000000000001,
     -0.50039999999999996,
     0.0023999999999999998,
     -0.50079999999999991},
};

// The triangulation of the start rectangle as the driver makes it (its
// index size and locating tolerance) is a proper tiling: every triangle
// strictly clockwise in exact arithmetic, every point of flag 0 a vertex
// and no point of flag -11 one, and the triangles' areas adding up to the
// rectangle's.
void expect_proper_tiling(const std::vector<f64>& xy, const char* frame, f64 tol = f64(0.00001f)) {
  Tri r(xy);
  const i32 ncell = r.n / 5 + 10;
  r.cell.assign(ncell, 0);
  r.next.assign(r.n, 0);
  TIN_BUILD_POINT_INDEX(r.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, 0, r.n, r.g.fl.data(),
                        r.cell.data(), ncell, r.next.data(), r.G);
  r.G[gr::kXyTol - 1] = tol;
  const i32 n4 = r.start();
  ASSERT_EQ(n4, r.n + 4) << frame;
  ASSERT_GT(r.g.nt, 0) << frame;
  std::vector<char> vertex(n4 + 1, 0);
  f64 sum = 0.0;
  for (i32 a = 1; a <= r.g.nt; ++a) {
    const i32 u = r.g.T(1, a), v = r.g.T(2, a), w = r.g.T(3, a);
    EXPECT_EQ(detail::area2_exact_sign(r.g.x(u), r.g.y(u), r.g.x(v), r.g.y(v), r.g.x(w), r.g.y(w)),
              -1)
        << frame << ": triangle " << a << " (" << u << " " << v << " " << w << ")";
    vertex[u] = vertex[v] = vertex[w] = 1;
    sum += std::fabs(support::area2(r.g, a)) / 2.0;
  }
  for (i32 p = 1; p <= r.n; ++p) {
    const i8 f = r.g.fl[p - 1];
    EXPECT_TRUE(f == 0 || f == -11) << frame << ": point " << p;
    EXPECT_EQ(vertex[p] != 0, f == 0) << frame << ": point " << p;
  }
  const f64 w = r.g.x(r.n + 2) - r.g.x(r.n + 1);
  const f64 h = r.g.y(r.n + 1) - r.g.y(r.n + 4);
  EXPECT_NEAR(sum, w * h, 1e-12 * w * h) << frame;
  support::expect_valid_tin(r.g);
}

TEST(InsertAllPoints, PointsOnOrJustBeyondAnEdgeLeaveNoFlatOrTurnedTriangle) {
  for (const std::vector<f64>& xy : kOnALine) {
    SCOPED_TRACE(testing::Message() << "set of " << xy.size() / 2 << " points");
    // The set as found, and moved to the other frame (origin or national
    // grid): the rounding differs there, the property holds in both.
    const bool far = std::fabs(xy[0]) > 1e5;
    std::vector<f64> moved = xy;
    for (size_t i = 0; i < moved.size(); i += 2) {
      moved[i] += far ? -512000.0 : 512000.0;
      moved[i + 1] += far ? -5412000.0 : 5412000.0;
    }
    expect_proper_tiling(xy, far ? "national grid" : "origin");
    expect_proper_tiling(moved, far ? "moved to the origin" : "moved to the national grid");
  }
}

// Sets where a point lies within rounding of a vertex already in the TIN:
// two points one rounding step apart beside a third (0, 10 below 0, 10 and
// 10, 10, in a set whose grid puts the split of the wrong edge first), and
// points on y = 6 a few rounding steps apart with exact repeats of (1, 6)
// and (2, 6). The location tolerance is the structural triangulation's.
const std::vector<std::vector<f64>> kNearAVertex = {
    {30,
     30,
     40,
     10,
     40,
     40,
     49.999759864229212,
     19.999781709530986,
     50,
     50,
     10,
     40,
     30,
     18.707432125874611,
     40,
     0,
     -1.9038415576126574e-05,
     29.999996588275746,
     27.500000000000011,
     47.5,
     10,
     10,
     0,
     40,
     30,
     10,
     10,
     50,
     15,
     50,
     30,
     20,
     20,
     30,
     0,
     9.9999999999999982,
     20,
     10,
     40,
     20,
     0,
     10,
     10,
     0,
     0,
     0},
    {2,
     6,
     1,
     6,
     0,
     6,
     1,
     6.0000000000000027,
     4.625,
     5.9999999999999964,
     1.0000000000000009,
     6,
     2,
     6,
     5.0000000000000036,
     6,
     1,
     6,
     4,
     6,
     3,
     6.0000000000000009,
     0.5,
     6},
};

TEST(InsertAllPoints, PointWithinRoundingOfAVertexLeavesAProperTiling) {
  for (const std::vector<f64>& xy : kNearAVertex) {
    SCOPED_TRACE(testing::Message() << "set of " << xy.size() / 2 << " points");
    std::vector<f64> moved = xy;
    for (size_t i = 0; i < moved.size(); i += 2) {
      moved[i] += 500000.0;
      moved[i + 1] += 5000000.0;
    }
    // Every triangle exactly clockwise, links by edge matching, every
    // point of flag 0 a vertex and no other; the rectangle's area.
    expect_proper_tiling(xy, "origin", f64(0.001f));
    expect_proper_tiling(moved, "national grid", f64(0.001f));
    // Of points with the same coordinates exactly one is a vertex; a point
    // left out (-11) repeats one exactly.
    for (const std::vector<f64>* set : {&xy, const_cast<const std::vector<f64>*>(&moved)}) {
      Tri r(*set);
      const i32 ncell = r.n / 5 + 10;
      r.cell.assign(ncell, 0);
      r.next.assign(r.n, 0);
      TIN_BUILD_POINT_INDEX(r.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, 0, r.n, r.g.fl.data(),
                            r.cell.data(), ncell, r.next.data(), r.G);
      r.G[gr::kXyTol - 1] = f64(0.001f);
      r.start();
      for (i32 p = 1; p <= r.n; ++p) {
        i32 kept = 0, same = 0;
        for (i32 q = 1; q <= r.n; ++q)
          if (r.g.x(q) == r.g.x(p) && r.g.y(q) == r.g.y(p)) {
            ++same;
            if (r.g.fl[q - 1] == 0) ++kept;
          }
        EXPECT_EQ(kept, 1) << "point " << p;
        if (r.g.fl[p - 1] == -11) {
          EXPECT_GT(same, 1) << "point " << p;
        }
      }
    }
  }
}

// The removal as a whole-table scan: after the last triangle moves into slot
// j, every entry naming j becomes 0 and every entry naming the last becomes j.
void drop_by_scan(i32 n, std::vector<i32>& t, std::vector<i32>& nb, i32& nt) {
  i32 j = 1;
  while (j <= nt) {
    if (t[3 * j - 3] <= n && t[3 * j - 2] <= n && t[3 * j - 1] <= n) {
      ++j;
      continue;
    }
    const i32 last = nt;
    for (i32 k = 0; k < 3; ++k) {
      t[3 * j - 3 + k] = t[3 * last - 3 + k];
      nb[3 * j - 3 + k] = nb[3 * last - 3 + k];
    }
    for (i32 e = 0; e < 3 * nt; ++e)
      if (nb[e] == j) nb[e] = 0;
    for (i32 e = 0; e < 3 * nt; ++e)
      if (nb[e] == last) nb[e] = j;
    --nt;
  }
}

TEST(DropAuxTriangles, AgreesWithTheTableScanAndTheDriverRemoval) {
  // Tables of a few triangles up to some thousand: corner triangles inside
  // and across blocks of triangles that the scan passes over at once.
  const std::pair<i32, unsigned> cases[] = {{700, 31u}, {700, 32u}, {3, 5u},
                                            {6, 6u},    {13, 7u},   {40, 8u}};
  for (const auto& [count, seed] : cases) {
    const std::vector<f64> xy = uniform(count, seed);
    Tri r(xy);
    r.index();
    r.start();
    std::vector<i32> t2 = r.g.t, nb2 = r.g.nb;
    i32 nt2 = r.g.nt;
    drop_by_scan(r.n, t2, nb2, nt2);
    TIN_DROP_AUX_TRIANGLES(r.n, r.g.t.data(), r.g.nb.data(), r.g.nt);
    ASSERT_EQ(r.g.nt, nt2);
    EXPECT_TRUE(std::equal(t2.begin(), t2.begin() + 3 * nt2, r.g.t.begin()));
    EXPECT_TRUE(std::equal(nb2.begin(), nb2.begin() + 3 * nt2, r.g.nb.begin()));
    support::expect_valid_tin(r.g);
    // The whole triangulation removes the same triangles the same way.
    Tri w(xy);
    w.index();
    w.no_boundary();
    ASSERT_EQ(w.g.nt, r.g.nt);
    EXPECT_TRUE(std::equal(w.g.t.begin(), w.g.t.begin() + 3 * w.g.nt, r.g.t.begin()));
    EXPECT_TRUE(std::equal(w.g.nb.begin(), w.g.nb.begin() + 3 * w.g.nt, r.g.nb.begin()));
  }
  // Nothing above N: nothing changes; an empty table stays empty.
  std::vector<i32> t = {1, 2, 3}, nb = {0, 0, 0};
  i32 nt = 1;
  TIN_DROP_AUX_TRIANGLES(3, t.data(), nb.data(), nt);
  EXPECT_EQ(nt, 1);
  TIN_DROP_AUX_TRIANGLES(2, t.data(), nb.data(), nt);
  EXPECT_EQ(nt, 0);
}

}  // namespace

}  // namespace tarvik::test_tin_construct_aux_insert
