// U and S connections of two circles through a straight, against the
// clothoids integrated numerically: element 1 leaves circle 1 with its
// centre of curvature at C1, runs into the straight, the straight of length
// T continues its end tangent, and element 2 leaves the straight and ends
// with its centre of curvature at C2 (position, heading and curvature agree
// at every joint). The solved length is compared with a root search of the
// test's own over the integrated route.
#include "alignment/transitions/u_s_connections.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_u_s_connections {

namespace {

using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

struct Route {
  Element e1, e2;
  f64 xe1 = kU, ye1 = kU, xs2 = kU, ys2 = kU;
  bool untouched() const {
    return e1.untouched() && e2.untouched() && xe1 == kU && ye1 == kU && xs2 == kU && ys2 == kU;
  }
};

enum class Form { U4, S4, U5, S5 };

i32 run(Form f, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L, f64 T, i32 side, Route& r) {
  Element& a = r.e1;
  Element& b = r.e2;
  switch (f) {
    case Form::U4:
      return SUC_U_WITH_STRAIGHT(x1, y1, R1, L, T, x2, y2, R2, side, a.r1, a.r2, a.l, a.x, a.y,
                                 a.dx, a.dy, r.xe1, r.ye1, r.xs2, r.ys2, b.r1, b.r2, b.l, b.x, b.y,
                                 b.dx, b.dy);
    case Form::S4:
      return SUC_S_WITH_STRAIGHT(x1, y1, R1, L, T, x2, y2, R2, side, a.r1, a.r2, a.l, a.x, a.y,
                                 a.dx, a.dy, r.xe1, r.ye1, r.xs2, r.ys2, b.r1, b.r2, b.l, b.x, b.y,
                                 b.dx, b.dy);
    case Form::U5:
      return SUC_U_WITH_STRAIGHT_REV(x1, y1, R1, x2, y2, R2, T, L, side, a.r1, a.r2, a.l, a.x, a.y,
                                     a.dx, a.dy, r.xe1, r.ye1, r.xs2, r.ys2, b.r1, b.r2, b.l, b.x,
                                     b.y, b.dx, b.dy);
    case Form::S5:
      return SUC_S_WITH_STRAIGHT_REV(x1, y1, R1, x2, y2, R2, T, L, side, a.r1, a.r2, a.l, a.x, a.y,
                                     a.dx, a.dy, r.xe1, r.ye1, r.xs2, r.ys2, b.r1, b.r2, b.l, b.x,
                                     b.y, b.dx, b.dy);
  }
  return -1;
}

bool s_shape(Form f) { return f == Form::S4 || f == Form::S5; }
bool given_at_1(Form f) { return f == Form::U4 || f == Form::S4; }

// The distance from C1 of the end centre of the route circle 1 - clothoid
// (R1 to a straight, length l1) - straight t - clothoid (straight to R2,
// length l2, turning as circle 1 for U and the other way for S), integrated
// from its definition and started on circle 1 about the origin.
f64 end_centre_distance(f64 R1, f64 l1, f64 t, f64 R2, f64 l2, bool s) {
  const oracle::Curve c1(R1, 1e20, l1, 0.0, R1, 1.0, 0.0, 0.0);
  f64 x = 0, y = 0;
  c1.base(l1, x, y);
  const f64 h = c1.heading(l1);
  x += std::fmax(t, 0.0) * std::cos(h);
  y += std::fmax(t, 0.0) * std::sin(h);
  const oracle::Curve c2(s ? -1e20 : 1e20, R2, l2, x, y, std::cos(h), std::sin(h), 0.0);
  f64 cx = 0, cy = 0;
  c2.centre(l2, cx, cy);
  return std::hypot(cx, cy);
}

// The solved length by bisection over the integrated route.
f64 root_length(bool given1, f64 R1, f64 R2, f64 L, f64 t, f64 d12, bool s) {
  // With L2 given, the route is solved from circle 2 (same shape).
  const f64 ra = given1 ? R1 : R2, rb = given1 ? R2 : R1;
  f64 lo = 1.0, hi = 6.24 * rb;
  for (int i = 0; i < 80; ++i) {
    const f64 m = 0.5 * (lo + hi);
    (end_centre_distance(ra, L, t, rb, m, s) < d12 ? lo : hi) = m;
  }
  return 0.5 * (lo + hi);
}

// Every joint of a solved route.
void expect_route(Form f, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L, f64 T, i32 side,
                  const Route& r) {
  const f64 d12 = std::hypot(x2 - x1, y2 - y1);
  const f64 tol = 1e-6 * (1.0 + d12);
  const f64 sign = side == 1 ? 1.0 : -1.0;
  // Turning senses: clockwise from circle 1 for SIDE 1; U keeps it, S not.
  EXPECT_EQ(r.e1.r1 > 0.0, side == 1);
  EXPECT_NEAR(r.e1.r1, sign * R1, 1e-8 * R1);
  EXPECT_EQ(r.e1.r2, 1e20);
  EXPECT_EQ(r.e2.r1, (s_shape(f) ? -sign : sign) * 1e20);
  EXPECT_NEAR(r.e2.r2, R2, 1e-8 * R2);
  // Circle 1: the centre of curvature at C1 where element 1 starts.
  expect_centre(r.e1, 0.0, x1, y1, tol);
  // The straight: element 1's end, T along its end tangent, element 2's
  // start with the same heading.
  f64 ex = 0, ey = 0;
  transitions_test::end_point(r.e1, ex, ey);
  EXPECT_NEAR(r.xe1, ex, tol);
  EXPECT_NEAR(r.ye1, ey, tol);
  const f64 h = r.e1.curve().heading(r.e1.l);
  const f64 t = std::fmax(T, 0.0);
  EXPECT_NEAR(r.xs2, ex + t * std::cos(h), tol);
  EXPECT_NEAR(r.ys2, ey + t * std::sin(h), tol);
  EXPECT_NEAR(r.e2.x, r.xs2, tol);
  EXPECT_NEAR(r.e2.y, r.ys2, tol);
  EXPECT_NEAR(std::remainder(r.e2.curve().heading(0.0) - h, 2.0 * M_PI), 0.0, 1e-8);
  // Circle 2: the centre of curvature at C2 where element 2 ends.
  expect_centre(r.e2, r.e2.l, x2, y2, tol);
  // The given length (up to the final scale) and the solved one.
  const f64 root = root_length(given_at_1(f), R1, R2, L, T, d12, s_shape(f));
  const f64 given = given_at_1(f) ? r.e1.l : r.e2.l, solved = given_at_1(f) ? r.e2.l : r.e1.l;
  EXPECT_NEAR(given, L, 1e-8 * L);
  EXPECT_NEAR(solved, root, 1e-7 * root);
}

TEST(UAndSConnections, JoinTheCirclesWithG2) {
  struct Case {
    f64 x1, y1, R1, x2, y2, R2, L, T;
  };
  // Centre distances inside the window of all four forms (U and S, length
  // given at either circle).
  const Case cases[] = {
      {0.0, 0.0, 100.0, 262.0, 0.0, 150.0, 60.0, 0.0},
      {0.0, 0.0, 100.0, 0.0, 290.0, 150.0, 60.0, 50.0},
      {250.0, -80.0, 120.0, 385.0, -260.0, 80.0, 70.0, 15.0},
      {1e3, 2e3, 100.0, 790.4, 2157.2, 150.0, 60.0, -5.0},  // T < 0: no straight
  };
  for (const Form f : {Form::U4, Form::S4, Form::U5, Form::S5}) {
    for (const Case& c : cases) {
      for (const i32 side : {1, 2, 0}) {
        SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(f) << " x2 " << c.x2 << " T "
                                        << c.T << " side " << side);
        Route r;
        ASSERT_EQ(run(f, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L, c.T, side, r), 0);
        expect_route(f, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L, c.T, side, r);
      }
    }
  }
}

// The length test: L1 + T at or beyond 6.28 R1 (single precision 6.28) is
// refused, a negative T included; a clothoid that turns through pi or more
// (T < 0 lets L1 reach 2 pi R1) is refused the same way instead of being
// placed unwritten.
TEST(UAndSConnections, GivenClothoidTooLong) {
  const f64 f = static_cast<f64>(6.28f);
  struct Case {
    f64 L, T;
    i32 code;
  };
  const Case cases[] = {
      {f * 100.0 - 30.0, 30.0, 1},     // exactly at the limit
      {f * 100.0 - 30.0, 29.999, 0},   // a hair below it: not refused by the test
      {2.0 * M_PI * 100.0, -50.0, 1},  // 2 pi R1 with a negative straight
      {700.0, -100.0, 1},              // beyond 2 pi R1
  };
  for (const Case& c : cases) {
    for (const Form f4 : {Form::U4, Form::S4}) {
      Route r;
      const i32 got = run(f4, 0.0, 0.0, 100.0, 900.0, 0.0, 150.0, c.L, c.T, 1, r);
      if (c.code == 1) {
        EXPECT_EQ(got, 1) << c.L << " " << c.T;
        EXPECT_TRUE(r.untouched());
      } else {
        EXPECT_NE(got, 1) << c.L << " " << c.T;
      }
    }
    // The reversed forms answer 2 for the given clothoid at circle 2.
    for (const Form f5 : {Form::U5, Form::S5}) {
      Route r;
      const i32 got = run(f5, 900.0, 0.0, 150.0, 0.0, 0.0, 100.0, c.L, c.T, 1, r);
      if (c.code == 1) {
        EXPECT_EQ(got, 2) << c.L << " " << c.T;
        EXPECT_TRUE(r.untouched());
      } else {
        EXPECT_NE(got, 2) << c.L << " " << c.T;
      }
    }
  }
}

// No length matches: every case ends (bounded halving) with its code and
// writes nothing.
TEST(UAndSConnections, NoSolution) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  struct Case {
    const char* what;
    Form f;
    f64 x1, y1, R1, x2, y2, R2, L;
    i32 code;
  };
  const Case cases[] = {
      // The longest second clothoid (turning 3.12 rad) falls short.
      {"far apart U", Form::U4, 0, 0, 100, 1e5, 0, 150, 60, 6},
      {"far apart S", Form::S4, 0, 0, 100, 1e5, 0, 150, 60, 6},
      // The shortest already overshoots: one circle inside the other.
      {"nested U", Form::U4, 0, 0, 500, 30, 0, 100, 60, 5},
      {"nested S", Form::S4, 0, 0, 500, 30, 0, 100, 60, 5},
      {"coincident U", Form::U4, 7, 7, 100, 7, 7, 150, 60, 5},
      {"coincident S", Form::S4, 7, 7, 100, 7, 7, 150, 60, 5},
      // Radii below 1 / 6.24: the bracket [1, 6.24 R2] is empty.
      {"tiny R2 U", Form::U4, 0, 0, 1.0, 2.0, 0, 0.15, 0.5, 6},
      {"tiny R2 S", Form::S4, 0, 0, 1.0, 2.0, 0, 0.15, 0.5, 6},
      {"NaN centre", Form::U4, 0, 0, 100, nan, 0, 150, 60, 6},
      {"NaN radius", Form::S4, 0, 0, 100, 400, 0, nan, 60, 6},
      {"infinite centre", Form::U4, 0, 0, 100, inf, 0, 150, 60, 6},
      {"negative R2", Form::U4, 0, 0, 100, 400, 0, -150, 60, 6},
      // Coordinates at the end of the double range: no finite route.
      {"huge coordinates U5", Form::U5, 1e300, -25, 250, 1e300, 598, 100, 200, 6},
  };
  for (const Case& c : cases) {
    for (const i32 side : {1, 2}) {
      Route r;
      EXPECT_EQ(run(c.f, c.x1, c.y1, c.R1, c.x2, c.y2, c.R2, c.L, 0.0, side, r), c.code) << c.what;
      EXPECT_TRUE(r.untouched()) << c.what;
    }
  }
}

// Near the thresholds: a route whose longest trial falls short by less than
// tol gives 6, an S route whose shortest trial overshoots by less than tol
// gives 5 (the tests precede the tolerance). The thresholds are found with
// the core solvers at a loose tolerance, then the front ends are asked.
TEST(UAndSConnections, ThresholdsAtTheBracketEnds) {
  // S: the shortest second clothoid (length 1) fixes a distance d0; circle
  // 2 placed a hair nearer than d0 overshoots.
  const f64 R1 = 100.0, L1 = 60.0, R2 = 150.0;
  const f64 d0 = end_centre_distance(R1, L1, 0.0, R2, 1.0, true);
  Route r;
  EXPECT_EQ(run(Form::S4, 0, 0, R1, d0 - 1e-6, 0, R2, L1, 0.0, 1, r), 5);
  EXPECT_EQ(run(Form::S4, 0, 0, R1, d0 + 1e-3, 0, R2, L1, 0.0, 1, r), 0);
  // U: the longest second clothoid (6.24 R2) fixes d1; a hair beyond it is
  // short.
  const f64 d1 = end_centre_distance(R1, L1, 0.0, R2, 6.24 * R2, false);
  Route u;
  EXPECT_EQ(run(Form::U4, 0, 0, R1, d1 + 1e-6, 0, R2, L1, 0.0, 1, u), 6);
  EXPECT_TRUE(u.untouched());
  EXPECT_EQ(run(Form::U4, 0, 0, R1, d1 - 1e-3, 0, R2, L1, 0.0, 1, u), 0);
}

// Survey coordinates: the centre distance rounds by more than 1e-10 there,
// so the halving ends on a bracket of neighbouring lengths, and the route
// still joins both circles.
TEST(UAndSConnections, SurveyCoordinates) {
  const f64 x0 = 3.5e6, y0 = 5.8e6;
  for (const Form f : {Form::U4, Form::S4, Form::U5, Form::S5}) {
    for (const i32 side : {1, 2}) {
      Route r;
      const auto t0 = std::chrono::steady_clock::now();
      ASSERT_EQ(run(f, x0, y0, 100.0, x0 + 270.0, y0 + 0.123456789, 150.0, 60.0, 20.0, side, r), 0);
      EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
      expect_route(f, x0, y0, 100.0, x0 + 270.0, y0 + 0.123456789, 150.0, 60.0, 20.0, side, r);
    }
  }
}

// The reversed forms are the forward forms from circle 2 travelled
// backwards: U swaps SIDE 1 and 2, S keeps it.
TEST(UAndSConnections, ReversedFormsTravelTheForwardRouteBackwards) {
  const f64 x1 = 10, y1 = 20, R1 = 120, x2 = 226, y2 = -43, R2 = 80, L = 70, T = 15;
  for (const bool s : {false, true}) {
    for (const i32 side : {1, 2}) {
      Route back, fwd;
      ASSERT_EQ(run(s ? Form::S5 : Form::U5, x1, y1, R1, x2, y2, R2, L, T, side, back), 0);
      const i32 side2 = s ? side : (side == 1 ? 2 : 1);
      ASSERT_EQ(run(s ? Form::S4 : Form::U4, x2, y2, R2, x1, y1, R1, L, T, side2, fwd), 0);
      // Element 1 of the one is element 2 of the other, the other way
      // round: same curve, same ends, opposite headings.
      f64 ex = 0, ey = 0;
      transitions_test::end_point(fwd.e2, ex, ey);
      EXPECT_NEAR(back.e1.x, ex, 1e-7);
      EXPECT_NEAR(back.e1.y, ey, 1e-7);
      EXPECT_NEAR(back.e1.l, fwd.e2.l, 1e-9);
      EXPECT_NEAR(back.e2.l, fwd.e1.l, 1e-9);
      EXPECT_NEAR(back.xe1, fwd.xs2, 1e-9);
      EXPECT_NEAR(back.ye1, fwd.ys2, 1e-9);
      EXPECT_NEAR(back.xs2, fwd.xe1, 1e-9);
      EXPECT_NEAR(back.ys2, fwd.ye1, 1e-9);
    }
  }
}

// The core solvers with a tolerance no distance can meet (0, negative, not
// a number): the halving ends once the bracket is two neighbouring lengths
// and answers that route, which still joins both circles.
TEST(UAndSConnections, HalvingEndsWithoutATolerance) {
  const f64 x1 = 0, y1 = 0, R1 = 100, L1 = 60, x2 = 262, y2 = 0, R2 = 150;
  for (const f64 tol : {0.0, -1.0, std::numeric_limits<f64>::quiet_NaN()}) {
    for (const bool s : {false, true}) {
      Route r;
      Element& a = r.e1;
      Element& b = r.e2;
      const auto t0 = std::chrono::steady_clock::now();
      const i32 c = s ? SUC_S_SOLVE(x1, y1, R1, L1, 0.0, x2, y2, R2, tol, a.r1, a.r2, a.l, a.x, a.y,
                                    a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy)
                      : SUC_U_SOLVE(x1, y1, R1, L1, 0.0, x2, y2, R2, tol, a.r1, a.r2, a.l, a.x, a.y,
                                    a.dx, a.dy, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy);
      EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
      ASSERT_EQ(c, 0) << tol;
      expect_centre(a, 0.0, x1, y1, 1e-7);
      expect_centre(b, b.l, x2, y2, 1e-7);
      EXPECT_NEAR(b.l, root_length(true, R1, R2, L1, 0.0, 262.0, s), 1e-7 * b.l);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_u_s_connections
