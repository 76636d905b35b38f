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

}  // namespace tarvik
