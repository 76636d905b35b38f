// ISO family of the contours and grids subsystem: contour lines.
#include "api/checks.hpp"
#include "surface/surface.hpp"

using namespace tarvik::api;

namespace {
// The contour tracer marks visited triangles in the sign of their first
// vertex, so every live first vertex must stay below 2^30 and every deleted
// one above -2^30; neighbour entries must name triangles of the table.
constexpr int32_t kContourVertexMax = (1 << 30) - 1;

bool contour_tables_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, const int32_t* t,
                       const int32_t* nb, int32_t nt) {
  return point_rows_ok(ld, ix, iy, iz, ZRow::kRequired) &&
         triangles_ok(t, nt, Deleted::kSkipped, kContourVertexMax, -kContourVertexMax) &&
         neighbours_ok(nb, nt);
}
}  // namespace

TARVIK_EXPORT int32_t QX_ISO_2SD(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const double* level,
                                 const double* eps, int32_t* t, const int32_t* nb,
                                 const int32_t* nt, double* out, const int32_t* cap) {
  if (!contour_tables_ok(*ld, *ix, *iy, *iz, t, nb, *nt)) return kArgumentError;
  return tarvik::CNT_TRACE_LEVEL_DOWN(pt, *ld, *ix, *iy, *iz, *level, *eps, t, nb, *nt, out, *cap);
}

TARVIK_EXPORT int32_t QX_ISO_2SU(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const double* level,
                                 const double* eps, int32_t* t, const int32_t* nb,
                                 const int32_t* nt, double* out, const int32_t* cap) {
  if (!contour_tables_ok(*ld, *ix, *iy, *iz, t, nb, *nt)) return kArgumentError;
  return tarvik::CNT_TRACE_LEVEL_UP(pt, *ld, *ix, *iy, *iz, *level, *eps, t, nb, *nt, out, *cap);
}
