// Rebuilding a window of overlapping triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "support/tin.hpp"
#include "tin/edit/window_rebuild.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_window_rebuild {

using support::Tin;

namespace {

constexpr f64 kTol = 0.001;

// A triangle table with room to grow and a point table with room for
// crossings; the window is every triangle, in order.
struct Window {
  Tin g;
  i32 n = 0, nmax = 0, ntmax = 0;
  std::vector<i32> to = std::vector<i32>(3 * 500, -5);
  i32 no = -1;
  void room(i32 points, i32 tris) {
    n = g.npoints();
    nmax = n + points;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    ntmax = g.nt + tris;
    g.reserve_tris(tris);
  }
  i32 rebuild() {
    std::vector<i32> wl, tw;
    for (i32 k = 1; k <= g.nt; ++k) {
      wl.push_back(k);
      for (i32 s = 1; s <= 3; ++s) tw.push_back(g.T(s, k));
    }
    i32 status = -9, nt = g.nt;
    TIN_WINDOW_REBUILD(g.pt.data(), 3, 1, 2, 3, n, nmax, g.t.data(), nullptr, nt, ntmax, wl.data(),
                       tw.data(), static_cast<i32>(wl.size()), to.data(), no, 500, kTol, status);
    g.nt = nt;
    return status;
  }
};

// Whether the interiors of two triangles meet (separating axes, long double).
bool interiors_meet(const Tin& g, i32 a, i32 b) {
  const i32 ta[3] = {g.T(1, a), g.T(2, a), g.T(3, a)}, tb[3] = {g.T(1, b), g.T(2, b), g.T(3, b)};
  const i32* t[2] = {ta, tb};
  for (int w = 0; w < 2; ++w)
    for (int s = 0; s < 3; ++s) {
      const long double nx = g.y(t[w][(s + 1) % 3]) - g.y(t[w][s]);
      const long double ny = g.x(t[w][s]) - g.x(t[w][(s + 1) % 3]);
      long double lo[2] = {1e300L, 1e300L}, hi[2] = {-1e300L, -1e300L};
      for (int q = 0; q < 2; ++q)
        for (int r = 0; r < 3; ++r) {
          const long double d =
              nx * (g.x(t[q][r]) - g.x(t[w][s])) + ny * (g.y(t[q][r]) - g.y(t[w][s]));
          lo[q] = std::min(lo[q], d), hi[q] = std::max(hi[q], d);
        }
      if (hi[0] <= lo[1] || hi[1] <= lo[0]) return false;
    }
  return true;
}

void expect_clean(const Tin& g) {
  for (i32 k = 1; k <= g.nt; ++k) EXPECT_LT(support::area2(g, k), 0.0) << "triangle " << k;
  for (i32 a = 1; a <= g.nt; ++a)
    for (i32 b = a + 1; b <= g.nt; ++b) EXPECT_FALSE(interiors_meet(g, a, b)) << a << " " << b;
}

}  // namespace

TEST(WindowRebuild, LensOfTwoTriangles) {
  // A (0,0) (4,8) (8,0) and B (4,1) (8,9) (12,1) cross at (5.75, 4.5) and
  // (7.5, 1); the union has area 32 + 32 - 6.125.
  Window w;
  for (const auto& p :
       std::vector<std::array<double, 2>>{{0, 0}, {4, 8}, {8, 0}, {4, 1}, {8, 9}, {12, 1}})
    w.g.add_point(p[0], p[1], 1.0);
  w.g.add_tri(1, 2, 3);
  w.g.add_tri(4, 5, 6);
  w.room(10, 20);
  ASSERT_EQ(w.rebuild(), 0);
  EXPECT_EQ(w.n, 8);
  std::vector<std::array<double, 2>> added = {{w.g.x(7), w.g.y(7)}, {w.g.x(8), w.g.y(8)}};
  std::sort(added.begin(), added.end());
  EXPECT_NEAR(added[0][0], 5.75, 1e-12);
  EXPECT_NEAR(added[0][1], 4.5, 1e-12);
  EXPECT_NEAR(added[1][0], 7.5, 1e-12);
  EXPECT_NEAR(added[1][1], 1.0, 1e-12);
  EXPECT_EQ(w.g.z(7), 1.0);
  // The faces: the rest of A (6 corners), the lens (3), the rest of B (4).
  EXPECT_EQ(w.no, 7);
  EXPECT_EQ(w.g.nt, 7);
  expect_clean(w.g);
  EXPECT_NEAR(support::total_area(w.g), 57.875, 1e-9);
}

TEST(WindowRebuild, TrianglesThatDoNotOverlap) {
  // Two triangles sharing an edge: no crossing; each column gets an
  // equivalent triangle.
  Window w;
  w.g = support::grid(1, 1, 10.0);
  w.room(4, 4);
  const std::vector<i32> before(w.g.t.begin(), w.g.t.begin() + 6);
  ASSERT_EQ(w.rebuild(), 0);
  EXPECT_EQ(w.n, 4);
  EXPECT_EQ(w.no, 2);
  EXPECT_EQ(w.g.nt, 2);
  for (i32 k = 1; k <= 2; ++k) {
    std::vector<i32> a = w.g.tri(k), b(before.begin() + 3 * (k - 1), before.begin() + 3 * k);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
  expect_clean(w.g);
}

TEST(WindowRebuild, TriangleInsideAnother) {
  // The inner triangle's area is the outer one's: the union is the outer
  // triangle, triangulated without overlaps.
  Window w;
  for (const auto& p :
       std::vector<std::array<double, 2>>{{0, 0}, {10, 20}, {20, 0}, {8, 4}, {10, 8}, {12, 4}})
    w.g.add_point(p[0], p[1]);
  w.g.add_tri(1, 2, 3);
  w.g.add_tri(4, 5, 6);
  w.room(4, 10);
  ASSERT_EQ(w.rebuild(), 0);
  EXPECT_EQ(w.n, 6);
  expect_clean(w.g);
  EXPECT_NEAR(support::total_area(w.g), 200.0, 1e-9);
}

TEST(WindowRebuild, FailuresLeaveTheTableAsItWas) {
  // No room for the two crossing points: the noding fails (1).
  Window w;
  for (const auto& p :
       std::vector<std::array<double, 2>>{{0, 0}, {4, 8}, {8, 0}, {4, 1}, {8, 9}, {12, 1}})
    w.g.add_point(p[0], p[1]);
  w.g.add_tri(1, 2, 3);
  w.g.add_tri(4, 5, 6);
  Window full = w;
  full.room(1, 20);
  const std::vector<i32> before = full.g.t;
  EXPECT_EQ(full.rebuild(), 1);
  EXPECT_EQ(full.g.t, before);
  EXPECT_EQ(full.g.nt, 2);
  // No room for the surplus new triangles in T: 2, nothing written.
  Window tight = w;
  tight.room(10, 0);
  EXPECT_EQ(tight.rebuild(), 2);
  EXPECT_EQ(tight.g.tri(1), (std::vector<i32>{1, 2, 3}));
  EXPECT_EQ(tight.g.nt, 2);
  // A pair list shorter than 3 NW: 3.
  std::vector<i32> tw = {1, 2, 3, 4, 5, 6}, to(30), pairs(10), segs(100);
  i32 n = w.g.npoints(), no = 0, status = 0;
  TIN_RETRIANGULATE_REGION(w.g.pt.data(), 3, 1, 2, 3, n, n, tw.data(), 2, to.data(), no, 10,
                           pairs.data(), 5, segs.data(), 100, kTol, status);
  EXPECT_EQ(status, 3);
  // To too small for the faces: 2 (not a quiet stop).
  Window small = w;
  small.room(10, 20);
  std::vector<i32> wl = {1, 2};
  i32 nt = 2;
  TIN_WINDOW_REBUILD(small.g.pt.data(), 3, 1, 2, 3, small.n, small.nmax, small.g.t.data(), nullptr,
                     nt, small.ntmax, wl.data(), tw.data(), 2, to.data(), no, 5, kTol, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(nt, 2);
}

TEST(WindowRebuild, WriteBack) {
  std::vector<i32> t = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 0, 0, 0};
  const std::vector<i32> to = {9, 9, 9, 8, 8, 8};
  // Window columns 2, 5, 3 and one new triangle: it goes into 2; 5 and 3
  // are removed, the highest first, each filled by the last triangle.
  {
    std::vector<i32> tt = t, wl = {2, 5, 3};
    i32 nt = 6, status = 9;
    TIN_WINDOW_WRITE_BACK(tt.data(), nt, 7, wl.data(), 3, to.data(), 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(nt, 4);
    EXPECT_EQ(std::vector<i32>(tt.begin(), tt.begin() + 12),
              (std::vector<i32>{1, 1, 1, 9, 9, 9, 6, 6, 6, 4, 4, 4}));
  }
  // One window column, two new triangles: the second is appended; with no
  // room, nothing is written.
  {
    std::vector<i32> tt = t, wl = {4};
    i32 nt = 6, status = 9;
    TIN_WINDOW_WRITE_BACK(tt.data(), nt, 6, wl.data(), 1, to.data(), 2, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(tt, t);
    TIN_WINDOW_WRITE_BACK(tt.data(), nt, 7, wl.data(), 1, to.data(), 2, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(nt, 7);
    EXPECT_EQ(std::vector<i32>(tt.begin() + 9, tt.end()),
              (std::vector<i32>{9, 9, 9, 5, 5, 5, 6, 6, 6, 8, 8, 8}));
  }
  // No new triangle: nothing changes.
  {
    std::vector<i32> tt = t, wl = {4};
    i32 nt = 6, status = 9;
    TIN_WINDOW_WRITE_BACK(tt.data(), nt, 7, wl.data(), 1, to.data(), 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tt, t);
    EXPECT_EQ(nt, 6);
  }
}

TEST(WindowRebuild, CrossingAtAPointWithinTheTolerance) {
  // Segments 1-2 and 3-4 cross at (5, 5); point 5 lies within the
  // tolerance of it: it is used as it is, neither moved nor given another
  // height.
  std::vector<f64> pt = {0, 0, 0, 10, 10, 10, 0, 10, 4, 10, 0, 6, 5.0004, 4.9996, 77, 0, 0, 0};
  std::vector<i32> s = {1, 2, 0, 3, 4, 0, 0, 0, 0, 0};
  i32 n = 5, N = 5, status = 9;
  TIN_NODE_SEGMENT_LIST(pt.data(), 3, 1, 2, 3, N, 6, s.data(), n, 10, status, kTol);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(N, 5);
  EXPECT_EQ(std::vector<i32>(s.begin(), s.begin() + n), (std::vector<i32>{1, 5, 2, 0, 3, 5, 4}));
  EXPECT_EQ(pt[12], 5.0004);
  EXPECT_EQ(pt[13], 4.9996);
  EXPECT_EQ(pt[14], 77.0);
  // Without such a point the crossing is new, with the mean height.
  std::vector<i32> s2 = {1, 2, 0, 3, 4, 0, 0, 0, 0, 0};
  pt[12] = 50.0;
  n = 5;
  TIN_NODE_SEGMENT_LIST(pt.data(), 3, 1, 2, 3, N, 6, s2.data(), n, 10, status, kTol);
  EXPECT_EQ(N, 6);
  EXPECT_EQ(pt[15], 5.0);
  EXPECT_EQ(pt[16], 5.0);
  EXPECT_EQ(pt[17], 5.0);  // (5 + 5) / 2: 5 along 1-2, 5 along 3-4
}

}  // namespace tarvik::test_tin_edit_window_rebuild
