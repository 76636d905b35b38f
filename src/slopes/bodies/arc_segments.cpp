// Edge segments as curves. Angles in radians inside, the arc step in
// degrees at the interface; x to the right and y up.
#include "slopes/bodies/arc_segments.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// The degree factor of the arc step (the full double, not kDegToRad).
constexpr f64 kArcStepDegToRad = 0.017453292519943295;
// A bulge this close to 0 has no arc (the centre would lie at infinity).
constexpr f64 kNoArcBulge = 1e-12;
}  // namespace

bool slb_value_is_straight(f64 value) {
  return value > kTransitionMark || value < kNoBulgeMark ||
         PLN_EQ_TOL(value, 0.0, kStraightBulge) == 1;
}

void SLB_ARC_POINTS(f64 x1, f64 y1, f64 x2, f64 y2, f64 bulge, f64 step, f64* points, i32& count,
                    i32 capacity, f64& cx, f64& cy, f64& r) {
  count = 0;
  cx = (x1 + x2) / 2.0;
  cy = (y1 + y2) / 2.0;
  r = 0.0;
  if (capacity < 2) return;
  const Mat<f64> out(points, 2, capacity);
  const auto append = [&](f64 x, f64 y) {
    ++count;
    out(1, count) = x;
    out(2, count) = y;
  };
  append(x1, y1);
  if (!(std::fabs(bulge) >= kNoArcBulge) || !std::isfinite(bulge)) {
    append(x2, y2);
    return;
  }
  const f64 angle = 4.0 * std::atan(std::fabs(bulge));
  f64 e = kArcStepDegToRad * step;
  f64 f = angle / e;
  // More whole steps than places: capacity - 1 equal steps instead.
  // (f is then capacity - 1, taken as such rather than as the quotient).
  if (!(std::trunc(f) < capacity)) {
    e = angle / (capacity - 1);
    f = capacity - 1;
  }
  f64 xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
  CIR_ARC_FROM_BULGE(x1, y1, x2, y2, bulge, cx, cy, r, xs, ys, xe, ye);
  // trunc(f - 1) turns, never more than the places between the two ends.
  const f64 turns = std::trunc(f - 1.0);
  const i32 n = turns >= 1.0 ? (turns < capacity - 2 ? static_cast<i32>(turns) : capacity - 2) : 0;
  for (i32 k = 1; k <= n; ++k) {
    f64 x = 0.0, y = 0.0;
    if (bulge > 0.0) {
      PLN_ROTATE_CCW(cx, cy, out(1, count), out(2, count), e, x, y);
    } else {
      PLN_ROTATE_CW(cx, cy, out(1, count), out(2, count), e, x, y);
    }
    append(x, y);
  }
  // At most capacity - 1 points so far: the end always fits.
  if (PLN_SAME_POINT(out(1, count), out(2, count), x2, y2, kArcEndTol, kArcEndTol)) {
    out(1, count) = x2;
    out(2, count) = y2;
  } else {
    append(x2, y2);
  }
}

void SLB_NEIGHBOUR_INDEX(const i32* list, i32 count, i32& prev, i32 k, i32& next) {
  const Vec<const i32> l(list, count);
  const bool closed = count >= 2 && l(1) == l(count);
  if (k == 1) {
    next = 2;
    prev = closed ? count - 1 : 0;
    return;
  }
  prev = k - 1;
  next = k + 1;
  if (k + 1 == count) next = closed ? 1 : 0;
}

void SLB_SEGMENT_ARC(const f64* PT, const i32* list, const f64* values, i32 s, f64& cx, f64& cy,
                     f64& r, f64& sx, f64& sy, f64& ex, f64& ey, i32& straight) {
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  const Vec<const i32> l(list, kUnknownCount);
  const f64 v = Vec<const f64>(values, kUnknownCount)(s);
  sx = p.x(l(s));
  sy = p.y(l(s));
  ex = p.x(l(s + 1));
  ey = p.y(l(s + 1));
  cx = cy = r = 0.0;
  straight = slb_value_is_straight(v) ? 1 : 0;
  if (straight == 1) return;
  f64 xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
  CIR_ARC_FROM_BULGE(sx, sy, ex, ey, v, cx, cy, r, xs, ys, xe, ye);
}

void SLB_SEGMENT_FRAME(const f64* PT, const i32* list, i32 count, i32 prev, i32 seg, i32 next,
                       const f64* values, f64& sx, f64& sy, f64& ex, f64& ey, f64& xx, f64& xy,
                       i32& fail) {
  fail = 1;
  const i32 nseg = count - 1;
  if (seg < 1 || seg > nseg) return;
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  const Vec<const i32> l(list, count);
  sx = p.x(l(seg));
  sy = p.y(l(seg));
  ex = p.x(l(seg + 1));
  ey = p.y(l(seg + 1));
  if (PLN_EQ_TOL(Vec<const f64>(values, nseg)(seg), 0.0, kFrameZeroValue) == 1) return;
  if (prev < 1 || prev > nseg || next < 1 || next > nseg) return;
  // The frame is worked relative to S, so that it answers the same far from
  // the origin.
  const f64 ox = sx, oy = sy;
  f64 cx = 0.0, cy = 0.0, r = 0.0, ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 straight = 0;
  // Tangent leaving S: W.
  f64 wx = 0.0, wy = 0.0;
  SLB_SEGMENT_ARC(PT, list, values, prev, cx, cy, r, ax, ay, bx, by, straight);
  if (straight == 1) {
    PLN_POINT_ALONG(ax - ox, ay - oy, sx - ox, sy - oy, PLN_DIST(ax, ay, bx, by) + kTangentReach,
                    wx, wy);
  } else if (Vec<const f64>(values, nseg)(prev) < 0.0) {
    PLN_OFFSET_LEFT(0.0, 0.0, cx - ox, cy - oy, kTangentReach, wx, wy);
  } else {
    PLN_OFFSET_RIGHT(0.0, 0.0, cx - ox, cy - oy, kTangentReach, wx, wy);
  }
  // Tangent arriving at E, taken backwards from E: V.
  f64 vx = 0.0, vy = 0.0;
  const f64 lex = ex - ox, ley = ey - oy;
  SLB_SEGMENT_ARC(PT, list, values, next, cx, cy, r, ax, ay, bx, by, straight);
  if (straight == 1) {
    PLN_POINT_ALONG(bx - ox, by - oy, lex, ley, PLN_DIST(ax, ay, bx, by) + kTangentReach, vx, vy);
  } else if (Vec<const f64>(values, nseg)(next) < 0.0) {
    PLN_OFFSET_RIGHT(lex, ley, cx - ox, cy - oy, kTangentReach, vx, vy);
  } else {
    PLN_OFFSET_LEFT(lex, ley, cx - ox, cy - oy, kTangentReach, vx, vy);
  }
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(0.0, 0.0, wx, wy, k1, b1);
  PLN_LINE_KB(lex, ley, vx, vy, k2, b2);
  i32 code = 0;
  f64 mx = 0.0, my = 0.0;
  SLB_SEGMENT_CROSSING(0.0, 0.0, wx, wy, k1, b1, lex, ley, vx, vy, k2, b2, kFrameMeetTol, code, mx,
                       my);
  if (code != 10) return;
  xx = mx + ox;
  xy = my + oy;
  fail = 0;
}

}  // namespace tarvik
