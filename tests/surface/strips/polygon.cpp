// Range matching of the polygon strip: feet of the open ends, ranges cut at
// shared vertices, the facing stretches of line 1; the polygon of a pair.
#include "surface/strips/polygon.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tarvik::test_surface_strips_polygon {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;

struct Lines {
  V pt = V(3 * 100, 0.0);
  i32 n = 0;
  I il1 = I(30, 0), il2 = I(30, 0);
  i32 nil1 = 0, nil2 = 0;
  I a = I(2 * kStripRangePairs, 0), b = I(2 * kStripRangePairs, 0);
  i32 na = 0, nb = 0, status = -9;

  i32 add(f64 x, f64 y, f64 z) {
    pt[3 * n] = x;
    pt[3 * n + 1] = y;
    pt[3 * n + 2] = z;
    return ++n;
  }
  void set(I& il, i32& nil, std::initializer_list<std::array<f64, 3>> pts) {
    nil = 0;
    for (const auto& p : pts) {
      // Reuse a point already in the table (shared vertices).
      i32 v = 0;
      for (i32 k = 1; k <= n && v == 0; ++k)
        if (pt[3 * (k - 1)] == p[0] && pt[3 * (k - 1) + 1] == p[1]) v = k;
      il[nil++] = v != 0 ? v : add(p[0], p[1], p[2]);
    }
  }
  void match() {
    STP_STRIP_INDEX_CORE(pt.data(), 3, 1, 2, 3, n, 100, il1.data(), nil1, 30, il2.data(), nil2, 30,
                         a.data(), na, kStripRangePairs, b.data(), nb, kStripRangePairs, 0.001,
                         status);
  }
  f64 x(i32 v) const { return pt[3 * (v - 1)]; }
};

TEST(StripPolygon, FeetOfOpenEndsInsideSegmentsOnly) {
  // Line 2's ends project onto line 1 at x = start and x = 80: a foot is
  // inserted when it lies farther from both segment ends than the end point
  // lies from line 1 (10 here).
  struct Case {
    f64 start;
    i32 nil1;
  };
  for (const Case c : {Case{20.0, 5}, Case{5.0, 4}}) {
    Lines l;
    l.set(l.il1, l.nil1, {{{0, 0, 1}}, {{50, 0, 1}}, {{100, 0, 1}}});
    l.set(l.il2, l.nil2, {{{c.start, 10, 2}}, {{50, 10, 2}}, {{80, 10, 2}}});
    l.match();
    ASSERT_EQ(l.status, 0);
    ASSERT_EQ(l.nil1, c.nil1);
    EXPECT_EQ(l.nb, 1);
    ASSERT_EQ(l.na, 1);
    // The stretch of line 1 facing line 2 runs from its vertex nearest
    // line 2's start to the one nearest its end (the inserted feet).
    EXPECT_EQ(l.x(l.il1[l.a[0] - 1]), c.start == 20.0 ? 20.0 : 0.0);
    EXPECT_EQ(l.x(l.il1[l.a[1] - 1]), 80.0);
    EXPECT_EQ(l.pt[3 * (l.il1[l.a[1] - 1] - 1) + 2], 1.0);  // height along line 1
  }
}

TEST(StripPolygon, SharedVertexCutsLineTwoIntoRanges) {
  Lines l;
  l.set(l.il1, l.nil1, {{{0, 0, 1}}, {{50, 0, 1}}, {{100, 0, 1}}});
  l.set(l.il2, l.nil2, {{{0, 10, 2}}, {{50, 0, 1}}, {{100, 10, 2}}});
  l.match();
  ASSERT_EQ(l.status, -1);  // the shared vertex has the height of line 1's others
  ASSERT_EQ(l.nb, 2);
  EXPECT_EQ(l.b[0], 1);
  EXPECT_EQ(l.b[1], 2);
  EXPECT_EQ(l.b[2], 2);
  EXPECT_EQ(l.b[3], 3);
  EXPECT_EQ(l.na, 2);
}

TEST(StripPolygon, PairPolygonIsClosedAndClockwise) {
  Lines l;
  l.set(l.il1, l.nil1, {{{0, 0, 1}}, {{50, 0, 1}}, {{100, 0, 1}}});
  l.set(l.il2, l.nil2, {{{0, 10, 2}}, {{50, 0, 1}}, {{100, 10, 2}}});
  I w(10, 0);
  i32 count = 0, st = -1;
  // The first range: line 1 from 0 to 50, line 2 back from (50, 0), which
  // is line 1's last vertex and written once.
  STP_PAIR_POLYGON(l.pt.data(), 3, 1, 2, l.il1.data(), 1, 2, l.il2.data(), 1, 2, w.data(), count,
                   10, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(w[0], w[3]);
  f64 s = 0;
  for (i32 i = 0; i < 3; ++i)
    s += l.x(w[i]) * l.pt[3 * (w[i + 1] - 1) + 1] - l.x(w[i + 1]) * l.pt[3 * (w[i] - 1) + 1];
  EXPECT_NEAR(s / 2, -250.0, 1e-9);
  // No room: status 1, nothing past the capacity.
  STP_PAIR_POLYGON(l.pt.data(), 3, 1, 2, l.il1.data(), 1, 2, l.il2.data(), 1, 2, w.data(), count, 3,
                   st);
  EXPECT_EQ(st, 1);
  EXPECT_LE(count, 3);
}

}  // namespace

}  // namespace tarvik::test_surface_strips_polygon
