// The corridor of a segment of the common outline, collected from its first
// vertex: the edges it crosses and the triangles around them, or a full list
// when the vertex has more triangles than the work list holds.
#include "compare/trim/common_outline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/tin.hpp"

namespace tarvik::test_compare_trim_common_outline {

namespace {

using tarvik::f64;
using tarvik::i32;

// A closed fan of m triangles (1, 1 + j, 2 + j) round vertex 1 at the origin,
// rim vertices 2..m+1 on a circle of radius 10 (counter-clockwise), and one
// more triangle outside the rim edge of fan triangle `beyond`, its apex
// m + 2 at radius 20 on that edge's bisector: the segment from 1 to m + 2
// crosses exactly that rim edge.
struct Fan {
  i32 m, nt, q;
  std::vector<f64> pt;
  std::vector<i32> t, nb;
  Fan(i32 m_, i32 beyond) : m(m_), nt(m_ + 1), q(m_ + 2) {
    const f64 pi = std::acos(-1.0);
    pt = {0.0, 0.0, 0.0};
    for (i32 j = 0; j < m; ++j) {
      const f64 a = 2.0 * pi * j / m;
      pt.insert(pt.end(), {10.0 * std::cos(a), 10.0 * std::sin(a), 0.0});
    }
    const f64 a = 2.0 * pi * (beyond - 0.5) / m;
    pt.insert(pt.end(), {20.0 * std::cos(a), 20.0 * std::sin(a), 0.0});
    for (i32 j = 1; j <= m; ++j) t.insert(t.end(), {1, 1 + j, j == m ? 2 : 2 + j});
    const i32 r1 = 1 + beyond, r2 = beyond == m ? 2 : 2 + beyond;
    t.insert(t.end(), {r2, r1, q});
    nb = support::map_neighbours(t, nt);
  }
};

struct Corridor {
  std::vector<i32> el = std::vector<i32>(2 * kSjCorridorCap, 0);
  std::vector<i32> tl = std::vector<i32>(kSjCorridorCap, 0);
  i32 ne = -1, nt = -1, status = -1;
  explicit Corridor(const Fan& f) {
    SJ_SEGMENT_CROSSINGS(f.t.data(), f.nb.data(), f.nt, f.pt.data(), 3, 1, 2, 1, f.q, el.data(),
                         ne, tl.data(), nt, status);
  }
};

}  // namespace

TEST(SegmentCrossings, CrossingOneRimEdgeOfAFan) {
  // Fan triangle 5 holds rim vertices 6 and 7 after vertex 1; the corridor is
  // that edge, with the fan triangle and the outer triangle (13) beyond it.
  const Fan f(12, 5);
  const Corridor c(f);
  EXPECT_EQ(c.status, 0);
  ASSERT_EQ(c.ne, 1);
  EXPECT_EQ(c.el[0], 6);
  EXPECT_EQ(c.el[1], 7);
  ASSERT_EQ(c.nt, 2);
  EXPECT_EQ(c.tl[0], 5);
  EXPECT_EQ(c.tl[1], 13);
}

TEST(SegmentCrossings, StarLargerThanTheWorkListIsAFullCorridor) {
  // 600 triangles round vertex 1 do not fit the 500 places of the work list:
  // the corridor is full (status 1), nothing collected, wherever the crossed
  // edge lies in the fan (a walk cut short must not pass for "no crossing").
  for (const i32 beyond : {3, 300, 597}) {
    const Fan f(600, beyond);
    const Corridor c(f);
    EXPECT_EQ(c.status, 1) << "beyond " << beyond;
    EXPECT_EQ(c.ne, 0) << "beyond " << beyond;
    EXPECT_EQ(c.nt, 0) << "beyond " << beyond;
  }
}

}  // namespace tarvik::test_compare_trim_common_outline
