// Checks of two-clothoid chains between two circles against the clothoids
// integrated numerically: the chain circle 1 - clothoid (R1 to RM) -
// clothoid (RM to R2) - circle 2 turning clockwise, laid from the top of
// circle 1 about the origin, and the G2 joints of a solved chain.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/transitions/records.hpp"

namespace transitions_test {

// Distance from the origin of the end centre of the clockwise chain from
// the top of the circle of radius R1 about the origin: clothoid (R1 to RM,
// l1) then clothoid (RM to R2, l2).
inline double chain_distance(double R1, double RM, double l1, double R2, double l2) {
  const oracle::Curve c1(R1, RM, l1, 0.0, R1, 1.0, 0.0, 0.0);
  double x = 0, y = 0;
  c1.base(l1, x, y);
  const double h = c1.heading(l1);
  const oracle::Curve c2(RM, R2, l2, x, y, std::cos(h), std::sin(h), 0.0);
  double cx = 0, cy = 0;
  c2.centre(l2, cx, cy);
  return std::hypot(cx, cy);
}

// Root of f(v) = d on [lo, hi] by bisection (f changing sign on it).
template <class F>
double bisect(F f, double d, double lo, double hi) {
  const bool up = f(lo) < d;
  for (int i = 0; i < 100; ++i) {
    const double m = 0.5 * (lo + hi);
    ((f(m) < d) == up ? lo : hi) = m;
  }
  return 0.5 * (lo + hi);
}

// e1 ends where e2 starts, with the same heading and the same centre of
// curvature (the circle of radius |e1.r2| = |e2.r1| both touch there).
inline void expect_g2_joint(const Element& e1, const Element& e2, double tol) {
  double ex = 0, ey = 0;
  end_point(e1, ex, ey);
  EXPECT_NEAR(ex, e2.x, tol);
  EXPECT_NEAR(ey, e2.y, tol);
  EXPECT_NEAR(std::remainder(e1.curve().heading(e1.l) - e2.curve().heading(0.0), 2.0 * M_PI), 0.0,
              1e-8);
  double cx = 0, cy = 0;
  e1.curve().centre(e1.l, cx, cy);
  expect_centre(e2, 0.0, cx, cy, tol);
}

}  // namespace transitions_test
