// Decimal degrees split into whole degrees, whole minutes and seconds.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// a (decimal degrees) as d degrees, m minutes (0..59 in size) and s seconds
// (0 up to below 60). The sign is carried by the degrees; for -1 < a < 0,
// where the degrees are 0, by the minutes and the seconds (-0.5 gives 0,
// -30, 0). The way back is (|d| + m / 60 + s / 3600), negated when d < 0.
// Returns 0; 1 (d, m, s not written) when a is not a number or |a| is 2^31
// or more, whose degrees do not fit an i32.
i32 DMS_FROM_DEGREES(f64 a, i32& d, i32& m, f64& s);
// DMS_FROM_DEGREES.
i32 DMS_ENTRY(f64 a, i32& d, i32& m, f64& s);

}  // namespace tarvik
