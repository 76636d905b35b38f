// JV family of splines, routes and profiles: stations of points, ground profiles, draping and zoning.
#include "api/checks.hpp"

using namespace tarvik::api;

// ---- route stationing -----------------------------------------------------

#include "route/stationing/stations.hpp"

// list may hold numbers of either sign; only 0 is refused. For example {4, -7, 0} fails at its
// third entry, after 4 and -7 have passed. The scan ends before RTE_TABLE_CHAINAGE is called, so a
// refused list leaves ch as it was.
TARVIK_EXPORT int32_t QX_JV_SS(const double* p, const int32_t* ld, const int32_t* ix,
                               const int32_t* iy, const int32_t* list, const int32_t* n, double* ch,
                               const double* nullv) {
  // A point number 0 names no point; the table's length is not given, so
  // larger numbers are the caller's to keep within it.
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 0) return kArgumentError;
  // The view counts from 1, and n must be known to be non-negative before it is built. It serves
  // the scan only; the raw list pointer goes on to the calculation.
  const tarvik::Vec<const int32_t> l(list, *n);
  for (int32_t i = 1; i <= *n; ++i)
    if (l(i) == 0) return kArgumentError;
  return tarvik::RTE_TABLE_CHAINAGE(p, *ld, *ix, *iy, list, *n, ch, *nullv);
}

// ---- ground profiles, draping and zoning ------------------------------------

#include "route/route.hpp"

namespace {

// A TIN over the points 1..n without deleted triangles, its links within the
// table, and area rings of point numbers (of either sign) within the table.
bool draped_surface_ok(const int32_t* t, const int32_t* nb, int32_t nt, int32_t n,
                       const int32_t* rings, int32_t nrings) {
  // The order matters: && stops at the first failure, so triangles_ok and neighbours_ok walk their
  // tables only once nt is known to be non-negative, and entries_ok runs only after nrings is.
  // Triangles and rings share the limit n: with n = 50 a corner numbered 51 fails.
  return nt >= 0 && triangles_ok(t, nt, Deleted::kNotAllowed, n) && neighbours_ok(nb, nt) &&
         nrings >= 0 && entries_ok(rings, nrings, n, Entries::kMarkedPoints);
}

}  // namespace

// n is read as well as passed on, so the caller must set it to the current point count before the
// call. Triangles and rings are measured against that entry value, not against nmax.
TARVIK_EXPORT int32_t QX_JV_PRFM(const int32_t* t, const int32_t* nb, const int32_t* nt, double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const int32_t* iz, int32_t* n, const int32_t* nmax,
                                 const int32_t* rings, const int32_t* nrings, int32_t* edges,
                                 const int32_t* cape, const double* line, const int32_t* nline,
                                 int32_t* list, int8_t* flags, int32_t* nlist, const int32_t* capl,
                                 const double* tol) {
  // Refusing an nmax of INT32_MAX keeps nmax + 1 within int32_t. count_ok runs before
  // draped_surface_ok, so the n used as the limit for point numbers has itself been tested against
  // nmax.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      *nmax == INT32_MAX || !draped_surface_ok(t, nb, *nt, *n, rings, *nrings) || *cape < 0 ||
      *nline < 0 || *capl < 0)
    return kArgumentError;
  return tarvik::DRZ_DRAPE_POLYLINES(t, nb, *nt, pt, *ld, *ix, *iy, *iz, *n, *nmax, rings, *nrings,
                                     edges, *cape, line, *nline, list, flags, *nlist, *capl, *tol);
}

// nprof is read by count_ok before the calculation starts, so it is not a pure output: the caller
// must set it to a value that fits cap. pt is read-only here, unlike in QX_JV_PRFM.
TARVIK_EXPORT int32_t QX_JV_PRFC(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const int32_t* t,
                                 const int32_t* nb, const int32_t* nt, int32_t* tl,
                                 const int32_t* tlcap, int32_t* el, const int32_t* elcap,
                                 const double* e, const int32_t* kind, const int32_t* n,
                                 const double* st, const int32_t* ns, double* rows, int8_t* flags,
                                 int32_t* nprof, const int32_t* cap, const double* nullv,
                                 const double* tol) {
  // The point table's length is not given: vertex numbers are checked to
  // name points at all (from 1), not against a count.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kRequired) || *nt < 0 ||
      !triangles_ok(t, *nt, Deleted::kNotAllowed) || !neighbours_ok(nb, *nt) || *tlcap < 0 ||
      *elcap < 0 || *n < 0 || *ns < 0 || *cap < 0 || !count_ok(*nprof, *cap))
    return kArgumentError;
  // Kinds are limited to 1, 2 and 3 before any element is evaluated: {1, 3, 4} is refused at its
  // third entry. With n = 0 the loop does not run and the empty element list goes on to
  // GPR_PRFC_ENTRY.
  const tarvik::Vec<const int32_t> k(kind, *n);
  for (int32_t i = 1; i <= *n; ++i)
    if (k(i) < 1 || k(i) > 3) return kArgumentError;
  return tarvik::GPR_PRFC_ENTRY(pt, *ld, *ix, *iy, *iz, t, nb, *nt, tl, *tlcap, el, *elcap, e, kind,
                                *n, st, *ns, rows, flags, *nprof, *cap, *nullv, *tol);
}

TARVIK_EXPORT int32_t QX_JV_PRZM(const int32_t* t, const int32_t* nb, const int32_t* nt, double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const int32_t* iz, int32_t* n, const int32_t* nmax,
                                 const int32_t* rings, const int32_t* nrings,
                                 const double* outline, const int32_t* noutline, int32_t* edges,
                                 const int32_t* cape, double* set1, int32_t* nset1,
                                 const int32_t* cap1, double* set2, int32_t* nset2,
                                 const int32_t* cap2, double* set3, int32_t* nset3,
                                 const int32_t* cap3) {
  // The z row is required here, where QX_JV_PRFM takes it as optional. Each of the three result
  // sets has its own capacity, and one negative capacity refuses the whole call before pt, n or a
  // set is touched.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kRequired) || !count_ok(*n, *nmax) ||
      *nmax == INT32_MAX || !draped_surface_ok(t, nb, *nt, *n, rings, *nrings) ||
      *noutline < 0 || *cape < 0 || *cap1 < 0 || *cap2 < 0 || *cap3 < 0)
    return kArgumentError;
  return tarvik::DRZ_ZONE_OUTLINE(t, nb, *nt, pt, *ld, *ix, *iy, *iz, *n, *nmax, rings, *nrings,
                                  outline, *noutline, edges, *cape, set1, *nset1, *cap1, set2,
                                  *nset2, *cap2, set3, *nset3, *cap3);
}
