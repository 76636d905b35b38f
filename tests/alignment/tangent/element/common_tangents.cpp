// Common tangent lines of two circles, of a circle and an element and of
// two elements: each segment checked by its defining property (the
// element's tangent at its first point, touching the other object at its
// second), against tangents worked out independently (closed forms, and
// the element integrated by support/clothoid_oracle.hpp).
#include "alignment/tangent/element/common_tangents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/geometry.hpp"
#include "planar/planar.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_tangent_element_common_tangents {

namespace {

using test::Circle;

constexpr double kUnset = 12345.0;

struct Seg {
  double x1, y1, x2, y2;
};

std::vector<Seg> segs_of(const std::vector<double>& t, int n) {
  std::vector<Seg> s;
  for (int j = 0; j < n; ++j) s.push_back({t[4 * j], t[4 * j + 1], t[4 * j + 2], t[4 * j + 3]});
  return s;
}

// The segment touches circle c at (x, y): the point lies on it and the
// segment's line is perpendicular to the radius there.
void expect_touches_circle(const Seg& s, const Circle& c, double x, double y, double eps) {
  EXPECT_NEAR(test::dist(x, y, c.x, c.y), c.r, eps);
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len = std::hypot(dx, dy);
  EXPECT_NEAR(((x - c.x) * dx + (y - c.y) * dy) / len, 0.0, eps);
}

TEST(CircleCircle, FourTwoOrNone) {
  const Circle a{0, 0, 10}, b{40, 0, 5};
  std::vector<double> t(4 * kCommonTangentsMax, kUnset);
  i32 n = -1;
  EXPECT_EQ(CTL_CIRCLE_CIRCLE(a.x, a.y, a.r, b.x, b.y, b.r, 1e-9, t.data(), n), 0);
  ASSERT_EQ(n, 4);
  const std::vector<Seg> s = segs_of(t, n);
  for (const Seg& g : s) {
    expect_touches_circle(g, a, g.x1, g.y1, 1e-9);
    expect_touches_circle(g, b, g.x2, g.y2, 1e-9);
  }
  // Outer tangents keep both touching points on one side of the line of
  // centres (y = 0), inner ones cross it: outer, inner, outer, inner, each
  // pair mirror images in y = 0.
  auto outer = [](const Seg& g) { return g.y1 * g.y2 > 0.0; };
  EXPECT_TRUE(outer(s[0]));
  EXPECT_FALSE(outer(s[1]));
  EXPECT_TRUE(outer(s[2]));
  EXPECT_FALSE(outer(s[3]));
  for (int j = 0; j < 2; ++j) {
    EXPECT_NEAR(s[j].x1, s[j + 2].x1, 1e-12);
    EXPECT_NEAR(s[j].y1, -s[j + 2].y1, 1e-12);
    EXPECT_NEAR(s[j].y2, -s[j + 2].y2, 1e-12);
  }
  // Outer tangent length sqrt(d^2 - (r1 - r2)^2), inner sqrt(d^2 - (r1 + r2)^2).
  EXPECT_NEAR(test::dist(s[0].x1, s[0].y1, s[0].x2, s[0].y2), std::sqrt(1600.0 - 25.0), 1e-9);
  EXPECT_NEAR(test::dist(s[1].x1, s[1].y1, s[1].x2, s[1].y2), std::sqrt(1600.0 - 225.0), 1e-9);

  // Cutting or touching from outside: the two outer tangents; nested,
  // touching inside, concentric or identical: none.
  for (const Circle& c : {Circle{12, 0, 5}, Circle{15, 0, 5}}) {
    EXPECT_EQ(CTL_CIRCLE_CIRCLE(a.x, a.y, a.r, c.x, c.y, c.r, 1e-9, t.data(), n), 0);
    ASSERT_EQ(n, 2);
    for (const Seg& g : segs_of(t, n)) {
      expect_touches_circle(g, a, g.x1, g.y1, 1e-9);
      expect_touches_circle(g, c, g.x2, g.y2, 1e-9);
    }
  }
  for (const Circle& c : {Circle{2, 0, 5}, Circle{5, 0, 5}, Circle{0, 0, 5}, a}) {
    EXPECT_EQ(CTL_CIRCLE_CIRCLE(a.x, a.y, a.r, c.x, c.y, c.r, 1e-9, t.data(), n), 0);
    EXPECT_EQ(n, 0);
  }
}

struct Elem {
  double R1, R2, L, X, Y, DX, DY;
  oracle::Curve curve() const { return oracle::Curve(R1, R2, L, X, Y, DX, DY, 0.0); }
};

// The stations u in [0, L] of the element whose tangent line touches the
// circle: the roots of (distance of the centre from the tangent line) - r,
// by a fine scan and bisection.
std::vector<double> tangent_stations(const Elem& e, const Circle& c) {
  const oracle::Curve k = e.curve();
  auto f = [&](double u) {
    double x = 0, y = 0;
    k.point(u, x, y);
    const double th = k.heading(u);
    return std::fabs((c.x - x) * std::sin(th) - (c.y - y) * std::cos(th)) - c.r;
  };
  std::vector<double> out;
  const int steps = 2000;
  double pu = 0.0, pv = f(0.0);
  for (int i = 1; i <= steps; ++i) {
    const double u = e.L * i / steps, v = f(u);
    if ((pv < 0) != (v < 0)) {
      double a = pu, b = u, fa = pv;
      for (int k2 = 0; k2 < 100; ++k2) {
        const double m = 0.5 * (a + b), fm = f(m);
        if ((fa < 0) == (fm < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      out.push_back(0.5 * (a + b));
    }
    pu = u;
    pv = v;
  }
  return out;
}

// The segment's first point lies on the element at a station whose tangent
// runs along the segment.
void expect_element_tangent(const Elem& e, const Seg& s, double eps) {
  const oracle::Curve k = e.curve();
  const double u = k.nearest(s.x1, s.y1, -1.0, e.L + 1.0);
  double x = 0, y = 0;
  k.point(u, x, y);
  EXPECT_NEAR(test::dist(x, y, s.x1, s.y1), 0.0, eps);
  EXPECT_GT(u, -eps);
  EXPECT_LT(u, e.L + eps);
  const double th = k.heading(u);
  const double len = test::dist(s.x1, s.y1, s.x2, s.y2);
  if (len > 1e-6) {
    EXPECT_NEAR(((s.x2 - s.x1) * std::sin(th) - (s.y2 - s.y1) * std::cos(th)) / len, 0.0, eps);
  }
}

const Elem kArc{-50.0, 50.000001, 60.0, 0.0, 0.0, 1.0, 0.0};  // centre (0, 50), turning left
const Elem kSpiral{1e20, 100.0, 50.0, 10.0, -5.0, 3.0, 4.0};

TEST(SpiralCircle, TangentsAgainstTheIntegratedElement) {
  struct Case {
    Elem e;
    Circle c;
    bool some;  // whether the element has tangents touching the circle
  };
  const Case cases[] = {
      {kArc, {40, 10, 5}, true},     {kArc, {-10, 20, 3}, false},  {kSpiral, {60, 0, 8}, false},
      {kSpiral, {20, 50, 4}, false}, {kSpiral, {0, 0, 4.3}, true}, {kSpiral, {80, 80, 4.3}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "circle (" << k.c.x << ", " << k.c.y << ")");
    const i32 cap = CTL_SEGMENTS_NEEDED(k.e.L);
    std::vector<double> t(4 * static_cast<size_t>(cap), kUnset);
    i32 n = -1;
    EXPECT_EQ(CTL_SPIRAL_CIRCLE(k.c.x, k.c.y, k.c.r, k.e.R1, k.e.R2, k.e.L, k.e.X, k.e.Y, k.e.DX,
                                k.e.DY, 1e-9, t.data(), n),
              0);
    const std::vector<double> want = tangent_stations(k.e, k.c);
    EXPECT_EQ(want.empty(), !k.some);
    ASSERT_EQ(n, static_cast<i32>(want.size()));
    const oracle::Curve curve = k.e.curve();
    for (double u : want) {
      double x = 0, y = 0;
      curve.point(u, x, y);
      bool found = false;
      for (const Seg& s : segs_of(t, n)) found = found || test::dist(s.x1, s.y1, x, y) < 1e-6;
      EXPECT_TRUE(found) << "station " << u;
    }
    for (const Seg& s : segs_of(t, n)) {
      expect_element_tangent(k.e, s, 1e-6);
      expect_touches_circle(s, k.c, s.x2, s.y2, 1e-6);
    }
  }
}

TEST(SpiralCircle, EndsAndTheListBound) {
  // A straight along y = 0 touching the circle (5, 3, 3): every station is
  // tangent; the tangent is listed at station 0 and every second station.
  const Elem line{1e20, 1e20, 6.0, 0.0, 0.0, 1.0, 0.0};
  std::vector<double> t(4 * static_cast<size_t>(CTL_SEGMENTS_NEEDED(line.L)), kUnset);
  i32 n = -1;
  CTL_SPIRAL_CIRCLE(5, 3, 3, line.R1, line.R2, line.L, line.X, line.Y, line.DX, line.DY, 1e-9,
                    t.data(), n);
  ASSERT_EQ(n, 4);
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(t[4 * j], 2.0 * j, 1e-12);
    EXPECT_NEAR(t[4 * j + 2], 5.0, 1e-12);
    EXPECT_NEAR(t[4 * j + 3], 0.0, 1e-12);
  }
  // The tangent at the very end of an arc (station 60, heading 1.2 rad)
  // touching a circle: listed once, at the end.
  const oracle::Curve c = kArc.curve();
  double ex = 0, ey = 0;
  c.point(60.0, ex, ey);
  const double th = c.heading(60.0);
  const Circle k{ex + 20.0 * std::cos(th) + 4.0 * std::sin(th),
                 ey + 20.0 * std::sin(th) - 4.0 * std::cos(th), 4.0};
  std::vector<double> u(4 * static_cast<size_t>(CTL_SEGMENTS_NEEDED(kArc.L)), kUnset);
  CTL_SPIRAL_CIRCLE(k.x, k.y, k.r, kArc.R1, kArc.R2, kArc.L, kArc.X, kArc.Y, kArc.DX, kArc.DY, 1e-6,
                    u.data(), n);
  i32 at_end = 0;
  for (const Seg& s : segs_of(u, n)) {
    if (test::dist(s.x1, s.y1, ex, ey) < 1e-6) ++at_end;
    expect_element_tangent(kArc, s, 1e-5);
  }
  EXPECT_EQ(at_end, 1);
  // Refused: tol not above 0 gives nothing; the bound of the list.
  CTL_SPIRAL_CIRCLE(k.x, k.y, k.r, kArc.R1, kArc.R2, kArc.L, kArc.X, kArc.Y, kArc.DX, kArc.DY, 0.0,
                    u.data(), n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(CTL_SEGMENTS_NEEDED(2.5), 4);
  EXPECT_EQ(CTL_SEGMENTS_NEEDED(-0.5), -1);
}

TEST(SpiralCircle, BisectionInTheLastShortStep) {
  // The arc cut to 2.5: its stations are 0, 1, 2 and 2.5. A circle of
  // radius 4 touching its tangent line at station 2.3 (or 2.45), 20 ahead
  // on the right: the tangent line cuts it at one of stations 2 and 2.5 and
  // misses it at the other, so the tangent is found by bisecting the last,
  // short step [2, 2.5], at that station and nowhere beyond the end.
  const Elem e{kArc.R1, kArc.R2, 2.5, kArc.X, kArc.Y, kArc.DX, kArc.DY};
  const oracle::Curve c = e.curve();
  for (const double u : {2.3, 2.45}) {
    SCOPED_TRACE(u);
    double px = 0, py = 0;
    c.point(u, px, py);
    const double th = c.heading(u);
    const Circle k{px + 20.0 * std::cos(th) + 4.0 * std::sin(th),
                   py + 20.0 * std::sin(th) - 4.0 * std::cos(th), 4.0};
    const std::vector<double> want = tangent_stations(e, k);
    ASSERT_EQ(want.size(), 1u);
    EXPECT_NEAR(want[0], u, 1e-9);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const i32 at2 = CTL_TEST_STATION_SC(k.x, k.y, k.r, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 0.0,
                                        2.0, 1e-9, x1, y1, x2, y2);
    const i32 at_end = CTL_TEST_STATION_SC(k.x, k.y, k.r, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY,
                                           0.0, 2.5, 1e-9, x1, y1, x2, y2);
    EXPECT_EQ(at2 + at_end, 1);  // one cuts (0), the other misses (1)
    std::vector<double> t(4 * static_cast<size_t>(CTL_SEGMENTS_NEEDED(e.L)), kUnset);
    i32 n = -1;
    CTL_SPIRAL_CIRCLE(k.x, k.y, k.r, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 1e-9, t.data(), n);
    ASSERT_EQ(n, 1);
    const Seg s = segs_of(t, n)[0];
    EXPECT_NEAR(test::dist(s.x1, s.y1, px, py), 0.0, 1e-6);
    expect_element_tangent(e, s, 1e-6);
    expect_touches_circle(s, k, s.x2, s.y2, 1e-6);
  }
}

TEST(SpiralCircle, ElementsWithoutATangentLine) {
  // Elements of length 0 or 1e-9 (a straight and a clothoid from radius 60
  // into 100) have no usable point and tangent: nothing is listed, against
  // a circle or a second element.
  const Elem other{60.0, 100.0, 40.0, 20.0, -10.0, -0.65364362086362204, 0.75680249530791954};
  for (const double len : {0.0, 1e-9}) {
    for (const double r : {999999.0, 60.0}) {
      SCOPED_TRACE(::testing::Message() << "length " << len << " radius " << r);
      const Elem e{
          r, r == 60.0 ? 100.0 : r, len, -5.0, -5.0, -0.95597167160535035, 0.29345896320963222};
      std::vector<double> t(4 * static_cast<size_t>(CTL_SEGMENTS_NEEDED(len)), kUnset);
      i32 n = -1;
      CTL_SPIRAL_CIRCLE(0, 0, 5, e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, 1e-9, t.data(), n);
      EXPECT_EQ(n, 0);
      n = -1;
      CTL_SPIRAL_SPIRAL(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, other.R1, other.R2, other.L, other.X,
                        other.Y, other.DX, other.DY, 1e-9, t.data(), n);
      EXPECT_EQ(n, 0);
      for (const double v : t) EXPECT_EQ(v, kUnset);
    }
  }
  // A second element of length 0: no tangent is listed either.
  std::vector<double> t(4 * static_cast<size_t>(CTL_SEGMENTS_NEEDED(2.5)), kUnset);
  i32 n = -1;
  CTL_SPIRAL_SPIRAL(-5.0, 100.0, 2.5, -15.0000015, -20.0000015, -0.67358144359913552,
                    0.73911300816512804, 100.0, 5.0, 0.0, -20.0000015, -20.0, -0.65450770828222371,
                    -0.75605532853036062, 1e-6, t.data(), n);
  EXPECT_EQ(n, 0);
}

// The stations of element 1 whose tangent line touches element 2 within
// its length: where element 2's heading runs parallel to element 1's at u
// (v(u), by bisection on its monotonic heading), the distance of element
// 2's point there from element 1's tangent line is 0.
std::vector<double> tangent_stations(const Elem& e1, const Elem& e2) {
  const oracle::Curve c1 = e1.curve(), c2 = e2.curve();
  const double lo2 = c2.heading(0.0), hi2 = c2.heading(e2.L);
  auto g = [&](double u, double& val) {
    const double th = c1.heading(u);
    for (int k = -3; k <= 3; ++k) {
      const double want = th + k * test::kPi;
      if ((want - lo2) * (want - hi2) > 0.0) continue;
      double a = 0.0, b = e2.L;
      for (int i = 0; i < 100; ++i) {
        const double m = 0.5 * (a + b);
        ((c2.heading(m) - want) * (lo2 - hi2) > 0.0 ? a : b) = m;
      }
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      c1.point(u, x1, y1);
      c2.point(0.5 * (a + b), x2, y2);
      val = (x2 - x1) * std::sin(th) - (y2 - y1) * std::cos(th);
      return true;
    }
    return false;
  };
  std::vector<double> out;
  const int steps = 600;
  double pu = 0.0, pv = 0.0;
  bool have = g(0.0, pv);
  for (int i = 1; i <= steps; ++i) {
    const double u = e1.L * i / steps;
    double v = 0.0;
    const bool ok = g(u, v);
    if (ok && have && (pv < 0) != (v < 0)) {
      double a = pu, b = u, fa = pv;
      for (int k = 0; k < 100; ++k) {
        const double m = 0.5 * (a + b);
        double fm = 0.0;
        if (!g(m, fm)) break;
        if ((fa < 0) == (fm < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      out.push_back(0.5 * (a + b));
    }
    pu = u;
    pv = v;
    have = ok;
  }
  return out;
}

TEST(SpiralSpiral, TangentsOfTwoClothoids) {
  // Element 2 touches element 1's tangent at its station 25.5 with its own
  // station 5, 60 ahead, turning left: element 1's tangents behind that
  // station cut it twice, those beyond miss it.
  const Elem a = kSpiral;
  double px = 0, py = 0;
  a.curve().point(25.5, px, py);
  const double th = a.curve().heading(25.5);
  const oracle::Curve proto(-40.0, 25.0, 20.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  double qx = 0, qy = 0;
  proto.point(5.0, qx, qy);
  const double phi = th - proto.heading(5.0);
  const double tx = px + 60.0 * std::cos(th), ty = py + 60.0 * std::sin(th);
  const Elem b{-40.0,
               25.0,
               20.0,
               tx - (qx * std::cos(phi) - qy * std::sin(phi)),
               ty - (qx * std::sin(phi) + qy * std::cos(phi)),
               std::cos(phi),
               std::sin(phi)};
  const std::vector<double> want = tangent_stations(a, b);
  ASSERT_GT(want.size(), 0u);
  std::vector<double> t(4 * static_cast<size_t>(CTL_SEGMENTS_NEEDED(a.L)), kUnset);
  i32 n = -1;
  EXPECT_EQ(CTL_SPIRAL_SPIRAL(a.R1, a.R2, a.L, a.X, a.Y, a.DX, a.DY, b.R1, b.R2, b.L, b.X, b.Y,
                              b.DX, b.DY, 1e-9, t.data(), n),
            0);
  ASSERT_EQ(n, static_cast<i32>(want.size()));
  const oracle::Curve c1 = a.curve();
  for (double u : want) {
    double x = 0, y = 0;
    c1.point(u, x, y);
    bool found = false;
    for (const Seg& s : segs_of(t, n)) found = found || test::dist(s.x1, s.y1, x, y) < 1e-5;
    EXPECT_TRUE(found) << "station " << u;
  }
  for (const Seg& s : segs_of(t, n)) {
    expect_element_tangent(a, s, 1e-5);
    // The second point lies on element 2, where its heading is the line's.
    const oracle::Curve c2 = b.curve();
    const double v = c2.nearest(s.x2, s.y2, 0.0, b.L);
    double x = 0, y = 0;
    c2.point(v, x, y);
    EXPECT_NEAR(test::dist(x, y, s.x2, s.y2), 0.0, 1e-5);
  }
}

TEST(LineTests, FarPointsAndCircleStates) {
  // A vertical line x = 3 cutting the circle (3, 1, 2): crossings straight
  // above and below the foot, the lower one first.
  double a = 0, b = 0, c = 0;
  PLN_LINE_ABC(3, -10, 3, 10, a, b, c);
  double x1 = kUnset, y1 = kUnset, x2 = kUnset, y2 = kUnset;
  i32 state = -1;
  CTL_LINE_VS_CIRCLE(3, 1, 2, a, b, c, x1, y1, x2, y2, 1e-9, state);
  EXPECT_EQ(state, 0);
  EXPECT_NEAR(x1, 3.0, 1e-12);
  EXPECT_NEAR(y1, -1.0, 1e-12);
  EXPECT_NEAR(x2, 3.0, 1e-12);
  EXPECT_NEAR(y2, 3.0, 1e-12);
  CTL_LINE_VS_CIRCLE(6, 1, 3, a, b, c, x1, y1, x2, y2, 1e-9, state);
  EXPECT_EQ(state, 2);
  EXPECT_NEAR(x1, 3.0, 1e-12);
  EXPECT_NEAR(y1, 1.0, 1e-12);
  x1 = kUnset;
  CTL_LINE_VS_CIRCLE(9, 1, 3, a, b, c, x1, y1, x2, y2, 1e-9, state);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(x1, kUnset);
  // Far points of a flat line: left one first, 2000 either side of F.
  PLN_LINE_ABC(0, 0, 10, 0, a, b, c);
  CTL_LINE_FAR_POINTS(a, b, c, 5, 0, 1000, x1, y1, x2, y2);
  EXPECT_NEAR(x1, 5.0 - 2000.0, 1e-9);
  EXPECT_NEAR(x2, 5.0 + 2000.0, 1e-9);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_element_common_tangents
