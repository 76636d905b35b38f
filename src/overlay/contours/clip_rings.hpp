// Clipping polylines by a set of closed rings: the pieces of the lines
// inside the rings and, apart, the pieces outside, cut at every crossing
// with the rings' boundary.
#pragma once

#include "overlay/overlay.hpp"

namespace tarvik {

// Cuts the lines B(1..countB) by the closed rings A(1..countA) (both lists of
// point numbers 1..N with 0 between parts) over PT[LD, NMAX] (rows IX, IY;
// IZ >= 1 a z row, whose crossing points take the height along B's segment).
// Copies of A and B are noded against each other with the tolerance 0.001
// (crossing points found in the table or appended as N + 1, ...). R1 gets
// the pieces of B whose edges have their midpoints strictly inside A, R2 the
// others (outside or along A's boundary); each list zero-separated, every
// part of two or more entries. status:
//   0 done;
//   1 the point table filled during the noding;
//   2 R1 too small: capR1 < countA (nothing written), during the noding, for
//     the noded B (countR2 > capR1), or while the inside pieces are separated;
//   3 R2 too small: capR2 < countB (R1 holds A's copy), during the noding, or
//     while the outside pieces are cut;
//   4 the inside test is undecided: A crosses the level of some edge's
//     midpoint more than 500 times.
// On 1 to 4 R1, R2 and N hold the work as far as it had come.
void CLIP_RINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* A, i32 countA,
                const i32* B, i32 countB, i32* R1, i32& countR1, i32 capR1, i32* R2, i32& countR2,
                i32 capR2, i32& status);
// CLIP_RINGS with a status of its own, returned.
i32 CLIP_RINGS_ENTRY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* A,
                     i32 countA, const i32* B, i32 countB, i32* R1, i32& countR1, i32 capR1,
                     i32* R2, i32& countR2, i32 capR2);
// Removes from list(1..count) every edge whose midpoint lies strictly inside
// the rings polygon(1..npolygon) (point-in-ring tolerance 0.0001), cutting
// the list there, and drops the parts of a single entry that are left. flag
// 0; 1 a separator did not fit into capacity (list partly rewritten from its
// end).
void CLIP_CUT_INSIDE_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* polygon, i32 npolygon,
                           i32* list, i32& count, i32 capacity, i32& flag);

}  // namespace tarvik
