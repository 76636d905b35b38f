// Crossings of a straight line with a polyline: straight segments with
// heights, and straight or bulge-arc segments.
#include "overlay/line_crossings.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr i32 kCrossingCap = 1000;             // crossings one call can collect
constexpr f64 kMinLineLength = f32(0.00001f);  // shorter A -> B has no direction
constexpr f64 kVertexNudge = f32(0.0001f);     // a vertex this near the line moves left by it
constexpr f64 kStraightBulge = f32(0.00001f);  // smaller bulges are straight segments
constexpr f64 kArcTol = f32(0.001f);           // parallel, tangent and on-arc tests

// The crossings found so far: u along the line and, where heights are
// wanted, the height (two reals per entry). Nothing in it outlives a call.
f64 g_crossings[2 * kCrossingCap];

// The line's frame: u along A -> B, v to its left, about A (points are
// taken relative to A before they are turned, so that the crossings keep
// their precision at national-grid coordinates).
struct LineFrame {
  f64 x0 = 0.0, y0 = 0.0;  // A, the frame's origin
  f64 ux = 0.0, uy = 0.0;  // unit direction of A -> B
  f64 uA = 0.0, vA = 0.0, uB = 0.0;

  // The frame coordinates of (x, y).
  void of(f64 x, f64 y, f64& u, f64& v) const { PLN_ROT_COS_SIN(x - x0, y - y0, ux, uy, u, v); }
};

// The frame of A -> B; false when A and B are too close for a direction
// (also when a coordinate is not a number).
bool line_frame(f64 xa, f64 ya, f64 xb, f64 yb, LineFrame& f) {
  f64 len = 0.0;
  PLN_UNIT_DIR(xa, ya, xb, yb, f.ux, f.uy, len);
  if (!(len >= kMinLineLength)) return false;
  f.x0 = xa;
  f.y0 = ya;
  f.of(xa, ya, f.uA, f.vA);
  f64 vB = 0.0;
  f.of(xb, yb, f.uB, vB);
  return true;
}

// Sorts the n collected crossings by u and writes them to R[rows, capacity]
// as points of the line (x, y, then the height when rows = 3 and heights
// were collected); status 2 and nothing written when they do not fit.
void write_crossings(const LineFrame& f, i32 n, bool heights, f64* R, i32 rows, i32& count,
                     i32 capacity, i32& status) {
  PTB_SORT_ROWS(g_crossings, 2, 1, n, 1, 2, 1);
  if (capacity < n) {
    status = 2;
    return;
  }
  const Mat<const f64> c(g_crossings, 2, kCrossingCap);
  const Mat<f64> r(R, rows, capacity);
  for (i32 j = 1; j <= n; ++j) {
    const f64 u = c(1, j);
    r(1, j) = f.x0 + (u * f.ux - f.vA * f.uy);
    r(2, j) = f.y0 + (f.vA * f.ux + u * f.uy);
    if (heights) r(3, j) = c(2, j);
  }
  count = n;
}

}  // namespace

void LNX_CIRCLE_X_LEVEL(f64 cx, f64 cy, f64 r, f64 yl, f64& x1, f64& y1, f64& x2, f64& y2, f64 tol,
                        i32& k) {
  const f64 h = std::fabs(cy - yl);
  if (PLN_EQ_TOL(h, r, tol)) {
    k = 1;
    x1 = cx;
    y1 = yl;
    x2 = cx;
    y2 = yl;
    return;
  }
  if (h > r) {
    k = 0;
    return;
  }
  k = 2;
  f64 ya = 0.0, yb = 0.0;
  PLN_CHORD_HALF(cx, cy - yl, r, x1, ya, x2, yb);
  y1 = yl;
  y2 = yl;
}

void LNX_LINE_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 np, f64 xa, f64 ya, f64 xb,
                       f64 yb, i32 mode, f64* R, i32& count, i32 capacity, f64 tol, i32& status) {
  count = 0;
  status = 0;
  if (np < 2) return;
  LineFrame f;
  if (!line_frame(xa, ya, xb, yb, f)) {
    status = 3;
    return;
  }
  const PointView<const f64> p(P, n, ix, iy, iz > 0 ? iz : 0, np);
  const Mat<f64> c(g_crossings, 2, kCrossingCap);
  const bool heights = iz > 0;
  const bool ray = mode == 1 || mode == 2;
  const bool segment = mode == 2;
  i32 m = 0;  // entries collected

  // Enters (u, z); a vertex only when no entry lies at its u already. False
  // (status 1) when the table is full.
  auto enter = [&](f64 u, f64 z, bool vertex) {
    if (vertex) {
      for (i32 j = 1; j <= m; ++j)
        if (PLN_EQ_TOL(c(1, j), u, tol)) return true;
    }
    if (m >= kCrossingCap) {
      status = 1;
      return false;
    }
    ++m;
    c(1, m) = u;
    c(2, m) = z;
    return true;
  };
  auto frame_of = [&](i32 i, f64& u, f64& v, f64& z) {
    f.of(p.x(i), p.y(i), u, v);
    z = heights ? p.z(i) : 0.0;
  };

  for (i32 i = 1; i <= np - 1; ++i) {
    f64 ui = 0.0, vi = 0.0, zi = 0.0, uj = 0.0, vj = 0.0, zj = 0.0;
    frame_of(i, ui, vi, zi);
    frame_of(i + 1, uj, vj, zj);
    bool ok = true;
    if (PLN_EQ_TOL(vi, f.vA, tol)) {
      ok = enter(ui, zi, true);
    } else if (PLN_EQ_TOL(vj, f.vA, tol)) {
      ok = enter(uj, zj, true);
    } else {
      if ((vi > f.vA && vj > f.vA) || (vi < f.vA && vj < f.vA)) continue;
      if (ray && ui < f.uA && uj < f.uA) continue;
      if (segment && ui > f.uB && uj > f.uB) continue;
      f64 a = 0.0, b = 0.0, cc = 0.0;
      LNX_LINE_COEFFS(ui, vi, uj, vj, a, b, cc);
      if (PLN_EQ_TOL(a, 0.0, tol)) continue;  // runs along the line
      const f64 u = (-b * f.vA - cc) / a;
      // The segment's ends may straddle A (or B) while it meets the line
      // outside the ray (or segment): test the crossing itself.
      if (ray && PLN_LT_TOL(u, f.uA, tol)) continue;
      if (segment && PLN_GT_TOL(u, f.uB, tol)) continue;
      const f64 z = heights ? PLN_INTERP_Z(ui, vi, zi, uj, vj, zj, u, f.vA) : 0.0;
      ok = enter(u, z, false);
    }
    if (!ok) return;
  }
  // The last point is met only as the far end of its segment; when the
  // point before it lies on the line too, it is entered here.
  {
    f64 u = 0.0, v = 0.0, z = 0.0;
    frame_of(np, u, v, z);
    if (PLN_EQ_TOL(v, f.vA, tol) && !enter(u, z, true)) return;
  }
  write_crossings(f, m, heights, R, 3, count, capacity, status);
}

i32 LNX_LINE_POLYLINE_ENTRY(const f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 np, f64 xa, f64 ya,
                            f64 xb, f64 yb, i32 mode, f64* R, i32& count, i32 capacity, f64 tol) {
  i32 status = 0;
  LNX_LINE_POLYLINE(P, n, ix, iy, iz, np, xa, ya, xb, yb, mode, R, count, capacity, tol, status);
  return status;
}

void LNX_LINE_BULGE_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, i32 ib, i32 np, f64 xa, f64 ya,
                             f64 xb, f64 yb, f64* R, i32& count, i32 capacity, i32& status) {
  count = 0;
  status = 0;
  if (np < 2) return;
  LineFrame f;
  if (!line_frame(xa, ya, xb, yb, f)) {
    status = 3;
    return;
  }
  const PointView<const f64> p(P, n, ix, iy, 0, np);
  const Mat<f64> c(g_crossings, 2, kCrossingCap);
  i32 m = 0;
  auto enter = [&](f64 u) {
    if (m >= kCrossingCap) {
      status = 1;
      return false;
    }
    ++m;
    c(1, m) = u;
    c(2, m) = 0.0;
    return true;
  };
  // Frame coordinates of point i; a vertex on the line moves just left of it
  // so that a polyline through a vertex gives one crossing per side.
  auto frame_of = [&](i32 i, f64& u, f64& v) {
    f.of(p.x(i), p.y(i), u, v);
    if (PLN_EQ_TOL(v, f.vA, kVertexNudge)) v += kVertexNudge;
  };

  for (i32 i = 1; i <= np - 1; ++i) {
    f64 ui = 0.0, vi = 0.0, uj = 0.0, vj = 0.0;
    frame_of(i, ui, vi);
    frame_of(i + 1, uj, vj);
    const f64 bulge = p(ib, i);  // the bulge row
    if (PLN_EQ_TOL(bulge, 0.0, kStraightBulge) || bulge == kNoValue) {
      if ((vi > f.vA && vj > f.vA) || (vi < f.vA && vj < f.vA)) continue;
      f64 a = 0.0, b = 0.0, cc = 0.0;
      LNX_LINE_COEFFS(ui, vi, uj, vj, a, b, cc);
      if (PLN_EQ_TOL(a, 0.0, kArcTol)) continue;
      if (!enter((-b * f.vA - cc) / a)) return;
      continue;
    }
    f64 cx = 0.0, cy = 0.0, r = 0.0, xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
    CIR_ARC_FROM_BULGE(ui, vi, uj, vj, bulge, cx, cy, r, xs, ys, xe, ye);
    f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    i32 k = 0;
    LNX_CIRCLE_X_LEVEL(cx, cy, r, f.vA, x1, y1, x2, y2, kArcTol, k);
    if (k != 0 && CIR_ON_ARC_TEST(cx, cy, xs, ys, xe, ye, x1, y1, kArcTol) > 0 && !enter(x1))
      return;
    if (k == 2 && CIR_ON_ARC_TEST(cx, cy, xs, ys, xe, ye, x2, y2, kArcTol) > 0 && !enter(x2))
      return;
  }
  write_crossings(f, m, false, R, 2, count, capacity, status);
}

i32 LNX_LINE_BULGE_ENTRY(const f64* P, i32 n, i32 ix, i32 iy, i32 ib, i32 np, f64 xa, f64 ya,
                         f64 xb, f64 yb, f64* R, i32& count, i32 capacity) {
  i32 status = 0;
  LNX_LINE_BULGE_POLYLINE(P, n, ix, iy, ib, np, xa, ya, xb, yb, R, count, capacity, status);
  return status;
}

}  // namespace tarvik
