// Noding of one index list against itself: every place where the polyline
// crosses, touches or runs back over itself becomes a vertex shared by all
// segments concerned.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// The plain references of OVL_NODE_SELF and OVL_MERGE_SAME_POINTS: every
// later segment (entry) of the list is compared with each one in turn. The
// routines of the same names give the same lists, points and statuses with
// indexes over the segments (places).
i32 OVL_NODE_SELF_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                        i32& count, i32 capacity, i32& status, f64 tol);
void OVL_MERGE_SAME_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32& count,
                                 f64 tol);
// OVL_NODE_SELF finding the segments as they came in through its hierarchy
// of runs (boxes turned to the runs' directions) even where the grid of
// boxes would serve, as it does on lists whose segment boxes are crowded
// (long thin spikes side by side at an angle): the same results, for the
// tests on small lists.
i32 OVL_NODE_SELF_runs(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                       i32& count, i32 capacity, i32& status, f64 tol);

namespace detail {

// How the indexed noding scans of a kind so far ran (for the tests: each
// count only grows).
struct IndexedScanPaths {
  i64 indexed = 0;      // scans that began indexed
  i64 handed_over = 0;  // of those, node storage ran out: the plain scan went on
};

// The self-noding's. A list that the plain scan takes from the start (short,
// a tolerance that is not a positive finite number, a point not finite, no
// storage) is counted nowhere.
IndexedScanPaths self_scan_paths();

}  // namespace detail

// Inserts at one crossing or touching (positive relation code) of the
// segments at list positions pos1 < pos2; the positions come back moved as
// the insertions require.
void OVL_NODE_SELF_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                          i32* list, i32& pos1, i32& count, i32 capacity, i32& pos2, i32& status,
                          i32 code);

}  // namespace tarvik
