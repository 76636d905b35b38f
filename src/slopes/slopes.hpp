// Side slopes: what other subsystems and the entry points call.
//
// Conventions: x to the right and y up, heights in the same unit; slope
// angles in degrees; bulges tan(central angle / 4), positive counter-clockwise.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- slope bodies and daylight lines ----------------------------------------

// ---- slope zones and hachures -----------------------------------------------

}  // namespace tarvik
