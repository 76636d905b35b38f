// Placement of a template surface on a base surface.
#include "compare/templates/placement.hpp"

#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

void TPL_SINCOS_DEG(f64 a, f64& c, f64& s) { sincos(PLN_DEG_TO_RAD(a), s, c); }

void TPL_TRANSFORM_POINT(f64 x0, f64 y0, f64 x, f64 y, f64 c, f64 s, f64 sc, f64 tx, f64 ty, f64& X,
                         f64& Y) {
  const f64 u = (x - x0) * sc;
  const f64 v = (y - y0) * sc;
  f64 ru = 0.0, rv = 0.0;
  // With c = 0, s = 1 and sc = 1, the offset (1, 0) turns to (0, -1), a quarter turn clockwise.
  PLN_ROT_COS_SIN(u, v, c, s, ru, rv);
  X = tx + ru;
  Y = ty + rv;
}

void TPL_TRANSFORM_POINTS(f64 x0, f64 y0, f64* PT, i32 LD, i32 IX, i32 IY, i32 n, f64 c, f64 s,
                          f64 sc, f64 tx, f64 ty) {
  if (n < 1) return;
  const PointView<f64> p(PT, LD, IX, IY, 0, n);
  // Coordinates go in by value, so the same two cells can take X and Y without the new x
  // disturbing the computation of y.
  for (i32 i = 1; i <= n; ++i)
    TPL_TRANSFORM_POINT(x0, y0, p.x(i), p.y(i), c, s, sc, tx, ty, p.x(i), p.y(i));
}

}  // namespace tarvik
