// Spline sampling: rows on the arcs at the reference angles asked (steps
// that divide 90 degrees and steps that do not), curvatures against the
// exact curvature of the conic, end rows, capacities, straights, chains.
#include "route/splines/sampling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "support/spline_record.hpp"

namespace tarvik::test_route_splines_sampling {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kPosMarker = 999999.0;
constexpr f64 kU = 12345.0;
constexpr f64 kDeg = 0.017453292519943295;

// Records; end values absent (for the positive marker) unless given.
struct Rec : support::SplineRecord {
  Rec(std::initializer_list<f64> nodes, f64 e1 = kPosMarker, f64 e2 = kPosMarker)
      : support::SplineRecord(nodes, e1, e2) {}
};

struct Rows {
  std::vector<f64> r, table;
  i32 count = -1, code = -1;
  Rows(const Rec& rec, f64 step, i32 capacity, f64 marker = kPosMarker)
      : r(3 * static_cast<size_t>(capacity), kU), table(2 * static_cast<size_t>(capacity / 2), kU) {
    code = SPL_SPLS_ENTRY(rec.v, step, r.data(), count, capacity, table.data(), marker);
  }
  f64 x(int i) const { return r[3 * (i - 1)]; }
  f64 y(int i) const { return r[3 * (i - 1) + 1]; }
  f64 k(int i) const { return r[3 * (i - 1) + 2]; }
};

// The quarter circle about (100, 0) from (0, 0) heading +y to (100, 100):
// one arc whose tangent vertex is (0, 100).
Rec quarter(f64 e1, f64 e2) { return Rec({0, 0, 0, 1, 100, 100, -1, 0, 0, 100, kNull}, e1, e2); }

TEST(Sampling, QuarterCircleAtStepsThatDivide90) {
  const Rows s(quarter(100, 100), 10, 40);
  ASSERT_EQ(s.code, 0);
  ASSERT_EQ(s.count, 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_NEAR(s.x(i), 100 - 100 * std::cos(10 * (i - 1) * kDeg), 1e-9) << i;
    EXPECT_NEAR(s.y(i), 100 * std::sin(10 * (i - 1) * kDeg), 1e-9) << i;
    EXPECT_NEAR(s.k(i), 0.01, 1e-9) << i;  // ends included: the circle continues
  }
  // End values against the turn: the end rows carry 0.
  const Rows a(quarter(-100, -100), 10, 40);
  EXPECT_EQ(a.k(1), 0.0);
  EXPECT_EQ(a.k(10), 0.0);
  EXPECT_NEAR(a.k(5), 0.01, 1e-9);
}

TEST(Sampling, StepsThatDoNotDivide90StayOnTheCurve) {
  // Steps of 7 and 25 degrees: the rows at 0, 7, ..., 84 and at the end
  // (0, 25, 50, 75, 90), all on the circle.
  for (const f64 step : {7.0, 25.0}) {
    const Rows s(quarter(kPosMarker, kPosMarker), step, 60);
    ASSERT_EQ(s.code, 0);
    const int want = step == 7.0 ? 14 : 5;
    ASSERT_EQ(s.count, want) << step;
    for (int i = 1; i <= want; ++i) {
      const f64 t = i == want ? 90.0 : step * (i - 1);
      EXPECT_NEAR(s.x(i), 100 - 100 * std::cos(t * kDeg), 1e-9) << step << " " << i;
      EXPECT_NEAR(s.y(i), 100 * std::sin(t * kDeg), 1e-9) << step << " " << i;
    }
  }
}

TEST(Sampling, HalfCircleWithCapacity40AtStep1) {
  // Two arcs; at most 20 points per arc: the step becomes 90/19 (single
  // precision) and the 39 rows lie on the circle.
  const Rec half({0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 1, 0}, 100, 100);
  const Rows s(half, 1, 40);
  ASSERT_EQ(s.code, 0);
  ASSERT_EQ(s.count, 39);
  const f64 step = static_cast<f64>(90.0f / 19.0f);
  for (int i = 1; i <= 39; ++i) {
    EXPECT_NEAR(std::hypot(s.x(i) - 100, s.y(i)), 100.0, 1e-9) << i;
    EXPECT_NEAR(s.k(i), 0.01, 1e-9) << i;  // the junction row (20) too
  }
  EXPECT_NEAR(s.x(2), 100 - 100 * std::cos(step * kDeg), 1e-9);
  EXPECT_EQ(s.x(20), 100.0);
  EXPECT_EQ(s.y(20), 100.0);
}

TEST(Sampling, GeneralConicOnItsCurveWithItsCurvature) {
  // A one-arc conic P, W, Q: every row is the arc's point at k * 10 degrees
  // of reference angle, and its curvature that of the conic there within
  // the one-degree three-point error.
  const f64 px = 10, py = 5, wx = 40, wy = 90, qx = 150, qy = 60;
  const Rec r({px, py, wx - px, wy - py, qx, qy, wx - qx, wy - qy, wx, wy, kNull});
  const Rows s(r, 10, 40);
  ASSERT_EQ(s.code, 0);
  ASSERT_EQ(s.count, 10);
  // The map from the reference triangle: S -> P, V -> W, E -> Q.
  const f64 l11 = (qx - wx) / 100, l12 = (wx - px) / 100, l21 = (qy - wy) / 100,
            l22 = (wy - py) / 100;
  for (int i = 2; i < 10; ++i) {
    const f64 t = 10 * (i - 1) * kDeg;
    const f64 rx = 100 - 100 * std::cos(t), ry = 100 * std::sin(t);
    EXPECT_NEAR(s.x(i), px + l11 * rx + l12 * ry, 1e-9) << i;
    EXPECT_NEAR(s.y(i), py + l21 * rx + l22 * ry, 1e-9) << i;
    const f64 ax = l11 * 100 * std::sin(t) + l12 * 100 * std::cos(t);
    const f64 ay = l21 * 100 * std::sin(t) + l22 * 100 * std::cos(t);
    const f64 bx = l11 * 100 * std::cos(t) - l12 * 100 * std::sin(t);
    const f64 by = l21 * 100 * std::cos(t) - l22 * 100 * std::sin(t);
    const f64 k = (ax * by - ay * bx) / std::pow(std::hypot(ax, ay), 3);
    // P, W, Q turn clockwise: a positive curvature (k above is
    // counter-clockwise positive).
    EXPECT_NEAR(s.k(i) / -k, 1.0, 1e-4) << i;
  }
}

TEST(Sampling, StraightsCapacitiesAndInvalidRecords) {
  // A straight gives its two ends (with end curvatures; 0 without).
  const Rec st({5, 5, 1, 0, 105, 5, -1, 0});
  const Rows s(st, 10, 8);
  EXPECT_EQ(s.code, 0);
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.x(2), 105.0);
  EXPECT_EQ(s.k(1), 0.0);
  // Capacities too small for the rows: 1, nothing written.
  const Rec half({0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 1, 0});
  for (const i32 cap : {0, 1, 2}) {
    const Rows c(half, 10, cap);
    EXPECT_EQ(c.code, 1) << cap;
    EXPECT_EQ(c.count, -1);
  }
  EXPECT_EQ(Rows(st, 10, 1).code, 1);
  // Capacity 3 holds the nodes of two arcs.
  const Rows three(half, 10, 3);
  EXPECT_EQ(three.code, 0);
  EXPECT_EQ(three.count, 3);
  EXPECT_EQ(three.x(2), 100.0);
  // An invalid record: its polygon code, nothing written.
  const Rec bad({0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 0, 1});
  const Rows b(bad, 10, 40);
  EXPECT_EQ(b.code, 1);
  EXPECT_EQ(b.count, -1);
  EXPECT_EQ(b.r[0], kU);
}

// A chain of n records from a list of spans' records (start node and N3-N5).
struct Chain {
  std::vector<f64> rec, rows;
  i32 count = -1, code = -1;
  Chain(std::vector<f64> records, f64 step, i32 capacity)
      : rec(std::move(records)), rows(3 * static_cast<size_t>(capacity), kU) {
    code = SPL_SPLP_ENTRY(rec.data(), static_cast<i32>(rec.size() / 16), step, rows.data(), count,
                          capacity);
  }
};

std::vector<f64> span(std::initializer_list<f64> v) {
  std::vector<f64> s(16, kNull);
  int i = 0;
  for (f64 x : v) s[i++] = x;
  return s;
}

std::vector<f64> join(std::initializer_list<std::vector<f64>> spans) {
  std::vector<f64> out;
  for (const auto& s : spans) out.insert(out.end(), s.begin(), s.end());
  return out;
}

TEST(ChainSampling, SpansSampleAsAlone) {
  // Span 1: the half circle as two arcs; span 2: a straight; span 3: one
  // arc; then the last node.
  const auto chain = join({span({0, 0, 0, 1, 100, 100, 1, 0}), span({200, 0, 0, -1}),
                           span({200, -100, -1, 0, 100, -100, kNull}), span({100, 0, 0, 1})});
  const Chain c(chain, 7, 200);
  ASSERT_EQ(c.code, 0);
  // Each span alone as a record (its end values absent).
  const Rec s1({0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 1, 0});
  const Rec s3({200, -100, -1, 0, 100, 0, 0, -1, 100, -100, kNull});
  const Rows a(s1, 7, 200), b(s3, 7, 200);
  ASSERT_EQ(c.count, a.count + 1 + b.count - 1);
  for (int i = 1; i <= a.count; ++i) {
    EXPECT_EQ(c.rows[3 * (i - 1)], a.x(i)) << i;
    EXPECT_EQ(c.rows[3 * (i - 1) + 1], a.y(i)) << i;
    if (i > 1 && i < a.count) {
      EXPECT_EQ(c.rows[3 * (i - 1) + 2], a.k(i)) << i;
    }
  }
  EXPECT_EQ(c.rows[3 * (a.count - 1) + 2], 0.0);  // node rows carry 0
  const int off = a.count;                         // the straight's end row
  EXPECT_EQ(c.rows[3 * off], 200.0);
  EXPECT_EQ(c.rows[3 * off + 1], -100.0);
  for (int i = 2; i <= b.count; ++i) {
    EXPECT_NEAR(c.rows[3 * (off + i - 1)], b.x(i), 1e-12) << i;
    EXPECT_NEAR(c.rows[3 * (off + i - 1) + 1], b.y(i), 1e-12) << i;
  }
}

TEST(ChainSampling, InvalidSpansOverflowAndShortChains) {
  const auto good = span({0, 0, 0, 1, 100, 100, 1, 0});
  const auto bad = span({200, 0, 0, -1, 250, -50, 0, 1});  // N3's tangent parallel to N1's
  const auto last = span({300, 0, 1, 0});
  const Chain c(join({good, bad, last}), 10, 100);
  EXPECT_EQ(c.code, -2);
  EXPECT_EQ(c.count, 19);  // the rows of span 1 remain
  EXPECT_EQ(c.rows[3 * 18], 200.0);
  // Span 2 (the half circle mirrored below) needs 19 rows, 18 more.
  const auto down = span({200, 0, 0, -1, 300, -100, 1, 0});
  const Chain o(join({good, down, span({400, 0, 0, 1})}), 10, 25);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.count, 19);
  EXPECT_EQ(o.rows[3 * 19], kU);  // nothing of span 2
  const Chain none(join({good, span({200, 0, 0, -1})}), 10, 0);
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.count, 0);
  const Chain one(good, 10, 5);
  EXPECT_EQ(one.code, 0);
  EXPECT_EQ(one.count, 0);
  EXPECT_EQ(one.rows[0], kU);
}

}  // namespace

}  // namespace tarvik::test_route_splines_sampling
