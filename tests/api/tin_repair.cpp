// Checking and repairing triangle lists, and purging unused points, through
// the public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_tin_repair {

namespace {

using V = std::vector<int32_t>;
using D = std::vector<double>;

// A lattice TIN of nx by ny squares of side h over points (x, y, z): point
// (i, j) is j (nx + 1) + i + 1, each square split along its rising diagonal
// into two clockwise triangles.
struct Grid {
  D pt;
  V t;
  int32_t n = 0;
  Grid(int32_t nx, int32_t ny, double h) {
    for (int32_t j = 0; j <= ny; ++j)
      for (int32_t i = 0; i <= nx; ++i) pt.insert(pt.end(), {i * h, j * h, 0.0}), ++n;
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i) {
        const int32_t a = j * (nx + 1) + i + 1, b = a + 1, d = a + nx + 1, c = d + 1;
        t.insert(t.end(), {a, c, b, a, d, c});
      }
  }
  int32_t add(double x, double y) {
    pt.insert(pt.end(), {x, y, 0.0});
    return ++n;
  }
  int32_t nt() const { return static_cast<int32_t>(t.size() / 3); }
};

// Whether the interiors of two triangles meet, by separating axes in long
// double: they are apart when the projections on the normal of some edge
// are at most touching.
bool interiors_meet(const D& pt, const int32_t* a, const int32_t* b) {
  long double px[2][3], py[2][3];
  for (int s = 0; s < 3; ++s) {
    px[0][s] = pt[3 * (a[s] - 1)], py[0][s] = pt[3 * (a[s] - 1) + 1];
    px[1][s] = pt[3 * (b[s] - 1)], py[1][s] = pt[3 * (b[s] - 1) + 1];
  }
  for (int w = 0; w < 2; ++w)
    for (int s = 0; s < 3; ++s) {
      // Projections measured from the edge's start, so that the ends of an
      // edge shared by both triangles project to exactly 0.
      const long double nx = py[w][(s + 1) % 3] - py[w][s], ny = px[w][s] - px[w][(s + 1) % 3];
      long double lo[2] = {1e300L, 1e300L}, hi[2] = {-1e300L, -1e300L};
      for (int q = 0; q < 2; ++q)
        for (int r = 0; r < 3; ++r) {
          const long double d = nx * (px[q][r] - px[w][s]) + ny * (py[q][r] - py[w][s]);
          lo[q] = std::min(lo[q], d), hi[q] = std::max(hi[q], d);
        }
      if (hi[0] <= lo[1] || hi[1] <= lo[0]) return false;
    }
  return true;
}

bool any_pair_overlaps(const D& pt, const V& t) {
  const int32_t nt = static_cast<int32_t>(t.size() / 3);
  for (int32_t i = 0; i < nt; ++i)
    for (int32_t j = i + 1; j < nt; ++j)
      if (interiors_meet(pt, &t[3 * i], &t[3 * j])) return true;
  return false;
}

int32_t rtr6(D& pt, int32_t& n, int32_t nmax, V& t, double tol = 0.001) {
  pt.resize(3 * static_cast<size_t>(nmax), 0.0);
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nt = static_cast<int32_t>(t.size() / 3), spare = 0;
  return QX_J_RTR6(pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, t.data(), &nt, &spare, &tol);
}

}  // namespace

TEST(ApiTinRepair, CrossingTrianglesAreMarked) {
  // Star of David and a triangle apart: the two crossing ones are marked.
  D pt = {0, 0, 0, 6, 0, 0, 3, 6, 0, 0, 4, 0, 6, 4, 0, 3, -2, 0, 20, 0, 0, 26, 0, 0, 23, 6, 0};
  V t = {1, 3, 2, 4, 5, 6, 7, 9, 8};
  int32_t ld = 3, ix = 1, iy = 2, nt = 3;
  EXPECT_EQ(QX_JJ_CRT3(pt.data(), &ld, &ix, &iy, t.data(), &nt), 2);
  EXPECT_EQ(t, (V{-1, 3, 2, -4, 5, 6, 7, 9, 8}));
  // A clean lattice TIN: nothing.
  Grid g(4, 3, 5.0);
  nt = g.nt();
  EXPECT_EQ(QX_JJ_CRT3(g.pt.data(), &ld, &ix, &iy, g.t.data(), &nt), 0);
  // Arguments that cannot reach the tables.
  V zero = {1, 0, 2};
  nt = 1;
  EXPECT_EQ(QX_JJ_CRT3(pt.data(), &ld, &ix, &iy, zero.data(), &nt), QX_ARGUMENT_ERROR);
  ix = 4;
  EXPECT_EQ(QX_JJ_CRT3(pt.data(), &ld, &ix, &iy, t.data(), &nt), QX_ARGUMENT_ERROR);
}

TEST(ApiTinRepair, RepairTurnsAndRemoves) {
  D pt = {0, 0, 0, 6, 0, 0, 3, 6, 0};
  V t = {1, 2, 3, 2, 2, 3, 1, 3, 2};
  int32_t ld = 3, ix = 1, iy = 2, nt = 3;
  EXPECT_EQ(QX_J_RTR1(pt.data(), &ld, &ix, &iy, t.data(), &nt), 2);
  EXPECT_EQ(nt, 2);
  EXPECT_EQ(V(t.begin(), t.begin() + 6), (V{1, 3, 2, 1, 3, 2}));
  ld = 0;
  EXPECT_EQ(QX_J_RTR1(pt.data(), &ld, &ix, &iy, t.data(), &nt), QX_ARGUMENT_ERROR);
  EXPECT_EQ(nt, 2);
}

TEST(ApiTinRepair, OverlapAnsweredExactlyWhenAPairOverlaps) {
  // A clean lattice TIN over [0, 40] x [0, 30], with one or two triangles
  // added inside it, outside it, or outside and touching each other only at
  // a shared point: -1 exactly when the interiors of some pair meet.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int32_t overlapping = 0;
  for (int32_t round = 0; round < 24; ++round) {
    Grid g(8, 6, 5.0);
    const int32_t kind = round % 4;
    const double x = kind == 0 ? 3 + 30 * u(rng) : 45 + 20 * u(rng);
    const double y = 3 + 20 * u(rng);
    const int32_t a = g.add(x, y), b = g.add(x + 1 + 4 * u(rng), y + 0.3 * u(rng)),
                  c = g.add(x + 0.3 * u(rng), y + 1 + 4 * u(rng));
    g.t.insert(g.t.end(), {a, b, c});
    if (kind == 2) {
      // A second one sharing the corner b, turned away from the first.
      const int32_t d = g.add(g.pt[3 * (b - 1)] + 3, g.pt[3 * (b - 1) + 1] - 2),
                    e = g.add(g.pt[3 * (b - 1)] + 4, g.pt[3 * (b - 1) + 1] + 1);
      g.t.insert(g.t.end(), {b, d, e});
    } else if (kind == 3) {
      // A second one crossing the first.
      const int32_t d = g.add(x + 0.5, y - 1), e = g.add(x + 2.5, y + 2), f = g.add(x - 1, y + 1);
      g.t.insert(g.t.end(), {d, e, f});
    }
    const bool expected = any_pair_overlaps(g.pt, g.t);
    overlapping += expected;
    int32_t n = g.n;
    V t = g.t;
    EXPECT_EQ(rtr6(g.pt, n, g.n + 64, t), expected ? -1 : 0) << "round " << round;
  }
  EXPECT_GT(overlapping, 6);
  EXPECT_LT(overlapping, 18);
}

TEST(ApiTinRepair, OverlapArguments) {
  Grid g(2, 2, 10.0);
  int32_t n = g.n;
  V t = g.t;
  t[4] = 10;  // a vertex beyond the point count
  EXPECT_EQ(rtr6(g.pt, n, n, t), QX_ARGUMENT_ERROR);
  t = g.t;
  t[0] = -1;  // a marked triangle is not read: allowed
  EXPECT_EQ(rtr6(g.pt, n, n, t), 0);
  n = 10;  // more points than room
  EXPECT_EQ(rtr6(g.pt, n, 9, t), QX_ARGUMENT_ERROR);
}

TEST(ApiTinRepair, PurgeUnusedPoints) {
  // Points 2 and 5 of 6 are unused: 6 moves to 2, 5 is dropped.
  D pt = {1, 10, 2, 20, 3, 30, 4, 40, 5, 50, 6, 60};
  V t = {1, 6, 3, 3, 6, 4}, la = {6, 1, 0, 4}, pa = {1, 2, 4, 4}, lb = {3}, pb = {1, 1};
  int32_t ld = 2, n = 6, nt = 2, nla = 4, npa = 2, nlb = 1, npb = 1;
  EXPECT_EQ(QX_J_LMPT(pt.data(), &ld, &n, t.data(), &nt, la.data(), &nla, pa.data(), &npa,
                      lb.data(), &nlb, pb.data(), &npb),
            0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(D(pt.begin(), pt.begin() + 8), (D{1, 10, 6, 60, 3, 30, 4, 40}));
  EXPECT_EQ(t, (V{1, 2, 3, 3, 2, 4}));
  EXPECT_EQ(la, (V{2, 1, 0, 4}));
  EXPECT_EQ(npa, 2);
  int32_t bad = -1;
  EXPECT_EQ(QX_J_LMPT(pt.data(), &ld, &n, t.data(), &nt, la.data(), &bad, pa.data(), &npa,
                      lb.data(), &nlb, pb.data(), &npb),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, 4);
}

TEST(ApiTinRepair, WindowedRepairLeavesNoOverlapAndKeepsTheUnion) {
  // Lattices of 8 by 6 and 20 by 10 squares of side 5 (96 and 400
  // triangles; the second is worked through in windows), with one triangle
  // laid over the inside and one over the top edge, sticking out of it by a
  // right triangle of legs 3 (area 4.5). The union's area is known exactly.
  for (const int32_t nx : {8, 20}) {
    const int32_t ny = nx == 8 ? 6 : 10;
    Grid g(nx, ny, 5.0);
    const double top = 5.0 * ny;
    const int32_t a = g.add(11.3, 9.2), b = g.add(17.9, 10.1), c = g.add(12.2, 15.7);
    g.t.insert(g.t.end(), {a, c, b});
    const int32_t d = g.add(21.1, top - 4.0), e = g.add(28.1, top - 4.0),
                  f = g.add(21.1, top + 3.0);
    g.t.insert(g.t.end(), {d, f, e});
    const double union_area = 5.0 * nx * 5.0 * ny + 4.5;
    int32_t n = g.n, nmax = g.n + 200, nt = g.nt(), ntmax = nt + 400;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    g.t.resize(3 * static_cast<size_t>(ntmax), 0);
    V w(2 * static_cast<size_t>(nmax), 0);
    int32_t ld = 3, ix = 1, iy = 2, iz = 3;
    double tol = 0.001;
    EXPECT_EQ(QX_J_RTR7(g.pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, g.t.data(), &nt, &ntmax, &tol,
                        w.data()),
              0)
        << nx;
    V t(g.t.begin(), g.t.begin() + 3 * nt);
    EXPECT_EQ(QX_JJ_CRT3(g.pt.data(), &ld, &ix, &iy, t.data(), &nt), 0) << nx;
    EXPECT_FALSE(any_pair_overlaps(g.pt, V(g.t.begin(), g.t.begin() + 3 * nt))) << nx;
    double area = 0.0;
    for (int32_t k = 0; k < nt; ++k) {
      const int32_t p = g.t[3 * k], q = g.t[3 * k + 1], r = g.t[3 * k + 2];
      const double s =
          (g.pt[3 * (q - 1)] - g.pt[3 * (p - 1)]) *
              (g.pt[3 * (r - 1) + 1] - g.pt[3 * (p - 1) + 1]) -
          (g.pt[3 * (q - 1) + 1] - g.pt[3 * (p - 1) + 1]) * (g.pt[3 * (r - 1)] - g.pt[3 * (p - 1)]);
      EXPECT_LT(s, 0.0) << nx;
      area -= s / 2.0;
    }
    EXPECT_NEAR(area, union_area, 1e-9 * union_area) << nx;
  }
}

TEST(ApiTinRepair, WindowedRepairOfTrianglesWithoutArea) {
  // A lattice of 11 by 11 squares (242 triangles, worked through in
  // windows) read with x and y from one row: every point lies on the line
  // y = x, every triangle has no area and overlaps its neighbours along that
  // line. No rebuild can make a triangle of them, so the table keeps every
  // triangle, renumbered by the point order. (This took tens of seconds when
  // each collection was rebuilt again for every later triangle of the
  // window.)
  Grid g(11, 11, 1.0);
  const V t0(g.t.begin(), g.t.end());
  int32_t n = g.n, nmax = g.n + 50, nt = g.nt(), ntmax = nt + 50;
  g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
  g.t.resize(3 * static_cast<size_t>(ntmax), 0);
  V w(2 * static_cast<size_t>(nmax), 0);
  const auto start = std::chrono::steady_clock::now();
  for (const int32_t iz : {3, 0}) {
    Grid h = g;
    int32_t hn = n, hnt = nt;
    const int32_t ld = 3, ix = 1, iy = 1;
    const double tol = 0.001;
    ASSERT_EQ(QX_J_RTR7(h.pt.data(), &ld, &ix, &iy, &iz, &hn, &nmax, h.t.data(), &hnt, &ntmax,
                        &tol, w.data()),
              0);
    EXPECT_EQ(hn, n);
    ASSERT_EQ(hnt, nt);
    // W(1, p) is the new number of the former point p: each former triangle
    // is still there, as a set of vertices.
    auto key = [](int32_t a, int32_t b, int32_t c) {
      V v{a, b, c};
      std::sort(v.begin(), v.end());
      return v;
    };
    std::vector<V> want, got;
    for (int32_t k = 0; k < nt; ++k) {
      const auto nu = [&](int32_t p) { return w[2 * static_cast<size_t>(p - 1)]; };
      want.push_back(key(nu(t0[3 * k]), nu(t0[3 * k + 1]), nu(t0[3 * k + 2])));
      got.push_back(key(h.t[3 * k], h.t[3 * k + 1], h.t[3 * k + 2]));
    }
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << iz;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
}

TEST(ApiTinRepair, WindowedRepairArguments) {
  Grid g(2, 2, 10.0);
  int32_t n = g.n, nmax = g.n, nt = g.nt(), ntmax = nt - 1;
  V w(2 * static_cast<size_t>(nmax), 0);
  int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  double tol = 0.001;
  const V before = g.t;
  EXPECT_EQ(QX_J_RTR7(g.pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, g.t.data(), &nt, &ntmax, &tol,
                      w.data()),
            QX_ARGUMENT_ERROR);
  ntmax = nt;
  g.t[0] = -1;  // marked triangles are not taken
  EXPECT_EQ(QX_J_RTR7(g.pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, g.t.data(), &nt, &ntmax, &tol,
                      w.data()),
            QX_ARGUMENT_ERROR);
  g.t = before;
  EXPECT_EQ(QX_J_RTR7(g.pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, g.t.data(), &nt, &ntmax, &tol,
                      w.data()),
            0);
  EXPECT_EQ(g.t, before);
}

}  // namespace tarvik::test_api_tin_repair
