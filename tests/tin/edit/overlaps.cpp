// Overlapping triangles: the pair test, the collection and the pass that
// turns and checks a whole table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "tin/edit/overlaps.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_overlaps {

using support::Tin;

namespace {

constexpr f64 kTol = 0.001;

// A TIN holder with room for `extra` more points in its table.
struct Soup {
  Tin g;
  i32 n = 0, nmax = 0;
  void room(i32 extra) {
    n = g.npoints();
    nmax = n + extra;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
  }
  i32 pair(i32 i, i32 j, i32& status) {
    i32 cls = -9;
    TIN_OVERLAP_PAIR(g.pt.data(), 3, 1, 2, 3, n, nmax, g.t.data(), i, j, kTol, cls, status);
    return cls;
  }
  i32 fix(bool plain = false) {
    auto run = plain ? TIN_FIX_OVERLAPS_plain : TIN_FIX_OVERLAPS;
    return run(g.pt.data(), 3, 1, 2, 3, n, nmax, g.t.data(), g.nt, 0, kTol);
  }
};

// Star of David: 1 (0,0) 2 (6,0) 3 (3,6) and 4 (0,4) 5 (6,4) 6 (3,-2), both
// clockwise, heights 0 and 12; 7 (1,1) 8 (2,2) 9 (2,1) lies inside the first
// (clockwise); 10 (20,0) 11 (26,0) 12 (23,6) lies apart.
Soup star(i32 extra) {
  Soup s;
  const double p[][3] = {{0, 0, 0}, {6, 0, 0}, {3, 6, 0}, {0, 4, 12}, {6, 4, 12}, {3, -2, 12},
                         {1, 1, 0}, {2, 2, 0}, {2, 1, 0}, {20, 0, 0}, {26, 0, 0}, {23, 6, 0}};
  for (const auto& q : p) s.g.add_point(q[0], q[1], q[2]);
  s.room(extra);
  return s;
}

}  // namespace

TEST(OverlapPair, StarOfDavidAddsItsSixCrossings) {
  Soup s = star(20);
  s.g.add_tri(1, 3, 2);
  s.g.add_tri(4, 5, 6);
  i32 status = -9;
  EXPECT_EQ(s.pair(1, 2, status), 2);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(s.n, 18);
  std::set<std::array<double, 3>> found,
      expected = {{2, 4, 12}, {1, 2, 12}, {4, 4, 12}, {5, 2, 12}, {2, 0, 12}, {4, 0, 12}};
  for (i32 v = 13; v <= 18; ++v) found.insert({s.g.x(v), s.g.y(v), s.g.z(v)});
  EXPECT_EQ(found, expected);
  // The second noding of the pair finds its points in the table.
  EXPECT_EQ(s.pair(2, 1, status), 2);
  EXPECT_EQ(s.n, 18);
  // No room for the crossings: the noding fails.
  Soup full = star(3);
  full.g.add_tri(1, 3, 2);
  full.g.add_tri(4, 5, 6);
  full.pair(1, 2, status);
  EXPECT_EQ(status, 1);
}

TEST(OverlapPair, ClassesOfInsideTouchingAndApart) {
  Soup s = star(10);
  s.g.add_tri(1, 3, 2);     // 1
  s.g.add_tri(7, 8, 9);     // 2 inside 1
  s.g.add_tri(10, 12, 11);  // 3 apart
  s.g.add_tri(2, 3, 11);    // 4 shares the edge 2-3 with 1 (clockwise)
  s.g.add_tri(-2, 3, 11);   // 5 marked
  i32 status = 0;
  EXPECT_EQ(s.pair(1, 2, status), 2);
  EXPECT_EQ(s.n, 12);  // no crossing point
  EXPECT_EQ(s.pair(1, 3, status), 0);
  EXPECT_EQ(s.pair(1, 4, status), 1);
  EXPECT_EQ(s.pair(1, 5, status), 0);
  EXPECT_EQ(s.pair(1, 1, status), 0);
  // Sharing only a corner, with overlapping boxes: touching.
  Soup c = star(10);
  c.g.add_tri(1, 3, 2);
  c.g.add_tri(2, 5, 11);
  EXPECT_EQ(c.pair(1, 2, status), 1);
}

TEST(OverlapsOf, CollectsInTableOrderAndFills) {
  Soup s = star(10);
  s.g.add_tri(1, 3, 2);     // 1
  s.g.add_tri(10, 12, 11);  // 2 apart
  s.g.add_tri(2, 11, 3);    // 3 touching 1, counter-clockwise
  s.g.add_tri(7, 8, 9);     // 4 inside 1
  std::vector<i32> L(3, 0), C(9, 0);
  i32 n = 0, status = 9;
  TIN_OVERLAPS_OF(s.g.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.g.t.data(), 1, 1, s.g.nt, L.data(),
                  C.data(), n, 3, kTol, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(L, (std::vector<i32>{1, 3, 4}));
  // The copies are clockwise; T keeps its counter-clockwise triangle.
  EXPECT_EQ(C, (std::vector<i32>{1, 3, 2, 2, 3, 11, 7, 8, 9}));
  EXPECT_EQ(s.g.tri(3), (std::vector<i32>{2, 11, 3}));
  // Without room for the third, the collection ends full.
  TIN_OVERLAPS_OF(s.g.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.g.t.data(), 1, 1, s.g.nt, L.data(),
                  C.data(), n, 2, kTol, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(n, 2);
}

TEST(FixOverlaps, CleanTinIsLeftAsItIs) {
  Soup s;
  s.g = support::grid(6, 5, 10.0);
  s.room(10);
  const Tin before = s.g;
  EXPECT_EQ(s.fix(), 0);
  EXPECT_EQ(s.n, 42);
  EXPECT_EQ(s.g.t, before.t);
  EXPECT_EQ(s.g.pt, before.pt);
  // One triangle: 0.
  Soup one = star(0);
  one.g.add_tri(1, 2, 3);
  EXPECT_EQ(one.fix(), 0);
}

TEST(FixOverlaps, EveryTriangleTurnedAndAnyOverlapReported) {
  Soup s = star(20);
  s.g.add_tri(1, 2, 3);     // 1 counter-clockwise
  s.g.add_tri(4, 5, 6);     // 2 crossing 1
  s.g.add_tri(10, 12, 11);  // 3 apart
  s.g.add_tri(-7, 9, 8);    // 4 marked, counter-clockwise, inside 1
  s.g.add_tri(10, 11, 12);  // 5 the last, counter-clockwise, on 3
  // The overlap of 1 and 2 is reported although later collections find none.
  EXPECT_EQ(s.fix(), -1);
  EXPECT_EQ(s.g.tri(1), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(s.g.tri(2), (std::vector<i32>{4, 5, 6}));
  EXPECT_EQ(s.g.tri(4), (std::vector<i32>{-7, 9, 8}));
  EXPECT_EQ(s.g.tri(5), (std::vector<i32>{10, 12, 11}));
  EXPECT_EQ(s.n, 18);
  // Without room for the crossing points the pair cannot be classified: the
  // failure is reported, not success.
  Soup t = star(0);
  t.g.add_tri(1, 3, 2);
  t.g.add_tri(10, 12, 11);
  t.g.add_tri(4, 6, 5);
  EXPECT_EQ(t.fix(), 1);
}

TEST(FixOverlaps, BoxGridAgreesWithThePlainPass) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  for (i32 round = 0; round < 6; ++round) {
    Soup s;
    s.g = support::grid(12, 10, 10.0);
    for (i32 v = 1; v <= s.g.npoints(); ++v) s.g.z(v) = 0.5 * v;
    // A few triangles laid over the grid, some counter-clockwise.
    for (i32 k = 0; k < 4; ++k) {
      const double x = 10.0 + 0.09 * (rng() % 1000), y = 10.0 + 0.07 * (rng() % 1000);
      const i32 a = s.g.add_point(x + u(rng), y + u(rng), 1.0);
      s.g.add_point(x + 8 + u(rng), y + u(rng), 2.0);
      s.g.add_point(x + u(rng), y + 8 + u(rng), 3.0);
      s.g.add_tri(a, a + 1, a + 2);
    }
    if (round == 1) s.g.T(1, 7) = -s.g.T(1, 7);
    s.room(400);
    Soup p = s;
    const i32 fast = s.fix(false);
    const i32 plain = p.fix(true);
    EXPECT_EQ(fast, -1);
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(s.n, p.n);
    EXPECT_EQ(s.g.t, p.g.t);
    EXPECT_TRUE(support::same_bits(s.g.pt, p.g.pt));
  }
}

}  // namespace tarvik::test_tin_edit_overlaps
