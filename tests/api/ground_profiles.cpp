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

// A zoning call on the square with flat ground (heights 0); the outline
// moves with the square.
struct Zone {
  std::vector<double> sets[3];
  int32_t nset[3] = {-7, -7, -7};
  int32_t rc = 0;
  double dx, dy;
  Zone(Square& s, std::vector<double> outline, int32_t cap1 = 20, int32_t cape = 40)
      : dx(s.dx), dy(s.dy) {
    for (int i = 0; i < 4; ++i) s.pt[3 * i + 2] = 0.0;
    for (size_t i = 0; i < outline.size(); i += 3)
      if (outline[i] > -999990.0) outline[i] += dx, outline[i + 1] += dy;
    const int32_t caps[3] = {cap1, 20, 20};
    for (int k = 0; k < 3; ++k) sets[k].assign(3 * static_cast<size_t>(caps[k]), 77.0);
    std::vector<int32_t> edges(2 * static_cast<size_t>(cape));
    const int32_t nrings = static_cast<int32_t>(s.ring.size());
    const int32_t nout = static_cast<int32_t>(outline.size() / 3);
    rc = QX_JV_PRZM(s.t.data(), s.nb.data(), &s.nt, s.pt.data(), &s.ld, &s.ix, &s.iy, &s.iz, &s.n,
                    &s.nmax, s.ring.data(), &nrings, outline.data(), &nout, edges.data(), &cape,
                    sets[0].data(), &nset[0], &caps[0], sets[1].data(), &nset[1], &caps[1],
                    sets[2].data(), &nset[2], &caps[2]);
  }
  // The rows of set k (1..3) moved back; closing rows as they are.
  std::vector<std::vector<double>> rows(int k) const {
    std::vector<std::vector<double>> r;
    for (int32_t i = 0; i < nset[k - 1]; ++i) {
      const double* v = &sets[k - 1][3 * static_cast<size_t>(i)];
      r.push_back(v[0] == kRun ? std::vector<double>{kRun, kRun, kRun}
                               : std::vector<double>{v[0] - dx, v[1] - dy, v[2]});
    }
    return r;
  }
};

void expect_set(const Zone& z, int k, const std::vector<std::vector<double>>& want) {
  const std::vector<std::vector<double>> got = z.rows(k);
  ASSERT_EQ(got.size(), want.size()) << "set " << k;
  for (size_t i = 0; i < want.size(); ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(got[i][j], want[i][j], 1e-6) << "set " << k << " row " << i + 1;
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

}  // namespace
