// Rubber-sheet transformation: the single map of one to three pairs, the
// piecewise map over the control triangulation (located on the (X, Y)
// side), the outside map, refused sheets, flagged controls, the table sizes
// derived from n, the triangulation itself, and the grid location against
// the plain scan.
#include "surface/rubber_sheet.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/corpus.hpp"
#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "surface/largest_triple.hpp"
#include "surface/surface.hpp"

namespace tarvik::test_surface_rubber_sheet {

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;
using V = std::vector<f64>;
using I = std::vector<i32>;

// The caller's work tables, sized exactly as documented for n pairs.
struct Work {
  V pairs, aff;
  I tri, nb;
  std::vector<i8> flags;
  explicit Work(i32 n)
      : pairs(4 * std::max(3, n + 4), -7.0),
        aff(6 * std::max(2, 2 * n - 4), -7.0),
        tri(3 * (2 * n + 2), -7),
        nb(3 * (2 * n + 2), -7),
        flags(n + 4, 0) {}
};

i32 sheet(V& pt, const V& cp, Work& w) {
  return tarvik::XFM_RUBBER_SHEET(pt.data(), 3, 1, 2, static_cast<i32>(pt.size() / 3), cp.data(),
                                  static_cast<i32>(cp.size() / 4), w.pairs.data(), w.tri.data(),
                                  w.nb.data(), w.aff.data(), w.flags.data());
}

// Points [3, n]: x, y and a third row that must not change.
V points(const V& xy) {
  V pt;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) pt.insert(pt.end(), {xy[i], xy[i + 1], 42.0});
  return pt;
}

template <class F>
void expect_moved(const V& before, const V& after, F expect, f64 tol, const char* what) {
  for (size_t i = 0; i < before.size(); i += 3) {
    f64 X = 0, Y = 0;
    expect(before[i], before[i + 1], X, Y);
    EXPECT_NEAR(after[i], X, tol) << what << " point " << i / 3 + 1 << " (" << before[i] << ", "
                                  << before[i + 1] << ")";
    EXPECT_NEAR(after[i + 1], Y, tol) << what << " point " << i / 3 + 1;
    EXPECT_EQ(after[i + 2], 42.0) << what;
  }
}

// An affine map x -> A x + t and its inverse, solved here by hand.
struct Affine {
  f64 a, b, c, d, tx, ty;  // X = a x + b y + tx, Y = c x + d y + ty
  void at(f64 x, f64 y, f64& X, f64& Y) const {
    X = a * x + b * y + tx;
    Y = c * x + d * y + ty;
  }
  void back(f64 X, f64 Y, f64& x, f64& y) const {
    const f64 det = a * d - b * c, u = X - tx, v = Y - ty;
    x = (d * u - b * v) / det;
    y = (a * v - c * u) / det;
  }
};

// Control pairs (x, y, A(x, y)).
V controls_of(const Affine& A, const V& xy) {
  V cp;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    f64 X = 0, Y = 0;
    A.at(xy[i], xy[i + 1], X, Y);
    cp.insert(cp.end(), {xy[i], xy[i + 1], X, Y});
  }
  return cp;
}

V random_xy(int n, f64 lo, f64 hi, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(lo, hi);
  V xy;
  for (int i = 0; i < 2 * n; ++i) xy.push_back(u(gen));
  return xy;
}

const V kProbe = {0, 0, 3.5, -2, 17, 11, -40, 25, 8, 8, 100, -60, 55.5, 44.25};

TEST(RubberSheet, OneToThreePairsMoveByOneMapFromTheTargetSide) {
  // One pair: every point moves by (x - X, y - Y).
  {
    const V cp = {10, 20, 13, 16};
    Work w(1);
    V pt = points(kProbe);
    ASSERT_EQ(sheet(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt,
        [](f64 x, f64 y, f64& X, f64& Y) {
          X = x - 3;
          Y = y + 4;
        },
        1e-9, "one pair");
  }
  // Two pairs: the (X, Y) segment is the (x, y) one scaled by 2 and turned
  // by 90 degrees; points go back: halved and turned back about P1'.
  {
    const V cp = {10, 20, 100, 50, 13, 24, 92, 56};
    Work w(2);
    V pt = points(kProbe);
    ASSERT_EQ(sheet(pt, cp, w), 0);
    expect_moved(
        points(kProbe), pt,
        [](f64 X, f64 Y, f64& x, f64& y) {
          x = 10 + 0.5 * (Y - 50);
          y = 20 - 0.5 * (X - 100);
        },
        1e-9, "two pairs");
  }
  // Three pairs of one affine map, in either order: its inverse.
  const Affine A{2.0, 0.5, -0.3, 1.5, 7.0, -4.0};
  for (const V& xy : {V{0, 0, 30, 5, 4, 25}, V{0, 0, 4, 25, 30, 5}}) {
    Work w(3);
    V pt = points(kProbe);
    ASSERT_EQ(sheet(pt, controls_of(A, xy), w), 0);
    expect_moved(
        points(kProbe), pt, [&A](f64 X, f64 Y, f64& x, f64& y) { A.back(X, Y, x, y); }, 1e-9,
        "three pairs");
  }
}

TEST(RubberSheet, ControlsOfOneAffineMapApplyItsInverseEverywhere) {
  // Forty controls spread over a square; points inside and outside their
  // hull. Near the origin and on a national grid.
  struct Case {
    const char* what;
    f64 x0, y0;
    Affine A;
    f64 tol;
  };
  const Case cases[] = {
      {"near the origin", 0.0, 0.0, {1.1, -0.35, 0.3, 0.95, 12.0, -7.0}, 1e-9},
      {"national grid", 512000.0, 5412000.0, {0.9998, -0.0213, 0.0211, 1.0003, 55.1, -31.7}, 1e-6},
  };
  for (const Case& c : cases) {
    V xy = random_xy(40, 0.0, 100.0, 11);
    for (size_t i = 0; i < xy.size(); i += 2) {
      xy[i] += c.x0;
      xy[i + 1] += c.y0;
    }
    // The map about the grid's corner, so that it stays a small move there.
    Affine A = c.A;
    A.tx += c.x0 - (A.a * c.x0 + A.b * c.y0);
    A.ty += c.y0 - (A.c * c.x0 + A.d * c.y0);
    const V cp = controls_of(A, xy);
    V probe = random_xy(60, -60.0, 160.0, 12);
    for (size_t i = 0; i < probe.size(); i += 2) {
      probe[i] += c.x0;
      probe[i + 1] += c.y0;
    }
    // Each control's (X, Y) position goes to its (x, y) position.
    for (size_t i = 0; i < cp.size(); i += 4) probe.insert(probe.end(), {cp[i + 2], cp[i + 3]});
    Work w(40);
    V pt = points(probe);
    ASSERT_EQ(sheet(pt, cp, w), 0) << c.what;
    expect_moved(
        points(probe), pt, [&A](f64 X, f64 Y, f64& x, f64& y) { A.back(X, Y, x, y); }, c.tol,
        c.what);
  }
}

TEST(RubberSheet, SquareMovedByAVectorMovesEveryPointBack) {
  // The corners are listed counter-clockwise, so no triple of them is
  // clockwise: the points outside still need the outside map.
  const V cp = {0, 0, 3, -2, 10, 0, 13, -2, 10, 10, 13, 8, 0, 10, 3, 8};
  Work w(4);
  V pt = points(kProbe);
  ASSERT_EQ(sheet(pt, cp, w), 0);
  expect_moved(
      points(kProbe), pt,
      [](f64 X, f64 Y, f64& x, f64& y) {
        x = X - 3;
        y = Y + 2;
      },
      1e-9, "moved square");
  // The flags: the four controls 0, the four corner columns -1.
  EXPECT_EQ(w.flags, (std::vector<i8>{0, 0, 0, 0, -1, -1, -1, -1}));
}

// Barycentric coordinates of p in the triangle (a, b, c); false when p lies
// outside it.
bool barycentric(const std::array<f64, 2>& a, const std::array<f64, 2>& b,
                 const std::array<f64, 2>& c, f64 px, f64 py, std::array<f64, 3>& l) {
  auto area = [](f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3) {
    return (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  };
  const f64 t = area(a[0], a[1], b[0], b[1], c[0], c[1]);
  l = {area(px, py, b[0], b[1], c[0], c[1]) / t, area(a[0], a[1], px, py, c[0], c[1]) / t,
       area(a[0], a[1], b[0], b[1], px, py) / t};
  return l[0] >= -1e-12 && l[1] >= -1e-12 && l[2] >= -1e-12;
}

TEST(RubberSheet, PiecewiseMapFollowsTheTriangleThatHoldsThePointOnTheTargetSide) {
  // Corners of a square, the same in both frames, and its centre (5, 5)
  // whose (X, Y) position is (7, 6). The only triangulation of the (x, y)
  // positions is the fan around the centre. A point inside the square goes
  // where the barycentric coordinates of its (X, Y) fan triangle send it;
  // the map is continuous across the fan edges. Outside, the map of the
  // first largest clockwise triple (three corners) is the identity.
  const V cp = {0, 0, 0, 0, 0, 10, 0, 10, 10, 10, 10, 10, 10, 0, 10, 0, 5, 5, 7, 6};
  const std::array<f64, 2> XY[5] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {7, 6}};
  const std::array<f64, 2> xy[5] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 5}};
  V probe;
  for (f64 x = -2.0; x <= 12.0; x += 0.5)
    for (f64 y = -2.0; y <= 12.0; y += 0.5) probe.insert(probe.end(), {x, y});
  Work w(5);
  V pt = points(probe);
  ASSERT_EQ(sheet(pt, cp, w), 0);
  expect_moved(
      points(probe), pt,
      [&](f64 X, f64 Y, f64& x, f64& y) {
        x = X;
        y = Y;
        for (int e = 0; e < 4; ++e) {
          const int a = e, b = (e + 1) % 4;
          std::array<f64, 3> l{};
          if (barycentric(XY[a], XY[b], XY[4], X, Y, l)) {
            x = l[0] * xy[a][0] + l[1] * xy[b][0] + l[2] * xy[4][0];
            y = l[0] * xy[a][1] + l[1] * xy[b][1] + l[2] * xy[4][1];
            return;
          }
        }
      },
      1e-9, "fan");
}

TEST(RubberSheet, RefusedSheetsMoveNoPoint) {
  const f64 nan = std::nan("");
  // Square corners, the same in both frames, and a fifth control.
  auto square_and = [](f64 x, f64 y, f64 X, f64 Y) {
    return V{0, 0, 0, 0, 0, 10, 0, 10, 10, 10, 10, 10, 10, 0, 10, 0, x, y, X, Y};
  };
  struct Case {
    const char* what;
    V cp;
  };
  const Case cases[] = {
      {"no pair", {}},
      {"the centre folds over an edge", square_and(5, 5, 12, 5)},
      {"the centre collapses a triangle onto an edge", square_and(5, 5, 5, 0)},
      {"every control on one line", {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
      {"a control not a number", square_and(5, 5, nan, 5)},
      {"two pairs on one (x, y) point", {5, 5, 0, 0, 5, 5, 10, 0}},
      {"three collinear (X, Y) positions", {0, 0, 0, 0, 10, 0, 5, 0, 0, 10, 10, 0}},
  };
  for (const Case& c : cases) {
    const i32 n = static_cast<i32>(c.cp.size() / 4);
    Work w(std::max(n, 1));
    const V before = points(kProbe);
    V pt = before;
    EXPECT_EQ(sheet(pt, c.cp, w), 1) << c.what;
    EXPECT_EQ(pt, before) << c.what;
  }
}

TEST(RubberSheet, FlaggedControlStaysOutAndKeepsItsFlag) {
  // The centre would pull the middle of the square; flagged out, it does
  // not, and the sheet is the identity of the four corners.
  const V cp = {0, 0, 0, 0, 0, 10, 0, 10, 10, 10, 10, 10, 10, 0, 10, 0, 5, 5, 7, 6};
  Work w(5);
  w.flags = {3, 0, 0, 0, -5, 9, 9, 9, 9};
  V pt = points(kProbe);
  ASSERT_EQ(sheet(pt, cp, w), 0);
  expect_moved(
      points(kProbe), pt,
      [](f64 X, f64 Y, f64& x, f64& y) {
        x = X;
        y = Y;
      },
      1e-9, "flagged centre");
  EXPECT_EQ(w.flags, (std::vector<i8>{0, 0, 0, 0, -5, -1, -1, -1, -1}));
}

// Triangles 1..nt over the points of P[ld, *] (x, y in rows 1, 2): a valid
// TIN (clockwise, links equal to edge matching), Delaunay when asked, on
// points 1..n other than `left_out`.
void expect_control_tin(const V& P, i32 ld, i32 n, const I& tri, const I& nb, i32 nt, i32 left_out,
                        bool delaunay, const std::string& what) {
  const support::TinView g{P.data(), ld, 1, 2, tri.data(), nb.data(), nt};
  EXPECT_TRUE(support::valid_tin(g)) << what;
  if (delaunay) {
    EXPECT_TRUE(support::delaunay(g)) << what;
  }
  for (i32 t = 1; t <= nt; ++t)
    for (i32 s = 1; s <= 3; ++s)
      EXPECT_TRUE(g.T(s, t) >= 1 && g.T(s, t) <= n && g.T(s, t) != left_out) << what << " " << t;
}

TEST(RubberSheetTriangulation, DelaunayOnTheSourceSideWithinTheDerivedCapacity) {
  // The corpus (lattice ties, far coordinates, duplicates, collinear runs)
  // and a set of four, within the triangle counts derived from n.
  std::vector<support::Cloud> clouds = support::corpus(300);
  clouds.push_back({"four", random_xy(4, 0, 50, 3), {}});
  for (const support::Cloud& c : clouds) {
    const i32 n = c.size();
    V cp;
    for (size_t i = 0; i < c.xy.size(); i += 2)
      cp.insert(cp.end(), {c.xy[i], c.xy[i + 1], c.xy[i], c.xy[i + 1]});
    Work w(n);
    i32 k = 0, nt = 0, status = -1;
    tarvik::XFM_TRIANGULATE_CONTROL(cp.data(), n, w.pairs.data(), k, w.tri.data(), w.nb.data(), nt,
                                    2 * n + 2, w.flags.data(), 0.001, status);
    ASSERT_EQ(status, 0) << c.name;
    ASSERT_EQ(k, n) << c.name;
    ASSERT_GE(nt, 1) << c.name;
    EXPECT_LE(nt + 1, std::max(2, 2 * n - 4)) << c.name;
    // Points 1e-5 apart make slivers whose swaps the swap test decides
    // within its rounding (some 3e-12 of the in-circle scale): valid, but
    // not Delaunay to the checker's 1e-12.
    const bool near_twins = c.name == "duplicates";
    expect_control_tin(w.pairs, 4, n, w.tri, w.nb, nt, 0, !near_twins, c.name);
  }
}

TEST(RubberSheetTriangulation, InsertionCellByCellLeavesFlaggedPointsOut) {
  // Points in a table of two rows, inserted over a division of their box
  // (20 x 20 cells asked for, at most 102 used); point 7 flagged out.
  const i32 n = 150;
  V P = random_xy(n, 0, 1000, 31);
  P.resize(2 * (n + 4), 0.0);
  std::vector<i8> flags(n + 4, 0);
  flags[6] = -3;
  I tri(3 * (2 * n + 2)), nb(3 * (2 * n + 2));
  i32 nt = 0;
  tarvik::XFM_TRIANGULATE_POINTS(P.data(), 2, 1, 2, n, flags.data(), 0.001, 20, 20, tri.data(),
                                 nb.data(), nt, 2 * n + 2);
  ASSERT_GE(nt, 1);
  EXPECT_LE(nt, 2 * n - 5);
  expect_control_tin(P, 2, n, tri, nb, nt, 7, true, "cells");
  for (i32 i = 1; i <= n + 4; ++i) EXPECT_EQ(flags[i - 1], i == 7 ? -3 : i > n ? -1 : 0) << i;
  // A triangle table too small for the points: NT = -1.
  tarvik::XFM_TRIANGULATE_POINTS(P.data(), 2, 1, 2, n, flags.data(), 0.001, 1, 1, tri.data(),
                                 nb.data(), nt, 40);
  EXPECT_EQ(nt, -1);
}

TEST(RubberSheetTriangulation, PointInTriangleStep) {
  // Two clockwise triangles over the unit square: 1 = (1, 2, 3) and
  // 2 = (1, 3, 4), points 1 (0, 0), 2 (0, 1), 3 (1, 1), 4 (1, 0); they share
  // the diagonal 1-3 (opposite slot 2 of triangle 1 and slot 3 of 2).
  const V p = {0, 0, 0, 1, 1, 1, 1, 0};
  const I tri = {1, 2, 3, 1, 3, 4};
  const I nb = {0, 2, 0, 0, 0, 1};
  struct Case {
    f64 x, y;
    i32 t, code, found;
  };
  const Case cases[] = {
      {0.2, 0.6, 1, 7, 1},    // inside
      {0.7, 0.2, 1, 7, 2},    // beyond the diagonal: found in the neighbour
      {0.0, 1.0, 1, 2, 1},    // at vertex 2
      {1.0, 1.0, 1, 3, 1},    // at vertex 3
      {0.0, 0.5, 1, 6, 1},    // on edge V1-V2
      {0.5, 1.0, 1, 4, 1},    // on edge V2-V3
      {0.5, 0.5, 1, 5, 1},    // on edge V3-V1, the diagonal
      {1.5, 0.5, 1, 0, 1},    // outside the box
      {0.5, 0.5, 2, 6, 2},    // the diagonal is edge V1-V2 of triangle 2
      {0.2, -1e-9, 2, 0, 2},  // outside the box of triangle 2
      {0.9, 0.95, 2, 7, 1},   // beyond the diagonal of triangle 2
  };
  for (const Case& c : cases) {
    i32 code = -1, found = -1;
    tarvik::XFM_POINT_IN_TRI_STEP(c.x, c.y, p.data(), 2, 1, 2, tri.data(), nb.data(), c.t, code,
                                  found);
    EXPECT_EQ(code, c.code) << c.x << ", " << c.y << " from " << c.t;
    EXPECT_EQ(found, c.found) << c.x << ", " << c.y << " from " << c.t;
  }
  // Beyond an edge with no neighbour (here the diagonal of triangle 2 alone):
  // not located, and no triangle beyond.
  const I alone = {0, 0, 0, 0, 0, 0};
  i32 code = -1, found = -1;
  tarvik::XFM_POINT_IN_TRI_STEP(0.9, 0.95, p.data(), 2, 1, 2, tri.data(), alone.data(), 2, code,
                                found);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(found, 0);
}

TEST(RubberSheetTriangulation, LargestClockwiseTriple) {
  // Points as (x, y) pairs; the triple with the largest clockwise area, the
  // first of equals in the order i < j < l.
  struct Case {
    const char* what;
    V xy;
    std::array<i32, 3> triple;
  };
  const Case cases[] = {
      {"square: two halves tie, the first wins", {0, 0, 0, 10, 10, 10, 10, 0}, {1, 2, 3}},
      {"counter-clockwise triples do not count", {0, 0, 10, 0, 10, 10, 0, 10, 5, 1}, {1, 4, 5}},
      {"a large counter-clockwise one is passed over", {0, 0, 100, 0, 0, 100, 1, 2}, {1, 3, 4}},
      {"one line", {0, 0, 1, 1, 2, 2, 3, 3}, {0, 0, 0}},
      {"two points", {0, 0, 1, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    i32 i = -1, j = -1, l = -1;
    tarvik::XFM_LARGEST_CLOCKWISE_TRIPLE(c.xy.data(), 2, 1, 2, static_cast<i32>(c.xy.size() / 2), i,
                                         j, l);
    EXPECT_EQ((std::array<i32, 3>{i, j, l}), c.triple) << c.what;
  }
}

TEST(RubberSheetTriangulation, LargestTripleByHullBoundsIsTheTripleOfTheFullSearch) {
  // Sets where the bound decides much: random points, a lattice (ties), a
  // circle listed counter-clockwise (no clockwise triple) and clockwise, a
  // line with one point off it, repeated points, a national grid, and a
  // coordinate that is not a number.
  std::vector<V> sets = {random_xy(200, 0, 1000, 21), random_xy(60, -5, 5, 22)};
  V lattice, ccw, cw, line, twice, grid;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 7; ++j) lattice.insert(lattice.end(), {10.0 * i, 10.0 * j});
  for (int i = 0; i < 80; ++i) {
    const f64 a = 2.0 * M_PI * i / 80.0;
    ccw.insert(ccw.end(), {100 * std::cos(a), 100 * std::sin(a)});
    cw.insert(cw.end(), {100 * std::cos(a), -100 * std::sin(a)});
    line.insert(line.end(), {1.0 * i, 2.0 * i});
  }
  line.insert(line.end(), {40.0, 20.0});
  const V r = random_xy(40, 0, 100, 23);
  twice = r;
  twice.insert(twice.end(), r.begin(), r.end());
  grid = random_xy(150, 0, 800, 24);
  for (size_t i = 0; i < grid.size(); i += 2) {
    grid[i] += 512000.0;
    grid[i + 1] += 5412000.0;
  }
  V with_nan = random_xy(50, 0, 100, 25);
  with_nan[31] = std::nan("");
  for (const V& s : {lattice, ccw, cw, line, twice, grid, with_nan}) sets.push_back(s);
  for (size_t c = 0; c < sets.size(); ++c) {
    const V& xy = sets[c];
    const i32 k = static_cast<i32>(xy.size() / 2);
    std::array<i32, 3> fast{}, plain{};
    tarvik::XFM_LARGEST_CLOCKWISE_TRIPLE(xy.data(), 2, 1, 2, k, fast[0], fast[1], fast[2]);
    tarvik::XFM_LARGEST_CLOCKWISE_TRIPLE_plain(xy.data(), 2, 1, 2, k, plain[0], plain[1], plain[2]);
    EXPECT_EQ(fast, plain) << "set " << c << " clockwise";
    tarvik::XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE(xy.data(), 2, 1, 2, k, fast[0], fast[1], fast[2]);
    tarvik::XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE_plain(xy.data(), 2, 1, 2, k, plain[0], plain[1],
                                                       plain[2]);
    EXPECT_EQ(fast, plain) << "set " << c << " counter-clockwise";
  }
}

TEST(RubberSheetApply, GridLocationFindsTheTriangleTheScanFinds) {
  // Random controls and a lattice of controls (ties everywhere), moved
  // unevenly; points at random, at every control's (X, Y) position, on edge
  // midpoints, within the location tolerance of a vertex, far away and not
  // a number. Both ways of locating give the same bits.
  V lattice;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 10; ++j) lattice.insert(lattice.end(), {10.0 * i, 10.0 * j});
  for (const V& xy : {random_xy(300, 0, 100, 9), lattice}) {
    const i32 n = static_cast<i32>(xy.size() / 2);
    // A smooth bend, too gentle to fold a triangle.
    V cp;
    for (size_t i = 0; i < xy.size(); i += 2)
      cp.insert(cp.end(), {xy[i], xy[i + 1], xy[i] + 0.3 * std::sin(xy[i + 1] / 7.0),
                           xy[i + 1] + 0.3 * std::cos(xy[i] / 9.0)});
    Work w(n);
    i32 k = 0, nt = 0, status = -1;
    tarvik::XFM_TRIANGULATE_CONTROL(cp.data(), n, w.pairs.data(), k, w.tri.data(), w.nb.data(), nt,
                                    2 * n + 2, w.flags.data(), 0.001, status);
    ASSERT_EQ(status, 0);
    i32 nsets = 0;
    tarvik::XFM_AFFINE_PER_TRIANGLE(w.pairs.data(), k, w.tri.data(), nt, w.aff.data(), nsets);
    ASSERT_EQ(nsets, nt + 1);
    V probe = random_xy(2000, -20, 140, 10);
    for (i32 t = 0; t < nt; ++t) {
      const i32 a = w.tri[3 * t], b = w.tri[3 * t + 1];
      const f64 xa = cp[4 * (a - 1) + 2], ya = cp[4 * (a - 1) + 3];
      const f64 xb = cp[4 * (b - 1) + 2], yb = cp[4 * (b - 1) + 3];
      probe.insert(probe.end(),
                   {xa, ya, 0.5 * (xa + xb), 0.5 * (ya + yb), xa + 1.5e-4, ya - 0.9e-4});
    }
    probe.insert(probe.end(), {1e7, -1e7, std::nan(""), 5.0, 5.0, INFINITY});
    V fast = points(probe), plain = points(probe);
    const i32 N = static_cast<i32>(fast.size() / 3);
    tarvik::XFM_RUBBER_APPLY(fast.data(), 3, 1, 2, N, w.pairs.data(), w.tri.data(), nt,
                             w.aff.data());
    tarvik::XFM_RUBBER_APPLY_plain(plain.data(), 3, 1, 2, N, w.pairs.data(), w.tri.data(), nt,
                                   w.aff.data());
    EXPECT_TRUE(support::same_bits(fast, plain)) << n;
  }
}

}  // namespace

}  // namespace tarvik::test_surface_rubber_sheet
