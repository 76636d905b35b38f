// Transitions from an element through a circle of given radius: every
// element of a record checked by its definition against the curves
// integrated independently (support/clothoid_oracle.hpp). Clothoid 1
// starts at the foot of P on the element with its heading (and, from the
// osculating circle, its curvature and centre of curvature) and ends on
// the circle about M with M as its centre of curvature; the second element
// starts on that circle going round it the same way and ends on the line
// (along it, straight) or on the target circle (its centre of curvature
// the target's centre).
#include "alignment/tangent/element/element_transitions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_tangent_element_element_transitions {

namespace {

constexpr double kUnset = 12345.0;
constexpr double kPi = 3.141592653589793;
constexpr double kLimitFactor = 2.506500005722046 * 2.506500005722046;

struct Elem {
  double R1, R2, L, X, Y, DX, DY;
  oracle::Curve curve() const { return oracle::Curve(R1, R2, L, X, Y, DX, DY, 0.0); }
};

Elem elem_at(const std::vector<double>& r, int first) {
  const double* e = &r[first - 1];
  return {e[0], e[1], e[2], e[3], e[4], e[5], e[6]};
}

double dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Angle a - b folded into (-pi, pi].
double angle_diff(double a, double b) {
  double d = std::fmod(a - b, 2.0 * kPi);
  if (d > kPi) d -= 2.0 * kPi;
  if (d <= -kPi) d += 2.0 * kPi;
  return d;
}

// Centre of curvature of a curve at (x, y) with heading th turning
// clockwise (cw) or not, at radius r.
void centre_of(double x, double y, double th, bool cw, double r, double& cx, double& cy) {
  const double s = cw ? -1.0 : 1.0;
  cx = x - s * r * std::sin(th);
  cy = y + s * r * std::cos(th);
}

// The located point on the element: the foot of P (station u), point,
// heading, radius and centre of curvature there.
struct Foot {
  double u, x, y, th, rho, kx, ky;
};

Foot foot_of(const Elem& e, double px, double py) {
  const oracle::Curve c = e.curve();
  Foot f{};
  f.u = c.nearest(px, py, 0.0, e.L);
  c.base(f.u, f.x, f.y);
  f.th = c.heading(f.u);
  f.rho = c.radius(f.u);
  c.centre(f.u, f.kx, f.ky);
  return f;
}

// End point and heading of an element record.
void end_of(const Elem& e, double& x, double& y, double& th) {
  oracle::element_end(e.R1, e.R2, e.L, e.X, e.Y, std::atan2(e.DY, e.DX), x, y, th);
}

// Clothoid 1 of a record: starts at the foot with the element's heading
// (forwards) or its opposite (backwards); from the osculating circle also
// with its radius and centre of curvature, from the tangent with a
// straight end. It ends at slots 17-18 on the circle (M, R) with M as its
// centre of curvature.
void expect_clothoid_1(const std::vector<double>& r, const Foot& f, bool forwards, bool osculating,
                       double R, double eps) {
  const Elem c = elem_at(r, 1);
  EXPECT_NEAR(c.X, f.x, eps);
  EXPECT_NEAR(c.Y, f.y, eps);
  const double th0 = std::atan2(c.DY, c.DX);
  EXPECT_NEAR(angle_diff(th0, forwards ? f.th : f.th + kPi), 0.0, 1e-8);
  if (osculating) {
    EXPECT_NEAR(std::fabs(c.R1), f.rho, 1e-7 * f.rho);
    double kx = 0, ky = 0;
    centre_of(c.X, c.Y, th0, c.R1 > 0.0, std::fabs(c.R1), kx, ky);
    EXPECT_NEAR(kx, f.kx, eps * (1.0 + f.rho));
    EXPECT_NEAR(ky, f.ky, eps * (1.0 + f.rho));
  } else {
    EXPECT_GT(std::fabs(c.R1), 999995.0);
    EXPECT_EQ(r[20], -999999.0);
  }
  EXPECT_EQ(c.R2, R);
  double ex = 0, ey = 0, eth = 0;
  end_of(c, ex, ey, eth);
  EXPECT_NEAR(ex, r[16], eps);
  EXPECT_NEAR(ey, r[17], eps);
  double mx = 0, my = 0;
  centre_of(ex, ey, eth, c.R1 > 0.0, R, mx, my);
  EXPECT_NEAR(mx, r[14], eps);
  EXPECT_NEAR(my, r[15], eps);
}

// The element of slots 8-14 starts at slots 19-20 on the circle (M, R)
// with M as its centre of curvature, turning round M as clothoid 1 does.
void expect_second_starts_on_circle(const std::vector<double>& r, double R, double eps) {
  const Elem c1 = elem_at(r, 1);
  const Elem c2 = elem_at(r, 8);
  EXPECT_EQ(c2.X, r[18]);
  EXPECT_EQ(c2.Y, r[19]);
  EXPECT_NEAR(std::fabs(c2.R1), R, 1e-9 * R);
  EXPECT_EQ(c2.R1 > 0.0, c1.R1 > 0.0) << "the arc about M would reverse";
  double mx = 0, my = 0;
  centre_of(c2.X, c2.Y, std::atan2(c2.DY, c2.DX), c2.R1 > 0.0, R, mx, my);
  EXPECT_NEAR(mx, r[14], eps);
  EXPECT_NEAR(my, r[15], eps);
}

// Clothoid 2 ends on the line, along it, with a straight end.
void expect_ends_on_line(const std::vector<double>& r, double x1, double y1, double x2, double y2,
                         double eps) {
  const Elem c2 = elem_at(r, 8);
  EXPECT_GT(c2.R2, 999995.0);
  double ex = 0, ey = 0, eth = 0;
  end_of(c2, ex, ey, eth);
  const double lth = std::atan2(y2 - y1, x2 - x1);
  const double off = ((ex - x1) * (y2 - y1) - (ey - y1) * (x2 - x1)) / dist(x1, y1, x2, y2);
  EXPECT_NEAR(off, 0.0, eps) << "end (" << ex << ", " << ey << ") off the line";
  EXPECT_NEAR(std::sin(angle_diff(eth, lth)), 0.0, 1e-8);
}

// The egg ends on the circle (cx, cy, cr) with its centre as the centre of
// curvature.
void expect_ends_on_circle(const std::vector<double>& r, double cx, double cy, double cr,
                           double eps) {
  const Elem e = elem_at(r, 8);
  EXPECT_NEAR(e.R2, cr, 1e-9 * cr);
  double ex = 0, ey = 0, eth = 0;
  end_of(e, ex, ey, eth);
  EXPECT_NEAR(dist(ex, ey, cx, cy), cr, eps);
  double mx = 0, my = 0;
  centre_of(ex, ey, eth, e.R1 > 0.0, cr, mx, my);
  EXPECT_NEAR(mx, cx, eps);
  EXPECT_NEAR(my, cy, eps);
}

// The clothoid from 400 into 200 turning clockwise, 80 long, starting at
// (0, 150) along +x: above the line y = 0 and turning towards it. P lies 2
// beside the element at station 40.
const Elem kTowards{400.0, 200.0, 80.0, 0.0, 150.0, 1.0, 0.0};
const double kLine[4] = {-500.0, 0.0, 700.0, 0.0};

void point_beside(const Elem& e, double u, double off, double& px, double& py) {
  const oracle::Curve c = e.curve();
  c.base(u, px, py);
  const double th = c.heading(u);
  px += off * std::sin(th);
  py -= off * std::cos(th);
}

struct Out {
  std::vector<double> r1 = std::vector<double>(23, kUnset), r2 = std::vector<double>(23, kUnset);
  i32 s1 = -7, s2 = -7;
};

i32 line_b(const Elem& e, const double* ln, double R, double px, double py, double Lc, Out& o) {
  return TARC_RADIUS_LINE_B(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, ln[0], ln[1], ln[2], ln[3], R,
                            px, py, Lc, o.r1.data(), o.s1, o.r2.data(), o.s2);
}

TEST(ElementTransitionLine, TurningTowardsTheLineLeavesTheOsculatingCircle) {
  double px = 0, py = 0;
  point_beside(kTowards, 40.0, 2.0, px, py);
  const Foot f = foot_of(kTowards, px, py);
  for (const double Lc : {30.0, 55.0}) {
    Out o;
    ASSERT_EQ(line_b(kTowards, kLine, 60.0, px, py, Lc, o), 0);
    ASSERT_EQ(o.s1, 0);
    ASSERT_EQ(o.s2, 0);
    // Record 1 runs on clockwise, record 2 back counter-clockwise.
    expect_clothoid_1(o.r1, f, true, true, 60.0, 1e-6);
    expect_clothoid_1(o.r2, f, false, true, 60.0, 1e-6);
    EXPECT_GT(o.r1[0], 0.0);
    EXPECT_LT(o.r2[0], 0.0);
    EXPECT_EQ(o.r1[2], Lc);
    for (const auto* r : {&o.r1, &o.r2}) {
      expect_second_starts_on_circle(*r, 60.0, 1e-6);
      expect_ends_on_line(*r, kLine[0], kLine[1], kLine[2], kLine[3], 1e-6);
      // The largest length between rho and 60.
      EXPECT_NEAR((*r)[20], kLimitFactor * 60.0 * (1.0 - 60.0 / f.rho), 1e-6);
      EXPECT_EQ((*r)[21], kUnset);
    }
  }
}

TEST(ElementTransitionLine, LineOrderAndMirrorImage) {
  double px = 0, py = 0;
  point_beside(kTowards, 40.0, -1.0, px, py);
  Out a, b, m;
  ASSERT_EQ(line_b(kTowards, kLine, 60.0, px, py, 30.0, a), 0);
  const double back[4] = {kLine[2], kLine[3], kLine[0], kLine[1]};
  ASSERT_EQ(line_b(kTowards, back, 60.0, px, py, 30.0, b), 0);
  EXPECT_EQ(a.s1, 0);
  EXPECT_EQ(a.s2, 0);
  EXPECT_EQ(a.r1, b.r1);
  EXPECT_EQ(a.r2, b.r2);
  // The element mirrored in the line (turning counter-clockwise below it):
  // the records mirrored, both elements with R1 negated.
  const Elem mir{-kTowards.R1, kTowards.R2, kTowards.L,  kTowards.X,
                 -kTowards.Y,  kTowards.DX, -kTowards.DY};
  ASSERT_EQ(line_b(mir, kLine, 60.0, px, -py, 30.0, m), 0);
  ASSERT_EQ(m.s1, 0);
  ASSERT_EQ(m.s2, 0);
  for (const auto& [x, y] : {std::pair{a.r1, m.r1}, std::pair{a.r2, m.r2}}) {
    for (const int first : {1, 8}) {
      const Elem p = elem_at(x, first), q = elem_at(y, first);
      EXPECT_NEAR(q.R1, -p.R1, 1e-9 * std::fabs(p.R1));
      EXPECT_NEAR(q.R2, p.R2, 1e-9 * p.R2);
      EXPECT_NEAR(q.L, p.L, 1e-9);
      EXPECT_NEAR(q.X, p.X, 1e-9);
      EXPECT_NEAR(q.Y, -p.Y, 1e-9);
      const double np = std::hypot(p.DX, p.DY), nq = std::hypot(q.DX, q.DY);
      EXPECT_NEAR(q.DX / nq, p.DX / np, 1e-9);
      EXPECT_NEAR(q.DY / nq, -p.DY / np, 1e-9);
    }
    for (const int slot : {15, 17, 19}) {
      EXPECT_NEAR(y[slot - 1], x[slot - 1], 1e-9);
      EXPECT_NEAR(y[slot], -x[slot], 1e-9);
    }
    EXPECT_EQ(y[20], x[20]);
  }
  // And the mirrored records are themselves what they claim.
  const Foot f = foot_of(mir, px, -py);
  expect_clothoid_1(m.r1, f, true, true, 60.0, 1e-6);
  expect_clothoid_1(m.r2, f, false, true, 60.0, 1e-6);
  expect_ends_on_line(m.r1, kLine[0], kLine[1], kLine[2], kLine[3], 1e-6);
}

TEST(ElementTransitionLine, TurningAwayLeavesTheTangent) {
  // The same clothoid below the line, turning clockwise away from it.
  const Elem away{400.0, 200.0, 80.0, 0.0, -150.0, 1.0, 0.0};
  double px = 0, py = 0;
  point_beside(away, 25.0, 3.0, px, py);
  const Foot f = foot_of(away, px, py);
  Out o;
  ASSERT_EQ(line_b(away, kLine, 60.0, px, py, 30.0, o), 0);
  ASSERT_EQ(o.s1, 0);
  ASSERT_EQ(o.s2, 0);
  // Record 1 back along the tangent turning clockwise, record 2 ahead
  // turning counter-clockwise, both from a straight end.
  expect_clothoid_1(o.r1, f, false, false, 60.0, 1e-6);
  expect_clothoid_1(o.r2, f, true, false, 60.0, 1e-6);
  EXPECT_GT(o.r1[0], 0.0);
  EXPECT_LT(o.r2[0], 0.0);
  for (const auto* r : {&o.r1, &o.r2}) {
    expect_second_starts_on_circle(*r, 60.0, 1e-6);
    expect_ends_on_line(*r, kLine[0], kLine[1], kLine[2], kLine[3], 1e-6);
  }
}

TEST(ElementTransitionLine, LeavingAStraightElement) {
  // A straight from (0, 110) heading along (1, -0.3), down towards the
  // line: its osculating circle is at infinity, clothoid 1 leaves it from a
  // straight end on either side. P lies 4 left of its point at station 70.
  const Elem straight{1e20, 1e20, 200.0, 0.0, 110.0, 1.0, -0.3};
  const double n = std::hypot(1.0, 0.3), ux = 1.0 / n, uy = -0.3 / n;
  const double qx = 70.0 * ux, qy = 110.0 + 70.0 * uy;
  Out o;
  ASSERT_EQ(line_b(straight, kLine, 40.0, qx - 4.0 * uy, qy + 4.0 * ux, 20.0, o), 0);
  ASSERT_EQ(o.s1, 0);
  ASSERT_EQ(o.s2, 0);
  for (const auto* r : {&o.r1, &o.r2}) {
    const Elem c = elem_at(*r, 1);
    EXPECT_GT(std::fabs(c.R1), 999995.0);
    EXPECT_NEAR(c.X, qx, 1e-9);
    EXPECT_NEAR(c.Y, qy, 1e-9);
    expect_second_starts_on_circle(*r, 40.0, 1e-6);
    expect_ends_on_line(*r, kLine[0], kLine[1], kLine[2], kLine[3], 1e-6);
    EXPECT_NEAR((*r)[20], kLimitFactor * 40.0, 1e-9);
  }
  // Record 1 runs on, record 2 back.
  for (const auto& [r, sense] : {std::pair{&o.r1, 1.0}, std::pair{&o.r2, -1.0}}) {
    const double m = std::hypot((*r)[5], (*r)[6]);
    EXPECT_NEAR((*r)[5] / m, sense * ux, 1e-12);
    EXPECT_NEAR((*r)[6] / m, sense * uy, 1e-12);
  }
}

TEST(ElementTransitionLine, AnElementOfLengthZeroIsItsStartPoint) {
  // The clothoid of kTowards shrunk to its start point: above the line the
  // osculating circle of radius 400, below it the tangent along +x.
  for (const double y : {150.0, -150.0}) {
    const Elem e{400.0, 200.0, 0.0, 0.0, y, 1.0, 0.0};
    const Foot f{0.0, 0.0, y, 0.0, 400.0, 0.0, y - 400.0};
    Out o;
    ASSERT_EQ(line_b(e, kLine, 60.0, 5.0, y + 3.0, 30.0, o), 0);
    ASSERT_EQ(o.s1, 0);
    ASSERT_EQ(o.s2, 0);
    expect_clothoid_1(o.r1, f, y > 0.0, y > 0.0, 60.0, 1e-6);
    expect_clothoid_1(o.r2, f, y<0.0, y> 0.0, 60.0, 1e-6);
    expect_ends_on_line(o.r1, kLine[0], kLine[1], kLine[2], kLine[3], 1e-6);
  }
}

TEST(ElementTransitionLine, FailuresLeaveTheRecords) {
  double px = 0, py = 0;
  point_beside(kTowards, 40.0, 0.0, px, py);
  struct Case {
    const char* what;
    Elem e;
    double ln[4];
    double R, px, py, Lc;
    i32 result, s1, s2;
  };
  const Case cases[] = {
      {"P on the line", kTowards, {-500, 0, 700, 0}, 60.0, 300.0, 0.0005, 30.0, 1, -7, -7},
      {"line of one point", kTowards, {5, 5, 5, 5}, 60.0, px, py, 30.0, 2, -7, -7},
      {"line not a number", kTowards, {NAN, 0, 700, 0}, 60.0, px, py, 30.0, 2, -7, -7},
      {"P behind the start", kTowards, {-500, 0, 700, 0}, 60.0, -50.0, 200.0, 30.0, 0, 1, 1},
      {"clothoid 1 too long", kTowards, {-500, 0, 700, 0}, 60.0, px, py, 5000.0, 0, 2, 2},
      {"radius not positive", kTowards, {-500, 0, 700, 0}, -60.0, px, py, 30.0, 0, 2, 2},
      // The circle about M lies about 140 below a line 30 under Q.
      {"circle cuts the line", kTowards, {-500, 100, 700, 100}, 60.0, px, py, 30.0, 0, 4, 4},
      // A shift of thousands into 60 needs a clothoid turning past 3.13.
      {"shift too large", kTowards, {-500, -5000, 700, -5000}, 60.0, px, py, 30.0, 0, 3, 3},
  };
  for (const Case& c : cases) {
    Out o;
    EXPECT_EQ(line_b(c.e, c.ln, c.R, c.px, c.py, c.Lc, o), c.result) << c.what;
    EXPECT_EQ(o.s1, c.s1) << c.what;
    EXPECT_EQ(o.s2, c.s2) << c.what;
    for (const double v : o.r1) EXPECT_EQ(v, kUnset) << c.what;
    for (const double v : o.r2) EXPECT_EQ(v, kUnset) << c.what;
  }
}

// ---- egg -----------------------------------------------------------------

i32 egg(const Elem& e, double cx, double cy, double cr, double R, double px, double py, double Lc,
        Out& o) {
  return TARC_EGG_ELEMENT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, cx, cy, cr, R, px, py, Lc,
                          o.r1.data(), o.s1, o.r2.data(), o.s2);
}

// Centre M of the circle that clothoid 1 (from the foot, forwards or
// backwards, length Lc into R) reaches, integrated independently.
void centre_m(const Foot& f, bool forwards, double R, double Lc, double& mx, double& my) {
  const double th0 = forwards ? f.th : f.th + kPi;
  // Forwards it turns as the element (clockwise here), backwards the other
  // way.
  const double r1 = forwards ? f.rho : -f.rho;
  double ex = 0, ey = 0, eth = 0;
  oracle::element_end(r1, R, Lc, f.x, f.y, th0, ex, ey, eth);
  centre_of(ex, ey, eth, forwards, R, mx, my);
}

TEST(ElementTransitionEgg, EggIntoANestedCircle) {
  double px = 0, py = 0;
  point_beside(kTowards, 40.0, 2.0, px, py);
  const Foot f = foot_of(kTowards, px, py);
  const double R = 60.0, Lc = 30.0;
  for (const bool forwards : {true, false}) {
    double mx = 0, my = 0;
    centre_m(f, forwards, R, Lc, mx, my);
    // A circle of radius 30 inside, 27 from M (window 24.3 to 30), and one
    // of radius 120 around it, 50 from M (window 48.7 to 60).
    for (const auto& [dx, dy, cr] : {std::tuple{27.0, 0.0, 30.0}, std::tuple{0.0, -50.0, 120.0}}) {
      Out o;
      ASSERT_EQ(egg(kTowards, mx + dx, my + dy, cr, R, px, py, Lc, o), 0);
      const std::vector<double>& r = forwards ? o.r1 : o.r2;
      ASSERT_EQ(forwards ? o.s1 : o.s2, 0);
      expect_clothoid_1(r, f, forwards, true, R, 1e-6);
      expect_second_starts_on_circle(r, R, 1e-6);
      expect_ends_on_circle(r, mx + dx, my + dy, cr, 1e-6);
      const double rbig = std::max(R, cr), rsmall = std::min(R, cr);
      EXPECT_NEAR(r[21], rbig - rsmall, 1e-9);
      EXPECT_NEAR(r[22] / rbig, 0.40565651, 1e-6);
      EXPECT_NEAR(r[20], kLimitFactor * R * (1.0 - R / f.rho), 1e-6);
    }
  }
}

TEST(ElementTransitionEgg, FailuresWriteWhatTheyName) {
  double px = 0, py = 0;
  point_beside(kTowards, 40.0, 0.0, px, py);
  const Foot f = foot_of(kTowards, px, py);
  double mx = 0, my = 0;
  centre_m(f, true, 60.0, 30.0, mx, my);
  const double lmax = kLimitFactor * 60.0 * (1.0 - 60.0 / f.rho);
  {
    // Concentric: no egg; M, the limit and the window written.
    Out o;
    ASSERT_EQ(egg(kTowards, mx, my, 30.0, 60.0, px, py, 30.0, o), 0);
    EXPECT_EQ(o.s1, 5);
    EXPECT_NEAR(o.r1[14], mx, 1e-6);
    EXPECT_NEAR(o.r1[15], my, 1e-6);
    EXPECT_NEAR(o.r1[20], lmax, 1e-6);
    EXPECT_EQ(o.r1[21], 30.0);
    EXPECT_NEAR(o.r1[22], 60.0 * 0.40565651, 1e-5);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(o.r1[i], kUnset) << i;
    for (int i = 16; i < 20; ++i) EXPECT_EQ(o.r1[i], kUnset) << i;
  }
  {
    // A target radius that is not positive: no egg, window 0 and 0.
    Out o;
    ASSERT_EQ(egg(kTowards, mx, my, -30.0, 60.0, px, py, 30.0, o), 0);
    EXPECT_EQ(o.s1, 5);
    EXPECT_EQ(o.r1[21], 0.0);
    EXPECT_EQ(o.r1[22], 0.0);
  }
  {
    // Clothoid 1 too long: only its limit; the egg is not tried.
    Out o;
    ASSERT_EQ(egg(kTowards, mx + 27.0, my, 30.0, 60.0, px, py, 5000.0, o), 0);
    EXPECT_EQ(o.s1, 2);
    EXPECT_EQ(o.s2, 2);
    for (const auto* r : {&o.r1, &o.r2}) {
      for (int i = 0; i < 23; ++i) {
        if (i == 20) {
          EXPECT_NEAR((*r)[i], lmax, 1e-6);
        } else {
          EXPECT_EQ((*r)[i], kUnset) << i;
        }
      }
    }
  }
  {
    // P has no foot on the element.
    Out o;
    ASSERT_EQ(egg(kTowards, mx + 27.0, my, 30.0, 60.0, -50.0, 200.0, 30.0, o), 0);
    EXPECT_EQ(o.s1, 1);
    EXPECT_EQ(o.s2, 1);
    for (const double v : o.r1) EXPECT_EQ(v, kUnset);
  }
}

TEST(ElementTransitionEgg, ClothoidOfLengthZero) {
  // Below 0.1 the clothoid vanishes: M lies R from Q towards K, the limit
  // is still the one of the two radii and slot 3 is the length built.
  double px = 0, py = 0;
  point_beside(kTowards, 40.0, 0.0, px, py);
  const Foot f = foot_of(kTowards, px, py);
  const double ux = (f.kx - f.x) / f.rho, uy = (f.ky - f.y) / f.rho;
  const double mx = f.x + 60.0 * ux, my = f.y + 60.0 * uy;
  Out o;
  ASSERT_EQ(egg(kTowards, mx + 27.0, my, 30.0, 60.0, px, py, 0.05, o), 0);
  ASSERT_EQ(o.s1, 0);
  EXPECT_EQ(o.r1[2], 0.0);
  EXPECT_NEAR(o.r1[14], mx, 1e-6);
  EXPECT_NEAR(o.r1[15], my, 1e-6);
  EXPECT_NEAR(o.r1[16], f.x, 1e-6);
  EXPECT_NEAR(o.r1[17], f.y, 1e-6);
  EXPECT_NEAR(o.r1[20], kLimitFactor * 60.0 * (1.0 - 60.0 / f.rho), 1e-6);
  expect_ends_on_circle(o.r1, mx + 27.0, my, 30.0, 1e-6);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_element_element_transitions
