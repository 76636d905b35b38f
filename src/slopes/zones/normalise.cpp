// Normalisation of tiny slope-zone input and its undoing.
#include "slopes/zones/normalise.hpp"

#include <algorithm>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// The least (sign 1) or greatest (sign -1) value of one row over points
// 1..n, values below kZoneNoValue skipped; start is returned when none counts.
f64 column_extreme(const f64* P, i32 ld, i32 n, i32 row, f64 sign, f64 start) {
  f64 best = start;
  if (n <= 0) return best;
  const Mat<const f64> p(P, ld, n);
  for (i32 i = 1; i <= n; ++i) {
    const f64 v = p(row, i);
    if (!(v >= kZoneNoValue)) continue;
    if (sign * v < sign * best) best = v;
  }
  return best;
}
}  // namespace

f64 SZN_COLUMN_MIN(const f64* P, i32 ld, i32 n, i32 row) {
  return column_extreme(P, ld, n, row, 1.0, kEmptyMin);
}

f64 SZN_COLUMN_MAX(const f64* P, i32 ld, i32 n, i32 row) {
  return column_extreme(P, ld, n, row, -1.0, kEmptyMax);
}

void SZN_NORMALISE(f64* P, i32 ld, i32 ix, i32 iy, i32 n, f64& x0, f64& y0, f64& k) {
  x0 = SZN_COLUMN_MIN(P, ld, n, ix);
  f64 x1 = SZN_COLUMN_MAX(P, ld, n, ix);
  y0 = SZN_COLUMN_MIN(P, ld, n, iy);
  f64 y1 = SZN_COLUMN_MAX(P, ld, n, iy);
  // A line without one valued coordinate has no box: the identity.
  if (x1 < x0 || y1 < y0) {
    x0 = 0.0;
    y0 = 0.0;
    k = 1.0;
    return;
  }
  if (PLN_EQ_TOL(x1 - x0, 0.0, kZoneFlatTol) == 1) x1 = x0 + kZoneFlatRange;
  if (PLN_EQ_TOL(y1 - y0, 0.0, kZoneFlatTol) == 1) y1 = y0 + kZoneFlatRange;
  k = std::min(kZoneScaleTarget / (x1 - x0), kZoneScaleTarget / (y1 - y0));
  SZN_NORMALISE_APPLY(P, ld, ix, iy, n, x0, y0, k);
}

void SZN_NORMALISE_APPLY(f64* P, i32 ld, i32 ix, i32 iy, i32 n, f64 x0, f64 y0, f64 k) {
  if (n <= 0) return;
  const PointView<f64> p(P, ld, ix, iy, 0, n);
  for (i32 i = 1; i <= n; ++i) {
    if (!(p.x(i) >= kZoneNoValue) || !(p.y(i) >= kZoneNoValue)) continue;
    p.x(i) = (p.x(i) - x0) * k;
    p.y(i) = (p.y(i) - y0) * k;
  }
}

void SZN_DENORMALISE(f64* P, i32 ld, i32 ix, i32 iy, i32 n, f64 x0, f64 y0, f64 k) {
  if (n <= 0) return;
  const PointView<f64> p(P, ld, ix, iy, 0, n);
  for (i32 i = 1; i <= n; ++i) {
    if (!(p.x(i) >= kZoneNoValue) || !(p.y(i) >= kZoneNoValue)) continue;
    p.x(i) = p.x(i) / k + x0;
    p.y(i) = p.y(i) / k + y0;
  }
}

}  // namespace tarvik
