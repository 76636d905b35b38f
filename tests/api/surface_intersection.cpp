// Intersection lines of two surfaces through the public header: two planes
// meeting along a known line, two terrains whose lines lie on both, and the
// argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/terrain.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_surface_intersection {

namespace {

using support::Tin;
using tarvik::f64;
using tarvik::i32;

// What QX_J_CRTR4 leaves of surface 1 and writes.
struct Result {
  std::vector<f64> pt1;
  int32_t n1 = 0, nlines = -1, status = -1;
  std::vector<int32_t> lines, pairs;
};

Result crtr4(const Tin& a, const Tin& b, int32_t room, int32_t cap, double tol) {
  Result r;
  r.n1 = a.npoints();
  const int32_t nmax1 = r.n1 + room, ld = 3, ix = 1, iy = 2, iz = 3;
  r.pt1 = a.pt;
  r.pt1.resize(3 * static_cast<size_t>(nmax1), 0.0);
  r.lines.assign(cap, -5);
  r.pairs.assign(2 * static_cast<size_t>(cap), -5);
  r.status = QX_J_CRTR4(r.pt1.data(), &ld, &ix, &iy, &iz, &r.n1, &nmax1, a.t.data(), &a.nt,
                        b.pt.data(), &ld, &ix, &iy, &iz, b.t.data(), &b.nt, r.lines.data(),
                        &r.nlines, &cap, r.pairs.data(), &tol);
  return r;
}

// The height of a TIN at (x, y) from the barycentric coordinates of a
// triangle holding the point (in long double); false when none holds it.
bool height_at(const Tin& s, f64 x, f64 y, f64& z) {
  for (i32 t = 1; t <= s.nt; ++t) {
    long double px[3], py[3], pz[3];
    for (i32 k = 0; k < 3; ++k) {
      const i32 v = s.T(k + 1, t);
      px[k] = s.pt[3 * (v - 1)];
      py[k] = s.pt[3 * (v - 1) + 1];
      pz[k] = s.pt[3 * (v - 1) + 2];
    }
    const long double d = (py[1] - py[2]) * (px[0] - px[2]) + (px[2] - px[1]) * (py[0] - py[2]);
    const long double l0 = ((py[1] - py[2]) * (x - px[2]) + (px[2] - px[1]) * (y - py[2])) / d;
    const long double l1 = ((py[2] - py[0]) * (x - px[2]) + (px[0] - px[2]) * (y - py[2])) / d;
    const long double l2 = 1.0L - l0 - l1;
    if (l0 < -1e-9L || l1 < -1e-9L || l2 < -1e-9L) continue;
    z = static_cast<f64>(l0 * pz[0] + l1 * pz[1] + l2 * pz[2]);
    return true;
  }
  return false;
}

// The chains of a line list (separated by zeros).
std::vector<std::vector<int32_t>> chains_of(const Result& r) {
  std::vector<std::vector<int32_t>> c(1);
  for (int32_t i = 0; i < r.nlines; ++i) {
    if (r.lines[i] == 0)
      c.emplace_back();
    else
      c.back().push_back(r.lines[i]);
  }
  return c;
}

// Surface 1 flat at 10 on a lattice of 12 m cells, surface 2 the plane
// z = 10 + 0.3 x - 0.2 y - 3.7 on a lattice of 7 m cells, both over the
// square [0, 84]^2: they meet along 0.3 x - 0.2 y = 3.7. The line's points
// are where it crosses an edge of either lattice, worked out here edge by
// edge; it passes no vertex of either (0.3 x - 0.2 y is a multiple of 1.2 or
// 0.7 there) and leaves every vertex at least 0.1 off the other plane.
TEST(SurfaceIntersectionApi, PlanesMeetAlongTheirCommonLine) {
  const auto f = [](f64 x, f64 y) { return 0.3 * x - 0.2 * y - 3.7; };
  const Tin a = support::lattice(7, 7, 0, 0, 12, 0, 21, [](f64, f64) { return 10.0; });
  const Tin b =
      support::lattice(12, 12, 0, 0, 7, 0, 22, [&](f64 x, f64 y) { return 10.0 + f(x, y); });
  // Expected points: the sign changes of f along the edges of both TINs.
  std::vector<std::pair<f64, f64>> expected;
  for (const Tin* s : {&a, &b}) {
    for (i32 t = 1; t <= s->nt; ++t) {
      for (i32 k = 1; k <= 3; ++k) {
        const i32 u = s->T(k, t), v = s->T(k % 3 + 1, t);
        const f64 x1 = s->pt[3 * (u - 1)], y1 = s->pt[3 * (u - 1) + 1];
        const f64 x2 = s->pt[3 * (v - 1)], y2 = s->pt[3 * (v - 1) + 1];
        const f64 f1 = f(x1, y1), f2 = f(x2, y2);
        if ((f1 < 0) == (f2 < 0)) continue;
        const f64 w = f1 / (f1 - f2);
        const f64 x = x1 + w * (x2 - x1), y = y1 + w * (y2 - y1);
        bool seen = false;
        for (const auto& e : expected)
          seen = seen || (std::fabs(e.first - x) < 1e-6 && std::fabs(e.second - y) < 1e-6);
        if (!seen) expected.emplace_back(x, y);
      }
    }
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_GT(expected.size(), 20u);

  const Result r = crtr4(a, b, 1000, 1000, 0.001);
  ASSERT_EQ(r.status, 0);
  const auto c = chains_of(r);
  ASSERT_EQ(c.size(), 1u) << "one line";
  ASSERT_EQ(c[0].size(), expected.size());
  EXPECT_EQ(r.n1 - a.npoints(), static_cast<int32_t>(expected.size()));
  // The line runs from one end to the other: its points in order of x, one
  // way or the other.
  std::vector<int32_t> line = c[0];
  const auto xof = [&](int32_t p) { return r.pt1[3 * (p - 1)]; };
  if (xof(line.front()) > xof(line.back())) std::reverse(line.begin(), line.end());
  for (size_t i = 0; i < line.size(); ++i) {
    const int32_t p = line[i];
    ASSERT_GT(p, a.npoints()) << "only new points";
    EXPECT_NEAR(r.pt1[3 * (p - 1)], expected[i].first, 1e-9) << i;
    EXPECT_NEAR(r.pt1[3 * (p - 1) + 1], expected[i].second, 1e-9) << i;
    EXPECT_NEAR(r.pt1[3 * (p - 1) + 2], 10.0, 1e-9) << i;
  }
}

// Two rolling terrains over overlapping lattices: every point of every line
// has, within the 0.001 by which a vertex next to the other plane counts as
// off it, one height on both surfaces, and so has the middle of every step
// (a step runs inside one triangle of each, up to the 0.001 merging).
TEST(SurfaceIntersectionApi, TerrainLinesLieOnBothSurfaces) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const Tin a = support::lattice(30, 26, 0, 0, 4, 0.25, seed, [](f64 x, f64 y) {
      return 5.0 * std::sin(x / 11.0) * std::cos(y / 9.0) + 0.05 * x;
    });
    const Tin b = support::lattice(25, 29, 3, -2, 4.5, 0.25, seed + 10, [](f64 x, f64 y) {
      return 3.0 * std::cos(x / 8.0 + y / 13.0) + 0.02 * y;
    });
    const Result r = crtr4(a, b, 20000, 20000, 0.001);
    ASSERT_EQ(r.status, 0) << seed;
    ASSERT_GT(r.nlines, 100) << seed;
    for (const auto& line : chains_of(r)) {
      ASSERT_GE(line.size(), 2u) << seed;
      for (size_t i = 0; i < line.size(); ++i) {
        const int32_t p = line[i];
        ASSERT_GT(p, a.npoints());
        ASSERT_LE(p, r.n1);
        const f64 x = r.pt1[3 * (p - 1)], y = r.pt1[3 * (p - 1) + 1], z = r.pt1[3 * (p - 1) + 2];
        f64 za = 0, zb = 0;
        ASSERT_TRUE(height_at(a, x, y, za) && height_at(b, x, y, zb)) << x << " " << y;
        EXPECT_NEAR(z, za, 1e-9) << seed << " point " << p;
        EXPECT_NEAR(z, zb, 0.0011) << seed << " point " << p;
        if (i == 0) continue;
        const int32_t q = line[i - 1];
        ASSERT_NE(p, q) << "no step of length 0";
        const f64 mx = 0.5 * (x + r.pt1[3 * (q - 1)]), my = 0.5 * (y + r.pt1[3 * (q - 1) + 1]);
        ASSERT_TRUE(height_at(a, mx, my, za) && height_at(b, mx, my, zb));
        EXPECT_NEAR(za, zb, 0.005) << seed << " step " << q << "-" << p;
      }
    }
  }
}

TEST(SurfaceIntersectionApi, ArgumentsThatCannotIndexTheTablesAreRefused) {
  const Tin a = support::lattice(2, 2, 0, 0, 10, 0, 5, [](f64, f64) { return 0.0; });
  const Tin b = support::lattice(2, 2, 0, 0, 10, 0, 6, [](f64 x, f64) { return x - 5.5; });
  struct Case {
    const char* what;
    int32_t ld1, ix1, iz1, n1, nmax1, ld2, iz2, bad1, bad2;
  };
  const int32_t n = a.npoints();
  const Case cases[] = {
      {"ld1 0", 0, 1, 3, n, n + 50, 3, 3, 1, 1},
      {"ix1 past ld1", 3, 4, 3, n, n + 50, 3, 3, 1, 1},
      {"no z row in 1", 3, 1, 0, n, n + 50, 3, 3, 1, 1},
      {"n1 past nmax1", 3, 1, 3, n, n - 1, 3, 3, 1, 1},
      {"n1 negative", 3, 1, 3, -1, n + 50, 3, 3, 1, 1},
      {"t1 vertex past n1", 3, 1, 3, n, n + 50, 3, 3, n + 1, 1},
      {"t1 vertex 0", 3, 1, 3, n, n + 50, 3, 3, 0, 1},
      {"t1 deleted", 3, 1, 3, n, n + 50, 3, 3, -1, 1},
      {"ld2 0", 3, 1, 3, n, n + 50, 0, 3, 1, 1},
      {"iz2 past ld2", 3, 1, 3, n, n + 50, 3, 4, 1, 1},
      {"t2 vertex 0", 3, 1, 3, n, n + 50, 3, 3, 1, 0},
      {"t2 deleted", 3, 1, 3, n, n + 50, 3, 3, 1, -2},
  };
  for (const Case& c : cases) {
    std::vector<f64> pt1 = a.pt;
    pt1.resize(3 * static_cast<size_t>(n + 50), 0.0);
    const std::vector<f64> before = pt1;
    std::vector<int32_t> t1 = a.t, t2 = b.t;
    t1[4] = c.bad1;  // vertex 2 of triangle 2
    t2[4] = c.bad2;
    if (c.bad1 < 0) t1[3] = c.bad1;  // a negated first vertex
    if (c.bad2 < 0) t2[3] = c.bad2;
    std::vector<int32_t> lines(100, -5), pairs(200, -5);
    int32_t n1 = c.n1, nlines = -5;
    const int32_t iy = 2, ix2 = 1, iy2 = 2, cap = 100;
    const double tol = 0.001;
    EXPECT_EQ(QX_J_CRTR4(pt1.data(), &c.ld1, &c.ix1, &iy, &c.iz1, &n1, &c.nmax1, t1.data(), &a.nt,
                         b.pt.data(), &c.ld2, &ix2, &iy2, &c.iz2, t2.data(), &b.nt, lines.data(),
                         &nlines, &cap, pairs.data(), &tol),
              QX_ARGUMENT_ERROR)
        << c.what;
    EXPECT_EQ(n1, c.n1) << c.what;
    EXPECT_EQ(nlines, -5) << c.what;
    EXPECT_EQ(pt1, before) << c.what;
  }
  // The same tables as they are: the line x = 5.5 over the two rows.
  const Result r = crtr4(a, b, 50, 100, 0.001);
  EXPECT_EQ(r.status, 0);
  EXPECT_GE(r.nlines, 3);
}

}  // namespace

}  // namespace tarvik::test_api_surface_intersection
