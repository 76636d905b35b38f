// Clothoid-arc solutions between two circles: the routines of this topic
// that only the transitions subsystem itself calls. CCT_SOLUTION_LIST, the
// routine of the entry, is declared in alignment/transitions/transitions.hpp
// with the record layout.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// CCT_SOLUTION_LIST with its status as the last argument (the same codes).
void CCT_SOLUTION_LIST_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64& RM,
                             f64* LIST, i32& N, i32 CAP, i32& STATUS);

// One record: the clothoid S (as built, its end circle centred on (XM, YM))
// turned about C1 = (X1, Y1) so that its end circle is centred on
// (QX, QY), the point K where the arc's circle touches circle 2
// (C2 = (X2, Y2), radius r2 >= 0), the tangent there and the arc length.
// RM is rewritten with the radius of curvature at the clothoid's end (RM up
// to rounding). STATUS 0 record N + 1 written and N advanced; 1 N >= CAP
// (nothing written, RM unchanged). A circle 2 smaller than the touching
// tolerance 0.001 (a point) gives K on circle 2 on the line G C2, the one
// nearer to the arc's circle.
void CCT_LIST_ITEM(f64 SR1, f64 SR2, f64 SL, f64 SX, f64 SY, f64 SDX, f64 SDY, f64 X1, f64 Y1,
                   f64 X2, f64 Y2, f64 r2, f64 XM, f64 YM, f64& RM, f64 QX, f64 QY, f64* LIST,
                   i32& N, i32 CAP, i32& STATUS);

// Appends the mirror images of records 1..N across the line through
// (X1, Y1) and (X2, Y2) (distinct points) as records N + 1..2N: element
// mirrored, points mirrored, the tangent as the mirrored tip minus the
// mirrored contact point, the arc radius negated, the arc length kept.
// STATUS 0 and N doubled; 1 CAP < 2N (nothing written, N unchanged).
void CCT_SOLUTION_LIST_MIRRORS(f64* LIST, i32& N, i32 CAP, f64 X1, f64 Y1, f64 X2, f64 Y2,
                               i32& STATUS);

}  // namespace tarvik
