// Clothoid-arc-clothoid through a given circle, against clothoids
// integrated from their definition (support/clothoid_oracle.hpp): clothoid
// 1 leaves the back tangent along it and ends on the circle with its centre
// of curvature at M, the arc runs LC along the circle, clothoid 2 leaves the
// circle there with the same heading and ends on the ahead tangent along
// it, and each shift is the circle's clearance from its tangent.
#include "alignment/vertex/curves/sas_through_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/figures.hpp"
#include "alignment/vertex/sas_check.hpp"

namespace tarvik::test_alignment_vertex_curves_sas_through_circle {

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

// The curve through the circle (M, R): the pieces, the point elements of
// touching tangents and the status.
void expect_curve(Form form, const Figure& f, const Out& o, f64 R, f64 xm, f64 ym, i32 code) {
  const sas::Curve c{o.r, xm, ym, o.xa1, o.ya1, o.xa2, o.ya2, o.lc, o.p1, o.p2, o.c1, o.c2};
  f64 t2x = 0.0, t2y = 0.0;
  sas::expect_curve(form == Form::kLoop, f, c, R, xm, ym, t2x, t2y);
  for (const elem::Rec* r : {&o.c1, &o.c2}) {
    if (r->l > 0.0) continue;
    EXPECT_EQ(r->r1, 1e20);
    EXPECT_EQ(r->r2, 1e20);  // a magnitude, whatever clothoid 1's sign
    EXPECT_NEAR(std::hypot(r->dx, r->dy), 10.0, 1e-12);
  }
  if (o.c2.l > 0.0) {
    EXPECT_EQ(o.c2.r2, 1e20);
  }
  EXPECT_EQ(code, (sas::outside(f.x1, f.y1, f.xv, f.yv, o.c1.x, o.c1.y) ? 1 : 0) +
                      (sas::outside(f.xv, f.yv, f.x2, f.y2, t2x, t2y) ? 2 : 0));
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

}  // namespace tarvik::test_alignment_vertex_curves_sas_through_circle
