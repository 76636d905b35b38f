// Clipping of a segment by an axis-parallel rectangle, and the point-on-
// segment test built on it.
#include "planar/geometry/clip_rect.hpp"

#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr double kAxisParallel = f32(1e-6f);  // |dx| or |dy| below this: axis-parallel segment
constexpr double kMinHalfSide = f32(1e-6f);   // smallest half side of the point-on-segment square

f64 clamp(f64 v, f64 lo, f64 hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// An axis-parallel segment at c on the fixed axis, running from s1 to s2 on
// the other: visible when c lies in [clo, chi] and the run reaches [lo, hi],
// borders included; its ends are then clamped into [lo, hi].
void clip_axis_parallel(f64 c, f64 clo, f64 chi, f64 s1, f64 s2, f64 lo, f64 hi, i32& visible,
                        f64& t1, f64& t2, i32& moved1, i32& moved2) {
  if (c < clo || c > chi) return;
  if ((s1 > hi && s2 > hi) || (s1 < lo && s2 < lo)) return;
  visible = 1;
  t1 = clamp(s1, lo, hi);
  t2 = clamp(s2, lo, hi);
  moved1 = t1 != s1 ? 1 : 0;
  moved2 = t2 != s2 ? 1 : 0;
}
}  // namespace

void PLN_CLIP_SEG_BOX(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 x1, f64 y1, f64 x2, f64 y2,
                      i32& visible, f64& cx1, f64& cy1, f64& cx2, f64& cy2, i32& moved1,
                      i32& moved2) {
  visible = 0;
  moved1 = 0;
  moved2 = 0;
  cx1 = x1;
  cy1 = y1;
  cx2 = x2;
  cy2 = y2;

  // Vertical and horizontal segments: inclusive tests, so a segment on the
  // border is visible.
  if (PLN_EQ_TOL(x2 - x1, 0.0, kAxisParallel)) {
    clip_axis_parallel(x1, xmin, xmax, y1, y2, ymin, ymax, visible, cy1, cy2, moved1, moved2);
    return;
  }
  if (PLN_EQ_TOL(y2 - y1, 0.0, kAxisParallel)) {
    clip_axis_parallel(y1, ymin, ymax, x1, x2, xmin, xmax, visible, cx1, cx2, moved1, moved2);
    return;
  }

  // General case: move the outermost end onto one side at a time, along the
  // given segment, until both ends lie in the box or the rest misses its
  // interior. Which end is the x or y extreme follows from the direction.
  const f64 dx = x2 - x1;
  const f64 dy = y2 - y1;
  const bool p1_xlow = x1 < x2;
  const bool p1_ylow = y1 < y2;
  for (;;) {
    const f64 lox = p1_xlow ? cx1 : cx2;
    const f64 hix = p1_xlow ? cx2 : cx1;
    const f64 loy = p1_ylow ? cy1 : cy2;
    const f64 hiy = p1_ylow ? cy2 : cy1;
    if (xmin >= hix || xmax <= lox || ymin >= hiy || ymax <= loy) return;
    if (lox < xmin || hix > xmax) {
      const f64 side = lox < xmin ? xmin : xmax;
      const bool first = (lox < xmin) == p1_xlow;
      const f64 y = y1 + dy * (side - x1) / dx;
      if (first) {
        cx1 = side;
        cy1 = y;
        moved1 = 1;
      } else {
        cx2 = side;
        cy2 = y;
        moved2 = 1;
      }
    } else if (loy < ymin || hiy > ymax) {
      const f64 side = loy < ymin ? ymin : ymax;
      const bool first = (loy < ymin) == p1_ylow;
      // Moving along the segment inside the x range can leave the new x a
      // rounding error outside it; keep it on the side it already reached so
      // that the x and y moves cannot alternate for ever at a corner.
      f64 x = x1 + dx * (side - y1) / dy;
      x = clamp(x, lox, hix);
      if (first) {
        cx1 = x;
        cy1 = side;
        moved1 = 1;
      } else {
        cx2 = x;
        cy2 = side;
        moved2 = 1;
      }
    } else {
      visible = 1;
      return;
    }
  }
}

i32 PLN_POINT_ON_SEG(f64 px, f64 py, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol) {
  const f64 h = tol > kMinHalfSide ? tol : kMinHalfSide;
  // A segment wholly beyond one side of the square misses it in each of the
  // clip's cases (its first test): answered without the clip.
  const f64 xmin = px - h, xmax = px + h, ymin = py - h, ymax = py + h;
  if ((x1 < xmin && x2 < xmin) || (x1 > xmax && x2 > xmax) || (y1 < ymin && y2 < ymin) ||
      (y1 > ymax && y2 > ymax))
    return 0;
  i32 visible = 0;
  i32 m1 = 0, m2 = 0;
  f64 cx1 = 0.0, cy1 = 0.0, cx2 = 0.0, cy2 = 0.0;
  PLN_CLIP_SEG_BOX(xmin, ymin, xmax, ymax, x1, y1, x2, y2, visible, cx1, cy1, cx2, cy2, m1, m2);
  return visible;
}

}  // namespace tarvik
