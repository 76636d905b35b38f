// Circles tangent to a line and a circle with a given arc length L between
// their touching points.
//
// In the local frame (the line on the x axis) the solutions fall into
// families by how they touch the circle and on which side of the line they
// lie; each family's touching points on the line fill a known stretch,
// which its branches bisect (line_arc_search.cpp). Only the solutions left
// of the circle's centre are searched: each one off the vertical through the
// centre gets its mirror image there. A branch that closes without meeting
// L leaves a circle whose arc differs from L; such circles are not
// delivered.
#include "alignment/tangent/line_circle/line_arc.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/tangent/line_circle/line_arc_search.hpp"
#include "alignment/tangent/records.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kAcceptFloor = kTol1e3f;  // an arc within this of L (or tol) is a solution

using Branch = void (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64&, f64&,
                        f64&, f64&, f64&, f64&, f64&, f64);

struct Case {
  f64 L, cx, cy, r, x1, y1, x2, y2;
  f64* records;
  i32& n;
  i32 capacity;
  f64 tol;
  i32& full;

  // Runs the branch and appends its circle when it is one: a positive
  // radius and the arc L, clockwise from the point on the line (line_first)
  // or from the point on the circle. The branch gets the line (x1, y1) ->
  // (x2, y2) given; false when the list was full.
  bool run(Branch fn, bool line_first, f64 ax1, f64 ay1, f64 ax2, f64 ay2) {
    f64 ox = 0.0, oy = 0.0, R = -1.0, lx = 0.0, ly = 0.0, mx = 0.0, my = 0.0;
    fn(L, cx, cy, r, 0.0, 0.0, 0.0, 0.0, ax1, ay1, ax2, ay2, ox, oy, R, lx, ly, mx, my, tol);
    if (!(R > 0.0)) return true;
    TcRec rec;
    rec.cx = ox;
    rec.cy = oy;
    rec.R = R;
    rec.t1x = line_first ? lx : mx;
    rec.t1y = line_first ? ly : my;
    rec.t2x = line_first ? mx : lx;
    rec.t2y = line_first ? my : ly;
    const f64 a = TCC_ARC_LENGTH(ox, oy, R, rec.t1x, rec.t1y, rec.t2x, rec.t2y);
    if (!(std::fabs(a - L) < std::max(tol, kAcceptFloor))) return true;
    if (n >= capacity) {
      full = 1;
      return false;
    }
    ++n;
    detail::store_rec(records, n, capacity, rec);
    return true;
  }
  bool pair(Branch cw, Branch ccw) {
    return run(cw, true, x1, y1, x2, y2) && run(ccw, false, x1, y1, x2, y2);
  }
};

}  // namespace

void TLC_LOCAL_FRAME(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64& lx1, f64& ly1, f64& lx2,
                     f64& ly2, f64& lcx, f64& lcy, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                     f64& b3, i32& mirrored) {
  f64 ex = 1.0, ey = 0.0, len = 0.0;
  PLN_UNIT_DIR(x1, y1, x2, y2, ex, ey, len);
  const f64 dx = cx - x1, dy = cy - y1;
  lcx = dx * ex + dy * ey;
  lcy = dy * ex - dx * ey;
  lx1 = 0.0;
  ly1 = 0.0;
  lx2 = len;
  ly2 = 0.0;
  a1 = ex;
  a2 = 0.0 - ey;
  a3 = x1;
  b1 = ey;
  b2 = ex;
  b3 = y1;
  mirrored = 0;
}

void TLC_ARC_APART_CASES(f64 L, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64* records,
                         i32& n, i32 capacity, f64 tol, i32& full) {
  if (0.5 * (cy - r) * kPi > L) return;
  Case c{L, cx, cy, r, x1, y1, x2, y2, records, n, capacity, tol, full};
  c.pair(TLC_ARC_SEARCH_A, TLC_ARC_SEARCH_B);
}

void TLC_ARC_APART_CASES_B(f64 L, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                           f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  if ((std::fabs(cy - y1) - r) * 0.5 * kPi > L) return;
  Case c{L, cx, cy, r, x1, y1, x2, y2, records, n, capacity, tol, full};
  c.pair(TLC_ARC_SEARCH_C, TLC_ARC_SEARCH_D);
}

void TLC_ARC_TOUCH_CASES(f64 L, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64* records,
                         i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{L, cx, cy, r, x1, y1, x2, y2, records, n, capacity, tol, full};
  c.pair(TLC_ARC_SEARCH_E, TLC_ARC_SEARCH_F);
}

void TLC_ARC_CUT_CASES(f64 L, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64* records,
                       i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{L, cx, cy, r, x1, y1, x2, y2, records, n, capacity, tol, full};
  f64 a = 0.0, b = 0.0, l = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, l);
  f64 p1x = cx - r, p1y = cy, p2x = cx + r, p2y = cy;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, r, a, b, l, p1x, p1y, p2x, p2y, code);
  const bool first_left = p1x <= p2x;
  const f64 xlx = first_left ? p1x : p2x, xly = first_left ? p1y : p2y;
  const f64 xrx = first_left ? p2x : p1x, xry = first_left ? p2y : p1y;
  if (!c.pair(TLC_ARC_SEARCH_E, TLC_ARC_SEARCH_F)) return;
  if (L <= ((cy + r) - y1) * 0.5 * kPi) {
    if (!c.run(TLC_ARC_SEARCH_G, true, xlx, xly, xrx, xry) ||
        !c.run(TLC_ARC_SEARCH_H, false, xlx, xly, xrx, xry)) {
      return;
    }
  }
  if (!c.pair(TLC_ARC_SEARCH_I, TLC_ARC_SEARCH_J)) return;
  if (((y1 - cy) + r) * 0.5 * kPi < L) return;
  if (!c.run(TLC_ARC_SEARCH_K, true, xlx, xly, xrx, xry)) return;
  c.run(TLC_ARC_SEARCH_L, false, xlx, xly, xrx, xry);
}

i32 TLC_BY_ARC_LENGTH(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 L, f64* records,
                      i32& n, i32 capacity, f64 tol) {
  n = 0;
  if (!(PLN_DIST(x1, y1, x2, y2) > kLineMinLength)) return 0;  // no line
  const i32 relation = PLN_CIRCLE_VS_LINE(cx, cy, cr, x1, y1, x2, y2, tol);
  f64 lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, lcx = 0, lcy = 0;
  f64 a1 = 1, a2 = 0, a3 = 0, b1 = 0, b2 = 1, b3 = 0;
  i32 mirrored = 0;
  TLC_LOCAL_FRAME(x1, y1, x2, y2, cx, cy, lx1, ly1, lx2, ly2, lcx, lcy, a1, a2, a3, b1, b2, b3,
                  mirrored);
  i32 full = 0;
  auto run = [&](auto worker) {
    worker(L, lcx, lcy, cr, lx1, ly1, lx2, ly2, records, n, capacity, tol, full);
    return full == 1;
  };
  switch (relation) {
    case 0:
      if (run(TLC_ARC_APART_CASES) || run(TLC_ARC_APART_CASES_B)) return 1;
      break;
    case 2:
      if (run(TLC_ARC_TOUCH_CASES)) return 1;
      break;
    default:
      if (run(TLC_ARC_CUT_CASES)) return 1;
      break;
  }
  if (capacity < 2 * n) return 1;
  // Mirror images in the vertical through the centre, after all the found
  // ones; the touching points change places so that the arc still runs
  // clockwise from the first to the second.
  const i32 found = n;
  for (i32 j = 1; j <= found; ++j) {
    const TcRec s = detail::load_rec(records, j, capacity);
    if (PLN_EQ_TOL(s.cx, lcx, tol) == 1) continue;
    TcRec m;
    m.cx = 2.0 * lcx - s.cx;
    m.cy = s.cy;
    m.R = s.R;
    m.t1x = 2.0 * lcx - s.t2x;
    m.t1y = s.t2y;
    m.t2x = 2.0 * lcx - s.t1x;
    m.t2y = s.t1y;
    ++n;
    detail::store_rec(records, n, capacity, m);
  }
  TCC_RECORDS_TO_WORLD(n, records, a1, a2, a3, b1, b2, b3);
  return 0;
}

}  // namespace tarvik
