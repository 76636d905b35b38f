// Regions, areas and volumes between two surfaces by the difference of
// their heights, through the public header: two crossing planes on
// different grids, the difference of two planes exact at every vertex and
// its integral split at the true zero line, identical surfaces, the snap of
// small differences to zero, the prism volume of mode 1, a clip, a full
// triangle table, and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "support/grid_surface.hpp"
#include "support/surfaces.hpp"
#include "tarvik.h"

namespace tarvik::test_api_surface_difference {

namespace {

using Plane = double (*)(double, double);

// A k x k grid over [0, 10]^2 with its clockwise outline and room to grow;
// row 4 of the point table is free for the difference.
struct Surface : support::GridSurface {
  std::vector<int32_t> out = std::vector<int32_t>(400, 0);
  int32_t nout = 0, id = 4;
  Surface(int k, Plane z, bool other_diagonal)
      : GridSurface(k, z, other_diagonal, 4, 600, 3000, 400) {}
  double d(int32_t v) const { return row(4, v); }
};

double flat(double, double) { return 0.0; }
double ramp(double x, double) { return x - 5.3; }
double plane_a(double x, double y) { return 0.1 * x + 0.2 * y + 1.0; }
double plane_b(double x, double y) { return -0.3 * x + 0.05 * y + 4.0; }

struct Call {
  Surface a, b;
  std::vector<int8_t> fla;
  std::vector<int32_t> scratch = std::vector<int32_t>(8000), outline = std::vector<int32_t>(8000),
                       work = std::vector<int32_t>(2 * 8000),
                       pairs = std::vector<int32_t>(2 * 2 * 8000);
  std::vector<int32_t> rl = std::vector<int32_t>(2000), rt = std::vector<int32_t>(2 * 50),
                       zl = std::vector<int32_t>(2000);
  std::vector<double> rv = std::vector<double>(3 * 50, 0.0), r;
  int32_t unused = 0, cap = 8000, ncol = 0, capoa = 400, capob = 400, nrl = 0, caprl = 2000, nr = 0,
          caprt = 50, nzl = 0, mode = 1;
  double tol = 0.001;
  Call(int ka, Plane za, bool da, int kb, Plane zb, bool db) : a(ka, za, da), b(kb, zb, db) {
    fla.assign(static_cast<size_t>(a.nmax), 0);
  }
  int32_t run() {
    return QX_JJ_BR03(a.pt.data(), &a.ld, &a.ix, &a.iy, &a.iz, &a.n, &a.nmax, fla.data(),
                      a.t.data(), a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &unused,
                      b.pt.data(), &b.ld, &b.ix, &b.iy, &b.iz, &b.id, &b.n, &b.nmax, scratch.data(),
                      b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &b.olcap, &tol,
                      outline.data(), work.data(), &cap, pairs.data(), &unused, r.data(), &ncol,
                      a.out.data(), &a.nout, &capoa, b.out.data(), &b.nout, &capob, rl.data(), &nrl,
                      &caprl, rt.data(), &nr, &caprt, rv.data(), zl.data(), &nzl, &mode);
  }
  // (area, mode volume, prism volume) of the regions, ascending by prism volume.
  std::vector<std::vector<double>> regions() const {
    std::vector<std::vector<double>> v;
    for (int32_t k = 0; k < nr; ++k) v.push_back({rv[3 * k], rv[3 * k + 1], rv[3 * k + 2]});
    std::sort(v.begin(), v.end(), [](const auto& p, const auto& q) { return p[2] < q[2]; });
    return v;
  }
};

// Every triangle of B clockwise, linked to the triangle across each edge.
void expect_linked(const Surface& s) {
  std::map<std::pair<int32_t, int32_t>, int32_t> edge;
  for (int32_t u = 1; u <= s.nt; ++u)
    for (int k = 1; k <= 3; ++k) {
      ASSERT_GT(s.T(k, u), 0);
      edge[{s.T(k % 3 + 1, u), s.T((k + 1) % 3 + 1, u)}] = u;
    }
  for (int32_t u = 1; u <= s.nt; ++u) {
    const int32_t a = s.T(1, u), b = s.T(2, u), c = s.T(3, u);
    EXPECT_LT((s.x(b) - s.x(a)) * (s.y(c) - s.y(a)) - (s.y(b) - s.y(a)) * (s.x(c) - s.x(a)), 0.0);
    for (int k = 1; k <= 3; ++k) {
      const auto it = edge.find({s.T((k + 1) % 3 + 1, u), s.T(k % 3 + 1, u)});
      EXPECT_EQ(s.NB(k, u), it == edge.end() ? 0 : it->second);
    }
  }
}

// The two regions of the crossing planes: areas and mode-2 volumes.
void expect_crossing_regions(const std::vector<std::vector<double>>& v) {
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0][0], 53.0, 1e-9);
  EXPECT_NEAR(v[0][2], -140.45, 1e-9);
  EXPECT_NEAR(v[1][0], 47.0, 1e-9);
  EXPECT_NEAR(v[1][2], 110.45, 1e-9);
}

// A: z = 0 on a 4 x 4 grid, B: z = x - 5.3 on a 5 x 5 grid with the other
// diagonal. The regions meet on x = 5.3: areas 53 and 47, prism volumes
// -5.3^2 / 2 x 10 and 4.7^2 / 2 x 10; mode 1 repeats them.
TEST(ApiDifference, CrossingPlanesSplitOnTheirMeetingLine) {
  Call k(4, flat, false, 5, ramp, true);
  ASSERT_EQ(k.run(), 0);
  const auto v = k.regions();
  expect_crossing_regions(v);
  ASSERT_EQ(v.size(), 2u);
  for (const auto& r : v) EXPECT_EQ(r[1], r[2]);
  // The zero line runs along x = 5.3 from y = 0 to y = 10, at height 0.
  ASSERT_GT(k.nzl, 1);
  double ymin = 1e9, ymax = -1e9;
  for (int32_t i = 0; i < k.nzl; ++i) {
    const int32_t p = k.zl[i];
    if (p == 0) continue;
    EXPECT_NEAR(k.b.x(p), 5.3, 1e-9);
    EXPECT_EQ(k.b.d(p), 0.0);
    EXPECT_NEAR(k.b.z(p), 0.0, 1e-9);
    ymin = std::min(ymin, k.b.y(p)), ymax = std::max(ymax, k.b.y(p));
  }
  EXPECT_NEAR(ymin, 0.0, 1e-9);
  EXPECT_NEAR(ymax, 10.0, 1e-9);
  expect_linked(k.b);
}

// The signed area of a polygon and the integral of a linear function over
// it (area times the value at the centroid).
double integral(const support::Polygon& p, double (*f)(double, double), double* area) {
  double s = 0.0, cx = 0.0, cy = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    const double w = a.first * b.second - b.first * a.second;
    s += w, cx += (a.first + b.first) * w, cy += (a.second + b.second) * w;
  }
  if (s == 0.0) {
    *area = 0.0;
    return 0.0;
  }
  cx /= 3.0 * s, cy /= 3.0 * s;
  *area = std::fabs(s) / 2.0;
  return *area * f(cx, cy);
}
double diff_ab(double x, double y) { return plane_b(x, y) - plane_a(x, y); }

// Two planes on different grids: at every vertex of B the difference is B -
// A exactly, the zero-line points lie on the planes' meeting line, and the
// regions above and below hold the integral of B - A on each side of it
// (the square cut by 0.4 x + 0.15 y = 3, clipped here).
TEST(ApiDifference, PlanesAreExactAtEveryVertex) {
  for (const int32_t mode : {1, 0}) {
    SCOPED_TRACE(mode);
    Call k(6, plane_a, true, 5, plane_b, false);
    k.mode = mode;
    ASSERT_EQ(k.run(), 0);
    for (int32_t v = 1; v <= k.b.n; ++v)
      EXPECT_NEAR(k.b.d(v),
                  std::fabs(diff_ab(k.b.x(v), k.b.y(v))) < 0.01 ? 0.0 : diff_ab(k.b.x(v), k.b.y(v)),
                  1e-12)
          << v;
    for (int32_t i = 0; i < k.nzl; ++i)
      if (k.zl[i] != 0) {
        EXPECT_NEAR(diff_ab(k.b.x(k.zl[i]), k.b.y(k.zl[i])), 0.0, 1e-12);
      }
    const support::Polygon square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // B above A where 3 - 0.4 x - 0.15 y > 0: left of the line, taken
    // counter-clockwise as the clip polygon (through far points on it).
    const support::Polygon above = {
        {-100, -100}, {(3 + 15) / 0.4, -100}, {(3 - 15) / 0.4, 100}, {-100, 100}};
    const support::Polygon below = {
        {(3 + 15) / 0.4, -100}, {200, -100}, {200, 100}, {(3 - 15) / 0.4, 100}};
    double area_up = 0.0, area_down = 0.0;
    const double up = integral(support::clip_convex(square, above), diff_ab, &area_up);
    const double down = integral(support::clip_convex(square, below), diff_ab, &area_down);
    const auto v = k.regions();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0][0], area_down, 1e-9);
    EXPECT_NEAR(v[0][2], down, 1e-9);
    EXPECT_NEAR(v[1][0], area_up, 1e-9);
    EXPECT_NEAR(v[1][2], up, 1e-9);
    EXPECT_NEAR(up + down, 25.0, 1e-9);
  }
}

// Identical surfaces: every difference 0, one region on A (B's outline
// ring, area 100) with both volumes 0 in every mode (the most negative mode
// lets every zero vertex in), no zero line.
TEST(ApiDifference, IdenticalSurfaces) {
  for (const int32_t mode : {1, 0, 2, -5, INT32_MIN}) {
    SCOPED_TRACE(mode);
    Call k(5, plane_a, false, 5, plane_a, false);
    k.mode = mode;
    ASSERT_EQ(k.run(), 0);
    ASSERT_EQ(k.nr, 1);
    EXPECT_NEAR(k.rv[0], 100.0, 1e-9);
    EXPECT_EQ(k.rv[1], 0.0);
    EXPECT_EQ(k.rv[2], 0.0);
    EXPECT_EQ(k.nzl, 0);
  }
}

// B a constant height above A: 0.009 is snapped to 0 (B on A), 0.011 is
// not (B above A: volume 1.1); no zero line either way.
TEST(ApiDifference, SmallDifferencesSnapToZero) {
  static double lift = 0.0;
  const struct { double lift, volume; } cases[] = {{0.009, 0.0}, {0.011, 1.1}, {-0.011, -1.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lift);
    lift = c.lift;
    Call k(
        4, flat, false, 5, [](double, double) { return lift; }, true);
    ASSERT_EQ(k.run(), 0);
    ASSERT_EQ(k.nr, 1);
    EXPECT_NEAR(k.rv[0], 100.0, 1e-9);
    EXPECT_NEAR(k.rv[2], c.volume, 1e-12);
    EXPECT_EQ(k.nzl, 0);
  }
}

// Clipped to [2, 8] x [1, 9]: the line x = 5.3 divides it into 3.3 x 8 and
// 2.7 x 8, prism volumes -(3.3^2 / 2) x 8 and (2.7^2 / 2) x 8.
TEST(ApiDifference, ClippedToARegion) {
  Call k(4, flat, false, 5, ramp, true);
  k.r = {2, 1, 2, 9, 8, 9, 8, 1, -999998.0, 0};
  k.ncol = 5;
  ASSERT_EQ(k.run(), 0);
  const auto v = k.regions();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0][0], 26.4, 1e-9);
  EXPECT_NEAR(v[0][2], -3.3 * 3.3 / 2 * 8, 1e-9);
  EXPECT_NEAR(v[1][0], 21.6, 1e-9);
  EXPECT_NEAR(v[1][2], 2.7 * 2.7 / 2 * 8, 1e-9);
}

// B's outline is a closed ring even when its first edge is shorter than
// the tolerance. On a 2 x 2 grid (spacing 5) point 4, (0, 5), moves to
// (0, 0.0005): B's outline runs clockwise from point 1, 1 4 7 8 9 6 3 2 1,
// and its first edge 1-4 is of zero length within tol 0.001. The zero-length
// edge loses its first entry, 1; the ring closes again on 4, and point 1,
// within tol of 4, is not inserted on the new edge 2-4: 4 7 8 9 6 3 2 4.
// A is the same flat surface, so its vertices meet B's and add nothing; the
// one region covers the whole square.
TEST(ApiDifference, OutlineWhoseFirstEdgeIsOfZeroLengthStaysClosed) {
  for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    Call k(2, flat, false, 2, flat, false);
    for (Surface* s : {&k.a, &k.b}) {
      s->points().y(4) = 0.0005;
      for (int32_t v = 1; v <= s->n; ++v) {
        s->points().x(v) += ox;
        s->points().y(v) += oy;
      }
    }
    ASSERT_EQ(k.run(), 0);
    EXPECT_EQ(std::vector<int32_t>(k.b.ol.begin(), k.b.ol.begin() + k.b.nol),
              (std::vector<int32_t>{4, 7, 8, 9, 6, 3, 2, 4}));
    ASSERT_EQ(k.nr, 1);
    EXPECT_NEAR(k.rv[0], 100.0, 1e-6);
  }
}

// No room in B's triangle table for A's vertices: status 2 with B's count
// that of the last complete insertion (not negative) and valid links.
TEST(ApiDifference, FullTriangleTableKeepsTheCount) {
  Call k(4, flat, false, 5, ramp, true);
  k.b.ntmax = k.b.nt + 3;
  ASSERT_EQ(k.run(), 2);
  EXPECT_GE(k.b.nt, 50);
  EXPECT_LE(k.b.nt, k.b.ntmax);
  expect_linked(k.b);
}

// A work capacity above 2^30: the merge pairs get twice that room and the
// links rebuilt from them twice again, which must not wrap round. The
// regions are those of the crossing planes above.
TEST(ApiDifference, WorkCapacityAboveTwoToThe30) {
  Call k(4, flat, false, 5, ramp, true);
  k.cap = (1 << 30) + 1;
  ASSERT_EQ(k.run(), 0);
  expect_crossing_regions(k.regions());
}

// Surfaces without triangles: 0 and no regions.
TEST(ApiDifference, EmptySurface) {
  Call k(4, flat, false, 5, ramp, true);
  k.b.nt = 0;
  k.nr = 7, k.nrl = 7;
  ASSERT_EQ(k.run(), 0);
  EXPECT_EQ(k.nr, 0);
  EXPECT_EQ(k.nrl, 0);
}

TEST(ApiDifference, ArgumentErrors) {
  struct Case {
    const char* name;
    void (*set)(Call&);
  };
  const Case cases[] = {
      {"A's z row missing", [](Call& k) { k.a.iz = 0; }},
      {"the difference row is B's z row", [](Call& k) { k.b.id = 3; }},
      {"the difference row past lda", [](Call& k) { k.b.id = 5; }},
      {"B's count above capacity", [](Call& k) { k.b.n = k.b.nmax + 1; }},
      {"a vertex past B's points", [](Call& k) { k.b.t[0] = k.b.n + 1; }},
      {"a link past A's triangles", [](Call& k) { k.a.nb[0] = k.a.nt + 1; }},
      {"B's outline longer than its capacity", [](Call& k) { k.b.olcap = k.b.nol - 1; }},
      {"negative capacity", [](Call& k) { k.cap = -1; }},
      {"negative region list capacity", [](Call& k) { k.caprl = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call k(4, flat, false, 5, ramp, true);
    c.set(k);
    const std::vector<int32_t> t = k.b.t;
    EXPECT_EQ(k.run(), QX_ARGUMENT_ERROR);
    EXPECT_EQ(k.b.t, t);
    EXPECT_EQ(k.nr, 0);
  }
}

}  // namespace

}  // namespace tarvik::test_api_surface_difference
