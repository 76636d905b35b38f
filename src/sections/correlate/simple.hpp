// The simple section: the listed boreholes placed one after the other along
// the section line (stations add up the plan distances between them), and
// every two neighbours joined boundary by boundary.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Places the listed boreholes (ids by absolute value; an id not in the table
// is passed over) and multiplies the placed elevations by factor (through
// XSC_PLACE_LIST). Returns 0, 1 the point table or 2 the section borehole
// table is full (the boreholes placed before stay).
i32 XSC_PLACE_SIMPLE(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 k, f64 factor, i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap);
// The placement itself, status as above. Finds the ids through a hash of the
// table; the same as XSC_PLACE_LIST_plain, which searches the table for each
// id (XSC_APPEND_BOREHOLE).
void XSC_PLACE_LIST(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                    i32 k, f64 factor, i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab,
                    i32& nsb, i32 bcap, i32& status);
void XSC_PLACE_LIST_plain(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                          const i32* ids, i32 k, f64 factor, i32* attr, f64* pts, i32& npoints,
                          i32 pcap, i32* stab, i32& nsb, i32 bcap, i32& status);
// Appends the borehole of one id (its top, the interior boundaries that
// separate two layers, its bottom) at the station after the last borehole
// placed; an id not in the table is passed over. status 0, 1 or 2.
void XSC_APPEND_BOREHOLE(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, i32 id,
                         i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab, i32& nsb,
                         i32 bcap, i32& status);
// Joins the columns of every two neighbouring rows; flag as XSC_JOIN_TWO's
// (the first full edge list ends it; a full work list is remembered).
void XSC_JOIN_PAIRS(const i32* attr, const f64* pts, const i32* stab, i32 nsb, i32* edges,
                    i32& ecount, i32 ecap, i32& flag);
// The interior pair (i, j), a < i < b and c < j < d, with one layer above both
// and the least elevation difference (the first found on a tie); 0, 0 when
// none.
void XSC_FIND_SPLIT_PAIR(const i32* attr, const f64* pts, i32 a, i32 b, i32 c, i32 d, i32& i,
                         i32& j);

// XSC_BUILD_SIMPLE whose mode-2 pinch-outs follow the listed codes
// (XSC_PINCH_NEIGHBOURS_H, with the tidy step after each pair).
i32 XSC_BUILD_SIMPLE_M12(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                         const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                         i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* edges, i32& ecount,
                         i32 ecap, i32 mode, f64* tops, i32* codes, const i32* listed,
                         i32 nlisted);

}  // namespace tarvik
