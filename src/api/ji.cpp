// JI family: index structures over a TIN.
#include "api/export.hpp"
#include "tin/tin.hpp"

namespace {
// QX_JI_NDX: -1 when LD, IX, IY or IZ cannot index the point table (nothing
// written).
int32_t build_point_index_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz,
                                  int32_t n, const int8_t* fl, int32_t* cell, int32_t ncell,
                                  int32_t* next, double* g) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || !tarvik::api::optional_row_ok(ld, iz)) return -1;
  return tarvik::TIN_BUILD_POINT_INDEX(pt, ld, ix, iy, iz, n, fl, cell, ncell, next, g);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JI_NDX(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const int32_t* n, const int8_t* fl, int32_t* cell, const int32_t* ncell, int32_t* next, double* g) { return build_point_index_checked(pt, *ld, *ix, *iy, *iz, *n, fl, cell, *ncell, next, g); }
