// J family of polyline overlay: clipping.
#include "api/checks.hpp"
#include "overlay/clip_segment.hpp"
#include "overlay/contours/clip_rings.hpp"

using namespace tarvik::api;

TARVIK_EXPORT int32_t QX_J_CLP1(const double* xmin, const double* ymin, const double* xmax,
                                const double* ymax, const double* x1, const double* y1,
                                const double* x2, const double* y2, int32_t* f1, double* ax1,
                                double* ay1, double* ax2, double* ay2, int32_t* f2, double* bx1,
                                double* by1, double* bx2, double* by2, int32_t* f3, double* cx1,
                                double* cy1, double* cx2, double* cy2) {
  // Each integer flag leads its four coordinates, so the outputs read as three records: F1 with
  // AX1 to AY2, F2 with BX1 to BY2, F3 with CX1 to CY2. XMIN is not compared with XMAX here, nor
  // YMIN with YMAX.
  return tarvik::CLIP_SEGMENT_BOX_ENTRY(*xmin, *ymin, *xmax, *ymax, *x1, *y1, *x2, *y2, *f1, *ax1,
                                        *ay1, *ax2, *ay2, *f2, *bx1, *by1, *bx2, *by2, *f3, *cx1,
                                        *cy1, *cx2, *cy2);
}

TARVIK_EXPORT int32_t QX_J_CLP3(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax,
                                const int32_t* a, const int32_t* na, const int32_t* b,
                                const int32_t* nb, int32_t* r1, int32_t* nr1, const int32_t* capr1,
                                int32_t* r2, int32_t* nr2, const int32_t* capr2) {
  // N is tested against NMAX before it serves as the limit for the entries of A and B, and ||
  // stops at the first failure. A and B are read-only and come without a capacity, hence
  // INT32_MAX; only the result lists R1 and R2 have one to test.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kUpToLd) || !count_ok(*n, *nmax) ||
      !index_list_ok(a, *na, INT32_MAX, *n, Entries::kPointsOrZero) ||
      !index_list_ok(b, *nb, INT32_MAX, *n, Entries::kPointsOrZero) || *capr1 < 0 || *capr2 < 0)
    return kArgumentError;
  return tarvik::CLIP_RINGS_ENTRY(pt, *ld, *ix, *iy, *iz, *n, *nmax, a, *na, b, *nb, r1, *nr1,
                                  *capr1, r2, *nr2, *capr2);
}
