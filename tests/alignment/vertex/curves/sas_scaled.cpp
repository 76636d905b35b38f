// Scaled clothoid-arc-clothoid from a tangent point: the curve keeps the
// proportions L1 : R : L2, has the given tangent point, and is checked
// piece by piece against clothoids integrated from their definition
// (sas_check.hpp).
#include "alignment/vertex/curves/sas_scaled.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/figures.hpp"
#include "alignment/vertex/sas_check.hpp"

namespace tarvik::test_alignment_vertex_curves_sas_scaled {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = 12345.0;

enum class Form { kInside, kUnchecked, kLoop };

struct Out {
  f64 xc = kU, yc = kU, xa1 = kU, ya1 = kU, xa2 = kU, ya2 = kU, lc = kU, rf = kU, p1 = kU, p2 = kU;
  elem::Rec c1{kU, kU, kU, kU, kU, kU, kU}, c2{kU, kU, kU, kU, kU, kU, kU};
};

i32 call(Form form, bool from_start, const Figure& f, f64 xt, f64 yt, f64 L1, f64 L2, f64 R,
         Out& o) {
  using Fn = decltype(&SAS_SCALED_FROM_START);
  const Fn fns[2][3] = {{SAS_SCALED_TO_END, SAS_SCALED_TO_END_P, SAS_SCALED_TO_END_S},
                        {SAS_SCALED_FROM_START, SAS_SCALED_FROM_START_P, SAS_SCALED_FROM_START_S}};
  return fns[from_start ? 1 : 0][static_cast<int>(form)](
      f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, xt, yt, L1, L2, R, o.xc, o.yc, o.xa1, o.ya1, o.xa2, o.ya2,
      o.lc, o.rf, o.c1.r1, o.c1.r2, o.c1.l, o.c1.x, o.c1.y, o.c1.dx, o.c1.dy, o.p1, o.c2.r1,
      o.c2.r2, o.c2.l, o.c2.x, o.c2.y, o.c2.dx, o.c2.dy, o.p2);
}

// The point t from V on the back (back = true) or ahead tangent.
void on_tangent(const Figure& f, bool back, f64 t, f64& x, f64& y) {
  const f64 px = back ? f.x1 : f.x2, py = back ? f.y1 : f.y2;
  const f64 l = std::hypot(px - f.xv, py - f.yv);
  x = f.xv + t * (px - f.xv) / l;
  y = f.yv + t * (py - f.yv) / l;
}

// The fitted curve: the proportions, the given tangent point, the pieces.
void expect_scaled(Form form, bool from_start, const Figure& f, const Out& o, f64 xt, f64 yt,
                   f64 L1, f64 L2, f64 R, i32 code) {
  const f64 rf = std::fabs(o.rf);
  const f64 tol = 1e-8 * (1.0 + rf);
  EXPECT_NEAR(o.c1.l, rf * L1 / R, tol);
  EXPECT_NEAR(o.c2.l, rf * L2 / R, tol);
  const sas::Curve c{o.rf, o.xc, o.yc, o.xa1, o.ya1, o.xa2, o.ya2, o.lc, o.p1, o.p2, o.c1, o.c2};
  f64 t2x = 0.0, t2y = 0.0;
  // Overlapping clothoids (the unchecked form beyond the deflection) make
  // no curve to follow; the model's map keeps headings to about 1e-9.
  if (form == Form::kUnchecked && L1 + L2 > 2.0 * R * (kPi - fig::interior_angle(f))) return;
  sas::expect_curve(form == Form::kLoop, f, c, rf, o.xc, o.yc, t2x, t2y, 1e-8);
  if (from_start) {
    EXPECT_EQ(o.c1.x, xt);
    EXPECT_EQ(o.c1.y, yt);
    EXPECT_EQ(code, sas::outside(f.xv, f.yv, f.x2, f.y2, t2x, t2y) ? 2 : 0);
  } else {
    EXPECT_NEAR(t2x, xt, tol);
    EXPECT_NEAR(t2y, yt, tol);
    EXPECT_EQ(code, sas::outside(f.x1, f.y1, f.xv, f.yv, o.c1.x, o.c1.y) ? 1 : 0);
  }
  if (form != Form::kUnchecked) {
    for (const elem::Rec* r : {&o.c1, &o.c2}) {
      EXPECT_TRUE(std::fabs(r->r1) < 999990.0 || std::fabs(r->r1) == 1e20);
      EXPECT_TRUE(std::fabs(r->r2) < 999990.0 || r->r2 == 1e20);
    }
  }
}

// Whether the curve of the proportions at the radius 10 (the routines of
// the given form at a vertex) has its tangent point on the side of V where
// (xt, yt) lies.
bool same_side(Form form, bool from_start, const Figure& f, f64 xt, f64 yt, f64 L1, f64 L2, f64 R) {
  auto* fn = form == Form::kInside      ? SAS_BY_LENGTHS
             : form == Form::kUnchecked ? SAS_BY_LENGTHS_P
                                        : SAS_BY_LENGTHS_S;
  Out o;
  f64 r = 10.0;
  if (fn(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, 10.0 * L1 / R, 10.0 * L2 / R, r, o.xc, o.yc, o.xa1,
         o.ya1, o.xa2, o.ya2, o.lc, o.c1.r1, o.c1.r2, o.c1.l, o.c1.x, o.c1.y, o.c1.dx, o.c1.dy,
         o.p1, o.c2.r1, o.c2.r2, o.c2.l, o.c2.x, o.c2.y, o.c2.dx, o.c2.dy, o.p2) > 3) {
    return false;
  }
  f64 px = o.c1.x, py = o.c1.y;
  if (!from_start) {
    const elem::Ends e = elem::ends(o.c2);
    px = e.x1;
    py = e.y1;
  }
  return (px - f.xv) * (xt - f.xv) + (py - f.yv) * (yt - f.yv) > 0.0;
}

TEST(SasScaled, EveryFigureFormAndEnd) {
  const struct {
    f64 L1, L2, R;
  } proportions[] = {{60.0, 40.0, 100.0}, {0.0, 0.0, 100.0}, {50.0, 0.0, 80.0}, {0.0, 30.0, 80.0}};
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      const f64 defl = kPi - fig::interior_angle(f);
      for (const auto& p : proportions) {
        SCOPED_TRACE(p.L1);
        SCOPED_TRACE(p.L2);
        for (const bool from_start : {true, false}) {
          for (const f64 t : {150.0, 600.0}) {
            f64 xt = 0.0, yt = 0.0;
            on_tangent(f, from_start, t, xt, yt);
            for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
              Out o;
              const i32 code = call(form, from_start, f, xt, yt, p.L1, p.L2, p.R, o);
              if (form == Form::kInside && p.L1 + p.L2 > 2.0 * p.R * defl) {
                EXPECT_EQ(code, 5);  // the model does not fit the deflection
                EXPECT_EQ(o.rf, kU);
                continue;
              }
              if (code == vtx::kBadSize) {
                // Only when the curve of these proportions has its tangent
                // point on the other side of V (a loop whose clothoids are
                // long for the deflection): no scaling puts it on the point.
                EXPECT_FALSE(same_side(form, from_start, f, xt, yt, p.L1, p.L2, p.R));
                continue;
              }
              ASSERT_LE(code, 3) << static_cast<int>(form);
              expect_scaled(form, from_start, f, o, xt, yt, p.L1, p.L2, p.R, code);
            }
          }
        }
      }
    }
  }
}

// Without clothoids: the arc through T1 with RF = |V T1| tan(e/2). Doubling
// the distance doubles every length.
TEST(SasScaled, PlainArcAndScaling) {
  const Figure f = fig::figures()[3];  // 60 degrees, counter-clockwise
  f64 xt = 0.0, yt = 0.0;
  on_tangent(f, true, 200.0, xt, yt);
  Out a;
  ASSERT_EQ(call(Form::kInside, true, f, xt, yt, 0.0, 0.0, 1.0, a), 0);
  const f64 e = fig::interior_angle(f);
  EXPECT_NEAR(a.rf, fig::turn(f) * 200.0 * std::tan(e / 2.0), 1e-9);
  Out b, c;
  ASSERT_EQ(call(Form::kInside, true, f, xt, yt, 30.0, 45.0, 100.0, b), 0);
  on_tangent(f, true, 400.0, xt, yt);
  ASSERT_LE(call(Form::kInside, true, f, xt, yt, 30.0, 45.0, 100.0, c), 2);
  EXPECT_NEAR(c.rf, 2.0 * b.rf, 1e-9);
  EXPECT_NEAR(c.c1.l, 2.0 * b.c1.l, 1e-9);
  EXPECT_NEAR(c.c2.l, 2.0 * b.c2.l, 1e-9);
  EXPECT_NEAR(c.p1, 2.0 * b.p1, 1e-9);
  EXPECT_NEAR(c.p2, 2.0 * b.p2, 1e-9);
  EXPECT_NEAR(c.lc, 2.0 * b.lc, 1e-9);
  EXPECT_NEAR(c.c1.l / c.rf, 0.3 * fig::turn(f), 1e-12);
}

// A point far out puts the other tangent point beyond its segment.
TEST(SasScaled, OtherTangentPointBeyondItsSegment) {
  const Figure f = fig::right_angle();
  Out o;
  EXPECT_EQ(call(Form::kInside, true, f, -300.0, 0.0, 20.0, 20.0, 100.0, o), 2);
  expect_scaled(Form::kInside, true, f, o, -300.0, 0.0, 20.0, 20.0, 100.0, 2);
  Out p;
  EXPECT_EQ(call(Form::kInside, false, f, 100.0, -400.0, 20.0, 20.0, 100.0, p), 1);
  expect_scaled(Form::kInside, false, f, p, 100.0, -400.0, 20.0, 20.0, 100.0, 1);
}

// A deflection of 2e-5 rad: the model's chord and the tangents differ in
// slope by less than the slope-form meet tells apart.
TEST(SasScaled, NearlyStraightVertex) {
  const f64 d = 2e-5;
  const Figure f{-1000.0, 0.0, 0.0, 0.0, 1000.0 * std::cos(d), -1000.0 * std::sin(d), "flat"};
  for (const bool from_start : {true, false}) {
    f64 xt = 0.0, yt = 0.0;
    on_tangent(f, from_start, 300.0, xt, yt);
    Out o;
    ASSERT_EQ(call(Form::kUnchecked, from_start, f, xt, yt, 0.0, 0.0, 1.0, o), 0);
    // The model's tangent points lie 1e-4 from V: the scaling by 3e6 keeps
    // some 7 digits.
    EXPECT_NEAR(std::fabs(o.rf), 300.0 / std::tan(d / 2.0), 1e-6 * std::fabs(o.rf));
    EXPECT_NEAR(std::hypot(o.xa2, o.ya2), 300.0, 1e-3);  // T2 300 from V too
    EXPECT_NEAR(std::hypot(o.xa1, o.ya1), 300.0, 1e-3);
  }
}

TEST(SasScaled, Codes) {
  const Figure f = fig::right_angle();
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    Form form;
    f64 xt, yt, L1, L2, R;
    i32 code;
  };
  const Case cases[] = {
      {"L1 = 6.4 R: no fit", Form::kInside, 50, 0, 640, 0, 100, 5},
      {"L1 = 6.4 R: no clothoid", Form::kUnchecked, 50, 0, 640, 0, 100, 4},
      {"L2 = 6.4 R in the loop", Form::kLoop, 50, 0, 0, 640, 100, 4},
      {"R = 0", Form::kInside, 50, 0, 10, 10, 0, 7},
      {"R = 0 and no clothoids", Form::kUnchecked, 50, 0, 0, 0, 0, 7},
      {"a ratio below 0", Form::kLoop, 50, 0, -10, 10, 100, 7},
      {"the point at V", Form::kInside, 100, 0, 10, 10, 100, 7},
      {"beyond V", Form::kInside, 150, 0, 10, 10, 100, 7},
      {"not a number", Form::kUnchecked, nan, 0, 10, 10, 100, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Out o;
    EXPECT_EQ(call(c.form, true, f, c.xt, c.yt, c.L1, c.L2, c.R, o), c.code);
    EXPECT_EQ(o.rf, kU);
    EXPECT_EQ(o.c1.x, kU);
  }
  Out o;
  EXPECT_EQ(call(Form::kInside, true, {0, 0, 100, 0, 200, 0, "straight"}, 50, 0, 10, 10, 100, o),
            vtx::kNoAngle);
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_sas_scaled
