// Making ring lists usable: self-crossing test, splitting at repeated points,
// duplicate rings, boundary validation, loop removal from chains and the
// assembly of one polygon from a ring list.
#pragma once

#include "base/constants.hpp"
#include "base/grid_index.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// RING_SELF_CROSS by the scan of all pairs of edges.
void RING_SELF_CROSS_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                           i32& flag);
// RING_SELF_CROSS with every cell of its grid searched pair by pair: the twin
// of the proof that passes over cells whose edges step apart along the list.
void RING_SELF_CROSS_searched(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                              i32& flag);

// RING_SELF_CROSS through its hierarchy of edge groups alone (the search
// that crowded lists are handed to), whatever the list's length.
void RING_SELF_CROSS_tree(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                          i32& flag);
// RING_SELF_CROSS through its chains of edges stepping one way alone (the
// search that lists of long such chains are handed to), whatever the list's
// length or the chains'.
void RING_SELF_CROSS_chains(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                            i32& flag);
// The cut into chains that RING_SELF_CROSS makes in its first pass over the
// points, against the cut made in a pass of its own (the twin its tests
// compare): 1 both cut the list into the same chains and blocks, bit for
// bit, the pass's sums equal to those of the pass without the cut; 2 both
// give up; 3 the separate cut is made where the pass left off its cut of a
// long list that did not look wavy; 0 otherwise (a fault).
i32 RING_CHAIN_CUT_twins(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count);

// Splits a part at the point standing at i < j: the loop moves behind a new
// 0 at the end; count + 2; flag 1 (nothing changed) without room. i and j
// come back advanced by one.
void RING_SPLIT_AT_REPEAT(i32* list, i32& count, i32 capacity, i32& i, i32& j, i32& flag);
// Removes every ring that repeats an earlier one (vertex mean and area).
void RING_DROP_DUPLICATES(const f64* P, i32 n, i32 ix, i32 iy, i32* pairs, i32& nparts, i32* list);
// A point met twice inside one part, away from the part's ends; 0, 0 if none.
void LST_FIND_LOOP(const i32* list, i32 count, i32& i, i32& j);
// Deletes entries i + 1..j (the point stays once at i).
void LST_CUT_LOOP(i32* list, i32& count, i32 i, i32 j);
// The plain references of RING_SPLIT_ALL, RING_SPLIT_TOUCHING and
// CHAIN_CLOSE_LOOP: the repeated search over all pairs of entries that the
// indexed routines reproduce.
void RING_SPLIT_ALL_plain(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
                          i32& flag);
void RING_SPLIT_TOUCHING_plain(i32* list, i32& count, i32 capacity, i32* pairs, i32 paircap,
                               i32& flag);
void CHAIN_CLOSE_LOOP_plain(i32* list, i32& count);

// Marks dead the one of parts i and j whose vertex mean lies in or on the other.
void RING_DROP_INNER(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32* pairs, i32 i, i32 j,
                     i32 mode);

}  // namespace tarvik
