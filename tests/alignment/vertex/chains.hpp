// Checks of a placed spiral-arc-spiral chain against its definition, each
// element integrated from its record (support/clothoid_oracle.hpp): spiral 1
// starts on line 1 along it, position, heading and curvature agree at every
// joint (through the arc about the centre of curvature of spiral 1's end,
// and along an optional straight between spirals 2 and 3), the final centre
// of curvature is P and the arc length is that of the arc between its ends
// in the chain's sense. Nothing here calls the library.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/vertex/elements.hpp"

namespace chain {

struct Chain {
  elem::Rec e1, e2, e3;
  double xa, ya, xb, yb, rs, la;
};

struct Expect {
  double x1, y1, x2, y2;   // line 1
  double px, py;           // the final centre
  double R, R2;            // magnitudes
  double sense;            // +1 the arc turns clockwise
  double dir = 1.0;        // -1: the chain runs against P1 -> P2 (a mirror image)
  double spiral3 = 1.0;    // +1 spiral 3 turns with the arc, -1 against it
  double straight = 0.0;   // length of the straight between spirals 2 and 3
  double la_zero = 0.001;  // LA is 0 when the arc's ends coincide within this
};

// The heading of line 1.
inline double line_heading(const Expect& x) { return std::atan2(x.y2 - x.y1, x.x2 - x.x1); }

inline void expect_chain(const Chain& c, const Expect& x) {
  const double scale = x.R + x.R2 + c.e1.l + c.e2.l + c.e3.l + elem::dist(x.x1, x.y1, x.px, x.py);
  const double tol = 1e-8 * scale;
  const double k_arc = -x.sense / x.R;  // counter-clockwise positive
  const double th = line_heading(x) + (x.dir > 0 ? 0.0 : elem::kPi);
  // Spiral 1: on line 1 along it, from curvature 0 into the arc.
  EXPECT_EQ(c.e1.r1, x.sense * 1e20);
  EXPECT_NEAR(c.e1.r2, x.R, 1e-9 * x.R);
  EXPECT_NEAR(c.e2.r1, x.sense * x.R, 1e-9 * x.R);
  EXPECT_EQ(c.e2.r2, 1e20);
  EXPECT_EQ(c.e3.r1, x.spiral3 * x.sense * 1e20);
  EXPECT_NEAR(c.e3.r2, x.R2, 1e-9 * x.R2);
  EXPECT_NEAR(c.rs, x.sense * x.R, 1e-9 * x.R);
  const elem::Ends a = elem::ends(c.e1), b = elem::ends(c.e2), d = elem::ends(c.e3);
  EXPECT_NEAR(elem::offset(x.x1, x.y1, line_heading(x), c.e1.x, c.e1.y), 0.0, tol);
  EXPECT_NEAR(elem::angle_diff(a.th0, th), 0.0, 1e-10);
  EXPECT_NEAR(a.k0, 0.0, 1e-15);
  // The arc from spiral 1's end to spiral 2's start about one centre.
  EXPECT_NEAR(a.x1, c.xa, tol);
  EXPECT_NEAR(a.y1, c.ya, tol);
  EXPECT_NEAR(a.k1, k_arc, 1e-9 / x.R);
  EXPECT_EQ(c.e2.x, c.xb);
  EXPECT_EQ(c.e2.y, c.yb);
  EXPECT_NEAR(b.k0, k_arc, 1e-9 / x.R);
  EXPECT_NEAR(b.cx0, a.cx1, tol);
  EXPECT_NEAR(b.cy0, a.cy1, tol);
  // The arc's length in the chain's sense.
  if (elem::dist(c.xa, c.ya, c.xb, c.yb) > 2.0 * x.la_zero) {
    const double sw = elem::swept(a.cx1, a.cy1, c.xa, c.ya, c.xb, c.yb, x.sense);
    EXPECT_NEAR(c.la, x.R * sw, tol);
  }
  // Spiral 2 ends straight; spiral 3 leaves that straight (after the
  // optional straight piece) and ends on the final circle about P.
  EXPECT_NEAR(b.k1, 0.0, 1e-15);
  EXPECT_NEAR(d.k0, 0.0, 1e-15);
  EXPECT_NEAR(elem::angle_diff(d.th0, b.th1), 0.0, 1e-9);
  EXPECT_NEAR(d.x0, b.x1 + x.straight * std::cos(b.th1), tol);
  EXPECT_NEAR(d.y0, b.y1 + x.straight * std::sin(b.th1), tol);
  EXPECT_NEAR(d.k1, -x.spiral3 * x.sense / x.R2, 1e-9 / x.R2);
  EXPECT_NEAR(d.cx1, x.px, tol);
  EXPECT_NEAR(d.cy1, x.py, tol);
}

}  // namespace chain
