// The full region build of a section network, the one run after editing:
// the section is drawn in a well-proportioned frame, its sides are closed
// against the outer boreholes, the outer face is walked into the outline
// ring, the other faces are traced into loops, and the loops are coded from
// the boreholes, from the loops around them, against a top line and from
// the caller's region labels; the outline of the network comes back.
//
// Tables as for the tracing (sections.hpp): points f64[2, *], the section
// borehole table i32[3, nb], edges i32[2, *], the loop list and the loop
// table i32[3, *] (code, first, last). L, the number of borehole points, is
// the last point of the last borehole row. A top line is a list of point
// numbers from left to right, the upper limit of the section.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Tolerance of the side ends, the snapping, the hole pass and the top-line
// test (single precision); room of each dangling-end list of the side
// closing; the vertical factor of a section of one borehole.
inline constexpr f64 kFullTol = f32(0.001f);
inline constexpr i32 kSideEndCap = 500;
inline constexpr f64 kOneBoreholeFactor = 5.0;
// Gaps between borehole stations below this count as a shared station: no
// power of ten is sought for them (it would not be finite).
inline constexpr f64 kSharedStationGap = 1e-9;

// The x factor of the frame: 1 when the least absolute station gap between
// the first points of consecutive rows (ld 3 or 4) is 1 or more, or when
// two boreholes share a station; otherwise the power of ten that brings
// that gap to 1 or more.
void CTR_SCALE_X_FACTOR(const f64* pts, const i32* btab, i32 ld, i32 nb, f64& factor);
// Label boxes: fields 1 and 3 (x) or 2 and 4 (y) times factor.
void CTR_SCALE_LABELS_X(f64* labels, i32 n, f64 factor);
void CTR_SCALE_LABELS_Y(f64* labels, i32 n, f64 factor);

// Whether an edge other than skip names point (absolute values compared,
// whatever the marks): the first such edge, 0 when none.
i32 CTR_OTHER_SEG_AT_POINT_ABS(i32 point, i32 skip, const i32* edges, i32 ecount);
// The dangling ends (named by one edge only) at the first borehole's
// station (left) or at the last one's (right), each list sorted by
// elevation without repeats. xl, xr are those stations. status 0, 1 the
// left or 2 the right list is full. Counts the ends through a table of the
// edges by their points when it can be had; the same lists as
// CTR_DANGLING_SIDE_ENDS_plain, which scans the edges for each end.
void CTR_DANGLING_SIDE_ENDS(const f64* pts, f64 xl, f64 xr, const i32* edges, i32 ecount,
                            i32* left, i32& nleft, i32 lcap, i32* right, i32& nright, i32 rcap,
                            i32& status);
void CTR_DANGLING_SIDE_ENDS_plain(const f64* pts, f64 xl, f64 xr, const i32* edges, i32 ecount,
                                  i32* left, i32& nleft, i32 lcap, i32* right, i32& nright,
                                  i32 rcap, i32& status);
// Closes both sides from the bottom up. status 0; 1 the edges do not fit
// (the left side's edges may stay); 2 the left or 3 the right list is full.
// Without boreholes there are no sides: nothing is closed.
void CTR_CLOSE_SIDES(const f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount, i32 ecap,
                     i32* left, i32& nleft, i32 lcap, i32* right, i32& nright, i32 rcap,
                     i32& status);
// The first edge whose first entry is p; 0 when none.
i32 CTR_FIND_EDGE_END(i32 p, const i32* edges, i32 ecount);
// Walks the outer face from start with the sharpest right turn into ring
// (start .. start, a 0 behind it when there is room), marking the walked
// directions. The walk leaves start along the first edge whose first entry
// is start; without one, along the edge met first turning counter-clockwise
// from the east (start being the lowest point at the greatest station).
// status 0 (also when the ring stays open); 1 the ring is full; 2 more than
// 50 edges meet at a point; -1 a dead end; 3 no edge at start. Reads the
// edges at a point through an index of the edges by their points when it
// can be had; the same as CTR_OUTLINE_RING_plain, which scans the table.
void CTR_OUTLINE_RING(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount, i32* ring,
                      i32& count, i32 cap, i32 start, i32& status);
void CTR_OUTLINE_RING_plain(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount,
                            i32* ring, i32& count, i32 cap, i32 start, i32& status);
// The faces of a segment table walked into chains as CHAIN_FROM_SEGS walks
// them (planar.hpp: same list, marks and flag), the edges at each point
// read through an index of the edges by their points instead of a scan of
// the table at every step; CHAIN_FROM_SEGS itself when the index cannot be
// had.
void CHAIN_FROM_SEGS_INDEXED(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs,
                             i32* list, i32& count, i32 capacity, i32& flag);
// The lowest of the edge ends at the greatest station; 0 without edges.
i32 CTR_LOWER_RIGHT_END(const f64* pts, const i32* edges, i32 ecount);

// The first position first..last of loop row `row` holding value (absolute
// entries); 0 when none.
i32 CTR_FIND_IN_LOOP(i32 value, const i32* list, const i32* table, i32 row);
// Code c for the first row of code 0, signed area at most 0, holding both
// a and b.
void CTR_CODE_LOOP_WITH_PIECE(const f64* pts, const i32* list, i32* table, i32 nloops, i32 a,
                              i32 b, i32 c);
// Every borehole piece (i, i + 1), top down, codes its loop with the code
// below i. Finds the loops holding i through a table of the list's entries
// when it can be had; the same codes as CTR_CODES_FROM_BOREHOLES_plain.
void CTR_CODES_FROM_BOREHOLES(const i32* attr, const f64* pts, const i32* btab, i32 nb,
                              const i32* list, i32* table, i32 nloops);
void CTR_CODES_FROM_BOREHOLES_plain(const i32* attr, const f64* pts, const i32* btab, i32 nb,
                                    const i32* list, i32* table, i32 nloops);
// The holes of row (EDT_GATHER_HOLES_ALL into holes[nloops]) of code 0 take
// row's code. Without the hole list (holes null) each candidate hole is
// tested against the others directly.
void CTR_CODE_HOLES_FROM_OUTER(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                               i32* table, i32 nloops, i32 row, i32* holes, i32& nholes, f64 tol);
// The first position 1..count holding value; 0 when none.
i32 CTR_FIND_IN_LIST(i32 value, const i32* list, i32 count);
// Point p against the top line top(1..k): 1 above, 2 below, 0 on it, -1
// undecided (k < 2, p outside the line's stations, p a point of the line,
// level with a vertex).
i32 CTR_POINT_VS_TOP_LINE(const f64* pts, i32 p, const i32* top, i32 k);
// Code -1 for a loop of signed area at most 0 that names no borehole point
// and runs along no step of the top line.
void CTR_MARK_FREE_LOOP(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                        i32 row, const i32* top, i32 k);
// Code -1 for a loop with a point above the top line.
void CTR_LOOP_ABOVE_TOP(const f64* pts, const i32* list, i32* table, i32 row, const i32* top,
                        i32 k);
// Both tests for every loop that touches boreholes at their ends only.
void CTR_MARK_ABOVE_TOP(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                        i32 nloops, const i32* top, i32 k);

// Label k goes: the last label (box and code) takes its place.
void EDT_LABEL_DELETE(i32& n, f64* labels, i32* codes, i32 k);
// Removes every label of negative code.
void EDT_LABELS_DROP_UNMATCHED(i32& n, f64* labels, i32* codes);

}  // namespace tarvik
