// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"

using namespace tarvik::api;

// ---- route stationing -----------------------------------------------------

#include "route/stationing/station_offset.hpp"
#include "route/stationing/stations.hpp"

TARVIK_EXPORT int32_t QX_NJ_OSJ(const double* v, const int32_t* nv, double* st,
                                const double* nullv) {
  if (*nv < 0) return kArgumentError;
  return tarvik::RTE_VERTEX_STATIONS(v, *nv, st, *nullv);
}

TARVIK_EXPORT int32_t QX_NJ_MC1(const double* v, const int32_t* nv, const double* st,
                                const double* s, const double* off, double* x, double* y,
                                const double* nullv, const double* tol) {
  if (*nv < 0) return kArgumentError;
  return tarvik::RTE_POINT_AT_STATION(v, *nv, st, *s, *off, *x, *y, *nullv, *tol);
}

TARVIK_EXPORT int32_t QX_NJ_MC(const double* v, const int32_t* nv, const double* st, double* rows,
                               const int32_t* nrows, const double* nullv, const double* tol) {
  if (*nv < 0 || *nrows < 0) return kArgumentError;
  return tarvik::RTE_POINTS_AT_STATIONS(v, *nv, st, rows, *nrows, *nullv, *tol);
}

TARVIK_EXPORT int32_t QX_NJ_LC(const double* v, const int32_t* nv, double* rows,
                               const int32_t* nrows, const double* nullv, const double* tol) {
  if (*nv < 0 || *nrows < 0) return kArgumentError;
  return tarvik::RTE_STATION_OFFSET(v, *nv, rows, *nrows, *nullv, *tol);
}
