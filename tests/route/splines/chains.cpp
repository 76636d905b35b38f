// Spline chains: a single arc within e1, two arcs touching the parallel at
// e1, S-shaped spans, defaulted and closing tangents, and the last record.
#include "route/splines/chains.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planar/planar.hpp"

namespace tarvik::test_route_splines_chains {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kU = 12345.0;

struct Chain {
  std::vector<f64> nodes, records;
  explicit Chain(std::vector<f64> n) : nodes(std::move(n)), records(nodes.size() / 6 * 16, kU) {
    EXPECT_EQ(SPL_SPL5_ENTRY(nodes.data(), count(), records.data()), 0);
  }
  i32 count() const { return static_cast<i32>(nodes.size() / 6); }
  f64 rec(int k, int v) const { return records[16 * (k - 1) + (v - 1)]; }
  f64 node(int k, int v) const { return nodes[6 * (k - 1) + (v - 1)]; }
  // Span k as a SplineRecord and its polygon code.
  i32 code(int k, f64* r) const {
    SPL_REC_FETCH(records.data(), k, r);
    f64 poly[18];
    i32 c = -1;
    SPL_CONTROL_POLYGON(r, poly, kNull, c);
    return c;
  }
};

TEST(Chain, QuarterTurnSingleArcOrTwoArcs) {
  // (0, 0) heading +x to (100, 100) heading +y: one quarter circle about
  // (0, 100) whose shoulder lies 29.289 from the chord.
  const Chain one({0, 0, 1, 0, 30, 30, 100, 100, 0, 1, 30, 30});
  EXPECT_NEAR(one.rec(1, 5), 100.0, 1e-9);
  EXPECT_NEAR(one.rec(1, 6), 0.0, 1e-9);
  EXPECT_EQ(one.rec(1, 7), kNull);
  EXPECT_EQ(one.rec(1, 9), kNull);
  f64 d = 0, vx = 0, vy = 0;
  i32 flag = -1;
  d = SPL_SHOULDER_DEVIATION(0, 0, 1, 0, 30, 100, 100, 0, -1, vx, vy, flag);
  EXPECT_NEAR(d, 100.0 * (1.0 - 1.0 / std::sqrt(2.0)), 1e-9);
  EXPECT_EQ(flag, 0);
  // e1 = 20: two arcs touching the line 20 from the chord.
  const Chain two({0, 0, 1, 0, 20, 20, 100, 100, 0, 1, 20, 20});
  EXPECT_NEAR(two.rec(1, 5), 64.142136, 1e-6);
  EXPECT_NEAR(two.rec(1, 6), 35.857864, 1e-6);
  EXPECT_NEAR(two.rec(1, 7), 35.857864, 1e-6);
  EXPECT_NEAR(two.rec(1, 8), 35.857864, 1e-6);
  EXPECT_EQ(two.rec(1, 9), kNull);
  f64 r[22];
  EXPECT_EQ(two.code(1, r), 0);
  // The end of the span is record 2's start node.
  for (int v = 1; v <= 4; ++v) EXPECT_EQ(two.rec(2, v), two.node(2, v));
  EXPECT_EQ(two.rec(2, 5), kU);
}

TEST(Chain, SShapedSpanTouchesBothParallels) {
  // (0, 0) leaving at 30 degrees left of the chord to (100, 0) arriving at
  // 20 degrees left again: an S touching the chord's parallels at 5 (left) and 8 (right).
  const f64 a = 0.5235987755982988, b = 0.3490658503988659;
  const Chain s({0, 0, std::cos(a), std::sin(a), 5, 8, 100, 0, std::cos(b), std::sin(b), 5, 8});
  f64 r[22];
  EXPECT_EQ(s.code(1, r), 0);
  EXPECT_EQ(std::abs(SPL_CLASSIFY_NODES(r, kNull)), 3);
  EXPECT_NEAR(r[9], 5.0, 1e-9);    // N3 = J1 on the left parallel
  EXPECT_NEAR(r[17], -8.0, 1e-9);  // N5 = J2 on the right one
  EXPECT_NEAR(r[11], 0.0, 1e-9);   // N3's tangent parallel to the chord
  EXPECT_NEAR(r[19], 0.0, 1e-9);
  EXPECT_NEAR(r[13], 0.0, 1e-9);   // the inflection N4 on the chord
}

TEST(Chain, DefaultedTangents) {
  // Node 1: e1 = 0 with a tangent given; node 2: a tangent along the next
  // chord; node 3: none (null); node 4 (last, open): none.
  const Chain c({0, 0, 0, 1, 0, 10, 100, 0, 1, 0, 10, 10, 100, 50, kNull, 0, 10, 10, 0, 50, kNull,
                 0, 10, 10});
  // Span 1 defaulted for node 1's e1: both ends take half the chord.
  EXPECT_EQ(c.node(1, 3), 50.0);
  EXPECT_EQ(c.node(1, 4), 0.0);
  // Node 2's tangent (given (1, 0), then (50, 0) from span 1) lies off its
  // chord to (100, 50), so it stays; node 3 has none: span 3 defaulted.
  EXPECT_EQ(c.node(2, 3), 50.0);
  EXPECT_EQ(c.node(3, 3), -50.0);
  EXPECT_EQ(c.node(3, 4), 0.0);
  EXPECT_EQ(c.node(4, 3), -50.0);
  EXPECT_EQ(c.node(4, 4), 0.0);
  // A tangent along its own chord is replaced by half that chord.
  const Chain along({0, 0, 3, 0, 10, 10, 100, 0, 0, 1, 10, 10});
  EXPECT_EQ(along.node(1, 3), 50.0);
  EXPECT_EQ(along.node(2, 3), 50.0);
  EXPECT_EQ(along.node(2, 4), 0.0);
  // An open chain's last node without tangent takes half the last chord,
  // and node 1's given tangent stays.
  const Chain last({0, 0, 0, 1, 10, 10, 100, 0, kNull, 0, 10, 10});
  EXPECT_EQ(last.node(1, 3), 0.0);
  EXPECT_EQ(last.node(1, 4), 1.0);
  EXPECT_EQ(last.node(2, 3), 50.0);
  EXPECT_EQ(last.node(2, 4), 0.0);
  EXPECT_EQ(last.rec(2, 3), 50.0);
  f64 r[22];
  EXPECT_EQ(last.code(1, r), 0);
}

TEST(Chain, ClosedChain) {
  // A square of four spans closing on node 1 within 0.001.
  const Chain c({0, 0, 1, -1, 10, 10, 100, 0, 1, 1, 10, 10, 100, 100, -1, 1, 10, 10, 0, 100, -1,
                 -1, 10, 10, 0.0005, -0.0009, kNull, 0, 10, 10});
  EXPECT_EQ(c.node(5, 3), c.node(1, 3));
  EXPECT_EQ(c.node(5, 4), c.node(1, 4));
  for (int k = 1; k <= 4; ++k) {
    f64 r[22];
    EXPECT_EQ(c.code(k, r), 0) << k;
    EXPECT_NE(r[8], kNull) << k;  // each span bends
  }
}

TEST(Chain, OneTangentAlongTheChordIsAStraightSpan) {
  // As a closed chain's last span can be once node n takes node 1's
  // tangent: the single arc would have P2 as its tangent vertex.
  f64 r[22];
  for (f64& v : r) v = kU;
  SPL_SPAN_RECORD(0, 0, 1, 0, 10, 100, 0, 1, 1, 10, r);
  EXPECT_EQ(r[8], kNull);
  EXPECT_EQ(r[12], kNull);
  EXPECT_EQ(r[6], -1.0);  // N2's tangent points back into the span
  EXPECT_EQ(r[20], kU);   // end values not written
}

TEST(Chain, FewNodes) {
  std::vector<f64> nodes = {1, 2, kNull, 0, 5, 5};
  std::vector<f64> rec(16, kU);
  EXPECT_EQ(SPL_SPL5_ENTRY(nodes.data(), 1, rec.data()), 0);
  EXPECT_EQ(nodes[2], kNull);
  for (f64 v : rec) EXPECT_EQ(v, kU);
  EXPECT_EQ(SPL_SPL5_ENTRY(nodes.data(), 0, rec.data()), 0);
}

}  // namespace

}  // namespace tarvik::test_route_splines_chains
