// The edges and triangles a segment between two vertices crosses: the
// searches themselves are declared in tin/tin.hpp; these are their helpers.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// Every triangle 1..NT holding a or b in table order, a triangle with the
// same three vertices as one already listed left out. 0, or -1 when one
// more was met with the list full (list(1..cap) as far as it was filled).
i32 TIN_TRIS_OF_TWO_VERTICES(const i32* T, i32 NT, i32 a, i32 b, i32* list, i32& count, i32 cap);
// The fan around a (from the first triangle of the table holding it),
// then the fan around b added (from the first triangle holding b), each
// triangle once. The result of TIN_FAN_BOTH_WAYS for b: 0 closed, 1 open,
// -1 list full; 0 with an empty list when a or b is on no triangle.
i32 TIN_FANS_OF_EDGE(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, i32* list, i32& count,
                     i32 cap);
// TIN_EDGE_CROSSINGS setting out only across the edges of p's star that
// p-q crosses or ends on (OVL_SEG_SEG codes 10 and 2 with tol), not across
// one it meets only by p lying within tol of it (code 1: the far edge of a
// sliver at p, which TIN_EDGE_CROSSINGS, taking the first edge met, may
// walk into and then fail beyond). The same lists and statuses, except
// that a star that cannot be listed, p on no triangle, p-q an edge already
// (np = ntris = 0) or no such edge gives 4: a second search for a segment
// whose first failed.
void TIN_EDGE_CROSSINGS_PAST_START(const i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD,
                                   i32 IX, i32 IY, i32* pairs, i32& np, i32* tris, i32& ntris,
                                   i32 cap, i32& status, f64 tol);

}  // namespace tarvik
