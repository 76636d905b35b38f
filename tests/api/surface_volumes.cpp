// Regions, areas and volumes between two surfaces through the public header:
// the prism of two planes, a clip to a region, nested intersection rings and
// the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "support/grid_surface.hpp"
#include "tarvik.h"

namespace tarvik::test_api_surface_volumes {

namespace {

// A k x k grid over [0, 10]^2 with its clockwise outline and room to grow.
struct Surface : support::GridSurface {
  std::vector<int32_t> out = std::vector<int32_t>(400, 0);
  int32_t nout = 0;
  Surface(int k, double (*z)(double, double), bool other_diagonal)
      : GridSurface(k, z, other_diagonal, 3, 400, 2000) {}
};

double flat(double, double) { return 0.0; }
double ramp(double x, double) { return x - 4.3; }

struct Call {
  Surface a{4, flat, false}, b{5, ramp, true};
  std::vector<int32_t> c = std::vector<int32_t>(200), scratch = std::vector<int32_t>(10),
                       pa = std::vector<int32_t>(2 * 2100), pb = std::vector<int32_t>(2 * 2100);
  std::vector<int32_t> rl = std::vector<int32_t>(500), rt = std::vector<int32_t>(2 * 50),
                       il = std::vector<int32_t>(500);
  std::vector<double> av = std::vector<double>(2 * 50, 0.0), r;
  int32_t unused = 0, cap = 2000, ncol = 0, capoa = 400, capob = 400, nrl = 0, caprl = 500, nr = 0,
          caprt = 50, nil = 0;
  double tol = 0.001;
  int32_t run() {
    return QX_JJ_BR30(a.pt.data(), &a.ld, &a.ix, &a.iy, &a.iz, &a.n, &a.nmax, &unused, a.t.data(),
                      a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &unused, b.pt.data(),
                      &b.ld, &b.ix, &b.iy, &b.iz, &b.n, &b.nmax, c.data(), b.t.data(), b.nb.data(),
                      &b.nt, &b.ntmax, b.ol.data(), &b.nol, &unused, &tol, scratch.data(),
                      pa.data(), &cap, pb.data(), &unused, r.data(), &ncol, a.out.data(), &a.nout,
                      &capoa, b.out.data(), &b.nout, &capob, rl.data(), &nrl, &caprl, rt.data(),
                      &nr, &caprt, av.data(), il.data(), &nil);
  }
  // (area, volume) of the regions, ascending by area.
  std::vector<std::pair<double, double>> regions() const {
    std::vector<std::pair<double, double>> v;
    for (int32_t k = 0; k < nr; ++k) v.push_back({av[2 * k], av[2 * k + 1]});
    std::sort(v.begin(), v.end());
    return v;
  }
};

// The two regions of the prism: areas and volumes.
void expect_prism_regions(const std::vector<std::pair<double, double>>& v) {
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0].first, 43.0, 1e-9);
  EXPECT_NEAR(v[0].second, -92.45, 1e-9);
  EXPECT_NEAR(v[1].first, 57.0, 1e-9);
  EXPECT_NEAR(v[1].second, 162.45, 1e-9);
}

// A: z = 0 and B: z = x - 4.3 over the square: areas 43 and 57, volumes
// -4.3^2 / 2 x 10 and 5.7^2 / 2 x 10.
TEST(ApiVolumes, PlanarPrism) {
  Call k;
  ASSERT_EQ(k.run(), 0);
  expect_prism_regions(k.regions());
  for (int32_t i = 0; i < k.nil; ++i)
    if (k.il[i] != 0) {
      EXPECT_NEAR(k.b.pt[3 * (k.il[i] - 1)], 4.3, 1e-9);
    }
}

// Clipped to [2, 8] x [1, 9]: the line divides it into 2.3 x 8 and 3.7 x 8,
// volumes -(2.3^2 / 2) x 8 and (3.7^2 / 2) x 8.
TEST(ApiVolumes, ClippedToARegion) {
  Call k;
  k.r = {2, 1, 2, 9, 8, 9, 8, 1, -999998.0, 0};
  k.ncol = 5;
  ASSERT_EQ(k.run(), 0);
  const auto v = k.regions();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0].first, 18.4, 1e-9);
  EXPECT_NEAR(v[0].second, -2.3 * 2.3 / 2 * 8, 1e-9);
  EXPECT_NEAR(v[1].first, 29.6, 1e-9);
  EXPECT_NEAR(v[1].second, 3.7 * 3.7 / 2 * 8, 1e-9);
}

// A triangle capacity of A above 2^30: the region grouping gets twice that
// room in A's pair list, which must not wrap round. The regions are those of
// the prism above.
TEST(ApiVolumes, TriangleCapacityAboveTwoToThe30) {
  Call k;
  k.a.ntmax = (1 << 30) + 1;
  ASSERT_EQ(k.run(), 0);
  expect_prism_regions(k.regions());
}

// B: z = (r - 1.5)(r - 3.2) about (5, 5) on a 40 x 40 grid, A: z = 0. The
// intersection line is two nested circles: B is above inside r = 1.5,
// below in the ring out to 3.2 and above outside it. The inner circle's
// counter-clockwise copy is a hole of the ring region and lies inside the
// outer region's hole too, so the regrouped list outgrows the rings: every
// region must still lie within the nrl entries returned. Areas: pi 1.5^2,
// pi (3.2^2 - 1.5^2) and the rest of 100, to the grid's cut of the circles;
// volumes: 2 pi times the integral of (r - 1.5)(r - 3.2) r over each range
// of r, and all three together the volume under B's grid surface, which
// inserting points on its planes leaves exactly as it was.
TEST(ApiVolumes, NestedRingsLieWithinTheRegionList) {
  const auto ripple = [](double x, double y) {
    const double r = std::hypot(x - 5.0, y - 5.0);
    return (r - 1.5) * (r - 3.2);
  };
  struct Big : support::GridSurface {
    std::vector<int32_t> out = std::vector<int32_t>(4000, 0);
    int32_t nout = 0;
    Big(int k, double (*z)(double, double), bool d) : GridSurface(k, z, d, 3, 4000, 20000) {}
  };
  Big a{2, flat, false}, b{40, +ripple, true};
  double under_b = 0.0;  // the volume under B's grid: area x mean height
  for (int32_t k = 1; k <= b.nt; ++k) {
    const int32_t p = b.T(1, k), q = b.T(2, k), s = b.T(3, k);
    const double area =
        0.5 * std::fabs((b.x(q) - b.x(p)) * (b.y(s) - b.y(p)) - (b.x(s) - b.x(p)) * (b.y(q) - b.y(p)));
    under_b += area * (b.z(p) + b.z(q) + b.z(s)) / 3.0;
  }
  std::vector<int32_t> c(10), scratch(10), pa(2 * 22000), pb(2 * 22000), rl(5000), rt(2 * 50),
      il(5000);
  std::vector<double> av(2 * 50), r;
  int32_t unused = 0, cap = 10, ncol = 0, capoa = 4000, capob = 4000, nrl = 0, caprl = 5000,
          nr = 0, caprt = 50, nil = 0;
  const double tol = 0.001;
  ASSERT_EQ(QX_JJ_BR30(a.pt.data(), &a.ld, &a.ix, &a.iy, &a.iz, &a.n, &a.nmax, &unused,
                       a.t.data(), a.nb.data(), &a.nt, &a.ntmax, a.ol.data(), &a.nol, &unused,
                       b.pt.data(), &b.ld, &b.ix, &b.iy, &b.iz, &b.n, &b.nmax, c.data(),
                       b.t.data(), b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &unused,
                       &tol, scratch.data(), pa.data(), &cap, pb.data(), &unused, r.data(), &ncol,
                       a.out.data(), &a.nout, &capoa, b.out.data(), &b.nout, &capob, rl.data(),
                       &nrl, &caprl, rt.data(), &nr, &caprt, av.data(), il.data(), &nil),
            0);
  ASSERT_EQ(nr, 3);
  std::vector<std::pair<double, double>> v;
  for (int32_t k = 0; k < nr; ++k) {
    EXPECT_GE(rt[2 * k], 1);
    EXPECT_LE(rt[2 * k + 1], nrl) << "region " << k + 1;
    v.push_back({av[2 * k], av[2 * k + 1]});
  }
  std::sort(v.begin(), v.end());
  const double pi = std::acos(-1.0);
  const auto integral = [](double r) {  // of (r^3 - 4.7 r^2 + 4.8 r)
    return r * r * r * r / 4.0 - 4.7 * r * r * r / 3.0 + 2.4 * r * r;
  };
  EXPECT_NEAR(v[0].first, pi * 1.5 * 1.5, 0.1);
  EXPECT_NEAR(v[0].second, 2.0 * pi * integral(1.5), 0.2);
  EXPECT_NEAR(v[1].first, pi * (3.2 * 3.2 - 1.5 * 1.5), 0.3);
  EXPECT_NEAR(v[1].second, 2.0 * pi * (integral(3.2) - integral(1.5)), 0.4);
  EXPECT_NEAR(v[2].first, 100.0 - pi * 3.2 * 3.2, 0.3);
  EXPECT_GT(v[2].second, 0.0);
  EXPECT_NEAR(v[0].first + v[1].first + v[2].first, 100.0, 1e-9);
  EXPECT_NEAR(v[0].second + v[1].second + v[2].second, under_b, 1e-9);
  // The listed rings are closed: each run between zeros starts and ends at
  // one point.
  for (int32_t k = 0, start = 0; k <= nrl; ++k) {
    if (k < nrl && rl[k] != 0) continue;
    if (k > start) {
      EXPECT_EQ(rl[start], rl[k - 1]) << "ring at " << start + 1;
    }
    start = k + 1;
  }
}

TEST(ApiVolumes, ArgumentErrors) {
  struct Case {
    const char* name;
    void (*set)(Call&);
  };
  const Case cases[] = {
      {"A's lda", [](Call& k) { k.a.ld = 2; }},
      {"A's z row missing", [](Call& k) { k.a.iz = 0; }},
      {"A's count above capacity", [](Call& k) { k.a.n = k.a.nmax + 1; }},
      {"A's triangle count", [](Call& k) { k.a.nt = k.a.ntmax + 1; }},
      {"a vertex past A's points", [](Call& k) { k.a.t[0] = k.a.n + 1; }},
      {"a link past B's triangles", [](Call& k) { k.b.nb[0] = k.b.nt + 1; }},
      {"B's outline entry", [](Call& k) { k.b.ol[0] = k.b.n + 1; }},
      {"negative clip capacity", [](Call& k) { k.cap = -1; }},
      {"negative polyline count", [](Call& k) { k.ncol = -1; }},
      {"negative region table capacity", [](Call& k) { k.caprt = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call k;
    c.set(k);
    const std::vector<int32_t> t = k.a.t;
    EXPECT_EQ(k.run(), QX_ARGUMENT_ERROR);
    EXPECT_EQ(k.a.t, t);
    EXPECT_EQ(k.nr, 0);
  }
}

}  // namespace

}  // namespace tarvik::test_api_surface_volumes
