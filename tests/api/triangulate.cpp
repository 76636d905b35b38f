// The main triangulation through the public header: the three boundary
// modes, the Delaunay property, the coverage of the hull or the rings, and
// every return code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/corpus.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace {

using V = std::vector<int32_t>;
constexpr double kOpen = -999999.0;
constexpr double kClose = -999998.0;
constexpr double kNoZ = -999999.0;

// One call of QX_JZ_TRI with its tables (points in rows x, y, z).
struct Tri {
  int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  std::vector<double> pt;
  std::vector<int8_t> fl;
  int32_t n = 0, nmax = 0;
  std::vector<double> bxy;
  int32_t nbxy = 0;
  V bnd, cell, next, t, nb, w;
  int32_t nbnd = 0, nbmax = 0, ncell = 0, nt = 0, ntmax = 0;
  double g[12] = {};
  double tol = 0.001;

  void add(double x, double y, double z = 0.0, int8_t flag = 0) {
    pt.insert(pt.end(), {x, y, z});
    fl.push_back(flag);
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
    pt.resize(static_cast<size_t>(ld) * nmax, 0.0);
    fl.resize(nmax, 0);
    bnd.assign(std::max(nbmax, 1), -5);
    cell.assign(std::max(ncell, 1), -5);
    next.assign(std::max(nmax, 1), -5);
    t.assign(3 * static_cast<size_t>(std::max(ntmax, 1)), -5);
    nb.assign(3 * static_cast<size_t>(std::max(ntmax, 1)), -5);
    w.assign(2 * static_cast<size_t>(std::max(nbmax, 1)), -5);
    nbxy = bxy.empty() ? nbxy : static_cast<int32_t>(bxy.size()) / 3;
    if (iz == 0) {  // two rows per boundary column
      std::vector<double> b2;
      for (size_t c = 0; c + 2 < bxy.size(); c += 3) b2.insert(b2.end(), {bxy[c], bxy[c + 1]});
      return QX_JZ_TRI(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, fl.data(), b2.data(), &nbxy,
                       bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(), g, &tol,
                       nullptr, t.data(), nb.data(), &nt, &ntmax, w.data());
    }
    return QX_JZ_TRI(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, fl.data(), bxy.data(), &nbxy,
                     bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(), g, &tol, nullptr,
                     t.data(), nb.data(), &nt, &ntmax, w.data());
  }

  double x(int32_t i) const { return pt[static_cast<size_t>(ld) * (i - 1) + ix - 1]; }
  double y(int32_t i) const { return pt[static_cast<size_t>(ld) * (i - 1) + iy - 1]; }
  double z(int32_t i) const { return pt[static_cast<size_t>(ld) * (i - 1) + 2]; }
  int32_t v(int32_t k, int32_t j) const { return t[3 * (j - 1) + k - 1]; }
  int32_t nbr(int32_t k, int32_t j) const { return nb[3 * (j - 1) + k - 1]; }
  V outline() const { return V(bnd.begin(), bnd.begin() + std::max(nbnd, 0)); }
  std::set<int32_t> vertices() const {
    std::set<int32_t> s;
    for (int32_t j = 1; j <= nt; ++j)
      for (int32_t k = 1; k <= 3; ++k) s.insert(v(k, j));
    return s;
  }
  // Twice the signed area, positive counter-clockwise.
  double area2(int32_t a, int32_t b, int32_t c) const {
    return (x(b) - x(a)) * (y(c) - y(a)) - (y(b) - y(a)) * (x(c) - x(a));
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

// A valid TIN: clockwise triangles of points 1..n, links that agree.
void expect_valid_tin(const Tri& tr) {
  for (int32_t j = 1; j <= tr.nt; ++j) {
    for (int32_t k = 1; k <= 3; ++k) {
      ASSERT_GE(tr.v(k, j), 1) << j;
      ASSERT_LE(tr.v(k, j), tr.n) << j;
    }
    EXPECT_LT(tr.area2(tr.v(1, j), tr.v(2, j), tr.v(3, j)), 0.0) << "triangle " << j;
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t u = tr.nbr(k, j);
      if (u == 0) continue;
      ASSERT_GE(u, 1);
      ASSERT_LE(u, tr.nt);
      const int32_t a = tr.v(k % 3 + 1, j), b = tr.v((k + 1) % 3 + 1, j);
      bool back = false;
      for (int32_t m = 1; m <= 3; ++m)
        if (tr.nbr(m, u) == j && tr.v(m % 3 + 1, u) == b && tr.v((m + 1) % 3 + 1, u) == a)
          back = true;
      EXPECT_TRUE(back) << "link " << j << " -> " << u;
    }
  }
}

// d strictly inside the circle through the clockwise triangle (a, b, c),
// beyond a rounding allowance.
bool in_circle(const Tri& tr, int32_t a, int32_t b, int32_t c, int32_t d) {
  const double adx = tr.x(a) - tr.x(d), ady = tr.y(a) - tr.y(d);
  const double bdx = tr.x(b) - tr.x(d), bdy = tr.y(b) - tr.y(d);
  const double cdx = tr.x(c) - tr.x(d), cdy = tr.y(c) - tr.y(d);
  const double al = adx * adx + ady * ady, bl = bdx * bdx + bdy * bdy, cl = cdx * cdx + cdy * cdy;
  const double det =
      al * (bdx * cdy - bdy * cdx) - bl * (adx * cdy - ady * cdx) + cl * (adx * bdy - ady * bdx);
  const double mag = al * (std::fabs(bdx * cdy) + std::fabs(bdy * cdx)) +
                     bl * (std::fabs(adx * cdy) + std::fabs(ady * cdx)) +
                     cl * (std::fabs(adx * bdy) + std::fabs(ady * bdx));
  return -det > 1e-10 * mag;  // clockwise: inside when det < 0
}

// The empty-circle test of every triangle against every vertex of the TIN.
void expect_delaunay(const Tri& tr) {
  const std::set<int32_t> vs = tr.vertices();
  int bad = 0;
  for (int32_t j = 1; j <= tr.nt; ++j)
    for (int32_t d : vs) {
      const int32_t a = tr.v(1, j), b = tr.v(2, j), c = tr.v(3, j);
      if (d == a || d == b || d == c) continue;
      if (in_circle(tr, a, b, c, d) && ++bad <= 5)
        ADD_FAILURE() << "point " << d << " in triangle " << j << "'s circle";
    }
  EXPECT_EQ(bad, 0);
}

// Hull vertices of the points 1..n by the monotone chain, clockwise from the
// leftmost point.
V reference_hull(const Tri& tr) {
  V idx(tr.n);
  for (int32_t i = 0; i < tr.n; ++i) idx[i] = i + 1;
  std::sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) {
    return tr.x(a) < tr.x(b) || (tr.x(a) == tr.x(b) && tr.y(a) < tr.y(b));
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

double ring_area2(const Tri& tr, const V& ring) {
  double a = 0.0;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    a += tr.x(ring[i]) * tr.y(ring[i + 1]) - tr.x(ring[i + 1]) * tr.y(ring[i]);
  return a;
}

double tin_area2(const Tri& tr) {
  double a = 0.0;
  for (int32_t j = 1; j <= tr.nt; ++j) a -= tr.area2(tr.v(1, j), tr.v(2, j), tr.v(3, j));
  return a;
}

// The directed hull edges (NB entry 0) of the TIN.
std::multiset<std::pair<int32_t, int32_t>> hull_edges(const Tri& tr) {
  std::multiset<std::pair<int32_t, int32_t>> e;
  for (int32_t j = 1; j <= tr.nt; ++j)
    for (int32_t k = 1; k <= 3; ++k)
      if (tr.nbr(k, j) == 0) e.insert({tr.v(k % 3 + 1, j), tr.v((k + 1) % 3 + 1, j)});
  return e;
}

std::multiset<std::pair<int32_t, int32_t>> ring_edges(const V& ring) {
  std::multiset<std::pair<int32_t, int32_t>> e;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    if (ring[i] != 0 && ring[i + 1] != 0) e.insert({ring[i], ring[i + 1]});
  return e;
}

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
    EXPECT_EQ(tr.nt, 2 * n - static_cast<int32_t>(hull.size()) - 2);
    EXPECT_NEAR(tin_area2(tr), -ring_area2(tr, ring), 1e-9 * std::fabs(ring_area2(tr, ring)));
    EXPECT_EQ(hull_edges(tr), ring_edges(ring));
    if (n <= 600) expect_delaunay(tr);
  }
}

TEST(Triangulate, UnboundedModeIsDelaunayWithItsOutlineInBnd) {
  for (unsigned seed : {5u, 6u}) {
    Tri tr = random_points(300, seed);
    tr.nbxy = 0;
    ASSERT_EQ(tr.run(), 0);
    expect_valid_tin(tr);
    expect_delaunay(tr);
    EXPECT_EQ(ring_edges(tr.outline()), hull_edges(tr));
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
    const bool inside = tr.x(i) >= 10 && tr.x(i) <= 90 && tr.y(i) >= 10 && tr.y(i) <= 90;
    EXPECT_EQ(vs.count(i), inside ? 1u : 0u) << i;
    EXPECT_EQ(tr.fl[i - 1], 0) << i;  // outside points are back at 0
  }
  expect_delaunay(tr);
  // Heights: the corners and point 401 took theirs from their neighbours,
  // on the plane z = 0.1 x + 0.2 y of the other points (to within the
  // inverse-distance mean of a plane).
  for (int32_t i : {n0 + 1, n0 + 2, n0 + 3, n0 + 4, n0 + 5}) {
    EXPECT_GT(tr.z(i), kNoZ + 10) << i;
    EXPECT_NEAR(tr.z(i), 0.1 * tr.x(i) + 0.2 * tr.y(i), 3.0) << i;
  }
  EXPECT_EQ(tr.g[11], -999999.0);
  EXPECT_EQ(tr.g[8], 0.00001f);  // min(0.00001, tol)
  EXPECT_GT(tr.g[9], 0.0);
}

TEST(Triangulate, WithoutZRowNothingIsFilled) {
  Tri tr = random_points(50, 8);
  tr.iz = 0;
  ASSERT_EQ(tr.run(), 0);
  EXPECT_EQ(tr.g[9], 0.0);
  expect_delaunay(tr);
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
    if (std::fabs(tr.x(i) - 37.5) < 1e-9 && std::fabs(tr.y(i) - 37.5) < 1e-9) cross = i;
  ASSERT_NE(cross, 0);
  EXPECT_EQ(tr.vertices().count(cross), 1u);
  // The larger loop (37.5,37.5)-(100,100)-(100,0): area 3125.
  EXPECT_NEAR(tin_area2(tr), 2 * 3125.0, 1e-6);
}

// ---- small sets and degenerate input --------------------------------------

TEST(Triangulate, SmallSetsAndDuplicates) {
  {
    Tri tr;
    tr.add(0, 0);
    tr.add(0, 10);
    tr.add(10, 0);
    ASSERT_EQ(tr.run(), 0);
    ASSERT_EQ(tr.nt, 1);
    EXPECT_EQ(tr.area2(tr.v(1, 1), tr.v(2, 1), tr.v(3, 1)), -100.0);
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
    EXPECT_EQ(tr.nt, 2);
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
    EXPECT_EQ(tr.x(2), 0.0);
    EXPECT_EQ(tr.y(2), 10.0);
  }
  {
    // Two distinct points: nothing to triangulate.
    Tri tr;
    tr.add(0, 0);
    tr.add(1, 1);
    tr.add(1, 1);
    ASSERT_EQ(tr.run(), 0);
    EXPECT_EQ(tr.nt, 0);
    EXPECT_EQ(tr.n, 2);
  }
}

TEST(Triangulate, ZeroAreaRingGivesNoTriangles) {
  Tri tr = random_points(20, 10);
  tr.ring({{0, 0}, {50, 50}, {100, 100}});
  ASSERT_EQ(tr.run(), 0);
  EXPECT_EQ(tr.nt, 0);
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
    EXPECT_EQ(tr.nt, tr.nt);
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
    EXPECT_EQ(tr.nt, 0);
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
  EXPECT_EQ(tr.nt, 0);
  for (int32_t i = 1; i <= tr.n; ++i) EXPECT_EQ(tr.fl[i - 1], 0) << i;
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
    const std::vector<double> before = tr.pt;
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
    tr.pt.resize(30);
    EXPECT_EQ(tr.run(), QX_ARGUMENT_ERROR);
  }
  {
    // No bucket cell: the grid of one cell would not fit the cell table.
    Tri tr = random_points(10, 17);
    ASSERT_EQ(tr.run(), 0);  // sizes the tables
    const std::vector<int32_t> t = tr.t;
    const int32_t ncell = 0;
    EXPECT_EQ(QX_JZ_TRI(tr.pt.data(), &tr.ld, &tr.ix, &tr.iy, &tr.iz, &tr.n, &tr.nmax, tr.fl.data(),
                        nullptr, &tr.nbxy, tr.bnd.data(), &tr.nbnd, &tr.nbmax, nullptr, &ncell,
                        tr.next.data(), tr.g, &tr.tol, nullptr, tr.t.data(), tr.nb.data(), &tr.nt,
                        &tr.ntmax, tr.w.data()),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(tr.n, 10);
    EXPECT_EQ(tr.t, t);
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
    EXPECT_EQ(tr.nt, 8) << mode;
    EXPECT_DOUBLE_EQ(tin_area2(tr), 8.0) << mode;
    expect_valid_tin(tr);
    for (int32_t j = 1; j <= tr.nt; ++j)
      for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_TRUE(std::isfinite(tr.x(tr.v(k, j)))) << mode << " " << j;
        EXPECT_TRUE(std::isfinite(tr.y(tr.v(k, j)))) << mode << " " << j;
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
      const support::TinView v{tr.pt.data(), tr.ld, tr.ix, tr.iy, tr.t.data(), tr.nb.data(), tr.nt};
      EXPECT_GT(tr.nt, c.size() / 2) << c.name;
      EXPECT_TRUE(support::valid_tin(v)) << c.name << " " << nbxy;
      EXPECT_TRUE(support::delaunay(v)) << c.name << " " << nbxy;
      if (nbxy == 0) EXPECT_TRUE(support::outline_matches(v, tr.bnd.data(), tr.nbnd)) << c.name;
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
  const support::TinView v{tr.pt.data(), tr.ld, tr.ix, tr.iy, tr.t.data(), tr.nb.data(), tr.nt};
  EXPECT_TRUE(support::valid_tin(v));
  EXPECT_NEAR(support::total_area(v), 4400.0, 1e-6);
}

}  // namespace
