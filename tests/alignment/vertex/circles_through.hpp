// The circles that touch both tangent lines of a vertex figure and pass
// through a point inside its angle, in closed form: the centre lies on the
// bisector r / sin(e/2) from V, and |P - C| = r is a quadratic in r.
// Nothing here calls the library.
#pragma once

#include <cmath>
#include <vector>

#include "alignment/vertex/figures.hpp"

namespace fig {

struct Circle {
  double cx = 0.0, cy = 0.0, r = 0.0;
  double slope = 0.0;  // d(|P - C| - r)/dr at the solution
};

// Smaller first; empty when P lies outside the angle.
inline std::vector<Circle> circles_through(const Figure& f, double px, double py) {
  const double e = interior_angle(f), s = std::sin(e / 2.0);
  const double la = std::hypot(f.x1 - f.xv, f.y1 - f.yv), lb = std::hypot(f.x2 - f.xv, f.y2 - f.yv);
  double ux = (f.x1 - f.xv) / la + (f.x2 - f.xv) / lb, uy = (f.y1 - f.yv) / la + (f.y2 - f.yv) / lb;
  const double lu = std::hypot(ux, uy);
  ux /= lu;
  uy /= lu;
  const double dx = px - f.xv, dy = py - f.yv;
  const double w = (dx * ux + dy * uy) / s, rho2 = dx * dx + dy * dy, k = 1.0 / (s * s) - 1.0;
  const double disc = w * w - k * rho2;
  std::vector<Circle> out;
  if (disc < 0.0 || w <= 0.0) return out;
  for (const double sg : {-1.0, 1.0}) {
    Circle c;
    c.r = (w + sg * std::sqrt(disc)) / k;
    c.cx = f.xv + c.r / s * ux;
    c.cy = f.yv + c.r / s * uy;
    const double qx = px - c.cx, qy = py - c.cy;
    c.slope = -(qx * ux + qy * uy) / (s * std::hypot(qx, qy)) - 1.0;
    out.push_back(c);
  }
  return out;
}

// The two-record list the circle routines write (centre, R, T1, T2 per
// record), filled beforehand with a value no routine writes, so that a test
// sees which places were left alone.
inline constexpr double kUnwritten = 12345.0;

struct CircleRecords {
  double rec[14];
  int count = -7;
  CircleRecords() {
    for (double& v : rec) v = kUnwritten;
  }
  const double* operator[](int i) const { return rec + 7 * i; }
};

}  // namespace fig
