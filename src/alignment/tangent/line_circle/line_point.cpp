// Circles through a point P tangent to a line and a circle.
//
// P on the circle or on the line is solved directly. Otherwise the problem
// is moved into a frame where the line is the x axis, P lies on or above it
// and left of the circle's centre, sorted by how the line meets the circle,
// and each family of solutions is found by bisection of its touching point
// on the circle (line_point_search.cpp), started from the brackets of
// line_point_start.cpp. A bisection that closes without reaching P leaves a
// circle that misses it; such circles are not delivered. The results are
// mapped back and their radii signed by the arc on which P lies.
#include "alignment/tangent/line_circle/line_point.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/tangent/line_circle/line_point_search.hpp"
#include "alignment/tangent/line_circle/line_point_start.hpp"
#include "alignment/tangent/records.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kTolFloor = kTol1e7f;
constexpr f64 kValidateFloor = kTol1e3f;
constexpr f64 kResolution = 1e-12;
// Two searches can close on one circle where two solutions nearly merge:
// a later circle whose centre and radius agree with an earlier one within
// max(0.005, 1e-4 R) is that circle again.
constexpr f64 kRepeatFloor = f32(0.005f);
constexpr f64 kRepeatRelative = 1e-4;

void drop_repeats(f64* records, i32& n, i32 capacity) {
  const Mat<f64> t(records, tc::kSize, capacity);
  i32 kept = 0;
  for (i32 j = 1; j <= n; ++j) {
    const TcRec r = detail::load_rec(records, j, capacity);
    bool repeat = false;
    for (i32 i = 1; i <= kept && !repeat; ++i) {
      const f64 e = std::max(kRepeatFloor, kRepeatRelative * std::fabs(t(tc::kR, i)));
      repeat = PLN_DIST(r.cx, r.cy, t(tc::kCX, i), t(tc::kCY, i)) < e &&
               std::fabs(std::fabs(r.R) - std::fabs(t(tc::kR, i))) < e;
    }
    if (!repeat) detail::store_rec(records, ++kept, capacity, r);
  }
  n = kept;
}

bool append(f64* records, i32& n, i32 capacity, const TcRec& r, i32& full) {
  if (n >= capacity) {
    full = 1;
    return false;
  }
  ++n;
  detail::store_rec(records, n, capacity, r);
  return true;
}

// One search's circle, appended when it is one: a positive radius and P on
// it. Returns false when the list was full.
struct Found {
  f64 ox = 0.0, oy = 0.0, R = -1.0, lx = 0.0, ly = 0.0, mx = 0.0, my = 0.0;
};

using SearchFn = void (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64&,
                          f64&, f64&, f64&, f64&, f64&, f64&, f64);

struct Case {
  f64 px, py, cx, cy, cr, x1, y1, x2, y2;
  f64* records;
  i32& n;
  i32 capacity;
  f64 tol;
  i32& full;

  // Runs the search from the arc start (sx, sy) to the arc end (ex, ey) and
  // appends its circle. False when the list was full.
  bool run(SearchFn fn, f64 sx, f64 sy, f64 ex, f64 ey) {
    Found f;
    fn(px, py, cx, cy, cr, ex, ey, sx, sy, x1, y1, x2, y2, f.ox, f.oy, f.R, f.lx, f.ly, f.mx, f.my,
       tol);
    return store(f);
  }

  bool store(const Found& f) {
    if (!(f.R > 0.0) || !TLC_PASSES_THROUGH(f.ox, f.oy, f.R, px, py, tol)) return true;
    TcRec r;
    r.cx = f.ox;
    r.cy = f.oy;
    r.R = f.R;
    r.t1x = f.lx;
    r.t1y = f.ly;
    r.t2x = f.mx;
    r.t2y = f.my;
    return append(records, n, capacity, r, full);
  }
};

}  // namespace

bool TLC_PASSES_THROUGH(f64 ox, f64 oy, f64 R, f64 px, f64 py, f64 tol) {
  const f64 t = std::max(tol, kValidateFloor);
  // Beyond t / kResolution a distance no longer resolves t: such a circle
  // is a straight line at this tolerance, not a solution.
  return R < t / kResolution && std::fabs(PLN_DIST(ox, oy, px, py) - R) < t;
}

void TLC_LCP_PRECHECK(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                      f64 tol, i32& pointLine, i32& pointCircle, i32& relation, f64* records,
                      i32& n, i32 capacity, i32& state) {
  n = 0;
  state = 0;
  pointLine = 2;
  i32 full = 0;
  // Stores the k direct circles; state 1, 2 (none) or 3 (full).
  auto store = [&](i32 k, const TcRec& a, const TcRec& b) {
    if (k == 0) {
      state = 2;
      return;
    }
    state = 1;
    if (!append(records, n, capacity, a, full) ||
        (k == 2 && !append(records, n, capacity, b, full))) {
      state = 3;
    }
  };
  const i32 vsp = PLN_POINT_VS_CIRCLE(cx, cy, cr, px, py, tol);
  if (vsp == 3) {
    pointCircle = 1;
    TcRec a, b;
    const i32 k = TARC_LINE_DIR(x1, y1, x2, y2, cx, cy, cr, px, py, a.cx, a.cy, a.R, a.t1x, a.t1y,
                                b.cx, b.cy, b.R, b.t1x, b.t1y, tol);
    a.t2x = b.t2x = px;
    a.t2y = b.t2y = py;
    store(k, a, b);
    return;
  }
  pointCircle = vsp == 0 ? 0 : 2;
  f64 k = 0.0, kb = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, kb);
  const i32 sp = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, px, py, tol);
  if (sp != 2) {
    pointLine = sp == PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, cx, cy, tol) ? 0 : 2;
    relation = PLN_CIRCLE_VS_LINE(cx, cy, cr, x1, y1, x2, y2, tol);
    return;
  }
  pointLine = 1;
  TcRec a, b;
  const i32 m = CIR_TANGENT_LINE_PT_CIRCLE(x1, y1, x2, y2, px, py, cx, cy, cr, a.t2x, a.t2y, a.cx,
                                           a.cy, a.R, b.t2x, b.t2y, b.cx, b.cy, b.R, tol);
  a.t1x = b.t1x = px;
  a.t1y = b.t1y = py;
  store(m, a, b);
}

void TLC_LCP_LOCAL_FRAME(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 px, f64 py, f64& lx1,
                         f64& ly1, f64& lx2, f64& ly2, f64& lcx, f64& lcy, f64& lpx, f64& lpy,
                         f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3, i32& mirrored) {
  f64 ex = 1.0, ey = 0.0, len = 0.0;
  PLN_UNIT_DIR(x1, y1, x2, y2, ex, ey, len);
  // (u, v): along the line from P1 and to its left.
  auto local = [&](f64 x, f64 y, f64& u, f64& v) {
    const f64 dx = x - x1, dy = y - y1;
    u = dx * ex + dy * ey;
    v = dy * ex - dx * ey;
  };
  local(cx, cy, lcx, lcy);
  local(px, py, lpx, lpy);
  f64 sv = 1.0, su = 1.0, tu = 0.0;
  mirrored = 0;
  if (lpy < 0.0) {
    lpy = 0.0 - lpy;
    lcy = 0.0 - lcy;
    sv = -1.0;
    mirrored = 1;
  }
  lx1 = 0.0;
  ly1 = 0.0;
  lx2 = len;
  ly2 = 0.0;
  if (lpx > lcx) {
    // Mirrored in the vertical through (L, 0): u -> 2L - u.
    const f64 two = len + len;
    lpx = two - lpx;
    lcx = two - lcx;
    lx1 = len;
    lx2 = two;
    su = -1.0;
    tu = two;
  }
  // Back: u0 = su u + tu, v0 = sv v, X = P1 + u0 e + v0 n with n = (-ey, ex).
  a1 = ex * su;
  a2 = 0.0 - ey * sv;
  a3 = x1 + ex * tu;
  b1 = ey * su;
  b2 = ex * sv;
  b3 = y1 + ey * tu;
}

void TLC_LCP_CASE_APART(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                        f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{px, py, cx, cy, cr, x1, y1, x2, y2, records, n, capacity, tol, full};
  f64 ox = cx, oy = cy, R = 0.0, sx = cx, sy = cy - cr, e1x = cx + cr, e1y = cy;
  f64 e2x = cx, e2y = cy + cr;
  i32 single = 0;
  TLC_LCP_START_APART(x1, y1, x2, y2, cx, cy, cr, px, py, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y,
                      single, tol);
  if (py > cy + cr) {
    e1x = cx;
    e1y = cy - cr;
  }
  if (!c.run(TLC_LCP_SEARCH_A, sx, sy, e1x, e1y) || single == 1) return;
  if (py < cy - cr) {
    e2x = cx;
    e2y = cy + cr;
  }
  c.run(TLC_LCP_SEARCH_B, e2x, e2y, sx, sy);
}

void TLC_LCP_CASE_APART_B(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                          f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{px, py, cx, cy, cr, x1, y1, x2, y2, records, n, capacity, tol, full};
  f64 ox = cx, oy = cy, R = 0.0, sx = cx, sy = cy + cr, e1x = cx, e1y = cy - cr;
  f64 e2x = cx, e2y = cy - cr;
  i32 single = 0;
  TLC_LCP_START_APART_B(x1, y1, x2, y2, cx, cy, cr, px, py, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y,
                        single, tol);
  if (!c.run(TLC_LCP_SEARCH_C, sx, sy, e1x, e1y) || single == 1) return;
  if (py > cy - cr) {
    c.run(TLC_LCP_SEARCH_D, sx, sy, e1x, e1y);
  } else {
    c.run(TLC_LCP_SEARCH_D, e2x, e2y, sx, sy);
  }
}

void TLC_LCP_CASE_CUT(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                      f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{px, py, cx, cy, cr, x1, y1, x2, y2, records, n, capacity, tol, full};
  f64 ox = cx, oy = cy, R = 0.0, sx = cx, sy = cy + cr, e1x = cx, e1y = cy + cr;
  f64 e2x = cx, e2y = cy + cr;
  i32 single = 0;
  TLC_LCP_START_CUT(x1, y1, x2, y2, cx, cy, cr, px, py, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y,
                    single, tol);
  f64 xax = cx, xay = cy, xbx = cx, xby = cy;
  i32 miss = 0;
  PLN_CIRCLE_X_LINE(cx, cy, cr, x1, y1, x2, y2, xax, xay, xbx, xby, miss);
  const bool a_left = xax <= xbx;
  const f64 xlx = a_left ? xax : xbx, xly = a_left ? xay : xby;
  const f64 xrx = a_left ? xbx : xax, xry = a_left ? xby : xay;
  if (!c.run(TLC_LCP_SEARCH_E, sx, sy, xlx, xly)) return;
  if (py > cy + cr) {
    sx = cx;
    sy = cy + cr;
    e2x = xrx;
    e2y = xry;
  }
  if (single == 1) return;
  c.run(TLC_LCP_SEARCH_F, e2x, e2y, sx, sy);
}

void TLC_LCP_CASE_INSIDE(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                         f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{px, py, cx, cy, cr, x1, y1, x2, y2, records, n, capacity, tol, full};
  f64 a = 0.0, b = 0.0, l = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, l);
  f64 p1x = cx - cr, p1y = cy, p2x = cx + cr, p2y = cy;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, cr, a, b, l, p1x, p1y, p2x, p2y, code);
  const bool first_left = p1x <= p2x;
  const f64 lx = first_left ? p1x : p2x, ly = first_left ? p1y : p2y;
  const f64 rx = first_left ? p2x : p1x, ry = first_left ? p2y : p1y;
  f64 ox = cx, oy = cy, R = 0.0, sx = cx, sy = cy + cr;
  TLC_LCP_INSIDE_WORK(px, py, cx, cy, cr, lx, ly, rx, ry, ox, oy, R, sx, sy, tol);
  if (!c.run(TLC_LCP_SEARCH_G, rx, ry, sx, sy)) return;
  c.run(TLC_LCP_SEARCH_H, sx, sy, lx, ly);
}

void TLC_LCP_CASE_TOUCH(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                        f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  Case c{px, py, cx, cy, cr, x1, y1, x2, y2, records, n, capacity, tol, full};
  // N: where the segment from P to C crosses the circle.
  f64 a = 0.0, b = 0.0, l = 0.0;
  PLN_LINE_ABC(px, py, cx, cy, a, b, l);
  f64 n1x = cx, n1y = cy + cr, n2x = cx, n2y = cy + cr;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, cr, a, b, l, n1x, n1y, n2x, n2y, code);
  f64 nx = n1x, ny = n1y;
  if (PLN_BBOX_TEST(px, py, cx, cy, n1x, n1y, tol) == 0) {
    nx = n2x;
    ny = n2y;
  }
  Found f1, f2;
  const i32 k = TARC_LINE_DIR(x1, y1, x2, y2, cx, cy, cr, nx, ny, f1.ox, f1.oy, f1.R, f1.lx, f1.ly,
                              f2.ox, f2.oy, f2.R, f2.lx, f2.ly, tol);
  if (k == 0) return;
  // The circle touching the given one at N from the side of P (a single
  // circle, the tangent at N being parallel to the line, is kept as it is).
  Found kept = k == 2 && PLN_BBOX_TEST(f1.ox, f1.oy, cx, cy, nx, ny, tol) != 2 ? f2 : f1;
  kept.mx = nx;
  kept.my = ny;
  const f64 h = (PLN_DIST(px, py, cx, cy) - cr) / 2.0;
  if (PLN_EQ_TOL(h, kept.R, tol) == 1) {
    c.store(kept);
    return;
  }
  if (h > kept.R) return;
  const f64 bx = cx, by = cy - cr;
  if (!c.run(TLC_LCP_SEARCH_A, nx, ny, bx, by)) return;
  c.run(TLC_LCP_SEARCH_B, bx, by, nx, ny);
}

i32 TLC_THROUGH_POINT(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 cr, f64 px, f64 py,
                      f64* records, i32& n, i32 capacity, f64 tol) {
  n = 0;
  const f64 t = tol > kTolFloor ? tol : kTolFloor;
  if (!(PLN_DIST(x1, y1, x2, y2) > kLineMinLength)) return 0;  // no line
  i32 pointLine = 0, pointCircle = 0, relation = -1, state = 0;
  TLC_LCP_PRECHECK(px, py, cx, cy, cr, x1, y1, x2, y2, t, pointLine, pointCircle, relation, records,
                   n, capacity, state);
  if (state == 3) return 1;
  if (state == 0) {
    n = 0;
    f64 lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, lcx = 0, lcy = 0, lpx = 0, lpy = 0;
    f64 a1 = 1, a2 = 0, a3 = 0, b1 = 0, b2 = 1, b3 = 0;
    i32 mirrored = 0;
    TLC_LCP_LOCAL_FRAME(x1, y1, x2, y2, cx, cy, px, py, lx1, ly1, lx2, ly2, lcx, lcy, lpx, lpy, a1,
                        a2, a3, b1, b2, b3, mirrored);
    i32 full = 0;
    auto run = [&](auto worker) {
      worker(lpx, lpy, lcx, lcy, cr, lx1, ly1, lx2, ly2, records, n, capacity, t, full);
      return full == 1;
    };
    switch (relation) {
      case 0:
        if (pointLine != 2 && pointCircle != 2) {
          if (run(TLC_LCP_CASE_APART) || run(TLC_LCP_CASE_APART_B)) return 1;
        }
        break;
      case 2:
        if (pointCircle != 2 && run(TLC_LCP_CASE_TOUCH)) return 1;
        break;
      default:
        if (run(pointCircle == 0 ? TLC_LCP_CASE_CUT : TLC_LCP_CASE_INSIDE)) return 1;
        break;
    }
    TCC_RECORDS_TO_WORLD(n, records, a1, a2, a3, b1, b2, b3);
    drop_repeats(records, n, capacity);
  }
  VTX_ARCS_ORIENT(px, py, records, n);
  return 0;
}

}  // namespace tarvik
