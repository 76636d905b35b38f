// Toe lines of a slope pass. x to the right, y up; slope angles in degrees,
// a face falling by tan(angle) times the distance to the left of the edge.
#include "slopes/bodies/toe_lines.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

void SLB_SEGMENT_CROSSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4,
                          f64 y4, f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y) {
  i32 flag = 0;
  f64 mx = 0.0, my = 0.0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, mx, my);
  if (flag != 1) {
    code = flag == 2 ? -1 : 0;
    return;
  }
  code = 0;
  if (PLN_SAME_POINT(x1, y1, x3, y3, tol, tol) || PLN_SAME_POINT(x1, y1, x4, y4, tol, tol) ||
      PLN_SAME_POINT(x2, y2, x3, y3, tol, tol))
    return;
  if (PLN_POINT_ON_SEG(x1, y1, x3, y3, x4, y4, tol) ||
      PLN_POINT_ON_SEG(x3, y3, x1, y1, x2, y2, tol))
    return;
  // Behind a start: nearer that start than the other end, and farther from
  // the other end than the segment is long.
  const auto behind = [&](f64 ax, f64 ay, f64 bx, f64 by) {
    const f64 da = PLN_DIST2(mx, my, ax, ay), db = PLN_DIST2(mx, my, bx, by);
    return da < db && db > PLN_DIST2(ax, ay, bx, by);
  };
  if (behind(x1, y1, x2, y2) || behind(x3, y3, x4, y4)) return;
  code = 10;
  x = mx;
  y = my;
}

}  // namespace tarvik
