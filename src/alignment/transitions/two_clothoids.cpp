// Two clothoids of given lengths joining two circles through an
// intermediate radius RM that is solved.
//
// The chain circle 1 - clothoid L1 (R1 to RM) - clothoid L2 (RM to R2) is
// laid from a fixed point of circle 1 for a trial RM, and RM is halved
// until the centre of the circle the chain reaches lies at the distance of
// C2 from C1; a rotation and scale about C1 then carries it onto C2. The
// search interval of RM is first narrowed to the radii at which both
// clothoids can be built at all.
#include "alignment/transitions/two_clothoids.hpp"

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

constexpr f64 kBracketTol = f32(0.1f);  // the bracket searches stop within this
constexpr f64 kOuterCap = 10000.0;      // the outer search reaches at most this far
constexpr f64 kOuterFactor = 10.0;      // ... or ten times the range's lower end
constexpr f64 kOuterTol = 1e-9;         // centre distance match, outer form
constexpr f64 kInnerTol = 1e-10;        // the same, inner form
constexpr i32 kMaxHalvings = 2100;      // a double bracket collapses long before

// Whether a clothoid of length L leaves the circle's top towards RM.
bool buildable(f64 XC, f64 YC, f64 R, f64 RM, f64 L) {
  f64 lmax = 0.0, xe = 0.0, ye = 0.0;
  Element e;
  return CCT_CLOTHOID_FROM_CIRCLE(XC, YC, R, XC, YC + R, -1, RM, L, lmax, xe, ye, e.r1, e.r2, e.l,
                                  e.x, e.y, e.dx, e.dy) == 0;
}

// The bracket search from the end `from` towards the end `to`.
i32 bracket(f64 XC, f64 YC, f64 R, f64 from, f64 to, f64 L, f64& RMOUT) {
  RMOUT = from;
  if (buildable(XC, YC, R, from, L)) return 0;
  f64 bad = from, good = to, rm = (from + to) / 2.0;
  for (i32 i = 0; i < kMaxHalvings; ++i) {
    RMOUT = rm;
    if (!buildable(XC, YC, R, rm, L)) {
      // The far end itself failed: nothing in the interval can be built.
      if (rm == to) return 1;
      bad = rm;
      rm = (rm + good) / 2.0;
    } else {
      good = rm;
      if (PLN_EQ_TOL(rm, bad, kBracketTol) == 1) return 0;
      rm = (bad + good) / 2.0;
    }
  }
  return 1;
}

enum class Range { Outer, Inner };

i32 solve(Range range, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, Element& o1,
          Element& o2) {
  const bool inner = range == Range::Inner;
  if (!detail::circle_radius(R1) || !detail::circle_radius(R2)) return 1;
  const f64 D = PLN_DIST(X1, Y1, X2, Y2);
  f64 rg[6] = {};
  const i32 n = ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, R2, rg);
  const Mat<const f64> r(rg, 2, 3);
  if (n == 0) return 1;

  f64 low1 = 0.0, high1 = 0.0, low2 = 0.0, high2 = 0.0;
  // Codes of a first or second clothoid that cannot be built at some radius.
  i32 first_fails = 3, second_fails = 3;
  if (!inner) {
    const f64 lo = r(1, 1);
    const f64 hi = std::fmax(kOuterFactor * lo, std::fmin(kOuterCap, r(2, 1)));
    const f64 mid = (lo + hi) / 2.0;
    if (CCT_BRACKET_LOW(X1, Y1, R1, lo, mid, L1, low1) != 0) return 3;
    if (CCT_BRACKET_HIGH(X1, Y1, R1, mid, hi, L1, high1) != 0) return 2;
    if (CCT_BRACKET_LOW(X2, Y2, R2, lo, mid, L2, low2) != 0) return 3;
    if (CCT_BRACKET_HIGH(X2, Y2, R2, mid, hi, L2, high2) != 0) return 2;
  } else {
    if (n == 1) return 4;
    if (n == 3) return 5;
    const f64 lo2 = r(1, 2), hi2 = r(2, 2);
    f64 lmin = 0.0, lmax = 0.0;
    ELM_CLOTHOID_LENGTH_BOUNDS(R1, lo2, lmin, lmax);
    if (L1 < lmin) return 8;
    ELM_CLOTHOID_LENGTH_BOUNDS(R1, hi2, lmin, lmax);
    if (L1 > lmax) return 6;
    ELM_CLOTHOID_LENGTH_BOUNDS(R2, lo2, lmin, lmax);
    if (L2 < lmin) return 8;
    ELM_CLOTHOID_LENGTH_BOUNDS(R2, hi2, lmin, lmax);
    if (L2 > lmax) return 8;
    first_fails = 6;
    second_fails = 7;
    if (CCT_BRACKET_LOW(X1, Y1, R1, kOuterFactor * lo2, hi2, L1, low1) != 0) return 6;
    if (CCT_BRACKET_HIGH(X1, Y1, R1, hi2, hi2, L1, high1) != 0) return 6;
    if (CCT_BRACKET_LOW(X2, Y2, R2, kOuterFactor * lo2, hi2, L2, low2) != 0) return 7;
    if (CCT_BRACKET_HIGH(X2, Y2, R2, hi2, hi2, L2, high2) != 0) return 7;
  }
  f64 a = std::fmax(low1, low2), b = std::fmin(high1, high2);

  const f64 tol = inner ? kInnerTol : kOuterTol;
  const f64 sx = inner ? X1 : X1 - R1, sy = inner ? Y1 + R1 : Y1;
  Chain c;
  // The trial chain at RM: 0 laid, else the code of the clothoid refused.
  auto trial = [&](f64 rm) {
    if (!detail::lay_first(X1, Y1, R1, sx, sy, rm, L1, c)) return first_fails;
    if (!detail::lay_second(X1, Y1, rm, R2, L2, c)) return second_fails;
    return 0;
  };
  // Coordinates near the end of the double range leave no finite chain.
  auto place = [&]() {
    const Element a = detail::carried(c.e1, X1, Y1, c.qx, c.qy, X1, Y1, X2, Y2);
    const Element b = detail::carried(c.e2, X1, Y1, c.qx, c.qy, X1, Y1, X2, Y2);
    if (!detail::finite(a) || !detail::finite(b)) return 1;
    o1 = a;
    o2 = b;
    return 0;
  };
  // Outer: the end centre moves away from C1 as RM grows; inner: towards it.
  i32 code = trial(a);
  if (code != 0) return code;
  if (PLN_EQ_TOL(D, c.dist, tol) == 1) return place();
  if (inner ? D > c.dist : c.dist > D) return 3;
  if (!inner) {
    // Beyond the smallest radius, a refused clothoid leaves the chain short.
    first_fails = 2;
    second_fails = 2;
  }
  code = trial(b);
  if (code != 0) return code;
  if (PLN_EQ_TOL(D, c.dist, tol) == 1) return place();
  if (inner ? c.dist > D : D > c.dist) return 2;

  // Halving RM. It ends on the match, when the bracket is two neighbouring
  // radii (the distances round by more than tol far from the origin), or
  // after kMaxHalvings (values that are not numbers).
  f64 rm = (a + b) / 2.0;
  for (i32 i = 0; i < kMaxHalvings; ++i) {
    code = trial(rm);
    if (code != 0) return code;
    if (PLN_EQ_TOL(D, c.dist, tol) == 1) return place();
    const bool short_of = D > c.dist, beyond = c.dist > D;
    if (inner) {
      if (short_of) b = rm;
      if (beyond) a = rm;
    } else {
      if (short_of) a = rm;
      if (beyond) b = rm;
    }
    const f64 next = (a + b) / 2.0;
    if (next == rm && (a == rm || b == rm)) return place();
    rm = next;
  }
  return 2;
}

i32 two_clothoids(Range range, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                  i32 SIDE, Element& o1, Element& o2) {
  Element a, b;
  const i32 c = solve(range, X1, Y1, R1, X2, Y2, R2, L1, L2, a, b);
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

}  // namespace

i32 CCT_BRACKET_LOW(f64 XC, f64 YC, f64 R, f64 LO, f64 HI, f64 L, f64& RMOUT) {
  return bracket(XC, YC, R, LO, HI, L, RMOUT);
}

i32 CCT_BRACKET_HIGH(f64 XC, f64 YC, f64 R, f64 LO, f64 HI, f64 L, f64& RMOUT) {
  return bracket(XC, YC, R, HI, LO, L, RMOUT);
}

void CCT_TWO_CLOTHOIDS_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                             f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                             f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                             f64& E2DX, f64& E2DY, i32& CODE) {
  Element a, b;
  CODE = solve(Range::Outer, X1, Y1, R1, X2, Y2, R2, L1, L2, a, b);
  if (CODE != 0) return;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_TWO_CLOTHOIDS_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2,
                                f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                                f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                                f64& E2DX, f64& E2DY, i32& CODE) {
  Element a, b;
  CODE = solve(Range::Inner, X1, Y1, R1, X2, Y2, R2, L1, L2, a, b);
  if (CODE != 0) return;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 CCT_TWO_CLOTHOIDS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, i32 SIDE,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = two_clothoids(Range::Outer, X1, Y1, R1, X2, Y2, R2, L1, L2, SIDE, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

i32 CCT_TWO_CLOTHOIDS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 L2, i32 SIDE,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  Element a, b;
  const i32 c = two_clothoids(Range::Inner, X1, Y1, R1, X2, Y2, R2, L1, L2, SIDE, a, b);
  if (c != 0) return c;
  put(a, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(b, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

}  // namespace tarvik
