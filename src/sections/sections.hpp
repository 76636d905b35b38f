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

// ---- borehole points from layer logs --------------------------------------
// Layer rows (id, code A, code B) with thicknesses become borehole points,
// attributes and a borehole table, and the codes are counted per borehole.
// Returns 0, or 3 when a table is full (see QX_IG_H1).
i32 COL_BOREHOLES_FROM_LOGS(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                            i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb,
                            i32 bcap, i32* stats, i32& greatest, i32 scap);

}  // namespace tarvik
