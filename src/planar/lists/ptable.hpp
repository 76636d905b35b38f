// Point tables: sorting through an index array, runs of equal points,
// duplicate flags, find-or-append, nearest point of a list, row extremes.
//
// A point table P has n rows per point, column-major, points numbered from 1;
// P(r, i) is row r of point i. Equality is always the strict tolerance test
// |a - b| < tol, per coordinate.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// PTB_SORT_DEDUP by the Shell sort of the whole index through the point table:
// the reference of the bucket sort and its path when work storage is short.
i32 PTB_SORT_DEDUP_plain(const f64* P, i32 n, i32 ix, i32 iy, i32 count, f64 tol, i8* flags,
                         i32* index);

// How many calls of PTB_SORT_DEDUP so far ran the plain sort in place of the
// fast one (no scratch storage, a coordinate not finite, tol not above 0,
// fewer than 2 points): lets tests see that the fast one ran.
i64 PTB_SORT_DEDUP_plain_runs();

namespace detail {
// Lets the fast duplicate search rank its small buckets and step the chains
// of its tie order by their AVX2 builds where the processor has one
// (allowed, the default) or keeps them to the baseline builds (for the
// tests: both must give the same order). Returns whether the setting asked
// for is the one that runs.
bool allow_sort_avx2(bool allowed);

// The order of equal keys after the Shell sort is worked out with the
// passes of the largest gaps taken by every record and the rest by each run
// of equal keys from the counts of the chains; split is the number of the
// former (clamped to the passes there are), 0 to choose it by the work
// (the default). For the tests: every split must give the same order.
// Returns the setting before.
i32 force_shell_tie_split(i32 split);

// The passes taken by every record keep the counters of their chains packed,
// 2 or 4 bits each, where the chains are that short and the gap at least
// gap (the default: the largest gaps of a million keys and more; 0 or less
// restores it). For the tests: every setting must give the same order.
// Returns the setting before.
i32 pack_tie_counters_from(i32 gap);
}  // namespace detail

}  // namespace tarvik
