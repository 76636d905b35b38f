// U and S connections with both clothoid lengths given, against routes
// integrated from their definition: clothoid 1 leaves circle 1 with its
// centre of curvature at C1 and runs down to a straight, the straight runs
// T, clothoid 2 turns from it into circle 2, whose centre is the centre of
// curvature at its end. The centre distance of such a route, as a function
// of T, gives the straight of a connection by bisection. Figure: R1 100,
// R2 50, L1 60, L2 40 and d12 = 200 need T = 143.80131 (U form).
#include "alignment/transitions/us_lengths.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/chain_oracle.hpp"
#include "alignment/transitions/records.hpp"
#include "alignment/transitions/us_window.hpp"

namespace tarvik::test_alignment_transitions_us_lengths {

namespace {

using transitions_test::bisect;
using transitions_test::Element;
using transitions_test::expect_centre;
using transitions_test::kU;

// Centre distance of the route with the straight t: clothoid 1 travelled
// backwards from the origin (heading -x, turning counter-clockwise into
// r1), clothoid 2 from (t, 0) heading +x, clockwise (U) or
// counter-clockwise (S) into r2.
f64 route_distance(f64 r1, f64 r2, f64 l1, f64 l2, f64 t, bool s) {
  const oracle::Curve back(-1e20, r1, l1, 0.0, 0.0, -1.0, 0.0, 0.0);
  const oracle::Curve c2(s ? -1e20 : 1e20, r2, l2, t > 0.0 ? t : 0.0, 0.0, 1.0, 0.0, 0.0);
  f64 ax = 0, ay = 0, bx = 0, by = 0;
  back.centre(l1, ax, ay);
  c2.centre(l2, bx, by);
  return std::hypot(bx - ax, by - ay);
}

// The straight that brings the route to the centre distance d.
f64 straight_for(f64 r1, f64 r2, f64 l1, f64 l2, f64 d, bool s) {
  return bisect([&](f64 t) { return route_distance(r1, r2, l1, l2, t, s); }, d, 0.0, 2.0 * d);
}

struct Conn {
  Element e1, e2;
  f64 xe1 = kU, ye1 = kU, xs2 = kU, ys2 = kU;
  bool untouched() const {
    return e1.untouched() && e2.untouched() && xe1 == kU && ye1 == kU && xs2 == kU && ys2 == kU;
  }
};

i32 connect(bool s, f64 x1, f64 y1, f64 r1, f64 l1, f64 x2, f64 y2, f64 r2, f64 l2, i32 side,
            Conn& c) {
  auto f = s ? SUC_S6 : SUC_U6;
  return f(x1, y1, r1, l1, x2, y2, r2, l2, side, c.e1.r1, c.e1.r2, c.e1.l, c.e1.x, c.e1.y, c.e1.dx,
           c.e1.dy, c.xe1, c.ye1, c.xs2, c.ys2, c.e2.r1, c.e2.r2, c.e2.l, c.e2.x, c.e2.y, c.e2.dx,
           c.e2.dy);
}

i32 limit1(bool s, f64 r1, f64 r2, f64 l1, f64 l2, f64 t, f64& d) {
  return s ? SUC_S_LIMIT1(r1, r2, l1, l2, t, d) : SUC_U_LIMIT1(r1, r2, l1, l2, t, d);
}

// A solved connection is the integrated route: element 1 leaves circle 1
// clockwise (mirrored: counter-clockwise) with its centre of curvature at
// C1 and ends at the straight's start; the straight runs along its end
// heading to element 2's start; element 2 ends with its centre of
// curvature at C2.
void expect_route(const Conn& c, bool s, bool mirrored, f64 x1, f64 y1, f64 r1, f64 l1, f64 x2,
                  f64 y2, f64 r2, f64 l2) {
  const f64 k = mirrored ? -1.0 : 1.0;
  EXPECT_NEAR(c.e1.r1, k * r1, 1e-8 * r1);
  EXPECT_GT(c.e1.r2, 999995.0);
  EXPECT_NEAR(c.e1.l, l1, 1e-8 * l1);
  EXPECT_GT(std::fabs(c.e2.r1), 999995.0);
  EXPECT_EQ(c.e2.r1 > 0.0, (s ? -k : k) > 0.0);
  EXPECT_NEAR(c.e2.r2, r2, 1e-8 * r2);
  EXPECT_NEAR(c.e2.l, l2, 1e-8 * l2);
  expect_centre(c.e1, 0.0, x1, y1, 1e-7);
  f64 ex = 0, ey = 0;
  c.e1.curve().base(c.e1.l, ex, ey);
  EXPECT_NEAR(ex, c.xe1, 1e-7);
  EXPECT_NEAR(ey, c.ye1, 1e-7);
  EXPECT_NEAR(c.e2.x, c.xs2, 1e-9);
  EXPECT_NEAR(c.e2.y, c.ys2, 1e-9);
  const f64 h = c.e1.curve().heading(c.e1.l);
  EXPECT_NEAR(std::remainder(c.e2.curve().heading(0.0) - h, 2 * M_PI), 0.0, 1e-9);
  const f64 t = std::hypot(c.xs2 - c.xe1, c.ys2 - c.ye1);
  if (t > 1e-6) {
    EXPECT_NEAR(std::remainder(std::atan2(c.ys2 - c.ye1, c.xs2 - c.xe1) - h, 2 * M_PI), 0.0, 1e-9);
  }
  expect_centre(c.e2, c.e2.l, x2, y2, 1e-7);
}

TEST(UsLengths, ConnectionWithBothLengthsAndItsStraight) {
  struct Case {
    bool s;
    f64 x1, y1, r1, l1, x2, y2, r2, l2, t;  // t > 0: the straight expected by hand
  } cases[] = {
      {false, 0, 0, 100, 60, 200, 0, 50, 40, 143.80131},
      {false, 1000, 500, 100, 60, 1000 - 120, 500 + 160, 50, 40, 143.80131},
      {true, 0, 0, 100, 60, 200, 0, 50, 40, -1},
      {false, -300, 40, 250, 400, 600, -800, 120, 300, -1},
      {true, -300, 40, 250, 400, 600, -800, 120, 300, -1},
      {true, 0, 0, 80, 400, 0, 450, 60, 300, -1},
  };
  for (const Case& k : cases) {
    const f64 d12 = std::hypot(k.x2 - k.x1, k.y2 - k.y1);
    const f64 t = straight_for(k.r1, k.r2, k.l1, k.l2, d12, k.s);
    if (k.t > 0) {
      EXPECT_NEAR(t, k.t, 1e-5);
    }
    for (const i32 side : {1, 0, 2}) {
      Conn c;
      ASSERT_EQ(connect(k.s, k.x1, k.y1, k.r1, k.l1, k.x2, k.y2, k.r2, k.l2, side, c), 0)
          << k.s << " " << side << " " << k.x2 << " " << k.l1;
      EXPECT_NEAR(std::hypot(c.xs2 - c.xe1, c.ys2 - c.ye1), t, 1e-7) << k.s << " " << side;
      expect_route(c, k.s, side != 1, k.x1, k.y1, k.r1, k.l1, k.x2, k.y2, k.r2, k.l2);
    }
    // The forward problem with that straight gives d12 back.
    f64 d = kU;
    ASSERT_EQ(limit1(k.s, k.r1, k.r2, k.l1, k.l2, t, d), 0);
    EXPECT_NEAR(d, d12, 1e-7);
    EXPECT_NEAR(d, route_distance(k.r1, k.r2, k.l1, k.l2, t, k.s), 1e-8);
  }
}

TEST(UsLengths, MirroredConnectionIsTheReflection) {
  // The reflection of the SIDE 1 route across the line of centres, the
  // line here being y = x: (x, y) -> (y, x), turning senses reversed.
  for (const bool s : {false, true}) {
    Conn a, b;
    ASSERT_EQ(connect(s, 10, 10, 100, 60, 300, 300, 50, 40, 1, a), 0);
    ASSERT_EQ(connect(s, 10, 10, 100, 60, 300, 300, 50, 40, 2, b), 0);
    EXPECT_NEAR(b.xe1, a.ye1, 1e-9);
    EXPECT_NEAR(b.ye1, a.xe1, 1e-9);
    EXPECT_NEAR(b.xs2, a.ys2, 1e-9);
    EXPECT_NEAR(b.ys2, a.xs2, 1e-9);
    for (const auto& [p, q] : {std::pair{a.e1, b.e1}, std::pair{a.e2, b.e2}}) {
      EXPECT_NEAR(q.r1, -p.r1, 1e-9 * std::fabs(p.r1));
      EXPECT_EQ(q.r2, p.r2);
      EXPECT_EQ(q.l, p.l);
      EXPECT_NEAR(q.x, p.y, 1e-9);
      EXPECT_NEAR(q.y, p.x, 1e-9);
      EXPECT_NEAR(std::atan2(q.dx, q.dy), std::atan2(p.dy, p.dx), 1e-12);
    }
  }
}

TEST(UsLengths, CirclesAtTheDistanceWithoutAStraight) {
  for (const bool s : {false, true}) {
    // Just beyond the integrated route's own distance (the closed form
    // joins at no less).
    const f64 d0 = route_distance(100, 50, 60, 40, 0.0, s) + 1e-8;
    Conn c;
    ASSERT_EQ(connect(s, 0, 0, 100, 60, d0, 0, 50, 40, 1, c), 0);
    EXPECT_NEAR(c.xs2, c.xe1, 1e-6);
    EXPECT_NEAR(c.ys2, c.ye1, 1e-6);
    expect_route(c, s, false, 0, 0, 100, 60, d0, 0, 50, 40);
    // Closer circles cannot be joined; a distance equal to the route's
    // own within 1e-10 needs no straight at all.
    Conn n;
    EXPECT_EQ(connect(s, 0, 0, 100, 60, d0 - 1e-3, 0, 50, 40, 1, n), suc::kOvershoot);
    EXPECT_TRUE(n.untouched());
    f64 d = 0;
    ASSERT_EQ(limit1(s, 100, 50, 60, 40, 0.0, d), 0);
    ASSERT_EQ(connect(s, 0, 0, 100, 60, 0, d, 50, 40, 1, c), 0);
    EXPECT_EQ(c.xs2, c.xe1);
    EXPECT_EQ(c.ys2, c.ye1);
  }
}

TEST(UsLengths, RefusedConnectionsAndForwardRoutes) {
  struct Case {
    f64 r1, l1, x2, r2, l2;
    i32 code;
  } cases[] = {
      {100, 6.25 * 100, 500, 50, 40, suc::kFirstTooLong},
      {100, 60, 500, 50, 6.25 * 50, suc::kSecondTooLong},
      {100, 60, 0, 50, 40, suc::kOvershoot},  // one centre on the other
      {0, 60, 500, 50, 40, 3},
      {100, 60, 500, 1e6, 40, 3},
      {100, -1, 500, 50, 40, 3},
      {100, 60, NAN, 50, 40, 3},
      {100, 60, INFINITY, 50, 40, 3},
      {100, 60, 1e300, 50, 40, 3},
  };
  for (const Case& k : cases) {
    for (const bool s : {false, true}) {
      for (const i32 side : {1, 2}) {
        Conn c;
        EXPECT_EQ(connect(s, 0, 0, k.r1, k.l1, k.x2, 0, k.r2, k.l2, side, c), k.code)
            << k.r1 << " " << k.l1 << " " << k.x2 << " " << k.r2 << " " << k.l2;
        EXPECT_TRUE(c.untouched());
      }
    }
  }
  struct Fwd {
    f64 r1, r2, l1, l2, t;
    i32 code;
  } fwd[] = {
      {100, 50, 2 * M_PI * 100, 40, 0, 1},  // clothoid 1 turning pi
      {100, 50, 60, 6.27 * 50, 10, 2},      // clothoid 2 over 3.13 rad
      {-100, 50, 60, 40, 0, 3},
      {100, 50, 60, 40, NAN, 3},
  };
  for (const Fwd& f : fwd) {
    for (const bool s : {false, true}) {
      f64 d = kU;
      EXPECT_EQ(limit1(s, f.r1, f.r2, f.l1, f.l2, f.t, d), f.code);
      EXPECT_EQ(d, kU);
    }
  }
}

TEST(UsLengths, StraightsForARangeOfSecondLengths) {
  for (const bool s : {false, true}) {
    const f64 d12 = s ? 200.0 : 110.0;  // between the routes of L2 60 and 280 without a straight
    // L2long short of circle 2 without a straight: Tmin is its straight and
    // L2long comes back (solved again for Tmin).
    f64 l2long = 60.0, tmin = kU, tmax = kU;
    ASSERT_EQ((s ? SUC_S_LENGTH_LIMITS : SUC_U_LENGTH_LIMITS)(0, 0, 100, 60, d12, 0, 50, 20, l2long,
                                                              tmin, tmax),
              0);
    EXPECT_NEAR(tmin, straight_for(100, 50, 60, 60, d12, s), 1e-7);
    EXPECT_NEAR(tmax, straight_for(100, 50, 60, 20, d12, s), 1e-7);
    EXPECT_NEAR(l2long, 60.0, 1e-6);
    EXPECT_GT(tmax, tmin);
    // An L2long that reaches past circle 2: no straight, and L2long becomes
    // the length that meets circle 2 without one.
    l2long = 280.0;
    ASSERT_EQ((s ? SUC_S_LENGTH_LIMITS : SUC_U_LENGTH_LIMITS)(0, 0, 100, 60, d12, 0, 50, 20, l2long,
                                                              tmin, tmax),
              0);
    EXPECT_EQ(tmin, 0.0);
    EXPECT_LT(l2long, 280.0);
    EXPECT_NEAR(route_distance(100, 50, 60, l2long, 0.0, s), d12, 1e-7);
    // Even L2short overshoots; a first clothoid that cannot be laid; bad input.
    f64 a = 1.0, b = kU, c = kU;
    EXPECT_EQ(
        (s ? SUC_S_LENGTH_LIMITS : SUC_U_LENGTH_LIMITS)(0, 0, 100, 60, 20, 0, 50, 20, a, b, c), 1);
    EXPECT_EQ(
        (s ? SUC_S_LENGTH_LIMITS : SUC_U_LENGTH_LIMITS)(0, 0, 100, 700, d12, 0, 50, 20, a, b, c),
        2);
    EXPECT_EQ(
        (s ? SUC_S_LENGTH_LIMITS : SUC_U_LENGTH_LIMITS)(0, 0, 100, 60, d12, 0, 0, 20, a, b, c), 3);
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, kU);
    EXPECT_EQ(c, kU);
  }
}

TEST(UsLengths, DistanceWindowIsTheLengthWindowsOwn) {
  // dmin and dmax are the routes of the shortest (1) and longest
  // (6.26 R (1 - R / 1e5)) clothoids, and the window routine of the length
  // window answers "too close" and "too far" just outside them.
  for (const bool s : {false, true}) {
    for (const f64 t : {0.0, 30.0}) {
      f64 dmin = kU, dmax = kU;
      ASSERT_EQ((s ? SUC_S_DIST_LIMITS : SUC_U_DIST_LIMITS)(100, 50, t, dmin, dmax), 0);
      const f64 h1 = 2 * f32(3.13f) * 100 * (1 - 100 / 1e5),
                h2 = 2 * f32(3.13f) * 50 * (1 - 50 / 1e5);
      EXPECT_NEAR(dmin, route_distance(100, 50, 1, 1, t, s), 1e-7);
      EXPECT_NEAR(dmax, route_distance(100, 50, h1, h2, t, s), 1e-7);
      auto window = [&](f64 d) {
        f64 v[14];
        auto f = s ? SUC_S_ALL : SUC_U_ALL;
        return f(0, 0, 100, d, 0, 50, t, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                 v[9], v[10], v[11], v[12], v[13]);
      };
      EXPECT_EQ(window(dmin * (1 - 1e-9)), usw::kTooClose);
      EXPECT_EQ(window(dmax * (1 + 1e-9)), usw::kTooFar);
      EXPECT_EQ(window(0.5 * (dmin + dmax)), 0);
    }
    f64 dmin = kU, dmax = kU;
    EXPECT_EQ((s ? SUC_S_DIST_LIMITS : SUC_U_DIST_LIMITS)(100000, 50, 0, dmin, dmax),
              usw::kNoLengths);
    EXPECT_EQ(dmin, kU);
    EXPECT_EQ(dmax, kU);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_us_lengths
