// JJ family of the polyline overlay subsystem: noding and ring orientation.
#include "api/checks.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

using namespace tarvik::api;

namespace {
// The noding entries read and append points of PT[LD, NMAX] (an optional z
// row) and read the lists' entries as point numbers up to N.
bool noding_table_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax) {
  return point_rows_ok(ld, ix, iy, iz, ZRow::kUpToLd) && count_ok(n, nmax);
}
bool noding_list_ok(const int32_t* list, int32_t count, int32_t cap, int32_t n) {
  return index_list_ok(list, count, cap, n, Entries::kAtMostN);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_CRI(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, int32_t* list, const int32_t* count) {
  if (!point_rows_ok(*ld, *ix, *iy)) return kArgumentError;
  return tarvik::RING_ORIENT_NESTED(pt, *ld, *ix, *iy, list, *count);
}

TARVIK_EXPORT int32_t QX_JJ_SLJ(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list,
                                int32_t* count, const int32_t* cap, const double* tol) {
  if (!noding_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !noding_list_ok(list, *count, *cap, *n))
    return kArgumentError;
  return tarvik::OVL_NODE_SELF_B(pt, *ld, *ix, *iy, *iz, *n, *nmax, list, *count, *cap, *tol);
}

TARVIK_EXPORT int32_t QX_JJ_CRLI(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* list, int32_t* count,
                                 const int32_t* cap, const double* tol) {
  if (!noding_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !noding_list_ok(list, *count, *cap, *n))
    return kArgumentError;
  return tarvik::OVL_CLEAN_SELF(pt, *ld, *ix, *iy, *iz, *n, *nmax, list, *count, *cap, *tol);
}

TARVIK_EXPORT int32_t QX_JJ_SLI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* a,
                                int32_t* na, const int32_t* capa, int32_t* b, int32_t* nb,
                                const int32_t* capb, const double* tol) {
  if (!noding_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !noding_list_ok(a, *na, *capa, *n) ||
      !noding_list_ok(b, *nb, *capb, *n))
    return kArgumentError;
  return tarvik::OVL_NODE_LISTS(pt, *ld, *ix, *iy, *iz, *n, *nmax, a, *na, *capa, b, *nb, *capb,
                                *tol);
}
