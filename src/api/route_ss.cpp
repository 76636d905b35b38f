// SS family of splines, routes and profiles: the length of a three-point element list.
#include "api/checks.hpp"

using namespace tarvik::api;

#include "route/stationing/three_point.hpp"

TARVIK_EXPORT double QX_SS_PRFC(const double* e, const int32_t* kind, const int32_t* n,
                                const double* nullv) {
  if (*n < 0) return argument_error_value();
  const tarvik::Vec<const int32_t> kinds(kind, *n);
  for (int32_t k = 1; k <= *n; ++k)
    if (kinds(k) < 1 || kinds(k) > 3) return argument_error_value();
  return tarvik::RTE_ELEMENTS_LENGTH(e, kind, *n, *nullv);
}
