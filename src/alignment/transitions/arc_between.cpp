// Routes between two circles with an arc of given radius RM whose central
// angle is solved: clothoid - arc - clothoid, and clothoid - arc with the
// arc meeting circle 2 directly (either direction).
//
// The clothoids are first laid end to end from a fixed point of circle 1,
// with no arc: the second ends on a circle about Q. Opening the arc turns
// the second clothoid, and Q, clockwise about the arc's centre M; the angle
// is the one that brings Q onto the circle of radius |C1C2| about C1. A
// rotation and scale about C1 then carries Q onto C2.
#include "alignment/transitions/arc_between.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Chain;
using detail::Element;
using detail::put;

constexpr f64 kRotateTol = 1e-9;        // Q on the target circle, circle relation
constexpr f64 kArcTol = f32(0.001f);    // clothoid - arc - clothoid closes without an arc
constexpr f64 kDirectTol = f32(1e-6f);  // clothoid - arc closes without an arc

struct ArcRoute {
  Element e1, e2;
  f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0, ra = 0.0, la = 0.0;
};

// Coordinates near the end of the double range leave no finite route.
bool finite(const ArcRoute& o) {
  return detail::finite(o.e1) && detail::finite(o.e2) && detail::finite(o.xa) &&
         detail::finite(o.ya) && detail::finite(o.xb) && detail::finite(o.yb) &&
         detail::finite(o.ra) && detail::finite(o.la);
}

enum class Range { Outer, Inner };

// The solver of both routes: `direct` is the clothoid - arc route, where the
// sign of R2 chooses the side from which the arc touches circle 2.
i32 solve(Range range, bool direct, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
          f64 RM, ArcRoute& o) {
  const bool inner = range == Range::Inner;
  const f64 r2 = direct ? std::fabs(R2) : R2;
  if (!detail::circle_radius(R1) || !detail::circle_radius(r2)) return 1;
  const f64 D = PLN_DIST(X1, Y1, X2, Y2);
  f64 rg[6] = {};
  const i32 n = ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, r2, rg);
  const Mat<const f64> r(rg, 2, 3);
  if (n == 0) return 1;
  if (inner) {
    if (n == 1) return 4;
  } else {
    if (RM < r(1, 1)) return 2;
    if (RM > r(2, 1)) return 3;
  }

  // The two clothoids end to end.
  Chain c;
  const f64 sx = inner ? X1 : X1 - R1, sy = inner ? Y1 + R1 : Y1;
  if (!detail::lay_first(X1, Y1, R1, sx, sy, RM, L1, c)) return 6;
  if (!detail::lay_second(X1, Y1, RM, r2, L2, c)) return 7;
  f64 qx = c.qx, qy = c.qy;
  // Touching circle 2 from outside: its centre on the far side of the arc.
  if (direct && R2 < 0.0) PLN_POINT_ALONG(qx, qy, c.e2.x, c.e2.y, 2.0 * r2, qx, qy);

  // The arc's angle: the clothoid at circle 2 turned about M.
  Element e2 = c.e2;
  if (PLN_EQ_TOL(D, PLN_DIST(X1, Y1, qx, qy), direct ? kDirectTol : kArcTol) == 0) {
    f64 tx = 0.0, ty = 0.0;
    i32 code = 0;
    CCT_ROTATE_TO_CENTRE(X1, Y1, D, c.mx, c.my, qx, qy, tx, ty, code);
    if (code == 1) return 4;
    if (code != 0) return 5;
    e2 = detail::carried(e2, c.mx, c.my, qx, qy, c.mx, c.my, tx, ty);
    qx = tx;
    qy = ty;
  }

  // Placement, and the arc between the two clothoids.
  o.e1 = detail::carried(c.e1, X1, Y1, qx, qy, X1, Y1, X2, Y2);
  o.e2 = detail::carried(e2, X1, Y1, qx, qy, X1, Y1, X2, Y2);
  detail::end_point(o.e1, o.xa, o.ya);
  o.xb = o.e2.x;
  o.yb = o.e2.y;
  o.ra = o.e2.r1;
  o.la = CIR_ARC_LENGTH_TO_END(o.ra, o.xa, o.ya, o.xb, o.yb, o.e2.dx, o.e2.dy);
  return finite(o) ? 0 : 1;
}

// The mirror image across the line through the two centres.
void mirror(ArcRoute& o, f64 X1, f64 Y1, f64 X2, f64 Y2) {
  o.e1 = detail::mirrored(o.e1, X1, Y1, X2, Y2);
  o.e2 = detail::mirrored(o.e2, X1, Y1, X2, Y2);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(X1, Y1, X2, Y2, a, b, c);
  PLN_MIRROR(o.xa, o.ya, a, b, c, o.xa, o.ya);
  PLN_MIRROR(o.xb, o.yb, a, b, c, o.xb, o.yb);
  o.ra = 0.0 - o.ra;
}

i32 route(Range range, bool direct, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
          f64 RM, i32 SIDE, ArcRoute& o) {
  ArcRoute w;
  const i32 c = solve(range, direct, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, w);
  if (c != 0) return c;
  if (SIDE != 1) {
    mirror(w, X1, Y1, X2, Y2);
    if (!finite(w)) return 1;
  }
  o = w;
  return 0;
}

// Arc first: the clothoid - arc route from circle 2, travelled backwards.
i32 arc_first(Range range, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
              ArcRoute& o) {
  if (SIDE != 1 && SIDE != 2) return 8;
  ArcRoute w;
  const i32 c = route(range, true, X2, Y2, R2, X1, Y1, R1, L, 0.0, RM, SIDE == 1 ? 2 : 1, w);
  if (c != 0) return c;
  ArcRoute r;
  r.e2 = detail::reversed(w.e1);
  if (!detail::finite(r.e2)) return 1;
  r.xa = w.xb;
  r.ya = w.yb;
  r.xb = w.xa;
  r.yb = w.ya;
  r.ra = 0.0 - w.ra;
  r.la = w.la;
  o = r;
  return 0;
}

void put_arc(const ArcRoute& o, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA) {
  XA = o.xa;
  YA = o.ya;
  XB = o.xb;
  YB = o.yb;
  RA = o.ra;
  LA = o.la;
}

}  // namespace

void CCT_ROTATE_TO_CENTRE(f64 XC, f64 YC, f64 D, f64 XM, f64 YM, f64 XQ, f64 YQ, f64& XQ2, f64& YQ2,
                          i32& CODE) {
  detail::rotate_to_centre(false, kRotateTol, XC, YC, D, XM, YM, XQ, YQ, XQ2, YQ2, CODE);
}

void CCT_ARC_BETWEEN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                           f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                           f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& E2R1,
                           f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                           i32& CODE) {
  ArcRoute o;
  CODE = solve(Range::Outer, false, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, o);
  if (CODE != 0) return;
  put(o.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  put(o.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_ARC_BETWEEN_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                              f64 RM, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                              f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA,
                              f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                              f64& E2DY, i32& CODE) {
  ArcRoute o;
  CODE = solve(Range::Inner, false, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, o);
  if (CODE != 0) return;
  put(o.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  put(o.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_CLOTHOID_ARC_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA,
                            f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                            f64& E2DY, i32& CODE) {
  ArcRoute o;
  CODE = solve(Range::Outer, true, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, o);
  if (CODE != 0) return;
  put(o.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  put(o.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_CLOTHOID_ARC_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                               f64 RM, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                               f64& E1DX, f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA,
                               f64& LA, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                               f64& E2DX, f64& E2DY, i32& CODE) {
  ArcRoute o;
  CODE = solve(Range::Inner, true, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, o);
  if (CODE != 0) return;
  put(o.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  put(o.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 CCT_ARC_BETWEEN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                    i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                    f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& E2R1,
                    f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  ArcRoute o;
  const i32 c = route(Range::Outer, false, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, SIDE, o);
  if (c != 0) return c;
  put(o.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  put(o.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_ARC_BETWEEN_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, f64 RM,
                       i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                       f64& E1DY, f64& XA, f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& E2R1,
                       f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  ArcRoute o;
  const i32 c = route(Range::Inner, false, X1, Y1, R1, X2, Y2, R2, L1, L2, RM, SIDE, o);
  if (c != 0) return c;
  put(o.e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  put(o.e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_CLOTHOID_ARC(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                     f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                     f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& TX, f64& TY) {
  ArcRoute o;
  const i32 c = route(Range::Outer, true, X1, Y1, R1, X2, Y2, R2, L, 0.0, RM, SIDE, o);
  if (c != 0) return c;
  put(o.e1, ER1, ER2, EL, EX, EY, EDX, EDY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  TX = o.e2.dx;
  TY = o.e2.dy;
  return 0;
}

i32 CCT_CLOTHOID_ARC_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                        f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                        f64& YA, f64& XB, f64& YB, f64& RA, f64& LA, f64& TX, f64& TY) {
  ArcRoute o;
  const i32 c = route(Range::Inner, true, X1, Y1, R1, X2, Y2, R2, L, 0.0, RM, SIDE, o);
  if (c != 0) return c;
  put(o.e1, ER1, ER2, EL, EX, EY, EDX, EDY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  TX = o.e2.dx;
  TY = o.e2.dy;
  return 0;
}

i32 CCT_ARC_CLOTHOID(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                     f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                     f64& YA, f64& XB, f64& YB, f64& RA, f64& LA) {
  ArcRoute o;
  const i32 c = arc_first(Range::Outer, X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, o);
  if (c != 0) return c;
  put(o.e2, ER1, ER2, EL, EX, EY, EDX, EDY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  return 0;
}

i32 CCT_ARC_CLOTHOID_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                        f64& ER1, f64& ER2, f64& EL, f64& EX, f64& EY, f64& EDX, f64& EDY, f64& XA,
                        f64& YA, f64& XB, f64& YB, f64& RA, f64& LA) {
  ArcRoute o;
  const i32 c = arc_first(Range::Inner, X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, o);
  if (c != 0) return c;
  put(o.e2, ER1, ER2, EL, EX, EY, EDX, EDY);
  put_arc(o, XA, YA, XB, YB, RA, LA);
  return 0;
}

}  // namespace tarvik
