// Small linear systems and plane transforms: determinants of order 3 to 8 by
// cofactor expansion, Cramer solvers for 6 and 8 unknowns, affine maps fixed
// by three point pairs, and the application of affine and projective maps.
//
// Matrices are passed entry by entry, row by row; a system row is its
// coefficients followed by its right-hand side.
#include "planar/geometry/linsys.hpp"

#include <cmath>
#include <cstddef>
#include <initializer_list>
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
namespace {

// The six-equation system of an affine fit solved through the general
// determinant chain, on the coordinates as given.
void affine_fit_chain(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                      f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3,
                      i32& flag) {
  LIN_SOLVE6(x1, y1, 1.0, 0.0, 0.0, 0.0, X1, x2, y2, 1.0, 0.0, 0.0, 0.0, X2, x3, y3, 1.0, 0.0, 0.0,
             0.0, X3, 0.0, 0.0, 0.0, x1, y1, 1.0, Y1, 0.0, 0.0, 0.0, x2, y2, 1.0, Y2, 0.0, 0.0, 0.0,
             x3, y3, 1.0, Y3, a1, a2, a3, b1, b2, b3, flag);
}

// An affine fit made in the frames of the first point pair: the source
// points less (x1, y1) and the target points less (X1, Y1) go to `fit`, and
// the translation is moved back. Products of coordinates of a few million
// (national-grid values) cancel in the determinants of the absolute system
// and leave maps that are off by parts in 1e7; differences from a point of
// the figure keep their digits. A solve that fails leaves the coefficients
// as `fit` left them.
template <class Fit>
void affine_fit_local(Fit fit, f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1,
                      f64 X2, f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                      f64& b3, i32& flag) {
  f64 c3 = a3, d3 = b3;
  fit(0.0, 0.0, x2 - x1, y2 - y1, x3 - x1, y3 - y1, 0.0, 0.0, X2 - X1, Y2 - Y1, X3 - X1, Y3 - Y1,
      a1, a2, c3, b1, b2, d3, flag);
  if (flag != 0) return;
  // X = a1 (x - x1) + a2 (y - y1) + c3 + X1, and so for Y.
  a3 = (X1 + c3) - (a1 * x1 + a2 * y1);
  b3 = (Y1 + d3) - (b1 * x1 + b2 * y1);
}

}  // namespace

// The affine map X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3 taking the three
// (x, y) points to the three (X, Y) points. flag 1 (coefficients untouched)
// when the source points are collinear within the solver's tolerance.
void LIN_AFFINE_FROM_3PT_plain(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1,
                               f64 X2, f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1,
                               f64& b2, f64& b3, i32& flag) {
  affine_fit_local(affine_fit_chain, x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1,
                   b2, b3, flag);
}

namespace {

// Beyond this magnitude of a coordinate the fit hands over to the general
// chain.
constexpr f64 kMemoFitMax = 1e50;

// The cofactor expansion of the affine system, each minor computed once and
// written out when compiling. The general chain expands along the first
// column, so every minor it meets is the determinant of a set of rows over
// the last columns; in Cramer's rule the determinant with column j replaced
// shares with the plain one every minor from which column j is gone. A
// minor is the same computation on the same operands wherever the chain
// meets it, so computing each once, in any order, gives the chain's bits.
// The value array of the system: v = x1, y1, x2, y2, x3, y3, X1, X2, X3,
// Y1, Y2, Y3; rows (xi, yi, 1, 0, 0, 0 | Xi) and (0, 0, 0, xi, yi, 1 | Yi).
namespace affine {

constexpr int kNone = 6;  // no column replaced
constexpr int kSlots = 64 * 7;

constexpr int rows_in(int mask) {
  int n = 0;
  for (int r = 0; r < 6; ++r) n += (mask >> r) & 1;
  return n;
}
// A minor: its rows and its replaced column, kNone once that column is gone.
constexpr int slot(int mask, int j) { return mask * 7 + (j < 6 - rows_in(mask) ? kNone : j); }

constexpr int index(int r, int c, int j) {
  if (c == j) return r < 3 ? 6 + r : 9 + (r - 3);
  return 2 * (r % 3) + (c % 3);
}
// Kinds of entry (r, c) of the system with column j replaced: 0 the
// constant 0, 1 the constant 1, 2 a value (its index in v). The fit is made
// with its first point pair at the origin (x1 = y1 = X1 = Y1 = +0), so their
// entries are the constant 0 too: the chain's term for a first-column entry
// of +0 is that zero, as for a structural zero, and the minor it would
// multiply is not needed.
constexpr int kZero = 0, kOne = 1, kValue = 2;
constexpr bool at_origin(int i) { return i == 0 || i == 1 || i == 6 || i == 9; }
constexpr int kind(int r, int c, int j) {
  const bool upper = r < 3;
  if (c != j) {
    if ((c < 3) != upper) return kZero;
    if (c % 3 == 2) return kOne;
  }
  return at_origin(index(r, c, j)) ? kZero : kValue;
}

// The minors the seven determinants need (an entry that is the constant 0
// needs none), in an order where each comes after those it needs.
struct Plan {
  bool needed[kSlots] = {};
  int order[kSlots] = {};
  int count = 0;
};
constexpr Plan make_plan() {
  Plan p;
  for (int j = 0; j <= kNone; ++j) p.needed[slot(63, j)] = true;
  for (int n = 6; n > 3; --n)
    for (int s = 0; s < kSlots; ++s) {
      const int mask = s / 7, j = s % 7;
      if (!p.needed[s] || rows_in(mask) != n) continue;
      const int k = 6 - n;
      for (int r = 0; r < 6; ++r)
        if (((mask >> r) & 1) != 0 && kind(r, k, j) != kZero)
          p.needed[slot(mask & ~(1 << r), j)] = true;
    }
  for (int n = 3; n <= 6; ++n)
    for (int s = 0; s < kSlots; ++s)
      if (p.needed[s] && rows_in(s / 7) == n) p.order[p.count++] = s;
  return p;
}
constexpr Plan kPlan = make_plan();

template <int R, int C, int J>
inline f64 entry(const f64* v) {
  if constexpr (kind(R, C, J) == kZero) return 0.0;
  if constexpr (kind(R, C, J) == kOne) return 1.0;
  return v[index(R, C, J)];
}

// The i-th row (from 0) of mask.
constexpr int row_of(int mask, int i) {
  for (int r = 0; r < 6; ++r)
    if (((mask >> r) & 1) != 0 && i-- == 0) return r;
  return -1;
}

// One term of the expansion along column K: row I of mask.
template <int Mask, int J, int K, int I>
inline f64 add_term(const f64* v, const f64* memo, f64 d) {
  constexpr int r = row_of(Mask, I);
  f64 term = 0.0;
  if constexpr (kind(r, K, J) == kOne) {
    term = 1.0 * memo[slot(Mask & ~(1 << r), J)];
  } else if constexpr (kind(r, K, J) == kValue) {
    // Both products taken, then the one chosen: no branch on the data.
    const f64 ai1 = v[index(r, K, J)];
    const f64 product = ai1 * memo[slot(Mask & ~(1 << r), J)];
    term = ai1 != 0.0 ? product : ai1;
  }
  return (I % 2 == 0) ? d + term : d - term;
}

template <int S>
inline f64 minor(const f64* v, const f64* memo) {
  constexpr int mask = S / 7, j = S % 7, n = rows_in(mask), k = 6 - n;
  if constexpr (n == 3) {
    constexpr int r1 = row_of(mask, 0), r2 = row_of(mask, 1), r3 = row_of(mask, 2);
    const f64 a11 = entry<r1, 3, j>(v), a12 = entry<r1, 4, j>(v), a13 = entry<r1, 5, j>(v);
    const f64 a21 = entry<r2, 3, j>(v), a22 = entry<r2, 4, j>(v), a23 = entry<r2, 5, j>(v);
    const f64 a31 = entry<r3, 3, j>(v), a32 = entry<r3, 4, j>(v), a33 = entry<r3, 5, j>(v);
    return (a23 * a31 - a21 * a33) * a12 +
           ((a21 * a32 - a22 * a31) * a13 + (a22 * a33 - a23 * a32) * a11);
  } else {
    f64 d = 0.0;
    [&]<int... I>(std::integer_sequence<int, I...>) {
      ((d = add_term<mask, j, k, I>(v, memo, d)), ...);
    }
    (std::make_integer_sequence<int, n>{});
    return d;
  }
}

// Every needed minor, in the plan's order.
inline void all_minors(const f64* v, f64* memo) {
  [&]<int... I>(std::integer_sequence<int, I...>) {
    ((memo[kPlan.order[I]] = minor<kPlan.order[I]>(v, memo)), ...);
  }
  (std::make_integer_sequence<int, kPlan.count>{});
}

}  // namespace affine

}  // namespace

namespace {

// The determinant and the six Cramer numerators of the general chain for the
// affine system whose first point pair is at the origin (the rest given as
// x2 .. Y3), with the operations on the system's constant entries taken out:
// a product with 1 is its other factor, a product with 0 is a zero (every
// operand is finite here), and a zero added to or subtracted from a value
// that is not zero leaves that value (one taken from 0 gives its negation).
// What is left are the chain's other operations on the same operands in the
// same order, so the bits are the chain's wherever every value beside which
// the chain adds such a zero is itself not zero: those are tested, and false
// (nothing written) sends a case with one of them zero (axis-parallel
// differences, collinear points) to the full expansion. The numerators of
// the two translations are the chain's +0.
bool affine_dets_sparse(f64 x2, f64 y2, f64 x3, f64 y3, f64 X2, f64 Y2, f64 X3, f64 Y3, f64& d,
                        f64 (&n)[6]) {
  const f64 s = x2 * y3 - y2 * x3;  // both 3 x 3 blocks of the system
  const f64 sy3 = y3 * s, sy2 = y2 * s;
  const f64 d1 = x2 * sy3, d2 = x3 * sy2;
  const f64 a11 = X2 * sy3, a12 = X3 * sy2;
  const f64 a21 = x2 * (X3 * s), a22x = X2 * s, a22 = x3 * a22x;
  const f64 u = Y2 * y3 - y2 * Y3;
  const f64 uy3 = y3 * u, uy2 = y2 * u;
  const f64 b11 = x2 * uy3, b12 = x3 * uy2;
  const f64 w = x2 * Y3 - Y2 * x3;
  const f64 wy3 = y3 * w, wy2 = y2 * w;
  const f64 b21 = x2 * wy3, b22 = x3 * wy2;
  const f64 det = d1 - d2;
  const f64 na1 = a11 - a12, na2 = a21 - a22, nb1 = b11 - b12, nb2 = b21 - b22;
  // A nonzero product has nonzero factors: these cover every value tested.
  const bool sound = (d1 != 0.0) & (x3 != 0.0) & (sy2 != 0.0) & (det != 0.0) & (a11 != 0.0) &
                     (Y2 != 0.0) & (na1 != 0.0) & (Y3 != 0.0) & (a21 != 0.0) & (a22x != 0.0) &
                     (na2 != 0.0) & (b11 != 0.0) & (uy2 != 0.0) & (nb1 != 0.0) & (b21 != 0.0) &
                     (wy2 != 0.0) & (nb2 != 0.0);
  if (!sound) return false;
  d = det;
  n[0] = na1;
  n[1] = na2;
  n[2] = 0.0;
  n[3] = nb1;
  n[4] = nb2;
  n[5] = 0.0;
  return true;
}

// The determinant and the six numerators from every minor the chain meets
// (the value array as affine::all_minors takes it). Kept out of line: its
// table of minors is large and the sparse form above answers most fits.
[[gnu::noinline]] void affine_dets_expanded(const f64* v, f64& d, f64 (&n)[6]) {
  f64 memo[affine::kSlots];
  affine::all_minors(v, memo);
  d = memo[affine::slot(63, affine::kNone)];
  for (int j = 0; j < 6; ++j) n[j] = memo[affine::slot(63, j)];
}

// The general chain's operations written out for the pattern of the
// system, on the coordinates as given, with the first point pair at the
// origin (affine_fit_local's frames); any other first pair goes to the
// general chain.
void affine_fit_memo(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2, f64 Y2,
                     f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3,
                     i32& flag) {
  const f64 v[12] = {x1, y1, x2, y2, x3, y3, X1, X2, X3, Y1, Y2, Y3};
  // Coordinates that are not finite or so large that products of four of
  // them overflow give NaNs, whose sign bit depends on which operand of an
  // operation the compiler puts first: the general chain answers those.
  // (Tested without a branch per value: one test, almost always passed.)
  bool tame = true;
  for (const f64 c : v) tame = tame & (std::fabs(c) <= kMemoFitMax);
  for (const f64 c : {x1, y1, X1, Y1}) tame = tame & (c == 0.0) & !std::signbit(c);
  if (!tame) {
    affine_fit_chain(x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1, b2, b3, flag);
    return;
  }
  f64 d = 0.0;
  f64 n[6] = {};
  if (!affine_dets_sparse(x2, y2, x3, y3, X2, Y2, X3, Y3, d, n)) affine_dets_expanded(v, d, n);
  flag = 0;
  if (PLN_EQ_TOL(d, 0.0, kSolveDetTol)) {
    flag = 1;
    return;
  }
  a1 = n[0] / d;
  a2 = n[1] / d;
  a3 = n[2] / d;
  b1 = n[3] / d;
  b2 = n[4] / d;
  b3 = n[5] / d;
}

}  // namespace

void LIN_AFFINE_FROM_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                         f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                         f64& b3, i32& flag) {
  affine_fit_local(affine_fit_memo, x1, y1, x2, y2, x3, y3, X1, Y1, X2, Y2, X3, Y3, a1, a2, a3, b1,
                   b2, b3, flag);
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
