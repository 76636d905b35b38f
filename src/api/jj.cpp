// JJ family: contour Booleans, noding and ring orientation.
#include "api/export.hpp"
#include "planar/planar.hpp"

namespace {
// QX_JJ_CRI: -1 when the point table rows cannot index the table (LD < 1,
// IX or IY outside 1..LD).
int32_t orient_rings_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* list,
                             int32_t count) {
  if (ld < 1 || ix < 1 || ix > ld || iy < 1 || iy > ld) return -1;
  return tarvik::RING_ORIENT_NESTED(pt, ld, ix, iy, list, count);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_CRI(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* list, const int32_t* count) { return orient_rings_checked(pt, *ld, *ix, *iy, list, *count); }
