// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"
#include "route/route.hpp"
#include "route/stationing/station_offset.hpp"
#include "route/stationing/stations.hpp"

using namespace tarvik::api;

// ---- tangent-node splines -------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_SPL0(const double* x1, const double* y1, const double* tx1,
                                 const double* ty1, const double* l1, const double* x2,
                                 const double* y2, const double* tx2, const double* ty2,
                                 const double* l2, double* record, const double* e) {
  return tarvik::SPL_SPL0_ENTRY(*x1, *y1, *tx1, *ty1, *l1, *x2, *y2, *tx2, *ty2, *l2, record, *e);
}

TARVIK_EXPORT int32_t QX_NJ_SP00(const double* x1, const double* y1, const double* tx1,
                                 const double* ty1, const double* e1, const double* x2,
                                 const double* y2, const double* tx2, const double* ty2,
                                 const double* e2, const double* l1, const double* l2,
                                 double* record) {
  return tarvik::SPL_SP00_ENTRY(*x1, *y1, *tx1, *ty1, *e1, *x2, *y2, *tx2, *ty2, *e2, *l1, *l2,
                                record);
}

TARVIK_EXPORT int32_t QX_NJ_SPL5(double* nodes, const int32_t* n, double* records) {
  if (*n < 0) return kArgumentError;
  return tarvik::SPL_SPL5_ENTRY(nodes, *n, records);
}

// ---- route stationing -----------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_OSJ(const double* v, const int32_t* nv, double* st,
                                const double* nullv) {
  if (*nv < 0) return kArgumentError;
  return tarvik::RTE_VERTEX_STATIONS(v, *nv, st, *nullv);
}

TARVIK_EXPORT int32_t QX_NJ_MC1(const double* v, const int32_t* nv, const double* st,
                                const double* s, const double* off, double* x, double* y,
                                const double* nullv, const double* tol) {
  if (*nv < 0) return kArgumentError;
  return tarvik::RTE_POINT_AT_STATION(v, *nv, st, *s, *off, *x, *y, *nullv, *tol);
}

TARVIK_EXPORT int32_t QX_NJ_MC(const double* v, const int32_t* nv, const double* st, double* rows,
                               const int32_t* nrows, const double* nullv, const double* tol) {
  if (*nv < 0 || *nrows < 0) return kArgumentError;
  return tarvik::RTE_POINTS_AT_STATIONS(v, *nv, st, rows, *nrows, *nullv, *tol);
}

TARVIK_EXPORT int32_t QX_NJ_LC(const double* v, const int32_t* nv, double* rows,
                               const int32_t* nrows, const double* nullv, const double* tol) {
  if (*nv < 0 || *nrows < 0) return kArgumentError;
  return tarvik::RTE_STATION_OFFSET(v, *nv, rows, *nrows, *nullv, *tol);
}

// ---- ground profiles --------------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_PRF2(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const int32_t* t,
                                 const int32_t* nt, int32_t* ew, const int32_t* ewcap,
                                 const double* v, const int32_t* nv, const double* nullv,
                                 const int32_t* ring, const int32_t* nring, double* mid,
                                 double* rows, int8_t* flag, int32_t* nprof, const int32_t* cap,
                                 const double* tol) {
  // The point table's length is not given: vertex and ring numbers are
  // checked to name points at all (from 1), not against a count.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kRequired) || *nt < 0 ||
      !triangles_ok(t, *nt, Deleted::kNotAllowed) || *ewcap < 0 || *nv < 0 || *nring < 0 ||
      !entries_ok(ring, *nring, INT32_MAX, Entries::kMarkedPoints) || *cap < 0)
    return kArgumentError;
  return tarvik::GPR_ROUTE_PROFILE(pt, *ld, *ix, *iy, *iz, t, *nt, ew, *ewcap, v, *nv, *nullv, ring,
                                   *nring, mid, rows, flag, *nprof, *cap, *tol);
}
