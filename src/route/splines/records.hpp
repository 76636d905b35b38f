// Spline records: the null test, the shape classes of a record, its control
// polygon, and the conversion between a span of a chain and a record. The
// routines other subsystems and the entry points call are declared in
// route/route.hpp, which this header includes.
#pragma once

#include "route/route.hpp"

namespace tarvik {

}  // namespace tarvik
