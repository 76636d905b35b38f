// Making intersection lines edges of a surface: single insertions (inside,
// on an edge, at a corner, outside, heights, a full table), lines forced
// across a lattice (no triangle straddles them afterwards), the count of
// unforced pairs, and the indexed location and forcing against the plain
// scans.
#include "compare/volumes/insert_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "support/tin.hpp"

namespace tarvik::test_compare_volumes_insert_lines {

using namespace support;

namespace {

const f64 kTol = f32(0.0001f);

f64 plane(f64 x, f64 y) { return 0.5 * x - 0.25 * y + 3.0; }

// A 4 x 4 lattice of unit... cells of side 2.5 over [0, 10]^2, linked, room
// for `room` more triangles.
Tin square(i32 room = 200, f64 jitter = 0.0, unsigned seed = 1) {
  Tin g = lattice(4, 4, 0.0, 0.0, 2.5, jitter, seed, plane);
  g.reserve_tris(room);
  g.link();
  return g;
}

i32 insert(Tin& g, i32 p, i32 t, i32 ntmax, i32 iz = 0) {
  i32 st = -1;
  SJ_INSERT_POINT_IN_TRIANGLE(g.pt.data(), 3, 1, 2, iz, kTol, g.t.data(), g.nb.data(), g.nt, ntmax,
                              p, t, st, kNoValue);
  return st;
}

TEST(InsertLines, OnePointIntoItsTriangle) {
  struct Case {
    const char* name;
    f64 x, y;
    i32 status, added;  // triangles added
  };
  // Triangle 1 of the lattice has corners (0,0), (0,2.5) and one of (2.5,0),
  // (2.5,2.5): (0.4, 1.2) lies inside either; (0, 1.25) on its hull edge.
  const Case cases[] = {
      {"inside", 0.4, 1.2, 1, 2},
      {"on the hull edge", 0.0, 1.25, 1, 1},
      {"at a corner", 0.00005, 2.5, 1, 0},
      {"outside", 9.0, 9.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tin g = square();
    const f64 area = total_area(g);
    const i32 p = g.add_point(c.x, c.y, 0.0);
    const i32 nt = g.nt;
    EXPECT_EQ(insert(g, p, 1, g.capacity()), c.status);
    EXPECT_EQ(g.nt, nt + c.added);
    expect_valid_tin(g);
    EXPECT_NEAR(total_area(g), area, 1e-9);
  }
}

TEST(InsertLines, MissingHeightsComeFromThePlane) {
  struct Case {
    const char* name;
    i32 iz;
    f64 z, corner_z, expect;
  };
  const Case cases[] = {
      {"missing height filled", 3, kNoValue, 0.0, plane(0.4, 1.2)},
      {"height row 0 changes nothing", 0, kNoValue, 0.0, kNoValue},
      {"a height present stays", 3, 7.0, 0.0, 7.0},
      {"a corner without height", 3, kNoValue, kNoValue, kNoValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tin g = square();
    if (c.corner_z != 0.0) g.z(g.T(1, 1)) = c.corner_z;
    const i32 p = g.add_point(0.4, 1.2, c.z);
    EXPECT_EQ(insert(g, p, 1, g.capacity(), c.iz), 1);
    EXPECT_NEAR(g.z(p), c.expect, 1e-9);
  }
}

// A sliver B-C-D along the edge B-C of triangle A-C-B (D = (2, -d) just
// below it), the triangles B-D-E and D-C-E under it, and a point p within
// the tolerance of B-C, so that the tolerant test puts it on that edge of
// the top triangle:
// - d = 1e-6, p = (9, -5e-5): p lies below the sliver's far side D-C
//   (-1.25e-7 at x = 9), inside D-C-E, so splitting B-C there would turn
//   the sliver's part D-C-p over. It goes into D-C-E instead, which splits
//   into three (p a corner of three triangles).
// - d = 1e-5, p = (9, -1.25e-6): p lies on D-C, as a crossing point made on
//   that edge lies; splitting B-C would leave the part D-C-p flat. It goes
//   onto D-C (the sliver and D-C-E split in two each: four triangles).
// Each the same way at the origin and at national-grid coordinates, where
// the last bits of a point on D-C fall on either side of the line.
TEST(InsertLines, PointNearASliverKeepsEveryTriangleClockwiseInEveryFrame) {
  struct Case {
    f64 d, px, py;
    i32 around;  // triangles with p as a corner
  };
  const Case cases[] = {{1e-6, 9.0, -5e-5, 3}, {1e-5, 9.0, -1.25e-6, 4}};
  const f64 frames[3][2] = {{0.0, 0.0}, {5e5, 5e6}, {3.5e6, 5.8e6}};
  for (const Case& c : cases) {
    std::vector<i32> at_origin;
    for (const auto& f : frames) {
      SCOPED_TRACE(testing::Message() << "d " << c.d << ", frame (" << f[0] << ", " << f[1] << ")");
      Tin g;
      const auto at = [&](f64 x, f64 y) { return g.add_point(x + f[0], y + f[1]); };
      const i32 A = at(5.0, 5.0), B = at(0.0, 0.0), C = at(10.0, 0.0), D = at(2.0, -c.d),
                E = at(5.0, -5.0);
      g.add_tri(A, C, B);
      g.add_tri(B, C, D);
      g.add_tri(B, D, E);
      g.add_tri(D, C, E);
      g.reserve_tris(8);
      g.link();
      expect_valid_tin(g);
      const f64 area = total_area(g);
      const i32 p = at(c.px, c.py);
      EXPECT_EQ(insert(g, p, 1, g.capacity()), 1);
      EXPECT_EQ(g.nt, 6);
      expect_valid_tin(g);
      EXPECT_NEAR(total_area(g), area, 1e-9 * (1.0 + std::fabs(f[0]) + std::fabs(f[1])));
      i32 around = 0;
      for (i32 t = 1; t <= g.nt; ++t) around += g.T(1, t) == p || g.T(2, t) == p || g.T(3, t) == p;
      EXPECT_EQ(around, c.around);
      const std::vector<i32> tris(g.t.begin(), g.t.begin() + 3 * g.nt);
      if (at_origin.empty()) at_origin = tris;
      EXPECT_EQ(tris, at_origin);
    }
  }
}

// With no room the count stays what it was (not -1) and nothing changes.
TEST(InsertLines, FullTriangleTableKeepsTheCount) {
  for (const f64 x : {0.4, 0.0}) {  // inside, on the hull edge
    Tin g = square(0);
    const i32 p = g.add_point(x, 1.2, 0.0);
    const std::vector<i32> t = g.t, nb = g.nb;
    EXPECT_EQ(insert(g, p, 1, g.nt), 2);
    EXPECT_EQ(g.nt, 32);
    EXPECT_EQ(g.t, t);
    EXPECT_EQ(g.nb, nb);
  }
}

// The line x = 4.3 across the square, given as points on it (its ends on
// the border, and where it crosses the lattice's horizontals) and the pairs
// between consecutive ones: afterwards no triangle has corners on both sides.
struct Line {
  Tin g;
  i32 n0 = 0;
  std::vector<i32> pairs;
  Line() = default;
  Line(f64 jitter, unsigned seed, f64 c) {
    g = square(400, jitter, seed);
    n0 = g.npoints();
    i32 prev = 0;
    for (i32 k = 0; k <= 8; ++k) {
      const i32 p = g.add_point(c, 1.25 * k, 0.0);
      if (prev != 0) pairs.insert(pairs.end(), {prev, p});
      prev = p;
    }
  }
  i32 run(bool plain) {
    i32 st = -1;
    auto f = plain ? SJ_INSERT_LINES_INTO_SURFACE_plain : SJ_INSERT_LINES_INTO_SURFACE;
    f(g.pt.data(), 3, 1, 2, n0, g.npoints(), g.t.data(), g.nb.data(), g.nt, g.capacity(),
      pairs.data(), static_cast<i32>(pairs.size() / 2), kTol, st);
    return st;
  }
};

TEST(InsertLines, ForcedLineSeparatesTheTriangles) {
  for (const f64 c : {4.3, 5.0}) {  // across cells; along the lattice's vertices
    for (const bool plain : {false, true}) {
      SCOPED_TRACE(testing::Message() << c << (plain ? " plain" : " indexed"));
      Line l(0.0, 3, c);
      const f64 area = total_area(l.g);
      ASSERT_EQ(l.run(plain), 0);
      expect_valid_tin(l.g);
      EXPECT_NEAR(total_area(l.g), area, 1e-9);
      for (i32 t = 1; t <= l.g.nt; ++t) {
        f64 lo = 1e9, hi = -1e9;
        for (i32 k = 1; k <= 3; ++k) {
          lo = std::min(lo, l.g.x(l.g.T(k, t)) - c);
          hi = std::max(hi, l.g.x(l.g.T(k, t)) - c);
        }
        EXPECT_FALSE(lo < -1e-9 && hi > 1e-9) << "triangle " << t << " straddles x = " << c;
      }
      EXPECT_EQ(SJ_COUNT_UNFORCED_PAIRS(l.g.pt.data(), 3, 1, 2, l.g.t.data(), l.g.nt,
                                        l.pairs.data(), static_cast<i32>(l.pairs.size() / 2), kTol),
                0);
    }
  }
}

TEST(InsertLines, FullTableWhileLinePointsGoIn) {
  Line l(0.0, 3, 4.3);
  l.g.t.resize(3 * 36), l.g.nb.resize(3 * 36);  // room for two splits
  const std::vector<i32> pairs = l.pairs;
  EXPECT_EQ(l.run(false), 1);
  EXPECT_GE(l.g.nt, 32);
  EXPECT_LE(l.g.nt, 36);
  expect_valid_tin(l.g);
}

// Runs the indexed insertion on l and the plain one on a copy: both answer
// 0 and leave the same tables, bit for bit, and a valid TIN.
void expect_indexed_equals_plain(Line& l) {
  Line b = l;
  EXPECT_EQ(l.run(false), 0);
  EXPECT_EQ(b.run(true), 0);
  EXPECT_EQ(l.g.nt, b.g.nt);
  EXPECT_TRUE(same_bits(l.g.t, b.g.t));
  EXPECT_TRUE(same_bits(l.g.nb, b.g.nb));
  expect_valid_tin(l.g);
}

TEST(InsertLines, IndexedLocationEqualsThePlainScan) {
  for (unsigned seed : {5u, 6u, 7u}) {
    Line a(0.25, seed, 3.7);
    // A zig-zag second line through the first one's points.
    for (i32 k = 0; k < 6; ++k) {
      const i32 p = a.g.add_point(0.3 + 1.6 * k, 2.0 + (k % 2) * 5.5, 0.0);
      if (k > 0) a.pairs.insert(a.pairs.end(), {p - 1, p});
    }
    expect_indexed_equals_plain(a);
  }
}

// Many lines on a larger surface: twelve random polylines of 15 points
// over a jittered 24 x 24 lattice (some cross each other, some end inside a
// triangle or on an edge). Forced pair by pair, or (their points inserted
// first) walked in by swaps: the indexed location, the forcing and the walk
// through the index of each vertex's triangles leave the same tables, bit
// for bit, as the plain scans.
Line many_lines(unsigned seed) {
  Line a;
  a.g = lattice(24, 24, 0.0, 0.0, 2.5, 0.5, seed, plane);
  a.g.reserve_tris(4000);
  a.g.link();
  a.n0 = a.g.npoints();
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> at(0.5, 59.5), step(-9.0, 9.0);
  for (i32 line = 0; line < 12; ++line) {
    f64 x = at(gen), y = at(gen);
    for (i32 k = 0; k < 15; ++k) {
      const i32 p = a.g.add_point(x, y, 0.0);
      if (k > 0) a.pairs.insert(a.pairs.end(), {p - 1, p});
      x = std::clamp(x + step(gen), 0.5, 59.5);
      y = std::clamp(y + step(gen), 0.5, 59.5);
    }
  }
  return a;
}

i32 unforced(const Line& l) {
  return SJ_COUNT_UNFORCED_PAIRS(l.g.pt.data(), 3, 1, 2, l.g.t.data(), l.g.nt, l.pairs.data(),
                                 static_cast<i32>(l.pairs.size() / 2), kTol);
}

TEST(InsertLines, IndexedForcingOfManyLinesEqualsThePlainScans) {
  for (unsigned seed : {11u, 12u}) {
    SCOPED_TRACE(seed);
    Line a = many_lines(seed);
    expect_indexed_equals_plain(a);
    // The lines became edges (beyond a few pairs blocked by a crossing line).
    EXPECT_LT(unforced(a), static_cast<i32>(a.pairs.size() / 4));
  }
}

TEST(InsertLines, IndexedWalkOfManyLinesEqualsThePlainScans) {
  for (unsigned seed : {11u, 12u}) {
    SCOPED_TRACE(seed);
    Line a = many_lines(seed);
    i32 st = -1;
    SJ_INSERT_LINES_INTO_SURFACE(a.g.pt.data(), 3, 1, 2, a.n0, a.g.npoints(), a.g.t.data(),
                                 a.g.nb.data(), a.g.nt, a.g.capacity(), a.pairs.data(), 0, kTol,
                                 st);
    ASSERT_EQ(st, 0);
    const i32 before = unforced(a);
    ASSERT_GT(before, 20);  // the points are in, the lines not yet
    Line b = a;
    const i32 np = static_cast<i32>(a.pairs.size() / 2);
    SJ_WALK_LINES_INTO_SURFACE(a.g.t.data(), a.g.nt, a.g.pt.data(), 3, 1, 2, a.pairs.data(), np,
                               kTol);
    SJ_WALK_LINES_INTO_SURFACE_plain(b.g.t.data(), b.g.nt, b.g.pt.data(), 3, 1, 2, b.pairs.data(),
                                     np, kTol);
    EXPECT_TRUE(same_bits(a.g.t, b.g.t));
    EXPECT_LT(unforced(a), before / 2);
    a.g.link();
    expect_valid_tin(a.g);
  }
}

// A star round p with a sliver p-u-v (u and v 0.0002 above p, within the
// tolerance of p): the walk from p to q sets out across the sliver's far
// edge. Both walks see the same tables, whatever they make of the pair.
TEST(InsertLines, IndexedWalkEqualsThePlainOneFromASliversCorner) {
  for (const f64 ox : {0.0, 5e5}) {
    const f64 oy = ox == 0.0 ? 0.0 : 5e6;
    SCOPED_TRACE(ox);
    const f64 xy[7][2] = {{0, 0}, {-5, 0.0002}, {5, 0.0002}, {0, 5}, {-6, -6}, {6, -6}, {0, -10}};
    std::vector<f64> pt;
    for (const auto& q : xy) pt.insert(pt.end(), {q[0] + ox, q[1] + oy, 0.0});
    const std::vector<i32> t0 = {1, 2, 3, 2, 4, 3, 1, 3, 6, 1, 6, 5, 1, 5, 2, 5, 6, 7};
    const i32 pair[2] = {1, 7};
    std::vector<i32> a = t0, b = t0;
    SJ_WALK_LINES_INTO_SURFACE(a.data(), 6, pt.data(), 3, 1, 2, pair, 1, 1e-3);
    SJ_WALK_LINES_INTO_SURFACE_plain(b.data(), 6, pt.data(), 3, 1, 2, pair, 1, 1e-3);
    EXPECT_EQ(a, b);
  }
}

// A square split by its diagonal 1-3: the pair 1-3 is an edge, the pair 2-4
// crosses it.
TEST(InsertLines, UnforcedPairsAreCounted) {
  Tin g;
  g.add_point(0, 0), g.add_point(0, 1), g.add_point(1, 1), g.add_point(1, 0);
  g.add_tri(1, 2, 3), g.add_tri(1, 3, 4);
  const std::vector<i32> pairs = {1, 3, 2, 4, 1, 2, 2, 4};
  EXPECT_EQ(SJ_COUNT_UNFORCED_PAIRS(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, pairs.data(), 1, kTol),
            0);
  EXPECT_EQ(SJ_COUNT_UNFORCED_PAIRS(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, pairs.data(), 4, kTol),
            2);
}

}  // namespace

}  // namespace tarvik::test_compare_volumes_insert_lines
