// Vertex routes of the stationing tests: a builder that lays straights, arcs
// and clothoids end to end into a table V[4, NV] (x, y, A3, A4 per vertex,
// nulls -999999), and random routes of such elements.
#pragma once

#include <cmath>
#include <random>
#include <vector>

namespace support {

struct RouteBuilder {
  static constexpr double kNull = -999999.0;
  std::vector<double> v;
  double x, y, heading;  // the current end and direction of travel (radians)

  RouteBuilder(double x0, double y0, double h0) : x(x0), y(y0), heading(h0) {}

  int nv() const { return static_cast<int>(v.size() / 4); }
  const double* data() const { return v.data(); }

  void straight(double len) {
    v.insert(v.end(), {x, y, kNull, kNull});
    x += len * std::cos(heading);
    y += len * std::sin(heading);
  }
  // An arc of radius r turning through angle (> 0 counter-clockwise).
  void arc(double r, double angle) {
    v.insert(v.end(), {x, y, std::tan(angle / 4.0), kNull});
    const double chord = 2.0 * r * std::sin(std::fabs(angle) / 2.0);
    x += chord * std::cos(heading + angle / 2.0);
    y += chord * std::sin(heading + angle / 2.0);
    heading += angle;
  }
  // A clothoid whose tangents run a from the start to their meeting point
  // and b from there to the end, turning through `turn`.
  void clothoid(double a, double b, double turn) {
    const double vx = x + a * std::cos(heading), vy = y + a * std::sin(heading);
    v.insert(v.end(), {x, y, vx, vy});
    heading += turn;
    x = vx + b * std::cos(heading);
    y = vy + b * std::sin(heading);
  }
  // The last vertex.
  void finish() { v.insert(v.end(), {x, y, kNull, kNull}); }
  // Every point moved by (dx, dy); a clothoid's tangent point moves along.
  void move(double dx, double dy) {
    for (size_t i = 0; i < v.size(); i += 4) {
      v[i] += dx;
      v[i + 1] += dy;
      if (v[i + 2] > kNull + 10.0 && v[i + 3] > kNull + 10.0) {
        v[i + 2] += dx;
        v[i + 3] += dy;
      }
    }
  }
};

// (0, 0) to (100, 0), then the quarter arc about (100, 100) to (200, 100).
inline RouteBuilder straight_and_quarter() {
  RouteBuilder r(0, 0, 0);
  r.straight(100);
  r.arc(100, 3.141592653589793 / 2);
  r.finish();
  return r;
}

// A route of n elements from (x0, y0): straights only, or a mix of
// straights, arcs (now and then more than half a circle) and clothoids.
inline RouteBuilder random_route(std::mt19937& rng, int n, bool mixed, double x0 = 0.0,
                                 double y0 = 0.0) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  RouteBuilder r(x0, y0, 2.0 * u(rng));
  for (int k = 0; k < n; ++k) {
    const double pick = mixed ? u(rng) : 0.0;
    const double side = u(rng) < 0.5 ? -1.0 : 1.0;
    if (pick < 0.4) {
      r.heading += side * 0.6 * u(rng);  // a corner before the straight
      r.straight(10.0 + 90.0 * u(rng));
    } else if (pick < 0.75) {
      const double angle = u(rng) < 0.1 ? 3.5 + 1.5 * u(rng) : 0.1 + 1.1 * u(rng);
      r.arc(30.0 + 300.0 * u(rng), side * angle);
    } else {
      const double a = 20.0 + 60.0 * u(rng);
      r.clothoid(a, a * (0.4 + 0.2 * u(rng)), side * (0.2 + 0.6 * u(rng)));
    }
  }
  r.finish();
  return r;
}

}  // namespace support
