// Zero-difference regions: the region means of every mode by hand, a
// difference surface with many loops of its zero line (areas and prism
// volumes against the surface's own integral, one sign per region, the
// regions tiling it, B's links and marks restored), the indexed lookups
// against the plain ones, and every status.
#include "compare/volumes/zero_regions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "compare/volumes/zero_line.hpp"
#include "support/difference_tin.hpp"
#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_compare_volumes_zero_regions {

using namespace support;

namespace {

// The 3 x 3 lattice of unit cells with D = 2 at point 1, 1 at point 6, 4 at
// point 16 and 0 at the thirteen others, all of it one region (its outline,
// area 9). Mode -5 counts five zero points: mean 7 / 8; modes 0 and 2 and
// -20 all thirteen: 7 / 16.
TEST(ZeroRegions, RegionMeanByMode) {
  const Tin t = lattice(3, 3, 0.0, 0.0, 1.0, 0.0, 3u, [](f64, f64) { return 0.0; });
  DiffTin g(
      t, [](f64, f64, f64) { return 0.0; }, 0, 0);
  g.D(1) = 2.0, g.D(6) = 1.0, g.D(16) = 4.0;
  std::vector<i32> rl(64, 0), pairs(128, 0);
  i32 nrl = 0;
  ASSERT_EQ(TIN_BOUNDARY_RINGS(g.t.data(), g.nt, g.nb.data(), rl.data(), nrl, 64, pairs.data()), 0);
  const std::vector<i32> rt = {1, nrl}, treg(static_cast<size_t>(g.nt), 1);
  const struct {
    i32 mode;
    f64 row2;
  } cases[] = {{-5, 9.0 * 7.0 / 8.0},
               {0, 9.0 * 7.0 / 16.0},
               {2, 9.0 * 7.0 / 16.0},
               {-20, 9.0 * 7.0 / 16.0},
               {1, -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<f64> fast = {-1.0, -1.0, -1.0}, plain = fast;
    std::vector<i32> flags(16, 0);
    SJ_REGION_MEAN_DIFFERENCE(g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::ID, g.n,
                              g.t.data(), g.nt, rl.data(), rt.data(), 1, treg.data(), fast.data(),
                              flags.data(), c.mode, kZeroDiffTol);
    SJ_REGION_MEAN_DIFFERENCE_plain(g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::ID,
                                    g.n, g.t.data(), g.nt, rl.data(), rt.data(), 1, treg.data(),
                                    plain.data(), flags.data(), c.mode, kZeroDiffTol);
    EXPECT_TRUE(same_bits(fast, plain));
    EXPECT_NEAR(fast[1], c.row2, 1e-12);
    EXPECT_EQ(fast[0], c.mode == 1 ? -1.0 : 9.0);
  }
}

// The caller's arrays of one stage call.
struct Stage {
  DiffTin g;
  i32 cap = 6000, capRL = 6000, capRT = 200, ntmaxs = 3000, nRL = -1, nR = -1, nZL = -1, mode = 1;
  std::vector<i32> treg, pl, ts, nbs, rl, os, rt, zl;
  std::vector<f64> rv;
  explicit Stage(DiffTin d) : g(std::move(d)) {}
  i32 run(f64 tol = 0.001) {
    treg.assign(static_cast<size_t>(cap) + 1, 0);
    pl.assign(4 * static_cast<size_t>(cap) + 2, 0);
    ts.assign(3 * static_cast<size_t>(ntmaxs) + 3, 0);
    nbs.assign(3 * static_cast<size_t>(ntmaxs) + 3, 0);
    rl.assign(static_cast<size_t>(capRL) + 1, 0);
    os.assign(static_cast<size_t>(cap) + 1, 0);
    rt.assign(2 * static_cast<size_t>(capRT) + 2, 0);
    rv.assign(3 * static_cast<size_t>(capRT) + 3, 0.0);
    zl.assign(static_cast<size_t>(capRL) + 1, 0);
    return SJ_SPLIT_AT_ZERO_DIFFERENCE(g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY,
                                       DiffTin::ID, g.n, g.nmax, g.t.data(), g.nb.data(), g.nt,
                                       g.ntmax, tol, treg.data(), pl.data(), cap, ts.data(),
                                       nbs.data(), rl.data(), nRL, capRL, os.data(), rt.data(), nR,
                                       capRT, rv.data(), zl.data(), nZL, mode, DiffTin::IZ, ntmaxs);
  }
};

// D = 2 sin(x / 2.5) sin(y / 3) + 0.3 on a jittered 20 x 20 lattice: loops
// of the zero line, closed and running into the border, and regions above
// and below.
f64 wavy(f64 x, f64 y, f64) { return 2.0 * std::sin(x / 2.5) * std::sin(y / 3.0) + 0.3; }
DiffTin wavy_tin(i32 extra = 3000) {
  const Tin t = lattice(20, 20, 0.0, 0.0, 1.0, 0.2, 11u, [](f64 x, f64 y) { return x + y; });
  return DiffTin(t, wavy, extra, 2 * extra);
}

TEST(ZeroRegions, RegionsTileTheSurfaceAndHoldItsIntegral) {
  const DiffTin before = wavy_tin();
  // The integral of D over the surface (differences within 0.01 of 0 taken
  // as 0), and its area.
  f64 integral = 0.0, area = 0.0;
  const auto snap = [](f64 d) { return std::fabs(d) < 0.01 ? 0.0 : d; };
  for (i32 k = 1; k <= before.nt; ++k) {
    const i32 a = before.T(1, k), b = before.T(2, k), c = before.T(3, k);
    const f64 s = -0.5 * ((before.x(b) - before.x(a)) * (before.y(c) - before.y(a)) -
                          (before.y(b) - before.y(a)) * (before.x(c) - before.x(a)));
    area += s;
    integral += s * (snap(before.D(a)) + snap(before.D(b)) + snap(before.D(c))) / 3.0;
  }
  for (const i32 mode : {1, -5, 0}) {
    SCOPED_TRACE(mode);
    Stage s(wavy_tin());
    s.mode = mode;
    ASSERT_EQ(s.run(), 0);
    ASSERT_GE(s.nR, 4);
    EXPECT_GT(s.nZL, 20);
    f64 sum_area = 0.0, sum_volume = 0.0;
    std::vector<f64> tri_area(static_cast<size_t>(s.nR) + 1, 0.0);
    for (i32 r = 1; r <= s.nR; ++r) {
      sum_area += s.rv[3 * (r - 1)];
      sum_volume += s.rv[3 * (r - 1) + 2];
      if (mode == 1) {
        EXPECT_EQ(s.rv[3 * (r - 1) + 1], s.rv[3 * (r - 1) + 2]);
      }
    }
    EXPECT_NEAR(sum_area, area, 1e-9);
    EXPECT_NEAR(sum_volume, integral, 1e-9);
    // Every triangle in one region, its corners on one side of zero, and
    // the triangles of a region covering its rings' area.
    for (i32 k = 1; k <= s.g.nt; ++k) {
      const i32 r = s.treg[k - 1];
      ASSERT_GE(r, 1);
      const i32 a = s.g.T(1, k), b = s.g.T(2, k), c = s.g.T(3, k);
      const f64 lo = std::fmin(s.g.D(a), std::fmin(s.g.D(b), s.g.D(c)));
      const f64 hi = std::fmax(s.g.D(a), std::fmax(s.g.D(b), s.g.D(c)));
      EXPECT_FALSE(lo < 0.0 && hi > 0.0) << k;
      const f64 v = s.rv[3 * (r - 1) + 2];
      EXPECT_TRUE((v >= 0.0 && lo >= 0.0) || (v <= 0.0 && hi <= 0.0)) << k;
      tri_area[r] += -0.5 * ((s.g.x(b) - s.g.x(a)) * (s.g.y(c) - s.g.y(a)) -
                             (s.g.y(b) - s.g.y(a)) * (s.g.x(c) - s.g.x(a)));
    }
    for (i32 r = 1; r <= s.nR; ++r) EXPECT_NEAR(tri_area[r], s.rv[3 * (r - 1)], 1e-9) << r;
    // B comes back unmarked with links that match its triangles.
    EXPECT_TRUE(valid_tin(s.g.view()));
    // The zero-line points lie where the surface's D is zero, at B's height
    // there (x + y).
    for (i32 v = before.n + 1; v <= s.g.n; ++v) {
      EXPECT_EQ(s.g.D(v), 0.0);
      EXPECT_NEAR(s.g.z(v), s.g.x(v) + s.g.y(v), 1e-9);
    }
  }
}

TEST(ZeroRegions, IndexedLookupsEqualThePlainOnes) {
  Stage s(wavy_tin());
  s.mode = 0;
  ASSERT_EQ(s.run(), 0);
  const auto classify = [&](bool plain) {
    std::vector<f64> rv(3 * static_cast<size_t>(s.nR), 0.0);
    std::vector<i32> treg(static_cast<size_t>(s.g.nt), -1);
    (plain ? SJ_BR03_CLASSIFY_PARTS_plain : SJ_BR03_CLASSIFY_PARTS)(
        s.g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::ID, s.g.n, s.g.t.data(),
        s.g.nt, s.rl.data(), s.rt.data(), s.nR, rv.data(), treg.data(), 0);
    std::vector<i32> flags(static_cast<size_t>(s.g.n), 0);
    (plain ? SJ_REGION_MEAN_DIFFERENCE_plain : SJ_REGION_MEAN_DIFFERENCE)(
        s.g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::ID, s.g.n, s.g.t.data(),
        s.g.nt, s.rl.data(), s.rt.data(), s.nR, treg.data(), rv.data(), flags.data(), -3,
        kZeroDiffTol);
    return std::make_pair(rv, treg);
  };
  const auto fast = classify(false), plain = classify(true);
  EXPECT_TRUE(same_bits(fast.first, plain.first));
  EXPECT_TRUE(same_bits(fast.second, plain.second));
}

TEST(ZeroRegions, Statuses) {
  struct Case {
    const char* name;
    void (*set)(Stage&);
    i32 status;
  };
  const Case cases[] = {
      {"point table full while crossings are added", [](Stage& s) { s.g.nmax = s.g.n + 2; }, 1},
      {"triangle table full while crossings go in", [](Stage& s) { s.g.ntmax = s.g.nt + 5; }, 2},
      {"zero-line segments past the pair list", [](Stage& s) { s.cap = 5; }, 7},
      {"B's outline past the region list", [](Stage& s) { s.capRL = 30; }, 5},
      {"region table full", [](Stage& s) { s.capRT = 2; }, 6},
      {"A's tables too small for one sort of triangles", [](Stage& s) { s.ntmaxs = 100; },
       kZeroScratchTooSmall},
      {"one entry per triangle of B past the scratch list", [](Stage& s) { s.cap = s.g.nt; },
       kZeroScratchTooSmall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s(wavy_tin());
    c.set(s);
    const i32 nt0 = s.g.ntmax;
    EXPECT_EQ(s.run(), c.status);
    EXPECT_GE(s.g.nt, 1);
    EXPECT_LE(s.g.nt, nt0);
    for (i32 j = 0; j < 3 * s.g.nt; ++j) ASSERT_GT(s.g.t[j], 0);
    if (c.status != 1 && c.status != 7) {
      EXPECT_TRUE(valid_tin(s.g.view()));
    }
  }
}

// Triangles with coinciding corners and no room for their merge pairs:
// status 7 and B's triangles left unmarked.
TEST(ZeroRegions, FullMergeListUnmarksTheTriangles) {
  const Tin t = tiny_triangle_in_square();
  Stage s(DiffTin(
      t, [](f64 x, f64, f64) { return x - 0.25; }, 10, 10));
  s.cap = 0;
  const std::vector<i32> tris(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt);
  EXPECT_EQ(s.run(), 7);
  EXPECT_EQ(s.g.nt, 8);
  EXPECT_EQ(std::vector<i32>(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt), tris);
  // With room, the collapse leaves the fan around point 5 and two regions
  // split on x = 0.25: areas 0.25 and 0.75.
  Stage w(DiffTin(
      t, [](f64 x, f64, f64) { return x - 0.25; }, 10, 10));
  w.cap = 40;
  ASSERT_EQ(w.run(), 0);
  ASSERT_EQ(w.nR, 2);
  const f64 a1 = w.rv[0], a2 = w.rv[3];
  EXPECT_NEAR(std::fmin(a1, a2), 0.25, 1e-12);
  EXPECT_NEAR(std::fmax(a1, a2), 0.75, 1e-12);
}

}  // namespace

// B above A but for pits of single vertices below it, at the odd-odd points
// of a 24 x 24 lattice (k x k pits): each pit is a region of its own and a
// hole of the big region. 9 x 9 pits give 82 regions, the big one of 82
// rings; 11 x 11 pits give it 122 rings, more than a region may hold.
TEST(ZeroRegions, RegionOfManyHoles) {
  for (const i32 k : {9, 11}) {
    SCOPED_TRACE(k);
    const Tin t = lattice(24, 24, 0.0, 0.0, 1.0, 0.0, 5u, [](f64, f64) { return 0.0; });
    Stage s(DiffTin(
        t,
        [k](f64 x, f64 y, f64) {
          const i32 i = static_cast<i32>(x), j = static_cast<i32>(y);
          const bool pit = i % 2 == 1 && j % 2 == 1 && i < 2 * k && j < 2 * k;
          return pit ? -1.0 : 1.0;
        },
        4000, 8000));
    s.capRT = 300;
    if (k == 11) {
      EXPECT_EQ(s.run(), 5);
      continue;
    }
    ASSERT_EQ(s.run(), 0);
    ASSERT_EQ(s.nR, 82);
    i32 rings = 0, big = 0;
    for (i32 r = 1; r <= s.nR; ++r) {
      i32 n = 1;
      for (i32 e = s.rt[2 * (r - 1)]; e <= s.rt[2 * (r - 1) + 1]; ++e) n += s.rl[e - 1] == 0;
      if (n > rings) rings = n, big = r;
    }
    EXPECT_EQ(rings, 82);
    EXPECT_GT(s.rv[3 * (big - 1)], 500.0);
  }
}

// One flag per point of B must fit A's neighbour table (3 per triangle):
// B wholly above A, with 3000 points no triangle uses. Mode 1 needs no
// flags.
TEST(ZeroRegions, PointFlagsMustFitTheNeighbourScratch) {
  for (const i32 mode : {0, 1}) {
    SCOPED_TRACE(mode);
    const Tin t = lattice(20, 20, 0.0, 0.0, 1.0, 0.2, 11u, [](f64 x, f64 y) { return x + y; });
    Stage s(DiffTin(
        t, [](f64, f64, f64) { return 2.0; }, 3000, 100));
    s.g.n = s.g.nmax;
    s.mode = mode;
    s.ntmaxs = s.g.nt + 10;
    ASSERT_LT(3 * s.ntmaxs, s.g.n);
    EXPECT_EQ(s.run(), mode == 1 ? 0 : kZeroScratchTooSmall);
  }
}

// A sliver (0, 0), (0.5, 0.0005), (1, 0) with all three differences zero,
// between B above A (the triangle up to (0.5, 1)) and B below A (the unit
// square under it): its class ring has an area of 0.00025, below 0.001, and
// makes no region; the regions are the square (area 1, prism volume -1/2)
// and the triangle less the sliver (area 0.49975, volume 0.49975 / 3).
TEST(ZeroRegions, RingWithoutAreaIsNoRegion) {
  Tin t;
  t.add_point(0, 0);
  t.add_point(0.5, 0.0005);
  t.add_point(1, 0);
  t.add_point(0, -1);
  t.add_point(1, -1);
  t.add_point(0.5, 1);
  for (const auto& c :
       std::vector<std::vector<i32>>{{1, 2, 3}, {1, 6, 2}, {2, 6, 3}, {1, 3, 5}, {1, 5, 4}})
    t.add_tri(c[0], c[1], c[2]);
  Stage s(DiffTin(
      t, [](f64, f64 y, f64) { return y < -0.5  ? -1.0
                                      : y > 0.5 ? 1.0
                                                : 0.0; }, 10, 20));
  ASSERT_EQ(s.run(), 0);
  ASSERT_EQ(s.nR, 2);
  std::vector<std::pair<f64, f64>> v = {{s.rv[0], s.rv[2]}, {s.rv[3], s.rv[5]}};
  std::sort(v.begin(), v.end());
  EXPECT_NEAR(v[0].first, 0.49975, 1e-12);
  EXPECT_NEAR(v[0].second, 0.49975 / 3.0, 1e-12);
  EXPECT_NEAR(v[1].first, 1.0, 1e-12);
  EXPECT_NEAR(v[1].second, -0.5, 1e-12);
  // The sliver belongs to no region.
  for (i32 k = 1; k <= s.g.nt; ++k)
    if (std::set<i32>({s.g.T(1, k), s.g.T(2, k), s.g.T(3, k)}) == std::set<i32>({1, 2, 3})) {
      EXPECT_EQ(s.treg[k - 1], 0);
    }
}

}  // namespace tarvik::test_compare_volumes_zero_regions
