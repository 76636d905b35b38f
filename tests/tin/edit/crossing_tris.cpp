// Marking crossing triangles and repairing a triangle list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "support/steep_crossing.hpp"
#include "support/tin.hpp"
#include "tin/edit/crossing_tris.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_crossing_tris {

using support::Tin;

namespace {

// Star of David: 1 (0,0) 2 (6,0) 3 (3,6) and 4 (0,4) 5 (6,4) 6 (3,-2); a
// third triangle 7 (5,1) 8 (9,1) 9 (7,3) crosses only the right edge of the
// first; 10 (20,0) 11 (26,0) 12 (23,6) lies apart.
Tin star() {
  Tin g;
  const double xy[][2] = {{0, 0}, {6, 0}, {3, 6}, {0, 4},  {6, 4},  {3, -2},
                          {5, 1}, {9, 1}, {7, 3}, {20, 0}, {26, 0}, {23, 6}};
  for (const auto& p : xy) g.add_point(p[0], p[1]);
  return g;
}

i32 mark(Tin& g) { return TED_MARK_CROSSING_TRIANGLES(g.pt.data(), 3, 1, 2, g.t.data(), g.nt); }

i32 cross(const Tin& g, i32 a, i32 b) {
  i32 code = 99;
  TED_TRIANGLES_CROSS(g.pt.data(), 3, 1, 2, g.t.data(), a, b, code);
  return code;
}

// TED_CLASSIFY_SEGMENT_PAIR on segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4)
// of c, with their slope forms.
template <class Segments>
i32 classify(const Segments& c, f64& x, f64& y) {
  f64 k1, b1, k2, b2;
  PLN_LINE_KB(c.x1, c.y1, c.x2, c.y2, k1, b1);
  PLN_LINE_KB(c.x3, c.y3, c.x4, c.y4, k2, b2);
  i32 code = 99;
  TED_CLASSIFY_SEGMENT_PAIR(c.x1, c.y1, c.x2, c.y2, k1, b1, c.x3, c.y3, c.x4, c.y4, k2, b2, code, x,
                            y);
  return code;
}

}  // namespace

TEST(CrossingTriangles, StarOfDavidAndAThirdTriangle) {
  Tin g = star();
  g.add_tri(1, 3, 2);
  g.add_tri(4, 5, 6);
  g.add_tri(10, 12, 11);
  EXPECT_EQ(mark(g), 2);
  EXPECT_EQ(g.tri(1), (std::vector<i32>{-1, 3, 2}));
  EXPECT_EQ(g.tri(2), (std::vector<i32>{-4, 5, 6}));
  EXPECT_EQ(g.T(1, 3), 10);
  // Marked triangles are compared again but not counted again: the third
  // triangle adds only itself.
  g.add_tri(7, 9, 8);
  EXPECT_EQ(mark(g), 1);
  EXPECT_EQ(g.T(1, 4), -7);
  EXPECT_EQ(mark(g), 0);
  // One triangle: nothing to compare.
  Tin one = star();
  one.add_tri(1, 3, 2);
  EXPECT_EQ(mark(one), 0);
}

TEST(CrossingTriangles, SharedEdgesAndCornersAreNoCrossing) {
  // Four triangles of two squares, sharing edges and corners.
  Tin g = support::grid(2, 1, 10.0);
  EXPECT_EQ(mark(g), 0);
  // A vertex of another number at the place of a corner: the edges meet.
  Tin h;
  for (const auto& p :
       std::vector<std::array<double, 2>>{{0, 0}, {10, 0}, {5, 5}, {10, 0}, {20, 0}, {15, -5}})
    h.add_point(p[0], p[1]);
  h.add_tri(1, 3, 2);
  h.add_tri(4, 5, 6);
  EXPECT_EQ(cross(h, 1, 2), 10);
  EXPECT_EQ(mark(h), 2);
}

TEST(CrossingTriangles, SegmentPairCodes) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    i32 code;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 0, 10, 10, 0, 10, "proper crossing"},
      {0, 0, 10, 0, 10, 0, 10, 5, 10, "meeting at an end"},
      {0, 0, 10, 0, 5, 0, 5, 5, 10, "an end on the other segment"},
      {0, 0, 10, 0, 5, 0, 15, 0, -1, "collinear overlap"},
      {0, 0, 10, 0, 0, 1, 10, 1, 0, "parallel"},
      {0, 0, 10, 0, 11, -1, 11, 1, 0, "boxes apart"},
      {0, 0, 10, 10, 6, 0, 10, 3, 0, "lines meet beyond the segments"},
      {0, 0, 0, 10, -5, 5, 5, 5, 10, "vertical against horizontal"},
  };
  for (const Case& c : cases) {
    f64 x = 0.0, y = 0.0;
    const i32 code = classify(c, x, y);
    EXPECT_EQ(code, c.code) << c.why;
  }
}

TEST(CrossingTriangles, BoxGridAgreesWithEveryPair) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 100.0), d(-6.0, 6.0);
  for (i32 round = 0; round < 10; ++round) {
    Tin g;
    for (i32 k = 0; k < 150; ++k) {
      const double x = u(rng), y = u(rng);
      const i32 a = g.add_point(x, y);
      g.add_point(x + d(rng), y + d(rng));
      g.add_point(x + d(rng), y + d(rng));
      g.add_tri(a, a + 1, a + 2);
    }
    if (round == 1) g.x(5) = std::nan("");  // a vertex that is not a number
    if (round == 2) g.y(7) = 1e300;         // a box larger than the grid
    Tin h = g;
    const i32 fast = mark(g);
    const i32 plain = TED_MARK_CROSSING_TRIANGLES_plain(h.pt.data(), 3, 1, 2, h.t.data(), h.nt);
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(g.t, h.t);
    EXPECT_GT(fast, 0);
  }
}

TEST(RepairTriangles, RemovesRepeatsAndTurnsClockwise) {
  Tin g = star();
  g.add_tri(1, 1, 2);   // repeated vertex: removed
  g.add_tri(1, 2, 3);   // counter-clockwise: turned
  g.add_tri(4, 5, 6);   // clockwise: unchanged, not counted
  g.add_tri(-1, 3, 2);  // marked and clockwise: removed, not counted
  g.add_tri(-4, 6, 5);  // marked and counter-clockwise: counted, removed
  g.add_tri(1, 2, 6);   // (0,0) (6,0) (3,-2): clockwise
  g.add_tri(1, 2, 10);  // collinear: turned and counted, stays degenerate
  i32 nt = g.nt;
  EXPECT_EQ(TIN_REPAIR_TRIANGLES(g.pt.data(), 3, 1, 2, g.t.data(), nt), 4);
  g.nt = nt;
  // Removals fill each gap with the last triangle.
  EXPECT_EQ(nt, 4);
  EXPECT_EQ(g.tri(1), (std::vector<i32>{1, 10, 2}));
  EXPECT_EQ(g.tri(2), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(g.tri(3), (std::vector<i32>{4, 5, 6}));
  EXPECT_EQ(g.tri(4), (std::vector<i32>{1, 2, 6}));
}

// A steep edge crossing a flat one, at the origin and at national-grid
// coordinates: the meeting point moves with the figure.
TEST(CrossingTriangles, SegmentPairAtNationalGridCoordinates) {
  for (const auto& f : support::kGridFrames) {
    SCOPED_TRACE(f[0]);
    const support::SteepCrossing c = support::steep_crossing(f[0], f[1]);
    f64 x = 0.0, y = 0.0;
    const i32 code = classify(c, x, y);
    EXPECT_EQ(code, 10);
    EXPECT_NEAR(x, c.x, 1e-8);
    EXPECT_NEAR(y, c.y, 1e-8);
  }
}

}  // namespace tarvik::test_tin_edit_crossing_tris
