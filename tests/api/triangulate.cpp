// The main triangulation through the public header: the three boundary
// modes, the Delaunay property, the coverage of the hull or the rings, and
// every return code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/corpus.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_triangulate {

namespace {

using V = std::vector<int32_t>;
constexpr double kOpen = -999999.0;
constexpr double kClose = -999998.0;
constexpr double kNoZ = -999999.0;

// One call of QX_JZ_TRI: the points and tables in the TIN holder (rows x,
// y, z), the boundary, the index and the work arrays beside them.
struct Tri {
  support::Tin g;
  int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  int32_t n = 0, nmax = 0;
  std::vector<double> bxy;
  int32_t nbxy = 0;
  V bnd, cell, next, w;
  int32_t nbnd = 0, nbmax = 0, ncell = 0, ntmax = 0;
  double G[12] = {};
  double tol = 0.001;

  void add(double x, double y, double z = 0.0, int8_t flag = 0) {
    g.add_point(x, y, z, flag);
    ++n;
  }
  // Columns (x, y, z) of the boundary.
  void ring(const std::vector<std::array<double, 2>>& xy, double marker = kClose, double z = 0.0) {
    for (const auto& p : xy) bxy.insert(bxy.end(), {p[0], p[1], z});
    bxy.insert(bxy.end(), {marker, 0.0, 0.0});
  }
  // Capacities: generous unless set before.
  int32_t run() {
    if (nmax == 0) nmax = n + static_cast<int32_t>(bxy.size()) + 10;
    if (nbmax == 0) nbmax = static_cast<int32_t>(bxy.size()) + 2 * n + 20;
    if (ncell == 0) ncell = n / 5 + 10;
    if (ntmax == 0) ntmax = 2 * nmax + 10;
    g.pt.resize(static_cast<size_t>(ld) * nmax, 0.0);
    g.fl.resize(nmax, 0);
    bnd.assign(std::max(nbmax, 1), -5);
    cell.assign(std::max(ncell, 1), -5);
    next.assign(std::max(nmax, 1), -5);
    g.t.assign(3 * static_cast<size_t>(std::max(ntmax, 1)), -5);
    g.nb.assign(3 * static_cast<size_t>(std::max(ntmax, 1)), -5);
    w.assign(2 * static_cast<size_t>(std::max(nbmax, 1)), -5);
    nbxy = bxy.empty() ? nbxy : static_cast<int32_t>(bxy.size()) / 3;
    if (iz == 0) {  // two rows per boundary column
      std::vector<double> b2;
      for (size_t c = 0; c + 2 < bxy.size(); c += 3) b2.insert(b2.end(), {bxy[c], bxy[c + 1]});
      return QX_JZ_TRI(g.pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, g.fl.data(), b2.data(), &nbxy,
                       bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(), G, &tol,
                       nullptr, g.t.data(), g.nb.data(), &g.nt, &ntmax, w.data());
    }
    return QX_JZ_TRI(g.pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, g.fl.data(), bxy.data(), &nbxy,
                     bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(), G, &tol, nullptr,
                     g.t.data(), g.nb.data(), &g.nt, &ntmax, w.data());
  }

  V outline() const { return V(bnd.begin(), bnd.begin() + std::max(nbnd, 0)); }
  std::set<int32_t> vertices() const {
    std::set<int32_t> s;
    for (int32_t j = 1; j <= g.nt; ++j)
      for (int32_t k = 1; k <= 3; ++k) s.insert(g.T(k, j));
    return s;
  }
  // Twice the signed area, positive counter-clockwise.
  double area2(int32_t a, int32_t b, int32_t c) const {
    return (g.x(b) - g.x(a)) * (g.y(c) - g.y(a)) - (g.y(b) - g.y(a)) * (g.x(c) - g.x(a));
  }
};

Tri random_points(int32_t n, unsigned seed, double lo = 0.0, double hi = 100.0) {
  Tri tr;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(lo, hi);
  for (int32_t i = 0; i < n; ++i) {
    const double x = u(gen), y = u(gen);
    tr.add(x, y, 0.1 * x + 0.2 * y);
  }
  return tr;
}

// A valid TIN of the points 1..n: every vertex one of them, clockwise
// triangles, links as edge matching finds them.
void expect_valid_tin(const Tri& tr) {
  const std::set<int32_t> vs = tr.vertices();
  if (!vs.empty()) {
    EXPECT_GE(*vs.begin(), 1);
    EXPECT_LE(*vs.rbegin(), tr.n);
  }
  EXPECT_TRUE(support::valid_tin(tr.g));
}

// The area the triangles cover (clockwise counted positive), measured from
// (x0, y0) so that far-off coordinates keep their digits.
double area_from(const Tri& tr, double x0, double y0) {
  double area2 = 0.0;
  for (int32_t j = 1; j <= tr.g.nt; ++j) {
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      px[k] = tr.g.x(tr.g.T(k + 1, j)) - x0;
      py[k] = tr.g.y(tr.g.T(k + 1, j)) - y0;
    }
    area2 -= (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
  }
  return area2 / 2;
}

// Hull vertices of the points 1..n by the monotone chain, clockwise from the
// leftmost point.
V reference_hull(const Tri& tr) {
  V idx(tr.n);
  for (int32_t i = 0; i < tr.n; ++i) idx[i] = i + 1;
  std::sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) {
    return tr.g.x(a) < tr.g.x(b) || (tr.g.x(a) == tr.g.x(b) && tr.g.y(a) < tr.g.y(b));
  });
  V h(2 * tr.n);
  size_t k = 0;
  for (int32_t i : idx) {
    while (k >= 2 && tr.area2(h[k - 2], h[k - 1], i) <= 0) --k;
    h[k++] = i;
  }
  for (size_t j = idx.size() - 1, lo = k + 1; j-- > 0;) {
    while (k >= lo && tr.area2(h[k - 2], h[k - 1], idx[j]) <= 0) --k;
    h[k++] = idx[j];
  }
  h.resize(k - 1);
  std::reverse(h.begin(), h.end());
  std::rotate(h.begin(), std::find(h.begin(), h.end(), idx[0]), h.end());
  return h;
}

// Twice the signed area of the closed ring (positive counter-clockwise).
double ring_area2(const Tri& tr, const V& ring) {
  return 2.0 * support::ring_area(tr.g.view(), ring.data(), 1, static_cast<int32_t>(ring.size()));
}

// Twice the area the TIN covers.
double tin_area2(const Tri& tr) { return 2.0 * support::total_area(tr.g); }

// ---- the three modes ------------------------------------------------------

TEST(Triangulate, HullModeCoversExactlyTheConvexHull) {
  for (const auto& [n, seed] :
       std::vector<std::pair<int32_t, unsigned>>{{100, 1}, {100, 2}, {600, 3}, {2000, 4}}) {
    Tri tr = random_points(n, seed);
    tr.nbxy = -1;
    ASSERT_EQ(tr.run(), 0) << seed;
    EXPECT_EQ(tr.n, n);
    expect_valid_tin(tr);
    // BND: the closed hull ring, its count including the closing vertex.
    V hull = reference_hull(tr);
    V ring = tr.outline();
    ASSERT_EQ(ring.size(), hull.size() + 1);
    EXPECT_EQ(V(ring.begin(), ring.end() - 1), hull);
    EXPECT_EQ(ring.back(), ring.front());
    // Every point is a vertex; the TIN is a triangulated disk over the hull:
    // 2n - h - 2 triangles, the hull's area, its edges the outline.
    EXPECT_EQ(tr.vertices().size(), static_cast<size_t>(n));
    EXPECT_EQ(tr.g.nt, 2 * n - static_cast<int32_t>(hull.size()) - 2);
    EXPECT_NEAR(tin_area2(tr), -ring_area2(tr, ring), 1e-9 * std::fabs(ring_area2(tr, ring)));
    EXPECT_TRUE(
        support::outline_matches(tr.g.view(), ring.data(), static_cast<int32_t>(ring.size())));
    if (n <= 600) {
      EXPECT_TRUE(support::empty_circles(tr.g));
    }
  }
}

// Eight points along y = 30, three of them a few rounding steps off it
// (x 20, 27.5 and 70), the others on it: the hull is the sliver (20, 30 -),
// (70, 30 +), (27.5, 30 +). Forcing its ring, the walk from a vertex met a
// star edge that touches the next ring segment's line only behind that
// vertex, and left the segment out: the triangles below it went with the
// outside ones and (20, 30 -) was no vertex, status 0. Every point is a
// vertex, the outline's segments are edges, and the TIN covers the hull,
// whose exact area is 4.662936703425657e-13 at the origin and
// 1.2223608791828156e-07 in the moved frame (the steps taken after the
// move; areas measured from the first point).
TEST(Triangulate, HullRingSegmentBesideAStarEdgeTouchingItsLineBehindItsStartIsForced) {
  struct Frame {
    std::vector<std::array<double, 2>> xy;
    double area;
  };
  const Frame frames[] = {{{{27.5, 30.000000000000011},
                            {28.750000000000007, 30},
                            {20, 29.999999999999989},
                            {40, 30},
                            {50, 30},
                            {70, 30.000000000000007},
                            {45, 30},
                            {27.503, 30}},
                           4.662936703425657e-13},
                          {{{500027.5, 5000030.0000000028},
                            {500028.75000000012, 5000030},
                            {500020, 5000029.9999999972},
                            {500040, 5000030},
                            {500050, 5000030},
                            {500070, 5000030.0000000019},
                            {500045, 5000030},
                            {500027.50300000003, 5000030}},
                           1.2223608791828156e-07}};
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.xy[0][0]);
    Tri tr;
    for (const auto& p : f.xy) tr.add(p[0], p[1]);
    tr.nbxy = -1;
    ASSERT_EQ(tr.run(), 0);
    expect_valid_tin(tr);
    EXPECT_EQ(tr.vertices().size(), f.xy.size());
    const double x0 = f.xy[0][0], y0 = f.xy[0][1];
    EXPECT_NEAR(area_from(tr, x0, y0), f.area, 1e-6 * f.area);
    const V ring = tr.outline();
    EXPECT_TRUE(
        support::outline_matches(tr.g.view(), ring.data(), static_cast<int32_t>(ring.size())));
  }
}

// The full 6 x 7 grid 0..5 x 0..6 of a DEM in a shuffled order: the hull's
// last chain passed the corner (0,0) (a point on a line through an earlier
// candidate ended its scan), and the corners (0,0) and (0,1) were left out
// with status 0. Every point is a vertex; the grid's 22 border points lie on
// the hull, so by Euler's formula 2 x 42 - 22 - 2 = 60 triangles, each of
// area 1/2 (unit cells halved), together the rectangle's 30. Both frames.
TEST(Triangulate, HullModeKeepsEveryPointOfAShuffledGrid) {
  const int32_t grid[42][2] = {
      {4, 4}, {4, 0}, {1, 6}, {0, 3}, {1, 1}, {4, 6}, {4, 5}, {2, 4}, {5, 1}, {0, 2}, {2, 3},
      {2, 1}, {3, 2}, {1, 0}, {0, 4}, {2, 0}, {5, 4}, {5, 5}, {5, 3}, {1, 5}, {4, 2}, {0, 0},
      {3, 5}, {5, 2}, {1, 3}, {3, 4}, {3, 3}, {5, 6}, {1, 2}, {1, 4}, {4, 1}, {2, 6}, {0, 1},
      {2, 5}, {5, 0}, {3, 0}, {3, 1}, {3, 6}, {4, 3}, {2, 2}, {0, 5}, {0, 6}};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    Tri tr;
    for (const auto& p : grid) tr.add(ox + p[0], oy + p[1], 1.0);
    tr.nbxy = -1;
    ASSERT_EQ(tr.run(), 0) << ox;
    EXPECT_EQ(tr.n, 42) << ox;
    expect_valid_tin(tr);
    EXPECT_EQ(tr.vertices().size(), 42u) << ox;
    EXPECT_EQ(tr.g.nt, 60) << ox;
    for (int32_t j = 1; j <= tr.g.nt; ++j)
      EXPECT_EQ(tr.area2(tr.g.T(1, j), tr.g.T(2, j), tr.g.T(3, j)), -1.0) << j << ", frame " << ox;
    EXPECT_EQ(tin_area2(tr), 60.0) << ox;
  }
}

// Six points whose hull's first chain (leftmost to highest) met a point on
// its line at height 1, then a steeper one at (1, 3), and held back (0, 2),
// straight above the leftmost point: the corner (0, 2) was left out with
// status 0. Hull by hand (0, 0) (0, 2) (1, 3) (4, 4) (5, -1), (1, 1)
// inside: every point a vertex, 2 x 6 - 5 - 2 = 5 triangles, twice the
// area 34 by the shoelace formula. Both orders of (0, 2) and (1, 3), the
// set turned half a turn (the third chain), both frames.
TEST(Triangulate, HullModeKeepsAPointStraightAboveATie) {
  const double sets[3][6][2] = {{{0, 0}, {4, 4}, {1, 1}, {1, 3}, {0, 2}, {5, -1}},
                                {{0, 0}, {4, 4}, {1, 1}, {0, 2}, {1, 3}, {5, -1}},
                                {{0, 0}, {-4, -4}, {-1, -1}, {-1, -3}, {0, -2}, {-5, 1}}};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    for (int k = 0; k < 3; ++k) {
      Tri tr;
      for (const auto& p : sets[k]) tr.add(ox + p[0], oy + p[1], 1.0);
      tr.nbxy = -1;
      ASSERT_EQ(tr.run(), 0) << ox << ", set " << k;
      expect_valid_tin(tr);
      EXPECT_EQ(tr.vertices().size(), 6u) << ox << ", set " << k;
      EXPECT_EQ(tr.g.nt, 5) << ox << ", set " << k;
      EXPECT_EQ(tin_area2(tr), 34.0) << ox << ", set " << k;
    }
  }
}

// Hull rings whose edges the tolerant forcing could not make: the TIN fell
// short of the hull. Both sets taken from searches, in both frames:
// - on a row (tolerance 1e-9): (0, 0), (-8.859375, 108.40625), (-17.71875, 216.8125) lie
//   exactly on one line, the middle one halfway; the ring went from the
//   first to the last past the middle one (a vertex on the edge, where the
//   crossing search stops), and the TIN lost the triangles on that side
//   (the hull's area 0.000299 x its perimeter short). Hull (-57.5625,
//   704.625), (-13.28125, 162.609375), (0, 0), (-17.71875, 216.8125) with
//   the middle point on its third side: twice the area 6.7060546875 by the
//   shoelace sum.
// - beside a column (tolerance 0): five points on the line x = 11.089855600713207, one
//   8.8e-9 and one 6.5e-6 to its right, and two pairs near (261.756,
//   7.6596) and (406.589, 253.788) (one of each goes as a repeat within
//   0.0001). The ring's edge from the lower pair to the upper one ran 1e-9
//   inside three points (out of the tolerance the ring is chosen with):
//   forcing it would cut them off, and the tolerant forcing left it out with
//   a dent at a point inside. Now the ring goes through the outer one, as
//   the hull does: the outline is the ring, every kept point a vertex, and
//   the area that of the hull of the kept points (the second of each pair
//   kept), 40612.87890090478 at the origin, 40612.87890098863 moved (the
//   shoelace sum of the exact hull of the moved points, exact rationals).
TEST(Triangulate, HullModeRingEdgesTheTolerantForcingLeftOutAreMade) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> xy;
    double tol;
    int32_t kept;
    double area[2];  // at the origin, moved
  };
  const Case cases[] = {
      {"on a row",
       {{0, 0},
        {-8.859375, 108.40625},
        {-13.28125, 162.609375},
        {-17.71875, 216.8125},
        {-57.5625, 704.625}},
       1e-9,
       5,
       {3.35302734375, 3.35302734375}},
      {"beside a column",
       {{261.75602015286097, 7.6596060632301999},
        {406.5886792925009, 253.78781775335929},
        {11.089862127387857, 139.39798758087491},
        {261.75602014448646, 7.6596060603820506},
        {11.089855600713207, 138.69004897772027},
        {11.089855600713207, 139.75270779354182},
        {406.58867948352668, 253.78781773371455},
        {11.089855600713207, 139.08982782481269},
        {11.089855609560175, 140.0002760512005},
        {11.089855600713207, 138.55416215774613}},
       0.0,
       8,
       {40612.87890090478, 40612.87890098863}},
  };
  for (const Case& c : cases) {
    for (const int moved : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << (moved ? ", moved" : ", origin"));
      const double ox = moved ? 5e5 : 0.0, oy = moved ? 5e6 : 0.0;
      Tri tr;
      for (const auto& p : c.xy) tr.add(ox + p[0], oy + p[1], 1.0);
      tr.tol = c.tol;
      tr.nbxy = -1;
      ASSERT_EQ(tr.run(), 0);
      ASSERT_EQ(tr.n, c.kept);
      expect_valid_tin(tr);
      EXPECT_EQ(tr.vertices().size(), static_cast<size_t>(c.kept));
      const V ring = tr.outline();
      EXPECT_TRUE(
          support::outline_matches(tr.g.view(), ring.data(), static_cast<int32_t>(ring.size())));
      // The area from the first point, as the hull's was taken.
      const double x0 = tr.g.x(1), y0 = tr.g.y(1);
      EXPECT_NEAR(area_from(tr, x0, y0), c.area[moved], 1e-12 * c.area[moved]);
    }
  }
}

TEST(Triangulate, UnboundedModeIsDelaunayWithItsOutlineInBnd) {
  for (unsigned seed : {5u, 6u}) {
    Tri tr = random_points(300, seed);
    tr.nbxy = 0;
    ASSERT_EQ(tr.run(), 0);
    expect_valid_tin(tr);
    EXPECT_TRUE(support::empty_circles(tr.g));
    EXPECT_TRUE(support::outline_matches(tr.g.view(), tr.bnd.data(), tr.nbnd));
    // Inside the hull of the points, and close to all of it.
    const V hull = reference_hull(tr);
    V closed = hull;
    closed.push_back(hull.front());
    const double hull2 = -ring_area2(tr, closed);
    EXPECT_LE(tin_area2(tr), hull2 * (1 + 1e-12));
    EXPECT_GT(tin_area2(tr), 0.9 * hull2);
  }
}

TEST(Triangulate, BoundaryModeKeepsTheInsideAndFillsHeights) {
  Tri tr = random_points(400, 7);
  const int32_t n0 = tr.n;
  tr.add(50, 50, kNoZ);  // 401: a terrain point without height
  // The clockwise square (10,10)-(10,90)-(90,90)-(90,10) without heights.
  tr.ring({{10, 10}, {10, 90}, {90, 90}, {90, 10}}, kClose, kNoZ);
  ASSERT_EQ(tr.run(), 0);
  expect_valid_tin(tr);
  EXPECT_EQ(tr.n, n0 + 1 + 4);  // the four corners appended
  // The ring in BND.
  const V ring = tr.outline();
  ASSERT_EQ(ring.size(), 5u);
  EXPECT_NEAR(ring_area2(tr, ring), -2 * 6400.0, 1e-6);
  // The TIN covers the square exactly, with every inside point a vertex.
  EXPECT_NEAR(tin_area2(tr), 2 * 6400.0, 1e-6);
  const std::set<int32_t> vs = tr.vertices();
  for (int32_t i = 1; i <= tr.n; ++i) {
    const bool inside = tr.g.x(i) >= 10 && tr.g.x(i) <= 90 && tr.g.y(i) >= 10 && tr.g.y(i) <= 90;
    EXPECT_EQ(vs.count(i), inside ? 1u : 0u) << i;
    EXPECT_EQ(tr.g.fl[i - 1], 0) << i;  // outside points are back at 0
  }
  EXPECT_TRUE(support::empty_circles(tr.g));
  // Heights: the corners and point 401 took theirs from their neighbours,
  // on the plane z = 0.1 x + 0.2 y of the other points (to within the
  // inverse-distance mean of a plane).
  for (int32_t i : {n0 + 1, n0 + 2, n0 + 3, n0 + 4, n0 + 5}) {
    EXPECT_GT(tr.g.z(i), kNoZ + 10) << i;
    EXPECT_NEAR(tr.g.z(i), 0.1 * tr.g.x(i) + 0.2 * tr.g.y(i), 3.0) << i;
  }
  EXPECT_EQ(tr.G[11], -999999.0);
  EXPECT_EQ(tr.G[8], 0.00001f);  // min(0.00001, tol)
  EXPECT_GT(tr.G[9], 0.0);
}

TEST(Triangulate, WithoutZRowNothingIsFilled) {
  Tri tr = random_points(50, 8);
  tr.iz = 0;
  ASSERT_EQ(tr.run(), 0);
  EXPECT_EQ(tr.G[9], 0.0);
  EXPECT_TRUE(support::empty_circles(tr.g));
}

TEST(Triangulate, SelfCrossingRingGetsItsCrossingAsAVertex) {
  // A bow tie; its crossing at (37.5, 37.5) becomes a vertex of the kept
  // (larger) loop and of the TIN.
  Tri tr = random_points(200, 9);
  const int32_t n0 = tr.n;
  tr.ring({{0, 0}, {100, 100}, {100, 0}, {0, 60}});
  ASSERT_EQ(tr.run(), 0);
  expect_valid_tin(tr);
  int32_t cross = 0;
  for (int32_t i = n0 + 1; i <= tr.n; ++i)
    if (std::fabs(tr.g.x(i) - 37.5) < 1e-9 && std::fabs(tr.g.y(i) - 37.5) < 1e-9) cross = i;
  ASSERT_NE(cross, 0);
  EXPECT_EQ(tr.vertices().count(cross), 1u);
  // The larger loop (37.5,37.5)-(100,100)-(100,0): area 3125.
  EXPECT_NEAR(tin_area2(tr), 2 * 3125.0, 1e-6);
}

// A wavy ring of 300 vertices (radius 40 + 3 sin(7 t) about (50, 50)) over
// 600 points in its box, first with generous tables, then with the boundary
// list and the point table exactly as large as the first call's results
// need (nbmax = nbnd, nmax = n + 4 for the corners): the second call is the
// first one, bit for bit, at the origin and in national-grid coordinates.
TEST(Triangulate, BoundaryListSizedToItsResultGivesTheSameTin) {
  constexpr double kTwoPi = 6.283185307179586;
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(::testing::Message() << (moved ? "moved" : "origin"));
    const double x0 = moved ? 5e5 : 0.0, y0 = moved ? 5e6 : 0.0;
    Tri input = random_points(600, 41);
    for (size_t k = 0; k < input.g.pt.size(); k += 3) {
      input.g.pt[k] += x0;
      input.g.pt[k + 1] += y0;
    }
    std::vector<std::array<double, 2>> ring;
    for (int32_t i = 0; i < 300; ++i) {
      const double a = kTwoPi * i / 300, r = 40.0 + 3.0 * std::sin(7.0 * a);
      ring.push_back({x0 + 50.0 + r * std::cos(a), y0 + 50.0 + r * std::sin(a)});
    }
    input.ring(ring);
    Tri big = input;
    ASSERT_EQ(big.run(), 0);
    ASSERT_GT(big.g.nt, 0);
    expect_valid_tin(big);
    Tri fit = input;
    fit.nbmax = big.nbnd;
    fit.nmax = big.n + 4;
    ASSERT_EQ(fit.run(), 0);
    EXPECT_EQ(fit.n, big.n);
    ASSERT_EQ(fit.nbnd, big.nbnd);
    ASSERT_EQ(fit.g.nt, big.g.nt);
    EXPECT_EQ(fit.outline(), big.outline());
    const size_t cols = static_cast<size_t>(big.n) + 4, tris = 3 * static_cast<size_t>(big.g.nt);
    EXPECT_EQ(std::memcmp(fit.g.pt.data(), big.g.pt.data(), 3 * cols * sizeof(double)), 0);
    EXPECT_TRUE(std::equal(fit.g.fl.begin(), fit.g.fl.begin() + cols, big.g.fl.begin()));
    EXPECT_TRUE(std::equal(fit.g.t.begin(), fit.g.t.begin() + tris, big.g.t.begin()));
    EXPECT_TRUE(std::equal(fit.g.nb.begin(), fit.g.nb.begin() + tris, big.g.nb.begin()));
    EXPECT_EQ(std::memcmp(fit.G, big.G, sizeof(big.G)), 0);
  }
}

// ---- small sets and degenerate input --------------------------------------

TEST(Triangulate, SmallSetsAndDuplicates) {
  {
    Tri tr;
    tr.add(0, 0);
    tr.add(0, 10);
    tr.add(10, 0);
    ASSERT_EQ(tr.run(), 0);
    ASSERT_EQ(tr.g.nt, 1);
    EXPECT_EQ(tr.area2(tr.g.T(1, 1), tr.g.T(2, 1), tr.g.T(3, 1)), -100.0);
  }
  {
    // Point 5 coincides with point 2 within 0.0001: it goes (its number is
    // the last, so nothing moves) and four points remain.
    Tri tr;
    tr.add(0, 0);
    tr.add(0, 10);
    tr.add(10, 10);
    tr.add(10, 0);
    tr.add(0.00005, 10.00005);
    ASSERT_EQ(tr.run(), 0);
    EXPECT_EQ(tr.n, 4);
    EXPECT_EQ(tr.g.nt, 2);
  }
  {
    // The duplicate is point 2: the last point takes its number.
    Tri tr;
    tr.add(0, 0);
    tr.add(0.00005, 0.00005);
    tr.add(10, 10);
    tr.add(10, 0);
    tr.add(0, 10);
    ASSERT_EQ(tr.run(), 0);
    EXPECT_EQ(tr.n, 4);
    EXPECT_EQ(tr.g.x(2), 0.0);
    EXPECT_EQ(tr.g.y(2), 10.0);
  }
  for (double tol : {0.0, -1.0, 0.001}) {
    // Twelve copies of one point and two others, in the hull mode: three
    // points remain, and a tolerance of 0 or below still finds each at its
    // own vertex. One clockwise triangle, the hull its closed ring.
    Tri tr;
    tr.tol = tol;
    tr.nbxy = -1;
    tr.add(150.25, 57);
    tr.add(150.25, 7);
    for (int k = 0; k < 12; ++k) tr.add(0.25, 7);
    ASSERT_EQ(tr.run(), 0) << tol;
    EXPECT_EQ(tr.n, 3);
    ASSERT_EQ(tr.g.nt, 1);
    EXPECT_EQ(tr.area2(tr.g.T(1, 1), tr.g.T(2, 1), tr.g.T(3, 1)), -7500.0);
    const V hull = tr.outline();
    ASSERT_EQ(hull.size(), 4u) << tol;
    EXPECT_EQ(hull[0], hull[3]);
    EXPECT_EQ(std::set<int32_t>(hull.begin(), hull.end()), (std::set<int32_t>{1, 2, 3}));
  }
  {
    // Two distinct points: nothing to triangulate.
    Tri tr;
    tr.add(0, 0);
    tr.add(1, 1);
    tr.add(1, 1);
    ASSERT_EQ(tr.run(), 0);
    EXPECT_EQ(tr.g.nt, 0);
    EXPECT_EQ(tr.n, 2);
  }
}

TEST(Triangulate, ZeroAreaRingGivesNoTriangles) {
  Tri tr = random_points(20, 10);
  tr.ring({{0, 0}, {50, 50}, {100, 100}});
  ASSERT_EQ(tr.run(), 0);
  EXPECT_EQ(tr.g.nt, 0);
}

// Ten points on the line y = -0.5: the hull is the ring of its two ends and
// encloses nothing, so no triangle is made, however the points' x round: at
// whole numbers, at tenths, and at 0.0001 steps with the last point 2^31 out
// (there the forcing of the hull's edge through the points made a triangle
// of no area, three of the points in one line).
TEST(Triangulate, HullOfPointsOnOneLineGivesNoTriangles) {
  for (int variant = 0; variant < 3; ++variant) {
    Tri tr;
    tr.iz = 0;
    tr.tol = 0.0001;
    for (int i = 0; i < 10; ++i) {
      const double x = variant == 0 ? i : variant == 1 ? i * 0.1 : i == 9 ? 2147483648.0 : i * 1e-4;
      tr.add(x, -0.5);
    }
    tr.nbxy = -1;
    ASSERT_EQ(tr.run(), 0) << variant;
    EXPECT_EQ(tr.n, 10) << variant;
    EXPECT_EQ(tr.g.nt, 0) << variant;
    EXPECT_EQ(tr.outline(), (V{1, 10, 1})) << variant;
  }
}

// Three points exactly on one line (1, 2, 3: x3 = 2 x2, y3 - y1 = 2 (y2 -
// y1), the subtractions exact), a point far out along that line and one
// near it. The rounded area of (3, 1, 2) is a few units below zero, and the
// legalisation once swapped the triangle of no area (3, 1, 2) into the TIN,
// in every boundary mode. No triangle may hold all three points.
TEST(Triangulate, NoTriangleOfThreePointsOnOneLine) {
  const double xy[5][2] = {{0, -0.5},
                           {0.0020999999999999999, -0.50070000000000003},
                           {0.0041999999999999997, -0.50140000000000007},
                           {4509715.6607999997, -1503239.0536},
                           {0.0075722776601683788, -0.49198316701949485}};
  ASSERT_EQ(xy[2][0], 2 * xy[1][0]);
  ASSERT_EQ(xy[2][1] - xy[0][1], 2 * (xy[1][1] - xy[0][1]));
  for (int mode = 0; mode < 3; ++mode) {
    Tri tr;
    tr.iz = 0;
    tr.tol = 0.0001;
    for (const auto& p : xy) tr.add(p[0], p[1]);
    if (mode == 1) tr.nbxy = -1;
    if (mode == 2) tr.ring({{-1, -2e6}, {-1, 1}, {5e6, 1}, {5e6, -2e6}});
    ASSERT_EQ(tr.run(), 0) << mode;
    expect_valid_tin(tr);
    ASSERT_GT(tr.g.nt, 0) << mode;
    for (int32_t j = 1; j <= tr.g.nt; ++j) {
      const std::set<int32_t> v = {tr.g.T(1, j), tr.g.T(2, j), tr.g.T(3, j)};
      EXPECT_NE(v, (std::set<int32_t>{1, 2, 3})) << mode << " triangle " << j;
    }
  }
}

// Four points, three of them on one line at steps (0.3, 0.6) and the fourth
// 0.001 beside the line's continuation: all four are corners of the hull
// within the tolerance, and the only triangulation of that quadrilateral
// whose triangles enclose area takes the diagonal 2-4 (the diagonal 1-3 runs
// along the line). At the national grid, rounding put point 3 within the
// tolerance of the diagonal 2-4, and it was inserted a second time on it:
// triangles (2 3 3) and (3 3 4).
TEST(Triangulate, NoTriangleNamesAPointTwice) {
  const double xy[4][2] = {{512345.6789, 5412345.6788999997},
                           {512345.97889999999, 5412346.2788999993},
                           {512346.27889999998, 5412346.8788999999},
                           {512348.61979442718, 5412351.5584527859}};
  for (const double x0 : {0.0, 512345.6789}) {
    const double y0 = x0 == 0.0 ? 0.0 : 5412345.6789;
    for (const int32_t nbxy : {0, -1}) {
      Tri tr;
      tr.iz = 0;
      tr.tol = 0.0001;
      tr.nbxy = nbxy;
      for (const auto& p : xy) tr.add(p[0] - 512345.6789 + x0, p[1] - 5412345.6789 + y0);
      ASSERT_EQ(tr.run(), 0) << x0 << " " << nbxy;
      expect_valid_tin(tr);
      std::multiset<std::set<int32_t>> tris;
      for (int32_t j = 1; j <= tr.g.nt; ++j) {
        const std::set<int32_t> v = {tr.g.T(1, j), tr.g.T(2, j), tr.g.T(3, j)};
        EXPECT_EQ(v.size(), 3u) << x0 << " " << nbxy << " triangle " << j;
        EXPECT_LT(tr.area2(tr.g.T(1, j), tr.g.T(2, j), tr.g.T(3, j)), 0.0) << x0 << " " << j;
        tris.insert(v);
      }
      EXPECT_EQ(tris, (std::multiset<std::set<int32_t>>{{1, 2, 4}, {2, 3, 4}}))
          << x0 << " " << nbxy;
    }
  }
}

// A boundary vertex given at the place of an excluded point (flag -1) takes
// that point's number and is left out of the boundary. When it is the first
// vertex of a ring, the ring must come back closed on the vertices it has
// left, alone or beside another ring: the square (0,0)-(0,10)-(10,10)-(10,0)
// without its corner (0,0) is the triangle x + y >= 10 of area 50; the second
// square (20,0)-(30,10) keeps its area 100.
TEST(Triangulate, RingStartingAtAnExcludedPointStaysClosed) {
  struct Case {
    bool second;
    double area;
  };
  for (const Case c : {Case{false, 50.0}, Case{true, 150.0}}) {
    Tri tr;
    tr.iz = 0;
    tr.add(0, 0, 0, -1);  // 1: excluded, at the first corner of the first ring
    tr.add(6, 6);         // 2: inside the triangle left of the first ring
    tr.add(2, 2);         // 3: inside the square, outside the triangle
    tr.add(25, 5);        // 4: inside the second ring
    tr.add(27, 3);        // 5: inside the second ring
    tr.ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    if (c.second) tr.ring({{20, 0}, {20, 10}, {30, 10}, {30, 0}});
    ASSERT_EQ(tr.run(), 0) << c.second;
    expect_valid_tin(tr);
    EXPECT_NEAR(tin_area2(tr), 2 * c.area, 1e-9) << c.second;
    // Every part of the outline is a closed ring of at least three corners.
    const V out = tr.outline();
    ASSERT_FALSE(out.empty());
    size_t first = 0;
    int parts = 0;
    double area2 = 0.0;
    for (size_t i = 0; i <= out.size(); ++i) {
      if (i < out.size() && out[i] != 0) continue;
      ASSERT_GE(i - first, 4u) << c.second;
      EXPECT_EQ(out[first], out[i - 1]) << c.second;
      area2 += ring_area2(tr, V(out.begin() + first, out.begin() + i));
      ++parts;
      first = i + 1;
    }
    EXPECT_EQ(parts, c.second ? 2 : 1);
    EXPECT_NEAR(std::fabs(area2), 2 * c.area, 1e-9) << c.second;
    const std::set<int32_t> vs = tr.vertices();
    EXPECT_EQ(vs.count(1), 0u);
    EXPECT_EQ(vs.count(2), 1u);
    EXPECT_EQ(vs.count(3), 0u);
    EXPECT_EQ(vs.count(4), c.second ? 1u : 0u);
  }
}

// A ring whose first two corners lie within the caller's tolerance of each
// other (but farther apart than the duplicate tolerance, so both become
// points) loses its first corner when the zero-length segment between them
// is dropped; it must come back closed on the corner it starts with then,
// or its missing closing edge lets the point tests see through it. tol 0.1;
// points 1 (5, 0.2), 2 (5, 5) inside the first ring, 3 (25, 5) inside the
// second, 4 (15, 5) outside both. The boundary's corners are appended as
// 5 (0, 0), 6 (0, 0.09), 7 (0, 10), 8 (10, 10), 9 (10, 0) and 10..13, the
// square (20, 0)-(30, 10). 5 goes as the first entry of the segment 5-6, so
// the first ring is 6 7 8 9 closed on 6; point 5 lies about 0.09 from its edge
// 9-6 and stays out. Covered: the first ring, 100 - 10 * 0.09 / 2 = 99.55,
// and the second, 100. (Open on 5, the ring dropped the triangle 5 1 9,
// whose centroid lies 0.067 above 5, inside the missing edge's span.)
TEST(Triangulate, RingWhoseFirstTwoCornersMergeStaysClosed) {
  for (const auto& [x0, y0] : {std::pair{0.0, 0.0}, std::pair{5e5, 5e6}}) {
    Tri tr;
    tr.iz = 0;
    tr.tol = 0.1;
    tr.add(x0 + 5, y0 + 0.2);
    tr.add(x0 + 5, y0 + 5);
    tr.add(x0 + 25, y0 + 5);
    tr.add(x0 + 15, y0 + 5);
    tr.ring({{x0, y0}, {x0, y0 + 0.09}, {x0, y0 + 10}, {x0 + 10, y0 + 10}, {x0 + 10, y0}});
    tr.ring({{x0 + 20, y0}, {x0 + 20, y0 + 10}, {x0 + 30, y0 + 10}, {x0 + 30, y0}});
    ASSERT_EQ(tr.run(), 0) << x0;
    EXPECT_EQ(tr.n, 13) << x0;
    EXPECT_EQ(tr.outline(), (V{6, 7, 8, 9, 6, 0, 10, 11, 12, 13, 10})) << x0;
    expect_valid_tin(tr);
    EXPECT_NEAR(tin_area2(tr), 2 * 199.55, 1e-6) << x0;
    const std::set<int32_t> vs = tr.vertices();
    for (int32_t v : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}) EXPECT_EQ(vs.count(v), 1u) << v;
    for (int32_t v : {4, 5}) EXPECT_EQ(vs.count(v), 0u) << v;
  }
}

// ---- failure codes ----------------------------------------------------------

TEST(Triangulate, TriangleTableFullGivesOne) {
  for (int32_t nbxy : {0, -1, 1}) {
    Tri tr = random_points(100, 11);
    if (nbxy == 1)
      tr.ring({{10, 10}, {10, 90}, {90, 90}, {90, 10}});
    else
      tr.nbxy = nbxy;
    tr.ntmax = 20;
    EXPECT_EQ(tr.run(), 1) << nbxy;
  }
  {
    Tri tr;  // four points: the small-set triangulation's own 1
    tr.add(0, 0);
    tr.add(0, 10);
    tr.add(10, 10);
    tr.add(10, 0);
    tr.ntmax = 1;
    EXPECT_EQ(tr.run(), 1);
  }
}

TEST(Triangulate, PreparationAndBoundaryFailuresGiveTwo) {
  const std::vector<std::array<double, 2>> square = {{10, 10}, {10, 90}, {90, 90}, {90, 10}};
  {
    Tri tr = random_points(100, 12);  // hull list full
    tr.nbxy = -1;
    tr.nbmax = 3;
    EXPECT_EQ(tr.run(), 2);
  }
  {
    Tri tr = random_points(100, 12);  // the outline does not fit into BND
    tr.nbmax = 3;
    EXPECT_EQ(tr.run(), 2);
    EXPECT_EQ(tr.g.nt, tr.g.nt);
  }
  {
    Tri tr = random_points(100, 12);  // no room for the boundary vertices
    tr.ring(square);
    tr.nmax = 102;
    EXPECT_EQ(tr.run(), 2);
  }
  for (int32_t nbxy : {0, -1}) {
    Tri tr = random_points(100, 12);  // no room for the four corner points
    tr.nbxy = nbxy;
    tr.nmax = 103;
    EXPECT_EQ(tr.run(), 2) << nbxy;
    EXPECT_EQ(tr.g.nt, 0);
  }
  {
    // The check of the ring's segments fills BND: a terrain point 0.008 off
    // the bottom edge joins it (caller's tol 0.01), with no spare entry.
    Tri tr = random_points(30, 13, 20, 80);
    tr.add(50, 10.008);
    tr.ring(square);
    tr.tol = 0.01;
    tr.nbmax = 6;
    EXPECT_EQ(tr.run(), 2);
  }
  {
    // The self-noding of a single ring fills BND: the bow tie's crossing
    // has no room.
    Tri tr = random_points(30, 14);
    tr.ring({{0, 0}, {100, 100}, {100, 0}, {0, 60}});
    tr.nbmax = 5;
    EXPECT_EQ(tr.run(), 2);
  }
}

TEST(Triangulate, UndecidablePointTestGivesTwoAndRestoresTheFlags) {
  // A meander whose 502 vertical edges all cross the line y = 5: the point
  // test of (0.5, 5) overflows its crossing table.
  Tri tr;
  tr.add(-50, 5);  // outside the rings' box: flagged -3 first
  tr.add(0.5, 5);  // the undecidable point
  tr.add(200, 5);
  tr.add(300, 7);
  tr.add(400, 3);
  std::vector<std::array<double, 2>> m;
  for (int32_t k = 0; k <= 250; ++k) {
    m.push_back({2.0 * k, 0});
    m.push_back({2.0 * k, 10});
    m.push_back({2.0 * k + 1, 10});
    m.push_back({2.0 * k + 1, 0});
  }
  m.push_back({501, -5});
  m.push_back({0, -5});
  tr.ring(m);
  EXPECT_EQ(tr.run(), 2);
  EXPECT_EQ(tr.g.nt, 0);
  for (int32_t i = 1; i <= tr.n; ++i) EXPECT_EQ(tr.g.fl[i - 1], 0) << i;
}

TEST(Triangulate, TooManyPartsGiveThreeAndCrossingRingsFour) {
  {
    Tri tr = random_points(20, 15, 0, 1);
    for (int32_t k = 0; k < 501; ++k) {
      const double x0 = 10.0 * (k % 30), y0 = 10.0 * (k / 30) + 5;
      tr.ring({{x0, y0}, {x0, y0 + 3}, {x0 + 3, y0}});
    }
    EXPECT_EQ(tr.run(), 3);
  }
  {
    Tri tr = random_points(50, 16);
    tr.ring({{10, 10}, {10, 60}, {60, 60}, {60, 10}});
    tr.ring({{40, 40}, {40, 90}, {90, 90}, {90, 40}});
    EXPECT_EQ(tr.run(), 4);
  }
}

TEST(Triangulate, ArgumentsThatCannotIndexTheTablesGiveTheArgumentError) {
  struct Case {
    const char* what;
    int32_t ld, ix, iy, iz, nbxy;
  };
  const Case cases[] = {{"ld", 0, 1, 2, 3, 0},
                        {"ix", 3, 4, 2, 3, 0},
                        {"iy", 3, 1, 0, 3, 0},
                        {"iz", 3, 1, 2, 4, 0},
                        {"nbxy", 3, 1, 2, 3, -2}};
  for (const Case& c : cases) {
    Tri tr = random_points(10, 17);
    const std::vector<double> before = tr.g.pt;
    tr.ld = c.ld;
    tr.ix = c.ix;
    tr.iy = c.iy;
    tr.iz = c.iz;
    tr.nbxy = c.nbxy;
    tr.nmax = 20;
    tr.ld = std::max(tr.ld, 0);
    EXPECT_EQ(tr.run(), QX_ARGUMENT_ERROR) << c.what;
    EXPECT_EQ(tr.n, 10) << c.what;
  }
  {
    Tri tr = random_points(10, 17);
    tr.nmax = 9;  // n above nmax
    tr.g.pt.resize(30);
    EXPECT_EQ(tr.run(), QX_ARGUMENT_ERROR);
  }
  {
    // No bucket cell: the grid of one cell would not fit the cell table.
    Tri tr = random_points(10, 17);
    ASSERT_EQ(tr.run(), 0);  // sizes the tables
    const std::vector<int32_t> t = tr.g.t;
    const int32_t ncell = 0;
    EXPECT_EQ(QX_JZ_TRI(tr.g.pt.data(), &tr.ld, &tr.ix, &tr.iy, &tr.iz, &tr.n, &tr.nmax,
                        tr.g.fl.data(), nullptr, &tr.nbxy, tr.bnd.data(), &tr.nbnd, &tr.nbmax,
                        nullptr, &ncell, tr.next.data(), tr.G, &tr.tol, nullptr, tr.g.t.data(),
                        tr.g.nb.data(), &tr.g.nt, &tr.ntmax, tr.w.data()),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(tr.n, 10);
    EXPECT_EQ(tr.g.t, t);
  }
}

TEST(Triangulate, PointsWithoutACoordinateAreLeftOut) {
  // A 3 x 3 lattice over [0, 2]^2 and a point whose x is not a number: the
  // point belongs to no bucket and is never inserted, so the TIN is that of
  // the lattice, 2 * 9 - 8 - 2 = 8 triangles over the square (in every
  // mode), none of them at the tenth point.
  for (const int32_t mode : {0, -1}) {
    Tri tr;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) tr.add(i, j, 1.0);
    tr.add(std::nan(""), 1.0, 1.0);
    tr.nbxy = mode;
    ASSERT_EQ(tr.run(), 0) << mode;
    EXPECT_EQ(tr.g.nt, 8) << mode;
    EXPECT_DOUBLE_EQ(tin_area2(tr), 8.0) << mode;
    expect_valid_tin(tr);
    for (int32_t j = 1; j <= tr.g.nt; ++j)
      for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_TRUE(std::isfinite(tr.g.x(tr.g.T(k, j)))) << mode << " " << j;
        EXPECT_TRUE(std::isfinite(tr.g.y(tr.g.T(k, j)))) << mode << " " << j;
      }
  }
}

// ---- point removal ----------------------------------------------------------

TEST(DropFlaggedPoints, LastPointMovesIntoEachHole) {
  std::vector<double> pt = {1, 10, 2, 20, 3, 30, 4, 40, 5, 50};
  std::vector<int8_t> fl = {0, -9, 0, -9, -9};
  int32_t ld = 2, n = 5, v = -9;
  EXPECT_EQ(QX_J_CLNT(pt.data(), &ld, &n, &v, fl.data()), 3);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(std::vector<double>(pt.begin(), pt.begin() + 4), (std::vector<double>{1, 10, 3, 30}));
  EXPECT_EQ(fl, (std::vector<int8_t>{0, 0, 0, 0, 0}));
  ld = 0;
  EXPECT_EQ(QX_J_CLNT(pt.data(), &ld, &n, &v, fl.data()), QX_ARGUMENT_ERROR);
}

// ---- the corpus ------------------------------------------------------------

// Every cloud of the corpus, unbounded and inside its convex hull, gives a
// valid TIN (clockwise, links as edge matching finds them) that is Delaunay,
// and the unbounded outline runs through exactly its hull edges; the comb of
// the meander, as a boundary ring, is covered exactly (70 x 80 less three
// gaps of 10 x 40: 4400).
TEST(Triangulate, CorpusGivesValidDelaunayTins) {
  for (const support::Cloud& c : support::corpus(300)) {
    for (int32_t nbxy : {0, -1}) {
      Tri tr;
      tr.iz = 0;
      for (int32_t i = 0; i < c.size(); ++i) tr.add(c.xy[2 * i], c.xy[2 * i + 1]);
      tr.nbxy = nbxy;
      ASSERT_EQ(tr.run(), 0) << c.name << " " << nbxy;
      const support::TinView v = tr.g.view();
      EXPECT_GT(tr.g.nt, c.size() / 2) << c.name;
      EXPECT_TRUE(support::valid_tin(v)) << c.name << " " << nbxy;
      EXPECT_TRUE(support::delaunay(v)) << c.name << " " << nbxy;
      if (nbxy == 0) {
        EXPECT_TRUE(support::outline_matches(v, tr.bnd.data(), tr.nbnd)) << c.name;
      }
    }
  }
  const support::Cloud comb = support::meander_cloud(300, 23u);
  Tri tr;
  tr.iz = 0;
  for (int32_t i = 16; i < comb.size(); ++i) tr.add(comb.xy[2 * i], comb.xy[2 * i + 1]);
  std::vector<std::array<double, 2>> ring;
  for (int32_t i = 0; i < 16; ++i) ring.push_back({comb.xy[2 * i], comb.xy[2 * i + 1]});
  tr.ring(ring);
  ASSERT_EQ(tr.run(), 0);
  const support::TinView v = tr.g.view();
  EXPECT_TRUE(support::valid_tin(v));
  EXPECT_NEAR(support::total_area(v), 4400.0, 1e-6);
}

// A comb ring of teeth at radii 400 and 450 (vertices alternating) around
// 200 points: a horizontal line just above y = 400 crosses its teeth at the
// top of the ring 312 times with 2,048 vertices and 620 times with 4,096.
// The point test against the rings holds 500 crossings of one line: the
// first ring is covered exactly (its shoelace area), the second reports 2.
TEST(Triangulate, CombRingWithinAndBeyondTheCrossingTable) {
  for (const int32_t m : {2048, 4096}) {
    SCOPED_TRACE(m);
    Tri tr = random_points(200, 11u, -250.0, 250.0);
    std::vector<std::array<double, 2>> ring;
    double area2 = 0.0;
    for (int32_t i = 0; i < m; ++i) {
      const double r = i % 2 == 0 ? 400.0 : 450.0, a = -6.283185307179586 * i / m;  // clockwise
      ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int32_t i = 0; i < m; ++i) {
      const auto& p = ring[i];
      const auto& q = ring[(i + 1) % m];
      area2 += p[0] * q[1] - q[0] * p[1];
    }
    tr.ring(ring);
    const int32_t st = tr.run();
    if (m == 2048) {
      ASSERT_EQ(st, 0);
      EXPECT_TRUE(support::valid_tin(tr.g.view()));
      EXPECT_NEAR(support::total_area(tr.g.view()), std::fabs(area2) / 2.0, 1e-6);
    } else {
      EXPECT_EQ(st, 2);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_api_triangulate
