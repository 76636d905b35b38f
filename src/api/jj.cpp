// JJ family: contour Booleans, noding and ring orientation.
#include "api/export.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace {
// QX_JJ_CRI: -1 when the point table rows cannot index the table (LD < 1,
// IX or IY outside 1..LD).
int32_t orient_rings_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* list,
                             int32_t count) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy)) return -1;
  return tarvik::RING_ORIENT_NESTED(pt, ld, ix, iy, list, count);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_CRI(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* list, const int32_t* count) { return orient_rings_checked(pt, *ld, *ix, *iy, list, *count); }

namespace {
// Noding entries: the point table must be indexable by its rows (LD >= 1, IX
// and IY in 1..LD, IZ at most LD) and hold N of NMAX points.
bool noding_table_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax) {
  return tarvik::api::xy_rows_ok(ld, ix, iy) && iz <= ld && n >= 0 &&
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

namespace {
// QX_JJ_FLP2: -3 when the rows cannot index the point table (LD < 1, IX or
// IY outside 1..LD) or a vertex of T(1..NT) is below 1 (nothing changed).
int32_t flip_tables_ok(int32_t ld, int32_t ix, int32_t iy, const int32_t* t, int32_t nt) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy)) return 0;
  const tarvik::Mat<const int32_t> tt(t, 3, nt > 0 ? nt : 0);
  for (int32_t j = 1; j <= nt; ++j)
    for (int32_t k = 1; k <= 3; ++k)
      if (tt(k, j) < 1) return 0;
  return 1;
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_FLP2(const double* x, const double* y, const double* tol, const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* t, const int32_t* nt, int32_t* nb, int32_t* t1, int32_t* a1, int32_t* a2, int32_t* a3, int32_t* b1, int32_t* b2, int32_t* b3, int32_t* t2, int32_t* c1, int32_t* c2, int32_t* c3, int32_t* d1, int32_t* d2, int32_t* d3, int32_t* e1, int32_t* e2, int32_t* p1, int32_t* p2) { return flip_tables_ok(*ld, *ix, *iy, t, *nt) ? tarvik::TED_FLIP_PICKED_EDGE(*x, *y, *tol, pt, *ld, *ix, *iy, t, *nt, nb, *t1, *a1, *a2, *a3, *b1, *b2, *b3, *t2, *c1, *c2, *c3, *d1, *d2, *d3, *e1, *e2, *p1, *p2) : -3; }
