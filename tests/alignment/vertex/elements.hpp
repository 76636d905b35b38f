// Alignment elements as the transition tests read them: an ElementRecord
// integrated from its definition (support/clothoid_oracle.hpp) gives its
// end point, its headings and its centres of curvature, and plain line
// geometry checks where they lie. Nothing here calls the library.
#pragma once

#include <cmath>

#include "support/clothoid_oracle.hpp"

namespace elem {

inline const double kPi = std::acos(-1.0);

struct Rec {
  double r1 = 0, r2 = 0, l = 0, x = 0, y = 0, dx = 0, dy = 0;
  double* slot(int i) { return &r1 + i; }  // 0-based slot of the seven
};

// The element's geometry from its definition: start and end, headings
// (radians, counter-clockwise from +x), signed curvatures (counter-clockwise
// positive) and centres of curvature at both ends (1e300 for a straight end).
struct Ends {
  double x0, y0, th0, k0, cx0, cy0;
  double x1, y1, th1, k1, cx1, cy1;
};

inline Ends ends(const Rec& e) {
  Ends o{};
  const oracle::Curve c(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0);
  o.x0 = e.x;
  o.y0 = e.y;
  o.th0 = c.heading(0.0);
  o.th1 = c.heading(e.l);
  if (e.l > 0.0) {
    o.k0 = c.kappa(0.0);
    o.k1 = c.kappa(e.l);
    c.base(e.l, o.x1, o.y1);
  } else {
    o.k0 = o.k1 = (e.r1 > 0 ? -1.0 : 1.0) * oracle::curvature(e.r2);
    o.x1 = e.x;
    o.y1 = e.y;
  }
  auto centre = [](double x, double y, double th, double k, double& cx, double& cy) {
    if (k == 0.0) {
      cx = cy = 1e300;
      return;
    }
    cx = x - std::sin(th) / k;
    cy = y + std::cos(th) / k;
  };
  centre(o.x0, o.y0, o.th0, o.k0, o.cx0, o.cy0);
  centre(o.x1, o.y1, o.th1, o.k1, o.cx1, o.cy1);
  return o;
}

// a - b brought into (-pi, pi].
inline double angle_diff(double a, double b) {
  double d = std::fmod(a - b, 2.0 * kPi);
  if (d > kPi) d -= 2.0 * kPi;
  if (d <= -kPi) d += 2.0 * kPi;
  return d;
}

// Signed distance of P from the line through A with heading th, positive on
// the left.
inline double offset(double ax, double ay, double th, double px, double py) {
  return std::cos(th) * (py - ay) - std::sin(th) * (px - ax);
}

inline double dist(double ax, double ay, double bx, double by) {
  return std::hypot(ax - bx, ay - by);
}

// Angle swept about C from P to Q, clockwise for sense > 0 and
// counter-clockwise otherwise, in [0, 2 pi).
inline double swept(double cx, double cy, double px, double py, double qx, double qy,
                    double sense) {
  double a = std::atan2(qy - cy, qx - cx) - std::atan2(py - cy, px - cx);
  if (sense > 0.0) a = -a;
  a = std::fmod(a, 2.0 * kPi);
  if (a < 0.0) a += 2.0 * kPi;
  return a;
}

// Shift of the end circle of the clothoid of length L from a straight into
// radius |R|: y(L) + |R| cos(tau) - |R| on the clothoid of parameter
// sqrt(L |R|).
inline double shift_of(double L, double R) {
  const double ar = std::fabs(R);
  double x = 0, y = 0;
  oracle::clothoid_xy(std::sqrt(L * ar), L, x, y);
  return y + ar * std::cos(L / (2.0 * ar)) - ar;
}

// A similarity of the plane: rotation by `angle`, then a shift.
struct Map {
  double angle, tx, ty;
  void pt(double x, double y, double& X, double& Y) const {
    X = std::cos(angle) * x - std::sin(angle) * y + tx;
    Y = std::sin(angle) * x + std::cos(angle) * y + ty;
  }
};
// The placements a figure is checked in: as drawn, and turned and moved far
// off in two ways.
inline const Map kMaps[] = {{0.0, 0.0, 0.0}, {2.2, -3000.0, 450.0}, {-0.7, 800.0, -9000.0}};

}  // namespace elem
