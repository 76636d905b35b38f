// Delaunay triangulation of a point table from an auxiliary rectangle: four
// corner points beyond the bucket grid, two start triangles over them, and
// every active point inserted cell by cell and legalised.
//
// Where a point goes is defined by the order in which start triangles are
// tried: triangles 1 .. NT0 of the start, then every triangle from the
// newest backwards, each looked at with the one-step walk. The first start
// triangle whose walk reports a location decides the triangle that is split.
// A point that lies clearly inside one triangle is reported by every start
// triangle that reports anything at all, so for such points a walk across
// the neighbour links from a recently placed point finds the same triangle
// at a fraction of the cost; points on or near an edge or a vertex, where
// the order matters, take the ordered search.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Delaunay triangulation of the points 1..N whose flag is 0 or more, in the
// cell order of a bucket index (CELL, NEXT, G from TIN_BUILD_POINT_INDEX or
// the driver's preparation). The points N+1..N+4 of PT and FL receive the
// corners of a rectangle half a cell beyond the grid box (flag -1); the
// start triangles (N+1, N+2, N+4) and (N+2, N+3, N+4) cover it. A point that
// coincides with a vertex, or that no triangle places, gets the flag -11 and
// is not a vertex. NT = -1 when the tables overflow.
//
// The whole triangulation: the triangles on the corners are removed at the
// end; N is unchanged.
void TIN_TRIANGULATE_NO_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                                 i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G);
// The same, keeping the corner triangles; N becomes N + 4.
void TIN_TRIANGULATE_START(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G);
// Inserts the active points into a triangulation (T, NB, NT) whose triangles
// cover them, legalising after each point.
void TIN_INSERT_ALL_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G);
// TIN_INSERT_ALL_POINTS locating every point by the plain ordered search of
// the start triangles (the reference the fast location must agree with).
void TIN_INSERT_ALL_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G);
namespace detail {
// How many times the insertions so far took the packed records up again
// after points placed on the caller's tables (for the tests).
i64 insert_record_returns();
// How many points the insertions so far split into triangles of the packed
// records (for the tests: a layout the walk misreads places none there).
i64 insert_record_points();
// Lets the insertion's loop and the legalisation on the packed records take
// their AVX2 builds where the processor has one (allowed, the default) or
// keeps them to the baseline builds (for the tests: both must give the same
// tables). Returns whether the setting asked for is the one that runs.
bool allow_records_avx2(bool allowed);
// The copy-back at the end of an insertion on the packed records writes a
// table of this many triangles or more by streaming stores, where the
// build has them (the same values; large tables only, as the stores pass
// the caches by). Sets the bound and returns the one before (for the
// tests: 0 streams every table).
i32 stream_copy_back_from(i32 triangles);
}  // namespace detail
// Deletes every triangle with a vertex above N, the last triangle filling
// each hole, keeping the neighbour links.
void TIN_DROP_AUX_TRIANGLES(i32 N, i32* T, i32* NB, i32& NT);

}  // namespace tarvik
