// JCL family of the alignment element kernel: alignment elements.
#include "alignment/kernel/kernel.hpp"
#include "api/checks.hpp"

TARVIK_EXPORT int32_t QX_JCL_F1A(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, double* r1r, double* r2r,
                                 double* lr, double* xr, double* yr, double* dxr, double* dyr,
                                 double* dr) {
  return tarvik::ELM_REVERSE(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *r1r, *r2r, *lr, *xr, *yr, *dxr,
                             *dyr, *dr);
}
