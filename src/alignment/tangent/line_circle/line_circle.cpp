// Circles tangent to a line and a circle, built directly.
//
// TARC_LINE_DIR: the circles touching the circle at a point P have their
// centres on the line PC and touch the circle's tangent at P there. Each is
// the circular curve at the vertex V where that tangent meets the line,
// between one of the line's two rays from V and the ray from V through P.
//
// TLC_BY_RADIUS: the centres of the circles of radius r lie on the two
// parallels of the line at distance r and on the circles about C of radius
// cr + r (touching from outside) and cr - r (touching from inside).
#include "alignment/tangent/line_circle/line_circle.hpp"

#include <cmath>
#include <initializer_list>

#include "alignment/vertex/vertex.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTolFloor = kTol1e7f;
// Distance of the back points from the vertex in TARC_LINE_DIR, beyond the
// line's own length.
constexpr f64 kBackReach = 10000.0;
// A back point nearer V than this is moved out along its ray: the vertex
// curve needs a clear angle at V to tell the turn.
constexpr f64 kBackMin = 1.0;

struct Circle {
  f64 cx = 0.0, cy = 0.0, R = 0.0, tx = 0.0, ty = 0.0;  // centre, radius, point on the line
};

// The circle touching the line through V at distance |PV| from V along the
// unit direction (wx, wy) and touching the line PT at P: its centre is where
// the normals at both touching points meet. False when they do not meet.
bool corner_circle(f64 vx, f64 vy, f64 wx, f64 wy, f64 px, f64 py, f64 cx, f64 cy, Circle& out) {
  const f64 t = PLN_DIST(px, py, vx, vy);
  const f64 tx = vx + wx * t, ty = vy + wy * t;
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(vx, vy, vx + wx, vy + wy, a, b, c);
  f64 na = 0.0, nb = 0.0, nc = 0.0;
  PLN_PERP_ABC(a, b, c, tx, ty, na, nb, nc);
  f64 pa = 0.0, pb = 0.0, pc = 0.0;
  PLN_LINE_ABC(px, py, cx, cy, pa, pb, pc);
  f64 ox = 0.0, oy = 0.0;
  i32 flag = 0;
  PLN_LINES_MEET_ABC_B(na, nb, nc, pa, pb, pc, flag, ox, oy);
  if (flag != 1) return false;
  out = {ox, oy, PLN_DIST(ox, oy, tx, ty), tx, ty};
  return true;
}

// One solution of TARC_LINE_DIR: the arc at the vertex V from the back point
// Q to the ahead point P, with P as its end tangent point. The vertex-curve
// routine refuses a figure without an angle at V (P within 1e-5 of V); the
// circle is then built from the two normals.
Circle line_dir_solution(f64 qx, f64 qy, f64 vx, f64 vy, f64 px, f64 py, f64 cx, f64 cy) {
  Circle s;
  f64 R = 0.0, lc = 0.0;
  if (VTX_ARC_BY_END_POINT(qx, qy, vx, vy, px, py, R, s.cx, s.cy, s.tx, s.ty, px, py, lc) <= 3) {
    s.R = std::fabs(R);
    return s;
  }
  f64 wx = 0.0, wy = 0.0, len = 0.0;
  PLN_UNIT_DIR(vx, vy, qx, qy, wx, wy, len);
  if (!corner_circle(vx, vy, wx, wy, px, py, cx, cy, s)) s = {px, py, 0.0, px, py};
  return s;
}

// A back point of TARC_LINE_DIR: Q itself when it lies on the ray from V in
// the direction (wx, wy), at least kBackMin from V; otherwise the point of
// that ray at distance reach. The line is unbounded, so the two solutions
// must take the two rays even when V lies far beyond the given points.
void back_point(f64 vx, f64 vy, f64 wx, f64 wy, f64 reach, f64& qx, f64& qy) {
  const f64 along = (qx - vx) * wx + (qy - vy) * wy;
  if (along >= kBackMin) return;
  qx = vx + wx * reach;
  qy = vy + wy * reach;
}

}  // namespace

i32 TARC_LINE_DIR(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 px, f64 py, f64& xc1,
                  f64& yc1, f64& r1, f64& xt1, f64& yt1, f64& xc2, f64& yc2, f64& r2, f64& xt2,
                  f64& yt2, f64 tol) {
  const f64 L = PLN_DIST(x1, y1, x2, y2);
  // No line, or no direction from P to C: no circle is defined.
  if (!(L > kLineMinLength) || !(PLN_DIST(px, py, cx, cy) > kLineMinLength)) return 0;
  const bool touching = PLN_CIRCLE_VS_LINE(cx, cy, cr, x1, y1, x2, y2, tol) == 2;
  f64 fx = px, fy = py;
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  if (touching && PLN_SAME_POINT(fx, fy, px, py, tol, tol) == 1) return 0;

  // The tangent at P parallel to the line: one circle, on the diameter PF.
  auto single = [&]() {
    xc1 = (px + fx) / 2.0;
    yc1 = (py + fy) / 2.0;
    r1 = PLN_DIST(px, py, fx, fy) / 2.0;
    xt1 = fx;
    yt1 = fy;
    return 1;
  };
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(px, py, cx, cy, k, b);
  if (PLN_SIDE_OF_SEG(px, py, cx, cy, k, b, fx, fy, tol) == 2) return single();

  Circle s1, s2;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  if (PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, px, py, tol) == 2) {
    // P on the line: both solutions are the point-sized circle at P.
    s1.cx = (px + fx) / 2.0;
    s1.cy = (py + fy) / 2.0;
    s1.R = PLN_DIST(px, py, s1.cx, s1.cy);
    s1.tx = fx;
    s1.ty = fy;
    s2 = s1;
  } else {
    // The vertex V of the line and the circle's tangent at P.
    f64 tx = px, ty = py;
    PLN_OFFSET_LEFT(px, py, cx, cy, 10000.0, tx, ty);
    f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
    PLN_LINE_ABC(x1, y1, x2, y2, a1, b1, c1);
    PLN_LINE_ABC(px, py, tx, ty, a2, b2, c2);
    f64 vx = 0.0, vy = 0.0;
    i32 flag = 0;
    PLN_LINES_MEET_ABC_B(a1, b1, c1, a2, b2, c2, flag, vx, vy);
    if (flag != 1) return single();  // parallel beyond the side test's reach
    // Back points beyond each end of the line, on the two rays from V.
    const f64 reach = L + kBackReach;
    f64 q1x = x1, q1y = y1, q2x = x2, q2y = y2;
    PLN_POINT_ALONG(x2, y2, x1, y1, reach, q1x, q1y);
    PLN_POINT_ALONG(x1, y1, x2, y2, reach, q2x, q2y);
    const f64 ux = (x2 - x1) / L, uy = (y2 - y1) / L;
    const f64 far = reach + PLN_DIST(vx, vy, x1, y1);
    back_point(vx, vy, 0.0 - ux, 0.0 - uy, far, q1x, q1y);
    back_point(vx, vy, ux, uy, far, q2x, q2y);
    s1 = line_dir_solution(q1x, q1y, vx, vy, px, py, cx, cy);
    s2 = line_dir_solution(q2x, q2y, vx, vy, px, py, cx, cy);
  }
  xc1 = s1.cx;
  yc1 = s1.cy;
  r1 = s1.R;
  xt1 = s1.tx;
  yt1 = s1.ty;
  xc2 = s2.cx;
  yc2 = s2.cy;
  r2 = s2.R;
  xt2 = s2.tx;
  yt2 = s2.ty;
  return PLN_SAME_POINT(s1.cx, s1.cy, s2.cx, s2.cy, tol, tol) == 1 ? 1 : 2;
}

void TLC_BOTH_NORMALS(f64 x1, f64 y1, f64 x2, f64 y2, f64 d, f64& rx, f64& ry, f64& lx, f64& ly) {
  PLN_OFFSET_RIGHT(x1, y1, x2, y2, d, rx, ry);
  PLN_OFFSET_LEFT(x1, y1, x2, y2, d, lx, ly);
}

void TLC_CIRCLE_TOUCH_BY_RADIUS(f64 cx, f64 cy, f64 cr, f64 ax, f64 ay, f64 R, f64& tx, f64& ty,
                                f64 tol, i32& fail) {
  fail = 0;
  if (PLN_SAME_POINT(cx, cy, ax, ay, tol, tol) == 1) {
    fail = 1;
    return;
  }
  f64 x1x = cx, x1y = cy, x2x = cx, x2y = cy;
  i32 missx = 0;
  PLN_CIRCLE_X_LINE(cx, cy, cr, cx, cy, ax, ay, x1x, x1y, x2x, x2y, missx);
  f64 y1x = ax, y1y = ay, y2x = ax, y2y = ay;
  i32 missy = 0;
  PLN_CIRCLE_X_LINE(ax, ay, R, cx, cy, ax, ay, y1x, y1y, y2x, y2y, missy);
  if (missx == 0 && missy == 0) {
    const f64 cand[4][4] = {
        {x1x, x1y, y1x, y1y}, {x2x, x2y, y1x, y1y}, {x1x, x1y, y2x, y2y}, {x2x, x2y, y2x, y2y}};
    for (const auto& c : cand) {
      if (PLN_SAME_POINT(c[0], c[1], c[2], c[3], tol, tol) == 1) {
        tx = c[0];
        ty = c[1];
        return;
      }
    }
  }
  fail = 1;
}

void TLC_STORE_BY_RADIUS(f64 x1, f64 y1, f64 x2, f64 y2, f64 ax, f64 ay, f64 bx, f64 by, f64 cx,
                         f64 cy, f64 cr, f64 R, i32 miss, f64* rows, i32& n, f64 tol) {
  if (miss == 1) return;
  const Mat<f64> t(rows, fc::kSize, kFilletRowsMax);
  auto store = [&](f64 ox, f64 oy) {
    if (n >= kFilletRowsMax) return;
    ++n;
    t(fc::kCX, n) = ox;
    t(fc::kCY, n) = oy;
    f64 fx = ox, fy = oy;
    PLN_FOOT(x1, y1, x2, y2, ox, oy, fx, fy);
    t(fc::kLX, n) = fx;
    t(fc::kLY, n) = fy;
    f64 qx = fx, qy = fy;
    i32 fail = 0;
    TLC_CIRCLE_TOUCH_BY_RADIUS(cx, cy, cr, ox, oy, R, qx, qy, tol, fail);
    if (fail == 1 && PLN_SAME_POINT(cx, cy, ox, oy, tol, tol) == 0) {
      // The crossings did not agree within tol (rounding at large
      // coordinates): the point of the given circle on the ray from C
      // through the centre, or opposite for a circle enclosing it.
      const bool encloses = R > cr && PLN_DIST(cx, cy, ox, oy) < R;
      PLN_POINT_ALONG(cx, cy, ox, oy, encloses ? 0.0 - cr : cr, qx, qy);
    }
    // A centre at C (the solution is the given circle itself) keeps the
    // foot on the line, which lies on both.
    t(fc::kTX, n) = qx;
    t(fc::kTY, n) = qy;
  };
  store(ax, ay);
  if (PLN_SAME_POINT(ax, ay, bx, by, tol, tol) == 1) return;
  store(bx, by);
}

i32 TLC_BY_RADIUS_ENCLOSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 r,
                            f64* rows, f64 tol) {
  const f64 t = tol > kTolFloor ? tol : kTolFloor;
  if (!(PLN_DIST(x1, y1, x2, y2) > kLineMinLength) || !(r > cr)) return 0;
  f64 rx = x1, ry = y1, lx = x1, ly = y1;
  TLC_BOTH_NORMALS(x1, y1, x2, y2, r, rx, ry, lx, ly);
  f64 lx2 = lx, ly2 = ly, rx2 = rx, ry2 = ry;
  PLN_TRANSLATE_BY(x1, y1, x2, y2, lx, ly, lx2, ly2);
  PLN_TRANSLATE_BY(x1, y1, x2, y2, rx, ry, rx2, ry2);
  i32 n = 0;
  const f64 par[2][4] = {{lx, ly, lx2, ly2}, {rx, ry, rx2, ry2}};
  for (const auto& p : par) {
    f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    i32 miss = 1;
    PLN_CIRCLE_X_LINE(cx, cy, r - cr, p[0], p[1], p[2], p[3], ax, ay, bx, by, miss);
    TLC_STORE_BY_RADIUS(x1, y1, x2, y2, ax, ay, bx, by, cx, cy, cr, r, miss, rows, n, t);
  }
  return n;
}

i32 TLC_BY_RADIUS(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 r, f64* rows,
                  f64 tol) {
  const f64 t = tol > kTolFloor ? tol : kTolFloor;
  if (!(PLN_DIST(x1, y1, x2, y2) > kLineMinLength)) return 0;
  f64 rx = x1, ry = y1, lx = x1, ly = y1;
  TLC_BOTH_NORMALS(x1, y1, x2, y2, r, rx, ry, lx, ly);
  // The parallels at distance r, directed like the line.
  f64 lx2 = lx, ly2 = ly, rx2 = rx, ry2 = ry;
  PLN_TRANSLATE_BY(x1, y1, x2, y2, lx, ly, lx2, ly2);
  PLN_TRANSLATE_BY(x1, y1, x2, y2, rx, ry, rx2, ry2);
  i32 n = 0;
  const f64 par[2][4] = {{lx, ly, lx2, ly2}, {rx, ry, rx2, ry2}};
  for (const auto& p : par) {
    for (const f64 rad : {cr + r, cr - r}) {
      f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
      i32 miss = 1;
      // A negative concentric radius has no points.
      if (rad >= 0.0) PLN_CIRCLE_X_LINE(cx, cy, rad, p[0], p[1], p[2], p[3], ax, ay, bx, by, miss);
      TLC_STORE_BY_RADIUS(x1, y1, x2, y2, ax, ay, bx, by, cx, cy, cr, r, miss, rows, n, t);
    }
  }
  return n;
}

}  // namespace tarvik
