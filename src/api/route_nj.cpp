// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"
#include "route/route.hpp"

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
