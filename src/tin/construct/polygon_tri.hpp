// Triangulation of the points inside one closed polygon without a bucket grid:
// ear clipping of the polygon, Delaunay swap passes over the whole table, and
// insertion of every point by a search over all triangles. Meant for small
// point sets and small polygons; the cost of the insertion grows with the
// number of points times the number of triangles.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// TIN_SWAP_PASSES, telling whether it stopped on a pass that made no swap
// and met only links that name each other both ways: the tables are then
// legal corner by corner, and legalising every corner again in table order
// (TIN_CAVITY_SWAP) would run the same tests to the same answers.
i32 TIN_SWAP_PASSES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, bool& settled);
// The same passes making every swap test, where TIN_SWAP_PASSES does not
// test again an edge whose two triangles were not written since its test
// answered "no swap" (same tables, status and settled flag).
i32 TIN_SWAP_PASSES_plain(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                          bool& settled);
// Inserts point p into the first triangle 1..NT that takes it (see
// TIN_INSERT_POINT); NT = -1 after an overflow.
void TIN_RESWAP_AROUND(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                       i32 NTMAX, i32 p);
// Offers p to triangle t: split inside, edge split (undone when a triangle
// would turn over), nothing at a vertex nor near an edge whose triangle
// across holds p already; legalised afterwards. done = 1 when p is dealt
// with.
void TIN_INSERT_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                      i32 NTMAX, i32 p, i32 t, i32& done);

namespace detail {

// The swap test of the cavity sides' swap passes: swap_test_paired's
// answer for the same points (its operations in its order: the same answer
// for any coordinates), and in sure whether a "no swap" answer holds for
// the reverse test as well, swap_test_paired(P4, P3, P2, P1), the test of
// the same edge from the other triangle. Its two triangles (P4, P3, P1) and
// (P4, P1, P2) are this test's (P1, P4, P3) and (P1, P2, P4) turned round,
// and it forms their areas from the same three rounded terms (the same
// differences and sums of the same coordinates, multiplied), only added in
// another order. sure is set only where the answer is 0 and one triangle's
// rounded area s exceeds both 2^-49 times the sum of its terms' sizes (the
// bound of area2_within_rounding, itself below 2^971) and the smallest
// normal double. Two orders of adding three terms each land within
// 2u(2+u) times the sum of their sizes of the exact sum (u = 2^-53; below
// that bound nothing overflows, and a sum's rounding is at most u of it
// whatever its size), together 4.0001 u, less than the bound (at least
// 16 u (1-u)^2 of the sizes where it is a normal double) and than 2^-1022
// (where the bound is not, the sizes lie below 2^-972): the reverse test's
// area of that triangle is above zero, its area check fails, and it
// answers 0 without a close call. NaN or infinite terms never give sure.
inline i32 swap_test_paired_sure(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4,
                                 bool& sure) {
  sure = false;
  const PairedLanes l = swap_paired_lanes(x1, y1, x2, y2, x3, y3, x4, y4);
  const F64x2 S = l.S;
  const i32 r = l.r;
  const F64x2 bound = 0x1p-49 * (abs2(l.T1) + abs2(l.T2) + abs2(l.T3));
  if (r != 0) {
    // The close calls go to swap_test, as in swap_test_paired.
    const I64x2 beyond = -S > bound;
    if (!(beyond[0] != 0 && beyond[1] != 0)) [[unlikely]]
      return swap_test_out_of_line(x1, y1, x2, y2, x3, y3, x4, y4);
    return r;
  }
  const F64x2 tiny = {0x1p-1022, 0x1p-1022};
  const I64x2 above = (S > (bound > tiny ? bound : tiny)) & (bound < 0x1p971);
  sure = (above[0] | above[1]) != 0;
  return 0;
}

}  // namespace detail

}  // namespace tarvik
