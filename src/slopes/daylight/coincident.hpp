// Coincident points of a list named by one number, so that the daylight
// segments of neighbouring faces share their ends.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Every entry against every later one: the reference of DAY_DROP_COINCIDENT.
void DAY_DROP_COINCIDENT_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count,
                               f64 tol);

}  // namespace tarvik
