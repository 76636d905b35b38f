// Structure lines from coordinates: read into points and lines, cut to the
// outline, noded where they cross, halved where long, and embedded.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/tin.hpp"
#include "tin/construct/embed.hpp"
#include "tin/edit/struct_coords.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_struct_coords {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;
constexpr f64 kOpen = -999999.0;   // ends a part, open
constexpr f64 kClose = -999995.0;  // ends a part, closed

f64 plane(f64 x, f64 y) { return 2.0 * x + 3.0 * y + 1.0; }

// The sloped 4 x 4 grid of side 10 (0..40) and its outline.
struct Lines {
  Tin g = sloped_grid(4, 4, 10.0);
  i32 n = 25, nmax = 200;
  std::vector<i8> fl = std::vector<i8>(200, -1);
  std::vector<i32> a = std::vector<i32>(300, 0), l = std::vector<i32>(400, 0),
                   p = std::vector<i32>(200, 0);
  i32 na = 0, nl = 0;
  Lines() {
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    g.reserve_tris(400);
    std::vector<i32> pairs(600, 0);
    EXPECT_EQ(TIN_BOUNDARY_PARTS(g.t.data(), g.nb.data(), g.nt, a.data(), na, 300, pairs.data()),
              0);
  }
  // Columns (x, y, z).
  i32 run(std::vector<f64> c, i32 ncols) {
    return TED_INSERT_STRUCTURE_LINES(g.t.data(), g.nb.data(), g.nt, g.capacity(), g.pt.data(),
                                      Tin::LD, Tin::IX, Tin::IY, Tin::IZ, n, nmax, a.data(), na,
                                      300, kTol, fl.data(), c.data(), ncols, l.data(), nl, 400,
                                      p.data());
  }
  bool edge(i32 u, i32 v) const {
    i32 found = 0;
    TIN_HAS_EDGE(u, v, g.t.data(), g.nt, found);
    return found == 1;
  }
  std::vector<i32> line() const { return std::vector<i32>(l.begin(), l.begin() + nl); }
};

}  // namespace

TEST(StructureLines, OneStraightLineBecomesAnEdge) {
  Lines s;
  // Two inside points and an end marker; no halving (nc negative).
  EXPECT_EQ(s.run({3, 4, 50, 33, 27, 60, kOpen, 0, 0}, -3), 0);
  EXPECT_EQ(s.n, 27);
  EXPECT_EQ(s.line(), (std::vector<i32>{26, 27}));
  EXPECT_TRUE(s.edge(26, 27));
  EXPECT_EQ(s.fl[25], 0);
  EXPECT_EQ(s.fl[26], 0);
  s.g.link();
  EXPECT_TRUE(valid_tin(s.g));
}

TEST(StructureLines, TheLastColumnIsRead) {
  // Without an end marker the last point still belongs to the line.
  Lines s;
  EXPECT_EQ(s.run({3, 4, 50, 33, 27, 60}, -2), 0);
  EXPECT_EQ(s.line(), (std::vector<i32>{26, 27}));
  EXPECT_TRUE(s.edge(26, 27));
}

TEST(StructureLines, ALineLeavingTheTinIsCutAtTheOutline) {
  Lines s;
  EXPECT_EQ(s.run({-10, 13, 50, 25, 17, 60, kOpen, 0, 0}, -3), 0);
  const std::vector<i32> l = s.line();
  ASSERT_EQ(l.size(), 2u);
  // The outside point is dropped; the line starts on the outline x = 0.
  EXPECT_DOUBLE_EQ(s.g.x(l[0]), 0.0);
  EXPECT_TRUE(s.edge(l[0], l[1]));
}

TEST(StructureLines, ClosedAndOpenParts) {
  Lines s;
  EXPECT_EQ(
      s.run({3, 4, 1, 12, 3, 1, 12, 12, 1, kClose, 0, 0, 25, 25, 1, 35, 33, 1, kOpen, 0, 0}, -6),
      0);
  const std::vector<i32> l = s.line();
  // 26 27 28 26 0 29 30: the first part closed, the second open.
  ASSERT_EQ(l, (std::vector<i32>{26, 27, 28, 26, 0, 29, 30}));
  for (i32 i = 0; i + 1 < static_cast<i32>(l.size()); ++i)
    if (l[i] != 0 && l[i + 1] != 0) {
      EXPECT_TRUE(s.edge(l[i], l[i + 1]));
    }
}

TEST(StructureLines, LongSegmentsAreHalvedUntilShort) {
  Lines s;
  // A 32 long segment; the mean spacing of the 25 points (17 on the
  // outline) over 1600 is sqrt(1600 / 17) = 9.70, below the squared length
  // 1024: 32 is halved twice.
  EXPECT_EQ(s.run({3, 5, 50, 35, 5, 60, kOpen, 0, 0}, 3), 0);
  const std::vector<i32> l = s.line();
  ASSERT_EQ(l.size(), 5u);
  for (size_t i = 0; i + 1 < l.size(); ++i) {
    EXPECT_DOUBLE_EQ(s.g.x(l[i + 1]) - s.g.x(l[i]), 8.0);
    EXPECT_TRUE(s.edge(l[i], l[i + 1]));
  }
  // The midpoints take the mean height of their ends, then the surface's.
  EXPECT_NEAR(s.g.z(l[2]), plane(19, 5), 1e-9);
}

TEST(StructureLines, CrossingLinesShareTheCrossing) {
  Lines s;
  EXPECT_EQ(s.run({5, 15, 10, 35, 15, 10, kOpen, 0, 0, 15, 5, 30, 15, 35, 30, kOpen, 0, 0}, -6), 0);
  const std::vector<i32> l = s.line();
  // 26 30 27 0 28 30 29: the crossing (15, 15) is point 30 in both lines.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[1], l[5]);
  EXPECT_DOUBLE_EQ(s.g.x(l[1]), 15.0);
  EXPECT_DOUBLE_EQ(s.g.y(l[1]), 15.0);
  for (i32 i = 0; i + 1 < 7; ++i)
    if (l[i] != 0 && l[i + 1] != 0) {
      EXPECT_TRUE(s.edge(l[i], l[i + 1]));
    }
}

}  // namespace tarvik::test_tin_edit_struct_coords
