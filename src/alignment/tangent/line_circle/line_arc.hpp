// Circles tangent to a line and a circle whose arc between the touching
// points has a given length (TLC_BY_ARC_LENGTH, in tangent.hpp): the local
// frame and the case workers of each relation of line and circle.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// The local frame: P1 at the origin, x along P1 -> P2, y to its left; the
// local line (0, 0) -> (|P1P2|, 0), the local centre and the map back
// (X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3). mirrored is always 0. Built
// as the rotation it is, so that survey coordinates keep their digits.
void TLC_LOCAL_FRAME(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64& lx1, f64& ly1, f64& lx2,
                     f64& ly2, f64& lcx, f64& lcy, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2,
                     f64& b3, i32& mirrored);

// Case workers in the local frame. Each runs the branches of its case, in
// pairs (the arc clockwise from the point on the line, then clockwise from
// the point on the circle), and appends every circle whose arc has the
// length L within max(tol, 0.001); full = 1 when one is due and n has
// reached the capacity.
//   APART    the line misses the circle: circles enclosing it (when L
//            reaches (cy - r) pi/2)
//   APART_B  the line misses the circle: circles touching it from outside
//   TOUCH    the line touches the circle: circles beyond the touching point
//   CUT      the line cuts the circle: circles beyond the crossings above and
//            below the line, and circles inside either cap
#define TARVIK_LINE_ARC_CASE(name)                                                              \
  void name(f64 L, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64* records, i32& n, \
            i32 capacity, f64 tol, i32& full)
TARVIK_LINE_ARC_CASE(TLC_ARC_APART_CASES);
TARVIK_LINE_ARC_CASE(TLC_ARC_APART_CASES_B);
TARVIK_LINE_ARC_CASE(TLC_ARC_TOUCH_CASES);
TARVIK_LINE_ARC_CASE(TLC_ARC_CUT_CASES);
#undef TARVIK_LINE_ARC_CASE

}  // namespace tarvik
