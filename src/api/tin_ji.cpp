// JI family of the triangulated surface model: index structures over a TIN.
#include "api/checks.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

TARVIK_EXPORT int32_t QX_JI_NDX(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, const int32_t* n,
                                const int8_t* fl, int32_t* cell, const int32_t* ncell,
                                int32_t* next, double* g) {
  // Only the row numbers are tested, and the height row is optional. The values of n and ncell go
  // on as given, so sizing fl, cell, next and g to match them is up to the caller.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional)) return kArgumentError;
  return tarvik::TIN_BUILD_POINT_INDEX(pt, *ld, *ix, *iy, *iz, *n, fl, cell, *ncell, next, g);
}

TARVIK_EXPORT int32_t QX_JI_FLPG(int32_t* t, int32_t* nb, const int32_t* nt, const double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const int32_t* a, const int32_t* b, int32_t* tris, int32_t* n,
                                 int32_t* before, int32_t* after) {
  // The || chain stops at its first failure, so nt = -1 is refused before triangles_ok or
  // neighbours_ok could take it as a table size. The values a and b are not tested here.
  if (!point_rows_ok(*ld, *ix, *iy) || *nt < 0 || !triangles_ok(t, *nt, Deleted::kAnySign) ||
      !neighbours_ok(nb, *nt))
    return kArgumentError;
  return tarvik::TIN_FLPG_WALK(t, nb, *nt, pt, *ld, *ix, *iy, *a, *b, tris, *n, before, after);
}
