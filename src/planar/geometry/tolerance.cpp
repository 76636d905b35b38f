// Tolerance tests, distances, angle units and box tests.
#include "planar/geometry/tolerance.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// Axis tolerance of the angle-from-cosine-and-sine routines (an exact double).
constexpr double kAxisTol = 1e-7;
// Degree factors: acos in degrees uses 180/pi to double precision, while the
// angle-from-cosine-and-sine routine uses a single-precision factor.
constexpr double kRadToDegExact = 57.29577951308232;
constexpr double kRadToDegSingle = f32(57.2958f);  // 57.295799255371094
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

i32 PLN_EQ_TOL(f64 a, f64 b, f64 tol) { return std::fabs(a - b) < tol ? 1 : 0; }
i32 PLN_LT_TOL(f64 a, f64 b, f64 tol) { return (PLN_EQ_TOL(a, b, tol) == 0 && a < b) ? 1 : 0; }
i32 PLN_GT_TOL(f64 a, f64 b, f64 tol) { return (PLN_EQ_TOL(a, b, tol) == 0 && a > b) ? 1 : 0; }
i32 PLN_GE_TOL(f64 a, f64 b, f64 tol) { return (PLN_EQ_TOL(a, b, tol) == 1 || a > b) ? 1 : 0; }

i32 PLN_SAME_POINT(f64 x1, f64 y1, f64 x2, f64 y2, f64 tolx, f64 toly) {
  if (PLN_EQ_TOL(x1, x2, tolx) == 0) return 0;
  return PLN_EQ_TOL(y1, y2, toly);
}

f64 PLN_DIST2(f64 x1, f64 y1, f64 x2, f64 y2) {
  const f64 dx = x1 - x2;
  const f64 dy = y1 - y2;
  return dx * dx + dy * dy;
}

f64 PLN_DIST(f64 x1, f64 y1, f64 x2, f64 y2) {
  const f64 d2 = PLN_DIST2(x1, y1, x2, y2);
  return d2 == 0.0 ? 0.0 : std::sqrt(d2);
}

f64 PLN_DIV(f64 a, f64 b) { return a / b; }

f64 PLN_DEG_TO_RAD(f64 a) { return a * kDegToRad; }
f64 PLN_RAD_TO_DEG(f64 a) { return a / kDegToRad; }
f64 PLN_DEG_TO_RAD_MUL(f64 a, f64 b) { return ((kPi * b) * a) / 180.0; }

f64 PLN_ACOS_DEG(f64 cosa, f64 sina) {
  const f64 d = std::acos(cosa) * kRadToDegExact;
  return sina < 0.0 ? 360.0 - d : d;
}

f64 PLN_ANGLE_COS_SIN(f64 cosa, f64 sina) {
  if (PLN_EQ_TOL(std::fabs(sina), 0.0, kAxisTol)) return cosa < 0.0 ? kPi : 0.0;
  if (PLN_EQ_TOL(std::fabs(cosa), 0.0, kAxisTol)) return sina < 0.0 ? kThreeHalfPi : kHalfPi;
  const f64 a = std::acos(cosa);
  return sina < 0.0 ? kTwoPi - a : a;
}

f64 PLN_ANGLE_COS_SIN_DEG(f64 cosa, f64 sina) {
  if (PLN_EQ_TOL(std::fabs(sina), 0.0, kAxisTol)) return cosa < 0.0 ? 180.0 : 0.0;
  if (PLN_EQ_TOL(std::fabs(cosa), 0.0, kAxisTol)) return sina < 0.0 ? 270.0 : 90.0;
  const f64 a = std::acos(cosa) * kRadToDegSingle;
  return sina < 0.0 ? 360.0 - a : a;
}

i32 PLN_IN_RECT_OPEN(f64 px, f64 py, f64 xmin, f64 ymin, f64 xmax, f64 ymax) {
  return (xmin < px && px < xmax && ymin < py && py < ymax) ? 1 : 0;
}

i32 PLN_BBOX_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol) {
  if (PLN_LT_TOL(px, x1, tol) && PLN_LT_TOL(px, x2, tol)) return 0;
  if (PLN_GT_TOL(px, x1, tol) && PLN_GT_TOL(px, x2, tol)) return 0;
  if (PLN_LT_TOL(py, y1, tol) && PLN_LT_TOL(py, y2, tol)) return 0;
  if (PLN_GT_TOL(py, y1, tol) && PLN_GT_TOL(py, y2, tol)) return 0;
  if (PLN_EQ_TOL(px, x1, tol) && PLN_EQ_TOL(py, y1, tol)) return 3;
  if (PLN_EQ_TOL(px, x2, tol) && PLN_EQ_TOL(py, y2, tol)) return 4;
  return 2;
}

i32 PLN_BBOX_NEAREST_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol) {
  const i32 r = PLN_BBOX_TEST(x1, y1, x2, y2, px, py, tol);
  if (r != 0) return r;
  return PLN_DIST2(px, py, x1, y1) < PLN_DIST2(px, py, x2, y2) ? -1 : -2;
}

namespace {

// trunc(v) as a cell number: 0 when v is not a number (a point with an
// undefined coordinate lies in no cell), saturated at the ends of the i32
// range (a cell that far out lies in no grid either).
i32 cell_number(f64 v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<i32>(v);
}

}  // namespace

void PLN_GRID_INDEX(f64 x0, f64 y0, f64 x1, f64 y1, f64 px, f64 py, f64 dx, f64 dy, i32& col,
                    i32& row) {
  if (x0 > px || px > x1) {
    col = 0;
    row = 0;
    return;
  }
  col = cell_number((px - x0) / dx + 1.0);
  if (y0 > py || py > y1) {
    row = 0;
  } else {
    row = cell_number(1.0 + (py - y0) / dy);
  }
}

}  // namespace tarvik
