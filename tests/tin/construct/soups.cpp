// Face and segment soups to indexed tables, and a triangle table to edges.
#include "tin/construct/soups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "planar/planar.hpp"
#include "support/corpus.hpp"
#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_soups {

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

// A soup of D-row columns, with the caller's arrays sized as the entries
// require.
struct Soup {
  i32 D;
  std::vector<f64> src;
  explicit Soup(i32 d) : D(d) {}
  Soup& add(f64 x, f64 y, f64 z = 0.0) {
    src.push_back(x);
    src.push_back(y);
    if (D == 3) src.push_back(z);
    return *this;
  }
  i32 nv() const { return static_cast<i32>(src.size()) / D; }
};

struct Indexed {
  i32 status = -99;
  i32 N = -1, NT = 0;
  std::vector<f64> P;
  std::vector<i32> T, E, W1, W2;
  f64 x(i32 p) const { return P[static_cast<size_t>(D * (p - 1))]; }
  f64 y(i32 p) const { return P[static_cast<size_t>(D * (p - 1) + 1)]; }
  std::vector<i32> tri(i32 k) const {
    return {T[3 * (k - 1)], T[3 * (k - 1) + 1], T[3 * (k - 1) + 2]};
  }
  i32 D = 2;
};

Indexed faces(const Soup& s, f64 tol) {
  Indexed r;
  r.D = s.D;
  const size_t nv = static_cast<size_t>(std::max(s.nv(), 1));
  r.P.assign(static_cast<size_t>(s.D) * nv, -7);
  r.T.assign(3 * nv, -7);
  r.W1.assign(nv, -7);
  r.W2.assign(nv, -7);
  r.status = tarvik::UT_INDEX_TRIANGLE_SOUP(s.src.data(), s.D, s.nv(), r.P.data(), r.N, r.T.data(),
                                            r.NT, r.W1.data(), r.W2.data(), tol);
  return r;
}

Indexed segments(const Soup& s, f64 tol, i32 ntmax = 50, std::vector<i32> t0 = {}) {
  Indexed r;
  r.D = s.D;
  const size_t nv = static_cast<size_t>(std::max(s.nv(), 1));
  r.P.assign(static_cast<size_t>(s.D) * nv, -7);
  r.T = t0;
  r.T.resize(3 * static_cast<size_t>(ntmax), -7);
  r.NT = static_cast<i32>(t0.size() / 3);
  r.E.assign(nv, -7);
  r.W1.assign(nv, -7);
  r.W2.assign(nv, -7);
  r.status =
      tarvik::UT_TRIANGLES_FROM_LINE_SOUP(s.src.data(), s.D, s.nv(), r.P.data(), r.N, r.T.data(),
                                          r.NT, ntmax, r.W1.data(), r.W2.data(), r.E.data(), tol);
  return r;
}

// The point of P nearest to (x, y) must lie at it: the number of that point.
i32 point_at(const Indexed& r, f64 x, f64 y) {
  for (i32 p = 1; p <= r.N; ++p)
    if (std::abs(r.x(p) - x) < 1e-9 && std::abs(r.y(p) - y) < 1e-9) return p;
  return 0;
}

std::multiset<i32> corners(std::vector<i32> t) { return {t.begin(), t.end()}; }

// A triangulated grid of m x m cells with jittered nodes, as a face soup in
// shuffled face order and corner order; each copy of a corner is moved by
// less than tol / 4 (or not at all: exact copies).
Soup grid_faces(i32 m, f64 tol, std::uint32_t seed,
                std::vector<std::vector<f64>>* nodes = nullptr) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<f64> jitter(-0.3, 0.3), wiggle(-tol / 4, tol / 4);
  std::vector<std::vector<f64>> node;
  for (i32 j = 0; j <= m; ++j)
    for (i32 i = 0; i <= m; ++i) node.push_back({i + jitter(rng), j + jitter(rng), 1.0 * i * j});
  std::vector<std::vector<i32>> tri;
  for (i32 j = 0; j < m; ++j)
    for (i32 i = 0; i < m; ++i) {
      const i32 a = j * (m + 1) + i, b = a + 1, c = a + m + 1, d = c + 1;
      tri.push_back({a, b, d});
      tri.push_back({a, d, c});
    }
  std::shuffle(tri.begin(), tri.end(), rng);
  Soup s(3);
  for (auto& t : tri) {
    std::rotate(t.begin(), t.begin() + rng() % 3, t.end());
    if (rng() % 2) std::swap(t[1], t[2]);
    for (const i32 v : t) {
      const bool exact = rng() % 3 == 0;
      s.add(node[v][0] + (exact ? 0 : wiggle(rng)), node[v][1] + (exact ? 0 : wiggle(rng)),
            node[v][2]);
    }
  }
  if (nodes != nullptr) *nodes = node;
  return s;
}

}  // namespace

TEST(FaceSoup, TwoFacesSharingAnEdge) {
  Soup s(3);
  s.add(0, 0, 1).add(10, 0, 2).add(0, 10, 3);                   // counter-clockwise
  s.add(10.0002, 0.0001, 4).add(0, 10.0001, 5).add(10, 10, 6);  // clockwise
  const Indexed r = faces(s, 0.001);
  ASSERT_EQ(r.status, 0);
  // Sorted by x, then y: (0,0) (0,10) (0,10.0001) | (10,0) (10.0002,0.0001)
  // (10,10); soup points 5 and 4 merge into 3 and 2, and soup point 6 takes
  // the freed number 4.
  ASSERT_EQ(r.N, 4);
  EXPECT_EQ(std::vector<i32>(r.W2.begin(), r.W2.begin() + 4), (std::vector<i32>{1, 2, 3, 6}));
  const std::vector<f64> p(r.P.begin(), r.P.begin() + 12);
  EXPECT_EQ(p, (std::vector<f64>{0, 0, 1, 10, 0, 2, 0, 10, 3, 10, 10, 6}));
  ASSERT_EQ(r.NT, 2);
  EXPECT_EQ(r.tri(1), (std::vector<i32>{1, 3, 2}));  // turned clockwise
  EXPECT_EQ(r.tri(2), (std::vector<i32>{2, 3, 4}));
}

TEST(FaceSoup, ZeroAreaFaceKeepsItsOrder) {
  Soup s(2);
  s.add(0, 0).add(2, 0).add(1, 0);
  const Indexed r = faces(s, 0.001);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.NT, 1);
  EXPECT_EQ(r.tri(1), (std::vector<i32>{1, 2, 3}));
}

TEST(FaceSoup, RejectedCountsAndDimensions) {
  Soup seven(2);
  for (i32 i = 0; i < 7; ++i) seven.add(i, i * i);
  Indexed r = faces(seven, 0.001);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.NT, 0);  // no triangles claimed that were never written
  EXPECT_EQ(r.N, 7);   // the copied soup
  EXPECT_EQ(r.P[13], 36.0);
  Soup four(4);
  four.src.assign(4 * 6, 1.0);
  r = faces(four, 0.001);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.NT, 0);
  Soup five(2);
  for (i32 i = 0; i < 5; ++i) five.add(i, 0);
  EXPECT_EQ(segments(five, 0.001).status, 1);
  // An empty soup is done at once.
  r = faces(Soup(2), 0.001);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.N, 0);
  EXPECT_EQ(r.NT, 0);
}

TEST(MergeEqualPoints, HalfATolerancePairsTwoDoNot) {
  // (0.005, 0.005) is within tol 0.01 of (0, 0) on both axes; (0, 0.02) is
  // two tolerances away in y.
  const std::vector<f64> p = {0, 0, 0.005, 0.005, 0, 0.02, 5, 5};
  std::vector<i32> w1(4), w2(4);
  EXPECT_EQ(tarvik::UT_MERGE_EQUAL_POINTS(p.data(), 2, 1, 2, 4, 0.01, w1.data(), w2.data()), 1);
  EXPECT_EQ(w2, (std::vector<i32>{1, -1, 3, 4}));
  EXPECT_EQ(w1, (std::vector<i32>{1, 2, 3, 4}));
}

TEST(MergeEqualPoints, EndsWhereNoPointEqualsItself) {
  // With tol 0, or coordinates that are not numbers, no point equals even
  // itself: every point stands for itself, and the walk still ends.
  const f64 nan = std::nan("");
  const std::vector<f64> p = {1, 1, nan, 2, 1, 1, 0, nan};
  std::vector<i32> w1(4), w2(4), v1(4), v2(4);
  for (const f64 tol : {0.0, 0.1}) {
    tarvik::UT_MERGE_EQUAL_POINTS(p.data(), 2, 1, 2, 4, tol, w1.data(), w2.data());
    tarvik::UT_MERGE_EQUAL_POINTS_plain(p.data(), 2, 1, 2, 4, tol, v1.data(), v2.data());
    EXPECT_EQ(w1, v1);
    EXPECT_EQ(w2, v2);
  }
  EXPECT_EQ(tarvik::UT_MERGE_EQUAL_POINTS(p.data(), 2, 1, 2, 4, 0.0, w1.data(), w2.data()), 0);
  EXPECT_EQ(w2, (std::vector<i32>{1, 2, 3, 4}));
}

TEST(FaceSoup, FastWaysEqualThePlainOnes) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    const f64 tol = 0.001;
    const Soup s = grid_faces(3 + static_cast<i32>(seed) * 2, tol, seed);
    const i32 nv = s.nv();
    std::vector<f64> p1(s.src), p2(s.src);
    std::vector<i32> a1(nv), b1(nv), a2(nv), b2(nv);
    const i32 m1 = tarvik::UT_MERGE_EQUAL_POINTS(p1.data(), 3, 1, 2, nv, tol, a1.data(), b1.data());
    const i32 m2 =
        tarvik::UT_MERGE_EQUAL_POINTS_plain(p2.data(), 3, 1, 2, nv, tol, a2.data(), b2.data());
    ASSERT_EQ(m1, m2);
    ASSERT_EQ(a1, a2) << seed;
    ASSERT_EQ(b1, b2) << seed;
    // The compaction, from the same merged map.
    std::vector<i32> e1(nv), e2;
    for (i32 k = 0; k < nv; ++k) e1[k] = k + 1;
    tarvik::UT_RENUMBER_MERGED(e1.data(), 3, nv / 3, b1.data());
    e2 = e1;
    i32 n1 = nv, n2 = nv;
    tarvik::UT_DROP_MERGED(b1.data(), n1);
    tarvik::UT_DROP_MERGED(b2.data(), n2);
    ASSERT_EQ(n1, n2);
    EXPECT_EQ(tarvik::UT_COMPACT_VERTICES(p1.data(), 3, e1.data(), 3, nv / 3, b1.data(), n1), n1);
    EXPECT_EQ(tarvik::UT_COMPACT_VERTICES_plain(p2.data(), 3, e2.data(), 3, nv / 3, b2.data(), n2),
              n2);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(std::vector<i32>(b1.begin(), b1.begin() + n1),
              std::vector<i32>(b2.begin(), b2.begin() + n2));
    EXPECT_EQ(std::vector<f64>(p1.begin(), p1.begin() + 3 * n1),
              std::vector<f64>(p2.begin(), p2.begin() + 3 * n2));
  }
}

TEST(FaceSoup, GridSoupComesBackAsItsMesh) {
  const f64 tol = 0.001;
  std::vector<std::vector<f64>> node;
  const i32 m = 12;
  const Soup s = grid_faces(m, tol, 7, &node);
  const Indexed r = faces(s, tol);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.N, (m + 1) * (m + 1));
  ASSERT_EQ(r.NT, 2 * m * m);
  // Every triangle is clockwise and every point lies at one node.
  for (i32 k = 1; k <= r.NT; ++k) {
    const std::vector<i32> t = r.tri(k);
    EXPECT_LT(tarvik::PLN_TRI_AREA_TABLE(r.P.data(), 3, 1, 2, t[0], t[1], t[2]), 0.0);
  }
  for (i32 p = 1; p <= r.N; ++p) {
    f64 nearest = 1e9;
    for (const auto& v : node)
      nearest = std::min(nearest, std::hypot(v[0] - r.x(p), v[1] - r.y(p)));
    EXPECT_LT(nearest, tol);
  }
}

TEST(SegmentSoup, ThreeSidesMakeOneTriangle) {
  Soup s(2);
  s.add(0, 0).add(10, 0).add(10, 0).add(0, 10).add(0, 10).add(0, 0);
  const Indexed r = segments(s, 0.001);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.N, 3);
  ASSERT_EQ(r.NT, 1);
  const i32 a = point_at(r, 0, 0), b = point_at(r, 10, 0), c = point_at(r, 0, 10);
  ASSERT_TRUE(a > 0 && b > 0 && c > 0);
  // The first segment's ends, then the third point: not turned.
  EXPECT_EQ(std::vector<i32>(r.E.begin(), r.E.begin() + 6), (std::vector<i32>{a, b, b, c, c, a}));
  EXPECT_EQ(r.tri(1), (std::vector<i32>{a, b, c}));
}

TEST(SegmentSoup, SquareWithAndWithoutItsDiagonal) {
  Soup ring(2);
  const f64 sq[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (i32 k = 0; k < 4; ++k)
    ring.add(sq[k][0], sq[k][1]).add(sq[(k + 1) % 4][0], sq[(k + 1) % 4][1]);
  EXPECT_EQ(segments(ring, 0.001).NT, 0);
  Soup diag = ring;
  diag.add(0, 0).add(10, 10);
  const Indexed r = segments(diag, 0.001);
  ASSERT_EQ(r.NT, 2);
  const i32 a = point_at(r, 0, 0), b = point_at(r, 10, 0), c = point_at(r, 10, 10),
            d = point_at(r, 0, 10);
  EXPECT_EQ(corners(r.tri(1)), (std::multiset<i32>{a, b, c}));
  EXPECT_EQ(corners(r.tri(2)), (std::multiset<i32>{a, c, d}));
}

TEST(SegmentSoup, TrianglesAlreadyInTheTableAreNotRepeated) {
  Soup s(2);
  s.add(0, 0).add(10, 0).add(10, 0).add(0, 10).add(0, 10).add(0, 0);
  // The merged numbering of this soup is 1, 2, 3 in some order: a table
  // holding (3, 1, 2) already has its triangle.
  const Indexed r = segments(s, 0.001, 5, {3, 1, 2});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.NT, 1);
}

TEST(SegmentSoup, CollapsedSegmentMakesNoTriangleOfTwoPoints) {
  // The triangle's sides and a segment from (0, 0) to a point 0.0002 away,
  // which merges with it: the triangle comes once, nothing names a point
  // twice.
  Soup s(2);
  s.add(0, 0).add(10, 0).add(10, 0).add(0, 10).add(0, 10).add(0, 0).add(0.0002, 0).add(0, 0);
  const Indexed r = segments(s, 0.001);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.NT, 1);
  EXPECT_EQ(corners(r.tri(1)).size(), 3u);
  EXPECT_EQ(std::set<i32>(r.T.begin(), r.T.begin() + 3).size(), 3u);
}

TEST(SegmentSoup, FullTableKeepsWhatWasMade) {
  Soup s(2);
  for (i32 k = 0; k < 3; ++k) {  // three separate triangles
    const f64 x = 20.0 * k;
    s.add(x, 0).add(x + 10, 0).add(x + 10, 0).add(x, 10).add(x, 10).add(x, 0);
  }
  const Indexed r = segments(s, 0.001, 2);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.NT, 2);
}

namespace {
// A closed fan: a centre joined to n rim points, spokes first, then the rim.
Soup fan(i32 n) {
  Soup s(2);
  auto rim = [&](i32 k) {
    const f64 a = 2 * std::numbers::pi * k / n;
    return std::pair<f64, f64>{100 * std::cos(a), 100 * std::sin(a)};
  };
  for (i32 k = 0; k < n; ++k) s.add(0, 0).add(rim(k).first, rim(k).second);
  for (i32 k = 0; k < n; ++k)
    s.add(rim(k).first, rim(k).second).add(rim((k + 1) % n).first, rim((k + 1) % n).second);
  return s;
}
}  // namespace

TEST(SegmentSoup, CrowdedPointIsReported) {
  // 500 spokes: every triangle of the fan, status 0. 501: the centre has
  // more ends than are searched, which is reported; the rim segments still
  // find every triangle.
  Indexed r = segments(fan(500), 0.001, 600);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.NT, 500);
  r = segments(fan(501), 0.001, 600);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.NT, 501);
}

TEST(SegmentSoup, FastSearchEqualsThePlainOne) {
  std::mt19937 rng(11);
  std::vector<std::vector<i32>> cases;
  // Random graphs over few points (dense, with repeats and collapsed
  // segments), and the fan of 501 spokes in point numbers.
  for (i32 c = 0; c < 8; ++c) {
    const i32 np = 4 + c * 3;
    std::vector<i32> e;
    for (i32 k = 0; k < np * 3; ++k) {
      e.push_back(1 + static_cast<i32>(rng() % np));
      e.push_back(rng() % 10 == 0 ? e.back() : 1 + static_cast<i32>(rng() % np));
    }
    cases.push_back(e);
  }
  std::vector<i32> f;
  for (i32 k = 0; k < 501; ++k) f.insert(f.end(), {1, k + 2});
  for (i32 k = 0; k < 501; ++k) f.insert(f.end(), {k + 2, (k + 1) % 501 + 2});
  cases.push_back(f);
  for (const auto& e : cases) {
    const i32 ne = static_cast<i32>(e.size() / 2);
    for (const i32 ntmax : {5, 2000}) {
      std::vector<i32> t1 = {2, 1, 3}, t2;
      t1.resize(3 * 2000, 0);
      t2 = t1;
      i32 n1 = 1, n2 = 1, s1 = -9, s2 = -9;
      tarvik::UT_TRIANGLES_FROM_SEGMENTS(e.data(), ne, t1.data(), n1, ntmax, s1);
      tarvik::UT_TRIANGLES_FROM_SEGMENTS_plain(e.data(), ne, t2.data(), n2, ntmax, s2);
      ASSERT_EQ(s1, s2);
      ASSERT_EQ(n1, n2);
      ASSERT_EQ(t1, t2);
    }
  }
}

namespace {
struct Edges {
  i32 status = -99, ne = -1;
  std::vector<i32> e;
  std::vector<f64> xyz;
};
Edges edges_of(const std::vector<i32>& t, const std::vector<f64>& pt, i32 iz, i32 dim, i32 maxe,
               bool plain = false) {
  Edges r;
  r.e.assign(2 * static_cast<size_t>(std::max(maxe, 1)), -7);
  r.xyz.assign(static_cast<size_t>(std::max(dim, 1) * 2 * std::max(maxe, 1)), -7);
  const i32 nt = static_cast<i32>(t.size() / 3);
  r.status = plain ? tarvik::UT_TRIANGLE_EDGES_plain(t.data(), nt, r.e.data(), r.ne, maxe,
                                                     pt.data(), 3, 1, 2, iz, r.xyz.data(), dim)
                   : tarvik::UT_TRIANGLE_EDGES(t.data(), nt, r.e.data(), r.ne, maxe, pt.data(), 3,
                                               1, 2, iz, r.xyz.data(), dim);
  return r;
}
}  // namespace

TEST(TriangleEdges, OneTriangleWithoutHeights) {
  const std::vector<f64> pt = {0, 0, 5, 4, 0, 6, 0, 3, 7};
  const Edges r = edges_of({1, 2, 3}, pt, 0, 3, 10);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.ne, 3);
  EXPECT_EQ(std::vector<i32>(r.e.begin(), r.e.begin() + 6), (std::vector<i32>{1, 2, 2, 3, 3, 1}));
  EXPECT_EQ(std::vector<f64>(r.xyz.begin(), r.xyz.begin() + 18),
            (std::vector<f64>{0, 0, -999999, 4, 0, -999999, 4, 0, -999999, 0, 3, -999999, 0, 3,
                              -999999, 0, 0, -999999}));
  // With the z row the records carry the heights.
  EXPECT_EQ(edges_of({1, 2, 3}, pt, 3, 3, 10).xyz[2], 5.0);
  EXPECT_EQ(edges_of({1, 2, 3}, pt, 3, 2, 10).xyz[2], 4.0);  // dim 2: (x, y) records
}

TEST(TriangleEdges, SharedEdgeOnceOrderBySlot) {
  const std::vector<f64> pt = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};
  const std::vector<i32> t = {1, 2, 3, 3, 2, 4};
  Edges r = edges_of(t, pt, 0, 2, 10);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.ne, 5);
  EXPECT_EQ(std::vector<i32>(r.e.begin(), r.e.begin() + 10),
            (std::vector<i32>{1, 2, 3, 2, 2, 4, 3, 1, 4, 3}));
  r = edges_of(t, pt, 0, 2, 4);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.ne, 4);
  r = edges_of(t, pt, 0, 4, 10);
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.ne, -1);
  EXPECT_EQ(r.e[0], -7);
  // A deleted triangle has no edges.
  r = edges_of({-1, 2, 3, 3, 2, 4}, pt, 0, 2, 10);
  EXPECT_EQ(r.ne, 3);
}

namespace {

// The Delaunay TIN of a corpus cloud (unbounded), its live triangles only.
support::Tin triangulated(const support::Cloud& c) {
  support::Tin g = support::tin_points(c, 4);
  i32 n = c.size();
  const i32 nmax = g.npoints(), nbmax = 4 * nmax + 100, ntmax = 2 * nmax + 10;
  g.reserve_tris(ntmax);
  std::vector<i8> fl(nmax, 0);
  std::vector<i32> bnd(nbmax), cell(nmax + 10), next(nmax), w(2 * nbmax);
  std::vector<f64> grid(12);
  i32 nbnd = 0, nt = 0;
  const i32 r = tarvik::TIN_TRIANGULATE_FULL(
      g.pt.data(), support::Tin::LD, 1, 2, 3, n, nmax, fl.data(), nullptr, 0, bnd.data(), nbnd,
      nbmax, cell.data(), nmax + 10, next.data(), grid.data(), 0.0001, nullptr, g.t.data(),
      g.nb.data(), nt, ntmax, w.data());
  EXPECT_EQ(r, 0) << c.name;
  g.nt = nt;
  g.pt.resize(3 * static_cast<size_t>(n));
  return g;
}

std::set<std::pair<i32, i32>> distinct_edges(const std::vector<i32>& t, i32 nt) {
  std::set<std::pair<i32, i32>> e;
  for (i32 k = 0; k < nt; ++k) {
    if (t[3 * k] < 0) continue;
    for (i32 j = 0; j < 3; ++j) {
      const i32 u = t[3 * k + j], v = t[3 * k + (j + 1) % 3];
      e.insert({std::min(u, v), std::max(u, v)});
    }
  }
  return e;
}

}  // namespace

TEST(FaceSoup, CorpusTinsComeBackThroughTheirFaces) {
  for (const support::Cloud& c : support::corpus(300)) {
    SCOPED_TRACE(c.name);
    const support::Tin g = triangulated(c);
    ASSERT_GT(g.nt, 0);
    // The faces in shuffled order, each from a turned corner: a soup.
    std::mt19937 rng(17);
    std::vector<i32> order(g.nt);
    for (i32 k = 0; k < g.nt; ++k) order[k] = k + 1;
    std::shuffle(order.begin(), order.end(), rng);
    Soup s(3);
    std::set<i32> used;
    for (const i32 k : order) {
      const i32 turn = static_cast<i32>(rng() % 3);
      for (i32 j = 0; j < 3; ++j) {
        const i32 v = g.T((j + turn) % 3 + 1, k);
        s.add(g.x(v), g.y(v), g.z(v));
        used.insert(v);
      }
    }
    const Indexed r = faces(s, 1e-7);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.N, static_cast<i32>(used.size()));
    ASSERT_EQ(r.NT, g.nt);
    // Triangle k has the corners of face k, and the whole is a valid TIN.
    support::Tin back;
    for (i32 p = 1; p <= r.N; ++p) back.add_point(r.x(p), r.y(p));
    for (i32 k = 1; k <= r.NT; ++k) {
      const std::vector<i32> t = r.tri(k);
      std::multiset<std::pair<f64, f64>> got, want;
      for (i32 j = 0; j < 3; ++j) {
        got.insert({r.x(t[j]), r.y(t[j])});
        const i32 v = g.T(j + 1, order[k - 1]);
        want.insert({g.x(v), g.y(v)});
      }
      EXPECT_EQ(got, want) << k;
      back.add_tri(t[0], t[1], t[2]);
    }
    back.link();
    support::expect_valid_tin(back);
    // Its distinct edges, the fast way and the plain way.
    const std::vector<i32> t(r.T.begin(), r.T.begin() + 3 * r.NT);
    EXPECT_EQ(edges_of(t, r.P, 3, 3, 3 * r.NT).ne,
              static_cast<i32>(distinct_edges(t, r.NT).size()));
  }
}

TEST(TriangleEdges, DeletedColumnsAndTheFastWay) {
  const support::Tin g = support::tin_with_deleted_columns(7, 5, 4);
  const std::vector<i32> t(g.t.begin(), g.t.begin() + 3 * g.nt);
  const i32 expect = static_cast<i32>(distinct_edges(t, g.nt).size());
  for (const i32 maxe : {0, 9, expect, 1000}) {
    struct State {
      Edges e;
    };
    EXPECT_TRUE(support::fast_equals_plain(
        State{}, [&](State& st) { st.e = edges_of(t, g.pt, 3, 3, maxe); },
        [&](State& st) { st.e = edges_of(t, g.pt, 3, 3, maxe, true); },
        [](const State& a, const State& b) {
          if (a.e.status != b.e.status || a.e.ne != b.e.ne)
            return ::testing::AssertionFailure() << "status or count";
          if (!support::same_bits(a.e.e, b.e.e)) return support::same_bits(a.e.e, b.e.e);
          return support::same_bits(a.e.xyz, b.e.xyz);
        }));
    EXPECT_EQ(edges_of(t, g.pt, 3, 3, maxe).ne, std::min(maxe, expect));
  }
}

}  // namespace tarvik::test_tin_construct_soups
