// Projection of a point onto one element.
//
// The searches run on the local clothoid between the offset stations of the
// element's two ends (slots 7 and 8 of its evaluation) and test on which
// side of the normal at a station the point lies; a scan over fixed
// sub-intervals brackets a foot and a bisection refines it. Every bisection
// also stops once a halved step no longer moves its station, so a point the
// side test can never place on a normal (far away, or beyond the precision
// of the coordinates) ends at the station nearest to it.
#include "alignment/kernel/queries/projection.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kFootTol = 1e-7;     // side and equality tolerance of the station of a point
constexpr f64 kFeetTol = 1e-7;     // tolerance of the list of all feet
constexpr f64 kNearestTol = 1e-9;  // tolerance of the nearest point
constexpr i32 kSpans = 10;         // sub-intervals of the range
constexpr i32 kMaxFeet = 3;        // feet listed at most
constexpr f64 kBehind = 10.0;      // distance of the tangent point behind

// Offset point and centre at the offset station s.
void point_and_centre(const f64* EV, f64 s, f64& xo, f64& yo, f64& cx, f64& cy) {
  f64 x = 0.0, y = 0.0, R = 0.0;
  CLO_POINT_AT(detail::slot(EV, ev::kA), s, detail::slot(EV, ev::kOffset), x, y, xo, yo, cx, cy, R);
}

// Side of P on the normal at s, directed from the centre to the offset
// point (0: P ahead, 1: behind, 2: on it).
i32 side_from_centre(const f64* EV, f64 s, f64 lx, f64 ly, f64 tol) {
  f64 xo = 0.0, yo = 0.0, cx = 0.0, cy = 0.0;
  point_and_centre(EV, s, xo, yo, cx, cy);
  return detail::side_of(cx, cy, xo, yo, lx, ly, tol);
}

// Side of P on the normal at s directed from the offset point to the centre,
// with that offset point.
i32 side_to_centre(const f64* EV, f64 s, f64 lx, f64 ly, f64 tol, f64& xo, f64& yo) {
  f64 x = 0.0, y = 0.0, cx = 0.0, cy = 0.0, R = 0.0, tx = 0.0, ty = 0.0;
  CLO_NORMAL_AT(EV, s, x, y, xo, yo, cx, cy, R, tx, ty);
  return detail::side_of(xo, yo, cx, cy, lx, ly, tol);
}

}  // namespace

void CLO_NORMAL_AT(const f64* EV, f64 sp, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                   f64& R, f64& tx, f64& ty) {
  CLO_POINT_AT(detail::slot(EV, ev::kA), sp, detail::slot(EV, ev::kOffset), x, y, xo, yo, cx, cy,
               R);
  // Left of the direction towards the centre is behind.
  PLN_OFFSET_LEFT(xo, yo, cx, cy, kBehind, tx, ty);
}

void CLO_FOOT_IN_SPAN(const f64* EV, f64 t0, f64 t1, f64 lx, f64 ly, f64& sp, i32& flag) {
  const f64 s7 = detail::slot(EV, ev::kOffsetStationLs);
  const f64 s8 = detail::slot(EV, ev::kOffsetStationLe);
  const f64 lo = s7 > t0 ? s7 : t0;
  const f64 hi = s8 < t1 ? s8 : t1;
  f64 xl = 0.0, yl = 0.0, cxl = 0.0, cyl = 0.0, xh = 0.0, yh = 0.0, cxh = 0.0, cyh = 0.0;
  point_and_centre(EV, lo, xl, yl, cxl, cyl);
  point_and_centre(EV, hi, xh, yh, cxh, cyh);
  flag = 0;
  if (PLN_SAME_POINT(lx, ly, xl, yl, kFootTol, kFootTol) == 1) {
    sp = lo;
    return;
  }
  if (PLN_SAME_POINT(lx, ly, xh, yh, kFootTol, kFootTol) == 1) {
    sp = hi;
    return;
  }
  const i32 at_lo = detail::side_of(cxl, cyl, xl, yl, lx, ly, kFootTol);
  if (at_lo == 2) {
    sp = lo;
    return;
  }
  if (at_lo == 1) {  // behind the normal at lo
    flag = 1;
    return;
  }
  const i32 at_hi = detail::side_of(cxh, cyh, xh, yh, lx, ly, kFootTol);
  if (at_hi == 2) {
    sp = hi;
    return;
  }
  if (at_hi == 0) {  // ahead of the normal at hi
    flag = 1;
    return;
  }
  f64 half = (hi - lo) / 2.0;
  f64 m = lo + half;
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    const i32 side = side_from_centre(EV, m, lx, ly, kFootTol);
    if (side == 2) break;
    half = half / 2.0;
    const f64 next = side == 1 ? m - half : m + half;
    if (next == m) break;
    m = next;
  }
  sp = m;
}

void CLO_FOOT_STATION(const f64* EV, f64 px, f64 py, f64& sp, i32& flag) {
  f64 lx = 0.0, ly = 0.0;
  detail::to_local(EV, px, py, lx, ly);
  const f64 s7 = detail::slot(EV, ev::kOffsetStationLs);
  const f64 step = (detail::slot(EV, ev::kOffsetStationLe) - s7) / kSpans;
  f64 a = s7;
  for (i32 i = 1; i <= kSpans; ++i) {
    const f64 b = a + step;
    i32 f = 1;
    f64 s = 0.0;
    CLO_FOOT_IN_SPAN(EV, a, b, lx, ly, s, f);
    if (f == 0) {
      sp = s;
      flag = 0;
      return;
    }
    a = b;
  }
  flag = 1;
}

void CLO_PROJECT_SCAN(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly, f64& a,
                      f64& b, i32& code, f64& x, f64& y) {
  code = 0;
  a = lo;
  b = hi;
  const i32 side0 = side_to_centre(EV, a, lx, ly, tol, x, y);
  if (side0 == 2) {
    code = 1;
    return;
  }
  // The range holds about ten steps; a step too small to move a station
  // ends the scan as well.
  while (std::fabs(a - hi) >= tol) {
    const f64 next = a + step;
    b = hi < next ? hi : next;
    if (!(b > a)) break;
    const i32 side = side_to_centre(EV, b, lx, ly, tol, x, y);
    if (side == 2) {
      code = 2;
      return;
    }
    if (side != side0) return;  // code 0, bracket [a, b]
    a = b;
  }
  code = 3;
}

void CLO_PROJECT_REFINE(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, f64& x, f64& y) {
  f64 half = (b - a) / 2.0;
  f64 m = a + half;
  const i32 side0 = side_to_centre(EV, a, lx, ly, tol, x, y);
  if (side0 == 2) return;
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    const i32 side = side_to_centre(EV, m, lx, ly, tol, x, y);
    if (side == 2) return;
    half = half / 2.0;
    if (!(half >= tol)) return;
    const f64 next = side == side0 ? m + half : m - half;
    if (next == m) return;
    m = next;
  }
}

void CLO_PROJECT(const f64* EV, f64 lx, f64 ly, f64* F, i32& n, f64 tol) {
  const Mat<f64> feet(F, 2, kMaxFeet);
  f64 lo = detail::slot(EV, ev::kOffsetStationLs);
  const f64 hi = detail::slot(EV, ev::kOffsetStationLe);
  const f64 step = (hi - lo) / kSpans;
  n = 0;
  for (i32 round = 0; round < kMaxFeet; ++round) {
    f64 a = 0.0, b = 0.0, x = 0.0, y = 0.0;
    i32 code = 3;
    CLO_PROJECT_SCAN(EV, lo, hi, tol, step, lx, ly, a, b, code, x, y);
    if (code == 3) return;
    if (code == 0) CLO_PROJECT_REFINE(EV, a, b, tol, lx, ly, x, y);
    n = n + 1;
    feet(1, n) = x;
    feet(2, n) = y;
    if (!(b + step <= hi)) return;
    lo = b + step;
  }
}

i32 detail::station_of_point(const f64* EV, f64 /*R1*/, f64 /*R2*/, f64 px, f64 py, f64& s) {
  f64 sp = 0.0;
  i32 flag = 1;
  CLO_FOOT_STATION(EV, px, py, sp, flag);
  if (flag == 1) return 1;
  // The element's own direction along the clothoid, as the evaluator set
  // it: comparing the radii cannot tell it for equal ones (a straight).
  s = static_cast<i32>(0.5 + slot(EV, ev::kOrientation)) == 2 ? slot(EV, ev::kOffsetStationLe) - sp
                                                              : sp - slot(EV, ev::kOffsetStationLs);
  return 0;
}

i32 detail::feet_of_point(const f64* EV, f64 px, f64 py, f64* F) {
  f64 lx = 0.0, ly = 0.0;
  to_local(EV, px, py, lx, ly);
  f64 local[2 * kMaxFeet] = {};
  i32 n = 0;
  CLO_PROJECT(EV, lx, ly, local, n, kFeetTol);
  const Mat<const f64> from(local, 2, kMaxFeet);
  const Mat<f64> to(F, 2, kMaxFeet);
  for (i32 i = 1; i <= n; ++i) to_global(EV, from(1, i), from(2, i), to(1, i), to(2, i));
  return n;
}

void detail::nearest_point(const f64* EV, f64 px, f64 py, f64& x, f64& y) {
  f64 lx = 0.0, ly = 0.0;
  to_local(EV, px, py, lx, ly);
  f64 local[2 * kMaxFeet] = {};
  i32 n = 0;
  CLO_PROJECT(EV, lx, ly, local, n, kNearestTol);
  // Candidates in order: the two ends, then the feet; only a strictly
  // nearer one replaces the one held.
  f64 bx = 0.0, by = 0.0;
  offset_point(EV, slot(EV, ev::kOffsetStationLs), bx, by);
  f64 best = PLN_DIST2(bx, by, lx, ly);
  f64 cx = 0.0, cy = 0.0;
  offset_point(EV, slot(EV, ev::kOffsetStationLe), cx, cy);
  auto consider = [&](f64 qx, f64 qy) {
    const f64 d = PLN_DIST2(qx, qy, lx, ly);
    if (d < best) {
      best = d;
      bx = qx;
      by = qy;
    }
  };
  consider(cx, cy);
  const Mat<const f64> feet(local, 2, kMaxFeet);
  for (i32 i = 1; i <= n; ++i) consider(feet(1, i), feet(2, i));
  to_global(EV, bx, by, x, y);
}

i32 CLO_STATION_OF_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px, f64 py,
                         f64& s) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return 2;
  if (e.offset_too_far()) return 3;
  return detail::station_of_point(e.s, R1, R2, px, py, s);
}

i32 CLO_NEAREST_TO(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px, f64 py,
                   f64* F) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return -1;
  if (e.offset_too_far()) return -2;
  return detail::feet_of_point(e.s, px, py, F);
}

i32 CLO_NEAREST_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px, f64 py,
                      f64& x, f64& y) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return -1;
  if (e.offset_too_far()) return -2;
  detail::nearest_point(e.s, px, py, x, y);
  return 0;
}

}  // namespace tarvik
