// JZ family of the triangulated surface model: triangulation of point sets.
#include "api/checks.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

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
