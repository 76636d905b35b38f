// The local clothoid: coordinates, tangent angles, centres of curvature,
// offset stations, and two small planar helpers of the element evaluator.
//
// Local frame: origin at the point of infinite radius, x along the tangent
// there, turning left as the station t grows; radius A^2/t, tangent angle
// tau(t) = t^2/(2 A^2). An offset e > 0 lies away from the centre of
// curvature (right of the local curve); the offset station of t is
// t + e*tau(t).
#include "alignment/kernel/clothoid.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "alignment/kernel/kernel.hpp"
#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Denominators of the seven-term series of the clothoid coordinates:
// DX(n) = (4n+1) (2n)! 2^(2n) and DY(n) = (4n+3) (2n+1)! 2^(2n+1), all exact.
constexpr i32 kSeriesTerms = 7;
constexpr f64 kDX[kSeriesTerms] = {1.0,         40.0,          3456.0,          599040.0,
                                   175472640.0, 78033715200.0, 49049763840000.0};
constexpr f64 kDY[kSeriesTerms] = {6.0,          336.0,           42240.0,           9676800.0,
                                   3530096640.0, 1880240947200.0, 1377317368627200.0};

// A term that changes a sum by less than this fraction of it is below half an
// ulp: the continued series stops there.
constexpr f64 kHalfUlp = std::numeric_limits<f64>::epsilon() * 0.25;  // 2^-54
// Bounds of the two convergent evaluations (they need about 16 terms at
// q = 7 and about 55 fraction levels just above it).
constexpr i32 kMaxPowerTerms = 40;
constexpr i32 kMaxFractionLevels = 300;
constexpr f64 kFractionEps = std::numeric_limits<f64>::epsilon();
constexpr f64 kFractionTiny = 1e-30;  // start of C: 1/C is negligible against b
constexpr f64 kSqrtPi = 1.7724538509055160273;

// The factors by which term n of the continued series follows from term
// n - 1 (times c = -q^2): (4n-3)/((4n+1)(2n-1)(2n) 4) for x and
// (4n-1)/((4n+3)(2n)(2n+1) 4) for y, each the one rounding of a quotient of
// exact integers, the same double whether computed here or in the loop.
struct SeriesFactors {
  f64 x[kSeriesTerms + kMaxPowerTerms] = {};
  f64 y[kSeriesTerms + kMaxPowerTerms] = {};
  constexpr SeriesFactors() {
    for (i32 n = kSeriesTerms; n < kSeriesTerms + kMaxPowerTerms; ++n) {
      const f64 m = static_cast<f64>(n);
      x[n] = (4.0 * m - 3.0) / ((4.0 * m + 1.0) * (2.0 * m - 1.0) * (2.0 * m) * 4.0);
      y[n] = (4.0 * m - 1.0) / ((4.0 * m + 3.0) * (2.0 * m) * (2.0 * m + 1.0) * 4.0);
    }
  }
};
constexpr SeriesFactors kSeriesFactors;

// Whether the last terms added, (tx, ty), no longer change the sums.
bool series_converged(f64 tx, f64 ty, f64 sx, f64 sy) {
  return std::fabs(tx) <= kHalfUlp * std::fabs(sx) && std::fabs(ty) <= kHalfUlp * std::fabs(sy);
}

// Term n of one coordinate's continued series (factor: kSeriesFactors.x
// or .y), t from the term before, added to the sum s; c = -q^2.
inline void add_term_one(i32 n, f64 c, const f64* factor, f64& t, f64& s) {
  t = t * c * factor[n];
  s = s + t;
}

// Term n of the continued series, (tx, ty) from the term before, added to
// the sums; c = -q^2.
inline void add_term(i32 n, f64 c, f64& tx, f64& ty, f64& sx, f64& sy) {
  add_term_one(n, c, kSeriesFactors.x, tx, sx);
  add_term_one(n, c, kSeriesFactors.y, ty, sy);
}

// The series continued past its seventh term until the terms no longer change
// the sums. (tx, ty) are the last terms added (n = 6), c = -q^2.
void continue_series(f64 c, f64 tx, f64 ty, f64& sx, f64& sy) {
  for (i32 n = kSeriesTerms; n < kSeriesTerms + kMaxPowerTerms; ++n) {
    add_term(n, c, tx, ty, sx, sy);
    if (series_converged(tx, ty, sx, sy)) break;
  }
}

// Terms the continued series takes at q (1.05 < q <= 7) before it stops:
// one, and one more past each of these values of q. Each lies a little below
// the q where the count steps up (found by summing the series at twenty
// million stations, A from 1e-3 to 1e6): near a step the run below takes one
// term more than it needs, which leaves the sums as they are.
constexpr f64 kOneTermMoreAbove[8] = {1.0591, 1.6244, 2.2909, 3.0418,
                                      3.8610, 4.7342, 5.6495, 6.5991};

i32 continued_terms(f64 q) {
  i32 m = 1;
  for (const f64 b : kOneTermMoreAbove) m += q > b ? 1 : 0;
  return m;
}

}  // namespace

// The loop of continue_series stops at the first term n0 below half an ulp of
// its sum in both coordinates. Past n0 every term is smaller still (each
// factor q^2 * kSeriesFactors[n] is below 0.06 for q <= 7), so it is below
// half an ulp of a sum it leaves unchanged: a run of any length m >= n0 ends
// with the loop's sums and its last terms pass the loop's test. The run's
// length comes from q alone, known long before the chain of terms is
// summed, so the processor sees where the run ends while it multiplies; if
// the run ends with the test failing (m < n0, which the counts above never
// give, or a sum that overflowed), the loop runs from the start.
void detail::clo_continue_series_run(f64 c, i32 m, f64 tx, f64 ty, f64& sx, f64& sy) {
  // Sums in locals: through the two references every term would be stored
  // and read back.
  f64 rx = tx, ry = ty, x = sx, y = sy;
  const i32 end = kSeriesTerms + (m < kMaxPowerTerms ? m : kMaxPowerTerms);
  for (i32 n = kSeriesTerms; n < end; ++n) add_term(n, c, rx, ry, x, y);
  if (m >= 1 && series_converged(rx, ry, x, y)) {
    sx = x;
    sy = y;
    return;
  }
  continue_series(c, tx, ty, sx, sy);
}

namespace {

// The clothoid coordinates as Fresnel integrals for large stations:
// x + i y = A sqrt(pi) (C(z) + i S(z)) with z = t / (A sqrt(pi)), where
// C + i S = (1 + i)/2 (1 - erfc(w)), w = sqrt(pi)/2 (1 - i) z, and
// erfc(w) = (1 - i) z e^(i q/2) h with h the continued fraction
// 1/(b0 + a1/(b1 + a2/(b2 + ...))), b_k = 1 - i q + 4k, a_k = -(2k-1) 2k,
// evaluated by the modified Lentz method. q = t^2/A^2 = pi z^2. Complex
// values are carried as (re, im) pairs. The coordinates are odd in t.
// The part of the fraction that depends on q alone: h and (sin, cos) of q/2.
void fraction_of_q(f64 q, f64& hr, f64& hi, f64& s, f64& co) {
  // 1 / (re + i im)
  auto inv = [](f64 re, f64 im, f64& ore, f64& oim) {
    const f64 m = 1.0 / (re * re + im * im);
    ore = re * m;
    oim = -im * m;
  };
  f64 br = 1.0, bi = -q;                   // b_k
  f64 cr = 1.0 / kFractionTiny, ci = 0.0;  // Lentz C
  f64 dr = 0.0, di = 0.0;                  // Lentz D
  inv(br, bi, dr, di);
  hr = dr;
  hi = di;
  for (i32 k = 1; k <= kMaxFractionLevels; ++k) {
    const f64 n = 2.0 * k - 1.0;
    const f64 a = -n * (n + 1.0);
    br += 4.0;
    inv(a * dr + br, a * di + bi, dr, di);  // D = 1/(b + a D)
    f64 ir = 0.0, ii = 0.0;
    inv(cr, ci, ir, ii);
    cr = br + a * ir;  // C = b + a/C
    ci = bi + a * ii;
    const f64 er = cr * dr - ci * di;  // delta = C D
    const f64 ei = cr * di + ci * dr;
    const f64 nr = hr * er - hi * ei;
    hi = hr * ei + hi * er;
    hr = nr;
    if (std::fabs(er - 1.0) + std::fabs(ei) < kFractionEps) break;
  }
  s = 0.0;
  co = 0.0;
  sincos(0.5 * q, s, co);
}

// The last values of fraction_of_q by the bits of q. The element evaluator
// asks for the point three quarters of a turn out on every clothoid, whose
// q = (3.06 A)^2 / A^2 rounds to a handful of doubles whatever A is, so the
// fraction (some hundred divisions) is mostly read back; so are the ends of
// an element between close radii (q above 7) that is asked for one station
// after another. Two entries a set, the older one replaced, so that two
// values whose bits fall into the same set do not push each other out.
constexpr i32 kFractionMemoSets = 32;
struct FractionMemo {
  struct Entry {
    std::uint64_t key = 0;  // bits of q; 0 (q = 0) never asked
    f64 hr = 0.0, hi = 0.0, s = 0.0, co = 0.0;
  };
  Entry entry[kFractionMemoSets][2] = {};
  std::uint8_t older[kFractionMemoSets] = {};  // the way replaced next
};
FractionMemo fraction_memo;

void fraction_of_q_memo(f64 q, f64& hr, f64& hi, f64& s, f64& co) {
  const auto bits = std::bit_cast<std::uint64_t>(q);
  const auto set = static_cast<i32>((bits * 0x9E3779B97F4A7C15ull) >> 59);
  FractionMemo& m = fraction_memo;
  for (i32 way = 0; way < 2; ++way) {
    const FractionMemo::Entry& e = m.entry[set][way];
    if (bits != 0 && e.key == bits) {
      hr = e.hr;
      hi = e.hi;
      s = e.s;
      co = e.co;
      m.older[set] = static_cast<std::uint8_t>(1 - way);
      return;
    }
  }
  fraction_of_q(q, hr, hi, s, co);
  const i32 way = m.older[set];
  m.entry[set][way] = {bits, hr, hi, s, co};
  m.older[set] = static_cast<std::uint8_t>(1 - way);
}

template <bool Memo>
void fresnel_fraction(f64 A, f64 t, f64 q, f64& x, f64& y) {
  const f64 scale = std::fabs(A) * kSqrtPi;
  const f64 z = std::fabs(t) / scale;
  f64 hr = 0.0, hi = 0.0, s = 0.0, co = 0.0;
  if constexpr (Memo) {
    fraction_of_q_memo(q, hr, hi, s, co);
  } else {
    fraction_of_q(q, hr, hi, s, co);
  }
  // erfc(w) = (z - i z) e^(i q/2) h; C + i S = (1 + i)/2 (1 - erfc(w)).
  const f64 gr = z * hr + z * hi;  // (z - i z) h
  const f64 gi = z * hi - z * hr;
  const f64 er = 1.0 - (co * gr - s * gi);
  const f64 ei = 0.0 - (co * gi + s * gr);
  x = scale * (0.5 * er - 0.5 * ei);
  y = scale * (0.5 * er + 0.5 * ei);
  if (t < 0.0) {
    x = -x;
    y = -y;
  }
}

// Tangent angle at station t, 0 near the origin.
f64 tau_at(f64 A, f64 t) {
  constexpr f64 kOriginTol = f32(1e-4f);
  if (PLN_EQ_TOL(t, 0.0, kOriginTol) == 1) return 0.0;
  return CLO_TANGENT_TERM(A, A * A / t);
}

}  // namespace

namespace {

// Local point of the clothoid at station t. Up to q = t^2/A^2 =
// kCloSeriesMaxQ the seven-term power series of the Fresnel integrals is the
// result, exactly as summed; beyond it the truncated series is plainly wrong
// (an element turning from radius 11 to 10 over 10 m would end 0.9 m off),
// so the series is continued to convergence up to kCloPowerMaxQ and the
// integrals come from a continued fraction past that.
template <bool Memo>
void xy_series(f64 A, f64 t, f64& x, f64& y) {
  // The origin (the start of every element with a straight end): every
  // term of the series is a zero of the sign of t, and so are the sums
  // (the plain evaluation sums them, its reference).
  if (Memo && t == 0.0 && A * A > 0.0) {
    x = t;
    y = t;
    return;
  }
  const f64 q = (t * t) / (A * A);
  const bool finite = std::isfinite(q);
  if (finite && q > kCloPowerMaxQ) {
    fresnel_fraction<Memo>(A, t, q, x, y);
    return;
  }
  const f64 c = 0.0 - q * q;
  f64 u = t;
  f64 sx = u / kDX[0];
  f64 sy = (u * q) / kDY[0];
  for (i32 n = 1; n < kSeriesTerms; ++n) {
    u = u * c;
    sx = sx + u / kDX[n];
    sy = sy + (u * q) / kDY[n];
  }
  if (finite && q > kCloSeriesMaxQ) {
    const f64 tx = u / kDX[kSeriesTerms - 1];
    const f64 ty = (u * q) / kDY[kSeriesTerms - 1];
    if constexpr (Memo) {
      detail::clo_continue_series_run(c, continued_terms(q), tx, ty, sx, sy);
    } else {
      continue_series(c, tx, ty, sx, sy);
    }
  }
  x = sx;
  y = sy;
}

// One coordinate of xy_series<true> (K = 0: x, K = 1: y) without forming
// the other sum: the same operations on the one coordinate. A run of the
// continued series that ends with its own term below half an ulp of its
// sum has the loop's sum (the later terms leave it as it is, see
// clo_continue_series_run) whether or not the other coordinate is done; if
// it does not, both are computed; past the power series the fraction gives
// both at once.
template <i32 K>
f64 xy_series_one(f64 A, f64 t) {
  if (t == 0.0 && A * A > 0.0) return t;
  const f64 q = (t * t) / (A * A);
  const bool finite = std::isfinite(q);
  const auto both = [&] {
    f64 x = 0.0, y = 0.0;
    xy_series<true>(A, t, x, y);
    return K == 0 ? x : y;
  };
  if (finite && q > kCloPowerMaxQ) {
    f64 x = 0.0, y = 0.0;
    fresnel_fraction<true>(A, t, q, x, y);
    return K == 0 ? x : y;
  }
  const f64 c = 0.0 - q * q;
  f64 u = t;
  f64 s = K == 0 ? u / kDX[0] : (u * q) / kDY[0];
  for (i32 n = 1; n < kSeriesTerms; ++n) {
    u = u * c;
    s = s + (K == 0 ? u / kDX[n] : (u * q) / kDY[n]);
  }
  if (finite && q > kCloSeriesMaxQ) {
    const f64* factor = K == 0 ? kSeriesFactors.x : kSeriesFactors.y;
    f64 term = K == 0 ? u / kDX[kSeriesTerms - 1] : (u * q) / kDY[kSeriesTerms - 1];
    const i32 m = continued_terms(q);
    const i32 end = kSeriesTerms + (m < kMaxPowerTerms ? m : kMaxPowerTerms);
    for (i32 n = kSeriesTerms; n < end; ++n) add_term_one(n, c, factor, term, s);
    if (!(std::fabs(term) <= kHalfUlp * std::fabs(s))) return both();
  }
  return s;
}

}  // namespace

// The fraction's part that depends on q alone is read back from the last
// values computed where it can be.
void CLO_XY_SERIES(f64 A, f64 t, f64& x, f64& y) { xy_series<true>(A, t, x, y); }

f64 detail::clo_x_series(f64 A, f64 t) { return xy_series_one<0>(A, t); }

f64 detail::clo_y_series(f64 A, f64 t) { return xy_series_one<1>(A, t); }

void CLO_XY_SERIES_plain(f64 A, f64 t, f64& x, f64& y) { xy_series<false>(A, t, x, y); }

f64 CLO_TANGENT_TERM(f64 A, f64 R) {
  constexpr f64 kStraight = 999990.0;
  if (R > kStraight) return 0.0;
  // Radius 0: the tangent angle t / (2 R) is infinite. On a clothoid of
  // parameter 0 (a straight end into radius 0) every station past the
  // origin has R = A^2 / t = 0, where the quotient would be 0 / 0.
  if (R == 0.0) return std::numeric_limits<f64>::infinity();
  return (A * A / R) / (2.0 * R);
}

void CLO_TURN_BETWEEN(f64 A, f64 t1, f64 t2, f64& d) { d = tau_at(A, t2) - tau_at(A, t1); }

void CLO_CENTRE_AT(f64 A, f64 t, f64 x, f64 y, f64& tau, f64& R, f64& cx, f64& cy) {
  constexpr f64 kOriginTol = f32(1e-5f);
  if (PLN_EQ_TOL(t, 0.0, kOriginTol) == 1) {
    R = kInfiniteRadius;
    tau = 0.0;
    cx = 0.0;
    cy = kInfiniteRadius;
    return;
  }
  R = A * A / t;
  tau = t / (2.0 * R);
  f64 s = 0.0;
  f64 c = 0.0;
  sincos(tau, s, c);
  cx = x - s * R;
  cy = R * c + y;
}

void CLO_POINT_AND_TANGENT(f64 A, f64 t, f64& R, f64& x, f64& y, f64& tx, f64& ty, f64& cx,
                           f64& cy) {
  constexpr f64 kOriginTol = f32(0.001f);
  constexpr f64 kAhead = f32(0.1f);   // distance of the tangent point
  constexpr f64 kOriginRadius = 1e9;  // infinite radius at the origin
  CLO_XY_SERIES(A, t, x, y);
  if (t - kOriginTol > 0.0) {
    f64 tau = 0.0;
    CLO_CENTRE_AT(A, t, x, y, tau, R, cx, cy);
    // Right of the direction towards the centre is straight ahead.
    PLN_OFFSET_RIGHT(x, y, cx, cy, kAhead, tx, ty);
    return;
  }
  R = kOriginRadius;
  tx = kAhead;
  ty = 0.0;
  cx = 0.0;
  cy = kOriginRadius;
}

namespace {

// Term n of the continued series for two stations, each as continue_series
// adds it (the two chains are independent: the processor overlaps them).
void add_term_2(i32 n, f64 ca, f64& txa, f64& tya, f64& sxa, f64& sya, f64 cb, f64& txb, f64& tyb,
                f64& sxb, f64& syb) {
  add_term(n, ca, txa, tya, sxa, sya);
  add_term(n, cb, txb, tyb, sxb, syb);
}

// The series continued for two stations side by side, as continue_series
// does for each: a station whose terms already change neither sum goes on
// adding terms that are smaller still (for q up to kCloPowerMaxQ every factor
// c * kSeriesFactors is below 0.06 in size), which leaves its sums as they
// are, so both come out as from two calls.
void continue_series_2(f64 ca, f64 txa, f64 tya, f64& sxa, f64& sya, f64 cb, f64 txb, f64 tyb,
                       f64& sxb, f64& syb) {
  for (i32 n = kSeriesTerms; n < kSeriesTerms + kMaxPowerTerms; ++n) {
    add_term_2(n, ca, txa, tya, sxa, sya, cb, txb, tyb, sxb, syb);
    if (series_converged(txa, tya, sxa, sya) && series_converged(txb, tyb, sxb, syb)) break;
  }
}

// continue_series_2 as a run of m terms for both stations (as
// detail::clo_continue_series_run for one), the loop from the start when
// either station's run ends with the test failing.
void continue_series_2_run(f64 ca, f64 txa, f64 tya, f64& sxa, f64& sya, f64 cb, f64 txb,
                           f64 tyb, f64& sxb, f64& syb, i32 m) {
  f64 ra = txa, rya = tya, rb = txb, ryb = tyb;
  f64 xa = sxa, ya = sya, xb = sxb, yb = syb;
  const i32 end = kSeriesTerms + (m < kMaxPowerTerms ? m : kMaxPowerTerms);
  for (i32 n = kSeriesTerms; n < end; ++n) {
    add_term_2(n, ca, ra, rya, xa, ya, cb, rb, ryb, xb, yb);
  }
  if (series_converged(ra, rya, xa, ya) && series_converged(rb, ryb, xb, yb)) {
    sxa = xa;
    sya = ya;
    sxb = xb;
    syb = yb;
    return;
  }
  continue_series_2(ca, txa, tya, sxa, sya, cb, txb, tyb, sxb, syb);
}

}  // namespace

void CLO_POINT_AND_TANGENT_2(f64 A, f64 ta, f64 tb, f64& xa, f64& ya, f64& txa, f64& tya, f64& xb,
                             f64& yb, f64& txb, f64& tyb) {
  constexpr f64 kOriginTol = f32(0.001f);
  constexpr f64 kAhead = f32(0.1f);
  const f64 a2 = A * A;
  const f64 qa = (ta * ta) / a2;
  const f64 qb = (tb * tb) / a2;
  // Both stations past the origin and within the power series (q not a
  // number fails the test): the work of both laid out together. Anything
  // else takes the single-station routine twice.
  if (!(ta - kOriginTol > 0.0 && tb - kOriginTol > 0.0 && qa <= kCloPowerMaxQ &&
        qb <= kCloPowerMaxQ)) {
    f64 R = 0.0, cx = 0.0, cy = 0.0;
    CLO_POINT_AND_TANGENT(A, ta, R, xa, ya, txa, tya, cx, cy);
    CLO_POINT_AND_TANGENT(A, tb, R, xb, yb, txb, tyb, cx, cy);
    return;
  }
  // The seven-term sums of xy_series.
  const f64 ca = 0.0 - qa * qa;
  const f64 cb = 0.0 - qb * qb;
  f64 ua = ta;
  f64 ub = tb;
  f64 sxa = ua / kDX[0];
  f64 sya = (ua * qa) / kDY[0];
  f64 sxb = ub / kDX[0];
  f64 syb = (ub * qb) / kDY[0];
  for (i32 n = 1; n < kSeriesTerms; ++n) {
    ua = ua * ca;
    ub = ub * cb;
    sxa = sxa + ua / kDX[n];
    sya = sya + (ua * qa) / kDY[n];
    sxb = sxb + ub / kDX[n];
    syb = syb + (ub * qb) / kDY[n];
  }
  // The centres of curvature as CLO_CENTRE_AT takes them (both stations are
  // past its origin band); they need the stations only.
  const f64 Ra = a2 / ta;
  const f64 Rb = a2 / tb;
  f64 sa = 0.0, csa = 0.0, sb = 0.0, csb = 0.0;
  sincos(ta / (2.0 * Ra), sa, csa);
  sincos(tb / (2.0 * Rb), sb, csb);
  const bool more_a = qa > kCloSeriesMaxQ;
  const bool more_b = qb > kCloSeriesMaxQ;
  if (more_a && more_b) {
    const i32 ma = continued_terms(qa);
    const i32 mb = continued_terms(qb);
    continue_series_2_run(ca, ua / kDX[kSeriesTerms - 1], (ua * qa) / kDY[kSeriesTerms - 1], sxa,
                          sya, cb, ub / kDX[kSeriesTerms - 1], (ub * qb) / kDY[kSeriesTerms - 1],
                          sxb, syb, ma > mb ? ma : mb);
  } else if (more_a) {
    detail::clo_continue_series_run(ca, continued_terms(qa), ua / kDX[kSeriesTerms - 1],
                                    (ua * qa) / kDY[kSeriesTerms - 1], sxa, sya);
  } else if (more_b) {
    detail::clo_continue_series_run(cb, continued_terms(qb), ub / kDX[kSeriesTerms - 1],
                                    (ub * qb) / kDY[kSeriesTerms - 1], sxb, syb);
  }
  xa = sxa;
  ya = sya;
  xb = sxb;
  yb = syb;
  // Right of the direction towards the centre is straight ahead.
  PLN_OFFSET_RIGHT(xa, ya, xa - sa * Ra, Ra * csa + ya, kAhead, txa, tya);
  PLN_OFFSET_RIGHT(xb, yb, xb - sb * Rb, Rb * csb + yb, kAhead, txb, tyb);
}

void CLO_POINT_LOCAL(f64 A, f64 t, f64& R, f64& xb, f64& yb, f64& x, f64& y, f64& xa, f64& ya,
                     f64& cx, f64& cy) {
  constexpr f64 h = f32(1e-4f);
  if (PLN_EQ_TOL(t, 0.0, A * h) == 1) {
    x = t;
    y = 0.0;
    xb = t - h;
    yb = 0.0;
    xa = t + h;
    ya = 0.0;
    cx = t;
    cy = kInfiniteRadius;
    R = kInfiniteRadius;
    return;
  }
  CLO_XY_SERIES(A, t, x, y);
  if (t - h > 0.0) {
    CLO_XY_SERIES(A, t + h, xa, ya);
    CLO_XY_SERIES(A, t - h, xb, yb);
    f64 tau = 0.0;
    CLO_CENTRE_AT(A, t, x, y, tau, R, cx, cy);
    return;
  }
  // Within h of the origin on a clothoid of parameter below 1.
  x = 0.0;
  y = 0.0;
  xb = 0.0;
  yb = 0.0;
  xa = h;
  ya = 0.0;
  cx = 0.0;
  cy = kInfiniteRadius;
  R = kInfiniteRadius;
}

// Base station t of the offset station s at local offset e; returns tau(t).
// tau solves tau = (s - e tau)^2 / (2 A^2); the smaller root is the branch
// through the origin. Past the cusp of an inner offset curve (s*e < -A^2/2)
// there is no real root: the cusp itself (the double root) is taken.
f64 CLO_SOLVE_LOCAL(f64 A, f64 s, f64 e, f64& t) {
  constexpr f64 kTol = f32(0.001f);
  if (PLN_EQ_TOL(s, 0.0, kTol) == 1) {
    t = s;
    return 0.0;
  }
  if (PLN_EQ_TOL(e, 0.0, kTol) == 1) {
    t = s;
    return s / (2.0 * (A * A / s));
  }
  const f64 a = e * e;
  const f64 b = 0.0 - (s * 2.0) * e - (2.0 * A) * A;
  const f64 c = s * s;
  f64 r1 = 0.0;
  f64 r2 = 0.0;
  i32 flag = 0;
  PLN_QUADRATIC(a, b, c, r1, r2, flag);
  if (flag != 0) {
    // The cusp: t = A^2/|e|, where the radius equals the offset.
    t = 0.0 - (A * A) / e;
    return (A * A) / (2.0 * e * e);
  }
  const f64 tau = r1 < r2 ? r1 : r2;
  t = s - e * tau;
  return tau;
}

void CLO_LOCAL_SPAN(f64 A, f64 s1, f64 s2, f64 e, f64& dtau, f64& t1, f64& t2) {
  const f64 tau1 = CLO_SOLVE_LOCAL(A, s1, e, t1);
  const f64 tau2 = CLO_SOLVE_LOCAL(A, s2, e, t2);
  dtau = tau2 - tau1;
}

void CLO_POINT_AT(f64 A, f64 s, f64 e, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy, f64& R) {
  f64 dtau = 0.0;
  f64 t0 = 0.0;
  f64 t = 0.0;
  CLO_LOCAL_SPAN(A, 0.0, s, e, dtau, t0, t);
  CLO_POINT_AT_BASE(A, t, e, x, y, xo, yo, cx, cy, R);
}

namespace {

// CLO_POINT_LOCAL's point without the points behind and ahead, which are
// not passed on: the same point, centre and radius at a third of the cost.
// Without Centre a point past the origin band leaves the centre of
// curvature and the radius as they were (not worked out).
template <bool Centre>
void point_at_base(f64 A, f64 t, f64& x, f64& y, f64& cx, f64& cy, f64& R) {
  constexpr f64 h = f32(1e-4f);
  if (PLN_EQ_TOL(t, 0.0, A * h) == 1) {
    x = t;
    y = 0.0;
    cx = t;
    cy = kInfiniteRadius;
    R = kInfiniteRadius;
    return;
  }
  CLO_XY_SERIES(A, t, x, y);
  if (t - h > 0.0) {
    if constexpr (Centre) {
      f64 tau = 0.0;
      CLO_CENTRE_AT(A, t, x, y, tau, R, cx, cy);
    }
    return;
  }
  x = 0.0;
  y = 0.0;
  cx = 0.0;
  cy = kInfiniteRadius;
  R = kInfiniteRadius;
}

// The point at offset e from the base point (x, y): distance e away from
// the centre of curvature (cx, cy), towards it for e < 0; no offset, no
// centre read.
void offset_from_base(f64 x, f64 y, f64 cx, f64 cy, f64 e, f64& xo, f64& yo) {
  if (e != 0.0) {
    PLN_POINT_ALONG(x, y, cx, cy, -e, xo, yo);
  } else {
    xo = x;
    yo = y;
  }
}

}  // namespace

void CLO_POINT_AT_BASE(f64 A, f64 t, f64 e, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                       f64& R) {
  point_at_base<true>(A, t, x, y, cx, cy, R);
  offset_from_base(x, y, cx, cy, e, xo, yo);
}

void detail::clo_offset_point_at_base(f64 A, f64 t, f64 e, f64& xo, f64& yo) {
  f64 x = 0.0, y = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  if (e != 0.0) {
    point_at_base<true>(A, t, x, y, cx, cy, R);
  } else {
    point_at_base<false>(A, t, x, y, cx, cy, R);
  }
  offset_from_base(x, y, cx, cy, e, xo, yo);
}

void CLO_CENTRE_AT_STATION(f64 A, f64 s, f64& x, f64& y, f64& cx, f64& cy, f64& R) {
  f64 xo = 0.0, yo = 0.0;
  CLO_POINT_AT(A, s, 0.0, x, y, xo, yo, cx, cy, R);
  if (!(R >= kInfiniteRadius) || !(s > 0.0)) return;
  // Within a ten-thousandth of A of the origin the point routine reports a
  // straight; the clothoid's own radius A^2/s and its centre are finite at
  // every station s > 0, and constructions between a circle and a much
  // larger one (radius ratio above about 25000) live there.
  CLO_XY_SERIES(A, s, x, y);
  R = A * A / s;
  const f64 tau = s / (2.0 * R);
  f64 sn = 0.0;
  f64 cs = 0.0;
  sincos(tau, sn, cs);
  cx = x - sn * R;
  cy = R * cs + y;
}

void CLO_LENGTH_RADIUS(f64 A, f64 tau, f64& t, f64& R) {
  constexpr f64 kTol = f32(1e-5f);
  if (PLN_EQ_TOL(tau, 0.0, kTol) == 1) {
    t = 0.0;
    R = -kInfiniteRadius;
    return;
  }
  t = std::sqrt(2.0 * tau) * A;
  R = A * A / t;
}

// Meeting point of the line P1P2 with the line P3P4; (-1e9, -1e9) when they
// are parallel or the same line. P1 and P3 are copied to (xa, ya), (xb, yb).
void PLN_SEGS_LINE_MEET(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& xa,
                        f64& ya, f64& xb, f64& yb, f64& x, f64& y) {
  constexpr f64 kNoPoint = -1e9;
  f64 k1 = 0.0;
  f64 b1 = 0.0;
  f64 k2 = 0.0;
  f64 b2 = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
  i32 flag = 0;
  f64 mx = kNoPoint;
  f64 my = kNoPoint;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, mx, my);
  xa = x1;
  ya = y1;
  xb = x3;
  yb = y3;
  if (flag == 1) {
    x = mx;
    y = my;
  } else {
    x = kNoPoint;
    y = kNoPoint;
  }
}

// Rotation of (x, y) about (cx, cy): clockwise by theta for (c, s) =
// (cos theta, sin theta), counter-clockwise for (c, -s).
void PLN_ROT_ABOUT(f64 x, f64 y, f64 cx, f64 cy, f64 c, f64 s, f64& xr, f64& yr) {
  f64 u = 0.0;
  f64 v = 0.0;
  PLN_ROT_DIFF(x, y, cx, cy, c, s, u, v);
  xr = u + cx;
  yr = v + cy;
}

}  // namespace tarvik
