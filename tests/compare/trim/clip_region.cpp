// Clipping two surfaces to one region: the region contour (markers,
// cleaning, statuses, indexed lookup), the copies without a region, both
// surfaces trimmed against an independent polygon clip, emptied surfaces and
// every status of the stage.
#include "compare/trim/clip_region.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "compare/compare.hpp"
#include "support/region.hpp"
#include "support/terrain.hpp"
#include "support/tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_compare_trim_clip_region {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;
// Both markers are written as the x of a column of their own, with 0 as its y.
constexpr f64 O = -999999.0;  // ends a part open
constexpr f64 C = -999998.0;  // ends a part closed

// Points 1..5: (0,0) (10,0) (10,10) (0,10) (5,0), heights 1..5, room for 20.
struct Table {
  // Point numbers start at 1, so the height of point i is pt[3 * i - 1].
  std::vector<f64> pt = std::vector<f64>(3 * 20, 0.0);
  // nmax, like ccap below, is the limit told to the call. Tests lower it to force a full table
  // while the storage keeps its size.
  i32 n = 5, nmax = 20;
  std::vector<i32> c = std::vector<i32>(30, 0);
  i32 nc = 0, ccap = 30;
  Table() {
    const f64 p[15] = {0, 0, 1, 10, 0, 2, 10, 10, 3, 0, 10, 4, 5, 0, 5};
    std::memcpy(pt.data(), p, sizeof p);
  }
  // Takes r as x, y pairs, so the column count is half its size. The call updates n and nc in
  // place; st starts at 99, so a status that was not set cannot pass for 0.
  i32 points(const std::vector<f64>& r) {
    i32 st = 99;
    SJ_REGION_POINTS(r.data(), 2, static_cast<i32>(r.size()) / 2, pt.data(), 3, 1, 2, 3, n, nmax,
                     c.data(), nc, ccap, st, kTol, kNoValue);
    return st;
  }
  std::vector<i32> contour() const { return {c.begin(), c.begin() + nc}; }
};

// Heights are linear in x and y, so a point interpolated anywhere on a surface must lie on its
// plane again. The two planes differ, which shows up heights taken from the wrong surface: at (10,
// 20) A has 81 and B has 7.
f64 plane_a(f64 x, f64 y) { return 2.0 * x + 3.0 * y + 1.0; }
f64 plane_b(f64 x, f64 y) { return -x + 0.5 * y + 7.0; }

// One surface of the stage: a jittered lattice of 20 x 20 cells of side 5
// from (x0, y0), its links and input outline, its output outline.
struct Side {
  Tin g;
  i32 n = 0, nmax = 0, ntmax = 0;
  std::vector<i32> in, out;
  // nout starts at -1 so that a run which stops before writing the outline can be told from one
  // that wrote an empty outline.
  i32 nin = 0, nout = -1, capout = 2000;
  f64 x0, y0;
  // The links must exist before the boundary rings are traced, since the tracing reads g.nb. n
  // holds the lattice points alone; the 1000 rows behind them are room for points the clip adds.
  Side(f64 x0_, f64 y0_, unsigned seed, f64 (*z)(f64, f64)) : x0(x0_), y0(y0_) {
    g = lattice(20, 20, x0, y0, 5.0, 0.25, seed, z);
    g.link();
    n = g.npoints();
    nmax = n + 1000;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    g.reserve_tris(3000);
    ntmax = g.capacity();
    in.assign(2000, 0);
    out.assign(2000, 0);
    std::vector<i32> pairs(4000);
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and do not
    // compile in a constructor.
    EXPECT_EQ(TIN_BOUNDARY_RINGS(g.t.data(), g.nt, g.nb.data(), in.data(), nin, 2000, pairs.data()),
              0);
  }
  TinView view() const {
    return {g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), g.nt};
  }
};

// Both surfaces and the lists they share. A covers x 0..100, y 0..100 and B covers x 20..120, y
// -10..90, so they overlap without either containing the other.
struct Stage {
  Side a{0.0, 0.0, 7, plane_a}, b{20.0, -10.0, 9, plane_b};
  std::vector<i32> c = std::vector<i32>(4000, 0), w = std::vector<i32>(2 * 4000, 0);
  i32 cap = 4000;
  // An empty r gives zero columns, which means no region. Tables, links and counts of both sides
  // are changed in place, so after a successful clip a new Stage is needed for the next one.
  i32 run(const std::vector<f64>& r) {
    return SJ_CLIP_BOTH_TO_REGION(a.g.pt.data(), 3, 1, 2, 3, a.n, a.nmax, a.g.t.data(),
                                  a.g.nb.data(), a.g.nt, a.ntmax, a.in.data(), a.nin, b.g.pt.data(),
                                  3, 1, 2, 3, b.n, b.nmax, c.data(), b.g.t.data(), b.g.nb.data(),
                                  b.g.nt, b.ntmax, b.in.data(), b.nin, kTol, nullptr, w.data(), cap,
                                  r.data(), static_cast<i32>(r.size()) / 2, a.out.data(), a.nout,
                                  a.capout, b.out.data(), b.nout, b.capout);
  }
};

// Counter-clockwise, with inward corners at (60, 55) and (40, 50). Some corners lie outside the
// surfaces, such as (-10, 20), and (95, 90) lies on B's upper edge.
const Poly kWedge = {{-10, 20}, {50, 5.3}, {110, 30}, {60, 55}, {95, 90}, {30, 107}, {40, 50}};

}  // namespace

// The contour's cleaning: a repeated first vertex collapses, a later vertex
// on a segment is entered into it, and where a segment is run a second time
// the start of its first run becomes a separator.
TEST(ClipRegion, Cleaning) {
  struct Case {
    const char* what;
    std::vector<i32> list, want;
  };
  // Point 5 is (5, 0), the middle of segment 1-2, so it is entered between 1 and 2. In the
  // run-twice case the first 1 gives way to a separator, and as nothing precedes it the result
  // simply starts at 2. Running back as 2-1 counts as the same segment.
  const std::vector<Case> cases = {
      {"first two equal", {1, 1, 2, 3, 1}, {1, 2, 3, 1}},
      {"a later vertex on a segment", {1, 2, 3, 5}, {1, 5, 2, 3, 5}},
      {"a segment run twice", {1, 2, 3, 1, 2, 4}, {2, 3, 1, 2, 4}},
      {"a segment run back", {1, 2, 3, 4, 2, 1}, {2, 3, 4, 2, 1}},
      {"separators stay", {1, 2, 0, 3, 4}, {1, 2, 0, 3, 4}},
  };
  for (const Case& k : cases) {
    Table t;
    std::vector<i32> l = k.list;
    // Spare entries, since cleaning can lengthen the list.
    l.resize(20, 0);
    i32 n = static_cast<i32>(k.list.size()), st = 9;
    SJ_CLEAN_REGION_CONTOUR(t.pt.data(), 3, 1, 2, l.data(), n, 20, kTol, st);
    EXPECT_EQ(st, 0) << k.what;
    EXPECT_EQ(std::vector<i32>(l.begin(), l.begin() + n), k.want) << k.what;
  }
  // The same list as the second case, now with a capacity of exactly four: entering point 5 would
  // need a fifth entry.
  Table t;
  std::vector<i32> l = {1, 2, 3, 5};
  i32 n = 4, st = 0;
  SJ_CLEAN_REGION_CONTOUR(t.pt.data(), 3, 1, 2, l.data(), n, 4, kTol, st);
  EXPECT_EQ(st, 1);
}

TEST(ClipRegion, RegionPoints) {
  struct Case {
    const char* what;
    std::vector<f64> r;
    i32 status;
    std::vector<i32> contour;
    // Point count afterwards. Vertices of a dropped or rejected part keep their rows: the open
    // part leaves an empty contour but n = 7.
    i32 n;
  };
  // New vertices are numbered from 6 in input order: (20, 20) is 6, (30, 20) is 7, (20, 30) is 8.
  // That order is counter-clockwise, so the contour comes back as 6, 8, 7, 6.
  const std::vector<Case> cases = {
      // The validation turns outer rings clockwise and drops open parts.
      {"closed by the marker", {20, 20, 30, 20, 20, 30, C, 0}, 0, {6, 8, 7, 6}, 8},
      {"already closed", {20, 20, 30, 20, 20, 30, 20, 20, C, 0}, 0, {6, 8, 7, 6}, 8},
      {"open, last marker", {20, 20, 30, 20, O, 0}, 0, {}, 7},
      {"first two coincide", {20, 20, 20.00001, 20, 30, 20, 20, 30, C, 0}, 0, {6, 8, 7, 6}, 8},
      {"table points reused", {0, 0, 10.00001, 0, 10, 10, C, 0}, 0, {1, 3, 2, 1}, 5},
      {"markers first and doubled skipped",
       {O, 0, 20, 20, 30, 20, 20, 30, C, 0, O, 0, 40, 40, 50, 40},
       0,
       {6, 8, 7, 6},
       10},
      {"crossing itself", {20, 20, 30, 30, 30, 20, 20, 30, C, 0}, 3, {}, 9},
  };
  for (const Case& k : cases) {
    Table t;
    EXPECT_EQ(t.points(k.r), k.status) << k.what;
    // The contour is compared only on success; after a failure just the status and the point table
    // are checked.
    if (k.status == 0) {
      EXPECT_EQ(t.contour(), k.contour) << k.what;
    }
    EXPECT_EQ(t.n, k.n) << k.what;
    for (i32 i = 1; i <= 5; ++i) EXPECT_EQ(t.pt[3 * i - 1], static_cast<f64>(i)) << k.what;
    for (i32 i = 6; i <= t.n; ++i) EXPECT_EQ(t.pt[3 * i - 1], kNoValue) << k.what;
  }
  {
    Table t;
    // Five rows are taken, so the first vertex gets the sixth and the second finds none.
    t.nmax = 6;
    EXPECT_EQ(t.points({20, 20, 30, 20}), 1);
  }
  {
    Table t;
    t.ccap = 0;
    EXPECT_EQ(t.points({20, 20, 30, 20}), 2);
    EXPECT_EQ(t.n, 6);  // the first vertex was looked up first
    // (20, 20) is already point 6 from the call before. A ring of three vertices needs a fourth
    // entry to close, one more than the list has.
    t.ccap = 3;
    EXPECT_EQ(t.points({20, 20, 30, 20, 20, 30, C, 0}), 2);
  }
  {
    Table t;
    i32 st = 0;
    // A null region with three columns claimed is answered with -1, and no point is added.
    SJ_REGION_POINTS(nullptr, 4, 3, t.pt.data(), 3, 1, 2, 3, t.n, t.nmax, t.c.data(), t.nc, t.ccap,
                     st, kTol, kNoValue);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(t.n, 5);
  }
}

TEST(ClipRegion, IndexedLookupEqualsThePlainScan) {
  Tin g = lattice(30, 30, 0.0, 0.0, 2.0, 0.25, 4, [](f64 x, f64 y) { return x + y; });
  const i32 n0 = g.npoints();
  std::mt19937 gen(8);
  std::uniform_real_distribution<f64> off(-0.9, 0.9);
  // A region through table points (within the tolerance) and new points on
  // a circle, closed.
  std::vector<f64> r;
  // Clockwise, because y falls as the angle grows. The circle spans 10..50 in both axes, well
  // inside the lattice of 0..60.
  for (i32 k = 0; k < 200; ++k) {
    const f64 a = k * kTwoPi / 200;
    if (k % 4 == 0) {
      // The lattice point nearest the circle point.
      const f64 x = 30 + 20 * std::cos(a), y = 30 - 20 * std::sin(a);
      // Lattice nodes have even coordinates, so (49.37, 25.03) at k = 8 rounds to (50, 26). The
      // points are jittered off their nodes, hence the search for the one really nearest.
      const f64 gx = std::round(x / 2) * 2, gy = std::round(y / 2) * 2;
      i32 best = 1;
      for (i32 i = 1; i <= n0; ++i)
        if (std::hypot(g.x(i) - gx, g.y(i) - gy) < std::hypot(g.x(best) - gx, g.y(best) - gy))
          best = i;
      r.insert(r.end(), {g.x(best) + off(gen) * kTol, g.y(best) + off(gen) * kTol});
    } else {
      r.insert(r.end(), {30 + 20 * std::cos(a), 30 - 20 * std::sin(a)});
    }
  }
  r.insert(r.end(), {C, 0});
  const i32 nmax = n0 + 500;
  // Each variant gets its own copy of the same table, as both append to it.
  std::vector<f64> pf = g.pt, pp = g.pt;
  pf.resize(3 * static_cast<size_t>(nmax), 0.0);
  pp.resize(3 * static_cast<size_t>(nmax), 0.0);
  std::vector<i32> cf(2000), cp(2000);
  i32 nf = n0, np = n0, ncf = 0, ncp = 0, sf = 9, sp = 9;
  const i32 cols = static_cast<i32>(r.size()) / 2;
  SJ_REGION_POINTS(r.data(), 2, cols, pf.data(), 3, 1, 2, 3, nf, nmax, cf.data(), ncf, 2000, sf,
                   kTol, kNoValue);
  SJ_REGION_POINTS_plain(r.data(), 2, cols, pp.data(), 3, 1, 2, 3, np, nmax, cp.data(), ncp, 2000,
                         sp, kTol, kNoValue);
  EXPECT_EQ(sf, 0);
  EXPECT_EQ(sp, sf);
  EXPECT_EQ(nf, np);
  EXPECT_EQ(ncf, ncp);
  // Compares the full arrays, so entries past the count must agree too.
  EXPECT_EQ(cf, cp);
  EXPECT_EQ(std::memcmp(pf.data(), pp.data(), pf.size() * sizeof(f64)), 0);
}

TEST(ClipRegion, WithoutARegionTheOutlinesAreCopied) {
  Stage s;
  // The run works on the triangle tables in place, so copies are needed to show that they stay as
  // they were.
  const std::vector<i32> ta = s.a.g.t, tb = s.b.g.t;
  EXPECT_EQ(s.run({}), 0);
  EXPECT_EQ(s.a.nout, s.a.nin);
  EXPECT_EQ(s.b.nout, s.b.nin);
  EXPECT_EQ(std::vector<i32>(s.a.out.begin(), s.a.out.begin() + s.a.nin),
            std::vector<i32>(s.a.in.begin(), s.a.in.begin() + s.a.nin));
  EXPECT_EQ(std::vector<i32>(s.b.out.begin(), s.b.out.begin() + s.b.nin),
            std::vector<i32>(s.b.in.begin(), s.b.in.begin() + s.b.nin));
  EXPECT_EQ(s.a.g.t, ta);
  EXPECT_EQ(s.b.g.t, tb);
  // A's capacity is tested first, and nothing is copied.
  Stage small;
  // Both outlines are one entry short, so status 8 and not 9 shows that A is tested first.
  small.a.capout = small.a.nin - 1;
  small.b.capout = small.b.nin - 1;
  EXPECT_EQ(small.run({}), 8);
  EXPECT_EQ(small.a.nout, -1);
  EXPECT_EQ(small.a.out, std::vector<i32>(2000, 0));
  // A now fits exactly, which is enough, and the test moves on to B.
  small.a.capout = small.a.nin;
  EXPECT_EQ(small.run({}), 9);
  EXPECT_EQ(small.b.out, std::vector<i32>(2000, 0));
}

// Both surfaces keep exactly their part of the region, on their planes.
TEST(ClipRegion, BothSurfacesTrimmed) {
  Stage s;
  ASSERT_EQ(s.run(closed_columns(kWedge, C)), 0);
  struct Check {
    const Side* side;
    f64 (*z)(f64, f64);
  };
  for (const Check& k : {Check{&s.a, plane_a}, Check{&s.b, plane_b}}) {
    const Side& d = *k.side;
    // The expected area comes from clipping the wedge to the side's square, without using the
    // surface's triangles. The shoelace sum is signed by direction, hence fabs.
    const f64 want = std::fabs(shoelace(clip_to_box(kWedge, d.x0, d.y0, d.x0 + 100, d.y0 + 100)));
    EXPECT_NEAR(total_area(d.view()), want, 1e-9 * want);
    EXPECT_TRUE(valid_tin(d.view()));
    EXPECT_TRUE(outline_matches(d.view(), d.out.data(), d.nout));
    // Heights are checked through the triangles, so only points still in use count.
    for (i32 t = 1; t <= d.g.nt; ++t)
      for (i32 j = 1; j <= 3; ++j) {
        const i32 v = d.g.T(j, t);
        ASSERT_NEAR(d.g.z(v), k.z(d.g.x(v), d.g.y(v)), 1e-9);
      }
  }
}

// A region that covers no triangle of A empties both surfaces.
TEST(ClipRegion, EmptiedSurfaces) {
  Stage s;
  EXPECT_EQ(s.run({200, 200, 210, 200, 205, 210, C, 0}), 0);
  EXPECT_EQ(s.a.g.nt, 0);
  EXPECT_EQ(s.a.nout, 0);
  EXPECT_EQ(s.b.g.nt, 0);
  EXPECT_EQ(s.b.nout, 0);
  // A region inside A only: B is emptied after its own clip, and A with it.
  Stage t;
  // The region ends at x = 12 while B starts at x = 20, so B has nothing to keep.
  EXPECT_EQ(t.run({2, 2, 12, 2, 7, 12, C, 0}), 0);
  EXPECT_EQ(t.b.g.nt, 0);
  EXPECT_EQ(t.a.g.nt, 0);
}

TEST(ClipRegion, Statuses) {
  const std::vector<f64> wedge = closed_columns(kWedge, C);
  struct Case {
    const char* what;
    // Tightens one limit on a fresh Stage before the run.
    void (*spoil)(Stage&);
    std::vector<f64> r;
    i32 status;
  };
  // One spare point row or no spare triangle is too little for the cuts along the wedge. B's table
  // statuses appear only once A's clip has succeeded. The wedge has seven corners, so a list of
  // 1000 holds the region itself. The crossing region's diagonals meet at (40, 40).
  const std::vector<Case> cases = {
      {"A's point table", [](Stage& s) { s.a.nmax = s.a.n + 1; }, wedge, 1},
      {"A's triangle table", [](Stage& s) { s.a.ntmax = s.a.g.nt; }, wedge, 2},
      {"B's point table", [](Stage& s) { s.b.nmax = s.b.n + 1; }, wedge, 3},
      {"B's triangle table", [](Stage& s) { s.b.ntmax = s.b.g.nt; }, wedge, 4},
      {"the contour list", [](Stage& s) { s.cap = 1000; }, wedge, 5},
      {"the region crosses itself", [](Stage&) {}, {20, 20, 60, 60, 60, 20, 20, 60, C, 0}, 6},
      {"A's output outline", [](Stage& s) { s.a.capout = 40; }, wedge, 8},
      {"B's output outline", [](Stage& s) { s.b.capout = 40; }, wedge, 9},
  };
  for (const Case& k : cases) {
    Stage s;
    k.spoil(s);
    EXPECT_EQ(s.run(k.r), k.status) << k.what;
  }
  // The contour list too small for the region itself.
  Stage s;
  std::vector<f64> many;
  for (i32 k = 0; k < 900; ++k)
    many.insert(many.end(),
                {50 + 30 * std::cos(k * kTwoPi / 900), 50 - 30 * std::sin(k * kTwoPi / 900)});
  many.insert(many.end(), {C, 0});
  // 900 vertices cannot fit in 800 entries. The output outlines are limited as well, yet the
  // status is 5, so the contour list fails first.
  s.cap = 800;
  s.a.capout = s.b.capout = 800;
  EXPECT_EQ(s.run(many), 5);
}

}  // namespace tarvik::test_compare_trim_clip_region
