// The length window of the U and S connections and the constructions on it:
// the connection by a length ratio and the one leaving circle 1 towards a
// point. Both searches run on the route that leaves circle 1 clockwise and
// mirror the result across the line of centres when the other side is
// asked for.
#include "alignment/transitions/us_window.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "alignment/transitions/us_range.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;
using detail::mirrored;
using detail::put;

constexpr f64 kEndSolveTol = f32(0.001f);  // centre distance of the window's end routes
constexpr f64 kRatioTol = f32(0.0001f);    // ratio match of the ratio construction
constexpr f64 kRatioDistTolU = 1e-10;      // its centre distance tolerance, U
constexpr f64 kRatioDistTolS = 1e-9;       // and S
constexpr f64 kThroughTol = 1e-10;         // point, area and centre distance of the leaving point
constexpr i32 kMaxSteps = 200;             // bound of the ratio and leaving-point searches
constexpr i32 kKeep = 1;                   // SIDE: the route leaving circle 1 clockwise
constexpr i32 kMirror = 2;                 // SIDE: its mirror image

enum class Shape { U, S };

i32 solve(Shape s, f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
          Element& e1, Element& e2) {
  return s == Shape::U
             ? SUC_U_SOLVE(x1, y1, R1, L1, T, x2, y2, R2, tol, e1.r1, e1.r2, e1.l, e1.x, e1.y,
                           e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy)
             : SUC_S_SOLVE(x1, y1, R1, L1, T, x2, y2, R2, tol, e1.r1, e1.r2, e1.l, e1.x, e1.y,
                           e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy);
}

struct Window {
  f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0, l1min = 0.0, l1max = 0.0;
  f64 xc = 0.0, yc = 0.0, xd = 0.0, yd = 0.0, l2min = 0.0, l2max = 0.0, qmin = 0.0, qmax = 0.0;
};

// The window with the points of the SIDE = 1 route (mirrored = false) or of
// its mirror image.
i32 window(Shape s, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, bool mirror, Window& w) {
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  const f64 m = (R1 + R2) / 200.0;
  f64 dmin = 0.0, dmax = 0.0, lmin1 = 0.0, lmax1 = 0.0, lmin2 = 0.0, lmax2 = 0.0;
  const i32 r = s == Shape::U ? SUC_U_L1_RANGE(R1, R2, T, dmin, dmax, lmin1, lmax1, lmin2, lmax2)
                              : SUC_S_L1_RANGE(R1, R2, T, dmin, dmax, lmin1, lmax1, lmin2, lmax2);
  if (r != 0) return r;
  if (dmin > d12) return usw::kTooClose;
  if (d12 > dmax) return usw::kTooFar;
  if (!(d12 > 0.0) || !std::isfinite(d12)) return usw::kSearchFailed;

  // The two ends: from circle 1 the end with its shortest clothoid, from
  // circle 2 the end with the shortest clothoid there.
  auto pick = s == Shape::U ? SUC_U_L1_PICK : SUC_S_L1_PICK;
  f64 l1min = 0.0, l2max = 0.0, l2min = 0.0, l1max = 0.0;
  if (pick(x1, y1, R1, x2, y2, R2, T, lmin1, lmax1, lmin2, lmax2, l1min, l2max) != 0 ||
      pick(x2, y2, R2, x1, y1, R1, T, lmin2, l2max, l1min, lmax1, l2min, l1max) != 0) {
    return usw::kSearchFailed;
  }
  l1min += m;
  l2min += m;
  l1max -= m;
  l2max -= m;

  // The routes of the ends, for the points where they leave and reach the
  // circles: solved from circle 1 with L1, and from circle 2 towards circle
  // 1 with L2 (its element 1 then starts on circle 2). A solve refused
  // because its length and the straight reach 6.28 times the radius takes
  // its point from the far end of the other solve of the same end.
  // A U route solved from circle 2 leaves it clockwise: travelled from
  // circle 1 it arrives counter-clockwise, the mirror image of the SIDE = 1
  // route. An S route solved from circle 2 is the SIDE = 1 route itself
  // travelled backwards.
  const bool flip2 = s == Shape::U;
  // A (L1max), B (L1min) on circle 1, C (L2min), D (L2max) on circle 2.
  f64 px[4] = {}, py[4] = {};
  bool from2[4] = {};
  Element e1, e2;
  auto start = [&](i32 k, bool own) {
    const bool at1 = k < 2;
    const f64 len = k == 0 ? l1max : k == 1 ? l1min : k == 2 ? l2min : l2max;
    const f64 other = k == 0 ? l2min : k == 1 ? l2max : k == 2 ? l1max : l1min;
    const bool one = at1 == own;  // solve from circle 1
    const i32 st =
        one ? solve(s, x1, y1, R1, own ? len : other, T, x2, y2, R2, kEndSolveTol, e1, e2)
            : solve(s, x2, y2, R2, own ? len : other, T, x1, y1, R1, kEndSolveTol, e1, e2);
    if (st != 0) return false;
    if (own) {
      px[k] = e1.x;
      py[k] = e1.y;
    } else {
      CLO_END_POINT(e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.x + e2.dx, e2.y + e2.dy, 0.0, px[k], py[k]);
    }
    from2[k] = !one;
    return true;
  };
  for (i32 k = 0; k < 4; ++k) {
    if (!start(k, true) && !start(k, false)) return usw::kSearchFailed;
  }
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  for (i32 k = 0; k < 4; ++k) {
    const bool flip = (from2[k] && flip2) != mirror;
    if (flip) PLN_MIRROR(px[k], py[k], a, b, c, px[k], py[k]);
  }
  w = {px[0], py[0], px[1], py[1], l1min, l1max,         px[2],
       py[2], px[3], py[3], l2min, l2max, l1min / l2max, l1max / l2min};
  return 0;
}

i32 all(Shape s, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, i32 SIDE, f64& xa, f64& ya,
        f64& xb, f64& yb, f64& L1min, f64& L1max, f64& xc, f64& yc, f64& xd, f64& yd, f64& L2min,
        f64& L2max, f64& Qmin, f64& Qmax) {
  Window w;
  const i32 st = window(s, x1, y1, R1, x2, y2, R2, T, SIDE == kMirror, w);
  if (st != 0) return st;
  if (SIDE == kKeep || SIDE == kMirror) {
    xa = w.xa;
    ya = w.ya;
    xb = w.xb;
    yb = w.yb;
    xc = w.xc;
    yc = w.yc;
    xd = w.xd;
    yd = w.yd;
  }
  L1min = w.l1min;
  L1max = w.l1max;
  L2min = w.l2min;
  L2max = w.l2max;
  Qmin = w.qmin;
  Qmax = w.qmax;
  return 0;
}

i32 ratio_solve(Shape s, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 lo, f64 hi, f64 Q,
                f64 tolQ, f64 tolD, Element& o1, Element& o2) {
  Element e1, e2;
  f64 L1 = (lo + hi) / 2.0;
  for (i32 it = 0; it < kMaxSteps; ++it) {
    const i32 st = solve(s, x1, y1, R1, L1, 0.0, x2, y2, R2, tolD, e1, e2);
    if (st != 0) return st;
    const f64 q = e1.l / e2.l;
    if (std::fabs(q - Q) < tolQ) {
      o1 = e1;
      o2 = e2;
      return 0;
    }
    if (q > Q) {
      hi = e1.l;
    } else if (q < Q) {
      lo = e1.l;
    } else {
      break;  // not a number
    }
    const f64 next = (lo + hi) / 2.0;
    if (next == L1) break;  // the bracket has closed
    L1 = next;
  }
  return usw::kSearchFailed;
}

i32 by_ratio(Shape s, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 Q, i32 SIDE, Element& o1,
             Element& o2) {
  Window w;
  const i32 st = window(s, x1, y1, R1, x2, y2, R2, 0.0, false, w);
  if (st != 0) return st;
  if (Q < w.qmin || Q > w.qmax || std::isnan(Q)) return s == Shape::U ? 3 : 5;
  Element e1, e2;
  const f64 tolD = s == Shape::U ? kRatioDistTolU : kRatioDistTolS;
  const i32 r =
      ratio_solve(s, x1, y1, R1, x2, y2, R2, w.l1min, w.l1max, Q, kRatioTol, tolD, e1, e2);
  if (r != 0) return r;
  if (SIDE == kKeep) {
    o1 = e1;
    o2 = e2;
  } else if (SIDE == kMirror) {
    o1 = mirrored(e1, x1, y1, x2, y2);
    o2 = mirrored(e2, x1, y1, x2, y2);
  }
  return 0;
}

i32 through(Shape s, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 px, f64 py, f64 T,
            i32 SIDE, Element& o1, f64& xe1, f64& ye1, f64& xs2, f64& ys2, Element& o2) {
  // The search runs on the SIDE = 1 route, with P mirrored for SIDE = 2.
  f64 qx = px, qy = py;
  if (SIDE == kMirror) {
    f64 a = 0.0, b = 0.0, c = 0.0;
    PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
    PLN_MIRROR(px, py, a, b, c, qx, qy);
  }
  Window w;
  const i32 st = window(s, x1, y1, R1, x2, y2, R2, T, false, w);
  if (st != 0) return st;
  // As L1 grows from L1min to L1max the leaving point moves counter-
  // clockwise from B to A: the ray C1 -> P must lie between them.
  if (PLN_TRI_AREA(x1, y1, qx, qy, w.xa, w.ya) < 0.0) return 6;
  if (PLN_TRI_AREA(x1, y1, qx, qy, w.xb, w.yb) > 0.0) return 7;

  // Halving of L1 over the window: the first step is a quarter of the
  // window's width, so that every trial stays inside it (a step of half of
  // L1 itself would leave the window whenever L1min > L1max / 3, where the
  // solver refuses or answers for another route).
  Element e1, e2;
  f64 L1 = (w.l1min + w.l1max) / 2.0, g = (w.l1max - w.l1min) / 2.0;
  bool found = false;
  for (i32 it = 0; it < kMaxSteps && !found; ++it) {
    const i32 r = solve(s, x1, y1, R1, L1, T, x2, y2, R2, kThroughTol, e1, e2);
    if (r != 0) return r;
    if (PLN_SAME_POINT(e1.x, e1.y, qx, qy, kThroughTol, kThroughTol) == 1) break;
    const f64 K = PLN_TRI_AREA(x1, y1, qx, qy, e1.x, e1.y);
    if (std::fabs(K) < kThroughTol) break;
    g /= 2.0;
    const f64 next = K < 0.0 ? L1 + g : L1 - g;
    if (!std::isfinite(next)) return usw::kSearchFailed;
    // A step that no longer moves L1: the leaving point is as close to the
    // ray as the coordinates resolve (at survey coordinates the area test
    // cannot reach 1e-10).
    if (next == L1) {
      found = true;
    } else {
      L1 = next;
      if (it + 1 == kMaxSteps) return usw::kSearchFailed;
    }
  }
  if (SIDE == kKeep) {
    o1 = e1;
    o2 = e2;
  } else if (SIDE == kMirror) {
    o1 = mirrored(e1, x1, y1, x2, y2);
    o2 = mirrored(e2, x1, y1, x2, y2);
  } else {
    return 0;
  }
  CLO_END_POINT(o1.r1, o1.r2, o1.l, o1.x, o1.y, o1.x + o1.dx, o1.y + o1.dy, 0.0, xe1, ye1);
  xs2 = o2.x;
  ys2 = o2.y;
  return 0;
}

}  // namespace

i32 SUC_U_ALL(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, i32 SIDE, f64& xa, f64& ya,
              f64& xb, f64& yb, f64& L1min, f64& L1max, f64& xc, f64& yc, f64& xd, f64& yd,
              f64& L2min, f64& L2max, f64& Qmin, f64& Qmax) {
  return all(Shape::U, x1, y1, R1, x2, y2, R2, T, SIDE, xa, ya, xb, yb, L1min, L1max, xc, yc, xd,
             yd, L2min, L2max, Qmin, Qmax);
}

i32 SUC_S_ALL(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, i32 SIDE, f64& xa, f64& ya,
              f64& xb, f64& yb, f64& L1min, f64& L1max, f64& xc, f64& yc, f64& xd, f64& yd,
              f64& L2min, f64& L2max, f64& Qmin, f64& Qmax) {
  return all(Shape::S, x1, y1, R1, x2, y2, R2, T, SIDE, xa, ya, xb, yb, L1min, L1max, xc, yc, xd,
             yd, L2min, L2max, Qmin, Qmax);
}

void SUC_U_RATIO_SOLVE(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 lo, f64 hi, f64 Q,
                       f64 tolQ, f64 tolD, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                       f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                       f64& E2DX, f64& E2DY, i32& status) {
  Element e1, e2;
  status = ratio_solve(Shape::U, x1, y1, R1, x2, y2, R2, lo, hi, Q, tolQ, tolD, e1, e2);
  if (status != 0) return;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void SUC_S_RATIO_SOLVE(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 lo, f64 hi, f64 Q,
                       f64 tolQ, f64 tolD, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                       f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                       f64& E2DX, f64& E2DY, i32& status) {
  Element e1, e2;
  status = ratio_solve(Shape::S, x1, y1, R1, x2, y2, R2, lo, hi, Q, tolQ, tolD, e1, e2);
  if (status != 0) return;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 SUC_U3(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 Q, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element e1, e2;
  const i32 st = by_ratio(Shape::U, x1, y1, R1, x2, y2, R2, Q, SIDE, e1, e2);
  if (st != 0 || (SIDE != kKeep && SIDE != kMirror)) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_S3(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 Q, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element e1, e2;
  const i32 st = by_ratio(Shape::S, x1, y1, R1, x2, y2, R2, Q, SIDE, e1, e2);
  if (st != 0 || (SIDE != kKeep && SIDE != kMirror)) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_U_THROUGH(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 px, f64 py, f64 T, i32 SIDE,
                  f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                  f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                  f64& E2Y, f64& E2DX, f64& E2DY) {
  Element e1, e2;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  const i32 st = through(Shape::U, x1, y1, R1, x2, y2, R2, px, py, T, SIDE, e1, ax, ay, bx, by, e2);
  if (st != 0 || (SIDE != kKeep && SIDE != kMirror)) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  xe1 = ax;
  ye1 = ay;
  xs2 = bx;
  ys2 = by;
  return 0;
}

i32 SUC_S_THROUGH(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 px, f64 py, f64 T, i32 SIDE,
                  f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                  f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                  f64& E2Y, f64& E2DX, f64& E2DY) {
  Element e1, e2;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  const i32 st = through(Shape::S, x1, y1, R1, x2, y2, R2, px, py, T, SIDE, e1, ax, ay, bx, by, e2);
  if (st != 0 || (SIDE != kKeep && SIDE != kMirror)) return st;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  xe1 = ax;
  ye1 = ay;
  xs2 = bx;
  ys2 = by;
  return 0;
}

}  // namespace tarvik
