// Points along and beside a direction, rotations, side and position tests
// against a segment, and linear interpolation along a segment.
//
// x to the right, y up; left and right are seen looking from P1 towards P2.
#include "planar/geometry/offsets.hpp"

#include <cmath>

#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr double kOffsetMinLen = f32(1e-6f);   // shorter segments give no offset direction
constexpr double kUnitMinLen = f32(0.00001f);  // shorter directions have no unit vector
constexpr double kNearRelative = f32(0.001f);  // "on the segment" within this share of its length
constexpr double kInterpFlat = f32(1e-7f);     // no extent along the deciding axis
constexpr double kInterpSameHeight = f32(0.001f);  // heights this close: take the midpoint
}  // namespace

void PLN_POINT_ALONG(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y) {
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  const f64 len = std::sqrt(dx * dx + dy * dy);
  // Coincident points give no direction: stay at P1 rather than return NaN.
  if (len == 0.0) {
    x = x1;
    y = y1;
    return;
  }
  const f64 f = d / len;
  x = dx * f + x1;
  y = dy * f + y1;
}

void PLN_POINT_AT_RATIO(f64 x, f64 y, f64 dx, f64 dy, f64 s, f64 t, f64& xo, f64& yo) {
  xo = dx * (t / s) + x;
  yo = dy * (t / s) + y;
}

void PLN_OFFSET_LEFT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y) {
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  const f64 len = std::sqrt(dx * dx + dy * dy);
  if (len > kOffsetMinLen) {
    const f64 q = len / d;  // infinite for d = 0, which leaves P1 in place
    x = x1 - dy / q;
    y = y1 + dx / q;
    return;
  }
  x = x1;
  y = y1;
}

void PLN_OFFSET_RIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y) {
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  const f64 len = std::sqrt(dx * dx + dy * dy);
  if (len > kOffsetMinLen) {
    const f64 q = len / d;
    x = x1 + dy / q;
    y = y1 - dx / q;
    return;
  }
  x = x1;
  y = y1;
}

void PLN_OFFSET_RIGHT_AT(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& x, f64& y, f64 x3, f64 y3) {
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  const f64 len = std::sqrt(dx * dx + dy * dy);
  if (len > kUnitMinLen) {
    x = x3 + dy / (len / d);
    y = y3 - dx / (len / d);
    return;
  }
  x = x3;
  y = y3;
}

void PLN_TRANSLATE_BY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& x, f64& y) {
  x = (x3 - x1) + x2;
  y = (y3 - y1) + y2;
}

void PLN_TRANSLATE_BY_B(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& x, f64& y) {
  x = (x3 - x2) + x1;
  y = (y3 - y2) + y1;
}

void PLN_UNIT_DIR(f64 x1, f64 y1, f64 x2, f64 y2, f64& ux, f64& uy, f64& len) {
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  len = std::sqrt(dx * dx + dy * dy);
  // Too short for a direction: ux, uy keep what the caller had in them.
  if (len < kUnitMinLen) return;
  ux = dx / len;
  uy = dy / len;
}

void PLN_ROTATE_CW(f64 x0, f64 y0, f64 x, f64 y, f64 angle, f64& xo, f64& yo) {
  const f64 dx = x - x0;
  const f64 dy = y - y0;
  f64 s = 0.0, c = 0.0;
  sincos(angle, s, c);
  xo = dx * c + dy * s + x0;
  yo = c * dy - dx * s + y0;
}

void PLN_ROTATE_CCW(f64 x0, f64 y0, f64 x, f64 y, f64 angle, f64& xo, f64& yo) {
  const f64 dx = x - x0;
  const f64 dy = y - y0;
  f64 s = 0.0, c = 0.0;
  sincos(angle, s, c);
  xo = dx * c - dy * s + x0;
  yo = dx * s + c * dy + y0;
}

void PLN_ROT_COS_SIN(f64 x, f64 y, f64 c, f64 s, f64& u, f64& v) {
  u = x * c + y * s;
  v = c * y - x * s;
}

void PLN_ROT_DIFF(f64 x1, f64 y1, f64 x2, f64 y2, f64 c, f64 s, f64& u, f64& v) {
  PLN_ROT_COS_SIN(x1 - x2, y1 - y2, c, s, u, v);
}

void PLN_ROT_ADD(f64& x, f64& y, f64 x0, f64 y0, f64 c, f64 s, f64 u, f64 v) {
  x = (u * c - v * s) + x0;
  y = (c * v + u * s) + y0;
}

f64 PLN_CROSS_DIR(f64 x, f64 y, f64 ux, f64 uy) { return y * ux - x * uy; }

i32 PLN_SAME_DIRECTION(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  if (std::fabs(dx) > std::fabs(dy)) {
    const f64 d2 = x4 - x3;
    return ((dx < 0.0 && d2 < 0.0) || (dx > 0.0 && d2 > 0.0)) ? 1 : 2;
  }
  const f64 d2 = y4 - y3;
  return ((dy < 0.0 && d2 < 0.0) || (dy > 0.0 && d2 > 0.0)) ? 1 : 2;
}

i32 PLN_SIDE_OF_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 k, f64 b, f64 px, f64 py, f64 tol) {
  if (PLN_POINT_ON_SEG(px, py, x1, y1, x2, y2, tol) == 1) return 2;
  // (Equal x counts as vertical also with a tolerance of 0, where the
  // strict comparison holds for no pair: k is then a code, not a slope.)
  if (x1 == x2 || PLN_EQ_TOL(x1, x2, tol)) {
    // Vertical: the side follows from x and the segment's sense in y.
    if (PLN_EQ_TOL(px, x1, tol)) return 2;
    if (PLN_LT_TOL(y1, y2, tol)) return px < x1 ? 0 : 1;
    return px > x1 ? 0 : 1;
  }
  // The height of the line at px, taken about P1: the intercept b carries
  // the slope times the coordinates, and at national-grid coordinates its
  // rounding alone would pass the tolerance on a steep segment.
  static_cast<void>(b);
  const f64 v = y1 + k * (px - x1);
  if (PLN_EQ_TOL(py, v, tol)) return 2;
  if (PLN_GT_TOL(x1, x2, tol)) return py < v ? 0 : 1;
  return py > v ? 0 : 1;
}

i32 PLN_POINT_VS_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol) {
  if (PLN_SAME_POINT(px, py, x1, y1, tol, tol)) return 1;
  if (PLN_SAME_POINT(px, py, x2, y2, tol, tol)) return 2;
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(0.0, 0.0, x2 - x1, y2 - y1, ux, uy, len);
  if (len < kUnitMinLen) return -1;
  // u along the segment from P1, v across it (positive on the left).
  f64 u = 0.0, v = 0.0;
  PLN_ROT_COS_SIN(px - x1, py - y1, ux, uy, u, v);
  if (u < 0.0 || u > len) return 0;
  if (-tol < v && v < tol) return 3;
  const f64 near = kNearRelative * len;
  if (-near < v && v < near) return 4;
  return 0;
}

i32 PLN_SEG_STRADDLES_LINE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(x3, y3, x4, y4, ux, uy, len);
  if (len < kUnitMinLen) return -1;
  const f64 o3 = PLN_CROSS_DIR(x3, y3, ux, uy);
  const f64 o1 = PLN_CROSS_DIR(x1, y1, ux, uy);
  const f64 o2 = PLN_CROSS_DIR(x2, y2, ux, uy);
  if ((o3 < o1 && o3 < o2) || (o3 > o1 && o3 > o2)) return 0;
  return 1;
}

f64 PLN_INTERP_ON_SEG(f64 x1, f64 y1, f64 w1, f64 x2, f64 y2, f64 w2, f64 px, f64 py) {
  // Interpolates along the dominant axis only; P is not projected and the
  // parameter is not clamped.
  const f64 dx = x1 - x2;
  const f64 dy = y1 - y2;
  f64 t = 0.0;
  if (std::fabs(dx) >= std::fabs(dy)) {
    if (std::fabs(dx) < kInterpFlat) return w1;
    t = (px - x2) / dx;
  } else {
    if (std::fabs(dy) < kInterpFlat) return w1;
    t = (py - y2) / dy;
  }
  return w2 + t * (w1 - w2);
}

f64 PLN_INTERP_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 px, f64 py) {
  if (z1 == kNoValue || z2 == kNoValue) return kNoValue;
  return PLN_INTERP_ON_SEG(x1, y1, z1, x2, y2, z2, px, py);
}

void PLN_INTERP_POINT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64& x, f64& y, f64 level) {
  if (PLN_EQ_TOL(z1, z2, kInterpSameHeight)) {
    x = (x1 + x2) * 0.5;
    y = (y1 + y2) * 0.5;
    return;
  }
  const f64 t = (level - z2) / (z1 - z2);
  x = x2 + (x1 - x2) * t;
  y = y2 + t * (y1 - y2);
}

}  // namespace tarvik
