// ZJ family of the triangulated surface model: height at a point of a TIN.
#include "api/checks.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

TARVIK_EXPORT double QX_ZJ_TR(const int32_t* t, const int32_t* nt, const double* pt,
                              const int32_t* ld, const int32_t* ix, const int32_t* iy,
                              const int32_t* iz, const double* x, const double* y) {
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kRequired)) return argument_error_value();
  return tarvik::UT_Z_FROM_TRIANGLES(t, *nt, pt, *ld, *ix, *iy, *iz, *x, *y);
}
