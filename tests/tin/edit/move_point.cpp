// Moving a vertex of a TIN.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "support/tin.hpp"
#include "tin/edit/move_point.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_move_point {

using support::Tin;

namespace {

i32 move(Tin& g, i32 v, f64 x, f64 y) {
  return TIN_MOVE_POINT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), g.nt, v, x,
                        y);
}

}  // namespace

TEST(MovePoint, InsideTheStarPolygonOrBeyondIt) {
  Tin g = support::grid3();
  g.link();
  g.z(5) = 7.5;
  struct Case {
    f64 x, y;
    i32 rc;
    const char* why;
  };
  const Case cases[] = {
      {12.0, 9.0, 0, "a little within the star"},
      {21.0, 15.0, 1, "beyond the edge 6-9"},
      {20.0, 15.0, 1, "onto the line of the opposite edge 6-9: no area left"},
      {-1.0, 5.0, 1, "beyond the outline edge 1-4"},
  };
  for (const Case& c : cases) {
    Tin h = g;
    EXPECT_EQ(move(h, 5, c.x, c.y), c.rc) << c.why;
    EXPECT_EQ(h.x(5), c.rc == 0 ? c.x : 10.0) << c.why;
    EXPECT_EQ(h.y(5), c.rc == 0 ? c.y : 10.0) << c.why;
    EXPECT_EQ(h.z(5), 7.5) << c.why;
    if (c.rc == 0) support::expect_valid_tin(h);
  }
  // A point of no triangle is moved.
  g.add_point(50, 50);
  EXPECT_EQ(move(g, 10, 60, 70), 0);
  EXPECT_EQ(g.x(10), 60.0);
}

TEST(MovePoint, OutlineEdgeCrossingAnotherPartOfTheOutline) {
  // Two triangles apart: 1 (0,0) 3 (0,10) 2 (10,0), and 4 (20,0) 5 (20,10)
  // 6 (30,0). Moving 2 to (25, 5) keeps its triangle clockwise, but its edge
  // to 1 crosses the outline edge 4-5 of the other triangle.
  Tin g;
  for (const auto& p :
       std::vector<std::array<double, 2>>{{0, 0}, {10, 0}, {0, 10}, {20, 0}, {20, 10}, {30, 0}})
    g.add_point(p[0], p[1]);
  g.add_tri(1, 3, 2);
  g.add_tri(4, 5, 6);
  g.link();
  EXPECT_EQ(move(g, 2, 25, 5), 1);
  EXPECT_EQ(g.x(2), 10.0);
  EXPECT_EQ(move(g, 2, 15, 2), 0);
}

TEST(MovePoint, EveryTriangleOfALargeStarIsChecked) {
  // A wheel of 120 triangles around point 1 inside a ring of 240: moving 1
  // just beyond the chord of its 110th triangle turns only that one over,
  // and no outline edge is near.
  const i32 m = 120;
  Tin g;
  g.add_point(0, 0);
  for (i32 i = 0; i < m; ++i)
    g.add_point(10 * std::cos(2 * M_PI * i / m), 10 * std::sin(2 * M_PI * i / m));
  for (i32 i = 0; i < m; ++i)
    g.add_point(20 * std::cos(2 * M_PI * i / m), 20 * std::sin(2 * M_PI * i / m));
  const auto p = [&](i32 i) { return 2 + i % m; };
  const auto q = [&](i32 i) { return 2 + m + i % m; };
  for (i32 i = 0; i < m; ++i) g.add_tri(1, p(i + 1), p(i));
  for (i32 i = 0; i < m; ++i) {
    g.add_tri(p(i), p(i + 1), q(i + 1));
    g.add_tri(p(i), q(i + 1), q(i));
  }
  g.link();
  support::expect_valid_tin(g);
  const double a = 2 * M_PI * 109.5 / m;
  EXPECT_EQ(move(g, 1, 9.999 * std::cos(a), 9.999 * std::sin(a)), 1);
  EXPECT_EQ(g.x(1), 0.0);
  EXPECT_EQ(move(g, 1, 9.9 * std::cos(a), 9.9 * std::sin(a)), 0);
  support::expect_valid_tin(g);
}

}  // namespace tarvik::test_tin_edit_move_point
