// JS family of the side slopes: slope bodies, daylight lines, slope zones and hachures.
#include "api/checks.hpp"
#include "slopes/slopes.hpp"

using namespace tarvik::api;

// ---- slope zones and hachures ------------------------------------------------

TARVIK_EXPORT int32_t QX_JS_F05W(double* a, const int32_t* na, double* b, const int32_t* nb,
                                 int32_t* av, int32_t* nav, double* pt, int32_t* n,
                                 const int32_t* nmax, int32_t* ab, int32_t* nab,
                                 const int32_t* cap, double* sb, int32_t* bb, int32_t* nbb,
                                 const int32_t* capb, const double* tol, int32_t* zl,
                                 int32_t* nzl, const int32_t* zcap, int32_t* zt, int32_t* nz,
                                 const int32_t* ztcap, double* zf, int32_t* w, int32_t* wt,
                                 int8_t* fl, int32_t* dv, int32_t* ndv, const int32_t* dcap) {
  if (*na < 0 || *nb < 0 || *nmax < 0 || *cap < 0 || *capb < 0 || *zcap < 0 || *ztcap < 0 ||
      *dcap < 0)
    return kArgumentError;
  return tarvik::SZN_DRIVER(a, *na, b, *nb, av, *nav, pt, *n, *nmax, ab, *nab, *cap, sb, bb, *nbb,
                            *capb, *tol, zl, *nzl, *zcap, zt, *nz, *ztcap, zf, w, wt, fl, dv, *ndv,
                            *dcap);
}
