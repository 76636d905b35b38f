// Independent reference values for the clothoid tests: the defining
// integrals evaluated by composite Gauss-Legendre quadrature.
//
// A clothoid point is the integral of the unit tangent over the arc length;
// an element's end point is the same integral along the element, with the
// curvature running linearly from 1/|R1| to 1/R2. Nothing here calls the
// library.
#pragma once

#include <cmath>

namespace oracle {

constexpr int kNodes = 20;

// Nodes and weights of the kNodes-point Gauss-Legendre rule on [-1, 1]
// (Newton iteration on the Legendre polynomial).
struct Rule {
  double x[kNodes];
  double w[kNodes];
  Rule() {
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < kNodes; ++i) {
      double z = std::cos(pi * (i + 0.75) / (kNodes + 0.5));
      double dp = 0.0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1.0;
        double p1 = z;
        for (int k = 2; k <= kNodes; ++k) {
          const double p2 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = kNodes * (z * p1 - p0) / (z * z - 1.0);
        const double dz = p1 / dp;
        z -= dz;
        if (std::fabs(dz) < 1e-17) break;
      }
      x[i] = z;
      w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
    }
  }
};

inline const Rule& rule() {
  static const Rule r;
  return r;
}

// Integral of (cos, sin)(theta(s)) over [0, len] in `panels` panels, summed
// with compensation.
template <class Theta>
void integrate_dir(Theta theta, double len, int panels, double& cx, double& sy) {
  const Rule& g = rule();
  double sc = 0.0, cc = 0.0, ss = 0.0, cs = 0.0;
  auto add = [](double& sum, double& comp, double v) {
    const double t = sum + v;
    if (std::fabs(sum) >= std::fabs(v)) {
      comp += (sum - t) + v;
    } else {
      comp += (v - t) + sum;
    }
    sum = t;
  };
  const double h = len / panels;
  for (int p = 0; p < panels; ++p) {
    const double a = p * h;
    double pc = 0.0, ps = 0.0;
    for (int i = 0; i < kNodes; ++i) {
      const double s = a + 0.5 * h * (g.x[i] + 1.0);
      const double th = theta(s);
      pc += g.w[i] * std::cos(th);
      ps += g.w[i] * std::sin(th);
    }
    add(sc, cc, 0.5 * h * pc);
    add(ss, cs, 0.5 * h * ps);
  }
  cx = sc + cc;
  sy = ss + cs;
}

// Point of the clothoid of parameter a at station t (t may be negative).
inline void clothoid_xy(double a, double t, double& x, double& y) {
  const double q = t * t / (a * a);
  const int panels = 64 + static_cast<int>(4.0 * q);
  const double sgn = t < 0.0 ? -1.0 : 1.0;
  integrate_dir([&](double s) { return s * s / (2.0 * a * a); }, std::fabs(t), panels, x, y);
  x *= sgn;
  y *= sgn;
}

// Curvature of an end radius: 0 for a straight end (above 999995).
inline double curvature(double r) { return std::fabs(r) > 999995.0 ? 0.0 : 1.0 / std::fabs(r); }

// End point and end heading (radians, counter-clockwise from +x) of an
// element that starts at (x0, y0) with heading th0, turning clockwise for
// r1 > 0 and counter-clockwise otherwise.
inline void element_end(double r1, double r2, double len, double x0, double y0, double th0,
                        double& xe, double& ye, double& the) {
  const double k1 = curvature(r1);
  const double k2 = curvature(r2);
  const double sgn = r1 > 0.0 ? -1.0 : 1.0;
  auto theta = [&](double s) { return th0 + sgn * (k1 * s + (k2 - k1) * s * s / (2.0 * len)); };
  double dx = 0.0, dy = 0.0;
  integrate_dir(theta, len, 400, dx, dy);
  xe = x0 + dx;
  ye = y0 + dy;
  the = theta(len);
}

// Meeting point of the line through P with heading a and the line through Q
// with heading b.
inline void meet(double px, double py, double a, double qx, double qy, double b, double& x,
                 double& y) {
  const double ux = std::cos(a), uy = std::sin(a), vx = std::cos(b), vy = std::sin(b);
  const double det = ux * (-vy) - uy * (-vx);
  const double rx = qx - px, ry = qy - py;
  const double s = (rx * (-vy) - ry * (-vx)) / det;
  x = px + s * ux;
  y = py + s * uy;
}

}  // namespace oracle
