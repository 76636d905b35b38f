// Boundary polygon preparation: one simple ring out of a caller's polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/tables.hpp"
#include "tin/construct/boundary_clean.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_boundary_clean {

namespace {

using support::Points;

struct Result {
  i32 r = -7;
  std::vector<i32> bnd;
};

Result prepare(Points& p, i32 nmax, std::vector<i32> bnd, i32 cap, i32 mode) {
  p.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
  i32 n = static_cast<i32>(bnd.size());
  bnd.resize(cap, -5);
  Result res;
  res.r = TIN_PREPARE_BOUNDARY(p.pt.data(), 3, 1, 2, 3, p.n, nmax, bnd.data(), n, cap, mode);
  bnd.resize(std::max(n, 0));
  res.bnd = bnd;
  return res;
}

// Signed area of a closed ring, positive counter-clockwise.
f64 area(const Points& p, const std::vector<i32>& ring) {
  f64 a = 0.0;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    a += p.x(ring[i]) * p.y(ring[i + 1]) - p.x(ring[i + 1]) * p.y(ring[i]);
  return 0.5 * a;
}

// The ring is closed and holds exactly the given vertices.
void expect_ring_of(const std::vector<i32>& ring, std::vector<i32> vertices) {
  ASSERT_GE(ring.size(), 4u);
  EXPECT_EQ(ring.front(), ring.back());
  std::vector<i32> got(ring.begin(), ring.end() - 1);
  std::sort(got.begin(), got.end());
  std::sort(vertices.begin(), vertices.end());
  EXPECT_EQ(got, vertices);
}

Points square() {
  Points p;
  p.add(0, 0);
  p.add(0, 10);
  p.add(10, 10);
  p.add(10, 0);
  return p;
}

TEST(PrepareBoundary, SimpleRingsKeepTheirOrientationInBothModes) {
  for (i32 mode : {1, 2}) {
    Points p = square();
    const Result cw = prepare(p, 10, {1, 2, 3, 4, 1}, 20, mode);
    EXPECT_EQ(cw.r, 0);
    EXPECT_EQ(cw.bnd, (std::vector<i32>{1, 2, 3, 4, 1})) << mode;
    const Result ccw = prepare(p, 10, {1, 4, 3, 2, 1}, 20, mode);
    EXPECT_EQ(ccw.r, 0);
    EXPECT_EQ(ccw.bnd, (std::vector<i32>{1, 4, 3, 2, 1})) << mode;
    EXPECT_GT(area(p, ccw.bnd), 0.0);
    EXPECT_EQ(p.n, 4);
  }
}

// A bow tie whose edges 1-2 and 3-4 cross at (3.75, 3.75): loops of area
// 31.25 (X, 2, 3) and 11.25 (1, X, 4).
Points bow_tie() {
  Points p;
  p.add(0, 0);
  p.add(10, 10);
  p.add(10, 0);
  p.add(0, 6);
  return p;
}

TEST(PrepareBoundary, FigureEightKeepsTheLargerLoop) {
  for (i32 mode : {1, 2}) {
    Points p = bow_tie();
    const Result r = prepare(p, 10, {1, 2, 3, 4, 1}, 20, mode);
    EXPECT_EQ(r.r, 0);
    ASSERT_EQ(p.n, 5);
    EXPECT_NEAR(p.x(5), 3.75, 1e-9);
    EXPECT_NEAR(p.y(5), 3.75, 1e-9);
    expect_ring_of(r.bnd, {5, 2, 3});
    EXPECT_NEAR(std::abs(area(p, r.bnd)), 31.25, 1e-9);
  }
}

TEST(PrepareBoundary, VertexBackAtAnEarlierPlaceSplitsOffTheSmallLoop) {
  Points p = square();
  p.add(14, -2);
  p.add(14, 2);
  p.add(10.0004, 0.0004);  // within 0.001 of point 4
  const Result r = prepare(p, 20, {1, 2, 3, 4, 5, 6, 7, 1}, 20, 1);
  EXPECT_EQ(r.r, 0);
  expect_ring_of(r.bnd, {1, 2, 3, 4});
  EXPECT_NEAR(area(p, r.bnd), -100.0, 1e-9);
}

TEST(PrepareBoundary, Overflows) {
  {
    // The crossing point does not fit into the point table: an overflow.
    Points p = bow_tie();
    EXPECT_EQ(prepare(p, 4, {1, 2, 3, 4, 1}, 20, 1).r, 1);
  }
  {
    // The crossing point does not fit into the list.
    Points p = bow_tie();
    EXPECT_EQ(prepare(p, 10, {1, 2, 3, 4, 1}, 5, 1).r, 1);
  }
  {
    // 1001 parts: nothing is changed.
    Points p = square();
    std::vector<i32> list;
    for (i32 k = 0; k < 1001; ++k) {
      if (k > 0) list.push_back(0);
      list.insert(list.end(), {1, 2, 3, 1});
    }
    const Result r = prepare(p, 10, list, 6000, 2);
    EXPECT_EQ(r.r, 3);
    EXPECT_EQ(r.bnd, list);
  }
}

TEST(CavityOuter, KeepsTheLargestLoop) {
  Points p = square();
  p.add(-3, 3);  // 5 and 6: a small loop hanging off point 1
  p.add(-3, 0);
  struct Case {
    std::vector<i32> list;
    std::vector<i32> vertices;
  };
  const std::vector<Case> cases = {
      // The small loop 1, 6, 5 first, then the square: the square wins.
      {{1, 6, 5, 1, 2, 3, 4, 1}, {1, 2, 3, 4}},
      // The square first, then the small loop.
      {{1, 2, 3, 4, 1, 6, 5, 1}, {1, 2, 3, 4}},
      // A single simple ring stays as it is.
      {{1, 6, 5, 1}, {1, 6, 5}},
  };
  for (const Case& c : cases) {
    std::vector<i32> l = c.list;
    i32 n = static_cast<i32>(l.size());
    l.resize(40, -5);
    std::vector<i32> parts(2 * 10);
    i32 flag = -1;
    TIN_CAVITY_OUTER(p.pt.data(), 3, 1, 2, l.data(), n, 40, parts.data(), 10, flag);
    EXPECT_EQ(flag, 0);
    l.resize(n);
    expect_ring_of(l, c.vertices);
  }
}

TEST(ReverseParts, ReversesEachPartInPlace) {
  std::vector<i32> l = {1, 2, 3, 1, 0, 4, 5, 6, 4};
  const i32 parts[4] = {1, 4, 6, 9};
  TIN_REVERSE_PARTS(l.data(), parts, 2);
  EXPECT_EQ(l, (std::vector<i32>{1, 3, 2, 1, 0, 4, 6, 5, 4}));
}

}  // namespace

}  // namespace tarvik::test_tin_construct_boundary_clean
