// JJ family: contour Booleans, noding and ring orientation.
#include "api/export.hpp"
#include "overlay/overlay.hpp"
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

namespace {
// Noding entries: the point table must be indexable by its rows (LD >= 1, IX
// and IY in 1..LD, IZ at most LD) and hold N of NMAX points.
bool noding_table_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax) {
  return ld >= 1 && ix >= 1 && ix <= ld && iy >= 1 && iy <= ld && iz <= ld && n >= 0 &&
         n <= nmax;
}
// A list must fit its capacity and name no point beyond N.
bool noding_list_ok(const int32_t* list, int32_t count, int32_t cap, int32_t n) {
  if (count < 0 || count > cap) return false;
  const tarvik::Vec<const int32_t> l(list, count);
  for (int32_t i = 1; i <= count; ++i) {
    if (l(i) > n) return false;
  }
  return true;
}
// QX_JJ_SLJ, QX_JJ_CRLI, QX_JJ_SLI: -2 when the checks above fail.
int32_t node_self_checked(double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t* n,
                          int32_t nmax, int32_t* list, int32_t* count, int32_t cap, double tol) {
  if (!noding_table_ok(ld, ix, iy, iz, *n, nmax) || !noding_list_ok(list, *count, cap, *n)) {
    return -2;
  }
  return tarvik::OVL_NODE_SELF_B(pt, ld, ix, iy, iz, *n, nmax, list, *count, cap, tol);
}
int32_t clean_self_checked(double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t* n,
                           int32_t nmax, int32_t* list, int32_t* count, int32_t cap, double tol) {
  if (!noding_table_ok(ld, ix, iy, iz, *n, nmax) || !noding_list_ok(list, *count, cap, *n)) {
    return -2;
  }
  return tarvik::OVL_CLEAN_SELF(pt, ld, ix, iy, iz, *n, nmax, list, *count, cap, tol);
}
int32_t node_lists_checked(double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t* n,
                           int32_t nmax, int32_t* a, int32_t* na, int32_t capa, int32_t* b,
                           int32_t* nb, int32_t capb, double tol) {
  if (!noding_table_ok(ld, ix, iy, iz, *n, nmax) || !noding_list_ok(a, *na, capa, *n) ||
      !noding_list_ok(b, *nb, capb, *n)) {
    return -2;
  }
  return tarvik::OVL_NODE_LISTS(pt, ld, ix, iy, iz, *n, nmax, a, *na, capa, b, *nb, capb, tol);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_SLJ(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list, int32_t* count, const int32_t* cap, const double* tol) { return node_self_checked(pt, *ld, *ix, *iy, *iz, n, *nmax, list, count, *cap, *tol); }
TARVIK_EXPORT int32_t QX_JJ_CRLI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list, int32_t* count, const int32_t* cap, const double* tol) { return clean_self_checked(pt, *ld, *ix, *iy, *iz, n, *nmax, list, count, *cap, *tol); }
TARVIK_EXPORT int32_t QX_JJ_SLI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na, const int32_t* capa, int32_t* b, int32_t* nb, const int32_t* capb, const double* tol) { return node_lists_checked(pt, *ld, *ix, *iy, *iz, n, *nmax, a, na, *capa, b, nb, *capb, *tol); }
