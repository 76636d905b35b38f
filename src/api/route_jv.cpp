// JV family of splines, routes and profiles: stations of points, ground profiles, draping and zoning.
#include "api/checks.hpp"

using namespace tarvik::api;

// ---- route stationing -----------------------------------------------------

#include "route/stationing/stations.hpp"

TARVIK_EXPORT int32_t QX_JV_SS(const double* p, const int32_t* ld, const int32_t* ix,
                               const int32_t* iy, const int32_t* list, const int32_t* n, double* ch,
                               const double* nullv) {
  // A point number 0 names no point; the table's length is not given, so
  // larger numbers are the caller's to keep within it.
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 0) return kArgumentError;
  const tarvik::Vec<const int32_t> l(list, *n);
  for (int32_t i = 1; i <= *n; ++i)
    if (l(i) == 0) return kArgumentError;
  return tarvik::RTE_TABLE_CHAINAGE(p, *ld, *ix, *iy, list, *n, ch, *nullv);
}
