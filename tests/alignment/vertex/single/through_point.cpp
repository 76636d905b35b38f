// Single transitions through a point or from a circle, against clothoids
// integrated from their definition: the clothoid by angle and chord ends at
// an end point laid on an integrated clothoid, the clothoid through a point
// ends there, and the clothoid from a circle leaves it at the given point
// along its tangent with the circle's centre as its centre of curvature and
// runs into a straight parallel to the given line. Both turning senses.
#include "alignment/vertex/single/through_point.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/elements.hpp"

namespace tarvik::test_alignment_vertex_single_through_point {

namespace {

using elem::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write
const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
constexpr f64 kDeg = 0.0174532925199433;

using elem::Map;
// Placements of its own, other than the shared ones.
const Map kMaps[] = {{0.0, 0.0, 0.0}, {1.1, -5000.0, 250.0}, {-2.5, 300.0, 7000.0}};

// ---- by angle and chord -----------------------------------------------------

struct AngleOut {
  f64 r = kU, xc = kU, yc = kU, xn = kU, yn = kU, p = kU, k = kU;
  elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
};

i32 through_angle(f64 xs, f64 ys, f64 dx, f64 dy, f64 xe, f64 ye, f64 ang, AngleOut& o) {
  return TRN_THROUGH_POINT_ANGLE(xs, ys, dx, dy, xe, ye, ang, o.r, o.xc, o.yc, o.xn, o.yn, o.p, o.k,
                                 o.e.r1, o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy);
}

TEST(ThroughPoint, ByAngleEndsAtAPointOfThatClothoid) {
  for (const Map& m : kMaps) {
    for (const f64 ang : {10.0, 45.0, 120.0}) {
      for (const f64 R : {80.0, -80.0}) {
        // The end of the clothoid from S along the start direction, turning
        // through ang into R.
        f64 xs = 0, ys = 0, xa = 0, ya = 0;
        m.pt(12, -7, xs, ys);
        m.pt(13, -7, xa, ya);
        const f64 th = std::atan2(ya - ys, xa - xs), tau = ang * kDeg;
        f64 xe = 0, ye = 0, the = 0;
        oracle::element_end(R > 0 ? 1e20 : -1e20, 80, 2 * tau * 80, xs, ys, th, xe, ye, the);
        SCOPED_TRACE(testing::Message() << m.angle << " " << ang << " " << R);
        AngleOut o;
        ASSERT_EQ(through_angle(xs, ys, 3 * (xa - xs), 3 * (ya - ys), xe, ye, ang, o), 0);
        EXPECT_NEAR(o.r, R, 1e-9 * 80);
        EXPECT_EQ(o.e.r1, R > 0 ? 1e20 : -1e20);
        const elem::Ends e = elem::ends(o.e);
        EXPECT_NEAR(e.th0, th, 1e-12);
        EXPECT_NEAR(e.x1, xe, 1e-8 * 80);
        EXPECT_NEAR(e.y1, ye, 1e-8 * 80);
        EXPECT_NEAR(elem::angle_diff(e.th1, the), 0.0, 1e-10);
        EXPECT_NEAR(e.cx1, o.xc, 1e-8 * 80);
        EXPECT_NEAR(e.cy1, o.yc, 1e-8 * 80);
      }
    }
  }
}

TEST(ThroughPoint, ByAngleWithTheEndOnTheTangent) {
  // ANG = 30 and E 250 ahead on the start tangent: a straight of length 250
  // and the radius at which the 30-degree clothoid's chord is 250 long.
  const f64 tau = 30 * kDeg, Lu = std::sqrt(2 * tau);
  f64 xu = 0, yu = 0;
  oracle::clothoid_xy(1.0, Lu, xu, yu);
  const f64 want_r = 250 / std::hypot(xu, yu) / Lu;
  AngleOut o;
  EXPECT_EQ(through_angle(10, 20, 0.6, 0.8, 10 + 150, 20 + 200, 30, o), 2);
  EXPECT_NEAR(o.r, want_r, 1e-9 * want_r);
  EXPECT_EQ(o.e.r1, 1e20);
  EXPECT_EQ(o.e.r2, 1e20);
  EXPECT_NEAR(o.e.l, 250, 1e-12);
  EXPECT_EQ(o.e.x, 10);
  EXPECT_EQ(o.e.y, 20);
  EXPECT_EQ(o.e.dx, 0.6);
  EXPECT_EQ(o.e.dy, 0.8);
  EXPECT_EQ(o.xc, kU);
  EXPECT_EQ(o.k, kU);
  // Refused angles and a start direction of zero write nothing.
  for (const f64 ang : {179.0, 0.0, -20.0, kNaN}) {
    AngleOut n;
    EXPECT_EQ(through_angle(0, 0, 1, 0, 100, 50, ang, n), 1);
    EXPECT_EQ(n.r, kU);
    EXPECT_EQ(n.e.r1, kU);
  }
  AngleOut n;
  EXPECT_EQ(through_angle(0, 0, 0, 0, 100, 50, 30, n), 1);
  EXPECT_EQ(n.r, kU);
}

// ---- through an end point -----------------------------------------------

i32 through(f64 xs, f64 ys, f64 dx, f64 dy, f64 xe, f64 ye, elem::Rec& e) {
  return TRN_THROUGH_POINT(xs, ys, dx, dy, xe, ye, e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy);
}

TEST(ThroughPoint, ThroughAnEndPoint) {
  struct Case {
    f64 L, R;  // the clothoid that E is taken from
  };
  const Case cases[] = {{80, 100}, {80, -100}, {300, 60}, {5, -2000}, {270, -45}};
  for (const Map& m : kMaps) {
    for (const Case& k : cases) {
      f64 xs = 0, ys = 0, xa = 0, ya = 0;
      m.pt(-40, 15, xs, ys);
      m.pt(-39, 15, xa, ya);
      const f64 th = std::atan2(ya - ys, xa - xs);
      f64 xe = 0, ye = 0, the = 0;
      oracle::element_end(k.R > 0 ? 1e20 : -1e20, std::fabs(k.R), k.L, xs, ys, th, xe, ye, the);
      SCOPED_TRACE(testing::Message() << m.angle << " " << k.L << " " << k.R);
      elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
      ASSERT_EQ(through(xs, ys, xa - xs, ya - ys, xe, ye, e), 0);
      EXPECT_EQ(e.r1, k.R > 0 ? 1e20 : -1e20);
      EXPECT_EQ(e.x, xs);
      EXPECT_EQ(e.dx, xa - xs);
      // The ratio q = y / x of its end matches within 1e-7: the end lies
      // within about 1e-7 of the tangent distance off E, the length within a
      // few 1e-6, the radius (about 1 / q^2 on a short clothoid) within
      // 1e-7 / q relative.
      f64 xu = 0, yu = 0;
      oracle::clothoid_xy(1.0, std::sqrt(k.L / std::fabs(k.R)), xu, yu);
      EXPECT_NEAR(e.l, k.L, 5e-6 * k.L);
      EXPECT_NEAR(e.r2, std::fabs(k.R), (5e-6 + 1.1e-7 * xu / yu) * std::fabs(k.R));
      const elem::Ends en = elem::ends(e);
      EXPECT_NEAR(elem::dist(en.x1, en.y1, xe, ye), 0.0, 2e-7 * k.L);
      EXPECT_NEAR(en.th0, th, 1e-12);
    }
  }
}

TEST(ThroughPoint, StraightsAndPointsOutOfReach) {
  // E on the tangent ahead: a straight of length |SE|; E = S: length 0.
  elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
  EXPECT_EQ(through(5, 5, 3, 4, 5 + 30, 5 + 40, e), 0);
  EXPECT_EQ(e.r1, 1e20);
  EXPECT_EQ(e.r2, 1e20);
  EXPECT_NEAR(e.l, 50, 1e-12);
  EXPECT_EQ(through(5, 5, 3, 4, 5 + 5e-6, 5, e), 0);
  EXPECT_EQ(e.l, 0.0);
  // Out of reach: abeam, behind (off the tangent or on it), too far off the
  // tangent, no number, no direction. Start, direction and R1 are written,
  // R2 and L are not.
  struct Bad {
    f64 xe, ye, dx, dy;
  };
  const Bad bad[] = {{5, 100, 1, 0}, {-50, 30, 1, 0}, {-50, 5, 1, 0},
                     {6, 60, 1, 0},  {kNaN, 7, 1, 0}, {50, 7, 0, 0}};
  for (const Bad& b : bad) {
    elem::Rec f{kU, kU, kU, kU, kU, kU, kU};
    EXPECT_EQ(through(5, 5, b.dx, b.dy, b.xe, b.ye, f), 1) << b.xe << " " << b.ye;
    EXPECT_EQ(f.r1, 1e20);
    EXPECT_EQ(f.x, 5);
    EXPECT_EQ(f.dx, b.dx);
    EXPECT_EQ(f.r2, kU);
    EXPECT_EQ(f.l, kU);
  }
}

TEST(ThroughPoint, UnitRatioSearch) {
  // The station whose y / x is q, checked on the integrated unit clothoid.
  f64 xm = 0, ym = 0;
  oracle::clothoid_xy(1.0, f32(2.5065f), xm, ym);
  for (const f64 q : {1e-5, 0.01, 0.3, 1.0, 0.999 * ym / xm}) {
    f64 s = kU, x = kU, y = kU;
    i32 flag = -1;
    TRN_UNIT_RATIO_SEARCH(q, s, x, y, flag);
    ASSERT_EQ(flag, 0) << q;
    f64 xo = 0, yo = 0;
    oracle::clothoid_xy(1.0, s, xo, yo);
    EXPECT_NEAR(yo / xo, q, 1.1e-7);
    EXPECT_NEAR(x, xo, 1e-12);
    EXPECT_NEAR(y, yo, 1e-12);
  }
  // Beyond the ratio at station 2.5065, or no number: flag 1, nothing else.
  for (const f64 q : {ym / xm * 1.001, 1e9, kNaN, std::numeric_limits<f64>::infinity()}) {
    f64 s = kU, x = kU, y = kU;
    i32 flag = -1;
    TRN_UNIT_RATIO_SEARCH(q, s, x, y, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(s, kU);
  }
}

// ---- from a point of a circle into a straight --------------------------

struct CircleOut {
  f64 xc, yc;
  f64 xn = kU, yn = kU, p = kU, k = kU;
  elem::Rec e{kU, kU, kU, kU, kU, kU, kU};
  f64 xf = kU, yf = kU, xg = kU, yg = kU;
};

i32 from_circle(CircleOut& o, f64 R, f64 xp, f64 yp, f64 x1, f64 y1, f64 x2, f64 y2) {
  return TRN_CIRCLE_TO_LINE(o.xc, o.yc, R, xp, yp, x1, y1, x2, y2, o.xn, o.yn, o.p, o.k, o.e.r1,
                            o.e.r2, o.e.l, o.e.x, o.e.y, o.e.dx, o.e.dy, o.xf, o.yf, o.xg, o.yg);
}

TEST(ThroughPoint, FromACircleIntoAStraight) {
  // The circle about (0, -1000) below the line y = 0 (clockwise), the point
  // at the polar angle a; the mirror image above it (counter-clockwise). The
  // line's first point before or beyond the crossing of the start tangent.
  struct Case {
    f64 R, a_deg;
  };
  const Case cases[] = {{100, 150}, {100, 100}, {100, 240}, {5000, 120}, {300, 179}};
  for (const Map& m : kMaps) {
    for (const Case& k : cases) {
      for (const f64 sense : {1.0, -1.0}) {  // 1: clockwise
        for (const f64 lx : {-3000.0, 4000.0}) {
          const f64 a = (sense > 0 ? k.a_deg : -k.a_deg) * kDeg;
          f64 cx = 0, cy = 0, xp = 0, yp = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          m.pt(0, -sense * (1000 + k.R), cx, cy);
          m.pt(k.R * std::cos(a), -sense * (1000 + k.R) + k.R * std::sin(a), xp, yp);
          m.pt(lx, 0, x1, y1);
          m.pt(lx + 7, 0, x2, y2);
          const f64 th_line = std::atan2(y2 - y1, x2 - x1);
          SCOPED_TRACE(testing::Message() << m.angle << " R " << k.R << " a " << k.a_deg
                                          << " sense " << sense << " X1 " << lx);
          CircleOut o{cx, cy};
          ASSERT_EQ(from_circle(o, k.R, xp, yp, x1, y1, x2, y2), 0);
          const f64 tol = 1e-8 * (k.R + o.e.l);
          EXPECT_EQ(o.e.r1, sense * k.R);
          EXPECT_EQ(o.e.r2, 1e20);
          EXPECT_EQ(o.e.x, xp);
          EXPECT_EQ(o.e.y, yp);
          // Along the circle's tangent at Q, in its sense; its centre of
          // curvature there is the circle's centre, returned in XC, YC.
          const elem::Ends e = elem::ends(o.e);
          EXPECT_NEAR(e.cx0, cx, tol);
          EXPECT_NEAR(e.cy0, cy, tol);
          EXPECT_NEAR(o.xc, cx, tol);
          EXPECT_NEAR(o.yc, cy, tol);
          // Into a straight along X1 -> X2 at F, G a second point of it.
          EXPECT_NEAR(e.x1, o.xf, tol);
          EXPECT_NEAR(e.y1, o.yf, tol);
          EXPECT_NEAR(elem::angle_diff(e.th1, th_line), 0.0, 1e-9);
          EXPECT_NEAR(e.k1, 0.0, 1e-15);
          EXPECT_NEAR(o.xg - o.xf, x2 - x1, 1e-9);
          EXPECT_NEAR(o.yg - o.yf, y2 - y1, 1e-9);
          // Shift, N on the straight and on the normal at Q, K.
          EXPECT_NEAR(std::fabs(elem::offset(o.xf, o.yf, th_line, cx, cy)) - k.R, o.p, tol);
          if (std::fabs(std::cos(o.e.l / (2 * k.R))) > 1e-6) {
            EXPECT_NEAR(elem::offset(o.xf, o.yf, th_line, o.xn, o.yn), 0.0, tol);
            EXPECT_NEAR(elem::offset(xp, yp, std::atan2(cy - yp, cx - xp), o.xn, o.yn), 0.0, tol);
            EXPECT_NEAR(std::fabs(o.k), elem::dist(xp, yp, o.xn, o.yn), tol);
          }
          // The tangent vector towards the line.
          EXPECT_NEAR(elem::offset(x1, y1, th_line, xp + o.e.dx, yp + o.e.dy), 0.0, tol);
        }
      }
    }
  }
}

TEST(ThroughPoint, FromACircleRefusals) {
  struct Case {
    f64 cx, cy, R, xp, yp, x1, y1, x2, y2;
  };
  const f64 h = 100 / std::sqrt(2.0);
  // Circle about (0, -1000) below the line y = 0: the tangent at the
  // right-hand point runs parallel to the line, at the bottom point away
  // from it. A circle cutting the line, from a point above it whose tangent
  // reaches the line turning against the circle. A radius of 0; the centre as
  // the point; a line without direction.
  const Case cases[] = {
      {0, -1000, 100, 100, -1000, 0, 0, 1, 0}, {0, -1000, 100, 0, -1100, 0, 0, 1, 0},
      {0, -50, 100, h, -50 + h, 0, 0, 1, 0},   {0, -1000, 0, 0, -1000, 0, 0, 1, 0},
      {0, -1000, 100, 0, -1000, 0, 0, 1, 0},   {0, -1000, 100, -100, -1000, 3, 3, 3, 3}};
  for (const Case& k : cases) {
    CircleOut o{k.cx, k.cy};
    EXPECT_EQ(from_circle(o, k.R, k.xp, k.yp, k.x1, k.y1, k.x2, k.y2), 1) << k.xp << " " << k.yp;
    EXPECT_EQ(o.xc, k.cx);
    EXPECT_EQ(o.yc, k.cy);
    EXPECT_EQ(o.e.r1, kU);
    EXPECT_EQ(o.xf, kU);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_through_point
