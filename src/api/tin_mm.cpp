// MM family of the triangulated surface model: point utilities (rectangle
// test, tolerant sort, point in contour, centroid).
#include "api/checks.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

TARVIK_EXPORT int32_t QX_MM_KA4(const double* x, const double* y, const double* xmin,
                                const double* ymin, const double* xmax, const double* ymax) {
  // Six scalars are read and no table, so there is nothing to validate before the call.
  return tarvik::PLN_IN_RECT_OPEN(*x, *y, *xmin, *ymin, *xmax, *ymax);
}

TARVIK_EXPORT int32_t QX_MM_XSHT(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const int32_t* n,
                                 const double* tol, int32_t* perm) {
  // perm is written here and read by QX_JJ_XSHT, which refuses entries below 1.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional)) return kArgumentError;
  return tarvik::UT_SORT_POINTS(pt, *ld, *ix, *iy, *iz, *n, *tol, perm);
}

TARVIK_EXPORT int32_t QX_MM_KKKA(int32_t* list, const int32_t* n, const double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const double* x, const double* y, const double* tol) {
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 0) return kArgumentError;
  // Entries are point numbers, marked by their sign; INT32_MIN has none.
  if (*n >= 1) {
    // The view is built only for n >= 1, so an empty contour may come without a list. Its index
    // starts at 1.
    const tarvik::Vec<const int32_t> l(list, *n);
    // Getting point 7 back from the marked entry -7 takes a negation, and negating INT32_MIN
    // overflows int32_t. No point count is passed, so the caller must make sure the entries name
    // columns of pt.
    for (int32_t i = 1; i <= *n; ++i)
      if (l(i) == INT32_MIN) return kArgumentError;
  }
  return tarvik::UT_POINT_IN_CONTOUR(list, *n, pt, *ld, *ix, *iy, *x, *y, *tol);
}

TARVIK_EXPORT int32_t QX_MM_CMS(const double* xy, const int32_t* n, double* xc, double* yc) {
  // n goes on unchecked, zero included, and the return code is the centroid routine's own.
  return tarvik::UT_CENTROID(xy, *n, *xc, *yc);
}
