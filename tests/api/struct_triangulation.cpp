// The structural triangulation through the public header: structural lines
// and the boundary are edges of the constrained Delaunay triangulation, the
// hull mode covers the convex hull, the crossings of the boundary with the
// lines are never written over a point a line names, and the arguments that
// cannot index the tables are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "support/constrained.hpp"
#include "support/end_step_figures.hpp"
#include "support/tables.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_struct_triangulation {

namespace {

using V = std::vector<int32_t>;

// One call of QX_JZ_STRI; points in rows x, y, z.
struct Stri {
  int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  std::vector<double> pt;
  std::vector<int8_t> fl;
  int32_t n = 0, n0 = -1, nmax = 0;
  V bnd, sl, t, nb, cell, next, w, pw, rec = V(60, 0);
  std::vector<double> xp = std::vector<double>(20, 0.0), g = std::vector<double>(12, 0.0);
  int32_t nbnd = 0, bndmax = 0, nsl = 0, slmax = 0, nt = 0, ntmax = 0, nrec = 0, rmax = 10;
  int32_t nxp = 0, xpmax = 10, trim = 0, mode = 2, xmode = 0, ncell = 0;
  double lmax = 0.0, dens = 0.0;

  int32_t add(double x, double y, double z = 0.0) {
    pt.insert(pt.end(), {x, y, z});
    fl.push_back(0);
    return ++n;
  }
  void size() {
    if (n0 < 0) n0 = n;
    nmax = n + 1000;
    bndmax = static_cast<int32_t>(bnd.size()) + 2000;
    ntmax = 3 * nmax;
    nbnd = static_cast<int32_t>(bnd.size());
    nsl = static_cast<int32_t>(sl.size());
    slmax = nsl + 500;
    ncell = n / 5 + 10;
    pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    fl.resize(nmax, 0);
    bnd.resize(bndmax, 0);
    sl.resize(slmax, 0);
    t.assign(3 * static_cast<size_t>(ntmax), 0);
    nb.assign(3 * static_cast<size_t>(ntmax), 0);
    cell.assign(ncell, 0);
    next.assign(nmax, 0);
    w.assign(nmax, 0);
    pw.assign(2 * static_cast<size_t>(bndmax), 0);
  }
  int32_t call() {
    return QX_JZ_STRI(pt.data(), &ld, &ix, &iy, &iz, &n0, &n, &nmax, fl.data(), bnd.data(), &nbnd,
                      &bndmax, &trim, &lmax, cell.data(), &ncell, next.data(), g.data(), w.data(),
                      &dens, t.data(), nb.data(), &nt, &ntmax, pw.data(), sl.data(), &nsl, &slmax,
                      &mode, &xmode, rec.data(), &nrec, &rmax, xp.data(), &nxp, &xpmax);
  }
  support::TinView view() const { return {pt.data(), ld, ix, iy, t.data(), nb.data(), nt}; }
  bool has_edge(int32_t a, int32_t b) const {
    for (int32_t j = 0; j < nt; ++j)
      for (int32_t k = 0; k < 3; ++k) {
        const int32_t p = t[3 * j + k], q = t[3 * j + (k + 1) % 3];
        if ((p == a && q == b) || (p == b && q == a)) return true;
      }
    return false;
  }
  std::vector<std::pair<int32_t, int32_t>> segments(const V& l, int32_t count) const {
    std::vector<std::pair<int32_t, int32_t>> s;
    for (int32_t i = 0; i + 1 < count; ++i)
      if (l[i] > 0 && l[i + 1] > 0) s.push_back({l[i], l[i + 1]});
    return s;
  }
};

// The points pts (height 1) with the one structural line a-b, in the given
// mode, sized for the call.
Stri one_line(const std::vector<std::pair<double, double>>& pts, int32_t a, int32_t b,
              int32_t mode) {
  Stri s;
  for (const auto& [x, y] : pts) s.add(x, y, 1.0);
  s.sl = {a, b, 0};
  s.mode = mode;
  s.size();
  return s;
}

// Random points and `lines` non-crossing lines of `per` vertices, each in
// its own band across the square.
Stri terrain(int32_t npts, int32_t lines, int32_t per, unsigned seed) {
  Stri s;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  for (int32_t i = 0; i < npts; ++i) {
    const double x = u(gen), y = u(gen);
    s.add(x, y, 0.2 * x - 0.1 * y);
  }
  for (int32_t l = 0; l < lines; ++l) {
    if (!s.sl.empty()) s.sl.push_back(0);
    const double y0 = 100.0 * (l + 0.5) / lines;
    for (int32_t k = 0; k < per; ++k)
      s.sl.push_back(s.add(3 + 94.0 * k / (per - 1), y0 + 3.0 * std::sin(0.7 * k)));
  }
  return s;
}

// Whether the line a-b is made of edges of the TIN: a chain of edges from a
// to b through vertices within 0.00001 of the line (the points it is cut
// at, or one standing in for an end).
bool made_of_edges(const Stri& s, int32_t a, int32_t b) {
  const double ax = s.pt[3 * (a - 1)], ay = s.pt[3 * (a - 1) + 1];
  const double dx = s.pt[3 * (b - 1)] - ax, dy = s.pt[3 * (b - 1) + 1] - ay;
  const double len = std::hypot(dx, dy);
  auto near = [&](int32_t v) {
    const double ex = s.pt[3 * (v - 1)] - ax, ey = s.pt[3 * (v - 1) + 1] - ay;
    return std::fabs(dx * ey - dy * ex) < 1e-5 * len;
  };
  std::set<int32_t> reached = {a};
  std::vector<int32_t> todo = {a};
  while (!todo.empty()) {
    const int32_t u = todo.back();
    todo.pop_back();
    if (u == b) return true;
    for (int32_t v = 1; v <= s.n; ++v)
      if (!reached.count(v) && near(v) && s.has_edge(u, v)) {
        reached.insert(v);
        todo.push_back(v);
      }
  }
  return false;
}

TEST(ApiStructTriangulation, HullModeIsConstrainedDelaunayOverTheHull) {
  Stri s = terrain(600, 8, 30, 51);
  s.size();
  ASSERT_EQ(s.call(), 0);
  EXPECT_TRUE(support::valid_tin(s.view()));
  const auto cons = s.segments(s.sl, s.nsl);
  for (const auto& [a, b] : cons) EXPECT_TRUE(s.has_edge(a, b)) << a << "-" << b;
  EXPECT_TRUE(support::constrained_delaunay(s.view(), cons));
  EXPECT_TRUE(support::outline_matches(s.view(), s.bnd.data(), s.nbnd));
  // Every point is a vertex, so the TIN covers the hull: 2n - h - 2
  // triangles over the closed hull ring of nbnd entries.
  EXPECT_EQ(s.nt, 2 * s.n - (s.nbnd - 1) - 2);
  EXPECT_DOUBLE_EQ(s.g[8], static_cast<double>(0.001f));
}

// A point given by its coordinates and a number of steps (units in the
// last place of x, taken after the move to a frame).
struct SteppedXY {
  double x, y;
  int steps;
};

// v moved by k units in its last place.
double stepped(double v, int k) {
  for (int i = 0; i < std::abs(k); ++i) v = std::nextafter(v, k > 0 ? HUGE_VAL : -HUGE_VAL);
  return v;
}

// The stepped set moved to (ox, oy), x stepped after the move, sized for a
// call in hull mode `mode`; mode 4 within a box ring 100 either side of
// (ox, oy), its corners numbered after the set.
template <size_t K>
Stri stepped_hull_mode(const SteppedXY (&set)[K], double ox, double oy, int32_t mode) {
  Stri s;
  for (const SteppedXY& q : set) s.add(stepped(ox + q.x, q.steps), oy + q.y);
  if (mode == 4) {
    s.n0 = s.n;
    const int32_t c1 = s.add(ox - 100, oy - 100), c2 = s.add(ox - 100, oy + 100),
                  c3 = s.add(ox + 100, oy + 100), c4 = s.add(ox + 100, oy - 100);
    s.bnd = {c1, c2, c3, c4, c1};
  }
  s.mode = mode;
  s.size();
  return s;
}

// The set moved to the origin, (5e5, 5e6) and (123456.789, 4567890.123),
// x stepped after the move, through the hull mode: status 0 and a valid TIN
// covering the area given (the hull's, by hand).
// Mode 4: the same within a box ring 100 either side of the frame's
// point, its corners numbered after the set. With all_kept, every point of
// the set lies within 0.00001 of a vertex of the TIN on both axes (none is
// left out of it), and every point of the set with a flag of 0 or more is
// a vertex itself (a point left out as a repeat is flagged so).
template <size_t K>
void expect_hull_mode_area(const SteppedXY (&set)[K], double area, int32_t mode = 2,
                           bool all_kept = false) {
  const double frames[3][2] = {{0.0, 0.0}, {5e5, 5e6}, {123456.789, 4567890.123}};
  for (const auto& [ox, oy] : frames) {
    Stri s = stepped_hull_mode(set, ox, oy, mode);
    ASSERT_EQ(s.call(), 0) << ox;
    EXPECT_TRUE(support::valid_tin(s.view())) << ox;
    EXPECT_NEAR(support::total_area(s.view()), area, 1e-6) << ox;
    if (!all_kept) continue;
    const std::set<int32_t> vertices(s.t.begin(), s.t.begin() + 3 * static_cast<size_t>(s.nt));
    for (size_t p = 0; p < K; ++p) {
      bool near = false;
      for (const int32_t v : vertices)
        near = near || (std::fabs(s.pt[3 * (v - 1)] - s.pt[3 * p]) <= 1e-5 &&
                        std::fabs(s.pt[3 * (v - 1) + 1] - s.pt[3 * p + 1]) <= 1e-5);
      EXPECT_TRUE(near) << "point " << p + 1 << " at " << ox;
      if (s.fl[p] >= 0) {
        EXPECT_EQ(vertices.count(static_cast<int32_t>(p + 1)), 1u)
            << "point " << p + 1 << " at " << ox;
      }
    }
  }
}

TEST(ApiStructTriangulation, HullModeCoversTheHullWhereTheRingMetAPlaceTwice) {
  // (39 + 1 step, 10), (10, 39), (10 + 1 step, 10), (39, 24), (39 - 1 step,
  // 24): the hull ring ran down to (39, 10) and back through (39, 24), and
  // the TIN covered 420.5 of the hull (the triangle (39, 24) (39, 10) (10,
  // 10) left out). Hull by hand: the quadrilateral (10, 10) (10, 39) (39,
  // 24) (39, 10), area 29 (29 + 14) / 2 = 623.5. At the origin, at (5e5,
  // 5e6) and at (123456.789, 4567890.123), the steps (units in the last
  // place of x) after the move.
  const SteppedXY set[] = {{39, 10, 1}, {10, 39, 0}, {10, 10, 1}, {39, 24, 0}, {39, 24, -1}};
  expect_hull_mode_area(set, 623.5);
}

TEST(ApiStructTriangulation, HullModeCoversTheHullWhereTheRingRanDownAColumn) {
  // (6 - 1 step, 6), (6, 6), (6 - 2 steps, 0), (6 - 3 steps, 12), (12, 0):
  // the hull ring ran from the top down the column to (6, 6) and on to (12,
  // 0), and the TIN covered 18 of the hull (the triangle (6, 12) (6, 6)
  // (12, 0) left out). Hull by hand: the triangle (6, 12) (12, 0) (6, 0),
  // area 6 * 12 / 2 = 36. At the origin, at (5e5, 5e6) and at (123456.789,
  // 4567890.123), the steps (units in the last place of x) after the move.
  const SteppedXY set[] = {{6, 6, -1}, {6, 6, 0}, {6, 0, -2}, {6, 12, -3}, {12, 0, 0}};
  expect_hull_mode_area(set, 36.0);
}

TEST(ApiStructTriangulation, HullModeCoversTheCornerANearlyStraightDentCutOff) {
  // (0, 1), (3, 0), (0 - s, 2), (3, 1), (2, 1), (2 + 1 step, 1), s the
  // smallest denormal at the origin: the hull ring ran from the top (0 - s,
  // 2) to (2, 1) and on one step right to (2 + 1 step, 1), a corner that
  // turns inwards by that step only, and its check had no exact sign with
  // a coordinate of the size of denormals: the TIN covered 2.5 of the hull
  // (the triangle (0, 2) (2, 1) (3, 1) left out). Hull by hand: (0, 2) (3,
  // 1) (3, 0) (0, 1), area 3 (shoelace: 6 / 2). At the origin, at (5e5,
  // 5e6) and at (123456.789, 4567890.123), the steps (units in the last
  // place of x) after the move.
  const SteppedXY set[] = {{0, 1, 0}, {3, 0, 0}, {0, 2, -1}, {3, 1, 0}, {2, 1, 0}, {2, 1, 1}};
  expect_hull_mode_area(set, 3.0);
}

TEST(ApiStructTriangulation, HullModeCoversTheHullBesideAFoldOfDenormalWidth) {
  // (-5, 0), (0, 3), (4, 0), (2 s, -4), (0, -2), (-2 s, -2), (-4 s, -4),
  // (0, -3), s the smallest denormal, at the origin: the hull ring ran up
  // the column from (2 s, -4) to (0, -2) and back down to (-4 s, -4), a
  // notch of no width, and the TIN covered 26.5 of the hull (the triangle
  // (-5, 0) (0, 3) (0, -2) or the like left out). Hull by hand: (-5, 0)
  // (0, 3) (4, 0) (0, -4) (0, -4), area 63 / 2 = 31.5 (shoelace, s counted
  // as 0). At the origin only: moved, the coordinates are no longer of the
  // size of denormals.
  const double s = std::numeric_limits<double>::denorm_min();
  const double set[][2] = {{-5, 0}, {0, 3},       {4, 0},       {2 * s, -4},
                           {0, -2}, {-2 * s, -2}, {-4 * s, -4}, {0, -3}};
  Stri t;
  for (const auto& q : set) t.add(q[0], q[1]);
  t.size();
  ASSERT_EQ(t.call(), 0);
  EXPECT_TRUE(support::valid_tin(t.view()));
  EXPECT_NEAR(support::total_area(t.view()), 31.5, 1e-9);
}

TEST(ApiStructTriangulation, HullModesCoverTheHullBesideAFoldOfRoundingWidth) {
  // The fold sets of HullModeCoversTheHullBesideAFoldOfDenormalWidth with
  // the column at x = 4, so that the steps beside it are units in the last
  // place of x in every frame: the hull ring ran up the column and back
  // down beside it, and modes 2 and 4 left out a part of the hull in some
  // frames (26.5 of 31.5; 135.125 of 154.5). Hulls by hand (shoelace over
  // the corners, the steps counted as 0): B (-1, 0) (4, 3) (8, 0) (4, -4)
  // (4, -4): 63 / 2; C (-11.5, 7.5) (-9, 10) (4, -4.5) (4, -10)
  // (-11.5, -2.5): 309 / 2.
  const SteppedXY b[] = {{-1, 0, 0}, {4, 3, 0},   {8, 0, 0},   {4, -4, 2},
                         {4, -2, 0}, {4, -2, -2}, {4, -4, -4}, {4, -3, 0}};
  const SteppedXY c[] = {{4, -7.5, 4},    {-9, 10, 0},     {4, -7.5, 3},    {4, -6.5, 8},
                         {4, -10, 5},     {4, -4.5, 5},    {-11.5, 7.5, 0}, {4, -10, -4},
                         {-11.5, 7.5, 0}, {-11.5, -2.5, 0}};
  for (const int32_t mode : {2, 4}) {
    SCOPED_TRACE(mode);
    expect_hull_mode_area(b, 31.5, mode);
    expect_hull_mode_area(c, 154.5, mode);
  }
}

TEST(ApiStructTriangulation, HullModesCoverTheHullBesideAZigzagDownAColumn) {
  // (4 + 4 u, 3), (9, -8), (4 + 6 u, 8), (4 + 7 u, 5), (4, 10), (4 + 11
  // u, 10), (3, 0), u a unit in the last place of x: the hull ring ran from
  // the top (4, 10) down the column and back up it to (4 + 11 u, 10), a
  // slit of no width 7 deep into the hull, and at (123456.789,
  // 4567890.123) mode 2 took the second top for the first and cut the
  // slit's side off: 21.5 of 34. Hull by hand: the triangle (3, 0) (4, 10)
  // (9, -8), |1 * -8 - 10 * 6| / 2 = 34.
  const SteppedXY z[] = {{4, 3, 4},  {9, -8, 0},  {4, 8, 6}, {4, 5, 7},
                         {4, 10, 0}, {4, 10, 11}, {3, 0, 0}};
  for (const int32_t mode : {2, 4}) {
    SCOPED_TRACE(mode);
    expect_hull_mode_area(z, 34, mode);
  }
}

TEST(ApiStructTriangulation, HullModesCoverTheHullBesideAPointAStepOutsideARingCorner) {
  // The ring takes a corner one unit in the last place of x right of a
  // point at the same height, which then lies a rounding step outside both
  // ring edges there; the ring edge from that corner to the far corner was
  // not made, and forced again by exact signs it left that point outside:
  // the TIN without the far corner stood. A: (56 + 1 step, -40), (111,
  // 37), (130, 147), (56, -73), (56, -40): at the origin and at
  // (123456.789, 4567890.123) mode 2 covered 907.5 of the hull. Hull by
  // hand (shoelace): (56, -73) (56, -40) (130, 147) (111, 37): (1848 +
  // 13432 - 11507 - 10175) / 2 = -3201, area 3201. B: (1, -0.5), (3, 3),
  // (2, 1), (1 - 2 steps, -1), (1 - 1 step, -0.5): modes 2 and 4 covered
  // 0.25 of the triangle (1, -1) (1, -0.5) (3, 3) ((2, 1) on its side),
  // area 1 / 2 * 0.5 * 2 = 0.5. Steps counted as 0 in the areas.
  const SteppedXY a[] = {{56, -40, 1}, {111, 37, 0}, {130, 147, 0}, {56, -73, 0}, {56, -40, 0}};
  const SteppedXY b[] = {{1, -0.5, 0}, {3, 3, 0}, {2, 1, 0}, {1, -1, -2}, {1, -0.5, -1}};
  expect_hull_mode_area(a, 3201, 2, true);  // wider than mode 4's box
  for (const int32_t mode : {2, 4}) {
    SCOPED_TRACE(mode);
    expect_hull_mode_area(b, 0.5, mode, true);
  }
}

// Whether triangle k turns clockwise for certain: twice its signed area
// from one of its corners is negative beyond the rounding of its two
// products (a few units of 2^-53 of their sizes), and from none positive
// so. A thin triangle whose rounded area from its first corner is 0 counts
// where another corner gives the sign.
bool surely_clockwise(const support::TinView& g, int32_t k) {
  bool minus = false, plus = false;
  for (int32_t r = 0; r < 3; ++r) {
    const int32_t a = g.T(r + 1, k), b = g.T((r + 1) % 3 + 1, k), c = g.T((r + 2) % 3 + 1, k);
    const double l = (g.x(b) - g.x(a)) * (g.y(c) - g.y(a));
    const double m = (g.y(b) - g.y(a)) * (g.x(c) - g.x(a));
    const double bound = 0x1p-50 * (std::fabs(l) + std::fabs(m));
    minus = minus || l - m < -bound;
    plus = plus || l - m > bound;
  }
  return minus && !plus;
}

TEST(ApiStructTriangulation, HullModesKeepAVertexInAThinCornerBesideANearlyLevelRingEdge) {
  // (0.01, -0.12), (0.1, -0.1817), (-0.2, 0.03), (0.023 - 1 step, -0.12)
  // and a row at y = -0.1819 of 0.023, 0.023 + 1 step and 0.023 - 1 step.
  // The ring was forced again by exact signs and every piece made, but the
  // thin triangle (0.1, -0.1817) (0.023 + 1 step, -0.1819) (0.023, -0.1819)
  // in the corner, the only one of (0.023 + 1 step, -0.1819), was dropped as
  // outside: its centroid lies within the point test's tolerance of the
  // nearly level ring edge, whose ends that test lifts by 1.5 times its
  // tolerance. The exact result was refused, and the tolerant one left that
  // point flagged 0 and no vertex (mode 2 at the origin and at (5e5, 5e6),
  // mode 4 at (5e5, 5e6)). Hull by hand (shoelace, steps counted as 0): (-0.2, 0.03)
  // (0.023, -0.12) (0.1, -0.1817) (0.023, -0.1819): (0.02331 + 0.0078209 -
  // 0.0140109 - 0.03569) / 2 = -0.009285, area 0.009285. The kept triangle
  // is a unit in the last place wide: its rounded area from its apex can
  // be 0, so its turn is taken from the corner that gives it for certain.
  const SteppedXY set[] = {{0.01, -0.12, 0},    {0.1, -0.1817, 0},   {-0.2, 0.03, 0},
                           {0.023, -0.12, -1},  {0.023, -0.1819, 0}, {0.023, -0.1819, 1},
                           {0.023, -0.1819, -1}};
  const double frames[3][2] = {{0.0, 0.0}, {5e5, 5e6}, {123456.789, 4567890.123}};
  for (const int32_t mode : {2, 4}) {
    for (const auto& [ox, oy] : frames) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " at " << ox);
      Stri s = stepped_hull_mode(set, ox, oy, mode);
      ASSERT_EQ(s.call(), 0);
      const support::TinView g = s.view();
      for (int32_t k = 1; k <= s.nt; ++k) EXPECT_TRUE(surely_clockwise(g, k)) << "triangle " << k;
      const std::vector<int32_t> t(s.t.begin(), s.t.begin() + 3 * static_cast<size_t>(s.nt));
      const std::vector<int32_t> nb(s.nb.begin(), s.nb.begin() + 3 * static_cast<size_t>(s.nt));
      EXPECT_EQ(nb, support::map_neighbours(t, s.nt));
      EXPECT_NEAR(support::total_area(g), 0.009285, 1e-9);
      // A point flagged 0 is a vertex (one left out as a repeat of a
      // vertex a step beside it is flagged so).
      const std::set<int32_t> vertices(t.begin(), t.end());
      for (int32_t p = 1; p <= 7; ++p) {
        if (s.fl[p - 1] >= 0) {
          EXPECT_EQ(vertices.count(p), 1u) << "point " << p;
        }
      }
    }
  }
}

TEST(ApiStructTriangulation, HullModeKeepsItsCoverBesideAColumnOfDenormalSteps) {
  // A lattice-like rectangle 14.33831629114893 wide and 43.014948873446791
  // high at the origin, its left column at x = 0 with points a denormal
  // step s either side of it, its right column a few rounding steps uneven.
  // The tolerant forcing passes ring edges over here; forced again by exact
  // signs along a ring ordered by products that underflow at such offsets,
  // they left a TIN of 462.6 of the hull's 616.8. Hull by hand: width
  // times height (the uneven steps change it by less than 1e-12), at the
  // origin only (moved, the steps are no longer of the size of denormals).
  const double s = std::numeric_limits<double>::denorm_min();
  const double set[][2] = {{0, 12.904484662034037},
                           {14.33831629114893, 8.6029897746893589},
                           {-s, 34.411959098757436},
                           {s, 8.6029897746893589},
                           {-s, 12.904484662034037},
                           {0, 43.014948873446791},
                           {14.338316291148931, 2.1507474436723397},
                           {-s, 10.753737218361698},
                           {14.338316291148931, 21.507474436723395},
                           {14.33831629114893, 19.356726993051055},
                           {0, 12.904484662034037},
                           {14.33831629114893, 25.808969324068073},
                           {14.33831629114893, 8.6029897746893589},
                           {14.33831629114893, 43.014948873446791},
                           {14.33831629114893, 15.055232105706377},
                           {0, 36.562706542429773},
                           {14.33831629114893, 27.95971676774041},
                           {14.33831629114893, 19.356726993051055},
                           {14.33831629114893, 2.1507474436723397},
                           {0, 17.205979549378718},
                           {0, 27.95971676774041},
                           {0, 34.411959098757436},
                           {14.33831629114893, 30.110464211412754},
                           {14.33831629114893, 34.411959098757436},
                           {14.33831629114893, 6.4522423310170183},
                           {0, 21.507474436723395},
                           {0, 30.110464211412754},
                           {0, 19.356726993051055},
                           {0, 25.808969324068073},
                           {14.33831629114893, 34.411959098757436},
                           {14.33831629114893, 21.507474436723395},
                           {0, 32.261211655085091},
                           {0, 12.904484662034037},
                           {0, 25.808969324068073},
                           {14.33831629114893, 25.808969324068073},
                           {0, 38.71345398610211},
                           {0, 34.411959098757436},
                           {14.33831629114893, 38.71345398610211},
                           {s, 6.4522423310170183},
                           {0, 8.6029897746893589},
                           {0, 17.205979549378718},
                           {0, 43.014948873446791},
                           {0, 2.1507474436723397},
                           {s, 19.356726993051055},
                           {14.33831629114893, 27.95971676774041},
                           {0, 32.261211655085091},
                           {s, 17.205979549378718},
                           {14.338316291148928, 6.4522423310170183},
                           {s, 27.95971676774041},
                           {14.33831629114893, 30.110464211412754},
                           {0, 6.4522423310170183},
                           {0, 0},
                           {0, 32.261211655085091},
                           {14.33831629114893, 43.014948873446791},
                           {14.33831629114893, 23.658221880395736},
                           {0, 23.658221880395736},
                           {0, 0},
                           {14.338316291148928, 0},
                           {0, 10.753737218361698},
                           {0, 0},
                           {14.33831629114893, 15.055232105706377},
                           {0, 43.014948873446791},
                           {14.33831629114893, 25.808969324068073},
                           {14.33831629114893, 10.753737218361698},
                           {14.33831629114893, 36.562706542429773},
                           {14.338316291148928, 43.014948873446791},
                           {14.33831629114893, 21.507474436723395},
                           {14.33831629114893, 17.205979549378718}};
  Stri t;
  for (const auto& q : set) t.add(q[0], q[1]);
  t.size();
  ASSERT_EQ(t.call(), 0);
  EXPECT_TRUE(support::valid_tin(t.view()));
  EXPECT_NEAR(support::total_area(t.view()), 14.33831629114893 * 43.014948873446791, 1e-9);
}

TEST(ApiStructTriangulation, RingModeIsConstrainedDelaunayInsideTheRing) {
  Stri s = terrain(600, 6, 25, 52);
  const int32_t c1 = s.add(-1, -1), c2 = s.add(-1, 101), c3 = s.add(101, 101), c4 = s.add(101, -1);
  s.bnd = {c1, c2, c3, c4, c1};
  s.mode = 3;
  s.size();
  ASSERT_EQ(s.call(), 0);
  EXPECT_TRUE(support::valid_tin(s.view()));
  auto cons = s.segments(s.sl, s.nsl);
  for (const auto& [a, b] : cons) EXPECT_TRUE(s.has_edge(a, b)) << a << "-" << b;
  for (const auto& e : s.segments(s.bnd, s.nbnd)) {
    EXPECT_TRUE(s.has_edge(e.first, e.second));
    cons.push_back(e);
  }
  EXPECT_TRUE(support::constrained_delaunay(s.view(), cons));
  EXPECT_NEAR(support::total_area(s.view()), 102.0 * 102.0, 1e-6);
  EXPECT_EQ(s.fl[c1 - 1], QX_FLAG_BOUNDARY);
  EXPECT_EQ(s.fl[s.sl[0] - 1], QX_FLAG_STRUCTURAL);
}

TEST(ApiStructTriangulation, PointsRoundingStepsApartAreEachPlacedWhereTheyLie) {
  // (1, 2), (2, 2), (2, 3), (4, 4) and two points on y = 2.5 two and three
  // rounding steps left of x = 1.5: the one further left lies outside the
  // line from (1, 2) to (2, 3), a hull vertex, the other inside. The
  // insertion of the second of them must not fold the star of the first:
  // every triangle clockwise, every point a vertex. Without a boundary and
  // in the hull mode, at the origin and moved to (5e5, 5e6).
  for (const int32_t mode : {1, 2}) {
    for (const double ox : {0.0, 5e5}) {
      const double oy = ox == 0.0 ? 0.0 : 5e6;
      const double x = ox + 1.5;
      Stri s;
      s.add(ox + 1, oy + 2);
      s.add(ox + 2, oy + 2);
      s.add(ox + 2, oy + 3);
      s.add(ox + 4, oy + 4);
      s.add(std::nextafter(std::nextafter(x, 0.0), 0.0), oy + 2.5);
      s.add(std::nextafter(std::nextafter(std::nextafter(x, 0.0), 0.0), 0.0), oy + 2.5);
      s.mode = mode;
      s.size();
      ASSERT_EQ(s.call(), 0) << mode << " " << ox;
      EXPECT_TRUE(support::valid_tin(s.view())) << mode << " " << ox;
      std::set<int32_t> used(s.t.begin(), s.t.begin() + 3 * s.nt);
      for (int32_t v = 1; v <= 6; ++v)
        EXPECT_EQ(used.count(v), 1u) << mode << " " << ox << " " << v;
    }
  }
}

// A point 3 rounding steps right of the square's left side at y = 58 and a
// structural line up that side from (0, 0) to (0, 60): the point lies
// within 0.00001 of the line, which is cut there and forced in two pieces,
// the two hull edges 1-5 and 5-2 (the hull ring runs through the point).
// The call succeeds, every point is a vertex and the square is covered.
// At the origin and at national-grid coordinates, the steps taken after
// the move.
TEST(ApiStructTriangulation, LineBesideAPointWithinTheCutToleranceIsCutThere) {
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    Stri s;
    s.add(ox, oy);
    s.add(ox, oy + 60);
    s.add(ox + 60, oy);
    s.add(ox + 60, oy + 60);
    double x5 = ox;
    for (int i = 0; i < 3; ++i) x5 = std::nextafter(x5, INFINITY);
    s.add(x5, oy + 58);
    s.sl = {1, 2};
    s.size();
    ASSERT_EQ(s.call(), 0);
    EXPECT_TRUE(support::valid_tin(s.view()));
    EXPECT_TRUE(s.has_edge(1, 5));
    EXPECT_TRUE(s.has_edge(5, 2));
    std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
    for (int32_t v = 1; v <= 5; ++v) EXPECT_TRUE(verts.count(v)) << v;
    EXPECT_NEAR(support::total_area(s.view()), 3600.0, 1e-6);
    EXPECT_EQ(s.fl[0], QX_FLAG_BOUNDARY + QX_FLAG_STRUCTURAL);
    EXPECT_EQ(s.fl[1], QX_FLAG_BOUNDARY + QX_FLAG_STRUCTURAL);
  }
}

// A line between two outline vertices that runs outside the ring: the dart
// (0, 0), (5, 10), (10, 0), (5, 3) and the line from (0, 0) to (10, 0)
// under its notch. The line is not in the TIN and cannot be forced: the call
// answers 6 (a segment neither an edge nor reported), and the TIN is the
// dart's two triangles, every point a vertex, area 35. Both frames.
TEST(ApiStructTriangulation, LineOutsideTheRingBetweenTwoOfItsVerticesIsReported) {
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    Stri s;
    const int32_t a = s.add(ox, oy), t = s.add(ox + 5, oy + 10), b = s.add(ox + 10, oy);
    const int32_t n = s.add(ox + 5, oy + 3);
    s.bnd = {a, t, b, n, a};
    s.sl = {a, b};
    s.mode = 3;
    s.size();
    EXPECT_EQ(s.call(), 6);
    EXPECT_TRUE(support::valid_tin(s.view()));
    EXPECT_FALSE(s.has_edge(a, b));
    EXPECT_EQ(s.nt, 2);
    std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
    for (int32_t v = 1; v <= 4; ++v) EXPECT_TRUE(verts.count(v)) << v;
    EXPECT_NEAR(support::total_area(s.view()), 35.0, 1e-6);
  }
}

// Survey points at national-grid coordinates with one line from 14 to 15.
// Point 17 lies a rounding step beside 14, on the line's extension behind
// 14, so the one edge of 14's star that the line crosses (7-17) also meets
// the line at its end 17 within rounding. The line starts through 17,
// which stands in for 14, and is cut at the points 16 and 19 that lie on
// it: the call answers 0 with the line made of edges through points within
// 0.00001 of it.
TEST(ApiStructTriangulation, LineLeavingItsStartBesideAPointARoundingStepAwayIsNeverLostSilently) {
  const double P[20][2] = {{500000, 5000002},
                           {500000, 5000003},
                           {500001, 5000001},
                           {500000.86672986939, 5000001.903667382},
                           {500001, 5000003},
                           {500002.25773695938, 5000000},
                           {500001.70476122899, 5000001},
                           {500001.81560269155, 5000002},
                           {500002, 5000003},
                           {500003, 5000000.1579481633},
                           {500003.16647006216, 5000001},
                           {500003, 5000002.006953558},
                           {500003.10517013975, 5000002.7568864543},
                           {500002, 5000000},
                           {500001.77108366333, 5000001.8319410551},
                           {500001.85692728957, 5000001.144963163},
                           {500002.00000000006, 5000000},
                           {500001.54794360569, 5000003.6176564749},
                           {500001.79969820566, 5000001.6029484235},
                           {500001.77108366339, 5000001.8319410551}};
  Stri s;
  for (const auto& q : P) s.add(q[0], q[1], 1.0);
  s.sl = {14, 15, 0};
  s.mode = 1;
  s.size();
  EXPECT_EQ(s.call(), 0);
  EXPECT_TRUE(support::valid_tin(s.view()));
  EXPECT_TRUE(s.has_edge(14, 17));
  EXPECT_TRUE(made_of_edges(s, 14, 15));
}

// A line from a (0, 40) to b (15, 10) with P at 0.9 of the way 1.01e-5 to
// its right and Q at 0.4 of the way 2e-5 to its left, both beyond the cut
// tolerance (the line is not cut) and so near it that the forcing cannot
// lay the line between them: the call answers 6, never 0 with the line
// missing (the forcing's swap walk used to run out of crossed edges with
// the line still no edge and report success). Hull and Delaunay modes,
// both frames; the TIN stays valid with every point a vertex.
TEST(ApiStructTriangulation, LineTheForcingCannotLayBetweenTwoNearPointsIsReported) {
  const double ax = 0, ay = 40, bx = 15, by = 10, len = std::hypot(bx - ax, by - ay);
  const double nx = -(by - ay) / len, ny = (bx - ax) / len;
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    for (const int32_t mode : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "frame " << ox << " mode " << mode);
      Stri s;
      for (const auto& [x, y] : std::vector<std::pair<double, double>>{
               {0, 30}, {10, 10}, {10, 18}, {11, 32}, {ax, ay}, {bx, by}})
        s.add(ox + x, oy + y);
      for (const auto& [t, off] :
           std::vector<std::pair<double, double>>{{0.9, -1.01e-5}, {0.4, 2e-5}})
        s.add(ox + ax + t * (bx - ax) + off * nx, oy + ay + t * (by - ay) + off * ny);
      s.sl = {5, 6, 0};
      s.mode = mode;
      s.size();
      const int32_t rc = s.call();
      EXPECT_TRUE(support::valid_tin(s.view()));
      std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
      for (int32_t v = 1; v <= 8; ++v) EXPECT_TRUE(verts.count(v)) << v;
      if (!s.has_edge(5, 6)) {
        EXPECT_EQ(rc, 6);
      }
    }
  }
}

// A line whose far end b has another point F a few rounding steps from it:
// the walk along the line meets F instead of b and cannot go on. F lies
// within 0.00001 of the line at its end, so the line is made through it: the
// call succeeds with a-F and F-b edges. Five points at the origin (F 4.2e-16
// above b) and five at national-grid coordinates (F one step left of b), the
// steps taken in each frame; Delaunay and hull modes. Every point is a
// vertex and the TIN is valid.
TEST(ApiStructTriangulation, LineWhoseEndHasAPointARoundingStepAwayIsMadeThroughIt) {
  for (const support::EndStepFigure& fig : support::end_step_figures()) {
    for (const int32_t mode : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "frame " << fig.pts[0].first << " mode " << mode);
      Stri s = one_line(fig.pts, fig.a, fig.b, mode);
      EXPECT_EQ(s.call(), 0);
      EXPECT_TRUE(support::valid_tin(s.view()));
      EXPECT_TRUE(s.has_edge(fig.a, fig.f));
      EXPECT_TRUE(s.has_edge(fig.f, fig.b));
      std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
      for (int32_t v = 1; v <= 5; ++v) EXPECT_TRUE(verts.count(v)) << v;
    }
  }
}

TEST(ApiStructTriangulation, LineMadeThroughAPointBesideItsVertexMakesNoCrossingRecord) {
  // A line a-b whose end b has a point f a few rounding steps away (joined
  // to b) is made through f; a later segment that leaves b, or ends at a
  // point beside an end of an edge from f, crosses no structural line and
  // is an edge in both crossing modes, nothing recorded. Origin: the line
  // 4-7-5, f = 6 (8.9e-16 left of 7, 3.6e-15 above it); the edge 1-6 runs
  // into 7's place, and 7-5 leaves 7 across it. National grid (the origin's
  // rounding steps vanish there): the lines 5-7 and 12-14, f = 10 (one step
  // right of 7); 12-14 ends 1.9e-9 above 13, at the far end of an edge
  // from 10.
  struct Figure {
    std::vector<std::pair<double, double>> pts;
    V sl;
    int32_t f, a, b;                                // the line a-b made through f
    std::vector<std::pair<int32_t, int32_t>> next;  // the later segments
  };
  const std::vector<Figure> figures = {
      {{{0, 20},
        {8.1293153472440025, 20},
        {10, 27.79055261501421},
        {10, 30},
        {-20, 10},
        {2.4999999999999991, 25},
        {2.5, 24.999999999999996}},
       {4, 7, 5, 0},
       6,
       4,
       7,
       {{7, 5}}},
      {{{500000, 4999999.6250793869},
        {500010, 5000011.0147333052},
        {500012.2078466753, 5000030},
        {500020, 5000000},
        {500020, 5000010},
        {500010, 5000020},
        {500025, 5000005},
        {500011.28725587955, 5000018.7127427058},
        {500011.87500000017, 5000018.125},
        {500025.00000000006, 5000005},
        {500015.62500000023, 5000014.375},
        {500000, 5000000},
        {500030, 4999980},
        {500030, 4999980.0000000019}},
       {5, 7, 0, 12, 14, 0},
       10,
       5,
       7,
       {{12, 14}}},
  };
  for (const Figure& fig : figures) {
    for (const int32_t mode : {1, 2}) {
      V made;
      for (const int32_t xmode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "frame " << fig.pts[0].first << " mode " << mode
                                        << " crossing mode " << xmode);
        Stri s;
        for (const auto& [x, y] : fig.pts) s.add(x, y, 1.0);
        s.sl = fig.sl;
        s.mode = mode;
        s.xmode = xmode;
        s.size();
        EXPECT_EQ(s.call(), 0);
        EXPECT_EQ(s.nrec, 0);
        EXPECT_EQ(s.nxp, 0);
        EXPECT_TRUE(support::valid_tin(s.view()));
        EXPECT_TRUE(s.has_edge(fig.a, fig.f));
        EXPECT_TRUE(s.has_edge(fig.f, fig.b));
        for (const auto& [p, q] : fig.next) EXPECT_TRUE(s.has_edge(p, q)) << p << "-" << q;
        const V t(s.t.begin(), s.t.begin() + 3 * s.nt);
        if (xmode == 0)
          made = t;
        else
          EXPECT_EQ(t, made);
      }
    }
  }
}

// Mode 4 with the ring's corners numbered after n0: once the hull has
// replaced the ring they are work space, and the crossings of the hull with
// the lines are written from n0 + 1 on, over the corners no list names. A
// corner that a line still names keeps its point, the count covers it (it
// is then a line vertex like any other) and the crossings go after it. A
// 3 x 3 lattice 10 to 90 (rows 1-9), (150, 60) outside the ring (row 10,
// n0 = 10), the ring (0, 0), (0, 100), (100, 100), (100, 0) in rows 11-14;
// the hull is the square 10 to 90.
TEST(ApiStructTriangulation, CrossingsNeverWriteOverARingVertexALineNames) {
  struct Crossing {
    double x, y;
  };
  struct Case {
    const char* what;
    std::vector<V> lines;
    std::vector<Crossing> crossings;  // where the lines cross the hull
    int32_t n;                        // the count returned: n0 or the last
                                      // corner named, and the crossings
  };
  // 5-10 crosses the side x = 90 at y = 50 + 10 * 40 / 100; 12-6, from
  // (0, 100) to (90, 50), the side y = 90 at x = 18; 13-4, from (100, 100)
  // to (10, 50), the side y = 90 at x = 100 - 18.
  const Case cases[] = {
      {"no corner named", {{5, 10}}, {{90, 54}}, 11},
      {"a corner named, the crossings reaching it", {{5, 10}, {12, 6}}, {{90, 54}, {18, 90}}, 14},
      {"a corner named beyond the crossings", {{5, 10}, {13, 4}}, {{90, 54}, {82, 90}}, 15},
  };
  for (const double ox : {0.0, 5e5})
    for (const Case& c : cases) {
      const double oy = ox == 0.0 ? 0.0 : 5e6;
      SCOPED_TRACE(testing::Message() << c.what << ", frame " << ox);
      Stri s;
      for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < 3; ++i) s.add(ox + 10 + 40 * i, oy + 10 + 40 * j, 1.0);
      s.add(ox + 150, oy + 60, 1.0);
      s.n0 = s.n;
      const int32_t c1 = s.add(ox, oy), c2 = s.add(ox, oy + 100), c3 = s.add(ox + 100, oy + 100),
                    c4 = s.add(ox + 100, oy);
      s.bnd = {c1, c2, c3, c4, c1};
      std::set<int32_t> named;
      for (const V& l : c.lines) {
        if (!s.sl.empty()) s.sl.push_back(0);
        s.sl.insert(s.sl.end(), l.begin(), l.end());
        named.insert(l.begin(), l.end());
      }
      s.mode = 4;
      s.size();
      const std::vector<double> pt = s.pt;
      const int32_t n_in = s.n, last = *named.rbegin();
      ASSERT_EQ(s.call(), 0);
      EXPECT_EQ(s.n, c.n);
      auto same_row = [&](int32_t i) {
        return s.pt[3 * (i - 1)] == pt[3 * (i - 1)] && s.pt[3 * (i - 1) + 1] == pt[3 * (i - 1) + 1];
      };
      // Every point a line names is where it was; a corner named is
      // counted, flagged as a line vertex off the hull; the rows past n0 up
      // to it that nothing names are counted as plain points; the rows past
      // the count are the caller's as they were, with the corner's mark -3.
      for (const int32_t v : named) EXPECT_TRUE(same_row(v)) << "row " << v;
      for (int32_t i = s.n0 + 1; i <= std::min(last, n_in); ++i) {
        EXPECT_TRUE(same_row(i)) << "row " << i;
        EXPECT_EQ(s.fl[i - 1], named.count(i) != 0 ? QX_FLAG_STRUCTURAL : 0) << "row " << i;
      }
      for (int32_t i = s.n + 1; i <= n_in; ++i) {
        EXPECT_TRUE(same_row(i)) << "row " << i;
        EXPECT_EQ(s.fl[i - 1], -3) << "row " << i;
      }
      // The lines come back with one crossing in each, at the hull, in a row
      // past n0 and past every row named, flagged boundary and structural;
      // every entry of the lists counted.
      ASSERT_EQ(s.nsl, static_cast<int32_t>(3 * c.lines.size() + c.lines.size() - 1));
      for (size_t l = 0; l < c.lines.size(); ++l) {
        const int32_t* e = &s.sl[4 * l];
        EXPECT_EQ(e[0], c.lines[l][0]);
        EXPECT_EQ(e[2], c.lines[l][1]);
        const int32_t k = e[1];
        EXPECT_GT(k, std::max(s.n0, last)) << "crossing in row " << k;
        EXPECT_LE(k, s.n);
        EXPECT_NEAR(s.pt[3 * (k - 1)], ox + c.crossings[l].x, 1e-9);
        EXPECT_NEAR(s.pt[3 * (k - 1) + 1], oy + c.crossings[l].y, 1e-9);
        EXPECT_EQ(s.fl[k - 1], QX_FLAG_BOUNDARY + QX_FLAG_STRUCTURAL);
        EXPECT_EQ(std::count(s.bnd.begin(), s.bnd.begin() + std::abs(s.nbnd), k), 1);
      }
      for (int32_t i = 0; i < std::abs(s.nbnd); ++i) EXPECT_LE(std::abs(s.bnd[i]), s.n);
      for (int32_t i = 0; i < s.nsl; ++i) EXPECT_LE(s.sl[i], s.n);
      EXPECT_TRUE(support::valid_tin(s.view()));
    }
}

// A line a-b whose start a has another point F a few rounding steps beside
// it. Where the only way out of a's triangles touches the line at F, which
// rounding puts behind a, or the line runs just outside the hull past F, F
// lies within 0.00001 of the line at its start and the line is made through
// it: a-F is an edge and the line goes on from F (F 4.0e-15 and 1.0e-8
// from a at the origin, one step of 9.3e-10 above a at national-grid
// coordinates). Where a and F make a sliver whose far edge passes within
// rounding of a, the line leaves a across another edge (F 1.4e-14 from a at
// the origin, one step of 5.8e-11 at national-grid coordinates). Either way
// the line is made of edges through points within 0.00001 of it.
// Delaunay and hull modes (hull mode only for the last figure, whose
// Delaunay TIN leaves out the corner the line runs through); the call
// succeeds, every point is a vertex and the TIN is valid.
TEST(ApiStructTriangulation, LineWhoseStartHasAPointARoundingStepAwayIsMade) {
  struct Figure {
    std::vector<std::pair<double, double>> pts;
    int32_t a, b, f;  // f: the point the line starts through (0: none)
    std::vector<int32_t> modes = {1, 2};
  };
  const std::vector<Figure> figures = {{{{20.365568874069044, 33.234028612739394},
                                         {15.05392743650776, 24.1114214817426},
                                         {24.577738100565146, 33.899763503802646},
                                         {15.053927436507758, 24.111421481742603}},
                                        4,
                                        3,
                                        2},
                                       {{{6.9352872114681192, 41.122886559659882},
                                         {55.783562747744334, 1.3996839229861324},
                                         {13.706284490297961, 56.362808103928685},
                                         {6.9352872052054941, 41.122886551863523}},
                                        4,
                                        2,
                                        1},
                                       {{{500020.46233431116, 5000098.4960614294},
                                         {500020.46233431116, 5000098.4960614285},
                                         {500076.12955692882, 5000044.819341274},
                                         {500031.93218645023, 5000097.0651776455},
                                         {500079.45658476528, 5000053.4292938216}},
                                        2,
                                        5,
                                        1},
                                       {{{75.758016823073618, 6.15317870039277},
                                         {73.629426108902777, 8.7858826587913867},
                                         {92.685103451657881, 15.509697153130316},
                                         {86.115623488888588, 20.018660238870943},
                                         {92.685103451657866, 15.509697153130316}},
                                        5,
                                        2,
                                        0},
                                       {{{500062.9442053517, 5000002.8542267047},
                                         {500004.37349539809, 5000000.7619443666},
                                         {500004.80652921268, 5000064.3702626303},
                                         {500091.50629405805, 5000001.1455686232},
                                         {500046.35824220837, 5000016.0632629916},
                                         {500062.94420535164, 5000002.8542267047}},
                                        1,
                                        3,
                                        0,
                                        {2}}};
  for (const Figure& fig : figures) {
    for (const int32_t mode : fig.modes) {
      SCOPED_TRACE(testing::Message() << "frame " << fig.pts[0].first << " line " << fig.a << "-"
                                      << fig.b << " mode " << mode);
      Stri s = one_line(fig.pts, fig.a, fig.b, mode);
      EXPECT_EQ(s.call(), 0);
      EXPECT_TRUE(support::valid_tin(s.view()));
      EXPECT_TRUE(made_of_edges(s, fig.a, fig.b));
      if (fig.f != 0) {
        EXPECT_TRUE(s.has_edge(fig.a, fig.f));
      }
      std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
      for (int32_t v = 1; v <= static_cast<int32_t>(fig.pts.size()); ++v)
        EXPECT_TRUE(verts.count(v)) << v;
    }
  }
}

// A line whose end or start has another point F a few rounding steps from
// it, F not exactly on the line: the tolerant forcing takes F for a point
// on the line and loses it (the refill gives up, or the walks from the end
// and from F send each other back), while exact signs tell F's side; or the
// end lies on the TIN's outline and the line runs a rounding step outside
// it there, past F, and is made through F. The line is made, with every
// point a vertex and every triangle clockwise. Figures: (end) F one step
// right of b; (end) F two steps left of and two above b; (start) F one step
// right of a; (end on the outline) F one step above b; (start on the
// outline) a 6.7e-8 right of and 4.5e-8 above F. F is stepped (or moved)
// from the line's vertex in each frame; Delaunay and hull modes, at the
// origin and at national-grid coordinates.
TEST(ApiStructTriangulation, LineBesideAPointRoundingStepsFromAnEndIsMade) {
  struct Figure {
    std::vector<std::pair<double, double>> pts;  // before F
    int32_t a, b, near, sx, sy;                  // F: point `near` stepped (sx, sy)
    double dx = 0.0, dy = 0.0;                   // and then moved by (dx, dy)
  };
  const std::vector<Figure> figures = {{{{9.7161967285630233, 11.405894003754222},
                                         {41.628762289453803, 84.212780982108384},
                                         {10.173786030611238, 84.683557154901834},
                                         {13.913453604546133, 80.392473516400045}},
                                        2,
                                        3,
                                        3,
                                        1,
                                        0},
                                       {{{11.793779695725112, 27.667918868002104},
                                         {74.454317219322689, 94.839192808622059},
                                         {23.444622660132303, 30.376711817718594},
                                         {8.420159936089707, 30.731745919322755}},
                                        2,
                                        1,
                                        1,
                                        -2,
                                        2},
                                       {{{52.6724393724, 11.3271781327},
                                         {91.30217657977, 37.5693917591},
                                         {99.52674367657, 22.6891016895},
                                         {92.23401364381, 44.17549692},
                                         {95.91803690168, 16.7393605039},
                                         {82.2832602741, 20.5436780844}},
                                        6,
                                        4,
                                        6,
                                        1,
                                        0},
                                       {{{8.5569070729000725, 13.916830562696269},
                                         {17.178958991999419, 0.96444774256218124},
                                         {94.677650621381844, 81.12692139797187},
                                         {18.359341118528274, 46.306278563016853}},
                                        4,
                                        2,
                                        2,
                                        0,
                                        1},
                                       {{{6.35364162101, 63.3391918037},
                                         {14.58288075461, 25.7340577738},
                                         {98.06541385863, 81.516725095},
                                         {98.30359362776, 80.3245462822}},
                                        5,
                                        2,
                                        3,
                                        0,
                                        0,
                                        6.653e-8,
                                        4.47e-8}};
  for (const Figure& fig : figures) {
    for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
      for (const int32_t mode : {1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << "line " << fig.a << "-" << fig.b << " frame " << ox << " mode " << mode);
        std::vector<std::pair<double, double>> pts;
        for (const auto& [x, y] : fig.pts) pts.push_back({ox + x, oy + y});
        const auto [nx, ny] = pts[fig.near - 1];
        pts.push_back(
            {support::stepped(nx, fig.sx) + fig.dx, support::stepped(ny, fig.sy) + fig.dy});
        Stri s = one_line(pts, fig.a, fig.b, mode);
        EXPECT_EQ(s.call(), 0);
        EXPECT_TRUE(support::valid_tin(s.view()));
        EXPECT_TRUE(made_of_edges(s, fig.a, fig.b));
        std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
        for (int32_t v = 1; v <= static_cast<int32_t>(pts.size()); ++v)
          EXPECT_TRUE(verts.count(v)) << v;
      }
    }
  }
}

// A line that names the later of two points at one place, which the
// triangulation leaves out (it repeats a vertex): the line from (0, 0) to
// (10, 0) across the Delaunay edge (5, 1)-(5, -1) of the rhombus, named by
// the repeat 5 of (0, 0) at either end. The vertex 1 at that place stands
// in for 5: the call answers 0 with 1-2 an edge, the TIN the rhombus's two
// triangles on the other diagonal (area 10 * 2 / 2 = 10), 5 no vertex and
// marked as a line point. Delaunay and hull modes, both frames.
TEST(ApiStructTriangulation, LineNamingAPointLeftOutAsARepeatIsMadeThroughTheVertexThere) {
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    for (const int32_t mode : {1, 2}) {
      for (const auto& [a, b] : std::vector<std::pair<int32_t, int32_t>>{{5, 2}, {2, 5}}) {
        SCOPED_TRACE(testing::Message()
                     << "line " << a << "-" << b << " frame " << ox << " mode " << mode);
        const std::vector<std::pair<double, double>> pts = {
            {ox, oy}, {ox + 10, oy}, {ox + 5, oy + 1}, {ox + 5, oy - 1}, {ox, oy}};
        Stri s = one_line(pts, a, b, mode);
        EXPECT_EQ(s.call(), 0);
        EXPECT_TRUE(support::valid_tin(s.view()));
        EXPECT_TRUE(s.has_edge(1, 2));
        EXPECT_FALSE(s.has_edge(3, 4));
        EXPECT_EQ(s.nt, 2);
        EXPECT_NEAR(support::total_area(s.view()), 10.0, 1e-9);
        const std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
        EXPECT_EQ(verts, (std::set<int32_t>{1, 2, 3, 4}));
        EXPECT_EQ(s.fl[4], 2);
      }
    }
  }
}

// The dart of LineOutsideTheRingBetweenTwoOfItsVerticesIsReported with the
// line from a repeat of its vertex (0, 0) to (10, 0): the repeat is no
// vertex, the vertex (0, 0) stands in for it, and the line (outside the
// ring under the notch) cannot be made: the call answers 6, as for the line
// from the vertex itself, never 0 with the line missing. Both frames.
TEST(ApiStructTriangulation, LineFromARepeatOfARingVertexOutsideTheRingIsReported) {
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    Stri s;
    const int32_t a = s.add(ox, oy), t = s.add(ox + 5, oy + 10), b = s.add(ox + 10, oy);
    const int32_t n = s.add(ox + 5, oy + 3), r = s.add(ox, oy);
    s.bnd = {a, t, b, n, a};
    s.sl = {r, b};
    s.mode = 3;
    s.size();
    EXPECT_EQ(s.call(), 6);
    EXPECT_TRUE(support::valid_tin(s.view()));
    EXPECT_FALSE(s.has_edge(a, b));
    EXPECT_EQ(s.nt, 2);
    EXPECT_NEAR(support::total_area(s.view()), 35.0, 1e-6);
  }
}

// Hull mode where the hull ring names the later of two points at one
// corner, which the triangulation leaves out: the heptagon (0, 0), (10,
// -2), (20, 0), (22, 6), (20, 10), (10, 12), (0, 10) with two points inside,
// three 0.05 inside the middles of three sides (so that those sides are no
// Delaunay edges before the forcing) and a repeat of the corner (20, 0) or
// (20, 10). The ring's edges at that corner were not forced and the TIN
// fell short of the hull (249.6 and 249.7). Now the ring names the vertex
// at the corner: area by the shoelace sum (0 + 40 + 120 + 100 + 140 + 100 +
// 0) / 2 = 250, every ring entry a vertex, the corner flagged as a boundary
// vertex. Both frames (and a line inside, so that the flags are set).
TEST(ApiStructTriangulation, HullModeCoversTheHullWhereTheRingNamedARepeatOfACorner) {
  const double C[7][2] = {{0, 0}, {10, -2}, {20, 0}, {22, 6}, {20, 10}, {10, 12}, {0, 10}};
  const double inside[5][2] = {
      {7, 4}, {13, 5}, {14.990195, -0.95098}, {20.95, 3}, {14.9902, 10.951}};
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    for (const int32_t corner : {3, 5}) {
      SCOPED_TRACE(testing::Message() << "corner " << corner << " frame " << ox);
      Stri s;
      for (const auto& q : C) s.add(ox + q[0], oy + q[1]);
      for (const auto& q : inside) s.add(ox + q[0], oy + q[1]);
      const int32_t r = s.add(ox + C[corner - 1][0], oy + C[corner - 1][1]);
      s.sl = {8, 9};
      s.mode = 2;
      s.size();
      EXPECT_EQ(s.call(), 0);
      EXPECT_TRUE(support::valid_tin(s.view()));
      EXPECT_NEAR(support::total_area(s.view()), 250.0, 1e-6);
      const std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
      EXPECT_FALSE(verts.count(r));
      for (int32_t i = 0; i < std::abs(s.nbnd); ++i) EXPECT_TRUE(verts.count(s.bnd[i])) << i;
      EXPECT_TRUE(support::outline_matches(s.view(), s.bnd.data(), s.nbnd));
      EXPECT_EQ(s.fl[corner - 1], 10);
    }
  }
}

// Hull mode (2, and 4 inside a rectangle around every point) with a near
// pair at a corner, from a search: (205.6042370037614, 22.478160486348472)
// and a point 2.5e-9 from it, and three corners (76.72, 11.83), (215.28,
// 199.11), (224.41, 82.00). Moved to (5e5, 5e6), the ring's edge from the
// pair's later point to (76.72, 11.83) runs a rounding step beside the
// earlier one: the tolerant forcing left it out, and the TIN fell short of
// the ring by a sliver along it. Now the edge is made: every point a
// vertex, every ring entry too, the ring the TIN's outline, the area that
// of the hull: the shoelace sums of the exact hulls, 12703.727533543068 at
// the origin (both of the pair corners) and 12703.727533529784 moved (the
// earlier point of the pair no corner there).
TEST(ApiStructTriangulation, HullModeMakesARingEdgeBesideANearPairAtACorner) {
  const double xy[5][2] = {{205.6042370037614, 22.478160486348472},
                           {205.60423700627484, 22.478160486908688},
                           {76.722046243669553, 11.834832879592362},
                           {215.27993552868409, 199.10928485569551},
                           {224.41017867645931, 81.996777148213752}};
  const double area[2] = {12703.727533543068, 12703.727533529784};
  for (const int moved : {0, 1}) {
    for (const int32_t mode : {2, 4}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (moved ? ", moved" : ", origin"));
      const double ox = moved ? 5e5 : 0.0, oy = moved ? 5e6 : 0.0;
      Stri s;
      for (const auto& q : xy) s.add(ox + q[0], oy + q[1], 1.0);
      if (mode == 4) {
        // The rectangle (70, 0) - (230, 210), its corners after the points.
        s.n0 = s.n;
        const int32_t a = s.add(ox + 70, oy), b = s.add(ox + 70, oy + 210);
        const int32_t c = s.add(ox + 230, oy + 210), d = s.add(ox + 230, oy);
        s.bnd = {a, b, c, d, a};
      }
      s.mode = mode;
      s.size();
      ASSERT_EQ(s.call(), 0);
      EXPECT_TRUE(support::valid_tin(s.view()));
      const std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
      EXPECT_EQ(verts, (std::set<int32_t>{1, 2, 3, 4, 5}));
      for (int32_t i = 0; i < std::abs(s.nbnd); ++i) EXPECT_TRUE(verts.count(s.bnd[i])) << i;
      EXPECT_TRUE(support::outline_matches(s.view(), s.bnd.data(), std::abs(s.nbnd)));
      const double x0 = s.pt[0], y0 = s.pt[1];
      double area2 = 0.0;
      for (int32_t j = 0; j < s.nt; ++j) {
        double px[3], py[3];
        for (int k = 0; k < 3; ++k) {
          px[k] = s.pt[3 * (s.t[3 * j + k] - 1)] - x0;
          py[k] = s.pt[3 * (s.t[3 * j + k] - 1) + 1] - y0;
        }
        area2 -= (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
      }
      EXPECT_NEAR(area2 / 2, area[moved], 1e-12 * area[moved]);
    }
  }
}

// Hull mode with a cluster of near points at a corner, from a search: 21
// points, four of them within 3e-6 of (19.519086, 184.286203). The ring
// runs 2, 1, 4, 5, ...; point 21 lies 1e-10 from point 1 along the ring
// edge 1 -> 4 (2.6e-8 long) and 5e-11 inside it. Moved to (5e5, 5e6), the
// walk forcing that edge found no edge out of point 1's star crossed and
// reached point 4 across the far edge of its last triangle: nothing was
// forced, nothing reported, and the outline ran 1 -> 21 -> 4, a dent, the
// TIN short of its ring. Now every ring edge is an edge: the ring is the
// TIN's outline, every ring entry a vertex, and the area is that of the
// ring by the shoelace (from its first point). Both frames.
TEST(ApiStructTriangulation, HullModeMakesARingEdgeTheTolerantForcingBentThroughANearPoint) {
  const double xy[21][2] = {
      {19.5190864895049, 184.28620303099689},   {19.519083697113558, 184.28619232495015},
      {60.091965476771044, 16.96501352460205},  {19.5190865131575, 184.28620304346464},
      {74.493667432615212, 210.89850001490092}, {19.519150985693411, 184.28622858385253},
      {149.20712095126336, 77.416775005354822}, {56.861803620534431, 17.505992070795202},
      {118.24316169049706, 123.11082655985251}, {56.861804343794859, 15.147481671319202},
      {144.6575404728319, 3.7078466661602247},  {60.750022203875915, 204.24542575438545},
      {74.493702421182348, 210.89842773696788}, {49.698644961449702, 49.498125222849467},
      {111.27234787449542, 8.3934801089515272}, {117.14816205110773, 134.88658184375802},
      {64.777958719844236, 114.18666919903833}, {122.9040783328834, 234.33318941890167},
      {231.30679645466947, 135.57405273437465}, {52.193982414935192, 38.35352315361618},
      {19.519086489604042, 184.28620303104356}};
  for (const int moved : {0, 1}) {
    SCOPED_TRACE(moved ? "moved" : "origin");
    const double ox = moved ? 5e5 : 0.0, oy = moved ? 5e6 : 0.0;
    Stri s;
    for (const auto& q : xy) s.add(ox + q[0], oy + q[1], 1.0);
    s.mode = 2;
    s.size();
    ASSERT_EQ(s.call(), 0);
    EXPECT_TRUE(support::valid_tin(s.view()));
    const std::set<int32_t> verts(s.t.begin(), s.t.begin() + 3 * s.nt);
    const int32_t nbnd = std::abs(s.nbnd);
    ASSERT_GE(nbnd, 4);
    for (int32_t i = 0; i < nbnd; ++i) EXPECT_TRUE(verts.count(s.bnd[i])) << i;
    EXPECT_TRUE(support::outline_matches(s.view(), s.bnd.data(), nbnd));
    const auto X = [&](int32_t v) { return s.pt[3 * (v - 1)] - s.pt[3 * (s.bnd[0] - 1)]; };
    const auto Y = [&](int32_t v) { return s.pt[3 * (v - 1) + 1] - s.pt[3 * (s.bnd[0] - 1) + 1]; };
    double ring2 = 0.0, tin2 = 0.0;
    for (int32_t i = 0; i + 1 < nbnd; ++i)
      ring2 += X(s.bnd[i]) * Y(s.bnd[i + 1]) - X(s.bnd[i + 1]) * Y(s.bnd[i]);
    for (int32_t j = 0; j < s.nt; ++j) {
      const int32_t u = s.t[3 * j], v = s.t[3 * j + 1], w = s.t[3 * j + 2];
      tin2 -= (X(v) - X(u)) * (Y(w) - Y(u)) - (Y(v) - Y(u)) * (X(w) - X(u));
    }
    EXPECT_NEAR(tin2, std::fabs(ring2), 1e-12 * std::fabs(ring2));
  }
}

TEST(ApiStructTriangulation, ArgumentsThatCannotIndexTheTables) {
  struct Case {
    const char* why;
    void (*spoil)(Stri&);
  };
  const Case cases[] = {
      {"ld", [](Stri& s) { s.ld = 0; }},
      {"iz", [](Stri& s) { s.iz = 4; }},
      {"n above nmax", [](Stri& s) { s.n = s.nmax + 1; }},
      {"n0 above nmax", [](Stri& s) { s.n0 = s.nmax + 1; }},
      {"nbnd above bndmax", [](Stri& s) { s.nbnd = s.bndmax + 1; }},
      {"bnd entry", [](Stri& s) { s.bnd[0] = s.n + 1; }},
      {"sl entry", [](Stri& s) { s.sl[1] = -s.n - 1; }},
      {"nsl", [](Stri& s) { s.nsl = s.slmax + 1; }},
      {"nrec", [](Stri& s) { s.nrec = s.rmax + 1; }},
      {"nxp", [](Stri& s) { s.nxp = -1; }},
      {"ncell", [](Stri& s) { s.ncell = -1; }},
      {"no bucket cell", [](Stri& s) { s.ncell = 0; }},
      {"given triangles",
       [](Stri& s) {
         s.mode = 0;
         s.nt = 1;
         s.t[0] = s.n + 1;
       }},
      {"given links",
       [](Stri& s) {
         s.mode = 7;
         s.nt = 1;
         s.t[0] = 1, s.t[1] = 2, s.t[2] = 3;
         s.nb[0] = 2;
       }},
  };
  for (const Case& c : cases) {
    Stri s = terrain(50, 1, 5, 53);
    s.bnd = {1, 2, 3, 1};
    s.size();
    c.spoil(s);
    const std::vector<double> pt = s.pt;
    const std::vector<int8_t> fl = s.fl;
    EXPECT_EQ(s.call(), QX_ARGUMENT_ERROR) << c.why;
    EXPECT_EQ(s.pt, pt) << c.why;
    EXPECT_EQ(s.fl, fl) << c.why;
  }
}

}  // namespace

}  // namespace tarvik::test_api_struct_triangulation
