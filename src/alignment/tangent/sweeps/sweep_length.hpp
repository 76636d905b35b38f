// Sweep searches of the circles tangent to two circles with a given arc
// length (CIR_TANGENT_BY_LENGTH, in tangent.hpp). Each search covers one
// configuration of the solution circle against the two circles, walks a
// touch point clockwise around the first circle it is given in steps of
// 0.36 degree and appends to list[7, kSweepLengthMax] what it finds, each
// solution followed by its mirror image in the line of centres (T1 on the
// search's first circle): at most two solutions (ENCLOSE_FIRST: one), or the
// single half circle spanning the configuration's gap when L is its length.
// Only circles that touch both circles are appended.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

#define TARVIK_LEN_SEARCH(name) \
  i32 name(f64 L, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, i32& count, f64* list)

TARVIK_LEN_SEARCH(CIR_LEN_OUTSIDE_BOTH);        // 1: outside both
TARVIK_LEN_SEARCH(CIR_LEN_ENCLOSE_FIRST);       // 2: enclosing circle 1, outside circle 2
TARVIK_LEN_SEARCH(CIR_LEN_ENCLOSE_BOTH);        // 3: enclosing both
TARVIK_LEN_SEARCH(CIR_LEN_RING_WIDE);           // 4: inside circle 1, outside circle 2
TARVIK_LEN_SEARCH(CIR_LEN_AROUND_SECOND_NEAR);  // 5: inside circle 1, enclosing circle 2
TARVIK_LEN_SEARCH(CIR_LEN_RING_NARROW);         // 6: as 4, from the narrow side
TARVIK_LEN_SEARCH(CIR_LEN_AROUND_SECOND_FAR);   // 7: as 5, from the far side
TARVIK_LEN_SEARCH(CIR_LEN_INSIDE_BOTH);         // 8: inside both
TARVIK_LEN_SEARCH(CIR_LEN_INSIDE_SECOND);       // 9: outside circle 1, inside circle 2

#undef TARVIK_LEN_SEARCH

// The crossing points of two circles, (X1, Y1) right of C1 -> C2, and the
// angle in degrees [0, 90] between C1 -> C2 and C1 -> X1; flag 1 (nothing
// else written) when they do not cross.
void CIR_CUT_START(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64 tol, f64& X1, f64& Y1,
                   f64& X2, f64& Y2, f64& angle, i32& flag);

// Exchanges the two touch points of records first..count of list[7, count].
void CIR_COLLECT_SOLUTIONS(f64* list, i32 first, i32 count);

}  // namespace tarvik
