// Two clothoids through a given intermediate radius RM joining two circles.
//
// The chain is laid from a fixed point of circle 1: clothoid 1 of the given
// length from R1 to RM, then clothoid 2 from RM to R2, whose length is
// halved until the centre of the circle it reaches lies at the distance of
// C2 from C1. A rotation and scale about C1 then carries that centre onto
// C2. The outer form takes RM from the range of radii enclosing both
// circles, the inner form from the range of radii smaller than both.
#include "alignment/transitions/via_radius.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "alignment/transitions/u_s_connections.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Chain;
using detail::Element;
using detail::put;

constexpr f64 kInfiniteRM = 999999.0;    // RM from here on is a straight
constexpr f64 kVanishing = f32(0.001f);  // a first clothoid this short is none
constexpr f64 kOuterTol = 1e-9;          // centre distance match, outer form
constexpr f64 kInnerTol = 1e-10;         // the same, inner form
constexpr i32 kMaxHalvings = 2100;       // a double bracket collapses long before

enum class Range { Outer, Inner };

// Both solvers; the inner one differs in the range, the length bounds of
// L1, the start point, the tolerance and the narrowness stop.
i32 solve(Range range, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 RM, Element& o1,
          Element& o2) {
  const bool inner = range == Range::Inner;
  if (!detail::circle_radius(R1) || !detail::circle_radius(R2)) return 1;
  const f64 D = PLN_DIST(X1, Y1, X2, Y2);
  f64 rg[6] = {};
  const i32 n = ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, R2, rg);
  const Mat<const f64> r(rg, 2, 3);
  if (n == 0) return 1;
  i32 col = 1;
  if (inner) {
    if (n == 1) return 4;
    if (n == 3) return 5;
    col = 2;
  }
  if (RM < r(1, col)) return 2;
  if (RM > r(2, col)) return 3;

  // The bounds of L1 are those between R1 and RM, in both forms.
  f64 lmin1 = 0.0, lmax1 = 0.0, lo = 0.0, hi = 0.0;
  ELM_CLOTHOID_LENGTH_BOUNDS(RM, R1, lmin1, lmax1);
  if (lmin1 > L1) return 4;
  if (L1 > lmax1) return 5;
  ELM_CLOTHOID_LENGTH_BOUNDS(RM, R2, lo, hi);

  const f64 tol = inner ? kInnerTol : kOuterTol;
  const f64 sx = inner ? X1 : X1 - R1, sy = inner ? Y1 + R1 : Y1;
  Chain c;
  // A first clothoid within the bounds that still cannot be built (the
  // bounds and the construction differ near the limit and at radius ratios
  // above about 25000) is too long as well.
  if (!detail::lay_first(X1, Y1, R1, sx, sy, RM, L1, c)) return 5;
  // A second clothoid that cannot be built: RM too far from R2.
  const i32 refused = inner ? 2 : 3;
  // Coordinates near the end of the double range leave no finite chain.
  auto place = [&]() {
    const Element a = detail::carried(c.e1, X1, Y1, c.qx, c.qy, X1, Y1, X2, Y2);
    const Element b = detail::carried(c.e2, X1, Y1, c.qx, c.qy, X1, Y1, X2, Y2);
    if (!detail::finite(a) || !detail::finite(b)) return 1;
    o1 = a;
    o2 = b;
    return 0;
  };

  if (!detail::lay_second(X1, Y1, RM, R2, lo, c)) return refused;
  if (PLN_EQ_TOL(D, c.dist, tol) == 1) return place();
  if (c.dist > D) return 3;
  if (!detail::lay_second(X1, Y1, RM, R2, hi, c)) return refused;
  if (PLN_EQ_TOL(D, c.dist, tol) == 1) return place();
  if (D > c.dist) return 2;

  // Halving the second length. It ends on the match, on a narrow bracket
  // (outer: lo and hi within tol; inner: the trial within tol of lo), when
  // the bracket is two neighbouring lengths, or after kMaxHalvings (values
  // that are not numbers).
  f64 L2 = (lo + hi) / 2.0;
  for (i32 i = 0; i < kMaxHalvings; ++i) {
    if (!detail::lay_second(X1, Y1, RM, R2, L2, c)) return refused;
    if (PLN_EQ_TOL(D, c.dist, tol) == 1) return place();
    if (!inner && PLN_EQ_TOL(lo, hi, tol) == 1) return place();
    if (inner && PLN_EQ_TOL(L2, lo, tol) == 1) return place();
    if (D > c.dist) lo = L2;
    if (c.dist > D) hi = L2;
    const f64 next = (lo + hi) / 2.0;
    if (next == L2 && (lo == L2 || hi == L2)) return place();
    L2 = next;
  }
  return 2;
}

i32 via_radius(Range range, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
               Element& o1, Element& o2) {
  Element a, b;
  const i32 c = solve(range, X1, Y1, R1, X2, Y2, R2, L, RM, a, b);
  if (c != 0) return c;
  if (SIDE != 1) {
    a = detail::mirrored(a, X1, Y1, X2, Y2);
    b = detail::mirrored(b, X1, Y1, X2, Y2);
    if (!detail::finite(a) || !detail::finite(b)) return 1;
  }
  o1 = a;
  o2 = b;
  return 0;
}

// The outer form with its two special cases.
i32 via_radius_outer(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                     Element& o1, Element& o2) {
  if (!detail::circle_radius(R1) || !detail::circle_radius(R2)) return 1;
  if (RM >= kInfiniteRM) {
    // The inflection at infinite radius: the U connection without a straight.
    Element a, b;
    if (SUC_U1(X1, Y1, R1, L, X2, Y2, R2, SIDE, a.r1, a.r2, a.l, a.x, a.y, a.dx, a.dy, b.r1, b.r2,
               b.l, b.x, b.y, b.dx, b.dy) != 0)
      return 1;
    a.r2 = RM;
    b.r1 = b.r1 < 0.0 ? 0.0 - RM : RM;
    if (!detail::finite(a) || !detail::finite(b)) return 1;
    o1 = a;
    o2 = b;
    return 0;
  }
  if (L <= kVanishing) {
    // No first clothoid: the second runs from R1 to R2, the egg.
    Element g1, g2;
    f64 dmax = 0.0, dmin = 0.0;
    if (CCT_EGG(X1, Y1, R1, X2, Y2, R2, dmax, dmin, g1.r1, g1.r2, g1.l, g1.x, g1.y, g1.dx, g1.dy,
                g2.r1, g2.r2, g2.l, g2.x, g2.y, g2.dx, g2.dy) != 0)
      return 1;
    const Element e2 = (SIDE == 1 && g1.r1 > 0.0) || (SIDE == 2 && g1.r1 < 0.0) ? g1 : g2;
    if (!detail::finite(e2)) return 1;
    o1 = {kInfiniteRadius, kInfiniteRadius, 0.0, e2.x, e2.y, e2.dx, e2.dy};
    o2 = e2;
    return 0;
  }
  return via_radius(Range::Outer, X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, o1, o2);
}

// Solved from circle 2 and travelled backwards; backwards every turn
// reverses, which the exchanged side flag makes up for.
i32 reversed_chain(Range range, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM,
                   i32 SIDE, Element& o1, Element& o2) {
  const i32 side = SIDE == 1 ? 2 : 1;
  Element f1, f2;
  const i32 c = range == Range::Outer
                    ? via_radius_outer(X2, Y2, R2, X1, Y1, R1, L, RM, side, f1, f2)
                    : via_radius(Range::Inner, X2, Y2, R2, X1, Y1, R1, L, RM, side, f1, f2);
  if (c != 0) return c;
  const Element a = detail::reversed(f2), b = detail::reversed(f1);
  // An egg near the end of its window turns beyond what can be reversed.
  if ((a.x == kNoValue && a.y == kNoValue) || (b.x == kNoValue && b.y == kNoValue)) return 1;
  if (!detail::finite(a) || !detail::finite(b)) return 1;
  o1 = a;
  o2 = b;
  return 0;
}

}  // namespace

void CCT_VIA_RADIUS_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 RM, f64& E1R1,
                          f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                          f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                          i32& CODE) {
  Element a, b;
  CODE = solve(Range::Outer, X1, Y1, R1, X2, Y2, R2, L1, RM, a, b);
  if (CODE != 0) return;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_VIA_RADIUS_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 RM,
                             f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                             f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                             f64& E2DX, f64& E2DY, i32& CODE) {
  Element a, b;
  CODE = solve(Range::Inner, X1, Y1, R1, X2, Y2, R2, L1, RM, a, b);
  if (CODE != 0) return;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 CCT_VIA_RADIUS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                   f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                   f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = via_radius_outer(X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_VIA_RADIUS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = via_radius(Range::Inner, X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_VIA_RADIUS_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                       f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                       f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = reversed_chain(Range::Outer, X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_VIA_RADIUS_IN_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 RM, i32 SIDE,
                          f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                          f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                          f64& E2DY) {
  Element a, b;
  const i32 c = reversed_chain(Range::Inner, X1, Y1, R1, X2, Y2, R2, L, RM, SIDE, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

}  // namespace tarvik
