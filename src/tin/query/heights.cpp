// Heights on a TIN and the triangle that holds a point: on a known triangle,
// by a linear search with a fixed tolerance, and by a search that falls back
// to the triangle with the nearest centroid. Plus small triangle helpers.
#include "tin/query/heights.hpp"

#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// Point tolerance of the height query by linear search.
constexpr f64 kLinearSearchTol = f32(1e-5f);  // 9.999999747378752e-06
// Point tolerance of the located height query.
constexpr f64 kLocateTol = f32(0.0001f);
// Start value of the nearest-centroid search (plain distance).
constexpr f64 kFarAway = 1e9;
}  // namespace

f64 TIN_TRI_PLANE_Z(const i32* T, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x, f64 y,
                    i32 t) {
  if (t < 1) return kNoValue;
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const i32 a = tt(1, t);
  const i32 b = tt(2, t);
  const i32 c = tt(3, t);
  return PLN_TRI_PLANE_Z(pt(IX, a), pt(IY, a), pt(IZ, a), pt(IX, b), pt(IY, b), pt(IZ, b),
                         pt(IX, c), pt(IY, c), pt(IZ, c), x, y);
}

i32 UT_FIND_TRIANGLE_LINEAR(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x,
                            f64 y, f64 tol) {
  if (NT <= 0) return 0;
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = tt(1, t);
    const i32 b = tt(2, t);
    const i32 c = tt(3, t);
    // A deleted (or otherwise marked) column names no points: skipped.
    if (a < 1 || b < 1 || c < 1) continue;
    if (TIN_POINT_IN_TRI(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c), pt(IY, c), x, y,
                         tol) != 0) {
      return t;
    }
  }
  return 0;
}

f64 UT_Z_FROM_TRIANGLES(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x,
                        f64 y) {
  const i32 t = UT_FIND_TRIANGLE_LINEAR(T, NT, PT, LD, IX, IY, x, y, kLinearSearchTol);
  if (t == 0) return kNoValue;
  return TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, t);
}

i32 TIN_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y) {
  if (NT <= 0) return 0;
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const f64 w = kLocateTol;
  f64 best = kFarAway;
  i32 nearest = 0;
  for (i32 t = 1; t <= NT; ++t) {
    if (tt(1, t) < 0) continue;
    const i32 a = tt(1, t);
    const i32 b = tt(2, t);
    const i32 c = tt(3, t);
    const f64 x1 = pt(IX, a), y1 = pt(IY, a);
    const f64 x2 = pt(IX, b), y2 = pt(IY, b);
    const f64 x3 = pt(IX, c), y3 = pt(IY, c);
    if (PLN_SAME_POINT(x, y, x1, y1, w, w) || PLN_SAME_POINT(x, y, x2, y2, w, w) ||
        PLN_SAME_POINT(x, y, x3, y3, w, w) ||
        TIN_POINT_IN_TRI(x1, y1, x2, y2, x3, y3, x, y, w) != 0) {
      return t;
    }
    const f64 d = PLN_DIST(x, y, (x1 + x2 + x3) / 3.0, (y1 + y2 + y3) / 3.0);
    if (d < best) {
      nearest = t;
      best = d;
    }
  }
  return -nearest;
}

f64 TIN_Z_AT(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x, f64 y,
             i32& t) {
  t = TIN_LOCATE(PT, LD, IX, IY, T, NT, x, y);
  return TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, std::abs(t));
}

i32 TIN_TEST_POINT_IN_TRIANGLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t, f64 x,
                               f64 y, f64 tol) {
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const i32 a = tt(1, t);
  const i32 b = tt(2, t);
  const i32 c = tt(3, t);
  return TIN_POINT_IN_TRI_EXACT(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c), pt(IY, c), x,
                                y, tol);
}

void TIN_TRIANGLE_RING(const i32* T, i32 t, i32* ring, i32& n) {
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Vec<i32> r(ring, 4);
  r(1) = tt(1, t);
  r(2) = tt(2, t);
  r(3) = tt(3, t);
  r(4) = tt(1, t);
  n = 4;
}

f64 PLN_TRI_AREA_XY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3) {
  // Offsets from vertex 1 keep the products small for survey coordinates.
  const f64 X2 = x2 - x1;
  const f64 X3 = x3 - x1;
  const f64 Y2 = y2 - y1;
  const f64 Y3 = y3 - y1;
  return ((0.0 - X2) * Y2 + (X2 - X3) * (Y2 + Y3) + X3 * Y3) * 0.5;
}

}  // namespace tarvik
