// Circles against lines, points and circles; circle/line crossings in the
// frame of the line; the circle through three points; real roots of a
// quadratic; arcs of bulge segments and tests on arcs and sectors.
//
// Arcs are a centre C with ends S and E and always run clockwise about C from
// S to E (x to the right, y up). Side codes of PLN_SIDE_OF_SEG: 0 left,
// 1 right, 2 on the line.
#include "planar/geometry/circles.hpp"

#include <algorithm>
#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// Tangency tolerance of the circle/line crossing (single precision).
constexpr f64 kCrossTol = f32(0.00001f);
// Distance of the third frame point to the left of the line.
constexpr f64 kFrameHeight = 100.0;
// Tolerance of the quadratic's tests, on coefficients scaled to at most 1.
constexpr f64 kQuadTol = f32(0.00001f);
// A slightly negative discriminant down to this value counts as zero.
constexpr f64 kQuadClamp = f32(-0.05f);  // -0.05000000074505806
}  // namespace

i32 PLN_CIRCLE_VS_LINE(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol) {
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, cx, cy, d);
  if (PLN_EQ_TOL(d, r, tol)) return 2;
  return r >= d ? 1 : 0;
}

i32 PLN_POINT_VS_CIRCLE(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64 tol) {
  const f64 d = PLN_DIST(cx, cy, px, py);
  if (PLN_EQ_TOL(d, 0.0, tol)) return 2;
  if (PLN_EQ_TOL(d, r, tol)) return 3;
  return d < r ? 1 : 0;
}

i32 PLN_CIRCLE_VS_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol) {
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  if (PLN_SAME_POINT(cx1, cy1, cx2, cy2, tol, tol)) return PLN_EQ_TOL(r1, r2, tol) ? 0 : -1;
  if (PLN_EQ_TOL(d, r1 + r2, tol)) return 11;
  if (d > r1 + r2) return 10;
  if (PLN_EQ_TOL(d + r1, r2, tol)) return 21;
  if (PLN_EQ_TOL(d + r2, r1, tol)) return 31;
  if (r2 > d + r1) return 20;
  if (d + r2 < r1) return 30;
  return 1;
}

void PLN_LINE_FRAME(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& X1, f64& Y1, f64& X2,
                    f64& Y2, f64& u, f64& v, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3) {
  // Third frame point: kFrameHeight to the left of P1 -> P2, taken at P2.
  f64 qx = 0.0, qy = 0.0;
  PLN_OFFSET_RIGHT(x2, y2, x1, y1, kFrameHeight, qx, qy);
  const f64 L = PLN_DIST(x1, y1, x2, y2);
  // Plane -> frame (f, g) and frame -> plane (a, b). For P1 = P2 neither map
  // exists and both come out as zeros.
  f64 f1 = 0.0, f2 = 0.0, f3 = 0.0, g1 = 0.0, g2 = 0.0, g3 = 0.0;
  LIN_AFFINE_BOTH_WAYS(x1, y1, x2, y2, qx, qy, f1, f2, f3, g1, g2, g3, 0.0, 0.0, L, 0.0, L,
                       kFrameHeight, a1, a2, a3, b1, b2, b3);
  LIN_AFFINE_APPLY(f1, f2, f3, g1, g2, g3, px, py, u, v);
  X1 = 0.0;
  Y1 = 0.0;
  X2 = L;
  Y2 = 0.0;
}

void PLN_CHORD_HALF(f64 x0, f64 h, f64 r, f64& xa, f64& ya, f64& xb, f64& yb) {
  const f64 s = std::sqrt(std::fabs(r * r - h * h));
  xa = x0 + s;
  ya = 0.0;
  xb = x0 - s;
  yb = 0.0;
}

void PLN_CIRCLE_X_LINE(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& xa, f64& ya,
                       f64& xb, f64& yb, i32& flag) {
  flag = 0;
  // The line's points relative to the centre: the test, the frame fitted
  // through three point pairs and the crossings keep their digits at
  // national-grid coordinates; the crossings are moved back at the end.
  const f64 p1x = x1 - cx, p1y = y1 - cy, p2x = x2 - cx, p2y = y2 - cy;
  if (PLN_CIRCLE_VS_LINE(0.0, 0.0, r, p1x, p1y, p2x, p2y, kCrossTol) == 0) {
    flag = 1;
    return;
  }
  // The centre (u, v) in the frame of P1 -> P2, where the line is v = 0.
  f64 X1, Y1, X2, Y2, u = 0.0, v = 0.0, a1, a2, a3, b1, b2, b3;
  PLN_LINE_FRAME(p1x, p1y, p2x, p2y, 0.0, 0.0, X1, Y1, X2, Y2, u, v, a1, a2, a3, b1, b2, b3);
  f64 ua, va, ub, vb;
  if (PLN_EQ_TOL(r, v, kCrossTol)) {
    ua = ub = u;
    va = vb = 0.0;
  } else if (v > r) {
    flag = 1;
    return;
  } else {
    PLN_CHORD_HALF(u, v, r, ua, va, ub, vb);
  }
  f64 qax = 0.0, qay = 0.0, qbx = 0.0, qby = 0.0;
  LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, ua, va, qax, qay);
  LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, ub, vb, qbx, qby);
  xa = qax + cx;
  ya = qay + cy;
  xb = qbx + cx;
  yb = qby + cy;
}

void CIR_ARC_FROM_BULGE(f64 x1, f64 y1, f64 x2, f64 y2, f64 bulge, f64& cx, f64& cy, f64& r,
                        f64& xs, f64& ys, f64& xe, f64& ye) {
  // bulge = tan(theta / 4) for the central angle theta.
  const f64 theta = 4.0 * std::atan(std::fabs(bulge));
  const f64 c = PLN_DIST(x1, y1, x2, y2) / 2.0;  // half chord
  const f64 mx = (x1 + x2) / 2.0;
  const f64 my = (y1 + y2) / 2.0;
  const f64 phi = theta <= kPi ? theta / 2.0 : kPi - theta / 2.0;
  r = c / std::sin(phi);
  const f64 h = std::fabs(c / std::tan(phi));  // centre's distance from the chord
  // Centre of a clockwise arc of at most a half circle: right of the chord.
  PLN_OFFSET_RIGHT(mx, my, x2, y2, h, cx, cy);
  f64 a = 0.0, b = 0.0, l = 0.0;
  if (theta > kPi || bulge > 0.0) PLN_LINE_ABC(x1, y1, x2, y2, a, b, l);
  if (theta > kPi) {  // more than a half circle: the centre lies on the other side
    const f64 px = cx, py = cy;
    PLN_MIRROR(px, py, a, b, l, cx, cy);
  }
  if (bulge > 0.0) {  // counter-clockwise: mirrored, and the ends exchanged
    const f64 px = cx, py = cy;
    PLN_MIRROR(px, py, a, b, l, cx, cy);
    xs = x2;
    ys = y2;
    xe = x1;
    ye = y1;
  } else {
    xs = x1;
    ys = y1;
    xe = x2;
    ye = y2;
  }
}

i32 CIR_ON_ARC_TEST(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye, f64 px, f64 py, f64 tol) {
  const f64 ds = PLN_DIST(cx, cy, xs, ys);
  if (!PLN_EQ_TOL(ds, PLN_DIST(cx, cy, xe, ye), tol)) return -2;
  if (!PLN_EQ_TOL(PLN_DIST(cx, cy, px, py), ds, tol)) return -1;
  if (PLN_SAME_POINT(px, py, xs, ys, tol, tol)) return 1;
  if (PLN_SAME_POINT(px, py, xe, ye, tol, tol)) return 2;
  if (PLN_SAME_POINT(xs, ys, xe, ye, tol, tol)) return 0;
  f64 ka = 0.0, ba = 0.0, kb = 0.0, bb = 0.0;
  PLN_LINE_KB(xe, ye, cx, cy, ka, ba);
  PLN_LINE_KB(xs, ys, cx, cy, kb, bb);
  return CIR_ARC_CONTAINS(xe, ye, cx, cy, xs, ys, ka, ba, kb, bb, px, py, tol) == 1 ? 3 : 0;
}

i32 CIR_ARC_CONTAINS(f64 xa, f64 ya, f64 cx, f64 cy, f64 xb, f64 yb, f64 ka, f64 ba, f64 kb, f64 bb,
                     f64 px, f64 py, f64 tol) {
  const i32 sP = PLN_SIDE_OF_SEG(xa, ya, cx, cy, ka, ba, px, py, tol);
  const i32 tP = PLN_SIDE_OF_SEG(cx, cy, xb, yb, kb, bb, px, py, tol);
  i32 sB = PLN_SIDE_OF_SEG(xa, ya, cx, cy, ka, ba, xb, yb, tol);
  // A, C and B on one line: one ray (2) or opposite rays, a half plane (3).
  if (sB == 2 && PLN_BBOX_TEST(cx, cy, xa, ya, xb, yb, tol) == 0 &&
      PLN_BBOX_TEST(cx, cy, xb, yb, xa, ya, tol) == 0) {
    sB = 3;
  }
  if (sP == 2 && tP == 0 && sB == 0) return 0;
  if (tP == 2 && sP == 0 && sB == 0) {
    return PLN_BBOX_NEAREST_END(cx, cy, xb, yb, px, py, tol) == -1 ? 1 : 0;
  }
  switch (sB) {
    case 0:  // wider than a half plane
      return (sP == 1 || tP == 1) ? 1 : 0;
    case 1:  // narrower than a half plane
      return (sP == 1 && tP == 1) ? 1 : 0;
    case 3:  // a half plane
      return sP == 1 ? 1 : 0;
    default: {  // A and B on one ray
      const i32 r1 = PLN_BBOX_TEST(cx, cy, xa, ya, px, py, tol);
      if (r1 == 2 || r1 == 4) return 0;
      const i32 r2 = PLN_BBOX_TEST(cx, cy, px, py, xa, ya, tol);
      if (r2 == 2 || r2 == 4) return 0;
      return 1;
    }
  }
}

i32 PLN_POINT_IN_SECTOR(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol) {
  f64 ka = 0.0, ba = 0.0, kb = 0.0, bb = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, ka, ba);
  PLN_LINE_KB(x3, y3, x2, y2, kb, bb);
  return CIR_ARC_CONTAINS(x1, y1, x2, y2, x3, y3, ka, ba, kb, bb, px, py, tol);
}

// The crossing of the perpendicular bisectors of P1P2 and P2P3. A side that
// is horizontal within tol has the vertical bisector through its midpoint.
// Three collinear points have no centre; the result is then not finite.
void PLN_CIRCUMCENTRE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& cx, f64& cy, f64 tol) {
  const f64 h = (x1 + x2) / 2.0;
  // P1P2 (nearly) horizontal: cx = h, and cy from the bisector of P2P3. When
  // P2P3 is exactly horizontal as well that bisector is vertical too, and the
  // centre comes from the general branch below (both bisectors are exact).
  if ((PLN_EQ_TOL(y1, y2, tol) || y1 == y2) && y3 != y2) {
    cx = h;
    cy = ((2.0 * h - (x2 + x3)) * (x2 - x3) + (y2 + y3) * (y3 - y2)) / (2.0 * (y3 - y2));
    return;
  }
  if (PLN_EQ_TOL(y2, y3, tol) || y2 == y3) {
    cx = (x2 + x3) / 2.0;
  } else {
    cx = (((x1 - x2) * (x1 + x2) - (y1 - y3) * (y2 - y1)) * (y3 - y2) -
          (x2 + x3) * (x2 - x3) * (y2 - y1)) /
         ((y3 - y2) * 2.0 * (x1 - x2) - 2.0 * (x2 - x3) * (y2 - y1));
  }
  cy = ((y1 + y2) * (y2 - y1) + 2.0 * (x1 - x2) * (cx - h)) / (2.0 * (y2 - y1));
}

void PLN_QUADRATIC(f64 a, f64 b, f64 c, f64& x1, f64& x2, i32& flag) {
  flag = 0;
  // Scaled so that the largest coefficient is 1 in magnitude: the tests
  // below are relative to it.
  const f64 m = std::max(std::max(std::fabs(b), std::fabs(c)), std::fabs(a));
  if (m == 0.0) {  // 0 = 0: no determinate root
    flag = 1;
    return;
  }
  const f64 as = a / m, bs = b / m, cs = c / m;
  const f64 s = 2.0 * as;
  if (PLN_EQ_TOL(s, 0.0, kQuadTol)) {  // linear
    if (bs == 0.0) {                   // only c is left, and c != 0: no root
      flag = 1;
      return;
    }
    x1 = x2 = -cs / bs;
    return;
  }
  f64 D = bs * bs - 4.0 * as * cs;
  if (PLN_EQ_TOL(D, 0.0, kQuadTol)) {
    x1 = x2 = bs / (-s);
    return;
  }
  if (D < 0.0) {
    if (D < kQuadClamp) {
      flag = 1;
      return;
    }
    D = 0.0;
  }
  const f64 g = std::sqrt(D);
  x1 = (g - bs) / s;
  x2 = -(bs + g) / s;
}

}  // namespace tarvik
