// MM family of the triangulated surface model: point utilities.
#include "api/checks.hpp"
#include "planar/planar.hpp"

TARVIK_EXPORT int32_t QX_MM_KA4(const double* x, const double* y, const double* xmin,
                                const double* ymin, const double* xmax, const double* ymax) {
  return tarvik::PLN_IN_RECT_OPEN(*x, *y, *xmin, *ymin, *xmax, *ymax);
}
