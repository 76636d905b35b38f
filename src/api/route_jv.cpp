// JV family of splines, routes and profiles: stations of points, ground profiles, draping and zoning.
#include "api/checks.hpp"

using namespace tarvik::api;

// ---- route stationing -----------------------------------------------------

#include "route/stationing/stations.hpp"

TARVIK_EXPORT int32_t QX_JV_SS(const double* p, const int32_t* ld, const int32_t* ix,
                               const int32_t* iy, const int32_t* list, const int32_t* n, double* ch,
                               const double* nullv) {
  // A point number 0 names no point; the table's length is not given, so
  // larger numbers are the caller's to keep within it.
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 0) return kArgumentError;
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
  return nt >= 0 && triangles_ok(t, nt, Deleted::kNotAllowed, n) && neighbours_ok(nb, nt) &&
         nrings >= 0 && entries_ok(rings, nrings, n, Entries::kMarkedPoints);
}

}  // namespace

TARVIK_EXPORT int32_t QX_JV_PRFM(const int32_t* t, const int32_t* nb, const int32_t* nt, double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const int32_t* iz, int32_t* n, const int32_t* nmax,
                                 const int32_t* rings, const int32_t* nrings, int32_t* edges,
                                 const int32_t* cape, const double* line, const int32_t* nline,
                                 int32_t* list, int8_t* flags, int32_t* nlist, const int32_t* capl,
                                 const double* tol) {
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      *nmax == INT32_MAX || !draped_surface_ok(t, nb, *nt, *n, rings, *nrings) || *cape < 0 ||
      *nline < 0 || *capl < 0)
    return kArgumentError;
  return tarvik::DRZ_DRAPE_POLYLINES(t, nb, *nt, pt, *ld, *ix, *iy, *iz, *n, *nmax, rings, *nrings,
                                     edges, *cape, line, *nline, list, flags, *nlist, *capl, *tol);
}
