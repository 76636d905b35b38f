// The correlated section: within each group of boreholes the deepest two are
// joined first and every shallower borehole is then fitted between the two
// joined boreholes that bracket it; the boundaries that pass below its bottom
// become pass-through points of its column, so that deep layers run on
// beneath short boreholes. The build works in slots (50 points per borehole,
// the last a copy of the bottom) and compacts them into columns at the end.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of a group's ordered list and pair list.
inline constexpr i32 kGroupRows = 100;

// Places the listed boreholes in slots (ids by absolute value; an id not in
// the table is passed over), elevations times factor. status 0, 1 the point
// table or 2 the group table is full.
void XSC_PLACE_SLOTTED(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                       const i32* ids, i32 k, f64 factor, i32* attr, f64* pts, i32& npoints,
                       i32 pcap, i32 slots, i32* groups, i32& nrows, i32 rcap, i32& status);
// Correlates the group of rows s..e. status 0; 1 the point table or 3 the
// edge list is full (mode 2: a pinch-out did not fit); incomplete is raised
// when a join or a pinch-out table was full or a pass-through point found no
// slot.
void XSC_PAIR_CORRELATE(const i32* attr, f64* pts, i32 npoints, i32& total, i32 pcap, i32* groups,
                        i32 nrows, i32 s, i32 e, i32 slots, i32* edges, i32* ecodes, i32& ecount,
                        i32 ecap, i32 mode, i32& status, f64 pinch, bool& incomplete);
// The rows s..e in order of the elevation of their last occupied slot, the
// lowest first (the smaller row on a tie).
void XSC_ORDER_BY_ELEVATION(const f64* pts, i32* groups, i32 s, i32 e, i32* ordered, i32& count);
// The same ordered by the true elevation of the last occupied slot: the
// group's top (tops(g)) plus its lowered elevation.
void XSC_ORDER_BY_TRUE_ELEVATION(const f64* pts, i32* groups, i32 s, i32 e, i32* ordered,
                                 i32& count, const f64* tops);
// The variants of the correlated build (arguments and statuses as
// XSC_BUILD_CORRELATED): in elevations with the pinch-outs of listed codes
// (M12; no positive id: the simple build with listed codes), and with the
// tops aligned (boundaries compared by depth below each borehole's top) with
// (M34) or without (M34B) listed codes (no positive id: the simple build).
i32 XSC_BUILD_CORR_M12(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                       const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                       i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                       i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes,
                       const i32* listed, i32 nlisted);
i32 XSC_BUILD_CORR_M34(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                       const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                       i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                       i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes,
                       const i32* listed, i32 nlisted);
i32 XSC_BUILD_CORR_M34B(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                        const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                        i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                        i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes);

// Joins row lo to row hi (columns first slot to field 4), with pinch-outs in
// mode 2, and sets the codes of the new edges. status 0, 1 points full, 2
// edges full.
void XSC_JOIN_ENTRIES(const i32* attr, f64* pts, i32& total, i32 pcap, i32* groups, i32 npoints,
                      i32 lo, i32 hi, i32 mode, i32* edges, i32* ecodes, i32& ecount, i32 ecap,
                      i32& status, f64 pinch, bool& incomplete);
// The code pair of each edge first..last drawn between the two columns: field
// 3 of its left end when that is a left column point, else of its right end
// when that is a right column point, else 0.
void XSC_EDGE_CODES_SET(const i32* attr, const f64* pts, i32 lf, i32 ll, i32 rf, i32 rl,
                        const i32* edges, i32* ecodes, i32 first, i32 last);
// The pair of the pair list that brackets row r (pos, left, right), or the
// row beside all pairs (pos 0: left the smallest left row when r lies before
// every pair, right the largest right row when r lies after).
void XSC_FIND_BRACKET(i32 r, const i32* pairs, i32 npairs, i32 nrows, i32& pos, i32& left,
                      i32& right);
// The edges between rows a and b are removed; those that pass at or below the
// bottom of row s (between them) leave pass-through points in its free
// slots. dropped counts the pass-through points that found no slot.
void XSC_INSERT_PASS_POINTS(i32* attr, f64* pts, i32 slots, i32* groups, i32 a, i32 b, i32 s,
                            i32* edges, i32* ecodes, i32& ecount, i32& dropped);
// The elevation at station x on the line of the two points (y1 when their
// stations agree within 0.001).
f64 XSC_LERP_Y(f64 x1, f64 y1, f64 x2, f64 y2, f64 x);
// Sorts the slots first..last by descending elevation (exchange sort,
// elevations and attributes).
void XSC_SORT_COLUMN(i32* attr, f64* pts, i32 first, i32 last);
// Removes the edges whose first entry is 0 or negative (the last edge and its
// codes fill each gap).
void XSC_COMPACT_MARKED_EDGES(i32* edges, i32* ecodes, i32& ecount);
// The first code gap of row s's column (a boundary whose layer below is not
// the next boundary's layer above) gets a boundary between the two.
void XSC_FIX_CODE_GAP(i32* attr, f64* pts, i32* groups, i32 s, i32 slots);
// The slots become columns: pass-through points move after the columns,
// each column is compacted (its points above the bottom, then the bottom),
// the added points follow. status 0, or 1 when the point table is full.
// The edges are renumbered through one map of the moves; the same as
// XSC_COMPACT_SLOTS_plain, which replaces the entries of each moved point by a
// scan of the edges.
void XSC_COMPACT_SLOTS(i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* groups,
                       i32 nrows, i32* stab, i32& nsb, i32* edges, i32 ecount, i32 slots,
                       i32& status);
void XSC_COMPACT_SLOTS_plain(i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap,
                             i32* groups, i32 nrows, i32* stab, i32& nsb, i32* edges, i32 ecount,
                             i32 slots, i32& status);
// Removes, one after the other, the edges with a loose end (an end no other
// edge uses, away from the first and the last station of the network) and
// the added points at such ends.
// Finds them through the uses of each point and a heap of the positions
// that may dangle; the same as XSC_DROP_DANGLING_plain.
void XSC_DROP_DANGLING(f64* pts, i32 npoints, i32& total, i32* edges, i32* ecodes, i32& ecount);
void XSC_DROP_DANGLING_plain(f64* pts, i32 npoints, i32& total, i32* edges, i32* ecodes,
                             i32& ecount);
// The correlated build without the indexes of its faster paths (for the
// tests of those paths).
i32 XSC_BUILD_CORRELATED_plain(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                               const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints,
                               i32& total, i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups,
                               i32* edges, i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops,
                               i32* codes);

}  // namespace tarvik
