// Face and segment soups (every element with its own copies of its corners,
// as CAD drawings hold them) to a table of distinct points with indexed
// triangles or segments, and a triangle table back to its distinct edges.
//
// A soup is src[D, nv], one column per soup point, D = 2 (x, y) or 3 (x, y,
// z); faces take soup points 3e-2..3e, segments 2e-1..2e. Two soup points
// are one point when their x and y agree within tol as the tolerant sort of
// x, then y, groups them (z is not compared); the first of each group in
// sorted order stands for it. W1 and W2 are the caller's work arrays of nv
// entries; on return W2(1..N) holds the soup point number of each kept point
// (point j of P is soup point W2(j)), W1 holds nothing of use.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Face soup to points P[D, nv] (N of them) and clockwise triangles
// T[3, nv / 3] (NT of them; faces of zero area keep their corner order).
// Returns 0; 1 when nv is not a multiple of 3 or D is not 2 or 3 (then P
// and N hold the copied soup and NT is 0).
i32 UT_INDEX_TRIANGLE_SOUP(const f64* src, i32 D, i32 nv, f64* P, i32& N, i32* T, i32& NT, i32* W1,
                           i32* W2, f64 tol);
// Segment soup to points P[D, nv] (N of them) and segments E[2, nv / 2];
// then every triangle whose three sides are segments of the soup is appended
// to T[3, NTMAX] after the NT already there, unless T holds it already (any
// vertex order): vertices (segment start, segment end, third point) of the
// first segment that finds it, not turned. A 3-cycle of segments around
// other points is such a triangle too. Returns 0; 1 when nv is odd or D is
// not 2 or 3 (P and N hold the copied soup, T untouched) or T is full (the
// triangles made so far stay); 2 when a point has more than 500 segment
// ends: all triangles were searched, those through the later ends of such a
// point (in segment order) among its first 500 only, so some may be missing.
i32 UT_TRIANGLES_FROM_LINE_SOUP(const f64* src, i32 D, i32 nv, f64* P, i32& N, i32* T, i32& NT,
                                i32 NTMAX, i32* W1, i32* W2, i32* E, f64 tol);
// The distinct edges of T[3, NT] into edges[2, maxe] (ne of them): first the
// edges from slot 1 to slot 2 in table order, then slot 2 to 3, then slot 3
// to 1, an edge met before in either direction left out. Edge k gets the
// records 2k - 1 and 2k of xyz[dim, 2 * maxe]: x, y (and for dim 3 z from
// row IZ, -999999 when IZ = 0) of its ends in PT[LD, *]. Deleted triangles
// (first entry negative) have no edges. Returns 0; 1 when there are more
// than maxe edges (the first maxe written, ne = maxe); -1 when dim is not 2
// or 3 (nothing written).
i32 UT_TRIANGLE_EDGES(const i32* T, i32 NT, i32* edges, i32& ne, i32 maxe, const f64* PT, i32 LD,
                      i32 IX, i32 IY, i32 IZ, f64* xyz, i32 dim);
// UT_TRIANGLE_EDGES comparing each edge with every listed one.
i32 UT_TRIANGLE_EDGES_plain(const i32* T, i32 NT, i32* edges, i32& ne, i32 maxe, const f64* PT,
                            i32 LD, i32 IX, i32 IY, i32 IZ, f64* xyz, i32 dim);

// Elements of m = 2 or 3 consecutive soup points over P[D, N]: merges the
// points, numbers the elements E[m, NE] in the merged points and, for m = 3,
// turns counter-clockwise triangles clockwise (entries 2 and 3 exchanged).
// status 0; 1 N not a multiple of m; 2 D not 2 or 3; 3 m not 2 or 3 (NE = 0,
// nothing changed).
void UT_INDEX_ELEMENTS(f64* P, i32 D, i32& N, i32* E, i32 m, i32& NE, i32& status, f64 tol, i32* W1,
                       i32* W2);
// Sorts W1 = 1..N by x then y (rows ix, iy of P[LD, *]) with tolerance and
// sets W2(p) = p for a point that stands for its group, -q for a point
// merged into q. Returns the number of merged points.
i32 UT_MERGE_EQUAL_POINTS(const f64* P, i32 LD, i32 ix, i32 iy, i32 N, f64 tol, i32* W1, i32* W2);
// UT_MERGE_EQUAL_POINTS through the library's point sort and tie test.
i32 UT_MERGE_EQUAL_POINTS_plain(const f64* P, i32 LD, i32 ix, i32 iy, i32 N, f64 tol, i32* W1,
                                i32* W2);
// Every entry p of E[m, NE] with W2(p) < 0 becomes -W2(p).
void UT_RENUMBER_MERGED(i32* E, i32 m, i32 NE, const i32* W2);
// Drops the merged points from the map W2(1..N): each is replaced by the
// last entry, N shrinking, so the kept points keep their numbers unless one
// came from the end to fill a hole.
void UT_DROP_MERGED(i32* W2, i32& N);
// Moves the kept points of P[D, *] to the front in the order of W2(1..N) and
// renumbers E[m, NE] to their new numbers; returns N. W2 beyond N is used
// as work.
i32 UT_COMPACT_VERTICES(f64* P, i32 D, i32* E, i32 m, i32 NE, i32* W2, i32 N);
// UT_COMPACT_VERTICES finding each point's new number by a search of W2.
i32 UT_COMPACT_VERTICES_plain(f64* P, i32 D, i32* E, i32 m, i32 NE, i32* W2, i32 N);

// Appends to T[3, NTMAX] every triangle whose sides are segments of
// E[2, NE] and that T does not hold yet, searching the segments in order.
// status 0; 1 T full (the triangles made so far stay); 2 some end had more
// than 500 segment ends, of which only the first 500 were searched.
void UT_TRIANGLES_FROM_SEGMENTS(const i32* E, i32 NE, i32* T, i32& NT, i32 NTMAX, i32& status);
// UT_TRIANGLES_FROM_SEGMENTS by UT_TRIANGLES_AT_SEGMENT for each segment.
void UT_TRIANGLES_FROM_SEGMENTS_plain(const i32* E, i32 NE, i32* T, i32& NT, i32 NTMAX,
                                      i32& status);
// The triangles on segment i (u, v) of E: for each point x other than u and
// v that segments join to both u and v (x in the order of u's segments),
// (u, v, x) is appended unless T holds it. status 0, 1 T full, 2 an end has
// more than 500 segment ends (its first 500 were used).
void UT_TRIANGLES_AT_SEGMENT(i32* T, i32& NT, i32 NTMAX, const i32* E, i32 NE, i32 i, i32& status);
// The other ends of the segments at a (none when a = b), in segment order
// without repeats, into list(1..n); flag 1 when more than cap ends were met
// (then the first cap of them, unsorted and with repeats).
void UT_SEGMENT_NEIGHBOURS(i32 a, i32 b, const i32* E, i32 NE, i32* list, i32& n, i32 cap,
                           i32& flag);
// The first triangle of T(1..NT) whose entries include a, b and c in any
// order; 0 when none.
void UT_FIND_TRIANGLE_BY_VERTICES(const i32* T, i32 NT, i32 a, i32 b, i32 c, i32& t);
// Deletes every entry of list(1..n) that is not positive, keeping the order.
void UT_DROP_NEGATIVE_ENTRIES(i32* list, i32& n);

}  // namespace tarvik
