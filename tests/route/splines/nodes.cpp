// Spline nodes: reading nodes with their tangents scaled, moving them with
// the polygon check (rejected moves leave the record bit for bit), the
// span routines of a chain, and the point towards a target.
#include "route/splines/nodes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/spline_record.hpp"

namespace tarvik::test_route_splines_nodes {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kU = 12345.0;

using Rec = support::SplineRecord;

Rec half_circle() { return Rec({0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 3, 0}, 7, 8); }
Rec s_curve() {
  return Rec({0, 0, 1, 0, 100, 20, -1, 0, 25, 2, 1, 0.3, 50, 10, 1, 1, 75, 18, 1, 0.3}, 7, 8);
}

TEST(NodeRead, PointAndScaledTangent) {
  f64 x = kU, y = kU, tx = kU, ty = kU;
  EXPECT_EQ(SPL_GET_NODE3(half_circle().v, x, y, tx, ty, 5.0, kNull), 0);
  EXPECT_EQ(x, 100.0);
  EXPECT_EQ(y, 100.0);
  EXPECT_EQ(tx, 5.0);
  EXPECT_EQ(ty, 0.0);
  EXPECT_EQ(SPL_GET_NODE5(s_curve().v, x, y, tx, ty, 2.0, kNull), 0);
  EXPECT_NEAR(std::hypot(tx, ty), 2.0, 1e-12);
  EXPECT_NEAR(ty / tx, 0.3, 1e-12);
  // A zero length gives a zero vector.
  EXPECT_EQ(SPL_GET_NODE4(s_curve().v, x, y, tx, ty, 0.0, kNull), 0);
  EXPECT_EQ(tx, 0.0);
  EXPECT_EQ(ty, 0.0);
  // An absent node: 1 with only x written.
  x = y = tx = ty = kU;
  EXPECT_EQ(SPL_GET_NODE4(half_circle().v, x, y, tx, ty, 5.0, kNull), 1);
  EXPECT_EQ(x, kNull);
  EXPECT_EQ(y, kU);
  EXPECT_EQ(tx, kU);
  // N3 of a one-arc record has no tangent: the stored null values.
  const Rec one{0, 0, 0, 1, 100, 100, -1, 0, 0, 100, kNull};
  EXPECT_EQ(SPL_GET_NODE3(one.v, x, y, tx, ty, 5.0, kNull), 0);
  EXPECT_EQ(y, 100.0);
  EXPECT_EQ(tx, kNull);
  EXPECT_EQ(ty, kNull);
}

TEST(NodeMove, AcceptedAndRejected) {
  // Moving N3 of the half circle along the top keeps it valid.
  Rec r = half_circle();
  EXPECT_EQ(SPL_SET_NODE3(r.v, 80, 100, 1, 0, kNull), 0);
  EXPECT_EQ(r.v[8], 80.0);
  EXPECT_EQ(r.v[20], 7.0);  // end values never touched
  // Rejected moves leave the record bit for bit: N3's tangent parallel to
  // N1's (polygon code 1), N3's tangent through N2 (code 4), N5's tangent
  // parallel to N2's (code 5), N4's parallel to N3's (code 3).
  struct Case {
    Rec rec;
    int node;
    f64 x, y, tx, ty;
  };
  const Case cases[] = {
      {half_circle(), 3, 100, 100, 0, 1},
      {half_circle(), 3, 100, 100, 1, -1},
      {s_curve(), 5, 75, 18, 1, 0},
      {s_curve(), 4, 50, 10, 1, 0.3},
  };
  for (const Case& c : cases) {
    Rec w = c.rec;
    const i32 rc = c.node == 3   ? SPL_SET_NODE3(w.v, c.x, c.y, c.tx, c.ty, kNull)
                   : c.node == 4 ? SPL_SET_NODE4(w.v, c.x, c.y, c.tx, c.ty, kNull)
                                 : SPL_SET_NODE5(w.v, c.x, c.y, c.tx, c.ty, kNull);
    EXPECT_EQ(rc, 2) << c.node;
    EXPECT_EQ(std::memcmp(w.v, c.rec.v, sizeof w.v), 0) << c.node;
  }
  // An absent node: 1, nothing changed.
  Rec h = half_circle();
  EXPECT_EQ(SPL_SET_NODE5(h.v, 1, 1, 1, 1, kNull), 1);
  EXPECT_EQ(std::memcmp(h.v, half_circle().v, sizeof h.v), 0);
  // A null tangent makes N3 a tangent vertex (one arc); a tangent makes it
  // two arcs again.
  const Rec one{0, 0, 0, 1, 100, 100, -1, 0, 0, 100, kNull};
  Rec o = one;
  EXPECT_EQ(SPL_SET_NODE3(o.v, 100 - 100 / std::sqrt(2.0), 100 / std::sqrt(2.0), 1, 1, kNull), 0);
  EXPECT_EQ(SPL_CLASSIFY_NODES(o.v, kNull), -2);
  EXPECT_EQ(SPL_SET_NODE3(o.v, 0, 100, kNull, kNull, kNull), 0);
  EXPECT_EQ(SPL_CLASSIFY_NODES(o.v, kNull), -1);
}

TEST(NodeMove, SpanOfAChain) {
  // Two spans: the half circle as two arcs, then one arc down to (300, -100).
  std::vector<f64> chain = {0,   0,   0,     1, 100, 100, 1, 0, kNull, 0, 0, 0, kNull, 0, 0, 0,
                            200, 0,   0,    -1, 200, -100, kNull, kNull, kNull, 0, 0, 0, kNull, 0, 0, 0,
                            300, -100, 1,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<f64> before = chain;
  f64 x = kU, y = kU, tx = kU, ty = kU;
  // Reading: the start node and N3 of span 1 (record 1 only).
  EXPECT_EQ(SPL_GET_NODE_IN_ARRAY(chain.data(), 1, 2, x, y, tx, ty, 10.0, kNull), 0);
  EXPECT_EQ(x, 100.0);
  EXPECT_EQ(tx, 10.0);
  EXPECT_EQ(SPL_GET_NODE_IN_ARRAY(chain.data(), 2, 1, x, y, tx, ty, 4.0, kNull), 0);
  EXPECT_EQ(ty, -4.0);
  EXPECT_EQ(SPL_GET_NODE_IN_ARRAY(chain.data(), 1, 3, x, y, tx, ty, 4.0, kNull), 1);
  EXPECT_EQ(SPL_GET_NODE_IN_ARRAY(chain.data(), 1, 5, x, y, tx, ty, 4.0, kNull), 1);
  // Moves: k outside, an absent node, a rejected move change nothing.
  EXPECT_EQ(SPL_SET_NODE_IN_ARRAY(chain.data(), 1, 1, 1, 1, 1, 0, kNull), 1);
  EXPECT_EQ(SPL_SET_NODE_IN_ARRAY(chain.data(), 1, 1, 1, 1, 1, 3, kNull), 2);
  EXPECT_EQ(SPL_SET_NODE_IN_ARRAY(chain.data(), 100, 100, 0, 1, 1, 2, kNull), 1);
  EXPECT_EQ(chain, before);
  // An accepted move of N3.
  EXPECT_EQ(SPL_SET_NODE_IN_ARRAY(chain.data(), 120, 100, 1, 0, 1, 2, kNull), 0);
  EXPECT_EQ(chain[4], 120.0);
  // Node 1 of span 2: only the tangent changes, also span 1's end tangent.
  EXPECT_EQ(SPL_SET_NODE_IN_ARRAY(chain.data(), kU, kU, 1, -1, 2, 1, kNull), 0);
  EXPECT_EQ(chain[16], 200.0);
  EXPECT_EQ(chain[18], 1.0);
  EXPECT_EQ(chain[19], -1.0);
  f64 rec[22];
  SPL_REC_FETCH(chain.data(), 1, rec);
  EXPECT_EQ(rec[6], -1.0);
  EXPECT_EQ(rec[7], 1.0);
}

TEST(PointToward, TargetOrDirection) {
  f64 x = 0, y = 0;
  // (x1, y1) 0.001 from (x0, y0) in both axes counts as the same point
  // (below the stored 0.0010000000474974513): walk along (dx, dy).
  EXPECT_EQ(SPL_POINT_TOWARD(10, 10, 0, 2, 10.001, 10.001, 5, x, y), 0);
  EXPECT_NEAR(x, 10.0, 1e-12);
  EXPECT_NEAR(y, 15.0, 1e-12);
  // 0.002 away in one axis: towards (x1, y1).
  SPL_POINT_TOWARD(10, 10, 0, 2, 10.002, 10, 5, x, y);
  EXPECT_NEAR(x, 15.0, 1e-12);
  EXPECT_NEAR(y, 10.0, 1e-12);
  // No direction at all: the start point.
  SPL_POINT_TOWARD(10, 10, 0, 0, 10, 10, 5, x, y);
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 10.0);
  // Far from the origin a short step keeps its direction (within what the
  // rounding of the target itself allows).
  SPL_POINT_TOWARD(5e5, 5e6, 0, 0, 5e5 + 3e-3, 5e6 + 4e-3, 1e-3, x, y);
  EXPECT_NEAR(x - 5e5, 0.6e-3, 1e-9);
  EXPECT_NEAR(y - 5e6, 0.8e-3, 1e-9);
}

}  // namespace

}  // namespace tarvik::test_route_splines_nodes
