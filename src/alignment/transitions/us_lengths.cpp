// U and S connections through a straight with both clothoid lengths given:
// the route laid forward from the lengths and a straight, the connection of
// two given circles whose straight follows in closed form, the straights
// that a range of second lengths needs, and the window of centre distances.
#include "alignment/transitions/us_lengths.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "alignment/transitions/u_s_connections.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;

constexpr f64 kLayRise = 100.0;         // the forward construction's line above the centre
constexpr f64 kLaySpan = 5000.0;        // and the distance of its two points
constexpr f64 kDirectSpan = 10000.0;    // the closed form's line points either side of M
constexpr f64 kBracketQ = f32(0.001f);  // length bracket parameter (top 6.24 R)
constexpr f64 kDistTol = 1e-10;         // centre distance met without a straight
constexpr i32 kBadInput = 3;            // a radius, a length or a value refused

bool finite(f64 v) { return std::isfinite(v); }

// sgn2 = +1: the U route (clothoid 2 clockwise), -1: the S route.
i32 lay(f64 cx, f64 cy, f64 R1, f64 L1, f64 R2, f64 L2, f64 T, f64 sgn2, Element& e1, Element& e2,
        f64& c2x, f64& c2y) {
  // Clothoid 1 is laid on the line from its second point towards the first
  // and moved onto the circle: described from its circle end it leaves the
  // circle clockwise and ends at S heading +x; Q lies behind S.
  const f64 p1x = cx, p1y = cy + kLayRise, p2x = cx + kLaySpan, p2y = cy + kLayRise;
  Element a;
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0, qx = 0.0, qy = 0.0, sx = 0.0, sy = 0.0;
  if (ELM_CLOTHOID_AT_RADIUS(cx, cy, L1, R1, p1x, p1y, p2x, p2y, nx, ny, p, n, a.r1, a.r2, a.l, a.x,
                             a.y, a.dx, a.dy, qx, qy, sx, sy) != 0)
    return 1;
  f64 ex = 0.0, ey = 0.0;
  detail::end_point(a, ex, ey);
  // Clothoid 2 starts T further along the straight (at its end for T <= 0).
  f64 lx = sx, ly = sy, bx = ex, by = ey;
  if (T > 0.0) {
    PLN_POINT_ALONG(qx, qy, ex, ey, PLN_DIST(qx, qy, ex, ey) + T, bx, by);
    lx = ex;
    ly = ey;
  }
  Element b;
  f64 ccx = 0.0, ccy = 0.0;
  if (CLO_BY_LENGTH_RADIUS(qx, qy, lx, ly, bx, by, L2, sgn2 * R2, ccx, ccy, nx, ny, p, n, b.r1,
                           b.r2, b.l, b.x, b.y, b.dx, b.dy) != 0)
    return 2;
  e1 = a;
  e2 = b;
  c2x = ccx;
  c2y = ccy;
  return 0;
}

bool lengths_ok(f64 R1, f64 R2, f64 L1, f64 L2) {
  return detail::circle_radius(R1) && detail::circle_radius(R2) && finite(L1) && finite(L2) &&
         L1 >= 0.0 && L2 >= 0.0;
}

i32 limit1(f64 R1, f64 R2, f64 L1, f64 L2, f64 T, f64 sgn2, f64& d) {
  if (!lengths_ok(R1, R2, L1, L2) || std::isnan(T) || std::isinf(T)) return kBadInput;
  Element e1, e2;
  f64 cx = 0.0, cy = 0.0;
  const i32 st = lay(0.0, 0.0, R1, L1, R2, L2, T, sgn2, e1, e2, cx, cy);
  if (st != 0) return st;
  const f64 v = PLN_DIST(0.0, 0.0, cx, cy);
  if (!finite(v)) return kBadInput;
  d = v;
  return 0;
}

// The connection in closed form with SIDE = 1. Element 1 and clothoid 2 are
// first laid back to back from the midpoint M of C1C2 on a horizontal
// straight; the straight T is the shift along it that brings their end
// centres to the distance d12, and the similarity that takes them onto C1,
// C2 places the route.
struct Route {
  Element e1, e2;
  f64 xe1 = 0.0, ye1 = 0.0, xs2 = 0.0, ys2 = 0.0;
};

i32 direct(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64 sgn2, Route& r) {
  if (!lengths_ok(R1, R2, L1, L2) || !finite(x1) || !finite(y1) || !finite(x2) || !finite(y2))
    return kBadInput;
  f64 lo = 0.0, hi1 = 0.0, hi2 = 0.0;
  ELM_LENGTH_BRACKET(R1, kBracketQ, lo, hi1);
  if (L1 > hi1) return suc::kFirstTooLong;
  ELM_LENGTH_BRACKET(R2, kBracketQ, lo, hi2);
  if (L2 > hi2) return suc::kSecondTooLong;
  const f64 mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  Element a, b;
  f64 c1x = 0.0, c1y = 0.0, c2x = 0.0, c2y = 0.0, nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  // Clothoid 1 heading -x from M, turning counter-clockwise into R1: its
  // reverse leaves circle 1 clockwise and arrives at M heading +x.
  if (CLO_BY_LENGTH_RADIUS(mx + kDirectSpan, my, mx - kDirectSpan, my, mx, my, L1, 0.0 - R1, c1x,
                           c1y, nx, ny, p, n, a.r1, a.r2, a.l, a.x, a.y, a.dx, a.dy) != 0)
    return suc::kFirstTooLong;
  if (CLO_BY_LENGTH_RADIUS(mx - kDirectSpan, my, mx + kDirectSpan, my, mx, my, L2, sgn2 * R2, c2x,
                           c2y, nx, ny, p, n, b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy) != 0)
    return suc::kSecondTooLong;
  const f64 dc = PLN_DIST(c1x, c1y, c2x, c2y);
  if (PLN_EQ_TOL(dc, d12, kDistTol) == 0) {
    if (dc > d12) return suc::kOvershoot;
    // Across the straight the centres stand delta apart; along it they must
    // move from sqrt(dc^2 - delta^2) to sqrt(d12^2 - delta^2).
    const f64 delta = c1y - c2y;
    const f64 t = std::sqrt(d12 * d12 - delta * delta) - std::sqrt(dc * dc - delta * delta);
    b.x += t;
    c2x += t;
  }
  const Element m1 = detail::carried(a, c1x, c1y, c2x, c2y, x1, y1, x2, y2);
  const Element m2 = detail::carried(b, c1x, c1y, c2x, c2y, x1, y1, x2, y2);
  Route out;
  out.xe1 = m1.x;
  out.ye1 = m1.y;
  out.xs2 = m2.x;
  out.ys2 = m2.y;
  out.e1 = detail::reversed(m1);
  out.e2 = m2;
  if (!detail::finite(out.e1) || !detail::finite(out.e2)) return kBadInput;
  r = out;
  return 0;
}

i32 connection(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64 sgn2,
               bool mirror, Route& r) {
  Route w;
  const i32 st = direct(x1, y1, R1, L1, x2, y2, R2, L2, sgn2, w);
  if (st != 0) return st;
  if (mirror) {
    // Across the line of centres (the route exists only for distinct ones).
    f64 a = 0.0, b = 0.0, c = 0.0;
    PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
    w.e1 = detail::mirrored(w.e1, x1, y1, x2, y2);
    w.e2 = detail::mirrored(w.e2, x1, y1, x2, y2);
    PLN_MIRROR(w.xe1, w.ye1, a, b, c, w.xe1, w.ye1);
    PLN_MIRROR(w.xs2, w.ys2, a, b, c, w.xs2, w.ys2);
  }
  r = w;
  return 0;
}

void put(const Route& r, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
         f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
         f64& E2DX, f64& E2DY) {
  detail::put(r.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  xe1 = r.xe1;
  ye1 = r.ye1;
  xs2 = r.xs2;
  ys2 = r.ys2;
  detail::put(r.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

// The straight of the closed-form connection with the second length L2;
// 0 when the route without a straight already reaches circle 2 (within
// rounding of the forward test). False when the connection fails.
bool straight_of(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64 sgn2, f64& T) {
  Route r;
  const i32 st = direct(x1, y1, R1, L1, x2, y2, R2, L2, sgn2, r);
  if (st == suc::kOvershoot) {
    T = 0.0;
    return true;
  }
  if (st != 0) return false;
  T = PLN_DIST(r.xe1, r.ye1, r.xs2, r.ys2);
  return true;
}

i32 length_limits(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2short, f64& L2long,
                  f64& Tmin, f64& Tmax, f64 sgn2) {
  const f64 l2long = L2long;
  if (!lengths_ok(R1, R2, L1, L2short) || !finite(l2long) || !(l2long >= 0.0) || !finite(x1) ||
      !finite(y1) || !finite(x2) || !finite(y2))
    return kBadInput;
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  Element e1, e2;
  f64 cx = 0.0, cy = 0.0;
  if (lay(x1, y1, R1, L1, R2, L2short, 0.0, sgn2, e1, e2, cx, cy) != 0) return 2;
  if (PLN_DIST(x1, y1, cx, cy) > d12) return 1;
  if (lay(x1, y1, R1, L1, R2, l2long, 0.0, sgn2, e1, e2, cx, cy) != 0) return 2;
  f64 tmin = 0.0, tmax = 0.0;
  if (PLN_DIST(x1, y1, cx, cy) < d12 &&
      !straight_of(x1, y1, R1, L1, x2, y2, R2, l2long, sgn2, tmin))
    return 2;
  if (!straight_of(x1, y1, R1, L1, x2, y2, R2, L2short, sgn2, tmax)) return 2;
  // The second length that the straight Tmin needs.
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  f64 xe = 0.0, ye = 0.0, xs = 0.0, ys = 0.0, f1 = 0.0, f2 = 0.0, len2 = 0.0, fx = 0.0, fy = 0.0,
      fdx = 0.0, fdy = 0.0;
  const i32 st = sgn2 > 0.0
                     ? SUC_U_WITH_STRAIGHT(x1, y1, R1, L1, tmin, x2, y2, R2, 1, r1, r2, l, x, y, dx,
                                           dy, xe, ye, xs, ys, f1, f2, len2, fx, fy, fdx, fdy)
                     : SUC_S_WITH_STRAIGHT(x1, y1, R1, L1, tmin, x2, y2, R2, 1, r1, r2, l, x, y, dx,
                                           dy, xe, ye, xs, ys, f1, f2, len2, fx, fy, fdx, fdy);
  if (st != 0) return 2;
  L2long = len2;
  Tmin = tmin;
  Tmax = tmax;
  return 0;
}

i32 dist_limits(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax, bool s_shape) {
  f64 a = 0.0, b = 0.0, l1 = 0.0, h1 = 0.0, l2 = 0.0, h2 = 0.0;
  const i32 st = s_shape ? SUC_S_L1_RANGE(R1, R2, T, a, b, l1, h1, l2, h2)
                         : SUC_U_L1_RANGE(R1, R2, T, a, b, l1, h1, l2, h2);
  if (st != 0) return st;
  dmin = a;
  dmax = b;
  return 0;
}

}  // namespace

void SUC_U_LAY_REPORT(f64 cx, f64 cy, f64 R1, f64 L1, f64& c2x, f64& c2y, f64 R2, f64 L2, f64 T,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                      i32& status) {
  Element e1, e2;
  f64 x = 0.0, y = 0.0;
  status = lay(cx, cy, R1, L1, R2, L2, T, 1.0, e1, e2, x, y);
  if (status != 0) return;
  detail::put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  c2x = x;
  c2y = y;
}

void SUC_S_LAY_REPORT(f64 cx, f64 cy, f64 R1, f64 L1, f64& c2x, f64& c2y, f64 R2, f64 L2, f64 T,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                      i32& status) {
  Element e1, e2;
  f64 x = 0.0, y = 0.0;
  status = lay(cx, cy, R1, L1, R2, L2, T, -1.0, e1, e2, x, y);
  if (status != 0) return;
  detail::put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  c2x = x;
  c2y = y;
}

i32 SUC_U_LIMIT1(f64 R1, f64 R2, f64 L1, f64 L2, f64 T, f64& d) {
  return limit1(R1, R2, L1, L2, T, 1.0, d);
}

i32 SUC_S_LIMIT1(f64 R1, f64 R2, f64 L1, f64 L2, f64 T, f64& d) {
  return limit1(R1, R2, L1, L2, T, -1.0, d);
}

i32 SUC_U6_DIRECT(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                  f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
                  f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                  f64& E2DY) {
  Route r;
  const i32 st = connection(x1, y1, R1, L1, x2, y2, R2, L2, 1.0, false, r);
  if (st != 0) return st;
  put(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
      E2DY);
  return 0;
}

i32 SUC_S6_DIRECT(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                  f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
                  f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                  f64& E2DY) {
  Route r;
  const i32 st = connection(x1, y1, R1, L1, x2, y2, R2, L2, -1.0, false, r);
  if (st != 0) return st;
  put(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
      E2DY);
  return 0;
}

i32 SUC_U6_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                    f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1,
                    f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                    f64& E2Y, f64& E2DX, f64& E2DY) {
  Route r;
  const i32 st = connection(x1, y1, R1, L1, x2, y2, R2, L2, 1.0, true, r);
  if (st != 0) return st;
  put(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
      E2DY);
  return 0;
}

i32 SUC_S6_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                    f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1,
                    f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                    f64& E2Y, f64& E2DX, f64& E2DY) {
  Route r;
  const i32 st = connection(x1, y1, R1, L1, x2, y2, R2, L2, -1.0, true, r);
  if (st != 0) return st;
  put(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
      E2DY);
  return 0;
}

i32 SUC_U6(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1,
           f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
           f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
           f64& E2DY) {
  Route r;
  const i32 st = connection(x1, y1, R1, L1, x2, y2, R2, L2, 1.0, SIDE != 1, r);
  if (st != 0) return st;
  put(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
      E2DY);
  return 0;
}

i32 SUC_S6(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1,
           f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
           f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
           f64& E2DY) {
  Route r;
  const i32 st = connection(x1, y1, R1, L1, x2, y2, R2, L2, -1.0, SIDE != 1, r);
  if (st != 0) return st;
  put(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
      E2DY);
  return 0;
}

i32 SUC_U_LENGTH_LIMITS(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2short,
                        f64& L2long, f64& Tmin, f64& Tmax) {
  return length_limits(x1, y1, R1, L1, x2, y2, R2, L2short, L2long, Tmin, Tmax, 1.0);
}

i32 SUC_S_LENGTH_LIMITS(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2short,
                        f64& L2long, f64& Tmin, f64& Tmax) {
  return length_limits(x1, y1, R1, L1, x2, y2, R2, L2short, L2long, Tmin, Tmax, -1.0);
}

i32 SUC_U_DIST_LIMITS(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax) {
  return dist_limits(R1, R2, T, dmin, dmax, false);
}

i32 SUC_S_DIST_LIMITS(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax) {
  return dist_limits(R1, R2, T, dmin, dmax, true);
}

}  // namespace tarvik
