// Edge lists and chains of a section network: zero-separated point lists
// (polylines) become section edges, and an edge network is cut into maximal
// chains that follow edges from their first point to their second.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

i32 CTR_SPLIT_CHAINS_plain(const f64* pts, i32* edges, i32 ecount, i32* chains, i32& ccount,
                           i32 ccap, i32* work, i32 wcap, i32* table, i32& ntab, i32 tcap);
// The free edge (first entry not negative) whose first point has the least
// station, the first in table order on a tie; 0 when none.
void CTR_LEFTMOST_FREE_EDGE(const f64* pts, const i32* edges, i32 ecount, i32& edge);
// 1 when the first point of edge k is the first point (by absolute value) or
// the second point of an edge after k, else 0.
i32 CTR_POINT_SHARED_LATER(const i32* edges, i32 ecount, i32 k);

}  // namespace tarvik
