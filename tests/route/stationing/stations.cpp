// Vertex stations, points at stations and offsets, and the chainage of a
// point list, against closed-form figures of a straight and a quarter arc,
// the edge cases of the element search and the fast search of a table of
// stations against the row-by-row routine.
#include "route/stationing/stations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "support/routes.hpp"

namespace tarvik::test_route_stationing_stations {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kPi = 3.141592653589793;

TEST(VertexStations, StraightAndQuarterArc) {
  const auto r = support::straight_and_quarter();
  std::vector<f64> st(3, 7.0);
  EXPECT_EQ(RTE_VERTEX_STATIONS(r.data(), 3, st.data(), kNull), 0);
  EXPECT_EQ(st[0], 0.0);
  EXPECT_NEAR(st[1], 100.0, 1e-12);
  EXPECT_NEAR(st[2], 100.0 + 50.0 * kPi, 1e-9);
  // One vertex: its station only; none: nothing.
  f64 one = 7.0;
  EXPECT_EQ(RTE_VERTEX_STATIONS(r.data(), 1, &one, kNull), 0);
  EXPECT_EQ(one, 0.0);
  one = 7.0;
  EXPECT_EQ(RTE_VERTEX_STATIONS(r.data(), 0, &one, kNull), 0);
  EXPECT_EQ(one, 7.0);
}

TEST(VertexStations, ElementLengths) {
  // Three quarters of a circle of radius 50 (bulge tan(3 pi / 8)): its own
  // length, not the quarter over its chord.
  support::RouteBuilder major(0, 0, 0);
  major.arc(50, -1.5 * kPi);
  major.finish();
  f64 st[2] = {};
  RTE_VERTEX_STATIONS(major.data(), 2, st, kNull);
  EXPECT_NEAR(st[1], 75.0 * kPi, 1e-9);
  // Elements without a shape are their chords: a bulge of 0 (not null), a
  // clothoid whose tangent point lies on the chord (no fit).
  const f64 flat[] = {0, 0, 0.0, kNull, 30, 40, kNull, kNull};
  RTE_VERTEX_STATIONS(flat, 2, st, kNull);
  EXPECT_EQ(st[1], 50.0);
  const f64 line_clothoid[] = {0, 0, 15, 20, 30, 40, kNull, kNull};
  RTE_VERTEX_STATIONS(line_clothoid, 2, st, kNull);
  EXPECT_EQ(st[1], 50.0);
  // A clothoid is as long as the element the three-point fit gives, and its
  // end station is its end point.
  support::RouteBuilder c(0, 0, 0);
  c.clothoid(60, 30, 0.5);
  c.finish();
  f64 rec[7];
  ASSERT_EQ(CLO_FIT_3PT(0, 0, c.v[4], c.v[5], c.v[2], c.v[3], rec[0], rec[1], rec[2], rec[3],
                        rec[4], rec[5], rec[6]),
            0);
  RTE_VERTEX_STATIONS(c.data(), 2, st, kNull);
  EXPECT_EQ(st[1], rec[2]);
  f64 x = 0, y = 0;
  RTE_POINT_AT_STATION(c.data(), 2, st, st[1], 0.0, x, y, kNull, 0.0);
  EXPECT_NEAR(x, c.v[4], 1e-6);
  EXPECT_NEAR(y, c.v[5], 1e-6);
}

TEST(PointAtStation, StraightAndQuarterArc) {
  const auto r = support::straight_and_quarter();
  f64 st[3];
  RTE_VERTEX_STATIONS(r.data(), 3, st, kNull);
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 q = 100.0 + 25.0 * kPi;  // the arc's middle
  const struct {
    f64 s, off, tol, x, y;
  } cases[] = {
      {0, 0, 1e-6, 0, 0},                           // the first vertex
      {100, 0, 1e-6, 100, 0},                       // a vertex: the end of the straight
      {50, -5, 1e-6, 50, 5},                        // left of travel
      {50, 5, 1e-6, 50, -5},                        // right
      {q, -10, 1e-6, 163.6396103, 36.3603897},      // left: towards the centre
      {q, 10, 1e-6, 177.7817459, 22.2182541},       // right
      {q, 1e-7, 1e-6, 170.7106781, 29.2893219},     // within tol of 0: on the arc
      {q, 0.0, 0.0, 170.7106781, 29.2893219},       // exactly 0, tol 0: on the arc
      {st[2], 0, 1e-6, 200, 100},                   // the last vertex
      {-1, 0, 1e-6, kNull, kNull},                  // before the start
      {st[2] + 1e-9, 0, 1e-6, kNull, kNull},        // past the end
      {q, nan, 1e-6, kNull, kNull},                 // no offset
      {nan, 0, 1e-6, kNull, kNull},                 // no station
  };
  for (const auto& c : cases) {
    f64 x = 7, y = 7;
    EXPECT_EQ(RTE_POINT_AT_STATION(r.data(), 3, st, c.s, c.off, x, y, kNull, c.tol), 0);
    EXPECT_NEAR(x, c.x, 1e-7) << c.s << " " << c.off;
    EXPECT_NEAR(y, c.y, 1e-7) << c.s << " " << c.off;
  }
  // A route of one vertex has no point.
  f64 x = 7, y = 7;
  RTE_POINT_AT_STATION(r.data(), 1, st, 0.0, 0.0, x, y, kNull, 1e-6);
  EXPECT_EQ(x, kNull);
}

TEST(PointsAtStations, FastEqualsPlain) {
  std::mt19937 rng(49);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    const auto r = support::random_route(rng, 1 + trial * 7, true, trial % 2 ? 5e5 : 0.0,
                                         trial % 2 ? 5e6 : 0.0);
    const i32 nv = r.nv();
    std::vector<f64> st(nv);
    RTE_VERTEX_STATIONS(r.data(), nv, st.data(), kNull);
    if (trial % 5 == 4 && nv > 3) st[2] = st[1] - 1.0;  // not ascending: the plain search
    const i32 n = 200;
    std::vector<f64> rows(4 * n);
    for (i32 j = 0; j < n; ++j) {
      rows[4 * j + 2] = (st[nv - 1] + 20.0) * u(rng) - 10.0;
      if (j % 10 == 0 && nv > 1) rows[4 * j + 2] = st[1 + j % (nv - 1)];  // at a vertex
      rows[4 * j + 3] = j % 3 == 0 ? 0.0 : 40.0 * u(rng) - 20.0;
    }
    std::vector<f64> plain = rows;
    EXPECT_EQ(RTE_POINTS_AT_STATIONS(r.data(), nv, st.data(), rows.data(), n, kNull, 1e-6), 0);
    RTE_POINTS_AT_STATIONS_plain(r.data(), nv, st.data(), plain.data(), n, kNull, 1e-6);
    for (i32 k = 0; k < 4 * n; ++k)
      ASSERT_EQ(std::memcmp(&rows[k], &plain[k], sizeof(f64)), 0) << trial << " " << k;
  }
}

TEST(TableChainage, SkippedEntries) {
  // Points (0, 0), (3, 4), (3, 0) in a table of three rows with y first.
  const f64 p[] = {0, 0, 9, 4, 3, 9, 0, 3, 9};
  const i32 list[] = {1, -3, 2, 3};
  f64 ch[4] = {7, 7, 7, 7};
  EXPECT_EQ(RTE_TABLE_CHAINAGE(p, 3, 2, 1, list, 4, ch, kNull), 0);
  EXPECT_EQ(ch[0], 0.0);
  EXPECT_EQ(ch[1], kNull);
  EXPECT_EQ(ch[2], 5.0);
  EXPECT_EQ(ch[3], 9.0);
  // A skipped first entry: the chainage starts at the first point taken.
  const i32 late[] = {-2, 2, 3};
  RTE_TABLE_CHAINAGE(p, 3, 2, 1, late, 3, ch, kNull);
  EXPECT_EQ(ch[0], kNull);
  EXPECT_EQ(ch[1], 0.0);
  EXPECT_EQ(ch[2], 4.0);
}

}  // namespace

}  // namespace tarvik::test_route_stationing_stations
