// U- and S-shaped connections of two circles through a straight.
//
// The route is built in a provisional frame: clothoid 1 is laid from the
// perpendicular bisector of C1C2 into R1 and moved so that its circle's
// centre falls on C1; the straight continues its straight end; clothoid 2
// leaves the straight into R2 (clockwise for U, counter-clockwise for S)
// and its length is halved until its end centre C lies at the distance of
// C2 from C1. A rotation and scale about C1 then carries C onto C2. The
// distance |C1 C| grows with the second length, so the halving keeps a
// bracket whose shorter end falls short and whose longer end overshoots.
#include "alignment/transitions/u_s_connections.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;
using detail::finite;
using detail::put;

constexpr f64 kTurnFactor = f32(6.28f);  // L + T at or beyond this times R: too long
constexpr f64 kAux = 1000.0;             // half-length of the provisional line
constexpr f64 kBracketQ = f32(0.001f);   // bracket parameter of the second length
constexpr f64 kFrontTol = 1e-10;         // centre distance match of the front ends
constexpr f64 kCoincident = f32(1e-6f);  // centres this close leave no frame
constexpr i32 kMaxHalvings = 2100;       // a double bracket collapses long before

enum class Shape { U, S };

// The core solver of both shapes (SIDE = 1), in a frame with C1 at the
// origin.
i32 solve_local(Shape shape, f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
                Element& o1, Element& o2) {
  if (L1 + T >= kTurnFactor * R1) return suc::kFirstTooLong;
  if (!finite(x1) || !finite(y1) || !finite(R1) || !finite(L1) || !finite(T) || !finite(x2) ||
      !finite(y2) || !finite(R2) || !(R1 > 0.0) || !(R2 > 0.0))
    return suc::kShortfall;
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  // Every clothoid carries its end centre away from C1: with (nearly) one
  // centre there is nothing short of it.
  if (d12 / 2.0 <= kCoincident) return suc::kOvershoot;

  // Provisional frame: the perpendicular bisector of C1C2, from Pl to Pr.
  const f64 mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  f64 prx = mx, pry = my, plx = mx, ply = my;
  PLN_OFFSET_RIGHT(mx, my, x1, y1, kAux, prx, pry);
  PLN_OFFSET_LEFT(mx, my, x1, y1, kAux, plx, ply);

  // Clothoid 1 from its circle about C1 to the straight end S; Q lies on the
  // straight's line behind S.
  Element e1;
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0, qx = 0.0, qy = 0.0, sx = 0.0, sy = 0.0;
  if (ELM_CLOTHOID_AT_RADIUS(x1, y1, L1, R1, prx, pry, plx, ply, nx, ny, p, n, e1.r1, e1.r2, e1.l,
                             e1.x, e1.y, e1.dx, e1.dy, qx, qy, sx, sy) != 0)
    return suc::kFirstTooLong;
  f64 ex = 0.0, ey = 0.0;
  detail::end_point(e1, ex, ey);

  // The straight, and the line clothoid 2 leaves.
  f64 lx = sx, ly = sy, bx = ex, by = ey;
  if (T > 0.0) {
    lx = ex;
    ly = ey;
    PLN_POINT_ALONG(qx, qy, ex, ey, PLN_DIST(qx, qy, ex, ey) + T, bx, by);
  }

  f64 lo_len = 0.0, hi_len = 0.0;
  ELM_LENGTH_BRACKET(R2, kBracketQ, lo_len, hi_len);
  // Radii below 1 / 6.24 leave no admissible length of at least 1.
  if (!(lo_len <= hi_len)) return suc::kShortfall;
  const f64 r = shape == Shape::U ? R2 : 0.0 - R2;

  Element t;
  f64 cx = 0.0, cy = 0.0, D = 0.0;
  // A trial clothoid of length L; false when it cannot be laid.
  auto trial = [&](f64 L) {
    f64 tx = 0.0, ty = 0.0, tp = 0.0, tn = 0.0;
    if (CLO_BY_LENGTH_RADIUS(qx, qy, lx, ly, bx, by, L, r, cx, cy, tx, ty, tp, tn, t.r1, t.r2, t.l,
                             t.x, t.y, t.dx, t.dy) != 0)
      return false;
    D = PLN_DIST(x1, y1, cx, cy);
    return D == D;
  };
  auto place = [&]() {
    o1 = detail::carried(e1, x1, y1, cx, cy, x1, y1, x2, y2);
    o2 = detail::carried(t, x1, y1, cx, cy, x1, y1, x2, y2);
    return 0;
  };

  // The shortest trial.
  if (!trial(lo_len)) return suc::kShortfall;
  if (shape == Shape::S && D > d12) return suc::kOvershoot;
  if (PLN_EQ_TOL(D, d12, tol) == 1) return place();
  if (D > d12) return suc::kOvershoot;
  // The longest trial (short of d12 by less than tol is still short).
  if (!trial(hi_len)) return suc::kShortfall;
  if (D < d12) return suc::kShortfall;
  if (PLN_EQ_TOL(D, d12, tol) == 1) return place();

  // Halving. It also ends, with the trial in hand, once the bracket is two
  // neighbouring lengths: far from the origin the distances round by more
  // than a small tol, and no length is nearer.
  f64 lo = lo_len, hi = hi_len, L = (lo + hi) / 2.0;
  for (i32 i = 0; i < kMaxHalvings; ++i) {
    if (!trial(L)) return suc::kShortfall;
    if (PLN_EQ_TOL(D, d12, tol) == 1) return place();
    if (D < d12) lo = t.l;
    if (D > d12) hi = t.l;
    const f64 next = (lo + hi) / 2.0;
    if (next == L || next <= std::fmin(lo, hi) || next >= std::fmax(lo, hi)) return place();
    L = next;
  }
  return suc::kShortfall;
}

// The core solver. The route is laid with C1 at the origin and moved back:
// element evaluation carries points through affine maps whose rounding
// grows with the coordinates, which at survey coordinates (millions of
// metres) would cost millimetres.
i32 solve(Shape shape, f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
          Element& o1, Element& o2) {
  Element a, b;
  const i32 c = solve_local(shape, 0.0, 0.0, R1, L1, T, x2 - x1, y2 - y1, R2, tol, a, b);
  if (c != 0) return c;
  a.x += x1;
  a.y += y1;
  b.x += x1;
  b.y += y1;
  o1 = a;
  o2 = b;
  return 0;
}

i32 solve_mirrored(Shape shape, f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2,
                   f64 tol, Element& o1, Element& o2) {
  Element a, b;
  const i32 c = solve(shape, x1, y1, R1, L1, T, x2, y2, R2, tol, a, b);
  if (c != 0) return c;
  o1 = detail::mirrored(a, x1, y1, x2, y2);
  o2 = detail::mirrored(b, x1, y1, x2, y2);
  return 0;
}

struct Route {
  Element e1, e2;
  f64 xe1 = 0.0, ye1 = 0.0, xs2 = 0.0, ys2 = 0.0;
};

bool finite_route(const Route& r) { return finite(r.e1) && finite(r.e2); }

i32 with_straight(Shape shape, f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2,
                  i32 SIDE, Route& o) {
  Route w;
  const i32 c = SIDE == 1
                    ? solve(shape, x1, y1, R1, L1, T, x2, y2, R2, kFrontTol, w.e1, w.e2)
                    : solve_mirrored(shape, x1, y1, R1, L1, T, x2, y2, R2, kFrontTol, w.e1, w.e2);
  if (c != 0) return c;
  detail::end_point(w.e1, w.xe1, w.ye1);
  if (!finite(w.xe1) || !finite(w.ye1) || !finite_route(w)) return suc::kShortfall;
  w.xs2 = w.e2.x;
  w.ys2 = w.e2.y;
  o = w;
  return 0;
}

// Solved from circle 2 and travelled backwards. Backwards a U route turns
// the other way, an S route keeps its pattern; the side flag of the
// exchanged problem makes up for it.
i32 with_straight_rev(Shape shape, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 L2,
                      i32 SIDE, Route& o) {
  const i32 side = shape == Shape::S ? SIDE : (SIDE == 1 ? 2 : 1);
  Route w;
  const i32 c = with_straight(shape, x2, y2, R2, L2, T, x1, y1, R1, side, w);
  if (c == suc::kFirstTooLong) return suc::kSecondTooLong;
  if (c != 0) return c;
  Route r;
  r.e1 = detail::reversed(w.e2);
  r.e2 = detail::reversed(w.e1);
  // Reversal evaluates the elements where they lie: coordinates near the
  // end of the double range leave no finite route.
  if (!finite_route(r)) return suc::kShortfall;
  r.xe1 = w.xs2;
  r.ye1 = w.ys2;
  r.xs2 = w.xe1;
  r.ys2 = w.ye1;
  o = r;
  return 0;
}

void put_route(const Route& r, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
               f64& E1DY, f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L,
               f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  put(r.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  xe1 = r.xe1;
  ye1 = r.ye1;
  xs2 = r.xs2;
  ys2 = r.ys2;
  put(r.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

}  // namespace

i32 SUC_U_SOLVE(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol, f64& E1R1,
                f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = solve(Shape::U, x1, y1, R1, L1, T, x2, y2, R2, tol, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_S_SOLVE(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol, f64& E1R1,
                f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = solve(Shape::S, x1, y1, R1, L1, T, x2, y2, R2, tol, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_U_SOLVE_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = solve_mirrored(Shape::U, x1, y1, R1, L1, T, x2, y2, R2, tol, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_S_SOLVE_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, f64 tol,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = solve_mirrored(Shape::S, x1, y1, R1, L1, T, x2, y2, R2, tol, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 SUC_U_WITH_STRAIGHT(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, i32 SIDE,
                        f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                        f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L,
                        f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Route r;
  const i32 c = with_straight(Shape::U, x1, y1, R1, L1, T, x2, y2, R2, SIDE, r);
  if (c != 0) return c;
  put_route(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y,
            E2DX, E2DY);
  return 0;
}

i32 SUC_S_WITH_STRAIGHT(f64 x1, f64 y1, f64 R1, f64 L1, f64 T, f64 x2, f64 y2, f64 R2, i32 SIDE,
                        f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                        f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L,
                        f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Route r;
  const i32 c = with_straight(Shape::S, x1, y1, R1, L1, T, x2, y2, R2, SIDE, r);
  if (c != 0) return c;
  put_route(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y,
            E2DX, E2DY);
  return 0;
}

i32 SUC_U_WITH_STRAIGHT_REV(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 L2, i32 SIDE,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2,
                            f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Route r;
  const i32 c = with_straight_rev(Shape::U, x1, y1, R1, x2, y2, R2, T, L2, SIDE, r);
  if (c != 0) return c;
  put_route(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y,
            E2DX, E2DY);
  return 0;
}

i32 SUC_S_WITH_STRAIGHT_REV(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 T, f64 L2, i32 SIDE,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& xe1, f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2,
                            f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Route r;
  const i32 c = with_straight_rev(Shape::S, x1, y1, R1, x2, y2, R2, T, L2, SIDE, r);
  if (c != 0) return c;
  put_route(r, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, xe1, ye1, xs2, ys2, E2R1, E2R2, E2L, E2X, E2Y,
            E2DX, E2DY);
  return 0;
}

i32 SUC_U1(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  f64 xe = 0.0, ye = 0.0, xs = 0.0, ys = 0.0;
  return SUC_U_WITH_STRAIGHT(x1, y1, R1, L1, 0.0, x2, y2, R2, SIDE, E1R1, E1R2, E1L, E1X, E1Y, E1DX,
                             E1DY, xe, ye, xs, ys, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 SUC_S1(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  f64 xe = 0.0, ye = 0.0, xs = 0.0, ys = 0.0;
  return SUC_S_WITH_STRAIGHT(x1, y1, R1, L1, 0.0, x2, y2, R2, SIDE, E1R1, E1R2, E1L, E1X, E1Y, E1DX,
                             E1DY, xe, ye, xs, ys, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 SUC_U2(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  f64 xe = 0.0, ye = 0.0, xs = 0.0, ys = 0.0;
  return SUC_U_WITH_STRAIGHT_REV(x1, y1, R1, x2, y2, R2, 0.0, L2, SIDE, E1R1, E1R2, E1L, E1X, E1Y,
                                 E1DX, E1DY, xe, ye, xs, ys, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 SUC_S2(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1, f64& E1R2,
           f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
           f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  f64 xe = 0.0, ye = 0.0, xs = 0.0, ys = 0.0;
  return SUC_S_WITH_STRAIGHT_REV(x1, y1, R1, x2, y2, R2, 0.0, L2, SIDE, E1R1, E1R2, E1L, E1X, E1Y,
                                 E1DX, E1DY, xe, ye, xs, ys, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

}  // namespace tarvik
