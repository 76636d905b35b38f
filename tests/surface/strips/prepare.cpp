// Strip line preparation: reading and thinning, orientation and the
// exchange of a closed line 2, extra points.
#include "surface/strips/prepare.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "planar/planar.hpp"

namespace tarvik::test_surface_strips_prepare {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;
constexpr f64 kMarker = -999999.0;

V cols(std::initializer_list<std::array<f64, 2>> pts) {
  V v;
  for (const auto& p : pts) v.insert(v.end(), {p[0], p[1], p[0] == kMarker ? 0.0 : 7.0});
  return v;
}

struct Table {
  V pt = V(3 * 200, 0.0);
  i32 n = 0;
  f64 x(i32 v) const { return pt[3 * (v - 1)]; }
  f64 y(i32 v) const { return pt[3 * (v - 1) + 1]; }
};

TEST(StripPrepare, ReadLineThinsOnlyInnerVerticesOfLongGroups) {
  struct Case {
    V line;
    std::vector<std::array<f64, 2>> want;  // the vertices, (kMarker, 0) for a 0
  };
  const Case cases[] = {
      // Two identical columns give one vertex.
      {cols({{0, 0}, {0, 0}, {5, 0}}), {{0, 0}, {5, 0}}},
      // A group of four: the inner vertex 0.3 from the first is dropped, the
      // last one kept however near.
      {cols({{0, 0}, {0.3, 0}, {5, 0}, {5.2, 0}}), {{0, 0}, {5, 0}, {5.2, 0}}},
      // A group of three keeps its near inner vertex.
      {cols({{0, 0}, {0.3, 0}, {5, 0}}), {{0, 0}, {0.3, 0}, {5, 0}}},
      // Two groups, the second of one column; a trailing marker adds nothing.
      {cols({{0, 0}, {1, 0}, {kMarker, 0}, {5, 5}, {kMarker, 0}}),
       {{0, 0}, {1, 0}, {kMarker, 0}, {5, 5}}},
  };
  for (const Case& c : cases) {
    Table tb;
    I il(20, -1);
    i32 nil = -1, st = -1;
    STP_READ_LINE(tb.pt.data(), 3, 1, 2, 3, tb.n, 200, c.line.data(),
                  static_cast<i32>(c.line.size() / 3), il.data(), nil, 20, 0.001, 0.5, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(nil, static_cast<i32>(c.want.size()));
    for (i32 i = 0; i < nil; ++i) {
      if (c.want[i][0] == kMarker) {
        EXPECT_EQ(il[i], 0);
        continue;
      }
      ASSERT_GE(il[i], 1);
      EXPECT_EQ(tb.x(il[i]), c.want[i][0]);
      EXPECT_EQ(tb.y(il[i]), c.want[i][1]);
    }
  }
  // A list too short for the line: status 2 with what fitted.
  Table tb;
  I il(3, -1);
  i32 nil = -1, st = -1;
  const V l = cols({{0, 0}, {1, 0}, {2, 0}});
  STP_READ_LINE(tb.pt.data(), 3, 1, 2, 3, tb.n, 200, l.data(), 3, il.data(), nil, 3, 0.001, 0.5,
                st);
  EXPECT_EQ(st, 2);
  EXPECT_LE(nil, 3);
}

struct Prepared {
  Table tb;
  I il1 = I(40, -1), il2 = I(40, -1), w = I(40, 0);
  i32 nil1 = -1, nil2 = -1, status = -1;
  i32 run(const V& l1, const V& l2, i32 mil1 = 40, i32 mil2 = 40) {
    const i32 r =
        STP_ADD_LINES(l1.data(), static_cast<i32>(l1.size() / 3), l2.data(),
                      static_cast<i32>(l2.size() / 3), 0.001, tb.pt.data(), 3, 1, 2, 3, tb.n, 200,
                      il1.data(), nil1, mil1, il2.data(), nil2, mil2, w.data());
    return r;
  }
  f64 area(const I& l, i32 n) const {
    f64 s = 0;
    for (i32 i = 0; i + 1 < n; ++i) s += tb.x(l[i]) * tb.y(l[i + 1]) - tb.x(l[i + 1]) * tb.y(l[i]);
    return s / 2;
  }
};

TEST(StripPrepare, ClosedLineTwoBecomesLineOne) {
  Prepared p;
  const V open = cols({{-10, 0}, {-10, 20}});
  const V ring = cols({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}});
  ASSERT_EQ(p.run(open, ring), 0);
  ASSERT_EQ(p.nil1, 5);
  ASSERT_EQ(p.nil2, 2);
  EXPECT_EQ(p.il1[0], p.il1[4]);
  EXPECT_EQ(p.tb.x(p.il2[0]), -10.0);
  // A ring that does not fit line 1's array: refused as line 1's list full.
  Prepared q;
  EXPECT_EQ(q.run(open, ring, 4, 40), 2);
}

TEST(StripPrepare, TwoRingsComeOutClockwiseAndFacing) {
  Prepared p;
  // Both counter-clockwise; the inner ring starts at its corner (60, 60).
  const V outer = cols({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const V inner = cols({{60, 60}, {40, 60}, {40, 40}, {60, 40}, {60, 60}});
  ASSERT_EQ(p.run(outer, inner), 0);
  EXPECT_LT(p.area(p.il1, p.nil1), 0.0);
  EXPECT_LT(p.area(p.il2, p.nil2), 0.0);
  // Line 1 (the inner ring, given as line 2) starts at its vertex nearest
  // the outer ring's first point (0, 0).
  EXPECT_EQ(p.tb.x(p.il1[0]), 40.0);
  EXPECT_EQ(p.tb.y(p.il1[0]), 40.0);
}

TEST(StripPrepare, OpenPartsRunAlongTheReference) {
  const V ref = cols({{0, 0}, {50, 0}, {100, 0}});
  struct Case {
    V l2;
    f64 first_x;  // x of line 2's first vertex after orientation
  };
  const Case cases[] = {
      {cols({{100, 10}, {0, 10}}), 0.0},       // ends nearer the far end: turned
      {cols({{0, 10}, {100, 10}}), 0.0},       // already along
      {cols({{5000, 10}, {4000, 10}}), 5000},  // farther than 1000 from every vertex: kept
  };
  for (const Case& c : cases) {
    Prepared p;
    ASSERT_EQ(p.run(ref, c.l2), 0);
    EXPECT_EQ(p.tb.x(p.il2[0]), c.first_x);
  }
}

TEST(StripPrepare, ExtraPointsKeepAPointInTheLastColumn) {
  struct Case {
    V xp;
    i32 nixp;
    i32 last_is_point;
  };
  const Case cases[] = {
      {cols({{1, 1}, {2, 2}, {kMarker, 0}}), 2, 1},          // closing marker: no trailing 0
      {cols({{1, 1}, {2, 2}, {kMarker, 0}, {3, 3}}), 4, 1},  // last column a point: kept
      {cols({{1, 1}, {1, 1}, {2, 2}, {kMarker, 0}}), 2, 1},  // a repeat dropped
  };
  for (const Case& c : cases) {
    Table tb;
    I ixp(10, -1);
    i32 nixp = -1, st = -1;
    STP_ADD_EXTRA_POINTS(tb.pt.data(), 3, 1, 2, 3, tb.n, 200, c.xp.data(),
                         static_cast<i32>(c.xp.size() / 3), ixp.data(), nixp, 10, 0.001, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(nixp, c.nixp);
    EXPECT_GE(ixp[nixp - 1], c.last_is_point);
  }
  // Nothing to add: the count stays as given; no room: nothing entered.
  Table tb;
  I ixp(10, -1);
  i32 nixp = 42, st = -1;
  STP_ADD_EXTRA_POINTS(tb.pt.data(), 3, 1, 2, 3, tb.n, 200, nullptr, 0, ixp.data(), nixp, 10, 0.001,
                       st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(nixp, 42);
  const V three = cols({{1, 1}, {2, 2}, {3, 3}});
  STP_ADD_EXTRA_POINTS(tb.pt.data(), 3, 1, 2, 3, tb.n, 200, three.data(), 3, ixp.data(), nixp, 2,
                       0.001, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(tb.n, 0);
}

}  // namespace

}  // namespace tarvik::test_surface_strips_prepare
