// Common area of two surfaces by exchanged outlines: each surface trimmed to
// the other's outline in turn.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Trims the target surface (PT, N of NMAX; T, NB, NT of NTMAX; outline OL,
// NOL of OLCAP) to the source outline OS(1..NOS) of the source table PS: the
// outline is translated into C(1..NC) of CAPC (points found within tol per
// axis or appended with the height `novalue`), inserted as breaklines (new
// vertices take the target surface's height) and the triangles outside it
// removed (RGN_INSERT_AND_KEEP_INSIDE, W[2, WCAP] its work). An empty source
// outline leaves the target without triangles. status 0; 1 the point table
// is full; 2 the triangle table is full; 3 C is full while translating; 5
// the outline or contour list overflowed; 6 the edge list is full, a
// segment could not be forced, the final outline does not fit, or C filled
// while noding; 9 the translated outline is not a valid region (more than
// 500 parts or crossing edges); 10 W is too small for the trim.
void SJ_CLIP_BY_OTHER_OUTLINE(const f64* PS, i32 LDS, i32 IXS, i32 IYS, const i32* OS, i32 NOS,
                              f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                              i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& NOL, i32 OLCAP, i32* C,
                              i32& NC, i32 CAPC, i32* W, i32 WCAP, i32& status, f64 novalue,
                              f64 tol);

}  // namespace tarvik
