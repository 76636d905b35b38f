// ISO family of the contours and grids subsystem: contour lines; the bands,
// step contours and fall line of one triangle; contour smoothing.
#include "api/checks.hpp"
#include "surface/surface.hpp"

using namespace tarvik::api;

namespace {
// The plain checks of the tracer's tables (see CNT_TRACE_LEVEL_*_CHECKED):
// the path when the one-pass check cannot have its work storage.
bool contour_tables_ok(const int32_t* t, const int32_t* nb, int32_t nt) {
  // The two limits are symmetric, plus and minus kContourVertexMax. The && stops at the first
  // failure, so nb is read after t has passed.
  return triangles_ok(t, nt, Deleted::kSkipped, tarvik::kContourVertexMax,
                      -tarvik::kContourVertexMax) &&
         neighbours_ok(nb, nt);
}

// The tracer's tables are checked in the pass that prepares the trace, so
// that a call reads them once; nothing is written when they fail.
template <bool Up>
int32_t contour_level(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz,
                      double level, double eps, int32_t* t, const int32_t* nb, int32_t nt,
                      double* out, int32_t cap) {
  // The row numbers come first because the tracer indexes pt with them. Heights are required,
  // since a contour is found from z.
  if (!point_rows_ok(ld, ix, iy, iz, ZRow::kRequired)) return kArgumentError;
  auto* checked = Up ? tarvik::CNT_TRACE_LEVEL_UP_CHECKED : tarvik::CNT_TRACE_LEVEL_DOWN_CHECKED;
  // Starts at the value that means rejected, so a tracer that returns without a verdict leads to
  // kArgumentError below.
  int32_t fit = 0;
  const int32_t r = checked(pt, ld, ix, iy, iz, level, eps, t, nb, nt, out, cap, fit);
  // With fit at 1 the tables passed and the trace has run, so r is the final answer, error codes
  // included.
  if (fit == 1) return r;
  // With fit at 0 the || stops at once and the plain checks are not run. A fit other than 0 or 1
  // means no verdict was reached, and contour_tables_ok decides instead.
  if (fit == 0 || !contour_tables_ok(t, nb, nt)) return kArgumentError;
  auto* trace = Up ? tarvik::CNT_TRACE_LEVEL_UP : tarvik::CNT_TRACE_LEVEL_DOWN;
  // Traces from the start with the same arguments; the r of the first attempt is dropped.
  return trace(pt, ld, ix, iy, iz, level, eps, t, nb, nt, out, cap);
}
}  // namespace

TARVIK_EXPORT int32_t QX_ISO_2SD(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const double* level,
                                 const double* eps, int32_t* t, const int32_t* nb,
                                 const int32_t* nt, double* out, const int32_t* cap) {
  return contour_level<false>(pt, *ld, *ix, *iy, *iz, *level, *eps, t, nb, *nt, out, *cap);
}

TARVIK_EXPORT int32_t QX_ISO_2SU(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const double* level,
                                 const double* eps, int32_t* t, const int32_t* nb,
                                 const int32_t* nt, double* out, const int32_t* cap) {
  return contour_level<true>(pt, *ld, *ix, *iy, *iz, *level, *eps, t, nb, *nt, out, *cap);
}

TARVIK_EXPORT int32_t QX_ISO_TR2(const double* x1, const double* y1, const double* z1,
                                 const double* x2, const double* y2, const double* z2,
                                 const double* x3, const double* y3, const double* z3,
                                 const double* lev, const int32_t* nlev, double* pts, int32_t* npts,
                                 const int32_t* pmax, int32_t* l, int32_t* nl, const int32_t* lmax,
                                 int32_t* parts, int32_t* nparts, const int32_t* partmax) {
  // Zero is a legal count or capacity here; a single negative one ends the call before the lists
  // are touched.
  if (*nlev < 0 || *pmax < 0 || *lmax < 0 || *partmax < 0) return kArgumentError;
  return tarvik::CNT_SPLIT_TRIANGLE(*x1, *y1, *z1, *x2, *y2, *z2, *x3, *y3, *z3, lev, *nlev, pts,
                                    *npts, *pmax, l, *nl, *lmax, parts, *nparts, *partmax);
}

TARVIK_EXPORT int32_t QX_ISO_TRZ(const double* x1, const double* y1, const double* z1,
                                 const double* x2, const double* y2, const double* z2,
                                 const double* x3, const double* y3, const double* z3,
                                 const double* h, int32_t* n, double* seg, const int32_t* cap) {
  // On this return n and seg keep what the caller had in them.
  if (*cap < 0) return kArgumentError;
  return tarvik::CNT_TRI_SEGMENTS_STEP(*x1, *y1, *z1, *x2, *y2, *z2, *x3, *y3, *z3, *h, *n, seg,
                                       *cap);
}

TARVIK_EXPORT int32_t QX_ISO_TR4(const double* x1, const double* y1, const double* z1,
                                 const double* x2, const double* y2, const double* z2,
                                 const double* x3, const double* y3, const double* z3, double* zl,
                                 double* xa, double* ya, double* xb, double* yb, double* x,
                                 double* y, double* angle, double* slope) {
  return tarvik::CNT_FALL_LINE(*x1, *y1, *z1, *x2, *y2, *z2, *x3, *y3, *z3, *zl, *xa, *ya, *xb, *yb,
                               *x, *y, *angle, *slope);
}

TARVIK_EXPORT int32_t QX_ISO_X3(double* p, int32_t* n, const double* set, const int32_t* closed,
                                const int32_t* method, const double* k, double* out, int32_t* nout,
                                const int32_t* cap) {
  // A closed line under method 1 gets its first three points appended: its
  // count n + 3 must stay an i32.
  const bool grows = *closed == 1 && *method == 1;
  // The limit is written as a subtraction so that the test itself cannot overflow. For a growing
  // line, n = 2147483644 passes, as n + 3 is 2147483647, while 2147483645 is refused. Other lines
  // are held to n >= 0 alone.
  if (*n < 0 || *cap < 0 || (grows && *n > INT32_MAX - 3)) return kArgumentError;
  // p and n are handed on writable, so a caller that needs its original line or count afterwards
  // must keep a copy.
  return tarvik::CNT_SMOOTH_POLYLINE(p, *n, set, *closed, *method, *k, out, *nout, *cap);
}
