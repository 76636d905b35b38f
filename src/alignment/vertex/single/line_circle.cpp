// Clothoid and arc from a line touching a circle: a clothoid of length L
// leaves line 1 at its first point into an arc of radius R; sliding it along
// line 1 moves the arc's centre along the line of centres (parallel to line
// 1 through the model's end centre C0), and a placement is a point of that
// line at the distance from M at which the arc's circle touches the given
// circle (M, RM). The arc ends at the touching point.
#include "alignment/vertex/single/line_circle.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/single/spiral_chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = 1e-9;               // every test of TRN_LINE_CIRCLE
constexpr f64 kVector = 100.0;           // its tangent vector at the touching point
constexpr f64 kListVector = 10.0;        // the same in the list records
constexpr f64 kSamePoint = f32(0.001f);  // the list's arc ends coincide

bool has_direction(f64 x1, f64 y1, f64 x2, f64 y2) { return !(x1 == x2 && y1 == y2); }

// The vector of length len along the travel at T of an arc about C turning
// clockwise for rs > 0: left of T -> C, counter-clockwise: right of it.
void travel_vector(f64 tx, f64 ty, f64 cx, f64 cy, f64 rs, f64 len, f64& vx, f64& vy) {
  f64 x = 0.0, y = 0.0;
  if (rs > 0.0) {
    PLN_OFFSET_LEFT(tx, ty, cx, cy, len, x, y);
  } else {
    PLN_OFFSET_RIGHT(tx, ty, cx, cy, len, x, y);
  }
  vx = x - tx;
  vy = y - ty;
}

}  // namespace

i32 TRN_LINE_CIRCLE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 XM, f64 YM, f64 RM, f64 R, f64& R1, f64& R2,
                    f64 L, f64& X, f64& Y, f64& DX, f64& DY, f64& XE, f64& YE, f64& XT, f64& YT,
                    f64& TX, f64& TY, f64& RS, f64& LA) {
  const f64 ar = std::fabs(R);
  const bool apart = PLN_CIRCLE_VS_LINE(XM, YM, RM, X1, Y1, X2, Y2, kTol) == 0;
  // The turn: towards M when the circle lies apart from line 1, else towards
  // the point 2 RM from M across the line.
  f64 rx = XM, ry = YM;
  if (!apart) {
    f64 fx = 0.0, fy = 0.0;
    PLN_FOOT(X1, Y1, X2, Y2, XM, YM, fx, fy);
    if (!(fx == XM && fy == YM)) PLN_POINT_ALONG(XM, YM, fx, fy, 2.0 * RM, rx, ry);
  }
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(X1, Y1, X2, Y2, k, b);
  const f64 rs = PLN_SIDE_OF_SEG(X1, Y1, X2, Y2, k, b, rx, ry, kTol) == 0 ? 0.0 - ar : ar;
  RS = rs;
  XE = X1;
  YE = Y1;
  if (!has_direction(X1, Y1, X2, Y2)) return 1;

  // The model clothoid from P1, its end centre C0 and end point E0.
  f64 c0x = 0.0, c0y = 0.0, nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  if (CLO_BY_LENGTH_RADIUS(X1, Y1, X2, Y2, X1, Y1, L, rs, c0x, c0y, nx, ny, p, n, r1, r2, l, x, y,
                           dx, dy) != 0) {
    return 1;
  }
  f64 e0x = 0.0, e0y = 0.0;
  CLO_END_POINT(r1, r2, l, x, y, x + dx, y + dy, 0.0, e0x, e0y);
  // The distance of the two centres: |R - RM| touching from inside, RM + R
  // from outside.
  f64 qx = 0.0, qy = 0.0;
  if (apart) {
    PLN_POINT_ALONG(e0x, e0y, c0x, c0y, RM, qx, qy);
  } else {
    PLN_POINT_ALONG(c0x, c0y, e0x, e0y, RM + ar, qx, qy);
  }
  const f64 D = PLN_DIST(c0x, c0y, qx, qy);
  // Placements: the points of the parallel through M at D from C0; the one
  // ahead along line 1 (Q2 after the ordering).
  f64 q2x = 0.0, q2y = 0.0;
  if (TRN_CHAIN_TOUCH_POINT(X1, Y1, X2, Y2, XM, YM, c0x, c0y, D, true, kTol, q2x, q2y) != 0)
    return 5;
  // Q2 stands for M in the model: the arc's circle about C0 touches the
  // circle about Q2 on their line of centres, |R| from C0 towards Q2, or
  // away from it when the arc's circle lies inside the given one.
  if (q2x == c0x && q2y == c0y) return 5;  // the same circle: no touching point
  const f64 towards = apart && ar < RM ? 0.0 - ar : ar;
  f64 tx = 0.0, ty = 0.0;
  PLN_POINT_ALONG(c0x, c0y, q2x, q2y, towards, tx, ty);
  f64 vx = 0.0, vy = 0.0;
  travel_vector(tx, ty, c0x, c0y, rs, kVector, vx, vy);
  // Slide the model by M - Q2.
  PLN_TRANSLATE_BY_B(x, y, q2x, q2y, XM, YM, x, y);
  PLN_TRANSLATE_BY_B(tx, ty, q2x, q2y, XM, YM, tx, ty);
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(r1, r2, l, x, y, x + dx, y + dy, 0.0, ex, ey);
  R1 = r1;
  R2 = r2;
  X = x;
  Y = y;
  DX = dx;
  DY = dy;
  XE = ex;
  YE = ey;
  XT = tx;
  YT = ty;
  TX = vx;
  TY = vy;
  LA = PLN_SAME_POINT(ex, ey, tx, ty, kTol, kTol) == 1
           ? 0.0
           : CIR_ARC_LENGTH_TO_END(rs, ex, ey, tx, ty, vx, vy);
  return PLN_BBOX_TEST(X1, Y1, X2, Y2, x, y, kTol) == 0 ? -1 : 0;
}

void LCT_CANDIDATES(f64 XM, f64 YM, f64 RM, f64 C0X, f64 C0Y, f64 R, f64 X1, f64 Y1, f64 X2, f64 Y2,
                    f64 TOL, i32& count, f64* table) {
  const Mat<f64> t(table, lcc::kRows, lcc::kMax);
  count = 0;
  const f64 ux = X2 - X1, uy = Y2 - Y1;
  f64 a = 0.0, b = 0.0, c = 0.0, h = 0.0, fx = 0.0, fy = 0.0;
  PLN_LINE_ABC(C0X, C0Y, C0X + ux, C0Y + uy, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, XM, YM, h);
  PLN_FOOT(C0X, C0Y, C0X + ux, C0Y + uy, XM, YM, fx, fy);
  const f64 dplus = RM + R, dminus = RM - R;
  // The touching point on the line M C, RM from M: towards C unless the
  // given circle lies inside the arc's (R > RM at the distance R - RM).
  auto add = [&](f64 cx, f64 cy, bool given_inside) {
    if (cx == XM && cy == YM) return;  // concentric: the circles coincide
    ++count;
    t(1, count) = cx;
    t(2, count) = cy;
    PLN_POINT_ALONG(XM, YM, cx, cy, given_inside ? 0.0 - RM : RM, t(3, count), t(4, count));
  };
  const f64 len = std::sqrt(ux * ux + uy * uy);
  auto add_pair = [&](f64 d) {
    const f64 s = std::sqrt(d * d - h * h);
    add(fx + s * ux / len, fy + s * uy / len, false);
    add(fx - s * ux / len, fy - s * uy / len, false);
  };
  if (PLN_EQ_TOL(h, dplus, TOL) == 1) {
    add(fx, fy, false);
  } else if (PLN_EQ_TOL(h, std::fabs(dminus), TOL) == 1) {
    add(fx, fy, R > RM);
  } else if (h <= dplus) {
    add_pair(dplus);
    if (R <= RM && h < dminus) add_pair(dminus);
  }
}

void LCT_PLACE_RECORD(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 C0X, f64 C0Y, f64 RS,
                      const f64* table, i32 j, f64* LIST, i32& N, i32 NMAX, i32& full) {
  if (N >= NMAX) {
    full = 1;
    return;
  }
  const Mat<const f64> t(table, lcc::kRows, lcc::kMax);
  const f64 cx = t(1, j), cy = t(2, j), tx = t(3, j), ty = t(4, j);
  // The model slid by C - C0: its end centre becomes C.
  const f64 x = X + (cx - C0X), y = Y + (cy - C0Y);
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(R1, R2, L, x, y, x + DX, y + DY, 0.0, ex, ey);
  f64 vx = 0.0, vy = 0.0;
  travel_vector(tx, ty, cx, cy, RS, kListVector, vx, vy);
  const f64 la = PLN_SAME_POINT(ex, ey, tx, ty, kSamePoint, kSamePoint) == 1
                     ? 0.0
                     : CIR_ARC_LENGTH_TO_END(RS, ex, ey, tx, ty, vx, vy);
  ++N;
  const Mat<f64> list(LIST, lct::kSize, NMAX);
  const f64 rec[lct::kSize] = {R1, R2, L, x, y, DX, DY, ex, ey, tx, ty, vx, vy, RS, la};
  for (i32 i = 1; i <= lct::kSize; ++i) list(i, N) = rec[i - 1];
}

void LCT_PLACE_ALL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 C0X, f64 C0Y, f64 RS,
                   const f64* table, i32 count, f64* LIST, i32& N, i32 NMAX, i32& full) {
  for (i32 j = 1; j <= count && full == 0; ++j) {
    LCT_PLACE_RECORD(R1, R2, L, X, Y, DX, DY, C0X, C0Y, RS, table, j, LIST, N, NMAX, full);
  }
}

i32 LCT_LINE_CIRCLE_CLOTHOIDS(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 XM, f64 YM, f64 RM, f64 R, f64 L,
                              f64* LIST, i32& N, i32 NMAX, f64 TOL) {
  N = 0;
  if (!has_direction(X1, Y1, X2, Y2)) return 1;
  const f64 ar = std::fabs(R);
  const bool cuts = PLN_CIRCLE_VS_LINE(XM, YM, RM, X1, Y1, X2, Y2, TOL) == 1;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(X1, Y1, X2, Y2, k, b);
  const i32 side = PLN_SIDE_OF_SEG(X1, Y1, X2, Y2, k, b, XM, YM, TOL);
  f64 passes[2] = {ar, 0.0 - ar};
  i32 first = 0, last = 1;
  if (!cuts && side == 1) last = 0;
  if (!cuts && side == 0) first = 1;
  for (i32 pass = first; pass <= last; ++pass) {
    const f64 rs = passes[pass];
    f64 c0x = 0.0, c0y = 0.0, nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
    f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
    if (CLO_BY_LENGTH_RADIUS(X1, Y1, X2, Y2, X1, Y1, L, rs, c0x, c0y, nx, ny, p, n, r1, r2, l, x, y,
                             dx, dy) != 0) {
      return 1;
    }
    f64 table[lcc::kRows * lcc::kMax] = {};
    i32 count = 0, full = 0;
    LCT_CANDIDATES(XM, YM, RM, c0x, c0y, ar, X1, Y1, X2, Y2, TOL, count, table);
    LCT_PLACE_ALL(r1, r2, l, x, y, dx, dy, c0x, c0y, rs, table, count, LIST, N, NMAX, full);
    if (full != 0) return 1;
  }
  return 0;
}

}  // namespace tarvik
