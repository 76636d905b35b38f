// Picks and tests shared by the editing operations of a section network.
#include "sections/edit/picks.hpp"

#include <cmath>

#include "planar/planar.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

namespace {
// Looks up points and edges by position in 1-based tables, and tests a new segment against the
// borehole columns. The lookups scan in table order and return the first match's number, with 0
// for none. An edge entry may carry a minus sign as a mark, so its absolute value is taken before
// it indexes a point.
i32 magnitude(i32 v) { return v < 0 ? -v : v; }
}  // namespace

i32 EDT_LAST_BOREHOLE_POINT(const i32* btab, i32 nb) {
  if (nb < 1) return 0;
  return Mat<const i32>(btab, 3, nb)(3, nb);
}

i32 EDT_LE_TOL(f64 a, f64 b, f64 tol) { return (a < b || PLN_EQ_TOL(a, b, tol)) ? 1 : 0; }

i32 EDT_FIND_POINT(const f64* pts, i32 ld, i32 ix, i32 iy, i32 count, f64 x, f64 y, f64 tol) {
  const PointView<const f64> p(pts, ld, ix, iy);
  for (i32 i = 1; i <= count; ++i)
    if (PLN_SAME_POINT(p.x(i), p.y(i), x, y, tol, tol)) return i;
  return 0;
}

i32 EDT_EDGE_THROUGH_POINT(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* edges, i32 ecount,
                           f64 x, f64 y, f64& fx, f64& fy, f64 tol) {
  const PointView<const f64> p(pts, ld, ix, iy);
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  for (i32 k = 1; k <= ecount; ++k) {
    const i32 a = magnitude(e(1, k)), b = magnitude(e(2, k));
    f64 gx = 0.0, gy = 0.0;
    // Code 3: the foot lies within tol of the line, inside the edge's box and
    // at neither end.
    if (OVL_FOOT_IN_SEG(p.x(a), p.y(a), p.x(b), p.y(b), x, y, tol, kEditRatio, gx, gy) != 3)
      continue;
    if (PLN_DIST(x, y, gx, gy) > tol) continue;
    fx = gx;
    fy = gy;
    // The first hit wins, not the nearest: with tol 0.1, an edge 0.09 away hides a later one 0.02
    // away.
    return k;
  }
  return 0;
}

i32 EDT_SEG_CODE(const f64* pts, f64 sx, f64 sy, f64 ex, f64 ey, i32 a, i32 b, f64 tol) {
  // No point count is passed, so a and b must already be valid point numbers.
  const Mat<const f64> p(pts, 2, kUnknownCount);
  a = magnitude(a);
  b = magnitude(b);
  f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0, x = 0, y = 0;
  PLN_LINE_KB(sx, sy, ex, ey, k1, b1);
  PLN_LINE_KB(p(1, a), p(2, a), p(1, b), p(2, b), k2, b2);
  i32 code = 0;
  OVL_SEG_SEG(sx, sy, ex, ey, k1, b1, p(1, a), p(2, a), p(1, b), p(2, b), k2, b2, tol, code, x, y);
  return code;
}

void EDT_LINE_CROSSES_COLUMN(const f64* pts, const i32* btab, i32 nb, f64 sx, f64 sy, f64 ex,
                             f64 ey, i32& result, f64 tol) {
  const Mat<const i32> t(btab, 3, nb < 0 ? 0 : nb);
  result = 0;
  for (i32 r = 1; r <= nb; ++r) {
    // The column is taken as one straight segment from the row's first to its last point; points
    // between are not looked at.
    const i32 code = EDT_SEG_CODE(pts, sx, sy, ex, ey, t(2, r), t(3, r), tol);
    // 10 is a proper crossing, -1 an overlap along the line; other codes go on to the next row.
    if (code == -1 || code == 10) {
      result = 1;
      return;
    }
  }
}

}  // namespace tarvik
