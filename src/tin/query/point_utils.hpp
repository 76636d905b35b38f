// Point utilities of the interface: a tolerant sort of a point table and a
// bisection search in its sorted order, a point against a closed contour of
// point numbers, the centroid of a point array and the packing of two
// integers into the bits of one real.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Target (x, y[, z]) against point perm(pos): that point's number when every
// key agrees within its tolerance (z only when IZ is not 0); otherwise, for
// the first key in the order x, y, z that does not agree, -2 when the
// point's value is the smaller and -1 when it is the larger.
i32 UT_COMPARE_SORTED_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tolxy, f64 tolz,
                            const i32* perm, i32 pos, f64 x, f64 y, f64 z);
// Sets list(n + 1) = list(1) and marks (negates the first entry of) every
// pair of edges that the contour list(1..n) runs along in both directions.
void UT_MARK_DOUBLED_EDGES(i32* list, i32 n);
// Every entry of list(1..n) becomes its absolute value.
void UT_UNMARK_LIST(i32* list, i32 n);

}  // namespace tarvik
