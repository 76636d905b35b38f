// JC family of the vertex subsystem: every placement of a clothoid and arc
// leaving a line whose arc touches a given circle.
#include "alignment/vertex/vertex.hpp"
#include "api/checks.hpp"

TARVIK_EXPORT int32_t QX_JC_RA41(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* xm, const double* ym,
                                 const double* rm, const double* r, const double* l, double* list,
                                 int32_t* n, const int32_t* nmax, const double* tol) {
  if (*nmax < 0) return tarvik::api::kArgumentError;
  return tarvik::LCT_LINE_CIRCLE_CLOTHOIDS(*x1, *y1, *x2, *y2, *xm, *ym, *rm, *r, *l, list, *n,
                                           *nmax, *tol);
}
