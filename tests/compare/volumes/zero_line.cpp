// The zero line of a difference surface: the segments of one triangle for
// each arrangement of its differences (crossing points and their heights by
// hand), an edge with two zero ends between triangles of different and of
// the same sort, the flip of a shared edge, the collapse of a triangle whose
// corners coincide, the statuses, and the indexed lookups of the crossing
// points against the plain scans.
#include "compare/volumes/zero_line.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "support/difference_tin.hpp"
#include "support/fast_plain.hpp"
#include "support/terrain.hpp"

namespace tarvik::test_compare_volumes_zero_line {

using namespace support;

namespace {

// The pair list of a build and its count.
struct Line {
  std::vector<i32> pairs;
  i32 npairs = 0, status = -1;
};

Line build(DiffTin& g, i32 cap = 200, f64 tol = 0.001, bool plain = false) {
  Line l;
  l.pairs.assign(2 * static_cast<size_t>(cap), 0);
  (plain ? SJ_BUILD_ZERO_LINE_plain : SJ_BUILD_ZERO_LINE)(
      g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::ID, 0.0, kZeroDiffTol, g.n,
      g.nmax, g.t.data(), g.nb.data(), g.nt, tol, l.pairs.data(), l.npairs, cap, l.status,
      DiffTin::IZ);
  return l;
}

// One clockwise triangle (0, 0), (0, 1), (1, 0) with heights 10, 20, 30.
DiffTin one_triangle(f64 d1, f64 d2, f64 d3) {
  Tin t;
  t.add_point(0, 0, 10);
  t.add_point(0, 1, 20);
  t.add_point(1, 0, 30);
  t.add_tri(1, 2, 3);
  DiffTin g(
      t, [](f64, f64, f64) { return 0.0; }, 10, 10);
  g.D(1) = d1, g.D(2) = d2, g.D(3) = d3;
  return g;
}

// Corner 1 carries the largest difference in every case; D is linear,
// D1 + (D3 - D1) x + (D2 - D1) y, and so is the height, 10 + 20 x + 10 y:
// each crossing point lies where D = 0 on its edge, at the height there.
TEST(ZeroLine, SegmentsOfOneTriangle) {
  struct Case {
    const char* name;
    f64 d1, d2, d3;
    // Expected segment: ends as (x, y, z) or a corner number (x < 0).
    i32 nseg;
    f64 ax, ay, az, bx, by, bz;
  };
  const Case cases[] = {
      {"touches zero at one corner", 2, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {"touches zero at corner 3", 2, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"zero corner 2, corner 3 below", 2, 0, -2, 1, 0.5, 0, 20, 0, 1, 20},
      {"zero corner 3, corner 2 below", 2, -2, 0, 1, 1, 0, 30, 0, 0.5, 15},
      {"crossed, corners 2 and 3 below", 2, -1, -3, 1, 0.4, 0, 18, 0, 2.0 / 3, 10 + 10 * 2.0 / 3},
      {"crossed, corner 2 below", 2, -2, 1, 1, 2.0 / 3, 1.0 / 3, 20 + 20.0 / 3, 0, 0.5, 15},
      {"crossed, corner 3 below", 2, 1, -2, 1, 0.5, 0, 20, 1.0 / 3, 2.0 / 3, 20 + 10.0 / 3},
      {"wholly above", 2, 2, 2, 0, 0, 0, 0, 0, 0, 0},
      {"wholly below", -1, -2, -3, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiffTin g = one_triangle(c.d1, c.d2, c.d3);
    const Line l = build(g);
    ASSERT_EQ(l.status, 0);
    ASSERT_EQ(l.npairs, c.nseg);
    if (c.nseg == 0) {
      EXPECT_EQ(g.n, 3);
      continue;
    }
    const i32 a = l.pairs[0], b = l.pairs[1];
    EXPECT_NEAR(g.x(a), c.ax, 1e-12);
    EXPECT_NEAR(g.y(a), c.ay, 1e-12);
    EXPECT_NEAR(g.z(a), c.az, 1e-12);
    EXPECT_NEAR(g.x(b), c.bx, 1e-12);
    EXPECT_NEAR(g.y(b), c.by, 1e-12);
    EXPECT_NEAR(g.z(b), c.bz, 1e-12);
    for (i32 v = 4; v <= g.n; ++v) EXPECT_EQ(g.D(v), 0.0);
  }
}

// The unit square cut along its diagonal (0, 0)-(1, 1), both ends zero: the
// diagonal is a segment once between a triangle below and one above, never
// between two of the same sort.
TEST(ZeroLine, ZeroEdgeBetweenTwoTriangles) {
  for (const f64 other : {1.0, -1.0}) {
    SCOPED_TRACE(other);
    Tin t;
    t.add_point(0, 0);
    t.add_point(0, 1);
    t.add_point(1, 1);
    t.add_point(1, 0);
    t.add_tri(1, 2, 3);
    t.add_tri(1, 3, 4);
    DiffTin g(
        t, [](f64, f64, f64) { return 0.0; }, 10, 10);
    g.D(2) = -1.0, g.D(4) = other;
    f64 dmin = 0.0, dmax = 0.0;
    SJ_ROTATE_TO_HIGHEST_VERTEX(g.t.data(), g.nb.data(), g.nt, g.pt.data(), DiffTin::LD,
                                DiffTin::ID, dmin, dmax);
    EXPECT_EQ(dmin, -1.0);
    EXPECT_EQ(dmax, other > 0 ? 1.0 : 0.0);
    const Line l = build(g);
    ASSERT_EQ(l.status, 0);
    if (other < 0) {
      EXPECT_EQ(l.npairs, 0);
      continue;
    }
    ASSERT_EQ(l.npairs, 1);
    EXPECT_EQ(std::set<i32>({l.pairs[0], l.pairs[1]}), std::set<i32>({1, 3}));
  }
}

// Two triangles with two zero corners each across an edge with one zero
// end: the convex quadrilateral takes the other diagonal, which joins the
// two zero corners; the triangle above then gives that diagonal as its
// zero-line segment (against the triangle with three zero corners).
TEST(ZeroLine, SharedEdgeFlippedToTheZeroDiagonal) {
  Tin t;
  t.add_point(0, 0);  // a, zero
  t.add_point(0, 2);  // zero, on the shared edge
  t.add_point(2, 2);  // b, zero
  t.add_point(2, 0);  // 5
  t.add_tri(1, 2, 4);
  t.add_tri(3, 4, 2);
  DiffTin g(
      t, [](f64 x, f64 y, f64) { return x == 2 && y == 0 ? 5.0 : 0.0; }, 10, 10);
  SJ_FLIP_ZERO_EDGES(g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::ID, g.t.data(),
                     g.nb.data(), g.nt, kZeroDiffTol);
  EXPECT_TRUE(valid_tin(g.view()));
  std::set<std::set<i32>> tris;
  for (i32 k = 1; k <= 2; ++k) tris.insert({g.T(1, k), g.T(2, k), g.T(3, k)});
  EXPECT_EQ(tris, (std::set<std::set<i32>>{{1, 2, 3}, {1, 3, 4}}));
  // The triangle above starts at its highest corner.
  for (i32 k = 1; k <= 2; ++k)
    if (std::set<i32>({g.T(1, k), g.T(2, k), g.T(3, k)}).count(4) == 1) {
      EXPECT_EQ(g.T(1, k), 4);
    }
  const Line l = build(g);
  ASSERT_EQ(l.status, 0);
  ASSERT_EQ(l.npairs, 1);
  EXPECT_EQ(std::set<i32>({l.pairs[0], l.pairs[1]}), std::set<i32>({1, 3}));
  // A concave quadrilateral keeps its edge.
  i32 flag = 1;
  SJ_QUAD_IS_CONVEX(0, 0, 1, 0.2, 0, 2, 2, 0, flag);
  EXPECT_EQ(flag, 0);
  SJ_QUAD_IS_CONVEX(0, 0, 2, 2, 0, 2, 2, 0, flag);
  EXPECT_EQ(flag, 1);
}

// A tiny triangle (5, 6, 7) in the unit square, ringed by triangles that
// each have two of its corners: all of them go, and 6 and 7 are replaced by
// 5, leaving the fan of four triangles around 5.
TEST(ZeroLine, TriangleOfCoincidingCornersCollapses) {
  const Tin t = tiny_triangle_in_square();
  ASSERT_TRUE(valid_tin([&] {
    Tin h = t;
    h.link();
    return h;
  }()));
  DiffTin g(
      t, [](f64, f64, f64) { return 1.0; }, 10, 10);
  std::vector<i32> pairs(2 * 20, 0);
  i32 st = -1;
  SJ_COLLAPSE_DEGENERATE_TRIANGLES(g.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, g.n,
                                   g.t.data(), g.nb.data(), g.nt, pairs.data(), 20, st, 0.001);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(g.nt, 4);
  std::set<std::set<i32>> tris;
  for (i32 k = 1; k <= 4; ++k) tris.insert({g.T(1, k), g.T(2, k), g.T(3, k)});
  EXPECT_EQ(tris, (std::set<std::set<i32>>{{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}));
  EXPECT_TRUE(valid_tin(g.view()));
  // Room for one merge pair only: status 1, the first triangle left marked.
  DiffTin h(
      t, [](f64, f64, f64) { return 1.0; }, 10, 10);
  SJ_COLLAPSE_DEGENERATE_TRIANGLES(h.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, h.n,
                                   h.t.data(), h.nb.data(), h.nt, pairs.data(), 1, st, 0.001);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(h.nt, 8);
}

TEST(ZeroLine, Statuses) {
  {
    SCOPED_TRACE("point table full");
    DiffTin g = one_triangle(2, -1, -3);
    g.nmax = g.n + 1;
    const Line l = build(g);
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(g.n, 4);
  }
  {
    SCOPED_TRACE("segment list full");
    DiffTin g = one_triangle(2, -1, -3);
    const Line l = build(g, 0);
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.npairs, 0);
  }
}

// A bump on a jittered lattice against a tilted plane: dozens of crossings
// shared between neighbouring triangles. The indexed lookups of the
// crossing points give the plain scans' table, pairs and triangles.
TEST(ZeroLine, IndexedLookupsEqualThePlainScans) {
  const Tin t = lattice(30, 30, 0.0, 0.0, 1.0, 0.2, 7u, [](f64 x, f64 y) {
    return 3.0 * std::sin(x / 3.0) * std::cos(y / 4.0) + 0.05 * x;
  });
  struct State {
    DiffTin g;
    Line l;
  };
  const State input{DiffTin(
                        t, [](f64, f64, f64 z) { return std::round(z * 64.0) / 64.0; }, 4000, 4000),
                    {}};
  EXPECT_TRUE(fast_equals_plain(
      input,
      [](State& s) {
        f64 a = 0.0, b = 0.0;
        SJ_ROTATE_TO_HIGHEST_VERTEX(s.g.t.data(), s.g.nb.data(), s.g.nt, s.g.pt.data(), DiffTin::LD,
                                    DiffTin::ID, a, b);
        s.l = build(s.g, 4000);
      },
      [](State& s) {
        f64 a = 0.0, b = 0.0;
        SJ_ROTATE_TO_HIGHEST_VERTEX(s.g.t.data(), s.g.nb.data(), s.g.nt, s.g.pt.data(), DiffTin::LD,
                                    DiffTin::ID, a, b);
        s.l = build(s.g, 4000, 0.001, true);
      },
      [](const State& a, const State& b) -> ::testing::AssertionResult {
        if (a.l.npairs < 100) return ::testing::AssertionFailure() << "few segments";
        if (a.l.status != 0 || b.l.status != 0) return ::testing::AssertionFailure() << "status";
        if (a.l.npairs != b.l.npairs || a.g.n != b.g.n)
          return ::testing::AssertionFailure() << "counts";
        auto r = same_bits(a.l.pairs, b.l.pairs);
        if (!r) return r;
        r = same_bits(a.g.pt, b.g.pt);
        if (!r) return r;
        return same_bits(a.g.t, b.g.t);
      }));
}

}  // namespace

}  // namespace tarvik::test_compare_volumes_zero_line
