// FM family of the triangulated surface model: angle units, and two integers
// carried in the bits of one real.
#include <cmath>

#include "api/checks.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

TARVIK_EXPORT double QX_FM_GRRD(const double* a) { return tarvik::PLN_DEG_TO_RAD(*a); }

TARVIK_EXPORT double QX_FM_RDGR(const double* a) { return tarvik::PLN_RAD_TO_DEG(*a); }

// Degrees, minutes and seconds to decimal degrees: the sign of the whole
// comes from the degrees alone; minutes and seconds enter with their own.
TARVIK_EXPORT double QX_FM_GRD(const int32_t* deg, const int32_t* min, const double* sec) {
  const double d = static_cast<double>(*deg);
  const double sign = *deg < 0 ? -1.0 : 1.0;
  return ((std::fabs(d) + static_cast<double>(*min) / 60.0) + *sec / 3600.0) * sign;
}

TARVIK_EXPORT double QX_FM_KOD(const int32_t* lo, const int32_t* hi) {
  return tarvik::UT_PACK_INTS_AS_REAL(*lo, *hi);
}
