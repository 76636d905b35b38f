// NN family of the triangulated surface model: the station band of a route
// that holds a point.
#include "api/checks.hpp"
#include "tin/query/station_bands.hpp"

using namespace tarvik::api;

TARVIK_EXPORT int32_t QX_NN_XYW(const double* r, const int32_t* n, const double* x, const double* y,
                                const double* d, const double* tol) {
  // The route's n + 1 records must be countable.
  if (!count_ok(*n, INT32_MAX - 1)) return kArgumentError;
  return tarvik::UT_LOCATE_IN_STATION_BANDS(r, *n, *x, *y, *d, *tol);
}
