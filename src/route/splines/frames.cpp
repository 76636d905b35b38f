// Conic arc frames and curvature helpers. Every arc of a spline is the
// affine image of the reference quarter circle: radius 100 about C (100, 0),
// clockwise from S (0, 0) to E (100, 100), its tangents meeting at V (0, 100).
// The curvature of an arc at a point is that of the circle through the point
// and the two points of the arc one degree of reference angle before and
// after it.
#include "route/splines/frames.hpp"

#include "planar/planar.hpp"
#include "route/splines/layout.hpp"

namespace tarvik {

namespace {

constexpr f64 kBisectorArm = 100.0;       // length of the second point of a bisector line
using detail::kOneDegree;
constexpr f64 kStraightRadius3 = 999999.0;  // radius of three collinear points

using detail::ArcMaps;

void apply(const f64* m, f64 x, f64 y, f64& X, f64& Y) {
  LIN_AFFINE_APPLY(m[0], m[1], m[2], m[3], m[4], m[5], x, y, X, Y);
}

// Radius of the circle through the images (by the map to the arc) of the
// reference points one degree either side of Y, and X.
f64 one_degree_radius(const f64* to_arc, f64 cx, f64 cy, f64 yx, f64 yy, f64 x, f64 y) {
  f64 yax = 0.0, yay = 0.0, ybx = 0.0, yby = 0.0;
  PLN_ROTATE_CCW(cx, cy, yx, yy, kOneDegree, yax, yay);
  PLN_ROTATE_CW(cx, cy, yx, yy, kOneDegree, ybx, yby);
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  apply(to_arc, yax, yay, ax, ay);
  apply(to_arc, ybx, yby, bx, by);
  f64 ox = 0.0, oy = 0.0, R = 0.0;
  SPL_CIRCLE_3PT(ax, ay, x, y, bx, by, ox, oy, R, kStraightRadius3);
  return R;
}

}  // namespace

void SPL_REF_QUARTER_CIRCLE(f64& sx, f64& sy, f64& vx, f64& vy, f64& ex, f64& ey, f64& s2x,
                            f64& s2y, f64& e2x, f64& e2y, f64& cx, f64& cy) {
  sx = 0.0, sy = 0.0;
  vx = 0.0, vy = 100.0;
  ex = 100.0, ey = 100.0;
  s2x = sx, s2y = sy;
  e2x = ex, e2y = ey;
  cx = 100.0, cy = 0.0;
}

void SPL_CONIC_FRAME(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 x1, f64 y1, f64 x2, f64 y2,
                     f64 x3, f64 y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3) {
  i32 flag = 0;
  LIN_AFFINE_FROM_3PT(x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1, b2, b3, flag);
  // Collinear source points have no map: the zero map, as both directions
  // of LIN_AFFINE_BOTH_WAYS give it, rather than whatever was in the outputs.
  if (flag != 0) a1 = a2 = a3 = b1 = b2 = b3 = 0.0;
}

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

void SPL_CONIC_CURVATURE(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                         f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64 x, f64 y, f64& curvature) {
  const ArcMaps m(px, py, wx, wy, qx, qy, sx, sy, vx, vy, ex, ey);
  f64 yx = 0.0, yy = 0.0;
  m.ref(x, y, yx, yy);
  curvature = 1.0 / one_degree_radius(m.to_arc, cx, cy, yx, yy, x, y);
}

void SPL_SAMPLE_CURVATURE(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                          f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 cx,
                          f64 cy, f64 x, f64 y, f64& curvature, i32& code) {
  code = 0;
  const ArcMaps m(px, py, wx, wy, qx, qy, sx, sy, vx, vy, ex, ey);
  f64 yx = 0.0, yy = 0.0;
  m.ref(x, y, yx, yy);
  if (CIR_ON_ARC_TEST(cx, cy, s1x, s1y, e1x, e1y, yx, yy, detail::kArcTol) <= 0) {
    code = 1;
    return;
  }
  curvature = 1.0 / one_degree_radius(m.to_arc, cx, cy, yx, yy, x, y);
}

void SPL_RADIUS_AT_REF_POINT(f64 yx, f64 yy, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3,
                             f64 cx, f64 cy, f64& x, f64& y, f64& radius) {
  const f64 to_arc[6] = {a1, a2, a3, b1, b2, b3};
  apply(to_arc, yx, yy, x, y);
  radius = one_degree_radius(to_arc, cx, cy, yx, yy, x, y);
}

void SPL_JUNCTION_CURVATURE(f64 p1x, f64 p1y, f64 w1x, f64 w1y, f64 j1x, f64 j1y, f64 j2x, f64 j2y,
                            f64 w2x, f64 w2y, f64 q2x, f64 q2y, f64 sx, f64 sy, f64 vx, f64 vy,
                            f64 ex, f64 ey, f64 cx, f64 cy, f64 jx, f64 jy, f64& curvature) {
  const ArcMaps first(p1x, p1y, w1x, w1y, j1x, j1y, sx, sy, vx, vy, ex, ey);
  const ArcMaps second(j2x, j2y, w2x, w2y, q2x, q2y, sx, sy, vx, vy, ex, ey);
  // The junction is the end E of the first arc's reference frame and the
  // start S of the second's.
  f64 rx = 0.0, ry = 0.0, ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  PLN_ROTATE_CCW(cx, cy, ex, ey, kOneDegree, rx, ry);
  first.arc(rx, ry, ax, ay);
  PLN_ROTATE_CW(cx, cy, sx, sy, kOneDegree, rx, ry);
  second.arc(rx, ry, bx, by);
  f64 ox = 0.0, oy = 0.0, R = 0.0;
  SPL_CIRCLE_3PT(ax, ay, jx, jy, bx, by, ox, oy, R, kStraightRadius3);
  curvature = 1.0 / R;
  if (PLN_TRI_AREA(p1x, p1y, w1x, w1y, j1x, j1y) > 0.0) curvature = -curvature;
}

}  // namespace tarvik
