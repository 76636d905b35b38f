// ZJ family: height at a point of a TIN.
#include <limits>

#include "api/export.hpp"
#include "tin/tin.hpp"

namespace {
// QX_ZJ_TR: a quiet NaN when LD, IX, IY or IZ cannot index the point table.
double z_from_triangles_checked(const int32_t* t, int32_t nt, const double* pt, int32_t ld,
                                int32_t ix, int32_t iy, int32_t iz, double x, double y) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || !tarvik::api::row_ok(ld, iz)) return std::numeric_limits<double>::quiet_NaN();
  return tarvik::UT_Z_FROM_TRIANGLES(t, nt, pt, ld, ix, iy, iz, x, y);
}
}  // namespace

TARVIK_EXPORT double QX_ZJ_TR(const int32_t* t, const int32_t* nt, const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const double* x, const double* y) { return z_from_triangles_checked(t, *nt, pt, *ld, *ix, *iy, *iz, *x, *y); }
