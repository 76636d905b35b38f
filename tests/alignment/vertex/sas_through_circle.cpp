// Clothoid-arc-clothoid through a given circle, against clothoids
// integrated from their definition (support/clothoid_oracle.hpp): clothoid
// 1 leaves the back tangent along it and ends on the circle with its centre
// of curvature at M, the arc runs LC along the circle, clothoid 2 leaves the
// circle there with the same heading and ends on the ahead tangent along
// it, and each shift is the circle's clearance from its tangent.
#include "alignment/vertex/sas_through_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/elements.hpp"
#include "alignment/vertex/figures.hpp"

namespace tarvik {
namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = 12345.0;

enum class Form { kInside, kUnchecked, kLoop };

struct Out {
  f64 r = kU, xa1 = kU, ya1 = kU, xa2 = kU, ya2 = kU, lc = kU, p1 = kU, p2 = kU;
  elem::Rec c1{kU, kU, kU, kU, kU, kU, kU}, c2{kU, kU, kU, kU, kU, kU, kU};
};

i32 call(Form form, const Figure& f, f64 R, f64 xm, f64 ym, Out& o) {
  auto* fn = form == Form::kInside      ? SAS_THROUGH_POINT
             : form == Form::kUnchecked ? SAS_THROUGH_POINT_P
                                        : SAS_THROUGH_POINT_S;
  o.r = R;
  return fn(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, o.r, xm, ym, o.xa1, o.ya1, o.xa2, o.ya2, o.lc,
            o.c1.r1, o.c1.r2, o.c1.l, o.c1.x, o.c1.y, o.c1.dx, o.c1.dy, o.p1, o.c2.r1, o.c2.r2,
            o.c2.l, o.c2.x, o.c2.y, o.c2.dx, o.c2.dy, o.p2);
}

// The centre inside the angle whose clearances from the back and the ahead
// tangent are q1 and q2.
void centre_at(const Figure& f, f64 q1, f64 q2, f64& xm, f64& ym) {
  const f64 la = std::hypot(f.xv - f.x1, f.yv - f.y1), lb = std::hypot(f.x2 - f.xv, f.y2 - f.yv);
  const f64 in = -fig::turn(f);  // +1: the inside is left of the lines
  const f64 nax = in * -(f.yv - f.y1) / la, nay = in * (f.xv - f.x1) / la;
  const f64 nbx = in * -(f.y2 - f.yv) / lb, nby = in * (f.x2 - f.xv) / lb;
  const f64 det = nax * nby - nay * nbx;
  xm = f.xv + (q1 * nby - q2 * nay) / det;
  ym = f.yv + (nax * q2 - nbx * q1) / det;
}

// The curve through the circle (M, R) checked piece by piece.
void expect_curve(Form form, const Figure& f, const Out& o, f64 R, f64 xm, f64 ym, i32 code) {
  const f64 tol = 1e-7 * (1.0 + R);
  const bool loop = form == Form::kLoop;
  const f64 sense = loop ? -fig::turn(f) : fig::turn(f);  // +1 the arc turns clockwise
  EXPECT_EQ(o.r, sense * R);
  const f64 h_back = fig::heading(f.xv - f.x1, f.yv - f.y1) + (loop ? kPi : 0.0);
  const f64 h_ahead = fig::heading(f.x2 - f.xv, f.y2 - f.yv) + (loop ? kPi : 0.0);
  const f64 d1 = std::fabs(fig::back_offset(f, xm, ym)),
            d2 = std::fabs(fig::ahead_offset(f, xm, ym));
  // Clothoid 1: from the back tangent along it onto the circle at A1.
  EXPECT_NEAR(fig::back_offset(f, o.c1.x, o.c1.y), 0.0, tol);
  EXPECT_NEAR(fig::angle_diff(fig::heading(o.c1.dx, o.c1.dy), h_back), 0.0, 1e-9);
  f64 tau1 = 0.0, ha1 = h_back;
  if (o.c1.l > 0.0) {
    const elem::Ends e = elem::ends(o.c1);
    EXPECT_NEAR(e.x1, o.xa1, tol);
    EXPECT_NEAR(e.y1, o.ya1, tol);
    EXPECT_NEAR(e.cx1, xm, tol);
    EXPECT_NEAR(e.cy1, ym, tol);
    EXPECT_NEAR(o.p1, d1 - R, tol);
    EXPECT_NEAR(o.p1, elem::shift_of(o.c1.l, R), tol);
    tau1 = o.c1.l / (2.0 * R);
    ha1 = e.th1;
  } else {
    EXPECT_NEAR(d1, R, 1e-5);  // a touching tangent: a point element
    EXPECT_EQ(o.c1.r1, 1e20);
    EXPECT_EQ(o.c1.r2, 1e20);
    EXPECT_NEAR(std::hypot(o.c1.dx, o.c1.dy), 10.0, 1e-12);
    EXPECT_EQ(o.p1, 0.0);
    EXPECT_EQ(o.xa1, o.c1.x);
    EXPECT_EQ(o.ya1, o.c1.y);
  }
  // The arc: A1 and A2 on the circle; from A1 the heading turns by LC / R.
  EXPECT_NEAR(std::hypot(o.xa1 - xm, o.ya1 - ym), R, tol);
  EXPECT_NEAR(std::hypot(o.xa2 - xm, o.ya2 - ym), R, tol);
  EXPECT_EQ(o.c2.x, o.xa2);
  EXPECT_EQ(o.c2.y, o.ya2);
  const f64 arc = o.lc / R;
  EXPECT_NEAR(fig::angle_diff(fig::heading(o.c2.dx, o.c2.dy), ha1 - sense * arc), 0.0, 1e-8);
  if (arc > 1e-9 && arc < 2.0 * kPi - 1e-9) {
    EXPECT_NEAR(fig::swept(xm, ym, o.xa1, o.ya1, o.xa2, o.ya2, sense), arc, 1e-8);
  }
  // Clothoid 2: leaves the circle and ends on the ahead tangent along it.
  f64 tau2 = 0.0;
  if (o.c2.l > 0.0) {
    const elem::Ends e = elem::ends(o.c2);
    EXPECT_NEAR(e.cx0, xm, tol);
    EXPECT_NEAR(e.cy0, ym, tol);
    EXPECT_NEAR(fig::ahead_offset(f, e.x1, e.y1), 0.0, tol);
    EXPECT_NEAR(fig::angle_diff(e.th1, h_ahead), 0.0, 1e-9);
    EXPECT_NEAR(o.p2, d2 - R, tol);
    EXPECT_NEAR(o.p2, elem::shift_of(o.c2.l, R), tol);
    EXPECT_EQ(o.c2.r2, 1e20);
    tau2 = o.c2.l / (2.0 * R);
  } else {
    EXPECT_NEAR(d2, R, 1e-5);
    EXPECT_EQ(o.c2.r1, 1e20);
    EXPECT_EQ(o.c2.r2, 1e20);  // a magnitude, whatever clothoid 1's sign
    EXPECT_NEAR(std::hypot(o.c2.dx, o.c2.dy), 10.0, 1e-12);
    EXPECT_NEAR(fig::angle_diff(fig::heading(o.c2.dx, o.c2.dy), h_ahead), 0.0, 1e-9);
    EXPECT_EQ(o.p2, 0.0);
  }
  if (!loop) {
    EXPECT_NEAR(tau1 + arc + tau2, kPi - fig::interior_angle(f), 1e-8);
  }
  // The status names the tangent points beyond their segments.
  auto outside = [](f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
    return (px < std::fmin(ax, bx) - 1e-3 || px > std::fmax(ax, bx) + 1e-3) ||
           (py < std::fmin(ay, by) - 1e-3 || py > std::fmax(ay, by) + 1e-3);
  };
  f64 t2x = o.xa2, t2y = o.ya2;
  if (o.c2.l > 0.0) {
    const elem::Ends e = elem::ends(o.c2);
    t2x = e.x1;
    t2y = e.y1;
  }
  EXPECT_EQ(code, (outside(f.x1, f.y1, f.xv, f.yv, o.c1.x, o.c1.y) ? 1 : 0) +
                      (outside(f.xv, f.yv, f.x2, f.y2, t2x, t2y) ? 2 : 0));
}

TEST(SasThroughCircle, EveryFigureAndForm) {
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      const f64 half = (kPi - fig::interior_angle(f)) / 2.0;
      for (const f64 R : {40.0, 300.0}) {
        // Shifts as fractions of the one whose clothoid would take half the
        // deflection (about R tau^2 / 6).
        const f64 p = R * half * half / 6.0;
        const struct {
          f64 a, b;
        } fractions[] = {{0.5, 0.5}, {0.2, 0.9}, {0.0, 0.6}, {0.7, 0.0}, {0.0, 0.0}};
        for (const auto& q : fractions) {
          SCOPED_TRACE(q.a);
          SCOPED_TRACE(q.b);
          f64 xm = 0.0, ym = 0.0;
          centre_at(f, R + q.a * p, R + q.b * p, xm, ym);
          for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
            Out o;
            const i32 code = call(form, f, R, xm, ym, o);
            ASSERT_LE(code, 3) << static_cast<int>(form);
            expect_curve(form, f, o, R, xm, ym, code);
          }
        }
      }
    }
  }
}

// The circle touching both tangents of the right angle: the plain arc, with
// point elements at the touching points.
TEST(SasThroughCircle, TouchingBothTangents) {
  const Figure f = fig::right_angle();
  Out o;
  ASSERT_EQ(call(Form::kInside, f, 50.0, 50.0, -50.0, o), 0);
  EXPECT_EQ(o.r, 50.0);
  EXPECT_NEAR(o.xa1, 50.0, 1e-12);
  EXPECT_NEAR(o.ya1, 0.0, 1e-12);
  EXPECT_NEAR(o.xa2, 100.0, 1e-12);
  EXPECT_NEAR(o.ya2, -50.0, 1e-12);
  EXPECT_NEAR(o.lc, 25.0 * kPi, 1e-12);
  EXPECT_EQ(o.c1.l, 0.0);
  EXPECT_EQ(o.c2.l, 0.0);
  EXPECT_EQ(o.p1, 0.0);
  EXPECT_EQ(o.p2, 0.0);
  EXPECT_EQ(o.c1.dx, 10.0);  // along the travel, 10 long
  EXPECT_EQ(o.c2.dy, -10.0);
  expect_curve(Form::kInside, f, o, 50.0, 50.0, -50.0, 0);
  Out s;
  ASSERT_EQ(call(Form::kLoop, f, 50.0, 50.0, -50.0, s), 0);
  EXPECT_EQ(s.r, -50.0);
  EXPECT_NEAR(s.lc, 75.0 * kPi, 1e-9);  // the loop's way round
  expect_curve(Form::kLoop, f, s, 50.0, 50.0, -50.0, 0);
  // Run backwards (counter-clockwise): R = -50, LC positive.
  Out b;
  ASSERT_EQ(call(Form::kInside, fig::reversed(f), 50.0, 50.0, -50.0, b), 0);
  EXPECT_EQ(b.r, -50.0);
  EXPECT_NEAR(b.lc, 25.0 * kPi, 1e-12);
}

// Touching one tangent only; a distance within 1e-5 of R counts as touching.
TEST(SasThroughCircle, TouchingOneTangent) {
  for (const Figure& f : {fig::figures()[4], fig::figures()[5]}) {  // 90 degrees, both senses
    SCOPED_TRACE(f.name);
    for (const f64 miss : {0.0, 5e-6, -5e-6}) {
      f64 xm = 0.0, ym = 0.0;
      centre_at(f, 60.0 + 6.0, 60.0 + miss, xm, ym);
      Out o;
      const i32 code = call(Form::kInside, f, 60.0, xm, ym, o);
      ASSERT_LE(code, 3);
      EXPECT_EQ(o.c2.l, 0.0);
      EXPECT_GT(o.c1.l, 0.0);
      EXPECT_EQ(o.c1.r1, fig::turn(f) * 1e20);
      EXPECT_EQ(o.c2.r2, 1e20);
      EXPECT_EQ(o.p2, 0.0);
      if (miss == 0.0) expect_curve(Form::kInside, f, o, 60.0, xm, ym, code);
    }
  }
}

TEST(SasThroughCircle, Codes) {
  const Figure f = fig::right_angle();
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    f64 R, xm, ym;
    i32 code;
  };
  const Case cases[] = {
      {"cuts the back tangent", 50.0, 40.0, -49.99, 6},
      {"cuts the ahead tangent", 50.0, 50.01, -60.0, 6},
      {"beyond the back tangent", 50.0, 40.0, 60.0, 6},
      {"beyond the ahead tangent", 20.0, 130.0, -40.0, 6},
      {"far from both: no clothoid", 10.0, -2000.0, -2100.0, 4},
      {"radius 0", 0.0, 50.0, -50.0, 7},
      {"centre not a number", 50.0, nan, -50.0, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
      Out o;
      EXPECT_EQ(call(form, f, c.R, c.xm, c.ym, o), c.code);
      EXPECT_EQ(o.r, c.R);
      EXPECT_EQ(o.xa1, kU);
      EXPECT_EQ(o.c1.r1, kU);
      EXPECT_EQ(o.p1, kU);
    }
  }
  Out o;
  EXPECT_EQ(call(Form::kInside, {0, 0, 100, 0, 200, 0, "straight on"}, 50.0, 50.0, -50.0, o),
            vtx::kNoAngle);
  // Clothoids turning more than the deflection overlap: 5 from the inside
  // form only; the others build them.
  f64 xm = 0.0, ym = 0.0;
  centre_at(f, 15.0, 15.0, xm, ym);
  EXPECT_EQ(call(Form::kInside, f, 10.0, xm, ym, o), 5);
  EXPECT_EQ(o.xa1, kU);
  Out p;
  EXPECT_LE(call(Form::kUnchecked, f, 10.0, xm, ym, p), 3);
  EXPECT_GT(p.c1.l / 20.0 + p.c2.l / 20.0, kPi / 2);
}

// The unchecked form takes the radius's magnitude like the others: a
// negative R builds the same curve.
TEST(SasThroughCircle, NegativeRadius) {
  const Figure f = fig::figures()[3];
  f64 xm = 0.0, ym = 0.0;
  centre_at(f, 52.0, 55.0, xm, ym);
  for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
    Out a, b;
    ASSERT_LE(call(form, f, 50.0, xm, ym, a), 3);
    ASSERT_LE(call(form, f, -50.0, xm, ym, b), 3);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.c2.r1, b.c2.r1);
    EXPECT_EQ(a.xa2, b.xa2);
    EXPECT_EQ(a.lc, b.lc);
  }
}

}  // namespace
}  // namespace tarvik
