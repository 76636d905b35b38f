// Typed range lists: the straights, clothoids and arcs recognised along a
// chain merged into one element list. A ChainRange list is i32[2, n] (first
// and last point number of each stretch); a ChainElement list is i32[3, n]
// (first, last, kind: 1 straight, 2 arc, 3 clothoid) with its
// ThreePointElement data f64[6, n] (start x, y, end x, y, third point x, y).
#pragma once

#include "route/route.hpp"

namespace tarvik {

// How range k = [f, t] of ranges[2, *] stands to range k - 1 = [pf, pt] of
// the same list: 1 when t - f < least (too short); else 0 for k = 1; 2
// inside the previous range; 3 covering it; 0 starting and ending after it;
// 2 otherwise.
i32 PCH_RANGE_OVERLAP(const i32* ranges, i32 k, i32 least);

// Merges the straights[2, ns], the clothoids[2, nc] with their data[6, nc]
// and the arcs[2, na] with their data[6, na] into elements[3, capacity] with
// data[6, capacity], in the order of their first points (on a tie: straight,
// clothoid, arc). A straight's data are x, y of its last point (from the
// point table P[LD, *], rows IX, IY) in values 1, 2 and the fill value in
// values 5, 6 (values 3, 4 not written); a clothoid's and an arc's are their
// own. An arc over four points or fewer, or inside or beginning before the
// previous arc of its list, is passed over; an arc covering the previous arc
// of its list replaces the last arc taken when it covers that one too (the
// previous arc itself when that was taken), else it is appended. code 0; 1
// (count 0, nothing written) when the capacity is below ns + nc + na.
void PCH_MERGE_RANGES(const f64* P, i32 LD, i32 IX, i32 IY, const i32* straights, i32 ns,
                      const i32* clothoids, const f64* cdata, i32 nc, const i32* arcs,
                      const f64* adata, i32 na, i32* elements, f64* edata, i32& count,
                      i32 capacity, f64 fill, i32& code);

// The routine of the merge export: PCH_MERGE_RANGES; returns its code.
i32 PCH_LTS_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, const i32* straights, i32 ns,
                  const i32* clothoids, const f64* cdata, i32 nc, const i32* arcs, const f64* adata,
                  i32 na, i32* elements, f64* edata, i32& count, i32 capacity, f64 fill);

}  // namespace tarvik
