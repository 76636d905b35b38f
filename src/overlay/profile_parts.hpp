// Noding of one profile line against another, and the cutting of two noded
// profile lists into matching parts. OVL_NODE_PROFILE and SEC_PROFILE_PARTS
// are declared in overlay/overlay.hpp; the inserters are private to them and
// to the tests.
#pragma once

#include "overlay/overlay.hpp"

namespace tarvik {

// One crossing or touching place (positive relation code) of segment
// A(posA)A(posA + 1) with segment B(posB)B(posB + 1): code 10 appends (x, y)
// as point N + 1 (rows IX and IY only) and inserts it into B; code 1 (2)
// inserts A(posA) (A(posA + 1)) into B; codes 0, 3, 4, 13, 14, 23, 24 insert
// nothing. Insertions go right after B(posB), and posB comes back advanced
// by the number of entries inserted. status 0; 2 B full (countB >= capB);
// 3 the point table full (N >= NMAX); -1 any other code; nothing is changed
// on failure.
void OVL_PROFILE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, f64 x, f64 y,
                        const i32* A, i32 posA, i32* B, i32& posB, i32& countB, i32 capB,
                        i32& status, i32 code);
// One collinear overlap (negative relation code): the ends of segment
// A(posA)A(posA + 1) that lie strictly inside segment B(posB)B(posB + 1)
// are inserted right after B(posB), in their order along B (-12, -35, -36,
// -41: a2; -22, -32, -45, -46: a1; -25: a1, a2; -26: a2, a1; the other
// overlap codes insert nothing). posB comes back advanced by the number of
// entries inserted. status 0; 2 B too small for them; -1 a code outside the
// table; nothing is changed on failure.
void OVL_PROFILE_INSERT_B(const i32* A, i32 posA, i32* B, i32& posB, i32& countB, i32 capB,
                          i32& status, i32 code);

// SEC_PROFILE_PARTS searching L2 for every entry of L1 (the reference of
// the tests; same lists, counts and status).
void SEC_PROFILE_PARTS_plain(i32* L1, i32& count1, i32 cap1, i32* L2, i32& count2, i32 cap2,
                             i32& status);

}  // namespace tarvik
