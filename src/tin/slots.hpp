// The slot after and before slot k (1, 2, 3) of a triangle, turning round,
// and the slot of a vertex. Private to the tin folder.
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

inline i32 slot_next(i32 k) { return k == 3 ? 1 : k + 1; }
inline i32 slot_prev(i32 k) { return k == 1 ? 3 : k - 1; }

// The first slot of triangle t of t3 holding vertex v (0 when none).
inline i32 slot_of(const Mat<const i32>& t3, i32 t, i32 v) {
  for (i32 k = 1; k <= 3; ++k)
    if (t3(k, t) == v) return k;
  return 0;
}

}  // namespace tarvik::detail
