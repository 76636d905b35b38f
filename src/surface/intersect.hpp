// Intersection lines of two surfaces: every pair of triangles, one of each
// surface, whose plan boxes overlap is cut in 3-D; each common segment
// becomes a pair of points appended to the first surface's point table, and
// the pairs are chained into lines.
//
// Arguments (both surfaces hold live triangles only):
//   PT1[LD1, NMAX1], IX1, IY1, IZ1, N1  surface 1's points (the intersection
//                                       points are appended; IZ1 a z row)
//   T1[3, NT1]                          surface 1's triangles
//   PT2[LD2, *], IX2, IY2, IZ2, T2, NT2 surface 2 (only read)
//   LINES[CAP], NLINES                  the lines: chains of PT1 point numbers
//                                       separated by single zeros
//   PAIRS[2, CAP]                       work: one (point, point) pair per
//                                       common segment
//   TOL                                 per-axis tolerance of the skips and of
//                                       the merging of intersection points
#pragma once

#include "surface/surface.hpp"

namespace tarvik {

// The computation; STATUS as STP_INTERSECT_TINS_ENTRY returns it. Triangle
// pairs are taken in the order of a scan of T1, and for each triangle of T1
// of T2, by a grid over T2's plan boxes; the points added by this call are
// found again through a hash of their cells. Results equal those of
// STP_INTERSECT_TINS_plain bit for bit; when the work storage cannot be had
// the plain loop runs.
void STP_INTERSECT_TINS(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                        const i32* T1, i32 NT1, const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2,
                        const i32* T2, i32 NT2, i32* LINES, i32& NLINES, i32 CAP, i32* PAIRS,
                        i32& STATUS, f64 TOL);
// The same by testing every pair of triangles and scanning the added points
// (the reference of the tests).
void STP_INTERSECT_TINS_plain(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                              const i32* T1, i32 NT1, const f64* PT2, i32 LD2, i32 IX2, i32 IY2,
                              i32 IZ2, const i32* T2, i32 NT2, i32* LINES, i32& NLINES, i32 CAP,
                              i32* PAIRS, i32& STATUS, f64 TOL);

}  // namespace tarvik
