// Template insertion with an offset band: the base is cut along a line at
// distance d around the template outline, and the band between that line
// and the outline is filled with triangles.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Parts of the seam and of the offset line that the band fill takes.
inline constexpr i32 kTplBandParts = 500;

// Appends template points 1..M to the base table as N0 + 1..N0 + M (x, y,
// and z when both tables have a z row) and adds N0 to every vertex of
// T2(1..NT2). status 0; 1 NMAX < N + M (nothing done).
void TPL_APPEND_ALL_TEMPLATE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                    const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M,
                                    i32* T2, i32 NT2, i32& status);
// Adds N0 to every non-zero entry of list(1..count).
void TPL_SHIFT_LIST_NUMBERS(i32 N0, i32* list, i32 count);
// Nodes list A with list B: every crossing (a new point), touching and
// overlap of their segments enters both lists. A new crossing point takes
// the height along B's segment (_A) or A's (_B); a missing end height gives
// -999999. status 0; 1 A full; 2 B full; 3 the point table full; -1 a
// relation the inserters do not take.
void TPL_NODE_LISTS_Z_A(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                        i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol);
void TPL_NODE_LISTS_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                        i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol);
// One relation code of segment A(i)A(i+1) with B(j)B(j+1) acted on (the
// crossing (x, y) for code 10). status as the noding's.
void TPL_NODE_INSERT_Z_SECOND(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x,
                              f64 y, i32* A, i32& i, i32& countA, i32 capA, i32* B, i32& j,
                              i32& countB, i32 capB, i32& status, i32 code);
void TPL_NODE_INSERT_Z_FIRST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x,
                             f64 y, i32* A, i32& i, i32& countA, i32 capA, i32* B, i32& j,
                             i32& countB, i32 capB, i32& status, i32 code);
// Triangulates the band between each seam part of S(1..NS) and the first
// offset part of O(1..NO) adjacent to it (some vertex of one within 1.5 d
// of a segment of the other) into T behind NT. With d > 0 a seam part that
// finds no offset part while one of its segments runs strictly inside the
// rings R(1..NR) would leave a hole: status 3 (the other parts are filled).
// status 0; 1 the triangle table is full; 2 more than 500 parts.
void TPL_FILL_BAND(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, i32 NTMAX, const i32* S,
                   i32 NS, const i32* O, i32 NO, f64 d, i32& status, const i32* R, i32 NR);
// flag 1 when a vertex of one part lies within 1.5 d of a segment of the
// other (seen from the segment at an angle of 90 degrees or more), else 0.
void TPL_PARTS_ADJACENT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L1, i32 f1, i32 l1,
                        const i32* L2, i32 f2, i32 l2, f64 d, i32& flag);
// The segment of list(first..last) nearest P among those P sees at 90
// degrees or more: its position (0 for none) and distance (1e6 for none).
void TPL_NEAREST_SEGMENT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 first,
                         i32 last, f64 px, f64 py, i32& pos, f64& dist);
// Zips the seam part L1(f1..l1) with the offset part L2(f2..l2) into
// clockwise triangles behind NT. status 0; 1 the table is full.
void TPL_FILL_BAND_PART(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, i32 NTMAX,
                        const i32* L1, i32 f1, i32 l1, const i32* L2, i32 f2, i32 l2, i32& status,
                        f64 d);
// The insertion behind QX_IN_MTR2 with the point tolerance tol.
void TPL_INSERT_2_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64 d,
                       f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2,
                       i32& NT2, i32 NTMAX2, i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0,
                       f64 a, f64 s, i32& status, f64 tol);

}  // namespace tarvik
