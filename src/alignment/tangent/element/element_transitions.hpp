// Transitions from an element through a circle of given radius
// (TARC_RADIUS_LINE_B and TARC_EGG_ELEMENT, in tangent.hpp): the set-up of
// the line transition, its two families by the side of P, and the mirror
// back of a record.
//
// Elements are ElementRecords (R1, R2, L, X, Y, DX, DY) at offset 0; the
// records and statuses are those of namespace ctr in tangent.hpp.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Orients the line the way the element advances along it (P1 -> P2 when
// the foot of the element's start lies no farther along P1 -> P2 than the
// foot of its end, else P2 -> P1) into (lx1, ly1, lx2, ly2), and mirrors
// the element (ELM_MIRROR) and P (PLN_MIRROR) in the line when R1 < 0
// (mirrored = 1; else copies, mirrored = 0). Returns 1 when P lies left of
// the oriented line, 2 right of it, 3 on it (PLN_SIDE_OF_SEG, 0.001). The
// line's points must differ.
i32 TARC_RADIUS_LINE_SETUP(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 x1, f64 y1,
                           f64 x2, f64 y2, f64 px, f64 py, f64& nR1, f64& nR2, f64& nL, f64& nX,
                           f64& nY, f64& nDX, f64& nDY, f64& lx1, f64& ly1, f64& lx2, f64& ly2,
                           f64& npx, f64& npy, i32& mirrored);

// The two records of P left of the oriented line (clothoid 1 from the
// osculating circle at Q) and of P right of it (clothoid 1 from the tangent
// at Q), in the normalised frame of the set-up. P is replaced by Q when it
// is located. Statuses and records as TARC_RADIUS_LINE_B.
i32 TARC_RADIUS_LINE_FAM1(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 lx1, f64 ly1,
                          f64 lx2, f64 ly2, f64 R, f64& px, f64& py, f64 Lc, f64* rec1,
                          i32& status1, f64* rec2, i32& status2);
i32 TARC_RADIUS_LINE_FAM2(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 lx1, f64 ly1,
                          f64 lx2, f64 ly2, f64 R, f64& px, f64& py, f64 Lc, f64* rec1,
                          i32& status1, f64* rec2, i32& status2);

// Mirrors both elements and the three points of slots 15-20 of a circle
// transition record in the line through (x1, y1), (x2, y2) when mirrored is
// 1; slot 21 and every other value of mirrored leave the record as it is.
void TARC_RADIUS_LINE_MIRROR_BACK(f64* rec, f64 x1, f64 y1, f64 x2, f64 y2, i32 mirrored);

}  // namespace tarvik
