// Part tables kept in step with their lists, and tables of point pairs.
//
// A part table holds (first, last) positions of the parts of a record table
// (an index list has one value per record). A negative first marks a dead
// part, a negative last a hole; the positions are their absolute values.
// A pair table holds (a, b) point numbers, one pair per segment or link; a
// pair is live while its first entry is positive, and a pair with both
// entries negated is dead.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
