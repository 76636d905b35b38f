// Trimming long edges: the border mode peels triangles layer by layer while
// their border edge is long, the all-edges mode removes every triangle with
// a long edge; an edge of exactly the limit stays.
#include "tin/edit/trim_edges.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "tin/construct/grid_tri.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_edit_trim_edges {

namespace {

using tritest::Tin;
using tritest::V;
using Tri = std::array<i32, 3>;

f64 len(const Tin& tr, i32 a, i32 b) { return std::hypot(tr.x(a) - tr.x(b), tr.y(a) - tr.y(b)); }

// The TIN of a C-shaped lattice (spacing 2; the notch x > 10, 10 < y < 30
// left empty), whose Delaunay triangulation closes the notch with long
// triangles.
Tin c_shape() {
  Tin tr;
  for (i32 j = 0; j <= 20; ++j)
    for (i32 i = 0; i <= 20; ++i) {
      const f64 x = 2.0 * i, y = 2.0 * j;
      if (x > 10 && y > 10 && y < 30) continue;
      tr.add(x + 0.01 * ((i * 7 + j * 3) % 5), y + 0.01 * ((i * 3 + j * 5) % 7));
    }
  tr.reserve(4, 4 * tr.n);
  TIN_TRIANGULATE_SIMPLE(tr.pt.data(), 2, 1, 2, tr.n, tr.fl.data(), 0.0001, 5, 3, tr.t.data(),
                         tr.nb.data(), tr.nt, tr.ntmax(), nullptr);
  return tr;
}

// Independent border peeling on the set of triangles: a triangle goes while
// an edge of it that no other remaining triangle shares is longer than L.
std::set<Tri> peel(const Tin& tr, f64 L) {
  std::set<Tri> s = tr.triangles();
  for (bool changed = true; changed;) {
    changed = false;
    std::multiset<std::pair<i32, i32>> edges;
    for (const Tri& t : s)
      for (i32 k = 0; k < 3; ++k) edges.insert({t[k], t[(k + 1) % 3]});
    for (auto it = s.begin(); it != s.end();) {
      bool go = false;
      for (i32 k = 0; k < 3 && !go; ++k) {
        const i32 a = (*it)[k], b = (*it)[(k + 1) % 3];
        go = edges.count({b, a}) == 0 && len(tr, a, b) > L;
      }
      if (go) {
        it = s.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return s;
}

std::set<Tri> short_only(const Tin& tr, f64 L) {
  std::set<Tri> s;
  for (const Tri& t : tr.triangles())
    if (len(tr, t[0], t[1]) <= L && len(tr, t[1], t[2]) <= L && len(tr, t[2], t[0]) <= L)
      s.insert(t);
  return s;
}

struct Trimmed {
  Tin tr;
  V bnd;
  i32 nbnd = -3;
  i32 result = -9;
};

Trimmed trim(const Tin& in, f64 L, i32 mode, i32 bndmax = 2000) {
  Trimmed o{in, V(bndmax, -5), -3, -9};
  V pw(2 * bndmax);
  o.result = TIN_TRIM_LONG_EDGES(o.tr.pt.data(), 2, 1, 2, o.tr.t.data(), o.tr.nb.data(), o.tr.nt, L,
                                 o.bnd.data(), o.nbnd, bndmax, pw.data(), mode);
  return o;
}

TEST(TrimLongEdges, BothModesOpenTheNotch) {
  const Tin in = c_shape();
  for (i32 mode : {1, 2, 7}) {
    Trimmed o = trim(in, 3.0, mode);
    ASSERT_EQ(o.result, 0);
    tritest::expect_valid_tin(o.tr);
    EXPECT_EQ(o.tr.triangles(), mode == 1 ? short_only(in, 3.0) : peel(in, 3.0)) << mode;
    EXPECT_LT(o.tr.nt, in.nt);
    // The outline: the hull edges of what is left, as closed rings.
    std::multiset<std::pair<i32, i32>> ring;
    for (i32 i = 0; i + 1 < o.nbnd; ++i)
      if (o.bnd[i] != 0 && o.bnd[i + 1] != 0) ring.insert({o.bnd[i], o.bnd[i + 1]});
    EXPECT_EQ(ring, o.tr.hull_edges()) << mode;
  }
}

// A wheel: 20 points on a circle of radius 10 (sides 3.13) around a centre
// (spokes 10). The border mode keeps it whole for L = 5; the all-edges mode
// removes every triangle, as each has two spokes.
TEST(TrimLongEdges, InteriorLongEdgesStayInTheBorderMode) {
  Tin in;
  in.add(0, 0);
  for (i32 i = 0; i < 20; ++i)
    in.add(10 * std::cos(2 * kPi * i / 20 + 0.01), 10 * std::sin(2 * kPi * i / 20 + 0.01));
  in.reserve(4, 60);
  TIN_TRIANGULATE_SIMPLE(in.pt.data(), 2, 1, 2, in.n, in.fl.data(), 0.0001, 5, 3, in.t.data(),
                         in.nb.data(), in.nt, in.ntmax(), nullptr);
  ASSERT_EQ(in.nt, 20);
  Trimmed border = trim(in, 5.0, 2);
  EXPECT_EQ(border.tr.nt, 20);
  EXPECT_EQ(border.nbnd, 21);
  Trimmed all = trim(in, 5.0, 1);
  EXPECT_EQ(all.result, 0);
  EXPECT_EQ(all.tr.nt, 0);
  EXPECT_EQ(all.nbnd, 0);
}

// A 3-4-5 triangle: its edge of exactly 5 stays at L = 5 in both modes and
// goes at a limit just below.
TEST(TrimLongEdges, AnEdgeOfExactlyTheLimitStays) {
  Tin in;
  in.add(0, 0);
  in.add(0, 3);
  in.add(4, 0);
  in.t = {1, 2, 3};
  in.nb = {0, 0, 0};
  in.nt = 1;
  for (i32 mode : {1, 2}) {
    EXPECT_EQ(trim(in, 5.0, mode).tr.nt, 1) << mode;
    EXPECT_EQ(trim(in, 4.999999, mode).tr.nt, 0) << mode;
  }
}

TEST(TrimLongEdges, ModeZeroChangesNothing) {
  const Tin in = c_shape();
  Trimmed o = trim(in, 3.0, 0);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.tr.t, in.t);
  EXPECT_EQ(o.tr.nb, in.nb);
  EXPECT_EQ(o.tr.nt, in.nt);
  EXPECT_EQ(o.nbnd, -3);
  EXPECT_EQ(o.bnd, V(2000, -5));
}

// The all-edges mode may cut the TIN into parts: two lattices joined by
// long triangles give an outline of two rings.
TEST(TrimLongEdges, AllEdgesModeCanSplitTheSurface) {
  Tin in;
  for (i32 j = 0; j < 4; ++j)
    for (i32 i = 0; i < 4; ++i) {
      in.add(i + 0.01 * j, j + 0.013 * i);
      in.add(20 + i + 0.01 * j, j + 0.017 * i);
    }
  in.reserve(4, 100);
  TIN_TRIANGULATE_SIMPLE(in.pt.data(), 2, 1, 2, in.n, in.fl.data(), 0.0001, 5, 3, in.t.data(),
                         in.nb.data(), in.nt, in.ntmax(), nullptr);
  Trimmed o = trim(in, 2.0, 1);
  ASSERT_EQ(o.result, 0);
  EXPECT_EQ(o.tr.nt, 36);  // 2 x 9 squares of two triangles
  EXPECT_EQ(std::count(o.bnd.begin(), o.bnd.begin() + o.nbnd, 0), 1);  // two rings
  // Too small an outline list: 1, the tables trimmed all the same.
  Trimmed small = trim(in, 2.0, 1, 5);
  EXPECT_EQ(small.result, 1);
  EXPECT_EQ(small.tr.nt, 36);
}

}  // namespace

}  // namespace tarvik::test_tin_edit_trim_edges
