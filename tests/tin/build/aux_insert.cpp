// Delaunay triangulation from an auxiliary rectangle in bucket order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "tin/build/aux_insert.hpp"
#include "tin/tin.hpp"

namespace tarvik {
namespace {

// A point table (x, y rows) with its index and room for the corners.
struct Tri {
  std::vector<f64> pt;
  std::vector<i8> fl;
  std::vector<i32> cell, next, t, nb;
  f64 g[12] = {};
  i32 n = 0, nt = 0, ntmax = 0;

  explicit Tri(const std::vector<f64>& xy, i32 cap = -1) {
    n = static_cast<i32>(xy.size() / 2);
    pt = xy;
    pt.resize(2 * (n + 4), 0.0);
    fl.assign(n + 4, 0);
    ntmax = cap >= 0 ? cap : 2 * n + 10;
    t.assign(3 * std::max(ntmax, 1), 0);
    nb.assign(3 * std::max(ntmax, 1), 0);
  }
  void index() {
    const i32 ncell = n + 10;
    cell.assign(ncell, 0);
    next.assign(n, 0);
    TIN_BUILD_POINT_INDEX(pt.data(), 2, 1, 2, 0, n, fl.data(), cell.data(), ncell, next.data(), g);
  }
  f64 x(i32 i) const { return pt[2 * (i - 1)]; }
  f64 y(i32 i) const { return pt[2 * (i - 1) + 1]; }
  i32 v(i32 k, i32 tri) const { return t[3 * (tri - 1) + k - 1]; }
  i32 link(i32 k, i32 tri) const { return nb[3 * (tri - 1) + k - 1]; }
  void no_boundary() {
    TIN_TRIANGULATE_NO_BOUNDARY(pt.data(), 2, 1, 2, n, fl.data(), t.data(), nb.data(), nt, ntmax,
                                cell.data(), next.data(), g);
  }
  // Corners and start triangles only (every point held back for the call).
  void start_only() {
    std::vector<i8> keep = fl;
    std::fill(fl.begin(), fl.begin() + n, i8{-1});
    i32 n4 = n;
    TIN_TRIANGULATE_START(pt.data(), 2, 1, 2, n4, fl.data(), t.data(), nb.data(), nt, ntmax,
                          cell.data(), next.data(), g);
    std::copy(keep.begin(), keep.begin() + n, fl.begin());
  }
};

std::vector<f64> uniform(i32 n, unsigned seed, f64 w = 1000.0, f64 h = 1000.0) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> ux(0.0, w), uy(0.0, h);
  std::vector<f64> xy;
  for (i32 i = 0; i < n; ++i) {
    const f64 x = ux(gen);
    xy.push_back(x);
    xy.push_back(uy(gen));
  }
  return xy;
}

std::vector<f64> lattice(i32 nx, i32 ny, f64 step) {
  std::vector<f64> xy;
  for (i32 j = 0; j < ny; ++j)
    for (i32 i = 0; i < nx; ++i) {
      xy.push_back(i * step);
      xy.push_back(j * step);
    }
  return xy;
}

// Clockwise triangles whose neighbour links are symmetric and name the
// triangle across the right edge.
void expect_valid_tin(const Tri& r) {
  for (i32 a = 1; a <= r.nt; ++a) {
    const i32 p1 = r.v(1, a), p2 = r.v(2, a), p3 = r.v(3, a);
    const f64 area =
        (r.x(p2) - r.x(p1)) * (r.y(p3) - r.y(p1)) - (r.x(p3) - r.x(p1)) * (r.y(p2) - r.y(p1));
    ASSERT_LT(area, 0.0) << "triangle " << a << " not clockwise";
    for (i32 k = 1; k <= 3; ++k) {
      const i32 b = r.link(k, a);
      if (b == 0) continue;
      ASSERT_GE(b, 1);
      ASSERT_LE(b, r.nt);
      // b holds the edge of a opposite slot k, reversed, and names a back.
      const i32 e1 = r.v(k % 3 + 1, a), e2 = r.v((k + 1) % 3 + 1, a);
      i32 back = 0;
      for (i32 s = 1; s <= 3; ++s)
        if (r.link(s, b) == a) back = s;
      ASSERT_NE(back, 0) << a << " -> " << b << " not linked back";
      EXPECT_EQ(r.v(back % 3 + 1, b), e2);
      EXPECT_EQ(r.v((back + 1) % 3 + 1, b), e1);
    }
  }
}

// No point of the table lies inside the circumcircle of any triangle
// (relative slack 1e-9 for four points on one circle).
void expect_delaunay(const Tri& r) {
  i32 bad = 0;
  for (i32 a = 1; a <= r.nt; ++a) {
    const long double ax = r.x(r.v(1, a)), ay = r.y(r.v(1, a));
    const long double bx = r.x(r.v(2, a)) - ax, by = r.y(r.v(2, a)) - ay;
    const long double cx = r.x(r.v(3, a)) - ax, cy = r.y(r.v(3, a)) - ay;
    const long double d = 2 * (bx * cy - by * cx);
    const long double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const long double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    const long double r2 = ux * ux + uy * uy;
    for (i32 p = 1; p <= r.n; ++p) {
      if (r.fl[p - 1] < 0) continue;
      const long double dx = r.x(p) - ax - ux, dy = r.y(p) - ay - uy;
      if (dx * dx + dy * dy < r2 * (1 - 1e-9L)) ++bad;
    }
  }
  EXPECT_EQ(bad, 0) << "points inside circumcircles";
}

// Every point with a flag of 0 is a vertex of the result, and no other point.
void expect_covers_active_points(const Tri& r) {
  std::vector<char> vertex(r.n + 5, 0);
  for (i32 a = 1; a <= r.nt; ++a)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 p = r.v(k, a);
      ASSERT_GE(p, 1);
      ASSERT_LE(p, r.n) << "corner point left in the result";
      vertex[p] = 1;
    }
  for (i32 p = 1; p <= r.n; ++p) EXPECT_EQ(vertex[p] != 0, r.fl[p - 1] >= 0) << "point " << p;
}

TEST(TriangulateNoBoundary, RandomPointsGiveADelaunayTinOfEveryPoint) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Tri r(uniform(1500, seed));
    r.index();
    r.no_boundary();
    ASSERT_GT(r.nt, 0);
    expect_valid_tin(r);
    expect_delaunay(r);
    expect_covers_active_points(r);
    // The corners stay beyond N with the flag -1.
    for (i32 i = 1; i <= 4; ++i) EXPECT_EQ(r.fl[r.n + i - 1], -1);
  }
  // A strip far from the origin (survey coordinates).
  std::vector<f64> xy = uniform(800, 9, 200.0, 20.0);
  for (size_t i = 0; i < xy.size(); i += 2) {
    xy[i] += 512000.0;
    xy[i + 1] += 5412000.0;
  }
  Tri s(xy);
  s.index();
  s.no_boundary();
  expect_valid_tin(s);
  expect_delaunay(s);
  expect_covers_active_points(s);
}

TEST(TriangulateNoBoundary, LatticeWithDuplicatesAndSkippedPoints) {
  // Points on a lattice lie on edges and circles of each other; repeated
  // points get -11 and flagged points stay out.
  std::vector<f64> xy = lattice(23, 17, 2.5);
  xy.insert(xy.end(), {5.0, 5.0, 20.0, 12.5, 5.0, 5.0});
  Tri r(xy);
  r.fl[7] = -1;
  r.fl[100] = -9;
  r.index();
  r.no_boundary();
  ASSERT_GT(r.nt, 0);
  const i32 n0 = 23 * 17;
  EXPECT_EQ(r.fl[n0], -11);
  EXPECT_EQ(r.fl[n0 + 1], -11);
  EXPECT_EQ(r.fl[n0 + 2], -11);
  EXPECT_EQ(r.fl[7], -1);
  EXPECT_EQ(r.fl[100], -9);
  expect_valid_tin(r);
  expect_delaunay(r);
  expect_covers_active_points(r);
}

// The fast location must give exactly the tables of the ordered search.
void expect_same_as_search_order(const std::vector<f64>& xy, const std::vector<i8>& flags = {}) {
  Tri fast(xy), plain(xy);
  if (!flags.empty()) {
    std::copy(flags.begin(), flags.end(), fast.fl.begin());
    std::copy(flags.begin(), flags.end(), plain.fl.begin());
  }
  fast.index();
  plain.index();
  fast.start_only();
  plain.start_only();
  TIN_INSERT_ALL_POINTS(fast.pt.data(), 2, 1, 2, fast.n, fast.fl.data(), fast.t.data(),
                        fast.nb.data(), fast.nt, fast.ntmax, fast.cell.data(), fast.next.data(),
                        fast.g);
  TIN_INSERT_ALL_POINTS_plain(plain.pt.data(), 2, 1, 2, plain.n, plain.fl.data(), plain.t.data(),
                              plain.nb.data(), plain.nt, plain.ntmax, plain.cell.data(),
                              plain.next.data(), plain.g);
  ASSERT_EQ(fast.nt, plain.nt);
  ASSERT_GT(fast.nt, 2);
  EXPECT_TRUE(std::equal(fast.t.begin(), fast.t.begin() + 3 * fast.nt, plain.t.begin()));
  EXPECT_TRUE(std::equal(fast.nb.begin(), fast.nb.begin() + 3 * fast.nt, plain.nb.begin()));
  EXPECT_EQ(fast.fl, plain.fl);
}

TEST(InsertAllPoints, FastLocationAgreesWithTheOrderedSearch) {
  expect_same_as_search_order(uniform(2000, 21));
  expect_same_as_search_order(lattice(31, 29, 1.0));
  // Clusters with exact repeats and points on shared lines.
  std::vector<f64> xy = uniform(600, 5, 10.0, 10.0);
  const std::vector<f64> far = uniform(300, 6, 1000.0, 3.0);
  xy.insert(xy.end(), far.begin(), far.end());
  for (i32 i = 0; i < 100; ++i) xy.insert(xy.end(), {xy[2 * i], xy[2 * i + 1]});
  for (i32 i = 0; i < 100; ++i) xy.insert(xy.end(), {i * 0.1, 5.0});
  std::vector<i8> flags(xy.size() / 2, 0);
  for (size_t i = 0; i < flags.size(); i += 13) flags[i] = -1;
  expect_same_as_search_order(xy, flags);
  // Points on one circle with its centre; a lattice of decimal steps (not
  // exact in binary) turned by a small angle, so that many points lie within
  // rounding of the lines through others.
  std::vector<f64> ring;
  for (i32 i = 0; i < 360; ++i) {
    ring.push_back(100.0 * std::cos(i * kTwoPi / 360));
    ring.push_back(100.0 * std::sin(i * kTwoPi / 360));
  }
  ring.insert(ring.end(), {0.0, 0.0});
  expect_same_as_search_order(ring);
  std::vector<f64> turned;
  const f64 c = std::cos(1e-9), s = std::sin(1e-9);
  for (i32 j = 0; j < 40; ++j)
    for (i32 i = 0; i < 40; ++i) {
      const f64 x = 1000.1 + i * 0.1, y = 2000.3 + j * 0.1;
      turned.push_back(c * x - s * y);
      turned.push_back(s * x + c * y);
    }
  expect_same_as_search_order(turned);
}

TEST(InsertAllPoints, FirstPointOnTheDiagonalSplitsItIntoFour) {
  // Grid box (0, 0)-(10, 10) of one cell: h = 5, corners (-5, 15), (15, 15),
  // (15, -5), (-5, -5); the diagonal from (15, 15) to (-5, -5) is y = x.
  Tri r({3.0, 3.0});
  r.cell = {1};
  r.next = {888888888};
  const f64 g[12] = {0, 0, 10, 10, 10, 10, 1, 1, 1e-5, 0, 1, -999999};
  std::copy(g, g + 12, r.g);
  i32 n = r.n;
  TIN_TRIANGULATE_START(r.pt.data(), 2, 1, 2, n, r.fl.data(), r.t.data(), r.nb.data(), r.nt,
                        r.ntmax, r.cell.data(), r.next.data(), r.g);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(r.x(2), -5.0);
  EXPECT_EQ(r.y(2), 15.0);
  EXPECT_EQ(r.x(4), 15.0);
  EXPECT_EQ(r.y(4), -5.0);
  ASSERT_EQ(r.nt, 4);
  for (i32 a = 1; a <= 4; ++a) {
    EXPECT_TRUE(r.v(1, a) == 1 || r.v(2, a) == 1 || r.v(3, a) == 1) << a;
  }
  r.n = 5;  // the corners now count as points
  expect_valid_tin(r);
}

TEST(InsertAllPoints, OverflowNeedsTwoNewTrianglesPerPoint) {
  // N points strictly inside triangles need 2 + 2N triangles with the corners.
  const std::vector<f64> xy = uniform(50, 17);
  for (i32 cap : {2 * 50 + 2, 2 * 50 + 1}) {
    Tri r(xy, cap);
    r.index();
    i32 n = r.n;
    TIN_TRIANGULATE_START(r.pt.data(), 2, 1, 2, n, r.fl.data(), r.t.data(), r.nb.data(), r.nt,
                          r.ntmax, r.cell.data(), r.next.data(), r.g);
    EXPECT_EQ(n, 54);
    EXPECT_EQ(r.nt, cap == 102 ? 102 : -1);
  }
  Tri r(xy, 101);
  r.index();
  r.no_boundary();
  EXPECT_EQ(r.nt, -1);
  Tri none(xy, 1);
  none.index();
  none.no_boundary();
  EXPECT_EQ(none.nt, -1);
}

TEST(InsertAllPoints, PointThatNoTriangleHoldsIsFlagged) {
  // Point 7 moves outside the rectangle after indexing: no start triangle
  // places it, and it must not pass for a vertex (flag -11).
  Tri r(uniform(40, 4, 10.0, 10.0));
  r.index();
  r.pt[2 * 6] = 1e6;
  r.no_boundary();
  EXPECT_EQ(r.fl[6], -11);
  expect_valid_tin(r);
  expect_covers_active_points(r);
}

TEST(InsertAllPoints, CollinearPointsLeaveNoTriangle) {
  // Every triangle of points on one line uses a corner.
  std::vector<f64> xy;
  for (i32 i = 0; i < 30; ++i) xy.insert(xy.end(), {i * 1.5, 4.0});
  Tri r(xy);
  r.index();
  r.no_boundary();
  EXPECT_EQ(r.nt, 0);
  for (i32 i = 0; i < 30; ++i) EXPECT_EQ(r.fl[i], 0);
}

// The removal as a whole-table scan: after the last triangle moves into slot
// j, every entry naming j becomes 0 and every entry naming the last becomes j.
void drop_by_scan(i32 n, std::vector<i32>& t, std::vector<i32>& nb, i32& nt) {
  i32 j = 1;
  while (j <= nt) {
    if (t[3 * j - 3] <= n && t[3 * j - 2] <= n && t[3 * j - 1] <= n) {
      ++j;
      continue;
    }
    const i32 last = nt;
    for (i32 k = 0; k < 3; ++k) {
      t[3 * j - 3 + k] = t[3 * last - 3 + k];
      nb[3 * j - 3 + k] = nb[3 * last - 3 + k];
    }
    for (i32 e = 0; e < 3 * nt; ++e)
      if (nb[e] == j) nb[e] = 0;
    for (i32 e = 0; e < 3 * nt; ++e)
      if (nb[e] == last) nb[e] = j;
    --nt;
  }
}

TEST(DropAuxTriangles, AgreesWithTheTableScanAndTheDriverRemoval) {
  for (unsigned seed : {31u, 32u}) {
    const std::vector<f64> xy = uniform(700, seed);
    Tri r(xy);
    r.index();
    i32 n = r.n;
    TIN_TRIANGULATE_START(r.pt.data(), 2, 1, 2, n, r.fl.data(), r.t.data(), r.nb.data(), r.nt,
                          r.ntmax, r.cell.data(), r.next.data(), r.g);
    std::vector<i32> t2 = r.t, nb2 = r.nb;
    i32 nt2 = r.nt;
    drop_by_scan(r.n, t2, nb2, nt2);
    TIN_DROP_AUX_TRIANGLES(r.n, r.t.data(), r.nb.data(), r.nt);
    ASSERT_EQ(r.nt, nt2);
    EXPECT_TRUE(std::equal(t2.begin(), t2.begin() + 3 * nt2, r.t.begin()));
    EXPECT_TRUE(std::equal(nb2.begin(), nb2.begin() + 3 * nt2, r.nb.begin()));
    expect_valid_tin(r);
    // The whole triangulation removes the same triangles the same way.
    Tri w(xy);
    w.index();
    w.no_boundary();
    ASSERT_EQ(w.nt, r.nt);
    EXPECT_TRUE(std::equal(w.t.begin(), w.t.begin() + 3 * w.nt, r.t.begin()));
    EXPECT_TRUE(std::equal(w.nb.begin(), w.nb.begin() + 3 * w.nt, r.nb.begin()));
  }
  // Nothing above N: nothing changes; an empty table stays empty.
  std::vector<i32> t = {1, 2, 3}, nb = {0, 0, 0};
  i32 nt = 1;
  TIN_DROP_AUX_TRIANGLES(3, t.data(), nb.data(), nt);
  EXPECT_EQ(nt, 1);
  TIN_DROP_AUX_TRIANGLES(2, t.data(), nb.data(), nt);
  EXPECT_EQ(nt, 0);
}

}  // namespace
}  // namespace tarvik
