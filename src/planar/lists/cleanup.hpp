// Removing unwanted edges from index lists: edges that repeat, edges shared
// by two rings in opposite directions, marked edges, and back-and-forth
// spikes. An edge is a pair of consecutive non-zero entries of a part;
// cutting it puts a 0 between its entries. Edges compare by the absolute
// values of their entries; a negative entry marks the edge that starts there.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// LST_CUT_MARKED_EDGES with a shift of the list's tail for every separator
// (the reference of the one-pass routine).
void LST_CUT_MARKED_EDGES_plain(i32* list, i32& count, i32 capacity, i32& flag);

}  // namespace tarvik
