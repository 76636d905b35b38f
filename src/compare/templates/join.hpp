// Joining a second surface into a base surface: by its outline inserted as
// structural lines (variant 3) or through a narrow band around it
// (variant 2).
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Parts of the seam and of the offset line in the band of a join.
inline constexpr i32 kTplJoinSeamParts = 1000;
inline constexpr i32 kTplJoinOffsetParts = 100;

// MAP(i) = the base point at the place of second point i (found within tol
// per axis or appended); the base point takes the second point's height
// (row IZ2, or -999999 without one) when the base has a z row. status 0; 1
// the base table is full.
void TPL_MAP_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* PT2,
                    i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32* MAP, i32 M, f64 novalue, f64 tol,
                    i32& status);
// Every vertex of T(1..NT), and every non-zero entry of list(1..count),
// replaced by its entry in MAP.
void TPL_RENUMBER_TRIANGLES(i32* T, i32 NT, const i32* MAP);
void TPL_RENUMBER_LIST(i32* list, i32 count, const i32* MAP);
// Points 1..n: x := (x + dx) * sx, y := (y + dy) * sy, and back: x := x *
// (1 / sx) - dx, y := y * (1 / sy) - dy.
void TPL_NORMALISE_COORDS(f64* PT, i32 LD, i32 IX, i32 IY, i32 n, f64 dx, f64 dy, f64 sx, f64 sy);
void TPL_DENORMALISE_COORDS(f64* PT, i32 LD, i32 IX, i32 IY, i32 n, f64 dx, f64 dy, f64 sx, f64 sy);
// The marked edges of list(1..count) (first entries negated) kept as runs:
// the ends of marked edges are marked too, then the list rewritten as the
// zero-separated runs of marked entries. count updated.
void TPL_KEEP_MARKED_RUNS(i32* list, i32& count);
// The join behind QX_JN_MTR3 (the second surface placed first).
i32 TPL_JOIN_3_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                    i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                    i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2,
                    i32& NT2, i32 NTMAX2, i32* OL2, i32& NOL2, i32 OLCAP2, f64 tx, f64 ty, f64 x0,
                    f64 y0, f64 a, f64 s, f64 tol);
// The join behind QX_JN_MTR2 on a placed second surface, with the small
// tolerance t and the band width D.
i32 TPL_JOIN_2_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                    i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                    i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2,
                    i32& NT2, i32 NTMAX2, i32* OL2, i32& NOL2, i32 OLCAP2, i32* OFF, i32 OFFCAP,
                    i32* BT, i32 BTCAP, f64 t, f64 D);

}  // namespace tarvik
