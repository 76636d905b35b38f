// Intersection lines of two surfaces: the skips, the touching triangles, the
// overflows, and the fast loop against the plain one on varied surfaces.
#include "surface/intersect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "support/tin.hpp"

namespace tarvik::test_surface_intersect {

namespace {

using support::Tin;
using tarvik::f64;
using tarvik::i32;

// Surface 1 as the call changes it, and what the call writes.
struct Outcome {
  std::vector<f64> pt1;
  i32 n1 = 0, nmax1 = 0;
  std::vector<i32> lines, pairs;
  i32 nlines = -7, status = -7;
};

// Surface a cut with surface b, the point table of a given room for `room`
// more points and the line and pair tables a capacity cap.
template <class F>
Outcome intersect(F routine, const Tin& a, const Tin& b, i32 room, i32 cap, f64 tol) {
  Outcome r;
  r.n1 = a.npoints();
  r.nmax1 = r.n1 + room;
  r.pt1 = a.pt;
  r.pt1.resize(3 * static_cast<size_t>(r.nmax1), -1.0);
  r.lines.assign(std::max(cap, 1), -5);
  r.pairs.assign(2 * static_cast<size_t>(std::max(cap, 1)), -5);
  routine(r.pt1.data(), 3, 1, 2, 3, r.n1, r.nmax1, a.t.data(), a.nt, b.pt.data(), 3, 1, 2, 3,
          b.t.data(), b.nt, r.lines.data(), r.nlines, cap, r.pairs.data(), r.status, tol);
  return r;
}

Outcome fast(const Tin& a, const Tin& b, i32 room, i32 cap, f64 tol) {
  return intersect(tarvik::STP_INTERSECT_TINS, a, b, room, cap, tol);
}
Outcome plain(const Tin& a, const Tin& b, i32 room, i32 cap, f64 tol) {
  return intersect(tarvik::STP_INTERSECT_TINS_plain, a, b, room, cap, tol);
}

// One triangle (clockwise in plan) as a surface.
Tin triangle(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3) {
  Tin t;
  t.add_point(x1, y1, z1);
  t.add_point(x2, y2, z2);
  t.add_point(x3, y3, z3);
  t.add_tri(1, 2, 3);
  return t;
}

// A flat square [0, 20]^2 at height z of two triangles.
Tin flat(f64 z) {
  Tin t;
  t.add_point(0, 0, z);
  t.add_point(0, 20, z);
  t.add_point(20, 20, z);
  t.add_point(20, 0, z);
  t.add_tri(1, 2, 3);
  t.add_tri(1, 3, 4);
  return t;
}

TEST(SurfaceIntersect, ParallelSurfacesHaveNoLine) {
  const Outcome r =
      fast(flat(10.0), support::lattice(4, 4, -3, -3, 7, 0.25, 5, [](f64, f64) { return 12.5; }),
           100, 100, 0.001);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.nlines, 0);
  EXPECT_EQ(r.n1, 4);
}

// A triangle of surface 2 that cannot take part (two corners within the
// tolerance in plan, or a plan area within it of 0) gives no line, although
// it reaches through the flat surface 1 at height 0; the usable control
// triangle gives one segment.
TEST(SurfaceIntersect, DegenerateTrianglesTakeNoPart) {
  struct Case {
    const char* what;
    Tin b;
    i32 points;
  };
  const Case cases[] = {
      // The level 0 runs from (5, 10) to (10, 3), across the diagonal of
      // the flat square: three points.
      {"usable control", triangle(2, 2, -5, 8, 18, 5, 18, 4, 5), 3},
      {"two corners 0.0005 apart in plan", triangle(2, 2, -5, 2.0005, 2.0004, 5, 18, 4, 5), 0},
      {"corners far apart, plan area 0.00025", triangle(2, 2, -5, 12, 2.0001, 5, 7, 2, 5), 0},
      {"a vertical wall, plan area 0", triangle(2, 2, -5, 18, 18, -5, 10, 10, 5), 0},
  };
  for (const Case& c : cases) {
    const Outcome r = fast(flat(0.0), c.b, 100, 100, 0.001);
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.n1 - 4, c.points) << c.what;
    EXPECT_EQ(r.nlines, c.points) << c.what << ": one open line";
  }
  // The same with the degenerate triangle in surface 1.
  const Outcome r = fast(triangle(2, 2, -5, 12, 2.0001, 5, 7, 2, 5), flat(0.0), 100, 100, 0.001);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.nlines, 0);
  EXPECT_EQ(r.n1, 3);
}

// Triangle A lies flat at height 0 over (0,0), (0,10), (10,0); triangle B
// rises as z = y - 2 and its left side runs along x = 8 - shift. Their
// planes meet on y = 2, where A's cut runs from x = 0 to 8 and B's from
// 8 - shift onwards: with shift 0 the cuts only touch at (8, 2), which is no
// line; with shift 1 they share (7, 2) - (8, 2).
TEST(SurfaceIntersect, CutsThatOnlyTouchGiveNoPair) {
  const Tin a = triangle(0, 0, 0, 0, 10, 0, 10, 0, 0);
  for (const f64 shift : {0.0, 1.0}) {
    const f64 x = 8.0 - shift;
    const Tin b = triangle(x, -5, -7, x, 9, 7, x + 14, 6, 4);
    for (const auto& r : {fast(a, b, 10, 10, 0.001), plain(a, b, 10, 10, 0.001)}) {
      EXPECT_EQ(r.status, 0);
      if (shift == 0.0) {
        EXPECT_EQ(r.nlines, 0);
        EXPECT_EQ(r.n1, 3) << "no point for a touch";
        continue;
      }
      ASSERT_EQ(r.nlines, 2);
      ASSERT_EQ(r.n1, 5);
      f64 xs[2];
      for (i32 k = 0; k < 2; ++k) {
        const i32 p = r.lines[k];
        ASSERT_GE(p, 4);
        xs[k] = r.pt1[3 * (p - 1)];
        EXPECT_NEAR(r.pt1[3 * (p - 1) + 1], 2.0, 1e-12);
        EXPECT_NEAR(r.pt1[3 * (p - 1) + 2], 0.0, 1e-12);
      }
      EXPECT_NEAR(std::fmin(xs[0], xs[1]), 7.0, 1e-12);
      EXPECT_NEAR(std::fmax(xs[0], xs[1]), 8.0, 1e-12);
    }
  }
}

// Surface 1 flat at 0 on a 6 x 6 lattice of 10 m cells; surface 2 the plane
// z = x - 25.5, which cuts it along x = 25.5: one open line over the six
// rows, crossing the 7 row edges and 6 diagonals, 13 points and 12 pairs.
// The chaining wants room for a separator after the last chain.
TEST(SurfaceIntersect, OverflowsKeepThePairsCollected) {
  const Tin a = support::lattice(6, 6, 0, 0, 10, 0, 3, [](f64, f64) { return 0.0; });
  const Tin b = triangle(-100, -100, -125.5, -100, 300, -125.5, 300, -100, 274.5);
  const Outcome whole = fast(a, b, 100, 100, 0.001);
  ASSERT_EQ(whole.status, 0);
  EXPECT_EQ(whole.n1 - a.npoints(), 13);
  EXPECT_EQ(whole.nlines, 13) << "one open chain of 13 points";

  struct Case {
    const char* what;
    i32 room, cap;
    i32 status, nlines, added;
  };
  const Case cases[] = {
      {"pairs full", 100, 5, 2, 5, -1},
      {"no room for the separator", 100, 13, 2, 12, 13},
      {"room for the separator", 100, 14, 0, 13, 13},
      {"points full", 4, 100, 1, -1, 4},
  };
  for (const Case& c : cases) {
    for (const auto& r : {fast(a, b, c.room, c.cap, 0.001), plain(a, b, c.room, c.cap, 0.001)}) {
      EXPECT_EQ(r.status, c.status) << c.what;
      if (c.nlines >= 0) {
        EXPECT_EQ(r.nlines, c.nlines) << c.what;
      }
      if (c.added >= 0) {
        EXPECT_EQ(r.n1 - a.npoints(), c.added) << c.what;
      }
      // On a failure every stored pair names two distinct added points.
      if (r.status != 0) {
        ASSERT_LE(r.nlines, c.cap) << c.what;
        for (i32 k = 0; k < r.nlines; ++k) {
          EXPECT_GT(r.pairs[2 * k], a.npoints()) << c.what;
          EXPECT_LE(r.pairs[2 * k + 1], r.n1) << c.what;
          EXPECT_NE(r.pairs[2 * k], r.pairs[2 * k + 1]) << c.what;
        }
      }
    }
  }
}

// Strips of thin triangles crossing each other at right angles: every edge
// of one surface crosses many triangles of the other, so the added points
// outnumber what the point hash files at first and the later ones are
// scanned.
Tin strips(i32 m, f64 len, bool along_x, f64 (*z)(f64, f64)) {
  Tin t;
  for (i32 k = 0; k <= m; ++k) {
    const f64 s = len * k / m;
    const f64 p0[2] = {along_x ? 0.0 : s, along_x ? s : 0.0};
    const f64 p1[2] = {along_x ? len : s, along_x ? s : len};
    t.add_point(p0[0], p0[1], z(p0[0], p0[1]));
    t.add_point(p1[0], p1[1], z(p1[0], p1[1]));
  }
  for (i32 k = 0; k < m; ++k) {
    const i32 a = 2 * k + 1, b = 2 * k + 2, c = 2 * k + 3, d = 2 * k + 4;
    // Clockwise in plan for either direction of the strips.
    if (along_x) {
      t.add_tri(a, c, b);
      t.add_tri(b, c, d);
    } else {
      t.add_tri(a, b, c);
      t.add_tri(c, b, d);
    }
  }
  return t;
}

TEST(SurfaceIntersect, FastEqualsPlain) {
  const auto wavy = [](f64 x, f64 y) { return 3.0 * std::sin(x / 7.0) + 2.0 * std::cos(y / 5.0); };
  const auto tilted = [](f64 x, f64 y) { return 0.2 * x - 0.1 * y + 1.0; };
  const Tin t1 = support::lattice(20, 18, 0, 0, 5, 0.25, 11, wavy);
  const Tin t2 = support::lattice(23, 21, -4, -6, 4.5, 0.25, 12, tilted);
  const Tin small = support::lattice(3, 3, 20, 20, 9, 0.25, 13, tilted);
  Tin nan2 = t2;
  nan2.pt[3 * 30] = std::numeric_limits<f64>::quiet_NaN();
  nan2.pt[3 * 77 + 2] = std::numeric_limits<f64>::infinity();
  Tin nan1 = t1;
  nan1.pt[3 * 50 + 1] = std::numeric_limits<f64>::quiet_NaN();
  // Two huge triangles over everything.
  const Tin huge = triangle(-1000, -1000, -50, -1000, 1000, 60, 1000, -1000, 40);
  const Tin xs = strips(40, 100.0, true, [](f64, f64) { return 0.0; });
  const Tin ys = strips(40, 100.0, false, [](f64 x, f64) { return std::sin(x * 1.3); });
  const Tin at_grid = support::lattice(6, 6, 512000.0, 5412000.0, 10, 0.25, 14, [](f64 x, f64 y) {
    return 100.0 + 0.01 * (x - 512000.0) + std::sin(y - 5412000.0);
  });
  const Tin at_grid2 = support::lattice(7, 5, 512003.0, 5412001.0, 9, 0.25, 15,
                                        [](f64 x, f64) { return 100.2 + 0.003 * (x - 512000.0); });
  struct Case {
    const char* what;
    const Tin *a, *b;
    i32 room, cap;
    f64 tol;
  };
  const f64 inf = std::numeric_limits<f64>::infinity();
  const Case cases[] = {
      {"terrains", &t1, &t2, 5000, 5000, 0.001},
      {"terrains swapped", &t2, &t1, 5000, 5000, 0.001},
      {"tolerance 0", &t1, &t2, 5000, 5000, 0.0},
      {"tolerance -1", &t1, &t2, 5000, 5000, -1.0},
      {"tolerance 1e-300", &t1, &t2, 5000, 5000, 1e-300},
      {"tolerance 0.7 merges", &t1, &t2, 5000, 5000, 0.7},
      {"tolerance infinite", &t1, &t2, 5000, 5000, inf},
      {"tolerance NaN", &t1, &t2, 5000, 5000, std::nan("")},
      {"small inside", &small, &t1, 5000, 5000, 0.001},
      {"huge against terrain", &huge, &t1, 5000, 5000, 0.001},
      {"terrain against huge", &t1, &huge, 5000, 5000, 0.001},
      {"not finite in 2", &t1, &nan2, 5000, 5000, 0.001},
      {"not finite in 1", &nan1, &t2, 5000, 5000, 0.001},
      {"few points", &t1, &t2, 37, 5000, 0.001},
      {"few pairs", &t1, &t2, 5000, 41, 0.001},
      {"crossing strips", &xs, &ys, 20000, 20000, 0.001},
      {"national grid", &at_grid, &at_grid2, 5000, 5000, 0.001},
  };
  for (const Case& c : cases) {
    const Outcome f = fast(*c.a, *c.b, c.room, c.cap, c.tol);
    const Outcome p = plain(*c.a, *c.b, c.room, c.cap, c.tol);
    EXPECT_EQ(f.status, p.status) << c.what;
    EXPECT_EQ(f.nlines, p.nlines) << c.what;
    EXPECT_EQ(f.n1, p.n1) << c.what;
    EXPECT_TRUE(support::same_bits(f.pt1, p.pt1)) << c.what;
    EXPECT_TRUE(support::same_bits(f.lines, p.lines)) << c.what;
    EXPECT_TRUE(support::same_bits(f.pairs, p.pairs)) << c.what;
    if (std::string(c.what) == "terrains" || std::string(c.what) == "crossing strips") {
      EXPECT_GT(f.nlines, 50) << c.what << ": the case should cut";
    }
  }
  // The crossing strips add more points than the hash files at first.
  const Outcome s = fast(xs, ys, 20000, 20000, 0.001);
  EXPECT_GT(s.n1 - xs.npoints(), 2 * (xs.nt + ys.nt) + 1024);
}

}  // namespace

}  // namespace tarvik::test_surface_intersect
