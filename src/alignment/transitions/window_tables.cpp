// Tables and ranges of intermediate radii built on the ratio window of one
// RM: rows of windows over a range of RM, the inner range found by a scan,
// the range of RM that admits a given first length, and the second lengths
// of a first length at two radii.
#include "alignment/transitions/window_tables.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/radius_ratio.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kEmptyMin = 1000000.0;  // extremes before any row
constexpr f64 kEmptyMax = -1000000.0;
constexpr i32 kScanSteps = 100;          // the inner scan: 101 radii
constexpr f64 kRangeShrink = f32(0.1f);  // range 2 shrunk at each end before the scan
constexpr f64 kLengthTol = 1.0;          // length match of the RM bisections
constexpr f64 kRmCap = 999999.0;         // the RM bisections' upper limit
constexpr i32 kMaxHalvings = 200;        // their bound

struct Win {
  f64 qa = 0.0, qb = 0.0, l1a = 0.0, l1b = 0.0, l2b = 0.0, l2a = 0.0;
};

i32 window(bool inner, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RM, Win& w) {
  return inner
             ? CCT_AUX_LIMITS_IN(X1, Y1, R1, X2, Y2, R2, RM, w.qa, w.qb, w.l1a, w.l1b, w.l2b, w.l2a)
             : CCT_AUX_LIMITS(X1, Y1, R1, X2, Y2, R2, RM, w.qa, w.qb, w.l1a, w.l1b, w.l2b, w.l2a);
}

struct Extremes {
  f64 l1amin = kEmptyMin, l1bmax = kEmptyMax, l2bmin = kEmptyMin, l2amax = kEmptyMax;
  void add(const Win& w) {
    l1amin = std::fmin(l1amin, w.l1a);
    l1bmax = std::fmax(l1bmax, w.l1b);
    l2bmin = std::fmin(l2bmin, w.l2b);
    l2amax = std::fmax(l2amax, w.l2a);
  }
  void put(f64& L1AMIN, f64& L1BMAX, f64& L2BMIN, f64& L2AMAX) const {
    L1AMIN = l1amin;
    L1BMAX = l1bmax;
    L2BMIN = l2bmin;
    L2AMAX = l2amax;
  }
};

void put_row(Mat<f64>& t, i32 k, f64 rm, const Win& w) {
  t(1, k) = rm;
  t(2, k) = w.l1a;
  t(3, k) = w.l1b;
  t(4, k) = w.l2b;
  t(5, k) = w.l2a;
  t(6, k) = w.qa;
  t(7, k) = w.qb;
}

// One bisection of RM between lo and hi for the radius where the window's
// end (L1A when at_l1a, else L1B) meets L within 1; raise_when_outside
// tells which end of the bracket moves when L lies outside the window at
// the midpoint (beyond that end). Each window met is handed to seen.
template <class Seen>
i32 bisect(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64 lo, f64 hi, bool at_l1a,
           bool raise_when_outside, f64& rm_out, Seen seen) {
  for (i32 it = 0; it < kMaxHalvings; ++it) {
    const f64 rm = (lo + hi) / 2.0;
    if (!(lo < rm && rm < hi)) return 1;  // the bracket has closed
    Win w;
    if (window(false, X1, Y1, R1, X2, Y2, R2, rm, w) != 0) return 1;
    seen(w);
    const f64 end = at_l1a ? w.l1a : w.l1b;
    if (std::fabs(end - L) < kLengthTol) {
      rm_out = rm;
      return 0;
    }
    // Outside the window at this end: L < L1A below it, L > L1B above it.
    const bool outside = at_l1a ? L < end : L > end;
    if (outside == raise_when_outside) {
      lo = rm;
    } else {
      hi = rm;
    }
  }
  return 1;
}

}  // namespace

i32 CCT_AUX_TABLE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64* TABLE,
                  f64& L1AMIN, f64& L1BMAX, f64& L2BMIN, f64& L2AMAX) {
  Mat<f64> t(TABLE, kWindowRowSize, kWindowRows);
  Extremes ex;
  const f64 h = std::fmin(RMA, (RMB - RMA) / 10.0);
  for (i32 k = 1; k <= kWindowRows; ++k) {
    const f64 rm = RMA + (k - 1) * h;
    Win w;
    const i32 c = window(false, X1, Y1, R1, X2, Y2, R2, rm, w);
    if (c != 0) {
      ex.put(L1AMIN, L1BMAX, L2BMIN, L2AMAX);
      return c;
    }
    put_row(t, k, rm, w);
    ex.add(w);
  }
  ex.put(L1AMIN, L1BMAX, L2BMIN, L2AMAX);
  return 0;
}

i32 CCT_AUX_TABLE_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64* TABLE,
                     f64& L1AMIN, f64& L1BMAX, f64& L2BMIN, f64& L2AMAX, f64& RMLO, f64& RMHI) {
  const f64 s = (RMB - RMA) / kScanSteps;
  // The scan: each radius of the grid once, the lower end the first whose
  // window succeeds, the upper end the radius before the first above it
  // that fails (or the last one).
  // The upper end is the grid radius before the failing one as it was
  // stepped to, not that radius minus s again: (lo + s) - s can fall an ulp
  // below lo and turn a range of one radius over.
  Win w;
  f64 rm = RMA, lo = 0.0, hi = 0.0;
  bool have_lo = false, have_hi = false;
  for (i32 k = 0; k <= kScanSteps && !have_hi; ++k) {
    if (k > 0) rm = rm + s;
    const bool ok = window(true, X1, Y1, R1, X2, Y2, R2, rm, w) == 0;
    if (!have_lo) {
      if (ok) {
        have_lo = true;
        lo = rm;
        hi = rm;
      }
    } else if (ok) {
      hi = rm;
    } else {
      have_hi = true;
    }
  }
  if (!have_lo) return 1;

  Mat<f64> t(TABLE, kWindowRowSize, kWindowRows);
  Extremes ex;
  i32 last = 0;
  for (i32 k = 1; k <= kWindowRows; ++k) {
    const f64 r = lo + (k - 1) * (hi - lo) / 10.0;
    last = window(true, X1, Y1, R1, X2, Y2, R2, r, w);
    if (last == 0) {
      put_row(t, k, r, w);
      ex.add(w);
    } else {
      const Win none{kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue};
      put_row(t, k, r, none);
    }
  }
  ex.put(L1AMIN, L1BMAX, L2BMIN, L2AMAX);
  RMLO = lo;
  RMHI = hi;
  return last;
}

i32 CCT_LIMITS_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMMIN, f64& RMMAX) {
  f64 ranges[6] = {};
  // Without exactly two ranges every window of the scan fails (one range:
  // no inner range; three: nested circles with a gap).
  if (ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, R2, ranges) != 2) return 1;
  const Mat<const f64> rg(ranges, 2, 3);
  // Range 2 shrunk at both ends: one narrower than the two shrinks would be
  // scanned downwards and give its ends the wrong way round; it holds no
  // inner range.
  const f64 rma = rg(1, 2) + kRangeShrink, rmb = rg(2, 2) - kRangeShrink;
  if (!(rma <= rmb)) return 1;
  f64 table[kWindowRowSize * kWindowRows] = {};
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0, lo = 0.0, hi = 0.0;
  if (CCT_AUX_TABLE_IN(X1, Y1, R1, X2, Y2, R2, rma, rmb, table, a, b, c, d, lo, hi) != 0) {
    return 1;
  }
  RMMIN = lo;
  RMMAX = hi;
  return 0;
}

i32 CCT_AUX_ITERATE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMA, f64& RMB, f64 L,
                    f64& L2BX, f64& L2AX) {
  // Two places for the second lengths met: P at the lower end's windows and
  // where the upper end is sought above L1B, Q at the upper end's first
  // window and where it is sought below L1A.
  f64 pb = 0.0, pa = 0.0, qb = 0.0, qa = 0.0;
  auto to_p = [&](const Win& w) { pb = w.l2b, pa = w.l2a; };
  auto to_q = [&](const Win& w) { qb = w.l2b, qa = w.l2a; };
  const f64 cap = std::fmin(RMB, kRmCap);

  // Lower end: from RMA, outside the window there, into it. Below it
  // (L < L1A) the radius rises while L stays outside; above it (L > L1B)
  // likewise.
  Win w;
  if (window(false, X1, Y1, R1, X2, Y2, R2, RMA, w) != 0) return 1;
  to_p(w);
  f64 lower = RMA;
  if (!(w.l1a <= L && L <= w.l1b)) {
    const bool below = L < w.l1a;
    if (bisect(X1, Y1, R1, X2, Y2, R2, L, RMA, cap, below, true, lower, to_p) != 0) return 1;
  }

  // Upper end: inside at the lower end, outside beyond it; the radius falls
  // while L lies outside.
  if (window(false, X1, Y1, R1, X2, Y2, R2, cap, w) != 0) return 1;
  to_q(w);
  f64 upper = cap;
  if (!(w.l1a <= L && L <= w.l1b)) {
    const bool below = L < w.l1a;
    const i32 c = below ? bisect(X1, Y1, R1, X2, Y2, R2, L, lower, RMB, true, false, upper, to_q)
                        : bisect(X1, Y1, R1, X2, Y2, R2, L, lower, RMB, false, false, upper, to_p);
    if (c != 0) return 1;
  }
  RMA = lower;
  if (upper < kRmCap) RMB = upper;
  L2BX = std::fmax(pb, qb);
  L2AX = std::fmax(pa, qa);
  return 0;
}

i32 CCT_AUX_ITERATE_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMA, f64& RMB, f64 L,
                        f64& L2BX, f64& L2AX) {
  return CCT_AUX_ITERATE(X2, Y2, R2, X1, Y1, R1, RMA, RMB, L, L2BX, L2AX);
}

i32 CCT_AUX_ITERATE_IN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64 L,
                       f64& L2MIN, f64& L2MAX) {
  f64 a[7] = {}, b[7] = {}, c[7] = {}, d[7] = {};
  if (CCT_VIA_RADIUS_IN(X1, Y1, R1, X2, Y2, R2, L, RMA, 1, a[0], a[1], a[2], a[3], a[4], a[5], a[6],
                        b[0], b[1], b[2], b[3], b[4], b[5], b[6]) != 0 ||
      CCT_VIA_RADIUS_IN(X1, Y1, R1, X2, Y2, R2, L, RMB, 1, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                        d[0], d[1], d[2], d[3], d[4], d[5], d[6]) != 0) {
    return 1;
  }
  L2MIN = std::fmin(b[2], d[2]);
  L2MAX = std::fmax(b[2], d[2]);
  return 0;
}

i32 CCT_AUX_ITERATE_IN_REV(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 RMA, f64 RMB, f64 L,
                           f64& L2MIN, f64& L2MAX) {
  return CCT_AUX_ITERATE_IN(X2, Y2, R2, X1, Y1, R1, RMA, RMB, L, L2MIN, L2MAX);
}

}  // namespace tarvik
