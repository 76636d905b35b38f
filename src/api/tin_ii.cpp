// II family of the triangulated surface model: duplicate points.
#include "api/checks.hpp"
#include "planar/planar.hpp"

using namespace tarvik::api;

// Forwards the point table to PTB_SORT_DEDUP once ld, ix and iy pass point_rows_ok; a refused
// layout returns kArgumentError before any point is read.
TARVIK_EXPORT int32_t QX_II_DENT(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* n, const double* tol, int8_t* fl,
                                 int32_t* w) {
  if (!point_rows_ok(*ld, *ix, *iy)) return kArgumentError;
  return tarvik::PTB_SORT_DEDUP(pt, *ld, *ix, *iy, *n, *tol, fl, w);
}
