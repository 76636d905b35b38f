// The station band of a route that holds a point.
#include "tin/query/station_bands.hpp"

#include <algorithm>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr i32 kWindow = 5;          // records searched around the nearest segment
constexpr f64 kNormalLength = 100;  // length of the normals drawn for the side tests
constexpr f64 kReach = 100;         // a segment counts when nearer than 10 d (squared)
}  // namespace

i32 UT_DISTANCE_TO_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 a, f64 b, f64 c, f64 px, f64 py,
                           f64& h, i32& flag, f64 tol) {
  PLN_DIST_TO_ABC(a, b, c, px, py, h);
  f64 fx = px, fy = py;  // kept for a segment of no length, which has no foot
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  const i32 r = PLN_BBOX_TEST(x1, y1, x2, y2, fx, fy, tol);
  flag = r == 2 ? 3 : r == 3 ? 1 : r == 4 ? 2 : 0;
  return r;
}

void UT_NEAREST_STATION_SEGMENT(const f64* R, i32 n, f64 x, f64 y, f64 d, f64 tol, i32 w,
                                i32& first, i32& last, i32& pos) {
  pos = 0;
  first = 0;
  last = 0;
  if (n < 1) return;
  const Mat<const f64> r(R, 8, static_cast<i64>(n) + 1);
  const f64 dd = d * d;
  f64 best = kReach * dd;  // squared, as every distance compared with it
  for (i32 i = 1; i <= n; ++i) {
    const f64 x1 = r(1, i), y1 = r(2, i), x2 = r(1, i + 1), y2 = r(2, i + 1);
    if (PLN_DIST2(x1, y1, x2, y2) > dd) {
      f64 a = 0.0, b = 0.0, c = 0.0, h = 0.0;
      i32 flag = 0;
      PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
      UT_DISTANCE_TO_SEGMENT(x1, y1, x2, y2, a, b, c, x, y, h, flag, tol);
      if (flag != 0 && h * h < best) {
        pos = i;
        best = h * h;
      }
    } else {
      const f64 q = PLN_DIST2(x, y, x1, y1);
      if (q < best) {
        pos = i;
        best = q;
      }
    }
  }
  const i64 lo = static_cast<i64>(pos) - w / 2 - 1;
  const i64 hi = static_cast<i64>(pos) + w / 2 + 1;
  first = static_cast<i32>(std::max<i64>(lo, 1));
  last = hi < n ? static_cast<i32>(hi) : n + 1;
}

void UT_FIND_STATION_BAND(const f64* R, f64 x, f64 y, f64 tol, i32 first, i32 last, i32& k) {
  k = 0;
  if (first < 1 || last < first) return;
  const Mat<const f64> r(R, 8, last);
  // P against the normal at (px, py) to the direction (dx, dy).
  auto side = [&](f64 px, f64 py, f64 dx, f64 dy) {
    f64 nx = px, ny = py;
    PLN_OFFSET_LEFT(px, py, px + dx, py + dy, kNormalLength, nx, ny);
    f64 kk = 0.0, bb = 0.0;
    PLN_LINE_KB(px, py, nx, ny, kk, bb);
    return PLN_SIDE_OF_SEG(px, py, nx, ny, kk, bb, x, y, tol);
  };
  for (i32 i = first; i <= last; ++i) {
    const i32 sa = side(r(1, i), r(2, i), r(3, i), r(4, i));
    const i32 sb = side(r(5, i), r(6, i), r(7, i), r(8, i));
    if (sa == 2 || sb == 2 || (sa == 0 && sb == 1)) {
      k = i;
      return;
    }
  }
}

i32 UT_LOCATE_IN_STATION_BANDS(const f64* R, i32 n, f64 x, f64 y, f64 d, f64 tol) {
  i32 first = 0, last = 0, pos = 0, k = 0;
  UT_NEAREST_STATION_SEGMENT(R, n, x, y, d, tol, kWindow, first, last, pos);
  if (pos != 0) UT_FIND_STATION_BAND(R, x, y, tol, first, last, k);
  return k;
}

}  // namespace tarvik
