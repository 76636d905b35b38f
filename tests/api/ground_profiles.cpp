// Ground profiles, draping and zoning through the public header: the square
// of two triangles with z = x + 2 y (flat for the zoning) against a
// clockwise ring around it, lines inside one triangle, across the diagonal,
// leaving the ring and returning to it, arcs and a clothoid, outlines above,
// on and below the ground, with the markers, the capacity codes, the
// argument checks and the same answers at national-grid coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "support/terrain.hpp"
#include "tarvik.h"

namespace tarvik::test_api_ground_profiles {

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

// ---- route profile ----------------------------------------------------------

constexpr double kNull = -999999.0;

// A profile call on a square fixture; the route is moved with the square.
struct Profile {
  std::vector<double> rows;
  std::vector<int8_t> flag;
  int32_t nprof = -7, rc = 0;
  Profile(Square& s, std::vector<double> v, int32_t cap = 40, int32_t ewcap = 40) {
    const int32_t nv = static_cast<int32_t>(v.size() / 4);
    for (int32_t i = 0; i < nv; ++i) {
      v[4 * i] += s.dx, v[4 * i + 1] += s.dy;
      if (v[4 * i + 3] != kNull) v[4 * i + 2] += s.dx, v[4 * i + 3] += s.dy;  // a clothoid's V
    }
    rows.assign(4 * static_cast<size_t>(cap), 77.0);
    flag.assign(cap, 99);
    std::vector<double> mid(2 * static_cast<size_t>(cap > 1 ? cap - 1 : 0));
    std::vector<int32_t> ew(2 * static_cast<size_t>(ewcap));
    const int32_t nring = static_cast<int32_t>(s.ring.size());
    const double nullv = kNull, tol = 0.001;
    rc = QX_NJ_PRF2(s.pt.data(), &s.ld, &s.ix, &s.iy, &s.iz, s.t.data(), &s.nt, ew.data(), &ewcap,
                    v.data(), &nv, &nullv, s.ring.data(), &nring, mid.data(), rows.data(),
                    flag.data(), &nprof, &cap, &tol);
    for (int32_t k = 0; k < nprof; ++k)
      if (rows[4 * k] != kNull) rows[4 * k] -= s.dx, rows[4 * k + 1] -= s.dy;
  }
  std::vector<int> flags() const { return {flag.begin(), flag.begin() + nprof}; }
};

void expect_rows(const Profile& p, const std::vector<std::vector<double>>& want) {
  ASSERT_EQ(p.nprof, static_cast<int32_t>(want.size()));
  for (size_t k = 0; k < want.size(); ++k)
    for (int r = 0; r < 4; ++r)
      EXPECT_NEAR(p.rows[4 * k + r], want[k][r], 1e-6) << "row " << k + 1 << " value " << r + 1;
}

TEST(ground_profiles, profile_across_the_diagonal_with_and_without_rings) {
  for (const double d : {0.0, 1.0}) {
    const double s2 = std::sqrt(2.0);
    {
      Square s(500000.0 * d, 5000000.0 * d);
      s.ring.clear();
      Profile p(s, {2, 1, kNull, kNull, 1, 2, kNull, kNull});
      ASSERT_EQ(p.rc, 0);
      expect_rows(p, {{2, 1, 4, 0}, {1.5, 1.5, 4.5, s2 / 2}, {1, 2, 5, s2}});
      EXPECT_EQ(p.flags(), (std::vector<int>{1, 3, 1}));
    }
    {
      Square s(500000.0 * d, 5000000.0 * d);
      Profile p(s, {2, 1, kNull, kNull, 1, 2, kNull, kNull});
      ASSERT_EQ(p.rc, 0);
      expect_rows(p, {{2, 1, 4, 0}, {1.5, 1.5, 4.5, s2 / 2}, {1, 2, 5, s2}});
      EXPECT_EQ(p.flags(), (std::vector<int>{2, 3, 1}));
    }
  }
}

TEST(ground_profiles, profile_off_the_surface_and_inside_one_triangle) {
  {
    // Out through the hull edge x = 10: the vertex beyond has no height.
    Square s;
    s.ring.clear();
    Profile p(s, {5, 5, kNull, kNull, 15, 5, kNull, kNull});
    ASSERT_EQ(p.rc, 0);
    expect_rows(p, {{5, 5, 15, 0}, {10, 5, 20, 5}, {15, 5, kNull, 10}});
    EXPECT_EQ(p.flags(), (std::vector<int>{1, 3, 1}));
  }
  {
    // A quarter circle from (9, 2) counter-clockwise over (6, 3.24) to
    // (3, 2), below the diagonal: two rows, the arc's length apart.
    Square s;
    s.ring.clear();
    const double b = std::tan(std::acos(-1.0) / 8.0);
    Profile p(s, {9, 2, b, kNull, 3, 2, kNull, kNull});
    ASSERT_EQ(p.rc, 0);
    const double r = 3.0 * std::sqrt(2.0);
    expect_rows(p, {{9, 2, 13, 0}, {3, 2, 7, r * std::acos(-1.0) / 2.0}});
  }
}

TEST(ground_profiles, profile_of_an_arc_crossing_the_diagonal) {
  // Centre (6, 1), radius 3 sqrt 2, from (9, 4) counter-clockwise to (3, 4):
  // it meets y = x at x = (14 + sqrt 44) / 4.
  Square s;
  s.ring.clear();
  const double b = std::tan(std::acos(-1.0) / 8.0);
  Profile p(s, {9, 4, b, kNull, 3, 4, kNull, kNull});
  ASSERT_EQ(p.rc, 0);
  const double x = (14.0 + std::sqrt(44.0)) / 4.0, r = 3.0 * std::sqrt(2.0);
  const double turn = std::atan2(x - 1.0, x - 6.0) - std::atan2(3.0, 3.0);
  expect_rows(p, {{9, 4, 17, 0}, {x, x, 3 * x, r * turn}, {3, 4, 11, r * std::acos(-1.0) / 2.0}});
  EXPECT_EQ(p.flags(), (std::vector<int>{1, 3, 1}));
}

TEST(ground_profiles, profile_through_a_surface_vertex_lists_it_once) {
  // Four triangles around (5, 5): the route along y = 5 meets all four
  // edges there.
  Square s;
  s.ring.clear();
  s.n = 9;
  s.pt[24] = 5.0, s.pt[25] = 5.0, s.pt[26] = 15.0;
  s.t = {1, 4, 9, 4, 3, 9, 3, 2, 9, 2, 1, 9};
  s.nt = 4;
  Profile p(s, {1, 5, kNull, kNull, 9, 5, kNull, kNull});
  ASSERT_EQ(p.rc, 0);
  expect_rows(p, {{1, 5, 11, 0}, {5, 5, 15, 4}, {9, 5, 19, 8}});
  EXPECT_EQ(p.flags(), (std::vector<int>{1, 3, 1}));
}

TEST(ground_profiles, profile_side_change_doubles_the_row_with_a_separator) {
  // The ring takes x < 4: the first interval is inside, the second outside.
  Square s;
  s.pt[18] = 4.0, s.pt[21] = 4.0;  // points 7 and 8 at x = 4
  Profile p(s, {1, 2, kNull, kNull, 9, 2, kNull, kNull});
  ASSERT_EQ(p.rc, 0);
  expect_rows(p, {{1, 2, 5, 0}, {2, 2, 6, 1}, {kNull, kNull, kNull, kNull}, {2, 2, 6, 1},
                  {9, 2, 13, 8}});
  EXPECT_EQ(p.flags(), (std::vector<int>{2, 3, 0, 4, 1}));
  // Without room for the split the profile rows stay and 1 is returned.
  Square t;
  t.pt[18] = 4.0, t.pt[21] = 4.0;
  Profile q(t, {1, 2, kNull, kNull, 9, 2, kNull, kNull}, 3);
  EXPECT_EQ(q.rc, 1);
  EXPECT_EQ(q.nprof, 3);
}

TEST(ground_profiles, profile_capacities_and_argument_checks) {
  {
    Square s;
    Profile p(s, {2, 1, kNull, kNull}, 0);  // one vertex, no room: nothing written
    EXPECT_EQ(p.rc, 0);
    EXPECT_EQ(p.nprof, 0);
  }
  {
    Square s;
    Profile p(s, {2, 1, kNull, kNull, 1, 2, kNull, kNull}, 2);
    EXPECT_EQ(p.rc, 1);
  }
  {
    Square s;
    Profile p(s, {2, 1, kNull, kNull, 1, 2, kNull, kNull}, 40, 2);
    EXPECT_EQ(p.rc, 2);
  }
  for (int k = 0; k < 4; ++k) {
    Square s;
    switch (k) {
      case 0: s.t[0] = -1; break;  // a deleted triangle
      case 1: s.iz = 0; break;     // no height row
      case 2: s.ring[1] = INT32_MIN; break;
      default: s.nt = -1; break;
    }
    Profile p(s, {2, 1, kNull, kNull, 1, 2, kNull, kNull});
    EXPECT_EQ(p.rc, QX_ARGUMENT_ERROR) << k;
    EXPECT_EQ(p.nprof, -7) << k;
  }
}

// ---- profile along three-point elements ---------------------------------------

// An element-list profile on a square fixture; the elements move with it.
struct ElementProfile {
  std::vector<double> rows;
  std::vector<int8_t> flags;
  int32_t nprof = 0, rc = 0;
  double dx, dy;
  ElementProfile(Square& s, std::vector<double> e, std::vector<int32_t> kind,
                 std::vector<double> st, int32_t cap = 40, int32_t tlcap = 40,
                 std::vector<double> held = {})
      : dx(s.dx), dy(s.dy) {
    for (size_t i = 0; i < e.size(); i += 2) e[i] += dx, e[i + 1] += dy;
    nprof = static_cast<int32_t>(held.size() / 4);
    rows.assign(4 * static_cast<size_t>(std::max(cap, nprof)), 77.0);
    flags.assign(2 * static_cast<size_t>(std::max(cap, nprof)), 99);
    for (size_t i = 0; i < held.size(); ++i) rows[i] = held[i] + (i % 4 == 0 ? dx : i % 4 == 1 ? dy : 0.0);
    const int32_t elcap = 40, n = static_cast<int32_t>(kind.size());
    const int32_t ns = static_cast<int32_t>(st.size());
    std::vector<int32_t> tl(static_cast<size_t>(tlcap) + 1), el(2 * elcap);
    const double nullv = kNull, tol = 0.001;
    rc = QX_JV_PRFC(s.pt.data(), &s.ld, &s.ix, &s.iy, &s.iz, s.t.data(), s.nb.data(), &s.nt,
                    tl.data(), &tlcap, el.data(), &elcap, e.data(), kind.data(), &n, st.data(), &ns,
                    rows.data(), flags.data(), &nprof, &cap, &nullv, &tol);
  }
  // Row k (1-based) moved back: x, y, z, station.
  std::vector<double> row(int k) const {
    const double* r = &rows[4 * static_cast<size_t>(k - 1)];
    return {r[0] - dx, r[1] - dy, r[2], r[3]};
  }
  std::vector<int> flag_pairs() const {
    std::vector<int> f;
    for (int32_t k = 0; k < nprof; ++k) f.push_back(10 * flags[2 * k] + flags[2 * k + 1]);
    return f;
  }
};

void expect_element_rows(const ElementProfile& p, const std::vector<std::vector<double>>& want,
                         double tol = 1e-6) {
  ASSERT_EQ(p.nprof, static_cast<int32_t>(want.size()));
  for (size_t k = 0; k < want.size(); ++k) {
    const std::vector<double> r = p.row(static_cast<int>(k + 1));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], want[k][i], tol) << "row " << k + 1 << " value " << i + 1;
  }
}

TEST(ground_profiles, element_profile_of_a_line_across_the_diagonal) {
  // Flags as source * 10 + place.
  for (const double d : {0.0, 1.0}) {
    Square s(500000.0 * d, 5000000.0 * d);
    ElementProfile p(s, {2, 1, 1, 2, 0, 0}, {1}, {0.5});
    ASSERT_EQ(p.rc, 0);
    const double h = 0.5 / std::sqrt(2.0);
    expect_element_rows(p, {{2, 1, 4, 0},
                            {2 - h, 1 + h, 4 + h, 0.5},
                            {1.5, 1.5, 4.5, std::sqrt(0.5)},
                            {1, 2, 5, std::sqrt(2.0)}});
    EXPECT_EQ(p.flag_pairs(), (std::vector<int>{12, 42, 22, 12}));
  }
}

TEST(ground_profiles, element_profile_off_the_surface_and_at_a_vertex) {
  {
    // Out through the hull edge x = 10: the crossing lies on a hull edge,
    // the station point and the end beyond it on no triangle.
    Square s;
    ElementProfile p(s, {2, 1, 12, 1, 0, 0}, {1}, {9.0});
    ASSERT_EQ(p.rc, 0);
    expect_element_rows(p, {{2, 1, 4, 0}, {10, 1, 12, 8}, {11, 1, kNull, 9}, {12, 1, kNull, 10}});
    EXPECT_EQ(p.flag_pairs(), (std::vector<int>{12, 23, 41, 11}));
  }
  {
    // Four triangles around (5, 5); two elements meeting there, a station
    // at their common end: the vertex once, as a station point at a vertex.
    Square s;
    s.n = 9;
    s.pt[24] = 5.0, s.pt[25] = 5.0, s.pt[26] = 15.0;
    s.t = {1, 4, 9, 4, 3, 9, 3, 2, 9, 2, 1, 9};
    s.nb = {2, 4, 0, 3, 1, 0, 4, 2, 0, 1, 3, 0};
    s.nt = 4;
    ElementProfile p(s, {1, 5, 5, 5, 0, 0, 5, 5, 9, 5, 0, 0}, {1, 1}, {4.0});
    ASSERT_EQ(p.rc, 0);
    expect_element_rows(p, {{1, 5, 11, 0}, {5, 5, 15, 4}, {9, 5, 19, 8}});
    EXPECT_EQ(p.flag_pairs(), (std::vector<int>{12, 43, 12}));
  }
}

TEST(ground_profiles, element_profile_of_arcs_crossing_the_diagonal_twice) {
  // Circle about (6, 4) of radius 2: it meets y = x at (6, 6) (90 degrees)
  // and (4, 4) (180 degrees).
  const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0), pi = std::acos(-1.0);
  for (const double d : {0.0, 1.0}) {
    {
      // From 45 over 120 to 210 degrees (counter-clockwise, 165 degrees).
      Square s(500000.0 * d, 5000000.0 * d);
      ElementProfile p(s, {6 + r2, 4 + r2, 6 - r3, 3, 5, 4 + r3}, {2}, {});
      ASSERT_EQ(p.rc, 0);
      expect_element_rows(p, {{6 + r2, 4 + r2, 14 + 3 * r2, 0},
                              {6, 6, 18, pi / 2},
                              {4, 4, 12, 3 * pi / 2},
                              {6 - r3, 3, 12 - r3, 11 * pi / 6}});
      EXPECT_EQ(p.flag_pairs(), (std::vector<int>{12, 22, 22, 12}));
    }
    {
      // From 0 over 135 to 270 degrees: three quarters of the circle.
      Square s(500000.0 * d, 5000000.0 * d);
      ElementProfile p(s, {8, 4, 6, 2, 6 - r2, 4 + r2}, {2}, {2 * pi + 0.5});
      ASSERT_EQ(p.rc, 0);
      const double a = pi + 0.25;  // the station point's angle: 2 pi + 0.5 along, radius 2
      expect_element_rows(p, {{8, 4, 16, 0},
                              {6, 6, 18, pi},
                              {4, 4, 12, 2 * pi},
                              {6 + 2 * std::cos(a), 4 + 2 * std::sin(a),
                               6 + 2 * std::cos(a) + 8 + 4 * std::sin(a), 2 * pi + 0.5},
                              {6, 2, 10, 3 * pi}});
      EXPECT_EQ(p.flag_pairs(), (std::vector<int>{12, 22, 22, 42, 12}));
    }
  }
}

TEST(ground_profiles, element_profile_of_a_clothoid) {
  // From (2, 1) heading for (8, 2) to (8, 9) heading north: below the
  // diagonal at its start, above at its end, one crossing between.
  Square s;
  ElementProfile p(s, {2, 1, 8, 9, 8, 2}, {3}, {});
  ASSERT_EQ(p.rc, 0);
  ASSERT_EQ(p.nprof, 3);
  const std::vector<double> a = p.row(1), x = p.row(2), b = p.row(3);
  EXPECT_EQ(p.flag_pairs(), (std::vector<int>{12, 22, 12}));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], (std::vector<double>{2, 1, 4, 0})[i], 1e-9);
  EXPECT_NEAR(x[0], x[1], 1e-5);
  EXPECT_NEAR(x[2], x[0] + 2 * x[1], 1e-9);
  // Longer than the chords to and from the crossing, shorter than the tangents.
  EXPECT_GT(x[3], std::hypot(x[0] - 2, x[1] - 1));
  EXPECT_GT(b[3] - x[3], std::hypot(8 - x[0], 9 - x[1]));
  EXPECT_LT(b[3], std::hypot(6, 1) + 7);
  // Isosceles tangents: only an arc fits.
  Square u;
  ElementProfile q(u, {2, 1, 8, 1, 5, 4}, {3}, {});
  EXPECT_EQ(q.rc, 2);
}

TEST(ground_profiles, element_profile_capacities_held_rows_and_argument_checks) {
  {
    // Three rows fit; the crossing does not: 1, the rows as added.
    Square s;
    ElementProfile p(s, {2, 1, 1, 2, 0, 0}, {1}, {0.5}, 3);
    EXPECT_EQ(p.rc, 1);
    ASSERT_EQ(p.nprof, 3);
    EXPECT_NEAR(p.row(1)[3], 0.5, 1e-12);
    EXPECT_NEAR(p.row(2)[3], 0.0, 1e-12);
  }
  {
    // No room for the triangles near the element: 2, unsorted, the free
    // rows' stations -1000.
    Square s;
    ElementProfile p(s, {2, 1, 1, 2, 0, 0}, {1}, {0.5}, 6, 1);
    EXPECT_EQ(p.rc, 2);
    ASSERT_EQ(p.nprof, 3);
    EXPECT_NEAR(p.row(1)[3], 0.5, 1e-12);
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(p.row(k)[3], -1000.0);
  }
  {
    // A row held at entry keeps its values and is sorted with the others.
    Square s;
    ElementProfile p(s, {2, 1, 1, 2, 0, 0}, {1}, {}, 40, 40, {20, 20, 7, -5});
    ASSERT_EQ(p.rc, 0);
    expect_element_rows(p, {{20, 20, 7, -5}, {2, 1, 4, 0}, {1.5, 1.5, 4.5, std::sqrt(0.5)},
                            {1, 2, 5, std::sqrt(2.0)}});
  }
  for (int k = 0; k < 5; ++k) {
    Square s;
    std::vector<int32_t> kind{1};
    std::vector<double> held;
    switch (k) {
      case 0: s.t[0] = -1; break;     // a deleted triangle
      case 1: s.nb[1] = 3; break;     // a link past nt
      case 2: s.iz = 0; break;        // no height row
      case 3: kind[0] = 4; break;     // no such kind
      default: held = {0, 0, 0, 0}; break;  // one row held, no capacity below
    }
    ElementProfile p(s, {2, 1, 1, 2, 0, 0}, kind, {0.5}, k == 4 ? 0 : 40, 40, held);
    EXPECT_EQ(p.rc, QX_ARGUMENT_ERROR) << k;
  }
}

// ---- zoning -------------------------------------------------------------------

constexpr double kRun = -999999.0;  // the closing row of a run

// A bucket index in QX_JI_NDX's layout: cells[nx, ny], links[n], g[12].
struct Index {
  std::vector<int32_t> cells, links;
  double g[12] = {};
};

// The square's index of one cell over -1..11 (moved with the square), its
// chain holding the points 1..8 in order.
Index one_cell(const Square& s) {
  Index ix;
  ix.cells = {1};
  ix.links = {2, 3, 4, 5, 6, 7, 8, QX_END_OF_CELL};
  const double g[12] = {-1.0 + s.dx, -1.0 + s.dy, 11.0 + s.dx, 11.0 + s.dy, 12.0, 12.0,
                        1.0,         1.0,         0.001,       0.0,         5.0,  kFree};
  std::copy(g, g + 12, ix.g);
  return ix;
}

// A zoning call on the square with flat ground (heights 0); the outline
// moves with the square. With an index QX_JV_PRZZ zones it, else QX_JV_PRZM.
struct Zone {
  std::vector<double> sets[3];
  int32_t nset[3] = {-7, -7, -7};
  int32_t rc = 0;
  double dx, dy;
  Zone(Square& s, std::vector<double> outline, int32_t cap1 = 20, int32_t cape = 40,
       const Index* index = nullptr, bool flat = true)
      : dx(s.dx), dy(s.dy) {
    if (flat)
      for (int i = 0; i < 4; ++i) s.pt[3 * i + 2] = 0.0;
    for (size_t i = 0; i < outline.size(); i += 3)
      if (outline[i] > -999990.0) outline[i] += dx, outline[i + 1] += dy;
    const int32_t caps[3] = {cap1, 20, 20};
    for (int k = 0; k < 3; ++k) sets[k].assign(3 * static_cast<size_t>(caps[k]), 77.0);
    std::vector<int32_t> edges(2 * static_cast<size_t>(cape));
    const int32_t nrings = static_cast<int32_t>(s.ring.size());
    const int32_t nout = static_cast<int32_t>(outline.size() / 3);
    if (index != nullptr) {
      rc = QX_JV_PRZZ(s.t.data(), s.nb.data(), &s.nt, s.pt.data(), &s.ld, &s.ix, &s.iy, &s.iz,
                      &s.n, &s.nmax, s.ring.data(), &nrings, outline.data(), &nout,
                      index->cells.data(), index->links.data(), index->g, sets[0].data(),
                      &nset[0], &caps[0], sets[1].data(), &nset[1], &caps[1], sets[2].data(),
                      &nset[2], &caps[2]);
      return;
    }
    rc = QX_JV_PRZM(s.t.data(), s.nb.data(), &s.nt, s.pt.data(), &s.ld, &s.ix, &s.iy, &s.iz, &s.n,
                    &s.nmax, s.ring.data(), &nrings, outline.data(), &nout, edges.data(), &cape,
                    sets[0].data(), &nset[0], &caps[0], sets[1].data(), &nset[1], &caps[1],
                    sets[2].data(), &nset[2], &caps[2]);
  }
};

// The n rows of a set moved back by (dx, dy); closing rows as they are.
std::vector<std::vector<double>> rows_of(const std::vector<double>& set, int32_t n, double dx = 0.0,
                                         double dy = 0.0) {
  std::vector<std::vector<double>> r;
  for (int32_t i = 0; i < n; ++i) {
    const double* v = &set[3 * static_cast<size_t>(i)];
    r.push_back(v[0] == kRun ? std::vector<double>{kRun, kRun, kRun}
                             : std::vector<double>{v[0] - dx, v[1] - dy, v[2]});
  }
  return r;
}

void expect_rows(const std::vector<std::vector<double>>& got,
                 const std::vector<std::vector<double>>& want, double tol = 1e-6) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], tol) << "row " << i + 1;
}

void expect_set(const Zone& z, int k, const std::vector<std::vector<double>>& want) {
  SCOPED_TRACE(testing::Message() << "set " << k);
  expect_rows(rows_of(z.sets[k - 1], z.nset[k - 1], z.dx, z.dy), want);
}

const std::vector<double> kC{kRun, kRun, kRun};

TEST(ground_profiles, zoning_above_and_below_the_ground) {
  for (const double d : {0.0, 1.0}) {
    {
      // The design falls from 1 to -3 across the diagonal: it meets the
      // ground at (3, 7), where one run ends and the next begins.
      Square s(500000.0 * d, 5000000.0 * d);
      Zone z(s, {1, 9, 1, 9, 1, -3});
      ASSERT_EQ(z.rc, 0);
      expect_set(z, 1, {{1, 9, 1}, {3, 7, 0}, kC});
      expect_set(z, 2, {{3, 7, 0}, {5, 5, -1}, {9, 1, -3}, kC});
      expect_set(z, 3, {});
    }
    {
      // From 1 to -1: the design meets the ground exactly at the diagonal's
      // crossing (5, 5), which both runs keep.
      Square s(500000.0 * d, 5000000.0 * d);
      Zone z(s, {1, 9, 1, 9, 1, -1});
      ASSERT_EQ(z.rc, 0);
      expect_set(z, 1, {{1, 9, 1}, {5, 5, 0}, kC});
      expect_set(z, 2, {{5, 5, 0}, {9, 1, -1}, kC});
    }
  }
}

TEST(ground_profiles, zoning_on_the_ground_out_of_the_rings_and_steps) {
  {
    Square s;
    Zone z(s, {1, 9, 0, 9, 1, 0});
    ASSERT_EQ(z.rc, 0);
    expect_set(z, 1, {{1, 9, 0}, {5, 5, 0}, {9, 1, 0}, kC});
    expect_set(z, 2, {});
    expect_set(z, 3, {});
  }
  {
    // Out through the ring at (11, 5): the outside run takes the ring
    // crossing before it, with the design heights.
    Square s;
    Zone z(s, {3, 5, 1, 20, 5, 1});
    ASSERT_EQ(z.rc, 0);
    expect_set(z, 1, {{3, 5, 1}, {11, 5, 1}, kC});
    expect_set(z, 2, {});
    expect_set(z, 3, {{11, 5, 1}, {20, 5, 1}, kC});
  }
  {
    // A vertical step down through the ground at (3, 5): each vertex keeps
    // its own height, the ground point lies between them.
    Square s;
    Zone z(s, {1, 5, 1, 3, 5, 1, 3, 5, -1, 4, 5, -1});
    ASSERT_EQ(z.rc, 0);
    expect_set(z, 1, {{1, 5, 1}, {3, 5, 1}, {3, 5, 0}, kC});
    expect_set(z, 2, {{3, 5, 0}, {3, 5, -1}, {4, 5, -1}, kC});
  }
}

TEST(ground_profiles, zoning_capacities_and_argument_checks) {
  {
    Square s;
    Zone z(s, {1, 9, 1, 9, 1, -3}, 2);  // no room for the closing row
    EXPECT_EQ(z.rc, 4);
    EXPECT_EQ(z.nset[0], 2);
  }
  {
    Square s(0.0, 0.0, 9);  // room for one more point, the outline has two
    Zone z(s, {1, 9, 1, 9, 1, -3});
    EXPECT_EQ(z.rc, 1);
    EXPECT_EQ(s.n, 8);
    EXPECT_EQ(z.nset[0], -7);
  }
  {
    Square s;
    Zone z(s, {1, 9, 1, 9, 1, -3}, 20, 2);  // two triangles have five edges
    EXPECT_EQ(z.rc, 3);
  }
  for (int k = 0; k < 4; ++k) {
    Square s;
    switch (k) {
      case 0: s.iz = 0; break;       // no height row
      case 1: s.ring[2] = 9; break;  // a ring point past n
      case 2: s.t[4] = 9; break;     // a vertex past n
      default: s.n = 51; break;      // more points than room
    }
    Zone z(s, {1, 9, 1, 9, 1, -3});
    EXPECT_EQ(z.rc, QX_ARGUMENT_ERROR) << k;
    EXPECT_EQ(z.nset[0], -7) << k;
  }
}

// ---- zoning with a bucket index ---------------------------------------------

TEST(ground_profiles, zoning_by_index_gives_the_edge_zonings_sets_on_the_square) {
  struct Case {
    std::vector<double> outline;
    std::vector<std::vector<double>> want[3];
  };
  const std::vector<Case> cases = {
      {{1, 9, 1, 9, 1, -3}, {{{1, 9, 1}, {3, 7, 0}, kC}, {{3, 7, 0}, {5, 5, -1}, {9, 1, -3}, kC}, {}}},
      {{1, 9, 1, 9, 1, -1}, {{{1, 9, 1}, {5, 5, 0}, kC}, {{5, 5, 0}, {9, 1, -1}, kC}, {}}},
      {{1, 9, 0, 9, 1, 0}, {{{1, 9, 0}, {5, 5, 0}, {9, 1, 0}, kC}, {}, {}}},
      // Out of the surface at (10, 5) and of the rings at (11, 5).
      {{3, 5, 1, 20, 5, 1}, {{{3, 5, 1}, {11, 5, 1}, kC}, {}, {{11, 5, 1}, {20, 5, 1}, kC}}},
      {{1, 5, 1, 3, 5, 1, 3, 5, -1, 4, 5, -1},
       {{{1, 5, 1}, {3, 5, 1}, {3, 5, 0}, kC}, {{3, 5, 0}, {3, 5, -1}, {4, 5, -1}, kC}, {}}},
  };
  for (const double d : {0.0, 1.0}) {
    for (size_t c = 0; c < cases.size(); ++c) {
      Square s(500000.0 * d, 5000000.0 * d);
      const Index ix = one_cell(s);
      Zone z(s, cases[c].outline, 20, 40, &ix);
      ASSERT_EQ(z.rc, 0) << c;
      for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(c);
        expect_set(z, k, cases[c].want[k - 1]);
      }
    }
  }
}

TEST(ground_profiles, zoning_by_index_off_the_surface_and_onto_an_edge) {
  // The square's ground z = x + 2 y; the rings reach 1 beyond the surface.
  for (const double d : {0.0, 1.0}) {
    {
      // Wholly between the surface and the ring: the walk ends, the points
      // stay where they were given and have no ground height (the design
      // counts as above it).
      Square s(500000.0 * d, 5000000.0 * d);
      const Index ix = one_cell(s);
      Zone z(s, {10.5, 1, 5, 10.5, 9, 5}, 20, 40, &ix, false);
      ASSERT_EQ(z.rc, 0);
      EXPECT_EQ(s.n, 10);
      EXPECT_EQ(s.x(9), 10.5);
      EXPECT_EQ(s.y(10), 9.0);
      EXPECT_EQ(s.z(9), kFree);
      EXPECT_EQ(s.z(10), kFree);
      expect_set(z, 1, {{10.5, 1, 5}, {10.5, 9, 5}, kC});
    }
    {
      // From off the surface across the hull edge x = 10 and the diagonal:
      // the start keeps its place and takes the height where the segment
      // enters (within a step of 1/100 of the distance left, 0.085, of
      // x = 10), the diagonal's crossing (5, 5) and the end their own.
      Square s(500000.0 * d, 5000000.0 * d);
      const Index ix = one_cell(s);
      Zone z(s, {10.5, 5, 100, 2, 5, 100}, 20, 40, &ix, false);
      ASSERT_EQ(z.rc, 0);
      ASSERT_EQ(s.n, 11);
      EXPECT_EQ(s.x(9), 10.5);
      EXPECT_EQ(s.y(9), 5.0);
      EXPECT_GT(s.z(9), 20.0 - 0.085);
      EXPECT_LT(s.z(9), 20.003);
      EXPECT_NEAR(s.x(11), 5.0, 1e-9);
      EXPECT_NEAR(s.y(11), 5.0, 1e-9);
      EXPECT_NEAR(s.z(11), 15.0, 1e-9);
      EXPECT_NEAR(s.z(10), 12.0, 1e-9);
    }
    {
      // Ending on the diagonal: the end's height is the edge's there.
      Square s(500000.0 * d, 5000000.0 * d);
      const Index ix = one_cell(s);
      Zone z(s, {2, 1, 100, 5, 5, 100}, 20, 40, &ix, false);
      ASSERT_EQ(z.rc, 0);
      EXPECT_EQ(s.n, 10);
      EXPECT_NEAR(s.z(9), 4.0, 1e-9);
      EXPECT_NEAR(s.z(10), 15.0, 1e-9);
    }
  }
}

// A lattice TIN of 4 x 4 cells of 10 over [0, 40]^2 with diagonals at
// random and the ground z = x + 2 y, its ring 5 beyond, zoned by QX_JV_PRZZ
// with the index QX_JI_NDX makes, or with an empty one.
struct LatticeZone {
  support::Tin tin;
  std::vector<double> pt;
  std::vector<int32_t> ring;
  int32_t n0 = 0, n = 0, nmax = 0, nt = 0, rc = 0;
  int32_t nset[3] = {-7, -7, -7};
  std::vector<double> sets[3];
  LatticeZone(unsigned seed, const std::vector<double>& outline, bool indexed) {
    tin = support::lattice(4, 4, 0.0, 0.0, 10.0, 0.0, seed,
                           [](double x, double y) { return x + 2.0 * y; });
    nt = tin.nt;
    QX_J_TS2(tin.t.data(), &nt, tin.nb.data());
    pt = tin.pt;
    pt.insert(pt.end(), {-5.0, -5.0, 0.0, -5.0, 45.0, 0.0, 45.0, 45.0, 0.0, 45.0, -5.0, 0.0});
    n0 = n = static_cast<int32_t>(pt.size() / 3);
    ring = {n0 - 3, n0 - 2, n0 - 1, n0, n0 - 3};
    nmax = n0 + 200;
    pt.resize(3 * static_cast<size_t>(nmax), kFree);
    Index ix;
    const int32_t ld = 3, ixr = 1, iyr = 2, izr = 3, ncell = 64;
    std::vector<int8_t> fl(n, 0);
    ix.cells.assign(ncell, 0);
    ix.links.assign(n, 0);
    if (indexed) {
      EXPECT_EQ(QX_JI_NDX(pt.data(), &ld, &ixr, &iyr, &izr, &n, fl.data(), ix.cells.data(), &ncell,
                          ix.links.data(), ix.g),
                0);
    } else {
      const double g[12] = {-5, -5, 45, 45, 50, 50, 1, 1, 0.001, 0, 10, kFree};
      std::copy(g, g + 12, ix.g);
    }
    const int32_t caps = 40, nout = static_cast<int32_t>(outline.size() / 3), nrings = 5;
    for (auto& set : sets) set.assign(3 * caps, 77.0);
    rc = QX_JV_PRZZ(tin.t.data(), tin.nb.data(), &nt, pt.data(), &ld, &ixr, &iyr, &izr, &n, &nmax,
                    ring.data(), &nrings, outline.data(), &nout, ix.cells.data(),
                    ix.links.data(), ix.g, sets[0].data(), &nset[0], &caps, sets[1].data(),
                    &nset[1], &caps, sets[2].data(), &nset[2], &caps);
  }
  double x(int32_t p) const { return pt[3 * (p - 1)]; }
  double y(int32_t p) const { return pt[3 * (p - 1) + 1]; }
  double z(int32_t p) const { return pt[3 * (p - 1) + 2]; }
  // The lattice point (i, j).
  int32_t id(int32_t i, int32_t j) const { return j * 5 + i + 1; }
  bool has_edge(int32_t a, int32_t b) const {
    for (int32_t k = 0; k < nt; ++k)
      for (int32_t s = 0; s < 3; ++s)
        if (tin.t[3 * k + s] == a && tin.t[3 * k + (s + 1) % 3] == b) return true;
    return false;
  }
  // The edges (each once) that the segment P-Q crosses strictly inside both.
  int32_t edges_crossed(double px, double py, double qx, double qy) const {
    auto orient = [](double ax, double ay, double bx, double by, double cx, double cy) {
      return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    int32_t k = 0;
    for (int32_t a = 1; a <= n0 - 4; ++a)
      for (int32_t b = a + 1; b <= n0 - 4; ++b) {
        if (!has_edge(a, b) && !has_edge(b, a)) continue;
        const double o1 = orient(px, py, qx, qy, x(a), y(a)), o2 = orient(px, py, qx, qy, x(b), y(b));
        const double o3 = orient(x(a), y(a), x(b), y(b), px, py);
        const double o4 = orient(x(a), y(a), x(b), y(b), qx, qy);
        if (o1 * o2 < 0.0 && o3 * o4 < 0.0) ++k;
      }
    return k;
  }
};

TEST(ground_profiles, zoning_by_index_walks_across_edges_and_through_vertices) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (const bool indexed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (indexed ? " indexed" : " empty"));
      {
        // k edges crossed, no vertex passed: k new points in walking order,
        // each on an edge with the ground's height.
        LatticeZone z(seed, {1.5, 2.5, 1000, 37.5, 14.5, 1000}, indexed);
        ASSERT_EQ(z.rc, 0);
        const int32_t k = z.edges_crossed(1.5, 2.5, 37.5, 14.5);
        ASSERT_EQ(z.n, z.n0 + 2 + k);
        double last = 0.0;
        for (int32_t p = z.n0 + 3; p <= z.n; ++p) {
          EXPECT_NEAR(z.y(p), 2.5 + (z.x(p) - 1.5) / 3.0, 1e-9) << p;
          EXPECT_NEAR(z.z(p), z.x(p) + 2.0 * z.y(p), 1e-9) << p;
          EXPECT_GT(z.x(p), last) << p;
          last = z.x(p);
        }
        EXPECT_NEAR(z.z(z.n0 + 1), 1.5 + 5.0, 1e-9);
        EXPECT_NEAR(z.z(z.n0 + 2), 37.5 + 29.0, 1e-9);
      }
      {
        // Along the lattice's diagonal through the vertices (10i, 10i):
        // each is passed by its own number (no new point there); a cell
        // whose diagonal runs the other way adds its centre.
        LatticeZone z(seed, {2, 2, 1000, 38, 38, 1000}, indexed);
        ASSERT_EQ(z.rc, 0);
        std::vector<double> centres;
        for (int32_t i = 0; i < 4; ++i)
          if (!z.has_edge(z.id(i, i), z.id(i + 1, i + 1)) &&
              !z.has_edge(z.id(i + 1, i + 1), z.id(i, i)))
            centres.push_back(10.0 * i + 5.0);
        ASSERT_EQ(z.n, z.n0 + 2 + static_cast<int32_t>(centres.size()));
        for (size_t c = 0; c < centres.size(); ++c) {
          const int32_t p = z.n0 + 3 + static_cast<int32_t>(c);
          EXPECT_NEAR(z.x(p), centres[c], 1e-9);
          EXPECT_NEAR(z.y(p), centres[c], 1e-9);
          EXPECT_NEAR(z.z(p), 3.0 * centres[c], 1e-9);
        }
        expect_rows(rows_of(z.sets[0], z.nset[0]), {{2, 2, 1000}, {38, 38, 1000}, kC});
      }
    }
  }
}

TEST(ground_profiles, zoning_by_index_agrees_with_the_edge_zoning) {
  // A rolling jittered lattice over [0, 60]^2 with its ring, the index that
  // QX_JI_NDX makes, and random outlines inside that pass no surface point
  // (by either splitting test): both exports give the same sets.
  for (const double d : {0.0, 1.0}) {
    const double mx = 500000.0 * d, my = 5000000.0 * d;
    std::mt19937 gen(17);
    std::uniform_real_distribution<double> coord(1.0, 59.0), design(-5.0, 45.0);
    std::uniform_int_distribution<int> vertices(2, 6);
    int tried = 0;
    for (int round = 0; round < 40; ++round) {
      support::Tin tin = support::lattice(6, 6, 0.0, 0.0, 10.0, 0.25, 100 + round,
                                          [](double x, double y) {
                                            return 0.3 * x + 0.2 * y + 5.0 * std::sin(x / 7.0) *
                                                                           std::cos(y / 9.0);
                                          });
      int32_t nt = tin.nt;
      std::vector<int32_t> nb(3 * static_cast<size_t>(nt));
      QX_J_TS2(tin.t.data(), &nt, nb.data());
      const int32_t npts = static_cast<int32_t>(tin.pt.size() / 3);
      std::vector<double> outline;
      const int nv = vertices(gen);
      for (int v = 0; v < nv; ++v) outline.insert(outline.end(), {coord(gen), coord(gen), design(gen)});
      // No surface point within reach of a segment (0.001 or 0.001 of its
      // length, with room).
      bool clear = true;
      for (int v = 0; v + 1 < nv && clear; ++v) {
        const double ax = outline[3 * v], ay = outline[3 * v + 1];
        const double bx = outline[3 * v + 3], by = outline[3 * v + 4];
        const double len = std::hypot(bx - ax, by - ay);
        for (int32_t p = 0; p < npts && clear; ++p) {
          const double px = tin.pt[3 * p], py = tin.pt[3 * p + 1];
          double u = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / (len * len);
          u = std::clamp(u, 0.0, 1.0);
          clear = std::hypot(ax + u * (bx - ax) - px, ay + u * (by - ay) - py) > 0.01 + 0.002 * len;
        }
      }
      if (!clear) continue;
      ++tried;
      for (size_t i = 0; i < outline.size(); i += 3) outline[i] += mx, outline[i + 1] += my;
      std::vector<std::vector<double>> got[2][3];
      for (int run = 0; run < 2; ++run) {
        std::vector<double> pt = tin.pt;
        for (size_t i = 0; i < pt.size(); i += 3) pt[i] += mx, pt[i + 1] += my;
        pt.insert(pt.end(), {-1 + mx, -1 + my, 0, -1 + mx, 61 + my, 0, 61 + mx, 61 + my, 0,
                             61 + mx, -1 + my, 0});
        int32_t n = npts + 4, nmax = n + 400;
        const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nrings = 5, cap = 200, cape = 600,
                      ncell = 64, nout = nv;
        pt.resize(3 * static_cast<size_t>(nmax), kFree);
        const std::vector<int32_t> ring{npts + 1, npts + 2, npts + 3, npts + 4, npts + 1};
        std::vector<double> sets[3];
        int32_t nset[3] = {0, 0, 0};
        for (auto& set : sets) set.assign(3 * cap, 0.0);
        int32_t rc = 0;
        if (run == 0) {
          std::vector<int32_t> edges(2 * cape);
          rc = QX_JV_PRZM(tin.t.data(), nb.data(), &nt, pt.data(), &ld, &ix, &iy, &iz, &n, &nmax,
                          ring.data(), &nrings, outline.data(), &nout, edges.data(), &cape,
                          sets[0].data(), &nset[0], &cap, sets[1].data(), &nset[1], &cap,
                          sets[2].data(), &nset[2], &cap);
        } else {
          std::vector<int32_t> cells(ncell, 0), links(n);
          std::vector<int8_t> fl(n, 0);
          double g[12];
          QX_JI_NDX(pt.data(), &ld, &ix, &iy, &iz, &n, fl.data(), cells.data(), &ncell,
                    links.data(), g);
          rc = QX_JV_PRZZ(tin.t.data(), nb.data(), &nt, pt.data(), &ld, &ix, &iy, &iz, &n, &nmax,
                          ring.data(), &nrings, outline.data(), &nout, cells.data(), links.data(),
                          g, sets[0].data(), &nset[0], &cap, sets[1].data(), &nset[1], &cap,
                          sets[2].data(), &nset[2], &cap);
        }
        ASSERT_EQ(rc, 0) << round << " run " << run;
        for (int k = 0; k < 3; ++k) got[run][k] = rows_of(sets[k], nset[k], mx, my);
      }
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "round " << round << " set " << k + 1);
        expect_rows(got[1][k], got[0][k]);
      }
    }
    EXPECT_GT(tried, 20);
  }
}

TEST(ground_profiles, zoning_by_index_fans_of_500_and_501_triangles) {
  // A wheel of m triangles around point 1 at the origin; the outline starts
  // there, so the walk collects the m triangles of the vertex.
  for (const int32_t m : {500, 501}) {
    std::vector<double> pt{0.0, 0.0, 0.0};
    for (int32_t k = 0; k < m; ++k) {
      const double a = 2.0 * M_PI * k / m;
      pt.insert(pt.end(), {100.0 * std::cos(a), 100.0 * std::sin(a), 0.0});
    }
    pt.insert(pt.end(), {-200, -200, 0, -200, 200, 0, 200, 200, 0, 200, -200, 0});
    int32_t n = m + 5, nmax = n + 50, nt = m;
    const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nrings = 5, cap = 20, nout = 2;
    pt.resize(3 * static_cast<size_t>(nmax), kFree);
    std::vector<int32_t> t, nb(3 * static_cast<size_t>(m));
    for (int32_t k = 0; k < m; ++k) t.insert(t.end(), {1, 2 + k, 2 + (k + 1) % m});
    ASSERT_EQ(QX_J_TS6(pt.data(), &ld, &ix, &iy, t.data(), nb.data(), &nt), 0);
    const std::vector<int32_t> ring{m + 2, m + 3, m + 4, m + 5, m + 2};
    const std::vector<double> outline{0.0, 0.0, 1.0, 50.0, 1.0, 1.0};
    const std::vector<int32_t> cells{0}, links(n, 0);
    const double g[12] = {-200, -200, 200, 200, 400, 400, 1, 1, 0.001, 0, 10, kFree};
    std::vector<double> sets[3];
    int32_t nset[3] = {-7, -7, -7};
    for (auto& set : sets) set.assign(3 * cap, 0.0);
    const int32_t rc =
        QX_JV_PRZZ(t.data(), nb.data(), &nt, pt.data(), &ld, &ix, &iy, &iz, &n, &nmax, ring.data(),
                   &nrings, outline.data(), &nout, cells.data(), links.data(), g, sets[0].data(),
                   &nset[0], &cap, sets[1].data(), &nset[1], &cap, sets[2].data(), &nset[2], &cap);
    EXPECT_EQ(rc, m == 500 ? 0 : 3) << m;
    EXPECT_EQ(nset[0], m == 500 ? 3 : -7) << m;
  }
}

TEST(ground_profiles, zoning_by_index_points_that_find_each_other_fill_the_list) {
  // Two surface points 9 and 10 at (5, 3 + e) and (5, 3 - e), not in the
  // TIN, registered after the square's points, the ground flat; the outline
  // runs from (1, 3) to (9, 3). Every segment takes the first registered
  // point within 0.001 or within 0.001 of its length.
  for (const double d : {0.0, 1.0}) {
    const auto zone = [&](Square& s, double e, double design) {
      s.n = 10;
      for (const auto& [p, y] : {std::pair{9, 3.0 + e}, std::pair{10, 3.0 - e}})
        s.pt[3 * (p - 1)] = 5.0 + s.dx, s.pt[3 * (p - 1) + 1] = y + s.dy, s.pt[3 * (p - 1) + 2] = 0.0;
      Index ix = one_cell(s);
      ix.links = {2, 3, 4, 5, 6, 7, 8, 9, 10, QX_END_OF_CELL};
      return Zone(s, {1, 3, design, 9, 3, design}, 20, 40, &ix);
    };
    {
      // e = 0.001: point 9 lies 0.001 off (1, 3) - (9, 3); point 10 lies
      // 0.002 off (1, 3) - point 9 (within 0.004, and 0.002 from point 9 in
      // y), and point 9 as far off (1, 3) - point 10: the splitting inserts
      // the two points in turn until the list of 100000 entries is full.
      Square s(500000.0 * d, 5000000.0 * d);
      const Zone z = zone(s, 0.001, 1.0);
      EXPECT_EQ(z.rc, 1);
      EXPECT_EQ(s.n, 12);  // the outline's two vertices
      EXPECT_EQ(z.nset[0], -7);
    }
    {
      // e = 0.005: point 9 lies 0.005 off (1, 3) - (9, 3) (within 0.008),
      // point 10 0.01 off both segments beside it: the outline passes point
      // 9, crossing the diagonal where y = 3 + (x - 1) / 800 = x. On the
      // ground (design height 0) every point is written.
      Square s(500000.0 * d, 5000000.0 * d);
      const Zone z = zone(s, 0.005, 0.0);
      ASSERT_EQ(z.rc, 0);
      const double c = (3.0 - 1.0 / 800.0) / (1.0 - 1.0 / 800.0);
      expect_set(z, 1, {{1, 3, 0}, {c, c, 0}, {5, 3.005, 0}, {9, 3, 0}, kC});
      expect_set(z, 2, {});
      expect_set(z, 3, {});
    }
  }
}

TEST(ground_profiles, zoning_by_index_capacities_and_argument_checks) {
  {
    Square s;
    const Index ix = one_cell(s);
    Zone z(s, {1, 9, 1, 9, 1, -3}, 2, 40, &ix);  // no room for the closing row
    EXPECT_EQ(z.rc, 4);
    EXPECT_EQ(z.nset[0], 2);
  }
  {
    Square s(0.0, 0.0, 10);  // room for the outline, not for the diagonal's crossing
    const Index ix = one_cell(s);
    Zone z(s, {1, 9, 1, 9, 1, -3}, 20, 40, &ix);
    EXPECT_EQ(z.rc, 1);
    EXPECT_EQ(s.n, 10);
    EXPECT_EQ(z.nset[0], -7);
  }
  for (int k = 0; k < 10; ++k) {
    Square s;
    Index ix = one_cell(s);
    switch (k) {
      case 0: ix.g[4] = 0.0; break;        // no cell width
      case 1: ix.g[0] = NAN; break;        // no extent
      case 2: ix.g[2] = -2.0; break;       // xmax below xmin
      case 3: ix.g[6] = 0.4; break;        // no column
      case 4: ix.g[6] = ix.g[7] = 1e5; break;  // more cells than integers
      case 5: ix.cells[0] = 9; break;      // a cell's point past n
      case 6: ix.links[3] = -1; break;     // a link below 0
      case 7: ix.links[7] = 888888887; break;
      case 8: s.iz = 0; break;             // no height row
      default: s.t[4] = 9; break;          // a vertex past n
    }
    Zone z(s, {1, 9, 1, 9, 1, -3}, 20, 40, &ix);
    EXPECT_EQ(z.rc, QX_ARGUMENT_ERROR) << k;
    EXPECT_EQ(z.nset[0], -7) << k;
    EXPECT_EQ(s.n, 8) << k;
  }
}

}  // namespace

}  // namespace tarvik::test_api_ground_profiles
