// Table points on polylines: every point of the point table that lies on a
// segment of an index list becomes a vertex of that segment, so that a later
// triangulation need not split the segment there.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// First position in start..count holding v; 0 when none.
i32 LST_FIND_ALL_FROM(const i32* list, i32 start, i32 count, i32 v);

}  // namespace tarvik
