// Vertex figures for the vertex-curve tests and the plain geometry that
// checks their curves: the interior angle and turn of a figure, distances to
// its tangent lines, headings, and the similarity maps that turn, mirror and
// move a figure. Nothing here calls the library.
#pragma once

#include <cmath>
#include <string>
#include <vector>

namespace fig {

inline const double kPi = std::acos(-1.0);

struct Point {
  double x = 0.0, y = 0.0;
};

// Back point X1, vertex V, ahead point X2.
struct Figure {
  double x1, y1, xv, yv, x2, y2;
  std::string name;
};

inline double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Interior angle at V.
inline double interior_angle(const Figure& f) {
  const double ax = f.x1 - f.xv, ay = f.y1 - f.yv, bx = f.x2 - f.xv, by = f.y2 - f.yv;
  return std::fabs(std::atan2(cross(ax, ay, bx, by), ax * bx + ay * by));
}

// +1 when X1 -> V -> X2 turns clockwise, -1 counter-clockwise.
inline double turn(const Figure& f) {
  return cross(f.xv - f.x1, f.yv - f.y1, f.x2 - f.xv, f.y2 - f.yv) < 0.0 ? 1.0 : -1.0;
}

// Signed distance of P from the line through A and B, positive on the left
// of A -> B.
inline double line_offset(double ax, double ay, double bx, double by, double px, double py) {
  return cross(bx - ax, by - ay, px - ax, py - ay) / std::hypot(bx - ax, by - ay);
}
inline double back_offset(const Figure& f, double px, double py) {
  return line_offset(f.x1, f.y1, f.xv, f.yv, px, py);
}
inline double ahead_offset(const Figure& f, double px, double py) {
  return line_offset(f.xv, f.yv, f.x2, f.y2, px, py);
}

inline double heading(double dx, double dy) { return std::atan2(dy, dx); }

// a - b brought into (-pi, pi].
inline double angle_diff(double a, double b) {
  double d = std::fmod(a - b, 2.0 * kPi);
  if (d > kPi) d -= 2.0 * kPi;
  if (d <= -kPi) d += 2.0 * kPi;
  return d;
}

// Angle swept about C from P to Q, turning clockwise for sense > 0 and
// counter-clockwise otherwise, in [0, 2 pi).
inline double swept(double cx, double cy, double px, double py, double qx, double qy,
                    double sense) {
  double a = std::atan2(qy - cy, qx - cx) - std::atan2(py - cy, px - cx);
  if (sense > 0.0) a = -a;
  a = std::fmod(a, 2.0 * kPi);
  if (a < 0.0) a += 2.0 * kPi;
  return a;
}

// A similarity of the plane: rotation by `angle`, then an optional mirror in
// the x axis, then a shift by (tx, ty).
struct Map {
  double angle = 0.0;
  bool mirror = false;
  double tx = 0.0, ty = 0.0;
  std::string name;

  Point vec(double x, double y) const {
    const double c = std::cos(angle), s = std::sin(angle);
    Point p{c * x - s * y, s * x + c * y};
    if (mirror) p.y = -p.y;
    return p;
  }
  Point pt(double x, double y) const {
    Point p = vec(x, y);
    return {p.x + tx, p.y + ty};
  }
  // A turn's sign (a signed radius) under the map.
  double sense(double r) const { return mirror ? -r : r; }
  Figure apply(const Figure& f) const {
    const Point a = pt(f.x1, f.y1), v = pt(f.xv, f.yv), b = pt(f.x2, f.y2);
    return {a.x, a.y, v.x, v.y, b.x, b.y, f.name + " " + name};
  }
};

// The figure reversed: X2 becomes the back point.
inline Figure reversed(const Figure& f) {
  return {f.x2, f.y2, f.xv, f.yv, f.x1, f.y1, f.name + " reversed"};
}

// The right-angled figure of the worked examples: a clockwise turn.
inline Figure right_angle() { return {0.0, 0.0, 100.0, 0.0, 100.0, -100.0, "right angle"}; }

// Figures at several angles, both senses, off the axes.
inline std::vector<Figure> figures() {
  std::vector<Figure> out;
  const double len1 = 900.0, len2 = 700.0;
  for (const double e_deg : {30.0, 60.0, 90.0, 120.0, 150.0, 170.0}) {
    const double e = e_deg * kPi / 180.0;
    const double h = 0.3;  // back tangent heading
    const double xv = 1234.5, yv = -678.25;
    const double x1 = xv - len1 * std::cos(h), y1 = yv - len1 * std::sin(h);
    // Clockwise: the ahead tangent turns right by pi - e.
    for (const double sense : {1.0, -1.0}) {
      const double ha = h - sense * (kPi - e);
      out.push_back({x1, y1, xv, yv, xv + len2 * std::cos(ha), yv + len2 * std::sin(ha),
                     std::to_string(static_cast<int>(e_deg)) + (sense > 0 ? " cw" : " ccw")});
    }
  }
  return out;
}

inline std::vector<Map> maps() {
  return {{0.0, false, 0.0, 0.0, "identity"},
          {1.1, false, -5000.0, 250.0, "turned and moved"},
          {-2.5, true, 300.0, 7000.0, "turned, mirrored and moved"},
          {0.0, true, 0.0, 0.0, "mirrored"}};
}

}  // namespace fig
