// Index lists with parts, part tables and fixed-width record tables.
//
// An index list holds point numbers cut into parts by 0; a negative entry is
// a temporary mark whose absolute value is the point. A part table holds one
// (first, last) pair of list positions per part: an empty part has
// last = first - 1, a negative first marks a dead part. Record tables hold
// count records of ncols values, record k at entries (k-1)*ncols+1..k*ncols.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp; here only the plain scans that the faster routines
// are tested against.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// LST_FIND_REPEAT and LST_FIND_REPEAT_ANY by the scan of all pairs.
void LST_FIND_REPEAT_plain(const i32* list, i32 first, i32 last, i32& i, i32& j);
void LST_FIND_REPEAT_ANY_plain(const i32* list, i32 first, i32 last, i32& i, i32& j);
// LST_SPLIT_PARTS and LST_NORMALISE_PARTS entry by entry, every entry of the
// normalisation written.
void LST_SPLIT_PARTS_plain(const i32* list, i32 count, i32* pairs, i32& nparts, i32 capacity,
                           i32& flag);
void LST_NORMALISE_PARTS_plain(i32* list, i32& count);

}  // namespace tarvik
