// Linking loose pairs and list parts into continuous chains.
//
// Pairs are (from, to) point numbers; while a routine links them it marks a
// used pair by negating its first entry. Parts are the zero-separated runs of
// an index list; a part's start point is its first entry, its end point its
// last, and it is closed when the two are equal.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// LST_CHAIN_PAIRS by scans of the whole pair table (the reference).
void LST_CHAIN_PAIRS_plain(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                           i32& flag);
// LST_CHAIN_PAIRS through the pairs' entries filed in two slots per point
// number; false, with nothing changed, where that filing does not serve (a
// number held by three entries or more, numbers spread wide, more than
// INT32_MAX / 2 pairs, no storage).
bool LST_CHAIN_PAIRS_slots(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag);
// LST_CHAIN_PAIRS through the pairs' entries grouped by point number; false,
// with nothing changed, when the groups' storage cannot be had.
bool LST_CHAIN_PAIRS_grouped(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                             i32& flag);
// LST_CHAIN_PAIRS_DIRECTED by scans of the whole pair table (the reference);
// through two slots per point number (false, nothing changed, where the
// slots of LST_CHAIN_PAIRS_slots do not serve: there a point met along a
// chain has at most one live pair left, so both growths take
// LST_CHAIN_PAIRS's pair); and through the pairs' entries grouped by point
// number (false, with nothing changed, when the groups' storage cannot be
// had).
void LST_CHAIN_PAIRS_DIRECTED_plain(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                    i32& flag);
bool LST_CHAIN_PAIRS_DIRECTED_slots(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                    i32& flag);
bool LST_CHAIN_PAIRS_DIRECTED_grouped(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                      i32& flag);
// The same through a slot per point number for the pair starting there and
// one for the pair ending there (false, nothing changed, where a number
// starts two pairs or ends two, or as the slots of LST_CHAIN_PAIRS_slots).
bool LST_CHAIN_PAIRS_DIRECTED_roles(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                    i32& flag);

// how: 1 a's end starts part j, 2 a's start ends part j, 0 a closed,
// -1 no later part meets a, -2 a > nparts.
void CHAIN_JOIN_TEST(const i32* list, const i32* pairs, i32 nparts, i32 a, i32& j, i32& how);
void CHAIN_JOIN_DO(i32* list, i32& count, i32* pairs, i32& nparts, i32 a, i32 j, i32 how);
// links: (predecessor, successor) part numbers per part, 0 for none.
void LST_PARTS_LINKS(const i32* list, i32 count, i32* pairs, i32* links, i32& nparts, i32 capacity,
                     i32& flag);
void LST_PARTS_CHAIN_START(const i32* pairs, const i32* links, i32 nparts, i32& s);
// code: 1 list2 full, 0 live parts remain, -1 none remains.
void LST_PARTS_COPY_CHAIN(i32* pairs, const i32* links, i32 nparts, const i32* list, i32 s,
                          i32* list2, i32& count2, i32 capacity, i32& code);

}  // namespace tarvik
