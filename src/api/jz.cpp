// JZ family: triangulation of point sets.
#include "api/export.hpp"
#include "tin/tin.hpp"

namespace {
// QX_JZ_TRI: -1, with nothing changed, when the arguments cannot index the
// caller's tables: LD < 1, IX or IY outside 1..LD, IZ outside 0..LD, N
// outside 0..NMAX, NBXY below -1, or NBMAX, NCELL or NTMAX negative.
int32_t triangulate_checked(double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t* n,
                            int32_t nmax, int8_t* fl, const double* bxy, int32_t nbxy,
                            int32_t* bnd, int32_t* nbnd, int32_t nbmax, int32_t* cell,
                            int32_t ncell, int32_t* next, double* g, double tol,
                            const void* spare, int32_t* t, int32_t* nb, int32_t* nt,
                            int32_t ntmax, int32_t* w) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || !tarvik::api::optional_row_ok(ld, iz)) return -1;
  if (*n < 0 || *n > nmax || nbxy < -1 || nbmax < 0 || ncell < 0 || ntmax < 0) return -1;
  return tarvik::TIN_TRIANGULATE_FULL(pt, ld, ix, iy, iz, *n, nmax, fl, bxy, nbxy, bnd, *nbnd,
                                      nbmax, cell, ncell, next, g, tol, spare, t, nb, *nt, ntmax,
                                      w);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JZ_TRI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl, const double* bxy, const int32_t* nbxy, int32_t* bnd, int32_t* nbnd, const int32_t* nbmax, int32_t* cell, const int32_t* ncell, int32_t* next, double* g, const double* tol, const void* spare, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* w) { return triangulate_checked(pt, *ld, *ix, *iy, *iz, n, *nmax, fl, bxy, *nbxy, bnd, nbnd, *nbmax, cell, *ncell, next, g, *tol, spare, t, nb, nt, *ntmax, w); }
