// JJ family of the polyline overlay subsystem: noding, ring orientation,
// contour Booleans and region splitting.
#include "api/checks.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

using namespace tarvik::api;

namespace {
// The noding entries read and append points of PT[LD, NMAX] (an optional z
// row) and read the lists' entries as point numbers up to N.
bool noding_table_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax) {
  // The entries call this before noding_list_ok, because the list test takes N as its upper limit
  // and N means something only once it is known to fit the table.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kUpToLd) && count_ok(n, nmax);
}
bool noding_list_ok(const int32_t* list, int32_t count, int32_t cap, int32_t n) {
  // The entry rule differs from the one in contour_ok below, so the two helpers cannot stand in
  // for each other.
  return index_list_ok(list, count, cap, n, Entries::kAtMostN);
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_CRI(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, int32_t* list, const int32_t* count) {
  // The short form of the row test serves here because the entry has no z row. LIST and COUNT are
  // not tested and go on as given.
  if (!point_rows_ok(*ld, *ix, *iy)) return kArgumentError;
  // PT and COUNT are const, so the outcome can show only in LIST and the return value.
  return tarvik::RING_ORIENT_NESTED(pt, *ld, *ix, *iy, list, *count);
}

TARVIK_EXPORT int32_t QX_JJ_SLJ(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list,
                                int32_t* count, const int32_t* cap, const double* tol) {
  // The table is tested first and || stops there on failure, so LIST is not read against an N that
  // does not fit.
  if (!noding_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !noding_list_ok(list, *count, *cap, *n))
    return kArgumentError;
  // N and COUNT are passed so that the kernel can raise them, while NMAX and CAP stay fixed. With
  // N = 98 and NMAX = 100 there is room for two new points, so callers should leave slack in both
  // tables.
  return tarvik::OVL_NODE_SELF_B(pt, *ld, *ix, *iy, *iz, *n, *nmax, list, *count, *cap, *tol);
}

TARVIK_EXPORT int32_t QX_JJ_CRLI(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* list, int32_t* count,
                                 const int32_t* cap, const double* tol) {
  // The argument list and the checks equal those of QX_JJ_SLJ; only the kernel routine differs. A
  // change to the rules for one belongs in the other too.
  if (!noding_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !noding_list_ok(list, *count, *cap, *n))
    return kArgumentError;
  return tarvik::OVL_CLEAN_SELF(pt, *ld, *ix, *iy, *iz, *n, *nmax, list, *count, *cap, *tol);
}

TARVIK_EXPORT int32_t QX_JJ_SLI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* a,
                                int32_t* na, const int32_t* capa, int32_t* b, int32_t* nb,
                                const int32_t* capb, const double* tol) {
  // Both lists are tested before the kernel starts, so a bad entry in B leaves A and the point
  // table unchanged as well.
  if (!noding_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !noding_list_ok(a, *na, *capa, *n) ||
      !noding_list_ok(b, *nb, *capb, *n))
    return kArgumentError;
  return tarvik::OVL_NODE_LISTS(pt, *ld, *ix, *iy, *iz, *n, *nmax, a, *na, *capa, b, *nb, *capb,
                                *tol);
}

namespace {
// The contour Boolean and region entries: rows x, y (and z, up to LD) of
// PT[LD, NMAX], N of NMAX points, every list within its capacity with each
// entry a point 1..N, a mark -N..-1 or 0, capacities of the other tables
// not negative.
bool contour_table_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax) {
  // An IZ of 0 means that there is no z row, which is what boolean_entry passes.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kUpToLd) && count_ok(n, nmax);
}
// With N = 5 the entries 5, -5 and 0 pass, while 6 and -6 fail. The sign carries a mark, so code
// that reads these lists must not use an entry as an index directly.
bool contour_ok(const int32_t* list, int32_t count, int32_t cap, int32_t n) {
  return index_list_ok(list, count, cap, n, Entries::kMarkedPoints);
}
using BooleanOp = decltype(&tarvik::CB_INTERSECT);
// BooleanOp is the pointer type of CB_INTERSECT, so an operation can be passed only if its
// signature is the same. That lets the three Boolean entries share one set of checks.
int32_t boolean_entry(BooleanOp op, double* pt, const int32_t* ld, const int32_t* ix,
                      const int32_t* iy, int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na,
                      const int32_t* capa, int32_t* b, int32_t* nb, const int32_t* capb,
                      int32_t* r, int32_t* nr, const int32_t* capr, const double* tol,
                      int32_t* pairs, const int32_t* paircap) {
  // These operations take no z row, hence the 0. CAPR and PAIRCAP may be zero, and NR is not
  // tested because it belongs to the result.
  if (!contour_table_ok(*ld, *ix, *iy, 0, *n, *nmax) || !contour_ok(a, *na, *capa, *n) ||
      !contour_ok(b, *nb, *capb, *n) || *capr < 0 || *paircap < 0)
    return kArgumentError;
  // TOL is handed on without a test; an operation that needs a limit on it must check before
  // coming here, as QX_JJ_CR1S does.
  return op(pt, *ld, *ix, *iy, *n, *nmax, a, *na, *capa, b, *nb, *capb, r, *nr, *capr, *tol, pairs,
            *paircap);
}
bool region_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
               const int32_t* c, int32_t nc, int32_t capc, const int32_t* l, int32_t nl,
               int32_t capl, int32_t capr, int32_t partcap) {
  // Covers what the two region entries have in common. The contour test of each list relies on the
  // N that contour_table_ok has just accepted, so that test must stay first.
  return contour_table_ok(ld, ix, iy, iz, n, nmax) && contour_ok(c, nc, capc, n) &&
         contour_ok(l, nl, capl, n) && capr >= 0 && partcap >= 0;
}
}  // namespace

TARVIK_EXPORT int32_t QX_JJ_CR1X(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* n, const int32_t* nmax, int32_t* a,
                                 int32_t* na, const int32_t* capa, int32_t* b, int32_t* nb,
                                 const int32_t* capb, int32_t* r, int32_t* nr,
                                 const int32_t* capr, const double* tol, int32_t* pairs,
                                 const int32_t* paircap) {
  // A negative or NaN TOL is not stopped on this path.
  return boolean_entry(tarvik::CB_INTERSECT, pt, ld, ix, iy, n, nmax, a, na, capa, b, nb, capb, r,
                       nr, capr, tol, pairs, paircap);
}

TARVIK_EXPORT int32_t QX_JJ_CR4X(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* n, const int32_t* nmax, int32_t* a,
                                 int32_t* na, const int32_t* capa, int32_t* b, int32_t* nb,
                                 const int32_t* capb, int32_t* r, int32_t* nr,
                                 const int32_t* capr, const double* tol, int32_t* pairs,
                                 const int32_t* paircap) {
  // A difference is not symmetric, so A and B must keep the caller's order all the way through.
  return boolean_entry(tarvik::CB_DIFFERENCE, pt, ld, ix, iy, n, nmax, a, na, capa, b, nb, capb,
                       r, nr, capr, tol, pairs, paircap);
}

TARVIK_EXPORT int32_t QX_JJ_CR1S(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* n, const int32_t* nmax, int32_t* a,
                                 int32_t* na, const int32_t* capa, int32_t* b, int32_t* nb,
                                 const int32_t* capb, int32_t* r, int32_t* nr,
                                 const int32_t* capr, const double* tol, int32_t* pairs,
                                 const int32_t* paircap) {
  // The tolerance also snaps the result's own points in its clean-up: a
  // negative one (or not a number) means nothing there.
  if (!(*tol >= 0.0)) return kArgumentError;
  // TOL is zero or more by now. Rewriting the guard above as *tol < 0.0 would let a NaN through,
  // since that comparison is false for it.
  return boolean_entry(tarvik::CB_OVERLAY_S, pt, ld, ix, iy, n, nmax, a, na, capa, b, nb, capb, r,
                       nr, capr, tol, pairs, paircap);
}

TARVIK_EXPORT int32_t QX_JJ_CR29(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* list, int32_t* count,
                                 const int32_t* cap, int32_t* pairs, const int32_t* paircap,
                                 const double* tol) {
  // There is no separate result list as in boolean_entry: the one LIST is both read and writable,
  // within CAP.
  if (!contour_table_ok(*ld, *ix, *iy, *iz, *n, *nmax) || !contour_ok(list, *count, *cap, *n) ||
      *paircap < 0)
    return kArgumentError;
  return tarvik::CB_RESOLVE_SELF_CROSSINGS(pt, *ld, *ix, *iy, *iz, *n, *nmax, list, *count, *cap,
                                           pairs, *paircap, *tol);
}

TARVIK_EXPORT int32_t QX_JJ_CR5R(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* c, int32_t* nc,
                                 const int32_t* capc, int32_t* l, int32_t* nl,
                                 const int32_t* capl, const double* tol, int32_t* r, int32_t* nr,
                                 const int32_t* capr, int32_t* parts, int32_t* nparts,
                                 const int32_t* partcap) {
  // NR and NPARTS are outputs and are not tested; only their capacities are.
  if (!region_ok(*ld, *ix, *iy, *iz, *n, *nmax, c, *nc, *capc, l, *nl, *capl, *capr, *partcap))
    return kArgumentError;
  return tarvik::CB_SPLIT_REGION_RINGS(pt, *ld, *ix, *iy, *iz, *n, *nmax, c, *nc, *capc, l, *nl,
                                       *capl, *tol, r, *nr, *capr, parts, *nparts, *partcap);
}

TARVIK_EXPORT int32_t QX_JJ_CR5P(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* c, int32_t* nc,
                                 const int32_t* capc, int32_t* l, int32_t* nl,
                                 const int32_t* capl, const double* tol, int32_t* r, int32_t* nr,
                                 const int32_t* capr, int32_t* parts, int32_t* nparts,
                                 const int32_t* partcap, int32_t* segs, const int32_t* segcap) {
  // SEGCAP is tested here and not in region_ok because QX_JJ_CR5R has no such table.
  if (!region_ok(*ld, *ix, *iy, *iz, *n, *nmax, c, *nc, *capc, l, *nl, *capl, *capr, *partcap) ||
      *segcap < 0)
    return kArgumentError;
  // SEGS has a capacity but no count of its own, unlike R with NR and PARTS with NPARTS.
  return tarvik::CB_SPLIT_REGION_PAIRS(pt, *ld, *ix, *iy, *iz, *n, *nmax, c, *nc, *capc, l, *nl,
                                       *capl, *tol, r, *nr, *capr, parts, *nparts, *partcap, segs,
                                       *segcap);
}
