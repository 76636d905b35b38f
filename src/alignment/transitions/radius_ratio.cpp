// Two circles joined through an intermediate radius by clothoids of a given
// length ratio, and the window of lengths and ratios one RM admits: two fit
// searches find the fitting pairs with the shortest and the longest first
// clothoid, and a halving of L1 between them meets the ratio.
#include "alignment/transitions/radius_ratio.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "base/table_view.hpp"

namespace tarvik {

namespace {

using detail::Element;
using detail::put;

constexpr f64 kStraightRM = 999999.0;        // RM from here on: a straight
constexpr f64 kRatioTolOuter = 1e-9;         // ratio match, outer range
constexpr f64 kRatioTolInner = f32(0.001f);  // and inner range
constexpr f64 kFitTol = f32(0.1f);           // clothoid 1 within this of the length asked
constexpr i32 kMaxSteps = 200;               // bound of the fit and ratio searches
constexpr f64 kEndSlack = 1e-12;             // relative slack of the window's ends
constexpr i32 kKeep = 1;                     // SIDE: the clockwise chain

enum class Range { Outer, Inner };

// e travelled backwards (offset 0), zero-length elements included.
Element backwards(const Element& e) {
  Element r;
  f64 d = 0.0;
  CLO_REVERSE(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, r.r1, r.r2, r.l, r.x, r.y, r.dx, r.dy, d);
  return r;
}

i32 construct(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L1, f64 RM, i32 SIDE,
              Element& e1, Element& e2) {
  return g == Range::Outer
             ? CCT_VIA_RADIUS(X1, Y1, R1, X2, Y2, R2, L1, RM, SIDE, e1.r1, e1.r2, e1.l, e1.x, e1.y,
                              e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy)
             : CCT_VIA_RADIUS_IN(X1, Y1, R1, X2, Y2, R2, L1, RM, SIDE, e1.r1, e1.r2, e1.l, e1.x,
                                 e1.y, e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy);
}

// One fit search; up: failures raise LO, successes that do not fit lower HI.
i32 fit_search(Range g, bool up, f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2,
               f64 R2, f64& L1, f64& L2) {
  Element e1, e2;
  auto ok = [&](f64 l) { return construct(g, X1, Y1, R1, X2, Y2, R2, l, RM, kKeep, e1, e2) == 0; };
  f64 lo = LO, hi = HI;
  f64 mid = (lo + hi) / 2.0;
  // The midpoint is tried last so that its chain is the one in hand for the
  // first step of the search.
  const bool at_lo = ok(lo), at_hi = ok(hi);
  bool at_mid = ok(mid);
  if (!at_lo && !at_hi && !at_mid) return ccq::kFailed;
  for (i32 it = 0; it < kMaxSteps; ++it) {
    if (it > 0) {
      mid = (lo + hi) / 2.0;
      if (!(lo < mid && mid < hi)) return ccq::kFailed;  // the bracket has closed
      at_mid = ok(mid);
    }
    if (at_mid && std::fabs(e1.l - mid) < kFitTol) {
      L1 = mid;
      L2 = e2.l;
      return 0;
    }
    // A failure moves the end on the failing side, a success that does not
    // fit the end on the other side.
    if (at_mid == up) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return ccq::kFailed;
}

i32 pair_search(Range g, f64 RM, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 LO, f64 HI,
                f64& L1A, f64& L1B, f64& L2B, f64& L2A) {
  f64 l1a = 0.0, l2a = 0.0, l1b = 0.0, l2b = 0.0;
  if (fit_search(g, true, RM, X1, Y1, R1, LO, HI, X2, Y2, R2, l1a, l2a) != 0 ||
      fit_search(g, false, RM, X1, Y1, R1, l1a, HI, X2, Y2, R2, l1b, l2b) != 0) {
    return ccq::kFailed;
  }
  L1A = l1a;
  L2A = l2a;
  L1B = l1b;
  L2B = l2b;
  return 0;
}

struct Win {
  f64 qa = 0.0, qb = 0.0, l1a = 0.0, l1b = 0.0, l2b = 0.0, l2a = 0.0;
};

// The window's ratios and lengths into the caller's outputs.
void put_window(const Win& w, f64& QA, f64& QB, f64& L1A, f64& L1B, f64& L2B, f64& L2A) {
  QA = w.qa;
  QB = w.qb;
  L1A = w.l1a;
  L1B = w.l1b;
  L2B = w.l2b;
  L2A = w.l2a;
}

i32 ratio_window(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, Win& w) {
  f64 ranges[6] = {};
  const i32 n = ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, R2, ranges);
  const Mat<const f64> rg(ranges, 2, 3);
  f64 lo = 0.0, hi = 0.0;
  if (g == Range::Outer) {
    if (!(n > 0 && rg(1, 1) < RM && RM < rg(2, 1))) return ccq::kFailed;
    ELM_CLOTHOID_LENGTH_BOUNDS(RM, R1, lo, hi);
  } else {
    if (n == 1) return ccq::kBelow;
    if (n == 3) return ccq::kAbove;
    if (!(n == 2 && rg(1, 2) < RM && RM < rg(2, 2))) return ccq::kFailed;
    ELM_CLOTHOID_LENGTH_BOUNDS(RM, rg(1, 2), lo, hi);
  }
  if (pair_search(g, RM, X1, Y1, R1, X2, Y2, R2, lo, hi, w.l1a, w.l1b, w.l2b, w.l2a) != 0) {
    return ccq::kFailed;
  }
  w.qa = w.l1a / w.l2a;
  w.qb = w.l1b / w.l2b;
  return 0;
}

// The window in the caller's order: the circles are taken with the smaller
// radius first (inner: the larger), and an exchanged window is read back.
i32 aux_limits(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, Win& out) {
  const bool swap = g == Range::Outer ? R1 > R2 : R2 > R1;
  Win w;
  const i32 c = swap ? ratio_window(g, X2, Y2, R2, X1, Y1, R1, RM, w)
                     : ratio_window(g, X1, Y1, R1, X2, Y2, R2, RM, w);
  if (c != 0) return c;
  if (swap) {
    out = {1.0 / w.qb, 1.0 / w.qa, w.l2b, w.l2a, w.l1a, w.l1b};
  } else {
    out = w;
  }
  return 0;
}

// The ratio search for circles in solving order. Qc is the ratio in the
// caller's order of the circles, the inverse of the one searched when
// inverted: the window is tested in the caller's terms (4 below, 5 above),
// and the ratio searched is kept inside the window (1 / (1 / QB) need not
// give QB back).
i32 ratio_solve(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Qc, bool inverted,
                f64 RM, i32 SIDE, Element& o1, Element& o2) {
  Win w;
  if (aux_limits(g, X1, Y1, R1, X2, Y2, R2, RM, w) != 0) return ccq::kNoWindow;
  // The ends count as inside also when the caller's ratio is the window's
  // end inverted twice (within a few units of the last place).
  const f64 lo_c = inverted ? 1.0 / w.qb : w.qa, hi_c = inverted ? 1.0 / w.qa : w.qb;
  if (Qc < lo_c * (1.0 - kEndSlack)) return ccq::kBelow;
  if (Qc > hi_c * (1.0 + kEndSlack)) return ccq::kAbove;
  if (std::isnan(Qc)) return ccq::kFailed;
  const f64 Q = std::fmin(std::fmax(inverted ? 1.0 / Qc : Qc, w.qa), w.qb);
  const f64 tol = g == Range::Outer ? kRatioTolOuter : kRatioTolInner;
  f64 lo = w.l1a, hi = w.l1b, L1 = (lo + hi) / 2.0, prev = Q;
  Element e1, e2;
  for (i32 it = 0; it < kMaxSteps; ++it) {
    // A failed construction leaves no lengths to compare: the search ends.
    if (construct(g, X1, Y1, R1, X2, Y2, R2, L1, RM, SIDE, e1, e2) != 0) return ccq::kFailed;
    const f64 r = e1.l / e2.l;
    if (std::fabs(r - Q) < tol) {
      o1 = e1;
      o2 = e2;
      return 0;
    }
    // The ratio no longer moves but misses Q: it jumps across Q there, and
    // no chain has that ratio.
    if (std::fabs(r - prev) < tol) return ccq::kFailed;
    if (Q > r) {
      lo = e1.l;
    } else if (Q < r) {
      hi = e1.l;
    } else {
      return ccq::kFailed;  // not a number
    }
    L1 = (lo + hi) / 2.0;
    prev = r;
  }
  return ccq::kFailed;
}

i32 via_ratio(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM, i32 SIDE,
              Element& o1, Element& o2) {
  if (g == Range::Outer && RM >= kStraightRM) {
    Element e1, e2;
    const i32 c = SUC_U3(X1, Y1, R1, X2, Y2, R2, Q, SIDE, e1.r1, e1.r2, e1.l, e1.x, e1.y, e1.dx,
                         e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy);
    if (c == usw::kTooClose) return ccq::kAbove;
    if (c == usw::kTooFar) return ccq::kBelow;
    if (c != 0) return ccq::kFailed;
    if (SIDE != 1 && SIDE != 2) return -1;  // nothing to write
    // The straight end takes RM, keeping the sign of its turn.
    e1.r2 = RM;
    e2.r1 = e2.r1 < 0.0 ? -RM : RM;
    o1 = e1;
    o2 = e2;
    return 0;
  }
  // Smaller radius first (inner: larger first); the exchanged chain runs
  // from circle 2, so its sides are exchanged and it is reversed after.
  const bool swap = g == Range::Outer ? R1 > R2 : R2 > R1;
  Element e1, e2;
  if (!swap) return ratio_solve(g, X1, Y1, R1, X2, Y2, R2, Q, false, RM, SIDE, o1, o2);
  const i32 side = SIDE == 1 ? 2 : 1;
  const i32 c = ratio_solve(g, X2, Y2, R2, X1, Y1, R1, Q, true, RM, side, e1, e2);
  if (c != 0) return c;
  o1 = backwards(e2);
  o2 = backwards(e1);
  return 0;
}

// The origin of the ratio searches' frame: the centre of the circle they
// take first (the smaller radius, inner: the larger), so that a figure
// given with its circles exchanged is searched on the same values.
void search_origin(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& ox, f64& oy) {
  const bool swap = g == Range::Outer ? R1 > R2 : R2 > R1;
  ox = swap ? X2 : X1;
  oy = swap ? Y2 : Y1;
}

// aux_limits in the searches' frame.
i32 local_limits(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, Win& out) {
  f64 ox = 0.0, oy = 0.0;
  search_origin(g, X1, Y1, R1, X2, Y2, R2, ox, oy);
  return aux_limits(g, X1 - ox, Y1 - oy, R1, X2 - ox, Y2 - oy, R2, RM, out);
}

i32 radius_ratio(Range g, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM, i32 SIDE,
                 f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                 f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  // The chains are built and measured in the searches' own frame: the
  // ratio is matched to 1e-9, finer than chains built at national-grid
  // coordinates keep their lengths, and a search that stalls short of it
  // answered 1 for a figure it solves at the origin. The elements' start
  // points are moved back.
  f64 ox = 0.0, oy = 0.0;
  search_origin(g, X1, Y1, R1, X2, Y2, R2, ox, oy);
  Element e1, e2;
  const i32 c = via_ratio(g, X1 - ox, Y1 - oy, R1, X2 - ox, Y2 - oy, R2, Q, RM, SIDE, e1, e2);
  if (c == -1) return 0;
  if (c != 0) return c;
  e1.x += ox;
  e1.y += oy;
  e2.x += ox;
  e2.y += oy;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
  return 0;
}

}  // namespace

i32 CCT_VIA_RADIUS_RATIO(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM, i32 SIDE,
                         f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                         f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY) {
  return radius_ratio(Range::Outer, X1, Y1, R1, X2, Y2, R2, Q, RM, SIDE, E1R1, E1R2, E1L, E1X, E1Y,
                      E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 CCT_VIA_RADIUS_RATIO_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM, i32 SIDE,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX,
                            f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                            f64& E2DX, f64& E2DY) {
  return radius_ratio(Range::Inner, X1, Y1, R1, X2, Y2, R2, Q, RM, SIDE, E1R1, E1R2, E1L, E1X, E1Y,
                      E1DX, E1DY, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_VIA_RADIUS_RATIO_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM,
                                i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                                f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                                f64& E2Y, f64& E2DX, f64& E2DY, i32& code) {
  Element e1, e2;
  code = ratio_solve(Range::Outer, X1, Y1, R1, X2, Y2, R2, Q, false, RM, SIDE, e1, e2);
  if (code != 0) return;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

void CCT_VIA_RADIUS_RATIO_IN_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Q, f64 RM,
                                   i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y,
                                   f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                                   f64& E2Y, f64& E2DX, f64& E2DY, i32& code) {
  Element e1, e2;
  code = ratio_solve(Range::Inner, X1, Y1, R1, X2, Y2, R2, Q, false, RM, SIDE, e1, e2);
  if (code != 0) return;
  put(e1, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  put(e2, E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

// The windows are searched in the frame the ratio construction searches
// them in.
i32 CCT_AUX_LIMITS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                   f64& L1A, f64& L1B, f64& L2B, f64& L2A) {
  Win w;
  const i32 c = local_limits(Range::Outer, X1, Y1, R1, X2, Y2, R2, RM, w);
  if (c != 0) return c;
  put_window(w, QA, QB, L1A, L1B, L2B, L2A);
  return 0;
}

i32 CCT_AUX_LIMITS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                      f64& L1A, f64& L1B, f64& L2B, f64& L2A) {
  Win w;
  const i32 c = local_limits(Range::Inner, X1, Y1, R1, X2, Y2, R2, RM, w);
  if (c != 0) return c;
  put_window(w, QA, QB, L1A, L1B, L2B, L2A);
  return 0;
}

void CCT_RATIO_WINDOW(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                      f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code) {
  Win w;
  code = ratio_window(Range::Outer, X1, Y1, R1, X2, Y2, R2, RM, w);
  if (code != 0) return;
  put_window(w, QA, QB, L1A, L1B, L2B, L2A);
}

void CCT_RATIO_WINDOW_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, f64& QA, f64& QB,
                         f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code) {
  Win w;
  code = ratio_window(Range::Inner, X1, Y1, R1, X2, Y2, R2, RM, w);
  if (code != 0) return;
  put_window(w, QA, QB, L1A, L1B, L2B, L2A);
}

void CCT_LENGTH_PAIR_SEARCH(f64 RM, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 LO, f64 HI,
                            f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code) {
  code = pair_search(Range::Outer, RM, X1, Y1, R1, X2, Y2, R2, LO, HI, L1A, L1B, L2B, L2A);
}

void CCT_LENGTH_PAIR_SEARCH_IN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 LO,
                               f64 HI, f64& L1A, f64& L1B, f64& L2B, f64& L2A, i32& code) {
  code = pair_search(Range::Inner, RM, X1, Y1, R1, X2, Y2, R2, LO, HI, L1A, L1B, L2B, L2A);
}

void CCT_FIT_SEARCH_UP(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                       f64& L1, f64& L2, i32& code) {
  code = fit_search(Range::Outer, true, RM, X1, Y1, R1, LO, HI, X2, Y2, R2, L1, L2);
}

void CCT_FIT_SEARCH_DOWN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                         f64& L1, f64& L2, i32& code) {
  code = fit_search(Range::Outer, false, RM, X1, Y1, R1, LO, HI, X2, Y2, R2, L1, L2);
}

void CCT_FIT_SEARCH_UP_IN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                          f64& L1, f64& L2, i32& code) {
  code = fit_search(Range::Inner, true, RM, X1, Y1, R1, LO, HI, X2, Y2, R2, L1, L2);
}

void CCT_FIT_SEARCH_DOWN_IN(f64 RM, f64 X1, f64 Y1, f64 R1, f64 LO, f64 HI, f64 X2, f64 Y2, f64 R2,
                            f64& L1, f64& L2, i32& code) {
  code = fit_search(Range::Inner, false, RM, X1, Y1, R1, LO, HI, X2, Y2, R2, L1, L2);
}

}  // namespace tarvik
