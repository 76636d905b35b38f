// Noding of two 3-D index lists with a height rule: the meeting points become
// vertices of both lists, and where the lists meet their heights are made to
// agree (the first list's prevail, the second's, or their mean).
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// One crossing or touching (positive relation code) of segment A(posA) with
// segment B(posB) at (x, y): inserted as OVL_NODE_LIST_INSERT does, the
// height of a new crossing point and the numbers of coinciding ends by mode
// (1 A prevails, 2 B prevails, 3 mean, other values neither).
void OVL_NODE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                     i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                     i32 capB, i32& status, i32 code, i32 mode);
// One collinear overlap (negative relation code) of segment A(posA) with
// B(posB): inserted as OVL_NODE_LIST_OVERLAP does; then, with a z row, the
// heights of the inserted and coinciding ends set by mode from the ends as
// compared (xk, yk, zk: labels 1, 2 of A's segment, 3, 4 of B's).
void OVL_NODE_INSERT_OVERLAP(f64* PT, i32 LD, i32 IZ, i32* A, i32 posA, i32& countA, i32 capA,
                             i32* B, i32 posB, i32& countB, i32 capB, f64 x1, f64 y1, f64 z1,
                             f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 x4, f64 y4, f64 z4,
                             i32& status, i32 mode, i32 code);

}  // namespace tarvik
