// The swap test of the point insertion, inline for the legalisations that
// run it in their inner loops (on the caller's tables and on the packed
// records of the insertion from the corner rectangle). Private to the
// construct folder.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "base/table_view.hpp"

namespace tarvik::detail {

// Places in the queue of one legalisation: its triangle, then one per swap;
// the swap that finds no place left is the last.
inline constexpr i32 kLegaliseQueue = 100;

// Twice the signed area of (a, b, c), negative for a clockwise triple.
inline f64 area2(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  return (xa - xb) * (ya + yb) + (xb - xc) * (yb + yc) + (xc - xa) * (yc + ya);
}

// The exact sign of area2(a, b, c) (of xa yb - xb ya + xb yc - xc yb + xc ya
// - xa yc, which the trapezoid form equals in exact arithmetic): -1, 0 or 1;
// 2 when it cannot be had exactly here (a coordinate not finite, or beyond
// 2^400 or below 2^-400 in size but not zero, where the products' error
// terms could overflow or underflow). Each product is split into two doubles
// (Dekker's product: exact without fused operations, which the build never
// makes), and the twelve parts are summed into a nonoverlapping expansion
// whose largest part has the sign of the sum.
inline i32 area2_exact_sign(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  const f64 v[6] = {xa, ya, xb, yb, xc, yc};
  for (const f64 c : v) {
    const f64 m = std::fabs(c);
    if (!(m <= 0x1p400) || (m != 0.0 && m < 0x1p-400)) return 2;
  }
  auto split = [](f64 a, f64& hi, f64& lo) {
    const f64 c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
  };
  auto two_product = [&](f64 a, f64 b, f64& p, f64& e) {
    p = a * b;
    f64 ah = 0.0, al = 0.0, bh = 0.0, bl = 0.0;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  };
  f64 parts[12];
  const f64 f[6][2] = {{xa, yb}, {-xb, ya}, {xb, yc}, {-xc, yb}, {xc, ya}, {-xa, yc}};
  for (i32 k = 0; k < 6; ++k) two_product(f[k][0], f[k][1], parts[2 * k], parts[2 * k + 1]);
  // Grow the expansion by each part (two-sum with every component in turn):
  // e[0..n) stays nonoverlapping, increasing in size, without zeros.
  f64 e[12];
  i32 n = 0;
  for (const f64 b : parts) {
    f64 q = b;
    i32 m = 0;
    for (i32 i = 0; i < n; ++i) {
      const f64 x = q + e[i];
      const f64 bv = x - q;
      const f64 av = x - bv;
      const f64 y = (q - av) + (e[i] - bv);
      q = x;
      if (y != 0.0) e[m++] = y;
    }
    if (q != 0.0) e[m++] = q;
    n = m;
  }
  if (n == 0) return 0;
  return e[n - 1] < 0.0 ? -1 : 1;
}

// The exact sign of the area form of (a, b, c) as area2_exact_sign gives
// it (-1 clockwise, 0 on one line, 1 anticlockwise), also where that cannot
// be had because a coordinate lies below 2^-400 or beyond 2^400 in size
// (points a few units of the last place beside a line through the origin
// have coordinates of the size of denormals): each coordinate is then an
// integer of at most 53 bits times a power of two, and the six products of
// the form are summed exactly as integers of kAreaWords 64-bit words (the
// products' exponents span at most 2 (1126 + 971) bits, their integers 106
// bits). 2 only where a coordinate is not finite.
inline constexpr i32 kAreaWords = 68;

inline i32 area2_sign_any_size(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  const i32 fast = area2_exact_sign(xa, ya, xb, yb, xc, yc);
  if (fast != 2) return fast;
  const f64 v[6] = {xa, ya, xb, yb, xc, yc};
  std::uint64_t m[6];
  i32 q[6];
  bool neg[6];
  for (i32 k = 0; k < 6; ++k) {
    if (!std::isfinite(v[k])) return 2;
    int e = 0;
    const f64 f = std::frexp(std::fabs(v[k]), &e);         // |v| = f 2^e, f in [0.5, 1) or 0
    m[k] = static_cast<std::uint64_t>(std::ldexp(f, 53));  // exact: f has at most 53 bits
    q[k] = e - 53;
    neg[k] = v[k] < 0.0;
  }
  // The terms xa yb, xb yc, xc ya added and xb ya, xc yb, xa yc taken away
  // (indices into v), each into the sum of its sign.
  constexpr i32 kTerms[6][3] = {{0, 3, 0}, {2, 5, 0}, {4, 1, 0}, {2, 1, 1}, {4, 3, 1}, {0, 5, 1}};
  i32 low = 0;
  bool any = false;
  for (const auto& t : kTerms)
    if (m[t[0]] != 0 && m[t[1]] != 0) {
      const i32 e = q[t[0]] + q[t[1]];
      low = any ? std::min(low, e) : e;
      any = true;
    }
  if (!any) return 0;
  std::uint64_t sum[2][kAreaWords] = {};
  for (const auto& t : kTerms) {
    const std::uint64_t ma = m[t[0]], mb = m[t[1]];
    if (ma == 0 || mb == 0) continue;
    const bool minus = (neg[t[0]] != neg[t[1]]) != (t[2] == 1);
    std::uint64_t* acc = sum[minus ? 1 : 0];
    const unsigned __int128 p = static_cast<unsigned __int128>(ma) * mb;
    const i32 shift = q[t[0]] + q[t[1]] - low;
    const i32 word = shift / 64, bit = shift % 64;
    // p shifted by bit spans three words from word on.
    std::uint64_t part[3] = {static_cast<std::uint64_t>(p << bit), 0, 0};
    const unsigned __int128 high = bit == 0 ? p >> 64 : p >> (64 - bit);
    part[1] = static_cast<std::uint64_t>(high);
    part[2] = bit == 0 ? 0 : static_cast<std::uint64_t>(high >> 64);
    std::uint64_t carry = 0;
    for (i32 w = word; w < kAreaWords && (w < word + 3 || carry != 0); ++w) {
      const std::uint64_t add = w < word + 3 ? part[w - word] : 0;
      const unsigned __int128 s = static_cast<unsigned __int128>(acc[w]) + add + carry;
      acc[w] = static_cast<std::uint64_t>(s);
      carry = static_cast<std::uint64_t>(s >> 64);
    }
  }
  for (i32 w = kAreaWords - 1; w >= 0; --w) {
    if (sum[0][w] > sum[1][w]) return 1;
    if (sum[0][w] < sum[1][w]) return -1;
  }
  return 0;
}

// s (the sum of the form's terms t1, t2, t3, as area2 adds them) is not
// below zero by more than its rounding can reach: each term carries at most
// three roundings and the sum two more, together far below 16 units (2^-49)
// of the terms' summed sizes. (Where the products underflow, below about
// 1e-150, the bound does not hold and the rounded form keeps deciding, as
// area2_exact_sign would leave it.) The one bound shared by area2_near_zero
// and swap_test_joined; a NaN s counts as within.
inline bool area2_within_rounding(f64 s, f64 t1, f64 t2, f64 t3) {
  return !(-s > 0x1p-49 * (std::fabs(t1) + std::fabs(t2) + std::fabs(t3)));
}

// Whether (a, b, c) turns anticlockwise (area2 above zero), however little:
// by the exact sign; where that cannot be had (coordinates of the size of
// denormals or beyond 2^400) only a rounded form above zero by more than its
// rounding counts. A coordinate that is not finite gives false.
inline bool area2_anticlockwise(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  const i32 e = area2_exact_sign(xa, ya, xb, yb, xc, yc);
  if (e != 2) return e == 1;
  const f64 t1 = (xa - xb) * (ya + yb), t2 = (xb - xc) * (yb + yc), t3 = (xc - xa) * (yc + ya);
  return t1 + t2 + t3 > 0x1p-49 * (std::fabs(t1) + std::fabs(t2) + std::fabs(t3));
}

// Whether a negative s = area2(a, b, c) may owe its sign to rounding.
inline bool area2_near_zero(f64 s, f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  if (!(s < 0.0)) return false;
  return area2_within_rounding(s, (xa - xb) * (ya + yb), (xb - xc) * (yb + yc),
                               (xc - xa) * (yc + ya));
}

// Whether (a, b, c) is clockwise by more than the rounding of its area
// form can reach: no exact sign is needed to trust it.
inline bool area2_surely_clockwise(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  const f64 s = area2(xa, ya, xb, yb, xc, yc);
  return s < 0.0 && !area2_near_zero(s, xa, ya, xb, yb, xc, yc);
}

// Whether (a, b, c) is strictly clockwise, from s = area2(a, b, c): s < 0,
// except where s is negative only within its rounding and the exact sign
// says the three points lie on one line or turn anticlockwise (three points
// of one line can give s a few units below zero). A NaN s counts as
// clockwise, as !(s >= 0) has it; where the exact sign cannot be had the
// rounded form decides.
inline bool area2_clockwise(f64 s, f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  if (!area2_near_zero(s, xa, ya, xb, yb, xc, yc)) return !(s >= 0.0);
  const i32 exact = area2_exact_sign(xa, ya, xb, yb, xc, yc);
  return exact == -1 || exact == 2;
}

// Squared distance of two points, as PLN_DIST2 computes it.
inline f64 dist2(f64 x1, f64 y1, f64 x2, f64 y2) {
  const f64 dx = x1 - x2;
  const f64 dy = y1 - y2;
  return dx * dx + dy * dy;
}

// The signed squared cosine of the angle at a corner V over the chord
// P1-P2, from the squared lengths d12 = |P1 P2|^2, d1v = |P1 V|^2 and
// d2v = |P2 V|^2 (law of cosines, without the factor 4).
inline f64 signed_cos2(f64 d12, f64 d1v, f64 d2v) {
  const f64 a = d1v + d2v - d12;
  return a * std::fabs(a) / (d1v * d2v);
}

// The signed squared cosines of the angles at P3 (cos3) and P4 (cos4) over
// the chord P1-P2.
inline void swap_cosines(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64& cos3,
                         f64& cos4) {
  const f64 d12 = dist2(x1, y1, x2, y2);
  const f64 d13 = dist2(x1, y1, x3, y3);
  const f64 d23 = dist2(x2, y2, x3, y3);
  const f64 d14 = dist2(x1, y1, x4, y4);
  const f64 d24 = dist2(x2, y2, x4, y4);
  cos3 = signed_cos2(d12, d13, d23);
  cos4 = signed_cos2(d12, d14, d24);
}

// P1 is the apex of t, P2 -> P3 its side shared with the neighbour, whose
// apex is P4 (1 swap, 0 none). The swap must leave two strictly clockwise
// triangles, and is made when P4 lies inside the circle through P1, P2, P3:
// compared through the signed squared cosines of the angles at P3 and P4
// over the chord P1-P2. Four points on one circle give no swap. The
// clockwise checks go through area2_clockwise: a swap that would leave a
// triangle of three points on one line, which the rounded form can pass as
// clockwise, is not made.
inline i32 swap_test(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  if (!area2_clockwise(area2(x1, y1, x2, y2, x4, y4), x1, y1, x2, y2, x4, y4)) return 0;
  if (!area2_clockwise(area2(x1, y1, x4, y4, x3, y3), x1, y1, x4, y4, x3, y3)) return 0;
  f64 cos3 = 0.0, cos4 = 0.0;
  swap_cosines(x1, y1, x2, y2, x3, y3, x4, y4, cos3, cos4);
  return cos3 > cos4 ? 1 : 0;
}

// The answer of swap_test from its parts: the areas of (P1, P2, P4) and
// (P1, P4, P3) and the cosines at P3 and P4 over the chord P1-P2, all
// computed whatever the areas are, and joined without a branch. The swap
// decision is a coin toss to a branch predictor; testing the areas first,
// as swap_test does, adds two more branches that mispredict on their own
// (a quadrilateral that is not convex is rare but unforeseeable). The same
// answer as swap_test wherever neither area is negative only within its
// rounding (swap_test_joined hands those to swap_test): it computes the
// same values, and a NaN area passes its check there as here.
inline i32 swap_decision(f64 s124, f64 s143, f64 cos3, f64 cos4) {
#if defined(__GNUC__) && defined(__x86_64__)
  // The cosines are finished before the answer is formed: otherwise the
  // compiler tests the areas first and skips the divisions, by a branch.
  asm("" : "+x"(cos3), "+x"(cos4));
#endif
  i32 r = static_cast<i32>(!(s124 >= 0.0)) & static_cast<i32>(!(s143 >= 0.0)) &
          static_cast<i32>(cos3 > cos4);
#if defined(__GNUC__)
  asm("" : "+r"(r));  // one answer, one branch for the caller
#endif
  return r;
}

// swap_test out of line, for the rare calls of swap_test_joined and
// swap_test_paired that need its exact check: kept out of the hot loop's
// code.
[[gnu::noinline, gnu::cold]] inline i32 swap_test_out_of_line(f64 x1, f64 y1, f64 x2, f64 y2,
                                                              f64 x3, f64 y3, f64 x4, f64 y4) {
  return swap_test(x1, y1, x2, y2, x3, y3, x4, y4);
}

// swap_test with every part computed and joined by swap_decision, one part
// after another: the scalar twin of swap_test_paired, which the insertion's
// hot loop runs.
inline i32 swap_test_joined(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  f64 cos3 = 0.0, cos4 = 0.0;
  swap_cosines(x1, y1, x2, y2, x3, y3, x4, y4, cos3, cos4);
  // The two areas as area2 forms them, with the sizes of their terms.
  const f64 a1 = (x1 - x2) * (y1 + y2), a2 = (x2 - x4) * (y2 + y4), a3 = (x4 - x1) * (y4 + y1);
  const f64 b1 = (x1 - x4) * (y1 + y4), b2 = (x4 - x3) * (y4 + y3), b3 = (x3 - x1) * (y3 + y1);
  const f64 s124 = a1 + a2 + a3, s143 = b1 + b2 + b3;
  const i32 r = swap_decision(s124, s143, cos3, cos4);
  // A swap whose new triangles are clockwise only within rounding (see
  // area2_near_zero; both areas are negative or NaN where r is 1) is
  // decided by swap_test with its exact check (rare: three points on or
  // next to one line); a refused one cannot pass swap_test either.
  if (r != 0 && (area2_within_rounding(s124, a1, a2, a3) ||
                 area2_within_rounding(s143, b1, b2, b3))) [[unlikely]]
    return swap_test_out_of_line(x1, y1, x2, y2, x3, y3, x4, y4);
  return r;
}

// Two doubles side by side (GCC and clang vector extensions): each lane
// takes the same IEEE operation, rounded as the scalar one is, so a value
// worked out in a lane equals the scalar value bit for bit. That holds only
// where scalar doubles are rounded to double at every step (no wider
// intermediate results, as x87 arithmetic keeps).
static_assert(FLT_EVAL_METHOD == 0, "scalar doubles must round as each vector lane does");
using F64x2 = f64 __attribute__((vector_size(16)));
using I64x2 = i64 __attribute__((vector_size(16)));

// |v| lane by lane, as std::fabs: the sign bit cleared.
inline F64x2 abs2(F64x2 v) {
  const I64x2 magnitude = {INT64_MAX, INT64_MAX};
  return reinterpret_cast<F64x2>(reinterpret_cast<I64x2>(v) & magnitude);
}

// The lanes of swap_test_paired: the areas of (P1, P2, P4) and
// (P1, P4, P3) (S) with their terms (T1, T2, T3), and the answer before its
// close calls are looked at (r).
struct PairedLanes {
  F64x2 S, T1, T2, T3;
  i32 r;
};

// swap_test_joined with its twin computations side by side: the corner
// lengths and cosines at P3 and P4 in the two lanes, the areas of
// (P1, P2, P4) and (P1, P4, P3) in the two lanes, each lane's operations
// those of the scalar form in its order.
inline PairedLanes swap_paired_lanes(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4,
                                     f64 y4) {
  const F64x2 X34 = {x3, x4}, Y34 = {y3, y4};
  // d13, d14 and d23, d24 (dist2 of P1 and of P2 with P3 and P4).
  const F64x2 ex1 = x1 - X34, ey1 = y1 - Y34;
  const F64x2 ex2 = x2 - X34, ey2 = y2 - Y34;
  const F64x2 D1 = ex1 * ex1 + ey1 * ey1;
  const F64x2 D2 = ex2 * ex2 + ey2 * ey2;
  const f64 d12 = dist2(x1, y1, x2, y2);
  // signed_cos2(d12, d1v, d2v) in each lane: cos3, cos4.
  const F64x2 A = D1 + D2 - d12;
  F64x2 C = A * abs2(A) / (D1 * D2);
  // The two areas as area2 forms them: a1, a2, a3 of (P1, P2, P4) in lane
  // 0 and b1, b2, b3 of (P1, P4, P3) in lane 1.
  const F64x2 X24 = {x2, x4}, Y24 = {y2, y4}, X43 = {x4, x3}, Y43 = {y4, y3};
  const F64x2 T1 = (x1 - X24) * (y1 + Y24);
  const F64x2 T2 = (X24 - X43) * (Y24 + Y43);
  const F64x2 T3 = (X43 - x1) * (Y43 + y1);
  F64x2 S = T1 + T2 + T3;
#if defined(__GNUC__) && defined(__x86_64__)
  // As in swap_decision: the cosines finished before the answer is formed.
  asm("" : "+x"(C), "+x"(S));
#endif
  const f64 s124 = S[0], s143 = S[1];
  i32 r = static_cast<i32>(!(s124 >= 0.0)) & static_cast<i32>(!(s143 >= 0.0)) &
          static_cast<i32>(C[0] > C[1]);
#if defined(__GNUC__)
  asm("" : "+r"(r));
#endif
  return {S, T1, T2, T3, r};
}

// swap_test_joined from its two lanes (swap_paired_lanes): half the
// arithmetic instructions and one division instead of two, the same values
// and the same answer as swap_test_joined for any coordinates (the
// legalisation on the packed records takes it; the tests compare the two).
inline i32 swap_test_paired(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  const PairedLanes l = swap_paired_lanes(x1, y1, x2, y2, x3, y3, x4, y4);
  // area2_within_rounding in each lane; the close calls go to swap_test.
  if (l.r != 0) {
    const F64x2 bound = 0x1p-49 * (abs2(l.T1) + abs2(l.T2) + abs2(l.T3));
    const I64x2 beyond = -l.S > bound;
    if (!(beyond[0] != 0 && beyond[1] != 0)) [[unlikely]]
      return swap_test_out_of_line(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  return l.r;
}

}  // namespace tarvik::detail
