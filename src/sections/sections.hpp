// Geological cross-sections: what the entry points and the later section
// topics call.
//
// Conventions: a section is drawn with the station along the section line as
// x and the elevation as y; boreholes are vertical lines of the section.
// Tables are the caller's 1-based, column-major arrays:
//   layer attributes  i32[5, *]  per point: fields 1, 2, 4, 5 carried along;
//                                field 3 the code pair above * 1000 + below
//   borehole points   f64[3, *]  per layer boundary: x, y (plan), z
//   borehole table    i32[3, *]  per borehole: id, first point, last point
//   section points    f64[2, *]  per point: station, elevation
//   section edges     i32[2, *]  per edge: its two section points (a negative
//                                entry is a temporary mark)
//   group table       i32[4, *]  per placed borehole of a correlated build: id,
//                                first slot, real-bottom slot, last occupied
// The points of the borehole columns come first (column after column in the
// order of the section's borehole table), the points added between boreholes
// after them.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- records, vertical scale and shared clean-up -------------------------
// Slots per borehole of the correlated builds (the last holds a copy of the
// bottom).
inline constexpr i32 kSlotsPerBorehole = 50;
// An elevation below this counts as missing (the empty slot is -999999); such
// values are never scaled.
inline constexpr f64 kMissingElevation = -999989.0;

// Field 4 and the two layer codes of point p's field 3 (above * 1000 + below),
// divided in single precision as the stored pairs were made.
void XSC_DECODE_ATTR(const i32* attr, i32 p, i32& field4, i32& above, i32& below);
// The vertical factor of a section: the largest station gap between
// consecutive rows over the mean depth (top elevation minus the elevation of
// the point in field 3) of the rows. table is a borehole table (ld 3) or a
// group table (ld 4); fields 2 and 3 of rows 1..rows are read. A factor that
// is 0 or not finite (boreholes at one station, no depth) is 1.
void XSC_SCALE_FACTOR(const f64* pts, const i32* table, i32 ld, i32 rows, f64& factor);
// Multiplies the elevations of points 1..n by factor, leaving the missing ones.
void XSC_SCALE_Y(f64* pts, i32 n, f64 factor);
// Joins edge ends that coincide within tol (a box) but carry other numbers:
// for every later edge that shares no number with an earlier one, the first
// coinciding end pair makes the later edge take the earlier edge's number.
void XSC_SNAP_ENDPOINTS(const f64* pts, i32* edges, i32 ecount, f64 tol);
// Removes the points n + 1..total that no edge names (by absolute value): the
// last point fills each gap (station and elevation only) and the edges follow
// it, signs kept; total shrinks.
void XSC_DROP_ORPHAN_POINTS(f64* pts, i32 n, i32& total, i32* edges, i32 ecount);
// The first row 1..nb of a borehole table with the id; 0 when none.
void XSC_FIND_ID(const i32* table, i32 nb, i32 id, i32& row);

// ---- joining two borehole columns ---------------------------------------
// Room of the join's work list of intervals.
inline constexpr i32 kJoinIntervals = 100;
// Joins the left column lf..ll to the right column rf..rl (points top first):
// the tops, the bottoms, then within each interval between two edges the pair
// of interior boundaries with the same layer above and the least (scaled)
// elevation difference, until no interval holds such a pair; edges are
// appended (left point, right point) and never cross. flag 0 done, 1 the edge
// list is full (the edges that fitted stay; when even the tops and bottoms do
// not fit nothing is added), 2 the work list was full: the edges drawn are
// sound but intervals were left unjoined.
void XSC_JOIN_TWO(const i32* attr, const f64* pts, i32 lf, i32 ll, i32 rf, i32 rl, i32* edges,
                  i32& ecount, i32 ecap, i32& flag);

// ---- pinch-outs between two joined boreholes ----------------------------
// After a join, the boundaries left without a partner end between the two
// boreholes: links of loose boundaries of one code, layers thinning out
// against the edge above or below them, lenses closed at a tip point and
// wedges dividing intervals whose sides have nothing in common. Points are
// appended after total (stations and elevations only; their attributes are
// not written), edges after ecount; nothing existing moves.
// flag: 0 done; 1 the point table was full, 2 the edge list was full (the
// stage ended there; what was added stays); 3 a work table of the stage (50
// intervals per pair, 20 lenses per side) was full: the stage ran to its end
// but left those intervals or lenses as they were.
inline constexpr i32 kPinchRecords = 50;
inline constexpr i32 kPinchRuns = 20;
// Every neighbouring pair of rows of a section borehole table (columns first
// to last point); stops at flag 1 or 2.
void XSC_PINCH_NEIGHBOURS(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                          i32 nrows, i32* edges, i32& ecount, i32 ecap, i32& flag);
// One pair of rows (left, right) of a section borehole table.
void XSC_PINCH_PAIR_SIMPLE(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                           i32 nrows, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                           i32& flag);
// One pair of rows of a group table (columns first slot to field 4; the links
// walk the left column to its real bottom, partners within 1..npoints); the
// top and bottom passes reach at most pinch (the pinch length) along an edge.
void XSC_PINCH_PAIR(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                    i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                    i32& flag, f64 pinch);

// Lookups of the pinch-out stage over edges(1..ecount), first match in table
// order, 0 when none: the edge (a, b) as stored; the edge whose first entry
// is p and second lies in first..last; the same with the entries exchanged.
i32 XSC_FIND_PAIR(const i32* edges, i32 ecount, i32 a, i32 b);
void XSC_FIND_EDGE_FROM(i32 p, i32 first, i32 last, const i32* edges, i32 ecount, i32& pos);
void XSC_FIND_EDGE_TO(i32 p, i32 first, i32 last, const i32* edges, i32 ecount, i32& pos);
// The first point a..b whose field 3 modulo 1000 is code / the last point,
// searched from b up to a, whose field 3 divided by 1000 is code; 0 when none.
void XSC_FIND_CODE_BELOW(const i32* attr, i32 a, i32 b, i32 code, i32& point);
void XSC_FIND_CODE_ABOVE(const i32* attr, i32 a, i32 b, i32 code, i32& point);
// The lenses of layer code within the points a..b: a run starts at a point
// whose code above is code and ends at the first later point, at most
// bottom, whose code below is code. runs[2, cap]; flag 1 when the table was
// full (the scan ended there), else 0.
void XSC_CODE_RUNS(const i32* attr, i32 a, i32 b, i32 bottom, i32 code, i32* runs, i32& nruns,
                   i32 cap, i32& flag);
// The top pass of one interval (the upper edge at position e, its codes
// below cl on the left and cr on the right): the layers of the side whose top
// layer the other side lacks thin out against the edge down to the first
// boundary under which the other side's top layer lies; lu, ru become the
// new top. pinch > 0 limits how far along the edge they reach (0: the whole
// edge). flag as the stage's.
void XSC_PINCH_BUILD(const i32* attr, f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount,
                     i32 ecap, i32 e, i32& lu, i32& ru, i32 ll, i32 rl, i32 cl, i32 cr, f64 pinch,
                     i32& flag);
// The bottom pass alike against the lower edge at e (codes above al, ar);
// ll, rl become the new bottom.
void XSC_PINCH_BUILD_B(const i32* attr, f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount,
                       i32 ecap, i32 e, i32 lu, i32 ru, i32& ll, i32& rl, i32 al, i32 ar,
                       f64 pinch, i32& flag);

// Removes the edges whose second entry is 0 or negative (the last edge fills
// each gap; the order of the rest is not kept).
void XSC_COMPACT_EDGES(i32* edges, i32& ecount);
// The projective map X = (a1 x + a2 y + a3) / w, Y = (b1 x + b2 y + b3) / w,
// w = c1 x + c2 y + 1 taking the four points (x_i, y_i) to (X_i, Y_i);
// c = (a1, a2, a3, b1, b2, b3, c1, c2), written only when flag is 0 (flag 1:
// the system is singular).
void XSC_PROJ_FROM_4_PAIRS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 X1,
                           f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 X4, f64 Y4, f64* c,
                           i32& flag);
// The first row of stab whose first point's station equals point p's within
// tol; 0 when none.
i32 XSC_FIND_BOREHOLE_AT_X(const f64* pts, const i32* stab, i32 nb, i32 p, f64 tol);
// The first row of pairs[2, count] whose second entry is value; 0 when none.
void XSC_FIND_COL2(i32 value, const i32* pairs, i32 count, i32& row);

// ---- the simple section and its gathering steps ---------------------------
// The simple build (the argument block of the section builds, then edges,
// mode, tops and codes). Returns 0 built; 1 the point table or 2 the section
// borehole table is full during placement; 3 the edge list is full while
// joining; 4 built but incomplete (a join's work list or, in mode 2, a
// pinch-out table was full, or a pinch-out did not fit).
i32 XSC_BUILD_SIMPLE(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 k, i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap, i32* edges, i32& ecount, i32 ecap, i32 mode, f64* tops,
                     i32* codes);
// tops(1..2, i) = station and elevation of the first point of row i, i = 1..nb.
i32 XSC_GATHER_POINTS(const f64* pts, const i32* stab, i32 nb, f64* tops);
// codes(p) = field 3 of point p up to the last point of row nb, 0 after it up
// to total; written = total.
i32 XSC_GATHER_CODES(const i32* attr, i32 total, const i32* stab, i32 nb, i32* codes,
                     i32& written);

// ---- the correlated section ---------------------------------------------
// The correlated build (the argument block, the group table, the edges with
// their code pairs, mode, tops and codes); the simple build when no listed
// id is positive. Returns 0; 1 the point table is full (placement or the
// compaction of the slots); 2 the group table is full; 3 the correlation
// failed (edges full, or a pinch-out did not fit in mode 2); 4 built but
// incomplete (a join's work list or a pinch-out table was full, a boundary
// passing below a borehole found no free slot, or in mode 2 a boundary of a
// column, its last point aside, has no edge); 5 a listed
// borehole has more than 50 points or a group more than 100 boreholes
// (nothing written).
i32 XSC_BUILD_CORRELATED(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                         const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                         i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                         i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes);

// ---- loop tracing of a section network ------------------------------------
// Edges are walked once in each direction: forward (a to b) marks an edge by
// negating its first entry, backward by negating its second; comparisons
// with point numbers use the stored values. A loop list holds each loop as
// p1 .. pk p1 followed by one 0; a loop table i32[3, *] row is (code, first,
// last), the positions of the two copies of p1. A loop runs with its region
// on its right: outer loops clockwise, holes counter-clockwise.
// Puts the end with the smaller station first in every edge (equal stations
// keep the order).
void CTR_ORIENT_SEGS(const f64* pts, i32* edges, i32 ecount);
// Closes the left and right sides: the edge ends that no other edge shares
// are chained per side from the bottom up. status 0, or 1 when a side has
// more than 500 such ends or the edges do not fit (the left side's edges may
// stay). The ends are found through an index of the edges by their points
// when it can be had; the same as CTR_PREPARE_SEGS_plain.
void CTR_PREPARE_SEGS(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32& status);
// 1 when every borehole point 1..L (L the last point of row nb) is an entry
// of some edge and every edge end is an end of another edge, else 0. The
// same as CTR_ALL_POINTS_USED_plain, by counts of the entries.
i32 CTR_ALL_POINTS_USED(const i32* btab, i32 nb, const i32* edges, i32 ecount);
// Walks the loop that starts forward along edge e, marking what it walks; e
// holds the last edge walked.
void CTR_FOLLOW_LOOP(const f64* pts, i32* edges, i32 ecount, i32& e);
// Traces the next loop into the list and the table. status 0 one loop added;
// -1 no unwalked forward direction is left; 1 the loop cannot be closed; 2
// the list or 3 the table is full.
void CTR_NEXT_LOOP(const f64* pts, i32* edges, i32 ecount, i32* list, i32& lcount, i32 lcap,
                   i32* table, i32& nloops, i32 tcap, i32& status);
// Codes row `row` of the loop table from the borehole data: a clockwise loop
// takes the layer below the first borehole piece along it; otherwise the
// first borehole point of the loop whose upper or lower midpoint falls in it
// decides. A loop nothing decides keeps its code.
void CTR_CLASSIFY_LOOP(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                       i32* table, i32 row);
// One loop table row (0, first, last) per zero-separated part of
// list(1..lcount); flag 1 when the table is full (the rows written stay).
void CTR_LOOPS_FROM_MARKS(const i32* list, i32 lcount, i32* table, i32& nloops, i32 tcap,
                          i32& flag);
// codes(e) = code along e + 1000 * code against e, for every edge. The rows
// of each directed pair of the loops are found by a hash; the same as
// CTR_EDGE_CODES_plain.
void CTR_EDGE_CODES(const i32* list, const i32* table, i32 nloops, const i32* edges, i32 ecount,
                    i32* codes);
// Counts the edges whose two side codes are equal and not both 0, marking
// each by negating its second entry. By the hash of CTR_EDGE_CODES; the same
// as CTR_COUNT_EQUAL_SIDES_plain.
void CTR_COUNT_EQUAL_SIDES(const i32* list, const i32* table, i32 nloops, i32* edges, i32 ecount,
                           i32& count);
// The outer walk from the last edge and the loops after it (steps 4 and 5 of
// a tracing): list and table from empty; status as CTR_NEXT_LOOP's last one
// (-1 when every face was traced).
void CTR_TRACE_LOOPS(const f64* pts, i32* edges, i32 ecount, i32* list, i32& lcount, i32 lcap,
                     i32* table, i32& nloops, i32 tcap, i32& status);
// codes(e) for QX_IG_L37; returns 0.
i32 CTR_EDGE_CODES_RUN(const i32* list, const i32* table, i32 nloops, const i32* edges,
                       i32 ecount, i32* codes);
// Traces the network of section points pts (elevations scaled by the
// section's factor while it works and restored before it returns), the
// section borehole table stab[3, nb] and edges[2, ecap] (ecount grows by the
// closing segments of the sides) into list[lcap] and table[3, tcap]. Returns
// 0; 1 the sides cannot be closed (more than 500 loose ends on a side, no
// room for the closing edges) or a closing edge ends inside the section; 3
// the outer walk failed (no vertical edge to start on, more than 50 edges at
// a node, a dead end, the list full) or the loops do not fit the list; 4 the
// table is full. The edges come back unmarked on every return.
i32 XSC_TRACE_NETWORK(const i32* attr, f64* pts, const i32* stab, i32 nb, i32* edges, i32& ecount,
                      i32 ecap, i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops,
                      i32 tcap);

// ---- traced builds and loops by strips -----------------------------------
// The traced builds: a correlated build in the frame the mode chooses, then
// the network traced into coded loops (QX_IG_G3G, QX_IG_G3GG in tarvik.h).
i32 XSC_BUILD_TRACED(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 m, i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap, i32* edges, i32* ecodes, i32& ecount, i32 ecap, i32 mode,
                     f64* tops, i32* codes, i32* list, i32* table);
i32 XSC_BUILD_TRACED_EX(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                        const i32* ids, i32 m, i32* attr, f64* pts, i32& npoints, i32& total,
                        i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* edges, i32* ecodes,
                        i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes, i32* list,
                        i32* table, const i32* listed, i32 k);
// The loops of a section strip by strip (QX_IG_L36, QX_IG_L40 in tarvik.h).
i32 CTR_PROBE_LOOPS(const i32* codes, f64* pts, const f64* cuts, i32 ncuts, const i32* edges,
                    i32 ecount, i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops,
                    i32 tcap, i32* work, i32 wcap, i32* wlist, i32 wlcap, i32* wtable,
                    i32 wtcap);
i32 CTR_PROBE_LOOPS_EX(const i32* codes, f64* pts, const f64* cuts, i32 ncuts, const i32* edges,
                       i32 ecount, f64 w1, f64 w2, f64 w3, i32* list, i32& lcount, i32 lcap,
                       i32* table, i32& nloops, i32 tcap, i32* work, i32 wcap, i32* wlist,
                       i32 wlcap, i32* wtable, i32 wtcap);

// ---- edge lists and chains ------------------------------------------------
// The edges (list(j), list(j + 1)) of consecutive non-zero entries; status 0,
// or 1 when the edge list is full (the edges written stay).
i32 CTR_SEGS_FROM_LIST(const i32* list, i32 count, i32* edges, i32& ecount, i32 ecap);
// Cuts the edges into chains, each from the free edge whose first point has
// the least station, on along the first edge (in table order) that starts at
// its end, until a point that a later edge also names. chains[ccap] gets each
// chain followed by a 0 (the count leaves out the last 0), table[3, tcap] a
// row (number, first position, last position) per chain; work[wcap] holds the
// chain being cut. Returns 0; 1 a chain does not fit the work list (or wcap
// <= 1), 2 the chain list or 3 the table is full (the chains written stay).
// The edges come back as they were on every return. Free edges, continuations
// and later names are found through tables of the edges by their points; the
// same as CTR_SPLIT_CHAINS_plain.
i32 CTR_SPLIT_CHAINS(const f64* pts, i32* edges, i32 ecount, i32* chains, i32& ccount, i32 ccap,
                     i32* work, i32 wcap, i32* table, i32& ntab, i32 tcap);

// ---- crossings of two profiles --------------------------------------------
// A profile line is f64[3, n]: x, y (plan), z per vertex. A crossing row is
// f64[5, *]: z, x1, y1 (on the first line), x2, y2 (on the second).
// The crossing rows of two profile lines (see QX_IG_PR1 for the status).
i32 PRX_CROSS_PROFILES(const f64* line1, i32 n, const f64* line2, i32 m, f64* rows, i32& count,
                       i32 cap);
// The two lines merged into one point table, noded, and the crossing rows
// entered (see QX_IG_PR2 for the status).
i32 PRX_MERGE_CROSS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* line1,
                    i32 n, const f64* line2, i32 m, const f64* rows, i32 nc, i32* list1,
                    i32& count1, i32 cap1, i32* list2, i32& count2, i32 cap2, i32* pairs,
                    i32& npairs, i32 pcap);

// ---- borehole points from layer logs --------------------------------------
// Layer rows (id, code A, code B) with thicknesses become borehole points,
// attributes and a borehole table, and the codes are counted per borehole.
// Returns 0, or 3 when a table is full (see QX_IG_H1).
i32 COL_BOREHOLES_FROM_LOGS(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                            i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb,
                            i32 bcap, i32* stats, i32& greatest, i32 scap);

// ---- regions: outline, queries, codes and labels --------------------------
// Loop list and loop table as for the tracing above; a region is an outer
// loop (signed area at most 0) with its holes; a row list names loop table
// rows, the outer row first; a ring set holds the loops of a region, each
// followed by a 0. Labels are f64[4, *] boxes (x min, y min, x max, y max)
// with a parallel list of codes.
// The upper and lower chains of a network (see QX_IG_H6): status 0, 1 the
// upper or 2 the lower list is full, 3 a chain has more than 500 parts.
i32 COL_OUTLINE_RUN(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* upper, i32& nupper,
                    i32 ucap, i32* lower, i32& nlower, i32 lcap);
// The last outer loop in table order holding (x, y): 0 found, 1 none or the
// point on an outer loop (code, row 0).
i32 EDT_REGION_AT_POINT(const f64* pts, const i32* list, const i32* table, i32 nloops, f64 x,
                        f64 y, i32& code, i32& row);
// The first region (outer loop with its holes) holding (x, y): its rows and
// code; none or the point on its rings: no rows, code 0. rows needs nloops
// entries, ring the loops of the table each with one more entry. Returns 0.
i32 EDT_REGION_AT_POINT_HOLES(const f64* pts, const i32* list, const i32* table, i32 nloops,
                              f64 x, f64 y, i32* rows, i32& nrows, i32* ring, i32& code);
// The region at (x, y) takes code (rows and holes); code receives the old
// code, 0 when no region holds the point. Returns 0.
i32 EDT_RECODE_AT_POINT(const f64* pts, const i32* list, i32* table, i32 nloops, f64 x, f64 y,
                        i32& code, i32* rows, i32& nrows, i32* ring);
// The same for mode 1, and for mode 2 every outer region of the old code,
// with labels for regions off the boreholes and the borehole layers inside
// the others. Returns 0.
i32 EDT_RECODE_SPREAD(i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                      i32* table, i32 nloops, f64 x, f64 y, i32& code, i32* rows, i32& nrows,
                      i32* rows2, i32* ring, i32& nlabels, f64* labels, i32* lcodes, i32 mode);
// 1 when a loop of borehole points only holds (x, y), else 0.
i32 EDT_POINT_IN_CODE_RUN(const f64* pts, const i32* btab, i32 nb, const i32* list,
                          const i32* table, i32 nloops, f64 x, f64 y);
// Every row of code old takes code c; ends-only loops get a label. Returns 0.
i32 EDT_RECODE_ALL(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                   i32 nloops, i32 old, i32 c, i32& nlabels, f64* labels, i32* lcodes);
// The first outer ends-only loop holding (x, y) takes code, with the label
// that overlaps it most (or a new one); returns its row, 0 when none.
i32 EDT_RECODE_LABEL(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                     i32 nloops, f64 x, f64 y, i32& code, i32& nlabels, f64* labels,
                     i32* lcodes);
// The plain region build (see QX_IG_L35): the network traced into loops,
// coded from the boreholes, uncoded loops probed. Returns 0; 1 the sides
// cannot be closed, a point or an edge end is unconnected, a loop does not
// close or the tracing failed; 2 the list or 3 the table is full.
i32 CTR_REGIONS_BUILD(const i32* attr, f64* pts, const i32* btab, i32 nb, i32* edges,
                      i32& ecount, i32 ecap, i32* list, i32& lcount, i32 lcap, i32* table,
                      i32& nloops, i32 tcap);
// The full region build (see QX_IG_L35Q): the section scaled to a
// well-proportioned frame, its sides closed, the outer face walked, the
// faces traced into loops coded from the boreholes, the loops around them,
// the top line and the labels; the outline comes back. Returns 0 to 8 as
// QX_IG_L35Q.
i32 CTR_REGIONS_FULL(const i32* attr, f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount,
                     i32 ecap, i32* top, i32 mode, i32 topcap, i32* list, i32& lcount, i32 lcap,
                     i32* table, i32& nloops, i32 tcap, i32* out1, i32& n1, i32 cap1, i32* out2,
                     i32& n2, i32 cap2, i32& nlabels, f64* labels, i32* lcodes);
// The zero-code probe of QX_IG_L38 over loops of lpts and boreholes of bpts;
// returns 0.
i32 CTR_FILL_ZERO_CODES_RUN(const i32* attr, const f64* bpts, const i32* btab, i32 nb,
                            const f64* lpts, const i32* list, i32* table, i32 nloops);
// Fits the section to the ground line (see QX_IG_H7): 0, 1 the point table
// is full, 2 the chain or collected list cannot take an interval's points or
// the edge list is full, 4 the chain is full while edges are cut or cleared.
i32 SRF_FIT_GROUND(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32* edges,
                   i32& ecount, i32 ecap, f64* tops, f64* ground, i32 ng, f64 s, f64* coll,
                   i32 ccap, i32* chain, i32 gcap);

// ---- editing a section network (edit65) ----------------------------------
// Point numbers 1..L are the borehole points (L the last point of the last
// borehole table row); editing removes or renumbers only the points after L.
// 1 when an edge of edges(1..ecount) names point p (by absolute value),
// else 0.
void EDT_POINT_USED(const i32* edges, i32 ecount, i32 p, i32& flag);
// Point count (the last point) takes number k, 1 <= k <= count: its station
// and elevation go to k, and in every edge the first entry that equals count
// as stored (else the second) becomes k; a marked entry (-count) is left as
// it is. count drops by one. Nothing happens for k outside 1..count.
void EDT_MOVE_POINT_INDEX(f64* pts, i32& count, i32 k, i32* edges, i32 ecount);
// Removes every point after L that no edge names (by absolute value), each
// gap filled by the last point through EDT_MOVE_POINT_INDEX; count shrinks,
// points 1..L never move. The edges of a point are found through an index of
// the edges by their points (the plain scan per point when the index cannot
// be had); the same as EDT_DELETE_ORPHANS_ABOVE_plain.
void EDT_DELETE_ORPHANS_ABOVE(f64* pts, i32 L, i32& count, i32* edges, i32 ecount);
// The first edge of edges(1..ecount) whose first entry is p as stored; 0
// when none.
void CTR_FIND_EDGE_END(i32 p, const i32* edges, i32 ecount, i32& edge);
// The node move of QX_IG_R13 (status as there).
i32 EDT_MOVE_NODE(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                  i32& ecount, i32 ecap, f64 ax, f64 ay, f64 bx, f64 by, f64 nx, f64 ny, f64 mx,
                  f64 my, f64 tol);
// The edge-end moves of QX_IG_R16 and QX_IG_R18 (status as there).
i32 EDT_MOVE_EDGE_END_RUN(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                          i32& ecount, i32 ecap, const i32* loop, i32 lcount, i32& edge, f64 x,
                          f64 y);
i32 EDT_MOVE_EDGE_LIST_RUN(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                           i32& ecount, i32 ecap, const i32* loop, i32 lcount, const i32* list,
                           i32 n, f64 x, f64 y);
// The edge of QX_IG_R21 (status as there).
i32 EDT_ADD_EDGE_RUN(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, f64 x1, f64 y1,
                     f64 x2, f64 y2, i32* edges, i32& ecount, i32 ecap);
// Deletes the edge under (x, y) (QX_IG_R22); returns 0.
i32 EDT_DELETE_NEAR_EDGE(f64* pts, i32& total, const i32* btab, i32 nb, f64 x, f64 y, i32* edges,
                         i32& ecount);
// Removes the added points no edge uses (QX_IG_R24); returns 0.
i32 EDT_PURGE_ORPHAN_POINTS(f64* pts, i32& count, const i32* btab, i32 nb, i32* edges,
                            i32 ecount);
// The boundary chains of QX_IG_R15 and QX_IG_R19 (status as there).
i32 EDT_CHAIN_TWO_PICKS_RUN(const f64* pts, i32 count, const i32* btab, i32 nb, const i32* edges,
                            i32 ecount, f64 x1, f64 y1, f64 x2, f64 y2, i32* chain, i32& ccount,
                            i32 ccap, i32& picked);
i32 EDT_CHAIN_ONE_PICK_RUN(const f64* pts, i32 count, const i32* btab, i32 nb, i32* edges,
                           const i32* codes, i32 ecount, f64 x, f64 y, f64 tol, i32* chain,
                           i32& ccount, i32 ccap, i32* at, i32& nat, i32 atcap, i32 side);
// The point merge of QX_IG_R23 (1 refused, else 0) and the merge or move of
// QX_IG_R23S (status as there).
i32 EDT_MERGE_PICKS_RUN(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                        f64 y2, i32* edges, i32& ecount);
i32 EDT_MERGE_OR_MOVE_RUN(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                          f64 y2, i32* edges, i32& ecount, i32 ecap);
// The interval rebuild of QX_IG_R32 over the row pairs (r, r + 1) ..
// (s - 1, s) (status as there).
i32 EDT_INTERVALS_RUN(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb,
                      i32 r, i32 s, f64 factor, i32* edges, i32& ecount, i32 ecap);

}  // namespace tarvik
