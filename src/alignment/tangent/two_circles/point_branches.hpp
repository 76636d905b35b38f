// Bisection branches of the circles through a point P tangent to two
// circles, in the two-circle local frame (circle 1 at the origin, circle 2 on
// the positive x axis, P mirrored to y >= 0).
//
// A branch searches the touching point on circle 1 along the arc running
// counter-clockwise from B to A: at the arc's midpoint M it builds the
// circles touching circle 1 at M and touching circle 2
// (CIR_TANGENT_CIRCLE_PT_CIRCLE), takes the one of its family as candidate
// and keeps the half of the arc on P's side, until the candidate passes
// through P or the arc is shorter than the branch's chord limit (then the
// best circle seen, refined by its radius, is the result). Every search
// stops after kPointHalvingsMax halvings at the latest, with that result.
//
// The appending branches take (circle 1, circle 2, P, A, B, records[7,
// capacity], n, capacity, tol, full) and append one record (centre, radius,
// touching point on the search's circle 1, touching point on its circle 2)
// at n + 1; a full list sets full = 1 and writes nothing (full is not
// written otherwise).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

inline constexpr i32 kPointHalvingsMax = 200;

#define TARVIK_CCP_BRANCH(name)                                                             \
  void name(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax, f64 Ay, \
            f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol, i32& full)

// Branches of the template (chord limit 0.001); they differ in the family's
// test of the first trial circle and in which end moves.
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_A);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_B);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_C);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_D);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_J);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_K);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_L);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_M);
// Branches with their own chord limits and finishes; X3 starts its A at the
// point where the ray from centre 1 through P meets circle 1, X4 its B; F and
// G give nothing once a trial circle exceeds 15 times the larger radius.
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_E);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_F);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_G);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_H);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_I);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_RFIX);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_X1);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_X2);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_X3);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_X4);
// Family 11: run X5 or X6 and append its circle (full set to 0 first).
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_N);
TARVIK_CCP_BRANCH(TCC_CCP_SEARCH_O);

#undef TARVIK_CCP_BRANCH

// One circle through P of the family outside circle 1 and inside circle 2,
// its touching point on the arc from B to A, written to out[7]; the end of
// the bracket that moves when P lies on the candidate is decided by P's side
// of the chord t1 -> t2.
void TCC_CCP_SEARCH_X5(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* out, f64 tol);
void TCC_CCP_SEARCH_X6(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* out, f64 tol);

// Limiting circles: the circle of a family at the far end of an arc, or the
// first whose radius exceeds 1000 times the larger given radius, in out[7].
// TCC_CCP_LIMIT_SEARCH and _B halve the arc from B to A moving B (and, for
// _B, A); they return 1 when the ends met within tol. _X1 and _X2 follow
// the family of TCC_CCP_SEARCH_X1 from the start point S (_X2: from the
// lowest point of circle 1) towards the target G along the arc running
// counter-clockwise from S to G.
i32 TCC_CCP_LIMIT_SEARCH(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Ax, f64 Ay, f64 Bx,
                         f64 By, f64 tol, f64* out);
i32 TCC_CCP_LIMIT_SEARCH_B(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Ax, f64 Ay, f64 Bx,
                           f64 By, f64 tol, f64* out);
void TCC_CCP_LIMIT_SEARCH_X1(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 sx, f64 sy, f64 gx,
                             f64 gy, f64 tol, f64* out);
void TCC_CCP_LIMIT_SEARCH_X2(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 sx, f64 sy, f64 gx,
                             f64 gy, f64 tol, f64* out);

// P beside the tangent segment (x1, y1) -> (x2, y2), x1 <= x2, tolerance
// 0.1: flag 1 when px lies more than 0.1 beyond either end; otherwise 0 when
// P lies left of the segment's line or on it (RIGHT_OF_TANGENT), right of it
// or on it (LEFT_OF_TANGENT), else 1.
void TCC_CCP_RIGHT_OF_TANGENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, i32& flag);
void TCC_CCP_LEFT_OF_TANGENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, i32& flag);

// Replaces (x, y) by its mirror image in the line through P1 and P2.
void TCC_MIRROR_IN_LINE(f64& x, f64& y, f64 x1, f64 y1, f64 x2, f64 y2);

}  // namespace tarvik
