// Double U and S connections of two circles through an intermediate circle,
// built from pair steps: from a circle, a clothoid down to a straight and at
// once a second clothoid up to the next radius. The clothoid pair laid from
// a given point of a circle lives here too.
#include "alignment/transitions/double_connections.hpp"

#include <cmath>
#include <limits>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;

constexpr f64 kLineSpan = 1000.0;                // second point of a step's provisional line
constexpr f64 kLineRise = 2.0;                   // the line lies this many radii off the centre
constexpr f64 kTurnLimit = f32(3.13f);           // largest end tangent angle from a straight
constexpr f64 kAtCentre = 9.999999974752427e-7;  // a point this near the centre has no direction
constexpr f64 kRoundingSlack = 8.0 * std::numeric_limits<f64>::epsilon();

bool finite(f64 v) { return std::isfinite(v); }

// Clothoid 2 of a pair step: from (xs, ys) on the line Q -> S into the
// signed radius R (> 0 clockwise). A tangent angle over the 3.13 rad limit
// by rounding only is laid at the limit itself. False when it cannot be
// laid.
bool lay_from_straight(f64 qx, f64 qy, f64 sx, f64 sy, f64 xs, f64 ys, f64 L, f64 R, Element& e,
                       f64& cx, f64& cy) {
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  if (CLO_BY_LENGTH_RADIUS(qx, qy, sx, sy, xs, ys, L, R, cx, cy, nx, ny, p, n, e.r1, e.r2, e.l, e.x,
                           e.y, e.dx, e.dy) == 0)
    return true;
  if (!(L / (2.0 * std::fabs(R)) <= kTurnLimit * (1.0 + kRoundingSlack))) return false;
  f64 tix = 0.0, tiy = 0.0;
  CLO_BY_ANGLE(qx, qy, sx, sy, xs, ys, kTurnLimit, R, cx, cy, nx, ny, p, n, e.r1, e.r2, e.l, e.x,
               e.y, tix, tiy);
  e.dx = tix - e.x;
  e.dy = tiy - e.y;
  return true;
}

// One pair step in its provisional frame: element 1 leaves the circle
// (cx, cy, R1) and ends at S on a horizontal straight heading +x, 2 R1
// above the centre (leaving clockwise) or, with `below`, 2 R1 below it
// (leaving counter-clockwise); element 2 starts at its end and runs into
// the signed radius R2 (> 0 clockwise); (x2, y2) is the centre reached.
// Returns 0, or the code of the clothoid that cannot be laid (nothing
// written then).
i32 pair_step(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, bool below, Element& e1, Element& e2,
              f64& x2, f64& y2) {
  const f64 ly = below ? cy - kLineRise * R1 : cy + kLineRise * R1;
  Element a;
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0, qx = 0.0, qy = 0.0, sx = 0.0, sy = 0.0;
  if (ELM_CLOTHOID_AT_RADIUS(cx, cy, L1, R1, cx, ly, cx + kLineSpan, ly, nx, ny, p, n, a.r1, a.r2,
                             a.l, a.x, a.y, a.dx, a.dy, qx, qy, sx, sy) != 0)
    return suc::kPairFirstNotLaid;
  f64 ex = 0.0, ey = 0.0;
  detail::end_point(a, ex, ey);
  Element b;
  f64 bx = 0.0, by = 0.0;
  if (!lay_from_straight(qx, qy, sx, sy, ex, ey, L2, R2, b, bx, by)) return suc::kPairSecondNotLaid;
  e1 = a;
  e2 = b;
  x2 = bx;
  y2 = by;
  return 0;
}

}  // namespace

i32 SUC_STRAIGHT_CLOTHOIDS(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64 px, f64 py,
                           f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                           f64& x2, f64& y2) {
  if (!finite(cx) || !finite(cy) || !finite(px) || !finite(py) || !finite(L1) || !finite(L2) ||
      !detail::circle_radius(R1) || !detail::circle_radius(std::fabs(R2)) || L1 < 0.0 || L2 < 0.0)
    return suc::kPairBadInput;
  if (PLN_DIST(cx, cy, px, py) <= kAtCentre) return suc::kPairAtCentre;
  Element a, b;
  f64 qx = 0.0, qy = 0.0;
  const i32 st = pair_step(cx, cy, R1, L1, L2, R2, false, a, b, qx, qy);
  if (st != 0) return st;
  // The similarity about C that carries the start of element 1 onto P.
  f64 c[6] = {};
  Element m1, m2;
  CRV_ELEMENT_TRANSFORM(a.r1, a.r2, a.l, a.x, a.y, a.dx, a.dy, cx, cy, a.x, a.y, cx, cy, px, py, 0,
                        c[0], c[1], c[2], c[3], c[4], c[5], m1.r1, m1.r2, m1.l, m1.x, m1.y, m1.dx,
                        m1.dy);
  CRV_ELEMENT_TRANSFORM(b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy, cx, cy, a.x, a.y, cx, cy, px, py, 0,
                        c[0], c[1], c[2], c[3], c[4], c[5], m2.r1, m2.r2, m2.l, m2.x, m2.y, m2.dx,
                        m2.dy);
  f64 mx = 0.0, my = 0.0;
  LIN_AFFINE_APPLY(c[0], c[1], c[2], c[3], c[4], c[5], qx, qy, mx, my);
  if (!detail::finite(m1) || !detail::finite(m2) || !finite(mx) || !finite(my))
    return suc::kPairBadInput;
  detail::put(m1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(m2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  x2 = mx;
  y2 = my;
  return 0;
}

}  // namespace tarvik
