// JCL family of the tangent-circle constructions: circles tangent to two
// circles of a given radius, touching circle 1 at a given point's
// projection, through a point, and with a given arc length.
#include "alignment/tangent/tangent.hpp"
#include "api/checks.hpp"

TARVIK_EXPORT int32_t QX_JCL_OK1(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* r, double* records, const double* tol) {
  return tarvik::TCC_BY_RADIUS(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *r, records, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_OK2(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* px, const double* py, double* records,
                                 const double* tol) {
  return tarvik::CIR_TANGENT_CIRCLE_PT_CIRCLE(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *px, *py, records,
                                              *tol);
}

TARVIK_EXPORT int32_t QX_JCL_OK4(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* px, const double* py, double* records, int32_t* n,
                                 const int32_t* capacity, const double* tol) {
  if (*capacity < 0) return tarvik::api::kArgumentError;
  return tarvik::TCC_THROUGH_POINT(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *px, *py, records, *n,
                                   *capacity, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_OK5(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* l, double* records, int32_t* n,
                                 const int32_t* capacity, const double* tol) {
  if (*capacity < 0) return tarvik::api::kArgumentError;
  return tarvik::TCC_BY_ARC_LENGTH(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *l, records, *n, *capacity,
                                   *tol);
}
