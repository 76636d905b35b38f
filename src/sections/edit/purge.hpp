// Removing the added points of a section network that no edge uses, one
// point at a time or all of them at once.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// The plain twin of EDT_DELETE_ORPHANS_ABOVE: a scan of every edge per
// candidate point and per move.
void EDT_DELETE_ORPHANS_ABOVE_plain(f64* pts, i32 L, i32& count, i32* edges, i32 ecount);

}  // namespace tarvik
