// JN family of the surface comparison: trimming a surface to a region and
// cutting a region out of it.
#include "api/checks.hpp"
#include "compare/compare.hpp"

using namespace tarvik::api;

namespace {

// The in-place trims: a TIN without deleted triangles, its outline, the
// work, polyline and contour counts.
bool trim_args_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                  const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax, const int32_t* ol,
                  int32_t nol, int32_t olmax, int32_t wcap, int32_t ncol, int32_t ccap,
                  int32_t mode) {
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) &&
         count_ok(nt, ntmax) && triangles_ok(t, nt, Deleted::kNotAllowed, n) &&
         neighbours_ok(nb, nt) && index_list_ok(ol, nol, olmax, n, Entries::kMarkedPoints) &&
         wcap >= 0 && ncol >= 0 && ccap >= 0 && mode != INT32_MIN;
}

// The copying trims: the source triangles and the capacities of the copy.
bool copy_args_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                  const int32_t* s, int32_t ns, int32_t wcap, int32_t ncol, int32_t ccap,
                  int32_t mode, int32_t capn, int32_t olmax) {
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) && ns >= 0 &&
         triangles_ok(s, ns, Deleted::kNotAllowed, n) && wcap >= 0 && ncol >= 0 && ccap >= 0 &&
         mode != INT32_MIN && capn >= 0 && olmax >= 0;
}

}  // namespace

TARVIK_EXPORT int32_t QX_JN_MTR5(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax, int32_t* w, const int32_t* wcap,
                                 const double* r, const int32_t* dim, const int32_t* ncol,
                                 int32_t* c, int32_t* nc, const int32_t* ccap, int32_t* order,
                                 const double* tol, const int32_t* mode) {
  if (!trim_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol, *nol, *olmax, *wcap,
                    *ncol, *ccap, *mode))
    return kArgumentError;
  return tarvik::RGN_TRIM_KEEP_INSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol,
                                      *nol, *olmax, w, *wcap, r, *dim, *ncol, c, *nc, *ccap, order,
                                      *tol, *mode);
}

TARVIK_EXPORT int32_t QX_JN_MTV5(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax, int32_t* w, const int32_t* wcap,
                                 const double* r, const int32_t* dim, const int32_t* ncol,
                                 int32_t* c, int32_t* nc, const int32_t* ccap, int32_t* order,
                                 const double* tol, const int32_t* mode) {
  if (!trim_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol, *nol, *olmax, *wcap,
                    *ncol, *ccap, *mode))
    return kArgumentError;
  return tarvik::RGN_TRIM_KEEP_OUTSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol,
                                       *nol, *olmax, w, *wcap, r, *dim, *ncol, c, *nc, *ccap, order,
                                       *tol, *mode);
}

TARVIK_EXPORT int32_t QX_JN_MTR7(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, const int32_t* s, const int32_t* ns,
                                 int32_t* w, const int32_t* wcap, const double* r,
                                 const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                                 const int32_t* ccap, int32_t* order, const double* tol,
                                 const int32_t* mode, int32_t* tn, int32_t* nbn, int32_t* ntn,
                                 const int32_t* capn, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax) {
  if (!copy_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, s, *ns, *wcap, *ncol, *ccap, *mode, *capn,
                    *olmax))
    return kArgumentError;
  return tarvik::RGN_COPY_AND_TRIM_INSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, s, *ns, w, *wcap, r,
                                          *dim, *ncol, c, *nc, *ccap, order, *tol, *mode, tn, nbn,
                                          *ntn, *capn, ol, *nol, *olmax);
}

TARVIK_EXPORT int32_t QX_JN_MTV7(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, const int32_t* s, const int32_t* ns,
                                 int32_t* w, const int32_t* wcap, const double* r,
                                 const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                                 const int32_t* ccap, int32_t* order, const double* tol,
                                 const int32_t* mode, int32_t* tn, int32_t* nbn, int32_t* ntn,
                                 const int32_t* capn, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax) {
  if (!copy_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, s, *ns, *wcap, *ncol, *ccap, *mode, *capn,
                    *olmax))
    return kArgumentError;
  return tarvik::RGN_COPY_AND_TRIM_OUTSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, s, *ns, w, *wcap, r,
                                           *dim, *ncol, c, *nc, *ccap, order, *tol, *mode, tn, nbn,
                                           *ntn, *capn, ol, *nol, *olmax);
}
