// J family of polyline overlay: clipping.
#include "api/checks.hpp"
#include "overlay/clip_segment.hpp"

TARVIK_EXPORT int32_t QX_J_CLP1(const double* xmin, const double* ymin, const double* xmax,
                                const double* ymax, const double* x1, const double* y1,
                                const double* x2, const double* y2, int32_t* f1, double* ax1,
                                double* ay1, double* ax2, double* ay2, int32_t* f2, double* bx1,
                                double* by1, double* bx2, double* by2, int32_t* f3, double* cx1,
                                double* cy1, double* cx2, double* cy2) {
  return tarvik::CLIP_SEGMENT_BOX_ENTRY(*xmin, *ymin, *xmax, *ymax, *x1, *y1, *x2, *y2, *f1, *ax1,
                                        *ay1, *ax2, *ay2, *f2, *bx1, *by1, *bx2, *by2, *f3, *cx1,
                                        *cy1, *cx2, *cy2);
}
