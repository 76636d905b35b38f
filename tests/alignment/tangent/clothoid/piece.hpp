// Independent geometry of a piece of the clothoid of parameter a in its own
// frame (origin at infinite radius, +x along the tangent there, turning
// counter-clockwise): its end points and tangent triangle from the
// integrated curve, the foot of a point on the curve, and a similarity
// (turn, mirror, shift) to place figures anywhere.
#pragma once

#include <cmath>

#include "support/clothoid_oracle.hpp"

namespace tarvik::test {

inline constexpr double kDeg = 57.29577951308232;

inline double heading(double a, double s) { return s * s / (2.0 * a * a); }

// The piece from station sa to sb: ends A, B, the meeting point V of their
// tangents and the interior angles (degrees) at A and B.
struct Piece {
  double ax, ay, bx, by, vx, vy, angle_a, angle_b;
};

inline Piece piece(double a, double sa, double sb) {
  Piece p{};
  oracle::clothoid_xy(a, sa, p.ax, p.ay);
  oracle::clothoid_xy(a, sb, p.bx, p.by);
  oracle::meet(p.ax, p.ay, heading(a, sa), p.bx, p.by, heading(a, sb), p.vx, p.vy);
  const double chord = std::atan2(p.by - p.ay, p.bx - p.ax);
  // Turns from the chord to each tangent, folded into (-pi, pi].
  auto fold = [](double t) { return std::remainder(t, 2.0 * 3.141592653589793); };
  p.angle_a = fold(chord - heading(a, sa)) * kDeg;
  p.angle_b = fold(heading(a, sb) - chord) * kDeg;
  return p;
}

// How far the stations of the piece from sa to sb may move while both of
// its angles stay within e degrees: the inverse of the Jacobian of the two
// angles in the two stations (central differences), applied to (e, e) at
// the worst signs.
inline double station_spread(double a, double sa, double sb, double e) {
  const double h = 1e-4 * a;
  const Piece pa = piece(a, sa + h, sb), ma = piece(a, sa - h, sb);
  const Piece pb = piece(a, sa, sb + h), mb = piece(a, sa, sb - h);
  const double j11 = (pa.angle_a - ma.angle_a) / (2 * h), j21 = (pa.angle_b - ma.angle_b) / (2 * h);
  const double j12 = (pb.angle_a - mb.angle_a) / (2 * h), j22 = (pb.angle_b - mb.angle_b) / (2 * h);
  const double det = j11 * j22 - j12 * j21;
  const double r1 = (std::fabs(j22) + std::fabs(j12)) / std::fabs(det);
  const double r2 = (std::fabs(j21) + std::fabs(j11)) / std::fabs(det);
  return e * (r1 > r2 ? r1 : r2);
}

// Station of the foot of P on the clothoid, by Newton's method from guess;
// d is the signed distance of P from the curve, positive on the left.
inline double foot(double a, double px, double py, double guess, double& d) {
  double s = guess;
  for (int i = 0; i < 60; ++i) {
    double x = 0.0, y = 0.0;
    oracle::clothoid_xy(a, s, x, y);
    const double th = heading(a, s), k = s / (a * a);
    const double tx = std::cos(th), ty = std::sin(th);
    const double rx = px - x, ry = py - y;
    const double g = rx * tx + ry * ty;
    const double dg = -1.0 + (rx * -ty + ry * tx) * k;
    const double step = g / dg;
    s -= step;
    if (std::fabs(step) < 1e-13 * (1.0 + std::fabs(s))) break;
  }
  double x = 0.0, y = 0.0;
  oracle::clothoid_xy(a, s, x, y);
  const double th = heading(a, s);
  d = (px - x) * -std::sin(th) + (py - y) * std::cos(th);
  return s;
}

// A similarity of the plane: turn by t radians about the origin, mirrored
// in the x axis first when m, then shifted by (dx, dy); and its inverse.
struct Place {
  double t = 0.0, dx = 0.0, dy = 0.0;
  bool m = false;
  void apply(double x, double y, double& X, double& Y) const {
    if (m) y = -y;
    X = std::cos(t) * x - std::sin(t) * y + dx;
    Y = std::sin(t) * x + std::cos(t) * y + dy;
  }
  void back(double X, double Y, double& x, double& y) const {
    X -= dx;
    Y -= dy;
    x = std::cos(t) * X + std::sin(t) * Y;
    y = -std::sin(t) * X + std::cos(t) * Y;
    if (m) y = -y;
  }
};

}  // namespace tarvik::test
