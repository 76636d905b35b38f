// Added points of a section network merged into one another, or moved to a
// new position where they may split the edge they land on.
#pragma once

#include "sections/edit/chains.hpp"

namespace tarvik {

// The edge whose inside passes through (x, y) nearest (within 0.001), the
// skipped edges aside; 0 when none.
i32 EDT_EDGE_UNDER_POSITION(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* edges, i32 ecount,
                            f64 x, f64 y, const i32* skip, i32 nskip);

// The merges and the move of QX_IG_R23 and QX_IG_R23S (status as there).
void EDT_MERGE_PICKS(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2, f64 y2,
                     i32* edges, i32& ecount, i32& status);
void EDT_MERGE_OR_MOVE(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                       f64 y2, i32* edges, i32& ecount, i32 ecap, i32& status);
// The extent of points 1..count (1e9, 1e9, -1e9, -1e9 for none).
void EDT_POINT_EXTENT(const f64* pts, i32 ld, i32 ix, i32 iy, i32 count, f64& xmin, f64& ymin,
                      f64& xmax, f64& ymax);
// The largest |elevation(first) - elevation(last)| of the borehole rows.
void EDT_MAX_COLUMN_HEIGHT(const f64* pts, const i32* btab, i32 nb, f64& height);

}  // namespace tarvik
