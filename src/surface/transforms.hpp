// Affine and projective maps of plan coordinates fitted to control pairs.
//
// A control set CP[4, n] holds one pair per column: (x, y) in the source
// frame and (X, Y), where that point lies in the target frame. Completed sets
// W[4, max(n, 4)] are the caller's work tables and keep what was written.
//
// Fits work in offsets from the first pair (source offsets to target
// offsets), so coordinates of national grids (x ~ 5e5, y ~ 5e6) lose no
// digits in the determinants; the maps are applied in the same offsets and
// the first target added back.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// Equation rows the projective fit forms its normal matrix from at a time
// (two per control pair); larger sets are taken in several blocks.
inline constexpr i32 kXfmDesignRows = 100;

// The affine map between offsets from (x1, y1) and offsets from (X1, Y1)
// that takes the three source points to the three targets:
// X - X1 = a1 (x - x1) + a2 (y - y1) + a3, Y - Y1 = b1 (x - x1) + b2 (y - y1) + b3
// (a3 and b3 come out 0). flag 1, coefficients unwritten, when the offset
// system is singular (|det| < 1e-7: |2 area| of the source triangle below
// about 3.2e-4) or a coefficient is not finite; else 0.
void XFM_AFFINE_OFFSETS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1, f64 X2,
                        f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                        f64& b3, i32& flag);

// W(., j) = (CP(3, j), CP(4, j), CP(1, j), CP(2, j)) for j = 1..n: the set
// with source and target exchanged. k = n (nothing written when n <= 0).
void XFM_CONTROL_EXCHANGE(const f64* CP, i32 n, f64* W, i32& k);
// Completes CP into W so that a projective fit gives the expected map:
// n = 1 a square of side 10 at the pair (a translation), n = 2 the two pairs
// and a point 10 (10 r on the target side, r the length ratio) to the left
// of each end (a similarity), n = 3 the three pairs and their mean (the
// affine map); any other n copies the n pairs. k = the columns written (4,
// or n; nothing when n <= 0).
void XFM_CONTROL_PAIRS(const f64* CP, i32 n, f64* W, i32& k);
// Least-squares projective fit of the k pairs of W: XFM_PROJECTIVE_NORMAL_EQ.
void XFM_PROJECTIVE_SOLVE(const f64* W, i32 k, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3,
                          f64& c1, f64& c2, i32& FLAG);
// The eight parameters (a1, a2, a3, b1, b2, b3, c1, c2) of the projective
// map between offsets from W(1..2, 1) and offsets from W(3..4, 1) that fits
// all k pairs of W by least squares of the linearised equations
// X w = a1 x + a2 y + a3, Y w = b1 x + b2 y + b3, w = c1 x + c2 y + 1 (exact
// through four pairs in general position). FLAG 1, parameters unwritten,
// when k <= 0, the normal determinant is within 1e-7 of 0 or a value is not
// finite; else 0.
void XFM_PROJECTIVE_NORMAL_EQ(const f64* W, i32 k, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                              f64& b3, f64& c1, f64& c2, i32& FLAG);
// Adds the NROW equation rows of the design matrix A (rows of NCOL values,
// coefficients then right-hand side, stored row after row) to the normal
// matrix NM (NCOL - 1 rows of NCOL values, row after row):
// NM(r, c) = A(e, c) A(e, r) + NM(r, c) for e = 1..NROW in order. On a zeroed
// NM this forms A'A beside A'b; blocks of rows added in turn give the same sums.
void XFM_NORMAL_MATRIX(const f64* A, i32 NCOL, i32 NROW, f64* NM);
// (X, Y) of (x, y) under the projective map (LIN_PROJECTIVE_APPLY). Returns 0.
i32 XFM_PROJECTIVE_POINT(f64 x, f64 y, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3, f64 c1,
                         f64 c2, f64& X, f64& Y);

}  // namespace tarvik
