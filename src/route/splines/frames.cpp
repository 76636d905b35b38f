// Conic arc frames and curvature helpers.
#include "route/splines/frames.hpp"

#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr f64 kBisectorArm = 100.0;  // length of the second point of a bisector line
}  // namespace

// The centre is the mean of the three pairwise meets of the perpendicular
// bisectors. The points are taken relative to P1 so that national-grid
// coordinates keep their precision; the centre is moved back at the end.
void SPL_CIRCLE_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& cx, f64& cy, f64& R,
                    f64 collinear_radius) {
  cx = 0.0;
  cy = 0.0;
  R = collinear_radius;
  const f64 ax = 0.0, ay = 0.0;
  const f64 bx = x2 - x1, by = y2 - y1;
  const f64 qx = x3 - x1, qy = y3 - y1;
  // Bisector of the pair (u, v), directed by the point d of the pair.
  auto bisector = [](f64 ux, f64 uy, f64 vx, f64 vy, f64 dx, f64 dy, f64& a, f64& b, f64& c) {
    const f64 mx = (ux + vx) * 0.5, my = (uy + vy) * 0.5;
    f64 ox = 0.0, oy = 0.0;
    PLN_OFFSET_LEFT(mx, my, dx, dy, kBisectorArm, ox, oy);
    PLN_LINE_ABC(mx, my, ox, oy, a, b, c);
  };
  f64 a12 = 0.0, b12 = 0.0, c12 = 0.0, a23 = 0.0, b23 = 0.0, c23 = 0.0;
  f64 a13 = 0.0, b13 = 0.0, c13 = 0.0;
  bisector(ax, ay, bx, by, ax, ay, a12, b12, c12);
  bisector(bx, by, qx, qy, bx, by, a23, b23, c23);
  bisector(ax, ay, qx, qy, qx, qy, a13, b13, c13);
  f64 mx[3] = {0.0, 0.0, 0.0}, my[3] = {0.0, 0.0, 0.0};
  i32 flag = 0;
  PLN_LINES_MEET_ABC(a12, b12, c12, a23, b23, c23, flag, mx[0], my[0]);
  if (flag != 0) return;
  PLN_LINES_MEET_ABC(a23, b23, c23, a13, b13, c13, flag, mx[1], my[1]);
  if (flag != 0) return;
  PLN_LINES_MEET_ABC(a13, b13, c13, a12, b12, c12, flag, mx[2], my[2]);
  if (flag != 0) return;
  const f64 lx = (mx[0] + mx[1] + mx[2]) / 3.0;
  const f64 ly = (my[0] + my[1] + my[2]) / 3.0;
  R = PLN_DIST(lx, ly, ax, ay);
  cx = lx + x1;
  cy = ly + y1;
}

}  // namespace tarvik
