// Small helpers of the single-element queries on an evaluated element (a
// ClothoidEvaluation of CLO_ELEMENT): reading its slots, mapping points
// between the caller's frame and the clothoid's local frame, offset-curve
// points at local offset stations, and side tests on directed lines.
// Private to the queries of the element kernel.
#pragma once

#include <cmath>
#include <cstring>

#include "alignment/kernel/kernel.hpp"
#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

// Halvings of a bisection before it stops in any case: enough to take the
// largest double below the smallest. Every bisection also stops as soon as
// a halved step no longer moves its station.
inline constexpr i32 kMaxHalvings = 2100;

// Steps of one walk or scan along an element before it ends in any case:
// ten million steps of 0.1 cover an element 1000 km long.
inline constexpr i32 kMaxWalkSteps = 10000000;

// An evaluation record of one query, filled by CLO_ELEMENT.
struct Evaluated {
  f64 s[ev::kSize] = {};
  f64 operator()(i32 slot) const { return Vec<const f64>(s, ev::kSize)(slot); }
  // The two failure markers, tested in this order. An element whose
  // clothoid stations are not finite numbers (a length or radius that is
  // not a number, or infinite) cannot be placed either and counts as turning
  // too far; an offset that makes the offset stations so counts as reaching
  // past the centre. Every search below then runs over a finite range.
  bool turns_too_far() const {
    const f64 a = (*this)(ev::kA), ls = (*this)(ev::kLs), le = (*this)(ev::kLe);
    return !(le >= 0.0) || !std::isfinite(a) || !std::isfinite(ls) || !std::isfinite(le);
  }
  bool offset_too_far() const {
    const f64 s7 = (*this)(ev::kOffsetStationLs), s8 = (*this)(ev::kOffsetStationLe);
    return !(s8 >= 0.0) || !std::isfinite(s7) || !std::isfinite(s8);
  }
  bool ok() const { return !turns_too_far() && !offset_too_far(); }
};

// Every slot of e set to 0, as Evaluated{} gives it, by sixteen-byte stores
// written out: the compiler's own block clear of a record this size (rep
// stos) takes some forty cycles to start, a twentieth of a point query.
inline void clear(Evaluated& e) {
  static_assert(ev::kSize % 2 == 0);
  using Pair = f64 __attribute__((vector_size(16)));
#pragma GCC unroll 18
  for (i32 k = 0; k < ev::kSize; k += 2) {
    const Pair zero = {0.0, 0.0};
    std::memcpy(e.s + k, &zero, sizeof zero);
  }
}

inline Evaluated evaluate(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D) {
  Evaluated e;
  CLO_ELEMENT(R1, R2, L, X, Y, X + DX, Y + DY, D, e.s);
  return e;
}

// Fills e with the record of a query that carries local points into the
// caller's frame and reads nothing else beyond the stations and flags: the
// same values as evaluate() but slots 9 to 11 and 31 to 36, which stay 0 (no
// points at fixed turns, no map back into the local frame: about half the
// cost).
inline void evaluate_to_global(Evaluated& e, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                               f64 D) {
  clear(e);
  CLO_ELEMENT_TO_GLOBAL(R1, R2, L, X, Y, X + DX, Y + DY, D, e.s);
}

// The record of a query that reads only the stations, the flags and the
// end and tangent-intersection points: slots 9 to 11 and 25 to 36 stay 0.
inline Evaluated evaluate_ends(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D) {
  Evaluated e;
  CLO_ELEMENT_ENDS(R1, R2, L, X, Y, X + DX, Y + DY, D, e.s);
  return e;
}

// Slot k of an evaluation record handed in as an array.
inline f64 slot(const f64* EV, i32 k) { return Vec<const f64>(EV, ev::kSize)(k); }

// Caller's frame -> local frame (slots 31-36) and back (slots 25-30).
inline void to_local(const f64* EV, f64 x, f64 y, f64& lx, f64& ly) {
  const Vec<const f64> r(EV, ev::kSize);
  const i32 k = ev::kToLocal;
  LIN_AFFINE_APPLY(r(k), r(k + 1), r(k + 2), r(k + 3), r(k + 4), r(k + 5), x, y, lx, ly);
}
inline void to_global(const f64* EV, f64 lx, f64 ly, f64& x, f64& y) {
  const Vec<const f64> r(EV, ev::kSize);
  const i32 k = ev::kToGlobal;
  LIN_AFFINE_APPLY(r(k), r(k + 1), r(k + 2), r(k + 3), r(k + 4), r(k + 5), lx, ly, x, y);
}

// Offset-curve point of the local clothoid at the offset station s.
inline void offset_point(const f64* EV, f64 s, f64& xo, f64& yo) {
  f64 x = 0.0, y = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_POINT_AT(slot(EV, ev::kA), s, slot(EV, ev::kOffset), x, y, xo, yo, cx, cy, R);
}

// Side of P against the directed line P1 -> P2: 0 left, 1 right, 2 on it.
inline i32 side_of(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  return PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, px, py, tol);
}

// The point at distance R + e from the centre C through the base point B
// (the offset-curve point of a base point of radius R). Near the clothoid's
// origin the radius is the 1e20 marker, whose sum with e has lost e: there
// the point is taken from B itself.
inline void offset_from_centre(f64 cx, f64 cy, f64 bx, f64 by, f64 R, f64 e, f64& x, f64& y) {
  if (R >= kInfiniteRadius) {
    PLN_POINT_ALONG(bx, by, cx, cy, -e, x, y);
  } else {
    PLN_POINT_ALONG(cx, cy, bx, by, R + e, x, y);
  }
}

}  // namespace tarvik::detail
