// The control triple of largest area of one sense, whose affine map serves
// the points of a rubber sheet that lie in no triangle.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// The triple i < j < l of points 1..k (rows IX, IY of P) of largest area
// among the clockwise ones (PLN_TRI_AREA_TABLE below 0); of equal areas the
// first in lexicographic order. (0, 0, 0) when k < 3 or no triple is
// clockwise. Pairs (i, j) that cannot reach the largest area are passed
// over by a bound from the points' convex hull.
void XFM_LARGEST_CLOCKWISE_TRIPLE(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, i32& I1, i32& I2,
                                  i32& I3);
// The same among the counter-clockwise triples (area above 0).
void XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, i32& I1,
                                          i32& I2, i32& I3);
// Both by trying every triple: the references of the two above.
void XFM_LARGEST_CLOCKWISE_TRIPLE_plain(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, i32& I1,
                                        i32& I2, i32& I3);
void XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE_plain(const f64* P, i32 LD, i32 IX, i32 IY, i32 k,
                                                i32& I1, i32& I2, i32& I3);

}  // namespace tarvik
