// JZ family of the triangulated surface model: triangulation of point sets.
#include "api/checks.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

// Each count travels with its own capacity: n with nmax, nbnd with nbmax, nt with ntmax. Only n
// must already fit on entry, because the points are the input. The smallest nbxy let through is
// -1, not 0: -1 goes on to the triangulation, while -2 returns kArgumentError.
TARVIK_EXPORT int32_t QX_JZ_TRI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl,
                                const double* bxy, const int32_t* nbxy, int32_t* bnd, int32_t* nbnd,
                                const int32_t* nbmax, int32_t* cell, const int32_t* ncell,
                                int32_t* next, double* g, const double* tol, const void* spare,
                                int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
                                int32_t* w) {
  // The bucket grid has at least one cell, and the insertion reads it: an
  // empty cell table cannot hold it.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) || *nbxy < -1 ||
      *nbmax < 0 || *ncell < 1 || *ntmax < 0)
    return kArgumentError;
  return tarvik::TIN_TRIANGULATE_FULL(pt, *ld, *ix, *iy, *iz, *n, *nmax, fl, bxy, *nbxy, bnd, *nbnd,
                                      *nbmax, cell, *ncell, next, g, *tol, spare, t, nb, *nt,
                                      *ntmax, w);
}

TARVIK_EXPORT int32_t QX_JZ_STRI(
    double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
    const int32_t* n0, int32_t* n, const int32_t* nmax, int8_t* fl, int32_t* bnd, int32_t* nbnd,
    const int32_t* bndmax, const int32_t* trim, const double* lmax, int32_t* cell,
    const int32_t* ncell, int32_t* next, double* g, int32_t* w, const double* dens, int32_t* t,
    int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* pw, int32_t* sl, int32_t* nsl,
    const int32_t* slmax, const int32_t* mode, const int32_t* xmode, int32_t* rec, int32_t* nrec,
    const int32_t* rmax, double* xp, int32_t* nxp, const int32_t* xpmax) {
  // nbnd may be negative, and its absolute value is the number of entries: -5 has five entries of
  // bnd tested. INT32_MIN must be refused before that, because negating it overflows int32_t, so
  // the order of these tests matters. For the same reason n is held against nmax before it serves
  // as the upper limit for the entries of bnd and sl.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      !count_ok(*n0, *nmax) || *ncell < 1 || *ntmax < 0 || *nbnd == INT32_MIN ||
      !index_list_ok(bnd, *nbnd < 0 ? -*nbnd : *nbnd, *bndmax, *n, Entries::kMarkedPoints) ||
      !index_list_ok(sl, *nsl, *slmax, *n, Entries::kMarkedPoints) || !count_ok(*nrec, *rmax) ||
      !count_ok(*nxp, *xpmax))
    return kArgumentError;
  // Modes other than 1 to 4 work on the caller's triangulation.
  if ((*mode < 1 || *mode > 4) && !linked_tin_ok(t, nb, *nt, *ntmax, *n)) return kArgumentError;
  // In modes 1 to 4 the incoming t, nb and nt have not been examined at this point. In other
  // modes, such as 0 or 5, they have passed linked_tin_ok.
  return tarvik::TIN_TRIANGULATE_STRUCT(pt, *ld, *ix, *iy, *iz, *n0, *n, *nmax, fl, bnd, *nbnd,
                                        *bndmax, *trim, *lmax, cell, *ncell, next, g, w, *dens, t,
                                        nb, *nt, *ntmax, pw, sl, *nsl, *slmax, *mode, *xmode, rec,
                                        *nrec, *rmax, xp, *nxp, *xpmax);
}

TARVIK_EXPORT int32_t QX_JZ_TRIG(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* t, int32_t* nb, int32_t* nt,
                                 const double* l, int32_t* bnd, int32_t* nbnd,
                                 const int32_t* bndmax, int32_t* pw, const int32_t* mode) {
  // The sign of nt is settled before the two tables are scanned with it. bndmax is tested only for
  // being negative, so 0 passes.
  if (!point_rows_ok(*ld, *ix, *iy) || *nt < 0 || *bndmax < 0 ||
      !triangles_ok(t, *nt, Deleted::kAnySign) || !neighbours_ok(nb, *nt))
    return kArgumentError;
  // t, nb and nt are not const, so the trim can change the triangulation in place. Keep a copy if
  // the untrimmed one is needed later.
  return tarvik::TIN_TRIM_LONG_EDGES(pt, *ld, *ix, *iy, t, nb, *nt, *l, bnd, *nbnd, *bndmax, pw,
                                     *mode);
}

TARVIK_EXPORT int32_t QX_JZ_NTR(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* t, const int32_t* nb,
                                const int32_t* nt, const double* x, const double* y) {
  if (!point_rows_ok(*ld, *ix, *iy) || !triangles_ok(t, *nt, Deleted::kSkipped))
    return kArgumentError;
  // The answer and kArgumentError share one int32_t, so a caller must compare with that code
  // before using the value as a result.
  return tarvik::TIN_NEAREST_TRIANGLE(pt, *ld, *ix, *iy, t, nb, *nt, *x, *y);
}
