// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"
#include "route/route.hpp"
#include "route/stationing/station_offset.hpp"
#include "route/stationing/stations.hpp"

using namespace tarvik::api;

// ---- tangent-node splines -------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_SPL0(const double* x1, const double* y1, const double* tx1,
                                 const double* ty1, const double* l1, const double* x2,
                                 const double* y2, const double* tx2, const double* ty2,
                                 const double* l2, double* record, const double* e) {
  return tarvik::SPL_SPL0_ENTRY(*x1, *y1, *tx1, *ty1, *l1, *x2, *y2, *tx2, *ty2, *l2, record, *e);
}

TARVIK_EXPORT int32_t QX_NJ_SP00(const double* x1, const double* y1, const double* tx1,
                                 const double* ty1, const double* e1, const double* x2,
                                 const double* y2, const double* tx2, const double* ty2,
                                 const double* e2, const double* l1, const double* l2,
                                 double* record) {
  return tarvik::SPL_SP00_ENTRY(*x1, *y1, *tx1, *ty1, *e1, *x2, *y2, *tx2, *ty2, *e2, *l1, *l2,
                                record);
}

TARVIK_EXPORT int32_t QX_NJ_SPL5(double* nodes, const int32_t* n, double* records) {
  if (*n < 0) return kArgumentError;
  return tarvik::SPL_SPL5_ENTRY(nodes, *n, records);
}

// ---- route stationing -----------------------------------------------------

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
