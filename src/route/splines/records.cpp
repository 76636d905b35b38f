// Spline records: the null test against a caller's marker.
#include "route/splines/records.hpp"

namespace tarvik {

namespace {
constexpr f64 kNullBand = 10.0;  // values within this of the marker (towards it) are null
}  // namespace

i32 NJ_IS_NULL(f64 x, f64 marker) {
  if (marker > 0.0) return x >= marker - kNullBand ? 1 : 0;
  if (marker < 0.0) return x <= marker + kNullBand ? 1 : 0;
  return 0;  // a zero (or not a number) marker makes nothing null
}

}  // namespace tarvik
