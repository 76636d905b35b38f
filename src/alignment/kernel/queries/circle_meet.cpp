// Intersections of one element's offset curve with a circle, and a line
// against a circle answered as two intervals of radii.
//
// The element search works in the element's local frame: a quick test
// against the quadrilateral that holds the curve piece, then a scan of the
// offset curve in fixed steps for points on the circle and changes between
// inside and outside, each change refined by halving.
#include "alignment/kernel/queries/circle_meet.hpp"

#include <cmath>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/line_meet.hpp"
#include "alignment/kernel/queries/projection.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = 1e-9;            // tolerance of the element against a circle
constexpr f64 kScanStep = f32(0.1f);  // scan step along the offset curve
constexpr f64 kTouchTol = f32(0.1f);  // a line this close to the radius touches
constexpr f64 kLow = f32(0.1f);       // interval fractions
constexpr f64 kHigh = f32(0.9f);
constexpr f64 kMidBox = f32(1e-4f);  // box tolerance of the arc midpoint
constexpr f64 kTouchOrdered = f32(1e-4f);
constexpr i32 kMaxFeet = 3;
// A touching foot this close (per axis) to a point the scan found on the
// circle is that point: near a touch the curve stays within the tolerance
// of the circle over a short stretch.
constexpr f64 kSameTouch = f32(0.001f);

// Position against the circle as one of two sides: 1 inside (or at the
// centre), 0 outside; 3 on the circle.
i32 position(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64 tol) {
  const i32 p = PLN_POINT_VS_CIRCLE(cx, cy, r, px, py, tol);
  if (p == 3) return 3;
  return p == 0 ? 0 : 1;
}

i32 position_at(const f64* EV, f64 cx, f64 cy, f64 r, f64 s, f64 tol, f64& x, f64& y) {
  detail::offset_point(EV, s, x, y);
  return position(cx, cy, r, x, y, tol);
}

void append(f64* list, i32& n, f64 x, f64 y, f64 s) {
  const Mat<f64> l(list, 3, kUnknownCount);
  n = n + 1;
  l(1, n) = x;
  l(2, n) = y;
  l(3, n) = s;
}

// P in the triangle A B C (either orientation, the border included).
bool in_triangle(f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy, f64 px, f64 py) {
  const f64 c1 = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  const f64 c2 = (cx - bx) * (py - by) - (cy - by) * (px - bx);
  const f64 c3 = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
  return (c1 >= 0.0 && c2 >= 0.0 && c3 >= 0.0) || (c1 <= 0.0 && c2 <= 0.0 && c3 <= 0.0);
}

}  // namespace

void ELM_X_CIRCLE_EDGE(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& xa, f64& ya,
                       f64& xb, f64& yb, i32& flag, f64 tol) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, r, a, b, c, xa, ya, xb, yb, code);
  flag = 1;
  if (code == 1) return;
  if (PLN_BBOX_TEST(x1, y1, x2, y2, xa, ya, tol) != 0 ||
      PLN_BBOX_TEST(x1, y1, x2, y2, xb, yb, tol) != 0) {
    flag = 0;
  }
}

void ELM_X_CIRCLE_HALVE(const f64* EV, f64 cx, f64 cy, f64 r, f64 s1, f64 s2, f64 tol, f64& x,
                        f64& y, f64& s) {
  s = s1;
  i32 prev = position_at(EV, cx, cy, r, s1, tol, x, y);
  if (prev == 3) return;
  f64 h = (s2 - s1) / 2.0;
  s = s1 + h;
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    const i32 side = position_at(EV, cx, cy, r, s, tol, x, y);
    if (side == 3) return;
    h = h / 2.0;
    if (side != prev) h = -h;
    const f64 next = s + h;
    if (next == s) return;
    s = next;
    prev = side;
  }
}

// The scan of the offset curve against the circle tests every step; the
// offset station is the arc length of the offset curve (within 0.1% for the
// offsets below 0.001 that the station conversion ignores), so a point at
// distance delta from the circle is followed by at least delta - tol of
// curve on the same side and off the circle. The stations within half that
// need not be evaluated.
void ELM_X_CIRCLE_STEP(const f64* EV, f64 cx, f64 cy, f64 r, f64 s, f64 end, f64 step, f64 tol,
                       f64& s1, f64& s2, i32& kind) {
  constexpr f64 kRounding = 1e-9;  // relative rounding of the distances
  const f64 A = detail::slot(EV, ev::kA), le = detail::slot(EV, ev::kLe);
  const f64 kappa = le > 0.0 ? le / (A * A) : 0.0;
  const f64 speed = 1.0 + 0.001 * kappa;
  f64 x = 0.0, y = 0.0;
  f64 anchor = s;
  f64 reach = -1.0;
  auto evaluate = [&](f64 at) {
    const i32 p = position_at(EV, cx, cy, r, at, tol, x, y);
    const f64 delta = std::fabs(PLN_DIST(cx, cy, x, y) - r);
    const f64 scale =
        1.0 + std::fabs(x) + std::fabs(y) + std::fabs(cx) + std::fabs(cy) + std::fabs(r);
    anchor = at;
    reach = 0.5 * (delta - tol - kRounding * scale) / speed;
    if (!std::isfinite(reach)) reach = -1.0;
    return p;
  };
  s1 = s;
  s2 = s + step;
  const i32 side1 = evaluate(s1);
  if (side1 == 3) {
    kind = 1;
    return;
  }
  for (i32 k = 0; k < detail::kMaxWalkSteps && PLN_GE_TOL(s1, end, tol) == 0; ++k) {
    const f64 next = s1 + step;
    s2 = end < next ? end : next;
    if (!(s2 > s1)) break;
    if (!(s2 - anchor < reach)) {
      const i32 side2 = evaluate(s2);
      if (side2 == 3) {
        kind = 2;
        return;
      }
      if (side2 != side1) {
        kind = 3;
        return;
      }
    }
    s1 = s2;
  }
  kind = 0;
}

void ELM_X_CIRCLE_STEP_plain(const f64* EV, f64 cx, f64 cy, f64 r, f64 s, f64 end, f64 step,
                             f64 tol, f64& s1, f64& s2, i32& kind) {
  f64 x = 0.0, y = 0.0;
  s1 = s;
  s2 = s + step;
  i32 side1 = position_at(EV, cx, cy, r, s1, tol, x, y);
  if (side1 == 3) {
    kind = 1;
    return;
  }
  for (i32 k = 0; k < detail::kMaxWalkSteps && PLN_GE_TOL(s1, end, tol) == 0; ++k) {
    const f64 next = s1 + step;
    s2 = end < next ? end : next;
    if (!(s2 > s1)) break;
    const i32 side2 = position_at(EV, cx, cy, r, s2, tol, x, y);
    if (side2 == 3) {
      kind = 2;
      return;
    }
    if (side2 != side1) {
      kind = 3;
      return;
    }
    s1 = s2;
  }
  kind = 0;
}

void ELM_X_CIRCLE_SCAN(const f64* EV, f64 cx, f64 cy, f64 r, i32& n, f64* list, f64 tol) {
  const f64 end = detail::slot(EV, ev::kOffsetStationLe);
  const f64 step = kScanStep;
  f64 s = detail::slot(EV, ev::kOffsetStationLs);
  for (i32 k = 0; k < detail::kMaxWalkSteps && std::fabs(s - end) >= tol && s <= end; ++k) {
    f64 s1 = 0.0, s2 = 0.0, x = 0.0, y = 0.0;
    i32 kind = 0;
    ELM_X_CIRCLE_STEP(EV, cx, cy, r, s, end, step, tol, s1, s2, kind);
    f64 next = s;
    if (kind == 0) return;
    if (kind == 1) {
      detail::offset_point(EV, s1, x, y);
      append(list, n, x, y, s1);
      next = s1 + 2.0 * step;
    } else if (kind == 2) {
      detail::offset_point(EV, s2, x, y);
      append(list, n, x, y, s2);
      next = s2 + step;
    } else {
      f64 sc = 0.0;
      ELM_X_CIRCLE_HALVE(EV, cx, cy, r, s1, s2, tol, x, y, sc);
      append(list, n, x, y, sc);
      next = s2 + step;
    }
    if (!(next > s)) return;  // a step too small to move the station
    s = next;
  }
}

void ELM_X_CIRCLE_LOCAL(const f64* EV, f64 cx, f64 cy, f64 r, i32& n, f64* list, f64 tol) {
  f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0, mx = 0.0, my = 0.0, tx = 0.0, ty = 0.0;
  CLO_CHORD_POINTS(EV, detail::slot(EV, ev::kOffsetStationLs),
                   detail::slot(EV, ev::kOffsetStationLe), sx, sy, ex, ey, mx, my, tx, ty);
  // The curve lies in the quadrilateral S, M, E, T. A circle that meets the
  // curve meets an edge of it, or lies inside it, its centre then in the
  // triangle S, E, T.
  const f64 edges[4][4] = {{sx, sy, mx, my}, {mx, my, ex, ey}, {ex, ey, tx, ty}, {tx, ty, sx, sy}};
  bool meets = false;
  for (const auto& g : edges) {
    f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
    i32 flag = 1;
    ELM_X_CIRCLE_EDGE(cx, cy, r, g[0], g[1], g[2], g[3], xa, ya, xb, yb, flag, tol);
    if (flag == 0) {
      meets = true;
      break;
    }
  }
  if (!meets && !in_triangle(sx, sy, ex, ey, tx, ty, cx, cy)) return;
  ELM_X_CIRCLE_SCAN(EV, cx, cy, r, n, list, tol);
}

i32 ELM_X_CIRCLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 cx, f64 cy, f64 r,
                 f64 xs, f64 ys, f64 xe, f64 ye, f64* points, i32* flags) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return -1;
  if (e.offset_too_far()) return -2;
  const Mat<f64> pts(points, 3, kUnknownCount);
  i32 n = 0;
  f64 lcx = 0.0, lcy = 0.0;
  detail::to_local(e.s, cx, cy, lcx, lcy);
  ELM_X_CIRCLE_LOCAL(e.s, lcx, lcy, r, n, points, kTol);
  const f64 s7 = e(ev::kOffsetStationLs);
  const f64 s8 = e(ev::kOffsetStationLe);
  const bool forwards = e(ev::kOrientation) == 1.0;
  for (i32 i = 1; i <= n; ++i) {
    f64 x = 0.0, y = 0.0;
    detail::to_global(e.s, pts(1, i), pts(2, i), x, y);
    pts(1, i) = x;
    pts(2, i) = y;
    pts(3, i) = forwards ? pts(3, i) - s7 : s8 - pts(3, i);
  }
  auto listed = [&](f64 x, f64 y, f64 tol) {
    for (i32 i = 1; i <= n; ++i) {
      if (PLN_SAME_POINT(x, y, pts(1, i), pts(2, i), tol, tol) == 1) return true;
    }
    return false;
  };
  auto on_circle = [&](f64 x, f64 y) { return PLN_EQ_TOL(PLN_DIST(cx, cy, x, y), r, kTol) == 1; };
  // Feet of the perpendiculars from the centre at distance r: the circle
  // touches the curve there, without a change of side for the scan to see.
  f64 feet[2 * kMaxFeet] = {};
  const i32 nf = detail::feet_of_point(e.s, cx, cy, feet);
  const Mat<const f64> f(feet, 2, kMaxFeet);
  for (i32 i = 1; i <= nf; ++i) {
    if (on_circle(f(1, i), f(2, i)) && !listed(f(1, i), f(2, i), kSameTouch)) {
      append(points, n, f(1, i), f(2, i), ev::kFail);
    }
  }
  // The ends of the offset curve: the end, then the start.
  // (local offset station, station on the element)
  const f64 ends[2][2] = {{forwards ? s8 : s7, s8 - s7}, {forwards ? s7 : s8, 0.0}};
  for (const auto& end : ends) {
    f64 lx = 0.0, ly = 0.0, x = 0.0, y = 0.0;
    detail::offset_point(e.s, end[0], lx, ly);
    detail::to_global(e.s, lx, ly, x, y);
    if (on_circle(x, y) && !listed(x, y, kTol)) append(points, n, x, y, end[1]);
  }
  if (n == 0) return 0;
  f64 ka = 0.0, ba = 0.0, kb = 0.0, bb = 0.0;
  PLN_LINE_KB(xs, ys, cx, cy, ka, ba);
  PLN_LINE_KB(cx, cy, xe, ye, kb, bb);
  const Vec<i32> fl(flags, kUnknownCount);
  for (i32 i = 1; i <= n; ++i) {
    const f64 x = pts(1, i), y = pts(2, i);
    f64 s = 0.0;
    if (detail::station_of_point(e.s, R1, R2, x, y, s) == 0) pts(3, i) = s;
    const bool on_arc = CIR_ARC_CONTAINS(xs, ys, cx, cy, xe, ye, ka, ba, kb, bb, x, y, kTol) == 1 ||
                        PLN_SAME_POINT(x, y, xs, ys, kTol, kTol) == 1 ||
                        PLN_SAME_POINT(x, y, xe, ye, kTol, kTol) == 1;
    fl(i) = on_arc ? 1 : 0;
  }
  return n;
}

void CIR_X_LINE_ORDERED(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& ax, f64& ay,
                        f64& bx, f64& by, i32& flag) {
  flag = 0;
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(x1, y1, x2, y2, ux, uy, len);
  // Closer points define no direction (PLN_UNIT_DIR leaves it unset).
  constexpr f64 kNoDirection = f32(1e-5f);
  if (!(len >= kNoDirection)) return;
  f64 a = 0.0, h = 0.0;
  PLN_ROT_DIFF(cx, cy, x1, y1, ux, uy, a, h);
  f64 pa = 0.0, qa = 0.0, pb = 0.0, qb = 0.0;
  if (PLN_EQ_TOL(r, std::fabs(h), kTouchOrdered) == 1) {
    flag = 1;
    pa = pb = a;
  } else if (std::fabs(h) > r) {
    return;
  } else {
    flag = 2;
    PLN_CHORD_HALF(a, h, r, pa, qa, pb, qb);
  }
  PLN_ROT_ADD(ax, ay, x1, y1, ux, uy, pa, 0.0);
  PLN_ROT_ADD(bx, by, x1, y1, ux, uy, pb, 0.0);
  if (flag == 2 && PLN_SAME_DIRECTION(x1, y1, x2, y2, ax, ay, bx, by) == 2) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
}

void CIR_CHORD_ARC_MID(f64 cx, f64 cy, f64 ax, f64 ay, f64 bx, f64 by, f64& qx, f64& qy) {
  const f64 r = PLN_DIST(cx, cy, ax, ay);
  f64 wx = cx, wy = cy;
  VTX_ARC_CENTRE(ax, ay, bx, by, 2.0 * r, wx, wy, cx, cy);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(cx, cy, wx, wy, a, b, c);
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, r, a, b, c, x1, y1, x2, y2, code);
  if (code == 1) return;
  if (PLN_BBOX_TEST(cx, cy, wx, wy, x1, y1, kMidBox) != 0) {
    qx = x1;
    qy = y1;
  } else {
    qx = x2;
    qy = y2;
  }
}

i32 ELM_LINE_CIRCLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64& lo1, f64& hi1,
                    f64& lo2, f64& hi2) {
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, cx, cy, d);
  if (PLN_EQ_TOL(d, r, kTouchTol) == 1) {
    lo1 = lo2 = kLow * r;
    hi1 = hi2 = r - kLow * r;
    return 1;
  }
  if (d > r) {
    lo1 = kLow * r;
    hi1 = r - kLow * r;
    lo2 = kLow * r + r;
    hi2 = d - kLow * (d - r);
    return 2;
  }
  // The line cuts the circle into two segments; g is the height of the one
  // on the right of P1 -> P2, measured from the line to the middle of its
  // arc.
  f64 g = r;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 flag = 0;
  CIR_X_LINE_ORDERED(cx, cy, r, x1, y1, x2, y2, ax, ay, bx, by, flag);
  if (flag == 2) {
    // A -> B against P1 -> P2, so that the arc left of A -> B is the one
    // right of the line.
    std::swap(ax, bx);
    std::swap(ay, by);
    f64 qx = cx, qy = cy;
    CIR_CHORD_ARC_MID(cx, cy, ax, ay, bx, by, qx, qy);
    PLN_DIST_TO_ABC(a, b, c, qx, qy, g);
  }
  lo1 = kLow * g / 2.0;
  hi1 = kHigh * g / 2.0;
  lo2 = kLow * (2.0 * r - g) / 2.0;
  hi2 = kHigh * (2.0 * r - g) / 2.0;
  return 3;
}

}  // namespace tarvik
