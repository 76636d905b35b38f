// Grid-ordered incremental triangulation: the corner frame, the cell order,
// the flags, the three insertion loops and their agreement with the plain
// candidate scan.
#include "tin/construct/grid_tri.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tin/construct/swap_test.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_construct_grid_tri {

namespace {

using tritest::Tin;

Tin points_of(const tritest::Named& s) {
  Tin tr;
  for (const auto& [x, y] : s.xy) tr.add(x, y);
  return tr;
}

// Points on one vertical line: hx is 0 and becomes 0.1; with one row the
// half cell in y (5) is larger and sets the margin.
TEST(GridTriangulation, FrameOfPointsOnOneVerticalLine) {
  struct Case {
    i32 nx, ny;
    f64 h;
  };
  for (const Case& c : {Case{1, 1, 5.0}, Case{1, 100, f32(0.1f)}}) {
    Tin tr;
    tr.add(5, 0);
    tr.add(5, 10);
    tr.add(5, 4);
    tr.reserve(4, 20);
    i32 n = tr.n;
    i32 nt = 0;
    EXPECT_EQ(TIN_BUILD_GRID(tr.pt.data(), 2, 1, 2, n, tr.fl.data(), 0.001, c.nx, c.ny, tr.t.data(),
                             tr.nb.data(), nt, tr.ntmax()),
              7);
    EXPECT_EQ(n, 7);
    tr.n = n;
    // Corners 4..7: upper left, upper right, lower right, lower left.
    EXPECT_DOUBLE_EQ(tr.x(4), 5 - c.h);
    EXPECT_DOUBLE_EQ(tr.y(4), 10 + c.h);
    EXPECT_DOUBLE_EQ(tr.x(5), 5 + c.h);
    EXPECT_DOUBLE_EQ(tr.y(6), 0 - c.h);
    EXPECT_DOUBLE_EQ(tr.x(7), 5 - c.h);
    for (i32 i = 4; i <= 7; ++i) EXPECT_EQ(tr.fl[i - 1], -1);
    tr.nt = nt;
    tritest::expect_valid_tin(tr);
    EXPECT_EQ(tr.vertices().size(), 7u);
    EXPECT_NEAR(tr.total_area2(), 2 * (2 * c.h) * (10 + 2 * c.h), 1e-9 * (10 + 2 * c.h));
  }
}

// 11 by 11 cells become 11 by 9; the flags hold the cells, row by row from
// the lower left. Over points in [0, 10]^2 the frame adds 10/22 on each
// side, so cells are 120/121 wide and 120/99 high.
TEST(GridTriangulation, ElevenByElevenBecomesElevenByNine) {
  Tin tr;
  tr.add(0, 0);      // cell 1
  tr.add(10, 10);    // cell (9 - 1) * 11 + 11 = 99
  tr.add(5, 5);      // column 6, row 5: cell 50
  tr.add(10, 0);     // cell 11
  tr.add(0, 10);     // cell 89
  tr.add(3, 3, -1);  // left alone
  tr.reserve(4, 40);
  i32 n = tr.n, nt = 0;
  TIN_BUILD_GRID(tr.pt.data(), 2, 1, 2, n, tr.fl.data(), 0.001, 11, 11, tr.t.data(), tr.nb.data(),
                 nt, tr.ntmax());
  EXPECT_EQ(tr.fl[0], 1);
  EXPECT_EQ(tr.fl[1], 99);
  EXPECT_EQ(tr.fl[2], 50);
  EXPECT_EQ(tr.fl[3], 11);
  EXPECT_EQ(tr.fl[4], 89);
  EXPECT_EQ(tr.fl[5], -1);
  tr.n = n;
  tr.nt = nt;
  EXPECT_EQ(tr.vertices().count(6), 0u);
  EXPECT_EQ(tr.vertices().size(), 9u);  // five points and the four corners
  tritest::expect_valid_tin(tr);
}

TEST(GridTriangulation, BuildKeepsTheCornersSimpleRemovesThem) {
  const tritest::Named s = tritest::corpus(200)[0];
  Tin a = points_of(s);
  a.fl[7] = 10;  // positive flags take part like 0
  a.reserve(4, 2 * a.n + 10);
  Tin b = a;
  const i32 n0 = a.n;
  i32 n = n0, nt = 0;
  TIN_BUILD_GRID(a.pt.data(), 2, 1, 2, n, a.fl.data(), 0.001, 5, 5, a.t.data(), a.nb.data(), nt,
                 a.ntmax());
  a.n = n;
  a.nt = nt;
  EXPECT_EQ(n, n0 + 4);
  tritest::expect_valid_tin(a);
  tritest::expect_constrained_delaunay(a, {});
  bool corner = false;
  for (i32 j = 1; j <= nt; ++j)
    for (i32 k = 1; k <= 3; ++k) corner = corner || a.v(k, j) > n0;
  EXPECT_TRUE(corner);
  // A triangulation of all n0 + 4 points: 2 (n0 + 4) - 4 - 2 triangles.
  EXPECT_EQ(nt, 2 * (n0 + 4) - 6);

  nt = 0;
  TIN_TRIANGULATE_SIMPLE(b.pt.data(), 2, 1, 2, n0, b.fl.data(), 0.001, 5, 3, b.t.data(),
                         b.nb.data(), nt, b.ntmax(), nullptr);
  b.nt = nt;
  tritest::expect_valid_tin(b);
  tritest::expect_constrained_delaunay(b, {});
  for (i32 j = 1; j <= nt; ++j)
    for (i32 k = 1; k <= 3; ++k) EXPECT_LE(b.v(k, j), n0);
  EXPECT_EQ(b.vertices().size(), static_cast<size_t>(n0));
  EXPECT_EQ(b.fl[7], 0);  // the one-by-one loop clears the cell numbers
  for (i32 i = n0 + 1; i <= n0 + 4; ++i) EXPECT_EQ(b.fl[i - 1], -1);
}

TEST(GridTriangulation, OverflowSetsMinusOne) {
  const tritest::Named s = tritest::corpus(100)[0];
  for (i32 ntmax : {1, 2, 10, 150}) {
    Tin tr = points_of(s);
    tr.reserve(4, ntmax);
    i32 n = tr.n, nt = 0;
    TIN_BUILD_GRID(tr.pt.data(), 2, 1, 2, n, tr.fl.data(), 0.001, 5, 5, tr.t.data(), tr.nb.data(),
                   nt, ntmax);
    EXPECT_EQ(nt, -1) << ntmax;
    EXPECT_EQ(n, tr.n + 4);
  }
}

// The one-step location on the frame triangles 1 = (5, 6, 8) and
// 2 = (6, 7, 8) over the square corners 5 (0, 10), 6 (10, 10), 7 (10, 0),
// 8 (0, 0).
TEST(GridTriangulation, LocateByWalkCodes) {
  Tin tr;
  for (i32 i = 0; i < 4; ++i) tr.add(0, 0);
  tr.add(0, 10);
  tr.add(10, 10);
  tr.add(10, 0);
  tr.add(0, 0);
  tr.t = {5, 6, 8, 6, 7, 8};
  tr.nb = {2, 0, 0, 0, 1, 0};
  struct Case {
    f64 x, y;
    i32 t, code, u;
  };
  const std::vector<Case> cases = {
      {2, 7, 1, 7, 1},    // inside 1
      {8, 2, 1, 7, 2},    // beyond the diagonal: one step to 2
      {5, 5, 1, 4, 1},    // on the diagonal (edge 1 of triangle 1)
      {5, 5, 2, 5, 2},    // the same edge seen from 2 (its edge 2)
      {0, 5, 1, 5, 1},    // on the left side
      {0, 10, 1, 1, 1},   // at vertex 1
      {10, 10, 1, 2, 1},  // at vertex 2
      {12, 5, 1, 0, 0},   // outside the box of triangle 1
      {5, 12, 2, 0, 0},   // outside the box of triangle 2
  };
  for (const Case& c : cases) {
    i32 code = -5, u = 0;
    TIN_LOCATE_BY_WALK(c.x, c.y, 0.001, tr.pt.data(), 2, 1, 2, tr.t.data(), tr.nb.data(), c.t, code,
                       u);
    EXPECT_EQ(code, c.code) << c.x << " " << c.y;
    if (c.code != 0) {
      EXPECT_EQ(u, c.u) << c.x << " " << c.y;
    }
  }
}

// A point within the tolerance of the line of a sharp triangle's edge but
// beyond the triangle: the first candidate would snap it onto that edge and
// turn a triangle over, so its split is refused and the next candidate,
// the triangle holding the point, takes it. Triangles 1 = (A, B, C) and
// 2 = (C, B, D) with A (0, 1), B (10, 0), C (0, 0), D (0, -1); the point
// (9.5, -0.04) lies 0.0896 from A-B (tolerance 0.05: 0.1 on edges) and
// 0.04 from C-B, inside triangle 2.
TEST(GridTriangulation, AnEdgeSplitThatWouldTurnATriangleOverIsRefused) {
  for (bool plain : {false, true}) {
    Tin tr;
    tr.add(0, 1, -1);
    tr.add(10, 0, -1);
    tr.add(0, 0, -1);
    tr.add(0, -1, -1);
    tr.add(9.5, -0.04);
    tr.reserve(0, 10);
    tr.t = {1, 2, 3, 3, 2, 4, 0, 0, 0, 0, 0, 0};
    tr.nb = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    tr.t.resize(30, 0);
    tr.nb.resize(30, 0);
    tr.nt = 2;
    auto fn = plain ? TIN_INSERT_LINE_POINTS_plain : TIN_INSERT_LINE_POINTS;
    fn(tr.pt.data(), 2, 1, 2, 5, tr.fl.data(), 0.05, -1, -2, 11, 2, 1, 1, tr.t.data(), tr.nb.data(),
       tr.nt, 10);
    ASSERT_EQ(tr.nt, 4) << plain;
    tritest::expect_valid_tin(tr);
    EXPECT_FALSE(tr.has_edge(2, 3));  // C-B split at the point
    EXPECT_TRUE(tr.has_edge(5, 2));
    EXPECT_TRUE(tr.has_edge(5, 3));
    EXPECT_NEAR(tr.total_area2(), 20.0, 1e-12);
  }
}

// A point within the tolerance of the edge V1-V2 whose split every
// candidate refuses, but which lies strictly inside one of them, goes inside
// that triangle. Triangles 1 = (V1, V2, X) and 2 = (NE, V2, V1) with
// V1 (0, 0), V2 (0, -20), X (-30, -2), NE (6, 26); P (-1.6e-4, -3e-4) lies
// 1.6e-4 from V1-V2 (tolerance 1e-4: 2e-4 on edges, and 3e-4 from V1 in y,
// so at no vertex). Split at P, triangle 2 would leave (NE, P, V1) turned
// over (P lies west of the line NE-V1 beyond V1, V2 east of it): both
// candidates name that edge and refuse. P lies inside triangle 1 by 1.6e-4:
// it splits it into three, V1-V2 stays an edge, twice the area 600 + 120.
TEST(GridTriangulation, APointEveryCandidateRefusesGoesInsideTheTriangleHoldingIt) {
  for (bool plain : {false, true}) {
    Tin tr;
    tr.add(0, 0, -1);     // V1
    tr.add(0, -20, -1);   // V2
    tr.add(-30, -2, -1);  // X
    tr.add(6, 26, -1);    // NE
    tr.add(-1.6e-4, -3e-4);
    tr.reserve(0, 10);
    tr.t = {1, 2, 3, 4, 2, 1};
    tr.nb = {0, 0, 2, 1, 0, 0};
    tr.t.resize(30, 0);
    tr.nb.resize(30, 0);
    tr.nt = 2;
    auto fn = plain ? TIN_INSERT_LINE_POINTS_plain : TIN_INSERT_LINE_POINTS;
    fn(tr.pt.data(), 2, 1, 2, 5, tr.fl.data(), 1e-4, -31, -21, 7, 27, 1, 1, tr.t.data(),
       tr.nb.data(), tr.nt, 10);
    ASSERT_EQ(tr.nt, 4) << plain;
    tritest::expect_valid_tin(tr);
    EXPECT_TRUE(tr.has_edge(1, 2));  // V1-V2 not split
    EXPECT_TRUE(tr.has_edge(5, 1));
    EXPECT_TRUE(tr.has_edge(5, 2));
    EXPECT_TRUE(tr.has_edge(5, 3));
    EXPECT_FALSE(tr.has_edge(5, 4));
    EXPECT_NEAR(tr.total_area2(), 720.0, 1e-9);
  }
}

// The corner frame over the points and its two triangles, nothing
// inserted: the start of the insertion loops.
void frame(Tin& tr, f64 tol, i32 nx, i32 ny) {
  const std::vector<i8> keep(tr.fl.begin(), tr.fl.begin() + tr.n);
  for (i32 i = 0; i < tr.n; ++i) tr.fl[i] = -1;
  i32 n = tr.n, nt = 0;
  TIN_BUILD_GRID(tr.pt.data(), 2, 1, 2, n, tr.fl.data(), tol, nx, ny, tr.t.data(), tr.nb.data(), nt,
                 tr.ntmax());
  ASSERT_EQ(nt, 2);
  tr.nt = nt;
  std::copy(keep.begin(), keep.end(), tr.fl.begin());
}

// The corners (lo, lo), (lo, hi), (hi, lo), (hi, hi) after the points, not
// to be inserted, and the two triangles over them; room for 2 n + 20
// triangles.
void strip_of_two(Tin& a, f64 lo, f64 hi) {
  const i32 n = a.n;
  a.reserve(4, 2 * n + 20);
  const f64 cx[4] = {lo, lo, hi, hi}, cy[4] = {lo, hi, lo, hi};
  for (i32 k = 0; k < 4; ++k) {
    a.pt[2 * (n + k)] = cx[k];
    a.pt[2 * (n + k) + 1] = cy[k];
    a.fl[n + k] = -1;
  }
  a.t = {n + 1, n + 2, n + 4, n + 1, n + 4, n + 3};
  a.nb = {0, 2, 0, 0, 0, 1};
  a.t.resize(3 * (2 * n + 20), 0);
  a.nb.resize(3 * (2 * n + 20), 0);
  a.nt = 2;
}

// The three loops give the tables, flags and counts of the plain candidate
// scan on every set of the corpus, at several tolerances.
TEST(GridTriangulation, FastLocationAgreesWithThePlainScan) {
  using Loop = void (*)(const f64*, i32, i32, i32, i32, i8*, f64, i32, i32, i32*, i32*, i32&, i32);
  struct Pair {
    const char* what;
    Loop fast, plain;
  };
  const Pair loops[] = {{"build", TIN_BUILD, TIN_BUILD_plain},
                        {"one by one", TIN_INSERT_ONE_BY_ONE, TIN_INSERT_ONE_BY_ONE_plain}};
  for (const tritest::Named& s : tritest::corpus(900)) {
    for (f64 tol : {0.0, 0.001, 0.3}) {
      for (const Pair& lp : loops) {
        Tin a = points_of(s);
        a.reserve(4, 2 * a.n + 20);
        frame(a, tol, 11, 11);
        Tin b = a;
        lp.fast(a.pt.data(), 2, 1, 2, a.n + 4, a.fl.data(), tol, 11, 11, a.t.data(), a.nb.data(),
                a.nt, a.ntmax());
        lp.plain(b.pt.data(), 2, 1, 2, b.n + 4, b.fl.data(), tol, 11, 11, b.t.data(), b.nb.data(),
                 b.nt, b.ntmax());
        ASSERT_EQ(a.nt, b.nt) << s.what << " tol " << tol << " " << lp.what;
        EXPECT_EQ(a.t, b.t) << s.what << " tol " << tol << " " << lp.what;
        EXPECT_EQ(a.nb, b.nb) << s.what << " tol " << tol << " " << lp.what;
        EXPECT_EQ(a.fl, b.fl) << s.what << " tol " << tol << " " << lp.what;
      }
      // Over a caller's extent: a strip of two triangles beyond it.
      Tin a = points_of(s);
      const i32 n = a.n;
      const f64 lo = -20, hi = 5.7e6;
      strip_of_two(a, lo, hi);
      Tin b = a;
      TIN_INSERT_LINE_POINTS(a.pt.data(), 2, 1, 2, n + 4, a.fl.data(), tol, lo, lo, hi, hi, 9, 9,
                             a.t.data(), a.nb.data(), a.nt, a.ntmax());
      TIN_INSERT_LINE_POINTS_plain(b.pt.data(), 2, 1, 2, n + 4, b.fl.data(), tol, lo, lo, hi, hi, 9,
                                   9, b.t.data(), b.nb.data(), b.nt, b.ntmax());
      ASSERT_EQ(a.nt, b.nt) << s.what << " tol " << tol << " line points";
      EXPECT_EQ(a.t, b.t) << s.what << " tol " << tol << " line points";
      EXPECT_EQ(a.nb, b.nb) << s.what << " tol " << tol << " line points";
      EXPECT_EQ(a.fl, b.fl) << s.what << " tol " << tol << " line points";
    }
  }
}

// Points a few units apart at national-grid coordinates inside a strip of
// two triangles reaching 1e20 (a line with a far vertex): the side tests of
// the walk lose every digit that tells the points apart and disagree across
// edges, so walks circle. Each such walk ends once it has taken more steps
// than it has states (a million steps a point before) and the plain scan
// places the point: the tables equal the plain scan's.
TEST(GridTriangulation, WalksThatCircleEndAndTheScanTakesOver) {
  Tin a;
  const f64 cluster[][2] = {
      {500001, 5000005.5},     {500002, 5000005.75},    {500003, 5000005.25},
      {500004, 5000005.25},    {500006, 5000005.75},    {500007, 5000005.25},
      {500008, 5000005.25},    {500009, 5000005.25},    {500010, 5000005.25},
      {500011, 5000005.25},    {500012, 5000005.25},    {500002.8, 5000005.35},
      {500000.85, 5000006.09}, {500002.44, 5000006.21}, {500003.29, 5000005.86},
      {500003.44, 5000004.68}, {500002.22, 5000004.79}, {500001.01, 5000004.89},
      {500007.21, 5000006.26}, {500008.42, 5000006.16}, {500009.64, 5000006.06},
      {500010.85, 5000005.96}, {500011.98, 5000004.64}, {500010.76, 5000004.64},
      {500009.54, 5000004.64}, {500008.32, 5000004.64}, {500007.10, 5000004.64}};
  for (const auto& p : cluster) a.add(p[0], p[1]);
  // A second row, so that the walks cross many triangles.
  for (i32 k = 0; k < 40; ++k) a.add(500000.5 + 0.3 * k, 5000007.0 + 0.05 * (k % 3));
  const i32 n = a.n;
  const f64 lo = -1e19, hi = 1.1e20;
  strip_of_two(a, lo, hi);
  Tin b = a;
  const auto start = std::chrono::steady_clock::now();
  TIN_INSERT_LINE_POINTS(a.pt.data(), 2, 1, 2, n + 4, a.fl.data(), 0.001, lo, lo, hi, hi, 1, 1,
                         a.t.data(), a.nb.data(), a.nt, a.ntmax());
  const f64 seconds = std::chrono::duration<f64>(std::chrono::steady_clock::now() - start).count();
  TIN_INSERT_LINE_POINTS_plain(b.pt.data(), 2, 1, 2, n + 4, b.fl.data(), 0.001, lo, lo, hi, hi, 1,
                               1, b.t.data(), b.nb.data(), b.nt, b.ntmax());
  ASSERT_GT(b.nt, 2);
  ASSERT_EQ(a.nt, b.nt);
  EXPECT_EQ(a.t, b.t);
  EXPECT_EQ(a.nb, b.nb);
  EXPECT_EQ(a.fl, b.fl);
  EXPECT_LT(seconds, 0.5);
}

// Sets at national-grid coordinates whose points lie a few rounding steps
// (about 1e-9 at 5e6) from one another or from the line through two others.
// The rounded side areas there lose the sign: they put a point inside a
// triangle it lies exactly beside (its split would leave a piece turned
// over), or turn it away from the triangles on both sides of an edge (it
// would be left out, though it lies at no vertex). Each set, as given and
// moved exactly to the origin, is built by the four loops (the build and the
// one-by-one insertion, fast and plain) inside the corner frame: every
// triangle exactly clockwise, links as edge matching gives, every point a
// vertex or within the vertex test's reach (2 tol on each axis) of one, and
// as many triangles as a triangulation of its V vertices (the corners among
// them) whose hull is the frame of four has: 2 V - 6.
TEST(GridTriangulation, PointsWithinRoundingOfAnEdgeAreKeptWithoutFlatOrTurnedPieces) {
  struct Set {
    const char* what;
    f64 tol;
    std::vector<std::array<f64, 2>> xy;
  };
  const std::vector<Set> sets = {
      {"inside by rounding, beside an edge exactly",
       0.0,
       {{500000.32009066717, 5000000.3552684011},
        {500000.01775010186, 5000000.2359402059},
        {500000.32009061368, 5000000.3552684225},
        {500000.14697061101, 5000000.9002609989},
        {500000.32009066513, 5000000.3552684011},
        {500000.52586973371, 5000000.3020015089},
        {500000.90633668617, 5000000.6003681328}}},
      {"turned away from both sides of an edge",
       0.0,
       {{500000.01775009977, 5000000.2359402031},
        {500000.14697061165, 5000000.900260997},
        {500000.90633668791, 5000000.6003681328},
        {500000.14697061101, 5000000.9002609989}}},
      {"three points within 6e-8 of one another",
       0.0,
       {{500000.32009066717, 5000000.3552684011},
        {500000.32009061368, 5000000.3552684225},
        {500000.32009066513, 5000000.3552684011},
        {500000.52586973371, 5000000.3020015089},
        {500000.90633668617, 5000000.6003681328}}},
      {"a pair 4e-10 apart, tolerance 1e-4",
       1e-4,
       {{500000.33060537401, 5000000.0989147881},
        {500000.86497813882, 5000000.0070845084},
        {500000.17053566605, 5000000.1972571984},
        {500000.31950777024, 5000000.1124924766},
        {500000.15188191045, 5000000.0279204501},
        {500000.1518819108, 5000000.027920451},
        {500000.03355583875, 5000000.7277960302},
        {500000.27363693726, 5000000.9623342818}}},
  };
  using Loop = void (*)(const f64*, i32, i32, i32, i32, i8*, f64, i32, i32, i32*, i32*, i32&, i32);
  struct Pair {
    const char* what;
    Loop fast, plain;
    i32 nx, ny;
  };
  const Pair loops[] = {{"build", TIN_BUILD, TIN_BUILD_plain, 5, 5},
                        {"one by one", TIN_INSERT_ONE_BY_ONE, TIN_INSERT_ONE_BY_ONE_plain, 5, 3}};
  for (const Set& s : sets)
    for (const bool moved : {true, false})
      for (const Pair& lp : loops) {
        // The copy at the origin: the subtraction is exact for these values.
        const f64 ox = moved ? 0.0 : 500000.0, oy = moved ? 0.0 : 5000000.0;
        Tin a;
        for (const auto& p : s.xy) a.add(p[0] - ox, p[1] - oy);
        const i32 n = a.n;
        a.reserve(4, 2 * n + 20);
        frame(a, s.tol, lp.nx, lp.ny);
        Tin b = a;
        lp.fast(a.pt.data(), 2, 1, 2, n + 4, a.fl.data(), s.tol, lp.nx, lp.ny, a.t.data(),
                a.nb.data(), a.nt, a.ntmax());
        lp.plain(b.pt.data(), 2, 1, 2, n + 4, b.fl.data(), s.tol, lp.nx, lp.ny, b.t.data(),
                 b.nb.data(), b.nt, b.ntmax());
        const std::string where =
            std::string(s.what) + ", " + lp.what + (moved ? ", national grid" : ", origin");
        ASSERT_EQ(a.nt, b.nt) << where;
        EXPECT_EQ(a.t, b.t) << where;
        EXPECT_EQ(a.nb, b.nb) << where;
        a.n = n + 4;
        tritest::expect_valid_tin(a);
        for (i32 j = 1; j <= a.nt; ++j) {
          const i32 p = a.v(1, j), q = a.v(2, j), r = a.v(3, j);
          EXPECT_EQ(detail::area2_exact_sign(a.x(p), a.y(p), a.x(q), a.y(q), a.x(r), a.y(r)), -1)
              << where << ": triangle " << j;
        }
        const std::set<i32> kept = a.vertices();
        for (i32 i = 1; i <= n; ++i) {
          bool near = kept.count(i) > 0;
          for (const i32 k : kept)
            near = near || (std::fabs(a.x(i) - a.x(k)) <= 2 * s.tol &&
                            std::fabs(a.y(i) - a.y(k)) <= 2 * s.tol);
          EXPECT_TRUE(near) << where << ": point " << i << " left out";
        }
        EXPECT_EQ(a.nt, 2 * static_cast<i32>(kept.size()) - 6) << where;
      }
}

// Points that no candidate claims (within rounding of a side or a vertex,
// at national-grid coordinates) go where the plain scan sends them, which
// looks for a vertex within the vertex test's reach over every triangle:
// sets of random points in a unit square with copies a few rounding steps
// to 1e-7 away and points on the lines between two others, at three
// tolerances, give the plain scan's tables.
TEST(GridTriangulation, UnclaimedPointsGoWhereThePlainScanSendsThem) {
  std::mt19937_64 gen(86);
  std::uniform_real_distribution<f64> unit(0.0, 1.0);
  for (i32 set = 0; set < 300; ++set) {
    std::vector<std::array<f64, 2>> xy;
    const i32 n0 = 6 + set % 25;
    for (i32 i = 0; i < n0; ++i) xy.push_back({5e5 + unit(gen), 5e6 + unit(gen)});
    for (i32 i = 0; i < n0; ++i) {
      const auto& p = xy[static_cast<size_t>(i)];
      const auto& q = xy[static_cast<size_t>((i * 7 + 3) % n0)];
      if (i % 3 == 0) {
        const f64 d = std::pow(10.0, -7.0 - 3.0 * unit(gen));
        xy.push_back({p[0] + d * (unit(gen) - 0.5), p[1] + d * (unit(gen) - 0.5)});
      } else if (i % 3 == 1) {
        const f64 s = unit(gen);
        xy.push_back({p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])});
      }
    }
    for (const f64 tol : {0.0, 1e-9, 1e-6}) {
      Tin a;
      for (const auto& p : xy) a.add(p[0], p[1]);
      const i32 n = a.n;
      a.reserve(4, 2 * n + 20);
      frame(a, tol, 5, 5);
      Tin b = a;
      TIN_BUILD(a.pt.data(), 2, 1, 2, n + 4, a.fl.data(), tol, 5, 5, a.t.data(), a.nb.data(), a.nt,
                a.ntmax());
      TIN_BUILD_plain(b.pt.data(), 2, 1, 2, n + 4, b.fl.data(), tol, 5, 5, b.t.data(), b.nb.data(),
                      b.nt, b.ntmax());
      ASSERT_EQ(a.nt, b.nt) << "set " << set << " tol " << tol;
      EXPECT_EQ(a.t, b.t) << "set " << set << " tol " << tol;
      EXPECT_EQ(a.nb, b.nb) << "set " << set << " tol " << tol;
      EXPECT_EQ(a.fl, b.fl) << "set " << set << " tol " << tol;
    }
  }
}

// Six points beside the y axis (at the origin: the offsets are a few
// denormal steps): P5, P6, P1 on the row y = 12.96 at x = -1, -6 and -8
// steps, P4 at x = 0 below them, P2 4.2e-314 left of the axis above them,
// P3 far down left. The rounded location takes a point that lies exactly
// on a side as inside its triangle (the rounding bounds of the area forms
// underflow here). The guarded build checks each insertion exactly: every
// triangle clockwise by the exact sign, and all ten points (the six and
// the frame's four corners, the only hull corners) vertices, so 2 x 10 - 4
// - 2 = 14 triangles.
TEST(GridTriangulation, GuardedBuildBesideTheAxesLeavesEveryTriangleExactlyClockwise) {
  Tin a;
  for (const auto& [x, y] :
       std::vector<std::pair<f64, f64>>{{-3.9525251667299724e-323, 12.960337550261848},
                                        {-4.206218049891888e-314, 13.394525956316237},
                                        {-11.93949096844862, -8.0666409869403051},
                                        {0.0, 10.629722549481315},
                                        {-4.9406564584124654e-324, 12.960337550261848},
                                        {-2.9643938750474793e-323, 12.960337550261848}})
    a.add(x, y);
  const i32 n0 = a.n;
  a.reserve(4, 2 * n0 + 20);
  i32 n = n0;
  TIN_BUILD_GRID_guarded(a.pt.data(), 2, 1, 2, n, a.fl.data(), 0.0, 5, 5, a.t.data(), a.nb.data(),
                         a.nt, a.ntmax());
  a.n = n;
  ASSERT_EQ(n, n0 + 4);
  tritest::expect_valid_tin(a);
  EXPECT_EQ(a.nt, 2 * (n0 + 4) - 6);
  EXPECT_EQ(a.vertices().size(), static_cast<size_t>(n0 + 4));
  for (i32 j = 1; j <= a.nt; ++j)
    EXPECT_EQ(detail::area2_sign_any_size(a.x(a.v(1, j)), a.y(a.v(1, j)), a.x(a.v(2, j)),
                                          a.y(a.v(2, j)), a.x(a.v(3, j)), a.y(a.v(3, j))),
              -1)
        << "triangle " << j;
  EXPECT_FALSE(detail::has_flat_or_turned(a.t.data(), a.nt, a.pt.data(), 2, 1, 2));
}

// The checks that decide whether a triangulation is made again and which
// result stands: tiny coordinates (below 2^-400 = 3.9e-121, not 0), a
// triangle flat or anticlockwise by the exact sign, and vertices kept.
TEST(GridTriangulation, ChecksOfTheBuildMadeAgain) {
  struct Tiny {
    f64 x, y;
    bool tiny;
  };
  const Tiny tiny[] = {{0.0, 0.0, false},          {1e-120, 5e6, false},  {-3.9e-121, 1.0, false},
                       {5e5, -3.8e-121, true},     {1e-300, 0.0, true},   {4.9e-324, 0.0, true},
                       {std::nan(""), 0.0, false}, {HUGE_VAL, 0.0, false}};
  for (const Tiny& c : tiny) {
    const f64 pt[6] = {1.0, 2.0, c.x, c.y, 3.0, 4.0};
    EXPECT_EQ(detail::has_tiny_coordinates(pt, 2, 1, 2, 3), c.tiny) << c.x << " " << c.y;
  }
  // P1 (0, 0), P2 (0, 1), P3 (1, 0); P4, P5, P6 on the row y = 1 at x = 0,
  // -1 and -2 denormal steps d: twice the area of (P1, P6, P4) is -2 d.
  const f64 d = 4.9406564584124654e-324;
  const f64 pt[] = {0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, -d, 1.0, -2 * d, 1.0};
  struct Case {
    std::array<i32, 3> tri;
    bool flat_or_turned;
  };
  const Case cases[] = {
      {{1, 2, 3}, false},  // clockwise
      {{1, 3, 2}, true},   // anticlockwise
      {{4, 5, 6}, true},   // one row: flat however small the steps
      {{6, 5, 4}, true},   // the same the other way
      {{1, 6, 4}, false},  // clockwise by 2 steps times 1
      {{1, 4, 6}, true},   // anticlockwise by as much
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::has_flat_or_turned(c.tri.data(), 1, pt, 2, 1, 2), c.flat_or_turned)
        << c.tri[0] << " " << c.tri[1] << " " << c.tri[2];
  // Vertices kept: T1 holds 1, 2, 3, 4; T0 the same or fewer, or a point
  // T1 lacks.
  const i32 t1[] = {1, 2, 3, 2, 4, 3};
  const i32 same[] = {3, 2, 4}, fewer[] = {1, 2, 3}, more[] = {1, 2, 5};
  EXPECT_TRUE(detail::keeps_vertices(same, 1, t1, 2, 6));
  EXPECT_TRUE(detail::keeps_vertices(fewer, 1, t1, 2, 6));
  EXPECT_FALSE(detail::keeps_vertices(more, 1, t1, 2, 6));
  EXPECT_FALSE(detail::keeps_vertices(fewer, 1, t1, 0, 6));
}

}  // namespace

}  // namespace tarvik::test_tin_construct_grid_tri
