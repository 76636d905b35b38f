// ZH family of the triangulated surface model: height on a given triangle.
#include "api/checks.hpp"
#include "base/constants.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

TARVIK_EXPORT double QX_ZH_TR(const int32_t* t, const double* pt, const int32_t* ld,
                              const int32_t* ix, const int32_t* iy, const int32_t* iz,
                              const double* x, const double* y, const int32_t* tri) {
  if (*tri < 1) return tarvik::kNoValue;  // no table is read
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kRequired)) return argument_error_value();
  const tarvik::Mat<const int32_t> tt(t, 3, *tri);
  if (!triangles_ok(tt.col(*tri), 1, Deleted::kNotAllowed)) return argument_error_value();
  return tarvik::TIN_TRI_PLANE_Z(t, pt, *ld, *ix, *iy, *iz, *x, *y, *tri);
}
