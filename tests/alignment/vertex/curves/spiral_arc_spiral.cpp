// Clothoid-arc-clothoid at a vertex, against clothoids integrated
// numerically (support/clothoid_oracle.hpp): clothoid 1 leaves the back
// tangent along it and turns from 0 to 1/R, the arc of radius R about C
// joins both clothoids with equal position, heading and curvature at A1 and
// A2, clothoid 2 ends on the ahead tangent along it, the shifts are those of
// the Fresnel integrals and the arc's angle is the deflection less both
// clothoids' tangent angles. The loop turns the other way, through pi + e.
#include "alignment/vertex/curves/spiral_arc_spiral.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "alignment/vertex/figures.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_vertex_curves_spiral_arc_spiral {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write

enum class Form { kInside, kUnchecked, kLoop };

struct Curve {
  f64 r = kU, xc = kU, yc = kU, xa1 = kU, ya1 = kU, xa2 = kU, ya2 = kU, lc = kU;
  f64 c1[7] = {kU, kU, kU, kU, kU, kU, kU};
  f64 p1 = kU;
  f64 c2[7] = {kU, kU, kU, kU, kU, kU, kU};
  f64 p2 = kU;
  bool untouched() const {
    for (const f64 v : c1)
      if (v != kU) return false;
    for (const f64 v : c2)
      if (v != kU) return false;
    return xc == kU && yc == kU && xa1 == kU && ya1 == kU && xa2 == kU && ya2 == kU && lc == kU &&
           p1 == kU && p2 == kU;
  }
};

i32 run(Form form, const Figure& f, f64 L1, f64 L2, f64 R, Curve& c) {
  c.r = R;
  auto* routine = form == Form::kInside      ? &SAS_BY_LENGTHS
                  : form == Form::kUnchecked ? &SAS_BY_LENGTHS_P
                                             : &SAS_BY_LENGTHS_S;
  return routine(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, L1, L2, c.r, c.xc, c.yc, c.xa1, c.ya1, c.xa2,
                 c.ya2, c.lc, c.c1[0], c.c1[1], c.c1[2], c.c1[3], c.c1[4], c.c1[5], c.c1[6], c.p1,
                 c.c2[0], c.c2[1], c.c2[2], c.c2[3], c.c2[4], c.c2[5], c.c2[6], c.p2);
}

// Shift of the circle at the end of a clothoid of length L from a straight
// into radius R: y(L) + R cos(tau) - R.
f64 fresnel_shift(f64 L, f64 R) {
  f64 x = 0.0, y = 0.0;
  oracle::clothoid_xy(std::sqrt(L * R), L, x, y);
  return y + R * std::cos(L / (2.0 * R)) - R;
}

// The curve of lengths L1, L2 (0 or at least 0.1) and radius |R|, checked by
// integrating both clothoids from where they start. The loop leaves the back
// tangent away from V and joins the ahead tangent towards V.
void expect_curve(const Figure& f, const Curve& c, f64 L1, f64 L2, f64 R, bool loop) {
  const f64 ar = std::fabs(R);
  const f64 tol = 1e-8 * (1.0 + ar);
  const f64 sense = loop ? -fig::turn(f) : fig::turn(f);  // the arc's turn, > 0 clockwise
  const f64 tau1 = L1 / (2.0 * ar), tau2 = L2 / (2.0 * ar);
  const f64 e = fig::interior_angle(f);
  EXPECT_EQ(c.r, sense * ar);
  EXPECT_EQ(c.c1[0], sense * 1e20);
  EXPECT_EQ(c.c1[1], ar);
  EXPECT_NEAR(c.c1[2], L1, 1e-12 * (1.0 + L1));
  EXPECT_EQ(c.c2[0], sense * ar);
  EXPECT_EQ(c.c2[1], 1e20);
  EXPECT_NEAR(c.c2[2], L2, 1e-12 * (1.0 + L2));
  // Clothoid 1 from T1 on the back tangent, along it.
  const f64 hb =
      loop ? fig::heading(f.x1 - f.xv, f.y1 - f.yv) : fig::heading(f.xv - f.x1, f.yv - f.y1);
  EXPECT_NEAR(fig::back_offset(f, c.c1[3], c.c1[4]), 0.0, tol);
  EXPECT_NEAR(fig::angle_diff(fig::heading(c.c1[5], c.c1[6]), hb), 0.0, 1e-10);
  f64 a1x = c.c1[3], a1y = c.c1[4], h1 = hb;
  if (L1 > 0.0) oracle::element_end(c.c1[0], c.c1[1], L1, c.c1[3], c.c1[4], hb, a1x, a1y, h1);
  EXPECT_NEAR(c.xa1, a1x, tol);
  EXPECT_NEAR(c.ya1, a1y, tol);
  EXPECT_NEAR(fig::angle_diff(h1, hb), -sense * tau1, 1e-10);
  // The arc about C continues it at A1 (radius |R| across the heading) and
  // hands over to clothoid 2 at A2 the same way.
  EXPECT_NEAR(c.xc, a1x + sense * ar * std::sin(h1), tol);
  EXPECT_NEAR(c.yc, a1y - sense * ar * std::cos(h1), tol);
  const f64 h2 = fig::heading(c.c2[5], c.c2[6]);
  EXPECT_NEAR(c.xc, c.c2[3] + sense * ar * std::sin(h2), tol);
  EXPECT_NEAR(c.yc, c.c2[4] - sense * ar * std::cos(h2), tol);
  EXPECT_EQ(c.c2[3], c.xa2);
  EXPECT_EQ(c.c2[4], c.ya2);
  // Clothoid 2 from A2 ends on the ahead tangent, along it.
  f64 t2x = c.xa2, t2y = c.ya2, he = h2;
  if (L2 > 0.0) oracle::element_end(c.c2[0], c.c2[1], L2, c.xa2, c.ya2, h2, t2x, t2y, he);
  const f64 ha =
      loop ? fig::heading(f.xv - f.x2, f.yv - f.y2) : fig::heading(f.x2 - f.xv, f.y2 - f.yv);
  EXPECT_NEAR(fig::ahead_offset(f, t2x, t2y), 0.0, tol);
  EXPECT_NEAR(fig::angle_diff(he, ha), 0.0, 1e-10);
  EXPECT_NEAR(fig::angle_diff(he, h2), -sense * tau2, 1e-10);
  // The arc turns through the deflection (the rest of the circle for the
  // loop) less both clothoids' tangent angles.
  const f64 arc = (loop ? kPi + e : kPi - e) - tau1 - tau2;
  const f64 turned = fig::swept(c.xc, c.yc, a1x, a1y, c.xa2, c.ya2, sense);
  EXPECT_NEAR(std::remainder(turned - arc, 2.0 * kPi), 0.0, 1e-9);
  EXPECT_NEAR(c.lc, ar * arc, tol);
  // The shifts: the circle's distance from each tangent less |R|, as the
  // Fresnel integrals give them.
  if (L1 > 0.0) {
    EXPECT_NEAR(c.p1, std::fabs(fig::back_offset(f, c.xc, c.yc)) - ar, tol);
    EXPECT_NEAR(c.p1, fresnel_shift(L1, ar), tol);
  } else {
    EXPECT_EQ(c.p1, kU);
    EXPECT_NEAR(std::fabs(fig::back_offset(f, c.xc, c.yc)), ar, tol);
  }
  if (L2 > 0.0) {
    EXPECT_NEAR(c.p2, std::fabs(fig::ahead_offset(f, c.xc, c.yc)) - ar, tol);
    EXPECT_NEAR(c.p2, fresnel_shift(L2, ar), tol);
  } else {
    EXPECT_EQ(c.p2, kU);
    EXPECT_NEAR(std::fabs(fig::ahead_offset(f, c.xc, c.yc)), ar, tol);
  }
}

// With no clothoids the curve is the arc touching both tangents, the short
// way inside the angle or the rest of the circle for the loop.
TEST(SpiralArcSpiral, WorkedRightAngle) {
  const Figure f = fig::right_angle();
  Curve c;
  EXPECT_EQ(run(Form::kInside, f, 0.0, 0.0, 50.0, c), 0);
  EXPECT_EQ(c.r, 50.0);
  const f64 want[] = {50, -50, 50, 0, 100, -50, 25 * kPi};
  const f64 got[] = {c.xc, c.yc, c.xa1, c.ya1, c.xa2, c.ya2, c.lc};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  const f64 rec1[] = {1e20, 50, 0, 50, 0, 100, 0};
  const f64 rec2[] = {50, 1e20, 0, 100, -50, 0, -50};
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(c.c1[i], rec1[i], 1e-9) << i;
    EXPECT_NEAR(c.c2[i], rec2[i], 1e-9) << i;
  }
  EXPECT_EQ(c.p1, kU);
  EXPECT_EQ(c.p2, kU);
  expect_curve(f, c, 0.0, 0.0, 50.0, false);

  Curve s;
  EXPECT_EQ(run(Form::kLoop, f, 0.0, 0.0, 50.0, s), 0);
  EXPECT_EQ(s.r, -50.0);
  const f64 loop[] = {50, -50, 50, 0, 100, -50, 75 * kPi};
  const f64 lgot[] = {s.xc, s.yc, s.xa1, s.ya1, s.xa2, s.ya2, s.lc};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(lgot[i], loop[i], 1e-9) << i;
  EXPECT_NEAR(s.c1[5], -100.0, 1e-9);
  EXPECT_NEAR(s.c2[6], 50.0, 1e-9);
  expect_curve(f, s, 0.0, 0.0, 50.0, true);
  // Run backwards the vertex turns counter-clockwise.
  Curve b;
  EXPECT_EQ(run(Form::kInside, fig::reversed(f), 0.0, 0.0, 50.0, b), 0);
  EXPECT_EQ(b.r, -50.0);
  EXPECT_EQ(b.c2[0], -50.0);
  expect_curve(fig::reversed(f), b, 0.0, 0.0, 50.0, false);
}

struct Lengths {
  f64 l1, l2;  // in units of R
};

TEST(SpiralArcSpiral, FitsEveryFigure) {
  const Lengths lengths[] = {{0.0, 0.0}, {0.12, 0.0}, {0.0, 0.2}, {0.1, 0.2}, {0.25, 0.05}};
  const f64 R = 80.0;
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      for (const Lengths& l : lengths) {
        SCOPED_TRACE(f.name + " L1 " + std::to_string(l.l1) + " L2 " + std::to_string(l.l2));
        const f64 L1 = l.l1 * R, L2 = l.l2 * R;
        Curve c, p, s;
        ASSERT_LE(run(Form::kInside, f, L1, L2, R, c), 3);
        expect_curve(f, c, L1, L2, R, false);
        ASSERT_LE(run(Form::kUnchecked, f, L1, L2, R, p), 3);
        expect_curve(f, p, L1, L2, R, false);
        ASSERT_LE(run(Form::kLoop, f, L1, L2, R, s), 3);
        expect_curve(f, s, L1, L2, R, true);
        // The curve of the mapped figure is the mapped curve.
        Curve c0;
        ASSERT_LE(run(Form::kInside, base, L1, L2, R, c0), 3);
        const fig::Point mc = m.pt(c0.xc, c0.yc), t1 = m.pt(c0.c1[3], c0.c1[4]),
                         a2 = m.pt(c0.xa2, c0.ya2);
        EXPECT_NEAR(c.xc, mc.x, 1e-8 * R);
        EXPECT_NEAR(c.yc, mc.y, 1e-8 * R);
        EXPECT_NEAR(c.c1[3], t1.x, 1e-8 * R);
        EXPECT_NEAR(c.c1[4], t1.y, 1e-8 * R);
        EXPECT_NEAR(c.xa2, a2.x, 1e-8 * R);
        EXPECT_NEAR(c.ya2, a2.y, 1e-8 * R);
        EXPECT_EQ(c.r, m.sense(c0.r));
      }
    }
  }
}

// Two clothoids filling the whole deflection pass the strict length test,
// with an arc of length 0; anything longer does not fit. The unchecked form
// builds the longer one all the same, its arc running against the turn.
TEST(SpiralArcSpiral, LengthTest) {
  const Figure f = fig::right_angle();  // W = 2 R (pi - e) = 50 pi at R = 50
  Curve c;
  ASSERT_LE(run(Form::kInside, f, 25 * kPi, 25 * kPi, 50.0, c), 3);
  expect_curve(f, c, 25 * kPi, 25 * kPi, 50.0, false);
  EXPECT_EQ(c.lc, 0.0);
  Curve d;
  EXPECT_EQ(run(Form::kInside, f, 25 * kPi, 25 * kPi + 0.01, 50.0, d), 5);
  EXPECT_TRUE(d.untouched());
  // Each clothoid 10 longer on the unchecked form: together they turn
  // 20 / (2 R) = 0.2 rad past the deflection, and the arc runs that far back
  // from A1 to A2.
  Curve p;
  const f64 L = 25 * kPi + 10.0;
  ASSERT_LE(run(Form::kUnchecked, f, L, L, 50.0, p), 3);
  EXPECT_NEAR(fig::swept(p.xc, p.yc, p.xa2, p.ya2, p.xa1, p.ya1, 1.0), 0.2, 1e-9);
  EXPECT_NEAR(p.lc, 10.0, 1e-8);
  EXPECT_NEAR(fig::back_offset(f, p.c1[3], p.c1[4]), 0.0, 1e-9);
}

// A negative radius fails the length test of the ordinary form; the others
// build the curve of |R| with a positive arc length.
TEST(SpiralArcSpiral, NegativeRadius) {
  const Figure f = fig::figures()[4];
  Curve c;
  EXPECT_EQ(run(Form::kInside, f, 10.0, 20.0, -80.0, c), 5);
  EXPECT_TRUE(c.untouched());
  for (const Form form : {Form::kUnchecked, Form::kLoop}) {
    Curve n, p;
    ASSERT_LE(run(form, f, 10.0, 20.0, -80.0, n), 3);
    ASSERT_LE(run(form, f, 10.0, 20.0, 80.0, p), 3);
    EXPECT_GT(n.lc, 0.0);
    expect_curve(f, n, 10.0, 20.0, -80.0, form == Form::kLoop);
  }
}

// A clothoid turning too far: the ordinary form fails its length test first
// (5), the others cannot build it (4). Nothing is written.
TEST(SpiralArcSpiral, ClothoidTooLong) {
  const Figure f = fig::right_angle();
  const f64 R = 50.0, L = 6.4 * R;
  const struct { f64 l1, l2; } cases[] = {{L, 0.0}, {0.0, L}, {L, 10.0}, {10.0, L}};
  for (const auto& k : cases) {
    Curve c, p, s;
    EXPECT_EQ(run(Form::kInside, f, k.l1, k.l2, R, c), 5);
    EXPECT_EQ(run(Form::kUnchecked, f, k.l1, k.l2, R, p), 4);
    EXPECT_EQ(run(Form::kLoop, f, k.l1, k.l2, R, s), 4);
    EXPECT_TRUE(c.untouched());
    EXPECT_TRUE(p.untouched());
    EXPECT_TRUE(s.untouched());
  }
}

// A clothoid shorter than 0.1 is laid with length 0 and a start radius of
// 1e9, which the ordinary form writes as 1e20; its shift is written as 0.
TEST(SpiralArcSpiral, ShortClothoidIsAZeroLengthElement) {
  const Figure f = fig::right_angle();
  Curve c, p;
  ASSERT_EQ(run(Form::kInside, f, 0.05, 0.0, 50.0, c), 0);
  ASSERT_EQ(run(Form::kUnchecked, f, 0.05, 0.0, 50.0, p), 0);
  EXPECT_EQ(c.c1[0], 1e20);
  EXPECT_EQ(p.c1[0], 1e9);
  for (const Curve* k : {&c, &p}) {
    EXPECT_EQ(k->c1[2], 0.0);
    EXPECT_EQ(k->p1, 0.0);
    EXPECT_NEAR(k->xa1, 50.0, 1e-9);
    EXPECT_NEAR(k->xc, 50.0, 1e-9);
    EXPECT_NEAR(k->yc, -50.0, 1e-9);
  }
}

// The model's first clothoid starts at X1; where X1 lies so close to V that
// the model circle reaches past the ahead tangent, the curve is the same as
// from a distant X1 (here the plain arc: T = R / tan(e/2) from V, beyond
// both short segments).
TEST(SpiralArcSpiral, ModelCircleBeyondTheAheadTangent) {
  const f64 e = 30.0 * kPi / 180.0, R = 50.0;
  // V at the origin, the back tangent along +x, the route turning clockwise.
  const f64 hx = std::cos(kPi - e), hy = -std::sin(kPi - e);  // ahead heading
  const Figure f{-10.0, 0.0, 0.0, 0.0, 100.0 * hx, 100.0 * hy, "sharp, short"};
  Curve c;
  ASSERT_EQ(run(Form::kInside, f, 0.0, 0.0, R, c), 3);
  const f64 T = R / std::tan(e / 2.0);
  EXPECT_NEAR(c.c1[3], -T, 1e-9);
  EXPECT_NEAR(c.c1[4], 0.0, 1e-9);
  EXPECT_NEAR(c.xc, -T, 1e-9);
  EXPECT_NEAR(c.yc, -R, 1e-9);
  EXPECT_NEAR(c.xa2, T * hx, 1e-9);
  EXPECT_NEAR(c.ya2, T * hy, 1e-9);
  EXPECT_NEAR(c.lc, R * (kPi - e), 1e-9);
  for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
    for (const Lengths& l :
         {Lengths{0.0, 0.0}, Lengths{0.2, 0.0}, Lengths{0.0, 0.3}, Lengths{0.25, 0.15}}) {
      SCOPED_TRACE(std::to_string(l.l1) + " " + std::to_string(l.l2));
      Curve k;
      ASSERT_LE(run(form, f, l.l1 * R, l.l2 * R, R, k), 3);
      expect_curve(f, k, l.l1 * R, l.l2 * R, R, form == Form::kLoop);
    }
  }
}

// Tangents whose slopes differ by less than 1e-4 still meet: the curve is
// placed at the vertex of a small deflection (the loop with clothoids too).
TEST(SpiralArcSpiral, SmallDeflection) {
  const f64 R = 100000.0;
  for (const f64 dy : {-0.05, 0.05}) {
    const Figure f{0.0, 0.0, 1000.0, 0.0, 2000.0, dy, "deflection 5e-5"};
    for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
      Curve c;
      ASSERT_LE(run(form, f, 0.0, 0.0, R, c), 3);
      expect_curve(f, c, 0.0, 0.0, R, form == Form::kLoop);
    }
    Curve s;
    ASSERT_LE(run(Form::kLoop, f, 0.3 * R, 0.4 * R, R, s), 3);
    expect_curve(f, s, 0.3 * R, 0.4 * R, R, true);
  }
}

// A vertex within 1e-5 of the line X1 -> X2 counts as clockwise.
TEST(SpiralArcSpiral, VertexOnTheChordTurnsClockwise) {
  const Figure f{0, 0, 0.01, 5e-6, 0.02, 0, "flat, clockwise"};
  Curve c;
  ASSERT_LE(run(Form::kInside, f, 0.0, 0.0, 5.0, c), 3);
  EXPECT_EQ(c.r, 5.0);
  expect_curve(f, c, 0.0, 0.0, 5.0, false);
}

TEST(SpiralArcSpiral, NoAngleOrNoRadius) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const Figure no_angle[] = {{0, 0, 100, 0, 200, 0, "straight on"},
                             {0, 0, 100, 0, 50, 0, "doubling back"},
                             {100, 0, 100, 0, 100, -100, "X1 at V"},
                             {0, 0, 100, 0, 100, 0.000001, "X2 at V"},
                             {nan, 0, 100, 0, 100, -100, "X1 not a number"}};
  for (const Form form : {Form::kInside, Form::kUnchecked, Form::kLoop}) {
    for (const Figure& f : no_angle) {
      SCOPED_TRACE(f.name);
      Curve c;
      EXPECT_EQ(run(form, f, 10.0, 10.0, 50.0, c), vtx::kNoAngle);
      EXPECT_TRUE(c.untouched());
      EXPECT_EQ(c.r, 50.0);
    }
    for (const f64 bad : {nan, inf}) {
      Curve c;
      EXPECT_EQ(run(form, fig::right_angle(), 0.0, 0.0, bad, c), vtx::kBadSize);
      EXPECT_TRUE(c.untouched());
    }
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_spiral_arc_spiral
