// Fitting a section to the ground line with a draped cover layer: the tops
// and the ground line may come in a station frame of their own (and the
// ground line may be missing: the tops serve as one), and edges marked as a
// cover layer (first entry negative) are lifted onto the new ground surface
// instead of being cut by it; the network below the layer is trimmed to the
// layer's bottom and the layer is put back, marked. The upper envelope of
// the finished network is returned as point chains.
//
// Tables: section points f64[2, *] (station, elevation), the section
// borehole table i32[3, nb], edges i32[2, *]; borehole tops and the ground
// line f64[2, *] (station, elevation); the marked-edge list i32[2, *] holds
// the layer's edges as (point, point) while it is worked on. Points 1..L (L
// the last point of the last borehole row) are borehole points.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the routine's own collected list and of the chain work list while
// the intervals are fitted; the height above the ends of the layer's bottom
// line that closes the trimming polygon; a top elevation below this is
// missing (-999999 + 0.001 in single precision).
inline constexpr i32 kCoverWork = 1000;
inline constexpr f64 kTrimHeight = 200.0;
inline constexpr f64 kMissingTopElevation = -999999.0 + f32(0.001f);

// Multiplies the stations of points 1..n by factor, leaving the missing ones.
void XSC_SCALE_X(f64* pts, i32 n, f64 factor);
// Removes every ground point equal to the one before it within 0.001 on both
// axes (the later points move down); ng shrinks.
void SRF_DROP_NEAR_GROUND_POINTS(f64* ground, i32& ng);
// The collected points coll(1..2, 1..m) found or added as section points,
// their numbers in chain(1..m). status 0; 1 the point table is full; 2 the
// chain cannot take m entries.
void SRF_ADD_GROUND_POINTS(f64* pts, i32& total, i32 pcap, const f64* coll, i32 m, i32* chain,
                           i32& count, i32 gcap, i32& status);
// The position in ring(1..count) of the leftmost vertex whose next vertex
// lies to its right (stations apart by 0.001 or more); the first of equals;
// 0 when none.
i32 SRF_LEFTMOST_RISING(const f64* pts, const i32* ring, i32 count);
// The outline of the marked pairs split into its top line (top, left to
// right) and its bottom line (bottom). status 0; -1 the outline has no area
// or no vertical side to split at; 1 the sides cannot be closed (more than
// 500 loose ends, or the list cannot take the closing edges); 2 the outer
// walk fails (top full, more than 50 edges at a node, a dead end) or a
// separator does not fit; 3 bottom cannot take the bottom line. The pairs
// come back as they were given.
void SRF_MARKED_OUTLINE(const f64* pts, i32* marked, i32& mcount, i32 mcap, i32* top, i32& ntop,
                        i32 tcap, i32* bottom, i32& nbottom, i32 bcap, i32& status);
// Chain positions of station x along chain(1..n): (i, i) at vertex i within
// 0.001, (i - 1, i) between two vertices, (0, 0) outside. Halves the chain
// when its stations do not fall; the scan otherwise (the same answer).
void SRF_POINT_VS_RANGE(const f64* pts, const i32* chain, i32 n, f64 x, i32& i1, i32& i2);
void SRF_POINT_VS_RANGE_plain(const f64* pts, const i32* chain, i32 n, f64 x, i32& i1, i32& i2);
// A new point on the chain at the station of point p, inserted into the
// chain between its two vertices there (nothing at a vertex or outside).
// status 0; 1 the point table, 2 the chain is full.
void SRF_INSERT_STATION(f64* pts, i32& total, i32 pcap, i32* chain, i32& n, i32 ccap, i32 p,
                        i32& status);
// SRF_INSERT_STATION for every added end of a marked pair, each point once.
// status as SRF_INSERT_STATION's. Through flags per point and halving of the
// chain; the same as SRF_CHAIN_AT_EDGE_ENDS_plain, which scans.
void SRF_CHAIN_AT_EDGE_ENDS(f64* pts, i32& total, i32 pcap, i32 L, i32* marked, i32 mcount,
                            i32* chain, i32& n, i32 ccap, i32& status);
void SRF_CHAIN_AT_EDGE_ENDS_plain(f64* pts, i32& total, i32 pcap, i32 L, i32* marked, i32 mcount,
                                  i32* chain, i32& n, i32 ccap, i32& status);
// Splits marked pair k at the station of every chain vertex strictly
// between its ends. status 0; -1 an end lies outside the chain; 1 the point
// table, 2 the marked-edge list is full.
void SRF_SPLIT_EDGE_AT_CHAIN(f64* pts, i32& total, i32 pcap, i32* marked, i32& mcount, i32 mcap,
                             i32 k, const i32* chain, i32 n, i32& status);
void SRF_SPLIT_EDGES_AT_CHAIN(f64* pts, i32& total, i32 pcap, i32* marked, i32& mcount, i32 mcap,
                              const i32* chain, i32 n, i32& status);
// At every chain vertex, the marked ends at its station rise (once each) by
// the least gap between the vertex and an end there. Through the layer's
// points sorted by station and a flag per point; the same as
// SRF_DRAPE_MARKED_plain, which scans the pairs per vertex and marks them.
void SRF_DRAPE_MARKED(f64* pts, i32* marked, i32 mcount, const i32* chain, i32 n);
void SRF_DRAPE_MARKED_plain(f64* pts, i32* marked, i32 mcount, const i32* chain, i32 n);
// Every network edge noded with the line (line(1..nline) takes the
// crossings too); pieces beyond the first are appended. status 0; 1 the
// point table is full; 2 the line or the edge list is full. Edges whose
// boxes stay off the line's segments (a grid of their boxes) are passed
// over, their noding a no-op; the same as SRF_NODE_WITH_LINE_plain.
void SRF_NODE_WITH_LINE(f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount, i32 ecap,
                        i32* line, i32& nline, i32 lcap, i32& status);
void SRF_NODE_WITH_LINE_plain(f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount, i32 ecap,
                              i32* line, i32& nline, i32 lcap, i32& status);
// Removes every network edge whose midpoint is not outside the polygon of
// the line closed 200 above its ends (PIP_RING's answer, through a RingIndex). status 0; 1 the point table cannot
// take the two closing points (and one more); 2 the line cannot take three
// more entries.
void SRF_DROP_EDGES_ABOVE_LINE(f64* pts, i32 total, i32 pcap, i32* edges, i32& ecount, i32* line,
                               i32 nline, i32 lcap, i32& status);
// Every marked pair from line position p to a position q > p + 1 becomes
// the line's pieces from p to q. status 0; 1 the marked-edge list is full.
void SRF_EDGES_ALONG_LINE(i32* marked, i32& mcount, i32 mcap, const i32* line, i32 nline,
                          i32& status);
// Removes, interval by interval, the edges with an added end that no other
// edge names (midpoint station within the interval's two tops). Through use
// counts and the edges of each interval; the same as
// SRF_DROP_DANGLING_EDGES_plain, which scans.
void SRF_DROP_DANGLING_EDGES(const f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount);
void SRF_DROP_DANGLING_EDGES_plain(const f64* pts, const i32* btab, i32 nb, i32* edges,
                                   i32& ecount);
// The upper envelope of the edges as chains in env (pairs: a work table of
// pcap pairs; storage of its own when pcap < ecount). status 0; 1 env is
// full or the chains have more than 500 parts to join.
void SRF_TOP_ENVELOPE(const f64* pts, i32* edges, i32 ecount, i32* pairs, i32 pcap, i32* env,
                      i32& nenv, i32 envcap, i32& status);
// QX_IG_H7Q (see tarvik.h for the arguments and statuses).
i32 SRF_FIT_GROUND_EX(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32* edges,
                      i32& ecount, i32 ecap, f64* tops, f64* ground, i32& ng, f64 s, i32* work,
                      i32 wcap, i32* surface, i32 scap, i32* marked, i32 mcap, i32* env, i32& nenv,
                      i32 envcap);

}  // namespace tarvik
