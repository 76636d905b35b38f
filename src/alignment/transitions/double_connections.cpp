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
// The value is rounded to single precision before it is widened, so comparisons use that figure
// and not the double 3.13. The two differ by about 1e-7, far more than kRoundingSlack could
// absorb, so the cast matters to lengths lying right at the limit.
constexpr f64 kTurnLimit = f32(3.13f);           // largest end tangent angle from a straight
constexpr f64 kAtCentre = 9.999999974752427e-7;  // a point this near the centre has no direction
// Relative slack of about 1.8e-15, multiplied onto the turn limit. It admits a quotient that is a
// few rounding steps too large and nothing a user would notice as a longer clothoid.
constexpr f64 kRoundingSlack = 8.0 * std::numeric_limits<f64>::epsilon();
constexpr f64 kChainTol = 1e-9;  // chain end already at the distance d12

bool finite(f64 v) { return std::isfinite(v); }

// Clothoid 2 of a pair step: from (xs, ys) on the line Q -> S into the
// signed radius R (> 0 clockwise). A tangent angle over the 3.13 rad limit
// by rounding only is laid at the limit itself. False when it cannot be
// laid.
bool lay_from_straight(f64 qx, f64 qy, f64 sx, f64 sy, f64 xs, f64 ys, f64 L, f64 R, Element& e,
                       f64& cx, f64& cy) {
  // The normal point and the p, n values are demanded by the kernel calls but dropped here; the
  // element and the centre are what the caller receives.
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  if (CLO_BY_LENGTH_RADIUS(qx, qy, sx, sy, xs, ys, L, R, cx, cy, nx, ny, p, n, e.r1, e.r2, e.l, e.x,
                           e.y, e.dx, e.dy) == 0)
    return true;
  // L / (2 |R|) is the tangent angle a clothoid from a straight has turned through at its end: R =
  // 100 and L = 630 give 3.15 rad, over the limit, so the step fails. The comparison is negated so
  // that a quotient that is not a number fails as well.
  if (!(L / (2.0 * std::fabs(R)) <= kTurnLimit * (1.0 + kRoundingSlack))) return false;
  f64 tix = 0.0, tiy = 0.0;
  CLO_BY_ANGLE(qx, qy, sx, sy, xs, ys, kTurnLimit, R, cx, cy, nx, ny, p, n, e.r1, e.r2, e.l, e.x,
               e.y, tix, tiy);
  // The angle routine yields a point on the tangent, whereas an element record stores a tangent
  // vector, so the start point is subtracted.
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
  // The line's height depends on the sense of travel. With cy = 0 and R1 = 100 it runs at y = 200
  // for a clockwise start and at y = -200 for a counter-clockwise one; heading +x, the centre is
  // then on the right or on the left respectively.
  const f64 ly = below ? cy - kLineRise * R1 : cy + kLineRise * R1;
  Element a;
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0, qx = 0.0, qy = 0.0, sx = 0.0, sy = 0.0;
  // Both points given for the line share the height ly, which makes its direction exactly +x. The
  // line comes back as Q and S, and element 2 is laid along that same line.
  if (ELM_CLOTHOID_AT_RADIUS(cx, cy, L1, R1, cx, ly, cx + kLineSpan, ly, nx, ny, p, n, a.r1, a.r2,
                             a.l, a.x, a.y, a.dx, a.dy, qx, qy, sx, sy) != 0)
    return suc::kPairFirstNotLaid;
  f64 ex = 0.0, ey = 0.0;
  // Element 2 starts at the end point evaluated from element 1's own record, so the joint agrees
  // with what later callers compute from that record.
  detail::end_point(a, ex, ey);
  Element b;
  f64 bx = 0.0, by = 0.0;
  if (!lay_from_straight(qx, qy, sx, sy, ex, ey, L2, R2, b, bx, by)) return suc::kPairSecondNotLaid;
  // Results are copied out once both clothoids exist; a failure of the second must not leave the
  // caller with a new first element.
  e1 = a;
  e2 = b;
  x2 = bx;
  y2 = by;
  return 0;
}

// The pair-step codes as the chain reports them.
i32 chain_code(i32 st) { return st == 0 ? 0 : suc::kChainNotLaid; }

// Elements a, b and the point (xc, yc) carried by the similarity that takes
// M -> (start of a) onto M -> T.
void double_step(Element& a, f64 xm, f64 ym, Element& b, f64& xc, f64& yc, f64 xt, f64 yt) {
  f64 c[6] = {};
  // Both images are built in temporaries because each transform, and the second one above all,
  // reads the start of a as a reference point. Storing ma into a before mb is computed would give
  // b a different map.
  Element ma, mb;
  CRV_ELEMENT_TRANSFORM(a.r1, a.r2, a.l, a.x, a.y, a.dx, a.dy, xm, ym, a.x, a.y, xm, ym, xt, yt, 0,
                        c[0], c[1], c[2], c[3], c[4], c[5], ma.r1, ma.r2, ma.l, ma.x, ma.y, ma.dx,
                        ma.dy);
  CRV_ELEMENT_TRANSFORM(b.r1, b.r2, b.l, b.x, b.y, b.dx, b.dy, xm, ym, a.x, a.y, xm, ym, xt, yt, 0,
                        c[0], c[1], c[2], c[3], c[4], c[5], mb.r1, mb.r2, mb.l, mb.x, mb.y, mb.dx,
                        mb.dy);
  // The coefficients left by the second transform are reused for the centre. Both transforms are
  // given the same pairs of points, so a, b and the centre move as one rigid group.
  LIN_AFFINE_APPLY(c[0], c[1], c[2], c[3], c[4], c[5], xc, yc, xc, yc);
  a = ma;
  b = mb;
}

// The chain of two pair steps without an arc: e[0], e[1] from circle 1 to
// the intermediate circle about M, e[2], e[3] from there to the end centre
// (ex, ey).
struct Chain {
  // This type is distinct from detail::Chain in chain.hpp: that one holds two elements, this one
  // four. Just detail::Element is imported by name, so an unqualified Chain here means this
  // struct.
  Element e[4];
  f64 mx = 0.0, my = 0.0, ex = 0.0, ey = 0.0;
};

// Joins two pair steps, each laid in its own provisional frame. The second is laid about M and
// then turned about M until its start meets the end of the first, so elements 2 and 3 touch with
// no arc between them. A failure in either step is reported as the one chain code.
i32 build(bool s, f64 x1, f64 y1, f64 R1, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4, f64 R2,
          Chain& out) {
  Chain c;
  // The sign of the radius fixes the sense in which the intermediate circle is reached: clockwise
  // for a double U, counter-clockwise (negative radius) for a double S.
  i32 st = pair_step(x1, y1, R1, L1, L2, s ? 0.0 - RM : RM, false, c.e[0], c.e[1], c.mx, c.my);
  if (st != 0) return chain_code(st);
  f64 ax = 0.0, ay = 0.0;
  detail::end_point(c.e[1], ax, ay);
  // `below` is s because the second step must leave the intermediate circle in the sense in which
  // the first reached it. For a double S that is counter-clockwise, hence the line below M.
  st = pair_step(c.mx, c.my, RM, L3, L4, s ? 0.0 - R2 : R2, s, c.e[2], c.e[3], c.ex, c.ey);
  if (st != 0) return chain_code(st);
  // The end of element 2 and the start of element 3 both lie RM from M, so the similarity reduces
  // to a turn about M and leaves lengths and radii as they were.
  double_step(c.e[2], c.mx, c.my, c.e[3], c.ex, c.ey, ax, ay);
  out = c;
  return 0;
}

// Lengths may be zero but not negative; radii must lie strictly between 0 and the straight marker.
// A radius that is not a number fails too, since its comparisons are false.
bool chain_input_ok(f64 R1, f64 RM, f64 R2, f64 L1, f64 L2, f64 L3, f64 L4) {
  return detail::circle_radius(R1) && detail::circle_radius(RM) && detail::circle_radius(R2) &&
         finite(L1) && finite(L2) && finite(L3) && finite(L4) && L1 >= 0.0 && L2 >= 0.0 &&
         L3 >= 0.0 && L4 >= 0.0;
}

// A finished connection: the four clothoids plus the arc on the intermediate circle between
// elements 2 and 3. The arc runs from (xa, ya) to (xb, yb) with signed radius ra and length la.
struct Double {
  Element e[4];
  f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0, ra = 0.0, la = 0.0;
};

// Builds the chain without an arc, opens the arc on the intermediate circle until the end centre
// is d12 from C1, then turns the whole about C1 onto C2 and mirrors it if asked. The order
// matters: turning about C1 cannot alter the distance, so that must be right first. `out` is
// assigned at the very end, so it stays untouched on every other return.
i32 double_connection(bool s, f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2,
                      f64 RM, f64 L3, f64 L4, i32 SIDE, Double& out) {
  if (!finite(x1) || !finite(y1) || !finite(x2) || !finite(y2) ||
      !chain_input_ok(R1, RM, R2, L1, L2, L3, L4))
    return suc::kChainBadInput;
  const f64 d12 = PLN_DIST(x1, y1, x2, y2);
  // Concentric circles give no line of centres to place the chain on.
  if (!(d12 > 0.0)) return 2;
  Chain c;
  const i32 st = build(s, x1, y1, R1, L1, L2, RM, L3, L4, R2, c);
  if (st != 0) return st;
  // If the chain already bridges d12 to within 1e-9 the turn about M is skipped, and the end
  // centre serves as the target as it stands.
  const f64 dc = PLN_DIST(x1, y1, c.ex, c.ey);
  f64 tx = c.ex, ty = c.ey;
  if (PLN_EQ_TOL(d12, dc, kChainTol) == 0) {
    i32 code = 0;
    // The end centre must turn in the sense in which the intermediate circle is travelled, so s
    // selects counter-clockwise. With C1 = (0, 0), M = (300, 0), end centre (300, 200) and d12 =
    // 400, the circles meet at (350, 193.6) and (350, -193.6). Clockwise, the first is nearer at
    // about 14.5 degrees; counter-clockwise, the second is, at about 194.5. Codes 1 and 2 mean
    // that no turn can reach the distance.
    detail::rotate_to_centre(s, kChainTol, x1, y1, d12, c.mx, c.my, c.ex, c.ey, tx, ty, code);
    if (code != 0) return code;
    // Step 2 turned about M with the end centre: the arc on the
    // intermediate circle opens between A and the new start of element 3.
    c.e[2] = detail::carried(c.e[2], c.mx, c.my, c.ex, c.ey, c.mx, c.my, tx, ty);
    // c.ex and c.ey still hold the centre before the turn, so elements 3 and 4 receive the same
    // map. Elements 1 and 2 stay put, as they end on the circle about M that this turn leaves in
    // place.
    c.e[3] = detail::carried(c.e[3], c.mx, c.my, c.ex, c.ey, c.mx, c.my, tx, ty);
  }
  // The rotation about C1 that takes the end centre onto C2.
  Double d;
  // C1 is fixed and the turned end centre goes onto C2. As the two distances already agree within
  // the tolerance, this is in effect a pure rotation, and it preserves the requested lengths and
  // radii.
  for (i32 i = 0; i < 4; ++i) d.e[i] = detail::carried(c.e[i], x1, y1, tx, ty, x1, y1, x2, y2);
  detail::end_point(d.e[1], d.xa, d.ya);
  d.xb = d.e[2].x;
  d.yb = d.e[2].y;
  // Element 3 begins with the signed radius of the intermediate circle, so the arc inherits its
  // sense of turn from there.
  d.ra = d.e[2].r1;
  d.la = CIR_ARC_LENGTH_TO_END(d.ra, d.xa, d.ya, d.xb, d.yb, d.e[2].dx, d.e[2].dy);
  // Every SIDE other than 1 selects the mirror image. The mirror line passes through C1 and C2, so
  // both circles map onto themselves and the connection still fits them.
  if (SIDE != 1) {
    f64 a = 0.0, b = 0.0, cc = 0.0;
    PLN_LINE_ABC(x1, y1, x2, y2, a, b, cc);
    for (Element& e : d.e) e = detail::mirrored(e, x1, y1, x2, y2);
    PLN_MIRROR(d.xa, d.ya, a, b, cc, d.xa, d.ya);
    PLN_MIRROR(d.xb, d.yb, a, b, cc, d.xb, d.yb);
    // ra was read before the elements were mirrored, so its sign has to be flipped separately. la
    // is a length and survives mirroring unchanged.
    d.ra = 0.0 - d.ra;
  }
  // Finite input can still overflow on the way through, for example with very large coordinates.
  // Such a result is rejected as bad input before anything is handed out.
  for (const Element& e : d.e) {
    if (!detail::finite(e)) return suc::kChainBadInput;
  }
  if (!finite(d.xa) || !finite(d.ya) || !finite(d.xb) || !finite(d.yb) || !finite(d.la))
    return suc::kChainBadInput;
  out = d;
  return 0;
}

// Finds the length bounds of both pairs, R1 to RM and RM to R2, and lays the chain of the four
// longest clothoids to get dmax. It includes no arc and searches nothing. Any failure gives the
// same code and leaves the outputs unwritten.
i32 limits(bool s, f64 R1, f64 R2, f64 RM, f64& L1min, f64& L1max, f64& L2min, f64& L2max,
           f64& L3min, f64& L3max, f64& L4min, f64& L4max, f64& dmax) {
  // Each half of b holds the shorter and longer bound of its first clothoid, then those of its
  // second; the odd indices are therefore the four maxima. The distances dlo and dhi are not used.
  f64 b[8] = {}, dlo = 0.0, dhi = 0.0;
  auto range = s ? SUC_S_L1_RANGE : SUC_U_L1_RANGE;
  if (range(R1, RM, 0.0, dlo, dhi, b[0], b[1], b[2], b[3]) != 0 ||
      range(RM, R2, 0.0, dlo, dhi, b[4], b[5], b[6], b[7]) != 0)
    return usw::kNoLengths;
  f64 ex = 0.0, ey = 0.0;
  if (s) {
    Chain c;
    if (build(true, 0.0, 0.0, R1, b[1], b[3], RM, b[5], b[7], R2, c) != 0) return usw::kNoLengths;
    ex = c.ex;
    ey = c.ey;
  } else {
    // Step 1, then the second pair laid from where it reaches the
    // intermediate circle.
    Element e1, e2, f1, f2;
    f64 mx = 0.0, my = 0.0, px = 0.0, py = 0.0;
    if (pair_step(0.0, 0.0, R1, b[1], b[3], RM, false, e1, e2, mx, my) != 0) return usw::kNoLengths;
    // The end of element 2 on the intermediate circle is the point from which the next pair must
    // start.
    detail::end_point(e2, px, py);
    // This call turns its pair about M onto the given point, as double_step does inside build, and
    // delivers the end centre directly. The elements f1 and f2 are by-products.
    if (SUC_STRAIGHT_CLOTHOIDS(mx, my, RM, b[5], b[7], R2, px, py, f1.r1, f1.r2, f1.l, f1.x, f1.y,
                               f1.dx, f1.dy, f2.r1, f2.r2, f2.l, f2.x, f2.y, f2.dx, f2.dy, ex,
                               ey) != 0)
      return usw::kNoLengths;
  }
  // Circle 1 was placed at the origin, so the distance from there to the end centre is the bridged
  // one.
  const f64 d = PLN_DIST(0.0, 0.0, ex, ey);
  if (!finite(d)) return usw::kNoLengths;
  L1min = b[0];
  L1max = b[1];
  L2min = b[2];
  L2max = b[3];
  L3min = b[4];
  L3max = b[5];
  L4min = b[6];
  L4max = b[7];
  dmax = d;
  return 0;
}

}  // namespace

// Lays the pair in the provisional frame and carries it by a similarity about C so that element 1
// starts at P. P should lie R1 from C: a P at distance 50 with R1 = 100 would halve every length
// and radius. The sign of R2 chooses the turn of the second clothoid, so its magnitude is what
// gets checked.
i32 SUC_STRAIGHT_CLOTHOIDS(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64 px, f64 py,
                           f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                           f64& x2, f64& y2) {
  if (!finite(cx) || !finite(cy) || !finite(px) || !finite(py) || !finite(L1) || !finite(L2) ||
      !detail::circle_radius(R1) || !detail::circle_radius(std::fabs(R2)) || L1 < 0.0 || L2 < 0.0)
    return suc::kPairBadInput;
  // With P at the centre, the direction from C to P, and with it the angle of the turn, would be
  // undefined.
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
  // The centre reached has to take the same map as the elements, or it would no longer be the
  // centre of element 2's end circle.
  LIN_AFFINE_APPLY(c[0], c[1], c[2], c[3], c[4], c[5], qx, qy, mx, my);
  if (!detail::finite(m1) || !detail::finite(m2) || !finite(mx) || !finite(my))
    return suc::kPairBadInput;
  detail::put(m1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(m2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  x2 = mx;
  y2 = my;
  return 0;
}

namespace {

// The output helpers pass a status through and write only when it is 0, which keeps callers'
// variables intact on failure.
i32 step_out(i32 st, const Element& a, const Element& b, f64 qx, f64 qy, f64& E1R1, f64& E1R2,
             f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
             f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2) {
  if (st != 0) return st;
  detail::put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  x2 = qx;
  y2 = qy;
  return 0;
}

i32 chain_out(i32 st, const Chain& c, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
              f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
              f64& xm, f64& ym, f64& E3R1, f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX,
              f64& E3DY, f64& E4R1, f64& E4R2, f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY,
              f64& x2c, f64& y2c) {
  if (st != 0) return st;
  detail::put(c.e[0], E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(c.e[1], E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  xm = c.mx;
  ym = c.my;
  detail::put(c.e[2], E3R1, E3R2, E3L, E3X, E3Y, E3DX, E3DY);
  detail::put(c.e[3], E4R1, E4R2, E4L, E4X, E4Y, E4DX, E4DY);
  x2c = c.ex;
  y2c = c.ey;
  return 0;
}

i32 double_out(i32 st, const Double& d, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
               f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
               f64& E2DY, f64& E3R1, f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY,
               f64& E4R1, f64& E4R2, f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& xa,
               f64& ya, f64& xb, f64& yb, f64& RA, f64& LA) {
  if (st != 0) return st;
  detail::put(d.e[0], E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  detail::put(d.e[1], E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  detail::put(d.e[2], E3R1, E3R2, E3L, E3X, E3Y, E3DX, E3DY);
  detail::put(d.e[3], E4R1, E4R2, E4L, E4X, E4Y, E4DX, E4DY);
  xa = d.xa;
  ya = d.ya;
  xb = d.xb;
  yb = d.yb;
  RA = d.ra;
  LA = d.la;
  return 0;
}

}  // namespace

// R2 goes through with its sign, so a positive value makes both clothoids turn clockwise. The
// result stays in the provisional frame, with the straight along +x, and the codes tell which of
// the two clothoids failed.
i32 SUC_UU_STEP(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64& E1R1, f64& E1R2, f64& E1L,
                f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2) {
  Element a, b;
  f64 qx = 0.0, qy = 0.0;
  const i32 st = pair_step(cx, cy, R1, L1, L2, R2, false, a, b, qx, qy);
  return step_out(st, a, b, qx, qy, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X,
                  E2Y, E2DX, E2DY, x2, y2);
}

// R2 is given as a magnitude and negated here: element 1 turns clockwise and element 2
// counter-clockwise, with the curvature passing through zero at the joint.
i32 SUC_SS_STEP(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64& E1R1, f64& E1R2, f64& E1L,
                f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2) {
  Element a, b;
  f64 qx = 0.0, qy = 0.0;
  const i32 st = pair_step(cx, cy, R1, L1, L2, 0.0 - R2, false, a, b, qx, qy);
  return step_out(st, a, b, qx, qy, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X,
                  E2Y, E2DX, E2DY, x2, y2);
}

// The step for a circle that is travelled counter-clockwise: the provisional line lies 2 R1 below
// the centre instead of above.
i32 SUC_SS_STEP_CCW(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64& E1R1, f64& E1R2, f64& E1L,
                    f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                    f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2) {
  Element a, b;
  f64 qx = 0.0, qy = 0.0;
  const i32 st = pair_step(cx, cy, R1, L1, L2, 0.0 - R2, true, a, b, qx, qy);
  return step_out(st, a, b, qx, qy, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X,
                  E2Y, E2DX, E2DY, x2, y2);
}

// double_step overwrites its arguments, so it is given local copies. There is no status: the
// outputs are written on each call.
void SUC_DOUBLE_STEP(f64 AR1, f64 AR2, f64 AL, f64 AX, f64 AY, f64 ADX, f64 ADY, f64 xm, f64 ym,
                     f64 BR1, f64 BR2, f64 BL, f64 BX, f64 BY, f64 BDX, f64 BDY, f64 xc, f64 yc,
                     f64 xt, f64 yt, f64& AR1o, f64& AR2o, f64& ALo, f64& AXo, f64& AYo, f64& ADXo,
                     f64& ADYo, f64& BR1o, f64& BR2o, f64& BLo, f64& BXo, f64& BYo, f64& BDXo,
                     f64& BDYo, f64& xco, f64& yco) {
  Element a = detail::get(AR1, AR2, AL, AX, AY, ADX, ADY);
  Element b = detail::get(BR1, BR2, BL, BX, BY, BDX, BDY);
  f64 x = xc, y = yc;
  double_step(a, xm, ym, b, x, y, xt, yt);
  detail::put(a, AR1o, AR2o, ALo, AXo, AYo, ADXo, ADYo);
  detail::put(b, BR1o, BR2o, BLo, BXo, BYo, BDXo, BDYo);
  xco = x;
  yco = y;
}

// Gives the chain as laid, with no arc and no placement towards a second circle; (x2c, y2c) is
// simply where it ends. Unlike SUC_UU it does not check its input first.
i32 SUC_UU_BUILD(f64 x1, f64 y1, f64 R1, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4, f64 R2, f64& E1R1,
                 f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                 f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& xm, f64& ym,
                 f64& E3R1, f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY,
                 f64& E4R1, f64& E4R2, f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& x2c,
                 f64& y2c) {
  Chain c;
  const i32 st = build(false, x1, y1, R1, L1, L2, RM, L3, L4, R2, c);
  return chain_out(st, c, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
                   E2DY, xm, ym, E3R1, E3R2, E3L, E3X, E3Y, E3DX, E3DY, E4R1, E4R2, E4L, E4X, E4Y,
                   E4DX, E4DY, x2c, y2c);
}

i32 SUC_SS_BUILD(f64 x1, f64 y1, f64 R1, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4, f64 R2, f64& E1R1,
                 f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                 f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& xm, f64& ym,
                 f64& E3R1, f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY,
                 f64& E4R1, f64& E4R2, f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& x2c,
                 f64& y2c) {
  Chain c;
  const i32 st = build(true, x1, y1, R1, L1, L2, RM, L3, L4, R2, c);
  return chain_out(st, c, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
                   E2DY, xm, ym, E3R1, E3R2, E3L, E3X, E3Y, E3DX, E3DY, E4R1, E4R2, E4L, E4X, E4Y,
                   E4DX, E4DY, x2c, y2c);
}

// Works on locals so that XQ2 and YQ2 keep their values unless the code is 0; CODE itself is
// always set.
void SUC_ROTATE_TO_CENTRE_CCW(f64 XC, f64 YC, f64 D, f64 XM, f64 YM, f64 XQ, f64 YQ, f64& XQ2,
                              f64& YQ2, i32& CODE) {
  f64 x = 0.0, y = 0.0;
  i32 code = 0;
  detail::rotate_to_centre(true, kChainTol, XC, YC, D, XM, YM, XQ, YQ, x, y, code);
  CODE = code;
  if (code != 0) return;
  XQ2 = x;
  YQ2 = y;
}

// Returns 0 with everything written, or the chain's bad-input or not-laid code, or 1 or 2 when the
// end centre cannot be brought to the distance between the circles. Concentric circles also give
// 2.
i32 SUC_UU(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4,
           i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1,
           f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& E4R1, f64& E4R2,
           f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& xa, f64& ya, f64& xb, f64& yb,
           f64& RA, f64& LA) {
  Double d;
  const i32 st = double_connection(false, x1, y1, R1, x2, y2, R2, L1, L2, RM, L3, L4, SIDE, d);
  return double_out(st, d, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
                    E2DY, E3R1, E3R2, E3L, E3X, E3Y, E3DX, E3DY, E4R1, E4R2, E4L, E4X, E4Y, E4DX,
                    E4DY, xa, ya, xb, yb, RA, LA);
}

i32 SUC_SS(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4,
           i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1,
           f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& E4R1, f64& E4R2,
           f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& xa, f64& ya, f64& xb, f64& yb,
           f64& RA, f64& LA) {
  Double d;
  const i32 st = double_connection(true, x1, y1, R1, x2, y2, R2, L1, L2, RM, L3, L4, SIDE, d);
  return double_out(st, d, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX,
                    E2DY, E3R1, E3R2, E3L, E3X, E3Y, E3DX, E3DY, E4R1, E4R2, E4L, E4X, E4Y, E4DX,
                    E4DY, xa, ya, xb, yb, RA, LA);
}

// dmax belongs to the four maxima taken together; shorter lengths or an arc on the intermediate
// circle give other distances.
i32 SUC_UU_LIMIT(f64 R1, f64 R2, f64 RM, f64& L1min, f64& L1max, f64& L2min, f64& L2max, f64& L3min,
                 f64& L3max, f64& L4min, f64& L4max, f64& dmax) {
  return limits(false, R1, R2, RM, L1min, L1max, L2min, L2max, L3min, L3max, L4min, L4max, dmax);
}

i32 SUC_SS_LIMIT(f64 R1, f64 R2, f64 RM, f64& L1min, f64& L1max, f64& L2min, f64& L2max, f64& L3min,
                 f64& L3max, f64& L4min, f64& L4max, f64& dmax) {
  return limits(true, R1, R2, RM, L1min, L1max, L2min, L2max, L3min, L3max, L4min, L4max, dmax);
}

}  // namespace tarvik
