// Template insertion: a placed template TIN sewn into a base TIN along the
// part of its outline that lies inside the base.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Capacity of the seam list, the outline copy, the template-number outline
// and the height triples: the longest template outline taken.
inline constexpr i32 kTplListCap = 5000;

// The plain insertions behind QX_IN_MTR1 (variant 1) and QX_IN_MTR3
// (variant 3), with the point tolerance tol; see TPL_INSERT_1.
void TPL_INSERT_1_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                       i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                       i32 NTMAX2, const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a,
                       f64 s, i32& status, f64 tol);
void TPL_INSERT_3_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                       i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                       i32 NTMAX2, const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a,
                       f64 s, i32& status, f64 tol);
// Gives every base point 1..N that lies on a segment of the template
// outline the height along it: for each pair of neighbouring positions i,
// i + 1 of OLT whose entries are both non-zero, the segment runs between the
// triples XYZ(:, i) and XYZ(:, i + 1) (x, y, z); a point equal to an end
// within tol per axis takes that end's height, one on the segment's line and
// strictly inside its box the interpolated height. Later segments overwrite
// earlier ones; a missing height (below -999990) is never written. The
// points are searched by x; the _plain twin tests every point.
void TPL_SEAM_HEIGHTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* OLT, i32 NOL,
                      const f64* XYZ, f64 tol);
void TPL_SEAM_HEIGHTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* OLT, i32 NOL,
                            const f64* XYZ, f64 tol);

}  // namespace tarvik
