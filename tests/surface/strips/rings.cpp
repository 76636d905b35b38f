// Strip rings: feet of part ends on the lead line, the widening of a facing
// stretch between two open lines, and the pieces kept of a clipped extra
// line.
#include "surface/strips/rings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "surface/strips/extra_lines.hpp"

namespace tarvik::test_surface_strips_rings {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;

struct Pts {
  V pt = V(3 * 50, 0.0);
  i32 n = 0;
  i32 add(f64 x, f64 y, f64 z = 0.0) {
    pt[3 * n] = x;
    pt[3 * n + 1] = y;
    pt[3 * n + 2] = z;
    return ++n;
  }
  f64 x(i32 v) const { return pt[3 * (v - 1)]; }
  f64 y(i32 v) const { return pt[3 * (v - 1) + 1]; }
  f64 z(i32 v) const { return pt[3 * (v - 1) + 2]; }
};

TEST(StripRings, FootOfAPartEndOnTheLeadLine) {
  // Lead line A: (0, 0) -> (10, 0) -> (20, 0) with heights 0, 10, 20; the
  // foot is tried on the segment from A(2) = (10, 0) towards A(1) (p = -2)
  // or A(3) (p = 2).
  struct Case {
    std::array<f64, 2> p;
    i32 pos;   // signed position
    i32 code;  // STP_INSERT_FOOT
    f64 fx;    // x of the inserted foot
  };
  const Case cases[] = {
      {{4, 3}, -2, 0, 4.0},    // foot (4, 0) inside the segment before
      {{4, 3}, 2, -2, 0.0},    // on the other side the foot lies beyond A(2)
      {{10, 5}, -2, -1, 0.0},  // the foot is A(2) itself: a right angle there
      {{10, 0}, 2, -1, 0.0},   // P is A(2)
      {{16, -2}, 2, 0, 16.0},  // foot (16, 0) after A(2)
      {{4, 3}, -1, -2, 0.0},   // no segment before A(1)
  };
  for (const Case& c : cases) {
    Pts p;
    p.add(0, 0, 0);
    p.add(10, 0, 10);
    p.add(20, 0, 20);
    const i32 P = p.add(c.p[0], c.p[1], 99);
    I a = {1, 2, 3, 0};
    i32 na = 3;
    EXPECT_EQ(STP_INSERT_FOOT(p.pt.data(), 3, 1, 2, 3, p.n, 50, P, a.data(), na, 4, c.pos, 0.001),
              c.code)
        << c.p[0] << ", " << c.p[1];
    if (c.code != 0) {
      EXPECT_EQ(na, 3);
      continue;
    }
    ASSERT_EQ(na, 4);
    const i32 at = c.pos < 0 ? 2 : 3;  // before or after A(2)
    EXPECT_EQ(a[at - 1], p.n);
    EXPECT_NEAR(p.x(p.n), c.fx, 1e-12);
    EXPECT_NEAR(p.z(p.n), c.fx, 1e-12);  // height along the segment
  }
  // No room in the point table or in A.
  Pts p;
  p.add(0, 0);
  p.add(10, 0);
  const i32 P = p.add(4, 3);
  I a = {1, 2};
  i32 na = 2;
  EXPECT_EQ(STP_INSERT_FOOT(p.pt.data(), 3, 1, 2, 3, p.n, 3, P, a.data(), na, 3, -2, 0.001), 1);
  EXPECT_EQ(STP_INSERT_FOOT(p.pt.data(), 3, 1, 2, 3, p.n, 50, P, a.data(), na, 2, -2, 0.001), 2);
}

TEST(StripRings, OpenStretchWidensOverVerticesWithinATenth) {
  // Part of B from (0, 1); the lead line's vertex (0, 0) faces it at d0 = 1.
  // A vertex before it at 1.05 joins the stretch, one at 1.15 does not.
  struct Case {
    f64 before_x;  // the vertex (before_x, 0) before (0, 0)
    bool joins;
  };
  for (const Case c : {Case{-0.32, true}, Case{-0.5723, false}}) {
    Pts p;
    const i32 a0 = p.add(c.before_x, 0);
    I a = {a0, p.add(0, 0), p.add(5, 0.5), p.add(10, 0), 0, 0, 0, 0};
    I b = {p.add(0, 1), p.add(5, 1.5), p.add(10, 1)};
    i32 na = 4, nib = 0, st = -1;
    I ib(40, 0), w(40, 0);
    STP_STRIP_RINGS(p.pt.data(), 3, 1, 2, 0, p.n, 50, a.data(), na, 8, b.data(), 3, 1, ib.data(),
                    nib, 40, w.data(), 0.001, st);
    ASSERT_EQ(st, 0);
    ASSERT_GT(nib, 4);
    EXPECT_EQ(ib[0], ib[nib - 1]);
    EXPECT_EQ(std::count(ib.begin(), ib.begin() + nib, a0) > 0, c.joins) << c.before_x;
  }
}

TEST(StripRings, LengthenedLineKeepsThePieceWithItsReference) {
  struct Case {
    I list;
    i32 v;
    I want;
  };
  const Case cases[] = {
      {{1, 2, 0, 3, 4, 5, 0, 6, 7}, 4, {3, 4, 5}},  // the middle piece
      {{1, 2, 0, 3, 4}, 4, {}},                     // 4 only ends its piece: nothing kept
      {{1, 2, 3}, 9, {1, 2, 3}},                    // one piece: kept
  };
  for (const Case& c : cases) {
    I l = c.list;
    i32 n = static_cast<i32>(l.size());
    STP_KEEP_PARTS_WITH(l.data(), n, c.v);
    EXPECT_EQ(I(l.begin(), l.begin() + n), c.want);
  }
}

}  // namespace

}  // namespace tarvik::test_surface_strips_rings
