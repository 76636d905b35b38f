// ZH family: height on a given triangle of a TIN.
#include <limits>

#include "api/export.hpp"
#include "tin/tin.hpp"

namespace {
// QX_ZH_TR: -999999 for tri < 1 (no tables read); a quiet NaN when LD, IX,
// IY or IZ cannot index the point table or triangle tri has a vertex below 1.
double tri_plane_z_checked(const int32_t* t, const double* pt, int32_t ld, int32_t ix, int32_t iy,
                           int32_t iz, double x, double y, int32_t tri) {
  if (tri < 1) return tarvik::kNoValue;
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || !tarvik::api::row_ok(ld, iz)) return std::numeric_limits<double>::quiet_NaN();
  const tarvik::Mat<const int32_t> tt(t, 3, tri);
  if (tt(1, tri) < 1 || tt(2, tri) < 1 || tt(3, tri) < 1) return std::numeric_limits<double>::quiet_NaN();
  return tarvik::TIN_TRI_PLANE_Z(t, pt, ld, ix, iy, iz, x, y, tri);
}
}  // namespace

TARVIK_EXPORT double QX_ZH_TR(const int32_t* t, const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const double* x, const double* y, const int32_t* tri) { return tri_plane_z_checked(t, pt, *ld, *ix, *iy, *iz, *x, *y, *tri); }
