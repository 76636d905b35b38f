// The outline of a section network: the upper chain (the edges no other edge
// lies above) and the lower chain (the edges no other edge lies below), each
// as an index list of parts separated by 0. Edges run from the smaller to
// the larger station; an edge is marked by negating its second entry, and
// every mark is removed before the outline returns.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Station tolerance of the outline (single precision), and the share of its
// length below which an edge's station span makes it an end vertical.
inline constexpr f64 kOutlineTol = f32(0.001f);
inline constexpr f64 kSteepShare = f32(0.3f);

// The least and greatest station and elevation over the edge ends.
void COL_POINT_EXTREMES(const f64* pts, const i32* edges, i32 ne, f64& xmin, f64& xmax, f64& ymin,
                        f64& ymax);
// 11 at the least station, 12 at the greatest, otherwise the number of
// unmarked edges that end at p.
i32 COL_END_DEGREE(const f64* pts, const i32* edges, i32 ne, i32 p, f64 xmin, f64 xmax);
// The first unmarked edge with an end of degree below 2; 0 when none.
i32 COL_FIND_DANGLING(const f64* pts, const i32* edges, i32 ne, f64 xmin, f64 xmax);
// Marks dangling edges until none is left (ends at the least or greatest
// station never dangle). Peels through an index of the edges by their points
// when it can be had; the same marks as COL_PRUNE_DANGLING_plain.
void COL_PRUNE_DANGLING(const f64* pts, i32* edges, i32 ne);
void COL_PRUNE_DANGLING_plain(const f64* pts, i32* edges, i32 ne);
// Marks the steep unmarked edges at the least and greatest station.
void COL_MARK_END_VERTICALS(const f64* pts, i32* edges, i32 ne);
// Twice the signed area of the polygon along P(s..e), then Q(e'..s') back,
// heights taken from P(s) (positive counter-clockwise).
f64 COL_TWO_CHAIN_AREA(const f64* pts, const i32* P, i32 s, i32 e, const i32* Q, i32 s2, i32 e2);
// 0 no answer (a mark, edges that follow each other, no common station
// range), 1 edge b lies above edge i, 2 below.
i32 COL_ENVELOPE_STEP(const f64* pts, const i32* edges, i32 b, i32 i);
// Unmarks every edge and links the edges that were unmarked into list
// (pairs[2, ne] the work table); flag from TIN_BOUNDARY_GROUP.
void COL_CHAIN_COLLECT(i32* edges, i32 ne, i32* pairs, i32* list, i32& count, i32 cap, i32& flag);
// Step 2 of the chains: every unmarked edge b against the later edges i;
// the one on the wrong side is marked (beats 1: b stays when it lies above
// i, the upper chain; 2: below, the lower chain). Looks only at the edges
// whose station ranges meet b's when its index can be had; the same marks
// as COL_ENVELOPE_plain, which looks at every later edge.
void COL_ENVELOPE(const f64* pts, i32* edges, i32 ne, i32 beats);
void COL_ENVELOPE_plain(const f64* pts, i32* edges, i32 ne, i32 beats);
// The upper and the lower chain into list: the steep ends, then the
// envelope, then the edges left unmarked are linked.
void COL_UPPER_CHAIN(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* list, i32& count, i32 cap,
                     i32& flag);
void COL_LOWER_CHAIN(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* list, i32& count, i32 cap,
                     i32& flag);
// The first edge stored as (u, v) in absolute values; 0 when none.
i32 COL_FIND_EDGE(const i32* edges, i32 ne, i32 u, i32 v);
// Marks the edge of every two neighbouring non-zero entries of list.
void COL_MARK_CHAIN_EDGES(i32* edges, i32 ne, const i32* list, i32 count);
// The upper chain into upper, the lower chain into lower (pairs[2, ne] the
// work table). status 0; 1 the upper or 2 the lower list is full; 3 a list
// has more than 500 parts to join. The edges come back unmarked.
void COL_OUTLINE(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* upper, i32& nupper, i32 ucap,
                 i32* lower, i32& nlower, i32 lcap, i32& status);

}  // namespace tarvik
