// Stations and offsets of points: closed-form figures of a straight and a
// quarter arc, the edge cases of the normals (corners, the centre, the start
// normal, ties), the nearest segment of a route of straights found by brute
// force, round trips through the points at stations, moved routes, and the
// tree search against the plain scan.
#include "route/stationing/station_offset.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "route/stationing/stations.hpp"
#include "support/routes.hpp"

namespace tarvik::test_route_stationing_station_offset {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kPi = 3.141592653589793;

std::vector<f64> rows_of(const std::vector<std::pair<f64, f64>>& pts) {
  std::vector<f64> rows;
  for (const auto& [x, y] : pts) rows.insert(rows.end(), {x, y, 7.0, 7.0});
  return rows;
}

TEST(StationOffset, StraightAndQuarterArc) {
  const auto r = support::straight_and_quarter();
  const f64 q = 100.0 + 25.0 * kPi;
  const struct {
    f64 x, y, station, offset;
  } cases[] = {
      {163.6396103, 36.3603897, q, -10.0},       // left of the arc, towards the centre
      {177.7817459, 22.2182541, q, 10.0},        // right
      {300, 0, 210.7148718, 123.6067977},        // far outside the arc
      {100, 100, 100, -100},                     // the centre: on both normals, at the start
      {100, -30, 100, 30},                       // on the common normal of straight and arc
      {0, -20, 0, 20},                           // the start normal, beyond P1 on the right
      {0, 20, 0, -20},                           // the start normal on the left
      {40, 0, 40, 0},                            // on the straight
      {-1, 0, kNull, -1000000.0},                // before the start
      {250, 120, kNull, -1000000.0},             // past the end
  };
  std::vector<f64> rows;
  for (const auto& c : cases) rows.insert(rows.end(), {c.x, c.y, 7.0, 7.0});
  const i32 n = static_cast<i32>(rows.size() / 4);
  EXPECT_EQ(RTE_STATION_OFFSET(r.data(), 3, rows.data(), n, kNull, 1e-6), 0);
  for (i32 j = 0; j < n; ++j) {
    EXPECT_NEAR(rows[4 * j + 2], cases[j].station, 1e-6) << j;
    EXPECT_NEAR(rows[4 * j + 3], cases[j].offset, 1e-6) << j;
  }
}

TEST(StationOffset, CornersAndEmptyRoutes) {
  // A left turn at (100, 0): its outer side, right of both straights, lies
  // beyond the first one's end normal and before the second one's start.
  support::RouteBuilder r(0, 0, 0);
  r.straight(100);
  r.heading = kPi / 2;
  r.straight(100);
  r.finish();
  auto rows = rows_of({{110, -10}, {90, 10}});
  RTE_STATION_OFFSET(r.data(), 3, rows.data(), 2, kNull, 1e-6);
  EXPECT_EQ(rows[2], kNull);
  EXPECT_EQ(rows[3], -1000000.0);
  // Inside the corner both take the point at 10: the later one wins.
  EXPECT_NEAR(rows[6], 110.0, 1e-12);
  EXPECT_NEAR(rows[7], -10.0, 1e-12);
  // One vertex: no element; no rows: nothing written.
  rows = rows_of({{5, 5}});
  RTE_STATION_OFFSET(r.data(), 1, rows.data(), 1, kNull, 1e-6);
  EXPECT_EQ(rows[2], kNull);
  EXPECT_EQ(rows[3], -1000000.0);
  rows = rows_of({{5, 5}});
  RTE_STATION_OFFSET(r.data(), 3, rows.data(), 0, kNull, 1e-6);
  EXPECT_EQ(rows[2], 7.0);
  EXPECT_EQ(rows[3], 7.0);
}

TEST(StationOffset, StraightsMatchTheNearestSegment) {
  // Where a point's nearest point on a route of straights lies inside a
  // segment, its station and signed distance are that foot's.
  std::mt19937 rng(4920);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const auto r = support::random_route(rng, 60, false);
  const i32 nv = r.nv();
  std::vector<f64> rows;
  for (i32 j = 0; j < 2000; ++j) {
    const i32 k = static_cast<i32>(u(rng) * nv);
    rows.insert(rows.end(), {r.v[4 * k] + 120 * u(rng) - 60, r.v[4 * k + 1] + 120 * u(rng) - 60, 0, 0});
  }
  const i32 n = static_cast<i32>(rows.size() / 4);
  RTE_STATION_OFFSET(r.data(), nv, rows.data(), n, kNull, 1e-9);
  i32 checked = 0;
  for (i32 j = 0; j < n; ++j) {
    const f64 px = rows[4 * j], py = rows[4 * j + 1];
    f64 best = 1e300, station = 0, offset = 0, run = 0;
    bool inside = false;
    for (i32 i = 0; i + 1 < nv; ++i) {
      const f64 ax = r.v[4 * i], ay = r.v[4 * i + 1], bx = r.v[4 * i + 4], by = r.v[4 * i + 5];
      const f64 len = std::hypot(bx - ax, by - ay);
      const f64 t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len;
      const f64 tc = std::fmin(std::fmax(t, 0.0), len);
      const f64 fx = ax + (bx - ax) * tc / len, fy = ay + (by - ay) * tc / len;
      const f64 d = std::hypot(px - fx, py - fy);
      if (d < best) {
        best = d;
        inside = t > 1e-6 && t < len - 1e-6;
        station = run + tc;
        offset = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) > 0 ? -d : d;
      }
      run += len;
    }
    if (!inside) continue;
    ++checked;
    EXPECT_NEAR(rows[4 * j + 2], station, 1e-7) << j;
    EXPECT_NEAR(rows[4 * j + 3], offset, 1e-9) << j;
  }
  EXPECT_GT(checked, 1000);
}

// A route with no corners: straights and arcs of radius 30 or more, one of
// them more than half a circle, and a clothoid.
support::RouteBuilder smooth_route(f64 x0, f64 y0) {
  support::RouteBuilder r(x0, y0, 0.3);
  r.straight(80);
  r.arc(60, 1.2);
  r.straight(50);
  r.arc(40, -4.0);
  r.straight(30);
  r.arc(120, 0.7);
  r.finish();
  return r;
}

TEST(StationOffset, RoundTripAndMovedRoute) {
  for (const f64 shift : {0.0, 1.0}) {
    const auto r = smooth_route(5e5 * shift, 5e6 * shift);
    const i32 nv = r.nv();
    std::vector<f64> st(nv);
    RTE_VERTEX_STATIONS(r.data(), nv, st.data(), kNull);
    std::vector<f64> rows;
    for (i32 k = 1; k < 60; ++k) rows.insert(rows.end(), {0, 0, st[nv - 1] * k / 60.0, (k % 9) - 4.0});
    const i32 n = static_cast<i32>(rows.size() / 4);
    std::vector<f64> in = rows;
    RTE_POINTS_AT_STATIONS(r.data(), nv, st.data(), rows.data(), n, kNull, 1e-9);
    RTE_STATION_OFFSET(r.data(), nv, rows.data(), n, kNull, 1e-9);
    for (i32 j = 0; j < n; ++j) {
      EXPECT_NEAR(rows[4 * j + 2], in[4 * j + 2], 1e-6) << shift << " " << j;
      EXPECT_NEAR(rows[4 * j + 3], in[4 * j + 3], 1e-6) << shift << " " << j;
    }
  }
}

TEST(StationOffset, FastEqualsPlain) {
  std::mt19937 rng(4921);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  for (int trial = 0; trial < 24; ++trial) {
    const bool moved = trial % 3 == 2;
    const auto r = support::random_route(rng, 1 + trial * 5, trial % 4 != 0, moved ? 5e5 : 0.0,
                                         moved ? 5e6 : 0.0);
    const i32 nv = r.nv();
    std::vector<f64> st(nv);
    RTE_VERTEX_STATIONS(r.data(), nv, st.data(), kNull);
    // Points on the route's normals and points strewn about it.
    std::vector<f64> rows;
    for (i32 j = 0; j < 150; ++j) rows.insert(rows.end(), {0, 0, st[nv - 1] * u(rng), 200 * u(rng) - 100});
    RTE_POINTS_AT_STATIONS(r.data(), nv, st.data(), rows.data(), 150, kNull, 1e-6);
    for (i32 j = 0; j < 150; ++j) {
      const i32 k = static_cast<i32>(u(rng) * nv);
      rows.insert(rows.end(), {r.v[4 * k] + 300 * u(rng) - 150, r.v[4 * k + 1] + 300 * u(rng) - 150, 0, 0});
    }
    rows.insert(rows.end(), {r.v[0], r.v[1], 0, 0, nan, 0, 0, 0, 1e300, 0, 0, 0});
    const i32 n = static_cast<i32>(rows.size() / 4);
    for (const f64 tol : {1e-6, 0.0, 5.0}) {
      std::vector<f64> fast = rows, plain = rows;
      RTE_STATION_OFFSET(r.data(), nv, fast.data(), n, kNull, tol);
      RTE_STATION_OFFSET_plain(r.data(), nv, plain.data(), n, kNull, tol);
      for (i32 k = 0; k < 4 * n; ++k)
        ASSERT_EQ(std::memcmp(&fast[k], &plain[k], sizeof(f64)), 0) << trial << " " << tol << " " << k;
    }
  }
}

}  // namespace

}  // namespace tarvik::test_route_stationing_station_offset
