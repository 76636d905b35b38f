// Regions, areas and volumes between two surfaces through the public header:
// the prism of two planes, a clip to a region, and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "tarvik.h"

namespace {

// A k x k grid of square cells over [0, 10]^2, each cut by a diagonal
// (clockwise triangles), linked by edge matching, with its clockwise outline.
struct Surface {
  std::vector<double> pt;
  std::vector<int32_t> t, nb, ol, out = std::vector<int32_t>(400, 0);
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, nout = 0, ld = 3, ix = 1, iy = 2, iz = 3;
  Surface(int k, double (*z)(double, double), bool other_diagonal) {
    const double h = 10.0 / k;
    for (int j = 0; j <= k; ++j)
      for (int i = 0; i <= k; ++i) pt.insert(pt.end(), {i * h, j * h, z(i * h, j * h)});
    n = (k + 1) * (k + 1);
    nmax = n + 400;
    pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    const auto id = [&](int i, int j) { return j * (k + 1) + i + 1; };
    for (int j = 0; j < k; ++j)
      for (int i = 0; i < k; ++i) {
        const int32_t a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
        if (other_diagonal)
          t.insert(t.end(), {a, c, b, b, c, d});
        else
          t.insert(t.end(), {a, c, d, a, d, b});
      }
    nt = 2 * k * k;
    ntmax = nt + 2000;
    std::map<std::pair<int32_t, int32_t>, int32_t> edge;
    for (int32_t u = 0; u < nt; ++u)
      for (int s = 0; s < 3; ++s) edge[{t[3 * u + (s + 1) % 3], t[3 * u + (s + 2) % 3]}] = u + 1;
    nb.assign(3 * static_cast<size_t>(nt), 0);
    for (int32_t u = 0; u < nt; ++u)
      for (int s = 0; s < 3; ++s) {
        const auto it = edge.find({t[3 * u + (s + 2) % 3], t[3 * u + (s + 1) % 3]});
        if (it != edge.end()) nb[3 * u + s] = it->second;
      }
    t.resize(3 * static_cast<size_t>(ntmax), 0);
    nb.resize(3 * static_cast<size_t>(ntmax), 0);
    // Clockwise: up the left side, along the top, down the right, back.
    for (int j = 0; j <= k; ++j) ol.push_back(id(0, j));
    for (int i = 1; i <= k; ++i) ol.push_back(id(i, k));
    for (int j = k - 1; j >= 0; --j) ol.push_back(id(k, j));
    for (int i = k - 1; i >= 0; --i) ol.push_back(id(i, 0));
    nol = static_cast<int32_t>(ol.size());
  }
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

// A: z = 0 and B: z = x - 4.3 over the square: areas 43 and 57, volumes
// -4.3^2 / 2 x 10 and 5.7^2 / 2 x 10.
TEST(ApiVolumes, PlanarPrism) {
  Call k;
  ASSERT_EQ(k.run(), 0);
  const auto v = k.regions();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0].first, 43.0, 1e-9);
  EXPECT_NEAR(v[0].second, -92.45, 1e-9);
  EXPECT_NEAR(v[1].first, 57.0, 1e-9);
  EXPECT_NEAR(v[1].second, 162.45, 1e-9);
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
