// Element records of the transition tests and their checks against the
// clothoid integrated numerically (support/clothoid_oracle.hpp): a curve
// that joins a circle with G2 continuity has its centre of curvature at the
// circle's centre where it joins it (position on the circle, heading along
// it and curvature 1 / radius all follow from that and the element's
// radius).
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "support/clothoid_oracle.hpp"

namespace transitions_test {

constexpr double kU = 12345.0;  // an output the routine must not write

struct Element {
  double r1 = kU, r2 = kU, l = kU, x = kU, y = kU, dx = kU, dy = kU;
  oracle::Curve curve() const { return oracle::Curve(r1, r2, l, x, y, dx, dy, 0.0); }
  bool untouched() const {
    return r1 == kU && r2 == kU && l == kU && x == kU && y == kU && dx == kU && dy == kU;
  }
};

// The centre of curvature of e at arc length u lies at (cx, cy) within tol.
inline void expect_centre(const Element& e, double u, double cx, double cy, double tol) {
  double x = 0.0, y = 0.0;
  e.curve().centre(u, x, y);
  EXPECT_NEAR(x, cx, tol) << "at " << u << " of " << e.l;
  EXPECT_NEAR(y, cy, tol) << "at " << u << " of " << e.l;
}

// End point of e by quadrature.
inline void end_point(const Element& e, double& x, double& y) { e.curve().base(e.l, x, y); }

}  // namespace transitions_test
