// Traced section builds: the correlated build in one of its frames, then the
// network traced into coded loops.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// One merge step: the first uncoded loop loses the run of its boundary edges
// (walked from its leftmost point towards its rightmost) that lie against one
// and the same neighbour (one edge code); the edges are compacted.
void XSC_MERGE_UNCODED_LOOP(const f64* pts, i32* list, const i32* table, i32 nloops, i32* edges,
                            const i32* ecodes, i32& ecount);
// The boundary points (all but each borehole's last) without an edge to the
// next borehole (all boreholes but the last) or from the previous one (all
// but the first). By marks per point; the same as XSC_CHECK_CONNECTED_plain.
void XSC_CHECK_CONNECTED(const i32* stab, i32 nsb, const i32* edges, i32 ecount, i32& count);
void XSC_CHECK_CONNECTED_plain(const i32* stab, i32 nsb, const i32* edges, i32 ecount,
                               i32& count);
// The top run of listed layers of borehole b: its points s (its first) ..
// t - 1, t the first point whose layer below is not listed (t = s when k is
// 0 or every layer is listed).
void XSC_PINCH_RANGE(const i32* attr, const i32* stab, i32 b, const i32* listed, i32 k, i32& s,
                     i32& t);
// 1 when the midpoint of some pair of points (p, p + 1), p = s..t - 1, lies
// in or on the loop list(first..last), else 0.
i32 XSC_MIDPOINTS_IN_LOOP(const f64* pts, i32 s, i32 t, const i32* list, i32 first, i32 last);
// Negates the code of each loop of a listed layer that a borehole's top run
// of listed layers reaches.
void XSC_MARK_PINCHED_LOOPS(const i32* attr, const f64* pts, const i32* stab, i32 nsb,
                            const i32* list, i32* table, i32 nloops, const i32* listed, i32 k);
// Negates the first entry of each edge of a loop with a negative code.
void XSC_MARK_PINCHED_EDGES(i32* edges, i32 ecount, const i32* list, const i32* table,
                            i32 nloops);

}  // namespace tarvik
