// Circles through a point tangent to a line and a circle (TLC_THROUGH_POINT,
// in tangent.hpp): the special positions of P, the normalised frame and the
// case workers of each relation of line and circle.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// P on the circle or on the line, solved directly into records[7, capacity]
// (n set to 0 first; the touching point on the line first, P in its slot).
// pointCircle: 1 on the circle, 2 inside or at the centre, 0 outside;
// pointLine: 1 on the line, 0 P and C strictly on one side, 2 otherwise;
// relation (set only when P lies on neither): 0 apart, 1 cutting, 2
// touching. state: 0 neither position, 1 direct circles stored, 2 the direct
// construction found none, 3 the list became full.
void TLC_LCP_PRECHECK(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2,
                      f64 tol, i32& pointLine, i32& pointCircle, i32& relation, f64* records,
                      i32& n, i32 capacity, i32& state);

// The normalised frame: P1 at the origin, x along P1 -> P2, y to its left;
// mirrored in the x axis when P lies below it, and in the vertical through
// the image of P2 when P lies right of C (the line is then (L, 0) -> (2L, 0)).
// Outputs the local line, C and P, and the map back a1..b3
// (X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3, mirrors included); mirrored
// is 1 for the mirror in the x axis. Built as the rotation it is, so that
// survey coordinates keep their digits.
void TLC_LCP_LOCAL_FRAME(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 px, f64 py, f64& lx1,
                         f64& ly1, f64& lx2, f64& ly2, f64& lcx, f64& lcy, f64& lpx, f64& lpy,
                         f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3, i32& mirrored);

// Case workers in the normalised frame: each runs the searches of its case
// and appends every circle that passes through P (within the validation
// tolerance of TLC_THROUGH_POINT); full = 1 when a circle is due and n has
// reached the capacity.
//   APART    the line misses the circle: circles touching it from outside
//   APART_B  the line misses the circle: circles enclosing it
//   CUT      the line cuts the circle, P outside it
//   INSIDE   the line cuts the circle, P inside it
//   TOUCH    the line touches the circle
#define TARVIK_LCP_CASE(name)                                                                     \
  void name(f64 px, f64 py, f64 cx, f64 cy, f64 cr, f64 x1, f64 y1, f64 x2, f64 y2, f64* records, \
            i32& n, i32 capacity, f64 tol, i32& full)
TARVIK_LCP_CASE(TLC_LCP_CASE_APART);
TARVIK_LCP_CASE(TLC_LCP_CASE_APART_B);
TARVIK_LCP_CASE(TLC_LCP_CASE_CUT);
TARVIK_LCP_CASE(TLC_LCP_CASE_INSIDE);
TARVIK_LCP_CASE(TLC_LCP_CASE_TOUCH);
#undef TARVIK_LCP_CASE

// Whether the circle (ox, oy, R) passes through P closely enough to be a
// solution: within max(tol, 0.001), whatever its radius (a search that
// closes on a solution meets P to about 1e-7 even at radii of 1e7, while the
// near-straight circles of a bracket end that miss it come within a few
// units). Radii of 1e12 times that or more are straight lines, not circles.
bool TLC_PASSES_THROUGH(f64 ox, f64 oy, f64 R, f64 px, f64 py, f64 tol);

}  // namespace tarvik
