// JCL family of the alignment element kernel: alignment elements, transition
// limits and egg windows, and the point queries on arcs and segments.
#include "alignment/kernel/arc_queries.hpp"
#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/transition_limits.hpp"
#include "api/checks.hpp"

namespace {

// A radius of an egg window, a length bound or a length bracket: positive
// (a NaN is not).
bool radius_ok(double r) { return r > 0.0; }

}  // namespace

TARVIK_EXPORT int32_t QX_JCL_F1A(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, double* r1r, double* r2r,
                                 double* lr, double* xr, double* yr, double* dxr, double* dyr,
                                 double* dr) {
  return tarvik::ELM_REVERSE(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *r1r, *r2r, *lr, *xr, *yr, *dxr,
                             *dyr, *dr);
}

TARVIK_EXPORT int32_t QX_JCL_F17(const double* x1, const double* y1, const double* xv,
                                 const double* yv, const double* x2, const double* y2,
                                 const double* l1, const double* l2, const double* r, double* w) {
  return tarvik::ELM_VERTEX_FEASIBLE(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *w);
}

TARVIK_EXPORT int32_t QX_JCL_F18(const double* x1, const double* y1, const double* r1,
                                 const double* x2, const double* y2, const double* r2,
                                 double* ranges) {
  return tarvik::ELM_CIRCLE_PAIR_RANGES(*x1, *y1, *r1, *x2, *y2, *r2, ranges);
}

TARVIK_EXPORT int32_t QX_JCL_F21(const double* r1, const double* r2, double* dhigh, double* dlow) {
  if (!radius_ok(*r1) || !radius_ok(*r2)) return tarvik::api::kArgumentError;
  return tarvik::ELM_EGG_WINDOW(*r1, *r2, *dhigh, *dlow);
}

TARVIK_EXPORT int32_t QX_JCL_F22(const double* ra, const double* rb, double* lmin, double* lmax) {
  if (!radius_ok(*ra) || !radius_ok(*rb)) return tarvik::api::kArgumentError;
  return tarvik::ELM_CLOTHOID_LENGTH_BOUNDS(*ra, *rb, *lmin, *lmax);
}

TARVIK_EXPORT int32_t QX_JCL_F40(const double* r, const double* q, double* lo, double* hi) {
  if (!radius_ok(*r)) return tarvik::api::kArgumentError;
  return tarvik::ELM_LENGTH_BRACKET(*r, *q, *lo, *hi);
}

TARVIK_EXPORT int32_t QX_JCL_F27(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* px, const double* py,
                                 const double* r, double* lo, double* hi) {
  return tarvik::ELM_POINT_LINE_DIST(*x1, *y1, *x2, *y2, *px, *py, *r, *lo, *hi);
}

TARVIK_EXPORT int32_t QX_JCL_F46(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* b, const double* px,
                                 const double* py, double* xn, double* yn, double* dist) {
  return tarvik::CIR_ARC_NEAREST(*x1, *y1, *x2, *y2, *b, *px, *py, *xn, *yn, *dist);
}

TARVIK_EXPORT int32_t QX_JCL_F47(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* px, const double* py, double* fx,
                                 double* fy, double* dist) {
  return tarvik::ELM_FOOT_ON_SEGMENT(*x1, *y1, *x2, *y2, *px, *py, *fx, *fy, *dist);
}
