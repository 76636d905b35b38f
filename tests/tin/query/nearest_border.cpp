// The triangle holding a point, or the nearest border triangle.
#include "tin/query/nearest_border.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tin/construct/grid_tri.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_query_nearest_border {

namespace {

using tritest::Tin;

// The seed fixes the points only for a given standard library, since uniform_real_distribution
// leaves its mapping open; the tests therefore derive the expected triangle from the table instead
// of storing numbers.
Tin random_tin(i32 n, unsigned seed) {
  Tin tr;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  for (i32 i = 0; i < n; ++i) tr.add(u(gen), u(gen));
  tr.reserve(4, 3 * n);
  TIN_TRIANGULATE_SIMPLE(tr.pt.data(), 2, 1, 2, tr.n, tr.fl.data(), 0.0001, 5, 3, tr.t.data(),
                         tr.nb.data(), tr.nt, tr.ntmax(), nullptr);
  return tr;
}

i32 nearest(const Tin& tr, f64 x, f64 y) {
  return TIN_NEAREST_TRIANGLE(tr.pt.data(), 2, 1, 2, tr.t.data(), tr.nb.data(), tr.nt, x, y);
}

// Barycentric containment, independent of the routine's tests.
bool contains(const Tin& tr, i32 j, f64 x, f64 y) {
  const i32 a = tr.v(1, j), b = tr.v(2, j), c = tr.v(3, j);
  // Cross product of p to q with p to the point: negative when the point lies right of that
  // direction. For p (0,0), q (0,10) and point (2,2) it is 0 * 2 - 10 * 2 = -20.
  auto s = [&](i32 p, i32 q) {
    return (tr.x(q) - tr.x(p)) * (y - tr.y(p)) - (tr.y(q) - tr.y(p)) * (x - tr.x(p));
  };
  // Strict on all three sides: a clockwise triangle holds its interior only, and a point exactly
  // on an edge belongs to no triangle.
  return s(a, b) < 0 && s(b, c) < 0 && s(c, a) < 0;
}

TEST(NearestTriangle, InsideGivesTheHoldingTriangle) {
  const Tin tr = random_tin(200, 1);
  std::mt19937 gen(2);
  std::uniform_real_distribution<f64> u(20.0, 80.0);
  for (i32 k = 0; k < 50; ++k) {
    const f64 x = u(gen), y = u(gen);
    i32 want = 0;
    for (i32 j = 1; j <= tr.nt && want == 0; ++j)
      if (contains(tr, j, x, y)) want = j;
    // Without this stop, a point that no triangle holds would be compared as 0, the value the
    // search also gives for nothing found.
    ASSERT_NE(want, 0);
    EXPECT_EQ(nearest(tr, x, y), want);
  }
}

// Two triangles sharing the edge (0, 0)-(10, 10) stored as triangles 3 and
// 9 of a table with far away fillers: a point on that edge gives 3.
TEST(NearestTriangle, OnASharedEdgeTheFirstInTableOrder) {
  Tin tr;
  tr.add(0, 0);    // 1
  tr.add(10, 10);  // 2
  tr.add(10, 0);   // 3
  tr.add(0, 10);   // 4
  tr.add(100, 100);
  tr.add(110, 100);
  tr.add(100, 110);  // 5, 6, 7: the filler triangle
  tr.t.clear();
  for (i32 j = 1; j <= 9; ++j) tr.t.insert(tr.t.end(), {5, 7, 6});
  tr.t[3 * 2 + 0] = 1, tr.t[3 * 2 + 1] = 2, tr.t[3 * 2 + 2] = 3;  // triangle 3
  // Runs the shared edge as 2 to 1, against 1 to 2 in triangle 3, so both are clockwise. Entries
  // of triangle j start at 3 * (j - 1), here 24.
  tr.t[3 * 8 + 0] = 2, tr.t[3 * 8 + 1] = 1, tr.t[3 * 8 + 2] = 4;  // triangle 9
  tr.nb.assign(27, 0);
  tr.nt = 9;
  EXPECT_EQ(nearest(tr, 5, 5), 3);
  EXPECT_EQ(nearest(tr, 4, 6), 9);
  EXPECT_EQ(nearest(tr, 10 + 5e-5, 10), 3);  // at a vertex within 0.0001
}

TEST(NearestTriangle, OutsideGivesTheNearestBorderCentroid) {
  const Tin tr = random_tin(150, 3);
  std::mt19937 gen(4);
  std::uniform_real_distribution<f64> u(-50.0, 150.0);
  for (i32 k = 0; k < 40; ++k) {
    f64 x = u(gen), y = u(gen);
    // The points span at most 0 to 100, so x moves to between 199 and 301 and misses the hull
    // whatever y is.
    if (x > -1 && x < 101 && y > -1 && y < 101) x += 200;  // well outside
    i32 want = 0;
    f64 best = 1e18;
    for (i32 j = 1; j <= tr.nt; ++j) {
      // One zero link is enough to make a border triangle.
      if (tr.nbr(1, j) != 0 && tr.nbr(2, j) != 0 && tr.nbr(3, j) != 0) continue;
      const f64 cx = (tr.x(tr.v(1, j)) + tr.x(tr.v(2, j)) + tr.x(tr.v(3, j))) / 3;
      const f64 cy = (tr.y(tr.v(1, j)) + tr.y(tr.v(2, j)) + tr.y(tr.v(3, j))) / 3;
      const f64 d = std::hypot(x - cx, y - cy);
      if (d < best) {
        best = d;
        want = j;
      }
    }
    // The minus sign tells a nearest border triangle from a holding one.
    EXPECT_EQ(nearest(tr, x, y), -want);
  }
}

TEST(NearestTriangle, NothingToFind) {
  Tin tr = random_tin(20, 5);
  EXPECT_EQ(TIN_NEAREST_TRIANGLE(tr.pt.data(), 2, 1, 2, tr.t.data(), tr.nb.data(), 0, 1, 1), 0);
  // Every link set (a partial table), a point outside: 0.
  for (i32 j = 1; j <= tr.nt; ++j)
    for (i32 k = 1; k <= 3; ++k)
      if (tr.nb[3 * (j - 1) + k - 1] == 0) tr.nb[3 * (j - 1) + k - 1] = 1;
  EXPECT_EQ(nearest(tr, 500, 500), 0);
  // Deleted triangles are skipped.
  Tin one;
  one.add(0, 0);
  one.add(0, 1);
  one.add(1, 0);
  // The corners enclose (0.2, 0.2) and the zero links mark a border, so only the negative first
  // vertex rules this triangle out.
  one.t = {-1, 2, 3};
  one.nb = {0, 0, 0};
  one.nt = 1;
  EXPECT_EQ(nearest(one, 0.2, 0.2), 0);
}

}  // namespace

}  // namespace tarvik::test_tin_query_nearest_border
