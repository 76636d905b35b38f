// Small linear systems and plane transforms: determinants of order 3 to 8 by
// cofactor expansion, Cramer solvers for 6 and 8 unknowns, affine maps fixed
// by three point pairs, and the application of affine and projective maps.
//
// Matrices are passed entry by entry, row by row; a system row is its
// coefficients followed by its right-hand side.
#include "planar/geometry/linsys.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Absolute determinant tolerance of both solvers (single precision).
constexpr f64 kSolveDetTol = kTol1e7f;

// Calls the determinant routine det with the entries m[0] .. m[K - 1].
template <class F, std::size_t... I>
f64 det_of(F det, const f64* m, std::index_sequence<I...>) {
  return det(m[I]...);
}

// Determinant of the N-by-N matrix e (row by row) by expansion along its
// first column; minor is the determinant routine of order N - 1. A term whose
// first-column entry is exactly zero is that entry, and its minor is skipped.
// The terms are added and subtracted from the first row to the last.
template <int N, class F>
f64 expand_first_column(const f64 (&e)[N * N], F minor) {
  f64 det = 0.0;
  for (int i = 0; i < N; ++i) {
    const f64 ai1 = e[i * N];
    f64 term = ai1;
    if (ai1 != 0.0) {
      f64 m[(N - 1) * (N - 1)];
      int k = 0;
      for (int r = 0; r < N; ++r) {
        if (r == i) continue;
        for (int c = 1; c < N; ++c) m[k++] = e[r * N + c];
      }
      term = ai1 * det_of(minor, m, std::make_index_sequence<(N - 1) * (N - 1)>{});
    }
    det = (i % 2 == 0) ? det + term : det - term;
  }
  return det;
}

// Cramer's rule for the N-by-N system e (rows of N coefficients and the
// right-hand side). flag 1 and x untouched when the determinant is zero
// within the absolute tolerance, else flag 0 and x[j] = det_j / det.
template <int N, class F, class Eq>
void solve_cramer(const f64 (&e)[N * (N + 1)], F det, Eq eq_tol, f64* const (&x)[N], i32& flag) {
  flag = 0;
  f64 a[N * N];
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) a[r * N + c] = e[r * (N + 1) + c];
  const f64 d = det_of(det, a, std::make_index_sequence<N * N>{});
  if (eq_tol(d, 0.0, kSolveDetTol)) {
    flag = 1;
    return;
  }
  for (int j = 0; j < N; ++j) {
    f64 aj[N * N];
    for (int k = 0; k < N * N; ++k) aj[k] = a[k];
    for (int r = 0; r < N; ++r) aj[r * N + j] = e[r * (N + 1) + N];
    *x[j] = det_of(det, aj, std::make_index_sequence<N * N>{}) / d;
  }
}

}  // namespace

// clang-format off (matrices are written row by row)
f64 LIN_DET3(f64 a11, f64 a12, f64 a13, f64 a21, f64 a22, f64 a23, f64 a31, f64 a32, f64 a33) {
  return (a23 * a31 - a21 * a33) * a12 +
         ((a21 * a32 - a22 * a31) * a13 + (a22 * a33 - a23 * a32) * a11);
}

f64 LIN_DET4(f64 a11, f64 a12, f64 a13, f64 a14, f64 a21, f64 a22, f64 a23, f64 a24, f64 a31,
             f64 a32, f64 a33, f64 a34, f64 a41, f64 a42, f64 a43, f64 a44) {
  const f64 e[] = {a11, a12, a13, a14, a21, a22, a23, a24, a31, a32, a33, a34, a41, a42, a43, a44};
  return expand_first_column<4>(e, &LIN_DET3);
}

f64 LIN_DET5(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a21, f64 a22, f64 a23, f64 a24,
             f64 a25, f64 a31, f64 a32, f64 a33, f64 a34, f64 a35, f64 a41, f64 a42, f64 a43,
             f64 a44, f64 a45, f64 a51, f64 a52, f64 a53, f64 a54, f64 a55) {
  const f64 e[] = {a11, a12, a13, a14, a15, a21, a22, a23, a24, a25, a31, a32, a33,
                   a34, a35, a41, a42, a43, a44, a45, a51, a52, a53, a54, a55};
  return expand_first_column<5>(e, &LIN_DET4);
}

f64 LIN_DET6(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a21, f64 a22, f64 a23,
             f64 a24, f64 a25, f64 a26, f64 a31, f64 a32, f64 a33, f64 a34, f64 a35, f64 a36,
             f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46, f64 a51, f64 a52, f64 a53,
             f64 a54, f64 a55, f64 a56, f64 a61, f64 a62, f64 a63, f64 a64, f64 a65, f64 a66) {
  const f64 e[] = {a11, a12, a13, a14, a15, a16, a21, a22, a23, a24, a25, a26,
                   a31, a32, a33, a34, a35, a36, a41, a42, a43, a44, a45, a46,
                   a51, a52, a53, a54, a55, a56, a61, a62, a63, a64, a65, a66};
  return expand_first_column<6>(e, &LIN_DET5);
}

f64 LIN_DET7(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a17, f64 a21, f64 a22,
             f64 a23, f64 a24, f64 a25, f64 a26, f64 a27, f64 a31, f64 a32, f64 a33, f64 a34,
             f64 a35, f64 a36, f64 a37, f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46,
             f64 a47, f64 a51, f64 a52, f64 a53, f64 a54, f64 a55, f64 a56, f64 a57, f64 a61,
             f64 a62, f64 a63, f64 a64, f64 a65, f64 a66, f64 a67, f64 a71, f64 a72, f64 a73,
             f64 a74, f64 a75, f64 a76, f64 a77) {
  const f64 e[] = {a11, a12, a13, a14, a15, a16, a17, a21, a22, a23, a24, a25, a26,
                   a27, a31, a32, a33, a34, a35, a36, a37, a41, a42, a43, a44, a45,
                   a46, a47, a51, a52, a53, a54, a55, a56, a57, a61, a62, a63, a64,
                   a65, a66, a67, a71, a72, a73, a74, a75, a76, a77};
  return expand_first_column<7>(e, &LIN_DET6);
}

f64 LIN_DET8(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a17, f64 a18, f64 a21,
             f64 a22, f64 a23, f64 a24, f64 a25, f64 a26, f64 a27, f64 a28, f64 a31, f64 a32,
             f64 a33, f64 a34, f64 a35, f64 a36, f64 a37, f64 a38, f64 a41, f64 a42, f64 a43,
             f64 a44, f64 a45, f64 a46, f64 a47, f64 a48, f64 a51, f64 a52, f64 a53, f64 a54,
             f64 a55, f64 a56, f64 a57, f64 a58, f64 a61, f64 a62, f64 a63, f64 a64, f64 a65,
             f64 a66, f64 a67, f64 a68, f64 a71, f64 a72, f64 a73, f64 a74, f64 a75, f64 a76,
             f64 a77, f64 a78, f64 a81, f64 a82, f64 a83, f64 a84, f64 a85, f64 a86, f64 a87,
             f64 a88) {
  const f64 e[] = {a11, a12, a13, a14, a15, a16, a17, a18, a21, a22, a23, a24, a25, a26, a27, a28,
                   a31, a32, a33, a34, a35, a36, a37, a38, a41, a42, a43, a44, a45, a46, a47, a48,
                   a51, a52, a53, a54, a55, a56, a57, a58, a61, a62, a63, a64, a65, a66, a67, a68,
                   a71, a72, a73, a74, a75, a76, a77, a78, a81, a82, a83, a84, a85, a86, a87, a88};
  return expand_first_column<8>(e, &LIN_DET7);
}

void LIN_SOLVE6(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 r1, f64 a21, f64 a22,
                f64 a23, f64 a24, f64 a25, f64 a26, f64 r2, f64 a31, f64 a32, f64 a33, f64 a34,
                f64 a35, f64 a36, f64 r3, f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46,
                f64 r4, f64 a51, f64 a52, f64 a53, f64 a54, f64 a55, f64 a56, f64 r5, f64 a61,
                f64 a62, f64 a63, f64 a64, f64 a65, f64 a66, f64 r6, f64& x1, f64& x2, f64& x3,
                f64& x4, f64& x5, f64& x6, i32& flag) {
  const f64 e[] = {a11, a12, a13, a14, a15, a16, r1, a21, a22, a23, a24, a25, a26, r2,
                   a31, a32, a33, a34, a35, a36, r3, a41, a42, a43, a44, a45, a46, r4,
                   a51, a52, a53, a54, a55, a56, r5, a61, a62, a63, a64, a65, a66, r6};
  f64* const x[] = {&x1, &x2, &x3, &x4, &x5, &x6};
  solve_cramer<6>(e, &LIN_DET6, &PLN_EQ_TOL, x, flag);
}

void LIN_SOLVE8(f64 a11, f64 a12, f64 a13, f64 a14, f64 a15, f64 a16, f64 a17, f64 a18, f64 r1,
                f64 a21, f64 a22, f64 a23, f64 a24, f64 a25, f64 a26, f64 a27, f64 a28, f64 r2,
                f64 a31, f64 a32, f64 a33, f64 a34, f64 a35, f64 a36, f64 a37, f64 a38, f64 r3,
                f64 a41, f64 a42, f64 a43, f64 a44, f64 a45, f64 a46, f64 a47, f64 a48, f64 r4,
                f64 a51, f64 a52, f64 a53, f64 a54, f64 a55, f64 a56, f64 a57, f64 a58, f64 r5,
                f64 a61, f64 a62, f64 a63, f64 a64, f64 a65, f64 a66, f64 a67, f64 a68, f64 r6,
                f64 a71, f64 a72, f64 a73, f64 a74, f64 a75, f64 a76, f64 a77, f64 a78, f64 r7,
                f64 a81, f64 a82, f64 a83, f64 a84, f64 a85, f64 a86, f64 a87, f64 a88, f64 r8,
                f64& x1, f64& x2, f64& x3, f64& x4, f64& x5, f64& x6, f64& x7, f64& x8, i32& flag) {
  const f64 e[] = {a11, a12, a13, a14, a15, a16, a17, a18, r1,  a21, a22, a23, a24, a25, a26,
                   a27, a28, r2,  a31, a32, a33, a34, a35, a36, a37, a38, r3,  a41, a42, a43,
                   a44, a45, a46, a47, a48, r4,  a51, a52, a53, a54, a55, a56, a57, a58, r5,
                   a61, a62, a63, a64, a65, a66, a67, a68, r6,  a71, a72, a73, a74, a75, a76,
                   a77, a78, r7,  a81, a82, a83, a84, a85, a86, a87, a88, r8};
  f64* const x[] = {&x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8};
  solve_cramer<8>(e, &LIN_DET8, &PLN_EQ_TOL, x, flag);
}

// clang-format on
// The affine map X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3 taking the three
// (x, y) points to the three (X, Y) points. flag 1 (coefficients untouched)
// when the source points are collinear within the solver's tolerance.
void LIN_AFFINE_FROM_3PT_plain(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1,
                               f64 X2, f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1,
                               f64& b2, f64& b3, i32& flag) {
  LIN_SOLVE6(x1, y1, 1.0, 0.0, 0.0, 0.0, X1, x2, y2, 1.0, 0.0, 0.0, 0.0, X2, x3, y3, 1.0, 0.0, 0.0,
             0.0, X3, 0.0, 0.0, 0.0, x1, y1, 1.0, Y1, 0.0, 0.0, 0.0, x2, y2, 1.0, Y2, 0.0, 0.0, 0.0,
             x3, y3, 1.0, Y3, a1, a2, a3, b1, b2, b3, flag);
}

namespace {

// The cofactor expansion of a matrix whose pattern of constant entries is
// known when compiling: the same operations as the determinant chain above,
// in the same order and on the same operands, written out at compile time.
// Constant zeros of the first column skip their minors as there; a
// variable entry skips its minor when it is zero at run time (its term is
// then the entry itself, as there). Repeated minors are computed once by
// the compiler, which may do so: the same operations on the same operands
// give the same bits.
struct Cell {
  i32 kind;   // kZero, kOne or kVar
  i32 index;  // of a variable: its place in the value array
};
constexpr i32 kZero = 0, kOne = 1, kVar = 2;

template <int N>
struct Pattern {
  Cell c[N * N];
};

template <int N>
constexpr Pattern<N - 1> minor_of(const Pattern<N>& p, int row) {
  Pattern<N - 1> m{};
  int k = 0;
  for (int r = 0; r < N; ++r) {
    if (r == row) continue;
    for (int c = 1; c < N; ++c) m.c[k++] = p.c[r * N + c];
  }
  return m;
}

template <Cell C>
inline f64 value(const f64* v) {
  if constexpr (C.kind == kZero) return 0.0;
  if constexpr (C.kind == kOne) return 1.0;
  return v[C.index];
}

template <int N, Pattern<N> P>
f64 det_pattern(const f64* v);

// det after the term of row I (the step of expand_first_column).
template <int N, Pattern<N> P, int I>
inline f64 det_step(const f64* v, f64 det) {
  constexpr Cell a = P.c[I * N];
  f64 term = 0.0;
  if constexpr (a.kind == kOne) {
    term = 1.0 * det_pattern<N - 1, minor_of(P, I)>(v);
  } else if constexpr (a.kind == kVar) {
    const f64 ai1 = v[a.index];
    term = ai1 != 0.0 ? ai1 * det_pattern<N - 1, minor_of(P, I)>(v) : ai1;
  }
  return (I % 2 == 0) ? det + term : det - term;
}

template <int N, Pattern<N> P>
inline f64 det_pattern(const f64* v) {
  if constexpr (N == 3) {
    const f64 a11 = value<P.c[0]>(v), a12 = value<P.c[1]>(v), a13 = value<P.c[2]>(v);
    const f64 a21 = value<P.c[3]>(v), a22 = value<P.c[4]>(v), a23 = value<P.c[5]>(v);
    const f64 a31 = value<P.c[6]>(v), a32 = value<P.c[7]>(v), a33 = value<P.c[8]>(v);
    return (a23 * a31 - a21 * a33) * a12 +
           ((a21 * a32 - a22 * a31) * a13 + (a22 * a33 - a23 * a32) * a11);
  } else {
    f64 det = 0.0;
    [&]<int... I>(std::integer_sequence<int, I...>) { ((det = det_step<N, P, I>(v, det)), ...); }
    (std::make_integer_sequence<int, N>{});
    return det;
  }
}

// Beyond this magnitude of a coordinate the written-out fit hands over to
// the general chain.
constexpr f64 kWrittenOutMax = 1e50;

// The affine system: values v = x1, y1, x2, y2, x3, y3, X1, X2, X3, Y1, Y2,
// Y3; rows (xi, yi, 1, 0, 0, 0 | Xi) and (0, 0, 0, xi, yi, 1 | Yi).
constexpr Cell Z{kZero, 0}, O{kOne, 0};
constexpr Cell V(int k) { return Cell{kVar, k}; }
constexpr Pattern<6> kAffine = {{V(0), V(1), O, Z,    Z,    Z,  //
                                 V(2), V(3), O, Z,    Z,    Z,  //
                                 V(4), V(5), O, Z,    Z,    Z,  //
                                 Z,    Z,    Z, V(0), V(1), O,  //
                                 Z,    Z,    Z, V(2), V(3), O,  //
                                 Z,    Z,    Z, V(4), V(5), O}};
constexpr Pattern<6> with_rhs(int j) {
  Pattern<6> p = kAffine;
  for (int r = 0; r < 6; ++r) p.c[r * 6 + j] = V(6 + r);
  return p;
}

}  // namespace

void LIN_AFFINE_FROM_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                         f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                         f64& b3, i32& flag) {
  const f64 v[12] = {x1, y1, x2, y2, x3, y3, X1, X2, X3, Y1, Y2, Y3};
  // Coordinates that are not finite or so large that products of four of
  // them overflow give NaNs, whose sign bit depends on which operand of an
  // operation the compiler puts first: the general chain answers those.
  bool tame = true;
  for (const f64 c : v) tame = tame && std::fabs(c) <= kWrittenOutMax;
  if (!tame) {
    LIN_AFFINE_FROM_3PT_plain(x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1, b2,
                              b3, flag);
    return;
  }
  flag = 0;
  const f64 d = det_pattern<6, kAffine>(v);
  if (PLN_EQ_TOL(d, 0.0, kSolveDetTol)) {
    flag = 1;
    return;
  }
  a1 = det_pattern<6, with_rhs(0)>(v) / d;
  a2 = det_pattern<6, with_rhs(1)>(v) / d;
  a3 = det_pattern<6, with_rhs(2)>(v) / d;
  b1 = det_pattern<6, with_rhs(3)>(v) / d;
  b2 = det_pattern<6, with_rhs(4)>(v) / d;
  b3 = det_pattern<6, with_rhs(5)>(v) / d;
}

// The affine map (a, b) from the (x, y) points to the (X, Y) points and the
// map (c, d) back. A direction whose source points are collinear has no map;
// its six coefficients are then written as zero.
void LIN_AFFINE_BOTH_WAYS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& a1, f64& a2, f64& a3,
                          f64& b1, f64& b2, f64& b3, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3,
                          f64& c1, f64& c2, f64& c3, f64& d1, f64& d2, f64& d3) {
  i32 flag = 0;
  LIN_AFFINE_FROM_3PT(x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1, b2, b3, flag);
  if (flag != 0) a1 = a2 = a3 = b1 = b2 = b3 = 0.0;
  LIN_AFFINE_FROM_3PT(X1, Y1, X2, Y2, X3, Y3, x1, y1, x2, y2, x3, y3, c1, c2, c3, d1, d2, d3, flag);
  if (flag != 0) c1 = c2 = c3 = d1 = d2 = d3 = 0.0;
}

void LIN_AFFINE_APPLY(f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 x, f64 y, f64& X,
                      f64& Y) {
  X = (a1 * x + a3) + a2 * y;
  Y = (b1 * x + b3) + b2 * y;
}

// Projective map; points on the line w = 0 have no image (not guarded).
void LIN_PROJECTIVE_APPLY(f64 x, f64 y, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 c1,
                          f64 c2, f64& X, f64& Y) {
  const f64 w = (c1 * x + 1.0) + c2 * y;
  X = (a1 * x + a2 * y + a3) / w;
  Y = (b1 * x + b2 * y + b3) / w;
}

}  // namespace tarvik
