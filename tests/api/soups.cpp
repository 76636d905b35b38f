// Soups to indexed tables and back through the public header.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_soups {

namespace {

// A disc triangulated around its centre: rings 1..R of S points each, the
// first ring fanned to the centre, neighbouring rings joined by quads cut
// in two. Returned as a face soup (x, y, z per corner).
std::vector<double> disc_soup(int R, int S, int* faces) {
  auto node = [&](int ring, int k) {
    if (ring == 0) return std::pair<double, double>{0, 0};
    const double a = 2 * std::numbers::pi * (k % S) / S + 0.1 * ring;
    return std::pair<double, double>{ring * std::cos(a), ring * std::sin(a)};
  };
  std::vector<double> s;
  auto corner = [&](int ring, int k) {
    const auto p = node(ring, k);
    s.insert(s.end(), {p.first, p.second, 1.0 * ring});
  };
  *faces = 0;
  for (int k = 0; k < S; ++k) {
    corner(0, 0), corner(1, k), corner(1, k + 1), ++*faces;
    for (int ring = 1; ring < R; ++ring) {
      corner(ring, k), corner(ring + 1, k), corner(ring + 1, k + 1), ++*faces;
      corner(ring, k), corner(ring + 1, k + 1), corner(ring, k + 1), ++*faces;
    }
  }
  return s;
}

}  // namespace

TEST(SoupEntries, DiscFacesToTablesAndEdgesByEuler) {
  int faces = 0;
  const int R = 6, S = 17;
  const std::vector<double> src = disc_soup(R, S, &faces);
  const int32_t d = 3, nv = 3 * faces;
  const double tol = 1e-6;
  std::vector<double> p(3 * nv);
  std::vector<int32_t> t(nv), w1(nv), w2(nv);
  int32_t n = -1, nt = -1;
  ASSERT_EQ(
      QX_IX_D3TR(src.data(), &d, &nv, p.data(), &n, t.data(), &nt, w1.data(), w2.data(), &tol), 0);
  EXPECT_EQ(n, 1 + R * S);
  EXPECT_EQ(nt, faces);
  // Every triangle clockwise.
  for (int k = 0; k < nt; ++k) {
    const int a = t[3 * k] - 1, b = t[3 * k + 1] - 1, c = t[3 * k + 2] - 1;
    const double cross = (p[3 * b] - p[3 * a]) * (p[3 * c + 1] - p[3 * a + 1]) -
                         (p[3 * b + 1] - p[3 * a + 1]) * (p[3 * c] - p[3 * a]);
    EXPECT_LT(cross, 0.0);
  }
  // A disc has V - E + F = 1.
  const int32_t maxe = 3 * nt, ld = 3, ix = 1, iy = 2, iz = 3, dim = 3;
  std::vector<int32_t> edges(2 * maxe);
  std::vector<double> xyz(3 * 2 * maxe);
  int32_t ne = -1;
  ASSERT_EQ(QX_IX_TRD2(t.data(), &nt, edges.data(), &ne, &maxe, p.data(), &ld, &ix, &iy, &iz,
                       xyz.data(), &dim),
            0);
  EXPECT_EQ(ne, n + nt - 1);
  // Each record carries its end's coordinates.
  for (int k = 0; k < 2 * ne; ++k) {
    const int v = edges[k] - 1;
    EXPECT_EQ(xyz[3 * k], p[3 * v]);
    EXPECT_EQ(xyz[3 * k + 2], p[3 * v + 2]);
  }
}

TEST(SoupEntries, SegmentsOfTheDiscGiveItsTrianglesBack) {
  // The disc's edges drawn as a segment soup: every face comes back (the
  // disc has no 3-cycle around other points), none twice.
  int faces = 0;
  const int R = 3, S = 9;
  const std::vector<double> f = disc_soup(R, S, &faces);
  std::vector<double> src;
  for (int k = 0; k < faces; ++k)
    for (int c = 0; c < 3; ++c) {
      const int a = 3 * (3 * k + c), b = 3 * (3 * k + (c + 1) % 3);
      src.insert(src.end(), {f[a], f[a + 1], f[b], f[b + 1]});
    }
  const int32_t d = 2, nv = static_cast<int32_t>(src.size() / 2), ntmax = 200;
  const double tol = 1e-6;
  std::vector<double> p(2 * nv);
  std::vector<int32_t> t(3 * ntmax), w1(nv), w2(nv), e(nv);
  int32_t n = -1, nt = 0;
  ASSERT_EQ(QX_IX_D2TR(src.data(), &d, &nv, p.data(), &n, t.data(), &nt, &ntmax, w1.data(),
                       w2.data(), e.data(), &tol),
            0);
  EXPECT_EQ(n, 1 + R * S);
  EXPECT_EQ(nt, faces);
}

TEST(SoupEntries, RefuseCountsOutOfRange) {
  const std::vector<double> src(12, 0.0);
  std::vector<double> p(12, -7);
  std::vector<int32_t> t(12, -7), w1(6), w2(6), e(6);
  const int32_t d = 2, neg = -3, six = 6, ntmax = 2;
  const double tol = 0.001;
  int32_t n = -9, nt = 0;
  EXPECT_EQ(
      QX_IX_D3TR(src.data(), &d, &neg, p.data(), &n, t.data(), &nt, w1.data(), w2.data(), &tol),
      QX_ARGUMENT_ERROR);
  nt = 3;  // more than ntmax
  EXPECT_EQ(QX_IX_D2TR(src.data(), &d, &six, p.data(), &n, t.data(), &nt, &ntmax, w1.data(),
                       w2.data(), e.data(), &tol),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(n, -9);
  EXPECT_EQ(p[0], -7);
  // Edges: a negative count, a bad row, a live triangle naming point 0.
  std::vector<int32_t> tri = {1, 2, 3, 0, 1, 2}, edges(12);
  std::vector<double> xyz(36);
  const std::vector<double> pt = {0, 0, 1, 0, 0, 1};
  const int32_t one = 1, two = 2, ld = 2, ix = 1, iy = 2, iz = 0, bad = 3, maxe = 6, dim = 2;
  int32_t ne = -1;
  EXPECT_EQ(QX_IX_TRD2(tri.data(), &two, edges.data(), &ne, &maxe, pt.data(), &ld, &ix, &iy, &iz,
                       xyz.data(), &dim),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_IX_TRD2(tri.data(), &one, edges.data(), &ne, &maxe, pt.data(), &ld, &ix, &iy, &bad,
                       xyz.data(), &dim),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_IX_TRD2(tri.data(), &one, edges.data(), &ne, &neg, pt.data(), &ld, &ix, &iy, &iz,
                       xyz.data(), &dim),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(ne, -1);
  EXPECT_EQ(QX_IX_TRD2(tri.data(), &one, edges.data(), &ne, &maxe, pt.data(), &ld, &ix, &iy, &iz,
                       xyz.data(), &dim),
            0);
  EXPECT_EQ(ne, 3);
}

}  // namespace tarvik::test_api_soups
