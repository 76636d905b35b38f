// The triangle that holds a point, or the nearest border triangle, by a scan
// of the table.
#include "tin/query/nearest_border.hpp"

#include <cstdint>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Rounded to single precision before widening, so it differs slightly from the double 0.0001.
// TIN_POINT_IN_TRI doubles it again for its own tests.
constexpr f64 kPickTol = f32(0.0001f);

}  // namespace

// Only an entry of exactly 0 makes t a border triangle. t must be live, since its vertex numbers
// are used directly as columns of PT.
void TIN_BORDER_TRI_DISTANCE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                             i32 t, f64 px, f64 py, f64& d, i32& ok) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  ok = 0;
  if (nb(1, t) != 0 && nb(2, t) != 0 && nb(3, t) != 0) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
  const f64 cx = (P(IX, a) + P(IX, b) + P(IX, c)) / 3.0;
  const f64 cy = (P(IY, a) + P(IY, b) + P(IY, c)) / 3.0;
  d = PLN_DIST(px, py, cx, cy);
  ok = 1;
}

i32 TIN_NEAREST_TRIANGLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT,
                         f64 px, f64 py) {
  if (NT <= 0) return 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, NT);
  i32 best = 0;
  f64 dbest = kEmptyMin;
  for (i32 t = 1; t <= NT; ++t) {
    // A negative first entry marks a deleted triangle and cannot serve as a column of PT.
    if (t3(1, t) < 0) continue;
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    const f64 x1 = P(IX, a), y1 = P(IY, a), x2 = P(IX, b), y2 = P(IY, b);
    const f64 x3 = P(IX, c), y3 = P(IY, c);
    if (PLN_SAME_POINT(px, py, x1, y1, kPickTol, kPickTol) ||
        PLN_SAME_POINT(px, py, x2, y2, kPickTol, kPickTol) ||
        PLN_SAME_POINT(px, py, x3, y3, kPickTol, kPickTol) ||
        TIN_POINT_IN_TRI(x1, y1, x2, y2, x3, y3, px, py, kPickTol) != 0)
      return t;
    f64 d = 0.0;
    i32 ok = 0;
    TIN_BORDER_TRI_DISTANCE(PT, LD, IX, IY, T, NB, t, px, py, d, ok);
    // The strict comparison keeps the lower-numbered triangle when two centroids are equally far.
    if (ok == 1 && d < dbest) {
      best = t;
      dbest = d;
    }
  }
  // The sign tells a miss from a hit: -7 means P is in no triangle and border triangle 7 is
  // nearest, 0 that no border triangle was found.
  return -best;
}

}  // namespace tarvik
