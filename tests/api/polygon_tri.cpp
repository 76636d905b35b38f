// Triangulation of the points inside a polygon through the public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_polygon_tri {

namespace {

// Rows per point: x, y (ld 2).
struct TriRun {
  std::vector<double> pt;
  std::vector<int8_t> fl;
  std::vector<int32_t> t, nb, bnd, pw;
  int32_t nt = -7, nbnd = 0, result = -99;
};

// A point moved by (ox, oy) and then `steps` units in the last place of x
// (up for a positive count, down for a negative one).
struct Pt {
  double x, y;
  int steps;
};

std::vector<double> stepped(const std::vector<Pt>& set, double ox, double oy) {
  std::vector<double> xy;
  for (const Pt& p : set) {
    double x = ox + p.x;
    for (int s = p.steps; s > 0; --s) x = std::nextafter(x, HUGE_VAL);
    for (int s = p.steps; s < 0; ++s) x = std::nextafter(x, -HUGE_VAL);
    xy.insert(xy.end(), {x, oy + p.y});
  }
  return xy;
}

TriRun run(const std::vector<double>& xy, const std::vector<int32_t>& polygon, int32_t ntmax = 20,
           int32_t bndmax = 20, int32_t ld = 2, int32_t ix = 1, int32_t iy = 2,
           double tol = 0.001) {
  TriRun r;
  r.pt = xy;
  const int32_t n = static_cast<int32_t>(xy.size() / 2);
  r.fl.assign(n + 1, 0);
  r.t.assign(3 * ntmax + 3, 0);
  r.nb.assign(3 * ntmax + 3, 0);
  r.bnd = polygon;
  r.nbnd = static_cast<int32_t>(polygon.size());
  r.bnd.resize(bndmax + 1, 0);
  r.pw.assign(2 * bndmax + 2, 0);
  r.result = QX_J_TRP2(r.pt.data(), &ld, &ix, &iy, &n, r.fl.data(), r.t.data(), r.nb.data(), &r.nt,
                       &ntmax, r.bnd.data(), &r.nbnd, &bndmax, r.pw.data(), &tol);
  return r;
}

// Twice the signed area of triangle k (1-based), negative when clockwise.
double area2(const TriRun& r, int k) {
  const int a = r.t[3 * (k - 1)] - 1, b = r.t[3 * (k - 1) + 1] - 1, c = r.t[3 * (k - 1) + 2] - 1;
  return (r.pt[2 * b] - r.pt[2 * a]) * (r.pt[2 * c + 1] - r.pt[2 * a + 1]) -
         (r.pt[2 * b + 1] - r.pt[2 * a + 1]) * (r.pt[2 * c] - r.pt[2 * a]);
}

// Status 0 with one clockwise triangle of area 5 on the points `tri` or
// `alt` (a point at the same place as one of them), and its outline: that
// triangle as one closed ring.
void expect_one_triangle(const TriRun& r, const std::set<int32_t>& tri,
                         const std::set<int32_t>& alt) {
  ASSERT_EQ(r.result, 0);
  ASSERT_EQ(r.nt, 1);
  EXPECT_NEAR(area2(r, 1), -10.0, 1e-12);
  const std::set<int32_t> got(r.t.begin(), r.t.begin() + 3);
  EXPECT_TRUE(got == tri || got == alt);
  ASSERT_EQ(r.nbnd, 4);
  EXPECT_EQ(r.bnd[0], r.bnd[3]);
  EXPECT_EQ(std::set<int32_t>(r.bnd.begin(), r.bnd.begin() + 3), got);
}

}  // namespace

TEST(PolygonTriangulation, SquareWithInnerAndOuterPoints) {
  // Square 1..4 (side 10), point 5 inside, point 6 outside.
  const std::vector<double> xy = {0, 0, 0, 10, 10, 10, 10, 0, 4, 3, 15, 5};
  TriRun r = run(xy, {1, 4, 3, 2, 1});  // counter-clockwise
  EXPECT_EQ(r.result, 0);
  ASSERT_EQ(r.nt, 4);  // 2 from the square, 2 more for point 5
  double sum = 0.0;
  for (int k = 1; k <= r.nt; ++k) {
    EXPECT_LT(area2(r, k), 0.0) << k;
    sum += area2(r, k);
  }
  EXPECT_NEAR(sum, -200.0, 1e-9);
  // Each triangle names its neighbours back.
  for (int k = 1; k <= r.nt; ++k)
    for (int s = 0; s < 3; ++s) {
      const int u = r.nb[3 * (k - 1) + s];
      if (u == 0) continue;
      int back = 0;
      for (int j = 0; j < 3; ++j) back += r.nb[3 * (u - 1) + j] == k;
      EXPECT_EQ(back, 1) << k << " " << u;
    }
  // The outline: the square, closed, without point 6.
  EXPECT_EQ(r.nbnd, 5);
  EXPECT_EQ(std::set<int32_t>(r.bnd.begin(), r.bnd.begin() + r.nbnd),
            (std::set<int32_t>{1, 2, 3, 4}));

  // No polygon: the hull of all six points.
  TriRun h = run(xy, {});
  EXPECT_EQ(h.result, 0);
  EXPECT_EQ(h.nt, 6 - 2 + 1);  // 5 hull vertices (1, 2, 3, 6, 4), point 5 inside
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(h.fl[i] == 0 || h.fl[i] == 1);
}

TEST(PolygonTriangulation, HullKeepsAPointStraightAboveATie) {
  // The hull's first chain (leftmost to highest) met (1, 1) on its line,
  // then the steeper (1, 3), and held back (0, 2), straight above the
  // leftmost point: that corner was left out with status 0. Hull by hand
  // (0, 0) (0, 2) (1, 3) (4, 4) (5, -1) with (1, 1) inside: 5 triangles
  // (2 x 6 - 5 - 2), every point a vertex, twice the area -34 clockwise.
  // Both orders of (0, 2) and (1, 3), the set turned half a turn (the third
  // chain), both frames.
  const double sets[3][12] = {{0, 0, 4, 4, 1, 1, 1, 3, 0, 2, 5, -1},
                              {0, 0, 4, 4, 1, 1, 0, 2, 1, 3, 5, -1},
                              {0, 0, -4, -4, -1, -1, -1, -3, 0, -2, -5, 1}};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    for (int k = 0; k < 3; ++k) {
      std::vector<double> xy(sets[k], sets[k] + 12);
      for (size_t i = 0; i < xy.size(); ++i) xy[i] += i % 2 == 0 ? ox : oy;
      const TriRun r = run(xy, {});
      ASSERT_EQ(r.result, 0) << ox << ", set " << k;
      ASSERT_EQ(r.nt, 5) << ox << ", set " << k;
      std::set<int32_t> used(r.t.begin(), r.t.begin() + 3 * r.nt);
      EXPECT_EQ(used.size(), 6u) << ox << ", set " << k;
      double sum = 0.0;
      for (int t = 1; t <= r.nt; ++t) {
        EXPECT_LT(area2(r, t), 0.0) << t;
        sum += area2(r, t);
      }
      EXPECT_EQ(sum, -34.0) << ox << ", set " << k;
    }
  }
}

TEST(PolygonTriangulation, HullKeepsAPointADenormalStepBesideATie) {
  // The sets above with the held-back point one rounding step beside the
  // column: (5e-324, 2) at the origin, where its side of the edge to (1, 3)
  // has no exact sign (the products fall below the range of doubles). It
  // was left out: 4 triangles, twice the area -32. Hull by hand as above: 5
  // triangles, every point a vertex, -34. Moved to (5e5, 5e6) the step is
  // 1.2e-10 and the same TIN comes.
  const std::vector<Pt> sets[3] = {
      {{0, 0, 0}, {4, 4, 0}, {1, 1, 0}, {1, 3, 0}, {0, 2, 1}, {5, -1, 0}},
      {{0, 0, 0}, {4, 4, 0}, {1, 1, 0}, {0, 2, 1}, {1, 3, 0}, {5, -1, 0}},
      {{0, 0, 0}, {-4, -4, 0}, {-1, -1, 0}, {-1, -3, 0}, {0, -2, -1}, {-5, 1, 0}}};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    for (int k = 0; k < 3; ++k) {
      const TriRun r = run(stepped(sets[k], ox, oy), {});
      ASSERT_EQ(r.result, 0) << ox << ", set " << k;
      ASSERT_EQ(r.nt, 5) << ox << ", set " << k;
      std::set<int32_t> used(r.t.begin(), r.t.begin() + 3 * r.nt);
      EXPECT_EQ(used.size(), 6u) << ox << ", set " << k;
      double sum = 0.0;
      for (int t = 1; t <= r.nt; ++t) sum += area2(r, t);
      EXPECT_NEAR(sum, -34.0, 1e-6) << ox << ", set " << k;
    }
  }
}

TEST(PolygonTriangulation, HullCoversTheCornerANearlyStraightDentCutOff) {
  // At the origin the highest point lies one rounding step left of the
  // column through 0, where its x is of the size of denormals, and the
  // hull ring's chain down from it takes the point straight below it. That
  // point goes again, but the next corner turns inwards by one rounding
  // step of the vertex after it, whose sign was not had there: the TIN
  // left out the triangle between the top and the hull's next corner.
  // Hulls by hand (shoelace over the corners): (0, 1), (3, 0), (0 - s, 2),
  // (3, 1), (2, 1), (2 + 1 step, 1): the hull (0, 2) (3, 1) (3, 0) (0, 1),
  // twice the area -6 (was -5); (0 - s, 2), (2, 0), (2 - 3 steps, 1),
  // (1 + 2 steps, 1), (1, 1), (0, 1): the hull (0, 2) (2, 1) (2, 0) (0,
  // 1), -4 (was -3). Every triangle clockwise. The steps (units in the
  // last place of x) after the move, both frames.
  const std::vector<Pt> sets[2] = {
      {{0, 1, 0}, {3, 0, 0}, {0, 2, -1}, {3, 1, 0}, {2, 1, 0}, {2, 1, 1}},
      {{0, 2, -1}, {2, 0, 0}, {2, 1, -3}, {1, 1, 2}, {1, 1, 0}, {0, 1, 0}}};
  const double twice_area[2] = {-6.0, -4.0};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    for (int k = 0; k < 2; ++k) {
      const TriRun r = run(stepped(sets[k], ox, oy), {});
      ASSERT_EQ(r.result, 0) << ox << ", set " << k;
      double sum = 0.0;
      for (int t = 1; t <= r.nt; ++t) {
        EXPECT_LT(area2(r, t), 0.0) << ox << ", set " << k << ", triangle " << t;
        sum += area2(r, t);
      }
      EXPECT_NEAR(sum, twice_area[k], 1e-6) << ox << ", set " << k;
    }
  }
}

TEST(PolygonTriangulation, HullKeepsACornerBesideAColumnTheRingCameDown) {
  // The hull's last chain ran back up a column of points a few rounding
  // steps apart that the ring had come down, and taking that fold out took
  // a hull corner out with it: the corner (and in the second set a point
  // inside the hull beside it) was left out of the TIN with status 0.
  // Hulls by hand: (32 - 2 steps, 6.5) (36 - 2 steps, 4) (36, 2)
  // (34 - 1 step, 3), twice the area -13 (2 triangles); and (1 + 2 steps,
  // 6.5) (3 + 2 steps, 5.5) (6 + 2 steps, 2) (3 + 3 steps, 2.5) (2, 3) with
  // (2 + 3 steps, 4) inside, -18 (2 x 6 - 5 - 2 = 5 triangles). Every point
  // a vertex, every triangle clockwise. The steps (units in the last place
  // of x) after the move, both frames.
  const std::vector<Pt> sets[2] = {
      {{36, 2, 0}, {34, 3, -1}, {36, 4, -2}, {32, 6.5, -2}},
      {{2, 3, 0}, {1, 6.5, 2}, {3, 2.5, 3}, {6, 2, 2}, {3, 5.5, 2}, {2, 4, 3}}};
  const int32_t triangles[2] = {2, 5};
  const double twice_area[2] = {-13.0, -18.0};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    for (int k = 0; k < 2; ++k) {
      const std::vector<double> xy = stepped(sets[k], ox, oy);
      const TriRun r = run(xy, {});
      ASSERT_EQ(r.result, 0) << ox << ", set " << k;
      ASSERT_EQ(r.nt, triangles[k]) << ox << ", set " << k;
      const std::set<int32_t> used(r.t.begin(), r.t.begin() + 3 * r.nt);
      EXPECT_EQ(used.size(), sets[k].size()) << ox << ", set " << k;
      double sum = 0.0;
      for (int t = 1; t <= r.nt; ++t) {
        EXPECT_LT(area2(r, t), 0.0) << ox << ", set " << k << ", triangle " << t;
        sum += area2(r, t);
      }
      EXPECT_NEAR(sum, twice_area[k], 1e-9) << ox << ", set " << k;
    }
  }
}

TEST(PolygonTriangulation, HullRingThatFillsUpKeepsEveryCorner) {
  // Hull mode, tolerance 0.001. A chain of the hull ring took a point that
  // an earlier chain had taken (a near-vertical step into a pair of
  // near-duplicates); the ring's places filled up before its last chain
  // reached the corners still to come, and the TIN lost them with status 0
  // (no triangle at all for both sets at the origin). (A) (10, 60), (50, 0),
  // (10 + 1 step, 30), (30, 30) on the edge from the first to the second:
  // hull by hand the triangle of points 1, 2, 3, twice the area -1200.
  // (B) The pairs (0, 0), (1e-7, 5e-8) and (30, 40), (30 - 1e-8, 40 - 2e-9)
  // and the point (20, 10): hull by hand the triangle (0, 0), (30, 40),
  // (20, 10), twice the area -500 within the pairs' spread. Status 0, every
  // triangle clockwise, the lone corner (3, 4) a vertex, every point within
  // the tolerance of a vertex. The steps (units in the last place of x)
  // after the move, both frames.
  const std::vector<Pt> sets[2] = {
      {{10, 60, 0}, {50, 0, 0}, {10, 30, 1}, {30, 30, 0}},
      {{0, 0, 0}, {30, 40, 0}, {1e-7, 5e-8, 0}, {20, 10, 0}, {30 - 1e-8, 40 - 2e-9, 0}}};
  const int32_t corner[2] = {3, 4};
  const double twice_area[2] = {-1200.0, -500.0}, near[2] = {1e-6, 1e-5};
  for (const double ox : {0.0, 5e5}) {
    const double oy = ox == 0.0 ? 0.0 : 5e6;
    for (int k = 0; k < 2; ++k) {
      const std::vector<double> xy = stepped(sets[k], ox, oy);
      const TriRun r = run(xy, {});
      ASSERT_EQ(r.result, 0) << ox << ", set " << k;
      ASSERT_GE(r.nt, 1) << ox << ", set " << k;
      const std::set<int32_t> used(r.t.begin(), r.t.begin() + 3 * r.nt);
      EXPECT_EQ(used.count(corner[k]), 1U) << ox << ", set " << k;
      for (size_t j = 0; j < sets[k].size(); ++j) {
        bool within = false;
        for (const int32_t v : used)
          within = within || (std::fabs(xy[2 * j] - xy[2 * (v - 1)]) <= 0.001 &&
                              std::fabs(xy[2 * j + 1] - xy[2 * (v - 1) + 1]) <= 0.001);
        EXPECT_TRUE(within) << ox << ", set " << k << ", point " << j + 1;
      }
      double sum = 0.0;
      for (int t = 1; t <= r.nt; ++t) {
        EXPECT_LT(area2(r, t), 0.0) << ox << ", set " << k << ", triangle " << t;
        sum += area2(r, t);
      }
      EXPECT_NEAR(sum, twice_area[k], near[k]) << ox << ", set " << k;
    }
  }
}

TEST(PolygonTriangulation, StatusCodes) {
  const std::vector<double> xy = {0, 0, 0, 10, 10, 10, 10, 0, 4, 3};
  EXPECT_EQ(run(xy, {1, 2, 3, 4, 1}, 2).result, 1);  // table too small
  std::vector<double> edge = xy;
  edge.insert(edge.end(), {5, 0});                         // point 6 on the edge 4-1
  EXPECT_EQ(run(edge, {1, 2, 3, 4, 1}, 20, 5).result, 2);  // no room to add point 6
  EXPECT_EQ(run(edge, {1, 2, 3, 4, 1}, 20, 8).result, 0);
  EXPECT_EQ(run(xy, {}, 20, 4).result, 2);  // the hull needs n + 1 entries
  std::vector<int32_t> many;
  for (int p = 0; p < 101; ++p) many.insert(many.end(), {1, 2, 3, 1, 0});
  many.pop_back();
  EXPECT_EQ(run(xy, many, 20, 600).result, 3);  // 101 parts
  // Arguments that cannot index the caller's arrays: QX_ARGUMENT_ERROR, nothing done.
  TriRun bad = run(xy, {1, 2, 9, 1});  // 9 names no point
  EXPECT_EQ(bad.result, QX_ARGUMENT_ERROR);
  EXPECT_EQ(bad.nt, -7);
  EXPECT_EQ(run(xy, {1, 2, -3, 1}).result, QX_ARGUMENT_ERROR);
  EXPECT_EQ(run(xy, {1, 2, 3, 4, 1}, 20, 20, 2, 3, 2).result, QX_ARGUMENT_ERROR);  // ix > ld
  EXPECT_EQ(run(xy, {1, 2, 3, 4, 1}, 20, 20, 0).result, QX_ARGUMENT_ERROR);        // ld < 1
  EXPECT_EQ(run(xy, {1, 2, 3, 4, 1}, -1).result, QX_ARGUMENT_ERROR);               // ntmax < 0
  EXPECT_EQ(run(xy, {1, 2, 3, 4, 1}, 20, 3).result, QX_ARGUMENT_ERROR);            // nbnd > bndmax
}

TEST(PolygonTriangulation, HullRoomOfTheLargestPointCount) {
  // n = INT32_MAX asks for a hull ring of n + 1 entries, more than any i32
  // capacity: bnd is too small (2) before a point is read, without the
  // count overflowing.
  std::vector<double> pt(10, 0.0);
  std::vector<int8_t> fl(10, 0);
  std::vector<int32_t> t(30, 0), nb(30, 0), bnd(21, 0), pw(42, 0);
  const int32_t ld = 2, ix = 1, iy = 2, n = INT32_MAX, ntmax = 10, bndmax = 20;
  int32_t nt = -7, nbnd = 0;
  const double tol = 0.001;
  EXPECT_EQ(QX_J_TRP2(pt.data(), &ld, &ix, &iy, &n, fl.data(), t.data(), nb.data(), &nt, &ntmax,
                      bnd.data(), &nbnd, &bndmax, pw.data(), &tol),
            2);
  EXPECT_EQ(nbnd, 0);
  EXPECT_EQ(bnd, std::vector<int32_t>(21, 0));
}

TEST(PolygonTriangulation, ToleranceNotAboveZeroIsRefused) {
  // A zigzag of five points, all on its hull ((2, 0) on the edge from
  // (0, 0) to (4, 0)): 2 * 5 - 5 - 2 = 3 triangles covering the hull's area
  // of 15, and an outline of the five points closed. With a tolerance of 0
  // no point was found at its own vertex again: status 0 with triangles that
  // repeat a vertex and an outline holding parts of two entries.
  const std::vector<double> xy = {0, 0, 1, 5, 2, 0, 3, 5, 4, 0};
  TriRun r = run(xy, {});
  ASSERT_EQ(r.result, 0);
  ASSERT_EQ(r.nt, 3);
  double sum = 0.0;
  for (int k = 1; k <= r.nt; ++k) {
    EXPECT_LT(area2(r, k), 0.0) << k;
    sum += area2(r, k);
  }
  EXPECT_NEAR(sum, -30.0, 1e-9);
  ASSERT_EQ(r.nbnd, 6);
  EXPECT_EQ(r.bnd[0], r.bnd[5]);
  EXPECT_EQ(std::set<int32_t>(r.bnd.begin(), r.bnd.begin() + 5),
            (std::set<int32_t>{1, 2, 3, 4, 5}));
  for (const double tol : {0.0, -0.001, std::nan("")}) {
    const TriRun bad = run(xy, {}, 20, 20, 2, 1, 2, tol);
    EXPECT_EQ(bad.result, QX_ARGUMENT_ERROR) << tol;
    EXPECT_EQ(bad.nt, -7) << tol;
    EXPECT_EQ(bad.t, std::vector<int32_t>(63, 0)) << tol;
    EXPECT_EQ(bad.bnd, std::vector<int32_t>(21, 0)) << tol;
  }
}

TEST(PolygonTriangulation, PointsNotFiniteAreLeftOut) {
  // Fifteen points of a 5 x 3 lattice (step 10), point 13 replaced by one
  // with an infinite or undefined coordinate. The other fourteen span the
  // rectangle 0..40 x 0..20 all the same ((20, 20) is no corner: the top
  // edge then runs from (10, 20) to (30, 20)). Such a point lies in no
  // triangle and on no outline: the TIN of the fourteen has
  // 2 * 14 - 11 - 2 = 15 triangles over the area 800 and an outline of the
  // 11 boundary points. (Before, y = +inf made it a hull vertex: status 0,
  // a triangle "13 15 13" and an outline part "13 13".)
  std::vector<double> base;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 5; ++i) base.insert(base.end(), {10.0 * i, 10.0 * j});
  const double inf = INFINITY, nan = std::nan("");
  const double bad[][2] = {{20, inf}, {20, -inf}, {20, nan}, {inf, 20}, {-inf, -inf}, {nan, nan}};
  for (const auto& b : bad) {
    std::vector<double> xy = base;
    xy[2 * 12] = b[0];
    xy[2 * 12 + 1] = b[1];
    for (const bool hull : {true, false}) {
      // With the caller's polygon: the rectangle through its corners.
      const std::vector<int32_t> rect = {1, 11, 15, 5, 1};
      TriRun r = run(xy, hull ? std::vector<int32_t>{} : rect, 40, 40);
      SCOPED_TRACE(::testing::Message() << b[0] << " " << b[1] << (hull ? " hull" : " polygon"));
      ASSERT_EQ(r.result, 0);
      ASSERT_EQ(r.nt, 15);
      double sum = 0.0;
      std::set<int32_t> used;
      for (int k = 1; k <= r.nt; ++k) {
        EXPECT_LT(area2(r, k), 0.0) << k;
        sum += area2(r, k);
        for (int m = 0; m < 3; ++m) used.insert(r.t[3 * (k - 1) + m]);
      }
      EXPECT_NEAR(sum, -1600.0, 1e-9);
      EXPECT_EQ(used.size(), 14u);
      EXPECT_EQ(used.count(13), 0u);
      ASSERT_EQ(r.nbnd, 12);
      EXPECT_EQ(r.bnd[0], r.bnd[11]);
      EXPECT_EQ(std::set<int32_t>(r.bnd.begin(), r.bnd.begin() + 11),
                (std::set<int32_t>{1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 15}));
      for (int i = 0; i < 15; ++i) EXPECT_TRUE(r.fl[i] == 0 || r.fl[i] == 1) << i;
    }
  }
}

TEST(PolygonTriangulation, RepeatedPolygonEntriesAreOneVertex) {
  // The zigzag (0, 0), (1, 5), (2, 0), (3, 5), (4, 0) inside polygons whose
  // entries repeat at once (an edge of no length), or name a point at the
  // same place twice (point 6 on point 2). Each is the triangle 1-2-3 of
  // area 5; points 4 and 5 lie outside it. One clockwise triangle and its
  // closed outline; before, an ear cut at the repeat gave the triangle
  // "1 3 1" and outline parts of two entries.
  const std::vector<double> xy = {0, 0, 1, 5, 2, 0, 3, 5, 4, 0, 1, 5};
  const std::vector<std::vector<int32_t>> polygons = {
      {1, 1, 1, 2, 3, 1, 0, 0, 3, 1, 1, 3, 0},  // as the fuzz target found it
      {1, 2, 2, 3, 1},
      {1, 2, 3, 3, 1, 1},
      {1, 2, 6, 3, 1},
  };
  for (const auto& polygon : polygons) {
    SCOPED_TRACE(::testing::Message() << "polygon of " << polygon.size() << " entries");
    expect_one_triangle(run(xy, polygon, 20, 40), {1, 2, 3}, {1, 6, 3});
  }
}

TEST(PolygonTriangulation, PolygonRunningAlongAnEdgeAndBackEnclosesNothingThere) {
  // The zigzag (0, 0), (1, 5), (2, 0), (3, 5), (4, 0), point 6 on point 4,
  // inside polygons that bound the triangle 2-4-3 (area 5) and also run out
  // along an edge and back (a spike: "a b a", somewhere in the ring, at its
  // closing entry or just before it, or ending on a point at the same place).
  // One clockwise triangle and its closed outline; before, an ear cut at the
  // spike gave the triangle "2 3 2" and the outline "4 3 0 2 4".
  const std::vector<double> xy = {0, 0, 1, 5, 2, 0, 3, 5, 4, 0, 3, 5};
  const std::vector<std::vector<int32_t>> polygons = {
      {3, 3, 2, 3, 3, 4, 2, 3, 0, 0, 3, 1, 3, 2, 2, 3, 0},  // as the fuzz target found it
      {2, 4, 5, 4, 3, 2},
      {2, 4, 3, 2, 1, 2},
      {1, 2, 4, 3, 2, 1},
      {2, 4, 5, 6, 3, 2},
  };
  for (const auto& polygon : polygons) {
    SCOPED_TRACE(::testing::Message()
                 << "polygon " << polygon[0] << " " << polygon[1] << " " << polygon[2] << " ...");
    expect_one_triangle(run(xy, polygon, 50, 91, 2, 1, 2, 0.0099669271707457704), {2, 3, 4},
                        {2, 3, 6});
  }
}

TEST(PolygonTriangulation, PartsEnclosingNoAreaAreNotCut) {
  // The triangle 5-2-3 ((4, 0), (1, 5), (2, 0), area 5) with point 4 at
  // (3, h) on its edge 5-3 (h = 1e-9 or the smallest positive double), and
  // a second part that encloses no area: it runs along that edge through
  // point 4, or lies apart (points 6, 7, 8 on the line y = 0 but for 8 at
  // height h). Such a part lies on one line within the tolerance, like a
  // whole polygon of zero area: it is not cut. The result is the triangle
  // split at point 4: two clockwise triangles of area 5 / 2 each (apex 2,
  // bases 5-4 and 4-3 of length 1 below it at height 5), the outline one
  // closed ring through 5, 4, 3, 2. Before, the flat part was cut into the
  // triangle "4 5 3" lying on the edge inside the first triangle, with no
  // links to it, and the outline came out as "2 5 3 2 0 5 4 5 0 3 4 3".
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double h, tol;
    std::vector<int32_t> polygon;
  };
  const std::vector<Case> cases = {
      // as the fuzz target found it: both parts counter-clockwise, reversed
      {tiny, 0.0091734455903230618, {5, 5, 5, 2, 3, 5, 0, 4, 3, 4, 3, 5, 4}},
      {1e-9, 0.001, {5, 2, 3, 5, 0, 4, 3, 4, 3, 5, 4}},
      {1e-9, 0.001, {5, 3, 2, 5, 0, 4, 5, 3, 4}},  // both clockwise
      {1e-9, 0.001, {4, 5, 3, 4, 0, 5, 3, 2, 5}},  // the flat part first
      {1e-9, 0.001, {5, 3, 2, 5, 0, 6, 8, 7, 6}},  // the flat part apart
  };
  for (const Case& c : cases) {
    const std::vector<double> xy = {0, 0, 1, 5, 2, 0, 3, c.h, 4, 0, 10, 0, 12, 0, 11, c.h};
    SCOPED_TRACE(::testing::Message() << "h " << c.h << ", polygon " << c.polygon[0] << " "
                                      << c.polygon[1] << " " << c.polygon[2] << " ...");
    const TriRun r = run(xy, c.polygon, 40, 40, 2, 1, 2, c.tol);
    [&] {  // one case: a failed assertion ends only this case
      ASSERT_EQ(r.result, 0);
      ASSERT_EQ(r.nt, 2);
      for (int k = 1; k <= 2; ++k) {
        EXPECT_NEAR(area2(r, k), -5.0, 1e-8) << k;
        // Linked to each other across the edge 2-4, and to nothing else.
        const auto links = r.nb.begin() + 3 * (k - 1);
        EXPECT_EQ(std::count(links, links + 3, 3 - k), 1) << k;
        EXPECT_EQ(std::count(links, links + 3, 0), 2) << k;
      }
      const std::set<int32_t> used(r.t.begin(), r.t.begin() + 6);
      EXPECT_EQ(used, (std::set<int32_t>{2, 3, 4, 5}));
      ASSERT_EQ(r.nbnd, 5);
      EXPECT_EQ(r.bnd[0], r.bnd[4]);
      EXPECT_EQ(std::set<int32_t>(r.bnd.begin(), r.bnd.begin() + 4), used);
    }();
  }
}

TEST(PolygonTriangulation, AreaOverflowingIsAnsweredAsZeroArea) {
  // The zigzag (0, 0), (1, 5), (2, 0), (3, 5), (4, 0) and point 6 far to the
  // right at (x, 2). Twice the area of the triangle (1, 5), (x, 2), (4, 0)
  // alone is about 5 x: for x = 1e308 or the largest double it overflows,
  // and no triangle of the hull can be measured. Answered as a polygon of
  // zero area: status 0, no triangles, an empty outline (before: status 0
  // with four triangles whose areas are not numbers; on the fuzz target's
  // zigzag of 73 points, outline parts of three entries such as "9 11 9").
  // At x = 1e307 everything stays finite: all six points lie on the hull
  // (3 on the edge 5-1, 4 within the tolerance of the edge 2-6), which gives
  // 2 * 6 - 6 - 2 = 4 triangles and a closed outline of 7 entries.
  for (const double far : {1e307, 1e308, std::numeric_limits<double>::max()}) {
    for (const bool hull : {true, false}) {
      std::vector<double> xy = {0, 0, 1, 5, 2, 0, 3, 5, 4, 0, far, 2};
      SCOPED_TRACE(::testing::Message() << far << (hull ? " hull" : " polygon"));
      const TriRun r =
          run(xy, hull ? std::vector<int32_t>{} : std::vector<int32_t>{1, 2, 4, 6, 5, 1});
      EXPECT_EQ(r.result, 0);
      if (far < 1e308) {
        EXPECT_EQ(r.nt, 4);
        ASSERT_EQ(r.nbnd, 7);
        EXPECT_EQ(r.bnd[0], r.bnd[6]);
        EXPECT_EQ(std::set<int32_t>(r.bnd.begin(), r.bnd.begin() + 6),
                  (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
      } else {
        EXPECT_EQ(r.nt, 0);
        EXPECT_EQ(r.nbnd, 0);
      }
    }
  }
}

// Three points on one line at steps (0.3, 0.6) and a fourth 0.001 beside its
// continuation: the hull quadrilateral is covered by the two triangles on the
// diagonal 2-4 (the diagonal 1-3 runs along the line), at the origin and at
// the national grid. There, rounding put point 3 within the tolerance of
// that diagonal, and it was inserted a second time on it.
TEST(PolygonTriangulation, NoTriangleNamesAPointTwice) {
  const double d[4][2] = {{0.0, 0.0},
                          {0.29999999998835847, 0.59999999962747097},
                          {0.59999999997671694, 1.2000000001862645},
                          {2.9408944271854125, 5.8795527862384915}};
  for (const double x0 : {0.0, 512345.6789}) {
    const double y0 = x0 == 0.0 ? 0.0 : 5412345.6789;
    std::vector<double> xy;
    for (const auto& p : d) xy.insert(xy.end(), {p[0] + x0, p[1] + y0});
    const TriRun r = run(xy, {}, 20, 20, 2, 1, 2, 0.0001);
    ASSERT_EQ(r.result, 0) << x0;
    std::multiset<std::set<int32_t>> tris;
    for (int k = 1; k <= r.nt; ++k) {
      const std::set<int32_t> v(r.t.begin() + 3 * (k - 1), r.t.begin() + 3 * k);
      EXPECT_EQ(v.size(), 3u) << x0 << " triangle " << k;
      EXPECT_LT(area2(r, k), 0.0) << x0 << " triangle " << k;
      tris.insert(v);
    }
    EXPECT_EQ(tris, (std::multiset<std::set<int32_t>>{{1, 2, 4}, {2, 3, 4}})) << x0;
    ASSERT_EQ(r.nbnd, 5) << x0;
    EXPECT_EQ(r.bnd[0], r.bnd[4]) << x0;
  }
}

// Points along one line at national-grid coordinates and one point a little
// beside the line further out (the set above, widened): whatever the
// rounding, no triangle names a point twice. (Triangles of no area are
// still made here by the rounded location, a fault of its own.)
TEST(PolygonTriangulation, NearlyCollinearSetsNeverNameAPointTwice) {
  std::mt19937 rng(1645);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int rep = 0; rep < 3000; ++rep) {
    const int k = 3 + rep % 4;  // points on the line
    const double dx = 0.1 + 0.4 * u(rng), dy = 2.0 * dx + 0.01 * (u(rng) - 0.5);
    const double x0 = 512345.6789, y0 = 5412345.6789;
    std::vector<double> xy;
    for (int i = 0; i < k; ++i) xy.insert(xy.end(), {x0 + i * dx, y0 + i * dy});
    const double far = k + 10.0 * u(rng), off = 0.003 * (u(rng) - 0.5);
    const double len = std::hypot(dx, dy);
    xy.insert(xy.end(), {x0 + far * dx - off * dy / len, y0 + far * dy + off * dx / len});
    const TriRun r = run(xy, {}, 40, 40, 2, 1, 2, 0.0001);
    ASSERT_EQ(r.result, 0) << rep;
    for (int j = 1; j <= r.nt; ++j) {
      const int32_t a = r.t[3 * (j - 1)], b = r.t[3 * (j - 1) + 1], c = r.t[3 * (j - 1) + 2];
      ASSERT_TRUE(a != b && b != c && a != c) << rep << " triangle " << j;
    }
  }
}

TEST(PolygonTriangulation, PartsCrossingEachOtherAreNoResult) {
  // The square 1-2-3-4 ((0, 0) to (10, 10), clockwise) and a second
  // clockwise part 5-2-6-3 ((5, -5), (0, 10), (5, 15), (10, 10)) whose edge
  // 5-2 crosses the square: cut part by part, their triangles overlap, and
  // no outline of closed rings bounds them. Status 3; before, status 0 with
  // the outline "1 2 6 3 4 1 0 5 2 0 3 5".
  const std::vector<double> xy = {0, 0, 0, 10, 10, 10, 10, 0, 5, -5, 5, 15};
  EXPECT_EQ(run(xy, {1, 2, 3, 4, 1, 0, 5, 2, 6, 3, 5}).result, 3);
  // The same kite moved right by 20 (points 7 to 10) lies apart from the
  // square: two triangles each, the outline two closed rings of 5 entries.
  std::vector<double> apart = xy;
  apart.insert(apart.end(), {25, -5, 20, 10, 25, 15, 30, 10});
  const TriRun r = run(apart, {1, 2, 3, 4, 1, 0, 7, 8, 9, 10, 7});
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.nt, 4);
  ASSERT_EQ(r.nbnd, 11);
  EXPECT_EQ(r.bnd[5], 0);
  EXPECT_EQ(r.bnd[0], r.bnd[4]);
  EXPECT_EQ(r.bnd[6], r.bnd[10]);
}

}  // namespace tarvik::test_api_polygon_tri
