// Circles through a point tangent to two circles, checked against the
// closed form of the point-circle-circle problem and against what defines
// them: every circle passes through P, touches circle 1 at its first point
// and circle 2 at its second, and is signed by the arc on which P lies.
#include "alignment/tangent/two_circles/through_point.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"

namespace tarvik::test_alignment_tangent_two_circles_through_point {

namespace {

using test::Circle;
using test::Sol;

struct Result {
  i32 code;
  std::vector<double> t;
  i32 n;
};

Result through(const Circle& a, const Circle& b, double px, double py, i32 capacity = 10,
               double tol = 1e-6) {
  Result r{0, std::vector<double>(7 * static_cast<size_t>(capacity), 0.0), -1};
  r.code = TCC_THROUGH_POINT(a.x, a.y, a.r, b.x, b.y, b.r, px, py, r.t.data(), r.n, capacity, tol);
  return r;
}

// P on the arc running counter-clockwise from t1 to t2 (strictly inside it).
bool p_on_ccw_arc(const Sol& s, double px, double py) {
  auto ang = [&](double x, double y) { return std::atan2(y - s.cy, x - s.cx); };
  const double two_pi = 2.0 * test::kPi;
  const double a1 = ang(s.t1x, s.t1y), a2 = ang(s.t2x, s.t2y), ap = ang(px, py);
  const double span = std::fmod(a2 - a1 + 2.0 * two_pi, two_pi);
  const double at = std::fmod(ap - a1 + 2.0 * two_pi, two_pi);
  return at > 1e-9 && at < span - 1e-9;
}

void expect_valid(const Result& r, const Circle& a, const Circle& b, double px, double py) {
  for (i32 j = 0; j < r.n; ++j) {
    const Sol s = test::sol_of(&r.t[7 * j]);
    EXPECT_NEAR(test::dist(s.cx, s.cy, px, py), s.R, 1e-3) << "record " << j + 1;
    test::expect_touches(s, a, b, 1e-7);
    EXPECT_EQ(r.t[7 * j + 2] < 0.0, p_on_ccw_arc(s, px, py)) << "record " << j + 1;
  }
}

// ---- against the closed form ---------------------------------------------

const std::vector<Sol> kExample = {{15, 11.25, 8.75, 0, 0, 0, 0},
                                   {26.739, 6.875, 17.610, 0, 0, 0, 0},
                                   {3.261, 6.875, 17.610, 0, 0, 0, 0},
                                   {15, -6.25, 26.25, 0, 0, 0, 0}};

TEST(ThroughPoint, ApartCirclesGiveTheFourClosedFormCircles) {
  const Circle a{0, 0, 10}, b{30, 0, 10};
  for (double py : {20.0, -20.0}) {  // P and its mirror image in the line of centres
    SCOPED_TRACE(py);
    const Result r = through(a, b, 15, py);
    ASSERT_EQ(r.code, 0);
    expect_valid(r, a, b, 15, py);
    std::vector<Sol> want = kExample;
    for (Sol& w : want) w.cy = py > 0 ? w.cy : -w.cy;
    test::expect_same_circles(test::sols_of(r.t, r.n), want, 2e-3);
  }
}

// The same figure turned by 37 degrees and moved to survey coordinates.
TEST(ThroughPoint, SurveyCoordinatesKeepTheirDigits) {
  const double ox = 512345.678, oy = 5123456.789;
  const double c = std::cos(37.0 * test::kPi / 180.0), s = std::sin(37.0 * test::kPi / 180.0);
  auto map = [&](double x, double y, double& X, double& Y) {
    X = ox + c * x - s * y;
    Y = oy + s * x + c * y;
  };
  Circle a{0, 0, 10}, b{0, 0, 10};
  map(0, 0, a.x, a.y);
  map(30, 0, b.x, b.y);
  double px = 0, py = 0;
  map(15, 20, px, py);
  for (double tol : {1e-6, 1e-9}) {
    SCOPED_TRACE(tol);
    const Result r = through(a, b, px, py, 10, tol);
    ASSERT_EQ(r.code, 0);
    expect_valid(r, a, b, px, py);
    std::vector<Sol> want = kExample;
    for (Sol& w : want) map(w.cx, w.cy, w.cx, w.cy);
    test::expect_same_circles(test::sols_of(r.t, r.n), want, 2e-3);
  }
  // With no tolerance at all no point test ever succeeds: every search ends
  // on its bounds and what it delivers still passes through P.
  const Result r = through(a, b, px, py, 10, 0.0);
  EXPECT_EQ(r.code, 0);
  expect_valid(r, a, b, px, py);
}

// P over a grid around circles in every relation: every circle delivered is
// one of the closed-form circles through P, touches circle 1 at its first
// point and circle 2 at its second, and is signed by P's arc.
TEST(ThroughPoint, EveryCircleIsAClosedFormCircle) {
  struct Pair {
    const char* what;
    Circle a, b;
  };
  const Pair pairs[] = {
      {"apart", {0, 0, 10}, {30, 0, 10}},
      {"apart, unequal, turned", {0, 0, 5}, {40, 3, 12}},
      {"crossing", {0, 0, 10}, {12, 0, 8}},
      {"touching outside", {0, 0, 10}, {15, 0, 5}},
      {"nested", {0, 0, 20}, {5, 0, 6}},
      {"nested, circle 1 inner", {5, 0, 6}, {0, 0, 20}},
      {"touching inside", {0, 0, 20}, {12, 0, 8}},
  };
  for (const Pair& p : pairs) {
    for (double px = -37.0; px <= 61.0; px += 7.9) {
      for (double py = -31.0; py <= 31.0; py += 6.7) {
        SCOPED_TRACE(::testing::Message() << p.what << ", P (" << px << ", " << py << ")");
        const Result r = through(p.a, p.b, px, py);
        if (r.code != 0) {
          EXPECT_EQ(r.code, 2);
          EXPECT_EQ(r.n, 0);
          continue;
        }
        expect_valid(r, p.a, p.b, px, py);
        const std::vector<Sol> want = test::point_closed_form(p.a, p.b, px, py);
        for (const Sol& g : test::sols_of(r.t, r.n)) {
          bool found = false;
          for (const Sol& w : want) {
            found = found || (test::dist(g.cx, g.cy, w.cx, w.cy) < 2e-3 * (1 + w.R) &&
                              std::fabs(g.R - w.R) < 2e-3 * (1 + w.R));
          }
          EXPECT_TRUE(found) << "circle (" << g.cx << ", " << g.cy << ") R " << g.R;
        }
      }
    }
  }
}

// ---- points on a circle, concentric circles, refusals --------------------

TEST(ThroughPoint, PointOnAGivenCircle) {
  // Crossing circles with P on circle 1, then on circle 2: the circles
  // touching that circle at P; the first touching point always on circle 1.
  const Circle a{0, 0, 10}, b{12, 0, 8};
  const double on1[2] = {10 * std::cos(2.0), 10 * std::sin(2.0)};
  const double on2[2] = {12 + 8 * std::cos(0.4), 8 * std::sin(0.4)};
  for (const double* p : {on1, on2}) {
    const Result r = through(a, b, p[0], p[1]);
    ASSERT_EQ(r.code, 0);
    EXPECT_GE(r.n, 1);
    expect_valid(r, a, b, p[0], p[1]);
  }
  // The list holds one record: the second does not fit (code 1) and nothing
  // is written past it.
  const Result one = through(a, b, on1[0], on1[1], 1);
  EXPECT_EQ(one.code, 1);
  EXPECT_EQ(one.n, 1);
}

TEST(ThroughPoint, ConcentricCircles) {
  const Circle small{0, 0, 10}, big{0, 0, 20};
  // P between them: two circles of radius 5 centred 15 from the centre.
  const Result between = through(small, big, 15, 0);
  ASSERT_EQ(between.code, 0);
  ASSERT_EQ(between.n, 2);
  for (const Sol& s : test::sols_of(between.t, between.n)) {
    EXPECT_NEAR(s.R, 5, 1e-12);
    EXPECT_NEAR(std::hypot(s.cx, s.cy), 15, 1e-9);
    EXPECT_NEAR(std::hypot(s.cx - 15, s.cy), 5, 1e-9);
    test::expect_touches(s, small, big, 1e-9);
  }
  // P on the larger circle: one circle at (15, 0), its touching points in
  // the slots of the circles as given.
  for (bool small_first : {true, false}) {
    const Result on = small_first ? through(small, big, 20, 0) : through(big, small, 20, 0);
    ASSERT_EQ(on.code, 0);
    ASSERT_EQ(on.n, 1);
    const Sol s = test::sol_of(on.t.data());
    EXPECT_NEAR(s.cx, 15, 1e-12);
    EXPECT_NEAR(s.cy, 0, 1e-12);
    EXPECT_NEAR(s.R, 5, 1e-12);
    EXPECT_NEAR(s.t1x, small_first ? 10 : 20, 1e-12);
    EXPECT_NEAR(s.t2x, small_first ? 20 : 10, 1e-12);
  }
  // Outside both or inside both: nothing; a list of one: code 1.
  EXPECT_EQ(through(small, big, 25, 0).n, 0);
  EXPECT_EQ(through(small, big, 3, 1).n, 0);
  EXPECT_EQ(through(small, big, 15, 0, 1).code, 1);
}

TEST(ThroughPoint, PositionsWithoutACircle) {
  struct Case {
    const char* what;
    Circle a, b;
    double px, py;
  };
  const Case cases[] = {
      {"identical circles", {3, 4, 5}, {3, 4, 5}, 40, 40},
      {"apart, P inside circle 1", {0, 0, 10}, {30, 0, 10}, 2, 3},
      {"apart, P inside circle 2", {0, 0, 10}, {30, 0, 10}, 28, -3},
      {"touching, P the touching point", {0, 0, 10}, {15, 0, 5}, 10, 0},
      {"nested, P inside the smaller", {0, 0, 20}, {5, 0, 6}, 6, 1},
      {"nested, P outside both", {0, 0, 20}, {5, 0, 6}, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = through(c.a, c.b, c.px, c.py);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.n, 0);
  }
}

TEST(ThroughPoint, ValidationDropsLargeAndMissingCircles) {
  // P at the origin; records: through P, radius above 10000, through P,
  // missing P by 0.01, missing P by 0.01.
  std::vector<double> t = {5,   0,    5,    0, 0, 0, 0,  //
                           2e4, 0,    2e4,  0, 0, 0, 0,  //
                           0,   -3,   -3,   0, 0, 0, 0,  //
                           0,   4.01, 4,    0, 0, 0, 0,  //
                           7,   0,    6.99, 0, 0, 0, 0};
  i32 n = 5;
  TCC_CCP_VALIDATE(t.data(), n, 0, 0, 1e-6);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(t[0], 5);
  EXPECT_EQ(t[8], -3);  // the negative radius of an oriented record counts by its size
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_two_circles_through_point
