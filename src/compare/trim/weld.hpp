// Preparing two surfaces for a common area: welding the vertices of each
// triangle that coincide, and translating an outline from one surface's
// point numbers into the other's.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Every vertex entry of T(1..NT) equal to OLD becomes NEW.
void SJ_RENUMBER_VERTEX(i32* T, i32 NT, i32 OLD, i32 NEW);
// For each triangle t = 1..NT in turn, vertices that coincide within tol per
// axis are merged (b into a, then c into b, then c into a; each merge
// renumbers the whole table). Every triangle then left with two equal
// vertex numbers, or marked deleted on entry, is removed (the last triangle
// moves into its column). NB is not touched: the caller rebuilds it when NT
// dropped. Returns the number of merges.
i32 SJ_WELD_TRIANGLE_VERTICES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, f64 tol);
// SJ_WELD_TRIANGLE_VERTICES on one surface, its links NB rebuilt when
// triangles went.
namespace detail {
void weld_surface(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 tol);
}  // namespace detail
// Translates SRC(1..NSRC) (point numbers of the source table, 0 kept as 0)
// into the target table: each point is found there within tol per axis or
// appended with the height of source row IZS (>= 1) or `novalue`; the
// numbers go to OUT(1..NOUT). status 0; 1 the target table is full; 2 OUT
// full (NOUT entries written).
void SJ_MAP_CONTOUR_POINTS(const f64* PS, i32 LDS, i32 IXS, i32 IYS, i32 IZS, const i32* SRC,
                           i32 NSRC, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                           i32* OUT, i32& NOUT, i32 CAPOUT, i32& status, f64 tol, f64 novalue);
// The same, setting MK(p) = 0 for every point p found or added.
void SJ_MAP_CONTOUR_POINTS_B(const f64* PS, i32 LDS, i32 IXS, i32 IYS, i32 IZS, const i32* SRC,
                             i32 NSRC, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                             i8* MK, i32* OUT, i32& NOUT, i32 CAPOUT, i32& status, f64 tol,
                             f64 novalue);

}  // namespace tarvik
