// J family of the tangent-circle constructions: circles tangent to two
// circles found by angular sweeps, with a given arc length, a given radius
// or through a point. No capacity is passed: the caller's list holds the
// fixed number of records each routine can write. Also the stations of two
// radii on a clothoid of given parameter.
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

TARVIK_EXPORT int32_t QX_J_CLPA1(const double* a, const double* p1x, const double* p1y,
                                 const double* p2x, const double* p2y, const double* r1,
                                 const double* r2, const double* t1x, const double* t1y,
                                 const double* t2x, const double* t2y, double* vx, double* vy,
                                 double* l1, double* l2, double* dr) {
  return tarvik::CLO_LENGTHS_FROM_A(*a, *p1x, *p1y, *p2x, *p2y, *r1, *r2, *t1x, *t1y, *t2x, *t2y,
                                    *vx, *vy, *l1, *l2, *dr);
}
