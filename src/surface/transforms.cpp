// Affine and projective transformations of plan points by control pairs.
//
// The affine map of three pairs is solved by Cramer's rule; the projective
// map (eight parameters) by least squares over the normal equations, also
// solved by Cramer's rule. Both work in offsets from the first pair: at map
// coordinates the cofactor expansions of the absolute systems cancel away
// most of their digits (a fit through four pairs would miss its own targets
// by kilometres), while the offset systems keep them.
#include "surface/transforms.hpp"

#include <cmath>
#include <initializer_list>

#include "planar/planar.hpp"
#include "surface/surface.hpp"

namespace tarvik {

namespace {

// Side of the square that completes a single pair, and of the offsets that
// complete two pairs (double).
constexpr f64 kCompletionSide = 10.0;
// Columns of the projective design matrix: eight coefficients and the
// right-hand side.
constexpr i32 kDesignCols = 9;
constexpr i32 kParams = 8;

bool all_finite(std::initializer_list<f64> v) {
  for (const f64 x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// One fitted projective map in offsets: origin (x0, y0) of the source, (X0, Y0)
// of the target, and its eight parameters.
struct OffsetMap {
  f64 x0 = 0, y0 = 0, X0 = 0, Y0 = 0;
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0, c1 = 0, c2 = 0;
};

// Completes CP into W and fits; false when the fit is singular.
bool fit_offset_map(const f64* CP, i32 n, f64* W, OffsetMap& m) {
  i32 k = 0;
  XFM_CONTROL_PAIRS(CP, n, W, k);
  i32 flag = 0;
  XFM_PROJECTIVE_SOLVE(W, k, m.a1, m.a2, m.a3, m.b1, m.b2, m.b3, m.c1, m.c2, flag);
  if (flag != 0) return false;
  const Mat<const f64> w(W, 4, k);
  m.x0 = w(1, 1);
  m.y0 = w(2, 1);
  m.X0 = w(3, 1);
  m.Y0 = w(4, 1);
  return true;
}

void apply_offset_map(const OffsetMap& m, f64 x, f64 y, f64& X, f64& Y) {
  f64 u = 0, v = 0;
  XFM_PROJECTIVE_POINT(x - m.x0, y - m.y0, m.a1, m.a2, m.a3, m.b1, m.b2, m.b3, m.c1, m.c2, u, v);
  X = m.X0 + u;
  Y = m.Y0 + v;
}

}  // namespace

void XFM_AFFINE_OFFSETS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                        f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                        f64& b3, i32& flag) {
  f64 c[6] = {};
  LIN_AFFINE_FROM_3PT(0.0, 0.0, x2 - x1, y2 - y1, x3 - x1, y3 - y1, 0.0, 0.0, X2 - X1, Y2 - Y1,
                      X3 - X1, Y3 - Y1, c[0], c[1], c[2], c[3], c[4], c[5], flag);
  // A value that is not a number passes the determinant test; refuse it here.
  if (flag != 0 || !all_finite({c[0], c[1], c[2], c[3], c[4], c[5]})) {
    flag = 1;
    return;
  }
  a1 = c[0];
  a2 = c[1];
  a3 = c[2];
  b1 = c[3];
  b2 = c[4];
  b3 = c[5];
}

i32 XFM_AFFINE_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x, f64 y, f64 X1, f64 Y1,
                   f64 X2, f64 Y2, f64 X3, f64 Y3, f64& X, f64& Y) {
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  i32 flag = 0;
  XFM_AFFINE_OFFSETS(x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1, b2, b3, flag);
  if (flag != 0) return 1;
  const f64 dx = x - x1;
  const f64 dy = y - y1;
  X = X1 + ((a1 * dx + a3) + a2 * dy);
  Y = Y1 + ((b1 * dx + b3) + b2 * dy);
  return 0;
}

void XFM_CONTROL_EXCHANGE(const f64* CP, i32 n, f64* W, i32& k) {
  k = n;
  if (n <= 0) return;
  const Mat<const f64> cp(CP, 4, n);
  const Mat<f64> w(W, 4, n);
  for (i32 j = 1; j <= n; ++j) {
    w(1, j) = cp(3, j);
    w(2, j) = cp(4, j);
    w(3, j) = cp(1, j);
    w(4, j) = cp(2, j);
  }
}

void XFM_CONTROL_PAIRS(const f64* CP, i32 n, f64* W, i32& k) {
  if (n <= 0) {
    k = n;
    return;
  }
  const Mat<const f64> cp(CP, 4, n);
  const Mat<f64> w(W, 4, n > 4 ? n : 4);
  auto put = [&w](i32 j, f64 x, f64 y, f64 X, f64 Y) {
    w(1, j) = x;
    w(2, j) = y;
    w(3, j) = X;
    w(4, j) = Y;
  };
  const f64 d = kCompletionSide;
  if (n == 1) {
    const f64 x = cp(1, 1), y = cp(2, 1), X = cp(3, 1), Y = cp(4, 1);
    put(1, x, y, X, Y);
    put(2, x + d, y, X + d, Y);
    put(3, x + d, y - d, X + d, Y - d);
    put(4, x, y - d, X, Y - d);
    k = 4;
    return;
  }
  if (n == 2) {
    const f64 x1 = cp(1, 1), y1 = cp(2, 1), X1 = cp(3, 1), Y1 = cp(4, 1);
    const f64 x2 = cp(1, 2), y2 = cp(2, 2), X2 = cp(3, 2), Y2 = cp(4, 2);
    // Coincident source points give an infinite or undefined ratio; the
    // fit then sees values that are not finite and reports it singular.
    const f64 r = PLN_DIST(X1, Y1, X2, Y2) / PLN_DIST(x1, y1, x2, y2);
    f64 lx = 0, ly = 0, LX = 0, LY = 0, rx = 0, ry = 0, RX = 0, RY = 0;
    PLN_OFFSET_LEFT(x1, y1, x2, y2, d, lx, ly);
    PLN_OFFSET_LEFT(X1, Y1, X2, Y2, d * r, LX, LY);
    PLN_OFFSET_RIGHT(x2, y2, x1, y1, d, rx, ry);
    PLN_OFFSET_RIGHT(X2, Y2, X1, Y1, d * r, RX, RY);
    put(1, x1, y1, X1, Y1);
    put(2, x2, y2, X2, Y2);
    put(3, lx, ly, LX, LY);
    put(4, rx, ry, RX, RY);
    k = 4;
    return;
  }
  for (i32 j = 1; j <= n; ++j) put(j, cp(1, j), cp(2, j), cp(3, j), cp(4, j));
  k = n;
  if (n == 3) {
    f64 mean[4];
    for (i32 r = 1; r <= 4; ++r) mean[r - 1] = ((cp(r, 1) + cp(r, 2)) + cp(r, 3)) / 3.0;
    put(4, mean[0], mean[1], mean[2], mean[3]);
    k = 4;
  }
}

void XFM_NORMAL_MATRIX(const f64* A, i32 NCOL, i32 NROW, f64* NM) {
  if (NCOL < 2 || NROW <= 0) return;
  const Mat<const f64> a(A, NCOL, NROW);  // a(c, e): value c of equation row e
  const Mat<f64> nm(NM, NCOL, NCOL - 1);  // nm(c, r): value c of normal row r
  for (i32 e = 1; e <= NROW; ++e)
    for (i32 r = 1; r <= NCOL - 1; ++r)
      for (i32 c = 1; c <= NCOL; ++c) nm(c, r) = a(c, e) * a(r, e) + nm(c, r);
}

void XFM_PROJECTIVE_NORMAL_EQ(const f64* W, i32 k, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                              f64& b3, f64& c1, f64& c2, i32& FLAG) {
  FLAG = 1;
  if (k <= 0) return;  // no equations: the normal matrix stays zero
  f64 design_store[kXfmDesignRows * kDesignCols];
  const Mat<f64> design(design_store, kDesignCols, kXfmDesignRows);
  f64 nm_store[kParams * kDesignCols] = {};
  const Mat<const f64> w(W, 4, k);
  const f64 x0 = w(1, 1), y0 = w(2, 1), X0 = w(3, 1), Y0 = w(4, 1);

  // The X equations of pairs 1..k, then their Y equations: the order of the
  // rows of one design matrix of 2k rows, taken in blocks.
  i32 rows = 0;
  auto flush = [&]() {
    XFM_NORMAL_MATRIX(design_store, kDesignCols, rows, nm_store);
    rows = 0;
  };
  for (i32 pass = 1; pass <= 2; ++pass) {
    for (i32 j = 1; j <= k; ++j) {
      const f64 x = w(1, j) - x0;
      const f64 y = w(2, j) - y0;
      const f64 t = pass == 1 ? w(3, j) - X0 : w(4, j) - Y0;
      const f64 row[kDesignCols] = {pass == 1 ? x : 0.0, pass == 1 ? y : 0.0, pass == 1 ? 1.0 : 0.0,
                                    pass == 2 ? x : 0.0, pass == 2 ? y : 0.0, pass == 2 ? 1.0 : 0.0,
                                    0.0 - x * t,         0.0 - y * t,         t};
      ++rows;
      for (i32 c = 1; c <= kDesignCols; ++c) design(c, rows) = row[c - 1];
      if (rows == kXfmDesignRows) flush();
    }
  }
  flush();

  for (const f64 v : nm_store)
    if (!std::isfinite(v)) return;
  const Mat<const f64> nm(nm_store, kDesignCols, kParams);
  auto e = [&nm](i32 r, i32 c) { return nm(c, r); };
  f64 p[kParams] = {};
  i32 flag = 0;
  LIN_SOLVE8(e(1, 1), e(1, 2), e(1, 3), e(1, 4), e(1, 5), e(1, 6), e(1, 7), e(1, 8), e(1, 9),
             e(2, 1), e(2, 2), e(2, 3), e(2, 4), e(2, 5), e(2, 6), e(2, 7), e(2, 8), e(2, 9),
             e(3, 1), e(3, 2), e(3, 3), e(3, 4), e(3, 5), e(3, 6), e(3, 7), e(3, 8), e(3, 9),
             e(4, 1), e(4, 2), e(4, 3), e(4, 4), e(4, 5), e(4, 6), e(4, 7), e(4, 8), e(4, 9),
             e(5, 1), e(5, 2), e(5, 3), e(5, 4), e(5, 5), e(5, 6), e(5, 7), e(5, 8), e(5, 9),
             e(6, 1), e(6, 2), e(6, 3), e(6, 4), e(6, 5), e(6, 6), e(6, 7), e(6, 8), e(6, 9),
             e(7, 1), e(7, 2), e(7, 3), e(7, 4), e(7, 5), e(7, 6), e(7, 7), e(7, 8), e(7, 9),
             e(8, 1), e(8, 2), e(8, 3), e(8, 4), e(8, 5), e(8, 6), e(8, 7), e(8, 8), e(8, 9), p[0],
             p[1], p[2], p[3], p[4], p[5], p[6], p[7], flag);
  if (flag != 0 || !all_finite({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]})) return;
  a1 = p[0];
  a2 = p[1];
  a3 = p[2];
  b1 = p[3];
  b2 = p[4];
  b3 = p[5];
  c1 = p[6];
  c2 = p[7];
  FLAG = 0;
}

void XFM_PROJECTIVE_SOLVE(const f64* W, i32 k, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3,
                          f64& c1, f64& c2, i32& FLAG) {
  XFM_PROJECTIVE_NORMAL_EQ(W, k, a1, a2, a3, b1, b2, b3, c1, c2, FLAG);
}

i32 XFM_PROJECTIVE_POINT(f64 x, f64 y, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 c1,
                         f64 c2, f64& X, f64& Y) {
  LIN_PROJECTIVE_APPLY(x, y, a1, a2, a3, b1, b2, b3, c1, c2, X, Y);
  return 0;
}

i32 XFM_PROJECTIVE_APPLY_ALL(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* CP, i32 n, f64* W) {
  OffsetMap m;
  if (!fit_offset_map(CP, n, W, m)) return 1;
  if (N <= 0) return 0;
  const PointView<f64> pt(PT, LD, IX, IY, 0, N);
  for (i32 i = 1; i <= N; ++i) {
    f64 X = 0, Y = 0;
    apply_offset_map(m, pt.x(i), pt.y(i), X, Y);
    pt.x(i) = X;
    pt.y(i) = Y;
  }
  return 0;
}

i32 XFM_PROJECTIVE_CHAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* CP1, i32 m1, f64* W1,
                         f64* W2, const f64* CP2, i32 m2, f64* W3) {
  i32 k1 = 0;
  XFM_CONTROL_EXCHANGE(CP1, m1, W1, k1);
  OffsetMap first;
  if (!fit_offset_map(W1, k1, W2, first)) return 1;
  OffsetMap second;
  if (!fit_offset_map(CP2, m2, W3, second)) return 2;
  if (N <= 0) return 0;
  const PointView<f64> pt(PT, LD, IX, IY, 0, N);
  for (i32 i = 1; i <= N; ++i) {
    f64 Xm = 0, Ym = 0, X = 0, Y = 0;
    apply_offset_map(first, pt.x(i), pt.y(i), Xm, Ym);
    apply_offset_map(second, Xm, Ym, X, Y);
    pt.x(i) = X;
    pt.y(i) = Y;
  }
  return 0;
}

}  // namespace tarvik
