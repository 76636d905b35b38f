// Ground profiles, draping and zoning through the public header: the square
// of two triangles with z = x + 2 y against a clockwise ring around it, lines
// inside one triangle, across the diagonal, leaving the ring and returning to
// it, with the markers, the capacity codes, the argument checks and the same
// answers at national-grid coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "tarvik.h"

namespace {

constexpr double kFree = -999999.0;
constexpr double kOpen = -999999999.0;
constexpr double kClose = -999999998.0;

// Points 1 (0,0), 2 (10,0), 3 (10,10), 4 (0,10) with z = x + 2 y, the
// clockwise triangles (1,4,3), (1,3,2), and the ring points 5..8 at
// (-1,-1), (-1,11), (11,11), (11,-1); room up to nmax points, free heights
// -999999. Everything can be moved by (dx, dy); heights stay.
struct Square {
  int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  int32_t n = 8, nmax = 50, nt = 2;
  double dx, dy;
  std::vector<double> pt;
  std::vector<int32_t> t{1, 4, 3, 1, 3, 2};
  std::vector<int32_t> nb{0, 2, 0, 0, 0, 1};
  std::vector<int32_t> ring{5, 6, 7, 8, 5};

  explicit Square(double mx = 0.0, double my = 0.0, int32_t cap = 50) : nmax(cap), dx(mx), dy(my) {
    pt.assign(3 * static_cast<size_t>(nmax), 0.0);
    const double xy[8][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-1, -1}, {-1, 11}, {11, 11}, {11, -1}};
    for (int i = 0; i < nmax; ++i) pt[3 * i + 2] = kFree;
    for (int i = 0; i < 8; ++i) {
      pt[3 * i] = xy[i][0] + dx;
      pt[3 * i + 1] = xy[i][1] + dy;
      pt[3 * i + 2] = i < 4 ? xy[i][0] + 2.0 * xy[i][1] : 0.0;
    }
  }
  double x(int p) const { return pt[3 * (p - 1)] - dx; }
  double y(int p) const { return pt[3 * (p - 1) + 1] - dy; }
  double z(int p) const { return pt[3 * (p - 1) + 2]; }
};

// A draping call and its results.
struct Drape {
  std::vector<int32_t> list;
  std::vector<int8_t> flags;
  int32_t nlist = -7, rc = 0;
  Drape(Square& s, std::vector<double> line, int32_t capl = 60, int32_t cape = 40,
        double tol = 0.001) {
    const int32_t nline = static_cast<int32_t>(line.size() / 2);
    for (size_t i = 0; i < line.size(); i += 2)
      if (line[i] > -999999990.0) {
        line[i] += s.dx;
        line[i + 1] += s.dy;
      }
    list.assign(capl, 99);
    flags.assign(capl, 99);
    std::vector<int32_t> edges(2 * static_cast<size_t>(cape));
    const int32_t nrings = static_cast<int32_t>(s.ring.size());
    rc = QX_JV_PRFM(s.t.data(), s.nb.data(), &s.nt, s.pt.data(), &s.ld, &s.ix, &s.iy, &s.iz, &s.n,
                    &s.nmax, s.ring.data(), &nrings, edges.data(), &cape, line.data(), &nline,
                    list.data(), flags.data(), &nlist, &capl, &tol);
  }
  std::vector<int32_t> entries() const { return {list.begin(), list.begin() + nlist}; }
  std::vector<int> flag_list() const { return {flags.begin(), flags.begin() + nlist}; }
};

TEST(ground_profiles, drape_across_the_diagonal_and_out_of_the_ring) {
  for (const double d : {0.0, 1.0}) {
    const double mx = 500000.0 * d, my = 5000000.0 * d;
    {
      Square s(mx, my);
      Drape r(s, {2, 1, 1, 2});
      ASSERT_EQ(r.rc, 0);
      EXPECT_EQ(r.entries(), (std::vector<int32_t>{9, 11, 10}));
      EXPECT_EQ(r.flag_list(), (std::vector<int>{2, 3, 2}));
      EXPECT_EQ(s.n, 11);
      EXPECT_NEAR(s.x(11), 1.5, 1e-9);
      EXPECT_NEAR(s.y(11), 1.5, 1e-9);
      EXPECT_NEAR(s.z(11), 4.5, 1e-6);
      EXPECT_NEAR(s.z(9), 4.0, 1e-6);
      EXPECT_NEAR(s.z(10), 5.0, 1e-6);
    }
    {
      // Out through the hull edge at x = 10 and the ring at x = 11: the
      // outside end is not draped and takes the plane of the nearest
      // triangle (z = x + 2 y).
      Square s(mx, my);
      Drape r(s, {2, 1, 20, 1});
      ASSERT_EQ(r.rc, 0);
      EXPECT_EQ(r.entries(), (std::vector<int32_t>{9, 12, 11, 10}));
      EXPECT_EQ(r.flag_list(), (std::vector<int>{2, 3, 3, 1}));
      EXPECT_NEAR(s.x(11), 11.0, 1e-9);
      EXPECT_NEAR(s.y(11), 1.0, 1e-9);
      EXPECT_NEAR(s.z(11), 13.0, 1e-6);
      EXPECT_NEAR(s.x(12), 10.0, 1e-9);
      EXPECT_NEAR(s.z(12), 12.0, 1e-6);
      EXPECT_NEAR(s.z(10), 22.0, 1e-6);
    }
  }
}

TEST(ground_profiles, drape_vertex_level_with_a_ring_edge_beyond_it_is_outside) {
  // (20, 11) lies level with the ring's top edge but beyond its end.
  Square s;
  Drape r(s, {5, 5, 20, 11});
  ASSERT_EQ(r.rc, 0);
  ASSERT_EQ(r.nlist, 4);
  EXPECT_EQ(r.list[0], 9);
  EXPECT_EQ(r.list[3], 10);
  EXPECT_EQ(r.flag_list(), (std::vector<int>{2, 3, 3, 1}));
  // The crossing with the ring at x = 11, the hull crossing at x = 10.
  EXPECT_NEAR(s.x(r.list[2]), 11.0, 1e-9);
  EXPECT_NEAR(s.y(r.list[2]), 5.0 + 6.0 * 6.0 / 15.0, 1e-9);
  EXPECT_NEAR(s.x(r.list[1]), 10.0, 1e-9);
  EXPECT_NEAR(s.z(10), 20.0 + 22.0, 1e-6);
}

TEST(ground_profiles, drape_gap_where_the_line_leaves_the_ring_between_two_ring_points) {
  // A clockwise ring with a notch (11,-1) -> (5,5) -> (-1,-1): the segment
  // (2,2)-(8,2) runs from one side of the notch to the other.
  Square s;
  s.ring = {5, 6, 7, 8, 11, 5};
  s.n = 11;
  s.pt[30] = 5.0, s.pt[31] = 5.0, s.pt[32] = 0.0;
  Drape r(s, {2, 2, 8, 2});
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.entries(), (std::vector<int32_t>{12, -51, 13}));
  EXPECT_EQ(r.flag_list(), (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(s.n, 13);  // not draped: no crossing of the diagonal
  EXPECT_NEAR(s.z(12), 6.0, 1e-6);
  EXPECT_NEAR(s.z(13), 12.0, 1e-6);
}

TEST(ground_profiles, drape_markers_close_and_separate_parts) {
  // Both parts inside triangle (1,3,2): nothing to cross.
  Square s;
  Drape r(s, {4, 1, 6, 1, 5, 3, kClose, 0, 7, 2, 8, 3, kOpen, 0});
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.entries(), (std::vector<int32_t>{9, 10, 11, 9, 0, 12, 13}));
  EXPECT_EQ(r.flag_list(), (std::vector<int>{2, 2, 2, 2, 0, 2, 2}));
  EXPECT_EQ(s.n, 13);
  EXPECT_NEAR(s.z(11), 11.0, 1e-6);
}

TEST(ground_profiles, drape_without_heights_builds_the_list_in_plan) {
  Square s;
  // The same table without its height row: two rows per point.
  std::vector<double> two;
  for (int i = 0; i < s.nmax; ++i) two.insert(two.end(), {s.pt[3 * i], s.pt[3 * i + 1]});
  s.pt = two;
  s.ld = 2;
  s.iz = 0;
  Drape r(s, {2, 1, 20, 1});
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.entries(), (std::vector<int32_t>{9, 12, 11, 10}));
  EXPECT_EQ(r.flag_list(), (std::vector<int>{2, 3, 3, 1}));
}

TEST(ground_profiles, drape_capacities_and_argument_checks) {
  {
    Square s(0.0, 0.0, 9);  // room for one more point, the line has two
    Drape r(s, {2, 1, 1, 2});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.nlist, -7);
    EXPECT_EQ(s.n, 8);
  }
  {
    Square s;
    Drape r(s, {2, 1, 1, 2}, 1);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.nlist, -7);
  }
  {
    Square s;
    Drape r(s, {2, 1, 1, 2}, 2);  // no room for the diagonal crossing
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.flags[0], 99);
  }
  {
    Square s;
    Drape r(s, {2, 1, 1, 2}, 60, 2);  // two triangles have five edges
    EXPECT_EQ(r.rc, 3);
  }
  {
    Square s;
    Drape r(s, {}, 60);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.nlist, 0);
  }
  for (int k = 0; k < 6; ++k) {
    Square s;
    switch (k) {
      case 0: s.t[4] = 9; break;      // a vertex past n
      case 1: s.t[0] = -1; break;     // a deleted triangle
      case 2: s.nb[1] = 3; break;     // a link past nt
      case 3: s.ring[2] = 9; break;   // a ring point past n
      case 4: s.nmax = INT32_MAX; break;
      default: s.n = 51; break;
    }
    Drape r(s, {2, 1, 1, 2});
    EXPECT_EQ(r.rc, QX_ARGUMENT_ERROR) << k;
    EXPECT_EQ(r.nlist, -7) << k;
  }
}

}  // namespace
