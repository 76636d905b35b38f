// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"

using namespace tarvik::api;

// ---- ground profiles --------------------------------------------------------

#include "route/route.hpp"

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
