// The walk around a vertex through the neighbour links that lists its star;
// shared by the star of a vertex and the filling of missing heights. Private
// to the tin folder.
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

// Lists the triangles around the vertex in slot k of triangle t: list(1) = t,
// then the triangles met turning with TIN_TURN_PREV until the walk comes back
// to t or reaches the hull, then those met turning with TIN_TURN_NEXT from t
// until the hull. Returns 0 for a closed star (list(1..count) holds it),
// 1 for an open one (count then counts the walked triangles), -1 when the
// list of capacity cap has no room.
i32 star_walk(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap);

}  // namespace tarvik::detail
