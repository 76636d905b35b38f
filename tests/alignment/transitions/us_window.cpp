// The U and S length window, the connection by a length ratio and the one
// leaving circle 1 towards a point, checked by the defining properties of
// the routes on the integrated clothoid: element 1 starts on circle 1 with
// its centre of curvature at C1, runs into a straight (curvature 0), the
// straight of length T follows along its end tangent, and element 2 ends
// with its centre of curvature at C2 (G2 at every joint).
#include "alignment/transitions/us_window.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_us_window {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

f64 longest(f64 r) { return 2.0 * f32(3.13f) * r * (1.0 - r / 100000.0); }

// Mirror image of P in the line through A and B.
void mirror(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py, f64& mx, f64& my) {
  const f64 ux = bx - ax, uy = by - ay, t = ((px - ax) * ux + (py - ay) * uy) / (ux * ux + uy * uy);
  mx = 2.0 * (ax + t * ux) - px;
  my = 2.0 * (ay + t * uy) - py;
}

// The route e1 - straight t - e2 joins circle 1 to circle 2 with G2; S
// routes turn the other way in e2. sense = +1 for the route leaving
// circle 1 clockwise, -1 for its mirror image.
void expect_route(const Element& e1, const Element& e2, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2,
                  f64 r2, f64 t, bool s_shape, f64 sense, f64 tol) {
  EXPECT_NEAR(e1.r1, sense * r1, r1 * 1e-6);
  EXPECT_GT(std::fabs(e1.r2), 999995.0);
  EXPECT_NEAR(e2.r2, r2, r2 * 1e-6);
  EXPECT_EQ(e2.r1 > 0.0, (sense > 0.0) != s_shape);
  expect_centre(e1, 0.0, x1, y1, tol);
  f64 ex = 0, ey = 0;
  transitions_test::end_point(e1, ex, ey);
  const f64 th = e1.curve().heading(e1.l), run = t > 0.0 ? t : 0.0;
  EXPECT_NEAR(e2.x, ex + run * std::cos(th), tol);
  EXPECT_NEAR(e2.y, ey + run * std::sin(th), tol);
  EXPECT_NEAR(std::sin(e2.curve().heading(0.0) - th), 0.0, 1e-9);
  EXPECT_GT(std::cos(e2.curve().heading(0.0) - th), 0.0);
  expect_centre(e2, e2.l, x2, y2, tol);
}

struct Win {
  f64 xa = kU, ya = kU, xb = kU, yb = kU, l1min = kU, l1max = kU;
  f64 xc = kU, yc = kU, xd = kU, yd = kU, l2min = kU, l2max = kU, qmin = kU, qmax = kU;
};

i32 window(bool s, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 t, i32 side, Win& w) {
  return (s ? SUC_S_ALL : SUC_U_ALL)(x1, y1, r1, x2, y2, r2, t, side, w.xa, w.ya, w.xb, w.yb,
                                     w.l1min, w.l1max, w.xc, w.yc, w.xd, w.yd, w.l2min, w.l2max,
                                     w.qmin, w.qmax);
}

i32 solve(bool s, f64 x1, f64 y1, f64 r1, f64 l1, f64 t, f64 x2, f64 y2, f64 r2, Element& e1,
          Element& e2) {
  return (s ? SUC_S_SOLVE : SUC_U_SOLVE)(x1, y1, r1, l1, t, x2, y2, r2, 1e-10, e1.r1, e1.r2, e1.l,
                                         e1.x, e1.y, e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y,
                                         e2.dx, e2.dy);
}

// The window's ends lie inside the per-circle bounds by the margin; the
// points are where the routes of the ends leave circle 1 and reach circle
// 2 on the asked side: the circle-2 point of the L2max end is where the
// route with L1min (nearly the same end) arrives.
TEST(UsWindow, EndsPointsAndRatios) {
  const f64 x1 = 100.0, y1 = 200.0, r1 = 100.0, r2 = 50.0, t = 30.0;
  const f64 x2 = x1 + 180.0, y2 = y1 - 240.0;  // 300 apart
  const f64 m = (r1 + r2) / 200.0;
  for (const bool s : {false, true}) {
    Win w1, w2, w0;
    ASSERT_EQ(window(s, x1, y1, r1, x2, y2, r2, t, 1, w1), 0);
    ASSERT_EQ(window(s, x1, y1, r1, x2, y2, r2, t, 2, w2), 0);
    ASSERT_EQ(window(s, x1, y1, r1, x2, y2, r2, t, 0, w0), 0);
    EXPECT_GE(w1.l1min, 1.0 + m);
    EXPECT_GE(w1.l2min, 1.0 + m);
    EXPECT_LE(w1.l1max, longest(r1) - m);
    EXPECT_LE(w1.l2max, longest(r2) - m);
    EXPECT_LT(w1.l1min, w1.l1max);
    EXPECT_EQ(w1.qmin, w1.l1min / w1.l2max);
    EXPECT_EQ(w1.qmax, w1.l1max / w1.l2min);
    EXPECT_EQ(w2.l1min, w1.l1min);
    EXPECT_EQ(w0.qmax, w1.qmax);
    EXPECT_EQ(w0.xa, kU);  // no side: no points
    EXPECT_EQ(w0.yd, kU);
    for (const f64* p : {&w1.xa, &w1.xb}) {
      EXPECT_NEAR(std::hypot(p[0] - x1, p[1] - y1), r1, 1e-3);  // routes solved to 0.001
    }
    for (const f64* p : {&w1.xc, &w1.xd}) {
      EXPECT_NEAR(std::hypot(p[0] - x2, p[1] - y2), r2, 1e-3);
    }
    // SIDE 2 mirrors every point across the line of centres.
    f64 mx = 0, my = 0;
    mirror(x1, y1, x2, y2, w1.xa, w1.ya, mx, my);
    EXPECT_NEAR(w2.xa, mx, 1e-9);
    EXPECT_NEAR(w2.ya, my, 1e-9);
    mirror(x1, y1, x2, y2, w1.xd, w1.yd, mx, my);
    EXPECT_NEAR(w2.xd, mx, 1e-9);
    EXPECT_NEAR(w2.yd, my, 1e-9);
    // The SIDE 1 routes of the two ends, solved here: they leave circle 1 at
    // B and A and reach circle 2 near D and C.
    for (const bool low : {true, false}) {
      Element e1, e2;
      ASSERT_EQ(solve(s, x1, y1, r1, low ? w1.l1min : w1.l1max, t, x2, y2, r2, e1, e2), 0);
      expect_route(e1, e2, x1, y1, r1, x2, y2, r2, t, s, 1.0, 1e-6);
      EXPECT_NEAR(e1.x, low ? w1.xb : w1.xa, 1e-3);
      EXPECT_NEAR(e1.y, low ? w1.yb : w1.ya, 1e-3);
      f64 ex = 0, ey = 0;
      transitions_test::end_point(e2, ex, ey);
      const f64 px = low ? w1.xd : w1.xc, py = low ? w1.yd : w1.yc;
      mirror(x1, y1, x2, y2, px, py, mx, my);
      EXPECT_LT(std::hypot(ex - px, ey - py), 0.1 * r2) << s << low;
      EXPECT_LT(std::hypot(ex - px, ey - py), std::hypot(ex - mx, ey - my)) << s << low;
    }
  }
}

TEST(UsWindow, DistanceOutsideTheWindow) {
  // R1 100, R2 50, T 30: U [58.8299, 396.7092], S [153.1711, 501.1257].
  struct Case {
    bool s;
    f64 d;
    i32 code;
  } cases[] = {{false, 58.7, 1}, {false, 396.8, 2}, {true, 153.0, 1},
               {true, 501.2, 2}, {false, 59.5, 0},  {true, 350.0, 0}};
  for (const Case& c : cases) {
    Win w;
    EXPECT_EQ(window(c.s, 0.0, 0.0, 100.0, 0.0, c.d, 50.0, 30.0, 1, w), c.code) << c.d;
    if (c.code != 0) {
      EXPECT_EQ(w.l1min, kU);
    }
  }
  Win w;
  EXPECT_EQ(window(false, 0.0, 0.0, 100.0, 0.0, 200.0, 100000.0, 30.0, 1, w), usw::kNoLengths);
}

struct Pair {
  Element e1, e2;
};

i32 by_ratio(bool s, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 q, i32 side, Pair& p) {
  return (s ? SUC_S3 : SUC_U3)(x1, y1, r1, x2, y2, r2, q, side, p.e1.r1, p.e1.r2, p.e1.l, p.e1.x,
                               p.e1.y, p.e1.dx, p.e1.dy, p.e2.r1, p.e2.r2, p.e2.l, p.e2.x, p.e2.y,
                               p.e2.dx, p.e2.dy);
}

TEST(UsWindow, ConnectionByLengthRatio) {
  const f64 x1 = 2500000.0, y1 = 1200000.0, r1 = 120.0, r2 = 70.0;
  const f64 x2 = x1 - 150.0, y2 = y1 + 260.0;
  for (const bool s : {false, true}) {
    Win w;
    ASSERT_EQ(window(s, x1, y1, r1, x2, y2, r2, 0.0, 1, w), 0);
    // Inside the window (its ends are the margins' figures, which no route
    // meets exactly: there the search may end without a route, 8, but never
    // with 3 or 5).
    for (const f64 end : {w.qmin, w.qmax}) {
      Pair p;
      const i32 c = by_ratio(s, x1, y1, r1, x2, y2, r2, end, 1, p);
      EXPECT_TRUE(c == 0 || c == usw::kSearchFailed) << c;
    }
    for (const f64 q : {1.01 * w.qmin, std::sqrt(w.qmin * w.qmax), 1.0, 0.5 * w.qmax}) {
      Pair p1, p2;
      ASSERT_EQ(by_ratio(s, x1, y1, r1, x2, y2, r2, q, 1, p1), 0) << q;
      EXPECT_NEAR(p1.e1.l / p1.e2.l, q, f32(0.0001f));
      expect_route(p1.e1, p1.e2, x1, y1, r1, x2, y2, r2, 0.0, s, 1.0, 1e-5);
      ASSERT_EQ(by_ratio(s, x1, y1, r1, x2, y2, r2, q, 2, p2), 0);
      expect_route(p2.e1, p2.e2, x1, y1, r1, x2, y2, r2, 0.0, s, -1.0, 1e-5);
      EXPECT_NEAR(p2.e1.l, p1.e1.l, 1e-9);
      EXPECT_NEAR(p2.e2.l, p1.e2.l, 1e-9);
    }
    // Outside the ratio window; a SIDE other than 1 and 2 solves and writes
    // nothing; the window's own failure passes on.
    Pair p;
    const i32 out = s ? 5 : 3;
    EXPECT_EQ(by_ratio(s, x1, y1, r1, x2, y2, r2, w.qmin * (1.0 - 1e-9), 1, p), out);
    EXPECT_EQ(by_ratio(s, x1, y1, r1, x2, y2, r2, w.qmax * (1.0 + 1e-9), 1, p), out);
    EXPECT_EQ(by_ratio(s, x1, y1, r1, x2, y2, r2, NAN, 1, p), out);
    EXPECT_EQ(by_ratio(s, x1, y1, r1, x2, y2, r2, 0.5 * (w.qmin + w.qmax), 0, p), 0);
    EXPECT_EQ(by_ratio(s, x1, y1, r1, x1 + 5000.0, y2, r2, 1.0, 1, p), usw::kTooFar);
    EXPECT_TRUE(p.e1.untouched());
    EXPECT_TRUE(p.e2.untouched());
  }
}

struct Through {
  Element e1, e2;
  f64 xe1 = kU, ye1 = kU, xs2 = kU, ys2 = kU;
};

i32 through(bool s, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64 t, i32 side,
            Through& r) {
  return (s ? SUC_S_THROUGH : SUC_U_THROUGH)(x1, y1, r1, x2, y2, r2, px, py, t, side, r.e1.r1,
                                             r.e1.r2, r.e1.l, r.e1.x, r.e1.y, r.e1.dx, r.e1.dy,
                                             r.xe1, r.ye1, r.xs2, r.ys2, r.e2.r1, r.e2.r2, r.e2.l,
                                             r.e2.x, r.e2.y, r.e2.dx, r.e2.dy);
}

TEST(UsWindow, ConnectionLeavingTowardsAPoint) {
  struct Case {
    f64 x1, y1;
  } origins[] = {{0.0, 0.0}, {2500000.0, 1200000.0}};
  const f64 r1 = 100.0, r2 = 50.0, t = 30.0;
  for (const Case& o : origins) {
    const f64 x1 = o.x1, y1 = o.y1, x2 = x1 + 240.0, y2 = y1 + 180.0;
    for (const bool s : {false, true}) {
      Win w;
      ASSERT_EQ(window(s, x1, y1, r1, x2, y2, r2, t, 1, w), 0);
      // The ray half-way between the leaving points of the ends, P far out
      // on it and P on the circle.
      const f64 a = std::atan2(w.ya - y1, w.xa - x1), b = std::atan2(w.yb - y1, w.xb - x1);
      f64 mid = 0.5 * (a + b);
      if (std::fabs(a - b) > M_PI) mid += M_PI;
      for (const f64 dist : {r1, 5000.0}) {
        const f64 px = x1 + dist * std::cos(mid), py = y1 + dist * std::sin(mid);
        Through r1s, r2s;
        ASSERT_EQ(through(s, x1, y1, r1, x2, y2, r2, px, py, t, 1, r1s), 0) << s << dist;
        expect_route(r1s.e1, r1s.e2, x1, y1, r1, x2, y2, r2, t, s, 1.0, 1e-5);
        EXPECT_NEAR(std::atan2(r1s.e1.y - y1, r1s.e1.x - x1), mid, 1e-9);
        f64 ex = 0, ey = 0;
        transitions_test::end_point(r1s.e1, ex, ey);
        EXPECT_NEAR(r1s.xe1, ex, 1e-6);
        EXPECT_NEAR(r1s.ye1, ey, 1e-6);
        EXPECT_EQ(r1s.xs2, r1s.e2.x);
        EXPECT_EQ(r1s.ys2, r1s.e2.y);
        // SIDE 2 with P mirrored: the mirror image of the SIDE 1 route.
        f64 mx = 0, my = 0;
        mirror(x1, y1, x2, y2, px, py, mx, my);
        ASSERT_EQ(through(s, x1, y1, r1, x2, y2, r2, mx, my, t, 2, r2s), 0);
        expect_route(r2s.e1, r2s.e2, x1, y1, r1, x2, y2, r2, t, s, -1.0, 1e-5);
        mirror(x1, y1, x2, y2, r1s.e1.x, r1s.e1.y, mx, my);
        EXPECT_NEAR(r2s.e1.x, mx, 1e-6);
        EXPECT_NEAR(r2s.e1.y, my, 1e-6);
        EXPECT_NEAR(r2s.e1.l, r1s.e1.l, 1e-6);
        // Any other SIDE: the status only.
        Through none;
        EXPECT_EQ(through(s, x1, y1, r1, x2, y2, r2, px, py, t, 3, none), 0);
        EXPECT_TRUE(none.e1.untouched());
        EXPECT_EQ(none.xe1, kU);
      }
      // Rays beyond the leaving points of the ends.
      Through r;
      const f64 beyond_a = a + (a - mid), beyond_b = b - (mid - b);
      EXPECT_EQ(through(s, x1, y1, r1, x2, y2, r2, x1 + std::cos(beyond_a), y1 + std::sin(beyond_a),
                        t, 1, r),
                6);
      EXPECT_EQ(through(s, x1, y1, r1, x2, y2, r2, x1 + std::cos(beyond_b), y1 + std::sin(beyond_b),
                        t, 1, r),
                7);
      EXPECT_EQ(through(s, x1, y1, r1, x1 + 3000.0, y2, r2, x2, y2, t, 1, r), usw::kTooFar);
      EXPECT_TRUE(r.e1.untouched());
      EXPECT_EQ(r.xs2, kU);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_us_window
