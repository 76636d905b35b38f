// Independent geometry for the tangent-circle tests: how a record touches a
// circle, arcs measured by atan2, and the closed forms of the circles of a
// given radius and of the circles through a point tangent to two circles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace tarvik::test {

struct Circle {
  double x, y, r;
};

// A solution circle: centre, radius (a magnitude here) and its touching
// points in record order.
struct Sol {
  double cx, cy, R, t1x, t1y, t2x, t2y;
};

inline Sol sol_of(const double* rec) {
  return {rec[0], rec[1], std::fabs(rec[2]), rec[3], rec[4], rec[5], rec[6]};
}

inline std::vector<Sol> sols_of(const std::vector<double>& t, int n) {
  std::vector<Sol> s;
  for (int j = 0; j < n; ++j) s.push_back(sol_of(&t[7 * j]));
  return s;
}

inline double dist(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

// How the solution touches circle c at the point (tx, ty): +1 from outside,
// -1 from inside or enclosing it; 0 when it does not touch there (the point
// must lie on both circles and the centre distance must be R + r or
// |R - r|). eps is relative to the sizes involved.
inline int touch(const Sol& s, const Circle& c, double tx, double ty, double eps) {
  const double scale = 1.0 + s.R + c.r;
  const double tol = eps * scale;
  if (std::fabs(dist(c.x, c.y, tx, ty) - c.r) > tol) return 0;
  if (std::fabs(dist(s.cx, s.cy, tx, ty) - s.R) > tol) return 0;
  const double d = dist(s.cx, s.cy, c.x, c.y);
  if (std::fabs(d - (s.R + c.r)) < tol) return 1;
  if (std::fabs(d - std::fabs(s.R - c.r)) < tol) return -1;
  return 0;
}

// Expects the record to touch circle a at its first point and b at its
// second.
inline void expect_touches(const Sol& s, const Circle& a, const Circle& b, double eps) {
  EXPECT_NE(touch(s, a, s.t1x, s.t1y, eps), 0)
      << "first point off circle (" << a.x << ", " << a.y << ", " << a.r << "): centre (" << s.cx
      << ", " << s.cy << ") R " << s.R;
  EXPECT_NE(touch(s, b, s.t2x, s.t2y, eps), 0)
      << "second point off circle (" << b.x << ", " << b.y << ", " << b.r << "): centre (" << s.cx
      << ", " << s.cy << ") R " << s.R;
}

inline constexpr double kPi = 3.141592653589793;

// Length of the arc of s running clockwise from its first touching point to
// its second.
inline double clockwise_arc(const Sol& s) {
  const double a1 = std::atan2(s.t1y - s.cy, s.t1x - s.cx);
  const double a2 = std::atan2(s.t2y - s.cy, s.t2x - s.cx);
  return std::fmod(a1 - a2 + 4.0 * kPi, 2.0 * kPi) * s.R;
}

// The circles of radius R tangent to a and b, from the crossings of the
// circles about a and b whose radii are each r + R, r - R or R - r.
inline std::vector<Sol> radius_closed_form(const Circle& a, const Circle& b, double R) {
  std::vector<Sol> out;
  const double d = dist(a.x, a.y, b.x, b.y);
  const double ux = (b.x - a.x) / d, uy = (b.y - a.y) / d;
  const double offs_a[3] = {a.r + R, a.r - R, R - a.r};
  const double offs_b[3] = {b.r + R, b.r - R, R - b.r};
  for (double ea : offs_a) {
    for (double eb : offs_b) {
      if (ea <= 0.0 || eb <= 0.0) continue;
      if (!(d < ea + eb && ea < d + eb && eb < d + ea)) continue;  // the two offset circles cross
      const double x = (ea * ea - eb * eb + d * d) / (2.0 * d);
      const double h = std::sqrt(ea * ea - x * x);
      for (double s : {1.0, -1.0}) {
        Sol c{a.x + x * ux - s * h * uy, a.y + x * uy + s * h * ux, R, 0, 0, 0, 0};
        out.push_back(c);
      }
    }
  }
  return out;
}

// The circles through P tangent to a and b (Apollonius' point-circle-circle
// problem): for each way of touching, |X - Ci| = rho +- ri and |X - P| = rho
// give X linear in rho and a quadratic for rho. P, a and b must not lie on
// one line. Centres within 1e-9 of each other are listed once.
inline std::vector<Sol> point_closed_form(const Circle& a, const Circle& b, double px, double py) {
  std::vector<Sol> out;
  // Work relative to P.
  const double ax = a.x - px, ay = a.y - py, bx = b.x - px, by = b.y - py;
  const double det = (-2.0 * ax) * (-2.0 * by) - (-2.0 * ay) * (-2.0 * bx);
  for (double sa : {1.0, -1.0}) {
    for (double sb : {1.0, -1.0}) {
      // -2 X.Ci - 2 si ri rho = ri^2 - |Ci|^2
      const double b1 = a.r * a.r - (ax * ax + ay * ay), c1 = 2.0 * sa * a.r;
      const double b2 = b.r * b.r - (bx * bx + by * by), c2 = 2.0 * sb * b.r;
      // X = X0 + rho V
      const double x0 = (b1 * (-2.0 * by) - (-2.0 * ay) * b2) / det;
      const double y0 = ((-2.0 * ax) * b2 - b1 * (-2.0 * bx)) / det;
      const double vx = (c1 * (-2.0 * by) - (-2.0 * ay) * c2) / det;
      const double vy = ((-2.0 * ax) * c2 - c1 * (-2.0 * bx)) / det;
      const double qa = vx * vx + vy * vy - 1.0;
      const double qb = 2.0 * (x0 * vx + y0 * vy);
      const double qc = x0 * x0 + y0 * y0;
      std::vector<double> rhos;
      if (std::fabs(qa) < 1e-14) {
        if (qb != 0.0) rhos.push_back(-qc / qb);
      } else {
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc >= 0.0) {
          rhos.push_back((-qb + std::sqrt(disc)) / (2.0 * qa));
          rhos.push_back((-qb - std::sqrt(disc)) / (2.0 * qa));
        }
      }
      for (double rho : rhos) {
        if (!(rho > 0.0)) continue;
        const Sol s{px + x0 + rho * vx, py + y0 + rho * vy, rho, 0, 0, 0, 0};
        bool seen = false;
        for (const Sol& o : out) seen = seen || dist(o.cx, o.cy, s.cx, s.cy) < 1e-9;
        if (!seen) out.push_back(s);
      }
    }
  }
  return out;
}

// A line through two points, directed from the first to the second.
struct Line {
  double x1, y1, x2, y2;
};

// Signed distance of (px, py) from the line, positive on its left.
inline double side_dist(const Line& l, double px, double py) {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  return (dx * (py - l.y1) - dy * (px - l.x1)) / std::hypot(dx, dy);
}

// Foot of (px, py) on the line.
inline void foot(const Line& l, double px, double py, double& fx, double& fy) {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  const double t = ((px - l.x1) * dx + (py - l.y1) * dy) / (dx * dx + dy * dy);
  fx = l.x1 + t * dx;
  fy = l.y1 + t * dy;
}

// Whether the circle (cx, cy, R) touches the line at (tx, ty): the point is
// the foot of the centre and the centre lies R from the line. eps is
// relative to the sizes involved.
inline bool touches_line(const Line& l, double cx, double cy, double R, double tx, double ty,
                         double eps) {
  double fx = 0.0, fy = 0.0;
  foot(l, cx, cy, fx, fy);
  const double tol = eps * (1.0 + R + std::fabs(cx) + std::fabs(cy));
  return std::fabs(std::fabs(side_dist(l, cx, cy)) - R) < tol && dist(fx, fy, tx, ty) < tol;
}

// The circles through P touching the line and the circle c (Apollonius'
// point-line-circle problem), in the frame of the line (u along it, v to its
// left): a centre (u, rho s) with s = +-1 the side, |X - P| = rho and
// |X - C| = rho +- r give two equations quadratic in u and linear in rho
// after subtraction. P must not lie on the line.
inline std::vector<Sol> point_line_closed_form(const Line& l, const Circle& c, double px,
                                               double py) {
  std::vector<Sol> out;
  const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
  const double ex = (l.x2 - l.x1) / len, ey = (l.y2 - l.y1) / len;
  auto to_local = [&](double x, double y, double& u, double& v) {
    u = (x - l.x1) * ex + (y - l.y1) * ey;
    v = (y - l.y1) * ex - (x - l.x1) * ey;
  };
  double pu = 0, pv = 0, cu = 0, cv = 0;
  to_local(px, py, pu, pv);
  to_local(c.x, c.y, cu, cv);
  // Centre (u, w) with w = s rho: (u - pu)^2 + (w - pv)^2 = w^2 gives
  // rho = ((u - pu)^2 + pv^2) / (2 s pv); s must have the sign of pv.
  const double s = pv > 0.0 ? 1.0 : -1.0;
  for (double t : {1.0, -1.0}) {
    // (u - cu)^2 + (s rho - cv)^2 = (rho + t r)^2
    //   (u - cu)^2 + cv^2 - r^2 = rho (2 s cv + 2 t r)
    // with rho = ((u - pu)^2 + pv^2) / (2 s pv): a quadratic in u.
    const double k = (2.0 * s * cv + 2.0 * t * c.r) / (2.0 * s * pv);
    // (u - cu)^2 + cv^2 - r^2 - k ((u - pu)^2 + pv^2) = 0
    const double qa = 1.0 - k;
    const double qb = -2.0 * cu + 2.0 * k * pu;
    const double qc = cu * cu + cv * cv - c.r * c.r - k * (pu * pu + pv * pv);
    std::vector<double> us;
    if (std::fabs(qa) < 1e-14) {
      if (qb != 0.0) us.push_back(-qc / qb);
    } else {
      const double disc = qb * qb - 4.0 * qa * qc;
      if (disc >= 0.0) {
        us.push_back((-qb + std::sqrt(disc)) / (2.0 * qa));
        us.push_back((-qb - std::sqrt(disc)) / (2.0 * qa));
      }
    }
    for (double u : us) {
      const double rho = ((u - pu) * (u - pu) + pv * pv) / (2.0 * s * pv);
      if (!(rho > 0.0)) continue;
      const double w = s * rho;
      const Sol o{l.x1 + u * ex - w * ey, l.y1 + u * ey + w * ex, rho, 0, 0, 0, 0};
      bool seen = false;
      for (const Sol& q : out) seen = seen || dist(q.cx, q.cy, o.cx, o.cy) < 1e-9;
      if (!seen) out.push_back(o);
    }
  }
  return out;
}

// Expects the two lists to hold the same circles (centre and radius within
// eps), in any order.
inline void expect_same_circles(const std::vector<Sol>& got, const std::vector<Sol>& want,
                                double eps) {
  ASSERT_EQ(got.size(), want.size());
  for (const Sol& w : want) {
    bool found = false;
    for (const Sol& g : got) {
      found = found || (dist(g.cx, g.cy, w.cx, w.cy) < eps && std::fabs(g.R - w.R) < eps);
    }
    EXPECT_TRUE(found) << "missing circle (" << w.cx << ", " << w.cy << ") R " << w.R;
  }
}

// The circles touching the line and the circle c whose arc running
// clockwise from t1 to t2 has the length L, one of t1, t2 on the line and
// the other on the circle; found by a dense scan of the touching point m on
// the line and bisection of each sign change of (arc - L). In the frame of
// the line (u along it, v to its left) a circle touching it at (m, 0) with
// its centre on side s and touching c from outside (t = 1) or inside or
// around it (t = -1) has rho = ((m - cu)^2 + cv^2 - r^2) / (2 (s cv + t r)).
inline std::vector<Sol> line_arc_closed_form(const Line& l, const Circle& c, double L) {
  std::vector<Sol> out;
  const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
  const double ex = (l.x2 - l.x1) / len, ey = (l.y2 - l.y1) / len;
  const double cu = (c.x - l.x1) * ex + (c.y - l.y1) * ey;
  const double cv = (c.y - l.y1) * ex - (c.x - l.x1) * ey;
  auto to_world = [&](double u, double v, double& x, double& y) {
    x = l.x1 + u * ex - v * ey;
    y = l.y1 + u * ey + v * ex;
  };
  for (double s : {1.0, -1.0}) {
    for (double t : {1.0, -1.0}) {
      const double den = 2.0 * (s * cv + t * c.r);
      if (std::fabs(den) < 1e-12) continue;
      // The circle at m (local frame): centre (m, s rho), touching point T.
      auto circle = [&](double m, Sol& o) {
        const double rho = ((m - cu) * (m - cu) + cv * cv - c.r * c.r) / den;
        if (!(rho > 0.0)) return false;
        const double ou = m, ov = s * rho;
        const double d = std::hypot(cu - ou, cv - ov);
        if (d < 1e-12) return false;
        const double k = (t > 0.0 || rho > c.r) ? rho / d : -rho / d;
        o = {ou, ov, rho, m, 0.0, ou + k * (cu - ou), ov + k * (cv - ov)};
        return true;
      };
      for (int order = 0; order < 2; ++order) {
        // order 0: clockwise from the point on the line; 1: from the circle.
        auto f = [&](double m, double& val, Sol& o) {
          if (!circle(m, o)) return false;
          if (order == 1) {
            std::swap(o.t1x, o.t2x);
            std::swap(o.t1y, o.t2y);
          }
          val = clockwise_arc(o) - L;
          return true;
        };
        const double reach = L + c.r + std::fabs(cv) + 1.0;
        const int steps = 40000;
        double pm = 0, pv = 0;
        bool have = false;
        for (int i = 0; i <= steps; ++i) {
          const double m = cu - reach + 2.0 * reach * i / steps;
          double v = 0;
          Sol o{};
          if (!f(m, v, o)) {
            have = false;
            continue;
          }
          if (have && (pv < 0) != (v < 0)) {
            double a = pm, b = m, va = pv;
            for (int k = 0; k < 200; ++k) {
              const double mid = (a + b) / 2.0;
              double vm = 0;
              Sol om{};
              if (!f(mid, vm, om)) break;
              if ((va < 0) == (vm < 0)) {
                a = mid;
                va = vm;
              } else {
                b = mid;
              }
            }
            double vr = 0;
            Sol r{};
            // A root, not the jump of the arc across a full turn.
            if (f((a + b) / 2.0, vr, r) && std::fabs(vr) < 1e-6 * (1.0 + L)) {
              Sol w = r;
              to_world(r.cx, r.cy, w.cx, w.cy);
              to_world(r.t1x, r.t1y, w.t1x, w.t1y);
              to_world(r.t2x, r.t2y, w.t2x, w.t2y);
              out.push_back(w);
            }
          }
          pm = m;
          pv = v;
          have = true;
        }
      }
    }
  }
  return out;
}

}  // namespace tarvik::test
