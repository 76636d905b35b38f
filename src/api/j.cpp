// J family: triangulation and editing.
#include "api/export.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

TARVIK_EXPORT int32_t QX_J_TS2(const int32_t* t, const int32_t* nt, int32_t* nb) { return tarvik::TIN_BUILD_NEIGHBOURS(t, *nt, nb); }

namespace {
// QX_J_ADDTR: -2 when the rows, the count or a point number cannot index the
// caller's tables (NT < 0, LD < 1, IX or IY outside 1..LD, a, b or c below 1,
// a vertex of T(1..NT) below 1).
int32_t add_triangle_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* t,
                             int32_t* nb, int32_t* nt, int32_t ntmax, int32_t a, int32_t b,
                             int32_t c, int8_t* w) {
  if (*nt < 0 || ld < 1 || ix < 1 || ix > ld || iy < 1 || iy > ld || a < 1 || b < 1 || c < 1) return -2;
  if (*nt < ntmax) {
    const tarvik::Mat<const int32_t> tt(t, 3, *nt);
    for (int32_t j = 1; j <= *nt; ++j) {
      if (tt(1, j) < 1 || tt(2, j) < 1 || tt(3, j) < 1) return -2;
    }
  }
  return tarvik::TIN_ADD_TRIANGLE(pt, ld, ix, iy, t, nb, *nt, ntmax, a, b, c, w);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_ADDTR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, const int32_t* a, const int32_t* b, const int32_t* c, int8_t* w) { return add_triangle_checked(pt, *ld, *ix, *iy, t, nb, nt, *ntmax, *a, *b, *c, w); }
TARVIK_EXPORT int32_t QX_J_DETR1(int32_t* t, int32_t* nt, int32_t* nb, const int32_t* tri) { return tarvik::TIN_DELETE_TRIANGLE(t, *nt, nb, *tri); }

namespace {
// QX_J_DLOO5: -1 when the point table rows or the list count cannot index the
// caller's arrays (LD < 1, IX or IY outside 1..LD, count < 0 or count > cap).
int32_t build_polygon_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* list,
                              int32_t* count, int32_t cap, int32_t mode) {
  if (ld < 1 || ix < 1 || ix > ld || iy < 1 || iy > ld || *count < 0 || *count > cap) return -1;
  return tarvik::RING_BUILD_POLYGON(pt, ld, ix, iy, list, *count, cap, mode);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_DLOO(int32_t* list, int32_t* count) { tarvik::CHAIN_CLOSE_LOOP(list, *count); return 0; }
TARVIK_EXPORT int32_t QX_J_DLOO5(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* list, int32_t* count, const int32_t* cap, const int32_t* mode) { return build_polygon_checked(pt, *ld, *ix, *iy, list, count, *cap, *mode); }
