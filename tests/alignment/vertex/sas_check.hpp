// Clothoid-arc-clothoid curves at a vertex checked piece by piece against
// clothoids integrated from their definition (support/clothoid_oracle.hpp):
// clothoid 1 leaves the back tangent along it and ends on the arc's circle
// with its centre of curvature at the centre, the arc runs LC along the
// circle, clothoid 2 leaves it with the same heading and ends on the ahead
// tangent along it, and each shift is the circle's clearance from its
// tangent. Nothing here calls the library.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/vertex/elements.hpp"
#include "alignment/vertex/figures.hpp"

namespace sas {

using fig::Figure;
using fig::kPi;

struct Curve {
  double r, xc, yc, xa1, ya1, xa2, ya2, lc, p1, p2;
  elem::Rec c1, c2;
};

// The curve of radius R about (xm, ym): inside the angle, or the loop.
// Returns its end T2 in (t2x, t2y).
// Headings are compared within angle_tol.
inline void expect_curve(bool loop, const Figure& f, const Curve& o, double R, double xm, double ym,
                         double& t2x, double& t2y, double angle_tol = 1e-9) {
  const double tol = 1e-7 * (1.0 + R);
  const double sense = loop ? -fig::turn(f) : fig::turn(f);  // +1 the arc turns clockwise
  EXPECT_EQ(o.r, sense * R);
  const double h_back = fig::heading(f.xv - f.x1, f.yv - f.y1) + (loop ? kPi : 0.0);
  const double h_ahead = fig::heading(f.x2 - f.xv, f.y2 - f.yv) + (loop ? kPi : 0.0);
  const double d1 = std::fabs(fig::back_offset(f, xm, ym));
  const double d2 = std::fabs(fig::ahead_offset(f, xm, ym));
  // Clothoid 1: from the back tangent along it onto the circle at A1.
  EXPECT_NEAR(fig::back_offset(f, o.c1.x, o.c1.y), 0.0, tol);
  EXPECT_NEAR(fig::angle_diff(fig::heading(o.c1.dx, o.c1.dy), h_back), 0.0, angle_tol);
  double tau1 = 0.0, ha1 = h_back;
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
    EXPECT_NEAR(d1, R, 1e-5 * (1.0 + R / 100.0));  // the circle touches the tangent
    EXPECT_EQ(o.p1, 0.0);
    EXPECT_NEAR(o.xa1, o.c1.x, tol);
    EXPECT_NEAR(o.ya1, o.c1.y, tol);
  }
  // The arc: A1 and A2 on the circle; from A1 the heading turns by LC / R.
  EXPECT_NEAR(std::hypot(o.xa1 - xm, o.ya1 - ym), R, tol);
  EXPECT_NEAR(std::hypot(o.xa2 - xm, o.ya2 - ym), R, tol);
  EXPECT_NEAR(o.c2.x, o.xa2, tol);
  EXPECT_NEAR(o.c2.y, o.ya2, tol);
  const double arc = o.lc / R;
  EXPECT_NEAR(fig::angle_diff(fig::heading(o.c2.dx, o.c2.dy), ha1 - sense * arc), 0.0,
              10.0 * angle_tol);
  if (arc > 1e-9 && arc < 2.0 * kPi - 1e-9) {
    EXPECT_NEAR(fig::swept(xm, ym, o.xa1, o.ya1, o.xa2, o.ya2, sense), arc, 1e-8);
  }
  // Clothoid 2: leaves the circle and ends on the ahead tangent along it.
  double tau2 = 0.0;
  t2x = o.xa2;
  t2y = o.ya2;
  if (o.c2.l > 0.0) {
    const elem::Ends e = elem::ends(o.c2);
    EXPECT_NEAR(e.cx0, xm, tol);
    EXPECT_NEAR(e.cy0, ym, tol);
    EXPECT_NEAR(fig::ahead_offset(f, e.x1, e.y1), 0.0, tol);
    EXPECT_NEAR(fig::angle_diff(e.th1, h_ahead), 0.0, angle_tol);
    EXPECT_NEAR(o.p2, d2 - R, tol);
    EXPECT_NEAR(o.p2, elem::shift_of(o.c2.l, R), tol);
    tau2 = o.c2.l / (2.0 * R);
    t2x = e.x1;
    t2y = e.y1;
  } else {
    EXPECT_NEAR(d2, R, 1e-5 * (1.0 + R / 100.0));
    EXPECT_NEAR(fig::angle_diff(fig::heading(o.c2.dx, o.c2.dy), h_ahead), 0.0, angle_tol);
    EXPECT_EQ(o.p2, 0.0);
  }
  if (!loop) {
    EXPECT_NEAR(tau1 + arc + tau2, kPi - fig::interior_angle(f), 1e-8);
  }
}

// Whether P lies beyond the segment A-B in x or in y by more than 1e-3.
inline bool outside(double ax, double ay, double bx, double by, double px, double py) {
  return (px < std::fmin(ax, bx) - 1e-3 || px > std::fmax(ax, bx) + 1e-3) ||
         (py < std::fmin(ay, by) - 1e-3 || py > std::fmax(ay, by) + 1e-3);
}

}  // namespace sas
