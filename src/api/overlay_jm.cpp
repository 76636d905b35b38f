// JM family of polyline overlay: line/polyline crossings, decimal degrees to
// degrees, minutes and seconds.
#include "api/checks.hpp"
#include "overlay/dms.hpp"
#include "overlay/line_crossings.hpp"

using namespace tarvik::api;

// Every scalar comes in by pointer and is read without a null test, so the caller must supply
// valid pointers for all of them. count goes on as a reference and is written in place.
TARVIK_EXPORT int32_t QX_JM_LINP(const double* p, const int32_t* n, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const int32_t* np,
                                 const double* xa, const double* ya, const double* xb,
                                 const double* yb, const int32_t* mode, double* r, int32_t* count,
                                 const int32_t* capacity, const double* tol) {
  // A capacity of 0 passes, a negative one does not. Because of the early return, r and count keep
  // their old contents on kArgumentError.
  if (!point_rows_ok(*n, *ix, *iy, *iz, ZRow::kOptional) || *capacity < 0) return kArgumentError;
  return tarvik::LNX_LINE_POLYLINE_ENTRY(p, *n, *ix, *iy, *iz, *np, *xa, *ya, *xb, *yb, *mode, r,
                                         *count, *capacity, *tol);
}

TARVIK_EXPORT int32_t QX_JM_LJNP(const double* p, const int32_t* n, const int32_t* ix,
                                 const int32_t* iy, const int32_t* ib, const int32_t* np,
                                 const double* xa, const double* ya, const double* xb,
                                 const double* yb, double* r, int32_t* count,
                                 const int32_t* capacity) {
  // The bulge row is read like a required z row.
  if (!point_rows_ok(*n, *ix, *iy, *ib, ZRow::kRequired) || *capacity < 0) return kArgumentError;
  return tarvik::LNX_LINE_BULGE_ENTRY(p, *n, *ix, *iy, *ib, *np, *xa, *ya, *xb, *yb, r, *count,
                                      *capacity);
}

// No table size or row number is involved, so nothing is tested here and the status is the one
// DMS_ENTRY returns. d, m and s must point to writable storage.
TARVIK_EXPORT int32_t QX_JM_GRMS(const double* a, int32_t* d, int32_t* m, double* s) {
  return tarvik::DMS_ENTRY(*a, *d, *m, *s);
}
