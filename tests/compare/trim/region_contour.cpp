// The region contour of the trimming: the markers, repeated vertices, reused
// table points, heights of new vertices, table points on segments, statuses,
// and the indexed point lookup against the plain scan.
#include "compare/trim/region_contour.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "support/terrain.hpp"
#include "support/tin.hpp"

namespace tarvik::test_compare_trim_region_contour {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;
constexpr f64 O = -999999999.0;  // ends a part open
constexpr f64 C = -999999998.0;  // ends a part closed

// The square (0,0) (10,0) (10,10) (0,10) with heights 5..8, room for 20
// points.
struct Table {
  std::vector<f64> pt = std::vector<f64>(3 * 20, 0.0);
  i32 n = 4, nmax = 20;
  std::vector<i32> c = std::vector<i32>(30, 0), order = std::vector<i32>(20, 0);
  i32 nc = -1, ccap = 30;
  Table() {
    const f64 p[12] = {0, 0, 5, 10, 0, 6, 10, 10, 7, 0, 10, 8};
    std::memcpy(pt.data(), p, sizeof p);
  }
  i32 run(const std::vector<f64>& r, i32 dim) {
    i32 st = 99;
    RGN_POLYLINE_TO_CONTOUR(r.data(), dim, static_cast<i32>(r.size()) / dim, pt.data(), 3, 1, 2, 3,
                            n, nmax, c.data(), nc, ccap, order.data(), kTol, st);
    return st;
  }
  std::vector<i32> contour() const { return {c.begin(), c.begin() + nc}; }
  f64 z(i32 i) const { return pt[3 * i - 1]; }
};

}  // namespace

TEST(RegionContour, Polylines) {
  struct Case {
    const char* what;
    std::vector<f64> r;  // (x, y) columns
    std::vector<i32> contour;
    i32 n;  // points after the call
  };
  const std::vector<Case> cases = {
      {"one column", {20, 20}, {5}, 5},
      {"first two coincide, later repeats dropped",
       {20, 20, 20.00001, 20, 30, 20, 20, 30, 20, 30.00001},
       {5, 5, 6, 7},
       7},
      {"closed part already closed", {20, 20, 30, 20, 20, 30, 20, 20, C, 0}, {5, 6, 7, 5}, 7},
      {"closing marker", {20, 20, 30, 20, 20, 30, C, 0}, {5, 6, 7, 5}, 7},
      {"marker last, open", {20, 20, 30, 20, O, 0}, {5, 6}, 6},
      {"two parts", {20, 20, 30, 20, 20, 30, C, 0, 40, 40, 50, 40, O, 0}, {5, 6, 7, 5, 0, 8, 9}, 9},
      {"table points reused", {0, 0, 10.00001, 0, 10, 10, C, 0}, {1, 2, 3, 1}, 4},
      {"markers first and doubled are skipped",
       {C, 0, 20, 20, 30, 20, C, 0, O, 0, 40, 40, 50, 40},
       {5, 6, 5, 0, 7, 8},
       8},
      {"only markers", {O, 0, C, 0}, {}, 4},
      {"table points on a segment", {-10, 0, 20, 0}, {5, 1, 2, 6}, 6},
      {"contour points are not entered again", {20, 20, 40, 20, 30, 20.00001}, {5, 6, 7}, 7},
  };
  for (const Case& k : cases) {
    Table t;
    EXPECT_EQ(t.run(k.r, 2), 0) << k.what;
    EXPECT_EQ(t.contour(), k.contour) << k.what;
    EXPECT_EQ(t.n, k.n) << k.what;
    // Table points keep their heights; new vertices have none.
    for (i32 i = 1; i <= 4; ++i) EXPECT_EQ(t.z(i), 4.0 + i) << k.what;
    for (i32 i = 5; i <= t.n; ++i) EXPECT_EQ(t.z(i), kNoValue) << k.what;
    // The sort order of the four entry points: by x, then y.
    EXPECT_EQ(std::vector<i32>(t.order.begin(), t.order.begin() + 4),
              (std::vector<i32>{1, 4, 2, 3}))
        << k.what;
  }
}

TEST(RegionContour, HeightsOfDimThree) {
  Table t;
  EXPECT_EQ(t.run({20, 20, 3.5, 10, 10, 99, C, 0, 0}, 3), 0);
  EXPECT_EQ(t.contour(), (std::vector<i32>{5, 3, 5}));
  EXPECT_EQ(t.z(5), 3.5);
  EXPECT_EQ(t.z(3), 7.0);
}

TEST(RegionContour, Statuses) {
  {  // dim 4: nothing written
    Table t;
    t.c.assign(30, 77);
    t.order.assign(20, 77);
    EXPECT_EQ(t.run({20, 20, 0, 0, 30, 30, 0, 0}, 4), -1);
    EXPECT_EQ(t.n, 4);
    EXPECT_EQ(t.nc, -1);
    EXPECT_EQ(t.c, std::vector<i32>(30, 77));
    EXPECT_EQ(t.order, std::vector<i32>(20, 77));
  }
  {  // the point table full
    Table t;
    t.nmax = 5;
    EXPECT_EQ(t.run({20, 20, 30, 20}, 2), 1);
    EXPECT_EQ(t.n, 5);
  }
  {  // the contour full while it is built, and while it is split
    Table t;
    t.ccap = 3;
    EXPECT_EQ(t.run({20, 20, 30, 20, 20, 30, C, 0}, 2), 2);
    EXPECT_EQ(t.nc, 3);
    Table u;
    u.ccap = 3;
    EXPECT_EQ(u.run({-10, 0, 20, 0}, 2), 2);
  }
}

// The indexed lookup finds the same points as the plain scan: vertices on
// table points (within the tolerance, also where the table holds
// duplicates), new vertices, and vertices repeating earlier new ones.
TEST(RegionContour, IndexedLookupEqualsThePlainScan) {
  Tin g = lattice(40, 40, 0.0, 0.0, 2.5, 0.25, 3, [](f64 x, f64 y) { return x - y; });
  const i32 n0 = g.npoints();
  std::mt19937 gen(5);
  std::uniform_real_distribution<f64> u(-5.0, 105.0), off(-0.9, 0.9);
  std::uniform_int_distribution<i32> pick(1, n0);
  // Duplicates of table points at the end of the table.
  for (i32 k = 0; k < 200; ++k) {
    const i32 p = pick(gen);
    g.add_point(g.x(p) + off(gen) * kTol, g.y(p) + off(gen) * kTol, 1.0);
  }
  const i32 n1 = g.npoints();
  std::vector<f64> r;
  for (i32 k = 0; k < 600; ++k) {
    if (k % 50 == 49) {
      r.insert(r.end(), {k % 100 == 99 ? C : O, 0.0});
    } else if (k % 3 == 0) {
      const i32 p = pick(gen);
      r.insert(r.end(), {g.x(p) + off(gen) * kTol, g.y(p) + off(gen) * kTol});
    } else if (k % 7 == 0 && r.size() > 20) {
      const f64 x = r[r.size() - 20], y = r[r.size() - 19];
      r.insert(r.end(), {x, y});
    } else {
      r.insert(r.end(), {u(gen), u(gen)});
    }
  }
  const i32 nmax = n1 + 1000;
  std::vector<f64> pf = g.pt, pp = g.pt;
  pf.resize(3 * static_cast<size_t>(nmax), 0.0);
  pp.resize(3 * static_cast<size_t>(nmax), 0.0);
  std::vector<i32> cf(5000), cp(5000), of(nmax), op(nmax);
  i32 nf = n1, np = n1, ncf = 0, ncp = 0, sf = 0, sp = 0;
  const i32 cols = static_cast<i32>(r.size()) / 2;
  RGN_POLYLINE_TO_CONTOUR(r.data(), 2, cols, pf.data(), 3, 1, 2, 3, nf, nmax, cf.data(), ncf, 5000,
                          of.data(), kTol, sf);
  RGN_POLYLINE_TO_CONTOUR_plain(r.data(), 2, cols, pp.data(), 3, 1, 2, 3, np, nmax, cp.data(), ncp,
                                5000, op.data(), kTol, sp);
  EXPECT_EQ(sf, 0);
  EXPECT_EQ(sf, sp);
  EXPECT_EQ(nf, np);
  EXPECT_GT(nf, n1);
  EXPECT_EQ(ncf, ncp);
  EXPECT_EQ(cf, cp);
  EXPECT_EQ(of, op);
  EXPECT_EQ(std::memcmp(pf.data(), pp.data(), pf.size() * sizeof(f64)), 0);
  // Some vertices found table points.
  i32 reused = 0;
  for (i32 i = 0; i < ncf; ++i) reused += (cf[i] >= 1 && cf[i] <= n1) ? 1 : 0;
  EXPECT_GT(reused, 100);
}

}  // namespace tarvik::test_compare_trim_region_contour
