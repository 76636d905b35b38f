// Contour lines of one level over a TIN, traced triangle by triangle through
// the neighbour links and written as one stream of (x, y) pairs.
//
// Every test and interpolation uses the effective height z' of a vertex: a
// height within EPS of the level (strict) is moved EPS/2 down (DOWN family)
// or up (UP family), so that no vertex lies exactly on the level and the
// caller chooses on which side of such a vertex the lines pass. A line
// enters a triangle through an edge that rises in vertex order and leaves it
// through one that falls; on clockwise triangles the higher ground is then on
// the left of the direction of travel.
//
// The plain tracer marks the triangles it has dealt with in the sign of their
// first vertex number and clears the marks on return; the fast one keeps its
// marks in scratch storage.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// CNT_TRACE_LEVEL_DOWN / _UP by the marks in the triangle table and the
// effective heights recomputed at every test: the reference of the fast
// tracer, and its path when its work storage cannot be had.
i32 CNT_TRACE_LEVEL_DOWN_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                               i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP);
i32 CNT_TRACE_LEVEL_UP_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                             i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP);

// The open lines (those that start on a border edge rising in vertex order)
// and the closed lines, appended at COUNT; OVERFLOW 1 when OUT is full.
void CNT_TRACE_OPEN_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                         i32& OVERFLOW);
void CNT_TRACE_OPEN_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                       const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                       i32& OVERFLOW);
void CNT_TRACE_CLOSED_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                           const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                           i32& OVERFLOW);
void CNT_TRACE_CLOSED_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                         i32& OVERFLOW);
// Walks one line from triangle T through falling exit edges, marking each
// triangle it leaves and appending its exit crossings (NPTS counts them),
// until the border, a visited triangle or a triangle without an exit edge.
void CNT_FOLLOW_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR,
                     const i32* NB, i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP,
                     f64 EPS, i32& OVERFLOW);
void CNT_FOLLOW_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR, const i32* NB,
                   i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP, f64 EPS, i32& OVERFLOW);
// The first edge i -> i+1 of triangle T that falls through the level
// (z'(i) > L > z'(i+1)): its crossing (X, Y), the triangle NEXT beyond it
// (0 at the border) and BACK, the slot of NEXT that names T. FOUND 0 when
// the level only touches T.
void CNT_CROSSING_EDGE_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                            const i32* TR, const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y,
                            i32& NEXT, i32& BACK);
void CNT_CROSSING_EDGE_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                          const i32* TR, const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y,
                          i32& NEXT, i32& BACK);
// SPANS 1 when min z' <= L <= max z' over the corners of triangle T.
void CNT_TRI_SPANS_DOWN(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
                        i32& SPANS);
void CNT_TRI_SPANS_UP(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
                      i32& SPANS);

namespace detail {
// Lets the fast tracer list the triangles a level crosses by its AVX-512
// build where the processor has one (allowed, the default) or keeps it to
// the baseline loop (for the tests: both must give the same stream). Returns
// whether the setting asked for is the one that runs.
bool allow_contour_avx512(bool allowed);
}  // namespace detail

}  // namespace tarvik
