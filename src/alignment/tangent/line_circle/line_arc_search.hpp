// Bisections of the circles tangent to a line and a circle whose arc between
// the touching points has a given length (TLC_BY_ARC_LENGTH, in
// tangent.hpp), in the construction's local frame (the line on the x axis).
//
// A branch bisects the touching point M on the line between two bracket
// ends U and V. At each M the two circles touching the line at M and
// touching the circle (CIR_TANGENT_LINE_PT_CIRCLE) are the candidates; the
// branch keeps one by its rule and measures its arc from M to its touching
// point on the circle, clockwise (A, C, E, G, I, K) or counter-clockwise
// (B, D, F, H, J, L).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Halvings a branch makes at most (a bracket of 1e12 reaches the 1e-7 limit
// in about 65).
inline constexpr i32 kLineArcStepsMax = 200;

// The branches. Each outputs the kept circle of its last step: centre
// (ox, oy), radius R, touching point on the line (lx, ly) = M and on the
// circle (mx, my); the search stops when its arc equals L within tol, when
// the bracket is 1e-7 or shorter, after kLineArcStepsMax steps, or when no
// circle touches at M. The last circle need not have the arc L (the caller
// checks). R = -1 and centre (0, 0) when the branch's least arc exceeds L,
// and also when the line misses the circle (E, F, I, J).
//
//   branch  bracket                               keeps
//   A, B    foot: the line within L of the foot    the candidate enclosing C
//           N of C; least arc (r + d) pi/2
//   C, D    foot; least arc (d - r) pi/2           the candidate not
//                                                  enclosing C
//   E, F    outer: from W, L beyond the left       the candidate with its
//           crossing XL, to XL                     centre left of W -> XL
//   I, J    outer                                  ... right of W -> XL
//   G, H    chord between the crossings (x1, y1)   the candidate with its
//           (left) and (x2, y2); least arc pi/2    centre left of the chord
//           times the height of the upper cap
//   K, L    chord; the lower cap                   ... right of the chord
//
// Foot and outer brackets move V to M when the arc is shorter than L, chord
// brackets when it is longer. Where the line touches the circle at X, W
// lies sqrt(L^2 + 2 L r) from X along the line towards smaller x (no circle
// touching the line farther out has an arc as short as L). Arguments 5-8
// are not read.
#define TARVIK_LINE_ARC_SEARCH(name)                                                              \
  void name(f64 L, f64 cx, f64 cy, f64 r, f64 u1, f64 u2, f64 u3, f64 u4, f64 x1, f64 y1, f64 x2, \
            f64 y2, f64& ox, f64& oy, f64& R, f64& lx, f64& ly, f64& mx, f64& my, f64 tol)
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_A);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_B);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_C);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_D);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_E);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_F);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_G);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_H);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_I);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_J);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_K);
TARVIK_LINE_ARC_SEARCH(TLC_ARC_SEARCH_L);
#undef TARVIK_LINE_ARC_SEARCH

}  // namespace tarvik
