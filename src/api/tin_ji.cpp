// JI family of the triangulated surface model: index structures over a TIN.
#include "api/checks.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

TARVIK_EXPORT int32_t QX_JI_NDX(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, const int32_t* n,
                                const int8_t* fl, int32_t* cell, const int32_t* ncell,
                                int32_t* next, double* g) {
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional)) return kArgumentError;
  return tarvik::TIN_BUILD_POINT_INDEX(pt, *ld, *ix, *iy, *iz, *n, fl, cell, *ncell, next, g);
}
