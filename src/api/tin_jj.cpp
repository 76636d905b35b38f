// JJ family of the triangulated surface model: swapping a picked edge,
// thinning a polyline, marking crossing triangles.
#include "api/checks.hpp"
#include "tin/edit/thin_polyline.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

TARVIK_EXPORT int32_t QX_JJ_FLP2(const double* x, const double* y, const double* tol,
                                 const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* t, const int32_t* nt, int32_t* nb,
                                 int32_t* t1, int32_t* a1, int32_t* a2, int32_t* a3, int32_t* b1,
                                 int32_t* b2, int32_t* b3, int32_t* t2, int32_t* c1, int32_t* c2,
                                 int32_t* c3, int32_t* d1, int32_t* d2, int32_t* d3, int32_t* e1,
                                 int32_t* e2, int32_t* p1, int32_t* p2) {
  // The swap follows the links of the two triangles' outer neighbours and
  // rewrites them: every link must name a column of the table.
  if (!point_rows_ok(*ld, *ix, *iy) || !triangles_ok(t, *nt, Deleted::kNotAllowed) ||
      !neighbours_ok(nb, *nt))
    return kArgumentError;
  return tarvik::TED_FLIP_PICKED_EDGE(*x, *y, *tol, pt, *ld, *ix, *iy, t, *nt, nb, *t1, *a1, *a2,
                                      *a3, *b1, *b2, *b3, *t2, *c1, *c2, *c3, *d1, *d2, *d3, *e1,
                                      *e2, *p1, *p2);
}

TARVIK_EXPORT int32_t QX_JJ_GEN0(double* xy, int32_t* n, const int32_t* closed, const double* tol) {
  return tarvik::UT_THIN_POLYLINE(xy, *n, *closed, *tol);
}

TARVIK_EXPORT int32_t QX_JJ_CRT3(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* t, const int32_t* nt) {
  if (!point_rows_ok(*ld, *ix, *iy) || !triangles_ok(t, *nt, Deleted::kAnySign))
    return kArgumentError;
  return tarvik::TED_MARK_CROSSING_TRIANGLES(pt, *ld, *ix, *iy, t, *nt);
}

TARVIK_EXPORT int32_t QX_JJ_XSHT(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const int32_t* n,
                                 const double* tolxy, const double* tolz, const int32_t* perm,
                                 const double* x, const double* y, const double* z) {
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) ||
      !entries_ok(perm, *n, *n, Entries::kPointsOrZero))
    return kArgumentError;
  // Every position the search may read names a point.
  if (*n >= 1) {
    const tarvik::Vec<const int32_t> p(perm, *n);
    for (int32_t i = 1; i <= *n; ++i)
      if (p(i) < 1) return kArgumentError;
  }
  return tarvik::UT_FIND_SORTED_POINT(pt, *ld, *ix, *iy, *iz, *n, *tolxy, *tolz, perm, *x, *y, *z);
}
