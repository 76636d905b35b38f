// J family of the tangent-circle constructions: circles tangent to two
// circles found by angular sweeps, with a given arc length, a given radius
// or through a point. No capacity is passed: the caller's list holds the
// fixed number of records each routine can write.
#include "alignment/tangent/tangent.hpp"
#include "api/checks.hpp"

TARVIK_EXPORT int32_t QX_J_OKR3L(const double* l, const double* x1, const double* y1,
                                 const double* r1, const double* x2, const double* y2,
                                 const double* r2, double* records) {
  return tarvik::CIR_TANGENT_BY_LENGTH(*l, *x1, *y1, *r1, *x2, *y2, *r2, records);
}

TARVIK_EXPORT int32_t QX_J_OKR3R(const double* r, const double* x1, const double* y1,
                                 const double* r1, const double* x2, const double* y2,
                                 const double* r2, double* records) {
  return tarvik::CIR_TANGENT_R_ENTRY(*r, *x1, *y1, *r1, *x2, *y2, *r2, records);
}

TARVIK_EXPORT int32_t QX_J_OKR3U(const double* px, const double* py, const double* x1,
                                 const double* y1, const double* r1, const double* x2,
                                 const double* y2, const double* r2, double* records) {
  return tarvik::CIR_TANGENT_THROUGH_POINT(*px, *py, *x1, *y1, *r1, *x2, *y2, *r2, records);
}
