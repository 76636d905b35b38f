// Spline records: the null test, the shape classes of a record, its control
// polygon, and the conversion between a span of a chain and a record. The
// routines other subsystems and the entry points call are declared in
// route/route.hpp, which this header includes.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The parts of SPL_CONTROL_POLYGON for a record of two arcs (class +-2)
// and of four arcs (class +-3); the codes are its codes.
void SPL_POLYGON_THREE_NODES(const f64* record, f64* polygon, f64 marker, i32& code);
void SPL_POLYGON_MULTI_NODE(const f64* record, f64* polygon, f64 marker, i32& code);

}  // namespace tarvik
