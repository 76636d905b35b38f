// Start circles, bracket ends and radius searches of the circles through a
// point tangent to a line and a circle.
//
// A family's start routine runs its two limiting scans (the largest trial
// circles near the top or bottom point of the circle), decides whether P can
// lie on a circle of the second search, and places the bracket ends of the
// two searches by the height of P against the circle. Where the first
// circle a start routine builds does not hold P, a radius search grows it
// until it does.
#include "alignment/tangent/line_circle/line_point_start.hpp"

#include "alignment/tangent/line_circle/line_circle.hpp"
#include "alignment/tangent/line_circle/line_point_search.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kScanTol = kTol1e3f;
constexpr f64 kOuterBoundFactor = f32(0.1f);  // the outer bound is d + 0.1 d
constexpr f64 kInnerBoundFactor = f32(1.1f);  // the enclosing bound is 1.1 d
constexpr f64 kLeftmostLimit = 10000.0;

struct Limit {
  f64 ox = 0.0, oy = 0.0, R = 0.0, lx = 0.0, ly = 0.0, mx = 0.0, my = 0.0;
};

using ScanFn = void (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64&, f64&, f64&, f64&, f64&, f64&,
                        f64&);

Limit run_scan(ScanFn fn, f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r) {
  Limit l;
  l.ox = cx;
  l.oy = cy;
  l.mx = cx;
  l.my = cy + r;
  fn(x1, y1, x2, y2, cx, cy, r, kScanTol, l.ox, l.oy, l.R, l.lx, l.ly, l.mx, l.my);
  return l;
}

i32 vs(f64 cx, f64 cy, f64 R, f64 px, f64 py, f64 tol) {
  return PLN_POINT_VS_CIRCLE(cx, cy, R, px, py, tol);
}

struct Cand {
  f64 tx = 0.0, ty = 0.0, cx = 0.0, cy = 0.0, R = 0.0;  // touching point on the circle, centre
};

// The circles touching the line at T and the circle; the second repeats the
// first when there is one.
i32 touching_at(f64 x1, f64 y1, f64 x2, f64 y2, f64 tx, f64 ty, f64 cx, f64 cy, f64 r, f64 tol,
                Cand& a, Cand& b) {
  const i32 k = CIR_TANGENT_LINE_PT_CIRCLE(x1, y1, x2, y2, tx, ty, cx, cy, r, a.tx, a.ty, a.cx,
                                           a.cy, a.R, b.tx, b.ty, b.cx, b.cy, b.R, tol);
  if (k == 1) b = a;
  return k;
}

struct DirCand {
  f64 cx = 0.0, cy = 0.0, R = 0.0, lx = 0.0, ly = 0.0;
};

// The circles touching the circle at S and the line; the second repeats the
// first when there is one.
i32 touching_circle_at(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 sx, f64 sy,
                       f64 tol, DirCand& a, DirCand& b) {
  const i32 k = TARC_LINE_DIR(x1, y1, x2, y2, cx, cy, r, sx, sy, a.cx, a.cy, a.R, a.lx, a.ly, b.cx,
                              b.cy, b.R, b.lx, b.ly, tol);
  if (k == 1) b = a;
  return k;
}

using PickFn = void (*)(const f64*, i32, f64, f64, f64, f64, i32&, f64);
using RowsFn = i32 (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64*, f64);

i32 radius_search(RowsFn build, PickFn pick, f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1,
                  f64 x2, f64 y2, f64& ox, f64& oy, f64& R, f64 bound, f64& mx, f64& my, f64 tol) {
  static f64 rows[fc::kSize * kFilletRowsMax];
  const Mat<const f64> t(rows, fc::kSize, kFilletRowsMax);
  const f64 B = bound;
  f64 rad = R;
  for (i32 step = 1; step <= kRadiusSearchStepsMax; ++step) {
    const f64 next = (rad + B) / 2.0;
    if (step > 1 && next == rad) break;  // every further step repeats this one
    rad = next;
    const i32 n = build(x1, y1, x2, y2, cx, cy, r, rad, rows, tol);
    i32 j = 0;
    pick(rows, n, cx, cy, r, y1, j, tol);
    if (j == 0) continue;
    ox = t(fc::kCX, j);
    oy = t(fc::kCY, j);
    R = rad;
    mx = t(fc::kTX, j);
    my = t(fc::kTY, j);
    if (vs(ox, oy, R, px, py, tol) == 1) return 1;
  }
  return 0;
}

// The first row whose centre stands in the relation rel to the circle, left
// of its centre and above the line.
void pick_first(const f64* rows, i32 n, f64 cx, f64 cy, f64 r, f64 yline, i32& j, f64 tol,
                i32 rel) {
  j = 0;
  const Mat<const f64> t(rows, fc::kSize, kFilletRowsMax);
  for (i32 i = 1; i <= n; ++i) {
    const f64 x = t(fc::kCX, i), y = t(fc::kCY, i);
    if (vs(cx, cy, r, x, y, tol) == rel && x < cx && y > yline) {
      j = i;
      return;
    }
  }
}

// The start routine of the outer families: scans first (leftwards to the
// top) and second (from the right to the top).
void start_outer(ScanFn first, ScanFn second, f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r,
                 f64 px, f64 py, f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64& e1x, f64& e1y,
                 f64& e2x, f64& e2y, i32& single, f64 tol) {
  single = 0;
  const Limit L1 = run_scan(first, x1, y1, x2, y2, cx, cy, r);
  const Limit L2 = run_scan(second, x1, y1, x2, y2, cx, cy, r);
  if (vs(L1.ox, L1.oy, L1.R, px, py, tol) != 0 && vs(L2.ox, L2.oy, L2.R, px, py, tol) == 0) {
    single = 1;
  }
  f64 xax = cx, xay = cy - r, xbx = cx, xby = cy - r;
  i32 miss = 0;
  PLN_CIRCLE_X_LINE(cx, cy, r, x1, y1, x2, y2, xax, xay, xbx, xby, miss);
  if (miss == 1) {
    // The circle touching the line under C and the circle at its bottom.
    const f64 qr = (cy - r) / 2.0;
    if (vs(cx, qr, qr, px, py, tol) != 0) {
      ox = cx;
      oy = qr;
      R = qr;
      sx = cx;
      sy = cy - r;
      e1x = cx + r;
      e1y = cy;
      return;
    }
    xax = xbx = cx;
    xay = xby = cy - r;
  } else if (xax > xbx) {
    xbx = xax;
    xby = xay;
  }
  TLC_LCP_LIMITS(px, py, cx, cy, r, x1, y1, x2, y2, ox, oy, R, sx, sy, tol);
  if (py <= cy - r) {
    e1x = cx + r;
    e1y = cy;
    e2x = cx;
    e2y = cy + r;
  } else if (py <= cy + r) {
    e1x = e2x = L1.mx;
    e1y = e2y = L1.my;
  } else {
    ox = L2.ox;
    oy = L2.oy;
    R = L2.R;
    sx = e1x = L2.mx;
    sy = e1y = L2.my;
    e2x = xbx;
    e2y = xby;
  }
}

}  // namespace

void TLC_CIRCLE_POINT_NEAR(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& qx, f64& qy) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(cx, cy, px, py, a, b, c);
  f64 ax = cx, ay = cy + r, bx = cx, by = cy + r;
  i32 code = 1;
  if (a != 0.0 || b != 0.0) CIR_X_LINE_ABC(cx, cy, r, a, b, c, ax, ay, bx, by, code);
  const bool second = PLN_DIST(ax, ay, px, py) > PLN_DIST(bx, by, px, py);
  qx = second ? bx : ax;
  qy = second ? by : ay;
}

void TLC_CIRCLE_POINT_FAR(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& qx, f64& qy) {
  f64 ax = cx, ay = cy + r, bx = cx, by = cy + r;
  i32 miss = 1;
  if (PLN_DIST(cx, cy, px, py) > kLineMinLength) {
    PLN_CIRCLE_X_LINE(cx, cy, r, cx, cy, px, py, ax, ay, bx, by, miss);
  }
  const bool second = PLN_DIST(ax, ay, px, py) < PLN_DIST(bx, by, px, py);
  qx = second ? bx : ax;
  qy = second ? by : ay;
}

void TLC_PICK_OUTSIDE_LEFT(const f64* rows, i32 n, f64 cx, f64 cy, f64 r, f64 yline, i32& j,
                           f64 tol) {
  pick_first(rows, n, cx, cy, r, yline, j, tol, 0);
}

void TLC_PICK_INSIDE_LEFT(const f64* rows, i32 n, f64 cx, f64 cy, f64 r, f64 yline, i32& j,
                          f64 tol) {
  pick_first(rows, n, cx, cy, r, yline, j, tol, 1);
}

void TLC_PICK_WITHIN_LEFTMOST(const f64* rows, i32 n, f64 /*cx*/, f64 /*cy*/, f64 /*r*/,
                              f64 /*yline*/, i32& j, f64 /*tol*/) {
  j = 0;
  const Mat<const f64> t(rows, fc::kSize, kFilletRowsMax);
  f64 best = kLeftmostLimit;
  for (i32 i = 1; i <= n; ++i) {
    if (t(fc::kLX, i) < best) {
      best = t(fc::kLX, i);
      j = i;
    }
  }
}

i32 TLC_RADIUS_SEARCH_OUTER(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                            f64& ox, f64& oy, f64& R, f64 bound, f64& mx, f64& my, f64 tol) {
  return radius_search(TLC_BY_RADIUS, TLC_PICK_OUTSIDE_LEFT, px, py, cx, cy, r, x1, y1, x2, y2, ox,
                       oy, R, bound, mx, my, tol);
}

i32 TLC_RADIUS_SEARCH_INNER(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                            f64& ox, f64& oy, f64& R, f64 bound, f64& mx, f64& my, f64 tol) {
  return radius_search(TLC_BY_RADIUS_ENCLOSING, TLC_PICK_WITHIN_LEFTMOST, px, py, cx, cy, r, x1, y1,
                       x2, y2, ox, oy, R, bound, mx, my, tol);
}

i32 TLC_RADIUS_SEARCH(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                      f64& ox, f64& oy, f64& R, f64 bound, f64& mx, f64& my, f64 tol) {
  return radius_search(TLC_BY_RADIUS, TLC_PICK_INSIDE_LEFT, px, py, cx, cy, r, x1, y1, x2, y2, ox,
                       oy, R, bound, mx, my, tol);
}

void TLC_LCP_LIMITS(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& ox,
                    f64& oy, f64& R, f64& sx, f64& sy, f64 tol) {
  if (py <= cy) {
    Cand a, b;
    if (touching_at(x1, y1, x2, y2, px, y2, cx, cy, r, tol, a, b) == 0) return;
    const Cand& k = vs(a.cx, a.cy, a.R, cx, cy, tol) == 0 ? a : b;
    ox = k.cx;
    oy = k.cy;
    R = k.R;
    sx = k.tx;
    sy = k.ty;
  } else if (py <= cy + r) {
    TLC_CIRCLE_POINT_NEAR(cx, cy, r, px, py, sx, sy);
    DirCand a, b;
    if (touching_circle_at(x1, y1, x2, y2, cx, cy, r, sx, sy, tol, a, b) == 0) return;
    const DirCand& k = vs(cx, cy, r, a.cx, a.cy, tol) != 0 ? b : a;
    ox = k.cx;
    oy = k.cy;
    R = k.R;
  } else {
    return;
  }
  // Grown until it holds P (also below C: the circle touching the line
  // under P need not reach up to P, and the brackets rely on it).
  if (vs(ox, oy, R, px, py, tol) == 0) {
    const f64 d = PLN_DIST(ox, oy, px, py);
    TLC_RADIUS_SEARCH_OUTER(px, py, cx, cy, r, x1, y1, x2, y2, ox, oy, R, d + kOuterBoundFactor * d,
                            sx, sy, tol);
  }
}

void TLC_LCP_LIMITS_B(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                      f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64 tol) {
  if (py <= cy) {
    Cand a, b;
    if (touching_at(x1, y1, x2, y2, px, y2, cx, cy, r, tol, a, b) == 0) return;
    const Cand& k = vs(a.cx, a.cy, a.R, cx, cy, tol) != 0 ? a : b;
    ox = k.cx;
    oy = k.cy;
    R = k.R;
    sx = k.tx;
    sy = k.ty;
  } else {
    TLC_CIRCLE_POINT_FAR(cx, cy, r, px, py, sx, sy);
    DirCand a, b;
    if (touching_circle_at(x1, y1, x2, y2, cx, cy, r, sx, sy, tol, a, b) == 0) return;
    const DirCand& k = vs(a.cx, a.cy, a.R, cx, cy, tol) != 0 ? a : b;
    ox = k.cx;
    oy = k.cy;
    R = k.R;
  }
  if (vs(ox, oy, R, px, py, tol) == 0) {
    const f64 d = PLN_DIST(ox, oy, px, py);
    TLC_RADIUS_SEARCH_INNER(px, py, cx, cy, r, x1, y1, x2, y2, ox, oy, R, kInnerBoundFactor * d, sx,
                            sy, tol);
  }
}

void TLC_LCP_INSIDE_WORK(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2,
                         f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64 tol) {
  if (px > x1) {
    Cand a, b;
    if (touching_at(x1, y1, x2, y2, px, y1, cx, cy, r, tol, a, b) == 0) return;
    const Cand& k = a.cy < 0.0 ? b : a;
    ox = k.cx;
    oy = k.cy;
    R = k.R;
    sx = k.tx;
    sy = k.ty;
  } else {
    TLC_CIRCLE_POINT_NEAR(cx, cy, r, px, py, sx, sy);
    DirCand a, b;
    if (touching_circle_at(x1, y1, x2, y2, cx, cy, r, sx, sy, tol, a, b) == 0) return;
    const DirCand& k = vs(cx, cy, r, a.cx, a.cy, tol) != 0 ? a : b;
    ox = k.cx;
    oy = k.cy;
    R = k.R;
  }
  if (vs(ox, oy, R, px, py, tol) == 0) {
    TLC_RADIUS_SEARCH(px, py, cx, cy, r, x1, y1, x2, y2, ox, oy, R, (cy + r) / 2.0, sx, sy, tol);
  }
}

void TLC_LCP_START_APART(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 px, f64 py,
                         f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64& e1x, f64& e1y, f64& e2x,
                         f64& e2y, i32& single, f64 tol) {
  start_outer(TLC_LCP_SCAN_UPPER_LEFT, TLC_LCP_SCAN_UPPER_RIGHT, x1, y1, x2, y2, cx, cy, r, px, py,
              ox, oy, R, sx, sy, e1x, e1y, e2x, e2y, single, tol);
}

void TLC_LCP_START_CUT(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 px, f64 py,
                       f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64& e1x, f64& e1y, f64& e2x,
                       f64& e2y, i32& single, f64 tol) {
  start_outer(TLC_LCP_SCAN_UPPER_LEFT_B, TLC_LCP_SCAN_UPPER_RIGHT_B, x1, y1, x2, y2, cx, cy, r, px,
              py, ox, oy, R, sx, sy, e1x, e1y, e2x, e2y, single, tol);
}

void TLC_LCP_START_APART_B(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 px, f64 py,
                           f64& ox, f64& oy, f64& R, f64& sx, f64& sy, f64& e1x, f64& e1y, f64& e2x,
                           f64& e2y, i32& single, f64 tol) {
  single = 0;
  const Limit L3 = run_scan(TLC_LCP_SCAN_LOWER_RIGHT, x1, y1, x2, y2, cx, cy, r);
  const Limit L4 = run_scan(TLC_LCP_SCAN_LOWER_LEFT, x1, y1, x2, y2, cx, cy, r);
  if (vs(L3.ox, L3.oy, L3.R, px, py, tol) != 0 && vs(L4.ox, L4.oy, L4.R, px, py, tol) == 0) {
    single = 1;
  }
  // The circle touching the line under C and enclosing the circle, touching
  // it at its top.
  const f64 gr = (cy + r) / 2.0;
  if (vs(cx, gr, gr, px, py, tol) != 0) {
    ox = cx;
    oy = gr;
    R = gr;
    sx = cx;
    sy = cy + r;
    e1x = e2x = cx;
    e1y = e2y = cy - r;
    return;
  }
  TLC_LCP_LIMITS_B(px, py, cx, cy, r, x1, y1, x2, y2, ox, oy, R, sx, sy, tol);
  e1x = L4.mx;
  e1y = L4.my;
  if (py <= cy - r) {
    e2x = cx;
    e2y = cy + r;
  } else if (py <= cy + r) {
    e2x = L3.mx;
    e2y = L3.my;
  } else {
    e2x = L4.mx;
    e2y = L4.my;
  }
}

}  // namespace tarvik
