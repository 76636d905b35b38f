// ISO family: contour lines.
#include "api/export.hpp"
#include "surface/surface.hpp"

namespace {
// Result of the contour entries when the tables cannot be read safely; no
// count (nor negated count) of positions can take this value.
constexpr int32_t kBadContourArguments = INT32_MIN;

// LD, IX, IY, IZ must index the point table; every live triangle must name
// points 1 .. 2^30 - 1, a deleted one a first vertex above -2^30; every
// neighbour entry must lie in -NT..NT.
bool contour_tables_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, const int32_t* tr,
                       const int32_t* nb, int32_t nt) {
  constexpr int32_t kVertexLimit = 1 << 30;
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || !tarvik::api::row_ok(ld, iz)) return false;
  if (nt <= 0) return true;
  const tarvik::Mat<const int32_t> t(tr, 3, nt);
  const tarvik::Mat<const int32_t> n(nb, 3, nt);
  for (int32_t j = 1; j <= nt; ++j) {
    const int32_t a = t(1, j);
    if (a < 0) {
      if (a <= -kVertexLimit) return false;
    } else {
      for (int32_t k = 1; k <= 3; ++k) {
        if (t(k, j) < 1 || t(k, j) >= kVertexLimit) return false;
      }
    }
    for (int32_t k = 1; k <= 3; ++k) {
      if (n(k, j) < -nt || n(k, j) > nt) return false;
    }
  }
  return true;
}

int32_t trace_checked(bool up, const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz,
                      double level, double eps, int32_t* tr, const int32_t* nb, int32_t nt,
                      double* out, int32_t cap) {
  if (!contour_tables_ok(ld, ix, iy, iz, tr, nb, nt)) return kBadContourArguments;
  return up ? tarvik::CNT_TRACE_LEVEL_UP(pt, ld, ix, iy, iz, level, eps, tr, nb, nt, out, cap)
            : tarvik::CNT_TRACE_LEVEL_DOWN(pt, ld, ix, iy, iz, level, eps, tr, nb, nt, out, cap);
}
}  // namespace

TARVIK_EXPORT int32_t QX_ISO_2SD(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const double* level, const double* eps, int32_t* tr, const int32_t* nb, const int32_t* nt, double* out, const int32_t* cap) { return trace_checked(false, pt, *ld, *ix, *iy, *iz, *level, *eps, tr, nb, *nt, out, *cap); }
TARVIK_EXPORT int32_t QX_ISO_2SU(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const double* level, const double* eps, int32_t* tr, const int32_t* nb, const int32_t* nt, double* out, const int32_t* cap) { return trace_checked(true, pt, *ld, *ix, *iy, *iz, *level, *eps, tr, nb, *nt, out, *cap); }
