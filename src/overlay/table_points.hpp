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
// OVL_NODE_POINT_ON by scans of the whole table for the points near each
// segment and for each foot: the reference of the grid search, and its path
// for small tables.
i32 OVL_NODE_POINT_ON_plain(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY,
                            i32 IZ, i32& N, i32 NMAX, f64 tol, i8* flags, i32 spare);

// OVL_SPLIT_AT_POINTS by a scan of the whole table for each segment: the
// reference of the grid search, and its path for small tables.
i32 OVL_SPLIT_AT_POINTS_plain(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX,
                              i32 IY, i32 N, f64 tol);
// OVL_NODE_POINTS by a scan of the whole table for each segment: the
// reference of the grid search, and its path for small tables.
i32 OVL_NODE_POINTS_plain(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY,
                          i32 IZ, i32 N, f64 tol, i32 mode);

}  // namespace tarvik
