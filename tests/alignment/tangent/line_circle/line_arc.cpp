// Circles tangent to a line and a circle with a given arc length between
// the touching points: every delivered circle checked by its touching
// properties and its clockwise arc, the figures of the line y = 0 with the
// circles (0, 3, 1), (0, 0.5, 1) and (0, 1, 1) against an independent scan
// of the touching point, the mirror copies and the full lists.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/tangent/geometry.hpp"
#include "alignment/tangent/line_circle/line_arc.hpp"
#include "alignment/tangent/line_circle/line_arc_search.hpp"

namespace tarvik::test_alignment_tangent_line_circle_line_arc {

namespace {

using test::Circle;
using test::Line;
using test::Sol;

constexpr double kUnset = 12345.0;

struct Result {
  i32 status = -1;
  i32 n = -1;
  std::vector<double> t;
};

Result by_arc(const Line& l, const Circle& c, double L, i32 capacity = 24, double tol = 1e-9) {
  Result r;
  r.t.assign(7 * static_cast<size_t>(capacity > 0 ? capacity : 1), kUnset);
  r.status =
      TLC_BY_ARC_LENGTH(l.x1, l.y1, l.x2, l.y2, c.x, c.y, c.r, L, r.t.data(), r.n, capacity, tol);
  return r;
}

// One touching point on the line (the foot of the centre), the other on the
// circle, and the clockwise arc from the first to the second of length L.
void expect_solution(const Line& l, const Circle& c, double L, const Sol& s) {
  const bool line_first = test::touches_line(l, s.cx, s.cy, s.R, s.t1x, s.t1y, 1e-9);
  const bool line_second = test::touches_line(l, s.cx, s.cy, s.R, s.t2x, s.t2y, 1e-9);
  EXPECT_TRUE(line_first || line_second) << "centre (" << s.cx << ", " << s.cy << ") R " << s.R;
  const double tx = line_first ? s.t2x : s.t1x, ty = line_first ? s.t2y : s.t1y;
  EXPECT_NE(test::touch(s, c, tx, ty, 1e-9), 0)
      << "centre (" << s.cx << ", " << s.cy << ") R " << s.R;
  EXPECT_NEAR(test::clockwise_arc(s), L, 1e-6);
}

// The same circles with the same touching points in order, in any order of
// the records.
void expect_same_records(const std::vector<Sol>& got, const std::vector<Sol>& want, double eps) {
  ASSERT_EQ(got.size(), want.size());
  for (const Sol& w : want) {
    bool found = false;
    for (const Sol& g : got) {
      found = found || (test::dist(g.cx, g.cy, w.cx, w.cy) < eps && std::fabs(g.R - w.R) < eps &&
                        test::dist(g.t1x, g.t1y, w.t1x, w.t1y) < eps &&
                        test::dist(g.t2x, g.t2y, w.t2x, w.t2y) < eps);
    }
    EXPECT_TRUE(found) << "missing circle (" << w.cx << ", " << w.cy << ") R " << w.R << " from ("
                       << w.t1x << ", " << w.t1y << ")";
  }
}

TEST(ByArcLength, FootBranchOfTheFigure) {
  // Line y = 0, circle (0, 3, 1): the enclosing family's least arc is
  // (1 + 3) pi/2 = 2 pi.
  double ox = kUnset, oy = kUnset, R = kUnset, lx = kUnset, ly = kUnset, mx = kUnset, my = kUnset;
  TLC_ARC_SEARCH_A(6.0, 0, 3, 1, 0, 0, 0, 0, -10, 0, 10, 0, ox, oy, R, lx, ly, mx, my, 1e-9);
  EXPECT_EQ(R, -1.0);
  EXPECT_EQ(ox, 0.0);
  EXPECT_EQ(oy, 0.0);
  TLC_ARC_SEARCH_A(7.0, 0, 3, 1, 0, 0, 0, 0, -10, 0, 10, 0, ox, oy, R, lx, ly, mx, my, 1e-9);
  const Sol s{ox, oy, R, lx, ly, mx, my};
  EXPECT_LT(lx, 0.0);
  EXPECT_EQ(test::touch(s, {0, 3, 1}, mx, my, 1e-9), -1);
  EXPECT_GT(R, 1.0);  // encloses the circle
  expect_solution({-10, 0, 10, 0}, {0, 3, 1}, 7.0, s);
  // L exactly the least arc: the first step, at the foot, is the solution.
  TLC_ARC_SEARCH_A(2.0 * test::kPi, 0, 3, 1, 0, 0, 0, 0, -10, 0, 10, 0, ox, oy, R, lx, ly, mx, my,
                   1e-9);
  EXPECT_NEAR(ox, 0.0, 1e-12);
  EXPECT_NEAR(R, 2.0, 1e-12);
  // A chord branch whose arc cannot reach L, and an outer branch on a line
  // that misses the circle.
  TLC_ARC_SEARCH_G(5.0, 0, 0.5, 1, 0, 0, 0, 0, -std::sqrt(0.75), 0, std::sqrt(0.75), 0, ox, oy, R,
                   lx, ly, mx, my, 1e-9);
  EXPECT_EQ(R, -1.0);
  EXPECT_EQ(ox, 0.0);
  TLC_ARC_SEARCH_E(5.0, 0, 3, 1, 0, 0, 0, 0, -10, 0, 10, 0, ox, oy, R, lx, ly, mx, my, 1e-9);
  EXPECT_EQ(R, -1.0);
}

TEST(ByArcLength, EachRelationAgainstTheScan) {
  struct Case {
    const char* what;
    Line l;
    Circle c;
    double L;
  };
  const Case cases[] = {
      {"apart", {-100, 0, 100, 0}, {0, 3, 1}, 7.0},
      {"apart, longer arcs", {-100, 0, 100, 0}, {0, 3, 1}, 13.0},
      {"apart, the circle right of the line", {100, 0, -100, 0}, {0, 3, 1}, 9.0},
      {"cutting", {-10, 0, 100, 0}, {0, 0.5, 1}, 3.0},
      {"touching", {-10, 0, 10, 0}, {0, 1, 1}, 3.0},
      {"apart, survey coordinates",
       {512000.0, 6712000.0, 512300.0, 6712400.0},
       {512036.0, 6712098.0, 10.0},
       70.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Result r = by_arc(k.l, k.c, k.L);
    EXPECT_EQ(r.status, 0);
    const std::vector<Sol> got = test::sols_of(r.t, r.n);
    expect_same_records(got, test::line_arc_closed_form(k.l, k.c, k.L),
                        1e-6 * (1.0 + std::fabs(k.c.x) + std::fabs(k.c.y)));
    for (const Sol& s : got) expect_solution(k.l, k.c, k.L, s);
    // The found circles come first, then their mirror images: record
    // j + n/2 mirrors record j in the perpendicular from the centre.
    ASSERT_EQ(r.n % 2, 0);
    const double len = test::dist(k.l.x1, k.l.y1, k.l.x2, k.l.y2);
    const double ex = (k.l.x2 - k.l.x1) / len, ey = (k.l.y2 - k.l.y1) / len;
    auto along = [&](double x, double y) { return (x - k.c.x) * ex + (y - k.c.y) * ey; };
    for (i32 j = 0; j < r.n / 2; ++j) {
      const Sol& a = got[static_cast<size_t>(j)];
      const Sol& b = got[static_cast<size_t>(j + r.n / 2)];
      EXPECT_NEAR(along(a.cx, a.cy), -along(b.cx, b.cy), 1e-6 * (1.0 + a.R));
      EXPECT_NEAR(along(a.t1x, a.t1y), -along(b.t2x, b.t2y), 1e-6 * (1.0 + a.R));
    }
  }
}

TEST(ByArcLength, CircleOnThePerpendicularHasNoMirror) {
  // The upper cap of (0, 0.5, 1) over y = 0 is 1.5 high: with L = 1.5 pi/2
  // the half circle on that height is a solution both ways round, on the
  // perpendicular from the centre, and gets no mirror image.
  const Line l{-10, 0, 10, 0};
  const Circle c{0, 0.5, 1};
  const double L = 1.5 * test::kPi / 2.0;
  const Result r = by_arc(l, c, L);
  EXPECT_EQ(r.status, 0);
  i32 on = 0;
  for (const Sol& s : test::sols_of(r.t, r.n)) {
    expect_solution(l, c, L, s);
    if (std::fabs(s.cx) < 1e-9) {
      ++on;
      EXPECT_NEAR(s.cy, 0.75, 1e-9);
      EXPECT_NEAR(s.R, 0.75, 1e-9);
    }
  }
  EXPECT_EQ(on, 2);
}

TEST(ByArcLength, NothingAndFullLists) {
  const Line l{-100, 0, 100, 0};
  const Circle c{0, 3, 1};
  // An arc shorter than the gap between line and circle: nothing.
  const Result none = by_arc(l, c, 1.5);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.n, 0);
  EXPECT_EQ(by_arc({5, 5, 5, 5}, c, 7.0).n, 0);
  // Four found and eight with the mirrors: seven records cannot take them,
  // two cannot take the searches.
  const Result seven = by_arc(l, c, 7.0, 7);
  EXPECT_EQ(seven.status, 1);
  EXPECT_EQ(seven.n, 4);
  const Result two = by_arc(l, c, 7.0, 2);
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.n, 2);
  const Result eight = by_arc(l, c, 7.0, 8);
  EXPECT_EQ(eight.status, 0);
  EXPECT_EQ(eight.n, 8);
}

TEST(ByArcLength, EveryDeliveredCircleHasTheArc) {
  // Random figures, touching lines among them: a family whose arc is not
  // monotonic along its stretch may keep a circle unlisted, but whatever is
  // delivered is finite, touches both and has the arc L.
  std::mt19937 gen(4711);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  for (int it = 0; it < 600; ++it) {
    SCOPED_TRACE(it);
    Line l{u(gen), u(gen), u(gen), u(gen)};
    Circle c{u(gen), u(gen), std::fabs(u(gen)) / 2.0 + 0.2};
    if (it % 5 == 0) {  // the line moved to touch the circle
      const double d = test::side_dist(l, c.x, c.y);
      const double len = test::dist(l.x1, l.y1, l.x2, l.y2);
      const double nx = -(l.y2 - l.y1) / len, ny = (l.x2 - l.x1) / len;
      const double shift = d - (d > 0 ? c.r : -c.r);
      l = {l.x1 + nx * shift, l.y1 + ny * shift, l.x2 + nx * shift, l.y2 + ny * shift};
    }
    const double L = std::fabs(u(gen)) * 2.0 + 0.5;
    const Result r = by_arc(l, c, L, 40, 1e-7);
    ASSERT_EQ(r.status, 0);
    for (const Sol& s : test::sols_of(r.t, r.n)) {
      ASSERT_TRUE(std::isfinite(s.cx) && std::isfinite(s.cy) && std::isfinite(s.R));
      const bool line_first = test::touches_line(l, s.cx, s.cy, s.R, s.t1x, s.t1y, 1e-6);
      EXPECT_TRUE(line_first || test::touches_line(l, s.cx, s.cy, s.R, s.t2x, s.t2y, 1e-6));
      EXPECT_NE(test::touch(s, c, line_first ? s.t2x : s.t1x, line_first ? s.t2y : s.t1y, 1e-6), 0);
      EXPECT_NEAR(test::clockwise_arc(s), L, 1e-3);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_line_circle_line_arc
