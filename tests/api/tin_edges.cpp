// Trimming long edges, the nearest border triangle and forcing an edge by
// swaps, through the public header.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_tin_edges {

namespace {

using V = std::vector<int32_t>;
const int32_t kLd = 2, kIx = 1, kIy = 2;

// A random TIN from QX_J_TRP without boundary.
struct Tin {
  std::vector<double> pt;
  V t, nb;
  int32_t n = 0, nt = 0;
  support::TinView view() const { return {pt.data(), kLd, kIx, kIy, t.data(), nb.data(), nt}; }
  double len(int32_t a, int32_t b) const {
    return std::hypot(pt[2 * (a - 1)] - pt[2 * (b - 1)], pt[2 * (a - 1) + 1] - pt[2 * (b - 1) + 1]);
  }
};

// The TIN of QX_J_TRP over the points xy (x, y, x, y, ...), without
// boundary (nbnd 0) or of their convex hull (nbnd -1).
Tin tin_of(const std::vector<double>& xy, int32_t nbnd = 0, double tol = 0.0001) {
  Tin g;
  g.pt = xy;
  const int32_t n = static_cast<int32_t>(xy.size() / 2);
  g.n = n;
  int32_t nmax = n + 4, ntmax = 3 * nmax, bndmax = 2 * n + 10, ld = kLd, ix = kIx, iy = kIy;
  g.pt.resize(2 * nmax, 0.0);
  std::vector<int8_t> fl(nmax, 0);
  g.t.assign(3 * ntmax, 0);
  g.nb.assign(3 * ntmax, 0);
  V bnd(bndmax), pw(2 * bndmax);
  EXPECT_EQ(QX_J_TRP(g.pt.data(), &ld, &ix, &iy, &g.n, &nmax, fl.data(), g.t.data(), g.nb.data(),
                     &g.nt, &ntmax, bnd.data(), &nbnd, &bndmax, pw.data(), &tol),
            0);
  return g;
}

Tin random_tin(int32_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  std::vector<double> xy;
  for (int32_t i = 0; i < n; ++i) xy.insert(xy.end(), {u(gen), u(gen)});
  return tin_of(xy);
}

// Mode 1 keeps exactly the triangles none of whose edges is longer than L.
TEST(ApiTinEdges, TrimKeepsExactlyTheTrianglesWithoutLongEdges) {
  const Tin g = random_tin(300, 71);
  for (double L : {4.0, 6.0, 9.0}) {
    Tin h = g;
    int32_t ld = kLd, ix = kIx, iy = kIy, nbnd = 0, bndmax = 2000, mode = 1;
    V bnd(bndmax), pw(2 * bndmax);
    ASSERT_EQ(QX_JZ_TRIG(h.pt.data(), &ld, &ix, &iy, h.t.data(), h.nb.data(), &h.nt, &L, bnd.data(),
                         &nbnd, &bndmax, pw.data(), &mode),
              0);
    std::multiset<std::vector<int32_t>> want, got;
    for (int32_t j = 0; j < g.nt; ++j) {
      const int32_t a = g.t[3 * j], b = g.t[3 * j + 1], c = g.t[3 * j + 2];
      if (g.len(a, b) <= L && g.len(b, c) <= L && g.len(c, a) <= L) want.insert({a, b, c});
    }
    for (int32_t j = 0; j < h.nt; ++j) {
      // Compare the triples as the table holds them, turned to start at the
      // same vertex as the original column they came from.
      std::vector<int32_t> v = {h.t[3 * j], h.t[3 * j + 1], h.t[3 * j + 2]};
      got.insert(v);
    }
    EXPECT_EQ(got, want) << L;
    EXPECT_TRUE(support::valid_tin(h.view()));
    EXPECT_TRUE(support::outline_matches(h.view(), bnd.data(), nbnd));
  }
}

TEST(ApiTinEdges, NearestBorderTriangle) {
  const Tin g = random_tin(100, 72);
  int32_t ld = kLd, ix = kIx, iy = kIy, nt = g.nt;
  // Inside: a positive triangle holding the point (checked by area signs).
  double x = 50, y = 50;
  const int32_t t = QX_JZ_NTR(g.pt.data(), &ld, &ix, &iy, g.t.data(), g.nb.data(), &nt, &x, &y);
  ASSERT_GT(t, 0);
  auto side = [&](int32_t a, int32_t b) {
    return (g.pt[2 * (b - 1)] - g.pt[2 * (a - 1)]) * (y - g.pt[2 * (a - 1) + 1]) -
           (g.pt[2 * (b - 1) + 1] - g.pt[2 * (a - 1) + 1]) * (x - g.pt[2 * (a - 1)]);
  };
  const int32_t a = g.t[3 * (t - 1)], b = g.t[3 * (t - 1) + 1], c = g.t[3 * (t - 1) + 2];
  EXPECT_LE(side(a, b), 0);
  EXPECT_LE(side(b, c), 0);
  EXPECT_LE(side(c, a), 0);
  // Far outside: a border triangle, negated.
  x = 1000;
  const int32_t u = QX_JZ_NTR(g.pt.data(), &ld, &ix, &iy, g.t.data(), g.nb.data(), &nt, &x, &y);
  ASSERT_LT(u, 0);
  const int32_t* nbr = &g.nb[3 * (-u - 1)];
  EXPECT_TRUE(nbr[0] == 0 || nbr[1] == 0 || nbr[2] == 0);
  // A live triangle with a vertex 0: the argument error.
  Tin bad = g;
  bad.t[1] = 0;
  EXPECT_EQ(QX_JZ_NTR(bad.pt.data(), &ld, &ix, &iy, bad.t.data(), bad.nb.data(), &nt, &x, &y),
            QX_ARGUMENT_ERROR);
}

// After forcing, a-b is an edge, every triangle is clockwise over the same
// area, and the neighbour table is the one QX_J_TS2 builds.
TEST(ApiTinEdges, ForcedSegmentIsAnEdgeWithTheLinksOfEdgeMatching) {
  Tin g = random_tin(300, 73);
  const double area = support::total_area(g.view());
  std::mt19937 gen(74);
  std::uniform_int_distribution<int32_t> pick(1, g.n);
  int32_t done = 0;
  for (int32_t k = 0; k < 40; ++k) {
    int32_t a = pick(gen), b = pick(gen), nt = g.nt, ld = kLd, ix = kIx, iy = kIy, n = 0;
    if (a == b) continue;
    V tris(500), before(1500), after(1500);
    const int32_t r = QX_JI_FLPG(g.t.data(), g.nb.data(), &nt, g.pt.data(), &ld, &ix, &iy, &a, &b,
                                 tris.data(), &n, before.data(), after.data());
    if (r != 0) continue;  // a segment leaving the TIN cannot be forced
    ++done;
    bool edge = false;
    for (int32_t j = 0; j < g.nt; ++j)
      for (int32_t s = 0; s < 3; ++s) {
        const int32_t p = g.t[3 * j + s], q = g.t[3 * j + (s + 1) % 3];
        edge = edge || (p == a && q == b) || (p == b && q == a);
      }
    EXPECT_TRUE(edge) << a << "-" << b;
    V nb2(g.nb.size(), 0);
    QX_J_TS2(g.t.data(), &nt, nb2.data());
    EXPECT_EQ(V(g.nb.begin(), g.nb.begin() + 3 * nt), V(nb2.begin(), nb2.begin() + 3 * nt));
    EXPECT_TRUE(support::valid_tin(g.view()));
    EXPECT_NEAR(support::total_area(g.view()), area, 1e-9 * area);
  }
  EXPECT_GT(done, 25);
  int32_t nt = -1, ld = kLd, ix = kIx, iy = kIy, a = 1, b = 2, n = 0;
  V tris(500), before(1500), after(1500);
  EXPECT_EQ(QX_JI_FLPG(g.t.data(), g.nb.data(), &nt, g.pt.data(), &ld, &ix, &iy, &a, &b,
                       tris.data(), &n, before.data(), after.data()),
            QX_ARGUMENT_ERROR);
  nt = g.nt;
  g.nb[4] = nt + 1;
  EXPECT_EQ(QX_JI_FLPG(g.t.data(), g.nb.data(), &nt, g.pt.data(), &ld, &ix, &iy, &a, &b,
                       tris.data(), &n, before.data(), after.data()),
            QX_ARGUMENT_ERROR);
}

// a (25, 19) - b (95, 4.5) with c at 0.2 of the way 3e-5 to its left and d
// at 0.99999 of the way 1.01e-5 to its left, among (6.38, 15.84) and
// (43.67, 15.65), in the TIN of their convex hull: the segment is cut at d,
// and the swaps use up the edges a-d crosses with a-d still no edge (they
// happen to make a-b, which passes d 1.01e-5 away). That is
// no forced segment: 3, the changed triangles reported, the TIN valid with
// its links rebuilt; both frames.
TEST(ApiTinEdges, PieceTheSwapsLeaveNoEdgeIsNotReportedDone) {
  for (const auto& [ox, oy] : std::vector<std::pair<double, double>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(testing::Message() << "frame " << ox);
    const double ax = 25, ay = 19, bx = 95, by = 4.5, len = std::hypot(bx - ax, by - ay);
    const double nx = -(by - ay) / len, ny = (bx - ax) / len;  // unit normal, left of a-b
    std::vector<double> xy{6.38, 15.84, bx, by, ax, ay, 43.67, 15.65};
    xy.insert(xy.end(), {ax + 0.2 * (bx - ax) + 3e-5 * nx, ay + 0.2 * (by - ay) + 3e-5 * ny,
                         ax + 0.99999 * (bx - ax) + 1.01e-5 * nx,
                         ay + 0.99999 * (by - ay) + 1.01e-5 * ny});
    for (size_t i = 0; i < xy.size(); i += 2) xy[i] += ox, xy[i + 1] += oy;
    Tin g = tin_of(xy, -1, 1e-9);  // a = 3, b = 2, d = 6
    const auto has_edge = [&](int32_t a, int32_t b) {
      for (int32_t j = 0; j < g.nt; ++j)
        for (int32_t s = 0; s < 3; ++s) {
          const int32_t p = g.t[3 * j + s], q = g.t[3 * j + (s + 1) % 3];
          if ((p == a && q == b) || (p == b && q == a)) return true;
        }
      return false;
    };
    ASSERT_EQ(std::set<int32_t>(g.t.begin(), g.t.begin() + 3 * g.nt).size(), 6u);
    ASSERT_FALSE(has_edge(3, 2));
    const double area = support::total_area(g.view());
    int32_t nt = g.nt, ld = kLd, ix = kIx, iy = kIy, a = 3, b = 2, n = -1;
    V tris(500), before(1500), after(1500);
    const int32_t r = QX_JI_FLPG(g.t.data(), g.nb.data(), &nt, g.pt.data(), &ld, &ix, &iy, &a, &b,
                                 tris.data(), &n, before.data(), after.data());
    // The figure: its first piece a-d is not made.
    ASSERT_FALSE(has_edge(3, 6));
    EXPECT_EQ(r, 3);
    ASSERT_GE(n, 2);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t s = 0; s < 3; ++s)
        EXPECT_EQ(after[3 * i + s], g.t[3 * (tris[i] - 1) + s]);
    EXPECT_TRUE(support::valid_tin(g.view()));
    EXPECT_NEAR(support::total_area(g.view()), area, 1e-9 * area);
    V nb2(g.nb.size(), 0);
    QX_J_TS2(g.t.data(), &nt, nb2.data());
    EXPECT_EQ(V(g.nb.begin(), g.nb.begin() + 3 * nt), V(nb2.begin(), nb2.begin() + 3 * nt));
  }
}

// A triangle naming a negative vertex where a point is expected (a vertex
// of either sign passes the argument check, for deleted triangles): the
// walk reads no point for it and gives up, 1, the TIN as it was.
TEST(ApiTinEdges, NegativeVertexInTheWayIsNoPoint) {
  std::vector<double> pt{0, 0, 10, 0, 5, -3, 5, 4};  // a, b, c, d
  V t{1, -4, 3, 4, 2, 3}, nb{2, 0, 0, 0, 1, 0};
  const V t0 = t;
  int32_t nt = 2, ld = kLd, ix = kIx, iy = kIy, a = 1, b = 2, n = -1;
  V tris(500), before(1500), after(1500);
  EXPECT_EQ(QX_JI_FLPG(t.data(), nb.data(), &nt, pt.data(), &ld, &ix, &iy, &a, &b, tris.data(), &n,
                       before.data(), after.data()),
            1);
  EXPECT_EQ(t, t0);
}

}  // namespace

}  // namespace tarvik::test_api_tin_edges
