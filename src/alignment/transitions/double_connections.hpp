// Double U and S connections: two circles joined through an intermediate
// circle by two clothoid pairs without straights, the pair steps they are
// built from, and their length bounds. SUC_STRAIGHT_CLOTHOIDS is declared in
// alignment/transitions/transitions.hpp, which this header includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {}  // namespace tarvik
