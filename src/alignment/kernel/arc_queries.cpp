// Arc and segment point queries: the nearest point of an arc given by chord
// and bulge, the foot of the perpendicular on a segment, each with a signed
// distance (positive right of the direction of travel), and an interval of
// radii from the distance of a point from a line.
#include "alignment/kernel/arc_queries.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

i32 CIR_ARC_NEAREST(f64 x1, f64 y1, f64 x2, f64 y2, f64 b, f64 px, f64 py, f64& xn, f64& yn,
                    f64& dist) {
  constexpr f64 kTol = f32(0.001f);
  if (b == 0.0) {
    // A bulge of 0 is a straight segment: its foot, when it lies on it.
    f64 fx = 0.0, fy = 0.0, d = 0.0;
    if (ELM_FOOT_ON_SEGMENT(x1, y1, x2, y2, px, py, fx, fy, d) == 0) return 0;
    xn = fx;
    yn = fy;
    dist = d;
    return 1;
  }
  // The circle, and the arc's ends in the order in which it runs clockwise.
  f64 cx = 0.0, cy = 0.0, r = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  CIR_ARC_FROM_BULGE(x1, y1, x2, y2, b, cx, cy, r, sx, sy, ex, ey);
  const i32 pos = PLN_POINT_VS_CIRCLE(cx, cy, r, px, py, kTol);
  switch (pos) {
    case 2:  // at the centre: every point is nearest; the start is taken
      xn = x1;
      yn = y1;
      // The centre lies left of a counter-clockwise arc, right of a clockwise one.
      dist = b > 0.0 ? 0.0 - r : r;
      return 1;
    case 3: {  // on the circle
      xn = px;
      yn = py;
      dist = 0.0;
      const i32 on = CIR_ON_ARC_TEST(cx, cy, sx, sy, ex, ey, px, py, kTol);
      return on >= 1 && on <= 3 ? 1 : 0;
    }
    default:
      break;
  }
  const bool inside = pos == 1;
  // The two points where the line through P and the centre meets the circle.
  f64 la = 0.0, lb = 0.0, lc = 0.0;
  PLN_LINE_ABC(px, py, cx, cy, la, lb, lc);
  f64 q1x = cx, q1y = cy, q2x = cx, q2y = cy;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, r, la, lb, lc, q1x, q1y, q2x, q2y, code);
  if (code == 1) return 0;
  const bool on1 = CIR_ON_ARC_TEST(cx, cy, sx, sy, ex, ey, q1x, q1y, kTol) > 0;
  const bool on2 = CIR_ON_ARC_TEST(cx, cy, sx, sy, ex, ey, q2x, q2y, kTol) > 0;
  if (!on1 && !on2) return 0;
  bool second = !on1;
  if (on1 && on2) second = PLN_DIST(px, py, q2x, q2y) < PLN_DIST(px, py, q1x, q1y);
  const f64 nx = second ? q2x : q1x;
  const f64 ny = second ? q2y : q1y;
  const f64 d = PLN_DIST(px, py, nx, ny);
  // Left of the direction of travel is negative: inside a counter-clockwise
  // arc, or outside it beyond the centre; outside a clockwise arc on the
  // near side.
  bool left = false;
  if (inside) {
    left = b > 0.0;
  } else if (d > PLN_DIST(px, py, cx, cy)) {
    left = b > 0.0;
  } else {
    left = b < 0.0;
  }
  xn = nx;
  yn = ny;
  dist = left ? 0.0 - d : d;
  return 1;
}

i32 ELM_FOOT_ON_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& fx, f64& fy,
                        f64& dist) {
  constexpr f64 kTol = 1e-7;
  f64 x = x1, y = y1;  // a segment of one point is its own foot
  PLN_FOOT(x1, y1, x2, y2, px, py, x, y);
  const i32 on = PLN_BBOX_TEST(x1, y1, x2, y2, x, y, kTol) != 0 ? 1 : 0;
  const f64 d = PLN_DIST(px, py, x, y);
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  f64 s = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, px, py, kTol) == 0 ? 0.0 - d : d;
  if (PLN_SAME_POINT(x, y, x1, y1, kTol, kTol) == 1) {
    x = x1;
    y = y1;
  } else if (PLN_SAME_POINT(x, y, x2, y2, kTol, kTol) == 1) {
    x = x2;
    y = y2;
  }
  if (d < kTol) s = 0.0;
  fx = x;
  fy = y;
  dist = s;
  return on;
}

i32 ELM_POINT_LINE_DIST(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 r, f64& lo, f64& hi) {
  constexpr f64 kShare = f32(0.1f);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  f64 d = 0.0;
  PLN_DIST_TO_ABC(a, b, c, px, py, d);
  lo = kShare * r;
  hi = d + r - kShare * r;
  return 0;
}

}  // namespace tarvik
