// IX family of the triangulated surface model: conversions between a TIN and
// lists of faces, segments and edges.
#include "api/checks.hpp"
#include "tin/construct/soups.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

// Passes triangle tables, or loose coordinates in src, to the UT conversion routines and returns
// their status. The outline call forwards its arguments as they come; the others first test counts
// and return kArgumentError on a bad one. Nothing is kept between calls.
TARVIK_EXPORT int32_t QX_IX_D2LI(const int32_t* n, const int32_t* t, int32_t* nb, const int32_t* nt,
                                 int32_t* list, int32_t* count, const int32_t* cap,
                                 int32_t* pairs) {
  return tarvik::UT_SURFACE_OUTLINE(*n, t, nb, *nt, list, *count, *cap, pairs);
}

TARVIK_EXPORT int32_t QX_IX_D3TR(const double* src, const int32_t* d, const int32_t* nv, double* p,
                                 int32_t* n, int32_t* t, int32_t* nt, int32_t* w1, int32_t* w2,
                                 const double* tol) {
  // An nv of 0 passes as an empty input; only negative counts stop here.
  if (*nv < 0) return kArgumentError;
  return tarvik::UT_INDEX_TRIANGLE_SOUP(src, *d, *nv, p, *n, t, *nt, w1, w2, *tol);
}

TARVIK_EXPORT int32_t QX_IX_D2TR(const double* src, const int32_t* d, const int32_t* nv, double* p,
                                 int32_t* n, int32_t* t, int32_t* nt, const int32_t* ntmax,
                                 int32_t* w1, int32_t* w2, int32_t* e, const double* tol) {
  // nt is read here, so the caller must set it before the call as well as read it afterwards.
  if (*nv < 0 || !count_ok(*nt, *ntmax)) return kArgumentError;
  return tarvik::UT_TRIANGLES_FROM_LINE_SOUP(src, *d, *nv, p, *n, t, *nt, *ntmax, w1, w2, e, *tol);
}

TARVIK_EXPORT int32_t QX_IX_TRD2(const int32_t* t, const int32_t* nt, int32_t* edges, int32_t* ne,
                                 const int32_t* maxe, const double* pt, const int32_t* ld,
                                 const int32_t* ix, const int32_t* iy, const int32_t* iz,
                                 double* xyz, const int32_t* dim) {
  // Marked triangles are skipped by the check, not refused, so a table with deletions can be
  // passed without compacting it first.
  if (*nt < 0 || *maxe < 0 || !point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) ||
      !triangles_ok(t, *nt, Deleted::kSkipped))
    return kArgumentError;
  return tarvik::UT_TRIANGLE_EDGES(t, *nt, edges, *ne, *maxe, pt, *ld, *ix, *iy, *iz, xyz, *dim);
}
