// The slot after and before slot k (1, 2, 3) of a triangle, turning round.
// Private to the tin folder.
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

inline i32 slot_next(i32 k) { return k == 3 ? 1 : k + 1; }
inline i32 slot_prev(i32 k) { return k == 1 ? 3 : k - 1; }

}  // namespace tarvik::detail
