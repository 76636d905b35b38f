// Three-point element lists: the length of an element list, the circle and
// arc length of an arc through three points, the bulge of an arc about a
// centre, and where an arc meets a point or a segment.
#include "route/stationing/three_point.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kCollinearArea = f32(0.001f);  // |signed area| below this: three points on a line
constexpr f64 kSameEnds = f32(0.001f);       // arc ends this close per axis: no arc

// The -1e9 / 1e9 slots CIR_X_LINE_IN_SEG leaves where it finds no point.
bool is_slot_marker(f64 x, f64 y) {
  return (x == -1e9 && y == -1e9) || (x == 1e9 && y == 1e9);
}

}  // namespace

void RTE_ARC_3PT_LENGTH(f64 x1, f64 y1, f64 xm, f64 ym, f64 x2, f64 y2, f64& cx, f64& cy, f64& R,
                        f64& len, f64 NULLV) {
  // Relative to P1: the bisector lines of the circle fit carry no
  // national-grid intercepts.
  const f64 mx = xm - x1, my = ym - y1, ex = x2 - x1, ey = y2 - y1;
  const f64 a = PLN_TRI_AREA(0.0, 0.0, mx, my, ex, ey);
  f64 ccx = 0.0, ccy = 0.0, r = NULLV;
  if (!PLN_EQ_TOL(a, 0.0, kCollinearArea)) SPL_CIRCLE_3PT(0.0, 0.0, mx, my, ex, ey, ccx, ccy, r, NULLV);
  // The circle fit answers the centre (0, 0), which is P1 itself and no
  // centre of a circle through P1, when its bisectors do not meet.
  if (PLN_EQ_TOL(a, 0.0, kCollinearArea) || (ccx == 0.0 && ccy == 0.0)) {
    R = NULLV;
    len = PLN_DIST(x1, y1, x2, y2);
    cx = NULLV;
    cy = NULLV;
    return;
  }
  R = a > 0.0 ? -r : r;
  len = CIR_ARC_LENGTH_CHORD(R, 0.0, 0.0, ex, ey);
  // The shorter arc over the chord is the arc through M unless M and the
  // centre lie on one side of the chord: then the arc is the rest of the
  // circle (at half a circle both measures agree).
  const f64 c = PLN_TRI_AREA(0.0, 0.0, ccx, ccy, ex, ey);
  if ((a > 0.0 && c > 0.0) || (a < 0.0 && c < 0.0)) len = kTwoPi * std::fabs(R) - len;
  cx = ccx + x1;
  cy = ccy + y1;
}

f64 RTE_ELEMENTS_LENGTH(const f64* E, const i32* KIND, i32 N, f64 NULLV) {
  f64 total = 0.0;
  if (N <= 0) return total;
  const Mat<const f64> e(E, 6, N);
  const Vec<const i32> kind(KIND, N);
  for (i32 k = 1; k <= N; ++k) {
    const f64 x1 = e(1, k), y1 = e(2, k), x2 = e(3, k), y2 = e(4, k), x3 = e(5, k), y3 = e(6, k);
    switch (kind(k)) {
      case 1:
        total += PLN_DIST(x1, y1, x2, y2);
        break;
      case 2: {
        f64 cx = 0.0, cy = 0.0, R = 0.0, len = 0.0;
        RTE_ARC_3PT_LENGTH(x1, y1, x3, y3, x2, y2, cx, cy, R, len, NULLV);
        total += len;
        break;
      }
      case 3: {
        // Fitted relative to P1; the length does not move.
        f64 rec[7] = {};
        if (CLO_FIT_3PT(0.0, 0.0, x2 - x1, y2 - y1, x3 - x1, y3 - y1, rec[0], rec[1], rec[2],
                        rec[3], rec[4], rec[5], rec[6]) == 0)
          total += rec[2];
        break;
      }
      default:
        break;
    }
  }
  return total;
}

void PCH_ARC_BULGE(f64 cx, f64 cy, f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64& bulge) {
  if (PLN_SAME_POINT(x1, y1, x2, y2, kSameEnds, kSameEnds)) {
    bulge = 0.0;
    return;
  }
  if (R >= 0.0) {
    bulge = std::tan(PLN_LINES_ANGLE(cx, cy, x1, y1, x2, y2) / 4.0);
  } else {
    bulge = -std::tan(PLN_LINES_ANGLE(cx, cy, x2, y2, x1, y1) / 4.0);
  }
}

i32 GPR_ARC_INTERIOR_TEST(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye, f64 px, f64 py,
                          f64 TOL) {
  if (PLN_SAME_POINT(px, py, xs, ys, TOL, TOL)) return 1;
  if (PLN_SAME_POINT(px, py, xe, ye, TOL, TOL)) return 2;
  if (PLN_SAME_POINT(xs, ys, xe, ye, TOL, TOL)) return 0;
  // The sector's two radial lines in slope form, relative to the centre.
  const f64 sx = xs - cx, sy = ys - cy, ex = xe - cx, ey = ye - cy;
  f64 ka = 0.0, ba = 0.0, kb = 0.0, bb = 0.0;
  PLN_LINE_KB(ex, ey, 0.0, 0.0, ka, ba);
  PLN_LINE_KB(sx, sy, 0.0, 0.0, kb, bb);
  return CIR_ARC_CONTAINS(ex, ey, 0.0, 0.0, sx, sy, ka, ba, kb, bb, px - cx, py - cy, TOL) == 1 ? 3
                                                                                              : 0;
}

void GPR_CIRCLE_SEG_CROSS(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye, f64 xa, f64 ya, f64 xb,
                          f64 yb, f64 TOL, i32& n, f64& x1, f64& y1, f64& x2, f64& y2) {
  n = 0;
  // Relative to the centre; the points found are moved back.
  const f64 sx = xs - cx, sy = ys - cy, ex = xe - cx, ey = ye - cy;
  const f64 r = PLN_DIST(0.0, 0.0, sx, sy);
  f64 ux = 0.0, uy = 0.0, vx = 0.0, vy = 0.0;
  i32 m = 0;
  CIR_X_LINE_IN_SEG(0.0, 0.0, r, xa - cx, ya - cy, xb - cx, yb - cy, ux, uy, vx, vy, m, TOL);
  const auto place = [&] {
    x1 = is_slot_marker(ux, uy) ? ux : ux + cx;
    y1 = is_slot_marker(ux, uy) ? uy : uy + cy;
    x2 = is_slot_marker(vx, vy) ? vx : vx + cx;
    y2 = is_slot_marker(vx, vy) ? vy : vy + cy;
  };
  if (m == 0) {
    place();
    return;
  }
  if (GPR_ARC_INTERIOR_TEST(0.0, 0.0, sx, sy, ex, ey, ux, uy, TOL) == 3) n = 1;
  if (m == 1 || PLN_SAME_POINT(ux, uy, vx, vy, TOL, TOL)) {
    place();
    return;
  }
  if (GPR_ARC_INTERIOR_TEST(0.0, 0.0, sx, sy, ex, ey, vx, vy, TOL) == 3) {
    if (n == 1) {
      n = 2;
    } else {
      n = 1;
      ux = vx;
      uy = vy;
    }
  }
  place();
}

}  // namespace tarvik
