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

// An element with its parallel offset D (positive right of travel), built
// from its definition alone: the heading turns with curvature running
// linearly from 1/|R1| at the start to 1/R2 at the end (counter-clockwise
// for R1 <= 0, clockwise for R1 > 0), continued beyond both ends; points
// are the integral of the unit tangent. u is the arc length of the base
// curve from the start (negative behind it).
struct Curve {
  double r1, r2, len, x0, y0, th0, d;
  Curve(double R1, double R2, double L, double X, double Y, double DX, double DY, double D)
      : r1(R1), r2(R2), len(L), x0(X), y0(Y), th0(std::atan2(DY, DX)), d(D) {}

  double sense() const { return r1 > 0.0 ? -1.0 : 1.0; }  // +1 counter-clockwise
  // Signed curvature (counter-clockwise positive) and heading at u.
  double kappa(double u) const {
    const double k1 = curvature(r1), k2 = curvature(r2);
    return sense() * (k1 + (k2 - k1) * u / len);
  }
  double heading(double u) const {
    const double k1 = curvature(r1), k2 = curvature(r2);
    return th0 + sense() * (k1 * u + (k2 - k1) * u * u / (2.0 * len));
  }
  // Base-curve point at u.
  void base(double u, double& x, double& y) const {
    double dx = 0.0, dy = 0.0;
    const double a = std::fabs(u);
    if (a > 0.0) {
      const int panels = 40 + static_cast<int>(a);
      if (u > 0.0) {
        integrate_dir([&](double s) { return heading(s); }, a, panels, dx, dy);
      } else {
        integrate_dir([&](double s) { return heading(-s); }, a, panels, dx, dy);
        dx = -dx;
        dy = -dy;
      }
    }
    x = x0 + dx;
    y = y0 + dy;
  }
  // Offset-curve point at u: D to the right of the heading.
  void point(double u, double& x, double& y) const {
    base(u, x, y);
    const double th = heading(u);
    x += d * std::sin(th);
    y -= d * std::cos(th);
  }
  // Station along the offset curve of the base arc length u.
  double station(double u) const { return u + d * (heading(u) - th0); }
  // Base arc length of the offset station s (the station grows with u while
  // the offset stays short of the centre of curvature).
  double arc_of_station(double s) const {
    double lo = -len - std::fabs(s) - 1.0, hi = len + std::fabs(s) + 1.0;
    for (int i = 0; i < 200; ++i) {
      const double m = 0.5 * (lo + hi);
      (station(m) < s ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
  }
  // Radius of the base curve at u and its centre of curvature.
  double radius(double u) const { return 1.0 / std::fabs(kappa(u)); }
  void centre(double u, double& x, double& y) const {
    base(u, x, y);
    const double th = heading(u), k = kappa(u);
    x += -std::sin(th) / k;
    y += std::cos(th) / k;
  }
  // Arc length u of the offset-curve point nearest to (px, py), searched on
  // [lo, hi] (a fine scan, then golden sections).
  double nearest(double px, double py, double lo, double hi) const {
    auto dist2 = [&](double u) {
      double x = 0.0, y = 0.0;
      point(u, x, y);
      return (x - px) * (x - px) + (y - py) * (y - py);
    };
    const int n = 400;
    double best = lo, bd = dist2(lo);
    for (int i = 1; i <= n; ++i) {
      const double u = lo + (hi - lo) * i / n;
      const double dd = dist2(u);
      if (dd < bd) bd = dd, best = u;
    }
    double a = std::fmax(lo, best - (hi - lo) / n), b = std::fmin(hi, best + (hi - lo) / n);
    const double g = 0.6180339887498949;
    for (int i = 0; i < 100; ++i) {
      const double c = b - g * (b - a), e = a + g * (b - a);
      if (dist2(c) < dist2(e)) {
        b = e;
      } else {
        a = c;
      }
    }
    return 0.5 * (a + b);
  }
  // Distance of (px, py) from the offset curve between u = lo and hi.
  double distance(double px, double py, double lo, double hi) const {
    double x = 0.0, y = 0.0;
    point(nearest(px, py, lo, hi), x, y);
    return std::hypot(x - px, y - py);
  }
};

}  // namespace oracle
