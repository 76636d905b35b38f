// Decimal degrees split into degrees, minutes and seconds.
#include "overlay/dms.hpp"

#include <cmath>

namespace tarvik {

namespace {
constexpr f64 kDegreesLimit = 2147483648.0;  // 2^31: larger degrees do not fit an i32
}  // namespace

i32 DMS_FROM_DEGREES(f64 a, i32& d, i32& m, f64& s) {
  const f64 b = std::fabs(a);
  if (!(b < kDegreesLimit)) return 1;
  const f64 f = std::fmod(b, 1.0);
  // The 0.5 only keeps the whole number b - f from truncating one too low.
  i32 deg = static_cast<i32>((b - f) + 0.5);
  const f64 e = f * 60.0;
  const f64 g = std::fmod(e, 1.0);
  i32 min = static_cast<i32>((e - g) + 0.5);
  f64 sec = g * 60.0;
  if (a < 0.0) {
    // Whole degrees of 0 have no sign: the minutes and seconds carry it.
    if (deg != 0) {
      deg = -deg;
    } else {
      min = -min;
      if (sec != 0.0) sec = -sec;
    }
  }
  d = deg;
  m = min;
  s = sec;
  return 0;
}

i32 DMS_ENTRY(f64 a, i32& d, i32& m, f64& s) { return DMS_FROM_DEGREES(a, d, m, s); }

}  // namespace tarvik
