// Constrained triangulation inside boundary rings: the boundary as edges,
// nothing outside or in holes, the constrained Delaunay property, the
// splitting of long segments, the guide points, the strip frame and the
// failure paths.
#include "tin/construct/constrained.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "planar/planar.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_construct_constrained {

namespace {

using tritest::Tin;
using tritest::V;

struct Rings {
  Tin tr;
  V bnd;
  i32 nbnd = 0;
  i32 status = -1;
};

// The clockwise ring through the given corners (closed), appended to the
// point table, and `inside` random points in the box lo..hi.
Rings setup(const std::vector<std::pair<f64, f64>>& corners, i32 inside, f64 lo, f64 hi,
            unsigned seed) {
  Rings r;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(lo, hi);
  for (i32 i = 0; i < inside; ++i) r.tr.add(u(gen), u(gen));
  for (const auto& [x, y] : corners) {
    r.tr.add(x, y);
    r.bnd.push_back(r.tr.n);
  }
  r.bnd.push_back(r.bnd.front());
  r.nbnd = static_cast<i32>(r.bnd.size());
  return r;
}

void run(Rings& r, f64 dens, i32 extra = 200, i32 bndmax = 0) {
  r.tr.reserve(extra, 4 * (r.tr.n + extra) + 20);
  if (bndmax == 0) bndmax = static_cast<i32>(r.bnd.size()) + 64;
  r.bnd.resize(bndmax, 0);
  i32 n = r.tr.n;
  TIN_TRIANGULATE_CONSTRAINED(r.tr.pt.data(), 2, 1, 2, 0, n, r.tr.n + extra, r.tr.fl.data(),
                              r.bnd.data(), r.nbnd, bndmax, 0.001, dens, r.tr.t.data(),
                              r.tr.nb.data(), r.tr.nt, r.tr.ntmax(), r.status);
  r.tr.n = n;
}

std::vector<std::pair<i32, i32>> ring_segments(const Rings& r) {
  std::vector<std::pair<i32, i32>> s;
  for (i32 i = 0; i + 1 < r.nbnd; ++i)
    if (r.bnd[i] != 0 && r.bnd[i + 1] != 0) s.push_back({r.bnd[i], r.bnd[i + 1]});
  return s;
}

bool centroid_inside(const Tin& tr, const V& bnd, i32 nbnd, i32 j) {
  const f64 cx = (tr.x(tr.v(1, j)) + tr.x(tr.v(2, j)) + tr.x(tr.v(3, j))) / 3.0;
  const f64 cy = (tr.y(tr.v(1, j)) + tr.y(tr.v(2, j)) + tr.y(tr.v(3, j))) / 3.0;
  return PIP_RING_ALL(bnd.data(), nbnd, tr.pt.data(), 2, 1, 2, cx, cy, 1e-9) == 1;
}

TEST(ConstrainedTriangulation, SquareWithPointsInsideIsItsConstrainedDelaunayTriangulation) {
  Rings r = setup({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 20, 0.5, 9.5, 1);
  const i32 n0 = r.tr.n;
  run(r, 0.0);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.tr.n, n0);
  tritest::expect_valid_tin(r.tr);
  for (const auto& [a, b] : ring_segments(r)) EXPECT_TRUE(r.tr.has_edge(a, b)) << a << "-" << b;
  EXPECT_EQ(r.tr.vertices().size(), static_cast<size_t>(n0));
  EXPECT_NEAR(r.tr.total_area2(), 200.0, 1e-9);
  // 24 points, 4 on the hull: 2 * 24 - 4 - 2 triangles.
  EXPECT_EQ(r.tr.nt, 42);
  tritest::expect_constrained_delaunay(r.tr, ring_segments(r));
  EXPECT_EQ(r.nbnd, 5);  // no splitting without DENS
}

// A concave ring with a square hole and points all over its box: the
// triangles fill exactly the ring minus the hole, the outside points are
// flagged -1 and are no vertices, every ring segment is an edge.
TEST(ConstrainedTriangulation, ConcaveRingWithAHole) {
  // An L-shape (area 64 - 16 = 48... with a notch) and a hole 2 by 2.
  Rings r = setup({{0, 0}, {0, 8}, {4, 8}, {4, 4}, {8, 4}, {8, 0}}, 300, -1, 9, 2);
  const i32 first_hole = r.tr.n + 1;
  for (const auto& [x, y] : std::vector<std::pair<f64, f64>>{{1, 1}, {3, 1}, {3, 3}, {1, 3}}) {
    r.tr.add(x, y);
  }
  r.bnd.push_back(0);
  for (i32 i = 0; i < 4; ++i) r.bnd.push_back(first_hole + i);
  r.bnd.push_back(first_hole);
  r.nbnd = static_cast<i32>(r.bnd.size());
  const i32 n0 = r.tr.n;
  run(r, 0.0);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.tr.n, n0);
  tritest::expect_valid_tin(r.tr);
  for (const auto& [a, b] : ring_segments(r)) EXPECT_TRUE(r.tr.has_edge(a, b)) << a << "-" << b;
  // Area: the L (8 x 8 - 4 x 4 = 48) minus the hole (4), twice.
  EXPECT_NEAR(r.tr.total_area2(), 2 * (48.0 - 4.0), 1e-9);
  for (i32 j = 1; j <= r.tr.nt; ++j) EXPECT_TRUE(centroid_inside(r.tr, r.bnd, r.nbnd, j)) << j;
  const std::set<i32> vs = r.tr.vertices();
  for (i32 i = 1; i <= n0; ++i) {
    const f64 x = r.tr.x(i), y = r.tr.y(i);
    const bool out =
        x < 0 || y < 0 || x > 8 || y > 8 || (x > 4 && y > 4) || (x > 1 && x < 3 && y > 1 && y < 3);
    if (out) {
      EXPECT_EQ(r.tr.fl[i - 1], -1) << i;
      EXPECT_EQ(vs.count(i), 0u) << i;
    }
  }
  tritest::expect_constrained_delaunay(r.tr, ring_segments(r));
}

// Mean spacing of the rectangle 37.5 by 8 with one inner point: 300 / (1 +
// 4 / 2) = 100, h = 10. Each long side (3.75 h) ends as four pieces, the
// short ones stay: NBND grows by 6, with the midpoints in order.
TEST(ConstrainedTriangulation, LongSegmentsAreHalvedUntilShort) {
  Rings r = setup({{0, 0}, {0, 8}, {37.5, 8}, {37.5, 0}}, 0, 0, 0, 3);
  r.tr.add(20, 3);
  const i32 n0 = r.tr.n;
  run(r, 1.0);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.nbnd, 11);
  EXPECT_EQ(r.tr.n, n0 + 6);
  std::vector<f64> top, bottom;
  for (i32 i = 0; i < r.nbnd; ++i) {
    const i32 p = r.bnd[i];
    if (r.tr.y(p) == 8) top.push_back(r.tr.x(p));
    if (r.tr.y(p) == 0 && i < r.nbnd - 1) bottom.push_back(r.tr.x(p));
  }
  EXPECT_EQ(top, (std::vector<f64>{0, 9.375, 18.75, 28.125, 37.5}));
  EXPECT_EQ(bottom, (std::vector<f64>{0, 37.5, 28.125, 18.75, 9.375}));
  for (const auto& [a, b] : ring_segments(r)) EXPECT_TRUE(r.tr.has_edge(a, b));
  tritest::expect_valid_tin(r.tr);
  EXPECT_NEAR(r.tr.total_area2(), 600.0, 1e-9);
}

// A ring of 199 vertices (200 entries): 20 stations, the last on the first
// vertex, so 19 guide points, each half a station spacing outside.
TEST(ConstrainedTriangulation, GuidePointsHalfASpacingOutside) {
  Tin tr;
  V ring;
  const i32 m = 199;
  for (i32 i = 0; i < m; ++i) {
    const f64 a = -2.0 * kPi * i / m;  // clockwise
    tr.add(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
    ring.push_back(tr.n);
  }
  ring.push_back(1);
  tr.reserve(50, 10);
  i32 n = tr.n, status = -1;
  TIN_NODE_LINES(tr.pt.data(), 2, 1, 2, n, tr.n + 50, ring.data(), 200, 10, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(n, m + 19);
  const f64 side = 2 * 40 * std::sin(kPi / m);
  const f64 half = side * m / 19 / 2;
  for (i32 i = m + 1; i <= n; ++i) {
    const f64 d = std::hypot(tr.x(i) - 50, tr.y(i) - 50);
    EXPECT_GT(d, 40.0);
    EXPECT_LT(d, 40.0 + half + 1e-9);
    EXPECT_GT(d, 40.0 * std::cos(kPi / m) + half * 0.99);
  }
  // The list with a negative count: the same points, appended without the
  // inside test.
  i32 n2 = tr.n;
  TIN_NODE_LINES(tr.pt.data(), 2, 1, 2, n2, tr.n + 50, ring.data(), -200, 10, status);
  EXPECT_EQ(n2, m + 19);
}

// Lines too short for stations 0.001 apart, or a single entry, give no
// guide points and end (the walker would otherwise never move on).
TEST(ConstrainedTriangulation, NoGuidePointsOnTinyOrSingleLines) {
  Tin tr;
  tr.add(0, 0);
  tr.add(0.0001, 0);
  tr.add(0.0001, 0.0001);
  tr.reserve(10, 10);
  const V tiny = {1, 2, 3, 1};
  const V single = {1};
  for (const V& l : {tiny, single}) {
    i32 n = tr.n, status = -1;
    TIN_NODE_LINES(tr.pt.data(), 2, 1, 2, n, tr.n + 10, l.data(), static_cast<i32>(l.size()), 10,
                   status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, tr.n);
  }
}

TEST(ConstrainedTriangulation, StripFrameAlongTheLongerSide) {
  struct Case {
    f64 x1, y1;  // extent from (0, 0)
    bool along_y;
  };
  for (const Case& c : {Case{100, 10, false}, Case{10, 100, true}}) {
    Tin tr;
    tr.reserve(22, 20);
    i32 n = 0, nt = 0, status = -1;
    f64 x0 = 0, y0 = 0, x1 = c.x1, y1 = c.y1;
    TIN_STRIP_FRAME(tr.pt.data(), 2, 1, 2, tr.fl.data(), n, 22, tr.t.data(), tr.nb.data(), nt, 20,
                    x0, y0, x1, y1, status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(x0, -c.x1 / 10);
    EXPECT_DOUBLE_EQ(x1, c.x1 * 1.1);
    EXPECT_DOUBLE_EQ(y0, -c.y1 / 10);
    EXPECT_DOUBLE_EQ(y1, c.y1 * 1.1);
    EXPECT_EQ(n, 22);  // 10 cells
    EXPECT_EQ(nt, 20);
    tr.n = n;
    tr.nt = nt;
    tritest::expect_valid_tin(tr);
    EXPECT_NEAR(tr.total_area2(), 2 * 120.0 * 12.0, 1e-9);
    for (i32 i = 1; i <= n; ++i) EXPECT_EQ(tr.fl[i - 1], -1);
    if (c.along_y) {
      // From the top down: points 1, 2 on the top side, 3, 4 one cell lower.
      EXPECT_DOUBLE_EQ(tr.y(1), 110);
      EXPECT_DOUBLE_EQ(tr.y(2), 110);
      EXPECT_DOUBLE_EQ(tr.y(3), 98);
      EXPECT_DOUBLE_EQ(tr.x(3), -1);
      EXPECT_DOUBLE_EQ(tr.x(4), 11);
    } else {
      EXPECT_DOUBLE_EQ(tr.x(1), -10);
      EXPECT_DOUBLE_EQ(tr.y(2), 11);
      EXPECT_DOUBLE_EQ(tr.x(3), 2);
    }
  }
}

// An extent without width (all points on a vertical line) or without any
// size gets a square frame of one cell.
TEST(ConstrainedTriangulation, StripFrameOfADegenerateExtent) {
  struct Case {
    f64 x0, y0, x1, y1, side;
  };
  for (const Case& c : {Case{5, 0, 5, 10, 12}, Case{5, 5, 5, 5, 1}}) {
    Tin tr;
    tr.reserve(4, 2);
    i32 n = 0, nt = 0, status = -1;
    f64 x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    TIN_STRIP_FRAME(tr.pt.data(), 2, 1, 2, tr.fl.data(), n, 4, tr.t.data(), tr.nb.data(), nt, 2, x0,
                    y0, x1, y1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(nt, 2);
    EXPECT_DOUBLE_EQ(x1 - x0, c.side);
    EXPECT_DOUBLE_EQ(y1 - y0, c.side);
    tr.n = n;
    tr.nt = nt;
    tritest::expect_valid_tin(tr);
  }
}

// No room for the strip or the guide points: status 5, no triangles, N as
// before the guide points. Too small a triangle table: status 1. BND full
// while splitting: status 2, the point table full: status 1.
TEST(ConstrainedTriangulation, FailuresLeaveTheCountAsItWas) {
  {
    Rings r = setup({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 20, 0.5, 9.5, 4);
    const i32 n0 = r.tr.n;
    run(r, 0.0, 3);  // room for 3 more points: too few for the strip
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.tr.n, n0);
    EXPECT_EQ(r.tr.nt, 0);
  }
  {
    Rings r = setup({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 20, 0.5, 9.5, 4);
    const i32 n0 = r.tr.n;
    r.tr.reserve(200, 30);
    r.bnd.resize(64, 0);
    i32 n = n0;
    TIN_TRIANGULATE_CONSTRAINED(r.tr.pt.data(), 2, 1, 2, 0, n, n0 + 200, r.tr.fl.data(),
                                r.bnd.data(), r.nbnd, 64, 0.001, 0.0, r.tr.t.data(), r.tr.nb.data(),
                                r.tr.nt, 30, r.status);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(n, n0);
    EXPECT_EQ(r.tr.nt, -1);
  }
  {
    Rings r = setup({{0, 0}, {0, 8}, {37.5, 8}, {37.5, 0}}, 0, 0, 0, 3);
    r.tr.add(20, 3);
    run(r, 1.0, 200, 8);  // room for 3 more entries only
    EXPECT_EQ(r.status, 2);
  }
  {
    Rings r = setup({{0, 0}, {0, 8}, {37.5, 8}, {37.5, 0}}, 0, 0, 0, 3);
    r.tr.add(20, 3);
    run(r, 1.0, 2);  // room for 2 more points only
    EXPECT_EQ(r.status, 1);
  }
}

// Points on a line a rounding step apart from it, as the structural
// triangulation's line mode meets them (tolerance 0.001 as a float): a
// point within the tolerance of an edge but exactly on the line of another
// side of its triangle, or a rounding step beyond it, was snapped onto the
// edge although the split left a piece of no area or turned over (the
// split's check is on rounded areas). Each set as found and moved to the
// other frame (origin <-> national grid), inside a clockwise rectangle a
// tenth of the extent plus 1 beyond it: every triangle exactly clockwise
// (the exact sign of the area form), together covering the rectangle, the
// links valid, and the points as found all vertices but those within the
// tolerance of another.
TEST(ConstrainedTriangulation, PointsARoundingStepOffALineLeaveNoFlatOrTurnedTriangle) {
  struct Set {
    const char* what;
    f64 dx, dy;  // the move to the other frame
    std::vector<std::pair<f64, f64>> xy;
  };
  const Set sets[] = {
      {"origin, flat",
       5e5,
       5e6,
       {{0.30000000000000004, 0.60000000000000009},
        {0.40000000000000002, 0.80000000000000004},
        {0.20000000000000001, 0.40000000000000002},
        {0.10000000000000001, 0.20000000000000001},
        {-0.069105572809000079, -0.14044721359549994},
        {-8943.431909999159, 4473.8159549995798},
        {0, 0}}},
      {"national grid, flat",
       -5e5,
       -5e6,
       {{500000.19999999995, 5000000.4000000004},
        {500000.39999999991, 5000000.8000000007},
        {500000.00089442718, 4999999.9995527864},
        {500000, 5000000},
        {500000.49999999988, 5000001.0000000009},
        {268935456, 541870912},
        {500000.29999999993, 5000000.6000000006},
        {500000.09999999998, 5000000.2000000002},
        {500000.59999999986, 5000001.2000000011}}},
      {"national grid, turned",
       -5e5,
       -5e6,
       {{499970.26722339832, 4999904.5016701948},
        {500001.20000000001, 4999999.5999999996},
        {499999.5803162278, 5000000.140948683},
        {500000.29999999999, 4999999.9000000004},
        {500001.79999999999, 4999999.4000000004},
        {500000.59999999998, 4999999.7999999998},
        {500000, 5000000},
        {496837.51233983162, 4990513.2370194951},
        {500002.09999999998, 4999999.2999999998},
        {500000.90000000002, 4999999.7000000002},
        {500001.5, 4999999.5}}},
  };
  const f64 tol = static_cast<f64>(0.001f);
  for (const Set& set : sets) {
    for (const bool moved : {false, true}) {
      const std::string what = std::string(set.what) + (moved ? ", moved" : "");
      Tin tr;
      f64 xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
      for (const auto& [x0, y0] : set.xy) {
        const f64 x = moved ? x0 + set.dx : x0, y = moved ? y0 + set.dy : y0;
        tr.add(x, y);
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
      }
      const i32 n0 = tr.n;
      const f64 m = std::max(xmax - xmin, ymax - ymin) * 0.1 + 1.0;
      const f64 cx[4] = {xmin - m, xmin - m, xmax + m, xmax + m};
      const f64 cy[4] = {ymin - m, ymax + m, ymax + m, ymin - m};
      V bnd;
      for (i32 k = 0; k < 4; ++k) {
        tr.add(cx[k], cy[k]);
        bnd.push_back(tr.n);
      }
      bnd.push_back(bnd.front());
      i32 nbnd = 5;
      const i32 bndmax = 64;
      bnd.resize(bndmax, 0);
      tr.reserve(200, 4 * (tr.n + 200) + 20);
      i32 n = tr.n, status = -1;
      TIN_TRIANGULATE_CONSTRAINED(tr.pt.data(), 2, 1, 2, 0, n, tr.n + 200, tr.fl.data(), bnd.data(),
                                  nbnd, bndmax, tol, 0.0, tr.t.data(), tr.nb.data(), tr.nt,
                                  tr.ntmax(), status);
      ASSERT_EQ(status, 0) << what;
      tr.n = n;
      tritest::expect_valid_tin(tr);
      std::vector<bool> vertex(n + 1, false);
      f64 area2 = 0.0;  // each triangle relative to its first vertex
      for (i32 j = 1; j <= tr.nt; ++j) {
        f64 x[3], y[3];
        for (i32 k = 0; k < 3; ++k) {
          const i32 v = tr.t[3 * (j - 1) + k];
          ASSERT_TRUE(v >= 1 && v <= n) << what;
          vertex[v] = true;
          x[k] = tr.pt[2 * (v - 1)];
          y[k] = tr.pt[2 * (v - 1) + 1];
        }
        EXPECT_EQ(detail::area2_exact_sign(x[0], y[0], x[1], y[1], x[2], y[2]), -1)
            << what << ": triangle " << j;
        area2 += (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
      }
      const f64 rect2 = 2.0 * (cx[2] - cx[0]) * (cy[1] - cy[0]);
      EXPECT_NEAR(-area2, rect2, 1e-9 * rect2) << what;
      // A point within twice the tolerance of another may be taken as that
      // vertex; every other point is a vertex. (Moved, the turned set's point
      // at the origin is left out by the location, before any split: not
      // this check's matter.)
      if (moved) continue;
      for (i32 i = 1; i <= n0; ++i) {
        bool near = false;
        for (i32 k = 1; k <= n0; ++k)
          near = near || (k != i &&
                          std::hypot(tr.pt[2 * (k - 1)] - tr.pt[2 * (i - 1)],
                                     tr.pt[2 * (k - 1) + 1] - tr.pt[2 * (i - 1) + 1]) <= 2.0 * tol);
        EXPECT_TRUE(vertex[i] || near) << what << ": point " << i;
      }
    }
  }
}

}  // namespace

}  // namespace tarvik::test_tin_construct_constrained
